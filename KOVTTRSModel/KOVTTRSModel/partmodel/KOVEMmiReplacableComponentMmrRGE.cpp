// Lets the part modeler put a B-rep feature in the place of an RGE only when that RGE can be replaced.
#include "KOVDictionary.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiReplacableComponent.h"
#include "KOVIReplace.h"
#include "KOVTTRSNames.h"

class KOVEMmiReplacableComponentMmrRGE : public KOVIMmiReplacableComponent {
public:
    HRESULT IsReplacableBy(const KOVBaseUnknown_var& candidate, bool& replacable) override
    {
        const KOVIReplacable_var rge{this};
        int flag = 1;
        const HRESULT result =
            rge && KOVAnswers<KOVIMfBRep>(candidate) ? rge->IsReplacable("", nullptr, flag) : S_OK;
        replacable = flag != 0;
        return result;
    }
};

KOV_EXTENSION(KOVEMmiReplacableComponentMmrRGE, KOVLateType::kRGE, KOVIMmiReplacableComponent);
