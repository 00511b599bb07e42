#include "KOVShapeFitting.h"

#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <math_Jacobi.hxx>
#include <math_Matrix.hxx>

#include <algorithm>
#include <numeric>

namespace {

using Points = std::vector<KOVMathPoint>;
using Vectors = std::vector<KOVMathVector>;

constexpr KOVTolerance kTolerance = KOVGetDefaultTolerance();

template <class Range, class Function>
auto Map(const Range& range, const Function& function)
{
    std::vector<decltype(function(range.front()))> results;
    std::ranges::transform(range, std::back_inserter(results), function);
    return results;
}

KOVMathVector Mean(const Vectors& vectors)
{
    return std::accumulate(vectors.begin(), vectors.end(), KOVMathVector{}) /
           static_cast<double>(vectors.size());
}

KOVMathPoint Centroid(const Points& points)
{
    return KOVMathO + Mean(Map(points, std::mem_fn(&KOVMathPoint::AsVector)));
}

Vectors Centred(const Points& points)
{
    const KOVMathPoint centroid = Centroid(points);
    return Map(points, [&](const KOVMathPoint& point) { return point - centroid; });
}

Vectors NormalsOf(const KOVSurfaceSamples& samples)
{
    return {samples.normals.begin(), samples.normals.end()};
}

math_Matrix RowsOf(const Vectors& vectors)
{
    math_Matrix rows{1, static_cast<int>(vectors.size()), 1, 3};
    for (int i = 1; i <= rows.RowNumber(); ++i)
        rows.SetRow(i, math_Vector{ToKernel(vectors[i - 1]).XYZ()});
    return rows;
}

// The direction along which the vectors reach least.
KOVMathDirection FlattestDirection(const Vectors& vectors)
{
    const math_Matrix rows = RowsOf(vectors);
    const math_Jacobi eigen{rows.TMultiply(rows)};
    const int least = eigen.Values().Min();
    return {eigen.Vectors()(1, least), eigen.Vectors()(2, least), eigen.Vectors()(3, least)};
}

// The x with rows[i] . x nearest to values[i]; it has no part along a direction that the rows leave open.
// Solved through the normal equations, in the eigenvectors of their matrix.
KOVMathVector Solve(const Vectors& rows, const std::vector<double>& values)
{
    const math_Matrix matrix = RowsOf(rows);
    KOVMathVector right;
    for (std::size_t i = 0; i < rows.size(); ++i)
        right += values[i] * rows[i];
    const math_Jacobi eigen{matrix.TMultiply(matrix)};
    const double largest = eigen.Values()(eigen.Values().Max());
    KOVMathVector x;
    for (int i = 1; i <= 3; ++i) {
        const double value = eigen.Values()(i);
        if (!(value > kTolerance.epsilon * largest))
            continue;
        const KOVMathVector direction{eigen.Vectors()(1, i), eigen.Vectors()(2, i), eigen.Vectors()(3, i)};
        x += Dot(direction, right) / value * direction;
    }
    return x;
}

struct Ball {
    KOVMathPoint centre;
    double radius;

    bool IsUsable() const { return radius > kTolerance.resolution && radius < kTolerance.infinite; }
};

// The sphere through the points; for points in one plane, the circle. About their centroid the equation
// |p - c|^2 = r^2 is linear in c: 2 p . c = |p|^2 - mean |p|^2.
Ball FitBall(const Points& points)
{
    const Vectors centred = Centred(points);
    std::vector<double> squares = Map(centred, std::mem_fn(&KOVMathVector::SquareNorm));
    const double mean =
        std::accumulate(squares.begin(), squares.end(), 0.0) / static_cast<double>(squares.size());
    const KOVMathVector centre =
        Solve(centred, Map(squares, [&](double square) { return (square - mean) / 2; }));
    return {Centroid(points) + centre, std::sqrt(mean + centre.SquareNorm())};
}

Ball FitCircleIn(const KOVMathPlane& plane, const Points& points)
{
    return FitBall(Map(points, [&](const KOVMathPoint& point) { return plane.Project(point); }));
}

// The line that all normals meet, as those of a surface of revolution do. Lines (a, m) and (n, p x n), given
// by direction and moment, meet when a . (p x n) + m . n = 0; and the best m is linear in a.
KOVMathLine FitAxis(const KOVSurfaceSamples& samples)
{
    const Vectors normals = NormalsOf(samples);
    Vectors moments = Centred(samples.points);
    std::ranges::transform(moments, normals, moments.begin(), Cross);

    const auto momentFor = [&](const KOVMathVector& a) {
        return Solve(normals, Map(moments, [&](const KOVMathVector& moment) { return -Dot(a, moment); }));
    };
    const KOVMathVector mi = momentFor(KOVMathI), mj = momentFor(KOVMathJ), mk = momentFor(KOVMathK);
    Vectors misses(normals.size());
    std::ranges::transform(moments, normals, misses.begin(), [&](const auto& moment, const auto& n) {
        return moment + KOVMathVector{Dot(mi, n), Dot(mj, n), Dot(mk, n)};
    });

    const KOVMathDirection direction = FlattestDirection(misses);
    return {Centroid(samples.points) + Cross(direction, momentFor(direction)), direction};
}

// The points turned about an axis into one half plane: x is the distance from it, y the height along it.
Points Meridian(const Points& points, const KOVMathLine& axis)
{
    return Map(points, [&](const KOVMathPoint& p) {
        return KOVMathPoint{axis.DistanceTo(p), axis.ParameterOf(p), 0};
    });
}

gp_Ax3 Frame(const KOVMathPoint& origin, const KOVMathVector& third)
{
    return ToKernel(KOVMathPlane{origin, third});
}

} // namespace

std::optional<KOVMathCircle> FitCircle(const Points& points)
{
    const KOVMathDirection normal = FlattestDirection(Centred(points));
    const Ball circle = FitCircleIn({Centroid(points), normal}, points);
    if (!circle.IsUsable())
        return std::nullopt;

    const KOVMathVector first = (points[0] - circle.centre).ComponentAcross(normal);
    const KOVMathVector second = Cross(normal, first);
    const double sense = Dot(points[1] - points[0], second) < 0 ? -1 : 1;
    return KOVMathCircle{{circle.centre, first, sense * second}, circle.radius};
}

Handle(Geom_Surface) FitPlane(const KOVSurfaceSamples& samples)
{
    const KOVMathDirection normal = FlattestDirection(Centred(samples.points));
    const double sense = Dot(normal, Mean(NormalsOf(samples))) < 0 ? -1 : 1;
    return new Geom_Plane{Frame(Centroid(samples.points), sense * normal)};
}

Handle(Geom_Surface) FitCylinder(const KOVSurfaceSamples& samples)
{
    const KOVMathDirection direction = FlattestDirection(NormalsOf(samples));
    const Ball section = FitCircleIn({samples.points.front(), direction}, samples.points);
    return section.IsUsable() ? new Geom_CylindricalSurface{Frame(section.centre, direction), section.radius}
                              : nullptr;
}

Handle(Geom_Surface) FitSphere(const KOVSurfaceSamples& samples)
{
    const Ball ball = FitBall(samples.points);
    return ball.IsUsable() ? new Geom_SphericalSurface{Frame(ball.centre, KOVMathK), ball.radius} : nullptr;
}

Handle(Geom_Surface) FitCone(const KOVSurfaceSamples& samples)
{
    const KOVMathLine axis = FitAxis(samples);
    const Points meridian = Meridian(samples.points, axis);

    // The generator's normal in the half plane; the extra row rules out the half plane's own.
    Vectors spread = Centred(meridian);
    spread.push_back(kTolerance.infinite * KOVMathK);
    const KOVMathDirection across = FlattestDirection(spread);
    const double angle = std::atan(-across.y / across.x);
    // Written as a test for the good case, so that an angle that is not a number fails it too.
    const bool opens = std::abs(angle) > kTolerance.angleResolution &&
                       std::abs(angle) < KOVPI / 2 - kTolerance.angleResolution;
    if (!opens)
        return nullptr;

    const KOVMathPoint middle = Centroid(meridian);
    const KOVMathVector opening = std::copysign(1, angle) * axis.GetDirection();
    return new Geom_ConicalSurface{Frame(axis.EvalPoint(middle.y), opening), std::abs(angle), middle.x};
}

Handle(Geom_Surface) FitTorus(const KOVSurfaceSamples& samples)
{
    const KOVMathLine axis = FitAxis(samples);
    const Ball tube = FitBall(Meridian(samples.points, axis));
    if (!tube.IsUsable() || tube.centre.x < kTolerance.resolution)
        return nullptr;
    return new Geom_ToroidalSurface{Frame(axis.EvalPoint(tube.centre.y), axis.GetDirection()), tube.centre.x,
                                    tube.radius};
}
