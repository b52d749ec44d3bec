#pragma once

// Third-generation units (and any product outside the streaming table): 32-bit
// little-endian samples of every channel; the frames per packet follow from the
// endpoints' packet sizes, and an input packet that is longer or shorter than
// nominal makes the next output packet longer or shorter by as much.

#include "drivers/AudioFormat.h"

#include <memory>

namespace linqora::driver
{
class AudioFormatGeneration3 final : public AudioFormatBase
{
public:
    static constexpr uint32_t kInputHeaderBytes = 4;
    static constexpr uint32_t kOutputHeaderBytes = 102;

    // Null for channel counts beyond the largest units', or no memory.
    static std::unique_ptr<AudioFormatGeneration3> create(uint32_t inputChannels, uint32_t outputChannels,
                                                          double samplePeriodNs, uint32_t outputFramesPerPacket,
                                                          uint32_t inputFramesPerPacket);

    void unpack(std::span<const uint8_t> packet, uint64_t timeStamp, uint32_t packetsLeft) override;

private:
    AudioFormatGeneration3(const AudioFormatGeometry& geometry, double samplePeriodNs);

    void convertInputBlock(const uint8_t* wire, int32_t* block) override;
    void convertOutputBlock(const int32_t* clipped, uint8_t* wire) override;
};
} // namespace linqora::driver
