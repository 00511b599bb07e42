/*
 * Builds affine transformations, combines and inverts them, and applies them to points, vectors,
 * lines, planes and axis systems. Maps with a fixed point go through one helper, which samples a
 * linear map on the world directions and derives the translation. Points receive the matrix and
 * the translation, vectors the matrix alone; the products for lines, planes and axis systems are
 * built from these two.
 */
#include "KOVMathTransformation.h"

#include <ostream>
#include <stdexcept>

namespace {

constexpr double kEpsilon = KOVGetDefaultTolerance().epsilon;

// The transformation that leaves a point where it is and acts on vectors as the linear map does.
template <class LinearMap>
KOVMathTransformation Around(const KOVMathPoint& fixed, LinearMap map)
{
    const KOVMath3x3Matrix matrix{{map(KOVMathI), map(KOVMathJ), map(KOVMathK)}};
    // This vector makes matrix * fixed + vector equal fixed. Scaling by 2 about (1, 0, 0) gives
    // the vector (-1, 0, 0): x = 1 stays at 1 and x = 3 goes to 5.
    return {matrix, fixed.AsVector() - matrix * fixed.AsVector()};
}

} // namespace

bool KOVMath3x3Matrix::IsScaling() const
{
    const auto& [a, b, c] = columns;
    // Lengths are compared relative to the first column, so the test works alike for small and
    // large factors. The sign of the determinant is not looked at, so reflections pass too.
    const auto asLongAsFirst = [factor = a.Norm()](const KOVMathVector& column) {
        return std::abs(column.Norm() - factor) <= kEpsilon * factor;
    };
    return !a.IsNull() && asLongAsFirst(b) && asLongAsFirst(c) && a.IsOrthogonal(b) && b.IsOrthogonal(c) &&
           c.IsOrthogonal(a);
}

KOVMathVector operator*(const KOVMath3x3Matrix& matrix, const KOVMathVector& vector)
{
    return vector.x * matrix.columns[0] + vector.y * matrix.columns[1] + vector.z * matrix.columns[2];
}

KOVMath3x3Matrix operator*(const KOVMath3x3Matrix& a, const KOVMath3x3Matrix& b)
{
    // The columns of b are where it sends the world directions; sending those through a gives the
    // map that applies b first.
    return {{a * b.columns[0], a * b.columns[1], a * b.columns[2]}};
}

KOVMathTransformation::KOVMathTransformation(const KOVMathAxis& placement)
    : _matrix{{placement.GetFirstDirection(), placement.GetSecondDirection(), placement.GetThirdDirection()}},
      _vector(placement.GetOrigin().AsVector())
{}

KOVMathTransformation KOVMathTransformation::Translation(const KOVMathVector& vector)
{
    // The empty braces give the identity matrix, through the default of its columns, not a zero
    // matrix.
    return {{}, vector};
}

KOVMathTransformation KOVMathTransformation::Rotation(const KOVMathLine& axis, double angle)
{
    const KOVMathDirection& k = axis.GetDirection();
    return Around(axis.GetOrigin(), [&](const KOVMathVector& v) {
        // The part along the axis stays and the part across it turns towards Cross(k, v). About Z
        // by pi/2, X goes to Z x X = Y, so positive angles follow the right-hand rule.
        return v.ComponentAlong(k) + std::cos(angle) * v.ComponentAcross(k) + std::sin(angle) * Cross(k, v);
    });
}

KOVMathTransformation KOVMathTransformation::Reflection(const KOVMathPlane& mirror)
{
    // Taking the normal part away once would project onto the mirror; twice carries the vector to
    // the other side. The side the normal points to makes no difference.
    return Around(mirror.GetOrigin(),
                  [&](const KOVMathVector& v) { return v - 2 * v.ComponentAlong(mirror.GetNormal()); });
}

KOVMathTransformation KOVMathTransformation::Scaling(const KOVMathPoint& center, double factor)
{
    return Around(center, [&](const KOVMathVector& v) { return factor * v; });
}

KOVMathTransformation KOVMathTransformation::Affinity(const KOVMathAxis& axis, const KOVMathVector& ratios)
{
    const KOVMathTransformation placement{axis};
    KOVMath3x3Matrix scales;
    scales.columns = {ratios.x * KOVMathI, ratios.y * KOVMathJ, ratios.z * KOVMathK};
    // Read from right to left: into the coordinates of the axis system, stretch there, and back.
    // With the origin at (1, 0, 0), world directions and ratio 2 along X, x = 3 becomes 2, then 4,
    // then 5.
    return placement * KOVMathTransformation{scales, {}} * placement.ComputeInverse();
}

bool KOVMathTransformation::IsIdentity() const
{
    const auto& [a, b, c] = _matrix.columns;
    return (a - KOVMathI).IsNull() && (b - KOVMathJ).IsNull() && (c - KOVMathK).IsNull() && _vector.IsNull();
}

KOVMathTransformation KOVMathTransformation::ComputeInverse() const
{
    const auto& [a, b, c] = _matrix.columns;
    const double determinant = _matrix.Determinant();
    // Measured against the column lengths, so a small uniform scale is not taken for a singular
    // matrix: factor 1e-6 has determinant 1e-18 but a limit of 1e-27. A null column makes both
    // sides 0 and throws.
    if (std::abs(determinant) <= kEpsilon * a.Norm() * b.Norm() * c.Norm())
        throw std::domain_error("A singular transformation has no inverse");

    // These are the rows of the inverse: p gives 1 with a and 0 with b and c, and likewise for q
    // and r. The matrix stores columns, hence the transposed layout below.
    const KOVMathVector p = Cross(b, c) / determinant, q = Cross(c, a) / determinant,
                        r = Cross(a, b) / determinant;
    const KOVMath3x3Matrix inverse{{{{p.x, q.x, r.x}, {p.y, q.y, r.y}, {p.z, q.z, r.z}}}};
    return {inverse, -(inverse * _vector)};
}

KOVMathTransformation operator*(const KOVMathTransformation& a, const KOVMathTransformation& b)
{
    // The vector of b goes through the matrix of a, because a acts on what b has already moved.
    // Translating by 1 along X after doubling gives 2x + 1; the other order gives 2x + 2.
    return {a.GetMatrix() * b.GetMatrix(), a * b.GetVector() + a.GetVector()};
}

KOVMathPoint operator*(const KOVMathTransformation& t, const KOVMathPoint& point)
{
    return KOVMathO + t * point.AsVector() + t.GetVector();
}

KOVMathVector operator*(const KOVMathTransformation& t, const KOVMathVector& vector)
{
    return t.GetMatrix() * vector;
}

KOVMathLine operator*(const KOVMathTransformation& t, const KOVMathLine& line)
{
    const KOVMathVector direction = t * line.GetDirection();
    KOVMathLine image{t * line.GetOrigin(), direction};
    // The constructor normalises the direction, so its stretch moves into the scale. The image of
    // the point at a parameter then stays at that parameter: doubling a line of scale 3 gives
    // scale 6.
    image.SetLineScale(line.GetScale() * direction.Norm());
    return image;
}

KOVMathPlane operator*(const KOVMathTransformation& t, const KOVMathPlane& plane)
{
    // The normal follows from the images of the two directions, not from the image of the normal:
    // a reflection in the plane itself leaves its normal as it was. Stretching is lost, since the
    // frame is made orthonormal again.
    return {t * plane.GetOrigin(), t * plane.GetFirstDirection(), t * plane.GetSecondDirection()};
}

KOVMathAxis operator*(const KOVMathTransformation& t, const KOVMathAxis& axis)
{
    // All three directions are passed on, so a reflection turns a right-handed system into a
    // left-handed one instead of having its third direction recomputed.
    return {t * axis.GetOrigin(), t * axis.GetFirstDirection(), t * axis.GetSecondDirection(),
            t * axis.GetThirdDirection()};
}

std::ostream& operator<<(std::ostream& out, const KOVMathTransformation& transformation)
{
    const auto& [a, b, c] = transformation.GetMatrix().columns;
    return out << "columns " << a << ", " << b << ", " << c << " then translation "
               << transformation.GetVector();
}
