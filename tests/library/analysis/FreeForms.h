// Surfaces that no feature of the shape catalogue makes.
#pragma once

#include "KOVBody.h"
#include "KOVGeoFactory.h"
#include "KOVModeling.h"
#include "Shapes.h"

// A face of a part with its surface as an exact spline, as exchange files hold it.
inline KOVCell_var AsSpline(const KOVIBRepAccess_var& pick)
{
    const KOVBody_var alone = KOVExtract(pick->GetBody(), {pick->GetCell()}).body;
    return KOVConvertToNurbs(alone).body->GetCells(pick->GetDimension()).front();
}

// A bump over the square from (0, 0) to (20, 20), with its summit at (10, 10, 3).
inline KOVSurface_var Bump()
{
    return KOVCreateRMQContainer()->CreateNurbsSurface({{{0, 0, 0}, {0, 10, 0}, {0, 20, 0}},
                                                        {{10, 0, 0}, {10, 10, 3}, {10, 20, 0}},
                                                        {{20, 0, 0}, {20, 10, 0}, {20, 20, 0}}});
}

// A wave, or an egg, in the plane z = 0, extruded to z = 10.
inline KOVCell_var ExtrudedSpline(bool closed)
{
    std::vector<KOVMathPoint> points{{0, 0, 0}, {10, 6, 0}, {30, 0, 0}, {12, -9, 0}};
    if (closed)
        points.push_back(points.front());
    const KOVBody_var profile = KOVMakeWire({KOVCreateRMQContainer()->CreateSpline(points)}).body;
    return KOVExtrude(profile, KOVMathK, 0, 10).body->GetCells(kFaceDimension).front();
}
