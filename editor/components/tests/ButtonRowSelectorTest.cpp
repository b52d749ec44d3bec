/*
 * Checks how a row of buttons divides its width, and how selection differs between a click and a
 * value set from code. Heard notes the selected index whenever a change message arrives, while
 * litButtons reads the buttons themselves, so the tests can compare the announced, the stored and
 * the visible state. Clicks and change messages are delivered by the message loop, so the tests
 * pump it before they look.
 */
#include "editor/components/panels/ButtonRowSelector.h"

#include "editor/widgets/ActionButton.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <vector>

namespace linqora::editor_components
{
namespace
{
// Notes the index at the time of delivery, not of the click. The cast holds only while this
// listener is registered with ButtonRowSelector objects alone.
struct Heard : foundation::SafeChangeListener
{
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override
    {
        EXPECT_TRUE(source->getCurrentMessage().isNull());
        indexes.push_back(static_cast<ButtonRowSelector*>(source)->getSelectedIndex());
    }
    std::vector<int> indexes;
};

std::vector<int> litButtons(const ButtonRowSelector& selector)
{
    std::vector<int> lit;
    for (size_t i = 0; i < selector.getNumButtons(); ++i)
        if (selector.getButton(i).getToggleState())
            lit.push_back(static_cast<int>(i));
    return lit;
}

// The row is returned as a temporary and so built directly in the caller's variable, without a
// copy or move.
ButtonRowSelector makeRow(std::initializer_list<const char*> texts)
{
    return ButtonRowSelector(ButtonRowSelector::makeButtons<widgets::ActionButton>(texts, juce::String()));
}

TEST(ButtonRowSelector, CellsRoundHalvesToEvenAndNeverGoNegative)
{
    struct Case
    {
        int buttons, width, height;
        std::vector<juce::Rectangle<int>> boxes;
    };
    // At width 103 a cell is 51.5, rounded to 52: the first button gets 52 - 2 = 50, and the
    // second starts at 53 with 51 left, less 2, so 49. At 101 the cell 50.5 rounds down to 50,
    // both get 48, and one pixel stays unused.
    const Case cases[] = {
        {2, 101, 64, {{1, 1, 48, 28}, {51, 1, 48, 28}}},
        {2, 103, 64, {{1, 1, 50, 28}, {53, 1, 49, 28}}},
        {2, 70, 26, {{1, 1, 33, 24}, {36, 1, 33, 24}}},
        {2, 71, 26, {{1, 1, 34, 24}, {37, 1, 33, 24}}},
        {2, 1, 1, {{1, 1, 0, 0}, {1, 1, 0, 0}}},
        {2, 0, 0, {{1, 1, 0, 0}, {1, 1, 0, 0}}},
        {4, 100, 64, {{1, 1, 23, 28}, {26, 1, 23, 28}, {51, 1, 23, 28}, {76, 1, 23, 28}}},
        {4, 10, 30, {{1, 1, 0, 28}, {3, 1, 0, 28}, {5, 1, 0, 28}, {7, 1, 0, 28}}},
        {4, 14, 12, {{1, 1, 2, 10}, {5, 1, 2, 10}, {9, 1, 2, 10}, {13, 1, 0, 10}}},
        {4, 0, 0, {{1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.buttons) + " buttons, " + juce::String(c.width) + " x " + juce::String(c.height));
        auto selector = c.buttons == 2 ? makeRow({"0", "1"}) : makeRow({"A", "B", "C", "D"});
        selector.setSize(50, 50); // a size that differs, so that the next one lays out
        selector.setSize(c.width, c.height);
        ASSERT_EQ(selector.getNumButtons(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_EQ(selector.getButton(i).getBounds(), c.boxes[i]) << "button " << i;
    }
}

TEST(ButtonRowSelector, ClickSelectsAndAnnouncesUnitValuesSelectSilently)
{
    auto selector = makeRow({"A", "B", "C", "D"});
    Heard heard;
    selector.addChangeListener(&heard);
    EXPECT_EQ(selector.getSelectedIndex(), 0);
    EXPECT_EQ(litButtons(selector), std::vector<int>{0});

    // The unit's value never sends; out of the row it selects the nearest end.
    for (auto [value, shown] : {std::pair{2, 2}, std::pair{9, 3}, std::pair{-5, 0}, std::pair{1, 1}})
    {
        selector.selectRadioButton(value);
        EXPECT_EQ(selector.getSelectedIndex(), shown) << value;
        EXPECT_EQ(litButtons(selector), std::vector<int>{shown}) << value;
    }

    // A click selects at once; the message comes later, once per click, also
    // for the button already on.
    selector.getButton(3).triggerClick();
    selector.getButton(3).triggerClick();
    // triggerClick only posts the click, so the button lights up once the loop has run.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return litButtons(selector) == std::vector<int>{3}; }));
    EXPECT_EQ(selector.getSelectedIndex(), 3);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return heard.indexes.size() >= 2; }));
    // Exactly two entries also prove that the four selectRadioButton calls above sent nothing.
    EXPECT_EQ(heard.indexes, (std::vector<int>{3, 3}));

    selector.setTooltip("Pick one.");
    for (size_t i = 0; i < selector.getNumButtons(); ++i)
        EXPECT_EQ(selector.getButton(i).getTooltip(), "Pick one.");
    EXPECT_EQ(selector.getTooltip(), "Pick one.");
    // heard is declared after the selector and destroyed before it, so it has to be removed first.
    selector.removeChangeListener(&heard);
}
} // namespace
} // namespace linqora::editor_components
