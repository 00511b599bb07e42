// The part geometry behind an RGE extension, read through its feature connector.
#include "KOVBody.h"
#include "KOVDictionary.h"
#include "KOVERGETopologyAdapt.h"
#include "KOVIConnector.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVISpecObject.h"
#include "KOVPathElement.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

// Reads the connector afresh on each call and stores nothing. GetCells and GetTransformation go
// through AnalyseRGE, while GetCellsAndBodies and GetTopologyStatus decode the B-rep accesses of
// the connected element, because they need the body of each cell as well.
class KOVERGETopologyExtCnx : public KOVERGETopologyAdapt, public KOVIRGETopology {
public:
    HRESULT GetCells(KOVListPtrKOVCell& cells) override;
    HRESULT GetCellsAndBodies(KOVListValKOVBaseUnknown_var& cells,
                              KOVListValKOVBaseUnknown_var& bodies) override;
    HRESULT GetTransformation(KOVMathTransformation& transformation) override;
    HRESULT GetTopologyStatus(int& sign) override;

private:
    KOVBaseUnknown_var ConnectedElement() const;
};

KOV_EXTENSION(KOVERGETopologyExtCnx, KOVLateType::kRGEExtension, KOVIRGETopology);

namespace {

// One access for each cell of a feature or of a selection.
std::vector<KOVIBRepAccess_var> AccessesOfCells(const KOVBaseUnknown_var& element)
{
    // The geometry access has priority over the B-rep access. An element with neither gives an
    // empty list.
    if (const KOVIMfGeometryAccess_var geometry{element})
        return geometry->GetBRepAccesses();
    const KOVIBRepAccess_var access{element};
    return access ? access->GetBRepAccesses() : std::vector<KOVIBRepAccess_var>{};
}

// Of the first face.
std::optional<int> OrientationOf(const KOVListValKOVBaseUnknown_var& cells,
                                 const KOVListValKOVBaseUnknown_var& bodies)
{
    // These lists count from 1. Edges, vertices and faces without a body are passed over, and both
    // lists must be equally long, as one index serves both.
    for (int i = 1; i <= cells.Size(); ++i) {
        const KOVFace_var face{cells[i]};
        if (const KOVBody_var body{bodies[i]}; face && body) {
            // The first face that has a body settles the answer: when its shell side is unknown
            // the result is empty, and no later face is tried. Otherwise the signs multiply, so a
            // side of -1 on a face of orientation -1 gives +1.
            const std::optional<int> side = body->GetShellSide(face);
            return side ? std::optional{*side * face->GetOrientation()} : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

KOVBaseUnknown_var KOVERGETopologyExtCnx::ConnectedElement() const
{
    const KOVIConnector_var connector{ReferencedGeometryOf(this)};
    return connector ? connector->GetConnectedElement() : nullptr;
}

HRESULT KOVERGETopologyExtCnx::GetCells(KOVListPtrKOVCell& cells)
{
    // Collected apart from the caller's list, so that only the new cells are ranged and those
    // already in the list keep their places.
    KOVListPtrKOVCell found;
    const HRESULT result = AnalyseRGE(&found, nullptr);
    if (found.Size() > 1 && RangesItsCells()) {
        // There are no bodies to keep in step here, so the cells are rotated alone. The first cell
        // of the highest dimension wins, as in RangeCellsAndBodies.
        const auto highest =
            std::ranges::max_element(found, {}, [](const KOVCell_var& cell) { return cell->GetDimension(); });
        std::rotate(found.begin(), highest, std::next(highest));
    }
    cells.AppendAll(found);
    return result;
}

HRESULT KOVERGETopologyExtCnx::GetCellsAndBodies(KOVListValKOVBaseUnknown_var& cells,
                                                 KOVListValKOVBaseUnknown_var& bodies)
{
    // The lists must start empty, because the emptiness test further down decides whether the
    // fallback runs.
    cells.RemoveAll();
    bodies.RemoveAll();
    const KOVBaseUnknown_var element = ConnectedElement();

    KOVBaseUnknown_var last;
    // The B-rep is decoded first in the feature that GetLastSingleChildren finds from its own
    // feature.
    if (const KOVIMfBRep_var bRep{element};
        bRep && SUCCEEDED(KOVRGEGeometryServices::GetLastSingleChildren(bRep->GetFeature(), last)))
        GetCellAndBodiesFromGeom(bRep, last, &cells, &bodies);
    // Reached when the element is no B-rep, when no last child was found, or when decoding there
    // gave nothing. The accesses of the element itself are read then.
    if (cells.IsEmpty())
        AppendCellsAndBodies(AccessesOfCells(element), cells, bodies);

    if (RangesItsCells())
        RangeCellsAndBodies(&cells, &bodies);
    return cells.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT KOVERGETopologyExtCnx::GetTransformation(KOVMathTransformation& transformation)
{
    // AnalyseRGE writes its output only on success, so this reset keeps a failed call from leaving
    // the caller's former value in place.
    transformation = {};
    return AnalyseRGE(nullptr, &transformation);
}

HRESULT KOVERGETopologyExtCnx::GetTopologyStatus(int& sign)
{
    const KOVBaseUnknown_var element = ConnectedElement();
    const KOVPathElement_var path = element ? HighlightPathOf(this) : nullptr;
    if (!path)
        return E_FAIL;

    KOVListValKOVBaseUnknown_var cells, bodies;
    // A sheet on the highlight path changes both where the cells are decoded and how the sign is
    // corrected.
    const KOVISpecObject_var sheet{path->Search<KOVIMfBiDimResult>()};
    if (!sheet)
        GetCellsAndBodies(cells, bodies);
    else if (const KOVIBRepAccess_var access{element})
        AppendCellsAndBodies(access->DecodeIn(sheet), cells, bodies);

    // Empty lists, from a failed reading or from an element that is no B-rep access, end here in
    // E_FAIL with sign untouched. For a solid, an orientation of +1 becomes -1; on a sheet it
    // stays +1 with a thickness sense of +1 and becomes -1 with a sense of -1.
    const std::optional<int> orientation = OrientationOf(cells, bodies);
    if (!orientation)
        return E_FAIL;
    // A solid's shell faces the material, where a sheet's faces away from it.
    sign = *orientation * (sheet ? ThicknessSenseOf(sheet) : -1);
    return S_OK;
}
