#include "asio/dsp/FormatConverter96k.h"

#include <algorithm>

namespace linqora::asio_dsp
{
FormatConverter96k::FormatConverter96k(const ConverterBuffers& buffers)
    : FormatConverterBase(buffers),
      ResamplerWrapper(hostChannelCount(buffers.inputBuffers, buffers.activeInputs),
                       hostChannelCount(buffers.outputBuffers, buffers.activeOutputs), 96000),
      scratch(static_cast<size_t>(std::max(buffers.bufferSize, 0)))
{
}

void FormatConverter96k::process(unsigned frames, int inputStride, const int32_t* input, int outputStride,
                                 int32_t* output, uint64_t systemTimeNs)
{
    const int size = buffers.bufferSize;
    // Twice the frames must fit a host half: a longer device buffer is cut.
    frames = std::min(frames, static_cast<unsigned>(std::max(size, 0)) / 2);
    for (size_t i = 0; i < inputResamplers.size(); ++i)
    {
        copyFromChannel(input, inputStride, buffers.activeInputs[i], frames, scratch.data());
        runInput(static_cast<int>(i), scratch.data(), static_cast<int>(frames));
    }
    buffers.callback->hostBufferReady(bufferIndex, systemTimeNs, samplePosition);
    samplePosition += static_cast<uint64_t>(size);
    currentOutput = output;
    currentOutputStride = outputStride;
    currentFrames = frames;
    for (size_t i = 0; i < outputResamplers.size(); ++i)
        runOutput(static_cast<int>(i), buffers.outputBuffers[i].half[bufferIndex], size);
    bufferIndex = 1 - bufferIndex;
}

void FormatConverter96k::deliverInput(int channelIndex, const int32_t* samples, int count)
{
    // The very first call gives one sample less: the half's last sample keeps
    // its earlier value.
    count = std::min(count, buffers.bufferSize);
    std::copy_n(samples, std::max(count, 0), buffers.inputBuffers[static_cast<size_t>(channelIndex)].half[bufferIndex]);
}

void FormatConverter96k::deliverOutput(int channelIndex, const int32_t* samples, int count)
{
    const unsigned written = std::min(static_cast<unsigned>(std::max(count, 0)), currentFrames);
    const int channel = buffers.activeOutputs[static_cast<size_t>(channelIndex)];
    copyToChannel(samples, written, currentOutput, currentOutputStride, channel);
    // The first call gives one sample less; the unit gets silence there rather
    // than what the block held before.
    silenceChannel(currentFrames - written, currentOutput + written * static_cast<unsigned>(currentOutputStride),
                   currentOutputStride, channel);
}
} // namespace linqora::asio_dsp
