#pragma once

// The Quillon editor on the processor rig, for the editor's tests.

#include "editor/components/window/testsupport/EditorRig.h"
#include "models/quillon/editor/QuillonEditor.h"
#include "models/quillon/editor/common/testsupport/QuillonProcessorRig.h"

namespace linqora::quillon::testing
{
namespace view = editor_window::view_settings;

struct QuillonEditorRig : editor_window::testing::EditorRig<QuillonRig, QuillonAudioProcessor>
{
    explicit QuillonEditorRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : EditorRig([](QuillonAudioProcessor& p) { return createPluginEditor(p); }, wrapper)
    {
    }
};
} // namespace linqora::quillon::testing
