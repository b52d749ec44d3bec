/*
 * Runs SoundNamePanel against a processor rig and checks what its clicks, edits and incoming
 * values lead to. The fixture puts a recorder in place of the sound library's machine, so a load
 * appears in the call log as text such as "library load 2 256", while kit commands and edits are
 * read from the rig's link. Menus go to a runner that keeps them until a test answers with an item
 * id. Values from the unit are set on the kit and reach the panel on a tick or through pumped
 * messages, after which several tests look at the link again to see that nothing was echoed. The
 * menu builders are also tested alone, on listings made by hand.
 */
#include "models/brennic/editor/panels/SoundNamePanel.h"

#include "editor/components/browser/SoundTagPanel.h"
#include "editor/components/browser/TagButtons.h"
#include "editor/components/panels/ScaledMainContent.h"
#include "editor/components/testsupport/BrowserTestSupport.h"
#include "editor/core/testing/WireReader.h"
#include "editor/widgets/CustomCallOutBox.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/SettingsDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;
using Calls = editor_components::testing::Calls;
using Entries = std::vector<editor_core::SoundLibraryEntry>;

// The size the layout test takes as normal: 276 less 8 on each side leaves the name 260 wide, and
// the tags text ends at 69 + 59 = 128, 8 above the bottom.
constexpr int kWidth = 276;
constexpr int kHeight = 136;
// The header type that Reload and Clear are expected to send.
constexpr int kSoundType = 4;

// Records where a menu asks to be placed.
struct PlacingRunner : editor_components::testing::RecordingRunner
{
    // Copies the placement first, then passes menu and callback to show(), so a placed menu is
    // recorded and answered the same way as one without options.
    void showPlaced(juce::PopupMenu menu, const juce::PopupMenu::Options& asked,
                    std::function<void(int)> done) override
    {
        options = asked;
        show(std::move(menu), std::move(done));
    }
    // Empty until a menu has been placed, then the options of the latest one. Tests assert
    // has_value() before they read it.
    std::optional<juce::PopupMenu::Options> options;
};

// A parent that is both a component and a scaled main content. The Save test expects the call-out
// to become a child of this object.
struct Content : juce::Component, editor_components::ScaledMainContent
{
};

// A listing of whole banks, every position empty but the named ones.
Entries listing(int size, const std::vector<std::pair<int, const char*>>& named = {})
{
    // Indices run through all the banks: with 256 positions to a bank, 256 is the first of bank B
    // and 552 is the 41st of bank C.
    Entries entries(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        entries[static_cast<size_t>(i)].position = i;
    // A named index must be below size, since the subscripts here are not range checked. Both name
    // and occupied are set, so a named entry looks like a stored sound.
    for (const auto& [index, name] : named)
    {
        entries[static_cast<size_t>(index)].name = name;
        entries[static_cast<size_t>(index)].occupied = true;
    }
    return entries;
}

// The texts of the menu's own level in menu order. Submenus are not entered; flatten() does that.
std::vector<juce::String> textsOf(const juce::PopupMenu& menu)
{
    std::vector<juce::String> texts;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        texts.push_back(it.getItem().text);
    return texts;
}

// The submenu under the item of that text, or nullptr.
const juce::PopupMenu* subMenuOf(const juce::PopupMenu& menu, const juce::String& text)
{
    // The first item with that text decides. The pointer belongs to the menu, so the menu must
    // outlive it, and an item without a submenu gives nullptr as well.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().text == text)
            return it.getItem().subMenu.get();
    return nullptr;
}

// Every item under the menu as "<path>/<text>" with its id.
void flatten(const juce::PopupMenu& menu, const juce::String& path, std::vector<std::pair<juce::String, int>>& out)
{
    // Goes depth first in menu order and lists leaves alone. A submenu adds its text to the path
    // but no entry of its own, so an empty submenu leaves no trace in the result and the size is
    // the number of items one can choose.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
            flatten(*item.subMenu, path + item.text + "/", out);
        else
            out.emplace_back(path + item.text, item.itemID);
    }
}

// Starts with an empty path, which gives entries such as "A/1 - 32/6 - ALPHA".
std::vector<std::pair<juce::String, int>> flatten(const juce::PopupMenu& menu)
{
    std::vector<std::pair<juce::String, int>> out;
    flatten(menu, {}, out);
    return out;
}

// Adds to the shared fixture a recorded sound library and a menu runner that remembers placement.
// The order of the members matters, because several are built from earlier ones and the destructor
// relies on the saved machine.
struct BrennicSoundNamePanel : testing::SoundPanelFixture
{
    // The body runs after the members are initialised, so machine already holds the previous
    // pointer when the recorder takes its place.
    BrennicSoundNamePanel() { library.setMachine(&recording); }
    // The recorder is a member here and dies before the rig in the base class. Putting the old
    // machine back keeps the library from holding a pointer to a destroyed object.
    ~BrennicSoundNamePanel() override { library.setMachine(machine); }

    // Makes a panel on one track's sound, sizes it and ticks it once. The caller owns it and can
    // destroy it early, as the Load test does with a menu still open.
    std::unique_ptr<SoundNamePanel> make(int track, int width = kWidth, int height = kHeight)
    {
        auto panel = std::make_unique<SoundNamePanel>(*rig.processor, kit.getSound(track));
        shown(*panel, width, height);
        // Drops whatever building and the first tick have sent, so that a test sees just the
        // traffic of its own actions.
        rig.link->take();
        return panel;
    }



    // Reads the name from the kit and not from the panel, so it shows what an edit has really
    // stored.
    juce::String nameOf(int track)
    {
        juce::String text;
        EXPECT_TRUE(kit.getSound(track).getStringValue(Sound_Name, text));
        return text;
    }

    // Each of the sixteen banks as the unit reports it, empty but for the
    // named positions.
    void reportLibrary(const std::vector<editor_components::testing::StoredSound>& sounds)
    {
        // Goes through all sixteen banks, also those without a sound, so that the library has a
        // report for each. The bank of a sound is its index divided by 256: 552 / 256 = 2, which
        // is bank C.
        for (int bank = 0; bank < 16; ++bank)
        {
            std::vector<editor_components::testing::StoredSound> inBank;
            for (const auto& s : sounds)
                if (s.index / 256 == bank)
                    inBank.push_back(s);
            editor_components::testing::reportBank(library, bank, inBank);
        }
    }

    PlacingRunner placing;
    // Made after the base fixture's runner, so the menus of these tests arrive at placing. It is
    // declared after placing and therefore goes first.
    editor_components::ScopedMenuRunner placed{placing};
    editor_core::SoundLibrary& library = rig.processor->getBrennicInterface().getSoundLibrary();
    // Saved by the initialiser, before the constructor body installs the recorder. Read any later,
    // it would give the recorder itself and the destructor would restore nothing.
    editor_core::MachineSoundLibraryIfc* const machine = library.getMachine();
    // Must stay above recording, which is built with it.
    editor_components::testing::CallLog calls;
    editor_components::testing::RecordingLibrary recording{calls};
};

// --- texts, commands ---------------------------------------------------------------------

TEST_F(BrennicSoundNamePanel, TextsTooltipsAndLooks)
{
    auto panel = make(1);
    // The hue a panel has when nobody has set one.
    EXPECT_EQ(panel->hue, 9);
    const struct
    {
        juce::Button* button;
        const char* text;
        const char* tooltip;
    } rows[] = {
        {&panel->saveButton, "Save ..", "Save the sound to the first available position in the Orvalt Sound Library."},
        {&panel->reloadButton, "Reload", "Reload the sound to the saved (kit) state."},
        {&panel->clearButton, "Clear", "Clear / reset the sound to default settings."},
        {&panel->loadButton, "Load ...", "Load sound from list."},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.button->getButtonText(), row.text);
        EXPECT_EQ(row.button->getTooltip(), row.tooltip);
        EXPECT_FALSE(row.button->getWantsKeyboardFocus());
        EXPECT_TRUE(row.button->isVisible());
        EXPECT_EQ(row.button->getParentComponent(), panel.get());
    }
    EXPECT_EQ(panel->nameEditor.getTooltip(), "Change the name of your sound. ENTER to confirm, ESC to cancel.");
    EXPECT_EQ(panel->nameEditor.getBorderSize(), juce::BorderSize<int>(4));
    EXPECT_EQ(panel->showSoundsButton.getName(), "Show Sounds");
    // The layout gives this button no area, so it can't be hit with the mouse. The tests below
    // trigger it by code or give it bounds themselves.
    EXPECT_TRUE(panel->showSoundsButton.getBounds().isEmpty());
    EXPECT_TRUE(panel->tagSummary.isOpaque());
    EXPECT_EQ(panel->tagSummary.findColour(widgets::smallLabelBackgroundColourId), juce::Colour(0xff1e1e1e));
    EXPECT_EQ(panel->getTrack(), 1);
    EXPECT_EQ(panel->tagModel.getParentComponent(), nullptr) << "the followed tags are never shown";
}

// Each click must give exactly one command with an empty payload, addressed by the track number,
// and must leave both the stored name and the library alone.
TEST_F(BrennicSoundNamePanel, ReloadAndClearSendOneHeaderOnlyCommandOnTheSoundsTrack)
{
    const struct
    {
        const char* what;
        // A pointer to member, because the table is written once while a new panel is made for
        // each track.
        widgets::ActionButton SoundNamePanel::*button;
        int command;
    } rows[] = {{"Reload", &SoundNamePanel::reloadButton, 64}, {"Clear", &SoundNamePanel::clearButton, 66}};
    for (int track : {0, 3})
    {
        auto panel = make(track);
        const auto before = nameOf(track);
        for (const auto& row : rows)
        {
            SCOPED_TRACE(std::string(row.what) + " on track " + std::to_string(track));
            // Takes a number from the shared counter just before the click. The command must carry
            // the next one: if 41 is taken here, 42 is expected, so the click may not use up
            // numbers on anything else.
            const uint32_t seqNr = takeSeqNr();
            widgets::testing::click((*panel).*row.button);
            const auto sent = commandsSent();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].command, row.command);
            EXPECT_EQ(sent[0].type, kSoundType);
            EXPECT_EQ(sent[0].index, track);
            EXPECT_EQ(sent[0].seqNr, seqNr + 1);
            EXPECT_EQ(nameOf(track), before) << "the panel changes nothing itself";
            // Neither button goes through the sound library; both act on the kit by command.
            EXPECT_TRUE(calls.take().empty());
        }
    }
}

// --- the name ----------------------------------------------------------------------------

TEST_F(BrennicSoundNamePanel, TheNameIsReadAtOnceFollowsTheUnitAndIsNeverWrittenBack)
{
    kit.getSound(2).setStringValueFromMachine(Sound_Name, "START");
    // Built directly and not with make(), which would tick before the first check could be made.
    SoundNamePanel panel(*rig.processor, kit.getSound(2));
    EXPECT_EQ(panel.nameEditor.getText(), "START") << "before any tick";
    rig.tick();
    // Clears the link so that the later check for silence covers the change of name alone.
    rig.link->take();

    kit.getSound(2).setStringValueFromMachine(Sound_Name, "DEEP PULSE");
    rig.tick();
    EXPECT_EQ(panel.nameEditor.getText(), "DEEP PULSE");
    // One more tick gives an echo of the new name the chance to show up before the link is
    // checked.
    rig.tick();
    EXPECT_TRUE(rig.link->take().empty());
    EXPECT_EQ(nameOf(2), "DEEP PULSE");
}

// Types twice into the same label, first leaving the editor with its text discarded and then with
// it accepted.
TEST_F(BrennicSoundNamePanel, AConfirmedEditWritesTheNameADiscardedOneNothing)
{
    kit.getSound(0).setStringValueFromMachine(Sound_Name, "OLD");
    // Kept to show at the end that the neighbouring track's name was not touched.
    const auto other = nameOf(1);
    auto panel = make(0);

    panel->nameEditor.showEditor();
    auto* editor = panel->nameEditor.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    editor->insertTextAtCaret("lost");
    // True discards the typed text. The messages are delivered before the check, so that a write
    // made late would be noticed too.
    panel->nameEditor.hideEditor(true);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(nameOf(0), "OLD");
    EXPECT_TRUE(rig.link->take().empty());

    panel->nameEditor.showEditor();
    // The label makes a text editor for each showEditor() and deletes it on hiding, so the earlier
    // pointer is dead by now and has to be fetched again.
    editor = panel->nameEditor.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // Also passes through the input filter: the letters go up and the "!" is dropped, which leaves
    // "NEW BASS" to be stored.
    editor->insertTextAtCaret("new bass!");
    panel->nameEditor.hideEditor(false);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(panel->nameEditor.getText(), "NEW BASS");
    EXPECT_EQ(nameOf(0), "NEW BASS");
    EXPECT_EQ(nameOf(1), other) << "only the panel's sound";
    EXPECT_FALSE(rig.link->take().empty());
    // The edit has been sent already; the next tick must neither send it again nor put the old
    // name back into the label.
    rig.tick();
    EXPECT_EQ(panel->nameEditor.getText(), "NEW BASS");
    EXPECT_TRUE(rig.link->take().empty());
}

// Checks the text while the editor is still open, so the filter has to work on the insertion
// itself and not on confirming.
TEST_F(BrennicSoundNamePanel, TypedTextKeepsToTheUnitsCharactersAndFifteenOfThem)
{
    struct Row
    {
        const char* what;
        const char* before;
        // The end is exclusive. An empty range just sets the caret: {15, 15} is behind the last
        // letter of a full name.
        juce::Range<int> selected;
        juce::String typed;
        const char* after;
    };
    // The limit counts what remains after the selection is gone. With {3, 5} selected in fifteen
    // letters, thirteen remain and two may come in, so "wxyz" gives "WX". A typed "!" is filtered
    // to nothing but still replaces its selection, which leaves twelve letters.
    const Row rows[] = {
        {"lower case goes up", "", {}, "bass", "BASS"},
        {"! is dropped", "", {}, "hit!x", "HITX"},
        {"the unit's signs", "", {}, "~@#$%&?+-=/ 09", "~@#$%&?+-=/ 09"},
        {"no accented letters", "", {}, juce::String::fromUTF8("caf\xc3\xa9 \xc3\x84"), "CAF "},
        {"twenty pasted keep fifteen", "", {}, "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},
        {"a full name takes nothing", "FIFTEEN LETTERS", {15, 15}, "A", "FIFTEEN LETTERS"},
        // Typing over a selection replaces it: the selection's characters
        // are not counted, so the typed text is not lost.
        {"over a selection in a full name", "ABCDEFGHIJKLMNO", {0, 3}, "xyz", "XYZDEFGHIJKLMNO"},
        {"over a selection, cut to what it frees", "ABCDEFGHIJKLMNO", {3, 5}, "wxyz", "ABCWXFGHIJKLMNO"},
        {"over a selection, nothing allowed", "ABCDEFGHIJKLMNO", {0, 3}, "!", "DEFGHIJKLMNO"},
    };
    auto panel = make(0);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Sets the starting text without a notification, so the row's text is not taken for an
        // edit by the user.
        panel->nameEditor.setText(row.before, juce::dontSendNotification);
        panel->nameEditor.showEditor();
        auto* editor = panel->nameEditor.getCurrentTextEditor();
        ASSERT_NE(editor, nullptr);
        editor->setHighlightedRegion(row.selected);
        editor->insertTextAtCaret(row.typed);
        EXPECT_EQ(editor->getText(), row.after);
        // Discarded, so that no row stores a name in the kit.
        panel->nameEditor.hideEditor(true);
    }
}

// --- the library menus -------------------------------------------------------------------

TEST_F(BrennicSoundNamePanel, TheLoadMenuListsEveryPositionOfSixteenBanks)
{
    // The named positions are the first of a bank, one inside a range and the very last. The
    // expected size is 16 banks of 8 ranges with 32 positions each, 4096 in all.
    const auto menu = buildLoadSoundMenu(listing(4096, {{256, "BRASS HIT"}, {5, "ALPHA"}, {4095, "LAST"}}));
    EXPECT_EQ(textsOf(menu), (std::vector<juce::String>{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
                                                        "M", "N", "O", "P"}));
    const auto* bankB = subMenuOf(menu, "B");
    ASSERT_NE(bankB, nullptr);
    EXPECT_EQ(textsOf(*bankB), (std::vector<juce::String>{"1 - 32", "33 - 64", "65 - 96", "97 - 128", "129 - 160",
                                                          "161 - 192", "193 - 224", "225 - 256"}));
    const auto items = flatten(menu);
    ASSERT_EQ(items.size(), 4096u);
    // An item's id is its index in the listing plus one, which leaves 0 free for a menu closed
    // without a choice. Position 33 of bank B has index 256 + 32 = 288 and so id 289.
    const std::pair<juce::String, int> expected[] = {
        {"A/1 - 32/1 - Empty", 1},
        {"A/1 - 32/6 - ALPHA", 6},
        {"B/1 - 32/1 - BRASS HIT", 257},
        {"B/33 - 64/33 - Empty", 289},
        {"P/225 - 256/256 - LAST", 4096},
    };
    for (const auto& item : expected)
        EXPECT_NE(std::find(items.begin(), items.end(), item), items.end()) << item.first;
    // The search above accepts the items in any order. This pins it: the 256 items of bank A come
    // before the first of bank B.
    EXPECT_EQ(items[256], expected[2]);
}

// Covers listings whose size is not sixteen whole banks: a part of a bank, one bank too many, and
// none at all.
TEST_F(BrennicSoundNamePanel, AListingOfPartBanksFillsOnlyItsWholeBanksAndMoreThanSixteenAreLeftOut)
{
    // 300 entries are bank A and 44 of bank B. The Load menu keeps the letter B with nothing under
    // it, so the sound at 260 can't be chosen.
    const auto partial = buildLoadSoundMenu(listing(300, {{260, "PAST A"}}));
    EXPECT_EQ(textsOf(partial).size(), 16u);
    EXPECT_EQ(flatten(partial).size(), 256u) << "bank B is not whole";
    ASSERT_NE(subMenuOf(partial, "B"), nullptr);
    EXPECT_EQ(subMenuOf(partial, "B")->getNumItems(), 0);
    // Bank A is whole but has no named position and bank B is not whole, so this menu comes out
    // empty.
    EXPECT_TRUE(buildShowSoundsMenu(listing(300, {{260, "PAST A"}})).getNumItems() == 0);

    // Seventeen banks, with the one name at the first position of the seventeenth.
    const auto longer = buildLoadSoundMenu(listing(4096 + 256, {{4096, "SEVENTEEN"}}));
    EXPECT_EQ(textsOf(longer).size(), 16u);
    EXPECT_EQ(flatten(longer).size(), 4096u);
    EXPECT_TRUE(buildLoadSoundMenu({}).getNumItems() == 16);
}

// Unlike the Load menu, this one leaves out empty positions, ranges and banks. What remains keeps
// its letter and number, so C does not move up to B.
TEST_F(BrennicSoundNamePanel, ShowSoundsListsOnlyNamedPositionsAndBanksKeepTheirLetters)
{
    const auto menu = buildShowSoundsMenu(listing(4096, {{3, "ONE"}, {512 + 40, "THREE"}, {512 + 41, "FOUR"}}));
    EXPECT_EQ(textsOf(menu), (std::vector<juce::String>{"A", "C"})) << "bank B is empty";
    const auto* bankC = subMenuOf(menu, "C");
    ASSERT_NE(bankC, nullptr);
    EXPECT_EQ(textsOf(*bankC), (std::vector<juce::String>{"33 - 64"}));
    // Index 512 + 40 = 552 is the 41st position of bank C and has id 553. The ids follow the same
    // rule as in the Load menu, so an answer means the same entry in both.
    EXPECT_EQ(flatten(menu), (std::vector<std::pair<juce::String, int>>{
                                 {"A/1 - 32/4 - ONE", 4}, {"C/33 - 64/41 - THREE", 553}, {"C/33 - 64/42 - FOUR", 554}}));
}

// Opens the menu once for each answer and follows the button's toggle state, which is on exactly
// while the menu waits.
TEST_F(BrennicSoundNamePanel, LoadOpensUnderItsButtonAndLoadsTheChosenEntryIntoTheTrack)
{
    reportLibrary({{256, 1, "BRASS HIT"}, {7, 1, "SEVEN"}});
    auto panel = make(2);
    // The index loaded is the answer less one. An answer past the end is held to the last
    // position, so 5000 loads 4095, while 0 and -1 load nothing.
    const struct
    {
        int answer;
        Calls calls;
    } rows[] = {{257, {"library load 2 256"}}, {8, {"library load 2 7"}}, {1, {"library load 2 0"}},
                {5000, {"library load 2 4095"}}, {0, {}}, {-1, {}}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.answer);
        widgets::testing::click(panel->loadButton);
        // The row's place in the table gives the number of menus expected so far, one for each
        // click.
        ASSERT_EQ(placing.shown, 1 + static_cast<int>(&row - rows));
        EXPECT_TRUE(panel->loadButton.getToggleState());
        // Opening the menu must not load anything; the call may come with the answer.
        EXPECT_TRUE(calls.take().empty());
        placing.answer(row.answer);
        EXPECT_FALSE(panel->loadButton.getToggleState());
        EXPECT_EQ(calls.take(), row.calls);
        EXPECT_TRUE(commandsSent().empty());
    }
    const auto items = flatten(placing.last);
    ASSERT_EQ(items.size(), 4096u);
    EXPECT_EQ(items[256], (std::pair<juce::String, int>{"B/1 - 32/1 - BRASS HIT", 257}));
    EXPECT_EQ(items[7], (std::pair<juce::String, int>{"A/1 - 32/8 - SEVEN", 8}));

    ASSERT_TRUE(placing.options.has_value());
    EXPECT_EQ(placing.options->getTargetComponent(), &panel->loadButton);
    EXPECT_EQ(placing.options->getMinimumWidth(), panel->loadButton.getWidth());
    EXPECT_EQ(placing.options->getStandardItemHeight(), 28);
    EXPECT_EQ(placing.options->getMaximumNumColumns(), 1);

    // Answered after the panel went: nothing.
    widgets::testing::click(panel->loadButton);
    // The runner still holds the menu's callback, so the answer below arrives when its panel no
    // longer exists. It must be ignored without touching the panel.
    panel.reset();
    placing.answer(257);
    EXPECT_TRUE(calls.take().empty());
}

TEST_F(BrennicSoundNamePanel, ShowSoundsOpensUnderTheNameAndLoadsTheChosenEntry)
{
    reportLibrary({{3, 1, "ONE"}, {512 + 40, 1, "THREE"}});
    auto panel = make(1);
    // The button has no area, so it is triggered by code. triggerClick() acts through a posted
    // message, which is why the queue is delivered before the menu is looked for.
    panel->showSoundsButton.triggerClick();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    ASSERT_EQ(placing.shown, 1);
    EXPECT_TRUE(panel->showSoundsButton.getToggleState());
    EXPECT_FALSE(panel->loadButton.getToggleState());
    EXPECT_EQ(textsOf(placing.last), (std::vector<juce::String>{"A", "C"}));
    ASSERT_TRUE(placing.options.has_value());
    // The menu is placed at the name and takes its width, since the button itself has no bounds to
    // open under.
    EXPECT_EQ(placing.options->getTargetComponent(), &panel->nameEditor);
    EXPECT_EQ(placing.options->getMinimumWidth(), panel->nameEditor.getWidth());
    EXPECT_EQ(placing.options->getStandardItemHeight(), 28);
    EXPECT_EQ(placing.options->getMaximumNumColumns(), 1);
    // 553 less one is 552, the entry named "THREE", loaded into the panel's track 1.
    placing.answer(553);
    EXPECT_FALSE(panel->showSoundsButton.getToggleState());
    EXPECT_EQ(calls.take(), (Calls{"library load 1 552"}));
}

// Paints the button alone into an image and looks for the pixels it has touched.
TEST_F(BrennicSoundNamePanel, TheShowSoundsGlyphAndItsColours)
{
    EXPECT_EQ(SoundNamePanel::ShowSoundsButton::glyphColour(true), juce::Colour(0xffffffff));
    EXPECT_EQ(SoundNamePanel::ShowSoundsButton::glyphColour(false), juce::Colour(0xffb6b6b6));

    // Drawn in the middle of the button, pressed or not.
    auto panel = make(0);
    auto& button = panel->showSoundsButton;
    // The panel's layout leaves it without a size, so the test gives it one to paint in.
    button.setBounds(0, 0, 24, 24);
    for (const bool down : {false, true})
    {
        // The image starts out transparent, so any pixel with alpha above 0 was painted by the
        // button.
        juce::Image image(juce::Image::ARGB, 24, 24, true);
        juce::Graphics g(image);
        button.paintButton(g, false, down);
        int lit = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (image.getPixelAt(x, y).getAlpha() > 0)
                {
                    ++lit;
                    // The glyph must stay within the middle 16 by 20 pixels, 4 from the sides and
                    // 2 from top and bottom.
                    EXPECT_TRUE(x >= 4 && x < 20 && y >= 2 && y < 22) << x << "," << y;
                }
        EXPECT_GT(lit, 0) << down;
    }
}

// --- the tags ----------------------------------------------------------------------------

TEST_F(BrennicSoundNamePanel, TheTagsTextShowsTheSoundsTagsOrNoTags)
{
    kit.getSound(3).setValueFromMachine(Sound_Tags, 0, false);
    auto panel = make(3);
    // The text is refreshed through the message queue and not within the call that changes the
    // value, so the test pumps until it appears.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText() == "No tags."; }));

    // Bit n of the value stands for tag n, so 0b1001 gives the two names expected below.
    rig.fromUnit(kit.getSound(3), Sound_Tags, 0b1001);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText() != "No tags."; }));
    // The synth's tags 0 and 3.
    EXPECT_EQ(panel->tagSummary.getText(), "Bass, Texture");
    EXPECT_EQ(BrennicPanelsRig::read(kit.getSound(3), Sound_Tags), 0b1001) << "nothing written back";
    EXPECT_TRUE(rig.link->take().empty());

    rig.fromUnit(kit.getSound(3), Sound_Tags, 0);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText() == "No tags."; }));
}

// Follows one call-out from the Save click to its closing. Tags that change for the same track
// must leave it open; a change of the active edit track must close it.
TEST_F(BrennicSoundNamePanel, SaveOpensTheTagCallOutWhichFollowsTheTagsAndClosesOnAnotherEditTrack)
{
    auto& settings = rig.processor->getSettings();
    // Set before the click, because the call-out keeps the edit track it was opened on and this
    // one matches the panel's track.
    settings.setValueFromMachine(Settings_ActiveEditTrack, 2, false);
    Content content;
    content.setBounds(0, 0, 800, 600);
    // A scale other than 1 and a panel away from the origin make a target area in the wrong
    // coordinates show. With the button at (75, 40) in the panel, the area has to start at (175,
    // 80).
    content.setTransform(juce::AffineTransform::scale(1.25f));
    auto panel = make(2);
    content.addAndMakeVisible(*panel);
    panel->setTopLeftPosition(100, 40);

    widgets::testing::click(panel->saveButton);
    // The call-out runs as a modal component, which is how the test gets hold of it.
    auto* box = dynamic_cast<widgets::CustomCallOutBox*>(juce::Component::getCurrentlyModalComponent());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParentComponent(), &content);
    EXPECT_EQ(box->getTargetArea(), editor_components::getUnscaledAreaIn(panel->saveButton, content));
    EXPECT_EQ(box->getTargetArea(), panel->saveButton.getBounds().translated(100, 40)) << "in unscaled pixels";
    ASSERT_EQ(box->getNumChildComponents(), 1);
    auto* tags = dynamic_cast<editor_components::SoundTagPanel*>(box->getChildComponent(0));
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(&tags->getSound(), &kit.getSound(2));
    EXPECT_EQ(tags->getWidth(), 400);
    EXPECT_EQ(tags->getHeight(), 208);
    EXPECT_EQ(tags->tagButtons.hue, 9);
    EXPECT_EQ(tags->getEditTrackAtOpening(), 2);
    // Turns null when the box is deleted, so the test can wait for the closing without touching a
    // dead pointer.
    juce::Component::SafePointer<juce::Component> open(box);

    // Tags from the unit: the call-out's buttons and the panel's text.
    rig.fromUnit(kit.getSound(2), Sound_Tags, 0b110);
    // The call-out's buttons follow at once, while the panel's own text needs pumped messages.
    EXPECT_EQ(tags->tagButtons.mask, 0b110u);
    EXPECT_TRUE(tags->tagButtons.buttons.at(1)->getToggleState());
    ASSERT_TRUE(testsupport::pumpMessagesUntil(
        [&] { return panel->tagSummary.getText() == "Lead, Pad"; }));
    // A change of tags alone must not have closed the box.
    ASSERT_NE(open, nullptr);

    // Another track selected on the unit: the call-out closes.
    rig.fromUnit(settings, Settings_ActiveEditTrack, 0);
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return open == nullptr; }));
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_EQ(content.getNumChildComponents(), 1) << "only the panel stays";
}

// --- the layout --------------------------------------------------------------------------

TEST_F(BrennicSoundNamePanel, TheLayoutInTheTrackTabAndSqueezed)
{
    // The four buttons fill the 260 pixels under the name with gaps of 4: 63 + 61 + 61 + 63 + 3 *
    // 4 = 260. From left to right they are Load, Save, Reload and Clear.
    auto panel = make(0);
    const std::pair<juce::Component*, juce::Rectangle<int>> placed[] = {
        {&panel->nameEditor, {8, 8, 260, 28}},    {&panel->clearButton, {205, 40, 63, 24}},
        {&panel->reloadButton, {140, 40, 61, 24}}, {&panel->saveButton, {75, 40, 61, 24}},
        {&panel->loadButton, {8, 40, 63, 24}},     {&panel->tagSummary, {12, 69, 256, 59}},
    };
    for (const auto& [component, bounds] : placed)
        EXPECT_EQ(component->getBounds(), bounds) << component->getName();
    EXPECT_TRUE(panel->showSoundsButton.getBounds().isEmpty());

    // Too narrow for all four slots, too low for the row.
    panel->setSize(150, 50);
    EXPECT_EQ(panel->nameEditor.getBounds(), juce::Rectangle<int>(8, 8, 134, 28));
    EXPECT_EQ(panel->clearButton.getBounds(), juce::Rectangle<int>(79, 40, 63, 2));
    EXPECT_EQ(panel->loadButton.getWidth(), 0);
    EXPECT_EQ(panel->tagSummary.getHeight(), 0);

    panel->setSize(0, 0);
    EXPECT_EQ(panel->nameEditor.getBounds(), juce::Rectangle<int>(8, 8, 0, 0));
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {16, 16}, {100, 30}, {kWidth, kHeight}});
}
} // namespace

// Writes a picture of the panel with a name and tags set.
TEST(BrennicPanelPictures, TheSoundNamePanel)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    // The look and feel must outlive everything drawn with it. The inner block destroys the panel
    // and the rig first, then the default is reset, and the object itself goes last.
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        auto& sound = rig.kit().getSound(1);
        sound.setStringValueFromMachine(Sound_Name, "DEEP PULSE 02");
        // Three tags, 0, 1 and 9, so that the text holds more than one name.
        sound.setValueFromMachine(Sound_Tags, 0b1000000011, false);
        SoundNamePanel panel(*rig.processor, sound);
        panel.setSize(kWidth, kHeight);
        rig.tick();
        // The tags text is refreshed by messages, so they are delivered before the picture is
        // taken.
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        // "Show Sounds" has no area to draw in; the picture's check would
        // count it as a child drawn as nothing.
        panel.showSoundsButton.setVisible(false);
        widgets::testing::writePicture(panel, "sound-name.png");
    }
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace linqora::brennic
