/*
 * Gives as the component of an object the representation that RepresentationOf finds for it,
 * written only on success, and answers E_NOTIMPL when asked for an applicative container.
 */
#include "KOVVAQTTRSPLMAppliContServices.h"

#include "KOVDictionary.h"
#include "KOVTTRSPLMServices.h"

KOV_SERVICE(KOVVAQTTRSPLMAppliContServices, KOVIWEPPLMAppliContServices);

HRESULT KOVVAQTTRSPLMAppliContServices::GetApplicativeContainer(const KOVBaseUnknown_var&,
                                                                KOVBaseUnknown_var&)
{
    return E_NOTIMPL;
}

HRESULT KOVVAQTTRSPLMAppliContServices::GetPLMComponent(const KOVBaseUnknown_var& object,
                                                        KOVBaseUnknown_var& component)
{
    if (!object)
        return E_INVALIDARG;
    const KOVBaseUnknown_var representation = RepresentationOf(object);
    if (!representation)
        return E_FAIL;
    component = representation;
    return S_OK;
}
