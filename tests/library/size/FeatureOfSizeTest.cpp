/*
 * Builds solids with holes, bosses, slots and other shapes, and checks which sizes
 * KOVTTRSFeatureOfSize finds on the TTRSs of their faces and edges. SizeOf runs one getter, chosen
 * by a pointer to member, on a fresh evaluation; Measures compares its result with the expected
 * value, carrying element and sharing flag. Other expectations read the attributes stored on the
 * TTRS, or call Evaluate to learn whether it is a feature of size at all.
 */
#include "CanonicalShapes.h"
#include "KOVCheck.h"
#include "KOVISpecObject.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSPriv.h"
#include "KOVIWEPTTRS.h"
#include "KOVTTRSFeatureOfSize.h"
#include "MathMatchers.h"

namespace {

using Getter = HRESULT (KOVTTRSFeatureOfSize::*)(double&, KOVITTRS_var&, bool&);
constexpr Getter kDiameter = &KOVTTRSFeatureOfSize::GetDiameter;
constexpr Getter kTorusSize = &KOVTTRSFeatureOfSize::GetTorusSize;
constexpr Getter kAngle = &KOVTTRSFeatureOfSize::GetAngle;
constexpr Getter kWidth = &KOVTTRSFeatureOfSize::GetWidth;
// Read here as the other side of a rectangular hole: 20 where kWidth gives 30.
constexpr Getter kSecondWidth = &KOVTTRSFeatureOfSize::GetPinHoleSize;

struct Size {
    double value = 0;
    KOVITTRS_var element{};
    bool several = false;
};

std::optional<Size> SizeOf(const KOVITTRS_var& ttrs, Getter get)
{
    KOVTTRSFeatureOfSize evaluation{ttrs};
    Size size;
    // The outputs count when the call returns S_OK and are dropped otherwise, so a failed measure
    // cannot pass for a size of 0.
    return (evaluation.*get)(size.value, size.element, size.several) == S_OK ? std::optional{size}
                                                                             : std::nullopt;
}

// The element is the TTRS itself unless another is given.
testing::AssertionResult Measures(const KOVITTRS_var& ttrs, Getter get, const Size& expected)
{
    const std::optional<Size> size = SizeOf(ttrs, get);
    if (!size)
        return testing::AssertionFailure() << "no such size";
    if (std::abs(size->value - expected.value) > kTestPrecision || size->several != expected.several)
        return testing::AssertionFailure()
               << size->value << (size->several ? " on several elements" : " on one element");
    if (size->element != (expected.element ? expected.element : ttrs))
        return testing::AssertionFailure() << "on another element";
    return testing::AssertionSuccess();
}

Size Shared(double value, const KOVITTRS_var& element = nullptr)
{
    return {value, element, true};
}

bool EnclosesMaterial(const KOVITTRS_var& ttrs)
{
    bool flag = false;
    EXPECT_EQ(KOVIWEPTTRS_var(ttrs)->GetSizeAnalysisFlag(flag), S_OK);
    return flag;
}

TEST(FeatureOfSize, AHoleAndABossDifferInGenderAlone)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        const Part part = Plate().WithHole(30, 30, 10).WithBoss(70, 30, 10).Placed(placement);
        const KOVITTRS_var hole = SupportAt(part, {35, 30, 10}), boss = SupportAt(part, {75, 30, 25});
        // Both cylinders must store the same class, canonicity and size; what separates them, the
        // side of the material and the sign of the gender, is checked after the loop.
        for (const KOVITTRS_var& cylinder : {hole, boss}) {
            EXPECT_EQ(StoredClass(cylinder), 1);
            EXPECT_EQ(Stored(cylinder, "SurfCan"), 8);
            EXPECT_EQ(Stored(cylinder, "FoS"), 1);
            EXPECT_EQ(Stored(cylinder, "FoSredefined"), 1);
            EXPECT_TRUE(Measures(cylinder, kDiameter, {10}));
            EXPECT_FALSE(SizeOf(cylinder, kWidth));
        }
        EXPECT_FALSE(EnclosesMaterial(hole));
        EXPECT_EQ(Stored(hole, "GenderRedefined"), +1);
        EXPECT_TRUE(EnclosesMaterial(boss));
        EXPECT_EQ(Stored(boss, "GenderRedefined"), -1);
    });
}

TEST(FeatureOfSize, TabsAndSlotsHaveTheirWidthInEitherOrder)
{
    struct Case {
        KOVMathPoint first, second;
        double width;
        bool isTab;
    };
    const Case cases[] = {{{50, 30, 20}, {50, 30, 0}, 20, true},
                          {{20, 30, 15}, {28, 30, 15}, 8, false},
                          // A ledge 1 thick at one end of the bottom face
                          {{97, 30, 1}, {50, 30, 0}, 1, true}};
    InEachPlacement([&](const KOVMathTransformation& placement) {
        for (const bool reversed : {false, true}) {
            // A fresh part for each order, so the second pass cannot meet the pair stored by the
            // first. The plate is 20 thick and the second groove 19 deep, which leaves the ledge
            // of 20 - 19 = 1.
            const Part part = Plate().WithGroove(20, 28).WithGroove(94, 100, 19).Placed(placement);
            for (const auto& [first, second, width, isTab] : cases) {
                SCOPED_TRACE(width);
                const KOVITTRS_var pair =
                    NodeOfFaces(part, reversed ? Points{second, first} : Points{first, second});
                EXPECT_EQ(Stored(pair, "SurfCan"), 10);
                EXPECT_EQ(Stored(pair, "AdmisType"), 0x2014);
                EXPECT_EQ(Stored(pair, "FoSredefined"), 1);
                EXPECT_EQ(EnclosesMaterial(pair), isTab);
                EXPECT_TRUE(Measures(pair, kWidth, {width}));
            }
        }
    });
}

TEST(FeatureOfSize, SurfacesOfRevolutionHaveDiametersOrAnAngle)
{
    const Part ball = Sphere(10), ring = Torus(20, 4), cone = Cone(40, 20, 10);
    // {3, 4, 0} is 5 from the centre, so the diameter is 10. On the ring, {12, 16} is 20 from the
    // axis and the height of 4 is the radius of the tube: 8 is the tube's diameter, 40 that of its
    // centre circle. The cone's radius falls from 20 to 10 over a height of 10, 45 degrees a side,
    // hence an angle of pi / 2.
    EXPECT_TRUE(Measures(SupportAt(ball, {3, 4, 0}), kDiameter, {10}));
    EXPECT_TRUE(Measures(SupportAt(ring, {12, 16, 4}), kDiameter, {8}));
    EXPECT_TRUE(Measures(SupportAt(ring, {12, 16, 4}), kTorusSize, {40}));
    EXPECT_TRUE(Measures(SupportAt(cone, {0, 15, 5}), kAngle, {KOVPI / 2}));
    EXPECT_TRUE(Measures(Support(cone.EdgeAt({0, 20, 0})), kDiameter, {40}));
}

TEST(FeatureOfSize, ShapedHolesNameTheMemberThatCarriesEachSize)
{
    const ElongatedHole elongated;
    // The two ends share one diameter and lie 20 apart, so they carry both sizes; the whole hole
    // passes these sizes on and names the ends as the element.
    EXPECT_TRUE(Measures(elongated.Ends(), kDiameter, Shared(10)));
    EXPECT_TRUE(Measures(elongated.Ends(), kWidth, {20}));
    EXPECT_TRUE(Measures(elongated.Whole(), kDiameter, Shared(10, elongated.Ends())));
    EXPECT_TRUE(Measures(elongated.Whole(), kWidth, {20, elongated.Ends()}));

    const RectangularHole sharp, rounded{3};
    for (const RectangularHole& hole : {sharp, rounded}) {
        EXPECT_TRUE(Measures(hole.Whole(), kWidth, {30, hole.Length()}));
        EXPECT_TRUE(Measures(hole.Whole(), kSecondWidth, {20, hole.Width()}));
    }
    EXPECT_FALSE(SizeOf(sharp.Whole(), kDiameter));
    // The corners have a radius of 3, so they share a diameter of 6.
    EXPECT_TRUE(Measures(rounded.Whole(), kDiameter, Shared(6, rounded.Corners())));

    const Part hexagonal = Plate().WithHexagonalHole(50, 30, 20);
    // The same walls count as a feature of size when joined by NodeOfFaces, but not when
    // SupportOfFaces takes them as one support.
    EXPECT_EQ(Stored(NodeOfFaces(hexagonal, HexagonWalls(50, 30)), "FoS"), KOVFoS::kYes);
    EXPECT_EQ(Stored(SupportOfFaces(hexagonal, HexagonWalls(50, 30)), "FoS"), KOVFoS::kNo);
}

TEST(FeatureOfSize, AGroupHasTheSizeOfItsFirstMemberWhenTheOthersAgree)
{
    const Part part =
        Plate().WithHole(20, 20, 8).WithHole(40, 20, 8.001).WithHole(60, 20, 7.999).WithHole(80, 20, 8.004);
    const KOVMathPoint first{24, 20, 10}, larger{44.0005, 20, 10}, smaller{63.9995, 20, 10},
        tooLarge{84.002, 20, 10};
    // The result is the first diameter, 8, and no mean. Members that differ from it by 0.001
    // either way agree; one that differs by 0.004 spoils the group.
    EXPECT_TRUE(Measures(NodeOfFaces(part, {first, larger, smaller}), kDiameter, Shared(8)));
    EXPECT_EQ(Stored(NodeOfFaces(part, {first, larger, tooLarge}), "FoS"), KOVFoS::kNo);
    EXPECT_EQ(Stored(NodeOfFaces(part, {{50, 50, 20}, {0, 30, 10}, {50, 0, 10}}), "FoS"), KOVFoS::kNo);
}

TEST(FeatureOfSize, GroupsOfSlotsAndConesShareAWidthOrAnAngle)
{
    const Part grooved = Plate().WithGroove(20, 28).WithGroove(40, 48).WithGroove(60, 69);
    const auto slot = [&](double from, double to) {
        return NodeOfFaces(grooved, {{from, 30, 15}, {to, 30, 15}});
    };
    EXPECT_TRUE(Measures(Node({slot(20, 28), slot(40, 48)}), kWidth, Shared(8)));
    EXPECT_FALSE(SizeOf(Node({slot(20, 28), slot(60, 69)}), kWidth));

    const Part sunk = Plate().WithCountersunkHole(30, 30, 6, 12).WithCountersunkHole(60, 30, 6, 12);
    // The sink widens to a radius of 6 at the top. The picked point is 5 from the axis and 1 below
    // the top, so the slope is 45 degrees and the full angle pi / 2.
    EXPECT_TRUE(Measures(NodeOfFaces(sunk, {{35, 30, 19}, {65, 30, 19}}), kAngle, Shared(KOVPI / 2)));

    // A corner of 60 degrees and one of 120.
    const double rise = 10 * std::sqrt(3);
    const Part rhombus = Extrusion({{0, 0}, {20, 0}, {30, rise}, {10, rise}}, 10);
    const KOVMathPoint base{10, 0, 5}, left{5, rise / 2, 5}, right{25, rise / 2, 5};
    const auto angle =
        SizeOf(Node({NodeOfFaces(rhombus, {base, left}), NodeOfFaces(rhombus, {base, right})}), kAngle);
    ASSERT_TRUE(angle);
    // The cosine is 0.5 for 60 degrees and -0.5 for 120, so the absolute value accepts the angle
    // of either corner.
    EXPECT_NEAR(std::abs(std::cos(angle->value)), 0.5, kTestPrecision);
}

TEST(FeatureOfSize, PairsOfHolesAreComparedByTheDistanceOfTheirAxes)
{
    // The last hole starts 15 above the others.
    const Part part =
        Plate().WithHoleGrid(20, 20, 3, 1, 20, 20, 6).WithCrossHole({80, 20, 35}, {0, 0, -1}, 6);
    const KOVITTRS_var level = NodeOfFaces(part, {{23, 20, 10}, {43, 20, 10}});
    const KOVITTRS_var staggered = NodeOfFaces(part, {{63, 20, 10}, {83, 20, 10}});
    // The axes of both pairs are 20 apart. Measured between the starts of the holes, the second
    // pair would give the root of 400 + 225, which is 25, and the pairs would not agree.
    EXPECT_TRUE(Measures(Node({level, staggered}), kWidth, Shared(20)));
}

TEST(FeatureOfSize, AMeasureThatFailsIsNoSizeOfZero)
{
    const Part part = Plate();
    const KOVITTRS_var line = Support(part.EdgeAt({50, 0, 0}));
    // A straight edge is marked as a cylinder or a thread, so Evaluate accepts it, but there is no
    // diameter to measure. The getter has to fail rather than return S_OK with 0.
    for (const KOVMmrTTRSSurfaceCanonicity canonicity : {KOVCanonicityCylinder, KOVCanonicityThread}) {
        KOVITTRSPriv_var(line)->SetSurfaceCanonicity(canonicity);
        EXPECT_EQ(KOVTTRSFeatureOfSize{line}.Evaluate(), KOVFoS::kYes);
        EXPECT_FALSE(SizeOf(line, kDiameter));
    }
}

TEST(FeatureOfSize, WithoutATTRSLogsAFailedCheck)
{
    KOVLog::Take();
    EXPECT_EQ(KOVTTRSFeatureOfSize{nullptr}.Evaluate(), KOVFoS::kNo);
    EXPECT_EQ(KOVLog::Take().size(), 1U);
}

TEST(FeatureOfSize, OfAThreadIsItsDeclaredDiameter)
{
    const Part part = Plate();
    // Turns a straight edge into a thread by declaring a prismatic class, a line, its X origin and
    // its size, then marking it as a feature of size. Update comes last, when the declared values
    // are in place.
    const auto thread = [&](const KOVMathPoint& onEdge, double diameter) {
        KOVITTRS_var ttrs = Support(part.EdgeAt(onEdge));
        TTRSFactoryOf(part)->CreateRespecification(ttrs, KOVRespecMode::kFrameAndSize);
        const KOVITTRSCanonicityRespec_var respec{ttrs};
        respec->SetRespecifiedClass(KOVMmrPrismaticTTRSClass, false);
        respec->SetRespecifiedMRGEKind(KOVRespecLine);
        respec->SetRespecifiedLength(KOVRespecXOrigin, onEdge.x);
        respec->SetRespecifiedLength(KOVRespecSize, diameter);
        KOVITTRSPriv_var(ttrs)->SetFeatureOfSize(KOVFoS::kYes);
        KOVISpecObject_var(ttrs)->Update();
        return ttrs;
    };
    const KOVITTRS_var first = thread({0, 0, 10}, 10);
    EXPECT_TRUE(Measures(first, kDiameter, {10}));
    // 10 and 10.0009 are close enough to share the first one's 10, but 10.0015 is not.
    EXPECT_TRUE(Measures(Node({first, thread({100, 0, 10}, 10.0009)}), kDiameter, Shared(10)));
    EXPECT_FALSE(SizeOf(Node({first, thread({100, 60, 10}, 10.0015)}), kDiameter));
}

} // namespace
