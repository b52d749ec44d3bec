#pragma once

// The Torvasse editor on the processor rig, for the editor's tests.

#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "models/torvasse/editor/TorvasseEditor.h"
#include "models/torvasse/editor/common/testsupport/TorvasseProcessorRig.h"

#include <linqora/testing/MessagePump.h>

#include <memory>

namespace linqora::torvasse::testing
{
namespace view = editor_window::view_settings;
using Editor = editor_window::PluginAudioProcessorEditor;

// The Torvasse editor as a host opens it: view settings stored first, OpenGL
// and the welcome screen off.
struct TorvasseEditorRig
{
    explicit TorvasseEditorRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : rig(wrapper)
    {
        rig.processor->getPreferences()->setDisableOpenGL(true);
        rig.processor->getPreferences()->setShowWelcomeScreen(false);
    }

    Editor& open()
    {
        editor.reset(dynamic_cast<Editor*>(createPluginEditor(*rig.processor)));
        return *editor;
    }
    editor_window::MainContentComponent& content() { return editor->getMainContent(); }
    editor_core::PluginState& state() { return *rig.state; }
    bool waitForSize(int width, int height)
    {
        return testsupport::pumpMessagesUntil(
            [&] { return editor->getWidth() == width && editor->getHeight() == height; });
    }

    TorvasseRig rig;
    std::unique_ptr<Editor> editor;
};
} // namespace linqora::torvasse::testing
