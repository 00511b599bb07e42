#include "KOVShapeFitting.h"

#include <Bnd_Box.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <math_Gauss.hxx>
#include <math_Jacobi.hxx>
#include <math_Matrix.hxx>

#include <algorithm>
#include <array>
#include <cmath>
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

namespace {

// A canonical form as the refinement moves it: a frame, and its sizes. The frame's origin is the centre of a
// sphere or torus, a point on the axis of a cylinder or cone, or a point of a plane; its axis is the normal
// of a plane. A cone's first size is its half-angle, its second the radius at the origin.
struct FormModel {
    enum class Kind { kPlane, kCylinder, kSphere, kCone, kTorus };

    Kind kind;
    gp_Ax3 frame;
    double first = 0, second = 0;
};

// What a step may change: the origin across and along the axis, the axis's tilt towards the frame's first
// and second directions, and the two sizes.
enum Change { kAcrossX, kAcrossY, kAlong, kTiltX, kTiltY, kFirstSize, kSecondSize, kChangeCount };

using Changes = std::array<double, kChangeCount>;

// The changes that move each kind of form; the others leave it where it is, or have no meaning for it.
constexpr std::array<bool, kChangeCount> FreeChanges(FormModel::Kind kind)
{
    using enum FormModel::Kind;
    switch (kind) {
    case kPlane:
        return {false, false, true, true, true, false, false};
    case kCylinder:
        return {true, true, false, true, true, true, false};
    case kSphere:
        return {true, true, true, false, false, true, false};
    case kCone:
        return {true, true, false, true, true, true, true};
    case kTorus:
        break;
    }
    return {true, true, true, true, true, true, true};
}

std::optional<FormModel> ModelOf(const Handle(Geom_Surface) & form)
{
    using enum FormModel::Kind;
    if (const auto plane = Handle(Geom_Plane)::DownCast(form))
        return FormModel{kPlane, plane->Position()};
    if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(form))
        return FormModel{kCylinder, cylinder->Position(), cylinder->Radius()};
    if (const auto sphere = Handle(Geom_SphericalSurface)::DownCast(form))
        return FormModel{kSphere, sphere->Position(), sphere->Radius()};
    if (const auto cone = Handle(Geom_ConicalSurface)::DownCast(form); cone && cone->SemiAngle() > 0)
        return FormModel{kCone, cone->Position(), cone->SemiAngle(), cone->RefRadius()};
    if (const auto torus = Handle(Geom_ToroidalSurface)::DownCast(form))
        return FormModel{kTorus, torus->Position(), torus->MajorRadius(), torus->MinorRadius()};
    return std::nullopt;
}

bool IsUsable(const FormModel& model)
{
    using enum FormModel::Kind;
    const auto isLength = [](double size) {
        return size > kTolerance.resolution && size < kTolerance.infinite;
    };
    switch (model.kind) {
    case kPlane:
        return true;
    case kCylinder:
    case kSphere:
        return isLength(model.first);
    case kCone:
        return model.first > kTolerance.angleResolution &&
               model.first < KOVPI / 2 - kTolerance.angleResolution && model.second >= 0 &&
               model.second < kTolerance.infinite;
    case kTorus:
        break;
    }
    return isLength(model.first) && isLength(model.second);
}

Handle(Geom_Surface) SurfaceOf(const FormModel& model)
{
    using enum FormModel::Kind;
    switch (model.kind) {
    case kPlane:
        return new Geom_Plane{model.frame};
    case kCylinder:
        return new Geom_CylindricalSurface{model.frame, model.first};
    case kSphere:
        return new Geom_SphericalSurface{model.frame, model.first};
    case kCone:
        return new Geom_ConicalSurface{model.frame, model.first, model.second};
    case kTorus:
        break;
    }
    return new Geom_ToroidalSurface{model.frame, model.first, model.second};
}

// How far a point lies from the form, signed: closed forms, and near the surface.
double SignedDistance(const FormModel& model, const gp_Pnt& point)
{
    using enum FormModel::Kind;
    const gp_Vec offset{model.frame.Location(), point};
    const gp_Vec axis{model.frame.Direction()};
    const double height = offset.Dot(axis);
    const double across = offset.Crossed(axis).Magnitude();
    switch (model.kind) {
    case kPlane:
        return height;
    case kCylinder:
        return across - model.first;
    case kSphere:
        return offset.Magnitude() - model.first;
    case kCone:
        return (across - model.second - height * std::tan(model.first)) * std::cos(model.first);
    case kTorus:
        break;
    }
    return std::hypot(across - model.first, height) - model.second;
}

FormModel Changed(const FormModel& model, const Changes& changes)
{
    const gp_Vec x{model.frame.XDirection()}, y{model.frame.YDirection()}, z{model.frame.Direction()};
    const gp_Pnt origin = model.frame.Location().Translated(changes[kAcrossX] * x + changes[kAcrossY] * y +
                                                            changes[kAlong] * z);
    const gp_Vec axis = z + changes[kTiltX] * x + changes[kTiltY] * y;
    const gp_Vec reference = x - x.Dot(axis) / axis.SquareMagnitude() * axis;
    return {model.kind, gp_Ax3{origin, axis, reference}, model.first + changes[kFirstSize],
            model.second + changes[kSecondSize]};
}

double SumOfSquares(const FormModel& model, const std::vector<gp_Pnt>& points)
{
    return std::accumulate(points.begin(), points.end(), 0.0, [&](double sum, const gp_Pnt& point) {
        const double distance = SignedDistance(model, point);
        return sum + distance * distance;
    });
}

// So many steps at most, and a step makes the sum of squares less by at least this share, or it is the
// last.
constexpr int kMostSteps = 12;
constexpr double kLeastGain = 1e-9;
// A step that makes the sum less by less than this share is slow. Two slow steps in a row are the last where
// the mean square distance is still that of so many times the tolerance: near its end, a step gains far more,
// and one slow step may come before the form turns towards the points, as a torus does.
constexpr double kSlowGain = 0.25;
constexpr int kMostSlowSteps = 2;
constexpr double kHopelessPerTolerance = 3;

// The length of a change by which the distances are differentiated: this share of the points' extent.
constexpr double kDifferencing = 1e-7;

struct Jacobian {
    std::vector<int> changes; // the free changes, in the columns' order
    math_Matrix normal;       // JᵀJ
    math_Vector gradient;     // Jᵀr
};

Jacobian JacobianOf(const FormModel& model, const std::vector<gp_Pnt>& points, double extent)
{
    std::vector<int> changes;
    const auto free = FreeChanges(model.kind);
    for (int change = 0; change < kChangeCount; ++change) {
        if (free[change])
            changes.push_back(change);
    }
    const int count = static_cast<int>(changes.size());
    Jacobian jacobian{std::move(changes), math_Matrix{1, count, 1, count, 0}, math_Vector{1, count, 0}};
    std::vector<std::vector<double>> columns;
    for (const int change : jacobian.changes) {
        const bool angle = change == kTiltX || change == kTiltY ||
                           (model.kind == FormModel::Kind::kCone && change == kFirstSize);
        Changes step{};
        step[change] = kDifferencing * (angle ? 1 : extent);
        const FormModel moved = Changed(model, step);
        std::vector<double> column;
        column.reserve(points.size());
        for (const gp_Pnt& point : points)
            column.push_back((SignedDistance(moved, point) - SignedDistance(model, point)) / step[change]);
        columns.push_back(std::move(column));
    }
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double residual = SignedDistance(model, points[k]);
        for (int i = 0; i < count; ++i) {
            jacobian.gradient(i + 1) += columns[i][k] * residual;
            for (int j = 0; j < count; ++j)
                jacobian.normal(i + 1, j + 1) += columns[i][k] * columns[j][k];
        }
    }
    return jacobian;
}

// The step of the damped normal equations, (JᵀJ + λ diag JᵀJ) δ = -Jᵀr; none when they are singular.
std::optional<Changes> StepOf(const Jacobian& jacobian, double damping)
{
    math_Matrix damped = jacobian.normal;
    const int count = damped.RowNumber();
    for (int i = 1; i <= count; ++i)
        damped(i, i) += damping * damped(i, i) + kTolerance.epsilon;
    const math_Gauss solver{damped};
    if (!solver.IsDone())
        return std::nullopt;
    math_Vector solution{1, count};
    math_Vector descent = jacobian.gradient;
    descent.Multiply(-1);
    solver.Solve(descent, solution);
    Changes changes{};
    for (int i = 0; i < count; ++i)
        changes[jacobian.changes[i]] = solution(i + 1);
    return changes;
}

double ExtentOf(const std::vector<gp_Pnt>& points)
{
    Bnd_Box box;
    for (const gp_Pnt& point : points)
        box.Add(point);
    return std::sqrt(box.SquareExtent());
}

} // namespace

Handle(Geom_Surface)
    RefineForm(const Handle(Geom_Surface) & form, const std::vector<gp_Pnt>& points, double tolerance)
{
    std::optional<FormModel> model = ModelOf(form);
    if (!model || points.empty())
        return form;

    // Levenberg and Marquardt's damping: less after a step that brings the form closer, more after one that
    // does not.
    constexpr double kFirstDamping = 1e-3, kDampingFactor = 10, kMostDamping = 1e6;
    const double extent = std::max(1.0, ExtentOf(points));
    double damping = kFirstDamping;
    const double hopeless =
        static_cast<double>(points.size()) * std::pow(kHopelessPerTolerance * tolerance, 2);
    double sum = SumOfSquares(*model, points);
    bool moved = false;
    int slowSteps = 0;
    for (int step = 0; step < kMostSteps && sum > 0; ++step) {
        const Jacobian jacobian = JacobianOf(*model, points, extent);
        std::optional<FormModel> better;
        for (; !better && damping <= kMostDamping; damping *= kDampingFactor) {
            const std::optional<Changes> changes = StepOf(jacobian, damping);
            if (!changes)
                break;
            const FormModel tried = Changed(*model, *changes);
            if (IsUsable(tried) && SumOfSquares(tried, points) < sum)
                better = tried;
        }
        if (!better)
            break;
        damping = std::max(kTolerance.epsilon, damping / (kDampingFactor * kDampingFactor));
        const double gained = sum - SumOfSquares(*better, points);
        sum -= gained;
        model = better;
        moved = true;
        slowSteps = gained < kSlowGain * (sum + gained) ? slowSteps + 1 : 0;
        if (gained <= kLeastGain * (sum + gained) || (slowSteps == kMostSlowSteps && sum > hopeless))
            break;
    }
    return moved ? SurfaceOf(*model) : form;
}
