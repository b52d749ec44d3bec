#pragma once

// The +FX window's first page, everything that edits the unit's current
// preset: the preset strip along the top; a header row with the preset
// volume, the analog-mode switch and the output gain; the tabs
// "SOLVENAR+FX" (the effect chain) and "MODULATION"; and the waveform and
// metering panel along the bottom. The header's controls write the preset
// through the data object and show the unit's values without sending them
// back.
//
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/MyTabbedComponent.h"
#include "editor/widgets/QuickModal.h"
#include "models/solvenar/editor/shared/PresetNamePanel.h"
#include "models/solvenar/editor/shared/SolvenarEditorFace.h"
#include "models/solvenarfx/model/SolvenarAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::solvenarfx
{
class EffectsListTab;
class ModulationTab;

class PresetEditor : public juce::Component,
                     public editor_core::MachineDataObject::Listener<int>,
                     public juce::Timer,
                     public widgets::HasHue
{
public:
    static constexpr int kHue = 9;
    static constexpr int kBackgroundColourId = 0x2000100;
    static constexpr juce::uint32 kBackground = 0xFF131313;
    static constexpr juce::uint32 kTabColour = 0xFF1E1E1E;
    static constexpr juce::uint32 kLineColour = 0xFF646464;
    static constexpr int kTabBackgroundColourId = 0x1005800;
    static constexpr int kComboBackgroundId = 0x1000b00;
    static constexpr int kTabDepth = 22;
    static constexpr int kStripHeight = 34;
    static constexpr int kWaveformHeight = 210;
    static constexpr int kHeaderHeight = 45;
    static constexpr int kControlHeight = 23;
    static constexpr int kRowWidth = 395;
    static constexpr int kWideEnough = 406;
    static constexpr int kRowLeft = 9;
    static constexpr int kNarrowInset = 7;
    static constexpr int kSeparatorTop = 45;
    static constexpr std::array<int, 2> kSeparatorX{112, 228};
    static constexpr int kListShift = 8;
    static constexpr int kHighlightMs = 33;
    static constexpr float kHighlightStep = 1.0f / 30.0f;
    static constexpr int kGainItems = 5;

    PresetEditor(SolvenarAudioProcessor& processor, const solvenar::SolvenarEditorFace& face);
    ~PresetEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void timerCallback() override;

    EffectsListTab& getEffectsList() const;
    ModulationTab& getModulation() const;

    SolvenarAudioProcessor& processor;
    solvenar::PresetNamePanel presetNamePanel;
    std::unique_ptr<juce::Component> waveformPanel;
    widgets::MyTabbedComponent tabs;
    widgets::SmallLabel volumeLabel{"Volume"};
    widgets::SmallLabel balanceLabel{"Balance"};
    widgets::SmallLabel analogModeLabel{"Analog Mode"};
    widgets::UnidirectionalKnob volumeKnob;
    widgets::UnidirectionalKnob balanceKnob;
    widgets::LabeledOnOffButton analogModeButton;
    widgets::SmallLabel outputGainLabel{"Output Gain"};
    juce::ComboBox outputGainBox;
    std::array<widgets::RectangleWidget, 2> separators;

private:
    void refreshOutputGain();
    void send(const juce::Identifier& id, int value);
};
} // namespace linqora::solvenarfx
