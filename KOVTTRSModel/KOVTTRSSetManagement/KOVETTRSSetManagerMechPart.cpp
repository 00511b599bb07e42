// Lists the TTRS sets among the children of a part feature.
#include "KOVDictionary.h"
#include "KOVFeatureInterfaces.h"
#include "KOVITTRSDocument.h"
#include "KOVITTRSSet.h"

class KOVETTRSSetManagerMechPart : public KOVITTRSSetManager {
public:
    // Adds to the caller's list without emptying it. Finding no children still gives S_OK, whereas
    // the applicative documents answer E_FAIL when they have no set.
    HRESULT GetTTRSSets(KOVListValKOVBaseUnknown_var& sets) override
    {
        KOVListValKOVISpecObject_var children;
        if (const KOVIDescendants_var part{this})
            part->GetAllChildren(IIDOf<KOVITTRSSet>(), children);
        sets.AppendAll(children);
        return S_OK;
    }
};

KOV_EXTENSION(KOVETTRSSetManagerMechPart, "MechanicalPart", KOVITTRSSetManager);
