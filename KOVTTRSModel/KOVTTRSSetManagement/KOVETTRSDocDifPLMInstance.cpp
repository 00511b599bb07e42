// An instance of an annotation view or of a supplemental geometry answers what its reference answers.
#include "KOVDictionary.h"
#include "KOVITTRSDocument.h"
#include "KOVPLMInterfaces.h"

// Nothing is stored: each call looks up the reference again and passes the question on, result
// code included. Without a reference, each answers E_FAIL and leaves its output alone.
class KOVETTRSDocDifPLMInstance : public KOVITTRSDocument {
public:
    HRESULT GetTTRSSets(KOVListValKOVBaseUnknown_var& sets) override
    {
        const KOVITTRSDocument_var reference = Reference();
        return reference ? reference->GetTTRSSets(sets) : E_FAIL;
    }

    HRESULT GetContainer(KOVIContainer_var& container) override
    {
        const KOVITTRSDocument_var reference = Reference();
        return reference ? reference->GetContainer(container) : E_FAIL;
    }

    HRESULT GetRoot(KOVISpecObject_var& root) override
    {
        const KOVITTRSDocument_var reference = Reference();
        return reference ? reference->GetRoot(root) : E_FAIL;
    }

private:
    // Null in two cases: this object is not a navigable instance, or its reference does not offer
    // KOVITTRSDocument.
    KOVITTRSDocument_var Reference() const
    {
        const KOVIPLMNavInstance_var instance{this};
        return KOVITTRSDocument_var{instance ? instance->GetReferenceInstanceOf() : nullptr};
    }
};

// Both instance types share the one class, since the lookup does not depend on the type.
KOV_EXTENSION(KOVETTRSDocDifPLMInstance, "PCCMemDIFSupplementalGeometryInstance", KOVITTRSDocument);
KOV_EXTENSION(KOVETTRSDocDifPLMInstance, "PCCMemMBDViewInstance", KOVITTRSDocument);
