// Finding or creating a connection. A connection is known by the top-level instances that it touches.
#include "KOVTTRSMCXServices.h"

#include "KOVCheck.h"
#include "KOVError.h"
#include "KOVFirstFailure.h"
#include "KOVHashTable.h"
#include "KOVITTRSList.h"
#include "KOVMCXTraces.h"
#include "KOVPathElement.h"

namespace {

using PLO_var = KOVIPrdLinkableObjectMediator_var;
using InstanceSet = std::unordered_set<KOVIPrdObject_var>;

constexpr int kMaxImpacts = 3;

KOVIPrdObject_var TopInstanceOf(const PLO_var& plo)
{
    const KOVListValKOVIPrdObject_var path = plo->GetPathOfFirstInstances();
    return path.IsEmpty() ? nullptr : path[1];
}

void AddTopInstance(const PLO_var& plo, InstanceSet& instances)
{
    if (const KOVIPrdObject_var instance = TopInstanceOf(plo))
        instances.insert(instance);
}

// Nothing when an impact does not name exactly one instance.
std::optional<InstanceSet> TouchedInstances(const KOVIMCXAssemblyBase_var& mcx)
{
    InstanceSet instances;
    for (int index = 1; index <= mcx->GetImpactCount(); ++index) {
        const PLO_var impact = mcx->GetImpactPLO(index);
        if (!impact)
            continue;
        if (impact->GetPathOfFirstInstances().Size() != 1)
            return std::nullopt;
        AddTopInstance(impact, instances);
    }
    if (mcx->GetImpactCount() < kMaxImpacts)
        return instances;

    // The impacts are full, so only the inputs tell of further instances.
    const KOVIMCXBase_var connection{mcx};
    for (const auto& msx : Answering<KOVIMSXAssemblyBase>(connection->ListChildren())) {
        for (int index = 1; index <= msx->GetInputCount(); ++index) {
            if (const PLO_var input = msx->GetInputPLO(index))
                AddTopInstance(input, instances);
        }
    }
    return instances;
}

bool IsReusable(const KOVIMCXAssemblyBase_var& mcx)
{
    if (FAILED(KOVPLMEditabilityServices::GetEditabilityStatus({mcx})))
        return false;
    const KOVMCXStatus status = mcx->GetStatus();
    return (status.impacts & status.inputs & KOVMCXStatus::kUnresolved) == 0;
}

KOVIMCXAssemblyBase_var FindMCX(const KOVIMCXAssemblyManager_var& manager,
                                const KOVListValKOVBaseUnknown_var& plos)
{
    if (plos.IsEmpty())
        return nullptr;
    InstanceSet requested;
    for (const KOVBaseUnknown_var& plo : plos)
        AddTopInstance(PLO_var{plo}, requested);

    KOVMCXTraces::Count("PLO Count", plos.Size());
    KOVMCXTraces::PLO("PLO element", PLO_var{plos[1]});
    for (const KOVIMCXAssemblyBase_var& candidate : manager->ListMCX()) {
        if (TouchedInstances(candidate) == requested && IsReusable(candidate))
            return candidate;
    }
    return nullptr;
}

PLO_var PLOOfTopInstance(const PLO_var& plo)
{
    if (!plo)
        return nullptr;
    const KOVIPLOUnfold_var unfolded{plo};
    const KOVListValKOVIPrdObject_var instances = plo->GetPLOType() == KOVPLMObjectPLO
                                                      ? unfolded->GetUnfoldedInstances()
                                                      : plo->GetPathOfFirstInstances();
    return instances.IsEmpty() ? nullptr : PLOUnder(instances[1]->GetFatherProduct(), instances[1]);
}

// Nothing when no PLO led to an instance.
std::optional<HRESULT> WriteImpacts(const KOVListValKOVBaseUnknown_var& plos,
                                    const KOVIMCXAssemblyBase_var& mcx, const PLO_var& contextPLO)
{
    KOVMCXTraces::PLOs("PLOListStr", plos);
    KOVMCXTraces::PLO("ContextPLOStr", contextPLO);
    KOVListValKOVBaseUnknown_var ordered;
    KOVTTRSMCXServices::OrderPLOListFromContext(plos, contextPLO, ordered);

    // Several PLOs lead to one instance when several faces of a part are connected: the instance is one
    // impact, and the impacts left go to the other instances.
    InstanceSet written;
    KOVFirstFailure failure;
    int index = 0;
    for (int position = 1; position <= ordered.Size() && index < kMaxImpacts; ++position) {
        const PLO_var impact = PLOOfTopInstance(PLO_var{ordered[position]});
        if (!impact || written.contains(TopInstanceOf(impact)))
            continue;
        KOVMCXTraces::PLO("PLOn1stInstStr", impact);
        const int countBefore = mcx->GetImpactCount();
        const PLO_var context = KOVTTRSMCXServices::ContextFor(impact, contextPLO);
        ++index;
        if (failure.Note(KOVGuarded(E_FAIL, [&] { return mcx->SetImpact(index, impact, context); })))
            AddTopInstance(impact, written);
        KOVMCXTraces::ImpactWritten(mcx, index, countBefore);
    }
    return index > 0 ? std::optional{failure.GetResult()} : std::nullopt;
}

} // namespace

HRESULT KOVTTRSMCXServices::RetrieveOrCreateMCX(const KOVIPLMProducts_var& products,
                                                const KOVListValKOVBaseUnknown_var& ploList,
                                                KOVIMCXAssemblyBase_var& mcx, bool findOnly,
                                                const PLO_var& contextPLO)
{
    mcx = nullptr;
    if (!products)
        return E_FAIL;
    if (!KOVCheckPointer(products->GetImpl()))
        return E_UNEXPECTED;
    KOVMCXTraces::ConnectionRequest(products, ploList);

    const KOVIPrdObject_var product{products};
    const auto manager = KOVCreateMCXAssemblyManager::CreateAssemblyManager(
        product ? KOVIPLMProducts_var{product->GetReferenceProduct()} : products);
    if (!manager)
        return E_FAIL;

    const auto create = [&] {
        if (const HRESULT result = manager->CreateMCX(mcx); FAILED(result))
            return result;
        RecordCreation(mcx);
        const KOVIMCXType_var type = manager->GetMCXType("UserDefined");
        const KOVIMCXBase_var connection{mcx};
        const HRESULT typed = type ? connection->SetType(type) : E_FAIL;
        return FAILED(typed) ? typed : WriteImpacts(ploList, mcx, contextPLO).value_or(typed);
    };
    mcx = FindMCX(manager, ploList);
    HRESULT result = S_OK;
    if (!mcx)
        result = findOnly ? E_FAIL : create();
    KOVMCXTraces::Banner();
    return result;
}

HRESULT KOVTTRSMCXServices::UpdatePLOImpacts(const KOVListValKOVBaseUnknown_var& ploList,
                                             const KOVIMCXAssemblyBase_var& mcx, const PLO_var& contextPLO)
{
    return mcx ? WriteImpacts(ploList, mcx, contextPLO).value_or(E_FAIL) : E_FAIL;
}

HRESULT KOVTTRSMCXServices::OrderPLOListFromContext(const KOVListValKOVBaseUnknown_var& ploList,
                                                    const PLO_var& contextPLO,
                                                    KOVListValKOVBaseUnknown_var& ordered)
{
    if (!contextPLO) {
        ordered = ploList;
        return E_INVALIDARG;
    }
    ordered = KOVListValKOVBaseUnknown_var{Distinct(ploList)};

    const KOVListValKOVIPrdObject_var context = contextPLO->GetPathOfFirstInstances();
    const auto farthest = std::ranges::min_element(ordered, {}, [&](const KOVBaseUnknown_var& plo) {
        return PLO_var{plo} ? CountCommonInstances(InstancesOf(plo), context)
                            : std::numeric_limits<int>::max();
    });
    if (!context.IsEmpty() && farthest != ordered.end())
        std::rotate(ordered.begin(), farthest, farthest + 1);
    return S_OK;
}

PLO_var KOVTTRSMCXServices::ContextFor(const PLO_var& plo, const PLO_var& contextPLO)
{
    const KOVListValKOVIPrdObject_var path = InstancesOf(plo), context = InstancesOf(contextPLO);
    if (path.IsEmpty() || context.IsEmpty() || Contains(path, context[context.Size()]))
        return nullptr;
    return contextPLO;
}

HRESULT KOVTTRSMCXServices::RetrieveOrCreateMCXFromProducts(const KOVListValKOVBaseUnknown_var& ploList,
                                                            const KOVBaseUnknown_var& products,
                                                            KOVBaseUnknown_var& mcx, bool findOnly,
                                                            const PLO_var& contextPLO)
{
    if (!KOVCheckPointer(products.get()))
        return E_UNEXPECTED;
    KOVIMCXAssemblyBase_var found;
    if (FAILED(RetrieveOrCreateMCX(KOVIPLMProducts_var{products}, ploList, found, findOnly, contextPLO)))
        return E_FAIL;
    mcx = found;
    return S_OK;
}

HRESULT KOVTTRSMCXServices::GetCorrespondingMCXFromRootTTRSList(const KOVITTRSList_var& rootTTRSList,
                                                                const KOVBaseUnknown_var& products,
                                                                KOVBaseUnknown_var& mcx, bool findOnly)
{
    if (!rootTTRSList || !products)
        return E_FAIL;
    KOVPathElement_var contextPath;
    KOVIPrdObject_var setProduct;
    GetTTRSSetContext(rootTTRSList, contextPath, &setProduct);

    KOVListValKOVBaseUnknown_var plos;
    if (FAILED(ExtractImpactedInstancePathElementFromMechanicalImport(rootTTRSList, products, plos,
                                                                      contextPath)))
        return E_FAIL;
    KOVMCXTraces::TTRSListRequest(plos, contextPath);

    if (GetConnectionLocation() != KOVInAnnotatedProduct || !setProduct || setProduct == products)
        return RetrieveOrCreateMCXFromProducts(plos, products, mcx, findOnly, nullptr);

    const KOVPathElement_var toSetProduct = BuildPathOf(setProduct, contextPath);
    if (!toSetProduct)
        return E_FAIL;
    return RetrieveOrCreateMCXFromProducts(plos, setProduct, mcx, findOnly,
                                           PLOOfPath(toSetProduct, products));
}
