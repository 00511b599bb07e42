/*
 * Checks how a TTRS is mirrored as a MAX structure under an assembly connection, and how that
 * structure is found again, marked broken and removed. A test typically builds geometry or imports
 * in a small assembly, mirrors the TTRS, then compares the leaves and their inputs with the faces
 * and instances it started from. Lookups among given inputs are tested with decoys beside the
 * right answer. The state of the connection (locked, deactivated) and the location setting must be
 * set before the call they are to influence. Failure codes are checked along with what the call
 * leaves behind.
 */
#include "Connections.h"
#include "KOVDictionary.h"
#include "KOVIRGEPresentation.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSGeometry.h"
#include "KOVIWEPMCXProxy.h"
#include "KOVStartUp.h"
#include "KOVTTRSMCXToolBox.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

using testing::ElementsAre;
using testing::IsEmpty;
using ToolBox = KOVTTRSMCXToolBox;

namespace {

using Structure = AssemblyTest;

bool IsFace(const KOVBaseUnknown_var& input, const KOVIBRepAccess_var& face)
{
    // Two handles may reach the same face without being equal, so the comparison goes by name.
    return face->IsSameName(KOVIBRepAccess_var{input});
}

TEST_F(Structure, OfImportedFacesDesignatesTheirSources)
{
    const KOVITTRS_var support = ImportedSupport();
    EXPECT_EQ(StoredClass(support), KOVMmrRevoluteTTRSClass);
    EXPECT_EQ(Stored(support, "AssocCase"), 233);

    // The impacts name both instances whose faces were imported, the block A.1 and the pin P.1.
    const auto [mcx, max] = Mirror(support);
    EXPECT_THAT(root.Connections(), ElementsAre(mcx));
    EXPECT_THAT(ImpactsOf(mcx), ElementsAre("A.1", "P.1"));
    ASSERT_EQ(max->GetChildCount(), 2);
    // Children are numbered from 1, while the vector from LeavesOf counts from 0. The cylinder is
    // therefore GetChild(2) here and at(1) below, and its first input is again number 1.
    const KOVIMSXBase_var plane{max->GetChild(1)}, cylinder{max->GetChild(2)};
    EXPECT_EQ(InputOf(plane), Top());
    EXPECT_TRUE(IsFace(InputOf(cylinder), Wall()));
    EXPECT_EQ(InstanceNames(LeavesOf(mcx).at(1)->GetInputPLO(1)), "P.1");
    EXPECT_THAT((std::array{max->GetTypeCode(), plane->GetTypeCode(), cylinder->GetTypeCode()}),
                ElementsAre(5, 3, 2));
    // Mirroring the same support again must reuse the connection instead of making a second one.
    EXPECT_EQ(Mirror(support).first, mcx);
}

TEST_F(Structure, OfANodeNestsAndTakesOwnFacesAndOccurrences)
{
    const KOVITTRS_var node = Node({Top(), SupportIn(block, {RGEIn(block, root["P.1"])})});
    const auto [mcx, max] = Mirror(node);
    EXPECT_THAT(ImpactsOf(mcx), ElementsAre("A.1", "P.1"));
    // A component of a node gets a MAX of its own, so a leaf with its input sits two levels below
    // the root: max, then own or other, then GetChild(1).
    const KOVIMAXBase_var own{max->GetChild(1)}, other{max->GetChild(2)};
    EXPECT_EQ(InputOf(own->GetChild(1)), Top());
    EXPECT_EQ(InputOf(other->GetChild(1)), root["P.1"]);
}

// A damaged document may list a node among its own components: the mirror holds each of the others once.
TEST_F(Structure, OfANodeListedBelowItselfMirrorsItsOtherComponents)
{
    const KOVITTRS_var node = Node({Top(), SupportIn(block, {RGEIn(block, root["P.1"])})});
    // The node has two components, so position 3 appends it to itself. Following that entry would
    // recurse without end; the mirror must skip it and still finish with two children, not three.
    ASSERT_EQ(KOVISpecAttrAccess_var(node)->SetSpecObject(KOVAttr::kComponents, KOVISpecObject_var{node}, 3),
              S_OK);
    const auto [mcx, max] = Mirror(node);
    ASSERT_EQ(max->GetChildCount(), 2);
    EXPECT_EQ(InputOf(KOVIMAXBase_var(max->GetChild(1))->GetChild(1)), Top());
    EXPECT_EQ(InputOf(KOVIMAXBase_var(max->GetChild(2))->GetChild(1)), root["P.1"]);
}

TEST_F(Structure, IsBuiltForTheFirstTTRSOfAListOnly)
{
    const KOVIMCXAssemblyBase_var mcx = Connect({});
    // Only the result code is returned and the created MAX is dropped, so what was built is read
    // back through the leaves of the connection.
    const auto mirror = [&](const KOVITTRSList_var& list, const KOVBaseUnknown_var& in) {
        KOVBaseUnknown_var max;
        return services->CreateCorrespondingMSXStructureRootTTRSListInternal(list, root.Product(), in, max);
    };
    // Two supports go in and a single leaf must come out, with the input of the first; the face at
    // {50, 30, 0} leaves no trace.
    const KOVITTRSList_var list = KOVCreateKOVITTRSList({Support(Top()), SupportAt(block, {50, 30, 0})});
    EXPECT_EQ(mirror(list, mcx), S_OK);
    ASSERT_EQ(LeavesOf(mcx).size(), 1);
    EXPECT_EQ(InputOf(LeavesOf(mcx).front()), Top());

    EXPECT_EQ(mirror(list, nullptr), E_UNEXPECTED);
    const KOVListValKOVBaseUnknown_var noInputs;
    KOVBaseUnknown_var none;
    // S_FALSE counts as success for SUCCEEDED, so a caller that tests only for failure would go on
    // with a null handle.
    EXPECT_EQ(KOVTTRSMCXServices::CreateCorrespondingTTRSsInMCX(list->GetItem(0), root.Product(), mcx, none,
                                                                &noInputs, nullptr),
              S_FALSE);
    EXPECT_FALSE(none);
    EXPECT_EQ(mirror(KOVCreateKOVITTRSList(), mcx), E_UNEXPECTED);
    KOVBaseUnknown_var found;
    // The lookup fails even though this list was mirrored into mcx above: its TTRSs are on own
    // geometry, not on imports.
    EXPECT_EQ(services->GetCorrespondingMCXFromRootTTRSList(list, root.Product(), found, false), E_FAIL);
}

TEST_F(Structure, ListsThePLOsOfTheRGEsOfATTRSListInLeafOrder)
{
    KOVPathElement_var context;
    const KOVITTRS_var own = Support(Top());
    ASSERT_EQ(services->GetTTRSSetContext(KOVCreateKOVITTRSList({own}), context), S_OK);
    // Leaf order is depth first. The wall sits one node deeper but comes before the top, so P.1 is
    // listed ahead of A.1.
    const KOVITTRS_var nested = Node({Node({FaceOf(ImportWall())}), FaceOf(ImportTop())});
    struct Case {
        KOVITTRS_var ttrs;
        KOVPathElement_var context;
        HRESULT result;
        std::vector<std::string> plos;
    };
    // Own geometry is listed under a context, but does not reach outside the part.
    const std::vector<Case> cases{{own, context, E_FAIL, {"A.1"}},
                                  {own, nullptr, E_FAIL, {}},
                                  {nested, nullptr, S_OK, {"P.1", "A.1"}},
                                  {nullptr, nullptr, E_FAIL, {}}};
    for (const Case& one : cases) {
        // Subtracting the start of the vector gives the row number for the failure message. This
        // works only because the loop takes each row by reference; a copy would lie outside the
        // vector.
        SCOPED_TRACE(&one - cases.data());
        KOVListValKOVBaseUnknown_var plos;
        EXPECT_EQ(KOVTTRSMCXServices::ExtractImpactedInstancePathElementFromMechanicalImport(
                      KOVCreateKOVITTRSList({one.ttrs}), root.Product(), plos, one.context),
                  one.result);
        std::vector<std::string> names;
        for (const KOVBaseUnknown_var& plo : plos)
            names.push_back(InstanceNames(plo));
        // The names are compared even after a failure, because the first row expects E_FAIL
        // together with a filled list.
        EXPECT_EQ(names, one.plos);
    }
    KOVListValKOVBaseUnknown_var none;
    EXPECT_EQ(KOVTTRSMCXServices::ExtractImpactedInstancePathElementFromMechanicalImport(nullptr, nullptr,
                                                                                         none, nullptr),
              E_FAIL);
}

TEST_F(Structure, TakesForAnImportedEdgeVertexOrFaceTheInputOfItsSource)
{
    // The move precedes the imports, so each copy is made from A.1 where it now stands.
    root["A.1"]->SetPosition(At(5, 6, 7) * Placements().back());
    // This edge is listed ahead of the true source below, so simply taking the first input fails
    // the test. For the edge source it is also of the same kind, which rules out matching by kind
    // alone.
    const KOVIBRepAccess_var otherEdge = block.EdgeAt({50, 60, 20});
    for (const KOVIBRepAccess_var& source :
         {block.EdgeAt({50, 0, 20}), block.VertexAt({100, 0, 20}), block.FaceAt({50, 0, 10})}) {
        const KOVITTRS_var copy = Support(KOVImportInContext(PathIn(root["A.1"], source), root["N.1"]));
        // Each source gets a fresh connection; with a shared one the leaf count would grow past 1
        // on the second pass.
        const KOVIMCXAssemblyBase_var mcx = Connect({});
        KOVBaseUnknown_var max;
        EXPECT_EQ(services->CreateCorrespondingMSXStructureRootTTRSListInternal(
                      KOVCreateKOVITTRSList({copy}),
                      {PLOOf(root["A.1"], otherEdge), PLOOf(root["A.1"], source)}, {PLOOf(root["N.1"])},
                      root.Product(), mcx, max),
                  S_OK);
        const auto leaves = LeavesOf(mcx);
        ASSERT_EQ(leaves.size(), 1);
        ASSERT_EQ(leaves.at(0)->GetInputCount(), 1);
        EXPECT_TRUE(source->IsSameName(KOVIBRepAccess_var{InputOf(leaves.at(0))}));
    }
}

TEST_F(Structure, TakesTheGivenInputsThatCoincideWithItsRGEs)
{
    // P.2 lies where P.1 does, and the bottom of A.2 faces the top of A.1.
    root.Add(pin, "P.2", At(30, 30, 20));
    // P.3 is shifted by 30 along x from P.2, so its wall has the same shape but does not coincide
    // with the imported one.
    root.Add(pin, "P.3", At(60, 30, 20));
    root.Add(block, "A.2", At(0, 0, 20));
    const auto mirror = [&](const KOVListValKOVBaseUnknown_var& inputs) {
        // Each call uses a new connection, so the leaves returned come from that call alone.
        const KOVIMCXAssemblyBase_var mcx = Connect({});
        KOVBaseUnknown_var max;
        EXPECT_EQ(services->CreateCorrespondingMSXStructureRootTTRSListInternal(
                      KOVCreateKOVITTRSList({ImportedSupport()}), inputs, {PLOOf(root["N.1"])},
                      root.Product(), mcx, max),
                  S_OK);
        return LeavesOf(mcx);
    };
    // The walls of P.1 and P.2 both coincide with the import, and the later one, P.2, is taken.
    // P.3 comes later still but is rejected by position, and the null entry must be passed over.
    // For the plane, the top of A.2 is parallel but higher and the bare instance names no face, so
    // leaf 0 stays without input.
    const auto leaves =
        mirror({PLOOf(root["P.1"], Wall()), PLOOf(root["P.2"], Wall()), PLOOf(root["P.3"], Wall()), nullptr,
                PLOOf(root["A.2"], Top()), PLOOf(root["A.2"])});
    EXPECT_EQ(leaves.at(0)->GetInputCount(), 0);
    EXPECT_EQ(InstanceNames(leaves.at(1)->GetInputPLO(1)), "P.2");

    // A.2 is raised by 20, which brings its bottom from z 0 to z 20, into the plane of the top of
    // A.1. Lying in one plane is not enough: the bottom faces the other way, so the top of A.1
    // must win.
    const auto matched = mirror({PLOOf(root["A.1"], Top()), PLOOf(root["A.2"], block.FaceAt({50, 30, 0}))});
    EXPECT_EQ(InputOf(matched.at(0)), Top());
}

TEST_F(Structure, PicksForAnOwnFaceTheInputOfItsOwnOccurrence)
{
    root.Add(pin, "P.2", Placements().back());
    const KOVIRGE_var rge = RGEOf(Wall());
    // Two candidates share the wall and differ in instance, and two share P.2 and differ in face.
    // Neither the face nor the instance alone settles the choice.
    const KOVListValKOVBaseUnknown_var candidates{PLOOf(root["P.2"], Wall()), PLOOf(root["P.1"], Wall()),
                                                  PLOOf(root["P.2"], pin.FaceAt({0, 0, 30}))};
    const KOVPathElement_var path = PathIn(root["P.2"], Wall());
    KOVIPrdLinkableObjectMediator_var plo;
    EXPECT_EQ(KOVTTRSMCXServices::GetPLOInputFromRGE(rge, path, candidates, plo), S_OK);
    EXPECT_EQ(plo, candidates[1]);
    // A null RGE is tolerated as long as there are no candidates, giving S_FALSE, and becomes an
    // error once there are some. A null path is an error even with an empty list.
    EXPECT_EQ(KOVTTRSMCXServices::GetPLOInputFromRGE(nullptr, path, {}, plo), S_FALSE);
    EXPECT_EQ(KOVTTRSMCXServices::GetPLOInputFromRGE(nullptr, path, candidates, plo), E_UNEXPECTED);
    EXPECT_EQ(KOVTTRSMCXServices::GetPLOInputFromRGE(rge, nullptr, {}, plo), E_UNEXPECTED);
}

TEST_F(Structure, LiesInTheAnnotatedPartWhenTheSettingSaysSo)
{
    // The setting decides where the connection is created, so it must precede the first Mirror.
    SetLocation(KOVInAnnotatedProduct);
    const auto [mcx, max] = Mirror(ImportedSupport());
    EXPECT_EQ(mcx->GetProducts(), skeleton.Product());
    EXPECT_THAT(ImpactsOf(mcx), ElementsAre("A.1", "P.1"));
    EXPECT_EQ(InstanceNames(mcx->GetCurrentContext()), "N.1");
    EXPECT_EQ(InputOf(max->GetChild(1)), Top());
    EXPECT_EQ(InstanceNames(LeavesOf(mcx).at(0)->GetInputContext(1)), "N.1");

    // While deactivated, the connection gives its last leaf no input context, whereas the first
    // leaf had N.1 when mirrored in the active state.
    mcx->SetState(KOVMCXDeactivated);
    Mirror(ImportedSupport());
    EXPECT_FALSE(LeavesOf(mcx).back()->GetInputContext(1));
}

// Geometry that an application supplies for what a connection designates.
class Proxy : public KOVFeature, public KOVITTRSGeometry, public KOVIWEPMCXProxy {
public:
    // All three geometry queries fail, so a structure for this proxy can rest only on the
    // connection it reports.
    HRESULT GetCells(KOVListValKOVBaseUnknown_var&) override { return E_FAIL; }
    HRESULT GetGeometries(KOVListValKOVBaseUnknown_var&) override { return E_FAIL; }
    HRESULT GetBody(KOVBody_var&) override { return E_FAIL; }
    bool HasRelatedMCX() override { return true; }
    bool IsIsolated() override { return isolated; }
    HRESULT GetLocation(KOVMCXProxyLocation& location) override
    {
        // The location follows the isolated flag, so a test switches both answers by setting one
        // field.
        location = isolated ? KOVProxyInSameProduct : KOVProxyInFatherProduct;
        return S_OK;
    }
    HRESULT GetMCXObjects(KOVBaseUnknown_var& element, KOVBaseUnknown_var& connection) override
    {
        // Counting the calls lets a test prove that the proxy was, or was not, consulted. Element
        // and connection are the same object here: the proxy designates the connection itself.
        ++asked;
        element = connection = mcx;
        return S_OK;
    }

    // Must be set before mirroring; until then GetMCXObjects reports S_OK with null handles.
    KOVBaseUnknown_var mcx;
    bool isolated = false;
    int asked = 0;
};
// Registers the class under the type name that KOVFeature::Create is given below; the two strings
// must agree.
const KOVStartUp kProxy{{.type = "TestProxy", .make = KOVMakeFeature<Proxy>}};

TEST_F(Structure, OfAProxyLiesInItsConnectionAndHasNoInput)
{
    const KOVHandle<Proxy> proxy{
        KOVFeature::Create("TestProxy", "", KOVIContainer_var{skeleton.Container()})};
    proxy->mcx = Connect({PLOOf(root["P.1"]), PLOOf(root["A.1"])});
    KOVIRGE_var rge;
    KOVITTRS_var support;
    RGEFactoryOf(skeleton)->CreateRGEOnObject(proxy, rge);
    KOVListValKOVBaseUnknown_var components{rge};
    TTRSFactoryOf(skeleton)->CreateTTRSWithoutMath(components, support);

    const auto [mcx, max] = Mirror(support);
    EXPECT_EQ(mcx, proxy->mcx);
    EXPECT_EQ(max->GetTypeCode(), 0);
    EXPECT_EQ(LeavesOf(mcx).at(0)->GetInputCount(), 0);

    // Its leaf asks a proxy that follows its connection where it stands, and an isolated one nothing.
    const KOVITTRSList_var list = KOVCreateKOVITTRSList({support});
    for (const bool isolated : {false, true}) {
        proxy->isolated = isolated;
        // The counter is never reset, so the check uses the difference: 1 for the following proxy,
        // 0 for the isolated one.
        const int before = proxy->asked;
        KOVBaseUnknown_var leafOfProxy;
        EXPECT_EQ(services->CreateCorrespondingMSXStructureRootTTRSListInternal(list, root.Product(), mcx,
                                                                                leafOfProxy),
                  S_OK);
        EXPECT_EQ(proxy->asked - before, isolated ? 0 : 1);
    }
    // The loop ends with the proxy isolated, and the next check needs it to follow its connection.
    proxy->isolated = false;

    bool external = false;
    const KOVIRGEPresentation_var presentation{rge};
    EXPECT_TRUE(presentation->IsExternalGeometry(external) == S_OK && external);

    proxy->isolated = true;
    // The variable still holds true from the check above, so a call that returned S_OK without
    // writing it would fail here.
    EXPECT_TRUE(presentation->IsExternalGeometry(external) == S_OK && !external);
    KOVBaseUnknown_var found;
    // The proxy is still isolated, so no connection is found, although proxy->mcx is set.
    EXPECT_EQ(services->GetCorrespondingMCXFromRootTTRSList(KOVCreateKOVITTRSList({support}), root.Product(),
                                                            found, true),
              E_FAIL);
}

class OnImportedFeature : public KOVIWEPDimensionOnFeature {
    bool IsOnImportedFeature() override { return true; }
};

TEST_F(Structure, OfOwnGeometryNeedsAConnectionOnlyUnderADimensionOnAnImport)
{
    const KOVITTRS_var support = Support(Top());
    // The extension is attached to the type of the referenced geometry and has to be alive while
    // Mirror runs. It makes plain own geometry yield a connection on A.1.
    const KOVRegistration dimension{"Tests", KOVTie<OnImportedFeature, KOVIWEPDimensionOnFeature>::Extending(
                                                 ReferencedGeometryOf(RGEOf(Top()))->IsA())};
    EXPECT_THAT(ImpactsOf(Mirror(support).first), ElementsAre("A.1"));
}

TEST_F(Structure, IsBrokenOnceAnInstanceUnderItIsDeleted)
{
    // One note hangs on a structure over both A.1 and P.1, the other on A.1 alone. Removing P.1
    // must break only the first, so a single lost leaf is enough and unrelated structures are
    // unaffected.
    const KOVFeature_var note =
        NoteOn(Mirror(Node({FaceOf(ImportTop()), FaceOf(ImportWall())})).second, "CtrlRefElem");
    const KOVFeature_var onBlock = NoteOn(Mirror(Support(FaceOf(ImportTop()))).second);
    EXPECT_FALSE(ToolBox::IsWithBrokenGeom(note));
    root.Remove("P.1");
    EXPECT_TRUE(ToolBox::IsWithBrokenGeom(note));
    EXPECT_FALSE(ToolBox::IsWithBrokenGeom(onBlock));
    EXPECT_FALSE(ToolBox::IsWithBrokenGeom(NoteOn(Support(Top()))));
    EXPECT_FALSE(ToolBox::IsWithBrokenGeom(nullptr));
}

TEST_F(Structure, GoesWithItsChildrenButTheRootMAXStays)
{
    const KOVITTRS_var node = Node({FaceOf(ImportTop()), FaceOf(ImportWall())});
    const auto [mcx, first] = Mirror(node);
    const KOVIMAXBase_var second = Mirror(node).second;
    const KOVFeature_var note = NoteOn(second);
    const KOVIMCXBase_var connection{mcx};

    // A locked connection refuses both ways of removal and nothing changes: the note keeps its
    // link and all ten children stay, five for each of the two mirrors.
    mcx->SetLocked(true);
    EXPECT_EQ(ToolBox::RemoveMAXWithChildren(second, mcx), E_FAIL);
    EXPECT_EQ(ToolBox::RemoveLinkedMAXTTRS(mcx, note, mcx, false), E_FAIL);
    EXPECT_EQ(note->GetSpecObject("TTRS"), second);
    EXPECT_EQ(connection->ListChildren().size(), 10);

    mcx->SetLocked(false);
    // Removal also clears the link in the feature that pointed to the MAX, so no reference to a
    // deleted object remains.
    EXPECT_EQ(ToolBox::RemoveMAXWithChildren(second, mcx), S_OK);
    EXPECT_FALSE(note->GetSpecObject("TTRS"));
    EXPECT_EQ(ToolBox::RemoveMAXWithChildren(first, mcx), S_OK);
    // The second structure has vanished entirely, while the first keeps its root MAX, emptied of
    // children.
    EXPECT_THAT(connection->ListChildren(), ElementsAre(first));
    EXPECT_EQ(first->GetChildCount(), 0);
    EXPECT_EQ(ToolBox::RemoveMAXWithChildren(first, first), E_INVALIDARG);
}

TEST_F(Structure, TakesItsFeatureAlongUnlessAnotherPointsToIt)
{
    const KOVITTRS_var support = ImportedSupport();
    const auto [mcx, max] = Mirror(support);
    // Both owner and other point to note, so owner's request alone may not delete it.
    const KOVFeature_var note = NoteOn(max, "DirectionTTRS"), owner = NoteOn(note), other = NoteOn(note);

    EXPECT_EQ(ToolBox::RemoveLinkedMAXTTRS(owner, note, mcx, false), S_OK);
    EXPECT_EQ(LeavesOf(mcx).size(), 2);
    // E_FAIL does not mean that nothing happened: the two leaves are removed, and only the note
    // survives because other still points to it.
    EXPECT_EQ(ToolBox::RemoveLinkedFeatures(owner, note, mcx), E_FAIL);
    EXPECT_THAT(LeavesOf(mcx), IsEmpty());
    EXPECT_FALSE(note->IsNull());

    // Once other has been dealt with, the same call for note succeeds and deletes it.
    EXPECT_EQ(ToolBox::RemoveLinkedMAXTTRS(owner, other, mcx, true), S_OK);
    EXPECT_EQ(ToolBox::RemoveLinkedFeatures(owner, note, mcx), S_OK);
    EXPECT_TRUE(note->IsNull());

    // Neither can be searched for pointing objects, nor removed.
    EXPECT_EQ(ToolBox::RemoveLinkedFeatures(owner, root.Product(), mcx), E_FAIL);
    EXPECT_EQ(ToolBox::RemoveLinkedMAXTTRS(owner, skeleton.Container(), mcx, true), E_FAIL);
    EXPECT_EQ(ToolBox::RemoveLinkedFeatures(nullptr, owner, mcx), E_INVALIDARG);
}

} // namespace
