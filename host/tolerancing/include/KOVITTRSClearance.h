// The local interface constraints of a TTRS: the conditions that may be put on how a mating part meets it.
#pragma once

#include "KOVHandle.h"
#include "KOVList.h"

KOV_DECLARE_HANDLE(KOVITTRSClearance);

// A constraint is a code from 0 to 19, whose text is the message "LocalIftCst.<code>".
using KOVTTRSLocalIftCst = int;

class KOVITTRSClearance : public virtual KOVBaseUnknown {
public:
    static constexpr int kNotComputed = -1;
    static constexpr int kComputed = 1;

    // The constraints that apply to the TTRS, taken as the given feature type or else as its first one.
    virtual HRESULT GetLocalInterfaceConstraints(KOVRawCollint& codes, int& status,
                                                 KOVListValKOVUnicodeString* texts = nullptr,
                                                 const int* featureType = nullptr) = 0;

    // The known codes of the input, each once, in display order.
    virtual HRESULT FilterLocalInterfaceConstraints(const KOVRawCollint& input, KOVRawCollint& output,
                                                    KOVListValKOVUnicodeString* texts = nullptr) = 0;
};
