// The values that the build of a TTRS derives and stores. Acknowledging one makes it the previous value too.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSAssociationCase.h"
#include "KOVTTRSCodes.h"

KOV_DECLARE_HANDLE(KOVITTRSAdvanced);

class KOVITTRSAdvanced : public virtual KOVBaseUnknown {
public:
    // The four counts of the composition, as decimal digits.
    virtual HRESULT GetRelativePositionalParameterCount(int& counts) = 0;
    virtual HRESULT GetAssociationCase(KOVMmrTTRSAssociationCase& associationCase) = 0;
    virtual HRESULT GetSurfaceCanonicity(KOVMmrTTRSSurfaceCanonicity& canonicity) = 0;
    virtual HRESULT GetFeatureOfSizeKind(KOVTTRSFeatureOfSizeKind& kind) = 0;
    virtual HRESULT GetAdmissibleType(KOVTTRSAdmissibleTypeMask& admissibleType) = 0;

    virtual HRESULT AcknowledgeTTRSClass() = 0;
    virtual HRESULT AcknowledgePMP() = 0;
    virtual HRESULT AcknowledgeAssocCase() = 0;
    virtual HRESULT AcknowledgeSurfCan() = 0;
    virtual HRESULT AcknowledgeFoS() = 0;
    virtual HRESULT AcknowledgeAdmisType() = 0;
};
