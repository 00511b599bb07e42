// The data of a circular sweep, whether it is one surface or a chain of them.

#include "KOVTTRSGeometryServices.h"

#include "KOVTTRSQueries.h"
#include "KOVTTRSSurfCanonicity.h"

namespace {

HRESULT ReadSweep(const KOVIRGE_var& rge, double& radius, double& area, KOVMathPlane& start,
                  KOVMathPlane& middle, KOVMathPlane& end)
{
    KOVRGEGeometryServices geometry;
    // The type has to be set before the search, which it steers towards a circular sweep.
    geometry.SetSearchedType(KOVRGEGeometry::kCircularSweep);
    if (FAILED(geometry.SearchGeometry(rge)))
        return E_FAIL;
    return geometry.GetCircularSweepData(radius, area, start, middle, end, /*acceptElementary*/ true);
}

HRESULT GetMiddlePlaneOfBend(const KOVIRGE_var& rge, KOVMathPlane& plane)
{
    KOVRGEGeometryServices geometry;
    geometry.SetSearchedType(KOVRGEGeometry::kTorus);
    double tubeRadius = 0, bendRadius = 0, angle = 0;
    KOVMathAxis axis;
    KOVSurface_var surface;
    if (FAILED(geometry.SearchGeometry(rge)) ||
        FAILED(geometry.GetTorusRadiiAndAxis(tubeRadius, bendRadius, axis, angle)) ||
        FAILED(geometry.GetSurface(&surface)))
        return E_FAIL;

    // Halfway round the bend, measured from the first direction of the axis: a start angle of 30
    // degrees and a sweep of 90 give 75.
    const double middle = KOVTorus_var(surface)->GetStartAngle() + angle / 2;
    const KOVMathVector radial =
        std::cos(middle) * axis.GetFirstDirection() + std::sin(middle) * axis.GetSecondDirection();
    // The origin lies on the centre line of the tube, at the bend radius from the axis. The radial
    // and axial directions span the plane, so it cuts the bend square to its centre line.
    plane = {axis.GetOrigin() + bendRadius * radial, radial, axis.GetThirdDirection()};
    return S_OK;
}

// The segment, counted from 1, in which half the length of the polyline through the planes is passed.
std::optional<int> FindMiddleSegment(const KOVListValKOVMathPlane& planes)
{
    std::vector<double> reached;
    double length = 0;
    // Running totals, so the list never decreases and can be searched by bisection.
    for (int i = 1; i < planes.Size(); ++i)
        reached.push_back(length += planes[i].GetOrigin().DistanceTo(planes[i + 1].GetOrigin()));
    // Segments of length 2, 3 and 5 give totals 2, 5 and 10 and a half of 5. The first total above
    // 5 is the third, so a middle that falls on a joint goes to the segment after it. If the
    // planes coincide, no total exceeds 0 and there is no middle segment.
    const auto middle = std::ranges::upper_bound(reached, length / 2);
    return middle == reached.end() ? std::nullopt
                                   : std::optional{static_cast<int>(middle - reached.begin()) + 1};
}

} // namespace

HRESULT KOVTTRSGeometryServices::GetCircularSweepData(double& radius, double& area, KOVMathPlane& start,
                                                      KOVMathPlane& middle, KOVMathPlane& end) const
{
    radius = area = 0;
    if (!Is(KOVMmrComplexTTRSClass, KOVCanonicityCircularSweep))
        return E_FAIL;
    // A single surface carries its own start, middle and end, so no skeleton is needed.
    if (const std::vector<KOVIRGE_var> rges = RGEsOf(_ttrs); rges.size() == 1)
        return ReadSweep(rges.front(), radius, area, start, middle, end);

    KOVListValKOVMathPlane planes;
    KOVListValKOVBaseUnknown_var segments;
    HRESULT result =
        KOVTTRSSurfCanonicity{_ttrs}.GetCircularSweepPlaneSkeleton(planes, segments, radius, area);
    if (FAILED(result))
        return result;
    // A chain of n segments has n + 1 planes, so fewer than three means that there are not two
    // segments to join.
    if (planes.Size() < 3)
        return E_FAIL;
    // With two segments the plane at their joint is taken as the middle, even if the segments
    // differ in length.
    if (planes.Size() == 3)
        middle = planes[2];
    else if (const HRESULT computed = ComputeAnIntermediatePlaneForCompoundSweep(planes, segments, middle);
             FAILED(computed))
        return computed;
    // The end planes are written last, so a failure to find the middle leaves the caller's start
    // and end as they were.
    start = planes[1];
    end = planes[planes.Size()];
    return S_OK;
}

HRESULT KOVTTRSGeometryServices::ComputeAnIntermediatePlaneForCompoundSweep(
    const KOVListValKOVMathPlane& planes, const KOVListValKOVBaseUnknown_var& rges, KOVMathPlane& plane)
{
    // The segment found is at most planes.Size() - 1, so the second test keeps the index into the
    // RGEs within the list.
    if (planes.Size() < 4 || rges.Size() < planes.Size() - 1)
        return E_INVALIDARG;
    const std::optional<int> segment = FindMiddleSegment(planes);
    if (!segment)
        return E_FAIL;

    const KOVIRGE_var rge{rges[*segment]};
    switch (ClassOf(rge)) {
    case KOVMmrCylindricalTTRSClass:
        // A straight segment keeps its direction, so the normal at its start also holds halfway:
        // origins at 0 and 10 along it give a plane at 5.
        plane = {Midpoint(planes[*segment].GetOrigin(), planes[*segment + 1].GetOrigin()),
                 planes[*segment].GetNormal()};
        return S_OK;
    case KOVMmrRevoluteTTRSClass:
        return GetMiddlePlaneOfBend(rge, plane);
    case KOVMmrComplexTTRSClass: {
        double radius = 0, area = 0;
        KOVMathPlane start, end;
        // The segment is itself a sweep and supplies its middle plane; its radius, area and end
        // planes are dropped.
        return ReadSweep(rge, radius, area, start, plane, end);
    }
    default:
        return E_FAIL;
    }
}
