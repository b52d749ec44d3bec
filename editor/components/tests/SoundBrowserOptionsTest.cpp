// The browser's options: the defaults keep the twelve-track browser as it
// was; the four-track synth's preset gives one row of four keys, a pool
// without "Clear", the roomy library filters without track buttons and its
// own fixed rectangles. The filters behave alike in both.

#include "editor/components/browser/SoundBrowser.h"
#include "editor/components/testsupport/BrowserLayoutTesting.h"
#include "editor/components/testsupport/VoiceModelTesting.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace linqora::editor_components
{
namespace
{
using editor_components::testing::expectNothingNegativeUnder;
using editor_components::testing::forEachComponent;
using editor_components::testing::listedNames;
using Rect = juce::Rectangle<int>;


using SoundBrowserOptionsDefaults = testing::VoiceModelTest;

TEST_F(SoundBrowserOptionsDefaults, KeepTheTwelveTrackBrowsersLayoutAndControls)
{
    SoundBrowser browser(*processor);
    browser.setSize(1000, 540);

    // The columns leave 3 px at the sides: the left one ends at 403, and the library runs from 419
    // to 419 + 578 = 997 of 1000. Pool and library both end at 534.
    EXPECT_EQ(browser.trackOverview.getBounds(), Rect(3, 26, 400, 174));
    EXPECT_EQ(browser.poolPanel.getBounds(), Rect(3, 236, 400, 298));
    EXPECT_EQ(browser.libraryPanel.getBounds(), Rect(419, 26, 578, 508));
    EXPECT_FLOAT_EQ(browser.trackTitle.getFont().getHeight(), 10.0f);

    auto& library = browser.libraryPanel;
    EXPECT_EQ(library.voiceButtons.getParentComponent(), &library);
    EXPECT_EQ(library.clearFiltersButton.getBounds(), Rect(476, 2, 96, 24));
    EXPECT_EQ(library.voiceButtons.getBounds(), Rect(2, 150, 574, 24));
    // The table takes what the filter rows leave: 184 + 324 = 508, the height of the panel.
    EXPECT_EQ(library.table.getBounds(), Rect(0, 184, 578, 324));

    auto& pool = browser.poolPanel;
    EXPECT_EQ(pool.clearButton.getParentComponent(), &pool);
    // With "Clear" present the table stops at 266 and the button starts 2 px below it. The preset
    // further down drops the button and gives the table that space.
    EXPECT_EQ(pool.clearButton.getBounds(), Rect(322, 268, 76, 28));
    EXPECT_EQ(pool.table.getBounds(), Rect(0, 0, 400, 266));

    // Six voices: a row of four and a row of two.
    EXPECT_EQ(browser.trackOverview.getRow(4).getBounds(), Rect(8, 89, 93, 77));
}

// The four-track synth: four tracks named as its model names them.
class FourTrackBrowser : public testing::VoiceModelTest
{
protected:
    // The first number is the count of tracks and the second the count of sounds, which a later
    // test sets apart. The shape has to be set before a browser is built on the model.
    FourTrackBrowser() { model().setShape(4, 4, "Track "); }

    // A browser with the preset, laid out, its start-up messages delivered.
    std::unique_ptr<SoundBrowser> makeBrowser(int width = 1000, int height = 650)
    {
        auto browser = std::make_unique<SoundBrowser>(*processor, SoundBrowserOptions::fourTrackSynth());
        browser->setSize(width, height);
        // This is an EXPECT because an ASSERT would return without a value, which a function that
        // returns something can't do.
        EXPECT_TRUE(testing::deliverQueuedMessages());
        return browser;
    }

    // Bank A: "KICK A" (tag 0) and "PAD A" (tags 0 and 12); bank B: "KICK B" (tag 0) and "LEAD B".
    void reportLibrary()
    {
        // 0x1001 is bits 0 and 12, so "PAD A" is found under either tag, and it is the one sound
        // here that carries both.
        testing::reportBank(model().library, 0, {{0, 0, "KICK A", 0x1u}, {5, 0, "PAD A", 0x1001u}});
        // Sound numbers run on through the banks, 256 to a bank, so bank B starts at 256 and 300
        // is its entry 44.
        testing::reportBank(model().library, 1, {{256, 0, "KICK B", 0x1u}, {300, 0, "LEAD B", 0x800u}});
    }
};

TEST_F(FourTrackBrowser, TheSectionsKeepTheirFixedRectanglesAtAnySize)
{
    auto browser = makeBrowser();
    // Each row is a browser width followed by the three titles and three sections in turn. At
    // width 100 the left column runs from 3 to 43, and after a gap of 8 the library runs from 51
    // to 97, 3 px short of the edge. At 5 and 0 there is no room left: widths become zero, not
    // negative, and the library falls back to x = 3. The last list holds the heights; the
    // rectangles stay the same for each of them.
    editor_components::testing::expectBrowserSections(*browser,
                                                      {
        {1000, {7, 4, 396, 24}, {3, 28, 400, 62}, {7, 94, 396, 24}, {3, 118, 400, 524}, {411, 4, 586, 24},
         {411, 28, 586, 614}},
        {100, {7, 4, 36, 24}, {3, 28, 40, 62}, {7, 94, 36, 24}, {3, 118, 40, 524}, {51, 4, 46, 24}, {51, 28, 46, 614}},
        {5, {7, 4, 0, 24}, {3, 28, 0, 62}, {7, 94, 0, 24}, {3, 118, 0, 524}, {3, 4, 0, 24}, {3, 28, 0, 614}},
        {0, {7, 4, 0, 24}, {3, 28, 0, 62}, {7, 94, 0, 24}, {3, 118, 0, 524}, {3, 4, 0, 24}, {3, 28, 0, 614}},
                                                      },
                                                      {650, 2000, 100, 0});
}

TEST_F(FourTrackBrowser, TitlesPoolAndLibraryLeaveOutWhatTheSynthHasNot)
{
    auto browser = makeBrowser();
    // JUCE font heights and point heights are different measures, so the expected height comes
    // from a font built with the same 12 points, not from the number 12.
    const auto titleFont = juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain).withPointHeight(12.0f);
    for (auto* title : {&browser->trackTitle, &browser->poolTitle, &browser->libraryTitle})
    {
        EXPECT_EQ(title->getFont().getTypefaceName(), "Grotesk Text 75");
        EXPECT_FLOAT_EQ(title->getFont().getHeight(), titleFont.getHeight());
    }
    EXPECT_EQ(browser->libraryTitle.getText(), "ORVALT SOUND LIBRARY");

    // No pool "Clear": the table is the whole panel.
    EXPECT_EQ(browser->poolPanel.clearButton.getParentComponent(), nullptr);
    // Compared with the panel's own bounds, so the check holds whatever size the panel has.
    EXPECT_EQ(browser->poolPanel.table.getBounds(), browser->poolPanel.getLocalBounds());
    // No track buttons, so "Clear filters" has no track filter to reset.
    EXPECT_EQ(browser->libraryPanel.voiceButtons.getParentComponent(), nullptr);
    // -1 means that no track filter is set, so sounds of each machine stay listed.
    EXPECT_EQ(browser->libraryPanel.table.trackFilter, -1);
}

TEST_F(FourTrackBrowser, TheLibrarysRowsAreLaidOutRoomyShownAndHidden)
{
    auto browser = makeBrowser();
    auto& library = browser->libraryPanel;
    // The panel gets its size directly, so the numbers below don't depend on the browser's layout
    // around it.
    library.setSize(586, 614);
    EXPECT_EQ(library.hideFilterButton.getBounds(), Rect(2, 2, 102, 28));
    EXPECT_EQ(library.clearFiltersButton.getBounds(), Rect(484, 2, 100, 28));
    EXPECT_EQ(library.bankButtons.getBounds(), Rect(4, 36, 578, 24));
    EXPECT_EQ(library.tagButtons.getBounds(), Rect(2, 66, 582, 116));
    // The table starts 2 px below the tag buttons, which end at 66 + 116 = 182, and reaches the
    // bottom: 184 + 430 = 614.
    EXPECT_EQ(library.table.getBounds(), Rect(0, 184, 586, 430));
    EXPECT_TRUE(library.activeFiltersLabel.getBounds().isEmpty());

    library.hideFilterButton.triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    ASSERT_TRUE(library.hideFilterButton.getToggleState());
    // The two labels fill the space up to "Clear filters": 224 + 80 = 304, and 304 + 180 = 484,
    // where that button starts.
    EXPECT_EQ(library.activeFiltersLabel.getBounds(), Rect(224, 2, 80, 28));
    EXPECT_EQ(library.activeTagsLabel.getBounds(), Rect(304, 2, 180, 28));
    EXPECT_EQ(library.bankButtons.getBounds(), Rect());
    EXPECT_EQ(library.tagButtons.getBounds(), Rect());
    // With the bank and tag rows gone the table moves up to 32 and still ends at the bottom: 32 +
    // 582 = 614.
    EXPECT_EQ(library.table.getBounds(), Rect(0, 32, 586, 582));

    // Lower than its top row, and nothing at all.
    for (const auto& size : {juce::Point<int>(50, 20), juce::Point<int>(0, 0)})
        for (const bool hidden : {true, false})
        {
            library.hideFilterButton.setToggleState(hidden, juce::dontSendNotification);
            library.setSize(size.x, size.y);
            SCOPED_TRACE(size.toString() + (hidden ? " hidden" : " shown"));
            EXPECT_EQ(library.table.getBottom(), size.y);
            expectNothingNegativeUnder(library);
        }
}

TEST_F(FourTrackBrowser, TheLibrarysLinesRunFromXTwoAboveAndBelowTheBanksAndUnderTheHeader)
{
    auto browser = makeBrowser();
    auto& library = browser->libraryPanel;
    library.setSize(300, 400);
    const auto image = library.createComponentSnapshot(library.getLocalBounds(), true, 1.0f);
    const juce::Colour line(0xff24604eu);
    const juce::Colour background(0xff1e1e1eu);
    // getBottom() is the first pixel row below the buttons and getY() - 1 the last one above them,
    // so both lines touch the bank row without covering it.
    for (const int y : {library.bankButtons.getY() - 1, library.bankButtons.getBottom()})
    {
        SCOPED_TRACE(y);
        EXPECT_EQ(image.getPixelAt(1, y), background);
        EXPECT_EQ(image.getPixelAt(2, y), line);
        // The line's last pixel is 295 in a panel 300 wide. Probing the pixels on both sides of
        // each end fixes the length exactly.
        EXPECT_EQ(image.getPixelAt(295, y), line);
        EXPECT_EQ(image.getPixelAt(296, y), background);
    }
    // The table's header is 24 px high, so this is the first row under it.
    const int headerLine = library.table.getY() + 24;
    EXPECT_EQ(image.getPixelAt(2, headerLine), line);
    EXPECT_EQ(image.getPixelAt(150, headerLine), line);
    // Outside the line the pixel only has to differ from it, since the table and not the panel's
    // background may lie there.
    EXPECT_NE(image.getPixelAt(1, headerLine), line);
}

TEST_F(FourTrackBrowser, AFreshLibraryShowsBankAWithoutTags)
{
    // The library is reported before the browser exists, so this covers a browser opened on sounds
    // that are already known.
    reportLibrary();
    auto browser = makeBrowser();
    auto& library = browser->libraryPanel;
    EXPECT_TRUE(library.bankButtons.bankButtons[0]->getToggleState());
    EXPECT_EQ(library.table.bankFilter, 0);
    EXPECT_EQ(library.table.tagMask, 0u);
    // All four reported sounds are in the model; the two of bank B are missing because the bank
    // filter starts at 0, not because they are unknown.
    EXPECT_EQ(listedNames(library.table), (std::vector<juce::String>{"KICK A", "PAD A"}));
}

TEST_F(FourTrackBrowser, HidingTheFiltersKeepsThemAndNamesTheActiveTags)
{
    reportLibrary();
    auto browser = makeBrowser();
    auto& library = browser->libraryPanel;
    // The tags are clicked in the order 12, 0, yet the label below reads "Kick, Pad": names follow
    // the bit order, not the order of the clicks.
    library.tagButtons.buttons[12]->triggerClick(); // "Pad"
    library.tagButtons.buttons[0]->triggerClick();  // "Kick"
    ASSERT_TRUE(testing::deliverQueuedMessages());
    library.hideFilterButton.triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());

    EXPECT_FALSE(library.activeTagsLabel.getBounds().isEmpty());
    EXPECT_EQ(library.activeTagsLabel.getText(), "Kick, Pad");
    EXPECT_EQ(library.table.tagMask, 0x1001u);
    // A sound must carry each chosen tag. "KICK A" has bit 0 but not bit 12, so only "PAD A"
    // remains.
    EXPECT_EQ(listedNames(library.table), (std::vector<juce::String>{"PAD A"}));

    // Shown again, still filtered.
    library.hideFilterButton.triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    // Both ends are checked after showing the filters again, the buttons' mask and the table's
    // rows, because the two could drift apart.
    EXPECT_EQ(library.tagButtons.mask, 0x1001u);
    EXPECT_EQ(listedNames(library.table), (std::vector<juce::String>{"PAD A"}));
}

TEST_F(FourTrackBrowser, ClearFiltersClearsOnlyTheTags)
{
    reportLibrary();
    auto browser = makeBrowser();
    auto& library = browser->libraryPanel;
    // A bank other than the first is chosen, so that a reset to bank A would be noticed when the
    // filters are cleared.
    library.bankButtons.bankButtons[1]->triggerClick();
    library.tagButtons.buttons[0]->triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    ASSERT_EQ(listedNames(library.table), (std::vector<juce::String>{"KICK B"}));

    library.clearFiltersButton.triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    // The bank stays at 1 while the tag filter goes. The table's mask, the button row's mask, the
    // button's lit state and the label are separate pieces of state, and each has to be cleared.
    EXPECT_EQ(library.table.bankFilter, 1);
    EXPECT_EQ(library.table.tagMask, 0u);
    EXPECT_EQ(library.tagButtons.mask, 0u);
    EXPECT_FALSE(library.tagButtons.buttons[0]->getToggleState());
    EXPECT_EQ(library.activeTagsLabel.getText(), "");
    EXPECT_EQ(listedNames(library.table), (std::vector<juce::String>{"KICK B", "LEAD B"}));
}

TEST_F(FourTrackBrowser, ABankPastTheTablesBanksIsItsLastAndNoBankListsNothing)
{
    reportLibrary();
    // Bank 7 is the last one the table knows, and its fourth sound has the number 7 * 256 + 3 =
    // 1795.
    testing::reportBank(model().library, 7, {{7 * 256 + 3, 0, "LAST BANK"}});
    auto browser = makeBrowser();
    auto& library = browser->libraryPanel;
    // 12 is held to bank 7, and both negative numbers become -1, which lists nothing. The valid
    // bank 1 sits between them to show that the table fills again after it was empty.
    const struct
    {
        int selected;
        int filter;
        std::vector<juce::String> names;
    } cases[] = {{12, 7, {"LAST BANK"}}, {-1, -1, {}}, {1, 1, {"KICK B", "LEAD B"}}, {-5, -1, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selected);
        // The selection is set directly and announced by hand, which lets the test try numbers
        // such as 12 and -5 without a button for them.
        library.bankButtons.selectedBank = c.selected;
        library.bankButtons.sendChangeMessage({});
        ASSERT_TRUE(testing::deliverQueuedMessages());
        EXPECT_EQ(library.table.bankFilter, c.filter);
        EXPECT_EQ(listedNames(library.table), c.names);
        if (c.filter < 0)
        {
            // The rows themselves are counted, so a table full of nameless rows would not pass as
            // empty.
            EXPECT_EQ(library.table.getRows().size(), 0u);
        }
    }
}

TEST_F(FourTrackBrowser, FourKeysInOneRowNamedByTheModel)
{
    // The model's name for index 2 is in place before the browser is built and reaches the key on
    // the tick that follows.
    model().sounds[2]->setStringValueFromMachine(testing::kVoiceName, "WARM PAD");
    auto browser = makeBrowser();
    runUpdateTimer();
    auto& tracks = browser->trackOverview;
    ASSERT_EQ(tracks.getNumRows(), 4);
    EXPECT_EQ(tracks.getRow(0).getTrackLabel().getText(), "Track 1 ");
    EXPECT_EQ(tracks.getRow(2).getTrackLabel().getText(), "Track 3 ");
    EXPECT_EQ(tracks.getRow(2).getNameLabel().getText(), " WARM PAD");
    EXPECT_EQ(tracks.getRow(3).getTrackLabel().getText(), "Track 4 ");

    // The panel less 2 px a side in quarters, each key its quarter less 2 px a side.
    const struct
    {
        int width, height;
        std::vector<Rect> keys;
    } cases[] = {
        {400, 62, {{4, 4, 95, 54}, {103, 4, 95, 54}, {202, 4, 95, 54}, {301, 4, 95, 54}}},
        {403, 62, {{4, 4, 96, 54}, {104, 4, 96, 54}, {204, 4, 96, 54}, {304, 4, 95, 54}}},
        {7, 7, {{4, 4, 0, 0}, {5, 4, 0, 0}, {6, 4, 0, 0}, {7, 4, 0, 0}}},
        {0, 0, {{4, 4, 0, 0}, {4, 4, 0, 0}, {4, 4, 0, 0}, {4, 4, 0, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        tracks.setSize(c.width, c.height);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(tracks.getRow(i).getBounds(), c.keys[static_cast<size_t>(i)]) << i;
        expectNothingNegativeUnder(tracks);
    }
}

TEST_F(FourTrackBrowser, WithFewerSoundsTheLastSoundFillsTheRemainingKeys)
{
    // Four tracks but two sounds: the overview still has four keys, and indices 2 and 3 have no
    // sound of their own.
    model().setShape(4, 2, "Track ");
    model().sounds[1]->setStringValueFromMachine(testing::kVoiceName, "ONLY TWO");
    auto browser = makeBrowser();
    runUpdateTimer();
    auto& tracks = browser->trackOverview;
    ASSERT_EQ(tracks.getNumRows(), 4);
    EXPECT_EQ(tracks.getRow(0).getNameLabel().getText(), " VOICE SOUND 1");
    // Keys 1 to 3 all show sound index 1, so an index past the sounds is held to the last one
    // instead of reading beyond them.
    for (const int i : {1, 2, 3})
        EXPECT_EQ(tracks.getRow(i).getNameLabel().getText(), " ONLY TWO") << i;
}

TEST_F(FourTrackBrowser, APictureOfTheFilledBrowser)
{
    testing::reportPool(model().pool, {{0, 0, "POOL KICK", 0x1u}, {1, 2, "POOL BASS", 0x400u}, {5, 3, "POOL LEAD"}});
    reportLibrary();
    model().sounds[0]->setStringValueFromMachine(testing::kVoiceName, "DEEP BASS");
    auto browser = makeBrowser(1000, 650);
    // The first tick brings in the voice names. The focus is then reported and needs the second
    // tick before the picture is taken.
    runUpdateTimer();
    model().setup.setValueFromMachine(testing::kFocusVoice, 1, false);
    runUpdateTimer();
    const auto shown = browser->createComponentSnapshot(browser->getLocalBounds(), true, 1.0f);
    const auto folder = juce::File(LINQORA_BROWSER_PICTURE_FOLDER).getChildFile("editor-components-browser");
    ASSERT_TRUE(testsupport::writePicture(shown, folder, "four-track-browser.png"));

    // A tag is switched on before the filters are hidden, so that the second picture shows its
    // name in the top row.
    browser->libraryPanel.tagButtons.buttons[0]->triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    browser->libraryPanel.hideFilterButton.triggerClick();
    ASSERT_TRUE(testing::deliverQueuedMessages());
    const auto hidden = browser->createComponentSnapshot(browser->getLocalBounds(), true, 1.0f);
    ASSERT_TRUE(testsupport::writePicture(hidden, folder, "four-track-browser-filters-hidden.png"));
    // A cheap check that something was painted: a blank or nearly blank picture would have four
    // colours or fewer.
    EXPECT_GT(testsupport::distinctColours(shown), 4u);
}
} // namespace
} // namespace linqora::editor_components
