// The measures of the geometry that a search found. Projected data come first, and are used as stored.
#include "KOVRGEGeometryServices.h"

#include <tuple>

using namespace KOVRGEGeometry;

namespace {

// Copies a stored value out, and leaves the output untouched when there is none. Callers use that
// failure to go on to the found surface.
template <class Value>
HRESULT Deliver(const std::optional<Value>& value, Value& output)
{
    if (!value)
        return E_FAIL;
    output = *value;
    return S_OK;
}

// The counterpart for handles. A null output pointer is refused like a missing geometry, so
// GetSurface, GetCurve and GetPoint need no test of their own.
template <class Geometry>
HRESULT Deliver(const KOVHandle<Geometry>& found, KOVHandle<Geometry>* output)
{
    if (!found || !output)
        return E_FAIL;
    *output = found;
    return S_OK;
}

// The plane of a torus's tube at an angle about its axis, centred on the tube.
KOVMathPlane TubeSection(const KOVMathAxis& axis, double centreCircleRadius, double angle)
{
    // Turns from the first direction towards the second. With a centre circle of radius 10, angle
    // 0 puts the origin 10 along the first direction, and a quarter turn puts it 10 along the
    // second. The plane holds the torus axis, so it cuts the tube squarely.
    const KOVMathVector radial =
        std::cos(angle) * axis.GetFirstDirection() + std::sin(angle) * axis.GetSecondDirection();
    return {axis.GetOrigin() + centreCircleRadius * radial, radial, axis.GetThirdDirection()};
}

KOVMathPlane CylinderSection(const KOVMathAxis& axis, double height)
{
    return {axis.GetOrigin() + height * axis.GetThirdDirection(), axis.GetThirdDirection()};
}

} // namespace

HRESULT KOVRGEGeometryServices::GetCylinderRadius(double& radius) const
{
    // Circular sweeps are let through as well because GetCircularSweepData calls this for a
    // cylinder found under that kind.
    if (!(_foundType & (kCylinder | kCircularSweep)))
        return E_FAIL;
    if (SUCCEEDED(Deliver(_projected.CylinderRadius(), radius)))
        return S_OK;
    const KOVCylinder_var cylinder{_surface};
    if (!cylinder)
        return E_FAIL;
    radius = cylinder->GetRadius();
    return S_OK;
}

HRESULT KOVRGEGeometryServices::GetSphereRadius(double& radius) const
{
    const KOVSphere_var sphere{_surface};
    if (!sphere)
        return E_FAIL;
    radius = sphere->GetRadius();
    return S_OK;
}

HRESULT KOVRGEGeometryServices::GetTorusRadiiAndAxis(double& tubeRadius, double& centreCircleRadius,
                                                     KOVMathAxis& axis, double& angle) const
{
    const KOVTorus_var torus{_surface};
    if (!torus)
        return E_FAIL;
    // The radii are read as the surface gives them; only the axis goes through _placement.
    tubeRadius = torus->GetTubeRadius();
    centreCircleRadius = torus->GetCenterCircleRadius();
    axis = _placement * torus->GetAxis();
    // The extent of the torus about its axis, made positive whatever the order of its two limits.
    angle = std::abs(torus->GetEndAngle() - torus->GetStartAngle());
    return S_OK;
}

HRESULT KOVRGEGeometryServices::GetConeAngleAndApex(double& angle, KOVMathPoint& apex,
                                                    double& halfAngle) const
{
    const KOVCone_var cone{_surface};
    if (!cone)
        return E_FAIL;
    // Both outputs receive the same half angle, not the full opening of the cone.
    angle = halfAngle = cone->GetHalfAngle();
    apex = _placement * cone->GetApex();
    return S_OK;
}

HRESULT KOVRGEGeometryServices::GetCircleRadiusAndOrigin(double& radius, KOVMathPoint& centre) const
{
    if (_foundType != kCircle)
        return E_FAIL;
    // The circle below is a reference into this object, so the object must live until the radius
    // and the centre have been read. The dereference relies on the kCircle test above.
    const std::unique_ptr<KOVMathCurve> form = _curve->GetMathCurve();
    const KOVMathCircle& circle = *form->As<KOVMathCircle>();
    radius = circle.GetRadius();
    centre = _placement * circle.GetCenter();
    return S_OK;
}

HRESULT KOVRGEGeometryServices::GetPlaneAxis(KOVMathPlane& plane) const
{
    if (_foundType != kPlane)
        return E_FAIL;
    if (SUCCEEDED(Deliver(_projected.Plane(), plane)))
        return S_OK;
    const KOVPlane_var surface{_surface};
    if (!surface)
        return E_FAIL;
    plane = _placement * surface->GetMathPlane();
    return S_OK;
}

HRESULT KOVRGEGeometryServices::GetSurfaceAxis(KOVMathAxis& axis) const
{
    // The stored axis is returned without _placement, unlike those read from _surface below. When
    // none is stored, the search goes on with the surface.
    if (((_foundType & kCylinder) || _foundType == kPlane) && SUCCEEDED(Deliver(_projected.Axis(), axis)))
        return S_OK;
    if (const KOVElementarySurface_var elementary{_surface}) {
        axis = _placement * elementary->GetAxis();
        return S_OK;
    }
    const KOVTabulatedCylinder_var prism{_surface};
    if (!prism || !(_foundType & kPrismatic))
        return E_FAIL;
    // A prism has no axis of its own: this one runs along its direction through the centre of its
    // box.
    axis = _placement * KOVMathAxis{prism->GetBox().GetCenter(), prism->GetDirection()};
    return S_OK;
}

HRESULT KOVRGEGeometryServices::GetSurfaceThicknessForNUVGeom(double& thickness) const
{
    // The thickness comes from projected data alone. A plane or a cylinder found on a cell has
    // none, and Deliver then gives E_FAIL.
    if (_foundType == kPlane)
        return Deliver(_projected.PlaneThickness(), thickness);
    return _foundType == kCylinder ? Deliver(_projected.CylinderThickness(), thickness) : E_FAIL;
}

HRESULT KOVRGEGeometryServices::GetNUVGeometryExtremities(KOVMathPoint& start, KOVMathPoint& end) const
{
    // No test of the found kind is needed: the ends are there or not, whatever shape was
    // projected.
    const auto extremities = _projected.Extremities();
    if (!extremities)
        return E_FAIL;
    std::tie(start, end) = *extremities;
    return S_OK;
}

HRESULT KOVRGEGeometryServices::GetRadiusOfFillet(double& radius) const
{
    const KOVOffsetSurface_var offset{_surface};
    // A fillet may lie under an offset surface, so the basis is looked at first. The signed offset
    // then corrects the radius: 5 with an offset of 1 gives 6, and with -1 gives 4.
    const KOVFilletSurface_var fillet{offset ? offset->GetBasisSurface() : _surface};
    if (!fillet)
        return E_FAIL;
    radius = fillet->GetRadius() + (offset ? offset->GetOffset() : 0);
    return S_OK;
}

HRESULT KOVRGEGeometryServices::GetCircularSweepData(double& radius, double& area, KOVMathPlane& startPlane,
                                                     KOVMathPlane& middlePlane, KOVMathPlane& endPlane,
                                                     bool acceptElementary) const
{
    if (_foundType != kCircularSweep)
        return E_FAIL;
    // The sweep is measured again on each call, from _surface, and counts only when the holder was
    // filled and marked valid.
    if (CircularSweepDataHolder sweep; IsConstantRadiusCircularSweep(_surface, &sweep) && sweep.valid) {
        radius = sweep.radius;
        area = sweep.area;
        // Found on the cells as they are; the sections of a torus or a cylinder below are moved likewise.
        startPlane = _placement * sweep.startPlane;
        middlePlane = _placement * sweep.middlePlane;
        endPlane = _placement * sweep.endPlane;
        return S_OK;
    }
    if (!acceptElementary)
        return E_FAIL;

    KOVMathAxis axis;
    if (const KOVTorus_var torus{_surface}) {
        double pathRadius = 0, angle = 0;
        GetTorusRadiiAndAxis(radius, pathRadius, axis, angle);
        startPlane = TubeSection(axis, pathRadius, torus->GetStartAngle());
        endPlane = TubeSection(axis, pathRadius, torus->GetEndAngle());
        // The circumference of the tube times the length of its path. A tube of radius 2 on a
        // quarter turn of radius 10 gives 4 pi times 5 pi, about 197.4.
        area = 2 * KOVPI * radius * pathRadius * angle;
        return S_OK;
    }

    // The status is kept and returned at the end, so a surface that is neither torus nor cylinder
    // fails here.
    const HRESULT result = GetCylinderRadius(radius);
    if (const KOVCylinder_var cylinder{_surface}) {
        GetSurfaceAxis(axis);
        startPlane = CylinderSection(axis, cylinder->GetStartHeight());
        endPlane = CylinderSection(axis, cylinder->GetEndHeight());
        // The height is the distance between the two end planes, hence positive even when the
        // limits are reversed. Radius 3 between heights 0 and 10 gives 60 pi, about 188.5.
        area = 2 * KOVPI * radius * startPlane.UnsignedDistanceTo(endPlane.GetOrigin());
    }
    return result;
}

HRESULT KOVRGEGeometryServices::GetSurface(KOVSurface_var* surface) const
{
    // The surface is handed over where it was found: _placement is not applied, in contrast to the
    // axes and planes above. The same holds for the curve and the point below.
    return Deliver(_surface, surface);
}

HRESULT KOVRGEGeometryServices::GetCurve(KOVCurve_var* curve) const
{
    return Deliver(_curve, curve);
}

HRESULT KOVRGEGeometryServices::GetPoint(KOVPoint_var* point) const
{
    return Deliver(_point, point);
}
