// Destroys the two process-wide caches before a TTRS set is removed, whatever they hold.
#include "KOVDictionary.h"
#include "KOVITTRSSetCacheServices.h"
#include "KOVSpecExtensions.h"
#include "KOVTTRSNames.h"

class KOVTTRSSetLifeCycle : public KOVSpecLifeCycleObjectExt {
public:
    void remove(int flag) override
    {
        // A cache whose service cannot be created is skipped, and the removal goes on all the
        // same.
        KOVITTRSSetCacheMngtSinglServices_var setCache;
        if (SUCCEEDED(CreateKOVITTRSSetCacheMngtSinglServices(setCache)))
            setCache->ClearAndDestroy();

        KOVITTRSSetParentChildCacheMngtServices_var parentChildCache;
        if (SUCCEEDED(CreateKOVITTRSSetParentChildCacheMngtServices(parentChildCache)))
            parentChildCache->DestroyCache();

        // Comes last, so that both caches have been dealt with when the base class does its part;
        // the flag is passed on unread.
        KOVSpecLifeCycleObjectExt::remove(flag);
    }
};

KOV_EXTENSION(KOVTTRSSetLifeCycle, KOVLateType::kSet, LifeCycleObject);
