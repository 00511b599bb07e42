/*
 * Checks the service that takes a picked object of an assembly apart into its pieces, and the
 * lookups that lead from a feature to its representation and product. The fixture makes one
 * service for each test. KindOf binds an object to it, and the getters called next answer for the
 * object bound last, so the order of calls matters. Failures are checked as well as answers: null
 * gives E_INVALIDARG, and a piece that the bound object lacks gives E_FAIL.
 */
#include "Connections.h"
#include "KOVDictionary.h"
#include "KOVDocument.h"
#include "KOVITTRSPrdAccessServices.h"
#include "KOVIWEPPLMAppliContServices.h"
#include "KOVOccurrenceServices.h"
#include "KOVRepresentation.h"
#include "KOVTTRSPLMServices.h"
#include "MathMatchers.h"

namespace {

class ProductAccess : public AssemblyTest {
protected:
    ProductAccess() { CreateKOVITTRSPrdAccessServices(access); }

    // Leaves the object bound to the service, and the getters that follow a call in the tests rely
    // on that.
    KOVPLOType KindOf(const KOVBaseUnknown_var& object) const
    {
        KOVPLOType kind{};
        access->SetObject(object);
        EXPECT_EQ(access->GetDescriptorKind(kind), S_OK);
        return kind;
    }

    KOVITTRSPrdAccessServices_var access;
};

TEST_F(ProductAccess, GivesOnlyRootOccurrencesUntilItIsBound)
{
    KOVIPLMNavOccurrence_var occurrence;
    KOVMathTransformation position;
    EXPECT_EQ(access->SetObject(nullptr), E_INVALIDARG);
    EXPECT_EQ(access->SetObject(block.Root()), S_OK);
    EXPECT_EQ(access->GetNavOccurrence(occurrence), E_FAIL);
    EXPECT_EQ(access->GetPositions(position), E_FAIL);

    const Assembly fresh{"F"};
    // Looking up the root occurrence makes none. The service makes it on request, and the next
    // lookup finds that same one.
    EXPECT_FALSE(KOVRootOccurrenceMgr::RetrieveRootOccurrence(fresh.Product()));
    EXPECT_EQ(access->GetRootOccurrence(fresh.Product(), occurrence), S_OK);
    EXPECT_EQ(KOVRootOccurrenceMgr::RetrieveRootOccurrence(fresh.Product()), occurrence);
    EXPECT_EQ(access->GetRootOccurrence(nullptr, occurrence), E_INVALIDARG);
    // The failed call has emptied the occurrence that the call before it had filled.
    EXPECT_FALSE(occurrence);
}

TEST_F(ProductAccess, ReadsThePartsOfAPLO)
{
    Assembly top{"T"};
    top.Add(root, "R.1", At(0, 0, 100));
    const KOVRepInstance_var representation = pin.Product()->GetRepInstances().at(0);
    EXPECT_EQ(KindOf(PLOOf(top["R.1/P.1"], Wall())), KOVTargetInRepPLO);

    KOVBaseUnknown_var object, element;
    KOVIPLMNavOccurrence_var occurrence;
    KOVIPrdRepInstance_var repInstance;
    KOVMathTransformation position;
    access->GetDescriptorObject(object);
    access->GetDescriptorElement(element);
    access->GetNavOccurrence(occurrence);
    access->GetRepInstance(repInstance);
    access->GetPositions(position);
    EXPECT_EQ(object, Wall());
    EXPECT_EQ(element, top.Product());
    EXPECT_EQ(occurrence, top["R.1/P.1"]);
    EXPECT_EQ(repInstance, representation);
    // The root product is placed 100 up in "T", so 100 of the height comes from there and (30, 30,
    // 20) from P.1 within the root.
    EXPECT_THAT(position * KOVMathO, IsNear(KOVMathPoint{30, 30, 120}));

    const auto descriptor = KOVOmbVOServices::GetVODescriptor(top["R.1"]);
    EXPECT_EQ(KindOf(descriptor), KOVOccurrencePLO);
    EXPECT_EQ(access->GetRepInstance(repInstance), E_FAIL);
    // The same descriptor changes its kind once a connection is set as its object.
    descriptor->SetObject(Connect({}));
    EXPECT_EQ(KindOf(descriptor), KOVPLMObjectPLO);
    EXPECT_EQ(KindOf(KOVTTRSMCXServices::PLOOfPath(BuildPathOf(representation))), KOVOccurrenceRepInstPLO);
    EXPECT_EQ(KindOf(PLMIOmbVirtualObjectDescriptor::MakeEmptyDescriptor()), KOVNoPLO);
}

TEST_F(ProductAccess, LeadsFromAFeatureToItsRepresentationAndItsOnlyProduct)
{
    KOVIWEPPLMAppliContServices_var containers;
    KOVInstantiateComponent("KOVVAQTTRSPLMAppliContServices", containers);
    KOVBaseUnknown_var found;
    EXPECT_EQ(containers->GetPLMComponent(block.MainBody(), found), S_OK);
    EXPECT_EQ(found, block.Product()->GetRepInstances().at(0)->GetRepresentation());
    EXPECT_EQ(containers->GetPLMComponent(root.Product(), found), E_FAIL);
    EXPECT_EQ(containers->GetPLMComponent(nullptr, found), E_INVALIDARG);

    const KOVILinkableObject_var body{block.MainBody()};
    EXPECT_EQ(KOVTTRSMdl_FetchMBDPLMRefFromLinkable(body, found), S_OK);
    EXPECT_EQ(found, block.Product());
    // With the body's document representing a second product too, the answer is ambiguous: the
    // call fails and clears what it found before.
    root.Product()->AddRepresentation(body->GetDocument(), "Envelope");
    EXPECT_EQ(KOVTTRSMdl_FetchMBDPLMRefFromLinkable(body, found), E_FAIL);
    EXPECT_FALSE(found);
}

} // namespace
