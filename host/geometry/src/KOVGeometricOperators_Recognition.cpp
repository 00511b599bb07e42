// Canonical forms and tubes. The kernel has no recogniser, so shapes are fitted to samples and then checked.
#include "KOVGeometricOperators.h"
#include "KOVKernelSurface.h"
#include "KOVShapeFitting.h"

#include <BSplCLib.hxx>
#include <ElSLib.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <numeric>
#include <type_traits>

namespace {

// Along each parameter, for the fit. The count of steps is prime, so that samples do not all fall on a
// spline's knots.
constexpr int kSampleCount = 12;

// The checks: so many in each span between knots, and at least so many over the limits; but never more than
// the most along one parameter, which bounds the cost of a surface.
constexpr int kChecksPerSpan = 4;
constexpr int kLeastChecks = 24;
constexpr int kMostChecks = 256;

// The share of the tolerance within which two forms stray as far.
constexpr double kAsFar = 0.01;

double RatioOf(int sample)
{
    return sample / (kSampleCount - 1.0);
}

std::vector<double> KnotsOf(const GeomAdaptor_Surface& adaptor, KOVIsoParameter along)
{
    const bool u = along == KOVIsoParameterU;
    const int count = u ? adaptor.NbUIntervals(GeomAbs_CN) : adaptor.NbVIntervals(GeomAbs_CN);
    TColStd_Array1OfReal bounds{1, count + 1};
    u ? adaptor.UIntervals(bounds, GeomAbs_CN) : adaptor.VIntervals(bounds, GeomAbs_CN);
    return {bounds.begin(), bounds.end()};
}

std::vector<double> KnotsOf(const Handle(Geom_Curve) & curve)
{
    const GeomAdaptor_Curve adaptor{curve};
    TColStd_Array1OfReal bounds{1, adaptor.NbIntervals(GeomAbs_CN) + 1};
    adaptor.Intervals(bounds, GeomAbs_CN);
    return {bounds.begin(), bounds.end()};
}

// A kernel surface evaluated as ours are: a normal at a pole is that of a point just beside it.
class Sampler {
public:
    Sampler(const Handle(Geom_Surface) & surface, const KOVSurLimits& limits)
        : _surface(surface), _limits(limits)
    {}

    gp_Pnt Point(const KOVSurParam& param) const { return _surface->Value(param.u, param.v); }

    gp_Vec Normal(const KOVSurParam& param) const
    {
        if (const gp_Vec normal = Across(param); normal.SquareMagnitude() > 0)
            return normal;
        constexpr double kStepOffPole = 1e-6;
        const KOVSurParam middle = _limits.GetMiddle();
        return Across(
            {std::lerp(param.u, middle.u, kStepOffPole), std::lerp(param.v, middle.v, kStepOffPole)});
    }

    // A point and its normal, from one evaluation.
    void Add(KOVSurfaceSamples& samples, const KOVSurParam& param) const
    {
        gp_Pnt point;
        gp_Vec du, dv;
        _surface->D1(param.u, param.v, point, du, dv);
        const gp_Vec normal = du.Crossed(dv);
        samples.points.push_back(FromKernel(point));
        samples.normals.push_back(FromKernel(normal.SquareMagnitude() > 0 ? normal : Normal(param)));
    }

    KOVSurfaceSamples FitSamples() const
    {
        KOVSurfaceSamples samples;
        for (int i = 0; i < kSampleCount; ++i) {
            for (int j = 0; j < kSampleCount; ++j)
                Add(samples, _limits.At(RatioOf(i), RatioOf(j)));
        }
        return samples;
    }

    // Every span between knots, and the outline that lies within the limits.
    std::vector<gp_Pnt> CheckPoints(const std::vector<KOVSurParam>& outline) const
    {
        const GeomAdaptor_Surface adaptor{_surface};
        const std::vector<double> us = CheckParameters(_limits.u, KnotsOf(adaptor, KOVIsoParameterU));
        const std::vector<double> vs = CheckParameters(_limits.v, KnotsOf(adaptor, KOVIsoParameterV));
        std::vector<gp_Pnt> points;
        points.reserve(us.size() * vs.size() + outline.size());
        AddGrid(points, us, vs);
        const auto within = [](double at, const KOVCrvLimits& range) {
            const double margin = kTolerance.epsilon * std::max(1.0, range.GetLength());
            return at >= range.low - margin && at <= range.high + margin;
        };
        for (const KOVSurParam& param : outline) {
            if (within(param.u, _limits.u) && within(param.v, _limits.v))
                points.push_back(Point(param));
        }
        return points;
    }

private:
    static constexpr KOVTolerance kTolerance = KOVGetDefaultTolerance();

    // The points at each u and v, row after row. A polynomial spline combines its poles in the parameter of
    // lower degree first, in u when the degrees are equal; its isolines at a value of that parameter give its
    // own points to the last bit, with the span found and the poles combined once for a whole line.
    void AddGrid(std::vector<gp_Pnt>& points, const std::vector<double>& us,
                 const std::vector<double>& vs) const
    {
        const auto spline = Handle(Geom_BSplineSurface)::DownCast(_surface);
        const bool polynomial = spline && !spline->IsURational() && !spline->IsVRational();
        const bool byRows = polynomial && spline->UDegree() <= spline->VDegree() && !spline->IsUPeriodic();
        const bool byColumns = polynomial && spline->UDegree() > spline->VDegree() && !spline->IsVPeriodic();
        const std::size_t first = points.size();
        points.resize(first + us.size() * vs.size());
        const auto at = [&](std::size_t i, std::size_t j) -> gp_Pnt& {
            return points[first + i * vs.size() + j];
        };
        if (byRows) {
            for (std::size_t i = 0; i < us.size(); ++i)
                std::ranges::copy(PointsAlong(spline->UIso(us[i]), vs), &at(i, 0));
            return;
        }
        if (byColumns) {
            for (std::size_t j = 0; j < vs.size(); ++j) {
                const std::vector<gp_Pnt> column = PointsAlong(spline->VIso(vs[j]), us);
                for (std::size_t i = 0; i < us.size(); ++i)
                    at(i, j) = column[i];
            }
            return;
        }
        for (std::size_t i = 0; i < us.size(); ++i) {
            for (std::size_t j = 0; j < vs.size(); ++j)
                at(i, j) = Point({us[i], vs[j]});
        }
    }

    gp_Vec Across(const KOVSurParam& param) const
    {
        gp_Pnt point;
        gp_Vec du, dv;
        _surface->D1(param.u, param.v, point, du, dv);
        return du.Crossed(dv);
    }

    Handle(Geom_Surface) _surface;
    KOVSurLimits _limits;
};

// In a half plane through the axis of a form: the distance from the axis, and the height along it.
std::pair<double, double> MeridianOf(const gp_Pnt& point, const gp_Ax1& axis)
{
    const gp_Vec offset{axis.Location(), point};
    const double height = offset.Dot(gp_Vec{axis.Direction()});
    return {offset.Crossed(gp_Vec{axis.Direction()}).Magnitude(), height};
}

// The distance from points to a canonical form, in closed form, its kind told once for all of them.
std::function<double(const gp_Pnt&)> DistancesTo(const Geom_Surface& form)
{
    if (const auto* plane = dynamic_cast<const Geom_Plane*>(&form))
        return [plane = plane->Pln()](const gp_Pnt& point) { return plane.Distance(point); };
    if (const auto* cylinder = dynamic_cast<const Geom_CylindricalSurface*>(&form)) {
        return [axis = cylinder->Axis(), radius = cylinder->Radius()](const gp_Pnt& point) {
            return std::abs(MeridianOf(point, axis).first - radius);
        };
    }
    if (const auto* sphere = dynamic_cast<const Geom_SphericalSurface*>(&form)) {
        return [centre = sphere->Location(), radius = sphere->Radius()](const gp_Pnt& point) {
            return std::abs(point.Distance(centre) - radius);
        };
    }
    if (const auto* torus = dynamic_cast<const Geom_ToroidalSurface*>(&form)) {
        return [axis = torus->Axis(), major = torus->MajorRadius(),
                minor = torus->MinorRadius()](const gp_Pnt& point) {
            const auto [across, height] = MeridianOf(point, axis);
            return std::abs(std::hypot(across - major, height) - minor);
        };
    }
    const auto& cone = dynamic_cast<const Geom_ConicalSurface&>(form);
    const double angle = std::abs(cone.SemiAngle());
    const gp_Ax1 opening = cone.SemiAngle() < 0 ? cone.Axis().Reversed() : cone.Axis();
    return [angle, apex = gp_Ax1{cone.Apex(), opening.Direction()}](const gp_Pnt& point) {
        const auto [across, height] = MeridianOf(point, apex);
        if (across * std::sin(angle) + height * std::cos(angle) < 0) // behind the apex
            return std::hypot(across, height);
        return std::abs(across * std::cos(angle) - height * std::sin(angle));
    };
}

// How far the points stray from the form; beyond the tolerance, no further than the first point that does.
double StrayFrom(const Geom_Surface& form, const std::vector<gp_Pnt>& points, double tolerance)
{
    const auto distanceTo = DistancesTo(form);
    double stray = 0;
    for (const gp_Pnt& point : points) {
        stray = std::max(stray, distanceTo(point));
        if (!(stray <= tolerance))
            return stray;
    }
    return stray;
}

// The refinement of a form weighs no more than so many of the check points.
constexpr std::size_t kMostRefiningPoints = 256;

std::vector<gp_Pnt> Thinned(const std::vector<gp_Pnt>& points, std::size_t most)
{
    if (points.size() <= most)
        return points;
    std::vector<gp_Pnt> thinned;
    thinned.reserve(most);
    for (std::size_t i = 0; i < most; ++i)
        thinned.push_back(points[i * points.size() / most]);
    return thinned;
}

struct Candidate {
    Handle(Geom_Surface) carrier;
    double stray;
};

// A least-squares fit, refined on the check points unless it already lies within rounding of them: the fit
// follows the normals, which a narrow band or an approximation leaves loose.
std::optional<Candidate> Refined(const Handle(Geom_Surface) & fitted, const std::vector<gp_Pnt>& checks,
                                 const std::vector<gp_Pnt>& refining, double tolerance)
{
    if (!fitted)
        return std::nullopt;
    Candidate candidate{fitted, StrayFrom(*fitted, checks, tolerance)};
    if (candidate.stray <= kAsFar * tolerance)
        return candidate;
    const Handle(Geom_Surface) refined = RefineForm(fitted, refining, tolerance);
    if (refined == fitted)
        return candidate;
    // The start follows the normals as well as the points: it gives way only to a form that strays less.
    const double stray = StrayFrom(*refined, checks, tolerance);
    return stray < candidate.stray - kAsFar * tolerance ? Candidate{refined, stray} : candidate;
}

// The parameters of points on a form, its kind told once for all of them.
using ParamsOnForm = std::function<KOVSurParam(const gp_Pnt&)>;

ParamsOnForm ParamsOn(const Geom_Surface& form)
{
    const auto on = [](const auto& shape) -> ParamsOnForm {
        return [shape](const gp_Pnt& point) {
            KOVSurParam param;
            ElSLib::Parameters(shape, point, param.u, param.v);
            return param;
        };
    };
    if (const auto* plane = dynamic_cast<const Geom_Plane*>(&form))
        return on(plane->Pln());
    if (const auto* cylinder = dynamic_cast<const Geom_CylindricalSurface*>(&form))
        return on(cylinder->Cylinder());
    if (const auto* cone = dynamic_cast<const Geom_ConicalSurface*>(&form))
        return on(cone->Cone());
    if (const auto* sphere = dynamic_cast<const Geom_SphericalSurface*>(&form))
        return on(sphere->Sphere());
    return on(dynamic_cast<const Geom_ToroidalSurface&>(form).Torus());
}

KOVSurParam ParamOnForm(const Geom_Surface& form, const gp_Pnt& point)
{
    return ParamsOn(form)(point);
}

double DistanceToCircle(const KOVMathPoint& point, const KOVMathCircle& circle)
{
    const KOVMathPlane& plane = circle.GetPlane();
    return std::hypot(plane.DistanceTo(point),
                      plane.Project(point).DistanceTo(circle.GetCenter()) - circle.GetRadius());
}

std::optional<KOVMathCircle> CircleThrough(const std::vector<KOVMathPoint>& points, double tolerance)
{
    const std::optional<KOVMathCircle> circle = FitCircle(points);
    const auto isOn = [&](const KOVMathPoint& point) {
        return DistanceToCircle(point, *circle) <= tolerance;
    };
    return circle && std::ranges::all_of(points, isOn) ? circle : std::nullopt;
}

// The range that some angles cover: all of the circle but the widest gap between them, unless no gap stands
// out.
KOVCrvLimits RangeOfAngles(std::vector<double> angles)
{
    std::ranges::sort(angles);
    angles.push_back(angles.front() + 2 * KOVPI);
    std::vector<std::pair<double, double>> gaps; // width, end
    for (std::size_t i = 1; i < angles.size(); ++i)
        gaps.emplace_back(angles[i] - angles[i - 1], angles[i]);
    // Only the two widest count.
    std::ranges::partial_sort(gaps, gaps.begin() + 2, std::greater{});

    constexpr double kStandsOut = 1.5;
    const auto [width, end] = gaps.front();
    if (width < kStandsOut * gaps[1].first)
        return {0, 2 * KOVPI};
    const double start = std::fmod(end, 2 * KOVPI);
    return {start, start + 2 * KOVPI - width};
}

KOVCrvLimits RangeOf(const std::vector<double>& values, bool periodic)
{
    const auto [low, high] = std::ranges::minmax(values);
    return periodic ? RangeOfAngles(values) : KOVCrvLimits{low, high};
}

// The rate of a form along its first parameter where that is the same all over it, as on a plane or a
// cylinder, which have no pole; none for the other forms.
std::optional<double> EvenRate(const Geom_Surface& form)
{
    if (dynamic_cast<const Geom_Plane*>(&form))
        return 1.0;
    if (const auto* cylinder = dynamic_cast<const Geom_CylindricalSurface*>(&form))
        return cylinder->Radius();
    return std::nullopt;
}

// A rate at least twice the tolerance clears it whatever the rounding of its evaluation.
constexpr double kClearRate = 2;

// Whether the form turns at the parameter, as it does but at a pole.
bool HasAngle(const Geom_Surface& form, const KOVSurParam& param, double tolerance)
{
    gp_Pnt on;
    gp_Vec du, dv;
    form.D1(param.u, param.v, on, du, dv);
    return du.Magnitude() > tolerance;
}

// The limits of the form that the points cover; none when they cover no range of angles.
std::optional<KOVSurLimits> Cover(const Geom_Surface& form, const std::vector<gp_Pnt>& points,
                                  double tolerance)
{
    const std::optional<double> rate = EvenRate(form);
    const bool poleless = rate && *rate >= kClearRate * tolerance;
    std::vector<double> us, vs;
    us.reserve(points.size());
    vs.reserve(points.size());
    const ParamsOnForm paramOf = ParamsOn(form);
    for (const gp_Pnt& point : points) {
        const KOVSurParam param = paramOf(point);
        if (poleless || HasAngle(form, param, tolerance))
            us.push_back(param.u);
        vs.push_back(param.v);
    }
    if (us.size() < 2)
        return std::nullopt;
    return KOVSurLimits{RangeOf(us, form.IsUPeriodic()), RangeOf(vs, form.IsVPeriodic())};
}

// The checks of a curve: every span between the knots of its carrier.
std::vector<KOVMathPoint> CheckPointsOf(const KOVCurve& curve)
{
    const auto* kernel = dynamic_cast<const KOVKernelCurve*>(&curve);
    const std::vector<double> knots = kernel ? KnotsOf(kernel->GetCarrier()) : std::vector<double>{};
    std::vector<KOVMathPoint> points;
    for (const double at : CheckParameters(curve.GetLimits(), knots))
        points.push_back(curve.EvalPoint(at));
    return points;
}

double StrayFromLine(const std::vector<KOVMathPoint>& points, const KOVMathLine& line)
{
    double stray = 0;
    for (const KOVMathPoint& point : points)
        stray = std::max(stray, line.DistanceTo(point));
    return stray;
}

double StrayFromCircle(const std::vector<KOVMathPoint>& points, const KOVMathCircle& circle)
{
    double stray = 0;
    for (const KOVMathPoint& point : points)
        stray = std::max(stray, DistanceToCircle(point, circle));
    return stray;
}

KOVCurve_var FitCurve(const KOVGeoFactory_var& container, const KOVCurve& curve)
{
    const double tolerance = container->GetResolution();
    std::vector<KOVMathPoint> points;
    points.reserve(kSampleCount);
    for (int i = 0; i < kSampleCount; ++i)
        points.push_back(curve.EvalPoint(curve.GetLimits().At(RatioOf(i))));
    const std::vector<KOVMathPoint> checks = CheckPointsOf(curve);

    const std::optional<KOVMathCircle> circle = FitCircle(points);
    const double circleStray = circle ? StrayFromCircle(checks, *circle) : KOVdoubleMax;
    if (!curve.IsClosed() && !points.front().IsSame(points.back(), tolerance)) {
        const double lineStray = StrayFromLine(checks, {points.front(), points.back()});
        if (lineStray <= tolerance && lineStray <= circleStray + kAsFar * tolerance)
            return container->CreateLine(points.front(), points.back());
    }
    if (!(circleStray <= tolerance))
        return nullptr;

    double turn = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        turn += (points[i - 1] - circle->GetCenter()).GetAngleTo(points[i] - circle->GetCenter());
    const Handle(Geom_Curve) carrier = new Geom_Circle{ToKernel(circle->GetPlane()), circle->GetRadius()};
    return KOVKernelGeometry::Listed(KOVKernelCurve::Make(container, carrier, {0, turn}));
}

// The radius of a section that is a circle, and square to the tube: its normals pass through its centre.
std::optional<double> SectionRadius(const KOVSurfaceSamples& section, double tolerance)
{
    const std::optional<KOVMathCircle> circle = CircleThrough(section.points, tolerance);
    if (!circle)
        return std::nullopt;
    for (std::size_t i = 0; i < section.points.size(); ++i) {
        if (KOVMathLine{section.points[i], section.normals[i]}.DistanceTo(circle->GetCenter()) > tolerance)
            return std::nullopt;
    }
    return circle->GetRadius();
}

// The checks along each parameter of a surface: in every span between its knots, when it has any.
std::pair<std::vector<double>, std::vector<double>> ChecksOf(const KOVSurface& surface)
{
    const KOVSurLimits limits = surface.GetLimits();
    std::vector<double> uKnots, vKnots;
    if (const auto* kernel = dynamic_cast<const KOVKernelSurface*>(&surface)) {
        const GeomAdaptor_Surface adaptor{kernel->GetCarrier()};
        uKnots = KnotsOf(adaptor, KOVIsoParameterU);
        vKnots = KnotsOf(adaptor, KOVIsoParameterV);
    }
    return {CheckParameters(limits.u, uKnots), CheckParameters(limits.v, vKnots)};
}

std::optional<double> TubeRadius(const KOVSurface& surface, KOVIsoParameter circles, double tolerance)
{
    const auto [us, vs] = ChecksOf(surface);
    const auto* kernel = dynamic_cast<const KOVKernelSurface*>(&surface);
    const std::optional<Sampler> sampler =
        kernel ? std::optional{Sampler{kernel->GetCarrier(), surface.GetLimits()}} : std::nullopt;
    const bool alongU = circles == KOVIsoParameterU;
    std::vector<double> radii;
    for (const double at : alongU ? us : vs) {
        KOVSurfaceSamples section;
        for (const double around : alongU ? vs : us) {
            const KOVSurParam param = alongU ? KOVSurParam{at, around} : KOVSurParam{around, at};
            if (sampler) {
                sampler->Add(section, param);
                continue;
            }
            section.points.push_back(surface.EvalPoint(param));
            section.normals.push_back(surface.EvalNormal(param));
        }
        const std::optional<double> radius = SectionRadius(section, tolerance);
        if (!radius)
            return std::nullopt;
        radii.push_back(*radius);
    }
    const auto [least, greatest] = std::ranges::minmax(radii);
    return greatest - least <= tolerance ? std::optional{(least + greatest) / 2} : std::nullopt;
}

// A form found for the whole of a face covers its pieces too: only the limits that they cover are new.
KOVKernelSurface::FoundForm FormWithin(const KOVKernelSurface& source, const KOVSurLimits& domain,
                                       double tolerance)
{
    if (const KOVKernelSurface::FoundForm* around = source.FindForm(domain, tolerance, /*orAround*/ true)) {
        std::vector<gp_Pnt> points;
        for (const KOVMathPoint& point : Sampler{source.GetCarrier(), domain}.FitSamples().points)
            points.push_back(ToKernel(point));
        if (const std::optional<KOVSurLimits> covered = Cover(*around->carrier, points, tolerance))
            return {domain, tolerance, around->carrier, *covered};
    }
    const std::optional<KOVCanonicalForm> form =
        FitCanonicalForm(source.GetCarrier(), domain, tolerance, source.GetOutline());
    return {domain, tolerance, form ? form->carrier : nullptr, form ? form->limits : domain};
}

} // namespace

std::vector<double> CheckParameters(const KOVCrvLimits& range, const std::vector<double>& breaks)
{
    std::vector<double> ends{range.low};
    for (const double at : breaks) {
        if (at > range.low && at < range.high)
            ends.push_back(at);
    }
    ends.push_back(range.high);

    // Each span in equal steps from its start; or, when that is too many, at its middle; or, when even that
    // is too many, every so many spans at their middles.
    const int spans = static_cast<int>(ends.size()) - 1;
    const int steps = std::max(kChecksPerSpan, (kLeastChecks + spans - 1) / spans);
    const bool middles = spans * steps > kMostChecks;
    const int stride = (spans + kMostChecks - 1) / kMostChecks;
    std::vector<double> checks;
    if (middles)
        checks.push_back(range.low);
    for (int span = 0; span < spans; span += stride) {
        if (middles) {
            checks.push_back(std::midpoint(ends[span], ends[span + 1]));
            continue;
        }
        for (int step = 0; step < steps; ++step)
            checks.push_back(std::lerp(ends[span], ends[span + 1], static_cast<double>(step) / steps));
    }
    checks.push_back(range.high);
    return checks;
}

namespace {

// The kernel's bound on the degree of a spline curve.
constexpr int kMostDegree = 25;

// A parameter this share of the span's extent inside its ends lies in the span whatever the rounding of the
// search for it.
constexpr double kWithinSpan = 1e-10;

// A spline curve evaluated as it evaluates itself: each parameter located in its span, and that span's
// poles combined. The knots and poles of a span are gathered once for the parameters that follow in it,
// where the curve searches for the span and gathers them again for each.
template <class Point, class Spline>
std::vector<Point> PointsAlongSpline(const Spline& curve, const std::vector<double>& params)
{
    constexpr int kDimension = std::is_same_v<Point, gp_Pnt> ? 3 : 2;
    const bool periodic = curve.IsPeriodic();
    const int degree = curve.Degree();
    const TColStd_Array1OfReal& knots = curve.Knots();
    const TColStd_Array1OfInteger& mults = curve.Multiplicities();
    const int knotCount = 2 * degree, poleCount = kDimension * (degree + 1);
    std::array<double, 2 * kMostDegree> spanKnots{}, knotsWork{};
    std::array<double, kDimension*(kMostDegree + 1)> spanPoles{}, polesWork{};
    int span = 0; // none: the knots count from 1
    const auto inSpan = [&](double at) {
        if (span == 0)
            return false;
        const double low = knots(span), high = knots(span + 1);
        const double margin = kWithinSpan * std::max({1.0, std::abs(low), std::abs(high)});
        return at > low + margin && at < high - margin;
    };
    // The curve's search brings a parameter beyond the period of a periodic curve into it, and its rounding
    // decides the point: such a parameter is searched for each time, as the curve does.
    const auto inPeriod = [&, first = curve.FirstParameter(), last = curve.LastParameter()](double at) {
        return !periodic || (at >= first && at <= last);
    };
    std::vector<Point> points;
    points.reserve(params.size());
    for (const double at : params) {
        double local = at;
        if (!inPeriod(at) || !inSpan(at)) {
            int index = 0;
            BSplCLib::LocateParameter(degree, knots, &mults, at, periodic, index, local);
            // Just below a knot, the search gives the span after it, and the curve takes the one before.
            if (local < knots(index) && index > knots.Lower())
                --index;
            if (index != span) {
                span = index;
                BSplCLib::BuildKnots(degree, span, periodic, knots, &mults, spanKnots.front());
                BSplCLib::BuildEval(degree, BSplCLib::PoleIndex(degree, span, periodic, mults), curve.Poles(),
                                    BSplCLib::NoWeights(), spanPoles.front());
            }
        }
        // The evaluation works in place.
        std::copy_n(spanKnots.begin(), knotCount, knotsWork.begin());
        std::copy_n(spanPoles.begin(), poleCount, polesWork.begin());
        BSplCLib::Eval(local, degree, knotsWork.front(), kDimension, polesWork.front());
        if constexpr (kDimension == 3)
            points.emplace_back(polesWork[0], polesWork[1], polesWork[2]);
        else
            points.emplace_back(polesWork[0], polesWork[1]);
    }
    return points;
}

template <class Point, class Spline, class Curve>
std::vector<Point> PointsAlongCurve(const Curve& curve, const std::vector<double>& params)
{
    if (const auto spline = Spline::DownCast(curve);
        spline && !spline->IsRational() && spline->Degree() <= kMostDegree)
        return PointsAlongSpline<Point>(*spline, params);
    std::vector<Point> points;
    points.reserve(params.size());
    std::ranges::transform(params, std::back_inserter(points), [&](double at) { return curve->Value(at); });
    return points;
}

} // namespace

std::vector<gp_Pnt> PointsAlong(const Handle(Geom_Curve) & curve, const std::vector<double>& params)
{
    return PointsAlongCurve<gp_Pnt, Handle(Geom_BSplineCurve)>(curve, params);
}

std::vector<gp_Pnt2d> PointsAlong(const Handle(Geom2d_Curve) & curve, const std::vector<double>& params)
{
    return PointsAlongCurve<gp_Pnt2d, Handle(Geom2d_BSplineCurve)>(curve, params);
}

std::optional<KOVCanonicalForm> FitCanonicalForm(const Handle(Geom_Surface) & surface,
                                                 const KOVSurLimits& limits, double tolerance,
                                                 const std::vector<KOVSurParam>& outline)
{
    const Sampler sampler{surface, limits};
    const KOVSurfaceSamples samples = sampler.FitSamples();
    const std::vector<gp_Pnt> checks = sampler.CheckPoints(outline);

    const std::vector<gp_Pnt> refining = Thinned(checks, kMostRefiningPoints);

    // From the simplest: a form replaces another only when it strays less. Once one strays by no more than
    // rounding, none can.
    std::optional<KOVCanonicalForm> best;
    for (const auto fit : {FitPlane, FitCylinder, FitSphere, FitCone, FitTorus}) {
        if (best && best->stray <= kAsFar * tolerance)
            break;
        const std::optional<Candidate> candidate = Refined(fit(samples), checks, refining, tolerance);
        if (!candidate || !(candidate->stray <= tolerance) ||
            (best && candidate->stray > best->stray - kAsFar * tolerance))
            continue;
        if (const std::optional<KOVSurLimits> covered = Cover(*candidate->carrier, checks, tolerance))
            best = KOVCanonicalForm{candidate->carrier, *covered, candidate->stray};
    }
    return best;
}

namespace {

// How far the surface's normal agrees with the given direction at each point, summed over most of the
// limits.
template <class DirectionAt>
double AgreementOfNormals(const Handle(Geom_Surface) & surface, const KOVSurLimits& limits,
                          const DirectionAt& directionAt)
{
    constexpr int kVotes = 5;
    const Sampler sampler{surface, limits};
    double agreement = 0;
    for (int i = 0; i < kVotes; ++i) {
        for (int j = 0; j < kVotes; ++j) {
            const KOVSurParam param = limits.At((i + 0.5) / kVotes, (j + 0.5) / kVotes);
            const gp_Vec normal = sampler.Normal(param), direction = directionAt(sampler.Point(param));
            if (normal.SquareMagnitude() > 0 && direction.SquareMagnitude() > 0)
                agreement += normal.Normalized().Dot(direction.Normalized());
        }
    }
    return agreement;
}

} // namespace

bool RunsAgainst(const Handle(Geom_Surface) & surface, const KOVSurLimits& limits,
                 const Handle(Geom_Surface) & form)
{
    const Sampler onForm{form, {}};
    const auto formal = [&](const gp_Pnt& point) { return onForm.Normal(ParamOnForm(*form, point)); };
    return AgreementOfNormals(surface, limits, formal) < 0;
}

bool FacesAxis(const Handle(Geom_Surface) & surface, const KOVSurLimits& limits, const gp_Ax1& axis)
{
    const gp_Vec along{axis.Direction()};
    const auto towards = [&](const gp_Pnt& point) {
        return gp_Vec{axis.Location(), point}.Crossed(along).Crossed(along);
    };
    return AgreementOfNormals(surface, limits, towards) > 0;
}

bool RunsTowardsSpine(const Handle(Geom_Surface) & surface, const KOVSurLimits& limits, double tolerance)
{
    if (surface->IsKind(STANDARD_TYPE(Geom_ElementarySurface)))
        return false;
    constexpr int kSections = 5;
    const Sampler sampler{surface, limits};
    for (const KOVIsoParameter circles : {KOVIsoParameterU, KOVIsoParameterV}) {
        double agreement = 0;
        bool tube = true;
        for (int i = 0; tube && i < kSections; ++i) {
            KOVSurfaceSamples section;
            for (int j = 0; j < kSampleCount; ++j) {
                const double at = (i + 0.5) / kSections, around = RatioOf(j);
                sampler.Add(section,
                            circles == KOVIsoParameterU ? limits.At(at, around) : limits.At(around, at));
            }
            const std::optional<KOVMathCircle> circle = CircleThrough(section.points, tolerance);
            tube = circle.has_value();
            for (std::size_t j = 0; tube && j < section.points.size(); ++j)
                agreement += Dot(section.normals[j], section.points[j] - circle->GetCenter());
        }
        if (tube)
            return agreement < 0;
    }
    return false;
}

KOVSurface_var KOVJEBCreateSurfaceToCanonic(const KOVGeoFactory_var& container, const KOVSurface_var& surface,
                                            double tolerance, const std::optional<KOVSurLimits>& limits)
{
    return CallKernel("The conversion of a surface", [&]() -> KOVSurface_var {
        const auto& source = Unwrap<KOVKernelSurface>(surface);
        const KOVSurLimits domain = limits.value_or(source.GetLimits());
        if (source.GetCarrier()->IsKind(STANDARD_TYPE(Geom_ElementarySurface)))
            return KOVKernelGeometry::Listed(KOVKernelSurface::Make(container, source.GetCarrier(), domain));
        if (!source.FindForm(domain, tolerance))
            source.KeepForm(FormWithin(source, domain, tolerance));
        const KOVKernelSurface::FoundForm& found = *source.FindForm(domain, tolerance);
        return found.carrier
                   ? KOVKernelGeometry::Listed(KOVKernelSurface::Make(container, found.carrier, found.limits))
                   : nullptr;
    });
}

KOVCurve_var KOVJEBCreateCurveToCanonic(const KOVGeoFactory_var& container, const KOVCurve_var& curve)
{
    if (curve->GetMathCurve())
        return curve;
    const KOVCurve_var canonical =
        CallKernel("The conversion of a curve", [&] { return FitCurve(container, *curve); });
    return canonical ? canonical : curve;
}

std::optional<KOVTube> KOVJEBRecognizeTube(const KOVSurface_var& surface, double tolerance)
{
    return CallKernel("The recognition of a tube", [&]() -> std::optional<KOVTube> {
        const auto* kernel = dynamic_cast<const KOVKernelSurface*>(surface.get());
        if (kernel && kernel->FindTube(tolerance))
            return *kernel->FindTube(tolerance);
        std::optional<KOVTube> tube;
        for (const KOVIsoParameter circles : {KOVIsoParameterU, KOVIsoParameterV}) {
            if (const std::optional<double> radius = TubeRadius(*surface, circles, tolerance)) {
                tube = KOVTube{*radius, circles};
                break;
            }
        }
        if (kernel)
            kernel->KeepTube(tolerance, tube);
        return tube;
    });
}

// Sweeps. A free-form surface with no canonical form may still be a profile moved along a line or turned
// about an axis: its isoparametric curves along one parameter are then parallel lines, or circles about one
// axis.
namespace {

// A surface read along the parameter that runs on its rulings or circles, and across them.
class SweepGrid {
public:
    SweepGrid(const Handle(Geom_Surface) & surface, const KOVSurLimits& limits, KOVIsoParameter along)
        : _surface(surface), _limits(limits), _alongU(along == KOVIsoParameterU)
    {}

    const KOVCrvLimits& Along() const { return _alongU ? _limits.u : _limits.v; }
    const KOVCrvLimits& Across() const { return _alongU ? _limits.v : _limits.u; }

    gp_Pnt Point(double along, double across) const
    {
        return _alongU ? _surface->Value(along, across) : _surface->Value(across, along);
    }

    // The parameter of the surface as along and across.
    std::pair<double, double> Split(const KOVSurParam& param) const
    {
        return _alongU ? std::pair{param.u, param.v} : std::pair{param.v, param.u};
    }

    // The curve across the rulings or circles at the start of theirs, and its limits.
    std::pair<Handle(Geom_Curve), KOVCrvLimits> Profile() const
    {
        return {_alongU ? _surface->UIso(Along().low) : _surface->VIso(Along().low), Across()};
    }

    // The checks along and across: every span between knots.
    std::pair<std::vector<double>, std::vector<double>> Checks() const
    {
        const GeomAdaptor_Surface adaptor{_surface};
        const std::vector<double> us = CheckParameters(_limits.u, KnotsOf(adaptor, KOVIsoParameterU));
        const std::vector<double> vs = CheckParameters(_limits.v, KnotsOf(adaptor, KOVIsoParameterV));
        return _alongU ? std::pair{us, vs} : std::pair{vs, us};
    }

    // Whether every check, and every point of the outline within the limits, lies within the tolerance of
    // what the point at the same parameter across, and the given one along, makes of it.
    template <class Prepare, class Measure>
    bool AllWithin(const std::vector<KOVSurParam>& outline, double tolerance, const Prepare& prepare,
                   const Measure& measure) const
    {
        const auto [alongs, acrosses] = Checks();
        for (const double across : acrosses) {
            const auto reference = prepare(across);
            for (const double along : alongs) {
                if (!(measure(reference, Point(along, across)) <= tolerance))
                    return false;
            }
        }
        for (const KOVSurParam& param : outline) {
            const auto [along, across] = Split(param);
            if (Within(along, Along()) && Within(across, Across()) &&
                !(measure(prepare(across), Point(along, across)) <= tolerance))
                return false;
        }
        return true;
    }

private:
    static bool Within(double at, const KOVCrvLimits& range)
    {
        const double margin = KOVGetDefaultTolerance().epsilon * std::max(1.0, range.GetLength());
        return at >= range.low - margin && at <= range.high + margin;
    }

    Handle(Geom_Surface) _surface;
    KOVSurLimits _limits;
    bool _alongU;
};

KOVSweptForm SweptForm(KOVSweptForm::Kind kind, const gp_Ax1& axis, const SweepGrid& grid)
{
    const auto [profile, limits] = grid.Profile();
    return {kind, axis, profile, limits};
}

// Rulings: straight, and parallel to the mean of their chords.
std::optional<KOVSweptForm> ExtrusionOf(const SweepGrid& grid, const std::vector<KOVSurParam>& outline,
                                        double tolerance)
{
    gp_Vec chords;
    for (int i = 0; i < kSampleCount; ++i) {
        const double across = grid.Across().At(RatioOf(i));
        chords += gp_Vec{grid.Point(grid.Along().low, across), grid.Point(grid.Along().high, across)};
    }
    if (chords.Magnitude() <= kSampleCount * tolerance)
        return std::nullopt;

    const gp_Dir direction{chords};
    const auto ruling = [&](double across) {
        return gp_Lin{grid.Point(grid.Along().low, across), direction};
    };
    const auto distance = [](const gp_Lin& line, const gp_Pnt& point) { return line.Distance(point); };
    if (!grid.AllWithin(outline, tolerance, ruling, distance))
        return std::nullopt;
    return SweptForm(KOVSweptForm::Kind::Extrusion,
                     {grid.Point(grid.Along().low, grid.Across().low), direction}, grid);
}

// The axis of the circles that the samples along make: through the mean of their centres, along the mean of
// their normals, which follow the turn of the parameter.
std::optional<gp_Ax1> AxisOfCircles(const SweepGrid& grid, double tolerance)
{
    gp_XYZ centres, normals;
    int count = 0;
    for (int i = 0; i < kSampleCount; ++i) {
        const double across = grid.Across().At(RatioOf(i));
        std::vector<KOVMathPoint> points;
        for (int j = 0; j < kSampleCount; ++j)
            points.push_back(FromKernel(grid.Point(grid.Along().At(RatioOf(j)), across)));
        const std::optional<KOVMathCircle> circle = CircleThrough(points, tolerance);
        if (!circle || circle->GetRadius() <= tolerance)
            continue;
        centres += ToKernel(circle->GetCenter()).XYZ();
        normals += ToKernel(KOVMathVector{circle->GetPlane().GetNormal()}).XYZ();
        ++count;
    }
    if (count == 0 || normals.Modulus() <= count * kAsFar)
        return std::nullopt;
    return gp_Ax1{gp_Pnt{centres / count}, gp_Dir{normals}};
}

// Circles about one axis: every point has the distance from the axis and the height along it of the point
// across from it.
std::optional<KOVSweptForm> RevolutionOf(const SweepGrid& grid, const std::vector<KOVSurParam>& outline,
                                         double tolerance)
{
    const std::optional<gp_Ax1> axis = AxisOfCircles(grid, tolerance);
    if (!axis)
        return std::nullopt;
    const auto meridian = [&](double across) {
        return MeridianOf(grid.Point(grid.Along().At(0.5), across), *axis);
    };
    const auto distance = [&](const std::pair<double, double>& reference, const gp_Pnt& point) {
        const auto [across, height] = MeridianOf(point, *axis);
        return std::hypot(across - reference.first, height - reference.second);
    };
    if (!grid.AllWithin(outline, tolerance, meridian, distance))
        return std::nullopt;
    return SweptForm(KOVSweptForm::Kind::Revolution, *axis, grid);
}

} // namespace

std::optional<KOVSweptForm> FitSweptForm(const Handle(Geom_Surface) & carrier, const KOVSurLimits& limits,
                                         double tolerance, const std::vector<KOVSurParam>& outline)
{
    if (!carrier->IsKind(STANDARD_TYPE(Geom_BSplineSurface)) &&
        !carrier->IsKind(STANDARD_TYPE(Geom_BezierSurface)))
        return std::nullopt;
    return CallKernel("The recognition of a sweep", [&]() -> std::optional<KOVSweptForm> {
        for (const auto fit : {ExtrusionOf, RevolutionOf}) {
            for (const KOVIsoParameter along : {KOVIsoParameterU, KOVIsoParameterV}) {
                if (std::optional<KOVSweptForm> sweep =
                        fit(SweepGrid{carrier, limits, along}, outline, tolerance))
                    return sweep;
            }
        }
        return std::nullopt;
    });
}
