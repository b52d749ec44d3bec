#pragma once

// A host that plays a processor in a test's process: prepared at 48 kHz for
// blocks of 128 frames, then one block about every 2.6 ms from a thread of
// its own, as a wrapper calls it (under its callback lock, nothing while it
// is suspended), until the host goes; then the processor's resources are
// released. Without a prepared host the processor's streams stay
// unconfigured and the unit's audio is not taken up (ModelOnTheUnit's
// streams() waits for it).

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace linqora::editor_core::testing
{
class PlayingHost
{
public:
    static constexpr double kRate = 48000.0;
    static constexpr int kBlock = 128;

    explicit PlayingHost(juce::AudioProcessor& host) : processor(host)
    {
        processor.prepareToPlay(kRate, kBlock);
        thread = std::thread([this] { run(); });
    }
    ~PlayingHost()
    {
        stopping = true;
        thread.join();
        processor.releaseResources();
    }
    PlayingHost(const PlayingHost&) = delete;
    PlayingHost& operator=(const PlayingHost&) = delete;

private:
    void run()
    {
        const int channels = std::max({processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels(), 2});
        juce::AudioBuffer<float> buffer(channels, kBlock);
        juce::MidiBuffer midi;
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(kBlock / kRate));
        auto next = std::chrono::steady_clock::now();
        while (! stopping)
        {
            next += period;
            std::this_thread::sleep_until(next);
            buffer.clear();
            midi.clear();
            const juce::ScopedLock lock(processor.getCallbackLock());
            if (! processor.isSuspended())
                processor.processBlock(buffer, midi);
        }
    }

    juce::AudioProcessor& processor;
    std::atomic<bool> stopping{false};
    std::thread thread;
};
} // namespace linqora::editor_core::testing
