/*
 * Runs a whole SoundBrowser against a BrowserRig and checks how its track overview, pool panel and
 * library panel work together. The fixture reports a pool and two library banks, builds the
 * browser and delivers the queued messages, so a test starts with filled tables. Tests then act
 * through rows and buttons, deliver messages again, and read the result from bounds, table rows,
 * highlighted keys or the calls the rig recorded. Clicks made with triggerClick arrive as
 * messages, so an expectation placed before the delivery would still see the old state.
 */
#include "editor/components/browser/SoundBrowser.h"

#include "models/pembrak/editor/common/tests/BrowserRig.h"
#include "editor/components/testsupport/BrowserTestSupport.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "linqora/testing/Pictures.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
using testing::Calls;

class Browser : public ::testing::Test
{
protected:
    // The look and feel is set before the browser is built so that its components find it from the
    // start. Position 256 is the first one of bank 1, as a bank holds 256 positions.
    Browser()
    {
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        rig.reportPool({{0, 0, "POOL KICK", 0x1u}, {1, 20, "POOL HAT", 0x40u}, {5, 35, "POOL ANY"}});
        rig.reportBank(0, {{0, 0, "BD MODERN", 0x401u}, {1, 8, "SD ROUND", 0x2u}, {2, 22, "CY RIDE", 0x80u, true},
                           {3, 0, "BD BASS", 0x401u}});
        rig.reportBank(1, {{256, 35, "ANYWHERE", 0x1u}});
        browser = std::make_unique<SoundBrowser>(*rig.processor);
        browser->setSize(1000, 540);
        EXPECT_TRUE(testing::deliverQueuedMessages());
    }
    // The browser goes first, while the look and feel it draws with is still the default and
    // alive; the default is then taken back before the member itself is destroyed.
    ~Browser() override
    {
        browser.reset();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    // Leaves out unnamed rows, since a bank shown without filters also lists its empty positions;
    // the names keep the row order.
    std::vector<juce::String> libraryNames()
    {
        std::vector<juce::String> names;
        for (const auto& r : browser->libraryPanel.table.getRows())
            if (r.name.isNotEmpty())
                names.push_back(r.name);
        return names;
    }

    // Members are destroyed in reverse order, so the browser must stay below the rig whose
    // processor it was given.
    widgets::LookAndFeelVostrel lookAndFeel;
    pembrak::testing::BrowserRig rig;
    std::unique_ptr<SoundBrowser> browser;
};

TEST_F(Browser, ColumnsFollowTheWidth)
{
    // The left column takes 40 percent of the width: 400 of 1000, 8 of 20. At 1000 the library
    // starts 16 past it, at 3 + 400 + 16 = 419. At 20 that sum would be 27, beyond the right
    // margin, so the start is held at 20 - 3 = 17 and the width ends at 0 instead of going
    // negative.
    const struct
    {
        int width;
        juce::Rectangle<int> overview, pool, library, libraryTitle;
    } cases[] = {
        {1000, {3, 26, 400, 174}, {3, 236, 400, 298}, {419, 26, 578, 508}, {423, 2, 574, 24}},
        {20, {3, 26, 8, 174}, {3, 236, 8, 298}, {17, 26, 0, 508}, {21, 2, 0, 24}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        browser->setSize(c.width, 540);
        EXPECT_EQ(browser->trackOverview.getBounds(), c.overview);
        EXPECT_EQ(browser->poolPanel.getBounds(), c.pool);
        EXPECT_EQ(browser->libraryPanel.getBounds(), c.library);
        EXPECT_EQ(browser->libraryTitle.getBounds(), c.libraryTitle);
    }
    EXPECT_EQ(browser->trackTitle.getText(), "KIT TRACK SOUNDS");
    EXPECT_EQ(browser->poolTitle.getText(), "PROJECT SOUND POOL");
    EXPECT_EQ(browser->libraryTitle.getText(), "ORVALT SOUND LIBRARY");
}

TEST_F(Browser, FilterRowsShownOrHiddenMoveTheTable)
{
    auto& panel = browser->libraryPanel;
    ASSERT_EQ(panel.getBounds().getWidth(), 578);
    EXPECT_EQ(panel.hideFilterButton.getBounds(), juce::Rectangle<int>(2, 2, 102, 24));
    EXPECT_EQ(panel.clearFiltersButton.getBounds(), juce::Rectangle<int>(476, 2, 96, 24));
    EXPECT_EQ(panel.bankButtons.getBounds(), juce::Rectangle<int>(2, 30, 574, 24));
    EXPECT_EQ(panel.tagButtons.getBounds(), juce::Rectangle<int>(2, 58, 574, 88));
    EXPECT_EQ(panel.voiceButtons.getBounds(), juce::Rectangle<int>(2, 150, 574, 24));
    // The table's bottom stays put: 184 + 324 = 508 here and 36 + 472 = 508 once the filter rows
    // are hidden, so the 148 pixels they free all go to its height.
    EXPECT_EQ(panel.table.getBounds(), juce::Rectangle<int>(0, 184, 578, 324));
    EXPECT_TRUE(panel.activeTagsLabel.getBounds().isEmpty());

    panel.hideFilterButton.triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    EXPECT_TRUE(panel.hideFilterButton.getToggleState());
    EXPECT_EQ(panel.table.getBounds(), juce::Rectangle<int>(0, 36, 578, 472));
    EXPECT_TRUE(panel.bankButtons.getBounds().isEmpty());
    EXPECT_EQ(panel.activeFiltersLabel.getBounds(), juce::Rectangle<int>(224, 2, 80, 24));
    // The label ends at 304 + 172 = 476, the left edge of the clear button.
    EXPECT_EQ(panel.activeTagsLabel.getBounds(), juce::Rectangle<int>(304, 2, 172, 24));
}

TEST_F(Browser, StartsOnBankAAndFiltersByTagsAndTrackUntilCleared)
{
    auto& panel = browser->libraryPanel;
    EXPECT_TRUE(panel.bankButtons.bankButtons[0]->getToggleState());
    EXPECT_EQ(panel.table.bankFilter, 0);
    EXPECT_EQ(libraryNames(), (std::vector<juce::String>{"BD MODERN", "SD ROUND", "CY RIDE", "BD BASS"}));

    panel.tagButtons.buttons[0]->triggerClick();  // Kick
    panel.tagButtons.buttons[10]->triggerClick(); // Bass
    ASSERT_TRUE(testing::deliverQueuedMessages());
    // A button's index is the bit it sets: 1 << 0 and 1 << 10 make 0x401.
    EXPECT_EQ(panel.table.tagMask, 0x401u);
    EXPECT_EQ(libraryNames(), (std::vector<juce::String>{"BD MODERN", "BD BASS"}));
    EXPECT_EQ(panel.activeTagsLabel.getText(), "Kick, Bass");

    // Without this reset Kick and Bass would stay in the mask, and SD ROUND, tagged 0x2 only,
    // could not pass.
    panel.tagButtons.setTagMask(0);
    panel.tagButtons.buttons[1]->triggerClick(); // Snare
    ASSERT_TRUE(testing::deliverQueuedMessages());
    panel.voiceButtons.buttons[8]->triggerClick(); // TRK 9: drum machines
    ASSERT_TRUE(testing::deliverQueuedMessages());
    EXPECT_EQ(panel.table.trackFilter, 8);
    EXPECT_EQ(libraryNames(), (std::vector<juce::String>{"SD ROUND"}));

    // Another bank is chosen before clearing to show that the button resets tags and track but
    // keeps the bank.
    panel.bankButtons.bankButtons[1]->triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    panel.clearFiltersButton.triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    EXPECT_EQ(panel.table.tagMask, 0u);
    EXPECT_EQ(panel.table.trackFilter, -1);
    EXPECT_EQ(panel.table.bankFilter, 1);
    EXPECT_EQ(panel.activeTagsLabel.getText(), "");
    EXPECT_FALSE(panel.tagButtons.buttons[1]->getToggleState());
    EXPECT_EQ(libraryNames(), (std::vector<juce::String>{"ANYWHERE"}));
}

TEST_F(Browser, TheTablesAndKeysListenToEachOther)
{
    auto& pool = browser->poolPanel.table;
    auto& library = browser->libraryPanel.table;
    library.selectRow(1);
    ASSERT_TRUE(testing::deliverQueuedMessages());
    pool.selectRow(1); // a hi-hat machine: tracks 9 to 11
    ASSERT_TRUE(testing::deliverQueuedMessages());
    // A selection in one table takes away the other's, here the library row selected first.
    EXPECT_EQ(library.getNumSelectedRows(), 0);
    for (int t = 0; t < 12; ++t)
        EXPECT_EQ(browser->trackOverview.getRow(t).getKey().highlighted, t >= 8 && t <= 10) << t;
    library.selectRow(10); // an empty position clears the highlights
    ASSERT_TRUE(testing::deliverQueuedMessages());
    for (int t = 0; t < 12; ++t)
        EXPECT_FALSE(browser->trackOverview.getRow(t).getKey().highlighted) << t;
}

TEST_F(Browser, PoolClearDeletesTheSelectedSounds)
{
    auto& pool = browser->poolPanel.table;
    pool.selectRow(0);
    // The last false keeps the rows selected before. Slot 3 is empty, so it gets no delete call,
    // and a single refresh follows the two deletes.
    pool.selectRow(3, false, false);
    pool.selectRow(5, false, false);
    browser->poolPanel.clearButton.triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    EXPECT_EQ(rig.calls.take(), (Calls{"pool delete 0", "pool delete 5", "pool refresh"}));
    EXPECT_EQ(browser->poolPanel.clearButton.getTooltip(), "Use to clear selected rows in sound slots list.");
}

TEST_F(Browser, APictureOfTheFilledBrowser)
{
    for (int t = 0; t < 12; ++t)
        rig.model().getKit().getSound(t).setStringValueFromMachine(pembrak::Sound_Name, "SOUND " + std::to_string(t + 1));
    rig.model().getSettings().setValueFromMachine(pembrak::Settings_ActiveEditTrack, 2, false);
    // Running the callback by hand spares the test from waiting until the timer fires.
    rig.processor->getMachineDataUpdateTimer().timerCallback();
    browser->poolPanel.table.selectRow(1);
    ASSERT_TRUE(testing::deliverQueuedMessages());
    // At scale 1.0 an image pixel matches a browser coordinate, which the pixel checks below rely
    // on.
    const auto image = browser->createComponentSnapshot(browser->getLocalBounds(), true, 1.0f);
    ASSERT_TRUE(testsupport::writePicture(image, juce::File(LINQORA_BROWSER_PICTURE_FOLDER), "sound-browser.png"));
    // not blank: a plain key, the active track's outline, the selected pool row
    EXPECT_EQ(image.getPixelAt(102, 82), juce::Colour(0xff285765u));
    // Row bounds are relative to the overview, so its position is added to get browser
    // coordinates. Index 2 is the active track set above.
    const auto third = browser->trackOverview.getRow(2).getBounds() + browser->trackOverview.getPosition();
    EXPECT_EQ(image.getPixelAt(third.getX(), third.getCentreY()), juce::Colour(0xffeb9f6au));
    const auto selected = browser->poolPanel.table.getRowPosition(1, true) + browser->poolPanel.getPosition();
    EXPECT_EQ(image.getPixelAt(selected.getX() + 300, selected.getCentreY()), juce::Colour(0xff646464u));
}
} // namespace
} // namespace linqora::editor_components
