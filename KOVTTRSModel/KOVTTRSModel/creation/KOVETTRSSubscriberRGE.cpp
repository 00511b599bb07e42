// Subscribes an RGE to the moves of the product that holds its geometry, and records that for undo.
#include "KOVITTRSSubscriber.h"

#include "KOVDictionary.h"
#include "KOVIModelEvents.h"
#include "KOVIPrtPart.h"
#include "KOVOmbUndo.h"
#include "KOVProductInterfaces.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSTraces.h"

class KOVETTRSSubscriberRGE : public KOVITTRSSubscriber {
public:
    // Callbacks that a redo registered die with the subscriber, which holds them weakly.
    ~KOVETTRSSubscriberRGE() override
    {
        for (const Subscription& subscription : _subscriptions | std::views::reverse)
            subscription.dispatcher->RemoveCallback(subscription.callback);
    }

    HRESULT Subscribe(bool record) override;
    HRESULT Unsubscribe(bool record) override;

    // Gives the identifier of the callback, and does not note it.
    int AddCallback(const KOVNotificationDispatcher_var& dispatcher) const;

private:
    struct Subscription {
        KOVNotificationDispatcher_var dispatcher;
        int callback = 0;
    };

    static void WhenGeometryMoved();
    std::vector<Subscription> RemoveCallbacks();
    void RecordSubscribeModifMemento(const KOVNotificationDispatcher_var& dispatcher, bool subscribed) const;

    std::vector<Subscription> _subscriptions; // one for each dispatcher
};

KOV_EXTENSION(KOVETTRSSubscriberRGE, KOVLateType::kRGEExtension, KOVITTRSSubscriber);
KOV_EXTENSION(KOVETTRSSubscriberRGE, KOVLateType::kRGE, KOVITTRSSubscriber);

namespace {

struct SubscriptionChange {
    KOVHandle<KOVETTRSSubscriberRGE> subscriber;
    KOVNotificationDispatcher_var dispatcher;
    bool subscribed = false;
};

// Undo and redo work on the dispatcher alone: the subscriber's own list stays as it is.
class KOVRGESubscribeModifMemento final : public KOVOmbUndoRedoMemento {
public:
    explicit KOVRGESubscribeModifMemento(SubscriptionChange change) : _change(std::move(change)) {}

    HRESULT RedoStep() override { return Listen(_change.subscribed); }
    HRESULT UndoStep() override { return Listen(!_change.subscribed); }

private:
    HRESULT Listen(bool listen) const
    {
        if (listen)
            _change.subscriber->AddCallback(_change.dispatcher);
        else
            _change.dispatcher->RemoveSubscriberCallbacks(_change.subscriber.get());
        return S_OK;
    }

    SubscriptionChange _change;
};

class KOVRGESubscribeModifMementoFactory final : public KOVOmbUndoRedoMementoFactory {
public:
    explicit KOVRGESubscribeModifMementoFactory(SubscriptionChange change) : _change(std::move(change)) {}

    const char* GetName() const override { return "KOVRGESubscribeModifMementoFactory"; }

    HRESULT CreateMemento(std::unique_ptr<KOVOmbUndoRedoMemento>& memento) override
    {
        memento = std::make_unique<KOVRGESubscribeModifMemento>(_change);
        return S_OK;
    }

private:
    SubscriptionChange _change;
};

// Null unless a move of the geometry moves exactly one product.
KOVNotificationDispatcher_var DispatcherOfMoves(const KOVIMove_var& geometry)
{
    const std::vector<KOVBaseUnknown_var> moved =
        geometry ? geometry->GetMovedObjects() : std::vector<KOVBaseUnknown_var>{};
    const KOVIModelEvents_var events{KOVIProduct_var{moved.size() == 1 ? moved.front() : nullptr}};
    return events ? events->GetDispatcher() : nullptr;
}

} // namespace

HRESULT KOVETTRSSubscriberRGE::Subscribe(bool record)
{
    const KOVNotificationDispatcher_var dispatcher =
        DispatcherOfMoves(KOVIMove_var{ReferencedGeometryOf(this)});
    if (!dispatcher)
        return E_FAIL;

    // One callback a dispatcher, whatever undo and redo registered on it.
    dispatcher->RemoveSubscriberCallbacks(this);
    std::erase_if(_subscriptions, [&](const Subscription& held) { return held.dispatcher == dispatcher; });
    _subscriptions.push_back({dispatcher, AddCallback(dispatcher)});
    if (record)
        RecordSubscribeModifMemento(dispatcher, /*subscribed*/ true);
    return S_OK;
}

HRESULT KOVETTRSSubscriberRGE::Unsubscribe(bool record)
{
    for (const Subscription& ended : RemoveCallbacks()) {
        if (record)
            RecordSubscribeModifMemento(ended.dispatcher, /*subscribed*/ false);
    }
    return S_OK;
}

int KOVETTRSSubscriberRGE::AddCallback(const KOVNotificationDispatcher_var& dispatcher) const
{
    return dispatcher->AddCallback(this, dispatcher->GetConnexion(), WhenGeometryMoved);
}

void KOVETTRSSubscriberRGE::WhenGeometryMoved()
{
    KOVTTRSTraces::TraceTTRS("KOVETTRSSubscriberRGE::WhenGeometryMoved START");
    KOVTTRSTraces::TraceTTRS("KOVETTRSSubscriberRGE::WhenGeometryMoved END");
}

// Gives the subscriptions that it has ended. Undo and redo register and remove callbacks of their own, so
// every callback of this subscriber on a dispatcher goes, not only the one that the subscription noted.
std::vector<KOVETTRSSubscriberRGE::Subscription> KOVETTRSSubscriberRGE::RemoveCallbacks()
{
    for (const Subscription& subscription : _subscriptions | std::views::reverse)
        subscription.dispatcher->RemoveSubscriberCallbacks(this);
    return std::exchange(_subscriptions, {});
}

void KOVETTRSSubscriberRGE::RecordSubscribeModifMemento(const KOVNotificationDispatcher_var& dispatcher,
                                                        bool subscribed) const
{
    if (const KOVISpecObject_var feature{this}) {
        KOVRGESubscribeModifMementoFactory factory{{this, dispatcher, subscribed}};
        KOVOmbSessionRecorder{feature->GetFeatContainer()}.RecordMemento(factory);
    }
}
