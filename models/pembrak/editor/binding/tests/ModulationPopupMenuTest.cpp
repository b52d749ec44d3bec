/*
 * Drives the modulation popup menu from its track number through to the value a choice stores. A
 * recording runner takes the place of the screen: it keeps the shown menu and its callback until
 * the test answers with an item id, and the tests then read the slot or parameter back from the
 * kit. The last test leaves the menu aside and checks the modulation range that panels display for
 * a parameter.
 */
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/ParameterTable.h"

#include <gtest/gtest.h>

#include <optional>

namespace linqora::pembrak
{
namespace
{
// Keeps the menu shown and answers with the id the test chose.
struct RecordingRunner : editor_components::MenuRunner
{
    // Holds one callback at a time: showing a second menu before the first is answered replaces
    // the first callback.
    void show(juce::PopupMenu menu, std::function<void(int)> done) override
    {
        shown.push_back(menu);
        pending = std::move(done);
    }
    void answer(int id)
    {
        ASSERT_TRUE(pending);
        // The callback is taken out before it runs, so a menu shown from inside it can store its
        // own callback without losing it, and a second answer to the same menu fails the assertion
        // above.
        auto call = std::exchange(pending, {});
        call(id);
    }
    std::vector<juce::PopupMenu> shown;
    std::function<void(int)> pending;
};

using Entry = editor_components::testing::MenuEntry;
using editor_components::testing::flatten;

// Lists submenu titles in menu order. In the flattened list a submenu's own row has id 0 and
// carries its title in subMenu, while its items repeat that title with an id of their own.
std::vector<juce::String> subMenuTitles(const juce::PopupMenu& menu)
{
    std::vector<juce::String> titles;
    for (const auto& entry : flatten(menu))
        if (entry.id == 0)
            titles.push_back(entry.subMenu);
    return titles;
}

// An owner as panels are: a component listening to the track's object.
struct Owner : juce::Component, editor_core::MachineDataObject::Listener<int>
{
    Owner(WembelAudioProcessor& processor, editor_core::MachineDataObject& object)
        : Listener(processor, &object, {})
    {
    }
};

struct ModulationMenuTest : ::testing::Test
{
    // Looks up a parameter by destination code, the reverse of getParameterInfo. The first match
    // in the object's own order wins, and nullopt means that no parameter has the code.
    std::optional<juce::Identifier> idWithDestinationCode(editor_core::MachineDataObject& object, int code)
    {
        for (const auto& id : object.getAllParameterIds())
            if (const auto info = object.getParameterInfo(id); info && info->destinationNumber == code)
                return id;
        return std::nullopt;
    }

    testing::PembrakRig rig;
    Wembel::Kit& kit = rig.processor->getWembelInterface().getKit();
    RecordingRunner runner;
    // Routes menus to runner for the length of a test. Declared after runner, so it is destroyed
    // first and does not outlive what it refers to.
    editor_components::ScopedMenuRunner scoped{runner};
};

TEST_F(ModulationMenuTest, TheFxTrackOffersItsTwoLfosWithOneSlotEach)
{
    Wembel::Fx& fx = kit.getFx();
    // Points the first LFO at the delay time: a slot stores the destination code times 256. The
    // menu should then show that parameter's name in brackets.
    fx.setValueFromMachine(FX_Lfo1Dest, fx.getParameterInfo(FX_DelayTime)->destinationNumber * 256, false);
    // Tracks 0 to 11 are the sounds, and 12 selects the FX track.
    ModulationPopupMenu menu(*rig.processor, 12);
    menu.setParameterName(FX_DelayTime.toString());
    menu.showMenu();
    const auto entries = flatten(menu.getMenu());
    // Header, reset, and then a title row and one slot row for either LFO. The assertion stops the
    // test before the indexing below could run past the end.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].id, ModulationPopupMenu::kHeaderItem);
    EXPECT_EQ(entries[0].text, fx.getParameterName(FX_DelayTime));
    EXPECT_FALSE(entries[0].enabled);
    EXPECT_EQ(entries[1].id, ModulationPopupMenu::kResetItem);
    EXPECT_EQ(entries[1].text, "Reset to default value");
    EXPECT_EQ(entries[2].text, "LFO1");
    EXPECT_EQ(entries[3].id, 20);
    EXPECT_EQ(entries[3].text, "Destination 1 (" + fx.getParameterName(FX_DelayTime) + ")");
    EXPECT_EQ(entries[4].text, "LFO2");
    EXPECT_EQ(entries[5].id, 30);
    // Just the prefix is compared, since the test has not set what the second LFO points at.
    EXPECT_TRUE(entries[5].text.startsWith("Destination 1 ("));
}

TEST_F(ModulationMenuTest, TheOffersDecideWhichLfosASoundTrackShows)
{
    struct Case
    {
        bool lfo1, lfo2;
        std::vector<juce::String> titles;
    };
    const std::vector<juce::String> others{"Pitch Bend", "Velocity", "Mod Wheel", "Breath", "Aftertouch",
                                           "Key Tracking"};
    // Puts the LFO titles a case expects in front of the six sources that are listed whatever the
    // flags say.
    auto with = [&](std::vector<juce::String> front) {
        front.insert(front.end(), others.begin(), others.end());
        return front;
    };
    const std::vector<Case> cases{{true, true, with({"LFO1", "LFO2"})}, {false, true, with({"LFO2"})},
                                  {false, false, others}};
    for (const auto& c : cases)
    {
        ModulationPopupMenu menu(*rig.processor, 4, c.lfo1, c.lfo2);
        menu.setParameterName(Sound_AmpVolume.toString());
        menu.showMenu();
        EXPECT_EQ(subMenuTitles(menu.getMenu()), c.titles) << c.lfo1 << c.lfo2;
        int velocityItems = 0;
        // The Velocity title row has id 0 and is left out of the count, which leaves its four
        // slots.
        for (const auto& entry : flatten(menu.getMenu()))
            velocityItems += entry.subMenu == "Velocity" && entry.id != 0 ? 1 : 0;
        EXPECT_EQ(velocityItems, 4);
    }
}

TEST_F(ModulationMenuTest, AChosenSlotGetsTheParametersDestinationCode)
{
    Wembel::Sound& sound = kit.getSound(3);
    // Any parameter with code 5 will do; the slot must then hold 5 * 256 = 1280.
    const auto target = idWithDestinationCode(sound, 5);
    ASSERT_TRUE(target.has_value());
    // Cleared first, so that 1280 can only come from the menu's own write.
    sound.setValueFromMachine(Sound_VelocityBDestination, 0, false);
    ModulationPopupMenu menu(*rig.processor, 3);
    menu.setParameterName(target->toString());
    std::vector<int> chosen;
    menu.showAndHandle([&](int id) { chosen.push_back(id); });
    ASSERT_EQ(runner.shown.size(), 1u);
    // Item 121 is the second velocity slot. The chosen id reaches the caller's handler, and the
    // slot is written as well.
    runner.answer(121);
    EXPECT_EQ(chosen, std::vector<int>{121});
    int value = -1;
    ASSERT_TRUE(sound.getValue(Sound_VelocityBDestination, value));
    EXPECT_EQ(value, 1280);

    // Dismissing, the disabled header and ids of no source change nothing.
    for (int id : {0, ModulationPopupMenu::kHeaderItem, 125, 40, 99})
    {
        // The menu is shown anew for each id because an answer uses up the callback. No handler is
        // passed here, so the call has to cope without one.
        menu.showAndHandle();
        runner.answer(id);
        ASSERT_TRUE(sound.getValue(Sound_VelocityBDestination, value));
        EXPECT_EQ(value, 1280) << id;
    }
}

TEST_F(ModulationMenuTest, MachineCodesNameTheCurrentMachinesParameters)
{
    Wembel::Sound& sound = kit.getSound(1);
    sound.setValueFromMachine(Sound_MachineType, 0, false); // BD Modern
    // Built once, before the slot is written, so getDestinationName has to read the slot at the
    // time of the call.
    ModulationPopupMenu menu(*rig.processor, 1);
    struct Case
    {
        int code;
        juce::String name;
    };
    // Code 19 is named after the machine chosen above, code 27 after a filter parameter. In the
    // slot they are stored as 19 * 256 = 4864 and 27 * 256 = 6912.
    for (const Case& c : std::vector<Case>{{19, "BDMD Square Modulation"}, {27, "Filter Filter Type"}})
    {
        sound.setValueFromMachine(Sound_Lfo1Dest, c.code * 256, false);
        EXPECT_EQ(menu.getDestinationName(Sound_Lfo1Dest), c.name) << c.code;
    }
    // Tracks beyond the sounds are clamped.
    EXPECT_EQ(&ModulationPopupMenu(*rig.processor, 40).getDataObject(), &kit.getSound(11));
    // Track 40 ends at sound 11 and not at the FX track, and -3 at sound 0. The objects belong to
    // the kit, so their addresses stay valid after the temporary menus are gone.
    EXPECT_EQ(&ModulationPopupMenu(*rig.processor, -3).getDataObject(), &kit.getSound(0));
}

TEST_F(ModulationMenuTest, TheOwnersResetWritesTheDefaultAndAnUnknownParameterShowsNoMenu)
{
    Wembel::Sound& sound = kit.getSound(5);
    Owner owner(*rig.processor, sound);
    ModulationPopupMenu menu(*rig.processor, 5);
    // Differs from the default, so finding 28160 afterwards proves that the reset wrote it.
    sound.setValueFromGui(Sound_AmpVolume, 1000);
    menu.setParameterName(Sound_AmpVolume.toString());
    editor_components::showParameterPopupMenu(sound, menu, owner);
    ASSERT_EQ(runner.shown.size(), 1u);
    runner.answer(ModulationPopupMenu::kResetItem);
    int value = -1;
    ASSERT_TRUE(sound.getValue(Sound_AmpVolume, value));
    EXPECT_EQ(value, 28160);

    // An owner gone before the answer: nothing is written.
    sound.setValueFromGui(Sound_AmpVolume, 1000);
    {
        // Destroyed at the end of this block while its callback still waits in the runner, so the
        // answer below arrives with no owner left.
        Owner brief(*rig.processor, sound);
        editor_components::showParameterPopupMenu(sound, menu, brief);
    }
    runner.answer(ModulationPopupMenu::kResetItem);
    ASSERT_TRUE(sound.getValue(Sound_AmpVolume, value));
    EXPECT_EQ(value, 1000);

    menu.setParameterName("Sound_NoSuchParameter");
    editor_components::showParameterPopupMenu(sound, menu, owner);
    // Still the two menus from before: the unknown name added none.
    EXPECT_EQ(runner.shown.size(), 2u);
}
// Picks its parameters by searching the table, so it depends on the kind of row and not on
// particular identifiers.
TEST_F(ModulationMenuTest, ThePanelsShowTheUnitsLiveRangeOfTheParametersSlot)
{
    Wembel::Sound& sound = kit.getSound(2);
    // A numbered parameter with a modulation slot, and one whose table row
    // has none, on any of the track objects.
    std::optional<juce::Identifier> modulated;
    std::optional<std::pair<editor_core::MachineDataObject*, juce::Identifier>> unmodulated;
    for (editor_core::MachineDataObject* object : {static_cast<editor_core::MachineDataObject*>(&sound),
                                                   static_cast<editor_core::MachineDataObject*>(&kit.getFx()),
                                                   static_cast<editor_core::MachineDataObject*>(&kit)})
        for (const auto& id : object->getAllParameterIds())
        {
            const auto info = object->getParameterInfo(id);
            // A negative logical number has no table row, so it must be skipped before the lookup
            // below.
            if (! info || info->logicalNumber < 0)
                continue;
            // The code doubles as the index into a track's modulation states, hence the check
            // against both ends of the range.
            const int code = getParameterTableEntry(info->logicalNumber).destinationCode;
            if (code >= 0 && code < WembelAudioProcessor::kModulationSlots)
            {
                // Must belong to this sound, because the states used below are those of its track,
                // 2. value_or keeps the first one found.
                if (object == &sound)
                    modulated = modulated.value_or(id);
            }
            else if (! unmodulated)
            {
                // The object is kept with the identifier, since this parameter may come from the
                // sound, the FX track or the kit.
                unmodulated = std::make_pair(object, id);
            }
        }
    ASSERT_TRUE(modulated.has_value());
    ASSERT_TRUE(unmodulated.has_value());
    const int slot = getParameterTableEntry(sound.getParameterInfo(*modulated)->logicalNumber).destinationCode;
    auto& states = rig.processor->getModulationStates(2);
    states.setValue(slot, -0.25f);
    // The value set above enters the displayed range through this step; -0.25 then gives the range
    // from -0.25 to 0.
    states.accumulate();
    EXPECT_FALSE(states.isShown(slot));
    EXPECT_EQ(getModulationDisplay(*rig.processor, 2, sound, *modulated), std::make_optional(std::make_pair(-0.25f, 0.0f)));
    // Asking for the display has marked the slot as shown; before the call it was not.
    EXPECT_TRUE(states.isShown(slot));
    // A numbered parameter without a slot gives an empty range at zero, which differs from the
    // nullopt of one without a number.
    EXPECT_EQ(getModulationDisplay(*rig.processor, 2, *unmodulated->first, unmodulated->second),
              std::make_optional(std::make_pair(0.0f, 0.0f)));
    // A parameter without a number (or none at all) shows nothing.
    for (const auto& id : kit.getAllParameterIds())
        if (const auto info = kit.getParameterInfo(id); info && info->logicalNumber < 0)
            EXPECT_EQ(getModulationDisplay(*rig.processor, 12, kit, id), std::nullopt) << id.toString();
    EXPECT_EQ(getModulationDisplay(*rig.processor, 2, sound, juce::Identifier("Sound_NoSuchParameter")), std::nullopt);
}
} // namespace
} // namespace linqora::pembrak
