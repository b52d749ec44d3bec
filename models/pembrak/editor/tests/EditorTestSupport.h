#pragma once

// The Pembrak editor on the processor rig: view settings stored before it
// opens, OpenGL off unless a test asks, the welcome screen off.

#include "models/pembrak/editor/MainContentComponent.h"
#include "models/pembrak/editor/PluginAudioProcessorEditor.h"
#include "models/pembrak/editor/WembelKitSoundEditor.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"

#include <linqora/testing/MessagePump.h>

#include <memory>

namespace linqora::pembrak::testing
{
struct EditorRig
{
    explicit EditorRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
        : rig(wrapper)
    {
        preferences().setDisableOpenGL(true);
        preferences().setShowWelcomeScreen(false);
    }

    foundation::GlobalPreferencesIfc& preferences() { return *rig.processor->getPreferences(); }
    editor_core::PluginState& state() { return *rig.state; }
    WembelAudioProcessor& processor() { return *rig.processor; }

    PluginAudioProcessorEditor& open()
    {
        editor = std::make_unique<PluginAudioProcessorEditor>(processor());
        return *editor;
    }
    MainContentComponent& content() { return editor->getMainContent(); }
    WembelKitSoundEditor& kit() { return *content().kitEditor; }

    // Turns the message loop until the editor has the size.
    bool waitForSize(int width, int height)
    {
        return testsupport::pumpMessagesUntil(
            [&] { return editor->getWidth() == width && editor->getHeight() == height; });
    }

    PembrakRig rig;
    std::unique_ptr<PluginAudioProcessorEditor> editor;
};
} // namespace linqora::pembrak::testing
