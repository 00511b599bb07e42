// Least-squares fits of simple shapes to samples. A fit is only a candidate: the caller measures how far the
// samples stray from it. There is none when the samples do not determine the shape.
#pragma once

#include "KOVKernel.h"
#include "KOVMathConics.h"

#include <Geom_Surface.hxx>

struct KOVSurfaceSamples {
    std::vector<KOVMathPoint> points;
    std::vector<KOVMathDirection> normals;
};

// It turns the way the points do, and its first direction points to the first of them.
std::optional<KOVMathCircle> FitCircle(const std::vector<KOVMathPoint>& points);

// Right-handed carriers, or null. The plane's normal follows the samples'.
Handle(Geom_Surface) FitPlane(const KOVSurfaceSamples& samples);
Handle(Geom_Surface) FitCylinder(const KOVSurfaceSamples& samples);
Handle(Geom_Surface) FitSphere(const KOVSurfaceSamples& samples);
Handle(Geom_Surface) FitCone(const KOVSurfaceSamples& samples);
Handle(Geom_Surface) FitTorus(const KOVSurfaceSamples& samples);
