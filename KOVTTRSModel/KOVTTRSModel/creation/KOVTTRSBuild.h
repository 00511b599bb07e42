// The build of a TTRS. It makes no geometry: it checks the components, computes again what follows from
// them, and sums up what it finds in the validity bits.
#pragma once

#include "KOVFeatureInterfaces.h"
#include "KOVITTRSPriv.h"

KOV_DECLARE_HANDLE(KOVITTRS);

class KOVTTRSBuild : public KOVIBuild, public KOVITTRSPriv {
public:
    // Always S_OK: the findings go into "Validity".
    HRESULT Build() override;

    KOVMmrTTRSValidity GetValidityState() override;
    HRESULT SetTTRSClass(KOVMmrTTRSClass ttrsClass) override;
    HRESULT GetTTRSClass(KOVMmrTTRSClass& ttrsClass) override;
    HRESULT SetValidity(KOVMmrTTRSValidity bits) override;
    HRESULT SetPMP(int a, int b, int c, int d) override;
    HRESULT SetAssociationCase(int associationCase) override;
    HRESULT SetMRGE(const KOVMathRGE* mrge) override;
    HRESULT GetMRGE(std::unique_ptr<KOVMathRGE>& mrge) override;
    HRESULT SetAdmissibleType(KOVTTRSAdmissibleTypeMask mask) override;
    HRESULT SetSurfaceCanonicity(KOVMmrTTRSSurfaceCanonicity canonicity) override;
    HRESULT SetFeatureOfSize(int featureOfSize) override;

private:
    // Each computes one value again, stores it, and tells whether the stored one still held.
    bool KeepClass(std::unique_ptr<KOVMathRGE>& mrge);
    bool KeepAdmissibleType();
    bool KeepSurfCanonicity();
    bool KeepFoS();
    bool IsRepresentingTTRS();

    void CheckComponents(const KOVITTRS_var& ttrs);
    void CheckClass(const KOVITTRS_var& ttrs);
    void CheckDerivedValues(const KOVITTRS_var& ttrs);
    void CheckRepresentedTTRS(const KOVITTRS_var& ttrs);
    void CheckDuplicateComponents(const KOVITTRS_var& ttrs);
    void Report(KOVMmrTTRSValidity findings);

    // Gives the value that the attribute held before.
    int Store(KOVAttrKey attribute, int value);
    HRESULT StoreAndMark(KOVAttrKey attribute, int value, KOVMmrTTRSValidity changeBit);

    KOVMmrTTRSValidity _validity = KOVValidity::kNotBuilt;
};
