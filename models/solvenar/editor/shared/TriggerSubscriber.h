#pragma once

// The follower panels' trigger watch: a sample subscriber that raises a
// flag when any sample of a block is not 0 (a NaN counts as not 0); the
// panel's timer takes the flag and lights its lamp.
//
// Threads: receiveSamples on the sample publisher's thread (only the atomic
// flag); takeTriggered on the message thread.

#include "editor/core/SampleSubscriberIfc.h"

#include <atomic>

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
} // namespace linqora::solvenar
