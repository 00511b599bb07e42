// Who listens to whom: RGEs to their B-rep features, and annotations to the RGEs under their TTRSs.
#include "KOVRGEAssociativityServices.h"

#include "KOVAfterReplaceClients.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiDelegate.h"
#include "KOVITTRSSet.h"
#include "KOVTTRSQueries.h"

HRESULT KOVRGEAssociativityServices::AttachDelegateListener(const KOVIMfBRep_var& bRep,
                                                            const KOVIRGE_var& rge)
{
    const KOVIMmiDelegateDispatcher_var dispatcher{bRep};
    if (!dispatcher || !KOVAnswers<KOVIRGEInternal>(rge))
        return E_FAIL;
    return dispatcher->AddListener(KOVIMmiDelegateListener_var{rge});
}

HRESULT KOVRGEAssociativityServices::AttachDelegateListeners(const KOVBaseUnknown_var& set)
{
    // Anything else than a set is as good as none.
    const KOVITTRSSet_var ttrsSet{set};
    if (!ttrsSet)
        return E_FAIL;
    KOVListValKOVBaseUnknown_var rges;
    ttrsSet->GetAggregatedRGEs(rges);
    for (const KOVIRGEInternal_var& rge : Answering<KOVIRGEInternal>(rges)) {
        if (KOVBaseUnknown_var element; SUCCEEDED(rge->GetReferencedObject(element)))
            AttachDelegateListener(KOVIMfBRep_var{element}, KOVIRGE_var{rge});
    }
    return S_OK;
}

HRESULT KOVRGEAssociativityServices::DetachDelegateListener(const KOVIMfBRep_var& bRep,
                                                            const KOVIRGE_var& rge)
{
    const KOVIMmiDelegateDispatcher_var dispatcher{bRep};
    if (!dispatcher || !rge)
        return E_FAIL;
    return dispatcher->RemoveListener(KOVIMmiDelegateListener_var{rge});
}

HRESULT KOVRGEAssociativityServices::AfterReplace(const KOVIRGE_var& rge)
{
    if (!rge)
        return E_INVALIDARG;
    const KOVBaseUnknown_var geometry = ReferencedGeometryOf(rge);
    if (!geometry)
        return E_FAIL;

    HRESULT result = E_FAIL;
    for (const KOVIVAQAfterReplace_var& client : CollectAfterReplaceClients(rge))
        result = client->AfterReplace(rge, geometry, /*changed*/ false);
    return result;
}
