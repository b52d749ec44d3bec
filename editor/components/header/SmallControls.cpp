/*
 * Draws a title between two lines, sets up section tabs and paints a knob's whole-number value as
 * text and marks. The knob's paint reads that one number four ways: the run of 20 picks the text,
 * the half of the run picks the left mark, (value / 2) % 5 picks the right mark, and an even value
 * adds a bar. The value 57 therefore shows "F", ":" and ":" without a bar. Together these readings
 * give 0..79 eighty different pictures.
 */
#include "editor/components/header/SmallControls.h"

#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <array>
#include <cmath>

namespace linqora::editor_components
{
namespace
{
constexpr int kSectionTabRadioGroup = 3;

// An index outside 0..3 yields a transparent colour, so the title vanishes while paint still draws
// its lines in the dim entry.
juce::Colour paletteColour(const widgets::HueColours& entry, int index)
{
    switch (index)
    {
        case 0: return entry.bright;
        case 1: return entry.medium;
        case 2: return entry.dim;
        case 3: return entry.dark;
        default: return juce::Colours::transparentBlack;
    }
}
} // namespace

TitleWithLine::TitleWithLine(const juce::String& text)
    : title(text), font(juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain))
{
}

void TitleWithLine::paint(juce::Graphics& g)
{
    const auto& entry = widgets::hueColoursOf(*this, hue);
    const int w = getWidth();
    const int h = getHeight();
    const int textWidth = static_cast<int>(std::ceil(font.getStringWidthFloat(title)));
    // With a width of 200 and a title 60 wide, x0 is 70, so the lines run from 4 to 66 and from
    // 134 to 196.
    const int x0 = (w - textWidth) / 2;
    g.setColour(paletteColour(entry, colourIndex));
    g.setFont(font);
    g.drawText(title, x0, 0, textWidth, h, juce::Justification::centred, false);
    g.setColour(entry.dim);
    const float y = static_cast<float>(h) / 2.0f;
    g.drawLine(4.0f, y, static_cast<float>(x0 - 4), y, 2.0f);
    g.drawLine(static_cast<float>(x0 + textWidth + 4), y, static_cast<float>(w - 4), y, 2.0f);
}

std::unique_ptr<widgets::CustomSectionTabButton> makeSectionTabButton(const juce::String& text)
{
    auto button = std::make_unique<widgets::CustomSectionTabButton>(text, juce::String());
    button->setClickingTogglesState(true);
    // Sibling buttons with this id switch each other off, and a click on the lit tab leaves it
    // lit.
    button->setRadioGroupId(kSectionTabRadioGroup);
    button->setComponentID("SectionBtn");
    button->setConnectedEdges(juce::Button::ConnectedOnBottom);
    return button;
}

juce::String getOscillatorConfigText(int value)
{
    static const std::array<juce::String, 4> texts{"+", "R", "F", "FR"};
    if (value < 0)
        return {};
    if (value >= 80)
        return "Error";
    return texts[static_cast<size_t>(value / 20)];
}

juce::String getOscillatorConfigSymbol(int value)
{
    static const std::array<juce::String, 5> symbols{"X", "S", "Z", ":", "W"};
    // Division truncates towards zero, so -1 still gives "X", while -2 gives index -1 and an empty
    // string.
    const int index = (value / 2) % 5;
    return index < 0 ? juce::String() : symbols[static_cast<size_t>(index)];
}

void OscillatorConfigComponent::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int value = static_cast<int>(getValue());
    g.fillAll(juce::Colour(0xff1e1e1e));
    g.setColour(widgets::hueColoursOf(*this, hue).bright);
    g.setFont(juce::Font("Grotesk Text 55", 14.0f, juce::Font::plain));
    g.drawText(getOscillatorConfigText(value), getLocalBounds(), juce::Justification::centred, false);

    g.setFont(widgets::getVostrelIconFont(15.0f));
    const int y = (h - 16) / 2 - 17;
    g.drawText(value % 20 >= 10 ? ":" : "X", (w - 16) / 2 - 10, y, 16, 16, juce::Justification::centred, false);
    g.drawText(getOscillatorConfigSymbol(value), (w - 16) / 2 + 10, y, 16, 16, juce::Justification::centred, false);
    if (value % 2 == 0)
        g.fillRect((w - 12) / 2, (h - 12) / 2 + 13, 12, 1);
}
} // namespace linqora::editor_components
