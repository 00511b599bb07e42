// The TTRS set: its contents, its name, its place in the product structure and its table of RGEs.
#include "KOVCheck.h"
#include "KOVDictionary.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIContainer.h"
#include "KOVIDifTTRSSet.h"
#include "KOVIRGE.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRS.h"
#include "KOVITTRSSet.h"
#include "KOVIWEPDynamicManagerForRGEs.h"
#include "KOVIWEPMCXServices.h"
#include "KOVPLMInterfaces.h"
#include "KOVProductInterfaces.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSPLMServices.h"

// The RGEs and TTRSs are read from the feature's list on each call, while the four
// product-structure objects are looked up on first use and remembered. The navigation reference
// and the product are both reached through a representation getter, so looking one of them up also
// fills that getter's cache.
class KOVTTRSSet : public KOVITTRSSet, public KOVIAlias {
public:
    HRESULT GetAggregatedRGEs(KOVListValKOVBaseUnknown_var& rges) override
    {
        return ListMembers<KOVIRGE>(rges, "Unexpected Error in GetAggregatedRGEs");
    }

    HRESULT GetAggregatedTTRSs(KOVListValKOVBaseUnknown_var& ttrss) override
    {
        return ListMembers<KOVITTRS>(ttrss, "Unexpected Error in GetAggregatedTTRSs");
    }

    HRESULT GetNavRepReference(KOVIPLMNavRepReference_var& repReference) override
    {
        return Cached(_navRepReference, repReference, [&] { return RepresentationOf(this); });
    }

    HRESULT GetRepresentationReference(KOVIPsiRepresentationReference_var& repReference) override
    {
        return Cached(_representation, repReference, [&] { return RepresentationOf(this); });
    }

    HRESULT GetNavReference(KOVIPLMNavReference_var& reference) override
    {
        return Cached(_navReference, reference, [&]() -> KOVIPLMNavReference_var {
            // The owner of the first instance is taken, whatever further instances there are. A
            // failed step gives null, which Cached turns into E_FAIL.
            KOVIPLMNavRepReference_var representation;
            if (FAILED(GetNavRepReference(representation)))
                return nullptr;
            const std::vector<KOVIPLMNavRepInstance_var> instances = representation->ListNavRepInstances();
            return instances.empty() ? nullptr : instances.front()->GetOwnerReference();
        });
    }

    HRESULT GetProductObject(KOVIPrdObject_var& product) override
    {
        return Cached(_product, product, [&]() -> KOVIPrdObject_var {
            KOVIPsiRepresentationReference_var representation;
            if (FAILED(GetRepresentationReference(representation)))
                return nullptr;
            const std::vector<KOVBaseUnknown_var> instances = representation->GetInstances();
            const KOVIPrdObject_var first{instances.empty() ? nullptr : instances.front()};
            return first ? first->GetProduct() : nullptr;
        });
    }

    bool HasAggregatedRGEsInMCX() override
    {
        KOVListValKOVBaseUnknown_var rges;
        KOVIWEPMCXServices_var mcxServices;
        bool imported = false;
        // The result need not be tested: ListMembers leaves the list empty when it fails, so the
        // service is not asked and the answer is false.
        GetAggregatedRGEs(rges);
        if (!rges.IsEmpty() && SUCCEEDED(CreateKOVIWEPMCXServices(mcxServices)))
            mcxServices->HasImportedGeomRGE(rges, imported);
        return imported;
    }

    HRESULT GetDynamicManagerForRGEs(KOVIWEPDynamicManagerForRGEs_var& manager) override
    {
        const KOVISpecObject_var set{this};
        // Sets that answer KOVIDifTTRSSet get no manager, and the caller's handle stays as it was.
        if (!set || KOVAnswers<KOVIDifTTRSSet>(set))
            return E_FAIL;
        // The manager is created once and told its container only then; later calls hand out the
        // same one.
        if (!_dynamicManager && SUCCEEDED(CreateKOVIWEPDynamicManagerForRGEs(_dynamicManager)))
            _dynamicManager->SetContainer(set->GetFeatContainer());
        manager = _dynamicManager;
        return manager ? S_OK : E_FAIL;
    }

    void SetAlias(const KOVUnicodeString& alias) override
    {
        // Setting the name that the set already has writes nothing to the feature.
        if (const KOVISpecAttrAccess_var access{this}; access && alias != GetAlias())
            access->SetString(KOVAttr::kName, alias);
    }

    KOVUnicodeString GetAlias() override
    {
        const KOVISpecAttrAccess_var access{this};
        return access ? access->GetString(KOVAttr::kName) : KOVUnicodeString{};
    }

private:
    template <class Interface>
    HRESULT ListMembers(KOVListValKOVBaseUnknown_var& members, const char* failure)
    {
        const KOVISpecAttrAccess_var access{this};
        // A set without the list attribute is an error, reported and returned with members
        // untouched; a set whose list is there but empty gives S_OK and no members.
        if (!access || !access->Carries(kFeatureListKey)) {
            KOVCheckFailed(failure);
            return E_FAIL;
        }
        members = KOVListValKOVBaseUnknown_var{access->ListMembers<Interface>(kFeatureListKey)};
        return S_OK;
    }

    template <class Interface, class Search>
    HRESULT Cached(KOVWeak<Interface>& cache, KOVHandle<Interface>& result, Search search)
    {
        if (IsNull())
            return E_FAIL;
        // The search runs only while nothing live is remembered, so an object that has gone is
        // looked up again at the next call.
        if (cache.IsExpired())
            cache = KOVHandle<Interface>{search()};
        // The weak reference does not keep the found object alive, so the caller gets a full
        // handle. When nothing else holds the object, or the search gave null, the answer is
        // E_FAIL.
        result = cache.Lock();
        return result ? S_OK : E_FAIL;
    }

    // Weak, because the product structure owns the document that owns the set.
    KOVWeak<KOVIPrdObject> _product;
    KOVWeak<KOVIPsiRepresentationReference> _representation;
    KOVWeak<KOVIPLMNavRepReference> _navRepReference;
    KOVWeak<KOVIPLMNavReference> _navReference;
    // A full handle, unlike the four above: the manager is created by this object, which keeps it
    // between calls.
    KOVIWEPDynamicManagerForRGEs_var _dynamicManager;
};

KOV_EXTENSION(KOVTTRSSet, KOVLateType::kSet, KOVITTRSSet, KOVIAlias);
