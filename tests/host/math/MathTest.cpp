/*
 * Checks vectors, lines, planes, axis systems, transformations, conics and point sets against
 * results that can be worked out by hand. The tests share no objects, so their order does not
 * matter. Two of them run their cases as written and again with operands and expected points
 * carried through one transformation, so the same simple numbers serve both positions. Much of the
 * rest is degenerate input: null vectors, collinear points, a singular matrix, an empty set.
 */
#include "KOVMathConics.h"
#include "KOVMathSetOfPointsND.h"
#include "MathMatchers.h"

#include <stdexcept>

namespace {

using Point = KOVMathPoint;
using Vector = KOVMathVector;
using Transformation = KOVMathTransformation;

TEST(Vector, KeepsThePrecisionOfAnglesNearZeroAndPi)
{
    // The cosine of 1e-9 differs from 1 by 5e-19, which a double cannot hold, so an arccosine
    // would give 0 and miss the bound.
    EXPECT_NEAR(KOVMathI.GetAngleTo({1, 1e-9, 0}), 1e-9, 1e-15);
    EXPECT_NEAR(KOVMathI.GetAngleTo({-5, 5e-9, 0}), KOVPI - 1e-9, 1e-15);
    EXPECT_EQ(Vector{}.GetAngleTo({-1, -1, -1}), 0);
}

TEST(Vector, IsParallelOrOrthogonalWhateverItsLengthAndSense)
{
    EXPECT_TRUE(Vector(1e-3, 0, 0).IsParallel({-1e5, 0, 0}));
    EXPECT_FALSE(Vector(1e-3, 0, 0).IsParallel({1e-3, 1e-7, 0}));
    EXPECT_TRUE(Vector(1e4, 0, 0).IsOrthogonal({1e-4, 1e4, 0}));
    // The dot product is 1e-10 here and 1 in the line above, yet the pair above is the orthogonal
    // one: divided by the lengths, the cosines are 1e-4 and 1e-8.
    EXPECT_FALSE(Vector(1e-3, 0, 0).IsOrthogonal({1e-7, 1e-3, 0}));
    EXPECT_EQ(KOVMathDirection{Vector{}}, KOVMathI);
}

TEST(Point, FindsTheNearestOfSeveral)
{
    const std::vector<Point> points{{9, 0, 0}, {3, 4, 0}, {0, 0, -6}};
    std::size_t nearest = 0;
    EXPECT_EQ(KOVMathO.DistanceTo(points, &nearest), 5);
    EXPECT_EQ(nearest, 1u);
}

TEST(Line, ThroughTwoPointsHasTheSecondAtParameterOne)
{
    const KOVMathLine line{Point{1, 1, 0}, Point{1, 5, 0}};
    EXPECT_THAT(line.EvalPoint(1), IsNear(Point{1, 5, 0}));
    // y = 3 is 2 of the 4 units between the points, hence 0.5. A line built from a vector counts
    // in units of length instead, so the next one reaches y = 1, not 4.
    EXPECT_DOUBLE_EQ(line.ParameterOf({7, 3, 2}), 0.5);
    EXPECT_THAT(KOVMathLine(KOVMathO, Vector{0, 4, 0}).EvalPoint(1), IsNear(Point{0, 1, 0}));
}

TEST(Line, GivesATrueClosestPairInEveryPosition)
{
    const struct {
        KOVMathLine other;
        KOVMathLinesDiagnostic diagnostic;
        Point onFirst, onSecond;
    } cases[] = {
        {{{4, 7, 3}, Vector{1, 1, 0}}, KOVMathLinesNotParallel, {-3, 0, 0}, {-3, 0, 3}},
        {{{4, 7, 0}, KOVMathJ}, KOVMathLinesNotParallel, {4, 0, 0}, {4, 0, 0}},
        {{{50, 3, 4}, -KOVMathI}, KOVMathLinesParallel, {0, 0, 0}, {0, 3, 4}},
        {{{50, 0, 0}, KOVMathI}, KOVMathLinesCoincident, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Transformation& t : {Transformation{}, MovedAndTurned()}) {
        for (const auto& [other, diagnostic, onFirst, onSecond] : cases) {
            // Parallel lines have no single closest pair; the origin of the first line and its
            // foot on the other are expected, 5 apart for the offset (3, 4).
            const KOVMathLinesApproach approach = (t * KOVMathLine{}).ApproachTo(t * other);
            EXPECT_EQ(approach.diagnostic, diagnostic);
            EXPECT_THAT(approach.onFirst, IsNear(t * onFirst));
            EXPECT_THAT(approach.onSecond, IsNear(t * onSecond));
            EXPECT_NEAR(approach.distance, onFirst.DistanceTo(onSecond), kTestPrecision);
            // The second case alone meets in a point. Coincident lines, though at distance 0, give
            // no intersection.
            EXPECT_EQ((t * KOVMathLine{}).Intersect(t * other).has_value(), onSecond == Point(4, 0, 0));
        }
    }
}

TEST(Plane, MeasuresAndCutsInEveryPosition)
{
    for (const Transformation& t : {Transformation{}, MovedAndTurned()}) {
        const KOVMathPlane floor = t * KOVMathPlane{{0, 0, 2}, KOVMathK};
        EXPECT_NEAR(floor.DistanceTo(t * Point{5, 5, -1}), -3, kTestPrecision);
        EXPECT_THAT(floor.Project(t * Point{5, 5, -1}), IsNear(t * Point{5, 5, 2}));
        EXPECT_THAT(floor.Intersect(t * KOVMathLine{KOVMathO, Vector{1, 0, 1}}).value(),
                    IsNear(t * Point{2, 0, 2}));
        EXPECT_FALSE(floor.Intersect(t * KOVMathLine{{0, 0, 2}, KOVMathI}));

        KOVMathLine line;
        EXPECT_EQ(floor.Intersect(t * KOVMathPlane{{9, 9, 3}, -KOVMathK}, line), KOVMathPlanesParallel);
        EXPECT_EQ(floor.Intersect(t * KOVMathPlane{{9, 9, 2}, -KOVMathK}, line), KOVMathPlanesCoincident);
        ASSERT_EQ(floor.Intersect(t * KOVMathPlane{{7, 9, 0}, Vector{1, 0, 1}}, line), KOVMathPlanesSecant);
        // The planes z = 2 and x + z = 7 meet where x = 5; of that line, the point nearest to the
        // floor's own origin is expected.
        EXPECT_THAT(line.GetOrigin(), IsNear(t * Point{5, 0, 2}));
        EXPECT_THAT(line.GetDirection(), IsNear(t * KOVMathJ));
    }
}

TEST(Plane, ThroughCollinearPointsStillContainsThem)
{
    const KOVMathPlane plane{Point{1, 1, 1}, Point{2, 3, 4}, Point{3, 5, 7}};
    // The three points advance by (1, 2, 3), so their cross product gives no normal; the fourth
    // step must still lie in the plane.
    EXPECT_NEAR(plane.DistanceTo({4, 7, 10}), 0, kTestPrecision);
    EXPECT_NEAR(Dot(plane.GetFirstDirection(), plane.GetSecondDirection()), 0, kTestPrecision);
}

TEST(Axis, IsOrthonormalWhateverItIsGiven)
{
    const Vector x = KOVMathI, y = KOVMathJ, z = KOVMathK, none;
    const struct {
        std::array<Vector, 3> given, expected;
    } cases[] = {
        {{2 * y, y + 3 * z, x + y}, {y, z, x}},
        {{x, y, -z}, {x, y, -z}},
        {{y, none, x}, {y, z, x}},
        {{none, x, y}, {z, x, y}},
        {{none, none, z}, {x, y, z}},
        {{z, -z, none}, {z, x, y}},
        {{none, none, none}, {x, y, z}},
    };
    for (const auto& [given, expected] : cases) {
        // Earlier vectors take precedence: y + 3z loses its part along y and leaves z. A null or
        // parallel vector is replaced so that the system is right-handed, but a given -z keeps its
        // side.
        const KOVMathAxis axis{KOVMathO, given[0], given[1], given[2]};
        EXPECT_THAT(axis.GetDirections(),
                    testing::ElementsAre(IsNear(expected[0]), IsNear(expected[1]), IsNear(expected[2])));
    }
}

TEST(Transformation, AppliesTheRightFactorFirst)
{
    const Transformation turn = Transformation::Rotation({{1, 0, 0}, KOVMathK}, KOVPI / 2);
    const Transformation shift = Transformation::Translation({10, 0, 0});
    // The turn takes (2, 0, 5) to (1, 1, 5) and the shift adds 10 to x; in the other order, (12,
    // 0, 5) turns to (1, 11, 5).
    EXPECT_THAT(shift * turn * Point(2, 0, 5), IsNear(Point{11, 1, 5}));
    EXPECT_THAT(turn * shift * Point(2, 0, 5), IsNear(Point{1, 11, 5}));
    EXPECT_THAT(shift * turn * KOVMathI, IsNear(KOVMathJ));
    EXPECT_THAT(Transformation::Reflection({{0, 0, 1}, KOVMathK}) * Point(2, 3, 5), IsNear(Point{2, 3, -3}));
    EXPECT_THAT(Transformation(KOVMathAxis{{1, 1, 1}, KOVMathJ, KOVMathK, KOVMathI}) * Point(1, 2, 3),
                IsNear(Point{4, 2, 3}));
    // Twice as far from the plane x = 1 along the first direction of the axis system, which is y of the
    // world.
    const Transformation stretch =
        Transformation::Affinity({{1, 1, 1}, KOVMathJ, KOVMathK, KOVMathI}, {2, 1, 1});
    EXPECT_THAT(stretch * Point(4, 3, 5), IsNear(Point{4, 5, 5}));
    EXPECT_FALSE(stretch.GetMatrix().IsScaling());
}

TEST(Transformation, InvertsUnlessItIsSingular)
{
    const Transformation similarity = MovedAndTurned() * Transformation::Scaling({1, 2, 3}, 2.5);
    const Transformation shear{{{KOVMathI, Vector{1, 1, 0}, KOVMathK}}, {4, 5, 6}};
    EXPECT_TRUE(similarity.GetMatrix().IsScaling());
    // The shear keeps volumes, its determinant being 1, but not angles, so a test of the
    // determinant alone would not tell.
    EXPECT_FALSE(shear.GetMatrix().IsScaling());
    EXPECT_FALSE(similarity.IsIdentity());
    EXPECT_TRUE((similarity * similarity.ComputeInverse()).IsIdentity());
    EXPECT_TRUE((shear.ComputeInverse() * shear).IsIdentity());
    EXPECT_THROW(Transformation::Scaling(KOVMathO, 0).ComputeInverse(), std::domain_error);
}

TEST(Conics, StartAlongTheFirstDirectionOfTheirPlane)
{
    const KOVMathPlane plane{{0, 0, 1}, KOVMathJ, KOVMathK};
    EXPECT_THAT(KOVMathCircle(plane, 2).EvalPoint(0), IsNear(Point{0, 2, 1}));
    EXPECT_THAT(KOVMathEllipse(plane, 5, 3).EvalPoint(KOVPI / 2), IsNear(Point{0, 0, 4}));
}

TEST(SetOfPoints, MergesClosePointsAndKeepsTheOrder)
{
    KOVMathSetOfPointsND set{{{5, 0, 0}, {0, -2, 0}, {5, 0.05, 0}, {5, 0.11, 0}, {0, -2, 0}, {0, 0, 3}}};
    // The point at 0.05 goes, being close to the first. The one at 0.11 stays although it is 0.06
    // from the one removed: what counts is the distance to points that are kept.
    set.RemoveMultiplePoints(0.1);
    EXPECT_THAT(set.GetPoints(),
                testing::ElementsAre(Point(5, 0, 0), Point(0, -2, 0), Point(5, 0.11, 0), Point(0, 0, 3)));
    EXPECT_EQ(set.GetBoundingBox().GetLow(), Point(0, -2, 0));
    EXPECT_EQ(set.GetBoundingBox().GetHigh(), Point(5, 0.11, 3));
    EXPECT_TRUE(KOVMathSetOfPointsND{}.GetBoundingBox().IsEmpty());
}

} // namespace
