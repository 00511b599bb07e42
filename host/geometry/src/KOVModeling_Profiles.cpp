// Bodies made straight from geometry: points, wires and planar faces.
#include "KOVHistoryRecorder.h"
#include "KOVModeling.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Pln.hxx>

namespace {

// The free ends of the wire that is being chained.
class Chain {
public:
    explicit Chain(double resolution) : _resolution(resolution) {}

    // Makes the curve's edge, sharing a vertex with the chain where they meet, so curves must come
    // in the order of the chain. A line from (0,0) to (1,0) leaves two free ends; the next, from
    // (1,0) to (1,1), uses up the one at (1,0) and leaves (0,0) and (1,1).
    TopoDS_Shape Append(const KOVKernelCurve& curve)
    {
        const gp_Pnt from = ToKernel(curve.GetStartPoint()), to = ToKernel(curve.GetEndPoint());
        // A closed curve, or one that touches neither free end, begins a new chain. The old ends
        // are dropped, so later curves cannot join them.
        if (curve.IsClosed() || (Find(from) == _ends.end() && Find(to) == _ends.end()))
            _ends.clear();

        // The start must come first. For a closed curve it becomes a free end, which the end then
        // finds and uses up: the edge has one vertex at both ends, and nothing stays free.
        const TopoDS_Vertex start = VertexAt(from), end = VertexAt(to);
        const auto [first, last] = curve.GetLimits();
        return BRepBuilderAPI_MakeEdge{curve.GetCarrier(), start, end, first, last}.Edge();
    }

private:
    std::vector<TopoDS_Vertex>::iterator Find(const gp_Pnt& point)
    {
        return std::ranges::find_if(_ends, [&](const TopoDS_Vertex& end) {
            return BRep_Tool::Pnt(end).Distance(point) < _resolution;
        });
    }

    // A free end that is there is used up, and widened over the gap; a new vertex becomes a free end.
    TopoDS_Vertex VertexAt(const gp_Pnt& point)
    {
        const auto end = Find(point);
        if (end == _ends.end())
            return _ends.emplace_back(BRepBuilderAPI_MakeVertex{point}.Vertex());

        // The vertex is copied out before the erasure, which makes the iterator invalid.
        const TopoDS_Vertex vertex = *end;
        _ends.erase(end);
        // Edges made earlier share this vertex, so the wider tolerance covers the gap for them
        // too.
        BRep_Builder{}.UpdateVertex(vertex, BRep_Tool::Pnt(vertex).Distance(point) + Precision::Confusion());
        return vertex;
    }

    double _resolution;
    // Holds either no vertex or two: the ends of the current chain, in no fixed order.
    std::vector<TopoDS_Vertex> _ends;
};

// A closed wire and the region inside it.
struct Contour {
    // Points into the body's domains, so the body must outlive the contour.
    const KOVDomain* wire;
    TopoDS_Face region;
    // One point of the wire stands for all of it when nesting is tested, which presumes that
    // contours do not cross.
    gp_Pnt point;
    Bnd_Box box;
    std::vector<const Contour*> enclosing;

    bool Encloses(const Contour& other) const
    {
        // The box is a cheap test that spares most distant pairs the classifier.
        return !box.IsOut(other.point) &&
               BRepClass_FaceClassifier{region, other.point, Precision::Confusion()}.State() == TopAbs_IN;
    }

    // Depth decides: an outline has 0 around it, a hole in it 1, an island in that hole 2, which
    // is material again.
    bool IsHole() const { return enclosing.size() % 2 == 1; }
    // Taken from the face, whose making may have turned the wire so that the bounded side is
    // inside.
    TopoDS_Shape GetWire() const { return TopoDS_Iterator{region}.Value(); }
};

bool LiesIn(const KOVEdge_var& edge, const KOVMathPlane& plane)
{
    // Samples stand for the whole edge: with limits 2 and 12, the curve is tested at 2, 5 and 9.
    return std::ranges::all_of(std::array{0.0, 0.3, 0.7}, [&](double ratio) {
        const KOVMathPoint point = edge->GetCurve()->EvalPoint(edge->GetLimits().At(ratio));
        return plane.UnsignedDistanceTo(point) <= edge->GetTolerance().resolution;
    });
}

Contour MakeContour(const KOVKernelBody& body, const KOVDomain& wire, const KOVMathPlane& plane)
{
    // The dimension is tested first, as entry and exit are asked of edges here. Closed means that
    // the wire ends in the very vertex where it began.
    Require(wire.dimension == kEdgeDimension && EntryOf(wire, 0) == ExitOf(wire, wire.cells.size() - 1),
            "The profile is not closed.");
    for (const KOVCell_var& edge : wire.cells)
        Require(LiesIn(KOVEdge_var{edge}, plane), "The profile does not lie in its plane.");

    const TopoDS_Shape shape = ShapeOfDomain(wire, body.ModelOfCell());
    Contour contour{&wire, BRepBuilderAPI_MakeFace{gp_Pln{ToKernel(plane)}, TopoDS::Wire(shape)}.Face(),
                    ToKernel(EntryOf(wire, 0)->GetMathPoint())};
    BRepBndLib::Add(shape, contour.box);
    return contour;
}

std::vector<Contour> NestedContours(const KOVKernelBody& body, const KOVMathPlane& plane)
{
    std::vector<Contour> contours;
    for (const KOVDomain& wire : body.GetDomains())
        contours.push_back(MakeContour(body, wire, plane));
    // Nesting waits until all contours are made, because a growing vector would move them and
    // break the pointers in the enclosing lists.
    for (Contour& inner : contours) {
        for (const Contour& outer : contours) {
            if (&outer != &inner && outer.Encloses(inner))
                inner.enclosing.push_back(&outer);
        }
    }
    return contours;
}

} // namespace

KOVBody_var KOVMakeBody(const KOVGeometry_var& pointCurveOrSurface)
{
    // Curves go through the wire's chaining, which gives a closed one a single shared vertex.
    if (const KOVCurve_var curve{pointCurveOrSurface})
        return KOVMakeWire({curve}).body;

    return BuildBody(pointCurveOrSurface->GetContainer(),
                     CallKernel("The making of a body", [&]() -> TopoDS_Shape {
                         if (const KOVPoint_var point{pointCurveOrSurface})
                             return BRepBuilderAPI_MakeVertex{ToKernel(point->GetMathPoint())}.Vertex();
                         return Unwrap<KOVKernelSurface>(pointCurveOrSurface).MakeShape();
                     }));
}

KOVModelingResult KOVMakeWire(const std::vector<KOVCurve_var>& curves)
{
    Require(!curves.empty(), "A wire needs a curve.");
    return CallKernel("The wire", [&] {
        const KOVGeoFactory_var container = curves.front()->GetContainer();
        Chain chain{container->GetResolution()};
        KOVHistoryRecorder recorder;
        KOVShapes edges;
        for (const KOVCurve_var& curve : curves) {
            edges.push_back(chain.Append(Unwrap<KOVKernelCurve>(curve)));
            recorder.Link(edges.back(), {KOVDescent::Kept, curve});
        }
        return recorder.Finish(container, CompoundOf(edges));
    });
}

// Makes one planar face for each contour of even depth, with the contours directly inside it as
// holes. An island in a hole thus becomes a separate face of the compound.
KOVModelingResult KOVFill(const KOVBody_var& wires, const KOVMathPlane& plane)
{
    return CallKernel("The filling of a profile", [&] {
        const std::vector<Contour> contours = NestedContours(Unwrap<KOVKernelBody>(wires), plane);
        KOVHistoryRecorder recorder;
        recorder.LinkUnchanged(wires);

        KOVShapes faces;
        for (const Contour& outer : contours) {
            if (outer.IsHole())
                continue;
            // Keeps the plane but no wires, so that the boundary can be added afresh.
            TopoDS_Shape face = outer.region.EmptyCopied();
            BRep_Builder{}.Add(face, outer.GetWire());
            for (const Contour& hole : contours) {
                // Only holes one level deeper belong to this face. With A around B around C around
                // D, A takes B and C takes D; D also lies in A, but has 3 around it where A's
                // holes have 1.
                if (hole.enclosing.size() == outer.enclosing.size() + 1 &&
                    std::ranges::find(hole.enclosing, &outer) != hole.enclosing.end())
                    BRep_Builder{}.Add(face, hole.GetWire().Reversed());
            }
            // The face is recorded as generated by its outer edges alone; those of its holes get
            // no such link.
            for (const KOVCell_var& edge : outer.wire->cells)
                recorder.Link(face, {KOVDescent::Generated, edge});
            faces.push_back(face);
        }
        return recorder.Finish(wires->GetContainer(), CompoundOf(faces));
    });
}
