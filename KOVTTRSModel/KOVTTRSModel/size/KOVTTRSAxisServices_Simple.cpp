// The axis systems of the classes that keep some freedom of motion.
#include "KOVTTRSAxisServices.h"

#include "KOVError.h"

// Chooses the construction by the class of the whole TTRS, while the builders for prismatic and
// revolute classes go on to look at the classes of its two boxes. The level matters to planar,
// prismatic, revolute and complex TTRSs; spheres and cylinders give the same frame at every level.
// A class without a case here yields a default Frame.
auto KOVTTRSAxisServices::CreateAxisSystem(int level) const -> Frame
{
    switch (_own.ttrsClass) {
    case KOVMmrSphericalTTRSClass:
        return CreateAxisSystemForSphericalTTRS();
    case KOVMmrCylindricalTTRSClass:
        return CreateAxisSystemForCylindricalTTRS();
    case KOVMmrPlanarTTRSClass:
        return CreateAxisSystemForPlanarTTRS(level);
    case KOVMmrPrismaticTTRSClass:
        return CreateAxisSystemForPrismaticTTRS(level);
    case KOVMmrRevoluteTTRSClass:
        return CreateAxisSystemForRevoluteTTRS(level);
    case KOVMmrComplexTTRSClass:
        // An error of the platform leaves no direction, and so the caller's axis as it was.
        return KOVGuarded(Frame{KOVMathO, {}, {}, {}}, [&] { return CreateAxisSystemForComplexTTRS(level); });
    default:
        return {};
    }
}

// A sphere fixes a point and no direction, so the axes keep their defaults.
auto KOVTTRSAxisServices::CreateAxisSystemForSphericalTTRS() const -> Frame
{
    return {.origin = _own.point};
}

auto KOVTTRSAxisServices::CreateAxisSystemForCylindricalTTRS() const -> Frame
{
    return Frame::Around(_own.line.Project(_own.centre), _own.direction);
}

auto KOVTTRSAxisServices::CreateAxisSystemForPlanarTTRS(int level) const -> Frame
{
    const KOVMathPoint origin = ProjectPointOnPlane(_own.plane, _own.centre);
    const KOVMathVector& first = _own.plane.GetFirstDirection();
    const KOVMathVector& second = _own.plane.GetSecondDirection();
    // Swapping the two in-plane directions while negating the normal keeps the handedness. With
    // first (1,0,0), second (0,1,0) and normal (0,0,1), the result is x (0,1,0), y (1,0,0), z
    // (0,0,-1), and x cross y is still z.
    if (level >= KOVAxisLevel::kOriented && _box1.sign == -1)
        return {origin, second, first, -_own.normal};
    return {origin, first, second, _own.normal};
}

// Works in two stages: the boxes choose a spine to carry the origin and a direction across the
// prism, then the level decides which axes these become. The direction along the prism comes from
// the whole TTRS in each case.
auto KOVTTRSAxisServices::CreateAxisSystemForPrismaticTTRS(int level) const -> Frame
{
    constexpr auto kCylindrical = KOVMmrCylindricalTTRSClass, kPlanar = KOVMmrPlanarTTRSClass,
                   kPrismatic = KOVMmrPrismaticTTRSClass;
    const auto boxesAre = [&](KOVMmrTTRSClass first, KOVMmrTTRSClass second) {
        return _box1.ttrsClass == first && _box2.ttrsClass == second;
    };

    // The origin lies on a line along the prism. Any other boxes than these give no direction across it.
    KOVMathLine spine = _own.line;
    KOVMathVector across;
    // A prismatic first box settles the case whatever the second one is; the remaining tests
    // depend on the order of the pair.
    if (_box1.ttrsClass == kPrismatic || boxesAre(kCylindrical, kPrismatic)) {
        across = _own.normal;
    } else if (boxesAre(kCylindrical, kCylindrical)) {
        spine = _box1.line;
        across = -NormalThrough(_box2.line.GetOrigin(), _box1.line);
    } else if (boxesAre(kCylindrical, kPlanar)) {
        spine = ProjectLineOnPlane(_box2.plane, _box1.line);
        across = _box2.normal;
    } else if (boxesAre(kPlanar, kPrismatic)) {
        spine = ProjectLineOnPlane(_box1.plane, _own.line);
        across = _box1.normal;
    } else if (boxesAre(kPlanar, kCylindrical)) {
        spine = ProjectLineOnPlane(_box1.plane, _box2.line);
        across = _box1.normal;
    } else if (boxesAre(kPlanar, kPlanar)) {
        _box1.plane.Intersect(_box2.plane, spine);
        across = _box1.normal;
    }
    const KOVMathPoint origin = spine.Project(_own.centre);
    const KOVMathVector& along = _own.direction;

    // This test comes before the one for kPrismAlongZ, so two planes take their axes from their
    // own oriented normals whenever the level reaches kOriented.
    if (level >= KOVAxisLevel::kOriented && boxesAre(kPlanar, kPlanar)) {
        const KOVMathVector x = _box1.OrientedNormal(), y = _box2.OrientedNormal();
        // Parallel normals span no plane, so y cannot be used and the direction of the prism
        // supplies z instead.
        return x.IsParallel(y) ? Frame::FromXZ(origin, x, along) : Frame::FromXY(origin, x, y);
    }
    if (level >= KOVAxisLevel::kPrismAlongZ)
        return Frame::FromXZ(origin, across, along);
    // With along (1,0,0) and across (0,0,1), y becomes (0,-1,0), and x cross y is (0,0,-1), the
    // opposite of z.
    return {origin, along, Cross(along, across), across}; // left-handed
}

auto KOVTTRSAxisServices::CreateAxisSystemForRevoluteTTRS(int level) const -> Frame
{
    if (level >= KOVAxisLevel::kFromVertex && _box1.ttrsClass == KOVMmrRevoluteTTRSClass) {
        // Both points are projected on the same axis, so their difference runs along it and its
        // sense tells on which side of the centre the point lies.
        const KOVMathVector toVertex = _own.line.Project(_box1.point) - _own.line.Project(_box1.centre);
        // A difference shorter than the resolution has no dependable direction, so the axis of the
        // whole TTRS replaces it.
        const bool isApart = toVertex.Norm() >= KOVGetDefaultTolerance().resolution;
        return Frame::Around(_box1.point, _box1.Oriented(isApart ? toVertex : _own.direction));
    }

    const KOVMathPoint origin = OriginOfRevolution();
    if (level >= KOVAxisLevel::kOriented) {
        // The plane and the cylinder may come in either order, so both pairings are tried.
        for (const auto& [planar, other] : {std::pair{&_box1, &_box2}, {&_box2, &_box1}}) {
            if (planar->ttrsClass == KOVMmrPlanarTTRSClass && other->ttrsClass == KOVMmrCylindricalTTRSClass)
                return Frame::FromXZ(origin, planar->plane.GetFirstDirection(), planar->OrientedNormal());
        }
    }
    return Frame::Around(origin, _own.direction);
}

// Picks the point of the axis that the pair of boxes determines. The table is not symmetric: a
// revolute first box decides alone, whereas a revolute second box counts beside a cylinder, a
// plane or a sphere. Pairs that determine no point fall back to KOVMathO.
KOVMathPoint KOVTTRSAxisServices::OriginOfRevolution() const
{
    const KOVMmrTTRSClass second = _box2.ttrsClass;
    const bool secondHasAxis = second == KOVMmrCylindricalTTRSClass || second == KOVMmrRevoluteTTRSClass;
    switch (_box1.ttrsClass) {
    case KOVMmrRevoluteTTRSClass:
        return _own.line.Project(_box1.centre);
    case KOVMmrCylindricalTTRSClass:
        if (second == KOVMmrRevoluteTTRSClass)
            return _own.line.Project(_box2.centre);
        if (second == KOVMmrSphericalTTRSClass)
            return _box2.point;
        return second == KOVMmrPlanarTTRSClass ? PlaneLineIntersect(_box2.plane, _box1.line) : KOVMathO;
    case KOVMmrPlanarTTRSClass:
        if (second == KOVMmrSphericalTTRSClass)
            return ProjectPointOnPlane(_box1.plane, _box2.point);
        return secondHasAxis ? PlaneLineIntersect(_box1.plane, _box2.line) : KOVMathO;
    case KOVMmrSphericalTTRSClass:
        return secondHasAxis || second == KOVMmrSphericalTTRSClass || second == KOVMmrPlanarTTRSClass
                   ? _box1.point
                   : KOVMathO;
    default:
        return KOVMathO;
    }
}
