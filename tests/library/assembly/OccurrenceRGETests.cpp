/*
 * Covers RGEs that designate a whole occurrence instead of a face. Creating one in a part's set
 * also records a connection in a product, normally the one in which the part and the occurrence
 * meet, and the RGE finds its occurrence through it. The tests follow that link when things are
 * moved, deleted, saved or used in a larger assembly, and check that a refusal leaves neither an
 * RGE nor a connection. The factory does both steps; the services are called directly only where a
 * single step has to fail.
 */
#include "Connections.h"
#include "KOVDictionary.h"
#include "KOVDocument.h"
#include "KOVIRGETopology.h"
#include "KOVITTRS3DGeoVisu.h"
#include "KOVITTRSSet.h"
#include "KOVIWEPDynamicManagerForRGEs.h"
#include "KOVIWEPMCXCreationManager.h"
#include "KOVRGEGeometryServices.h"
#include "KOVRep.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using OccurrenceRGE = AssemblyTest;

TEST_F(OccurrenceRGE, IsRecordedInAConnectionOfTheCommonFather)
{
    const KOVIRGE_var rge = RGEIn(block, root["P.1"]);
    ASSERT_TRUE(rge);
    EXPECT_EQ(Stored(rge, "Type"), 6);
    EXPECT_EQ(StoredClass(rge), KOVMmrComplexTTRSClass);
    EXPECT_EQ(Stored(rge, "ReferenceType"), 3);
    EXPECT_EQ(ReferencedGeometryOf(rge), root["P.1"]);

    // A.1 and P.1 meet in the root, so the connection is there, with the pin as its one impact.
    // Children are counted from 1.
    ASSERT_EQ(root.Connections().size(), 1);
    const KOVIMCXBase_var mcx{root.Connections().front()};
    EXPECT_EQ(mcx->GetTypeName(), "UserDefined");
    EXPECT_THAT(ImpactsOf(mcx), ElementsAre("P.1"));
    const KOVIMSXBase_var msx{mcx->GetRootMAX()->GetChild(1)};
    EXPECT_EQ(InputOf(msx), root["P.1"]);
    EXPECT_EQ(mcx->GetRootMAX()->GetTypeCode(), 6);
    EXPECT_EQ(msx->GetTypeCode(), 6);

    EXPECT_THAT(ElementsOf(rge)->Point().value(), IsNear(KOVMathPoint{30, 30, 20}));
    // No update follows the move: the point is read through the occurrence and is right at once.
    root["P.1"]->SetPosition(At(70, 40, 20));
    EXPECT_THAT(ElementsOf(rge)->Point().value(), IsNear(KOVMathPoint{70, 40, 20}));
    const KOVIRGETopology_var topology{rge};
    KOVMathTransformation place;
    EXPECT_EQ(topology->GetTransformation(place), S_OK);
    // The pin is shifted but not turned, so the place just adds (70, 40, 20) to the point.
    const KOVMathPoint moved = place * KOVMathPoint{1, 2, 3};
    EXPECT_THAT(moved, IsNear(KOVMathPoint{71, 42, 23}));
}

TEST_F(OccurrenceRGE, IsShownWhereTheOccurrenceStandsSeenFromItsPart)
{
    // The pin, 10 wide and 30 high, stands at (30, 30, 20) in the root: the middle of its box is 15 above.
    const KOVIRGE_var rge = RGEIn(block, root["P.1"]);
    const KOVITTRS_var support = SupportIn(block, {rge});
    for (const KOVMathPoint& blockAt : {KOVMathO, KOVMathPoint{100, 0, 0}}) {
        root["A.1"]->SetPosition(At(blockAt.x, blockAt.y, blockAt.z));
        const KOV3DBagRep_var bag = KOVITTRS3DGeoVisu_var(rge)->GetRepDefault();
        ASSERT_TRUE(bag);
        ASSERT_EQ(bag->GetChildren().size(), 1U);
        EXPECT_TRUE(KOVAnswers<KOV3DBagRep>(bag->GetChildren().front())) << "in a bag of its own";

        // Positions are wanted in the block's own coordinates: with the block at (100, 0, 0) the
        // centre is (30 - 100, 30, 35) = (-70, 30, 35).
        const KOVMathPoint expected = KOVMathPoint{30, 30, 35} - blockAt.AsVector();
        EXPECT_LT(bag->GetBoundingSphere().GetCenter().DistanceTo(expected), 1e-3);
        KOVMathPoint centre;
        EXPECT_EQ(KOVITTRS3DGeoVisu_var(support)->GetRepCenter(centre.x, centre.y, centre.z), S_OK);
        EXPECT_LT(centre.DistanceTo(expected), 1e-3);
    }
}

TEST_F(OccurrenceRGE, HeldByTheProductOfItsSetIsShownInThatProduct)
{
    // The block holds a frame S.1 raised by 50, and in it a pin at (10, 10): in the block the pin stands at
    // (10, 10, 50), the middle of its box 15 above, whatever the block's place in the root.
    Assembly frame{"S"};
    frame.Add(Pin(10, 30), "I.1", At(10, 10, 0));
    // The part's product is wrapped as an assembly so that it can hold the frame beside its own
    // geometry.
    Assembly{block.Product()}.Add(frame, "S.1", At(0, 0, 50));
    root["A.1"]->SetPosition(At(100, 0, 0));

    const KOVIRGE_var rge = RGEIn(block, root["A.1/S.1/I.1"]);
    ASSERT_TRUE(rge);
    const KOV3DBagRep_var bag = KOVITTRS3DGeoVisu_var(rge)->GetRepDefault();
    ASSERT_TRUE(bag);
    ASSERT_EQ(bag->GetChildren().size(), 1U);
    // The frame gives 50 and the half height 15, hence 65. The 100 by which the block was moved
    // must not appear.
    EXPECT_LT(bag->GetBoundingSphere().GetCenter().DistanceTo({10, 10, 65}), 1e-3);
}

struct UpdateListener : KOVIRGEAssemblyUpdate {
    HRESULT UpdateProduct(const KOVBaseUnknown_var&) override { return E_NOTIMPL; }
    HRESULT UpdateLocally() override { return E_NOTIMPL; }
    HRESULT UpdateConnection(const KOVBaseUnknown_var& mcx) override
    {
        heard = mcx;
        return S_OK;
    }

    // Static, because the listener object is made through the registration and the test never
    // holds it. The reference is weak, so that listening does not keep the connection alive.
    static inline KOVBaseUnknown_WR heard;
};

TEST_F(OccurrenceRGE, HandsItsConnectionToTheAssemblyUpdate)
{
    // Has to stand before the RGE is made, as the connection is handed over during the creation,
    // and ends with the scope so that other tests do not meet it.
    const KOVRegistration listener{"Tests",
                                   KOVTie<UpdateListener, KOVIRGEAssemblyUpdate>::Extending("KOVMmrRGE")};
    RGEIn(block, root["P.1"]);
    EXPECT_EQ(UpdateListener::heard.Lock(), root.Connections().at(0));
}

TEST_F(OccurrenceRGE, CarriesASupportUntilItsInstanceIsDeleted)
{
    const KOVIRGE_var rge = RGEIn(block, root["P.1"]);
    const KOVITTRS_var support = SupportIn(block, {rge});
    block.Update();
    EXPECT_EQ(StoredClass(support), KOVMmrComplexTTRSClass);
    EXPECT_EQ(support->GetValidity(), 0);
    EXPECT_TRUE(SetOf(block)->HasAggregatedRGEsInMCX());

    root.Remove("P.1");
    // Marked by hand, so that the update computes the support again and notices the missing
    // occurrence.
    const KOVISpecObject_var feature{support};
    feature->SetUpToDate(false);
    block.Update();
    EXPECT_FALSE(ReferencedGeometryOf(rge));
    // Only this bit is checked; others may be set beside it.
    EXPECT_TRUE(support->GetValidity() & 0x200);
}

TEST(StoredOccurrenceRGE, DesignatesItsOccurrenceAfterReopening)
{
    const ProductFolder folder;
    KOVBaseUnknown_WR original;
    {
        const BlockAndPin made;
        original = RGEIn(made.block, made.root["P.1"]);
        folder.Save(made.root);
    }
    // The weak reference proves that the RGE made above is gone, so the one found after reopening
    // was read from the folder.
    ASSERT_TRUE(original.IsExpired());

    const Assembly root = folder.Open();
    const auto rges = Answering<KOVIRGE>(PartDocumentOf(root["A.1"])->ListFeatures());
    EXPECT_EQ(ReferencedGeometryOf(rges.at(0)), root["P.1"]);
    ASSERT_EQ(root.Connections().size(), 1);
    const KOVIMCXBase_var mcx{root.Connections().front()};
    EXPECT_EQ(mcx->GetTypeName(), "UserDefined");
    EXPECT_THAT(ImpactsOf(mcx), ElementsAre("P.1"));
    EXPECT_EQ(InputOf(mcx->GetRootMAX()->GetChild(1)), root["P.1"]);
}

TEST_F(OccurrenceRGE, OfItsOwnProductIsRefusedAndLeavesNothing)
{
    for (const KOVConnectionLocation location : {KOVAboveConnectedProducts, KOVInAnnotatedProduct}) {
        SetLocation(location);
        // Without this the error of the first pass could pass for that of the second.
        KOVCleanLastError();
        EXPECT_FALSE(RGEIn(block, root["A.1"]));
        EXPECT_EQ(KOVGetLastError()->GetMsgKey(), "SelfPointingInputSelection");
        EXPECT_THAT(KOVGetLastError()->GetNLSMessage(), testing::HasSubstr("from within itself"));
        // A refusal must undo everything: no RGE in the set, and no connection in the root or in
        // the block's product, the two places the settings lead to.
        EXPECT_THAT(RGEsIn(block), IsEmpty());
        EXPECT_THAT(root.Connections(), IsEmpty());
        EXPECT_THAT(Assembly{block.Product()}.Connections(), IsEmpty());
    }
}

TEST_F(OccurrenceRGE, IsRefusedWhereAProductIsReadOnly)
{
    KOVIRGE_var rge;
    KOVIMSXAssemblyBase_var msx;
    // Made without geometry, so that the step that records it in a connection can be called, and
    // can fail, on its own.
    RGEFactoryOf(block)->CreateRGEFeature(rge, KOVMmrComplexTTRSClass, static_cast<KOVMmrRGEType>(6));
    KOVBaseUnknown_var unlinked;
    EXPECT_EQ(rge->GetReferencedGeometry(unlinked), E_FAIL);
    EXPECT_EQ(services->CreateCorrespondingTTRSInMCX(rge, nullptr, msx), E_INVALIDARG);

    root.Product()->SetReadOnly(true);
    EXPECT_EQ(services->CreateCorrespondingTTRSInMCX(rge, root["P.1"], msx), E_FAIL);
    // Released first, so that the next refusal is due to the block's product, which holds the RGE,
    // and not to the root, where the connection would go.
    root.Product()->SetReadOnly(false);
    block.Product()->SetReadOnly(true);
    EXPECT_TRUE(FAILED(services->CreateCorrespondingTTRSInMCX(rge, root["P.1"], msx)));
    EXPECT_EQ(KOVGetLastError()->GetMsgKey(), "NotAllowedCreationInReadOnly");
    EXPECT_THAT(root.Connections(), IsEmpty());
}

TEST_F(OccurrenceRGE, IsRecordedInItsOwnProductWhenTheSettingSaysSo)
{
    SetLocation(KOVInAnnotatedProduct);
    const KOVIRGE_var rge = RGEIn(block, root["P.1"]);
    EXPECT_EQ(ReferencedGeometryOf(rge), root["P.1"]);
    EXPECT_THAT(root.Connections(), IsEmpty());

    const KOVIMCXAssemblyBase_var mcx = Assembly{block.Product()}.Connections().at(0);
    EXPECT_THAT(ImpactsOf(mcx), ElementsAre("P.1"));
    // The block's product does not contain P.1, so the connection needs a context to reach it: the
    // occurrence A.1, for the impact and for the leaf's input alike.
    EXPECT_EQ(InstanceNames(mcx->GetImpactContext(1)), "A.1");
    EXPECT_EQ(InstanceNames(LeavesOf(mcx).at(0)->GetInputContext(1)), "A.1");
}

TEST_F(OccurrenceRGE, InASubAssemblyIsRecordedThereAndSeenFromTheRoot)
{
    Assembly top{"T"};
    top.Add(root, "R.1", At(0, 0, 100));
    top.Add(Pin(4, 10), "Q.1");

    // Block and pin meet in R, so the connection is stored there and names the pin from R, as P.1.
    // The RGE still answers with the occurrence seen from T.
    const KOVIRGE_var sibling = RGEIn(block, top["R.1/P.1"]);
    EXPECT_EQ(ReferencedGeometryOf(sibling), top["R.1/P.1"]);
    EXPECT_THAT(ImpactsOf(root.Connections().at(0)), ElementsAre("P.1"));
    EXPECT_THAT(top.Connections(), IsEmpty());

    // Q.1 shares nothing with the block below T, so this connection goes to T.
    const KOVIRGE_var uncle = RGEIn(block, top["Q.1"]);
    EXPECT_EQ(ReferencedGeometryOf(uncle), top["Q.1"]);
    EXPECT_THAT(ImpactsOf(top.Connections().at(0)), ElementsAre("Q.1"));
}

TEST_F(OccurrenceRGE, OfAnAssemblyUsedTwiceIsSeenInItsFirstUse)
{
    // Made while R was the root; the two uses added afterwards are both possible readings, and the
    // first one wins.
    const KOVIRGE_var rge = RGEIn(block, root["P.1"]);
    Assembly top{"T"};
    top.Add(root, "R.1");
    top.Add(root, "R.2");
    EXPECT_EQ(ReferencedGeometryOf(rge), top["R.1/P.1"]);
}

TEST_F(OccurrenceRGE, IsKnownToTheSetUnderTheOccurrenceThatItsProductSees)
{
    const KOVIRGE_var rge = RGEIn(block, root["P.1"]);
    Assembly top{"T"};
    top.Add(root, "R.1", At(0, 0, 100));
    // The two handles must differ, or the lookups below would not show that either occurrence
    // leads to the same RGE.
    ASSERT_NE(top["R.1/P.1"], root["P.1"]);

    KOVIWEPDynamicManagerForRGEs_var manager;
    ASSERT_EQ(SetOf(block)->GetDynamicManagerForRGEs(manager), S_OK);
    KOVIRGE_var found;
    EXPECT_EQ(manager->GetRGEForGeometry(top["R.1/P.1"], found, true), S_OK);
    EXPECT_EQ(found, rge);
    EXPECT_EQ(manager->GetRGEForGeometry(root["P.1"], found, true), S_OK);
    EXPECT_EQ(found, rge);
    // Neither lookup added an entry: both occurrences belong to one RGE.
    EXPECT_EQ(manager->GetCount(), 1);
}

TEST_F(OccurrenceRGE, ServicesFindRootsFathersAndFirstOccurrences)
{
    using Services = KOVRGEGeometryServices;
    root.Add(pin, "P.2");
    Assembly top{"T"};
    KOVIPLMNavOccurrence_var occurrence;
    KOVIPrdObject_var product;

    // The pin is now placed twice, so there is no single occurrence to give. The call for the
    // first occurrence settles on P.1 instead.
    EXPECT_EQ(Services::GetOccurrenceInRootProduct(pin.Product(), occurrence, product), E_FAIL);
    EXPECT_EQ(Services::GetFirstOccurrenceInRootProduct(pin.Product(), occurrence, product), S_OK);
    EXPECT_EQ(occurrence, root["P.1"]);
    EXPECT_EQ(product, root.Product());

    top.Add(root, "R.1");
    // The father's view drops the step through T: R.1/P.2 becomes P.2 as R sees it.
    EXPECT_EQ(Services::GetOccurrenceInFatherProduct(top["R.1/P.2"], occurrence, product), S_OK);
    EXPECT_EQ(occurrence, root["P.2"]);
    EXPECT_EQ(product, root.Product());
    EXPECT_EQ(Services::GetVisulizedRootProduct(root["P.2"], product), S_OK);
    EXPECT_EQ(product, top.Product());
    // Starting from an occurrence, the root comes back as its root occurrence and not as the
    // product that the call above gives.
    EXPECT_EQ(Services::GetVisulizedRootProductOfOccurrence(top["R.1/P.2"], product), S_OK);
    EXPECT_EQ(product, top[""]);
    EXPECT_EQ(Services::GetOccurrenceInRootProduct(block.Root(), occurrence, product), E_INVALIDARG);
}

} // namespace
