// The parameter menu of the preset panels: its title, reset item and the
// sub-menus of the slots that may target the parameter, and what a choice
// writes.

#include "models/solvenar/editor/panels/SolvenarPresetModel.h"
#include "models/solvenar/editor/panels/tests/PanelTesting.h"
#include "models/solvenar/editor/shared/ModulationPopupMenu.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/core/testing/UnitLink.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace linqora::solvenar
{
namespace
{
using editor_components::ScopedMenuRunner;
using editor_components::testing::flatten;
using editor_components::testing::MenuEntry;
using editor_components::testing::RecordingRunner;
using Model = SolvenarPresetModel;

// Fresh state for each test. The menu refers to the rig's sound and the scope to the runner, so
// each is declared after what it uses and is destroyed before it.
struct ModulationMenu : ::testing::Test
{
    testing::SolvenarRig rig;
    RecordingRunner runner;
    ScopedMenuRunner scoped{runner};
    // Held by pointer so that a test can destroy the menu while its popup still waits for an
    // answer.
    std::unique_ptr<ModulationPopupMenu> menu =
        std::make_unique<ModulationPopupMenu>(rig.sound(), SolvenarPresetModel::instance());

    Solvenar::Sound& sound() { return rig.sound(); }
    std::optional<int> stored(const juce::Identifier& id) { return testing::SolvenarRig::stored(sound(), id); }

    // The parameter's LFO, envelope and control-input target flags.
    std::array<bool, 3> parameterFlags(const juce::Identifier& id)
    {
        const auto& model = SolvenarPresetModel::instance();
        return {model.isTargetOf(sound(), Model::kLfoSource, id), model.isTargetOf(sound(), Model::kEnvelopeSource, id),
                model.isTargetOf(sound(), Model::kControlInputSource, id)};
    }
};

TEST_F(ModulationMenu, SubMenusFollowTheGroupNamesWhileIdsFollowTheSlots)
{
    const juce::Identifier slots[] = {Preset_LfoDest1,           Preset_LfoDest2,        Preset_EnvDest1,
                                      Preset_EnvDest2,           Preset_ControlVoltageDestA, Preset_ControlVoltageDestB,
                                      Preset_ExpressionDestA,    Preset_ExpressionDestB};
    // Zero empties a slot, so every item text expected below ends in "(None)".
    for (const auto& slot : slots)
        rig.fromUnit(sound(), slot, 0);
    // The filter's envelope depth: an LFO and a control-input target, no
    // envelope one.
    const auto parameter = Preset_EnvFilterDepth;
    // Checks the premise first: with no envelope target there must be no envelope sub-menu,
    // although both envelope slots were emptied as well.
    ASSERT_EQ(parameterFlags(parameter), (std::array<bool, 3>{true, false, true}));
    menu->showForParameter(parameter);
    ASSERT_EQ(runner.shown, 1);

    // Names come from the sound itself, so the list below pins down order, ids and enabled state
    // rather than wording.
    const auto item = [this](int id, const juce::Identifier& slot) {
        return MenuEntry{sound().getGroupName(slot), id, sound().getParameterName(slot) + " (None)", true};
    };
    // Ids count through the slots from 2: LFO 2 and 3, control voltage A and B 4 and 5, expression
    // A and B 6 and 7. Sub-menus sort by name, so "Control In A" comes first and holds 4 and 6. An
    // entry with id 0 is the sub-menu itself.
    const std::vector<MenuEntry> expected{
        {{}, ModulationPopupMenu::kTitleItem, sound().getParameterName(parameter), false},
        {{}, ModulationPopupMenu::kResetItem, "Reset to default value", true},
        {"Control In A", 0, "Control In A", true},
        item(4, Preset_ControlVoltageDestA),
        item(6, Preset_ExpressionDestA),
        {"Control In B", 0, "Control In B", true},
        item(5, Preset_ControlVoltageDestB),
        item(7, Preset_ExpressionDestB),
        {"LFO", 0, "LFO", true},
        item(2, Preset_LfoDest1),
        item(3, Preset_LfoDest2),
    };
    EXPECT_EQ(flatten(runner.last), expected);
    // One literal text, since the expected items are built from the same names as the menu's.
    EXPECT_EQ(item(2, Preset_LfoDest1).text, "LFO Dest1 (None)");
}

TEST_F(ModulationMenu, ControlInputTargetsListBothPortsAfterTheOtherSources)
{
    menu->showForParameter(Preset_FilterFrequency);
    // Walking the targets must give the slots in the model's own order, because that order decides
    // which id writes to which slot.
    const auto& targets = menu->getItemTargets();
    std::vector<juce::Identifier> slots;
    for (const auto& [id, slot] : targets)
        slots.push_back(slot);
    EXPECT_EQ(slots, SolvenarPresetModel::instance().getAssignableSlots(sound(), Preset_FilterFrequency));
    ASSERT_FALSE(slots.empty());
    // Slot items start at 2; the tests that answer 2 or 3 depend on it.
    EXPECT_EQ(targets.begin()->first, 2);
    const auto entries = flatten(runner.last);
    // Only the sub-menu entries have id 0, so this collects their names in the order shown.
    std::vector<juce::String> groups;
    for (const auto& entry : entries)
        if (entry.id == 0)
            groups.push_back(entry.subMenu);
    EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end())) << "sub-menus by name";
}

TEST_F(ModulationMenu, ResetWritesTheTableDefault)
{
    struct Case
    {
        juce::Identifier id;
        int changed;
    };
    for (const auto& c : {Case{Preset_EnvDepth2, 0x1000}, Case{Preset_FilterFrequency, 0x2000}})
    {
        SCOPED_TRACE(c.id.toString());
        int expected = 0;
        ASSERT_TRUE(sound().getDefaultValue(c.id, expected));
        // Moves the value away from its default, or the last check could pass without the reset
        // writing anything. Preset_EnvDepth2 goes from 0x1000 back to 0x4000.
        rig.fromUnit(sound(), c.id, c.changed);
        menu->showForParameter(c.id);
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(stored(c.id), expected);
    }
    // The loop accepts whatever default the sound reports, so the bipolar one is checked here as a
    // number.
    int depthDefault = 0;
    sound().getDefaultValue(Preset_EnvDepth2, depthDefault);
    EXPECT_EQ(depthDefault, 0x4000) << "a bipolar depth resets to its centre";
}

TEST_F(ModulationMenu, AnEmptySlotTakesTheParameterAndNamesItNextTime)
{
    rig.fromUnit(sound(), Preset_LfoDest1, 0);
    menu->showForParameter(Preset_FilterFrequency);
    runner.answer(2);
    // The slot keeps the target's device number in its high byte: number 5 would be stored as 5 *
    // 256 = 1280, or 0x0500.
    EXPECT_EQ(stored(Preset_LfoDest1), rig.deviceNumberOf(Preset_FilterFrequency) * 256);

    // Item texts are made when the menu is shown, so the new target can be read only from a second
    // showing.
    menu->showForParameter(Preset_FilterFrequency);
    const auto entries = flatten(runner.last);
    const auto item = std::find_if(entries.begin(), entries.end(), [](const MenuEntry& e) { return e.id == 2; });
    ASSERT_NE(item, entries.end());
    EXPECT_EQ(item->text, "LFO Dest1 (" + sound().getParameterName(Preset_FilterFrequency) + ")");
}

TEST_F(ModulationMenu, DismissingOrGoingAwayWritesNothing)
{
    // A known starting value, so that any write to the slot would be seen.
    rig.fromUnit(sound(), Preset_LfoDest2, 0);
    menu->showForParameter(Preset_FilterFrequency);
    // Zero is the runner's answer for a menu closed without a choice.
    runner.answer(0);
    EXPECT_EQ(stored(Preset_LfoDest2), 0);

    menu->showForParameter(Preset_FilterFrequency);
    // The popup is still open here. Answer 3 would have written to Preset_LfoDest2, so the late
    // callback must notice that its menu is gone.
    menu.reset();
    runner.answer(3);
    EXPECT_EQ(stored(Preset_LfoDest2), 0) << "the menu's answer after it has gone";
}

TEST_F(ModulationMenu, AnUnknownParameterHasTitleAndResetOnlyAndNoIdentifierOpensNothing)
{
    // With no parameter name to show, the title falls back to the identifier's own text, and no
    // slot can target it.
    const juce::Identifier unknown("Preset_NotOneOfOurs");
    menu->showForParameter(unknown);
    const std::vector<MenuEntry> expected{{{}, ModulationPopupMenu::kTitleItem, "Preset_NotOneOfOurs", false},
                                          {{}, ModulationPopupMenu::kResetItem, "Reset to default value", true}};
    EXPECT_EQ(flatten(runner.last), expected);
    // The reset item is enabled even here, but choosing it must not create a stored value.
    runner.answer(ModulationPopupMenu::kResetItem);
    EXPECT_EQ(stored(unknown), std::nullopt);

    // The count stays at 1 from the showing above: a null identifier returns before the runner is
    // reached.
    menu->showForParameter({});
    EXPECT_EQ(runner.shown, 1);
}
} // namespace
} // namespace linqora::solvenar

namespace linqora::solvenar
{
namespace
{
// A choice reaches the unit as one preset-value entry of the slot's protocol
// id, through the preset's own sending.
TEST(ModulationMenuToTheUnit, AChoiceIsOnePresetValueEntryOfTheSlot)
{
    constexpr int kPresetValueItem = 4;
    foundation::testing::ManualClock clock;
    editor_core::testing::UnitLink unit;
    Solvenar::Sound sound{unit.processor(), nullptr, editor_core::testing::manualHooks(clock)};
    RecordingRunner runner;
    ScopedMenuRunner scoped{runner};
    ModulationPopupMenu menu{sound, SolvenarPresetModel::instance()};

    menu.showForParameter(Preset_FilterFrequency);
    runner.answer(2);
    // Runs the sound's pending updates by hand, so that the choice has been sent before the
    // entries are taken.
    sound.processPendingUpdates();
    const int target = sound.deviceNumberOf(Preset_FilterFrequency) * 256;
    const auto slot = sound.getParameterInfo(Preset_LfoDest1);
    ASSERT_TRUE(slot.has_value());
    // Compares the whole list, so an extra entry fails the test just as a missing one does.
    EXPECT_EQ(unit.takeEntries(), (std::vector<editor_core::testing::Entry>{
                                      {kPresetValueItem, 0, 0, slot->deviceParameterId, target}}));
}
} // namespace
} // namespace linqora::solvenar
