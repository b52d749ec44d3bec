/*
 * Owns one resampler per host channel and direction and routes its output to the derived
 * converter. runInput and runOutput call the resampler's process function, which calls a static
 * sink before returning; the sink recovers the wrapper and channel index from the handle's context
 * and calls deliverInput or deliverOutput. Those are pure virtual here, so no resampler may run
 * during this class's construction or destruction.
 */
#include "asio/dsp/ResamplerWrapper.h"

#include <algorithm>

namespace linqora::asio_dsp
{
namespace
{
constexpr int kDeviceRate = 48000;
}

ResamplerWrapper::ResamplerWrapper(int numInputs, int numOutputs, int hostRate)
{
    numInputs = std::max(numInputs, 0);
    numOutputs = std::max(numOutputs, 0);
    // The records must not move once a resampler points at one.
    contexts.resize(static_cast<size_t>(std::max(numInputs, numOutputs)));
    for (size_t i = 0; i < contexts.size(); ++i)
        contexts[i] = Context{this, static_cast<int>(i)};
    // An input and an output with the same index share one Context; the sink passed to run tells
    // the directions apart. A failed creation still takes its place as null, so later indices keep
    // matching their channels.
    for (int i = 0; i < numInputs; ++i)
        inputResamplers.push_back(createResampler(&contexts[static_cast<size_t>(i)], kDeviceRate, hostRate));
    for (int i = 0; i < numOutputs; ++i)
        outputResamplers.push_back(createResampler(&contexts[static_cast<size_t>(i)], hostRate, kDeviceRate));
}

ResamplerWrapper::~ResamplerWrapper()
{
    for (PolyphaseResampler* r : inputResamplers)
        destroyResampler(r);
    for (PolyphaseResampler* r : outputResamplers)
        destroyResampler(r);
}

void ResamplerWrapper::run(PolyphaseResampler* resampler, const int32_t* samples, int count, ResamplerSink sink)
{
    // The size tag is checked here and the state's function called directly:
    // the audio thread needs none of resamplerProcess's other checks.
    if (resampler == nullptr || resampler->size != sizeof(PolyphaseResampler) || resampler->state == nullptr
        || resampler->state->process == nullptr)
        return;
    // The status is dropped: a block that the process function refuses never reaches the sink, so
    // nothing is delivered for that channel.
    resampler->state->process(resampler, samples, count, sink);
}

void ResamplerWrapper::runInput(int index, const int32_t* samples, int count)
{
    run(inputResamplers[static_cast<size_t>(index)], samples, count, inputSink);
}

void ResamplerWrapper::runOutput(int index, const int32_t* samples, int count)
{
    run(outputResamplers[static_cast<size_t>(index)], samples, count, outputSink);
}

void ResamplerWrapper::inputSink(PolyphaseResampler* handle, const int32_t* samples, int count)
{
    const auto* context = static_cast<const Context*>(handle->context);
    context->wrapper->deliverInput(context->index, samples, count);
}

void ResamplerWrapper::outputSink(PolyphaseResampler* handle, const int32_t* samples, int count)
{
    const auto* context = static_cast<const Context*>(handle->context);
    context->wrapper->deliverOutput(context->index, samples, count);
}
} // namespace linqora::asio_dsp
