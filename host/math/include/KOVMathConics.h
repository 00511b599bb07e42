// Circles and ellipses, centred on the origin of their plane. The parameter is the angle from its first
// direction.
#pragma once

#include "KOVMathPlane.h"

// Points come from the plane's orthonormal frame: the cosine part runs along its first direction,
// the sine part along its second. The plane is held by value, so moving the caller's plane later
// leaves the curve where it is.
class KOVMathCircle final : public KOVMathCurve {
public:
    KOVMathCircle(const KOVMathPlane& plane, double radius) : _plane(plane), _radius(radius) {}

    const KOVMathPlane& GetPlane() const { return _plane; }
    const KOVMathPoint& GetCenter() const { return _plane.GetOrigin(); }
    double GetRadius() const { return _radius; }

    std::string_view IsA() const override { return "KOVMathCircle"; }
    KOVMathPoint EvalPoint(double angle) const override
    {
        return _plane.EvalPoint(_radius * std::cos(angle), _radius * std::sin(angle));
    }

private:
    KOVMathPlane _plane;
    double _radius;
};

class KOVMathEllipse final : public KOVMathCurve {
public:
    KOVMathEllipse(const KOVMathPlane& plane, double majorRadius, double minorRadius)
        : _plane(plane), _majorRadius(majorRadius), _minorRadius(minorRadius)
    {}

    const KOVMathPlane& GetPlane() const { return _plane; }
    const KOVMathPoint& GetCenter() const { return _plane.GetOrigin(); }
    double GetMajorRadius() const { return _majorRadius; }
    double GetMinorRadius() const { return _minorRadius; }

    std::string_view IsA() const override { return "KOVMathEllipse"; }
    KOVMathPoint EvalPoint(double angle) const override
    {
        // With unequal radii the parameter is not the polar angle of the point, except at
        // multiples of a quarter turn. Radii 4 and 2 at pi/4 give about (2.83, 1.41) in the plane,
        // seen from the centre at about 26.6 degrees.
        return _plane.EvalPoint(_majorRadius * std::cos(angle), _minorRadius * std::sin(angle));
    }

private:
    KOVMathPlane _plane;
    double _majorRadius;
    double _minorRadius;
};
