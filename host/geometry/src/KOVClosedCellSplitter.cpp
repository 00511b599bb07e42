#include "KOVClosedCellSplitter.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ShapeUpgrade_ClosedFaceDivide.hxx>
#include <ShapeUpgrade_WireDivide.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS_Wire.hxx>

namespace {

// How far the splitter may widen a tolerance to close a gap, as the kernel's own shape healing allows.
constexpr double kMaximumTolerance = 1;

bool HasSeam(const TopoDS_Shape& face)
{
    TopTools_MapOfShape seen;
    for (TopExp_Explorer edges{face, TopAbs_EDGE}; edges.More(); edges.Next()) {
        if (!seen.Add(edges.Current()))
            return true;
    }
    return false;
}

bool IsClosed(const TopoDS_Edge& edge)
{
    return !BRep_Tool::Degenerated(edge) && TopExp::FirstVertex(edge).IsSame(TopExp::LastVertex(edge));
}

TopoDS_Shape Stretch(const TopoDS_Edge& edge, const TopoDS_Vertex& start, double from,
                     const TopoDS_Vertex& end, double to)
{
    const BRep_Builder builder;
    TopoDS_Shape stretch = edge.EmptyCopied();
    builder.Add(stretch, start.Oriented(TopAbs_FORWARD));
    builder.Add(stretch, end.Oriented(TopAbs_REVERSED));
    builder.Range(TopoDS::Edge(stretch), from, to);
    return stretch;
}

TopoDS_Wire Halves(const TopoDS_Edge& edge)
{
    const BRepAdaptor_Curve curve{edge};
    const double first = curve.FirstParameter(), last = curve.LastParameter(), half = (first + last) / 2;
    const TopoDS_Vertex start = TopExp::FirstVertex(edge);

    const BRep_Builder builder;
    TopoDS_Vertex middle;
    builder.MakeVertex(middle, curve.Value(half), BRep_Tool::Tolerance(edge));
    TopoDS_Wire halves;
    builder.MakeWire(halves);
    builder.Add(halves, Stretch(edge, start, first, middle, half));
    builder.Add(halves, Stretch(edge, middle, half, start, last));
    return halves;
}

} // namespace

KOVClosedCellSplitter::KOVClosedCellSplitter(const TopoDS_Shape& shape)
    : _copy(shape, /*copyGeom*/ false), _changes(new ShapeBuild_ReShape), _result(_copy.Shape())
{
    // Faces first: their cuts open most closed edges, and at the right places.
    SplitFaces();
    SplitEdges();
}

void KOVClosedCellSplitter::SplitFaces()
{
    ShapeUpgrade_ClosedFaceDivide divider;
    divider.SetWireDivideTool(nullptr);
    divider.SetContext(_changes);
    divider.SetMaxTolerance(kMaximumTolerance);
    for (const TopoDS_Shape& face : SubShapes(_result, TopAbs_FACE)) {
        if (!HasSeam(face))
            continue;
        const TopoDS_Face current = TopoDS::Face(_changes->Apply(face.Oriented(TopAbs_FORWARD)));
        divider.Init(current);
        if (divider.Perform())
            _changes->Replace(current, divider.Result());
    }
    _result = _changes->Apply(_result);
}

void KOVClosedCellSplitter::SplitEdges()
{
    for (const TopoDS_Shape& shape : SubShapes(_result, TopAbs_EDGE)) {
        const TopoDS_Edge edge = TopoDS::Edge(shape.Oriented(TopAbs_FORWARD));
        if (IsClosed(edge))
            _changes->Replace(edge, Halves(edge));
    }
    _result = _changes->Apply(_result);
}

KOVShapes KOVClosedCellSplitter::GetPieces(const TopoDS_Shape& whole) const
{
    return SubShapes(_changes->Apply(_copy.ModifiedShape(whole)), whole.ShapeType());
}
