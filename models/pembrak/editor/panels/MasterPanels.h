#pragma once

// Two small panels of the FX track's master section on the kit's FX object:
// the external input's level, balance (pan for mono inputs) and sends, whose
// texts follow the input mode of the settings; and the master overdrive
// knob. Each shows its captions inverted while the project's global settings
// of its section are in force. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/editor/panels/FxPanelSupport.h"
#include "models/pembrak/editor/panels/GlobalModeWatcher.h"
#include "models/pembrak/model/WembelInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class MasterInputPanel : public vostrel::Panel,
                         public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                         public juce::Slider::Listener,
                         public widgets::BaseKnob::Listener,
                         public juce::Timer
{
public:
    static constexpr int kGlobalModeBit = 1;

    MasterInputPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~MasterInputPanel() override;

    void listenToParameters();
    // The tooltips and the pan caption of the input mode in force.
    void updateModeTexts();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void settingsValueChanged(const juce::Identifier& id, int value);
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics&) override {}
    void resized() override;

    const ModulationPopupMenu& getModulationMenu() const noexcept { return modulationMenu; }
    bool isInGlobalMode() const noexcept { return globalMode; }
    bool isStereo() const noexcept { return stereo; }
    std::vector<juce::Component*> captions();

    WembelAudioProcessor& processor;
    editor_core::MachineDataObject& fx;
    ModulationPopupMenu modulationMenu;
    widgets::SmallLabel levelLabel, panLabel, reverbLabel, delayLabel;
    widgets::UniHighResKnob levelKnob;
    widgets::DuodirectionalKnob panKnob;
    widgets::CircleSlider delaySlider;
    widgets::CubeSlider reverbSlider;

    const juce::Identifier modeId{"Settings_ExternalInMonoStereoMode"};
    const juce::Identifier levelId{"FX_ExtInInputLevel"};
    const juce::Identifier balanceId{"FX_ExtInInputBalance"};
    const juce::Identifier delaySendId{"FX_ExtInDelaySend"};
    const juce::Identifier reverbSendId{"FX_ExtInReverbSend"};
    const juce::Identifier maskId{"Settings_GlobalModeMask"};

private:

    bool stereo = true;
    bool globalMode = false;
    SettingsWatcher settings;
};

class MasterOverdrivePanel : public vostrel::Panel,
                             public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                             public juce::Timer
{
public:
    static constexpr int kGlobalModeBit = 2;

    explicit MasterOverdrivePanel(WembelAudioProcessor& processor);
    ~MasterOverdrivePanel() override;

    // The drive as a gain: 0 .. 64 as 0.00 .. 1.00, up to 9.85 at 124, then
    // "10.0", "10.5" and "11.0"; nothing outside 0 .. 127.
    static juce::String overdriveText(double position);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void settingsValueChanged(const juce::Identifier& id, int value);
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void resized() override;

    const ModulationPopupMenu& getModulationMenu() const noexcept { return modulationMenu; }
    bool isInGlobalMode() const noexcept { return globalMode; }

    WembelAudioProcessor& processor;
    editor_core::MachineDataObject& fx;
    const juce::Identifier overdriveId{"FX_AmpOverdrive"};
    widgets::SmallLabel caption;
    widgets::ListKnob knob;
    ModulationPopupMenu modulationMenu;
    const juce::Identifier maskId{"Settings_GlobalModeMask"};

private:
    bool globalMode = false;
    GlobalModeWatcher settings;
};
} // namespace linqora::pembrak
