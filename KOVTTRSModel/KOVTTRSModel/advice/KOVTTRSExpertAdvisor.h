// The stand-alone component behind KOVITTRSExpertAdvisor.
//
// For a TTRS that does not classify itself it has two sets of rules: those of ISO 1101:2012, and older ones.
#pragma once

#include "KOVITTRSExpertAdvisor.h"
#include "KOVTTRSModelExport.h"

#include <optional>
#include <span>

namespace KOVProposalRules {
struct Row;
struct Subject;
} // namespace KOVProposalRules

class KOVTTRSMODEL_API KOVTTRSExpertAdvisor : public KOVITTRSExpertAdvisor {
public:
    HRESULT SetTTRS(const KOVITTRS_var& ttrs, KOVTTRSFeatureTypeWording wording, int standardLevel) override;
    HRESULT SetTTRSRefFrame(const KOVITTRS_var& frame) override;
    HRESULT SetVAQBoolean(bool value) override;
    HRESULT GetProposedFeatureType(const KOVVAQExpertTolerances& flags, KOVTTRSFeatureType* proposal,
                                   KOVRawCollint* codes, int option, bool withoutClosingCodes,
                                   bool previousValues) override;
    HRESULT ProposedRelatedCase(KOVMmrTTRSAssociationCase associationCase, KOVRawCollint* codes) override;
    HRESULT GetAllTypesAvailableforAdvisorCombo(KOVListValKOVUnicodeString& names,
                                                KOVTTRSFeatureTypeWording wording,
                                                int standardLevel) override;
    HRESULT ProposedTabSlotCase() override;

    // The collection that the TTRS is, and its common zone; each is left alone when there is none. Read the
    // codes: the result is E_INVALIDARG without a TTRS, and otherwise E_FAIL.
    HRESULT GetFeatureTypeForPattern(KOVTTRSFeatureType* first, KOVTTRSFeatureType* second) const;

private:
    HRESULT GetProposedFeatureTypeForOlderStandards(const KOVVAQExpertTolerances& flags,
                                                    KOVTTRSFeatureType* proposal, KOVRawCollint* codes,
                                                    bool withoutClosingCodes, bool previousValues);
    HRESULT GetProposedFeatureTypeForISO11012012(const KOVVAQExpertTolerances& flags,
                                                 KOVTTRSFeatureType* proposal, KOVRawCollint* codes,
                                                 int option, bool withoutClosingCodes, bool previousValues);
    // What the TTRS is when taken as one surface. The result is as for a pattern.
    HRESULT GetFeatureTypeForOneSurface(KOVTTRSFeatureType* code) const;

    // S_FALSE for a TTRS that has no values to read.
    HRESULT ReadSubject(bool previousValues, KOVProposalRules::Subject& subject) const;
    // Follows the first row that matches, and tells whether that row offers anything.
    bool FollowRules(std::span<const KOVProposalRules::Row> rows, const KOVProposalRules::Subject& subject,
                     KOVTTRSFeatureType& proposal, KOVRawCollint& codes);
    bool IsHighLevel() const;

    KOVITTRS_var _ttrs;
    KOVITTRS_var _referenceFrame;
    bool _vaq = false;
    int _standardLevel = 0;
    std::optional<KOVTTRSFeatureTypeWording> _wording;
};
