// Measures the faces of a TTRS for the feature-of-size rules. Angles say how far the faces reach round an
// axis or a centre; each pair (part, whole) says how much of them has material across from it.

#include "KOVDictionary.h"
#include "KOVError.h"
#include "KOVITTRS.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSQuantitativeData.h"
#include "KOVITTRSRespecQuantDataManager.h"
#include "KOVMathRGE.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSSurfaces.h"

namespace {

using namespace KOVFaceMeasures;
using Store = KOVITTRSRespecQuantDataManager;

constexpr int kSections = 16;
// An overlap thinner than this is two faces that end on one line.
constexpr double kLeastAngle = KOVToRadians(0.1);
// A face that fills more than this share of the window around the line goes across it.
constexpr double kAcrossShare = 0.75;
// Across a tube, and no farther: not over to the other leg of a bend.
constexpr double kReachPerRadius = 2.2;
constexpr double kSectionPerRadius = 1.1;

struct Opposed {
    double part = 0, whole = 0;
};

// One pair for each of two components.
struct Opposition {
    Opposed first, second;
};

using SetOpposition = HRESULT (Store::*)(double, double, double, double);

HRESULT Write(Store& store, SetOpposition set, const Opposition& values)
{
    return (store.*set)(values.first.part, values.first.whole, values.second.part, values.second.whole);
}

// The first failure of some writes.
HRESULT All(std::initializer_list<HRESULT> results)
{
    const auto failure = std::ranges::find_if(results, FAILED);
    return failure == results.end() ? S_OK : *failure;
}

// The middle of one of `count` equal shares.
double Station(int index, int count)
{
    return (index + 0.5) / count;
}

KOVMmrTTRSSurfaceCanonicity CanonicityOf(const KOVITTRS_var& ttrs)
{
    KOVMmrTTRSSurfaceCanonicity canonicity = KOVCanonicityUnknown;
    KOVITTRSAdvanced_var(ttrs)->GetSurfaceCanonicity(canonicity);
    return canonicity;
}

std::vector<KOVITTRS_var> ComponentTTRSs(const KOVITTRS_var& ttrs)
{
    KOVListValKOVBaseUnknown_var components;
    ttrs->GetComponents(components);
    return Answering<KOVITTRS>(components);
}

// The components of one canonicity, in order.
std::vector<KOVITTRS_var> Members(const KOVITTRS_var& ttrs, KOVMmrTTRSSurfaceCanonicity canonicity,
                                  std::size_t expected)
{
    std::vector<KOVITTRS_var> members = ComponentTTRSs(ttrs);
    std::erase_if(members, [&](const KOVITTRS_var& member) { return CanonicityOf(member) != canonicity; });
    if (members.size() != expected)
        KOVThrow("The components of the TTRS do not match its canonicity.");
    return members;
}

std::unique_ptr<KOVMathRGE> ElementsOf(const KOVITTRS_var& ttrs)
{
    std::unique_ptr<KOVMathRGE> elements;
    if (FAILED(ttrs->GetMathRGE(elements)) || !elements)
        KOVThrow("The TTRS has no reference elements.");
    return elements;
}

// The axis of a TTRS; for one that has only a centre, some line through it.
KOVMathLine AxisOf(const KOVITTRS_var& ttrs)
{
    const std::unique_ptr<KOVMathRGE> elements = ElementsOf(ttrs);
    return elements->Line().value_or(KOVMathLine{elements->Point().value_or(KOVMathO), KOVMathK});
}

// The plane across an axis at a position that ExtentAlong gave.
KOVMathPlane PlaneAt(const KOVMathLine& axis, double position, const KOVMathVector& first)
{
    const KOVMathDirection& direction = axis.GetDirection();
    const KOVMathPoint origin =
        axis.GetOrigin() + (position - Dot(axis.GetOrigin().AsVector(), direction)) * direction;
    return {origin, first, Cross(direction, first)};
}

KOVCoverage ExtentOf(const KOVFacets& facets, const KOVMathDirection& direction)
{
    KOVSegments sides;
    for (const auto& [a, b, c] : facets)
        sides.insert(sides.end(), {{a, b}, {b, c}});
    return ExtentAlong(sides, direction);
}

double DegreesAround(const KOVSegments& segments, const KOVMathPlane& plane)
{
    return KOVToDegrees(AnglesAround(segments, plane).Size());
}

double MeanDistance(const KOVSegments& segments, const KOVMathLine& axis)
{
    double length = 0, moment = 0;
    for (const auto& [a, b] : segments) {
        length += a.DistanceTo(b);
        moment += a.DistanceTo(b) * (axis.DistanceTo(a) + axis.DistanceTo(b)) / 2;
    }
    return length > 0 ? moment / length : 0;
}

// Surfaces of revolution

// How far the faces reach round an axis, at evenly spread heights.
template <int count>
std::array<double, count> AnglesRoundAxis(const KOVFacets& facets, const KOVMathLine& axis)
{
    const KOVCoverage extent = ExtentOf(facets, axis.GetDirection());
    std::array<double, count> angles{};
    for (int i = 0; i < count; ++i) {
        const KOVMathPlane plane =
            PlaneAt(axis, extent.At(Station(i, count)), axis.GetDirection().AnyOrthogonal());
        angles[i] = DegreesAround(Section(facets, plane), plane);
    }
    return angles;
}

HRESULT WriteAngles3(Store& store, const std::array<double, 3>& angles)
{
    return store.SetFoSAngles3(angles[0], angles[1], angles[2]);
}

// A cylinder or a cone, to be cut across its axis.
class RoundFaces {
public:
    RoundFaces(const KOVTTRSSurfaces& surfaces, const KOVMathLine& axis)
        : _outlines(surfaces.Outlines()), _axis(axis),
          _extent(ExtentAlong(Joined(_outlines), axis.GetDirection()))
    {}

    const KOVCoverage& Extent() const { return _extent; }

    // Angles count from `first`.
    Arcs ArcsAt(double position, const KOVMathVector& first) const
    {
        return ArcsAcross(_outlines, PlaneAt(_axis, position, first));
    }
    Arcs ArcsAtStation(int index, int count) const
    {
        return ArcsAt(_extent.At(Station(index, count)), _axis.GetDirection().AnyOrthogonal());
    }

private:
    KOVOutlines _outlines;
    KOVMathLine _axis;
    KOVCoverage _extent;
};

// The area, the arcs and the height that lie diametrically opposite more of the faces.
HRESULT WriteAcrossAxis(Store& store, const RoundFaces& faces, double area)
{
    Opposed arcs, height{0, faces.Extent().Size()};
    for (int i = 0; i < kSections; ++i) {
        const auto [angles, radius] = faces.ArcsAtStation(i, kSections);
        arcs.whole += radius * angles.Size() / kSections;
        if (const double opposed = angles.Common(angles.Opposite()).Size(); opposed > kLeastAngle) {
            arcs.part += radius * opposed / kSections;
            height.part += height.whole / kSections;
        }
    }
    const double share = arcs.whole > 0 ? arcs.part / arcs.whole : 0;
    return All(
        {store.SetFoSAreasPair(share * area, area), Write(store, &Store::SetFoSLengthsC, {arcs, height})});
}

HRESULT MeasureCylinder(const KOVITTRS_var& ttrs, Store& store)
{
    const KOVTTRSSurfaces surfaces{ttrs};
    const RoundFaces faces{surfaces, AxisOf(ttrs)};
    const auto degreesAt = [&](int i) { return KOVToDegrees(faces.ArcsAtStation(i, 3).angles.Size()); };
    return All({store.SetFoSAngles3(degreesAt(0), degreesAt(1), degreesAt(2)),
                WriteAcrossAxis(store, faces, surfaces.Area())});
}

HRESULT MeasureCone(const KOVITTRS_var& ttrs, Store& store)
{
    const KOVTTRSSurfaces surfaces{ttrs};
    return WriteAcrossAxis(store, {surfaces, AxisOf(ttrs)}, surfaces.Area());
}

HRESULT MeasureMixedRevolution(const KOVITTRS_var& ttrs, Store& store)
{
    return WriteAngles3(store, AnglesRoundAxis<3>(KOVTTRSSurfaces{ttrs}.Facets(), AxisOf(ttrs)));
}

KOVCoverage ArcsOfCircles(const KOVITTRS_var& ttrs, const KOVMathLine& axis)
{
    return AnglesAround(KOVTTRSSurfaces{ttrs}.Edges(), {axis.GetOrigin(), axis.GetDirection()});
}

HRESULT MeasureCircle(const KOVITTRS_var& ttrs, Store& store)
{
    return store.SetFoSAngle(KOVToDegrees(ArcsOfCircles(ttrs, AxisOf(ttrs)).Size()));
}

// The angles are those of three great circles square to each other.
HRESULT MeasureSphere(const KOVITTRS_var& ttrs, Store& store)
{
    const KOVTTRSSurfaces surfaces{ttrs};
    const KOVFacets facets = surfaces.Facets();
    const KOVMathPoint centre = AxisOf(ttrs).GetOrigin();
    const KOVMathAxis frame = surfaces.SurfaceAxis().value_or(KOVMathAxis{});
    std::array<double, 3> angles{};
    for (std::size_t i = 0; i < angles.size(); ++i) {
        // Just beside the centre, for the faces' own edges often lie in these planes.
        const KOVMathDirection& normal = frame.GetDirections()[i];
        const KOVMathPlane plane{centre + KOVGetDefaultTolerance().resolution * normal, normal};
        angles[i] = DegreesAround(Section(facets, plane), plane);
    }
    const double area = surfaces.Area();
    return All(
        {WriteAngles3(store, angles), store.SetFoSAreasPair(OpposedShare(facets, facets) * area, area)});
}

// Tubes

template <int count>
std::array<double, count> AnglesRoundTube(const KOVTTRSSurfaces& surfaces, const KOVFacets& facets)
{
    std::array<double, count> angles{};
    for (int i = 0; i < count; ++i) {
        const auto circle = surfaces.TubeCircleAt(Station(i, count));
        if (!circle)
            continue;
        KOVSegments section = Section(facets, circle->plane);
        std::erase_if(section, [&](const KOVSegment& segment) {
            return segment[0].DistanceTo(circle->plane.GetOrigin()) > kSectionPerRadius * circle->radius;
        });
        angles[i] = DegreesAround(section, circle->plane);
    }
    return angles;
}

double TubeRadiusOf(const KOVTTRSSurfaces& surfaces)
{
    const auto circle = surfaces.TubeCircleAt(Station(0, 1));
    return circle ? circle->radius : 0;
}

HRESULT WriteAcrossTube(Store& store, const KOVTTRSSurfaces& surfaces, const KOVFacets& facets)
{
    const double share = OpposedShare(facets, facets, kReachPerRadius * TubeRadiusOf(surfaces));
    return store.SetFoSAreasPair(share * surfaces.Area(), surfaces.Area());
}

HRESULT MeasureTorus(const KOVITTRS_var& ttrs, Store& store)
{
    const KOVTTRSSurfaces surfaces{ttrs};
    const KOVFacets facets = surfaces.Facets();
    const auto tube = AnglesRoundTube<4>(surfaces, facets);
    const auto ring = AnglesRoundAxis<2>(facets, AxisOf(ttrs));
    return All({store.SetFoSAnglesB(tube[0], tube[1], tube[2], tube[3]),
                store.SetFoSAngles5to6(ring[0], ring[1]), WriteAcrossTube(store, surfaces, facets)});
}

HRESULT MeasureCircularSweep(const KOVITTRS_var& ttrs, Store& store)
{
    const KOVTTRSSurfaces surfaces{ttrs};
    const KOVFacets facets = surfaces.Facets();
    return All({WriteAngles3(store, AnglesRoundTube<3>(surfaces, facets)),
                WriteAcrossTube(store, surfaces, facets)});
}

// Pairs

// The areas of two flat sides that face each other, or turn their backs on each other, across their midplane.
Opposition AreasOfTabSlot(const KOVITTRS_var& tabSlot)
{
    // A plane that a tab or slot represents has its canonicity, but no sides of its own.
    const std::vector<KOVITTRS_var> sides = ComponentTTRSs(tabSlot);
    if (sides.empty())
        KOVThrow("The tab or slot has no sides to measure.");
    const KOVTTRSSurfaces first{sides.front()}, second{sides.back()};
    Opposition areas{{0, first.Area()}, {0, second.Area()}};
    const auto firstNormal = first.Normal(), secondNormal = second.Normal();
    if (!firstNormal || !secondNormal || firstNormal->GetAngleTo(*secondNormal) < kLeastAngle)
        return areas;

    const KOVMathDirection across = *firstNormal - *secondNormal;
    areas.first.part = areas.second.part =
        CommonArea(first.Outlines(), second.Outlines(), across) / Dot(across, *firstNormal);
    return areas;
}

// The heights over which two parallel cylinders both reach the line through their axes, on its outer sides or
// on its inner sides.
Opposition HeightsOfCylindricalTabSlot(const KOVITTRS_var& tabSlot)
{
    const std::vector<KOVITTRS_var> ends = Members(tabSlot, KOVCanonicityCylinder, 2);
    const KOVMathLine axis = AxisOf(ends[0]), otherAxis{AxisOf(ends[1]).GetOrigin(), axis.GetDirection()};
    const RoundFaces first{KOVTTRSSurfaces{ends[0]}, axis}, second{KOVTTRSSurfaces{ends[1]}, otherAxis};
    const KOVMathDirection across =
        (otherAxis.GetOrigin() - axis.GetOrigin()).ComponentAcross(axis.GetDirection());

    const KOVCoverage common = first.Extent().Common(second.Extent());
    const KOVCoverage window = KOVCoverage::OnCircle({{-kLeastAngle, kLeastAngle}});
    double opposed = 0;
    for (int i = 0; i < kSections; ++i) {
        // A face that only ends on the line fills half of the window.
        const auto reaches = [&](const RoundFaces& faces, const KOVMathVector& side) {
            return faces.ArcsAt(common.At(Station(i, kSections)), side).angles.Common(window).Size() >
                   kAcrossShare * window.Size();
        };
        if ((reaches(first, -across) && reaches(second, across)) ||
            (reaches(first, across) && reaches(second, -across)))
            opposed += common.Size() / kSections;
    }
    return {{opposed, first.Extent().Size()}, {opposed, second.Extent().Size()}};
}

// The heights that two members of a pin or hole share along its axis.
Opposition CommonHeights(const KOVITTRS_var& firstMember, const KOVITTRS_var& secondMember,
                         const KOVMathLine& axis)
{
    const KOVCoverage first = ExtentAlong(KOVTTRSSurfaces{firstMember}.Edges(), axis.GetDirection());
    const KOVCoverage second = ExtentAlong(KOVTTRSSurfaces{secondMember}.Edges(), axis.GetDirection());
    const double common = first.Common(second).Size();
    return {{common, first.Size()}, {common, second.Size()}};
}

HRESULT MeasureElongated(const KOVITTRS_var& ttrs, Store& store)
{
    const KOVITTRS_var flats = Members(ttrs, KOVCanonicityTabSlot, 1)[0];
    const KOVITTRS_var ends = Members(ttrs, KOVCanonicityCylindricalTabSlot, 1)[0];
    return All({Write(store, &Store::SetFoSAreas, AreasOfTabSlot(flats)),
                Write(store, &Store::SetFoSLengths, HeightsOfCylindricalTabSlot(ends)),
                Write(store, &Store::SetFoSLengths5to8, CommonHeights(flats, ends, AxisOf(ttrs)))});
}

HRESULT MeasureRectangular(const KOVITTRS_var& ttrs, Store& store)
{
    const std::vector<KOVITTRS_var> pairs = Members(ttrs, KOVCanonicityTabSlot, 2);
    return All({Write(store, &Store::SetFoSAreasB, AreasOfTabSlot(pairs[0])),
                Write(store, &Store::SetFoSAreas5to8, AreasOfTabSlot(pairs[1])),
                Write(store, &Store::SetFoSLengthsB, CommonHeights(pairs[0], pairs[1], AxisOf(ttrs)))});
}

// Only the library can tell a wall of constant thickness: it accepts these groups from no other node.
HRESULT MeasureWall(const KOVITTRS_var& ttrs, Store& store)
{
    const std::vector<KOVITTRS_var> sides = ComponentTTRSs(ttrs);
    if (sides.size() != 2)
        return S_OK;

    if (SUCCEEDED(Write(store, &Store::SetFoSAreas, {}))) {
        const KOVTTRSSurfaces first{sides[0]}, second{sides[1]};
        const KOVFacets firstFacets = first.Facets(), secondFacets = second.Facets();
        return Write(store, &Store::SetFoSAreas,
                     {{OpposedShare(firstFacets, secondFacets) * first.Area(), first.Area()},
                      {OpposedShare(secondFacets, firstFacets) * second.Area(), second.Area()}});
    }
    if (SUCCEEDED(Write(store, &Store::SetFoSAngles, {}))) {
        const KOVMathLine axis = AxisOf(ttrs);
        const KOVCoverage first = ArcsOfCircles(sides[0], axis), second = ArcsOfCircles(sides[1], axis);
        const double common = KOVToDegrees(first.Common(second).Size());
        return store.SetFoSAngles(common, KOVToDegrees(first.Size()), common, KOVToDegrees(second.Size()));
    }
    return S_OK;
}

HRESULT Measure(const KOVITTRS_var& ttrs, Store& store)
{
    switch (CanonicityOf(ttrs)) {
    case KOVCanonicitySphere:
        return MeasureSphere(ttrs, store);
    case KOVCanonicityCircle:
        return MeasureCircle(ttrs, store);
    case KOVCanonicityTorus:
        return MeasureTorus(ttrs, store);
    case KOVCanonicityCone:
        return MeasureCone(ttrs, store);
    case KOVCanonicityMixedRevolution:
        return MeasureMixedRevolution(ttrs, store);
    case KOVCanonicityCylinder:
        return MeasureCylinder(ttrs, store);
    case KOVCanonicityCircularSweep:
        return MeasureCircularSweep(ttrs, store);
    case KOVCanonicityTabSlot:
    case KOVCanonicityAngularTabSlot:
        return Write(store, &Store::SetFoSAreas, AreasOfTabSlot(ttrs));
    case KOVCanonicityCylindricalTabSlot:
        return Write(store, &Store::SetFoSLengths, HeightsOfCylindricalTabSlot(ttrs));
    case KOVCanonicityElongatedPinHole:
        return MeasureElongated(ttrs, store);
    case KOVCanonicityRectangularPinHole:
    case KOVCanonicityRoundedRectangularPinHole:
        return MeasureRectangular(ttrs, store);
    default:
        return MeasureWall(ttrs, store);
    }
}

// The radius of a cone at the end of its part towards which it opens. There, two cones of one wall differ by
// its thickness over the cosine of their half-angle, however long their faces are; and as the end lies no
// nearer the apex than the cone's own faces, the radius is a length whatever the shape of the rest of the
// part. The end is the farthest vertex of the part, or without a body the farthest point of the cone's
// outline.
double ConeRadiusAtEndOfPart(const KOVITTRS_var& ttrs, const KOVTTRSSurfaces& surfaces,
                             const KOVSegments& sides)
{
    const KOVMathLine axis = AxisOf(ttrs);
    const KOVMathPoint apex = ElementsOf(ttrs)->Point().value_or(axis.GetOrigin());
    // The radius grows with the height over the apex at the tangent of the half-angle, fitted to the outline.
    double moments = 0, squares = 0;
    std::vector<KOVMathPoint> reach = surfaces.BodyVertices();
    for (const KOVSegment& side : sides) {
        for (const KOVMathPoint& point : side) {
            const double height = Dot(point - apex, axis.GetDirection());
            moments += height * axis.DistanceTo(point);
            squares += height * height;
            reach.push_back(point);
        }
    }
    if (!(squares > 0))
        return 0;
    const double slope = moments / squares;
    const double opening = slope < 0 ? -1 : 1;
    double end = 0;
    for (const KOVMathPoint& point : reach)
        end = std::max(end, opening * Dot(point - apex, axis.GetDirection()));
    return std::abs(slope) * end;
}

// How far out the faces lie, in millimetres: from the centre circle of a tube, else from the axis. Of two
// nested faces of one wall, the outer lies farther out.
double NestingMeasureOf(const KOVITTRS_var& ttrs)
{
    const KOVTTRSSurfaces surfaces{ttrs};
    const KOVMmrTTRSSurfaceCanonicity canonicity = CanonicityOf(ttrs);
    if (canonicity == KOVCanonicityTorus)
        return TubeRadiusOf(surfaces);
    const KOVSegments sides = Joined(surfaces.Outlines());
    return canonicity == KOVCanonicityCone ? ConeRadiusAtEndOfPart(ttrs, surfaces, sides)
                                           : MeanDistance(sides, AxisOf(ttrs));
}

// What a measure gives, or its failure, which it leaves as the last error.
template <class Block>
HRESULT Reporting(Block&& measure)
{
    RMQTkCompatCtx context;
    HRESULT result = E_FAIL;
    return context.Run([&] { result = measure(); }) ? result : KOVSetLastError(context.GetError());
}

} // namespace

class KOVETTRSQuantitativeData : public KOVITTRSQuantitativeData {
public:
    HRESULT Compute() override
    {
        return Reporting(
            [this] { return Measure(KOVITTRS_var{this}, *KOVITTRSRespecQuantDataManager_var{this}); });
    }

    HRESULT GetMeasure(double& measure) override
    {
        return Reporting([&] {
            measure = NestingMeasureOf(KOVITTRS_var{this});
            return S_OK;
        });
    }
};

KOV_EXTENSION(KOVETTRSQuantitativeData, KOVLateType::kTTRS, KOVITTRSQuantitativeData);
