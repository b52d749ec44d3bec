#include "linqora/testing/MessagePump.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

namespace linqora::testsupport
{
bool pumpMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (! done())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // A short slice: the loop returns early when nothing is pending only
        // after the slice, so this bounds the time one turn may add.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(2);
    }
    return true;
}

bool deliverQueuedMessages(std::chrono::milliseconds timeout)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    juce::MessageManager::callAsync([done] { done->store(true); });
    return pumpMessagesUntil([done] { return done->load(); }, timeout);
}
} // namespace linqora::testsupport
