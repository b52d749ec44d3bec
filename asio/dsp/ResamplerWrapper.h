#pragma once

// The resamplers of a converter that changes rate: input resamplers (48000 Hz
// to the host rate), one per input index, and output resamplers (host rate to
// 48000 Hz), one per output index. Each resampler's context is the record of
// its index, so its sink reaches deliverInput or deliverOutput with that
// index. A resampler that cannot be made stays null: its buffer is neither
// filled nor read.

#include "asio/dsp/PolyphaseResampler.h"

#include <cstdint>
#include <vector>

namespace linqora::asio_dsp
{
class ResamplerWrapper
{
public:
    ResamplerWrapper(int numInputs, int numOutputs, int hostRate);
    virtual ~ResamplerWrapper();
    ResamplerWrapper(const ResamplerWrapper&) = delete;
    ResamplerWrapper& operator=(const ResamplerWrapper&) = delete;

    // Resampled samples for host input buffer channelIndex.
    virtual void deliverInput(int channelIndex, const int32_t* samples, int count) = 0;
    // Resampled samples of host output buffer channelIndex, at the device rate.
    virtual void deliverOutput(int channelIndex, const int32_t* samples, int count) = 0;

protected:
    // Runs resampler i of a direction over the samples (nothing when it is null).
    void runInput(int index, const int32_t* samples, int count);
    void runOutput(int index, const int32_t* samples, int count);

    struct Context
    {
        ResamplerWrapper* wrapper;
        int index;
    };
    std::vector<Context> contexts;
    std::vector<PolyphaseResampler*> inputResamplers;
    std::vector<PolyphaseResampler*> outputResamplers;

private:
    static void inputSink(PolyphaseResampler* handle, const int32_t* samples, int count);
    static void outputSink(PolyphaseResampler* handle, const int32_t* samples, int count);
    static void run(PolyphaseResampler* resampler, const int32_t* samples, int count, ResamplerSink sink);
};
} // namespace linqora::asio_dsp
