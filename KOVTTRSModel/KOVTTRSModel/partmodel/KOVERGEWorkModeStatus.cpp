// The work-mode status of an RGE: that of the connector that it designates.
#include "KOVEWorkModeStatusAdapt.h"

#include "KOVDictionary.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

// Looks the connector up on each call, so the answers follow the geometry that the RGE references
// at that moment. Status and mode requests go to whatever connector is there; the two listings are
// limited to the B-rep connector route.
class KOVERGEWorkModeStatus : public KOVEWorkModeStatusAdapt {
public:
    HRESULT RecomputeStatus() override
    {
        // An absent connector is handed to Recompute as an empty optional, which keeps it distinct
        // from a real status.
        return Recompute([&] {
            const KOVITTRSWorkModeStatus_var connector = Connector();
            return connector ? std::optional{StatusOf(connector)} : std::nullopt;
        });
    }

    HRESULT IsWorkModeReached(int loadMode, bool& reached) override
    {
        // Set before the lookup, so without a connector the caller gets E_FAIL together with
        // reached at true.
        reached = true;
        const KOVITTRSWorkModeStatus_var connector = Connector();
        return connector && SUCCEEDED(connector->IsWorkModeReached(loadMode, reached)) ? S_OK : E_FAIL;
    }

    HRESULT RequestWorkMode(int loadMode) override
    {
        // An absent connector and a refused request both come back as E_FAIL; the connector's own
        // code is not passed on.
        const KOVITTRSWorkModeStatus_var connector = Connector();
        return connector && SUCCEEDED(connector->RequestWorkMode(loadMode)) ? S_OK : E_FAIL;
    }

    HRESULT ListConnectorModes(KOVRawCollint& modes) override
    {
        // On another route there is nothing to list, which is no failure: S_OK, with the
        // collection untouched.
        const KOVITTRSWorkModeStatus_var connector = BRepConnector();
        return connector ? connector->ListConnectorModes(modes) : S_OK;
    }

    HRESULT ListPLMIdentificators(KOVListPtrKOVIAdpPLMIdentificator& identificators) override
    {
        const KOVITTRSWorkModeStatus_var connector = BRepConnector();
        return connector ? connector->ListPLMIdentificators(identificators) : S_OK;
    }

private:
    KOVITTRSWorkModeStatus_var Connector() const
    {
        return KOVITTRSWorkModeStatus_var{ReferencedGeometryOf(this)};
    }

    // Null for every route but KOVMmrRGEBRepConnector, even when the referenced geometry does
    // answer the status interface.
    KOVITTRSWorkModeStatus_var BRepConnector() const
    {
        return RouteOf(this) == KOVMmrRGEBRepConnector ? Connector() : nullptr;
    }
};

KOV_EXTENSION(KOVERGEWorkModeStatus, KOVLateType::kRGE, KOVITTRSWorkModeStatus);
