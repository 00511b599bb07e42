// Two costly answers of the part modeler, kept for one RGE until it is next updated.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVISpecObject);
KOV_DECLARE_HANDLE(KOVIWEPManageRGEInfo);

class KOVIWEPManageRGEInfo : public virtual KOVBaseUnknown {
public:
    // The feature in which the history that goes through `feature` ends.
    virtual HRESULT GetLastSingleChildren(const KOVISpecObject_var& feature, KOVBaseUnknown_var& child) = 0;

    // The surface feature on the highlight path of the RGE. E_FAIL for an RGE on a solid.
    virtual HRESULT GetBiDimResult(KOVBaseUnknown_var& result) = 0;
};
