#pragma once

// The panel that edits one track's FM engine: the algorithm (selector,
// arrows and picture), the ratios of the operators C, A, B1 and B2 with
// their offsets, the harmonics, detune and feedback pictures with their
// value boxes, the X/Y mix, the phase reset mode, the modulators' key
// scaling and the envelopes of operators A and B. Built unbound; its owner
// gives it its hue and binds it once with setupIds. The panel's own fills
// and its section titles are in hue 10 (SYNTH) whatever its hue.
//
// Message thread only.

#include "models/marrowin/editor/fm/AnimatedComponent.h"
#include "models/marrowin/editor/fm/FmBindings.h"
#include "models/marrowin/editor/fm/FmDisplays.h"
#include "models/marrowin/editor/fm/FmWidgets.h"

#include "models/quillon2/editor/adapters/TextBoxModSlider.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/QuickModal.h"
#include "editor/widgets/Selectors.h"
#include "editor/widgets/TextBoxSliders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::marrowin::gui_widgets
{
using editor_components::Adaptable;
using TextBox = Adaptable<quillon2::gui_widgets::TextBoxModSlider>;

class FmTonePanel : public vostrel::Panel
{
public:
    // The hue of the panel's fills and section titles.
    static constexpr int kSectionHue = 10;

    // One operator envelope: its graph with the level bar beside it, and the
    // row of delay, attack, reset, decay, end, trig and level under it.
    class EnvelopePanel : public juce::Component, public widgets::HasHue
    {
    public:
        explicit EnvelopePanel(const juce::String& title);

        void bindParameters(const ParameterPtr& attack, const ParameterPtr& decay, const ParameterPtr& end,
                            const ParameterPtr& level, const ParameterPtr& delay, const ParameterPtr& envReset,
                            const ParameterPtr& trig);
        void resized() override;

        widgets::SmallLabel titleLabel;
        Adaptable<FmEnvelopeGraph> graph;
        widgets::SmallLabel attackLabel{"Attack"};
        TextBox attack;
        widgets::SmallLabel decayLabel{"Decay"};
        TextBox decay;
        widgets::SmallLabel endLabel{"End"};
        TextBox end;
        Adaptable<MRVolumeLinearBar> levelBar;
        TextBox level;
        widgets::SmallLabel levelLabel{"Level"};
        TextBox delay;
        widgets::SmallLabel delayLabel{"Delay"};
        widgets::SmallLabel trigLabel{"Trig"};
        Adaptable<widgets::LabeledOnOffButton> trig{juce::String()};
        widgets::SmallLabel resetLabel{"Reset"};
        Adaptable<widgets::LabeledOnOffButton> reset{juce::String()};
        widgets::RectangleWidget resetConnector;
    };

    FmTonePanel();
    ~FmTonePanel() override;

    // The thirty parameters, in this order: ratios A, B (both B ratios in
    // one value, its text "B2/B1"), C; harmonics, detune, feedback; the A
    // envelope's attack, decay, end, level, delay, reset, trig; the same of
    // B; phase reset; algorithm; mix; the ratio offsets of C, A, B1, B2; key
    // scaling of A, B1, B2.
    void setupIds(const ParameterPtr& ratioAParameter, const ParameterPtr& ratioBParameter,
                  const ParameterPtr& ratioCParameter, const ParameterPtr& harmonics, const ParameterPtr& detune,
                  const ParameterPtr& feedback, const ParameterPtr& aAttack, const ParameterPtr& aDecay,
                  const ParameterPtr& aEnd, const ParameterPtr& aLevel, const ParameterPtr& aDelay,
                  const ParameterPtr& aEnvReset, const ParameterPtr& aTrig, const ParameterPtr& bAttack,
                  const ParameterPtr& bDecay, const ParameterPtr& bEnd, const ParameterPtr& bLevel,
                  const ParameterPtr& bDelay, const ParameterPtr& bEnvReset, const ParameterPtr& bTrig,
                  const ParameterPtr& phaseResetParameter, const ParameterPtr& algorithm, const ParameterPtr& mix,
                  const ParameterPtr& offsetCParameter, const ParameterPtr& offsetAParameter,
                  const ParameterPtr& offsetB1Parameter, const ParameterPtr& offsetB2Parameter,
                  const ParameterPtr& keyScalingAParameter, const ParameterPtr& keyScalingB1Parameter,
                  const ParameterPtr& keyScalingB2Parameter);

    void resized() override;
    void paint(juce::Graphics& g) override;

    // The outline drawn around a ratio box of those bounds.
    static juce::Rectangle<int> ratioOutline(juce::Rectangle<int> slider);

    widgets::SmallLabel algorithmLabel{"Algorithm"};
    widgets::SmallLabel ratiosLabel{"Ratios"};
    widgets::SmallLabel ratioOffsetLabel{"Ratio Offset"};
    widgets::SmallLabel ratioCLabel{"C"};
    widgets::SmallLabel ratioALabel{"A"};
    widgets::SmallLabel ratioB1Label{"B1"};
    widgets::SmallLabel ratioB2Label{"B2"};
    widgets::SmallLabel harmonicsLabel{"Harmonics"};
    widgets::SmallLabel detuneLabel{"Detune"};
    widgets::SmallLabel feedbackLabel{"Feedback"};
    Adaptable<MRIncDecSlider> ratioC;
    Adaptable<MRIncDecSlider> ratioA;
    Adaptable<MRIncDecSlider> ratioB1;
    Adaptable<MRIncDecSlider> ratioB2;
    Adaptable<widgets::ModulationSlider> ratioCModulation;
    Adaptable<widgets::ModulationSlider> ratioAModulation;
    Adaptable<widgets::ModulationSlider> ratioB1Modulation;
    Adaptable<widgets::ModulationSlider> ratioB2Modulation;
    widgets::SmallLabel offsetCLabel{"C"};
    TextBox offsetC;
    widgets::SmallLabel offsetALabel{"A"};
    TextBox offsetA;
    widgets::SmallLabel offsetB1Label{"B1"};
    TextBox offsetB1;
    widgets::SmallLabel offsetB2Label{"B2"};
    TextBox offsetB2;
    TextBox harmonicsValue;
    TextBox detuneValue;
    TextBox feedbackValue;
    EnvelopePanel envelopeA{"Envelope Operator A"};
    EnvelopePanel envelopeB{"Envelope Operator B"};
    widgets::SmallLabel phaseResetLabel{"Phase reset"};
    Adaptable<PhaseResetButtonGroup> phaseReset;
    Adaptable<AnimatedComponent> waveformDisplay;
    Adaptable<AnimatedComponent> feedbackDisplay;
    Adaptable<AnimatedComponent> detuneDisplay;
    Adaptable<AlgorithmArrowButton> nextAlgorithmButton{true};
    Adaptable<AlgorithmArrowButton> previousAlgorithmButton{false};
    widgets::SmallLabel mixLabel{"X-Y Mix"};
    Adaptable<MixHorizontalSlider> mixSlider;
    TextBox mixValue;
    Adaptable<widgets::RadioButtonSelector> algorithmSelector{juce::String()};
    Adaptable<AnimatedComponent> algorithmDisplay;
    widgets::SmallLabel keyTrackingLabel{"Key tracking"};
    Adaptable<MRVolumeLinearBar> keyScalingABar;
    Adaptable<MRVolumeLinearBar> keyScalingB1Bar;
    Adaptable<MRVolumeLinearBar> keyScalingB2Bar;
    widgets::SmallLabel operatorALabel{"Operator A"};
    widgets::SmallLabel operatorB1Label{"Operator B1"};
    widgets::SmallLabel operatorB2Label{"Operator B2"};
    TextBox keyScalingA;
    TextBox keyScalingB1;
    TextBox keyScalingB2;
    std::vector<juce::Rectangle<int>> sectionAreas;

private:
    void addKeyScalingControl(juce::Component& control);
    void layoutAlgorithmColumn(juce::Rectangle<int> column);
    void layoutRatioColumn(juce::Rectangle<int> column);
    void layoutToneColumn(juce::Rectangle<int> column);
};
} // namespace linqora::marrowin::gui_widgets
