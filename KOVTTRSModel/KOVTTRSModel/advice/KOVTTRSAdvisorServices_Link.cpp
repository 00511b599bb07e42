// Lets the library load in a build without the chamfer sources, whose definition replaces this one.
#include "KOVTTRSAdvisorServices.h"

[[gnu::weak]] HRESULT KOVTTRSAdvisorServices::GetChamferTTRS(const KOVITTRS_var&, KOVITTRS_var&,
                                                             const KOVPathElement_var&)
{
    return E_NOTIMPL;
}
