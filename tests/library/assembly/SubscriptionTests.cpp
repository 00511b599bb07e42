/*
 * Counts live move subscriptions by making the dispatcher of product P.1 dispatch and reading the
 * number it returns. The tests subscribe and unsubscribe one RGE in that product, with or without
 * a record in the session history, then undo, redo or remove the feature and count again. The
 * history recorder spans each test, so S_FALSE from Undo shows that nothing was recorded.
 */
#include "Connections.h"
#include "KOVITTRSSubscriber.h"
#include "KOVSpecServices.h"

namespace {

class MoveSubscription : public AssemblyTest {
protected:
    int Callbacks() const { return root["P.1"]->GetDispatcher()->Dispatch(); }

    KOVITTRSSubscriber_var _rge{RGEIn(block, root["P.1"])};
    KOVOmbSessionRecorder _history{block.Container()};
};

TEST_F(MoveSubscription, KeepsOneCallbackUntilTheRGELeavesOrGoes)
{
    // Nothing is subscribed yet, so this succeeds without making a history entry, although it asks
    // for one. The S_FALSE from Undo below depends on that.
    EXPECT_EQ(_rge->Unsubscribe(/*record*/ true), S_OK);
    EXPECT_EQ(_rge->Subscribe(/*record*/ false), S_OK);
    EXPECT_EQ(_rge->Subscribe(/*record*/ false), S_OK);
    EXPECT_EQ(Callbacks(), 1);
    EXPECT_EQ(_rge->Unsubscribe(/*record*/ false), S_OK);
    EXPECT_EQ(Callbacks(), 0);
    EXPECT_EQ(_history.Undo(), S_FALSE);

    _rge->Subscribe(/*record*/ true);
    KOVRemoveFeature(_rge);
    EXPECT_EQ(Callbacks(), 0);
}

TEST_F(MoveSubscription, IsUndoneAndRedone)
{
    _rge->Subscribe(/*record*/ true);
    _rge->Unsubscribe(/*record*/ true);
    // Undo runs backwards: it first takes back the unsubscription, which gives one callback, then
    // the subscription, which leaves none. Redo replays subscription and unsubscription in their
    // first order and so meets the same counts, 1 and 0.
    for (const int callbacks : {1, 0}) {
        EXPECT_EQ(_history.Undo(), S_OK);
        EXPECT_EQ(Callbacks(), callbacks);
    }
    for (const int callbacks : {1, 0}) {
        EXPECT_EQ(_history.Redo(), S_OK);
        EXPECT_EQ(Callbacks(), callbacks);
    }
}

// Undo and redo register callbacks of their own, which a new subscription or its end replaces or ends too.
TEST_F(MoveSubscription, EndsTheCallbackThatARedoRegistered)
{
    _rge->Subscribe(/*record*/ true);
    EXPECT_EQ(_history.Undo(), S_OK);
    EXPECT_EQ(_history.Redo(), S_OK);
    EXPECT_EQ(_rge->Subscribe(/*record*/ false), S_OK);
    EXPECT_EQ(Callbacks(), 1);
    EXPECT_EQ(_rge->Unsubscribe(/*record*/ false), S_OK);
    EXPECT_EQ(Callbacks(), 0);

    // The same after an unsubscription is undone.
    _rge->Subscribe(/*record*/ false);
    _rge->Unsubscribe(/*record*/ true);
    EXPECT_EQ(_history.Undo(), S_OK);
    EXPECT_EQ(_rge->Subscribe(/*record*/ false), S_OK);
    EXPECT_EQ(Callbacks(), 1);

    _rge->Subscribe(/*record*/ true);
    EXPECT_EQ(_history.Undo(), S_OK);
    EXPECT_EQ(_history.Redo(), S_OK);
    KOVRemoveFeature(_rge);
    EXPECT_EQ(Callbacks(), 0);
}

TEST_F(MoveSubscription, NeedsGeometryThatMovesAProduct)
{
    for (const KOVBaseUnknown_var& pick : Picks{Top(), block.MainBody()}) {
        const KOVITTRSSubscriber_var inPart{RGEOf(pick)};
        EXPECT_EQ(inPart->Subscribe(/*record*/ true), E_FAIL);
    }
    EXPECT_EQ(_history.Undo(), S_FALSE);
}

} // namespace
