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
    EXPECT_FALSE(factory->CreateLine(at, at));
}

TEST_F(Wireframe, AFeatureHasAPathBeforeAndAfterItIsPutInASet)
{
    const KOVISpecObject_var point = factory->CreatePoint({1, 2, 3});
    const KOVINUVProceduralView_var view{point};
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
    const KOVIBRepAccess_var xyPlane = system->GetAxisPlane(3);
    const KOVMathAxis axis = MovedAndTurned() * KOVMathAxis{};
    system->SetMathAxis(axis);
    part.Update();

    for (int k = 1; k <= 3; ++k) {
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
