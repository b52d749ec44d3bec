#include "foundation/SafeChangeBroadcaster.h"

#include <mutex>

namespace linqora::foundation
{
namespace
{
// A listener's weak-reference master is created lazily by the first
// broadcaster that refers to it; two broadcasters doing so from two threads
// at once must not both create it.
std::mutex& weakReferenceCreationMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Four blocks of 32 messages before the queue needs to allocate.
constexpr size_t kInitialQueueCapacity = 4 * 32;
} // namespace

SafeChangeListener::~SafeChangeListener()
{
    masterReference.clear();
}

SafeChangeBroadcaster::SafeChangeBroadcaster()
    : asyncBroadcaster(*this), pendingMessages(kInitialQueueCapacity)
{
}

SafeChangeBroadcaster::~SafeChangeBroadcaster()
{
    asyncBroadcaster.cancelPendingUpdate();
}

void SafeChangeBroadcaster::addChangeListener(SafeChangeListener* listener)
{
    if (listener == nullptr)
        return;

    const juce::ScopedLock lock(listenerLock);
    for (auto& entry : listeners)
        if (entry.get() == listener)
            return;

    juce::WeakReference<SafeChangeListener> reference;
    {
        const std::lock_guard<std::mutex> creation(weakReferenceCreationMutex());
        reference = listener;
    }
    listeners.add(std::move(reference));
}

void SafeChangeBroadcaster::removeChangeListener(SafeChangeListener* listener)
{
    const juce::ScopedLock lock(listenerLock);
    for (int i = listeners.size(); --i >= 0;)
        if (listeners.getReference(i).get() == listener)
            listeners.remove(i); // shrinks the storage when it is less than half used
}

void SafeChangeBroadcaster::sendChangeMessage(const juce::Identifier& message)
{
    pendingMessages.enqueue(message);
    asyncBroadcaster.triggerAsyncUpdate();
}

void SafeChangeBroadcaster::AsyncBroadcaster::handleAsyncUpdate()
{
    owner.deliverPendingMessages();
}

void SafeChangeBroadcaster::deliverPendingMessages()
{
    juce::Identifier message;
    while (pendingMessages.try_dequeue(message))
        callListeners(message);
}

void SafeChangeBroadcaster::callListeners(const juce::Identifier& message)
{
    currentMessage = message;

    // Held for the whole delivery; re-entrant, so a callback may add or
    // remove listeners.
    const juce::ScopedLock lock(listenerLock);
    for (int i = 0; i < listeners.size();)
    {
        auto* listener = listeners.getReference(i).get();
        if (listener == nullptr)
        {
            listeners.remove(i);
            continue;
        }

        listener->changeListenerCallback(this);

        // Step on only when the entry is still the one just called: when the
        // callback removed it (or an entry before it), the listener now at i
        // has not had this message yet.
        if (i < listeners.size() && listeners.getReference(i).get() == listener)
            ++i;
    }
}
} // namespace linqora::foundation
