// The local axis system of a TTRS: the one that its last build stored, or else one computed on the spot.
#include "KOVDictionary.h"
#include "KOVLocalAxisSystemBase.h"
#include "KOVTTRSLocalAxisServices.h"
#include "KOVTTRSNames.h"

class KOVETTRSLocalAxisSystem : public KOVLocalAxisSystemBase {
public:
    HRESULT GetAxisSystem(KOVMathAxis* axis, const KOVMathAxis*) override
    {
        if (SUCCEEDED(KOVTTRSLocalAxisServices::ReadLocalAxis(this, axis)))
            return S_OK;
        return KOVTTRSLocalAxisServices::ComputeLocalAxis(this, axis);
    }
};

KOV_EXTENSION(KOVETTRSLocalAxisSystem, KOVLateType::kLegacyTTRS, KOVITTRSLocalAxisSystem);
KOV_EXTENSION(KOVETTRSLocalAxisSystem, KOVLateType::kTTRS, KOVITTRSLocalAxisSystem);
