// Operators on curves and surfaces: canonical forms, recognition, projection and measurement.
#pragma once

#include "KOVCell.h"

// A new plane, cylinder, cone, sphere or torus that stays within the tolerance of the surface over the
// limits (its own by default), and covers just those; null when there is none.
KOVSurface_var KOVJEBCreateSurfaceToCanonic(const KOVGeoFactory_var& container, const KOVSurface_var& surface,
                                            double tolerance, const std::optional<KOVSurLimits>& limits = {});

// A new line or circle that stays within the container's resolution of a free-form curve. The curve itself
// when it has a maths form already, or when none fits.
KOVCurve_var KOVJEBCreateCurveToCanonic(const KOVGeoFactory_var& container, const KOVCurve_var& curve);

// A new curve in the surface's container, over the surface's limits.
KOVCurve_var KOVJEBCreateIsoCurve(const KOVSurface_var& surface, const KOVSurParam& through,
                                  KOVIsoParameter iso);

// A circle of constant radius, swept square to its path.
struct KOVTube {
    double radius = 0;
    KOVIsoParameter circles = KOVIsoParameterU; // the iso-parametric curves that are the circles
};

std::optional<KOVTube> KOVJEBRecognizeTube(const KOVSurface_var& surface, double tolerance);

// Over the surface's limits. A cell has GetMeasure.
double KOVJEBComputeArea(const KOVSurface_var& surface);

// The feet of the perpendiculars from a point that fall in a face or on its boundary, nearest first.
std::vector<KOVSurParam> KOVJEBCreateProjection(const KOVMathPoint& point, const KOVFace_var& face);

// The nearest point of a point, a curve or surface within its limits, a cell or a body.
KOVMathPoint KOVJEBNearestPoint(const KOVMathPoint& point, const KOVGeometry_var& geometry);

enum KOVPointPosition { KOVPointInside = 0, KOVPointOutside = 1, KOVPointOnBoundary = 2 };

// A point farther than the resolution from the face's surface is outside.
KOVPointPosition KOVJEBPositionInFace(const KOVMathPoint& point, const KOVFace_var& face);

// The distance between two faces that run parallel wherever they lie opposite each other. None when it
// varies by more than the resolution, or when no part of one lies opposite the other.
std::optional<double> KOVJEBWallThickness(const KOVFace_var& first, const KOVFace_var& second);
