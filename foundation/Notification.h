#pragma once

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <vector>

namespace linqora::foundation
{
class NotificationManager;

// One message to the user, shown in the editor's footer: a level, the answer
// buttons it offers, a function giving its current text, an optional function
// polled once a second that decides whether it is shown, and an optional
// callback for the answer. Its change messages ("ActivateNotification",
// "UpdateNotification", "DeactivateNotification") travel through its own
// broadcaster.
class Notification : public SafeChangeBroadcaster
{
public:
    enum Response : int
    {
        Ok = 0,
        Cancel = 1,
        Yes = 2,
        No = 3,
        Close = 4,
        Dismiss = 5,
        UsePluginState = 6,
        UseDeviceState = 7
    };

    // What a timer function asks for; any other value changes nothing.
    enum TimerFunctionResult : int
    {
        NoChange = 0,
        Activate = 1,
        Update = 2,
        Deactivate = 3
    };

    // Lowest first in the queue.
    enum Level : int
    {
        Error = 0,
        Question = 1,
        Warning = 2,
        Info = 3
    };

    using TextFunction = std::function<juce::String()>;
    using TimerFunction = std::function<TimerFunctionResult()>;
    using ResponseCallback = std::function<void(Response)>;

    Notification(TextFunction textFunction, int level, std::vector<Response> buttons, bool persistent,
                 TimerFunction timerFunction = {}, ResponseCallback responseCallback = {});
    Notification(const juce::String& text, int level, std::vector<Response> buttons, bool persistent);

    juce::String getText() const;

    // Accepts one answer per activation: calls the callback, then fulfils the
    // promise of whoever posted the notification. A further answer is refused.
    void setResponse(Response response);

    int getLevel() const noexcept { return level; }
    const std::vector<Response>& getButtons() const noexcept { return buttons; }
    bool isActive() const noexcept { return active.load(); }
    bool isPersistent() const noexcept { return persistent; }

    // The owner (or the footer after an answer) hides the notification:
    // clears the active flag and sends "DeactivateNotification" when it was
    // active. Returns whether it was.
    bool deactivate();

private:
    friend class NotificationManager;

    // Sets active and clears responded, so a re-shown question can be
    // answered again, and sends "ActivateNotification", when it was inactive.
    bool activate();
    // Abandons the old promise (a waiter sees a broken promise) and returns
    // the future of a fresh one.
    std::future<Response> renewPromise();
    const TimerFunction& getTimerFunction() const noexcept { return timerFunction; }

    const int level;
    const std::vector<Response> buttons;
    const TextFunction textFunction;
    const TimerFunction timerFunction;
    const ResponseCallback responseCallback;

    std::mutex promiseMutex;
    std::promise<Response> responsePromise;

    // Guards the transitions of active and responded; reads need no lock.
    std::mutex stateMutex;
    std::atomic<bool> active{false};
    bool responded = false;
    const bool persistent;
};
} // namespace linqora::foundation
