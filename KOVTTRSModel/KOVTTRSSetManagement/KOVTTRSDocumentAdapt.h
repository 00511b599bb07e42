// What the document adapters have in common.
#pragma once

#include "KOVITTRSDocument.h"

// A document whose root is the part of its container.
class KOVTTRSDocumentAdapt : public KOVITTRSDocument {
public:
    HRESULT GetRoot(KOVISpecObject_var& root) override;

protected:
    // The internal check of a missing container, which the two kinds word differently.
    virtual bool CheckContainer(const KOVIContainer_var& container) const;
};

// A product reference that keeps its sets anywhere in an applicative container.
class KOVTTRSApplicativeDocumentAdapt : public KOVTTRSDocumentAdapt {
public:
    // E_FAIL when there is none.
    HRESULT GetTTRSSets(KOVListValKOVBaseUnknown_var& sets) override;
    HRESULT GetContainer(KOVIContainer_var& container) override;

protected:
    bool CheckContainer(const KOVIContainer_var& container) const override;
};
