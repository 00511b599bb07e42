// Curves as a stretch of a kernel curve, their carrier.
#pragma once

#include "KOVKernelGeometry.h"

#include <Geom_Curve.hxx>

class KOVKernelCurve : public KOVKernelGeometry, public virtual KOVCurve {
public:
    // The curve answers KOVLine, KOVConic or KOVCircle as its carrier deserves.
    static KOVCurve_var Make(const KOVGeoFactory_var& container, const Handle(Geom_Curve) & carrier,
                             const KOVCrvLimits& limits);

    KOVKernelCurve(KOVGeoFactory_var container, Handle(Geom_Curve) carrier, const KOVCrvLimits& limits);

    KOVMathBox GetBox() const override;
    KOVCrvLimits GetLimits() const override { return _limits; }
    KOVMathPoint EvalPoint(double parameter) const override;
    KOVMathVector EvalFirstDeriv(double parameter) const override;
    std::unique_ptr<KOVMathCurve> GetMathCurve() const override;

    const Handle(Geom_Curve) & GetCarrier() const { return _carrier; }

    // Of the nearest point of the carrier, which may lie beyond the limits.
    double ParameterOf(const KOVMathPoint& point) const;

private:
    Handle(Geom_Curve) _carrier;
    KOVCrvLimits _limits;
};

class KOVKernelEdgeCurve : public KOVKernelCurve, public KOVEdgeCurve {
public:
    // `surfaces` has one entry for each side of the edge, so a seam lists its surface twice.
    static KOVEdgeCurve_var Make(const KOVGeoFactory_var& container, const Handle(Geom_Curve) & carrier,
                                 const KOVCrvLimits& limits, const std::vector<KOVSurface_var>& surfaces);

    KOVKernelEdgeCurve(KOVGeoFactory_var container, Handle(Geom_Curve) carrier, const KOVCrvLimits& limits,
                       std::vector<KOVSurface_var> surfaces);

    KOVEdgeCurveType GetType() const override;
    const std::vector<KOVCurve_var>& GetCurves() const override;

    const std::vector<KOVSurface_var>& GetSurfaces() const { return _surfaces; }

private:
    std::vector<KOVSurface_var> _surfaces;
    mutable std::vector<KOVCurve_var> _curves;
};
