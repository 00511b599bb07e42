// Shapes whose surfaces are free-form, or whose curves are known by their projected data alone.

#include "CanonicalShapes.h"
#include "FreeForms.h"
#include "KOVPrtFeature.h"
#include "KOVRGEProjectedDataWriter.h"
#include "KOVStartUp.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSPrismComplexShapeConstThickToolBox.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSSurfCanonicity.h"
#include "MathMatchers.h"
#include "Sheets.h"
#include "Wireframe.h"

namespace {

// A circle of radius 2 swept along a curve that leaves the origin along x.
KOVBody_var Hose(const KOVGeoFactory_var& factory, const KOVCurve_var& path)
{
    // The section plane passes through the path's first point with the first derivative there as
    // its normal, so the circle stands square to the path where the sweep begins. This holds for
    // any path, such as a line that starts elsewhere than at the origin.
    const double start = path->GetLimits().low;
    const KOVMathPlane across{path->EvalPoint(start), path->EvalFirstDeriv(start)};
    return KOVSweep(KOVMakeWire({factory->CreateCircle(across, 2)}).body, KOVMakeWire({path}).body).body;
}

TEST(FreeFormCanonicity, OfAnExtrudedProfileIsAPinWhenTheProfileCloses)
{
    const Part part;
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    // Each call adds one more sheet to the same part and gives back the TTRS on it, so both
    // profiles below are measured in the same way.
    const auto extruded = [&](const Points& points) {
        return Support(AddSheet(
            part, KOVExtrude(KOVMakeWire({factory->CreateSpline(points)}).body, KOVMathK, 0, 10).body));
    };
    // The two lists differ only in the fifth point, which repeats the first and closes the
    // profile. That alone moves the stored value from 1 to 9.
    EXPECT_EQ(Stored(extruded({{0, 0, 0}, {10, 6, 0}, {30, 0, 0}, {12, -9, 0}, {0, 0, 0}}), "SurfCan"), 9);
    EXPECT_EQ(Stored(extruded({{0, 0, 0}, {10, 6, 0}, {30, 0, 0}, {12, -9, 0}}), "SurfCan"), 1);
}

TEST(FreeFormCanonicity, OfAFreeFormEdgeIsAPinWhenItCloses)
{
    const Part part;
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    const auto rim = [&](const Points& points) {
        const KOVBody_var profile = KOVMakeWire({factory->CreateSpline(points)}).body;
        // The profile passes through (30, 0, 0) and the extrusion lifts it by 10, so (30, 0, 10)
        // lies on the upper rim. The lower rim is 10 away and cannot be taken by mistake.
        const KOVITTRS_var edge =
            Support(EdgeNear(AddSheetFeature(part, KOVExtrude(profile, KOVMathK, 0, 10).body), {30, 0, 10}));
        // The class is the same for the open and the closed rim, so it cannot tell them apart.
        // Only the canonicity read next does.
        EXPECT_EQ(ClassOf(edge), KOVMmrComplexTTRSClass);
        return Stored(edge, "SurfCan");
    };
    EXPECT_EQ(rim({{0, 0, 0}, {10, 6, 0}, {30, 0, 0}, {12, -9, 0}, {0, 0, 0}}), 9);
    EXPECT_EQ(rim({{0, 0, 0}, {10, 6, 0}, {30, 0, 0}, {12, -9, 0}}), 1);
}

TEST(FreeFormCanonicity, OfOneSurfaceOfRevolutionIsAMixedRevolution)
{
    // A free-form profile turned about z: no kind of canonical revolution, and no circle to share a centre.
    const Part part;
    // The profile lies in the plane y = 0, and its points stay between 10 and 16 from the z axis,
    // so the full turn makes a wall around the axis.
    const KOVBody_var profile =
        KOVMakeWire(
            {KOVCreateRMQContainer()->CreateSpline({{10, 0, 0}, {14, 0, 6}, {11, 0, 12}, {16, 0, 20}})})
            .body;
    const KOVITTRS_var vase =
        Support(AddSheet(part, KOVRevolve(profile, {KOVMathO, KOVMathK}, 2 * KOVPI).body));
    EXPECT_EQ(ClassOf(vase), KOVMmrRevoluteTTRSClass);
    EXPECT_EQ(Stored(vase, "SurfCan"), KOVCanonicityMixedRevolution);
}

TEST(FreeFormCanonicity, OfFilletsNeedsOneRadius)
{
    // Where holes meet a pin, the edges are no conics.
    const Part part = Pin(40, 60)
                          .WithCrossHole({0, 0, 15}, KOVMathI, 10)
                          .WithCrossHole({0, 0, 30}, KOVMathI, 10)
                          .WithCrossHole({0, 0, 45}, KOVMathI, 10)
                          .WithFillet({20, 0, 20}, 1)
                          .WithFillet({20, 0, 35}, 1)
                          .WithFillet({20, 0, 50}, 1.5);
    // Finds the middle of a fillet's arc in the plane y = 0. The arc touches the pin at x = 20 and
    // the top of the hole at z. For radius 1 at z = 20 its centre is (19, 21), and going back by
    // 0.707 on both axes gives (19.707, 20.293), which is an inset of 0.293 from the corner.
    const auto fillet = [&](double z, double radius) {
        const double in = radius * (1 - std::numbers::sqrt2 / 2);
        return SupportAt(part, {20 - in, 0, z + in});
    };
    // Two fillets of radius 1 on different holes share that radius, so the node is a feature of
    // size and can answer with a cylinder radius.
    const KOVITTRS_var equal = Node({fillet(20, 1), fillet(35, 1)});
    EXPECT_EQ(Stored(equal, "SurfCan"), 18);
    EXPECT_EQ(Stored(equal, "FoS"), KOVFoS::kYes);
    double radius = 0;
    EXPECT_EQ(KOVTTRSGeometryServices{equal}.GetCylinderRadius(radius), S_OK);
    EXPECT_NEAR(radius, 1, kTestPrecision);
    // One radius of 1 and one of 1.5 leave no common value, and the canonicity drops to 1.
    EXPECT_EQ(Stored(Node({fillet(20, 1), fillet(50, 1.5)}), "SurfCan"), 1);
}

TEST(FreeFormCanonicity, OfAHoseIsASweepByItselfAndBetweenStraightEnds)
{
    const Part part;
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    const KOVCurve_var path = factory->CreateSpline({{0, 0, 0}, {20, 5, 0}, {40, 0, 6}, {60, 8, 0}});
    const KOVIBRepAccess_var hose = AddSheet(part, Hose(factory, path));
    // Builds a straight tube that carries on the hose's tangent at one end of the path. The
    // direction has unit length, so the sign of the length decides the side: -10 goes back from
    // the start, 10 goes on from the end.
    const auto straightEnd = [&](double parameter, double length) {
        const KOVMathPoint from = path->EvalPoint(parameter);
        return AddSheet(
            part,
            Hose(factory, factory->CreateLine(
                              from, from + length * KOVMathDirection{path->EvalFirstDeriv(parameter)})));
    };
    const Picks chain{straightEnd(path->GetLimits().low, -10), hose, straightEnd(path->GetLimits().high, 10)};

    struct Sweep {
        double radius = 0, area = 0;
        KOVMathPlane start, middle, end;
    } alone, whole;
    // The second member of each pair points to a variable declared outside the loop, so both
    // results remain for the comparison after it.
    for (const auto& [ttrs, sweep] : {std::pair{Support(hose), &alone}, std::pair{Support(chain), &whole}}) {
        EXPECT_EQ(Stored(ttrs, "SurfCan"), 21);
        EXPECT_EQ(Stored(ttrs, "FoSredefined"), 1);
        ASSERT_EQ(KOVTTRSGeometryServices{ttrs}.GetCircularSweepData(sweep->radius, sweep->area, sweep->start,
                                                                     sweep->middle, sweep->end),
                  S_OK);
        EXPECT_NEAR(sweep->radius, 2, 1e-3);
    }
    // The two ends add 20 of length to a tube of radius 2, which is 2π · 2 · 20, or about 251.3 of
    // area.
    EXPECT_NEAR(whole.area - alone.area, 2 * KOVPI * 2 * 20, 0.01);
    // Both ends are equally long, so the middle of the whole chain stays where the middle of the
    // hose alone is.
    EXPECT_THAT(whole.middle.GetOrigin(), IsNear(alone.middle.GetOrigin()));
}

TEST(FreeFormWall, LiesBetweenASurfaceAndItsOffset)
{
    const Part part;
    const KOVBody_var bump = KOVMakeBody(Bump());
    const KOVITTRS_var wall = Node({AddSheet(part, bump), AddSheet(part, KOVOffset(bump, 1.5).body)});
    std::array<KOVMathPoint, 2> points;
    ASSERT_EQ(KOVTTRSPrismComplexShapeConstThickToolBox::GetSelectedElementForPrismaticComplexParallelFaces(
                  wall, &points),
              S_OK);
    EXPECT_NEAR(points[0].DistanceTo(points[1]), 1.5, 1e-3);
}

TEST(ProjectedOutline, IsAHoleWhenItsCurvesCloseInAnyOrderAndSense)
{
    const Part part = Plate();
    const Points sides{{50, 0, 10}, {50, 60, 10}, {0, 30, 10}, {100, 30, 10}};
    const KOVITTRS_var outline = NodeOfFaces(part, sides);
    std::vector<KOVIRGE_var> rges;
    for (const KOVMathPoint& side : sides)
        rges.emplace_back(RGEOf(part.FaceAt(side)));

    const auto canonicityWithGap = [&](double gap) {
        // Row i holds the start and then the end of the curve for side i, so the rows must keep
        // the order of the sides above. The first two rows do not meet, and both run towards
        // larger x, so a closed loop is found only by reordering and reversing. The gap opens the
        // corner at (0, 0).
        const std::vector<double> ends[] = {
            {0, 0, 0, 100, 0, 0}, {0, 60, 0, 100, 60, 0}, {0, 60, 0, 0, gap, 0}, {100, 60, 0, 100, 0, 0}};
        for (std::size_t i = 0; i < rges.size(); ++i)
            StoreProjectedData(rges[i], ends[i]);
        // The canonicity is asked for afresh, as the node was built before the projected data was
        // written.
        return KOVTTRSSurfCanonicity{outline}.GetSurfCanonicity(KOVTTRSSurfCanonicity::kClassify);
    };
    // A corner open by 0.0005 still counts as closed and one open by 0.002 does not, so the limit
    // lies between the two.
    EXPECT_EQ(canonicityWithGap(0.0005), KOVCanonicityNonCylindricalPinHole);
    EXPECT_EQ(canonicityWithGap(0.002), KOVCanonicityNone);
}

} // namespace
