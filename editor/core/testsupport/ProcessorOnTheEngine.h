#pragma once

// A model's processor in a test's process, linked to the engine master on
// its port as a VST3 plug-in's would be: fresh preferences and plug-in state
// (the synthesizers' unless the model has its own) of the model's product
// types, the engine's client, and the processor's start-up messages kept out
// of the test's output.

#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/CommonAudioProcessor.h"
#include "editor/core/processor/ProcessorDeviceLink.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/ReportPrint.h"

#include <memory>
#include <set>
#include <utility>

namespace linqora::editor_core::testing
{
// A model whose units run a family protocol of their own opens them with
// that version.
template <typename Processor, typename State = SynthPluginState, typename... Options>
std::unique_ptr<Processor> makeProcessorOnTheEngineOf(const std::set<int>& productTypes, int masterPort,
                                                      uint16_t protocolVersion, Options&&... options)
{
    auto preferences = std::make_shared<foundation::GlobalPreferences>(true, false);
    auto pluginState = std::make_shared<State>(productTypes);
    auto client = createRemoteDeviceClient(productTypes, pluginState, preferences, masterPort, protocolVersion);
    CommonAudioProcessor::Config config;
    config.wrapperType = juce::AudioProcessor::wrapperType_VST3;
    juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
    std::unique_ptr<Processor> processor;
    {
        foundation::ScopedReportCapture quiet;
        processor = std::make_unique<Processor>(std::move(config), pluginState, preferences,
                                                makeProcessorDeviceLink(std::move(client)),
                                                std::forward<Options>(options)...);
    }
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

template <typename Processor, typename State = SynthPluginState, typename... Options>
std::unique_ptr<Processor> makeProcessorOnTheEngine(const std::set<int>& productTypes, int masterPort,
                                                    Options&&... options)
{
    return makeProcessorOnTheEngineOf<Processor, State>(productTypes, masterPort, kSupportedLinqoraProtocolVersion,
                                                        std::forward<Options>(options)...);
}
} // namespace linqora::editor_core::testing
