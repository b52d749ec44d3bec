#pragma once

// The Marrowin II editor on the processor rig, for the window's tests: the
// window as a host opens it (OpenGL and the welcome screen off), the update
// timer ticked by the test.

#include "editor/components/window/testsupport/EditorRig.h"
#include "models/marrowin2/editor/Marrowin2Editor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"

#include <memory>

namespace linqora::marrowin2::testing
{
namespace view = editor_window::view_settings;

struct Marrowin2ProcessorRig : editor_core::testing::ModelProcessorRig<Marrowin2AudioProcessor>
{
    explicit Marrowin2ProcessorRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {wrapper},
                            Marrowin2AudioProcessor::Options{false})
    {
    }
};

struct Marrowin2EditorRig : editor_window::testing::EditorRig<Marrowin2ProcessorRig, Marrowin2AudioProcessor>
{
    explicit Marrowin2EditorRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : EditorRig([](Marrowin2AudioProcessor& p) { return createPluginEditor(p); }, wrapper)
    {
    }
};
} // namespace linqora::marrowin2::testing
