// Finds the TTRS or the RGE that exists already, so that one piece of geometry carries one RGE and one set of
// components one TTRS.
#include "KOVTTRSServices.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVCheck.h"
#include "KOVElementQueries.h"
#include "KOVHashTable.h"
#include "KOVIContainer.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIRGE.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRS.h"
#include "KOVMmrRGEImpl.h"
#include "KOVProductInterfaces.h"
#include "KOVTTRSTraces.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

#include <ranges>

namespace {

bool HasExactly(const KOVITTRS_var& ttrs, const KOVListValKOVISpecObject_var& features)
{
    KOVListValKOVBaseUnknown_var components;
    ttrs->GetComponents(components);
    if (components.Size() != features.Size())
        return false;
    components.AppendAll(features);
    return std::ssize(Distinct(components)) == features.Size();
}

PLMIOmbVirtualObjectDescriptor_var DescriptorOfConnector(const KOVBaseUnknown_var& element)
{
    PLMIOmbVirtualObjectDescriptor_var descriptor;
    if (const KOVIAnnBaseConnectorModel_var model{element})
        descriptor = model->GetDescriptor();
    if (const KOVIAnnApplicativeConnectorBase_var connector{element}) {
        if (!descriptor)
            descriptor = connector->GetDescriptor();
        if (const KOVIBRepAccess_var access = BRepAccessBehind(connector); access && descriptor)
            descriptor->SetObject(access);
    }
    return descriptor;
}

PLMIOmbVirtualObjectDescriptor_var DescriptorToSearchFor(const KOVBaseUnknown_var& element)
{
    auto descriptor = KOVAnswers<KOVIAnnAnnotable>(element) ? DescriptorOfConnector(element) : nullptr;
    if (!descriptor)
        descriptor = PLMIOmbVirtualObjectDescriptor_var{element};
    if (!descriptor && KOVAnswers<KOVISpecObject>(element) && !KOVAnswers<KOVIMmiGeometryAccess>(element)) {
        descriptor = PLMIOmbVirtualObjectDescriptor::MakeEmptyDescriptor();
        descriptor->SetObject(element);
    }
    return descriptor;
}

} // namespace

HRESULT KOVTTRSServices::RetrieveTTRS(KOVListValKOVBaseUnknown_var& components, KOVITTRS_var& ttrs)
{
    if (components.IsEmpty())
        return E_FAIL;
    components = KOVListValKOVBaseUnknown_var{Distinct(components)};
    KOVListValKOVISpecObject_var features{components};
    return RetrieveTTRS(features, ttrs);
}

HRESULT KOVTTRSServices::RetrieveTTRS(KOVListValKOVISpecObject_var& components, KOVITTRS_var& ttrs)
{
    const auto fail = [](std::string_view trace) {
        KOVTTRSTraces::TraceTTRS(trace);
        return E_FAIL;
    };
    KOVTTRSTraces::TraceTTRS("===> KOVTTRSServices::RetrieveTTRS");
    ttrs = nullptr;
    components = KOVListValKOVISpecObject_var{Distinct(components)};
    if (components.IsEmpty())
        return fail("===> KOVTTRSServices::RetrieveTTRS => liste de composant de taille nulle");
    if (components.Size() == 1)
        ttrs = KOVITTRS_var{components[1]};

    // A TTRS points to each of its components, so the first one leads to every candidate.
    if (const KOVISpecAttrAccess_var first{components[1]}; first && !ttrs) {
        const std::vector<KOVITTRS_var> candidates = first->ListPointingObjects<KOVITTRS>();
        if (candidates.empty())
            return fail("===> KOVTTRSServices::RetrieveTTRS => aucun TTRS ne pointe le premier composant");
        const auto match = std::ranges::find_if(
            candidates, [&](const KOVITTRS_var& candidate) { return HasExactly(candidate, components); });
        if (match != candidates.end())
            ttrs = *match;
    }
    if (!ttrs)
        return fail("===> KOVTTRSServices::RetrieveTTRS => pas de TTRS retrouve ");
    KOVTTRSTraces::TraceTTRS(
        "===> KOVTTRSServices::RetrieveTTRS => TTRS retrouve = ", KOVISpecObject_var{ttrs}, kTracePlain);
    return S_OK;
}

HRESULT KOVTTRSServices::RetrieveRGE(const KOVBaseUnknown_var& element, KOVIRGE_var& rge,
                                     const KOVIProduct_var& product)
{
    if (!element)
        return E_FAIL;
    const KOVISpecAttrAccess_var attributes{element};
    if (!attributes)
        return S_OK;

    const std::vector<KOVIRGE_var> pointing = attributes->ListPointingObjects<KOVIRGE>();
    if (!product && pointing.size() > 1) {
        KOVTTRSTraces::TraceTTRS(
            "KOVTTRSServices::RetrieveRGE => on a retrouve plus d'1 RGE sur cet element geometrique");
        return E_FAIL;
    }
    const auto match = std::ranges::find_if(pointing, [&](const KOVIRGE_var& candidate) {
        const KOVIPrdObject_var asProduct{candidate};
        return !product || (asProduct && asProduct->IsReferenceProduct());
    });
    if (match != pointing.end())
        rge = *match;
    return S_OK;
}

HRESULT KOVTTRSServices::RetrieveRGEInMBDContext(const KOVIContainer_var& container,
                                                 const KOVBaseUnknown_var& element, KOVIRGE_var& rge)
{
    if (!KOVCheckPointer(element) || !KOVCheckPointer(container))
        return E_UNEXPECTED;
    rge = nullptr;
    const std::vector<KOVIRGE_var> candidates = container->ListMembers<KOVIRGE>();
    if (candidates.empty())
        return S_FALSE;

    HRESULT result = S_OK;
    bool same = false;
    if (const PLMIOmbVirtualObjectDescriptor_var descriptor = DescriptorToSearchFor(element)) {
        for (const KOVIRGE_var& candidate : candidates) {
            result = KOVMmrRGEImpl::IsSameBRepGeometry(descriptor, candidate, same, /*strict*/ true);
            if (same) {
                rge = candidate;
                return result;
            }
        }
    }
    if (!KOVAnswers<KOVIMmiGeometryAccess>(element))
        return result;

    KOVListValKOVBaseUnknown_var cells;
    result = GetSelCellListFromFeat(element, cells);
    if (cells.IsEmpty())
        return result;
    for (const KOVIRGE_var& candidate : candidates) {
        KOVBaseUnknown_var connector;
        candidate->GetReferencedGeometry(connector);
        if (!KOVAnswers<KOVIAnnAnnotable>(connector))
            continue;
        KOVListValKOVBaseUnknown_var candidateCells;
        result = GetSelCellListFromFeat(connector, candidateCells);
        IsSameLists(&cells, &candidateCells, &same);
        if (same) {
            rge = candidate;
            return S_OK;
        }
    }
    return result;
}

HRESULT KOVTTRSServices::IsSameLists(const KOVListValKOVBaseUnknown_var* first,
                                     KOVListValKOVBaseUnknown_var* second, bool* same)
{
    if (!first || !second || !same)
        return E_INVALIDARG;
    *same = false;
    if (first->Size() != second->Size())
        return S_OK;

    // A copy, in case both are one list.
    for (const KOVBaseUnknown_var& element : KOVListValKOVBaseUnknown_var(*first) | std::views::reverse) {
        if (!element)
            break;
        int position = second->Size();
        while (position > 0 && (*second)[position] != element)
            --position;
        if (position > 0)
            second->RemovePosition(position);
    }
    *same = second->IsEmpty();
    return S_OK;
}
