// On which side of an RGE's surface the material lies: the orientation of its cell in its body, reversed
// by each thing on the way that turns a face over.
#include "KOVERGETopology.h"

#include "KOVBody.h"
#include "KOVDraftingInterfaces.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVINUVFeatures.h"
#include "KOVISpecObject.h"
#include "KOVITTRSGeometry.h"
#include "KOVITerTechResBase.h"
#include "KOVTTRSQueries.h"
#include "KOVVAQEntityQueries.h"

namespace {

// True only for an offset that has no direction element; a surface that is no offset gives false.
bool IsUnguidedOffset(const KOVBaseUnknown_var& surface)
{
    const KOVINUVOffset_var offset{surface};
    return offset && !offset->GetDirectionElement();
}

// Goes from the element to its B-rep access, then to the feature of that access. A link that is
// absent on the way gives false, so no reversal follows.
bool LiesOnUnguidedSweep(const KOVBaseUnknown_var& element)
{
    const KOVIMmiGeometryAccess_var geometry{element};
    const KOVIBRepAccess_var access = geometry ? geometry->GetBRepAccess() : nullptr;
    const KOVISweep_var sweep{access ? access->GetFeature() : nullptr};
    return sweep && !sweep->GetProfileElement();
}

} // namespace

HRESULT KOVERGETopology::GetTopologyStatus(int mode, int& sign)
{
    const KOVIRGE_var rge{this};
    const KOVBaseUnknown_var element = ReferencedGeometryOf(rge);
    if (!element)
        return E_FAIL;

    // Holds the product of the reversals met so far. Two of them cancel out: an imported RGE on a
    // solid starts at -1 and is turned back to +1 by the solid's own reversal.
    int factor = KOVVAQ_IsImportedGeomRGE(rge) ? -1 : 1;
    const auto reverseIf = [&factor](bool condition) { factor = condition ? -factor : factor; };

    // An element that is whole geometry itself is used directly. Otherwise a drafting connector
    // may lead to a feature that is, and that feature can reverse the sign even when it turns out
    // not to be whole geometry.
    KOVITTRSGeometry_var wholeFeature{element};
    if (const KOVIDrwConnectorFeatureAccess_var connector{element}; connector && !wholeFeature) {
        const KOVBaseUnknown_var feature = connector->GetFeature();
        wholeFeature = KOVITTRSGeometry_var{feature};
        reverseIf(KOVAnswers<KOVITerTechResBase>(feature));
    }

    Topology topology;
    if (wholeFeature) {
        topology = Topology::Of(wholeFeature);
    } else if (KOVBaseUnknown_var surface; SUCCEEDED(GetRGEBiDimResult(surface))) {
        // An element that is no B-rep leaves the topology empty, and the method then ends in
        // E_FAIL when no orientation is found.
        GetCellAndBodiesFromGeom(KOVIMfBRep_var{element}, surface, &topology.cells, &topology.bodies);
        reverseIf(mode == kReverseOffsetsAndSweeps && IsUnguidedOffset(surface));
        factor *= ThicknessSenseOf(surface);
    } else {
        // A solid's shell faces the material, where a sheet's faces away from it.
        GetCellsAndBodies(topology.cells, topology.bodies);
        reverseIf(mode == kReverseOffsetsAndSweeps && LiesOnUnguidedSweep(element));
        factor = -factor;
    }

    // The shell side is left out for whole geometry, where only the orientation of the cell
    // counts.
    const std::optional<int> orientation = OrientationOf(topology, !wholeFeature);
    if (!orientation)
        return E_FAIL;
    sign = factor * *orientation;
    return S_OK;
}

std::optional<int> KOVERGETopology::OrientationOf(const Topology& topology, bool useShellSide) const
{
    // The first cell that qualifies decides. Pairs lacking a cell or a body, and edges that do not
    // meet the conditions below, are passed over.
    for (int i = 1; i <= topology.cells.Size(); ++i) {
        const KOVCell_var cell{topology.cells[i]};
        const KOVBody_var body{topology.bodies[i]};
        if (!cell || !body)
            continue;

        if (cell->GetDimension() == kFaceDimension) {
            // An unknown side ends the search without a result. With the shell side left out, 1
            // stands in for it and the product is the orientation alone.
            const std::optional<int> side = useShellSide ? body->GetShellSide(cell) : 1;
            return side ? std::optional{*side * cell->GetOrientation()} : std::nullopt;
        }
        // A border edge counts only for an RGE that passes the KOVVAQ_FeatureTypeOnFoS test. Its
        // sign comes from the first neighbouring face: the orientations of face and edge times the
        // side of the edge in that face, so 1, -1 and -1 give 1.
        if (body->IsBorderEdge(cell) && KOVVAQ_FeatureTypeOnFoS(this)) {
            const KOVFace_var face{body->GetNeighbours(cell).front()};
            return face->GetOrientation() * cell->GetOrientation() * face->GetSideOf(cell).value();
        }
    }
    return std::nullopt;
}
