/*
 * Grows a box by the minimum and maximum of each coordinate, so corners may come in any order.
 */
#include "KOVMathBox.h"

#include <algorithm>

KOVMathBox::KOVMathBox(const KOVMathPoint& corner, const KOVMathPoint& opposite)
{
    AddInside(corner);
    AddInside(opposite);
}

void KOVMathBox::AddInside(const KOVMathPoint& point)
{
    _low = {std::min(_low.x, point.x), std::min(_low.y, point.y), std::min(_low.z, point.z)};
    _high = {std::max(_high.x, point.x), std::max(_high.y, point.y), std::max(_high.z, point.z)};
}

void KOVMathBox::AddInside(const KOVMathBox& other)
{
    // The limits of an empty box are reversed extremes; added as points, they would stretch this
    // box over the whole range of double.
    if (other.IsEmpty())
        return;
    AddInside(other._low);
    AddInside(other._high);
}

bool KOVMathBox::Contains(const KOVMathPoint& point, double tolerance) const
{
    // The tolerance widens the box at both ends of each axis, limits included.
    const auto within = [&](double value, double low, double high) {
        return value >= low - tolerance && value <= high + tolerance;
    };
    return within(point.x, _low.x, _high.x) && within(point.y, _low.y, _high.y) &&
           within(point.z, _low.z, _high.z);
}
