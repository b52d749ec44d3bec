/*
 * Paints three fixed decorations from the component's current size. The label lets the
 * look-and-feel draw its text and then adds the rule itself, measuring the text to know where the
 * rule begins. The divider fills two one-pixel rows from its own colour ids. The header lays logo,
 * name and subtitle side by side, each limited to the width the ones before it leave.
 */
#include "controlpanel/SmallWidgets.h"

#include "editor/widgets/Labels.h"
#include "editor/widgets/LookAndFeelVostrel.h"

namespace linqora::controlpanel
{
LinedSmallLabel::LinedSmallLabel(const juce::String& text) : juce::Label({}, text)
{
    setFont(juce::Font("Grotesk Text 75", kBaseTextHeight, juce::Font::plain));
    setMinimumHorizontalScale(1.0f);
    setBorderSize(juce::BorderSize<int>(0));
    setOpaque(false);
}

void LinedSmallLabel::paint(juce::Graphics& g)
{
    auto* family = dynamic_cast<widgets::LookAndFeelVostrel*>(&getLookAndFeel());
    if (family == nullptr)
        return;
    family->drawLabelWithLookAndFeel(g, *this, findColour(widgets::smallLabelBackgroundColourId),
                                     findColour(widgets::smallLabelTextColourId));
    const float textWidth = getFont().getStringWidthFloat(getText());
    // Integer halving keeps the rule on a whole row: a height of 15 gives 7, not 7.5.
    const float y = static_cast<float>(getHeight() / 2);
    g.setColour(juce::Colour(kRuleColour));
    g.drawLine(textWidth + 8.0f, y, static_cast<float>(getWidth()), y);
}

void Separator::paint(juce::Graphics& g)
{
    if (getWidth() == 0)
        return;
    g.setColour(findColour(upperRowColourId));
    g.fillRect(0, 0, getWidth(), 1);
    g.setColour(findColour(lowerRowColourId));
    g.fillRect(0, 1, getWidth(), 1);
}

HeaderBar::HeaderBar(std::unique_ptr<juce::Drawable> logoDrawable) : logo(std::move(logoDrawable)) {}

void HeaderBar::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll(juce::Colour(kBackground));
    const int logoRight = std::min(w, 38);
    if (logo != nullptr)
        logo->drawWithin(g, juce::Rectangle<int>(2, 4, logoRight - 4, h - 4).toFloat(),
                         juce::RectanglePlacement::centred, 1.0f);
    g.setColour(juce::Colour(kTextColour));
    // With w = 200 the logo area ends at 38, the name takes 80 and the subtitle 82. With w = 100
    // only 62 remain, so the name takes them all and the subtitle gets 0.
    const int rest = std::max(0, w - logoRight);
    const int nameWidth = std::min(rest, 80);
    g.setFont(juce::Font("Grotesk Text 75", 14.0f, juce::Font::bold));
    g.drawText("Linqora ", logoRight, 2, nameWidth, h, juce::Justification::centredLeft, false);
    g.setFont(juce::Font("Grotesk Text 55", 14.0f, juce::Font::plain));
    g.drawText("/ Control Panel", logoRight + nameWidth, 2, rest - nameWidth, h, juce::Justification::centredLeft,
               false);
}
} // namespace linqora::controlpanel
