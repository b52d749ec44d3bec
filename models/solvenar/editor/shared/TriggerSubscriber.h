#pragma once

// The follower and gate panels' trigger watch: a sample subscriber that
// raises a flag when any sample of a block is not 0 (a NaN counts as not 0),
// and the lamp that shows it: the panel's timer hands the lamp the time,
// the lamp takes the flag and stays lit for 100 ms after the last trigger.
//
// Threads: receiveSamples on the sample publisher's thread (only the atomic
// flag); takeTriggered and the lamp on the message thread.

#include "editor/core/SampleSubscriberIfc.h"
#include "editor/widgets/SmallIndicators.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>

namespace linqora::solvenar
{
class TriggerSubscriber : public editor_core::SampleSubscriberIfc
{
public:
    void receiveSamples(const float* samples, int count) override;
    void delayChanged(int) override {}
    void reset() override {}
    // The flag, cleared as it is read.
    bool takeTriggered() noexcept { return triggered.exchange(false); }

private:
    std::atomic<bool> triggered{false};
};

// The subscriber a panel registers with the sample publisher and the time of
// its last trigger; update sets the lamp's state from them.
class TriggerLamp
{
public:
    static constexpr int kLitState = 4;
    static constexpr int64_t kLitMs = 100;

    TriggerSubscriber& getSubscriber() noexcept { return *subscriber; }
    const std::shared_ptr<TriggerSubscriber>& getSharedSubscriber() const noexcept { return subscriber; }

    // Takes the subscriber's flag at nowMs and lights or darkens the lamp,
    // repainting it only when its state changes.
    void update(widgets::Led& lamp, int64_t nowMs);

private:
    std::shared_ptr<TriggerSubscriber> subscriber = std::make_shared<TriggerSubscriber>();
    // Far enough back that the lamp starts dark whatever the clock reads.
    int64_t lastTriggerMs = std::numeric_limits<int64_t>::min() / 2;
};
} // namespace linqora::solvenar
