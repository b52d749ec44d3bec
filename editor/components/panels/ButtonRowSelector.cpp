/*
 * Keeps a row of toggle buttons and one selected index in step. A click and a value from outside
 * both move the index and the lit button together, but only the click broadcasts a change. The
 * toggles are set without notification, so moving the light does not come back as another click.
 */
#include "editor/components/panels/ButtonRowSelector.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace linqora::editor_components
{
ButtonRowSelector::ButtonRowSelector(std::vector<std::unique_ptr<juce::Button>> rowButtons)
    : buttons(std::move(rowButtons))
{
    for (auto& button : buttons)
        addAndMakeVisible(*button);
    for (auto& button : buttons)
    {
        button->addListener(this);
        button->setRadioGroupId(1, juce::sendNotification);
    }
    // Matches the initial index 0; in an empty row the range check makes it do nothing.
    switchButton(0, true);
}

ButtonRowSelector::~ButtonRowSelector()
{
    for (auto& button : buttons)
        button->removeListener(this);
}

void ButtonRowSelector::switchButton(int index, bool on)
{
    if (index >= 0 && index < static_cast<int>(buttons.size()))
        buttons[static_cast<size_t>(index)]->setToggleState(on, juce::dontSendNotification);
}

void ButtonRowSelector::selectRadioButton(int index)
{
    if (buttons.empty())
        return;
    switchButton(selectedIndex, false);
    // The empty row has to be turned away first, as the clamp would otherwise get an upper bound
    // of -1, below its lower one.
    selectedIndex = std::clamp(index, 0, static_cast<int>(buttons.size()) - 1);
    switchButton(selectedIndex, true);
    repaint();
}

void ButtonRowSelector::buttonClicked(juce::Button* button)
{
    // An index of -1 is out of range here and switches nothing off.
    switchButton(selectedIndex, false);
    button->setToggleState(true, juce::dontSendNotification);
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [button](const auto& owned) { return owned.get() == button; });
    selectedIndex = found == buttons.end() ? -1 : static_cast<int>(found - buttons.begin());
    sendChangeMessage({});
}

void ButtonRowSelector::setTooltip(const juce::String& text)
{
    juce::SettableTooltipClient::setTooltip(text);
    for (auto& button : buttons)
        button->setTooltip(text);
}

void ButtonRowSelector::resized()
{
    if (buttons.empty())
        return;
    const int width = getWidth();
    const int height = std::max(std::min(getHeight(), 30) - 2, 0);
    // nearbyint rounds halves to the even integer in the default mode.
    const int cell = static_cast<int>(std::nearbyint(static_cast<double>(width) / static_cast<double>(buttons.size())));
    int x = 0;
    for (auto& button : buttons)
    {
        // Rounding up can overshoot: 11 pixels for two buttons give a cell of 6, so the second
        // gets the 5 left.
        const int w = std::max(std::min(cell, width - x), 0);
        button->setBounds(x + 1, 1, std::max(w - 2, 0), height);
        x += w;
    }
}
} // namespace linqora::editor_components
