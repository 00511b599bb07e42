// One classification of a TTRS: what the rules have read of it, and the codes they have given so far.
//
// The rules for a single surface come first. Then either the rule for high-level features, or those for
// collections, for pairs and for plain groups of surfaces. A TTRS may get codes from several of them.
#pragma once

#include "KOVETTRSFeatureType.h"
#include "KOVTTRSFeatureTypeCodes.h"

#include <optional>

class KOVFeatureTypeClassifier {
public:
    KOVFeatureTypeClassifier(const KOVETTRSFeatureType& extension, KOVRawCollint& codes,
                             KOVTTRSFeatureTypeWording wording)
        : _tests(extension), _ttrs{&extension}, _codes(codes), _wording(wording)
    {}

    HRESULT Run();

private:
    struct CollectionRule;
    struct Members {
        int canonicity = KOVETTRSFeatureType::kNoCommonCanonicity;
        bool ofOneGender = false;
    };

    bool ReadInputs();

    void ClassifySurface();
    void ClassifyByTable();
    void ClassifyByClass();
    void ClassifyPrism();
    void ClassifyMixedRevolution();
    void ClassifyNonCylindricalPinHole();
    void ClassifyCylindricalTabSlot();
    void ClassifyRectangularPinHole();
    void ClassifyRoundPinHole(KOVTTRSFeatureType code);
    void ClassifyHighLevelFeature();

    void ClassifyCollection();
    bool Matches(const CollectionRule& rule);

    void ClassifyPair();
    bool IsWall(KOVMmrTTRSAssociationCase position);
    bool IsRevoluteWall(int canonicity);
    bool HasMaterialBetween();
    void ClassifyRelatedPair(KOVMmrTTRSAssociationCase position);

    void ClassifyPlainGroup();
    bool IsBetterNamedPattern();
    bool AdmitsCommonZone();

    // What the rules share

    bool IsSupport() const { return _nature == KOVMmrSupportTTRS; }
    bool Has(KOVTTRSAdmissibleTypeMask bits) const { return (_admissibleType & bits) != 0; }
    bool HasZones() const { return _wording == KOVWordingISO || _wording == KOVWordingASME; }
    const Members& GetMembers();
    KOVListValKOVBaseUnknown_var ReadComponents();
    std::optional<KOVTTRSGenderRedefinedType> ReadGender(const KOVBaseUnknown_var& ttrs);

    // The test runs once. Where it cannot tell, the answer is the default of the first rule that asks: unless
    // given, that a support is consistent and a node is not. A failure ends the classification.
    bool IsConsistent(bool byDefault);
    bool IsConsistent() { return IsConsistent(IsSupport()); }

    // Notes the result of a call; a failure ends the classification.
    bool Require(HRESULT result);
    // These three leave the list alone once the classification has ended.
    void Append(KOVTTRSFeatureType code);
    void Choose(KOVTTRSFeatureType code);
    // The TTRS can be toleranced as nothing at all.
    void Refuse();

    const KOVETTRSFeatureType& _tests;
    const KOVITTRS_var _ttrs;
    KOVRawCollint& _codes;
    const KOVTTRSFeatureTypeWording _wording;

    KOVMmrTTRSNature _nature = KOVMmrSupportTTRS;
    KOVMmrTTRSClass _class = KOVMmrNoTTRSClass;
    KOVTTRSAdmissibleTypeMask _admissibleType = 0;
    KOVMmrTTRSSurfaceCanonicity _canonicity = KOVCanonicityUnknown;
    bool _isOfSize = false;
    bool _isHighLevel = false;
    bool _isUserFeature = false;
    std::optional<bool> _consistent;
    std::optional<Members> _members;

    KOVTTRSFeatureType _chosen = KOVFeatureType::kNone;
    HRESULT _result = S_OK; // of the latest call; only S_FALSE reaches the client
    bool _ended = false;
};
