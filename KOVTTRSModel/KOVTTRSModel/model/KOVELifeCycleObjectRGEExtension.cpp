// Ends an RGE extension's subscription to the moves of its geometry before it is removed.
#include "KOVDictionary.h"
#include "KOVITTRSSubscriber.h"
#include "KOVProductInterfaces.h"
#include "KOVSpecExtensions.h"
#include "KOVTTRSNames.h"

namespace {

constexpr int kBindOnRemoval = 2;

// The copies of a product object leave the subscription to their original.
bool IsOriginalProductObject(const KOVISpecObject_var& feature)
{
    const KOVIPrdObject_var product{feature};
    return product && product->GetReferenceProduct() && feature->GetStartUp() == feature;
}

} // namespace

class KOVELifeCycleObjectRGEExtension : public KOVSpecLifeCycleObjectExt {
public:
    void remove(int flag) override
    {
        const KOVISpecObject_var feature{this};
        if (feature && flag == kOrdinaryRemoval)
            feature->SetBindParameter(kBindOnRemoval);

        const KOVITTRSSubscriber_var subscriber{this};
        if (subscriber && (flag != kOrdinaryRemoval || IsOriginalProductObject(feature)))
            subscriber->Unsubscribe(/*record*/ false);
        KOVSpecLifeCycleObjectExt::remove(flag);
    }
};

KOV_EXTENSION(KOVELifeCycleObjectRGEExtension, KOVLateType::kRGEExtension, LifeCycleObject);
