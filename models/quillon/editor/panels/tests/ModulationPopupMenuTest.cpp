/*
 * Checks the right-click menu that points a sound's LFOs at a parameter: which entries it lists,
 * how it names a destination, what choosing an entry writes and what a late answer does. The tests
 * put destinations straight into the sound's data, as a number times 256, and read back what the
 * menu stored there. A recording runner stands in for the menu on screen and hands over the chosen
 * item when the test says so.
 */
#include "models/quillon/editor/panels/ModulationPopupMenu.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "models/quillon/editor/common/testsupport/QuillonProcessorRig.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::quillon
{
namespace
{
using editor_components::ScopedMenuRunner;
using editor_components::testing::clickAt;
using editor_components::testing::flatten;
using editor_components::testing::menuItemsOf;
using editor_components::testing::RecordingRunner;
using Entry = editor_components::testing::MenuEntry;
using Item = editor_components::testing::MenuItem;

constexpr int kTrack = 2;
constexpr int kFilterFrequencyNumber = 26;

// Member order matters: the kit and sound references are bound from the rig's processor, and the
// scoped runner refers to `runner`, so each must come after what it uses. Destruction runs the
// other way round, ending the scope before the runner goes.
struct MenuFixture : ::testing::Test
{
    int value(const juce::Identifier& id) const
    {
        int v = -1;
        sound.getValue(id, v);
        return v;
    }

    testing::QuillonRig rig;
    Quillon::Kit& kit = rig.processor->getKit();
    Quillon::Sound& sound = kit.getSound(kTrack);
    RecordingRunner runner;
    ScopedMenuRunner scoped{runner};
};

TEST_F(MenuFixture, ThePartsOfAMenuFollowWhichLfoMayModulateTheParameter)
{
    // LFO 1 points nowhere, LFO 2 at the filter's frequency.
    sound.setValueFromMachine(Sound_LfoDest, 0, false);
    // A destination keeps its number in the high byte: 26 * 256 = 6656.
    sound.setValueFromMachine(Sound_Lfo2Dest, kFilterFrequencyNumber * 256, false);
    const Entry header{{}, ModulationPopupMenu::kHeaderItem, "", false};
    const Entry reset{{}, ModulationPopupMenu::kResetItem, "Reset to default value", true};
    const std::vector<Entry> lfo1{{"LFO1", 0, "LFO1", true}, {"LFO1", 25, "Destination 1 (None)", true}};
    const std::vector<Entry> lfo2{{"LFO2", 0, "LFO2", true},
                                  {"LFO2", 100, "Destination 1 (Filter Frequency)", true}};
    struct Case
    {
        int track;
        const juce::Identifier* id;
        const char* name;
        bool offersLfo1, offersLfo2;
    };
    // An LFO is not offered its own speed, and LFO 1 is not offered LFO 2's either, so LFO1 Speed
    // gets one entry and LFO2 Speed none.
    for (const Case& c : {Case{kTrack, &Sound_FilterFrequency, "Filter Frequency", true, true},
                          Case{kTrack, &Sound_SliceGrid, "Slice Slice Grid", true, true},
                          Case{kTrack, &Sound_LfoSpeed, "LFO1 Speed", false, true},
                          Case{kTrack, &Sound_Lfo2Speed, "LFO2 Speed", false, false},
                          Case{ModulationPopupMenu::kFxTrack, &FX_DelayTime, "", false, false}})
    {
        SCOPED_TRACE(c.id->toString());
        ModulationPopupMenu menu(kit, c.track);
        menu.setParameterName(*c.id);
        menu.populate();
        std::vector<Entry> expected{header, reset};
        // The header's text varies by case, so it is filled in here. The FX track's comes from the
        // FX object, which leaves that case's empty name unused.
        expected[0].text = c.track == ModulationPopupMenu::kFxTrack ? kit.getFx().getParameterName(*c.id) : c.name;
        if (c.offersLfo1)
            expected.insert(expected.end(), lfo1.begin(), lfo1.end());
        if (c.offersLfo2)
            expected.insert(expected.end(), lfo2.begin(), lfo2.end());
        EXPECT_EQ(flatten(menu.getMenu()), expected);
        // One separator under the header and one above the LFO entries.
        const auto items = menuItemsOf(menu.getMenu());
        // A submenu's heading also has id 0, so it is the empty text that tells a separator from
        // it.
        const auto separators = std::count_if(items.begin(), items.end(), [](const Item& i) { return i.id == 0 && i.text.isEmpty(); });
        EXPECT_EQ(separators, c.offersLfo1 || c.offersLfo2 ? 2 : 1);
    }
}

TEST_F(MenuFixture, AMachineDestinationIsNamedByTheSoundsCurrentMachine)
{
    // One menu serves the whole table, so the name has to come from the machine the sound has at
    // the time of the call, not from the one it had when the menu was built.
    ModulationPopupMenu menu(kit, kTrack);
    struct Case
    {
        int machine;
        int number;
        const char* name;
    };
    // The warp lists its segment mode first, but number 21 is its size.
    for (const Case& c : {Case{kMachineSamplePlayer, 21, "Sample Start"}, Case{kMachineWarp, 21, "Werp Segment Size"},
                          Case{kMachineWarp, 22, "Werp Segment Mode"}, Case{kMachineSlice, 21, "Slice Slice Select"},
                          Case{kMachineRepitch, 24, "Repitch Level"}, Case{kMachineSlice, 26, "Filter Frequency"},
                          Case{kMachineSlice, 0, "None"}, Case{kMachineSlice, 60, ""}})
    {
        sound.setValueFromMachine(Sound_MachineType, c.machine, false);
        sound.setValueFromMachine(Sound_LfoDest, c.number * 256, false);
        EXPECT_EQ(menu.getDestinationName(Sound_LfoDest), c.name) << c.machine << " " << c.number;
    }
    EXPECT_EQ(menu.getDestinationName(Sound_Name), "") << "not an int parameter of the sound";
}

TEST_F(MenuFixture, TheLfoEntriesPointThatLfoAtTheParameter)
{
    sound.setValueFromMachine(Sound_LfoDest, 0, false);
    sound.setValueFromMachine(Sound_Lfo2Dest, 0, false);
    ModulationPopupMenu menu(kit, kTrack);
    menu.setParameterName(Sound_FilterFrequency);
    menu.menuItemChosen(ModulationPopupMenu::kLfo1Item);
    EXPECT_EQ(value(Sound_LfoDest), 6656);
    EXPECT_EQ(value(Sound_Lfo2Dest), 0);
    menu.setParameterName(Sound_SliceSelect);
    menu.menuItemChosen(ModulationPopupMenu::kLfo2Item);
    EXPECT_EQ(value(Sound_Lfo2Dest), 21 * 256);
    // Other items write nothing; the header and the reset are the owner's.
    for (int other : {0, ModulationPopupMenu::kHeaderItem, ModulationPopupMenu::kResetItem, 26, 101})
        menu.menuItemChosen(other);
    // The menu now stands on number 21, so a stray write to LFO 1 would show as 5376 in place of
    // 6656. Items 26 and 101 lie one above the ids the LFO entries carry, 25 and 100.
    EXPECT_EQ(value(Sound_LfoDest), 6656);
    EXPECT_EQ(value(Sound_Lfo2Dest), 21 * 256);

    // The FX track has no LFO to point.
    ModulationPopupMenu fx(kit, ModulationPopupMenu::kFxTrack);
    fx.setParameterName(FX_DelayTime);
    fx.menuItemChosen(ModulationPopupMenu::kLfo1Item);
    EXPECT_EQ(value(Sound_LfoDest), 6656);
    EXPECT_EQ(&fx.getTrackDataObject(), &kit.getFx());
    EXPECT_EQ(&ModulationPopupMenu(kit, 99).getTrackDataObject(), &kit.getSound(7)) << "clamped to the sounds";
}

TEST_F(MenuFixture, ARightClickShowsTheMenuAndAppliesTheAnswerWhileTheMenuLives)
{
    sound.setValueFromMachine(Sound_LfoDest, 0, false);
    auto menu = std::make_unique<ModulationPopupMenu>(kit, kTrack);
    menu->setParameterName(Sound_AmpPan);
    menu->mouseDown(clickAt(*menu, {1, 1}, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(runner.shown, 0) << "the left button opens nothing";
    menu->mouseDown(clickAt(*menu, {1, 1}, juce::ModifierKeys::rightButtonModifier));
    // Asserted, not merely expected, because the answer below belongs to the menu this click
    // opened.
    ASSERT_EQ(runner.shown, 1);
    runner.answer(ModulationPopupMenu::kLfo1Item);
    EXPECT_EQ(value(Sound_LfoDest), 44 * 256);

    menu->mouseDown(clickAt(*menu, {1, 1}, juce::ModifierKeys::rightButtonModifier));
    // The menu goes while its answer is still outstanding. The destination is then cleared, so
    // that a late write would show as 44 * 256 = 11264 instead of 0.
    menu.reset();
    sound.setValueFromMachine(Sound_LfoDest, 0, false);
    runner.answer(ModulationPopupMenu::kLfo1Item);
    EXPECT_EQ(value(Sound_LfoDest), 0) << "an answer after the menu has gone";
}
} // namespace
} // namespace linqora::quillon
