/*
 * Checks the row of radio buttons behind the waveform selectors: how an index maps to the buttons'
 * states and when listeners hear of a change. Setting the index from code changes the buttons
 * silently, while a click also sends a change message. Clicks and messages are both queued, so a
 * test must run deliverMessages before it looks at the result.
 */
#include "models/solvenar/editor/shared/WaveformSelectors.h"

#include "foundation/SafeChangeBroadcaster.h"

#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

namespace linqora::solvenar
{
namespace
{
struct Heard : foundation::SafeChangeListener
{
    void changeListenerCallback(foundation::SafeChangeBroadcaster*) override { ++messages; }
    int messages = 0;
};

// A click posts its callback, which posts the change message: each turn
// delivers what the one before queued.
void deliverMessages()
{
    // A failed assertion here ends this helper, not the test that called it.
    for (int turn = 0; turn < 3; ++turn)
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
}

// The smallest selector that can be tested: three buttons in radio group 7, the id the click test
// reads back.
struct Selector : WaveformSelectorBase
{
    Selector() : WaveformSelectorBase(7)
    {
        for (const char* text : {"A", "B", "C"})
            addButton(std::make_unique<juce::TextButton>(text));
    }
};

TEST(WaveformSelector, TheSelectedIndexIsTheFirstButtonOnAndZeroWhenNone)
{
    Selector selector;
    EXPECT_EQ(selector.getSelectedIndex(), 0);
    struct Case
    {
        int set;
        int selected;
        bool anyOn;
    };
    // Indices 3 and -1 match no button and switch all of them off, yet getSelectedIndex still
    // answers 0, as it does for the first button. The toggle states are what tells the two apart.
    for (const auto& c : {Case{2, 2, true}, Case{1, 1, true}, Case{3, 0, false}, Case{-1, 0, false}, Case{0, 0, true}})
    {
        selector.setSelectedIndex(c.set);
        EXPECT_EQ(selector.getSelectedIndex(), c.selected) << c.set;
        bool anyOn = false;
        for (int k = 0; k < selector.getNumButtons(); ++k)
            anyOn = anyOn || selector.getButton(k)->getToggleState();
        EXPECT_EQ(anyOn, c.anyOn) << c.set;
    }
}

TEST(WaveformSelector, AClickMovesTheRadioChoiceAndSendsOneMessage)
{
    Selector selector;
    Heard heard;
    selector.addChangeListener(&heard);
    // Setting from code must stay silent; otherwise a listener that writes the choice back could
    // answer its own update.
    selector.setSelectedIndex(0);
    deliverMessages();
    EXPECT_EQ(heard.messages, 0);

    selector.getButton(2)->triggerClick();
    deliverMessages();
    EXPECT_EQ(heard.messages, 1);
    EXPECT_EQ(selector.getSelectedIndex(), 2);
    EXPECT_FALSE(selector.getButton(0)->getToggleState());
    EXPECT_EQ(selector.getButton(0)->getRadioGroupId(), 7);

    // Clicking the chosen one keeps it chosen.
    selector.getButton(2)->triggerClick();
    deliverMessages();
    EXPECT_EQ(selector.getSelectedIndex(), 2);
    EXPECT_TRUE(selector.getButton(2)->isVisible());
    EXPECT_EQ(selector.getButton(3), nullptr);
}
} // namespace
} // namespace linqora::solvenar
