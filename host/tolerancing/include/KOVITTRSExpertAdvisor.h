// Proposes the feature type of one TTRS, among the codes that an annotation command offers for it.
//
// Call SetTTRS first. A TTRS that classifies itself gives its own codes; the advisor's rules serve the
// others.
#pragma once

#include "KOVITTRS.h"
#include "KOVTTRSFeatureTypeCodes.h"

#include <array>

KOV_DECLARE_HANDLE(KOVITTRSExpertAdvisor);

// The standard level from which the rules of ISO 1101:2012 hold in every wording.
inline constexpr int KOVStandardLevelISO11012012 = 4;

// The kinds of tolerance that an annotation already uses, by number. Some call for further feature types.
struct KOVVAQExpertTolerances {
    static constexpr int kCount = 256;
    std::array<bool, kCount> flags{};
};

class KOVITTRSExpertAdvisor : public virtual KOVBaseUnknown {
public:
    virtual HRESULT SetTTRS(const KOVITTRS_var& ttrs, KOVTTRSFeatureTypeWording wording,
                            int standardLevel) = 0;
    // Only the presence of a reference frame counts.
    virtual HRESULT SetTTRSRefFrame(const KOVITTRS_var& frame) = 0;
    // When set, a node is not offered as a single surface.
    virtual HRESULT SetVAQBoolean(bool value) = 0;

    // Appends the codes. The closing codes are the unspecified types at the end of a list; the previous
    // values are those before the last change of the TTRS. `option` is not read.
    virtual HRESULT GetProposedFeatureType(const KOVVAQExpertTolerances& flags, KOVTTRSFeatureType* proposal,
                                           KOVRawCollint* codes, int option, bool withoutClosingCodes,
                                           bool previousValues) = 0;

    // Appends the code of a related pair, if two components in that position make one.
    virtual HRESULT ProposedRelatedCase(KOVMmrTTRSAssociationCase associationCase, KOVRawCollint* codes) = 0;

    // The name of code N is the Nth one given.
    virtual HRESULT GetAllTypesAvailableforAdvisorCombo(KOVListValKOVUnicodeString& names,
                                                        KOVTTRSFeatureTypeWording wording,
                                                        int standardLevel) = 0;

    // S_OK when the TTRS may be proposed as a tab or slot, E_FAIL for the two sides of a curved wall.
    virtual HRESULT ProposedTabSlotCase() = 0;
};

HRESULT CreateKOVITTRSExpertAdvisor(KOVITTRSExpertAdvisor_var& advisor);
