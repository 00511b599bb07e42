/*
 * Checks a table that maps a cell, and on request the pair of cell and body, to an RGE. The
 * fixture builds two bodies of one point each, with a cell and an RGE for either, and the tests
 * put them in and look them up again. Entries go dead when a test lets go of its own handles, so
 * no other strong reference to these objects may be kept in the fixture.
 */
#include "KOVRGECellTable.h"

#include "KOVBody.h"
#include "KOVGeoFactory.h"
#include "KOVModeling.h"
#include "LooseRGE.h"

#include <gtest/gtest.h>

namespace {

class CellTable : public testing::Test {
protected:
    static KOVBody_var NewBody() { return KOVMakeBody(KOVCreateRMQContainer()->CreatePoint(KOVMathO)); }

    static KOVIRGE_var Found(const KOVRGECellTable& table, const KOVCell_var& cell, const KOVBody_var& body)
    {
        KOVIRGE_var rge;
        const HRESULT result = table.Find(cell, body, rge);
        EXPECT_EQ(result, rge ? S_OK : E_FAIL);
        return rge;
    }

    // The bodies stand before the cells because members are initialized in order of declaration
    // and the cells are read from them.
    KOVBody_var body = NewBody(), otherBody = NewBody();
    KOVCell_var cell = body->GetCells().front(), otherCell = otherBody->GetCells().front();
    KOVIRGE_var first = RGEOnCells({}), second = RGEOnCells({});
};

TEST_F(CellTable, TellsBodiesApartOnlyWhenAskedTo)
{
    for (const bool keyOnBody : {false, true}) {
        KOVRGECellTable table{1, keyOnBody};
        EXPECT_EQ(table.Insert(cell, body, first), S_OK);
        EXPECT_EQ(table.Insert(cell, otherBody, second), S_OK);
        EXPECT_EQ(table.GetCount(), keyOnBody ? 2 : 1);
        // Without the body in the key the second insert meets the first one's key and takes over
        // its entry, leaving one entry that holds second. With it there are two entries, and body
        // still leads to first.
        EXPECT_EQ(Found(table, cell, body), keyOnBody ? first : second);
        EXPECT_FALSE(Found(table, otherCell, body));
    }
}

TEST_F(CellTable, ReportsARemovedRGEAsStaleUntilItIsReplaced)
{
    KOVRGECellTable table;
    table.Insert(cell, body, first);
    first = nullptr;

    bool stale = false;
    EXPECT_EQ(table.Find(cell, body, first, &stale), E_FAIL);
    EXPECT_TRUE(stale);
    EXPECT_EQ(table.GetRGEAt(0, &first), E_FAIL);
    // The cell and body of the entry still live, so a dead RGE alone does not get it purged, and
    // Replace can fill it again.
    EXPECT_EQ(table.Purge(), S_FALSE);

    EXPECT_EQ(table.Replace(otherCell, body, second), E_FAIL);
    EXPECT_EQ(table.Replace(cell, body, second), S_OK);
    EXPECT_EQ(table.Find(cell, body, first, &stale), S_OK);
    EXPECT_FALSE(stale);
}

TEST_F(CellTable, KeepsNoCellAliveAndPurgesTheDead)
{
    KOVRGECellTable table;
    table.Insert(cell, body, first);
    table.Insert(otherCell, otherBody, second);
    cell = nullptr;
    body = nullptr;

    KOVBaseUnknown_var oldest;
    EXPECT_EQ(table.GetCellAt(0, &oldest), E_FAIL);
    EXPECT_EQ(table.Purge(), S_OK);
    EXPECT_EQ(table.GetCount(), 1);
    // With the dead entry gone, the entry of otherCell has moved up from index 1 to 0.
    EXPECT_EQ(table.GetCellAt(0, &oldest), S_OK);
    EXPECT_EQ(oldest, otherCell);
    EXPECT_EQ(Found(table, otherCell, nullptr), second);
}

TEST_F(CellTable, IsEmptiedByAPurgeThatFindsTwoEntriesWithOneKey)
{
    KOVRGECellTable table{1, /*keyOnBody*/ true};
    // Each temporary body dies at the end of its statement, which leaves two entries with the same
    // cell and no body to tell them apart.
    table.Insert(cell, NewBody(), first);
    table.Insert(cell, NewBody(), second);
    table.Insert(NewBody()->GetCells().front(), body, first);
    ASSERT_EQ(table.GetCount(), 3);

    EXPECT_EQ(table.Purge(), E_FAIL);
    EXPECT_EQ(table.GetCount(), 0);
}

TEST_F(CellTable, RemovesOnlyTheEntryMeant)
{
    KOVRGECellTable table;
    table.Insert(cell, body, first);
    table.Insert(otherCell, otherBody, second);

    // A given RGE must match the stored one, or the entry stays.
    EXPECT_EQ(table.Remove(cell, body, second), E_FAIL);
    EXPECT_EQ(table.Remove(nullptr, body), E_FAIL);
    EXPECT_EQ(table.RemoveAt(2), E_FAIL);
    EXPECT_EQ(table.RemoveAt(-1), E_INVALIDARG);
    EXPECT_EQ(table.Remove(cell, body, first), S_OK);
    EXPECT_FALSE(Found(table, cell, body));
    // Index 0 is now the entry of otherCell, since the one before it has been removed.
    EXPECT_EQ(table.RemoveAt(0), S_OK);
    EXPECT_FALSE(Found(table, otherCell, otherBody));
}

} // namespace
