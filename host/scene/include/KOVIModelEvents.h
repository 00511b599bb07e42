// How a model object announces its changes to those who asked to hear of them.
#pragma once

#include "KOVHandle.h"
#include "KOVUnicodeString.h"

#include <functional>
#include <vector>

KOV_DECLARE_HANDLE(KOVNotificationDispatcher);
KOV_DECLARE_HANDLE(KOVIModelEvents);

// Subscribers are held weakly: the callbacks of one that is gone are not called.
class KOVNotificationDispatcher : public virtual KOVBaseUnknown {
public:
    using Callback = std::function<void()>;

    // The name of the event that this dispatcher sends.
    static KOVString GetConnexion() { return "Modification"; }

    // Gives the callback's identifier, which is never 0.
    int AddCallback(const KOVBaseUnknown* subscriber, KOVString event, Callback callback);
    void RemoveCallback(int id);
    void RemoveSubscriberCallbacks(const KOVBaseUnknown* subscriber);

    // Calls the callbacks of an event, oldest first, and tells how many there were.
    int Dispatch(const KOVString& event = GetConnexion());

private:
    struct Subscription {
        int id;
        KOVBaseUnknown_WR subscriber;
        KOVString event;
        Callback callback;
    };

    std::vector<Subscription> _subscriptions;
    int _lastId = 0;
};

class KOVIModelEvents : public virtual KOVBaseUnknown {
public:
    virtual KOVNotificationDispatcher_var GetDispatcher() = 0;
};

// Model events with a dispatcher of their own: inherit it, or register it as an extension.
class KOVModelEvents : public KOVIModelEvents {
public:
    KOVNotificationDispatcher_var GetDispatcher() override;

private:
    KOVNotificationDispatcher_var _dispatcher;
};
