// The attributes of a TTRS, and the report of its removal.
#pragma once

#include "KOVOsmEarlyEmulator.h"

class KOVMmrTTRSEarlyEmulator : public KOVOsmEarlyEmulator {
public:
    // Only traces whether the TTRS is still in use: KOVTTRSServices::RemoveTTRSIfPossible is what keeps one.
    bool OnRemove(const KOVBaseUnknown_var& feature, bool closing) override;
    void AfterCreation(const KOVBaseUnknown_var& feature, const KOVBaseUnknown_var& container) override;
};
