#pragma once

// 44100 Hz: the unit streams with 32-frame buffers, which give 29 or 30
// samples at the host rate, so host buffers are not aligned with device
// buffers. Input FIFO 0 paces the host (it exists, fed from unit channel 0,
// even when the host has no inputs): a host buffer is made on the device
// buffer that brings it to `bufferSize` samples, at most one per device
// buffer. Its outputs are resampled into output FIFOs, from which every
// device buffer takes 32 samples per channel, or silence while they hold
// fewer. `bufferSize` must be at least 32 (the scratch array also holds a
// device block); the driver checks it.

#include "asio/dsp/FormatConverterIfc.h"
#include "asio/dsp/ResamplerWrapper.h"
#include "asio/dsp/SampleFifo.h"

#include <memory>
#include <vector>

namespace linqora::asio_dsp
{
class FormatConverter44_1k final : public FormatConverterBase, private ResamplerWrapper
{
public:
    static constexpr int kDeviceFrames = 32;
    static constexpr uint64_t kNsPerHostSample = 22676;  // 1 s / 44100, rounded

    explicit FormatConverter44_1k(const ConverterBuffers& buffers);

    int getDeviceBufferSize() override { return kDeviceFrames; }
    void process(unsigned frames, int inputStride, const int32_t* input, int outputStride, int32_t* output,
                 uint64_t systemTimeNs) override;

private:
    void deliverInput(int channelIndex, const int32_t* samples, int count) override;
    void deliverOutput(int channelIndex, const int32_t* samples, int count) override;

    int hostInputs;
    std::vector<int32_t> scratch;
    std::unique_ptr<SampleFifo[]> inputFifos;   // one per input resampler
    std::unique_ptr<SampleFifo[]> outputFifos;  // one per host output buffer
};
} // namespace linqora::asio_dsp
