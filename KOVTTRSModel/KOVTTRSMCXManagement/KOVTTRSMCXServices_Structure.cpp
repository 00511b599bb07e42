// Mirroring tolerancing geometry in a connection: a MAX for each TTRS, an MSX for each RGE.
#include "KOVTTRSMCXServices.h"

#include "KOVCheck.h"
#include "KOVError.h"
#include "KOVIMfBRep.h"
#include "KOVISpecObject.h"
#include "KOVITTRSGeometry.h"
#include "KOVITTRSList.h"
#include "KOVIWEPMCXCreationManager.h"
#include "KOVIWEPMCXProxy.h"
#include "KOVImportInterfaces.h"
#include "KOVMCXTraces.h"
#include "KOVPassedOnQuestion.h"
#include "KOVPathElement.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSQueries.h"

namespace {

using Services = KOVTTRSMCXServices;
using PLO_var = KOVIPrdLinkableObjectMediator_var;

constexpr char kBuilderTitle[] = "CreateCorrespondingTTRSsInMCX DEB:";

// The type code of a MAX or an MSX is the class plus one; without a class it stays untyped.
template <class Node>
void SetTypeFromClass(const Node& node, KOVMmrTTRSClass ttrsClass)
{
    if (ttrsClass >= KOVMmrSphericalTTRSClass && ttrsClass <= KOVMmrComplexTTRSClass)
        node->SetType(ttrsClass + 1);
}

HRESULT Refuse(const char* reason)
{
    return KOVSetLastError(KOVNew<KOVInternalError>(reason, "KOVVAQErrors"));
}

struct StructureBuilder {
    KOVIMCXAssemblyManager_var manager;
    KOVIMCXAssemblyBase_var mcx;
    KOVBaseUnknown_var rootProduct;
    const KOVListValKOVBaseUnknown_var* ploInputs;
    KOVPathElement_var contextPath;

    // Null for anything but an RGE or a TTRS, and in a connection that cannot be changed. Null too for a node
    // that a damaged document lists below itself, where the mirror reaches it again.
    KOVBaseUnknown_var Mirror(const KOVBaseUnknown_var& element) const
    {
        if (KOVIRGE_var rge{element})
            return MirrorRGE(rge);
        if (KOVITTRS_var ttrs{element}) {
            return KOVPassedOnQuestion::Ask(ttrs.get(), "MirrorTTRS", KOVBaseUnknown_var{},
                                            [&] { return KOVBaseUnknown_var{MirrorTTRS(ttrs)}; });
        }
        return nullptr;
    }

    KOVIMAXBase_var MirrorTTRS(const KOVITTRS_var& ttrs) const
    {
        KOVIMAXBase_var max;
        if (FAILED(KOVCreateMCXManager::CreateManager()->CreateMAX(KOVIMCXBase_var{mcx}, max)))
            return nullptr;
        for (const KOVBaseUnknown_var& component : ComponentsOf(ttrs)) {
            const KOVBaseUnknown_var child = Mirror(component);
            if (KOVIMAXBase_var node{child})
                max->AddMAX(node);
            else if (KOVIMSXBase_var leaf{child})
                max->AddMSX(leaf);
        }
        SetTypeFromClass(max, ClassOf(ttrs));
        return max;
    }

    KOVIMSXAssemblyBase_var MirrorRGE(const KOVIRGE_var& rge) const
    {
        KOVIMSXAssemblyBase_var msx;
        if (FAILED(manager->CreateMSX(mcx, msx)))
            return nullptr;

        if (KOVBaseUnknown_var geometry; SUCCEEDED(rge->GetReferencedGeometry(geometry))) {
            PLO_var context;
            if (Services::GetConnectionLocation() == KOVInAnnotatedProduct && mcx->GetState() == KOVMCXActive)
                Services::GetTTRSSetProductPLO(contextPath, rootProduct, KOVISpecObject_var{rge}, context);
            Services::ResolveBodyRequest(geometry);
            if (const PLO_var input = InputFor(rge, geometry))
                msx->SetInput(1, input, Services::ContextFor(input, context));
        }
        SetTypeFromClass(KOVIMSXBase_var{msx}, ClassOf(rge));
        return msx;
    }

    PLO_var InputFor(const KOVIRGE_var& rge, const KOVBaseUnknown_var& geometry) const
    {
        const KOVIMmiMechanicalImportApplicative_var import = ImportBehind(geometry);
        const PLO_var input =
            import ? SourceOf(KOVIMmiContextualImport_var{import}) : OwnInputOf(rge, geometry);
        if (input) {
            KOVMCXTraces::Title(import ? "CreateCorrespondingTTRSsInMCX PLO_I DEB:"
                                       : "CreateCorrespondingTTRSsInMCX PLO_II DEB:");
            KOVMCXTraces::PLO("piPLO", input);
        }
        return input;
    }

    KOVIMmiMechanicalImportApplicative_var ImportBehind(const KOVBaseUnknown_var& geometry) const
    {
        const KOVBaseUnknown_var source = Services::GetImportSource(geometry);
        if (source && KOVAnswers<KOVIMfBRep>(geometry)) {
            KOVMCXTraces::Title(kBuilderTitle);
            KOVMCXTraces::Path("ipiContextPath", contextPath);
            KOVMCXTraces::Object("spGeom", geometry);
            KOVMCXTraces::Object("spMasterSup", source);

            // The caller's inputs come before the link of an imported face.
            if (ploInputs)
                return nullptr;
        }
        return KOVIMmiMechanicalImportApplicative_var{source};
    }

    PLO_var SourceOf(const KOVIMmiContextualImport_var& import) const
    {
        return import ? Services::PLOOfPath(BuildPathOf(import->GetSourcePLO()), rootProduct) : nullptr;
    }

    PLO_var OwnInputOf(const KOVIRGE_var& rge, const KOVBaseUnknown_var& geometry) const
    {
        if (!geometry)
            KOVThrowNullHandle();
        if (KOVAnswers<KOVITTRSGeometry>(geometry)) {
            if (const KOVIWEPMCXProxy_var proxy{geometry}) {
                // A proxy has its place in a connection already; one that still follows it is asked for
                // that place, which the leaf does not take as an input.
                if (proxy->HasRelatedMCX() && !proxy->IsIsolated()) {
                    KOVBaseUnknown_var element, connection;
                    proxy->GetMCXObjects(element, connection);
                }
                return nullptr;
            }
            return KOVAnswers<KOVIPrdObject>(geometry) ? Services::PLOOfPath(BuildPathOf(rge), rootProduct)
                                                       : nullptr;
        }

        const KOVPathElement_var path = contextPath ? BuildPathOf(rge, contextPath) : nullptr;
        if (!path)
            return nullptr;
        KOVMCXTraces::Title(kBuilderTitle);
        KOVMCXTraces::Path("ExtractPathElement from RGE", path);
        KOVMCXTraces::Object("RGE", rge);
        if (!ploInputs)
            return Services::PLOOfPath(path, rootProduct);
        PLO_var input;
        Services::GetPLOInputFromRGE(rge, path, *ploInputs, input);
        return input;
    }
};

HRESULT MirrorFirstTTRS(const KOVITTRSList_var& ttrsList, const KOVListValKOVBaseUnknown_var& ploInputs,
                        const KOVPathElement_var& contextPath, const KOVBaseUnknown_var& rootProduct,
                        const KOVBaseUnknown_var& mcx, KOVBaseUnknown_var& structure)
{
    if (!KOVCheckPointer(ttrsList.get()) || !KOVCheckPointer(rootProduct.get()) ||
        !KOVCheckPointer(mcx.get()) || !KOVCheckPointer(contextPath.get()))
        return E_UNEXPECTED;

    KOVMCXTraces::Title("CreateCorrespondingMSXStructureRootTTRSListInternal DEB:");
    KOVMCXTraces::PathWithAdhesion("piContextPath", contextPath);
    KOVMCXTraces::Object("ipiRootProduct", rootProduct);
    KOVMCXTraces::Object("ipiMCXfeat", mcx);
    KOVMCXTraces::Count("TTRSCount", ttrsList->Count());
    const HRESULT result = Services::CreateCorrespondingTTRSsInMCX(
        ttrsList->GetItem(0), rootProduct, KOVIMCXAssemblyBase_var{mcx}, structure,
        ploInputs.IsEmpty() ? nullptr : &ploInputs, contextPath);
    KOVMCXTraces::Banner();
    return result;
}

// A MAX over one MSX, both of the class of a whole product. Null when they cannot be made.
KOVIMSXAssemblyBase_var MirrorOccurrence(const KOVIMCXAssemblyBase_var& mcx, const PLO_var& input,
                                         const PLO_var& context)
{
    const auto manager = KOVCreateMCXAssemblyManager::CreateAssemblyManager(mcx->GetProducts());
    KOVIMAXBase_var max;
    KOVIMSXAssemblyBase_var msx;
    if (FAILED(KOVCreateMCXManager::CreateManager()->CreateMAX(KOVIMCXBase_var{mcx}, max)) ||
        FAILED(manager->CreateMSX(mcx, msx)))
        return nullptr;

    const KOVIMSXBase_var leaf{msx};
    SetTypeFromClass(max, KOVMmrComplexTTRSClass);
    SetTypeFromClass(leaf, KOVMmrComplexTTRSClass);
    msx->SetInput(1, input, Services::ContextFor(input, context));
    return SUCCEEDED(max->AddMSX(leaf)) ? msx : nullptr;
}

} // namespace

HRESULT KOVTTRSMCXServices::CreateCorrespondingTTRSsInMCX(const KOVBaseUnknown_var& element,
                                                          const KOVBaseUnknown_var& rootProduct,
                                                          const KOVIMCXAssemblyBase_var& mcx,
                                                          KOVBaseUnknown_var& created,
                                                          const KOVListValKOVBaseUnknown_var* ploInputs,
                                                          const KOVPathElement_var& contextPath)
{
    if (!element || !mcx || !rootProduct)
        return E_FAIL;
    if (ploInputs && ploInputs->IsEmpty())
        return S_FALSE;
    const auto manager = KOVCreateMCXAssemblyManager::CreateAssemblyManager(KOVIPLMProducts_var{rootProduct});
    if (!manager)
        return E_FAIL;
    created = StructureBuilder{manager, mcx, rootProduct, ploInputs, contextPath}.Mirror(element);
    return created ? S_OK : E_FAIL;
}

HRESULT KOVTTRSMCXServices::CreateCorrespondingMSXStructureRootTTRSListInternal(
    const KOVITTRSList_var& rootTTRSList, const KOVBaseUnknown_var& rootProduct,
    const KOVBaseUnknown_var& mcx, KOVBaseUnknown_var& structure)
{
    KOVPathElement_var contextPath;
    GetTTRSSetContext(rootTTRSList, contextPath);
    return MirrorFirstTTRS(rootTTRSList, {}, contextPath, rootProduct, mcx, structure);
}

HRESULT KOVTTRSMCXServices::CreateCorrespondingMSXStructureRootTTRSListInternal(
    const KOVITTRSList_var& rootTTRSList, const KOVListValKOVBaseUnknown_var& ploInputs,
    const KOVListValKOVBaseUnknown_var& contextPLOs, const KOVBaseUnknown_var& rootProduct,
    const KOVBaseUnknown_var& mcx, KOVBaseUnknown_var& structure)
{
    KOVPathElement_var contextPath;
    GetContextPathFromPLO(contextPLOs, contextPath, /*throughOccurrence*/ true);
    return MirrorFirstTTRS(rootTTRSList, ploInputs, contextPath, rootProduct, mcx, structure);
}

HRESULT KOVTTRSMCXServices::CreateCorrespondingTTRSInMCX(const KOVIRGE_var& rge,
                                                         const KOVIPLMNavOccurrence_var& geometryOccurrence,
                                                         KOVIMSXAssemblyBase_var& msx)
{
    if (!rge || !geometryOccurrence)
        return E_INVALIDARG;
    KOVIPLMNavOccurrence_var selected, ofSet;
    KOVIPrdObject_var commonFather, setProduct;
    if (FAILED(KOVRGEGeometryServices::GetOccurrenceInCommonFatherProduct(rge, geometryOccurrence, selected,
                                                                          ofSet, commonFather, setProduct)))
        return E_FAIL;

    // An occurrence that is the common father, as the RGE's own product is, has no PLO under it.
    const PLO_var input = PLOUnder(commonFather, selected);
    const bool inSetProduct = GetConnectionLocation() == KOVInAnnotatedProduct && setProduct != commonFather;
    const PLO_var context = inSetProduct ? PLOUnder(commonFather, ofSet) : nullptr;

    if (FAILED(KOVPLMEditabilityServices::GetEditabilityStatus({setProduct})))
        return Refuse("NotAllowedCreationInReadOnly");
    if (!input && !context)
        return Refuse("SelfPointingInputSelection");

    // What counts is the connection: one made whose impacts could not all be written is still used.
    KOVIMCXAssemblyBase_var mcx;
    RetrieveOrCreateMCX(KOVIPLMProducts_var{context ? setProduct : commonFather},
                        input ? KOVListValKOVBaseUnknown_var{input} : KOVListValKOVBaseUnknown_var{}, mcx,
                        false, context);
    if (!mcx)
        return E_FAIL;

    msx = input ? MirrorOccurrence(mcx, input, context) : nullptr;
    if (KOVIRGEAssemblyUpdate_var update{rge})
        update->UpdateConnection(mcx);
    return msx ? S_OK : E_FAIL;
}
