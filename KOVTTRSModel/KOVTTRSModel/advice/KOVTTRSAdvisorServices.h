// Proposes feature types for a selection and gives the TTRS of the one chosen.
//
// Both try the selection out: they make its TTRS, derive the holes, slots and patterns that the same faces
// could be, and ask the expert advisor about each. What existed before a call is still there after it.
#pragma once

#include "KOVITTRSAdvisorServices.h"
#include "KOVTTRSModelExport.h"

#include <optional>

KOV_DECLARE_HANDLE(KOVITTRSExpertAdvisor);
KOV_DECLARE_HANDLE(KOVITTRSSet);
struct KOVFeatureTypeOffer;

class KOVTTRSMODEL_API KOVTTRSAdvisorServices : public KOVITTRSAdvisorServices {
public:
    void SetContext(const KOVPathElement_var& contextPath) override;
    void SetOption(int option) override;
    HRESULT CheckAnnotationTypeInView(KOVTTRSFeatureType featureType, const KOVBaseUnknown_var& target,
                                      bool& isThreadType) override;
    HRESULT SetSupplementalGeometries(const KOVListValKOVBaseUnknown_var* geometries) override;
    HRESULT GetProposedFeatureTypes(const KOVListValKOVBaseUnknown_var* selection, KOVRawCollint& codes,
                                    KOVListValKOVUnicodeString& names, int& proposedIndex,
                                    const KOVBaseUnknown_var& factoryObject,
                                    KOVTTRSFeatureTypeWording wording, int standardLevel) override;
    HRESULT GetAdmissibleFeatureTypes(const KOVITTRS_var* ttrsArray, KOVRawCollint& codes,
                                      KOVListValKOVUnicodeString& names,
                                      KOVTTRSFeatureTypeWording wording) override;
    HRESULT GetProposedFeatureType(const KOVITTRS_var& ttrs, KOVRawCollint& codes,
                                   KOVListValKOVUnicodeString& names, int& proposedIndex,
                                   KOVTTRSFeatureTypeWording wording, int standardLevel) override;
    HRESULT GetOrCreateTTRS(const KOVListValKOVBaseUnknown_var* selection, KOVTTRSFeatureType featureType,
                            KOVITTRS_var& ttrs, const KOVBaseUnknown_var& target) override;
    HRESULT GetChamferTTRS(const KOVITTRS_var& ttrs, KOVITTRS_var& chamferTTRS,
                           const KOVPathElement_var& contextPath) override;

    // Selections

    // S_FALSE, and nothing converted, unless the selection holds a TTRS or is all RGEs.
    HRESULT ConvertSelectionToPaths(const KOVListValKOVBaseUnknown_var* selection, bool& converted,
                                    KOVListValKOVBaseUnknown_var& paths) const;
    // Appends the supports under a node, or a support itself; S_FALSE for one that is listed already.
    static HRESULT CollectSupportTTRS(const KOVITTRS_var& ttrs, KOVListValKOVBaseUnknown_var& supports);
    // The RGEs in component order, or their paths.
    HRESULT CollectDistinctRGEs(const KOVListValKOVBaseUnknown_var& supports,
                                KOVListValKOVBaseUnknown_var& out, bool asRGEs) const;
    HRESULT GetPathsOfRGEs(const KOVListValKOVBaseUnknown_var& rges,
                           KOVListValKOVBaseUnknown_var& paths) const;
    bool IsSelectionInOnePart(const KOVListValKOVBaseUnknown_var* selection) const;

    static bool IsThreadType(KOVTTRSFeatureType featureType);

private:
    bool IsPlain() const { return !_standardLevel && !_contextPath; }
    void SetStandard(KOVTTRSFeatureTypeWording wording, int standardLevel);

    // The selection as the TTRS factory takes it.
    HRESULT GetWorkingList(const KOVListValKOVBaseUnknown_var* selection,
                           KOVListValKOVBaseUnknown_var& list) const;
    // The set that will receive the TTRSs of a working list, created if need be.
    KOVITTRSSet_var GetWorkingSet(const KOVListValKOVBaseUnknown_var& list,
                                  const KOVBaseUnknown_var& target) const;
    KOVITTRS_var CreateTTRSOfSelection(const KOVListValKOVBaseUnknown_var& list,
                                       const KOVBaseUnknown_var& target, KOVITTRS_var* threadTTRS,
                                       int* threadCount) const;

    HRESULT ProposeFeatureTypes(const KOVListValKOVBaseUnknown_var& list, KOVRawCollint& codes,
                                KOVListValKOVUnicodeString& names, int& proposedIndex,
                                const KOVBaseUnknown_var& factoryObject) const;
    HRESULT CreateTTRSOfFeatureType(const KOVListValKOVBaseUnknown_var& list, KOVTTRSFeatureType featureType,
                                    const KOVBaseUnknown_var& target, KOVITTRS_var& ttrs) const;
    // Merges the types of a candidate into `codes`, and gives what remains of its own offer.
    KOVFeatureTypeOffer MergeProposal(const KOVITTRSExpertAdvisor_var& expert, const KOVITTRS_var& candidate,
                                      KOVRawCollint& codes) const;

    KOVTTRSFeatureTypeWording _wording = KOVWordingISO;
    std::optional<int> _option;
    std::optional<int> _standardLevel; // only one older than ISO 1101:2012
    KOVPathElement_var _contextPath;
    KOVListValKOVBaseUnknown_var _supplementalGeometries;
};
