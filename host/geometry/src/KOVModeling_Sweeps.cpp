// Prisms, revolutions and sweeps along a path.
#include "KOVHistoryRecorder.h"
#include "KOVModeling.h"

#include <BRepFill_Pipe.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepSweep_Prism.hxx>
#include <BRepSweep_Revol.hxx>
#include <TopoDS_Wire.hxx>

namespace {

// Wires are chained, so that the faces they sweep have agreeing normals.
TopoDS_Shape ProfileShape(const KOVBody_var& profile)
{
    const auto& body = Unwrap<KOVKernelBody>(profile);
    Require(body.GetDimension() >= kVertexDimension && body.GetDimension() <= kFaceDimension,
            "A profile is made of points, wires or faces.");
    return body.GetDimension() == kEdgeDimension ? ShapeOfDomains(body.GetDomains(), body.ModelOfCell())
                                                 : body.GetModel();
}

// `sweep` was given the profile at `place`.
template <class Sweep>
KOVModelingResult Swept(const KOVBody_var& profile, Sweep& sweep, const TopLoc_Location& place, bool hasCaps)
{
    const TopoDS_Shape result = sweep.Shape();
    KOVHistoryRecorder recorder;
    recorder.LinkEach(profile, KOVDescent::Generated,
                      [&](const TopoDS_Shape& shape) { return sweep.Shape(shape.Moved(place)); });
    if (hasCaps) {
        recorder.LinkEach(profile, KOVDescent::Start,
                          [&](const TopoDS_Shape& shape) { return sweep.FirstShape(shape.Moved(place)); });
        recorder.LinkEach(profile, KOVDescent::End,
                          [&](const TopoDS_Shape& shape) { return sweep.LastShape(shape.Moved(place)); });
    }
    return recorder.Finish(profile->GetContainer(), result);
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
        return Swept(profile, prism, place, /*hasCaps*/ true);
    });
}

KOVModelingResult KOVRevolve(const KOVBody_var& profile, const KOVMathLine& axis, double angle)
{
    const double resolution = profile->GetTolerance().angleResolution;
    Require(std::abs(angle) > resolution, "A revolution needs an angle.");
    return CallKernel("The revolution", [&] {
        const bool full = std::abs(angle) >= 2 * KOVPI - resolution;
        const gp_Ax1 around{ToKernel(axis.GetOrigin()), ToKernel(axis.GetDirection())};
        BRepSweep_Revol revolution{ProfileShape(profile), around, full ? 2 * KOVPI : angle, /*copy*/ true};
        return Swept(profile, revolution, {}, !full);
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
