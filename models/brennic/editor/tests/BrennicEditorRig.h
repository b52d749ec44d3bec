#pragma once

// The Brennic editor on the processor rig, for the editor's tests: the
// Brennic processor without a unit, its update timer ticked by the test.

#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "models/brennic/editor/BrennicEditor.h"

#include <linqora/testing/MessagePump.h>

#include <memory>

namespace linqora::brennic::testing
{
namespace view = editor_window::view_settings;
using Editor = editor_window::PluginAudioProcessorEditor;
using Content = editor_window::MainContentComponent;

// The Brennic editor as a host opens it: view settings stored first, OpenGL
// and the welcome screen off.
struct BrennicEditorRig
{
    using Rig = editor_core::testing::ModelProcessorRig<BrennicAudioProcessor>;

    explicit BrennicEditorRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : rig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), Rig::Host{wrapper})
    {
        rig.processor->getPreferences()->setDisableOpenGL(true);
        rig.processor->getPreferences()->setShowWelcomeScreen(false);
    }

    Editor& open(editor_window::EditorModel record = BrennicEditorModel::make())
    {
        editor.reset(dynamic_cast<Editor*>(createPluginEditor(*rig.processor, std::move(record))));
        return *editor;
    }
    Content& content() { return editor->getMainContent(); }
    editor_core::PluginState& state() { return *rig.state; }
    foundation::GlobalPreferencesIfc& preferences() { return *rig.processor->getPreferences(); }
    BrennicAudioProcessor& processor() { return *rig.processor; }
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    bool waitForSize(int width, int height)
    {
        return testsupport::pumpMessagesUntil(
            [&] { return editor->getWidth() == width && editor->getHeight() == height; });
    }

    Rig rig;
    std::unique_ptr<Editor> editor;
};
} // namespace linqora::brennic::testing
