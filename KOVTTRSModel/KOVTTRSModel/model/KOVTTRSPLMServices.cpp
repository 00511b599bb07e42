/*
 * Walks from an object to its representation in the product structure, and from there either down
 * to the part in its part container or up to the reference that owns its instance. Each step
 * yields null when an interface or object is absent, and the next step accepts that null.
 */
#include "KOVTTRSPLMServices.h"

#include "KOVDictionary.h"
#include "KOVIContainer.h"
#include "KOVIPrtPart.h"
#include "KOVPLMInterfaces.h"

KOVBaseUnknown_var RepresentationOf(const KOVBaseUnknown_var& object)
{
    KOVIPLMLinkable_var service;
    if (!KOVAnswers<KOVILinkableObject>(object) || FAILED(KOVInstantiateComponent("KOVPLMLinkable", service)))
        return nullptr;
    return service->GetPLMObject(object);
}

KOVISpecObject_var PartInContainer(const KOVBaseUnknown_var& container)
{
    const KOVIPrtContainer_var partContainer{container};
    return partContainer ? partContainer->GetPart() : nullptr;
}

KOVIPrtPart_var PartOfRepresentation(const KOVBaseUnknown_var& representation)
{
    const KOVIPsiRepRefApplicativeDataAccess_var data{representation};
    return data ? KOVIPrtPart_var{PartInContainer(data->GetApplicativeContainer(kPartContainerType))}
                : nullptr;
}

HRESULT KOVTTRSMdl_FetchMBDPLMRefFromLinkable(const KOVILinkableObject_var& linkable,
                                              KOVBaseUnknown_var& reference)
{
    if (!linkable)
        return E_INVALIDARG;
    // Cleared before the search, so a failed search leaves no earlier reference behind. A null
    // linkable returns above and leaves it untouched.
    reference = nullptr;

    const KOVIPLMNavRepReference_var representation{RepresentationOf(linkable)};
    if (!representation)
        return E_FAIL;
    const auto instances = representation->ListNavRepInstances();
    if (instances.size() == 1)
        reference = instances.front()->GetOwnerReference();
    return reference ? S_OK : E_FAIL;
}
