#pragma once

// The processor factory of every build and wrapper (a model's
// createPluginFilter): the shared preferences (reloaded when another program
// changes them), the plug-in state of the build's product types and the
// engine link through a remote device client, which looks for the master on
// the port the environment names (LINQORA_ENGINE_MASTER_PORT, else 46000),
// then the model's processor over them, which the caller owns.

#include "editor/core/PluginState.h"
#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/processor/CommonAudioProcessor.h"
#include "editor/core/processor/ProcessorDeviceLink.h"
#include "foundation/GlobalPreferences.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace linqora::editor_core
{
// What every processor is made over.
struct PluginFilterParts
{
    std::shared_ptr<foundation::GlobalPreferences> preferences;
    std::shared_ptr<PluginState> pluginState;
    std::unique_ptr<ProcessorDeviceLink> deviceLink;
};

// The model's plug-in state for the build's product types.
using PluginStateFactory = std::function<std::shared_ptr<PluginState>(const std::set<int>& productTypes)>;

// A SynthPluginState when the factory is empty (the synthesizer models');
// the client opens units of the given family protocol version.
PluginFilterParts makePluginFilterParts(const std::set<int>& productTypes, const PluginStateFactory& makeState = {},
                                        uint16_t protocolVersion = kSupportedLinqoraProtocolVersion);

// Processor(Config, plug-in state, preferences, device link, Options), with
// an empty Config that the model fills in.
template <typename Processor>
juce::AudioProcessor* makePluginFilter(const std::set<int>& productTypes, typename Processor::Options options = {},
                                       const PluginStateFactory& makeState = {},
                                       uint16_t protocolVersion = kSupportedLinqoraProtocolVersion)
{
    auto parts = makePluginFilterParts(productTypes, makeState, protocolVersion);
    return new Processor(CommonAudioProcessor::Config{}, std::move(parts.pluginState), std::move(parts.preferences),
                         std::move(parts.deviceLink), std::move(options));
}
} // namespace linqora::editor_core
