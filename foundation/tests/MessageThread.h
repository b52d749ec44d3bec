#pragma once

// Makes the test's thread the JUCE message thread and runs its dispatch loop
// until a condition holds or a deadline passes.

#include <juce_events/juce_events.h>

#include <chrono>

namespace linqora::foundation
{
namespace testing
{
class MessageThread
{
public:
    template <typename Condition>
    bool runUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000))
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (! condition())
        {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        }
        return true;
    }

    // Delivers what is pending now and whatever that posts within the time.
    void runFor(std::chrono::milliseconds time)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(static_cast<int>(time.count()));
    }

private:
    juce::ScopedJuceInitialiser_GUI juce;
};
} // namespace testing
} // namespace linqora::foundation
