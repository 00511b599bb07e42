// Universal links: links to a feature of any document, which can be searched from their target.
#pragma once

#include "KOVIContainer.h"

KOV_DECLARE_HANDLE(KOVIOmbUniversalLink);

class KOVIOmbUniversalLink : public virtual KOVBaseUnknown {
public:
    // Null once the target is removed or its document closed.
    virtual KOVISpecObject_var GetTarget() const = 0;
};

class KOVOmbUniversalLinkFactory {
public:
    // E_FAIL when the target is not a feature of a document.
    static HRESULT Create(const KOVBaseUnknown_var& target, KOVIOmbUniversalLink_var& link);
};

// Narrows a search to the links that one attribute holds. Without a name it lets every link through.
struct KOVOmbFilterOnInverseLink {
    std::string attributeName = {};
};

class KOVOmbLinkApplicativeServices {
public:
    // Appends the features of all open documents that hold a universal or external link to the object, each
    // once. Plain references and aggregation do not count. E_FAIL when the object is not a feature.
    static HRESULT FindPointingObjectsInSessionV2(const KOVILinkableObject_var& pointed,
                                                  KOVListValKOVBaseUnknown_var& pointing,
                                                  const KOVOmbFilterOnInverseLink& filter = {});
};
