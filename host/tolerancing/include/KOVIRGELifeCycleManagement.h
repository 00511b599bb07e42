// The host's watch over an RGE: told of each event in its life, it keeps the set's table of RGEs current.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVIRGELifeCycleManagement);

class KOVIRGELifeCycleManagement : public virtual KOVBaseUnknown {
public:
    // Each event may be announced more than once.
    virtual HRESULT NotifyCreation() = 0;
    virtual HRESULT AfterBuild() = 0;
    // The flag is that of LifeCycleObject::remove.
    virtual HRESULT NotifyRemoval(int flag = 0) = 0;
    // The RGE gives up the geometry that it designates now.
    virtual HRESULT NotifyReplace() = 0;

    // The RGE of the same set that designates the element. E_FAIL and null when there is none.
    virtual HRESULT FindRGEOfElement(const KOVBaseUnknown_var& element, KOVIRGE_var& rge) = 0;
};
