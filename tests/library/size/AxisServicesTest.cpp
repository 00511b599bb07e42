/*
 * Checks the frames that KOVTTRSAxisServices derives for a TTRS from an ordered list of boxes.
 * Most tests use AxisOf, which joins the boxes into one node, hands the service that node with the
 * same list, and returns the frame; tables then pair boxes with the expected origin and
 * directions. The order of the boxes counts, as does the level, which can turn the frame or move
 * its origin. AxisOfBoxes supplies the points, lines and planes that its tests combine, while the
 * other tests work on solids, some of them in several placements.
 */
#include "KOVIEarlySpec.h"
#include "KOVTTRSAxisServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Tolerancing.h"
#include "Wireframe.h"

namespace {

using testing::ElementsAre;

constexpr KOVMathVector i = KOVMathI, j = KOVMathJ, k = KOVMathK;

KOVMathAxis AxisOf(const Picks& boxes, int level = KOVAxisLevel::kPlain)
{
    KOVMathAxis axis;
    EXPECT_EQ(KOVTTRSAxisServices{Node(boxes)}.RetrieveTTRSAxis(KOVListValKOVBaseUnknown_var{boxes}, axis,
                                                                level, 0),
              S_OK);
    return axis;
}

// Compares senses as well as lines, so a reversed direction does not match. The frame need not be
// right-handed, since each direction is checked by itself.
auto Are(const KOVMathVector& x, const KOVMathVector& y, const KOVMathVector& z)
{
    return ElementsAre(IsNear(x), IsNear(y), IsNear(z));
}

TEST(AxisSystem, OfOneSurfaceStandsInItsMiddle)
{
    for (const KOVMathTransformation& placement : Placements()) {
        const Part part = Block(100, 60, 20).WithHole(30, 30, 10).Placed(placement);
        // Points and origins are in part coordinates and are placed below. {35, 30, 10} is on the
        // wall of the hole of radius 5 around {30, 30}, whose middle is at half the depth of 20.
        // The top face keeps its origin at {50, 30, 20}, although the hole lies to one side of it.
        const std::pair<KOVMathPoint, KOVMathPoint> originOfFace[] = {{{35, 30, 10}, {30, 30, 10}},
                                                                      {{80, 30, 20}, {50, 30, 20}}};
        for (const auto& [onFace, origin] : originOfFace) {
            const KOVMathAxis axis = AxisOf({SupportAt(part, onFace)});
            EXPECT_TRUE(axis.GetOrigin().IsSame(placement * origin)); // it comes from a mesh
            EXPECT_TRUE(axis.GetThirdDirection().IsParallel(placement * k));
        }

        const Part ball = Sphere(20).Placed(placement);
        const KOVMathAxis axis = AxisOf({SupportAt(ball, {0, 10, 0})});
        EXPECT_THAT(axis.GetOrigin(), IsNear(placement * KOVMathO));
        // A sphere has no direction of its own, so the frame keeps the world's directions even
        // when the part is turned.
        EXPECT_THAT(axis.GetDirections(), Are(i, j, k));
    }
}

TEST(AxisSystem, OfThreeFacesStandsAtTheirCornerAndAddsOneNodeOnce)
{
    const Part part = Extrusion({{7, 5}, {50, 5}, {50, 40}, {7, 40}}, 10);
    const KOVListValKOVBaseUnknown_var faces{SupportAt(part, {20, 20, 10}), SupportAt(part, {20, 5, 5}),
                                             SupportAt(part, {7, 20, 5})};
    KOVTTRSAxisServices services{Node({faces.begin(), faces.end()})};
    // Counted once the node of the three faces exists. The first retrieval adds one TTRS to the
    // part, and the second, at another level, must reuse it.
    const std::size_t before = TTRSsIn(part).size();

    KOVMathAxis axis;
    for (const int level : {KOVAxisLevel::kPlain, KOVAxisLevel::kOriented}) {
        EXPECT_EQ(services.RetrieveTTRSAxis(faces, axis, level, 0), S_OK);
        EXPECT_THAT(axis.GetOrigin(), IsNear(KOVMathPoint{7, 5, 10}));
        EXPECT_EQ(TTRSsIn(part).size(), before + 1);
    }
    // Holds the frame of the last level, the oriented one: X along the top normal k, Y along the
    // front normal -j, and Z as k cross -j, which is i.
    EXPECT_THAT(axis.GetDirections(), Are(k, -j, i));

    // No box of the calls before is left, so this is the world's system.
    EXPECT_EQ(services.RetrieveTTRSAxis({}, axis, KOVAxisLevel::kPlain, 0), S_OK);
    EXPECT_EQ(axis.GetOrigin(), KOVMathO);
    EXPECT_THAT(axis.GetDirections(), Are(i, j, k));
}

// Points, lines and planes, whose senses are known.
struct AxisOfBoxes : testing::Test {
    KOVITTRS_var Line(const KOVMathPoint& origin, const KOVMathVector& direction) const
    {
        return Support(LineFeature(part, {origin, direction}));
    }

    // Has to stay the first member: the boxes below are created in it by their initialisers, which
    // run in order of declaration.
    Part part;
    // mast and post are parallel, 3 apart along X. beam passes them at y 6 and height 9, and ramp
    // crosses post at {4, 2, 10}, which lies on the plane top as well.
    KOVITTRS_var mast = Line({1, 2, 0}, k), post = Line({4, 2, 0}, k), beam = Line({0, 6, 9}, i),
                 rail = Line({0, 0, 6}, j), ramp = Line({4, 2, 10}, j + k);
    KOVITTRS_var top = Support(PlaneFeature(part, 10)), front = Support(PlaneFeature(part, {{0, 5, 0}, j})),
                 side = Support(PlaneFeature(part, {{7, 0, 0}, i}));
    KOVITTRS_var low = Support(PointFeature(part, {1, 2, 3})), high = Support(PointFeature(part, {1, 2, 8})),
                 aside =
                     Support(PointFeature(part, {4, 2, 3})); // the first two on the mast, this on the post
    KOVITTRS_var cone = Node({aside, post});
};

// The order of the boxes decides the result. With low before top the frame stands at the point,
// {1, 2, 3}; with top first it stands at the foot of the point on the plane, {1, 2, 10}. Likewise
// {top, mast, post} has Y along i, but {mast, post, top} has it along -j.
TEST_F(AxisOfBoxes, PlainFramesFollowThePrecedence)
{
    const struct {
        Picks boxes;
        KOVMathPoint origin;
        // Z is k unless a row says otherwise, and X is not listed but computed as Y cross Z. In
        // the first row Y is -i and Z is k, which makes X j.
        KOVMathVector y, z = k;
    } cases[] = {
        {{top, front, side}, {7, 5, 10}, -i},
        {{top, front, aside}, {4, 5, 10}, -i},
        {{top, mast, post}, {1, 2, 10}, i},
        {{top, mast, front}, {1, 2, 10}, -i},
        {{top, mast, aside}, {1, 2, 10}, j},
        {{top, mast, cone}, {1, 2, 10}, -j},
        {{top, beam, side}, {7, 6, 10}, i},
        {{top, beam, post}, {4, 6, 10}, i},
        {{top, beam, aside}, {4, 6, 10}, i},
        {{top, ramp}, {4, 2, 10}, -i},
        {{top, low, beam}, {1, 2, 10}, j},
        {{top, low, aside}, {1, 2, 10}, -j},
        {{top, low, front}, {1, 2, 10}, -i},
        {{top, low, cone}, {1, 2, 10}, -j},
        {{mast, beam}, {1, 2, 9}, -j},
        {{mast, post, top}, {1, 2, 10}, -j},
        {{mast, post, high}, {1, 2, 8}, -j},
        {{mast, post, rail}, {1, 2, 6}, -j},
        {{mast, front, top}, {1, 2, 10}, j},
        {{mast, top, beam}, {1, 2, 10}, j},
        {{mast, top, front}, {1, 2, 10}, -i},
        {{mast, top, aside}, {1, 2, 10}, j},
        {{mast, top, cone}, {1, 2, 10}, -j},
        {{mast, aside}, {1, 2, 3}, j},
        {{mast, low, beam}, {1, 2, 3}, -j},
        {{mast, low, front}, {1, 2, 3}, i},
        {{mast, low, aside}, {1, 2, 3}, j},
        {{mast, low, cone}, {1, 2, 3}, j},
        {{mast, cone}, {1, 2, 3}, -j},
        {{post, cone, beam}, {4, 2, 3}, j},
        {{cone, front}, {4, 2, 3}, i},
        {{cone, low}, {4, 2, 3}, -j},
        {{cone, beam}, {4, 2, 3}, j},
        {{cone, mast}, {4, 2, 3}, j},
        {{aside, mast}, {4, 2, 3}, j},
        {{low, mast, beam}, {1, 2, 3}, -j},
        {{low, mast, front}, {1, 2, 3}, i},
        {{low, mast, aside}, {1, 2, 3}, -j},
        {{low, mast, cone}, {1, 2, 3}, -j},
        {{low, top, beam}, {1, 2, 3}, -j},
        {{low, top, front}, {1, 2, 3}, -i},
        {{low, top, aside}, {1, 2, 3}, -j},
        {{low, top, cone}, {1, 2, 3}, -j},
        {{low, high, beam}, {1, 2, 3}, j, -i},
        {{low, high, front}, {1, 2, 3}, -i, -j},
        {{cone, post, side}, KOVMathO, j}, // fits no case
    };
    for (const auto& row : cases) {
        // Gives the index of the row in a failure message; this works because row refers to the
        // array element and is no copy.
        SCOPED_TRACE(&row - cases);
        const KOVMathAxis axis = AxisOf(row.boxes);
        EXPECT_THAT(axis.GetOrigin(), IsNear(row.origin));
        EXPECT_THAT(axis.GetDirections(), Are(Cross(row.y, row.z), row.y, row.z));
    }
    // Kept out of the table, whose X is computed as Y cross Z: -i cross j is -k, while the service
    // gives k.
    EXPECT_THAT(AxisOf({low, high, aside}).GetDirections(), Are(k, -i, j)); // left-handed
}

TEST_F(AxisOfBoxes, APrismOrAComplexBoxLendsItsLineAndItsPlane)
{
    const KOVITTRS_var prism = Node({front, mast});
    // Read from the node, so the expectations hold whichever sense its line and normal have.
    const KOVMathVector along = LineOf(prism)->GetDirection(), across = PlaneOf(prism)->GetNormal();
    for (const Picks& boxes : {Picks{prism, top}, {low, prism}})
        EXPECT_THAT(AxisOf(boxes).GetDirections(), Are(Cross(across, along), across, along));
    EXPECT_THAT(AxisOf({top, post, prism}).GetSecondDirection(), IsNear(Cross(k, across)));
    EXPECT_THAT(AxisOf({beam, prism}).GetSecondDirection(), IsNear(Cross(i, along)));

    const KOVITTRS_var corner = Node({prism, top});
    EXPECT_THAT(AxisOf({corner}).GetThirdDirection(), IsNear(LineOf(corner)->GetDirection()));
}

// A prismatic or complex box lends its line, or its plane where the line runs along the direction it would
// cross. Here the prism along the mast has the mast as its line and a normal along Y, the one along the beam
// the beam and a normal along Y, and the corner of three planes a line along -X and a normal in the YZ plane.
TEST_F(AxisOfBoxes, PrismaticAndComplexBoxesTurnOrStopTheFrame)
{
    const KOVITTRS_var prism = Node({front, mast}), alongI = Node({front, beam}),
                       corner = Node({top, front, side});
    // The slanted plane holds the points with y + z = 10. On the mast y is 2, so the axis cuts it
    // at z 8, the origin that the row {mast, slope} expects.
    const KOVITTRS_var slope = Support(PlaneFeature(part, {{0, 0, 10}, j + k})),
                       floor = Support(PlaneFeature(part, 0));
    // The rows below depend on these lines and their senses, so a scene that differs stops the
    // test here and not in a puzzling row.
    ASSERT_THAT(LineOf(prism), testing::Optional(IsSameLineAs(KOVMathLine{{1, 2, 0}, k})));
    ASSERT_THAT(LineOf(alongI), testing::Optional(IsSameLineAs(KOVMathLine{{0, 6, 9}, i})));
    ASSERT_EQ(ClassOf(corner), KOVMmrComplexTTRSClass);
    ASSERT_THAT(LineOf(corner)->GetDirection(), IsNear(-i));
    // A second mast and a second low point, where the first ones are, and a revolution about the beam.
    const KOVITTRS_var alsoMast = Line({1, 2, 5}, k), alsoLow = Support(PointFeature(part, {1, 2, 3})),
                       turned = Node({Support(PointFeature(part, {2, 6, 9})), beam});
    ASSERT_EQ(ClassOf(turned), KOVMmrRevoluteTTRSClass);

    constexpr int plain = KOVAxisLevel::kPlain, oriented = KOVAxisLevel::kOriented;
    // For {top, prism} the level turns the frame without moving it. Both frames stand at {1, 2,
    // 10}, where the mast cuts the plane, but the plain one has the plane's normal k on Z and the
    // oriented one has it on X, as j cross -i is k. Rows that fit no case still return S_OK, with
    // the world's frame.
    const struct {
        Picks boxes;
        int level;
        KOVMathPoint origin;
        KOVMathVector y, z;
    } cases[] = {
        // The first box is a prism, the second a plane: oriented, the frame stands where the plane cuts the
        // line.
        {{prism, top}, oriented, {1, 2, 10}, j, -i},
        // Axes whose node is a prism, stopped by a plane; a plane and a prism, crossed.
        {{mast, post, top}, oriented, {1, 2, 10}, -j, i},
        {{top, prism}, plain, {1, 2, 10}, -i, k},
        {{top, prism}, oriented, {1, 2, 10}, j, -i},
        // An axis through a slanted plane.
        {{mast, slope}, plain, {1, 2, 8}, i, k},
        // An axis standing on a plane, turned by a prism, a corner or a plane.
        {{mast, top, alongI}, plain, {1, 2, 10}, j, k},
        {{mast, top, corner}, plain, {1, 2, 10}, -j, k},
        {{mast, top, front}, oriented, {1, 2, 10}, -i, -j},
        {{top, mast, alongI}, plain, {1, 2, 10}, j, k},
        {{top, mast, corner}, plain, {1, 2, 10}, -j, k},
        // An axis through a point, a plane through a point, a point on an axis or a plane, turned by a third
        // box.
        {{mast, low, alongI}, plain, {1, 2, 3}, j, k},
        {{mast, low, corner}, plain, {1, 2, 3}, -j, k},
        {{top, low, alongI}, plain, {1, 2, 10}, j, k},
        {{top, low, corner}, plain, {1, 2, 10}, -j, k},
        {{low, mast, alongI}, plain, {1, 2, 3}, j, k},
        {{low, mast, corner}, plain, {1, 2, 3}, -j, k},
        {{low, top, alongI}, plain, {1, 2, 3}, j, k},
        {{low, top, corner}, plain, {1, 2, 3}, -j, k},
        // Two points along X = k: across the prism's line, or across its plane when the line joins them.
        {{low, high, alongI}, plain, {1, 2, 3}, j, -i},
        {{low, high, prism}, plain, {1, 2, 3}, -i, -j},
        // The node of the first two boxes fits no case: a prism, or two parallel planes.
        {{prism, side, top}, plain, KOVMathO, j, k},
        {{mast, Node({front, post}), top}, plain, KOVMathO, j, k},
        {{top, floor, ramp}, plain, KOVMathO, j, k},
        {{mast, alsoMast, beam}, plain, KOVMathO, j, k},
        {{low, alsoLow, beam}, plain, KOVMathO, j, k},
        // Two points along X = k, turned by a revolution about an axis along X.
        {{low, high, turned}, plain, {1, 2, 3}, j, -i},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        ASSERT_EQ(ClassOf(Node(row.boxes)), KOVMmrComplexTTRSClass);
        const KOVMathAxis axis = AxisOf(row.boxes, row.level);
        EXPECT_THAT(axis.GetOrigin(), IsNear(row.origin));
        EXPECT_THAT(axis.GetDirections(), Are(Cross(row.y, row.z), row.y, row.z));
    }

    // Where the frame stands at the middle of the whole node, only the line or plane that holds it is known.
    for (const KOVITTRS_var& third : {corner, alongI}) {
        const KOVMathAxis axis = AxisOf({mast, post, third});
        EXPECT_LT(KOVMathLine({1, 2, 0}, k).DistanceTo(axis.GetOrigin()), kTestPrecision);
        EXPECT_THAT(axis.GetDirections(), Are(-i, -j, k));
    }
    // Where two planes meet along a line that an axis crosses.
    const KOVMathAxis onEdge = AxisOf({top, front, mast});
    EXPECT_LT(KOVMathLine({0, 5, 10}, i).DistanceTo(onEdge.GetOrigin()), kTestPrecision);
    EXPECT_THAT(onEdge.GetDirections(), Are(Cross(-i, k), -i, k));
    const KOVMathAxis onTop = AxisOf({top, corner});
    EXPECT_NEAR(onTop.GetOrigin().z, 10, kTestPrecision);
    EXPECT_THAT(onTop.GetDirections(), Are(Cross(-j, k), -j, k));
}

TEST_F(AxisOfBoxes, APrismRunsAlongXThenAlongZ)
{
    // onSpine is the point at z 0 of the line that the origin must lie on. For {mast, front} the
    // mast at x 1, y 2 is projected on the plane y 5, which gives {1, 5, 0}; {side, front} takes
    // the line where the two planes meet, {7, 5, 0}.
    const struct {
        Picks boxes;
        KOVMathPoint onSpine;
        KOVMathVector across;
    } cases[] = {{{mast, post}, {1, 2, 0}, -j},
                 {{mast, front}, {1, 5, 0}, j},
                 {{front, post}, {4, 5, 0}, j},
                 {{side, front}, {7, 5, 0}, i}};
    for (const auto& [boxes, onSpine, across] : cases) {
        // Y is along cross across in both frames, so exchanging X and Z changes the handedness.
        // With along k and across -j, Y is i: the first frame, k, i, -j, is left-handed and the
        // second, -j, i, k, is right-handed.
        const KOVMathVector along = LineOf(Node(boxes))->GetDirection(), y = Cross(along, across);
        EXPECT_THAT(AxisOf(boxes).GetDirections(), Are(along, y, across));
        EXPECT_THAT(AxisOf(boxes, KOVAxisLevel::kPrismAlongZ).GetDirections(), Are(across, y, along));
        EXPECT_LT(KOVMathLine(onSpine, k).DistanceTo(AxisOf(boxes).GetOrigin()), kTestPrecision);
    }
}

TEST_F(AxisOfBoxes, ARevolutionStandsWhereItsBoxesMeet)
{
    // When a point and a plane meet, the first box decides: {top, low} stands on the plane at z
    // 10, {high, top} at the point itself, z 8. The axis of cone cuts top at {4, 2, 10}.
    const std::pair<Picks, KOVMathPoint> cases[] = {{{mast, top}, {1, 2, 10}}, {{top, mast}, {1, 2, 10}},
                                                    {{mast, low}, {1, 2, 3}},  {{top, low}, {1, 2, 10}},
                                                    {{high, top}, {1, 2, 8}},  {{top, cone}, {4, 2, 10}}};
    for (const auto& [boxes, origin] : cases) {
        EXPECT_THAT(AxisOf(boxes).GetOrigin(), IsNear(origin));
        EXPECT_TRUE(AxisOf(boxes).GetThirdDirection().IsParallel(k));
    }
}

TEST_F(AxisOfBoxes, AnOpenDirectionFailsAndLeavesTheAxis)
{
    // These are a null TTRS, a prism with a list that names a point outside it, and {mast, top,
    // post}, which fails although the same boxes with top first give a frame.
    const std::pair<KOVITTRS_var, KOVListValKOVBaseUnknown_var> cases[] = {
        {nullptr, {}}, {Node({mast, post}), {low, mast}}, {Node({mast, top, post}), {mast, top, post}}};
    for (const auto& [ttrs, boxes] : cases) {
        // Starts from values that none of these boxes would give, so an origin written before the
        // failure shows.
        KOVMathAxis axis{{9, 9, 9}, i};
        EXPECT_EQ(KOVTTRSAxisServices{ttrs}.RetrieveTTRSAxis(boxes, axis, KOVAxisLevel::kPlain, 0), E_FAIL);
        EXPECT_EQ(axis.GetOrigin(), KOVMathPoint(9, 9, 9));
    }
}

TEST_F(AxisOfBoxes, APatternWithoutRadiiIsNotCentred)
{
    const KOVITTRS_var lines = Node({mast, post});
    const KOVIEarlySpec_var stored{lines};
    stored->Select(KOVAttr::kAdmisType);
    stored->SetInteger(kCurrentValue, KOVAdmissible::kCylinders);
    // The node now claims to be a pattern of cylinders, but its members are lines and have no
    // radius to weigh. The oriented frame must then keep the origin of the plain one.
    ASSERT_TRUE(AdmissibleTypeOf(lines) & KOVAdmissible::kCylinders);
    EXPECT_THAT(AxisOf({lines}, KOVAxisLevel::kOriented).GetOrigin(), IsNear(AxisOf({lines}).GetOrigin()));
}

TEST_F(AxisOfBoxes, ATTRSWithoutAClassHasTheWorldsSystem)
{
    KOVListValKOVBaseUnknown_var components{top, mast};
    KOVITTRS_var classless;
    // The factory joins the two boxes without giving the result a class; asking for its frame
    // still succeeds.
    TTRSFactoryOf(part)->CreateTTRSWithoutMath(components, classless);
    EXPECT_EQ(AxisOf({classless}).GetOrigin(), KOVMathO);
}

TEST(OrientedAxisSystem, FollowsTheMaterial)
{
    for (const KOVMathTransformation& placement : Placements()) {
        const Part part = Block(100, 60, 20)
                              .WithHole(30, 30, 10)
                              .WithHole(70, 30, 10)
                              .WithBoss(30, 50, 8)
                              .Placed(placement);
        const KOVITTRS_var top = SupportAt(part, {50, 10, 20}), bottom = SupportAt(part, {50, 10, 0}),
                           front = SupportAt(part, {50, 0, 10}), hole = SupportAt(part, {35, 30, 10}),
                           otherHole = SupportAt(part, {75, 30, 10}), boss = SupportAt(part, {34, 50, 25});
        // A point feature is made straight in space, so it has to be placed here, whereas
        // SupportAt takes coordinates of the part before placement.
        const auto point = [&](const KOVMathPoint& at) {
            return Support(PointFeature(part, placement * at));
        };
        const KOVITTRS_var near = point({30, 10, 5}), above = point({30, 10, 9}), far = point({60, 10, 5});
        // In the first row X is the outward normal of top, k, and Y points from the boss at y 50
        // to the hole at y 30, along -j. In the third row the frame stands on a hole, so Y points
        // away from the boss. Z is computed as X cross Y in part coordinates and then placed.
        const struct {
            Picks boxes;
            KOVMathPoint origin;
            KOVMathVector x, y;
        } cases[] = {{{top, boss, hole}, {30, 50, 20}, k, -j},
                     {{top, hole, otherHole}, {30, 30, 20}, k, -i}, // a hole reverses it
                     {{hole, bottom, boss}, {30, 30, 0}, -k, -j},
                     {{front, hole, bottom}, {30, 0, 0}, -j, -i},
                     {{top, front, far}, {60, 0, 20}, k, -j},
                     {{top, near, hole}, {30, 10, 20}, k, j},
                     {{top, near, front}, {30, 10, 20}, k, -i},
                     {{top, near, far}, {30, 10, 5}, k, i},
                     {{near, bottom, front}, {30, 10, 5}, -k, -j},
                     {{near, top, far}, {30, 10, 5}, i, k},
                     {{near, above, front}, {30, 10, 5}, k, -i}};
        for (const auto& [boxes, origin, x, y] : cases) {
            const KOVMathAxis axis = AxisOf(boxes, KOVAxisLevel::kOriented);
            EXPECT_THAT(axis.GetOrigin(), IsNear(placement * origin));
            EXPECT_THAT(axis.GetDirections(), Are(placement * x, placement * y, placement * Cross(x, y)));
        }

        // For a single face Z is the outward normal, so top and bottom differ in sign. For top and
        // front it runs along their common edge.
        const std::pair<Picks, KOVMathVector> thirdDirections[] = {
            {{top}, k}, {{bottom}, -k}, {{hole, bottom}, -k}, {{top, hole}, k}, {{top, front}, i}};
        for (const auto& [boxes, z] : thirdDirections)
            EXPECT_THAT(AxisOf(boxes, KOVAxisLevel::kOriented).GetThirdDirection(), IsNear(placement * z));
    }
}

TEST(OrientedAxisSystem, OfAConeMayStartAtItsApex)
{
    // Diameters of 20 and 10 over a height of 10: the radius drops from 10 to 5, so the surface
    // would close at z 20, the apex expected below. At z 5 the radius is 7.5, which places the
    // picked point.
    const Part part = Cone(20, 10, 10);
    const KOVITTRS_var cone = SupportAt(part, {0, 7.5, 5});
    EXPECT_LT(AxisOf({cone}).GetOrigin().z, 10);

    const KOVMathAxis axis = AxisOf({cone}, KOVAxisLevel::kFromVertex);
    EXPECT_THAT(axis.GetOrigin(), IsNear(KOVMathPoint{0, 0, 20}));
    EXPECT_THAT(axis.GetThirdDirection(), IsNear(k));
}

TEST(OrientedAxisSystem, OfAPatternStandsAtItsWeightedCentre)
{
    // X points from the outermost cylinder to the centre, and the other way for holes.
    const Part plate = Block(100, 60, 20).WithHole(20, 30, 10).WithHole(40, 30, 10).WithHole(90, 30, 10);
    // The centre is (20 + 40 + 90) / 3 = 50. The hole at 90 is the farthest, 40 away; from there
    // to the centre is -i, and reversing it for holes gives i.
    const KOVMathAxis holes =
        AxisOf({NodeOfFaces(plate, {{25, 30, 10}, {45, 30, 10}, {95, 30, 10}})}, KOVAxisLevel::kOriented);
    EXPECT_THAT(holes.GetOrigin(), IsNear(KOVMathPoint{50, 30, 10}));
    EXPECT_THAT(holes.GetFirstDirection(), IsNear(i));

    // Widths of 8 and 4 weigh 4 to 1.
    const Part comb = Block(100, 60, 20).WithGroove(20, 28).WithGroove(72, 76);
    const KOVITTRS_var slots = Node(
        {NodeOfFaces(comb, {{20, 30, 15}, {28, 30, 15}}), NodeOfFaces(comb, {{72, 30, 15}, {76, 30, 15}})});
    // The slots are centred at 24 and 74, so the centre is (4 * 24 + 1 * 74) / 5 = 34.
    EXPECT_NEAR(AxisOf({slots}, KOVAxisLevel::kOriented).GetOrigin().x, 34, kTestPrecision);
}

} // namespace
