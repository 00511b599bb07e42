// The lock that annotation commands put on a TTRS while they work on it. It is not saved.
#include "KOVAnnotationInterfaces.h"
#include "KOVDictionary.h"
#include "KOVTTRSNames.h"

class KOVEAnnLockAccessTTRS : public KOVIAnnLockAccess {
public:
    HRESULT IsLocked(bool& locked) override
    {
        locked = _locked;
        return S_OK;
    }

    HRESULT SetLock(bool locked) override
    {
        _locked = locked;
        return S_OK;
    }

private:
    bool _locked = false;
};

KOV_EXTENSION(KOVEAnnLockAccessTTRS, KOVLateType::kTTRS, KOVIAnnLockAccess);
