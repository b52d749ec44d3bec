/*
 * Keeps the queue of notifications and polls their timer functions on a repeating timer. Each tick
 * applies what those functions ask for, then sorts the queue by level and drops entries that are
 * finished. The manager listens to every notification it adds and passes their change messages on
 * to its own listeners. queueLock guards the queue, which callers see only as a copy.
 */
#include "foundation/NotificationManager.h"

#include "foundation/SharedStateIdentifiers.h"

#include <algorithm>

namespace linqora::foundation
{
NotificationManager::NotificationManager(TimerHooks hooks) : pollTimerHooks(std::move(hooks))
{
    if (pollTimerHooks.start)
        pollTimerHooks.start(kPollPeriodMs, [this] { timerCallback(); });
    else
        startTimer(kPollPeriodMs);
}

NotificationManager::~NotificationManager()
{
    if (pollTimerHooks.stop)
        pollTimerHooks.stop();
    else
        stopTimer();
}

void NotificationManager::addNotification(std::shared_ptr<Notification> notification, bool activateNow)
{
    if (notification == nullptr)
        return;

    const juce::ScopedWriteLock lock(queueLock);
    // Listening starts before activation, so that the ActivateNotification message sent below is
    // passed on.
    notification->addChangeListener(this);
    queue.push_back(notification);
    if (activateNow)
        notification->activate();
}

std::shared_ptr<std::future<Notification::Response>>
NotificationManager::postNotification(std::shared_ptr<Notification> notification)
{
    if (notification == nullptr)
        return {};

    // The check and the add under one write lock, so that two threads posting
    // the same notification cannot both get past the check.
    const juce::ScopedWriteLock lock(queueLock);
    if (std::find(queue.begin(), queue.end(), notification) != queue.end())
        return {};

    // Renewed after the duplicate check, since renewing breaks the promise an earlier poster may
    // be waiting on, and before activation, so that even an immediate answer reaches this future.
    auto future = std::make_shared<std::future<Notification::Response>>(notification->renewPromise());
    addNotification(notification, true); // the write lock is re-entrant
    return future;
}

std::vector<std::shared_ptr<Notification>> NotificationManager::getNotifications() const
{
    const juce::ScopedReadLock lock(queueLock);
    return queue;
}

void NotificationManager::changeListenerCallback(SafeChangeBroadcaster* source)
{
    if (source != nullptr)
        sendChangeMessage(source->getCurrentMessage());
}

void NotificationManager::timerCallback()
{
    {
        const juce::ScopedReadLock lock(queueLock);
        // A timer function may add a notification (the lock lets this thread
        // write), so walk a copy rather than the vector itself.
        const auto snapshot = queue;
        // A notification added during this walk is first polled on the next tick, though the sort
        // and removal below already include it.
        for (const auto& notification : snapshot)
        {
            const auto& timerFunction = notification->getTimerFunction();
            if (! timerFunction)
                continue;

            switch (timerFunction())
            {
                case Notification::Activate:
                    notification->activate();
                    break;
                case Notification::Update:
                    notification->sendChangeMessage(ids::UpdateNotification);
                    break;
                case Notification::Deactivate:
                    notification->deactivate();
                    break;
                default:
                    break;
            }
        }
    }

    const juce::ScopedWriteLock lock(queueLock);
    // Stable, so equal levels keep their order: levels 3, 0, 3 become 0, 3, 3 with the two 3s as
    // they were.
    std::stable_sort(queue.begin(), queue.end(),
                     [](const auto& a, const auto& b) { return a->getLevel() < b->getLevel(); });
    // An entry added with activateNow false is dropped here too, unless it is persistent or has
    // been activated by now.
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [](const auto& n) { return ! n->isActive() && ! n->isPersistent(); }),
                queue.end());
}
} // namespace linqora::foundation
