/*
 * Checks the rows of choice buttons and the button with an arrow: which button is on, which index
 * the row reports, where the buttons lie and how they are coloured. The tests drive a row from two
 * sides, with clicks as the user and with setSelectedIndex as the unit, and a ChangeMessageCounter
 * shows that a click sends one message while the unit's value sends none. The expected button
 * states come from one helper, onlyOn, and are compared as a whole list, so a second button left
 * on is caught too. The last test paints all the widgets into one picture.
 */
#include "models/brennic/widgets/SelectorButtons.h"

#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/WidgetBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
using widgets::testing::ChangeMessageCounter;
using widgets::testing::boundsOf;
using widgets::testing::click;
using widgets::testing::togglesOf;

// Builds the expected toggle states of a row with one button on. A negative index gives a list
// with none on; any other index must be below count.
std::vector<bool> onlyOn(size_t count, int index)
{
    std::vector<bool> result(count, false);
    if (index >= 0)
        result[static_cast<size_t>(index)] = true;
    return result;
}

class BrennicSelectEnvelopeShape : public widgets::testing::FamilyLookAndFeelTest
{
};

// What the user clicks, starting from an index the unit set, and what the
// row then holds: the index, which shape button and whether RESTART and
// INFINITE are on, and how many change messages went out.
TEST_F(BrennicSelectEnvelopeShape, ClicksCombineShapeAndRestartIntoOneIndex)
{
    // The special targets are negative so that they cannot meet a shape button's number, 0 to 5.
    enum Target
    {
        restart = -1,
        infinite = -2
    };
    struct Step
    {
        int target; // a shape button, or RESTART or INFINITE
        int index;
        int shapeOn;
        bool restartOn;
        bool infiniteOn;
    };
    struct Case
    {
        const char* name;
        int startIndex;
        std::vector<Step> steps;
    };
    // The index is twice the shape, plus one for RESTART: shape 3 with RESTART is 2 * 3 + 1 = 7,
    // and shape 4 without it is 8. Choosing shape 4 from index 1 keeps RESTART and gives 9.
    // INFINITE is no part of the index, so index 7 stays 7 while the flag flips. A click on the
    // shape already on leaves everything as it was but still sends a message.
    const Case cases[] = {
        {"restart on and off keeps the shape", 6, {{restart, 7, 3, true, false}, {restart, 6, 3, false, false}}},
        {"a shape keeps restart", 1, {{4, 9, 4, true, false}}},
        {"a shape without restart", 0, {{5, 10, 5, false, false}, {0, 0, 0, false, false}}},
        {"the shape already on", 8, {{4, 8, 4, false, false}}},
        {"infinite leaves the index", 7, {{infinite, 7, 3, true, true}, {infinite, 7, 3, true, false}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SelectEnvelopeShape row;
        row.setSize(300, 24);
        row.setSelectedIndex(c.startIndex);
        // Created after the start index is set, so only the clicks of the steps are counted.
        ChangeMessageCounter messages(row);
        // The steps share one row, and each starts from the state the step before left behind.
        for (const auto& step : c.steps)
        {
            // The casts give the three branches one common type, juce::Button. The target is used
            // as a position in shapeButtons only in the last branch, where it is not negative.
            juce::Button& button = step.target == restart    ? static_cast<juce::Button&>(row.restartButton)
                                   : step.target == infinite ? static_cast<juce::Button&>(row.infiniteButton)
                                                             : *row.shapeButtons[static_cast<size_t>(step.target)];
            click(button);
            // Each step expects one message of its own, so the count is taken after every click.
            EXPECT_EQ(messages.take(), 1);
            EXPECT_EQ(row.getSelectedIndex(), step.index);
            EXPECT_EQ(togglesOf(row.shapeButtons), onlyOn(6, step.shapeOn));
            EXPECT_EQ(row.restartButton.getToggleState(), step.restartOn);
            EXPECT_EQ(row.isInfinite(), step.infiniteOn);
        }
    }
}

TEST_F(BrennicSelectEnvelopeShape, SettingTheIndexSwitchesButtonsSilently)
{
    struct Case
    {
        int index;
        int shapeOn;
        bool restartOn;
    };
    // Odd indices switch RESTART on: 5 is shape 2 with it, 11 is shape 5 with it, and 6 is shape 3
    // without. Going from 11 to 6 also checks that RESTART is switched off again.
    const Case cases[] = {{5, 2, true}, {0, 0, false}, {11, 5, true}, {6, 3, false}};
    SelectEnvelopeShape row;
    ChangeMessageCounter messages(row);
    EXPECT_EQ(row.getSelectedIndex(), 0);
    EXPECT_EQ(togglesOf(row.shapeButtons), onlyOn(6, 0));
    for (const auto& c : cases)
    {
        row.setSelectedIndex(c.index);
        EXPECT_EQ(row.getSelectedIndex(), c.index);
        EXPECT_EQ(togglesOf(row.shapeButtons), onlyOn(6, c.shapeOn)) << c.index;
        EXPECT_EQ(row.restartButton.getToggleState(), c.restartOn) << c.index;
    }
    // Read once at the end, so it covers all four changes together.
    EXPECT_EQ(messages.take(), 0);
}

TEST_F(BrennicSelectEnvelopeShape, ShapeButtonsCarryTheirGlyphsAndTooltips)
{
    SelectEnvelopeShape row;
    const std::vector<std::string> glyphs{"Z", "]", "^", "v", "w", "x"};
    // Stops the test here if the count is wrong, since the loop and the lines after it index the
    // buttons.
    ASSERT_EQ(row.shapeButtons.size(), glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        EXPECT_EQ(row.shapeButtons[i]->getButtonText().toStdString(), glyphs[i]);
        EXPECT_EQ(row.shapeButtons[i]->glyphHeight, 20);
        // Sharing a JUCE radio group is what makes one shape button go off when another goes on;
        // RESTART and INFINITE toggle on their own.
        EXPECT_EQ(row.shapeButtons[i]->getRadioGroupId(), 2);
    }
    EXPECT_TRUE(row.shapeButtons[1]->getTooltip().startsWith("The standard envelope shape."));
    EXPECT_TRUE(row.shapeButtons[4]->getTooltip().startsWith("Full attack, linear decay/release."));
    EXPECT_EQ(row.restartButton.getButtonText(), "RESTART");
    EXPECT_EQ(row.restartButton.getTooltip(), "Toggle envelope restart.");
    EXPECT_EQ(row.infiniteButton.getButtonText(), "INFINITE");
    EXPECT_EQ(row.infiniteButton.getTooltip(), "Toggle infinite release.");
}

// RESTART, the six shapes, INFINITE with what is left; too narrow, the shapes
// and then INFINITE shrink to nothing, never below.
TEST_F(BrennicSelectEnvelopeShape, LaysOutRestartShapesAndInfinite)
{
    struct Case
    {
        int width;
        int restartWidth;
        int shapeWidth;
        juce::Rectangle<int> infinite;
    };
    // RESTART takes 56 and INFINITE aims for 60; the shapes share the rest. At 200 that is 84 / 6
    // = 14 each. At 300 it is 184 / 6 = 30.67, rounded to 31, so INFINITE starts at 56 + 186 = 242
    // and gets 58. At 117 only 1 px is left to share, the shapes round to 0 and INFINITE takes all
    // 61. At 40 RESTART itself is cut to the row's width.
    const Case cases[] = {
        {200, 56, 14, {140, 0, 60, 20}}, {300, 56, 31, {242, 0, 58, 20}}, {117, 56, 0, {56, 0, 61, 20}},
        {100, 56, 0, {56, 0, 44, 20}},   {40, 40, 0, {40, 0, 0, 20}},     {0, 0, 0, {0, 0, 0, 20}},
    };
    for (const auto& c : cases)
    {
        SelectEnvelopeShape row;
        row.setSize(c.width, 20);
        EXPECT_EQ(row.restartButton.getBounds(), juce::Rectangle<int>(0, 0, c.restartWidth, 20)) << c.width;
        std::vector<juce::Rectangle<int>> shapes;
        // Shape buttons stand edge to edge after RESTART. With a shape width of 0 all six collapse
        // onto its right edge.
        for (int i = 0; i < 6; ++i)
            shapes.emplace_back(c.restartWidth + i * c.shapeWidth, 0, c.shapeWidth, 20);
        EXPECT_EQ(boundsOf(row.shapeButtons), shapes) << c.width;
        EXPECT_EQ(row.infiniteButton.getBounds(), c.infinite) << c.width;
    }
}

class BrennicSelectOscillatorWaveform : public widgets::testing::FamilyLookAndFeelTest
{
};

// The constructor's flag changes the glyph and tooltip of button 6 only; the other glyphs are the
// same in both rows.
TEST_F(BrennicSelectOscillatorWaveform, TheSeventhSourceFollowsTheVariant)
{
    struct Case
    {
        bool feedback;
        const char* glyph;
        const char* tooltip;
    };
    const Case cases[] = {
        {true, "T", "Select FEEDBACK FROM FILTER 1."},
        {false, "U", "Select NEIGHBOUR oscillator as source."},
    };
    for (const auto& c : cases)
    {
        SelectOscillatorWaveform row(c.feedback);
        ASSERT_EQ(row.buttons.size(), 8u);
        EXPECT_EQ(row.buttons[6]->getButtonText(), c.glyph);
        EXPECT_EQ(row.buttons[6]->getTooltip(), c.tooltip);
        std::string glyphs;
        for (const auto& button : row.buttons)
            glyphs += button->getButtonText().toStdString();
        // The glyphs are joined in button order, so a swapped pair fails as surely as a wrong
        // glyph.
        EXPECT_EQ(glyphs, std::string("W132_`") + c.glyph + "V");
        EXPECT_EQ(row.buttons[0]->getTooltip(), "Select SAW wave.");
        EXPECT_EQ(row.buttons[7]->getTooltip(), "Turn OFF the sound source.");
    }
}

TEST_F(BrennicSelectOscillatorWaveform, GlyphInsetsDependOnTheSource)
{
    SelectOscillatorWaveform row(true);
    // Both lists are indexed by source, the same numbers that getSelectedIndex reports: 0 to 3
    // have a bottom inset of 1, 4 to 6 the wider margin of 2, and 7, the off button, margin 1 with
    // no bottom inset.
    const std::vector<int> margins{1, 1, 1, 1, 2, 2, 2, 1};
    const std::vector<int> bottoms{1, 1, 1, 1, 0, 0, 0, 0};
    for (size_t i = 0; i < row.buttons.size(); ++i)
    {
        EXPECT_EQ(row.buttons[i]->glyphInset, margins[i]) << i;
        EXPECT_EQ(row.buttons[i]->glyphBottomInset, bottoms[i]) << i;
        // The glyph fills its inset area.
        EXPECT_LT(row.buttons[i]->glyphHeight, 1) << i;
    }
}

TEST_F(BrennicSelectOscillatorWaveform, AClickSelectsAndTellsOnceTheUnitsValueSilently)
{
    SelectOscillatorWaveform row(false);
    row.setSize(198, 24);
    ChangeMessageCounter messages(row);

    click(*row.buttons[3]);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(row.getSelectedIndex(), 3);
    EXPECT_EQ(togglesOf(row.buttons), onlyOn(8, 3));

    click(*row.buttons[7]);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(row.getSelectedIndex(), 7);
    EXPECT_EQ(togglesOf(row.buttons), onlyOn(8, 7));

    // From here on the index is set by the unit. The message count is read only at the end, so it
    // has to stay at zero through all three calls.
    row.setSelectedIndex(5);
    EXPECT_EQ(row.getSelectedIndex(), 5);
    EXPECT_EQ(togglesOf(row.buttons), onlyOn(8, 5));
    // Valid indices run from 0 to 7. One past the end and -1 are both ignored, and button 5 stays
    // on.
    row.setSelectedIndex(8);
    row.setSelectedIndex(-1);
    EXPECT_EQ(row.getSelectedIndex(), 5);
    EXPECT_EQ(togglesOf(row.buttons), onlyOn(8, 5));
    EXPECT_EQ(messages.take(), 0);
}

TEST_F(BrennicSelectOscillatorWaveform, EightEqualCellsLeaveTheRestEmpty)
{
    struct Case
    {
        int width;
        int cell;
    };
    // At 200 the cells are 24 wide, not 25, which leaves 8 px empty at the right; at 198 the same
    // cells leave 6. A row of 5 px gives cells without width rather than negative ones.
    for (const auto& c : {Case{200, 24}, Case{198, 24}, Case{86, 10}, Case{5, 0}})
    {
        SelectOscillatorWaveform row(true);
        row.setSize(c.width, 22);
        std::vector<juce::Rectangle<int>> cells;
        for (int i = 0; i < 8; ++i)
            cells.emplace_back(i * c.cell, 0, c.cell, 22);
        EXPECT_EQ(boundsOf(row.buttons), cells) << c.width;
    }
}

// Every button takes the hue and draws its glyph or text, while off, in the
// hue's dimmed brightest colour; the row itself fills with the hue's dark shade.
TEST_F(BrennicSelectOscillatorWaveform, TheHueColoursEveryButton)
{
    SelectOscillatorWaveform row(true);
    row.setSize(200, 24);
    // Tested beside the waveform row because its buttons are of two kinds, which keep their text
    // colour under different colour ids.
    SUBOscSelector sub;
    row.setHue(14);
    sub.setHue(14);
    const auto dimmed = widgets::dimmedHueColour(lookAndFeel.getHueColours(14).bright);
    EXPECT_EQ(row.hue, 14);
    EXPECT_EQ(sub.hue, 14);
    for (const auto& button : row.buttons)
    {
        EXPECT_EQ(button->hue, 14);
        EXPECT_EQ(button->findColour(widgets::colourfulFontButtonGlyphColourId), dimmed);
    }
    for (const auto& button : sub.buttons)
    {
        // The reference form of dynamic_cast throws if a button does not take a hue, so a button
        // of a wrong kind cannot slip through.
        EXPECT_EQ(dynamic_cast<widgets::HasHue&>(*button).hue, 14);
        // The list holds plain juce::Button pointers, so the real type has to be found at run time
        // before the right colour id can be asked for.
        const bool glyph = dynamic_cast<widgets::ColourfulFontButton*>(button.get()) != nullptr;
        const int colourId = glyph ? static_cast<int>(widgets::colourfulFontButtonGlyphColourId)
                                   : static_cast<int>(widgets::actionButtonTextColourId);
        EXPECT_EQ(button->findColour(colourId), dimmed);
    }
    const auto image = widgets::testing::paintOnly(row);
    // Eight cells of 24 px end at x 192, so x 197 lies in the strip that no button covers and
    // shows the row's own fill.
    EXPECT_EQ(image.getPixelAt(197, 2), lookAndFeel.getHueColours(14).dark);
}

class BrennicSUBOscSelector : public widgets::testing::FamilyLookAndFeelTest
{
};

// Five buttons of 40 px take 200 of the 208 px. The width is fixed at this size rather than a
// fifth of the row, which would be 41.6.
TEST_F(BrennicSUBOscSelector, FiveChoicesInFortyPixelButtons)
{
    SUBOscSelector sub;
    sub.setSize(208, 24);
    const std::vector<std::string> texts{"OFF", "|", "[", "}", "5th"};
    ASSERT_EQ(sub.buttons.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
    {
        EXPECT_EQ(sub.buttons[i]->getButtonText().toStdString(), texts[i]);
        EXPECT_EQ(sub.buttons[i]->getWidth(), 40) << i;
        EXPECT_EQ(sub.buttons[i]->getHeight(), 24) << i;
        EXPECT_TRUE(sub.buttons[i]->getTooltip().isNotEmpty()) << i;
    }
    // Glyph buttons for the three waveforms, text buttons for OFF and 5th.
    EXPECT_EQ(dynamic_cast<widgets::ColourfulFontButton*>(sub.buttons[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<widgets::ColourfulFontButton*>(sub.buttons[2].get()), nullptr);
    EXPECT_TRUE(sub.buttons[1]->getTooltip().contains("ONE OCTAVE"));
    EXPECT_TRUE(sub.buttons[4]->getTooltip().contains("perfect fifth"));
    EXPECT_EQ(sub.labelPlacement, 4);
    EXPECT_TRUE(sub.label.getTooltip().startsWith("Sets the oscillator's Sub Oscillator waveform"));

    // The counter is attached after the layout checks, so only the click that follows is counted.
    ChangeMessageCounter messages(sub);
    click(*sub.buttons[3]);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(sub.getSelectedIndex(), 3);
    EXPECT_EQ(togglesOf(sub.buttons), onlyOn(5, 3));
}

class BrennicButtonWithArrow : public widgets::testing::FamilyLookAndFeelTest
{
};

TEST_F(BrennicButtonWithArrow, TextAndArrowAreasFollowTheSize)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<float> text;
        juce::Rectangle<int> arrow;
    };
    // The text inset is 4 px on each side below a height of 20 and 7.5 from there on: a width of
    // 30 leaves 30 - 15 = 15, and a width of 6 is held at 0. The arrow is always 10 x 6 and
    // centred in height. On wide buttons it starts 17 px before the right edge, 100 - 17 = 83. On
    // the narrow ones it is centred, so at width 6 it starts at (6 - 10) / 2 = -2 and hangs over
    // both sides.
    const Case cases[] = {
        {100, 18, {4.0f, 4.0f, 92.0f, 10.0f}, {83, 6, 10, 6}},
        {30, 24, {7.5f, 7.5f, 15.0f, 9.0f}, {13, 9, 10, 6}},
        // From a height of 20 the wider inset; never a negative area.
        {100, 20, {7.5f, 7.5f, 85.0f, 5.0f}, {83, 7, 10, 6}},
        {10, 12, {4.0f, 4.0f, 2.0f, 4.0f}, {0, 3, 10, 6}},
        {6, 24, {7.5f, 7.5f, 0.0f, 9.0f}, {-2, 9, 10, 6}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ButtonWithArrow::textArea(c.width, c.height), c.text) << c.width << " x " << c.height;
        EXPECT_EQ(ButtonWithArrow::arrowArea(c.width, c.height), c.arrow) << c.width << " x " << c.height;
    }
}

// Name and text are checked apart because JUCE keeps them apart: a later setButtonText leaves the
// name alone.
TEST_F(BrennicButtonWithArrow, StartsAsNoneOnTheDarkBackground)
{
    ButtonWithArrow button;
    EXPECT_EQ(button.getButtonText(), "None");
    EXPECT_EQ(button.getName(), "None");
    EXPECT_FALSE(button.isOpen);
    EXPECT_TRUE(button.isOpaque());
    EXPECT_EQ(button.findColour(ButtonWithArrow::backgroundColourId), juce::Colour(0xff1e1e1e));
}

// An outline in the background's colour is drawn grey instead; any other in
// its own colour.
TEST_F(BrennicButtonWithArrow, AnOutlineThatWouldVanishTurnsGrey)
{
    struct Case
    {
        juce::uint32 outline;
        juce::uint32 drawn;
    };
    // The first outline equals the button's default background, the second differs from it; the
    // background itself is left at its default in both.
    for (const auto& c : {Case{0xff1e1e1e, 0xff646464}, Case{0xffd03020, 0xffd03020}})
    {
        ButtonWithArrow button;
        button.setSize(100, 18);
        button.setColour(ButtonWithArrow::outlineColourId, juce::Colour(c.outline));
        juce::Image image(juce::Image::ARGB, 100, 18, true);
        {
            // The inner block ends the Graphics object, and with it the drawing, before pixels are
            // read from the image.
            juce::Graphics g(image);
            button.paintButton(g, false, false);
        }
        // The first pixel lies on the left edge, halfway down, and belongs to the outline. The
        // second lies one row inside the top edge and must already be background, so the outline
        // is 1 px thick there.
        EXPECT_EQ(image.getPixelAt(0, 9).getARGB(), c.drawn);
        EXPECT_EQ(image.getPixelAt(50, 1).getARGB(), 0xff1e1e1eu);
    }
}

// A plain TEST without the family fixture, so it installs the look-and-feel itself and has to take
// it away again at the end.
TEST(BrennicSelectorPictures, EveryRowAndTheArrowButton)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        widgets::testing::Board board(560, 150);
        // At a width of 200 the shape buttons are only 14 px wide, against (320 - 56 - 60) / 6 =
        // 34 in the second row. Index 7 shows shape 3 with RESTART on, and the second row's index
        // 8 shows shape 4 without it.
        auto& shapes = board.add<SelectEnvelopeShape>({10, 10, 200, 24});
        shapes.setHue(11);
        shapes.setSelectedIndex(7);
        // INFINITE is not carried by the index, so its button is switched directly, without a
        // notification.
        shapes.infiniteButton.setToggleState(true, juce::dontSendNotification);
        // As wide as the panels make it: room for the shapes' 20-px glyphs.
        auto& plain = board.add<SelectEnvelopeShape>({230, 10, 320, 24});
        plain.setHue(13);
        plain.setSelectedIndex(8);

        auto& sub = board.add<SUBOscSelector>({10, 45, 208, 24});
        sub.setHue(14);
        sub.setSelectedIndex(2, false);
        // The two waveform rows differ in the constructor's flag, so the picture shows both glyphs
        // of the seventh button.
        auto& first = board.add<SelectOscillatorWaveform>({230, 45, 198, 24}, true);
        first.setHue(14);
        first.setSelectedIndex(2);
        auto& second = board.add<SelectOscillatorWaveform>({230, 80, 198, 24}, false);
        second.setHue(7);
        second.setSelectedIndex(6);

        auto& closed = board.add<ButtonWithArrow>({10, 85, 100, 18});
        closed.setButtonText("LFO 1 Speed");
        auto& open = board.add<ButtonWithArrow>({120, 80, 30, 24});
        open.isOpen = true;
        // The text is longer than the button on purpose, to show how it is fitted beside an open
        // arrow.
        auto& wide = board.add<ButtonWithArrow>({10, 115, 200, 24});
        wide.setButtonText("Filter 1 Frequency, a name longer than its button");
        wide.isOpen = true;
        widgets::testing::writePicture(board, "selector-buttons.png");
    }
    // Comes after the block above has destroyed the board with its widgets, while the
    // look-and-feel is still installed.
    widgets::testing::ChangeMessageCounter::deliverPending();
    // The desktop does not own the look-and-feel, a local object here, so it must let go of it
    // before the test returns.
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
