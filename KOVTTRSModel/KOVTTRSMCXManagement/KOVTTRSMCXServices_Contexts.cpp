// Where a part stands in its assembly, and in which product a connection belongs.
#include "KOVTTRSMCXServices.h"

#include "KOVIContainer.h"
#include "KOVIPrtPart.h"
#include "KOVIRGE.h"
#include "KOVITTRSList.h"
#include "KOVITTRSSet.h"
#include "KOVImportInterfaces.h"
#include "KOVMCXTraces.h"
#include "KOVPathElement.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSPLMServices.h"

namespace {

using Services = KOVTTRSMCXServices;
using PLO_var = KOVIPrdLinkableObjectMediator_var;

// Both lengthen a path down to the part under its leaf, and tell whether there is one.

bool ExtendFromRepInstance(const KOVPathElement_var& path)
{
    const KOVIPLMNavRepInstance_var repInstance{path->GetLeaf()};
    const KOVIPrtPart_var part =
        repInstance ? PartOfRepresentation(repInstance->GetRepReferenceInstanceOf()) : nullptr;
    if (part != repInstance)
        path->AddChildElement(part);
    return static_cast<bool>(part);
}

bool ExtendFromOccurrence(const KOVPathElement_var& path)
{
    const KOVIPLMNavOccurrence_var occurrence{path->GetLeaf()};
    const KOVIPrdObject_var instance{occurrence ? occurrence->GetRelatedInstance() : nullptr};
    KOVListValKOVBaseUnknown_var representations;
    if (instance)
        Services::CollectRepresentations(instance->GetReferenceProduct(), representations);

    const KOVIPrtPart_var part =
        representations.IsEmpty()
            ? nullptr
            : PartOfRepresentation(KOVIPsiRepresentationReference_var{representations[1]});
    const KOVBaseUnknown_var leaf = path->GetLeaf();
    if (part) {
        if (const auto repInstances = occurrence->GetRelatedReference()->ListNavRepInstances();
            repInstances.size() == 1)
            path->AddChildElement(repInstances.front());
        path->AddChildElement(part);
        KOVMCXTraces::PathWithAdhesion("*opiContextPath HOXUPartARM", path);
    }
    if (occurrence)
        KOVMCXTraces::Object("KOVIPrdObject_var hPrd", instance);
    KOVMCXTraces::Object("spLeafElementString ", leaf);
    return static_cast<bool>(part);
}

// The path to the part of a feature of a TTRS set, under the first occurrence of the set's product.
KOVPathElement_var FirstPathToPartOf(const KOVISpecObject_var& feature)
{
    const KOVITTRSSet_var set{feature->GetFather()};
    KOVIPsiRepresentationReference_var representation;
    if (!set || FAILED(set->GetRepresentationReference(representation)) ||
        representation->GetInstances().empty())
        return nullptr;

    KOVIPrdObject_var product, root;
    KOVIPLMNavOccurrence_var occurrence;
    if (SUCCEEDED(set->GetProductObject(product)))
        KOVRGEGeometryServices::GetFirstOccurrenceInRootProduct(product, occurrence, root);

    const KOVPathElement_var path =
        BuildPathOf(representation->GetInstances().front(), BuildPathOf(occurrence));
    if (!path)
        return nullptr;
    path->AddChildElement(representation);
    return BuildPathOf(KOVIPrtPart_var{PartInContainer(feature->GetFeatContainer())}, path);
}

bool IsRepresentation(const KOVBaseUnknown_var& reference)
{
    const KOVIPLMComponent_var component{reference};
    return component && component->GetPLMType() == KOVPLMType::RepReference;
}

// The deepest instance that all the PLOs run through; null when they part at the root.
KOVIPrdObject_var DeepestCommonInstance(const KOVListValKOVBaseUnknown_var& plos, bool traced)
{
    KOVListValKOVIPrdObject_var common = InstancesOf(plos[1]);
    for (int position = 2; position <= plos.Size() && !common.IsEmpty(); ++position) {
        const KOVListValKOVIPrdObject_var next = InstancesOf(plos[position]);
        if (traced) {
            KOVMCXTraces::ProductPath("FIRST PATH", common);
            KOVMCXTraces::ProductPath("SECOND PATH", next);
        }
        common = KOVListValKOVIPrdObject_var{common | std::views::take(CountCommonInstances(common, next))};
    }
    return common.IsEmpty() ? nullptr : common[common.Size()];
}

KOVIPrdObject_var DeepestInstanceOf(const KOVBaseUnknown_var& plo)
{
    const KOVListValKOVIPrdObject_var instances = InstancesOf(plo);
    return instances.IsEmpty() ? nullptr : instances[instances.Size()];
}

KOVIPrdObject_var RootOf(const KOVPathElement_var& contextPath)
{
    const KOVIPrdObject_var top{contextPath ? contextPath->GetTop() : nullptr};
    const KOVIPrdObject_var root = top ? top->GetReferenceProduct() : nullptr;
    if (contextPath) {
        KOVMCXTraces::Title("GetFirstCommonRootFatherProduct CONTEXT:");
        KOVMCXTraces::Object("ospRootProduct", root);
    }
    return root;
}

// Unless the setting leaves it out, the annotated part counts among the connected ones.
void AddAnnotatedPart(const KOVPathElement_var& contextPath, KOVListValKOVBaseUnknown_var& plos)
{
    if (Services::GetConnectionLocation() == KOVAboveConnectedProducts)
        return;
    if (const PLO_var plo = Services::PLOOfPath(contextPath))
        plos.Append(plo);
}

// Null when the PLOs share no instance.
KOVIPrdObject_var ProductAboveImports(const KOVListValKOVBaseUnknown_var& plos)
{
    if (plos.Size() == 1) {
        const KOVIPrdObject_var deepest = DeepestInstanceOf(plos[1]);
        if (!deepest)
            return nullptr;
        KOVMCXTraces::Title("GetPathOfFirstInstances:");
        KOVMCXTraces::Instances("GetPathOfFirstInstances", InstancesOf(plos[1]));
        KOVMCXTraces::WarnIfReference("I", deepest);
        return deepest->GetFatherProduct();
    }

    const KOVIPrdObject_var common = DeepestCommonInstance(plos, /*traced*/ false);
    if (!common)
        return nullptr;
    KOVMCXTraces::WarnIfReference("II", common);
    const bool isConnectedItself = std::ranges::any_of(
        plos, [&](const KOVBaseUnknown_var& plo) { return DeepestInstanceOf(plo) == common; });
    if (isConnectedItself && Services::GetConnectionLocation() != KOVInAnnotatedProduct)
        return common->GetFatherProduct();
    return common->GetReferenceProduct();
}

} // namespace

HRESULT KOVTTRSMCXServices::CollectRepresentations(const KOVBaseUnknown_var& product,
                                                   KOVListValKOVBaseUnknown_var& list, bool noRecursion)
{
    const KOVIPLMRepInstances_var repInstances{product};
    if (repInstances) {
        for (const KOVIPrdObject_var& instance : repInstances->ListRepInstances())
            AppendOnce(list, instance->GetReferenceProduct());
    }

    const KOVIPLMNavOccurrence_var occurrence{product};
    std::vector<KOVIPrdObject_var> children;
    if (occurrence)
        children = Answering<KOVIPrdObject>(occurrence->ListChildren());
    else if (KOVIPLMProducts_var products{product})
        children = products->ListInstances();
    for (const KOVIPrdObject_var& child : children) {
        if (IsRepresentation(child->GetReferenceProduct()))
            AppendOnce(list, child);
    }

    HRESULT result = repInstances || occurrence ? S_OK : E_FAIL;
    if (noRecursion)
        return result;
    for (const KOVIPrdObject_var& child : children)
        result = CollectRepresentations(occurrence ? child : child->GetReferenceProduct(), list);
    return occurrence ? S_OK : result;
}

HRESULT KOVTTRSMCXServices::GetContextPathFromPLO(const KOVListValKOVBaseUnknown_var& ploList,
                                                  KOVPathElement_var& contextPath, bool throughOccurrence)
{
    for (const KOVBaseUnknown_var& plo : ploList) {
        const KOVPathElement_var path = BuildPathOf(plo);
        if (!path)
            continue;
        KOVMCXTraces::Path("GetContextPathFromPLO Before", path);
        if (throughOccurrence ? ExtendFromOccurrence(path) : ExtendFromRepInstance(path)) {
            KOVMCXTraces::Path("GetContextPathFromPLO After", path);
            contextPath = path;
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT KOVTTRSMCXServices::GetTTRSSetContext(const KOVITTRSList_var& ttrsList,
                                              KOVPathElement_var& contextPath, KOVIPrdObject_var* product)
{
    if (!ttrsList)
        return E_INVALIDARG;
    contextPath = nullptr;

    // An import knows which occurrence of the part it was made in. Without one, the first occurrence must do.
    KOVISpecObject_var lastVisited;
    for (const KOVIRGE_var& rge : Answering<KOVIRGE>(LeafRGEsOf(ttrsList))) {
        lastVisited = KOVISpecObject_var{rge};
        const KOVIMmiContextualImport_var import{GetImportSource(ResolvedGeometryOf(rge))};
        if (import && SUCCEEDED(GetContextPathFromPLO({import->GetContextPLO()}, contextPath,
                                                      /*throughOccurrence*/ false)))
            break;
    }
    if (!lastVisited)
        return E_FAIL;
    if (!contextPath)
        contextPath = FirstPathToPartOf(lastVisited);
    if (product)
        GetTTRSSetProductObject(lastVisited, *product);
    return contextPath ? S_OK : E_FAIL;
}

HRESULT KOVTTRSMCXServices::GetTTRSSetProductObject(const KOVISpecObject_var& feature,
                                                    KOVIPrdObject_var& product)
{
    const KOVITTRSSet_var set{feature ? feature->GetFather() : nullptr};
    return set ? set->GetProductObject(product) : E_FAIL;
}

HRESULT KOVTTRSMCXServices::GetTTRSSetProductPLO(const KOVPathElement_var& contextPath,
                                                 const KOVBaseUnknown_var& products,
                                                 const KOVISpecObject_var& rge, PLO_var& plo)
{
    KOVIPrdObject_var setProduct;
    if (!contextPath || !products || FAILED(GetTTRSSetProductObject(rge, setProduct)))
        return E_FAIL;
    const KOVPathElement_var path = BuildPathOf(setProduct, contextPath);
    if (!path)
        return E_FAIL;

    const bool wasEmpty = !plo;
    if (wasEmpty)
        plo = PLOOfPath(path, products);
    KOVMCXTraces::Title("CreateCorrespondingTTRSsInMCX PLO_I DEB:");
    KOVMCXTraces::PLO("piPLO", plo);
    return wasEmpty && plo ? S_OK : E_FAIL;
}

HRESULT
KOVTTRSMCXServices::GetFirstCommonRootFatherProduct(const KOVListValKOVBaseUnknown_var& ploList,
                                                    const KOVListValKOVBaseUnknown_var& contextPLOList,
                                                    KOVIPrdObject_var& rootProduct)
{
    if (ploList.IsEmpty() || contextPLOList.IsEmpty())
        return E_INVALIDARG;
    KOVPathElement_var contextPath;
    GetContextPathFromPLO(contextPLOList, contextPath, /*throughOccurrence*/ true);
    KOVMCXTraces::Title("GetFirstCommonRootFatherProduct INIT:");
    KOVMCXTraces::Path("piContextPath", contextPath);
    rootProduct = RootOf(contextPath);
    if (!rootProduct)
        return E_FAIL;

    KOVListValKOVBaseUnknown_var plos = ploList;
    AddAnnotatedPart(contextPath, plos);
    HRESULT result = S_FALSE;
    if (plos.Size() == 1) {
        KOVMCXTraces::ProductPath("PathOnlyOneElement", InstancesOf(plos[1]));
        const PLO_var only{plos[1]};
        if (const KOVIPrdObject_var top = only ? only->GetRoot() : nullptr)
            rootProduct = top->GetFatherProduct();
    } else if (const KOVIPrdObject_var common = DeepestCommonInstance(plos, /*traced*/ true)) {
        KOVMCXTraces::Title("spFatherProd just before GetReferenceObject END:");
        KOVMCXTraces::Object("spFatherProd", common);
        rootProduct = common->GetFatherProduct();
        result = S_OK;
    }
    KOVMCXTraces::Title("GetFirstCommonRootFatherProduct END:");
    KOVMCXTraces::Object("ospRootProduct", rootProduct);
    return result;
}

HRESULT KOVTTRSMCXServices::GetFirstCommonRootFatherProductOfImport(const KOVITTRSList_var& ttrsList,
                                                                    KOVIPrdObject_var& rootProduct)
{
    if (!ttrsList)
        return E_INVALIDARG;
    KOVPathElement_var contextPath;
    GetTTRSSetContext(ttrsList, contextPath);
    KOVMCXTraces::Title("GetContextPathFromImport:");
    KOVMCXTraces::Path("GetContextPathFromImport", contextPath);
    rootProduct = RootOf(contextPath);

    KOVListValKOVBaseUnknown_var plos;
    if (!rootProduct ||
        FAILED(ExtractImpactedInstancePathElementFromMechanicalImport(ttrsList, nullptr, plos, contextPath)))
        return E_FAIL;
    AddAnnotatedPart(contextPath, plos);

    const KOVIPrdObject_var above = ProductAboveImports(plos);
    if (above)
        rootProduct = above;
    KOVMCXTraces::Title("GetFirstCommonRootFatherProduct DEB:");
    KOVMCXTraces::Object("ospRootProduct", rootProduct);
    return above ? S_OK : S_FALSE;
}
