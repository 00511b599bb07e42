// The prismatic and complex shapes, which no single kind of surface names: tabs, slots, pins, holes and
// sweeps.

#include "KOVTTRSSurfCanonicity.h"

#include "KOVTTRSCreationServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSUtility.h"

namespace {

using Code = KOVTTRSSurfCanonicity::Code;
using CurveEnds = std::array<KOVMathPoint, 2>;

// Reads the value already stored on the TTRS and computes nothing, so members need their
// canonicity before the TTRS above them is classified. A missing value equals no canonicity.
bool IsStoredAs(const KOVBaseUnknown_var& ttrs, Code canonicity)
{
    return StoredInteger(ttrs, KOVAttr::kSurfCan) == canonicity;
}

// Nothing unless every RGE is a curve with projected data.
std::optional<std::vector<CurveEnds>> ProjectedCurvesOf(const std::vector<KOVIRGE_var>& rges)
{
    std::vector<CurveEnds> curves;
    KOVRGEGeometryServices geometry;
    for (const KOVIRGE_var& rge : rges) {
        // The two names refer into the new element, so the extremities are written straight into
        // the vector. They must not be used after the next emplace_back, which may move the
        // elements.
        auto& [start, end] = curves.emplace_back();
        if (FAILED(geometry.SearchGeometry(rge, /*onlyProjected*/ true)) ||
            FAILED(geometry.GetNUVGeometryExtremities(start, end)))
            return std::nullopt;
    }
    return curves;
}

// The quick answer for four faces does not count: those have canonicities of their own.
bool FacesMakeOneTube(const KOVITTRS_var& ttrs)
{
    int count = 0;
    // Compared with S_OK itself, since another success code is not enough here; the faces must
    // also form exactly one tube.
    return KOVTTRSCreationServices{ttrs}.CheckNonCylindericalHoleTTRS(
               count, /*oneRGEPerSupport*/ IsNode(ttrs)) == S_OK &&
           count == 1;
}

} // namespace

Code KOVTTRSSurfCanonicity::GetPrismaticSurfCanonicity()
{
    // Reading the flag also clears it, so a second call needs a new scan to give this answer
    // again.
    if (std::exchange(_found.closed, false))
        return KOVCanonicityNonCylindricalPinHole;

    Code code = KOVCanonicityUnknown;
    if (IsNodeOfTwoSupports()) {
        code = CheckPairOfSupports();
    } else if (_nature == KOVMmrNodeTTRS) {
        // The first two checks want two members and the third wants three. An elongated hole pairs
        // a tab slot with a cylindrical one, a rectangular hole has two tab slots, so at most one
        // check can succeed.
        const KOVListValKOVBaseUnknown_var members = ComponentsOf(_ttrs);
        code = CheckElongatedRoundPinHole(members);
        if (code == KOVCanonicityUnknown)
            code = CheckRectangularOrSquarePinHole(members);
        if (code == KOVCanonicityUnknown)
            code = CheckRectangularOrSquareRoundPinHole(members);
    }
    return code == KOVCanonicityUnknown ? CheckNotCylPinHole() : code;
}

Code KOVTTRSSurfCanonicity::GetComplexSurfCanonicity()
{
    if (std::exchange(_found.closed, false))
        return KOVCanonicityNonCylindricalPinHole;
    // Different radii exclude both fillet and sweep, but the RGEs may still enclose a hole or pin
    // together.
    if (!_found.sameRadius)
        return CheckNotCylPinHole();
    if (_found.fillet)
        return KOVCanonicityConstantFillet;
    // For several RGEs the flag has survived the chaining at the end of the scan; for one RGE it
    // rests on the type found.
    return _found.circularSweep ? KOVCanonicityCircularSweep : KOVCanonicityUnknown;
}

Code KOVTTRSSurfCanonicity::CheckPairOfSupports()
{
    // The list counts from 1. Both entries exist because the caller has checked that the node has
    // two supports.
    const auto bothAre = [&](Code canonicity) {
        return CanonicityOf(_supports[1]) == canonicity && CanonicityOf(_supports[2]) == canonicity;
    };
    const std::optional<int> association = StoredInteger(_ttrs, KOVAttr::kAssocCase);

    if (bothAre(KOVCanonicityPlane) && (association == KOVAssociation::kObliquePlanes ||
                                        association == KOVAssociation::kPerpendicularPlanes)) {
        // The mode decides whether the angle is measured, not which code is returned; a failed
        // measurement does not change the code either.
        if (_mode == kMeasure)
            KOVTTRSUtility::GetDimensionOfAngularTabSlotTTRS(_ttrs, _measures.angle);
        return KOVCanonicityAngularTabSlot;
    }

    // The legacy rules ask for equal radii, the newer ones for sameMaterial instead.
    if (bothAre(KOVCanonicityCylinder) && association == KOVAssociation::kParallelCylinders &&
        (_legacy ? _found.sameRadius : _found.sameMaterial)) {
        double radius = 0;
        std::array<KOVMathAxis, 2> axes;
        // The overall length adds a radius at both ends to the distance between the axes: axes 30
        // apart with radius 5 give 40.
        if (_mode == kMeasure &&
            SUCCEEDED(KOVTTRSUtility::GetRadiusOfCylindricalTabSlotTTRS(_ttrs, radius, &axes)))
            _measures.firstLength = DistanceBetween(axes) + 2 * radius;
        return KOVCanonicityCylindricalTabSlot;
    }
    return KOVCanonicityUnknown;
}

Code KOVTTRSSurfCanonicity::CheckElongatedRoundPinHole(const KOVListValKOVBaseUnknown_var& members)
{
    if (members.Size() != 2)
        return KOVCanonicityUnknown;
    // If the first member is not a tab slot, the second is taken for one. That is just an
    // assumption about the order, which the test of both stored canonicities below confirms or
    // rejects.
    const bool flatsFirst = IsStoredAs(members[1], KOVCanonicityTabSlot);
    const KOVBaseUnknown_var &flats = members[flatsFirst ? 1 : 2], &ends = members[flatsFirst ? 2 : 1];

    double width = 0, radius = 0;
    std::array<KOVMathPlane, 2> planes;
    std::array<KOVMathAxis, 2> axes;
    if (!IsStoredAs(flats, KOVCanonicityTabSlot) || !IsStoredAs(ends, KOVCanonicityCylindricalTabSlot) ||
        FAILED(KOVTTRSUtility::GetDimensionOfTabSlotTTRS(flats, width, &planes)) ||
        FAILED(KOVTTRSUtility::GetRadiusOfCylindricalTabSlotTTRS(ends, radius, &axes)))
        return KOVCanonicityUnknown;

    // Planes 10 apart, both at 5 from the first axis, put that axis midway between them. The width
    // test alone would accept flats of the right width that lie elsewhere.
    const auto touchesFirstEnd = [&](const KOVMathPlane& plane) {
        return SameLength(plane.UnsignedDistanceTo(axes[0].GetOrigin()), radius);
    };
    if (!SameLength(width, 2 * radius) || !std::ranges::all_of(planes, touchesFirstEnd))
        return KOVCanonicityUnknown;
    // Set whatever the mode, as the check has needed these values anyway. With radius 5 and axes
    // 30 apart, the width is 10 and the length 40.
    _measures.width = 2 * radius;
    _measures.firstLength = DistanceBetween(axes) + 2 * radius;
    return KOVCanonicityElongatedPinHole;
}

Code KOVTTRSSurfCanonicity::CheckRectangularOrSquarePinHole(const KOVListValKOVBaseUnknown_var& members)
{
    if (members.Size() != 2 || !IsStoredAs(members[1], KOVCanonicityTabSlot) ||
        !IsStoredAs(members[2], KOVCanonicityTabSlot) ||
        StoredInteger(_ttrs, KOVAttr::kAssocCase) != KOVAssociation::kPerpendicularPlanes)
        return KOVCanonicityUnknown;
    if (_mode == kMeasure) {
        KOVTTRSUtility::GetDimensionOfTabSlotTTRS(members[1], _measures.firstLength);
        KOVTTRSUtility::GetDimensionOfTabSlotTTRS(members[2], _measures.secondLength);
    }
    // A square gets this code too, because the two lengths are not compared here.
    return KOVCanonicityRectangularPinHole;
}

Code KOVTTRSSurfCanonicity::CheckRectangularOrSquareRoundPinHole(const KOVListValKOVBaseUnknown_var& members)
{
    if (members.Size() != 3)
        return KOVCanonicityUnknown;
    KOVListValKOVBaseUnknown_var tabSlots, others;
    for (const KOVBaseUnknown_var& member : members)
        (IsStoredAs(member, KOVCanonicityTabSlot) ? tabSlots : others).Append(member);
    // With three members, two tab slots leave exactly one other, so others[1] exists whenever it
    // is reached.
    return tabSlots.Size() == 2 && CheckRoundCorner(tabSlots[1], tabSlots[2], others[1])
               ? KOVCanonicityRoundedRectangularPinHole
               : KOVCanonicityUnknown;
}

bool KOVTTRSSurfCanonicity::CheckRoundCorner(const KOVBaseUnknown_var& firstTabSlot,
                                             const KOVBaseUnknown_var& secondTabSlot,
                                             const KOVBaseUnknown_var& corners)
{
    std::array<KOVMathPlane, 2> firstSides, secondSides;
    // A missing attribute counts as 0, which admits no cylinders. The two lengths go into
    // _measures whatever the mode, as they come from the same calls as the sides needed below, and
    // they stay there even if a later test fails.
    if (!(StoredInteger(corners, KOVAttr::kAdmisType).value_or(0) & KOVAdmissible::kCylinders) ||
        FAILED(KOVTTRSUtility::GetDimensionOfTabSlotTTRS(firstTabSlot, _measures.firstLength, &firstSides)) ||
        FAILED(
            KOVTTRSUtility::GetDimensionOfTabSlotTTRS(secondTabSlot, _measures.secondLength, &secondSides)) ||
        !firstSides[0].GetNormal().IsOrthogonal(secondSides[0].GetNormal()))
        return false;

    KOVRGEGeometryServices geometry;
    geometry.SetSearchedType(KOVRGEGeometry::kCylinder);
    return std::ranges::all_of(ComponentsOf(corners), [&](const KOVBaseUnknown_var& corner) {
        double radius = 0;
        KOVMathAxis axis;
        if (FAILED(geometry.SearchGeometry(FirstComponentOf<KOVIRGE>(corner))) ||
            FAILED(geometry.GetCylinderRadius(radius)) || FAILED(geometry.GetSurfaceAxis(axis)))
            return false;
        // Overwritten at each corner, so the diameter of the last one measured remains.
        _measures.cornerDiameter = 2 * radius;
        return CheckTangencyOfCylinderPlanPlan(axis, radius, firstSides) &&
               CheckTangencyOfCylinderPlanPlan(axis, radius, secondSides);
    });
}

// The cylinder touches one of the two planes, and its axis lies between them.
bool KOVTTRSSurfCanonicity::CheckTangencyOfCylinderPlanPlan(const KOVMathAxis& axis, double radius,
                                                            const std::array<KOVMathPlane, 2>& planes) const
{
    // Distances are unsigned, so the sum tells inside from outside. For planes 20 apart and radius
    // 3, an axis at 3 and 17 sums to 20 and passes; one outside, at 3 and 23, sums to 26 and
    // fails.
    const double toFirst = planes[0].UnsignedDistanceTo(axis.GetOrigin());
    const double toSecond = planes[1].UnsignedDistanceTo(axis.GetOrigin());
    return (SameLength(toFirst, radius) || SameLength(toSecond, radius)) &&
           SameLength(toFirst + toSecond, planes[0].UnsignedDistanceTo(planes[1].GetOrigin()));
}

Code KOVTTRSSurfCanonicity::CheckNotCylPinHole() const
{
    std::optional<std::vector<CurveEnds>> curves;
    if (_nature == KOVMmrNodeTTRS) {
        const std::vector<KOVIRGE_var> rges = RGEsOf(_ttrs);
        // An empty list must stop here, since CloseUp reads the first curve without a test.
        if (ComponentsOf(_ttrs).Size() != _supports.Size() || rges.empty())
            return KOVCanonicityUnknown;
        curves = ProjectedCurvesOf(rges);
    }
    // The faces are tried for a TTRS that is not a node, and for a node where some RGE has no
    // projected data. Curves that were read but do not close are not given this second chance.
    const bool closed = curves ? CloseUp(*curves) : FacesMakeOneTube(_ttrs);
    return closed ? KOVCanonicityNonCylindricalPinHole : KOVCanonicityUnknown;
}

// Whether the curves, in any order and sense, chain from the start of the first round to its end.
bool KOVTTRSSurfCanonicity::CloseUp(std::vector<CurveEnds> curves) const
{
    // The first curve is left in place as the gap to bridge from its start to its end. For A-B,
    // A-C and B-C, the walk goes from A to C, then to B, which is the end of the first.
    KOVMathPoint reached = curves.front()[0];
    for (auto next = curves.begin() + 1; next != curves.end(); ++next) {
        const auto takeNearest = [&](std::size_t end) {
            const auto distance = [&](const CurveEnds& curve) { return curve[end].DistanceTo(reached); };
            const auto nearest = std::ranges::min_element(next, curves.end(), {}, distance);
            // If even the nearest end is out of reach, no other can be within it, so one test is
            // enough.
            if (!SamePoint((*nearest)[end], reached))
                return false;
            // Must be read before the swap, after which the iterator refers to another curve. The
            // swap moves the used curve out of the range still searched.
            reached = (*nearest)[1 - end];
            std::iter_swap(next, nearest);
            return true;
        };
        if (!takeNearest(0) && !takeNearest(1))
            return false;
    }
    // A single curve skips the loop, and is closed if its own two ends coincide.
    return SamePoint(reached, curves.front()[1]);
}

HRESULT KOVTTRSSurfCanonicity::GetCircularSweepPlaneSkeleton(KOVListValKOVMathPlane& planes,
                                                             KOVListValKOVBaseUnknown_var& rges,
                                                             double& radius, double& area,
                                                             std::vector<SweepRecord>* records)
{
    if (!_ttrs || _class != KOVMmrComplexTTRSClass || !_lengthPrecision || !_angularPrecision)
        return E_FAIL;
    planes.RemoveAll();
    rges.RemoveAll();

    // Records passed in are turned round and erased on the way, so the caller must not need them
    // afterwards. In that case radius is left as it was; it is set when the records are read here.
    std::vector<SweepRecord> own;
    if (!records && FAILED(ReadSweepRecords(own, radius)))
        return E_FAIL;
    std::vector<SweepRecord>& remaining = records ? *records : own;
    const std::optional<std::size_t> start = FindStartOfChain(remaining);
    if (!start)
        return E_FAIL;

    area = 0;
    planes.Append(remaining[*start].start);
    for (auto next = remaining.begin() + static_cast<std::ptrdiff_t>(*start);;) {
        // The end that does not touch the last plane is where the chain goes on. It is copied
        // because the erase below ends the life of the record. Three segments in a row give four
        // planes.
        const KOVMathPlane reached = Touch(next->start, planes[planes.Size()]) ? next->end : next->start;
        planes.Append(reached);
        rges.Append(next->rge);
        area += next->area;
        remaining.erase(next);

        const auto found = std::find_if(remaining.rbegin(), remaining.rend(),
                                        [&](const SweepRecord& record) { return Touch(record, reached); });
        if (found == remaining.rend())
            return S_OK;
        // The search runs backwards, and base() lies one past the record found, hence the step
        // back.
        next = std::prev(found.base());
    }
}

// A segment that is joined at one end and free at the other, turned so that it starts at the free end. A ring
// has none, and starts at its first segment.
std::optional<std::size_t> KOVTTRSSurfCanonicity::FindStartOfChain(std::vector<SweepRecord>& records) const
{
    std::optional<std::size_t> inRing;
    for (std::size_t i = 0; i < records.size(); ++i) {
        SweepRecord& record = records[i];
        bool joinedAtStart = false, joinedAtEnd = false;
        for (const SweepRecord& other : records) {
            if (&other == &record)
                continue;
            const bool atStart = Touch(other, record.start), atEnd = Touch(other, record.end);
            joinedAtStart = joinedAtStart || atStart;
            joinedAtEnd = joinedAtEnd || atEnd;
            // A neighbour that touches just one end makes this a possible start for a ring. It is
            // used if no record turns out to have a free end.
            if (atStart != atEnd && !inRing)
                inRing = i;
        }
        if (joinedAtStart != joinedAtEnd) {
            // The swap changes the caller's record. For segments 2-3, 1-2 and 0-1, the first is
            // joined at 2, becomes 3-2, and the chain runs from 3 down to 0.
            if (joinedAtStart)
                std::swap(record.start, record.end);
            return i;
        }
    }
    // Empty for a lone segment, which makes the skeleton fail.
    return inRing;
}

std::optional<KOVTTRSSurfCanonicity::SweepRecord>
KOVTTRSSurfCanonicity::ReadSweep(const KOVRGEGeometryServices& geometry, const KOVIRGE_var& rge,
                                 double& radius)
{
    SweepRecord record;
    record.rge = rge;
    // The middle plane comes with the other data but is not kept, as chaining needs the two end
    // planes alone.
    KOVMathPlane middle;
    if (FAILED(geometry.GetCircularSweepData(radius, record.area, record.start, middle, record.end,
                                             /*acceptElementary*/ true)))
        return std::nullopt;
    return record;
}

HRESULT KOVTTRSSurfCanonicity::ReadSweepRecords(std::vector<SweepRecord>& records, double& radius) const
{
    KOVRGEGeometryServices geometry;
    geometry.SetSearchedType(KOVRGEGeometry::kConstantFillet | KOVRGEGeometry::kCircularSweep);
    for (const KOVIRGE_var& rge : RGEsOf(_ttrs)) {
        double ownRadius = 0;
        const std::optional<SweepRecord> record =
            SUCCEEDED(geometry.SearchGeometry(rge)) ? ReadSweep(geometry, rge, ownRadius) : std::nullopt;
        if (!record || (!records.empty() && !SameLength(ownRadius, radius)))
            return E_FAIL;
        // This must come before push_back, since an empty list is what marks the first record.
        // Later radii are compared with that one.
        if (records.empty())
            radius = ownRadius;
        records.push_back(*record);
    }
    return S_OK;
}

bool KOVTTRSSurfCanonicity::Touch(const KOVMathPlane& a, const KOVMathPlane& b) const
{
    // The origins must coincide as well: two sections in the same plane with origins apart do not
    // touch.
    return SamePoint(a.GetOrigin(), b.GetOrigin()) &&
           a.GetNormal().IsParallel(b.GetNormal(), _angularPrecision.value_or(0));
}
