/*
 * Reads the cells and bodies behind an RGE, and its position and dimension. The route picks the
 * reader: one for linked B-reps, one for view connectors and a search for the rest, each filling a
 * Topology whose two lists stay in step. GetDimension goes through GetCells, and that through
 * GetCellsAndBodies, so all three work on the same cells. GetCellsAndBodiesRecursive skips the
 * choice by route and searches in assembly mode. GetTransformation does not need the cells: it
 * tries the geometry link first, then the connector or the element.
 */
#include "KOVERGETopology.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVBody.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIRGEAssociativityServices.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSGeometry.h"
#include "KOVOccurrenceServices.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

KOV_EXTENSION(KOVERGETopology, KOVLateType::kLegacyRGE, KOVIRGETopology, KOVIWEPRGETopology);
KOV_EXTENSION(KOVERGETopology, KOVLateType::kRGE, KOVIRGETopology, KOVIWEPRGETopology);

namespace {

PLMIOmbVirtualObjectDescriptor_var DescriptorOf(const KOVBaseUnknown_var& connector)
{
    const KOVIAnnBaseConnectorModel_var model{connector};
    return model ? model->GetDescriptor() : nullptr;
}

// The position of the occurrence in which an annotation view sees the geometry.
HRESULT GetViewConnectorPosition(const KOVBaseUnknown_var& connector, KOVMathTransformation& position)
{
    const PLMIOmbVirtualObjectDescriptor_var descriptor = DescriptorOf(connector);
    if (!descriptor)
        return E_FAIL;
    // Without a component path there is no occurrence to place: S_FALSE, with position left as the
    // caller set it.
    if (descriptor->GetComponentPath().empty())
        return S_FALSE;

    const KOVIPLMNavOccurrence_var occurrence = descriptor->GetOccurrence();
    KOVIPLM3DPositionMng_var positions;
    if (!occurrence || FAILED(KOVInstantiateComponent("PLM3DPositionMng", positions)))
        return E_FAIL;
    return positions->GetAbsolutePosition(occurrence, position);
}

} // namespace

// Repeats the one body for each cell, so three cells give three times the same body. Without a
// body the cells are dropped too, so that no cell is ever listed without its body. The size is
// read before cells is moved from, and that order must stay.
KOVERGETopology::Topology KOVERGETopology::Topology::InBody(KOVListValKOVBaseUnknown_var cells,
                                                            const KOVBody_var& body)
{
    if (!body)
        return {};
    KOVListValKOVBaseUnknown_var bodies{std::vector(cells.Size(), body)};
    return {std::move(cells), std::move(bodies)};
}

KOVERGETopology::Topology KOVERGETopology::Topology::Of(const KOVITTRSGeometry_var& geometry)
{
    KOVListValKOVBaseUnknown_var cells;
    KOVBody_var body;
    if (!geometry || FAILED(geometry->GetCells(cells)) || FAILED(geometry->GetBody(body)))
        return {};
    return InBody(std::move(cells), body);
}

HRESULT KOVERGETopology::GetCells(KOVListPtrKOVCell& cells)
{
    Topology topology;
    // The result is not passed on: S_OK can come with no cell added, so a caller has to test the
    // list, as GetDimension does.
    GetCellsAndBodies(topology.cells, topology.bodies);
    AppendCell(topology.cells, &cells);
    return S_OK;
}

HRESULT KOVERGETopology::GetCellsAndBodies(KOVListValKOVBaseUnknown_var& cells,
                                           KOVListValKOVBaseUnknown_var& bodies)
{
    const KOVIRGE_var rge{this};
    const KOVMmrRGEType route = RouteOf(rge);
    Topology topology;
    // The outputs are replaced, not appended to, and this happens on failure as well, so nothing
    // from an earlier call stays in them.
    const HRESULT result = route == KOVMmrRGELinkedBRep ? ReadLinkedBRep(rge, topology)
                           : IsConnectorRoute(route)    ? ReadViewConnector(rge, topology)
                                                     : SearchCellsAndBodies(rge, topology, SearchMode::Plain);
    cells = std::move(topology.cells);
    bodies = std::move(topology.bodies);

    // Both lists go into the ranging together, as reordering the cells alone would part them from
    // their bodies. A single cell needs no order.
    if (cells.Size() > 1 && RangesItsCells())
        RangeCellsAndBodies(&cells, &bodies);
    return result;
}

HRESULT KOVERGETopology::GetCellsAndBodiesRecursive(KOVListValKOVBaseUnknown_var& cells,
                                                    KOVListValKOVBaseUnknown_var& bodies)
{
    Topology topology;
    // Unlike GetCellsAndBodies, this leaves the cells in the order of the search.
    const HRESULT result = SearchCellsAndBodies(KOVIRGE_var{this}, topology, SearchMode::Assembly);
    cells = std::move(topology.cells);
    bodies = std::move(topology.bodies);
    return result;
}

HRESULT KOVERGETopology::ReadLinkedBRep(const KOVIRGE_var& rge, Topology& topology)
{
    const KOVBaseUnknown_var element = ReferencedGeometryOf(rge);
    if (!element)
        return E_FAIL;

    // Listeners are not saved: this is how an RGE that was read back comes to listen again.
    KOVIRGEAssociativityServices_var associativity;
    // Listening is a side effect: if the services cannot be created, the cells are still read.
    if (SUCCEEDED(CreateKOVIRGEAssociativityServices(associativity)))
        associativity->AttachDelegateListener(KOVIMfBRep_var{element}, rge);

    topology = Topology::Of(KOVIMmiGeometryAccess_var{element});
    return topology.IsEmpty() ? E_FAIL : S_OK;
}

KOVERGETopology::Topology KOVERGETopology::Topology::Of(const KOVIMmiGeometryAccess_var& access)
{
    KOVListValKOVBaseUnknown_var cells;
    KOVBody_var body;
    if (FAILED(KOVRGEGeometryServices::Get_GeomAccess_Cells(access, cells)) || cells.IsEmpty())
        return {};
    // The result needs no test here, because InBody gives an empty Topology when the body is null.
    KOVRGEGeometryServices::Get_GeomAccess_Body(access, body);
    return InBody(std::move(cells), body);
}

HRESULT KOVERGETopology::ReadViewConnector(const KOVIRGE_var& rge, Topology& topology)
{
    const KOVBaseUnknown_var connector = ReferencedGeometryOf(rge);
    if (const KOVIAnnApplicativeConnectorBase_var applicative{connector})
        topology = Topology::Of(applicative->GetGeometryAccess());

    // The object in the descriptor is the second choice, used when the connector is not an
    // applicative one or its geometry access gave no cells with a body.
    if (topology.IsEmpty()) {
        if (const PLMIOmbVirtualObjectDescriptor_var descriptor = DescriptorOf(connector))
            topology = Topology::Of(KOVITTRSGeometry_var{descriptor->GetObject()});
    }
    return topology.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT KOVERGETopology::GetTransformation(KOVMathTransformation& transformation)
{
    transformation = {};
    const KOVISpecAttrAccess_var attributes{this};
    // The comparison is with S_OK and not with SUCCEEDED, so an analysis that ends in S_FALSE also
    // goes on to the ways below.
    if (attributes && attributes->IsValuated(KOVAttr::kGeomLink) &&
        AnalyseRGE(nullptr, &transformation) == S_OK)
        return S_OK;

    const KOVIRGE_var rge{this};
    const KOVBaseUnknown_var element = ReferencedGeometryOf(rge);
    if (!element)
        return E_FAIL;
    if (IsConnectorRoute(RouteOf(rge)))
        return GetViewConnectorPosition(element, transformation);

    // Geometry that is not a movable product instance is no error; the transformation is then not
    // changed here.
    if (const KOVIMovable_var movable{KOVIPrdInstance_var{element}})
        transformation = movable->GetPosition();
    return S_OK;
}

HRESULT KOVERGETopology::GetMatrixFromRGETransfo(const KOVMathTransformation* transformation,
                                                 KOV4x4Matrix& matrix)
{
    // The class name sends the call to the base; without it the method would call itself without
    // end.
    return KOVERGETopologyAdapt::GetMatrixFromRGETransfo(transformation, matrix);
}

HRESULT KOVERGETopology::GetDimension(short& dimension)
{
    KOVListPtrKOVCell cells;
    GetCells(cells);
    if (cells.IsEmpty())
        return E_FAIL;
    const auto dimensionOf = [](const KOVCell_var& cell) { return static_cast<short>(cell->GetDimension()); };
    // The lowest dimension counts: a face (2) together with an edge (1) gives 1. The test for an
    // empty list must come first, as std::ranges::min needs at least one element.
    dimension = std::ranges::min(cells | std::views::transform(dimensionOf));
    return S_OK;
}
