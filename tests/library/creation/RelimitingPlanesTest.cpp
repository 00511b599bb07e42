#include "KOVPartDesign.h"
#include "KOVTTRSComputeCylinderRelimitingPln.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

struct Ends {
    explicit Ends(const KOVITTRS_var& wall)
        : result(KOVTTRSComputeCylinderRelimitingPln{}.GetPlanePossibility(wall, faces, planes))
    {}

    KOVListValKOVBaseUnknown_var faces;
    KOVListValKOVMathPlane planes;
    HRESULT result;
};

const KOVMathPoint kWall{30, 35, 5}, kTop{80, 30, 20}, kBottom{80, 30, 0};

TEST(RelimitingPlanes, OfAThroughHoleAreTheFacesAtItsEnds)
{
    for (const KOVMathTransformation& placement : Placements()) {
        const std::pair<const char*, Part> parts[] = {
            {"plain", Block(100, 60, 20).WithHole(30, 30, 10)},
            {"countersunk", Block(100, 60, 20).WithCountersunkHole(30, 30, 10, 16)},
            {"rounded", Block(100, 60, 20).WithHole(30, 30, 10).WithFillet({30, 35, 20}, 2)},
            {"crossed", Block(100, 60, 20).WithHole(30, 30, 10).WithCrossHole({30, 0, 12}, KOVMathJ, 4)}};
        for (auto [name, part] : parts) {
            SCOPED_TRACE(name);
            part.Placed(placement);
            const Ends ends{SupportAt(part, kWall)};
            EXPECT_EQ(ends.result, S_OK);
            EXPECT_THAT(ends.faces, UnorderedElementsAre(SupportAt(part, kTop), SupportAt(part, kBottom)));
            EXPECT_TRUE(ends.planes.IsEmpty());
        }
    }
}

TEST(RelimitingPlanes, OfAHoleInTwoHalvesAreListedOnce)
{
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10).AsImported();
    const Ends ends{SupportOfFaces(part, {{33, 34, 5}, {27, 26, 5}})};
    EXPECT_EQ(ends.result, S_OK);
    EXPECT_THAT(ends.faces, UnorderedElementsAre(SupportAt(part, kTop), SupportAt(part, kBottom)));
}

// A slit across the hole, from z = 8 to z = 12, parts its wall in two pieces, each in two halves. The faces
// of the slit end each piece, but not the whole wall.
const std::vector<Corner> kSlit{{-10, 8}, {40, 8}, {40, 12}, {-10, 12}};

std::vector<KOVMathPoint> HalvesAt(std::initializer_list<double> heights)
{
    std::vector<KOVMathPoint> halves;
    for (const double z : heights)
        halves.insert(halves.end(), {{33, 34, z}, {27, 26, z}});
    return halves;
}

TEST(RelimitingPlanes, OfAWallInPiecesAreTheEndsOfTheWhole)
{
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10).WithCutAlongY(kSlit).AsImported();
    for (const auto& heights : {std::initializer_list<double>{16, 4}, {4, 16}}) {
        SCOPED_TRACE(*heights.begin());
        const Ends ends{SupportOfFaces(part, HalvesAt(heights))};
        EXPECT_EQ(ends.result, S_OK);
        EXPECT_THAT(ends.faces, UnorderedElementsAre(SupportAt(part, kTop), SupportAt(part, kBottom)));
        EXPECT_TRUE(ends.planes.IsEmpty());
    }
    EXPECT_EQ(TTRSsIn(part).size(), 3U) << "the wall and its two ends: the faces of the slit are gone";
}

// Below the slit the hole stops blind, so the slit is the only end of its lower piece: the measure starts
// there, and the top is the one end beyond it.
TEST(RelimitingPlanes, OfABlindWallInPiecesReachTheTopFromTheSlit)
{
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10, /*depth*/ 16).WithCutAlongY(kSlit).AsImported();
    for (const auto& heights : {std::initializer_list<double>{16, 6}, {6, 16}}) {
        SCOPED_TRACE(*heights.begin());
        const Ends ends{SupportOfFaces(part, HalvesAt(heights))};
        EXPECT_EQ(ends.result, S_OK);
        EXPECT_THAT(ends.faces, ElementsAre(SupportAt(part, kTop)));
        EXPECT_TRUE(ends.planes.IsEmpty());
    }
}

TEST(RelimitingPlanes, LeaveOutTheFloorOfABlindHole)
{
    // Imported, the wall comes in two halves, and the top that the first ends at is the one end of both.
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10, /*depth*/ 16);
    const Part imported = part.AsImported();
    const std::pair<const Part&, KOVITTRS_var> walls[] = {
        {part, SupportAt(part, kWall)}, {imported, SupportOfFaces(imported, {{33, 34, 5}, {27, 26, 5}})}};
    for (const auto& [holder, wall] : walls) {
        const Ends ends{wall};
        EXPECT_EQ(ends.result, S_OK);
        EXPECT_THAT(ends.faces, ElementsAre(SupportAt(holder, kTop)));
        EXPECT_TRUE(ends.planes.IsEmpty());
    }
}

TEST(RelimitingPlanes, EndAtTheFloorsEdgeBeyondARoundedCorner)
{
    // Across the fillet, the edge on the floor reaches no face of an end; the plane is where the edge lies.
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10, /*depth*/ 16).WithFillet({30, 35, 4}, 2);
    const Ends ends{SupportAt(part, {30, 35, 12})};
    EXPECT_EQ(ends.result, S_OK);
    EXPECT_THAT(ends.faces, ElementsAre(SupportAt(part, kTop)));
    ASSERT_EQ(ends.planes.Size(), 1);
    EXPECT_THAT(ends.planes[1].GetOrigin(), IsNear(KOVMathPoint(30, 30, 4)));
    EXPECT_THAT(ends.planes[1].GetNormal(), IsNear(-KOVMathK));
}

TEST(RelimitingPlanes, CrossTheAxisWhereAnObliqueFaceDoes)
{
    // The top falls from z = 20 at x = 0 to z = 10 at x = 100.
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10).WithCutAlongY({{-10, 21}, {110, 9}, {110, 21}});
    const Ends ends{SupportAt(part, kWall)};
    EXPECT_THAT(ends.faces, ElementsAre(SupportAt(part, kBottom)));
    ASSERT_EQ(ends.planes.Size(), 1);
    EXPECT_THAT(ends.planes[1].GetOrigin(), IsNear(KOVMathPoint(30, 30, 17)));
    EXPECT_THAT(ends.planes[1].GetNormal(), IsNear(KOVMathK));
}

// A wider bore drilled from the axis out through one side cuts that side of the wall away in the middle, and
// the body holds the wall in three pieces: the whole far side, and the near side above and below the cut.
TEST(RelimitingPlanes, OfAWallCutAwayOnOneSideAreTheFacesAtItsEnds)
{
    for (const KOVMathTransformation& placement : Placements()) {
        for (const KOVMathVector& side : {KOVMathJ, -KOVMathJ}) {
            SCOPED_TRACE(side.y);
            const Part part = Block(100, 60, 20)
                                  .WithHole(30, 30, 10)
                                  .WithCrossHole({30, 30, 10}, side, 12)
                                  .Placed(placement);
            const KOVITTRS_var wall = SupportAt(part, {30, 30 - 5 * side.y, 5});
            ASSERT_EQ(DesignatedCells(FirstComponentOf<KOVIRGE>(wall)).size(), 3U);
            const Ends ends{wall};
            EXPECT_EQ(ends.result, S_OK);
            EXPECT_THAT(ends.faces, UnorderedElementsAre(SupportAt(part, kTop), SupportAt(part, kBottom)));
            EXPECT_TRUE(ends.planes.IsEmpty());
        }
    }
}

// The hole is drilled on the edge of a step down to z = 15, so its wall reaches the top, the step's floor and
// the bottom: the floor lies between the two ends and is dropped, with the TTRS made for it.
TEST(RelimitingPlanes, OfAHoleAcrossAStepAreTheOutermostFaces)
{
    for (const KOVMathTransformation& placement : Placements()) {
        const Part part = Block(100, 60, 20)
                              .WithCutAlongY({{-10, 15}, {30, 15}, {30, 30}, {-10, 30}})
                              .WithHole(30, 30, 10)
                              .Placed(placement);
        const Ends ends{SupportAt(part, kWall)};
        EXPECT_EQ(ends.result, S_OK);
        EXPECT_EQ(TTRSsIn(part).size(), 3U) << "the wall and its two ends";
        EXPECT_THAT(ends.faces, UnorderedElementsAre(SupportAt(part, kTop), SupportAt(part, kBottom)));
        EXPECT_TRUE(ends.planes.IsEmpty());
    }
}

// A blind hole along x, 10 across at y = 30 and z = 15, opens where a step meets a slope: above its axis into
// the upright face x = 20, below it into the slope that falls from (20, 15) to (10, 0). Imported, its wall
// comes in those two halves, and the slope crosses the axis in the plane of the face.
TEST(RelimitingPlanes, KeepAtTheLevelOfTheReferenceTheCandidateThatItCameFrom)
{
    Part part =
        Block(100, 60, 30).WithCutAlongY({{-10, 40}, {20, 40}, {20, 15}, {10, 0}, {10, -10}, {-10, -10}});
    KOVAddHole(part.MainBody(), {.entry = {5, 30, 15}, .direction = KOVMathI, .diameter = 10, .depth = 45});
    part.Update();
    const KOVMathPoint above{35, 30, 20}, below{35, 30, 10};

    // The plane that the half below gives first is the reference: the face lies at its level, elsewhere.
    const Part belowFirst = part.AsImported();
    const Ends fromBelow{SupportOfFaces(belowFirst, {below, above})};
    EXPECT_EQ(fromBelow.result, S_OK);
    EXPECT_TRUE(fromBelow.faces.IsEmpty());
    ASSERT_EQ(fromBelow.planes.Size(), 1);
    EXPECT_THAT(fromBelow.planes[1].GetOrigin(), IsNear(KOVMathPoint(20, 30, 15)));
    EXPECT_THAT(fromBelow.planes[1].GetNormal(), IsNear(-KOVMathI));

    // The face that the half above gives first is the reference.
    const Part aboveFirst = part.AsImported();
    const Ends fromAbove{SupportOfFaces(aboveFirst, {above, below})};
    EXPECT_EQ(fromAbove.result, S_OK);
    EXPECT_THAT(fromAbove.faces, ElementsAre(SupportAt(aboveFirst, {20, 30, 25})));
    EXPECT_TRUE(fromAbove.planes.IsEmpty());
}

// For a plane with its origin and its sense.
MATCHER_P2(IsPlane, origin, normal,
           "passes through " + testing::PrintToString(origin) + " along " + testing::PrintToString(normal))
{
    return arg.GetOrigin().DistanceTo(origin) < kTestPrecision &&
           (arg.GetNormal() - normal).Norm() < kTestPrecision;
}

std::vector<KOVMathPlane> PlanesOf(const Ends& ends)
{
    return {ends.planes.begin(), ends.planes.end()};
}

TEST(RelimitingPlanes, LieAtTheFarEdgesOfFilletsWhenNoFaceEndsTheWall)
{
    // The bore of a ring, 20 across, has a groove 28 across from z = 8 to z = 12 with rounded inner corners.
    // Past each fillet, the side of the groove reaches into the bore and does not end it.
    for (const KOVMathTransformation& placement : Placements()) {
        const Part part =
            Revolution({{10, 0}, {30, 0}, {30, 20}, {10, 20}, {10, 12}, {14, 12, 1}, {14, 8, 1}, {10, 8}})
                .Placed(placement);
        const Ends ends{SupportAt(part, {0, 14, 10})};
        EXPECT_EQ(ends.result, S_OK);
        EXPECT_TRUE(ends.faces.IsEmpty());
        EXPECT_THAT(PlanesOf(ends),
                    UnorderedElementsAre(IsPlane(placement * KOVMathPoint{0, 0, 8}, placement * -KOVMathK),
                                         IsPlane(placement * KOVMathPoint{0, 0, 12}, placement * KOVMathK)));
    }
}

TEST(RelimitingPlanes, CrossAFreeFormFilletToTheFaceBeyond)
{
    // A hole 10 across slants up along (0, 1, 2), from (30, 20, 0) on the bottom to (30, 30, 20) on the top.
    // Along its elliptic top edge the fillet is free-form, so the wall meets it at a merged edge.
    const KOVMathVector along{0, 1, 2};
    const Part part = Block(100, 60, 20).WithCrossHole({30, 15, -10}, along, 10).WithFillet({35, 30, 20}, 2);
    const Ends ends{SupportAt(part, {35, 25, 10})};
    EXPECT_EQ(ends.result, S_OK);
    EXPECT_TRUE(ends.faces.IsEmpty());
    const KOVMathDirection up{along};
    const std::vector<KOVMathPlane> planes = PlanesOf(ends);
    ASSERT_EQ(planes.size(), 2U);
    const auto [bottom, top] =
        std::minmax(planes[0], planes[1], [](const KOVMathPlane& a, const KOVMathPlane& b) {
            return a.GetOrigin().z < b.GetOrigin().z;
        });
    EXPECT_THAT(bottom, IsPlane(KOVMathPoint{30, 20, 0}, -up));

    // The top one touches the wall's highest point, on the axis above the top face, yet below where the
    // uphill side of the wall would reach that face without the fillet: 5 / sqrt(5) higher.
    const KOVMathLine axis{{30, 20, 0}, up};
    EXPECT_LT(axis.DistanceTo(top.GetOrigin()), kTestPrecision);
    EXPECT_GT(top.GetOrigin().z, 20);
    EXPECT_LT(top.GetOrigin().z, 20 + 5 / std::sqrt(5.0));
    EXPECT_THAT(top.GetNormal(), IsNear(KOVMathVector{up}));
}

TEST(RelimitingPlanes, TouchTheFarthestPointOfAnEdgeOnACurvedFace)
{
    // A hole of radius 3 along x, 6 off the axis of a cone whose radius is 20 at that height: its edges reach
    // farthest out near y = 3, and no plane but the two that touch them bounds it.
    const Part part = Cone(50, 30, 20).WithCrossHole({-40, 6, 10}, KOVMathI, 6);
    const Ends ends{SupportAt(part, {0, 9, 10})};
    EXPECT_EQ(ends.result, S_OK);
    ASSERT_EQ(ends.planes.Size(), 2);

    double reach = 0;
    for (double angle = 0; angle < 2 * KOVPI; angle += 0.001) {
        const double y = 6 + 3 * std::cos(angle), radius = 20 - 1.5 * std::sin(angle);
        reach = std::max(reach, std::sqrt(radius * radius - y * y));
    }
    for (const KOVMathPlane& plane : ends.planes)
        EXPECT_NEAR(plane.DistanceTo(KOVMathO), -reach, 0.02);
}

TEST(RelimitingPlanes, OfAConcaveRoundAreTheFacesAcrossItsEnds)
{
    // A round of radius 2 in the corner of a groove, along y from the front to the back. Its edges along it
    // meet the floor and the wall tangentially, and so do not end it; the front and the back do.
    const Part part = Block(100, 60, 20).WithGroove(20, 40).WithFillet({20, 30, 10}, 2);
    const double in = 2 / std::numbers::sqrt2;
    const KOVITTRS_var round = SupportAt(part, {22 - in, 30, 12 - in});
    ASSERT_EQ(CanonicityOf(round), KOVCanonicityCylinder);
    const Ends ends{round};
    EXPECT_EQ(ends.result, S_OK);
    EXPECT_THAT(ends.faces,
                UnorderedElementsAre(SupportAt(part, {10, 0, 10}), SupportAt(part, {10, 60, 10})));
    EXPECT_TRUE(ends.planes.IsEmpty());
}

TEST(RelimitingPlanes, AreRefusedForAnythingButAHole)
{
    const Part part = Block(100, 60, 20).WithBoss(30, 30, 10);
    for (const KOVITTRS_var& ttrs : {SupportAt(part, {35, 30, 25}), SupportAt(part, kTop), KOVITTRS_var{}})
        EXPECT_EQ(Ends{ttrs}.result, E_FAIL);
}

TEST(RelimitingPlanes, FindTheExtremesOfACloudInAnyOrder)
{
    const KOVMathSetOfPointsND cloud{{{0, 3, 0}, {1, 0, 0}, {-5, 0, 7}, {0.5, 0, 0}}};
    KOVMathPoint first, second;
    EXPECT_EQ(KOVTTRSComputeCylinderRelimitingPln::ComputeExtremumPtsOnAxisFromPtCloud({}, &cloud, 0, first,
                                                                                       second),
              S_OK);
    EXPECT_THAT(first, IsNear(KOVMathPoint(-5, 0, 0)));
    EXPECT_THAT(second, IsNear(KOVMathPoint(1, 0, 0)));
}

TEST(RelimitingPlanes, ReadThePlaneOfAFaceWithItsNormalOutwards)
{
    const Part part = Block(100, 60, 20);
    for (const auto& [point, normal] : {std::pair{kTop, KOVMathK}, {kBottom, -KOVMathK}}) {
        KOVMathPlane plane;
        EXPECT_EQ(KOVTTRSComputeCylinderRelimitingPln::ReadPlnFromTTRS(SupportAt(part, point), plane), S_OK);
        EXPECT_THAT(plane.GetNormal(), IsNear(normal));
    }
}

} // namespace
