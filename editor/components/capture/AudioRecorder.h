#pragma once

#include "editor/components/capture/ThreadedWriterNoNotify.h"
#include "editor/core/SampleSubscriberIfc.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace linqora::editor_capture
{
// Writes one bus to one WAV file per capture. The audio thread only switches
// an atomic pointer between the idle writer (no file; it feeds the meters)
// and the recording writer; the recording writer's last reference is always
// dropped on the writer thread (or by the destructor), where its file closes.
class AudioRecorder : public juce::AudioFormatWriter::ThreadedWriter::IncomingDataReceiver,
                      public juce::TimeSliceClient
{
public:
    static constexpr int kBitsPerSample = 24;
    static constexpr int kBufferSamples = 65536;
    // A meter gets at most this many samples per call.
    static constexpr int kMaxDeliverySamples = 1024;

    AudioRecorder(juce::TimeSliceThread& writerThread, int numChannels, double sampleRate);
    ~AudioRecorder() override;

    void setFilenamePrefix(const juce::String& prefix) { filenamePrefix = prefix; }
    const juce::String& getFilenamePrefix() const { return filenamePrefix; }
    void setChannelName(const juce::String& name) { channelName = name; }
    const juce::String& getChannelName() const { return channelName; }
    // Taken only when the path is an existing directory.
    bool setFolder(const juce::File& folder);
    const juce::File& getFolder() const { return folder; }
    const juce::File& getCurrentFile() const { return currentFile; }
    int getNumChannels() const { return numChannels; }

    // The file a capture started at startTimeMs (ms since 1970) writes.
    juce::File fileFor(juce::int64 startTimeMs) const;
    // Opens the capture's file and its writer, not yet active. Waits (up to
    // the release bound) for the writer thread to release the last capture's
    // writer; false when that writer is still active at the bound, or when the
    // file or its writer cannot be made.
    bool prepare(juce::int64 startTimeMs);
    // Drops a prepared writer (its file is completed on the writer thread).
    void discardRecording();
    void setReleaseWaitBound(std::chrono::milliseconds bound) { releaseWaitBound = bound; }

    void addSubscriber(int channel, std::weak_ptr<editor_core::SampleSubscriberIfc> subscriber);
    void removeSubscriber(const std::weak_ptr<editor_core::SampleSubscriberIfc>& subscriber);
    bool hasAnySubscribers() const { return hasSubscribers.load(); }

    // Audio thread, from the collection.
    void applyIdle() noexcept;
    void applyRecording() noexcept;
    bool isActiveWriterIdle() const noexcept { return activeWriter.load() == idleWriter.get(); }
    bool write(const float* const* channels, int numSamples) noexcept
    {
        return activeWriter.load(std::memory_order_acquire)->write(channels, numSamples);
    }

    // Writer thread.
    void reset(int, double, juce::int64) override {}
    void addBlock(juce::int64 sampleNumberInSource, const juce::AudioBuffer<float>& buffer, int startOffset,
                  int numSamples) override;
    int useTimeSlice() override;

    // A recording writer exists (prepared, active or waiting for release).
    bool hasRecordingWriter() const;

private:
    const int numChannels;
    const double sampleRate;
    juce::String filenamePrefix{"Temp"};
    juce::String channelName;
    juce::File folder;
    juce::File currentFile;
    juce::TimeSliceThread& writerThread;
    std::unique_ptr<juce::AudioFormat> format;

    std::mutex subscribersLock;
    std::vector<std::list<std::weak_ptr<editor_core::SampleSubscriberIfc>>> subscribers;
    std::atomic<bool> hasSubscribers{false};

    std::shared_ptr<vostrel::ThreadedWriterNoNotify> idleWriter;
    // Owned under writerLock by the message thread (prepare) and the writer
    // thread (release); the audio thread sees it only through preparedWriter.
    mutable std::mutex writerLock;
    std::condition_variable released;
    std::shared_ptr<vostrel::ThreadedWriterNoNotify> recordingWriter;
    std::atomic<vostrel::ThreadedWriterNoNotify*> preparedWriter{nullptr};
    std::atomic<vostrel::ThreadedWriterNoNotify*> activeWriter{nullptr};
    std::atomic<bool> releasePending{false};
    std::chrono::milliseconds releaseWaitBound{1000};
};
} // namespace linqora::editor_capture
