#pragma once

// The LFO section of a Torvasse track's sound: speed, multiplier (tempo
// synced or free running), start phase, fade, waveform, trigger mode,
// destination and depth, with the waveform drawn by the LFO graph. Controls
// follow the sound and light up when the unit changes them; a right click on
// a control opens the parameter menu, which offers no LFO item here. Nothing
// is written until bindParameters. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LFOVisualizer.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/Selectors.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/torvasse/editor/common/ModulationPopupMenu.h"
#include "models/torvasse/editor/panels/DestinationBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;

class LfoPanel : public vostrel::Panel,
                 public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                 public foundation::SafeChangeListener,
                 public juce::Timer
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
    static constexpr int kMultiplierSteps = 23;

    // targetTrackKind and sourceModulator are the tab's and unused here.
    LfoPanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& data, int targetTrackKind,
             int sourceModulator, int track);
    ~LfoPanel() override;

    // The sound's LFO parameters from now on, their defaults on double-click.
    void bindParameters();

    void resized() override;
    void paint(juce::Graphics& g) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void timerCallback() override;

    ModulationPopupMenu& getPopupMenu() noexcept { return menu; }
    const std::array<juce::Identifier, parameterCount>& getParameterIds() const noexcept { return ids; }

private:
    editor_core::MachineDataObject& data;

public:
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

private:
    void updateGraph();

    std::array<juce::Identifier, parameterCount> ids;
    ModulationPopupMenu menu;
};
} // namespace linqora::torvasse
