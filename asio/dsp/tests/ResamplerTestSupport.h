#pragma once

// Collects what a resampler hands its sink: the handle's context points at
// a SinkRecord.

#include "asio/dsp/PolyphaseResampler.h"

#include <cstdint>
#include <vector>

namespace linqora::asio_dsp::testing
{
struct SinkRecord
{
    std::vector<int32_t> samples;
    std::vector<int> counts;
    const int32_t* lastBlock = nullptr;
    bool keepSamples = true;

    static void sink(PolyphaseResampler* handle, const int32_t* block, int count)
    {
        auto* self = static_cast<SinkRecord*>(handle->context);
        self->counts.push_back(count);
        self->lastBlock = block;
        if (self->keepSamples)
            self->samples.insert(self->samples.end(), block, block + count);
    }
};

// A handle filled as a caller fills it before resamplerInit.
inline PolyphaseResampler makeHandle(void* context, int inputRate, int outputRate)
{
    return PolyphaseResampler{sizeof(PolyphaseResampler), context, inputRate, outputRate, nullptr, -1};
}
} // namespace linqora::asio_dsp::testing
