#pragma once

#include "foundation/ProductTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// The shared audio block of one unit: written by the engine slave, which owns
// it, and by the one editor that streams the unit's audio. Little-endian, no
// padding; the semaphores "<id>_IA" and "<id>_OA" hand it back and forth once
// per buffer (see SharedMemoryOwner).
#pragma pack(push, 1)

namespace linqora::editor_link
{
struct SharedMemoryAudioData
{
    static constexpr int kMaxFrames = 512;
    // The largest channel counts of any unit; the block's size below pins them.
    static constexpr int kInputSlots = static_cast<int>(foundation::kMaxInputChannels);
    static constexpr int kOutputSlots = static_cast<int>(foundation::kMaxOutputChannels);
    static constexpr int kPrivateDataBytes = 2048;

    double timeStamp;                  // ms of the engine's high-resolution counter
    uint32_t callbackCounter;          // audio callbacks so far, this one included
    uint16_t latencySamples;           // measured round trip, 0 until measured
    uint16_t numFrames;                // frames in this buffer, at most 512
    uint16_t numChannelsFromDevice;    // input slots carried, at most 42
    uint16_t numChannelsToDevice;      // output slots wanted, at most 12
    float inputChannels[kInputSlots][kMaxFrames];   // from the unit (engine writes)
    float outputChannels[kOutputSlots][kMaxFrames]; // to the unit (editor writes)
    uint32_t privateDataFromDeviceLength;           // 0 for generation-1 units
    uint8_t privateDataFromDevice[kPrivateDataBytes];
    uint32_t privateDataToDeviceLength;             // bytes the unit takes with this buffer
    uint8_t privateDataToDevice[kPrivateDataBytes]; // editor writes
    uint8_t clientPresent;                          // 1 while an editor's audio thread serves the block
};
#pragma pack(pop)

static_assert(sizeof(SharedMemoryAudioData) == 114717);
static_assert(offsetof(SharedMemoryAudioData, callbackCounter) == 8);
static_assert(offsetof(SharedMemoryAudioData, latencySamples) == 12);
static_assert(offsetof(SharedMemoryAudioData, numFrames) == 14);
static_assert(offsetof(SharedMemoryAudioData, numChannelsFromDevice) == 16);
static_assert(offsetof(SharedMemoryAudioData, numChannelsToDevice) == 18);
static_assert(offsetof(SharedMemoryAudioData, inputChannels) == 20);
static_assert(offsetof(SharedMemoryAudioData, outputChannels) == 86036);
static_assert(offsetof(SharedMemoryAudioData, privateDataFromDeviceLength) == 110612);
static_assert(offsetof(SharedMemoryAudioData, privateDataFromDevice) == 110616);
static_assert(offsetof(SharedMemoryAudioData, privateDataToDeviceLength) == 112664);
static_assert(offsetof(SharedMemoryAudioData, privateDataToDevice) == 112668);
static_assert(offsetof(SharedMemoryAudioData, clientPresent) == 114716);

// clientPresent is read and written by both processes while the other runs
// (the editor's audio thread sets it, the slave's audio thread reads it, either
// side clears it): always through these, never as a plain byte. Setting it
// publishes what the editor prepared before; reading it sees that.
inline uint8_t loadClientPresent(const SharedMemoryAudioData& block) noexcept
{
    static_assert(std::atomic_ref<uint8_t>::required_alignment == alignof(uint8_t));
    return std::atomic_ref<uint8_t>(const_cast<uint8_t&>(block.clientPresent)).load(std::memory_order_acquire);
}

inline void storeClientPresent(SharedMemoryAudioData& block, uint8_t value) noexcept
{
    std::atomic_ref<uint8_t>(block.clientPresent).store(value, std::memory_order_release);
}
} // namespace linqora::editor_link
