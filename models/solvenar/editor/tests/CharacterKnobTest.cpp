/*
 * Checks the knob with its eight surrounding radio buttons: the layout in pixels, the look of the
 * connecting lines and the change message after a click. The tests reach the buttons directly and
 * read colours from snapshots, so their points depend on the layout the first test fixes.
 */
#include "models/solvenar/editor/CharacterKnob.h"

#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/WidgetBoard.h"

#include <gtest/gtest.h>

namespace linqora::solvenar
{
namespace
{
using namespace widgets::testing;

// Each test gets its own fixture and so a knob with no button chosen. The base class is
// constructed before the knob and destroyed after it.
class CharacterKnobTest : public FamilyLookAndFeelTest
{
protected:
    CharacterKnob knob;
};

TEST_F(CharacterKnobTest, EightButtonsAroundAKnobAt384By172)
{
    ASSERT_EQ(knob.getBounds(), juce::Rectangle<int>(0, 0, 384, 172));
    knob.resized();
    struct Case
    {
        const char* text;
        juce::Rectangle<int> bounds;
    };
    // The order runs clockwise from the bottom left: up the left side, then down the right. Rows
    // are 43 pixels apart (35 high and 8 between), and the right column ends at 273 + 107 = 380,
    // the same 4 pixels from the edge as the left one.
    const Case cases[] = {
        {"Clean Boost", {4, 133, 107, 35}},   {"Saturation", {4, 90, 107, 35}},   {"Enhancement", {4, 47, 107, 35}},
        {"Mid Drive", {4, 4, 107, 35}},       {"Rough Crunch", {273, 4, 107, 35}}, {"Classic Dist", {273, 47, 107, 35}},
        {"Round Fuzz", {273, 90, 107, 35}},   {"High Gain", {273, 133, 107, 35}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(knob.buttons[i]->getButtonText(), cases[i].text);
        EXPECT_EQ(knob.buttons[i]->getBounds(), cases[i].bounds) << cases[i].text;
        EXPECT_EQ(knob.buttons[i]->getRadioGroupId(), 1);
        EXPECT_FALSE(knob.buttons[i]->getToggleState()) << "nothing chosen yet";
    }
    EXPECT_EQ(knob.getKnobCentre(), juce::Point<int>(192, 86));
    // The disc is centred on the knob's centre: 192 - 78 / 2 = 153 and 86 - 78 / 2 = 47.
    EXPECT_EQ(knob.getDiscBounds(), juce::Rectangle<int>(153, 47, 78, 78));
    EXPECT_TRUE(knob.isOpaque());
}

TEST_F(CharacterKnobTest, AClickMovesTheChoiceAndSendsOneChangeMessage)
{
    Board board(384, 172);
    board.addAndMakeVisible(knob);
    knob.buttons[2]->setToggleState(true, juce::dontSendNotification);
    ChangeMessageCounter counter(knob);
    ASSERT_EQ(counter.take(), 0);

    // Button 6's line runs left from its button at its middle row.
    const juce::Point<int> onLine(262, 90 + 35 / 2);
    // The point is (262, 107), 11 pixels left of the button's edge at 273, so the snapshot shows
    // the line and not the button.
    EXPECT_EQ(snapshotOf(knob).getPixelAt(onLine.x, onLine.y), juce::Colour(0xff2b2b2b)) << "off: colour 2";

    click(*knob.buttons[6]);
    // Comparing all eight states also proves that button 2, chosen before, went off.
    EXPECT_EQ(togglesOf(knob.buttons), (std::vector<bool>{false, false, false, false, false, false, true, false}));
    EXPECT_EQ(counter.take(), 1);
    const auto image = snapshotOf(knob);
    EXPECT_EQ(image.getPixelAt(onLine.x, onLine.y), juce::Colour(0xfff0f0f0)) << "on: colour 0";
    const auto disc = knob.getDiscBounds();
    EXPECT_EQ(image.getPixelAt(disc.getCentreX(), disc.getCentreY()), knob.findColour(0x2000100))
        << "the disc hides the lines' inner ends";

    click(*knob.buttons[6]);
    EXPECT_TRUE(knob.buttons[6]->getToggleState()) << "a radio choice stays on";
    EXPECT_EQ(counter.take(), 1);
}

TEST_F(CharacterKnobTest, Picture)
{
    // In the grey hue a chosen button's text is its own fill colour; the
    // character panel colours the knob.
    knob.setHue(1);
    // Makes the picture show one chosen button among seven that are off.
    knob.buttons[5]->setToggleState(true, juce::dontSendNotification);
    writePicture(knob, "character-knob.png");
}
} // namespace
} // namespace linqora::solvenar
