// Takes an RGE out of its set's table of RGEs before it is removed.
#include "KOVDictionary.h"
#include "KOVIRGELifeCycleManagement.h"
#include "KOVSpecExtensions.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSTraces.h"

class KOVELifeCycleObjectMmrRGE : public KOVSpecLifeCycleObjectExt {
public:
    void remove(int flag) override
    {
        // The set's table only needs telling when the removal is an ordinary one.
        if (flag == kOrdinaryRemoval) {
            KOVTTRSTraces::TraceTTRS("KOVMmrRGE::UpdateDynamicManager() START");
            // The set must be told before the base remove below, while the RGE can still be found;
            // one that does not answer the interface is removed without notice.
            if (const KOVIRGELifeCycleManagement_var lifeCycle{this})
                lifeCycle->NotifyRemoval(kOrdinaryRemoval);
            KOVTTRSTraces::TraceTTRS("KOVMmrRGE::UpdateDynamicManager() END");
        }
        KOVSpecLifeCycleObjectExt::remove(flag);
    }
};

KOV_EXTENSION(KOVELifeCycleObjectMmrRGE, KOVLateType::kRGE, LifeCycleObject);
