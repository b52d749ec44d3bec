#pragma once

// Between the unit's device buffers (interleaved signed 32-bit samples at
// 48000 Hz) and the host's double buffers (one array per channel and half,
// `bufferSize` frames, at the host rate). The driver makes one converter for
// the current host rate over the buffers that exist at that moment and
// replaces it on every rate or buffer change, while the audio is stopped.
// process(), the sinks and the FIFOs run on the audio thread only, which also
// runs the host's buffer switch from hostBufferReady(); nothing there
// allocates or locks.

#include <cstdint>
#include <span>

namespace linqora::asio_dsp
{
// One host channel's double buffer: half 0 and half 1, `bufferSize` samples
// each, owned by the driver.
struct BufferPair
{
    int32_t* half[2];
};

class FormatConverterIfc
{
public:
    // Implemented by the driver: a host buffer half is complete.
    class CallbackIfc
    {
    public:
        virtual void hostBufferReady(int bufferIndex, uint64_t systemTimeNs, uint64_t samplePosition) = 0;
        virtual ~CallbackIfc() = default;
    };

    virtual ~FormatConverterIfc() = default;
    // The device buffer size, in frames, with which the driver starts the unit.
    virtual int getDeviceBufferSize() = 0;
    // One device buffer: `frames` frames of `inputStride` and `outputStride`
    // channels; systemTimeNs is the device buffer's time.
    virtual void process(unsigned frames, int inputStride, const int32_t* input, int outputStride, int32_t* output,
                         uint64_t systemTimeNs) = 0;
    // Sample position and buffer index to 0; histories and FIFOs stay. Gives 0.
    virtual int reset() = 0;
};

// What every converter is given and does not own. Host buffer i of a
// direction belongs to unit channel activeInputs[i] or activeOutputs[i]; the
// spans must outlive the converter.
struct ConverterBuffers
{
    FormatConverterIfc::CallbackIfc* callback = nullptr;
    std::span<const BufferPair> inputBuffers;
    std::span<const BufferPair> outputBuffers;
    std::span<const int> activeInputs;
    std::span<const int> activeOutputs;
    int bufferSize = 0;
};

// Host buffers of a direction that have a channel.
inline int hostChannelCount(std::span<const BufferPair> pairs, std::span<const int> channels)
{
    return static_cast<int>(pairs.size() < channels.size() ? pairs.size() : channels.size());
}

// The members and the reset every converter shares.
class FormatConverterBase : public FormatConverterIfc
{
public:
    explicit FormatConverterBase(const ConverterBuffers& buffers) : buffers(buffers) {}

    int reset() override
    {
        samplePosition = 0;
        bufferIndex = 0;
        return 0;
    }

protected:
    ConverterBuffers buffers;
    uint64_t samplePosition = 0;
    int bufferIndex = 0;
};

// Plain strided copies between one channel of an interleaved block and a
// host buffer.
inline void copyFromChannel(const int32_t* block, int stride, int channel, unsigned frames, int32_t* destination)
{
    const int32_t* source = block + channel;
    for (unsigned j = 0; j < frames; ++j, source += stride)
        destination[j] = *source;
}

inline void copyToChannel(const int32_t* source, unsigned frames, int32_t* block, int stride, int channel)
{
    int32_t* destination = block + channel;
    for (unsigned j = 0; j < frames; ++j, destination += stride)
        *destination = source[j];
}

inline void silenceChannel(unsigned frames, int32_t* block, int stride, int channel)
{
    int32_t* destination = block + channel;
    for (unsigned j = 0; j < frames; ++j, destination += stride)
        *destination = 0;
}
} // namespace linqora::asio_dsp
