// Threads, from the selection of a threaded face to their designation, size, side and feature types.
#include "KOVCke.h"
#include "KOVConstructionGeometry.h"
#include "KOVDictionary.h"
#include "KOVFeatureInterfaces.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSAdvisorServices.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSFactoryTTRS.h"
#include "KOVITTRSFeatureOfSize.h"
#include "KOVITTRSFeatureType.h"
#include "KOVITTRSHeigthAlongRGELineDirection.h"
#include "KOVITerTechResBase.h"
#include "KOVIWEPTTRS.h"
#include "KOVPartDesign.h"
#include "KOVTTRSLocalConstraints.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSUtility.h"
#include "KOVThreadInterfaces.h"
#include "MathMatchers.h"
#include "Views.h"

#include <gmock/gmock.h>

using namespace KOVFeatureType;
using testing::IsSupersetOf;
using testing::Not;

namespace {

// Two M10 holes, and a plain one of their diameter.
Part TappedPlate()
{
    // The modelled wall of a tapped hole is narrower than its thread: 10 - 1.5 = 8.5, the diameter
    // given to the plain hole.
    return Block(100, 60, 20)
        .WithTappedHole(20, 30, 10, 1.5)
        .WithTappedHole(50, 30, 10, 1.5)
        .WithHole(80, 30, 8.5);
}
// Points on the walls, halfway down: the centre at y = 30 plus the wall's radius, 8.5 / 2 = 4.25.
const KOVMathPoint kFirst{20, 34.25, 10}, kSecond{50, 34.25, 10}, kPlain{80, 34.25, 10};

// The count starts at -1, so a call that never writes it cannot pass for one that found 0 threads.
struct Threads {
    KOVITTRS_var ttrs;
    int count = -1;
};

Threads ThreadsOf(const Picks& picks)
{
    KOVITTRSFactoryTTRS_var factory;
    KOVInstantiateComponent(kTTRSFactoryComponent, factory);
    KOVITTRS_var whole;
    Threads threads;
    // The TTRS of the whole selection goes into whole and is dropped here. The threads come back
    // through the last two arguments: one TTRS that stands for those found, and their number.
    EXPECT_EQ(factory->CreateTTRSFromSelection(KOVListValKOVBaseUnknown_var{picks}, whole, nullptr, 0,
                                               KOVTTRSNodeOfSupports, nullptr, false, &threads.ttrs,
                                               &threads.count),
              S_OK);
    return threads;
}

KOVITTRS_var ThreadAt(const Part& part, const KOVMathPoint& point)
{
    return ThreadsOf({part.FaceAt(point)}).ttrs;
}

// "M10x1.5-RH tap"
std::string Described(const KOVITTRS_var& thread)
{
    ThreadCGInfo info;
    // S_FALSE and E_FAIL both read as "none" here; a test that has to tell them apart calls the
    // utility itself.
    const HRESULT result = KOVTTRSUtility::GetThreadDimCharacteristics(thread, info);
    return result == S_OK ? info.designation + " " + info.nature : "none";
}

bool IsExternal(const KOVIWEPTTRS_var& ttrs)
{
    bool external = false;
    EXPECT_EQ(ttrs->GetSizeAnalysisFlag(external), S_OK);
    return external;
}

double DiameterOf(const KOVITTRS_var& ttrs)
{
    const KOVITTRSFeatureOfSize_var size{ttrs};
    double diameter = 0;
    KOVITTRS_var element;
    bool several = false;
    EXPECT_EQ(size->GetDiameter(diameter, element, several, /*respecified*/ true), S_OK);
    // The flag has to agree with the TTRS being a node, so each use of this helper checks that as
    // well.
    EXPECT_EQ(several, IsNode(ttrs));
    return diameter;
}

KOVRawCollint TypesOf(const KOVITTRS_var& ttrs)
{
    const KOVITTRSFeatureType_var types{ttrs};
    KOVRawCollint codes;
    types->GetFeatureTypes(&codes, KOVWordingISO);
    return codes;
}

KOVIConstructionThread_var ConstructionAt(const Part& part, const KOVMathPoint& point)
{
    return KOVGetConstructionThread(SupportAt(part, point), part.FeatureAt(point));
}

TEST(Thread, OfAHoleIsASizedTTRSThatRepresentsItsWall)
{
    for (const KOVMathTransformation& placement : Placements()) {
        Part part = TappedPlate().Placed(placement);
        // Run on the new part and again after reopening it, so that the same answers must also
        // come from what was stored.
        const auto check = [&] {
            const KOVITTRS_var thread = ThreadAt(part, kFirst);
            ASSERT_EQ(CanonicityOf(thread), KOVCanonicityThread);
            EXPECT_EQ(thread->GetValidity(), KOVValidity::kValid);
            EXPECT_EQ(RepresentedTTRSOf(thread), SupportAt(part, kFirst));
            // One TTRS for the wall and one for the thread. The second round asks for the thread
            // again and still expects two, so the existing one has to be reused.
            EXPECT_EQ(TTRSsIn(part).size(), 2);
            EXPECT_EQ(Described(thread), "M10x1.5-RH tap");
            EXPECT_THAT(LineOf(thread)->GetOrigin(), IsNear(placement * KOVMathPoint{20, 30, 20}));
            // One unit along the line leads from z = 20 to z = 19: it points from the mouth into
            // the hole.
            EXPECT_THAT(LineOf(thread)->EvalPoint(1), IsNear(placement * KOVMathPoint{20, 30, 19}));
            // The nominal 10 of the thread, not the 8.5 of the wall.
            EXPECT_NEAR(DiameterOf(thread), 10, 1e-9);
            EXPECT_FALSE(IsExternal(KOVIWEPTTRS_var{thread}));
            EXPECT_EQ(Stored(thread, "GenderRedefined"), KOVGender::kInternal);
            EXPECT_EQ(TypesOf(thread)[1], kThread);

            const KOVITTRSHeigthAlongRGELineDirection_var measured{thread};
            KOVICkeParm_var height;
            measured->GetHeight(height, KOVTTRSDefaultSagFactor, nullptr);
            EXPECT_NEAR(*height->AsReal(), 0.015, 1e-9);
        };
        check();
        part.Reopen();
        check();
    }
}

TEST(Thread, OnAPinLeavesItsFaceTheSameTTRS)
{
    Part pin = Pin(8, 30);
    const KOVMathPoint wall{0, 4, 10};
    // Taken before the thread exists, so that the comparison below shows that threading the wall
    // keeps its TTRS.
    const KOVITTRS_var cylinder = SupportAt(pin, wall);
    const KOVPrtThread m8{{"M", 8, 12, 1.25}, /*leftHanded*/ true};
    KOVAddThread(pin.MainBody(), pin.FaceAt(wall), pin.FaceAt({0, 1, 30}), m8);
    pin.WithChamfer({0, 4, 30}, 1).Update();
    EXPECT_EQ(RepresentedTTRSOf(ThreadAt(pin, wall)), cylinder);

    const KOVITTRS_var thread = ThreadAt(pin.Reopen(), wall);
    EXPECT_EQ(Described(thread), "M8x1.25-LH thread");
    EXPECT_TRUE(IsExternal(KOVIWEPTTRS_var{thread}));
    // The length of 12 counts down from the end face at z = 30, so the plane lies at 30 - 12 = 18.
    // The chamfer added after the thread does not shift it.
    EXPECT_THAT(*PlaneOf(Support(ConstructionAt(pin, wall)->GetLowerPlane())),
                IsSamePlaneAs(KOVMathPlane{{0, 0, 18}, KOVMathK}));

    // A wall that has a thread takes no second one, and the wall and the limiting face cannot
    // change places.
    EXPECT_ANY_THROW(KOVAddThread(pin.MainBody(), pin.FaceAt(wall), pin.FaceAt({0, 1, 30}), m8));
    EXPECT_ANY_THROW(KOVAddThread(pin.MainBody(), pin.FaceAt({0, 1, 30}), pin.FaceAt(wall), m8));

    // Once the feature found at the wall is gone, the cylinder's TTRS stays valid while the
    // thread's has lost its component, and selecting the face again finds 0 threads.
    pin.Delete(pin.FeatureAt(wall));
    pin.Update();
    EXPECT_EQ(RepresentedTTRSOf(thread)->GetValidity(), KOVValidity::kValid);
    EXPECT_TRUE(thread->GetValidity() & KOVValidity::kInvalidComponent);
    EXPECT_EQ(ThreadsOf({pin.FaceAt(wall)}).count, 0);
}

TEST(Thread, LiesInTheWallOfItsHoleAlone)
{
    const Part part = Block(100, 60, 20)
                          .WithCountersunkHole(20, 30, 8.5, 12)
                          .WithPocket({{40, 20}, {60, 20}, {60, 40}, {40, 40}}, 5)
                          .WithHole(50, 30, 8.5);
    const KOVPrtThread m10{{"M", 10, 12, 1.5}};
    // There are two ways to a thread: set on the definition of a hole, as here, or added to a wall
    // together with a limiting face, as for the second hole. Both have to read the same.
    const KOVIPrtThreadDefinition_var countersunk{part.FeatureAt(kFirst)};
    countersunk->SetThread(m10);
    KOVAddThread(part.MainBody(), part.FaceAt(kSecond), part.FaceAt({50, 10, 0}), m10);

    // At z = 19 the point is 5 from the axis, on the countersink that narrows from radius 6 at the
    // top, and the edge is the lower rim of the wall. Neither leads to the thread.
    EXPECT_EQ(ThreadsOf({part.FaceAt({20, 35, 19}), part.EdgeAt({20, 34.25, 0})}).count, 0);
    EXPECT_EQ(Described(ThreadAt(part, kFirst)), "M10x1.5-RH tap");
    EXPECT_EQ(Described(ThreadAt(part, kSecond)), "M10x1.5-RH tap");
    // Limited by the bottom face, this thread starts at z = 0 and points up, so one unit along it
    // is z = 1.
    EXPECT_THAT(LineOf(ThreadAt(part, kSecond))->EvalPoint(1), IsNear(KOVMathPoint{50, 30, 1}));
}

TEST(Thread, FollowsItsHole)
{
    Part part = TappedPlate();
    const KOVITTRS_var thread = ThreadAt(part, kFirst);
    const KOVISpecObject_var hole = part.FeatureAt(kFirst);
    const KOVIPrtThreadDefinition_var definition{hole};
    EXPECT_ANY_THROW(definition->SetThread(KOVPrtThread{{"M", 12, 10, 0}}));
    // The refused definition must leave the earlier thread in force.
    EXPECT_EQ(Described(thread), "M10x1.5-RH tap");

    // Position, size, pitch and hand change together, and the TTRS obtained before the change is
    // read again without a new selection.
    part.MoveHole(hole, 15, 12);
    definition->SetThread(KOVPrtThread{{"M", 9.5, 10, 0.75}, /*leftHanded*/ true});
    part.Update();
    EXPECT_EQ(thread->GetValidity(), KOVValidity::kValid);
    EXPECT_EQ(Described(thread), "M9.5x0.75-LH tap");
    EXPECT_THAT(LineOf(thread)->GetOrigin(), IsNear(KOVMathPoint{15, 12, 20}));
    EXPECT_NEAR(DiameterOf(thread), 9.5, 1e-9);

    definition->SetThread(std::nullopt);
    part.Update();
    EXPECT_EQ(Described(thread), "none");
    // The hole is still there, so only the component is invalid and the represented TTRS is not
    // flagged until the hole itself is deleted below. The mask sets aside a flag about the size,
    // which is of no interest here.
    EXPECT_EQ(thread->GetValidity() & ~KOVValidity::kModifiedFeatureOfSize, KOVValidity::kInvalidComponent);

    part.Delete(hole);
    part.Update();
    EXPECT_TRUE(thread->GetValidity() & KOVValidity::kInvalidRepresentedTTRS);
}

TEST(Thread, OfAWholeHoleIsReadFromItsTechnologicalResult)
{
    Part part = TappedPlate();
    // These two calls make the threads, so the count taken after reopening includes them and the
    // selections in the loop must add nothing.
    ThreadsOf({part.FeatureAt(kFirst)});
    ThreadsOf({KOVGetTechnologicalResult(part.FeatureAt(kSecond))});
    const std::size_t count = TTRSsIn(part.Reopen()).size();

    for (const KOVISpecObject_var& whole :
         {part.FeatureAt(kFirst), KOVGetTechnologicalResult(part.FeatureAt(kSecond))}) {
        const KOVITTRS_var thread = ThreadsOf({whole}).ttrs;
        EXPECT_EQ(Described(thread), "M10x1.5-RH tap");
        EXPECT_FALSE(IsExternal(KOVIWEPTTRS_var{thread}));
    }
    EXPECT_EQ(TTRSsIn(part).size(), count);

    // A line that is only declared a thread has no designation.
    const KOVITTRS_var declared = Support(KOVAddConstructionGeometry(SupportAt(part, kPlain), KOVCGLine));
    const KOVISpecAttrAccess_var attributes{declared};
    attributes->SetInteger("SurfCan", KOVCanonicityThread, kCurrentValue);
    ThreadCGInfo info;
    // Without a represented TTRS the call fails. Once the line represents a plain wall, it
    // succeeds but has nothing to tell, hence S_FALSE below.
    EXPECT_EQ(KOVTTRSUtility::GetThreadDimCharacteristics(declared, info), E_FAIL);
    declared->SetRepresentedTTRS(SupportAt(part, kPlain));
    EXPECT_EQ(KOVTTRSUtility::GetThreadDimCharacteristics(declared, info), S_FALSE);
}

TEST(Threads, AreCountedOnceEachAndMakeAPattern)
{
    // The extra hole has the same diameter of 10 but a pitch of 1.25, so its wall is 8.75 wide and
    // is met at y = 10 + 4.375 = 14.375.
    const Part part = TappedPlate().WithTappedHole(35, 10, 10, 1.25);
    const auto halves = part.FaceAt(kFirst)->GetBRepAccesses();
    // The wall comes in two halves, and picking both must not count its thread twice.
    EXPECT_EQ(ThreadsOf({halves.front(), halves.back()}).count, 1);
    EXPECT_FALSE(ThreadAt(part, kPlain));

    // The plain hole picked in between is missing from both the count and the pattern, which keeps
    // the order of the picks.
    const auto [pattern, count] = ThreadsOf({part.FaceAt(kFirst), part.FaceAt(kPlain), part.FaceAt(kSecond)});
    EXPECT_EQ(count, 2);
    EXPECT_THAT(ComponentsOf<KOVITTRS>(pattern),
                testing::ElementsAre(ThreadAt(part, kFirst), ThreadAt(part, kSecond)));
    EXPECT_TRUE(AdmissibleTypeOf(pattern) & KOVAdmissible::kThreads);
    EXPECT_THAT(TypesOf(pattern), IsSupersetOf({kThreads, kThreadsZone}));
    EXPECT_NEAR(DiameterOf(pattern), 10, 1e-9);
    EXPECT_FALSE(IsExternal(KOVIWEPTTRS_var{pattern}));

    const KOVITTRS_var twoPitches = ThreadsOf({part.FaceAt(kFirst), part.FaceAt({35, 14.375, 10})}).ttrs;
    EXPECT_EQ(Stored(pattern, "FoSredefined"), KOVFoSRedefined::kYes);
    // Equal diameters are not enough: with pitches of 1.5 and 1.25, the pattern is not marked as a
    // redefined feature of size.
    EXPECT_NE(Stored(twoPitches, "FoSredefined"), KOVFoSRedefined::kYes);
    EXPECT_TRUE(AdmissibleTypeOf(Node({SupportAt(part, kPlain), ThreadAt(part, kFirst)})) &
                KOVAdmissible::kMixedCylinders);
}

TEST(Threads, OnOneAxisAreOneThreadWhenTheyAreAlike)
{
    // The groove between x = 30 and x = 70 leaves two prongs. The holes enter them from opposite
    // ends on one axis, and their opposed senses must not keep the threads from being one.
    const Part fork = Block(100, 60, 20).WithGroove(30, 70);
    const auto tap = [&](double x, double sense) {
        // The wall's diameter is 6 - 1 = 5, so the picks below lie 2.5 off the axis.
        const KOVIPrtThreadDefinition_var hole{
            KOVAddHole(fork.MainBody(), {{x, 30, 15}, sense * KOVMathI, 5, 40})};
        hole->SetThread(KOVPrtThread{{"M", 6, 12, 1}});
        return hole;
    };
    tap(0, 1);
    const KOVIPrtThreadDefinition_var second = tap(100, -1);
    const KOVITTRS_var both = ThreadsOf({fork.FaceAt({10, 32.5, 15}), fork.FaceAt({90, 32.5, 15})}).ttrs;
    EXPECT_EQ(CanonicityOf(both), KOVCanonicityThread);
    EXPECT_EQ(Described(both), "M6x1-RH tap");

    second->SetThread(KOVPrtThread{{"M", 6, 12, 1}, /*leftHanded*/ true});
    // The part is const, so a copy is updated. This relies on the copy standing for the same part,
    // as the change seen in both confirms.
    Part{fork}.Update();
    EXPECT_EQ(CanonicityOf(both), KOVCanonicityNone);
}

TEST(Threads, AreProposedAndGivenByTheAdvisor)
{
    const Part part = TappedPlate();
    KOVITTRSAdvisorServices_var advisor;
    CreateKOVITTRSAdvisorServices(advisor);
    const auto proposed = [&](const KOVListValKOVBaseUnknown_var& selection) {
        KOVRawCollint codes;
        KOVListValKOVUnicodeString names;
        int index = 0;
        EXPECT_EQ(
            advisor->GetProposedFeatureTypes(&selection, codes, names, index, nullptr, KOVWordingISO, 4),
            S_OK);
        return codes;
    };
    // The list counts from one, so one[1] is its only path. The second list is built from the
    // first and has to be declared after it.
    const KOVListValKOVBaseUnknown_var one{PathOf(part.FaceAt(kFirst))},
        two{one[1], PathOf(part.FaceAt(kSecond))};
    EXPECT_THAT(proposed(one), IsSupersetOf({kThread, kCylinder}));
    EXPECT_THAT(proposed(two), IsSupersetOf({kThreads, kThreadsZone}));
    EXPECT_THAT(proposed({PathOf(part.FaceAt(kPlain))}), Not(testing::Contains(kThread)));
    // Asking for proposals must not create any TTRS; the first ones come from GetOrCreateTTRS
    // below.
    EXPECT_TRUE(TTRSsIn(part).empty());

    KOVITTRS_var thread, pattern;
    ASSERT_EQ(advisor->GetOrCreateTTRS(&one, kThread, thread, nullptr), S_OK);
    EXPECT_EQ(CanonicityOf(thread), KOVCanonicityThread);
    EXPECT_EQ(Described(thread), "M10x1.5-RH tap");

    ASSERT_EQ(advisor->GetOrCreateTTRS(&two, kThreads, pattern, nullptr), S_OK);
    // The pattern takes up the thread created just before, not a second one for the same wall.
    EXPECT_EQ(FirstComponentOf<KOVITTRS>(pattern), thread);
    EXPECT_EQ(TTRSsIn(part).size(), 5) << "two walls, two threads and their pattern";

    // A thread that is selected stands for itself.
    const KOVListValKOVBaseUnknown_var itself{thread};
    KOVITTRS_var again;
    EXPECT_THAT(proposed(itself), testing::Contains(kThread));
    advisor->GetOrCreateTTRS(&itself, kThread, again, nullptr);
    EXPECT_EQ(again, thread);
}

TEST(ThreadGeometry, KeepsItsMeaningInAnAnnotationView)
{
    const Part part = TappedPlate();
    Assembly root{"R"};
    const KOVOccurrence_var plate = root.Add(part, "A.1", At(5, 6, 7));
    const View front{root, "Front"};
    const auto seen = [&](const KOVBaseUnknown_var& feature) {
        return front.Support(PathIn(plate, feature));
    };
    const KOVIConstructionThread_var first = ConstructionAt(part, kFirst),
                                     second = ConstructionAt(part, kSecond);

    // The axis leads back to the TTRS of the wall in the part, even when seen through the
    // assembly; a limiting plane represents nothing.
    EXPECT_EQ(RepresentedTTRSOf(seen(first->GetAxis())), SupportAt(part, kFirst));
    EXPECT_FALSE(RepresentedTTRSOf(seen(first->GetUpperPlane())));

    const auto join = [&](KOVListValKOVBaseUnknown_var components) {
        // The factory is that of the view's set, since the components are supports made in that
        // view.
        const KOVITTRSFactory_var factory{front.Set()};
        KOVITTRS_var node;
        factory->CreateTTRS(components, node);
        return node;
    };
    // Each thread's two planes are joined first and the pairs after that; a flat list of four
    // would not say which planes belong together.
    const KOVITTRS_var lengths = join({join({seen(first->GetUpperPlane()), seen(first->GetLowerPlane())}),
                                       join({seen(second->GetUpperPlane()), seen(second->GetLowerPlane())})});
    EXPECT_THAT(TypesOf(lengths), testing::Contains(kThreadLengths));
}

TEST(ThreadPlanes, MakeAPatternOfThreadLengthsOnlyInPairs)
{
    Part part = TappedPlate();
    const auto lengthAt = [&](const KOVMathPoint& wall) {
        const KOVIConstructionThread_var thread = ConstructionAt(part, wall);
        return Node({thread->GetUpperPlane(), thread->GetLowerPlane()});
    };
    Node({lengthAt(kFirst), lengthAt(kSecond)});
    part.Reopen();
    const KOVITTRS_var lengths = Node({lengthAt(kFirst), lengthAt(kSecond)});
    EXPECT_THAT(TypesOf(lengths), IsSupersetOf({kThreadLengths, kThreadLengthsZone}));

    const KOVIConstructionThread_var second = ConstructionAt(part, kSecond);
    const KOVIAlias_var upper{second->GetUpperPlane()}, lower{second->GetLowerPlane()};
    // The aliases are what tell the upper plane from the lower. When both are alike, the pair no
    // longer makes a thread length, and the next question about the types shows it without an
    // update.
    lower->SetAlias(upper->GetAlias());
    EXPECT_THAT(TypesOf(lengths), Not(testing::Contains(kThreadLengths)));
}

// Threads of two sizes have no canonicity in common; as a group of threads, they take the constraints of
// one, and being tapped, those of an insert.
TEST(ThreadGroup, OfTwoSizesHasTheLocalConstraintsOfAThread)
{
    const Part part = Block(100, 60, 20).WithTappedHole(20, 30, 10, 1.5).WithTappedHole(50, 30, 8, 1.25);
    // M8 with a pitch of 1.25 has a wall 6.75 wide, so its point lies at y = 30 + 3.375.
    const KOVITTRS_var m10 = ThreadAt(part, kFirst), m8 = ThreadAt(part, {50, 33.375, 10});
    const KOVITTRS_var both = Node({m10, m8});
    // If the two had a canonicity in common, the constraints could come from that and the last
    // check would say nothing about groups of threads.
    ASSERT_EQ(CanonicityOf(both), KOVCanonicityNone);
    ASSERT_TRUE(AdmissibleTypeOf(both) & KOVAdmissible::kThreads);
    EXPECT_THAT(ConstraintsByCanonicity(both), testing::ElementsAre(12, 13));
}

} // namespace
