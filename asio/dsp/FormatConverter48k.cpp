/*
 * Moves audio between unit and host without changing its rate: the unit's input block fills the
 * current host half, the host callback runs on it, and the outputs of that same half fill the
 * unit's output block before the halves swap.
 */
#include "asio/dsp/FormatConverter48k.h"

#include <algorithm>

namespace linqora::asio_dsp
{
void FormatConverter48k::process(unsigned frames, int inputStride, const int32_t* input, int outputStride,
                                 int32_t* output, uint64_t systemTimeNs)
{
    // A longer device buffer than the host's must not run past its arrays.
    const unsigned copied = std::min(frames, static_cast<unsigned>(std::max(buffers.bufferSize, 0)));
    const auto inputs = static_cast<size_t>(hostChannelCount(buffers.inputBuffers, buffers.activeInputs));
    for (size_t i = 0; i < inputs; ++i)
        copyFromChannel(input, inputStride, buffers.activeInputs[i], copied,
                        buffers.inputBuffers[i].half[bufferIndex]);
    buffers.callback->hostBufferReady(bufferIndex, systemTimeNs, samplePosition);
    // Advances after the callback, so the host was given the position of this half's first sample;
    // it counts the device's frames even when fewer were copied.
    samplePosition += frames;
    const auto outputs = static_cast<size_t>(hostChannelCount(buffers.outputBuffers, buffers.activeOutputs));
    for (size_t i = 0; i < outputs; ++i)
        copyToChannel(buffers.outputBuffers[i].half[bufferIndex], copied, output, outputStride,
                      buffers.activeOutputs[i]);
    bufferIndex = 1 - bufferIndex;
}
} // namespace linqora::asio_dsp
