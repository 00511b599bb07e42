/*
 * Checks features in memory: their attributes, the links and father-child tree between them,
 * container listings, cloning, parameters and the undo recorder. One store lies behind the by-name
 * access of Sum and the select-then-write access of KOVIEarlySpec, with positions that count from
 * 1. A link also makes its target know who points at it, so changes on one side are checked from
 * the other. Features are named by single letters, so a list of them can be compared as a short
 * string such as "ab".
 */
#include "KOVDictionary.h"
#include "KOVIEarlySpec.h"
#include "KOVOmbLinks.h"
#include "KOVOsmEarlyEmulator.h"
#include "KOVSpecExtensions.h"
#include "KOVSpecServices.h"
#include "Sums.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// These declarations are looked up by name when the tests run: AddAttribute takes "Cells" or
// "Pair" as its first argument and the new attribute's name as its second.
const KOVEarlyData kCells{"Cells", KOVAttrType::Integer};
const KOVEarlyData kPair{"Pair", {{"First", KOVAttrType::Double}, {"Second", KOVAttrType::Double}}};
const KOVStartUp kSubtotal{{"Subtotal", "Sum", {{"Label", KOVAttrType::String}}}};

// Registered for "Sum" only; "Subtotal" gets it by being a subtype.
KOV_EXTENSION(KOVSpecReplaceExt, "Sum", KOVIReplace);

using Attributes = SumTest;
using Links = SumTest;
using Features = SumTest;

TEST_F(Attributes, BothViewsShowOneStore)
{
    const Sum_var sum = New("a");
    const KOVIEarlySpec_var early{sum};
    // The new attribute is also the selected one, so the writes that follow need no Select.
    ASSERT_EQ(early->AddAttribute("Cells", "Mixed", KOVAttrMode::Input, false, true), S_OK);
    early->SetInteger(2, 7);
    early->SetDouble(1, 0.5);
    early->SetSpecObject(3, New("b"));

    // Without a position the first one is read. It holds the double 0.5, which is not converted,
    // so the integer there is 0.
    EXPECT_EQ(sum->GetInteger("Mixed"), 0);
    EXPECT_EQ(sum->GetInteger("Mixed", 2), 7);
    // Reading past the end gives 0 as well and does not lengthen the list, whose size is still 3
    // below.
    EXPECT_EQ(sum->GetInteger("Mixed", 9), 0);
    EXPECT_EQ(sum->GetDouble("Mixed"), 0.5);
    EXPECT_EQ(sum->GetListSize("Mixed"), 3);
    // The suffix on the key asks for the links of the same attribute, not for an attribute of that
    // name.
    EXPECT_EQ(NamesOf(sum->GetSpecObjects("Mixedliste_specobj")), "b");

    sum->SetInteger("Mixed", 4);
    EXPECT_EQ(early->GetInteger(1), 4);
}

TEST_F(Attributes, AFailedSelectLeavesNothingToWriteTo)
{
    const Sum_var sum = New("a", 5);
    const KOVIEarlySpec_var early{sum};
    ASSERT_TRUE(early->Select("Number"));
    // The failed Select also drops the earlier selection. Otherwise the next write would land in
    // "Number" without notice.
    EXPECT_FALSE(early->Select("Missing"));
    EXPECT_EQ(early->SetInteger(1, 9), E_FAIL);
    EXPECT_EQ(early->GetInteger(1), 0);
    EXPECT_EQ(sum->SetInteger("Number", 9, -1), E_FAIL);
    EXPECT_EQ(sum->GetInteger("Number"), 5);
}

TEST_F(Attributes, ABlockBringsItsKeysOnce)
{
    const Sum_var sum = New("a");
    const KOVIEarlySpec_var early{sum};
    // The keys of a block come with the first attribute made from it, so "Second" is unknown until
    // then.
    EXPECT_FALSE(sum->HasKey("Second"));
    EXPECT_EQ(early->AddAttribute("NoSuchBlock", "Data", KOVAttrMode::Input, false, false), E_FAIL);
    EXPECT_EQ(early->AddAttribute("Pair", "Data", KOVAttrMode::Input, false, false), S_OK);
    // Refused because the feature already has an attribute called "Data", not because the block is
    // used twice.
    EXPECT_EQ(early->AddAttribute("Pair", "Data", KOVAttrMode::Input, false, false), E_FAIL);
    // A second attribute of the block finds its keys there already.
    EXPECT_EQ(early->AddAttribute("Pair", "More", KOVAttrMode::Input, false, false), S_OK);
    EXPECT_EQ(std::ranges::count(sum->ListAttributes(), "Second", &KOVAttrDeclaration::name), 1);

    EXPECT_TRUE(sum->Carries("Second"));
    // Carrying a key and having a value for it are separate: the key is there, but nothing has
    // been set yet.
    EXPECT_FALSE(sum->IsValuated("Second"));
    sum->SetDouble("Second", 2);
    EXPECT_TRUE(sum->IsValuated("Second"));
}

TEST_F(Features, ASubtypeInheritsClassAttributesAndExtensions)
{
    const KOVISpecObject_var feature = KOVCreateEarlySpec("s", "Subtotal", _container);
    EXPECT_TRUE(feature->IsSubTypeOf("Formula"));
    EXPECT_TRUE(Sum_var(feature)->Carries("Number"));
    EXPECT_TRUE(Sum_var(feature)->Carries("Label"));
    EXPECT_TRUE(KOVAnswers<KOVIReplace>(feature));

    KOVISpecObject_var made;
    // The type exists, but the handler is given another file than the one it comes from, so
    // nothing is made.
    EXPECT_EQ(KOVOsmSUHandler("Sum", "", "Other.feat").Instanciate(made, _container, "x"), E_FAIL);
    EXPECT_EQ(KOVOsmSUHandler("Sum", "", "Sums.feat").Instanciate(made, _container, "x"), S_OK);
    EXPECT_EQ(made->GetDisplayName(), "x");
    KOVIAlias_var(made)->SetAlias("Total");
    EXPECT_EQ(made->GetDisplayName(), "Total");
}

TEST_F(Features, AContainerListsItsMembersAsTheyComeAndGo)
{
    const Sum_var a = New("a");
    KOVCreateEarlySpec("p", "Plain", _container);
    New("b");
    // "Plain" does not answer KOVIBuild, so p is left out.
    EXPECT_EQ(NamesOf(_container->ListMembers<KOVIBuild>()), "ab");

    KOVRemoveFeature(a);
    // Created after the first listing and after a removal, so the listings below must have
    // followed both changes.
    const Sum_var c = New("c");
    EXPECT_EQ(NamesOf(_container->ListMembers<KOVIDescendants>()), "bc");
    EXPECT_EQ(NamesOf(_container->ListMembers<KOVIBuild>()), "bc");
    // a, p, b and c got the ids 1 to 4; the id of the removed a is not given out again.
    EXPECT_EQ(c->GetId(), 4);
}

// A reader of the end of the list sees it as a full listing would, and learns of renames and removals.
TEST_F(Features, AContainerListsItsMembersFromAPosition)
{
    const IID& builds = IIDOf<KOVIBuild>();
    const Sum_var a = New("a"), b = New("b");
    KOVCreateEarlySpec("p", "Plain", _container);
    const Sum_var c = New("c");
    EXPECT_EQ(_container->CountMembers(builds), 3);
    EXPECT_EQ(NamesOf(_container->ListMembersFrom(builds, 2)), "bc");
    // One past the last member is a valid start and gives an empty list, while position 0 is
    // refused.
    EXPECT_EQ(NamesOf(_container->ListMembersFrom(builds, 4)), "");
    EXPECT_THROW(_container->ListMembersFrom(builds, 0), KOVException);

    std::uint64_t revision = _container->GetMembersRevision(builds);
    // The alias changes neither the number nor the order of members, so the revision is the only
    // sign of it.
    KOVIAlias_var(c)->SetAlias("Total");
    EXPECT_GT(_container->GetMembersRevision(builds), revision);

    // Read again, so that the removal has to raise the revision by itself and not by the rename
    // before it.
    revision = _container->GetMembersRevision(builds);
    KOVRemoveFeature(b);
    EXPECT_GT(_container->GetMembersRevision(builds), revision);
    const Sum_var d = New("d");
    EXPECT_EQ(_container->CountMembers(builds), 3);
    // With b gone and d added the members are a, c and d, so position 2 is now c.
    EXPECT_EQ(NamesOf(_container->ListMembersFrom(builds, 2)), "cd");
    EXPECT_EQ(NamesOf(_container->ListMembers(builds)), "acd");

    KOVRemoveFeature(d);
    KOVRemoveFeature(a);
    EXPECT_EQ(NamesOf(_container->ListMembersFrom(builds, 1)), "c");
    EXPECT_EQ(_container->CountMembers(builds), 1);
}

TEST_F(Links, PointingFeaturesComeOldestFirstAndOnce)
{
    const Sum_var target = New("t"), father = New("f"), linker = New("l");
    // Two links from one feature: they count separately in ListPointing but name the feature once.
    const Sum_var twice = New("a", 0, {target, target});
    father->SetSpecObject("_FtrList", target);
    KOVIOmbUniversalLink_var link;
    ASSERT_EQ(KOVOmbUniversalLinkFactory::Create(target, link), S_OK);
    linker->SetUniversalLink("Note", link);
    // The order is that of the links, not of the features: a was created last, but its links were
    // made first, then f's and then l's.
    EXPECT_EQ(NamesOf(target->GetPointingObjects()), "afl");
    // Two inputs of a, the father's child link and the universal link.
    EXPECT_EQ(target->ListPointing().size(), 4u);

    KOVListValKOVBaseUnknown_var linking;
    EXPECT_EQ(KOVOmbLinkApplicativeServices::FindPointingObjectsInSessionV2(target, linking), S_OK);
    // This search reports the universal link and leaves out inputs and children.
    EXPECT_EQ(NamesOf(linking), "l");

    twice->ResetList("Inputs");
    // Turns the linker's "Note" away from the target and towards the father, which leaves the
    // father as the only one pointing at the target.
    EXPECT_EQ(KOVIReplace_var(linker)->Replace("Note", father, target), S_OK);
    EXPECT_EQ(NamesOf(target->GetPointingObjects()), "f");
}

TEST_F(Links, AFeatureHasOneFatherAndIsNotItsOwnAncestor)
{
    const Sum_var root = New("r"), a = New("a"), b = New("b");
    const KOVIDescendants_var children{root};
    children->AddChild(a);
    children->InsertChildAt(b, 1);
    EXPECT_EQ(NamesOf(root->GetSpecObjects("_FtrList")), "ba");

    // The child leaves the root's list as it enters the slot, so the root is left with one child.
    EXPECT_EQ(b->ChangeFather("_FtrList", a, "Slots"), S_OK);
    EXPECT_EQ(b->GetFather(), a);
    EXPECT_EQ(children->GetChildCount(), 1);

    // b is under a and a is under the root, so the root would become its own ancestor.
    EXPECT_EQ(root->ChangeFather("", b, "_FtrList"), E_FAIL);
    EXPECT_EQ(b->ChangeFather("Slots", root, "Missing"), E_FAIL);
    const KOVDocument_var other = NewDocument();
    EXPECT_EQ(b->ChangeFather("Slots", NewSum(other, "o"), "_FtrList"), E_FAIL);
    // The three refused moves must leave b where it was, not half detached.
    EXPECT_EQ(b->GetFather(), a);

    // Emptying the slot takes the father away but does not remove the feature.
    a->SetSpecObject("Slots", nullptr, 1);
    EXPECT_FALSE(b->GetFather());
    EXPECT_FALSE(b->IsNull());
}

TEST_F(Links, AChildMovedWithinItsListReplacesTheMemberAimedAt)
{
    const Sum_var root = New("r"), a = New("a");
    for (const Sum_var& child : {a, New("b"), New("c")})
        root->SetSpecObject("_FtrList", child);

    // From a, b, c the child leaves position 1 and takes the place of b, the member that was
    // second when the call was made; the result is a, c and not b, a, c.
    root->SetSpecObject("_FtrList", a, 2);
    EXPECT_EQ(NamesOf(root->GetSpecObjects("_FtrList")), "ac");
    // Without a position the child goes to the end, so a, c becomes c, a.
    root->SetSpecObject("_FtrList", a);
    EXPECT_EQ(root->GetPosition("_FtrList", a), 2);
}

TEST_F(Links, RemovalTakesTheChildrenAndCutsEveryLink)
{
    const Sum_var holder = New("h"), gone = New("g"), child = New("c"), last = New("z");
    holder->SetSpecObject("Slots", gone, 1);
    holder->SetSpecObject("Slots", last, 2);
    gone->SetSpecObject("_FtrList", child);
    gone->SetSpecObject("Inputs", last);
    const Sum_var user = New("u", 0, {child, last, gone});
    const KOVWeak<Sum> weak = gone;

    // Only the father may remove a component; user merely has it as an input.
    EXPECT_EQ(user->RemoveComponent(gone), E_FAIL);
    EXPECT_EQ(holder->RemoveComponent(gone), S_OK);

    EXPECT_THAT(TakeLog(), ElementsAre("remove g", "remove c"));
    // Of child, last and gone only last survives, and the list of inputs closes up.
    EXPECT_EQ(user->GetListSize("Inputs"), 1);
    // Slots keep their places instead: position 1 is left empty and last stays at 2.
    EXPECT_EQ(holder->GetPosition("Slots", last), 2);
    EXPECT_EQ(NamesOf(last->GetPointingObjects()), "hu");
    EXPECT_EQ(NamesOf(_container->ListFeatures()), "hzu");

    // What is left is safe to use, and does nothing.
    EXPECT_TRUE(weak.IsExpired());
    EXPECT_EQ(gone->GetImpl(), nullptr);
    EXPECT_EQ(gone->SetInteger("Number", 1), E_FAIL);
    EXPECT_EQ(user->SetSpecObject("Inputs", gone), E_FAIL);
    gone->Update();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(Links, ACloneHasItsOwnChildrenAndTheSameInputs)
{
    const Sum_var outside = New("o", 1), child = New("c", 2);
    const Sum_var original = New("a", 4, {outside, child});
    original->SetSpecObject("Slots", child, 2);

    const KOVDocument_var other = NewDocument();
    // The child belongs to the original and is copied, and the copy's input leads to the copied
    // child. The feature outside is not copied but shared, across documents.
    const Sum_var clone{KOVOsmCloningService::SimpleClone(original, other->GetContainer("Main"))};
    child->SetInteger("Number", 100);
    clone->Update();

    // The clone's own 4, plus 1 from outside and 2 from the copied child; the 100 set on the
    // original child does not reach it.
    EXPECT_EQ(clone->GetInteger("Value"), 7);
    EXPECT_EQ(clone->GetSpecObject("Slots", 2)->GetFather(), clone);
    EXPECT_EQ(NamesOf(other->ListFeatures()), "ac");
    // A clone names its model as its start-up, while a feature that is not a clone names itself.
    EXPECT_EQ(clone->GetStartUp(), original);
    EXPECT_EQ(original->GetStartUp(), original);
}

TEST_F(Features, AParameterHoldsOneKindOfValueAndMakesItsFatherStale)
{
    const Sum_var owner = New("a");
    const KOVICkeParm_var length = _container->CreateLength("Size", 0.01);
    // The slot makes owner the father of the parameter, which is why a new value makes owner
    // stale.
    owner->SetSpecObject("Slots", KOVISpecObject_var{length});
    owner->Update();

    EXPECT_EQ(length->Valuate("text"), E_FAIL);
    // A refused value changes nothing, so it must not make the father stale either.
    EXPECT_TRUE(owner->IsUpToDate());
    EXPECT_EQ(length->Valuate(0.025), S_OK);
    EXPECT_EQ(length->AsReal(), 0.025);
    EXPECT_FALSE(owner->IsUpToDate());

    const KOVICkeParm_var tag = KOVCkeGlobalFunctions::GetVolatileFactory()->CreateString("Tag", "F1");
    EXPECT_EQ(tag->AsString(), "F1");
    EXPECT_EQ(tag->AsReal(), std::nullopt);
    // A parameter from the volatile factory belongs to no document, so a feature cannot link to
    // it.
    EXPECT_EQ(owner->SetSpecObject("Note", KOVISpecObject_var{tag}), E_FAIL);
}

// Both the step and the factory for it: the recorder is handed one and asks it for a copy to keep.
// The total is held by reference and must outlive the recorder's copies.
class Increment : public KOVOmbUndoRedoMemento, public KOVOmbUndoRedoMementoFactory {
public:
    Increment(int& total, int step) : _total(total), _step(step) {}

    const char* GetName() const override { return "Increment"; }
    HRESULT RedoStep() override { return Add(_step); }
    HRESULT UndoStep() override { return Add(-_step); }
    HRESULT CreateMemento(std::unique_ptr<KOVOmbUndoRedoMemento>& memento) override
    {
        memento = std::make_unique<Increment>(_total, _step);
        return S_OK;
    }

private:
    HRESULT Add(int step)
    {
        _total += step;
        return S_OK;
    }

    int& _total;
    int _step;
};

TEST_F(Features, ANewRecordEndsWhatCouldBeRedone)
{
    int total = 0;
    KOVOmbSessionRecorder recorder{_container};
    const auto add = [&](int step) {
        Increment change{total, step};
        // Recording does not perform the step, so it is done here first. The local object goes
        // when the lambda returns; the recorder goes on with its own copy.
        change.RedoStep();
        return recorder.RecordMemento(change);
    };
    add(1);
    add(10);
    recorder.Undo();
    recorder.Undo();
    // The total went 1, 11, 1, 0; with nothing left to undo the answer is S_FALSE, which is not a
    // failure.
    EXPECT_EQ(recorder.Undo(), S_FALSE);
    EXPECT_EQ(recorder.Redo(), S_OK);
    EXPECT_EQ(total, 1);

    // The 10 that was still waiting to be redone is dropped here, so the total is 1 + 100 and
    // stays there.
    add(100);
    EXPECT_EQ(recorder.Redo(), S_FALSE);
    EXPECT_EQ(total, 101);

    _document->Close();
    EXPECT_EQ(recorder.Undo(), E_FAIL);
}

} // namespace
