/*
 * Measures and intersects unbounded lines by splitting the vector from the origin into parts along
 * and across the unit direction. The scale matters when a parameter is turned into a point or
 * back; distances and projections ignore it. Intersect relies on the closest pair found by
 * ApproachTo.
 */
#include "KOVMathLine.h"

#include <ostream>

KOVMathLine::KOVMathLine(const KOVMathPoint& origin, const KOVMathVector& direction)
    : _origin(origin), _direction(direction)
{}

// Equal points get scale 1 instead of 0, by which ParameterOf would divide.
KOVMathLine::KOVMathLine(const KOVMathPoint& origin, const KOVMathPoint& second)
    : _origin(origin), _direction(second - origin), _scale(second == origin ? 1 : origin.DistanceTo(second))
{}

KOVMathPoint KOVMathLine::EvalPoint(double parameter) const
{
    return _origin + parameter * _scale * _direction;
}

KOVMathPoint KOVMathLine::Project(const KOVMathPoint& point) const
{
    return _origin + (point - _origin).ComponentAlong(_direction);
}

double KOVMathLine::ParameterOf(const KOVMathPoint& point) const
{
    return Dot(point - _origin, _direction) / _scale;
}

double KOVMathLine::DistanceTo(const KOVMathPoint& point) const
{
    return (point - _origin).ComponentAcross(_direction).Norm();
}

KOVMathLinesApproach KOVMathLine::ApproachTo(const KOVMathLine& other) const
{
    // This case must come first: the cross product of parallel directions is close to null, and
    // its square norm is a divisor below.
    if (_direction.IsParallel(other._direction)) {
        const double distance = other.DistanceTo(_origin);
        const bool apart = distance > KOVGetDefaultTolerance().resolution;
        return {distance, _origin, other.Project(_origin),
                apart ? KOVMathLinesParallel : KOVMathLinesCoincident};
    }
    const KOVMathVector normal = Cross(_direction, other._direction);
    // A length along the unit direction, not a parameter. For the X axis and the line through (3,
    // 0, 2) along Y, the normal is Z and this is 3: the pair is (3, 0, 0) and (3, 0, 2), 2 apart.
    const double along = Dot(Cross(other._origin - _origin, other._direction), normal) / normal.SquareNorm();
    const KOVMathPoint onFirst = _origin + along * _direction;
    return {other.DistanceTo(onFirst), onFirst, other.Project(onFirst), KOVMathLinesNotParallel};
}

std::optional<KOVMathPoint> KOVMathLine::Intersect(const KOVMathLine& other, double tolerance) const
{
    const KOVMathLinesApproach approach = ApproachTo(other);
    if (approach.diagnostic != KOVMathLinesNotParallel || approach.distance > tolerance)
        return std::nullopt;
    // The point lies on this line, so swapping the two lines can move the result by up to the
    // tolerance.
    return approach.onFirst;
}

std::ostream& operator<<(std::ostream& out, const KOVMathLine& line)
{
    return out << "line through " << line.GetOrigin() << " along " << line.GetDirection();
}
