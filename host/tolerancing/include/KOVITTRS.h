// The user's interface of a TTRS: a group of RGEs (a support) or of other TTRSs (a node).
#pragma once

#include "KOVHandle.h"
#include "KOVList.h"
#include "KOVTTRSAssociationCase.h"
#include "KOVTTRSCodes.h"

#include <memory>

KOV_DECLARE_HANDLE(KOVITTRS);
class KOVMathRGE;

class KOVITTRS : public virtual KOVBaseUnknown {
public:
    // A respecified class comes before the stored one.
    virtual HRESULT GetTTRSClass(KOVMmrTTRSClass& ttrsClass) = 0;
    virtual KOVMmrTTRSNature GetNature() = 0;

    // E_FAIL when there are none.
    virtual HRESULT GetComponents(KOVListValKOVBaseUnknown_var& components) = 0;

    // S_FALSE, and no change, when a TTRS already has the components that would result.
    virtual HRESULT AddComponent(const KOVBaseUnknown_var& component) = 0;
    virtual HRESULT RemoveComponent(const KOVBaseUnknown_var& component) = 0;

    // These also tell which TTRS has those components. It stops a removal, but not an addition.
    virtual HRESULT AddComponent(const KOVBaseUnknown_var& component, KOVITTRS_var& existing) = 0;
    virtual HRESULT RemoveComponent(const KOVBaseUnknown_var& component, KOVITTRS_var& existing) = 0;

    // The TTRS that this one stands for, as the circle of a thread stands for its cylinder.
    virtual HRESULT GetRepresentedTTRS(KOVITTRS_var& represented) = 0;
    virtual HRESULT SetRepresentedTTRS(const KOVITTRS_var& represented) = 0;

    // -1 until it is set.
    virtual HRESULT GetSecondaryNature(int* secondaryNature) = 0;
    virtual HRESULT SetSecondaryNature(int secondaryNature) = 0;

    // The findings on this TTRS and on all those below it; 0 for a sound TTRS.
    virtual KOVMmrTTRSValidity GetValidity() = 0;

    virtual HRESULT GetMathRGE(std::unique_ptr<KOVMathRGE>& mathRGE) = 0;
};
