// Makes shape-design points and lines from their maths counterparts, and puts them in the part's tree.
#pragma once

#include "KOVHandle.h"
#include "KOVMathLine.h"

KOV_DECLARE_HANDLE(KOVINUVFactory);
KOV_DECLARE_HANDLE(KOVISpecObject);

class KOVTTRSNUVServices {
public:
    // From the line's origin, as long as its scale.
    static HRESULT CreateLine(const KOVINUVFactory_var& factory, const KOVMathLine& line,
                              KOVISpecObject_var& feature);
    static HRESULT CreatePoint(const KOVINUVFactory_var& factory, const KOVMathPoint& point,
                               KOVISpecObject_var& feature);
};
