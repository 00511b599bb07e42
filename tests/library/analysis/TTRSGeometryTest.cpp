/*
 * Checks the values that KOVTTRSGeometryServices and the wall tool box read from supports: model
 * precision, hole dimensions, circular sweeps, wall thickness, patterns and cell naming. A typical
 * test builds a part, picks faces or edges by a point lying on them, groups them into supports and
 * nodes, and hands the result to a Geometry. Several tests repeat under different placements;
 * picks stay in the coordinates of the unplaced part, while returned points and planes are
 * compared after applying the placement. Some tests overwrite a stored canonicity, so that a
 * measure meets components that do not fit it.
 */
#include "CanonicalShapes.h"
#include "KOVBody.h"
#include "KOVITTRSPriv.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSPrismComplexShapeConstThickToolBox.h"
#include "MathMatchers.h"
#include "PlacedElement.h"

namespace {

using Geometry = KOVTTRSGeometryServices;
using ThickToolBox = KOVTTRSPrismComplexShapeConstThickToolBox;

// The difference is absolute and the comparison strict, so a NaN never matches. Being a matcher,
// it can also stand inside ElementsAre.
MATCHER_P(IsAbout, expected, "")
{
    return std::abs(arg - expected) < kTestPrecision;
}

TEST(ModelPrecision, IsThatOfTheDocumentAndOutlivesTheBinding)
{
    const Part part = Plate();
    const KOVITTRS_var top = SupportAt(part, {50, 30, 20});
    Geometry geometry;
    double precision = 0;
    // Nothing is bound yet, so there is no document to ask; a null object in the next call is a
    // bad argument instead.
    EXPECT_EQ(geometry.GetModelPrecision(precision, KOVLengthResolution), E_FAIL);
    EXPECT_EQ(geometry.GetModelPrecisionInDifCtxt(nullptr, precision, KOVLengthResolution), E_INVALIDARG);

    ASSERT_EQ(geometry.SetTTRS(top), S_OK);
    EXPECT_EQ(geometry.LengthPrecision(), 0.001);
    EXPECT_EQ(geometry.GetModelPrecision(precision, static_cast<KOVResolutionType>(2)), E_INVALIDARG);

    // Unbinding answers S_FALSE. The length precision was read while top was bound and is still
    // answered, whereas the angular one was not asked for in time and comes back empty.
    EXPECT_EQ(geometry.SetTTRS(nullptr), S_FALSE);
    EXPECT_EQ(geometry.LengthPrecision(), 0.001);
    EXPECT_EQ(geometry.AngularPrecision(), std::nullopt);
    // This call takes its context from the object passed in, so it succeeds although the geometry
    // has no TTRS bound any more.
    EXPECT_EQ(
        geometry.GetModelPrecisionInDifCtxt(KOVILinkableObject_var{top}, precision, KOVAngularResolution),
        S_OK);
    EXPECT_EQ(precision, KOVGetDefaultTolerance().angleResolution);
}

TEST(TTRSMeasures, OfAnotherShapeFailWithZero)
{
    const Part part = Plate();
    for (const Geometry& geometry : {Geometry{}, Geometry{Support(part.EdgeAt({50, 0, 0}))}}) {
        // The values start at 1 so that the zeros expected below prove that a failing call writes
        // its outputs.
        double radius = 1, length = 1, width = 1;
        EXPECT_EQ(geometry.GetCylinderRadius(radius), E_FAIL);
        EXPECT_EQ(geometry.GetLengthWidthForRectPinHole(length, width), E_FAIL);
        EXPECT_THAT((std::array{radius, length, width}), testing::Each(0));
    }
}

TEST(TTRSMeasures, OfAnElongatedHoleHoldInEitherOrder)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        for (const bool flatsFirst : {true, false}) {
            // The default hole only lends its part, which is placed and wrapped again, so that the
            // flats and ends are taken from the placed part.
            const ElongatedHole hole{ElongatedHole{}.part.Placed(placement)};
            EXPECT_EQ(Stored(hole.Flats(), "SurfCan"), 10);
            EXPECT_EQ(Stored(hole.Ends(), "SurfCan"), 14);

            const Geometry geometry{flatsFirst ? hole.Whole() : Node({hole.Ends(), hole.Flats()})};
            double length = 0, width = 0, radius = 0;
            ASSERT_EQ(geometry.GetLengthWidthForElongPinHole(length, width, radius), S_OK);
            EXPECT_THAT(length, IsAbout(20));
            // The flats are tangent to the round ends, so the width is twice the end radius: 2 * 5
            // = 10.
            EXPECT_THAT(width, IsAbout(10));
            EXPECT_THAT(radius, IsAbout(5));
        }
    });
}

TEST(TTRSMeasures, OfARectangleGiveTheLongerSideAsLength)
{
    const RectangularHole sharp, rounded{3};
    double length = 0, width = 0, radius = 0;
    // The width pair comes first in this node, yet 30 is still reported as the length: the larger
    // distance decides, not the order of the components.
    ASSERT_EQ(Geometry{Node({sharp.Width(), sharp.Length()})}.GetLengthWidthForRectPinHole(length, width),
              S_OK);
    EXPECT_THAT((std::array{length, width}), testing::ElementsAre(IsAbout(30), IsAbout(20)));
    ASSERT_EQ(Geometry{rounded.Whole()}.GetLengthWidthRadiusForRectRoundPinHole(length, width, radius), S_OK);
    EXPECT_THAT((std::array{length, width, radius}),
                testing::ElementsAre(IsAbout(30), IsAbout(20), IsAbout(3)));
}

TEST(TTRSMeasures, OfARoundedRectangleHoldInAnyOrder)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        // These three rotations put each kind of side once in each position of the node.
        for (const auto& order : {std::array{0, 1, 2}, std::array{2, 0, 1}, std::array{1, 2, 0}}) {
            const RectangularHole hole{3, RectangularHole{3}.part.Placed(placement)};
            const std::vector<KOVITTRS_var> sides{hole.Length(), hole.Width(), hole.Corners()};
            const KOVITTRS_var whole = Node({sides[order[0]], sides[order[1]], sides[order[2]]});
            EXPECT_EQ(Stored(whole, "SurfCan"), KOVCanonicityRoundedRectangularPinHole);
            double length = 0, width = 0, radius = 0;
            ASSERT_EQ(Geometry{whole}.GetLengthWidthRadiusForRectRoundPinHole(length, width, radius), S_OK);
            EXPECT_THAT((std::array{length, width, radius}),
                        testing::ElementsAre(IsAbout(30), IsAbout(20), IsAbout(3)));
        }
    });
}

TEST(TTRSMeasures, FailWhenAComponentIsNotWhatTheCanonicitySays)
{
    const ElongatedHole hole;
    const KOVITTRS_var corner = NodeOfFaces(hole.part, {{10, 30, 20}, {0, 30, 10}});
    double angle = 0, length = 0, width = 0, radius = 0;
    ASSERT_EQ(Geometry{corner}.GetAngleForPrismaticAngTabSlot(angle), S_OK);
    EXPECT_THAT(angle, IsAbout(KOVPI / 2));

    // The ends are cylinders, so claiming an angular slot for them must end in a failure and not
    // in an angle computed from unsuitable faces.
    KOVITTRSPriv_var(hole.Ends())->SetSurfaceCanonicity(KOVCanonicityAngularTabSlot);
    EXPECT_EQ(Geometry{hole.Ends()}.GetAngleForPrismaticAngTabSlot(angle), E_FAIL);

    const KOVITTRS_var noEnds = Node({hole.Flats(), corner});
    KOVITTRSPriv_var(noEnds)->SetSurfaceCanonicity(KOVCanonicityElongatedPinHole);
    EXPECT_EQ(Geometry{noEnds}.GetLengthWidthForElongPinHole(length, width, radius), E_FAIL);
}

struct Sweep {
    double radius = 0, area = 0;
    KOVMathPlane start, middle, end;

    // The expectations sit in the constructor, so even a temporary Sweep checks its own call. They
    // are EXPECT and not ASSERT because a fatal assertion returns from the function, which a
    // constructor does not allow.
    explicit Sweep(const KOVITTRS_var& ttrs)
    {
        EXPECT_EQ(Stored(ttrs, "SurfCan"), 21);
        EXPECT_EQ(Geometry{ttrs}.GetCircularSweepData(radius, area, start, middle, end), S_OK);
    }
};

TEST(CircularSweep, RunsFromEndToEndWhicheverFaceComesFirst)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        const Points faces = BentRod::Faces();
        std::array<std::size_t, 3> order{0, 1, 2};
        // The order starts sorted and next_permutation reports found as false once it wraps round,
        // so the body runs for all 3! = 6 orders.
        do {
            const Part rod = BentRod{}.part.Placed(placement);
            const Sweep sweep{SupportOfFaces(rod, {faces[order[0]], faces[order[1]], faces[order[2]]})};
            EXPECT_THAT(sweep.radius, IsAbout(3));
            // The area is the circumference times the length of the centre line: two straights of
            // 20 and a quarter bend of radius 15 give 40 + 23.56 = 63.56, and 2 * pi * 3 * 63.56
            // is about 1198.11.
            EXPECT_NEAR(sweep.area, 1198.11, 0.01);
            // Which end counts as the start is left open, hence the unordered comparison.
            EXPECT_THAT((std::array{sweep.start.GetOrigin(), sweep.end.GetOrigin()}),
                        testing::UnorderedElementsAre(IsNear(placement * KOVMathO),
                                                      IsNear(placement * KOVMathPoint{35, 35, 0})));

            // The picked point lies on top of the bend, one rod radius of 3 above the centre line.
            // Half way through a quarter turn from x to y the centre line runs along (1, 1, 0),
            // the normal of the plane.
            const KOVMathPlane midBend{faces[1] - 3 * KOVMathK, KOVMathVector{1, 1, 0}};
            EXPECT_THAT(sweep.middle.GetOrigin(), IsNear(placement * midBend.GetOrigin()));
            EXPECT_THAT(sweep.middle, IsSamePlaneAs(placement * midBend));
        } while (std::ranges::next_permutation(order).found);
    });
}

TEST(CircularSweep, HasItsMiddleHalfWayAlongAStraightOrAtTheOnlyJoint)
{
    // Bends of radius 15 on either side of a straight from (35, 15) to (35, 45).
    const double bend = 15 * std::numbers::sqrt2 / 2;
    // The last point is the middle of the second bend, centred on (50, 45): 15 * 0.7071 = 10.61
    // gives (39.39, 55.61), and z = 3 is the top of a rod of diameter 6.
    const Points faces{BentRod::Faces()[1], {35, 30, 3}, {50 - bend, 45 + bend, 3}};
    for (const Points& listed : {faces, Points{faces[2], faces[1], faces[0]}}) {
        const Part rod = Rod(6, {{0, 0}, {35, 0, 15}, {35, 60, 15}, {70, 60}});
        EXPECT_THAT(Sweep{SupportOfFaces(rod, listed)}.middle.GetOrigin(), IsNear(KOVMathPoint{35, 30, 0}));
        // With one bend and one straight there is a single joint, at (35, 15), where the bend ends
        // and the straight begins.
        EXPECT_THAT(Sweep{SupportOfFaces(rod, {faces[0], faces[1]})}.middle.GetOrigin(),
                    IsNear(KOVMathPoint{35, 15, 0}));
    }
}

TEST(Wall, HasAThicknessBetweenFlatCurvedOrCircularSides)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        const Part tube = Tube(14, 10, 30).Placed(placement);
        const AngleSection angle{3, AngleSection{}.part.Placed(placement)};
        // The tube has radii 7 and 5, so both its faces and its rims at z = 30 give 7 - 5 = 2; the
        // angle section gives the 3 it was built with.
        const std::pair<KOVITTRS_var, double> walls[] = {
            {NodeOfFaces(tube, {{0, 7, 15}, {0, 5, 15}}), 2},
            {Node({tube.EdgeAt({0, 7, 30}), tube.EdgeAt({0, 5, 30})}), 2},
            {angle.Wall(), 3}};
        for (const auto& [wall, expected] : walls) {
            double thickness = 0;
            EXPECT_EQ(Geometry{wall}.GetConstantTicknessFromTTRS(thickness), S_OK);
            EXPECT_THAT(thickness, IsAbout(expected));
            EXPECT_TRUE(Geometry{wall}.CheckThicknessCaseForFOSComputation(thickness));
        }
        double thickness = 0;
        // The radii still differ by 2, but one rim lies at z = 30 and the other at z = 0, so the
        // circles bound no common wall.
        EXPECT_EQ(
            Geometry{Node({tube.EdgeAt({0, 7, 30}), tube.EdgeAt({0, 5, 0})})}.GetConstantTicknessFromTTRS(
                thickness),
            E_FAIL);
    });
}

TEST(Wall, OfTwoThicknessesLeavesNoFacesBehind)
{
    const AngleSection uneven{3.5};
    KOVFace_var first, second;
    // Starting at 1 shows that the failure resets the thickness, just as it must leave both faces
    // null.
    double thickness = 1;
    EXPECT_EQ(Geometry{uneven.Wall()}.GetAppropriateFacesAndConstThickness(first, second, thickness), E_FAIL);
    EXPECT_FALSE(first || second);
    EXPECT_EQ(thickness, 0);

    bool isConstant = true;
    KOVMathPoint point;
    // Here an uneven wall is a successful answer of false; E_FAIL is kept for input that is no
    // wall, such as the inside faces alone.
    EXPECT_EQ(
        ThickToolBox::CheckPrismaticComplexShapeGeomWithConstThickness(uneven.Wall(), isConstant, point),
        S_OK);
    EXPECT_FALSE(isConstant);
    EXPECT_EQ(
        ThickToolBox::CheckPrismaticComplexShapeGeomWithConstThickness(uneven.Inside(), isConstant, point),
        E_FAIL);
    std::array<KOVMathPoint, 2> points;
    EXPECT_EQ(ThickToolBox::GetSelectedElementForPrismaticComplexParallelFaces(uneven.Wall(), &points),
              E_FAIL);
}

TEST(Wall, HasItsThicknessWhicheverWayItsSidesArePicked)
{
    const AngleSection angle;
    // The inner faces are listed with x = 3 first. Pairing sides merely by position could match x
    // = 3 with y = 0, which are perpendicular and have no distance between them.
    const KOVITTRS_var wall = Node({angle.Outside(), SupportOfFaces(angle.part, {{3, 20, 5}, {20, 3, 5}})});
    double thickness = 0;
    EXPECT_EQ(Geometry{wall}.GetConstantTicknessFromTTRS(thickness), S_OK);
    EXPECT_THAT(thickness, IsAbout(3));

    std::array<KOVMathPoint, 2> points;
    ASSERT_EQ(ThickToolBox::GetSelectedElementForPrismaticComplexParallelFaces(wall, &points), S_OK);
    EXPECT_THAT(points[0].DistanceTo(points[1]), IsAbout(3));
}

// Each build measures the sides again, so what it derives follows an edit of the part.
TEST(Wall, IsNoLongerOfSizeWhenAnEditMakesItsThicknessUneven)
{
    // A bore of 10 in a pin of 20 leaves a wall of 5 all round, until the bore moves off the axis.
    Part pin = Pin(20, 10).WithHole(0, 0, 10);
    const KOVITTRS_var wall = NodeOfFaces(pin, {{10, 0, 5}, {5, 0, 5}});
    EXPECT_EQ(Stored(wall, "FoSredefined"), 1);

    // With the bore 2 off the axis the wall runs from 10 - (5 + 2) = 3 to 10 - (5 - 2) = 7.
    pin.MoveHole(pin.FeatureAt({5, 0, 5}), 2, 0);
    // The part is updated first, since the wall measures its faces and would otherwise see the
    // bore where it was.
    pin.Update();
    KOVISpecObject_var(wall)->Update();
    EXPECT_EQ(Stored(wall, "FoSredefined"), 0);
    double thickness = 0;
    EXPECT_EQ(Geometry{wall}.GetConstantTicknessFromTTRS(thickness), E_FAIL);
}

TEST(Wall, ShowsItsThicknessByAPointOnEachSide)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        const AngleSection angle{3, AngleSection{}.part.Placed(placement)};
        bool isConstant = false;
        KOVMathPoint point;
        ASSERT_EQ(
            ThickToolBox::CheckPrismaticComplexShapeGeomWithConstThickness(angle.Wall(), isConstant, point),
            S_OK);
        EXPECT_TRUE(isConstant);

        std::array<KOVMathPoint, 2> points;
        ASSERT_EQ(ThickToolBox::GetSelectedElementForPrismaticComplexParallelFaces(angle.Wall(), &points),
                  S_OK);
        // Both entry points must agree on the first point. It lies on the outer face y = 0 of the
        // unplaced section, and the second lies 3 further, on the inner face.
        EXPECT_THAT(points[0], IsNear(point));
        EXPECT_THAT((placement.ComputeInverse() * point).y, IsAbout(0));
        EXPECT_THAT(points[1] - points[0], IsNear(placement * KOVMathVector{0, 3, 0}));
        EXPECT_EQ(ThickToolBox::GetSelectedElementForPrismaticComplexParallelFaces(angle.Wall(), nullptr),
                  E_FAIL);
    });
}

TEST(PatternCase, NeedsLikeFeaturesOfSizeOfOneGender)
{
    const Part part = Plate().WithHoleGrid(20, 20, 3, 1, 20, 20, 8).WithBoss(80, 20, 8).WithHole(100, 40, 8);
    // Each pick is a hole centre shifted by the radius of 4, for example 20 + 4 = 24. The boss and
    // the notch share the diameter of 8, so size is not what rules them out.
    const KOVMathPoint a{24, 20, 10}, b{44, 20, 10}, c{64, 20, 10}, boss{84, 20, 25}, notch{96, 40, 10};
    EXPECT_TRUE(Geometry{NodeOfFaces(part, {a, b, c})}.CheckPatternCaseForFOSComputation());
    EXPECT_FALSE(Geometry{NodeOfFaces(part, {a, b, boss})}.CheckPatternCaseForFOSComputation());
    EXPECT_FALSE(Geometry{NodeOfFaces(part, {a, b, notch})}.CheckPatternCaseForFOSComputation());
    // The same three faces in one support are not separate components that could form a pattern.
    EXPECT_FALSE(Geometry{SupportOfFaces(part, {a, b, c})}.CheckPatternCaseForFOSComputation());
}

TEST(CellNaming, IsOneForTheHalvesOfAHole)
{
    const Part part = Plate().WithHole(30, 30, 10);
    KOVListValKOVBaseUnknown_var cells, bodies;
    ASSERT_EQ(Geometry::GetCellListAndBodyListFromRGE(RGEOf(part.FaceAt({35, 30, 10})), cells, bodies), S_OK);
    ASSERT_EQ(cells.Size(), 2);
    EXPECT_FALSE(Geometry::CellsWithDifferentNaming(&cells, &bodies));

    // The two lists run in parallel, one body for each cell. Repeating the body of the hole leaves
    // the added top face as the only difference.
    cells.Append(part.FaceAt({50, 30, 20})->GetCell());
    bodies.Append(bodies[1]);
    EXPECT_TRUE(Geometry::CellsWithDifferentNaming(&cells, &bodies));
}

TEST(Wall, HasEachPointPlacedByTheRGEOfItsFace)
{
    const AngleSection angle;
    // Builds a support whose faces are seen through a connector that lifts them by the given
    // height, without moving the part itself.
    const auto raised = [&](const Points& faces, double height) {
        KOVListValKOVBaseUnknown_var rges;
        for (const KOVMathPoint& face : faces)
            rges.Append(RGEThroughConnector(angle.part, angle.part.FaceAt(face),
                                            KOVMathTransformation::Translation(height * KOVMathK)));
        KOVITTRS_var support;
        TTRSFactoryOf(angle.part)->CreateTTRS(rges, support);
        return support;
    };
    const KOVITTRS_var wall =
        Node({raised({{20, 0, 5}, {0, 20, 5}}, 100), raised({{20, 3, 5}, {3, 20, 5}}, 200)});
    std::array<KOVMathPoint, 2> points;
    ASSERT_EQ(ThickToolBox::GetSelectedElementForPrismaticComplexParallelFaces(wall, &points), S_OK);
    // The sides lie 3 apart in y, and the connectors add 200 - 100 = 100 in z. Placing both points
    // by one RGE would lose that 100.
    EXPECT_THAT(points[1] - points[0], IsNear(KOVMathVector{0, 3, 100}));
}

} // namespace
