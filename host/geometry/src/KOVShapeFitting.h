// Least-squares fits of simple shapes to samples. A fit is only a candidate: the caller measures how far the
// samples stray from it. There is none when the samples do not determine the shape.
#pragma once

#include "KOVKernel.h"
#include "KOVMathConics.h"
#include "KOVSurface.h"

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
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

// A form moved, turned and resized to lie closer to the points: a few damped Gauss-Newton steps on their
// distances from it, from the form given. It is the form given when no step brings it closer. The steps stop
// early once two in a row gain little while the points, on the whole, stray from the form by several times
// the tolerance: such a form would not come within it.
Handle(Geom_Surface)
    RefineForm(const Handle(Geom_Surface) & form, const std::vector<gp_Pnt>& points, double tolerance);

// The canonical form of a surface over some limits: a right-handed plane, cylinder, sphere, cone or torus,
// the limits of it that the surface covers, and how far the surface strays from it.
struct KOVCanonicalForm {
    Handle(Geom_Surface) carrier;
    KOVSurLimits limits;
    double stray = 0;
};

// Of the forms within the tolerance over the whole of the limits, the one that strays least; a simpler one
// when it strays no further. The surface is checked in every span between its knots, and at the outline:
// parameters on the edges of its faces.
std::optional<KOVCanonicalForm> FitCanonicalForm(const Handle(Geom_Surface) & surface,
                                                 const KOVSurLimits& limits, double tolerance,
                                                 const std::vector<KOVSurParam>& outline = {});

// Where to check a range that the breaks (knots, say) cut into spans: each span in a few steps, and no more
// than a bounded count over the range.
std::vector<double> CheckParameters(const KOVCrvLimits& range, const std::vector<double>& breaks);

// The points of a curve at the parameters, to the last bit as the curve's own evaluation gives them. On a
// spline of many knots, parameters in order cost far less than evaluations one by one.
std::vector<gp_Pnt> PointsAlong(const Handle(Geom_Curve) & curve, const std::vector<double>& params);
std::vector<gp_Pnt2d> PointsAlong(const Handle(Geom2d_Curve) & curve, const std::vector<double>& params);

// Whether a free-form surface whose sections along one parameter are circles, within the tolerance, has a
// normal that runs towards their centres over most of the limits. A tube's material lies inside or outside
// it, as a torus's does, so its normal is to point away from its spine as the torus's does.
bool RunsTowardsSpine(const Handle(Geom_Surface) & surface, const KOVSurLimits& limits, double tolerance);

// Whether the surface's normal runs against that of the form, over most of the limits.
bool RunsAgainst(const Handle(Geom_Surface) & surface, const KOVSurLimits& limits,
                 const Handle(Geom_Surface) & form);
