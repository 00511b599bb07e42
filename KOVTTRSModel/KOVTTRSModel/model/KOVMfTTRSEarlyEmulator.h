// The attributes of a legacy TTRS.
#pragma once

#include "KOVOsmEarlyEmulator.h"

class KOVMfTTRSEarlyEmulator : public KOVOsmEarlyEmulator {
public:
    void AfterCreation(const KOVBaseUnknown_var& feature, const KOVBaseUnknown_var& container) override;
};

class KOVMfSphericalTTRSEarlyEmulator : public KOVMfTTRSEarlyEmulator {};
