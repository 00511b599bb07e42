/*
 * Provides the vector measurements that the other geometry rests on: normalising, angles,
 * splitting along a reference, and nearest points. The tests for parallel and orthogonal vectors
 * compare products of lengths, which avoids dividing by a norm.
 */
#include "KOVMathVector.h"

#include <ostream>

void KOVMathVector::Normalize()
{
    // The test is against 0, not epsilon: (0, 1e-12, 0) becomes (0, 1, 0) although IsNull is true
    // for it.
    const double norm = Norm();
    *this = norm > 0 ? *this / norm : KOVMathI;
}

double KOVMathVector::GetAngleTo(const KOVMathVector& other) const
{
    // The dot product with a zero vector can be -0, for which atan2 would return pi.
    if (SquareNorm() == 0 || other.SquareNorm() == 0)
        return 0;
    // Unlike the arc cosine, this keeps its precision near 0 and pi.
    return std::atan2(Cross(*this, other).Norm(), Dot(*this, other));
}

bool KOVMathVector::IsParallel(const KOVMathVector& other, double angle) const
{
    // The norm of the cross product is the sine of the angle times both lengths, and it also
    // vanishes for opposite vectors.
    return IsNull() || other.IsNull() ||
           Cross(*this, other).Norm() <= std::sin(angle) * Norm() * other.Norm();
}

bool KOVMathVector::IsOrthogonal(const KOVMathVector& other, double angle) const
{
    // Here the cosine is held against the sine of the tolerance, which measures how far the angle
    // is from pi/2.
    return IsNull() || other.IsNull() ||
           std::abs(Dot(*this, other)) <= std::sin(angle) * Norm() * other.Norm();
}

KOVMathVector KOVMathVector::ComponentAlong(const KOVMathVector& reference) const
{
    // Dividing by the square norm allows a reference of any length: (3, 4, 0) along (2, 0, 0) is 6
    // / 4 * (2, 0, 0) = (3, 0, 0). A null reference gives zero, so ComponentAcross then returns
    // the whole vector.
    return reference.IsNull() ? KOVMathVector{} : Dot(*this, reference) / reference.SquareNorm() * reference;
}

KOVMathVector KOVMathVector::ComponentAcross(const KOVMathVector& reference) const
{
    return *this - ComponentAlong(reference);
}

KOVMathDirection KOVMathDirection::AnyOrthogonal() const
{
    // The world direction that follows the dominant one is never close to this direction.
    const double ax = std::abs(x), ay = std::abs(y), az = std::abs(z);
    // Ties go to z, then x: (1, 1, 1) takes X. The result is normalised by the conversion on
    // return.
    const KOVMathVector next = az >= ax && az >= ay ? KOVMathI : ax >= ay ? KOVMathJ : KOVMathK;
    return next.ComponentAcross(*this);
}

double KOVMathPoint::DistanceTo(std::span<const KOVMathPoint> points, std::size_t* nearest) const
{
    double least = KOVdoubleMax;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The strict comparison keeps the first of equally near points. With no points, the index
        // is left unwritten.
        if (const double distance = DistanceTo(points[i]); distance < least) {
            least = distance;
            if (nearest)
                *nearest = i;
        }
    }
    return least;
}

std::ostream& operator<<(std::ostream& out, const KOVMathVector& vector)
{
    return out << '(' << vector.x << ", " << vector.y << ", " << vector.z << ')';
}

std::ostream& operator<<(std::ostream& out, const KOVMathPoint& point)
{
    return out << point.AsVector();
}
