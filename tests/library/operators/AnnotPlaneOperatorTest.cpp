/*
 * Asks an operator for the annotation planes that suit a TTRS and compares their position, normal
 * and view type. The operator must be given a TTRS and then told to compute before it has planes
 * to hand out; the fixture runs these steps in order and turns the raw pointers it gets into plain
 * values. The last test passes the same pointers to a mapping and checks that it does not depend
 * on the operator.
 */
#include "KOVDictionary.h"
#include "KOVSpecServices.h"
#include "KOVTTRSCompatibleViewMapping.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using Planes = std::vector<std::pair<KOVMathPlane, KOVTTRSViewType>>;

// The collection holds untyped pointers, so the cast is right only for collections of annotation
// plane objects without null entries. The result is a copy and stays valid when the objects go.
Planes Read(const KOVRawCollPV& objects)
{
    Planes planes;
    for (const void* pointer : objects) {
        const auto& object = *static_cast<const KOVTTRSAnnotationPlaneObject*>(pointer);
        auto& [plane, viewType] = planes.emplace_back();
        object.GetAnnotPlane(plane);
        object.GetViewType(viewType);
    }
    return planes;
}

auto Through(const KOVMathPoint& point, const KOVMathVector& normal,
             KOVTTRSViewType view = KOVTTRSOutsideView)
{
    return Pair(IsSamePlaneAs(KOVMathPlane{point, normal}), view);
}

struct AnnotPlaneOperator : testing::Test {
    AnnotPlaneOperator() { KOVInstantiateComponent("KOVTTRSAnnotPlaneOperator", planner); }

    Planes Compute()
    {
        EXPECT_EQ(planner->ComputeAnnotationPlanes(), S_OK);
        EXPECT_EQ(planner->GetAnnotationPlanes(objects), S_OK);
        return Read(objects);
    }

    Planes PlanesOf(const KOVITTRS_var& ttrs)
    {
        EXPECT_EQ(planner->SetTTRS(ttrs), S_OK);
        return Compute();
    }

    KOVITTRSAnnotPlaneOperator_var planner;
    KOVRawCollPV objects;
    Part plate = Block(100, 60, 20).WithHole(30, 30, 10);
    KOVITTRS_var hole = SupportAt(plate, {35, 30, 10});
};

TEST_F(AnnotPlaneOperator, ProposesPlanesByClass)
{
    // The first plane cuts the axis at mid-height, z = 20 / 2 = 10, and the second contains the
    // axis and is meant for a section view.
    EXPECT_THAT(PlanesOf(hole), ElementsAre(Through({30, 30, 10}, KOVMathK),
                                            Through({30, 30, 10}, KOVMathJ, KOVTTRSSectionView)));
    EXPECT_THAT(PlanesOf(SupportAt(plate, {80, 30, 20})), ElementsAre(Through({50, 30, 20}, KOVMathI)));
    EXPECT_THAT(PlanesOf(SupportAt(plate, {0, 30, 10})), ElementsAre(Through({0, 30, 10}, KOVMathJ)));
    // The faces x = 0 and y = 0 meet in the vertical edge through the origin, and the plane
    // crosses it at mid-height.
    EXPECT_THAT(PlanesOf(NodeOfFaces(plate, {{0, 30, 10}, {50, 0, 10}})),
                ElementsAre(Through({0, 0, 10}, KOVMathK)));

    const Planes corner = PlanesOf(NodeOfFaces(plate, {{0, 30, 10}, {50, 0, 10}, {80, 30, 20}}));
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_THAT(corner[0].first.GetNormal(), IsNear(KOVMathK));

    const Part ball = Sphere(20).Placed(MovedAndTurned()), cone = Cone(20, 10, 10);
    EXPECT_THAT(PlanesOf(SupportAt(ball, {0, 10, 0})),
                ElementsAre(Through(MovedAndTurned() * KOVMathO, KOVMathI)));
    // The first two arguments are diameters: at half the height the radius is (10 + 5) / 2 = 7.5,
    // which puts the picked point on the cone.
    EXPECT_THAT(PlanesOf(SupportAt(cone, {0, 7.5, 5})), ElementsAre(Through(KOVMathO, KOVMathJ)));
}

TEST_F(AnnotPlaneOperator, HasNoPlanesWithoutAnAnalysis)
{
    EXPECT_EQ(planner->GetAnnotationPlanes(objects), E_FAIL);
    EXPECT_EQ(planner->SetTTRS(nullptr), E_UNEXPECTED);
    EXPECT_EQ(planner->ComputeAnnotationPlanes(), E_UNEXPECTED);

    KOVListValKOVBaseUnknown_var components{SupportAt(plate, {80, 30, 20}), SupportAt(plate, {0, 30, 10})};
    KOVITTRS_var classless;
    TTRSFactoryOf(plate)->CreateTTRSWithoutMath(components, classless);
    // A TTRS without a class is no error: the computation succeeds and gives an empty list.
    EXPECT_THAT(PlanesOf(classless), IsEmpty());

    EXPECT_EQ(PlanesOf(hole).size(), 2u);
    KOVRemoveFeature(hole);
    EXPECT_EQ(planner->SetTTRS(hole), E_UNEXPECTED);
    // The two planes found for the hole must not survive its removal, even though the new SetTTRS
    // failed.
    EXPECT_THAT(Compute(), IsEmpty());
}

TEST_F(AnnotPlaneOperator, AMappingKeepsItsOwnCopies)
{
    EXPECT_EQ(KOVTTRSCompatibleViewMapping(hole, {}).GetCompatibleAnnotationPlanes(objects), E_FAIL);

    PlanesOf(hole);
    // Positions start at 1, so this is the section plane. It moves to position 3 when the null
    // entry goes in before it.
    static_cast<KOVTTRSAnnotationPlaneObject*>(objects[2])->SetPriorityNb(3);
    objects.InsertAt(2, nullptr);
    KOVTTRSCompatibleViewMapping mapping{hole, objects};
    // Releases the operator before the mapping is read, so that planes shared with it instead of
    // copied would show.
    planner = nullptr;

    EXPECT_EQ(mapping.GetCompatibleAnnotationPlanes(objects), S_OK);
    EXPECT_THAT(Read(objects), ElementsAre(Through({30, 30, 10}, KOVMathK),
                                           Through({30, 30, 10}, KOVMathJ, KOVTTRSSectionView)));
    // The null entry is skipped, so the section plane is second again and still has its priority
    // of 3. The first was never given one and reads -1.
    for (const auto& [position, expected] : {std::pair{1, -1}, {2, 3}}) {
        int priority = 0;
        static_cast<KOVTTRSAnnotationPlaneObject*>(objects[position])->GetPriorityNb(priority);
        EXPECT_EQ(priority, expected);
    }
}

} // namespace
