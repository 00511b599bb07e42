// Canonical forms and tubes. The kernel has no recogniser, so shapes are fitted to samples and then checked.
#include "KOVGeometricOperators.h"
#include "KOVKernelSurface.h"
#include "KOVShapeFitting.h"

#include <Geom_Circle.hxx>
#include <Geom_ElementarySurface.hxx>

namespace {

// Along each parameter. The count of steps is prime, so that samples do not all fall on a spline's knots.
constexpr int kSampleCount = 24;

double RatioOf(int sample)
{
    return sample / (kSampleCount - 1.0);
}

void AddIsoCurve(KOVSurfaceSamples& samples, const KOVSurface& surface, const KOVSurLimits& limits,
                 KOVIsoParameter iso, double ratio)
{
    for (int i = 0; i < kSampleCount; ++i) {
        const KOVSurParam param =
            iso == KOVIsoParameterU ? limits.At(ratio, RatioOf(i)) : limits.At(RatioOf(i), ratio);
        samples.points.push_back(surface.EvalPoint(param));
        samples.normals.push_back(surface.EvalNormal(param));
    }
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
    std::ranges::sort(gaps, std::greater{});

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

// The limits within which a candidate covers the points; none when one of them strays from it.
std::optional<KOVSurLimits> Cover(const KOVKernelSurface& candidate, const std::vector<KOVMathPoint>& points,
                                  double tolerance)
{
    std::vector<double> us, vs;
    for (const KOVMathPoint& point : points) {
        const KOVSurParam param = candidate.ParamOf(point);
        if (!point.IsSame(candidate.EvalPoint(param), tolerance))
            return std::nullopt;
        if (candidate.EvalFirstDerivU(param).Norm() > tolerance) // a pole has no angle
            us.push_back(param.u);
        vs.push_back(param.v);
    }
    if (us.size() < 2)
        return std::nullopt;
    const Geom_Surface& carrier = *candidate.GetCarrier();
    return KOVSurLimits{RangeOf(us, carrier.IsUPeriodic()), RangeOf(vs, carrier.IsVPeriodic())};
}

KOVSurface_var FitSurface(const KOVGeoFactory_var& container, const KOVSurface& surface,
                          const KOVSurLimits& limits, double tolerance)
{
    KOVSurfaceSamples samples;
    for (int i = 0; i < kSampleCount; ++i)
        AddIsoCurve(samples, surface, limits, KOVIsoParameterU, RatioOf(i));

    // The simplest first: a narrow strip of a cylinder is also one of many cones and tori.
    for (const auto fit : {FitPlane, FitCylinder, FitSphere, FitCone, FitTorus}) {
        const Handle(Geom_Surface) carrier = fit(samples);
        if (!carrier)
            continue;
        if (const auto covered = Cover({container, carrier, {}, {}}, samples.points, tolerance))
            return KOVKernelSurface::Make(container, carrier, *covered);
    }
    return nullptr;
}

KOVCurve_var FitCurve(const KOVGeoFactory_var& container, const KOVCurve& curve)
{
    const double tolerance = container->GetResolution();
    std::vector<KOVMathPoint> points;
    points.reserve(kSampleCount);
    for (int i = 0; i < kSampleCount; ++i)
        points.push_back(curve.EvalPoint(curve.GetLimits().At(RatioOf(i))));

    if (!curve.IsClosed()) {
        const KOVMathLine chord{points.front(), points.back()};
        if (std::ranges::all_of(points,
                                [&](const KOVMathPoint& p) { return chord.DistanceTo(p) <= tolerance; }))
            return container->CreateLine(points.front(), points.back());
    }

    const std::optional<KOVMathCircle> circle = CircleThrough(points, tolerance);
    if (!circle)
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

std::optional<double> TubeRadius(const KOVSurface& surface, KOVIsoParameter circles, double tolerance)
{
    std::vector<double> radii;
    for (int i = 0; i < kSampleCount; ++i) {
        KOVSurfaceSamples section;
        AddIsoCurve(section, surface, surface.GetLimits(), circles, RatioOf(i));
        const std::optional<double> radius = SectionRadius(section, tolerance);
        if (!radius)
            return std::nullopt;
        radii.push_back(*radius);
    }
    const auto [least, greatest] = std::ranges::minmax(radii);
    return greatest - least <= tolerance ? std::optional{(least + greatest) / 2} : std::nullopt;
}

} // namespace

KOVSurface_var KOVJEBCreateSurfaceToCanonic(const KOVGeoFactory_var& container, const KOVSurface_var& surface,
                                            double tolerance, const std::optional<KOVSurLimits>& limits)
{
    return CallKernel("The conversion of a surface", [&]() -> KOVSurface_var {
        const auto& source = Unwrap<KOVKernelSurface>(surface);
        const KOVSurLimits domain = limits.value_or(source.GetLimits());
        const KOVSurface_var canonical = source.GetCarrier()->IsKind(STANDARD_TYPE(Geom_ElementarySurface))
                                             ? KOVKernelSurface::Make(container, source.GetCarrier(), domain)
                                             : FitSurface(container, source, domain, tolerance);
        return canonical ? KOVKernelGeometry::Listed(canonical) : nullptr;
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
        for (const KOVIsoParameter circles : {KOVIsoParameterU, KOVIsoParameterV}) {
            if (const std::optional<double> radius = TubeRadius(*surface, circles, tolerance))
                return KOVTube{*radius, circles};
        }
        return std::nullopt;
    });
}
