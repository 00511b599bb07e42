/*
 * Edits supports, which are made of RGEs, and nodes, which are made of TTRSs, and checks the
 * class, association case, elements and validity that follow. Many tests pair a refused edit with
 * a look at the components or attributes, to show that nothing was left half changed. Some values
 * are written straight into the attributes, past the methods that would refuse or compute them, to
 * reach states that ordinary edits do not give. Where elements or validity depend on a build, the
 * part must be updated before they are read.
 */
#include "KOVDocument.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSAdvanced.h"
#include "KOVIWEPTTRS.h"
#include "KOVMmrTTRSImpl.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

using testing::ElementsAre;

namespace {

class TTRSFeature : public testing::Test {
protected:
    static KOVIRGE_var RGE(const KOVITTRS_var& support) { return FirstComponentOf<KOVIRGE>(support); }

    // Writes the attribute directly, without the checks and recomputation of the TTRS methods. A
    // failing ASSERT_EQ leaves only this helper, not the test that called it.
    static void Store(const KOVITTRS_var& ttrs, KOVAttrKey attribute, int value)
    {
        ASSERT_EQ(KOVISpecAttrAccess_var(ttrs)->SetInteger(attribute, value, kCurrentValue), S_OK);
    }

    Part _part = Block(100, 60, 20).WithHole(30, 30, 10);
    // The top (z = 20) and the bottom (z = 0) are parallel, and the side (x = 100) is
    // perpendicular to both. The expected classes and cases rest on this choice.
    KOVITTRS_var _top = SupportAt(_part, {50, 30, 20});
    KOVITTRS_var _bottom = SupportAt(_part, {50, 30, 0});
    KOVITTRS_var _side = SupportAt(_part, {100, 30, 10});
};

TEST_F(TTRSFeature, RecomposesASupportAsItGainsAndLosesRGEs)
{
    ASSERT_EQ(_top->AddComponent(RGE(_bottom)), S_OK);
    EXPECT_EQ(AssociationCaseOf(_top), 222);
    EXPECT_EQ(Stored(_top, "PMP"), 1210);
    // The common plane lies halfway between the faces: (20 + 0) / 2 = 10.
    EXPECT_THAT(*ElementsOf(_top)->Plane(), IsSamePlaneAs(KOVMathPlane{{0, 0, 10}, KOVMathK}));

    // From the third on, the class follows at once and the elements wait for the build.
    ASSERT_EQ(_top->AddComponent(RGE(_side)), S_OK);
    EXPECT_EQ(ClassOf(_top), KOVMmrPrismaticTTRSClass);
    // The class is already prismatic while the elements are still those of the pair, so the two
    // may disagree until the next update.
    EXPECT_EQ(ElementsOf(_top)->GetTTRSClass(), KOVMmrPlanarTTRSClass);
    KOVMmrTTRSClass previous = KOVMmrNoTTRSClass;
    KOVIWEPTTRS_var(_top)->GetPreviousTTRSClass(previous);
    EXPECT_EQ(previous, KOVMmrPlanarTTRSClass);

    // Back to two RGEs, the class and the case are right again without an update.
    ASSERT_EQ(_top->RemoveComponent(RGE(_side)), S_OK);
    EXPECT_EQ(ClassOf(_top), KOVMmrPlanarTTRSClass);
    EXPECT_EQ(AssociationCaseOf(_top), 222);
    EXPECT_THAT(ComponentsOf(_top), ElementsAre(RGE(_top), RGE(_bottom)));
}

TEST_F(TTRSFeature, RecomposesANodeAsItGainsAndLosesTTRSs)
{
    const KOVITTRS_var node = Node({_top, _bottom});
    ASSERT_EQ(node->AddComponent(_side), S_OK);
    EXPECT_EQ(AssociationCaseOf(node), 223);
    ASSERT_EQ(node->RemoveComponent(_top), S_OK);
    EXPECT_THAT(ComponentsOf(node), ElementsAre(_bottom, _side));
    _part.Update();
    // The bottom (z = 0) and the side (x = 100) are left, and they meet in the line along Y
    // through (100, 0, 0). The update above is needed before this line can be read.
    EXPECT_THAT(*ElementsOf(node)->Line(), IsSameLineAs(KOVMathLine{{100, 0, 0}, KOVMathJ}));
}

TEST_F(TTRSFeature, RefusesToBecomeATwinUnlessForced)
{
    // Holds the same two faces that _top would hold after gaining the bottom, which makes it the
    // twin that the edits below run into.
    const KOVITTRS_var both = SupportOfFaces(_part, {{50, 30, 20}, {50, 30, 0}});
    KOVITTRS_var existing;
    EXPECT_EQ(_top->AddComponent(RGE(_bottom)), S_FALSE);
    EXPECT_EQ(ComponentsOf(_top).Size(), 1);
    EXPECT_TRUE(KOVIWEPTTRS_var(_top)->IsValid());
    // Without the top it would hold the bottom alone, just as _bottom does. The edit is refused
    // and the TTRS in the way is handed back.
    EXPECT_EQ(both->RemoveComponent(RGE(_top), existing), S_FALSE);
    EXPECT_EQ(existing, _bottom);

    // What it has already is never listed twice, nor written over another.
    EXPECT_EQ(both->AddComponent(RGE(_top)), S_FALSE);
    EXPECT_EQ(KOVIWEPTTRS_var(both)->ForceAddComponent(RGE(_top)), S_OK);
    EXPECT_THAT(ComponentsOf(both), ElementsAre(RGE(_top), RGE(_bottom)));

    // Unlike the call without a second argument, this one goes through in spite of the twin and
    // only reports it.
    EXPECT_EQ(_top->AddComponent(RGE(_bottom), existing), S_OK);
    EXPECT_EQ(existing, both);
    EXPECT_EQ(ComponentsOf(_top).Size(), 2);
}

TEST_F(TTRSFeature, RefusesEditsThatWouldBreakItsStructure)
{
    const KOVITTRS_var inner = Node({_top, _bottom}), outer = Node({inner, _side});
    // In turn: itself, a node that contains it, an RGE where a node takes TTRSs, and null. The
    // first two would make the tree endless.
    EXPECT_EQ(inner->AddComponent(inner), E_FAIL);
    EXPECT_EQ(inner->AddComponent(outer), E_FAIL);
    EXPECT_EQ(inner->AddComponent(RGE(_side)), E_FAIL);
    EXPECT_EQ(inner->AddComponent(nullptr), E_FAIL);
    EXPECT_EQ(inner->RemoveComponent(_top), S_FALSE); // what would remain is a TTRS of its own
    // Emptying is refused for a node, while a support allows it.
    EXPECT_EQ(KOVIWEPTTRS_var(inner)->RemoveComponents(true, {}), E_FAIL);
    EXPECT_THAT(ComponentsOf(inner), ElementsAre(_top, _bottom));
    EXPECT_EQ(AssociationCaseOf(inner), 222);

    EXPECT_EQ(_top->AddComponent(_bottom), E_FAIL);
    // A support does not give up its last RGE this way; only RemoveComponents with true empties
    // it.
    EXPECT_EQ(_top->RemoveComponent(RGE(_top)), E_FAIL);
    EXPECT_EQ(outer->GetValidity(), 0);
}

TEST_F(TTRSFeature, WithoutAClassTakesComponentsWithoutComposing)
{
    KOVListValKOVBaseUnknown_var rges{RGE(_top), RGE(_bottom)};
    KOVITTRS_var ttrs;
    // Such a TTRS accepts a third RGE like any other, but its class and case stay neutral, and a
    // node refuses it as a component.
    ASSERT_EQ(TTRSFactoryOf(_part)->CreateTTRSWithoutMath(rges, ttrs), S_OK);
    EXPECT_EQ(ttrs->AddComponent(RGE(_side)), S_OK);
    EXPECT_EQ(ClassOf(ttrs), KOVMmrNoTTRSClass);
    EXPECT_EQ(AssociationCaseOf(ttrs), 0);
    EXPECT_EQ(Node({_top, _side})->AddComponent(ttrs), E_FAIL);
    EXPECT_EQ(KOVIWEPTTRS_var(ttrs)->GetConstructedRGEs(rges), E_FAIL);
}

TEST_F(TTRSFeature, RemovesTheRGEsThatItCanSpareOrAll)
{
    const KOVIWEPTTRS_var support{SupportOfFaces(_part, {{50, 30, 20}, {50, 30, 0}, {100, 30, 10}})};
    EXPECT_EQ(support->RemoveComponents(false, {}), E_FAIL);
    // S_OK does not mean that all the listed RGEs are gone. The side goes, but the top stays:
    // without it the bottom would be left alone, which is what _bottom already holds.
    EXPECT_EQ(support->RemoveComponents(false, {RGE(_side), RGE(_top)}), S_OK);
    EXPECT_THAT(ComponentsOf(support), ElementsAre(RGE(_top), RGE(_bottom)));
    EXPECT_EQ(support->RemoveComponents(true, {}), S_OK);
    EXPECT_TRUE(ComponentsOf(support).IsEmpty());
    EXPECT_EQ(support->GenerateRMQIds(nullptr), E_FAIL);
}

TEST_F(TTRSFeature, RepresentsAnyTTRSThatItIsNoPartOf)
{
    EXPECT_EQ(_top->SetRepresentedTTRS(_top), E_FAIL);
    // The ban covers containers at any depth: here _top lies two levels below the outer node.
    EXPECT_EQ(_top->SetRepresentedTTRS(Node({Node({_top, _bottom}), _side})), E_FAIL);
    // Clearing what was never set succeeds and does not create the attribute.
    EXPECT_EQ(_top->SetRepresentedTTRS(nullptr), S_OK);
    EXPECT_FALSE(KOVISpecAttrAccess_var(_top)->Carries("RepresentedTTRS"));
    EXPECT_THAT(ComponentsOf(_top), ElementsAre(RGE(_top)));

    EXPECT_EQ(_top->SetRepresentedTTRS(_side), S_OK);
    // A second call replaces the represented TTRS without clearing it first.
    EXPECT_EQ(_top->SetRepresentedTTRS(_bottom), S_OK);
    EXPECT_EQ(RepresentedTTRSOf(_top), _bottom);
    EXPECT_EQ(_top->SetRepresentedTTRS(nullptr), S_OK);
    KOVITTRS_var represented;
    EXPECT_EQ(_top->GetRepresentedTTRS(represented), E_FAIL);

    EXPECT_EQ(SecondaryNatureOf(_top), -1);
    // 0 is a real secondary nature, distinct from the -1 that means none, and setting it leaves
    // the main nature alone.
    _top->SetSecondaryNature(0);
    EXPECT_EQ(SecondaryNatureOf(_top), 0);
    EXPECT_EQ(NatureOf(_top), KOVMmrSupportTTRS);
}

TEST_F(TTRSFeature, RefusesToCloseARingOfRepresentations)
{
    const KOVITTRS_var wall = SupportAt(_part, {35, 30, 10});
    ASSERT_EQ(_bottom->SetRepresentedTTRS(_top), S_OK);
    ASSERT_EQ(_side->SetRepresentedTTRS(_bottom), S_OK);
    EXPECT_EQ(_top->SetRepresentedTTRS(_bottom), E_FAIL);
    // The longer ring: the top would represent the side, which represents the bottom, which
    // represents the top.
    EXPECT_EQ(_top->SetRepresentedTTRS(_side), E_FAIL);
    EXPECT_FALSE(KOVISpecAttrAccess_var(_top)->Carries("RepresentedTTRS"));

    // With a representation already in place, a refused call must keep it rather than clear it.
    ASSERT_EQ(_top->SetRepresentedTTRS(wall), S_OK);
    EXPECT_EQ(_top->SetRepresentedTTRS(_side), E_FAIL);
    EXPECT_EQ(RepresentedTTRSOf(_top), wall);
    // Two TTRSs may represent the same one, since that closes no ring.
    EXPECT_EQ(_side->SetRepresentedTTRS(wall), S_OK);
}

// A node asks its components, and a TTRS the one that represents it, so a ring may run through a component.
TEST_F(TTRSFeature, RefusesToCloseARingThroughAComponent)
{
    const KOVITTRS_var wall = SupportAt(_part, {35, 30, 10});
    const KOVITTRS_var node = Node({_top, _bottom});
    ASSERT_EQ(_side->SetRepresentedTTRS(_top), S_OK);
    // The side would ask the node, the node its component the top, and the top the side again.
    // With the bottom below, the ring is shorter: the bottom asks the node, which asks the bottom.
    EXPECT_EQ(node->SetRepresentedTTRS(_side), E_FAIL);
    EXPECT_EQ(node->SetRepresentedTTRS(_bottom), E_FAIL);
    EXPECT_FALSE(KOVISpecAttrAccess_var(node)->Carries("RepresentedTTRS"));

    // Closed by a component that comes last.
    const KOVITTRS_var other = Node({_bottom, wall});
    ASSERT_EQ(other->SetRepresentedTTRS(_side), S_OK);
    // Here the edit of the components closes the ring, so AddComponent has to look for one as
    // SetRepresentedTTRS does.
    EXPECT_EQ(other->AddComponent(_top), E_FAIL);
    EXPECT_THAT(ComponentsOf(other), ElementsAre(_bottom, wall));
    EXPECT_EQ(other->AddComponent(SupportAt(_part, {0, 30, 10})), S_OK);
}

TEST_F(TTRSFeature, WalksOnceANodeThatADamagedDocumentListsAmongItsOwnComponents)
{
    const KOVITTRS_var inner = Node({_top, _bottom});
    const KOVITTRS_var outer = Node({inner, _side});
    // AddComponent refuses a node as its own component, so the entry is written straight into the
    // list, after the two sound ones.
    ASSERT_EQ(
        KOVISpecAttrAccess_var(inner)->SetSpecObject(KOVAttr::kComponents, KOVISpecObject_var{inner}, 3),
        S_OK);

    // The inner node lies in its own tree; the side lies in no tree of it.
    EXPECT_EQ(inner->SetRepresentedTTRS(outer), E_FAIL);
    EXPECT_EQ(_side->SetRepresentedTTRS(inner), S_OK);
    EXPECT_EQ(Node({_top, _side})->AddComponent(inner), S_OK);
    // Its RGEs are those of its sound components, in their order.
    EXPECT_EQ(KOVIWEPTTRS_var(inner)->GenerateRMQIds(nullptr), S_OK);
    EXPECT_THAT(RGEsInOrderOf(outer), ElementsAre(RGE(_top), RGE(_bottom), RGE(_side)));
}

TEST_F(TTRSFeature, GathersTheValidityOfItsWholeTree)
{
    const KOVITTRS_var root = Node({Node({_top, _bottom}), _side});
    Store(_bottom, KOVAttr::kValidity, KOVValidity::kUnresolved);
    // The flag is stored on a leaf two levels down, and the root reads it without an update.
    EXPECT_EQ(root->GetValidity(), 0x400);
    _part.SetHeight(35);
    // Flags from different causes add up: 0x400 from the stored value and 0x2 from the changed
    // height. The update then clears both.
    EXPECT_EQ(root->GetValidity(), 0x402);
    _part.Update();
    EXPECT_EQ(root->GetValidity(), 0);
}

// A component in a document that is not open is unresolved, in every TTRS above it, until its document opens
// again; nothing is rebuilt for that.
TEST_F(TTRSFeature, ReadsAComponentWhoseDocumentIsClosedAsUnresolvedUntilItOpens)
{
    const Part other = Block(40, 40, 10);
    const KOVITTRS_var node = Node({_top, SupportAt(other, {20, 20, 10})});
    const KOVITTRS_var root = Node({node, _side});
    _part.Update();
    // The values before closing serve as the baseline, so the test does not assume that they are
    // zero. The assertion below makes sure that the flag is not set yet, or adding it would prove
    // nothing.
    const KOVMmrTTRSValidity nodeBefore = node->GetValidity(), rootBefore = root->GetValidity();
    ASSERT_EQ((nodeBefore | rootBefore) & KOVValidity::kUnresolved, 0);

    const ScratchFile file;
    // Must come before Close, as the document is opened again from this file.
    ASSERT_EQ(other.Document()->Save(file.path), S_OK);
    other.Document()->Close();
    EXPECT_EQ(node->GetValidity(), nodeBefore | KOVValidity::kUnresolved);
    EXPECT_EQ(root->GetValidity(), rootBefore | KOVValidity::kUnresolved);
    EXPECT_EQ(_top->GetValidity(), KOVValidity::kValid);

    KOVDocument_var reopened;
    ASSERT_EQ(KOVDocument::Open(file.path, reopened), S_OK);
    EXPECT_EQ(node->GetValidity(), nodeBefore);
    EXPECT_EQ(root->GetValidity(), rootBefore);
}

// The getters filter on reading and the attributes keep what was stored. Of the bits 0x100000,
// 0x4000, 0x20 and 0x1 in 0x104021, only 0x4000 comes back. The neutral case is 1, not the 0 that
// a support of one RGE reads.
TEST_F(TTRSFeature, ReadsUnknownStoredValuesAsNeutralOnes)
{
    Store(_top, KOVAttr::kTTRSClass, 7);
    Store(_top, KOVAttr::kAssocCase, 254);
    Store(_top, KOVAttr::kAdmisType, 0x104021);
    Store(_top, KOVAttr::kFoS, 3);
    EXPECT_EQ(ClassOf(_top), KOVMmrNoTTRSClass);
    EXPECT_EQ(AssociationCaseOf(_top), 1);
    EXPECT_EQ(AdmissibleTypeOf(_top), 0x4000);
    EXPECT_EQ(FeatureOfSizeKindOf(_top), 0);
}

TEST_F(TTRSFeature, StoresItsSecondaryNaturePlusOneAndHasNoneWithoutAttributes)
{
    int secondaryNature = 7;
    EXPECT_EQ(_top->GetSecondaryNature(&secondaryNature), S_OK);
    EXPECT_EQ(secondaryNature, -1);
    ASSERT_EQ(_top->SetSecondaryNature(2), S_OK);
    // The shift by one leaves 0 to stand for none: 2 is stored as 3, and a stored 0 would read as
    // -1.
    EXPECT_EQ(Stored(_top, "Nature", 2), 3);
    EXPECT_EQ(_top->GetSecondaryNature(&secondaryNature), S_OK);
    EXPECT_EQ(secondaryNature, 2);
    EXPECT_EQ(_top->GetSecondaryNature(nullptr), E_FAIL);

    // An implementation that serves no feature reads no attributes, and writes nothing.
    const KOVHandle<KOVMmrTTRSImpl> detached = KOVNew<KOVMmrTTRSImpl>();
    secondaryNature = 7;
    // S_OK comes back although the argument is untouched, so a caller has to initialise it.
    EXPECT_EQ(detached->GetSecondaryNature(&secondaryNature), S_OK);
    EXPECT_EQ(secondaryNature, 7);
}

TEST_F(TTRSFeature, AcknowledgingAValueMakesItThePreviousOne)
{
    const std::pair<KOVAttrKey, HRESULT (KOVITTRSAdvanced::*)()> cases[] = {
        {"TTRSClass", &KOVITTRSAdvanced::AcknowledgeTTRSClass},
        {"PMP", &KOVITTRSAdvanced::AcknowledgePMP},
        {"AssocCase", &KOVITTRSAdvanced::AcknowledgeAssocCase},
        {"SurfCan", &KOVITTRSAdvanced::AcknowledgeSurfCan},
        {"FoS", &KOVITTRSAdvanced::AcknowledgeFoS},
        {"AdmisType", &KOVITTRSAdvanced::AcknowledgeAdmisType},
    };
    for (const auto& [attribute, acknowledge] : cases) {
        Store(_top, attribute, 260);
        // Without this check, a previous value that happened to be 260 already would let the next
        // one pass.
        EXPECT_NE(Stored(_top, attribute, kPreviousValue), 260) << attribute;
        EXPECT_EQ((*KOVITTRSAdvanced_var{_top}.*acknowledge)(), S_OK);
        EXPECT_EQ(Stored(_top, attribute, kPreviousValue), 260) << attribute;
    }
    EXPECT_EQ(_top->GetValidity(), 0);
}

TEST_F(TTRSFeature, TellsTheCaseOfAPairWithoutStoringIt)
{
    KOVMmrTTRSAssociationCase associationCase = -1;
    EXPECT_EQ(KOVIWEPTTRS_var(_top)->ComputeMathRGE(SupportAt(_part, {35, 30, 10}), associationCase), S_OK);
    EXPECT_EQ(associationCase, 233);
    // The computed case goes only to the argument; _top still reads the case of a support that has
    // combined nothing.
    EXPECT_EQ(AssociationCaseOf(_top), 0);
    EXPECT_EQ(KOVIWEPTTRS_var(_top)->ComputeMathRGE(nullptr, associationCase), E_FAIL);
}

TEST_F(TTRSFeature, ListsConstructedRGEsOfItsOwnClassAndKeepsThemAlive)
{
    const KOVIWEPTTRS_var top{_top};
    const KOVIRGE_var first = RGE(_bottom), second = RGE(_side);
    // The wall of the hole is not planar as _top is, so its RGE is refused.
    EXPECT_EQ(top->AddConstructedRGE(RGEOf(_part.FaceAt({35, 30, 10}))), E_FAIL);
    EXPECT_EQ(top->AddConstructedRGE(first), S_OK);
    EXPECT_EQ(top->AddConstructedRGE(second), S_OK);
    KOVListValKOVBaseUnknown_var listed;
    top->GetConstructedRGEs(listed);
    EXPECT_THAT(listed, ElementsAre(first, second));

    EXPECT_EQ(top->RemoveConstructedRGE(first), S_OK);
    EXPECT_EQ(top->AddConstructedRGE(first), S_OK);
    top->GetConstructedRGEs(listed);
    // An RGE that is removed and added again goes to the end of the list, not back to its old
    // place.
    EXPECT_THAT(listed, ElementsAre(second, first));
    EXPECT_THAT(RGEsIn(_part), testing::IsSupersetOf({first, second}));
}

TEST_F(TTRSFeature, OrientsItsPlaneOutOfTheMaterial)
{
    KOVMathPlane plane;
    for (const auto& [face, normal] : {std::pair{_top, KOVMathK}, {_bottom, -KOVMathK}, {_side, KOVMathI}}) {
        ASSERT_EQ(KOVIWEPTTRS_var(face)->GetPlane(plane), S_OK);
        EXPECT_THAT(plane.GetNormal(), IsNear(normal));
    }
    // The plane still holds the result of the last turn of the loop, so _side must stay last in
    // the list.
    EXPECT_NEAR(plane.GetOrigin().x, 100, kTestPrecision);

    const KOVITTRS_var hole = SupportAt(_part, {35, 30, 10});
    EXPECT_EQ(KOVIWEPTTRS_var(hole)->GetPlane(plane), E_INVALIDARG);
    // A node is refused even though its two parallel faces give it a planar class.
    EXPECT_EQ(KOVIWEPTTRS_var(Node({_top, _bottom}))->GetPlane(plane), E_INVALIDARG);
    // The stored class gets the hole past the check that refused it above. Its face is still no
    // plane, so the call now ends in E_FAIL instead of E_INVALIDARG.
    Store(hole, KOVAttr::kTTRSClass, KOVMmrPlanarTTRSClass);
    EXPECT_EQ(KOVIWEPTTRS_var(hole)->GetPlane(plane), E_FAIL);
}

} // namespace
