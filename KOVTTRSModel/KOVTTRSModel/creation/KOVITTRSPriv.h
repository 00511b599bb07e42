// The library's own access to the computed attributes of a TTRS.
//
// A setter keeps the old value as the previous one. When the two differ, it replaces the stored validity
// with the one bit that stands for that change.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSCodes.h"

#include <memory>

KOV_DECLARE_HANDLE(KOVITTRSPriv);
class KOVMathRGE;

class KOVITTRSPriv : public virtual KOVBaseUnknown {
public:
    // The findings of the last build, whatever is stored. Builds first when there has been none.
    virtual KOVMmrTTRSValidity GetValidityState() = 0;

    virtual HRESULT SetTTRSClass(KOVMmrTTRSClass ttrsClass) = 0;
    // The stored class, even of a respecified TTRS.
    virtual HRESULT GetTTRSClass(KOVMmrTTRSClass& ttrsClass) = 0;

    virtual HRESULT SetValidity(KOVMmrTTRSValidity bits) = 0;

    // The four counts of a composition, stored as decimal digits. No bit stands for their change.
    virtual HRESULT SetPMP(int a, int b, int c, int d) = 0;
    virtual HRESULT SetAssociationCase(int associationCase) = 0;

    // E_POINTER, with nothing written, for no maths RGE.
    virtual HRESULT SetMRGE(const KOVMathRGE* mrge) = 0;
    // The composition of the stored point, line and plane. E_FAIL when none is stored.
    virtual HRESULT GetMRGE(std::unique_ptr<KOVMathRGE>& mrge) = 0;

    virtual HRESULT SetAdmissibleType(KOVTTRSAdmissibleTypeMask mask) = 0;
    virtual HRESULT SetSurfaceCanonicity(KOVMmrTTRSSurfaceCanonicity canonicity) = 0;
    virtual HRESULT SetFeatureOfSize(int featureOfSize) = 0;
};
