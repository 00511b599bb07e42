// What the annotation-set container asks about stored components. Served by "KOVVAQTTRSPLMAppliContServices".
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVIWEPPLMAppliContServices);
class KOVIWEPPLMAppliContServices : public virtual KOVBaseUnknown {
public:
    virtual HRESULT GetApplicativeContainer(const KOVBaseUnknown_var& object,
                                            KOVBaseUnknown_var& container) = 0;

    // The representation reference that holds the object.
    virtual HRESULT GetPLMComponent(const KOVBaseUnknown_var& object, KOVBaseUnknown_var& component) = 0;
};
