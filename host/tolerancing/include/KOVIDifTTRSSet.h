// Answered only by the TTRS set of an annotation view or a supplemental geometry.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVIDifTTRSSet);
KOV_DECLARE_HANDLE(KOVIPLMNavRepInstance);
KOV_DECLARE_HANDLE(KOVITTRS);

class KOVIDifTTRSSet : public virtual KOVBaseUnknown {
public:
    // A copy in this set of a TTRS of any set; with S_FALSE, the equal TTRS that was here already.
    // `context` is the representation instance in which the TTRS is wanted.
    virtual HRESULT GetOrCopyTTRS(const KOVITTRS_var& source, KOVITTRS_var& result,
                                  const KOVIPLMNavRepInstance_var& context = {}) = 0;
};
