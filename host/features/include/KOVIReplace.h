// Replacing an element that a feature points to. The role is the key of the pointing attribute.
#pragma once

#include "KOVISpecObject.h"

class KOVPathElement;

KOV_DECLARE_HANDLE(KOVIReplacable);
KOV_DECLARE_HANDLE(KOVIReplace);
KOV_DECLARE_HANDLE(KOVIReplaceUI);

class KOVIReplace : public virtual KOVBaseUnknown {
public:
    virtual HRESULT IsElementValidForReplace(const KOVUnicodeString& role, const KOVBaseUnknown_var& element,
                                             KOVUnicodeString& message, int& validity) = 0;
    virtual HRESULT Replace(const KOVUnicodeString& role, const KOVBaseUnknown_var& newElement,
                            const KOVBaseUnknown_var& oldValue) = 0;
};

class KOVIReplacable : public virtual KOVBaseUnknown {
public:
    virtual HRESULT IsReplacable(const KOVUnicodeString& role, const KOVBaseUnknown_var& element,
                                 int& replacable) = 0;
};

// Checks a selection and gives the element to use for it.
class KOVIReplaceUI : public virtual KOVBaseUnknown {
public:
    virtual HRESULT CheckReplacingElement(const KOVUnicodeString& role, KOVPathElement* selection,
                                          const KOVBaseUnknown_var& replaced,
                                          KOVBaseUnknown_var& replacing) = 0;
};
