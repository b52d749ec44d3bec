/*
 * Ties one toggle switch to a sound's stored velocity mode, where 1 means on and any other value
 * shows as off. Clicks and double-clicks write to the sound, while valueChanged brings stored
 * values back to the switch without notification, so they are not written again. The glow is
 * restarted there and faded by the timer.
 */
#include "models/torvasse/editor/panels/MixerConfigPanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::torvasse
{
MixerConfigPanel::MixerConfigPanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& data)
    : editor_core::MachineDataObject::Listener<int>(processor, &data, {}), sound(data),
      menu(processor.getKit(), data.getTrackIndex().value_or(0), true)
{
    velocitySwitch.setTooltip("On - the volume will correspond linearly to velocity.\nOff - velocity will not affect "
                              "the volume of the Sound.");
    velocitySwitch.addListener(this);
    addAndMakeVisible(velocitySwitch);
    // Listening to the nested components as well lets mouseDown and mouseDoubleClick see clicks
    // that land on the switch, which is why both convert the position to this panel's coordinates.
    addMouseListener(this, true);
    startTimer(33);
}

MixerConfigPanel::~MixerConfigPanel()
{
    stopTimer();
    removeMouseListener(this);
    velocitySwitch.removeListener(this);
}

void MixerConfigPanel::bindParameters()
{
    velocityId = Sound_VelocityVolMode;
    addParameterIds({velocityId});
}

void MixerConfigPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id.isNull() || id != velocityId)
        return;
    const bool on = value == 1;
    // A click has already flipped the switch by the time its value comes back here, so it does not
    // glow; only a value that differs from what is shown does.
    if (velocitySwitch.getToggleState() != on)
        glow.restart();
    velocitySwitch.setToggleState(on, juce::dontSendNotification);
}

void MixerConfigPanel::buttonClicked(juce::Button* button)
{
    if (button == &velocitySwitch)
        setValueFromGui(velocityId, velocitySwitch.getToggleState() ? 1 : 0);
}

void MixerConfigPanel::mouseDown(const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown() || velocityId.isNull()
        || ! velocitySwitch.getBounds().contains(event.getEventRelativeTo(this).getPosition()))
        return;
    menu.setParameterName(velocityId);
    editor_components::showParameterPopupMenu(sound, menu, *this);
}

void MixerConfigPanel::mouseDoubleClick(const juce::MouseEvent& event)
{
    // Without a stored default nothing changes. Otherwise the switch is set first and the value
    // written after it, so its return causes no glow.
    int stored = 0;
    if (velocityId.isNull() || ! velocitySwitch.getBounds().contains(event.getEventRelativeTo(this).getPosition())
        || ! sound.getDefaultValue(velocityId, stored))
        return;
    velocitySwitch.setToggleState(stored == 1, juce::dontSendNotification);
    setValueFromGui(velocityId, stored);
}

void MixerConfigPanel::timerCallback() { glow.fade(); }

void MixerConfigPanel::paintOverChildren(juce::Graphics& g) { glow.paint(g, widgets::hueColoursOf(*this, hue).bright); }

void MixerConfigPanel::resized()
{
    // The margins are 12 at the sides and 20 above and below; a panel narrower than 24 gives a
    // width of 0, not a negative one.
    velocitySwitch.setBounds(12, 20, std::max(getWidth() - 24, 0), std::max(getHeight() - 40, 0));
}
} // namespace linqora::torvasse
