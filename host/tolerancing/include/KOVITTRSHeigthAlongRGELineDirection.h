// How far the geometry of a TTRS extends along a line: the depth of a hole, the length of a pin.
//
// The line is that of the TTRS's maths RGE, turned to `direction` when one is given. Edges are sampled
// with a sag of `sagFactor` times the model resolution.
#pragma once

#include "KOVMathLists.h"

KOV_DECLARE_HANDLE(KOVICkeParm);
KOV_DECLARE_HANDLE(KOVITTRSHeigthAlongRGELineDirection);

// The sag factor that suits comparisons at the model precision.
inline constexpr int KOVTTRSDefaultSagFactor = 10;

class KOVITTRSHeigthAlongRGELineDirection : public virtual KOVBaseUnknown {
public:
    // A length parameter, in metres. A TTRS that has no height gives S_OK and leaves `height` as it was.
    virtual HRESULT GetHeight(KOVICkeParm_var& height, int sagFactor, const KOVMathVector* direction) = 0;

    // The two extreme projections on the line.
    virtual HRESULT GetExtremePoints(const KOVMathVector* direction, KOVListValKOVMathPoint& points,
                                     int sagFactor) = 0;
};
