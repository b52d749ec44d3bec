#pragma once

// One of the two LFOs of a Quillon track's sound: the waveform buttons, the
// waveform graph with the LFO's live output and the trigger-mode row on the
// left; the destination box and the depth, then the start phase, fade, speed
// and multiplier. Four knobs show the realtime modulation range of a
// parameter-table entry each (the LFO's own by default); a right click opens
// the parameter menu. Nothing is bound until setParameterIds. Message thread
// only.

#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/components/panels/LfoControls.h"
#include "editor/widgets/LFOVisualizer.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Selectors.h"
#include "models/quillon/editor/panels/DestinationBox.h"
#include "models/quillon/editor/panels/QuillonPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace linqora::quillon
{
class QuillonAudioProcessor;

class LfoPanel : public QuillonPanel
{
public:
    // The order of the identifiers an owner names.
    using Parameter = editor_components::LfoParameterOrder::Parameter;
    using enum editor_components::LfoParameterOrder::Parameter;
    using ParameterIds = std::array<juce::Identifier, parameterCount>;

    // The parameter-table entries whose live ranges the start phase, speed,
    // multiplier and fade knobs show, in this order.
    using DisplayEntries = std::array<int, 4>;
    static constexpr DisplayEntries kLfo1DisplayEntries{57, 52, 53, 54};
    static constexpr DisplayEntries kLfo2DisplayEntries{66, 61, 62, 63};

    static constexpr int kSpeedCentre = 16384;
    static constexpr int kMaximumMultiplier = 23;

    // lfoIndex 0 or 1: the live output the graph follows; modulator: which
    // destinations the box offers.
    LfoPanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound,
             DestinationBox::Modulator modulator, int track, int lfoIndex);
    ~LfoPanel() override;

    // Speed, multiplier, fade, trigger mode, start phase, waveform,
    // destination, depth: watched from now on, the double-click values from
    // their defaults. Once, right after construction.
    void setParameterIds(const ParameterIds& ids);
    const ParameterIds& getParameterIds() const noexcept { return parameterIds; }

    // An entry outside the table shows no range.
    void setModulationDisplayEntries(const DisplayEntries& entries);
    const DisplayEntries& getModulationDisplayEntries() const noexcept { return displayEntries; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    widgets::SmallLabel speedCaption, multiplierCaption, startPhaseCaption, fadeCaption, destinationCaption,
        depthCaption;
    widgets::UniHighResKnob speedKnob{"Speed"};
    widgets::ListKnob multiplierKnob;
    widgets::UnidirectionalKnob startPhaseKnob{"Start Phase"};
    widgets::FadeSlider fadeSlider;
    widgets::LFOVisualizer visualizer;
    widgets::TriggerModeSelector triggerModeSelector;
    widgets::SelectLFOWaveform waveformSelector;
    DestinationBox destinationBox;
    widgets::HighResKnob depthKnob{"Depth"};

private:
    void onTimerTick() override;
    void setUpKnob(widgets::BaseKnob& knob, const juce::String& tooltip);

    const int lfoIndex;
    ParameterIds parameterIds;
    DisplayEntries displayEntries = kLfo1DisplayEntries;
};
} // namespace linqora::quillon
