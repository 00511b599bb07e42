// What a TTRS can be toleranced as, and the names of those feature types.
#pragma once

#include "KOVList.h"
#include "KOVTTRSCodes.h"

KOV_DECLARE_HANDLE(KOVITTRSFeatureType);

class KOVITTRSFeatureType : public virtual KOVBaseUnknown {
public:
    // Appends the codes and sorts the list into display order. A list of one code gives S_FALSE.
    virtual HRESULT GetFeatureTypes(KOVRawCollint* codes, KOVTTRSFeatureTypeWording wording) = 0;

    // The name of code N is at position N, whatever the TTRS.
    virtual HRESULT GetFeatureTypeNames(KOVListValKOVUnicodeString* names,
                                        KOVTTRSFeatureTypeWording wording) = 0;
};
