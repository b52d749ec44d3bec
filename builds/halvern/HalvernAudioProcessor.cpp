/*
 * Gives the Brennic's processor the Halvern's name, product types and early shutdown.
 */
#include "builds/halvern/HalvernAudioProcessor.h"

#include "editor/core/processor/PluginFilterFactory.h"

namespace linqora::builds
{
std::set<int> getCompatibleProductTypes() { return {LINQORA_HALVERN_PRODUCT_TYPES}; }

HalvernAudioProcessor::~HalvernAudioProcessor() { shutdownOnce(); }

juce::AudioProcessor* createPluginFilter(brennic::BrennicProcessorOptions options)
{
    // Replaces any name already in the caller's options; the rest passes on as given.
    options.modelName = kHalvernName;
    return editor_core::makePluginFilter<HalvernAudioProcessor>(getCompatibleProductTypes(), std::move(options));
}
} // namespace linqora::builds
