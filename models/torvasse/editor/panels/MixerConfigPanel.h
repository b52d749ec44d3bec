#pragma once

// The configuration of a Torvasse track's mix: one switch, "Velocity to
// volume", which decides whether note velocity scales the sound's volume. It
// follows the sound through the processor's update timer and lights up when
// the unit changes it; nothing is written until bindParameters. Message
// thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Panel.h"
#include "models/torvasse/editor/common/ModulationPopupMenu.h"
#include "models/torvasse/editor/panels/SwitchGlow.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;

class MixerConfigPanel : public vostrel::Panel,
                         public editor_core::MachineDataObject::Listener<int>,
                         public juce::Button::Listener,
                         public juce::Timer
{
public:
    MixerConfigPanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& sound);
    ~MixerConfigPanel() override;

    // The sound's velocity mode from now on, its default on double-click.
    void bindParameters();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void buttonClicked(juce::Button* button) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void timerCallback() override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

    ModulationPopupMenu& getPopupMenu() noexcept { return menu; }

    widgets::LabeledOnOffButton velocitySwitch{"Velocity to volume"};
    SwitchGlow glow{velocitySwitch};

private:
    editor_core::MachineDataObject& sound;
    juce::Identifier velocityId;
    ModulationPopupMenu menu;
};
} // namespace linqora::torvasse
