// From what a user selected for an annotation to the feature types it can carry, and to the TTRS of the type
// chosen.
//
// Configure the services as needed, ask for the proposal, then for the TTRS: the proposal fixes the wording
// and the standard level. A selection holds paths, RGEs or TTRSs.
#pragma once

#include "KOVITTRS.h"
#include "KOVTTRSFeatureTypeCodes.h"

KOV_DECLARE_HANDLE(KOVITTRSAdvisorServices);
KOV_DECLARE_HANDLE(KOVPathElement);

// The option bit by which a proposal removes the TTRSs it made, as it does when no option is set at all.
// Otherwise they wait for KOVTTRSAdvisorServicesCleaner.
inline constexpr int KOVAdvisorRemoveAfterProposal = 0x10;

// The proposed index when there is no name.
inline constexpr int KOVAdvisorNoProposal = -1;

class KOVITTRSAdvisorServices : public virtual KOVBaseUnknown {
public:
    // The product context in which selected RGEs are seen. With one, a selection may span several parts.
    virtual void SetContext(const KOVPathElement_var& contextPath) = 0;
    virtual void SetOption(int option) = 0;

    // These two deal with annotation views, which the services do only while they hold neither a context nor
    // an older standard level. The first gives S_OK when the target is such a view.
    virtual HRESULT CheckAnnotationTypeInView(KOVTTRSFeatureType featureType,
                                              const KOVBaseUnknown_var& target, bool& isThreadType) = 0;
    virtual HRESULT SetSupplementalGeometries(const KOVListValKOVBaseUnknown_var* geometries) = 0;

    // Appends the codes and replaces the names; the index is a position in the names. `factoryObject` is the
    // target in whose set the selection is tried out, or null for the part selected.
    virtual HRESULT GetProposedFeatureTypes(const KOVListValKOVBaseUnknown_var* selection,
                                            KOVRawCollint& codes, KOVListValKOVUnicodeString& names,
                                            int& proposedIndex, const KOVBaseUnknown_var& factoryObject,
                                            KOVTTRSFeatureTypeWording wording, int standardLevel) = 0;

    // The types of any of the TTRSs, in display order; S_FALSE for a single one. A null entry ends the array.
    virtual HRESULT GetAdmissibleFeatureTypes(const KOVITTRS_var* ttrsArray, KOVRawCollint& codes,
                                              KOVListValKOVUnicodeString& names,
                                              KOVTTRSFeatureTypeWording wording) = 0;

    // Merges the types of one TTRS into those already in `codes`. S_FALSE when it has none to offer.
    virtual HRESULT GetProposedFeatureType(const KOVITTRS_var& ttrs, KOVRawCollint& codes,
                                           KOVListValKOVUnicodeString& names, int& proposedIndex,
                                           KOVTTRSFeatureTypeWording wording, int standardLevel) = 0;

    // S_OK with a null TTRS when the selection cannot be of that type. `target` may be null.
    virtual HRESULT GetOrCreateTTRS(const KOVListValKOVBaseUnknown_var* selection,
                                    KOVTTRSFeatureType featureType, KOVITTRS_var& ttrs,
                                    const KOVBaseUnknown_var& target) = 0;

    // The node of a chamfer face and the two faces that it joins.
    virtual HRESULT GetChamferTTRS(const KOVITTRS_var& ttrs, KOVITTRS_var& chamferTTRS,
                                   const KOVPathElement_var& contextPath) = 0;
};

HRESULT CreateKOVITTRSAdvisorServices(KOVITTRSAdvisorServices_var& services);
