// Offers the edges at a picked vertex, or the faces along a picked edge, that line up with a direction.

#include "KOVBody.h"
#include "KOVDictionary.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIBRepAccess.h"
#include "KOVIGeometricalElement.h"
#include "KOVIPrtPart.h"
#include "KOVITTRSAdvisorForSmarterSelection.h"
#include "KOVMathCurve.h"
#include "KOVMathLine.h"
#include "KOVOccurrenceServices.h"
#include "KOVPathElement.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSImplBase.h"
#include "KOVTTRSPLMServices.h"

#include <numbers>

namespace {

// The cells next to the selected one, each with the body of the result that holds it.
struct Neighbours {
    // Entry i of bodies holds entry i of cells. GetNeighbourCellsInPart appends to both together,
    // and the loop in GetAdvisedDescriptors reads both with one index, so neither may be sorted or
    // thinned out alone.
    std::vector<KOVCell_var> cells;
    std::vector<KOVBody_var> bodies;
};

// What the selection resolves to: its cell, and the alias of the body on its highlight path.
struct SelectedCell {
    KOVCell_var cell;
    KOVBaseUnknown_var object;
    // Stays empty when the picked object is itself a cell, or when no named body lies on the path.
    // The search then covers the bodies of the part without regard to their names.
    KOVUnicodeString bodyAlias;
};

// Tries two ways: the object may be a cell itself, or give access to one. In the second case the
// highlight path is also read for the body, which narrows the later search.
std::optional<SelectedCell> CellOf(const KOVBaseUnknown_var& object)
{
    if (const KOVCell_var cell{object})
        return SelectedCell{cell, object, {}};
    const KOVIMmiUseBRepAccess_var access{object};
    const KOVCell_var cell{access ? access->GetCell() : nullptr};
    if (!cell)
        return std::nullopt;
    SelectedCell selected{cell, object, {}};
    const KOVIPathAccess_var highlight{object};
    const KOVPathElement_var path = highlight ? highlight->GetPaths() : nullptr;
    // The first element that answers as a body decides, even if it has no alias. Elements after it
    // are not looked at.
    for (const KOVBaseUnknown_var& element : path ? path->GetElements() : std::vector<KOVBaseUnknown_var>{}) {
        if (KOVAnswers<KOVIBodyRequest>(element)) {
            if (const KOVIAlias_var alias{element})
                selected.bodyAlias = alias->GetAlias();
            break;
        }
    }
    return selected;
}

// The position of the selection's product path; the identity without one.
std::optional<KOVMathTransformation> PositionOf(const PLMIOmbVirtualObjectDescriptor_var& selection)
{
    const std::vector<KOVIPLMComponent_var> path = selection->GetComponentPath();
    KOVMathTransformation position;
    if (path.empty())
        return position;
    PLMI3DPositionServices_var services;
    if (FAILED(KOVInstantiateComponent("PLM3DPositionServices", services)) ||
        FAILED(services->GetPosition(path, position)))
        return std::nullopt;
    return position;
}

// The direction that decides the alignment of a cell, and whether the cell lines up when that direction is
// parallel (a line or an axis) or perpendicular (the normal of a plane) to the given one.
struct Alignment {
    // As AlignmentOf returns it, this is in the coordinates of the cell's own geometry.
    // GetAdvisedDescriptors applies the position before it compares.
    KOVMathVector vector;
    bool alongNormal = false;
};

// The dimension of the selection tells what its neighbours should be: edges around a vertex, faces
// along an edge. A neighbour of another kind fails the analysis and gets no alignment, so the
// caller passes over it.
std::optional<Alignment> AlignmentOf(const KOVCell_var& cell, int selectedDimension)
{
    KOVRGEGeometryServices geometry;
    const KOVEdge_var edge{cell};
    const KOVFace_var face{cell};
    const HRESULT analysed =
        selectedDimension == kVertexDimension
            ? (edge ? geometry.AnalyseCurve(edge->GetCurve(), KOVRGEGeometry::kAll) : E_FAIL)
            : (face ? geometry.AnalyseSurface(face->GetSurface(), KOVRGEGeometry::kAll, nullptr,
                                              KOVMmrNoTTRSClass)
                    : E_FAIL);
    if (FAILED(analysed))
        return std::nullopt;
    // The result is a set of bits, so the order of the tests below matters when several are set:
    // cylinder, plane, line, prismatic. A plane whose axis cannot be read falls through to the
    // later tests, while a cylinder without a readable axis ends here with nothing.
    const KOVRGEGeometrySearchType found = geometry.GetFoundType();
    KOVMathAxis axis;
    if (found & KOVRGEGeometry::kCylinder)
        return SUCCEEDED(geometry.GetSurfaceAxis(axis)) ? std::optional{Alignment{axis.GetThirdDirection()}}
                                                        : std::nullopt;
    if (KOVMathPlane plane; (found & KOVRGEGeometry::kPlane) && SUCCEEDED(geometry.GetPlaneAxis(plane)))
        return Alignment{plane.GetNormal(), true};
    if (found & KOVRGEGeometry::kLine) {
        // The analysis reports only that there is a line, so its direction is read from the
        // mathematical form of the curve. For a face there is no edge, the form stays null and no
        // alignment is returned.
        const std::unique_ptr<KOVMathCurve> form = edge ? edge->GetCurve()->GetMathCurve() : nullptr;
        const KOVMathLine* line = form ? form->As<KOVMathLine>() : nullptr;
        return line ? std::optional{Alignment{line->GetDirection()}} : std::nullopt;
    }
    if ((found & KOVRGEGeometry::kPrismatic) && SUCCEEDED(geometry.GetSurfaceAxis(axis)))
        return Alignment{axis.GetThirdDirection()};
    return std::nullopt;
}

// The tolerance is an angle in radians, like the angle it is compared with.
bool LinesUp(const Alignment& alignment, const KOVMathVector& direction, double tolerance)
{
    const double angle = alignment.vector.GetAngleTo(direction);
    // A plane runs along the direction when its normal is square to it. A normal at exactly pi/2
    // gives a difference of 0 and lines up; a normal parallel to the direction gives pi/2 and does
    // not.
    if (alignment.alongNormal)
        return std::abs(std::numbers::pi / 2 - angle) <= tolerance;
    // Both senses count, because an axis may be stored either way round. An opposite axis gives an
    // angle of pi, and |pi - pi| = 0 passes just as an angle of 0 does.
    return angle <= tolerance || std::abs(std::numbers::pi - angle) <= tolerance;
}

} // namespace

class KOVETTRSAdvisorForSmarterSelection : public KOVTTRSImplBase, public KOVITTRSAdvisorForSmarterSelection {
public:
    HRESULT GetAdvisedDescriptors(const PLMIOmbVirtualObjectDescriptor_var& selection,
                                  std::unique_ptr<KOVListPtrPLMIOmbVirtualObjectDescriptor>* advised,
                                  const KOVMathVector* direction) override;

    // The cells of the part's result bodies next to a cell; with an alias, only in the body of that name.
    static HRESULT GetNeighbourCellsInPart(const SelectedCell& selected, Neighbours& neighbours,
                                           const KOVUnicodeString* bodyAlias);
    static HRESULT AddDescriptor(const KOVCell_var& cell, const PLMIOmbVirtualObjectDescriptor_var& selection,
                                 const KOVBody_var& body,
                                 std::unique_ptr<KOVListPtrPLMIOmbVirtualObjectDescriptor>* advised);
};

KOV_EXTENSION(KOVETTRSAdvisorForSmarterSelection, "KOVTTRSAdvisorServices",
              KOVITTRSAdvisorForSmarterSelection);

// Succeeds once at least one neighbour has been added. Descriptors are appended to a list that the
// caller already holds; if none is found, the list is left as it was and the result is E_FAIL.
HRESULT KOVETTRSAdvisorForSmarterSelection::GetAdvisedDescriptors(
    const PLMIOmbVirtualObjectDescriptor_var& selection,
    std::unique_ptr<KOVListPtrPLMIOmbVirtualObjectDescriptor>* advised, const KOVMathVector* direction)
{
    // The alignment tests cannot go without a direction.
    if (!selection || !advised || !direction)
        return E_INVALIDARG;
    const KOVBaseUnknown_var object = selection->GetObject();
    const std::optional<SelectedCell> selected = object ? CellOf(object) : std::nullopt;
    if (!selected)
        return E_FAIL;
    // The neighbours belong to the same part as the selection, so this one position serves for all
    // of them.
    const std::optional<KOVMathTransformation> position = PositionOf(selection);
    const int dimension = selected->cell->GetDimension();
    // Only a vertex or an edge can be advised on. A picked face ends here, before the part is
    // searched.
    if (!position || (dimension != kVertexDimension && dimension != kEdgeDimension))
        return E_FAIL;

    Neighbours neighbours;
    if (FAILED(GetNeighbourCellsInPart(*selected, neighbours,
                                       selected->bodyAlias.empty() ? nullptr : &selected->bodyAlias)))
        return E_FAIL;

    // Stands until the first descriptor has been added. If a later step breaks off the loop, the
    // result remains S_OK and the descriptors added before it are kept.
    HRESULT result = E_FAIL;
    // Read at the first neighbour that has an alignment and reused for the rest. When no neighbour
    // has one, the precision is not asked for.
    std::optional<double> tolerance;
    for (std::size_t i = 0; i < neighbours.cells.size(); ++i) {
        const KOVCell_var& cell = neighbours.cells[i];
        std::optional<Alignment> alignment = AlignmentOf(cell, dimension);
        if (!alignment)
            continue;
        if (!tolerance) {
            // That of the document of the feature whose result holds the cell.
            const KOVIBRepAccess_var access = KOVBRepDecodeCellInBody(cell, neighbours.bodies[i]);
            KOVTTRSGeometryServices services;
            double precision = 0;
            // Without a tolerance no neighbour can be judged, so the loop ends instead of trying
            // the next cell. Nothing has been added by then, since the tolerance is read before
            // the first comparison, and the call fails.
            if (!access ||
                FAILED(services.GetModelPrecision(precision, KOVAngularResolution, access->GetSupport())))
                break;
            tolerance = precision;
        }
        // Brings the vector from the part's coordinates into those at the root of the product
        // path. The caller's direction is compared as it is, so it has to be given in those same
        // coordinates.
        alignment->vector = *position * alignment->vector;
        if (!LinesUp(*alignment, *direction, *tolerance))
            continue;
        if (FAILED(AddDescriptor(cell, selection, neighbours.bodies[i], advised)))
            break;
        result = S_OK;
    }
    return result;
}

// Returns S_OK with empty lists when the pick does not lead to a part; the caller then has nothing
// to loop over and reports the failure itself.
HRESULT KOVETTRSAdvisorForSmarterSelection::GetNeighbourCellsInPart(const SelectedCell& selected,
                                                                    Neighbours& neighbours,
                                                                    const KOVUnicodeString* bodyAlias)
{
    if (!selected.cell)
        return E_INVALIDARG;
    neighbours = {};
    // A cell lies in no document: the representation is that of the feature that the cell was picked in.
    const KOVIBRepAccess_var access{selected.object};
    const KOVBaseUnknown_var component =
        RepresentationOf(access ? KOVBaseUnknown_var{access->GetSupport()} : selected.object);
    if (!KOVAnswers<KOVIPLMNavRepReference>(component))
        return S_OK;
    const KOVIPsiRepRefApplicativeDataAccess_var data{component};
    const KOVIMmiPrtContainer_var container{data ? data->GetApplicativeContainer(kPartContainerType)
                                                 : nullptr};
    const KOVIPartRequest_var part{container ? container->GetPart() : nullptr};
    if (!part)
        return S_OK;

    const std::vector<KOVISpecObject_var> bodies = part->GetAllBodies(kMfDefault3DView);
    for (const KOVISpecObject_var& body : bodies) {
        const KOVIAlias_var alias{body};
        // The name filters only where there is a choice. A part with a single body is searched
        // whatever that body is called, and a body without an alias is never skipped. With bodies
        // A and B and the alias B, A is passed over.
        if (bodies.size() > 1 && bodyAlias && alias && alias->GetAlias() != *bodyAlias)
            continue;
        const KOVIBodyRequest_var request{body};
        if (!request)
            break;
        for (const KOVIMmiUseGeometricalElement_var& result :
             Answering<KOVIMmiUseGeometricalElement>(request->GetResults(kMfDefault3DView))) {
            const KOVBody_var topology = result->GetBodyResult();
            // A body can have several results, and only one that contains the picked cell can tell
            // its neighbours.
            if (!topology || !topology->Contains(selected.cell))
                continue;
            for (const KOVCell_var& next : topology->GetNeighbours(selected.cell)) {
                // A cell met again in another result is not repeated and keeps the first topology.
                // If one result gives e1 and e2 and the next gives e2 and e3, the cells are e1,
                // e2, e3 and their bodies first, first, second.
                if (AppendOnce(neighbours.cells, next))
                    neighbours.bodies.push_back(topology);
            }
        }
    }
    return neighbours.cells.size() == neighbours.bodies.size() ? S_OK : E_FAIL;
}

// The list is touched only after every step that can fail has succeeded, so a failure leaves it
// unchanged.
HRESULT KOVETTRSAdvisorForSmarterSelection::AddDescriptor(
    const KOVCell_var& cell, const PLMIOmbVirtualObjectDescriptor_var& selection, const KOVBody_var& body,
    std::unique_ptr<KOVListPtrPLMIOmbVirtualObjectDescriptor>* advised)
{
    if (!cell || !selection || !advised || !body)
        return E_INVALIDARG;
    // A bare cell does not tell which feature it belongs to. The descriptor therefore points to an
    // access object built from the cell and its body.
    const KOVBaseUnknown_var access{KOVBRepDecodeCellInBody(cell, body)};
    if (!access)
        return E_FAIL;
    // The new descriptor is made from the selection and then redirected to the neighbour, so the
    // selection itself stays as it was picked.
    const PLMIOmbVirtualObjectDescriptor_var descriptor =
        PLMIOmbVirtualObjectDescriptor::MakeDescriptor(selection);
    if (!descriptor)
        return E_FAIL;
    if (const HRESULT pointed = descriptor->SetObject(access); FAILED(pointed))
        return pointed;
    if (!*advised)
        *advised = std::make_unique<KOVListPtrPLMIOmbVirtualObjectDescriptor>();
    (*advised)->Append(descriptor);
    return S_OK;
}
