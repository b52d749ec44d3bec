#pragma once

// The Quillon II editor on the processor rig, for the window's tests: the
// window as a host opens it (OpenGL and the welcome screen off), the update
// timer ticked by the test.

#include "editor/components/window/testsupport/EditorRig.h"
#include "models/quillon2/editor/Quillon2Editor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"

#include <memory>

namespace linqora::quillon2::testing
{
namespace view = editor_window::view_settings;

struct Quillon2ProcessorRig : editor_core::testing::ModelProcessorRig<Quillon2AudioProcessor>
{
    explicit Quillon2ProcessorRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {wrapper},
                            Quillon2AudioProcessor::Options{false})
    {
    }
};

struct Quillon2EditorRig : editor_window::testing::EditorRig<Quillon2ProcessorRig, Quillon2AudioProcessor>
{
    explicit Quillon2EditorRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : EditorRig([](Quillon2AudioProcessor& p) { return createPluginEditor(p); }, wrapper)
    {
    }
};
} // namespace linqora::quillon2::testing
