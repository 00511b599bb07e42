// The local axis system of an RGE: in the middle of the geometry that it designates, where that is seen.
#include "KOVCell.h"
#include "KOVDictionary.h"
#include "KOVIRGE.h"
#include "KOVIRGETopology.h"
#include "KOVIWireframe.h"
#include "KOVLocalAxisSystemBase.h"
#include "KOVMsgCatalog.h"
#include "KOVProductInterfaces.h"
#include "KOVTTRSNames.h"

#include <algorithm>

namespace {

// Applies to origins only; directions are compared by IsParallel.
constexpr double kSameOriginTolerance = 0.001;

// X is the tangent at the middle, and Y is square to the plane in which the curve bends.
KOVMathAxis CurveAxis(const KOVCurve_var& curve, const KOVCrvLimits& limits)
{
    const double middle = limits.At(0.5);
    const KOVMathPoint origin = curve->EvalPoint(middle);
    const KOVMathVector tangent = curve->EvalFirstDeriv(middle);
    KOVMathVector chord = origin - curve->EvalPoint(limits.low);
    if (chord.IsParallel(tangent))
        chord = KOVMathI.IsParallel(tangent) ? KOVMathJ : KOVMathI;
    const KOVMathVector binormal = Cross(chord, tangent);
    return {origin, tangent, binormal, Cross(tangent, binormal)};
}

// X follows the first parameter, and Y is the normal.
KOVMathAxis SurfaceAxis(const KOVSurface_var& surface)
{
    // These are the limits of the surface, not of a face that lies on it.
    const KOVSurParam middle = surface->GetLimits().GetMiddle();
    const KOVMathVector along = surface->EvalFirstDerivU(middle), normal = surface->EvalNormal(middle);
    return {surface->EvalPoint(middle), along, normal, Cross(along, normal)};
}

// A point has no directions of its own: it keeps those given.
std::optional<KOVMathAxis> AxisOfGeometry(const KOVBaseUnknown_var& geometry, KOVMathAxis given)
{
    if (const KOVCurve_var curve{geometry})
        return CurveAxis(curve, curve->GetLimits());
    if (const KOVSurface_var surface{geometry})
        return SurfaceAxis(surface);
    const KOVPoint_var point{geometry};
    if (!point)
        return std::nullopt;
    given.SetOrigin(point->GetMathPoint());
    return given;
}

// An open edge is measured over its own limits, and any other cell over its whole geometry. The
// given axis comes back when that geometry is neither curve, surface nor point.
KOVMathAxis AxisOfCell(const KOVCell_var& cell, const KOVMathAxis& given)
{
    // Both halves of a closed edge take the whole curve, and so agree.
    if (const KOVEdge_var edge{cell}; edge && !edge->GetCurve()->IsClosed())
        return CurveAxis(edge->GetCurve(), edge->GetLimits());
    return AxisOfGeometry(cell->GetGeometry(), given).value_or(given);
}

bool IsSameAxis(const KOVMathAxis& a, const KOVMathAxis& b)
{
    return a.GetOrigin().IsSame(b.GetOrigin(), kSameOriginTolerance) &&
           std::ranges::equal(a.GetDirections(), b.GetDirections(),
                              [](const KOVMathVector& u, const KOVMathVector& v) { return u.IsParallel(v); });
}

// That of the cell that reproduces the reference, else that of the first.
KOVMathAxis AxisOfCells(const std::vector<KOVCell_var>& cells, const KOVMathAxis& given,
                        const KOVMathAxis* reference)
{
    // Cells of one RGE can have different axes, so a match with the reference gives the same axis
    // whatever order the cells are listed in. With one cell there is nothing to choose.
    if (reference && cells.size() > 1) {
        for (const KOVCell_var& cell : cells) {
            if (const KOVMathAxis axis = AxisOfCell(cell, given); IsSameAxis(axis, *reference))
                return axis;
        }
    }
    return AxisOfCell(cells.front(), given);
}

std::optional<KOVMathAxis> AxisOfXYPlane(const KOVIMf3DAxisSystem_var& system,
                                         const std::vector<KOVCell_var>& cells, const KOVMathAxis& given)
{
    // The plane is recognised by the text that the message catalog holds for this key, not by its
    // position among the cells.
    const KOVUnicodeString name = KOVMsgCatalog::BuildMessage("AxisSystemNLS", "XYPlane");
    const auto plane = std::ranges::find_if(
        cells, [&](const KOVCell_var& cell) { return system->GetCellName(cell) == name; });
    // Without such a cell the whole query fails, whereas a cell of that name that is not a face
    // gives the given axis.
    if (plane == cells.end())
        return std::nullopt;
    const KOVFace_var face{*plane};
    return face ? SurfaceAxis(face->GetSurface()) : given;
}

} // namespace

class KOVERGELocalAxisSystem : public KOVLocalAxisSystemBase {
public:
    HRESULT GetAxisSystem(KOVMathAxis* axis, const KOVMathAxis* reference) override;
};

// The axis is read as well as written: a point takes its directions from the value passed in, so
// the caller must initialise it. It is written only on success.
HRESULT KOVERGELocalAxisSystem::GetAxisSystem(KOVMathAxis* axis, const KOVMathAxis* reference)
{
    const KOVIRGE_var rge{this};
    KOVBaseUnknown_var element;
    if (!axis || !rge || FAILED(rge->GetReferencedGeometry(element)))
        return E_FAIL;
    // A product has no cells to measure; its axis is its position applied to the default axis.
    if (KOVAnswers<KOVIProduct>(element)) {
        const KOVIMovable_var product{element};
        if (!product)
            return E_FAIL;
        *axis = product->GetPosition() * KOVMathAxis{};
        return S_OK;
    }

    const KOVIRGETopology_var topology{this};
    if (!topology)
        return E_FAIL;
    KOVListPtrKOVCell listed;
    topology->GetCells(listed);
    const std::vector<KOVCell_var> cells = Answering<KOVCell>(listed);

    std::optional<KOVMathAxis> own;
    // Without cells the referenced element itself is the geometry, and one that is neither curve,
    // surface nor point ends in failure.
    if (cells.empty())
        own = AxisOfGeometry(element, *axis);
    else if (const KOVIMf3DAxisSystem_var system{element})
        own = AxisOfXYPlane(system, cells, *axis);
    else
        own = AxisOfCells(cells, *axis, reference);
    if (!own)
        return E_FAIL;

    // The axis has been built in the coordinates of the geometry, and takes the placement of the
    // topology only here.
    KOVMathTransformation placement;
    topology->GetTransformation(placement);
    *axis = placement * *own;
    return S_OK;
}

// One class serves both late types, so an RGE and its extension get their axis in the same way.
KOV_EXTENSION(KOVERGELocalAxisSystem, KOVLateType::kRGE, KOVITTRSLocalAxisSystem);
KOV_EXTENSION(KOVERGELocalAxisSystem, KOVLateType::kRGEExtension, KOVITTRSLocalAxisSystem);
