// Collects what the kernel says of an operation, and gives the result's body with the history in cells. Links
// to shapes that are not in the result are dropped, so an operation may offer every candidate.
#pragma once

#include "KOVBodyBuilder.h"
#include "KOVHistory.h"

#include <TopTools_ListOfShape.hxx>

class KOVHistoryRecorder {
public:
    // `result` is a shape, which may be null, or a list of them.
    void Link(const TopoDS_Shape& result, const KOVOrigin& origin);
    void Link(const TopTools_ListOfShape& results, const KOVOrigin& origin);

    // Links each face, edge and vertex of a body to what a function gives for its model.
    template <class ResultOf>
    void LinkEach(const KOVBody_var& input, KOVDescent descent, const ResultOf& resultOf)
    {
        const auto& body = Unwrap<KOVKernelBody>(input);
        for (const KOVCell_var& cell : input->GetCells()) {
            const TopoDS_Shape model = body.FindModelOf(cell);
            if (!model.IsNull() && cell->GetDimension() != kVolumeDimension)
                Link(resultOf(model), {descent, cell});
        }
    }

    void LinkUnchanged(const KOVBody_var& input)
    {
        LinkEach(input, KOVDescent::Kept, [](const TopoDS_Shape& shape) { return shape; });
    }

    // All that a kernel algorithm reports of an input.
    template <class Algorithm>
    void Follow(const KOVBody_var& input, Algorithm& algorithm)
    {
        LinkUnchanged(input);
        LinkEach(input, KOVDescent::Kept,
                 [&](const TopoDS_Shape& shape) { return algorithm.Modified(shape); });
        LinkEach(input, KOVDescent::Generated,
                 [&](const TopoDS_Shape& shape) { return algorithm.Generated(shape); });
    }

    // The record of the faces that the operation generates.
    void SetRecord(const KOVSurfaceRecord& record) { _generated = record; }

    // The other faces inherit their records, with lengths scaled; with no scale they lose them.
    void SetScale(std::optional<double> scale) { _scale = scale; }

    KOVModelingResult Finish(const KOVGeoFactory_var& container, const TopoDS_Shape& result,
                             bool keepsSolidSide = false) const;

private:
    KOVShapeMap<KOVSurfaceRecord> CollectRecords() const;

    std::vector<std::pair<TopoDS_Shape, KOVOrigin>> _links;
    KOVSurfaceRecord _generated;
    std::optional<double> _scale = 1;
};
