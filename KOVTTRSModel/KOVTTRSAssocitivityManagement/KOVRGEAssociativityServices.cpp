// B-rep features and their contracts.
#include "KOVRGEAssociativityServices.h"

#include "KOVCheck.h"
#include "KOVDesignationDump.h"
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiContract.h"
#include "KOVIMmiDelegate.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVINUVFeatures.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVMfServices.h"
#include "KOVSettings.h"
#include "KOVTTRSServices.h"

KOV_SERVICE(KOVRGEAssociativityServices, KOVIRGEAssociativityServices);

namespace {

using Contracts = KOVMmrContractFactoryServices;

constexpr KOVLevelInfo kFirstDynamicLevel{6, 206, 0};

// Exactly the selected cell, followed in all its pieces.
void FollowSelection(KOVIMmiContract& contract)
{
    contract.SetPropagation(0);
    contract.SetRelimitation(0);
    contract.SetFederation(false);
    contract.SetSplitPolicy(1);
    contract.SetOrientation(0);
    contract.SetDuplication(0);
}

void DiscardUnlessAggregated(const KOVBaseUnknown_var& bRep)
{
    const KOVISpecObject_var feature{KOVIMfBRep_var{bRep}};
    const LifeCycleObject_var lifeCycle{feature};
    if (lifeCycle && !feature->GetFather())
        lifeCycle->remove();
}

// Features whose cells are copies of cells that live on elsewhere.
bool CopiesItsCells(const KOVISpecObject_var& feature)
{
    if (const KOVINUVSplit_var split{feature}) {
        if (const KOVISpecObject_var cut = split->GetElementToCut(); cut && cut->IsSubTypeOf("NUVExtract"))
            return true;
    }
    if (const KOVINUVThickness_var thickness{feature}) {
        double offset = 0;
        if (SUCCEEDED(thickness->GetFirstOffset(offset)) || SUCCEEDED(thickness->GetSecondOffset(offset)))
            return true;
    }
    return KOVAnswers<KOVINUVNear>(feature) || KOVAnswers<KOVINUVExtractSolide>(feature) ||
           KOVAnswers<KOVINUVExtractMulti>(feature);
}

bool IsShapeInOrderedSet(const KOVIMf3DBehavior_var& feature)
{
    KOVIMmiSetServices_var sets;
    return SUCCEEDED(feature->IsAShape()) &&
           SUCCEEDED(KOVMmiImplementServicesAccess::CreateMmiSetServices(sets)) &&
           sets->IsInsideOrderedSet(feature) == S_OK;
}

// Whether the end of the history of the feature that made the cell is the wrong place to look for it.
bool MustResolveWhereSelected(const KOVIBRepAccess_var& access)
{
    KOVISpecObject_var support, maker, selecting, master;
    KOVGuarded([&] {
        support = access->GetSupport();
        maker = access->GetFeature();
        selecting = access->GetSelectingFeature();
        master = KOVMfProceduralServices::GetMasterFeature(maker);
    });
    if (CopiesItsCells(support))
        return true;
    if (!support || !master || support == maker)
        return false;

    const KOVISpecObject_var scope = KOVMfSymbolicLinkServices::GetFinalScopeAccess(master);
    if (!scope)
        return false;
    if (const KOVIMf3DBehavior_var behavior{master};
        scope != support && (!behavior || IsShapeInOrderedSet(behavior)))
        return true;

    if (!access->DecodeIn(scope).empty())
        return false;
    const KOVISpecObject_var selectingScope = KOVMfSymbolicLinkServices::GetFinalScopeAccess(selecting);
    return selectingScope && !access->DecodeIn(selectingScope).empty();
}

} // namespace

HRESULT KOVRGEAssociativityServices::CreateDynamicBrepFeature(const KOVBaseUnknown_var& geometry,
                                                              KOVBaseUnknown_var& feature)
{
    if (!geometry)
        return E_FAIL;
    DumpDesignation("CreateDynamicBrepFeature", geometry, "");

    KOVIMmiContractDynamic_var contract;
    CreateDynamicContract(contract);
    KOVBaseUnknown_var dynamic = feature;
    if (FAILED(Featurize(geometry, contract, dynamic))) {
        feature = dynamic;
        return E_FAIL;
    }
    const KOVIMmiDelegateAccess_var delegate{dynamic};
    if (!delegate)
        return E_FAIL;
    if (IsDynamicContract(delegate->GetContract())) {
        feature = dynamic;
        return S_OK;
    }

    // The modeler did not keep the contract. A static feature is better, unless it falls apart where this
    // one stays with what was selected.
    KOVBaseUnknown_var fixed;
    const HRESULT result = CreateContract(geometry, fixed);
    bool connected = false, isSelecting = false;
    const bool keepFirst = SUCCEEDED(AllCellsConnected(fixed, connected)) && !connected &&
                           SUCCEEDED(IsSelectingFeatureSupport(dynamic, isSelecting)) && isSelecting;
    DiscardUnlessAggregated(keepFirst ? fixed : dynamic);
    feature = keepFirst ? dynamic : fixed;
    return keepFirst ? S_OK : result;
}

HRESULT KOVRGEAssociativityServices::CreateContract(const KOVBaseUnknown_var& geometry,
                                                    KOVBaseUnknown_var& feature)
{
    int level = Contracts::StaticInFinalScope;
    GetStaticResolutionLevel(geometry, level);
    KOVIMmiContract_var contract;
    CreateStaticContract(contract, level);
    return Featurize(geometry, contract, feature);
}

// Geometry that needs no B-rep feature comes back itself, with E_FAIL. Other failures write nothing.
HRESULT KOVRGEAssociativityServices::Featurize(const KOVBaseUnknown_var& geometry,
                                               const KOVIMmiContract_var& contract,
                                               KOVBaseUnknown_var& feature)
{
    const KOVIMmiFeaturize_var featurizable{geometry};
    if (!featurizable)
        return E_FAIL;

    KOVIMmiBrepFtrContractClassic_var featureContract;
    CreateBrepFtrContractClassic(featureContract);
    KOVBaseUnknown_var made;
    const HRESULT result = featurizable->Featurize(featureContract, contract, made);
    if (FAILED(result) || !made)
        return E_FAIL;
    feature = result == S_OK ? made : geometry;
    return result == S_OK ? S_OK : E_FAIL;
}

HRESULT KOVRGEAssociativityServices::CreateDynamicContract(KOVIMmiContractDynamic_var& contract)
{
    if (FAILED(Contracts::CreateDynamicContract(contract, Contracts::DynamicInFinalScope)) || !contract)
        return E_FAIL;
    FollowSelection(*contract);
    contract->SetNotification(true);
    contract->SetRerouting(0);
    contract->SetScope(0);
    return S_OK;
}

HRESULT KOVRGEAssociativityServices::CreateBrepFtrContractClassic(KOVIMmiBrepFtrContractClassic_var& contract)
{
    if (FAILED(KOVMmrBrepFtrContractFactoryServices::CreateBrepFtrContractClassic(contract)) || !contract)
        return E_FAIL;
    contract->SetSharing(0);
    contract->SetFather(nullptr);
    contract->SetVisibility(0);
    contract->SetUpdateOnCreation(1);
    return S_OK;
}

HRESULT KOVRGEAssociativityServices::CreateStaticContract(KOVIMmiContract_var& contract, int level)
{
    if (FAILED(Contracts::CreateStaticContract(contract, level)) || !contract)
        return E_FAIL;
    FollowSelection(*contract);
    return S_OK;
}

bool KOVRGEAssociativityServices::IsDynamicContract(const KOVIMmiContract_var& contract)
{
    return KOVAnswers<KOVIMmiContractDynamic>(contract);
}

bool KOVRGEAssociativityServices::KeepStaticContract(const KOVBaseUnknown_var& feature)
{
    if (!KOVCheckPointer(feature.get()))
        return false;
    if (KOVGetEnv("WEP_KEEP_STATIC_CONTRACT"))
        return true;

    KOVITTRSVersionningServices_var versions;
    CreateKOVITTRSVersionningServices(versions);
    if (!KOVCheckPointer(versions.get()))
        return false;
    const auto [version, release, servicePack] = kFirstDynamicLevel;
    bool isOlder = true;
    versions->IsCreatedBeforeRelease(feature, version, release, servicePack, isOlder);
    return isOlder;
}

HRESULT KOVRGEAssociativityServices::GetStaticResolutionLevel(const KOVBaseUnknown_var& geometry, int& level)
{
    if (!geometry)
        return E_INVALIDARG;
    const KOVIBRepAccess_var access{geometry};
    level = access && MustResolveWhereSelected(access) ? Contracts::StaticInSelectingFeature
                                                       : Contracts::StaticInFinalScope;
    return E_FAIL;
}

HRESULT KOVRGEAssociativityServices::GetFeatureSupportMode(const KOVIBRepAccess_var& access,
                                                           KOVBaseUnknown_var& feature)
{
    if (!access)
        return E_INVALIDARG;
    unsigned mask = access->GetFeatureSupportMask();
    for (const unsigned support : {MfInitialFeatureSupport, MfSelectingFeatureSupport, MfNoFeatureSupport,
                                   MfDefaultFeatureSupport, MfDynamicFeatureSupport}) {
        if ((mask & support) == support)
            mask &= ~support;
    }
    return access->CreateBRepFeature(mask | MfLastFeatureSupport, access->GetBRepName(), feature);
}

HRESULT KOVRGEAssociativityServices::IsSelectingFeatureSupport(const KOVBaseUnknown_var& geometry,
                                                               bool& isSelecting)
{
    const KOVIMmiGeometryAccess_var geometryAccess{geometry};
    const KOVIBRepAccess_var access = geometryAccess ? geometryAccess->GetBRepAccess() : nullptr;
    isSelecting = access && (access->GetFeatureSupportMask() & MfSelectingFeatureSupport) != 0;
    return access ? S_OK : E_FAIL;
}

HRESULT KOVRGEAssociativityServices::AllCellsConnected(const KOVBaseUnknown_var& element, bool& connected)
{
    return KOVTTRSServices::AllCellsConnected(element, connected);
}
