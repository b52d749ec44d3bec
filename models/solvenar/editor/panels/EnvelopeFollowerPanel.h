#pragma once

// The preset's envelope follower: the band-pass detection filter (base and
// width as boxes and as a draggable graph), attack and release, the input
// gain and the follower mode (one parameter: mode x 42 + gain), the trigger
// level with the follower's live level and a trigger lamp, and the first
// destination with its depth. The lamp lights for 100 ms of the components'
// steady clock after the unit reports a trigger. The trigger subscriber and
// the level meter are for the processor's control sample group (trigger and
// follower level channels).
//
// Threads: message thread, except the trigger subscriber's sample callback on
// the sample publisher's thread, which only sets its atomic flag.

#include "models/solvenar/editor/panels/PresetPanelSupport.h"
#include "models/solvenar/editor/shared/DestinationTrack.h"
#include "models/solvenar/editor/shared/DraggedBand.h"
#include "models/solvenar/editor/shared/HighResSliders.h"
#include "models/solvenar/editor/shared/ParameterRanges.h"
#include "models/solvenar/editor/shared/TriggerSubscriber.h"
#include "models/solvenar/model/Sound.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/SmallIndicators.h"
#include "editor/widgets/TextBoxSliders.h"
#include "foundation/SafeChangeBroadcaster.h"


namespace linqora::solvenar
{
class EnvelopeFollowerPanel : public vostrel::Panel,
                              public editor_core::MachineDataObject::Listener<int>,
                              public foundation::SafeChangeListener,
                              public juce::Timer,
                              public juce::ComboBox::Listener
{
public:
    // The processor's control traces the panel shows: the follower's level
    // in the trigger level's meter, the trigger flag in the lamp.
    static constexpr int kFollowerTrace = 1;
    static constexpr int kTriggerTrace = 2;

    EnvelopeFollowerPanel(SolvenarAudioProcessor& processor, Solvenar::Sound& data);
    ~EnvelopeFollowerPanel() override;

    void bindParameters();
    TriggerSubscriber& getTriggerSubscriber() noexcept { return lamp.getSubscriber(); }
    int getMode() const noexcept { return mode; }
    int getGain() const noexcept { return gain; }

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    SolvenarAudioProcessor& processor;
    Solvenar::Sound& data;
    juce::Identifier baseId, widthId, attackId, releaseId, thresholdId, modeId, depthId;
    int mode = 0;
    int gain = 0;
    TriggerLamp lamp;

public:
    widgets::SmallLabel filterTitle{"Base/Width Filter"};
    widgets::BPFilter filterGraph;
    widgets::SmallLabel baseLabel{"Base"};
    widgets::TextBoxSlider baseSlider;
    widgets::ModulationSlider baseStrip;
    widgets::SmallLabel widthLabel{"Width"};
    widgets::TextBoxSlider widthSlider;
    widgets::ModulationSlider widthStrip;
    widgets::SmallLabel attackLabel{"Attack"};
    widgets::UnidirectionalKnob attackKnob{"Attack"};
    widgets::SmallLabel releaseLabel{"Release"};
    widgets::UnidirectionalKnob releaseKnob{"Release"};
    widgets::SmallLabel gainLabel{"Input Gain"};
    widgets::ListKnob gainKnob;
    VerticalHighResMeterSlider triggerLevel{"Trigger Level"};
    widgets::Led triggerLed;
    widgets::SmallLabel depthLabel{"Depth"};
    SolvenarBidirectionalHighResKnob depthKnob{"Depth"};
    widgets::SmallLabel destinationLabel{"Destination"};
    DestinationTrack destinationRow;
    widgets::SmallLabel modeLabel{"Follower Mode"};
    juce::ComboBox modeBox;

private:
    void writeMode();
    void showMode();
    void writeKnob(widgets::BaseKnob& knob, const juce::Identifier& id);

    ModulationPopupMenu popupMenu;
};
} // namespace linqora::solvenar
