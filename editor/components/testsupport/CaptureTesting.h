#pragma once

// What the capture tests of every model share: the simulated units' counter
// (started with --counter, each input sample names its channel and frame),
// a capture file read back as 24-bit values and the files of one take
// checked against the counter, a meter that counts what reaches it, and the
// driver host with a counting unit beside an engine master of the test's own.

#include "editor/core/SampleSubscriberIfc.h"
#include "foundation/GlobalPreferences.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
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

// The files of one take, each with the unit channels its bus carries: all
// as long as the first (at least `minimumFrames`), each channel holding its
// unit channel's counter from one and the same frame on.
inline void expectCountersFromOneFrame(const std::vector<juce::File>& files,
                                       const std::vector<std::vector<int>>& unitChannels, size_t minimumFrames)
{
    ASSERT_EQ(files.size(), unitChannels.size());
    ASSERT_FALSE(files.empty());
    const auto first = readCaptureFile(files[0]);
    ASSERT_FALSE(first.empty()) << files[0].getFileName();
    ASSERT_GE(first[0].size(), minimumFrames);
    const int64_t firstFrame = unitCounterFrame(first[0][0]);
    for (size_t f = 0; f < files.size(); ++f)
    {
        const auto wav = readCaptureFile(files[f]);
        ASSERT_EQ(wav.size(), unitChannels[f].size()) << files[f].getFileName();
        for (size_t c = 0; c < wav.size(); ++c)
        {
            ASSERT_EQ(wav[c].size(), first[0].size()) << files[f].getFileName();
            for (size_t i = 0; i < wav[c].size(); ++i)
                ASSERT_EQ(wav[c][i], unitCounterValue(unitChannels[f][c], firstFrame + static_cast<int64_t>(i)))
                    << files[f].getFileName() << " channel " << c << " frame " << i;
        }
    }
}

class CountingMeter : public editor_core::SampleSubscriberIfc
{
public:
    void receiveSamples(const float*, int count) override { received += count; }
    void delayChanged(int) override {}
    void reset() override {}
    std::atomic<int64_t> received{0};
};

// linqora-driverd serving one simulated unit whose inputs count, and an
// engine master on a free port of the test's own; the preferences a
// processor on that master takes (buffer size 128, no update check).
struct CountingUnitEngine
{
    // `unit` as the driver host takes it ("pembrak:5eed43").
    ::testing::AssertionResult start(const char* driverHost, const char* engine, const std::string& unit)
    {
        port = testsupport::findFreeEngineMasterPort(1);
        if (port <= 0)
            return ::testing::AssertionFailure() << "no free port for the master";
        preferences = std::make_shared<foundation::GlobalPreferences>(true, true);
        preferences->setCheckForUpdates(false);
        preferences->setLinqoraBufferSize(128);
        host = harness.start(driverHost, {"--unit", unit, "--counter"});
        if (host == nullptr || ! host->waitForOutput("linqora-driverd: serving"))
            return ::testing::AssertionFailure() << "the driver host did not serve: "
                                                 << (host ? host->output() : std::string());
        master = harness.start(engine, {}, {{"LINQORA_ENGINE_MASTER_PORT", std::to_string(port)}});
        if (master == nullptr)
            return ::testing::AssertionFailure() << "the master did not start";
        return ::testing::AssertionSuccess();
    }

    // The master ends on Ctrl-C (with its slave), the host on SIGTERM.
    void stop()
    {
        master->signal(SIGINT);
        EXPECT_EQ(master->waitForExit(), 0) << master->output();
        host->signal(SIGTERM);
        EXPECT_EQ(host->waitForExit(), 0) << host->output();
    }

    int port = -1;
    std::shared_ptr<foundation::GlobalPreferences> preferences;
    testsupport::ProcessHarness harness;
    std::shared_ptr<testsupport::ChildProcess> host;
    std::shared_ptr<testsupport::ChildProcess> master;
};
} // namespace linqora::editor_components::testing
