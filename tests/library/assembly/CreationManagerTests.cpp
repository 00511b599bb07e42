/*
 * Runs the creation manager against factories and an assembly update that do nothing but write
 * their calls to one shared log. A test registers factories, synchronizes, and compares the log,
 * which shows who was asked, in what order and with which inputs. The log is global because the
 * dictionary, not the test, makes the update objects; it has to be emptied before each run for the
 * comparison to hold.
 */
#include "Assembly.h"
#include "KOVDictionary.h"
#include "KOVFeature.h"
#include "KOVIWEPMCXCreationManager.h"
#include "KOVStartUp.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// What the factories and the assembly update were asked to do.
std::vector<std::string> calls;

// Each name gets a space in front, so an empty list adds nothing: lists {f} and {} are logged by
// the factory g as "g f and".
std::string NamesOf(const KOVListValKOVBaseUnknown_var& objects)
{
    std::string names;
    for (const KOVIAlias_var& object : Answering<KOVIAlias>(objects))
        names += " " + object->GetAlias();
    return names;
}

class Factory : public KOVFeature, public KOVIWEPMCXFeatureFactory {
public:
    HRESULT CreateMCXFeatures(bool local) override { return Note(local ? " local" : " global"); }
    HRESULT CreateMCXFeaturesFromInputs(const KOVListValKOVBaseUnknown_var& first,
                                        const KOVListValKOVBaseUnknown_var& second) override
    {
        return Note(NamesOf(first) + " and" + NamesOf(second));
    }

    // What the factory reports after logging its call; a test sets it to S_FALSE or to an error to
    // see how the manager reacts.
    HRESULT result = S_OK;

private:
    HRESULT Note(const std::string& how)
    {
        calls.push_back(GetName() + how);
        return result;
    }
};

class AssemblyUpdate : public KOVIRGEAssemblyUpdate {
public:
    HRESULT UpdateProduct(const KOVBaseUnknown_var& root) override
    {
        return Note("update" + NamesOf({root}));
    }
    // Neither logged nor implemented: a run of the manager is expected to use the other two
    // methods only.
    HRESULT UpdateConnection(const KOVBaseUnknown_var&) override { return E_NOTIMPL; }
    HRESULT UpdateLocally() override { return Note("update locally"); }

private:
    static HRESULT Note(const std::string& call)
    {
        calls.push_back(call);
        return S_OK;
    }
};

const KOVStartUp kFactory{{.type = "TestMCXFactory", .make = KOVMakeFeature<Factory>}};
const KOVStartUp kOwner{
    {.type = "TestFactoryOwner", .attributes = {{"_FtrList", KOVAttrType::Component, KOVAttrShape::List}}}};
// The update is offered both by the owner of a factory and by the manager itself, yet a run that
// could reach both is expected to log one update.
KOV_EXTENSION(AssemblyUpdate, "TestFactoryOwner", KOVIRGEAssemblyUpdate);
KOV_EXTENSION(AssemblyUpdate, "KOVWEPMCXCreationManager", KOVIRGEAssemblyUpdate);

class CreationManager : public testing::Test {
protected:
    CreationManager()
    {
        // The log outlives a test, so what an earlier one left must go first.
        calls.clear();
        KOVInstantiateComponent("KOVWEPMCXCreationManager", manager);
        manager->SetContext(root.Add(part, "A.1")->GetRelatedInstance());
        owner->SetSpecObject("_FtrList", f);
    }

    KOVFeature_var Make(const char* type, const char* name) const
    {
        return KOVFeature::Create(type, name, KOVIContainer_var{part.Container()});
    }

    // The log and the printed text cover this run alone. The capture has to end before the return,
    // or the next one could not start.
    HRESULT Synchronize()
    {
        calls.clear();
        testing::internal::CaptureStdout();
        const HRESULT result = manager->Synchronize();
        printed = testing::internal::GetCapturedStdout();
        return result;
    }

    // The order matters: `owner`, `f` and `g` are made in the container of `part`, which must
    // therefore be built before them.
    Part part;
    Assembly root{"R"};
    KOVFeature_var owner = Make("TestFactoryOwner", "owner");
    KOVHandle<Factory> f{Make("TestMCXFactory", "f")}, g{Make("TestMCXFactory", "g")};
    KOVIWEPMCXCreationManager_var manager;
    std::string printed;
};

TEST_F(CreationManager, RunsItsFactoriesInOrderAndUpdatesOnce)
{
    EXPECT_EQ(manager->Register(f), S_OK);
    // The owner is accepted but is no factory: it leaves no call in the log below. Registering f
    // twice gives S_FALSE and a single call.
    EXPECT_EQ(manager->Register(owner), S_OK);
    EXPECT_EQ(manager->Register(g), S_OK);
    EXPECT_EQ(manager->Register(f), S_FALSE);
    EXPECT_EQ(manager->Register(nullptr), E_FAIL);
    EXPECT_EQ(Synchronize(), S_OK);
    EXPECT_THAT(calls, ElementsAre("f global", "g global", "update R"));

    // A successful run uses up the registrations, so the next one has nothing to do: S_FALSE, no
    // calls, only the printed line.
    EXPECT_EQ(Synchronize(), S_FALSE);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(printed, "\n>> KOV_WEP_SynchronizeMCX_Perfo = FALSE <<\n");

    manager->Register(f);
    // The flag makes the factories and the update work locally, for one run: the run after it is
    // global again.
    manager->SetSynchronizeFlag();
    EXPECT_EQ(Synchronize(), S_OK);
    EXPECT_THAT(calls, ElementsAre("f local", "update locally"));

    // S_FALSE from the only factory is no failure, but it leaves nothing to update, so the update
    // call is missing.
    f->result = S_FALSE;
    manager->Register(f);
    EXPECT_EQ(Synchronize(), S_OK);
    EXPECT_THAT(calls, ElementsAre("f global"));
}

TEST_F(CreationManager, AsksEveryFactoryAndFailsWhenAnyDoes)
{
    f->result = E_UNEXPECTED;
    manager->Register(f);
    manager->Register(g);
    manager->SetSynchronizeFlag();
    // The failure of f does not keep g from being asked; it makes the whole run E_FAIL and
    // suppresses the update.
    EXPECT_EQ(Synchronize(), E_FAIL);
    EXPECT_THAT(calls, ElementsAre("f local", "g local"));
    EXPECT_EQ(printed, "");

    // A failed run keeps its registrations, so f can still be taken out and g runs below. The
    // local flag is spent all the same.
    EXPECT_EQ(manager->Unregister(f), S_OK);
    EXPECT_EQ(manager->Unregister(f), S_FALSE);
    EXPECT_EQ(Synchronize(), S_OK);
    EXPECT_THAT(calls, ElementsAre("g global", "update R"));
}

TEST_F(CreationManager, HandsEachFactoryItsOwnLists)
{
    manager->RegisterWithLists(f, {owner}, {g});
    // The factory is known already, so these lists are dropped; the run below still hands f its
    // first pair, owner and g.
    EXPECT_EQ(manager->RegisterWithLists(f, {g}, {g}), S_FALSE);
    manager->RegisterWithLists(g, {f}, {});
    EXPECT_EQ(manager->Unregister(f), E_FAIL);

    KOVListValKOVListValKOVBaseUnknown_var first, second;
    // The first inputs come back through the second argument.
    manager->GetLists(second, first);
    EXPECT_THAT(first, ElementsAre(ElementsAre(owner), ElementsAre(f)));
    EXPECT_EQ(Synchronize(), S_OK);
    EXPECT_THAT(calls, ElementsAre("f owner and g", "g f and", "update R"));
}

TEST_F(CreationManager, CollectsListsButNoFactoriesWhileCreationIsDisabled)
{
    manager->DisableCreation();
    EXPECT_EQ(manager->RegisterWithLists(f, {owner}, {g}), S_OK);
    manager->EnableCreation();
    // The pair of lists was kept but f was not, and lists without a factory make the run fail.
    // Once g is registered without lists of its own, it receives the pair that was meant for f.
    EXPECT_EQ(Synchronize(), E_FAIL);

    manager->Register(g);
    EXPECT_EQ(Synchronize(), S_OK);
    EXPECT_THAT(calls, ElementsAre("g owner and g", "update R"));
}

} // namespace
