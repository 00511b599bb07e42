// The model tree shows everything that a TTRS set holds.
#include "KOVDictionary.h"
#include "KOVFeatureInterfaces.h"
#include "KOVTTRSNames.h"

class KOVETTRSSetNavigateFilter : public KOVINavigateFilter {
public:
    bool IsFiltered(const KOVBaseUnknown_var& /*object*/) override { return false; }
};

KOV_EXTENSION(KOVETTRSSetNavigateFilter, KOVLateType::kSet, KOVINavigateFilter);
