/*
 * Checks how products, instances and occurrences fit together, and what can be built on them:
 * linkable objects (PLOs), descriptors, connections and files. A product placed twice is one
 * shared object, so a change under one instance shows under the other, and an occurrence path is
 * needed to tell the two apart. The tests turn such paths into PLOs, descriptors and text and
 * back, then remove or unload what they point to and check that the lookups fail cleanly. The file
 * tests save a nested assembly with a connection and read it back.
 */
#include "Assembly.h"
#include "KOVBody.h"
#include "KOVDictionary.h"
#include "KOVDocument.h"
#include "KOVError.h"
#include "KOVOccurrenceServices.h"
#include "KOVProductFile.h"
#include "KOVRepresentation.h"
#include "MathMatchers.h"

#include <fstream>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

const KOVMathTransformation kQuarterTurn = KOVMathTransformation::Rotation({KOVMathO, KOVMathK}, KOVPI / 2);

// R holds S.1, turned a quarter and raised by 100, and S.2 at the origin. S holds the pin P.1 at x = 30.
class NestedProducts : public testing::Test {
protected:
    NestedProducts()
    {
        sub.Add(pin, "P.1", At(30, 0, 0));
        // The product of transformations applies the turn first and the lift second. P.1's origin
        // (30, 0, 0) thus goes to (0, 30, 0) and then to (0, 30, 100).
        root.Add(sub, "S.1", At(0, 0, 100) * kQuarterTurn);
        root.Add(sub, "S.2");
    }

    // Gives null if there is no single matching occurrence. The status of the call is dropped, so
    // callers test the result alone.
    KOVIPLMNavOccurrence_var OccurrenceIn(const KOVBaseUnknown_var& object, const Assembly& context) const
    {
        KOVIPLMNavOccurrence_var occurrence;
        KOVGetOccurrenceServices()->GetOccurrenceInContext(object, context.Product(), occurrence);
        return occurrence;
    }

    Part pin = Pin(10, 30);
    // Taken from the pin in its own frame, where the top lies at z = 30. It must be declared after
    // the pin.
    KOVIBRepAccess_var top = pin.FaceAt({0, 0, 30});
    Assembly sub{"S"}, root{"R"};
};

TEST(LonePart, IsItsOwnRootInstanceAndOwnerAlsoAfterReopening)
{
    Part part = Block(100, 60, 20);
    const KOVProductReference_var product = part.Product();
    // A part that no assembly holds stands in for its own instance and its own owner, so code that
    // walks up from a face ends at a product here too.
    EXPECT_THAT(product->ListInstancesOfReference(), ElementsAre(product));
    EXPECT_EQ(product->GetOwningProduct(), product);

    EXPECT_EQ(PathOf(part.FaceAt({50, 30, 20}))->GetTop(), product);
    part.Reopen();
    const KOVPathElement_var path = PathOf(part.FaceAt({50, 30, 20}));
    EXPECT_EQ(path->GetTop(), product);
    EXPECT_EQ(path->Search<KOVRepInstance>(), product->GetRepInstances().at(0));
}

TEST_F(NestedProducts, ComposePositionsAndAnnounceMoves)
{
    const KOVOccurrence_var occurrence = root["S.1/P.1"];
    EXPECT_THAT(occurrence->GetPosition() * KOVMathO, IsNear(KOVMathPoint{0, 30, 100}));

    int moves = 0;
    // The face serves as the subscriber, that is the object to which the callback is tied.
    occurrence->GetDispatcher()->AddCallback(top.get(), KOVNotificationDispatcher::GetConnexion(),
                                             [&] { ++moves; });
    // The position is given in the root's frame but stored in S. Undoing S.1's lift and quarter
    // turn takes (0, 40, 100) to (40, 0, 0), and since S.2 shares S and sits at the origin, its
    // pin shows up at exactly that point. S is what has changed, so its time is later than R's.
    ASSERT_EQ(occurrence->SetPosition(At(0, 40, 100)), S_OK);
    EXPECT_EQ(moves, 1);
    EXPECT_THAT(root["S.2/P.1"]->GetPosition() * KOVMathO, IsNear(KOVMathPoint{40, 0, 0}));
    EXPECT_GT(sub.Product()->GetModifiedTime(), root.Product()->GetModifiedTime());
}

TEST_F(NestedProducts, RefuseCyclesAndChangesWhenReadOnly)
{
    // R already holds S, so S holding R would close a loop; the answer is null.
    EXPECT_FALSE(sub.Product()->AddInstance(root.Product(), "R.1"));

    sub.Product()->SetReadOnly(true);
    EXPECT_FALSE(sub.Product()->AddInstance(pin.Product(), "P.2"));
    EXPECT_EQ(sub["P.1"]->SetPosition({}), E_FAIL);
    EXPECT_THROW(sub.Remove("P.1"), KOVException);
    // P.1 is an instance held by the read-only S, so its path cannot be edited. S.1 is held by R,
    // which is still open to changes.
    EXPECT_EQ(KOVPLMEditabilityServices::GetEditabilityStatus({root.Product(), root["S.1/P.1"]}), E_FAIL);
    EXPECT_EQ(KOVPLMEditabilityServices::GetEditabilityStatus({root.Product(), root["S.1"], top}), S_OK);
}

TEST_F(NestedProducts, FindAnOccurrenceOnlyWhereItIsUnambiguous)
{
    EXPECT_EQ(OccurrenceIn(pin.Product(), sub), sub["P.1"]);
    // The pin occurs under both S.1 and S.2, and with two candidates the answer is null rather
    // than the first one.
    EXPECT_FALSE(OccurrenceIn(pin.Product(), root));
    // A path from the larger assembly is cut down to the part below S: S.2/P.1 becomes P.1, and
    // S.2 itself becomes S's own root occurrence, which has the empty name.
    EXPECT_EQ(OccurrenceIn(root["S.2/P.1"], sub), sub["P.1"]);
    EXPECT_EQ(OccurrenceIn(root["S.2"], sub), sub[""]);
    EXPECT_FALSE(OccurrenceIn(sub["P.1"], root));

    root.Remove("S.1");
    EXPECT_EQ(OccurrenceIn(pin.Product(), root), root["S.2/P.1"]);
}

TEST_F(NestedProducts, ConvertBetweenPathPLOAndDescriptorWithoutLoss)
{
    const KOVIPrdLinkableObjectMediator_var plo = PLOOf(root["S.2/P.1"], top);
    EXPECT_EQ(plo->GetPLOType(), KOVTargetInRepPLO);
    EXPECT_EQ(InstanceNames(plo), "S.2/P.1");

    const auto descriptor = KOVOmbVOServices::GetVODescriptor(plo);
    EXPECT_EQ(descriptor->GetObject(), top);
    EXPECT_EQ(descriptor->GetOccurrence(), root["S.2/P.1"]);
    using Descriptor = PLMIOmbVirtualObjectDescriptor;
    // Going by way of a path or of text must give an equal descriptor; text that describes nothing
    // gives null.
    EXPECT_TRUE(
        descriptor->IsSameAs(Descriptor::MakeDescriptorFromConcreteOrVirtualObject(BuildPathOf(plo))));
    EXPECT_TRUE(descriptor->IsSameAs(Descriptor::FromText(descriptor->ToText())));
    EXPECT_FALSE(Descriptor::FromText("{}"));

    const auto other = KOVOmbVOServices::GetVODescriptor(PLOOf(root["S.1/P.1"], top));
    EXPECT_FALSE(descriptor->IsSameAs(other));
    // Both descriptors point at the same face of the same pin, so they differ in the component
    // path alone.
    EXPECT_TRUE(descriptor->HasSameRepresentation(other) && descriptor->HasSameRepInstance(other));
    EXPECT_FALSE(descriptor->HasSameComponentPath(other));

    KOVIPLOInfoFactory_var factory;
    KOVInstantiateComponent("KOVPrdLOFactory", factory);
    // The path starts at R, but the context asked for is S, so the leading S.2 is dropped.
    EXPECT_EQ(InstanceNames(factory->GetPLOOfPath(BuildPathOf(plo), sub.Product())), "P.1");
}

TEST_F(NestedProducts, GiveThePLOsLeafCellsInTheRootFrame)
{
    const auto leafOf = [&](const KOVIBRepAccess_var& face) {
        return BuildPathOf(PLOOf(root["S.1/P.1"], face))->Search<KOVIBRepAccess>();
    };
    const KOVIBRepAccess_var placedTop = leafOf(top), placedWall = leafOf(pin.FaceAt({0, 5, 15}));
    // The top's centre (0, 0, 30) goes to (30, 0, 30) in S, then to (0, 30, 30) by the turn and
    // (0, 30, 130) by the lift.
    EXPECT_THAT(placedTop->GetCell()->GetCentroid(), IsNear(KOVMathPoint{0, 30, 130}));
    EXPECT_EQ(placedTop->GetFeature(), top->GetFeature());
    // The two leaves come from separate PLOs, yet their cells are neighbours in one placed body.
    EXPECT_THAT(placedTop->GetBody()->GetAdjacentCells(placedTop->GetCell()),
                testing::UnorderedElementsAreArray(placedWall->GetCells()));
}

TEST_F(NestedProducts, MakeNoPLOOfAnEmptyOrBrokenPath)
{
    const KOVIPrdLinkableObjectFactory_var factory = KOVGetPLOFactory();
    KOVIPrdLinkableObjectMediator_var plo;
    EXPECT_EQ(factory->CreatePLO(root.Product(), {}, plo), E_FAIL);
    // P.1's instance is not a direct child of R: the step through S.1 or S.2 is missing, so the
    // path is broken.
    EXPECT_EQ(factory->CreatePLO(root.Product(), {sub["P.1"]->GetInstances().at(0)}, plo), E_FAIL);

    const KOVOccurrence_var occurrence = root["S.1/P.1"];
    plo = PLOOf(occurrence, top);
    sub.Remove("P.1");
    // The occurrence and the PLO outlive the instance they name. They stay valid objects, but
    // answer with nothing.
    EXPECT_FALSE(KOVAnswers<KOVIProduct>(KOVBaseUnknown_var{occurrence}));
    EXPECT_FALSE(BuildPathOf(plo));
    EXPECT_TRUE(plo->GetPathOfFirstInstances().IsEmpty());
}

TEST_F(NestedProducts, HideARepresentationThatIsNotInTheEditMode)
{
    const auto descriptor = KOVOmbVOServices::GetVODescriptor(PLOOf(root["S.1/P.1"], top));
    const KOVIAdpPLMIdentificator_var identificator = descriptor->ListPLMIdentificators()[3];
    const KOVRepReference_var representation = KOVRepReference::Of(top);

    // There are three stages: not loaded, the representation is not found at all; for
    // visualization, it is found but the face cannot be reached; for editing, the descriptor gives
    // the very same face again.
    representation->SetLoadMode(KOVLoadModeNone);
    EXPECT_FALSE(KOVDibPLMComponentsToolbox::FindInSession(identificator));
    representation->SetLoadMode(KOVLoadModeVisualization);
    EXPECT_EQ(KOVDibPLMComponentsToolbox::FindInSession(identificator), representation);
    EXPECT_FALSE(descriptor->GetObject());
    representation->SetLoadMode(KOVLoadModeEdit);
    EXPECT_EQ(descriptor->GetObject(), top);
}

TEST(Connections, ResolveTheirInputsUntilTheFaceOrTheInstanceGoes)
{
    Part plate = Block(100, 60, 20).WithHole(30, 30, 10);
    Assembly root{"R"};
    const KOVOccurrence_var occurrence = root.Add(plate, "A.1");
    const auto manager = KOVCreateMCXAssemblyManager::CreateAssemblyManager(root.Product());
    KOVIMCXAssemblyBase_var mcx;
    KOVIMSXAssemblyBase_var msx;
    ASSERT_EQ(manager->CreateMCX(mcx), S_OK);
    ASSERT_EQ(manager->CreateMSX(mcx, msx), S_OK);
    msx->SetInput(1, PLOOf(occurrence, plate.FaceAt({30, 35, 10})), nullptr);
    msx->SetInput(2, PLOOf(occurrence, plate.FaceAt({50, 30, 20})), nullptr);
    // A face is refused as an impact; SaveConnectedPin passes an instance instead.
    EXPECT_EQ(mcx->SetImpact(1, msx->GetInputPLO(1), nullptr), E_INVALIDARG);
    EXPECT_EQ(msx->ResolveInput(1), S_OK);

    // Deleting the hole takes away the wall that input 1 designates, as the point (30, 35, 10)
    // lies on it.
    plate.Delete(plate.FeatureAt({30, 35, 10}));
    plate.Update();
    EXPECT_EQ(msx->ResolveInput(1), E_FAIL);
    ASSERT_EQ(msx->RemoveInput(1), S_OK);
    // Removing the first input moves the second down to number 1, so this now resolves the plate's
    // top, which is still there.
    EXPECT_EQ(msx->ResolveInput(1), S_OK);

    root.Remove("A.1");
    EXPECT_EQ(msx->ResolveInput(1), E_FAIL);
    EXPECT_EQ(mcx->GetStatus().inputs, KOVMCXStatus::kUnresolved);

    root.Product()->SetReadOnly(true);
    EXPECT_EQ(manager->DeleteMCX(mcx), E_FAIL);
    EXPECT_EQ(manager->CreateMCX(mcx), E_FAIL);
}

// Saves R, in which a connection designates the top of a pin under S.1, and leaves nothing of it in session.
void SaveConnectedPin(const ProductFolder& folder)
{
    KOVBaseUnknown_WR original;
    {
        Part pin = Pin(10, 30);
        Assembly sub{"S"}, root{"R"};
        sub.Add(pin, "P.1", At(30, 0, 0));
        // Set only after the pin is in, because a read-only product takes no new instances. Adding
        // S to R changes R alone.
        sub.Product()->SetReadOnly(true);
        root.Add(sub, "S.1", At(0, 0, 100) * kQuarterTurn);
        root.Add(sub, "S.2");

        const auto manager = KOVCreateMCXAssemblyManager::CreateAssemblyManager(root.Product());
        KOVIMCXAssemblyBase_var mcx;
        KOVIMSXAssemblyBase_var msx;
        manager->CreateMCX(mcx);
        manager->CreateMSX(mcx, msx);
        mcx->SetImpact(1, PLOOf(root["S.1"]), nullptr);
        msx->SetInput(1, PLOOf(root["S.1/P.1"], pin.FaceAt({0, 0, 30})), nullptr);
        folder.Save(root);
        original = pin.Document();
    }
    // The weak reference shows that the pin's document has gone with the scope. Otherwise a later
    // test could find the part in session instead of loading it. The assertion ends just this
    // helper, not the calling test.
    ASSERT_TRUE(original.IsExpired());
}

TEST(ProductFile, BringsBackTheStructureAndLoadsPartsOnDemand)
{
    const ProductFolder first, second;
    SaveConnectedPin(first);
    // Saves again from a product opened for visualization alone. The temporary ends with the
    // statement, so the second folder has to hold all that the rest of the test reads.
    second.Save(first.Open(KOVLoadModeVisualization));

    const Assembly root = second.Open(KOVLoadModeVisualization);
    EXPECT_EQ(root["S.1"]->GetReference(), root["S.2"]->GetReference());
    EXPECT_TRUE(root["S.1"]->GetReference()->IsReadOnly());
    EXPECT_FALSE(PartDocumentOf(root["S.1/P.1"]));
    // Opening a file whose product is in session gives that same product, not a second copy.
    EXPECT_EQ(second.Open().Product(), root.Product());

    const KOVIMCXAssemblyBase_var mcx = root.Connections().at(0);
    EXPECT_THAT(ImpactsOf(mcx), ElementsAre("S.1"));
    const KOVIMCXBase_var connection{mcx};
    const KOVIMSXAssemblyBase_var msx{connection->ListChildren().at(0)};
    // The pin's part had no document up to here; resolving the input brings in the geometry that
    // the next check measures.
    ASSERT_EQ(msx->ResolveInput(1), S_OK);
    EXPECT_THAT(BuildPathOf(msx->GetInputPLO(1))->Search<KOVIBRepAccess>()->GetCell()->GetCentroid(),
                IsNear(KOVMathPoint{0, 30, 130}));
}

TEST(ProductFile, ReportsMissingAndDamagedFiles)
{
    const ProductFolder folder;
    KOVProductReference_var root;
    EXPECT_TRUE(FAILED(KOVProductFile::Open(folder.File(), root)));

    SaveConnectedPin(folder);
    for (const auto& entry : std::filesystem::directory_iterator{folder.File().parent_path()}) {
        SCOPED_TRACE(entry.path());
        // The temporary stream closes at the end of the statement, so the extra byte is on disk
        // before the file is opened.
        std::ofstream{entry.path(), std::ios::app} << ' ';
        EXPECT_TRUE(FAILED(KOVProductFile::Open(folder.File(), root)));
        EXPECT_THAT(KOVGetLastError()->GetNLSMessage(), HasSubstr("damaged"));
        EXPECT_FALSE(root);
        // Takes the added byte off again, so that one file at a time is damaged and the last
        // opening finds them all intact.
        std::filesystem::resize_file(entry.path(), std::filesystem::file_size(entry.path()) - 1);
    }
    EXPECT_EQ(KOVProductFile::Open(folder.File(), root), S_OK);
}

} // namespace
