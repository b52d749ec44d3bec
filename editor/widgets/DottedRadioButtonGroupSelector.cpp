/*
 * Builds the option buttons and keeps the selected index in step with them. Control runs two ways:
 * a click lets the button switch itself on, then its onClick stores the index and sends the change
 * message, while setSelectedIndex sets the toggles without any notification. The selector owns the
 * buttons, so the bare this in their callbacks stays valid as long as they exist.
 */
#include "editor/widgets/DottedRadioButtonGroupSelector.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <algorithm>
#include <utility>

namespace linqora::widgets
{
namespace
{
constexpr int kDotColumn = 16;
constexpr float kDotSize = 8.0f;
// JUCE applies a radio group among the children of one parent, so several selectors can share this
// number without switching each other off.
constexpr int kRadioGroup = 1;
const juce::Colour kCaptionColour(0xfffafafa);
} // namespace

DottedRadioGroupButton::DottedRadioGroupButton(const juce::String& caption) : LabeledOnOffButton(caption)
{
    // Only the dot and the caption are drawn: the list shows what lies beneath.
    setOpaque(false);
}

void DottedRadioGroupButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool)
{
    auto* vostrel = dynamic_cast<LookAndFeelVostrel*>(&getLookAndFeel());
    if (vostrel == nullptr)
        return;
    const auto& colours = vostrel->getHueColours(hue);
    const int w = getWidth();
    const int h = getHeight();
    // In a button narrower than the column this keeps the caption's width at 0 instead of below
    // it.
    const int dotColumn = std::min(w, kDotColumn);

    g.setColour(isMouseOverButton || getToggleState() ? colours.bright : colours.dim);
    // The 8-pixel dot is centred in its column: in a button 20 pixels high it sits at (4, 6).
    g.fillEllipse(static_cast<float>((dotColumn - 8) / 2), static_cast<float>((h - 8) / 2), kDotSize, kDotSize);

    g.setColour(kCaptionColour);
    // The height of 10 has no effect, as withPointHeight replaces it.
    g.setFont(juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain).withPointHeight(vostrel->fontPointHeight - 1.0f));
    g.drawText(getButtonText(), juce::Rectangle<int>(dotColumn, 0, w - dotColumn, h),
               juce::Justification::centredLeft, true);
}

DottedRadioButtonGroupSelector::DottedRadioButtonGroupSelector(std::vector<ButtonConfig> options)
{
    addOptions(options);
}

void DottedRadioButtonGroupSelector::addOptions(const std::vector<ButtonConfig>& options)
{
    for (size_t i = 0; i < options.size(); ++i)
    {
        auto button = std::make_unique<DottedRadioGroupButton>(juce::String(options[i].caption));
        button->setClickingTogglesState(true);
        button->setRadioGroupId(kRadioGroup);
        // A click on the option already on selects it again: the panel then
        // writes the value once more.
        button->onClick = [this, index = static_cast<int>(i)] {
            selectedIndex = index;
            sendChangeMessage();
        };
        button->setTooltip(juce::String(options[i].tooltip));
        addAndMakeVisible(*button);
        optionButtons.push_back(std::move(button));
    }
}

void DottedRadioButtonGroupSelector::setSelectedIndex(int index)
{
    // Stored as given, even outside the list, so getSelectedIndex can return an index for which
    // getOption gives null.
    selectedIndex = index;
    // Switching one button on would clear its siblings, but an index outside the list switches
    // none on, so all are cleared first.
    for (auto& button : optionButtons)
        button->setToggleState(false, juce::dontSendNotification);
    if (auto* selected = getOption(index))
        selected->setToggleState(true, juce::dontSendNotification);
}

DottedRadioGroupButton* DottedRadioButtonGroupSelector::getOption(int index) const
{
    if (index < 0 || index >= getNumOptions())
        return nullptr;
    return optionButtons[static_cast<size_t>(index)].get();
}

void DottedRadioButtonGroupSelector::resized()
{
    // Without options the division below would be by zero. With 3 options in 100 pixels every row
    // gets 33.
    if (optionButtons.empty())
        return;
    const int rowHeight = getHeight() / getNumOptions();
    for (int i = 0; i < getNumOptions(); ++i)
        optionButtons[static_cast<size_t>(i)]->setBounds(0, i * rowHeight, getWidth(), rowHeight);
}
} // namespace linqora::widgets
