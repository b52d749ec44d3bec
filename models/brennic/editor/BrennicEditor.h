#pragma once

// The Brennic editor: the shared window configured as the Brennic (its
// colour, name and mark, the kit and sound editor as the first page, the
// four-track sound browser, the capture channels, the keyboard alone in the
// strip, Alt+Tab kept from the host) with the header arranged the Brennic's
// way. The Halvern build hands the same window its own record.
//
// Message thread only.

#include "editor/components/window/EditorModel.h"
#include "editor/components/window/MainContentComponent.h"
#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "models/brennic/model/BrennicAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace linqora::brennic
{
struct BrennicEditorModel
{
    static constexpr juce::uint32 kColour = 0xFF50754Cu;
    static constexpr int kBaseWidth = 1200;
    static constexpr int kBaseHeight = 728;
    static constexpr int kBaseHeightWithStrip = 788;
    static constexpr int kContentWidth = 1209;
    static constexpr const char* kName = "Brennic";
    static constexpr const char* kSnapshotName = "Brennic Linqora Plugin";

    static editor_window::EditorModel make();
    // The outline of the project's own mark (resources/BrennicLogo.svg).
    static juce::Path makeLogoMark();
};

// The header, footer, strip and pages of the window's content, in unscaled
// units, the kit synths' arrangement (KitSynthLayout.h) in the Brennic's
// places: logo, unit selector, total recall from the left; section tabs,
// sidechain, keyboard toggle, capture and sync settings from the right; the
// pages reach under the footer and the keyboard.
void layOutMainContent(editor_window::MainContentComponent& content);

// What the deliverables hand to the processor as its editor factory: the
// shared window with the given record (the Brennic's or the Halvern's).
juce::AudioProcessorEditor* createPluginEditor(BrennicAudioProcessor& processor, editor_window::EditorModel record);
// The Brennic's own record.
juce::AudioProcessorEditor* createPluginEditor(BrennicAudioProcessor& processor);
} // namespace linqora::brennic
