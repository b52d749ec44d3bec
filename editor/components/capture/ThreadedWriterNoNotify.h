#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <memory>

namespace linqora::vostrel
{
// Moves samples from the audio thread to a file writer on a time-slice
// thread. Unlike juce's threaded writer, a write never wakes the writer
// thread (the audio thread makes no system call): the thread finds the data
// on its own schedule. A block that does not fit is dropped whole.
class ThreadedWriterNoNotify
{
public:
    class Buffer : public juce::TimeSliceClient
    {
    public:
        Buffer(juce::AudioFormatWriter* writer, juce::TimeSliceThread& thread, int bufferSamples, int numChannels);
        // Writes out everything buffered, then completes and closes the file.
        ~Buffer() override;

        // Audio thread. False (nothing written) when the block does not fit.
        bool write(const float* const* channels, int numSamples) noexcept;
        // Writer thread: milliseconds until the next call.
        int writePendingData();
        int useTimeSlice() override { return writePendingData(); }
        // Handed every block after it was written, on the writer thread.
        void setDataReceiver(juce::AudioFormatWriter::ThreadedWriter::IncomingDataReceiver* receiver);

        int getNumChannels() const { return samples.getNumChannels(); }
        bool hasFileWriter() const { return writer != nullptr; }
        // Samples waiting for the writer thread.
        int getNumReady() const { return fifo.getNumReady(); }

    private:
        void writeRegion(int start, int size);

        static constexpr int kScratchSamples = 4096;

        juce::AbstractFifo fifo;
        juce::AudioBuffer<float> samples;
        juce::TimeSliceThread& writerThread;
        std::unique_ptr<juce::AudioFormatWriter> writer;
        juce::CriticalSection receiverLock;
        juce::AudioFormatWriter::ThreadedWriter::IncomingDataReceiver* receiver = nullptr;
        juce::int64 samplesWritten = 0;
        juce::HeapBlock<int> scratch;
        std::atomic<bool> isRunning{true};
    };

    // Takes ownership of the writer; the buffer has its channel count.
    ThreadedWriterNoNotify(juce::AudioFormatWriter* writer, juce::TimeSliceThread& thread, int bufferSamples);
    // A buffer without a file: it only feeds its receiver.
    ThreadedWriterNoNotify(juce::TimeSliceThread& thread, int bufferSamples, int numChannels);

    bool write(const float* const* channels, int numSamples) noexcept { return buffer->write(channels, numSamples); }
    void setDataReceiver(juce::AudioFormatWriter::ThreadedWriter::IncomingDataReceiver* receiver)
    {
        buffer->setDataReceiver(receiver);
    }
    Buffer& getBuffer() { return *buffer; }

private:
    std::unique_ptr<Buffer> buffer;
};
} // namespace linqora::vostrel
