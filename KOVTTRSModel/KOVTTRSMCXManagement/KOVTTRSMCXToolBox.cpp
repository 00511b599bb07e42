#include "KOVTTRSMCXToolBox.h"

#include "KOVFirstFailure.h"
#include "KOVHashTable.h"
#include "KOVISpecAttrAccess.h"
#include "KOVMCXInterfaces.h"
#include "KOVOmbLinks.h"
#include "KOVTTRSServices.h"

namespace {

constexpr KOVAttrKey kTTRS = "TTRS";

constexpr std::array<KOVAttrKey, 15> kGeometryAttributes{kTTRS,
                                                         "DirectionTTRS",
                                                         "MovableDirection",
                                                         "AxisSystem",
                                                         "OrientedBaseTTRS",
                                                         "ReferencedTTRS",
                                                         "ReferencePlaneTTRS",
                                                         "FirstReference",
                                                         "SecondReference",
                                                         "ContactingFeatureTTRS",
                                                         "SituationFeatures",
                                                         "PerpendicularDirection",
                                                         "CtrlRefElem",
                                                         "NonUniformMMBoundry",
                                                         "NonUniformLMBoundry"};

KOVIMAXBase_var MAXIn(const KOVBaseUnknown_var& feature, KOVAttrKey attribute)
{
    const KOVISpecAttrAccess_var access{feature};
    return access ? KOVIMAXBase_var{access->GetSpecObject(attribute)} : nullptr;
}

// Of a MAX or an MSX.
bool IsBroken(const KOVBaseUnknown_var& node)
{
    if (KOVIMAXBase_var max{node}) {
        return std::ranges::any_of(std::views::iota(1, max->GetChildCount() + 1),
                                   [&](int index) { return IsBroken(max->GetChild(index)); });
    }
    const KOVIMSXAssemblyBase_var msx{node};
    return msx && std::ranges::any_of(std::views::iota(1, msx->GetInputCount() + 1),
                                      [&](int index) { return FAILED(msx->ResolveInput(index)); });
}

// Takes a node out of every attribute that refers to it; the one that aggregates it is left to its deletion.
// A node that cannot be deleted keeps its links.
void RemovePointings(const KOVBaseUnknown_var& node)
{
    const KOVISpecObject_var feature{node};
    if (!feature || FAILED(KOVPLMEditabilityServices::GetEditabilityStatus({node})))
        return;
    for (const auto& [access, key] : feature->ListPointing()) {
        if (access->GetKeyType(key) != KOVAttrType::Component &&
            access->GetElementType(key) != KOVAttrType::Component)
            access->RemoveSpecObject(key, feature);
    }
}

struct SubtreeRemoval {
    KOVIMCXBase_var mcx;
    KOVIMCXAssemblyManager_var assemblyManager;
    KOVFirstFailure failure = {};

    void Remove(const KOVIMAXBase_var& max)
    {
        for (int index = max->GetChildCount(); index >= 1; --index) {
            const KOVBaseUnknown_var child = max->GetChild(index);
            if (KOVIMAXBase_var node{child}) {
                failure.Note(max->RemoveMAX(node));
                Remove(node);
            } else if (KOVIMSXBase_var leaf{child}) {
                failure.Note(max->RemoveMSX(leaf));
                RemovePointings(leaf);
                if (KOVIMSXAssemblyBase_var msx{leaf})
                    Remove(msx);
            }
        }
        if (max != mcx->GetRootMAX()) {
            RemovePointings(max);
            failure.Note(KOVCreateMCXManager::CreateManager()->DeleteMAX(max));
        }
    }

    void Remove(const KOVIMSXAssemblyBase_var& msx)
    {
        for (int index = msx->GetInputCount(); index >= 1; --index)
            failure.Note(msx->RemoveInput(index));
        failure.Note(assemblyManager->DeleteMSX(msx));
    }
};

HRESULT RemoveUnlessPointedTo(const KOVBaseUnknown_var& feature, const KOVBaseUnknown_var& pointer)
{
    KOVListValKOVBaseUnknown_var pointing;
    if (FAILED(KOVTTRSMCXToolBox::GetPointingObjectsFromPointedObject(feature, pointing)))
        return E_FAIL;
    pointing.RemoveValue(pointer);
    return pointing.IsEmpty() ? KOVTTRSServices::RemoveFeature(feature) : E_FAIL;
}

HRESULT RemoveLinked(const KOVBaseUnknown_var& pointer, const KOVBaseUnknown_var& feature,
                     const KOVBaseUnknown_var& mcx, std::span<const KOVAttrKey> attributes,
                     bool removeFeature)
{
    if (!pointer || !feature || !mcx)
        return E_INVALIDARG;
    KOVFirstFailure failure;
    for (const KOVAttrKey attribute : attributes) {
        if (const KOVIMAXBase_var max = MAXIn(feature, attribute))
            failure.Note(KOVTTRSMCXToolBox::RemoveMAXWithChildren(max, mcx));
    }
    if (removeFeature)
        failure.Note(RemoveUnlessPointedTo(feature, pointer));
    return failure.GetResult();
}

} // namespace

HRESULT KOVTTRSMCXToolBox::GetPointingObjectsFromPointedObject(const KOVBaseUnknown_var& object,
                                                               KOVListValKOVBaseUnknown_var& pointing)
{
    const KOVILinkableObject_var linkable{object};
    if (!linkable)
        return E_FAIL;
    const HRESULT result = KOVOmbLinkApplicativeServices::FindPointingObjectsInSessionV2(linkable, pointing);
    pointing = KOVListValKOVBaseUnknown_var{Distinct(pointing)};
    pointing.RemoveValue(nullptr);
    return result;
}

bool KOVTTRSMCXToolBox::IsWithBrokenGeom(const KOVBaseUnknown_var& feature)
{
    return std::ranges::any_of(kGeometryAttributes,
                               [&](KOVAttrKey attribute) { return IsBroken(MAXIn(feature, attribute)); });
}

HRESULT KOVTTRSMCXToolBox::RemoveLinkedFeatures(const KOVBaseUnknown_var& pointer,
                                                const KOVBaseUnknown_var& feature,
                                                const KOVBaseUnknown_var& mcx)
{
    return RemoveLinked(pointer, feature, mcx, kGeometryAttributes, /*removeFeature*/ true);
}

HRESULT KOVTTRSMCXToolBox::RemoveLinkedMAXTTRS(const KOVBaseUnknown_var& pointer,
                                               const KOVBaseUnknown_var& feature,
                                               const KOVBaseUnknown_var& mcx, bool removeFeature)
{
    return RemoveLinked(pointer, feature, mcx, std::array{kTTRS}, removeFeature);
}

HRESULT KOVTTRSMCXToolBox::RemoveMAXWithChildren(const KOVBaseUnknown_var& max, const KOVBaseUnknown_var& mcx)
{
    const KOVIMAXBase_var node{max};
    const KOVIMCXAssemblyBase_var connection{mcx};
    const KOVIMCXBase_var structure{mcx};
    const auto manager =
        connection ? KOVCreateMCXAssemblyManager::CreateAssemblyManager(connection->GetProducts()) : nullptr;
    if (!node || !structure || !manager)
        return E_INVALIDARG;
    SubtreeRemoval removal{structure, manager};
    removal.Remove(node);
    return removal.failure.GetResult();
}
