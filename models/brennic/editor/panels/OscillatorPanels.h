#pragma once

// The oscillator pages of a Brennic track's sound.
//
// `OscillatorTunePanel` is one oscillator: its sound source (the waveform
// row), a drawing of the waveform whose shape (the pulse width) the user
// drags sideways, the sub-oscillator row, and the knobs of tuning, pulse
// width and its modulation, and level, with the keytrack and AM switches.
// Coarse and fine tuning share one word in 1/256 semitone: 0x4000 + coarse
// * 256 + fine * 2, fine steps being 1/128 semitone. A right click on either
// tuning knob offers the pitch modulation's menu, whose "Reset to default"
// returns the tuning itself to its default.
//
// `OscillatorCommon` holds what both oscillators share: vibrato, slide
// (autobend, slide time, legato and portamento), oscillator sync and noise.
// Its switches and mode boxes keep the unit's own encodings: legato, drift
// and the portamento mode are stored as they are, the restart switch and
// the sync mode in the high byte.
//
// Both write the sound's 16-bit words and follow them back without writing.
// The tune panel writes nothing before setParameterIds; the common panel
// binds itself when it is made. Message thread only.

#include "editor/components/header/SmallControls.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "models/brennic/editor/panels/SoundPanel.h"
#include "models/brennic/widgets/OscillatorSelector.h"
#include "models/brennic/widgets/SelectorButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace linqora::brennic
{
namespace Brennic
{
class Sound;
}

class OscillatorTunePanel : public SoundPanel, public OscillatorSelector::Listener
{
public:
    static constexpr int kSources = 0x3E00;
    // The tuning word at coarse 0, fine 0.
    static constexpr int kTuneCentre = 0x4000;
    // The drawing's top strip whose right click offers the waveform's menu.
    static constexpr int kWaveformStrip = 20;

    // firstOscillator: oscillator 1, whose seventh source is filter 1's
    // feedback; oscillator 2's is its neighbour.
    OscillatorTunePanel(BrennicAudioProcessor& processor, Brennic::Sound& sound, bool firstOscillator);
    ~OscillatorTunePanel() override;

    // The oscillator's parameters from now on; the pitch modulation has no
    // control here, only the tuning knobs' menu.
    void setParameterIds(const juce::Identifier& level, const juce::Identifier& tune,
                         const juce::Identifier& waveform, const juce::Identifier& pulseWidth,
                         const juce::Identifier& subOscillator, const juce::Identifier& detune,
                         const juce::Identifier& pitchModulation, const juce::Identifier& am,
                         const juce::Identifier& keytrack, const juce::Identifier& pwmSpeed,
                         const juce::Identifier& pwmDepth);

    // The tuning word of coarse (-63..63) and fine (-64..63), and back.
    static int tuneOf(int coarse, int fine);
    static std::pair<int, int> coarseAndFineOf(int tune);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void oscillatorShapeChanged(OscillatorSelector* selector, int shapeValue) override;
    // The drawing's top strip stands for its source, the rest for its shape.
    juce::Identifier parameterUnder(const juce::MouseEvent& event) const override;
    // The tuning knobs' menu is the pitch modulation's: resetting it resets
    // the tuning.
    juce::Identifier resetTarget(const juce::Identifier& id) const override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    widgets::SmallLabel coarseCaption{"Coarse Tune"}, fineCaption{"Fine Tune"}, detuneCaption{"Detune"},
        pulseWidthCaption{"Pulse Width"}, pwmSpeedCaption{"PWM Speed"}, pwmDepthCaption{"PWM Depth"},
        levelCaption{"Level"};
    widgets::DuodirectionalKnob coarseKnob{"Coarse"}, fineKnob{"Fine"}, detuneKnob{"Detune"}, pulseWidthKnob;
    widgets::UnidirectionalKnob pwmSpeedKnob, pwmDepthKnob, levelKnob{"Level"};
    widgets::LabeledOnOffButton keytrackButton{"Keytrack"}, amButton{"AM"};
    SelectOscillatorWaveform waveformRow;
    OscillatorSelector drawing;
    SUBOscSelector subOscillatorRow;

private:
    void tuningMoved(widgets::BaseKnob& moved);
    // The parameter of the control under a right click; none off them.

    juce::Identifier levelId, tuneId, waveformId, pulseWidthId, subOscillatorId, detuneId, pitchModId, amId,
        keytrackId, pwmSpeedId, pwmDepthId;
};

class OscillatorCommon : public SoundPanel
{
public:
    static constexpr int kSources = 0x3E00;

    OscillatorCommon(BrennicAudioProcessor& processor, Brennic::Sound& sound);

    // Watches the fifteen parameters; the constructor has done it.
    void bindParameters();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void resized() override;

    widgets::SmallLabel vibratoSpeedCaption{"Speed"}, vibratoDepthCaption{"Depth"}, vibratoFadeCaption{"Fade"},
        bendDepthCaption{"Bend Depth"}, slideTimeCaption{"Slide Time"}, portamentoCaption{"Mode"},
        syncAmountCaption{"Sync Amount"}, syncModeCaption{"Mode"}, sampleHoldCaption{"Sample & Hold"},
        noiseColorCaption{"Color"}, noiseFadeCaption{"Fade"}, noiseLevelCaption{"Level"};
    widgets::UnidirectionalKnob vibratoSpeedKnob, vibratoDepthKnob, slideTimeKnob, syncAmountKnob, sampleHoldKnob,
        noiseLevelKnob{"Level"};
    widgets::FadeSlider vibratoFadeKnob, noiseFadeKnob;
    widgets::DuodirectionalKnob bendDepthKnob, noiseColorKnob;
    widgets::LabeledOnOffButton legatoButton{"Legato"}, restartButton{"Osc. Restart"}, driftButton{"Osc. Drift"};
    editor_components::TitleWithLine vibratoTitle{"VIBRATO"}, syncTitle{"SYNC"}, noiseTitle{"NOISE"},
        slideTitle{"SLIDE"};
    juce::ComboBox portamentoBox, syncModeBox;

private:
    juce::Identifier vibratoSpeedId, vibratoDepthId, vibratoFadeId, bendDepthId, slideTimeId, legatoId,
        portamentoId, syncAmountId, noteSyncId, driftId, syncModeId, sampleHoldId, noiseColorId, noiseFadeId,
        noiseLevelId;
};
} // namespace linqora::brennic
