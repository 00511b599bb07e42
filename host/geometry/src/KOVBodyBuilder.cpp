#include "KOVBodyBuilder.h"

#include "KOVClosedCellSplitter.h"
#include "KOVShapeFitting.h"

#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Builder.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Bnd_Box2d.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2dConvert_BSplineCurveToBezierCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_SweptSurface.hxx>
#include <ShapeAnalysis_Edge.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <ShapeBuild_Edge.hxx>
#include <ShapeFix_Edge.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Vec2d.hxx>

#include <array>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace {

// Whether the control points of a span reach beyond its ends no farther than the parametric confusion, far
// less than any extent that matters.
bool WithinSlack(const Bnd_Box2d& hull, const Bnd_Box2d& ends)
{
    const double slack = Precision::PConfusion();
    std::array<double, 4> outer{}, inner{};
    hull.Get(outer[0], outer[1], outer[2], outer[3]);
    ends.Get(inner[0], inner[1], inner[2], inner[3]);
    return std::ranges::equal(outer, inner, [slack](double a, double b) { return std::abs(a - b) <= slack; });
}

// A span of a spline with positive weights lies within the hull of its control points. Where these reach no
// farther than its ends, the hull bounds the span closely; where they do, the span turns within, and its
// halves are bounded in turn. Near where it turns, a half's hull reaches beyond its ends by the square of its
// length: a few dozen halvings bound a span, far less than the kernel's search, which is slow on the many
// spans of an approximation. That search is left for a curve that would take more, and for weights that are
// not all positive.
constexpr int kMostHalvings = 256; // in all the spans of a curve

bool AddHull(const Handle(Geom2d_BezierCurve) & span, int& halvings, Bnd_Box2d& box)
{
    Bnd_Box2d hull, ends;
    for (int pole = 1; pole <= span->NbPoles(); ++pole)
        hull.Add(span->Pole(pole));
    ends.Add(span->StartPoint());
    ends.Add(span->EndPoint());
    if (WithinSlack(hull, ends)) {
        box.Add(hull);
        return true;
    }
    for (const auto& [from, to] : {std::pair{0.0, 0.5}, std::pair{0.5, 1.0}}) {
        if (--halvings < 0)
            return false;
        const auto half = Handle(Geom2d_BezierCurve)::DownCast(span->Copy());
        half->Segment(from, to);
        if (!AddHull(half, halvings, box))
            return false;
    }
    return true;
}

bool AddHulls(const Handle(Geom2d_BSplineCurve) & curve, double first, double last, Bnd_Box2d& box)
{
    if (curve->IsRational()) {
        for (int pole = 1; pole <= curve->NbPoles(); ++pole) {
            if (!(curve->Weight(pole) > 0))
                return false;
        }
    }
    Geom2dConvert_BSplineCurveToBezierCurve spans{curve, first, last, Precision::PConfusion()};
    Bnd_Box2d hulls;
    int halvings = kMostHalvings;
    for (int i = 1; i <= spans.NbArcs(); ++i) {
        if (!AddHull(spans.Arc(i), halvings, hulls))
            return false;
    }
    box.Add(hulls);
    return true;
}

// The kernel's own bounds take in the control points of spline edges.
KOVSurLimits ExtentOf(const TopoDS_Face& face)
{
    Bnd_Box2d box;
    for (TopExp_Explorer edges{face, TopAbs_EDGE}; edges.More(); edges.Next()) {
        double first = 0, last = 0;
        const auto curve = BRep_Tool::CurveOnSurface(TopoDS::Edge(edges.Current()), face, first, last);
        const auto spline = Handle(Geom2d_BSplineCurve)::DownCast(curve);
        if (curve && !(spline && AddHulls(spline, first, last, box)))
            BndLib_Add2dCurve::AddOptimal(curve, first, last, 0, box);
    }
    box.SetGap(0);

    KOVSurLimits limits;
    if (box.IsVoid())
        BRepTools::UVBounds(face, limits.u.low, limits.u.high, limits.v.low, limits.v.high);
    else
        box.Get(limits.u.low, limits.v.low, limits.u.high, limits.v.high);
    return limits;
}

KOVCrvLimits Joined(const KOVCrvLimits& a, const KOVCrvLimits& b)
{
    return {std::min(a.low, b.low), std::max(a.high, b.high)};
}

// Null for a surface that is no spline, nor the offset of one.
Handle(Geom_Surface) Transposed(const Handle(Geom_Surface) & surface)
{
    if (const auto offset = Handle(Geom_OffsetSurface)::DownCast(surface)) {
        const Handle(Geom_Surface) basis = Transposed(Untrimmed(offset->BasisSurface()));
        return basis ? new Geom_OffsetSurface{basis, -offset->Offset(), /*isNotCheckC0*/ true} : nullptr;
    }
    if (!surface->IsKind(STANDARD_TYPE(Geom_BSplineSurface)))
        return nullptr;
    const auto spline = Handle(Geom_BSplineSurface)::DownCast(surface->Copy());
    spline->ExchangeUV();
    return spline.get();
}

// The kernel's sweeps, and most tubes of other origin, have their sections along u.
bool HasSectionsAlongU(const Geom_Surface& surface, const KOVSurfaceRecord& record)
{
    if (record.kind != KOVSurfaceRecord::Kind::None)
        return record.kind == KOVSurfaceRecord::Kind::Sweep;
    return surface.IsUClosed() && !surface.IsVClosed();
}

// Makes analytic surfaces right-handed, so that their normals point outwards, and lays u along tubes.
KOVParamMap FollowConventions(Handle(Geom_Surface) & carrier, const KOVSurfaceRecord& record)
{
    if (const auto elementary = Handle(Geom_ElementarySurface)::DownCast(carrier)) {
        if (elementary->Position().Direct())
            return {};
        carrier = elementary->UReversed();
        return {.mirror = elementary->UReversedParameter(0)};
    }
    if (HasSectionsAlongU(*carrier, record)) {
        if (const Handle(Geom_Surface) transposed = Transposed(carrier)) {
            carrier = transposed;
            return {.transposed = true};
        }
    }
    return {};
}

// How far the sections of a tube may stray from circles, as the tolerancing finds tubes.
constexpr double kTubeToleranceInResolutions = 10;

// So many points of the outline of a surface at most, which bounds the cost of checking them.
constexpr std::size_t kMostOutline = 4096;

// Parameters along the edges of a face, in every span between the knots of their curves on it.
std::vector<KOVSurParam> OutlineOf(const TopoDS_Face& face)
{
    std::vector<KOVSurParam> outline;
    for (TopExp_Explorer edges{face, TopAbs_EDGE}; edges.More(); edges.Next()) {
        KOVCrvLimits range;
        const auto curve =
            BRep_Tool::CurveOnSurface(TopoDS::Edge(edges.Current()), face, range.low, range.high);
        if (!curve)
            continue;
        const Geom2dAdaptor_Curve adaptor{curve};
        TColStd_Array1OfReal knots{1, adaptor.NbIntervals(GeomAbs_CN) + 1};
        adaptor.Intervals(knots, GeomAbs_CN);
        for (const gp_Pnt2d& uv : PointsAlong(curve, CheckParameters(range, {knots.begin(), knots.end()})))
            outline.push_back({uv.X(), uv.Y()});
    }
    return outline;
}

// The explorer chains the edges, but gives up on a wire with a gap. Left to itself, it would work out the
// extent of the face again for each wire.
KOVShapes ChainedEdges(const TopoDS_Wire& wire, const TopoDS_Face& face, const KOVSurLimits& extent)
{
    BRepTools_WireExplorer edges;
    edges.Init(wire, face, extent.u.low, extent.u.high, extent.v.low, extent.v.high);
    KOVShapes chained;
    for (; edges.More(); edges.Next())
        chained.push_back(edges.Current());
    KOVShapes all = SubShapes(wire, TopAbs_EDGE);
    return chained.size() == all.size() ? chained : all;
}

// The kernel's projection searches an unbounded parameter of a swept surface only near its origin. On the
// revolution of a line counted from far away, the reader's curves on faces then lie beyond the apex, on the
// other half of the cone, and their edges are widened to cover the gap. Those curves are made again by
// projection onto the surface bounded about the face's edges, where the projection searches the right part.
class CurvesOnSweptFaces {
public:
    explicit CurvesOnSweptFaces(double resolution) : _widest(kWidestSoundEdgeInResolutions * resolution) {}

    void Mend(const TopoDS_Shape& model)
    {
        for (const TopoDS_Shape& face : SubShapes(model, TopAbs_FACE)) {
            if (!MendFace(TopoDS::Face(face)))
                continue;
            // The face's side is told by its wires, whose curves must first join.
            ChainWires(TopoDS::Face(face));
            AlignSeams(TopoDS::Face(face));
            if (IsInsideOut(TopoDS::Face(face))) {
                TurnBack(face, model);
                AlignSeams(TopoDS::Face(face));
            }
        }
        if (_mended.empty())
            return;
        // Where the curves were made again, the tolerances follow them.
        TopExp::MapShapesAndAncestors(model, TopAbs_EDGE, TopAbs_FACE, _facesOf);
        TopExp::MapShapesAndAncestors(model, TopAbs_VERTEX, TopAbs_EDGE, _edgesOf);
        for (const TopoDS_Edge& edge : _mended)
            NarrowEdge(edge);
        for (const TopoDS_Edge& edge : _mended) {
            for (const TopoDS_Vertex& vertex : {TopExp::FirstVertex(edge), TopExp::LastVertex(edge)})
                NarrowVertex(vertex);
        }
    }

private:
    // An edge of a sound file needs no wider tolerance; the reader mends no wider.
    static constexpr double kWidestSoundEdgeInResolutions = 10;
    // So many points of each edge bound the part of the surface that its face covers.
    static constexpr int kBoundingPoints = 8;

    static double StrayOnFace(const TopoDS_Edge& edge, const TopoDS_Face& face)
    {
        double stray = 0;
        ShapeAnalysis_Edge{}.CheckSameParameter(edge, face, stray);
        return stray;
    }

    static bool HasCurveOn(const TopoDS_Edge& edge, const TopoDS_Face& face)
    {
        double first = 0, last = 0;
        return !BRep_Tool::CurveOnSurface(edge, face, first, last).IsNull();
    }

    // The edges of a face whose curves on it stray beyond any sound tolerance.
    std::vector<TopoDS_Edge> Straying(const TopoDS_Face& face) const
    {
        std::vector<TopoDS_Edge> straying;
        for (const TopoDS_Shape& shape : SubShapes(face, TopAbs_EDGE)) {
            const TopoDS_Edge& edge = TopoDS::Edge(shape);
            if (!BRep_Tool::Degenerated(edge) && BRep_Tool::Tolerance(edge) > _widest &&
                StrayOnFace(edge, face) > _widest)
                straying.push_back(edge);
        }
        return straying;
    }

    // The surface bounded about the exact feet of the face's edges.
    static Handle(Geom_Surface) BoundedAboutEdges(const TopoDS_Face& face, const Handle(Geom_Surface) & local)
    {
        const Handle(Geom_Surface) placed = BRep_Tool::Surface(face);
        KOVSurLimits feet{{KOVdoubleMax, -KOVdoubleMax}, {KOVdoubleMax, -KOVdoubleMax}};
        for (const TopoDS_Shape& edge : SubShapes(face, TopAbs_EDGE)) {
            double first = 0, last = 0;
            const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(edge), first, last);
            for (int i = 0; curve && i <= kBoundingPoints; ++i) {
                const GeomAPI_ProjectPointOnSurf foot{
                    curve->Value(std::lerp(first, last, static_cast<double>(i) / kBoundingPoints)), placed};
                if (foot.NbPoints() == 0)
                    continue;
                KOVSurParam param;
                foot.LowerDistanceParameters(param.u, param.v);
                feet.u = Joined(feet.u, {param.u, param.u});
                feet.v = Joined(feet.v, {param.v, param.v});
            }
        }
        return BoundedAbout(local, feet);
    }

    // Whether some curve of the face was made again.
    bool MendFace(const TopoDS_Face& face)
    {
        TopLoc_Location place;
        const Handle(Geom_Surface) local = BRep_Tool::Surface(face, place);
        if (!local || !Untrimmed(local)->IsKind(STANDARD_TYPE(Geom_SweptSurface)))
            return false;
        const std::vector<TopoDS_Edge> straying = Straying(face);
        if (straying.empty())
            return false;
        const std::size_t before = _mended.size();
        const Handle(ShapeAnalysis_Surface) projector =
            new ShapeAnalysis_Surface{BoundedAboutEdges(face, local)};
        for (const TopoDS_Edge& edge : straying) {
            if (Remake(edge, face, local, place, projector))
                _mended.push_back(edge);
        }
        return _mended.size() > before;
    }

    // Makes the curve of the edge on the face, or the pair of a seam, again by the projector, and keeps those
    // it had unless the new ones stray less. Whether they were made again.
    static bool Remake(const TopoDS_Edge& edge, const TopoDS_Face& face, const Handle(Geom_Surface) & local,
                       const TopLoc_Location& place, const Handle(ShapeAnalysis_Surface) & projector)
    {
        const double stray = StrayOnFace(edge, face);
        const bool seam = BRep_Tool::IsClosed(edge, face);
        double first = 0, last = 0;
        const Handle(Geom2d_Curve) kept =
            BRep_Tool::CurveOnSurface(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)), face, first, last);
        const Handle(Geom2d_Curve) keptOther =
            BRep_Tool::CurveOnSurface(TopoDS::Edge(edge.Oriented(TopAbs_REVERSED)), face, first, last);
        ShapeBuild_Edge{}.RemovePCurve(edge, face);
        // An edge with no curve on the face strays by nothing.
        if (ShapeFix_Edge{}.FixAddPCurve(edge, local, place, seam, projector, Precision::Confusion()) &&
            HasCurveOn(edge, face) && StrayOnFace(edge, face) < stray)
            return true;
        ShapeBuild_Edge{}.RemovePCurve(edge, face);
        const BRep_Builder builder;
        if (seam)
            builder.UpdateEdge(edge, kept, keptOther, face, BRep_Tool::Tolerance(edge));
        else
            builder.UpdateEdge(edge, kept, face, BRep_Tool::Tolerance(edge));
        builder.Range(edge, face, first, last);
        return false;
    }

    // On the wrong half of the cone, the outline ran the other way about the face: the reader turned the face
    // over, and its wires with it, which its edges' directions in the shell do not ask for. A face lies to
    // the left of its wires in its parameters, to the right when it is reversed.
    static bool IsInsideOut(const TopoDS_Face& face)
    {
        std::vector<Winding> windings = WindingsOf(face);
        std::erase_if(windings, [](const Winding& winding) { return !winding.wraps; });
        // A wire about the axis bounds the face with the axis, or with another such wire.
        if (windings.size() == 1)
            return ToOneSide(face, windings.front()) == TowardsAxis::Away;
        if (windings.size() == 2)
            return std::ranges::min(windings, {}, &Winding::v).side < 0;
        return BRepTopAdaptor_FClass2d{face, Precision::PConfusion()}.PerformInfinitePoint() == TopAbs_IN;
    }

    // How a wire of a face winds about the period of its surface: whether it goes once round, the side of it,
    // along v, on which the face lies, and its mean v.
    struct Winding {
        bool wraps = false;
        double side = 0;
        double v = 0;
    };

    static std::vector<Winding> WindingsOf(const TopoDS_Face& face)
    {
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        const double sense = face.Orientation() == TopAbs_REVERSED ? -1 : 1;
        std::vector<Winding> windings;
        for (TopExp_Explorer wires{face, TopAbs_WIRE}; wires.More(); wires.Next()) {
            double turn = 0, vs = 0;
            int count = 0;
            for (TopExp_Explorer edges{wires.Current(), TopAbs_EDGE}; edges.More(); edges.Next()) {
                const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
                if (BRep_Tool::Degenerated(edge) || BRep_Tool::IsClosed(edge, face))
                    continue;
                double first = 0, last = 0;
                const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
                if (!curve)
                    continue;
                const double along = curve->Value(last).X() - curve->Value(first).X();
                turn += edge.Orientation() == TopAbs_REVERSED ? -along : along;
                vs += curve->Value(std::midpoint(first, last)).Y();
                ++count;
            }
            const bool wraps = surface->IsUPeriodic() && std::abs(turn) > surface->UPeriod() / 2;
            windings.push_back({wraps, sense * (turn < 0 ? -1 : 1), count > 0 ? vs / count : 0});
        }
        return windings;
    }

    enum class TowardsAxis { Towards, Away, Unknown };

    // Whether the face, on the given side of a wire about the axis of its surface of revolution, comes nearer
    // the axis.
    static TowardsAxis ToOneSide(const TopoDS_Face& face, const Winding& winding)
    {
        const auto revolution =
            Handle(Geom_SurfaceOfRevolution)::DownCast(Untrimmed(BRep_Tool::Surface(face)));
        if (!revolution)
            return TowardsAxis::Unknown;
        // Every meridian of a revolution widens alike.
        constexpr double kOnAnyMeridian = 0;
        gp_Pnt point;
        gp_Vec du, dv;
        revolution->D1(kOnAnyMeridian, winding.v, point, du, dv);
        const gp_Vec along{revolution->Axis().Direction()};
        const gp_Vec outwards =
            gp_Vec{revolution->Axis().Location(), point}.Crossed(along).Crossed(along).Reversed();
        const double widening = winding.side * dv.Dot(outwards);
        if (widening == 0)
            return TowardsAxis::Unknown;
        return widening < 0 ? TowardsAxis::Towards : TowardsAxis::Away;
    }

    // The curves of a face's edges were made again one by one, and those of a seam may lie a period away from
    // those of the edges that meet it, or each along the other's side: a wire turned over runs along each
    // side of its seam the other way. Each side of a seam is moved, by whole periods, to where the edges
    // before and after it in its wire end; a seam whose neighbours disagree is left as it is.
    static void AlignSeams(const TopoDS_Face& placed)
    {
        // The wires run as the face's own, whichever way a shell takes it.
        const TopoDS_Face face = TopoDS::Face(placed.Oriented(TopAbs_FORWARD));
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        if (!surface->IsUPeriodic())
            return;
        const std::vector<TopoDS_Edge> uses = EdgeUses(face);
        for (const TopoDS_Shape& shape : SubShapes(face, TopAbs_EDGE)) {
            const TopoDS_Edge edge = TopoDS::Edge(shape.Oriented(TopAbs_FORWARD));
            if (!BRep_Tool::IsClosed(edge, face) || BRep_Tool::Degenerated(edge))
                continue;
            double first = 0, last = 0;
            const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
            if (!curve)
                continue;
            const double u = curve->Value(first).X(), period = surface->UPeriod();
            // The forward side runs from the first vertex to the last, the reversed side back.
            const TopoDS_Vertex start = TopExp::FirstVertex(edge), end = TopExp::LastVertex(edge);
            const std::optional<double> forwardShift =
                ShiftBetween(u, period, Meeting(start, face, uses, Meets::Ending),
                             Meeting(end, face, uses, Meets::Starting));
            const std::optional<double> reversedShift =
                ShiftBetween(u, period, Meeting(end, face, uses, Meets::Ending),
                             Meeting(start, face, uses, Meets::Starting));
            // Both sides on one line would make no seam.
            if (!forwardShift || !reversedShift ||
                std::abs(std::abs(*forwardShift - *reversedShift) - period) > Precision::PConfusion())
                continue;
            const BRep_Builder builder;
            builder.UpdateEdge(edge, Shifted(curve, *forwardShift), Shifted(curve, *reversedShift), face,
                               BRep_Tool::Tolerance(edge));
            builder.Range(edge, face, first, last);
        }
    }

    // Each curve made again lies in the period where its projection found it. Along each wire, every curve
    // but a seam's is moved by whole periods to start where the one before it ends; a seam keeps u, and so
    // does the wire across it. The walk stops where the wire is not kept in order.
    static void ChainWires(const TopoDS_Face& placed)
    {
        const TopoDS_Face face = TopoDS::Face(placed.Oriented(TopAbs_FORWARD));
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        if (!surface->IsUPeriodic())
            return;
        const double period = surface->UPeriod();
        const BRep_Builder builder;
        for (TopExp_Explorer wires{face, TopAbs_WIRE}; wires.More(); wires.Next()) {
            std::optional<double> end;
            TopoDS_Vertex at;
            for (TopoDS_Iterator uses{wires.Current()}; uses.More(); uses.Next()) {
                const TopoDS_Edge& edge = TopoDS::Edge(uses.Value());
                if (!at.IsNull() && !TopExp::FirstVertex(edge, /*CumOri*/ true).IsSame(at))
                    break;
                at = TopExp::LastVertex(edge, /*CumOri*/ true);
                if (BRep_Tool::IsClosed(edge, face))
                    continue;
                double first = 0, last = 0;
                const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
                if (!curve)
                    break;
                const bool reversed = edge.Orientation() == TopAbs_REVERSED;
                const double start = curve->Value(reversed ? last : first).X();
                const double shift = end ? std::round((*end - start) / period) * period : 0;
                end = curve->Value(reversed ? first : last).X() + shift;
                if (shift == 0)
                    continue;
                builder.UpdateEdge(edge, Shifted(curve, shift), face, BRep_Tool::Tolerance(edge));
                builder.Range(edge, face, first, last);
            }
        }
    }

    enum class Meets { Ending, Starting };

    // Where, along u, an edge of the face other than a seam ends or starts at the vertex, as its wire runs.
    static std::optional<double> Meeting(const TopoDS_Vertex& vertex, const TopoDS_Face& face,
                                         const std::vector<TopoDS_Edge>& uses, Meets meets)
    {
        const bool ending = meets == Meets::Ending;
        for (const TopoDS_Edge& edge : uses) {
            const TopoDS_Vertex there = ending ? TopExp::LastVertex(edge, /*CumOri*/ true)
                                               : TopExp::FirstVertex(edge, /*CumOri*/ true);
            if (BRep_Tool::Degenerated(edge) || BRep_Tool::IsClosed(edge, face) || !there.IsSame(vertex))
                continue;
            double first = 0, last = 0;
            const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
            if (curve)
                return curve->Value((edge.Orientation() == TopAbs_REVERSED) == ending ? first : last).X();
        }
        return std::nullopt;
    }

    // The whole periods that take a side of a seam at u to where its neighbours meet it, where they agree.
    static std::optional<double> ShiftBetween(double u, double period, std::optional<double> before,
                                              std::optional<double> after)
    {
        const auto shift = [&](std::optional<double> to) {
            return to ? std::optional<double>{std::round((*to - u) / period) * period} : std::nullopt;
        };
        const std::optional<double> fromBefore = shift(before), fromAfter = shift(after);
        if (fromBefore && fromAfter && std::abs(*fromBefore - *fromAfter) > Precision::PConfusion())
            return std::nullopt;
        return fromBefore ? fromBefore : fromAfter;
    }

    static Handle(Geom2d_Curve) Shifted(const Handle(Geom2d_Curve) & curve, double alongU)
    {
        const Handle(Geom2d_Curve) copy = Handle(Geom2d_Curve)::DownCast(curve->Copy());
        copy->Translate(gp_Vec2d{alongU, 0});
        return copy;
    }

    // Turns the face and its wires back where they are, so that every cell keeps its identity and its place.
    static void TurnBack(const TopoDS_Shape& face, const TopoDS_Shape& model)
    {
        TurnChildren(face.Oriented(TopAbs_FORWARD), [](const TopoDS_Shape&) { return true; });
        for (const TopoDS_Shape& shell : SubShapes(model, TopAbs_SHELL))
            TurnChildren(shell, [&](const TopoDS_Shape& child) { return child.IsSame(face); });
    }

    template <class Which>
    static void TurnChildren(TopoDS_Shape parent, const Which& which)
    {
        const KOVShapes children = ChildrenOf(parent);
        if (std::ranges::none_of(children, which))
            return;
        const BRep_Builder builder;
        const bool free = parent.Free();
        parent.Free(true);
        for (const TopoDS_Shape& child : children)
            builder.Remove(parent, child);
        for (const TopoDS_Shape& child : children)
            builder.Add(parent, which(child) ? child.Reversed() : child);
        parent.Free(free);
    }

    static KOVShapes ChildrenOf(const TopoDS_Shape& shape)
    {
        KOVShapes children;
        for (TopoDS_Iterator child{shape}; child.More(); child.Next())
            children.push_back(child.Value());
        return children;
    }

    // An edge needs no wider a tolerance than its curves on its faces stray.
    void NarrowEdge(const TopoDS_Edge& edge) const
    {
        double needed = Precision::Confusion();
        for (const TopoDS_Shape& face : _facesOf.FindFromKey(edge))
            needed = std::max(needed, StrayOnFace(edge, TopoDS::Face(face)));
        if (needed < BRep_Tool::Tolerance(edge))
            Handle(BRep_TEdge)::DownCast(edge.TShape())->Tolerance(needed);
    }

    // A vertex needs no wider a tolerance than its edges, and than the ends of their curves stray from it.
    void NarrowVertex(const TopoDS_Vertex& vertex) const
    {
        const gp_Pnt point = BRep_Tool::Pnt(vertex);
        double needed = Precision::Confusion();
        for (const TopoDS_Shape& shape : _edgesOf.FindFromKey(vertex)) {
            const TopoDS_Edge& edge = TopoDS::Edge(shape);
            needed = std::max(needed, BRep_Tool::Tolerance(edge));
            if (BRep_Tool::Degenerated(edge))
                continue;
            const double at = BRep_Tool::Parameter(vertex, edge);
            double first = 0, last = 0;
            if (const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last))
                needed = std::max(needed, point.Distance(curve->Value(at)));
            for (const TopoDS_Shape& face : _facesOf.FindFromKey(edge)) {
                const Handle(Geom2d_Curve) onFace =
                    BRep_Tool::CurveOnSurface(edge, TopoDS::Face(face), first, last);
                if (!onFace)
                    continue;
                const gp_Pnt2d uv = onFace->Value(at);
                needed = std::max(
                    needed, point.Distance(BRep_Tool::Surface(TopoDS::Face(face))->Value(uv.X(), uv.Y())));
            }
        }
        if (needed < BRep_Tool::Tolerance(vertex))
            Handle(BRep_TVertex)::DownCast(vertex.TShape())->Tolerance(needed);
    }

    double _widest;
    TopTools_IndexedDataMapOfShapeListOfShape _facesOf, _edgesOf;
    std::vector<TopoDS_Edge> _mended;
};

// So many threads at most study the faces of a body, and only a body of so many faces is worth them.
constexpr unsigned kMostStudyThreads = 4;
constexpr std::size_t kLeastFacesInParallel = 16;

// Does the work for each index below the count, on a few threads; what each raises is kept with its index.
template <class Work>
std::vector<std::exception_ptr> InParallel(std::size_t count, const Work& work)
{
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    const unsigned helpers = count < kLeastFacesInParallel ? 0 : std::min(kMostStudyThreads, cores) - 1;
    std::vector<std::thread> threads;
    try {
        for (unsigned i = 0; i < helpers; ++i)
            threads.emplace_back(worker);
    } catch (const std::system_error&) {
        // fewer helpers, or none: the work is the same
    }
    worker();
    for (std::thread& thread : threads)
        thread.join();
    return failures;
}

// The sub-shapes of a shape by type, each once and oriented as first met, in the order in which the kernel's
// explorer meets those of each type. A shape already met is not walked again: all below it was met with it.
// Unlike the explorer, it also lists a compound that lies within another.
class ShapesByType {
public:
    explicit ShapesByType(const TopoDS_Shape& shape)
    {
        TopTools_MapOfShape met;
        Gather(shape, met);
    }

    const KOVShapes& operator[](TopAbs_ShapeEnum type) const { return _of[type]; }

private:
    void Gather(const TopoDS_Shape& shape, TopTools_MapOfShape& met)
    {
        if (!met.Add(shape))
            return;
        _of[shape.ShapeType()].push_back(shape);
        for (TopoDS_Iterator children{shape}; children.More(); children.Next())
            Gather(children.Value(), met);
    }

    std::array<KOVShapes, TopAbs_SHAPE + 1> _of;
};

class BodyBuilder {
public:
    BodyBuilder(KOVGeoFactory_var container, const TopoDS_Shape& model)
        : _container(std::move(container)), _model(model), _splitter(model), _wholes(model),
          _pieces(_splitter.GetResult())
    {}

    // Surfaces come first, because edge curves lie on them; then the cells, from the bottom up.
    KOVBody_var Build(const KOVShapeMap<KOVSurfaceRecord>& records, bool keepsSolidSide)
    {
        const std::vector<Whole> faces = WholesOf(TopAbs_FACE);
        std::vector<KOVSurfaceRecord> recorded;
        for (const Whole& face : faces) {
            const auto record = records.find(face.model);
            recorded.push_back(record == records.end() ? KOVSurfaceRecord{} : record->second);
        }
        // The studies read the kernel's shapes only; what one of them raises is raised in its face's turn.
        std::vector<SurfaceStudy> studies(faces.size());
        const double resolution = _container->GetResolution();
        const std::vector<std::exception_ptr> failures = InParallel(
            faces.size(), [&](std::size_t i) { studies[i] = StudyOf(faces[i], recorded[i], resolution); });
        for (std::size_t i = 0; i < faces.size(); ++i) {
            if (failures[i])
                std::rethrow_exception(failures[i]);
            MakeSurface(faces[i], recorded[i], std::move(studies[i]));
        }
        SortByNature(faces);

        for (const Whole& vertex : WholesOf(TopAbs_VERTEX))
            Admit(vertex,
                  [&](const TopoDS_Shape& piece) { return KOVNew<KOVKernelVertex>(_container, piece); });
        for (const Whole& edge : WholesOf(TopAbs_EDGE))
            AdmitEdge(edge);
        for (const Whole& face : faces)
            Admit(face, [&](const TopoDS_Shape& piece) { return MakeFace(piece); });
        for (const Whole& solid : WholesOf(TopAbs_SOLID))
            Admit(solid, [&](const TopoDS_Shape& piece) { return MakeVolume(piece); });

        return KOVKernelGeometry::Listed(KOVNew<KOVKernelBody>(_container, _model, _members, keepsSolidSide));
    }

private:
    struct Whole {
        TopoDS_Shape model; // null for what only splitting made
        KOVShapes pieces;   // oriented as in the split shape

        const TopoDS_Shape& GetShape() const { return model.IsNull() ? pieces.front() : model; }
    };

    struct FaceData {
        KOVSurface_var surface;
        KOVKernelFace::Layout layout;
        ShapesByType below; // of the piece
    };

    std::vector<Whole> WholesOf(TopAbs_ShapeEnum type) const
    {
        const KOVShapes& pieces = _pieces[type];
        std::unordered_set<TopoDS_Shape, KOVSameShape, KOVSameShape> unclaimed{pieces.begin(), pieces.end()};

        std::vector<Whole> wholes;
        for (const TopoDS_Shape& model : _wholes[type]) {
            Whole whole{model};
            for (const TopoDS_Shape& piece : _splitter.GetPieces(model)) {
                if (const auto claimed = unclaimed.extract(piece))
                    whole.pieces.push_back(claimed.value());
            }
            if (!whole.pieces.empty())
                wholes.push_back(std::move(whole));
        }
        for (const TopoDS_Shape& piece : pieces) {
            if (unclaimed.contains(piece))
                wholes.push_back({{}, {piece}});
        }
        return wholes;
    }

    template <class MakeCell>
    void Admit(const Whole& whole, const MakeCell& makeCell)
    {
        for (const TopoDS_Shape& piece : whole.pieces) {
            const KOVHandle<KOVKernelCell> cell{_cells[piece] = makeCell(piece)};
            if (IsPolyhedral(piece))
                cell->SetPolyhedral();
            _members.push_back({KOVCell_var{cell}, whole.model});
        }
    }

    // Facets, and the edges and vertices that only facets hold, are of a mesh; so is a solid of facets.
    void SortByNature(const std::vector<Whole>& faces)
    {
        for (const Whole& face : faces) {
            for (const TopoDS_Shape& piece : face.pieces) {
                const auto& made = _faces.at(piece);
                const bool facet =
                    Unwrap<KOVKernelSurface>(made.surface).GetRecord().kind == KOVSurfaceRecord::Kind::Facet;
                auto& holders = facet ? _onFacets : _onOtherFaces;
                for (const TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX})
                    std::ranges::copy(made.below[type], std::inserter(holders, holders.end()));
            }
        }
    }

    bool IsPolyhedral(const TopoDS_Shape& piece) const
    {
        if (piece.ShapeType() != TopAbs_SOLID)
            return _onFacets.contains(piece) && !_onOtherFaces.contains(piece);
        const KOVShapes faces = SubShapes(piece, TopAbs_FACE);
        return !faces.empty() &&
               std::ranges::all_of(faces, [&](const TopoDS_Shape& face) { return IsPolyhedral(face); });
    }

    // What the surface of a face is found to be, from the kernel's shapes alone: its carrier as the
    // conventions lay it, the extents of the pieces and their outline on it, and its canonical form.
    struct SurfaceStudy {
        Handle(Geom_Surface) carrier;
        KOVParamMap map;
        std::vector<KOVSurLimits> extents;
        std::vector<KOVSurParam> outline;
        std::optional<KOVCanonicalForm> form;
    };

    static SurfaceStudy StudyOf(const Whole& face, const KOVSurfaceRecord& record, double resolution)
    {
        SurfaceStudy study;
        study.carrier = Untrimmed(BRep_Tool::Surface(TopoDS::Face(face.GetShape())));
        Require(!study.carrier.IsNull(), "A face has no surface.");
        study.map = FollowConventions(study.carrier, record);

        for (const TopoDS_Shape& piece : face.pieces)
            study.extents.push_back(ExtentOf(TopoDS::Face(piece)));
        study.outline = OutlineOfPieces(face);
        std::ranges::transform(study.outline, study.outline.begin(), study.map);
        study.form = FormOf(study.carrier, LimitsOf(study.extents, study.map), study.outline, resolution);
        return study;
    }

    void MakeSurface(const Whole& face, const KOVSurfaceRecord& record, SurfaceStudy study)
    {
        Handle(Geom_Surface) carrier = std::move(study.carrier);
        KOVParamMap map = study.map;
        const std::vector<KOVSurLimits>& extents = study.extents;
        std::vector<KOVSurParam> outline = std::move(study.outline);
        const KOVSurLimits laid = LimitsOf(extents, map);
        const std::optional<KOVCanonicalForm>& form = study.form;
        const double resolution = _container->GetResolution();
        if (form ? RunsAgainst(carrier, laid, form->carrier)
                 : RunsTowardsSpine(carrier, laid, kTubeToleranceInResolutions * resolution))
            TurnOver(carrier, map, outline);
        KOVFoundShape found{form.has_value(), form ? std::nullopt : SweepOf(carrier, laid, outline, record)};
        if (!form && FacesItsAxis(carrier, laid, found)) {
            TurnOver(carrier, map, outline);
            found.sweep = SweepOf(carrier, LimitsOf(extents, map), outline, record);
        }

        const KOVSurLimits limits = LimitsOf(extents, map);
        const KOVHandle<KOVKernelSurface> kernel{
            KOVKernelSurface::Make(_container, carrier, limits, record, found)};
        kernel->SetOutline(std::move(outline));
        if (!carrier->IsKind(STANDARD_TYPE(Geom_ElementarySurface))) {
            kernel->KeepForm({limits, _container->GetResolution(), form ? form->carrier : nullptr,
                              form ? form->limits : limits});
        }
        for (std::size_t i = 0; i < face.pieces.size(); ++i) {
            const TopoDS_Shape& piece = face.pieces[i];
            const FaceData& data =
                _faces.insert_or_assign(piece, FaceData{kernel, {map, map(extents[i])}, ShapesByType{piece}})
                    .first->second;
            for (const TopoDS_Shape& edge : data.below[TopAbs_EDGE])
                _surfacesAlong[edge].push_back(kernel);
        }
    }

    // The outline of all the pieces of a face, in the kernel's parameters, thinned to a bounded count.
    static std::vector<KOVSurParam> OutlineOfPieces(const Whole& face)
    {
        std::vector<KOVSurParam> outline;
        for (const TopoDS_Shape& piece : face.pieces)
            std::ranges::copy(OutlineOf(TopoDS::Face(piece)), std::back_inserter(outline));
        if (outline.size() <= kMostOutline)
            return outline;
        std::vector<KOVSurParam> thinned;
        for (std::size_t i = 0; i < kMostOutline; ++i)
            thinned.push_back(outline[i * outline.size() / kMostOutline]);
        return thinned;
    }

    // Of the extents of the pieces, as they read on the surface.
    static KOVSurLimits LimitsOf(const std::vector<KOVSurLimits>& extents, const KOVParamMap& map)
    {
        KOVSurLimits limits{{KOVdoubleMax, -KOVdoubleMax}, {KOVdoubleMax, -KOVdoubleMax}};
        for (const KOVSurLimits& extent : extents) {
            const KOVSurLimits laid = map(extent);
            limits = {Joined(limits.u, laid.u), Joined(limits.v, laid.v)};
        }
        return limits;
    }

    // A free-form surface that is a canonical form follows that form's normal, away from its axis or centre,
    // and a tube points away from its spine: when its own normal runs against that, u runs the other way.
    static void TurnOver(Handle(Geom_Surface) & carrier, KOVParamMap& map, std::vector<KOVSurParam>& outline)
    {
        const double mirror = carrier->UReversedParameter(0);
        std::ranges::transform(outline, outline.begin(), [&](const KOVSurParam& param) {
            return KOVSurParam{mirror - param.u, param.v};
        });
        map.mirror = mirror;
        carrier = carrier->UReversed();
    }

    // The canonical form of a free-form surface, within the resolution.
    static std::optional<KOVCanonicalForm> FormOf(const Handle(Geom_Surface) & carrier,
                                                  const KOVSurLimits& limits,
                                                  const std::vector<KOVSurParam>& outline, double resolution)
    {
        if (carrier->IsKind(STANDARD_TYPE(Geom_ElementarySurface)))
            return std::nullopt;
        return FitCanonicalForm(carrier, limits, resolution, outline);
    }

    // The sweep that a free-form surface with no canonical form is, within the resolution. What the modeler
    // made, a fillet say, keeps the kind it was made as.
    std::optional<KOVSweptForm> SweepOf(const Handle(Geom_Surface) & carrier, const KOVSurLimits& limits,
                                        const std::vector<KOVSurParam>& outline,
                                        const KOVSurfaceRecord& record) const
    {
        if (record.kind != KOVSurfaceRecord::Kind::None)
            return std::nullopt;
        return FitSweptForm(carrier, limits, _container->GetResolution(), outline);
    }

    // The normal of a surface of revolution points away from its axis, as that of a cylinder does.
    static bool FacesItsAxis(const Handle(Geom_Surface) & carrier, const KOVSurLimits& limits,
                             const KOVFoundShape& found)
    {
        if (const auto revolution = Handle(Geom_SurfaceOfRevolution)::DownCast(carrier))
            return FacesAxis(carrier, limits, revolution->Axis());
        const bool turned = found.sweep && found.sweep->kind == KOVSweptForm::Kind::Revolution;
        return turned && FacesAxis(carrier, limits, found.sweep->axis);
    }

    void AdmitEdge(const Whole& whole)
    {
        if (BRep_Tool::Degenerated(TopoDS::Edge(whole.GetShape())))
            return;

        KOVCrvLimits limits;
        const auto carrier = BRep_Tool::Curve(TopoDS::Edge(whole.GetShape()), limits.low, limits.high);
        const KOVEdgeCurve_var curve =
            KOVKernelEdgeCurve::Make(_container, carrier, limits, _surfacesAlong[whole.pieces.front()]);
        Admit(whole, [&](const TopoDS_Shape& piece) {
            const TopoDS_Edge& edge = TopoDS::Edge(piece);
            KOVCrvLimits range;
            BRep_Tool::Range(edge, range.low, range.high);
            return KOVNew<KOVKernelEdge>(edge, curve, range, CellOf(TopExp::FirstVertex(edge)),
                                         CellOf(TopExp::LastVertex(edge)));
        });
    }

    KOVCell_var MakeFace(const TopoDS_Shape& piece)
    {
        const TopoDS_Face& face = TopoDS::Face(piece);
        auto& [surface, layout, below] = _faces.at(piece);
        const TopoDS_Wire outer = BRepTools::OuterWire(face);
        KOVShapes wires = below[TopAbs_WIRE];
        std::ranges::stable_partition(wires, [&](const TopoDS_Shape& wire) { return wire.IsSame(outer); });

        for (const TopoDS_Shape& wire : wires) {
            KOVLoop loop{wire.IsSame(outer) ? KOVLocationOuter : KOVLocationInner};
            for (const TopoDS_Shape& edge :
                 ChainedEdges(TopoDS::Wire(wire), face, layout.map.Inverse(layout.limits))) {
                if (BRep_Tool::Degenerated(TopoDS::Edge(edge)))
                    continue;
                loop.edges.emplace_back(CellOf(edge));
                layout.sides.push_back(edge.Orientation() == TopAbs_REVERSED ? -1 : 1);
            }
            if (!loop.edges.empty())
                layout.loops.push_back(std::move(loop));
        }
        return KOVNew<KOVKernelFace>(face, surface, std::move(layout));
    }

    KOVCell_var MakeVolume(const TopoDS_Shape& solid) const
    {
        std::vector<KOVCell_var> faces;
        for (const TopoDS_Shape& face : SubShapes(solid, TopAbs_FACE))
            faces.push_back(CellOf(face));
        return KOVNew<KOVKernelVolume>(_container, solid, std::move(faces));
    }

    const KOVCell_var& CellOf(const TopoDS_Shape& piece) const
    {
        const auto cell = _cells.find(piece);
        Require(cell != _cells.end(), "The shape is not bounded.");
        return cell->second;
    }

    KOVGeoFactory_var _container;
    TopoDS_Shape _model;
    KOVClosedCellSplitter _splitter;
    ShapesByType _wholes, _pieces; // of the model and of the split result
    KOVShapeMap<FaceData> _faces;
    KOVShapeMap<std::vector<KOVSurface_var>> _surfacesAlong;
    KOVShapeMap<KOVCell_var> _cells;
    std::unordered_set<TopoDS_Shape, KOVSameShape, KOVSameShape> _onFacets, _onOtherFaces;
    std::vector<KOVKernelBody::Member> _members;
};

// Where a file gives no parameter curve for an edge on a plane, the kernel projects the edge's curve anew
// each time it is asked for one, and the building and measuring of a body ask many times. The curve is kept
// on the edge once made: the same curve, made once.
void KeepCurvesOnPlanes(const TopoDS_Shape& model)
{
    for (const TopoDS_Shape& face : SubShapes(model, TopAbs_FACE)) {
        for (TopExp_Explorer edges{face, TopAbs_EDGE}; edges.More(); edges.Next())
            BRepLib::BuildPCurveForEdgeOnPlane(TopoDS::Edge(edges.Current()), TopoDS::Face(face));
    }
}

} // namespace

KOVBody_var BuildBody(const KOVGeoFactory_var& container, const TopoDS_Shape& model,
                      const KOVShapeMap<KOVSurfaceRecord>& records, bool keepsSolidSide)
{
    return CallKernel("The analysis of a shape", [&] {
        // In place, since the history of an operation names the sub-shapes of its result. Those shared with
        // an input body were mended when it was built, and the mend leaves them as they are.
        if (!model.IsNull()) {
            KeepCurvesOnPlanes(model);
            CurvesOnSweptFaces{container->GetResolution()}.Mend(model);
        }
        return BodyBuilder{container, model.IsNull() ? CompoundOf({}) : model}.Build(records, keepsSolidSide);
    });
}
