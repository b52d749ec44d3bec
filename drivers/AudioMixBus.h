#pragma once

// What the unit's format object hands to the running audio clients for one
// 32-frame chunk: the 64-bit output accumulator the clients add their output
// into, the staging of the private bytes to the unit, and the list of running
// clients in the order they are mixed. One per unit stream engine; only the
// audio worker touches it, so it needs no lock.

#include "drivers/DriverAudioBuffer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace linqora::driver
{
class AudioClientState;

struct AudioMixBus
{
    static constexpr uint32_t kChunkFrames = 32;
    static constexpr uint32_t kMaxPrivateOutBytesPerFrame = 4;

    // One sum per output sample of the chunk, interleaved frame by frame.
    std::array<int64_t, kChunkFrames * driver_interface::kDriverAudioMaxOutputs> accumulator{};

    // The last client of a chunk that had private bytes to send wins.
    std::array<uint8_t, kChunkFrames * kMaxPrivateOutBytesPerFrame> privateOut{};
    uint32_t privateOutLength = 0;

    // Grows only when a client starts (on the audio worker, outside the mixing).
    std::vector<AudioClientState*> clients;
};
} // namespace linqora::driver
