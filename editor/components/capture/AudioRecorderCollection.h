#pragma once

#include "editor/components/capture/AudioRecorder.h"
#include "editor/core/processor/AudioRecorderCollection.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace linqora::editor_capture
{
// One recorder per output bus. Every recorder switches on the same audio
// block, so the files of one capture start and end together.
class AudioRecorderCollection : public editor_core::AudioRecorderCollection, public foundation::SafeChangeBroadcaster
{
public:
    static constexpr int kIdle = 1;
    static constexpr int kRecording = 0;
    static constexpr double kSampleRate = 48000.0;

    // What a model's processor records its output buses with, one file per
    // bus (the processor config's recorderFactory).
    static editor_core::AudioRecorderCollection::Factory factory()
    {
        return [](const juce::String& prefix, std::vector<OutputDescription> outputs) {
            return std::make_unique<AudioRecorderCollection>(prefix, std::move(outputs));
        };
    }

    AudioRecorderCollection(juce::String prefix, std::vector<OutputDescription> outputs);
    ~AudioRecorderCollection() override;

    // Audio thread, once per device block: takes no lock, allocates nothing,
    // wakes nobody.
    void processBlock(const float* const* channels, int& numChannels, int& numSamples) override;

    // Message thread, after every selected recorder was prepared.
    void startRecording();
    void stopRecording();
    bool isRecording() const { return requestedState.load() == kRecording; }
    // The state the audio thread last applied.
    int getAppliedState() const { return appliedState.load(); }

    int getNumRecorders() const { return static_cast<int>(entries.size()); }
    AudioRecorder& getRecorder(int index) { return *entries[static_cast<size_t>(index)].recorder; }
    std::chrono::steady_clock::time_point getRecordingStart() const { return recordingStart; }
    bool hasOverrun() const { return overrun.load(); }
    juce::TimeSliceThread& getWriterThread() { return writerThread; }
    // The steady clock that times a capture; the real one when empty.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void setClock(Clock newClock) { clock = std::move(newClock); }
    std::chrono::steady_clock::time_point now() const { return clock ? clock() : std::chrono::steady_clock::now(); }

private:
    struct Entry
    {
        std::unique_ptr<AudioRecorder> recorder;
        int firstChannel = 0;
    };

    // When the destructor reports a writer that has not ended.
    static constexpr int kWriterStopTimeoutMs = 5000;
    juce::TimeSliceThread writerThread{"AudioRecorderCollection"};
    std::vector<Entry> entries;
    std::atomic<int> requestedState{kIdle};
    std::atomic<int> appliedState{kIdle};
    std::chrono::steady_clock::time_point recordingStart;
    std::atomic<bool> overrun{false};
    Clock clock;
};
} // namespace linqora::editor_capture
