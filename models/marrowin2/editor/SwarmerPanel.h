#pragma once

// The swarmer machine's page of a track: the swarm oscillator (tune and
// waveform), the main oscillator (octave and waveform) and the swarm's setup
// (animation, detune and mix, noise modulation), each value with its picture.
// Built empty; its owner binds the eight parameters once. Its sections are
// filled in the SYNTH hue whatever its own. Message thread only.

#include "models/marrowin2/editor/Marrowin2Bindings.h"

#include "models/marrowin/editor/fm/AnimatedComponent.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

namespace linqora::marrowin2
{
class SwarmerPanel : public vostrel::Panel
{
public:
    using TextBox = Adaptable<quillon2::gui_widgets::TextBoxModSlider>;
    using Display = Adaptable<marrowin::gui_widgets::AnimatedComponent>;

    static constexpr int kSectionHue = 10;
    static constexpr int kParameters = 8;
    static constexpr int kDetuneAndMixWidth = 320;
    static constexpr int kDetuneAndMixHeight = 168;

    SwarmerPanel();
    ~SwarmerPanel() override;

    // Tune, swarm waveform, sub octave, main waveform, animation, detune,
    // mix, noise modulation.
    void bindParameters(const std::array<ParameterPtr, kParameters>& parameters);

    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel swarmTitle{"Swarm Oscillator"};
    widgets::SmallLabel tuneLabel{"Tune"};
    widgets::SmallLabel swarmWaveLabel{"Waveform"};
    TextBox tune;
    Display tuneView;
    TextBox swarmWave;
    Display swarmWaveView;

    widgets::SmallLabel mainTitle{"Main Oscillator"};
    widgets::SmallLabel octaveLabel{"Octave"};
    widgets::SmallLabel mainWaveLabel{"Waveform"};
    TextBox octave;
    Display octaveView;
    TextBox mainWave;
    Display mainWaveView;

    widgets::SmallLabel setupTitle{"Swarm Setup and Animation"};
    widgets::SmallLabel animationLabel{"Swarm Animation"};
    widgets::SmallLabel detuneLabel{"Swarm Detune"};
    widgets::SmallLabel mixLabel{"Swarm Mix"};
    widgets::SmallLabel noiseLabel{"Noise Modulation"};
    Display noiseView;
    TextBox animation;
    Display animationView;
    TextBox detune;
    TextBox mix;
    Display detuneAndMixView;
    TextBox noise;

    std::vector<juce::Rectangle<int>> sectionAreas;

private:
    void layoutSetup(juce::Rectangle<int> column);
    void layoutOscillators(juce::Rectangle<int> column);
};
} // namespace linqora::marrowin2
