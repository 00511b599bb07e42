// Surfaces as a rectangle of a kernel surface, their carrier.
#pragma once

#include "KOVGeometricOperators.h"
#include "KOVKernelCurve.h"

#include <Geom_Surface.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <optional>

class ShapeAnalysis_Surface;

// How a surface was made, which the kernel forgets. A facet is a triangle of a mesh.
struct KOVSurfaceRecord {
    enum class Kind { None, Fillet, Sweep, Facet };

    Kind kind = Kind::None;
    double radius = 0; // of a fillet
};

// A free-form carrier that lies within the resolution of a linear extrusion or of a surface of revolution.
struct KOVSweptForm {
    enum class Kind { Extrusion, Revolution };

    Kind kind = Kind::Extrusion;
    // The direction of the rulings, as their parameter runs; or the axis, about which the parameter of the
    // circles turns positively.
    gp_Ax1 axis;
    // Of an extrusion: the curve that is moved, with its limits on the surface.
    Handle(Geom_Curve) profile;
    KOVCrvLimits profileLimits;

    KOVSweptForm Moved(const gp_Trsf& motion) const;
};

// What a fit found a carrier to be where its type does not say it: a swept or offset carrier that is a
// canonical form, or a free-form one that is a sweep. The surface answers as that.
struct KOVFoundShape {
    bool canonical = false;
    std::optional<KOVSweptForm> sweep;

    KOVFoundShape Moved(const gp_Trsf& motion) const;
};

class KOVKernelSurface : public KOVKernelGeometry, public virtual KOVSurface {
public:
    // The surface answers the interface of its kind, or of what it was found to be: a swept or offset carrier
    // that is a canonical form as free-form ones do, by that form; a free-form one that is a sweep as that
    // sweep. An analytic carrier must be right-handed.
    static KOVSurface_var Make(const KOVGeoFactory_var& container, const Handle(Geom_Surface) & carrier,
                               const KOVSurLimits& limits, const KOVSurfaceRecord& record = {},
                               const KOVFoundShape& found = {});

    KOVKernelSurface(KOVGeoFactory_var container, Handle(Geom_Surface) carrier, const KOVSurLimits& limits,
                     const KOVSurfaceRecord& record, const KOVFoundShape& found = {});
    ~KOVKernelSurface() override;

    KOVMathBox GetBox() const override;
    KOVSurLimits GetLimits() const override { return _limits; }
    KOVMathPoint EvalPoint(const KOVSurParam& param) const override;
    KOVMathVector EvalFirstDerivU(const KOVSurParam& param) const override;
    KOVMathDirection EvalNormal(const KOVSurParam& param) const override;
    KOVSurface_var GetEquivalentSurface() const override { return this; }

    const Handle(Geom_Surface) & GetCarrier() const { return _carrier; }
    const KOVSurfaceRecord& GetRecord() const { return _record; }
    const KOVFoundShape& GetFound() const { return _found; }

    // Parameters on the edges of its faces, where a canonical form is checked too.
    const std::vector<KOVSurParam>& GetOutline() const { return _outline; }
    void SetOutline(std::vector<KOVSurParam> outline) { _outline = std::move(outline); }

    // A canonical form found for it within some limits and tolerance, kept because finding one costs many
    // samples: its carrier and the limits of it that are covered; a null carrier when there is none.
    struct FoundForm {
        KOVSurLimits within;
        double tolerance = 0;
        Handle(Geom_Surface) carrier;
        KOVSurLimits limits;
    };
    // The form found within the limits; or, when asked, one found within limits around them.
    const FoundForm* FindForm(const KOVSurLimits& within, double tolerance, bool orAround = false) const;
    void KeepForm(FoundForm form) const;

    // The tube found for it at a tolerance, kept likewise; null when it has not been looked for.
    const std::optional<KOVTube>* FindTube(double tolerance) const;
    void KeepTube(double tolerance, const std::optional<KOVTube>& tube) const;

    // Of the nearest point of the carrier, which may lie beyond the limits.
    KOVSurParam ParamOf(const KOVMathPoint& point) const;

    // A kernel face over the limits.
    TopoDS_Shape MakeShape() const;

private:
    Handle(Geom_Surface) _carrier;
    KOVSurLimits _limits;
    KOVSurfaceRecord _record;
    KOVFoundShape _found;
    std::vector<KOVSurParam> _outline;
    mutable std::vector<FoundForm> _forms; // the latest last
    mutable std::vector<std::pair<double, std::optional<KOVTube>>> _tubes;
    mutable Handle(ShapeAnalysis_Surface) _projector;
};

// The sweep that a free-form carrier is within the tolerance over the limits, checked as canonical forms are:
// in every span between its knots, and at the outline. None for a carrier that is not free-form.
std::optional<KOVSweptForm> FitSweptForm(const Handle(Geom_Surface) & carrier, const KOVSurLimits& limits,
                                         double tolerance, const std::vector<KOVSurParam>& outline = {});

// Whether the surface's normal points towards the axis, over most of the limits.
bool FacesAxis(const Handle(Geom_Surface) & surface, const KOVSurLimits& limits, const gp_Ax1& axis);

// The surface inside any trimming.
Handle(Geom_Surface) Untrimmed(const Handle(Geom_Surface) & surface);

// The surface bounded along its unbounded parameters about the given limits, as wide again on each side. The
// kernel's projection searches an unbounded parameter near its origin only, and on the revolution of a line
// counted from far away it finds the other half of the cone.
Handle(Geom_Surface) BoundedAbout(const Handle(Geom_Surface) & surface, const KOVSurLimits& around);
