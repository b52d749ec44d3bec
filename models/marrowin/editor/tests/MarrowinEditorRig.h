#pragma once

// The Marrowin editor on the processor rig, for the window's tests: the
// window as a host opens it (OpenGL and the welcome screen off), the update
// timer ticked by the test.

#include "editor/components/window/testsupport/EditorRig.h"
#include "models/marrowin/editor/MarrowinEditor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"

#include <memory>

namespace linqora::marrowin::testing
{
namespace view = editor_window::view_settings;

struct MarrowinProcessorRig : editor_core::testing::ModelProcessorRig<MarrowinAudioProcessor>
{
    explicit MarrowinProcessorRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {wrapper},
                            MarrowinAudioProcessor::Options{false})
    {
    }
};

struct MarrowinEditorRig : editor_window::testing::EditorRig<MarrowinProcessorRig, MarrowinAudioProcessor>
{
    explicit MarrowinEditorRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : EditorRig([](MarrowinAudioProcessor& p) { return createPluginEditor(p); }, wrapper)
    {
    }
};
} // namespace linqora::marrowin::testing
