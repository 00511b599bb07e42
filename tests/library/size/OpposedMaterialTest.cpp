// What the host measures on the faces of a TTRS, and what the feature-of-size rules make of it.

#include "CanonicalShapes.h"
#include "KOVITTRSQuantitativeData.h"
#include "KOVITTRSRespecQuantDataManager.h"
#include "MathMatchers.h"

#include <gmock/gmock.h>

namespace {

using Data = KOVITTRSRespecQuantDataManager;
using testing::AllOf;
using testing::DoubleNear;
using testing::Gt;
using testing::Lt;
using testing::Pointwise;

// The number of values comes from the getter's own signature, so one helper serves getters with
// two, three or four out-parameters. A failed call is recorded without ending the test, and the
// values come back anyway. They start at zero, so whatever the getter did not write reads as 0.
template <class... Pointers>
std::vector<double> Read(const KOVITTRS_var& ttrs, HRESULT (Data::*get)(Pointers...))
{
    std::array<double, sizeof...(Pointers)> values{};
    const KOVITTRSRespecQuantDataManager_var data{ttrs};
    EXPECT_EQ(std::apply([&](auto&... value) { return (*data.*get)(&value...); }, values), S_OK);
    return {values.begin(), values.end()};
}

// Pointwise also fails when the two lists differ in length, so the count of expected values must
// match the getter's out-parameters.
auto Are(std::vector<double> expected, double tolerance = 0.01)
{
    return Pointwise(DoubleNear(tolerance), expected);
}

// Just the stored value 1 passes. A 2 or a -1, which the attribute can hold as well, reads as no
// size here.
bool HasSize(const KOVITTRS_var& ttrs)
{
    return Stored(ttrs, "FoSredefined") == 1;
}

TEST(OpposedMaterial, OfACylinderBeginsBeyondHalfATurn)
{
    // The points stay in the coordinates of the unplaced shape, and the expected values are the
    // same for each placement, because angles and areas do not change when a part is moved or
    // turned.
    InEachPlacement([](const KOVMathTransformation& placement) {
        const Part part = Plate()
                              .WithHole(30, 30, 10)
                              .WithHole(100, 30, 10)
                              .WithHole(0, 0, 10)
                              .WithHole(60, 2.5, 10)
                              .Placed(placement);
        // Full wall of a hole of diameter 10 through a thickness of 20, about 628.3. The cases
        // below take their shares of it.
        const double area = KOVPI * 10 * 20;
        struct Case {
            KOVMathPoint wall;
            double degrees, opposedDegrees;
        };
        // A direction is opposed when the wall also exists half a turn away, which leaves 2 *
        // degrees - 360, or 0 if that is negative. The hole centred 2.5 inside the edge has radius
        // 5 and loses 2 * acos(2.5 / 5) = 120 degrees. Of the remaining 240, 120 lie across from
        // the gap, so 120 are opposed. The holes on the edge and on the corner keep 180 and 90
        // degrees, with nothing opposed.
        for (const auto& [wall, degrees, opposed] :
             {Case{{35, 30, 10}, 360, 360}, Case{{60, 7.5, 10}, 240, 120}, Case{{95, 30, 10}, 180, 0},
              Case{{3, 4, 10}, 90, 0}}) {
            SCOPED_TRACE(degrees);
            const KOVITTRS_var cylinder = SupportAt(part, wall);
            EXPECT_THAT(Read(cylinder, &Data::GetFoSAngles3), Are({degrees, degrees, degrees}));
            // The opposed area comes first and the whole area second: for 240 degrees about 209.4
            // of 418.9.
            EXPECT_THAT(Read(cylinder, &Data::GetFoSAreasPair),
                        Are({area * opposed / 360, area * degrees / 360}));
            EXPECT_EQ(Stored(cylinder, "FoSredefined"), opposed > 0 ? 1 : 0);
        }
    });
}

TEST(OpposedMaterial, LiesBetweenTwoArcsAcrossFromEachOther)
{
    // Two flats leave two arcs of 60 degrees on a pin.
    const Part part = Pin(20, 10)
                          .WithPocket({{-11, 5}, {11, 5}, {11, 11}, {-11, 11}})
                          .WithPocket({{-11, -11}, {11, -11}, {11, -5}, {-11, -5}});
    // The flats at y = 5 and y = -5 cut a radius of 10 at 30 degrees on either side of the x axis.
    // The arcs mirror each other, so their whole 120 degrees are opposed, an arc length of 10 *
    // 2.094 = 20.94. That gives a size although the angle is below the 180 degrees at which a
    // single half hole has none.
    const KOVITTRS_var arcs = SupportOfFaces(part, {{10, 0, 5}, {-10, 0, 5}});
    EXPECT_THAT(Read(arcs, &Data::GetFoSAngles3), Are({120, 120, 120}));
    EXPECT_THAT(Read(arcs, &Data::GetFoSLengthsC), Are({20.94, 20.94, 10, 10}));
    EXPECT_TRUE(HasSize(arcs));
}

TEST(OpposedMaterial, OfFlatSidesIsTheirOverlap)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        const Part part = Plate()
                              .WithGroove(0, 20)
                              .WithCutAlongY({{10, -1}, {101, -1}, {101, 4}, {10, 4}})
                              .Placed(placement);
        // The tread spans x = 0 to 20 at z = 10, the underside x = 10 to 100 at z = 4. They share
        // x = 10 to 20, so over a width of 60 the overlap is 600, out of 1200 and 5400. The getter
        // gives the overlap before the area of either face.
        const KOVMathPoint tread{5, 30, 10}, top{50, 30, 20}, foot{5, 30, 0}, underside{50, 30, 4};
        EXPECT_THAT(Read(NodeOfFaces(part, {tread, underside}), &Data::GetFoSAreas),
                    Are({600, 1200, 600, 5400}));
        EXPECT_TRUE(HasSize(NodeOfFaces(part, {tread, underside})));
        // A step; and two faces that turn their backs on each other, but not across the same material.
        EXPECT_FALSE(HasSize(NodeOfFaces(part, {tread, top})));
        EXPECT_FALSE(HasSize(NodeOfFaces(part, {top, foot})));
    });

    // A blind hole of diameter 20 takes 100 * pi from the top face and leaves the bottom whole, so
    // the overlap equals the smaller face, about 5685.8. The tolerance of 15 is about a quarter of
    // a percent of that.
    const Part drilled = Plate().WithHole(30, 30, 20, 5);
    const double topArea = 6000 - 100 * KOVPI;
    EXPECT_THAT(Read(NodeOfFaces(drilled, {{70, 30, 20}, {70, 30, 0}}), &Data::GetFoSAreas),
                Are({topArea, topArea, topArea, 6000}, 15));

    // The flanks slope at 45 degrees and so stand at right angles to each other. Both still count
    // as opposed over their full area, 10 * sqrt(2) long by 60 wide, about 848.5.
    const Part vee = Plate().WithCutAlongY({{40, 20}, {50, 10}, {60, 20}});
    const double flank = 600 * std::numbers::sqrt2;
    EXPECT_THAT(Read(NodeOfFaces(vee, {{45, 30, 15}, {55, 30, 15}}), &Data::GetFoSAreas),
                Are({flank, flank, flank, flank}));
}

TEST(OpposedMaterial, GivesShapedHolesASize)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        const ElongatedHole elongated{ElongatedHole{}.part.Placed(placement)};
        EXPECT_THAT(Read(elongated.Whole(), &Data::GetFoSAreas), Are({400, 400, 400, 400}));
        EXPECT_THAT(Read(elongated.Whole(), &Data::GetFoSLengths), Are({20, 20, 20, 20}));
        EXPECT_TRUE(HasSize(elongated.Ends()));
        EXPECT_TRUE(HasSize(elongated.Whole()));

        // With corners of radius 3, sides of 20 and 30 keep flats of 14 and 24. Times the depth of
        // 20 this gives 280 and 480, reported by two separate getters.
        const RectangularHole rounded{3, RectangularHole{3}.part.Placed(placement)};
        EXPECT_THAT(Read(rounded.Whole(), &Data::GetFoSAreasB), Are({280, 280, 280, 280}));
        EXPECT_THAT(Read(rounded.Whole(), &Data::GetFoSAreas5to8), Are({480, 480, 480, 480}));
        EXPECT_TRUE(HasSize(rounded.Whole()));
        // Two of its corners only end on the line through their axes.
        const double in = 3 - 1.5 * std::numbers::sqrt2;
        EXPECT_FALSE(HasSize(NodeOfFaces(rounded.part, {{20 + in, 20 + in, 10}, {50 - in, 20 + in, 10}})));
    });
}

TEST(OpposedMaterial, IsFoundInWholeRoundShapesAndNotInTheirHalves)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        const auto hasSize = [&](Part part, const Points& faces) {
            part = part.Placed(placement);
            return HasSize(SupportOfFaces(part, faces));
        };
        // The corners are x and z, so this cut removes everything above z = 0. The point picked on
        // the sphere, at z = -4, is on the half that stays.
        const std::vector<Corner> upperHalf{{-50, 0}, {50, 0}, {50, 50}, {-50, 50}};
        const std::vector<Corner> tapered{{0, 0}, {20, 0}, {10, 10}, {0, 10}};
        EXPECT_TRUE(hasSize(Sphere(10), {{0, 3, -4}}));
        EXPECT_FALSE(hasSize(Sphere(10).WithCutAlongY(upperHalf), {{0, 3, -4}}));
        EXPECT_TRUE(hasSize(Revolution(tapered), {{0, 15, 5}}));
        EXPECT_FALSE(hasSize(Revolution(tapered, 180), {{0, 15, 5}}));
        EXPECT_TRUE(hasSize(BentRod{}.part, BentRod::Faces()));
        EXPECT_TRUE(hasSize(BentRod{}.part, {BentRod::Faces()[1]}));

        // The points move to the lower side of the rod, since the cut at z = 0 takes the upper one
        // away.
        Points underside = BentRod::Faces();
        for (KOVMathPoint& point : underside)
            point.z = -3;
        EXPECT_FALSE(hasSize(BentRod{}.part.WithCutAlongY(upperHalf), underside));
        EXPECT_FALSE(hasSize(BentRod{}.part.WithCutAlongY(upperHalf), {underside[1]}));
    });
}

TEST(OpposedMaterial, OfToriCirclesAndMixedRevolutionsIsAnAngle)
{
    const BentRod rod;
    // The bend is a torus with two angles to report: the full 360 degrees round the section of the
    // rod, and the 90 degrees through which the rod turns.
    const KOVITTRS_var bend = SupportAt(rod.part, BentRod::Faces()[1]);
    EXPECT_THAT(Read(bend, &Data::GetFoSAnglesB), Are({360, 360, 360, 360}));
    EXPECT_THAT(Read(bend, &Data::GetFoSAngles5to6), Are({90, 90}));

    const Part sector = Revolution({{0, 0}, {10, 0}, {10, 20}, {6, 24}, {0, 24}}, 200);
    EXPECT_THAT(Read(Support(sector.EdgeAt({0, 10, 0})), &Data::GetFoSAngle), Are({200}));
    EXPECT_THAT(Read(SupportOfFaces(sector, {{0, 10, 5}, {0, 8, 22}}), &Data::GetFoSAngles3),
                Are({200, 200, 200}));
}

TEST(OpposedMaterial, MakesATabOfAWall)
{
    // The inner cone of the funnel goes on far beyond its outer cone.
    const Part tube = Tube(14, 10, 30),
               funnel = Revolution({{10, 0}, {12, 0}, {18, 6}, {60, 6}, {60, 40}, {50, 40}});
    const AngleSection angle;
    const KOVITTRS_var rim = Node({tube.EdgeAt({0, 5, 30}), tube.EdgeAt({0, 7, 30})});
    for (const KOVITTRS_var& wall : {NodeOfFaces(funnel, {{0, 15, 5}, {0, 17, 5}}), angle.Wall(), rim}) {
        EXPECT_TRUE(HasSize(wall));
        EXPECT_EQ(Stored(wall, "GenderRedefined"), -1);
    }
    // The gender is not checked here, because two whole cylinders of opposite sides store none.
    EXPECT_TRUE(HasSize(NodeOfFaces(tube, {{0, 5, 15}, {0, 7, 15}})));
    EXPECT_THAT(Read(angle.Wall(), &Data::GetFoSAreas), Are({740, 800, 740, 740}, 25));
    EXPECT_THAT(Read(rim, &Data::GetFoSAngles), Are({360, 360, 360, 360}));
}

// The measure by which the outer of two nested surfaces decides the side of a wall.
double NestingMeasureAt(const Part& part, const KOVMathPoint& point)
{
    double measure = 0;
    EXPECT_EQ(KOVITTRSQuantitativeData_var(SupportAt(part, point))->GetMeasure(measure), S_OK);
    return measure;
}

TEST(NestingMeasure, OfACylinderIsItsRadiusAndOfAConeItsRadiusAtTheEndOfThePartThatItOpensTowards)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        // Cones of radius 5 + z / 4 in a cylinder of radius 11, and 20 - z / 5 round one of radius 5, from z
        // = 0 to 20. The first opens towards z = 20, the second towards z = 0.
        const Part bore = Revolution({{5, 0}, {11, 0}, {11, 20}, {10, 20}}).Placed(placement);
        // Taken at its wide end, the outer cone gives 20 against 5 for the bore inside it; in the
        // part above, the cylinder gives 11 against 10.
        const Part sleeve = Revolution({{5, 0}, {20, 0}, {16, 20}, {5, 20}}).Placed(placement);
        EXPECT_NEAR(NestingMeasureAt(bore, {0, 11, 10}), 11, kTestPrecision);
        EXPECT_NEAR(NestingMeasureAt(bore, {0, 7.5, 10}), 10, kTestPrecision);
        EXPECT_NEAR(NestingMeasureAt(sleeve, {0, 5, 10}), 5, kTestPrecision);
        EXPECT_NEAR(NestingMeasureAt(sleeve, {0, 18, 10}), 20, kTestPrecision);
    });
}

TEST(NestingMeasure, OfTwoConesOfOneWallDiffersByItsThicknessAcrossTheAxis)
{
    // The cones of radius 10 + z and 12 + z, of lengths 40 and 6.
    InEachPlacement([](const KOVMathTransformation& placement) {
        const Part funnel =
            Revolution({{10, 0}, {12, 0}, {18, 6}, {60, 6}, {60, 40}, {50, 40}}).Placed(placement);
        // Both cones must be measured at one common height. At the wide ends of their own faces
        // they would give 18 and 50, and the outer cone would seem to be the inner one.
        EXPECT_NEAR(NestingMeasureAt(funnel, {0, 15, 3}) - NestingMeasureAt(funnel, {0, 30, 20}), 2, 1e-3);
    });
}

// A lampshade on a socket so heavy that the middle of the part lies behind the apexes of both cones: their
// measures are still lengths, which the outer exceeds by the thickness across the axis.
TEST(NestingMeasure, OfTwoConesIsALengthWhereverTheMassOfThePartLies)
{
    // The cones of radius 10 + z and 12 + z from z = 0 to 30, with apexes at z = -10 and -12, on a ring from
    // radius 5 to 12 and from z = -100 to 0.
    InEachPlacement([](const KOVMathTransformation& placement) {
        // The centre of mass lies near z = -36. There 10 + z is -26 and 12 + z is -24, so
        // comparing absolute values would swap inner and outer.
        const Part lamp = Revolution({{5, -100}, {12, -100}, {12, 0}, {42, 30}, {40, 30}, {10, 0}, {5, 0}})
                              .Placed(placement);
        const double inner = NestingMeasureAt(lamp, {0, 25, 15}), outer = NestingMeasureAt(lamp, {0, 27, 15});
        EXPECT_GT(inner, 0);
        EXPECT_NEAR(outer - inner, 2, 1e-3);
    });
}

TEST(OpposedMaterial, IsMeasuredWithSuccessWhereThereIsNothingToMeasure)
{
    // A single plane, a vertex, and a face with an edge offer no pair to compare. Compute must
    // treat that as a normal outcome and not as a failure.
    const Part part = Plate();
    for (const KOVITTRS_var& ttrs : {SupportAt(part, {50, 30, 20}), Support(part.VertexAt({0, 0, 0})),
                                     Node({part.FaceAt({50, 30, 20}), part.EdgeAt({50, 0, 0})})})
        EXPECT_EQ(KOVITTRSQuantitativeData_var(ttrs)->Compute(), S_OK);
}

} // namespace
