// Passes the events in the life of an RGE on to the registry of its set. An RGE outside a set has none.
#include "KOVIRGELifeCycleManagement.h"

#include "KOVDictionary.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIRGE.h"
#include "KOVRGERegistry.h"

class KOVERGELifeCycleManagement : public KOVIRGELifeCycleManagement {
public:
    HRESULT NotifyCreation() override { return Tell(&KOVRGERegistry::Register); }
    HRESULT AfterBuild() override { return Tell(&KOVRGERegistry::Register); }
    HRESULT NotifyReplace() override { return Tell(&KOVRGERegistry::Forget); }

    // When the document closes, the table goes with it.
    HRESULT NotifyRemoval(int flag) override
    {
        if (flag != kOrdinaryRemoval || std::exchange(_removalAnnounced, true))
            return S_FALSE;
        return Tell(&KOVRGERegistry::Forget);
    }

    HRESULT FindRGEOfElement(const KOVBaseUnknown_var& element, KOVIRGE_var& rge) override
    {
        const KOVRGERegistry_var registry = Registry();
        rge = registry ? registry->Find(element) : nullptr;
        return rge ? S_OK : E_FAIL;
    }

private:
    KOVRGERegistry_var Registry() const
    {
        const KOVISpecObject_var feature{this};
        return KOVRGERegistry_var{feature ? feature->GetFather() : nullptr};
    }

    HRESULT Tell(void (KOVRGERegistry::*event)(const KOVIRGE_var&)) const
    {
        const KOVRGERegistry_var registry = Registry();
        if (!registry)
            return S_FALSE;
        std::invoke(event, *registry, KOVIRGE_var{this});
        return S_OK;
    }

    bool _removalAnnounced = false;
};

KOV_EXTENSION(KOVERGELifeCycleManagement, "KOVMmrRGE", KOVIRGELifeCycleManagement);
