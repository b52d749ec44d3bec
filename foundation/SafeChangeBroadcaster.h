#pragma once

// Named change messages that may be sent from any thread, real-time threads
// included, and are delivered on the message thread. Unlike
// juce::ChangeBroadcaster every message carries a name and none is merged
// with another, the sending side takes no lock, and listeners are held by
// weak references, so a listener destroyed without unregistering is skipped
// and dropped rather than called.

#include <juce_events/juce_events.h>

#include <concurrentqueue/concurrentqueue.h>

namespace linqora::foundation
{
class SafeChangeBroadcaster;

class SafeChangeListener
{
public:
    SafeChangeListener() = default;
    virtual ~SafeChangeListener();

    // Called on the message thread; source->getCurrentMessage() names the message.
    virtual void changeListenerCallback(SafeChangeBroadcaster* source) = 0;

private:
    friend class juce::WeakReference<SafeChangeListener>;
    juce::WeakReference<SafeChangeListener>::Master masterReference;
};

class SafeChangeBroadcaster
{
public:
    SafeChangeBroadcaster();
    virtual ~SafeChangeBroadcaster();

    // Both may be called from any thread, also from inside a callback.
    void addChangeListener(SafeChangeListener* listener);
    void removeChangeListener(SafeChangeListener* listener);

    // Queues the message without taking a lock and asks the message thread to
    // deliver it; allocates only when the sending thread needs a new block of
    // the queue.
    void sendChangeMessage(const juce::Identifier& message);

    // The name of the message being delivered (read it inside the callback).
    const juce::Identifier& getCurrentMessage() const noexcept { return currentMessage; }

private:
    class AsyncBroadcaster : public juce::AsyncUpdater
    {
    public:
        explicit AsyncBroadcaster(SafeChangeBroadcaster& owner) : owner(owner) {}
        void handleAsyncUpdate() override;

    private:
        SafeChangeBroadcaster& owner;
    };

    void deliverPendingMessages();
    void callListeners(const juce::Identifier& message);

    // Declared first so that it is destroyed last, after the queue and the list.
    AsyncBroadcaster asyncBroadcaster;
    juce::Identifier currentMessage;
    moodycamel::ConcurrentQueue<juce::Identifier> pendingMessages;
    juce::CriticalSection listenerLock;
    juce::Array<juce::WeakReference<SafeChangeListener>> listeners;

    JUCE_DECLARE_NON_COPYABLE(SafeChangeBroadcaster)
};
} // namespace linqora::foundation
