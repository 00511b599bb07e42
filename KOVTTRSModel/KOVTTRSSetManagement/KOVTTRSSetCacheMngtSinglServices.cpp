// The set cache: the elements that hold a cached representation, so that all can be made to drop it at once.
#include "KOVDictionary.h"
#include "KOVHashTable.h"
#include "KOVIRGERepCacheMngt.h"
#include "KOVITTRSSetCacheServices.h"
#include "KOVTTRSSingleton.h"

#include <variant>

// Keeps one process-wide table of elements and three flags behind a service that reaches them
// through a weak reference. The flag, element and clearing calls go through WithCache, which locks
// that reference for the length of the call and answers E_FAIL once the cache is destroyed. A
// service takes its reference when it is constructed, so it does not pick up a cache made after
// that one was destroyed.
struct KOVTTRSSetCacheMngt : KOVTTRSSingleton<KOVTTRSSetCacheMngt> {
    bool flagA = true; // flags A and C are kept for clients
    bool repCaching = false;
    bool flagC = true;
    KOVSysSimpleHashTable<KOVBaseUnknown_var, std::monostate> elements;

    void ClearCachesAndEmpty()
    {
        // The table is swapped for an empty one before the first CleanRep, so an Add or Remove
        // made from within CleanRep changes the new table and not the one being walked.
        const auto cleaned = std::exchange(elements, {});
        for (const KOVIRGERepCacheMngt_var& cache : Answering<KOVIRGERepCacheMngt>(std::views::keys(cleaned)))
            cache->CleanRep();
    }
};

class KOVTTRSSetCacheMngtSinglServices : public KOVITTRSSetCacheMngtSinglServices {
    using Cache = KOVTTRSSetCacheMngt;

public:
    KOVBaseUnknown_var GetSingleton() override { return _cache.Lock(); }

    // Destroys the cache of the process, which may be another than this service found.
    HRESULT ClearAndDestroy() override
    {
        // Current makes no cache, where Get would make one only to destroy it. Clearing comes
        // before Destroy, as the elements must still be known when they are told to drop their
        // representations.
        if (const KOVHandle<Cache> cache = Cache::Current()) {
            cache->ClearCachesAndEmpty();
            cache->Destroy();
        }
        return S_OK;
    }

    HRESULT GetCacheFlagA(bool& flag) override { return Read(&Cache::flagA, flag); }
    HRESULT SetCacheFlagA(bool flag) override { return Write(&Cache::flagA, flag); }
    HRESULT IsRepCachingOn(bool& on) override { return Read(&Cache::repCaching, on); }
    HRESULT SetRepCaching(bool on) override { return Write(&Cache::repCaching, on); }
    HRESULT GetCacheFlagC(bool& flag) override { return Read(&Cache::flagC, flag); }
    HRESULT SetCacheFlagC(bool flag) override { return Write(&Cache::flagC, flag); }

    HRESULT Add(const KOVBaseUnknown_var& element) override
    {
        // What Insert answers is not passed on, so adding an element twice gives S_OK both times.
        // E_FAIL stands for a null element as well as for a destroyed cache.
        return element ? WithCache([&](Cache& cache) { cache.elements.Insert(element, {}); }) : E_FAIL;
    }

    HRESULT Remove(const KOVBaseUnknown_var& element) override
    {
        return element ? WithCache([&](Cache& cache) { cache.elements.Remove(element); }) : E_FAIL;
    }

    HRESULT ClearCachesAndEmpty() override { return WithCache(std::mem_fn(&Cache::ClearCachesAndEmpty)); }

private:
    template <class Operation>
    HRESULT WithCache(Operation operation)
    {
        const KOVHandle<Cache> cache = _cache.Lock();
        if (!cache)
            return E_FAIL;
        operation(*cache);
        return S_OK;
    }

    HRESULT Read(bool Cache::*flag, bool& value)
    {
        // On E_FAIL the caller's value is left as it was.
        return WithCache([&](Cache& cache) { value = cache.*flag; });
    }

    HRESULT Write(bool Cache::*flag, bool value)
    {
        return WithCache([&](Cache& cache) { cache.*flag = value; });
    }

    KOVWeak<Cache> _cache = Cache::Get();
};

KOV_SERVICE(KOVTTRSSetCacheMngtSinglServices, KOVITTRSSetCacheMngtSinglServices);
