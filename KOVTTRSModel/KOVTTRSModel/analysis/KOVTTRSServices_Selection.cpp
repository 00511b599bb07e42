// Reduces any element to the cells or geometries that the analyses can read. The routes are tried in order,
// each only while the list is empty.
#include "KOVTTRSServices.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVBody.h"
#include "KOVCanonicalForms.h"
#include "KOVCheck.h"
#include "KOVElementQueries.h"
#include "KOVHashTable.h"
#include "KOVIConnector.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIRGE.h"
#include "KOVIRGEFactory.h"
#include "KOVIRGETopology.h"
#include "KOVISpecObject.h"
#include "KOVITTRSFactory.h"
#include "KOVITTRSGeometry.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVMfServices.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSGeometryServices.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

#include <ranges>

namespace {

using ElementList = KOVListValKOVBaseUnknown_var;

void AppendUnlessNull(ElementList& list, const KOVBaseUnknown_var& element)
{
    if (element)
        list.Append(element);
}

HRESULT TakeFirst(const ElementList& list, KOVBaseUnknown_var& first)
{
    first = list.IsEmpty() ? nullptr : list[1];
    return first ? S_OK : E_FAIL;
}

KOVGeometry_var GeometryOfBody(const KOVBody_var& body)
{
    return KOVMfTopoServices::GetBodyGeometry(body, 1, body->GetDimension());
}

// From the last access to the first; one of a higher dimension than all before it starts the list anew.
ElementList GeometriesOfAccesses(const std::vector<KOVIBRepAccess_var>& accesses)
{
    ElementList geometries;
    int highest = kAnyDimension;
    for (const KOVIBRepAccess_var& access : accesses | std::views::reverse) {
        if (access->GetDimension() > highest) {
            highest = access->GetDimension();
            geometries.RemoveAll();
        }
        std::vector<KOVCell_var> cells = access->GetCells();
        if (cells.empty())
            cells.push_back(access->GetCell());
        for (const KOVCell_var& cell : cells)
            AppendUnlessNull(geometries, KOVMfTopoServices::GetCellGeometry(cell));
    }
    return ElementList{Distinct(geometries)};
}

KOVGeometry_var GeometryOfUserFeatureOutput(const KOVBaseUnknown_var& element)
{
    const KOVIGeometricalElement_var output{element};
    const KOVBody_var body =
        output && KOVMmiUdfServices::IsAUserFeatureOutput(element) ? output->GetBodyResult() : nullptr;
    return body && !body->GetCells().empty() ? body->GetCells().front()->GetGeometry() : nullptr;
}

// The first geometry that the connector has of its own, seen where it places its element.
KOVGeometry_var CarriedGeometryOf(const KOVIConnector_var& connector)
{
    const std::optional<KOVMathTransformation> placement = connector->GetTransformation();
    const std::vector<KOVBaseUnknown_var> carried =
        connector->ListGeometries(IIDOf<KOVGeometry>().GetName(), placement ? &*placement : nullptr);
    return carried.empty() ? nullptr : KOVGeometry_var{carried.front()};
}

// S_OK inside an ordered set, S_FALSE outside.
HRESULT AskWhetherInOrderedSet(const KOVISpecObject_var& feature)
{
    KOVIMmiSetServices_var sets;
    KOVMmiImplementServicesAccess::CreateMmiSetServices(sets);
    return sets ? sets->IsInsideOrderedSet(feature) : E_FAIL;
}

} // namespace

HRESULT KOVTTRSServices::GetSelCellListFromFeat(const KOVBaseUnknown_var& element, ElementList& list)
{
    if (!element)
        return E_FAIL;

    KOVBaseUnknown_var selection = element;
    KOVIMmiGeometryAccess_var access{element};
    if (!access) {
        access = LinkedGeometryAccessOf(element);
        if (access)
            selection = CorrespondingBRepAccessOf(access);
    }
    if (access) {
        ElementList cells;
        KOVRGEGeometryServices::Get_GeomAccess_Cells(access, cells);
        KOVCell_var cell;
        GetHighestDimensionCell(KOVListPtrKOVCell{cells}, cell);
        list.RemoveAll();
        AppendUnlessNull(list, cell);
    }
    if (list.IsEmpty())
        list = GeometriesOfAccesses(BRepAccessesOf(selection));
    if (list.IsEmpty())
        AppendUnlessNull(list, GeometryOfUserFeatureOutput(selection));
    return list.IsEmpty() ? TryGettingGeomListFromDifCtxt(element, list) : S_OK;
}

HRESULT KOVTTRSServices::GetSelCellFromFeat(const KOVBaseUnknown_var& element,
                                            KOVBaseUnknown_var& cellOrGeometry)
{
    ElementList list;
    GetSelCellListFromFeat(element, list);
    return TakeFirst(list, cellOrGeometry);
}

HRESULT KOVTTRSServices::TryGettingGeomListFromDifCtxt(const KOVBaseUnknown_var& element, ElementList& list)
{
    const KOVIAnnBaseConnectorModel_var connector{element};
    if (!connector || connector->GetMode() == KOVAnnConnectorVisualisation)
        return E_FAIL;
    const PLMIOmbVirtualObjectDescriptor_var descriptor = connector->GetDescriptor();
    const KOVBaseUnknown_var described = descriptor ? descriptor->GetObject() : nullptr;
    if (const KOVITTRSGeometry_var whole{described})
        return SUCCEEDED(whole->GetCells(list)) ? S_OK : E_FAIL;
    return KOVAnswers<KOVIMmiGeometryAccess>(described) ? GetSelCellListFromFeat(described, list) : E_FAIL;
}

HRESULT KOVTTRSServices::GetGeomListFromCtx(const KOVBaseUnknown_var& element, ElementList& list)
{
    if (!element)
        return E_INVALIDARG;
    const KOVIConnector_var connector{element};
    const KOVBaseUnknown_var connected = connector ? connector->GetConnectedElement() : nullptr;
    if (!connected)
        return E_FAIL;

    KOVGeometry_var geometry{connected};
    if (!geometry && !KOVAnswers<KOVIBRepAccess>(connected))
        geometry = CarriedGeometryOf(connector);
    if (!geometry)
        GetSelCellListFromFeat(connected, list);

    if (const KOVBody_var body{geometry})
        geometry = GeometryOfBody(body);
    if (list.IsEmpty())
        AppendUnlessNull(list, geometry);
    return S_OK;
}

HRESULT KOVTTRSServices::GetGeomFromCtx(const KOVBaseUnknown_var& element, KOVGeometry_var& geometry)
{
    ElementList list;
    GetGeomListFromCtx(element, list);
    geometry = list.IsEmpty() ? nullptr : KOVGeometry_var{list[1]};
    return geometry ? S_OK : E_FAIL;
}

HRESULT KOVTTRSServices::GetGeometryList(const KOVBaseUnknown_var& element, ElementList& list,
                                         bool orElementItself)
{
    if (!element)
        return E_FAIL;
    if (const KOVITTRSGeometry_var whole = TTRSGeometryOf(element); whole && list.IsEmpty())
        whole->GetGeometries(list);
    if (const KOVBody_var body{element}; body && list.IsEmpty())
        AppendUnlessNull(list, GeometryOfBody(body));
    if (list.IsEmpty() && (orElementItself || KOVAnswers<KOVGeometry>(element)))
        list.Append(element);
    if (list.IsEmpty())
        GetGeomListFromCtx(element, list);
    if (list.IsEmpty())
        GetSelCellListFromFeat(element, list);
    return list.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT KOVTTRSServices::GetGeometry(const KOVBaseUnknown_var& element, KOVBaseUnknown_var& geometry)
{
    ElementList list;
    GetGeometryList(element, list, true);
    return TakeFirst(list, geometry);
}

HRESULT KOVTTRSServices::GetGeometry(const KOVBaseUnknown_var& element, KOVGeometry_var& geometry)
{
    KOVBaseUnknown_var first;
    if (FAILED(GetGeometry(element, first)))
        return E_FAIL;
    geometry = FirstGeometryOf(KOVAnswers<KOVGeometry>(first) ? first : element);
    return geometry ? S_OK : E_FAIL;
}

KOVGeometry_var KOVTTRSServices::FirstGeometryOf(const KOVBaseUnknown_var& element)
{
    KOVGeometry_var geometry{element};
    if (geometry || SUCCEEDED(GetGeomFromCtx(element, geometry)))
        return geometry;
    KOVBaseUnknown_var selected;
    GetSelCellFromFeat(element, selected);
    return KOVGeometry_var{selected};
}

HRESULT KOVTTRSServices::GetHighestDimensionCell(const KOVListPtrKOVCell& cells, KOVCell_var& highest)
{
    highest = nullptr;
    bool ambiguous = false;
    for (const KOVCell_var& cell : Answering<KOVCell>(cells)) {
        if (!highest || cell->GetDimension() > highest->GetDimension()) {
            highest = cell;
            ambiguous = false;
        } else if (!ambiguous && cell->GetDimension() == highest->GetDimension()) {
            const KOVGeometry_var chosen = highest->GetGeometry(), rival = cell->GetGeometry();
            ambiguous = chosen && rival && !chosen->IsSameGeometry(rival);
        }
    }
    if (!ambiguous)
        return highest ? S_OK : E_FAIL;
    highest = nullptr;
    return kAmbiguousCells;
}

HRESULT KOVTTRSServices::GetGeometryUsingCells(const KOVIRGE_var& rge, KOVGeometry_var& geometry)
{
    const KOVIRGETopology_var topology{rge};
    KOVListPtrKOVCell cells;
    if (!topology || FAILED(topology->GetCells(cells)))
        return E_FAIL;
    KOVCell_var cell;
    if (const HRESULT chosen = GetHighestDimensionCell(cells, cell); FAILED(chosen))
        return chosen;
    geometry = SimplestFormOf(cell);
    return geometry ? S_OK : E_FAIL;
}

HRESULT KOVTTRSServices::AllCellsConnected(const KOVBaseUnknown_var& element, bool& connected)
{
    connected = false;
    const KOVIMmiGeometryAccess_var access{element};
    const ElementList cells = access ? ElementList{access->GetCells()} : ElementList{};
    if (cells.IsEmpty())
        return E_FAIL;
    if (cells.Size() == 1) {
        connected = true;
        return S_OK;
    }

    const KOVBody_var body = access->GetBody();
    if (!body)
        return E_FAIL;
    const ElementList bodies{std::vector<KOVBody_var>(cells.Size(), body)};
    connected = !KOVTTRSGeometryServices::CellsWithDifferentNaming(&cells, &bodies);
    return S_OK;
}

HRESULT KOVTTRSServices::IsNotUnderAnOGSOrAnHybridBody(const KOVISpecObject_var& feature, bool* flag)
{
    if (!feature || !flag)
        return E_FAIL;
    const HRESULT inside = AskWhetherInOrderedSet(feature);
    *flag = inside != S_OK;
    return SUCCEEDED(inside) ? S_OK : E_FAIL;
}

HRESULT KOVTTRSServices::IsRecusiveSearchOfDisplayedChildrenNeeded(const KOVISpecObject_var& feature)
{
    const KOVIMf3DBehavior_var behaviour{feature};
    const bool isBoundedShape =
        behaviour && SUCCEEDED(behaviour->IsAShape()) && !KOVAnswers<KOVIMfInfiniteResult>(feature);
    return isBoundedShape && AskWhetherInOrderedSet(feature) == S_FALSE ? S_OK : E_FAIL;
}

HRESULT KOVTTRSServices::GetTTRSAndRGEFactory(const KOVBaseUnknown_var& object,
                                              KOVITTRSFactory_var& ttrsFactory,
                                              KOVIRGEFactory_var& rgeFactory)
{
    KOVITTRSSetManagementServices_var sets;
    CreateKOVITTRSSetManagementServices(sets);
    if (!KOVCheckPointer(object) || !KOVCheckPointer(sets))
        return E_UNEXPECTED;
    sets->GetTTRSFactory(object, ttrsFactory);
    if (!KOVCheckPointer(ttrsFactory))
        return E_UNEXPECTED;
    sets->GetRGEFactory(object, rgeFactory);
    return KOVCheckPointer(rgeFactory) ? S_OK : E_UNEXPECTED;
}
