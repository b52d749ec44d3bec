/*
 * Runs one recorder per output on a shared writer thread and switches them together.
 * startRecording and stopRecording only set requestedState; the next processBlock finds it
 * different from appliedState, switches each recorder and then passes the audio on. Recorders must
 * be prepared before startRecording, since a switch that finds no prepared writer is not tried
 * again until the state changes.
 */
#include "editor/components/capture/AudioRecorderCollection.h"

#include "editor/core/link/ThreadStop.h"

namespace linqora::editor_capture
{
AudioRecorderCollection::AudioRecorderCollection(juce::String prefix, std::vector<OutputDescription> outputs)
    : editor_core::AudioRecorderCollection(prefix, outputs)
{
    entries.reserve(outputs.size());
    for (const auto& output : outputs)
    {
        auto recorder = std::make_unique<AudioRecorder>(writerThread, output.stereo ? 2 : 1, kSampleRate);
        recorder->setFilenamePrefix(prefix);
        recorder->setChannelName(output.name);
        entries.push_back({std::move(recorder), output.deviceChannelOffset});
    }
    writerThread.startThread(juce::Thread::Priority::high);
}

// The recorders go before the thread stops, as their destructors still take them off writerThread.
AudioRecorderCollection::~AudioRecorderCollection()
{
    // Each recorder completes and closes an open file.
    for (auto& entry : entries)
        entry.recorder.reset();
    // A disk write under way finishes; the thread is never killed.
    editor_link::stopBeforeFreeing(writerThread, editor_link::sharedOr(kWriterStopTimeoutMs));
}

void AudioRecorderCollection::processBlock(const float* const* channels, int& numChannels, int& numSamples)
{
    const int requested = requestedState.load();
    const int applied = appliedState.load(std::memory_order_relaxed);
    if (requested != applied)
    {
        for (auto& entry : entries)
        {
            if (requested == kIdle)
                entry.recorder->applyIdle();
            else
                entry.recorder->applyRecording();
        }
        appliedState.store(requested);
    }
    for (auto& entry : entries)
    {
        auto& recorder = *entry.recorder;
        // A stereo output at offset 2 needs 4 channels; with fewer it is skipped for this block.
        if (entry.firstChannel + recorder.getNumChannels() > numChannels)
            continue;
        if (recorder.isActiveWriterIdle() && ! recorder.hasAnySubscribers())
            continue;
        // A failed write counts as an overrun only while recording; when idle, no file loses
        // samples.
        if (! recorder.write(channels + entry.firstChannel, numSamples) && requested == kRecording)
            overrun.store(true);
    }
}

void AudioRecorderCollection::startRecording()
{
    recordingStart = now();
    // Cleared before the state is requested, so that an overrun in the new capture isn't wiped.
    overrun = false;
    requestedState = kRecording;
    sendChangeMessage({});
}

void AudioRecorderCollection::stopRecording()
{
    requestedState = kIdle;
    sendChangeMessage({});
}
} // namespace linqora::editor_capture
