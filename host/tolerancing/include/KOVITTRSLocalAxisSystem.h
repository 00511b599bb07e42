// The axis system attached to the geometry of an RGE or a TTRS, in which annotations place their coordinates.
#pragma once

#include "KOVHandle.h"

class KOVMathAxis;

KOV_DECLARE_HANDLE(KOVITTRSLocalAxisSystem);
class KOVITTRSLocalAxisSystem : public virtual KOVBaseUnknown {
public:
    // uv addresses two coordinates and global three.
    virtual HRESULT LocalToGlobal(const double* uv, double w, double* global) = 0;

    // An RGE of several cells prefers the one whose axis is the reference, so that an update keeps its
    // choice.
    virtual HRESULT GetAxisSystem(KOVMathAxis* axis, const KOVMathAxis* reference = nullptr) = 0;
};
