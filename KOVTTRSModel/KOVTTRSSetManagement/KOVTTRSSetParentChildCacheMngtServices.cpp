// The parent-child cache: remembers the children that a component reported, and keeps none of them alive.
#include "KOVDictionary.h"
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVITTRSSetCacheServices.h"
#include "KOVTTRSSingleton.h"

// Answers the children of a component from a process-wide table when it has a live entry for it,
// and asks the component otherwise. New answers are kept only while the cache is active, and
// switching it off empties the table. A kept answer is not renewed while its parent lives. The
// service holds the cache weakly from its construction on, so after DestroyCache its other calls
// give E_FAIL.
struct KOVTTRSSetParentChildCache : KOVTTRSSingleton<KOVTTRSSetParentChildCache> {
    struct Entry {
        KOVBaseUnknown_WR parent; // once expired, another component may have come to the same address
        KOVListValKOVBaseUnknown_WR children;
    };

    bool active = false;
    std::unordered_map<const KOVBaseUnknown*, Entry> table;
};

class KOVTTRSSetParentChildCacheMngtServices : public KOVITTRSSetParentChildCacheMngtServices {
    using Cache = KOVTTRSSetParentChildCache;

public:
    // Destroys the cache of the process, which may be another than this service found.
    HRESULT DestroyCache() override
    {
        if (const KOVHandle<Cache> cache = Cache::Current())
            cache->Destroy();
        return S_OK;
    }

    HRESULT IsActive(bool& active) override
    {
        const KOVHandle<Cache> cache = _cache.Lock();
        if (!cache)
            return E_FAIL;
        active = cache->active;
        return S_OK;
    }

    HRESULT SetActive(bool active) override
    {
        const KOVHandle<Cache> cache = _cache.Lock();
        if (!cache)
            return E_FAIL;
        cache->active = active;
        if (!active)
            cache->table.clear();
        return S_OK;
    }

    HRESULT GetChildren(const KOVIParentChildrenList_var& component,
                        KOVListValKOVBaseUnknown_var& children) override
    {
        const KOVHandle<Cache> cache = _cache.Lock();
        if (!cache)
            return E_FAIL;
        if (!component)
            return E_INVALIDARG;

        const auto known = cache->table.find(component.GetIdentity());
        // The address alone proves nothing, so an entry with an expired parent counts as a miss,
        // and the new answer overwrites it if the cache is active.
        if (known != cache->table.end() && !known->second.parent.IsExpired()) {
            children.RemoveAll();
            for (const KOVBaseUnknown_WR& child : known->second.children) {
                // Children that are gone are skipped: of three remembered with one expired, two
                // are returned, in their old order.
                if (!child.IsExpired())
                    children.Append(child.Lock());
            }
            return S_OK;
        }

        KOVGuarded([&] { component->GetChildren(children); });
        // The flag is read after the component has answered, so a SetActive(false) made during
        // that call is respected and nothing enters the emptied table.
        if (cache->active)
            cache->table[component.GetIdentity()] = {component, KOVListValKOVBaseUnknown_WR{children}};
        return S_OK;
    }

private:
    KOVWeak<Cache> _cache = Cache::Get();
};

KOV_SERVICE(KOVTTRSSetParentChildCacheMngtServices, KOVITTRSSetParentChildCacheMngtServices);
