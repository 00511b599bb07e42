// Whether the geometry that an annotation connector, an RGE or a TTRS designates in another component is
// loaded and current.
#pragma once

#include "KOVList.h"

KOV_DECLARE_HANDLE(KOVIAdpPLMIdentificator);
KOV_DECLARE_HANDLE(KOVITTRSWorkModeStatus);

using KOVListPtrKOVIAdpPLMIdentificator = KOVList<KOVIAdpPLMIdentificator_var>;

// In order of severity: a TTRS holds the largest code of its components.
enum KOVTTRSWorkModeStatusCode : int {
    KOVWorkModeNotComputed = 0,
    KOVWorkModeNothingToReport = 1,
    KOVWorkModeLoadedForEdition = 2,
    KOVWorkModeLoadedUpToDate = 4,
    KOVWorkModeLoadedOutdated = 8,
    KOVWorkModeNotInSession = 64
};

class KOVITTRSWorkModeStatus : public virtual KOVBaseUnknown {
public:
    // A change is pushed to the objects that point to this one.
    virtual HRESULT SetStatus(int status) = 0;
    virtual HRESULT GetStatus(int* status) = 0;
    virtual HRESULT RecomputeStatus() = 0;

    virtual HRESULT IsWorkModeReached(int loadMode, bool& reached) = 0;
    virtual HRESULT RequestWorkMode(int loadMode) = 0;

    // Both append what the connectors below this object hold.
    virtual HRESULT ListConnectorModes(KOVRawCollint& modes) = 0;
    virtual HRESULT ListPLMIdentificators(KOVListPtrKOVIAdpPLMIdentificator& identificators) = 0;
};
