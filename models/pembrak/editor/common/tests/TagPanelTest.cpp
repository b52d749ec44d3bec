/*
 * Checks the panel that tags a track's sound and saves it to the Sound Pool or the library. Sounds
 * are filled as if the unit had reported them, the update timer is ticked by hand, and the tests
 * then read the toggles, the change messages and the calls that a press leaves in the rig's log.
 * Time comes from wallMs, so the life of a notification can be tested without waiting.
 */
#include "editor/components/browser/TagPanel.h"

#include "editor/components/testsupport/NotificationTesting.h"
#include "editor/components/ComponentClock.h"
#include "models/pembrak/editor/common/tests/BrowserRig.h"
#include "editor/components/testsupport/BrowserTestSupport.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
using testing::Calls;

class Tags : public ::testing::Test
{
protected:
    void runUpdateTimer() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    pembrak::Wembel::Sound& sound(int track) { return rig.model().getKit().getSound(track); }

    // Declared ahead of the clock, whose callback reads it, so it has its value before the first
    // reading.
    std::atomic<int64_t> wallMs{50'000};
    ScopedComponentClock clock{[this] { return wallMs.load(); }, {}};
    pembrak::testing::BrowserRig rig;
};

TEST_F(Tags, LaysOutTheButtonsAboveAnOverhangingGrid)
{
    TagPanel panel(*rig.processor, 2);
    EXPECT_EQ(panel.getBounds(), juce::Rectangle<int>(0, 0, 400, 220));
    EXPECT_EQ(panel.poolButton.getBounds(), juce::Rectangle<int>(0, 0, 198, 24));
    EXPECT_EQ(panel.libraryButton.getBounds(), juce::Rectangle<int>(202, 0, 198, 24));
    // The grid starts 4 pixels below the 24-pixel buttons and ends at 404 by 236, past the panel's
    // 400 by 220. Cells repeat every 101 pixels across and 24 down: button 5 is column 1 of row 1,
    // at x 101 and y 2 + 24 = 26.
    EXPECT_EQ(panel.tagButtons.getBounds(), juce::Rectangle<int>(0, 28, 404, 208));
    EXPECT_EQ(panel.tagButtons.buttons[0]->getBounds(), juce::Rectangle<int>(0, 2, 99, 22));
    EXPECT_EQ(panel.tagButtons.buttons[5]->getBounds(), juce::Rectangle<int>(101, 26, 99, 22));
}

TEST_F(Tags, TogglesFollowTheUnitAndAUserToggleGoesBack)
{
    sound(2).setValueFromMachine(pembrak::Sound_Tags, 0x1, false);
    TagPanel panel(*rig.processor, 2);
    testing::SenderLog log;
    panel.addChangeListener(&log);
    runUpdateTimer();
    EXPECT_EQ(panel.tagButtons.mask, 0x1u);
    EXPECT_TRUE(panel.tagButtons.buttons[0]->getToggleState());
    EXPECT_EQ(log.take().size(), 1u);

    panel.tagButtons.buttons[10]->triggerClick(); // Bass
    // triggerClick only posts a message, so the queue has to run before the model is read. Bit 10
    // joins the reported bit 0: 0x1 | 0x400 = 0x401.
    ASSERT_TRUE(testing::deliverQueuedMessages());
    int tags = 0;
    ASSERT_TRUE(sound(2).getValue(pembrak::Sound_Tags, tags));
    EXPECT_EQ(tags, 0x401);
    panel.removeChangeListener(&log);
}

TEST_F(Tags, ATrackPastTheKitWorksOnTheLastSound)
{
    TagPanel panel(*rig.processor, 20);
    // Track numbers are limited to 0 to 11, so 20 gives the last sound and -3 the first.
    EXPECT_EQ(&TagPanel::soundOf(*rig.processor, 20), &sound(11));
    EXPECT_EQ(&TagPanel::soundOf(*rig.processor, -3), &sound(0));
    sound(11).setValueFromMachine(pembrak::Sound_Tags, 0x80000000, false);
    runUpdateTimer();
    EXPECT_TRUE(panel.tagButtons.buttons[31]->getToggleState());
}

TEST_F(Tags, SavingTellsWhereTheSoundWentForThreeSeconds)
{
    rig.reportPool({{0, 1, "A"}, {1, 1, "B"}, {2, 1, "C"}, {3, 1, "D"}});
    std::vector<testing::StoredSound> firstBank, secondBank;
    for (int i = 0; i < 256; ++i)
        firstBank.push_back({i, 1, "USED"});
    // Bank 1 holds only 256 to 261, so the first free library position is 262, shown as B:007
    // because 262 - 256 = 6 is counted from one. The pool's first gap is slot 4, shown as 005.
    for (int i = 256; i < 262; ++i)
        secondBank.push_back({i, 1, "USED"});
    rig.reportBank(0, firstBank);
    rig.reportBank(1, secondBank);
    sound(3).setStringValueFromMachine(pembrak::Sound_Name, "WOBBLE");
    TagPanel panel(*rig.processor, 3);

    const struct
    {
        juce::Button* button;
        const char* text;
        Calls calls;
    } cases[] = {
        {&panel.poolButton, "Sound saved to Sound Pool position 005 - WOBBLE", {"pool save 3 4", "pool refresh"}},
        {&panel.libraryButton,
         "Sound saved to Orvalt Library position B:007 - WOBBLE",
         {"library save 3 262", "library refresh 1"}},
    };
    auto& manager = rig.processor->getNotificationManager();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        panel.buttonClicked(c.button);
        EXPECT_EQ(rig.calls.take(), c.calls);
        editor_components::testing::expectReportedForThreeSeconds(manager, c.text, wallMs);
    }
}

TEST_F(Tags, AFullPoolOnlySaysSoAndAnEmptyNameStillSaves)
{
    // Three kinds of slot take turns: type 255 with a name, then type 1 without a name, first with
    // the last flag set and then with it clear. None may count as free, or the press would send a
    // save.
    std::vector<testing::StoredSound> full;
    for (int i = 0; i < 128; ++i)
        full.push_back({i, i % 3 == 0 ? 255 : 1, i % 3 == 0 ? "NAMED" : "", 0, i % 3 == 1});
    rig.reportPool(full);
    sound(0).setStringValueFromMachine(pembrak::Sound_Name, "");
    TagPanel panel(*rig.processor, 0);
    panel.buttonClicked(&panel.poolButton);
    EXPECT_TRUE(rig.calls.take().empty());
    EXPECT_NE(rig.findNotification("There is no space in the Sound Pool to save your patch! Make some room."),
              nullptr);

    panel.buttonClicked(&panel.libraryButton);
    // No bank was reported, so position 0 is the first free one. The empty name leaves the text
    // ending in a dash and a space.
    EXPECT_EQ(rig.calls.take(), (Calls{"library save 0 0", "library refresh 0"}));
    EXPECT_NE(rig.findNotification("Sound saved to Orvalt Library position A:001 - "), nullptr);
}
} // namespace
} // namespace linqora::editor_components
