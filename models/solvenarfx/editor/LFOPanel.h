#pragma once

// One LFO of the modulation tab: waveform, trigger mode, speed, multiplier
// (tempo-synced or free-running entries), start phase, fade and two
// destinations, each with its depth as a value box over a modulation bar.
// The picture follows waveform and start phase and shows the LFO's live
// value; every modulatable control shows the unit's live modulation. Unlike
// the effect panels its timer runs while the page is hidden too, so the
// live value is current when the page comes up.
//
// Threads: message thread; the live value is an atomic of the processor.

#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "models/solvenar/editor/shared/DestinationTrack.h"

#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LFOVisualizer.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/Selectors.h"
#include "editor/widgets/TextBoxSliders.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <array>
#include <memory>

namespace linqora::solvenarfx
{
class LFOPanel : public vostrel::Panel, public foundation::SafeChangeListener, public juce::Timer
{
public:
    static constexpr int kInitialHue = 9;
    // The unit takes a multiplier entry one above its step.
    static constexpr int kMultiplierWriteOffset = 1;
    static constexpr float kLfoFullScale = 32767.0f;
    static constexpr int kRows = 2;
    static constexpr int kStartPhaseMaximum = 127;

    // `source` is 0, 1 or 2 for LFO 1, 2, 3; the multiplier lists entries
    // 0..highestMultiplierIndex.
    LFOPanel(SolvenarAudioProcessor& processor, Solvenar::Sound& preset, int source, int highestMultiplierIndex);
    ~LFOPanel() override;

    void setParameterIds(const juce::Identifier& waveform, const juce::Identifier& depth1,
                         const juce::Identifier& destination1, const juce::Identifier& speed,
                         const juce::Identifier& multiplier, const juce::Identifier& startPhase,
                         const juce::Identifier& fade, const juce::Identifier& mode, const juce::Identifier& depth2,
                         const juce::Identifier& destination2);

    // The binding takes the panel's right presses.
    EffectPanelBinding& getBinding() noexcept { return binding; }

    void setHue(int newHue) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;

    // The table entries whose live modulation the controls show: start
    // phase, speed, multiplier, fade, depth 1, depth 2.
    std::array<int, 6> modulationIndices{32, 28, 29, 30, 34, 36};

private:
    SolvenarAudioProcessor& processor;
    Solvenar::Sound& preset;
    const int source;

public:
    widgets::LFOVisualizer graph;
    std::array<std::unique_ptr<solvenar::DestinationTrack>, kRows> destinationRows;
    widgets::SmallLabel phaseCaption{"Phase"};
    widgets::SmallLabel fadeCaption{"Fade"};
    widgets::SmallLabel multiplierCaption{"Multiplier"};
    widgets::SmallLabel speedCaption{"Speed"};
    widgets::SmallLabel depth1Caption{"Depth"};
    widgets::SmallLabel destination1Caption{"Destination 1"};
    widgets::SmallLabel depth2Caption{"Depth"};
    widgets::SmallLabel destination2Caption{"Destination 2"};
    widgets::SelectLFOWaveform waveformSelector;
    widgets::UnidirectionalKnob startPhaseKnob{"Start Phase"};
    widgets::FadeSlider fadeKnob;
    widgets::ListKnob multiplierKnob;
    widgets::DuodirectionalKnob speedKnob{"Speed"};
    widgets::TriggerModeSelector modeSelector;
    std::array<widgets::HighResultionTextBoxSlider, kRows> depthSliders;
    std::array<widgets::ModulationSlider, kRows> depthDisplays;

private:
    void showFromData(const juce::Identifier& id, int raw);

    juce::Identifier waveformId;
    juce::Identifier modeId;
    juce::Identifier startPhaseId;
    // Last: its handlers refer to the controls above.
    EffectPanelBinding binding;
};
} // namespace linqora::solvenarfx
