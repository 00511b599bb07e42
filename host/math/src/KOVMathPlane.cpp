/*
 * Builds plane frames, and relates planes to points, lines and other planes by signed distance
 * along the normal. Both Intersect methods rule out the parallel case first, because they then
 * divide by a dot product that vanishes there.
 */
#include "KOVMathPlane.h"

#include "KOVMathAxis.h"

#include <ostream>

// The second direction is normal x first, which makes first x second the normal again. It reads
// _first, so _first must stay declared before _second.
KOVMathPlane::KOVMathPlane(const KOVMathPoint& origin, const KOVMathVector& normal)
    : _origin(origin), _first(KOVMathDirection{normal}.AnyOrthogonal()),
      _second(Cross(KOVMathDirection{normal}, _first))
{}

KOVMathPlane::KOVMathPlane(const KOVMathPoint& origin, const KOVMathVector& first,
                           const KOVMathVector& second)
    : _origin(origin)
{
    // The null third direction lets the axis system fill what the two vectors leave open, such as
    // the second direction when they are parallel.
    const KOVMathAxis frame{origin, first, second, {}};
    _first = frame.GetFirstDirection();
    _second = frame.GetSecondDirection();
}

// Swapping b and c turns the normal over.
KOVMathPlane::KOVMathPlane(const KOVMathPoint& a, const KOVMathPoint& b, const KOVMathPoint& c)
    : KOVMathPlane(a, b - a, c - a)
{}

KOVMathPoint KOVMathPlane::Project(const KOVMathPoint& point) const
{
    return point - DistanceTo(point) * GetNormal();
}

KOVMathPlanesDiagnostic KOVMathPlane::RelationTo(const KOVMathPlane& other) const
{
    if (!GetNormal().IsParallel(other.GetNormal()))
        return KOVMathPlanesSecant;
    // Parallel planes are equally far apart everywhere, so testing one origin is enough.
    const bool apart = UnsignedDistanceTo(other._origin) > KOVGetDefaultTolerance().resolution;
    return apart ? KOVMathPlanesParallel : KOVMathPlanesCoincident;
}

KOVMathPlanesDiagnostic KOVMathPlane::Intersect(const KOVMathPlane& other, KOVMathLine& line) const
{
    const KOVMathPlanesDiagnostic relation = RelationTo(other);
    if (relation == KOVMathPlanesSecant) {
        const KOVMathDirection direction = Cross(GetNormal(), other.GetNormal());
        // This lies in the plane and square to the line, so it is the shortest way there. From the
        // XY plane to the plane x = 3 with normal X, across is X, the signed distance is -3 and
        // the line starts at (3, 0, 0).
        const KOVMathVector across = Cross(direction, GetNormal());
        line = {_origin - other.DistanceTo(_origin) / Dot(across, other.GetNormal()) * across, direction};
    }
    return relation;
}

std::optional<KOVMathPoint> KOVMathPlane::Intersect(const KOVMathLine& line) const
{
    const KOVMathDirection& direction = line.GetDirection();
    if (direction.IsOrthogonal(GetNormal()))
        return std::nullopt;
    return line.GetOrigin() - DistanceTo(line.GetOrigin()) / Dot(direction, GetNormal()) * direction;
}

std::ostream& operator<<(std::ostream& out, const KOVMathPlane& plane)
{
    return out << "plane through " << plane.GetOrigin() << " with normal " << plane.GetNormal();
}
