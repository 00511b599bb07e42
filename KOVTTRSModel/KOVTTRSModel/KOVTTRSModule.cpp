// The loading of the library. The objects below are built in the order in which they stand, and destroyed in
// the reverse order; the emulators must be in place before any feature is created or read.
#include "KOVTTRSModule.h"

#include "KOVDictionary.h"
#include "KOVMFRGEEarlyEmulator.h"
#include "KOVMfTTRSEarlyEmulator.h"
#include "KOVMmrRGEEarlyEmulator.h"
#include "KOVMmrTTRSEarlyEmulator.h"
#include "KOVSettings.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSTraces.h"

namespace {

template <class Emulator = KOVOsmEarlyEmulator>
class Registered : public Emulator {
public:
    explicit Registered(const char* lateType) { this->Register(lateType); }
};

[[maybe_unused]] const KOVModule& moduleRecord = KOVModule::Named(KOV_MODULE_NAME);

const KOVTTRSSwitches switches{.differentGeomInIsolatedSurface =
                                   KOVGetEnv("KOV_Different_Geom_in_Isolated_Surface").has_value(),
                               .localPLMUpdate = KOVGetEnv("KOV_WEP_Local_PLMUpdate").has_value(),
                               .synchronizeMCXPerfo = KOVOmxGetBoolEnvValue("KOV_WEP_SynchronizeMCX_Perfo")};

Registered<> complexRGE{KOVLateType::kLegacyComplexRGE};
Registered<> cylindricalRGE{KOVLateType::kLegacyCylindricalRGE};
Registered<> planarRGE{KOVLateType::kLegacyPlanarRGE};
Registered<> prismaticRGE{KOVLateType::kLegacyPrismaticRGE};
Registered<KOVMFRGEEarlyEmulator> legacyRGE{KOVLateType::kLegacyRGE};
Registered<> revoluteRGE{KOVLateType::kLegacyRevoluteRGE};
Registered<KOVMFSphericalRGEEarlyEmulator> sphericalRGE{KOVLateType::kLegacySphericalRGE};

Registered<> complexTTRS{KOVLateType::kLegacyComplexTTRS};
Registered<> cylindricalTTRS{KOVLateType::kLegacyCylindricalTTRS};
Registered<> planarTTRS{KOVLateType::kLegacyPlanarTTRS};
Registered<> prismaticTTRS{KOVLateType::kLegacyPrismaticTTRS};
Registered<> revoluteTTRS{KOVLateType::kLegacyRevoluteTTRS};
Registered<KOVMfSphericalTTRSEarlyEmulator> sphericalTTRS{KOVLateType::kLegacySphericalTTRS};
Registered<KOVMfTTRSEarlyEmulator> legacyTTRS{KOVLateType::kLegacyTTRS};

Registered<KOVMmrRGEEarlyEmulator> rge{KOVLateType::kRGE};
Registered<KOVMmrTTRSEarlyEmulator> ttrs{KOVLateType::kTTRS};

KOVListValKOVBaseUnknown_var advisorCreatedTTRSs;

constexpr int kTraceMode = 0;
constexpr int kTraceBufferSize = 1024;

} // namespace

KOVTrace KOVTTRSTraces::_trace_cst{"TTRS", KOV_MODULE_NAME, kTraceMode, "STDERR", kTraceBufferSize};

const KOVTTRSSwitches& KOVGetLoadSwitches()
{
    return switches;
}

KOVListValKOVBaseUnknown_var& KOVGetAdvisorCreatedTTRSs()
{
    return advisorCreatedTTRSs;
}
