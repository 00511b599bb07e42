/*
 * Follows the work mode status of TTRSs in a view while the parts they refer to are loaded,
 * reduced to a lighter mode or unloaded. One test reopens a saved assembly and loads the view
 * before the part. The others start from a fixture whose node spans two parts, change the load
 * mode of one or both, and compare the status of a connector with that of the node above it. The
 * load mode of an occurrence is shared state, so the order of the steps within a test matters.
 */
#include "KOVFeature.h"
#include "KOVIContainer.h"
#include "KOVITTRSWorkModeStatus.h"
#include "KOVRepresentation.h"
#include "KOVStartUp.h"
#include "KOVTTRSNames.h"
#include "ViewFixture.h"

namespace {

int StatusOf(const KOVBaseUnknown_var& object)
{
    const KOVITTRSWorkModeStatus_var workMode{object};
    int status = 0;
    EXPECT_EQ(workMode->GetStatus(&status), S_OK);
    return status;
}

TEST(WorkModeOnOpening, IsNotInSessionUntilThePartIsLoaded)
{
    const ProductFolder folder;
    {
        const DrilledBlocks saved;
        // The face and the hole are both selected in the first occurrence, which has no
        // displacement. Coordinates in the assembly are therefore those of the block.
        Node({saved.view.Support(PathIn(saved.first, saved.Top())),
              saved.view.Support(PathIn(saved.first, saved.Hole()))});
        saved.view.Update();
        folder.Save(saved.root);
    }

    // The second round also updates the view while the part is absent. That must neither lose the
    // stored geometry nor change the status.
    for (const bool updatedMeanwhile : {false, true}) {
        SCOPED_TRACE(updatedMeanwhile);
        const Assembly root = folder.Open(KOVLoadModeNone);
        // The product was opened with nothing loaded. Only the view is loaded here, before its
        // handle is made; the part stays out until later.
        SetLoadMode(root["Front"], KOVLoadModeEdit);
        const View view{root["Front"]};
        if (updatedMeanwhile) {
            // Without this the features could count as up to date, and the update would have
            // nothing to recompute.
            for (const KOVFeature_var& feature : KOVDocumentOf(view.Container())->ListFeatures())
                feature->SetUpToDate(false);
            view.Update();
        }
        for (const KOVITTRS_var& ttrs : view.TTRSs()) {
            EXPECT_EQ(StatusOf(ttrs), 64);
            EXPECT_EQ(ttrs->GetValidity(), 0x800);
        }
        // The node was created after its two supports, so it is the last in the list.
        const KOVITTRSWorkModeStatus_var node{view.TTRSs().back()};
        // The hole's axis meets the top plane at (30, 30, 20). The node still knows this point
        // although the part is not loaded.
        EXPECT_THAT(ElementsOf(node)->Point().value(), IsNear(KOVMathPoint{30, 30, 20}));
        bool reached = false;
        EXPECT_EQ(node->IsWorkModeReached(KOVLoadModeEdit, reached), E_FAIL);
        EXPECT_EQ(node->RequestWorkMode(KOVLoadModeEdit), E_FAIL);

        // Loading the part is enough to restore status and validity. The first round checks this
        // without any update of the view.
        SetLoadMode(root["A.1"], KOVLoadModeEdit);
        if (updatedMeanwhile)
            view.Update();
        for (const KOVITTRS_var& ttrs : view.TTRSs()) {
            EXPECT_EQ(StatusOf(ttrs), 1);
            EXPECT_EQ(ttrs->GetValidity(), 0);
        }
        EXPECT_THAT(ElementsOf(node)->Point().value(), IsNear(KOVMathPoint{30, 30, 20}));
    }
}

// The node joins a face of the block with the wall of a pin, so its status depends on two parts
// that can be loaded separately. The connector is the one below the block's face.
class WorkMode : public testing::Test, protected DrilledBlocks {
protected:
    Part _pin = Pin(10, 30);
    KOVOccurrence_var _pinned = root.Add(_pin, "P.1");
    KOVITTRS_var _top = view.Support(PathIn(first, Top()));
    KOVITTRSWorkModeStatus_var _node{Node({_top, view.Support(PathIn(_pinned, _pin.FaceAt({0, 5, 15})))})};
    KOVITTRSWorkModeStatus_var _connector{ConnectorUnder(_top)};
};

TEST_F(WorkMode, OfAConnectorIsPushedUpUnlessItsPartHasLeft)
{
    // Each row gives the mode to which the block is reduced, whether the block was modified after
    // the view's product, and the status expected of the connector. The same visualization mode
    // gives 4 for an older part and 8 for a newer one.
    struct Case {
        KOVRepresentationLoadMode mode;
        bool partIsNewer;
        int status;
    };
    const Case cases[] = {{KOVLoadModeBrowse, true, 2},
                          {KOVLoadModeVisualization, false, 4},
                          {KOVLoadModeVisualization, true, 8},
                          {KOVLoadModeIndexedVisualization, false, 4},
                          {KOVLoadModeCoarseVisualization, true, 8},
                          {KOVLoadModeNone, false, 64}};
    for (const auto& [mode, partIsNewer, status] : cases) {
        SCOPED_TRACE(status);
        // Brings the block back from the mode of the previous row. The assertion makes sure that
        // the row does not start from a leftover status.
        SetLoadMode(first, KOVLoadModeEdit);
        ASSERT_EQ(StatusOf(_node), 1);
        // The product is marked first and the part second, which makes the part the newer of the
        // two. Without the second mark the product is newer, even if an earlier row modified the
        // part.
        view.Product()->MarkModified();
        if (partIsNewer)
            KOVRepReference::Of(block.Document())->MarkModified();

        SetLoadMode(first, mode);
        // The connector keeps its old status after the change of mode until it is told to
        // recompute.
        EXPECT_EQ(StatusOf(_connector), 1);
        EXPECT_EQ(_connector->RecomputeStatus(), S_OK);
        EXPECT_EQ(StatusOf(_connector), status);
        // The pin stays at 1, so for 2, 4 and 8 the node shows the block's status. A connector at
        // 64 does not pass its status up, and the node remains at 1.
        EXPECT_EQ(StatusOf(_node), status == 64 ? 1 : status);
        EXPECT_EQ((_top->GetValidity() & 0x800) != 0, status == 8);
    }
}

TEST_F(WorkMode, IsRequestedForEveryPartAndTheWorstStatusCounts)
{
    // Makes the view newer than the parts, so that a part in visualization mode gives 4 below and
    // not 8.
    view.Product()->MarkModified();
    ASSERT_EQ(StatusOf(_node), 1);
    EXPECT_EQ(_node->RequestWorkMode(KOVLoadModeBrowse), S_OK);
    EXPECT_EQ(StatusOf(_node), 2);
    // Only the block goes down further. The node now has one part at 2 and one at 4, and reports
    // 4.
    EXPECT_EQ(_connector->RequestWorkMode(KOVLoadModeVisualization), S_OK);
    EXPECT_EQ(StatusOf(_node), 4);

    for (const auto& [asked, expected] : {std::pair{1, true}, {2, false}, {-1, false}}) {
        // Starts as the opposite of the expected answer, so that a call that writes nothing is
        // noticed.
        bool reached = !expected;
        EXPECT_EQ(_node->IsWorkModeReached(asked, reached), S_OK);
        EXPECT_EQ(reached, expected) << asked;
    }
    // The requests act on one connector in turn, so the order of the rows is part of the test: the
    // request with 6 is made after three that were refused.
    for (const auto& [asked, result] :
         {std::pair{1, S_FALSE}, {0, E_FAIL}, {4, E_FAIL}, {5, E_FAIL}, {6, S_OK}})
        EXPECT_EQ(_connector->RequestWorkMode(asked), result) << asked;

    EXPECT_EQ(_node->RequestWorkMode(KOVLoadModeEdit), S_OK);
    EXPECT_EQ(StatusOf(_node), 1);
    // Loading the pin again must lead back to the document that the fixture still holds, not to a
    // second copy.
    EXPECT_EQ(PartDocumentOf(_pinned), _pin.Document());
}

TEST_F(WorkMode, ListsTheConnectorsOnFacesOnly)
{
    // Three connectors lie below this node: two on faces and one on the hole feature. Two modes
    // are expected below, so the hole's does not count.
    const KOVITTRSWorkModeStatus_var all{Node({_node, view.Support(Hole())})};
    SetLoadMode(_pinned, KOVLoadModeVisualization);
    KOVRawCollint modes;
    EXPECT_EQ(all->ListConnectorModes(modes), S_OK);
    EXPECT_THAT(modes, testing::UnorderedElementsAre(0, 1));

    KOVListPtrKOVIAdpPLMIdentificator identificators;
    EXPECT_EQ(all->ListPLMIdentificators(identificators), S_OK);
    // Two entries for each of the two faces. The list counts from 1, so index 4 is the last, and
    // the pin comes before the block although the node was given the block's face first.
    ASSERT_EQ(identificators.Size(), 4);
    EXPECT_EQ(identificators[2]->GetIdentifier(), _pin.Document()->GetUuid());
    EXPECT_EQ(identificators[4]->GetIdentifier(), block.Document()->GetUuid());
}

TEST_F(WorkMode, HasNothingToReportInAPart)
{
    const KOVITTRSWorkModeStatus_var top{Support(Top())};
    EXPECT_EQ(StatusOf(top), 1);
    EXPECT_EQ(top->RequestWorkMode(KOVLoadModeEdit), E_FAIL);
    EXPECT_EQ(top->GetStatus(nullptr), E_FAIL);

    // With no RGE below it, a TTRS has no connector to list, and says so without failing.
    const KOVITTRSWorkModeStatus_var bare{
        KOVCreateEarlySpec("Bare", KOVLateType::kTTRS, KOVIContainer_var{block.Container()})};
    KOVRawCollint modes;
    KOVListPtrKOVIAdpPLMIdentificator identificators;
    EXPECT_EQ(bare->ListConnectorModes(modes), S_OK);
    EXPECT_EQ(bare->ListPLMIdentificators(identificators), S_OK);
    EXPECT_TRUE(modes.IsEmpty() && identificators.IsEmpty());
}

} // namespace
