// An unbounded line: the points origin + parameter * scale * direction. The default is the X axis.
#pragma once

#include "KOVMathCurve.h"

#include <optional>

// How two lines lie to each other.
enum KOVMathLinesDiagnostic {
    KOVMathLinesParallel = 0,
    KOVMathLinesNotParallel = 1,
    KOVMathLinesCoincident = 2
};

// A closest pair of points of two lines. Of parallel lines, the pair at the origin of the first.
struct KOVMathLinesApproach {
    double distance = 0;
    KOVMathPoint onFirst, onSecond;
    KOVMathLinesDiagnostic diagnostic = KOVMathLinesCoincident;
};

class KOVMathLine final : public KOVMathCurve {
public:
    KOVMathLine() = default;

    // The scale is 1, whatever the length of the vector.
    KOVMathLine(const KOVMathPoint& origin, const KOVMathVector& direction);

    // The scale is the distance between the points, so the second lies at parameter 1.
    KOVMathLine(const KOVMathPoint& origin, const KOVMathPoint& second);

    const KOVMathPoint& GetOrigin() const { return _origin; }
    const KOVMathDirection& GetDirection() const { return _direction; }
    double GetScale() const { return _scale; }

    void SetOrigin(const KOVMathPoint& origin) { _origin = origin; }
    void SetLineScale(double scale) { _scale = scale; }
    void ReverseDirection() { _direction = -_direction; }

    std::string_view IsA() const override { return "KOVMathLine"; }
    KOVMathPoint EvalPoint(double parameter) const override;

    // The point of the line nearest to a point, and the parameter of that projection.
    KOVMathPoint Project(const KOVMathPoint& point) const;
    double ParameterOf(const KOVMathPoint& point) const;

    double DistanceTo(const KOVMathPoint& point) const;
    double DistanceTo(const KOVMathLine& other) const { return ApproachTo(other).distance; }
    KOVMathLinesApproach ApproachTo(const KOVMathLine& other) const;

    // The one point of this line that the other passes within the tolerance; none for parallel lines.
    std::optional<KOVMathPoint> Intersect(const KOVMathLine& other,
                                          double tolerance = KOVGetDefaultTolerance().resolution) const;

private:
    KOVMathPoint _origin;
    KOVMathDirection _direction;
    double _scale = 1;
};

std::ostream& operator<<(std::ostream& out, const KOVMathLine& line);
