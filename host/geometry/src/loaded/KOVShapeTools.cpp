// The kernel's booleans, sweeps, meshes and face builder, in the module that the geometry layer loads while a
// STEP file is read, or the first time that one of them is asked for.
#include "KOVHistoryRecorder.h"
#include "KOVModelingModule.h"
#include "KOVShapeToolsModule.h"

#include <BOPAlgo_BuilderFace.hxx>
#include <BOPAlgo_WireEdgeSet.hxx>
#include <BOPAlgo_WireSplitter.hxx>
#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepSweep_Prism.hxx>
#include <BRepSweep_Revol.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <Geom_Circle.hxx>
#include <IntTools_Context.hxx>
#include <IntTools_FClass2d.hxx>
#include <ShapeBuild_Edge.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>

#include <deque>

namespace {

using Bodies = std::vector<KOVBody_var>;

// Combining bodies

TopTools_ListOfShape ModelsOf(const Bodies& bodies)
{
    TopTools_ListOfShape models;
    for (const KOVBody_var& body : bodies)
        models.Append(ModelOf(body));
    return models;
}

// The seams that have come to lie between two faces, since what made the face closed was cut away.
TopTools_MapOfShape StrandedSeams(const TopoDS_Shape& shape)
{
    TopTools_MapOfShape seen, stranded;
    for (const TopoDS_Shape& face : SubShapes(shape, TopAbs_FACE)) {
        for (const TopoDS_Shape& edge : SubShapes(face, TopAbs_EDGE)) {
            // IsClosed asks for two parameter curves on the face's surface, which an old seam
            // still has after a cut. The first face to show the edge only enters it in `seen`;
            // meeting it again makes it stranded.
            if (BRep_Tool::IsClosed(TopoDS::Edge(edge), TopoDS::Face(face)) && !seen.Add(edge))
                stranded.Add(edge);
        }
    }
    return stranded;
}

// Joins faces across such seams, and nothing else: a notch is one face, wherever its tool had its seam.
TopoDS_Shape WithoutStrandedSeams(const TopoDS_Shape& shape, BRepTools_History& history)
{
    const TopTools_MapOfShape seams = StrandedSeams(shape);
    if (seams.IsEmpty())
        return shape;

    TopTools_MapOfShape kept;
    TopExp::MapShapes(shape, kept);
    // The joiner may not merge across anything in `kept`, so that set is every sub-shape except
    // the stranded seams and their vertices. The vertices must go too, or the edges that end at a
    // seam would stay split there.
    for (TopTools_MapIteratorOfMapOfShape seam{seams}; seam.More(); seam.Next()) {
        kept.Remove(seam.Value());
        for (const TopoDS_Shape& vertex : SubShapes(seam.Value(), TopAbs_VERTEX))
            kept.Remove(vertex);
    }

    ShapeUpgrade_UnifySameDomain joiner{shape};
    joiner.KeepShapes(kept);
    joiner.Build();

    // The kernel spoils the odd face that it joins; those are better left in pieces.
    for (const TopoDS_Shape& face : SubShapes(joiner.Shape(), TopAbs_FACE)) {
        const bool curved =
            BRepAdaptor_Surface{TopoDS::Face(face), /*restricted*/ false}.GetType() != GeomAbs_Plane;
        // `kept` holds all faces of the input, so a face missing from it is one that the joiner
        // made. One bad face discards the whole joining.
        if (curved && !kept.Contains(face) && !BRepCheck_Analyzer{face}.IsValid())
            return shape;
    }
    // Merged only once the joined shape is accepted; otherwise the history would lead to faces
    // that the returned shape does not have.
    history.Merge(joiner.History());
    return joiner.Shape();
}

// The algorithm has its tools already, if it takes any.
KOVModelingResult Run(BRepAlgoAPI_BuilderAlgo& algorithm, const Bodies& arguments, const Bodies& tools)
{
    algorithm.SetArguments(ModelsOf(arguments));
    // Keeps the kernel from changing the input shapes, which still belong to the bodies passed in.
    algorithm.SetNonDestructive(true);
    algorithm.Build();
    Require(algorithm.IsDone() && !algorithm.HasErrors(), "The bodies cannot be combined.");
    // A reference to the algorithm's own history, which WithoutStrandedSeams extends in place. The
    // recorder below therefore follows each input through the combination and the joining in one
    // step.
    BRepTools_History& history = *algorithm.History();
    const TopoDS_Shape result = WithoutStrandedSeams(algorithm.Shape(), history);

    KOVHistoryRecorder recorder;
    for (const Bodies* inputs : {&arguments, &tools}) {
        for (const KOVBody_var& input : *inputs)
            recorder.Follow(input, history);
    }
    // The result goes to the container of the first argument, so there must be at least one.
    return recorder.Finish(arguments.front()->GetContainer(), result);
}

template <class Algorithm>
KOVModelingResult Combine(const char* operation, const KOVBody_var& body, const Bodies& tools)
{
    if (tools.empty())
        return KOVTransform(body, {});
    return CallKernel(operation, [&] {
        Algorithm algorithm;
        // Set here because the base class that Run takes has no SetTools; Run also gets the bodies
        // to follow their cells.
        algorithm.SetTools(ModelsOf(tools));
        return Run(algorithm, {body}, tools);
    });
}

KOVModelingResult Combination(KOVCombination how, const KOVBody_var& body, const Bodies& tools)
{
    switch (how) {
    case KOVCombination::Union:
        return Combine<BRepAlgoAPI_Fuse>("The union", body, tools);
    case KOVCombination::Subtraction:
        return Combine<BRepAlgoAPI_Cut>("The subtraction", body, tools);
    case KOVCombination::Common:
        return Combine<BRepAlgoAPI_Common>("The common part", body, tools);
    case KOVCombination::Split:
        return Combine<BRepAlgoAPI_Splitter>("The split", body, tools);
    case KOVCombination::Intersection:
        return Combine<BRepAlgoAPI_Section>("The intersection", body, tools);
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    KOVThrow("The bodies cannot be combined.");
}

KOVModelingResult Fuse(const Bodies& bodies)
{
    return CallKernel("The assembly", [&] {
        BRepAlgoAPI_BuilderAlgo algorithm;
        return Run(algorithm, bodies, {});
    });
}

// Sweeps

// Sweeps each part alone: given all at once, the kernel searches every face for each edge. `placed` tells
// which sub-shape of the parts stands for one of the profile.
template <class Sweep, class Placed, class... Motion>
KOVModelingResult Swept(const KOVBody_var& profile, const TopoDS_Shape& parts, const Placed& placed,
                        bool hasCaps, const Motion&... motion)
{
    // A deque does not move its elements when it grows at the end, so the pointers kept in
    // `sweepOf` stay valid.
    std::deque<Sweep> sweeps;
    KOVShapeMap<Sweep*> sweepOf;
    KOVShapes results;
    // The iterator goes down one level, so `parts` must be a compound whose direct children are
    // the parts to sweep.
    for (TopoDS_Iterator part{parts}; part.More(); part.Next()) {
        results.push_back(sweeps.emplace_back(part.Value(), motion..., /*copy*/ true).Shape());
        for (const TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
            for (const TopoDS_Shape& shape : SubShapes(part.Value(), type))
                sweepOf[shape] = &sweeps.back();
        }
    }

    KOVHistoryRecorder recorder;
    // The type of `resultOf` picks the overloads that take a sub-shape of the profile, not those
    // that return the whole sweep.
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
    // Only a circle in a plane through the axis, with its centre off the axis, sweeps a torus.
    // Other arcs stay as they are.
    if (outwards.IsNull() || !normal.IsParallel(Cross(outwards, axis.GetDirection())))
        return;

    const double turn =
        circle.XAxis().Direction().AngleWithRef(ToKernel(outwards), circle.Axis().Direction());
    circle.Rotate(circle.Axis(), turn);
    // Turning the circle by `turn` lowers the parameter of each fixed point by as much. An arc
    // from 0 to pi/2 whose outward direction is at pi/2 has a turn of pi/2: its start becomes
    // -pi/2, brought into the period as 3pi/2, and its end 2pi.
    const double first = ElCLib::InPeriod(curve.FirstParameter() - turn, 0, 2 * KOVPI);
    // The edge's curves in the faces' parameters follow the old circle and would no longer agree
    // with the new one.
    for (const TopoDS_Shape& face : SubShapes(profile, TopAbs_FACE))
        ShapeBuild_Edge{}.RemovePCurve(edge, TopoDS::Face(face));
    BRep_Builder{}.UpdateEdge(edge, new Geom_Circle{circle}, BRep_Tool::Tolerance(edge));
    // `curve` still holds the old range, so the arc keeps its length and its place in space.
    BRep_Builder{}.Range(edge, first, first + curve.LastParameter() - curve.FirstParameter());
}

KOVModelingResult Extrude(const KOVBody_var& profile, const KOVMathDirection& direction, double start,
                          double end)
{
    // The end may lie before the start; the prism then runs against the direction.
    Require(std::abs(end - start) >= profile->GetTolerance().resolution, "A prism needs a length.");
    return CallKernel("The prism", [&] {
        gp_Trsf toStart;
        toStart.SetTranslation(ToKernel(start * direction));
        const TopLoc_Location place{toStart};
        // Moves a single sub-shape just as the whole profile is moved, so that it is found again
        // among the moved parts. With start 2 and end 5, the profile moves by 2 and is swept by 3.
        const auto placed = [&](const TopoDS_Shape& shape) { return shape.Moved(place); };
        return Swept<BRepSweep_Prism>(profile, placed(ProfileShape(profile)), placed, /*hasCaps*/ true,
                                      ToKernel((end - start) * direction));
    });
}

KOVModelingResult Revolve(const KOVBody_var& profile, const KOVMathLine& axis, double angle)
{
    const double resolution = profile->GetTolerance().angleResolution;
    Require(std::abs(angle) > resolution, "A revolution needs an angle.");
    return CallKernel("The revolution", [&] {
        // An angle within the resolution of a full turn, or beyond it, becomes exactly 2pi,
        // whatever its sign. Such a body closes on itself and has no caps.
        const bool full = std::abs(angle) >= 2 * KOVPI - resolution;
        const gp_Ax1 around{ToKernel(axis.GetOrigin()), ToKernel(axis.GetDirection())};
        // StartArcOutwards changes edges in place, so it works on a copy and the profile's own
        // models stay untouched.
        BRepBuilderAPI_Copy copy{ProfileShape(profile)};
        for (const TopoDS_Shape& edge : SubShapes(copy.Shape(), TopAbs_EDGE))
            StartArcOutwards(TopoDS::Edge(edge), copy.Shape(), axis);

        // Leads from a model of the profile to its counterpart in the copy, which is what was
        // swept.
        const auto placed = [&](const TopoDS_Shape& shape) { return copy.ModifiedShape(shape); };
        return Swept<BRepSweep_Revol>(profile, copy.Shape(), placed, !full, around, full ? 2 * KOVPI : angle);
    });
}

// Meshes and faces

void Mesh(const TopoDS_Shape& shape, const IMeshTools_Parameters& accuracy)
{
    // The constructor does the meshing and stores the triangulation in the faces of the shape, so
    // the mesher itself can go.
    const BRepMesh_IncrementalMesh mesher{shape, accuracy};
}

bool PointInFace(const TopoDS_Face& face, gp_Pnt& point, gp_Pnt2d& uv)
{
    const Handle(IntTools_Context) context = new IntTools_Context;
    // The kernel returns an error code, with 0 for success; `point` and `uv` carry the answer.
    return BOPTools_AlgoTools3D::PointInFace(face, point, uv, context) == 0;
}

// Prepares the kernel's classifier once for a face, so that many points can be tested against it.
class Classifier final : public KOVFaceClassifier {
public:
    Classifier(const TopoDS_Face& face, double tolerance) : _classifier{face, tolerance} {}
    TopAbs_State Classify(const gp_Pnt2d& point) const override { return _classifier.Perform(point); }

private:
    IntTools_FClass2d _classifier;
};

std::unique_ptr<KOVFaceClassifier> ClassifierOf(const TopoDS_Face& face, double tolerance)
{
    return std::make_unique<Classifier>(face, tolerance);
}

std::optional<TopTools_ListOfShape> LoopsOf(const TopoDS_Face& face, const TopTools_ListOfShape& edges)
{
    BOPAlgo_WireEdgeSet loops;
    loops.SetFace(face);
    for (const TopoDS_Shape& edge : edges)
        loops.AddStartElement(edge);
    BOPAlgo_WireSplitter tracer;
    // The tracer works on `loops` itself and puts the wires it finds there, so `loops` must
    // outlive it and is read only after Perform.
    tracer.SetWES(loops);
    tracer.Perform();
    if (tracer.HasErrors())
        return std::nullopt;
    return loops.Shapes();
}

std::optional<KOVShapes> AreasOf(const TopoDS_Face& face, const TopTools_ListOfShape& edges)
{
    BOPAlgo_BuilderFace builder;
    builder.SetFace(face);
    builder.SetShapes(edges);
    builder.Perform();
    // No value means that the kernel failed; an empty list means that the edges enclose no area.
    if (builder.HasErrors())
        return std::nullopt;
    return KOVShapes{builder.Areas().begin(), builder.Areas().end()};
}

// The table lasts as long as the module is loaded, so callers may keep the pointer to it for that
// time.
constexpr KOVShapeTools kTools{
    .combine = Combination,
    .fuse = Fuse,
    .extrude = Extrude,
    .revolve = Revolve,
    .mesh = Mesh,
    .pointInFace = PointInFace,
    .classifierOf = ClassifierOf,
    .loopsOf = LoopsOf,
    .areasOf = AreasOf,
};

} // namespace

// Looked up by its name; its type is checked against the geometry layer's pointer to it.
extern "C" const KOVShapeTools* KOVShapeToolsOf()
{
    // The initialisation is the check: if the function and the entry type differ, this does not
    // compile.
    [[maybe_unused]] const KOVShapeToolsEntry checked = &KOVShapeToolsOf;
    return &kTools;
}
