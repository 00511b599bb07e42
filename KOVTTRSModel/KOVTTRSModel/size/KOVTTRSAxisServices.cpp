// Reading the TTRSs, centring patterns, and the geometry that the constructions share.
#include "KOVTTRSAxisServices.h"

#include "KOVCheck.h"
#include "KOVITTRS3DGeoVisu.h"
#include "KOVITTRSFactory.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSStructServices.h"

namespace {

// Distances that differ by less than this count as equal, and a vector shorter than this counts as
// having no direction.
constexpr double kResolution = KOVGetDefaultTolerance().resolution;

struct WeightedPoint {
    KOVMathPoint point;
    double weight = 0;
};

// Weights 1 and 3 at x = 0 and x = 4 give (0 + 12) / 4 = 3. An empty list, or one whose weights
// add up to zero, gives nothing, which also avoids a division by zero.
std::optional<KOVMathPoint> Barycentre(const std::vector<WeightedPoint>& points)
{
    KOVMathVector sum;
    double total = 0;
    for (const auto& [point, weight] : points) {
        sum += weight * point.AsVector();
        total += weight;
    }
    return total > 0 ? std::optional{KOVMathO + sum / total} : std::nullopt;
}

// Of the points farthest from the centre, the first of the greatest weight.
KOVMathPoint Outermost(const std::vector<WeightedPoint>& points, const KOVMathPoint& centre)
{
    std::vector<WeightedPoint> farthest;
    double reach = 0;
    for (const WeightedPoint& candidate : points) {
        const double distance = candidate.point.DistanceTo(centre);
        // The tie is tested before the greater distance, so a point farther by less than the
        // resolution joins the list instead of clearing it. Distances 5, 8, 8 leave the two points
        // at 8.
        if (std::abs(distance - reach) < kResolution) {
            farthest.push_back(candidate);
        } else if (distance > reach) {
            farthest = {candidate};
            reach = distance;
        }
    }
    // max_element returns the first of equal maxima, which keeps the choice stable in list order.
    // For an empty list it returns the end, so the next line must rule that out before it reads
    // through it.
    const auto heaviest = std::ranges::max_element(farthest, {}, &WeightedPoint::weight);
    // A lone farthest point counts even with zero weight. Tied points need a positive weight among
    // them, otherwise the answer is KOVMathO.
    return farthest.size() == 1 || (!farthest.empty() && heaviest->weight > 0) ? heaviest->point : KOVMathO;
}

// 0 for any other geometry.
double CylinderRadiusOf(const KOVIRGE_var& rge)
{
    KOVRGEGeometryServices geometry;
    geometry.SetSearchedType(KOVRGEGeometry::kCylinder);
    // A radius left at zero becomes a zero weight, which has no pull on the barycentre.
    double radius = 0;
    if (SUCCEEDED(geometry.SearchGeometry(rge)))
        geometry.GetCylinderRadius(radius);
    return radius;
}

// The default plane for any other geometry.
KOVMathPlane FacePlaneOf(const KOVIRGE_var& rge)
{
    KOVRGEGeometryServices geometry;
    geometry.SetSearchedType(KOVRGEGeometry::kPlane);
    KOVMathPlane plane;
    if (SUCCEEDED(geometry.SearchGeometry(rge)))
        geometry.GetPlaneAxis(plane);
    return plane;
}

// The cross product of parallel vectors is null and gives no direction, so the caller supplies one
// for that case.
KOVMathVector CrossOr(const KOVMathVector& first, const KOVMathVector& second,
                      const KOVMathVector& whenParallel)
{
    return first.IsParallel(second) ? whenParallel : Cross(first, second);
}

} // namespace

// The boxes are first read into the member records, and the construction then works from those and
// the level. A call overwrites the records of the one before, so two calls on the same object must
// not overlap.
HRESULT KOVTTRSAxisServices::RetrieveTTRSAxis(const KOVListValKOVBaseUnknown_var& boxes, KOVMathAxis& axis,
                                              int level, int orientationMode)
{
    if (!_ttrs)
        return E_FAIL;

    const int count = boxes.Size();
    // Positions start at 1. The test on the position leaves the third box null when two are given,
    // and a list of any other length leaves them all null.
    const auto box = [&](int position) {
        const bool isGiven = (count == 2 || count == 3) && position <= count;
        return isGiven ? KOVITTRS_var{boxes[position]} : KOVITTRS_var{};
    };
    // The node is wanted just for its class, which tells the complex construction what freedom the
    // first two boxes leave together.
    _nodeClass = ClassOf(CreateBox1UBox2NodeTTRS(box(1), box(2)));
    _own = ReadRecord(_ttrs, level, orientationMode);
    // With a single box, the first record is a copy of the TTRS's own, so code that reads the
    // first box works on the TTRS itself.
    _box1 = count == 1 ? _own : ReadRecord(box(1), level, orientationMode);
    _box2 = ReadRecord(box(2), level, orientationMode);
    _box3 = ReadRecord(box(3), level, orientationMode);

    const Frame frame = CreateAxisSystem(level);
    // Constructions report failure through a null direction, such as the cross product of two
    // parallel ones. The test comes before the assignment so that a failure leaves the caller's
    // axis as it was.
    if (frame.x.IsNull() || frame.y.IsNull() || frame.z.IsNull()) {
        KOVCheckFailed("Unexpected Axis");
        return E_FAIL;
    }
    axis = {frame.origin, frame.x, frame.y, frame.z};
    return S_OK;
}

KOVITTRSFactory_var KOVTTRSAxisServices::GetTTRSFactoryFromTTRS() const
{
    KOVITTRSSetManagementServices_var services;
    KOVITTRSFactory_var factory;
    if (SUCCEEDED(CreateKOVITTRSSetManagementServices(services)))
        services->GetTTRSFactory(_ttrs, factory);
    return factory;
}

// The const covers this object and not the set of TTRSs, which the factory can add the node to.
// The factory is asked for only when both boxes are there.
KOVITTRS_var KOVTTRSAxisServices::CreateBox1UBox2NodeTTRS(const KOVITTRS_var& box1,
                                                          const KOVITTRS_var& box2) const
{
    KOVITTRS_var node;
    if (const KOVITTRSFactory_var factory = box1 && box2 ? GetTTRSFactoryFromTTRS() : nullptr) {
        KOVListValKOVBaseUnknown_var components{box1, box2};
        factory->CreateTTRS(components, node);
    }
    return node;
}

// The class and the display centre are read before the reference elements, so a TTRS without
// elements still yields a record with those two. The elements must in turn be there before the
// pattern methods, which start from the direction and normal.
auto KOVTTRSAxisServices::ReadRecord(const KOVITTRS_var& ttrs, int level, int orientationMode) -> Record
{
    Record record;
    record.ttrsClass = ClassOf(ttrs);
    if (const KOVITTRS3DGeoVisu_var display{ttrs})
        display->GetRepCenter(record.centre.x, record.centre.y, record.centre.z);

    const std::unique_ptr<KOVMathRGE> elements = MathRGEOf(ttrs);
    if (!elements)
        return record;
    elements->GetMathPoint(record.point);
    elements->GetMathLine(record.line);
    elements->GetMathPlane(record.plane);
    // Direction and normal are kept beside the line and plane because the pattern step for
    // cylinders changes the normal and leaves the plane's own as it was.
    record.direction = record.line.GetDirection();
    record.normal = record.plane.GetNormal();

    // Below this level the sign stays 0, so Oriented hands vectors back unchanged.
    if (level >= KOVAxisLevel::kOriented) {
        const std::vector<KOVIRGE_var> rges = RGEsOf(ttrs);
        // The sign comes from the first RGE alone. It has to be known before the pattern methods
        // run, since the one for cylinders applies it to the normal.
        if (const KOVIWEPRGETopology_var topology{rges.empty() ? nullptr : rges.front()})
            topology->GetTopologyStatus(orientationMode, record.sign);
        // The two methods test for different classes, so at most one of them changes the record.
        ManagePrismaticPatternCylinder(ttrs, record);
        ManagePlanarPatternTabsSlots(ttrs, record);
    }
    return record;
}

// The line goes through the centre of the cylinders, weighted by radius, and the normal points there from the
// outermost one.
void KOVTTRSAxisServices::ManagePrismaticPatternCylinder(const KOVITTRS_var& ttrs, Record& record)
{
    constexpr auto kPatterns = KOVAdmissible::kCylinders | KOVAdmissible::kCylindricalTabSlots;
    if (record.ttrsClass != KOVMmrPrismaticTTRSClass || !(AdmissibleTypeOf(ttrs) & kPatterns))
        return;

    // The axes are cut by one plane square to the prism's direction, so how far along its axis a
    // cylinder sits has no effect on the centre.
    const KOVMathPlane section{KOVMathO, record.direction};
    std::vector<WeightedPoint> cylinders;
    for (const KOVIRGE_var& rge : RGEsOf(ttrs)) {
        const std::optional<KOVMathLine> axis = LineOf(rge);
        if (const std::optional<KOVMathPoint> foot = axis ? section.Intersect(*axis) : std::nullopt)
            cylinders.push_back({*foot, CylinderRadiusOf(rge)});
    }
    const std::optional<KOVMathPoint> centre = Barycentre(cylinders);
    if (!centre)
        return;

    // Radii 2 and 6 with feet at x = 0 and x = 8 put the centre at 48 / 8 = 6. The outermost foot
    // is then x = 0, at distance 6 against 2, and the normal points along +X.
    record.line.SetOrigin(*centre);
    // A single cylinder is its own centre, so the difference is null and the normal read from the
    // plane is kept.
    if (const KOVMathVector inwards = *centre - Outermost(cylinders, *centre); inwards.Norm() >= kResolution)
        record.normal = inwards;
    // The sign is now part of the normal. Read it directly from here on, as a further
    // OrientedNormal would turn it back when the sign is -1.
    record.normal = record.OrientedNormal();
}

// The plane goes through the centre of the tabs or slots, weighted by the square of their widths.
void KOVTTRSAxisServices::ManagePlanarPatternTabsSlots(const KOVITTRS_var& ttrs, Record& record)
{
    if (record.ttrsClass != KOVMmrPlanarTTRSClass || !(AdmissibleTypeOf(ttrs) & KOVAdmissible::kTabSlots))
        return;

    KOVListValKOVBaseUnknown_var nodes;
    KOVTTRSStructServices::GetComponentsList(ttrs, KOVScanNodes, nodes);
    std::vector<WeightedPoint> middles;
    for (const KOVBaseUnknown_var& node : nodes) {
        const std::vector<KOVIRGE_var> walls = RGEsOf(node);
        // The first and last RGE are taken as the two facing walls, which holds only for a node
        // with exactly two.
        if (walls.size() != 2)
            continue;
        const KOVMathPoint from = FacePlaneOf(walls.front()).GetOrigin();
        // The width is measured from the first wall along the record's normal, and a second wall
        // that this line does not cross leaves the node out. Widths 1 and 3 with middles at 0 and
        // 10 weigh 1 and 9, which puts the centre at 90 / 10 = 9.
        if (const auto to = FacePlaneOf(walls.back()).Intersect(KOVMathLine{from, record.normal}))
            middles.push_back({Midpoint(from, *to), (*to - from).SquareNorm()});
    }
    // Only the origin of the plane moves. Without a usable pair of walls the plane stays as it was
    // read.
    if (const std::optional<KOVMathPoint> centre = Barycentre(middles))
        record.plane.SetOrigin(*centre);
}

// Y and Z are kept as given, and X is square to both, as J x K = I. Parallel inputs make X null,
// which RetrieveTTRSAxis rejects.
auto KOVTTRSAxisServices::Frame::FromYZ(const KOVMathPoint& origin, const KOVMathVector& y,
                                        const KOVMathVector& z) -> Frame
{
    return {origin, Cross(y, z), y, z};
}

auto KOVTTRSAxisServices::Frame::FromXY(const KOVMathPoint& origin, const KOVMathVector& x,
                                        const KOVMathVector& y) -> Frame
{
    return {origin, x, y, Cross(x, y)};
}

// Z comes first in the product because K x I = J. The other order would give a left-handed frame.
auto KOVTTRSAxisServices::Frame::FromXZ(const KOVMathPoint& origin, const KOVMathVector& x,
                                        const KOVMathVector& z) -> Frame
{
    return {origin, x, Cross(z, x), z};
}

// Nothing fixes the turn about Z here, so the plane's own first direction settles it.
auto KOVTTRSAxisServices::Frame::Around(const KOVMathPoint& origin, const KOVMathVector& z) -> Frame
{
    return FromXZ(origin, KOVMathPlane{origin, z}.GetFirstDirection(), z);
}

// This overload has no fallback, so parallel lines give a null vector that the caller must expect.
KOVMathVector KOVTTRSAxisServices::GetVectorProduct(const KOVMathLine& first, const KOVMathLine& second)
{
    return Cross(first.GetDirection(), second.GetDirection());
}

// A line parallel to the normal stands square to the plane, so the plane's first direction is
// square to the line too.
KOVMathVector KOVTTRSAxisServices::GetVectorProduct(const KOVMathLine& line, const KOVMathPlane& plane)
{
    return CrossOr(line.GetDirection(), plane.GetNormal(), plane.GetFirstDirection());
}

KOVMathVector KOVTTRSAxisServices::GetVectorProduct(const KOVMathPlane& first, const KOVMathPlane& second)
{
    return CrossOr(first.GetNormal(), second.GetNormal(), first.GetFirstDirection());
}

// The order of the operands sets the sense of the result: this is the opposite of the
// line-then-plane overload, except that both fall back on the same direction.
KOVMathVector KOVTTRSAxisServices::GetVectorProduct(const KOVMathPlane& plane, const KOVMathLine& line)
{
    return CrossOr(plane.GetNormal(), line.GetDirection(), plane.GetFirstDirection());
}

KOVMathPoint KOVTTRSAxisServices::PlaneLineIntersect(const KOVMathPlane& plane, const KOVMathLine& line,
                                                     const KOVMathPoint& otherwise)
{
    return plane.Intersect(line).value_or(otherwise);
}

KOVMathPoint KOVTTRSAxisServices::LineLineIntersect(const KOVMathLine& first, const KOVMathLine& second,
                                                    const KOVMathPoint& otherwise)
{
    // The gap lets lines that pass very close to each other count as meeting, where an exact test
    // would fall back.
    constexpr double kLargestGap = 0.01;
    return first.Intersect(second, kLargestGap).value_or(otherwise);
}

KOVMathPoint KOVTTRSAxisServices::ProjectPointOnPlane(const KOVMathPlane& plane, const KOVMathPoint& point)
{
    return plane.Project(point);
}

// The direction loses its part along the normal: with normal K, (3, 0, 4) becomes (3, 0, 0). A
// line square to the plane is left with no direction.
KOVMathLine KOVTTRSAxisServices::ProjectLineOnPlane(const KOVMathPlane& plane, const KOVMathLine& line)
{
    return {ProjectPointOnPlane(plane, line.GetOrigin()),
            line.GetDirection().ComponentAcross(plane.GetNormal())};
}

bool KOVTTRSAxisServices::AreLinesColinear(const KOVMathLine& first, const KOVMathLine& second,
                                           bool acceptParallel)
{
    const KOVMathLinesDiagnostic diagnostic = first.ApproachTo(second).diagnostic;
    return diagnostic == KOVMathLinesCoincident || (acceptParallel && diagnostic == KOVMathLinesParallel);
}

// Which point of the line is used does not matter, because a shift along the line adds nothing to
// the product. For the world's origin and a line through (0, 2, 0) along X, the result is (0, 0,
// -2).
KOVMathVector KOVTTRSAxisServices::NormalThrough(const KOVMathPoint& point, const KOVMathLine& line)
{
    return Cross(line.GetOrigin() - point, line.GetDirection());
}
