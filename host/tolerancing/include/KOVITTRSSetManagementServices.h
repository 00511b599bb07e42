// The way in: finds or creates the TTRS set of a part, a view or a supplemental geometry, and its factories.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVIRGEFactory);
KOV_DECLARE_HANDLE(KOVITTRSFactory);
KOV_DECLARE_HANDLE(KOVITTRSSet);
KOV_DECLARE_HANDLE(KOVITTRSSetManagementServices);

enum class KOVTTRSSetMode { FindOrCreate = 0, FindOnly = 1, TestDocument = 2 };

class KOVITTRSSetManagementServices : public virtual KOVBaseUnknown {
public:
    // E_FAIL when the object leads to no document that can hold a set; otherwise S_OK, with or without a set.
    // A new set takes the model level of levelSource, if one is given.
    virtual HRESULT GetTTRSSet(const KOVBaseUnknown_var& object, KOVTTRSSetMode mode, KOVITTRSSet_var& set,
                               bool* created = nullptr, const KOVBaseUnknown_var& levelSource = nullptr) = 0;
    virtual HRESULT GetFactories(const KOVITTRSSet_var& set, KOVITTRSFactory_var& ttrsFactory,
                                 KOVIRGEFactory_var& rgeFactory) = 0;
    virtual HRESULT GetDocumentRoot(const KOVBaseUnknown_var& object, KOVBaseUnknown_var& root) = 0;

    // The factories of the set that holds the object, or else of the set of its document, created if need be.
    virtual HRESULT GetTTRSFactory(const KOVBaseUnknown_var& object, KOVITTRSFactory_var& factory) = 0;
    virtual HRESULT GetRGEFactory(const KOVBaseUnknown_var& object, KOVIRGEFactory_var& factory) = 0;
};

HRESULT CreateKOVITTRSSetManagementServices(KOVITTRSSetManagementServices_var& services);
