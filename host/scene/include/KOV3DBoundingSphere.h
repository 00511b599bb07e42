// The sphere that bounds a representation, in the scene graph's single precision. The default is empty.
#pragma once

#include "KOVMathBox.h"
#include "KOVMathTransformation.h"

#include <array>

class KOV3DBoundingSphere {
public:
    KOV3DBoundingSphere() = default;
    KOV3DBoundingSphere(const KOVMathPoint& center, double radius);

    // Through the corners of a box.
    explicit KOV3DBoundingSphere(const KOVMathBox& box);

    bool IsEmpty() const { return _radius < 0; }

    // An empty sphere lies at the origin.
    KOVMathPoint GetCenter() const { return {_center[0], _center[1], _center[2]}; }
    double GetRadius() const { return IsEmpty() ? 0 : _radius; }

    // The cube around the sphere.
    KOVMathBox GetBox() const;

    // Becomes the smallest sphere that holds both.
    KOV3DBoundingSphere& operator+=(const KOV3DBoundingSphere& other);

private:
    std::array<float, 3> _center{};
    float _radius = -1;
};

KOV3DBoundingSphere operator*(const KOVMathTransformation& transformation, const KOV3DBoundingSphere& sphere);
