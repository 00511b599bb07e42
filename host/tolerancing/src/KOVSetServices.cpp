// The creation functions of the services around TTRS sets.
#include "KOVDictionary.h"
#include "KOVITTRSSetCacheServices.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVITTRSVersionningServices.h"

// The implementation is reached by its name alone, so the compiler does not check the string. The
// HRESULT tells whether `services` may be used.
HRESULT CreateKOVITTRSVersionningServices(KOVITTRSVersionningServices_var& services)
{
    return KOVInstantiateComponent("KOVTTRSVersionningServices", services);
}

HRESULT CreateKOVITTRSSetManagementServices(KOVITTRSSetManagementServices_var& services)
{
    return KOVInstantiateComponent("KOVTTRSSetManagementServices", services);
}

// `Singl` is spelled alike in the interface and in the component name; changing the string alone
// would ask for another component.
HRESULT CreateKOVITTRSSetCacheMngtSinglServices(KOVITTRSSetCacheMngtSinglServices_var& services)
{
    return KOVInstantiateComponent("KOVTTRSSetCacheMngtSinglServices", services);
}

HRESULT CreateKOVITTRSSetParentChildCacheMngtServices(KOVITTRSSetParentChildCacheMngtServices_var& services)
{
    return KOVInstantiateComponent("KOVTTRSSetParentChildCacheMngtServices", services);
}
