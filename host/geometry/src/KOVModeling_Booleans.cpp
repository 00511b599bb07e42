// Operations that combine bodies, or take them apart.
#include "KOVHistoryRecorder.h"
#include "KOVModeling.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Tool.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>

namespace {

using Bodies = std::vector<KOVBody_var>;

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
        if (curved && !kept.Contains(face) && !BRepCheck_Analyzer{face}.IsValid())
            return shape;
    }
    history.Merge(joiner.History());
    return joiner.Shape();
}

// The algorithm has its tools already, if it takes any.
KOVModelingResult Run(BRepAlgoAPI_BuilderAlgo& algorithm, const Bodies& arguments, const Bodies& tools)
{
    algorithm.SetArguments(ModelsOf(arguments));
    algorithm.SetNonDestructive(true);
    algorithm.Build();
    Require(algorithm.IsDone() && !algorithm.HasErrors(), "The bodies cannot be combined.");
    BRepTools_History& history = *algorithm.History();
    const TopoDS_Shape result = WithoutStrandedSeams(algorithm.Shape(), history);

    KOVHistoryRecorder recorder;
    for (const Bodies* inputs : {&arguments, &tools}) {
        for (const KOVBody_var& input : *inputs)
            recorder.Follow(input, history);
    }
    return recorder.Finish(arguments.front()->GetContainer(), result);
}

template <class Algorithm>
KOVModelingResult Combine(const char* operation, const KOVBody_var& body, const Bodies& tools)
{
    if (tools.empty())
        return KOVTransform(body, {});
    return CallKernel(operation, [&] {
        Algorithm algorithm;
        algorithm.SetTools(ModelsOf(tools));
        return Run(algorithm, {body}, tools);
    });
}

KOVModelingResult Sew(const Bodies& sheets)
{
    BRepBuilderAPI_Sewing sewing{sheets.front()->GetTolerance().resolution};
    for (const KOVBody_var& sheet : sheets)
        sewing.Add(ModelOf(sheet));
    sewing.Perform();

    KOVHistoryRecorder recorder;
    for (const KOVBody_var& sheet : sheets) {
        recorder.LinkEach(sheet, KOVDescent::Kept,
                          [&](const TopoDS_Shape& shape) { return sewing.GetContext()->Apply(shape); });
    }
    return recorder.Finish(sheets.front()->GetContainer(), sewing.SewedShape());
}

} // namespace

KOVModelingResult KOVUnite(const KOVBody_var& body, const Bodies& tools)
{
    return Combine<BRepAlgoAPI_Fuse>("The union", body, tools);
}

KOVModelingResult KOVSubtract(const KOVBody_var& body, const Bodies& tools)
{
    return Combine<BRepAlgoAPI_Cut>("The subtraction", body, tools);
}

KOVModelingResult KOVCommon(const KOVBody_var& body, const Bodies& tools)
{
    return Combine<BRepAlgoAPI_Common>("The common part", body, tools);
}

KOVModelingResult KOVSplit(const KOVBody_var& body, const Bodies& tools)
{
    return Combine<BRepAlgoAPI_Splitter>("The split", body, tools);
}

KOVModelingResult KOVIntersect(const KOVBody_var& first, const KOVBody_var& second)
{
    return Combine<BRepAlgoAPI_Section>("The intersection", first, {second});
}

KOVModelingResult KOVProject(const KOVBody_var& wire, const KOVBody_var& support,
                             const KOVMathDirection& direction)
{
    KOVMathBox both = wire->GetBox();
    both.AddInside(support->GetBox());
    const double reach = 2 * both.GetDiagonal();
    const KOVModelingResult curtain = KOVExtrude(wire, direction, -reach, reach);
    return curtain.Then(KOVIntersect(curtain.body, support));
}

KOVModelingResult KOVExtract(const KOVBody_var& body, const std::vector<KOVCell_var>& cells)
{
    return CallKernel("The extraction", [&] {
        std::vector<KOVCell_var> wholes;
        for (const KOVCell_var& cell : cells) {
            Require(body->Contains(cell), "The cell is not one of the body.");
            std::ranges::copy(body->GetHalves(cell), std::back_inserter(wholes));
        }

        // What only splitting made has no model, and is extracted as it is.
        const auto& source = Unwrap<KOVKernelBody>(body);
        KOVHistoryRecorder recorder;
        recorder.LinkUnchanged(body);
        const TopoDS_Shape shape =
            ShapeOfDomains(GroupIntoDomains(Distinct(wholes)), [&](const KOVCell_var& cell) {
                if (const TopoDS_Shape model = source.FindModelOf(cell); !model.IsNull())
                    return model;
                recorder.Link(OwnShape(cell), {KOVDescent::Kept, cell});
                return OwnShape(cell);
            });
        return recorder.Finish(body->GetContainer(), shape);
    });
}

KOVModelingResult KOVAssemble(const Bodies& bodies)
{
    Require(!bodies.empty(), "There is nothing to assemble.");
    if (bodies.size() == 1)
        return KOVTransform(bodies.front(), {});

    return CallKernel("The assembly", [&] {
        const auto isSheet = [](const KOVBody_var& body) {
            return body->GetDimension() == kFaceDimension && body->GetLowDimension() == kFaceDimension;
        };
        if (std::ranges::all_of(bodies, isSheet))
            return Sew(bodies);
        BRepAlgoAPI_BuilderAlgo algorithm;
        return Run(algorithm, bodies, {});
    });
}
