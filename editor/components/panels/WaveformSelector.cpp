/*
 * Keeps a grid of radio buttons and the selected index together. A click updates the index and
 * posts a change message, whereas setSelectedIndex posts none, so values set from code are not
 * echoed to listeners. Buttons get their bounds in resized, so one added later waits for the next
 * layout.
 */
#include "editor/components/panels/WaveformSelector.h"

#include "editor/widgets/IconFonts.h"

#include <algorithm>

namespace linqora::editor_components
{
// At least one button per row, because resized divides by perRow.
WaveformSelector::WaveformSelector(int buttonsPerRow, int glyphBottomInset)
    : perRow(std::max(buttonsPerRow, 1)), bottomInset(glyphBottomInset)
{
}

WaveformSelector::~WaveformSelector()
{
    for (auto* button : buttons)
        button->removeListener(this);
}

void WaveformSelector::addButton(const juce::String& glyph, const juce::String& tooltip)
{
    auto* button = buttons.add(std::make_unique<widgets::ColourfulFontButton>(
        glyph, [](float height) { return widgets::getVostrelIconFont(height); }));
    button->setClickingTogglesState(true);
    // JUCE applies a radio group among children of the same parent, so several selectors can all
    // use group 1.
    button->setRadioGroupId(1);
    button->addListener(this);
    button->glyphBottomInset = bottomInset;
    button->setTooltip(tooltip);
    addAndMakeVisible(button);
}

void WaveformSelector::setSelectedIndex(int index)
{
    if (index < 0)
        return;
    selectedIndex = index;
    if (index < buttons.size())
        buttons[index]->setToggleState(true, juce::dontSendNotification);
}

void WaveformSelector::buttonClicked(juce::Button* button)
{
    const int index = buttons.indexOf(static_cast<widgets::ColourfulFontButton*>(button));
    if (index >= 0)
        selectedIndex = index;
    // Sent even when the clicked button was already the selected one.
    sendChangeMessage();
}

void WaveformSelector::resized()
{
    const int count = buttons.size();
    if (count == 0)
        return;
    // Rounds up, so five buttons at two per row give (5 + 1) / 2 = 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    const int rowHeight = getHeight() / rows;
    const int columnWidth = getWidth() / perRow;
    int y = 0;
    for (int row = 0; row < rows; ++row)
    {
        const int h = std::min(rowHeight, getHeight() - y);
        int x = 0;
        for (int i = row * perRow; i < std::min((row + 1) * perRow, count); ++i)
        {
            const int w = std::min(columnWidth, getWidth() - x);
            // Leaves a one-pixel margin on each side; the clamp keeps cells under two pixels from
            // getting a negative size.
            buttons[i]->setBounds(x + 1, y + 1, std::max(w - 2, 0), std::max(h - 2, 0));
            x += w;
        }
        y += h;
    }
}
} // namespace linqora::editor_components
