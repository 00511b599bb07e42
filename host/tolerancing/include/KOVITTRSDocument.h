// Where each kind of document keeps its TTRS sets.
#pragma once

#include "KOVList.h"

KOV_DECLARE_HANDLE(KOVIContainer);
KOV_DECLARE_HANDLE(KOVISpecObject);
KOV_DECLARE_HANDLE(KOVITTRSDocument);
KOV_DECLARE_HANDLE(KOVITTRSSetManager);

class KOVITTRSDocument : public virtual KOVBaseUnknown {
public:
    // Appends the sets to the list.
    virtual HRESULT GetTTRSSets(KOVListValKOVBaseUnknown_var& sets) = 0;
    // The container in which new sets are made.
    virtual HRESULT GetContainer(KOVIContainer_var& container) = 0;
    // The feature of which a new set becomes a child.
    virtual HRESULT GetRoot(KOVISpecObject_var& root) = 0;
};

// Answered by the part feature.
class KOVITTRSSetManager : public virtual KOVBaseUnknown {
public:
    // Appends the children that are sets.
    virtual HRESULT GetTTRSSets(KOVListValKOVBaseUnknown_var& sets) = 0;
};
