#pragma once

// Two more panels of the FX/MASTER tab over the kit's effect block: the
// master overdrive, and the external input's sends to chorus, delay and
// reverb, for a stereo input or, in dual mono, for the left and right inputs
// apart. They work as the effect panels do (bound once, highlight, menu,
// global-mode captions: bit 5 for the overdrive, bit 1 for the input).
// Message thread only.

#include "models/marrowin/editor/panels/EffectPanels.h"

#include "models/brennic/widgets/ConeSlider.h"

#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"

#include <array>

namespace linqora::marrowin
{
class MasterFxPanel : public EffectPanelBase, public juce::Slider::Listener
{
public:
    static constexpr int kModeBit = 5;

    explicit MasterFxPanel(MarrowinAudioProcessor& processor);
    ~MasterFxPanel() override;

    void setParameterIds();
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void timerCallback() override;
    void resized() override;

    widgets::SmallLabel overdriveLabel;
    widgets::OverdriveSlider overdriveSlider;
    juce::Identifier overdriveId;

protected:
    std::vector<std::pair<juce::Component*, juce::Identifier>> menuControls() const override;
};

class InputSendsPanel : public EffectPanelBase, public juce::Slider::Listener
{
public:
    static constexpr int kModeBit = 1;

    // One row of sends: to the chorus, the delay and the reverb.
    struct Row
    {
        Row(const juce::String& chorus, const juce::String& delay, const juce::String& reverb)
            : chorusLabel(chorus), delayLabel(delay), reverbLabel(reverb)
        {
        }

        widgets::SmallLabel chorusLabel, delayLabel, reverbLabel;
        brennic::ConeSlider chorusSlider;
        widgets::CircleSlider delaySlider;
        widgets::CubeSlider reverbSlider;
        juce::Identifier chorusId, delayId, reverbId;
    };

    explicit InputSendsPanel(MarrowinAudioProcessor& processor);
    ~InputSendsPanel() override;

    void setParameterIds();
    // Shows the right input's row and names the first row's sends left, or
    // hides it and names them stereo.
    void updateDualMono(bool dualMono);
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void timerCallback() override;
    void resized() override;

    std::array<Row, 2> rows;
    widgets::LabeledOnOffButton dualMonoButton;
    juce::Identifier stereoChorusId, stereoDelayId, stereoReverbId, dualMonoId;

protected:
    std::vector<std::pair<juce::Component*, juce::Identifier>> menuControls() const override;
};
} // namespace linqora::marrowin
