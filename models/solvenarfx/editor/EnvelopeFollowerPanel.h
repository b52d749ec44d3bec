#pragma once

// The preset's envelope follower on the modulation tab: the band-pass
// detection filter (base and width as value boxes over modulation bars and
// as a draggable curve), attack, release, the input gain and the follower
// mode (one parameter: mode x 42 + gain), the trigger level with the
// follower's live input level and a trigger lamp, and two destinations with
// their depths. The lamp stays lit for 100 ms of the components' steady
// clock after the unit's last trigger.
//
// Threads: message thread, except the trigger subscriber's sample callback
// on the sample publisher's thread, which only sets its atomic flag.

#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "models/solvenar/editor/shared/DestinationTrack.h"
#include "models/solvenar/editor/shared/DraggedBand.h"
#include "models/solvenar/editor/shared/HighResSliders.h"
#include "models/solvenar/editor/shared/TriggerSubscriber.h"

#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/SmallIndicators.h"
#include "editor/widgets/TextBoxSliders.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <array>
#include <memory>

namespace linqora::solvenarfx
{
class EnvelopeFollowerPanel : public vostrel::Panel,
                              public foundation::SafeChangeListener,
                              public juce::Timer,
                              public juce::ComboBox::Listener
{
public:
    static constexpr int kRows = 2;

    EnvelopeFollowerPanel(SolvenarAudioProcessor& processor, Solvenar::Sound& preset);
    ~EnvelopeFollowerPanel() override;

    void setParameterIds();

    solvenar::TriggerSubscriber& getTriggerSubscriber() noexcept { return lamp.getSubscriber(); }
    EffectPanelBinding& getBinding() noexcept { return binding; }
    int getMode() const noexcept { return mode; }
    int getGain() const noexcept { return gain; }

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void timerCallback() override;
    void setHue(int newHue) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void showFromData(const juce::Identifier& id, int raw);
    void writeMode();
    void showMode();

    SolvenarAudioProcessor& processor;
    Solvenar::Sound& preset;
    int mode = 0;
    int gain = 0;
    solvenar::TriggerLamp lamp;

public:
    widgets::BPFilter graph;
    std::array<std::unique_ptr<solvenar::DestinationTrack>, kRows> destinationRows;
    widgets::SmallLabel filterHeading{"Base/Width Filter"};
    widgets::SmallLabel baseCaption{"Base"};
    widgets::SmallLabel widthCaption{"Width"};
    widgets::SmallLabel attackCaption{"Attack"};
    widgets::SmallLabel releaseCaption{"Release"};
    widgets::SmallLabel gainCaption{"Input Gain"};
    widgets::SmallLabel destination1Caption{"Destination 1"};
    widgets::SmallLabel destination2Caption{"Destination 2"};
    widgets::SmallLabel depth1Caption{"Depth"};
    widgets::SmallLabel depth2Caption{"Depth"};
    widgets::SmallLabel modeCaption{"Follower Mode"};
    widgets::TextBoxSlider baseSlider;
    widgets::TextBoxSlider widthSlider;
    widgets::ModulationSlider baseDisplay;
    widgets::ModulationSlider widthDisplay;
    widgets::UnidirectionalKnob attackKnob{"Attack"};
    widgets::UnidirectionalKnob releaseKnob{"Release"};
    solvenar::VerticalHighResMeterSlider triggerLevel{"Trigger Level"};
    widgets::ListKnob gainKnob;
    widgets::Led triggerLed;
    std::array<widgets::HighResultionTextBoxSlider, kRows> depthSliders;
    std::array<widgets::ModulationSlider, kRows> depthDisplays;
    juce::ComboBox modeBox;

private:
    juce::Identifier baseId, widthId, thresholdId, modeId;
    // Last: its handlers refer to the controls above.
    EffectPanelBinding binding;
};
} // namespace linqora::solvenarfx
