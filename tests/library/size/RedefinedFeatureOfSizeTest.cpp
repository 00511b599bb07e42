/*
 * Checks which feature-of-size and gender values end up stored on a TTRS, and when stored values
 * may change. The first tests build a shape, form a TTRS on chosen faces or edges and compare its
 * stored pair with the expected one. The tests on the fixture share one plate with holes, an edge
 * notch and a boss, and go on to updates, threads, damaged values and thresholds. The model level
 * of the plate matters to the order of steps: tests about older models lower it before they create
 * a TTRS.
 */
#include "Assembly.h"
#include "KOVISpecAttrAccess.h"
#include "KOVISpecObject.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSPriv.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVIWEPTTRS.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSRedefinedFOSChecks.h"
#include "KOVTTRSRedefinedFeatureOfSize.h"
#include "Tolerancing.h"

#include <gmock/gmock.h>

namespace {

// "FoSredefined" and "GenderRedefined".
using Redefinition = std::pair<int, int>;
// The first value is 1 for a size found by the rules and 0 for none; the second is 1 for a hole
// and -1 for a pin. The later tests also store 2 and -1 as size and 2 and -2 as gender.
constexpr Redefinition kHole{1, 1}, kPin{1, -1}, kNothing{0, 0};

Redefinition RedefinitionOf(const KOVITTRS_var& ttrs)
{
    return {Stored(ttrs, "FoSredefined"), Stored(ttrs, "GenderRedefined")};
}

// Checks one shape where it is drawn and on a moved and turned copy. A node is tried in both orders.
void Expect(Redefinition expected, const std::function<Part()>& make, std::vector<KOVMathPoint> faces)
{
    SCOPED_TRACE(testing::PrintToString(faces));
    // The faces are a copy, since the loop reverses them after each placement. A placement
    // therefore sees the opposite order to the one before it, and the result must not depend on
    // which face comes first.
    for (const KOVMathTransformation& placement : Placements()) {
        const Part part = make().Placed(placement);
        EXPECT_EQ(RedefinitionOf(NodeOfFaces(part, faces)), expected);
        std::ranges::reverse(faces);
    }
}

TEST(RedefinedSize, OfRoundFacesNeedsMoreThanHalfATurn)
{
    const auto plate = [] {
        return Block(100, 60, 20).WithHole(30, 30, 10).WithHole(50, 0, 10).WithBoss(80, 30, 10);
    };
    Expect(kHole, plate, {{35, 30, 10}});
    Expect(kPin, plate, {{85, 30, 25}});
    // The hole centred on the edge y = 0 keeps exactly 180 degrees. It loses its size but still
    // has a side, so the gender stays 1.
    Expect({0, 1}, plate, {{50, 5, 10}});
    Expect(kPin, [] { return Sphere(10); }, {{3, 0, 4}});
    Expect(kPin, [] { return Cone(20, 10, 10); }, {{0, 7.5, 5}});
    Expect(kPin, [] { return Torus(20, 5); }, {{0, 23, 4}});
    Expect(kHole, [] { return Block(40, 40, 20).WithCountersunkHole(20, 20, 6, 12); }, {{20, 25, 19}});
}

TEST(RedefinedSize, OfFlatFacesNeedsThemOpposed)
{
    // The second groove runs out at the end of the block and so leaves a step at z = 10 instead of
    // a slot.
    const auto grooved = [] { return Block(100, 60, 20).WithGroove(20, 28).WithGroove(80, 100); };
    Expect(kPin, grooved, {{50, 30, 20}, {50, 30, 0}});
    Expect(kHole, grooved, {{20, 30, 15}, {28, 30, 15}});
    Expect(kNothing, grooved, {{50, 30, 20}});
    // Both faces look upwards, at z = 20 and z = 10, so no material lies between them. A gender is
    // stored all the same.
    Expect({0, 1}, grooved, {{50, 30, 20}, {90, 30, 10}});
    // The walls of this slot lean apart, from a width of 10 at z = 5 to 20 at the top. Opposed
    // faces need not be parallel.
    Expect(kHole,
           [] {
               return Block(100, 60, 20).WithCutAlongY({{40, 20}, {45, 5}, {55, 5}, {60, 20}});
           },
           {{42.5, 30, 12.5}, {57.5, 30, 12.5}});
}

TEST(RedefinedSize, OfAThinPlateIsATabHoweverFarApartItsFacesAreCentred)
{
    // The pad covers the top from x = 20 on. The free strip is centred at x = 10 and the bottom at
    // x = 200, 190 apart across a thickness of 1. What counts is that the whole strip has the
    // bottom beneath it.
    const auto bracket = [] {
        return Block(400, 60, 1).WithPad({{20, 0}, {400, 0}, {400, 60}, {20, 60}}, 30);
    };
    Expect(kPin, bracket, {{10, 30, 1}, {200, 30, 0}});
}

TEST(RedefinedSize, OfNestedSurfacesIsThatOfTheOuterOne)
{
    // Both corners are rounded about the origin, with radii 10 and 8.
    const auto dome = [t = std::tan(KOVPI / 8)] {
        return Revolution(
            {{8, -2}, {10, -2}, {10, 10 * t, 10}, {4, 10 * t + 6}, {2, 8 * t + 6}, {8, 8 * t, 8}});
    };
    Expect(kPin, dome, {{0, 8, 6}, {0, 6.4, 4.8}});
    Expect(kPin,
           [] {
               return Revolution({{20, 0}, {22, 0}, {12, 20}, {10, 20}});
           },
           {{0, 15, 10}, {0, 17, 10}});
    // The radii at the picked height are 15 and 17 as in the wall above, but here the space
    // between the cones is empty. The outer cone faces the axis, which makes the pair a hole.
    const auto conicalGroove = [] {
        return Revolution({{0, 0}, {40, 0}, {40, 30}, {22, 30}, {12, 10}, {10, 10}, {20, 30}, {0, 30}});
    };
    Expect(kHole, conicalGroove, {{0, 15, 20}, {0, 17, 20}});

    // Two cylinders count as a group of cylinders first, and one of each side has no gender.
    Expect({1, 0}, [] { return Tube(30, 20, 10); }, {{0, 15, 5}, {0, 10, 5}});
}

TEST(RedefinedSize, OfAFoldedWallComesFromItsFacesPairByPair)
{
    // An L with legs 3 thick. Extruded it is a wall, and as a pocket it is a slot of the same
    // outline, so the same four faces must change sides.
    const std::vector<Corner> angle{{10, 10}, {40, 10}, {40, 13}, {13, 13}, {13, 40}, {10, 40}};
    for (const auto& [part, expected] :
         {std::pair{Extrusion(angle, 20), kPin}, {Block(50, 50, 20).WithPocket(angle), kHole}}) {
        // The two faces within a support are at right angles. The opposed pairs, y = 10 with 13
        // and x = 10 with 13, appear only when the node joins outside and inside.
        const KOVITTRS_var outside = SupportOfFaces(part, {{25, 10, 10}, {10, 25, 10}});
        const KOVITTRS_var inside = SupportOfFaces(part, {{25, 13, 10}, {13, 25, 10}});
        EXPECT_EQ(RedefinitionOf(Node({outside, inside})), expected);
    }
}

TEST(RedefinedSize, OfShapedHolesComesFromTheirSides)
{
    const Part part = Block(100, 60, 20).WithElongatedHole(20, 40, 30, 5).WithRectangularHole(60, 20, 80, 30);
    const KOVITTRS_var flats = NodeOfFaces(part, {{30, 25, 10}, {30, 35, 10}});
    // Either end is a half cylinder, which alone would have no size. Together they face each other
    // across the hole.
    const KOVITTRS_var ends = NodeOfFaces(part, {{15, 30, 10}, {45, 30, 10}});
    EXPECT_EQ(RedefinitionOf(ends), kHole);
    EXPECT_EQ(RedefinitionOf(Node({flats, ends})), kHole);
    EXPECT_EQ(RedefinitionOf(Node({NodeOfFaces(part, {{60, 25, 10}, {80, 25, 10}}),
                                   NodeOfFaces(part, {{70, 20, 10}, {70, 30, 10}})})),
              kHole);
}

TEST(RedefinedSize, OfARoundedRectangularHoleComesFromBothPairsOfSides)
{
    const Part part = Block(100, 60, 20).WithRectangularHole(20, 20, 60, 40, /*cornerRadius*/ 5);
    // Steps from the side of the hole to the middle of a corner arc, about 1.46 for a radius of 5.
    const double in = 5 - 5 / std::sqrt(2.0);
    const KOVITTRS_var corners = NodeOfFaces(
        part,
        {{20 + in, 20 + in, 10}, {60 - in, 20 + in, 10}, {60 - in, 40 - in, 10}, {20 + in, 40 - in, 10}});
    const KOVITTRS_var hole = Node({NodeOfFaces(part, {{20, 30, 10}, {60, 30, 10}}),
                                    NodeOfFaces(part, {{40, 20, 10}, {40, 40, 10}}), corners});
    // Stops the test if the node is not recognised as this shape, since the values below would
    // then come from another rule.
    ASSERT_EQ(CanonicityOf(hole), KOVCanonicityRoundedRectangularPinHole);
    EXPECT_EQ(RedefinitionOf(hole), kHole);
}

TEST(RedefinedSize, OfACircleIsThatOfTheCurvedFaceAlongIt)
{
    const Part tube = Tube(30, 20, 10);
    const KOVITTRS_var outer = Support(tube.EdgeAt({0, 15, 10})), inner = Support(tube.EdgeAt({0, 10, 10}));
    EXPECT_EQ(RedefinitionOf(outer), kPin);
    EXPECT_EQ(RedefinitionOf(inner), kHole);
    // The outer circle decides here, unlike the two cylinders of such a tube, which end up with no
    // gender.
    EXPECT_EQ(RedefinitionOf(Node({inner, outer})), kPin);
}

TEST(RedefinedSize, OfACountersunkHoleIsAHoleAndAPointOrALineHasNone)
{
    const Part part = Block(40, 40, 20).WithCountersunkHole(20, 20, 6, 12);
    const KOVITTRS_var hole = SupportOfFaces(part, {{20, 25, 19}, {20, 23, 5}});
    ASSERT_EQ(CanonicityOf(hole), KOVCanonicityMixedRevolution);
    EXPECT_EQ(RedefinitionOf(hole), kHole);

    for (const KOVITTRS_var& ttrs : {Support(part.VertexAt({0, 0, 0})), Support(part.EdgeAt({10, 0, 0}))}) {
        // Both start at values other than the expected ones, so a call that succeeds without
        // writing them fails the test.
        KOVTTRSFOSRedefinedType type = KOVFeatureOfSizeByRules;
        KOVTTRSRedefinedFOSCheck check = KOVFOSCheckNoObjection;
        EXPECT_EQ(KOVTTRSRedefinedFeatureOfSize{ttrs}.EvaluateFOSRedefinedAttr(type, check), S_OK);
        EXPECT_EQ(std::pair(type, check), std::pair(KOVNotFeatureOfSizeByRules, KOVFOSCheckNoGround));
    }
}

TEST(RedefinedSize, OfABentRodIsAPin)
{
    const Part rod = Rod(6, {{0, 0}, {35, 0, 15}, {35, 35}});
    // The bend of radius 15 has its centre at (20, 15), so its middle is 15 / sqrt(2) away from
    // that in x and in y.
    const double diagonal = 15 / std::sqrt(2.0);
    EXPECT_EQ(
        RedefinitionOf(SupportOfFaces(rod, {{10, 0, 3}, {20 + diagonal, 15 - diagonal, 3}, {35, 25, 3}})),
        kPin);
}

TEST(RedefinedSize, OfImportedFacesIsThatOfTheirOriginals)
{
    const BlockAndPin assembly;
    // The bottom is imported as well because a flat face has no size alone; with the imported top
    // it encloses the thickness of the block.
    const KOVISpecObject_var bottom = KOVImportInContext(
        PathIn(assembly.root["A.1"], assembly.block.FaceAt({50, 30, 0})), assembly.root["N.1"]);
    EXPECT_EQ(RedefinitionOf(Support(FaceOf(assembly.ImportWall()))), kPin);
    EXPECT_EQ(RedefinitionOf(Node({FaceOf(assembly.ImportTop()), FaceOf(bottom)})), kPin);
}

// googletest builds a new fixture for each test, so grooves, deletions and model levels do not
// carry over from one test to the next.
class Plate : public testing::Test {
protected:
    static std::pair<HRESULT, int> GenderOf(const KOVITTRS_var& ttrs)
    {
        // Starts at a value that none of the tests expects, to show when the call leaves it
        // unwritten.
        int gender = 7;
        const HRESULT result = KOVIWEPTTRS_var(ttrs)->GetRedefinedGender(gender);
        return {result, gender};
    }

    // The values that an update leaves, from those that are stored before it.
    static Redefinition Updated(const KOVITTRS_var& ttrs, Redefinition stored)
    {
        KOVITTRSCanonicityRespec_var(ttrs)->SetFoSRedefined(stored.first);
        KOVITTRSCanonicityRespec_var(ttrs)->SetGenderRedefined(stored.second);
        // The result is dropped, because an update that has nothing to change can answer E_FAIL
        // while the stored values are right.
        KOVTTRSRedefinedFeatureOfSize{ttrs}.UpdateFOSandGenderRedefined();
        return RedefinitionOf(ttrs);
    }

    // ASSERT_EQ needs a function that returns void, and on failure it leaves this helper but not
    // the calling test.
    void SetModelLevel(KOVTTRSModelLevel level)
    {
        KOVITTRSVersionningServices_var versions;
        CreateKOVITTRSVersionningServices(versions);
        ASSERT_EQ(versions->SetReleaseLevel(SetOf(_part), 60000, level), S_OK);
    }

    // The centres are at x = 10, 30 and 50 and the radius is 5, so index 0 to 2 gives the walls at
    // x = 15, 35 and 55.
    KOVITTRS_var Hole(int index = 0) { return SupportAt(_part, {15.0 + 20 * index, 30, 10}); }
    KOVITTRS_var Notch() { return SupportAt(_part, {50, 5, 10}); }
    KOVITTRS_var Boss() { return SupportAt(_part, {85, 30, 25}); }
    KOVITTRS_var Top() { return SupportAt(_part, {5, 5, 20}); }

    Part _part =
        Block(100, 60, 20).WithHoleGrid(10, 30, 3, 1, 20, 0, 10).WithHole(50, 0, 10).WithBoss(80, 30, 10);
};

TEST_F(Plate, APatternOfHolesIsAFeatureOfSizeAndAMixedGroupHasNoGender)
{
    const KOVITTRS_var pattern = Node({Hole(0), Hole(1), Hole(2)}), mixed = Node({Hole(0), Hole(1), Boss()});
    EXPECT_EQ(RedefinitionOf(pattern), kHole);
    EXPECT_EQ(RedefinitionOf(mixed), kNothing);
    // S_FALSE does not mean that there is no answer: the boss gets its -1 with it. In these cases
    // S_OK comes with the groups made of cylinders alone.
    EXPECT_EQ(GenderOf(Boss()), std::pair(S_FALSE, -1));
    EXPECT_EQ(GenderOf(pattern), std::pair(S_OK, 1));
    EXPECT_EQ(GenderOf(mixed), std::pair(S_OK, 0));
    EXPECT_EQ(GenderOf(Node({Hole(), Top()})), std::pair(S_FALSE, 0));

    bool external = false;
    EXPECT_EQ(KOVIWEPTTRS_var(Top())->GetSizeAnalysisFlag(external), S_FALSE);
    EXPECT_TRUE(external);
}

TEST_F(Plate, AThreadIsAlwaysOfSizeAndOnTheSideOfWhatItRepresents)
{
    // The notch is half a turn and has no size of its own, so a size found below can come only
    // from its being a thread. Its side is unknown until it represents another TTRS, and then
    // follows that one and not the notch.
    const KOVITTRS_var thread = Notch();
    KOVITTRSPriv_var(thread)->SetSurfaceCanonicity(KOVCanonicityThread);
    bool external = false;
    EXPECT_EQ(KOVIWEPTTRS_var(thread)->GetSizeAnalysisFlag(external), E_FAIL);
    thread->SetRepresentedTTRS(Boss());
    EXPECT_EQ(GenderOf(thread).second, -1);
    thread->SetRepresentedTTRS(Hole());
    EXPECT_EQ(GenderOf(thread).second, 1);

    KOVTTRSFOSRedefinedType type = KOVNotFeatureOfSizeByRules;
    KOVTTRSRedefinedFOSCheck check = KOVFOSCheckNoGround;
    EXPECT_EQ(KOVTTRSRedefinedFeatureOfSize{thread}.EvaluateFOSRedefinedAttr(type, check), S_OK);
    EXPECT_EQ(std::pair(type, check), std::pair(KOVFeatureOfSizeByRules, KOVFOSCheckNoObjection));

    // No rule covers a cylindrical TTRS that is a hole of another outline.
    KOVITTRSPriv_var(thread)->SetSurfaceCanonicity(KOVCanonicityNonCylindricalPinHole);
    // The call fails but still writes the type, which held KOVFeatureOfSizeByRules from the call
    // before.
    EXPECT_EQ(KOVTTRSRedefinedFeatureOfSize{thread}.EvaluateFOSRedefinedAttr(type, check), E_FAIL);
    EXPECT_EQ(type, KOVNotFeatureOfSizeByRules);
}

TEST_F(Plate, ThreadsThatRepresentEachOtherHaveNoSide)
{
    const KOVITTRS_var first = Hole(0), second = Hole(1);
    for (const KOVITTRS_var& thread : {first, second})
        KOVITTRSPriv_var(thread)->SetSurfaceCanonicity(KOVCanonicityThread);
    ASSERT_EQ(first->SetRepresentedTTRS(second), S_OK);
    // Closes the loop: the first thread leads to the second and the second back to the first. A
    // search for the side along these links must end with a failure and not run on forever.
    StoreRepresentedTTRS(second, first);

    bool external = false;
    EXPECT_EQ(KOVIWEPTTRS_var(first)->GetSizeAnalysisFlag(external), E_FAIL);
    EXPECT_EQ(GenderOf(second).first, E_FAIL);
}

TEST_F(Plate, ASlotWhoseWallHasVanishedHasNoSide)
{
    const KOVISpecObject_var groove = _part.WithGroove(62, 70).FeatureAt({62, 10, 15});
    // The slot is taken while its walls exist and kept while the groove is deleted, so it then
    // refers to faces that the part has lost.
    const KOVIWEPTTRS_var slot{NodeOfFaces(_part, {{62, 10, 15}, {70, 10, 15}})};
    _part.Delete(groove);
    _part.Solid();
    bool external = false;
    EXPECT_EQ(slot->GetSizeAnalysisFlag(external), E_FAIL);
}

TEST_F(Plate, ComputedValuesFollowTheGeometryAndDeclaredOnesStayWhileTheyHaveGround)
{
    // A computed value is replaced by what the geometry gives, while a 2 is kept as long as
    // something supports it. The boss keeps {1, 2}. The half-turn notch loses a computed size and
    // with it the gender -2, but keeps a size of 2 and has just its gender corrected to 1. A size
    // of -1 stays. A single plane gives no ground, so even a 2 is cleared.
    EXPECT_EQ(Updated(Boss(), {0, 1}), kPin);
    EXPECT_EQ(Updated(Boss(), {1, 2}), Redefinition(1, 2));
    EXPECT_EQ(KOVTTRSRedefinedFeatureOfSize{Boss()}.UpdateFOSandGenderRedefined(), E_FAIL);
    EXPECT_EQ(Updated(Notch(), {1, -2}), Redefinition(0, 1));
    EXPECT_EQ(Updated(Notch(), {2, -1}), Redefinition(2, 1));
    EXPECT_EQ(Updated(Notch(), {-1, 0}), Redefinition(-1, 0));
    EXPECT_EQ(Updated(Top(), {2, -1}), kNothing);
}

TEST_F(Plate, ATTRSFromBeforeTheRulesKeepsWhatItsOwnAnalysisSaid)
{
    // The level has to be lowered before the TTRSs are made and raised only after their own
    // analysis and declarations are in place. The first update under the higher level then turns
    // those into stored values.
    SetModelLevel(0);
    const KOVITTRS_var hole = Hole(), notch = Notch(), top = Top(), declared = Boss(), denied = Hole(1);
    TTRSFactoryOf(_part)->CreateRespecification(declared, KOVRespecMode::kFrameAndSize);
    KOVITTRSCanonicityRespec_var(declared)->SetRespecifiedClass(KOVMmrCylindricalTTRSClass, false);
    _part.Update();
    KOVIWEPTTRS_var(denied)->SetfeatureOfSize(KOVFoS::kNo);
    EXPECT_EQ(KOVTTRSRedefinedFeatureOfSize{hole}.UpdateFOSandGenderRedefined(), E_FAIL);

    SetModelLevel(15);
    const std::pair<KOVITTRS_var, Redefinition> cases[] = {
        {hole, kHole}, {notch, {2, 1}}, {top, kNothing}, {declared, {2, 2}}, {denied, {-1, 0}}};
    for (const auto& [ttrs, expected] : cases) {
        EXPECT_EQ(KOVTTRSRedefinedFeatureOfSize{ttrs}.UpdateFOSandGenderRedefined(), S_OK);
        EXPECT_EQ(RedefinitionOf(ttrs), expected);
    }
}

TEST_F(Plate, MeasuresAreKeptOnlyInTheGroupsOfTheShape)
{
    SetModelLevel(0); // so that the build measures nothing
    const KOVITTRSRespecQuantDataManager_var hole{Hole()};
    // Starting at -1 shows that a failed read leaves the caller's variables alone.
    double a = -1, b = -1;
    EXPECT_EQ(hole->GetFoSAreasPair(&a, &b), E_FAIL);
    EXPECT_EQ(hole->SetFoSAreas(1, 2, 3, 4), E_FAIL);
    EXPECT_EQ(hole->SetFoSAngle(200), E_FAIL);
    EXPECT_EQ(a, -1);

    EXPECT_EQ(hole->SetFoSAreasPair(30, 40), S_OK);
    EXPECT_EQ(hole->SetFoSLengthsC(1, 2, 3, 4), S_OK);
    EXPECT_EQ(hole->GetFoSAreasPair(&a, &b), S_OK);
    EXPECT_EQ(std::pair(a, b), std::pair(30.0, 40.0));

    // One support holding two planes refuses these areas, although a node of two flat faces does
    // report them.
    const KOVITTRSRespecQuantDataManager_var support{SupportOfFaces(_part, {{5, 5, 20}, {5, 5, 0}})};
    EXPECT_EQ(support->SetFoSAreas(1, 2, 3, 4), E_FAIL);
}

TEST_F(Plate, APairOfComponentsCountsOnlyTheValuesThatTheRulesKnow)
{
    const KOVITTRS_var first = Hole(0), second = Hole(1), pair = Node({first, second});
    // Written as a document holds them, so that a damaged one can be too.
    const auto store = [](const KOVITTRS_var& ttrs, Redefinition values) {
        // A failed ASSERT leaves only this lambda. The direct writes follow the setters and put in
        // any number, such as 5 or -3.
        ASSERT_EQ(KOVITTRSCanonicityRespec_var(ttrs)->SetFoSRedefined(0), S_OK);
        ASSERT_EQ(KOVITTRSCanonicityRespec_var(ttrs)->SetGenderRedefined(0), S_OK);
        const KOVISpecAttrAccess_var attributes{ttrs};
        attributes->SetInteger("FoSredefined", values.first);
        attributes->SetInteger("GenderRedefined", values.second);
    };
    struct Case {
        Redefinition first, second;
        bool ofOneSide;
        KOVComponentsOfSize ofSize;
    };
    // A size of 1 or 2 counts as one, and 0 or -1 rules the pair out even beside an unknown 5. An
    // unknown size beside a good one leaves the question undecided. One side needs two sizes and
    // genders of the same sign, where 1 and 2 agree but 3 and -3 do not count.
    const Case cases[] = {
        {{2, -1}, {1, -2}, true, KOVComponentsOfSize::Both},
        {{1, 2}, {2, 1}, true, KOVComponentsOfSize::Both},
        {{1, 1}, {1, -1}, false, KOVComponentsOfSize::Both},
        {{2, -1}, {0, -2}, false, KOVComponentsOfSize::NotBoth},
        {{5, 1}, {-1, 1}, false, KOVComponentsOfSize::NotBoth},
        // Values that no rule writes count neither way.
        {{5, 1}, {1, 1}, false, KOVComponentsOfSize::Undecided},
        {{1, 3}, {1, 1}, false, KOVComponentsOfSize::Both},
        {{1, -3}, {1, -3}, false, KOVComponentsOfSize::Both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::pair(c.first, c.second)));
        store(first, c.first);
        store(second, c.second);
        EXPECT_EQ(CheckComponentsGenderForFOS(pair), c.ofOneSide);
        EXPECT_EQ(CheckComponentsForFOS(pair), c.ofSize);
    }
    // Both checks are about exactly two components. A third gives no verdict, whatever the first
    // two hold.
    const KOVITTRS_var three = Node({first, second, Hole(2)});
    EXPECT_FALSE(CheckComponentsGenderForFOS(three));
    EXPECT_EQ(CheckComponentsForFOS(three), KOVComponentsOfSize::Undecided);
}

TEST_F(Plate, SharesPassFromTheirThresholdOn)
{
    const KOVITTRSRespecQuantDataManager_var data{Hole()};
    // Each call overwrites the stored angles and then runs both checks on them. The first check
    // goes by the third angle, which passes from 183.6 degrees on, 0.51 of a full turn. The second
    // also needs the first angle: 0 there fails it and 360 passes.
    const auto angles = [&](double a, double b, double c) {
        data->SetFoSAngles3(a, b, c);
        return std::pair{CheckAngles3ForFOS(*data), CheckTwoAngles3ForFOS(*data)};
    };
    EXPECT_EQ(angles(183.5, 183.5, 183.5), std::pair(false, false));
    EXPECT_EQ(angles(0, 0, 183.6), std::pair(true, false));
    EXPECT_EQ(angles(360, 0, 183.6), std::pair(true, true));

    const auto lengths = [&](double part, double whole) {
        data->SetFoSLengthsC(1, 1, part, whole);
        return CheckLengthsCForFOS(*data);
    };
    // The share is the third value over the fourth and passes from one hundredth on. A whole of 0
    // gives no share, so it fails however long the part is.
    EXPECT_TRUE(lengths(0.01, 1));
    EXPECT_FALSE(lengths(0.0099, 1));
    EXPECT_FALSE(lengths(5, 0));
}

} // namespace
