// Tells the host's annotation-set container in which stored component an object lies.
#pragma once

#include "KOVIWEPPLMAppliContServices.h"
#include "KOVTTRSImplBase.h"

class KOVVAQTTRSPLMAppliContServices : public KOVTTRSImplBase, public KOVIWEPPLMAppliContServices {
public:
    HRESULT GetApplicativeContainer(const KOVBaseUnknown_var& object, KOVBaseUnknown_var& container) override;
    HRESULT GetPLMComponent(const KOVBaseUnknown_var& object, KOVBaseUnknown_var& component) override;
};
