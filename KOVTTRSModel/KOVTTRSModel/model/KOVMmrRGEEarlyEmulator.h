// The attributes of an RGE, and the hooks that keep its link to the part's B-rep healthy.
#pragma once

#include "KOVOsmEarlyEmulator.h"

class KOVMmrRGEEarlyEmulator : public KOVOsmEarlyEmulator {
public:
    // Stops listening to the B-rep feature, and saves that feature when others use it too.
    bool OnRemove(const KOVBaseUnknown_var& feature, bool closing) override;
    void AfterCreation(const KOVBaseUnknown_var& feature, const KOVBaseUnknown_var& container) override;
    // S_FALSE when the link to the referenced element has to be resolved again.
    HRESULT BeforeIsUpToDate(const KOVBaseUnknown_var& feature) override;
    // Drops a B-rep feature whose support has gone, and resolves the link to the referenced element.
    HRESULT BeforeUpdate(const KOVBaseUnknown_var& feature) override;
};
