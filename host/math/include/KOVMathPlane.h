// An oriented plane with an orthonormal frame: its normal is first x second. The default is the XY plane.
#pragma once

#include "KOVMathLine.h"

// How two planes lie to each other.
enum KOVMathPlanesDiagnostic {
    KOVMathPlanesParallel = 0,
    KOVMathPlanesSecant = 1,
    KOVMathPlanesCoincident = 2
};

class KOVMathPlane {
public:
    KOVMathPlane() = default;
    KOVMathPlane(const KOVMathPoint& origin, const KOVMathVector& normal);

    // The first direction is kept and the second made orthogonal to it. Vectors that span no plane
    // give some plane that contains them.
    KOVMathPlane(const KOVMathPoint& origin, const KOVMathVector& first, const KOVMathVector& second);

    // Through three points: origin a, first direction towards b.
    KOVMathPlane(const KOVMathPoint& a, const KOVMathPoint& b, const KOVMathPoint& c);

    const KOVMathPoint& GetOrigin() const { return _origin; }
    const KOVMathDirection& GetFirstDirection() const { return _first; }
    const KOVMathDirection& GetSecondDirection() const { return _second; }
    KOVMathDirection GetNormal() const { return Cross(_first, _second); }

    void SetOrigin(const KOVMathPoint& origin) { _origin = origin; }

    KOVMathPoint EvalPoint(double u, double v) const { return _origin + u * _first + v * _second; }
    KOVMathPoint Project(const KOVMathPoint& point) const;

    // Signed: positive on the side of the normal. Most callers want UnsignedDistanceTo.
    double DistanceTo(const KOVMathPoint& point) const { return Dot(point - _origin, GetNormal()); }
    double UnsignedDistanceTo(const KOVMathPoint& point) const { return std::abs(DistanceTo(point)); }

    // Secant planes write their line: along this normal x the other, from its point nearest this origin.
    KOVMathPlanesDiagnostic Intersect(const KOVMathPlane& other, KOVMathLine& line) const;
    KOVMathPlanesDiagnostic RelationTo(const KOVMathPlane& other) const;

    // The one point where a line crosses; none for a line that runs along the plane, in it or not.
    std::optional<KOVMathPoint> Intersect(const KOVMathLine& line) const;

private:
    KOVMathPoint _origin;
    KOVMathDirection _first{KOVMathI};
    KOVMathDirection _second{KOVMathJ};
};

std::ostream& operator<<(std::ostream& out, const KOVMathPlane& plane);
