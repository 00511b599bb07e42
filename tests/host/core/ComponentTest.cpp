/*
 * Checks how objects, their interfaces and the extensions registered for their type names behave
 * as one component. A handle conversion is a query, which may be answered by the object's own
 * class or by an extension of its type or a supertype. Thing stands for the implementation, Tally,
 * Label and Snapshot extend it, and they are bound to type names by registrations, not by C++
 * inheritance. The fixture links "Derived" to "Base" before each test and afterwards expects that
 * no counted object is left.
 */
#include "KOVDictionary.h"
#include "KOVError.h"

#include <gtest/gtest.h>

namespace {

KOV_DECLARE_HANDLE(INamed);
KOV_DECLARE_HANDLE(ICounted);
KOV_DECLARE_HANDLE(ISnapshot);
KOV_DECLARE_HANDLE(Thing);

class INamed : public virtual KOVBaseUnknown {
public:
    virtual std::string Name() const = 0;
};

class ICounted : public virtual KOVBaseUnknown {
public:
    virtual int Next() = 0;
};

class ISnapshot : public virtual KOVBaseUnknown {};

// Raised and lowered by the Living base alone, so an object that leaks in one test fails that
// test's TearDown.
int livingObjects = 0;

struct Living {
    Living() { ++livingObjects; }
    ~Living() { --livingObjects; }
};

// The type name is chosen for each object, so one C++ class can play "Base", "Derived" or a type
// without extensions.
class Thing : public INamed, Living {
public:
    explicit Thing(std::string_view type = "Plain") : _type(KOVMetaClass::Named(type)) {}
    const KOVMetaClass& GetMetaObject() const override { return _type; }
    std::string Name() const override { return "thing"; }
    using KOVBaseUnknown::Retire;

    // Read by the extensions through a Thing handle on themselves, so setting it on the
    // implementation changes what they answer at the next query.
    bool shy = false;

private:
    const KOVMetaClass& _type;
};

// One object serves both interfaces, so calls to Next show in Name: after two of them the name is
// "tally 2".
class Tally : public INamed, public ICounted, Living {
public:
    std::string Name() const override { return "tally " + std::to_string(_count); }
    int Next() override { return ++_count; }
    // The IID is compared first, so the implementation is looked up for INamed queries only, and
    // ICounted is answered whatever shy says.
    bool Answers(const IID& iid) const override { return iid != IIDOf<INamed>() || !Thing_var(this)->shy; }

private:
    int _count = 0;
};

// Serves names nearer than Tally does, and declines as Tally does.
class Label : public INamed, Living {
public:
    std::string Name() const override { return "label"; }
    bool Answers(const IID& iid) const override { return iid != IIDOf<INamed>() || !Thing_var(this)->shy; }
};

class Snapshot : public ISnapshot, Living {
    bool ServesForLife() const override { return false; }
};

// Asks itself, while it is built and while it goes, for what only a whole Sized answers.
class Probe : public INamed, Living {
public:
    // While this constructor runs the object is still a Probe, even inside a Sized, so the cast to
    // ICounted has to fail.
    Probe() { sizedWhileBuilt = static_cast<bool>(KOVHandle<ICounted>{this}); }
    ~Probe() override { sizedWhileGoing = static_cast<bool>(KOVHandle<ICounted>{this}); }
    std::string Name() const override { return "probe"; }

    // Both flags start as true, so a test that expects false also proves that the queries ran.
    static inline bool sizedWhileBuilt = true;
    static inline bool sizedWhileGoing = true;
};

class Sized : public Probe, public ICounted {
public:
    int Next() override { return 7; }
};

KOV_EXTENSION(Tally, "Base", INamed, ICounted);
KOV_EXTENSION(Snapshot, "Base", ISnapshot);
KOV_SERVICE(Thing, INamed);

class Component : public testing::Test {
protected:
    void SetUp() override { KOVMetaClass::Named("Derived").SetSupertype(KOVMetaClass::Named("Base")); }
    void TearDown() override { EXPECT_EQ(livingObjects, 0); }
};

TEST_F(Component, HasOneIdentityAndOneExtensionObjectAcrossInterfaces)
{
    // No extension is registered for "Derived" itself; Tally is reached through its supertype
    // "Base".
    const KOVBaseUnknown_var thing = KOVNew<Thing>("Derived");
    EXPECT_EQ(ICounted_var(thing)->Next(), 1);
    EXPECT_EQ(ICounted_var(thing)->Next(), 2);

    // ICounted and INamed are unrelated classes, so this conversion has to query, and Tally's
    // answer wins over Thing's own Name.
    const INamed_var named{ICounted_var{thing}};
    EXPECT_EQ(named->Name(), "tally 2");
    // Handles compare by component: one side was answered by the Tally, the other is the Thing,
    // and they are still equal. The hash must agree, or the two would be different keys in a
    // hashed container.
    EXPECT_EQ(named, thing);
    EXPECT_EQ(std::hash<INamed_var>{}(named), std::hash<KOVBaseUnknown_var>{}(thing));
    EXPECT_NE(named, KOVNew<Thing>("Derived"));
    EXPECT_EQ(named->IsA(), "Derived");
    EXPECT_TRUE(named->IsAKindOf("Base"));
    EXPECT_FALSE(KOVAnswers<ICounted>(KOVNew<Thing>()));
}

TEST_F(Component, FallsBackOnItsImplementationWhenAnExtensionDeclines)
{
    const Thing_var thing = KOVNew<Thing>("Base");
    thing->shy = true;
    EXPECT_EQ(INamed_var(ICounted_var{thing})->Name(), "thing");
}

TEST_F(Component, LivesWhileOnlyAnExtensionIsHeld)
{
    // The Thing has no handle of its own here; the extension alone keeps it alive, until snapshot
    // is cleared below.
    ISnapshot_var snapshot{KOVNew<Thing>("Base")};
    const KOVWeak<ICounted> weak{snapshot};
    EXPECT_NE(ISnapshot_var{Thing_var{snapshot}}.get(), snapshot.get()) << "made anew for each query";
    EXPECT_EQ(weak.Lock()->Next(), 1);

    snapshot = nullptr;
    EXPECT_FALSE(weak.Lock());
}

TEST_F(Component, StaysSafeButAnswersNothingOnceRemoved)
{
    const Thing_var thing = KOVNew<Thing>("Base");
    ICounted_var counted{thing};
    const KOVBaseUnknown_WR weak{thing};

    // Retiring ends the component while handles remain: the Tally can still be called and still
    // compares equal, but new queries and weak handles find nothing.
    thing->Retire();
    EXPECT_EQ(counted->Next(), 1);
    EXPECT_EQ(counted->GetImpl(), nullptr);
    EXPECT_EQ(counted, thing);
    EXPECT_FALSE(INamed_var{counted});
    EXPECT_TRUE(weak.IsExpired());

    counted = nullptr;
    // The one object left is the Thing, still held by its own handle.
    EXPECT_EQ(livingObjects, 1) << "the extension goes with its last user";
}

TEST_F(Component, MayLiveOnTheStack)
{
    Thing thing{"Base"};
    EXPECT_EQ(ICounted_var(&thing)->Next(), 1);
    // No handle is held between the two calls, so a count of 2 shows that the component itself
    // keeps its Tally.
    EXPECT_EQ(ICounted_var(&thing)->Next(), 2);
}

TEST_F(Component, IsCreatedByName)
{
    INamed_var named;
    ICounted_var counted;
    EXPECT_EQ(KOVInstantiateComponent("Thing", named), S_OK);
    EXPECT_EQ(named->Name(), "thing");
    EXPECT_EQ(KOVInstantiateComponent("Thing", counted), E_NOINTERFACE);
    EXPECT_EQ(KOVInstantiateComponent("Nothing", named), E_FAIL);
    // The failed creation above emptied the handle, which had held a Thing, and a call through an
    // empty handle throws.
    EXPECT_THROW(named->Name(), KOVException);
}

TEST_F(Component, LosesAnInterfaceWhenItsModuleUnloads)
{
    {
        // The registration lasts as long as this object, so the end of the block plays the
        // unloading of a module.
        const KOVRegistration section{"Passing", KOVTie<Tally, ICounted>::Extending("Plain")};
        EXPECT_TRUE(KOVAnswers<ICounted>(KOVNew<Thing>()));
    }
    EXPECT_FALSE(KOVAnswers<ICounted>(KOVNew<Thing>()));
    EXPECT_TRUE(KOVModule::Named("Passing").GetDictionary().empty());
}

TEST_F(Component, PrefersTheExtensionOfItsNearestType)
{
    const Thing_var thing = KOVNew<Thing>("Derived");
    EXPECT_EQ(INamed_var(ICounted_var{thing})->Name(), "tally 0");
    {
        // "Derived" is nearer to the object than "Base", so Label takes over INamed although this
        // very object was already answered by Tally.
        const KOVRegistration section{"Nearer", KOVTie<Label, INamed>::Extending("Derived")};
        EXPECT_EQ(INamed_var(ICounted_var{thing})->Name(), "label");
        thing->shy = true;
        EXPECT_EQ(INamed_var(ICounted_var{thing})->Name(), "thing") << "declined by both extensions";
        thing->shy = false;
    }
    EXPECT_EQ(INamed_var(ICounted_var{thing})->Name(), "tally 0");
}

TEST_F(Component, GainsAnInterfaceAfterItWasAskedForIt)
{
    const Thing_var late = KOVNew<Thing>("Late");
    // This refusal must not be remembered for good: the same object has to answer once a
    // registration or a supertype brings the interface.
    EXPECT_FALSE(KOVAnswers<ICounted>(late));
    {
        const KOVRegistration section{"Arriving", KOVTie<Tally, ICounted>::Extending("Late")};
        EXPECT_TRUE(KOVAnswers<ICounted>(late)) << "a module that enters";
    }
    EXPECT_FALSE(KOVAnswers<ICounted>(late));

    const Thing_var adopted = KOVNew<Thing>("Adopted");
    EXPECT_FALSE(KOVAnswers<ICounted>(adopted));
    EXPECT_EQ(KOVMetaClass::Named("Adopted").SetSupertype(KOVMetaClass::Named("Base")), S_OK);
    EXPECT_TRUE(KOVAnswers<ICounted>(adopted)) << "a supertype that is set";
}

TEST_F(Component, AnswersAsItsClassIsWhenAsked)
{
    // Probe and Sized are asked in turn, twice, so an answer kept from one class would show up as
    // a wrong answer for the other.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(ICounted_var{KOVNew<Probe>()});
        const INamed_var sized = KOVNew<Sized>();
        EXPECT_EQ(ICounted_var(sized)->Next(), 7);
        EXPECT_FALSE(ICounted_var{KOVNew<Probe>()});
        EXPECT_FALSE(Probe::sizedWhileBuilt);
    }
    // In each round the Sized goes last, at the end of the block, so out here the flag tells what
    // a Sized answered while it was going.
    EXPECT_FALSE(Probe::sizedWhileGoing);
}

TEST_F(Component, TypesCannotDeriveFromThemselves)
{
    // SetUp has put "Derived" under "Base", so the reverse link would close a cycle.
    EXPECT_EQ(KOVMetaClass::Named("Base").SetSupertype(KOVMetaClass::Named("Derived")), E_INVALIDARG);
}

} // namespace
