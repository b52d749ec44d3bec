/*
 * Opens a WAV file for each capture and closes it after the capture ends. The order is prepare,
 * applyRecording, write for each block, then applyIdle, after which useTimeSlice drops the
 * recording writer and wakes a prepare that waits for it. Both writers have this object as their
 * data receiver, so addBlock serves the subscribers while idle and while recording. The lock
 * writerLock guards recordingWriter and subscribersLock the subscriber lists; applyIdle and
 * applyRecording take neither and work on atomics alone.
 */
#include "editor/components/capture/AudioRecorder.h"

#include <algorithm>

namespace linqora::editor_capture
{
AudioRecorder::AudioRecorder(juce::TimeSliceThread& thread, int channels, double rate)
    : numChannels(channels),
      sampleRate(rate),
      writerThread(thread),
      format(std::make_unique<juce::WavAudioFormat>()),
      subscribers(static_cast<size_t>(channels))
{
    setFolder(juce::File::getSpecialLocation(juce::File::userMusicDirectory));
    idleWriter = std::make_shared<vostrel::ThreadedWriterNoNotify>(writerThread, kBufferSamples, numChannels);
    idleWriter->setDataReceiver(this);
    // write() dereferences activeWriter without a check, so it has to point at a writer before the
    // first audio block.
    activeWriter = idleWriter.get();
    writerThread.addTimeSliceClient(this);
}

AudioRecorder::~AudioRecorder()
{
    // Comes first so that useTimeSlice can't run while the writers are taken down. No write() may
    // follow, since activeWriter becomes null next.
    writerThread.removeTimeSliceClient(this);
    activeWriter = nullptr;
    preparedWriter = nullptr;
    // An open file is completed and closed here.
    std::shared_ptr<vostrel::ThreadedWriterNoNotify> recording;
    {
        const std::lock_guard lock(writerLock);
        recording = std::move(recordingWriter);
    }
    recording.reset();
    idleWriter.reset();
}

bool AudioRecorder::setFolder(const juce::File& newFolder)
{
    if (newFolder.getFullPathName().isEmpty() || ! newFolder.isDirectory())
        return false;
    folder = newFolder;
    return true;
}

juce::File AudioRecorder::fileFor(juce::int64 startTimeMs) const
{
    juce::String name = filenamePrefix;
    if (channelName.isNotEmpty())
        name << " - ";
    // A slash would be read as a folder separator: prefix "Temp" and channel "L/R" begin the name
    // with "Temp - L-R - ". The time has a resolution of one second, so two captures started
    // within the same second share a file name.
    name << channelName.replace("/", "-");
    name << juce::Time(startTimeMs).formatted(" - %Y%m%dT%H%M%S");
    name << format->getFileExtensions()[0];
    return folder.getChildFile(name);
}

bool AudioRecorder::prepare(juce::int64 startTimeMs)
{
    {
        std::unique_lock lock(writerLock);
        // Left set, the flag would keep applyRecording from switching and would make useTimeSlice
        // drop the writer made below.
        if (recordingWriter == nullptr)
            releasePending = false; // a stop's release with nothing to release
        else
        {
            // A writer that is not active can go at once; an active one
            // waits for the audio thread to apply a stop.
            if (activeWriter.load() != recordingWriter.get())
                releasePending = true;
            // The wait gives up writerLock, which useTimeSlice needs in order to release the old
            // writer.
            released.wait_for(lock, releaseWaitBound, [this] { return recordingWriter == nullptr; });
            if (recordingWriter != nullptr)
                return false;
        }
    }
    if (folder.getFullPathName().isEmpty())
        return false;
    currentFile = fileFor(startTimeMs);
    auto stream = std::make_unique<juce::FileOutputStream>(currentFile, 16384);
    if (! stream->openedOk())
        return false;
    // A file of the same name is replaced, not appended to.
    stream->setPosition(0);
    stream->truncate();
    std::unique_ptr<juce::AudioFormatWriter> fileWriter(format->createWriterFor(
        stream.get(), sampleRate, static_cast<unsigned int>(numChannels), kBitsPerSample, {}, 0));
    if (fileWriter == nullptr)
        return false;
    // Only a successful createWriterFor takes over the stream; on the failure path above, the
    // unique_ptr still closes it.
    stream.release(); // the writer owns it now
    auto writer = std::make_shared<vostrel::ThreadedWriterNoNotify>(fileWriter.release(), writerThread, kBufferSamples);
    writer->setDataReceiver(this);
    const std::lock_guard lock(writerLock);
    recordingWriter = std::move(writer);
    preparedWriter = recordingWriter.get();
    return true;
}

void AudioRecorder::discardRecording()
{
    activeWriter = idleWriter.get();
    releasePending = true;
}

void AudioRecorder::applyIdle() noexcept
{
    // The pointer moves before the flag is set: once the flag is up, the writer thread may free
    // the recording writer, and the audio thread must have left it by then.
    activeWriter.store(idleWriter.get());
    releasePending.store(true);
}

void AudioRecorder::applyRecording() noexcept
{
    auto* prepared = preparedWriter.load();
    // With a release pending or nothing prepared, the active writer stays as it is and no file is
    // written.
    if (! releasePending.load() && prepared != nullptr)
        activeWriter.store(prepared);
}

bool AudioRecorder::hasRecordingWriter() const
{
    const std::lock_guard lock(writerLock);
    return recordingWriter != nullptr;
}

void AudioRecorder::addSubscriber(int channel, std::weak_ptr<editor_core::SampleSubscriberIfc> subscriber)
{
    const std::lock_guard lock(subscribersLock);
    if (channel >= 0 && channel < numChannels)
        subscribers[static_cast<size_t>(channel)].push_back(std::move(subscriber));
    // Kept as an atomic so that the audio thread can ask for subscribers without the lock. Expired
    // entries count too until they are removed.
    hasSubscribers = std::any_of(subscribers.begin(), subscribers.end(), [](const auto& l) { return ! l.empty(); });
}

void AudioRecorder::removeSubscriber(const std::weak_ptr<editor_core::SampleSubscriberIfc>& subscriber)
{
    const std::lock_guard lock(subscribersLock);
    const auto target = subscriber.lock();
    for (auto& list : subscribers)
        list.remove_if([&](const std::weak_ptr<editor_core::SampleSubscriberIfc>& entry) {
            // An expired argument locks to null and so matches every expired entry; live
            // subscribers stay.
            return entry.lock() == target;
        });
    hasSubscribers = std::any_of(subscribers.begin(), subscribers.end(), [](const auto& l) { return ! l.empty(); });
}

void AudioRecorder::addBlock(juce::int64, const juce::AudioBuffer<float>& buffer, int startOffset, int numSamples)
{
    // Held during delivery, so receiveSamples must not add or remove subscribers on this recorder.
    // A block of 2500 samples arrives as 1024, 1024 and 452.
    const std::lock_guard lock(subscribersLock);
    const int channels = std::min(numChannels, buffer.getNumChannels());
    for (int c = 0; c < channels; ++c)
        for (const auto& entry : subscribers[static_cast<size_t>(c)])
            if (auto subscriber = entry.lock())
                for (int done = 0; done < numSamples; done += kMaxDeliverySamples)
                    subscriber->receiveSamples(buffer.getReadPointer(c, startOffset + done),
                                               std::min(kMaxDeliverySamples, numSamples - done));
}

int AudioRecorder::useTimeSlice()
{
    if (releasePending.load())
    {
        {
            const std::lock_guard lock(writerLock);
            // Checked again under the lock, because prepare may have cleared the flag since the
            // first look.
            if (releasePending.load())
            {
                preparedWriter = nullptr;
                // The last reference: the file is completed and closed here.
                recordingWriter.reset();
                releasePending = false;
            }
        }
        released.notify_all();
    }
    // Milliseconds until the next call, and so roughly the longest a release waits on an otherwise
    // free thread.
    return 10;
}
} // namespace linqora::editor_capture
