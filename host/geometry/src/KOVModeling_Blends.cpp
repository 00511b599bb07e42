// Fillets and chamfers.
#include "KOVHistoryRecorder.h"
#include "KOVModeling.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>

namespace {

TopoDS_Edge SharpEdge(const KOVBody_var& body, const KOVCell_var& edge)
{
    Require(KOVAnswers<KOVEdge>(edge) && body->GetNeighbours(edge).size() == 2 && !body->IsSeamEdge(edge),
            "Only an edge between two faces of the body can be blended.");
    return TopoDS::Edge(Unwrap<KOVKernelBody>(body).GetModelOf(edge));
}

KOVModelingResult Blended(const KOVBody_var& body, BRepFilletAPI_LocalOperation& blend,
                          const KOVSurfaceRecord& record)
{
    Require(blend.NbContours() > 0, "There is no sharp edge to blend.");
    blend.Build();

    // The kernel calls some blends done that have run over the faces beside them.
    Require(blend.IsDone() && BRepCheck_Analyzer{blend.Shape()}.IsValid(),
            "The blend does not fit the edges.");

    KOVHistoryRecorder recorder;
    recorder.SetRecord(record);
    recorder.Follow(body, blend);
    return recorder.Finish(body->GetContainer(), blend.Shape());
}

template <class AddEdge>
KOVModelingResult Chamfered(const KOVBody_var& body, const std::vector<KOVChamferEdge>& edges,
                            const AddEdge& add)
{
    return CallKernel("The chamfer", [&] {
        BRepFilletAPI_MakeChamfer chamfer{ModelOf(body)};
        for (const auto& [edge, face] : edges) {
            const TopoDS_Edge sharp = SharpEdge(body, edge);
            const KOVCell_var reference = face ? face : body->GetNeighbours(edge).front();
            const auto isAlong = [&](const KOVCell_var& half) { return half->IsBoundedBy(edge); };
            Require(KOVAnswers<KOVFace>(reference) &&
                        std::ranges::any_of(body->GetHalves(reference), isAlong),
                    "The reference face of a chamfer lies along its edge.");
            if (chamfer.Contour(sharp) == 0)
                add(chamfer, sharp, TopoDS::Face(Unwrap<KOVKernelBody>(body).GetModelOf(reference)));
        }
        return Blended(body, chamfer, {});
    });
}

} // namespace

KOVModelingResult KOVFillet(const KOVBody_var& body, const std::vector<KOVCell_var>& edges, double radius)
{
    Require(radius >= body->GetTolerance().resolution, "A fillet needs a radius.");
    return CallKernel("The fillet", [&] {
        BRepFilletAPI_MakeFillet fillet{ModelOf(body)};
        for (const KOVCell_var& edge : edges)
            fillet.Add(radius, SharpEdge(body, edge));
        return Blended(body, fillet, {KOVSurfaceRecord::Kind::Fillet, radius});
    });
}

KOVModelingResult KOVChamfer(const KOVBody_var& body, const std::vector<KOVChamferEdge>& edges,
                             double firstLength, double secondLength)
{
    Require(std::min(firstLength, secondLength) >= body->GetTolerance().resolution,
            "A chamfer needs two lengths.");
    return Chamfered(body, edges, [&](auto& chamfer, const TopoDS_Edge& edge, const TopoDS_Face& face) {
        chamfer.Add(firstLength, secondLength, edge, face);
    });
}

KOVModelingResult KOVChamferAtAngle(const KOVBody_var& body, const std::vector<KOVChamferEdge>& edges,
                                    double length, double angle)
{
    Require(length >= body->GetTolerance().resolution && angle > 0 && angle < KOVPI / 2,
            "A chamfer needs a length and an acute angle.");
    return Chamfered(body, edges, [&](auto& chamfer, const TopoDS_Edge& edge, const TopoDS_Face& face) {
        chamfer.AddDA(length, angle, edge, face);
    });
}
