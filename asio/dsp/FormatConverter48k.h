#pragma once

// 48000 Hz: the unit streams with `bufferSize` frames, so every device buffer
// is one host buffer; the host reads its inputs and writes its outputs of the
// same device buffer within one call, with no extra buffering.

#include "asio/dsp/FormatConverterIfc.h"

namespace linqora::asio_dsp
{
class FormatConverter48k final : public FormatConverterBase
{
public:
    explicit FormatConverter48k(const ConverterBuffers& buffers) : FormatConverterBase(buffers) {}

    int getDeviceBufferSize() override { return buffers.bufferSize; }
    void process(unsigned frames, int inputStride, const int32_t* input, int outputStride, int32_t* output,
                 uint64_t systemTimeNs) override;
};
} // namespace linqora::asio_dsp
