#include "KOVWEPMCXCreationManager.h"

#include "KOVDictionary.h"
#include "KOVISpecObject.h"
#include "KOVProductInterfaces.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSModule.h"

#include <cstdio>

KOV_SERVICE(KOVWEPMCXCreationManager, KOVIWEPMCXCreationManager);

namespace {

bool MCXCreationDisabled = false;

} // namespace

HRESULT KOVWEPMCXCreationManager::RegisterWithLists(const KOVBaseUnknown_var& factory,
                                                    const KOVListValKOVBaseUnknown_var& firstInputs,
                                                    const KOVListValKOVBaseUnknown_var& secondInputs)
{
    const HRESULT result = Register(factory);
    if (result == S_OK) {
        _firstInputs.Append(firstInputs);
        _secondInputs.Append(secondInputs);
    }
    return result;
}

HRESULT KOVWEPMCXCreationManager::Register(const KOVBaseUnknown_var& factory)
{
    if (MCXCreationDisabled)
        return S_OK;
    if (!factory)
        return E_FAIL;
    return AppendOnce(_factories, KOVBaseUnknown_WR{factory}) ? S_OK : S_FALSE;
}

HRESULT KOVWEPMCXCreationManager::Unregister(const KOVBaseUnknown_var& factory)
{
    if (!factory)
        return E_FAIL;
    const int position = _factories.Locate(factory);
    if (position == 0)
        return S_FALSE;
    // The lists follow the table position by position.
    if (HoldsLists())
        return E_FAIL;
    _factories.RemovePosition(position);
    return S_OK;
}

HRESULT KOVWEPMCXCreationManager::Synchronize()
{
    const bool localUpdate = std::exchange(_synchronizeFlag, false);
    if (HoldsLists() &&
        (_firstInputs.Size() != _factories.Size() || _secondInputs.Size() != _factories.Size()))
        return E_FAIL;

    const bool idle = _factories.IsEmpty();
    const HRESULT lastCode = idle ? S_FALSE : RunFactories(localUpdate);
    if (FAILED(lastCode))
        return E_FAIL;

    const bool skipUpdate = KOVGetLoadSwitches().synchronizeMCXPerfo;
    std::printf("\n>> KOV_WEP_SynchronizeMCX_Perfo = %s <<\n", skipUpdate ? "TRUE" : "FALSE");
    if (!skipUpdate && lastCode == S_OK)
        UpdateAssembly(localUpdate || KOVGetLoadSwitches().localPLMUpdate);

    _factories.RemoveAll();
    _firstInputs.RemoveAll();
    _secondInputs.RemoveAll();
    return idle ? S_FALSE : S_OK;
}

HRESULT KOVWEPMCXCreationManager::RunFactories(bool localUpdate)
{
    // Copies, since a factory may register others as it works.
    const KOVList<KOVBaseUnknown_WR> factories = _factories;
    const KOVListValKOVListValKOVBaseUnknown_var first = _firstInputs, second = _secondInputs;

    HRESULT lastCode = E_FAIL;
    bool anyFailed = false;
    for (int position = 1; position <= factories.Size(); ++position) {
        if (const KOVIWEPMCXFeatureFactory_var factory{factories[position].Lock()}) {
            lastCode = first.IsEmpty() || second.IsEmpty()
                           ? factory->CreateMCXFeatures(localUpdate)
                           : factory->CreateMCXFeaturesFromInputs(first[position], second[position]);
            anyFailed |= FAILED(lastCode);
        }
    }
    return anyFailed ? E_FAIL : lastCode;
}

void KOVWEPMCXCreationManager::UpdateAssembly(bool localUpdate)
{
    if (localUpdate) {
        const KOVISpecObject_var factory{_factories.IsEmpty() ? nullptr : _factories[1].Lock()};
        if (KOVIRGEAssemblyUpdate_var father{factory ? factory->GetFather() : nullptr})
            father->UpdateLocally();
        return;
    }

    KOVIPrdObject_var root;
    const KOVIRGEAssemblyUpdate_var update{this};
    if (update &&
        SUCCEEDED(KOVRGEGeometryServices::GetVisulizedRootProduct(KOVIPrdInstance_var{_context}, root)))
        update->UpdateProduct(root);
}

bool KOVWEPMCXCreationManager::HoldsLists() const
{
    return !_firstInputs.IsEmpty() && !_secondInputs.IsEmpty();
}

HRESULT KOVWEPMCXCreationManager::DisableCreation()
{
    MCXCreationDisabled = true;
    return S_OK;
}

HRESULT KOVWEPMCXCreationManager::EnableCreation()
{
    MCXCreationDisabled = false;
    return S_OK;
}

HRESULT KOVWEPMCXCreationManager::SetContext(const KOVBaseUnknown_var& context)
{
    if (!context)
        return E_FAIL;
    _context = context;
    return S_OK;
}

HRESULT KOVWEPMCXCreationManager::GetLists(KOVListValKOVListValKOVBaseUnknown_var& secondInputs,
                                           KOVListValKOVListValKOVBaseUnknown_var& firstInputs)
{
    secondInputs = _secondInputs;
    firstInputs = _firstInputs;
    return S_OK;
}

HRESULT KOVWEPMCXCreationManager::SetSynchronizeFlag()
{
    _synchronizeFlag = true;
    return S_OK;
}
