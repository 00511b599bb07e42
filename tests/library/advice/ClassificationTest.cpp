/*
 * Checks which feature type codes and annotation plane definitions a TTRS reports for its
 * geometry. A table of specimens runs through one parameterised test, which repeats each row in
 * several placements and compares codes, planes and result values. The tests after it take what a
 * table row cannot express: other wordings, lists already filled by the caller, respecified or
 * vanished surfaces, and walls told from gaps by where the material lies. The last ones read the
 * lists of names, for which the folder of the message catalog is switched for a while and set
 * back.
 */
#include "KOVETTRSFeatureType.h"
#include "KOVFeatureTypeNames.h"
#include "KOVGeoFactory.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSQueryAnnotPlaneDefinition.h"
#include "KOVIWEPTTRS.h"
#include "KOVModeling.h"
#include "KOVMsgCatalog.h"
#include "KOVPartDesign.h"
#include "KOVTTRSFeatureTypeCodes.h"
#include "KOVTTRSQueries.h"
#include "Sheets.h"
#include "Specimens.h"

#include <fstream>
#include <gmock/gmock.h>

using namespace Specimens;
using testing::Each;
using testing::IsEmpty;
using testing::Not;

namespace {

// Drops the result value, so an empty list may mean a refusal. Tests that need to tell the cases
// apart call GetFeatureTypes themselves. The list starts empty because the call would otherwise
// join its codes to those already there.
KOVRawCollint TypesOf(const KOVITTRS_var& ttrs, KOVTTRSFeatureTypeWording wording = KOVWordingISO)
{
    KOVRawCollint codes;
    KOVITTRSFeatureType_var(ttrs)->GetFeatureTypes(&codes, wording);
    return codes;
}

// The specimen's part is a temporary that lives until the return expression is finished, so it is
// still there while the types are read.
KOVRawCollint TypesOf(const Specimen& specimen, KOVTTRSFeatureTypeWording wording = KOVWordingISO)
{
    return TypesOf(specimen.Make().ttrs, wording);
}

// The codes are compared in order, so a row fixes their sequence and not just the set.
struct Case {
    Specimen specimen;
    KOVRawCollint types;
    std::optional<KOVRawCollint> planes{}; // nothing when a type has no rule for them
};

// The test framework finds this by its name and signature and uses it to print a parameter;
// without it a failure would show the raw bytes of the row.
void PrintTo(const Case& each, std::ostream* out)
{
    *out << each.specimen.name;
}

using Planes = KOVRawCollint;

// Belts of two spheres about the origin, of radii 10 and 8.
Part HollowDome()
{
    // A corner of radius R that turns through 45 degrees begins R tan(22.5 degrees) before its
    // vertex. For radius 10 that is 4.14, so with the vertex at height 4.14 the arc begins at
    // height 0 and its centre is on the axis at the origin. The inner corner does the same with
    // radius 8.
    const double t = std::tan(KOVPI / 8);
    return Revolution({{8, -2}, {10, -2}, {10, 10 * t, 10}, {4, 10 * t + 6}, {2, 8 * t + 6}, {8, 8 * t, 8}});
}

Part QuarterWheel()
{
    // The rounding of radius 5 is centred at radius 15 and height 15. The point (10.8, 14.4, 19)
    // used below is at radius 18, so it is 3 out and 4 up from there, which makes 5. Only a
    // quarter turn is made, so the rounded rim is not a closed ring.
    return Revolution({{0, 0}, {20, 0, 5}, {20, 20, 5}, {0, 20}}, 90);
}

KOVITTRS_var SidesOfCup(const Part& part)
{
    // Each side is one support over two faces, so the wall is a node of two supports and not of
    // four. The outer side is at radius 20 below and the inner one at 18.
    return Node({SupportOfFaces(part, {{0, 18, 6}, {0, 20, -1}}),
                 SupportOfFaces(part, {{0, 16.4, 4.8}, {0, 18, -1}})});
}

Part RoundedTriangle()
{
    return Plate().WithPocket({{20, 10, 4}, {60, 10, 4}, {20, 40, 4}});
}

KOVITTRS_var WallsOfPocket(const Part& part)
{
    Picks walls;
    // Takes each face made by the feature that made the wall at (35, 10, 10). This brings in the
    // rounded corners along with the flat walls, without a point for each.
    for (const KOVIBRepAccess_var& face : part.Faces()) {
        if (face->GetFeature() == part.FeatureAt({35, 10, 10}))
            walls.emplace_back(face);
    }
    return Support(walls);
}

const Case kCases[] = {
    {kVertex, {21}},
    {kEdge, {25}},
    {kTop, {22}},
    {kHole, {24}, Planes{3, 4}},
    {kPin, {24}, Planes{3, 4}},
    {kFillet, {31}, Planes{3, 4}},
    {kCircle, {26}, Planes{3, 4}},
    {kCone, {27}, Planes{4}},
    {kBall, {20}, Planes{1}},
    {kRing, {28}, Planes{3, 4}},
    {kRod, {84}, Planes{7, 8}},
    {{"Dome", Capsule, Faces({{0, 8, 6}})}, {29}, Planes{1}},
    {{"RoundedRim", QuarterWheel, Faces({{10.8, 14.4, 19}})}, {32}, Planes{3}},
    {{"SmoothPocket", RoundedTriangle, WallsOfPocket}, {41, 33}},
    {{"SmoothCorner", kFillet.draw, OneSupport({{50, 0, 10}, {2, 1, 10}, {0, 30, 10}})}, {33}},

    {kSlot, {35, 48, 66}, Planes{2}},
    {kStep, {48, 66, 42}, Planes{}},
    {kVee, {36, 48, 66}, Planes{5}},
    {kRoundEnds, {37, 45, 63, 42}, Planes{5}},
    {kElongated, {38, 33}},
    {kRectangular, {40, 55, 73}},
    {kRounded, {39, 33}},
    {kHexagon, {41, 48, 33, 66}},
    {kCountersunkHole, {85}, Planes{4}},

    {kPipeWall, {86, 45}, Planes{4, 3}},
    {kPipeRim, {86, 52, 70}, Planes{4, 3}},
    {kFunnelWall, {86, 45, 63}, Planes{4}},
    {{"DomeWall", HollowDome, Faces({{0, 8, 6}, {0, 6.4, 4.8}})}, {86, 45, 63}, Planes{1}},
    {{"CupCorner", Cup, Faces({{0, 18, 6}, {0, 16.4, 4.8}})}, {86, 45, 63}, Planes{4, 3}},
    {{"CupWall", Cup, SidesOfCup}, {86, 45}, Planes{4}},
    {kFoldedWall, {86, 45, 63}, Planes{5, 15}},

    {{"TwoVertices", Plate, Picked(&Part::VertexAt, {{0, 0, 0}, {100, 0, 0}})}, {47, 65, 42}},
    {{"TwoEdges", Plate, Edges({{50, 0, 0}, {50, 60, 0}})}, {51, 69, 42}},
    {kTwoHoles, {50, 68, 42}, Planes{3, 4}},
    {kFourHoles, {50, 68}, Planes{3, 4}},
    {kUnequalHoles, {50, 68}, Planes{3, 4}},
    {kHoleAndPin, {45, 63, 42}, Planes{}},
    {kHoleAndSide, {45, 63, 42}, Planes{}},
    {kTwoCones, {53, 71, 42}, Planes{4}},
    {kTwoCircles, {52, 70, 42}, Planes{3, 4}},
    {kTwoSlots, {55, 73}, Planes{2}},
    {kTwoVees, {56, 74}, Planes{5}},
    {kTwoRoundEnds, {57, 75}, Planes{6}},
    {kTwoElongated, {58, 76}, Planes{6}},
    {kTwoRectangular, {60, 78}},
    {kTwoRounded, {59, 77}},
    {{"TwoHexagons", [] { return Plate().WithHexagonalHole(25, 30, 20).WithHexagonalHole(70, 30, 20); },
      Groups({HexagonWalls(25, 30), HexagonWalls(70, 30)})},
     {61, 79}},

    {kTwoBalls, {46, 64, 42}, Planes{1}},
    {kTwoRings, {54, 72, 42}, Planes{3, 4}},
    {{"TwoDomes", Capsule, Faces({{0, 8, 6}, {0, 8, -26}})}, {45, 63, 42}, Planes{4}},
    {{"TwoRims", QuarterWheel, Faces({{10.8, 14.4, 19}, {10.8, 14.4, 1}})}, {45, 63}, Planes{4}},

    {kHoleFeature, {43}},
    {kHoleFeatures, {62, 80}},
};

// Takes one row of the table as its parameter.
class Classification : public testing::TestWithParam<Case> {};

// Moving the part must change neither the codes nor the planes nor the result values.
TEST_P(Classification, GivesTheTypesAndTheirPlanesWhereverThePartLies)
{
    const Case& expected = GetParam();
    InEachPlacement([&](const KOVMathTransformation& placement) {
        const auto [part, ttrs] = expected.specimen.Make(placement);
        KOVRawCollint codes;
        // Success has two values: S_FALSE when the list ends up with a single code and S_OK when
        // there are more.
        EXPECT_EQ(KOVITTRSFeatureType_var(ttrs)->GetFeatureTypes(&codes, KOVWordingISO),
                  expected.types.Size() == 1 ? S_FALSE : S_OK);
        EXPECT_EQ(codes, expected.types);

        // The 99 must be gone afterwards, also when the call fails or finds no planes, because the
        // list is then expected to be empty.
        KOVRawCollint planes{99};
        EXPECT_EQ(KOVITTRSQueryAnnotPlaneDefinition_var(ttrs)->GetAnnotPlaneDefinitions(&planes),
                  !expected.planes             ? E_FAIL
                  : expected.planes->IsEmpty() ? S_FALSE
                                               : S_OK);
        // A row without a rule and a row with an empty list both expect no planes here; only the
        // result value above keeps them apart.
        EXPECT_EQ(planes, expected.planes.value_or(Planes{}));
    });
}

// The name of the specimen becomes part of the test name, so it must be unique in the table and
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, Classification, testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.specimen.name; });

// For two holes 50 is the shape, 68 the zone and 42 the relation. ISO and ASME give all three, and
// the host's wording gives the shape alone.
TEST(FeatureTypes, HaveZonesInTheStandardWordingsAndRelationsInAllButTheHosts)
{
    const auto [part, ttrs] = kTwoHoles.Make();
    EXPECT_EQ(TypesOf(ttrs, KOVWordingASME), (KOVRawCollint{50, 68, 42}));
    EXPECT_EQ(TypesOf(ttrs, KOVWordingHost), KOVRawCollint{50});
    // A wording of value 3 is not refused: it gets the shape and the relation but no zone.
    EXPECT_EQ(TypesOf(ttrs, static_cast<KOVTTRSFeatureTypeWording>(3)), (KOVRawCollint{50, 42}));
    EXPECT_EQ(TypesOf(kHoleFeatures, KOVWordingHost), KOVRawCollint{62});
}

// Only the first of the host's types counts: plain shapes and their collections are unrestricted.
TEST(FeatureTypes, LeaveATTRSUnrestrictedWhenTheHostsFirstTypeIsAPlainShape)
{
    const struct {
        const Specimen& specimen;
        KOVTTRSFeatureType first;
        bool unrestricted;
    } cases[] = {{kTop, KOVFeatureType::kPlane, true},
                 {kHole, KOVFeatureType::kCylinder, true},
                 {kTwoHoles, KOVFeatureType::kCylinders, true},
                 {kVertex, KOVFeatureType::kPoint, false},
                 {kHoleFeatures, KOVFeatureType::kHighLevelFeatures, false}};
    for (const auto& [specimen, first, unrestricted] : cases) {
        const auto [part, ttrs] = specimen.Make();
        const KOVRawCollint types = TypesOf(ttrs, KOVWordingHost);
        // Stops before the first code is read, because an empty list has none.
        ASSERT_FALSE(types.IsEmpty()) << specimen.name;
        EXPECT_EQ(types[1], first) << specimen.name;
        EXPECT_EQ(KOVIWEPTTRS_var(ttrs)->HasNoRestrictedFeatureType(), unrestricted) << specimen.name;
    }
}

TEST(FeatureTypes, JoinThoseOfTheCallerUnlessTheTTRSIsRefused)
{
    const auto [part, hole] = kHole.Make();
    const KOVITTRSFeatureType_var classifier{hole};
    // The hole's own code 24 is already in the list. It is not added twice, but it moves to the
    // front, and as two codes remain the result is S_OK although the hole has one type only.
    KOVRawCollint codes{42, 24};
    EXPECT_EQ(classifier->GetFeatureTypes(&codes, KOVWordingISO), S_OK);
    EXPECT_EQ(codes, (KOVRawCollint{24, 42}));
    // An invalid wording is turned down before any classification, which is another case than the
    // refused TTRSs below.
    EXPECT_EQ(classifier->GetFeatureTypes(&codes, KOVWordingNone), E_INVALIDARG);
    EXPECT_EQ(classifier->GetFeatureTypes(nullptr, KOVWordingISO), E_INVALIDARG);

    const auto [slotted, elongated] = kElongated.Make();
    // Declared no feature of size, the elongated hole loses the types that the table lists for it.
    ASSERT_EQ(KOVITTRSCanonicityRespec_var(elongated)->SetFoSRedefined(KOVFoSRedefined::kNo), S_OK);
    const auto [grooved, steps] = kTwoSteps.Make();
    const KOVITTRS_var mixed =
        Node({ComponentsOf(steps)[1], grooved.FaceAt({0, 30, 10}), grooved.FaceAt({50, 0, 5})});
    for (const KOVITTRS_var& refused : {elongated, steps, mixed}) {
        // The codes are filled again for each TTRS, because a refusal also wipes out what the
        // caller had put in, and the check must not pass on a list that was empty already.
        codes = {24, 42};
        EXPECT_EQ(KOVITTRSFeatureType_var(refused)->GetFeatureTypes(&codes, KOVWordingISO), S_FALSE);
        EXPECT_TRUE(codes.IsEmpty());
    }
}

TEST(FeatureTypes, AreNoneForASupportInPieces)
{
    const Part part = TwoGrooves();
    // The floors of two separate grooves, both at z = 10. They lie in one plane but do not hang
    // together, so one support over them has neither types nor planes.
    const KOVITTRS_var floors = SupportOfFaces(part, {{24, 30, 10}, {54, 30, 10}});
    KOVRawCollint codes;
    EXPECT_EQ(KOVITTRSFeatureType_var(floors)->GetFeatureTypes(&codes, KOVWordingISO), E_INVALIDARG);
    EXPECT_EQ(KOVITTRSQueryAnnotPlaneDefinition_var(floors)->GetAnnotPlaneDefinitions(&codes), E_INVALIDARG);

    // The two walls of a slot have the planar class and no canonicity.
    const KOVITTRS_var walls = SupportOfFaces(part, {{20, 30, 15}, {28, 30, 15}});
    EXPECT_EQ(TypesOf(walls), KOVRawCollint{30});
    // The standard wording falls back on the class and gives 30. The host's wording does so only
    // for a support of one component, and this one has two.
    EXPECT_EQ(KOVITTRSFeatureType_var(walls)->GetFeatureTypes(&codes, KOVWordingHost), S_FALSE);
    EXPECT_TRUE(codes.IsEmpty());
}

TEST(FeatureTypes, TakeAPinWithBrokenCornersForARectangleWhenItsSidesShareAHeight)
{
    // An octagon whose long sides are 40 and 20 apart, under a pad; each is 10 high.
    const std::vector<Corner> lower{{2, 0}, {38, 0}, {40, 2}, {40, 18}, {38, 20}, {2, 20}, {0, 18}, {0, 2}};
    // The sides of the octagon reach from z = 0 to 10 and the pad goes on from 10 to 20, so the
    // two share no height, only the level z = 10.
    const Part part = Extrusion(lower, 10).WithPad({{5, 5}, {35, 5}, {35, 15}, {5, 15}}, 10);
    const KOVITTRS_var length = NodeOfFaces(part, {{0, 10, 5}, {40, 10, 5}});
    // Both pairs of long sides have the full height of 10, so the broken corners do not keep them
    // from counting as a rectangle.
    EXPECT_EQ(TypesOf(Node({length, NodeOfFaces(part, {{20, 0, 5}, {20, 20, 5}})})),
              (KOVRawCollint{40, 55, 73}));

    // The sides of the pad begin where the others end: the two just touch.
    const KOVITTRS_var above = NodeOfFaces(part, {{20, 5, 15}, {20, 15, 15}});
    const KOVITTRS_var heightless = Support(part.VertexAt({2, 0, 0}));
    const KOVMathLine axis{{20, 10, 0}, KOVMathK};
    // The last two arguments are a point on the axis and a tolerance. At z = 5, half the height of
    // the long sides, touching is enough. Moving the point down by 0.1, a hundred times the
    // tolerance, turns the answer to false.
    EXPECT_TRUE(KOVETTRSFeatureType::AreSlotsAtSameHeight(length, above, axis, {20, 10, 5}, 0.001));
    EXPECT_FALSE(KOVETTRSFeatureType::AreSlotsAtSameHeight(length, above, axis, {20, 10, 4.9}, 0.001));
    // A vertex has no extent along the axis, so there is no height that it could share.
    EXPECT_FALSE(KOVETTRSFeatureType::AreSlotsAtSameHeight(heightless, above, axis, {20, 10, 15}, 0.001));
}

// The same two faces get three different codes, one for each kind of declared element, so the
// geometry of the faces no longer decides.
TEST(FeatureTypes, OfARespecifiedSurfaceAreThoseOfItsDeclaredElement)
{
    const auto [part, corner] = Specimen{"Corner", Plate, OneSupport({{50, 0, 10}, {0, 30, 10}})}.Make();
    // The respecification has to exist before its class can be set, and the class is set before
    // the kind of element.
    ASSERT_EQ(TTRSFactoryOf(part)->CreateRespecification(corner, KOVRespecMode::kFrameAndSize), S_OK);
    const KOVITTRSCanonicityRespec_var respec{corner};
    ASSERT_EQ(respec->SetRespecifiedClass(KOVMmrCylindricalTTRSClass, false), S_OK);
    for (const auto& [kind, code] :
         {std::pair{KOVRespecPoint, 29}, {KOVRespecLine, 31}, {KOVRespecPlane, 30}}) {
        ASSERT_EQ(respec->SetRespecifiedMRGEKind(kind), S_OK);
        EXPECT_EQ(TypesOf(corner), KOVRawCollint{code});
    }
}

TEST(FeatureTypes, OfAFreeFormSheetAreThoseOfAComplexSurface)
{
    const Part part;
    // Nine poles, of which only the middle one is raised by 3, so the sheet is neither a plane nor
    // another simple surface.
    const KOVSurface_var bump =
        KOVCreateRMQContainer()->CreateNurbsSurface({{{0, 0, 0}, {0, 10, 0}, {0, 20, 0}},
                                                     {{10, 0, 0}, {10, 10, 3}, {10, 20, 0}},
                                                     {{20, 0, 0}, {20, 10, 0}, {20, 20, 0}}});
    const KOVITTRS_var sheet = Support(AddSheet(part, KOVMakeBody(bump)));
    // The class and the missing canonicity are the conditions for this case. If either changed,
    // code 34 could come about in another way, so the test stops here.
    ASSERT_EQ(ClassOf(sheet), KOVMmrComplexTTRSClass);
    ASSERT_EQ(CanonicityOf(sheet), KOVCanonicityNone);
    EXPECT_EQ(TypesOf(sheet), KOVRawCollint{34});
}

// A fillet of one radius along a curve that is no conic is a complex surface; a node of such fillets has
// the code of no shape. Half a turn of a free-form profile is a revolution of mixed kinds that has no size.
TEST(FeatureTypes, OfOneFilletAndOfAnOpenFreeFormRevolutionAreThoseOfTheirSurface)
{
    const Part part = Pin(40, 60)
                          .WithCrossHole({0, 0, 15}, KOVMathI, 10)
                          .WithCrossHole({0, 0, 30}, KOVMathI, 10)
                          .WithFillet({20, 0, 20}, 1)
                          .WithFillet({20, 0, 35}, 1);
    // At the middle of a fillet of radius 1 the surface is 1 - 0.7071, about 0.293, away from each
    // of the two faces it joins. The holes have radius 5 about heights 15 and 30, so their upper
    // edges are at z = 20 and 35, and the points lie 0.293 above these and as far inside the
    // radius of 20.
    const double in = 1 - std::numbers::sqrt2 / 2;
    const KOVITTRS_var lower = SupportAt(part, {20 - in, 0, 20 + in}),
                       upper = SupportAt(part, {20 - in, 0, 35 + in});
    ASSERT_EQ(CanonicityOf(lower), KOVCanonicityConstantFillet);
    KOVRawCollint codes;
    EXPECT_EQ(KOVITTRSFeatureType_var(lower)->GetFeatureTypes(&codes, KOVWordingISO), S_FALSE);
    EXPECT_EQ(codes, KOVRawCollint{34});
    const KOVITTRS_var both = Node({lower, upper});
    ASSERT_EQ(CanonicityOf(both), KOVCanonicityConstantFillet);
    EXPECT_EQ(TypesOf(both), KOVRawCollint{0});

    const Part sheets;
    const KOVBody_var profile =
        KOVMakeWire(
            {KOVCreateRMQContainer()->CreateSpline({{10, 0, 0}, {14, 0, 6}, {11, 0, 12}, {16, 0, 20}})})
            .body;
    const KOVITTRS_var half =
        Support(AddSheet(sheets, KOVRevolve(profile, {KOVMathO, KOVMathK}, KOVPI).body));
    ASSERT_EQ(CanonicityOf(half), KOVCanonicityMixedRevolution);
    // Starts as yes, so that the check below holds only if the call has really written another
    // value.
    int ofSize = KOVFoSRedefined::kYes;
    ASSERT_EQ(KOVITTRSCanonicityRespec_var(half)->GetFoSRedefined(&ofSize), S_OK);
    ASSERT_FALSE(KOVFoSRedefined::IsFeatureOfSize(ofSize));
    EXPECT_EQ(TypesOf(half), KOVRawCollint{32});
}

// Once the feature that made its face is gone, a plane or a cone has no canonicity left, and its class alone
// gives its type; in the host's wording only for a support of one component.
TEST(FeatureTypes, OfASurfaceWhoseFaceHasVanishedComeFromItsClass)
{
    // The wall of the groove goes from plane, 22, to the type of its class, 30, and the
    // countersink from cone, 27, to 32.
    const struct {
        const char* name;
        Part part;
        KOVMathPoint face;
        KOVMmrTTRSClass ttrsClass;
        KOVTTRSFeatureType before, after;
    } cases[] = {{"GrooveWall", Plate().WithGroove(62, 70), {62, 10, 15}, KOVMmrPlanarTTRSClass, 22, 30},
                 {"Countersink",
                  Plate().WithCountersunkHole(20, 20, 6, 12),
                  {20, 25, 19},
                  KOVMmrRevoluteTTRSClass,
                  27,
                  32}};
    for (auto [name, part, face, ttrsClass, before, after] : cases) {
        SCOPED_TRACE(name);
        // The feature is looked up by a point on its face, so this has to happen before the face
        // is gone.
        const KOVISpecObject_var maker = part.FeatureAt(face);
        const KOVITTRS_var support = SupportAt(part, face);
        ASSERT_EQ(TypesOf(support, KOVWordingHost), KOVRawCollint{before});
        part.Delete(maker);
        part.Update();
        // The class outlives the face and the canonicity does not. Together with the single
        // component checked below, this is what lets both wordings answer.
        ASSERT_EQ(ClassOf(support), ttrsClass);
        ASSERT_EQ(CanonicityOf(support), KOVCanonicityNone);
        ASSERT_EQ(ComponentsOf(support).Size(), 1);
        for (const KOVTTRSFeatureTypeWording wording : {KOVWordingHost, KOVWordingISO}) {
            KOVRawCollint codes;
            EXPECT_EQ(KOVITTRSFeatureType_var(support)->GetFeatureTypes(&codes, wording), S_FALSE);
            EXPECT_EQ(codes, KOVRawCollint{after}) << wording;
        }
    }
}

// The two sides of a pipe 5 thick are a pin and a hole about one axis. Declared no features of size, they
// have a zone in common, since their genders differ.
TEST(FeatureTypes, OfAWallWhoseSidesAreDeclaredNoFeaturesOfSizeHaveACommonZone)
{
    Part part = Pipe();
    const KOVITTRS_var outer = SupportAt(part, {0, 15, 5}), inner = SupportAt(part, {0, 10, 5});
    const KOVITTRS_var wall = Node({outer, inner});
    ASSERT_EQ(TypesOf(wall), (KOVRawCollint{86, 45}));
    // Both sides are declared, one after the other, and the part is updated before the wall is
    // read again. Its class stays cylindrical, and 63 joins the two codes it had.
    for (const KOVITTRS_var& side : {outer, inner})
        ASSERT_EQ(KOVITTRSCanonicityRespec_var(side)->SetFoSRedefined(KOVFoSRedefined::kNo), S_OK);
    part.Update();
    ASSERT_EQ(ClassOf(wall), KOVMmrCylindricalTTRSClass);
    EXPECT_EQ(TypesOf(wall), (KOVRawCollint{86, 45, 63}));
}

// One user feature has a type of its own, 44. Two in one support fall back to 43, the general high
// level type, and two supports in a node make the collection 81, for which the host's wording has
// only the code 0.
TEST(FeatureTypes, TellUserFeaturesFromOtherHighLevelOnes)
{
    const Part part = Plate().WithBoss(25, 30, 20).WithBoss(75, 30, 20);
    const KOVISpecObject_var left = part.FeatureAt({25, 40, 25}), right = part.FeatureAt({75, 40, 25});
    const Picks studs{KOVGroupAsUserFeature({left}), KOVGroupAsUserFeature({right})};
    EXPECT_EQ(TypesOf(Support(studs[0])), KOVRawCollint{44});
    EXPECT_EQ(TypesOf(Support(studs)), KOVRawCollint{43});
    EXPECT_EQ(TypesOf(Node(studs)), KOVRawCollint{81});
    EXPECT_EQ(TypesOf(Node(studs), KOVWordingHost), KOVRawCollint{0});
}

TEST(Wall, NeedsBothItsSidesMeasured)
{
    // Only supports are measured, and the inner circle is a node of its halves. Both are about the origin.
    const Part part = Pipe().AsImported();
    const KOVITTRS_var inner = Edges({{0, 10, 0}, {0, -10, 0}})(part);
    // The next two checks make sure that the inner circle is a node and yet counts as a circle;
    // otherwise the missing wall could have another reason.
    ASSERT_TRUE(IsNode(inner));
    ASSERT_EQ(CanonicityOf(inner), KOVCanonicityCircle);
    const KOVITTRS_var rim = Node({part.EdgeAt({0, 15, 0}), inner});
    // Declares the rim a feature of size, so that its lack of a wall does not come from a refusal
    // on that ground.
    ASSERT_EQ(KOVITTRSCanonicityRespec_var(rim)->SetFoSRedefined(KOVFoSRedefined::kYes), S_OK);
    EXPECT_FALSE(Contains(TypesOf(rim), 86));
}

// Two coaxial cylinders, or two concentric spheres, of opposite genders are the sides of a wall only where
// the material lies between them: in a tube, not between a boss and the bore around it, nor between a pin and
// the hole that it fits, nor between a ball and its socket.
TEST(Wall, HasTheMaterialBetweenItsSides)
{
    // A disc 20 high about the z axis, with a groove 10 deep between two radii.
    const auto grooved = [](double pinRadius, double holeRadius) {
        // The profile steps down between the two radii, so there is air from z = 10 to 20. The
        // points of the table lie at z = 15, level with the groove.
        return Revolution({{0, 0},
                           {25, 0},
                           {25, 20},
                           {holeRadius, 20},
                           {holeRadius, 10},
                           {pinRadius, 10},
                           {pinRadius, 20},
                           {0, 20}});
    };
    // A ball of radius 8 in a socket of radius 10, both about the origin: each rounded corner turns through
    // 45 degrees on its sphere, from the equator up to a line tangent to it.
    const auto ballInSocket = [] {
        // A line at 45 degrees that touches a circle of radius 10 about the origin has x + z =
        // 14.14. The vertex at (10, 4.14) and the point (3, 11.14) both lie on it. For the ball
        // the sum is 11.31, so the gap goes on between the two lines.
        const double t = std::tan(KOVPI / 8), socketLine = 10 * std::sqrt(2.0), ballLine = 8 * std::sqrt(2.0);
        return Revolution({{0, -10},
                           {20, -10},
                           {20, socketLine - 3},
                           {3, socketLine - 3},
                           {10, 10 * t, 10},
                           {10, -1},
                           {8, -1},
                           {8, 8 * t, 8},
                           {2, ballLine - 2},
                           {0, ballLine - 2}});
    };
    // A direction 22.5 degrees above the equator, halfway along each rounded arc. Times the radius
    // it gives a point on the sphere, such as 9.24 out and 3.83 up for the socket.
    const double slant = std::sin(KOVPI / 8), upright = std::cos(KOVPI / 8);
    // Thickness is not what decides: the hinge pin has a gap of only 5.05 - 4.9 = 0.15, while the
    // tube is 15 - 10 = 5 thick and is a wall.
    const struct {
        const char* name;
        Part part;
        KOVMathPoint pin, hole;
        KOVMmrTTRSAssociationCase position;
        bool isWall;
    } cases[] = {{"AnnularGroove",
                  grooved(10, 15),
                  {0, 10, 15},
                  {0, 15, 15},
                  KOVAssociation::kCoaxialCylinders,
                  false},
                 {"HingePin",
                  grooved(4.9, 5.05),
                  {0, 4.9, 15},
                  {0, 5.05, 15},
                  KOVAssociation::kCoaxialCylinders,
                  false},
                 {"Tube", Tube(30, 20, 10), {0, 15, 5}, {0, 10, 5}, KOVAssociation::kCoaxialCylinders, true},
                 {"BallInSocket",
                  ballInSocket(),
                  {0, 8 * upright, 8 * slant},
                  {0, 10 * upright, 10 * slant},
                  KOVAssociation::kConcentricSpheres,
                  false}};
    // A wall also gets the surfaces of its two sides; without the wall, the two features of size are related
    // by no rule, and so get no type at all. The order of the sides does not matter.
    for (const auto& [name, part, pin, hole, position, isWall] : cases) {
        SCOPED_TRACE(name);
        for (const auto& [first, second] : {std::pair{pin, hole}, std::pair{hole, pin}}) {
            const KOVITTRS_var pair = Node({SupportAt(part, first), SupportAt(part, second)});
            // The relative position has to be the expected one in each row, so that only the
            // material is left to make the difference between wall and gap.
            ASSERT_EQ(AssociationCaseOf(pair), position);
            KOVRawCollint types;
            // A pair that is no wall is an invalid argument here and not just an empty success.
            EXPECT_EQ(KOVITTRSFeatureType_var(pair)->GetFeatureTypes(&types, KOVWordingISO),
                      isWall ? S_OK : E_INVALIDARG);
            EXPECT_EQ(types, isWall ? (KOVRawCollint{86, 45}) : KOVRawCollint{});
        }
    }
}

// Two tori about one centre circle, of tubes of radii 5 and 3 and opposite genders: the sides of a bend 2
// thick, where the pin's side is the larger; not a bead in the groove that it sits in, where it is the
// smaller.
TEST(Wall, OfTwoToriHasItsTubesAboutOneCentreCircleAndTheMaterialBetween)
{
    // Both vertices are rounded about the same point: 23 - 3 = 25 - 5 = 20 out and 8 - 3 = 10 - 5
    // = 5 up. The tubes are thus concentric, and the sheet between them is 5 - 3 = 2 thick.
    const Part bend = Revolution({{0, 8}, {23, 8, 3}, {23, 0}, {25, 0}, {25, 10, 5}, {0, 10}});
    // A post whose top turns down about the centre circle, under a lip whose underside turns up about it.
    const Part bead = Revolution({{0, -5},
                                  {30, -5},
                                  {30, 12},
                                  {18, 12},
                                  {18, 10},
                                  {25, 10, 5},
                                  {25, 0},
                                  {23, 0},
                                  {23, 8, 3},
                                  {17, 8},
                                  {17, 0},
                                  {0, 0}});
    const double diagonal = std::cos(KOVPI / 4);
    // Gives a point at 45 degrees on the tube, in the middle of the quarter turn that each
    // rounding makes. For radius 5 that is about 23.54 out and 8.54 up. The same two points serve
    // both parts.
    const auto onTube = [&](double radius) {
        return KOVMathPoint{0, 20 + radius * diagonal, 5 + radius * diagonal};
    };
    for (const auto& [part, types] :
         {std::pair{bend, KOVRawCollint{86, 45, 63}}, std::pair{bead, KOVRawCollint{}}}) {
        // Each pair is built in both orders, so which side comes first must not decide whether it
        // is a wall.
        for (const auto& [first, second] : {std::pair{5.0, 3.0}, std::pair{3.0, 5.0}}) {
            const KOVITTRS_var pair = Node({SupportAt(part, onTube(first)), SupportAt(part, onTube(second))});
            ASSERT_EQ(AssociationCaseOf(pair), KOVAssociation::kCoaxialRevolutes);
            // The bead has the same radii and the same centre circle as the bend, but the space
            // between its tubes is empty, so no type is left.
            EXPECT_EQ(TypesOf(pair), types);
        }
    }
}

TEST(RelatedPair, NeedsADistanceFromThePlaneOfACircle)
{
    const Part part = Plate().WithHole(30, 30, 10).WithHole(60, 30, 8);
    // Joins the other element to the circle at the upper end of the first hole, in the plane z =
    // 20, and looks for the relation code 42 alone.
    const auto isRelated = [&](const KOVBaseUnknown_var& other) {
        return Contains(TypesOf(Node({part.EdgeAt({35, 30, 20}), other})), 42);
    };
    // Each row has the same kind of element twice, at z = 20 and at z = 0. The first is at
    // distance 0 from the plane of the circle and gives no relation, the second is 20 away and
    // does.
    const std::pair<KOVIBRepAccess_var, KOVIBRepAccess_var> levelAndBelow[] = {
        {part.VertexAt({0, 0, 20}), part.VertexAt({0, 0, 0})},
        {part.EdgeAt({50, 0, 20}), part.EdgeAt({50, 0, 0})},
        {part.FaceAt({10, 10, 20}), part.FaceAt({10, 10, 0})},
        {part.EdgeAt({64, 30, 20}), part.EdgeAt({64, 30, 0})},
    };
    for (const auto& [level, below] : levelAndBelow) {
        // Names the row by its canonicity, as the table has no names.
        SCOPED_TRACE(CanonicityOf(Support(level)));
        EXPECT_FALSE(isRelated(level));
        EXPECT_TRUE(isRelated(below));
    }
}

TEST(RoundedRectangle, IsNoIrregularHoleWhenItsWallsComeInEitherOrder)
{
    const RectangularHole hole{3};
    // A rounded corner of radius 3 passes its sharp vertex at 3 - 2.12, about 0.88, in x and in y.
    // The point near (20, 20) is therefore at about (20.88, 20.88).
    const double in = 3 * (1 - std::numbers::sqrt2 / 2);
    Points faces{{20, 30, 10},           {50, 30, 10},           {35, 20, 10},
                 {35, 40, 10},           {20 + in, 20 + in, 10}, {50 - in, 20 + in, 10},
                 {50 - in, 40 - in, 10}, {20 + in, 40 - in, 10}};
    const KOVITTRS_var support = SupportOfFaces(hole.part, faces);
    // The first support got the flat walls in facing pairs. After the swap they run around the
    // hole, at x = 20, y = 20, x = 50 and y = 40, so neighbours now follow each other and the node
    // is made in that order.
    std::swap(faces[1], faces[2]);
    for (const KOVITTRS_var& ttrs : {support, NodeOfFaces(hole.part, faces)}) {
        // The cast is to a reference, so an object of another class throws and fails the test
        // instead of giving a null pointer.
        EXPECT_TRUE(
            dynamic_cast<KOVETTRSFeatureType&>(*KOVITTRSFeatureType_var{ttrs}).IsRoundCorneredRectangle());
        EXPECT_FALSE(Contains(TypesOf(ttrs), 41));
    }
}

// The four ends of the two holes go straight into one node, with no node for each pair. Such a
// plain group is given 45 and 63 only, not the codes for a collection of slots with round ends.
TEST(PlainGroup, OfHalfCylindersInPairsKeepsItsCodes)
{
    const Part part = TwoElongatedHoles(5);
    const Points ends{{25, 15, 10}, {55, 15, 10}, {25, 45, 10}, {55, 45, 10}};
    EXPECT_EQ(TypesOf(NodeOfFaces(part, ends)), (KOVRawCollint{45, 63}));
}

TEST(AnnotationPlane, IsRecognisedOnlyAcrossAnAxisOrForASphere)
{
    // Asks about a plane through the origin and returns the result together with the definition.
    // The definition starts at 0, and the rows that are not recognised expect it to be 0 still.
    const auto definitionOf = [](const Specimen& specimen, const KOVMathVector& normal) {
        const auto [part, ttrs] = specimen.Make();
        const KOVMathPlane plane{KOVMathO, normal};
        int definition = 0;
        const HRESULT result =
            KOVITTRSQueryAnnotPlaneDefinition_var(ttrs)->GetAnnotPlaneDefinitionOfPlane(&plane, definition);
        return std::pair{result, definition};
    };
    // The normal points against the axis of the hole, so only the direction counts and not its
    // sense.
    EXPECT_EQ(definitionOf(kHole, -KOVMathK), std::pair(S_OK, 3));
    EXPECT_EQ(definitionOf(kHole, KOVMathI), std::pair(E_INVALIDARG, 0));
    EXPECT_EQ(definitionOf(kBall, KOVMathI), std::pair(S_OK, 1));
    EXPECT_EQ(definitionOf(kPipeWall, KOVMathK), std::pair(S_OK, 3));
    // The wall of a pipe answers a plane along its axis with S_FALSE, where a single hole calls it
    // an invalid argument. A caller cannot take one value for every plane that does not fit.
    EXPECT_EQ(definitionOf(kPipeWall, KOVMathI), std::pair(S_FALSE, 0));
    EXPECT_EQ(definitionOf(kSlot, KOVMathI), std::pair(E_FAIL, 0));
    EXPECT_EQ(definitionOf(kStep, KOVMathI), std::pair(S_FALSE, 0));
}

TEST(FeatureTypeNames, NameEveryCodeInEveryList)
{
    using namespace KOVFeatureTypeNames;
    for (const KOVFeatureTypeNameList& list : {kISO, kASME, kOlder, kSizeAndLocation, kHost}) {
        // A new list for each round, because the function appends and the count of 88 would
        // otherwise add up.
        KOVListValKOVUnicodeString names;
        ASSERT_EQ(AppendFeatureTypeNames(list, names), S_OK);
        EXPECT_EQ(names.Size(), 88) << list.key;
        EXPECT_THAT(names, Each(Not(IsEmpty()))) << list.key;
    }

    const auto [part, top] = kTop.Make();
    const KOVITTRSFeatureType_var classifier{top};
    // The stale entry must not survive, for this call replaces the list, unlike
    // AppendFeatureTypeNames.
    KOVListValKOVUnicodeString names{"stale"};
    for (const auto& [wording, name] : {std::pair{KOVWordingISO, "Two parallel opposite planes"},
                                        {KOVWordingASME, "Width"},
                                        {KOVWordingHost, "Tab or slot"}}) {
        ASSERT_EQ(classifier->GetFeatureTypeNames(&names, wording), S_OK);
        // A name stands at the index equal to its code, and 35 is the code of a slot. The TTRS
        // asked is a plane, so the list covers all types and not only its own.
        EXPECT_EQ(names[35], name);
    }
    EXPECT_EQ(classifier->GetFeatureTypeNames(&names, KOVWordingNone), E_INVALIDARG);
    EXPECT_EQ(classifier->GetFeatureTypeNames(&names, static_cast<KOVTTRSFeatureTypeWording>(3)), S_OK);
    // The wording of value 3 succeeds with one empty name, so a caller may not index this list by
    // code.
    EXPECT_EQ(names, KOVListValKOVUnicodeString{""});
}

TEST(FeatureTypeNames, FallBackOnCommas)
{
    // The separator is taken as a whole: "; " leaves no blanks in the names, and two of "::" in a
    // row give an empty name between them. A text without the separator is split at its commas
    // instead, and "a,b,c" then yields only b and c. With neither of them, as in "abc", the call
    // fails and there are no names.
    const struct {
        const char *text, *separator;
        KOVListValKOVUnicodeString names;
    } cases[] = {
        {"a;b;c", ";", {"a", "b", "c"}},    {"a,b,c", ";", {"b", "c"}},       {"abc", ";", {}},
        {"a,b,", "", {"a", "b", ""}},       {";a", ";", {"", "a"}},           {"a§b", "§", {"a", "b"}},
        {"a; b; c", "; ", {"a", "b", "c"}}, {"a::::b", "::", {"a", "", "b"}},
    };
    // The folder applies to the whole program, so it is noted here and set back at the end, or
    // later tests would look for their messages in the scratch folder.
    const std::filesystem::path usual = KOVMsgCatalog::GetFolder();
    const ScratchFile scratch;
    std::filesystem::path file = scratch.path;
    file += ".catalog";
    for (const auto& [text, separator, expected] : cases) {
        // The stream is a temporary that is closed at the end of this statement, so the text is in
        // the file before the catalog is read.
        std::ofstream{file} << "List = \"" << text << "\"; FeatureType_FieldSeparator = \"" << separator
                            << "\";";
        KOVMsgCatalog::SetFolder(file.parent_path());
        KOVListValKOVUnicodeString names;
        // The stem takes off only the ending added above, so the catalog is named without it.
        EXPECT_EQ(AppendFeatureTypeNames({file.stem().string(), "List"}, names),
                  expected.IsEmpty() ? E_FAIL : S_OK);
        EXPECT_EQ(names, expected) << text;
    }
    // The catalog is a second file beside the scratch file, with a longer name, so the test
    // removes it itself.
    std::filesystem::remove(file);
    KOVMsgCatalog::SetFolder(usual);
}

} // namespace
