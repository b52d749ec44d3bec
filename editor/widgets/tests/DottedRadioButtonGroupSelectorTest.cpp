// The dotted option list: what a click and the unit's value do to the
// selection and the change messages, the layout of its rows, and how an
// option draws its dot and caption.

#include "editor/widgets/DottedRadioButtonGroupSelector.h"

#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/WidgetBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace linqora::widgets
{
namespace
{
using widgets::testing::click;
using widgets::testing::colourDistance;
using widgets::testing::countPixels;
using widgets::testing::extentOf;
using widgets::testing::paintOnly;

// Three options shared by the tests; the layout test takes its first few when it needs a shorter
// list.
const std::vector<DottedRadioButtonGroupSelector::ButtonConfig> kSegments = {
    {"1/32", "Thirty-second notes"}, {"1/16", "Sixteenth notes"}, {"1/8", "Eighth notes"}};

// The change messages of a selector, counted once the message loop has
// delivered what was posted before.
class ChangeCount : public juce::ChangeListener
{
public:
    // Registers for as long as the counter lives. The source must outlive it, so a test declares
    // the selector first and the counter after it.
    explicit ChangeCount(juce::ChangeBroadcaster& source) : source(source) { source.addChangeListener(this); }
    ~ChangeCount() override { source.removeChangeListener(this); }

    // Runs from the message loop and not inside the click, so the count is stale until take() has
    // delivered the pending messages.
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }

    // Returns the messages since the previous call and starts again from 0, which makes the counts
    // in a step table independent of one another.
    int take()
    {
        // -1 equals no expected count, so a failed delivery fails the test even where 0 messages
        // are expected.
        if (!widgets::testing::ChangeMessageCounter::deliverPending())
            return -1;
        const int taken = count;
        count = 0;
        return taken;
    }

private:
    juce::ChangeBroadcaster& source;
    int count = 0;
};

// Reads the states in option order. Comparing the whole vector catches a second option left on as
// well as the wrong one being on.
std::vector<bool> toggles(const DottedRadioButtonGroupSelector& selector)
{
    std::vector<bool> result;
    for (int i = 0; i < selector.getNumOptions(); ++i)
        result.push_back(selector.getOption(i)->getToggleState());
    return result;
}

class DottedRadioButtonGroupSelectorTest : public widgets::testing::FamilyLookAndFeelTest
{
protected:
    // Looks colours up in the look and feel the options paint with, so the expectations follow the
    // palette instead of repeating its values.
    const HueColours& hueColours(int hue) const { return lookAndFeel.getHueColours(hue); }
};

TEST_F(DottedRadioButtonGroupSelectorTest, OptionsKeepTheirCaptionsAndTooltipsInOrder)
{
    DottedRadioButtonGroupSelector selector(kSegments);
    // Options added later go after those given to the constructor, and the selection stays on
    // index 0.
    selector.addOptions({{"1/4", "Quarter notes"}});
    // An assertion rather than an expectation, because the loop below dereferences getOption(i)
    // for four options.
    ASSERT_EQ(selector.getNumOptions(), 4);
    EXPECT_EQ(selector.getNumChildComponents(), 4);
    EXPECT_EQ(selector.getSelectedIndex(), 0);
    const char* captions[] = {"1/32", "1/16", "1/8", "1/4"};
    const char* tips[] = {"Thirty-second notes", "Sixteenth notes", "Eighth notes", "Quarter notes"};
    for (int i = 0; i < 4; ++i)
    {
        auto* option = selector.getOption(i);
        EXPECT_EQ(option->getButtonText(), captions[i]);
        EXPECT_EQ(option->getTooltip(), tips[i]);
        EXPECT_TRUE(option->isVisible());
        // JUCE switches off the sibling buttons with the same non-zero group id when one is turned
        // on, so the options under one parent must share it.
        EXPECT_EQ(option->getRadioGroupId(), 1);
        EXPECT_EQ(option->hue, 9);
    }
    // An index outside the list yields null on both sides, so a caller has to check before using
    // the result.
    EXPECT_EQ(selector.getOption(4), nullptr);
    EXPECT_EQ(selector.getOption(-1), nullptr);

    // The hue set on the selector must reach the options already in it, including the one added
    // after construction.
    selector.setHue(5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(selector.getOption(i)->hue, 5);
}

// Every click selects and broadcasts, the selected option's too; the unit's
// value never broadcasts, so a panel does not send it back.
TEST_F(DottedRadioButtonGroupSelectorTest, ClicksBroadcastAndTheUnitsValueDoesNot)
{
    DottedRadioButtonGroupSelector selector(kSegments);
    ChangeCount changes(selector);
    struct Step
    {
        const char* what;
        int clicked;    // -1: the unit's value instead
        int unitsIndex; // for a step without a click
        // The index is kept as given even when it matches no option: after 3 the selector reports
        // 3 with the three toggles off.
        int selected;
        std::vector<bool> on;
        int messages;
    };
    // The steps run in order on one selector, each starting from the state the previous one left.
    // The second step, for example, clicks option 1 because the first made it the selected one.
    const Step steps[] = {
        {"the unit shows 1", -1, 1, 1, {false, true, false}, 0},
        {"a click on the selected option", 1, 0, 1, {false, true, false}, 1},
        {"the same click again", 1, 0, 1, {false, true, false}, 1},
        {"a click on another option", 2, 0, 2, {false, false, true}, 1},
        {"the unit shows 0", -1, 0, 0, {true, false, false}, 0},
        {"the unit shows what is selected", -1, 0, 0, {true, false, false}, 0},
        {"past the end: nothing on", -1, 3, 3, {false, false, false}, 0},
        {"a click after that", 0, 0, 0, {true, false, false}, 1},
        {"below the start: nothing on", -1, -1, -1, {false, false, false}, 0},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (step.clicked >= 0)
            click(*selector.getOption(step.clicked));
        else
            selector.setSelectedIndex(step.unitsIndex);
        EXPECT_EQ(selector.getSelectedIndex(), step.selected);
        EXPECT_EQ(toggles(selector), step.on);
        EXPECT_EQ(changes.take(), step.messages);
    }
}

TEST_F(DottedRadioButtonGroupSelectorTest, RowsShareTheHeightFromTheTop)
{
    struct Case
    {
        int width, height, options;
        std::vector<int> tops;
        int rowHeight;
    };
    // The row height is the integer quotient height / options and row i starts at i times that: 50
    // / 3 = 16 gives 0, 16 and 32. A height smaller than the number of options gives rows of
    // height 0, and an empty list must not lead to a division by zero.
    const Case cases[] = {
        {80, 50, 3, {0, 16, 32}, 16}, // the bottom 2 pixels stay empty
        {80, 48, 3, {0, 16, 32}, 16},
        {40, 50, 4, {0, 12, 24, 36}, 12},
        {80, 2, 3, {0, 0, 0}, 0},
        {80, 50, 0, {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.options << " options in " << c.width << " x " << c.height);
        // The shared list holds three options, so a fourth is added separately below.
        const auto first = static_cast<std::ptrdiff_t>(std::min(c.options, 3));
        DottedRadioButtonGroupSelector selector({kSegments.begin(), kSegments.begin() + first});
        if (c.options > 3)
            selector.addOptions({{"1/4", ""}});
        // The offset (5, 7) must not show up in the rows, whose bounds are relative to the
        // selector.
        selector.setBounds(5, 7, c.width, c.height);
        ASSERT_EQ(selector.getNumOptions(), c.options);
        for (int i = 0; i < c.options; ++i)
            EXPECT_EQ(selector.getOption(i)->getBounds(),
                      juce::Rectangle<int>(0, c.tops[static_cast<size_t>(i)], c.width, c.rowHeight))
                << "option " << i;
    }
}

// The dot lies centred in the first 16 pixels and the caption beside it; an
// option narrower than that centres the dot in its own width and has no room
// for the caption.
TEST_F(DottedRadioButtonGroupSelectorTest, DotAndCaptionPlaces)
{
    const auto caption = juce::Colour(0xfffafafa);
    struct Case
    {
        int width, height;
        juce::Rectangle<int> dot;
        bool captionDrawn;
    };
    // The dot is 8 x 8, centred with halves rounded down: height 21 gives (21 - 8) / 2 = 6, and
    // width 9 gives x 0. At width 16 the dot column uses up the whole option, so no caption is
    // drawn.
    const Case cases[] = {
        {80, 16, {4, 4, 8, 8}, true},
        {80, 21, {4, 6, 8, 8}, true},
        {16, 16, {4, 4, 8, 8}, false},
        {12, 16, {2, 4, 8, 8}, false},
        {9, 10, {0, 1, 8, 8}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        DottedRadioGroupButton option("1/16 and more");
        option.setHue(3);
        option.setToggleState(true, juce::dontSendNotification);
        option.setSize(c.width, c.height);
        const auto image = paintOnly(option);
        // Nothing but the dot in the first 16 pixels, and the caption (when
        // there is room) right of them: the list shows its panel's background.
        const auto dotColumn = image.getClippedImage({0, 0, std::min(c.width, 16), c.height});
        EXPECT_EQ(extentOf(dotColumn, widgets::testing::isVisible), c.dot);
        // The middle of the dot is clear of its antialiased rim, so the colour can be compared
        // closely, alpha included.
        EXPECT_LE(colourDistance(image.getPixelAt(c.dot.getCentreX(), c.dot.getCentreY()), hueColours(3).bright, true),
                  2);
        const int captionPixels =
            countPixels(image, {16, 0, c.width, c.height}, [](juce::Colour p) { return p.getAlpha() > 0; });
        EXPECT_EQ(captionPixels > 0, c.captionDrawn);
        if (c.captionDrawn)
        {
            // Glyph edges are blended with transparency, so a pixel has to be nearly solid before
            // its colour is compared; one such pixel is enough.
            const auto captionColoured = [&](juce::Colour p) {
                return p.getAlpha() > 0xc0 && colourDistance(p, caption) <= 8;
            };
            EXPECT_GT(countPixels(image, {16, 0, c.width, c.height}, captionColoured), 0);
        }
    }
    // The option leaves most of its area unpainted, so it must not claim to be opaque, or JUCE
    // would not paint the parent behind it.
    EXPECT_FALSE(DottedRadioGroupButton().isOpaque());
}

TEST_F(DottedRadioButtonGroupSelectorTest, TheDotIsBrightWhileOnOrUnderThePointer)
{
    struct Case
    {
        int hue;
        bool on, over;
        juce::Colour dot;
    };
    // The dim colour is expected when the option is neither on nor under the pointer; either state
    // alone makes the dot bright.
    const Case cases[] = {
        {3, false, false, hueColours(3).dim},   {3, true, false, hueColours(3).bright},
        {3, false, true, hueColours(3).bright}, {3, true, true, hueColours(3).bright},
        {9, false, false, hueColours(9).dim},   {9, true, false, hueColours(9).bright},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "hue " << c.hue << " on " << c.on << " over " << c.over);
        DottedRadioGroupButton option("1/8");
        option.setHue(c.hue);
        option.setToggleState(c.on, juce::dontSendNotification);
        option.setSize(60, 16);
        // The image starts out cleared to transparent, so the sampled pixel holds what the option
        // painted there.
        juce::Image image(juce::Image::ARGB, 60, 16, true);
        juce::Graphics g(image);
        // Painted directly, with the pointer state passed as an argument, so no mouse has to be
        // simulated.
        option.paintButton(g, c.over, false);
        EXPECT_LE(colourDistance(image.getPixelAt(8, 8), c.dot, true), 2)
            << image.getPixelAt(8, 8).toDisplayString(true);
    }
}

// Hue numbers past the palette paint with its last entry, whose colours are
// transparent: the dot vanishes and the caption stays.
TEST_F(DottedRadioButtonGroupSelectorTest, HuesPastThePaletteUseItsLastEntry)
{
    // Builds a fresh option for each hue, switched on, so the pictures can differ in the hue
    // alone.
    const auto pictureOf = [](int hue) {
        DottedRadioGroupButton option("1/32");
        option.setHue(hue);
        option.setToggleState(true, juce::dontSendNotification);
        option.setSize(60, 16);
        return paintOnly(option);
    };
    const auto last = pictureOf(17);
    EXPECT_EQ(last.getPixelAt(8, 8).getAlpha(), 0) << "no dot";
    EXPECT_GT(countPixels(last, {16, 0, 44, 16}, [](juce::Colour p) { return p.getAlpha() > 0; }), 0) << "caption";
    for (const int hue : {18, 40})
    {
        const auto image = pictureOf(hue);
        // Differences are counted over the 60 x 16 pixels and checked once, which gives one
        // failure per hue instead of one per pixel.
        int differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 60; ++x)
                differing += image.getPixelAt(x, y) != last.getPixelAt(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "hue " << hue;
    }
    // Counter-check: an ordinary hue does paint a dot at this pixel, so the zero alpha above comes
    // from the palette entry and not from a misplaced probe.
    EXPECT_GT(pictureOf(9).getPixelAt(8, 8).getAlpha(), 0);
}

TEST_F(DottedRadioButtonGroupSelectorTest, NothingIsDrawnWithoutTheFamilysLookAndFeel)
{
    juce::LookAndFeel_V4 stock;
    DottedRadioGroupButton option("1/16");
    option.setLookAndFeel(&stock);
    option.setToggleState(true, juce::dontSendNotification);
    option.setSize(60, 16);
    EXPECT_EQ(widgets::testing::maxAlpha(paintOnly(option)), 0);
    // JUCE expects no component to be using a look and feel when it is destroyed, so the local one
    // is detached before the test ends.
    option.setLookAndFeel(nullptr);
}

// Makes a picture for viewing and compares no pixels itself. The second list has rows of 60 / 4 =
// 15 pixels, the last with a caption wider than its space.
TEST_F(DottedRadioButtonGroupSelectorTest, Picture)
{
    widgets::testing::Board board(220, 70);
    auto& segments = board.add<DottedRadioButtonGroupSelector>({10, 5, 80, 50}, kSegments);
    segments.setHue(3);
    segments.setSelectedIndex(1);
    auto& rates = board.add<DottedRadioButtonGroupSelector>(
        {110, 5, 100, 60},
        std::vector<DottedRadioButtonGroupSelector::ButtonConfig>{
            {"OFF", ""}, {"44.1 kHz", ""}, {"22.05 kHz", ""}, {"A caption much too long to fit", ""}});
    rates.setHue(11);
    rates.setSelectedIndex(3);
    widgets::testing::writePicture(board, "dotted-radio-selectors.png");
}
} // namespace
} // namespace linqora::widgets
