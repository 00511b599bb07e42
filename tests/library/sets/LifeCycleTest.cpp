// What goes and what stays when tolerancing features are removed or their geometry is, and where they stand.
#include "KOVDocument.h"
#include "KOVFeature.h"
#include "KOVIPrtPart.h"
#include "KOVITTRSSet.h"
#include "KOVIWEPTTRS.h"
#include "KOVSpecServices.h"
#include "KOVTTRSQueries.h"
#include "Tolerancing.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Points on the faces of the block: z = 20 and z = 0 for top and bottom, x = 0 for the side. The
// hole has its axis at x = 30 and is met at x = 35.
constexpr KOVMathPoint kTop{5, 5, 20}, kBottom{5, 5, 0}, kSide{0, 5, 10}, kHole{35, 30, 10};

// Gives each test a block with a hole and a tolerancing set that holds nothing yet. The set is
// made with the fixture, so a count taken at the start of a test includes it, and a test that
// removes the set must end one below that count.
class LifeCycle : public testing::Test {
protected:
    std::size_t FeatureCount() const { return KOVDocument_var(_part.Document())->ListFeatures().size(); }

    KOVFeature_var NewFeature(const char* type)
    {
        return KOVFeature::Create(type, "", KOVIContainer_var{_part.Container()});
    }

    // Makes a feature that points at the given one, so that the latter has a user besides its RGE.
    KOVFeature_var NewUserOf(const KOVBaseUnknown_var& used)
    {
        const KOVFeature_var user = NewFeature("User");
        user->AddAttribute({"Used", KOVAttrType::SpecObject});
        user->SetSpecObject("Used", KOVISpecObject_var{used});
        return user;
    }

    void DeleteTheHole()
    {
        _part.Delete(_part.FeatureAt(kHole));
        // Without the update the result could still show the hole, and tests that go on from here
        // rely on its face being gone.
        _part.Update();
    }

    Part _part = Block(100, 60, 20).WithHole(30, 30, 10);
    KOVITTRSSet_var _set = SetOf(_part);
};

TEST_F(LifeCycle, AnRGEGoesWithItsLastSupport)
{
    const std::size_t before = FeatureCount();
    // Both supports use the top face and share its RGE. Removing the second one may take the RGE
    // of the bottom face but not the shared one.
    const KOVITTRS_var top = SupportAt(_part, kTop), both = SupportOfFaces(_part, {kTop, kBottom});

    KOVRemoveFeature(both);
    EXPECT_THAT(RGEsIn(_part), ElementsAre(FirstComponentOf<KOVIRGE>(top)));
    // Takes the other way out, through the set instead of KOVRemoveFeature, and the last RGE must
    // go just the same. The count then returns to its start, so nothing made for the supports is
    // left behind.
    KOVISpecObject_var(_set)->RemoveComponent(KOVISpecObject_var{top});
    EXPECT_THAT(RGEsIn(_part), IsEmpty());
    EXPECT_EQ(FeatureCount(), before);
}

TEST_F(LifeCycle, OnlyAnOrdinaryRemovalTakesTheComponents)
{
    const KOVITTRS_var top = SupportAt(_part, kTop);
    const KOVIRGE_var rge = FirstComponentOf<KOVIRGE>(top);
    const int closing = 1;
    // With this argument the TTRS goes but its RGE stays, unlike in a removal through
    // KOVRemoveFeature.
    LifeCycleObject_var(top)->remove(closing);
    EXPECT_TRUE(top->IsNull());
    EXPECT_THAT(RGEsIn(_part), ElementsAre(rge));
}

TEST_F(LifeCycle, AnRGEOutsideAnySetGoesToo)
{
    const KOVFeature_var ttrs = NewFeature("KOVMmrTTRS"), rge = NewFeature("KOVMmrRGE");
    // The components link is all that ties the two together, as neither was put into a set, and
    // the removal still takes the RGE along.
    ttrs->SetSpecObject("Components", rge);
    KOVRemoveFeature(ttrs);
    EXPECT_TRUE(rge->IsNull());
}

TEST_F(LifeCycle, ANodeLeavesItsComponentsAndASetTakesEverything)
{
    const std::size_t before = FeatureCount();
    // Removing a node leaves the supports it was made of, so two TTRSs remain. They are still
    // there when the set is removed below.
    KOVRemoveFeature(NodeOfFaces(_part, {kTop, kBottom}));
    EXPECT_EQ(TTRSsIn(_part).size(), 2u);

    NodeOfFaces(_part, {kTop, kSide});
    KOVRemoveFeature(_set);
    // The set was counted at the start and everything else was added later, so one below the start
    // means that the set took all its content with it.
    EXPECT_EQ(FeatureCount(), before - 1);
}

TEST_F(LifeCycle, ABRepFeatureThatOthersUseOutlivesItsRGE)
{
    const KOVITTRS_var top = SupportAt(_part, kTop), hole = SupportAt(_part, kHole);
    const auto bRepOf = [](const KOVITTRS_var& support) {
        return KOVISpecObject_var{ReferencedObjectOf(FirstComponentOf<KOVIRGE>(support))};
    };
    const KOVISpecObject_var topBRep = bRepOf(top), holeBRep = bRepOf(hole);
    // The users must exist before the supports are removed: a BRep feature with no other user goes
    // with its RGE.
    NewUserOf(topBRep);
    NewUserOf(holeBRep);

    KOVRemoveFeature(top);
    // The RGE is gone, but its BRep feature has found a new father in the part.
    EXPECT_EQ(topBRep->GetFather(), _part.Root());

    // Without a face there is no way to the part, so it is only let go.
    DeleteTheHole();
    KOVRemoveFeature(hole);
    EXPECT_FALSE(holeBRep->IsNull());
    EXPECT_FALSE(holeBRep->GetFather());
}

TEST_F(LifeCycle, AnRGEDropsABRepFeatureWhoseSupportIsGone)
{
    const KOVITTRS_var top = SupportAt(_part, kTop);
    // Fetched while the RGE still references it, since it is to be gone after the update.
    const KOVBaseUnknown_var bRep = ReferencedObjectOf(FirstComponentOf<KOVIRGE>(top));
    _part.Delete(_part.MainBody());
    _part.Update();
    EXPECT_TRUE(bRep->IsNull());
    // Validity is a set of bits, so one bit is tested and others may be set beside it.
    EXPECT_TRUE(top->GetValidity() & KOVValidity::kInvalidComponent);
}

// Places a TTRS in the tree by its components. It starts in the tolerancing set, beside two nested
// geometrical sets, _inner under _outer under the part. Tests add components at chosen places and
// then ask for the aggregation.
class BestFather : public LifeCycle {
protected:
    // A geometrical set under another, or under the part.
    KOVFeature_var NewGroup(const KOVISpecObject_var& father = nullptr)
    {
        // The new set first hangs under the part, and is moved only when a father is given.
        const KOVFeature_var group{_part.Root()->AddGeometricalSet()};
        if (father)
            group->ChangeFather("_FtrList", father, "_FtrList");
        return group;
    }

    // Calls add up: each new component joins those the TTRS has already, so the common father can
    // only stay or move up. A null father leaves the component outside the tree.
    KOVFeature_var AddComponentUnder(const KOVISpecObject_var& father)
    {
        const KOVFeature_var rge = NewFeature("KOVMmrRGE");
        rge->ChangeFather("", father, "_FtrList");
        _ttrs->SetSpecObject("Components", rge);
        return rge;
    }

    HRESULT Aggregate() { return KOVIWEPTTRS_var(_ttrs)->AggregateUnderBestFather(); }

    // Gives the TTRS a father to start from, which the failing cases then expect to find
    // unchanged.
    void SetUp() override { KOVIDescendants_var(_set)->AddChild(_ttrs); }

    KOVFeature_var _ttrs = NewFeature("KOVMmrTTRS");
    KOVFeature_var _outer = NewGroup();
    KOVFeature_var _inner = NewGroup(_outer);
};

TEST_F(BestFather, IsTheDeepestThatHoldsAllComponents)
{
    AddComponentUnder(_inner);
    EXPECT_EQ(Aggregate(), S_OK);
    EXPECT_EQ(_ttrs->GetFather(), _inner);
    // The TTRS is already where it belongs, and a call that has nothing to move reports
    // E_UNEXPECTED instead of success.
    EXPECT_EQ(Aggregate(), E_UNEXPECTED);

    AddComponentUnder(_outer);
    EXPECT_EQ(Aggregate(), S_OK);
    EXPECT_EQ(_ttrs->GetFather(), _outer);

    // A third set beside _outer shares only the part with it, so the TTRS climbs from _inner by
    // way of _outer to the root.
    AddComponentUnder(NewGroup());
    EXPECT_EQ(Aggregate(), S_OK);
    EXPECT_EQ(_ttrs->GetFather(), _part.Root());
}

TEST_F(BestFather, NeedsOneTreeAboveAllComponents)
{
    AddComponentUnder(_inner);
    const KOVFeature_var stray = AddComponentUnder(nullptr);
    EXPECT_EQ(Aggregate(), E_UNEXPECTED);

    // Now every component has a father, but this set is cut off from the part, so there is still
    // no common one.
    const KOVFeature_var apart = NewGroup();
    apart->LeaveFather();
    stray->ChangeFather("", apart, "_FtrList");
    EXPECT_EQ(Aggregate(), E_UNEXPECTED);
    EXPECT_EQ(_ttrs->GetFather(), _set);
}

TEST_F(BestFather, StepsUpFromAnUpdateCycle)
{
    // The component references the set it lies in. A TTRS placed there would depend on its own
    // father, so the next set up is chosen.
    AddComponentUnder(_inner)->SetSpecObject("ReferencedGeom", _inner);
    // The second round starts with the TTRS already under _outer and still returns S_OK, unlike a
    // repeated call where there is no cycle.
    for (const char* from : {"the set", "the father's father"}) {
        EXPECT_EQ(Aggregate(), S_OK) << from;
        EXPECT_EQ(_ttrs->GetFather(), _outer) << from;
    }
}

class SimulationClone : public LifeCycle {
protected:
    HRESULT Clone(const KOVITTRS_var& element)
    {
        // Cleared first, so that a call that yields nothing can't pass off the clone of an earlier
        // one.
        _clone = nullptr;
        return KOVITTRSSetCloneEltForSimuMode_var(_set)->GetCloneTTRS(element, _clone);
    }

    KOVITTRS_var _clone;
};

TEST_F(SimulationClone, OfASupportKeepsWhatStillDesignatesSomething)
{
    const KOVITTRS_var three = SupportOfFaces(_part, {kTop, kHole, kSide}), alone = SupportAt(_part, kHole);
    // While every face exists no clone is needed, which is S_FALSE and not an error.
    EXPECT_EQ(Clone(three), S_FALSE);
    EXPECT_EQ(Clone(nullptr), E_INVALIDARG);
    DeleteTheHole();

    ASSERT_EQ(Clone(three), S_OK);
    // Kept aside because the next call clears the member. The clone is the TTRS that a request for
    // the top and side faces finds, and a repeated call returns it again instead of making
    // another.
    const KOVITTRS_var first = _clone;
    EXPECT_EQ(first, SupportOfFaces(_part, {kTop, kSide}));
    EXPECT_EQ(Clone(three), S_OK);
    EXPECT_EQ(_clone, first);
    EXPECT_EQ(Clone(alone), E_FAIL);
}

TEST_F(SimulationClone, IsNeedlessWhenEveryComponentIsUsable)
{
    const KOVITTRS_var two = SupportOfFaces(_part, {kTop, kSide});
    // Sets the stored flag although both faces are intact. The clone service has to judge by the
    // components themselves.
    KOVISpecAttrAccess_var(two)->SetInteger("Validity", KOVValidity::kInvalidComponent);
    EXPECT_EQ(Clone(two), S_FALSE);
    EXPECT_FALSE(_clone);
}

TEST_F(SimulationClone, OfANodeDropsOrReplacesItsBrokenComponents)
{
    const KOVITTRS_var top = SupportAt(_part, kTop), bottom = SupportAt(_part, kBottom);
    // All nodes on the hole are built before it is deleted, as its face can't be picked
    // afterwards.
    const KOVITTRS_var pair = Node({top, SupportAt(_part, kHole)});
    const KOVITTRS_var dropping = Node({top, bottom, SupportAt(_part, kHole)});
    const KOVITTRS_var replacing = Node({top, bottom, SupportOfFaces(_part, {kSide, kHole})});
    DeleteTheHole();

    // Without the hole only one component is left, too few for a node. The next one has three and
    // keeps two.
    EXPECT_EQ(Clone(pair), E_FAIL);
    ASSERT_EQ(Clone(dropping), S_OK);
    EXPECT_THAT(ComponentsOf(_clone), ElementsAre(top, bottom));
    ASSERT_EQ(Clone(replacing), S_OK);
    // The third component was a support on side and hole. It isn't dropped but replaced by the
    // support on the side alone, since that part of it still exists.
    EXPECT_THAT(ComponentsOf(_clone), ElementsAre(top, bottom, SupportAt(_part, kSide)));
    EXPECT_EQ(_clone->GetValidity(), KOVValidity::kValid);
}

} // namespace
