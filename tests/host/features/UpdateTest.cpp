/*
 * Checks when features become stale, in which order an update builds them, and how failures,
 * cycles and hooks show in the result. The tests write attributes of linked Sum features, call
 * Update, and compare the names in the shared Sum::log with the expected order. Taking the log
 * also empties it, so each check covers only what happened since the last one. Recorder writes its
 * hooks to the same log, which shows how they interleave with builds and removals.
 */
#include "KOVOsmEarlyEmulator.h"
#include "KOVSpecServices.h"
#include "Sums.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// d = b + c, and both depend on a.
class Diamond : public SumTest {
protected:
    // The four features exist by now; this first build gives a = 1, b = 11, c = 101 and d = 112.
    Diamond()
    {
        _d->Update();
        TakeLog();
    }

    Sum_var _a = New("a", 1);
    Sum_var _b = New("b", 10, {_a});
    Sum_var _c = New("c", 100, {_a});
    Sum_var _d = New("d", 0, {_b, _c});
};

TEST_F(Diamond, BuildsWhatIsStaleOnceAndInputsFirst)
{
    _a->SetInteger("Number", 2);
    EXPECT_FALSE(_d->IsUpToDate());
    _d->Update();
    EXPECT_THAT(TakeLog(), ElementsAre("a", "b", "c", "d"));
    // With a = 2, b is 10 + 2 and c is 100 + 2, so d is 12 + 102.
    EXPECT_EQ(_d->GetInteger("Value"), 114);

    const int stamp = _d->GetUpdateStamp();
    _c->SetUpToDate(false);
    // Builds c alone. That is enough to make d stale, though nothing was written to d.
    _c->Update();
    EXPECT_FALSE(_d->IsUpToDate());
    _d->Update();
    EXPECT_THAT(TakeLog(), ElementsAre("c", "d"));
    EXPECT_NE(_d->GetUpdateStamp(), stamp);

    KOVRemoveFeature(_b);
    _d->Update();
    EXPECT_EQ(_d->GetInteger("Value"), 102);
}

TEST_F(Diamond, NeutralAndRepeatedWritesMakeNothingStale)
{
    _a->SetInteger("Number", 1);
    _a->SetInteger("Value", 50);
    // The new feature has not been built, so d would turn stale if Note counted as an input.
    _a->SetSpecObject("Note", New("never built"));
    KOVIProperty_var(_a)->SetProperty("Colour", "red");
    EXPECT_TRUE(_d->IsUpToDate());
    _d->Update();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(Diamond, RestoringTheStateOfARewiredFeatureClearsItsDependents)
{
    const Sum_var twin = New("t", 1);
    // Position 1 holds a, so twin replaces it as the input of b.
    _b->SetSpecObject("Inputs", twin, 1);
    EXPECT_FALSE(_d->IsUpToDate());

    _b->SetUpToDate(true);
    twin->SetUpToDate(true);
    // With the stamp of a, twin looks like the input that b was built from, and d is fresh again
    // without a build.
    KOVSpecSetUpdateStamp(twin, _a->GetUpdateStamp());
    EXPECT_TRUE(_d->IsUpToDate());

    twin->SetInteger("Number", 2);
    EXPECT_FALSE(_d->IsUpToDate());
}

TEST_F(Diamond, ABuildMayWriteAndUpdate)
{
    // The hook writes to a feature already built and to the one being built, and asks for updates
    // of d, b and c while the update of d is running. Still each is built once.
    _b->duringBuild = [&] {
        _b->SetInteger("Number", 20);
        _a->SetInteger("Number", 3);
        _d->Update();
        _c->Update();
        _b->Update();
    };
    _a->SetInteger("Number", 2);
    _d->Update();
    EXPECT_THAT(TakeLog(), ElementsAre("a", "b", "c", "d"));
    EXPECT_TRUE(_d->IsUpToDate());
}

TEST_F(Diamond, AFailureIsThrownAfterItsDependentsAreBuilt)
{
    _a->SetInteger("Number", -1);
    bool inputUpdated = true;
    // Starts as true, so the false expected below proves that the hook ran and that updating b
    // reports the failure of a.
    _d->duringBuild = [&] { inputUpdated = KOVGuarded([&] { _b->Update(); }); };

    EXPECT_THAT([&] { _d->Update(); }, testing::ThrowsMessage<KOVException>("The update of a failed."));
    EXPECT_THAT(TakeLog(), ElementsAre("a", "b", "c", "d"));
    EXPECT_FALSE(inputUpdated);
    EXPECT_TRUE(_a->HasUpdateError());
    EXPECT_FALSE(_d->HasUpdateError());
    // Although d was built and has no error of its own, it stays stale while an input has failed.
    EXPECT_FALSE(_d->IsUpToDate());

    _a->SetInteger("Number", 1);
    _d->Update();
    EXPECT_FALSE(_a->HasUpdateError());
    EXPECT_TRUE(_d->IsUpToDate());
}

// A fault of the code in one build fails that build alone, by name, and leaves the next update free to run.
TEST_F(Diamond, AStandardExceptionOfABuildFailsItAsAnError)
{
    _a->SetInteger("Number", 2);
    _b->duringBuild = [] { (void)std::vector<int>{}.at(0); };

    // The text after the colon comes from the standard library's exception, so only the start is
    // compared.
    EXPECT_THAT([&] { _d->Update(); },
                testing::ThrowsMessage<KOVException>(testing::StartsWith("The update of b failed: ")));
    EXPECT_THAT(TakeLog(), ElementsAre("a", "b", "c", "d"));
    EXPECT_TRUE(_b->HasUpdateError());

    // Changing the hook writes no attribute; b is built again because its last build failed.
    _b->duringBuild = nullptr;
    _d->Update();
    EXPECT_TRUE(_d->IsUpToDate());
    EXPECT_EQ(_d->GetInteger("Value"), 114);
}

TEST_F(Diamond, ACycleIsFoundAndItsUpdateEnds)
{
    EXPECT_THAT(KOVUpdateFindCycle(_d), IsEmpty());
    _a->SetSpecObject("Inputs", _c);
    EXPECT_EQ(NamesOf(KOVUpdateFindCycle(_a)), "ac");
    // From d the search leads into the cycle of a and c, but d is not part of it.
    EXPECT_THAT(KOVUpdateFindCycle(_d), IsEmpty());

    _d->Update();
    EXPECT_EQ(TakeLog().back(), "d");
    EXPECT_FALSE(_d->IsUpToDate());
}

struct Recorder : KOVOsmEarlyEmulator {
    HRESULT freshness = S_OK;

    static void Log(const char* hook) { Sum::log.emplace_back(hook); }

    void AfterCreation(const KOVBaseUnknown_var&, const KOVBaseUnknown_var&) override { Log("created"); }
    void AfterNotifyImpact(const KOVBaseUnknown_var&) override { Log("impact"); }
    void AfterSetUpToDate(const KOVBaseUnknown_var&, bool) override { Log("set"); }
    HRESULT BeforeIsUpToDate(const KOVBaseUnknown_var&) override { return freshness; }

    HRESULT BeforeUpdate(const KOVBaseUnknown_var&) override
    {
        Log("before");
        // Resets the S_FALSE that a test has set, so the feature can count as up to date after
        // this update.
        return freshness = S_OK;
    }

    bool OnRemove(const KOVBaseUnknown_var&, bool closing) override
    {
        Log(closing ? "closing" : "removing");
        return true;
    }
};

using Emulator = SumTest;

TEST_F(Emulator, HearsOfEachEventInAFeaturesLife)
{
    {
        Recorder recorder;
        ASSERT_TRUE(recorder.Register("Sum"));
        // A type takes one emulator at a time, so a second is refused while recorder is
        // registered.
        EXPECT_FALSE(Recorder{}.Register("Sum"));

        const Sum_var sum = New("a");
        sum->Update();
        // Makes the feature stale without a write, which accounts for the second "before" and "a"
        // in the log.
        recorder.freshness = S_FALSE;
        EXPECT_FALSE(sum->IsUpToDate());
        sum->Update();
        sum->SetUpToDate(false);
        KOVRemoveFeature(sum);
        EXPECT_THAT(TakeLog(), ElementsAre("created", "before", "a", "before", "a", "impact", "set",
                                           "removing", "remove a"));

        New("b");
        _document->Close();
        EXPECT_THAT(TakeLog(), ElementsAre("created", "closing", "remove b"));
    }
    // The registration ended with the recorder's scope.
    EXPECT_EQ(KOVOsmEarlyEmulator::Find("Sum"), nullptr);
}

} // namespace
