// Reads the place of an object in an assembly from its virtual-object descriptor.
#pragma once

#include "KOVPLMInterfaces.h"
#include "KOVPLOInterfaces.h"

// Every operation but the first two answers E_FAIL until SetObject has bound a descriptor.
KOV_DECLARE_HANDLE(KOVITTRSPrdAccessServices);
class KOVITTRSPrdAccessServices : public virtual KOVBaseUnknown {
public:
    // Unfolds the reference when it has no root occurrence yet.
    virtual HRESULT GetRootOccurrence(const KOVIPLMNavReference_var& reference,
                                      KOVIPLMNavOccurrence_var& occurrence) = 0;

    virtual HRESULT SetObject(const KOVBaseUnknown_var& object) = 0;

    virtual HRESULT GetDescriptorObject(KOVBaseUnknown_var& object) = 0;
    // The positions along the descriptor's instances, composed.
    virtual HRESULT GetPositions(KOVMathTransformation& positions) = 0;
    virtual HRESULT GetNavOccurrence(KOVIPLMNavOccurrence_var& occurrence) = 0;
    virtual HRESULT GetRepInstance(KOVIPrdRepInstance_var& repInstance) = 0;
    // The root reference.
    virtual HRESULT GetDescriptorElement(KOVBaseUnknown_var& element) = 0;
    virtual HRESULT GetDescriptorKind(KOVPLOType& kind) = 0;
};

HRESULT CreateKOVITTRSPrdAccessServices(KOVITTRSPrdAccessServices_var& services);
