#pragma once

// A model's editor window on its processor rig, for the editor's tests: the
// window as a host opens it (view settings stored first, OpenGL and the
// welcome screen off), the update timer ticked by the test.
//
// `ProcessorRig` is the model's processor rig (its `processor` and `state`,
// made from the wrapper type); `open` makes the window with the factory the
// deliverables use.

#include "editor/components/window/MainContentComponent.h"
#include "editor/components/window/PluginAudioProcessorEditor.h"

#include <linqora/testing/MessagePump.h>

#include <functional>
#include <memory>

namespace linqora::editor_window::testing
{
template <typename ProcessorRig, typename Processor>
struct EditorRig
{
    using Factory = std::function<juce::AudioProcessorEditor*(Processor&)>;

    EditorRig(Factory makeEditor, juce::AudioProcessor::WrapperType wrapper)
        : rig(wrapper), makeEditor(std::move(makeEditor))
    {
        rig.processor->getPreferences()->setDisableOpenGL(true);
        rig.processor->getPreferences()->setShowWelcomeScreen(false);
    }

    PluginAudioProcessorEditor& open()
    {
        editor.reset(dynamic_cast<PluginAudioProcessorEditor*>(makeEditor(*rig.processor)));
        return *editor;
    }
    MainContentComponent& content() { return editor->getMainContent(); }
    editor_core::PluginState& state() { return *rig.state; }
    foundation::GlobalPreferencesIfc& preferences() { return *rig.processor->getPreferences(); }
    Processor& processor() { return *rig.processor; }
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    bool waitForSize(int width, int height)
    {
        return testsupport::pumpMessagesUntil(
            [&] { return editor->getWidth() == width && editor->getHeight() == height; });
    }

    ProcessorRig rig;
    Factory makeEditor;
    std::unique_ptr<PluginAudioProcessorEditor> editor;
};
} // namespace linqora::editor_window::testing
