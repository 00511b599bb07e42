/*
 * Checks that points, lines, planes and axis systems made by the factory have the right shape and
 * place in a part. The shape tests read the geometry of a feature's first cell and compare it with
 * the mathematical value that went in. The others follow a feature's path through the part's tree,
 * or move an axis system and look at its elements afterwards. The fixture's part starts empty,
 * which one test uses to get a line with nothing to span.
 */
#include "KOVFeature.h"
#include "KOVIGeometricalElement.h"
#include "KOVIWireframe.h"
#include "KOVMfServices.h"
#include "KOVPathElement.h"
#include "PartTesting.h"

using namespace testing;

namespace {

class Wireframe : public Test {
protected:
    // Must stay ahead of the factory: members are built in order of declaration, and the factory
    // is made from this part's container.
    Part part;
    const KOVINUVFactory_var factory{part.Container()};
};

KOVGeometry_var GeometryOf(const KOVISpecObject_var& feature)
{
    return KOVIMfGeometryAccess_var(feature)->GetCells().at(0)->GetGeometry();
}

TEST_F(Wireframe, FeaturesComeBuiltAndAnswerTheirDimension)
{
    const KOVMathPoint at{1, 2, 3};
    const KOVMathVector along{4, 5, 6};
    const KOVISpecObject_var point = factory->CreatePoint(at), line = factory->CreateLine(at, along),
                             plane = factory->CreatePlane({at, along});
    // No update is called before reading, so this holds just when the factory hands back features
    // that are already built.
    EXPECT_THAT(KOVPoint_var(GeometryOf(point))->GetMathPoint(), IsNear(at));
    EXPECT_THAT(KOVLine_var(GeometryOf(line))->GetMathLine(), IsSameLineAs(KOVMathLine{at, along}));
    EXPECT_THAT(KOVPlane_var(GeometryOf(plane))->GetMathPlane(), IsSamePlaneAs(KOVMathPlane{at, along}));

    const auto dimensions = [](const KOVISpecObject_var& feature) {
        return std::array{KOVAnswers<KOVIMfZeroDimResult>(feature), KOVAnswers<KOVIMfMonoDimResult>(feature),
                          KOVAnswers<KOVIMfBiDimResult>(feature)};
    };
    EXPECT_THAT(dimensions(point), ElementsAre(true, false, false));
    EXPECT_THAT(dimensions(line), ElementsAre(false, true, false));
    EXPECT_THAT(dimensions(plane), ElementsAre(false, false, true));
    // Two equal points give no direction, so the result is null rather than a line of zero length.
    EXPECT_FALSE(factory->CreateLine(at, at));
}

// A line given by a direction is drawn from its origin, or from before it, across every face of the part.
TEST_F(Wireframe, ALineGivenByADirectionSpansThePart)
{
    const auto ends = [](const Part& on, const KOVMathPoint& origin, const KOVMathVector& direction) {
        const KOVINUVFactory_var factory{on.Container()};
        const KOVISpecObject_var line = factory->CreateLine(origin, direction);
        const KOVEdge_var edge{KOVIMfGeometryAccess_var(line)->GetCells().at(0)};
        return std::pair{edge->GetStartVertex()->GetMathPoint(), edge->GetEndVertex()->GetMathPoint()};
    };
    const auto are = [](const KOVMathPoint& start, const KOVMathPoint& end) {
        return Pair(IsNear(start), IsNear(end));
    };
    const Part block = Block(100, 60, 20), beam = Block(2000, 60, 20);
    // The length of the direction does not count: {3, 0, 0} from the middle still runs from x = 0
    // to x = 100. In the third case the origin lies above the block at z = 40, so the line reaches
    // from the bottom at z = 0 up to the origin itself.
    EXPECT_THAT(ends(block, {50, 30, 10}, {3, 0, 0}), are({0, 30, 10}, {100, 30, 10}));
    EXPECT_THAT(ends(beam, {50, 30, 10}, {-1, 0, 0}), are({2000, 30, 10}, {0, 30, 10}));
    EXPECT_THAT(ends(block, {50, 30, 40}, {0, 0, 1}), are({50, 30, 0}, {50, 30, 40}));
    EXPECT_THAT(ends(block, {0, 0, 0}, {100, 60, 20}), are({0, 0, 0}, {100, 60, 20}));
    // With nothing to span, it keeps a length that shows.
    EXPECT_THAT(ends(part, {1, 2, 3}, {0, 2, 0}), are({1, 2, 3}, {1, 102, 3}));
}

TEST_F(Wireframe, AFeatureHasAPathBeforeAndAfterItIsPutInASet)
{
    const KOVISpecObject_var point = factory->CreatePoint({1, 2, 3});
    const KOVINUVProceduralView_var view{point};
    // The point is in no set yet, but its path already leads to the part's root.
    EXPECT_EQ(PathOf(point)->Search<KOVIPrtPart>(), part.Root());
    KOVIMmiSetServices_var sets;
    KOVMmiImplementServicesAccess::CreateMmiSetServices(sets);

    ASSERT_EQ(view->InsertInProceduralView(), S_OK);
    EXPECT_EQ(PathOf(point)->Search<KOVIBodyRequest>(), part.Root()->GetDefaultGeometricalSet());
    EXPECT_EQ(sets->IsInsideOrderedSet(point), S_FALSE);

    ASSERT_EQ(view->InsertInProceduralView(part.Root()->AddGeometricalSet(/*ordered*/ true)), S_OK);
    EXPECT_EQ(sets->IsInsideOrderedSet(point), S_OK);
    EXPECT_EQ(view->InsertInProceduralView(part.MainBody()), E_INVALIDARG);
}

TEST_F(Wireframe, TheElementsOfAnAxisSystemFollowIt)
{
    const KOVIMf3DAxisSystem_var system{factory->CreateAxisSystem({})};
    // Fetched before the axis moves and used again after the update, to show that an access taken
    // early still leads to a cell the system can name.
    const KOVIBRepAccess_var xyPlane = system->GetAxisPlane(3);
    const KOVMathAxis axis = MovedAndTurned() * KOVMathAxis{};
    system->SetMathAxis(axis);
    part.Update();

    for (int k = 1; k <= 3; ++k) {
        // Axis numbers start at 1 and the directions at index 0. Plane k has axis k as its normal,
        // so plane 3 is XY.
        const KOVMathVector direction = axis.GetDirections()[k - 1];
        EXPECT_THAT(KOVLine_var(system->GetAxisLine(k)->GetCell()->GetGeometry())->GetMathLine(),
                    IsSameLineAs(KOVMathLine{axis.GetOrigin(), direction}));
        EXPECT_THAT(KOVFace_var(system->GetAxisPlane(k)->GetCell())->GetInnerNormal(), IsNear(direction));
    }
    EXPECT_THAT(system->GetOriginPoint()->GetCell()->GetCentroid(), IsNear(axis.GetOrigin()));
    EXPECT_EQ(system->GetCellName(xyPlane->GetCell()), "XY Plane");
    EXPECT_FALSE(system->GetAxisPlane(4));
}

} // namespace
