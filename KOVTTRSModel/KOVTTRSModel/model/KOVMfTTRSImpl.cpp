// The TTRSs of older documents. Until they are upgraded they tell their class and pass for supports without
// components, so that a walk down a tree stops at them.
#include "KOVDictionary.h"
#include "KOVIWEPTTRS.h"
#include "KOVLegacySubtype.h"
#include "KOVTTRSNames.h"

class KOVMfTTRSImpl : public KOVITTRS, public KOVIWEPTTRS {
public:
    KOVMfTTRSImpl() { KOVTTRSTraces::TraceTTRS("KOVMfTTRSImpl::KOVMfTTRSImpl() "); }
    ~KOVMfTTRSImpl() override { KOVTTRSTraces::TraceTTRS("KOVMfTTRSImpl::~KOVMfTTRSImpl() "); }

    // A walk that goes by the nature sees a leaf here, in agreement with GetComponents, which
    // fails below.
    KOVMmrTTRSNature GetNature() override { return KOVMmrSupportTTRS; }
    bool IsValid() override { return false; }
    // A constant answer, independent of IsValid: code that asks one of the two cannot infer the
    // other from it.
    KOVMmrTTRSValidity GetValidity() override { return KOVValidity::kValid; }
    // The empty braces return a value-initialised kind, so this is an answer and not an error,
    // unlike the setter below.
    KOVTTRSFeatureOfSizeKind GetfeatureOfSize() override { return {}; }
    bool IsSetModelLevelAtLeast15() override { return false; }
    bool HasNoRestrictedFeatureType() override { return false; }
    HRESULT ReservedB() override { return E_NOTIMPL; }

    // The plain legacy TTRS has no class to tell. The subtypes further down pass theirs to
    // KOVLegacySubtype instead.
    HRESULT GetTTRSClass(KOVMmrTTRSClass&) override { return E_FAIL; }
    HRESULT GetMathRGE(std::unique_ptr<KOVMathRGE>&) override { return E_FAIL; }
    HRESULT ReservedA(void*) override { return E_FAIL; }
    HRESULT GetComponents(KOVListValKOVBaseUnknown_var&) override { return E_FAIL; }
    HRESULT AddComponent(const KOVBaseUnknown_var&) override { return E_FAIL; }
    HRESULT ForceAddComponent(const KOVBaseUnknown_var&) override { return E_FAIL; }
    HRESULT RemoveComponent(const KOVBaseUnknown_var&) override { return E_FAIL; }
    HRESULT RemoveComponents(bool, const KOVListValKOVBaseUnknown_var&) override { return E_FAIL; }
    // The second parameter would carry a TTRS back to the caller; here it keeps whatever it held
    // before the call.
    HRESULT AddComponent(const KOVBaseUnknown_var&, KOVITTRS_var&) override { return E_FAIL; }
    HRESULT RemoveComponent(const KOVBaseUnknown_var&, KOVITTRS_var&) override { return E_FAIL; }
    // None of the four outputs is filled, so a caller must not fall back on a partial
    // classification.
    HRESULT GetClassification(bool&, KOVMmrTTRSClass&, KOVTTRSAdmissibleTypeMask&,
                              KOVMmrTTRSSurfaceCanonicity&) override
    {
        return E_FAIL;
    }
    HRESULT ComputeMathRGE(const KOVITTRS_var&, KOVMmrTTRSAssociationCase&) override { return E_FAIL; }
    HRESULT GetConstructedRGEs(KOVListValKOVBaseUnknown_var&) override { return E_FAIL; }
    HRESULT AddConstructedRGE(const KOVIRGE_var&) override { return E_FAIL; }
    HRESULT RemoveConstructedRGE(const KOVIRGE_var&) override { return E_FAIL; }
    HRESULT GetRepresentedTTRS(KOVITTRS_var&) override { return E_FAIL; }
    HRESULT SetRepresentedTTRS(const KOVITTRS_var&) override { return E_FAIL; }
    HRESULT GetSecondaryNature(int*) override { return E_FAIL; }
    HRESULT SetSecondaryNature(int) override { return E_FAIL; }
    HRESULT SetfeatureOfSize(KOVTTRSFeatureOfSizeKind) override { return E_FAIL; }
    HRESULT GenerateRMQIds(const KOVBaseUnknown_var&) override { return E_FAIL; }
    HRESULT AggregateUnderBestFather() override { return E_FAIL; }
    HRESULT GetPreviousSurfaceCanonicity(KOVMmrTTRSSurfaceCanonicity&) override { return E_FAIL; }
    HRESULT GetPreviousAdmissibleType(KOVTTRSAdmissibleTypeMask&) override { return E_FAIL; }
    HRESULT GetPreviousAssociationCase(KOVMmrTTRSAssociationCase&) override { return E_FAIL; }
    HRESULT GetPreviousTTRSClass(KOVMmrTTRSClass&) override { return E_FAIL; }
    HRESULT GetSizeAnalysisFlag(bool&) override { return E_FAIL; }
    HRESULT GetRedefinedGender(KOVTTRSGenderRedefinedType&) override { return E_FAIL; }
    HRESULT GetPlane(KOVMathPlane&) override { return E_FAIL; }
};

// The subtypes differ only in the class and the name that they hand to KOVLegacySubtype. The name
// is a plain string that has to be kept equal to the struct's own by hand.
struct KOVMfSphericalTTRSImpl : KOVLegacySubtype<KOVMfTTRSImpl> {
    KOVMfSphericalTTRSImpl() : KOVLegacySubtype(KOVMmrSphericalTTRSClass, "KOVMfSphericalTTRSImpl") {}
};

struct KOVMfCylindricalTTRSImpl : KOVLegacySubtype<KOVMfTTRSImpl> {
    KOVMfCylindricalTTRSImpl() : KOVLegacySubtype(KOVMmrCylindricalTTRSClass, "KOVMfCylindricalTTRSImpl") {}
};

struct KOVMfPlanarTTRSImpl : KOVLegacySubtype<KOVMfTTRSImpl> {
    KOVMfPlanarTTRSImpl() : KOVLegacySubtype(KOVMmrPlanarTTRSClass, "KOVMfPlanarTTRSImpl") {}
};

struct KOVMfPrismaticTTRSImpl : KOVLegacySubtype<KOVMfTTRSImpl> {
    KOVMfPrismaticTTRSImpl() : KOVLegacySubtype(KOVMmrPrismaticTTRSClass, "KOVMfPrismaticTTRSImpl") {}
};

struct KOVMfRevoluteTTRSImpl : KOVLegacySubtype<KOVMfTTRSImpl> {
    KOVMfRevoluteTTRSImpl() : KOVLegacySubtype(KOVMmrRevoluteTTRSClass, "KOVMfRevoluteTTRSImpl") {}
};

struct KOVMfComplexTTRSImpl : KOVLegacySubtype<KOVMfTTRSImpl> {
    KOVMfComplexTTRSImpl() : KOVLegacySubtype(KOVMmrComplexTTRSClass, "KOVMfComplexTTRSImpl") {}
};

// Ties each implementation to its late type and to the interfaces it answers for. A further
// subtype needs both a struct above and an entry here, and the entries repeat the two interfaces
// for each type.
KOV_EXTENSION(KOVMfTTRSImpl, KOVLateType::kLegacyTTRS, KOVITTRS, KOVIWEPTTRS);
KOV_EXTENSION(KOVMfSphericalTTRSImpl, KOVLateType::kLegacySphericalTTRS, KOVITTRS, KOVIWEPTTRS);
KOV_EXTENSION(KOVMfCylindricalTTRSImpl, KOVLateType::kLegacyCylindricalTTRS, KOVITTRS, KOVIWEPTTRS);
KOV_EXTENSION(KOVMfPlanarTTRSImpl, KOVLateType::kLegacyPlanarTTRS, KOVITTRS, KOVIWEPTTRS);
KOV_EXTENSION(KOVMfPrismaticTTRSImpl, KOVLateType::kLegacyPrismaticTTRS, KOVITTRS, KOVIWEPTTRS);
KOV_EXTENSION(KOVMfRevoluteTTRSImpl, KOVLateType::kLegacyRevoluteTTRS, KOVITTRS, KOVIWEPTTRS);
KOV_EXTENSION(KOVMfComplexTTRSImpl, KOVLateType::kLegacyComplexTTRS, KOVITTRS, KOVIWEPTTRS);
