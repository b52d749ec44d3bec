/*
 * Keeps a strip of lettered bank buttons, starting at A, with one of them lit and its place held
 * in selectedIndex. A click and selectBank both move the light in the same way, but only a click
 * sends a change message, so a bank set from code is not reported back as a user's choice.
 */
#include "models/quillon2/editor/panels/SampleSelector.h"

namespace linqora::quillon2
{
BankSelector::BankSelector()
{
    for (int bank = 0; bank < kBanks; ++bank)
    {
        auto button = std::make_unique<widgets::ColorfulActionButton>(juce::String::charToString(
                                                                           static_cast<juce::juce_wchar>('A' + bank)),
                                                                       juce::String());
        button->addListener(this);
        button->setRadioGroupId(kRadioGroup);
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }
    buttons.front()->setToggleState(true, juce::dontSendNotification);
}

BankSelector::~BankSelector()
{
    for (auto& button : buttons)
        button->removeListener(this);
}

void BankSelector::buttonClicked(juce::Button* clicked)
{
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [clicked](const auto& button) { return button.get() == clicked; });
    if (found == buttons.end())
        return;
    // Off before on: in the other order, a click on the button already lit would leave it dark.
    // Such a click still sends the change message.
    buttons[static_cast<size_t>(selectedIndex)]->setToggleState(false, juce::dontSendNotification);
    clicked->setToggleState(true, juce::dontSendNotification);
    selectedIndex = static_cast<int>(found - buttons.begin());
    sendChangeMessage({});
}

void BankSelector::selectBank(int bank)
{
    // A bank outside the strip leaves the selection as it was.
    if (bank < 0 || bank >= static_cast<int>(buttons.size()))
        return;
    buttons[static_cast<size_t>(selectedIndex)]->setToggleState(false, juce::dontSendNotification);
    buttons[static_cast<size_t>(bank)]->setToggleState(true, juce::dontSendNotification);
    selectedIndex = bank;
    repaint();
}

void BankSelector::setHue(int newHue)
{
    HasHue::setHue(newHue);
    const auto face = widgets::hueColoursOf(*this, newHue).dim;
    for (auto& button : buttons)
        button->setColour(widgets::actionButtonColourId, face);
}

void BankSelector::setTooltip(const juce::String& newTooltip)
{
    juce::SettableTooltipClient::setTooltip(newTooltip);
    // The buttons cover nearly the whole strip, so the pointer rests on them and not on the
    // selector; each needs the text itself.
    for (auto& button : buttons)
        button->setTooltip(newTooltip);
}

void BankSelector::resized()
{
    // Whole pixels only: a remainder smaller than kBanks stays free at the right end, and each
    // button gives up one pixel as a gap.
    const int share = getWidth() / kBanks;
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds(static_cast<int>(i) * share, 0, std::max(share - 1, 0), getHeight());
}
} // namespace linqora::quillon2
