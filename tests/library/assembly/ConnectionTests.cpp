/*
 * Checks the services that find, create, update, link and purge the connections between instances
 * of an assembly. The fixture supplies the root with its instances; PLOOf turns an instance, alone
 * or with a face, into the input that the services take, and Connect searches for a matching
 * connection or makes one. A connection is found again through its impacts, so the tests change
 * these, lock the connection or remove an instance, and then search once more. Purging depends on
 * order, because it concerns connections made after a weak reference list was opened.
 */
#include "Connections.h"
#include "KOVIEarlySpec.h"
#include "KOVOmbLinks.h"
#include "KOVRepresentation.h"
#include "KOVStartUp.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Connection = AssemblyTest;

TEST_F(Connection, IsKnownByTheTopLevelInstancesThatItTouches)
{
    const KOVBaseUnknown_var a = PLOOf(root["A.1"]), p = PLOOf(root["P.1"]);
    EXPECT_FALSE(Connect({a, p}, /*findOnly*/ true));
    const KOVIMCXAssemblyBase_var both = Connect({a, p}), alone = Connect({a});
    EXPECT_NE(both, alone);
    // Neither the order nor the chosen face matters: the wall of P.1 followed by A.1 finds the
    // connection made from A.1 and P.1.
    EXPECT_EQ(Connect({PLOOf(root["P.1"], Wall()), a}), both);
    EXPECT_EQ(Connect({a, PLOOf(root["A.1"], Top())}, /*findOnly*/ true), alone);

    EXPECT_THAT(ImpactsOf(Connect({})), IsEmpty());
    EXPECT_THROW(Connect({a, block.Root()}), KOVException);
    // The three are both, alone and the empty one; the call that threw left no connection behind.
    EXPECT_EQ(root.Connections().size(), 3);

    Assembly top{"T"};
    KOVBaseUnknown_var found;
    // The instance R.1 stands for the same root inside a larger assembly, so the search reaches
    // the same connection.
    EXPECT_EQ(services->RetrieveOrCreateMCXFromProducts({a}, top.Add(root, "R.1"), found, true, nullptr),
              S_OK);
    EXPECT_EQ(found, alone);
    EXPECT_EQ(services->RetrieveOrCreateMCXFromProducts({a}, block.Root(), found, true, nullptr), E_FAIL);
    EXPECT_EQ(services->RetrieveOrCreateMCXFromProducts({a}, nullptr, found, true, nullptr), E_UNEXPECTED);
}

TEST_F(Connection, HasAtMostThreeImpactsAndKnowsFurtherInstancesFromItsInputs)
{
    const KOVListValKOVBaseUnknown_var three{PLOOf(root["A.1"]), PLOOf(root["P.1"]), PLOOf(root["N.1"])};
    KOVListValKOVBaseUnknown_var four = three;
    four.Append(PLOOf(root.Add(pin, "P.2")));
    const KOVIMCXAssemblyBase_var mcx = Connect(four);
    EXPECT_THAT(ImpactsOf(mcx), ElementsAre("A.1", "P.1", "N.1"));

    KOVIMSXAssemblyBase_var msx;
    KOVCreateMCXAssemblyManager::CreateAssemblyManager(root.Product())->CreateMSX(mcx, msx);
    // P.2 found no room among the three impacts. Once it is an input, the connection is known by
    // four instances, which is why the search for three no longer finds it.
    msx->SetInput(1, PLOOf(root["P.2"]), nullptr);
    EXPECT_EQ(Connect(four, /*findOnly*/ true), mcx);
    EXPECT_FALSE(Connect(three, /*findOnly*/ true));
}

TEST_F(Connection, NamesEachInstanceOnceAmongItsImpacts)
{
    // Three faces of the pin and the top of the block connect two instances, each one impact, by which the
    // connection is found again.
    const KOVBaseUnknown_var wall = PLOOf(root["P.1"], Wall()),
                             top = PLOOf(root["P.1"], pin.FaceAt({0, 0, 30})),
                             bottom = PLOOf(root["P.1"], pin.FaceAt({0, 0, 0}));
    const KOVIMCXAssemblyBase_var mcx = Connect({wall, top, bottom, PLOOf(root["A.1"], Top())});
    EXPECT_THAT(ImpactsOf(mcx), ElementsAre("P.1", "A.1"));
    // The search gives the instances without faces and in the opposite order.
    EXPECT_EQ(Connect({PLOOf(root["A.1"]), PLOOf(root["P.1"])}, /*findOnly*/ true), mcx);

    // Two faces of P.1 again make one impact, and N.1 takes the second place, which A.1 held.
    EXPECT_EQ(services->UpdatePLOImpacts({wall, top, PLOOf(root["N.1"])}, mcx, nullptr), S_OK);
    EXPECT_THAT(ImpactsOf(mcx), ElementsAre("P.1", "N.1"));
}

TEST_F(Connection, IsNotReusedWhenLockedOrBroken)
{
    const KOVIMCXAssemblyBase_var locked = Connect({PLOOf(root["A.1"])});
    locked->SetLocked(true);
    EXPECT_FALSE(Connect({PLOOf(root["A.1"])}, /*findOnly*/ true));
    EXPECT_NE(Connect({PLOOf(root["A.1"])}), locked);

    // This connection loses P.1 and is left with N.1 alone, yet it must not pass for one that was
    // made for N.1 only.
    Connect({PLOOf(root["N.1"]), PLOOf(root["P.1"])});
    root.Remove("P.1");
    EXPECT_FALSE(Connect({PLOOf(root["N.1"])}, /*findOnly*/ true));
}

TEST_F(Connection, PutsFirstTheImpactFarthestFromItsContext)
{
    Assembly top{"T"};
    top.Add(root, "R.1");
    top.Add(pin, "Q.1");
    top.Add(pin, "Q.2");
    const KOVBaseUnknown_var near = PLOOf(top["R.1/P.1"]);
    KOVIMCXAssemblyBase_var mcx;
    ASSERT_EQ(services->RetrieveOrCreateMCX(root.Product(),
                                            {near, near, PLOOf(top["Q.1"]), PLOOf(top["Q.2"])}, mcx, false,
                                            PLOOf(top["R.1"])),
              S_OK);
    // The four inputs name three instances. Q.1 lies outside R.1, the context passed in, and moves
    // ahead of it, while Q.2 keeps its place at the end.
    EXPECT_THAT(ImpactsOf(mcx), ElementsAre("Q.1", "R.1", "Q.2"));
    // Impacts count from 1. The first keeps R.1 as its context, and the second, which is R.1
    // itself, has none.
    EXPECT_EQ(InstanceNames(mcx->GetImpactContext(1)), "R.1");
    EXPECT_FALSE(mcx->GetImpactContext(2));
}

// Stands for a store that takes a new connection and then refuses its first impact.
class ReluctantPLO : public KOVIPrdLinkableObjectMediator {
public:
    ReluctantPLO(KOVIPrdLinkableObjectMediator_var plo, Assembly root)
        : _plo(std::move(plo)), _root(std::move(root))
    {}

    KOVPLOType GetPLOType() const override
    {
        // The exchange returns the old value, so the first question locks the newest connection
        // and later ones unlock it. A connection must already exist, as back() is undefined on an
        // empty list.
        _root.Connections().back()->SetLocked(!std::exchange(_asked, true));
        return _plo->GetPLOType();
    }
    KOVListValKOVIPrdObject_var GetPathOfFirstInstances() const override
    {
        return _plo->GetPathOfFirstInstances();
    }
    KOVIPrdObject_var GetRoot() const override { return _plo->GetRoot(); }

private:
    KOVIPrdLinkableObjectMediator_var _plo;
    Assembly _root;
    // Mutable because the overridden question is const but has to remember that it was asked.
    mutable bool _asked = false;
};

TEST_F(Connection, ReportsAnImpactThatCouldNotBeWritten)
{
    const KOVBaseUnknown_var plo = KOVNew<ReluctantPLO>(PLOOf(root["A.1"]), root);
    KOVIMCXAssemblyBase_var mcx;
    // The same object is passed twice: the first write meets the lock, the second succeeds. The
    // failure is reported, yet the connection is still handed back with its second impact.
    EXPECT_EQ(services->RetrieveOrCreateMCX(root.Product(), {plo, plo}, mcx, false, nullptr), E_FAIL);
    ASSERT_TRUE(mcx);
    EXPECT_FALSE(mcx->GetImpactPLO(1));
    EXPECT_TRUE(mcx->GetImpactPLO(2));

    EXPECT_EQ(services->UpdatePLOImpacts({PLOOf(root["P.1"])}, mcx, nullptr), S_OK);
    mcx->SetLocked(true);
    EXPECT_EQ(services->UpdatePLOImpacts({PLOOf(root["N.1"])}, mcx, nullptr), E_FAIL);
    // The update with one entry filled the first place and left A.1 in the second; the attempt on
    // the locked connection changed nothing.
    EXPECT_THAT(ImpactsOf(mcx), ElementsAre("P.1", "A.1"));
}

TEST_F(Connection, GivesItsRootMAXUnlessANewOneIsAskedFor)
{
    const KOVIMCXAssemblyBase_var mcx = Connect({});
    KOVBaseUnknown_var first, again, other;
    bool created = false;
    EXPECT_EQ(services->GetOrCreateMAX(mcx, false, first, created), S_OK);
    // Reading and resetting the flag together keeps this true from being mistaken for the result
    // of the next call.
    EXPECT_TRUE(std::exchange(created, false));
    EXPECT_EQ(services->GetOrCreateMAX(mcx, false, again, created), S_OK);
    EXPECT_FALSE(created);
    EXPECT_EQ(again, first);
    EXPECT_EQ(services->GetOrCreateMAX(mcx, true, other, created), S_OK);
    EXPECT_NE(other, first);
    // A MAX is not a connection, so it cannot be asked for a MAX of its own.
    EXPECT_EQ(services->GetOrCreateMAX(first, true, other, created), E_FAIL);
}

TEST_F(Connection, IsPurgedFromTheRecordUnlessSomethingUsesIt)
{
    // Made before a list is opened, so no purge in this test may touch it.
    const KOVIMCXAssemblyBase_var unrecorded = Connect({});
    EXPECT_EQ(services->PurgeRecordedMCX(IIDOf<KOVIMAXBase>()), S_OK);

    services->NewWeakReferenceList();
    const KOVIMCXAssemblyBase_var locked = Connect({});
    services->NewWeakReferenceList();
    locked->SetLocked(true);
    // This one is gone before the purge, which has to cope with a recorded connection that no
    // longer exists.
    EXPECT_EQ(services->RemoveMCX(Connect({})), S_OK);
    ASSERT_TRUE(RGEIn(block, root["P.1"]));
    const KOVIMCXAssemblyBase_var pointed = root.Connections().back();
    Mirror(ImportedSupport());
    EXPECT_EQ(services->PurgeRecordedMCX(IIDOf<KOVITTRS>()), E_FAIL);
    EXPECT_THAT(root.Connections(), ElementsAre(unrecorded, locked, pointed));

    services->NewWeakReferenceList();
    const KOVIMCXAssemblyBase_var withChild = Mirror(ImportedSupport()).first;
    // The connection made by mirroring stays when KOVIMAXBase is passed, whereas the one above
    // went when KOVITTRS was; the interface decides which users keep a connection.
    EXPECT_EQ(services->PurgeRecordedMCX(IIDOf<KOVIMAXBase>()), S_OK);
    EXPECT_EQ(root.Connections().back(), withChild);
}

class WithoutEarlyData : public KOVFeature {
    // Denies a single interface and answers for all others, so that linking has to manage without
    // early data.
    bool Answers(const IID& iid) const override { return iid != IIDOf<KOVIEarlySpec>(); }
};
// Registers the type during static initialization; the name must match the one given to Create
// below.
const KOVStartUp kWithoutEarlyData{
    {.type = "TestWithoutEarlyData", .make = KOVMakeFeature<WithoutEarlyData>}};

TEST_F(Connection, IsLinkedFromAFeatureThroughOneAttribute)
{
    const KOVIMCXAssemblyBase_var first = Connect({}), second = Connect({});
    const KOVISpecObject_var ttrs{Support(Top())};
    const KOVISpecAttrAccess_var attributes{ttrs};
    ASSERT_EQ(services->SetRelatedMCX(ttrs, first), S_OK);
    // Counted after the first link, so that the later calls are shown to reuse its attribute and
    // not to add another.
    const std::size_t declared = attributes->ListAttributes().size();

    KOVIOmbUniversalLink_var link;
    KOVOmbUniversalLinkFactory::Create(second, link);
    // The link is followed to its target: the attribute then holds the second connection itself,
    // and the refused calls after it leave that value alone.
    EXPECT_EQ(services->SetRelatedMCX(ttrs, link), S_OK);
    EXPECT_EQ(services->SetRelatedMCX(ttrs, root.Product()), E_FAIL);
    EXPECT_EQ(services->SetRelatedMSX(ttrs, first), E_UNEXPECTED);
    EXPECT_THAT(attributes->GetSpecObjects("RelatedMCX"), ElementsAre(second));
    EXPECT_EQ(attributes->ListAttributes().size(), declared);

    const KOVIMSXAssemblyBase_var msx = LeavesOf(Mirror(ImportedSupport()).first).at(0);
    const KOVFeature_var plain = NoteOn(nullptr);
    EXPECT_EQ(services->SetRelatedMSX(plain, msx), S_OK);
    EXPECT_TRUE(plain->Carries("RelatedMCXBloc"));
    EXPECT_EQ(Stored(plain, "ReferenceType"), 1);

    const KOVFeature_var older = KOVFeature::Create("TestWithoutEarlyData", "", plain->GetFeatContainer());
    EXPECT_EQ(services->SetRelatedMCX(older, first), S_OK);
    EXPECT_EQ(services->SetRelatedMSX(older, msx), S_OK);
    // Without early data both kinds of link share this attribute, so the leaf set last has
    // replaced the connection.
    EXPECT_EQ(older->GetSpecObject("RelatedMCXCG"), msx);
    EXPECT_FALSE(older->Carries("RelatedMCX"));
}

TEST_F(Connection, ServicesMakeThePLOOfAFaceInAnOccurrence)
{
    const KOVRepInstance_var representation = block.Product()->GetRepInstances().at(0);
    KOVBaseUnknown_var plo;
    ASSERT_EQ(services->GetPLOFactoryObjects(root["A.1"], Top(), representation, plo), S_OK);
    // The two objects are made separately, so they are compared by what they describe and not by
    // identity.
    EXPECT_TRUE(KOVOmbVOServices::GetVODescriptor(plo)->IsSameAs(
        KOVOmbVOServices::GetVODescriptor(PLOOf(root["A.1"], Top()))));

    // The representation belongs to the block and not to the pin behind P.1, so the face itself
    // comes back instead of a PLO.
    EXPECT_EQ(services->GetPLOFactoryObjects(root["P.1"], Top(), representation, plo), S_OK);
    EXPECT_EQ(plo, Top());
    EXPECT_EQ(services->GetPLOFactoryObjects(nullptr, Top(), representation, plo), E_FAIL);
}

} // namespace
