// How an RGE or a TTRS shows in the 3D viewer.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOV3DBagRep);
KOV_DECLARE_HANDLE(KOVITTRS3DGeoVisu);

using KOVRGERepOption = int;
namespace KOVRepOption {
inline constexpr KOVRGERepOption kDefault = 0x1;       // alone: a high-level feature shows as a whole
inline constexpr KOVRGERepOption kAsBody = 0x2;        // through a body built from the RGE
inline constexpr KOVRGERepOption kVisProperties = 0x4; // with the colours and lines of what is highlighted
inline constexpr KOVRGERepOption kPlaneCopy = 0x8;     // alone: a plane shows as a copy of its own symbol
} // namespace KOVRepOption

class KOVITTRS3DGeoVisu : public virtual KOVBaseUnknown {
public:
    // A new bag; null for an RGE that has nothing to show.
    virtual KOV3DBagRep_var GetRep(KOVRGERepOption options) = 0;
    KOV3DBagRep_var GetRepDefault() { return GetRep(KOVRepOption::kDefault); }

    // The centre of the bounding sphere of a TTRS. E_NOTIMPL for an RGE.
    virtual HRESULT GetRepCenter(double& x, double& y, double& z) = 0;
};
