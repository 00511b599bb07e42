/*
 * Checks what a rebuild does with the values stored on a TTRS. It computes them afresh, writes
 * back those that differ and reports the differences in the validity, so a second rebuild without
 * an edit reports nothing. A respecified TTRS is different: its class, kind of element and feature
 * of size are taken as given, and the canonicity follows from them.
 */
#include "CanonicalShapes.h"
#include "KOVFeatureInterfaces.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSPriv.h"
#include "MathMatchers.h"

namespace {

int Rebuild(const KOVITTRS_var& ttrs)
{
    KOVIBuild_var(ttrs)->Build();
    return Stored(ttrs, "Validity");
}

TEST(KeepTests, ReportEachValueThatAnEditChanged)
{
    Part part = Plate().WithHoleGrid(20, 20, 3, 1, 20, 20, 8);
    const KOVITTRS_var holes = NodeOfFaces(part, {{24, 20, 10}, {44, 20, 10}, {64, 20, 10}});
    EXPECT_EQ(Stored(holes, "Validity"), 0);

    // Only one of three equal holes grows, from 8 to 10, so the pattern loses its feature of size.
    // The former value stays readable as the previous one.
    part.SetDiameter(part.FeatureAt({24, 20, 10}), 10);
    part.Update();
    EXPECT_EQ(Stored(holes, "Validity"), KOVValidity::kModifiedFeatureOfSize);
    EXPECT_EQ(Stored(holes, "FoS"), KOVFoS::kNo);
    EXPECT_EQ(Stored(holes, "FoS", kPreviousValue), KOVFoS::kYes);
    EXPECT_EQ(Rebuild(holes), 0);

    const KOVITTRSPriv_var stored{holes};
    // These values contradict the holes on purpose. The rebuild must report them and restore the
    // class and the admissible type.
    stored->SetAdmissibleType(KOVAdmissible::kPlanes);
    stored->SetSurfaceCanonicity(KOVCanonicityPlane);
    stored->SetTTRSClass(KOVMmrPlanarTTRSClass);
    EXPECT_EQ(Rebuild(holes), 0xF0);
    EXPECT_EQ(StoredClass(holes), KOVMmrPrismaticTTRSClass);
    EXPECT_EQ(Stored(holes, "AdmisType"), 0x84);
}

TEST(KeepTests, TakeARespecifiedTTRSAtItsWord)
{
    const Part part = Plate();
    const KOVITTRS_var top = SupportAt(part, {50, 30, 20});
    ASSERT_EQ(TTRSFactoryOf(part)->CreateRespecification(top, KOVRespecMode::kFrameAndSize), S_OK);
    const KOVITTRSCanonicityRespec_var respec{top};
    respec->SetRespecifiedLength(KOVRespecXOrigin, 7);

    struct Case {
        KOVMmrTTRSClass respecified;
        // The last two numbers are the canonicity expected with and without a feature of size. A
        // cylindrical class with a point gives 2 or 19, while with a plane it gives 7 either way.
        int kind, sized, unsized;
    };
    for (const auto& [respecified, kind, sized, unsized] :
         {Case{KOVMmrCylindricalTTRSClass, KOVRespecPoint, 2, 19},
          Case{KOVMmrCylindricalTTRSClass, KOVRespecPlane, 7, 7},
          Case{KOVMmrCylindricalTTRSClass, KOVRespecLine, 8, 20},
          Case{KOVMmrPrismaticTTRSClass, KOVRespecLine, 12, 13}}) {
        respec->SetRespecifiedClass(respecified, false);
        respec->SetRespecifiedMRGEKind(kind);
        for (const int featureOfSize : {KOVFoS::kYes, KOVFoS::kNo}) {
            KOVITTRSPriv_var(top)->SetFeatureOfSize(featureOfSize);
            Rebuild(top);
            EXPECT_EQ(Stored(top, "SurfCan"), featureOfSize == KOVFoS::kYes ? sized : unsized);
            EXPECT_EQ(Stored(top, "FoS"), featureOfSize);
        }
    }
    // The last case is still in force here, so the element is a line, moved to x = 7 by the origin
    // set before the loop.
    std::unique_ptr<KOVMathRGE> elements;
    ASSERT_EQ(KOVITTRSPriv_var(top)->GetMRGE(elements), S_OK);
    EXPECT_THAT(elements->Line().value(), IsSameLineAs(KOVMathLine({7, 0, 0}, KOVMathK)));
}

TEST(KeepTests, LetAPointOrALineThatWasGivenASizeStandForASphereOrACylinder)
{
    const Part part = Plate().WithHole(30, 30, 10);
    const KOVITTRS_var point = Support(part.VertexAt({0, 0, 0})), line = Support(part.EdgeAt({50, 0, 0}));
    TTRSFactoryOf(part)->CreateRespecification(point, KOVRespecMode::kSizeOnly);
    KOVITTRSCanonicityRespec_var(point)->SetRespecifiedClass(KOVMmrRevoluteTTRSClass, false);
    Rebuild(point);
    EXPECT_EQ(Stored(point, "SurfCan"), KOVCanonicitySphere);

    // The edge represents the wall of a hole and takes the canonicity of a cylinder, yet it is
    // still no feature of size.
    line->SetRepresentedTTRS(SupportAt(part, {35, 30, 10}));
    line->SetSecondaryNature(0);
    KOVITTRSCanonicityRespec_var(line)->SetFoSRedefined(KOVFoSRedefined::kOnlyByAnalysis);
    Rebuild(line);
    EXPECT_EQ(Stored(line, "SurfCan"), KOVCanonicityCylinder);
    EXPECT_EQ(Stored(line, "FoS"), KOVFoS::kNo);
}

} // namespace
