/*
 * Builds what the viewer shows for a geometry. Bodies, volumes and surfaces are reduced to cells,
 * a surface by way of a temporary body, and the overload for cells sorts them into faces and
 * wires. Other geometry becomes a single primitive in a custom rep. Both overloads give null when
 * there is nothing to show.
 */
#include "KOVGeometryRep.h"

#include "KOVModeling.h"
#include "KOVTessellation.h"

namespace {

constexpr double kSag = 0.2;
constexpr double kAngle = KOVToRadians(20);

// Null for what is neither a point nor a curve nor a vertex, an edge or a face.
KOVGraphicPrimitive_var PrimitiveOf(const KOVGeometry_var& geometry)
{
    if (const KOVFace_var face{geometry}) {
        KOVFaceMesh mesh = KOVTessellateFace(face, kSag, kAngle);
        return KOVNew<KOV3DFaceGP>(std::move(mesh.points), std::move(mesh.triangles));
    }
    if (const KOVEdge_var edge{geometry})
        return KOVNew<KOV3DLineGP>(KOVTessellateEdge(edge, kSag, kAngle));
    if (const KOVCurve_var curve{geometry})
        return KOVNew<KOV3DLineGP>(KOVTessellateCurve(curve, kSag, kAngle));
    // A vertex is drawn as its point, so this call ends in the marker branch below.
    if (const KOVVertex_var vertex{geometry})
        return PrimitiveOf(vertex->GetPoint());
    if (const KOVPoint_var point{geometry})
        return KOVNew<KOV3DMarkerGP>(std::vector{point->GetMathPoint()});
    return nullptr;
}

std::vector<KOVCell_var> DomainCellsOf(const KOVBody_var& body)
{
    std::vector<KOVCell_var> cells;
    // Cells are joined in domain order, and one listed by two domains would appear twice.
    for (const KOVDomain& domain : body->GetDomains())
        cells.insert(cells.end(), domain.cells.begin(), domain.cells.end());
    return cells;
}

} // namespace

KOVRep_var KOVBuildRep(const KOVGeometry_var& geometry)
{
    if (const KOVBody_var body{geometry})
        return KOVBuildRep(DomainCellsOf(body));
    if (const KOVVolume_var volume{geometry})
        return KOVBuildRep(volume->GetBoundary());
    if (KOVAnswers<KOVSurface>(geometry))
        return KOVBuildRep(KOVMakeBody(geometry));

    const KOVGraphicPrimitive_var primitive = PrimitiveOf(geometry);
    if (!primitive)
        return nullptr;
    const KOV3DCustomRep_var rep = KOVNew<KOV3DCustomRep>();
    rep->AddGP(primitive);
    return rep;
}

KOVRep_var KOVBuildRep(const std::vector<KOVCell_var>& cells)
{
    const KOVSurfacicRep_var faces = KOVSurfacicRep::CreateRep();
    const KOV3DCustomRep_var wires = KOVNew<KOV3DCustomRep>();
    KOVMathBox box; // exact, unlike that of the triangles
    for (const KOVCell_var& cell : cells) {
        // Edges and vertices leave the box alone, so the bounding sphere set below covers only the
        // faces and volumes.
        if (cell->GetDimension() < kFaceDimension) {
            wires->AddGP(PrimitiveOf(cell));
            continue;
        }
        box.AddInside(cell->GetBox());
        // A face stands for itself, while a volume is drawn through its boundary. Its box was
        // already added once as a whole.
        for (const KOVCell_var& face :
             cell->GetDimension() == kFaceDimension ? std::vector{cell} : cell->GetBoundary())
            faces->AddGP(PrimitiveOf(face));
    }
    faces->SetBoundingSphere(KOV3DBoundingSphere{box});

    if (faces->GetItems().empty())
        return wires->GetItems().empty() ? nullptr : wires;
    if (wires->GetItems().empty())
        return faces;
    // A bag is made only when both kinds are present, so a body of faces alone comes back as a
    // plain surfacic rep.
    const KOV3DBagRep_var both = KOV3DBagRep::CreateRep();
    both->AddChild(faces);
    both->AddChild(wires);
    return both;
}
