#include "KOVClosedCellSplitter.h"

#include "KOVKernelSurface.h"
#include "KOVShapeToolsModule.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Curve2d.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box2d.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <ShapeExtend.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>

namespace {

// One across u and one across v.
constexpr int kMostCuts = 2;

// The search for the crossings of an edge with a cut.
constexpr int kSteps = 64;
constexpr int kBisections = 48;
// Far more than the evaluation of a curve errs in its parameters.
constexpr double kLeastSampleRise = 1e-9;

// Off the middle, where symmetric models put the points at which edges touch.
constexpr double kProbeRatio = 0.43;

// How much farther than the gap between vertices a probe must lie from the bounds of every curve of the face
// to be judged without the kernel's classifier.
constexpr double kClearance = 4;

TopoDS_Edge Stretch(TopoDS_Edge blank, const TopoDS_Vertex& start, double from, const TopoDS_Vertex& end,
                    double to)
{
    const BRep_Builder builder;
    builder.Add(blank, start.Oriented(TopAbs_FORWARD));
    builder.Add(blank, end.Oriented(TopAbs_REVERSED));
    builder.Range(blank, from, to);
    return blank;
}

// Whether the parameters that a distance on the surface spans depend on how far the face reaches, as on a
// cone. Those of a spline surface do not, and bounding a face of dense curves costs more than its splitting.
bool ResolutionDependsOnReach(const TopoDS_Face& face)
{
    return !BRep_Tool::Surface(face)->IsKind(STANDARD_TYPE(Geom_BSplineSurface));
}

// The iso-parametric line of a closed face that lies opposite its seam.
class Cut {
public:
    static std::optional<Cut> Of(const TopoDS_Face& face)
    {
        TopTools_MapOfShape seen;
        for (const TopoDS_Edge& edge : EdgeUses(face)) {
            if (seen.Add(edge))
                continue;
            const BRepAdaptor_Curve2d side{edge, face}, otherSide{TopoDS::Edge(edge.Reversed()), face};
            const double middle = (side.FirstParameter() + side.LastParameter()) / 2;
            const gp_Pnt2d a = side.Value(middle), b = otherSide.Value(middle);
            if (!a.IsEqual(b, Precision::Approximation())) // else a slit, not a seam
                return Cut{face, a, b};
        }
        return std::nullopt;
    }

    // Strictly between the ends of the edge, in increasing order.
    std::vector<double> Crossings(const TopoDS_Edge& edge) const
    {
        // Most edges of a face keep clear of the line, and their poles say so without sampling.
        const std::optional<Hull> hull = HullOf(edge, _face);
        if (hull && SideOf(hull->poles) != 0)
            return {};
        const BRepAdaptor_Curve2d curve{edge, _face};
        if (const int rise = hull ? SteadyRise(*hull, curve) : 0; rise != 0)
            return CrossingOfSteady(curve, rise);
        std::vector<double> crossings;
        std::optional<double> lastClear;
        for (int i = 0; i <= kSteps; ++i) {
            const double t = Sample(curve, i);
            const double across = Across(curve.Value(t));
            if (std::abs(across) <= _tolerance)
                continue;
            if (lastClear && across * Across(curve.Value(*lastClear)) < 0)
                crossings.push_back(Bisect(curve, *lastClear, t));
            lastClear = t;
        }
        return crossings;
    }

    // The stretches of the line that lie inside the face, whose edges must end wherever they meet it. A probe
    // counts as inside when it is farther than `tolerance` from the face's edges, in parameters.
    std::vector<TopoDS_Edge> MakeEdges(const TopoDS_Face& face, double tolerance) const
    {
        const std::vector<Stop> stops = StopsOf(face);
        const std::optional<std::vector<Passage>> passages = PassagesOf(face);
        const std::optional<std::vector<int>> windings =
            passages ? WindingsPast(stops, *passages) : std::nullopt;
        std::vector<TopoDS_Edge> edges;
        for (std::size_t i = 1; i < stops.size(); ++i) {
            const Stop &from = stops[i - 1], &to = stops[i];
            if (to.along - from.along <= Precision::PApproximation())
                continue;
            const gp_Pnt2d probe = _line->Value(std::lerp(from.along, to.along, kProbeRatio));
            const std::optional<bool> inside =
                windings ? Inside(*passages, (*windings)[i - 1], probe) : std::nullopt;
            if (inside ? *inside : BRepClass_FaceClassifier{face, probe, tolerance}.State() == TopAbs_IN)
                edges.push_back(Stretch(MakeBlank(), from.vertex, from.along, to.vertex, to.along));
        }
        return edges;
    }

    // How far from the line a vertex may lie and still be on it: the gap that the face's vertices allow.
    double Tolerance() const { return _tolerance; }

private:
    struct Stop {
        double along;
        TopoDS_Vertex vertex;
    };

    // What the curve of an edge of the face does about the line, as its poles bound it: nothing, or it comes
    // to the line at one end only, each of its points nearer the line than the one before, or each farther.
    // `side` is that of the edge's other end; `vertex` and `along` where it reaches the line, and `arrives`
    // whether it ends there as the face runs.
    struct Passage {
        Bnd_Box2d bounds;
        bool touches;
        int side;
        TopoDS_Vertex vertex;
        double along;
        bool arrives;
    };

    // The passages of every edge of the face, or none when some curve does more or is not one whose poles
    // bound it. The kernel's classifier intersects its ray with the dense curves of approximations, which is
    // most of the cost of splitting them; where the curves are known to meet the line only at the stops, the
    // side of each stretch follows from how they cross it.
    std::optional<std::vector<Passage>> PassagesOf(const TopoDS_Face& face) const
    {
        // The classifier reads the edges as the face runs forward.
        if (face.Orientation() != TopAbs_FORWARD)
            return std::nullopt;
        std::vector<Passage> passages;
        for (const TopoDS_Edge& edge : EdgeUses(face)) {
            if (BRep_Tool::Degenerated(edge) ||
                (edge.Orientation() != TopAbs_FORWARD && edge.Orientation() != TopAbs_REVERSED))
                return std::nullopt;
            std::optional<Passage> passage = PassageOf(edge, face);
            if (!passage)
                return std::nullopt;
            passages.push_back(std::move(*passage));
        }
        return passages;
    }

    std::optional<Passage> PassageOf(const TopoDS_Edge& edge, const TopoDS_Face& face) const
    {
        const std::optional<Hull> hull = HullOf(edge, face);
        if (!hull)
            return std::nullopt;
        Passage passage{};
        for (const gp_Pnt2d& pole : hull->poles)
            passage.bounds.Add(pole);
        if (const int side = SideOf(hull->poles); side != 0) {
            passage.side = side;
            return passage;
        }

        const bool startClear = Clear(hull->start), endClear = Clear(hull->end);
        if (startClear == endClear || SlopeSign(*hull) == 0)
            return std::nullopt;
        passage.touches = true;
        passage.side = Across(startClear ? hull->start : hull->end) > 0 ? 1 : -1;
        passage.vertex = startClear ? TopExp::LastVertex(edge) : TopExp::FirstVertex(edge);
        passage.along = Along(startClear ? hull->end : hull->start);
        passage.arrives = startClear == (edge.Orientation() == TopAbs_FORWARD);
        return passage;
    }

    // The curve of an edge on the face, from its first parameter to its last, and poles that bound it, in
    // their order: the ends of a line, those of the spans of a polynomial spline that the edge overlaps. None
    // for other curves. The slopes across the line of the poles of its derivative bound those of the curve.
    struct Hull {
        std::vector<gp_Pnt2d> poles;
        gp_Pnt2d start, end;
        std::vector<double> slopes;
    };

    std::optional<Hull> HullOf(const TopoDS_Edge& edge, const TopoDS_Face& face) const
    {
        double first = 0, last = 0;
        Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
        while (!curve.IsNull() && curve->IsKind(STANDARD_TYPE(Geom2d_TrimmedCurve)))
            curve = Handle(Geom2d_TrimmedCurve)::DownCast(curve)->BasisCurve();
        if (curve.IsNull() || !(first < last))
            return std::nullopt;
        Hull hull{{}, curve->Value(first), curve->Value(last), {}};
        if (const Handle(Geom2d_Line) line = Handle(Geom2d_Line)::DownCast(curve)) {
            hull.poles = {hull.start, hull.end};
            hull.slopes = {AcrossOf(line->Direction().XY())};
            return hull;
        }
        const Handle(Geom2d_BSplineCurve) spline = Handle(Geom2d_BSplineCurve)::DownCast(curve);
        // Beyond its knots a spline is extrapolated, and its poles bound it no longer.
        if (spline.IsNull() || spline->IsRational() || spline->IsPeriodic() || spline->Degree() < 1 ||
            first < spline->FirstParameter() || last > spline->LastParameter())
            return std::nullopt;
        // Those of the edge's stretch, with the knots of the flat sequence, both read in place from 1.
        const double* const knots = &spline->KnotSequence().First();
        const auto knot = [&](int i) { return knots[i - 1]; };
        const gp_Pnt2d* const poles = &spline->Poles().First();
        const int degree = spline->Degree();
        const auto [firstPole, lastPole] = PolesOver(*spline, first, last);
        hull.poles.reserve(std::max(0, lastPole - firstPole + 1));
        for (int i = firstPole; i <= lastPole; ++i) {
            const gp_Pnt2d& pole = poles[i - 1];
            if (!hull.poles.empty() && knot(i + degree) > knot(i))
                hull.slopes.push_back(degree * AcrossOf(pole.XY() - hull.poles.back().XY()) /
                                      (knot(i + degree) - knot(i)));
            hull.poles.push_back(pole);
        }
        return hull;
    }

    bool Clear(const gp_Pnt2d& uv) const { return std::abs(Across(uv)) > _tolerance; }

    // +1 or -1 when the poles, and so the curve, keep clear of the line on that side, else 0.
    int SideOf(const std::vector<gp_Pnt2d>& poles) const
    {
        if (poles.empty())
            return 0;
        const int side = Across(poles.front()) > 0 ? 1 : -1;
        const bool keepsClear = std::ranges::all_of(
            poles, [&](const gp_Pnt2d& pole) { return Clear(pole) && Across(pole) * side > 0; });
        return keepsClear ? side : 0;
    }

    // +1 when the distance across the line grows all along the curve, -1 when it shrinks all along, else 0.
    static int SlopeSign(const Hull& hull)
    {
        const auto sign = [](double slope) { return slope > 0 ? 1 : slope < 0 ? -1 : 0; };
        if (hull.slopes.empty())
            return 0;
        const int first = sign(hull.slopes.front());
        return std::ranges::all_of(hull.slopes, [&](double slope) { return sign(slope) == first; }) ? first
                                                                                                    : 0;
    }

    // How many times the boundary of the face winds round the points of the line just past each stop: it
    // changes by one where the boundary crosses the line, and a stretch is inside where it is one. None when
    // some curve reaches the line away from the stops or the crossings do not close.
    std::optional<std::vector<int>> WindingsPast(const std::vector<Stop>& stops,
                                                 const std::vector<Passage>& passages) const
    {
        if (stops.empty())
            return std::nullopt;
        // Each curve half crosses the line: one that arrives from below and one that leaves upwards together
        // make one crossing upwards.
        std::vector<int> halfCrossings(stops.size(), 0);
        for (const Passage& passage : passages) {
            if (!passage.touches)
                continue;
            const std::optional<std::size_t> stop = StopOf(stops, passage);
            if (!stop)
                return std::nullopt;
            halfCrossings[*stop] += passage.arrives ? -passage.side : passage.side;
        }
        std::vector<int> windings;
        int winding = 0;
        for (const int half : halfCrossings) {
            if (half % 2 != 0)
                return std::nullopt;
            // Crossing towards greater u keeps greater v on the left, where the face's material lies;
            // crossing towards greater v keeps smaller u there.
            winding += _acrossU ? half / 2 : -half / 2;
            windings.push_back(winding);
        }
        if (winding != 0)
            return std::nullopt;
        return windings;
    }

    // The stop at the passage's vertex, where the passage reaches the line.
    std::optional<std::size_t> StopOf(const std::vector<Stop>& stops, const Passage& passage) const
    {
        std::optional<std::size_t> nearest;
        const auto distance = [&](std::size_t i) { return std::abs(stops[i].along - passage.along); };
        for (std::size_t i = 0; i < stops.size(); ++i) {
            if (stops[i].vertex.IsSame(passage.vertex) && distance(i) <= _alongTolerance &&
                (!nearest || distance(i) < distance(*nearest)))
                nearest = i;
        }
        return nearest;
    }

    // Inside where the boundary winds once round the probe, outside where it does not wind, when the probe
    // lies clear of the bounds of every curve; none otherwise, or when the boundary is not whole.
    std::optional<bool> Inside(const std::vector<Passage>& passages, int winding, const gp_Pnt2d& probe) const
    {
        if (winding != 0 && winding != 1)
            return std::nullopt;
        const double clearance = kClearance * std::max(_tolerance, _alongTolerance);
        for (const Passage& passage : passages) {
            Bnd_Box2d bounds = passage.bounds;
            bounds.Enlarge(clearance);
            if (!bounds.IsOut(probe))
                return std::nullopt;
        }
        return winding == 1;
    }

    Cut(const TopoDS_Face& face, const gp_Pnt2d& seam, const gp_Pnt2d& otherSeam)
        : _face(face), _acrossU(std::abs(seam.X() - otherSeam.X()) > std::abs(seam.Y() - otherSeam.Y())),
          _value(_acrossU ? (seam.X() + otherSeam.X()) / 2 : (seam.Y() + otherSeam.Y()) / 2),
          _line(_acrossU ? new Geom2d_Line{{_value, 0}, {0, 1}} : new Geom2d_Line{{0, _value}, {1, 0}})
    {
        const BRepAdaptor_Surface surface{face, ResolutionDependsOnReach(face)};
        const double gap = std::max(BRep_Tool::MaxTolerance(face, TopAbs_VERTEX), Precision::Approximation());
        _tolerance = _acrossU ? surface.UResolution(gap) : surface.VResolution(gap);
        _alongTolerance = _acrossU ? surface.VResolution(gap) : surface.UResolution(gap);
    }

    double Across(const gp_Pnt2d& uv) const { return AcrossOf(uv.XY()) - _value; }
    double AcrossOf(const gp_XY& vector) const { return _acrossU ? vector.X() : vector.Y(); }
    double Along(const gp_Pnt2d& uv) const { return _acrossU ? uv.Y() : uv.X(); }

    double Bisect(const BRepAdaptor_Curve2d& curve, double before, double after) const
    {
        const double side = Across(curve.Value(before));
        for (int i = 0; i < kBisections; ++i) {
            const double middle = (before + after) / 2;
            (Across(curve.Value(middle)) * side > 0 ? before : after) = middle;
        }
        return after;
    }

    double Sample(const BRepAdaptor_Curve2d& curve, int i) const
    {
        return std::lerp(curve.FirstParameter(), curve.LastParameter(), 1.0 * i / kSteps);
    }

    // +1 or -1 when the distance across the line grows, or shrinks, from each sample of the curve to the next
    // by far more than its evaluation can err, else 0.
    int SteadyRise(const Hull& hull, const BRepAdaptor_Curve2d& curve) const
    {
        const int sign = SlopeSign(hull);
        if (sign == 0)
            return 0;
        const double least = std::ranges::min(hull.slopes, {}, [](double slope) { return std::abs(slope); });
        const double step = (curve.LastParameter() - curve.FirstParameter()) / kSteps;
        return std::abs(least) * step > kLeastSampleRise ? sign : 0;
    }

    // The crossing that sampling finds on a curve whose samples rise steadily: those clear below the line
    // come first, then those on it, then those clear above it, and a binary search finds where each run ends.
    std::vector<double> CrossingOfSteady(const BRepAdaptor_Curve2d& curve, int rise) const
    {
        const auto height = [&](int i) { return rise * Across(curve.Value(Sample(curve, i))); };
        const auto firstWhere = [&](auto&& holds) {
            int below = -1, above = kSteps + 1; // holds for above, not for below
            while (above - below > 1) {
                const int middle = (below + above) / 2;
                (holds(height(middle)) ? above : below) = middle;
            }
            return above;
        };
        const int onLine = firstWhere([&](double h) { return h >= -_tolerance; });
        const int clearAbove = firstWhere([&](double h) { return h > _tolerance; });
        if (onLine == 0 || clearAbove > kSteps)
            return {};
        return {Bisect(curve, Sample(curve, onLine - 1), Sample(curve, clearAbove))};
    }

    std::vector<Stop> StopsOf(const TopoDS_Face& face) const
    {
        std::vector<Stop> stops;
        for (const TopoDS_Edge& edge : EdgeUses(face)) {
            const BRepAdaptor_Curve2d curve{edge, face};
            const bool forward = edge.Orientation() != TopAbs_REVERSED;
            const gp_Pnt2d start = curve.Value(forward ? curve.FirstParameter() : curve.LastParameter());
            if (std::abs(Across(start)) <= _tolerance)
                stops.push_back(
                    {Along(start), forward ? TopExp::FirstVertex(edge) : TopExp::LastVertex(edge)});
        }
        std::ranges::sort(stops, {}, &Stop::along);
        return stops;
    }

    TopoDS_Edge MakeBlank() const
    {
        const Handle(Geom_Surface) surface = Untrimmed(BRep_Tool::Surface(_face));
        const BRep_Builder builder;
        TopoDS_Edge blank;
        builder.MakeEdge(blank, _acrossU ? surface->UIso(_value) : surface->VIso(_value),
                         Precision::Confusion());
        builder.UpdateEdge(blank, _line, _face, Precision::Confusion());
        return blank;
    }

    TopoDS_Face _face;
    bool _acrossU; // the line keeps u constant
    double _value;
    Handle(Geom2d_Curve) _line;
    double _tolerance;
    double _alongTolerance;
};

// The edges that bound the areas of a face cut so: its own, and each cut in both senses.
std::vector<TopoDS_Edge> Bounds(const TopoDS_Face& face, const std::vector<TopoDS_Edge>& cuts)
{
    std::vector<TopoDS_Edge> edges = EdgeUses(face);
    for (const TopoDS_Edge& cut : cuts) {
        edges.push_back(cut);
        edges.push_back(TopoDS::Edge(cut.Reversed()));
    }
    return edges;
}

// Where the curve of an edge on a face ends at a vertex.
struct End {
    TopoDS_Vertex vertex;
    gp_Pnt2d uv;
};

std::vector<End> EndsOf(const TopoDS_Face& face, const std::vector<TopoDS_Edge>& edges)
{
    std::vector<End> ends;
    for (const TopoDS_Edge& edge : edges) {
        const BRepAdaptor_Curve2d curve{edge, face};
        ends.push_back({TopExp::FirstVertex(edge), curve.Value(curve.FirstParameter())});
        ends.push_back({TopExp::LastVertex(edge), curve.Value(curve.LastParameter())});
    }
    return ends;
}

// Twice the least, for the rounding of the parameters.
constexpr double kJoiningMargin = 2;
// A tenth of the length resolution: no sound face needs a vertex wider to be built.
constexpr double kMostJoiningTolerance = 1e-4;

// The kernel's face builder joins two edges at a vertex only where their curves on the face end within the
// parameter resolution of the vertex's tolerance, and it takes that of a surface of revolution across its
// turns to be a hundredth of the tolerance, whatever the radius. The curves that the STEP reader projects
// onto such a face far from the origin can end farther apart than that, though they meet well within the
// tolerance in space. The tolerance that the builder needs at such a vertex, where it is more than the vertex
// has.
std::optional<double> JoiningTolerance(const BRepAdaptor_Surface& surface, const End& end, const End& other)
{
    const double tolerance = BRep_Tool::Tolerance(end.vertex);
    const gp_Pnt at = BRep_Tool::Pnt(end.vertex);
    if (surface.Value(end.uv.X(), end.uv.Y()).Distance(at) > tolerance ||
        surface.Value(other.uv.X(), other.uv.Y()).Distance(at) > tolerance)
        return std::nullopt;
    const double uResolution = surface.UResolution(tolerance), vResolution = surface.VResolution(tolerance);
    if (uResolution <= 0 || vResolution <= 0)
        return std::nullopt;
    const double needed = kJoiningMargin * tolerance *
                          std::max(std::abs(end.uv.X() - other.uv.X()) / uResolution,
                                   std::abs(end.uv.Y() - other.uv.Y()) / vResolution);
    if (needed <= tolerance || needed > kMostJoiningTolerance)
        return std::nullopt;
    return needed;
}

// The tolerances that the vertices of a face need to be built: at each end of an edge, that which joins it to
// the nearest other end at its vertex. On a closed face, the ends across the seam lie a period away.
KOVShapeMap<double> JoiningTolerances(const TopoDS_Face& face, const std::vector<TopoDS_Edge>& edges)
{
    const BRepAdaptor_Surface surface{face, /*restriction*/ false};
    const std::vector<End> ends = EndsOf(face, edges);
    KOVShapeMap<double> tolerances;
    for (const End& end : ends) {
        const End* nearest = nullptr;
        for (const End& other : ends) {
            if (&other != &end && other.vertex.IsSame(end.vertex) &&
                (!nearest || end.uv.SquareDistance(other.uv) < end.uv.SquareDistance(nearest->uv)))
                nearest = &other;
        }
        const std::optional<double> needed =
            nearest ? JoiningTolerance(surface, end, *nearest) : std::nullopt;
        if (needed) {
            double& tolerance = tolerances[end.vertex.Oriented(TopAbs_FORWARD)];
            tolerance = std::max(tolerance, *needed);
        }
    }
    return tolerances;
}

// Whether the face builder would set some of the edges aside: one that ends where no other edge does, or
// that is the only one at a vertex in both its senses, bounds no area.
bool HasLooseEdges(const TopTools_ListOfShape& edges)
{
    TopTools_IndexedDataMapOfShapeListOfShape edgesAt;
    for (const TopoDS_Shape& edge : edges) {
        if (edge.Orientation() == TopAbs_INTERNAL || edge.Orientation() == TopAbs_EXTERNAL)
            return true;
        TopExp::MapShapesAndAncestors(edge, TopAbs_VERTEX, TopAbs_EDGE, edgesAt);
    }
    for (int i = 1; i <= edgesAt.Extent(); ++i) {
        const TopTools_ListOfShape& at = edgesAt(i);
        const TopoDS_Edge& first = TopoDS::Edge(at.First());
        if (at.Extent() == 1 && !BRep_Tool::Degenerated(first))
            return true;
        if (at.Extent() == 2 && first.IsSame(at.Last()) &&
            !TopExp::FirstVertex(first).IsSame(TopExp::LastVertex(first)))
            return true;
    }
    return false;
}

int CountOfEdges(const TopTools_ListOfShape& wires)
{
    int count = 0;
    for (const TopoDS_Shape& wire : wires) {
        for (TopoDS_Iterator edges{wire}; edges.More(); edges.Next())
            ++count;
    }
    return count;
}

// The face on which to trace the loops of a face. The tracer bounds the face that it is given in its
// parameters, which costs more than the tracing on the dense curves of an approximation; what it reads of a
// spline surface, its resolution and periods, does not depend on those bounds. There it is given a face of
// the surface alone: the curves of the edges belong to the surface, not to the face.
TopoDS_Face TracedOn(const TopoDS_Face& face)
{
    if (ResolutionDependsOnReach(face))
        return face;
    TopLoc_Location place;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, place);
    TopoDS_Face bare;
    BRep_Builder{}.MakeFace(bare, surface, place, BRep_Tool::Tolerance(face));
    bare.Orientation(face.Orientation());
    return bare;
}

// The face builder tells the areas from the holes by sampling each loop closely, which is most of its cost
// on the dense curves of an approximation. A face of one wire is a single sheet of its parameters, and cuts
// from edge to edge divide it into sheets each bounded by one loop, none of which is a hole. There the loops
// are traced as the builder traces them, and each bounds an area made as the builder makes it. None when the
// face has holes, or when some edge is left out of the loops.
std::optional<KOVShapes> AreasOfOneSheet(const TopoDS_Face& face, const TopTools_ListOfShape& edges)
{
    if (SubShapes(face, TopAbs_WIRE).size() != 1 || HasLooseEdges(edges))
        return std::nullopt;
    const std::optional<TopTools_ListOfShape> loops = KOVLoadedShapeTools().loopsOf(TracedOn(face), edges);
    if (!loops || CountOfEdges(*loops) != edges.Extent())
        return std::nullopt;

    TopLoc_Location place;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, place);
    const BRep_Builder builder;
    KOVShapes areas;
    for (const TopoDS_Shape& wire : *loops) {
        TopoDS_Face area;
        builder.MakeFace(area, surface, place, BRep_Tool::Tolerance(face));
        builder.Add(area, wire);
        areas.push_back(area);
    }
    return areas;
}

KOVShapes Areas(const TopoDS_Face& face, const std::vector<TopoDS_Edge>& cuts)
{
    TopTools_ListOfShape edges;
    for (const TopoDS_Edge& edge : Bounds(face, cuts))
        edges.Append(edge);
    if (std::optional<KOVShapes> areas = AreasOfOneSheet(face, edges))
        return std::move(*areas);

    return KOVLoadedShapeTools().areasOf(face, edges).value_or(KOVShapes{});
}

// The shape keeps its vertices: those of the result take the tolerances. False when none is to be widened.
bool WidenVertices(const KOVShapeMap<double>& tolerances, ShapeBuild_ReShape& changes)
{
    const BRep_Builder builder;
    for (const auto& [vertex, tolerance] : tolerances) {
        TopoDS_Vertex wider = TopoDS::Vertex(vertex.EmptyCopied());
        builder.UpdateVertex(wider, tolerance);
        changes.Replace(vertex, wider);
    }
    return !tolerances.empty();
}

// Some files give a vertex a tolerance as wide as a thin face, and the probes of the cut then all lie on the
// face's edges. Probed again by the parameters alone, the cut lies inside. Vertices are widened only for a
// face that the kernel cannot build otherwise.
KOVShapes Halves(const TopoDS_Face& original, const Cut& cut, ShapeBuild_ReShape& changes)
{
    for (const double tolerance : {cut.Tolerance(), Precision::PConfusion()}) {
        TopoDS_Face face = TopoDS::Face(changes.Apply(original));
        std::vector<TopoDS_Edge> cuts = cut.MakeEdges(face, tolerance);
        KOVShapes areas = Areas(face, cuts);
        if (areas.size() < 2 && WidenVertices(JoiningTolerances(face, Bounds(face, cuts)), changes)) {
            face = TopoDS::Face(changes.Apply(original));
            std::ranges::transform(cuts, cuts.begin(), [&](const TopoDS_Edge& edge) {
                return TopoDS::Edge(changes.Apply(edge));
            });
            areas = Areas(face, cuts);
        }
        if (areas.size() > 1)
            return areas;
    }
    KOVThrow("A closed face cannot be split.");
}

// Applying the changes to a shape copies each edge below it, and throws the copy away unless the edge or one
// of its vertices is to be changed: most of the cost of applying them to a face. An edge that no change
// touches is taken as it is, as the kernel would find it.
class Changes final : public ShapeBuild_ReShape {
public:
    using ShapeBuild_ReShape::Apply;

    TopoDS_Shape Apply(const TopoDS_Shape& shape, const TopAbs_ShapeEnum until = TopAbs_SHAPE) override
    {
        if (shape.ShapeType() != TopAbs_EDGE || !IsUntouched(shape))
            return ShapeBuild_ReShape::Apply(shape, until);
        myStatus = ShapeExtend::EncodeStatus(ShapeExtend_OK);
        return shape;
    }

private:
    bool IsUntouched(const TopoDS_Shape& edge) const
    {
        if (IsRecorded(edge))
            return false;
        for (TopoDS_Iterator vertices{edge, /*cumOri*/ false}; vertices.More(); vertices.Next()) {
            if (IsRecorded(vertices.Value()))
                return false;
        }
        return true;
    }
};

} // namespace

KOVClosedCellSplitter::KOVClosedCellSplitter(const TopoDS_Shape& shape) : _changes(new Changes), _shape(shape)
{
    // Faces first: their cuts open most closed edges, and at the right places.
    bool facesSplit = false;
    for (const TopoDS_Shape& face : SubShapes(shape, TopAbs_FACE)) {
        const TopoDS_Shape forward = face.Oriented(TopAbs_FORWARD);
        if (const KOVShapes pieces = SplitFace(forward, kMostCuts); pieces.size() > 1) {
            _changes->Replace(_changes->Apply(forward), CompoundOf(pieces));
            facesSplit = true;
        }
    }

    // A face that is not split changes nothing, and applying no change would copy every shape on the way only
    // to find it as it was.
    _result = facesSplit ? _changes->Apply(shape) : shape;
    bool split = false;
    for (const TopoDS_Shape& piece : SubShapes(_result, TopAbs_EDGE)) {
        const TopoDS_Edge& edge = TopoDS::Edge(piece);
        if (BRep_Tool::Degenerated(edge) || !TopExp::FirstVertex(edge).IsSame(TopExp::LastVertex(edge)))
            continue;
        double first = 0, last = 0;
        BRep_Tool::Range(edge, first, last);
        SplitEdge(edge, {(first + last) / 2});
        split = true;
    }
    if (split)
        _result = _changes->Apply(shape);
    NoteUnchanged(shape);
}

bool KOVClosedCellSplitter::NoteUnchanged(const TopoDS_Shape& shape)
{
    if (const auto known = _unchanged.find(shape); known != _unchanged.end())
        return known->second;
    // As the changes are applied: a shape stays itself unless it or one of its sub-shapes is to be changed.
    bool unchanged = !_changes->IsRecorded(shape);
    for (TopoDS_Iterator children{shape, /*cumOri*/ false}; children.More(); children.Next())
        unchanged = NoteUnchanged(children.Value()) && unchanged;
    _unchanged.emplace(shape, unchanged);
    return unchanged;
}

KOVShapes KOVClosedCellSplitter::SplitFace(const TopoDS_Shape& face, int cutsLeft)
{
    const TopoDS_Face original = TopoDS::Face(face);
    const std::optional<Cut> cut = cutsLeft > 0 ? Cut::Of(original) : std::nullopt;
    if (!cut)
        return {face};

    // The faces beside this one may have split some of its edges already.
    for (const TopoDS_Shape& edge : SubShapes(_changes->Apply(original), TopAbs_EDGE))
        SplitEdge(edge, cut->Crossings(TopoDS::Edge(edge)));

    KOVShapes pieces;
    for (const TopoDS_Shape& half : Halves(original, *cut, *_changes))
        std::ranges::copy(SplitFace(half, cutsLeft - 1), std::back_inserter(pieces));
    return pieces;
}

void KOVClosedCellSplitter::SplitEdge(const TopoDS_Shape& shape, const std::vector<double>& parameters)
{
    if (parameters.empty())
        return;

    const TopoDS_Edge edge = TopoDS::Edge(shape.Oriented(TopAbs_FORWARD));
    const BRep_Builder builder;
    TopoDS_Wire pieces;
    builder.MakeWire(pieces);

    double from = 0, last = 0;
    BRep_Tool::Range(edge, from, last);
    TopoDS_Vertex start = TopExp::FirstVertex(edge);
    for (const double to : parameters) {
        TopoDS_Vertex end = start; // all along a pole
        if (!BRep_Tool::Degenerated(edge))
            builder.MakeVertex(end, BRepAdaptor_Curve{edge}.Value(to), BRep_Tool::Tolerance(edge));
        builder.Add(pieces, Stretch(TopoDS::Edge(edge.EmptyCopied()), start, from, end, to));
        start = end;
        from = to;
    }
    builder.Add(pieces,
                Stretch(TopoDS::Edge(edge.EmptyCopied()), start, from, TopExp::LastVertex(edge), last));
    _changes->Replace(edge, pieces);
}

KOVShapes KOVClosedCellSplitter::GetPieces(const TopoDS_Shape& whole) const
{
    if (const auto known = _unchanged.find(whole); known != _unchanged.end() && known->second)
        return {whole};
    // The changes were applied to the shape itself once already.
    if (whole.IsEqual(_shape))
        return SubShapes(_result, whole.ShapeType());
    return SubShapes(_changes->Apply(whole), whole.ShapeType());
}
