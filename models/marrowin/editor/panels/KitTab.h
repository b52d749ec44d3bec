#pragma once

// The sound editor's "FX/MASTER" page: the kit-wide chorus, delay and
// reverb, the master overdrive, the input sends, the voice allocation and
// the mixer, each in a titled static panel, with the six "Global Mode"
// switches that tell the unit which of the mix levels, the external input,
// the chorus, the delay, the reverb and the master overdrive follow the
// project's settings rather than the pattern's. The mixer panel arranges the
// strips and shows the external input as one stereo strip or, in dual mono,
// two mono strips.
//
// Both follow their data objects through the processor's data-update timer;
// a switch writes the whole mask as the tab last knew it. Message thread
// only.

#include "models/marrowin/editor/panels/EffectPanels.h"
#include "models/marrowin/editor/panels/MasterPanels.h"
#include "models/marrowin/editor/panels/MixerStrips.h"
#include "models/marrowin/editor/panels/VoiceAllocationPanel.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::marrowin
{
class MarrowinAudioProcessor;

class MixerPanel : public vostrel::Panel, public editor_core::MachineDataObject::Listener<int, juce::Identifier>
{
public:
    static constexpr int kTracks = 4;
    static constexpr int kInputMeterGroup = 5;
    static constexpr int kSlot = 48;
    static constexpr int kSlotInset = 2;
    static constexpr int kGroupGap = 26;
    static constexpr int kInputGap = 24;
    static constexpr int kPatternGap = 28;
    static constexpr int kPatternWidth = 44;
    static constexpr int kSideInset = 8;
    static constexpr int kTop = 10;

    explicit MixerPanel(MarrowinAudioProcessor& processor);

    void setDualMono(bool dualMono);
    bool isDualMono() const noexcept { return dualMono; }
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;

    std::array<std::unique_ptr<MRChannelComponent>, kTracks> trackStrips;
    std::array<std::unique_ptr<MRFXChannelComponent>, 3> fxStrips;
    std::array<std::unique_ptr<MRInputChannelComponent>, 2> inputStrips;
    std::unique_ptr<MRPatternChannelComponent> patternStrip;

private:
    bool dualMono = false;
    juce::Identifier dualMonoId;
};

class KitTab : public juce::Component,
               public juce::Button::Listener,
               public editor_core::MachineDataObject::Listener<int, juce::Identifier>
{
public:
    using DataListener = editor_core::MachineDataObject::Listener<int, juce::Identifier>;

    static constexpr int kBackgroundColourId = 0x2000100;
    static constexpr int kSwitchHue = 15;
    static constexpr int kSwitches = 6;

    explicit KitTab(MarrowinAudioProcessor& processor);
    ~KitTab() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void buttonClicked(juce::Button* button) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;

    int getGlobalModeMask() const noexcept { return globalModeMask; }

    vostrel::StaticPanel chorusPanel, delayPanel, inputSendsPanel, masterPanel, reverbPanel, voiceAllocationPanel,
        mixerPanel;
    widgets::LabeledOnOffButton mixGlobalButton, inputGlobalButton, chorusGlobalButton, delayGlobalButton,
        reverbGlobalButton, masterGlobalButton;
    widgets::SmallLabel masterGlobalLabel;

    // The switches in the order of their bits, 0 to 5.
    std::array<widgets::LabeledOnOffButton*, kSwitches> switches() noexcept
    {
        return {&mixGlobalButton,   &inputGlobalButton,  &chorusGlobalButton,
                &delayGlobalButton, &reverbGlobalButton, &masterGlobalButton};
    }

    template <typename Content>
    Content& content(vostrel::StaticPanel& panel)
    {
        return *dynamic_cast<Content*>(panel.getContent());
    }

private:
    int globalModeMask = 0;
    juce::Identifier globalModeId;
};
} // namespace linqora::marrowin
