// The RGEs of older documents. Until they are upgraded they tell their class and refuse everything else.
#include "KOVDictionary.h"
#include "KOVIRGE.h"
#include "KOVLegacySubtype.h"
#include "KOVTTRSNames.h"

// Serves the legacy RGE without a class of its own, and is the base of those that have one.
// KOVLegacySubtype overrides only GetTTRSClass, so the other refusals hold for all of them. The
// arguments are left as they were, so a caller has to test the result before reading them.
class KOVMFRGEImpl : public KOVIRGE {
public:
    HRESULT GetTTRSClass(KOVMmrTTRSClass&) override { return E_FAIL; }
    HRESULT GetRepresentations(KOVPoint_var&, KOVLine_var&, KOVPlane_var&) override { return E_FAIL; }
    HRESULT GetReferencedGeometry(KOVBaseUnknown_var&) override { return E_FAIL; }
    HRESULT Reserved() override { return E_FAIL; }
    HRESULT SetReferencedGeometry(const KOVBaseUnknown_var&) override { return E_FAIL; }
    HRESULT GetMathRGE(std::unique_ptr<KOVMathRGE>&) override { return E_FAIL; }
};

// The struct only passes its class and its name to KOVLegacySubtype, which does the rest; the name
// appears in the traces alone.
struct KOVMFSphericalRGEImpl : KOVLegacySubtype<KOVMFRGEImpl> {
    KOVMFSphericalRGEImpl() : KOVLegacySubtype(KOVMmrSphericalTTRSClass, "KOVMFSphericalRGEImpl") {}
};

struct KOVMFCylindricalRGEImpl : KOVLegacySubtype<KOVMFRGEImpl> {
    KOVMFCylindricalRGEImpl() : KOVLegacySubtype(KOVMmrCylindricalTTRSClass, "KOVMFCylindricalRGEImpl") {}
};

struct KOVMFPlanarRGEImpl : KOVLegacySubtype<KOVMFRGEImpl> {
    KOVMFPlanarRGEImpl() : KOVLegacySubtype(KOVMmrPlanarTTRSClass, "KOVMFPlanarRGEImpl") {}
};

struct KOVMFPrismaticRGEImpl : KOVLegacySubtype<KOVMFRGEImpl> {
    KOVMFPrismaticRGEImpl() : KOVLegacySubtype(KOVMmrPrismaticTTRSClass, "KOVMFPrismaticRGEImpl") {}
};

struct KOVMFRevoluteRGEImpl : KOVLegacySubtype<KOVMFRGEImpl> {
    KOVMFRevoluteRGEImpl() : KOVLegacySubtype(KOVMmrRevoluteTTRSClass, "KOVMFRevoluteRGEImpl") {}
};

// The empty suffix changes only the trace of the destructor, which ends in the bare name, where
// the other subtypes add "() ".
struct KOVMFComplexRGEImpl : KOVLegacySubtype<KOVMFRGEImpl> {
    KOVMFComplexRGEImpl() : KOVLegacySubtype(KOVMmrComplexTTRSClass, "KOVMFComplexRGEImpl", "") {}
};

// Every legacy type needs its own line, since the type of the feature decides which class is told.
// This first one tells none.
KOV_EXTENSION(KOVMFRGEImpl, KOVLateType::kLegacyRGE, KOVIRGE);
KOV_EXTENSION(KOVMFSphericalRGEImpl, KOVLateType::kLegacySphericalRGE, KOVIRGE);
KOV_EXTENSION(KOVMFCylindricalRGEImpl, KOVLateType::kLegacyCylindricalRGE, KOVIRGE);
KOV_EXTENSION(KOVMFPlanarRGEImpl, KOVLateType::kLegacyPlanarRGE, KOVIRGE);
KOV_EXTENSION(KOVMFPrismaticRGEImpl, KOVLateType::kLegacyPrismaticRGE, KOVIRGE);
KOV_EXTENSION(KOVMFRevoluteRGEImpl, KOVLateType::kLegacyRevoluteRGE, KOVIRGE);
KOV_EXTENSION(KOVMFComplexRGEImpl, KOVLateType::kLegacyComplexRGE, KOVIRGE);
