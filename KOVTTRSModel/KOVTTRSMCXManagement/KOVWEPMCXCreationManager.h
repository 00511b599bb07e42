// Collects the MCX feature factories of one command, and runs them all at its end.
#pragma once

#include "KOVIWEPMCXCreationManager.h"

class KOVWEPMCXCreationManager : public KOVIWEPMCXCreationManager {
public:
    HRESULT RegisterWithLists(const KOVBaseUnknown_var& factory,
                              const KOVListValKOVBaseUnknown_var& firstInputs,
                              const KOVListValKOVBaseUnknown_var& secondInputs) override;
    HRESULT Register(const KOVBaseUnknown_var& factory) override;
    HRESULT Unregister(const KOVBaseUnknown_var& factory) override;
    HRESULT Synchronize() override;
    HRESULT DisableCreation() override;
    HRESULT EnableCreation() override;
    HRESULT SetContext(const KOVBaseUnknown_var& context) override;
    HRESULT GetLists(KOVListValKOVListValKOVBaseUnknown_var& secondInputs,
                     KOVListValKOVListValKOVBaseUnknown_var& firstInputs) override;
    HRESULT SetSynchronizeFlag() override;

private:
    // Gives the code of the last factory asked, or E_FAIL when one failed or none could be asked.
    HRESULT RunFactories(bool localUpdate);
    void UpdateAssembly(bool localUpdate);
    // Whether registrations brought lists, both of which then count.
    bool HoldsLists() const;

    // The lists at a position belong to the factory at that position.
    KOVList<KOVBaseUnknown_WR> _factories;
    KOVListValKOVListValKOVBaseUnknown_var _firstInputs;
    KOVListValKOVListValKOVBaseUnknown_var _secondInputs;
    KOVBaseUnknown_var _context;
    bool _synchronizeFlag = false;
};
