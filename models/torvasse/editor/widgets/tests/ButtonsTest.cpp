/*
 * Checks the colour lookup and the preview, edit and scene buttons by reading their properties and
 * single pixels of what they paint. The fixture supplies the family look-and-feel, so the expected
 * values are that look-and-feel's colours unless a test sets its own. Pixel positions are tied to
 * the sizes the tests give the buttons: a change of size, inset or scale in a button moves them.
 * The last test paints the buttons in several states into one picture.
 */
#include "models/torvasse/editor/widgets/Buttons.h"
#include "models/torvasse/editor/widgets/WidgetColours.h"
#include "models/torvasse/editor/widgets/tests/WidgetTesting.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <gtest/gtest.h>

namespace linqora::torvasse
{
namespace
{
using testing::paintOnly;

class TorvasseButtonsTest : public testing::FamilyLookAndFeelTest
{
};

TEST_F(TorvasseButtonsTest, EveryColourIdResolvesThroughTheLookAndFeelElseThePalette)
{
    juce::Component onFamily;
    juce::LookAndFeel_V4 plain;
    juce::Component onPlain;
    // Stands for a look-and-feel that knows none of the ids, so each lookup on this component has
    // to end in the palette.
    onPlain.setLookAndFeel(&plain);
    for (const auto& colour : widgetColourTable())
    {
        SCOPED_TRACE(colour.use);
        // Keeps the next comparison meaningful: with an id the look-and-feel lacks, widgetColour
        // would answer from the palette and not from the look-and-feel.
        ASSERT_TRUE(lookAndFeel.isColourSpecified(colour.id));
        EXPECT_EQ(widgetColour(onFamily, colour.id), lookAndFeel.findColour(colour.id));
        EXPECT_EQ(widgetColour(onPlain, colour.id), hueShade(colour.hue, colour.shade));
        EXPECT_TRUE(widgetColour(onPlain, colour.id).isOpaque());
    }
    // The family's values behind the ids the graphs and buttons paint with.
    EXPECT_EQ(widgetColour(onFamily, sceneButtonOnColourId).getARGB(), 0xff2dbce6u);
    EXPECT_EQ(widgetColour(onFamily, distGraphBackgroundColourId).getARGB(), 0xff1e1e1eu);
    // A component's own colour wins; an id of no table is black.
    onPlain.setColour(previewButtonColourId, juce::Colours::red);
    EXPECT_EQ(widgetColour(onPlain, previewButtonColourId), juce::Colours::red);
    EXPECT_EQ(widgetColour(onPlain, 0x2401000).getARGB(), 0xff000000u);
    // Lets go of the local look-and-feel before the function ends, so that the component holds no
    // pointer to it whatever order the two locals are declared in.
    onPlain.setLookAndFeel(nullptr);
}

TEST_F(TorvasseButtonsTest, PreviewButtonDrawsOnlyTheTriangleAndItsSeparator)
{
    PreviewButton button;
    EXPECT_TRUE(button.getName().isEmpty());
    EXPECT_FALSE(button.getWantsKeyboardFocus());
    EXPECT_EQ(button.findColour(juce::TextButton::buttonColourId), juce::Colours::transparentBlack);
    EXPECT_TRUE(button.getTooltip().startsWith("Click and hold this button to preview the sample."));

    button.setSize(40, 20);
    // Starts fully transparent, so an alpha of 0 further down means that the button painted
    // nothing there.
    juce::Image image(juce::Image::ARGB, 40, 20, true);
    {
        // The inner scope ends the Graphics object, and with it the drawing, before the pixels are
        // read.
        juce::Graphics g(image);
        button.paintButton(g, false, false);
    }
    // The triangle scaled by 2 and moved by (10, -5): corners (17.8, 5.6),
    // (17.8, 16.4), (27.3, 10.9).
    EXPECT_EQ(image.getPixelAt(21, 11).getARGB(), 0xfff0f0f0u);
    EXPECT_EQ(image.getPixelAt(15, 11).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(29, 11).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(21, 3).getAlpha(), 0);
    // The separator: the right column below the first row.
    for (const int y : {1, 10, 19})
        EXPECT_EQ(image.getPixelAt(39, y).getARGB(), 0x33000000u) << y;
    // Leaving out row 0 makes the separator 19 pixels high on a button of 20.
    EXPECT_EQ(image.getPixelAt(39, 0).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(38, 10).getAlpha(), 0);

    // One pixel high: no separator.
    button.setSize(40, 1);
    juce::Image flat(juce::Image::ARGB, 40, 1, true);
    {
        juce::Graphics g(flat);
        button.paintButton(g, false, false);
    }
    // With the first row left out, a height of 1 leaves 0 rows to draw.
    EXPECT_EQ(flat.getPixelAt(39, 0).getAlpha(), 0);
}

TEST_F(TorvasseButtonsTest, PreviewButtonBrightensUnderTheMouseAndDarkensWhilePressed)
{
    PreviewButton button;
    button.setColour(previewButtonColourId, juce::Colour::fromHSV(0.3f, 0.5f, 0.6f, 1.0f));
    struct Case
    {
        bool over, down;
        float brightness;
    };
    // From 0.6, the mouse over the button gives 0.6 x 1.3 = 0.78, and a press with the mouse over
    // it 0.6 x 0.8 = 0.48. Pressed without the mouse over it, the button keeps its colour.
    const Case cases[] = {
        {false, false, 0.6f},
        {false, true, 0.6f},
        {true, false, 0.78f},
        {true, true, 0.48f},
    };
    // The tolerance covers the rounding of a colour to 8 bits a channel, which moves the
    // brightness by up to about 0.004.
    for (const auto& c : cases)
        EXPECT_NEAR(button.iconColour(c.over, c.down).getBrightness(), c.brightness, 0.01f) << c.over << c.down;
    // Capped at full brightness.
    button.setColour(previewButtonColourId, juce::Colour::fromHSV(0.3f, 0.5f, 0.9f, 1.0f));
    // 0.9 x 1.3 would be 1.17, above the range of a brightness.
    EXPECT_NEAR(button.iconColour(true, false).getBrightness(), 1.0f, 0.01f);
}

TEST_F(TorvasseButtonsTest, EditButtonIsTheFontAwesomePencilToggle)
{
    EditButton button(7);
    EXPECT_EQ(button.index, 7);
    const auto text = button.getButtonText().toStdString();
    // toStdString gives UTF-8, so the glyph is compared byte by byte.
    EXPECT_EQ(text, "\xEF\x81\x84");
    EXPECT_TRUE(button.getClickingTogglesState());
    EXPECT_EQ(button.findColour(widgets::fontButtonBackgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ(button.findColour(widgets::fontButtonBackgroundOnColourId), juce::Colours::transparentBlack);
    EXPECT_EQ(button.findColour(widgets::fontButtonGlyphColourId).getARGB(), 0xff787878u);
    EXPECT_EQ(button.findColour(widgets::fontButtonGlyphOnColourId).getARGB(), 0xfff0f0f0u);
    button.setSize(24, 20);
    button.setVisible(true);
    testing::click(button);
    EXPECT_TRUE(button.getToggleState());
}

TEST_F(TorvasseButtonsTest, SceneButtonFillsWhenOnAndOutlinesWhenOff)
{
    SceneButton button(3);
    EXPECT_EQ(button.sceneNumber, 3);
    EXPECT_EQ(button.getComponentID(), "selectorbtn");
    EXPECT_FALSE(button.getWantsKeyboardFocus());
    EXPECT_TRUE(button.getClickingTogglesState());
    // An opaque component must fill its whole area itself, since JUCE does not paint what lies
    // behind it.
    EXPECT_TRUE(button.isOpaque());
    // The text button's four colours are the look-and-feel's scene colours.
    const std::pair<int, int> copied[] = {
        {juce::TextButton::buttonColourId, sceneButtonColourId},
        {juce::TextButton::buttonOnColourId, sceneButtonOnColourId},
        {juce::TextButton::textColourOffId, sceneButtonTextColourId},
        {juce::TextButton::textColourOnId, sceneButtonTextOnColourId},
    };
    for (const auto& [textButtonId, sceneId] : copied)
        EXPECT_EQ(button.findColour(textButtonId), lookAndFeel.findColour(sceneId)) << textButtonId;

    button.setButtonText("12");
    button.setSize(40, 30);
    // The outline is read two pixels in from the edges: x 2, x 37 (40 - 1 - 2) and y 2. Row 6 and
    // the middle are already the fill, so the outline is a thin ring with the edge outside it.
    const auto off = paintOnly(button);
    EXPECT_EQ(off.getPixelAt(20, 15).getARGB(), 0xff1e1e1eu);
    EXPECT_EQ(off.getPixelAt(2, 15).getARGB(), 0xff656565u);
    EXPECT_EQ(off.getPixelAt(37, 15).getARGB(), 0xff656565u);
    EXPECT_EQ(off.getPixelAt(20, 2).getARGB(), 0xff656565u);
    EXPECT_EQ(off.getPixelAt(20, 6).getARGB(), 0xff1e1e1eu);

    button.setToggleState(true, juce::dontSendNotification);
    const auto on = paintOnly(button);
    // No text: the whole inside is the lit fill.
    EXPECT_EQ(
        widgets::testing::countPixels(on, {4, 4, 32, 22}, [](juce::Colour c) { return c.getARGB() != 0xff2dbce6u; }),
        0);
}

// Makes no comparison of its own; the picture is for looking at. Of the four scene buttons only
// the second is on, and of the two edit buttons the second.
TEST_F(TorvasseButtonsTest, PictureOfTheButtons)
{
    testing::Board board(300, 70);
    for (int i = 0; i < 3; ++i)
        board.add<PreviewButton>({10 + 40 * i, 10, 40, 20});
    board.add<EditButton>({140, 10, 24, 20}, 1);
    board.add<EditButton>({170, 10, 24, 20}, 2).setToggleState(true, juce::dontSendNotification);
    for (int i = 0; i < 4; ++i)
        board.add<SceneButton>({10 + 44 * i, 36, 40, 24}, i + 1).setToggleState(i == 1, juce::dontSendNotification);
    testing::writePicture(board, "buttons.png");
}
} // namespace
} // namespace linqora::torvasse
