/*
 * Moves audio between the unit's fixed-size device buffers and the host's double buffers through
 * resamplers and FIFOs. Each process call feeds the input resamplers, whose results return through
 * deliverInput, then runs at most one host buffer switch. Host output takes the same route back
 * through deliverOutput and is popped last, so a block made in this call can already be played.
 */
#include "asio/dsp/FormatConverter44_1k.h"

#include <algorithm>

namespace linqora::asio_dsp
{
// The resampler base is built before the FIFO members, so its vectors can size them. hostInputs
// keeps the true count, which may be 0 although one input resampler exists.
FormatConverter44_1k::FormatConverter44_1k(const ConverterBuffers& buffers)
    : FormatConverterBase(buffers),
      ResamplerWrapper(std::max(hostChannelCount(buffers.inputBuffers, buffers.activeInputs), 1),
                       hostChannelCount(buffers.outputBuffers, buffers.activeOutputs), 44100),
      hostInputs(hostChannelCount(buffers.inputBuffers, buffers.activeInputs)),
      scratch(static_cast<size_t>(std::max(buffers.bufferSize, kDeviceFrames))),
      inputFifos(std::make_unique<SampleFifo[]>(inputResamplers.size())),
      outputFifos(std::make_unique<SampleFifo[]>(outputResamplers.size()))
{
}

void FormatConverter44_1k::process(unsigned frames, int inputStride, const int32_t* input, int outputStride,
                                   int32_t* output, uint64_t systemTimeNs)
{
    const int size = buffers.bufferSize;
    frames = std::min(frames, static_cast<unsigned>(scratch.size()));
    // Read before the loop below adds samples. With 50 waiting, 29 arriving and a size of 64, the
    // host runs, 15 remain and its time moves back 50 * 22676 = 1133800 ns.
    const int waiting = inputFifos[0].filled();
    for (size_t i = 0; i < inputResamplers.size(); ++i)
    {
        const int channel = hostInputs == 0 ? 0 : buffers.activeInputs[i];
        copyFromChannel(input, inputStride, channel, frames, scratch.data());
        runInput(static_cast<int>(i), scratch.data(), static_cast<int>(frames));
    }
    if (size > 0 && inputFifos[0].filled() >= size)
    {
        for (int i = 0; i < hostInputs; ++i)
            inputFifos[i].pop(buffers.inputBuffers[static_cast<size_t>(i)].half[bufferIndex], size);
        // Drains the pacing FIFO; otherwise its fill would stay at or above size and trigger the
        // host on every device buffer.
        if (hostInputs == 0)
            inputFifos[0].pop(scratch.data(), size);
        // The host's time is that of its first sample: move back over the
        // samples that waited in FIFO 0 before this device buffer.
        const uint64_t back = static_cast<uint64_t>(waiting) * kNsPerHostSample;
        // Clamped at 0 because the unsigned subtraction would wrap.
        buffers.callback->hostBufferReady(bufferIndex, systemTimeNs > back ? systemTimeNs - back : 0,
                                          samplePosition);
        samplePosition += static_cast<uint64_t>(size);
        for (size_t i = 0; i < outputResamplers.size(); ++i)
            runOutput(static_cast<int>(i), buffers.outputBuffers[i].half[bufferIndex], size);
        // Flips only after the outputs of the half just given to the host have been read.
        bufferIndex = 1 - bufferIndex;
    }
    for (size_t i = 0; i < outputResamplers.size(); ++i)
    {
        const int channel = buffers.activeOutputs[i];
        if (outputFifos[i].pop(scratch.data(), static_cast<int>(frames)))
            copyToChannel(scratch.data(), frames, output, outputStride, channel);
        else
            silenceChannel(frames, output, outputStride, channel);
    }
}

void FormatConverter44_1k::deliverInput(int channelIndex, const int32_t* samples, int count)
{
    // A full FIFO drops the block: the host fell behind.
    inputFifos[channelIndex].push(samples, count);
}

void FormatConverter44_1k::deliverOutput(int channelIndex, const int32_t* samples, int count)
{
    outputFifos[channelIndex].push(samples, count);
}
} // namespace linqora::asio_dsp
