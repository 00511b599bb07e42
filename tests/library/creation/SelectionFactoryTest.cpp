// The host's way from a selection to a TTRS, and its table of RGEs.
#include "KOVDictionary.h"
#include "KOVIContainer.h"
#include "KOVIMfBRep.h"
#include "KOVIPrtPart.h"
#include "KOVIRGELifeCycleManagement.h"
#include "KOVITTRSFactoryTTRS.h"
#include "KOVITTRSSet.h"
#include "KOVIWEPDynamicManagerForRGEs.h"
#include "KOVPathElement.h"
#include "KOVSpecServices.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Tolerancing.h"
#include "Wireframe.h"

using testing::ElementsAre;
using testing::SizeIs;

namespace {

class SelectionFactory : public testing::Test {
protected:
    // The outcome lands in ttrs, so a second call replaces the result of the first. Without a
    // grouping argument the picks become supports under a node.
    HRESULT Select(const Picks& picks, KOVTTRSGrouping grouping = KOVTTRSNodeOfSupports)
    {
        KOVITTRSFactoryTTRS_var factory;
        KOVInstantiateComponent(kTTRSFactoryComponent, factory);
        return factory->CreateTTRSFromSelection(KOVListValKOVBaseUnknown_var{picks}, ttrs, part.Root(), 0,
                                                grouping);
    }

    // The 10 is the hole's diameter: the wall point {25, 20, 10} used below lies 5 from the axis
    // at {20, 20}. The part must stay declared before top and bottom, because their initialisers
    // search it.
    Part part = Block(100, 60, 20).WithHole(20, 20, 10);
    KOVIBRepAccess_var top = part.FaceAt({50, 30, 20});
    KOVIBRepAccess_var bottom = part.FaceAt({50, 30, 0});
    KOVITTRS_var ttrs;
};

TEST_F(SelectionFactory, GroupsPathsAsAsked)
{
    ASSERT_EQ(Select({PathOf(bottom), PathOf(top)}), S_OK);
    EXPECT_THAT(ComponentsOf<KOVITTRS>(ttrs), ElementsAre(Support(bottom), Support(top)));

    // With one support asked for, the same picks hang their RGEs directly under the TTRS, with no
    // supports in between. The order of picking is kept in both forms.
    ASSERT_EQ(Select({PathOf(bottom), PathOf(top)}, KOVTTRSOneSupport), S_OK);
    EXPECT_THAT(ComponentsOf<KOVIRGE>(ttrs), ElementsAre(RGEOf(bottom), RGEOf(top)));

    // Both halves of a hole are one face, and one face gives its support.
    const std::vector<KOVIBRepAccess_var> halves = part.FaceAt({25, 20, 10})->GetBRepAccesses();
    ASSERT_EQ(Select({PathOf(halves.at(0)), PathOf(halves.at(1))}), S_OK);
    EXPECT_THAT(ComponentsOf<KOVIRGE>(ttrs), SizeIs(1));
    // Bottom, top and the hole wall make three: the first two requests share their RGEs, and the
    // two halves add just one.
    EXPECT_THAT(RGEsIn(part), SizeIs(3));
}

TEST_F(SelectionFactory, ThePathOfAnRGESelectsItsFaceAgain)
{
    const KOVPathElement_var path = BuildPathOf(RGEOf(top));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->GetElements(), PathOf(top)->GetElements());
    EXPECT_EQ(Support(path), Support(top));
    EXPECT_EQ(Support(ReferencedGeometryOf(RGEOf(top))), Support(top));
}

TEST_F(SelectionFactory, FindsAnRGEThatWasNotUpdatedWithItsSolid)
{
    const KOVIRGE_var rge = RGEOf(top);
    // The RGE itself is not updated between the steps, so each new top face, at z = 25, 30 and 35,
    // must lead back to the RGE made at 20.
    for (const double height : {25, 30, 35}) {
        part.SetHeight(height);
        EXPECT_EQ(RGEOf(part.FaceAt({50, 30, height})), rge);
    }

    KOVIWEPDynamicManagerForRGEs_var table;
    SetOf(part)->GetDynamicManagerForRGEs(table);
    // The solid has had four heights by now, so a table that kept one top cell for each would hold
    // 4 entries and break this bound.
    EXPECT_LE(table->GetCount(), 2) << "the cells of earlier solids are not kept for ever";
}

TEST_F(SelectionFactory, TakesFeaturesAsTheyAre)
{
    const KOVISpecObject_var plane = PlaneFeature(part, 40);
    ASSERT_EQ(Select({PathOf(plane), PathOf(top)}), S_OK);
    const KOVITTRS_var both = ttrs;
    // The plane at 40 and the top face at 20 give the middle plane: (40 + 20) / 2 = 30.
    EXPECT_THAT(ElementsOf(both)->Plane().value(), IsSamePlaneAs(KOVMathPlane{{0, 0, 30}, KOVMathK}));
    EXPECT_EQ(ReferencedGeometryOf(RGEOf(plane)), plane);
    EXPECT_EQ(both->GetValidity(), 0) << "selecting the plane again disturbs nothing";

    const KOVISpecObject_var hole = part.FeatureAt({25, 20, 10});
    ASSERT_EQ(Select({PathOf(hole)}), S_OK);
    EXPECT_EQ(StoredClass(ttrs), KOVMmrCylindricalTTRSClass);
    // The hole feature and its wall face describe the same cylinder but are different picks, so
    // they must not share a TTRS.
    EXPECT_NE(ttrs, SupportAt(part, {25, 20, 10}));
    EXPECT_EQ(ttrs, Support(hole));
}

TEST_F(SelectionFactory, LeavesNothingBehindWhenItFails)
{
    const KOVITTRS_var kept = Support(top);
    const Part other = Block(10, 10, 10);
    EXPECT_EQ(Select({}), E_INVALIDARG);
    // The two usable faces come before the bad entry here and in the next two requests, so a
    // failure late in the list must also leave no trace of them.
    EXPECT_EQ(Select({top, bottom, nullptr}), E_INVALIDARG);
    EXPECT_EQ(Select({top, bottom, other.FaceAt({5, 5, 10})}), E_FAIL);
    EXPECT_EQ(Select({top, bottom, SetOf(part)}), E_FAIL);

    EXPECT_FALSE(ttrs);
    EXPECT_THAT(TTRSsIn(part), ElementsAre(kept));
    // This one RGE belongs to kept. A leftover from the failed requests, such as an RGE for
    // bottom, would raise the count.
    EXPECT_THAT(RGEsIn(part), SizeIs(1));
    EXPECT_THAT(KOVIContainer_var(part.Container())->ListMembers<KOVIMfBRep>(), SizeIs(1));
}

TEST_F(SelectionFactory, AnRGEThatGivesUpItsFaceIsNoLongerFoundOnIt)
{
    const KOVIRGE_var rge = RGEOf(top);
    const KOVIRGELifeCycleManagement_var lifeCycle{rge}, neighbour{RGEOf(bottom)};
    KOVIRGE_var found;
    // The question goes to the RGE of another face, which shows that the lookup depends on the
    // element passed in and not on the RGE asked.
    EXPECT_EQ(neighbour->FindRGEOfElement(top, found), S_OK);
    EXPECT_EQ(found, rge);

    lifeCycle->NotifyReplace();
    // Giving up the face a second time must change nothing.
    lifeCycle->NotifyReplace();
    EXPECT_EQ(neighbour->FindRGEOfElement(top, found), E_FAIL);
    // found still held rge from the lookup above, so a failed lookup has to clear it.
    EXPECT_FALSE(found);

    // The build enters the RGE under its face again; otherwise RGEOf(top) could not return the
    // same one.
    lifeCycle->AfterBuild();
    EXPECT_EQ(RGEOf(top), rge);
}

TEST_F(SelectionFactory, ARemovedRGELeavesTheTable)
{
    Support(top);
    const KOVITTRS_var wall = SupportAt(part, {25, 20, 10}), hole = Support(part.FeatureAt({25, 20, 10}));
    KOVIWEPDynamicManagerForRGEs_var table;
    SetOf(part)->GetDynamicManagerForRGEs(table);
    // The table counts cells, not RGEs: top has 1, the wall 2 for its two halves, and the hole
    // feature 1. Removing the hole therefore leaves 3, and removing the wall then leaves 1.
    EXPECT_EQ(table->GetCount(), 4);
    KOVRemoveFeature(hole);
    EXPECT_EQ(table->GetCount(), 3);
    KOVRemoveFeature(wall);
    EXPECT_EQ(table->GetCount(), 1);
}

} // namespace
