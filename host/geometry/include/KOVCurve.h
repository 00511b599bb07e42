// Bounded curves, the curves of edges, and curves that lie on a surface.
#pragma once

#include "KOVGeometry.h"
#include "KOVMathConics.h"

#include <memory>
#include <vector>

KOV_DECLARE_HANDLE(KOVCurve);
KOV_DECLARE_HANDLE(KOVLine);
KOV_DECLARE_HANDLE(KOVConic);
KOV_DECLARE_HANDLE(KOVCircle);
KOV_DECLARE_HANDLE(KOVEdgeCurve);
KOV_DECLARE_HANDLE(KOVPCurve);
KOV_DECLARE_HANDLE(KOVSurface);

struct KOVCrvLimits {
    double low = 0, high = 0;

    // The parameter at a ratio from 0 (low) to 1 (high).
    double At(double ratio) const { return low + ratio * (high - low); }
    double GetLength() const { return high - low; }
};

class KOVCurve : public virtual KOVGeometry {
public:
    virtual KOVCrvLimits GetLimits() const = 0;
    virtual KOVMathPoint EvalPoint(double parameter) const = 0;
    virtual KOVMathVector EvalFirstDeriv(double parameter) const = 0;

    // A line, circle or ellipse; null for any other curve.
    virtual std::unique_ptr<KOVMathCurve> GetMathCurve() const = 0;

    KOVMathPoint GetStartPoint() const { return EvalPoint(GetLimits().low); }
    KOVMathPoint GetEndPoint() const { return EvalPoint(GetLimits().high); }
    bool IsClosed() const { return GetStartPoint().IsSame(GetEndPoint()); }
};

class KOVLine : public virtual KOVCurve {
public:
    virtual KOVMathLine GetMathLine() const = 0;
};

// A circle or an ellipse.
class KOVConic : public virtual KOVCurve {
public:
    // Its origin is the centre, and the curve turns counter-clockwise about its normal.
    virtual KOVMathPlane GetPlane() const = 0;
};

class KOVCircle : public virtual KOVConic {
public:
    virtual double GetRadius() const = 0;
};

// How the faces on either side of an edge meet.
enum KOVEdgeCurveType {
    KOVPlainEdgeCurveType = 0x3400003,    // in a line or a conic that the surfaces carry exactly; or no faces
    KOVIntersectionCurveType = 0x3410004, // in a general intersection
    KOVMergedCurveType = 0x3420004,       // one is on a fillet, sweep or offset surface
    KOVSeamCurveType = 0x3430004          // they are halves of one face
};

// The curve of an edge. It also answers KOVLine, KOVConic or KOVCircle when it is one. The halves of a
// closed edge share it, and its limits cover them both.
class KOVEdgeCurve : public virtual KOVCurve {
public:
    virtual KOVEdgeCurveType GetType() const = 0;

    // A KOVPCurve on each surface that meets there; for an edge without faces, one curve in space.
    virtual const std::vector<KOVCurve_var>& GetCurves() const = 0;
};

enum KOVPCurveType {
    KOVPlainPCurveType = 0x3700003,
    KOVPlanarConicType = 0x3710004, // a circle or an ellipse on a plane
    KOVIsoLineType = 0x3740004      // a line or a circle on a cylinder, cone, sphere or torus
};

class KOVPCurve : public virtual KOVCurve {
public:
    virtual KOVPCurveType GetType() const = 0;
    virtual KOVSurface_var GetSurface() const = 0;
};
