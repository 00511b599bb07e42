// The axis system of a complex TTRS. The first box with a direction gives the primary one, and the next the
// secondary one. The third box fixes what the first two leave free: a slide when their node is prismatic, a
// turn when it is revolute. Boxes that fit no case give the world's system, which is `Frame{}`.
//
// A plain frame has its primary direction as Z. An oriented one has a plane's outward normal as X.
#include "KOVTTRSAxisServices.h"

namespace {

constexpr auto kSpherical = KOVMmrSphericalTTRSClass, kCylindrical = KOVMmrCylindricalTTRSClass,
               kPlanar = KOVMmrPlanarTTRSClass, kPrismatic = KOVMmrPrismaticTTRSClass,
               kRevolute = KOVMmrRevoluteTTRSClass, kComplex = KOVMmrComplexTTRSClass,
               kNone = KOVMmrNoTTRSClass;

// The two overloads let the templates below treat a line and a plane alike. For a plane the
// direction is its normal, so a box line "parallel" to a plane's direction stands square to that
// plane.
KOVMathVector DirectionOf(const KOVMathLine& line)
{
    return line.GetDirection();
}

KOVMathVector DirectionOf(const KOVMathPlane& plane)
{
    return plane.GetNormal();
}

} // namespace

// The parallel test comes first because a product of two parallel lines would be null. The
// fallback is an argument and so is worked out even when it is not used. The template is defined
// in this .cpp, so another source file cannot instantiate it.
template <class Element>
KOVMathVector KOVTTRSAxisServices::AcrossLineOr(const Element& element, const Record& box,
                                                const KOVMathVector& fallback)
{
    return DirectionOf(element).IsParallel(box.direction) ? fallback : GetVectorProduct(element, box.line);
}

template <class Element>
KOVMathVector KOVTTRSAxisServices::AcrossLineOrPlane(const Element& element, const Record& box)
{
    // The plane overloads of GetVectorProduct bring a fallback of their own, so a box whose line
    // and normal are both of no use still gives a direction.
    return AcrossLineOr(element, box, GetVectorProduct(element, box.plane));
}

// With normal K and Y = J, the plain frame is X = I, Z = K, and the oriented one is X = K, Z = -I.
// The sign is applied only in the oriented frame: a sign of -1 there gives X = -K and Z = I.
auto KOVTTRSAxisServices::OnPlane(const Record& planar, const KOVMathPoint& origin, const KOVMathVector& y,
                                  bool oriented) -> Frame
{
    return oriented ? Frame::FromXY(origin, planar.OrientedNormal(), y)
                    : Frame::FromYZ(origin, y, planar.normal);
}

// The secondary direction of an oriented frame whose third box is an axis.
KOVMathVector KOVTTRSAxisServices::TowardsThirdAxis(const Record& planar, const KOVMathPoint& origin,
                                                    const KOVMathPoint& onAxis) const
{
    // Between two points closer than the resolution, the difference says nothing reliable about
    // direction, so the product of the normal and the third axis takes its place.
    const bool isApart = origin.DistanceTo(onAxis) >= KOVGetDefaultTolerance().resolution;
    const KOVMathVector y = isApart ? onAxis - origin : GetVectorProduct(planar.plane, _box3.line);
    // A Y along the normal would be parallel to the X of the oriented frame and leave Z null.
    return y.IsParallel(planar.normal) ? _box3.direction : y;
}

// Where the third box stops the slide along a line. An axis does so where it pierces the plane.
std::optional<KOVMathPoint> KOVTTRSAxisServices::StopAlong(const KOVMathLine& line, const KOVMathPlane& plane,
                                                           const KOVMathPoint& unpierced) const
{
    // The callers use this when the first two boxes leave a slide along the line. An empty result
    // means that no third box stops it, and they then return the world's system.
    switch (_box3.ttrsClass) {
    case kPrismatic:
    case kComplex:
        // Such a box offers no single point here, so the display centre of the whole TTRS is used,
        // brought onto the line.
        return line.Project(_own.centre);
    case kSpherical:
    case kRevolute:
        return line.Project(_box3.point);
    case kCylindrical:
        // The pierced point need not be on the line, hence the projection. For a line along X
        // through (0, 1, 0), the plane z = 0 and a third axis along Z through (4, 2, 0), the stop
        // is (4, 1, 0).
        return line.Project(PlaneLineIntersect(plane, _box3.line, unpierced));
    case kPlanar:
        return PlaneLineIntersect(_box3.plane, line);
    default:
        return std::nullopt;
    }
}

// The choice goes by precedence, so a plane followed by an axis can get another frame than the
// same two the other way round. Here the level comes down to one flag: kPlain and kPrismAlongZ
// build alike, and so do kOriented and kFromVertex.
auto KOVTTRSAxisServices::CreateAxisSystemForComplexTTRS(int level) const -> Frame
{
    const bool oriented = level >= KOVAxisLevel::kOriented;
    switch (_box1.ttrsClass) {
    case kComplex:
        // A complex first box already has a normal and a direction of its own, so the other boxes
        // are not consulted.
        return Frame::FromYZ(_own.centre, _box1.normal, _box1.direction);
    case kPrismatic:
        return FromPrism(oriented);
    case kRevolute:
        return FromRevolution();
    case kCylindrical:
        return FromAxis(oriented);
    case kPlanar:
        return FromPlane(oriented);
    case kSpherical:
        return FromPoint(oriented);
    default:
        return {};
    }
}

auto KOVTTRSAxisServices::FromPrism(bool oriented) const -> Frame
{
    if (_nodeClass != kComplex || _box2.ttrsClass == kNone)
        return {};
    // The prism leaves a slide along its line, and a plane stops it at the point where the line
    // pierces it. This frame is taken only at the oriented levels; otherwise the display centre
    // gives the origin below.
    if (oriented && _box2.ttrsClass == kPlanar)
        return Frame::FromXY(PlaneLineIntersect(_box2.plane, _box1.line), _box2.OrientedNormal(),
                             _box1.normal);
    return Frame::FromYZ(_own.centre, _box1.normal, _box1.direction);
}

// The first box gives the origin and Z, which leaves a turn about its axis. The second box settles
// that turn by giving Y.
auto KOVTTRSAxisServices::FromRevolution() const -> Frame
{
    if (_nodeClass != kComplex)
        return {};
    const KOVMathLine& axis = _box1.line;
    const auto frame = [&](const KOVMathVector& y) { return Frame::FromYZ(_box1.point, y, _box1.direction); };
    switch (_box2.ttrsClass) {
    case kNone:
        return {};
    case kSpherical:
        // Y is square to the plane that holds the axis and the centre of the sphere. A centre on
        // the axis would make it null.
        return frame(NormalThrough(_box2.point, axis));
    case kPlanar:
        return frame(GetVectorProduct(_box2.plane, axis));
    default:
        // An inclined second axis gives the product of the two directions. A parallel one gives
        // the normal of the plane that holds both lines, which needs them to be apart.
        return frame(AcrossLineOr(axis, _box2, NormalThrough(axis.GetOrigin(), _box2.line)));
    }
}

auto KOVTTRSAxisServices::FromAxis(bool oriented) const -> Frame
{
    switch (_box2.ttrsClass) {
    case kPrismatic:
    case kComplex:
        if (_nodeClass != kComplex)
            return {};
        // The axis has precedence, so the centre is brought onto it and the second box gives no
        // more than the turn.
        return Frame::FromYZ(_box1.line.Project(_own.centre), AcrossLineOrPlane(_box1.line, _box2),
                             _box1.direction);
    case kRevolute:
        return FromAxisAndRevolution();
    case kCylindrical:
        return FromAxisAndAxis(oriented);
    case kPlanar:
        return FromAxisAndPlane(oriented);
    case kSpherical:
        return FromAxisAndPoint();
    default:
        return {};
    }
}

auto KOVTTRSAxisServices::FromAxisAndRevolution() const -> Frame
{
    if (_nodeClass != kComplex && _nodeClass != kRevolute)
        return {};
    const KOVMathLine& axis = _box1.line;
    // Parallel axes of a complex node lie apart, and the plane through both gives Y. In a revolute
    // node the axes coincide and span no plane, so the third box gives the turn, or an arbitrary
    // perpendicular does when its line is parallel as well.
    const KOVMathVector whenParallel = _nodeClass == kComplex
                                           ? NormalThrough(axis.GetOrigin(), _box2.line)
                                           : AcrossLineOr(axis, _box3, axis.GetDirection().AnyOrthogonal());
    return Frame::FromYZ(axis.Project(_box2.point), AcrossLineOr(axis, _box2, whenParallel), _box1.direction);
}

auto KOVTTRSAxisServices::FromAxisAndAxis(bool oriented) const -> Frame
{
    const KOVMathLine &axis = _box1.line, &second = _box2.line;
    if (_nodeClass == kComplex) {
        // The origin is the foot of the common perpendicular.
        const KOVMathVector y = GetVectorProduct(second, axis);
        // The plane holds the second line and the common perpendicular, so the first axis crosses
        // it at the foot. For a first axis along Z and a second line through (0, 3, 5) along X, Y
        // is -J, the plane is z = 5 and the origin (0, 0, 5).
        return Frame::FromYZ(PlaneLineIntersect({second.GetOrigin(), _box2.direction, y}, axis), y,
                             _box1.direction);
    }

    // From here on the axes are taken as parallel, and Y is the normal of the plane through both.
    const KOVMathVector y = NormalThrough(axis.GetOrigin(), second);
    // The plane handed over is the one that holds both axes. If a third axis does not pierce it,
    // the first axis keeps its own origin as the stop instead of the projection of KOVMathO.
    const std::optional<KOVMathPoint> origin = StopAlong(axis, {axis.GetOrigin(), y}, axis.GetOrigin());
    if (_nodeClass != kPrismatic || !origin)
        return {};
    // X is the outward normal of the end plane, so the axes run along X when that plane is square
    // to them. With axes along K through x = 0 and x = 2 and outward normal K, Y is -2J and Z is
    // 2I, from the first axis to the second.
    if (oriented && _box3.ttrsClass == kPlanar)
        return Frame::FromXY(*origin, _box3.OrientedNormal(), y);
    return Frame::FromYZ(*origin, y, _box1.direction);
}

auto KOVTTRSAxisServices::FromAxisAndPlane(bool oriented) const -> Frame
{
    const KOVMathLine& axis = _box1.line;
    const KOVMathPlane& plane = _box2.plane;
    // An axis that lies along the plane leaves a slide, so the third box has to give the origin. Y
    // and Z are already settled by the plane and the axis, and the level has no effect.
    if (_nodeClass == kPrismatic) {
        const std::optional<KOVMathPoint> origin = StopAlong(axis, plane);
        return origin ? Frame::FromYZ(*origin, _box2.normal, _box1.direction) : Frame{};
    }

    const KOVMathPoint origin = PlaneLineIntersect(plane, axis);
    const auto plain = [&](const KOVMathVector& y) { return Frame::FromYZ(origin, y, _box1.direction); };
    // In a complex node the axis is inclined to the plane, and the two fix the turn between them
    // without a third box. In a revolute node the axis stands square to the plane and the turn is
    // still open.
    if (_nodeClass != kRevolute)
        return _nodeClass == kComplex ? plain(GetVectorProduct(plane, axis)) : Frame{};

    switch (_box3.ttrsClass) {
    case kPrismatic:
    case kComplex:
        return plain(AcrossLineOrPlane(axis, _box3));
    case kRevolute:
        // A third axis that is parallel and apart gives the normal of the plane through both axes.
        return plain(AcrossLineOr(axis, _box3, NormalThrough(axis.GetOrigin(), _box3.line)));
    case kCylindrical:
        return oriented ? AroundAxisOnPlane(_box1, _box2) : plain(GetVectorProduct(axis, _box3.line));
    case kPlanar:
        return oriented ? AroundAxisOnPlane(_box1, _box2) : plain(GetVectorProduct(axis, _box3.plane));
    case kSpherical:
        // With the axis along K and the third centre towards I, Y is K x I = J and X is J x K = I,
        // so X points to the side of that centre.
        return plain(Cross(_box1.direction, _box3.point - origin));
    default:
        return {};
    }
}

// The oriented frame of an axis that stands on a plane, turned by a third box that is an axis or a plane.
auto KOVTTRSAxisServices::AroundAxisOnPlane(const Record& axial, const Record& planar) const -> Frame
{
    // FromAxisAndPlane and FromPlaneAndNormalAxis both come here and pass the axis and the plane
    // by role. A change here therefore affects both orders of precedence, which get the same
    // frame.
    const KOVMathPoint origin = PlaneLineIntersect(planar.plane, axial.line);
    if (_box3.ttrsClass == kPlanar) {
        const KOVMathVector y = GetVectorProduct(axial.line, _box3.plane);
        // The sense of Y depends on the sign of the axis record, and the two kinds of third box
        // differ: here +1 turns Y round, while Oriented below does so for -1. A sign of 0 leaves Y
        // alone in both.
        return Frame::FromXY(origin, planar.OrientedNormal(), axial.sign == 1 ? -y : y);
    }
    const KOVMathVector y = TowardsThirdAxis(planar, origin, PlaneLineIntersect(planar.plane, _box3.line));
    return Frame::FromXY(origin, planar.OrientedNormal(), axial.Oriented(y));
}

auto KOVTTRSAxisServices::FromAxisAndPoint() const -> Frame
{
    const KOVMathLine& axis = _box1.line;
    // In a complex node the centre lies off the axis, so it has to be projected to give an origin
    // on the axis, and together with the axis it fixes the turn.
    if (_nodeClass == kComplex)
        return Frame::FromYZ(axis.Project(_box2.point), NormalThrough(_box2.point, axis), _box1.direction);
    if (_nodeClass != kRevolute)
        return {};

    // In a revolute node the centre is on the axis and serves as the origin without projection.
    // The third box settles the turn.
    const auto frame = [&](const KOVMathVector& y) { return Frame::FromYZ(_box2.point, y, _box1.direction); };
    switch (_box3.ttrsClass) {
    case kPrismatic:
    case kComplex:
        return frame(AcrossLineOrPlane(axis, _box3));
    case kRevolute:
        return frame(AcrossLineOr(axis, _box3, NormalThrough(_box3.point, axis)));
    case kCylindrical:
        // The operands are in the other order from FromAxisAndPlane, so Y has the other sense. For
        // an axis along K and a third line along I, this gives -J where that method gives J.
        return frame(GetVectorProduct(_box3.line, axis));
    case kPlanar:
        return frame(GetVectorProduct(_box3.plane, axis));
    case kSpherical:
        return frame(Cross(_box1.direction, _box3.point - _box2.point));
    default:
        return {};
    }
}

auto KOVTTRSAxisServices::FromPlane(bool oriented) const -> Frame
{
    const KOVMathPlane& plane = _box1.plane;
    // The class of the node tells how the second box lies to the plane. A cylinder along the plane
    // leaves a slide and makes the node prismatic; one square to it leaves a turn and makes it
    // revolute; an inclined one makes it complex. The first four pairs still need the third box.
    const KOVMmrTTRSClass second = _box2.ttrsClass;
    if (_nodeClass == kPrismatic && second == kCylindrical)
        return FromPlaneAndParallelAxis(oriented);
    if (_nodeClass == kPrismatic && second == kPlanar)
        return FromPlaneAndPlane(oriented);
    if (_nodeClass == kRevolute && second == kCylindrical)
        return FromPlaneAndNormalAxis(oriented);
    if (_nodeClass == kRevolute && second == kSpherical)
        return FromPlaneAndPoint(oriented);
    if (_nodeClass != kComplex)
        return {};

    // This is worked out before the second class is known. That does no harm for a box without a
    // line, because the fallback gives a point and the cases that do not need it ignore it.
    const KOVMathPoint pierced = PlaneLineIntersect(plane, _box2.line);
    switch (second) {
    case kComplex:
        return Frame::FromYZ(plane.Project(_own.centre), AcrossLineOrPlane(plane, _box2), _box1.normal);
    case kPrismatic:
        // The oriented frame has the plane's outward normal as X and takes the prism's normal for
        // Y. The plain one has the plane's normal as Z and needs a Y that lies in the plane, hence
        // the product.
        return OnPlane(_box1, pierced, oriented ? _box2.normal : GetVectorProduct(plane, _box2.plane),
                       oriented);
    case kRevolute:
    case kCylindrical:
        // The product lies in the plane and is square to the inclined axis, so no third box is
        // needed.
        return Frame::FromYZ(pierced, GetVectorProduct(plane, _box2.line), _box1.normal);
    default:
        return {};
    }
}

auto KOVTTRSAxisServices::FromPlaneAndParallelAxis(bool oriented) const -> Frame
{
    // The axis is projected first so that the origin ends up on the primary plane. For the plane z
    // = 0, an axis along X through (0, 1, 3) and a third sphere at (4, 6, 2), the slide runs along
    // y = 1, z = 0 and stops at (4, 1, 0).
    const std::optional<KOVMathPoint> origin =
        StopAlong(ProjectLineOnPlane(_box1.plane, _box2.line), _box1.plane);
    if (!origin)
        return {};
    // The outward normals of the first and third planes become X and Z, and Y follows from them.
    // The axis gives no direction here, but it has already placed the origin.
    if (oriented && _box3.ttrsClass == kPlanar)
        return Frame::FromXZ(*origin, _box1.OrientedNormal(), _box3.OrientedNormal());
    return Frame::FromYZ(*origin, _box2.direction, _box1.normal);
}

// The point where the axis meets the plane is the origin, and the third box has just the turn
// about the normal to settle.
auto KOVTTRSAxisServices::FromPlaneAndNormalAxis(bool oriented) const -> Frame
{
    const KOVMathPlane& plane = _box1.plane;
    const KOVMathPoint origin = PlaneLineIntersect(plane, _box2.line);
    const auto plain = [&](const KOVMathVector& y) { return Frame::FromYZ(origin, y, _box1.normal); };
    const auto frame = [&](const KOVMathVector& y) { return OnPlane(_box1, origin, y, oriented); };
    switch (_box3.ttrsClass) {
    case kComplex:
        // This case uses the plain layout at both kinds of level, so Z is the plane's normal.
        // Merging it with the prismatic case below would change the oriented frame.
        return plain(AcrossLineOrPlane(plane, _box3));
    case kPrismatic:
        return frame(AcrossLineOrPlane(plane, _box3));
    case kRevolute:
        return frame(AcrossLineOr(plane, _box3, NormalThrough(_box2.line.GetOrigin(), _box3.line)));
    case kCylindrical:
        // The axis record goes first and the plane second, the reverse of the order of the boxes
        // here.
        return oriented ? AroundAxisOnPlane(_box2, _box1) : plain(GetVectorProduct(plane, _box3.line));
    case kPlanar:
        return oriented ? AroundAxisOnPlane(_box2, _box1) : plain(GetVectorProduct(plane, _box3.plane));
    case kSpherical:
        // With normal K and the third centre towards I, Y is J. X then points at the centre in a
        // plain frame, and Z points away from it in an oriented frame of sign 0 or 1. A centre
        // straight above the origin falls back on the plane's first direction.
        return frame(GetVectorProduct(plane, KOVMathLine{origin, _box3.point}));
    default:
        return {};
    }
}

auto KOVTTRSAxisServices::FromPlaneAndPlane(bool oriented) const -> Frame
{
    KOVMathLine edge;
    // Two planes that cross leave a slide along their edge, which is the line the third box has to
    // stop.
    _box1.plane.Intersect(_box2.plane, edge);
    std::optional<KOVMathPoint> origin = StopAlong(edge, _box1.plane);
    if (!origin)
        return {};

    const KOVMmrTTRSClass third = _box3.ttrsClass;
    if (oriented) {
        // At the oriented levels just these two classes use the stop found above. For the others
        // the display centre of the third box itself is projected on the edge.
        const bool isStopped = third == kPlanar || third == kSpherical;
        return Frame::FromXY(isStopped ? *origin : edge.Project(_box3.centre), _box1.OrientedNormal(),
                             _box2.OrientedNormal());
    }
    if (third == kCylindrical) {
        const KOVMathVector across = GetVectorProduct(edge, _box3.line);
        origin = across.IsNull() ? KOVMathO : LineLineIntersect(edge, {edge.GetOrigin(), across});
    }
    // The product of the normals runs along the edge, so the edge is Y here and Z in the oriented
    // frame. With normals K and I, Y is J here, and the oriented frame is X = K, Y = I, Z = J.
    return Frame::FromYZ(*origin, GetVectorProduct(_box1.plane, _box2.plane), _box1.normal);
}

auto KOVTTRSAxisServices::FromPlaneAndPoint(bool oriented) const -> Frame
{
    const KOVMathPlane& plane = _box1.plane;
    // The plane has precedence, so the centre is brought onto it even when the sphere lies off the
    // plane.
    const KOVMathPoint origin = plane.Project(_box2.point);
    const auto frame = [&](const KOVMathVector& y) { return OnPlane(_box1, origin, y, oriented); };
    switch (_box3.ttrsClass) {
    case kPrismatic:
    case kComplex:
        return frame(AcrossLineOrPlane(plane, _box3));
    case kRevolute:
        return frame(AcrossLineOr(plane, _box3, NormalThrough(_box2.point, _box3.line)));
    case kCylindrical:
        // The oriented Y aims at the point of the third axis nearest to the origin.
        // TowardsThirdAxis deals with an axis that runs through the origin, where no such
        // direction exists.
        return frame(oriented ? TowardsThirdAxis(_box1, origin, _box3.line.Project(origin))
                              : GetVectorProduct(plane, _box3.line));
    case kPlanar:
        // Both outward normals are used as they are, for X and Z, so that the two directions
        // follow the material. The plain frame needs a Y in the primary plane and takes the
        // product.
        return oriented ? Frame::FromXZ(origin, _box1.OrientedNormal(), _box3.OrientedNormal())
                        : frame(GetVectorProduct(plane, _box3.plane));
    case kSpherical:
        return oriented ? Frame::FromXY(_box2.point, _box1.OrientedNormal(), _box3.point - _box2.point)
                        : frame(GetVectorProduct(KOVMathLine{_box2.point, _box3.point}, plane));
    default:
        return {};
    }
}

auto KOVTTRSAxisServices::FromPoint(bool oriented) const -> Frame
{
    // A point has no direction, so the second box gives the primary one while the first still
    // gives the origin. Pairs that match none of the tests below, such as two spheres without a
    // revolute node, give the world's system.
    const KOVMmrTTRSClass second = _box2.ttrsClass;
    if (_nodeClass == kComplex && (second == kPrismatic || second == kComplex))
        return Frame::FromYZ(_box1.point, _box2.normal, _box2.direction);
    // In a complex node the centre lies off the axis, so the plane through both exists and its
    // normal is not null.
    if (_nodeClass == kComplex && (second == kCylindrical || second == kRevolute))
        return Frame::FromYZ(_box1.point, NormalThrough(_box1.point, _box2.line), _box2.direction);
    if (_nodeClass == kRevolute && second == kCylindrical)
        return FromPointAndAxis();
    if (_nodeClass == kRevolute && second == kPlanar)
        return FromPointAndPlane(oriented);
    if (_nodeClass == kRevolute && second == kSpherical)
        return FromPointAndPoint(oriented);
    return {};
}

auto KOVTTRSAxisServices::FromPointAndAxis() const -> Frame
{
    const KOVMathLine& axis = _box2.line;
    const auto frame = [&](const KOVMathVector& y) { return Frame::FromYZ(_box1.point, y, _box2.direction); };
    switch (_box3.ttrsClass) {
    case kPrismatic:
    case kComplex:
        return frame(AcrossLineOrPlane(axis, _box3));
    case kRevolute:
        return frame(AcrossLineOr(axis, _box3, NormalThrough(_box1.point, _box3.line)));
    case kCylindrical:
        return frame(GetVectorProduct(_box3.line, axis));
    case kPlanar:
        return frame(GetVectorProduct(_box3.plane, axis));
    case kSpherical:
        // The product is in the other order from the same case of FromAxisAndPoint. With the axis
        // along K and the third centre towards I, Y is -J and X is -I, so X points away from that
        // centre.
        return frame(Cross(_box3.point - _box1.point, _box2.direction));
    default:
        return {};
    }
}

// The origin stays at the centre of the sphere even when that is off the plane, which gives a
// direction and no position. In FromPlaneAndPoint, where the plane comes first, the centre is
// projected instead.
auto KOVTTRSAxisServices::FromPointAndPlane(bool oriented) const -> Frame
{
    const KOVMathPlane& plane = _box2.plane;
    const KOVMathPoint& origin = _box1.point;
    const auto frame = [&](const KOVMathVector& y) { return OnPlane(_box2, origin, y, oriented); };
    switch (_box3.ttrsClass) {
    case kPrismatic:
    case kComplex:
        return frame(AcrossLineOrPlane(plane, _box3));
    case kCylindrical:
        // An oriented cylinder shares the case of a revolution. The two paths differ in the order
        // of the product, and when the third axis is square to the plane: the plain one takes the
        // plane's first direction, the shared one the plane through the origin and the axis.
        if (!oriented)
            return frame(GetVectorProduct(_box3.line, plane));
        [[fallthrough]];
    case kRevolute:
        return frame(AcrossLineOr(plane, _box3, NormalThrough(origin, _box3.line)));
    case kPlanar:
        // The plain product is a bare Cross without a fallback, so parallel planes give a null Y,
        // which RetrieveTTRSAxis turns into E_FAIL.
        return frame(oriented ? _box3.OrientedNormal() : Cross(_box2.normal, _box3.normal));
    case kSpherical:
        // Here X goes to the third centre and the outward normal is Y, the other way round from
        // OnPlane.
        return oriented ? Frame::FromXY(origin, _box3.point - origin, _box2.OrientedNormal())
                        : frame(GetVectorProduct(KOVMathLine{origin, _box3.point}, plane));
    default:
        return {};
    }
}

auto KOVTTRSAxisServices::FromPointAndPoint(bool oriented) const -> Frame
{
    const KOVMathPoint& origin = _box1.point;
    // The line from the first centre to the second is X at both kinds of level, and the third box
    // settles the turn about it.
    const KOVMathLine axis{origin, _box2.point};
    const KOVMathVector& x = axis.GetDirection();
    const auto frame = [&](const KOVMathVector& y) { return Frame::FromXY(origin, x, y); };
    const bool isOnAxis = AreLinesColinear(axis, _box3.line, /*acceptParallel*/ false);
    switch (_box3.ttrsClass) {
    case kPrismatic:
    case kComplex:
        // When the third line coincides with the axis, the product of the two would be null, so
        // the plane of the box is used in its place.
        return frame(isOnAxis ? GetVectorProduct(axis, _box3.plane) : GetVectorProduct(axis, _box3.line));
    case kRevolute:
        return frame(isOnAxis ? NormalThrough(origin, _box3.line) : GetVectorProduct(axis, _box3.line));
    case kCylindrical:
        return frame(GetVectorProduct(axis, _box3.line));
    case kPlanar:
        return oriented ? Frame::FromXZ(origin, x, _box3.OrientedNormal())
                        : frame(GetVectorProduct(axis, _box3.plane));
    case kSpherical: {
        // Z is square to the plane of the three centres. If they are in one line it is null, and
        // so is Y.
        const KOVMathVector z = Cross(x, _box3.point - origin);
        return {origin, x, Cross(x, z), z}; // left-handed
    }
    default:
        return {};
    }
}
