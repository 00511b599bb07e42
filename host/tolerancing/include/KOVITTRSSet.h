// The TTRS set: the feature that aggregates the RGEs and TTRSs of a document.
#pragma once

#include "KOVList.h"

KOV_DECLARE_HANDLE(KOVIPLMNavReference);
KOV_DECLARE_HANDLE(KOVIPLMNavRepReference);
KOV_DECLARE_HANDLE(KOVIPrdObject);
KOV_DECLARE_HANDLE(KOVIPsiRepresentationReference);
KOV_DECLARE_HANDLE(KOVITTRS);
KOV_DECLARE_HANDLE(KOVITTRSSet);
KOV_DECLARE_HANDLE(KOVITTRSSetCloneEltForSimuMode);
KOV_DECLARE_HANDLE(KOVIWEPDynamicManagerForRGEs);

class KOVITTRSSet : public virtual KOVBaseUnknown {
public:
    // Both replace the contents of the list.
    virtual HRESULT GetAggregatedRGEs(KOVListValKOVBaseUnknown_var& rges) = 0;
    virtual HRESULT GetAggregatedTTRSs(KOVListValKOVBaseUnknown_var& ttrss) = 0;

    // The place of the set's document in the product structure.
    virtual HRESULT GetNavReference(KOVIPLMNavReference_var& reference) = 0;
    virtual HRESULT GetProductObject(KOVIPrdObject_var& product) = 0;
    virtual HRESULT GetNavRepReference(KOVIPLMNavRepReference_var& repReference) = 0;
    virtual HRESULT GetRepresentationReference(KOVIPsiRepresentationReference_var& repReference) = 0;

    // Whether one of the RGEs lies on imported geometry.
    virtual bool HasAggregatedRGEsInMCX() = 0;
    // E_FAIL for the set of an annotation view or a supplemental geometry.
    virtual HRESULT GetDynamicManagerForRGEs(KOVIWEPDynamicManagerForRGEs_var& manager) = 0;
};

// Stand-ins for broken TTRSs, which a simulation can use. They live as long as the set.
class KOVITTRSSetCloneEltForSimuMode : public virtual KOVBaseUnknown {
public:
    // A TTRS of the components that are still usable. S_FALSE, without a clone, when the element needs none.
    // The first answer for an element is final.
    virtual HRESULT GetCloneTTRS(const KOVITTRS_var& element, KOVITTRS_var& clone) = 0;
};
