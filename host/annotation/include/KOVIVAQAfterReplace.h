// Answered by the annotations that want to hear when the geometry under their TTRSs is replaced.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVIVAQAfterReplace);

class KOVIVAQAfterReplace : public virtual KOVBaseUnknown {
public:
    // `changed` is false when the new element is the same geometry as before.
    virtual HRESULT AfterReplace(const KOVIRGE_var& rge, const KOVBaseUnknown_var& newElement,
                                 bool changed) = 0;
};
