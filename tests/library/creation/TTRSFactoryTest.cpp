/*
 * Checks how the factory turns a list of components into a TTRS: when it reuses one, which lists
 * it refuses, when it leaves out the maths and how it numbers the aliases. The fixture makes RGEs
 * for three faces of a block before each test, and the expected numbers count on that. Both
 * creating helpers write to the same ttrs and existed, so a test copies a result it needs after
 * the next request. Several tests make requests in a fixed order, because what an earlier one
 * leaves behind is the thing under test.
 */
#include "KOVDictionary.h"
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIContainer.h"
#include "KOVMmrTTRSImpl.h"
#include "KOVStartUp.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"
#include "Tolerancing.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class TTRSFactory : public testing::Test {
protected:
    HRESULT Create(KOVListValKOVBaseUnknown_var components)
    {
        return factory->CreateTTRS(components, ttrs, &existed);
    }
    // Goes through the same factory object as Create, so anything this request left switched on
    // would show in the next Create.
    HRESULT CreateWithoutMath(KOVListValKOVBaseUnknown_var components)
    {
        return factory->CreateTTRSWithoutMath(components, ttrs, &existed);
    }

    Part part = Block(100, 60, 20);
    KOVITTRSFactory_var factory = TTRSFactoryOf(part);
    KOVIRGE_var top = RGEOf(part.FaceAt({50, 30, 20}));
    KOVIRGE_var bottom = RGEOf(part.FaceAt({50, 30, 0}));
    KOVIRGE_var side = RGEOf(part.FaceAt({0, 30, 10}));
    KOVITTRS_var ttrs;
    // Starts at -1, which is neither 0 nor 1, so a test can tell whether the factory wrote to it.
    int existed = -1;
};

TEST_F(TTRSFactory, GroupsEachSetOfComponentsOnce)
{
    KOVListValKOVBaseUnknown_var components{top, side, top};
    // Three entries go in and two remain: the repeated top is dropped from the caller's own list.
    // The factory is called directly so that this list can be examined afterwards.
    ASSERT_EQ(factory->CreateTTRS(components, ttrs, &existed), S_OK);
    // A newly made TTRS leaves the flag untouched; it becomes 1 when an existing one is returned.
    EXPECT_EQ(existed, -1);
    EXPECT_EQ(components.Size(), 2);
    EXPECT_THAT(ComponentsOf<KOVIRGE>(ttrs), ElementsAre(top, side));
    EXPECT_EQ(ttrs->GetNature(), KOVMmrSupportTTRS);
    EXPECT_EQ(Stored(ttrs, "AssocCase"), 223);

    const KOVITTRS_var made = ttrs;
    // Neither the reversed order nor a list holding just the finished TTRS makes a new one. The
    // second case returns the TTRS itself instead of wrapping it in a node.
    for (const KOVListValKOVBaseUnknown_var& same : {KOVListValKOVBaseUnknown_var{side, top}, {made}}) {
        existed = 0;
        EXPECT_EQ(Create(same), S_OK);
        EXPECT_EQ(ttrs, made);
        EXPECT_EQ(existed, 1);
    }
}

TEST_F(TTRSFactory, RefusesMixedKinds)
{
    const std::vector<KOVITTRS_var> before = TTRSsIn(part);
    EXPECT_EQ(Create({}), E_FAIL);
    // An RGE and a TTRS are refused in either order, so the check cannot rest on the first
    // component alone.
    EXPECT_EQ(Create({top, Support(side)}), E_FAIL);
    EXPECT_EQ(Create({Support(side), top}), E_FAIL);
    EXPECT_EQ(Create({part.MainBody()}), E_FAIL);
    EXPECT_FALSE(ttrs);
    EXPECT_EQ(TTRSsIn(part), before);
}

TEST_F(TTRSFactory, AComponentWithoutClassGivesATTRSWithoutMaths)
{
    KOVIRGE_var classless;
    // An RGE on a plain note has no geometry to take a class from.
    RGEFactoryOf(part)->CreateRGEOnObject(
        KOVCreateEarlySpec("Note", "Note", KOVIContainer_var{part.Container()}), classless);
    ASSERT_EQ(Create({top, classless}), S_OK);
    const KOVITTRS_var support = ttrs;
    // The side has a class, but one component without maths is enough to make the whole node go
    // without.
    ASSERT_EQ(Create({Support(side), support}), S_OK);

    for (const KOVITTRS_var& made : {support, ttrs}) {
        EXPECT_EQ(Stored(made, "TTRSClass"), 6);
        EXPECT_EQ(Stored(made, "AssocCase"), 0);
        EXPECT_EQ(Stored(made, "MRGEPlane"), 0);
        // Lacking maths does not make a TTRS invalid.
        EXPECT_EQ(made->GetValidity(), 0);
    }
}

TEST_F(TTRSFactory, WithoutMathsHoldsForOneRequestHoweverItEnds)
{
    ASSERT_EQ(CreateWithoutMath({top, bottom}), S_OK);
    EXPECT_EQ(Stored(ttrs, "TTRSClass"), 6);

    // This request fails through its return value, and the next one must compute its maths all the
    // same: top and side get class 3, not 6.
    EXPECT_EQ(CreateWithoutMath({}), E_FAIL);
    ASSERT_EQ(Create({top, side}), S_OK);
    EXPECT_EQ(Stored(ttrs, "TTRSClass"), 3);

    // A TTRS without stored reference elements raises an error.
    const KOVRegistration foreign{"Tests", KOVTie<KOVMmrTTRSImpl, KOVITTRS>::Extending("ForeignTTRS")};
    const KOVISpecObject_var odd =
        KOVCreateEarlySpec("Odd", "ForeignTTRS", KOVIContainer_var{part.Container()});
    // The second way out is an exception, which skips the rest of the request. The Create after it
    // shows that the setting is reset on this path too.
    EXPECT_THROW(CreateWithoutMath({Support(top), odd}), KOVException);
    ASSERT_EQ(Create({bottom, side}), S_OK);
    EXPECT_EQ(Stored(ttrs, "TTRSClass"), 3);
}

TEST_F(TTRSFactory, NumbersSupportsAndNodesApart)
{
    const auto aliasOf = [](const KOVITTRS_var& made) { return KOVIAlias_var(made)->GetAlias(); };
    EXPECT_EQ(aliasOf(Support(side)), "Surface.3");
    // Nodes count from 1 on their own, whatever numbers the supports have reached.
    EXPECT_EQ(aliasOf(Node({top, bottom})), "Group of surfaces.1");
    EXPECT_EQ(aliasOf(Node({top, side})), "Group of surfaces.2");

    // The number at the end counts even under another word: after "Seat 40" the next support is
    // 41, while the next node is still 3.
    KOVIAlias_var(Support(top))->SetAlias("Seat 40");
    EXPECT_EQ(aliasOf(Support({top, side})), "Surface.41");
    EXPECT_EQ(aliasOf(Node({bottom, side})), "Group of surfaces.3");
}

// The numbers follow the aliases in use as they are now, after renames both ways and removals.
TEST_F(TTRSFactory, NumbersFromTheAliasesInUseNow)
{
    const auto rename = [](const KOVITTRS_var& made, const char* alias) {
        KOVIAlias_var(made)->SetAlias(alias);
    };
    const auto aliasOf = [](const KOVITTRS_var& made) { return KOVIAlias_var(made)->GetAlias(); };
    const KOVITTRS_var first = Support(side);
    EXPECT_EQ(aliasOf(first), "Surface.3");
    rename(first, "Seat 40");
    const KOVITTRS_var second = Support({top, side});
    EXPECT_EQ(aliasOf(second), "Surface.41");

    // With both numbers gone from the aliases, 41 must be forgotten. The next number is 5, one
    // more than the four supports then present: top, bottom, side, and top with side.
    rename(first, "Seat");
    rename(second, "Seat");
    const KOVITTRS_var third = Support({bottom, side});
    EXPECT_EQ(aliasOf(third), "Surface.5");

    ASSERT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(second), S_OK);
    ASSERT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(third), S_OK);
    // Two removals leave three supports, so the number falls back to 4.
    EXPECT_EQ(aliasOf(Support({top, bottom})), "Surface.4");
}

// A node removed from between the supports takes its number with it, and so does the support that only it
// used; the numbers go on from what remains.
TEST_F(TTRSFactory, NumbersWithoutAMemberRemovedInBetween)
{
    const auto aliasOf = [](const KOVITTRS_var& made) { return KOVIAlias_var(made)->GetAlias(); };
    EXPECT_EQ(aliasOf(Node({top, bottom})), "Group of surfaces.1");
    const KOVITTRS_var second = Node({top, side});
    EXPECT_EQ(aliasOf(second), "Group of surfaces.2");
    // The supports of single faces hold 1 to 3, so this one gets 4, and the two nodes do not
    // count.
    EXPECT_EQ(aliasOf(Support({top, side})), "Surface.4");

    ASSERT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(second), S_OK);
    EXPECT_EQ(aliasOf(Node({bottom, side})), "Group of surfaces.2");
    // The old support of side went with the node, so this is a new one. It does not get its former
    // 3 back, because 4 is still in use and the count goes on from there.
    EXPECT_EQ(aliasOf(Support(side)), "Surface.5");
}

} // namespace
