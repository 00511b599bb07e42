/*
 * Gathers links from kernel shapes to their origins while an operation runs, and turns them into a
 * history of cells once the body is built. Links, record and scale must all be set before Finish,
 * which reads them and leaves the recorder unchanged.
 */
#include "KOVHistoryRecorder.h"

#include <TopoDS_Iterator.hxx>

void KOVHistoryRecorder::Link(const TopoDS_Shape& result, const KOVOrigin& origin)
{
    if (result.IsNull())
        return;
    const TopAbs_ShapeEnum type = result.ShapeType();
    if (type == TopAbs_FACE || type == TopAbs_EDGE || type == TopAbs_VERTEX) {
        _links.emplace_back(result, origin);
    } else if (type != TopAbs_SOLID) {
        // Compounds, shells and wires are opened until faces, edges or vertices appear. A solid is
        // skipped together with its contents.
        for (TopoDS_Iterator members{result}; members.More(); members.Next())
            Link(members.Value(), origin);
    }
}

void KOVHistoryRecorder::Link(const TopTools_ListOfShape& results, const KOVOrigin& origin)
{
    for (const TopoDS_Shape& result : results)
        Link(result, origin);
}

KOVShapeMap<KOVSurfaceRecord> KOVHistoryRecorder::CollectRecords() const
{
    KOVShapeMap<KOVSurfaceRecord> records;
    for (const auto& [shape, origin] : _links) {
        if (shape.ShapeType() != TopAbs_FACE)
            continue;
        if (origin.descent == KOVDescent::Generated) {
            // emplace yields to a record already there, while the assignment below overwrites, so
            // an inherited record wins whatever the order of the links. With a scale of 2, an
            // inherited radius of 5 becomes 10.
            records.emplace(shape, _generated);
        } else if (const KOVHandle<KOVKernelFace> face{origin.input}; face && _scale) {
            const KOVSurfaceRecord& inherited = face->GetKernelSurface().GetRecord();
            records[shape] = {inherited.kind, inherited.radius * *_scale};
        }
    }
    return records;
}

KOVModelingResult KOVHistoryRecorder::Finish(const KOVGeoFactory_var& container, const TopoDS_Shape& result,
                                             bool keepsSolidSide) const
{
    KOVModelingResult finished{BuildBody(container, result, CollectRecords(), keepsSolidSide)};
    const auto& body = Unwrap<KOVKernelBody>(finished.body);
    for (const auto& [shape, origin] : _links) {
        // One shape may stand for several cells, and each of them receives the origin.
        for (const KOVCell_var& cell : body.GetCellsOf(shape))
            finished.history.Add(cell, origin);
    }
    return finished;
}
