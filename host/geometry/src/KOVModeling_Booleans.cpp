// Operations that combine bodies, or take them apart.
#include "KOVHistoryRecorder.h"
#include "KOVModeling.h"
#include "KOVShapeToolsModule.h"

#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepTools_ReShape.hxx>

namespace {

using Bodies = std::vector<KOVBody_var>;

// Joins sheets along edges that lie within tolerance of each other. The first sheet gives the
// tolerance and the container for all, so the list must not be empty; KOVAssemble sees to that.
KOVModelingResult Sew(const Bodies& sheets)
{
    BRepBuilderAPI_Sewing sewing{sheets.front()->GetTolerance().resolution};
    for (const KOVBody_var& sheet : sheets)
        sewing.Add(ModelOf(sheet));
    sewing.Perform();

    KOVHistoryRecorder recorder;
    // The history needs a second pass, because the replacements are known only once the sewing has
    // been performed.
    for (const KOVBody_var& sheet : sheets) {
        recorder.LinkEach(sheet, KOVDescent::Kept,
                          [&](const TopoDS_Shape& shape) { return sewing.GetContext()->Apply(shape); });
    }
    return recorder.Finish(sheets.front()->GetContainer(), sewing.SewedShape());
}

} // namespace

KOVModelingResult KOVUnite(const KOVBody_var& body, const Bodies& tools)
{
    return KOVLoadedShapeTools().combine(KOVCombination::Union, body, tools);
}

KOVModelingResult KOVSubtract(const KOVBody_var& body, const Bodies& tools)
{
    return KOVLoadedShapeTools().combine(KOVCombination::Subtraction, body, tools);
}

KOVModelingResult KOVCommon(const KOVBody_var& body, const Bodies& tools)
{
    return KOVLoadedShapeTools().combine(KOVCombination::Common, body, tools);
}

KOVModelingResult KOVSplit(const KOVBody_var& body, const Bodies& tools)
{
    return KOVLoadedShapeTools().combine(KOVCombination::Split, body, tools);
}

KOVModelingResult KOVIntersect(const KOVBody_var& first, const KOVBody_var& second)
{
    return KOVLoadedShapeTools().combine(KOVCombination::Intersection, first, {second});
}

// Sweeps the wire along the direction into a curtain, and cuts that with the support. The curtain
// runs both ways, so a support behind the wire is met as well as one in front.
KOVModelingResult KOVProject(const KOVBody_var& wire, const KOVBody_var& support,
                             const KOVMathDirection& direction)
{
    KOVMathBox both = wire->GetBox();
    both.AddInside(support->GetBox());
    // No point of the wire is farther from the support's points than the diagonal of their common
    // box; doubling it leaves a margin. A diagonal of 10 gives a curtain from -20 to 20.
    const double reach = 2 * both.GetDiagonal();
    const KOVModelingResult curtain = KOVExtrude(wire, direction, -reach, reach);
    // The intersection knows only the curtain, so the extrusion's result goes in front of it to
    // lead back to the wire.
    return curtain.Then(KOVIntersect(curtain.body, support));
}

KOVModelingResult KOVExtract(const KOVBody_var& body, const std::vector<KOVCell_var>& cells)
{
    return CallKernel("The extraction", [&] {
        std::vector<KOVCell_var> wholes;
        for (const KOVCell_var& cell : cells) {
            // One cell from elsewhere fails the whole extraction, before any shape is built.
            Require(body->Contains(cell), "The cell is not one of the body.");
            std::ranges::copy(body->GetHalves(cell), std::back_inserter(wholes));
        }

        // What only splitting made has no model, and is extracted as it is.
        const auto& source = Unwrap<KOVKernelBody>(body);
        KOVHistoryRecorder recorder;
        recorder.LinkUnchanged(body);
        // Cells asked for twice, or sharing halves, would repeat in the list, so it is made
        // distinct before the cells are grouped into domains.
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
    // A single body has nothing to be joined to, and comes back as a copy under the default
    // transformation.
    if (bodies.size() == 1)
        return KOVTransform(bodies.front(), {});

    // Both the highest and the lowest dimension must be that of a face, so a body of faces with a
    // loose wire is no sheet.
    const auto isSheet = [](const KOVBody_var& body) {
        return body->GetDimension() == kFaceDimension && body->GetLowDimension() == kFaceDimension;
    };
    // One body that is not a sheet sends the whole list to the general fuse.
    if (!std::ranges::all_of(bodies, isSheet))
        return KOVLoadedShapeTools().fuse(bodies);
    return CallKernel("The assembly", [&] { return Sew(bodies); });
}
