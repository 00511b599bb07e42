/*
 * Finds the RGE that stands for a geometry, using a table keyed by cell and body. Registration and
 * lookup both take their keys from GetCellsOfGeometry, so a change there affects the two alike. A
 * lookup first fills an empty table from the container, then tries the key itself, and at last
 * looks for the same element in the results of other features. The container therefore has to be
 * set before the first lookup. Once ChangeComponentState has dropped the table, lookups, additions
 * and removals fail.
 */
#include "KOVWEPDynamicManagerForRGEs.h"

#include "KOVBody.h"
#include "KOVElementQueries.h"
#include "KOVError.h"
#include "KOVIContainer.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIPrtPart.h"
#include "KOVITTRSGeometry.h"
#include "KOVIWireframe.h"
#include "KOVMfServices.h"
#include "KOVPLMInterfaces.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"

KOV_SERVICE(KOVWEPDynamicManagerForRGEs, KOVIWEPDynamicManagerForRGEs);

namespace {

constexpr std::string_view kShapeDesignType = "NUVGeom";

std::vector<KOVIBRepAccess_var> GuardedAccessesOf(const KOVIMfBRep_var& bRep)
{
    return KOVGuarded({}, [&] { return BRepAccessesOf(bRep); });
}

std::vector<KOVIBRepAccess_var> GuardedDecode(const KOVIBRepAccess_var& access,
                                              const KOVISpecObject_var& feature)
{
    return KOVGuarded({}, [&] { return access->DecodeIn(feature); });
}

// Accesses without a cell are passed over, and a cell reached through several accesses is listed
// once.
void AppendCellsOf(const std::vector<KOVIBRepAccess_var>& accesses, std::vector<KOVBaseUnknown_var>& cells)
{
    for (const KOVIBRepAccess_var& access : accesses) {
        if (const KOVCell_var cell = access->GetCell())
            AppendOnce(cells, cell);
    }
}

// What was selected inside a functional shape also goes by its cells at the end of that shape's history.
std::vector<KOVIBRepAccess_var> AccessesAfterFunctionalShape(const KOVIBRepAccess_var& access)
{
    const KOVISpecObject_var selecting = access->GetSelectingFeature();
    if (!selecting || !KOVAnswers<KOVIPrtFunctionalShape>(selecting->GetFather()))
        return {};
    KOVBaseUnknown_var last;
    // When the selecting feature is itself the last one, its cells are those the caller already
    // has.
    if (FAILED(KOVRGEGeometryServices::GetLastSingleChildren(selecting, last)) || last == selecting)
        return {};
    return access->DecodeIn(KOVISpecObject_var{last});
}

// The forms are tried from the most direct to the least: the access itself, the one that
// corresponds to a geometry access, then the first of a boundary representation. Null means that
// the search by name cannot be made.
KOVIBRepAccess_var BRepAccessOf(const KOVBaseUnknown_var& geometry)
{
    if (KOVIBRepAccess_var access{geometry})
        return access;
    if (const KOVIMmiGeometryAccess_var geometryAccess{geometry})
        return CorrespondingBRepAccessOf(geometryAccess);
    const std::vector<KOVIBRepAccess_var> accesses = GuardedAccessesOf(KOVIMfBRep_var{geometry});
    return accesses.empty() ? nullptr : accesses.front();
}

// The result of a point, curve or plane feature, which is the same thing as its one cell; else null.
KOVBody_var ResultIfLoneCell(const KOVISpecObject_var& feature, int dimension)
{
    const KOVIGeometricalElement_var element{feature};
    // An axis system is refused even if it is a geometrical element, and from faces upwards the
    // feature has to be a plane.
    if (!element || KOVAnswers<KOVIMf3DAxisSystem>(feature))
        return nullptr;
    if (dimension >= kFaceDimension && !KOVAnswers<KOVIMfPlane>(feature))
        return nullptr;
    const KOVBody_var body = element->GetBodyResult();
    return KOVMfTopoServices::GetLowDimension(body) == dimension ? body : nullptr;
}

KOVIMf3DBehavior_var BehaviorOf(const KOVBaseUnknown_var& geometry)
{
    KOVIGeometricalElement_var result;
    KOVRGEGeometryServices::GetFeatResultOut(KOVIMmiGeometryAccess_var{geometry}, result);
    return KOVIMf3DBehavior_var{result};
}

bool BehaveAlike(const KOVBaseUnknown_var& first, const KOVBaseUnknown_var& second)
{
    const KOVIMf3DBehavior_var a = BehaviorOf(first), b = BehaviorOf(second);
    // Only a known difference counts: if the behaviour of either is unknown, the two are taken to
    // be alike.
    return !a || !b || (a->IsASolid() == b->IsASolid() && a->IsAShape() == b->IsAShape());
}

// The RGE must reference a geometry that behaves like the one asked about. If that is a geometry
// access, its cells must also be connected, and a failure to find that out counts as not
// connected.
bool CanStandFor(const KOVIRGE_var& rge, const KOVBaseUnknown_var& geometry)
{
    const KOVBaseUnknown_var referenced = ReferencedGeometryOf(rge);
    if (!referenced || !BehaveAlike(referenced, geometry))
        return false;
    bool connected = false;
    return !KOVAnswers<KOVIMmiGeometryAccess>(referenced) ||
           (SUCCEEDED(KOVTTRSServices::AllCellsConnected(referenced, connected)) && connected);
}

} // namespace

HRESULT KOVWEPDynamicManagerForRGEs::GetRGEForGeometry(const KOVBaseUnknown_var& geometry, KOVIRGE_var& rge,
                                                       bool check)
{
    rge = nullptr;
    if (!geometry || !_table)
        return E_FAIL;
    FillIfEmpty();

    const Keys keys = GetCellsOfGeometry(geometry);
    for (const KOVBaseUnknown_var& cell : keys.cells) {
        rge = FindRGEForCell(geometry, cell, keys.body);
        if (rge)
            break;
    }
    // The check is made on the first RGE found. If it fails, the remaining cells are not tried and
    // the answer is E_FAIL with a null RGE.
    if (rge && check && !CanStandFor(rge, geometry))
        rge = nullptr;
    return rge ? S_OK : E_FAIL;
}

HRESULT KOVWEPDynamicManagerForRGEs::AddRGE(const KOVIRGE_var& rge, const KOVBaseUnknown_var& cell,
                                            bool check)
{
    if (!rge || !_table)
        return E_FAIL;
    // With a cell given, the RGE takes over an entry that exists already: Replace fails for an
    // unknown cell and adds nothing.
    if (cell) {
        if (KOVIRGE_var holder; check && SUCCEEDED(GetRGEForGeometry(cell, holder, true)))
            return E_FAIL;
        return _table->Replace(cell, GetCellsOfGeometry(cell).body, rge);
    }

    const KOVBaseUnknown_var geometry = ReferencedGeometryOf(rge);
    if (!geometry)
        return E_FAIL;
    HRESULT result = E_FAIL;
    const Keys keys = GetCellsOfGeometry(geometry);
    // The RGE is registered under each cell of its geometry. With the check on, the loop stops at
    // the first cell that already leads to an RGE, and the cells before it stay registered. The
    // result is that of the last insertion, so it is E_FAIL if the first cell was taken.
    for (const KOVBaseUnknown_var& ownCell : keys.cells) {
        if (check && FindRGEForCell(geometry, ownCell, keys.body))
            break;
        result = _table->Insert(ownCell, keys.body, rge); // it takes over a stale entry
    }
    return result;
}

HRESULT KOVWEPDynamicManagerForRGEs::FillFromContainer()
{
    const KOVIContainer_var container = _container.Lock();
    if (!_table || !container)
        return E_FAIL;
    // The check must stay off here. It would look the cell up, find the table still empty and come
    // back to this method without end. Members that cannot be registered are skipped and do not
    // change the result.
    for (const KOVBaseUnknown_var& member : container->ListMembers(IIDOf<KOVIRGE>()))
        AddRGE(KOVIRGE_var{member}, nullptr, false);
    return S_OK;
}

HRESULT KOVWEPDynamicManagerForRGEs::RemoveRGE(const KOVIRGE_var& rge, const KOVBaseUnknown_var& cell)
{
    if (!rge || !_table)
        return E_FAIL;
    KOVIRGE_var holder;
    if (cell) {
        if (FAILED(GetRGEForGeometry(cell, holder, true)))
            return E_FAIL;
        return _table->Remove(cell, GetCellsOfGeometry(cell).body);
    }

    const KOVBaseUnknown_var geometry = ReferencedGeometryOf(rge);
    if (!geometry) {
        // Without a geometry there are no keys to look under, so the table is searched by position
        // for the RGE itself.
        for (int position = 0; position < _table->GetCount() && holder != rge; ++position)
            _table->GetRGEAt(position, &holder);
        if (holder == rge)
            _table->Purge();
        return E_FAIL;
    }

    HRESULT result = E_FAIL;
    const Keys keys = GetCellsOfGeometry(geometry);
    for (const KOVBaseUnknown_var& ownCell : keys.cells) {
        if (FindRGEForCell(geometry, ownCell, keys.body))
            result = _table->Purge();
    }
    return result;
}

HRESULT KOVWEPDynamicManagerForRGEs::SetContainer(const KOVIContainer_var& container)
{
    if (!container)
        return E_FAIL;
    // Nothing is read from the container yet; the table is filled at the first lookup that finds
    // it empty.
    _container = container;
    return S_OK;
}

int KOVWEPDynamicManagerForRGEs::GetCount()
{
    // -1 tells a table that was given up from one that is merely empty.
    return _table ? _table->GetCount() : -1;
}

HRESULT KOVWEPDynamicManagerForRGEs::PrintStatistics()
{
    return _table ? _table->PrintStatistics() : E_FAIL;
}

HRESULT KOVWEPDynamicManagerForRGEs::GetCell(int position, KOVBaseUnknown_var& cell)
{
    return _table ? _table->GetCellAt(position, &cell) : E_FAIL;
}

HRESULT KOVWEPDynamicManagerForRGEs::GetRGE(int position, KOVIRGE_var& rge)
{
    return _table ? _table->GetRGEAt(position, &rge) : E_FAIL;
}

HRESULT KOVWEPDynamicManagerForRGEs::RemoveAt(int position)
{
    if (position < 0)
        return E_INVALIDARG;
    return _table ? _table->RemoveAt(position) : E_FAIL;
}

HRESULT KOVWEPDynamicManagerForRGEs::ChangeComponentState()
{
    _table.reset();
    _container = nullptr;
    return S_OK;
}

// A geometry may answer to several of these interfaces, so the order of the tests decides its key.
// The list of cells that comes back has at least one member, as callers expect, because a geometry
// without cells stands for itself.
KOVWEPDynamicManagerForRGEs::Keys
KOVWEPDynamicManagerForRGEs::GetCellsOfGeometry(const KOVBaseUnknown_var& geometry) const
{
    std::vector<KOVBaseUnknown_var> cells;
    KOVBody_var body;

    if (const KOVITTRSGeometry_var whole{geometry}) {
        cells = {KeyOfWhole(geometry)};
        whole->GetBody(body);
    } else if (const KOVIBRepAccess_var access{geometry}) {
        AppendCellsOf({access}, cells);
        // These cells come after the direct ones, so a lookup prefers the cell that was selected.
        AppendCellsOf(AccessesAfterFunctionalShape(access), cells);
        body = access->GetBody();
    } else if (const KOVIMmiGeometryAccess_var geometryAccess{geometry}) {
        KOVListValKOVBaseUnknown_var listed;
        // The body is asked for only when there are cells. Otherwise the geometry is its own key,
        // with a null body.
        if (SUCCEEDED(KOVRGEGeometryServices::Get_GeomAccess_Cells(geometryAccess, listed)) &&
            !listed.IsEmpty())
            KOVRGEGeometryServices::Get_GeomAccess_Body(geometryAccess, body);
        cells.assign(listed.begin(), listed.end());
    } else if (const KOVIMfBRep_var bRep{geometry}) {
        AppendCellsOf(GuardedAccessesOf(bRep), cells);
        body = bRep->GetBody();
    } else if (const KOVIGeometricalElement_var element{geometry}) {
        body = element->GetBodyResult();
        // One cell of the highest dimension stands for the whole result of the feature.
        if (body && !body->GetCells().empty())
            cells = {body->GetCells(body->GetDimension()).front()};
    }

    if (cells.empty())
        cells = {geometry};
    return {std::move(cells), body};
}

// An occurrence has many forms, one for each root: the key is its form in the product it shares with the set.
KOVBaseUnknown_var KOVWEPDynamicManagerForRGEs::KeyOfWhole(const KOVBaseUnknown_var& geometry) const
{
    // The RGE at position 0 serves as a sample of the set. If it is missing or gone, there is
    // nothing to find a common product with, and the geometry stays its own key.
    KOVIRGE_var anyRGE;
    if (!KOVAnswers<KOVIPLMNavOccurrence>(geometry) || FAILED(_table->GetRGEAt(0, &anyRGE)))
        return geometry;

    KOVIPLMNavOccurrence_var occurrence, setOccurrence;
    KOVIPrdObject_var commonFather, setProduct;
    if (FAILED(KOVRGEGeometryServices::GetOccurrenceInCommonFatherProduct(
            anyRGE, geometry, occurrence, setOccurrence, commonFather, setProduct)))
        return geometry;
    return occurrence;
}

KOVIRGE_var KOVWEPDynamicManagerForRGEs::FindRGEForCell(const KOVBaseUnknown_var& geometry,
                                                        const KOVBaseUnknown_var& cell,
                                                        const KOVBaseUnknown_var& body)
{
    FillIfEmpty();
    // The direct lookup comes first because the search through other features decodes the access
    // in each of them.
    if (KOVIRGE_var rge = Find(cell, body))
        return rge;
    const KOVIBRepAccess_var access = BRepAccessOf(geometry);
    return access ? FindInOtherResults(access) : nullptr;
}

// The same name may be registered under its cell in another feature's result. The last match wins.
KOVIRGE_var KOVWEPDynamicManagerForRGEs::FindInOtherResults(const KOVIBRepAccess_var& access) const
{
    const KOVISpecObject_var support = access->GetSupport();
    if (!support)
        return nullptr;
    // If the support is of this type, only features of the same type are searched.
    const bool isShapeDesign = support->IsSubTypeOf(kShapeDesignType);

    const auto findUnder = [&](const KOVIBRepAccess_var& twin) -> KOVIRGE_var {
        // The twin must have the same dimension and lead back to exactly one element in the
        // support. One that decodes into two faces there is refused, since it could not tell which
        // of them is meant.
        const bool isSameElement =
            twin->GetDimension() == access->GetDimension() && GuardedDecode(twin, support).size() == 1;
        if (!isSameElement || !twin->GetCell())
            return nullptr;
        if (KOVIRGE_var rge = twin->GetBody() ? Find(twin->GetCell(), twin->GetBody()) : nullptr)
            return rge;
        // Failing that, the support may be registered as a whole, with its result as the body,
        // provided that this result is no more than the one cell.
        const KOVBody_var result = ResultIfLoneCell(support, access->GetDimension());
        return result ? Find(support, result) : nullptr;
    };

    KOVIRGE_var found;
    for (const KOVISpecObject_var& feature : KOVGuarded({}, [&] { return access->GetFeatureList(); })) {
        if (!feature || (isShapeDesign && !feature->IsSubTypeOf(kShapeDesignType)))
            continue;
        for (const KOVIBRepAccess_var& twin : GuardedDecode(access, feature)) {
            if (const KOVIRGE_var rge = findUnder(twin)) {
                found = rge;
                // This leaves only the twins of the present feature. The features after it are
                // still searched and may replace what was found.
                break;
            }
        }
    }
    return found;
}

KOVIRGE_var KOVWEPDynamicManagerForRGEs::Find(const KOVBaseUnknown_var& cell,
                                              const KOVBaseUnknown_var& body) const
{
    KOVIRGE_var rge;
    // The status is dropped, as the handle stays null when there is no live entry.
    _table->Find(cell, body, rge);
    return rge;
}

void KOVWEPDynamicManagerForRGEs::FillIfEmpty()
{
    // A container that yields no entries is read again at each lookup, so RGEs that join it later
    // are found.
    if (_table->GetCount() == 0)
        FillFromContainer();
}
