// Affine transformations: x -> matrix * x + vector. Apply one with *; in a * b, b acts first.
#pragma once

#include "KOVMathAxis.h"
#include "KOVMathPlane.h"

// The columns are the images of the three world directions. The default is the identity.
struct KOVMath3x3Matrix {
    std::array<KOVMathVector, 3> columns{KOVMathI, KOVMathJ, KOVMathK};

    double Determinant() const { return Dot(columns[0], Cross(columns[1], columns[2])); }

    // True for a similarity: angles are kept, and every length is multiplied by one factor.
    bool IsScaling() const;
};

KOVMathVector operator*(const KOVMath3x3Matrix& matrix, const KOVMathVector& vector);
KOVMath3x3Matrix operator*(const KOVMath3x3Matrix& a, const KOVMath3x3Matrix& b);

class KOVMathTransformation {
public:
    KOVMathTransformation() = default;
    KOVMathTransformation(const KOVMath3x3Matrix& matrix, const KOVMathVector& vector)
        : _matrix(matrix), _vector(vector)
    {}

    // Takes the world's axis system onto the given one.
    explicit KOVMathTransformation(const KOVMathAxis& placement);

    static KOVMathTransformation Translation(const KOVMathVector& vector);
    static KOVMathTransformation Rotation(const KOVMathLine& axis, double angle);
    static KOVMathTransformation Reflection(const KOVMathPlane& mirror);
    static KOVMathTransformation Scaling(const KOVMathPoint& center, double factor);
    // Stretches by one ratio along each direction of an axis system, about its origin.
    static KOVMathTransformation Affinity(const KOVMathAxis& axis, const KOVMathVector& ratios);

    const KOVMath3x3Matrix& GetMatrix() const { return _matrix; }
    const KOVMathVector& GetVector() const { return _vector; }

    bool IsIdentity() const;

    // Throws std::domain_error when the matrix is singular.
    KOVMathTransformation ComputeInverse() const;

private:
    KOVMath3x3Matrix _matrix;
    KOVMathVector _vector;
};

KOVMathTransformation operator*(const KOVMathTransformation& a, const KOVMathTransformation& b);
KOVMathPoint operator*(const KOVMathTransformation& t, const KOVMathPoint& point);
KOVMathVector operator*(const KOVMathTransformation& t, const KOVMathVector& vector);
KOVMathLine operator*(const KOVMathTransformation& t, const KOVMathLine& line);
KOVMathPlane operator*(const KOVMathTransformation& t, const KOVMathPlane& plane);
KOVMathAxis operator*(const KOVMathTransformation& t, const KOVMathAxis& axis);

std::ostream& operator<<(std::ostream& out, const KOVMathTransformation& transformation);
