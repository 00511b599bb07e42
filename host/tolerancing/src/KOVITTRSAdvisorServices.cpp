/*
 * Creates the advisor services by component name and passes the HRESULT on.
 */
#include "KOVITTRSAdvisorServices.h"

#include "KOVDictionary.h"

HRESULT CreateKOVITTRSAdvisorServices(KOVITTRSAdvisorServices_var& services)
{
    return KOVInstantiateComponent("KOVTTRSAdvisorServices", services);
}
