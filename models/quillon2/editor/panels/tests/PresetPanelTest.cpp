// The preset strip of a track tab: its texts, the name both ways, the tags
// line, what Clear and a library choice ask of the unit, its layout, and
// the preset tag panel's saves with their reports.

#include "models/quillon2/editor/panels/PresetPanel.h"

#include "editor/components/ComponentClock.h"
#include "editor/components/browser/TagButtons.h"
#include "editor/components/testsupport/BrowserTestSupport.h"
#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/components/testsupport/MenuTesting.h"
#include "editor/components/testsupport/NotificationTesting.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/testing/WireReader.h"
#include "models/quillon2/editor/panels/tests/PanelTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using editor_components::testing::Calls;
using editor_components::testing::StoredSound;
using Transaction = editor_core::testing::WireReader::Transaction;

// Drives the preset strip and the preset tag panel against recorders instead of the unit's pool
// and library. The fixture swaps the recorders in, and a test then clicks a button and compares
// the logged calls, or the transactions taken from the link, with what it expects. Values from the
// unit need a tick before the strip shows them, and the tags line also needs the message loop to
// run. Menus are answered by a recording runner, and time comes from a counter the tests hold, so
// nothing waits for a user.
juce::File pictureFolder() { return juce::File(LINQORA_PAGE_PICTURES); }

// Member order matters here. The clock's lambda reads wallMs, the recorders write to the call log,
// and the original machines are read from the pool and library before the constructor body
// replaces them.
struct PresetPanelTest : ::testing::Test
{
    PresetPanelTest()
    {
        pool.setMachine(&recordingPool);
        library.setMachine(&recordingLibrary);
    }
    // The recorders are destroyed before the rig, so the pool and library get their own machines
    // back first and are not left pointing at dead objects.
    ~PresetPanelTest() override
    {
        pool.setMachine(poolMachine);
        library.setMachine(libraryMachine);
    }

    // The returned strip has had one tick, so values already on the sound have reached it. With
    // identify false it has no name identifier, and the test sets that itself.
    std::unique_ptr<PresetPanel> make(int track, bool identify = true)
    {
        auto panel = std::make_unique<PresetPanel>(*rig.processor, rig.sound(track));
        if (identify)
            panel->setNameIdentifier(Sound_Name);
        panel->setSize(600, 60);
        rig.tick();
        return panel;
    }

    // The transactions on channel 1 since the last call.
    std::vector<Transaction> sentOnChannel1()
    {
        // Taking empties the link, so traffic on other channels is dropped here as well.
        return editor_core::testing::WireReader::onChannelOf(rig.link->take(), 1);
    }

    juce::String storedName(int track)
    {
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        juce::String text;
        EXPECT_TRUE(rig.sound(track).getStringValue(Sound_Name, text));
        return text;
    }

    std::shared_ptr<foundation::Notification> findNotification(const juce::String& text)
    {
        return editor_components::testing::findNotification(rig.processor->getNotificationManager(), text);
    }

    editor_components::testing::ScopedLook look;
    // Stands still unless a test changes it. It is atomic, so the clock may be read from another
    // thread.
    std::atomic<int64_t> wallMs{80'000};
    editor_components::ScopedComponentClock clock{[this] { return wallMs.load(); }, {}};
    testing::Quillon2Rig rig;
    editor_core::SoundPool& pool = rig.processor->getQuillon2Interface().getSoundPool();
    editor_core::SoundLibrary& library = rig.processor->getQuillon2Interface().getSoundLibrary();
    // Kept only to be put back by the destructor.
    editor_core::MachineSoundPoolIfc* poolMachine = pool.getMachine();
    editor_core::MachineSoundLibraryIfc* libraryMachine = library.getMachine();
    editor_components::testing::CallLog calls;
    editor_components::testing::RecordingPool recordingPool{calls};
    editor_components::testing::RecordingLibrary recordingLibrary{calls};
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
};

TEST_F(PresetPanelTest, ItsTextsHelpTextsAndTrack)
{
    // Track 5 is index 5, counted from zero, the same index the rig uses for its sounds.
    auto panel = make(5);
    EXPECT_EQ(panel->hue, 9);
    EXPECT_EQ(&panel->getSound(), &rig.sound(5));
    EXPECT_EQ(panel->getTrack(), 5);
    const struct
    {
        juce::Button* button;
        const char* text;
        const char* tooltip;
    } rows[] = {
        {&panel->saveButton, "Save...",
         "Save the preset to the first available position in the Orvalt Preset Library."},
        {&panel->loadButton, "Load...", "Load preset from list."},
        {&panel->clearButton, "Clear", "Clear / reset the preset to default settings."}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.button->getButtonText(), row.text);
        EXPECT_EQ(row.button->getTooltip(), row.tooltip);
        EXPECT_TRUE(row.button->isVisible());
        EXPECT_FALSE(row.button->getWantsKeyboardFocus());
    }
    EXPECT_EQ(panel->nameEditor.getTooltip(), "Change the name of your preset. ENTER to confirm, ESC to cancel.");
    EXPECT_EQ(panel->tagModel.getParentComponent(), nullptr) << "the tag panel only follows the tags";
    EXPECT_EQ(panel->tagModel.getDataObject(), &rig.sound(5));
}

TEST_F(PresetPanelTest, TheButtonsTakeSlotsFromTheRightEndAndTheNameTheRest)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        int width, height;
        R name, save, load, clear, tags;
    };
    // A button takes 70 px and a 4 px gap. At 600 wide, 500 px lie between the margins of 50;
    // three slots use 3 * 74 = 222 and the name keeps 278. At 800 the name takes all of the extra
    // 200, giving 478.
    const Case cases[] = {
        {600, 60, R(50, 12, 278, 24), R(332, 12, 70, 24), R(406, 12, 70, 24), R(480, 12, 70, 24),
         R(58, 36, 484, 16)},
        {800, 40, R(50, 2, 478, 24), R(532, 2, 70, 24), R(606, 2, 70, 24), R(680, 2, 70, 24), R(58, 16, 684, 16)},
        // 150 left between the name's start and the right end: Clear and
        // Load whole, Save's slot 2 px with its button centred on it.
        {246, 40, R(50, 2, 0, 24), R(16, 2, 70, 24), R(52, 2, 70, 24), R(126, 2, 70, 24), R(58, 16, 130, 16)},
        // Nothing left: every slot empty, each button centred on the name's start
        // less the 80 px kept at the right.
        {0, 0, R(50, -10, 0, 24), R(-65, -10, 70, 24), R(-65, -10, 70, 24), R(-65, -10, 70, 24), R(58, 8, 0, 0)},
    };
    // One strip goes through all the sizes, so a layout that depended on the size before it would
    // show up here.
    auto panel = make(2);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        panel->setSize(c.width, c.height);
        testing::expectBounds({{"name", &panel->nameEditor, c.name},
                               {"save", &panel->saveButton, c.save},
                               {"load", &panel->loadButton, c.load},
                               {"clear", &panel->clearButton, c.clear},
                               {"tags", &panel->tagSummary, c.tags}});
    }
    EXPECT_EQ(panel->nameEditor.getJustificationType(), juce::Justification::centredLeft);
    // The 8 px left border puts the name's text at x = 50 + 8 = 58, in line with the tags below
    // it.
    EXPECT_EQ(panel->nameEditor.getBorderSize(), juce::BorderSize<int>(0, 8, 0, 0));
}

TEST_F(PresetPanelTest, TheUnitsNameShowsAndAnEditedNameIsStoredOnTheSound)
{
    auto panel = make(3);
    rig.sound(3).setStringValueFromMachine(Sound_Name, "FROM UNIT");
    rig.tick();
    EXPECT_EQ(panel->nameEditor.getText(), "FROM UNIT");

    // The synchronous notification stores the edit within this call, so the name can be read back
    // without a tick.
    panel->nameEditor.setText("BRIGHT PAD", juce::sendNotificationSync);
    EXPECT_EQ(storedName(3), "BRIGHT PAD");
    EXPECT_NE(storedName(4), "BRIGHT PAD") << "another track's preset is untouched";
}

TEST_F(PresetPanelTest, BeforeTheNameIsIdentifiedNothingIsShownOrWritten)
{
    auto panel = make(1, false);
    rig.sound(1).setStringValueFromMachine(Sound_Name, "LATER");
    rig.tick();
    EXPECT_EQ(panel->nameEditor.getText(), "");
    // Without an identifier the strip has nowhere to write, so the edit is dropped and the unit's
    // name stays on the sound.
    panel->nameEditor.setText("EARLY", juce::sendNotificationSync);
    EXPECT_EQ(storedName(1), "LATER");

    // The name the unit sent earlier appears after one tick; the unit does not have to send it
    // again.
    panel->setNameIdentifier(Sound_Name);
    rig.tick();
    EXPECT_EQ(panel->nameEditor.getText(), "LATER");
}

TEST_F(PresetPanelTest, TheTagsLineNamesTheTagsOrSaysThereAreNone)
{
    auto panel = make(4);
    // The line is filled in through the message loop, so the test pumps until the text arrives
    // rather than reading it at once.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText() == "No tags."; }));
    const uint32_t twoTags = 0b101;
    rig.sound(4).setValueFromMachine(Sound_Tags, static_cast<int>(twoTags), false);
    rig.tick();
    // Bits 0 and 2 are set, so two names are expected. They are looked up in the tag panel's own
    // list, not spelled out here.
    const auto named = editor_components::getTagNames(twoTags, panel->tagModel.tagButtons.names).joinIntoString(", ");
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText() == named; }));
    // Guards the comparison above, which would also pass on a single name.
    EXPECT_TRUE(named.contains(", "));
    rig.sound(4).setValueFromMachine(Sound_Tags, 0, false);
    rig.tick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText() == "No tags."; }));
}

TEST_F(PresetPanelTest, ClearSendsTheHeaderOnlyClearOfTheTracksPreset)
{
    for (const int track : {0, 9, 15})
    {
        SCOPED_TRACE(track);
        auto panel = make(track);
        // Throws away whatever building the strip and its tick sent, so that only the two clears
        // are counted.
        sentOnChannel1();
        panel->buttonClicked(&panel->clearButton);
        // The second click is there for the sequence number: two transactions are needed to see it
        // go up by one.
        panel->buttonClicked(&panel->clearButton);
        const auto sent = sentOnChannel1();
        ASSERT_EQ(sent.size(), 2u);
        for (const auto& t : sent)
        {
            EXPECT_EQ(t.header.cmd, 0x42);
            EXPECT_EQ(t.header.type, 4);
            EXPECT_EQ(t.header.index, track);
            EXPECT_TRUE(t.payload.empty()) << "a header-only transaction";
        }
        EXPECT_EQ(sent[1].header.seqNr, sent[0].header.seqNr + 1) << "numbered by the link's counter";
    }
}

TEST_F(PresetPanelTest, AChosenLibraryPositionLoadsIntoTheTrack)
{
    // Position 513 is the second of bank 2: 2 * 256 + 1.
    editor_components::testing::reportBank(library, 2, {{513, 1, "GLASS KEYS"}});
    struct Case
    {
        int track;
        int answer;
        Calls expected;
    };
    // A menu answer is the position plus one, because 0 means the menu was closed without a
    // choice. So 514 loads 513, 1 loads 0, and 0 loads nothing.
    const Case cases[] = {{3, 514, {"library load 3 513"}}, {15, 1, {"library load 15 0"}}, {6, 0, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        auto panel = make(c.track);
        // The runner counts menus over all the cases, so each case compares with the count before
        // its own click.
        const int shown = runner.shown;
        panel->buttonClicked(&panel->loadButton);
        ASSERT_EQ(runner.shown, shown + 1);
        EXPECT_TRUE(panel->loadButton.getToggleState()) << "lit while the menu is open";
        EXPECT_TRUE(calls.take().empty()) << "nothing before the answer";
        runner.answer(c.answer);
        EXPECT_FALSE(panel->loadButton.getToggleState());
        EXPECT_EQ(calls.take(), c.expected);
    }
}

TEST_F(PresetPanelTest, ThePresetTagPanelsButtonsAndSize)
{
    // Made by the free function rather than through the strip, so no call-out is involved.
    auto tags = makePresetTagPanel(*rig.processor, 7);
    EXPECT_EQ(tags->getWidth(), 400);
    EXPECT_EQ(tags->getHeight(), 220);
    EXPECT_EQ(tags->track, 7);
    EXPECT_EQ(&tags->getSound(), &rig.sound(7));
    EXPECT_EQ(tags->libraryButton.getButtonText(), "Save to empty preset LIBRARY position");
    EXPECT_EQ(tags->poolButton.getButtonText(), "Save to empty preset POOL slot");
    EXPECT_TRUE(tags->tagButtons.buttons.at(0)->getTooltip().startsWith("List sounds tagged")) << "titled Sound";
}

TEST_F(PresetPanelTest, SavingTellsWhereThePresetWentForThreeSeconds)
{
    // Slots 0 to 3 are taken, so the first free one is 4, which the message counts from one as
    // 005.
    editor_components::testing::reportPool(pool, {{0, 1, "A"}, {1, 1, "B"}, {2, 1, "C"}, {3, 1, "D"}});
    std::vector<StoredSound> bankA, bankB, bankC;
    for (int i = 0; i < 256; ++i)
    {
        bankA.push_back({i, 1, "USED"});
        bankB.push_back({256 + i, 1, "USED"});
    }
    // Banks A and B are full and C has its first position taken, so the search has to cross two
    // banks to reach 513. That is 513 - 512 = 1 within C, shown as C:002.
    bankC.push_back({512, 1, "USED"});
    editor_components::testing::reportBank(library, 0, bankA);
    editor_components::testing::reportBank(library, 1, bankB);
    editor_components::testing::reportBank(library, 2, bankC);
    rig.sound(3).setStringValueFromMachine(Sound_Name, "WARM BASS");
    auto tags = makePresetTagPanel(*rig.processor, 3);

    const struct
    {
        juce::Button* button;
        const char* text;
        Calls calls;
    } cases[] = {
        {&tags->poolButton, "Sound saved to Preset Pool position 005 - WARM BASS", {"pool save 3 4", "pool refresh"}},
        {&tags->libraryButton,
         "Preset saved to Orvalt Library position C:002 - WARM BASS",
         {"library save 3 513", "library refresh 2"}},
    };
    auto& manager = rig.processor->getNotificationManager();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        tags->buttonClicked(c.button);
        // The save comes before the refresh, and the library refreshes only bank 2, the one that
        // was written.
        EXPECT_EQ(calls.take(), c.calls);
        editor_components::testing::expectReportedForThreeSeconds(manager, c.text, wallMs);
    }
}

TEST_F(PresetPanelTest, AFullPoolOrLibraryOnlySaysSo)
{
    std::vector<StoredSound> fullPool;
    for (int i = 0; i < 128; ++i)
        fullPool.push_back({i, 1, "TAKEN"});
    editor_components::testing::reportPool(pool, fullPool);
    // Every bank has to be full, since one free position anywhere would be found and used.
    for (int bank = 0; bank < Ferrowane::Quillon2Interface::kLibraryBanks; ++bank)
    {
        std::vector<StoredSound> full;
        for (int i = 0; i < 256; ++i)
            full.push_back({bank * 256 + i, 1, "TAKEN"});
        editor_components::testing::reportBank(library, bank, full);
    }
    rig.sound(0).setStringValueFromMachine(Sound_Name, "NOWHERE");
    auto tags = makePresetTagPanel(*rig.processor, 0);
    tags->buttonClicked(&tags->poolButton);
    tags->buttonClicked(&tags->libraryButton);
    // One check covers both clicks: neither a save nor a refresh was asked for.
    EXPECT_TRUE(calls.take().empty()) << "nothing is stored";
    EXPECT_NE(findNotification("There is no space in the Preset Pool to save your preset! Make some room."), nullptr);
    EXPECT_NE(findNotification("There is no space in the Orvalt to save your preset! Make some room."), nullptr);
}

TEST_F(PresetPanelTest, APicture)
{
    auto panel = make(2);
    rig.sound(2).setStringValueFromMachine(Sound_Name, "GLASS KEYS");
    rig.sound(2).setValueFromMachine(Sound_Tags, 0b1011, false);
    rig.tick();
    // The tags line arrives later than the name, so the picture waits for a comma, the sign that
    // several tag names are showing.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText().contains(", "); }));
    testsupport::writeAndCheckPicture(*panel, pictureFolder(), "preset-panel.png");
}
} // namespace
} // namespace linqora::quillon2
