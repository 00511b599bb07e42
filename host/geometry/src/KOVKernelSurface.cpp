/*
 * Builds surface objects over kernel carriers and answers the modeler's questions about them.
 * KOVKernelSurface::Make strips any trimming, then picks a class by what a fit found, by the
 * carrier's type, by the record of how it was made, and at last as a plain NURBS surface. The
 * classes differ in the interface they answer; boxes, points, normals and projections come from
 * the shared base, over the stored limits. Costly results (canonical forms, tubes, the projector,
 * an offset's basis) are worked out on demand or handed in by callers, and kept in mutable members
 * so that const methods can fill them.
 */
#include "KOVKernelSurface.h"

#include "KOVGeometricOperators.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BndLib_AddSurface.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_Curve.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_SweptSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <TopoDS_Face.hxx>

namespace {

constexpr const char* kEvaluation = "The evaluation of a surface";

// So many canonical forms, and so many tubes, are kept for a surface: those of its faces, for a few
// tolerances.
constexpr std::size_t kFormsKept = 8;

// Adds to what is kept, making room by dropping the earliest.
template <typename Found>
void KeepLatest(std::vector<Found>& kept, Found found)
{
    // Tested before adding, so the list never exceeds the limit. Entries leave in the order they
    // came, however often they are looked up: the ninth pushes out the first.
    if (kept.size() == kFormsKept)
        kept.erase(kept.begin());
    kept.push_back(std::move(found));
}

// The least margin, in the parameter, by which a surface is bounded about limits of little or no extent along
// it: a millimetre along a line.
constexpr double kLeastBoundingMargin = 1;

// The share of the way to the middle at which the normal stands in for that of a pole or an apex.
constexpr double kStepOffPole = 1e-6;

// Along u and along v. The kernel's derivative of any order is wrong on cones, so both come from D1.
std::pair<KOVMathVector, KOVMathVector> Derivatives(const Geom_Surface& surface, const KOVSurParam& param)
{
    gp_Pnt point;
    gp_Vec du, dv;
    CallKernel(kEvaluation, [&] { surface.D1(param.u, param.v, point, du, dv); });
    return {FromKernel(du), FromKernel(dv)};
}

// A surface with one interface of its kind, over one class of carrier.
template <class Interface, class Kernel>
class SurfaceOf : public KOVKernelSurface, public Interface {
public:
    using KernelClass = Kernel;
    using KOVKernelSurface::KOVKernelSurface;

protected:
    // The cast is unchecked. It holds because MakeFirstThatFits tests the carrier against
    // KernelClass before it constructs, and the classes made in other ways keep Geom_Surface
    // itself as their Kernel.
    const Kernel& Carrier() const { return static_cast<const Kernel&>(*GetCarrier()); }
};

class Plane final : public SurfaceOf<KOVPlane, Geom_Plane> {
public:
    using SurfaceOf::SurfaceOf;
    // Ax2 gives right-handed axes whatever the carrier has, so the normal agrees with the carrier
    // only because Make requires right-handed ones.
    KOVMathPlane GetMathPlane() const override { return FromKernel(Carrier().Position().Ax2()); }
};

template <class Interface, class Kernel>
class Elementary : public SurfaceOf<Interface, Kernel> {
public:
    using SurfaceOf<Interface, Kernel>::SurfaceOf;
    KOVMathAxis GetAxis() const override { return FromKernel(this->Carrier().Position()); }
};

class Cylinder final : public Elementary<KOVCylinder, Geom_CylindricalSurface> {
public:
    using Elementary::Elementary;
    double GetRadius() const override { return Carrier().Radius(); }
};

class Cone final : public Elementary<KOVCone, Geom_ConicalSurface> {
public:
    using Elementary::Elementary;
    // The kernel's semi-angle is signed, negative for a cone that narrows along its axis; -0.5 is
    // answered as 0.5.
    double GetHalfAngle() const override { return std::abs(Carrier().SemiAngle()); }
    KOVMathPoint GetApex() const override { return FromKernel(Carrier().Apex()); }
};

class Sphere final : public Elementary<KOVSphere, Geom_SphericalSurface> {
public:
    using Elementary::Elementary;
    double GetRadius() const override { return Carrier().Radius(); }
};

class Torus final : public Elementary<KOVTorus, Geom_ToroidalSurface> {
public:
    using Elementary::Elementary;
    double GetTubeRadius() const override { return Carrier().MinorRadius(); }
    double GetCenterCircleRadius() const override { return Carrier().MajorRadius(); }
};

template <class Interface, class Kernel = Geom_Surface>
class Procedural : public SurfaceOf<Interface, Kernel> {
public:
    using SurfaceOf<Interface, Kernel>::SurfaceOf;

    // The member has three states: an empty optional means not searched yet, a null handle inside
    // it means searched without success, and otherwise it holds the form. A failed search is thus
    // not repeated, and the surface then answers with itself.
    KOVSurface_var GetEquivalentSurface() const override
    {
        if (!_canonical) {
            _canonical = KOVJEBCreateSurfaceToCanonic(this->GetContainer(), this,
                                                      this->GetContainer()->GetResolution());
            this->GetContainer()->Remove(*_canonical);
        }
        return *_canonical ? *_canonical : KOVSurface_var{this};
    }

private:
    mutable std::optional<KOVSurface_var> _canonical;
};

class TabulatedCylinder final : public Procedural<KOVTabulatedCylinder, Geom_SurfaceOfLinearExtrusion> {
public:
    using Procedural::Procedural;
    KOVMathDirection GetDirection() const override { return FromKernel(Carrier().Direction()); }
    KOVCurve_var GetProfile() const override
    {
        // In the kernel's extrusions u runs along the basis curve and v along the direction, so
        // the u limits are the profile's.
        return KOVKernelCurve::Make(GetContainer(), Carrier().BasisCurve(), GetLimits().u);
    }
};

class Revolution final : public Procedural<KOVRevolutionSurface, Geom_SurfaceOfRevolution> {
public:
    using Procedural::Procedural;
    KOVMathAxis GetAxis() const override
    {
        return {FromKernel(Carrier().Location()), FromKernel(Carrier().Direction())};
    }
};

// A free-form carrier found to be a linear extrusion.
class SplineExtrusion final : public Procedural<KOVTabulatedCylinder> {
public:
    using Procedural::Procedural;
    KOVMathDirection GetDirection() const override { return FromKernel(gp_Vec{Sweep().axis.Direction()}); }
    KOVCurve_var GetProfile() const override
    {
        // The profile brings its own limits, as a free-form carrier does not promise which of its
        // parameters follows the profile.
        return KOVKernelCurve::Make(GetContainer(), Sweep().profile, Sweep().profileLimits);
    }

private:
    // Dereferenced without a test: MakeAsFound creates this class only when a sweep of the
    // extrusion kind is present.
    const KOVSweptForm& Sweep() const { return *GetFound().sweep; }
};

// A free-form carrier found to be a surface of revolution.
class SplineRevolution final : public Procedural<KOVRevolutionSurface> {
public:
    using Procedural::Procedural;
    KOVMathAxis GetAxis() const override
    {
        const gp_Ax1& axis = GetFound().sweep->axis;
        return {FromKernel(axis.Location()), FromKernel(gp_Vec{axis.Direction()})};
    }
};

// A swept or offset carrier that is a canonical form: it answers by that form, which it keeps, and not as a
// kind of sweep.
using Formed = Procedural<KOVProceduralSurface>;

class Fillet final : public Procedural<KOVFilletSurface> {
public:
    using Procedural::Procedural;
    double GetRadius() const override { return GetRecord().radius; }
};

class Offset final : public Procedural<KOVOffsetSurface, Geom_OffsetSurface> {
public:
    using Procedural::Procedural;

    // Made on first request. An offset shares the parameters of its basis, so the same limits
    // apply, and passing the record on lets the basis of an offset fillet still answer as a fillet
    // with its radius.
    KOVSurface_var GetBasisSurface() const override
    {
        if (!_basis)
            _basis = Make(GetContainer(), Carrier().BasisSurface(), GetLimits(), GetRecord());
        return _basis;
    }

    // The kernel measures along the basis normal. For a fillet whose normal points to the centre
    // of its arcs the sign is turned, so a positive answer leads away from the centre: a stored 2
    // becomes -2.
    double GetOffset() const override
    {
        const bool inwards =
            GetRecord().kind == KOVSurfaceRecord::Kind::Fillet && FilletNormalPointsInwards();
        return inwards ? -Carrier().Offset() : Carrier().Offset();
    }

private:
    // The curvature of the arcs is the principal one nearer to 1 / radius; it is positive towards the normal.
    bool FilletNormalPointsInwards() const
    {
        // Judged at the middle of the limits alone. With radius 5 and curvatures 0.2 and -0.01 the
        // misfits are 0 and 0.95, so 0.2 is taken for the arcs, and being positive it puts their
        // centre on the normal's side. The absolute value lets arcs curving either way match the
        // radius.
        return CallKernel(kEvaluation, [&] {
            const auto [u, v] = GetLimits().GetMiddle();
            GeomLProp_SLProps local{Carrier().BasisSurface(), u, v, 2, Precision::Confusion()};
            const auto misfit = [&](double k) { return std::abs(std::abs(k) * GetRecord().radius - 1); };
            return std::ranges::min({local.MinCurvature(), local.MaxCurvature()}, {}, misfit) > 0;
        });
    }

    mutable KOVSurface_var _basis;
};

// Tries the classes in the order listed and constructs the first whose kernel class the carrier
// is, or one derived from it. The recursion ends at the last class with null, which tells Make to
// go on to the record. No found shape is passed on, so the new surface holds an empty one.
template <class Surface, class... Others>
KOVSurface_var MakeFirstThatFits(const KOVGeoFactory_var& container, const Handle(Geom_Surface) & carrier,
                                 const KOVSurLimits& limits, const KOVSurfaceRecord& record)
{
    if (carrier->IsKind(Surface::KernelClass::get_type_descriptor()))
        return KOVNew<Surface>(container, carrier, limits, record);
    if constexpr (sizeof...(Others) > 0)
        return MakeFirstThatFits<Others...>(container, carrier, limits, record);
    return nullptr;
}

// As what a fit found it to be; null when it answers as its type says.
KOVSurface_var MakeAsFound(const KOVGeoFactory_var& container, const Handle(Geom_Surface) & carrier,
                           const KOVSurLimits& limits, const KOVSurfaceRecord& record,
                           const KOVFoundShape& found)
{
    // What the modeler made keeps the kind it was made as.
    if (record.kind != KOVSurfaceRecord::Kind::None)
        return nullptr;
    // A sweep is either an extrusion or a revolution, so the next test needs no look at the kind.
    if (found.sweep && found.sweep->kind == KOVSweptForm::Kind::Extrusion)
        return KOVNew<SplineExtrusion>(container, carrier, limits, record, found);
    if (found.sweep)
        return KOVNew<SplineRevolution>(container, carrier, limits, record, found);
    // The canonical flag counts for swept and offset carriers only; on any other carrier it is
    // passed over and the type decides.
    const bool procedural = carrier->IsKind(STANDARD_TYPE(Geom_SweptSurface)) ||
                            carrier->IsKind(STANDARD_TYPE(Geom_OffsetSurface));
    return found.canonical && procedural ? KOVNew<Formed>(container, carrier, limits, record, found)
                                         : nullptr;
}

} // namespace

// Works on a copy. A revolution may have no profile, hence the test. The profile's limits are
// carried over unchanged, which suits a rigid motion; a scaling could change the parameters of a
// kernel curve such as a line.
KOVSweptForm KOVSweptForm::Moved(const gp_Trsf& motion) const
{
    KOVSweptForm moved = *this;
    moved.axis.Transform(motion);
    if (profile)
        moved.profile = Handle(Geom_Curve)::DownCast(profile->Transformed(motion));
    return moved;
}

KOVFoundShape KOVFoundShape::Moved(const gp_Trsf& motion) const
{
    return {canonical, sweep ? std::optional{sweep->Moved(motion)} : std::nullopt};
}

Handle(Geom_Surface) Untrimmed(const Handle(Geom_Surface) & surface)
{
    const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface);
    return trimmed ? trimmed->BasisSurface() : surface;
}

// Each parameter is treated by itself: one that is already bounded keeps its natural range, so a
// cylinder is cut along its axis but keeps its full turn.
Handle(Geom_Surface) BoundedAbout(const Handle(Geom_Surface) & surface, const KOVSurLimits& around)
{
    KOVSurLimits bounds;
    surface->Bounds(bounds.u.low, bounds.u.high, bounds.v.low, bounds.v.high);
    // The kernel marks an unbounded end with a huge finite number, which a test for a
    // floating-point infinity would miss.
    const auto isOpen = [](const KOVCrvLimits& range) {
        return Precision::IsInfinite(range.low) || Precision::IsInfinite(range.high);
    };
    if (!isOpen(bounds.u) && !isOpen(bounds.v))
        return surface;
    const auto bound = [&](KOVCrvLimits& range, const KOVCrvLimits& about) {
        // Written as a negation so that limits that are not numbers are refused along with
        // reversed ones. The range then stays open, and the surface is returned as it came.
        if (!isOpen(range) || !(about.low <= about.high))
            return;
        // Limits of 10 to 30 give a margin of 20 and bounds of -10 to 50; limits of 5 to 5 have no
        // length, so the least margin gives 4 to 6.
        const double margin = std::max(kLeastBoundingMargin, about.GetLength());
        range = {about.low - margin, about.high + margin};
    };
    bound(bounds.u, around.u);
    bound(bounds.v, around.v);
    if (isOpen(bounds.u) || isOpen(bounds.v))
        return surface;
    return new Geom_RectangularTrimmedSurface{surface, bounds.u.low, bounds.u.high, bounds.v.low,
                                              bounds.v.high};
}

KOVSurface_var KOVKernelSurface::Make(const KOVGeoFactory_var& container,
                                      const Handle(Geom_Surface) & carrier, const KOVSurLimits& limits,
                                      const KOVSurfaceRecord& record, const KOVFoundShape& found)
{
    // The type tests below would see only the trimming of a trimmed surface, not what is inside.
    // The extent is not lost, as the limits are passed separately.
    const Handle(Geom_Surface) basis = Untrimmed(carrier);
    if (KOVSurface_var surface = MakeAsFound(container, basis, limits, record, found))
        return surface;
    if (KOVSurface_var surface =
            MakeFirstThatFits<Plane, Cylinder, Cone, Sphere, Torus, TabulatedCylinder, Revolution, Offset>(
                container, basis, limits, record))
        return surface;
    // The record is consulted only after the carrier's type, so a fillet whose carrier is a
    // cylinder answers as a cylinder and not as a fillet.
    if (record.kind == KOVSurfaceRecord::Kind::Fillet)
        return KOVNew<Fillet>(container, basis, limits, record);
    if (record.kind == KOVSurfaceRecord::Kind::Sweep)
        return KOVNew<Procedural<KOVSweepSurface>>(container, basis, limits, record);
    return KOVNew<SurfaceOf<KOVNurbsSurface, Geom_Surface>>(container, basis, limits, record);
}

KOVKernelSurface::KOVKernelSurface(KOVGeoFactory_var container, Handle(Geom_Surface) carrier,
                                   const KOVSurLimits& limits, const KOVSurfaceRecord& record,
                                   const KOVFoundShape& found)
    : KOVKernelGeometry(std::move(container)), _carrier(std::move(carrier)), _limits(limits), _record(record),
      _found(found)
{}

// Defined here because the header only declares ShapeAnalysis_Surface, and releasing the
// projector's handle needs the complete type.
KOVKernelSurface::~KOVKernelSurface() = default;

KOVMathBox KOVKernelSurface::GetBox() const
{
    return CallKernel("The box of a surface", [&] {
        const auto& [u, v] = _limits;
        Bnd_Box box;
        BndLib_AddSurface::AddOptimal(GeomAdaptor_Surface{_carrier, u.low, u.high, v.low, v.high}, 0, box);
        return FromKernel(box);
    });
}

KOVMathPoint KOVKernelSurface::EvalPoint(const KOVSurParam& param) const
{
    return CallKernel(kEvaluation, [&] { return FromKernel(_carrier->Value(param.u, param.v)); });
}

KOVMathVector KOVKernelSurface::EvalFirstDerivU(const KOVSurParam& param) const
{
    return Derivatives(*_carrier, param).first;
}

// The normal is the cross product of the derivatives along u and v, in that order, so it follows
// the carrier's orientation and not that of a face.
KOVMathDirection KOVKernelSurface::EvalNormal(const KOVSurParam& param) const
{
    const auto across = [&](const KOVSurParam& at) {
        const auto [du, dv] = Derivatives(*_carrier, at);
        return Cross(du, dv);
    };
    if (const KOVMathVector normal = across(param); !normal.IsNull())
        return normal;

    // At a pole or an apex one derivative vanishes and the product with it. A point a millionth of
    // the way to the middle is used instead; there the product is small in proportion to the step,
    // and dividing by the step brings it back to an ordinary size.
    const KOVSurParam middle = _limits.GetMiddle();
    const KOVMathVector beside =
        across({std::lerp(param.u, middle.u, kStepOffPole), std::lerp(param.v, middle.v, kStepOffPole)});
    return beside / kStepOffPole;
}

// A null result means that no search is on record; a form with a null carrier means that a search
// was made and found nothing. Tolerances must be equal exactly, so a form found at a tighter one
// is not reused.
const KOVKernelSurface::FoundForm* KOVKernelSurface::FindForm(const KOVSurLimits& within, double tolerance,
                                                              bool orAround) const
{
    const auto same = [](const KOVCrvLimits& a, const KOVCrvLimits& b) {
        return a.low == b.low && a.high == b.high;
    };
    const auto around = [](const KOVCrvLimits& a, const KOVCrvLimits& b) {
        return a.low <= b.low && a.high >= b.high;
    };
    // An exact match anywhere in the list goes before a wider one. In the second pass only
    // successes count: a form that fits over 0 to 10 also fits over 2 to 5, but a failure over 0
    // to 10 says nothing about the smaller part.
    for (const bool exactly : {true, false}) {
        if (!exactly && !orAround)
            break;
        const auto fits = [&](const FoundForm& form) {
            const auto& [u, v] = form.within;
            return form.tolerance == tolerance &&
                   (exactly ? same(u, within.u) && same(v, within.v)
                            : form.carrier && around(u, within.u) && around(v, within.v));
        };
        if (const auto found = std::ranges::find_if(_forms, fits); found != _forms.end())
            return &*found;
    }
    return nullptr;
}

// Adding may drop or move the entries, so a pointer got earlier from FindForm must not be used
// after this call.
void KOVKernelSurface::KeepForm(FoundForm form) const
{
    KeepLatest(_forms, std::move(form));
}

// A pointer to an empty optional means that the search was made and there is no tube. The pointer
// lasts only until the next KeepTube.
const std::optional<KOVTube>* KOVKernelSurface::FindTube(double tolerance) const
{
    const auto found = std::ranges::find(_tubes, tolerance, &decltype(_tubes)::value_type::first);
    return found == _tubes.end() ? nullptr : &found->second;
}

void KOVKernelSurface::KeepTube(double tolerance, const std::optional<KOVTube>& tube) const
{
    KeepLatest(_tubes, {tolerance, tube});
}

// The projector is built at the first call and reused. It stays valid because carrier and limits
// are set only at construction.
KOVSurParam KOVKernelSurface::ParamOf(const KOVMathPoint& point) const
{
    return CallKernel("The projection on a surface", [&] {
        if (!_projector)
            _projector = new ShapeAnalysis_Surface{BoundedAbout(_carrier, _limits)};
        const gp_Pnt2d uv = _projector->ValueOfUV(ToKernel(point), Precision::Confusion());
        return KOVSurParam{uv.X(), uv.Y()};
    });
}

// The last argument is the length below which a side counts as degenerate, as at a pole. This call
// is not wrapped in CallKernel, so a kernel exception from Face reaches the caller as it is.
TopoDS_Shape KOVKernelSurface::MakeShape() const
{
    const auto& [u, v] = _limits;
    return BRepBuilderAPI_MakeFace{_carrier, u.low, u.high, v.low, v.high, Precision::Confusion()}.Face();
}
