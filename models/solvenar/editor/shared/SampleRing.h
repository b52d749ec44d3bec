#pragma once

// A subscriber of the sample publisher that keeps what it is handed in a
// ring of 8192 samples for one reader to take later.
//
// Threads: receiveSamples and reset come on the publisher's thread (the
// one producer: no lock, no allocation; a block that does not fit whole is
// dropped); take and waiting on the one consumer's thread (the display's
// render thread). Each side only moves its own index.

#include "editor/core/SampleSubscriberIfc.h"
#include "editor/core/processor/SpscFifo.h"

namespace linqora::solvenar
{
class SampleRing : public editor_core::SampleSubscriberIfc
{
public:
    // One slot stays free, so a full ring differs from an empty one.
    static constexpr int kCapacity = 8193;
    static constexpr int kMaxSamples = kCapacity - 1;

    void receiveSamples(const float* samples, int count) override;
    void delayChanged(int) override {}
    // Empties the ring (the reader then finds nothing waiting).
    void reset() override;

    // Samples written and not taken yet.
    int waiting() const noexcept;
    // Copies exactly `count` samples into `destination` and frees their
    // slots; false, taking nothing, when fewer are waiting.
    bool take(float* destination, int count) noexcept;

private:
    editor_core::SpscFifo<float, kCapacity> samples;
};
} // namespace linqora::solvenar
