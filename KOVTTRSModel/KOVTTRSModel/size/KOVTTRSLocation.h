// The location of a maths RGE in a frame, and the geometry that its dimension is drawn with.
#pragma once

#include "KOVITTRSSizeAndLocationServices.h"
#include "KOVMathRGE.h"

struct KOVTTRSLocationGeometry {
    double value = 0;
    KOVMathPlane plane; // of the dimension

    // Of a distance.
    KOVMathPoint locatedPoint, referencePoint;

    // Of an angle, and the two lines that the TTRS of its dimension is made of, in their order there.
    KOVMathLine referenceLine, locatedLine;
    std::array<KOVMathLine, 2> dimensionLines;
};

// S_FALSE, with a value of exactly 0, for a location within tolerance of zero and for the angles of a sphere.
// E_FAIL when there is no such location. E_UNEXPECTED when the line and the plane of a prismatic or complex
// RGE make no frame.
HRESULT MeasureLocation(const KOVMathAxis& axis, KOVTTRSLocationType type, const KOVMathRGE& located,
                        KOVTTRSLocationGeometry& geometry);
