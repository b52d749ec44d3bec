#pragma once

// The FX/MASTER tab's voice allocation: how the Marrowin's eight voices are
// shared by its four tracks. For the active edit track (a project setting,
// chosen with the four track buttons) the locked voices, the unison voices
// and their spread, the tracks layered with it and whether a repeated note
// reuses its voice; for the kit the voice steal mode; and, live, the voices
// that sound.
//
// The panel binds once (bindParameters). The kit's and the settings'
// changes come on the processor's data-update timer; a track button only
// writes the setting, and the panel switches when it comes back. The voice
// viewer reads the processor's voice masks (atomics the realtime decoder
// writes) on the panel's 33 ms timer, which runs only while the panel shows.
// The layer menu opens through the menu runner. Message thread only.

#include "models/marrowin/editor/panels/DataFace.h"
#include "models/marrowin/editor/panels/ModulationPopupMenu.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace linqora::marrowin
{
class MarrowinAudioProcessor;

// A layer combination as a 2 x 2 grid of the tracks (as the track buttons
// lie), a track's square filled while its bit is set.
class LayerOption : public juce::PopupMenu::CustomComponent
{
public:
    static constexpr int kIdealSize = 32;

    explicit LayerOption(int mask = 0) : mask(static_cast<uint8_t>(mask)) {}

    void paint(juce::Graphics& g) override;
    void getIdealSize(int& width, int& height) override;

    uint8_t mask;
};

// The layer selector: its face shows the active track's combination; a
// click offers the eight combinations of the other three tracks.
class LayerCombo : public juce::Button, public editor_core::MachineDataObject::Listener<int, juce::Identifier>
{
public:
    using DataListener = editor_core::MachineDataObject::Listener<int, juce::Identifier>;

    static constexpr int kTracks = 4;
    static constexpr int kArrowWidth = 26;
    static constexpr int kFaceRightGap = 16;

    explicit LayerCombo(MarrowinAudioProcessor& processor);

    void setIdentifier(const juce::Identifier& id);
    void setCombination(int mask);
    void rebuildMenu();
    // The masks offered to a track 0..3, no layer first.
    const std::vector<int>& combinationsOf(int track) const { return combinations[static_cast<size_t>(track)]; }

    void resized() override;
    void clicked() override;
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;

    juce::Identifier identifier;
    LayerOption face;
    juce::PopupMenu menu;
    int track = 0;
    bool popupOpen = false;

private:
    void buildLayerCombinations();

    std::array<std::vector<int>, kTracks> combinations;
};

class VoiceAllocationPanel : public vostrel::Panel,
                             public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                             public widgets::BaseKnob::Listener,
                             public juce::Button::Listener,
                             public juce::ComboBox::Listener,
                             public juce::Timer
{
public:
    using DataListener = editor_core::MachineDataObject::Listener<int, juce::Identifier>;

    static constexpr int kTracks = 4;
    static constexpr int kVoices = 8;
    static constexpr int kTimerMs = 33;
    static constexpr int kSpreadDefault = 32;
    static constexpr int kTrackGroup = 2;
    static constexpr int kStealGroup = 1;

    // The sounding voices, bit v for voice v, as eight cells from the left.
    class ActiveVoiceViewer : public juce::Component, public juce::SettableTooltipClient
    {
    public:
        ActiveVoiceViewer() { setOpaque(true); }
        void paint(juce::Graphics& g) override;

        uint8_t voices = 0;
    };

    explicit VoiceAllocationPanel(MarrowinAudioProcessor& processor);
    ~VoiceAllocationPanel() override;

    void bindParameters();
    void setActiveTrack(int track);
    int getActiveTrack() const noexcept { return activeTrack; }

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void timerCallback() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void resized() override;
    // Runs the timer exactly while the panel is on screen; the owner calls
    // it when an ancestor is shown or hidden.
    void updateTimer();

    MarrowinAudioProcessor& processor;
    editor_core::MachineDataObject& kit;
    editor_core::MachineDataObject& settings;
    ModulationPopupMenu popupMenu;
    DataFace settingsFace;
    widgets::SmallLabel unisonSpreadLabel, lockedVoicesLabel, unisonLabel, layerLabel;
    widgets::UnidirectionalKnob unisonSpreadKnob;
    juce::ComboBox lockedVoicesBox, unisonBox;
    LayerCombo layerCombo;
    std::vector<std::unique_ptr<widgets::ActionButton>> trackButtons;
    std::vector<std::unique_ptr<widgets::ActionButton>> stealButtons;
    ActiveVoiceViewer voiceViewer;
    juce::Identifier activeTrackId, voiceStealId;
    widgets::LabeledOnOffButton reuseVoiceButton;

private:
    void updateLockedVoicesChoices();
    void updateTrackButtonTexts();
    int lockedVoicesOf(int track) const;
    void writeKit(const juce::Identifier& id, int value);

    int activeTrack = 0;
};
} // namespace linqora::marrowin
