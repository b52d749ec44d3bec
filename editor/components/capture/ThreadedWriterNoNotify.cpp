/*
 * Passes float audio from a producer thread through a ring buffer to a time-slice thread, which
 * converts it to 32-bit integers for the file writer and then shows the same stretch of the ring
 * to an optional receiver. The fifo tracks positions without a lock; only the receiver and its
 * running sample count are guarded by one. Destruction drains the ring on the destroying thread,
 * so no write may still be running then.
 */
#include "editor/components/capture/ThreadedWriterNoNotify.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace linqora::vostrel
{
ThreadedWriterNoNotify::Buffer::Buffer(juce::AudioFormatWriter* fileWriter, juce::TimeSliceThread& thread,
                                       int bufferSamples, int numChannels)
    : fifo(bufferSamples),
      samples(numChannels, bufferSamples),
      writerThread(thread),
      writer(fileWriter),
      scratch(static_cast<size_t>(numChannels) * kScratchSamples)
{
    samples.clear();
    // Comes last because the thread may call useTimeSlice() at once, so every member must be
    // ready.
    writerThread.addTimeSliceClient(this);
}

ThreadedWriterNoNotify::Buffer::~Buffer()
{
    isRunning = false;
    // Waits for a running time slice to end. From here on this thread is the ring's only reader
    // and may drain it.
    writerThread.removeTimeSliceClient(this);
    while (writePendingData() == 0)
    {
    }
    // Deleting the writer completes the WAV header and closes the file.
    writer.reset();
}

bool ThreadedWriterNoNotify::Buffer::write(const float* const* channels, int numSamples) noexcept
{
    // Empty blocks, and blocks after the stop, count as accepted so that they do not look like a
    // full buffer.
    if (numSamples < 1 || ! isRunning.load(std::memory_order_relaxed))
        return true;
    // The fifo keeps one slot empty, so at most size - 1 samples wait.
    if (fifo.getFreeSpace() < numSamples)
        return false;
    int start1, size1, start2, size2;
    fifo.prepareToWrite(numSamples, start1, size1, start2, size2);
    for (int c = 0; c < samples.getNumChannels(); ++c)
    {
        // A block that crosses the end of the ring is split: 256 samples at position 900 of 1000
        // become 100 at 900 and 156 at 0.
        if (size1 > 0)
            samples.copyFrom(c, start1, channels[c], size1);
        if (size2 > 0)
            samples.copyFrom(c, start2, channels[c] + size1, size2);
    }
    fifo.finishedWrite(size1 + size2);
    return true;
}

int ThreadedWriterNoNotify::Buffer::writePendingData()
{
    // One call takes at most a quarter of the ring: of 48000 slots, 30000 waiting samples go as
    // 12000, 12000 and 6000. Returning 0 asks for the next call at once.
    const int numToDo = std::min(fifo.getNumReady(), fifo.getTotalSize() / 4);
    if (numToDo <= 0)
        return 10;
    int start1, size1, start2, size2;
    fifo.prepareToRead(numToDo, start1, size1, start2, size2);
    if (size1 > 0)
        writeRegion(start1, size1);
    if (size2 > 0)
        writeRegion(start2, size2);
    // Frees the space only now, since the receiver reads the ring itself and the producer could
    // overwrite it.
    fifo.finishedRead(size1 + size2);
    return 0;
}

void ThreadedWriterNoNotify::Buffer::writeRegion(int start, int size)
{
    if (writer != nullptr)
    {
        const int channels = samples.getNumChannels();
        // The entry left null ends the channel list for the writer.
        std::array<const int*, 3> pointers{};
        for (int done = 0; done < size;)
        {
            const int n = std::min(kScratchSamples, size - done);
            for (int c = 0; c < channels && c < 2; ++c)
            {
                int* out = scratch.get() + static_cast<size_t>(c) * kScratchSamples;
                const float* in = samples.getReadPointer(c, start + done);
                // Scaled by 2^31, not by the largest integer: a sample that
                // came from a 24-bit unit (n / 2^23) then lands on its own
                // step at any level. The largest integer scale loses one
                // step above half scale.
                for (int i = 0; i < n; ++i)
                {
                    const double s = in[i];
                    out[i] = s <= -1.0  ? std::numeric_limits<int>::min()
                             : s >= 1.0 ? std::numeric_limits<int>::max()
                                        : static_cast<int>(std::min(std::round(s * 2147483648.0), 2147483647.0));
                }
                pointers[static_cast<size_t>(c)] = out;
            }
            // A failed disk write is not the audio's concern: the capture goes on.
            (void) writer->write(pointers.data(), n);
            done += n;
        }
    }
    // Held during addBlock, so once setDataReceiver() returns the old receiver is no longer in
    // use.
    const juce::ScopedLock lock(receiverLock);
    if (receiver != nullptr)
        receiver->addBlock(samplesWritten, samples, start, size);
    samplesWritten += size;
}

void ThreadedWriterNoNotify::Buffer::setDataReceiver(
    juce::AudioFormatWriter::ThreadedWriter::IncomingDataReceiver* newReceiver)
{
    // Reset before it is installed, so that no block can reach the receiver first.
    if (newReceiver != nullptr)
        newReceiver->reset(samples.getNumChannels(), writer != nullptr ? writer->getSampleRate() : 0.0, 0);
    const juce::ScopedLock lock(receiverLock);
    receiver = newReceiver;
    samplesWritten = 0;
}

// The writer must not be null, as its channel count sizes the ring.
ThreadedWriterNoNotify::ThreadedWriterNoNotify(juce::AudioFormatWriter* writer, juce::TimeSliceThread& thread,
                                               int bufferSamples)
    : buffer(std::make_unique<Buffer>(writer, thread, bufferSamples, static_cast<int>(writer->getNumChannels())))
{
}

ThreadedWriterNoNotify::ThreadedWriterNoNotify(juce::TimeSliceThread& thread, int bufferSamples, int numChannels)
    : buffer(std::make_unique<Buffer>(nullptr, thread, bufferSamples, numChannels))
{
}
} // namespace linqora::vostrel
