// What the RGEs and TTRSs of older documents answer before they are upgraded.
#include "KOVDocument.h"
#include "KOVFeature.h"
#include "KOVIRGE.h"
#include "KOVIWEPTTRS.h"
#include "KOVMathRGE.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSTraces.h"

#include <gmock/gmock.h>

namespace {

using namespace KOVLateType;

class LegacyTypes : public testing::Test {
protected:
    // Runs after each test, even one stopped by a failed assertion, so that tracing does not leak
    // into the next.
    void TearDown() override { KOVTrace::Activate("TTRS", false); }

    KOVFeature_var New(const char* type) const { return KOVFeature::Create(type, "Old", _container); }

    static const std::string& LastTrace() { return KOVTTRSTraces::_trace_cst.GetComposedLine(); }

    KOVDocument_var _document = KOVDocument::Create("Bare");
    KOVContainer_var _container = _document->AddContainer("Main", "BareContainer");
};

// One row for each pair of old types, an RGE type and the TTRS type that corresponds to it.
struct LegacyPair {
    const char* rge;
    const char* ttrs;
    std::optional<KOVMmrTTRSClass> ttrsClass; // none for the types that carry no class
};

const LegacyPair kLegacyTypes[] = {
    {kLegacyRGE, kLegacyTTRS, std::nullopt},
    {kLegacySphericalRGE, kLegacySphericalTTRS, KOVMmrSphericalTTRSClass},
    {kLegacyCylindricalRGE, kLegacyCylindricalTTRS, KOVMmrCylindricalTTRSClass},
    {kLegacyPlanarRGE, kLegacyPlanarTTRS, KOVMmrPlanarTTRSClass},
    {kLegacyPrismaticRGE, kLegacyPrismaticTTRS, KOVMmrPrismaticTTRSClass},
    {kLegacyRevoluteRGE, kLegacyRevoluteTTRS, KOVMmrRevoluteTTRSClass},
    {kLegacyComplexRGE, kLegacyComplexTTRS, KOVMmrComplexTTRSClass},
};

TEST_F(LegacyTypes, TellTheClassInTheNameOfTheirTypeAndNothingElse)
{
    for (const auto& [rgeType, ttrsType, expected] : kLegacyTypes) {
        SCOPED_TRACE(rgeType);
        const KOVIRGE_var rge{New(rgeType)};
        ASSERT_TRUE(rge);
        // Set beforehand because a type without a class must fail and leave the argument alone.
        // The row of kLegacyRGE expects E_FAIL with KOVMmrNoTTRSClass still in place, the
        // cylindrical one S_OK with its class.
        KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
        EXPECT_EQ(rge->GetTTRSClass(ttrsClass), expected ? S_OK : E_FAIL);
        EXPECT_EQ(ttrsClass, expected.value_or(KOVMmrNoTTRSClass));
        KOVBaseUnknown_var geometry;
        std::unique_ptr<KOVMathRGE> elements;
        KOVPoint_var point;
        KOVLine_var line;
        KOVPlane_var plane;
        // Beyond the class, these objects refuse reading and writing alike: a caller gets E_FAIL,
        // not an empty success.
        EXPECT_EQ(rge->GetReferencedGeometry(geometry), E_FAIL);
        EXPECT_EQ(rge->GetMathRGE(elements), E_FAIL);
        EXPECT_EQ(rge->GetRepresentations(point, line, plane), E_FAIL);
        EXPECT_EQ(rge->SetReferencedGeometry(_container), E_FAIL);

        // A single feature is seen through two interfaces, and both must be there before the calls
        // below use them.
        const KOVFeature_var feature = New(ttrsType);
        const KOVITTRS_var ttrs{feature};
        const KOVIWEPTTRS_var wep{feature};
        ASSERT_TRUE(ttrs && wep);
        // Reset, or the class left by the RGE above would satisfy the check even if the TTRS wrote
        // nothing.
        ttrsClass = KOVMmrNoTTRSClass;
        EXPECT_EQ(ttrs->GetTTRSClass(ttrsClass), expected ? S_OK : E_FAIL);
        EXPECT_EQ(ttrsClass, expected.value_or(KOVMmrNoTTRSClass));
        // These queries return plain values with no error code, so an old TTRS answers with
        // defaults: support nature, validity 0, and false for each flag.
        EXPECT_EQ(ttrs->GetNature(), KOVMmrSupportTTRS);
        EXPECT_EQ(ttrs->GetValidity(), 0);
        EXPECT_FALSE(wep->IsValid());
        EXPECT_FALSE(wep->IsSetModelLevelAtLeast15());
        EXPECT_FALSE(wep->HasNoRestrictedFeatureType());
        // This one reports E_NOTIMPL, unlike the E_FAIL of the other refused calls.
        EXPECT_EQ(wep->ReservedB(), E_NOTIMPL);

        KOVListValKOVBaseUnknown_var components;
        KOVITTRS_var represented;
        int secondaryNature = -1;
        // An old TTRS neither lists nor accepts components, so callers can't walk or extend its
        // tree.
        EXPECT_EQ(ttrs->GetComponents(components), E_FAIL);
        EXPECT_EQ(ttrs->AddComponent(KOVBaseUnknown_var{rge}), E_FAIL);
        EXPECT_EQ(ttrs->GetRepresentedTTRS(represented), E_FAIL);
        EXPECT_EQ(ttrs->SetRepresentedTTRS(ttrs), E_FAIL);
        EXPECT_EQ(ttrs->GetSecondaryNature(&secondaryNature), E_FAIL);
        EXPECT_EQ(ttrs->GetMathRGE(elements), E_FAIL);
        EXPECT_EQ(wep->GetConstructedRGEs(components), E_FAIL);
    }
}

TEST_F(LegacyTypes, TraceTheirClassUnderTheNameOfTheirImplementation)
{
    const KOVIRGE_var rge{New(kLegacyRevoluteRGE)};
    const KOVITTRS_var ttrs{New(kLegacyPlanarTTRS)};
    // The features are made first, so creating them adds no trace. Each line is then checked right
    // after its call, as LastTrace() holds only the latest one.
    KOVTrace::Activate("TTRS", true);
    KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
    rge->GetTTRSClass(ttrsClass);
    EXPECT_THAT(LastTrace(), testing::EndsWith("KOVMFRevoluteRGEImpl::GetTTRSClass"));
    ttrs->GetTTRSClass(ttrsClass);
    EXPECT_THAT(LastTrace(), testing::EndsWith("KOVMfPlanarTTRSImpl::GetTTRSClass"));
}

} // namespace
