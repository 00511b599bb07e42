// Prisms, revolutions and sweeps along a path.
#include "KOVHistoryRecorder.h"
#include "KOVModeling.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepSweep_Prism.hxx>
#include <BRepSweep_Revol.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <Geom_Circle.hxx>
#include <ShapeBuild_Edge.hxx>
#include <TopoDS_Wire.hxx>

namespace {

// Wires are chained, so that the faces they sweep have agreeing normals; and backwards, as the kernel's
// normals are the opposite of ours.
TopoDS_Shape ProfileShape(const KOVBody_var& profile)
{
    const auto& body = Unwrap<KOVKernelBody>(profile);
    Require(body.GetDimension() >= kVertexDimension && body.GetDimension() <= kFaceDimension,
            "A profile is made of points, wires or faces.");
    if (body.GetDimension() != kEdgeDimension)
        return body.GetModel();

    std::vector<KOVDomain> wires;
    std::ranges::transform(body.GetDomains(), std::back_inserter(wires), Reversed);
    return ShapeOfDomains(wires, body.ModelOfCell());
}

// `given` tells what the sweep was given for a sub-shape of the profile.
template <class Sweep, class Given>
KOVModelingResult Swept(const KOVBody_var& profile, Sweep& sweep, const Given& given, bool hasCaps)
{
    const TopoDS_Shape result = sweep.Shape();
    KOVHistoryRecorder recorder;
    recorder.LinkEach(profile, KOVDescent::Generated,
                      [&](const TopoDS_Shape& shape) { return sweep.Shape(given(shape)); });
    if (hasCaps) {
        recorder.LinkEach(profile, KOVDescent::Start,
                          [&](const TopoDS_Shape& shape) { return sweep.FirstShape(given(shape)); });
        recorder.LinkEach(profile, KOVDescent::End,
                          [&](const TopoDS_Shape& shape) { return sweep.LastShape(given(shape)); });
    }
    return recorder.Finish(profile->GetContainer(), result);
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

// The path's wire, from the end at which the profile stands.
KOVDomain PathFrom(const KOVBody_var& profile, const KOVBody_var& path)
{
    Require(path->GetDomains().size() == 1 && path->GetDimension() == kEdgeDimension, "A path is one wire.");
    const KOVDomain& wire = path->GetDomains().front();
    const KOVMathPoint centre = profile->GetBox().GetCenter();
    const double toStart = centre.DistanceTo(EntryOf(wire, 0)->GetMathPoint());
    const double toEnd = centre.DistanceTo(ExitOf(wire, wire.cells.size() - 1)->GetMathPoint());
    return toEnd < toStart ? Reversed(wire) : wire;
}

// The kernel lists the copy of a profile's cells in the order of the profile's own.
void LinkCap(KOVHistoryRecorder& recorder, const KOVBody_var& profile, const TopoDS_Shape& profileShape,
             const TopoDS_Shape& cap, KOVDescent descent)
{
    KOVShapeMap<TopoDS_Shape> copies;
    const KOVShapes faces = SubShapes(profileShape, TopAbs_FACE), capFaces = SubShapes(cap, TopAbs_FACE);
    for (std::size_t i = 0; i < std::min(faces.size(), capFaces.size()); ++i)
        copies[faces[i]] = capFaces[i];
    recorder.LinkEach(profile, descent, [&](const TopoDS_Shape& shape) { return copies[shape]; });
}

} // namespace

KOVModelingResult KOVExtrude(const KOVBody_var& profile, const KOVMathDirection& direction, double start,
                             double end)
{
    Require(std::abs(end - start) >= profile->GetTolerance().resolution, "A prism needs a length.");
    return CallKernel("The prism", [&] {
        gp_Trsf toStart;
        toStart.SetTranslation(ToKernel(start * direction));
        const TopLoc_Location place{toStart};
        BRepSweep_Prism prism{ProfileShape(profile).Moved(place), ToKernel((end - start) * direction),
                              /*copy*/ true};
        return Swept(
            profile, prism, [&](const TopoDS_Shape& shape) { return shape.Moved(place); }, /*hasCaps*/ true);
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

        BRepSweep_Revol revolution{copy.Shape(), around, full ? 2 * KOVPI : angle, /*copy*/ true};
        return Swept(
            profile, revolution, [&](const TopoDS_Shape& shape) { return copy.ModifiedShape(shape); }, !full);
    });
}

KOVModelingResult KOVSweep(const KOVBody_var& profile, const KOVBody_var& path)
{
    return CallKernel("The sweep", [&] {
        const auto& pathBody = Unwrap<KOVKernelBody>(path);
        const KOVDomain wire = PathFrom(profile, path);
        const TopoDS_Shape profileShape = ProfileShape(profile);
        BRepOffsetAPI_MakePipe pipe{TopoDS::Wire(ShapeOfDomain(wire, pathBody.ModelOfCell())), profileShape};

        KOVHistoryRecorder recorder;
        recorder.SetRecord({KOVSurfaceRecord::Kind::Sweep});
        for (const KOVCell_var& stretch : wire.cells) {
            TopTools_ListOfShape swept;
            recorder.LinkEach(profile, KOVDescent::Generated, [&](const TopoDS_Shape& shape) {
                return shape.ShapeType() == TopAbs_FACE
                           ? TopoDS_Shape{}
                           : swept.Append(pipe.Generated(pathBody.GetModelOf(stretch), shape));
            });
            recorder.Link(swept, {KOVDescent::Generated, stretch});
        }
        LinkCap(recorder, profile, profileShape, pipe.FirstShape(), KOVDescent::Start);
        LinkCap(recorder, profile, profileShape, pipe.LastShape(), KOVDescent::End);
        return recorder.Finish(profile->GetContainer(), pipe.Shape());
    });
}
