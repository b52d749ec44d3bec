#pragma once

// The FM drum machine's page of a track: the body (a three-operator FM voice
// with its algorithm, waves, feedback, wavefold, pitch sweep, the envelopes
// of operators A and B and the body envelope), the noise and transient
// column (transient, grain, band-pass and envelope of the noise) and the mix
// of the three levels. Built empty; its owner binds the thirty parameters
// once. The column headings and the sections are filled in the panel's hue.
// Message thread only.

#include "models/marrowin2/editor/Marrowin2Bindings.h"
#include "models/marrowin2/editor/Marrowin2Widgets.h"

#include "models/marrowin/editor/fm/AnimatedComponent.h"
#include "models/marrowin/editor/fm/FmWidgets.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"
#include "models/quillon2/editor/adapters/TrackVolumeSlider.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/Selectors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace linqora::marrowin2
{
class FmDrumPanel : public vostrel::Panel
{
public:
    using TextBox = Adaptable<quillon2::gui_widgets::TextBoxModSlider>;
    using Display = Adaptable<marrowin::gui_widgets::AnimatedComponent>;

    static constexpr int kAlgorithms = 7;
    static constexpr int kParameters = 30;
    // The fixed layout adds up to this size.
    static constexpr int kWidth = 914;
    static constexpr int kHeight = 346;

    FmDrumPanel();
    ~FmDrumPanel() override;

    // Tune, sweep time and depth, algorithm, the C and A B waves, feedback,
    // wavefold; decay, end, ratio and modulation of A, then of B; body hold,
    // decay, C phase start and body level; noise reset and ring modulation,
    // noise hold and decay, transient and its level, noise base and width,
    // grain and noise level.
    void bindParameters(const std::array<ParameterPtr, kParameters>& parameters);

    // The headings and the algorithm display, transient and grain knobs in
    // the hue's colours.
    void setHue(int newHue) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The labels in their fixed order: the three column headings, the five
    // section headings, then the captions.
    widgets::SmallLabel bodyHeading{"Body"};
    widgets::SmallLabel noiseHeading{"Noise & Transient"};
    widgets::SmallLabel mixHeading{"Mix"};
    widgets::SmallLabel bodyEnvelopeTitle{"Body Envelope"};
    widgets::SmallLabel operatorEnvelopesTitle{"Ratios & Modulation Envelopes"};
    widgets::SmallLabel noiseFilterTitle{"Noise Base / Width Filter"};
    widgets::SmallLabel noiseEnvelopeTitle{"Noise Envelope"};
    widgets::SmallLabel tuneLabel{"Tune"};
    widgets::SmallLabel sweepTimeLabel{"Sweep Time"};
    widgets::SmallLabel sweepDepthLabel{"Sweep Depth"};
    widgets::SmallLabel algorithmTitle{"Algorithm"};
    widgets::SmallLabel cWaveLabel{"C Wave"};
    widgets::SmallLabel abWaveLabel{"A B Wave"};
    widgets::SmallLabel feedbackLabel{"Feedback"};
    widgets::SmallLabel wavefoldLabel{"Wavefold"};
    widgets::SmallLabel decayALabel{"Decay A"};
    widgets::SmallLabel endALabel{"End A"};
    widgets::SmallLabel ratioALabel{"Ratio A"};
    widgets::SmallLabel modALabel{"Mod A"};
    widgets::SmallLabel decayBLabel{"Decay B"};
    widgets::SmallLabel endBLabel{"End B"};
    widgets::SmallLabel ratioBLabel{"Ratio B"};
    widgets::SmallLabel modBLabel{"Mod B"};
    widgets::SmallLabel bodyHoldLabel{"Hold"};
    widgets::SmallLabel bodyDecayLabel{"Decay"};
    widgets::SmallLabel phaseStartLabel{"C Phase Start"};
    widgets::SmallLabel bodyLevelLabel{"Body"};
    widgets::SmallLabel noiseResetLabel{"Noise Reset"};
    widgets::SmallLabel ringModLabel{"N. Ring Mod"};
    widgets::SmallLabel noiseHoldLabel{"Hold"};
    widgets::SmallLabel noiseDecayLabel{"Decay"};
    widgets::SmallLabel transientLabel{"Transient"};
    widgets::SmallLabel transientLevelLabel{"Transient"};
    widgets::SmallLabel baseLabel{"Base"};
    widgets::SmallLabel widthLabel{"Width"};
    widgets::SmallLabel grainLabel{"Noise Grain"};
    widgets::SmallLabel noiseLevelLabel{"Noise"};

    TextBox tune;
    TextBox sweepTime;
    TextBox sweepDepth;

    Display algorithmDisplay;
    Adaptable<widgets::RadioButtonSelector> algorithmSelector{juce::String()};
    Adaptable<marrowin::gui_widgets::AlgorithmArrowButton> nextAlgorithm{true};
    Adaptable<marrowin::gui_widgets::AlgorithmArrowButton> previousAlgorithm{false};

    TextBox cWave;
    TextBox abWave;
    TextBox feedback;
    TextBox wavefold;
    TextBox decayA;
    TextBox endA;
    TextBox ratioA;
    TextBox modA;
    TextBox decayB;
    TextBox endB;
    TextBox ratioB;
    TextBox modB;
    TextBox bodyHold;
    TextBox bodyDecay;
    TextBox phaseStart;
    TextBox bodyLevel;

    Adaptable<widgets::LabeledOnOffButton> noiseReset;
    Adaptable<widgets::LabeledOnOffButton> ringMod;
    TextBox noiseHold;
    TextBox noiseDecay;
    Adaptable<widgets::UniversalKnob> transient;
    TextBox transientLevel;
    TextBox base;
    TextBox width;
    Adaptable<NoiseGrainKnob> grain;
    TextBox noiseLevel;

    Display cWaveDisplay;
    Display abWaveDisplay;
    Display feedbackDisplay;
    Display wavefoldDisplay;
    Display tuneDisplay;
    Display phaseStartDisplay;

    Adaptable<widgets::AmpEnvelopeGraph> bodyEnvelope;
    Adaptable<NoAttackEnvelopeGraph> envelopeA;
    Adaptable<marrowin::gui_widgets::MRVolumeLinearBar> modABar;
    Adaptable<NoAttackEnvelopeGraph> envelopeB;
    Adaptable<marrowin::gui_widgets::MRVolumeLinearBar> modBBar;
    Adaptable<widgets::BPFilter> noiseFilter;
    Adaptable<widgets::AmpEnvelopeGraph> noiseEnvelope;

    Adaptable<quillon2::TrackVolumeSlider> bodyFader;
    Adaptable<quillon2::TrackVolumeSlider> transientFader;
    Adaptable<quillon2::TrackVolumeSlider> noiseFader;

    // Rebuilt by every layout.
    std::vector<juce::Rectangle<int>> headingAreas;
    std::vector<juce::Rectangle<int>> sectionAreas;

private:
    std::vector<widgets::SmallLabel*> labels();
    void layoutBody(juce::Rectangle<int> column);
    void layoutAlgorithm(juce::Rectangle<int> section);
    void layoutWaves(juce::Rectangle<int> section);
    void layoutTuneColumn(juce::Rectangle<int> column);
    void layoutOperators(juce::Rectangle<int> column);
    void layoutNoise(juce::Rectangle<int> column);
    void layoutMix(juce::Rectangle<int> column);
    // A column's 20 px heading (into the heading list); the rest below it.
    juce::Rectangle<int> takeHeading(juce::Rectangle<int> column, juce::Component& heading);
};
} // namespace linqora::marrowin2
