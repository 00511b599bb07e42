// The attributes of a legacy RGE.
#pragma once

#include "KOVOsmEarlyEmulator.h"

class KOVMFRGEEarlyEmulator : public KOVOsmEarlyEmulator {
public:
    void AfterCreation(const KOVBaseUnknown_var& feature, const KOVBaseUnknown_var& container) override;
};

class KOVMFSphericalRGEEarlyEmulator : public KOVMFRGEEarlyEmulator {};
