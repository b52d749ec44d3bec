#pragma once

// The unit's side of the audio packets: it builds input packets (to the
// computer) from its own 32-bit samples and takes output packets (from the
// computer) apart into samples and private bytes, in the layout of its
// stream generation. Samples are handed in and out in the unit's full
// channel layout (the product type's channel counts); a first-generation
// unit puts on the wire only the channels its channel maps select, in map
// order, at the bit depth set for that direction. A second-generation unit
// with more than 35 inputs sends the dense frame of 24-bit samples and takes
// its output shifted down by 8 bits (foundation/UnitPacketLayout.h).

#include "platform/unit/UnitModels.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace linqora::unit
{
// The stream settings a first-generation unit keeps (index 0 the input
// stream, to the computer; 1 the output stream).
struct Gen1StreamSettings
{
    static constexpr uint8_t kEmpty = 0xFF;
    static constexpr uint8_t kFiller = 0xFE;

    std::array<uint8_t, 2> bitDepth{16, 16};
    std::array<std::array<uint8_t, 8>, 2> channelMap{{{0xA0, 0xA1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                                      {0x20, 0x21, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}};
};

// Position of a first-generation channel identifier in the unit's full
// layout; -1 for a filler or an empty entry.
int gen1ChannelPosition(int productType, bool input, uint8_t identifier);

class UnitStreamFormat
{
public:
    // Frames one packet can hold in any generation (the decode buffers' size).
    static constexpr uint32_t kMaxFramesPerPacket = 64;

    // nullopt for a product type whose packets this unit cannot make.
    static std::optional<UnitStreamFormat> create(int productType, const Gen1StreamSettings& gen1,
                                                  uint16_t gen3InputMaxPacket);

    int generation() const { return generation_; }
    // Generation 2 with the dense input frame.
    bool dense() const { return dense_; }
    uint32_t inputChannels() const { return inputs_; }
    uint32_t outputChannels() const { return outputs_; }
    // Frames of every input packet the unit sends.
    uint32_t inputFramesPerPacket() const { return inputFrames_; }
    uint32_t inputPacketBytes() const;
    // Generation 2: the stride of output packets in a transfer.
    uint32_t outputPacketBytes() const;
    uint32_t privateBytesPerFrame() const;
    // The input channel whose sample answers the latency pulse: the first
    // channel on the wire. -1 when nothing goes on the wire.
    int pulseChannel() const { return pulseChannel_; }

    // Writes one packet of `frames` frames (interleaved, inputChannels per
    // frame); returns its length, 0 when the room is too small. A
    // generation-2 packet carries `privateBytes` (at most privateInputBytes()
    // of them, the rest of its private bytes zero); the other generations'
    // input packets have none and ignore them.
    uint32_t encodeInput(const int32_t* samples, uint32_t frames, std::span<uint8_t> packet,
                         std::span<const uint8_t> privateBytes = {}) const;
    // The private bytes one input packet carries: 28 for generation 2, else 0.
    uint32_t privateInputBytes() const;

    struct Output
    {
        bool valid = false;
        uint32_t frames = 0;
    };
    // Reads one packet into `samples` (frames × outputChannels, channels not
    // on the wire 0) and `privateBytes` (frames × privateBytesPerFrame). A
    // packet whose frame count does not fit its length is not valid.
    Output decodeOutput(std::span<const uint8_t> packet, int32_t* samples, uint8_t* privateBytes) const;

private:
    UnitStreamFormat() = default;

    int productType_ = 0;
    int generation_ = 0;
    uint32_t inputs_ = 0;
    uint32_t outputs_ = 0;
    uint32_t inputFrames_ = 0;
    int pulseChannel_ = -1;
    bool dense_ = false;
    // Generation 1: the channel position of each wire slot (-1 filler) and
    // the bytes per sample of each direction.
    std::vector<int> inputSlots_;
    std::vector<int> outputSlots_;
    uint32_t inputSampleBytes_ = 4;
    uint32_t outputSampleBytes_ = 4;
};
} // namespace linqora::unit
