// A TTRS as the tolerancing application sees it: the operations of KOVITTRS, and previous values,
// constructed RGEs, feature of size and material side.
#pragma once

#include "KOVITTRS.h"

KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVIWEPTTRS);
class KOVMathPlane;

class KOVIWEPTTRS : public virtual KOVBaseUnknown {
public:
    virtual HRESULT GetTTRSClass(KOVMmrTTRSClass& ttrsClass) = 0;
    virtual HRESULT GetMathRGE(std::unique_ptr<KOVMathRGE>& mathRGE) = 0;
    virtual HRESULT ReservedA(void* unused) = 0;
    virtual KOVMmrTTRSNature GetNature() = 0;
    virtual HRESULT GetComponents(KOVListValKOVBaseUnknown_var& components) = 0;

    virtual HRESULT AddComponent(const KOVBaseUnknown_var& component) = 0;
    // Adds even when a TTRS already has the components that result.
    virtual HRESULT ForceAddComponent(const KOVBaseUnknown_var& component) = 0;
    virtual HRESULT RemoveComponent(const KOVBaseUnknown_var& component) = 0;
    // Removes from a support all its RGEs, or those of the list that it can spare.
    virtual HRESULT RemoveComponents(bool all, const KOVListValKOVBaseUnknown_var& components) = 0;
    virtual HRESULT AddComponent(const KOVBaseUnknown_var& component, KOVITTRS_var& existing) = 0;
    virtual HRESULT RemoveComponent(const KOVBaseUnknown_var& component, KOVITTRS_var& existing) = 0;

    virtual HRESULT GetClassification(bool& isNode, KOVMmrTTRSClass& ttrsClass,
                                      KOVTTRSAdmissibleTypeMask& admissibleType,
                                      KOVMmrTTRSSurfaceCanonicity& canonicity) = 0;
    // The case that a node of this TTRS and the other would have. Stores nothing.
    virtual HRESULT ComputeMathRGE(const KOVITTRS_var& other, KOVMmrTTRSAssociationCase& associationCase) = 0;

    virtual HRESULT GetConstructedRGEs(KOVListValKOVBaseUnknown_var& rges) = 0;
    // The RGE must be of the class of the TTRS.
    virtual HRESULT AddConstructedRGE(const KOVIRGE_var& rge) = 0;
    virtual HRESULT RemoveConstructedRGE(const KOVIRGE_var& rge) = 0;

    virtual HRESULT GetRepresentedTTRS(KOVITTRS_var& represented) = 0;
    virtual HRESULT SetRepresentedTTRS(const KOVITTRS_var& represented) = 0;
    virtual HRESULT GetSecondaryNature(int* secondaryNature) = 0;
    virtual HRESULT SetSecondaryNature(int secondaryNature) = 0;

    virtual bool IsValid() = 0;
    virtual KOVMmrTTRSValidity GetValidity() = 0;

    virtual KOVTTRSFeatureOfSizeKind GetfeatureOfSize() = 0;
    virtual HRESULT SetfeatureOfSize(KOVTTRSFeatureOfSizeKind value) = 0;

    // Hands the argument to each RGE below the TTRS that generates identifiers.
    virtual HRESULT GenerateRMQIds(const KOVBaseUnknown_var& argument) = 0;

    // Moves the TTRS under the deepest feature that holds all its components. E_UNEXPECTED when it stays.
    virtual HRESULT AggregateUnderBestFather() = 0;

    // The values before the last change.
    virtual HRESULT GetPreviousSurfaceCanonicity(KOVMmrTTRSSurfaceCanonicity& canonicity) = 0;
    virtual HRESULT GetPreviousAdmissibleType(KOVTTRSAdmissibleTypeMask& admissibleType) = 0;
    virtual HRESULT GetPreviousAssociationCase(KOVMmrTTRSAssociationCase& associationCase) = 0;
    virtual HRESULT GetPreviousTTRSClass(KOVMmrTTRSClass& ttrsClass) = 0;

    // True when the surfaces enclose material (a pin, a tab), false when they enclose a void (a hole, a
    // slot). S_FALSE when there is no telling because the TTRS is no feature of size.
    virtual HRESULT GetSizeAnalysisFlag(bool& flag) = 0;
    // +1 for a hole, -1 for a pin, 0 for a node of both. A support succeeds with S_FALSE.
    virtual HRESULT GetRedefinedGender(KOVTTRSGenderRedefinedType& gender) = 0;

    virtual bool IsSetModelLevelAtLeast15() = 0;
    virtual bool HasNoRestrictedFeatureType() = 0;

    // The plane of the first face of a planar support, oriented by the side of its material.
    virtual HRESULT GetPlane(KOVMathPlane& plane) = 0;
    virtual HRESULT ReservedB() = 0;
};
