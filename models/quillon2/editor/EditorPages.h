#pragma once

// What the Quillon II window is made of beside the shell: the "Kit Editor"
// page (the sound editor over the processor's pages), the "Preset Browser"
// page, the channels the standalone program captures and how the pads strip
// plays. Message thread.

#include "editor/components/browser/SoundBrowser.h"
#include "editor/components/capturepanel/CaptureChannelSet.h"
#include "editor/components/header/MidiPadsComponent.h"
#include "models/quillon2/model/Quillon2AudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::quillon2
{
std::unique_ptr<juce::Component> makeKitEditorPage(Quillon2AudioProcessor& processor);
std::unique_ptr<editor_components::SoundBrowser> makePresetBrowserPage(Quillon2AudioProcessor& processor);
editor_components::CaptureChannelSet makeCaptureChannels();
editor_components::MidiPadsOptions makePadsOptions();
} // namespace linqora::quillon2
