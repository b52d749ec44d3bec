/*
 * Translates between the packed little-endian samples of one kind of USB audio packet and the
 * 32-bit blocks the clients mix in. A received packet enters through unpack, which checks it, logs
 * its frame count and passes the samples to the base class. The base calls convertInputBlock for
 * each complete block, lets the clients mix, then calls convertOutputBlock on the clipped sums.
 * The logged counts later set the sizes of the output packets, so output follows the pace of the
 * input. Two position tables, fixed at creation, map wire slots to channels of the unit's layout.
 */
#include "drivers/AudioFormatGeneration1.h"

#include "foundation/ProductTypes.h"

#include <new>
#include <utility>

namespace linqora::driver
{
namespace
{
// Positions outside the layout, and slots beyond the wire's, are dropped.
std::vector<uint8_t> usablePositions(std::span<const uint8_t> positions, uint32_t wireSlots, uint32_t layout)
{
    // An unusable position becomes 0xFF instead of being erased, because the index in this list is
    // the wire slot: erasing one would shift every later channel.
    std::vector<uint8_t> usable;
    for (size_t slot = 0; slot < positions.size() && slot < wireSlots; ++slot)
        usable.push_back(positions[slot] < layout ? positions[slot] : 0xFF);
    return usable;
}
} // namespace

std::unique_ptr<AudioFormatGeneration1> AudioFormatGeneration1::create(
    uint32_t inputChannels, uint32_t outputChannels, uint32_t inputBitDepth, uint32_t outputBitDepth,
    std::span<const uint8_t> inputPositions, std::span<const uint8_t> outputPositions, uint32_t productType,
    double samplePeriodNs)
{
    // Input and output depths are checked separately and may differ; the converters treat any
    // sample size other than 2 bytes as 3.
    const bool depthsValid = (inputBitDepth == 16 || inputBitDepth == 24) && (outputBitDepth == 16 || outputBitDepth == 24);
    // The position lists index the unit's full layout, which the clients see.
    const foundation::ChannelCounts layout = foundation::channelCountsOf(static_cast<int>(productType));
    if (!depthsValid || inputChannels > kMaxMapChannels || outputChannels > kMaxMapChannels)
        return nullptr;

    AudioFormatGeometry g;
    g.wireInputChannels = inputChannels;
    g.wireOutputChannels = outputChannels;
    g.blockInputChannels = layout.inputs;
    g.blockOutputChannels = layout.outputs;
    // Samples are packed without padding: 10 channels at 24 bits give 10 × 3 = 30 bytes per frame.
    g.inputFrameBytes = inputChannels * (inputBitDepth / 8);
    g.outputFrameBytes = outputChannels * (outputBitDepth / 8);
    g.privateOutBytesPerFrame = 2;
    g.privateInBytesPerBlock = 0;
    g.nominalInputFrames = kNominalFramesPerPacket;
    g.nominalOutputFrames = kNominalFramesPerPacket;
    // Follows the header that pack writes: frame count at 0, first non-zero private byte at 1, and
    // the 4 counter bytes at 2 to 5.
    g.outputPrivateOffset = 6;
    g.outputSampleOffset = kOutputHeaderBytes;
    g.outputCounterBytes = 4;
    g.logsPacketSizes = true;
    g.inputRingBytes = 129024;
    g.outputRingBytes = 36864;
    g.inputPrivateRingBytes = 0;
    g.outputPrivateRingBytes = 98304;
    g.packetLogEntries = 1000;
    try
    {
        return std::unique_ptr<AudioFormatGeneration1>(new AudioFormatGeneration1(
            g, inputBitDepth / 8, outputBitDepth / 8, usablePositions(inputPositions, inputChannels, layout.inputs),
            usablePositions(outputPositions, outputChannels, layout.outputs), samplePeriodNs));
    }
    catch (const std::bad_alloc&)
    {
        // Running out of memory looks the same to the caller as a rejected format: null.
        return nullptr;
    }
}

AudioFormatGeneration1::AudioFormatGeneration1(const AudioFormatGeometry& geometry, uint32_t inputBytesPerSample,
                                               uint32_t outputBytesPerSample, std::vector<uint8_t> inputPositions,
                                               std::vector<uint8_t> outputPositions, double samplePeriodNs)
    : AudioFormatBase(geometry, samplePeriodNs),
      inputBytesPerSample_(inputBytesPerSample),
      outputBytesPerSample_(outputBytesPerSample),
      inputPositions_(std::move(inputPositions)),
      outputPositions_(std::move(outputPositions))
{
}

void AudioFormatGeneration1::unpack(std::span<const uint8_t> packet, uint64_t timeStamp, uint32_t packetsLeft)
{
    if (packet.empty() || packet[0] == 0)
        return;
    const uint32_t frames = packet[0];
    // A count that the packet cannot hold is not a packet of this stream.
    if (packet.size() < kInputHeaderBytes + size_t{frames} * geometry().inputFrameBytes)
        return;
    // Logged only after the size check, so a malformed packet leaves no entry to pace an output
    // packet.
    logPacketFrames(static_cast<int32_t>(frames));
    // These packets carry no private bytes, hence null and 0. The time estimate uses the nominal
    // packet size, not this packet's own count.
    acceptPacket(packet.data() + kInputHeaderBytes, frames, nullptr, 0, timeStamp, packetsLeft,
                 kNominalFramesPerPacket);
}

void AudioFormatGeneration1::convertInputBlock(const uint8_t* wire, int32_t* block)
{
    const uint32_t frameBytes = geometry().inputFrameBytes;
    const uint32_t stride = geometry().blockInputChannels;
    for (uint32_t frame = 0; frame < kBlockFrames; ++frame)
    {
        const uint8_t* in = wire + frame * frameBytes;
        int32_t* out = block + frame * stride;
        for (size_t slot = 0; slot < inputPositions_.size(); ++slot)
        {
            // Assembled unsigned so that shifting into the top bit is well defined. Bytes 34 12
            // become 0x12340000, and 56 34 12 become 0x12345600.
            const uint8_t* s = in + slot * inputBytesPerSample_;
            // 16-bit samples become s × 65536, 24-bit ones their bits shifted up by 8.
            const uint32_t value = inputBytesPerSample_ == 2
                                       ? (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 24)
                                       : (uint32_t{s[0]} << 8) | (uint32_t{s[1]} << 16) | (uint32_t{s[2]} << 24);
            // Skipped slots leave their channel at the zero the base filled in; if two slots name
            // one channel, the later slot wins.
            if (inputPositions_[slot] != 0xFF)
                out[inputPositions_[slot]] = static_cast<int32_t>(value);
        }
    }
}

void AudioFormatGeneration1::convertOutputBlock(const int32_t* clipped, uint8_t* wire)
{
    const uint32_t slots = geometry().wireOutputChannels;
    const uint32_t stride = geometry().blockOutputChannels;
    for (uint32_t frame = 0; frame < kBlockFrames; ++frame)
    {
        const int32_t* in = clipped + frame * stride;
        uint8_t* out = wire + frame * geometry().outputFrameBytes;
        for (uint32_t slot = 0; slot < slots; ++slot)
        {
            const bool named = slot < outputPositions_.size() && outputPositions_[slot] != 0xFF;
            // Slots without a channel are written as zero, not skipped, since the wire buffer is
            // reused and would still hold the previous block's bytes.
            const uint32_t value = named ? static_cast<uint32_t>(in[outputPositions_[slot]]) : 0;
            uint8_t* s = out + slot * outputBytesPerSample_;
            // The upper 16 or 24 bits, little-endian.
            if (outputBytesPerSample_ == 2)
            {
                s[0] = static_cast<uint8_t>(value >> 16);
                s[1] = static_cast<uint8_t>(value >> 24);
            }
            else
            {
                // Low bits are cut off without rounding: 0x12345678 goes out as 56 34 12, or as 34
                // 12 at 16 bits.
                s[0] = static_cast<uint8_t>(value >> 8);
                s[1] = static_cast<uint8_t>(value >> 16);
                s[2] = static_cast<uint8_t>(value >> 24);
            }
        }
    }
}
} // namespace linqora::driver
