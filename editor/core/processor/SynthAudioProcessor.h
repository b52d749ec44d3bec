#pragma once

// The processor of a synthesizer model: the common processor, plus the host
// parameters of the model's data objects.

#include "editor/core/MachineDataObject.h"
#include "editor/core/processor/CommonAudioProcessor.h"

namespace linqora::editor_core
{
class SynthAudioProcessor : public CommonAudioProcessor
{
public:
    using CommonAudioProcessor::CommonAudioProcessor;

    // Makes a host parameter of each of the data object's parameters exposed
    // in hostGroup, named namePrefix followed by the parameter's name ("T4 ",
    // "FX "), and binds it to the data object; the processor owns them. A
    // parameter that names no track of its own takes defaultTrackIndex in its
    // host ID. Answers whether any was made. Call once per data object and
    // group, before the host first asks for the parameters.
    bool registerMachineParameters(MachineDataObject& dataObject, int defaultTrackIndex, const juce::String& namePrefix,
                                   int hostGroup);
};
} // namespace linqora::editor_core
