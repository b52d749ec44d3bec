// The destination rows and the "MORE" page: what a row lists and ticks, what
// it writes, how it follows the slot, its two layouts, and the page's rows
// with their live modulation rings.

#include "models/solvenar/editor/panels/ModulationPanel.h"
#include "models/solvenar/editor/panels/SolvenarPresetModel.h"
#include "models/solvenar/editor/panels/tests/PanelTesting.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace linqora::solvenar
{
namespace
{
using Model = SolvenarPresetModel;

// Checks destination rows and the page built from six of them, mostly through the popup menu
// behind each row's combo box. Two helpers flatten that menu into ticked entries and group names,
// which the tests compare with the slot's stored word. A slot holds the target's device number
// times 256, and 0 means no target. The first fixture binds a single row to the second envelope
// slot when a test asks for it, while the second builds the whole panel. Here an entry at the top
// level has an empty sub-menu name.
struct Ticked
{
    juce::String subMenu;
    int id;
    bool operator==(const Ticked&) const = default;
};

// Looks at the top level and one level of sub-menus below it. A ticked group header is listed
// under its own name, before the ticked items inside it, and its id is 0 because a sub-menu header
// has no item id of its own.
std::vector<Ticked> tickedIn(const juce::PopupMenu& menu)
{
    std::vector<Ticked> ticked;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isTicked)
            ticked.push_back({item.subMenu != nullptr ? item.text : juce::String(), item.itemID});
        if (item.subMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator sub(*item.subMenu); sub.next();)
                if (sub.getItem().isTicked)
                    ticked.push_back({item.text, sub.getItem().itemID});
    }
    return ticked;
}

// Keeps the menu's own order, so that a test can check the sorting as well as the names.
std::vector<juce::String> groupsIn(const juce::PopupMenu& menu)
{
    std::vector<juce::String> groups;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().subMenu != nullptr)
            groups.push_back(it.getItem().text);
    return groups;
}

struct DestinationRow : ::testing::Test
{
    testing::SolvenarRig rig;
    // The last argument is the share of the width that the label takes: 0.25 of 400 px is 100 px.
    DestinationTrack row{*rig.processor, "Row", rig.sound(), Model::instance(), Model::kEnvelopeSource, "tip", true,
                         0.25f};

    Solvenar::Sound& sound() { return rig.sound(); }
    std::optional<int> stored(const juce::Identifier& id) { return testing::SolvenarRig::stored(sound(), id); }
    // Left to the tests instead of a constructor, so that a test can fill the slot before the row
    // is bound or change it afterwards.
    void bind()
    {
        row.setDestination(Preset_EnvDepth2, Preset_EnvDest2);
        rig.tick();
    }
};

TEST_F(DestinationRow, AnEmptySlotTicksNoneAndNoGroupAndMetaIsNeverListed)
{
    // The slot is emptied before binding, so the row has to read the stored value when it is bound
    // and cannot rely on a later change.
    rig.fromUnit(sound(), Preset_EnvDest2, 0);
    bind();
    const auto& menu = *row.destinationBox.getRootMenu();
    EXPECT_EQ(row.destinationBox.getSelectedId(), DestinationTrack::kNoneItem);
    EXPECT_EQ(tickedIn(menu), (std::vector<Ticked>{{{}, DestinationTrack::kNoneItem}}));
    const auto groups = groupsIn(menu);
    // Without this check an empty list would pass both the sorting test and the search for META.
    EXPECT_FALSE(groups.empty());
    EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end()));
    EXPECT_EQ(std::find(groups.begin(), groups.end(), "META"), groups.end());
}

TEST_F(DestinationRow, AnUnknownKindOfSourceListsOnlyNone)
{
    // The source kinds run from 0 to 2, so 3 matches none of them and no parameter qualifies as a
    // target.
    DestinationTrack unknown{*rig.processor, "Row", sound(), Model::instance(), 3, {}, true, 0.25f};
    unknown.setDestination(Preset_EnvDepth2, Preset_EnvDest2);
    EXPECT_TRUE(groupsIn(*unknown.destinationBox.getRootMenu()).empty());
    EXPECT_EQ(unknown.destinationBox.getNumItems(), 1);
    EXPECT_EQ(unknown.destinationBox.getItemId(0), DestinationTrack::kNoneItem);
}

TEST_F(DestinationRow, ATargetFromTheUnitIsSelectedAndTickedWithItsGroupAndNothingIsWritten)
{
    bind();
    const int frequency = rig.deviceNumberOf(Preset_FilterFrequency);
    rig.fromUnit(sound(), Preset_EnvDest2, frequency * 256);
    EXPECT_EQ(row.destinationBox.getSelectedId(), frequency);
    const auto group = sound().getGroupName(Preset_FilterFrequency);
    // Both the group header and the parameter inside it carry a tick, so the choice can be found
    // from the closed top level of the menu.
    EXPECT_EQ(tickedIn(*row.destinationBox.getRootMenu()), (std::vector<Ticked>{{group, 0}, {group, frequency}}));
    EXPECT_EQ(stored(Preset_EnvDest2), frequency * 256);

    // A number that names no parameter changes nothing on screen.
    row.valueChanged(&sound(), Preset_EnvDest2, 250 * 256);
    EXPECT_EQ(row.destinationBox.getSelectedId(), frequency);
}

TEST_F(DestinationRow, ChoosingWritesTheSlotAndNoneWritesTheEmptySlot)
{
    bind();
    const int resonance = rig.deviceNumberOf(Preset_FilterResonance);
    row.destinationBox.setSelectedId(resonance, juce::sendNotificationSync);
    // The device number sits in the high byte of the slot's word, with a low byte of 0.
    EXPECT_EQ(stored(Preset_EnvDest2), resonance * 256);
    row.destinationBox.setSelectedId(DestinationTrack::kNoneItem, juce::sendNotificationSync);
    // The none item has a menu id of its own, which must not reach the slot: what is stored is the
    // empty slot's 0.
    EXPECT_EQ(stored(Preset_EnvDest2), 0);
}

TEST_F(DestinationRow, TheDepthKnobWritesScaledAndShowsTheUnitsDepthWithoutWritingBack)
{
    bind();
    // A raw value whose shown value scales back to another one: an echo
    // would change what is stored.
    rig.fromUnit(sound(), Preset_EnvDepth2, 0x4000 + 127);
    // Steps are 128 raw units wide around the centre 0x4000, so 127 above it still shows 0.
    // Writing that 0 back would store 0x4000 and lose the 127.
    EXPECT_EQ(row.depthKnob.getValue(), 0.0);
    EXPECT_EQ(stored(Preset_EnvDepth2), 0x4000 + 127);

    row.depthKnob.setValue(10.0, juce::sendNotificationSync);
    EXPECT_EQ(stored(Preset_EnvDepth2), sound().scaleDoubleValue(Preset_EnvDepth2, 10.0));
    // Ten steps of 128 above the centre: 16384 + 1280 = 17664.
    EXPECT_EQ(stored(Preset_EnvDepth2), 0x4000 + 10 * 128);
}

TEST_F(DestinationRow, ARowLaysOutLabelBoxAndKnobOrTheBoxAlone)
{
    struct Case
    {
        int width;
        juce::Rectangle<int> label, knob, box;
    };
    // At 400 px the label ends at 100 and the knob starts at 400 - 68 = 332. The box fills the
    // space between, less an 8 px gap: 224. At 100 px that sum is 32 - 8 - 25 = -1, so the box is
    // held at width 0.
    for (const auto& c : {Case{100, {0, 0, 25, 27}, {32, 1, 68, 27}, {25, 0, 0, 27}},
                          Case{400, {0, 0, 100, 27}, {332, 1, 68, 27}, {100, 0, 224, 27}}})
    {
        row.setBounds(0, 0, c.width, 40);
        EXPECT_EQ(row.label.getBounds(), c.label) << c.width;
        EXPECT_EQ(row.depthKnob.getBounds(), c.knob) << c.width;
        // Both knobs take the same place, so exchanging one for the other does not move the row.
        EXPECT_EQ(row.highResKnob.getBounds(), c.knob) << c.width;
        EXPECT_EQ(row.destinationBox.getBounds(), c.box) << c.width;
    }

    DestinationTrack comboOnly{*rig.processor, {}, sound(), Model::instance(), Model::kLfoSource, {}, false, 0.25f};
    comboOnly.setBounds(0, 0, 250, 54);
    // The box keeps its 24 px height and is centred: (54 - 24) / 2 = 15.
    EXPECT_EQ(comboOnly.destinationBox.getBounds(), juce::Rectangle<int>(0, 15, 250, 24));
    EXPECT_TRUE(comboOnly.label.getBounds().isEmpty());
    EXPECT_TRUE(comboOnly.depthKnob.getBounds().isEmpty());
}

TEST_F(DestinationRow, ARightClickOnTheBoxOpensTheSlotsMenuOnTheKnobTheDepths)
{
    editor_components::testing::RecordingRunner runner;
    // The runner is declared before this guard and so outlives it. Menus opened meanwhile are
    // recorded and can be inspected without a user.
    editor_components::ScopedMenuRunner scoped(runner);
    bind();
    row.setBounds(0, 0, 400, 40);
    using editor_components::testing::clickAt;
    row.mouseDown(clickAt(row.destinationBox, {5, 5}, juce::ModifierKeys::rightButtonModifier));
    // An assertion that stops the test, since the checks below read the recorded menu.
    ASSERT_EQ(runner.shown, 1);
    EXPECT_EQ(runner.last.containsAnyActiveItems(), true);
    EXPECT_EQ(editor_components::testing::flatten(runner.last).front().text,
              sound().getParameterName(Preset_EnvDest2));
    row.mouseDown(clickAt(row.depthKnob, {5, 5}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(editor_components::testing::flatten(runner.last).front().text,
              sound().getParameterName(Preset_EnvDepth2));
    row.mouseDown(clickAt(row.depthKnob, {5, 5}, juce::ModifierKeys::leftButtonModifier));
    // Still the two menus from the right clicks: a left click opens none.
    EXPECT_EQ(runner.shown, 2);
}

struct MorePage : ::testing::Test
{
    testing::ScopedLookAndFeel lookAndFeel;
    testing::SolvenarRig rig;
    // The slots come in pairs, target first and depth second, and the order of the pairs is the
    // order of the rows.
    ModulationPanel panel{*rig.processor,
                          rig.sound(),
                          Preset_EnvDest2,
                          Preset_EnvDepth2,
                          Preset_LfoDest2,
                          Preset_LfoDepth2,
                          Preset_ControlVoltageDestA,
                          Preset_ControlVoltageAmountA,
                          Preset_ControlVoltageDestB,
                          Preset_ControlVoltageAmountB,
                          Preset_ExpressionDestA,
                          Preset_ExpressionAmountA,
                          Preset_ExpressionDestB,
                          Preset_ExpressionAmountB};
};

TEST_F(MorePage, SixRowsBoundToTheirSlotsShareTheHeight)
{
    panel.setBounds(0, 0, 644, 184);
    const juce::Identifier slots[] = {Preset_EnvDest2, Preset_LfoDest2, Preset_ControlVoltageDestA,
                                      Preset_ControlVoltageDestB, Preset_ExpressionDestA, Preset_ExpressionDestB};
    // H = 168, pitch (168 + 4) / 6 = 28.
    for (int i = 0; i < ModulationPanel::kRows; ++i)
    {
        auto& row = panel.getRow(i);
        EXPECT_EQ(row.getBounds(), juce::Rectangle<int>(8, 8 + 28 * i, 628, 24)) << i;
        EXPECT_EQ(row.getDestinationId(), slots[i]);
        EXPECT_EQ(row.label.getText(), rig.sound().getParameterName(slots[i]));
    }
    panel.setBounds(0, 0, 10, 10);
    // A 10 px page has nothing left inside its 8 px margins. The pitch falls to (0 + 4) / 6 = 0,
    // so even the last row sits at the top corner with no size instead of a negative one.
    EXPECT_EQ(panel.getRow(5).getBounds(), juce::Rectangle<int>(8, 8, 0, 0));
}

TEST_F(MorePage, EachRowsRingShowsItsOwnDepthsModulation)
{
    const int lfoDepth2 = rig.deviceNumberOf(Preset_LfoDepth2);
    rig.feedFrame({{lfoDepth2, 16384}});
    panel.timerCallback();
    // Row 1 is the LFO's row. The raw value is divided by 32767, so 16384 shows as about 0.5, and
    // row 0 must stay at 0.
    EXPECT_FLOAT_EQ(panel.getRow(1).depthKnob.modulationValues[1], 16384.0f / 32767.0f);
    EXPECT_EQ(panel.getRow(0).depthKnob.modulationValues[1], 0.0f);

    // A change highlight fades by a thirtieth a tick.
    auto& knob = panel.getRow(2).depthKnob;
    // Leaves the highlight at its full 1, from which one timer call takes 1/30 and gives about
    // 0.967.
    knob.updateChangeHighlight(-1.0f);
    panel.timerCallback();
    EXPECT_NEAR(knob.changeHighlight, 1.0f - 1.0f / 30.0f, 1e-6f);

    panel.setHue(12);
    panel.setBounds(0, 0, 644, 184);
    rig.tick();
    testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), "more-page.png");
}
} // namespace
} // namespace linqora::solvenar
