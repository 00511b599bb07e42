/*
 * Checks how KOVTTRSServices finds existing TTRSs and RGEs again and when it agrees to remove
 * them. Each test starts from a fresh block with a rectangular hole, builds supports and nodes on
 * its faces, and then asks for them by their components or tries to remove them. In the removal
 * tests S_OK means removed, S_FALSE means kept because something still holds it, and E_FAIL means
 * the TTRS was already gone.
 */
#include "KOVTTRSServices.h"

#include "KOVDraftingInterfaces.h"
#include "KOVFeature.h"
#include "KOVStartUp.h"
#include "KOVTTRSQueries.h"
#include "Tolerancing.h"

#include <gmock/gmock.h>

namespace {

using List = KOVListValKOVBaseUnknown_var;
using testing::ElementsAre;

// A feature that adds nothing but the interface of an associative position, by which the removal
// tells it from an ordinary user.
class FollowingPosition : public KOVFeature, public KOVIDrwAssociativePosition {};
// Registers the type under its name, so that UserOf can create it from a string.
const KOVStartUp kFollowingPosition{{.type = "FollowingPosition", .make = KOVMakeFeature<FollowingPosition>}};

class ExistingFeatures : public testing::Test {
protected:
    // Makes a feature that refers to the TTRS through its Target attribute, which is what makes it
    // a user. The attribute is added first because the reference is stored in it.
    KOVISpecObject_var UserOf(const KOVITTRS_var& ttrs, std::string_view type = "Note")
    {
        const KOVFeature_var user = KOVFeature::Create(type, "User", KOVIContainer_var{part.Container()});
        user->AddAttribute({"Target", KOVAttrType::SpecObject});
        user->SetSpecObject("Target", KOVISpecObject_var{ttrs});
        return user;
    }

    Part part = Block(100, 60, 20).WithRectangularHole(20, 20, 40, 30);
    KOVIBRepAccess_var top = part.FaceAt({70, 30, 20}), bottom = part.FaceAt({70, 30, 0}),
                       side = part.FaceAt({0, 30, 10});
};

// Takes the list by value since the service may shorten it, and checks that S_OK comes exactly
// with a TTRS.
KOVITTRS_var Retrieve(List components)
{
    KOVITTRS_var ttrs;
    const HRESULT result = KOVTTRSServices::RetrieveTTRS(components, ttrs);
    EXPECT_EQ(result, ttrs ? S_OK : E_FAIL);
    return ttrs;
}

TEST_F(ExistingFeatures, ATTRSIsFoundByExactlyItsComponentsInAnyOrder)
{
    const KOVIRGE_var a = RGEOf(top), b = RGEOf(bottom), c = RGEOf(side);
    const KOVITTRS_var both = Support(Picks{bottom, top}), node = Node({top, side});

    EXPECT_EQ(Retrieve({a, b}), both);
    EXPECT_EQ(Retrieve({a}), Support(top));
    EXPECT_EQ(Retrieve({Support(side), Support(top)}), node);
    EXPECT_EQ(Retrieve({node}), node);
    // In turn: one component too many, the RGEs beneath the node instead of its own components,
    // two TTRSs with no common parent, a face next to its own RGE, and nothing at all.
    for (const List& unknown : {List{a, b, c}, List{a, c}, List{node, both}, List{top, a}, List{}})
        EXPECT_FALSE(Retrieve(unknown));

    // Repetitions are struck from the caller's own list, and the search then succeeds with what is
    // left.
    List repeated{a, a, b};
    KOVITTRS_var found;
    EXPECT_EQ(KOVTTRSServices::RetrieveTTRS(repeated, found), S_OK);
    EXPECT_THAT(repeated, ElementsAre(a, b));
}

TEST_F(ExistingFeatures, AnRGEIsFoundByItsElementUnlessThereAreTwo)
{
    const KOVISpecObject_var pocket = part.FeatureAt({20, 25, 10});
    KOVIRGE_var found;
    // An element that no RGE refers to is not an error: the call succeeds and hands back null.
    EXPECT_EQ(KOVTTRSServices::RetrieveRGE(pocket, found), S_OK);
    EXPECT_FALSE(found);

    const KOVIRGE_var rge = RGEOf(pocket);
    EXPECT_EQ(KOVTTRSServices::RetrieveRGE(pocket, found), S_OK);
    EXPECT_EQ(found, rge);

    // Makes the RGE of the top face refer to the pocket as well. With two candidates the answer is
    // ambiguous, and the call fails instead of choosing one.
    KOVISpecAttrAccess_var(RGEOf(top))->SetSpecObject("ReferencedGeom", pocket, 1);
    EXPECT_EQ(KOVTTRSServices::RetrieveRGE(pocket, found), E_FAIL);
    EXPECT_EQ(KOVTTRSServices::RetrieveRGE(nullptr, found), E_FAIL);
}

TEST_F(ExistingFeatures, AContainerWithoutRGEsHasNothingToRetrieve)
{
    const KOVIContainer_var container{part.Container()};
    KOVIRGE_var found;
    // No test step has made an RGE here, so the container has none: this is S_FALSE, while a null
    // container is an error.
    EXPECT_EQ(KOVTTRSServices::RetrieveRGEInMBDContext(container, top, found), S_FALSE);
    EXPECT_EQ(KOVTTRSServices::RetrieveRGEInMBDContext(nullptr, top, found), E_UNEXPECTED);
}

TEST_F(ExistingFeatures, ListsAreTheSameWithTheirRepetitions)
{
    const auto same = [](const List& first, List second) {
        bool answer = true;
        EXPECT_EQ(KOVTTRSServices::IsSameLists(&first, &second, &answer), S_OK);
        return answer;
    };
    EXPECT_TRUE(same({top, side}, {side, top}));
    // Repetitions count: both lists have two entries and share the top face, but not equally
    // often. A null entry makes lists differ even from their equals.
    EXPECT_FALSE(same({top, top}, {top, side}));
    EXPECT_FALSE(same({top}, {top, top}));
    EXPECT_FALSE(same({top, nullptr}, {top, nullptr}));
}

TEST_F(ExistingFeatures, RemovingANodeTakesOnlyTheComponentsThatNothingElseUses)
{
    // The support of the top face belongs to both nodes and that of the bottom face to the first
    // alone, so removing the first node may take just the latter.
    const KOVITTRS_var tab = Node({top, bottom}), corner = Node({top, side}), shared = Support(top),
                       own = Support(bottom);
    EXPECT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(shared), S_FALSE);

    EXPECT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(tab), S_OK);
    EXPECT_TRUE(own->IsNull());
    EXPECT_THAT(TTRSsIn(part), testing::UnorderedElementsAre(shared, Support(side), corner));
    EXPECT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(tab), E_FAIL);
}

TEST_F(ExistingFeatures, AUserKeepsATTRSButAPositionDoesNot)
{
    const KOVITTRS_var ttrs = Support(top);
    const KOVISpecObject_var note = UserOf(ttrs), position = UserOf(ttrs, "FollowingPosition");
    bool removable = false;
    // The TTRS has two users but one is allowed, and it is still removable: the position is not
    // counted. Without an allowance the note alone is enough to keep it.
    EXPECT_EQ(KOVTTRSServices::CheckRemoveTTRSIfPossible(ttrs, /*allowance*/ 1, true, removable), S_OK);
    EXPECT_TRUE(removable);
    EXPECT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(ttrs), S_FALSE);

    EXPECT_EQ(KOVTTRSServices::RemoveFeature(note), S_OK);
    EXPECT_TRUE(note->IsNull());
    EXPECT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(ttrs), S_OK);
}

TEST_F(ExistingFeatures, ARectangularHoleStaysWhileOneOfItsSlotsIsUsed)
{
    // Two opposite faces make one slot of the hole; the node joins both slots.
    const KOVITTRS_var length = NodeOfFaces(part, {{20, 25, 10}, {40, 25, 10}});
    const KOVITTRS_var hole = Node({length, NodeOfFaces(part, {{30, 20, 10}, {30, 30, 10}})});
    ASSERT_EQ(CanonicityOf(hole), KOVCanonicityRectangularPinHole);

    const KOVISpecObject_var note = UserOf(length);
    // An ordinary node can go while a component in use stays behind, as above. A rectangular hole
    // is kept whole until the note on its slot is gone, and then its slots and supports go with
    // it.
    EXPECT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(hole), S_FALSE);
    KOVTTRSServices::RemoveFeature(note);
    EXPECT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(hole), S_OK);
    EXPECT_THAT(TTRSsIn(part), testing::IsEmpty());
}

TEST_F(ExistingFeatures, ATTRSThatRepresentsOneOfItsOwnDocumentStays)
{
    const Part other = Block(10, 10, 10);
    const KOVITTRS_var ttrs = Support(top);
    // Representing a TTRS of the same part blocks the removal; representing one of another part
    // does not.
    ttrs->SetRepresentedTTRS(Support(bottom));
    EXPECT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(ttrs), S_FALSE);
    ttrs->SetRepresentedTTRS(SupportAt(other, {5, 5, 0}));
    EXPECT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(ttrs), S_OK);
}

} // namespace
