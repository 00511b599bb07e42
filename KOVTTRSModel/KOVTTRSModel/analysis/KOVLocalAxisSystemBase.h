// What the local axis systems of RGEs and TTRSs share: coordinates follow from the axis.
#pragma once

#include "KOVITTRSLocalAxisSystem.h"
#include "KOVMathTransformation.h"

class KOVLocalAxisSystemBase : public KOVITTRSLocalAxisSystem {
public:
    HRESULT LocalToGlobal(const double* uv, double w, double* global) final
    {
        KOVMathAxis axis;
        if (!uv || !global || FAILED(GetAxisSystem(&axis, nullptr)))
            return E_FAIL;
        const KOVMathPoint point = KOVMathTransformation{axis} * KOVMathPoint{uv[0], uv[1], w};
        global[0] = point.x;
        global[1] = point.y;
        global[2] = point.z;
        return S_OK;
    }
};
