// Reuse, the routes within a part, and composition.
#include "KOVETTRSSetRGEFactory.h"

#include "KOVBody.h"
#include "KOVDesignationDump.h"
#include "KOVDraftingInterfaces.h"
#include "KOVElementQueries.h"
#include "KOVError.h"
#include "KOVHashTable.h"
#include "KOVIContainer.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIPrtPart.h"
#include "KOVIRGEAssociativityServices.h"
#include "KOVITerTechResBase.h"
#include "KOVIWEPMCXServices.h"
#include "KOVMCXInterfaces.h"
#include "KOVMathComputeRGE.h"
#include "KOVPLMInterfaces.h"
#include "KOVTTRSBaseServices.h"
#include "KOVTTRSCodes.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSPLMServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"
#include "KOVTTRSTraces.h"

KOV_EXTENSION(KOVETTRSSetRGEFactory, KOVLateType::kSet, KOVIRGEFactory);
KOV_INTERFACE_IDENTIFIER(KOVITerTechResBase);

namespace {

bool IsTechnologicalResult(const KOVBaseUnknown_var& geometry)
{
    // Stays false if the service leaves it unwritten.
    bool answer = false;
    KOVTTRSBaseServices::IsHighLevelTRFeature(geometry, &answer);
    return answer;
}

KOVBaseUnknown_var CreateConnectorOn(const KOVBaseUnknown_var& technologicalResult, const KOVIRGE_var& owner)
{
    const KOVIDrwConnectorTechResFactory_var factory{owner};
    const KOVITerTechResBase_var result{technologicalResult};
    // Null when the owner offers no factory or the geometry is not of the expected kind.
    // CreateOnFeature then goes on with the geometry itself.
    return factory && result ? factory->CreateConnector(result) : nullptr;
}

// The cell as an access of the body or the sheet of the part whose result holds it.
KOVIBRepAccess_var AccessOfCell(const KOVCell_var& cell, const KOVIContainer_var& container)
{
    const KOVIPartRequest_var part{PartInContainer(container)};
    if (!part)
        return nullptr;
    for (const KOVIBodyRequest_var& body : Answering<KOVIBodyRequest>(part->GetAllBodies(kMfDefault3DView))) {
        for (const KOVIGeometricalElement_var& result :
             Answering<KOVIGeometricalElement>(body->GetResults(kMfDefault3DView))) {
            // The first result that contains the cell wins, and the access is made relative to
            // that result. A cell found in no result gives null, which CreateOnElement turns into
            // E_FAIL.
            if (const KOVBody_var topology = result->GetBodyResult(); topology && topology->Contains(cell))
                return KOVBRepDecode(cell, result);
        }
    }
    return nullptr;
}

// A face, an edge or a vertex that is not a feature.
bool IsBareElement(const KOVBaseUnknown_var& geometry)
{
    return KOVAnswers<KOVIBRepAccess>(geometry) || KOVAnswers<KOVCell>(geometry);
}

// Another RGE holds it, as a damaged document may have it, and keeps it.
bool IsHeldByAnRGE(const KOVIMfBRep_var& bRep)
{
    const KOVISpecObject_var feature{bRep};
    return feature && KOVAnswers<KOVIRGE>(feature->GetFather());
}

bool BearsTheName(const KOVIRGE_var& rge, const KOVIBRepAccess_var& access)
{
    // The route is tested first because only on a B-rep route is the referenced object read as a
    // B-rep feature below.
    if (!IsBRepRoute(RouteOf(rge)))
        return false;
    const std::vector<KOVIBRepAccess_var> designated =
        BRepAccessesOf(KOVIMfBRep_var{ReferencedObjectOf(rge)});
    // One matching name is enough: an RGE that designates several elements is found through any of
    // them.
    return std::ranges::any_of(designated,
                               [&](const KOVIBRepAccess_var& each) { return each->IsSameName(access); });
}

HRESULT LinkThroughConnection(const KOVIRGE_var& rge, const KOVIPLMNavOccurrence_var& occurrence)
{
    KOVIWEPMCXServices_var services;
    if (FAILED(CreateKOVIWEPMCXServices(services)))
        return E_FAIL;

    KOVIMSXAssemblyBase_var msx;
    const HRESULT result = services->CreateCorrespondingTTRSInMCX(rge, occurrence, msx);
    if (FAILED(result))
        return KOVSetLastError(KOVNew<KOVInternalError>("SelfPointingInputSelection", "KOVVAQErrors"));
    // A connection without an assembly object is still a success; there is then nothing to relate
    // to the RGE.
    return msx ? services->SetRelatedMSX(KOVISpecObject_var{rge}, msx) : result;
}

} // namespace

HRESULT KOVETTRSSetRGEFactory::CreateRGE(KOVBaseUnknown_var& geometry, KOVIRGE_var& rge,
                                         const KOVIProduct_var& product)
{
    // Cleared first, because the test after the retrieval relies on the handle to tell whether an
    // RGE was found.
    rge = nullptr;
    if (!geometry)
        return E_FAIL;
    DumpDesignation("CreateRGE", geometry, "\xB0\xB0\xB0\n");

    const bool inView = IsInAnnotationView();
    const HRESULT retrieval = inView ? KOVTTRSServices::RetrieveRGEInMBDContext(Container(), geometry, rge)
                                     : KOVTTRSServices::RetrieveRGE(geometry, rge, product);
    // An existing RGE is reused, updated and announced again, so designating the same geometry
    // twice does not make a second one. The handle decides here, and the result of the retrieval
    // is passed on as it is.
    if (rge) {
        Finish(rge);
        return retrieval;
    }

    KOVTTRSTraces::TraceTTRS("KOVMFRGEFactory::CreateRGE(Geometry)");
    if (inView)
        return CreateInAnnotationView(geometry, rge);
    // The kinds are tried from the most specific to the most general: B-rep feature, bare element,
    // occurrence, and then any other feature. A B-rep feature has to be recognised before the
    // general route, which would reference it and not adopt it.
    if (const KOVIMfBRep_var bRep{geometry}) {
        if (!IsHeldByAnRGE(bRep))
            return CreateOnBRep(bRep, rge);
        // The new RGE designates the same element through a B-rep feature of its own.
        const std::vector<KOVIBRepAccess_var> accesses = BRepAccessesOf(bRep);
        return accesses.empty() ? E_FAIL : CreateOnOwnBRep(accesses.front(), rge);
    }
    if (IsBareElement(geometry))
        return CreateOnElement(ElementAccessOf(geometry), rge);
    if (const KOVIPLMNavOccurrence_var occurrence{geometry})
        return CreateOnOccurrence(occurrence, rge);
    return CreateOnFeature(geometry, rge);
}

HRESULT KOVETTRSSetRGEFactory::CreateOnFeature(KOVBaseUnknown_var& geometry, KOVIRGE_var& rge)
{
    KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
    // The RGE has to exist before the connector does, since CreateConnectorOn gets its factory
    // from the RGE.
    if (FAILED(Begin(geometry, ttrsClass, rge)))
        return E_FAIL;

    if (IsTechnologicalResult(geometry)) {
        // geometry is the caller's own handle, so after a success the caller sees the connector in
        // place of the technological result.
        if (const KOVBaseUnknown_var connector = CreateConnectorOn(geometry, rge))
            geometry = connector;
        // Asked again because the geometry may now be the connector, whose class is the one to
        // store.
        ttrsClass = KOVTTRSServices::GetRefGeomTTRSClass(geometry, nullptr);
    }
    WriteRGEAttributes(rge, ttrsClass, KOVMmrRGEReferenced, geometry);
    Finish(rge);
    return S_OK;
}

HRESULT KOVETTRSSetRGEFactory::CreateOnBRep(const KOVIMfBRep_var& bRep, KOVIRGE_var& rge)
{
    KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
    if (FAILED(Begin(bRep, ttrsClass, rge)))
        return E_FAIL;

    KOVIRGEAssociativityServices_var associativity;
    // A listener that cannot be attached is no failure. The RGE is still made, and its route
    // records that it is unlinked.
    const bool linked = SUCCEEDED(CreateKOVIRGEAssociativityServices(associativity)) &&
                        SUCCEEDED(associativity->AttachDelegateListener(bRep, rge));
    const HRESULT result =
        WriteRGEAttributes(rge, ttrsClass, linked ? KOVMmrRGELinkedBRep : KOVMmrRGEUnlinkedBRep);
    Adopt(rge, bRep, kFeatureListKey);
    Finish(rge);
    return result;
}

HRESULT KOVETTRSSetRGEFactory::CreateOnElement(const KOVIBRepAccess_var& access, KOVIRGE_var& rge)
{
    if (!access)
        return E_FAIL;
    // Looks for an RGE that already bears this name before anything is created. The assignment
    // also leaves rge null when none is found, which CreateOnOwnBRep depends on.
    if ((rge = RGEDesignating(access))) {
        Finish(rge);
        return S_OK;
    }
    // The RGE aggregates the B-rep feature, which must therefore lie in the set's own part.
    const KOVISpecObject_var support = access->GetSupport();
    if (!support || support->GetFeatContainer() != Container())
        return E_FAIL;
    return CreateOnOwnBRep(access, rge);
}

// The B-rep feature is made as a selection makes it, and goes again when no RGE comes of it.
HRESULT KOVETTRSSetRGEFactory::CreateOnOwnBRep(const KOVIBRepAccess_var& access, KOVIRGE_var& rge)
{
    KOVIRGEAssociativityServices_var associativity;
    KOVBaseUnknown_var bRep;
    // Success alone is not enough: the feature that was made must also answer as a B-rep feature,
    // or CreateOnBRep could not take it.
    if (FAILED(CreateKOVIRGEAssociativityServices(associativity)) ||
        FAILED(associativity->CreateDynamicBrepFeature(access, bRep)) || !KOVAnswers<KOVIMfBRep>(bRep))
        return E_FAIL;
    const HRESULT result = CreateOnBRep(KOVIMfBRep_var{bRep}, rge);
    // The handle is tested and not the result. When CreateOnBRep fails only in writing the
    // attributes, the RGE exists and has adopted the feature, so removing it would leave that RGE
    // without its element. rge must be null on entry for this to work.
    if (!rge)
        KOVTTRSServices::RemoveFeature(bRep);
    return result;
}

KOVIBRepAccess_var KOVETTRSSetRGEFactory::ElementAccessOf(const KOVBaseUnknown_var& geometry) const
{
    // An access is taken as it is. A cell first has to be searched for in the bodies of the part,
    // which costs a walk over their results.
    if (const KOVIBRepAccess_var access{geometry})
        return access;
    const KOVCell_var cell{geometry};
    return cell ? AccessOfCell(cell, Container()) : nullptr;
}

KOVIRGE_var KOVETTRSSetRGEFactory::RGEDesignating(const KOVIBRepAccess_var& access) const
{
    const KOVIContainer_var container = Container();
    for (const KOVIRGE_var& rge :
         container ? container->ListMembers<KOVIRGE>() : std::vector<KOVIRGE_var>{}) {
        // The members are walked in order and the first match is returned, so the cost grows with
        // the number of RGEs in the container.
        if (BearsTheName(rge, access))
            return rge;
    }
    return nullptr;
}

HRESULT KOVETTRSSetRGEFactory::CreateOnOccurrence(const KOVIPLMNavOccurrence_var& occurrence,
                                                  KOVIRGE_var& rge)
{
    KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
    if (FAILED(Begin(occurrence, ttrsClass, rge)))
        return E_FAIL;

    const HRESULT result = LinkThroughConnection(rge, occurrence);
    if (FAILED(result)) {
        // The RGE made by Begin is taken out again. The exchange empties the caller's handle in
        // the same step, so no handle to the removed feature is given back.
        KOVISpecObject_var(this)->RemoveComponent(KOVISpecObject_var{std::exchange(rge, nullptr)});
        return result;
    }
    // Written only after the link has succeeded, so a failed occurrence never reaches Finish.
    WriteRGEAttributes(rge, ttrsClass, KOVMmrRGEOccurrence);
    Finish(rge);
    return result;
}

HRESULT KOVETTRSSetRGEFactory::CreateRGEOnObject(const KOVBaseUnknown_var& object, KOVIRGE_var& rge)
{
    if (!object)
        return E_INVALIDARG;
    if (IsBareElement(object))
        return CreateOnElement(ElementAccessOf(object), rge);
    // A B-rep feature is refused before the RGE feature is created, so the refusal leaves nothing
    // behind.
    if (KOVAnswers<KOVIMfBRep>(object) || FAILED(CreateRGEFeature(Container(), rge)))
        return E_FAIL;
    // No class is needed here: the object is referenced with KOVMmrNoTTRSClass, where
    // CreateOnFeature would stop in Begin.
    WriteRGEAttributes(rge, KOVMmrNoTTRSClass, KOVMmrRGEReferenced, object);
    Finish(rge);
    return S_OK;
}

HRESULT KOVETTRSSetRGEFactory::CreateRGE(const KOVIRGE_var& rge1, const KOVIRGE_var& rge2, KOVIRGE_var& rge12)
{
    // The pair goes through the list form, so giving the same RGE twice returns that RGE and
    // composes nothing.
    KOVListValKOVBaseUnknown_var rges{Answering<KOVIRGE>(std::array{rge1, rge2})};
    return CreateRGE(rges, rge12);
}

HRESULT KOVETTRSSetRGEFactory::CreateRGE(KOVListValKOVBaseUnknown_var& rges, KOVIRGE_var& rge)
{
    // Duplicates are removed from the caller's own list, which is therefore changed on return. The
    // lists [A, A] and [A] both end in the shortcut below.
    rges = KOVListValKOVBaseUnknown_var{Distinct(rges)};
    rge = nullptr;
    if (rges.Size() == 1) {
        rge = KOVIRGE_var{rges[1]};
        return rge ? S_OK : E_FAIL;
    }

    KOVMathRGEList parts;
    // Each pass adds an empty slot and lets the RGE fill it in place. The whole list is then moved
    // into the computation, so parts must not be used afterwards.
    for (const KOVBaseUnknown_var& part : rges)
        KOVIRGE_var(part)->GetMathRGE(parts.emplace_back());
    const std::unique_ptr<KOVMathRGE> composed = KOVMathComputeRGE::ComputeRGE(std::move(parts));
    if (!composed)
        return E_FAIL;

    // This picks the overload for a mathematical RGE, which makes the feature from the composed
    // form.
    const HRESULT result = CreateRGE(*composed, rge);
    NotifyRGELifeCycle(rge);
    return result;
}

HRESULT KOVETTRSSetRGEFactory::Begin(const KOVBaseUnknown_var& geometry, KOVMmrTTRSClass& ttrsClass,
                                     KOVIRGE_var& rge)
{
    ttrsClass = KOVTTRSServices::GetRefGeomTTRSClass(geometry, nullptr);
    // The class is settled before the feature is created, so geometry that cannot be classified
    // leaves no empty RGE in the container.
    return ttrsClass == KOVMmrNoTTRSClass ? E_FAIL : CreateRGEFeature(Container(), rge);
}

void KOVETTRSSetRGEFactory::Finish(const KOVIRGE_var& rge)
{
    // The update comes before the notice, so those who are told find an RGE that is up to date.
    UpdateRGE(rge);
    NotifyRGELifeCycle(rge);
}
