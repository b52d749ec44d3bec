/*
 * Tests three button-row widgets through their public members: two selectors with four buttons and
 * a selectedIndex, and a pre/post pair tied to one parameter of a data object. Layout tests
 * compare exact integer bounds; click tests read back toggle states, the index and the number of
 * change messages. The pre/post tests drive values both ways: reports from the unit towards the
 * buttons, clicks towards the object. That widget also needs an Owner to supply its update timer,
 * and setParameterId has to run before a click can write. The last test draws all three into a
 * picture.
 */
#include "models/torvasse/editor/widgets/Selectors.h"
#include "models/torvasse/editor/widgets/WidgetColours.h"
#include "models/torvasse/editor/widgets/tests/WidgetTesting.h"

#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::torvasse
{
namespace
{
using widgets::testing::ChangeMessageCounter;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class TorvasseSelectorsTest : public testing::FamilyLookAndFeelTest
{
};

using testing::boundsOf;
using testing::togglesOf;

TEST_F(TorvasseSelectorsTest, SidechainSelectorLaysOutFourButtonsWithGaps)
{
    struct Case
    {
        int width, height;
        std::vector<juce::Rectangle<int>> buttons;
    };
    // Each button starts a rounded quarter of the width after the one before and is 2 pixels
    // narrower than that step. At width 100 the step is 25 and the button 23; its height is 24, so
    // a row 40 high leaves (40 - 24) / 2 = 8 above. At width 6 the quarter 1.5 rounds to 2, which
    // leaves no width at all.
    const Case cases[] = {
        {100, 40, {{0, 8, 23, 24}, {25, 8, 23, 24}, {50, 8, 23, 24}, {75, 8, 23, 24}}},
        // Rounded quarters (30 of 122), the row centred by integer division.
        {122, 25, {{0, 0, 28, 24}, {30, 0, 28, 24}, {60, 0, 28, 24}, {90, 0, 28, 24}}},
        // Too narrow: the last buttons get what is left, nothing past the edge.
        {6, 24, {{0, 0, 0, 24}, {2, 0, 0, 24}, {4, 0, 0, 24}, {6, 0, 0, 24}}},
    };
    for (const auto& c : cases)
    {
        SidechainEQSelector selector;
        selector.setSize(c.width, c.height);
        EXPECT_EQ(boundsOf(selector.buttons), c.buttons) << c.width;
        // The label spans the width with no height, so it takes no room from the buttons although
        // it counts as visible.
        EXPECT_EQ(selector.label.getBounds(), juce::Rectangle<int>(0, 0, c.width, 0));
        EXPECT_TRUE(selector.label.isVisible());
    }
    SidechainEQSelector selector;
    // The outer buttons are joined on their inner side only and the middle two on both, so the
    // four read as one strip.
    const std::vector<int> edges{
        juce::Button::ConnectedOnRight, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
        juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, juce::Button::ConnectedOnLeft};
    const std::vector<juce::String> texts{"OFF", "LPF", "HPF", "HIT"};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(selector.buttons[i]->getConnectedEdgeFlags(), edges[i]) << i;
        EXPECT_EQ(selector.buttons[i]->getButtonText(), texts[i]);
        EXPECT_FALSE(selector.buttons[i]->getTooltip().isEmpty());
    }
}

TEST_F(TorvasseSelectorsTest, RatioSelectorFillsTheHeightInQuarters)
{
    CompressionRatioSelector selector;
    selector.setSize(100, 30);
    // No gaps and no fixed height here, unlike the sidechain row: 100 / 4 gives four adjoining
    // buttons of 25 over the full 30.
    EXPECT_EQ(boundsOf(selector.buttons),
              (std::vector<juce::Rectangle<int>>{{0, 0, 25, 30}, {25, 0, 25, 30}, {50, 0, 25, 30}, {75, 0, 25, 30}}));
    selector.setSize(90, 20);
    // 22.5 rounds to the even 22; the row leaves the rest free.
    EXPECT_EQ(boundsOf(selector.buttons),
              (std::vector<juce::Rectangle<int>>{{0, 0, 22, 20}, {22, 0, 22, 20}, {44, 0, 22, 20}, {66, 0, 22, 20}}));
    selector.setSize(54, 20);
    // 13.5 rounds to 14: the last gets the 12 left.
    EXPECT_EQ(boundsOf(selector.buttons),
              (std::vector<juce::Rectangle<int>>{{0, 0, 14, 20}, {14, 0, 14, 20}, {28, 0, 14, 20}, {42, 0, 12, 20}}));
    const std::vector<juce::String> texts{"1:2", "1:4", "1:8", "MAX"};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(selector.buttons[i]->getButtonText(), texts[i]);
        // 15 is all four ConnectedOn flags together (1 + 2 + 4 + 8), so a ratio button counts as
        // joined on every side, even at the ends of the row.
        EXPECT_EQ(selector.buttons[i]->getConnectedEdgeFlags(), 15);
        EXPECT_TRUE(selector.buttons[i]->getTooltip().startsWith("There are four different compression ratios"));
    }
}

TEST_F(TorvasseSelectorsTest, AClickSelectsItsButtonAloneAndTellsTheOwnerOnce)
{
    SidechainEQSelector sidechain;
    CompressionRatioSelector ratio;
    sidechain.setSize(200, 30);
    ratio.setSize(200, 30);
    ChangeMessageCounter sidechainMessages(sidechain), ratioMessages(ratio);

    // The click has to move the index, light one button and announce the change; comparing the
    // whole toggle list catches a second button left lit.
    testing::click(*sidechain.buttons[2]);
    EXPECT_EQ(sidechain.selectedIndex, 2);
    EXPECT_EQ(togglesOf(sidechain.buttons), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(sidechainMessages.take(), 1);

    // Both clicks come before the single take(), so the count of 2 shows that each was announced,
    // while index and toggles show only the last one.
    testing::click(*ratio.buttons[3]);
    testing::click(*ratio.buttons[1]);
    EXPECT_EQ(ratio.selectedIndex, 1);
    EXPECT_EQ(togglesOf(ratio.buttons), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(ratioMessages.take(), 2);
}

TEST_F(TorvasseSelectorsTest, ANewHueMakesTheRatioButtonsAnewAndKeepsTheSelection)
{
    CompressionRatioSelector selector;
    selector.setSize(100, 24);
    testing::click(*selector.buttons[2]);
    // Kept only to compare addresses, never dereferenced. The SafePointer below turns null once
    // its button is deleted, which tells deletion apart from mere removal from the parent.
    const auto* before = selector.buttons[0].get();
    juce::Component::SafePointer<juce::Component> old(selector.buttons[1].get());

    selector.setHue(10);
    // Four children, not eight: the old buttons must leave the selector when the new ones come in.
    EXPECT_EQ(selector.getNumChildComponents(), 4);
    EXPECT_EQ(old, nullptr);
    EXPECT_NE(selector.buttons[0].get(), before);
    EXPECT_EQ(selector.selectedIndex, 2);
    EXPECT_EQ(togglesOf(selector.buttons), (std::vector<bool>{false, false, true, false}));
    for (const auto& button : selector.buttons)
    {
        EXPECT_EQ(button->hue, 10);
        EXPECT_EQ(button->getParentComponent(), &selector);
        // 100 / 4 = 25: the new buttons must get their bounds within setHue, as no resize follows
        // that would lay them out.
        EXPECT_EQ(button->getWidth(), 25);
    }
    // A new look-and-feel rebuilds them too.
    juce::Component::SafePointer<juce::Component> previous(selector.buttons[0].get());
    selector.sendLookAndFeelChange();
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(togglesOf(selector.buttons), (std::vector<bool>{false, false, true, false}));
}

TEST_F(TorvasseSelectorsTest, SidechainButtonsTakeTheHue)
{
    SidechainEQSelector selector;
    selector.setHue(14);
    EXPECT_EQ(selector.hue, 14);
    for (const auto& button : selector.buttons)
    {
        EXPECT_EQ(button->hue, 14);
        // A fully transparent outline colour, so no outline shows whatever the hue.
        EXPECT_EQ(button->findColour(widgets::actionButtonOutlineColourId).getAlpha(), 0);
        // Unlit captions in the hue's main colour, dimmed by the button.
        EXPECT_EQ(button->findColour(widgets::actionButtonTextColourId).withAlpha(1.0f),
                  hueShade(14, HueShade::bright).withAlpha(1.0f));
    }
}

// A data object with one pre/post parameter, 0..256.
class PrePostObject : public editor_core::MachineDataObject
{
public:
    // No timer ever runs: the gestures' countdown is never started here.
    PrePostObject() : editor_core::MachineDataObject(Hooks{{}, {[](int, std::function<void()>) {}, [] {}}})
    {
        addParameter("FX_ReverbPrePost", 0, {0, 256}, false);
    }

    // Both overrides report success and send nothing; the tests look at the value held in the
    // object instead.
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }

    int value() const
    {
        // Starts at -1, outside the range 0..256, so a lookup that fills nothing in can't pass for
        // a stored value.
        int v = -1;
        getValue("FX_ReverbPrePost", v);
        return v;
    }
};

// The clock must stay declared before the timer: members are built in that order and the timer
// takes its hooks from the clock.
struct Owner : editor_core::MachineDataUpdateTimer::Provider
{
    foundation::testing::ManualTimer clock;
    editor_core::MachineDataUpdateTimer timer{clock.hooks()};
    editor_core::MachineDataUpdateTimer& getMachineDataUpdateTimer() override { return timer; }
};

TEST_F(TorvasseSelectorsTest, PrePostSelectorGivesTheLabelAtMost58Pixels)
{
    Owner owner;
    struct Case
    {
        int width;
        juce::Rectangle<int> label, pre, post;
    };
    // The label takes up to 58 pixels and the buttons share the rest, with a gap of 2 cut from the
    // second one. At width 158 the remaining 100 halves to 50: pre covers 58 to 108, post starts
    // at 110 and keeps 48. The odd pixel at 159 goes to post, as 101 / 2 is 50.
    const Case cases[] = {
        {158, {0, 0, 58, 30}, {58, 3, 50, 24}, {110, 3, 48, 24}},
        {159, {0, 0, 58, 30}, {58, 3, 50, 24}, {110, 3, 49, 24}},
        // One pixel left: it goes to the gap.
        {59, {0, 0, 58, 30}, {58, 3, 0, 24}, {59, 3, 0, 24}},
        {50, {0, 0, 50, 30}, {50, 3, 0, 24}, {50, 3, 0, 24}},
    };
    for (const auto& c : cases)
    {
        PrePostSelector selector(owner, nullptr, "Position");
        selector.setSize(c.width, 30);
        EXPECT_EQ(selector.label.getBounds(), c.label) << c.width;
        EXPECT_EQ(selector.preButton.getBounds(), c.pre) << c.width;
        EXPECT_EQ(selector.postButton.getBounds(), c.post) << c.width;
    }
    PrePostSelector selector(owner, nullptr, "Position");
    EXPECT_EQ(selector.label.getText(), "Position");
    // With one group id shared between siblings, JUCE switches one button off when the other goes
    // on.
    EXPECT_EQ(selector.preButton.getRadioGroupId(), 1);
    EXPECT_EQ(selector.postButton.getRadioGroupId(), 1);
    EXPECT_EQ(selector.preButton.getConnectedEdgeFlags(), juce::Button::ConnectedOnRight);
    EXPECT_EQ(selector.postButton.getConnectedEdgeFlags(), juce::Button::ConnectedOnLeft);
}

TEST_F(TorvasseSelectorsTest, PrePostSelectorShowsPostFrom256)
{
    Owner owner;
    PrePostObject object;
    PrePostSelector selector(owner, &object, "Position");
    selector.setParameterId("FX_ReverbPrePost");
    struct Case
    {
        int value;
        bool post;
    };
    // One selector runs through all rows, so each starts from the state the last one left. A raw
    // -1 counts as post too, and 100 after it proves that the way back to pre works.
    const Case cases[] = {{0, false}, {255, false}, {256, true}, {-1, true}, {100, false}};
    for (const auto& c : cases)
    {
        object.setValueFromMachine("FX_ReverbPrePost", c.value, false);
        // The range clamps what the unit sends; the listener sees the raw
        // report, as from a unit whose value lies outside it.
        selector.valueChanged(&object, "FX_ReverbPrePost", c.value);
        EXPECT_EQ(selector.postButton.getToggleState(), c.post) << c.value;
        EXPECT_EQ(selector.preButton.getToggleState(), !c.post) << c.value;
    }
    // Another parameter's value changes nothing.
    selector.valueChanged(&object, "FX_DelayPrePost", 256);
    EXPECT_TRUE(selector.preButton.getToggleState());

    // Through the listener's poll.
    object.setValueFromMachine("FX_ReverbPrePost", 256, false);
    // The manual clock is never advanced here, so update() has to be called by hand to pick up the
    // stored value.
    selector.update();
    object.setValueFromMachine("FX_ReverbPrePost", 255, false);
    selector.update();
    EXPECT_TRUE(selector.preButton.getToggleState());
}

// Binding follows another rule than a later report: 26 already shows post here, while a reported
// 255 shows pre in the test above.
TEST_F(TorvasseSelectorsTest, PrePostSelectorReadsTheValueWhenItIsBound)
{
    Owner owner;
    for (const auto& [value, post] :
         std::vector<std::pair<int, bool>>{{0, false}, {25, false}, {26, true}, {256, true}})
    {
        PrePostObject object;
        // Stored before the selector exists, so only the read made by setParameterId can bring the
        // value to the buttons.
        object.setValueFromMachine("FX_ReverbPrePost", value, false);
        PrePostSelector selector(owner, &object, "Position");
        selector.setParameterId("FX_ReverbPrePost");
        // Normalised: 25 / 256 is below 0.1, 26 / 256 above.
        EXPECT_EQ(selector.postButton.getToggleState(), post) << value;
        EXPECT_EQ(selector.preButton.getToggleState(), !post) << value;
    }
}

TEST_F(TorvasseSelectorsTest, PrePostClicksWriteZeroOr256OnlyWhenBound)
{
    Owner owner;
    PrePostObject object;
    PrePostSelector selector(owner, &object, "Position");
    selector.setSize(158, 30);

    // 100 is neither of the values a click writes, so a write from the unbound selector would
    // show.
    object.setValueFromMachine("FX_ReverbPrePost", 100, false);
    testing::click(selector.postButton);
    EXPECT_EQ(object.value(), 100);

    selector.setParameterId("FX_ReverbPrePost");
    testing::click(selector.postButton);
    EXPECT_EQ(object.value(), 256);
    EXPECT_TRUE(selector.postButton.getToggleState());
    EXPECT_FALSE(selector.preButton.getToggleState());
    testing::click(selector.preButton);
    EXPECT_EQ(object.value(), 0);

    // Has a parameter id but no data object: the click must cope with null, and the first object
    // keeps the 0 from the pre click.
    PrePostSelector unattached(owner, nullptr, "Position");
    unattached.setSize(158, 30);
    unattached.setParameterId("FX_ReverbPrePost");
    testing::click(unattached.postButton);
    EXPECT_EQ(object.value(), 0);
}

TEST_F(TorvasseSelectorsTest, PictureOfTheSelectors)
{
    // Owner and object are declared before the board, so they outlive the selector on it that
    // refers to them.
    Owner owner;
    PrePostObject object;
    object.setValueFromMachine("FX_ReverbPrePost", 256, false);
    testing::Board board(260, 130);
    auto& sidechain = board.add<SidechainEQSelector>({10, 10, 200, 30});
    sidechain.setHue(10);
    // Lights the button without notifying listeners; selectedIndex isn't set here.
    sidechain.buttons[1]->setToggleState(true, juce::dontSendNotification);
    auto& ratio = board.add<CompressionRatioSelector>({10, 50, 200, 24});
    // Set before setHue, which makes the ratio buttons anew and lights the one at selectedIndex.
    ratio.selectedIndex = 2;
    ratio.setHue(10);
    auto& prePost = board.add<PrePostSelector>({10, 85, 200, 30}, owner, &object, "Position");
    prePost.setHue(14);
    prePost.setParameterId("FX_ReverbPrePost");
    testing::writePicture(board, "selectors.png");
}
} // namespace
} // namespace linqora::torvasse
