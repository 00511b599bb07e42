/*
 * Checks the local axis system of RGEs and TTRSs: where its origin stands, how its directions run,
 * and when it is read from stored values or computed. Most tests build a small part, get the axis
 * through AxisOf and compare it with positions known from the part's dimensions. Two of them
 * repeat this for several placements, with the expected geometry moved in the same way. On flat
 * faces the second direction is the normal, whereas on holes the first runs along the length and
 * the third along the hole's axis.
 */
#include "KOVTTRSLocalAxisServices.h"

#include "KOVISpecAttrAccess.h"
#include "KOVITTRSLocalAxisSystem.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVIWireframe.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSUtility.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

namespace {

KOVMathAxis AxisOf(const KOVBaseUnknown_var& feature, const KOVMathAxis* reference = nullptr)
{
    KOVMathAxis axis;
    // The check is not a fatal one, since those cannot be used in a function that returns a value.
    // After a failure the caller goes on with a default axis.
    EXPECT_EQ(KOVITTRSLocalAxisSystem_var(feature)->GetAxisSystem(&axis, reference), S_OK);
    return axis;
}

MATCHER_P(RunsAlong, direction, "runs along " + testing::PrintToString(direction))
{
    return arg.IsParallel(direction);
}

TEST(LocalAxis, StandsInTheMiddleOfAFaceOrAnEdge)
{
    for (const KOVMathTransformation& placement : Placements()) {
        const Part part = Block(100, 60, 20).WithHole(30, 30, 10).Placed(placement);

        // The origin is the middle of the 100 by 60 outline, not the centre of the remaining area,
        // which the hole would push to about x = 50.27.
        const KOVMathAxis face = AxisOf(SupportAt(part, {80, 30, 20}));
        EXPECT_THAT(face.GetOrigin(), IsNear(placement * KOVMathPoint(50, 30, 20)));
        EXPECT_THAT(face.GetSecondDirection(), RunsAlong(placement * KOVMathK));

        const KOVMathAxis edge = AxisOf(RGEOf(part.EdgeAt({10, 0, 0})));
        EXPECT_THAT(edge.GetOrigin(), IsNear(placement * KOVMathPoint(50, 0, 0)));
        EXPECT_THAT(edge.GetFirstDirection(), RunsAlong(placement * KOVMathI));

        // The point is 3 and 4 away from the hole's centre, so it lies on the rim of radius 5. The
        // origin stands somewhere on the circle and not at its centre, which is why a distance is
        // checked here.
        const KOVMathAxis rim = AxisOf(RGEOf(part.EdgeAt({33, 34, 20})));
        EXPECT_NEAR(rim.GetOrigin().DistanceTo(placement * KOVMathPoint(30, 30, 20)), 5, kTestPrecision);
        EXPECT_THAT(rim.GetSecondDirection(), RunsAlong(placement * KOVMathK));

        EXPECT_THAT(AxisOf(RGEOf(part.VertexAt({100, 60, 0}))).GetOrigin(),
                    IsNear(placement * KOVMathPoint(100, 60, 0)));
    }
}

TEST(LocalAxis, OfAnAxisSystemLiesOnItsXYPlane)
{
    const Part part = Block(100, 60, 20);
    const KOVMathAxis frame{{1, 2, 3}, KOVMathJ, KOVMathK, KOVMathI};
    // The frame's third direction is x, so its XY plane passes through (1, 2, 3) with x as normal.
    // The local axis has to give that normal as its second direction, just as it does for a face.
    const KOVMathAxis axis = AxisOf(RGEOf(KOVINUVFactory_var(part.Container())->CreateAxisSystem(frame)));
    EXPECT_THAT(KOVMathPlane(axis.GetOrigin(), axis.GetSecondDirection()),
                IsSamePlaneAs(KOVMathPlane({1, 2, 3}, KOVMathI)));
}

TEST(LocalAxis, OfSeveralCellsFollowsTheReference)
{
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10, /*depth*/ 8);
    const KOVIRGE_var hole = RGEOf(part.FeatureAt({35, 30, 15}));
    // The hole is 8 deep from z = 20, so one point is on its wall and the other on its bottom at z
    // = 12. Whichever face the reference comes from, the hole takes its origin from that face.
    for (const KOVMathPoint& onFace : {KOVMathPoint{35, 30, 15}, KOVMathPoint{30, 30, 12}}) {
        const KOVMathAxis reference = AxisOf(RGEOf(part.FaceAt(onFace)));
        EXPECT_THAT(AxisOf(hole, &reference).GetOrigin(), IsNear(reference.GetOrigin()));
    }
    // A reference that fits neither face is ignored, and the result is the same as without one.
    const KOVMathAxis elsewhere;
    EXPECT_THAT(AxisOf(hole, &elsewhere).GetOrigin(), IsNear(AxisOf(hole).GetOrigin()));
}

TEST(LocalAxis, IsReadFromNineStoredValuesAndElseComputed)
{
    Part part = Block(100, 60, 20);
    const KOVITTRS_var top = SupportAt(part, {50, 30, 20});
    const KOVISpecAttrAccess_var attributes{top};
    KOVMathAxis stored;

    // The top moves from z = 20 to z = 35, and the stored axis has to follow when the part is
    // updated.
    part.SetHeight(35);
    part.Update();
    ASSERT_EQ(KOVTTRSLocalAxisServices::ReadLocalAxis(top, &stored), S_OK);
    EXPECT_THAT(stored.GetOrigin(), IsNear(KOVMathPoint(50, 30, 35)));

    // The nine values are the origin, the first direction and the second direction. The third
    // follows as y × z = x, so the local point (1, 2) at height 4 becomes (1, 2, 3) + 1 · y + 2 ·
    // z + 4 · x = (5, 3, 5).
    attributes->SetDoubles(KOVAttr::kLocalAxisValues, {1, 2, 3, 0, 1, 0, 0, 0, 1});
    const double uv[] = {1, 2};
    double global[3] = {};
    ASSERT_EQ(KOVITTRSLocalAxisSystem_var(top)->LocalToGlobal(uv, 4, global), S_OK);
    EXPECT_THAT(global, testing::ElementsAre(5, 3, 5));

    // With eight values the direct read fails, but GetAxisSystem falls back on computing the axis
    // and returns the middle of the top face instead of (1, 2, 3).
    attributes->SetDoubles(KOVAttr::kLocalAxisValues, {1, 2, 3, 0, 1, 0, 0, 0});
    EXPECT_EQ(KOVTTRSLocalAxisServices::ReadLocalAxis(top, &stored), E_FAIL);
    EXPECT_THAT(AxisOf(top).GetOrigin(), IsNear(KOVMathPoint(50, 30, 35)));
    EXPECT_EQ(KOVITTRSLocalAxisSystem_var(top)->GetAxisSystem(nullptr), E_FAIL);
}

TEST(LocalAxis, OfAHoleRunsAlongItsLengthAroundItsAxis)
{
    for (const KOVMathTransformation& placement : Placements()) {
        const Part part = Block(100, 60, 20)
                              .WithElongatedHole(10, 30, 10, 5)
                              .WithRectangularHole(10, 30, 20, 50)
                              .WithRectangularHole(40, 30, 50, 40)
                              .Placed(placement);
        // Makes a node of two opposite sides, picked at half the height of the plate. Two such
        // nodes together form a hole.
        const auto pair = [&](double x1, double y1, double x2, double y2) {
            return NodeOfFaces(part, {{x1, y1, 10}, {x2, y2, 10}});
        };
        const struct {
            KOVITTRS_var hole;
            KOVMathPoint centre;
            KOVMathVector length;
        } cases[] = {
            {Node({pair(20, 5, 20, 15), pair(5, 10, 35, 10)}), {20, 10, 0}, KOVMathI},
            {Node({pair(10, 40, 20, 40), pair(15, 30, 15, 50)}), {15, 40, 0}, KOVMathJ},
            // Of a square, across the pair that was given first.
            {Node({pair(40, 35, 50, 35), pair(45, 30, 45, 40)}), {45, 35, 0}, KOVMathI},
        };
        for (const auto& [hole, centre, length] : cases) {
            const KOVMathAxis axis = AxisOf(hole);
            EXPECT_THAT(axis.GetFirstDirection(), RunsAlong(placement * length));
            // Only the line is compared, so the origin may stand at any height in the hole and the
            // z of the centre does not matter.
            EXPECT_THAT(KOVMathLine(axis.GetOrigin(), axis.GetThirdDirection()),
                        IsSameLineAs(placement * KOVMathLine(centre, KOVMathK)));
        }
    }
}

TEST(LocalAxis, OfAnyOtherOrOlderNodeIsThatOfItsLastComponent)
{
    const Part part = Block(100, 60, 20).WithGroove(60, 68);
    // The groove's wall comes first and the bottom face last, so the origin is the middle of the
    // bottom.
    EXPECT_THAT(AxisOf(NodeOfFaces(part, {{60, 30, 15}, {50, 50, 0}})).GetOrigin(),
                IsNear(KOVMathPoint(50, 30, 0)));

    const Part pin = Pin(10, 20).AsImported();
    Picks halves;
    // Keeps only the cylindrical faces, so the flat ends of the pin stay out of the node.
    for (const KOVIBRepAccess_var& face : pin.Faces()) {
        if (ClassOf(RGEOf(face)) == KOVMmrCylindricalTTRSClass)
            halves.push_back(face);
    }
    const KOVITTRS_var wall = Node(halves);
    KOVMathAxis axis = AxisOf(wall);
    EXPECT_THAT(KOVMathLine(axis.GetOrigin(), axis.GetThirdDirection()),
                IsSameLineAs(KOVMathLine(KOVMathO, KOVMathK)));

    KOVITTRSVersionningServices_var versioning;
    KOVTTRSReleaseLevel release = 0;
    CreateKOVITTRSVersionningServices(versioning);
    versioning->GetCurrentReleaseLevel(release);
    // Lowers the model level to just below kTTRS and keeps the release as it was read, so the node
    // is treated as an older one.
    versioning->SetReleaseLevel(wall, release, KOVModelLevel::kTTRS - 1);
    // Computing directly passes by any stored axis. The same node now takes the origin of its last
    // half instead of an axis along the pin's centre line.
    ASSERT_EQ(KOVTTRSLocalAxisServices::ComputeLocalAxis(wall, &axis), S_OK);
    EXPECT_THAT(axis.GetOrigin(), IsNear(AxisOf(Support(halves.back())).GetOrigin()));
}

TEST(LocalAxis, OfAHoleFailsWhenItsSidesGiveNoPlane)
{
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    const KOVITTRS_var notAHole = NodeOfFaces(part, {{35, 30, 10}, {0, 30, 10}});
    // The canonicity is forced by hand on a hole's wall paired with an outer face. The function is
    // thus asked for a rectangular hole whose sides do not exist, and it has to fail rather than
    // return a plane.
    KOVISpecAttrAccess_var(notAHole)->SetInteger(KOVAttr::kSurfCan, KOVCanonicityRectangularPinHole,
                                                 kCurrentValue);
    KOVMathPlane plane;
    EXPECT_EQ(KOVTTRSUtility::GetTTRSLocalAxisForPinHoleTTRS(notAHole, plane), E_FAIL);
}

} // namespace
