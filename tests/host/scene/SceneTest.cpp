/*
 * Checks the parts of the scene that work without a window: bounding spheres, nested bags, paths,
 * the selection and the dispatcher. Spheres are joined step by step, and bags build theirs from
 * their children with the matrices applied. Paths are searched from the leaf up, and the selection
 * uses them to keep out duplicates.
 */
#include "KOVIModelEvents.h"
#include "KOVRep.h"
#include "KOVSO.h"
#include "MathMatchers.h"

namespace {

KOVRep_var Segment(const KOVMathPoint& from, const KOVMathPoint& to)
{
    const KOV3DCustomRep_var rep = KOVNew<KOV3DCustomRep>();
    rep->AddGP(KOVNew<KOV3DLineGP>(std::vector{from, to}));
    return rep;
}

TEST(BoundingSpheres, GrowToTheSmallestThatHoldsBoth)
{
    // The first sphere spans x = 90 to 110. An empty one changes nothing, one reaching from 103 to
    // 107 lies inside, and one from 74 to 134 swallows it. The last ends at 130, so the result
    // spans 90 to 130: centre 110, radius 20.
    const struct {
        KOV3DBoundingSphere added;
        double centerX, radius;
    } cases[] = {{{}, 100, 10},
                 {{{105, 0, 0}, 2}, 100, 10},
                 {{{104, 0, 0}, 30}, 104, 30},
                 {{{128, 0, 0}, 2}, 110, 20}};
    for (const auto& [added, centerX, radius] : cases) {
        KOV3DBoundingSphere sphere;
        sphere += {{100, 0, 0}, 10};
        sphere += added;
        EXPECT_THAT(sphere.GetCenter(), IsNear(KOVMathPoint(centerX, 0, 0)));
        EXPECT_EQ(sphere.GetRadius(), radius);
    }
}

TEST(Bags, PlaceAChildThatTheyShare)
{
    const KOVRep_var segment = Segment({-1, 0, 0}, {1, 0, 0});
    const KOV3DBagRep_var moved = KOV3DBagRep::CreateRep(), both = KOV3DBagRep::CreateRep();
    moved->AddChild(segment);
    moved->SetMatrix(KOV4x4Matrix{KOVMathTransformation::Translation({0, 10, 0})});
    both->AddChild(segment);
    both->AddChild(KOV3DBagRep::CreateRep());
    both->AddChild(moved);

    const KOVRep_var copy = both->Duplicate();
    // The copy was made while the bag was moved by 10, so it still spans y = -1 to 11: centre 5,
    // radius 6. The original sees the reset matrix, and both uses of the segment fall together at
    // radius 1. The empty bag adds nothing to either.
    moved->SetMatrix({});
    EXPECT_THAT(copy->GetBoundingSphere().GetCenter(), IsNear(KOVMathPoint(0, 5, 0)));
    EXPECT_EQ(copy->GetBoundingSphere().GetRadius(), 6);
    EXPECT_EQ(both->GetBoundingSphere().GetRadius(), 1);
}

TEST(Paths, AreSearchedFromTheLeafAndSelectedOnce)
{
    const KOVBaseUnknown_var outer = KOVNew<KOVModelEvents>(), inner = KOVNew<KOVModelEvents>();
    const KOVPathElement_var path = KOVNew<KOVPathElement>(outer);
    path->AddChildElement(inner);
    path->AddChildElement(KOVNew<KOVBaseUnknown>());
    // Both outer and inner answer the interface, and the one nearer the leaf wins. The subpath
    // keeps everything down to that element and drops the plain leaf.
    EXPECT_EQ(path->Search<KOVIModelEvents>(), inner);
    EXPECT_THAT(path->GetSubPath<KOVIModelEvents>()->GetElements(), testing::ElementsAre(outer, inner));
    EXPECT_FALSE(path->GetSubPath<KOVRep>());

    KOVSO selection;
    EXPECT_TRUE(selection.AddElement(path));
    // A clone is another object with the same elements, and it counts as already selected.
    EXPECT_FALSE(selection.AddElement(path->Clone()));
    EXPECT_EQ(selection[0], path);
}

TEST(Dispatchers, SkipSubscribersThatLeftOrAreGone)
{
    KOVNotificationDispatcher dispatcher;
    const KOVString event = KOVNotificationDispatcher::GetConnexion();
    KOVBaseUnknown first, second;
    std::string heard;
    dispatcher.AddCallback(&first, event, [&] {
        heard += "first";
        // Runs while the dispatch is under way, so the second subscriber must be skipped although
        // it was registered when the dispatch began.
        dispatcher.RemoveSubscriberCallbacks(&second);
    });
    dispatcher.AddCallback(&second, event, [&] { heard += "second"; });
    // The subscriber is a temporary that dies with this statement, so its callback must not run.
    // One callback remains, hence the count of 1.
    dispatcher.AddCallback(KOVNew<KOVBaseUnknown>().get(), event, [&] { heard += "gone"; });
    EXPECT_EQ(dispatcher.Dispatch(), 1);
    EXPECT_EQ(heard, "first");
}

} // namespace
