/*
 * Builds one small two-row matrix for each test and checks its structure, click behaviour, drawing
 * and layout. Buttons are looked up by id through buttonsById, and whole items by position through
 * rows, where an entry is either a group or a plain component. The tests change the matrix by
 * setting button states or by calling click handlers directly, then read back toggles, message
 * counts, bounds or pixels. Places and widths follow from setSize, so the layout tests call it
 * before they look.
 */
#include "models/quillon2/editor/adapters/RoutingButtons.h"

#include "editor/widgets/tests/FamilyLookAndFeelTest.h"
#include "editor/widgets/tests/PixelProbe.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::quillon2::gui_widgets
{
namespace
{
using widgets::testing::ChangeMessageCounter;
using Info = RoutingButtons::RouteGroupInfo;

constexpr std::uint64_t kFx = 0x40000;

// A paired input group, a divider and a single button above the bar; an
// empty slot, a titled group and a button that reuses an id below it.
std::vector<std::vector<RoutingButtons::RowItemInfo>> twoRows()
{
    // Counted in slots, the first row takes 2 + 1 + 1 = 4 and the second 1 + 3 + 1 = 5. The last
    // field of a group is 1 for the pair and 0 for the others.
    return {
        {Info{juce::String("IN"), {{"1", 1}, {"2", 2}}, 1}, RoutingButtons::divider, Info{{}, {{"FX", kFx}}, 0}},
        {RoutingButtons::emptySlot, Info{juce::String("TR"), {{"A", 10}, {"B", 11}, {"C", 12}}, 0},
         Info{{}, {{"X", 10}}, 0}},
    };
}

class RoutingButtonsTest : public widgets::testing::FamilyLookAndFeelTest
{
protected:
    // at() throws for an id no row has, so a mistyped id fails the test instead of reading a bad
    // pointer. For an id used twice this gives the later button.
    RoutingButtons::RoutingButton& button(std::uint64_t id) { return *matrix.buttonsById.at(id).button; }
    RoutingButtons::ConnectionLine* line(std::uint64_t id) { return matrix.buttonsById.at(id).line; }
    RoutingButtons::Group& group(std::size_t row, std::size_t item)
    {
        // std::get throws if the item is a plain component, so row and item must name a group. The
        // untitled "FX" entry at (0, 2) is a group as well, with one button.
        return *std::get<std::unique_ptr<RoutingButtons::Group>>(matrix.rows.at(row).at(item));
    }
    juce::Component& single(std::size_t row, std::size_t item)
    {
        return *std::get<std::unique_ptr<juce::Component>>(matrix.rows.at(row).at(item));
    }
    // Calls the handler without a mouse event, so a toggle that changes afterwards was changed by
    // the handler and not by juce::Button's own click handling.
    static void click(RoutingButtons::RoutingButton& b) { b.onClick(); }

    RoutingButtons matrix{"COMP", twoRows()};
};

TEST_F(RoutingButtonsTest, TheRowsAreBuiltInOrder)
{
    // The wider row decides: 5 slots below against 4 above.
    EXPECT_EQ(matrix.maxItemCount, 5);
    ASSERT_EQ(matrix.rows.size(), 2u);
    EXPECT_EQ(matrix.pairedIds, (std::set<std::uint64_t>{1, 2}));
    EXPECT_TRUE(button(1).isTopRow);
    EXPECT_FALSE(button(11).isTopRow);
    EXPECT_EQ(button(1).text, "1");
    EXPECT_EQ(button(1).getName(), "1");
    // Only the pair's first button has a line, hidden until linked.
    ASSERT_NE(line(1), nullptr);
    EXPECT_FALSE(line(1)->isVisible());
    EXPECT_EQ(line(2), nullptr);
    EXPECT_EQ(line(11), nullptr);
    EXPECT_NE(group(0, 0).titleLabel, nullptr);
    EXPECT_EQ(group(0, 0).titleLabel->getText(), "IN");
    EXPECT_EQ(group(0, 2).titleLabel, nullptr);
    EXPECT_NE(dynamic_cast<RoutingButtons::DividerLine*>(&single(0, 1)), nullptr);
    EXPECT_NE(dynamic_cast<RoutingButtons::EmptyRoutingButton*>(&single(1, 0)), nullptr);
}

TEST_F(RoutingButtonsTest, ARepeatedIdKeepsTheLaterButton)
{
    EXPECT_EQ(button(10).text, "X");
    // The id map now points at "X", but "A" still belongs to its group in the second row, so it
    // has to be reached by position.
    auto& earlier = *group(1, 1).buttons[0].button;
    EXPECT_EQ(earlier.text, "A");
    EXPECT_TRUE(earlier.isVisible());
    EXPECT_EQ(earlier.getParentComponent(), &matrix);
    matrix.setButtonState(10, 2);
    EXPECT_EQ(button(10).state, 2);
    EXPECT_EQ(earlier.state, 0);
}

TEST_F(RoutingButtonsTest, ALinkedButtonSwitchesItsWholeGroupAnOtherOnlyItself)
{
    ChangeMessageCounter changes(matrix);
    struct Case
    {
        int state;
        bool first, second;
        bool firstAfter, secondAfter;
    };
    // The clicked button is "1"; a linked group follows its new state even
    // when the two differed before.
    const Case cases[] = {
        {1, false, false, true, true}, {1, true, true, false, false}, {1, false, true, true, true},
        {1, true, false, false, false}, {0, false, false, true, false}, {0, true, true, false, true},
        {2, false, true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " " << c.first << c.second);
        // The state and both toggles are set afresh for each case, because the click before has
        // left them changed.
        matrix.setButtonState(1, c.state);
        button(1).setToggleState(c.first, juce::dontSendNotification);
        button(2).setToggleState(c.second, juce::dontSendNotification);
        // With state 1 and "1" off, "2" on, the click turns "1" on and "2" is set to the same, so
        // both end on. Flipping each button separately would have left "2" off.
        click(button(1));
        EXPECT_EQ(button(1).getToggleState(), c.firstAfter);
        EXPECT_EQ(button(2).getToggleState(), c.secondAfter);
        // Two buttons may switch, yet one click sends one message. The count has to start from
        // zero again after each take for this to hold in every case.
        EXPECT_EQ(changes.take(), 1);
    }
}

TEST_F(RoutingButtonsTest, StateOneShowsThePairsLine)
{
    matrix.setButtonState(1, 1);
    EXPECT_TRUE(line(1)->isVisible());
    matrix.setButtonState(1, 2);
    EXPECT_FALSE(line(1)->isVisible());
    // Shows the line again first, so that it is state 0 that hides it below.
    matrix.setButtonState(1, 1);
    matrix.setButtonState(1, 0);
    EXPECT_FALSE(line(1)->isVisible());
    // The pair's last button has no line; only its state changes.
    matrix.setButtonState(2, 1);
    EXPECT_EQ(button(2).state, 1);
    EXPECT_FALSE(line(1)->isVisible());
    // An unknown id changes nothing.
    matrix.setButtonState(99, 1);
    EXPECT_EQ(button(1).state, 0);
}

TEST_F(RoutingButtonsTest, StateTwoShowsTheSocketWhateverTheToggle)
{
    matrix.setHue(4);
    const auto& colours = lookAndFeel.getHueColours(4);
    // Scales each channel and cuts the fraction, so 100 becomes 71. The pixel search compares
    // colours exactly, so a rounding that differs by one would find nothing.
    const auto dark = [](juce::Colour c, float f) {
        return juce::Colour(static_cast<juce::uint8>(c.getRed() * f), static_cast<juce::uint8>(c.getGreen() * f),
                            static_cast<juce::uint8>(c.getBlue() * f), c.getAlpha());
    };
    const auto socket = dark(colours.dim, 0.71428573f);
    const auto litFace = dark(colours.medium, 1.0f / 1.4f);
    auto& b = button(kFx);
    // The matrix has no size in this test, so the button is given one here to have an area to draw
    // in.
    b.setSize(24, 36);
    const auto holds = [](const juce::Image& image, juce::Colour colour) {
        return widgets::testing::countPixels(image, image.getBounds(),
                                             [&](juce::Colour c) { return c == colour; }) > 0;
    };
    for (const bool on : {false, true})
    {
        SCOPED_TRACE(on);
        b.setToggleState(on, juce::dontSendNotification);
        matrix.setButtonState(kFx, 2);
        const auto drawn = widgets::testing::snapshotOf(b);
        EXPECT_TRUE(holds(drawn, socket));
        EXPECT_FALSE(holds(drawn, litFace));
        // Back in state 0 the lit face shows exactly when the toggle is on, which proves that
        // state 2 hid the toggle without changing it.
        matrix.setButtonState(kFx, 0);
        EXPECT_EQ(holds(widgets::testing::snapshotOf(b), litFace), on);
    }
}

TEST_F(RoutingButtonsTest, TheRowsSitOnAndUnderTheCentredBar)
{
    // The place follows from centring: (300 - 168) / 2 = 66 and (200 - 142) / 2 = 29. The height
    // is 64 for each row plus 14 for the bar, and a 64 row is a 24 title, a 36 button and a 4 gap
    // to the bar.
    matrix.setSize(300, 200);
    // Content 168 x 142 at (66, 29); the bar from y 93 to 107.
    EXPECT_EQ(button(1).getBounds(), juce::Rectangle<int>(66, 53, 24, 36));
    // The line fills the 8 pixel gap between the pair, from 90 to 98.
    EXPECT_EQ(line(1)->getBounds(), juce::Rectangle<int>(90, 53, 8, 24));
    EXPECT_EQ(button(2).getBounds(), juce::Rectangle<int>(98, 53, 24, 36));
    EXPECT_EQ(single(0, 1).getBounds(), juce::Rectangle<int>(130, 29, 24, 64));
    EXPECT_EQ(button(kFx).getBounds(), juce::Rectangle<int>(162, 53, 24, 36));
    // A title reaches 8 pixels past its buttons on both sides: they span 66 to 122, the label 58
    // to 130.
    EXPECT_EQ(group(0, 0).titleLabel->getBounds(), juce::Rectangle<int>(58, 29, 72, 24));

    // The lower row mirrors the upper one: the buttons start 4 below the bar at 111 and the titles
    // follow at 147. The empty slot takes the full 64 from the bar's edge.
    EXPECT_EQ(single(1, 0).getBounds(), juce::Rectangle<int>(66, 107, 24, 64));
    EXPECT_EQ(button(11).getBounds(), juce::Rectangle<int>(130, 111, 24, 36));
    EXPECT_EQ(button(10).getBounds(), juce::Rectangle<int>(194, 111, 24, 36));
    EXPECT_EQ(group(1, 1).titleLabel->getBounds(), juce::Rectangle<int>(90, 147, 104, 24));
}

TEST_F(RoutingButtonsTest, ANarrowMatrixRunsOutOfWidth)
{
    struct Case
    {
        int width;
        int widths[5];
    };
    // Row 1: the empty slot, "A", "B", "C", "X".
    const Case cases[] = {
        {70, {24, 24, 6, 0, 0}},
        {60, {24, 24, 0, 0, 0}},
        {20, {20, 0, 0, 0, 0}},
        {0, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        // Slots are handed out from the left, 24 wide with 8 between. At 70 two slots and their
        // gaps use 64, leaving 6 for "B"; at 60 only 4 remain after "A", less than a gap, so "B"
        // gets 0.
        matrix.setSize(c.width, 200);
        const int found[5] = {single(1, 0).getWidth(), group(1, 1).buttons[0].button->getWidth(),
                              button(11).getWidth(), button(12).getWidth(), button(10).getWidth()};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(found[i], c.widths[i]) << "item " << i;
    }
}

TEST_F(RoutingButtonsTest, NoRowsGiveABareBar)
{
    RoutingButtons empty("MAIN", {});
    empty.setSize(100, 60);
    EXPECT_EQ(empty.maxItemCount, 0);
    EXPECT_EQ(empty.getNumChildComponents(), 0);
    const auto drawn = widgets::testing::snapshotOf(empty);
    // An 8-pixel bar, mostly notch and head, still drawn in the bar's colour.
    const juce::Rectangle<int> bar(46, 23, 8, 14);
    EXPECT_GT(widgets::testing::countPixels(drawn, bar, [](juce::Colour c) { return c != juce::Colour(0xff1e1e1e); }),
              0);
}

TEST_F(RoutingButtonsTest, APictureOfTheMatrix)
{
    matrix.setHue(4);
    matrix.setSize(300, 200);
    matrix.setButtonState(1, 1);
    button(1).setToggleState(true, juce::dontSendNotification);
    button(2).setToggleState(true, juce::dontSendNotification);
    matrix.setButtonState(kFx, 2);
    button(11).setToggleState(true, juce::dontSendNotification);
    // The empty slot draws nothing; the picture check would call it blank.
    single(1, 0).setVisible(false);
    const auto picture =
        testsupport::writeAndCheckPicture(matrix, juce::File(LINQORA_WIDGET_PICTURES), "routing-buttons.png");
    EXPECT_TRUE(picture.isValid());
}
} // namespace
} // namespace linqora::quillon2::gui_widgets
