// The implementation of every TTRS feature. It holds nothing: all its answers come from the attributes.
#pragma once

#include "KOVITTRS.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSClearance.h"
#include "KOVIWEPTTRS.h"
#include "KOVTTRSNames.h"

KOV_DECLARE_HANDLE(KOVISpecObject);

class KOVMmrTTRSImpl : public KOVITTRS,
                       public KOVIWEPTTRS,
                       public KOVITTRSAdvanced,
                       public KOVITTRSClearance {
public:
    KOVMmrTTRSImpl();
    ~KOVMmrTTRSImpl() override;

    // KOVITTRS
    HRESULT GetTTRSClass(KOVMmrTTRSClass& ttrsClass) override;
    KOVMmrTTRSNature GetNature() override;
    HRESULT GetComponents(KOVListValKOVBaseUnknown_var& components) override;
    HRESULT AddComponent(const KOVBaseUnknown_var& component) override;
    HRESULT RemoveComponent(const KOVBaseUnknown_var& component) override;
    HRESULT AddComponent(const KOVBaseUnknown_var& component, KOVITTRS_var& existing) override;
    HRESULT RemoveComponent(const KOVBaseUnknown_var& component, KOVITTRS_var& existing) override;
    HRESULT GetRepresentedTTRS(KOVITTRS_var& represented) override;
    HRESULT SetRepresentedTTRS(const KOVITTRS_var& represented) override;
    HRESULT GetSecondaryNature(int* secondaryNature) override;
    HRESULT SetSecondaryNature(int secondaryNature) override;
    KOVMmrTTRSValidity GetValidity() override;
    HRESULT GetMathRGE(std::unique_ptr<KOVMathRGE>& mathRGE) override;

    // KOVIWEPTTRS
    HRESULT ReservedA(void*) override { return E_FAIL; }
    HRESULT ForceAddComponent(const KOVBaseUnknown_var& component) override;
    HRESULT RemoveComponents(bool all, const KOVListValKOVBaseUnknown_var& components) override;
    HRESULT GetClassification(bool& isNode, KOVMmrTTRSClass& ttrsClass,
                              KOVTTRSAdmissibleTypeMask& admissibleType,
                              KOVMmrTTRSSurfaceCanonicity& canonicity) override;
    HRESULT ComputeMathRGE(const KOVITTRS_var& other, KOVMmrTTRSAssociationCase& associationCase) override;
    HRESULT GetConstructedRGEs(KOVListValKOVBaseUnknown_var& rges) override;
    HRESULT AddConstructedRGE(const KOVIRGE_var& rge) override;
    HRESULT RemoveConstructedRGE(const KOVIRGE_var& rge) override;
    bool IsValid() override { return GetValidity() == KOVValidity::kValid; }
    KOVTTRSFeatureOfSizeKind GetfeatureOfSize() override;
    HRESULT SetfeatureOfSize(KOVTTRSFeatureOfSizeKind value) override;
    HRESULT GenerateRMQIds(const KOVBaseUnknown_var& argument) override;
    HRESULT AggregateUnderBestFather() override;
    HRESULT GetPreviousSurfaceCanonicity(KOVMmrTTRSSurfaceCanonicity& canonicity) override;
    HRESULT GetPreviousAdmissibleType(KOVTTRSAdmissibleTypeMask& admissibleType) override;
    HRESULT GetPreviousAssociationCase(KOVMmrTTRSAssociationCase& associationCase) override;
    HRESULT GetPreviousTTRSClass(KOVMmrTTRSClass& ttrsClass) override;
    HRESULT GetSizeAnalysisFlag(bool& flag) override;
    HRESULT GetRedefinedGender(KOVTTRSGenderRedefinedType& gender) override;
    bool IsSetModelLevelAtLeast15() override;
    bool HasNoRestrictedFeatureType() override;
    HRESULT GetPlane(KOVMathPlane& plane) override;
    HRESULT ReservedB() override { return E_NOTIMPL; }

    // KOVITTRSAdvanced
    HRESULT GetRelativePositionalParameterCount(int& counts) override;
    HRESULT GetAssociationCase(KOVMmrTTRSAssociationCase& associationCase) override;
    HRESULT GetSurfaceCanonicity(KOVMmrTTRSSurfaceCanonicity& canonicity) override;
    HRESULT GetFeatureOfSizeKind(KOVTTRSFeatureOfSizeKind& kind) override;
    HRESULT GetAdmissibleType(KOVTTRSAdmissibleTypeMask& admissibleType) override;
    HRESULT AcknowledgeTTRSClass() override { return Acknowledge(KOVAttr::kTTRSClass); }
    HRESULT AcknowledgePMP() override { return Acknowledge(KOVAttr::kPMP); }
    HRESULT AcknowledgeAssocCase() override { return Acknowledge(KOVAttr::kAssocCase); }
    HRESULT AcknowledgeSurfCan() override { return Acknowledge(KOVAttr::kSurfCan); }
    HRESULT AcknowledgeFoS() override { return Acknowledge(KOVAttr::kFoS); }
    HRESULT AcknowledgeAdmisType() override { return Acknowledge(KOVAttr::kAdmisType); }

    // KOVITTRSClearance
    HRESULT GetLocalInterfaceConstraints(KOVRawCollint& codes, int& status, KOVListValKOVUnicodeString* texts,
                                         const int* featureType) override;
    HRESULT FilterLocalInterfaceConstraints(const KOVRawCollint& input, KOVRawCollint& output,
                                            KOVListValKOVUnicodeString* texts) override;

    // The cell is kCurrentValue or kPreviousValue; a respecification answers the same for both.
    HRESULT GetTTRSClass(int cell, KOVMmrTTRSClass& ttrsClass);
    HRESULT GetAssociationCase(int cell, KOVMmrTTRSAssociationCase& associationCase);

    // The deepest feature that holds the fathers of all the components.
    HRESULT GetBestCCPFather(KOVISpecObject_var& best);

private:
    HRESULT AddComponent(const KOVBaseUnknown_var& component, bool refuseEquivalent, KOVITTRS_var& existing);

    // Whether the other TTRS is this one, or has it below it at any depth.
    bool LiesInTreeOf(const KOVITTRS_var& other) const;
    // Whether a question put to the first can come to the second: a node asks its components, and a TTRS
    // the TTRSs that represent it. A link that lets the second ask the first would close a ring.
    static bool PassesOn(const KOVITTRS_var& from, const KOVITTRS_var& to);

    // The TTRS that answers in place of this one, when a respecification delegates to it.
    KOVITTRS_var Delegate() const;
    // Asks the delegate a question of its advanced values; a failure when there is none, or when the question
    // comes back around a ring of representations.
    template <class Value>
    HRESULT PassOn(std::string_view question, HRESULT (KOVITTRSAdvanced::*ask)(Value&), Value& value) const;

    // 0 once the feature is removed.
    int ReadInteger(std::string_view attribute, int cell = kCurrentValue) const;
    HRESULT WriteInteger(std::string_view attribute, int cell, int value);
    HRESULT Acknowledge(std::string_view attribute);
};
