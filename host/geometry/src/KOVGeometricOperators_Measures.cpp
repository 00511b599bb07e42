// Iso-parametric curves, areas, projections and wall thickness.
#include "KOVFaceMass.h"
#include "KOVGeometricOperators.h"
#include "KOVKernelBody.h"
#include "KOVTopologicalOperators.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>

namespace {

constexpr double kRelativeAreaError = 1e-9;

// Along each parameter of a face.
constexpr int kWallSampleCount = 9;

// Tries the kinds in turn and takes whatever is left for a body. Points have no branch, so callers
// must deal with them first.
TopoDS_Shape ShapeOf(const KOVGeometry_var& geometry)
{
    if (const KOVHandle<KOVKernelCell> cell{geometry})
        return cell->GetShape();
    if (const KOVHandle<KOVKernelSurface> surface{geometry})
        return surface->MakeShape();
    if (const KOVHandle<KOVKernelCurve> curve{geometry})
        return BRepBuilderAPI_MakeEdge{curve->GetCarrier(), curve->GetLimits().low, curve->GetLimits().high}
            .Edge();
    return Unwrap<KOVKernelBody>(geometry).GetModel();
}

std::vector<KOVSurParam> ParamsInside(const KOVKernelFace& face)
{
    // The inner parameter comes first, so the list is never empty, even when a narrow face slips
    // between all the grid samples.
    std::vector<KOVSurParam> params{face.GetInnerParam()};
    for (int i = 0; i < kWallSampleCount; ++i) {
        for (int j = 0; j < kWallSampleCount; ++j) {
            // Samples sit at the middles of a 9 by 9 grid, from 0.5 / 9 (about 0.056) to 8.5 / 9
            // (about 0.944) of each range, and so keep off the limits.
            const KOVSurParam param =
                face.GetLimits().At((i + 0.5) / kWallSampleCount, (j + 0.5) / kWallSampleCount);
            if (face.Classify(param) == TopAbs_IN)
                params.push_back(param);
        }
    }
    return params;
}

// Adds the distances from points of one face to the other, where it lies opposite. False when the faces are
// not parallel there. Only the nearest point of the other's surface counts: the far half of a bore does not.
bool MeasureAcross(const KOVKernelFace& from, const KOVKernelFace& to, std::vector<double>& distances)
{
    constexpr double kAngle = KOVJEBTopologicalBasic::kHalfADegree;
    const KOVKernelSurface& target = to.GetKernelSurface();
    for (const KOVSurParam& param : ParamsInside(from)) {
        const KOVMathPoint point = from.GetSurface()->EvalPoint(param);
        const KOVSurParam foot = target.ParamOf(point);
        const KOVMathVector across = target.EvalPoint(foot) - point;
        const KOVMathDirection normal = target.EvalNormal(foot);
        // A sample whose foot misses the other face, or is not reached along the normal there,
        // says nothing about the wall and is skipped. A foot that does count but has a tilted
        // normal rejects the whole pair below.
        if (!across.IsParallel(normal, kAngle) || to.Classify(foot) != TopAbs_IN)
            continue;
        if (!normal.IsParallel(from.EvalNormal(param), kAngle))
            return false;
        distances.push_back(across.Norm());
    }
    // True does not mean that anything was measured: every sample may have been skipped, so the
    // caller must also check for an empty list.
    return true;
}

} // namespace

KOVCurve_var KOVJEBCreateIsoCurve(const KOVSurface_var& surface, const KOVSurParam& through,
                                  KOVIsoParameter iso)
{
    return CallKernel("The iso-parametric curve", [&] {
        const Geom_Surface& carrier = *Unwrap<KOVKernelSurface>(surface).GetCarrier();
        // A curve of constant u runs along v and therefore takes the v limits. With through at (2,
        // 5) and KOVIsoParameterU, the result is the isoline u = 2 over the v range; the 5 is not
        // used.
        const bool alongV = iso == KOVIsoParameterU;
        return KOVKernelGeometry::Listed(KOVKernelCurve::Make(
            surface->GetContainer(), alongV ? carrier.UIso(through.u) : carrier.VIso(through.v),
            alongV ? surface->GetLimits().v : surface->GetLimits().u));
    });
}

double KOVJEBComputeArea(const KOVSurface_var& surface)
{
    return CallKernel("The measurement of a surface", [&] {
        const TopoDS_Shape shape = ShapeOf(surface);
        // The shape type is tested first because TopoDS::Face throws on a shape of another kind.
        // Faces that IsMeasuredByBoundary does not accept go through the kernel's integration
        // below.
        if (shape.ShapeType() == TopAbs_FACE && IsMeasuredByBoundary(TopoDS::Face(shape)))
            return MassOfFace(TopoDS::Face(shape)).area;
        GProp_GProps properties;
        BRepGProp::SurfaceProperties(shape, properties, kRelativeAreaError);
        return properties.Mass();
    });
}

std::vector<KOVSurParam> KOVJEBCreateProjection(const KOVMathPoint& point, const KOVFace_var& face)
{
    return CallKernel("The projection on a face", [&] {
        const auto& target = Unwrap<KOVKernelFace>(face);
        const KOVKernelSurface& surface = target.GetKernelSurface();
        const auto [u, v] = face->GetLimits();
        // The search is confined to the rectangle of the face's limits, which may still reach
        // beyond its trimmed outline; the classification below sorts out those feet.
        const GeomAPI_ProjectPointOnSurf feet{ToKernel(point), surface.GetCarrier(), u.low, u.high, v.low,
                                              v.high};

        std::vector<KOVSurParam> params;
        // Solutions count from 1. Without any foot the loop does not run and the result is empty.
        for (int i = 1; i <= feet.NbPoints(); ++i) {
            KOVSurParam param;
            feet.Parameters(i, param.u, param.v);
            // Feet on the boundary are kept as well as those inside.
            if (target.Classify(param) != TopAbs_OUT)
                params.push_back(param);
        }
        // Nearest foot first, so a caller that wants one projection can take the front, after
        // checking that there is one.
        std::ranges::sort(params, {},
                          [&](const KOVSurParam& at) { return point.DistanceTo(surface.EvalPoint(at)); });
        return params;
    });
}

KOVMathPoint KOVJEBNearestPoint(const KOVMathPoint& point, const KOVGeometry_var& geometry)
{
    // Answers for a point directly, since ShapeOf cannot turn one into a shape.
    if (const KOVPoint_var other{geometry})
        return other->GetMathPoint();
    return CallKernel("The search for the nearest point", [&] {
        const BRepExtrema_DistShapeShape distance{BRepBuilderAPI_MakeVertex{ToKernel(point)}.Vertex(),
                                                  ShapeOf(geometry)};
        Require(distance.IsDone() && distance.NbSolution() > 0, "The geometry has no nearest point.");
        // The geometry was passed as the second shape, so its side of the solution is read. When
        // several points are equally near, the first one found is returned.
        return FromKernel(distance.PointOnShape2(1));
    });
}

KOVPointPosition KOVJEBPositionInFace(const KOVMathPoint& point, const KOVFace_var& face)
{
    const auto& target = Unwrap<KOVKernelFace>(face);
    const KOVSurParam foot = target.GetKernelSurface().ParamOf(point);
    // The foot exists for points far off the surface too, so the distance to it is tested before
    // the parameter is classified; otherwise a point hovering above the face would count as
    // inside.
    if (!point.IsSame(face->GetSurface()->EvalPoint(foot), face->GetTolerance().resolution))
        return KOVPointOutside;

    const TopAbs_State state = target.Classify(foot);
    if (state == TopAbs_ON)
        return KOVPointOnBoundary;
    return state == TopAbs_IN ? KOVPointInside : KOVPointOutside;
}

std::optional<double> KOVJEBWallThickness(const KOVFace_var& first, const KOVFace_var& second)
{
    const auto &a = Unwrap<KOVKernelFace>(first), &b = Unwrap<KOVKernelFace>(second);

    // From both sides, so that a small face is not missed by the samples of a large one.
    std::vector<double> distances;
    // Both calls append to the same list, and a pair that is not parallel from either side ends
    // the measurement. The test for an empty list must precede minmax, which needs at least one
    // element.
    if (!MeasureAcross(a, b, distances) || !MeasureAcross(b, a, distances) || distances.empty())
        return std::nullopt;
    // The thickness must be the same everywhere within the first face's resolution. With a
    // resolution of 0.01, distances from 1.998 to 2.002 spread by 0.004 and give 2.0; distances
    // from 2.0 to 2.5 give no thickness.
    const auto [least, greatest] = std::ranges::minmax(distances);
    return greatest - least <= first->GetTolerance().resolution ? std::optional{(least + greatest) / 2}
                                                                : std::nullopt;
}
