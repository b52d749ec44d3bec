/*
 * Checks the small header controls in two ways: by calling their text functions and factory
 * directly, and by painting components into an image and probing single pixels. The painting tests
 * share render(), which needs the component to have its size and look-and-feel already. Expected
 * line colours are taken from the look by the component's own hue, so they follow the palette,
 * while positions are worked out from the component's size.
 */
#include "editor/components/header/SmallControls.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
TEST(OscillatorConfig, TextsAndSymbolsByValue)
{
    // Both ends of each band of twenty are tried: 19 still gives "+", 20 already gives "R". From
    // 80 up the text is "Error", and below zero it is empty.
    const std::pair<int, const char*> texts[] = {{0, "+"},  {19, "+"}, {20, "R"},     {39, "R"},   {40, "F"},
                                                 {59, "F"}, {60, "FR"}, {79, "FR"}, {80, "Error"}, {500, "Error"},
                                                 {-1, ""}};
    for (const auto& [value, text] : texts)
        EXPECT_EQ(getOscillatorConfigText(value), text) << value;
    // Symbols repeat every ten values and change every two, so 10 gives "X" like 0, and 79 gives
    // "W" like 9.
    const std::pair<int, const char*> symbols[] = {{0, "X"}, {1, "X"}, {2, "S"}, {3, "S"}, {4, "Z"}, {6, ":"},
                                                   {8, "W"}, {9, "W"}, {10, "X"}, {79, "W"}, {-3, ""}};
    for (const auto& [value, symbol] : symbols)
        EXPECT_EQ(getOscillatorConfigSymbol(value), symbol) << value;
}

// Renders a component under the family's look-and-feel.
juce::Image render(juce::Component& component)
{
    // The image starts out transparent, so a probed pixel has a colour only where the component
    // painted.
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
    return image;
}

TEST(OscillatorConfig, EvenValuesCarryTheUnderline)
{
    widgets::LookAndFeelVostrel look;
    OscillatorConfigComponent knob;
    knob.setLookAndFeel(&look);
    knob.setRange(0.0, 79.0, 1.0);
    knob.setSize(60, 60);
    const auto lineColour = look.getHueColours(knob.hue).bright;
    for (const int value : {4, 5})
    {
        SCOPED_TRACE(value);
        knob.setValue(value, juce::dontSendNotification);
        const auto image = render(knob);
        // The line's middle, (W - 12) / 2 + 6, at (H - 12) / 2 + 13.
        EXPECT_EQ(image.getPixelAt(30, 37) == lineColour, value % 2 == 0);
        // The corner shows the background for both values, so a missing line can't be mistaken for
        // a knob that painted nothing.
        EXPECT_EQ(image.getPixelAt(2, 2), juce::Colour(0xff1e1e1e));
    }
    knob.setLookAndFeel(nullptr);
}

TEST(TitleWithLine, LinesRunFromTheEdgesToJustBesideTheTitle)
{
    widgets::LookAndFeelVostrel look;
    TitleWithLine title("FILTER");
    title.setLookAndFeel(&look);
    title.setSize(200, 20);
    EXPECT_FLOAT_EQ(title.font.getHeight(), 10.0f);
    const auto line = look.getHueColours(title.hue).dim;
    const int textWidth = static_cast<int>(std::ceil(title.font.getStringWidthFloat("FILTER")));
    // The title is centred, so the probes are placed from its measured width and hold for whatever
    // font is found.
    const int x0 = (200 - textWidth) / 2;
    const auto image = render(title);
    struct Probe
    {
        const char* what;
        int x;
        bool onLine;
    };
    const Probe probes[] = {
        {"left edge margin", 2, false},     {"left line", 10, true},
        {"left line end", x0 - 6, true},    {"gap before the title", x0 - 2, false},
        {"gap after the title", x0 + textWidth + 2, false}, {"right line", x0 + textWidth + 8, true},
        {"right line end", 194, true},      {"right edge margin", 198, false},
    };
    for (const auto& p : probes)
    {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(image.getPixelAt(p.x, 10) == line, p.onLine);
    }
    title.setLookAndFeel(nullptr);
}

TEST(SectionTabButton, ATogglingRadioTabJoinedAtItsBottom)
{
    const auto button = makeSectionTabButton("SYNTH");
    EXPECT_EQ(button->getButtonText(), "SYNTH");
    EXPECT_EQ(button->getTooltip(), "");
    EXPECT_TRUE(button->getClickingTogglesState());
    EXPECT_EQ(button->getRadioGroupId(), 3);
    EXPECT_EQ(button->getComponentID(), "SectionBtn");
    // 8 is juce::Button::ConnectedOnBottom.
    EXPECT_EQ(button->getConnectedEdgeFlags(), 8);
}
} // namespace
} // namespace linqora::editor_components
