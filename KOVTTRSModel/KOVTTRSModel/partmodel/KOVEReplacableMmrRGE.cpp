// Only the RGEs of a TTRS set can be replaced.
#include "KOVDictionary.h"
#include "KOVIReplace.h"
#include "KOVITTRSSet.h"
#include "KOVTTRSNames.h"

class KOVEReplacableMmrRGE : public KOVIReplacable {
public:
    HRESULT IsReplacable(const KOVUnicodeString& /*role*/, const KOVBaseUnknown_var& /*element*/,
                         int& replacable) override
    {
        const KOVISpecObject_var rge{this};
        replacable = rge && KOVAnswers<KOVITTRSSet>(rge->GetFather()) ? 1 : 0;
        return S_OK;
    }
};

KOV_EXTENSION(KOVEReplacableMmrRGE, KOVLateType::kRGE, KOVIReplacable);
