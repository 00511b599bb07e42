// Turns a legacy RGE into a current one, on the same geometry and under the same TTRSs.
#include "KOVDictionary.h"
#include "KOVEUpgradeTTRS.h"
#include "KOVIRGELifeCycleManagement.h"
#include "KOVISpecAttrAccess.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

class KOVEUpgradeRGE : public KOVIUpgrade {
public:
    void Upgrade(const KOVUpgradeContext* /*context*/) override
    {
        const KOVIRGE_var legacy{this};
        const KOVISpecObject_var current = KOVEUpgradeTTRS::Supersede(
            KOVISpecObject_var{legacy}, KOVLateType::kRGE,
            {KOVAttr::kAggregatedGeom, KOVAttr::kReferencedGeom},
            [&](KOVISpecAttrAccess& from, KOVISpecAttrAccess& to) {
                to.SetInteger(KOVAttr::kType, from.GetInteger(KOVAttr::kType), kCurrentValue);
                to.SetInteger(KOVAttr::kTTRSClass, ClassOf(legacy), kCurrentValue);
            });

        // No build is due, so nothing else would tell the set that this geometry has its RGE.
        if (const KOVIRGELifeCycleManagement_var lifeCycle{current})
            lifeCycle->NotifyCreation();
    }
};

KOV_EXTENSION(KOVEUpgradeRGE, KOVLateType::kLegacyRGE, KOVIUpgrade);
