// The preset browser page: its sections and titles, the library's filters
// (bank A at start, tags, hidden filters with the active tags, "Clear
// filters") and the pool and track keys set up for presets.

#include "models/quillon2/editor/panels/PresetBrowser.h"

#include "editor/components/testsupport/BrowserLayoutTesting.h"
#include "editor/components/testsupport/BrowserTestSupport.h"
#include "editor/components/testsupport/MachinePanelTesting.h"
#include "models/quillon2/editor/panels/tests/PanelTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using editor_components::testing::listedNames;
using Names = std::vector<juce::String>;
using R = juce::Rectangle<int>;

// Checks the whole browser page against a library of three presets in two banks. The fixture
// reports the banks, builds and sizes the page, then ticks the rig and delivers the queued
// messages, so a test begins with a filled table. Layout tests compare bounds, which are relative
// to a component's parent. Filter tests click the page's own buttons, deliver the messages those
// clicks queue, and read both the table's filter state and the names it lists.
constexpr int kLabelColourId = 0x200110e;

// Members are destroyed in reverse order: the page goes before the rig whose processor it was
// built on, and the look outlives both.
struct PresetBrowserTest : ::testing::Test
{
    // PAD A and BASS B share tag 3 but not a bank, so a tag filter that ignored the bank would
    // list both. The delivery is checked with EXPECT because a fatal ASSERT returns a value-less
    // result, which a constructor does not allow.
    PresetBrowserTest()
    {
        // Bank A: "KEYS A" (tag 0) and "PAD A" (tags 0 and 3); bank B: "BASS B".
        editor_components::testing::reportBank(library, 0, {{0, 0, "KEYS A", 0x1u}, {5, 0, "PAD A", 0x9u}});
        // Positions run on across the banks, 256 to a bank, so 256 is the first of bank B.
        editor_components::testing::reportBank(library, 1, {{256, 0, "BASS B", 0x8u}});
        browser = std::make_unique<PresetBrowser>(*rig.processor);
        browser->setSize(1000, 540);
        rig.tick();
        EXPECT_TRUE(editor_components::testing::deliverQueuedMessages());
    }

    Names libraryNames() { return listedNames(browser->libraryPanel.table); }

    editor_components::testing::ScopedLook look;
    testing::Quillon2Rig rig;
    editor_core::SoundLibrary& library = rig.processor->getQuillon2Interface().getSoundLibrary();
    std::unique_ptr<PresetBrowser> browser;
};

TEST_F(PresetBrowserTest, TheSectionsAndTitlesAt1000Wide)
{
    // Both columns end at y 530: 224 + 306 for the pool, 26 + 504 for the library. The pool
    // table's origin is 0, 0 because it is measured inside its panel.
    testing::expectBounds({{"track title", &browser->trackTitle, R(11, 2, 392, 24)},
                           {"tracks", &browser->trackOverview, R(3, 26, 400, 162)},
                           {"pool title", &browser->poolTitle, R(11, 200, 392, 24)},
                           {"pool", &browser->poolPanel, R(3, 224, 400, 306)},
                           {"library title", &browser->libraryTitle, R(423, 2, 574, 24)},
                           {"library", &browser->libraryPanel, R(419, 26, 578, 504)},
                           {"pool table", &browser->poolPanel.table, R(0, 0, 400, 306)}});
    const struct
    {
        juce::Label* title;
        const char* text;
        juce::uint32 colour;
    } titles[] = {{&browser->trackTitle, "KIT TRACK PRESETS", 0xff285765u},
                  {&browser->poolTitle, "PROJECT PRESET POOL", 0xff285765u},
                  {&browser->libraryTitle, "ORVALT PRESET LIBRARY", 0xff24604eu}};
    for (const auto& t : titles)
    {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(t.title->getText(), t.text);
        EXPECT_EQ(t.title->getFont().getTypefaceName(), "Grotesk Text 75");
        EXPECT_FLOAT_EQ(t.title->getFont().getHeight(), 20.0f);
        EXPECT_EQ(t.title->findColour(kLabelColourId), juce::Colour(t.colour));
    }
    EXPECT_TRUE(browser->isOpaque());
    EXPECT_FALSE(browser->poolPanel.clearButton.isVisible()) << "the pool table fills its panel";
    EXPECT_FALSE(browser->libraryPanel.voiceButtons.isVisible()) << "no track filter";

    // A narrow page keeps every section inside it.
    browser->setSize(10, 540);
    // At 10 px the page is narrower than its left column alone, so widths found by subtraction
    // would drop below zero unless the layout limits them.
    editor_components::testing::expectNothingNegativeUnder(*browser);
    browser->setSize(1000, 540);
}

TEST_F(PresetBrowserTest, SixteenTrackKeysInFourRowsOfFour)
{
    auto& tracks = browser->trackOverview;
    ASSERT_EQ(tracks.getNumRows(), 16);
    // Keys are 93 x 33 with 4 px between them. Index 5 is row 1, column 1: x = 8 + 97 = 105, y = 8
    // + 37 = 45.
    EXPECT_EQ(tracks.getRow(0).getBounds(), R(8, 8, 93, 33));
    EXPECT_EQ(tracks.getRow(5).getBounds(), R(105, 45, 93, 33));
    EXPECT_EQ(tracks.getRow(15).getBounds(), R(299, 119, 93, 33));
    EXPECT_EQ(tracks.getRow(15).getTrackLabel().getText().trim(), "TRK 16");
}

TEST_F(PresetBrowserTest, StartsOnBankAAndTheFiltersShowOrHide)
{
    auto& panel = browser->libraryPanel;
    EXPECT_TRUE(panel.bankButtons.bankButtons[0]->getToggleState());
    EXPECT_EQ(panel.table.bankFilter, 0);
    EXPECT_EQ(libraryNames(), (Names{"KEYS A", "PAD A"}));
    testing::expectBounds({{"hide", &panel.hideFilterButton, R(2, 2, 102, 24)},
                           {"clear filters", &panel.clearFiltersButton, R(476, 2, 96, 24)},
                           {"banks", &panel.bankButtons, R(2, 30, 574, 24)},
                           {"tags", &panel.tagButtons, R(2, 58, 574, 88)},
                           {"table", &panel.table, R(0, 156, 578, 348)}});
    EXPECT_TRUE(panel.activeFiltersLabel.getBounds().isEmpty());

    // triggerClick only posts the click, so nothing changes until the messages are delivered.
    // Button 3 sets bit 3, giving the mask 0x8; PAD A's 0x9 has that bit and KEYS A's 0x1 does
    // not.
    panel.tagButtons.buttons[3]->triggerClick();
    ASSERT_TRUE(editor_components::testing::deliverQueuedMessages());
    EXPECT_EQ(panel.table.tagMask, 0x8u);
    EXPECT_EQ(libraryNames(), (Names{"PAD A"}));
    const auto tagName = editor_components::getTagName(3, panel.tagButtons.names);

    panel.hideFilterButton.triggerClick();
    ASSERT_TRUE(editor_components::testing::deliverQueuedMessages());
    // With the filters hidden the table starts at 36 instead of 156 and gains those 120 px in
    // height, still ending at 504.
    testing::expectBounds({{"table", &panel.table, R(0, 36, 578, 468)},
                           {"active filters", &panel.activeFiltersLabel, R(224, 2, 80, 24)},
                           {"active tags", &panel.activeTagsLabel, R(304, 2, 172, 24)}});
    EXPECT_TRUE(panel.bankButtons.getBounds().isEmpty());
    EXPECT_TRUE(panel.tagButtons.getBounds().isEmpty());
    EXPECT_EQ(panel.activeFiltersLabel.getText(), "Active Filters");
    EXPECT_EQ(panel.activeTagsLabel.getText(), tagName);
}

TEST_F(PresetBrowserTest, ClearFiltersEmptiesTheActiveFiltersAndListsTheWholeBank)
{
    auto& panel = browser->libraryPanel;
    // Both clicks are queued and take effect in the one delivery below.
    panel.bankButtons.bankButtons[1]->triggerClick();
    panel.tagButtons.buttons[0]->triggerClick();
    ASSERT_TRUE(editor_components::testing::deliverQueuedMessages());
    EXPECT_EQ(panel.table.bankFilter, 1);
    EXPECT_TRUE(libraryNames().empty()) << "bank B's preset has no tag 0";
    EXPECT_FALSE(panel.activeTagsLabel.getText().isEmpty());

    panel.clearFiltersButton.triggerClick();
    ASSERT_TRUE(editor_components::testing::deliverQueuedMessages());
    EXPECT_EQ(panel.table.tagMask, 0u);
    EXPECT_FALSE(panel.tagButtons.buttons[0]->getToggleState());
    EXPECT_EQ(panel.activeTagsLabel.getText(), "");
    // Clearing drops the tag but keeps the bank: only bank B's preset is listed, not all three.
    EXPECT_EQ(libraryNames(), (Names{"BASS B"}));
}

TEST_F(PresetBrowserTest, APicture)
{
    // Names on tracks 0 and 5 give the picture both named and unnamed track keys.
    rig.sound(0).setStringValueFromMachine(Sound_Name, "KEYS A");
    rig.sound(5).setStringValueFromMachine(Sound_Name, "WARM BASS");
    rig.tick();
    testsupport::writeAndCheckPicture(*browser, juce::File(LINQORA_PAGE_PICTURES), "preset-browser.png");
}
} // namespace
} // namespace linqora::quillon2
