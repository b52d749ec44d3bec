#pragma once

// The Torvasse's synth voice panels, which its synth panel builds for a
// track up front and binds with bindParameters: Dual VCO (machine 28, two
// decaying oscillators and their packed configuration), SY CHIP (29, a chip
// oscillator and a three-note arpeggiator) and SY Raw (32, two oscillators
// with waveform grids, oscillator 2's waveform and phase reset packed into
// one parameter). Before binding a moved control sends nothing.

#include "editor/components/header/SmallControls.h"
#include "editor/components/panels/ChipKnobs.h"
#include "editor/components/panels/WaveformSelector.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "models/torvasse/editor/machine-panels/TorvasseMachinePanel.h"

#include <memory>

namespace linqora::torvasse
{
class DualVCOPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 28;

    // The "Osc Config" control: the dial as every knob draws it, its centre
    // covered by a dark disc that carries the mode, the two oscillators' wave
    // marks and, for a phase reset, a line under them; the track and the
    // value dot stay visible around the disc, so the control shows where it
    // stands while it is dragged.
    class OscConfigKnob final : public editor_components::OscillatorConfigComponent
    {
    public:
        void paint(juce::Graphics& g) override;

        // What the dial is drawn in: the hue's bright colour, white while
        // pressed, drawn towards white while a unit's change glows; the
        // look-and-feel's grey when disabled.
        juce::Colour dialColour();
    };

    DualVCOPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track, ModulationPopupMenu& menu);
};

class ChipPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 29;
    using WaveformSelectorKnob = editor_components::ChipWaveformSelectorKnob;
    using SpeedSelectorKnob = editor_components::ChipSpeedSelectorKnob;

    ChipPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track, ModulationPopupMenu& menu);

    void resized() override;
};

class RawPanel final : public TorvasseMachinePanel, public juce::ChangeListener
{
public:
    static constexpr int kMachine = 32;
    static constexpr int kHue = 6;

    RawPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track, ModulationPopupMenu& menu);
    ~RawPanel() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    editor_components::WaveformSelector waveform1{3, 2};
    editor_components::WaveformSelector waveform2{3, 2};
    widgets::LabeledOnOffButton reset{"Reset"};

private:
    void sendWaveform2();
    void placeCustom(size_t column, juce::Rectangle<int> box) override;
    void refreshCustom(const juce::Identifier& id, int value) override;
    std::vector<juce::Component*> customComponents(size_t column) override;
};

// A synth voice's panel as the synth panel builds it: made for the track
// with its menu and bound to the track's sound; null for any other machine.
std::shared_ptr<TorvasseMachinePanel> makeSynthVoicePanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                          Torvasse::trackID_t track, ModulationPopupMenu& menu);
} // namespace linqora::torvasse
