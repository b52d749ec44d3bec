#include "linqora/testing/MessagePump.h"

#include <juce_events/juce_events.h>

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
} // namespace linqora::testsupport
