// The RGE factory of a TTRS set: one RGE for each designated element, reused when there is one already.
#pragma once

#include "KOVList.h"
#include "KOVTTRSCodes.h"

KOV_DECLARE_HANDLE(KOVIProduct);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVIRGEFactory);
class KOVMathRGE;

class KOVIRGEFactory : public virtual KOVBaseUnknown {
public:
    // No factory provides it: always E_FAIL.
    virtual HRESULT ReservedA() = 0;

    // An RGE that owns point, line and plane features built from the maths RGE.
    virtual HRESULT CreateRGE(const KOVMathRGE& mathRGE, KOVIRGE_var& rge) = 0;

    // The RGE that composes several; a single one stands for itself. Removes duplicates from the list.
    virtual HRESULT CreateRGE(KOVListValKOVBaseUnknown_var& rges, KOVIRGE_var& rge) = 0;
    virtual HRESULT CreateRGE(const KOVIRGE_var& rge1, const KOVIRGE_var& rge2, KOVIRGE_var& rge12) = 0;

    // The RGE of a B-rep feature, an element of an annotation view, an occurrence or any other feature.
    // A technological result is replaced, in the caller's handle too, by the connector that stands for it.
    virtual HRESULT CreateRGE(KOVBaseUnknown_var& geometry, KOVIRGE_var& rge,
                              const KOVIProduct_var& product = {}) = 0;

    // No factory provides it: always E_FAIL.
    virtual HRESULT ReservedB() = 0;

    // A new RGE on an object that need not have a class. B-rep features are refused.
    virtual HRESULT CreateRGEOnObject(const KOVBaseUnknown_var& object, KOVIRGE_var& rge) = 0;

    // A new RGE without geometry, for a caller that gives it one.
    virtual HRESULT CreateRGEFeature(KOVIRGE_var& rge, KOVMmrTTRSClass ttrsClass, KOVMmrRGEType type) = 0;
};
