// The candidates that one face of the wall gives.

#include "KOVTTRSComputeCylinderRelimitingPln.h"

#include "KOVBody.h"
#include "KOVDictionary.h"
#include "KOVIBRepAccess.h"
#include "KOVIRGETopology.h"
#include "KOVITTRSFactoryTTRS.h"
#include "KOVPathElement.h"
#include "KOVTTRSQueries.h"
#include "KOVTessellation.h"

#include <algorithm>

using Relimiting = KOVTTRSComputeCylinderRelimitingPln;

namespace {

// The chord error allowed when an edge is sampled for its farthest point: with a tolerance of
// 0.001 it is 0.01. Tessellate also merges points closer than this.
constexpr double kSagFactor = 10; // tolerances

// A face beyond an end of the wall, and the edge through which it was reached.
struct EndFace {
    KOVFace_var face;
    // Gives the plane when the face is curved, and tells which of two edges already has a face.
    KOVCell_var edge;
};

// The other faces of the wall in the body: the pieces that one face of the RGE is cut into.
std::vector<KOVCell_var> OtherPiecesOf(const KOVIRGE_var& rge, const KOVCell_var& wall,
                                       const KOVBody_var& body)
{
    const KOVIRGETopology_var topology{rge};
    KOVListValKOVBaseUnknown_var cells, bodies;
    std::vector<KOVCell_var> pieces;
    if (!topology || FAILED(topology->GetCellsAndBodies(cells, bodies)))
        return pieces;
    // Cells and bodies are read in pairs from position 1, and the shorter list sets the limit.
    // Pieces in another body are left out, since neighbours are asked of this body alone.
    for (int position = 1; position <= std::min(cells.Size(), bodies.Size()); ++position) {
        const KOVFace_var piece{cells[position]};
        if (piece && piece != wall && KOVBody_var{bodies[position]} == body)
            AppendOnce(pieces, KOVCell_var{piece});
    }
    return pieces;
}

} // namespace

// A face that the body holds in pieces, such as a bore whose side is cut away by a cross bore, may reach its
// ends only through some of them: each piece adds the ends it reaches. A piece that reaches none, as one
// between two cuts, adds nothing.
HRESULT Relimiting::GetRGELimitingPln(const KOVIRGE_var& rge, KOVListValKOVBaseUnknown_var& ttrss,
                                      KOVListValKOVMathPlane& planes)
{
    KOVCell_var wall;
    KOVBody_var body;
    if (FAILED(GetRGECellAndBodyForStudy(rge, wall, &body)))
        return E_FAIL;
    const std::vector<KOVCell_var> pieces = OtherPiecesOf(rge, wall, body);
    const HRESULT result = GetFaceLimitingPln(rge, wall, body, pieces, ttrss, planes);
    if (FAILED(result))
        return result;

    for (const KOVCell_var& piece : pieces) {
        // Each piece gets lists of its own. A piece that fails part way then leaves nothing
        // behind, and the check for an empty plane list in GetFaceLimitingPln sees only what this
        // piece gave.
        KOVListValKOVBaseUnknown_var pieceTTRSs;
        KOVListValKOVMathPlane piecePlanes;
        if (FAILED(GetFaceLimitingPln(rge, piece, body, pieces, pieceTTRSs, piecePlanes)))
            continue;
        for (const KOVBaseUnknown_var& ttrs : pieceTTRSs)
            AppendOnce(ttrss, ttrs);
        // Pieces of one bore often reach the same end, and AddPlane drops a plane that is level
        // with one already listed.
        for (const KOVMathPlane& plane : piecePlanes)
            AddPlane(plane, planes);
    }
    return result;
}

// The end edges come first, then the faces beyond them, then one candidate for each such face.
// Without any such face, the edges themselves give the planes.
HRESULT Relimiting::GetFaceLimitingPln(const KOVIRGE_var& rge, const KOVCell_var& wall,
                                       const KOVBody_var& body, const std::vector<KOVCell_var>& otherPieces,
                                       KOVListValKOVBaseUnknown_var& ttrss, KOVListValKOVMathPlane& planes)
{
    KOVListPtrKOVCell edges, crossed;
    if (FAILED(FindEndEdges(rge, wall, body, edges, crossed)))
        return E_FAIL;

    std::vector<EndFace> ends;
    for (const KOVEdge_var& edge : Answering<KOVEdge>(edges)) {
        for (const KOVFace_var& face : Answering<KOVFace>(body->GetNeighbours(edge))) {
            // These faces are the wall itself or lie between it and the end, or are listed
            // already. A flat face met through two edges is thus kept once, with the first edge.
            const bool known = face == wall || Contains(otherPieces, KOVCell_var{face}) ||
                               Contains(crossed, face) || std::ranges::count(ends, face, &EndFace::face);
            // A seam edge lets its face through without the test for surfaces that run towards the
            // axis.
            if (!known && (edge->GetCurve()->GetType() == KOVSeamCurveType ||
                           !IsSurfaceInsideHole(rge, edge, body, face->GetSurface())))
                ends.push_back({face, edge});
        }
    }

    if (ends.empty()) {
        // Single failures are ignored here; what counts is whether the list holds a plane
        // afterwards.
        for (const KOVCell_var& edge : edges)
            ComputeBestMathPlaneFromEdge(rge, edge, planes);
        return planes.IsEmpty() ? E_FAIL : S_OK;
    }

    HRESULT result = S_OK;
    for (const auto& [face, edge] : ends) {
        bool planar = false, perpendicular = false;
        if (FAILED(CheckPlanarFacePerpendicular(rge, face, planar, perpendicular)))
            return E_FAIL;
        // A square face is itself the bound and gives a TTRS, an oblique plane gives a plane where
        // the axis crosses it, and a curved face gives a plane at the farthest point of its edge.
        // S_FALSE, for a plane listed already, is no failure.
        result = perpendicular ? AddTTRSFromFace(face, body, ttrss)
                 : planar      ? ComputeIntersectionForMathPlaneOrigin(rge, face, planes)
                               : ComputeBestMathPlaneFromEdge(rge, edge, planes);
        if (FAILED(result))
            return result;
    }

    // Of two ends, the one that has no face still gives a plane.
    if (ends.size() == 1 && edges.Size() == 2)
        return ComputeBestMathPlaneFromEdge(rge, edges[ends.front().edge == edges[1] ? 2 : 1], planes);
    return result;
}

HRESULT Relimiting::AddTTRSFromFace(const KOVFace_var& face, const KOVBody_var& body,
                                    KOVListValKOVBaseUnknown_var& ttrss)
{
    // A null face or body leaves the path null, and the test below then fails before the factory
    // is asked for.
    const KOVPathElement_var path = face && body ? BuildPathOf(KOVBRepDecodeCellInBody(face, body)) : nullptr;
    KOVITTRSFactoryTTRS_var factory;
    KOVITTRS_var ttrs;
    if (!path || FAILED(KOVInstantiateComponent(kTTRSFactoryComponent, factory)) ||
        FAILED(factory->CreateTTRSFromSelection({path}, ttrs)) || !ttrs)
        return E_FAIL;
    AppendOnce(ttrss, ttrs);
    return S_OK;
}

HRESULT Relimiting::ComputeIntersectionForMathPlaneOrigin(const KOVIRGE_var& rge, const KOVFace_var& face,
                                                          KOVListValKOVMathPlane& planes)
{
    KOVMathLine axis;
    if (const HRESULT result = GetCylinderAxis(rge, axis); FAILED(result))
        return result;
    // A surface that is no plane turns into a null handle, which the tolerance call rejects, so
    // only planar faces get further.
    if (!face || FAILED(InitTolPtPtAndAngularResolution(KOVPlane_var{face->GetSurface()})))
        return E_FAIL;

    const KOVMathDirection normal = face->GetInnerNormal();
    const std::optional<KOVMathPoint> crossing = KOVMathPlane{face->GetInnerPoint(), normal}.Intersect(axis);
    // A face parallel to the axis has no crossing and so gives no candidate.
    if (!crossing)
        return S_FALSE;
    // The axis is turned to the side of the face's normal. At 150 degrees between them, 90 - 150
    // is below the resolution and the axis is reversed, leaving 30 degrees; at 30 degrees it stays
    // as it is.
    if (KOVPI / 2 - normal.GetAngleTo(axis.GetDirection()) <= _angularResolution)
        axis.ReverseDirection();
    return AddPlane({*crossing, axis.GetDirection()}, planes);
}

HRESULT Relimiting::ComputeBestMathPlaneFromEdge(const KOVIRGE_var& rge, const KOVCell_var& edge,
                                                 KOVListValKOVMathPlane& planes)
{
    KOVMathLine axis;
    KOVMathPoint inside, first, second;
    std::unique_ptr<KOVMathSetOfPointsND> points;
    // The order matters: until the first call has set the tolerance it is KOVdoubleMax, which
    // would make the sag passed to Tessellate useless.
    if (FAILED(InitTolPtPtAndAngularResolution(edge)) || FAILED(GetCylinderAxis(rge, axis, &inside)) ||
        FAILED(Tessellate(edge, &points, kSagFactor * _tolerance)) ||
        FAILED(ComputeExtremumPtsOnAxisFromPtCloud(axis, points.get(), _tolerance, first, second)))
        return E_FAIL;

    // The inside point tells which way is out. With it at 0, first at 8 and second at 10, second -
    // first points outwards, so the plane goes through 10; with the two swapped, first is kept.
    const KOVMathDirection outwards = first - inside;
    const bool secondIsFarther = second.x != KOVdoubleMax && Dot(outwards, second - first) > 0;
    return AddPlane({secondIsFarther ? second : first, outwards}, planes);
}

// Only the distance from the new origin to each listed plane is compared, not the normals. With a
// tolerance of 0.001, an origin 0.0005 from a listed plane is a duplicate. The tolerance must have
// been set before.
HRESULT Relimiting::AddPlane(const KOVMathPlane& plane, KOVListValKOVMathPlane& planes) const
{
    const auto same = [&](const KOVMathPlane& listed) {
        return listed.UnsignedDistanceTo(plane.GetOrigin()) <= _tolerance;
    };
    if (std::ranges::any_of(planes, same))
        return S_FALSE;
    planes.Append(plane);
    return S_OK;
}

HRESULT Relimiting::CheckPlanarFacePerpendicular(const KOVIRGE_var& rge, const KOVFace_var& face,
                                                 bool& planar, bool& perpendicular)
{
    if (!rge || !face)
        return E_FAIL;
    // A curved face returns S_OK with both flags false, which sends the caller to the edge
    // instead.
    perpendicular = false;
    planar = KOVAnswers<KOVPlane>(face->GetSurface());
    if (!planar)
        return S_OK;

    KOVMathLine axis;
    if (FAILED(InitTolPtPtAndAngularResolution(face)) || FAILED(GetCylinderAxis(rge, axis)))
        return E_FAIL;
    // The face is square to the axis when its normal runs along the axis, within the angular
    // resolution.
    perpendicular = face->GetInnerNormal().IsParallel(axis.GetDirection(), _angularResolution);
    return S_OK;
}

HRESULT Relimiting::Tessellate(const KOVCell_var& cell, std::unique_ptr<KOVMathSetOfPointsND>* points,
                               double sag)
{
    if (!points)
        return E_FAIL;
    // Cleared first, so that a failure leaves no points from an earlier call.
    points->reset();
    const KOVEdge_var edge{cell};
    if (FAILED(InitTolPtPtAndAngularResolution(edge)))
        return E_FAIL;

    // A sag finer than the tolerance is raised to it: 0.0001 becomes 0.001 when that is the
    // tolerance.
    sag = std::max(sag, _tolerance);
    *points = std::make_unique<KOVMathSetOfPointsND>(
        KOVTessellateCurve(edge->GetCurve(), sag, KOVTessellationAngle));
    (*points)->RemoveMultiplePoints(sag);
    return S_OK;
}

HRESULT Relimiting::ComputeExtremumPtsOnAxisFromPtCloud(const KOVMathLine& axis,
                                                        const KOVMathSetOfPointsND* points,
                                                        double /*tolerance*/, KOVMathPoint& first,
                                                        KOVMathPoint& second)
{
    if (!points)
        return E_INVALIDARG;
    const auto& cloud = points->GetPoints();
    if (cloud.empty())
        return E_FAIL;

    first = axis.Project(cloud.front());
    second =
        cloud.size() > 1 ? axis.Project(cloud[1]) : KOVMathPoint{KOVdoubleMax, KOVdoubleMax, KOVdoubleMax};
    // A projection farther from one end than the ends are apart replaces the end nearer to it.
    // Projections 0, 4, 10, -3 start as 0 and 4; 10 replaces 4, then -3 replaces 0, leaving -3 and
    // 10.
    for (std::size_t i = 2; i < cloud.size(); ++i) {
        const KOVMathPoint projection = axis.Project(cloud[i]);
        const double toFirst = projection.DistanceTo(first), toSecond = projection.DistanceTo(second);
        if (std::max(toFirst, toSecond) > first.DistanceTo(second))
            (toFirst < toSecond ? first : second) = projection;
    }
    return S_OK;
}

HRESULT Relimiting::GetRGECellAndBodyForStudy(const KOVIRGE_var& rge, KOVCell_var& cell, KOVBody_var* body)
{
    const KOVIRGETopology_var topology{rge};
    KOVListValKOVBaseUnknown_var cells, bodies;
    if (!topology || FAILED(topology->GetCellsAndBodies(cells, bodies)) || cells.IsEmpty() ||
        bodies.IsEmpty())
        return E_FAIL;
    cell = KOVCell_var{cells[1]};
    if (body)
        *body = KOVBody_var{bodies[1]};
    // The body is required only when the caller asks for it.
    return cell && (!body || *body) ? S_OK : E_FAIL;
}

HRESULT Relimiting::GetCylinderAxis(const KOVIRGE_var& rge, KOVMathLine& axis, KOVMathPoint* reference)
{
    if (!rge)
        return E_INVALIDARG;
    const std::unique_ptr<KOVMathRGE> mathRGE = MathRGEOf(rge);
    if (!mathRGE || FAILED(mathRGE->GetMathLine(axis)))
        return E_FAIL;
    if (!reference)
        return S_OK;

    KOVCell_var cell;
    // The result may be ignored, because a failure leaves the cell null and the face test below
    // catches it.
    GetRGECellAndBodyForStudy(rge, cell, nullptr);
    const KOVFace_var face{cell};
    if (!face)
        return E_FAIL;
    *reference = axis.Project(face->GetInnerPoint());
    return S_OK;
}

HRESULT Relimiting::InitTolPtPtAndAngularResolution(const KOVGeometry_var& geometry)
{
    // This is checked on every call, even once the tolerances are set, and callers rely on it to
    // reject null geometry.
    if (!geometry || !geometry->GetContainer())
        return E_FAIL;
    if (_tolerance == KOVdoubleMax || _angularResolution == KOVdoubleMax) {
        _tolerance = geometry->GetTolerance().resolution;
        _angularResolution = geometry->GetTolerance().angleResolution;
    }
    return S_OK;
}
