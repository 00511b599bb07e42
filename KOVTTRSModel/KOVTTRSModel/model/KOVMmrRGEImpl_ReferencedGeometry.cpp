// Follows the route of an RGE to the element that it designates.
#include "KOVMmrRGEImpl.h"

#include "KOVError.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSPrdAccessServices.h"
#include "KOVMCXInterfaces.h"
#include "KOVProductInterfaces.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSTraces.h"

namespace {

// A linked B-rep is judged by its cells, which must be readable and not empty. On the other routes
// the B-rep itself is asked, with false as the fallback.
bool StillResolves(const KOVIMfBRep_var& brep, KOVMmrRGEType route)
{
    if (route != KOVMmrRGELinkedBRep)
        return KOVGuarded(false, [&] { return brep->IsResolved(); });
    const KOVIMmiGeometryAccess_var access{brep};
    KOVListValKOVBaseUnknown_var cells;
    return access && SUCCEEDED(KOVRGEGeometryServices::Get_GeomAccess_Cells(access, cells)) &&
           !cells.IsEmpty();
}

bool IsUsable(const KOVISpecObject_var& candidate, KOVMmrRGEType route, bool withChecks)
{
    // The checks concern B-rep elements alone. A geometrical element needs a body result even
    // without them, and a null candidate passes both conversions by and is refused at the end.
    if (const KOVIMfBRep_var brep{candidate})
        return !withChecks || StillResolves(brep, route);
    if (const KOVIGeometricalElement_var element{candidate})
        return element->GetBodyResult() != nullptr;
    return candidate != nullptr;
}

// The occurrence that the last input of the RGE's engineering connection designates, or null.
KOVIPLMNavOccurrence_var ConnectedOccurrence(const KOVISpecAttrAccess_var& attributes)
{
    // Inputs are counted from 1, so the count is also the position of the last one: with three
    // inputs, input 3 is read.
    const KOVIMSXAssemblyBase_var msx{attributes->GetSpecObject(KOVAttr::kRelatedMCX)};
    if (!msx || msx->GetInputCount() == 0)
        return nullptr;

    KOVITTRSPrdAccessServices_var access;
    KOVPLOType kind = KOVNoPLO;
    KOVIPLMNavOccurrence_var input;
    // The order matters, as the access service must hold the input before it can tell its kind or
    // give its occurrence. The first step that fails ends the chain.
    if (FAILED(CreateKOVITTRSPrdAccessServices(access)) ||
        FAILED(access->SetObject(msx->GetInputPLO(msx->GetInputCount()))) ||
        FAILED(access->GetDescriptorKind(kind)) || kind != KOVOccurrencePLO ||
        FAILED(access->GetNavOccurrence(input)) || !input)
        return nullptr;

    KOVIPLMNavOccurrence_var occurrence;
    // The occurrence path is used only when the search without it finds nothing. The root is set
    // to the input again for each attempt, so the second does not depend on the first.
    for (const bool useOccurrencePath : {false, true}) {
        KOVIPrdObject_var root{input};
        KOVRGEGeometryServices::GetFirstOccurrenceInRootProductFromOccurrence(input, occurrence, root,
                                                                              useOccurrencePath);
        if (occurrence)
            break;
    }
    return occurrence;
}

} // namespace

HRESULT KOVMmrRGEImpl::GetReferencedGeometry(KOVBaseUnknown_var& element)
{
    KOVTTRSTraces::TraceTTRS("KOVMmrRGEImpl::GetReferencedGeometry");
    return GetReferencedGeometryImpl(element, /*withChecks*/ true);
}

HRESULT KOVMmrRGEImpl::GetReferencedObject(KOVBaseUnknown_var& element)
{
    KOVTTRSTraces::TraceTTRS("KOVMmrRGEImpl::GetReferencedObject");
    return GetReferencedGeometryImpl(element, /*withChecks*/ false);
}

HRESULT KOVMmrRGEImpl::GetReferencedGeometryImpl(KOVBaseUnknown_var& element, bool withChecks)
{
    KOVTTRSTraces::TraceTTRS("KOVMmrRGEImpl::GetReferencedGeometryImpl");
    const KOVISpecAttrAccess_var attributes{this};
    if (!attributes)
        return E_FAIL;

    const KOVMmrRGEType route = GetType();
    if (IsBRepRoute(route) || IsConnectorRoute(route) || route == KOVMmrRGEReferenced) {
        const KOVAttrKey list =
            route == KOVMmrRGEReferenced ? KOVAttr::kReferencedGeom : KOVAttr::kAggregatedGeom;
        const KOVISpecObject_var candidate = attributes->GetSpecObject(list, 1);
        // An unusable candidate clears the caller's element, whereas the failures further down
        // leave it untouched.
        element = IsUsable(candidate, route, withChecks) ? candidate : nullptr;
        return element ? S_OK : E_FAIL;
    }

    if (route == KOVMmrRGEOwned) {
        // A single owned feature is what the RGE designates. With none or several, such as a point
        // and a line, no feature stands out and the search goes on to the connected occurrence, as
        // for the occurrence route.
        if (const auto owned = Answering<KOVISpecObject>(RepresentationFeatures()); owned.size() == 1) {
            element = owned.front();
            return S_OK;
        }
    } else if (route != KOVMmrRGEOccurrence) {
        return E_FAIL;
    }

    const KOVIPLMNavOccurrence_var occurrence = ConnectedOccurrence(attributes);
    if (!occurrence)
        return E_FAIL;
    element = occurrence;
    return S_OK;
}
