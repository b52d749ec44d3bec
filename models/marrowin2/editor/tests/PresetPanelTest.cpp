// The PRESET section: the name both ways, the tags line, the buttons' order,
// what Clear and a library choice ask of the unit.

#include "models/marrowin2/editor/PresetPanel.h"

#include "models/marrowin2/editor/tests/PageRig.h"
#include "editor/components/testsupport/MachinePanelTesting.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/BrowserTestSupport.h"
#include "editor/components/testsupport/MenuTesting.h"
#include "editor/core/testing/WireReader.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <memory>

namespace linqora::marrowin2
{
namespace
{
using editor_components::testing::Calls;
using Transaction = editor_core::testing::WireReader::Transaction;

struct PresetPanelTest : ::testing::Test
{
    PresetPanelTest() { library.setMachine(&recordingLibrary); }
    // The recorder is destroyed before the rig, so the library must get its own machine back first
    // or it would be left pointing at a dead object.
    ~PresetPanelTest() override { library.setMachine(libraryMachine); }

    std::unique_ptr<PresetPanel> make(int track)
    {
        auto panel = std::make_unique<PresetPanel>(*rig.processor, rig.sound(track));
        panel->setNameIdentifier(Sound_Name);
        panel->setSize(270, 125);
        // One update tick lets the panel settle before the test looks at it.
        rig.tick();
        return panel;
    }

    editor_components::testing::ScopedLook lookAndFeel;
    testing::PageRig rig;
    editor_core::SoundLibrary& library = rig.processor->getMarrowin2Interface().getSoundLibrary();
    editor_core::MachineSoundLibraryIfc* libraryMachine = library.getMachine();
    editor_components::testing::CallLog calls;
    editor_components::testing::RecordingLibrary recordingLibrary{calls};
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
};

TEST_F(PresetPanelTest, ClearLoadAndSaveSitLeftToRightUnderTheNameWithTheTagsBelow)
{
    auto panel = make(2);
    using R = juce::Rectangle<int>;
    // 125 high: 109 inside, three rows of 31 with 8 between.
    EXPECT_EQ(panel->nameEditor.getBounds(), R(8, 8, 254, 31));
    // The width inside is 254; less two gaps of 8 it leaves 238, and a third of that is cut to 79.
    // The buttons therefore start at 8, 95 and 182, and the last ends one pixel short of the
    // name's right edge.
    EXPECT_EQ(panel->clearButton.getBounds(), R(8, 47, 79, 31));
    EXPECT_EQ(panel->loadButton.getBounds(), R(95, 47, 79, 31));
    EXPECT_EQ(panel->saveButton.getBounds(), R(182, 47, 79, 31));
    EXPECT_EQ(panel->tagSummary.getBounds(), R(8, 86, 254, 31));
    EXPECT_EQ(panel->nameEditor.getBorderSize(), juce::BorderSize<int>(0, 8, 0, 0));
    EXPECT_EQ(panel->nameEditor.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_EQ(panel->saveButton.getTooltip(),
              "Save the preset to the first available position in the Orvalt Preset Library.");
    EXPECT_EQ(panel->hue, 9);
}

TEST_F(PresetPanelTest, AUnitRenameShowsWithoutBeingSentBack)
{
    auto panel = make(3);
    // Throws away what building the panel sent, so that anything found later was caused by the
    // rename.
    rig.link->take();
    rig.sound(3).setStringValueFromMachine(Sound_Name, "FROM UNIT");
    rig.tick();
    EXPECT_EQ(panel->nameEditor.getText(), "FROM UNIT");
    EXPECT_TRUE(editor_core::testing::WireReader::onChannelOf(rig.link->take(), 1).empty()) << "no echo";
}

TEST_F(PresetPanelTest, APresetWithoutTagsSaysSo)
{
    auto panel = make(4);
    // The text may arrive through the message queue, so the test pumps messages until it shows
    // instead of reading it at once.
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return panel->tagSummary.getText() == "No tags."; }));
}

TEST_F(PresetPanelTest, ClearSendsTheHeaderOnlyClearOfTheTracksPreset)
{
    for (const int track : {0, 1, 15})
    {
        SCOPED_TRACE(track);
        auto panel = make(track);
        rig.link->take();
        // The handler is called directly with the panel's own button, so no mouse event or message
        // loop is needed. Exactly one transaction must follow, with the track in its index and no
        // payload.
        panel->buttonClicked(&panel->clearButton);
        const auto sent = editor_core::testing::WireReader::onChannelOf(rig.link->take(), 1);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.cmd, 0x42);
        EXPECT_EQ(sent[0].header.type, 4);
        EXPECT_EQ(sent[0].header.index, track);
        EXPECT_TRUE(sent[0].payload.empty());
    }
}

TEST_F(PresetPanelTest, LoadOffersEightBanksOfThirtyTwoEntryPagesAndLoadsTheChoice)
{
    editor_components::testing::reportBank(library, 1, {{300, 1, "GLASS KEYS"}});
    struct Case
    {
        int track;
        int answer;
        Calls expected;
    };
    // A menu answer is the library position plus one, since 0 is what a menu gives when it is
    // dismissed. So 301 loads 300, 1 loads 0, and 0 must ask nothing of the library.
    const Case cases[] = {{3, 301, {"library load 3 300"}}, {15, 1, {"library load 15 0"}}, {6, 0, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        auto panel = make(c.track);
        // The runner's count goes on over the cases, so the test compares it with the count just
        // before the click.
        const int shown = runner.shown;
        panel->buttonClicked(&panel->loadButton);
        ASSERT_EQ(runner.shown, shown + 1);
        EXPECT_TRUE(panel->loadButton.getToggleState()) << "lit while the menu is open";
        runner.answer(c.answer);
        EXPECT_FALSE(panel->loadButton.getToggleState());
        EXPECT_EQ(calls.take(), c.expected);
    }
    // Walks the menu kept from the last case, which was shown even though nothing was chosen from
    // it.
    juce::PopupMenu::MenuItemIterator banks(runner.last);
    juce::StringArray names;
    while (banks.next())
    {
        names.add(banks.getItem().text);
        ASSERT_NE(banks.getItem().subMenu, nullptr);
        juce::PopupMenu::MenuItemIterator pages(*banks.getItem().subMenu);
        int count = 0;
        while (pages.next())
            ++count;
        // Eight pages of 32 make 256 positions a bank, so position 300, reported above for bank 1,
        // is the 45th of the second bank.
        EXPECT_EQ(count, 8) << banks.getItem().text;
    }
    EXPECT_EQ(names.joinIntoString(""), "ABCDEFGH");
}
} // namespace
} // namespace linqora::marrowin2
