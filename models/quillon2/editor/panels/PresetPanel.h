#pragma once

// The strip in a track tab's "PRESET" section: the track's preset name,
// editable, "Save..." (tag the preset and store it in the first free library
// position or pool slot, from a call-out), "Load..." (replace it by one of
// the unit's library presets) and "Clear" (reset it on the unit), with a line
// of the preset's tags below. The name is neither shown nor written until
// setNameIdentifier; nothing a button does changes the editor's copy of the
// preset: the unit's answer comes back through the sound's data object.
// Message thread only.

#include "editor/components/browser/SoundTagPanel.h"
#include "editor/components/browser/TagPanel.h"
#include "editor/components/panels/SoundNamePanel.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/processor/SynthAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

namespace linqora::quillon2
{
// The preset tag panel's saves and their reports.
editor_components::TagPanelTexts presetTagPanelTexts();

// The tag panel "Save..." opens for the track's preset.
std::unique_ptr<editor_components::SoundTagPanel> makePresetTagPanel(editor_core::SynthAudioProcessor& processor,
                                                                     int track);

class PresetPanel : public editor_components::SoundNamePanelBase
{
public:
    static constexpr int kHue = 9;
    static constexpr int kTagPanelWidth = 400;
    static constexpr int kTagPanelHeight = 220;
    static constexpr uint8_t kClearCommand = editor_core::AsyncCommand::kClear;

    // The preset of the track the sound is on.
    PresetPanel(editor_core::SynthAudioProcessor& processor, editor_core::MachineDataObject& sound);
    ~PresetPanel() override;

    // The name from now on: shown as the unit reports it, written when the
    // user confirms an edit.
    void setNameIdentifier(const juce::Identifier& identifier);

    void resized() override;
    void showLoadMenu() override;
    void clearSound() override;

    editor_core::MachineDataObject& getSound() const noexcept { return sound; }

protected:
    std::unique_ptr<juce::Component> createTagCallOutPanel() override;

private:
    editor_core::SynthAudioProcessor& processor;
    editor_core::MachineDataObject& sound;
};
} // namespace linqora::quillon2
