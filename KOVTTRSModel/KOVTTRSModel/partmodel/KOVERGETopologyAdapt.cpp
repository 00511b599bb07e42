/*
 * Supplies the steps that RGE topology classes share: reading the cells and the placement behind a
 * feature connector, decoding a B-rep in a feature into cells and bodies, and putting the cell of
 * highest dimension first. Cells and bodies travel as two parallel lists, the body at one position
 * belonging to the cell at the same position, so what fills or reorders one does the same to the
 * other. Nothing is kept between calls. The level at which the RGE was created decides, through
 * RangesItsCells, whether a caller should reorder at all.
 */
#include "KOVERGETopologyAdapt.h"

#include "KOV4x4Matrix.h"
#include "KOVBody.h"
#include "KOVError.h"
#include "KOVIConnector.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVINUVFeatures.h"
#include "KOVISpecObject.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVSettings.h"
#include "KOVTTRSQueries.h"

namespace {

// Version, release and service pack, in the order in which RangesItsCells unpacks them.
constexpr KOVLevelInfo kFirstRangedLevel{5, 10, 0};

// An element that answers both interfaces is read through its geometry access, which is asked
// first. One that answers neither gives an empty list, not an error.
std::vector<KOVCell_var> CellsOfConnected(const KOVBaseUnknown_var& element)
{
    if (const KOVIMfGeometryAccess_var geometry{element})
        return geometry->GetCells();
    if (const KOVIBRepAccess_var access{element})
        return access->GetCells();
    return {};
}

// A rotation, not a swap, so the elements passed over keep their order: index 2 in {a, b, c, d}
// gives {c, a, b, d}. The index counts from 0, unlike the lists' own brackets, and must lie inside
// the list.
void MoveToFront(KOVListValKOVBaseUnknown_var& list, std::ptrdiff_t index)
{
    std::rotate(list.begin(), list.begin() + index, list.begin() + index + 1);
}

} // namespace

HRESULT KOVERGETopologyAdapt::GetMatrixFromRGETransfo(const KOVMathTransformation* transformation,
                                                      KOV4x4Matrix& matrix) const
{
    if (!transformation)
        return E_FAIL;
    matrix = KOV4x4Matrix{*transformation};
    return S_OK;
}

// The placement is read even when only cells are asked for, so a connector without one fails
// before either output is touched.
HRESULT KOVERGETopologyAdapt::AnalyseRGE(KOVListPtrKOVCell* cells,
                                         KOVMathTransformation* transformation) const
{
    const KOVIConnector_var connector{ReferencedGeometryOf(KOVIRGE_var{this})};
    const KOVBaseUnknown_var connected = connector ? connector->GetConnectedElement() : nullptr;
    if (!connected)
        return E_FAIL;
    const std::optional<KOVMathTransformation> placement = connector->GetTransformation();
    if (!placement)
        return E_FAIL;

    // The status of AppendCell is dropped: an element without cells still ends in S_OK with an
    // empty list, so a caller that needs a cell must test the list.
    if (cells) {
        cells->RemoveAll();
        AppendCell(KOVListValKOVBaseUnknown_var{CellsOfConnected(connected)}, cells);
    }
    if (transformation)
        *transformation = *placement;
    return cells || transformation ? S_OK : E_FAIL;
}

HRESULT KOVERGETopologyAdapt::AppendCell(const KOVListValKOVBaseUnknown_var& elements,
                                         KOVListPtrKOVCell* cells) const
{
    if (!cells)
        return E_FAIL;
    // Elements that are no cells drop out here, and comparing the counts reveals it: 3 elements
    // with 2 cells append 2 and return E_FAIL. An empty input compares 0 with 0 and succeeds.
    const std::vector<KOVCell_var> found = Answering<KOVCell>(elements);
    cells->AppendAll(found);
    return std::ssize(found) == elements.Size() ? S_OK : E_FAIL;
}

HRESULT KOVERGETopologyAdapt::GetCellAndBodiesFromGeom(const KOVIMfBRep_var& bRep,
                                                       const KOVBaseUnknown_var& feature,
                                                       KOVListValKOVBaseUnknown_var* cells,
                                                       KOVListValKOVBaseUnknown_var* bodies) const
{
    if (!bRep || !feature || !cells || !bodies)
        return E_FAIL;
    // S_OK says only that the arguments were usable. Whether anything was decoded shows in the
    // lists, which are added to and not cleared.
    AppendCellsAndBodies(KOVGuarded({}, [&] { return bRep->GetBRepAccesses(KOVISpecObject_var{feature}); }),
                         *cells, *bodies);
    return S_OK;
}

void KOVERGETopologyAdapt::AppendCellsAndBodies(const std::vector<KOVIBRepAccess_var>& accesses,
                                                KOVListValKOVBaseUnknown_var& cells,
                                                KOVListValKOVBaseUnknown_var& bodies)
{
    for (const KOVIBRepAccess_var& access : accesses) {
        const KOVCell_var cell = access ? access->GetCell() : nullptr;
        // The two appends happen together or not at all, which keeps the lists parallel.
        if (const KOVBody_var body = cell ? access->GetBody() : nullptr) {
            cells.Append(cell);
            bodies.Append(body);
        }
    }
}

bool KOVERGETopologyAdapt::IsCreatedByPrecedentRelease(const KOVBaseUnknown_var& object, int version,
                                                       int release, int servicePack) const
{
    // Starting from true makes an object count as older when the service cannot be created.
    // RangesItsCells then answers false, and the cells stay in the order in which they were found.
    bool isOlder = true;
    KOVITTRSVersionningServices_var versions;
    if (SUCCEEDED(CreateKOVITTRSVersionningServices(versions)))
        versions->IsCreatedBeforeRelease(object, version, release, servicePack, isOlder);
    return isOlder;
}

bool KOVERGETopologyAdapt::RangesItsCells() const
{
    const auto [version, release, servicePack] = kFirstRangedLevel;
    return !IsCreatedByPrecedentRelease(this, version, release, servicePack);
}

int KOVERGETopologyAdapt::ThicknessSenseOf(const KOVBaseUnknown_var& surface)
{
    const KOVINUVThickness_var thickness{surface};
    // Whatever a failed call leaves in sense is ignored, and 1 is returned instead.
    int sense = 1;
    return thickness && SUCCEEDED(thickness->GetOrientation(sense)) ? sense : 1;
}

HRESULT KOVERGETopologyAdapt::RangeCellsAndBodies(KOVListValKOVBaseUnknown_var* cells,
                                                  KOVListValKOVBaseUnknown_var* bodies) const
{
    if (!cells || !bodies)
        return E_FAIL;
    // Lists of different lengths are left as they are, since an index found in one would not lead
    // to its partner in the other.
    if (cells->Size() < 2 || cells->Size() != bodies->Size())
        return S_OK;

    // An element that is no cell ranks at -1, below a vertex at 0, so it cannot pass in front of a
    // real cell.
    const auto dimensionOf = [](const KOVBaseUnknown_var& element) {
        const KOVCell_var cell{element};
        return cell ? cell->GetDimension() : -1;
    };
    // Among equals max_element gives the first: dimensions {1, 2, 2} give index 1 and become {2,
    // 1, 2}. The bodies then make the same move.
    const std::ptrdiff_t highest = std::ranges::max_element(*cells, {}, dimensionOf) - cells->begin();
    MoveToFront(*cells, highest);
    MoveToFront(*bodies, highest);
    return S_OK;
}
