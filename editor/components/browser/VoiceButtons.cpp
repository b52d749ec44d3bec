/*
 * Lays out a row of toggles, one per model track, and reduces clicks on them to one index,
 * selectedVoice, with -1 for none. Both buttonClicked and clearSelection set the index and the
 * toggle states before they broadcast, so a listener that reads either on the change message finds
 * them in step.
 */
#include "editor/components/browser/VoiceButtons.h"

namespace linqora::editor_components
{
VoiceButtons::VoiceButtons(const editor_core::ComponentsModelInterface& model)
{
    for (int i = 0; i < model.getNumTracks(); ++i)
    {
        auto button = std::make_unique<widgets::ColorfulActionButton>(model.getTrackShortName(i), "");
        button->setClickingTogglesState(true);
        button->setTooltip("Filter the sounds by voice.");
        button->addListener(this);
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }
}

VoiceButtons::~VoiceButtons()
{
    for (auto& button : buttons)
        button->removeListener(this);
}

void VoiceButtons::resized()
{
    if (buttons.empty())
        return;
    // Integer division: 12 buttons in 100 px get cells of 8 px, each button 6 px wide after its 1
    // px margins, and 4 px stay empty at the right. The empty check above also guards this
    // division against zero.
    const int cell = getWidth() / static_cast<int>(buttons.size());
    int x = 0;
    int widthLeft = getWidth();
    for (auto& button : buttons)
    {
        const int w = std::min(widthLeft, cell);
        button->setBounds(x + 1, 1, std::max(w - 2, 0), std::max(getHeight() - 2, 0));
        x += w;
        widthLeft -= w;
    }
}

void VoiceButtons::buttonClicked(juce::Button* button)
{
    int index = -1;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        if (buttons[static_cast<size_t>(i)].get() == button)
            index = i;
    if (index < 0)
        return;
    // One at a time by hand: a radio group would switch the previous button
    // off with a click message of its own, and so announce twice.
    if (index == selectedVoice)
    {
        selectedVoice = -1;
        button->setToggleState(false, juce::dontSendNotification);
    }
    else
    {
        selectedVoice = index;
        // No notification here, or each button switched off would call back into buttonClicked and
        // change the selection again.
        for (auto& other : buttons)
            other->setToggleState(other.get() == button, juce::dontSendNotification);
    }
    sendChangeMessage({});
}

void VoiceButtons::clearSelection()
{
    for (auto& button : buttons)
        button->setToggleState(false, juce::dontSendNotification);
    selectedVoice = -1;
    sendChangeMessage({});
}
} // namespace linqora::editor_components
