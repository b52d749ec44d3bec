#pragma once

// The strip at the top of a Torvasse track's sound editor: the sound's name,
// four actions on the whole sound (Save... tags it and stores it in the
// library, Reload returns it to the kit's saved state, Clear resets it,
// Load... replaces it by a library sound its track can play) and the two
// switches that make its sample and its synth part play chromatically. The
// name and switches follow the sound through the processor's update timer
// and light up when the unit changes them; nothing is written until
// bindParameters. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/core/SoundPool.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/TextEntry.h"
#include "models/torvasse/editor/common/ModulationPopupMenu.h"
#include "models/torvasse/editor/panels/SwitchGlow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;

// The load menu of a track: one submenu per library bank "A" .. "P" that
// holds a sound the track can play, each item "<slot % 256 + 1>. <name>"
// (". Empty" for a nameless one) with id slot + 1. A track outside 0..11
// can play none.
juce::PopupMenu buildSoundLoadMenu(const std::vector<editor_core::SoundLibraryEntry>& listing, int track);

class SoundNamePanel : public vostrel::Panel,
                       public editor_core::MachineDataObject::Listener<juce::String>,
                       public editor_core::MachineDataObject::Listener<int>,
                       public juce::Label::Listener,
                       public juce::Button::Listener,
                       public juce::Timer
{
public:
    using NameListener = editor_core::MachineDataObject::Listener<juce::String>;
    using SwitchListener = editor_core::MachineDataObject::Listener<int>;

    static constexpr uint8_t kReloadCommand = 0x40;
    static constexpr uint8_t kClearCommand = 0x42;
    static constexpr int kMenuItemHeight = 28;

    SoundNamePanel(TorvasseAudioProcessor& processor, int track);
    ~SoundNamePanel() override;

    // The name and the two switches from now on, the switches' defaults on
    // double-click.
    void bindParameters();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, juce::String value) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void labelTextChanged(juce::Label* label) override;
    void buttonClicked(juce::Button* button) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

    void showLoadMenu();
    void openSavePanel();

    int getTrack() const noexcept { return track; }
    editor_core::MachineDataObject& getSound() const noexcept { return sound; }
    ModulationPopupMenu& getPopupMenu() noexcept { return menu; }
    // What the parameter menu's reset writes through: the switches' face.
    editor_core::MachineDataObject* getDataObject() const noexcept { return SwitchListener::getDataObject(); }

    widgets::SmallLabel presetCaption{"PRESET"};
    widgets::LabelNameEditor nameEditor;
    widgets::ActionButton saveButton;
    widgets::ActionButton reloadButton;
    widgets::ActionButton clearButton;
    widgets::ActionButton loadButton;
    widgets::SmallLabel chromaticCaption{"CHROMATIC PLAYBACK"};
    widgets::LabeledOnOffButton sampleSwitch{"Sample"};
    widgets::LabeledOnOffButton synthSwitch{"Synth"};
    SwitchGlow sampleGlow{sampleSwitch};
    SwitchGlow synthGlow{synthSwitch};

private:
    void sendSoundCommand(uint8_t command);
    // The switch under a point of the panel, with its identifier; nullptr
    // for none.
    juce::Button* switchAt(juce::Point<int> point, juce::Identifier& id);

    TorvasseAudioProcessor& processor;
    editor_core::MachineDataObject& sound;
    const int track;
    juce::Identifier nameId;
    juce::Identifier sampleId;
    juce::Identifier synthId;
    ModulationPopupMenu menu;
};
} // namespace linqora::torvasse
