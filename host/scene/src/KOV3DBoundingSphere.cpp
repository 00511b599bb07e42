/*
 * Computes bounding spheres: from a box, merged with another, or moved by a transformation. A
 * negative radius marks the empty sphere, and each operation handles that case apart because
 * GetRadius reports it as 0.
 */
#include "KOV3DBoundingSphere.h"

#include <algorithm>

KOV3DBoundingSphere::KOV3DBoundingSphere(const KOVMathPoint& center, double radius)
    : _center{static_cast<float>(center.x), static_cast<float>(center.y), static_cast<float>(center.z)},
      _radius(static_cast<float>(radius))
{}

KOV3DBoundingSphere::KOV3DBoundingSphere(const KOVMathBox& box)
{
    // An empty box leaves the default radius of -1. A box of 2 by 4 by 4 has a diagonal of 6, so
    // its sphere has radius 3.
    if (!box.IsEmpty())
        *this = {box.GetCenter(), box.GetDiagonal() / 2};
}

KOVMathBox KOV3DBoundingSphere::GetBox() const
{
    const KOVMathVector toCorner{_radius, _radius, _radius};
    return IsEmpty() ? KOVMathBox{} : KOVMathBox{GetCenter() - toCorner, GetCenter() + toCorner};
}

KOV3DBoundingSphere& KOV3DBoundingSphere::operator+=(const KOV3DBoundingSphere& other)
{
    const double distance = GetCenter().DistanceTo(other.GetCenter());
    // Nothing changes when the other sphere is empty or lies wholly inside this one.
    if (other.IsEmpty() || (!IsEmpty() && distance + other.GetRadius() <= GetRadius()))
        return *this;
    if (IsEmpty() || distance + GetRadius() <= other.GetRadius())
        return *this = other;

    // The new diameter spans both spheres along the line of centres. Radii 1 and 2 with centres 5
    // apart give radius 4, and the centre moves 3 towards the other. The distance cannot be 0
    // here, since one of two concentric spheres holds the other and has returned above.
    const double radius = (distance + GetRadius() + other.GetRadius()) / 2;
    return *this = {GetCenter() + (radius - GetRadius()) / distance * (other.GetCenter() - GetCenter()),
                    radius};
}

KOV3DBoundingSphere operator*(const KOVMathTransformation& transformation, const KOV3DBoundingSphere& sphere)
{
    // Without this return the empty sphere would come out with radius 0, which counts as a point
    // and not as empty.
    if (sphere.IsEmpty())
        return sphere;
    // The radius grows by the longest column: scaling by 1, 2 and 3 along the axes turns radius 2
    // into 6.
    const auto& [x, y, z] = transformation.GetMatrix().columns;
    return {transformation * sphere.GetCenter(),
            sphere.GetRadius() * std::max({x.Norm(), y.Norm(), z.Norm()})};
}
