// An ordered cloud of points, such as the samples of a tessellated edge.
#pragma once

#include "KOVMathBox.h"

#include <utility>
#include <vector>

class KOVMathSetOfPointsND {
public:
    KOVMathSetOfPointsND() = default;
    explicit KOVMathSetOfPointsND(std::vector<KOVMathPoint> points) : _points(std::move(points)) {}

    void AddPoints(std::span<const KOVMathPoint> points);

    const std::vector<KOVMathPoint>& GetPoints() const { return _points; }
    KOVMathBox GetBoundingBox() const;

    // Drops each point that is closer than the distance to an earlier point that was kept.
    void RemoveMultiplePoints(double distance);

private:
    std::vector<KOVMathPoint> _points;
};
