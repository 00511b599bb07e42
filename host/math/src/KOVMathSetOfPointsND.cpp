/*
 * Collects points in the order they are added, and keeps that order when near duplicates are
 * removed.
 */
#include "KOVMathSetOfPointsND.h"

#include <algorithm>
#include <map>

void KOVMathSetOfPointsND::AddPoints(std::span<const KOVMathPoint> points)
{
    _points.insert(_points.end(), points.begin(), points.end());
}

KOVMathBox KOVMathSetOfPointsND::GetBoundingBox() const
{
    KOVMathBox box;
    for (const KOVMathPoint& point : _points)
        box.AddInside(point);
    return box;
}

void KOVMathSetOfPointsND::RemoveMultiplePoints(double distance)
{
    // Sorted along a direction that machined edges seldom lie square to, few kept points need a look.
    const KOVMathDirection skew{1, std::numbers::sqrt2, std::numbers::pi};
    // The skew direction has length 1, so two points closer than the distance have keys that
    // differ by less than it, and searching that range of keys is enough.
    std::multimap<double, KOVMathPoint> kept;
    std::vector<KOVMathPoint> distinct;
    for (const KOVMathPoint& point : _points) {
        const double key = Dot(point.AsVector(), skew);
        // Dropped points do not count: of 0, 0.6 and 1.2 along X with distance 1, 0.6 goes and 1.2
        // stays. As the test is strict, distance 0 removes nothing, not even exact duplicates.
        const auto isClose = [&](const auto& entry) { return entry.second.DistanceTo(point) < distance; };
        // With a negative distance the search range could otherwise end before it starts.
        const double reach = std::abs(distance);
        if (std::none_of(kept.lower_bound(key - reach), kept.upper_bound(key + reach), isClose)) {
            kept.emplace(key, point);
            distinct.push_back(point);
        }
    }
    _points = std::move(distinct);
}
