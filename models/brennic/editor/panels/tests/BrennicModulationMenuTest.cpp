/*
 * Drives ModulationPopupMenu against a live kit: it builds the menu for a page and a source mask,
 * reads the recorded items back, and then feeds item ids in as if the user had picked them. The
 * page number selects the object whose slots are written, the mask selects the source submenus,
 * and the id encodes source and slot. Slot values are the target's group index shifted left by
 * eight bits. Checks on writes compare the kit and its sub-objects before and after. In the last
 * test the answers arrive through a recording runner, after the menu has been shown.
 */
#include "models/brennic/editor/panels/ModulationPopupMenu.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "models/brennic/editor/panels/tests/BrennicPanelsRig.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace linqora::brennic
{
namespace
{
using editor_components::testing::RecordingRunner;

using Item = editor_components::testing::MenuItem;

// Without the separators.
std::vector<Item> itemsOf(const juce::PopupMenu& menu)
{
    return editor_components::testing::menuItemsOf(menu, false);
}

// Returns the first item's submenu with this text, or null if no item matches or the match has no
// submenu. The pointer belongs to the menu, so it is valid only while that menu lives and keeps
// its items.
const juce::PopupMenu* submenuOf(const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().text == text)
            return it.getItem().subMenu.get();
    return nullptr;
}

// A panel as the owner's half of a right click sees it.
struct Owner : juce::Component
{
    // Keeps a plain pointer, so the data object must outlive the owner.
    explicit Owner(editor_core::MachineDataObject& o) : object(&o) {}
    editor_core::MachineDataObject* getDataObject() const { return object; }
    editor_core::MachineDataObject* object;
};

struct BrennicModulationMenu : ::testing::Test
{
    testing::BrennicPanelsRig rig;
    // Refers into rig, which therefore has to be declared before it.
    Brennic::Kit& kit = rig.kit();
    RecordingRunner runner;
    // Built from runner and so declared after it; members are destroyed in reverse order, so this
    // goes first.
    editor_components::ScopedMenuRunner scoped{runner};

    // Every value of the kit and the objects it owns, by object and key.
    using Snapshot = std::map<std::pair<int, std::string>, int>;
    std::vector<const editor_core::MachineDataObject*> objects() const
    {
        // The order counts: the position becomes the object index in snapshot keys and in the
        // expected changes, and is used to find the object again when a case is undone.
        return {&kit,         &kit.getSound(0), &kit.getSound(1), &kit.getSound(2), &kit.getSound(3),
                &kit.getFx(), &kit.getCv()};
    }
    Snapshot snapshot() const
    {
        Snapshot values;
        const auto all = objects();
        for (size_t o = 0; o < all.size(); ++o)
            for (const auto& id : all[o]->getAllParameterIds())
                if (int value = 0; all[o]->getValue(id, value))
                    values[{static_cast<int>(o), id.toString().toStdString()}] = value;
        return values;
    }
    // What differs, as object index, key and new value.
    static std::vector<std::tuple<int, std::string, int>> changes(const Snapshot& before, const Snapshot& after)
    {
        std::vector<std::tuple<int, std::string, int>> found;
        // The map walks by object index and then by key text, so expected lists must be in that
        // order too. Keys missing from the later snapshot are not reported.
        for (const auto& [key, value] : after)
            if (const auto old = before.find(key); old == before.end() || old->second != value)
                found.emplace_back(key.first, key.second, value);
        return found;
    }
};

TEST_F(BrennicModulationMenu, AllSourcesGiveTheTitleTheResetAndTenSourceMenusInOrder)
{
    ModulationPopupMenu menu(kit, 2, 0x3E00);
    menu.setParameterName(Sound_Filter1Frequency);
    menu.buildMenu();
    const auto items = itemsOf(menu.getMenu());
    // The mask 0x3E00 has five bits set but gives ten menus, because the five from Velocity
    // onwards come along with Performance.
    const juce::StringArray sources{"LFO 1",    "LFO 2",     "Filter Envelope", "User Envelope", "Performance",
                                    "Velocity", "Mod Wheel", "Pitch Bend",      "Breath",        "Aftertouch"};
    ASSERT_EQ(items.size(), 2u + static_cast<size_t>(sources.size()));
    // Page 2 takes its title from sound 1, as pages count from one and sounds from zero. The title
    // is disabled, so it only labels the menu.
    EXPECT_EQ(items[0], (Item{99998, kit.getSound(1).getParameterName(Sound_Filter1Frequency), false}));
    EXPECT_EQ(items[1], (Item{99999, "Reset to default", true}));
    for (int s = 0; s < sources.size(); ++s)
        EXPECT_EQ(items[2 + static_cast<size_t>(s)].text, sources[s]) << s;

    // Fewer flags, fewer menus: the performance flag brings the controllers too.
    ModulationPopupMenu some(kit, 2, 0x1000 | 0x200);
    some.setParameterName(Sound_Filter1Frequency);
    some.buildMenu();
    juce::StringArray texts;
    for (const auto& item : itemsOf(some.getMenu()))
        texts.add(item.text);
    // Drops the title and the reset so that only the source menus are compared.
    texts.removeRange(0, 2);
    EXPECT_EQ(texts, (juce::StringArray{"LFO 1", "Performance", "Velocity", "Mod Wheel", "Pitch Bend", "Breath",
                                        "Aftertouch"}));
}

TEST_F(BrennicModulationMenu, TheSlotsNameWhatTheyMoveNow)
{
    Brennic::Sound& sound = kit.getSound(1);
    const int volume = rig.groupIndexOf(sound, Sound_AmpVolume);
    // The slots are filled before buildMenu, because the labels checked below come from the menu
    // it builds.
    sound.setValueFromGui(Sound_Lfo1Dest2, volume << 8);
    sound.setValueFromGui(Sound_PitchBendBDestination, volume << 8);
    const int chorus = rig.groupIndexOf(kit.getFx(), FX_ChorusDepth);
    // Track 4 makes the performance slot point at the FX object, so the group index stored next to
    // it must be one of the FX.
    kit.setValueFromGui(Brennic::getKitPerformanceTrackIdentifier(2, 0), 4);
    kit.setValueFromGui(Brennic::getKitPerformanceDestinationIdentifier(2, 0), chorus << 8);

    ModulationPopupMenu menu(kit, 2, 0x3E00);
    menu.setParameterName(Sound_Filter1Frequency);
    menu.buildMenu();
    const auto* lfo1 = submenuOf(menu.getMenu(), "LFO 1");
    ASSERT_NE(lfo1, nullptr);
    const auto lfoItems = itemsOf(*lfo1);
    ASSERT_EQ(lfoItems.size(), 2u);
    EXPECT_EQ(lfoItems[0].id, 2);
    // This slot was not set above, so only the fixed part of its label is checked.
    EXPECT_TRUE(lfoItems[0].text.startsWith("Destination A ("));
    EXPECT_EQ(lfoItems[1], (Item{3, "Destination B (" + sound.getParameterName(Sound_AmpVolume) + ")", true}));

    const auto* bend = submenuOf(menu.getMenu(), "Pitch Bend");
    ASSERT_NE(bend, nullptr);
    const auto bendItems = itemsOf(*bend);
    ASSERT_EQ(bendItems.size(), 5u);
    // Pitch bend ids start at 140, so the second slot is 141.
    EXPECT_EQ(bendItems[1], (Item{141, "Destination 2 (" + sound.getParameterName(Sound_AmpVolume) + ")", true}));

    const auto* performances = submenuOf(menu.getMenu(), "Performance");
    ASSERT_NE(performances, nullptr);
    std::vector<const juce::PopupMenu*> macros;
    for (juce::PopupMenu::MenuItemIterator it(*performances); it.next();)
        macros.push_back(it.getItem().subMenu.get());
    ASSERT_EQ(macros.size(), 10u);
    const auto third = itemsOf(*macros[2]);
    ASSERT_EQ(third.size(), 5u);
    // Performance ids start at 20 and go up by ten for each macro: index 2 gives 20 + 2 * 10 = 40,
    // and the tenth gives 20 + 9 * 10 = 110.
    EXPECT_EQ(third[0].id, 40);
    EXPECT_EQ(third[0].text, "Destination 1 (" + kit.getFx().getParameterName(FX_ChorusDepth) + ", Fx)");
    EXPECT_EQ(itemsOf(*macros[9]).front().id, 110);
}

TEST_F(BrennicModulationMenu, APerformanceSlotNamesItsTargetWithItsTrack)
{
    // Neither a parameter name nor buildMenu is needed here: the text comes from the values stored
    // in the kit. Page 1 does not limit it, as the slot can name a target on T3.
    ModulationPopupMenu menu(kit, 1, 0x200);
    const juce::Identifier destination = Brennic::getKitPerformanceDestinationIdentifier(0, 0);
    const juce::Identifier track = Brennic::getKitPerformanceTrackIdentifier(0, 0);
    const int level = rig.groupIndexOf(kit.getSound(2), Sound_AmpVolume);
    const int chorus = rig.groupIndexOf(kit.getFx(), FX_ChorusDepth);
    struct Case
    {
        int track;
        int group;
        juce::String expected;
    };
    const std::vector<Case> cases{
        {2, level, kit.getSound(2).getParameterName(Sound_AmpVolume) + ", T3"},
        {4, chorus, kit.getFx().getParameterName(FX_ChorusDepth) + ", Fx"},
        {5, rig.groupIndexOf(kit.getCv(), CV_CvFine2), kit.getCv().getParameterName(CV_CvFine2) + ", Cv"},
    };
    for (const auto& c : cases)
    {
        kit.setValueFromGui(track, c.track);
        kit.setValueFromGui(destination, c.group << 8);
        EXPECT_EQ(menu.getPerformanceSlotText(destination, track), c.expected) << c.track;
    }
    // An unknown destination or an empty track identifier gives "None" instead of a partial label.
    EXPECT_EQ(menu.getPerformanceSlotText(juce::Identifier("Kit_NoSuchSlot"), track), "None");
    EXPECT_EQ(menu.getPerformanceSlotText(destination, juce::Identifier()), "None");
}

TEST_F(BrennicModulationMenu, AChosenSlotPointsAtTheParameter)
{
    using Change = std::tuple<int, std::string, int>;
    // Object indexes: 0 the kit, 1..4 the sounds, 5 the FX, 6 the CV object.
    // Not a slot's default, so that every write shows.
    const int destination = rig.groupIndexOf(kit.getSound(0), Sound_NoiseLevel) << 8;
    struct Case
    {
        int page;
        int id;
        std::vector<Change> written;
    };
    // Ids are a block start plus a slot: 23 is macro 1 (from 20) slot D, 143 is pitch bend (from
    // 140) slot D, and 164 is aftertouch (from 160) slot E. A performance choice also writes the
    // track, which is the page minus one, so page 2 stores 1. Cases with an empty list must write
    // nothing: title, reset, ids between or beyond the blocks, a negative id, and a page with no
    // object of its own.
    const std::vector<Case> cases{
        {2, 23, {{0, "Kit_Performance1DDestination", destination}, {0, "Kit_Performance1DTrack", 1}}},
        {5, 13, {{5, "FX_None", destination}}},
        {3, 143, {{3, "Sound_PitchBendDDestination", destination}}},
        {1, 2, {{1, "Sound_Lfo1Dest1", destination}}},
        {6, 5, {{6, "CV_Lfo2Dest2", destination}}},
        {6, 12, {{6, "CV_Env2Dest1", destination}}},
        {4, 164, {{4, "Sound_AftertouchEDestination", destination}}},
        {4, 120, {{4, "Sound_VelocityADestination", destination}}},
        {5, 150, {{5, "FX_BreathADestination", destination}}},
        {1, 99999, {}},
        {1, 99998, {}},
        {1, 170, {}},
        {1, 0, {}},
        {1, 6, {}},
        {1, 14, {}},
        {1, -3, {}},
        {7, 2, {}},
    };
    for (const auto& c : cases)
    {
        ModulationPopupMenu menu(kit, c.page, 0x3E00);
        menu.setParameterName(Sound_Filter1Frequency);
        menu.setDestination(destination);
        const auto before = snapshot();
        // The menu is never built here, so the id alone must be enough to find the slot.
        menu.menuItemChosen(c.id);
        EXPECT_EQ(changes(before, snapshot()), c.written) << "page " << c.page << " id " << c.id;
        // Back as it was, so that the next case sees its own writes alone.
        for (const auto& [object, key, value] : c.written)
            const_cast<editor_core::MachineDataObject*>(objects()[static_cast<size_t>(object)])
                ->setValueFromGui(juce::Identifier(key), before.at({object, key}));
    }
}

TEST_F(BrennicModulationMenu, EachPageTargetsItsObject)
{
    // Pages outside 1 to 6 fall back to the kit itself.
    const std::vector<std::pair<int, const editor_core::MachineDataObject*>> cases{
        {1, &kit.getSound(0)},
        {2, &kit.getSound(1)},
        {3, &kit.getSound(2)},
        {4, &kit.getSound(3)},
        {5, &kit.getFx()},
        {6, &kit.getCv()},
        {0, &kit},
        {7, &kit},
    };
    for (const auto& [page, object] : cases)
        EXPECT_EQ(&ModulationPopupMenu(kit, page, 0).getTargetObject(), object) << page;
}

TEST_F(BrennicModulationMenu, ThroughTheRunnerTheMenuAppliesItsChoiceAndTheOwnerTheReset)
{
    Brennic::Sound& sound = kit.getSound(1);
    Owner owner(sound);
    ModulationPopupMenu menu(kit, 2, 0x3E00);
    menu.setParameterName(Sound_Filter1Frequency);
    const int destination = rig.groupIndexOf(sound, Sound_Filter1Frequency) << 8;
    menu.setDestination(destination);

    // Showing only records the menu; nothing is written until answer is called. buildMenu is not
    // called here, yet the twelve items (title, reset, ten sources) are there, so showing the menu
    // builds it.
    editor_components::showParameterPopupMenu(sound, menu, owner);
    ASSERT_EQ(runner.shown, 1);
    EXPECT_EQ(itemsOf(runner.last).size(), 12u);
    // Ids 2 and 3 are the slots of LFO 1, so 4 is the first slot of LFO 2.
    runner.answer(4);
    EXPECT_EQ(rig.read(sound, Sound_Lfo2Dest1), destination);

    int defaultValue = 0;
    ASSERT_TRUE(sound.getDefaultValue(Sound_Filter1Frequency, defaultValue));
    // Moves the value off its default first, or the reset would pass without doing anything.
    sound.setValueFromGui(Sound_Filter1Frequency, defaultValue == 0 ? 256 : 0);
    editor_components::showParameterPopupMenu(sound, menu, owner);
    // The menu itself ignores this id, so the write has to come from the owner's half.
    runner.answer(99999);
    EXPECT_EQ(rig.read(sound, Sound_Filter1Frequency), defaultValue);

    // A menu gone before the answer applies nothing.
    {
        ModulationPopupMenu brief(kit, 2, 0x3E00);
        brief.setParameterName(Sound_Filter1Frequency);
        brief.setDestination(destination);
        editor_components::showParameterPopupMenu(sound, brief, owner);
    }
    // Cleared after brief is destroyed, so that a late write of destination by id 2 would show.
    sound.setValueFromGui(Sound_Lfo1Dest1, 0);
    runner.answer(2);
    EXPECT_EQ(rig.read(sound, Sound_Lfo1Dest1), 0);
}
} // namespace
} // namespace linqora::brennic
