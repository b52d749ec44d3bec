#pragma once

// Second-generation units: seven frames per packet of 32-bit big-endian samples
// and 28 private bytes each way. Units with more than 35 input channels send a
// denser frame (24-bit samples) and take their output shifted down by 8 bits.

#include "drivers/AudioFormat.h"

#include <memory>

namespace linqora::driver
{
class AudioFormatGeneration2 final : public AudioFormatBase
{
public:
    static constexpr uint32_t kHeaderBytes = 32;
    static constexpr uint32_t kFramesPerPacket = 7;
    static constexpr uint32_t kPrivateBytesPerPacket = 28;
    static constexpr uint32_t kDenseInputAbove = 35;  // input channels
    static constexpr uint32_t kDenseWordChannels = 14;

    // Null for channel counts beyond the largest units', or no memory.
    static std::unique_ptr<AudioFormatGeneration2> create(uint32_t inputChannels, uint32_t outputChannels,
                                                          double samplePeriodNs);

    static uint32_t inputFrameBytes(uint32_t inputChannels)
    {
        return inputChannels > kDenseInputAbove ? 3 * inputChannels + 14 : 4 * inputChannels;
    }

    void unpack(std::span<const uint8_t> packet, uint64_t timeStamp, uint32_t packetsLeft) override;

private:
    AudioFormatGeneration2(const AudioFormatGeometry& geometry, double samplePeriodNs);

    void convertInputBlock(const uint8_t* wire, int32_t* block) override;
    void convertOutputBlock(const int32_t* clipped, uint8_t* wire) override;

    bool dense_;
};
} // namespace linqora::driver
