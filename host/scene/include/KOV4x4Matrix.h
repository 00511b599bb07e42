// The homogeneous matrix that places a bag of representations. The default is the identity.
#pragma once

#include "KOVMathTransformation.h"

class KOV4x4Matrix {
public:
    KOV4x4Matrix() = default;
    explicit KOV4x4Matrix(const KOVMathTransformation& transformation) : _transformation(transformation) {}

    // Its last row is always (0, 0, 0, 1), so it is an affine transformation.
    const KOVMathTransformation& GetTransformation() const { return _transformation; }

private:
    KOVMathTransformation _transformation;
};
