/*
 * Turns plain points, planes and radii into geometry of one container. The create methods check
 * their input with Require before the kernel sees it, build an Open CASCADE carrier where one is
 * needed, pair it with parameter limits and return the result through KOVKernelGeometry::Listed.
 * The steps in which the kernel itself has to solve something, such as an arc or an interpolation,
 * run inside CallKernel. Removal and lookup work on the container's set of persistent tags.
 */
#include "KOVKernelSurface.h"

#include <GC_MakeArcOfCircle.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColgp_HArray1OfPnt.hxx>

namespace {

// Takes the limits from the carrier itself, so it suits bounded curves: a full circle gets 0 to 2
// pi, a trimmed arc just its own piece. A Geom_Line is unbounded, which is why CreateLine passes
// its own limits.
KOVCurve_var WholeCurve(const KOVGeoFactory_var& container, const Handle(Geom_Curve) & curve)
{
    return KOVKernelGeometry::Listed(
        KOVKernelCurve::Make(container, curve, {curve->FirstParameter(), curve->LastParameter()}));
}

} // namespace

KOVGeoFactory_var KOVCreateRMQContainer(double resolution)
{
    Require(resolution > 0, "The resolution of a container must be positive.");
    return KOVNew<KOVGeoFactory>(resolution);
}

KOVPoint_var KOVGeoFactory::CreatePoint(const KOVMathPoint& point)
{
    return KOVKernelGeometry::Listed(KOVNew<KOVKernelPoint>(this, point));
}

KOVLine_var KOVGeoFactory::CreateLine(const KOVMathPoint& start, const KOVMathPoint& end)
{
    const double length = start.DistanceTo(end);
    Require(length >= GetResolution(), "A line needs two distinct points.");
    // The kernel normalises the direction, so the parameter is a length: from (0, 0, 0) to (3, 4,
    // 0) the direction is (0.6, 0.8, 0) and the limits 0 to 5. The check above keeps a zero vector
    // from reaching that normalisation.
    const Handle(Geom_Curve) line = new Geom_Line{ToKernel(start), ToKernel(end - start)};
    return KOVLine_var{KOVKernelGeometry::Listed(KOVKernelCurve::Make(this, line, {0, length}))};
}

KOVCircle_var KOVGeoFactory::CreateArc(const KOVMathPoint& start, const KOVMathPoint& through,
                                       const KOVMathPoint& end)
{
    return CallKernel("The arc", [&] {
        Require(!(through - start).IsParallel(end - start),
                "An arc needs three points that are not in line.");
        const GC_MakeArcOfCircle arc{ToKernel(start), ToKernel(through), ToKernel(end)};
        return KOVCircle_var{WholeCurve(this, arc.Value())};
    });
}

KOVCircle_var KOVGeoFactory::CreateCircle(const KOVMathPlane& plane, double radius)
{
    Require(radius > 0, "A circle needs a positive radius.");
    return KOVCircle_var{WholeCurve(this, new Geom_Circle{ToKernel(plane), radius})};
}

KOVConic_var KOVGeoFactory::CreateEllipse(const KOVMathPlane& plane, double majorRadius, double minorRadius)
{
    // Equal radii pass; Geom_Ellipse refuses a major radius below the minor.
    Require(minorRadius > 0 && majorRadius >= minorRadius,
            "An ellipse needs positive radii, the major first.");
    return KOVConic_var{WholeCurve(this, new Geom_Ellipse{ToKernel(plane), majorRadius, minorRadius})};
}

KOVCurve_var KOVGeoFactory::CreateSpline(const std::vector<KOVMathPoint>& points)
{
    Require(points.size() >= 2, "A spline needs two points.");
    return CallKernel("The spline", [&] {
        // A periodic spline closes by itself, so the repeated last point is dropped; the
        // interpolation refuses coinciding neighbours. Five points whose last repeats the first
        // give a count of 4.
        const bool closed = points.size() > 2 && points.front().IsSame(points.back(), GetResolution());
        const int count = static_cast<int>(points.size()) - (closed ? 1 : 0);
        const Handle(TColgp_HArray1OfPnt) through = new TColgp_HArray1OfPnt{1, count};
        for (int i = 0; i < count; ++i)
            through->SetValue(i + 1, ToKernel(points[i]));

        GeomAPI_Interpolate spline{through, closed, GetResolution()};
        spline.Perform();
        return WholeCurve(this, spline.Curve());
    });
}

KOVPlane_var KOVGeoFactory::CreatePlane(const KOVMathPlane& plane, const KOVSurLimits& limits)
{
    Require(limits.u.GetLength() > 0 && limits.v.GetLength() > 0, "The limits of a plane must not be empty.");
    // Geom_Plane is infinite and its parameters are lengths along its axes; the limits alone give
    // the plane its extent.
    const Handle(Geom_Surface) carrier = new Geom_Plane{gp_Ax3{ToKernel(plane)}};
    return KOVPlane_var{KOVKernelGeometry::Listed(KOVKernelSurface::Make(this, carrier, limits))};
}

KOVNurbsSurface_var KOVGeoFactory::CreateNurbsSurface(const std::vector<std::vector<KOVMathPoint>>& rows)
{
    // Reads rows[0], so it may run only after the test for two rows, which stands first in the
    // condition below.
    const auto fits = [&](const auto& row) { return row.size() >= 2 && row.size() == rows[0].size(); };
    Require(rows.size() >= 2 && std::ranges::all_of(rows, fits), "A surface needs a full grid of points.");
    return CallKernel("The spline surface", [&] {
        // Kernel arrays count from 1 here, hence the shift by one when reading rows. The row index
        // runs along u, the column index along v.
        TColgp_Array2OfPnt grid{1, static_cast<int>(rows.size()), 1, static_cast<int>(rows[0].size())};
        for (int i = 1; i <= grid.UpperRow(); ++i) {
            for (int j = 1; j <= grid.UpperCol(); ++j)
                grid(i, j) = ToKernel(rows[i - 1][j - 1]);
        }

        GeomAPI_PointsToBSplineSurface spline;
        spline.Interpolate(grid);
        KOVSurLimits limits;
        spline.Surface()->Bounds(limits.u.low, limits.u.high, limits.v.low, limits.v.high);
        return KOVNurbsSurface_var{
            KOVKernelGeometry::Listed(KOVKernelSurface::Make(this, spline.Surface(), limits))};
    });
}

void KOVGeoFactory::Remove(const KOVGeometry_var& geometry)
{
    // A null handle is ignored. Dropping the tag leaves the geometry object itself untouched.
    if (geometry)
        _tags.erase(geometry->GetPersistentTag());
}

bool KOVGeoFactory::Contains(const KOVGeometry_var& geometry) const
{
    return geometry && _tags.contains(geometry->GetPersistentTag());
}
