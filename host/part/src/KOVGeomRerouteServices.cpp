/*
 * Reduces a cell to its kind, its centroid and, for faces and edges, a direction. The two KindOf
 * overloads sort the geometry, and GetPointAndDirectionFromCell picks the one that fits the cell.
 */
#include "KOVGeomRerouteServices.h"

#include "KOVCell.h"

namespace {

KOVCellKind KindOf(const KOVSurface_var& surface)
{
    if (KOVAnswers<KOVPlane>(surface))
        return KOVCellKind::Plane;
    if (KOVAnswers<KOVCylinder>(surface))
        return KOVCellKind::Cylinder;
    if (KOVAnswers<KOVCone>(surface))
        return KOVCellKind::Cone;
    if (KOVAnswers<KOVSphere>(surface))
        return KOVCellKind::Sphere;
    // A surface of no listed kind falls back to Surface, so each face gets a kind.
    return KOVAnswers<KOVTorus>(surface) ? KOVCellKind::Torus : KOVCellKind::Surface;
}

KOVCellKind KindOf(const KOVEdgeCurve_var& curve)
{
    if (KOVAnswers<KOVLine>(curve))
        return KOVCellKind::Line;
    return KOVAnswers<KOVCircle>(curve) ? KOVCellKind::Circle : KOVCellKind::Curve;
}

} // namespace

KOVCellSignature KOVGeomRerouteServices::GetPointAndDirectionFromCell(const KOVCell_var& cell)
{
    const KOVMathPoint centroid = cell->GetCentroid();
    if (KOVFace_var face{cell})
        return {KindOf(face->GetSurface()), centroid, face->GetInnerNormal()};
    // A curve has no single direction, so the derivative at the middle of the edge's limits stands
    // for it.
    if (KOVEdge_var edge{cell})
        return {KindOf(edge->GetCurve()), centroid,
                edge->GetCurve()->EvalFirstDeriv(edge->GetLimits().At(0.5))};
    // Points and volumes have no direction, so that member keeps its default.
    return {KOVAnswers<KOVVertex>(cell) ? KOVCellKind::Point : KOVCellKind::Volume, centroid};
}
