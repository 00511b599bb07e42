// Bounded surfaces and their kinds. A free-form surface that is none of the others is a KOVNurbsSurface.
#pragma once

#include "KOVCurve.h"
#include "KOVMathAxis.h"

KOV_DECLARE_HANDLE(KOVPlane);
KOV_DECLARE_HANDLE(KOVElementarySurface);
KOV_DECLARE_HANDLE(KOVCylinder);
KOV_DECLARE_HANDLE(KOVCone);
KOV_DECLARE_HANDLE(KOVSphere);
KOV_DECLARE_HANDLE(KOVTorus);
KOV_DECLARE_HANDLE(KOVNurbsSurface);
KOV_DECLARE_HANDLE(KOVProceduralSurface);
KOV_DECLARE_HANDLE(KOVTabulatedCylinder);
KOV_DECLARE_HANDLE(KOVRevolutionSurface);
KOV_DECLARE_HANDLE(KOVFilletSurface);
KOV_DECLARE_HANDLE(KOVSweepSurface);
KOV_DECLARE_HANDLE(KOVOffsetSurface);

struct KOVSurParam {
    double u = 0, v = 0;
};

struct KOVSurLimits {
    KOVCrvLimits u, v;

    KOVSurParam At(double ratioU, double ratioV) const { return {u.At(ratioU), v.At(ratioV)}; }
    KOVSurParam GetMiddle() const { return At(0.5, 0.5); }
};

// Which parameter stays constant along an iso-parametric curve.
enum KOVIsoParameter { KOVIsoParameterU, KOVIsoParameterV };

class KOVSurface : public virtual KOVGeometry {
public:
    // Finite. For the surface of a face they are its real extent, over both halves of a closed face.
    virtual KOVSurLimits GetLimits() const = 0;

    virtual KOVMathPoint EvalPoint(const KOVSurParam& param) const = 0;
    virtual KOVMathVector EvalFirstDerivU(const KOVSurParam& param) const = 0;

    // The surface's own normal, which knows nothing of material. That of an elementary surface points
    // away from its axis, centre or centre circle.
    virtual KOVMathDirection EvalNormal(const KOVSurParam& param) const = 0;

    // The plane or elementary surface that a procedural surface is exactly; else the surface itself.
    virtual KOVSurface_var GetEquivalentSurface() const = 0;
};

class KOVPlane : public virtual KOVSurface {
public:
    virtual KOVMathPlane GetMathPlane() const = 0;
};

// A cylinder, cone, sphere or torus. Its u is the angle about the third direction, from the first.
class KOVElementarySurface : public virtual KOVSurface {
public:
    // Right-handed.
    virtual KOVMathAxis GetAxis() const = 0;
};

class KOVCylinder : public virtual KOVElementarySurface {
public:
    virtual double GetRadius() const = 0;

    // Along the third direction, from the origin of the axis.
    double GetStartHeight() const { return GetLimits().v.low; }
    double GetEndHeight() const { return GetLimits().v.high; }
};

class KOVCone : public virtual KOVElementarySurface {
public:
    // Between the axis and a generator, in (0, pi / 2).
    virtual double GetHalfAngle() const = 0;

    // Also the point that stands for the cone: the origin of its axis is arbitrary.
    virtual KOVMathPoint GetApex() const = 0;
};

class KOVSphere : public virtual KOVElementarySurface {
public:
    virtual double GetRadius() const = 0;
};

class KOVTorus : public virtual KOVElementarySurface {
public:
    virtual double GetTubeRadius() const = 0;
    virtual double GetCenterCircleRadius() const = 0;

    // The range covered about the axis.
    double GetStartAngle() const { return GetLimits().u.low; }
    double GetEndAngle() const { return GetLimits().u.high; }
};

// On a free-form tube, u runs along the tube and v around it.
class KOVNurbsSurface : public virtual KOVSurface {};

// A surface that remembers how it was made: all the kinds below. An operation whose result is exactly a
// plane or an elementary surface, as a fillet along a line or a circle is, gives that surface instead.
class KOVProceduralSurface : public virtual KOVSurface {};

// A profile moved along a direction.
class KOVTabulatedCylinder : public virtual KOVProceduralSurface {
public:
    virtual KOVMathDirection GetDirection() const = 0;
    virtual KOVCurve_var GetProfile() const = 0;
};

// A profile turned about the third direction of an axis system.
class KOVRevolutionSurface : public virtual KOVProceduralSurface {
public:
    virtual KOVMathAxis GetAxis() const = 0;
};

// The modeler's fillets all have a constant radius.
class KOVFilletSurface : public virtual KOVProceduralSurface {
public:
    virtual double GetRadius() const = 0;
};

// A profile moved along a path. When the profile is closed, u runs along the path.
class KOVSweepSurface : public virtual KOVProceduralSurface {};

class KOVOffsetSurface : public virtual KOVProceduralSurface {
public:
    virtual KOVSurface_var GetBasisSurface() const = 0;

    // Along the basis's normal; on a fillet, away from the centres of its arcs, so that it adds to the
    // radius.
    virtual double GetOffset() const = 0;
};
