// Splits the closed faces and edges of a kernel shape in halves, and remembers what became of each sub-shape.
// The shape itself is not changed, and the halves keep its surfaces, curves and parameters.
//
// The kernel's own divider is not used: it spoils faces that are closed in v, such as the bend of a rod, and
// cuts even a cylinder along a spline.
#pragma once

#include "KOVKernel.h"

#include <ShapeBuild_ReShape.hxx>

class KOVClosedCellSplitter {
public:
    explicit KOVClosedCellSplitter(const TopoDS_Shape& shape);

    const TopoDS_Shape& GetResult() const { return _result; }

    // The sub-shapes of the result that stand for one of the shape. Their orientations mean nothing.
    KOVShapes GetPieces(const TopoDS_Shape& whole) const;

private:
    KOVShapes SplitFace(const TopoDS_Shape& face, int cutsLeft);
    void SplitEdge(const TopoDS_Shape& edge, const std::vector<double>& parameters);
    bool NoteUnchanged(const TopoDS_Shape& shape);

    Handle(ShapeBuild_ReShape) _changes;
    TopoDS_Shape _shape, _result;
    // Whether each sub-shape of the shape comes out of the changes as itself. Applying the changes to one
    // copies the shapes below it on the way, which is most of the cost of asking for its pieces.
    KOVShapeMap<bool> _unchanged;
};
