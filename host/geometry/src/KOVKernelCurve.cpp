/*
 * Wraps kernel curves as free curves, as curves of edges and as curves on surfaces, and makes each
 * answer for its kind: line, circle, other conic or none of these. Both Make functions and
 * GetCurves go through MakeCurve, which picks the class by the carrier's type, so the casts inside
 * those classes need no check. An edge curve knows the surfaces that it lies on. It derives its
 * type from them, and its curves on them when first asked.
 */
#include "KOVKernelCurve.h"

#include <BndLib_Add3dCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis_Curve.hxx>

namespace {

KOVMathLine MathLineOf(const Geom_Line& line)
{
    return {FromKernel(line.Position().Location()), FromKernel(line.Position().Direction())};
}

// A curve has a role (free, of an edge, on a surface) and a kind. These add the kind to any role.
template <class Role>
class Line final : public Role, public KOVLine {
public:
    using Role::Role;
    KOVMathLine GetMathLine() const override
    {
        // The cast relies on MakeCurve, which picks this class for a Geom_Line carrier. The
        // carrier is reached through this because the base is a template parameter.
        return MathLineOf(static_cast<const Geom_Line&>(*this->GetCarrier()));
    }
};

// Serves an ellipse as it is, and is the base of Circle.
template <class Role>
class Conic : public Role, public virtual KOVConic {
public:
    using Role::Role;
    KOVMathPlane GetPlane() const override
    {
        return FromKernel(static_cast<const Geom_Conic&>(*this->GetCarrier()).Position());
    }
};

template <class Role>
class Circle final : public Conic<Role>, public KOVCircle {
public:
    using Conic<Role>::Conic;
    double GetRadius() const override
    {
        return static_cast<const Geom_Circle&>(*this->GetCarrier()).Radius();
    }
};

template <class Role, class... Arguments>
KOVHandle<Role> MakeCurve(const KOVGeoFactory_var& container, Handle(Geom_Curve) carrier,
                          const Arguments&... arguments)
{
    Require(!carrier.IsNull(), "An edge has no curve.");
    // A trimmed curve would hide its kind. Its parameters are those of the basis curve, so the
    // limits, which come separately, still hold.
    if (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(carrier))
        carrier = trimmed->BasisCurve();

    if (carrier->IsKind(STANDARD_TYPE(Geom_Line)))
        return KOVNew<Line<Role>>(container, carrier, arguments...);
    if (carrier->IsKind(STANDARD_TYPE(Geom_Circle)))
        return KOVNew<Circle<Role>>(container, carrier, arguments...);
    if (carrier->IsKind(STANDARD_TYPE(Geom_Ellipse)))
        return KOVNew<Conic<Role>>(container, carrier, arguments...);
    // Other carriers, such as splines, get the bare role, and answer to neither KOVLine nor
    // KOVConic.
    return KOVNew<Role>(container, carrier, arguments...);
}

KOVPCurveType TypeOnSurface(const KOVCurve* curve, const KOVSurface_var& surface)
{
    // The plane comes first, so a circle in a plane is a planar conic, while a circle on another
    // elementary surface is an isoline. An ellipse on that other surface is plain.
    if (KOVAnswers<KOVPlane>(surface) && KOVAnswers<KOVConic>(curve))
        return KOVPlanarConicType;
    if (KOVAnswers<KOVElementarySurface>(surface) &&
        (KOVAnswers<KOVLine>(curve) || KOVAnswers<KOVCircle>(curve)))
        return KOVIsoLineType;
    return KOVPlainPCurveType;
}

// Keeps the curve in space and the surface beside it. It has no curve in the surface's parameters,
// so evaluation gives points in space.
class PCurve : public KOVKernelCurve, public KOVPCurve {
public:
    PCurve(KOVGeoFactory_var container, Handle(Geom_Curve) carrier, const KOVCrvLimits& limits,
           KOVSurface_var surface)
        : KOVKernelCurve(std::move(container), std::move(carrier), limits), _surface(std::move(surface))
    {}

    KOVPCurveType GetType() const override { return TypeOnSurface(this, _surface); }
    KOVSurface_var GetSurface() const override { return _surface; }

private:
    KOVSurface_var _surface;
};

bool IsBlend(const KOVSurface_var& surface)
{
    return KOVAnswers<KOVFilletSurface>(surface) || KOVAnswers<KOVSweepSurface>(surface) ||
           KOVAnswers<KOVOffsetSurface>(surface);
}

} // namespace

// Curves should come from here rather than from the constructor, which gives a curve that answers
// for no kind.
KOVCurve_var KOVKernelCurve::Make(const KOVGeoFactory_var& container, const Handle(Geom_Curve) & carrier,
                                  const KOVCrvLimits& limits)
{
    return MakeCurve<KOVKernelCurve>(container, carrier, limits);
}

KOVKernelCurve::KOVKernelCurve(KOVGeoFactory_var container, Handle(Geom_Curve) carrier,
                               const KOVCrvLimits& limits)
    : KOVKernelGeometry(std::move(container)), _carrier(std::move(carrier)), _limits(limits)
{}

KOVMathBox KOVKernelCurve::GetBox() const
{
    return CallKernel("The box of a curve", [&] {
        Bnd_Box box;
        // Only the part within the limits counts: half a circle of radius 1, from 0 to pi, gives a
        // box of 2 by 1, not 2 by 2.
        BndLib_Add3dCurve::AddOptimal(GeomAdaptor_Curve{_carrier, _limits.low, _limits.high}, 0, box);
        return FromKernel(box);
    });
}

KOVMathPoint KOVKernelCurve::EvalPoint(double parameter) const
{
    // The limits are not consulted here: the parameter goes to the carrier as it is.
    return CallKernel("The evaluation of a curve", [&] { return FromKernel(_carrier->Value(parameter)); });
}

KOVMathVector KOVKernelCurve::EvalFirstDeriv(double parameter) const
{
    // The derivative by the parameter, not a unit vector: on a circle of radius 5 its length is 5.
    return CallKernel("The evaluation of a curve", [&] { return FromKernel(_carrier->DN(parameter, 1)); });
}

std::unique_ptr<KOVMathCurve> KOVKernelCurve::GetMathCurve() const
{
    // The result describes the whole line, circle or ellipse, without the limits. Other curves
    // give null, which callers must expect.
    if (const auto line = Handle(Geom_Line)::DownCast(_carrier))
        return std::make_unique<KOVMathLine>(MathLineOf(*line));
    if (const auto circle = Handle(Geom_Circle)::DownCast(_carrier))
        return std::make_unique<KOVMathCircle>(FromKernel(circle->Position()), circle->Radius());
    if (const auto ellipse = Handle(Geom_Ellipse)::DownCast(_carrier)) {
        return std::make_unique<KOVMathEllipse>(FromKernel(ellipse->Position()), ellipse->MajorRadius(),
                                                ellipse->MinorRadius());
    }
    return nullptr;
}

double KOVKernelCurve::ParameterOf(const KOVMathPoint& point) const
{
    return CallKernel("The projection on a curve", [&] {
        gp_Pnt foot;
        double parameter = 0;
        // The last argument keeps the foot from being moved to an end of the curve. The distance
        // that the call returns is dropped, so a point off the curve gets the parameter of its
        // foot without complaint, and the limits do not confine it.
        ShapeAnalysis_Curve{}.Project(_carrier, ToKernel(point), Precision::Confusion(), foot, parameter,
                                      false);
        return parameter;
    });
}

KOVEdgeCurve_var KOVKernelEdgeCurve::Make(const KOVGeoFactory_var& container,
                                          const Handle(Geom_Curve) & carrier, const KOVCrvLimits& limits,
                                          const std::vector<KOVSurface_var>& surfaces)
{
    return MakeCurve<KOVKernelEdgeCurve>(container, carrier, limits, surfaces);
}

KOVKernelEdgeCurve::KOVKernelEdgeCurve(KOVGeoFactory_var container, Handle(Geom_Curve) carrier,
                                       const KOVCrvLimits& limits, std::vector<KOVSurface_var> surfaces)
    : KOVKernelCurve(std::move(container), std::move(carrier), limits), _surfaces(std::move(surfaces))
{}

KOVEdgeCurveType KOVKernelEdgeCurve::GetType() const
{
    // Tested before the blends, so that a seam of a fillet surface is still a seam.
    if (_surfaces.size() == 2 && _surfaces[0] == _surfaces[1])
        return KOVSeamCurveType;
    if (std::ranges::any_of(_surfaces, IsBlend))
        return KOVMergedCurveType;

    const auto isPlanarConic = [&](const KOVSurface_var& surface) {
        return TypeOnSurface(this, surface) == KOVPlanarConicType;
    };
    const auto isCarried = [&](const KOVSurface_var& surface) {
        return TypeOnSurface(this, surface) == KOVIsoLineType ||
               (KOVAnswers<KOVPlane>(surface) && KOVAnswers<KOVLine>(this));
    };
    // One plane is enough for a conic, but lines and isolines must suit all the surfaces. An
    // ellipse between a plane and a cylinder is plain by the first test, and a line between them
    // by the second. A spline between two cylinders passes neither. With no surfaces the second
    // test holds, and the curve is plain.
    const bool exact =
        std::ranges::any_of(_surfaces, isPlanarConic) || std::ranges::all_of(_surfaces, isCarried);
    return exact ? KOVPlainEdgeCurveType : KOVIntersectionCurveType;
}

const std::vector<KOVCurve_var>& KOVKernelEdgeCurve::GetCurves() const
{
    // Empty can only mean not yet made, since an edge without surfaces gets one free curve below.
    // A seam gets two curves, both on its one surface.
    if (!_curves.empty())
        return _curves;
    for (const KOVSurface_var& surface : _surfaces)
        _curves.push_back(MakeCurve<PCurve>(GetContainer(), GetCarrier(), GetLimits(), surface));
    if (_surfaces.empty())
        _curves.push_back(KOVKernelCurve::Make(GetContainer(), GetCarrier(), GetLimits()));
    return _curves;
}
