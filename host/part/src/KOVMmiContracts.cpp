/*
 * Makes the contracts that tell a B-rep feature how to behave, and carries out the creation terms
 * once such a feature exists. The factories refuse a level that does not fit the kind of contract
 * asked for and then leave the caller's handle as it was.
 */
#include "KOVMmiContracts.h"

#include "KOVError.h"

KOVIMmiContract_var KOVMmiContract::Kept(int level)
{
    const auto contract = KOVNew<KOVMmiContract>(level);
    // KeptTerms depends on the level, so it is asked of the finished contract.
    contract->_terms = contract->KeptTerms();
    return contract;
}

void KOVMmiBRepFeatureContract::Finish(const KOVISpecObject_var& feature) const
{
    // The father comes first, so that the update finds the feature in its place.
    if (_father)
        feature->ChangeFather({}, _father, kFeatureListKey);
    if (_updated)
        KOVGuarded([&] { feature->Update(); });
}

HRESULT KOVMmrContractFactoryServices::CreateStaticContract(KOVIMmiContract_var& contract, int level)
{
    if (level != StaticInSelectingFeature && level != StaticInFinalScope)
        return E_INVALIDARG;
    contract = KOVNew<KOVMmiContract>(level);
    return S_OK;
}

HRESULT KOVMmrContractFactoryServices::CreateDynamicContract(KOVIMmiContractDynamic_var& contract, int level)
{
    if (level != DynamicInFinalScope)
        return E_INVALIDARG;
    contract = KOVNew<KOVMmiContract>(level);
    return S_OK;
}

HRESULT
KOVMmrBrepFtrContractFactoryServices::CreateBrepFtrContractClassic(
    KOVIMmiBrepFtrContractClassic_var& contract)
{
    contract = KOVNew<KOVMmiBRepFeatureContract>();
    return S_OK;
}
