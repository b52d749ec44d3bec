#pragma once

// The "LFO" page of the preset editor's modulators: waveform, speed, the
// multiplier (whose entries run in three groups, tempo-synced or free
// running), start phase, fade, trigger mode, and the first destination with
// its depth. The waveform picture follows the shape and start phase and shows
// the LFO's live position; every knob shows the unit's live modulation of its
// parameter. Message thread only; the live values are read from the
// processor's realtime words without a lock.

#include "models/solvenar/editor/panels/PresetPanelSupport.h"
#include "models/solvenar/editor/shared/DestinationTrack.h"
#include "models/solvenar/editor/shared/ParameterRanges.h"
#include "models/solvenar/model/Sound.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LFOVisualizer.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/Selectors.h"
#include "foundation/SafeChangeBroadcaster.h"

namespace linqora::solvenar
{
class LFOPanel : public vostrel::Panel,
                 public editor_core::MachineDataObject::Listener<int>,
                 public foundation::SafeChangeListener,
                 public juce::Timer
{
public:
    // A multiplier entry m is written as m x 256 + 1.
    static constexpr int kMultiplierWriteOffset = 1;

    LFOPanel(SolvenarAudioProcessor& processor, Solvenar::Sound& data, int largestMultiplierEntry);
    ~LFOPanel() override;

    void bindParameters();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    SolvenarAudioProcessor& processor;

public:
    widgets::LFOVisualizer visualizer;
    DestinationTrack destinationRow;
    widgets::SmallLabel startPhaseLabel{"Start Phase"};
    widgets::SmallLabel fadeLabel{"Fade"};
    widgets::SmallLabel multiplierLabel{"Multiplier"};
    widgets::SmallLabel speedLabel{"Speed"};
    widgets::SmallLabel depthLabel{"Depth"};
    widgets::SmallLabel destinationLabel{"Destination"};
    widgets::SelectLFOWaveform waveformSelector;
    widgets::UnidirectionalKnob startPhaseKnob{"Start Phase"};
    widgets::FadeSlider fadeControl;
    widgets::ListKnob multiplierKnob;
    widgets::DuodirectionalKnob speedKnob{"Speed"};
    widgets::TriggerModeSelector modeSelector;
    SolvenarBidirectionalHighResKnob depthKnob{"Depth"};

private:
    void writeKnob(widgets::BaseKnob& knob, const juce::Identifier& id, int offset = 0);
    void rebuildVisualizer();

    ModulationPopupMenu popupMenu;
    Solvenar::Sound& data;
    juce::Identifier waveformId, depthId, destinationId, speedId, multiplierId, startPhaseId, fadeId, modeId;
};
} // namespace linqora::solvenar
