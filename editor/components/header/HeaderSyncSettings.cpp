/*
 * Keeps a combo box and one integer property of the plug-in state in step, in both directions. A
 * choice in the box goes through comboBoxChanged into the state, and a change message from the
 * state comes back through changeListenerCallback into the box. The constructor fills the box and
 * selects the stored mode before it listens to either side, so setting up writes nothing back.
 */
#include "editor/components/header/HeaderSyncSettings.h"

#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>

namespace linqora::editor_components
{
namespace ids = foundation::ids;

std::vector<HeaderSyncSettings::Entry> HeaderSyncSettings::defaultEntries()
{
    return {{"No sync", 1}, {"Clock", 2}, {"Clock+Transport", 3}};
}

HeaderSyncSettings::HeaderSyncSettings(std::shared_ptr<editor_core::PluginState> state,
                                       juce::AudioProcessor::WrapperType wrapper, std::vector<Entry> entries)
    : pluginState(std::move(state)), wrapperType(wrapper)
{
    modeBox.setColour(juce::ComboBox::backgroundColourId, juce::Colour(0xff2b2b2b));
    for (const auto& entry : entries)
        modeBox.addItem(entry.text, entry.id);
    // Ids start at 1 because a combo box uses 0 for "nothing selected": stored mode 0 selects id
    // 1.
    modeBox.setSelectedId(pluginState->getIntProperty(ids::SyncMode, 0) + 1, juce::dontSendNotification);
    addAndMakeVisible(caption);
    addAndMakeVisible(modeBox);
    modeBox.addListener(this);
    pluginState->addChangeListener(this);
}

HeaderSyncSettings::~HeaderSyncSettings()
{
    pluginState->removeChangeListener(this);
    modeBox.removeListener(this);
}

void HeaderSyncSettings::resized()
{
    if (wrapperType == juce::AudioProcessor::wrapperType_Standalone)
    {
        caption.setBounds({});
        modeBox.setBounds({});
        return;
    }
    const int w = getWidth();
    const int margin = std::min(w, 4);
    const int captionWidth = std::clamp(w - margin, 0, 32);
    caption.setBounds(margin, 0, captionWidth, getHeight());
    // At width 148 the margin is 4, the caption 32 and the room 112, which puts the box at 4 + 32
    // + 2 = 38.
    const int room = std::min(w - margin - captionWidth, 112);
    modeBox.setBounds(margin + captionWidth + (room - 108) / 2, (getHeight() - 16) / 2, 108, 16);
}

void HeaderSyncSettings::comboBoxChanged(juce::ComboBox* box)
{
    // A box left without a selection (a mode it has no item for) still
    // reports a change; that is no choice of the user's.
    if (box != &modeBox || modeBox.getSelectedId() == 0)
        return;
    pluginState->setIntProperty(ids::SyncMode, modeBox.getSelectedId() - 1);
}

void HeaderSyncSettings::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != pluginState.get() || source->getCurrentMessage() != ids::SyncMode)
        return;
    const int mode = pluginState->getIntProperty(ids::SyncMode, 0);
    foundation::getGlobalLogger()->info("sync mode is {}", mode);
    // A mode outside 0..kHighestMode leaves the box as it was. The asynchronous notification ends
    // in comboBoxChanged, which writes the mode now selected to the state.
    if (mode >= 0 && mode <= kHighestMode)
        modeBox.setSelectedId(mode + 1, juce::sendNotificationAsync);
}
} // namespace linqora::editor_components
