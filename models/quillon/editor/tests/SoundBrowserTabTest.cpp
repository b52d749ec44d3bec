// The Quillon's sound browser tab: its sections' rectangles, the two rows of
// track keys, the library's filters (banks, tags, hiding them, "Clear
// filters", a bank out of range), the tables heard by each other, what the
// Quillon leaves out, and a picture of the tab with a unit's listings.

#include "models/quillon/editor/SoundBrowserTab.h"

#include "editor/components/ComponentsModel.h"
#include "editor/components/testsupport/BrowserLayoutTesting.h"
#include "editor/components/testsupport/BrowserTestSupport.h"
#include "editor/components/testsupport/MachinePanelTesting.h"
#include "models/quillon/editor/common/testsupport/QuillonProcessorRig.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#ifndef LINQORA_EDITOR_PICTURES
// Used when the build names no folder of its own; both pictures of the tab are written there
// through pictureFolder().
#define LINQORA_EDITOR_PICTURES "gallery/quillon-editor"
#endif

namespace linqora::quillon
{
namespace
{
using editor_components::testing::expectNothingNegativeUnder;
using editor_components::testing::forEachComponent;
using editor_components::testing::listedNames;
using Rect = juce::Rectangle<int>;
using editor_components::SoundBrowser;
using editor_components::SoundExplorerPanel;
using editor_components::testing::deliverQueuedMessages;
using editor_components::testing::reportBank;
using editor_components::testing::reportPool;

// A colour id for findColour(), not a colour: the tests read the text colour of the titles and the
// filter caption through it.
constexpr int kLabelTextColour = 0x200110e;
// Shared by the library's title, its scroll bar and the lines looked for in the picture, so a
// change of the library's colour is made here once.
constexpr juce::uint32 kLibraryColour = 0xff24604eu;

juce::File pictureFolder() { return juce::File(LINQORA_EDITOR_PICTURES); }


// The look is declared before the rig and so outlives it; each test's browser is a local and goes
// before both. A test may report its listings before or after it makes the browser, and the order
// decides whether the tab finds them at the start or is told of them later.
struct QuillonSoundBrowserTest : ::testing::Test
{
    // Runs the update timer's callback directly, so names set as from the unit reach the track
    // keys at a known moment.
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    // The tab as the main content makes it, laid out, its start-up messages
    // delivered.
    std::unique_ptr<SoundBrowser> makeBrowser(int width = 1200, int height = 540)
    {
        // Built by the same factory function the main content uses, so the Quillon's own choices
        // for the shared browser are under test and not the browser's defaults.
        auto browser = makeSoundBrowser(*rig.processor);
        browser->setSize(width, height);
        EXPECT_TRUE(deliverQueuedMessages());
        return browser;
    }

    // Bank A: "KICK A" (tag 0) and "PAD A" (tags 0 and 12); bank B: "KICK B"
    // (tag 0) and "LEAD B" (tag 11); bank H: "LAST H".
    void reportLibrary()
    {
        auto& library = rig.processor->getQuillonInterface().getSoundLibrary();
        // Each entry starts with the sound's number across the banks, 256 to a bank: 300 is in
        // bank 1 and 2047, the last of eight banks, in bank 7. The last field is the tag mask with
        // bit n for tag n, so 0x1001 means tags 0 and 12, and 0x800 means tag 11.
        reportBank(library, 0, {{0, 0, "KICK A", 0x1u}, {5, 1, "PAD A", 0x1001u}});
        reportBank(library, 1, {{256, 2, "KICK B", 0x1u}, {300, 3, "LEAD B", 0x800u}});
        reportBank(library, 7, {{2047, 0, "LAST H", 0x2u}});
        EXPECT_TRUE(deliverQueuedMessages());
    }

    void reportPoolSounds()
    {
        // The first number is the pool slot, so the rows between the named ones stay without these
        // names; 0x40 is tag 6.
        reportPool(rig.processor->getQuillonInterface().getSoundPool(),
                   {{0, 0, "BD POOL", 0x1u}, {1, 2, "SNARE POOL", 0x2u}, {6, 1, "HAT POOL", 0x40u}});
        EXPECT_TRUE(deliverQueuedMessages());
    }

    // A user's click on one of the panel's buttons, as it arrives.
    static void click(juce::Button& button)
    {
        // triggerClick() only posts the click, so nothing has changed until the messages are
        // delivered. That delivery also carries the change messages the click sets off, so the
        // panel can be checked straight after this call.
        button.triggerClick();
        EXPECT_TRUE(deliverQueuedMessages());
    }

    editor_components::testing::ScopedLook look;
    testing::QuillonRig rig;
};

TEST_F(QuillonSoundBrowserTest, TheSectionsSplitTheWidthAndKeepTheirHeights)
{
    auto browser = makeBrowser();
    // The left column L is 0.4 of the width. U is the width less 6, R is what U leaves beside L,
    // and the gap G is 16 or R if that is less. At 1000 this gives U 994, L 400 and R 594, so the
    // library starts at 3 + 400 + 16 = 419 and is 594 - 16 = 578 wide. Both columns end at 530
    // (194 + 336 and 26 + 504). The rows carry no height of their own; the last list holds the
    // heights to try.
    editor_components::testing::expectBrowserSections(*browser,
                                                      {
        // L 400, R 594, G 16.
        {1000, {11, 2, 392, 24}, {3, 26, 400, 132}, {11, 170, 392, 24}, {3, 194, 400, 336}, {423, 2, 574, 24},
         {419, 26, 578, 504}},
        // The main content's width: L 480, R 714.
        {1200, {11, 2, 472, 24}, {3, 26, 480, 132}, {11, 170, 472, 24}, {3, 194, 480, 336}, {503, 2, 694, 24},
         {499, 26, 698, 504}},
        // U 4, L 4, R 0, G 0: the library gets no width.
        {10, {11, 2, 0, 24}, {3, 26, 4, 132}, {11, 170, 0, 24}, {3, 194, 4, 336}, {11, 2, 0, 24}, {7, 26, 0, 504}},
        // A gap narrower than 16: L 8, R 6, G 6.
        {20, {11, 2, 0, 24}, {3, 26, 8, 132}, {11, 170, 0, 24}, {3, 194, 8, 336}, {21, 2, 0, 24}, {17, 26, 0, 504}},
        {0, {11, 2, 0, 24}, {3, 26, 0, 132}, {11, 170, 0, 24}, {3, 194, 0, 336}, {7, 2, 0, 24}, {3, 26, 0, 504}},
                                                      },
                                                      {540, 2000, 100, 0});
}

TEST_F(QuillonSoundBrowserTest, EightKeysInTwoRowsOfFourInTrackOrder)
{
    auto browser = makeBrowser();
    auto& overview = browser->trackOverview;
    // Asserted before the loop, because getRow(i) is then called for the eight indices.
    ASSERT_EQ(overview.getNumRows(), 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(overview.getRow(i).getTrackIndex(), i);
        EXPECT_EQ(overview.getRow(i).getParentComponent(), &overview);
        EXPECT_TRUE(overview.getRow(i).isVisible());
    }

    // 412 x 132: columns of 100, rows of 60, each key 4 px short of its cell.
    overview.setSize(412, 132);
    // Twelve pixels come off each side length before it is divided: (412 - 12) / 4 = 100 and (132
    // - 12) / 2 = 60. Key i sits in column i % 4 and row i / 4, starting 8 px in, so key 7 is at 8
    // + 3 * 100 = 308 and 8 + 60 = 68.
    EXPECT_EQ(overview.getRow(0).getBounds(), Rect(8, 8, 96, 56));
    EXPECT_EQ(overview.getRow(1).getBounds(), Rect(108, 8, 96, 56));
    EXPECT_EQ(overview.getRow(3).getBounds(), Rect(308, 8, 96, 56));
    EXPECT_EQ(overview.getRow(4).getBounds(), Rect(8, 68, 96, 56));
    EXPECT_EQ(overview.getRow(7).getBounds(), Rect(308, 68, 96, 56));

    // The browser's own: 480 wide gives columns of 117 and rows of 60.
    overview.setSize(480, 132);
    // (480 - 12) / 4 = 117, so column 2 starts at 8 + 2 * 117 = 242 and the key is 117 - 4 = 113
    // wide. Key 6 is in the same column, one row lower.
    EXPECT_EQ(overview.getRow(2).getBounds(), Rect(242, 8, 113, 56));
    EXPECT_EQ(overview.getRow(6).getBounds(), Rect(242, 68, 113, 56));

    // Too small for a key: nothing negative.
    for (const auto& size : {juce::Point<int>(10, 10), juce::Point<int>(0, 0), juce::Point<int>(20, 300)})
    {
        // A width of 20 leaves columns of 2 px, less than the 4 px a key gives up, so without a
        // lower limit the keys would be -2 wide.
        overview.setSize(size.x, size.y);
        expectNothingNegativeUnder(overview);
    }
}

TEST_F(QuillonSoundBrowserTest, AKeyShowsItsTracksDefaultNameUntilTheSoundsNameArrives)
{
    auto browser = makeBrowser();
    auto& overview = browser->trackOverview;
    const char* defaults[] = {"1:Kick", "2:Snare", "3:Tom", "4:Clap", "5:Cowbell", "6:Cl.Hat", "7:O.Hat", "8:Cymbal"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(overview.getRow(i).getNameLabel().getText(), defaults[i]) << i;

    // The name is stored as the unit's and shown after the next tick. Sound 4 is the fifth key,
    // whose track label counts from 1 and reads "TRK 5". Trimming keeps padding around the texts
    // out of the comparison.
    rig.processor->getKit().getSound(4).setStringValueFromMachine(Sound_Name, std::string("COWBELL 808"));
    tick();
    EXPECT_EQ(overview.getRow(4).getNameLabel().getText().trim(), "COWBELL 808");
    EXPECT_EQ(overview.getRow(4).getTrackLabel().getText().trim(), "TRK 5");
}

TEST_F(QuillonSoundBrowserTest, TitlesAndTheirColours)
{
    auto browser = makeBrowser();
    const struct
    {
        juce::Label* title;
        const char* text;
        juce::uint32 colour;
    } titles[] = {
        {&browser->trackTitle, "KIT TRACK SOUNDS", 0xff285765u},
        {&browser->poolTitle, "PROJECT SOUND POOL", 0xff285765u},
        {&browser->libraryTitle, "ORVALT SOUND LIBRARY", kLibraryColour},
    };
    // withPointHeight() turns points into JUCE's own font height, so the titles are compared with
    // a font made in the same way and not with 12. The 10.0f is replaced by that call.
    const auto font = juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain).withPointHeight(12.0f);
    for (const auto& t : titles)
    {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(t.title->getText(), t.text);
        EXPECT_EQ(t.title->findColour(kLabelTextColour).getARGB(), t.colour);
        EXPECT_EQ(t.title->getFont().getTypefaceName(), "Grotesk Text 75");
        EXPECT_FLOAT_EQ(t.title->getFont().getHeight(), font.getHeight());
        EXPECT_EQ(t.title->getParentComponent(), browser.get());
        EXPECT_TRUE(t.title->isVisible());
    }
    // An opaque component promises JUCE that it paints its whole area, so the browser has to fill
    // the margins and gaps itself; the picture test reads two such pixels.
    EXPECT_TRUE(browser->isOpaque());
}

TEST_F(QuillonSoundBrowserTest, ThePoolIsItsTableAloneAndTheLibraryHasNoTrackFilter)
{
    auto browser = makeBrowser();
    auto& pool = browser->poolPanel;
    // A component without a parent is not drawn and gets no clicks, which is how the tab leaves
    // out the pool's clear button. The table then has the whole panel to itself.
    EXPECT_EQ(pool.clearButton.getParentComponent(), nullptr);
    EXPECT_EQ(pool.table.getBounds(), pool.getLocalBounds());
    EXPECT_EQ(pool.table.getNumRows(), 128);
    EXPECT_EQ(pool.hue, 9);
    // The pool table keeps the scroll-bar colours of a table on its own.
    editor_components::SoundSlotsTable alone(*rig.processor, 128, "Sound");
    browser->addChildComponent(alone);
    for (const int id : {juce::ScrollBar::backgroundColourId, juce::ScrollBar::thumbColourId,
                         juce::ScrollBar::trackColourId})
        EXPECT_EQ(pool.table.getVerticalScrollBar().findColour(id), alone.getVerticalScrollBar().findColour(id))
            << juce::String::toHexString(id);
    browser->removeChildComponent(&alone);

    auto& library = browser->libraryPanel;
    EXPECT_EQ(library.voiceButtons.getParentComponent(), nullptr);
    // -1 stands for no track filter, which fits a library panel whose voice buttons are left out.
    EXPECT_EQ(library.table.trackFilter, -1);
    auto& libraryBar = library.table.getVerticalScrollBar();
    // An alpha of 0 makes the background fully transparent, unlike the thumb and the track, which
    // take the library's colour.
    EXPECT_EQ(libraryBar.findColour(juce::ScrollBar::backgroundColourId).getARGB(), 0x00000000u);
    EXPECT_EQ(libraryBar.findColour(juce::ScrollBar::thumbColourId).getARGB(), kLibraryColour);
    EXPECT_EQ(libraryBar.findColour(juce::ScrollBar::trackColourId).getARGB(), kLibraryColour);
}

TEST_F(QuillonSoundBrowserTest, TheLibrarysControlsAndTexts)
{
    auto browser = makeBrowser();
    auto& library = browser->libraryPanel;
    EXPECT_EQ(library.hideFilterButton.getName(), "Hide Filters");
    EXPECT_EQ(library.hideFilterButton.getButtonText(), "HIDE FILTERS");
    EXPECT_TRUE(library.hideFilterButton.getClickingTogglesState());
    EXPECT_FALSE(library.hideFilterButton.getToggleState());
    EXPECT_EQ(library.clearFiltersButton.getButtonText(), "Clear filters");
    EXPECT_TRUE(library.clearFiltersButton.getTooltip().isEmpty());
    EXPECT_EQ(library.activeFiltersLabel.getText(), "Active Filters");
    EXPECT_EQ(library.activeFiltersLabel.findColour(kLabelTextColour).getARGB(), 0xff646464u);
    EXPECT_TRUE(library.activeTagsLabel.getText().isEmpty());
    EXPECT_TRUE(library.tagButtons.wideLayout);
    // One button for each bit of the 32-bit tag mask, so button 12 stands for 0x1000.
    EXPECT_EQ(library.tagButtons.buttons.size(), 32u);
    // There are sixteen bank buttons although the table has eight banks, so a button can name a
    // bank the table lacks; the clamping test below covers that.
    EXPECT_EQ(library.bankButtons.bankButtons.size(), 16u);
    // The casts give the list one element type, since the four objects share nothing here but the
    // hue.
    for (auto* hued : {static_cast<widgets::HasHue*>(&library), static_cast<widgets::HasHue*>(&library.tagButtons),
                       static_cast<widgets::HasHue*>(&library.bankButtons),
                       static_cast<widgets::HasHue*>(&browser->trackOverview)})
        EXPECT_EQ(hued->hue, 9);
    for (juce::Component* child : {static_cast<juce::Component*>(&library.table),
                                   static_cast<juce::Component*>(&library.tagButtons),
                                   static_cast<juce::Component*>(&library.bankButtons),
                                   static_cast<juce::Component*>(&library.hideFilterButton),
                                   static_cast<juce::Component*>(&library.clearFiltersButton),
                                   static_cast<juce::Component*>(&library.activeFiltersLabel),
                                   static_cast<juce::Component*>(&library.activeTagsLabel)})
    {
        EXPECT_EQ(child->getParentComponent(), &library);
        // isVisible() tells whether a component is switched on, not whether it has a size: both
        // labels pass although they get empty rectangles while the filters are shown.
        EXPECT_TRUE(child->isVisible());
    }
}

TEST_F(QuillonSoundBrowserTest, TheLibraryLaysOutItsFiltersShownAndHidden)
{
    auto browser = makeBrowser();
    auto& library = browser->libraryPanel;
    library.setSize(300, 504);
    // Wi 296, D 102, M 100.
    EXPECT_EQ(library.hideFilterButton.getBounds(), Rect(2, 2, 102, 24));
    EXPECT_EQ(library.clearFiltersButton.getBounds(), Rect(198, 2, 96, 24));
    EXPECT_EQ(library.bankButtons.getBounds(), Rect(2, 30, 296, 24));
    EXPECT_EQ(library.tagButtons.getBounds(), Rect(2, 58, 296, 88));
    EXPECT_EQ(library.table.getBounds(), Rect(0, 156, 300, 348));
    EXPECT_TRUE(library.activeFiltersLabel.getBounds().isEmpty());
    EXPECT_TRUE(library.activeTagsLabel.getBounds().isEmpty());

    // Hidden: the caption and the list in the header's free width (none left
    // at 300), the rows' 28 + 92 px given to the table.
    click(library.hideFilterButton);
    ASSERT_TRUE(library.hideFilterButton.getToggleState());
    // Between the two buttons there are 198 - 104 = 94 px, less than the 120 px lead, so both
    // labels end up at 198 with no width.
    EXPECT_EQ(library.activeFiltersLabel.getBounds(), Rect(198, 2, 0, 24));
    EXPECT_EQ(library.activeTagsLabel.getBounds(), Rect(198, 2, 0, 24));
    EXPECT_TRUE(library.bankButtons.getBounds().isEmpty());
    EXPECT_TRUE(library.tagButtons.getBounds().isEmpty());
    EXPECT_EQ(library.table.getBounds(), Rect(0, 36, 300, 468));

    // Wider: F 394 gives a 120 px lead, the 80 px caption and the rest.
    library.setSize(600, 504);
    EXPECT_EQ(library.clearFiltersButton.getBounds(), Rect(498, 2, 96, 24));
    // The free width runs from 104 to 498. The caption starts at 104 + 120 = 224, and after its 80
    // px the list of tags takes the rest, 498 - 304 = 194.
    EXPECT_EQ(library.activeFiltersLabel.getBounds(), Rect(224, 2, 80, 24));
    EXPECT_EQ(library.activeTagsLabel.getBounds(), Rect(304, 2, 194, 24));

    click(library.hideFilterButton);
    ASSERT_FALSE(library.hideFilterButton.getToggleState());
    // Showing the filters again at the new width proves that the toggle lays the panel out anew
    // and does not bring back the old rectangles.
    EXPECT_EQ(library.bankButtons.getBounds(), Rect(2, 30, 596, 24));
    EXPECT_EQ(library.table.getBounds(), Rect(0, 156, 600, 348));

    // Shorter than the rows: each takes what is left, nothing negative.
    for (const int height : {100, 40, 20, 0})
    {
        SCOPED_TRACE(height);
        library.setSize(300, height);
        EXPECT_LE(library.table.getBottom(), std::max(height, 0));
        expectNothingNegativeUnder(library);
    }
    library.setSize(100, 40);
    EXPECT_EQ(library.hideFilterButton.getBounds(), Rect(2, 2, 96, 24));
    EXPECT_EQ(library.clearFiltersButton.getBounds(), Rect(98, 2, 0, 24));
    // At a height of 40 the 2 px margin below leaves 38 - 30 = 8 px for the banks. The tag rows
    // and the table get nothing, and the width of 100 cuts the hide button from 102 to 96 and
    // leaves the clear button none.
    EXPECT_EQ(library.bankButtons.getBounds(), Rect(2, 30, 96, 8));
    EXPECT_EQ(library.tagButtons.getBounds(), Rect(2, 42, 96, 0));
    EXPECT_EQ(library.table.getBounds(), Rect(0, 40, 100, 0));
}

TEST_F(QuillonSoundBrowserTest, TheFiltersStartAtBankAAndTagsNarrowTheList)
{
    // Reported before the browser exists, so the list checked below must come from what the
    // library already holds when the tab is made.
    reportLibrary();
    auto browser = makeBrowser();
    auto& library = browser->libraryPanel;
    EXPECT_EQ(library.table.bankFilter, 0);
    EXPECT_EQ(library.table.tagMask, 0u);
    EXPECT_TRUE(library.bankButtons.bankButtons[0]->getToggleState());
    EXPECT_EQ(listedNames(library.table), (std::vector<juce::String>{"KICK A", "PAD A"}));
    EXPECT_TRUE(library.activeTagsLabel.getText().isEmpty());

    // A user toggles tag 12: only the sound that carries it, and its name in
    // the summary.
    click(*library.tagButtons.buttons[12]);
    EXPECT_EQ(library.table.tagMask, 0x1000u);
    // A sound is listed when it carries every chosen tag: "PAD A" has 0x1001 and stays for mask
    // 0x1000, while "KICK A" with 0x1 goes.
    EXPECT_EQ(listedNames(library.table), (std::vector<juce::String>{"PAD A"}));
    EXPECT_EQ(library.activeTagsLabel.getText(), editor_components::getTagName(12, library.tagButtons.names));
    click(*library.tagButtons.buttons[0]);
    EXPECT_EQ(library.table.tagMask, 0x1001u);
    // Tag 12 was clicked first, yet tag 0 is named first: the summary follows the tag numbers, not
    // the order of the clicks.
    EXPECT_EQ(library.activeTagsLabel.getText(),
              editor_components::getTagName(0, library.tagButtons.names) + ", " +
                  editor_components::getTagName(12, library.tagButtons.names));

    // Bank B with tag 0 and 12 lists nothing; tag 12 off leaves "KICK B".
    click(*library.bankButtons.bankButtons[1]);
    EXPECT_EQ(library.table.bankFilter, 1);
    // "KICK B" carries tag 0 but not tag 12, so a filter content with one matching tag would still
    // list it here.
    EXPECT_TRUE(listedNames(library.table).empty());
    // The second click takes bit 12 out of 0x1001 and leaves 0x1. The change of bank in between
    // must not have touched the mask.
    click(*library.tagButtons.buttons[12]);
    EXPECT_EQ(listedNames(library.table), (std::vector<juce::String>{"KICK B"}));
}

TEST_F(QuillonSoundBrowserTest, ClearFiltersTurnsEveryTagOffAndKeepsTheBank)
{
    reportLibrary();
    auto browser = makeBrowser();
    auto& library = browser->libraryPanel;
    click(*library.bankButtons.bankButtons[1]);
    click(*library.tagButtons.buttons[11]);
    click(*library.tagButtons.buttons[3]);
    // Tags 11 and 3 are 0x800 and 0x8.
    ASSERT_EQ(library.table.tagMask, 0x808u);
    ASSERT_TRUE(library.activeTagsLabel.getText().isNotEmpty());

    click(library.clearFiltersButton);
    // The table's mask, the buttons' mask, each button's toggle state and the summary text are
    // checked one by one; if one were left behind, the panel would show a filter that no longer
    // applies, or hide one that does.
    EXPECT_EQ(library.table.tagMask, 0u);
    EXPECT_EQ(library.tagButtons.mask, 0u);
    for (const auto& button : library.tagButtons.buttons)
        EXPECT_FALSE(button->getToggleState());
    EXPECT_TRUE(library.activeTagsLabel.getText().isEmpty());
    // The bank is a choice of its own and stays. With the tags off, bank B lists both of its
    // sounds again, including "KICK B", which has neither tag 3 nor tag 11.
    EXPECT_EQ(library.table.bankFilter, 1);
    EXPECT_TRUE(library.bankButtons.bankButtons[1]->getToggleState());
    EXPECT_EQ(library.table.trackFilter, -1);
    EXPECT_EQ(listedNames(library.table), (std::vector<juce::String>{"KICK B", "LEAD B"}));
    EXPECT_FALSE(library.hideFilterButton.getToggleState());
}

TEST_F(QuillonSoundBrowserTest, ABankOutsideTheTablesRangeIsClamped)
{
    reportLibrary();
    auto browser = makeBrowser();
    auto& library = browser->libraryPanel;
    // The cases below count on eight banks: 7 is the last valid one and 8 the first to be clamped.
    ASSERT_EQ(library.table.bankCount, 8);
    const struct
    {
        int selected;
        int filter;
    } cases[] = {{12, 7}, {8, 7}, {7, 7}, {3, 3}, {0, 0}, {-1, -1}, {-5, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selected);
        // The field is set directly because a click cannot produce the negative values. The
        // message then makes the panel read it, as it would after a click. Anything below -1 ends
        // at -1, so -5 does too.
        library.bankButtons.selectedBank = c.selected;
        library.bankButtons.sendChangeMessage({});
        ASSERT_TRUE(deliverQueuedMessages());
        EXPECT_EQ(library.table.bankFilter, c.filter);
    }
    // The last bank clamped to lists that bank's sounds.
    library.bankButtons.selectedBank = 15;
    library.bankButtons.sendChangeMessage({});
    ASSERT_TRUE(deliverQueuedMessages());
    EXPECT_EQ(listedNames(library.table), (std::vector<juce::String>{"LAST H"}));
}

TEST_F(QuillonSoundBrowserTest, EachTableHearsTheOtherAndTheKeysStayUnlit)
{
    reportLibrary();
    reportPoolSounds();
    auto browser = makeBrowser();
    auto& pool = browser->poolPanel.table;
    auto& library = browser->libraryPanel.table;

    // The library's selection is made and confirmed first; otherwise the count of 0 after the
    // pool's selection would prove nothing.
    library.selectRow(1);
    ASSERT_TRUE(deliverQueuedMessages());
    ASSERT_EQ(library.getSelectedRow(0), 1);

    // A pool selection deselects the library's rows.
    pool.selectRow(0);
    ASSERT_TRUE(deliverQueuedMessages());
    EXPECT_EQ(library.getNumSelectedRows(), 0);
    EXPECT_EQ(pool.getSelectedRow(0), 0);
    // The keys must stay unlit even though a sound in the pool is selected.
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(browser->trackOverview.getRow(i).getKey().highlighted) << i;

    // A pool listing that arrives while the library's selection moves is
    // taken by the pool when the library announces its change.
    reportPool(rig.processor->getQuillonInterface().getSoundPool(), {{2, 3, "NEW POOL", 0u}});
    // No messages are delivered between the pool's new listing and this selection, so both are
    // pending together when the delivery below runs.
    library.selectRow(0);
    ASSERT_TRUE(deliverQueuedMessages());
    // Rows are indexed by pool slot, so the entry numbered 2 is row 2 although it is the first one
    // reported.
    EXPECT_EQ(pool.getRows()[2].name, "NEW POOL");
}

TEST_F(QuillonSoundBrowserTest, APictureOfTheTabWithTheUnitsListings)
{
    reportLibrary();
    reportPoolSounds();
    auto& kit = rig.processor->getKit();
    const char* names[] = {"BD DEEP", "SN TIGHT", "TOM LOW", "CLAP WIDE", "COWBELL", "CH SHORT", "OH LONG", "CYM RIDE"};
    for (int i = 0; i < 8; ++i)
        kit.getSound(i).setStringValueFromMachine(Sound_Name, std::string(names[i]));
    auto browser = makeBrowser(1200, 540);
    // The names were set before the browser was made, but this tick comes before the picture so
    // that the keys show them and not the default names.
    tick();
    browser->libraryPanel.table.selectRow(1);
    ASSERT_TRUE(deliverQueuedMessages());

    const auto image = testsupport::writeAndCheckPicture(*browser, pictureFolder(), "sound-browser.png");
    // A blank or barely drawn picture would have few colours; the check asks for more than eight
    // and leaves the details to the pixels below.
    EXPECT_GT(testsupport::distinctColours(image), 8u);
    // The browser's own fill where nothing sits.
    EXPECT_EQ(image.getPixelAt(1, 1).getARGB(), 0xff1e1e1eu);
    EXPECT_EQ(image.getPixelAt(1, 536).getARGB(), 0xff1e1e1eu);
    // The library's lines from x 4, W - 12 long: above and below the banks
    // and under the table's header.
    const auto panel = browser->libraryPanel.getBounds();
    const int w = panel.getWidth();
    // The heights are relative to the panel: 30 - 1 = 29 and 30 + 24 = 54 around the banks, and
    // 156 + 24 = 180 under the table's header.
    for (const int y : {browser->libraryPanel.bankButtons.getY() - 1, browser->libraryPanel.bankButtons.getBottom(),
                        browser->libraryPanel.table.getY() + 24})
    {
        SCOPED_TRACE(y);
        // The image covers the whole browser, so the panel's position is added. The panel is 698
        // wide, so a line runs from 4 for 686 px and ends at 689, which is w - 9; w - 8 is the
        // first pixel past it.
        EXPECT_EQ(image.getPixelAt(panel.getX() + 4, panel.getY() + y).getARGB(), kLibraryColour);
        EXPECT_EQ(image.getPixelAt(panel.getX() + w - 9, panel.getY() + y).getARGB(), kLibraryColour);
        EXPECT_NE(image.getPixelAt(panel.getX() + w - 8, panel.getY() + y).getARGB(), kLibraryColour);
    }

    // Tags 0 and 12 are chosen before the filters are hidden, so the second picture has a summary
    // to show in the header and a list narrowed to "PAD A".
    click(*browser->libraryPanel.tagButtons.buttons[0]);
    click(*browser->libraryPanel.tagButtons.buttons[12]);
    click(browser->libraryPanel.hideFilterButton);
    testsupport::writeAndCheckPicture(*browser, pictureFolder(), "sound-browser-filters-hidden.png");
}
} // namespace
} // namespace linqora::quillon
