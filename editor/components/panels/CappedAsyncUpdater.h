#pragma once

// An update posted at most once per interval, for views that follow a list
// which may change many times in a row (a unit's sample slots arriving one by
// one). Message thread only: triggerUpdate starts the timer.

#include <juce_events/juce_events.h>

#include <atomic>

namespace linqora::editor_components
{
// The first trigger after a quiet interval posts the update at once; later
// triggers within the interval collapse into one update at its end, and the
// timer stops after an interval without a trigger. Gone, it leaves no update
// to be delivered.
class AsyncUpdaterWithCappedFrequency : public juce::Timer, public juce::AsyncUpdater
{
public:
    ~AsyncUpdaterWithCappedFrequency() override;
    void triggerUpdate();
    void timerCallback() override;

protected:
    int minimumIntervalMs = 100;

private:
    std::atomic<bool> updatePending{false};
};
} // namespace linqora::editor_components
