/*
 * Builds a small tree of TTRSs over a row of holes in one block and checks the static services
 * that read such trees. The fixture makes the part, then the supports, then the nodes, so each
 * test starts from a fresh tree and adds its own nodes or representation links. Down the tree the
 * tests list components; up it they look for the nodes composed of a TTRS; across it they follow
 * the links from a TTRS to its representers. Results come back in list or flag arguments beside a
 * status, and the tests pin both, including what a failed call leaves behind.
 */
#include "KOVDictionary.h"
#include "KOVIContainer.h"
#include "KOVISpecAttrAccess.h"
#include "KOVMmrTTRSImpl.h"
#include "KOVSpecServices.h"
#include "KOVStartUp.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSStructServices.h"
#include "Tolerancing.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

using Services = KOVTTRSStructServices;

// root = {a, b}, b = {c, d}; x, y and z stand apart.
class Structure : public testing::Test {
protected:
    // Index 0 picks the wall at x = 12.5 and index 5 the one at 62.5, so six indices reach six
    // different holes.
    KOVITTRS_var Hole(int index) { return SupportAt(_part, {12.5 + 10 * index, 10, 5}); }

    // EXPECT_EQ is used because ASSERT_EQ cannot stand in a function that returns a value.
    static std::vector<KOVITTRS_var> Representers(const KOVITTRS_var& ttrs, int options,
                                                  bool skipComposed = false)
    {
        KOVITTRSList_var list;
        EXPECT_EQ(Services::GetRepresentingTTRS(ttrs, options, list, skipComposed), S_OK);
        return {list->begin(), list->end()};
    }

    // Members are initialised in the order of their declaration. The part must stay above the
    // holes picked on it, and _b above _root, which contains it.
    Part _part = Block(70, 20, 10).WithHoleGrid(10, 10, 6, 1, 10, 0, 5);
    KOVITTRS_var _a = Hole(0), _c = Hole(1), _d = Hole(2), _x = Hole(3), _y = Hole(4), _z = Hole(5);
    KOVITTRS_var _b = Node({_c, _d}), _root = Node({_a, _b});
};

TEST_F(Structure, IsScannedLastComponentFirst)
{
    const auto scan = [](const KOVITTRS_var& ttrs, KOVTTRSScanComponentsMode mode) {
        KOVListValKOVBaseUnknown_var list;
        EXPECT_EQ(Services::GetComponentsList(ttrs, mode, list), S_OK);
        return list;
    };
    const auto rge = FirstComponentOf<KOVIRGE>;
    // The result reads from the last component back: b comes before a, and within b, d before c.
    EXPECT_THAT(scan(_root, KOVScanSupports), ElementsAre(_d, _c, _a));
    EXPECT_THAT(scan(_root, KOVScanNodes), ElementsAre(_b));
    // A node follows its own components, so b stands after d and c.
    EXPECT_THAT(scan(_root, KOVScanAllTTRS), ElementsAre(_d, _c, _b, _a));
    EXPECT_THAT(scan(_root, KOVScanRGEs), ElementsAre(rge(_d), rge(_c), rge(_a)));

    // A TTRS comes once, but an RGE once for each support that has it.
    const KOVITTRS_var pair = SupportOfFaces(_part, {{12.5, 10, 5}, {22.5, 10, 5}});
    // The pair comes first and gives its RGEs in their own order, a's hole and then c's. The
    // support c stands both in b and directly in the node, but is scanned once, in its place after
    // d.
    EXPECT_THAT(scan(Node({_b, _c, pair}), KOVScanRGEs), ElementsAre(rge(_a), rge(_c), rge(_d), rge(_c)));
}

TEST_F(Structure, FailedScansLeaveTheListAsItWas)
{
    KOVIUnknownList_var list;
    // A support has no components to scan, which counts as a failure and leaves the list null.
    EXPECT_EQ(Services::GetComponentsList(_a, KOVScanSupports, list), E_FAIL);
    EXPECT_FALSE(list);
    ASSERT_EQ(Services::GetComponentsList(_root, KOVScanNodes, list), S_OK);
    EXPECT_EQ(Services::GetComponentsList(_root, static_cast<KOVTTRSScanComponentsMode>(4), list), E_FAIL);
    EXPECT_EQ(Services::GetComponentsList(nullptr, KOVScanRGEs, list), E_FAIL);
    ASSERT_EQ(Services::GetComponentsList(_b, KOVScanSupports, list), S_OK);
    // b is left from the scan of nodes, untouched by the two failures. The last scan put d and c
    // in front of it.
    EXPECT_THAT(std::vector(list->begin(), list->end()), ElementsAre(_d, _c, _b));
}

TEST_F(Structure, ListsHoldEachTTRSOnce)
{
    KOVITTRSList_var list;
    EXPECT_EQ(Services::AddTTRSInList(_c, list), S_OK);
    EXPECT_EQ(Services::AddTTRSInList(_c, list), E_FAIL);
    // Each new TTRS goes to the front: root before c, then a, b and d. c is already listed and
    // keeps its place.
    EXPECT_EQ(Services::RetrieveParentTTRS(_root, list, true), S_OK);
    // Everything under b is listed by now, so nothing can be added and the call fails.
    EXPECT_EQ(Services::RetrieveParentTTRS(_b, list, false), E_FAIL);
    // Merging appends instead, and passes over duplicates without failing: a is known, and x is
    // added once.
    EXPECT_EQ(Services::MergeKOVITTRSLists(KOVCreateKOVITTRSList({_a, _x, _x}), list), S_OK);
    EXPECT_THAT(std::vector(list->begin(), list->end()), ElementsAre(_d, _b, _a, _root, _c, _x));

    bool found = false;
    EXPECT_EQ(Services::Search(list, _x, found), S_OK);
    EXPECT_TRUE(found);
    // A missing TTRS is no error; only the flag tells.
    EXPECT_EQ(Services::Search(list, _y, found), S_OK);
    EXPECT_FALSE(found);
}

TEST_F(Structure, IsWalkedUpThroughComponentsOnly)
{
    // This link must not count as composition, so x has to stay out of the list below.
    _x->SetRepresentedTTRS(_c);
    KOVITTRSList_var list;
    EXPECT_EQ(Services::GetTTRSComposedOfTTRS(_root, list), E_FAIL);
    ASSERT_EQ(Services::GetTTRSComposedOfTTRS(_c, list), S_OK);
    EXPECT_THAT(std::vector(list->begin(), list->end()), ElementsAre(_b, _root));

    bool included = true;
    // Inclusion compares components: c and d are both in the new node, though b itself is not. The
    // node also contains c, so it is made only after the walk up from c has been checked.
    Services::IncludedTTRS(_b, Node({_a, _c, _d}), included);
    EXPECT_TRUE(included);
    // The components of root are a and b; c and d lie one level deeper and do not count.
    Services::IncludedTTRS(_b, _root, included);
    EXPECT_FALSE(included);
}

TEST_F(Structure, IsWalkedUpOnceThroughANodeThatADamagedDocumentListsAmongItsOwnComponents)
{
    // b has two components, so position 3 adds b itself behind c and d. A walk that did not
    // remember its visits would circle there.
    ASSERT_EQ(KOVISpecAttrAccess_var(_b)->SetSpecObject(KOVAttr::kComponents, KOVISpecObject_var{_b}, 3),
              S_OK);
    KOVITTRSList_var list;
    ASSERT_EQ(Services::GetTTRSComposedOfTTRS(_c, list), S_OK);
    EXPECT_THAT(std::vector(list->begin(), list->end()), ElementsAre(_b, _root));

    _x->SetRepresentedTTRS(_c);
    EXPECT_THAT(Representers(_root, Services::kDirectOfComponents), ElementsAre(_x));
}

// A TTRS of another implementation, whose component list reads empty.
class ListsNoComponents : public KOVMmrTTRSImpl {
public:
    // Success with no entries is the point: the caller must tell this from a list that it failed
    // to read.
    HRESULT GetComponents(KOVListValKOVBaseUnknown_var& components) override
    {
        components.RemoveAll();
        return S_OK;
    }
};

TEST_F(Structure, HoldsNothingInAnEmptyListButLearnsNothingFromOneThatCannotBeRead)
{
    const KOVRegistration foreign{"Tests", KOVTie<ListsNoComponents, KOVITTRS>::Extending("EmptyTTRS")};
    const KOVIContainer_var container{_part.Container()};
    const KOVITTRS_var empty{KOVCreateEarlySpec("Empty", "EmptyTTRS", container)},
        unread{KOVCreateEarlySpec("Unread", KOVLateType::kTTRS, container)};
    // Starting from true shows that an unreadable list on either side leaves the answer standing,
    // while the readable empty one turns it to false.
    bool included = true;
    EXPECT_EQ(Services::IncludedTTRS(_b, unread, included), S_OK);
    EXPECT_TRUE(included);
    EXPECT_EQ(Services::IncludedTTRS(unread, _b, included), S_OK);
    EXPECT_TRUE(included);
    EXPECT_EQ(Services::IncludedTTRS(_b, empty, included), S_OK);
    EXPECT_FALSE(included);
}

TEST_F(Structure, FindsTheRepresentersThatTheOptionsAskFor)
{
    _x->SetRepresentedTTRS(_b);
    _y->SetRepresentedTTRS(_x);
    _z->SetRepresentedTTRS(_root);
    EXPECT_THAT(Representers(_b, 0), IsEmpty());
    EXPECT_THAT(Representers(_b, Services::kDirect), ElementsAre(_x));
    // Indirect representers come without the direct ones: y represents x, which represents b, and
    // x is not listed.
    EXPECT_THAT(Representers(_b, Services::kIndirect), ElementsAre(_y));
    EXPECT_THAT(Representers(_root, Services::kDirect | Services::kDirectOfComponents), ElementsAre(_x, _z));
    EXPECT_THAT(Representers(_root, Services::kIndirectOfComponents), ElementsAre(_y));

    const KOVITTRS_var flat = Node({_a, _c, _d});
    // Nothing represents a, c or d themselves. x and z are found through b and root, the nodes
    // composed of them, which skipComposed leaves out.
    EXPECT_THAT(Representers(flat, Services::kDirectOfComponents), UnorderedElementsAre(_x, _z));
    EXPECT_THAT(Representers(flat, Services::kDirectOfComponents, /*skipComposed*/ true), IsEmpty());
}

TEST_F(Structure, RepresentersThatFormARingEndTheWalk)
{
    ASSERT_EQ(_x->SetRepresentedTTRS(_y), S_OK);
    StoreRepresentedTTRS(_y, _x);
    // y represents x, and the next step leads back to x, which is not listed as its own
    // representer.
    EXPECT_THAT(Representers(_x, Services::kDirect | Services::kIndirect), ElementsAre(_y));
}

TEST_F(Structure, ARemovedTTRSHasNoRepresentersToList)
{
    ASSERT_EQ(KOVRemoveFeature(_x), S_OK);
    KOVITTRSList_var list;
    // A removed TTRS is an error, unlike a live one without matches, which gives S_OK and an empty
    // list.
    EXPECT_EQ(Services::GetRepresentingTTRS(_x, Services::kDirect, list, false), E_FAIL);
}

} // namespace
