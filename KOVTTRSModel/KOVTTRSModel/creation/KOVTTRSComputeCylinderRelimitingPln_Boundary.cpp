// The walk from the wall of a hole to the edges where it ends.

#include "KOVTTRSComputeCylinderRelimitingPln.h"

#include "KOVBody.h"
#include "KOVGeometricOperators.h"
#include "KOVIRGE.h"

#include <ranges>

using Relimiting = KOVTTRSComputeCylinderRelimitingPln;

namespace {

// The step has to be well beyond one tolerance, because IsSurfaceInsideHole discards a probe that
// lies within one tolerance of the edge curve.
constexpr double kStepInwards = 10; // tolerances

KOVEdgeCurve_var CurveOf(const KOVCell_var& edge)
{
    return KOVEdgeCurve_var{edge->GetGeometry()};
}

// The walk must not turn back, so the face it comes from is taken out; the list is empty when no
// other face meets the edge.
std::vector<KOVFace_var> FacesAcross(const KOVCell_var& edge, const KOVCell_var& face,
                                     const KOVBody_var& body)
{
    std::vector<KOVFace_var> faces = Answering<KOVFace>(body->GetNeighbours(edge));
    std::erase(faces, face);
    return faces;
}

// What an investigation finds, to be merged into the caller's lists.
struct Findings {
    KOVListPtrKOVCell edges;
    KOVListPtrKOVCell faces;

    // Takes the other edges of a face that pass the test; and the face, when there is one.
    template <class Test>
    void Cross(const KOVFace_var& face, const KOVCell_var& entry, Test endsWall)
    {
        bool contributed = false;
        for (const KOVCell_var& edge : face->GetBoundary()) {
            // The entry edge is skipped, since otherwise a face could count as crossed merely for
            // the edge that led into it.
            if (edge != entry && endsWall(CurveOf(edge)))
                contributed |= AppendOnce(edges, edge);
        }
        // Only a face that gave an edge is listed. GetFaceLimitingPln refuses listed faces as
        // ends, so a face that led nowhere must stay out of the list.
        if (contributed)
            AppendOnce(faces, face);
    }

    HRESULT MergeInto(KOVListPtrKOVCell& allEdges, KOVListPtrKOVCell& allFaces) const
    {
        Relimiting::FeedCellListFromTemporary(allEdges, edges);
        Relimiting::FeedCellListFromTemporary(allFaces, faces);
        return S_OK;
    }
};

// The first surface that is no cylinder. E_FAIL at a curve that lies on no surface.
HRESULT SurfaceBesideCylinder(const KOVEdgeCurve_var& curve, KOVSurface_var& surface)
{
    // When all components lie on cylinders, the surface stays null and the result is still S_OK.
    // IsSurfaceInsideHole then answers true for the null surface, and the edge is passed over.
    for (const KOVCurve_var& component : curve->GetCurves()) {
        const KOVPCurve_var onSurface{component};
        if (!onSurface)
            return E_FAIL;
        if (!KOVAnswers<KOVCylinder>(onSurface->GetSurface())) {
            surface = onSurface->GetSurface();
            break;
        }
    }
    return S_OK;
}

bool IsBlend(const KOVSurface_var& surface)
{
    return KOVAnswers<KOVFilletSurface>(surface) || KOVAnswers<KOVSweepSurface>(surface) ||
           KOVAnswers<KOVOffsetSurface>(surface);
}

} // namespace

// The curve type picks the test for each edge: merged curves and ordinary curves are investigated,
// while an intersection curve is itself an end unless only cylinders meet in it. One failed
// investigation fails the whole face.
HRESULT Relimiting::FindEndEdges(const KOVIRGE_var& rge, const KOVCell_var& face, const KOVBody_var& body,
                                 KOVListPtrKOVCell& edges, KOVListPtrKOVCell& crossed)
{
    for (const KOVEdge_var& edge : Answering<KOVEdge>(face->GetBoundary())) {
        const KOVEdgeCurve_var curve = edge->GetCurve();
        HRESULT result = S_OK;
        if (curve->GetType() == KOVMergedCurveType)
            result = InvestigateMergedCurve(edge, rge, body, face, edges, crossed);
        else if (curve->GetType() != KOVIntersectionCurveType)
            result = InvestigateEdgeCurve(curve, edge, rge, body, face, edges, crossed);
        else if (!CheckCylinderCylinderIntersection(curve)) // a cross hole does not end the wall
            edges.Append(edge);
        if (FAILED(result))
            return E_FAIL;
    }
    // A face without an end edge is a failure here, which GetRGELimitingPln tolerates for the
    // further pieces of a wall.
    return edges.IsEmpty() ? E_FAIL : S_OK;
}

// Take a bore with a conical countersink. The circle between cylinder and cone is of interest but
// lies on no plane, and the cone does not run on towards the axis. The walk therefore crosses the
// cone, adds its outer circle on the flat face to the edges, and adds the cone to the faces.
HRESULT Relimiting::InvestigateEdgeCurve(const KOVEdgeCurve_var& curve, const KOVCell_var& edge,
                                         const KOVIRGE_var& rge, const KOVBody_var& body,
                                         const KOVCell_var& face, KOVListPtrKOVCell& edges,
                                         KOVListPtrKOVCell& faces)
{
    if (!curve || !edge || !rge || !body || !face)
        return E_INVALIDARG;
    bool onPlane = false;
    if (!CheckEdgeCurveInterest(curve, onPlane))
        return S_OK;
    KOVSurface_var beside;
    if (FAILED(SurfaceBesideCylinder(curve, beside)))
        return E_FAIL;
    // The bottom edge of a blind hole stops here, so its floor never becomes a candidate.
    if (IsSurfaceInsideHole(rge, edge, body, beside))
        return S_OK;

    Findings found;
    // Beside a plane the edge itself is the end, and no face is crossed to reach it.
    if (onPlane) {
        found.edges.Append(edge);
        return found.MergeInto(edges, faces);
    }
    for (const KOVFace_var& neighbour : FacesAcross(edge, face, body)) {
        // An intersection curve is accepted whatever surfaces meet in it; other curves must pass
        // the same interest test as the entry edge, and here the plane flag is not used.
        found.Cross(neighbour, edge, [](const KOVEdgeCurve_var& other) {
            bool component = false;
            return other->GetType() == KOVIntersectionCurveType || CheckEdgeCurveInterest(other, component);
        });
    }
    return found.MergeInto(edges, faces);
}

HRESULT Relimiting::InvestigateMergedCurve(const KOVCell_var& edge, const KOVIRGE_var& rge,
                                           const KOVBody_var& body, const KOVCell_var& face,
                                           KOVListPtrKOVCell& edges, KOVListPtrKOVCell& faces)
{
    if (!edge || !rge || !body || !face)
        return E_INVALIDARG;

    Findings found;
    // A planar neighbour makes the edge itself an end and stops the search. A blend is crossed
    // once, to its intersection or merged edges, and the walk does not go on from there. Other
    // neighbours add nothing.
    for (const KOVFace_var& neighbour : FacesAcross(edge, face, body)) {
        if (KOVAnswers<KOVPlane>(neighbour->GetSurface())) {
            found.edges.Append(edge);
            break;
        }
        if (IsBlend(neighbour->GetSurface())) {
            found.Cross(neighbour, edge, [](const KOVEdgeCurve_var& other) {
                return other->GetType() == KOVIntersectionCurveType || other->GetType() == KOVMergedCurveType;
            });
        }
    }
    return found.MergeInto(edges, faces);
}

// A probe is set off from the middle of the edge towards the axis and dropped onto the surface.
// With a tolerance of 0.001 the step is 0.01: on the floor of a blind hole the probe lands within
// the face, so the answer is true; on the flat face around the mouth it lands in the opening,
// outside the face, so the answer is false.
bool Relimiting::IsSurfaceInsideHole(const KOVIRGE_var& rge, const KOVCell_var& cell, const KOVBody_var& body,
                                     const KOVSurface_var& surface)
{
    const KOVEdge_var edge{cell};
    KOVMathLine axis;
    // Any failure answers true, which makes the callers pass over the edge or the face instead of
    // taking it as an end.
    if (!edge || !body || FAILED(GetCylinderAxis(rge, axis)) ||
        FAILED(InitTolPtPtAndAngularResolution(surface)))
        return true;

    const KOVMathPoint middle = edge->GetCurve()->EvalPoint(edge->GetLimits().At(0.5));
    const KOVMathDirection inwards = axis.Project(middle) - middle;
    const KOVMathPoint probe = KOVJEBNearestPoint(middle + kStepInwards * _tolerance * inwards, surface);
    // On a surface that runs along the axis, such as a coaxial cylinder, the nearest point falls
    // back onto the edge, so nothing extends inwards.
    if (probe.IsSame(KOVJEBNearestPoint(probe, edge->GetCurve()), _tolerance))
        return false;

    // The probe is judged against the neighbour that carries the surface, because the surface
    // itself reaches beyond the face's limits.
    for (const KOVFace_var& face : Answering<KOVFace>(body->GetNeighbours(edge))) {
        if (face->GetSurface() == surface)
            return KOVJEBPositionInFace(probe, face) != KOVPointOutside;
    }
    return true;
}

bool Relimiting::CheckCylinderCylinderIntersection(const KOVGeometry_var& curve)
{
    const KOVEdgeCurve_var edgeCurve{curve};
    if (!edgeCurve || edgeCurve->GetType() != KOVIntersectionCurveType)
        return false;

    // A curve without a component on a surface leaves this false, and FindEndEdges then takes its
    // edge as an end.
    bool onCylinder = false;
    for (const KOVPCurve_var& component : Answering<KOVPCurve>(edgeCurve->GetCurves())) {
        if (component->GetType() == KOVPlanarConicType)
            break;
        if (!KOVAnswers<KOVCylinder>(component->GetSurface()))
            return false;
        onCylinder = true;
    }
    return onCylinder;
}

bool Relimiting::CheckEdgeCurveInterest(const KOVEdgeCurve_var& curve, bool& component)
{
    component = false;
    if (!curve)
        return false;

    bool onCylinder = false, onOther = false;
    for (const KOVPCurve_var& onSurface : Answering<KOVPCurve>(curve->GetCurves())) {
        if (onSurface->GetType() == KOVPlanarConicType)
            return component = true;
        // The conditional picks which flag to set. Iso lines on a cylinder and on a cone set both
        // and give true; iso lines on two cylinders set only one and give false.
        if (onSurface->GetType() == KOVIsoLineType)
            (KOVAnswers<KOVCylinder>(onSurface->GetSurface()) ? onCylinder : onOther) = true;
        if (onCylinder && onOther)
            return true;
    }
    return false;
}

void Relimiting::FeedCellListFromTemporary(KOVListPtrKOVCell& target, const KOVListPtrKOVCell& temporary)
{
    // The order shows later: GetFaceLimitingPln visits the edges in list order and tells two of
    // them apart by position. Cells a, b reach an empty target as b, a.
    for (const KOVCell_var& cell : temporary | std::views::reverse)
        AppendOnce(target, cell);
}
