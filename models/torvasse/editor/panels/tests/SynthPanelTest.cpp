// The Torvasse track page's synth panel: the machines each track offers and
// the selector's order, one panel per offered machine built once, the shown
// machine following the sound and the selector, and the layout.

#include "models/torvasse/editor/panels/SynthPanel.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "foundation/testing/LogCapture.h"
#include "models/torvasse/editor/common/testsupport/TorvasseProcessorRig.h"
#include "models/torvasse/editor/machine-panels/BassDrumPanels.h"
#include "models/torvasse/editor/panels/SynthVoicePanels.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::torvasse::testing
{
namespace
{
// Keeps three things under comparison: the machine number stored in the sound, the selector's text
// and the child panel that is visible. Reports from the unit go in through setValueFromMachine and
// are followed by tick(), while a choice goes in through the selector or machineChosen() and is
// checked at once. Two kinds of number meet here and must not be mixed: machine numbers, as stored
// in Sound_MachineType, and positions in the selector's list, whose order depends on the track.
struct TorvasseSynthPanelTest : ::testing::Test
{
    // Calls the update timer's callback directly, so a test needs neither elapsed time nor a
    // running message loop.
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    // With bind false the panel is returned before bindParameters(), for the tests that look at
    // its state up to that point. The sound it points to belongs to the rig's kit, so the panel
    // must not outlive the fixture.
    std::unique_ptr<SynthPanel> make(int track, bool bind = true)
    {
        auto panel = std::make_unique<SynthPanel>(*rig.processor, &kit.getSound(track), track);
        if (bind)
            panel->bindParameters();
        panel->setSize(900, 110);
        return panel;
    }

    // An index into the result is also the position machineChosen() takes.
    static std::vector<juce::String> items(SynthPanel& panel)
    {
        std::vector<juce::String> texts;
        for (int i = 0; i < panel.getSelector().getNumItems(); ++i)
            texts.push_back(panel.getSelector().getItemText(i));
        return texts;
    }

    // Reads the child's own visible flag. isShowing() would be false throughout, since the panel
    // is never put on the desktop.
    static std::vector<juce::Component*> visiblePanels(SynthPanel& panel)
    {
        std::vector<juce::Component*> shown;
        for (auto& [machine, child] : panel.getMachinePanels())
            if (child->isVisible())
                shown.push_back(child.get());
        return shown;
    }

    // Must stay above kit, whose initializer already uses the rig's processor; members are
    // initialized in the order they are declared.
    TorvasseRig rig;
    Torvasse::Kit& kit = rig.processor->getKit();
};

// Each track's offered machines and its selector's texts: the machines whose
// home is the track first, then the others, each in offering order.
TEST_F(TorvasseSynthPanelTest, EachTrackOffersItsMachinesAndListsItsOwnFirst)
{
    const std::vector<juce::String> bassDrums = {"BD Hard",  "BD Classic", "BD FM",      "BD Plastic",
                                                 "BD Silky", "BD Sharp",   "BD Acoustic"};
    const std::vector<juce::String> synths = {"SY Chip", "SY Raw", "SY Dual VCO"};
    const std::vector<juce::String> snares = {"SD Hard", "SD Classic", "SD FM", "SD Natural", "SD Acoustic"};
    const auto join = [](std::initializer_list<std::vector<juce::String>> parts) {
        std::vector<juce::String> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<juce::String> utilities = {"UT Noise", "UT Impulse", "Disable"};
    // Track 0's own machines are the bass drums and the synth voices; on the
    // other tracks they stay in offering order: bass drums, snares, synths.
    const std::vector<juce::String> kicks = join({bassDrums, synths});
    const std::vector<juce::String> kickList = join({bassDrums, snares, synths});
    struct Track
    {
        int track;
        std::vector<int> offered;
        std::vector<juce::String> items;
    };
    // Machine numbers in the order of the name lists above: seven bass drums, five snares, then
    // 29, 32 and 28 for SY Chip, SY Raw and SY Dual VCO.
    const std::vector<int> kickAndSnare = {0, 1, 13, 21, 22, 26, 30, 2, 3, 14, 23, 31, 29, 32, 28};
    // Puts 15, 16 and 27 in front, whereas the selector shows the utilities last. For track 4,
    // with({7}, {}) gives 15, 16, 27, 7, and the texts run from BT Classic to Disable.
    const auto with = [](std::vector<int> first, const std::vector<int>& more) {
        first.insert(first.end(), more.begin(), more.end());
        first.insert(first.end(), {15, 16, 27});
        return first;
    };
    // Tracks 2 and 3 offer the same numbers but start their lists with RS Classic and CP Classic,
    // so a wrong home track shows up in the texts alone. Tracks 8 and 9, and 10 and 11, pair up
    // the same way. The space that ends "OH Classic " is part of the text compared.
    const Track tracks[] = {
        {0, with({}, kickAndSnare), join({kicks, snares, utilities})},
        {1, with({}, kickAndSnare), join({snares, kicks, utilities})},
        {2, with({5, 4, 6}, kickAndSnare), join({{"RS Classic", "RS Hard", "CP Classic"}, kickList, utilities})},
        {3, with({5, 4, 6}, kickAndSnare), join({{"CP Classic", "RS Classic", "RS Hard"}, kickList, utilities})},
        {4, with({7}, {}), join({{"BT Classic"}, utilities})},
        {5, with({8}, {}), join({{"XT Classic"}, utilities})},
        {6, with({8}, {}), join({{"XT Classic"}, utilities})},
        {7, with({8}, {}), join({{"XT Classic"}, utilities})},
        {8, with({9, 17, 10, 18, 24, 33}, {}),
         join({{"CH Classic", "CH Metallic", "OH Classic ", "OH Metallic", "HH Basic", "HH Lab"}, utilities})},
        {9, with({9, 17, 10, 18, 24, 33}, {}),
         join({{"OH Classic ", "OH Metallic", "HH Basic", "HH Lab", "CH Classic", "CH Metallic"}, utilities})},
        {10, with({11, 19, 25, 12, 20}, {}),
         join({{"CY Classic", "CY Metallic", "CY Ride", "CB Classic", "CB Metallic"}, utilities})},
        {11, with({11, 19, 25, 12, 20}, {}),
         join({{"CB Classic", "CB Metallic", "CY Classic", "CY Metallic", "CY Ride"}, utilities})},
    };
    for (const auto& t : tracks)
    {
        SCOPED_TRACE(t.track);
        EXPECT_EQ(SynthPanel::offeredMachines(t.track), t.offered);
        auto panel = make(t.track);
        EXPECT_EQ(panel->getOfferedMachines(), t.offered);
        EXPECT_EQ(items(*panel), t.items);
    }
    // A track outside 0 to 11 gets an empty list, not that of the nearest track.
    EXPECT_TRUE(SynthPanel::offeredMachines(12).empty());
    EXPECT_TRUE(SynthPanel::offeredMachines(-1).empty());
}

TEST_F(TorvasseSynthPanelTest, DisplayNames)
{
    // Names reach beyond what the tracks offer: 35, 43 and 52 are in no track's list but still
    // have one. 53, right after the last of these, and -1 give "Error".
    const std::pair<int, const char*> names[] = {
        {0, "BD Hard"},          {10, "OH Classic "}, {28, "SY Dual VCO"}, {27, "Disable"}, {43, "Func. Gen."},
        {35, "BD Hard 2"},       {52, "CB Test"},     {53, "Error"},       {60, "Error"},   {-1, "Error"},
    };
    for (const auto& [machine, name] : names)
        EXPECT_EQ(SynthPanel::machineDisplayName(machine), name) << machine;
}

// Every offered machine's panel is built once; changes only switch which
// one is visible, and exactly one is.
TEST_F(TorvasseSynthPanelTest, OnePanelPerMachineBuiltOnceAndOneShown)
{
    // Has to exist before the panel is made, or a message logged while its child panels are built
    // would be missed.
    foundation::testing::LogCapture log;
    kit.getSound(0).setValueFromMachine(Sound_MachineType, 1, false);
    auto panel = make(0);
    tick();
    EXPECT_EQ(panel->getShownMachine(), 1);
    // A copy of the map, taken before the machine changes, so comparing it at the end reveals a
    // panel made, replaced or dropped since.
    const auto before = panel->getMachinePanels();
    EXPECT_EQ(before.size(), panel->getOfferedMachines().size());
    // One entry for each offered number, together with the equal sizes, leaves no room for a panel
    // the track does not offer.
    for (int machine : panel->getOfferedMachines())
        EXPECT_EQ(before.count(machine), 1u) << machine;
    EXPECT_FALSE(log.has("No such panel"));
    ASSERT_EQ(visiblePanels(*panel).size(), 1u);
    EXPECT_NE(dynamic_cast<BassDrumClassicPanel*>(visiblePanels(*panel).front()), nullptr);

    // From the unit: a machine the track offers, then one it does not.
    kit.getSound(0).setValueFromMachine(Sound_MachineType, 22, false);
    tick();
    EXPECT_EQ(panel->getShownMachine(), 22);
    EXPECT_EQ(panel->getSelector().getText(), "BD Silky");
    // Machine 7 is not in track 0's list, so the page stays on 22, the last offered machine it
    // showed, and does not fall back to Disable.
    kit.getSound(0).setValueFromMachine(Sound_MachineType, 7, false);
    tick();
    EXPECT_EQ(panel->getShownMachine(), 22) << "BT Classic is not a kick track's";
    EXPECT_EQ(panel->getSelector().getText(), "BD Silky");
    ASSERT_EQ(visiblePanels(*panel).size(), 1u);
    EXPECT_EQ(visiblePanels(*panel).front(), before.at(22).get());
    EXPECT_EQ(panel->getMachinePanels(), before) << "no panel made or released by a change";
}

TEST_F(TorvasseSynthPanelTest, AMachineTheTrackDoesNotOfferLeavesDisableShownAndWritesNothing)
{
    // Stored before the panel exists, so there is no earlier offered machine to stay on and the
    // page shows 27.
    kit.getSound(0).setValueFromMachine(Sound_MachineType, 40, false);
    auto panel = make(0);
    tick();
    EXPECT_EQ(panel->getShownMachine(), 27);
    EXPECT_EQ(panel->getSelector().getText(), "Disable");
    ASSERT_EQ(visiblePanels(*panel).size(), 1u);
    EXPECT_NE(dynamic_cast<NoMachinePanel*>(visiblePanels(*panel).front()), nullptr);
    int stored = -1;
    ASSERT_TRUE(kit.getSound(0).getValue(Sound_MachineType, stored));
    // Still 40: showing Disable must not write 27 over a machine the page cannot display.
    EXPECT_EQ(stored, 40);
}

TEST_F(TorvasseSynthPanelTest, ASoundPlayingNoMachineShowsOnlyItsPanel)
{
    kit.getSound(4).setValueFromMachine(Sound_MachineType, 27, false);
    // Left unbound so the first checks see what the constructor alone sets up; binding with 27
    // stored must then change nothing.
    auto panel = make(4, false);
    EXPECT_EQ(panel->getShownMachine(), 27);
    EXPECT_EQ(panel->getSelector().getText(), "Disable");
    ASSERT_EQ(visiblePanels(*panel).size(), 1u);
    EXPECT_NE(dynamic_cast<NoMachinePanel*>(visiblePanels(*panel).front()), nullptr);
    panel->bindParameters();
    EXPECT_EQ(panel->getShownMachine(), 27);
}

TEST_F(TorvasseSynthPanelTest, BeforeBindingThePageShowsNoMachineAndChoosingWritesNothing)
{
    kit.getSound(1).setValueFromMachine(Sound_MachineType, 3, false);
    auto panel = make(1, false);
    // The stored 3 is not picked up until the panel is bound or a machine is chosen.
    EXPECT_EQ(panel->getShownMachine(), 27);
    // The argument is a selector position, not a machine number: track 1's list starts SD Hard, SD
    // Classic, so position 1 means machine 3.
    panel->machineChosen(1); // SD Classic
    EXPECT_EQ(panel->getShownMachine(), 3);
    int stored = -1;
    ASSERT_TRUE(kit.getSound(1).getValue(Sound_MachineType, stored));
    EXPECT_EQ(stored, 3);
    panel->bindParameters();
    EXPECT_EQ(panel->getShownMachine(), 3);
}

TEST_F(TorvasseSynthPanelTest, ChoosingAMachineWritesItsNumberAndItsReportChangesNothing)
{
    foundation::testing::LogCapture log;
    kit.getSound(1).setValueFromMachine(Sound_MachineType, 2, false);
    auto panel = make(1);
    tick();
    auto& selector = panel->getSelector();
    // Looked up by text because the position depends on the track: here five snares and seven bass
    // drums come first, which puts SY Chip at 12. A missing entry gives -1 and stops the test at
    // the assertion below.
    const int chip = selector.getNumItems() > 0 ? [&] {
        for (int i = 0; i < selector.getNumItems(); ++i)
            if (selector.getItemText(i) == "SY Chip")
                return i;
        return -1;
    }()
                                                : -1;
    ASSERT_GE(chip, 0);
    // The synchronous notification runs the selector's handler inside this call, so the new
    // machine can be checked without a tick.
    selector.setSelectedItemIndex(chip, juce::sendNotificationSync);
    EXPECT_EQ(panel->getShownMachine(), 29);
    ASSERT_EQ(visiblePanels(*panel).size(), 1u);
    EXPECT_NE(dynamic_cast<ChipPanel*>(visiblePanels(*panel).front()), nullptr);
    int stored = -1;
    ASSERT_TRUE(kit.getSound(1).getValue(Sound_MachineType, stored));
    // The plain machine number is stored, not 29 x 256 = 7424.
    EXPECT_EQ(stored, 29) << "unshifted";

    // The unit reporting back the machine just chosen: the same value arrives by the other path
    // and must leave page and selector as they are.
    kit.getSound(1).setValueFromMachine(Sound_MachineType, 29, false);
    tick();
    EXPECT_EQ(panel->getShownMachine(), 29);
    EXPECT_EQ(selector.getText(), "SY Chip");

    // Track 1 lists 18 machines, so positions 0 to 17 are valid, and 18 is the first one past the
    // end.
    for (int position : {-1, selector.getNumItems(), 99})
    {
        panel->machineChosen(position);
        // The log is kept across the loop, so the position in the text ties the message to this
        // pass; the space after it stops a longer number from matching.
        EXPECT_TRUE(log.has("error Invalid machine type: " + std::to_string(position) + " ")) << position;
        EXPECT_EQ(panel->getShownMachine(), 29);
    }
}

TEST_F(TorvasseSynthPanelTest, Layout)
{
    auto panel = make(0);
    panel->setSize(900, 110);
    EXPECT_EQ(panel->getTypeLabel().getBounds(), juce::Rectangle<int>(8, 4, 84, 20));
    // y = 8 + 20 - 5 + (94 - 20 - 28) / 2
    EXPECT_EQ(panel->getSelector().getBounds(), juce::Rectangle<int>(8, 46, 88, 28));
    // Hidden panels get these bounds too, so switching machines needs no new layout. The area
    // starts where the label ends, 8 + 84 = 92, and leaves 8 at the right and bottom: 92 + 800 =
    // 892 and 8 + 94 = 102.
    for (auto& [machine, child] : panel->getMachinePanels())
        EXPECT_EQ(child->getBounds(), juce::Rectangle<int>(92, 8, 800, 94)) << machine;

    // Margins of 8 leave 50 - 16 = 34 for the label, which takes all of it, so the panels start at
    // 8 + 34 = 42 with no width. The height, 10 - 16, is held at 0 and does not go negative.
    panel->setSize(50, 10);
    EXPECT_EQ(panel->getTypeLabel().getBounds(), juce::Rectangle<int>(8, 4, 34, 0));
    for (auto& [machine, child] : panel->getMachinePanels())
        EXPECT_EQ(child->getBounds(), juce::Rectangle<int>(42, 8, 0, 0)) << machine;
    panel->setSize(0, 0);
    for (auto* child : panel->getChildren())
        EXPECT_GE(child->getWidth(), 0);
}

TEST_F(TorvasseSynthPanelTest, PictureOfEveryTrackGroup)
{
    editor_components::testing::ScopedLook look;
    const juce::File folder(LINQORA_PANEL_PICTURES);
    // Pairs of track and machine. The machine must be one the track offers, or the picture would
    // show the Disable panel instead.
    const std::pair<int, int> shown[] = {{0, 0}, {1, 29}, {2, 6}, {4, 7}, {5, 8}, {8, 33}, {10, 25}};
    for (const auto& [track, machine] : shown)
    {
        kit.getSound(track).setValueFromMachine(Sound_MachineType, machine, false);
        auto panel = make(track);
        tick();
        // File names count tracks from 1, so track 0 is written as synth-panel-track-1.png.
        linqora::testsupport::writeAndCheckPicture(*panel, folder,
                                                   "synth-panel-track-" + juce::String(track + 1) + ".png");
    }
}
} // namespace
} // namespace linqora::torvasse::testing
