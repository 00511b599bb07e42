// Splits the closed faces and edges of a kernel shape in halves, on a copy, and remembers what became of each
// sub-shape.
#pragma once

#include "KOVKernel.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <ShapeBuild_ReShape.hxx>

class KOVClosedCellSplitter {
public:
    explicit KOVClosedCellSplitter(const TopoDS_Shape& shape);

    const TopoDS_Shape& GetResult() const { return _result; }

    // The sub-shapes of the result that stand for one of the shape. Their orientations mean nothing.
    KOVShapes GetPieces(const TopoDS_Shape& whole) const;

private:
    void SplitFaces();
    void SplitEdges();

    BRepBuilderAPI_Copy _copy; // the kernel's splitter writes to the shape it is given
    Handle(ShapeBuild_ReShape) _changes;
    TopoDS_Shape _result;
};
