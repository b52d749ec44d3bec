#pragma once

// The filter envelope section of a Torvasse track's sound: attack, decay,
// sustain, release and restart of the filter envelope above the multimode
// filter's type, frequency, resonance and envelope depth. Both graphs can be
// dragged; each control shows its value in the bar under it. A right click
// on a control opens the parameter menu. Nothing is written until
// bindParameters. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/FilterComponents.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/Selectors.h"
#include "editor/widgets/TextBoxSliders.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/torvasse/editor/common/ModulationPopupMenu.h"
#include "models/torvasse/editor/widgets/EnvelopeGraph.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;

class EnvelopePanel : public vostrel::Panel,
                      public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                      public foundation::SafeChangeListener
{
public:
    // The order of the identifiers.
    enum Parameter : size_t
    {
        attack = 0,
        decay,
        sustain,
        release,
        restart,
        type,
        frequency,
        resonance,
        depth,
        parameterCount
    };

    EnvelopePanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& sound, int track);
    ~EnvelopePanel() override;

    // The sound's filter parameters from now on, their defaults on double-click.
    void bindParameters();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    ModulationPopupMenu& getPopupMenu() noexcept { return menu; }
    const std::array<juce::Identifier, parameterCount>& getParameterIds() const noexcept { return ids; }

    EnvelopeGraph envelopeGraph;
    widgets::SmallLabel restartCaption{"Restart"}, attackCaption{"Attack"}, decayCaption{"Decay"},
        sustainCaption{"Sustain"}, releaseCaption{"Release"}, frequencyCaption{"Frequency"},
        resonanceCaption{"Resonance"}, depthCaption{"Env. Depth"};
    widgets::SmallLabel filterTitle{"Multimode Filter"}, envelopeTitle{"Filter envelope"};
    widgets::TextBoxSlider attackSlider, decaySlider, sustainSlider, releaseSlider;
    widgets::LabeledOnOffButton restartButton;
    widgets::ModulationSlider attackBar, decayBar, sustainBar, releaseBar;
    vostrel::SelectFilterType typeSelector;
    widgets::TextBoxSlider resonanceSlider, frequencySlider, depthSlider;
    vostrel::MultimodeFilterComponent filterGraph;
    widgets::ModulationSlider resonanceBar, frequencyBar, depthBar;

private:
    // An envelope control moved by the user or from the graph.
    void envelopeControlChanged(Parameter parameter);
    void write(Parameter parameter, int stored);
    // The graph's value of an envelope stage (attack to release).
    int& envelopeValue(Parameter parameter);

    std::array<juce::Identifier, parameterCount> ids;
    editor_core::MachineDataObject& data;
    ModulationPopupMenu menu;
};
} // namespace linqora::torvasse
