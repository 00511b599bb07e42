/*
 * Follows an RGE feature through creation, update and removal. Creation declares its attributes;
 * the update check only examines the referenced geometry, while the update itself first drops a
 * B-rep feature that has lost its support and then repairs the reference. Removal stops the
 * listening and rescues a B-rep feature that others still use before it notifies the life cycle.
 */
#include "KOVMmrRGEEarlyEmulator.h"

#include "KOVEarlyAttribute.h"
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIMfBRep.h"
#include "KOVIPrtPart.h"
#include "KOVIRGE.h"
#include "KOVIRGEAssociativityServices.h"
#include "KOVIRGELifeCycleManagement.h"
#include "KOVSpecServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSTraces.h"

namespace {

using enum KOVAttrMode;

constexpr KOVEarlyAttribute kAttributes[] = {
    {KOVAttr::kReferencedGeom, KOVBlock::kSpecObject, Input, KOVAttrShape::List},
    {KOVAttr::kAggregatedGeom, KOVBlock::kComponent, Input, KOVAttrShape::List},
    {KOVAttr::kType, KOVBlock::kInteger, Input},
    {KOVAttr::kTTRSClass, KOVBlock::kInteger, Input},
    {KOVAttr::kRelease, KOVBlock::kRelease, Input},
    {KOVAttr::kRMQId, KOVBlock::kRMQId, Input},
    {KOVAttr::kRMQIdPart, KOVBlock::kRMQIdPart, Input},
};

void TraceBefore(std::string_view attribute)
{
    KOVTTRSTraces::TraceTTRS("KOVMmrRGE::KOVMmrRGE() Before " + std::string{attribute});
}

// Lets one check serve both the query, which must not write, and the update, which may.
enum class Repair { No, Yes };

HRESULT CheckReferencedElement(const KOVBaseUnknown_var& rge, Repair repair)
{
    if (!rge)
        return E_INVALIDARG;
    const KOVISpecAttrAccess_var access{rge};
    if (!access)
        return E_FAIL;

    constexpr KOVAttrKey kKey = KOVAttr::kReferencedGeomList;
    // A missing key, or a first element that resolves directly, needs no further work.
    if (!access->HasKey(kKey) || access->GetSpecObject(kKey, 1))
        return S_OK;

    KOVISpecObject_var found;
    if (KOVSpecDUAServices::GetSpecObject(found, access, kKey, 1) == KOVSpecDUAServices::kEmptyReference)
        return S_OK;
    // S_FALSE comes back with or without the repair. SUCCEEDED accepts it, so a caller that cares
    // has to compare the value.
    if (repair == Repair::Yes)
        access->SetSpecObject(kKey, found, 1);
    return S_FALSE;
}

// What an RGE on a B-rep element aggregates; null for every other route.
KOVISpecObject_var BRepFeatureOf(const KOVIEarlySpec_var& rge)
{
    // Select chooses the attribute that the next getter reads, so each getter must directly follow
    // its own Select.
    const bool onBRep = rge->Select(KOVAttr::kType) && IsBRepRoute(rge->GetInteger(1));
    return onBRep && rge->Select(KOVAttr::kAggregatedGeom) ? rge->GetSpecObject(1) : nullptr;
}

void StopListening(const KOVIRGE_var& rge, const KOVIMfBRep_var& bRep)
{
    KOVIRGEAssociativityServices_var associativity;
    // Routes other than the linked B-rep skip the detachment, and a service that cannot be created
    // is passed over silently.
    if (RouteOf(rge) == KOVMmrRGELinkedBRep && SUCCEEDED(CreateKOVIRGEAssociativityServices(associativity)))
        associativity->DetachDelegateListener(bRep, rge);
}

// A support that merely fails to build is still there, and the link to it is worth keeping.
bool HasLostItsSupport(const KOVIMfBRep_var& bRep)
{
    // Both signs are required: a status other than present and no support to be had.
    return KOVMfAlgoConfigServices::GetConfigurationStatus(bRep) != KOVMfSupportPresent &&
           !KOVGuarded(KOVISpecObject_var{}, [&] { return bRep->GetSupport(); });
}

// The one object that moves with the B-rep element, provided that it can take children.
KOVISpecObject_var NewFatherFor(const KOVIMfBRep_var& bRep)
{
    const std::vector<KOVIBRepAccess_var> accesses = bRep->GetBRepAccesses();
    if (accesses.empty())
        return nullptr;

    const KOVIBRepAccess_var& access = accesses.front();
    const bool onSelectingFeature = (access->GetFeatureSupportMask() & MfSelectingFeatureSupport) != 0;
    const KOVIMove_var move{onSelectingFeature ? access->GetSelectingFeature() : access->GetSupport()};
    const std::vector<KOVBaseUnknown_var> moved =
        move ? move->GetMovedObjects() : std::vector<KOVBaseUnknown_var>{};
    // With none or several moved objects there is no single father to choose, and the answer is
    // null.
    return moved.size() == 1 ? KOVISpecObject_var{KOVIDescendants_var{moved.front()}} : nullptr;
}

// Takes a B-rep feature that others use out of the RGE, so that it does not go with it.
void Rescue(const KOVISpecObject_var& bRepFeature, const KOVIEarlySpec_var& rge)
{
    const KOVIMfBRep_var bRep{bRepFeature};
    const HRESULT moved = KOVGuarded(E_FAIL, [&] {
        return bRep ? bRepFeature->ChangeFather(KOVAttr::kAggregatedGeom, NewFatherFor(bRep), kFeatureListKey)
                    : E_FAIL;
    });
    // Fallback when no new father takes the feature: it is at least released from the RGE.
    if (FAILED(moved))
        rge->ReleaseComponent(bRepFeature);
}

} // namespace

void KOVMmrRGEEarlyEmulator::AfterCreation(const KOVBaseUnknown_var& feature,
                                           const KOVBaseUnknown_var& /*container*/)
{
    const KOVIEarlySpec_var early{feature};
    if (!early)
        return;
    KOVTTRSTraces::TraceTTRS("KOVMmrRGE::KOVMmrRGE() ");
    for (const KOVEarlyAttribute& attribute : kAttributes) {
        TraceBefore(attribute.name);
        attribute.DeclareOn(early);
    }
    TraceBefore("MajorVersionBloc");
}

HRESULT KOVMmrRGEEarlyEmulator::BeforeIsUpToDate(const KOVBaseUnknown_var& feature)
{
    return CheckReferencedElement(feature, Repair::No);
}

HRESULT KOVMmrRGEEarlyEmulator::BeforeUpdate(const KOVBaseUnknown_var& feature)
{
    const KOVIEarlySpec_var early{feature};
    if (!early)
        return E_FAIL;

    const KOVIMfBRep_var bRep{BRepFeatureOf(early)};
    // Listening stops before the component is removed, while the B-rep feature is still in its
    // place.
    if (const KOVIRGE_var rge{feature}; rge && bRep && HasLostItsSupport(bRep)) {
        StopListening(rge, bRep);
        KOVISpecObject_var(feature)->RemoveComponent(KOVISpecObject_var{bRep});
    }
    // Its result is ignored on purpose of the flow: an unresolved reference does not stop the
    // update.
    CheckReferencedElement(feature, Repair::Yes);
    return S_OK;
}

bool KOVMmrRGEEarlyEmulator::OnRemove(const KOVBaseUnknown_var& feature, bool closing)
{
    // Closing is no real removal, so neither the B-rep feature nor the life cycle is touched.
    if (!feature || closing)
        return true;

    const KOVIEarlySpec_var early{feature};
    if (const KOVISpecObject_var bRepFeature = early ? BRepFeatureOf(early) : nullptr) {
        StopListening(KOVIRGE_var{feature}, KOVIMfBRep_var{bRepFeature});
        // A single pointing object is taken to be the RGE itself; from two on, somebody else needs
        // the feature.
        const bool usedByOthers = KOVISpecAttrAccess_var(bRepFeature)->GetPointingObjects().size() > 1;
        if (usedByOthers)
            Rescue(bRepFeature, early);
    }
    if (const KOVIRGELifeCycleManagement_var lifeCycle{feature})
        lifeCycle->NotifyRemoval(kOrdinaryRemoval);
    return true;
}
