#include "KOVTTRSLocation.h"

#include "KOVCheck.h"

namespace {

struct KOVTTRSLocationFrame {
    explicit KOVTTRSLocationFrame(const KOVMathAxis& axis)
        : origin(axis.GetOrigin()), x(axis.GetFirstDirection()), y(axis.GetSecondDirection()),
          z(axis.GetThirdDirection()), xy(origin, x, y), yz(origin, y, z), zx(origin, z, x)
    {}

    KOVMathPoint origin;
    KOVMathVector x, y, z;
    KOVMathPlane xy, yz, zx;
};

// Sets a value that is smaller than its tolerance to exactly 0, which is S_FALSE.
HRESULT SnapToZero(double& value, double tolerance)
{
    if (std::abs(value) >= tolerance)
        return S_OK;
    value = 0;
    return S_FALSE;
}

// The sense of a direction that makes at most a right angle with the reference.
KOVMathVector TurnedTowards(const KOVMathVector& direction, const KOVMathVector& reference)
{
    return reference.GetAngleTo(direction) > KOVPI / 2 ? -direction : direction;
}

// Its own point, or else the one nearest the origin of the frame.
KOVMathPoint LocatedPoint(const KOVTTRSLocationFrame& frame, const KOVMathRGE& located)
{
    if (located.Point())
        return *located.Point();
    return located.Line() ? located.Line()->Project(frame.origin) : located.Plane()->Project(frame.origin);
}

HRESULT MeasureDistance(const KOVTTRSLocationFrame& frame, KOVTTRSLocationType type,
                        const KOVMathRGE& located, KOVTTRSLocationGeometry& geometry)
{
    const KOVMathPlane measuredFrom = std::array{frame.yz, frame.zx, frame.xy}[type - KOVLocationAlongX];
    geometry.locatedPoint = LocatedPoint(frame, located);
    geometry.referencePoint = measuredFrom.Project(geometry.locatedPoint);
    geometry.plane = type == KOVLocationAlongZ ? frame.yz : frame.xy;
    geometry.value = measuredFrom.DistanceTo(geometry.locatedPoint);
    return SnapToZero(geometry.value, KOVGetDefaultTolerance().resolution);
}

// How a TTRS with one direction shows in a plane: the projection of its axis, or the cut with its plane.
std::optional<KOVMathLine> TraceOn(const KOVMathPlane& plane, const KOVMathRGE& located)
{
    if (const std::optional<KOVMathLine>& axis = located.Line()) {
        if (axis->GetDirection().IsParallel(plane.GetNormal()))
            return std::nullopt;
        return KOVMathLine{plane.Project(axis->GetOrigin()),
                           axis->GetDirection().ComponentAcross(plane.GetNormal())};
    }
    KOVMathLine cut;
    return located.Plane()->Intersect(plane, cut) == KOVMathPlanesSecant ? std::optional{cut} : std::nullopt;
}

HRESULT MeasureAngleOfTrace(const KOVTTRSLocationFrame& frame, KOVTTRSLocationType type,
                            const KOVMathRGE& located, KOVTTRSLocationGeometry& geometry)
{
    const KOVMathPlane plane = std::array{frame.yz, frame.zx, frame.xy}[type - KOVLocationAboutX];
    const std::optional<KOVMathLine> trace = TraceOn(plane, located);
    if (!trace)
        return E_FAIL;

    const KOVMathVector& reference = type == KOVLocationAboutX ? frame.y : frame.x;
    geometry.plane = plane;
    geometry.referenceLine = {frame.origin, reference};
    geometry.locatedLine = {trace->GetOrigin(), TurnedTowards(trace->GetDirection(), reference)};
    geometry.dimensionLines = {geometry.locatedLine, geometry.referenceLine};

    // A line has no sense, so a trace that runs against the reference lies along it: no angle either.
    geometry.value = reference.GetAngleTo(geometry.locatedLine.GetDirection());
    return SnapToZero(geometry.value, KOVGetDefaultTolerance().angleResolution);
}

// One of the three turns that take the frame onto a line in a plane.
struct Turn {
    KOVMathVector from, to;
    KOVMathPlane plane;
};

struct Orientation {
    std::array<Turn, 3> turns; // about X, about the line of nodes, about the normal
    KOVMathPoint vertex;       // where the angles are drawn
    KOVMathPoint base;         // where the lines of their TTRSs pass
};

std::optional<Orientation> OrientationOf(const KOVTTRSLocationFrame& frame, const KOVMathRGE& located)
{
    const KOVMathVector direction = located.Line()->GetDirection(), normal = located.Plane()->GetNormal();
    if (!KOVCheckBool(!normal.IsParallel(direction)))
        return std::nullopt;
    const KOVMathPoint base = located.Point().value_or(frame.origin);

    // A plane parallel to YZ leaves the line of nodes on the Y axis.
    KOVMathLine lineOfNodes{frame.origin, frame.y};
    frame.yz.Intersect({base, direction, Cross(normal, direction)}, lineOfNodes);
    const KOVMathVector nodes = TurnedTowards(lineOfNodes.GetDirection(), frame.y);
    if (!KOVCheckBool(!nodes.IsParallel(normal)))
        return std::nullopt;

    const KOVMathVector turnedZ = TurnedTowards(Cross(frame.x, nodes), normal);
    const KOVMathVector turnedX = TurnedTowards(Cross(nodes, normal), direction);
    return Orientation{.turns = {Turn{frame.y, nodes, frame.yz},
                                 Turn{normal, turnedZ, {frame.origin, turnedZ, frame.x}},
                                 Turn{direction, turnedX, {frame.origin, turnedX, nodes}}},
                       .vertex = located.Point() ? lineOfNodes.GetOrigin() : frame.origin,
                       .base = base};
}

HRESULT MeasureTurn(const KOVTTRSLocationFrame& frame, KOVTTRSLocationType type,
                    const Orientation& orientation, KOVTTRSLocationGeometry& geometry)
{
    const Turn& turn = orientation.turns[type - KOVLocationAboutX];
    geometry.plane = turn.plane;
    geometry.referenceLine = {orientation.vertex, turn.from};
    geometry.locatedLine = {orientation.vertex, turn.to};

    const KOVMathLine from{orientation.base, turn.from}, to{orientation.base, turn.to};
    geometry.dimensionLines =
        type == KOVLocationAboutX ? std::array{to, KOVMathLine{frame.origin, frame.y}} : std::array{from, to};
    geometry.value = turn.from.GetAngleTo(turn.to);
    return SnapToZero(geometry.value, KOVGetDefaultTolerance().angleResolution);
}

} // namespace

HRESULT MeasureLocation(const KOVMathAxis& axis, KOVTTRSLocationType type, const KOVMathRGE& located,
                        KOVTTRSLocationGeometry& geometry)
{
    const KOVTTRSLocationFrame frame{axis};
    std::optional<Orientation> orientation;
    if (located.Line() && located.Plane()) {
        orientation = OrientationOf(frame, located);
        if (!orientation)
            return E_UNEXPECTED;
    }

    if (IsLinearLocation(type))
        return MeasureDistance(frame, type, located, geometry);
    if (!IsAngularLocation(type))
        return E_FAIL;
    if (orientation)
        return MeasureTurn(frame, type, *orientation, geometry);
    if (located.Line() || located.Plane())
        return MeasureAngleOfTrace(frame, type, located, geometry);
    geometry.value = 0;
    return S_FALSE;
}
