#pragma once

// First-generation units (product types 2, 5, 8): 16- or 24-bit little-endian
// samples of only the channels that the unit's channel maps select, about 48
// frames per 1 ms packet. The clients see the unit's full channel layout; the
// position lists say where each selected wire channel sits in it.

#include "drivers/AudioFormat.h"

#include <memory>
#include <span>
#include <vector>

namespace linqora::driver
{
class AudioFormatGeneration1 final : public AudioFormatBase
{
public:
    static constexpr uint32_t kInputHeaderBytes = 6;
    static constexpr uint32_t kOutputHeaderBytes = 104;
    static constexpr uint32_t kNominalFramesPerPacket = 48;
    static constexpr uint32_t kMaxMapChannels = 8;  // a channel map has 8 entries

    // inputChannels/outputChannels: wire slots per frame (a map's count, fillers
    // included). The lists hold the layout position of each named wire slot in
    // stream order; slots after the last listed one are fillers. Null for a bit
    // depth other than 16 or 24, more than 8 slots, or no memory.
    static std::unique_ptr<AudioFormatGeneration1> create(uint32_t inputChannels, uint32_t outputChannels,
                                                          uint32_t inputBitDepth, uint32_t outputBitDepth,
                                                          std::span<const uint8_t> inputPositions,
                                                          std::span<const uint8_t> outputPositions,
                                                          uint32_t productType, double samplePeriodNs);

    void unpack(std::span<const uint8_t> packet, uint64_t timeStamp, uint32_t packetsLeft) override;

private:
    AudioFormatGeneration1(const AudioFormatGeometry& geometry, uint32_t inputBytesPerSample,
                           uint32_t outputBytesPerSample, std::vector<uint8_t> inputPositions,
                           std::vector<uint8_t> outputPositions, double samplePeriodNs);

    void convertInputBlock(const uint8_t* wire, int32_t* block) override;
    void convertOutputBlock(const int32_t* clipped, uint8_t* wire) override;

    uint32_t inputBytesPerSample_;
    uint32_t outputBytesPerSample_;
    std::vector<uint8_t> inputPositions_;
    std::vector<uint8_t> outputPositions_;
};
} // namespace linqora::driver
