#include "drivers/AudioFormatGeneration2.h"

#include <new>

namespace linqora::driver
{
std::unique_ptr<AudioFormatGeneration2> AudioFormatGeneration2::create(uint32_t inputChannels,
                                                                       uint32_t outputChannels,
                                                                       double samplePeriodNs)
{
    if (inputChannels > driver_interface::kDriverAudioMaxInputs || outputChannels > driver_interface::kDriverAudioMaxOutputs)
        return nullptr;
    AudioFormatGeometry g;
    g.wireInputChannels = g.blockInputChannels = inputChannels;
    g.wireOutputChannels = g.blockOutputChannels = outputChannels;
    g.inputFrameBytes = inputFrameBytes(inputChannels);
    g.outputFrameBytes = 4 * outputChannels;
    g.privateOutBytesPerFrame = 4;
    g.privateInBytesPerBlock = 4 * kBlockFrames;
    g.nominalInputFrames = kFramesPerPacket;
    g.nominalOutputFrames = kFramesPerPacket;
    g.outputPrivateOffset = 4;
    g.outputSampleOffset = kHeaderBytes;
    g.outputCounterBytes = 2;
    g.logsPacketSizes = false;
    g.inputRingBytes = 1204224;
    g.outputRingBytes = 86016 * 4;
    g.inputPrivateRingBytes = 28672;
    g.outputPrivateRingBytes = 28672;
    g.packetLogEntries = 0;
    try
    {
        return std::unique_ptr<AudioFormatGeneration2>(new AudioFormatGeneration2(g, samplePeriodNs));
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

AudioFormatGeneration2::AudioFormatGeneration2(const AudioFormatGeometry& geometry, double samplePeriodNs)
    : AudioFormatBase(geometry, samplePeriodNs), dense_(geometry.wireInputChannels > kDenseInputAbove)
{
}

void AudioFormatGeneration2::unpack(std::span<const uint8_t> packet, uint64_t timeStamp, uint32_t packetsLeft)
{
    if (packet.size() < kHeaderBytes + size_t{kFramesPerPacket} * geometry().inputFrameBytes ||
        packet[0] != kFramesPerPacket)
        return;
    acceptPacket(packet.data() + kHeaderBytes, kFramesPerPacket, packet.data() + 4, kPrivateBytesPerPacket,
                 timeStamp, packetsLeft, kFramesPerPacket);
}

void AudioFormatGeneration2::convertInputBlock(const uint8_t* wire, int32_t* block)
{
    const uint32_t channels = geometry().wireInputChannels;
    const uint32_t frameBytes = geometry().inputFrameBytes;
    for (uint32_t frame = 0; frame < kBlockFrames; ++frame)
    {
        const uint8_t* s = wire + frame * frameBytes;
        int32_t* out = block + frame * channels;
        for (uint32_t channel = 0; channel < channels; ++channel)
        {
            uint32_t value;
            if (!dense_)
            {
                value = (uint32_t{s[0]} << 24) | (uint32_t{s[1]} << 16) | (uint32_t{s[2]} << 8) | s[3];
                s += 4;
            }
            else if (channel < kDenseWordChannels)
            {
                // A 4-byte word whose bytes 1-3 hold the sample; byte 0 means nothing.
                value = (uint32_t{s[1]} << 24) | (uint32_t{s[2]} << 16) | (uint32_t{s[3]} << 8);
                s += 4;
            }
            else
            {
                value = (uint32_t{s[0]} << 24) | (uint32_t{s[1]} << 16) | (uint32_t{s[2]} << 8);
                s += 3;
            }
            out[channel] = static_cast<int32_t>(value);
        }
    }
}

void AudioFormatGeneration2::convertOutputBlock(const int32_t* clipped, uint8_t* wire)
{
    const uint32_t samples = kBlockFrames * geometry().wireOutputChannels;
    for (uint32_t i = 0; i < samples; ++i)
    {
        const int32_t sample = dense_ ? clipped[i] >> 8 : clipped[i];
        const auto value = static_cast<uint32_t>(sample);
        wire[4 * i + 0] = static_cast<uint8_t>(value >> 24);
        wire[4 * i + 1] = static_cast<uint8_t>(value >> 16);
        wire[4 * i + 2] = static_cast<uint8_t>(value >> 8);
        wire[4 * i + 3] = static_cast<uint8_t>(value);
    }
}
} // namespace linqora::driver
