// The object itself, and the lists, groups and measures that its derivations share.

#include "KOVTTRSCreationServices.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVBody.h"
#include "KOVIBRepAccess.h"
#include "KOVIContainer.h"
#include "KOVIPrtPart.h"
#include "KOVIRGETopology.h"
#include "KOVITTRSFactory.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVIWEPMCXServices.h"
#include "KOVPassedOnQuestion.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSPLMServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSUtility.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

namespace {

// Tries the annotation view first, and falls back on the part that holds the source's feature.
// Null when neither is found.
KOVBaseUnknown_var ContextOf(const KOVITTRS_var& ttrs)
{
    KOVBaseUnknown_var view;
    KOVTTRSMdl_FetchMBDPLMRefFromLinkable(KOVILinkableObject_var{ttrs}, view);
    if (view)
        return view;
    const KOVISpecObject_var feature{ttrs};
    const KOVIPrtContainer_var container{feature ? feature->GetFeatContainer() : nullptr};
    return container ? container->GetPart() : nullptr;
}

// The selection, in the product it comes from, of the geometry that an RGE has imported.
KOVIBRepAccess_var ImportedAccessOf(const KOVIRGE_var& rge)
{
    // Each step may come back empty, and any gap gives null. GetCellsAndBodiesFromImport turns
    // that into a failure, on which GetCellsAndBodies falls back to the RGE's own topology.
    KOVIWEPMCXServices_var services;
    KOVBaseUnknown_var geometry = ReferencedGeometryOf(rge), plo;
    if (!geometry || FAILED(CreateKOVIWEPMCXServices(services)) ||
        FAILED(services->GetPLOContext(geometry, plo)))
        return nullptr;
    const KOVIPathAccess_var paths{plo};
    const KOVPathElement_var path = paths ? paths->GetPaths() : nullptr;
    return path ? path->Search<KOVIBRepAccess>() : nullptr;
}

bool SearchCylinderOrPlane(KOVRGEGeometryServices& geometry, const KOVBaseUnknown_var& rge)
{
    // One search accepts both types, so success does not tell which was found. AddToGroup learns
    // it from the getter that succeeds.
    geometry.SetSearchedType(KOVRGEGeometry::kCylinder | KOVRGEGeometry::kPlane);
    return SUCCEEDED(geometry.SearchGeometry(KOVIRGE_var{rge}));
}

// Joins the first group that matches, or else opens `fresh` while there is room for it.
template <class Group, class Matches>
bool Join(std::vector<Group>& groups, std::size_t capacity, const Group& fresh, Matches matches)
{
    // Only the positions are added, so later entries are still compared with the first member and
    // a group cannot drift. With a tolerance of 0.001, coaxial radii 5, 5.0008 and 5.0016 give two
    // groups: the third is 0.0016 from the first. A full set still takes entries that match one of
    // its groups.
    if (const auto group = std::ranges::find_if(groups, matches); group != groups.end())
        group->members.AppendAll(fresh.members);
    else if (groups.size() < capacity)
        groups.push_back(fresh);
    else
        return false;
    return true;
}

} // namespace

KOVTTRSCreationServices::KOVTTRSCreationServices(const KOVITTRS_var& ttrs)
    : _ttrs{ttrs}, _nature{NatureOf(ttrs)}
{
    // The result is dropped, as a constructor cannot return it. Without a factory, TTRSOf gives
    // null and the derivations that rest on it fail.
    GetTTRSFactoryFromTTRS();
}

HRESULT KOVTTRSCreationServices::GetTTRSFactoryFromTTRS()
{
    KOVITTRSSetManagementServices_var sets;
    if (!_ttrs || FAILED(CreateKOVITTRSSetManagementServices(sets)))
        return E_FAIL;
    // Set before the factory is asked for, so the context is there even when that request fails.
    _context = ContextOf(_ttrs);
    return sets->GetTTRSFactory(_ttrs, _factory);
}

HRESULT KOVTTRSCreationServices::CreateSupportTTRS(KOVITTRS_var* support)
{
    KOVListValKOVBaseUnknown_var rges;
    CreateRGEList(rges);
    // A null `support` is caught here, before any TTRS is made, and the caller's handle is written
    // only on success.
    const KOVITTRS_var created = support ? TTRSOf(rges) : nullptr;
    if (!created)
        return E_FAIL;
    *support = created;
    return S_OK;
}

// Succeeds even when no RGE was found, so the return code says nothing about the content of the
// list.
HRESULT KOVTTRSCreationServices::CreateRGEList(KOVListValKOVBaseUnknown_var& rges)
{
    CreateRGEList();
    if (_rges && !_rges->IsEmpty())
        rges = *_rges;
    return S_OK;
}

HRESULT KOVTTRSCreationServices::CreateSupportTTRSList()
{
    if (_supports)
        return S_FALSE;
    if (!_ttrs)
        return E_FAIL;
    // A source that is no node is its own single support.
    if (_nature != KOVMmrNodeTTRS) {
        _supports = {_ttrs};
        return S_OK;
    }
    CreateSupportTTRSList(_ttrs);
    return _supports->IsEmpty() ? E_FAIL : S_OK;
}

HRESULT KOVTTRSCreationServices::CreateSupportTTRSList(const KOVITTRS_var& ttrs)
{
    if (!ttrs)
        return E_INVALIDARG;
    // Created before the descent, so that nested nodes append to the same list and the caller can
    // test it for emptiness even when nothing was added.
    if (!_supports)
        _supports.emplace();
    // A damaged document may list a node below itself: the descent passes over a node that it is in.
    return KOVPassedOnQuestion::Ask(ttrs.get(), "CreateSupportTTRSList", [&] {
        // Depth first, in component order: a node listing A, a node of B and C, then D gives A, B,
        // C, D. The positions in the RGE list follow from this order.
        for (const KOVITTRS_var& component : ComponentsOf<KOVITTRS>(ttrs)) {
            if (IsNode(component))
                CreateSupportTTRSList(component);
            else
                _supports->Append(component);
        }
        return HRESULT{S_OK};
    });
}

HRESULT KOVTTRSCreationServices::CreateRGEList()
{
    if (_rges)
        return S_FALSE;
    if (FAILED(CreateSupportTTRSList()))
        return E_FAIL;
    // From here on the list counts as built, even if it stays empty. Groups and rings refer to its
    // entries by position, counted from 1, so it must not be reordered afterwards.
    _rges.emplace();
    HRESULT result = E_FAIL;
    for (const KOVITTRS_var& support : Answering<KOVITTRS>(*_supports)) {
        KOVListValKOVBaseUnknown_var components;
        result = support->GetComponents(components);
        _rges->AppendAll(components);
    }
    return result;
}

HRESULT KOVTTRSCreationServices::ClassRGEs()
{
    // The flag is raised before the work, so a failed attempt is not repeated and later calls give
    // S_OK. Whether the groups cover every RGE is told by _allClassified alone.
    if (std::exchange(_classified, true))
        return S_OK;
    if (FAILED(CreateRGEList()))
        return E_FAIL;
    // An empty list counts as not classified. Otherwise the loop stops at the first RGE that fits
    // nowhere, and the groups keep those before it.
    _allClassified = !_rges->IsEmpty();
    for (int position = 1; _allClassified && position <= _rges->Size(); ++position)
        _allClassified = AddToGroup(position);
    return S_OK;
}

bool KOVTTRSCreationServices::AddToGroup(int position)
{
    KOVRGEGeometryServices geometry;
    if (!SearchCylinderOrPlane(geometry, (*_rges)[position]))
        return false;

    // The plane is tried first, and an RGE that has one never reaches the cylinder test. A fifth
    // distinct plane is refused, but a fifth RGE on a known plane joins its group.
    if (PlaneGroup flat{{position}, {}}; SUCCEEDED(geometry.GetPlaneAxis(flat.plane))) {
        return Join(_planeGroups, kMaxGroups, flat, [&](const PlaneGroup& group) {
            return KOVTTRSUtility::GetRelation(group.plane, flat.plane) == KOVTTRSCoincidentPlanes;
        });
    }
    CylinderGroup round{{position}, {}};
    return SUCCEEDED(geometry.GetCylinderRadius(round.radius)) &&
           SUCCEEDED(geometry.GetSurfaceAxis(round.axis)) &&
           Join(_cylinderGroups, kMaxGroups, round, [&](const CylinderGroup& group) {
               return std::abs(group.radius - round.radius) <= kTolerance &&
                      IsCoaxial(group.axis, round.axis);
           });
}

bool KOVTTRSCreationServices::SortParallelPlanes()
{
    // Two groups or fewer need no reordering, and are accepted without checking that they are
    // parallel.
    if (_planeGroups.size() <= 2)
        return true;
    if (_planeGroups.size() % 2 != 0)
        return false;
    // Groups A, B, A', B', with A parallel to A' and B to B', become A, A', B, B': the partner of
    // A at index 2 changes places with index 1, then B finds B' beside it. Whole groups move, so
    // their positions in the RGE list stay valid.
    for (auto first = _planeGroups.begin(); first != _planeGroups.end(); first += 2) {
        const auto partner = std::find_if(first + 1, _planeGroups.end(), [&](const PlaneGroup& group) {
            return KOVTTRSUtility::GetRelation(first->plane, group.plane) == KOVTTRSParallelPlanes;
        });
        if (partner == _planeGroups.end())
            return false;
        if (partner != first + 1)
            std::iter_swap(first + 1, partner);
    }
    return true;
}

bool KOVTTRSCreationServices::IsCoaxial(const KOVMathAxis& a, const KOVMathAxis& b)
{
    // Parallel axes alone may lie side by side, so the line between the origins must run along
    // them too. For axes along Z, origins (0,0,0) and (0,0,50) pass, while (0,0,0) and (10,0,0) do
    // not.
    return KOVTTRSUtility::IsParallel(a.GetThirdDirection(), b.GetThirdDirection()) &&
           KOVTTRSUtility::IsParallel(b.GetOrigin() - a.GetOrigin(), a.GetThirdDirection());
}

// The cylinders of a hole come after its planes.
double KOVTTRSCreationServices::GetCylinderRadius(const KOVListValKOVBaseUnknown_var& rges,
                                                  KOVMmrTTRSSurfaceCanonicity kind)
{
    const int planes = kind == KOVCanonicityRoundedRectangularPinHole ? 4 : 2;
    KOVRGEGeometryServices geometry;
    double radius = 0;
    // Positions count from 1, so the first cylinder is entry 5 of a rounded rectangular hole and
    // entry 3 of the other kinds. A shorter list gives 0.
    if (rges.Size() > planes && SearchCylinderOrPlane(geometry, rges[planes + 1]))
        geometry.GetCylinderRadius(radius);
    return radius;
}

double KOVTTRSCreationServices::GetParallelPlaneDistance(const KOVListValKOVBaseUnknown_var& supports,
                                                         KOVMmrTTRSSurfaceCanonicity kind, bool first)
{
    // The first pair is entries 1 and 2, the second 3 and 4. The size must exceed `position`
    // because the entry after it is read too.
    const int position = first ? 1 : 3;
    if (supports.Size() <= position)
        return 0;
    const KOVITTRS_var a{supports[position]}, b{supports[position + 1]};
    // The second pair of an elongated hole is its round ends, which have axes and no planes, so
    // the distance between the axes is measured.
    if (!first && kind == KOVCanonicityElongatedPinHole) {
        const std::optional<KOVMathLine> axisA = LineOf(a), axisB = LineOf(b);
        return axisA && axisB ? axisA->DistanceTo(*axisB) : 0;
    }
    const std::optional<KOVMathPlane> planeA = PlaneOf(a), planeB = PlaneOf(b);
    // Measured from one plane to the origin of the other, which is the gap between them only when
    // they are parallel. That is not checked here.
    return planeA && planeB ? planeA->UnsignedDistanceTo(planeB->GetOrigin()) : 0;
}

KOVITTRS_var KOVTTRSCreationServices::TTRSOf(KOVListValKOVBaseUnknown_var components) const
{
    KOVITTRS_var ttrs;
    // The null test lets calls be nested: a component that could not be made gives no TTRS,
    // instead of one with fewer components.
    if (!_factory || Contains(components, nullptr) || FAILED(_factory->CreateTTRS(components, ttrs)))
        return nullptr;
    return ttrs;
}

// Keeps the order of `positions`, which count from 1 and must lie within the list.
KOVListValKOVBaseUnknown_var KOVTTRSCreationServices::Pick(const KOVListValKOVBaseUnknown_var& list,
                                                           const KOVRawCollint& positions)
{
    KOVListValKOVBaseUnknown_var picked;
    for (const int position : positions)
        picked.Append(list[position]);
    return picked;
}

HRESULT KOVTTRSCreationServices::GetCellsAndBodies(const KOVIRGE_var& rge,
                                                   KOVListValKOVBaseUnknown_var& cells,
                                                   KOVListValKOVBaseUnknown_var& bodies)
{
    if (!rge)
        return E_INVALIDARG;
    if (SUCCEEDED(GetCellsAndBodiesFromImport(rge, cells, bodies)))
        return S_OK;
    const KOVIRGETopology_var topology{rge};
    return topology ? topology->GetCellsAndBodies(cells, bodies) : E_FAIL;
}

HRESULT KOVTTRSCreationServices::GetCellsAndBodiesFromImport(const KOVIRGE_var& rge,
                                                             KOVListValKOVBaseUnknown_var& cells,
                                                             KOVListValKOVBaseUnknown_var& bodies)
{
    if (!rge)
        return E_INVALIDARG;
    // Emptied before the import is looked for, so a failure hands empty lists to the fallback in
    // GetCellsAndBodies.
    cells.RemoveAll();
    bodies.RemoveAll();
    const KOVIBRepAccess_var access = ImportedAccessOf(rge);
    const KOVBody_var body = access ? access->GetBody() : nullptr;
    if (!body)
        return E_FAIL;
    // The cells that bear one name have one dimension.
    for (const KOVCell_var& cell : access->GetCells()) {
        // The body is repeated for each cell, so that entries at the same position in both lists
        // belong together.
        cells.Append(cell);
        bodies.Append(body);
    }
    return cells.IsEmpty() ? E_FAIL : S_OK;
}

// Takes the first cell only, and leaves `cell` as it was when there is none.
HRESULT KOVTTRSCreationServices::GetCellFromRGE(const KOVIRGE_var& rge, KOVCell_var& cell)
{
    KOVListValKOVBaseUnknown_var cells, bodies;
    const HRESULT result = GetCellsAndBodies(rge, cells, bodies);
    if (!cells.IsEmpty())
        cell = KOVCell_var{cells[1]};
    return result;
}

HRESULT KOVTTRSCreationServices::VerifyCtxtProvenanceAndAlertWhenMultipleTranformation(bool& alert) const
{
    alert = false;
    // Being const, this cannot build the list, so CreateRGEList has to run first.
    if (!_rges)
        return E_FAIL;
    std::vector<KOVIPLMComponent_var> reference;
    for (int position = _rges->Size(); position >= 1; --position) {
        const KOVIAnnApplicativeConnectorBase_var connector{ReferencedGeometryOf((*_rges)[position])};
        const PLMIOmbVirtualObjectDescriptor_var descriptor =
            connector ? connector->GetDescriptor() : nullptr;
        if (!descriptor)
            continue;
        // The walk goes backwards, so the last RGE gives the path that the others are compared
        // with. If it has no descriptor the reference stays empty, and any other RGE with a
        // non-empty path raises the alert.
        if (position == _rges->Size())
            reference = descriptor->GetComponentPath();
        alert = alert || descriptor->GetComponentPath() != reference;
    }
    return S_OK;
}
