/*
 * Gathers the faces and loose edges under a TTRS and answers geometric questions about them. The
 * constructor walks the tree once and stores each cell with the placement of its RGE; the other
 * methods read that collection and do not change it. Facets and outlines are tessellated anew at
 * each call, in the form that KOVFaceMeasures takes, so a caller that needs them twice should keep
 * them. Questions about a normal or an axis are answered from the first face alone.
 */
#include "KOVTTRSSurfaces.h"

#include "KOVBody.h"
#include "KOVGeometricOperators.h"
#include "KOVIRGETopology.h"
#include "KOVITTRS.h"
#include "KOVTessellation.h"

namespace {

// Coarse will do: the ends of a coverage are vertices, and those are exact.
constexpr double kTurnPerPiece = KOVToRadians(20);
constexpr double kSagPerSize = 0.02;
constexpr double kTubeTolerance = 10 * KOVGetDefaultTolerance().resolution;

// Scales the allowed sag with the size, but never below the resolution: size 20 gives 0.4, while a
// tiny edge gets the resolution itself.
double SagFor(double size)
{
    return std::max(kSagPerSize * size, KOVGetDefaultTolerance().resolution);
}

void AppendPolyline(const KOVEdge_var& edge, const KOVMathTransformation& placement, KOVSegments& segments)
{
    const std::vector<KOVMathPoint> points =
        KOVTessellateEdge(edge, SagFor(edge->GetMeasure()), kTurnPerPiece);
    // Neighbouring segments share a point, so n points give n - 1 segments, and fewer than two
    // give none.
    for (std::size_t i = 1; i < points.size(); ++i)
        segments.push_back({placement * points[i - 1], placement * points[i]});
}

} // namespace

KOVTTRSSurfaces::KOVTTRSSurfaces(const KOVITTRS_var& ttrs)
{
    std::vector<const KOVBaseUnknown*> descending;
    Collect(ttrs, descending);
}

// `descending` holds the path from the root to the current node, not all nodes seen. Each push is
// matched by a pop, so a node met again on another branch is still collected.
void KOVTTRSSurfaces::Collect(const KOVITTRS_var& ttrs, std::vector<const KOVBaseUnknown*>& descending)
{
    // A damaged document may list a node below itself: the descent passes over a node that it is already in.
    if (std::ranges::any_of(descending, [&](const KOVBaseUnknown* node) { return ttrs->IsEqual(node); }))
        return;
    KOVListValKOVBaseUnknown_var components;
    ttrs->GetComponents(components);
    descending.push_back(ttrs.get());
    // Components come before the node's own RGEs, so the first face and the first RGE come from
    // the deepest, leftmost branch that has any.
    for (const KOVITTRS_var& component : Answering<KOVITTRS>(components))
        Collect(component, descending);
    descending.pop_back();

    for (const KOVIRGETopology_var& rge : Answering<KOVIRGETopology>(components)) {
        KOVListPtrKOVCell cells;
        KOVMathTransformation placement;
        rge->GetCells(cells);
        rge->GetTransformation(placement);
        for (const KOVFace_var& face : Answering<KOVFace>(cells))
            _faces.push_back({face, placement});
        // Set even when the RGE brings only edges, so it need not be the RGE of the first face.
        if (!_firstRGE)
            _firstRGE = rge;
        for (const KOVEdge_var& edge : Answering<KOVEdge>(cells))
            _edges.push_back({edge, placement});
    }
}

// Sums the cells' own measures without their placements; loose edges add nothing.
double KOVTTRSSurfaces::Area() const
{
    double area = 0;
    for (const auto& face : _faces)
        area += face.cell->GetMeasure();
    return area;
}

KOVFacets KOVTTRSSurfaces::Facets() const
{
    KOVFacets facets;
    // The square root of the area stands for the size of a face: area 400 gives size 20 and a sag
    // of 0.4.
    for (const auto& [face, placement] : _faces) {
        // The facets' own normals serve the measures.
        const KOVFaceMesh mesh = KOVTessellateFace(face, SagFor(std::sqrt(face->GetMeasure())), kTurnPerPiece,
                                                   KOVMeshNormals::kWithout);
        for (const auto& [a, b, c] : mesh.triangles)
            facets.push_back(
                {placement * mesh.points[a], placement * mesh.points[b], placement * mesh.points[c]});
    }
    return facets;
}

KOVOutlines KOVTTRSSurfaces::Outlines() const
{
    KOVOutlines outlines;
    for (const auto& [face, placement] : _faces) {
        KOVOutline& outline = outlines.emplace_back();
        // The point at the middle of the parameter limits, which need not be the centre of the
        // area and may fall in a hole.
        outline.middle = placement * face->GetSurface()->EvalPoint(face->GetLimits().GetMiddle());
        for (const KOVEdge_var& edge : Answering<KOVEdge>(face->GetBoundary()))
            AppendPolyline(edge, placement, outline.sides);
    }
    // Each loose edge becomes an outline of its own. Its `middle` keeps the default value, and its
    // sides need not close.
    for (const auto& [edge, placement] : _edges)
        AppendPolyline(edge, placement, outlines.emplace_back().sides);
    return outlines;
}

// An edge between two collected faces comes twice, once from each boundary.
KOVSegments KOVTTRSSurfaces::Edges() const
{
    return KOVFaceMeasures::Joined(Outlines());
}

std::optional<KOVMathDirection> KOVTTRSSurfaces::Normal() const
{
    if (_faces.empty())
        return std::nullopt;
    return _faces.front().placement * _faces.front().cell->GetInnerNormal();
}

std::optional<KOVMathAxis> KOVTTRSSurfaces::SurfaceAxis() const
{
    if (_faces.empty())
        return std::nullopt;
    // The handle is null when the equivalent surface is not an elementary one, and the result is
    // then empty.
    const KOVElementarySurface_var surface{_faces.front().cell->GetSurface()->GetEquivalentSurface()};
    return surface ? std::optional{_faces.front().placement * surface->GetAxis()} : std::nullopt;
}

// The station must be at least 0 and less than 1, as `at` throws for an index past the end. It
// chooses the face and also the place along it: with four faces, 0.6 takes index 2 and the circle
// at 0.6 of that face's limits.
std::optional<KOVTTRSSurfaces::TubeCircle> KOVTTRSSurfaces::TubeCircleAt(double station) const
{
    if (_faces.empty())
        return std::nullopt;
    const auto& [face, placement] =
        _faces.at(static_cast<std::size_t>(station * static_cast<double>(_faces.size())));
    const KOVSurface_var surface = face->GetSurface();
    const std::optional<KOVTube> tube = KOVJEBRecognizeTube(surface, kTubeTolerance);
    if (!tube)
        return std::nullopt;

    // Puts the station on the parameter that is constant along a circle and `around` on the other,
    // so the code below need not know which is which.
    const auto paramAt = [&, limits = face->GetLimits()](double around) {
        return tube->circles == KOVIsoParameterU ? limits.At(station, around) : limits.At(around, station);
    };
    const KOVMathPoint point = surface->EvalPoint(paramAt(0.5));
    const KOVMathVector chord = surface->EvalPoint(paramAt(0.75)) - point;
    const KOVMathVector normal = surface->EvalNormal(paramAt(0.5));
    // A chord leans towards the centre, whichever way the normal points.
    const KOVMathPoint centre = point + std::copysign(tube->radius, Dot(chord, normal)) * normal;
    // The normal and the chord both lie in the plane of the circle, so together they span it.
    return TubeCircle{placement * KOVMathPlane{centre, normal, chord}, tube->radius};
}

// Takes the vertices of the whole first body, not just those of the collected faces, placed as the
// first RGE is. Empty when there is no RGE, the query fails or no body is found.
std::vector<KOVMathPoint> KOVTTRSSurfaces::BodyVertices() const
{
    KOVListValKOVBaseUnknown_var cells, bodies;
    if (!_firstRGE || FAILED(_firstRGE->GetCellsAndBodies(cells, bodies)))
        return {};
    const std::vector<KOVBody_var> found = Answering<KOVBody>(bodies);
    if (found.empty())
        return {};
    KOVMathTransformation placement;
    _firstRGE->GetTransformation(placement);
    std::vector<KOVMathPoint> points;
    for (const KOVVertex_var& vertex : Answering<KOVVertex>(found.front()->GetCells(kVertexDimension)))
        points.push_back(placement * vertex->GetMathPoint());
    return points;
}
