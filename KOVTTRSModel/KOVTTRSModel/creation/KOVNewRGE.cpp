/*
 * Looks for a filled geometry link first, then at the container: that of the feature, or the
 * object itself when it is no feature.
 */
#include "KOVNewRGE.h"

#include "KOVIContainer.h"
#include "KOVISpecAttrAccess.h"
#include "KOVTTRSNames.h"

int KOVNewRGE(const KOVBaseUnknown_var& object)
{
    if (const KOVISpecAttrAccess_var attributes{object};
        attributes && attributes->IsValuated(KOVAttr::kGeomLink))
        return 1;
    const KOVISpecObject_var feature{object};
    const KOVIContainer_var container = feature ? feature->GetFeatContainer() : KOVIContainer_var{object};
    return container && container->IsAKindOf(KOVLateType::kContainer);
}
