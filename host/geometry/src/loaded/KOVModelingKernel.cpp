// The kernel's blends, offsets and pipes, in the module that the geometry layer loads the first time one of
// them is asked for.
#include "KOVModelingModule.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <Precision.hxx>
#include <TopoDS_Solid.hxx>

namespace {

// Fillets and chamfers

TopoDS_Edge SharpEdge(const KOVBody_var& body, const KOVCell_var& edge)
{
    // The kind is asked first, since the other two questions only make sense of an edge. An edge
    // on the rim of a sheet has one neighbour and is refused, as is one where three faces meet.
    Require(KOVAnswers<KOVEdge>(edge) && body->GetNeighbours(edge).size() == 2 && !body->IsSeamEdge(edge),
            "Only an edge between two faces of the body can be blended.");
    return TopoDS::Edge(Unwrap<KOVKernelBody>(body).GetModelOf(edge));
}

// The common end of fillets and chamfers. The caller has already added its edges to `blend`, which
// must stay alive until the recorder has followed the body through it.
KOVModelingResult Blended(const KOVBody_var& body, BRepFilletAPI_LocalOperation& blend,
                          const KOVSurfaceRecord& record)
{
    // There is no contour when the list of edges is empty or the kernel took none of them.
    Require(blend.NbContours() > 0, "There is no sharp edge to blend.");
    blend.Build();

    // The kernel calls some blends done that have run over the faces beside them.
    Require(blend.IsDone() && BRepCheck_Analyzer{blend.Shape()}.IsValid(),
            "The blend does not fit the edges.");

    KOVHistoryRecorder recorder;
    recorder.SetRecord(record);
    recorder.Follow(body, blend);
    return recorder.Finish(body->GetContainer(), blend.Shape());
}

// `add` is all that differs between the two kinds of chamfer: it hands their measures to the
// kernel with the edge and its reference face.
template <class AddEdge>
KOVModelingResult Chamfered(const KOVBody_var& body, const std::vector<KOVChamferEdge>& edges,
                            const AddEdge& add)
{
    return CallKernel("The chamfer", [&] {
        BRepFilletAPI_MakeChamfer chamfer{ModelOf(body)};
        for (const auto& [edge, face] : edges) {
            const TopoDS_Edge sharp = SharpEdge(body, edge);
            // The first length is measured on the reference face. If the caller names none, the
            // edge's first neighbour serves, which makes no difference when both lengths are
            // equal.
            const KOVCell_var reference = face ? face : body->GetNeighbours(edge).front();
            const auto isAlong = [&](const KOVCell_var& half) { return half->IsBoundedBy(edge); };
            Require(KOVAnswers<KOVFace>(reference) &&
                        std::ranges::any_of(body->GetHalves(reference), isAlong),
                    "The reference face of a chamfer lies along its edge.");
            // The kernel carries a contour on along edges that join smoothly, so an earlier edge
            // may have taken this one in. Contour gives 0 for an edge in no contour; otherwise the
            // edge is passed over, and the earlier edge's reference face holds.
            if (chamfer.Contour(sharp) == 0)
                add(chamfer, sharp, TopoDS::Face(Unwrap<KOVKernelBody>(body).GetModelOf(reference)));
        }
        return Blended(body, chamfer, {});
    });
}

KOVModelingResult Fillet(const KOVBody_var& body, const std::vector<KOVCell_var>& edges, double radius)
{
    return CallKernel("The fillet", [&] {
        BRepFilletAPI_MakeFillet fillet{ModelOf(body)};
        for (const KOVCell_var& edge : edges)
            fillet.Add(radius, SharpEdge(body, edge));
        return Blended(body, fillet, {KOVSurfaceRecord::Kind::Fillet, radius});
    });
}

KOVModelingResult Chamfer(const KOVBody_var& body, const std::vector<KOVChamferEdge>& edges,
                          double firstLength, double secondLength)
{
    return Chamfered(body, edges, [&](auto& chamfer, const TopoDS_Edge& edge, const TopoDS_Face& face) {
        // With lengths 2 and 5, the cut starts 2 from the edge on `face` and 5 from it on the
        // other neighbour.
        chamfer.Add(firstLength, secondLength, edge, face);
    });
}

KOVModelingResult ChamferAtAngle(const KOVBody_var& body, const std::vector<KOVChamferEdge>& edges,
                                 double length, double angle)
{
    return Chamfered(body, edges, [&](auto& chamfer, const TopoDS_Edge& edge, const TopoDS_Face& face) {
        // The angle lies between `face` and the cut, in radians. Where the faces meet at a right
        // angle, length 2 and angle pi/6 reach 2 * tan(pi/6), about 1.15, along the other face.
        chamfer.AddDA(length, angle, edge, face);
    });
}

// Offsets

// The kernel's offset of a sheet, alone or as the far side of a solid.
class SheetOffset {
public:
    // The constructor builds the offset or fails, so an object that exists has a shape and can be
    // asked for images.
    SheetOffset(const KOVBody_var& sheet, double distance, bool thicken)
    {
        const auto& body = Unwrap<KOVKernelBody>(sheet);
        Require(body.GetDomains().size() == 1 && body.GetDimension() == kFaceDimension,
                "Only a connected sheet can be offset.");
        // GeomAbs_Intersection extends neighbouring offset faces until they meet, so a sharp edge
        // stays sharp instead of being rounded.
        _offset.Initialize(ShapeOfDomains(body.GetDomains(), body.ModelOfCell()), distance,
                           Precision::Approximation(), BRepOffset_Skin, /*intersection*/ false,
                           /*selfIntersection*/ false, GeomAbs_Intersection, thicken);
        _offset.MakeOffsetShape();
        Require(_offset.IsDone() && !SubShapes(_offset.Shape(), TopAbs_FACE).empty(),
                "The sheet cannot be offset that far.");
    }

    const TopoDS_Shape& GetShape() const { return _offset.Shape(); }

    // The kernel calls these generated, along with the faces it builds on edges.
    TopTools_ListOfShape ImagesOf(const TopoDS_Shape& shape)
    {
        TopTools_ListOfShape images;
        for (const TopoDS_Shape& generated : _offset.Generated(shape)) {
            // A face keeps its offset face and an edge its offset edge. The faces built on edges
            // drop out here, which is why Thicken finds its walls by itself.
            if (generated.ShapeType() == shape.ShapeType())
                images.Append(generated);
        }
        return images;
    }

private:
    BRepOffset_MakeOffset _offset;
};

KOVModelingResult Offset(const KOVBody_var& sheet, double distance)
{
    return CallKernel("The offset", [&] {
        SheetOffset offset{sheet, distance, /*thicken*/ false};
        KOVHistoryRecorder recorder;
        recorder.LinkEach(sheet, KOVDescent::Kept,
                          [&](const TopoDS_Shape& shape) { return offset.ImagesOf(shape); });
        // The faces alone go into the result, regrouped in a compound, whatever the kernel had
        // wrapped them in.
        return recorder.Finish(sheet->GetContainer(), CompoundOf(SubShapes(offset.GetShape(), TopAbs_FACE)));
    });
}

KOVModelingResult Thicken(const KOVBody_var& sheet, double thickness)
{
    return CallKernel("The thickening", [&] {
        SheetOffset offset{sheet, thickness, /*thicken*/ true};
        const KOVShapes solids = SubShapes(offset.GetShape(), TopAbs_SOLID);
        Require(solids.size() == 1, "The sheet cannot be made that thick.");
        TopoDS_Solid solid = TopoDS::Solid(solids.front());
        // Turns the solid so that its material lies inside its faces. This comes before the faces
        // and edges are collected below.
        BRepLib::OrientClosedSolid(solid);

        // A wall is a new face that stands on an edge of the sheet.
        KOVShapeMap<TopTools_ListOfShape> walls;
        for (const TopoDS_Shape& face : SubShapes(solid, TopAbs_FACE)) {
            // Skips the sheet's own faces. Those of the far side get through, but are listed under
            // far edges, which no cell of the sheet asks for. For a sheet of one rectangle, five
            // of six faces are listed, and each edge of the sheet finds one wall.
            if (!Unwrap<KOVKernelBody>(sheet).GetCellsOf(face).empty())
                continue;
            for (const TopoDS_Shape& edge : SubShapes(face, TopAbs_EDGE))
                walls[edge].Append(face);
        }

        KOVHistoryRecorder recorder;
        // The sheet itself is the near side of the solid, so each of its shapes is its own image.
        recorder.LinkEach(sheet, KOVDescent::Start, [](const TopoDS_Shape& shape) { return shape; });
        recorder.LinkEach(sheet, KOVDescent::End,
                          [&](const TopoDS_Shape& shape) { return offset.ImagesOf(shape); });
        // A face, a vertex or an edge between two faces of the sheet has no wall and gets an empty
        // list.
        recorder.LinkEach(sheet, KOVDescent::Generated,
                          [&](const TopoDS_Shape& shape) { return walls[shape]; });
        return recorder.Finish(sheet->GetContainer(), solid);
    });
}

// Pipes

// The path's wire, from the end at which the profile stands.
KOVDomain PathFrom(const KOVBody_var& profile, const KOVBody_var& path)
{
    Require(path->GetDomains().size() == 1 && path->GetDimension() == kEdgeDimension, "A path is one wire.");
    const KOVDomain& wire = path->GetDomains().front();
    const KOVMathPoint centre = profile->GetBox().GetCenter();
    const double toStart = centre.DistanceTo(EntryOf(wire, 0)->GetMathPoint());
    const double toEnd = centre.DistanceTo(ExitOf(wire, wire.cells.size() - 1)->GetMathPoint());
    // On a tie, as with a closed path whose ends coincide, the wire keeps its direction.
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
    // Only faces were paired above, so an edge or a vertex gets a null shape here.
    recorder.LinkEach(profile, descent, [&](const TopoDS_Shape& shape) { return copies[shape]; });
}

KOVModelingResult Sweep(const KOVBody_var& profile, const KOVBody_var& path)
{
    return CallKernel("The sweep", [&] {
        const auto& pathBody = Unwrap<KOVKernelBody>(path);
        const KOVDomain wire = PathFrom(profile, path);
        const TopoDS_Shape profileShape = ProfileShape(profile);
        BRepOffsetAPI_MakePipe pipe{TopoDS::Wire(ShapeOfDomain(wire, pathBody.ModelOfCell())), profileShape};

        KOVHistoryRecorder recorder;
        recorder.SetRecord({KOVSurfaceRecord::Kind::Sweep});
        // Each stretch of the path sweeps each edge of the profile into a face of its own: a
        // square along three stretches gives 4 * 3 = 12 side faces.
        for (const KOVCell_var& stretch : wire.cells) {
            TopTools_ListOfShape swept;
            recorder.LinkEach(profile, KOVDescent::Generated, [&](const TopoDS_Shape& shape) {
                // Append returns the shape it has added, so one call both answers the recorder for
                // the profile's cell and collects the shape for the link to the stretch. Faces of
                // the profile are left to the caps.
                return shape.ShapeType() == TopAbs_FACE
                           ? TopoDS_Shape{}
                           : swept.Append(pipe.Generated(pathBody.GetModelOf(stretch), shape));
            });
            recorder.Link(swept, {KOVDescent::Generated, stretch});
        }
        // PathFrom has put the start of the wire at the profile, so the first shape is the cap
        // there.
        LinkCap(recorder, profile, profileShape, pipe.FirstShape(), KOVDescent::Start);
        LinkCap(recorder, profile, profileShape, pipe.LastShape(), KOVDescent::End);
        return recorder.Finish(profile->GetContainer(), pipe.Shape());
    });
}

constexpr KOVModelingOperations kOperations{
    .fillet = Fillet,
    .chamfer = Chamfer,
    .chamferAtAngle = ChamferAtAngle,
    .offset = Offset,
    .thicken = Thicken,
    .sweep = Sweep,
};

} // namespace

// Looked up by its name; its type is checked against the host's pointer to it.
extern "C" const KOVModelingOperations* KOVModelingOperationsOf()
{
    // A lookup by name knows nothing of types. This line makes the compiler compare them: a
    // signature that differs does not compile.
    [[maybe_unused]] const KOVModelingOperationsEntry checked = &KOVModelingOperationsOf;
    return &kOperations;
}
