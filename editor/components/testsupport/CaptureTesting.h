#pragma once

// What the capture tests of every model share: the simulated units' counter
// (started with --counter, each input sample names its channel and frame),
// a capture file read back as 24-bit values, and a meter that counts what
// reaches it.

#include "editor/core/SampleSubscriberIfc.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace linqora::editor_components::testing
{
inline constexpr int kCounterFrameBits = 17;

// Exact in 24 bits: the channel above the frame (modulo 2^17).
inline int unitCounterValue(int channel, int64_t frame)
{
    return (channel << kCounterFrameBits) | static_cast<int>(frame & ((1 << kCounterFrameBits) - 1));
}

// The frame a counter value names.
inline int64_t unitCounterFrame(int value)
{
    return value & ((1 << kCounterFrameBits) - 1);
}

// Each channel of a 24-bit, 48 kHz capture file as 24-bit values; empty for
// any other file.
inline std::vector<std::vector<int>> readCaptureFile(const juce::File& file)
{
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader(format.createReaderFor(file.createInputStream().release(), true));
    if (reader == nullptr || reader->bitsPerSample != 24 || reader->sampleRate != 48000.0)
        return {};
    const auto length = static_cast<size_t>(reader->lengthInSamples);
    std::vector<std::vector<int>> channels(reader->numChannels, std::vector<int>(length));
    std::vector<int*> pointers;
    for (auto& channel : channels)
        pointers.push_back(channel.data());
    pointers.push_back(nullptr);
    reader->read(pointers.data(), static_cast<int>(reader->numChannels), 0, static_cast<int>(length), false);
    for (auto& channel : channels)
        for (auto& value : channel)
            value >>= 8; // the reader left-aligns integers
    return channels;
}

class CountingMeter : public editor_core::SampleSubscriberIfc
{
public:
    void receiveSamples(const float*, int count) override { received += count; }
    void delayChanged(int) override {}
    void reset() override {}
    std::atomic<int64_t> received{0};
};
} // namespace linqora::editor_components::testing
