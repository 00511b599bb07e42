// The projected shape-design data of an RGE: the list of doubles that its build stores in "NUVCurve".
// The list may stop after any group of values; each reading is empty when the list is too short for it.
#pragma once

#include "KOVMathAxis.h"
#include "KOVMathPlane.h"

#include <optional>
#include <utility>
#include <vector>

class KOVRGEProjectedData {
public:
    KOVRGEProjectedData() = default;
    explicit KOVRGEProjectedData(std::vector<double> values) : _values(std::move(values)) {}

    bool IsEmpty() const { return _values.empty(); }

    std::optional<std::pair<KOVMathPoint, KOVMathPoint>> Extremities() const
    {
        if (_values.size() < kOrigin)
            return std::nullopt;
        return std::pair{KOVMathO + VectorAt(kStart), KOVMathO + VectorAt(kEnd)};
    }

    std::optional<KOVMathAxis> Axis() const
    {
        if (_values.size() < kRadiusOrPlaneThickness)
            return std::nullopt;
        return KOVMathAxis{KOVMathO + VectorAt(kOrigin), VectorAt(kFirstDirection),
                           VectorAt(kSecondDirection), VectorAt(kThirdDirection)};
    }

    std::optional<KOVMathPlane> Plane() const
    {
        const std::optional<KOVMathAxis> axis = Axis();
        if (!axis)
            return std::nullopt;
        return KOVMathPlane{axis->GetOrigin(), axis->GetFirstDirection(), axis->GetSecondDirection()};
    }

    std::optional<double> CylinderRadius() const { return ValueAt(kRadiusOrPlaneThickness); }
    std::optional<double> PlaneThickness() const { return ValueAt(kRadiusOrPlaneThickness); }
    std::optional<double> CylinderThickness() const { return ValueAt(kCylinderThickness); }

private:
    enum Offset : std::size_t {
        kStart = 0,
        kEnd = 3,
        kOrigin = 6,
        kFirstDirection = 9,
        kSecondDirection = 12,
        kThirdDirection = 15,
        kRadiusOrPlaneThickness = 18,
        kCylinderThickness = 19
    };

    KOVMathVector VectorAt(Offset at) const { return {_values[at], _values[at + 1], _values[at + 2]}; }
    std::optional<double> ValueAt(Offset at) const
    {
        return at < _values.size() ? std::optional{_values[at]} : std::nullopt;
    }

    std::vector<double> _values;
};
