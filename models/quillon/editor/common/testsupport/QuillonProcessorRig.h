#pragma once

// For the tests of the Quillon editor's pieces: the Quillon's own processor on
// the editor core's model rig (a fake engine link that keeps every frame the
// editor sends, the update timer ticked only by the test, no decoder thread:
// the test hands the processor its packets).

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "models/quillon/model/QuillonAudioProcessor.h"

#include <memory>

namespace linqora::quillon::testing
{
struct QuillonRig : editor_core::testing::ModelProcessorRig<QuillonAudioProcessor>
{
    explicit QuillonRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {wrapper},
                            QuillonAudioProcessor::Options{false})
    {
    }
};
} // namespace linqora::quillon::testing
