/*
 * Checks the manager that finds the RGE of a picked geometry through a table of cells. A container
 * must be set first; the table is then filled by FillFromContainer or on a first lookup. Nothing
 * updates it when the model changes, so the tests add, repoint and remove entries by hand and
 * watch the count. The last two tests look up a face that was selected inside a user feature.
 */
#include "KOVCell.h"
#include "KOVIContainer.h"
#include "KOVIGeometricalElement.h"
#include "KOVPartDesign.h"
#include "KOVSpecServices.h"
#include "KOVTTRSQueries.h"
#include "KOVWEPDynamicManagerForRGEs.h"
#include "Tolerancing.h"
#include "Wireframe.h"

#include <gtest/gtest.h>

namespace {

// A manager of the test's own, which nobody keeps current.
class DynamicManager : public testing::Test {
protected:
    DynamicManager() { manager.SetContainer(KOVIContainer_var{part.Container()}); }

    KOVIRGE_var Find(const KOVBaseUnknown_var& geometry)
    {
        KOVIRGE_var rge;
        const HRESULT result = manager.GetRGEForGeometry(geometry, rge, true);
        // Success and a found RGE must go together, which is checked here for each lookup.
        EXPECT_EQ(result, rge ? S_OK : E_FAIL);
        return rge;
    }

    Part part = Block(100, 60, 20).WithHole(20, 20, 10);
    KOVIBRepAccess_var top = part.FaceAt({50, 30, 20});
    KOVIBRepAccess_var bottom = part.FaceAt({50, 30, 0});
    KOVIBRepAccess_var wall = part.FaceAt({25, 20, 10});
    // Made before the constructor body runs, so these two are in the container when the manager
    // gets it. Together they fill three entries, one for the top and one for each half of the
    // wall.
    KOVIRGE_var topRGE = RGEOf(top);
    KOVIRGE_var wallRGE = RGEOf(wall);
    KOVWEPDynamicManagerForRGEs manager;
};

TEST_F(DynamicManager, FindsAnRGEByAnyFormOfItsGeometry)
{
    const KOVISpecObject_var pad = part.FeatureAt({50, 30, 20}), hole = part.FeatureAt({25, 20, 10});
    const KOVISpecObject_var point = PointFeature(part, {1, 2, 3});
    // Both are created after SetContainer and are found nevertheless, because the table is filled
    // no earlier than the first lookup.
    const KOVIRGE_var holeRGE = RGEOf(hole), pointRGE = RGEOf(point);

    EXPECT_EQ(Find(top), topRGE);
    EXPECT_EQ(manager.GetCount(), 5);
    EXPECT_EQ(Find(top->GetCell()), topRGE);
    EXPECT_EQ(Find(ReferencedGeometryOf(topRGE)), topRGE);
    EXPECT_EQ(Find(top->DecodeIn(pad).at(0)), topRGE) << "the same face earlier in the history";
    for (const KOVIBRepAccess_var& half : wall->GetBRepAccesses())
        EXPECT_EQ(Find(half), wallRGE);
    EXPECT_EQ(Find(hole), holeRGE);
    EXPECT_EQ(Find(KOVIMfGeometryAccess_var(point)->GetBRepAccesses().at(0)), pointRGE);
    EXPECT_FALSE(Find(bottom));
    EXPECT_FALSE(Find(nullptr));
}

TEST_F(DynamicManager, AddsUnderOwnCellsAndOnlyRepointsAGivenOne)
{
    // Filled before the bottom face has its RGE, so the table does not know that one.
    manager.FillFromContainer();
    const KOVIRGE_var bottomRGE = RGEOf(bottom);
    EXPECT_FALSE(Find(bottom));
    // With a cell given and false as the last argument, an existing entry is pointed at another
    // RGE. The bottom cell has no entry yet, so this fails.
    EXPECT_EQ(manager.AddRGE(bottomRGE, bottom->GetCell(), false), E_FAIL);
    // With no cell given the RGE is entered under its own cells, which works once; the repeat
    // finds it there and fails.
    EXPECT_EQ(manager.AddRGE(bottomRGE, nullptr, true), S_OK);
    EXPECT_EQ(manager.AddRGE(bottomRGE, nullptr, true), E_FAIL);
    EXPECT_EQ(Find(bottom), bottomRGE);

    EXPECT_EQ(manager.AddRGE(bottomRGE, top->GetCell(), true), E_FAIL);
    // The top cell has an entry, which now leads to the RGE of the bottom face although its
    // geometry lies elsewhere.
    EXPECT_EQ(manager.AddRGE(bottomRGE, top->GetCell(), false), S_OK);
    EXPECT_EQ(Find(top), bottomRGE);
}

TEST_F(DynamicManager, ANewRGETakesOverTheEntryOfARemovedOne)
{
    manager.FillFromContainer();
    KOVRemoveFeature(Support(top));
    EXPECT_FALSE(Find(top));
    // The removed RGE leaves its entry behind, and the new one for the same cell moves into it.
    // The count therefore stays at three.
    EXPECT_EQ(manager.AddRGE(RGEOf(top), nullptr, true), S_OK);
    EXPECT_EQ(Find(top), RGEOf(top));
    EXPECT_EQ(manager.GetCount(), 3);
}

TEST_F(DynamicManager, RemovesAGivenCellOrElseOnlyDeadEntries)
{
    manager.FillFromContainer();
    // Without a cell, dead entries alone are cleared. Those of the wall are alive, so nothing goes
    // and the answer is S_FALSE.
    EXPECT_EQ(manager.RemoveRGE(wallRGE, nullptr), S_FALSE);
    EXPECT_EQ(manager.GetCount(), 3);
    EXPECT_EQ(manager.RemoveRGE(topRGE, top->GetCell()), S_OK);
    EXPECT_FALSE(Find(top));

    part.Delete(part.FeatureAt({25, 20, 10}));
    part.Update();
    // The two halves were the last entries, and both died with the hole. The call reports a
    // failure, yet the table is empty afterwards.
    EXPECT_EQ(manager.RemoveRGE(wallRGE, nullptr), E_FAIL);
    EXPECT_EQ(manager.GetCount(), 0);
}

TEST_F(DynamicManager, FailsWithoutContainerOrTable)
{
    KOVIRGE_var rge;
    KOVBaseUnknown_var cell;
    EXPECT_EQ(KOVWEPDynamicManagerForRGEs{}.GetRGEForGeometry(top, rge, false), E_FAIL);
    // The refused null leaves the earlier container in place, since the fill below still works.
    EXPECT_EQ(manager.SetContainer(nullptr), E_FAIL);

    manager.FillFromContainer();
    EXPECT_EQ(manager.GetCell(0, cell), S_OK);
    EXPECT_EQ(cell, top->GetCell());
    EXPECT_EQ(manager.RemoveAt(-1), E_INVALIDARG);

    manager.ChangeComponentState();
    // This drops the table itself: the count is -1 and not 0, and a lookup does not build a new
    // one.
    EXPECT_EQ(manager.GetCount(), -1);
    EXPECT_FALSE(Find(top));
    EXPECT_EQ(manager.AddRGE(topRGE, nullptr, false), E_FAIL);
    EXPECT_EQ(manager.GetRGE(0, rge), E_FAIL);
}

// A face selected in a boss that a user feature holds is found by the RGE of the finished face.
TEST(DynamicManagerOfAFunctionalShape, FindsWhatWasSelectedInside)
{
    const Part part = Block(100, 60, 20).WithBoss(25, 30, 20);
    const KOVISpecObject_var boss = part.FeatureAt({25, 40, 25});
    KOVGroupAsUserFeature({boss});
    const KOVIBRepAccess_var wall = part.FaceAt({25, 40, 25});
    const KOVIRGE_var rge = RGEOf(wall);
    // The same face as the boss alone has it, so the pick names the boss and not the finished
    // part. The assertion below makes sure of that, as the lookup would prove nothing otherwise.
    const KOVIBRepAccess_var inBoss = wall->DecodeIn(boss).at(0);
    ASSERT_EQ(inBoss->GetSelectingFeature(), boss);

    KOVWEPDynamicManagerForRGEs manager;
    manager.SetContainer(KOVIContainer_var{part.Container()});
    KOVIRGE_var found;
    EXPECT_EQ(manager.GetRGEForGeometry(inBoss, found, true), S_OK);
    EXPECT_EQ(found, rge);
}

// With a hole drilled after the user feature, the face selected in the boss goes by the cells of the part's
// last solid, where the RGE of the finished face lies.
TEST(DynamicManagerOfAFunctionalShape, FollowsWhatWasSelectedInsideToTheLastSolid)
{
    Part part = Block(100, 60, 20).WithBoss(25, 30, 20);
    const KOVISpecObject_var boss = part.FeatureAt({25, 40, 25});
    KOVGroupAsUserFeature({boss});
    // Drilled after the grouping, so that the part ends in a solid later than the user feature.
    // The face is picked after this step, in order to come from that last solid.
    part = part.WithHole(75, 30, 10);
    const KOVIBRepAccess_var wall = part.FaceAt({25, 40, 25});
    const KOVIRGE_var rge = RGEOf(wall);
    const KOVIBRepAccess_var inBoss = wall->DecodeIn(boss).at(0);
    ASSERT_EQ(inBoss->GetSelectingFeature(), boss);
    // The cells must differ, or a plain lookup by the cell of the pick would succeed without
    // following the history.
    ASSERT_NE(inBoss->GetCell(), wall->GetCell());

    KOVWEPDynamicManagerForRGEs manager;
    manager.SetContainer(KOVIContainer_var{part.Container()});
    KOVIRGE_var found;
    EXPECT_EQ(manager.GetRGEForGeometry(inBoss, found, true), S_OK);
    EXPECT_EQ(found, rge);
}

} // namespace
