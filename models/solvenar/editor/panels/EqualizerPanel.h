#pragma once

// The preset's two-band equalizer: "Low" and "High" knobs over the modelled
// response, which also follows the selected character circuit. Message thread
// only.

#include "models/solvenar/editor/panels/PresetPanelSupport.h"
#include "models/solvenar/editor/shared/EqualizerGraph.h"
#include "models/solvenar/editor/shared/ParameterRanges.h"
#include "models/solvenar/model/Sound.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

namespace linqora::solvenar
{
class EqualizerPanel : public vostrel::Panel, public editor_core::MachineDataObject::Listener<int>, public juce::Timer
{
public:
    // A band's knob value v reaches the graph as v + 16384.
    static constexpr int kGraphCentre = 16384;

    EqualizerPanel(SolvenarAudioProcessor& processor, Solvenar::Sound& data);
    ~EqualizerPanel() override;

    void bindParameters();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    SolvenarAudioProcessor& processor;

public:
    widgets::SmallLabel lowLabel{"Low"};
    widgets::SmallLabel highLabel{"High"};
    SolvenarBidirectionalHighResKnob lowKnob{"Low"};
    SolvenarBidirectionalHighResKnob highKnob{"High"};
    EqualizerGraph graph;

private:
    juce::Identifier lowId, highId, circuitId;
    ModulationPopupMenu popupMenu;
    Solvenar::Sound& data;
};
} // namespace linqora::solvenar
