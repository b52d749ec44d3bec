#pragma once

#include "foundation/HookableTimer.h"
#include "foundation/Notification.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_events/juce_events.h>

#include <future>
#include <memory>
#include <vector>

namespace linqora::foundation
{
// Owns the queue of notifications, polls their timer functions once a second
// on the message thread, keeps the queue sorted by level and passes every
// change message of a queued notification on from its own broadcaster, so the
// user interface listens to the manager only. Notifications may be added and
// posted from any thread.
class NotificationManager : public SafeChangeBroadcaster, public SafeChangeListener, public juce::Timer
{
public:
    static constexpr int kPollPeriodMs = 1000;

    // The poll is the manager's own juce::Timer; a test passes its own timer.
    explicit NotificationManager(TimerHooks pollTimerHooks = {});
    ~NotificationManager() override;

    void addNotification(std::shared_ptr<Notification> notification, bool activateNow);

    // Shows the notification and gives the future of its answer; an empty
    // pointer when it is still queued (the question has been asked already).
    std::shared_ptr<std::future<Notification::Response>> postNotification(std::shared_ptr<Notification> notification);

    // A copy of the queue, in order.
    std::vector<std::shared_ptr<Notification>> getNotifications() const;

    void changeListenerCallback(SafeChangeBroadcaster* source) override;
    void timerCallback() override;

private:
    const TimerHooks pollTimerHooks;
    juce::ReadWriteLock queueLock;
    std::vector<std::shared_ptr<Notification>> queue;

    JUCE_DECLARE_NON_COPYABLE(NotificationManager)
};
} // namespace linqora::foundation
