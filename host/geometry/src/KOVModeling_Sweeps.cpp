// Prisms, revolutions and sweeps along a path.
#include "KOVModelingModule.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepSweep_Prism.hxx>
#include <BRepSweep_Revol.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <Geom_Circle.hxx>
#include <ShapeBuild_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>

#include <deque>

namespace {

// Sweeps each part alone: given all at once, the kernel searches every face for each edge. `placed` tells
// which sub-shape of the parts stands for one of the profile.
template <class Sweep, class Placed, class... Motion>
KOVModelingResult Swept(const KOVBody_var& profile, const TopoDS_Shape& parts, const Placed& placed,
                        bool hasCaps, const Motion&... motion)
{
    std::deque<Sweep> sweeps;
    KOVShapeMap<Sweep*> sweepOf;
    KOVShapes results;
    for (TopoDS_Iterator part{parts}; part.More(); part.Next()) {
        results.push_back(sweeps.emplace_back(part.Value(), motion..., /*copy*/ true).Shape());
        for (const TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
            for (const TopoDS_Shape& shape : SubShapes(part.Value(), type))
                sweepOf[shape] = &sweeps.back();
        }
    }

    KOVHistoryRecorder recorder;
    const auto link = [&](KOVDescent descent, TopoDS_Shape (Sweep::*resultOf)(const TopoDS_Shape&)) {
        recorder.LinkEach(profile, descent, [&](const TopoDS_Shape& model) {
            const TopoDS_Shape shape = placed(model);
            return (sweepOf.at(shape)->*resultOf)(shape);
        });
    };
    link(KOVDescent::Generated, &Sweep::Shape);
    if (hasCaps) {
        link(KOVDescent::Start, &Sweep::FirstShape);
        link(KOVDescent::End, &Sweep::LastShape);
    }
    return recorder.Finish(profile->GetContainer(),
                           results.size() == 1 ? results.front() : CompoundOf(results));
}

// The kernel sees that an arc sweeps a torus only when its circle starts at the point farthest from the axis.
void StartArcOutwards(const TopoDS_Edge& edge, const TopoDS_Shape& profile, const KOVMathLine& axis)
{
    const BRepAdaptor_Curve curve{edge};
    if (curve.GetType() != GeomAbs_Circle)
        return;
    gp_Circ circle = curve.Circle();
    const KOVMathPoint centre = FromKernel(circle.Location());
    const KOVMathVector outwards = centre - axis.Project(centre);
    const KOVMathVector normal = FromKernel(circle.Axis().Direction());
    if (outwards.IsNull() || !normal.IsParallel(Cross(outwards, axis.GetDirection())))
        return;

    const double turn =
        circle.XAxis().Direction().AngleWithRef(ToKernel(outwards), circle.Axis().Direction());
    circle.Rotate(circle.Axis(), turn);
    const double first = ElCLib::InPeriod(curve.FirstParameter() - turn, 0, 2 * KOVPI);
    for (const TopoDS_Shape& face : SubShapes(profile, TopAbs_FACE))
        ShapeBuild_Edge{}.RemovePCurve(edge, TopoDS::Face(face));
    BRep_Builder{}.UpdateEdge(edge, new Geom_Circle{circle}, BRep_Tool::Tolerance(edge));
    BRep_Builder{}.Range(edge, first, first + curve.LastParameter() - curve.FirstParameter());
}

} // namespace

// A compound of the connected parts. Wires are chained, so that the faces they sweep have agreeing normals;
// and backwards, as the kernel's normals are the opposite of ours.
TopoDS_Shape ProfileShape(const KOVBody_var& profile)
{
    const auto& body = Unwrap<KOVKernelBody>(profile);
    Require(body.GetDimension() >= kVertexDimension && body.GetDimension() <= kFaceDimension,
            "A profile is made of points, wires or faces.");

    KOVShapes parts;
    for (const KOVDomain& domain : body.GetDomains()) {
        if (domain.dimension == kEdgeDimension)
            parts.push_back(ShapeOfDomain(Reversed(domain), body.ModelOfCell()));
        else if (domain.cells.size() == 1)
            parts.push_back(body.GetModelOf(domain.cells.front()));
        else
            parts.push_back(ShapeOfDomain(domain, body.ModelOfCell()));
    }
    return CompoundOf(parts);
}

KOVModelingResult KOVExtrude(const KOVBody_var& profile, const KOVMathDirection& direction, double start,
                             double end)
{
    Require(std::abs(end - start) >= profile->GetTolerance().resolution, "A prism needs a length.");
    return CallKernel("The prism", [&] {
        gp_Trsf toStart;
        toStart.SetTranslation(ToKernel(start * direction));
        const TopLoc_Location place{toStart};
        const auto placed = [&](const TopoDS_Shape& shape) { return shape.Moved(place); };
        return Swept<BRepSweep_Prism>(profile, placed(ProfileShape(profile)), placed, /*hasCaps*/ true,
                                      ToKernel((end - start) * direction));
    });
}

KOVModelingResult KOVRevolve(const KOVBody_var& profile, const KOVMathLine& axis, double angle)
{
    const double resolution = profile->GetTolerance().angleResolution;
    Require(std::abs(angle) > resolution, "A revolution needs an angle.");
    return CallKernel("The revolution", [&] {
        const bool full = std::abs(angle) >= 2 * KOVPI - resolution;
        const gp_Ax1 around{ToKernel(axis.GetOrigin()), ToKernel(axis.GetDirection())};
        BRepBuilderAPI_Copy copy{ProfileShape(profile)};
        for (const TopoDS_Shape& edge : SubShapes(copy.Shape(), TopAbs_EDGE))
            StartArcOutwards(TopoDS::Edge(edge), copy.Shape(), axis);

        const auto placed = [&](const TopoDS_Shape& shape) { return copy.ModifiedShape(shape); };
        return Swept<BRepSweep_Revol>(profile, copy.Shape(), placed, !full, around, full ? 2 * KOVPI : angle);
    });
}

KOVModelingResult KOVSweep(const KOVBody_var& profile, const KOVBody_var& path)
{
    return KOVLoadedModeling().sweep(profile, path);
}
