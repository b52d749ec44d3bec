#pragma once

// For the tests of the Torvasse editor's pieces: the Torvasse's own processor
// on the editor core's model rig (a fake engine link that keeps every frame
// the editor sends, the update timer ticked only by the test).

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include <memory>

namespace linqora::torvasse::testing
{
struct TorvasseRig : editor_core::testing::ModelProcessorRig<TorvasseAudioProcessor>
{
    explicit TorvasseRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {wrapper})
    {
    }
};
} // namespace linqora::torvasse::testing
