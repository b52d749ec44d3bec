#pragma once

// The modulation panels of a track's sound: one LFO (its waveform and
// trigger mode on a column of their own with the live waveform picture
// between them, the destination chooser, then depth, start phase or slew,
// fade, speed and multiplier), and one fixed modulation source (key
// tracking, velocity, the wheels and the like) with a destination chooser
// and a depth knob per destination. Both are made without parameters; the
// LFO panel is bound afterwards, the modulator panel binds itself from the
// handles it is made with. Message thread only.

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/PanelBase.h"

#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LFOVisualizer.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Selectors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace linqora::quillon2
{
using ParameterHandles = std::vector<std::shared_ptr<GuiParameterIfc>>;

// The adapter of a destination chooser: it shows `destination` and lists
// again whenever any of `alsoHeard` changes (the machine types, the other
// LFOs' waveforms), as the destinations on offer depend on them.
std::shared_ptr<DestinationBoxAdapter> makeDestinationBoxAdapter(juce::ComboBox& box,
                                                                 const std::shared_ptr<GuiParameterIfc>& destination,
                                                                 const ParameterHandles& alsoHeard);
} // namespace linqora::quillon2

namespace linqora::quillon2::gui_widgets
{
class LfoPanel : public FilledPanel, public juce::Timer
{
public:
    static constexpr int kLeftColumnWidth = 170;
    // The left column keeps the modulation section's colour whatever the
    // panel's own hue.
    static constexpr int kLeftColumnHue = 12;
    static constexpr int kLiveValueIntervalMs = 33;

    // The slew knob takes the start phase's place while the waveform is
    // `slewWaveform`; `liveValue` (may be empty) gives the LFO's current
    // output, which the picture follows while the panel lives.
    LfoPanel(int slewWaveform, std::function<float()> liveValue);
    ~LfoPanel() override;

    // Once, right after construction. `slew` is empty for a sound without
    // one; `alsoHeard` are the parameters whose changes change the
    // destinations on offer besides the two machine types.
    void bindParameters(const std::shared_ptr<GuiParameterIfc>& speed,
                        const std::shared_ptr<GuiParameterIfc>& multiplier,
                        const std::shared_ptr<GuiParameterIfc>& fade,
                        const std::shared_ptr<GuiParameterIfc>& triggerMode,
                        const std::shared_ptr<GuiParameterIfc>& startPhase,
                        const std::optional<std::shared_ptr<GuiParameterIfc>>& slew,
                        const std::shared_ptr<GuiParameterIfc>& waveform,
                        const std::shared_ptr<GuiParameterIfc>& destination,
                        const std::shared_ptr<GuiParameterIfc>& depth,
                        const std::shared_ptr<GuiParameterIfc>& machineType,
                        const std::shared_ptr<GuiParameterIfc>& filterMachineType, const ParameterHandles& alsoHeard);

    // Moves the picture's live dot when the LFO's output moved.
    void timerCallback() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel speedLabel{"Speed"};
    widgets::SmallLabel multiplierLabel{"Multiplier"};
    widgets::SmallLabel startPhaseLabel{"Start Phase"};
    widgets::SmallLabel fadeLabel{"Fade"};
    widgets::SmallLabel destinationLabel{"Destination"};
    widgets::SmallLabel depthLabel{"Depth"};
    Adaptable<widgets::UniversalKnob> speedKnob;
    Adaptable<widgets::UniversalKnob> multiplierKnob;
    Adaptable<widgets::UniversalKnob> startPhaseKnob;
    Adaptable<widgets::UniversalKnob> slewKnob;
    Adaptable<widgets::FadeSlider> fadeKnob;
    Adaptable<widgets::LFOVisualizer> waveformDisplay;
    Adaptable<widgets::TriggerModeSelector> triggerModeSelector;
    Adaptable<widgets::SelectLFOWaveform> waveformSelector;
    Adaptable<juce::ComboBox> destinationBox;
    Adaptable<widgets::UniversalKnob> depthKnob;

    const std::optional<std::shared_ptr<GuiParameterIfc>>& getSlewParameter() const noexcept { return slew; }
    juce::Rectangle<int> getLeftColumn() const noexcept { return leftColumn; }

private:
    // With a slew parameter, the slew knob and its caption stand in for the
    // start phase while the slew waveform is chosen.
    void showWaveform(int waveform);

    std::optional<std::shared_ptr<GuiParameterIfc>> slew;
    Adaptable<FunctionWrapper> waveformSwitch;
    const int slewWaveform;
    const std::function<float()> liveValue;
    juce::Rectangle<int> leftColumn;
};

class GenericModulatorPanel : public juce::Component, public widgets::HasHue
{
public:
    struct DestinationPair
    {
        std::shared_ptr<GuiParameterIfc> destination;
        std::shared_ptr<GuiParameterIfc> depth;
    };

    static constexpr int kDepthKnobWidth = 90;
    static constexpr int kDepthKnobHeight = 32;

    // One chooser and depth knob per pair, in order, each bound at once.
    GenericModulatorPanel(const std::vector<DestinationPair>& pairs,
                          const std::shared_ptr<GuiParameterIfc>& machineType,
                          const std::shared_ptr<GuiParameterIfc>& filterMachineType, const ParameterHandles& alsoHeard);

    // Two columns of rows, filled top to bottom, a row per pair and half as
    // many rows as pairs; a single pair takes one row.
    void resized() override;

    std::vector<std::unique_ptr<widgets::SmallLabel>> destinationLabels;
    std::vector<std::unique_ptr<widgets::SmallLabel>> depthLabels;
    std::vector<std::unique_ptr<Adaptable<widgets::UniversalKnob>>> depthKnobs;
    std::vector<std::unique_ptr<Adaptable<juce::ComboBox>>> destinationBoxes;
};
} // namespace linqora::quillon2::gui_widgets
