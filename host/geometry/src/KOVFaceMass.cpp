#include "KOVFaceMass.h"

#include "KOVKernel.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Curve2d.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Bnd_Box2d.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <GeomLib_IsPlanarSurface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax3.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>
#include <math.hxx>
#include <math_Vector.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Points of the Gauss rule in each span, along either parameter: as many as a rational span of a quarter
// circle needs. Where there are many spans, each is short and smooth, and fewer points measure it as well: a
// dense-knot approximation would otherwise cost many times what its exact copy does.
constexpr std::size_t kGaussPoints = 8;
constexpr std::size_t kFewestGaussPoints = 3;
constexpr std::size_t kSpansAtFullRule = 8;

// A face reaches into at most so many periods of a periodic surface; the knots of one that claims more are
// taken once.
constexpr double kMostPeriods = 8;
// Nor lies further from the first period of its surface than so many periods.
constexpr double kMostShift = 1e6;

// A surface or curve that is not a spline has no knots: its range is cut into so many spans instead.
constexpr int kSpansWithoutKnots = 4;

// An edge whose parameter curve keeps within so small a part of the outer range of the face adds nothing to
// the integral against that parameter: the rounding of an approximated curve along an iso-line.
constexpr double kNegligibleExtent = 1e-12;
// The bounds of a curve whose box is not known.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The inner integral is along the parameter with fewer spans unless the other costs this many times fewer
// evaluations: the two take the gaps between the parameter curves of a face's edges differently, so that
// where the costs are near, the measure of a face keeps the one it always took.
constexpr double kCheaperBy = 2;

// Where a curve crosses a knot is found by the Illinois variant of regula falsi, which keeps the crossing
// bracketed and takes a few steps on a curve that is nearly straight there: to within so small a part of
// the span, and in no more steps than bisection would take to the last bit.
constexpr double kCrossingTolerance = 1e-13;
constexpr int kMostCrossingSteps = 60;

// The area and the first moments about the origin.
using Moments = std::array<double, 4>;

void AddTo(Moments& sum, const Moments& part, double weight)
{
    for (std::size_t i = 0; i < sum.size(); ++i)
        sum[i] += weight * part[i];
}

class GaussRule {
public:
    explicit GaussRule(std::size_t order)
        : _order(static_cast<int>(order)), _points(1, _order), _weights(1, _order)
    {
        math::GaussPoints(_order, _points);
        math::GaussWeights(_order, _weights);
    }

    // The rule for each of so many spans along a parameter.
    static const GaussRule& ForSpans(std::size_t spans)
    {
        const std::size_t wanted = kSpansAtFullRule * kGaussPoints / std::max<std::size_t>(spans, 1);
        return OfOrder(std::clamp<std::size_t>(wanted, kFewestGaussPoints, kGaussPoints));
    }

    // The rule of so many points, at most the full one.
    static const GaussRule& OfOrder(std::size_t order)
    {
        static const std::vector<GaussRule> rules = [] {
            std::vector<GaussRule> all;
            for (std::size_t points = 1; points <= kGaussPoints; ++points)
                all.emplace_back(points);
            return all;
        }();
        return rules[std::clamp<std::size_t>(order, 1, kGaussPoints) - 1];
    }

    std::size_t Order() const { return static_cast<std::size_t>(_order); }

    // Calls the integrand at each point of the span, with the weight of that point.
    template <typename Integrand>
    void Over(double low, double high, Integrand&& integrand) const
    {
        const double middle = (low + high) / 2, half = (high - low) / 2;
        for (int i = 1; i <= _order; ++i)
            integrand(middle + half * _points(i), half * _weights(i));
    }

private:
    int _order;
    math_Vector _points, _weights;
};

// The ends of the spans of a range: the knots within it, or equal spans when it has none.
template <typename Knots>
std::vector<double> Breaks(double low, double high, const Knots& knots, bool spline)
{
    std::vector<double> breaks{low, high};
    for (const double knot : knots) {
        if (knot > low && knot < high)
            breaks.push_back(knot);
    }
    if (!spline) {
        for (int i = 1; i < kSpansWithoutKnots; ++i)
            breaks.push_back(low + (high - low) * i / kSpansWithoutKnots);
    }
    std::ranges::sort(breaks);
    return breaks;
}

bool IsSpline(GeomAbs_SurfaceType type)
{
    return type == GeomAbs_BSplineSurface || type == GeomAbs_BezierSurface;
}

bool IsSpline(GeomAbs_CurveType type)
{
    return type == GeomAbs_BSplineCurve || type == GeomAbs_BezierCurve || type == GeomAbs_Line;
}

// The knots of a surface along a parameter, sorted. Those of a periodic surface repeat in each period that
// the range of the face reaches into, as a face across the seam of the surface takes them.
std::vector<double> SurfaceKnots(const BRepAdaptor_Surface& surface, bool alongU, double low, double high)
{
    TColStd_Array1OfReal knots{
        1, (alongU ? surface.NbUIntervals(GeomAbs_CN) : surface.NbVIntervals(GeomAbs_CN)) + 1};
    alongU ? surface.UIntervals(knots, GeomAbs_CN) : surface.VIntervals(knots, GeomAbs_CN);
    std::vector<double> all{knots.begin(), knots.end()};
    const bool periodic = alongU ? surface.IsUPeriodic() : surface.IsVPeriodic();
    const double period = periodic ? (alongU ? surface.UPeriod() : surface.VPeriod()) : 0;
    if (!(period > 0))
        return all;
    const double from = std::floor((low - all.back()) / period),
                 to = std::ceil((high - all.front()) / period);
    if (!(to - from <= kMostPeriods) || !(std::abs(from) + std::abs(to) < kMostShift))
        return all;
    const auto first = static_cast<int>(from), last = static_cast<int>(to);
    for (int shift = first; shift <= last; ++shift) {
        for (const double knot : knots) {
            if (shift != 0)
                all.push_back(knot + shift * period);
        }
    }
    std::ranges::sort(all);
    const auto [end, _] = std::ranges::unique(all);
    all.erase(end, all.end());
    return all;
}

// A box that holds the curve. That of the poles of a spline holds it all, and costs far less than the
// kernel's close box of a curve of many spans.
Bnd_Box2d BoxOf(const BRepAdaptor_Curve2d& curve)
{
    Bnd_Box2d box;
    if (curve.GetType() == GeomAbs_BSplineCurve) {
        for (const gp_Pnt2d& pole : curve.BSpline()->Poles())
            box.Add(pole);
    } else {
        BndLib_Add2dCurve::Add(curve, 0, box);
    }
    return box;
}

// The parameter curve of an edge on the face, the ends of its spans, and the bounds of its parameters.
struct BoundaryCurve {
    TopoDS_Edge edge;
    BRepAdaptor_Curve2d curve;
    std::vector<double> breaks;
    double uLow = -kUnbounded, uHigh = kUnbounded, vLow = -kUnbounded, vHigh = kUnbounded;

    BoundaryCurve(const TopoDS_Edge& of, const TopoDS_Face& face) : edge(of), curve(of, face)
    {
        TColStd_Array1OfReal knots{1, curve.NbIntervals(GeomAbs_CN) + 1};
        curve.Intervals(knots, GeomAbs_CN);
        breaks = Breaks(curve.FirstParameter(), curve.LastParameter(), knots, IsSpline(curve.GetType()));
        const Bnd_Box2d box = BoxOf(curve);
        if (!box.IsVoid())
            box.Get(uLow, vLow, uHigh, vHigh);
    }

    std::size_t Spans() const { return breaks.size() - 1; }
};

// A box that holds a spline over the range of an edge: that of the poles that bear on the spans in the
// range. Nothing for a curve of another kind, a periodic spline, or a range that leaves the spline's own.
std::optional<Bnd_Box2d> BoxOfSpans(const BRepAdaptor_Curve2d& curve)
{
    if (curve.GetType() != GeomAbs_BSplineCurve)
        return std::nullopt;
    const Handle(Geom2d_BSplineCurve) spline = curve.BSpline();
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    if (spline->IsPeriodic() || !(first >= spline->FirstParameter() && last <= spline->LastParameter()))
        return std::nullopt;
    const auto [firstPole, lastPole] = PolesOver(*spline, first, last);
    Bnd_Box2d box;
    for (int pole = firstPole; pole <= lastPole; ++pole)
        box.Add(spline->Pole(pole));
    return box;
}

// The bounds of the face's parameters that its integration starts from and spans. The integral does not
// depend on them, only on the boundary: the inner integral from a start fixed along the outer parameter adds
// to nothing around a closed boundary, and a point of the boundary beyond the bounds is integrated from them.
// So where the kernel's close box of a curve of many spans costs much, a box of the poles that bear on the
// edge does as well, kept within the domain of a surface that is not periodic, which is not evaluated
// beyond it. Every other edge has the kernel's close box, as the bounds always had.
void GetBounds(const TopoDS_Face& face, const BRepAdaptor_Surface& surface,
               const std::vector<BoundaryCurve>& boundary, double& uLow, double& uHigh, double& vLow,
               double& vHigh)
{
    Bnd_Box2d bounds;
    for (const BoundaryCurve& edge : boundary) {
        const std::optional<Bnd_Box2d> poles =
            edge.Spans() > kSpansAtFullRule ? BoxOfSpans(edge.curve) : std::nullopt;
        poles ? bounds.Add(*poles) : BRepTools::AddUVBounds(face, edge.edge, bounds);
    }
    if (bounds.IsVoid()) {
        BRepTools::UVBounds(face, uLow, uHigh, vLow, vHigh);
        return;
    }
    bounds.Get(uLow, vLow, uHigh, vHigh);
    const auto keepWithin = [](double& low, double& high, double from, double to) {
        if (low < from && from < high)
            low = from;
        if (low < to && to < high)
            high = to;
    };
    if (!surface.IsUPeriodic())
        keepWithin(uLow, uHigh, surface.FirstUParameter(), surface.LastUParameter());
    if (!surface.IsVPeriodic())
        keepWithin(vLow, vHigh, surface.FirstVParameter(), surface.LastVParameter());
}

// The points of the Gauss rules over so many spans.
std::size_t PointsOver(std::size_t spans)
{
    return spans * GaussRule::ForSpans(spans).Order();
}

// On a plane, the element of area of a polynomial spline of degree d along a parameter is a polynomial of
// degree 2d - 1 along it, and a first moment one of degree 3d - 1: a rule of so many points takes that
// exactly, where a curved or rational one needs the full rule.
std::size_t PointsExactOnPlane(int degree)
{
    return static_cast<std::size_t>((3 * degree + 1) / 2);
}

bool IsPolynomialPlane(const BRepAdaptor_Surface& surface)
{
    return IsSpline(surface.GetType()) && !surface.IsURational() && !surface.IsVRational() &&
           GeomLib_IsPlanarSurface{surface.Surface().Surface()}.IsPlanar();
}

// By Green's theorem: the integral over the domain is that of an inner integral, along one parameter from
// the least of the face, taken around its boundary against the other. The inner one is along the parameter
// with fewer spans, or along the other where that takes far fewer evaluations of the surface: the points
// along the edges that move across it, times those of an inner integral. The edges of a face taken forward
// leave it on their left.
class Integration {
public:
    explicit Integration(const TopoDS_Face& face) : _face(face), _surface(face, false)
    {
        for (TopExp_Explorer edges{_face, TopAbs_EDGE}; edges.More(); edges.Next())
            _boundary.emplace_back(TopoDS::Edge(edges.Current()), _face);
        double uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
        GetBounds(_face, _surface, _boundary, uLow, uHigh, vLow, vHigh);
        const bool spline = IsSpline(_surface.GetType());
        const std::vector<double> uOuter = SurfaceKnots(_surface, true, uLow, uHigh),
                                  vOuter = SurfaceKnots(_surface, false, vLow, vHigh);
        std::vector<double> uBreaks = Breaks(uLow, uHigh, uOuter, spline),
                            vBreaks = Breaks(vLow, vHigh, vOuter, spline);
        _polynomialPlane = IsPolynomialPlane(_surface);

        const double alongU = Cost(uBreaks, vOuter, true, vHigh - vLow),
                     alongV = Cost(vBreaks, uOuter, false, uHigh - uLow);
        const bool fewerAlongU = uBreaks.size() <= vBreaks.size();
        _innerU = fewerAlongU ? alongU <= kCheaperBy * alongV : kCheaperBy * alongU < alongV;
        _inner = _innerU ? std::move(uBreaks) : std::move(vBreaks);
        _innerRule = &InnerRule(_inner.size() - 1, _innerU);
        _outerKnots = _innerU ? vOuter : uOuter;
        _negligible = kNegligibleExtent * (_innerU ? vHigh - vLow : uHigh - uLow);
    }

    Moments Run() const
    {
        Moments sum{};
        for (const BoundaryCurve& boundary : _boundary) {
            if (OuterExtent(boundary, _innerU) > _negligible)
                AddTo(sum, AlongEdge(boundary), _innerU ? 1 : -1);
        }
        return sum;
    }

private:
    // The rule in each span of the inner integral.
    const GaussRule& InnerRule(std::size_t spans, bool innerU) const
    {
        const GaussRule& rule = GaussRule::ForSpans(spans);
        if (!_polynomialPlane)
            return rule;
        const int degree = innerU ? _surface.UDegree() : _surface.VDegree();
        return GaussRule::OfOrder(std::min(rule.Order(), PointsExactOnPlane(degree)));
    }

    static double OuterExtent(const BoundaryCurve& boundary, bool innerU)
    {
        return innerU ? boundary.vHigh - boundary.vLow : boundary.uHigh - boundary.uLow;
    }

    // The evaluations of the surface with the inner integral over these breaks, against the outer
    // parameter with these knots and range.
    double Cost(const std::vector<double>& inner, const std::vector<double>& outerKnots, bool innerU,
                double outerRange) const
    {
        const double innerPoints =
            static_cast<double>((inner.size() - 1) * InnerRule(inner.size() - 1, innerU).Order());
        double points = 0;
        for (const BoundaryCurve& boundary : _boundary) {
            if (OuterExtent(boundary, innerU) <= kNegligibleExtent * outerRange)
                continue;
            const double low = innerU ? boundary.vLow : boundary.uLow,
                         high = innerU ? boundary.vHigh : boundary.uHigh;
            const auto crossed =
                std::ranges::lower_bound(outerKnots, high) - std::ranges::upper_bound(outerKnots, low);
            points += static_cast<double>(PointsOver(
                boundary.Spans() + static_cast<std::size_t>(std::max<std::ptrdiff_t>(crossed, 0))));
        }
        return points * innerPoints;
    }

    Moments AlongEdge(const BoundaryCurve& boundary) const
    {
        const BRepAdaptor_Curve2d& curve = boundary.curve;
        const double sense = boundary.edge.Orientation() == TopAbs_REVERSED ? -1 : 1;
        std::vector<double> breaks = boundary.breaks;
        AddCrossings(boundary, breaks);

        std::vector<OuterPoint> points;
        const GaussRule& rule = GaussRule::ForSpans(breaks.size() - 1);
        for (std::size_t i = 1; i < breaks.size(); ++i) {
            rule.Over(breaks[i - 1], breaks[i], [&](double at, double weight) {
                gp_Pnt2d point;
                gp_Vec2d tangent;
                curve.D1(at, point, tangent);
                const double across = _innerU ? tangent.Y() : tangent.X();
                if (across != 0) {
                    points.push_back({_innerU ? point.X() : point.Y(), _innerU ? point.Y() : point.X(),
                                      sense * weight * across});
                }
            });
        }
        return Inner(points);
    }

    // A parameter curve is cut where it crosses the knots of the outer parameter, so that each span is
    // smooth: in each of its own spans, at each knot between the values of the outer parameter at its ends.
    void AddCrossings(const BoundaryCurve& boundary, std::vector<double>& breaks) const
    {
        const double low = _innerU ? boundary.vLow : boundary.uLow,
                     high = _innerU ? boundary.vHigh : boundary.uHigh;
        if (std::ranges::upper_bound(_outerKnots, low) == std::ranges::lower_bound(_outerKnots, high))
            return; // no knot within the reach of the curve
        const auto outer = [&](double at) {
            const gp_Pnt2d point = boundary.curve.Value(at);
            return _innerU ? point.Y() : point.X();
        };
        std::vector<double> crossings;
        double atHigh = outer(breaks.front());
        for (std::size_t i = 1; i < breaks.size(); ++i) {
            const double from = breaks[i - 1], to = breaks[i], atLow = std::exchange(atHigh, outer(to));
            const auto first = std::ranges::upper_bound(_outerKnots, std::min(atLow, atHigh));
            const auto last = std::ranges::lower_bound(_outerKnots, std::max(atLow, atHigh));
            for (auto knot = first; knot < last; ++knot) {
                crossings.push_back(Crossing([&](double at) { return outer(at) - *knot; }, from, to,
                                             atLow - *knot, atHigh - *knot));
            }
        }
        breaks.insert(breaks.end(), crossings.begin(), crossings.end());
        std::ranges::sort(breaks);
    }

    // Where a function that changes sign between the ends of a range is zero.
    template <typename Function>
    static double Crossing(Function&& function, double low, double high, double atLow, double atHigh)
    {
        const double tolerance = kCrossingTolerance * (high - low),
                     closeEnough = kCrossingTolerance * std::abs(atHigh - atLow);
        double at = low;
        int stale = 0; // which end stayed in the last step: -1 the low one, +1 the high one
        for (int step = 0; step < kMostCrossingSteps && high - low > tolerance; ++step) {
            at = std::clamp((low * atHigh - high * atLow) / (atHigh - atLow), low, high);
            const double value = function(at);
            if (std::abs(value) <= closeEnough)
                return at;
            if ((value > 0) == (atHigh > 0)) {
                high = at, atHigh = value;
                if (stale == -1)
                    atLow /= 2;
                stale = -1;
            } else {
                low = at, atLow = value;
                if (stale == 1)
                    atHigh /= 2;
                stale = 1;
            }
        }
        return at;
    }

    // A point of the rule along an edge: where the inner integral ends, the outer parameter there, and the
    // weight of the point times the rate of the outer parameter along the edge.
    struct OuterPoint {
        double to, across, weight;
    };

    // The inner integrals from the least of the face to each point, weighted. They are taken span by span
    // of the inner parameter, so that the surface evaluates each patch for all the points in turn.
    Moments Inner(const std::vector<OuterPoint>& points) const
    {
        Moments sum{};
        const auto add = [&](double low, double high, double across, double sense) {
            _innerRule->Over(low, high, [&](double at, double weight) {
                gp_Pnt point;
                gp_Vec du, dv;
                _innerU ? _surface.D1(at, across, point, du, dv) : _surface.D1(across, at, point, du, dv);
                AddTo(sum, {1, point.X(), point.Y(), point.Z()}, sense * weight * du.Crossed(dv).Magnitude());
            });
        };
        for (std::size_t i = 1; i < _inner.size(); ++i) {
            for (const OuterPoint& point : points) {
                if (_inner[i - 1] < point.to)
                    add(_inner[i - 1], std::min(_inner[i], point.to), point.across, point.weight);
            }
        }
        for (const OuterPoint& point : points) {
            if (point.to < _inner.front()) // a boundary a little outside the bounds of the face
                add(point.to, _inner.front(), point.across, -point.weight);
            else if (point.to > _inner.back())
                add(_inner.back(), point.to, point.across, point.weight);
        }
        return sum;
    }

    TopoDS_Face _face;
    BRepAdaptor_Surface _surface;
    std::vector<BoundaryCurve> _boundary;
    const GaussRule* _innerRule = nullptr;
    bool _innerU = true, _polynomialPlane = false;
    double _negligible = 0;
    std::vector<double> _inner, _outerKnots;
};

// On a plane, cylinder, cone, sphere or torus, the inner integral along u is in closed form. A point of a
// surface of revolution is O + r(v) (cos u X + sin u Y) + z(v) Z, and its element of area k |r(v)| du dv:
// k is 1 on a cylinder or cone, the radius of a sphere, the minor radius of a torus. From u = a, the area
// is then k |r| (u - a), and the first moment k |r| ((u - a) O + r ((sin u - sin a) X - (cos u - cos a) Y)
// + (u - a) z Z); on a plane, whose point is O + u X + v Y, they are u - a and
// (u - a) O + (u u - a a) / 2 X + (u - a) v Y.
class ClosedFormInner {
public:
    static std::optional<ClosedFormInner> Of(const BRepAdaptor_Surface& surface)
    {
        switch (surface.GetType()) {
        case GeomAbs_Plane:
            return ClosedFormInner{Kind::kPlane, surface.Plane().Position()};
        case GeomAbs_Cylinder:
            return ClosedFormInner{Kind::kCylinder, surface.Cylinder().Position(),
                                   surface.Cylinder().Radius()};
        case GeomAbs_Cone: {
            const gp_Cone cone = surface.Cone();
            return ClosedFormInner{Kind::kCone, cone.Position(), cone.RefRadius(), cone.SemiAngle()};
        }
        case GeomAbs_Sphere:
            return ClosedFormInner{Kind::kSphere, surface.Sphere().Position(), surface.Sphere().Radius()};
        case GeomAbs_Torus: {
            const gp_Torus torus = surface.Torus();
            return ClosedFormInner{Kind::kTorus, torus.Position(), torus.MajorRadius(), torus.MinorRadius()};
        }
        default:
            return std::nullopt;
        }
    }

    // The integrals along u from `from` to the point.
    Moments At(double from, double u, double v) const
    {
        const gp_XYZ origin = _frame.Location().XYZ(), x = _frame.XDirection().XYZ(),
                     y = _frame.YDirection().XYZ(), z = _frame.Direction().XYZ();
        const double along = u - from;
        if (_kind == Kind::kPlane)
            return Weighted(along, along * origin + ((u * u - from * from) / 2) * x + (along * v) * y);
        double radius = 0, height = 0, element = 1;
        switch (_kind) {
        case Kind::kCylinder:
            radius = _first, height = v;
            break;
        case Kind::kCone:
            radius = _first + v * std::sin(_second), height = v * std::cos(_second);
            break;
        case Kind::kSphere:
            radius = _first * std::cos(v), height = _first * std::sin(v), element = _first;
            break;
        default: // a torus
            radius = _first + _second * std::cos(v), height = _second * std::sin(v), element = _second;
        }
        const double weight = element * std::abs(radius);
        const gp_XYZ around = (std::sin(u) - std::sin(from)) * x - (std::cos(u) - std::cos(from)) * y;
        return Weighted(weight * along, weight * (along * origin + radius * around + (along * height) * z));
    }

private:
    enum class Kind { kPlane, kCylinder, kCone, kSphere, kTorus };

    ClosedFormInner(Kind kind, const gp_Ax3& frame, double first = 0, double second = 0)
        : _kind(kind), _frame(frame), _first(first), _second(second)
    {}

    static Moments Weighted(double area, const gp_XYZ& moment)
    {
        return {area, moment.X(), moment.Y(), moment.Z()};
    }

    Kind _kind;
    gp_Ax3 _frame;
    double _first, _second; // the radius or radii, or the radius and half-angle of a cone
};

// By Green's theorem, the integral over the domain is that of the inner integral around the boundary,
// against v; the edges of a face taken forward leave it on their left. The parameter curves of adjacent
// edges may end apart, within the tolerance of their vertex: the sum misses the inner integral across each
// such gap, which grows with its distance from where the inner integral starts. So it starts at the least
// u of the ends of the curves, not at u = 0, which may lie far from the face.
Moments AlongBoundary(const TopoDS_Face& face, const ClosedFormInner& inner)
{
    std::vector<std::pair<TopoDS_Edge, BRepAdaptor_Curve2d>> boundary;
    double from = kUnbounded;
    for (TopExp_Explorer edges{face, TopAbs_EDGE}; edges.More(); edges.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
        const BRepAdaptor_Curve2d& curve =
            boundary.emplace_back(edge, BRepAdaptor_Curve2d{edge, face}).second;
        from =
            std::min({from, curve.Value(curve.FirstParameter()).X(), curve.Value(curve.LastParameter()).X()});
    }
    Moments sum{};
    for (const auto& [edge, curve] : boundary) {
        TColStd_Array1OfReal knots{1, curve.NbIntervals(GeomAbs_CN) + 1};
        curve.Intervals(knots, GeomAbs_CN);
        const std::vector<double> breaks =
            Breaks(curve.FirstParameter(), curve.LastParameter(), knots, IsSpline(curve.GetType()));
        const GaussRule& rule = GaussRule::ForSpans(breaks.size() - 1);
        const double sense = edge.Orientation() == TopAbs_REVERSED ? -1 : 1;
        for (std::size_t i = 1; i < breaks.size(); ++i) {
            rule.Over(breaks[i - 1], breaks[i], [&](double at, double weight) {
                gp_Pnt2d point;
                gp_Vec2d tangent;
                curve.D1(at, point, tangent);
                if (tangent.Y() != 0)
                    AddTo(sum, inner.At(from, point.X(), point.Y()), sense * weight * tangent.Y());
            });
        }
    }
    return sum;
}

Moments MomentsOf(const TopoDS_Face& face)
{
    if (const std::optional<ClosedFormInner> inner = ClosedFormInner::Of(BRepAdaptor_Surface{face, false}))
        return AlongBoundary(face, *inner);
    return Integration{face}.Run();
}

} // namespace

KOVFaceMass MassOfFace(const TopoDS_Face& face)
{
    const Moments moments = MomentsOf(TopoDS::Face(face.Oriented(TopAbs_FORWARD)));
    if (moments[0] == 0)
        return {};
    return {std::abs(moments[0]),
            gp_Pnt{moments[1] / moments[0], moments[2] / moments[0], moments[3] / moments[0]}};
}

bool IsMeasuredByBoundary(const TopoDS_Face& face)
{
    TopExp_Explorer edges{face, TopAbs_EDGE};
    if (!edges.More())
        return false;
    // The kernel projects an edge's curve on a plane where the file gives none.
    if (BRep_Tool::Surface(face)->IsKind(STANDARD_TYPE(Geom_Plane)))
        return true;
    for (; edges.More(); edges.Next()) {
        double first = 0, last = 0;
        if (!BRep_Tool::CurveOnSurface(TopoDS::Edge(edges.Current()), face, first, last))
            return false;
    }
    return true;
}

std::optional<KOVEdgeMass> MassOfDenseEdge(const TopoDS_Edge& edge)
{
    // The count of the carrier's knots rules out most edges before an adaptor is built.
    TopLoc_Location place;
    double from = 0, to = 0;
    Handle(Geom_Curve) carrier = BRep_Tool::Curve(edge, place, from, to);
    if (const Handle(Geom_TrimmedCurve) trimmed = Handle(Geom_TrimmedCurve)::DownCast(carrier))
        carrier = trimmed->BasisCurve();
    const Handle(Geom_BSplineCurve) spline = Handle(Geom_BSplineCurve)::DownCast(carrier);
    if (spline.IsNull() || spline->NbKnots() <= static_cast<int>(kSpansAtFullRule) + 1)
        return std::nullopt;
    const BRepAdaptor_Curve curve{edge};
    if (curve.GetType() != GeomAbs_BSplineCurve)
        return std::nullopt;
    const int spans = curve.NbIntervals(GeomAbs_CN);
    if (spans <= static_cast<int>(kSpansAtFullRule))
        return std::nullopt;
    TColStd_Array1OfReal knots{1, spans + 1};
    curve.Intervals(knots, GeomAbs_CN);
    double length = 0;
    gp_XYZ moment;
    const GaussRule& rule = GaussRule::ForSpans(static_cast<std::size_t>(spans));
    for (int i = knots.Lower() + 1; i <= knots.Upper(); ++i) {
        rule.Over(knots(i - 1), knots(i), [&](double at, double weight) {
            gp_Pnt point;
            gp_Vec tangent;
            curve.D1(at, point, tangent);
            const double element = weight * tangent.Magnitude();
            length += element;
            moment += element * point.XYZ();
        });
    }
    if (!(length > 0))
        return std::nullopt;
    return KOVEdgeMass{length, gp_Pnt{moment / length}};
}
