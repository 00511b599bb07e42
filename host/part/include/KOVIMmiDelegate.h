// The delegate of a B-rep feature is the feature that resolves it at present: the last one of its body.
// Listeners hear of changes when the B-rep feature is built.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVIMmiContract);
KOV_DECLARE_HANDLE(KOVISpecObject);

KOV_DECLARE_HANDLE(KOVIMmiDelegateAccess);
class KOVIMmiDelegateAccess : public virtual KOVBaseUnknown {
public:
    virtual KOVIMmiContract_var GetContract() = 0;
    virtual KOVISpecObject_var GetDelegate() = 0;
};

KOV_DECLARE_HANDLE(KOVIMmiDelegateListener);
class KOVIMmiDelegateListener : public virtual KOVBaseUnknown {
public:
    // The same delegate has a new result.
    virtual HRESULT InvalidateOnDelegateChange() = 0;
    // Another feature has become the delegate.
    virtual HRESULT ReassociateOnDelegateChange() = 0;
    // The same delegate gives another number of pieces.
    virtual HRESULT ReassociateOnDelegateChange2() = 0;
};

// A listener that hears nothing until it overrides.
class KOVMmiDelegateListenerAdapter : public KOVIMmiDelegateListener {
public:
    HRESULT InvalidateOnDelegateChange() override { return S_OK; }
    HRESULT ReassociateOnDelegateChange() override { return S_OK; }
    HRESULT ReassociateOnDelegateChange2() override { return S_OK; }
};

// Listeners are held weakly, each once, and are not saved.
KOV_DECLARE_HANDLE(KOVIMmiDelegateDispatcher);
class KOVIMmiDelegateDispatcher : public virtual KOVBaseUnknown {
public:
    // E_INVALIDARG for a null listener.
    virtual HRESULT AddListener(const KOVIMmiDelegateListener_var& listener) = 0;
    // S_FALSE when it was not listening.
    virtual HRESULT RemoveListener(const KOVIMmiDelegateListener_var& listener) = 0;
};
