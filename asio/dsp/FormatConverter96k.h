#pragma once

// 96000 Hz: the unit streams with `bufferSize` / 2 frames and every device
// buffer makes one host buffer. The host's inputs are resampled up into the
// current half, the host runs, and the same half of its outputs is resampled
// down into the device buffer's output block.

#include "asio/dsp/FormatConverterIfc.h"
#include "asio/dsp/ResamplerWrapper.h"

#include <vector>

namespace linqora::asio_dsp
{
class FormatConverter96k final : public FormatConverterBase, private ResamplerWrapper
{
public:
    explicit FormatConverter96k(const ConverterBuffers& buffers);

    int getDeviceBufferSize() override { return buffers.bufferSize / 2; }
    void process(unsigned frames, int inputStride, const int32_t* input, int outputStride, int32_t* output,
                 uint64_t systemTimeNs) override;

private:
    void deliverInput(int channelIndex, const int32_t* samples, int count) override;
    void deliverOutput(int channelIndex, const int32_t* samples, int count) override;

    std::vector<int32_t> scratch;
    int32_t* currentOutput = nullptr;
    int currentOutputStride = 0;
    unsigned currentFrames = 0;
};
} // namespace linqora::asio_dsp
