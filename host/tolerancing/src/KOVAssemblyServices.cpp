// The creation functions of the library's assembly services.
#include "KOVDictionary.h"
#include "KOVITTRSPrdAccessServices.h"
#include "KOVIWEPMCXServices.h"

HRESULT CreateKOVITTRSPrdAccessServices(KOVITTRSPrdAccessServices_var& services)
{
    // The component is chosen by a string, which the compiler cannot check; the HRESULT goes back
    // to the caller unchanged.
    return KOVInstantiateComponent("KOVTTRSPrdAccessServices", services);
}

HRESULT CreateKOVIWEPMCXServices(KOVIWEPMCXServices_var& services)
{
    return KOVInstantiateComponent("KOVTTRSMCXServices", services);
}
