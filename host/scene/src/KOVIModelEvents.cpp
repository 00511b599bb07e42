/*
 * Keeps a list of callbacks with weakly held subscribers and calls those whose event name matches.
 * Entries are appended with rising identifiers, so list order is order of subscription.
 */
#include "KOVIModelEvents.h"

#include <algorithm>

int KOVNotificationDispatcher::AddCallback(const KOVBaseUnknown* subscriber, KOVString event,
                                           Callback callback)
{
    // Entries of subscribers that are gone are purged here, so they do not pile up as new ones
    // arrive.
    std::erase_if(_subscriptions, [](const Subscription& held) { return held.subscriber.IsExpired(); });
    // The counter is raised before use, so the first identifier is 1, and removal does not free a
    // number for reuse.
    _subscriptions.push_back({++_lastId, subscriber, std::move(event), std::move(callback)});
    return _lastId;
}

void KOVNotificationDispatcher::RemoveCallback(int id)
{
    std::erase_if(_subscriptions, [&](const Subscription& held) { return held.id == id; });
}

void KOVNotificationDispatcher::RemoveSubscriberCallbacks(const KOVBaseUnknown* subscriber)
{
    const KOVBaseUnknown_WR leaving{subscriber};
    std::erase_if(_subscriptions, [&](const Subscription& held) { return held.subscriber == leaving; });
}

int KOVNotificationDispatcher::Dispatch(const KOVString& event)
{
    // A callback may subscribe or unsubscribe, so walk a copy and skip those that have left since.
    int called = 0;
    for (const Subscription& subscription : std::vector{_subscriptions}) {
        // The locked handle keeps the subscriber alive until its callback has returned.
        const KOVBaseUnknown_var subscriber = subscription.subscriber.Lock();
        // Looks in the live list, not the copy: if the first callback removes the second, the
        // second is skipped. One added during the walk is first called at the next dispatch.
        const bool held = std::ranges::count(_subscriptions, subscription.id, &Subscription::id) != 0;
        if (subscriber && held && subscription.event == event) {
            subscription.callback();
            ++called;
        }
    }
    return called;
}

KOVNotificationDispatcher_var KOVModelEvents::GetDispatcher()
{
    // Made on first request and then kept, so subscribers and the sender share one dispatcher.
    if (!_dispatcher)
        _dispatcher = KOVNew<KOVNotificationDispatcher>();
    return _dispatcher;
}
