#include "drivers/AudioFormatGeneration3.h"

#include <new>

namespace linqora::driver
{
std::unique_ptr<AudioFormatGeneration3> AudioFormatGeneration3::create(uint32_t inputChannels,
                                                                       uint32_t outputChannels,
                                                                       double samplePeriodNs,
                                                                       uint32_t outputFramesPerPacket,
                                                                       uint32_t inputFramesPerPacket)
{
    if (inputChannels > driver_interface::kDriverAudioMaxInputs || outputChannels > driver_interface::kDriverAudioMaxOutputs)
        return nullptr;
    AudioFormatGeometry g;
    g.wireInputChannels = g.blockInputChannels = inputChannels;
    g.wireOutputChannels = g.blockOutputChannels = outputChannels;
    g.inputFrameBytes = 4 * inputChannels;
    g.outputFrameBytes = 4 * outputChannels;
    g.privateOutBytesPerFrame = 2;
    g.privateInBytesPerBlock = 0;
    g.nominalInputFrames = inputFramesPerPacket;
    g.nominalOutputFrames = outputFramesPerPacket;
    g.outputPrivateOffset = 4;
    g.outputSampleOffset = kOutputHeaderBytes;
    g.outputCounterBytes = 0;
    g.logsPacketSizes = true;
    g.inputRingBytes = 8257536;
    g.outputRingBytes = 589824 * 4;
    g.inputPrivateRingBytes = 0;
    g.outputPrivateRingBytes = 98304;
    g.packetLogEntries = 1000;
    try
    {
        return std::unique_ptr<AudioFormatGeneration3>(new AudioFormatGeneration3(g, samplePeriodNs));
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

AudioFormatGeneration3::AudioFormatGeneration3(const AudioFormatGeometry& geometry, double samplePeriodNs)
    : AudioFormatBase(geometry, samplePeriodNs)
{
}

void AudioFormatGeneration3::unpack(std::span<const uint8_t> packet, uint64_t timeStamp, uint32_t packetsLeft)
{
    if (packet.empty() || packet[0] == 0)
        return;
    const uint32_t frames = packet[0];
    if (packet.size() < kInputHeaderBytes + size_t{frames} * geometry().inputFrameBytes)
        return;
    const AudioFormatGeometry& g = geometry();
    // Only a deviation from nominal is remembered: it is passed on to the next output packet.
    if (frames != g.nominalInputFrames)
        logPacketFrames(static_cast<int32_t>(frames) - static_cast<int32_t>(g.nominalInputFrames) +
                        static_cast<int32_t>(g.nominalOutputFrames));
    acceptPacket(packet.data() + kInputHeaderBytes, frames, nullptr, 0, timeStamp, packetsLeft, frames);
}

void AudioFormatGeneration3::convertInputBlock(const uint8_t* wire, int32_t* block)
{
    const uint32_t samples = kBlockFrames * geometry().wireInputChannels;
    for (uint32_t i = 0; i < samples; ++i)
    {
        const uint8_t* s = wire + 4 * i;
        block[i] = static_cast<int32_t>(uint32_t{s[0]} | (uint32_t{s[1]} << 8) | (uint32_t{s[2]} << 16) |
                                        (uint32_t{s[3]} << 24));
    }
}

void AudioFormatGeneration3::convertOutputBlock(const int32_t* clipped, uint8_t* wire)
{
    const uint32_t samples = kBlockFrames * geometry().wireOutputChannels;
    for (uint32_t i = 0; i < samples; ++i)
    {
        const auto value = static_cast<uint32_t>(clipped[i]);
        wire[4 * i + 0] = static_cast<uint8_t>(value);
        wire[4 * i + 1] = static_cast<uint8_t>(value >> 8);
        wire[4 * i + 2] = static_cast<uint8_t>(value >> 16);
        wire[4 * i + 3] = static_cast<uint8_t>(value >> 24);
    }
}
} // namespace linqora::driver
