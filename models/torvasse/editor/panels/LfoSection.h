#pragma once

// What the Torvasse's two LFO panels (a track sound's and the FX track's)
// share: speed, multiplier (tempo synced or free running), start phase,
// fade, waveform, trigger mode, destination and depth, with the waveform
// drawn by the LFO graph, kept in step with the data object both ways. The
// panels differ in their parameters, their layout, their menu order and
// what the destination box offers. The menu never offers an LFO item: an
// LFO does not modulate itself.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LFOVisualizer.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Selectors.h"
#include "models/torvasse/editor/panels/BoundPanel.h"
#include "models/torvasse/editor/panels/DestinationBox.h"

#include <array>

namespace linqora::torvasse
{
class LfoSection : public BoundPanel
{
public:
    // The order of the identifiers.
    enum Parameter : size_t
    {
        speed = 0,
        multiplier,
        fade,
        trigger,
        start,
        waveform,
        destination,
        depth,
        parameterCount
    };
    using Identifiers = std::array<juce::Identifier, parameterCount>;
    static constexpr int kMultiplierSteps = 23;

    // bound: the parameters bindParameters takes, in the order above; isFx:
    // whether the destination box lists the FX track's destinations.
    LfoSection(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& data, int track,
               const Identifiers& bound, bool isFx);
    ~LfoSection() override;

    // The LFO's parameters from now on, their defaults on double-click.
    void bindParameters();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    const Identifiers& getParameterIds() const noexcept { return ids; }

    widgets::SmallLabel speedCaption{"Speed"}, multiplierCaption{"Multiplier"}, startCaption{"Start Phase"},
        fadeCaption{"Fade"}, destinationCaption{"Destination"}, depthCaption{"Depth"};
    widgets::HighResKnob depthKnob{"Depth"};
    widgets::DuodirectionalKnob speedKnob{"Speed"};
    widgets::ListKnob multiplierKnob;
    widgets::UnidirectionalKnob startKnob{"Start Phase"};
    widgets::FadeSlider fadeSlider;
    widgets::LFOVisualizer graph;
    widgets::TriggerModeSelector triggerSelector;
    widgets::SelectLFOWaveform waveformSelector;
    DestinationBox destinationBox;

protected:
    // The right-click order: the five knobs, then the panel's own.
    void setMenuOrderAfterKnobs(std::vector<MenuPair> rest);

    Identifiers ids;

private:
    void updateGraph();

    const Identifiers bound;
};
} // namespace linqora::torvasse
