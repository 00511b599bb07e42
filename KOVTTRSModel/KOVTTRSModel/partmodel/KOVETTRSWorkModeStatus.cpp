// The work-mode status of a TTRS: the most severe among its components.
#include "KOVEWorkModeStatusAdapt.h"

#include "KOVDictionary.h"
#include "KOVPassedOnQuestion.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSStructServices.h"

class KOVETTRSWorkModeStatus : public KOVEWorkModeStatusAdapt {
public:
    HRESULT RecomputeStatus() override
    {
        return Recompute([&]() -> std::optional<int> {
            if (!KOVAnswers<KOVITTRS>(this))
                return std::nullopt;
            int worst = KOVWorkModeNothingToReport;
            for (const KOVITTRSWorkModeStatus_var& component : Components())
                worst = std::max(worst, StatusOf(component));
            return worst;
        });
    }

    // A damaged document may list the TTRS below itself: where the question comes back, it is passed over.

    HRESULT IsWorkModeReached(int loadMode, bool& reached) override
    {
        reached = true;
        return KOVPassedOnQuestion::Ask(this, "IsWorkModeReached", HRESULT{S_OK}, [&] {
            for (const KOVITTRSWorkModeStatus_var& component : Components()) {
                if (FAILED(component->IsWorkModeReached(loadMode, reached)))
                    return HRESULT{E_FAIL};
                if (!reached)
                    break;
            }
            return KOVAnswers<KOVITTRS>(this) ? S_OK : E_FAIL;
        });
    }

    HRESULT RequestWorkMode(int loadMode) override
    {
        return KOVPassedOnQuestion::Ask(this, "RequestWorkMode", HRESULT{S_OK}, [&] {
            for (const KOVITTRSWorkModeStatus_var& component : Components()) {
                if (FAILED(component->RequestWorkMode(loadMode)))
                    return HRESULT{E_FAIL};
            }
            return HRESULT{S_OK};
        });
    }

    HRESULT ListConnectorModes(KOVRawCollint& modes) override
    {
        return Gather(&KOVITTRSWorkModeStatus::ListConnectorModes, modes);
    }

    HRESULT ListPLMIdentificators(KOVListPtrKOVIAdpPLMIdentificator& identificators) override
    {
        return Gather(&KOVITTRSWorkModeStatus::ListPLMIdentificators, identificators);
    }

private:
    std::vector<KOVITTRSWorkModeStatus_var> Components() const
    {
        return ComponentsOf<KOVITTRSWorkModeStatus>(this);
    }

    // What every RGE of the tree lists, appended where it succeeded. The last one gives the result; without
    // RGEs, the listing of the tree does.
    template <class List>
    HRESULT Gather(HRESULT (KOVITTRSWorkModeStatus::*listing)(List&), List& list) const
    {
        KOVListValKOVBaseUnknown_var rges;
        HRESULT result = KOVTTRSStructServices::GetComponentsList(KOVITTRS_var{this}, KOVScanRGEs, rges);
        for (const KOVITTRSWorkModeStatus_var& rge : Answering<KOVITTRSWorkModeStatus>(rges)) {
            List listed;
            if (result = std::invoke(listing, *rge, listed); SUCCEEDED(result))
                list.AppendAll(listed);
        }
        return result;
    }
};

KOV_EXTENSION(KOVETTRSWorkModeStatus, KOVLateType::kTTRS, KOVITTRSWorkModeStatus);
