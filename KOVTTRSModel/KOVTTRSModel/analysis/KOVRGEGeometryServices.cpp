// The search for an RGE's geometry, and the classification of curves and surfaces.
#include "KOVRGEGeometryServices.h"

#include "KOVError.h"
#include "KOVGeoFactory.h"
#include "KOVGeometricOperators.h"
#include "KOVIRGE.h"
#include "KOVIRGETopology.h"
#include "KOVISpecAttrAccess.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

#include <algorithm>

using namespace KOVRGEGeometry;

namespace {

// Used for surfaces only; the conversion of curves takes no tolerance.
constexpr double kCanonicalTolerance = 0.001;
// Multiplied by the resolution of the surface, so the tolerance follows the scale of the model: a
// resolution of 0.001 gives 0.01.
constexpr double kTubeToleranceInResolutions = 10;

void RemoveFromItsFactory(const KOVGeometry_var& geometry)
{
    geometry->GetContainer()->Remove(geometry);
}

KOVRGEGeometrySearchType KindOfProjectedData(KOVMmrTTRSClass rgeClass)
{
    if (rgeClass == KOVMmrPlanarTTRSClass)
        return kPlane;
    return rgeClass == KOVMmrCylindricalTTRSClass ? kCylinder : kOtherProjected;
}

KOVRGEGeometrySearchType KindOfMathCurve(const KOVMathCurve& curve)
{
    if (curve.As<KOVMathLine>())
        return kLine;
    if (curve.As<KOVMathCircle>())
        return kCircle;
    return curve.As<KOVMathEllipse>() ? kEllipse : 0;
}

// The sweep bit is added only when it is searched, so a cylinder gives 0x8001 for a mask that has
// 0x8000 and 0x1 otherwise. The kind itself is not masked: callers do that, and can thus tell a
// known surface of an unwanted kind from an unknown one.
KOVRGEGeometrySearchType KindOfCanonicalSurface(const KOVSurface_var& surface, KOVRGEGeometrySearchType mask)
{
    if (KOVAnswers<KOVCylinder>(surface))
        return kCylinder | (mask & kCircularSweep);
    if (KOVAnswers<KOVCone>(surface))
        return kCone;
    if (KOVAnswers<KOVTorus>(surface))
        return kTorus | (mask & kCircularSweep);
    if (KOVAnswers<KOVSphere>(surface))
        return kSphere;
    return KOVAnswers<KOVPlane>(surface) ? kPlane : 0;
}

KOVRGEGeometrySearchType KindOfEquivalentSurface(const KOVSurface_var& surface, KOVRGEGeometrySearchType mask,
                                                 KOVMmrTTRSClass rgeClass)
{
    if (KOVAnswers<KOVRevolutionSurface>(surface))
        return kRevolution;
    if (const KOVTabulatedCylinder_var prism{surface}) {
        // For an RGE of any other class the prism counts as unrecognised, and the caller goes on
        // to its fillet and tube tests.
        if (rgeClass != KOVMmrPrismaticTTRSClass && rgeClass != KOVMmrNoTTRSClass)
            return 0;
        return kPrismatic | (prism->GetProfile()->IsClosed() ? kClosed : 0);
    }
    return KindOfCanonicalSurface(surface, mask);
}

// The plane or elementary surface that a surface is; null when the modeler cannot tell, which finds nothing.
KOVSurface_var EquivalentOf(const KOVSurface_var& surface)
{
    return KOVGuarded(nullptr, [&] { return surface->GetEquivalentSurface(); });
}

// The first face, unless a volume comes before it; else the first cell.
KOVCell_var RepresentativeCell(const KOVListPtrKOVCell& cells)
{
    // The search stops at the first face or volume. Edge, face, volume gives the face; edge,
    // volume, face stops at the volume and gives the edge, as cells[1] is the first cell of a list
    // that counts from 1. The list must not be empty.
    const auto widest = std::ranges::find_if(
        cells, [](const KOVCell_var& cell) { return cell && cell->GetDimension() >= kFaceDimension; });
    return widest != cells.end() && (*widest)->GetDimension() == kFaceDimension ? *widest : cells[1];
}

// The plane of the swept circle that passes through a parameter.
std::optional<KOVMathPlane> ComputeCircularSweepNormalPlane(const KOVSurface_var& surface,
                                                            const KOVSurParam& through, KOVIsoParameter iso)
{
    const KOVGeoFactory_var factory = surface->GetContainer();
    const KOVCurve_var section = KOVJEBCreateIsoCurve(surface, through, iso);
    KOVCurve_var canonic = section;
    if (!KOVAnswers<KOVConic>(section))
        KOVRGEGeometryServices::GetCanonicCurve(factory, section, canonic);
    factory->Remove(canonic);
    factory->Remove(section);

    const KOVConic_var circle{canonic};
    return circle ? std::optional{circle->GetPlane()} : std::nullopt;
}

// Where a chain of edges ends when it is entered at a point; nothing when an edge does not touch it.
std::optional<KOVMathPoint> EndOfChain(const std::vector<KOVEdge_var>& edges, KOVMathPoint reached,
                                       double tolerance)
{
    // Each edge may be stored in either sense, so the walk leaves by the end it did not enter.
    // Entered at A, the edges A-B and C-B lead to B and then to C.
    for (const KOVEdge_var& edge : edges) {
        const KOVMathPoint start = edge->GetStartVertex()->GetMathPoint();
        const KOVMathPoint end = edge->GetEndVertex()->GetMathPoint();
        if (reached.IsSame(start, tolerance))
            reached = end;
        else if (reached.IsSame(end, tolerance))
            reached = start;
        else
            return std::nullopt;
    }
    return reached;
}

} // namespace

// The modeler may throw while geometry is removed, and no exception may leave a destructor.
KOVRGEGeometryServices::~KOVRGEGeometryServices()
{
    KOVGuarded([&] { DropResults(); });
}

// Only geometry that a conversion made is removed from its factory; geometry of the model is
// merely let go. Each flag is cleared before the removal, so a removal that throws is not tried
// again by a later call, and the handles are cleared last because the removal needs them.
void KOVRGEGeometryServices::DropResults()
{
    if (std::exchange(_ownsSurface, false))
        RemoveFromItsFactory(_surface);
    if (std::exchange(_ownsCurve, false))
        RemoveFromItsFactory(_curve);
    _surface = nullptr;
    _curve = nullptr;
    _point = nullptr;
    _placement = {};
    _projected = {};
    _foundType = 0;
}

// Projected data come first and end the search when their kind is wanted. Otherwise the cells are
// searched, or the referenced element when there are none. The helpers report through _foundType,
// which is why it alone decides the result.
HRESULT KOVRGEGeometryServices::SearchGeometry(const KOVIRGE_var& rge, bool onlyProjected)
{
    if (!rge || _searchedType == 0)
        return E_FAIL;
    DropResults();

    if (SUCCEEDED(GetNUVGeometryData(rge)))
        return S_OK;
    const KOVIRGETopology_var topology{rge};
    if (onlyProjected || !topology)
        return E_FAIL;

    // Read only when projected data did not answer; after a hit on those the placement keeps its
    // default value.
    topology->GetTransformation(_placement);
    KOVListPtrKOVCell cells;
    if (FAILED(topology->GetCells(cells)))
        return E_FAIL;
    if (cells.IsEmpty())
        SearchOwnGeometry(rge);
    else
        SearchCells(rge, cells);
    return _foundType != 0 ? S_OK : E_FAIL;
}

// Works with the mask it is given and does not look at _searchedType.
HRESULT KOVRGEGeometryServices::AnalyseCurve(const KOVCurve_var& curve, KOVRGEGeometrySearchType mask)
{
    DropResults();
    return ClassifyCurve(curve, mask) ? S_OK : E_FAIL;
}

HRESULT KOVRGEGeometryServices::AnalyseSurface(const KOVSurface_var& surface, KOVRGEGeometrySearchType mask,
                                               const KOVSurLimits* limits, KOVMmrTTRSClass rgeClass)
{
    DropResults();
    return ClassifySurface(surface, mask, limits, rgeClass) ? S_OK : E_FAIL;
}

// The data are kept even when they are not of a searched kind.
HRESULT KOVRGEGeometryServices::GetNUVGeometryData(const KOVIRGE_var& rge)
{
    if (const KOVISpecAttrAccess_var attributes{rge})
        _projected = KOVRGEProjectedData{attributes->GetDoubles(KOVAttr::kNUVCurve)};
    // Also the way out when the RGE has no attributes, since DropResults has emptied the data.
    if (_projected.IsEmpty())
        return E_FAIL;
    // A planar RGE searched for cylinders gives 0x10 & 0x1 = 0, so this fails and SearchGeometry
    // goes on to the cells.
    _foundType = KindOfProjectedData(ClassOf(rge)) & _searchedType;
    return _foundType != 0 ? S_OK : E_FAIL;
}

void KOVRGEGeometryServices::SearchCells(const KOVIRGE_var& rge, const KOVListPtrKOVCell& cells)
{
    const KOVCell_var cell = RepresentativeCell(cells);
    if (const KOVFace_var face{cell}) {
        // The limits of the face bound a conversion, so only the part of the surface that the face
        // covers has to fit.
        const KOVSurLimits limits = face->GetLimits();
        ClassifySurface(face->GetSurface(), _searchedType, &limits, ClassOf(rge));
    } else if (const KOVEdge_var edge{cell}) {
        // An edge may lie on several curves, and the first of a searched kind is taken. Each
        // attempt overwrites _foundType, so a failed one leaves nothing behind.
        for (const KOVCurve_var& curve : edge->GetCurve()->GetCurves()) {
            if (ClassifyCurve(curve, _searchedType))
                break;
        }
        // Has to follow the loop, which would overwrite the bit. A closed chain of free-form edges
        // is thus found with this bit alone and no curve.
        if ((_searchedType & kClosed) && IsEdgeContourClosed(cells))
            _foundType |= kClosed;
    } else if (const KOVVertex_var vertex{cell}) {
        ClassifyPoint(vertex->GetPoint());
    }
}

void KOVRGEGeometryServices::SearchOwnGeometry(const KOVIRGE_var& rge)
{
    KOVBaseUnknown_var element;
    if (FAILED(rge->GetReferencedGeometry(element)))
        return;
    // A query that succeeds without an element raises an error here, unlike one that fails.
    if (!element)
        KOVThrowNullHandle();

    // A surface is replaced by its equivalent and judged without a class, which lets prismatic
    // ones through. A null equivalent finds nothing.
    if (const KOVPoint_var point{element})
        ClassifyPoint(point);
    else if (const KOVCurve_var curve{element})
        ClassifyCurve(curve, _searchedType);
    else if (const KOVSurface_var surface{element})
        ClassifySurface(EquivalentOf(surface), _searchedType, nullptr, KOVMmrNoTTRSClass);
}

void KOVRGEGeometryServices::ClassifyPoint(const KOVPoint_var& point)
{
    _foundType = _searchedType & kPoint;
    if (_foundType != 0)
        _point = point;
}

// On success _curve holds either the input or a converted copy, and _ownsCurve tells which, so
// that DropResults removes only the copy.
bool KOVRGEGeometryServices::ClassifyCurve(const KOVCurve_var& curve, KOVRGEGeometrySearchType mask)
{
    if (!curve)
        return false;
    KOVCurve_var candidate = curve;
    // Only a curve without a mathematical form of its own is converted.
    if (!curve->GetMathCurve() && FAILED(GetCanonicCurve(curve->GetContainer(), curve, candidate)))
        return false;

    const bool isCopy = candidate != curve;
    const std::unique_ptr<KOVMathCurve> form = candidate->GetMathCurve();
    _foundType = form ? KindOfMathCurve(*form) & mask : 0;
    // A copy of an unwanted kind would stay in the container, since no member keeps it for
    // DropResults.
    if (_foundType == 0) {
        if (isCopy)
            RemoveFromItsFactory(candidate);
        return false;
    }
    _curve = candidate;
    _ownsCurve = isCopy;
    return true;
}

// Tries the surface as it stands, then as a free-form tube, then by its procedural definition, and
// last by conversion. Only the last step makes geometry that has to be removed later, so only
// there is _ownsSurface set.
bool KOVRGEGeometryServices::ClassifySurface(const KOVSurface_var& surface, KOVRGEGeometrySearchType mask,
                                             const KOVSurLimits* limits, KOVMmrTTRSClass rgeClass)
{
    if (!surface)
        return false;

    // A surface that is recognised as it stands is never converted, even when its kind is not searched.
    if (const KOVRGEGeometrySearchType kind = KindOfCanonicalSurface(surface, mask))
        return AcceptSurface(surface, kind & mask);
    // Comes before the conversion, but does not hide a free-form cylinder or torus: the tube test
    // refuses those, and they go on to be converted.
    if ((mask & kCircularSweep) && KOVAnswers<KOVNurbsSurface>(surface) &&
        IsConstantRadiusCircularSweep(surface))
        return AcceptSurface(surface, kCircularSweep);
    // A refusal here is not final, as the conversion below still gets its turn.
    if (KOVAnswers<KOVProceduralSurface>(surface) && ClassifyProceduralSurface(surface, mask, rgeClass))
        return true;

    KOVSurface_var canonic;
    if (FAILED(GetCanonicSurface(surface->GetContainer(), surface, canonic, limits)))
        return false;
    // The canonical form is kept and owned when its kind is searched, and otherwise removed at
    // once.
    _ownsSurface = AcceptSurface(canonic, KindOfCanonicalSurface(canonic, mask) & mask);
    if (!_ownsSurface)
        RemoveFromItsFactory(canonic);
    return _ownsSurface;
}

bool KOVRGEGeometryServices::ClassifyProceduralSurface(const KOVSurface_var& surface,
                                                       KOVRGEGeometrySearchType mask,
                                                       KOVMmrTTRSClass rgeClass)
{
    const KOVSurface_var equivalent = EquivalentOf(surface);
    if (!equivalent)
        return false;
    // The prismatic and closed bits lie outside kAll, and masking would lose them: 0x30000 &
    // 0xFFFF is 0. A search for exactly kAll therefore keeps the kind whole, while a mask of
    // 0x20000 cuts a closed prism to 0x20000. A known kind that masks to 0 returns false without
    // the tests below.
    if (const KOVRGEGeometrySearchType kind = KindOfEquivalentSurface(equivalent, mask, rgeClass))
        return AcceptSurface(equivalent, mask == kAll ? kind : kind & mask);

    // An offset of a fillet is still a fillet, and one of a tube still a tube.
    const KOVOffsetSurface_var offset{surface};
    const KOVSurface_var basis = offset ? offset->GetBasisSurface() : surface;
    // A fillet is settled here even when fillets are not searched: for a mask of 0x8000 the kind
    // is 0x2000 & 0x8000 = 0, and the surface is not tried as a tube.
    if (IsConstantRadiusFillet(basis))
        return AcceptSurface(surface, kConstantFillet & mask);
    // The basis tells whether this is a sweep, but the circles are looked for on the surface
    // itself, whose radius an offset changes.
    if ((mask & kCircularSweep) && KOVAnswers<KOVSweepSurface>(basis) &&
        IsConstantRadiusCircularSweep(surface))
        return AcceptSurface(surface, kCircularSweep);
    return false;
}

// A kind of 0 means refusal: _foundType is reset and _surface is left as it was.
bool KOVRGEGeometryServices::AcceptSurface(const KOVSurface_var& surface, KOVRGEGeometrySearchType kind)
{
    _foundType = kind;
    if (kind != 0)
        _surface = surface;
    return kind != 0;
}

HRESULT KOVRGEGeometryServices::GetCanonicCurve(const KOVGeoFactory_var& factory, const KOVCurve_var& curve,
                                                KOVCurve_var& canonic)
{
    if (!factory || !curve)
        return E_INVALIDARG;
    // A modeler error becomes null here and so E_FAIL. The result may be the input curve itself,
    // so a caller must compare the two before it removes anything.
    canonic = KOVGuarded(nullptr, [&] { return KOVJEBCreateCurveToCanonic(factory, curve); });
    return canonic ? S_OK : E_FAIL;
}

HRESULT KOVRGEGeometryServices::GetCanonicSurface(const KOVGeoFactory_var& factory,
                                                  const KOVSurface_var& surface, KOVSurface_var& canonic,
                                                  const KOVSurLimits* limits)
{
    if (!factory || !surface)
        return E_INVALIDARG;
    // The result lies in the factory until the caller removes it. Without limits the fit covers
    // the whole surface.
    canonic = KOVGuarded(nullptr, [&] {
        return KOVJEBCreateSurfaceToCanonic(factory, surface, kCanonicalTolerance,
                                            limits ? *limits : surface->GetLimits());
    });
    return canonic ? S_OK : E_FAIL;
}

bool KOVRGEGeometryServices::IsConstantRadiusFillet(const KOVSurface_var& surface)
{
    // The modeler makes no fillet of varying radius.
    return KOVAnswers<KOVFilletSurface>(surface);
}

// True means that the modeler recognised a tube of one radius. The data are an extra: they are
// filled only when all three section planes are found, and otherwise keep their old content while
// the result is still true.
bool KOVRGEGeometryServices::IsConstantRadiusCircularSweep(const KOVSurface_var& surface,
                                                           CircularSweepDataHolder* data)
{
    if (!KOVAnswers<KOVNurbsSurface>(surface) && !KOVAnswers<KOVSweepSurface>(surface) &&
        !KOVAnswers<KOVOffsetSurface>(surface))
        return false;
    // A tube that is a cylinder or a torus in free form is to be found as what it is. The canonical form is
    // kept by the surface once found, so it is asked first: it settles most free-form surfaces without the
    // search for circles.
    if (KOVSurface_var canonic; SUCCEEDED(GetCanonicSurface(surface->GetContainer(), surface, canonic))) {
        // The form served only as proof that the surface is something simpler, whatever its kind,
        // so it is removed again.
        RemoveFromItsFactory(canonic);
        return false;
    }
    const double tolerance = kTubeToleranceInResolutions * surface->GetTolerance().resolution;
    const auto tube = KOVGuarded(std::nullopt, [&] { return KOVJEBRecognizeTube(surface, tolerance); });
    if (!tube)
        return false;

    if (data) {
        KOVGuarded([&] {
            const auto planeAt = [&, limits = surface->GetLimits()](double ratio) {
                // The parameter that is constant on each circle is the one that moves along the
                // tube. For circles at constant U, the ratios 0, 0.5 and 1 give (0, 0.5), (0.5,
                // 0.5) and (1, 0.5).
                const KOVSurParam through =
                    tube->circles == KOVIsoParameterU ? limits.At(ratio, 0.5) : limits.At(0.5, ratio);
                return ComputeCircularSweepNormalPlane(surface, through, tube->circles);
            };
            const auto start = planeAt(0), middle = planeAt(0.5), end = planeAt(1);
            if (start && middle && end)
                *data = {tube->radius, KOVJEBComputeArea(surface), *start, *middle, *end, true};
        });
    }
    return true;
}

bool KOVRGEGeometryServices::IsEdgeContourClosed(const KOVListPtrKOVCell& cells)
{
    const std::vector<KOVEdge_var> edges = Answering<KOVEdge>(cells);
    // Answering leaves out cells that are not edges, so a difference in size means a mixed list,
    // which is no contour.
    if (edges.empty() || std::ssize(edges) != cells.Size())
        return false;

    const KOVEdge_var& first = edges.front();
    // The resolution of the first edge serves for the whole chain.
    const double tolerance = first->GetTolerance().resolution;
    const auto closesFrom = [&](const KOVVertex_var& vertex) {
        const std::optional<KOVMathPoint> end = EndOfChain(edges, vertex->GetMathPoint(), tolerance);
        return end && end->IsSame(vertex->GetMathPoint(), tolerance);
    };
    // Which end of the first edge joins the second is not known, so both are tried. For A-B, A-C,
    // C-B the walk from A reaches B and breaks off, while the one from B passes A and C and comes
    // back to B.
    return closesFrom(first->GetStartVertex()) || closesFrom(first->GetEndVertex());
}
