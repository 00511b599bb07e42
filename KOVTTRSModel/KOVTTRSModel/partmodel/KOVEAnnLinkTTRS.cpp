// Leads from a support TTRS to the annotable geometry of its first RGE.
#include "KOVAnnotationInterfaces.h"
#include "KOVCheck.h"
#include "KOVDictionary.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

class KOVEAnnLinkTTRS : public KOVIAnnLink {
public:
    HRESULT GetAnnotable(KOVIAnnAnnotable_var& annotable) override
    {
        // Cleared first, so every early return leaves the caller with a null annotable.
        annotable = nullptr;
        const KOVITTRS_var ttrs{this};
        if (!KOVCheckPointer(ttrs))
            return E_UNEXPECTED;
        // For a node the answer is S_FALSE with a null annotable, so a caller that tests only for
        // failure must still look at the handle.
        if (IsNode(ttrs))
            return S_FALSE;

        const KOVIRGE_var rge = FirstComponentOf<KOVIRGE>(ttrs);
        if (!KOVCheckPointer(rge))
            return E_UNEXPECTED;
        annotable = KOVIAnnAnnotable_var{ReferencedGeometryOf(rge)};
        return annotable ? S_OK : E_FAIL;
    }
};

KOV_EXTENSION(KOVEAnnLinkTTRS, KOVLateType::kTTRS, KOVIAnnLink);
