// Defers the connection side of a command: factories register while it runs and do their work at its end.
#pragma once

#include "KOVHandle.h"
#include "KOVList.h"

// Served by "KOVWEPMCXCreationManager".
KOV_DECLARE_HANDLE(KOVIWEPMCXCreationManager);
class KOVIWEPMCXCreationManager : public virtual KOVBaseUnknown {
public:
    // S_FALSE for a factory that is registered already. The manager does not keep a factory alive.
    virtual HRESULT RegisterWithLists(const KOVBaseUnknown_var& factory,
                                      const KOVListValKOVBaseUnknown_var& firstInputs,
                                      const KOVListValKOVBaseUnknown_var& secondInputs) = 0;
    virtual HRESULT Register(const KOVBaseUnknown_var& factory) = 0;
    virtual HRESULT Unregister(const KOVBaseUnknown_var& factory) = 0;

    // Runs every factory, then updates the assembly once. After a failure the registrations stay.
    virtual HRESULT Synchronize() = 0;

    // Shared by all managers. While creation is disabled, lists are collected but no factory is registered.
    virtual HRESULT DisableCreation() = 0;
    virtual HRESULT EnableCreation() = 0;

    // The product instance whose root is updated.
    virtual HRESULT SetContext(const KOVBaseUnknown_var& context) = 0;

    // Note the order: the second inputs come out first.
    virtual HRESULT GetLists(KOVListValKOVListValKOVBaseUnknown_var& secondInputs,
                             KOVListValKOVListValKOVBaseUnknown_var& firstInputs) = 0;

    // Makes the next Synchronize update only the father of the first factory.
    virtual HRESULT SetSynchronizeFlag() = 0;
};

KOV_DECLARE_HANDLE(KOVIWEPMCXFeatureFactory);
class KOVIWEPMCXFeatureFactory : public virtual KOVBaseUnknown {
public:
    virtual HRESULT CreateMCXFeatures(bool localUpdate) = 0;
    virtual HRESULT CreateMCXFeaturesFromInputs(const KOVListValKOVBaseUnknown_var& firstInputs,
                                                const KOVListValKOVBaseUnknown_var& secondInputs) = 0;
};

// An application attaches this to RGEs, to the fathers of its factories and to the creation manager.
KOV_DECLARE_HANDLE(KOVIRGEAssemblyUpdate);
class KOVIRGEAssemblyUpdate : public virtual KOVBaseUnknown {
public:
    virtual HRESULT UpdateProduct(const KOVBaseUnknown_var& rootProduct) = 0;
    virtual HRESULT UpdateConnection(const KOVBaseUnknown_var& mcx) = 0;
    virtual HRESULT UpdateLocally() = 0;
};
