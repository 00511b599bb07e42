/*
 * Measures how far TTRSs and single RGEs extend along a direction, and where the extreme points
 * lie. A hole supplies the direction through its own axis, while a slot between planes needs one
 * from the caller. Lengths come back in metres although the shapes are built in millimetres, so a
 * depth of 40 reads 0.04. The last test calls the computation directly on one RGE.
 */
#include "CanonicalShapes.h"
#include "KOVCke.h"
#include "KOVTTRSComputeFaceHeigth.h"
#include "MathMatchers.h"

namespace {

using testing::DoubleNear;
using testing::Optional;
using testing::UnorderedElementsAre;

// Having no height is not an error: the call still returns S_OK and leaves the parameter null,
// which becomes an empty optional.
std::optional<double> HeightOf(const KOVITTRS_var& ttrs, const std::optional<KOVMathVector>& direction = {})
{
    KOVICkeParm_var height;
    EXPECT_EQ(KOVITTRSHeigthAlongRGELineDirection_var(ttrs)->GetHeight(height, 10,
                                                                       direction ? &*direction : nullptr),
              S_OK);
    return height ? height->AsReal() : std::nullopt;
}

auto IsMetres(double metres)
{
    return Optional(DoubleNear(metres, 1e-9));
}

TEST(FaceHeight, OfAHoleRunsAlongItsAxisWhateverDirectionIsGiven)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        const Part part = Block(100, 60, 50).WithHole(30, 30, 10, 40).Placed(placement);
        const KOVITTRS_var hole = SupportAt(part, {35, 30, 30});
        EXPECT_THAT(HeightOf(hole), IsMetres(0.04));
        EXPECT_THAT(HeightOf(hole, placement * KOVMathI), IsMetres(0.04));

        // The list starts with a point that is not an end, so the check fails if the call only
        // appends.
        KOVListValKOVMathPoint ends{KOVMathO};
        ASSERT_EQ(KOVITTRSHeigthAlongRGELineDirection_var(hole)->GetExtremePoints(nullptr, ends, 10), S_OK);
        EXPECT_THAT(ends, UnorderedElementsAre(IsNear(placement * KOVMathPoint{30, 30, 10}),
                                               IsNear(placement * KOVMathPoint{30, 30, 50})));
    });
}

// The walls are 60 long along y and 10 deep along z. The x direction is normal to them, so it
// gives no height.
TEST(FaceHeight, OfPlanesNeedsADirectionWithinThem)
{
    const Part part = Plate().WithGroove(20, 28);
    const KOVITTRS_var slot = NodeOfFaces(part, {{20, 30, 15}, {28, 30, 15}});
    EXPECT_THAT(HeightOf(slot, KOVMathJ), IsMetres(0.06));
    EXPECT_THAT(HeightOf(slot, KOVMathK), IsMetres(0.01));
    EXPECT_EQ(HeightOf(slot, KOVMathI), std::nullopt);
    EXPECT_EQ(HeightOf(slot), std::nullopt);
}

TEST(FaceHeight, IsNotGivenForPatternsOrCircles)
{
    const ElongatedHole hole;
    EXPECT_THAT(HeightOf(hole.Whole()), IsMetres(0.02));
    EXPECT_EQ(HeightOf(hole.Ends()), std::nullopt);
    EXPECT_EQ(HeightOf(Support(hole.part.EdgeAt({25, 30, 20}))), std::nullopt);
}

TEST(FaceHeight, OfOneRGEIsMeasuredOnTheStack)
{
    const Part part = Plate();
    const KOVIRGE_var top = RGEOf(part.FaceAt({50, 30, 20}));
    const KOVMathLine diagonal{KOVMathO, KOVMathVector{1, 1, 0}};
    KOVTTRSComputeFaceHeigth height;
    KOVTTRSComputeFaceHeigth::Extremes ends;
    EXPECT_EQ(height.ComputeExtremePointsAlongLine(KOVMathSetOfPointsND{{KOVMathO}}, diagonal, ends),
              E_INVALIDARG);
    EXPECT_EQ(height.GetExtremePointsOfRGE(nullptr, diagonal, ends, 10), E_INVALIDARG);
    EXPECT_EQ(height.GetExtremePointsOfRGE(top, diagonal, ends, 0), E_FAIL);

    ASSERT_EQ(height.GetExtremePointsOfRGE(top, diagonal, ends, 10), S_OK);
    // The ends are projections onto the line. The corner (100, 60) falls at (100 + 60) / 2 = 80 on
    // both axes.
    EXPECT_THAT(ends, UnorderedElementsAre(IsNear(KOVMathO), IsNear(KOVMathPoint{80, 80, 0})));
    ASSERT_EQ(height.GetExtremePointsOfRGE(top, {KOVMathO, KOVMathK}, ends, 10), S_OK);
    // The face is perpendicular to this line, so both extremes coincide.
    EXPECT_THAT(ends, testing::Each(IsNear(KOVMathPoint{0, 0, 20})));
}

} // namespace
