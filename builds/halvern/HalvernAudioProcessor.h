#pragma once

// The Halvern: a keyboard synthesizer whose unit speaks the Brennic's records
// and notifications, so its builds are the Brennic's model and editor under
// the Halvern's identity. The processor is the Brennic's with nothing of its
// own but its run-time type and an end that shuts it down while it is still
// whole; the factory hands it the Halvern's name and product types.
//
// Threads: as the Brennic processor's.

#include "models/brennic/model/BrennicAudioProcessor.h"

#include <set>

namespace linqora::builds
{
inline constexpr const char* kHalvernName = "Halvern";

// The product types the Halvern builds open, from the build's identity row.
std::set<int> getCompatibleProductTypes();

class HalvernAudioProcessor : public brennic::BrennicAudioProcessor
{
public:
    using BrennicAudioProcessor::BrennicAudioProcessor;
    // Shuts down first: no job may outlive any part of the processor.
    ~HalvernAudioProcessor() override;
};

// The Halvern builds' factory: preferences, plug-in state and engine link
// for the Halvern's product types, then the processor under the Halvern's
// name, which the caller owns.
juce::AudioProcessor* createPluginFilter(brennic::BrennicProcessorOptions options = {});
} // namespace linqora::builds
