// The scans, which compare the geometry of each RGE with that of the first.

#include "KOVTTRSSurfCanonicity.h"

#include "KOVIRGE.h"
#include "KOVTTRSUtility.h"

#include <numeric>

namespace {

using namespace KOVRGEGeometry;

// Only a single RGE can be closed by itself.
KOVRGEGeometrySearchType KindsOfClass(KOVMmrTTRSClass ttrsClass, bool single)
{
    // The bit goes into the prismatic and complex masks alone, so for the other classes a single
    // RGE is searched just as several are.
    const KOVRGEGeometrySearchType closed = single ? kClosed : 0;
    switch (ttrsClass) {
    case KOVMmrSphericalTTRSClass:
        return kSphere | kPoint;
    case KOVMmrCylindricalTTRSClass:
        return kCylinder | kLine;
    case KOVMmrPlanarTTRSClass:
        return kPlane;
    case KOVMmrPrismaticTTRSClass:
        return kCylinder | kPlane | closed;
    case KOVMmrRevoluteTTRSClass:
        return kCylinder | kCone | kTorus | kSphere | kCircle | kEllipse | kOtherProjected | kRevolution |
               kCircularSweep;
    case KOVMmrComplexTTRSClass:
        return kConstantFillet | kCircularSweep | closed;
    default:
        return 0;
    }
}

} // namespace

void KOVTTRSSurfCanonicity::CheckGeomCharacteristicsForThreadCase()
{
    std::optional<KOVUnicodeString> reference;
    // An empty list would pass all_of, hence the test for emptiness first. The first designation
    // read is kept by value_or and compared with itself; with M8, M8, M10 the third support fails
    // and _thread is false.
    _thread = !_supports.IsEmpty() && std::ranges::all_of(_supports, [&](const KOVBaseUnknown_var& support) {
        ThreadCGInfo thread;
        if (FAILED(KOVTTRSUtility::GetThreadDimCharacteristics(support, thread)))
            return false;
        reference = reference.value_or(thread.designation);
        return thread.designation == reference;
    });
}

HRESULT KOVTTRSSurfCanonicity::CheckGeomCharacteristicsForOtherCases(const KOVListValKOVBaseUnknown_var& rges)
{
    // This return comes before the resets, so on E_FAIL _found and _reference still hold what an
    // earlier scan left.
    if (!_lengthPrecision || !_angularPrecision)
        return E_FAIL;
    _found = {.sameMaterial = true, .counts = {}};
    _reference = {};
    if (_class == KOVMmrNoTTRSClass)
        return S_OK;

    KOVRGEGeometryServices geometry;
    geometry.SetSearchedType(KindsOfClass(_class, rges.Size() == 1));
    for (int position = 1; position <= rges.Size(); ++position) {
        const KOVIRGE_var rge{rges[position]};
        if (!rge)
            continue;
        // One RGE that cannot be searched discards what the others gave. The result is still S_OK,
        // so a caller learns of it from the findings and not from the HRESULT.
        if (FAILED(geometry.SearchGeometry(rge))) {
            _found = {};
            break;
        }
        // False from Scan means that further RGEs cannot change the answer; the findings made so
        // far are kept.
        if (!Scan(geometry, rge, position, rges.Size()))
            break;
    }

    // A kind of revolution counts only when every RGE is of it.
    if (!_legacy && !Contains(_found.counts.All(), rges.Size()))
        _found.counts = {};
    // Two cones and a cylinder give counts of 2 and 1, neither of which is 3, so all are cleared.
    // The legacy rules are exempt because their counts are flags of 0 or 1, which would not match
    // the size of a longer list.
    return S_OK;
}

bool KOVTTRSSurfCanonicity::Scan(const KOVRGEGeometryServices& geometry, const KOVIRGE_var& rge, int position,
                                 int count)
{
    // Closure outranks the class: no radius is read or compared, and the prismatic and complex
    // canonicities test this flag before anything else.
    if (geometry.GetFoundType() & kClosed) {
        _found.closed = true;
        return true;
    }
    const bool first = position == 1;
    switch (_class) {
    case KOVMmrPlanarTTRSClass:
        return ScanPlanar(geometry, first);
    case KOVMmrPrismaticTTRSClass:
        return ScanPrismatic(geometry, first);
    case KOVMmrRevoluteTTRSClass:
        return _legacy ? CheckOldRevolGeomCharactristic(geometry, first)
                       : CheckNewRevolGeomCharactristic(geometry);
    case KOVMmrComplexTTRSClass:
        return ScanComplex(geometry, rge, position, count);
    default:
        return ScanRound(geometry, first);
    }
}

// A point is a sphere, and a line a cylinder, of radius 0.
bool KOVTTRSSurfCanonicity::ScanRound(const KOVRGEGeometryServices& geometry, bool first)
{
    // Stays 0 for a point or a line, which have no radius to read. A cylinder whose radius cannot
    // be read is passed over without a comparison.
    double radius = 0;
    if (geometry.GetFoundType() == kSphere)
        geometry.GetSphereRadius(radius);
    else if ((geometry.GetFoundType() & kCylinder) && FAILED(geometry.GetCylinderRadius(radius)))
        return true;
    if (first)
        _found.small = radius <= KOVGetDefaultTolerance().resolution;
    return CompareRadius(radius, first);
}

bool KOVTTRSSurfCanonicity::ScanPlanar(const KOVRGEGeometryServices& geometry, bool first)
{
    KOVMathPlane plane;
    const bool read = SUCCEEDED(geometry.GetPlaneAxis(plane));
    if (first)
        _reference.plane = plane;
    // Once false this stays false, as the scan stops on the value returned. The first plane is
    // compared with itself, so it fails only if it could not be read.
    _found.coplanar =
        read && (first || _found.coplanar) && _reference.plane.RelationTo(plane) == KOVMathPlanesCoincident;
    return _found.coplanar;
}

bool KOVTTRSSurfCanonicity::ScanPrismatic(const KOVRGEGeometryServices& geometry, bool first)
{
    double radius = 0;
    // An RGE without a cylinder radius, such as a plane, rules out a common radius for the whole
    // set, and the scan ends there.
    if (SUCCEEDED(geometry.GetCylinderRadius(radius)))
        return CompareRadius(radius, first);
    _found.sameRadius = false;
    return false;
}

// The first RGE decides whether these are fillets or sweeps.
bool KOVTTRSSurfCanonicity::ScanComplex(const KOVRGEGeometryServices& geometry, const KOVIRGE_var& rge,
                                        int position, int count)
{
    const bool first = position == 1;
    if (first) {
        _found.fillet = geometry.GetFoundType() == kConstantFillet;
        _found.circularSweep = geometry.GetFoundType() & kCircularSweep;
    }

    double radius = 0;
    if (_found.fillet)
        return FAILED(geometry.GetRadiusOfFillet(radius)) || CompareRadius(radius, first);

    // ReadSweep also fills radius, so it has to run before CompareRadius below. An RGE that gives
    // no sweep adds no record, and the scan goes on.
    const std::optional<SweepRecord> sweep =
        _found.circularSweep ? ReadSweep(geometry, rge, radius) : std::nullopt;
    if (!sweep)
        return true;
    _reference.sweeps.push_back(*sweep);
    if (!CompareRadius(radius, first))
        return false;

    // Chaining needs all the records, so it waits for the last RGE. The size test catches RGEs
    // that gave no record. Planes, chain and area are thrown away, as success alone matters here,
    // and the call uses up _reference.sweeps. A single sweep is left out because a lone segment
    // has no neighbour to start a chain from.
    if (position == count && count > 1) {
        KOVListValKOVMathPlane planes;
        KOVListValKOVBaseUnknown_var chain;
        double area = 0;
        _found.circularSweep =
            std::ssize(_reference.sweeps) == count &&
            SUCCEEDED(GetCircularSweepPlaneSkeleton(planes, chain, radius, area, &_reference.sweeps));
    }
    return true;
}

bool KOVTTRSSurfCanonicity::CheckNewRevolGeomCharactristic(const KOVRGEGeometryServices& geometry)
{
    Findings::Counts& counts = _found.counts;
    // Counts one more of a kind, and tells whether it is still the only kind met.
    const auto countAlone = [&](int& count) {
        // The sum includes the count just raised. After two cones, a cylinder makes its own count
        // 1 and the sum 3, so it is not alone.
        ++count;
        const auto all = counts.All();
        return count == std::accumulate(all.begin(), all.end(), 0);
    };
    // Surfaces of several kinds still make one revolution, but not together with a circle.
    const auto markMixed = [&] { _found.mixedRevolution = _found.mixedRevolution || counts.circles == 0; };

    const KOVRGEGeometrySearchType type = geometry.GetFoundType();
    // Once kinds are mixed, the short circuit skips the comparison, so the reference of the first
    // kind is not overwritten. A cone that differs does not make a mixed revolution: Record clears
    // sameRevolution and the scan goes on.
    if (type == kCone) {
        if (!countAlone(counts.cones) || CompareCone(geometry, counts.cones == 1) == Comparison::Unmeasured)
            markMixed();
    } else if (type & kTorus) {
        if (!countAlone(counts.tori) || CompareTorus(geometry, counts.tori == 1) == Comparison::Unmeasured)
            markMixed();
    } else if (type == kCircle) {
        // A circle withdraws the mixed revolution for good, since markMixed cannot set it again
        // while circles is above 0. The scan stops if another kind was counted before, or if the
        // circle differs from the first one.
        _found.mixedRevolution = false;
        return countAlone(counts.circles) &&
               CompareCircle(geometry, counts.circles == 1) != Comparison::Different;
    } else if (type == kSphere || (type & kCylinder)) {
        if (!countAlone(type == kSphere ? counts.spheres : counts.cylinders))
            markMixed();
    } else if (type == kRevolution) {
        // Marked as mixed even when it is the sole kind, because there is no comparison for
        // general revolutions.
        ++counts.revolutions;
        markMixed();
    }
    // A type that no branch takes, such as an ellipse, is not counted. No count can then reach the
    // number of RGEs, and the end of the scan clears them all.
    return true;
}

// Every RGE is taken for the kind of the first, and anything else is a mixed revolution.
bool KOVTTRSSurfCanonicity::CheckOldRevolGeomCharactristic(const KOVRGEGeometryServices& geometry, bool first)
{
    Findings::Counts& counts = _found.counts;
    if (first) {
        counts.cones = geometry.GetFoundType() == kCone;
        counts.tori = (geometry.GetFoundType() & kTorus) != 0;
        counts.circles = geometry.GetFoundType() == kCircle;
        // Set for cones, tori and circles as well, so under the legacy rules this flag alone does
        // not show that kinds differ.
        _found.mixedRevolution = true;
    }
    Comparison comparison = Comparison::Same;
    if (counts.cones > 0)
        comparison = CompareCone(geometry, first);
    else if (counts.tori > 0)
        comparison = CompareTorus(geometry, first);
    else if (counts.circles > 0)
        comparison = CompareCircle(geometry, first);
    // The first RGE lets the scan go on even if it could not be measured. Later on, Unmeasured
    // stops it just as Different does, unlike under the newer rules.
    return first || comparison == Comparison::Same;
}

bool KOVTTRSSurfCanonicity::CompareRadius(double radius, bool first)
{
    if (first)
        _reference.radius = radius;
    // The comparison is with the first radius and not the previous one, so small steps cannot add
    // up. With a precision of 0.01, radii 5.000, 5.008 and 5.016 fail at the third.
    const bool same = SameLength(radius, _reference.radius);
    _found.sameRadius = (first || _found.sameRadius) && same;
    return same;
}

KOVTTRSSurfCanonicity::Comparison KOVTTRSSurfCanonicity::CompareCone(const KOVRGEGeometryServices& geometry,
                                                                     bool first)
{
    double angle = 0, halfAngle = 0;
    KOVMathPoint apex;
    const bool measured = SUCCEEDED(geometry.GetConeAngleAndApex(angle, apex, halfAngle));
    // The apex shares _reference.centre with the centres of tori and circles. That works because
    // callers compare one kind per scan.
    if (first) {
        _reference.coneAngle = halfAngle;
        _reference.centre = apex;
    }
    // Angles too are held to the length precision.
    const bool same =
        measured && SameLength(halfAngle, _reference.coneAngle) && SamePoint(apex, _reference.centre);
    return Record(measured, same, first);
}

KOVTTRSSurfCanonicity::Comparison KOVTTRSSurfCanonicity::CompareTorus(const KOVRGEGeometryServices& geometry,
                                                                      bool first)
{
    double tubeRadius = 0, centreCircleRadius = 0, angle = 0;
    KOVMathAxis axis;
    const bool measured =
        SUCCEEDED(geometry.GetTorusRadiiAndAxis(tubeRadius, centreCircleRadius, axis, angle));
    if (first) {
        _reference.tubeRadius = tubeRadius;
        _reference.centreCircleRadius = centreCircleRadius;
        _reference.centre = axis.GetOrigin();
    }
    // Tori match on both radii and on the origin of the axis; its direction is not compared.
    const bool same = measured && SameLength(tubeRadius, _reference.tubeRadius) &&
                      SameLength(centreCircleRadius, _reference.centreCircleRadius) &&
                      SamePoint(axis.GetOrigin(), _reference.centre);
    return Record(measured, same, first);
}

KOVTTRSSurfCanonicity::Comparison KOVTTRSSurfCanonicity::CompareCircle(const KOVRGEGeometryServices& geometry,
                                                                       bool first)
{
    double radius = 0;
    KOVMathPoint centre;
    const bool measured = SUCCEEDED(geometry.GetCircleRadiusAndOrigin(radius, centre));
    // This uses the radius slot that CompareRadius also uses, but revolute RGEs do not go through
    // CompareRadius, so the two do not meet in one scan.
    if (first) {
        _reference.radius = radius;
        _reference.centre = centre;
    }
    const bool same =
        measured && SameLength(radius, _reference.radius) && SamePoint(centre, _reference.centre);
    return Record(measured, same, first);
}

KOVTTRSSurfCanonicity::Comparison KOVTTRSSurfCanonicity::Record(bool measured, bool same, bool first)
{
    // Updated before the return, so an unmeasured RGE clears it too. It does not recover: if the
    // second of three cones differs, it stays false although the third matches the first.
    _found.sameRevolution = (first || _found.sameRevolution) && same;
    if (!measured)
        return Comparison::Unmeasured;
    return same ? Comparison::Same : Comparison::Different;
}
