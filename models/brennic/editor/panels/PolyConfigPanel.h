#pragma once

// The kit's polyphony: which of the four voices join the pool from which a
// track plays chords (a 4-bit mask, bit n for voice n + 1), whether those
// voices keep the sounds of their own tracks, how the pool hands out its
// voices (Reset, Rotate, Reassign or Unison) and, for Unison, the detune and
// the pan spread. A text under the voice buttons says in words what the
// selection means.
//
// The kit holds every value as it is (the knobs' 0..127 unscaled, the mode
// 0..3, the flag 0 or 1). A click writes its value; the kit's report moves
// the controls back without writing, and a value the kit does not hold counts
// as 0. A mode outside 0..3 lights no method button. Message thread only.

#include "editor/components/panels/ParameterPanel.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"

#include "models/brennic/editor/panels/HueToggleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::brennic
{
class BrennicAudioProcessor;
namespace Brennic
{
class Kit;
}

class PolyConfig : public editor_components::ParameterPanel
{
public:
    static constexpr int kVoices = 4;
    static constexpr int kMethods = 4;
    static constexpr int kMethodGroup = 1;

    // A voice or method toggle: filled with the hue's brightest colour when
    // on, a dark box with a grey frame when off. makePolyButton builds it.
    class PolyButton : public HueToggleButton
    {
    public:
        using HueToggleButton::HueToggleButton;
    };

    PolyConfig(BrennicAudioProcessor& processor, Brennic::Kit& kit);
    ~PolyConfig() override;

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The info text again from the kit's current mask and flag.
    void updateInfoText();
    // What a voice mask and the use-track-sounds flag mean, in words.
    static juce::String composeInfoText(int group, int useTrackSounds);

    // Voice 0..3 and method 0..3 (Reset, Rotate, Reassign, Unison).
    PolyButton& voiceButton(int voice) { return *voiceButtons[static_cast<size_t>(voice)]; }
    PolyButton& methodButton(int method) { return *methodButtons[static_cast<size_t>(method)]; }

    widgets::SmallLabel voicesHeading{"POLYPHONY-ENABLED VOICES"};
    widgets::SmallLabel infoText{juce::String()};
    widgets::SmallLabel infoHeading{"INFO"};
    widgets::SmallLabel methodHeading{"VOICE ALLOCATION METHOD"};
    widgets::SmallLabel detuneCaption{"Unison detune"};
    widgets::SmallLabel spreadCaption{"Unison spread"};
    widgets::LabeledOnOffButton useTrackSounds{"UseTrackSounds"};
    widgets::UnidirectionalKnob detuneKnob{"Unison Detune"};
    widgets::UnidirectionalKnob spreadKnob{"Unison Pan Spread"};

private:
    void voiceClicked(int voice);
    // The kit's value, 0 when it holds none.
    int held(const juce::Identifier& id) const;

    std::array<std::unique_ptr<PolyButton>, kVoices> voiceButtons;
    std::array<std::unique_ptr<PolyButton>, kMethods> methodButtons;
};
} // namespace linqora::brennic
