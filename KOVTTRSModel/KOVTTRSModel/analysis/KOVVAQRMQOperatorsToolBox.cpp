/*
 * Turns the cells behind RGEs and TTRSs into bodies, and offers intersection, extrusion and
 * tangents on bodies that exist already. CreateBodyFromTTRS makes one placed piece per RGE through
 * CreateBodyFromRGE, which may replace the edge of a sheet by a prism, and then merges the pieces.
 * When that yields no body, it falls back on plain copies from CreateBodyFromTTRSorRGE. The
 * methods are static and share no state: results travel through the output parameters and the
 * caller's container.
 */
#include "KOVVAQRMQOperatorsToolBox.h"

#include "KOVError.h"
#include "KOVGeoFactory.h"
#include "KOVHashTable.h"
#include "KOVIRGETopology.h"
#include "KOVITTRS3DGeoVisu.h"
#include "KOVRGEGeometryServices.h"
#include "KOVRep.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTopologicalOperators.h"
#include "KOVTransfoManager.h"

namespace {

constexpr double kPrismReach = 2; // lengths to either side
constexpr double kTangentLength = 10;

// Runs an operator. The output is written only when it gives a body.
template <class Operator>
HRESULT Run(KOVBody_var& body, Operator&& makeBody)
{
    // The guard turns an error of the modeler into null, so an error and an empty result take the
    // same way out, and the caller's body keeps its former value in both cases.
    const KOVBody_var made = KOVGuarded(nullptr, makeBody);
    if (!made)
        return E_FAIL;
    body = made;
    return S_OK;
}

// Null when there is no cell.
KOVBody_var CopyOf(const KOVGeoFactory_var& container, const std::vector<KOVCell_var>& cells,
                   KOVTransfoManager copier)
{
    // The null for an empty list makes Run answer E_FAIL, so an RGE without suitable cells counts
    // as a failure and not as an empty body.
    return cells.empty() ? nullptr : KOVJEBCreateTopCreateDomains(container, copier.ComputeImages(cells));
}

std::optional<KOVMathDirection> DirectionOf(const KOVBody_var& line)
{
    if (!line || line->GetDimension() != kEdgeDimension)
        return std::nullopt;
    const KOVDomain& wire = line->GetDomains().front();
    const KOVEdge_var edge{wire.cells.front()};
    // The sense of the cell in its wire multiplies the derivative, so the result follows the wire
    // and not the curve: a derivative of (0, 0, 2) with sense -1 points along (0, 0, -1). Only the
    // first cell of the first domain is looked at.
    return KOVMathDirection{wire.senses.front() *
                            edge->GetCurve()->EvalFirstDeriv(edge->GetLimits().At(0.5))};
}

} // namespace

bool KOVVAQRMQOperatorsToolBox::CheckForNUVCurveAndGetExtrueDirection(const KOVIRGE_var& rge,
                                                                      KOVMathDirection& direction,
                                                                      KOVMathPlane& plane, double* thickness)
{
    KOVRGEGeometryServices geometry;
    geometry.SetSearchedType(KOVRGEGeometry::kCylinder | KOVRGEGeometry::kPlane);
    KOVMathAxis axis;
    // The tests run in this order because each relies on the one before: the axis is read only
    // after a search that succeeded and found projected geometry. On false, direction, plane and
    // thickness are left as the caller set them.
    if (!rge || FAILED(geometry.SearchGeometry(rge, /*onlyProjected*/ true)) ||
        !geometry.IsProjectedNUVGeometry() || FAILED(geometry.GetSurfaceAxis(axis)))
        return false;

    // The axis is read differently for each surface: a plane is swept along its second direction,
    // a cylinder along its third.
    if (geometry.GetFoundType() == KOVRGEGeometry::kPlane)
        direction = axis.GetSecondDirection();
    else if (geometry.GetFoundType() & KOVRGEGeometry::kCylinder)
        direction = axis.GetThirdDirection();
    plane = {axis.GetOrigin(), axis.GetFirstDirection(), axis.GetSecondDirection()};
    if (thickness)
        geometry.GetSurfaceThicknessForNUVGeom(*thickness);
    return true;
}

HRESULT KOVVAQRMQOperatorsToolBox::CreateBodyFromRGE(const KOVGeoFactory_var& container,
                                                     const KOVITTRS_var& ttrs, const KOVIRGE_var& rge,
                                                     KOVBody_var& body, int dimension)
{
    KOVBody_var placed;
    const HRESULT copied = Run(placed, [&] {
        std::vector<KOVCell_var> cells = Answering<KOVCell>(CellsOf(rge));
        // The filter comes before the copy, so cells of other dimensions never reach the
        // container. If it removes them all, CopyOf gives null and this RGE fails.
        if (dimension != kAnyDimension)
            std::erase_if(cells, [&](const KOVCell_var& cell) { return cell->GetDimension() != dimension; });
        KOVMathTransformation placement;
        // The copier applies this placement while it copies, which puts the cells where the RGE
        // sees them and not where their own part has them.
        KOVIRGETopology_var(rge)->GetTransformation(placement);
        return CopyOf(container, cells, {placement, container});
    });

    KOVMathDirection direction = KOVMathI;
    KOVMathPlane plane;
    double thickness = 0;
    // Three cases end with the placed copy as it is: the copy failed and placed is null, edges
    // were asked for, or the RGE is not the edge of a sheet. The last test also fills direction
    // and thickness for the extrusion below.
    if (FAILED(copied) || dimension == kEdgeDimension ||
        !CheckForNUVCurveAndGetExtrueDirection(rge, direction, plane, &thickness)) {
        body = placed;
        return copied;
    }

    container->Remove(placed);
    KOVTTRSGeometryServices services;
    services.SetTTRS(ttrs);
    // The largest double marks a precision that was not delivered. The test below relies on it, as
    // the result of GetModelPrecision is not looked at.
    double precision = KOVdoubleMax;
    services.GetModelPrecision(precision, KOVLengthResolution);
    if (precision == KOVdoubleMax)
        return E_FAIL;
    const bool tooThin = thickness / (2 * kPrismReach) < precision;
    return GetResultBodyAfterExtrude(container, placed, direction, tooThin ? precision : thickness, body);
}

HRESULT KOVVAQRMQOperatorsToolBox::CreateBodyFromTTRS(const KOVGeoFactory_var& container,
                                                      const KOVITTRS_var& ttrs, KOVBody_var& body,
                                                      int dimension)
{
    body = nullptr;
    if (!container || !ttrs)
        return E_INVALIDARG;

    std::vector<KOVBody_var> pieces;
    for (const KOVIRGE_var& rge : RGEsOf(ttrs)) {
        // A piece that fails is left out without stopping the others: of three RGEs, one without
        // cells of the dimension still leaves two to merge.
        if (KOVBody_var piece; SUCCEEDED(CreateBodyFromRGE(container, ttrs, rge, piece, dimension)))
            pieces.push_back(piece);
    }
    if (!pieces.empty() &&
        SUCCEEDED(Run(body, [&] { return KOVJEBCreateCompatibleForRMQ(container, pieces); })))
        return S_OK;
    // Reached when there was no piece or the merge gave none. The dimension is not passed on, so
    // this body may hold cells of any dimension, unplaced.
    return CreateBodyFromTTRSorRGE(container, ttrs, body);
}

HRESULT KOVVAQRMQOperatorsToolBox::CreateBodyFromTTRSorRGE(const KOVGeoFactory_var& container,
                                                           const KOVBaseUnknown_var& ttrsOrRGE,
                                                           KOVBody_var& body)
{
    if (!container || !ttrsOrRGE)
        return E_INVALIDARG;
    body = nullptr;

    return Run(body, [&] {
        // The argument may be either kind. If it answers as an RGE it is treated as a list of one;
        // otherwise it is asked for its RGEs as a TTRS.
        const KOVIRGE_var single{ttrsOrRGE};
        KOVListPtrKOVCell cells;
        for (const KOVIRGE_var& rge : single ? std::vector{single} : RGEsOf(ttrsOrRGE))
            cells.AppendAll(CellsOf(rge));
        // Several RGEs may designate the same cell, so duplicates go before the copy.
        return CopyOf(container, Distinct(cells), KOVCloneManager{container});
    });
}

HRESULT KOVVAQRMQOperatorsToolBox::CreateBodyFromCellList(const KOVGeoFactory_var& container,
                                                          const KOVListPtrKOVCell& cells, KOVBody_var& body)
{
    if (!container)
        return E_INVALIDARG;
    return Run(body, [&] { return KOVJEBCreateTopCreateDomains(container, {cells.begin(), cells.end()}); });
}

HRESULT KOVVAQRMQOperatorsToolBox::CreateBodyFromPlane(const KOVGeoFactory_var& container,
                                                       const KOVITTRS_var& ttrs, const KOVMathPlane& plane,
                                                       KOVBody_var& body)
{
    if (!container || !ttrs)
        return E_INVALIDARG;

    return Run(body, [&] {
        const KOVITTRS3DGeoVisu_var visu{ttrs};
        const KOV3DBagRep_var rep = visu ? visu->GetRepDefault() : nullptr;
        // The box around the default representation decides how much of the plane becomes a skin.
        // Without a representation a default box is handed over.
        const KOVMathBox box = rep ? rep->GetBoundingSphere().GetBox() : KOVMathBox{};
        return KOVJEBCreateTopSkin(container, container->CreatePlane(plane), box);
    });
}

HRESULT KOVVAQRMQOperatorsToolBox::GetIntersectionWireFrameBody(const KOVGeoFactory_var& container,
                                                                const KOVBody_var& first,
                                                                const KOVBody_var& second, KOVBody_var& body)
{
    if (!container || !first || !second)
        return E_INVALIDARG;
    // Unlike the methods that use Run, this one writes body in any case once the arguments are
    // accepted: a failed intersection leaves it null and not at its former value.
    body = KOVGuarded(nullptr, [&] { return KOVJEBCreateTopIntersect(container, first, second); });
    return body ? S_OK : E_FAIL;
}

HRESULT KOVVAQRMQOperatorsToolBox::GetResultBodyAfterExtrude(const KOVGeoFactory_var& container,
                                                             const KOVBody_var& profile,
                                                             const KOVMathDirection& direction, double length,
                                                             KOVBody_var& body)
{
    if (!container || !profile)
        return E_INVALIDARG;
    // The length is scaled before it is used on both sides: a length of 3 gives a prism from -6 to
    // 6, which is 12 in all.
    const double reach = kPrismReach * length;
    return Run(body, [&] { return KOVJEBCreateTopPrism(container, profile, direction, -reach, reach); });
}

HRESULT KOVVAQRMQOperatorsToolBox::GetTangent(const KOVGeoFactory_var& container, const KOVBody_var& wire,
                                              const KOVCell_var& cell, KOVMathDirection& tangent)
{
    if (!container || !wire || !cell)
        return E_INVALIDARG;
    // Tested before the wire is, so a cell that is not a vertex gives S_OK even when the body is
    // no wire. The caller must not read tangent as set in that case.
    if (cell->GetDimension() != kVertexDimension)
        return S_OK;
    if (wire->GetDimension() != kEdgeDimension)
        return E_FAIL;

    // The point and the line are scaffolding: they leave the container with their handles.
    const std::optional<KOVMathDirection> direction = KOVGuarded(std::nullopt, [&] {
        // A length of 0 from the vertex gives the point at the vertex itself. If no point comes of
        // it, DirectionOf receives null and the method ends in E_FAIL.
        const KOVBody_var point = KOVJEBCreateBodyFromLengthOnWire(container, wire, cell, 0);
        return DirectionOf(point ? KOVJEBCreateTangentLine(container, point, wire, kTangentLength) : nullptr);
    });
    if (!direction)
        return E_FAIL;
    tangent = *direction;
    return S_OK;
}
