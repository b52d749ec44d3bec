/*
 * Checks a Filter2Panel's two sliders, its bandpass graph and the modulation menu that a right
 * click opens. Values from the unit must reach the sliders and the graph, and moves on either must
 * be stored in the sound as the step shifted left by eight bits. For the menu, the test
 * right-clicks a slider, which sets the destination code, then gives the recording runner an item
 * id and compares what was stored. The code is the slider's slot in the same shifted form, 62 for
 * the base and 63 for the width. One test builds ModulationPopupMenu directly, without a panel.
 */
#include "models/marrowin/editor/panels/Filter2Panel.h"

#include "models/marrowin/editor/panels/tests/PanelTesting.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace linqora::marrowin
{
namespace
{
using editor_components::testing::clickAt;
using editor_components::testing::flatten;
using editor_components::testing::MenuEntry;
using editor_components::testing::RecordingRunner;
using testing::MarrowinRig;

// Neither 0 nor 1, so those two sounds can serve as bystanders when a write to this track is
// checked.
constexpr int kTrack = 2;

struct Filter2PanelTest : ::testing::Test
{
    Filter2PanelTest()
    {
        // Binding comes first: as the unbound test shows, a panel that is not bound neither
        // follows its sound nor writes to it.
        panel.bindParameters();
        panel.setBounds(0, 0, 300, 160);
        rig.tick();
    }

    Marrowin::Sound& sound() { return rig.sound(kTrack); }
    std::optional<int> stored(const juce::Identifier& id) { return MarrowinRig::stored(sound(), id); }

    void rightClick(juce::Component& on)
    {
        // The click is aimed at the middle of the widget but handed to the panel's own handler, so
        // its position is converted to the panel's coordinates.
        panel.mouseDown(clickAt(on, on.getLocalBounds().getCentre(), juce::ModifierKeys::rightButtonModifier)
                            .getEventRelativeTo(&panel));
    }

    // Every destination a menu item can write, with its stored value.
    std::map<juce::String, int> destinations()
    {
        // A snapshot to compare before and after an answer, so that a write to a wrong destination
        // shows up as well as a missing one. A destination without a stored value counts as -1.
        std::map<juce::String, int> values;
        auto& menu = panel.getModulationMenu();
        std::vector<juce::Identifier> ids{Sound_Lfo1Dest, Sound_Lfo2Dest};
        for (int slot = 0; slot < ModulationPopupMenu::kSlotsPerSource; ++slot)
            for (const auto& id : {menu.getPitchBendDestinationIdentifier(slot), menu.getVelocityDestinationIdentifier(slot),
                                   menu.getModWheelDestinationIdentifier(slot), menu.getBreathDestinationIdentifier(slot),
                                   menu.getAftertouchDestinationIdentifier(slot)})
                ids.push_back(id);
        for (const auto& id : ids)
            values[id.toString()] = stored(id).value_or(-1);
        return values;
    }

    // Declared in order of dependence: the panel refers to the rig's processor and sound, and the
    // scoped runner to the runner, so they must be built later and destroyed earlier.
    testing::ScopedLookAndFeel lookAndFeel;
    MarrowinRig rig;
    RecordingRunner runner;
    editor_components::ScopedMenuRunner scopedRunner{runner};
    Filter2Panel panel{*rig.processor, rig.sound(kTrack), kTrack};
};

TEST_F(Filter2PanelTest, UnboundPanelWatchesAndWritesNothing)
{
    // A rig of its own, since the fixture's panel is already bound. The unit's 40 must not move
    // the slider, and the slider's 12 must not reach the sound.
    MarrowinRig rig2;
    Filter2Panel unbound(*rig2.processor, rig2.sound(0), 0);
    unbound.setBounds(0, 0, 300, 160);
    rig2.fromUnit(rig2.sound(0), Sound_Filter2Base, 40 << 8);
    EXPECT_EQ(unbound.baseSlider.getValue(), 0.0);
    const auto before = MarrowinRig::stored(rig2.sound(0), Sound_Filter2Width);
    unbound.widthSlider.setValue(12, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(rig2.sound(0), Sound_Filter2Width), before);
}

TEST_F(Filter2PanelTest, UnitValuesMoveSlidersAndGraphAndTheUsersMovesAreWritten)
{
    rig.fromUnit(sound(), Sound_Filter2Base, 40 << 8);
    rig.fromUnit(sound(), Sound_Filter2Width, 30 << 8);
    EXPECT_EQ(panel.baseSlider.getValue(), 40.0);
    EXPECT_EQ(panel.widthSlider.getValue(), 30.0);
    // Point 0 of the graph is the base, and the width is kept apart from it as bandWidth.
    EXPECT_EQ(panel.bandpassGraph.points[0].position, 40);
    EXPECT_EQ(panel.bandpassGraph.bandWidth, 30);

    // The graph must follow the sliders too, not just values from the unit.
    panel.baseSlider.setValue(50, juce::sendNotificationSync);
    panel.widthSlider.setValue(20, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_Filter2Base), 50 << 8);
    EXPECT_EQ(stored(Sound_Filter2Width), 20 << 8);
    EXPECT_EQ(panel.bandpassGraph.points[0].position, 50);
    EXPECT_EQ(panel.bandpassGraph.bandWidth, 20);
}

TEST_F(Filter2PanelTest, DraggingTheWidthBeyond127WritesAndShows127)
{
    // The graph can hold a width beyond the parameter's range. With 140 the panel must limit both
    // the slider and the stored value to 127, which is 0x7F00, and leave the base at 10.
    panel.bandpassGraph.setPointPosition(0u, 10);
    panel.bandpassGraph.bandWidth = 140;
    // Called directly because a JUCE change broadcaster normally notifies through the message
    // queue, which this test does not run.
    panel.changeListenerCallback(&panel.bandpassGraph);
    EXPECT_EQ(panel.widthSlider.getValue(), 127.0);
    EXPECT_EQ(panel.baseSlider.getValue(), 10.0);
    EXPECT_EQ(stored(Sound_Filter2Width), 127 << 8);
    EXPECT_EQ(stored(Sound_Filter2Base), 10 << 8);
}

TEST_F(Filter2PanelTest, DoubleClickReturnsToTheDefaults)
{
    EXPECT_TRUE(panel.widthSlider.isDoubleClickReturnEnabled());
    // In slider steps; the menu's reset stores the same default as 0x7F00, which is 127 << 8.
    EXPECT_EQ(panel.widthSlider.getDoubleClickReturnValue(), 127.0);
    EXPECT_TRUE(panel.baseSlider.isDoubleClickReturnEnabled());
    EXPECT_EQ(panel.baseSlider.getDoubleClickReturnValue(), 0.0);
}

TEST_F(Filter2PanelTest, RightClickOnWidthMakesItVelocityCsDestination)
{
    rightClick(panel.widthSlider);
    ASSERT_EQ(runner.shown, 1);
    EXPECT_EQ(panel.getModulationMenu().destinationCode, 63 << 8);
    const auto entries = flatten(runner.last);
    ASSERT_GE(entries.size(), 2U);
    // The heading names the parameter and is disabled, so it cannot be chosen; the reset follows
    // it.
    EXPECT_EQ(entries[0].id, ModulationPopupMenu::kHeaderItem);
    EXPECT_FALSE(entries[0].enabled);
    EXPECT_EQ(entries[0].text, sound().getParameterName(Sound_Filter2Width));
    EXPECT_EQ(entries[1], (MenuEntry{{}, ModulationPopupMenu::kResetItem, "Reset to default", true}));
    // The LFOs and the five sources, in menu order.
    std::vector<juce::String> submenus;
    // An entry that opens a submenu has id 0 and a submenu name, which tells it from the items
    // that can be chosen.
    for (const auto& entry : entries)
        if (entry.id == 0 && entry.subMenu.isNotEmpty())
            submenus.push_back(entry.subMenu);
    EXPECT_EQ(submenus, (std::vector<juce::String>{"LFO 1", "LFO 2", "Pitch Bend", "Velocity", "Mod Wheel", "Breath",
                                                   "Aftertouch"}));

    // Velocity's items start at 120 for destination A, so 122 is C. It receives the width's code,
    // 63 << 8 = 16128.
    runner.answer(122);
    EXPECT_EQ(stored(Sound_VelocityCDestination), 63 << 8);
    // The other two sounds must still agree with each other; a write that strayed into one of them
    // would break this.
    EXPECT_EQ(MarrowinRig::stored(rig.sound(0), Sound_VelocityCDestination),
              MarrowinRig::stored(rig.sound(1), Sound_VelocityCDestination));
}

TEST_F(Filter2PanelTest, OnlyDestinationItemsWrite)
{
    struct Case
    {
        int item;
        juce::Identifier written; // empty: nothing changes
    };
    // Items 2 and 4 are the destinations of the two LFOs. The others must change nothing: 0 is a
    // dismissed menu, and 5 to 9 and 110 to 119, added below, lie next to ids that do write.
    std::vector<Case> cases{{2, Sound_Lfo1Dest}, {4, Sound_Lfo2Dest}, {0, {}}, {3, {}}, {99998, {}}, {170, {}}};
    for (int item = 5; item <= 9; ++item)
        cases.push_back({item, {}});
    for (int item = 110; item <= 119; ++item)
        cases.push_back({item, {}});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.item);
        const auto before = destinations();
        rightClick(panel.baseSlider);
        EXPECT_EQ(panel.getModulationMenu().destinationCode, 62 << 8);
        runner.answer(c.item);
        // Starting from the snapshot and changing at most one entry means that any additional
        // write fails the comparison.
        auto expected = before;
        if (c.written.isValid())
            expected[c.written.toString()] = 62 << 8;
        EXPECT_EQ(destinations(), expected);
        // Back to what it was, so the next case sees a change.
        if (c.written.isValid())
            sound().setValueFromGui(c.written, before.at(c.written.toString()));
    }
}

TEST_F(Filter2PanelTest, ResetWritesTheDefaultAndDismissingWritesNothing)
{
    // Moved off its default of 127 first, so that a dismissed menu (still 20) and a reset (back to
    // 0x7F00) give different results.
    panel.widthSlider.setValue(20, juce::sendNotificationSync);
    rightClick(panel.widthSlider);
    runner.answer(0);
    EXPECT_EQ(stored(Sound_Filter2Width), 20 << 8);
    rightClick(panel.widthSlider);
    runner.answer(ModulationPopupMenu::kResetItem);
    EXPECT_EQ(stored(Sound_Filter2Width), 0x7F00);
}

TEST_F(Filter2PanelTest, RightClickOutsideTheSlidersOpensNothing)
{
    // Neither the panel's bare corner nor the graph offers a menu, and a left click on a slider
    // does not open one either.
    panel.mouseDown(clickAt(panel, {2, 2}, juce::ModifierKeys::rightButtonModifier));
    rightClick(panel.bandpassGraph);
    panel.mouseDown(clickAt(panel.widthSlider, {4, 4}, juce::ModifierKeys::leftButtonModifier)
                        .getEventRelativeTo(&panel));
    EXPECT_EQ(runner.shown, 0);
}

TEST_F(Filter2PanelTest, DestinationNamesComeFromTheSlotsParameter)
{
    auto& menu = panel.getModulationMenu();
    // The name is found through the slot in the high byte: 63 << 8 leads to the width's parameter.
    // A stored 0 reads "None", while a slot without a parameter and a null identifier both give an
    // empty name.
    sound().setValueFromGui(Sound_Lfo1Dest, 63 << 8);
    sound().setValueFromGui(Sound_VelocityADestination, 0);
    // No parameter of the sound has slot 79.
    sound().setValueFromGui(Sound_VelocityBDestination, 79 << 8);
    EXPECT_EQ(menu.getDestinationName(Sound_Lfo1Dest), sound().getParameterName(Sound_Filter2Width));
    EXPECT_EQ(menu.getDestinationName(Sound_VelocityADestination), "None");
    EXPECT_EQ(menu.getDestinationName(Sound_VelocityBDestination), "");
    EXPECT_EQ(menu.getDestinationName({}), "");

    rightClick(panel.baseSlider);
    const auto entries = flatten(runner.last);
    const auto has = [&](const MenuEntry& wanted) { return std::ranges::find(entries, wanted) != entries.end(); };
    // The item texts carry the current destination in brackets; for the unknown slot 79 the
    // brackets stay empty.
    EXPECT_TRUE(has({"LFO 1", 2, "Destination 1 (" + sound().getParameterName(Sound_Filter2Width) + ")"}));
    EXPECT_TRUE(has({"Velocity", 120, "Destination 1 (None)"}));
    EXPECT_TRUE(has({"Velocity", 121, "Destination 2 ()"}));
    // Dismisses the menu without a write.
    runner.answer(0);
}

TEST(ModulationPopupMenu, TracksBeyondTheSoundsEditTheEffectsOrTheKitWithoutSources)
{
    MarrowinRig rig;
    auto& kit = rig.kit();
    // The track number chooses the object that is edited: 3 is a sound, kFxTrack the effects, and
    // 7, which is neither, falls back to the kit.
    EXPECT_EQ(&ModulationPopupMenu(kit, 3, 0).getDataObject(), &kit.getSound(3));
    EXPECT_EQ(&ModulationPopupMenu(kit, ModulationPopupMenu::kFxTrack, 0).getDataObject(), &kit.getFx());
    ModulationPopupMenu kitMenu(kit, 7, 0);
    EXPECT_EQ(&kitMenu.getDataObject(), &kit);
    // The kit has no modulation sources, so even a valid slot gives a null identifier.
    EXPECT_TRUE(kitMenu.getVelocityDestinationIdentifier(0).isNull());
    ModulationPopupMenu soundMenu(kit, 0, 0);
    // Slots outside the range, 4 and -1, also give null. Slot 3 is the last, D.
    EXPECT_TRUE(soundMenu.getVelocityDestinationIdentifier(4).isNull());
    EXPECT_TRUE(soundMenu.getVelocityDestinationIdentifier(-1).isNull());
    EXPECT_EQ(soundMenu.getAftertouchDestinationIdentifier(3), Sound_AftertouchDDestination);

    // Flags 0: the heading and the reset only.
    kitMenu.parameterId = getKitTrackLevelIdentifier(0);
    kitMenu.populate();
    EXPECT_EQ(flatten(kitMenu.getMenu()).size(), 2U);
}

TEST_F(Filter2PanelTest, LiveModulationIsShownAndMarkedOnTicks)
{
    auto& states = rig.processor->getModulationStates(kTrack);
    // The amount has to be accumulated before the panel's tick reads it. A positive one fills the
    // high end, element 1, and leaves the low end at 0. Reading marks the width's slot as shown;
    // the base had no modulation, so its slot stays unmarked.
    states.setValue(Filter2Panel::kWidthSlot, 0.5f);
    states.accumulate();
    panel.timerCallback();
    EXPECT_EQ(panel.widthSlider.modulationSlider.modulationValues[0], 0.0f);
    EXPECT_EQ(panel.widthSlider.modulationSlider.modulationValues[1], 0.5f);
    EXPECT_TRUE(states.isShown(Filter2Panel::kWidthSlot));
    EXPECT_FALSE(states.isShown(Filter2Panel::kBaseSlot));
    EXPECT_EQ(panel.baseSlider.modulationSlider.modulationValues[1], 0.0f);
}

TEST_F(Filter2PanelTest, Picture)
{
    // The values go in before the picture is taken, so it shows a band that differs from the
    // defaults of 0 and 127.
    rig.fromUnit(sound(), Sound_Filter2Base, 40 << 8);
    rig.fromUnit(sound(), Sound_Filter2Width, 50 << 8);
    panel.setHue(11);
    testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), "filter2-panel.png");
}
} // namespace
} // namespace linqora::marrowin
