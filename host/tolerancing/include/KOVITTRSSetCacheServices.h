// The two process-wide caches behind the display of RGEs. Removing any TTRS set destroys both.
// A service stays with the cache it found when it was made, and gives E_FAIL once that one is gone.
#pragma once

#include "KOVList.h"

KOV_DECLARE_HANDLE(KOVIParentChildrenList);
KOV_DECLARE_HANDLE(KOVITTRSSetCacheMngtSinglServices);
KOV_DECLARE_HANDLE(KOVITTRSSetParentChildCacheMngtServices);

// The elements that hold a cached representation.
class KOVITTRSSetCacheMngtSinglServices : public virtual KOVBaseUnknown {
public:
    virtual KOVBaseUnknown_var GetSingleton() = 0;
    virtual HRESULT ClearAndDestroy() = 0;
    virtual HRESULT GetCacheFlagA(bool& flag) = 0;
    virtual HRESULT SetCacheFlagA(bool flag) = 0;
    virtual HRESULT IsRepCachingOn(bool& on) = 0;
    virtual HRESULT SetRepCaching(bool on) = 0;
    virtual HRESULT Add(const KOVBaseUnknown_var& element) = 0;
    virtual HRESULT Remove(const KOVBaseUnknown_var& element) = 0;
    // Has every element drop its representation, and forgets the elements.
    virtual HRESULT ClearCachesAndEmpty() = 0;
    virtual HRESULT GetCacheFlagC(bool& flag) = 0;
    virtual HRESULT SetCacheFlagC(bool flag) = 0;
};

// The children of components, as first reported while the cache is active.
class KOVITTRSSetParentChildCacheMngtServices : public virtual KOVBaseUnknown {
public:
    virtual HRESULT DestroyCache() = 0;
    virtual HRESULT IsActive(bool& active) = 0;
    // Turning the cache off empties it.
    virtual HRESULT SetActive(bool active) = 0;
    virtual HRESULT GetChildren(const KOVIParentChildrenList_var& component,
                                KOVListValKOVBaseUnknown_var& children) = 0;
};

HRESULT CreateKOVITTRSSetCacheMngtSinglServices(KOVITTRSSetCacheMngtSinglServices_var& services);
HRESULT CreateKOVITTRSSetParentChildCacheMngtServices(KOVITTRSSetParentChildCacheMngtServices_var& services);
