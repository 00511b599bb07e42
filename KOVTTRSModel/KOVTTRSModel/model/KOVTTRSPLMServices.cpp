#include "KOVTTRSPLMServices.h"

#include "KOVDictionary.h"
#include "KOVIContainer.h"
#include "KOVPLMInterfaces.h"

KOVBaseUnknown_var RepresentationOf(const KOVBaseUnknown_var& object)
{
    KOVIPLMLinkable_var service;
    if (!KOVAnswers<KOVILinkableObject>(object) || FAILED(KOVInstantiateComponent("KOVPLMLinkable", service)))
        return nullptr;
    return service->GetPLMObject(object);
}

HRESULT KOVTTRSMdl_FetchMBDPLMRefFromLinkable(const KOVILinkableObject_var& linkable,
                                              KOVBaseUnknown_var& reference)
{
    if (!linkable)
        return E_INVALIDARG;
    reference = nullptr;

    const KOVIPLMNavRepReference_var representation{RepresentationOf(linkable)};
    if (!representation)
        return E_FAIL;
    const auto instances = representation->ListNavRepInstances();
    if (instances.size() == 1)
        reference = instances.front()->GetOwnerReference();
    return reference ? S_OK : E_FAIL;
}
