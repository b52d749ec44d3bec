/*
 * Puts a preset strip on a processor of its own and checks it from both sides. Values that count
 * as the machine's go in through the rig's sound and settings and reach the widgets on a tick,
 * while user gestures go into the widgets and are read back from the sound, the settings, the
 * plugin state or the commands sent on the link. Plugin state changes and triggerClick only queue
 * their work, so those tests deliver the queued messages before they look. Slots count from 0 in
 * commands and settings but from 1 in the text shown.
 */
#include "models/solvenar/editor/shared/PresetNamePanel.h"
#include "models/solvenar/editor/window/tests/WindowTesting.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/core/testing/WireReader.h"
#include "models/solvenar/model/bases/PresetSlots.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace linqora::solvenar
{
namespace
{
using testing::ScopedLook;
using testing::WindowRig;

// Members are built in this order and destroyed in reverse. The panel comes last because it holds
// on to the rig's processor and face, and the runner precedes the scoped runner that refers to it.
struct StripRig
{
    // The right group gets its full layout at this width; at 600 it has none left.
    StripRig() { panel.setSize(1190, 30); }
    // The slot commands sent so far: (command, slot).
    std::vector<std::pair<int, int>> slotCommands()
    {
        // Other traffic on the record channel is dropped, so a test can compare the whole list and
        // thereby also prove that no second load or store went out.
        std::vector<std::pair<int, int>> found;
        for (const auto& t : editor_core::testing::WireReader::onChannelOf(rig.link->sent(),
                                                                          editor_core::kRecordChannel))
            if (t.header.cmd == PresetSlotIfc::kLoadCommand || t.header.cmd == PresetSlotIfc::kStoreCommand)
                found.emplace_back(t.header.cmd, t.header.index);
        return found;
    }
    // Enters a name and a zero-based slot as reports from the machine, then ticks so the panel
    // takes them up. Slot -1 stands for no active slot.
    void show(const juce::String& name, int slot)
    {
        rig.sound().setStringValueFromMachine(Preset_Name, name.toStdString());
        rig.settings().setValueFromMachine(Settings_Preset, slot, false);
        rig.tick();
    }
    ScopedLook look;
    WindowRig rig;
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scopedRunner{runner};
    PresetNamePanel panel{*rig.processor, rig.face};
};

TEST(PresetNamePanel, TheCurrentPresetsTextByItsActiveSlot)
{
    StripRig s;
    // The number shown is the slot plus one, so slot 4 reads "5. Init" and the last slot, 127,
    // reads "128. Pad". With slot -1 the number and dot give way to ":::".
    const struct
    {
        const char* name;
        int slot;
        const char* text;
    } cases[] = {{"Init", -1, "::: Init"}, {"Init", 4, "5. Init"}, {"Lead", 0, "1. Lead"}, {"Pad", 127, "128. Pad"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        s.show(c.name, c.slot);
        // The current preset is an entry of its own, so the selected id stays the same whichever
        // slot is active.
        EXPECT_EQ(s.panel.presetBox.getSelectedId(), PresetNamePanel::kCurrentPresetId);
        EXPECT_EQ(s.panel.presetBox.getText(), c.text);
        EXPECT_EQ(s.panel.nameEditor.getText(), c.name);
    }
}

TEST(PresetNamePanel, TheListHoldsEverySlotOfThePoolInSubMenusOf32)
{
    StripRig s;
    std::vector<juce::String> names(128);
    names[6] = "SEVENTH";
    s.rig.processor->getSolvenarInterface().getPresetPool().applyNames(names);
    s.show("Init", 2);
    const auto entries = editor_components::testing::flatten(*s.panel.presetBox.getRootMenu());
    const std::vector<juce::String> titles{"1-32", "33-64", "65-96", "97-128"};
    std::vector<juce::String> seen;
    // A sub-menu's own entry is told from a slot's by its id of 0 and by having its text as its
    // menu name.
    for (const auto& e : entries)
        if (e.id == 0 && e.subMenu == e.text)
            seen.push_back(e.text);
    EXPECT_EQ(seen, titles);
    // An item's id is 100 plus the zero-based slot, so the name at index 6 is found under 106 and
    // labelled "7.".
    const auto seventh = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.id == 106; });
    ASSERT_NE(seventh, entries.end());
    EXPECT_EQ(seventh->text, "7. SEVENTH");
    EXPECT_EQ(seventh->subMenu, "1-32");
}

TEST(PresetNamePanel, RenamingStartsWithWhatFollowsTheFirstDotAndSpace)
{
    StripRig s;
    // The start is cut from the box's text, not taken from the preset's name. "::: Init" has no
    // dot and space, so nothing is left, while "12. Bass. Lead" is cut after its first ". " and
    // keeps the second.
    const struct
    {
        const char* name;
        int slot;
        const char* start;
    } cases[] = {{"Init", -1, ""}, {"Bass. Lead", 11, "Bass. Lead"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        s.show(c.name, c.slot);
        s.panel.renameButton.triggerClick();
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_TRUE(s.panel.nameEditor.isVisible());
        EXPECT_EQ(s.panel.nameEditor.getText(), c.start);
        // The same button closes the editor again, which leaves it hidden for the next case.
        s.panel.renameButton.triggerClick();
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_FALSE(s.panel.nameEditor.isVisible());
    }
}

TEST(PresetNamePanel, AConfirmedNameGoesToThePreset)
{
    StripRig s;
    s.show("Init", 0);
    // The synchronous notification runs the handlers inside the call, so the sound and the box can
    // be checked without a tick in between.
    s.panel.nameEditor.setText("Warm Drive", juce::sendNotificationSync);
    juce::String name;
    ASSERT_TRUE(s.rig.sound().getStringValue(Preset_Name, name));
    EXPECT_EQ(name, "Warm Drive");
    EXPECT_EQ(s.panel.presetBox.getText(), "1. Warm Drive");
}

TEST(PresetNamePanel, ChoosingSlot6LoadsItAndTheBoxShowsTheCurrentPresetAgain)
{
    StripRig s;
    s.show("Init", 0);
    s.panel.presetBox.setSelectedId(PresetNamePanel::kFirstSlotId + 6, juce::sendNotificationSync);
    const std::vector<std::pair<int, int>> load{{PresetSlotIfc::kLoadCommand, 6}};
    EXPECT_EQ(s.slotCommands(), load);
    // A JUCE combo box reports no change when the item it already shows is picked again. Going
    // back to the current preset's entry lets the same slot be loaded twice in a row.
    EXPECT_EQ(s.panel.presetBox.getSelectedId(), PresetNamePanel::kCurrentPresetId);
}

TEST(PresetNamePanel, TheSaveMenuTicksTheActiveSlotAndItsSubMenu)
{
    StripRig s;
    // Slot 39 is the fortieth, so it belongs to "33-64" and has the item id 100 + 39 = 139.
    s.show("Init", 39);
    s.panel.saveButton.triggerClick();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    ASSERT_EQ(s.runner.shown, 1);
    std::vector<juce::String> tickedMenus;
    std::vector<int> tickedItems;
    // Ticks at the top level and inside the sub-menus are gathered apart, because the active slot
    // has to be marked in both.
    for (juce::PopupMenu::MenuItemIterator it(s.runner.last); it.next();)
    {
        if (it.getItem().isTicked)
            tickedMenus.push_back(it.getItem().text);
        if (auto* sub = it.getItem().subMenu.get())
            for (juce::PopupMenu::MenuItemIterator inner(*sub); inner.next();)
                if (inner.getItem().isTicked)
                    tickedItems.push_back(inner.getItem().itemID);
    }
    EXPECT_EQ(tickedMenus, std::vector<juce::String>{"33-64"});
    EXPECT_EQ(tickedItems, std::vector<int>{139});
    s.runner.answer(PresetNamePanel::kDismissed);
    EXPECT_TRUE(s.slotCommands().empty());

    // The dismissed menu has used up its answer, so the button has to open a new one. The store
    // must go to the slot picked, 20, and not to the active slot, 39.
    s.panel.saveButton.triggerClick();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    s.runner.answer(PresetNamePanel::kFirstSlotId + 20);
    const std::vector<std::pair<int, int>> store{{PresetSlotIfc::kStoreCommand, 20}};
    EXPECT_EQ(s.slotCommands(), store);
}

TEST(PresetNamePanel, TheActiveSwitchWritesTheOtherStateAndFollowsOnlyTheSettings)
{
    StripRig s;
    s.rig.fromUnit(s.rig.settings(), Settings_Active, 1);
    ASSERT_TRUE(s.panel.activeButton.getToggleState());
    s.panel.activeButton.triggerClick();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(s.rig.setting(Settings_Active), 0);
    // The click has already written 0 to the settings, but the button keeps its old state until a
    // tick brings the setting back to it.
    EXPECT_TRUE(s.panel.activeButton.getToggleState());
    s.rig.tick();
    EXPECT_FALSE(s.panel.activeButton.getToggleState());
}

TEST(PresetNamePanel, TrimAndModeFollowThePluginStateBothWays)
{
    StripRig s;
    auto& state = *s.rig.state;
    state.setInputTrimGainDb(-3.5);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_DOUBLE_EQ(s.panel.trimKnob.getValue(), -3.5);
    state.setIntProperty(ChannelProcessingMode, 2);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(s.panel.modeBox.getText(), "Mid");
    // Item ids are one above the stored mode, since a combo box keeps 0 for no selection: mode 2
    // shows "Mid" as item 3, and item 4 stores 3.
    s.panel.modeBox.setSelectedId(4, juce::sendNotificationSync);
    EXPECT_EQ(state.getIntProperty(ChannelProcessingMode, -1), 3);
    s.panel.trimKnob.setValue(6.0, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ(state.getInputTrimGainDb(), 6.0);
}

TEST(PresetNamePanel, AtWidth600TheLeftGroupStartsLeftOfTheEdgeAndTheRightGroupHasNoWidth)
{
    StripRig s;
    // From the caption's -15 to the rename button's end at 547 + 68 = 615 the left group spans
    // 630, so it overhangs the 600 by 15 on each side.
    s.panel.setSize(600, 30);
    EXPECT_EQ(s.panel.presetCaption.getBounds(), juce::Rectangle<int>(-15, 3, 60, 24));
    EXPECT_EQ(s.panel.renameButton.getBounds(), juce::Rectangle<int>(547, 3, 68, 24));
    for (juce::Component* c : {static_cast<juce::Component*>(&s.panel.inputCaption),
                               static_cast<juce::Component*>(&s.panel.trimKnob),
                               static_cast<juce::Component*>(s.panel.inputMeters[0].get()),
                               static_cast<juce::Component*>(s.panel.outputMeters[1].get()),
                               static_cast<juce::Component*>(&s.panel.outputCaption)})
        EXPECT_EQ(c->getWidth(), 0);

    // Widening the same panel must bring the right group back from zero width. The output meter
    // then ends at 1112 + 78 = 1190, flush with the edge.
    s.panel.setSize(1190, 30);
    EXPECT_EQ(s.panel.activeButton.getBounds(), juce::Rectangle<int>(690, 5, 60, 20));
    EXPECT_EQ(s.panel.trimKnob.getBounds(), juce::Rectangle<int>(796, 4, 72, 22));
    EXPECT_EQ(s.panel.inputMeters[0]->getBounds(), juce::Rectangle<int>(882, 4, 80, 15));
    EXPECT_EQ(s.panel.inputMeters[1]->getBounds(), juce::Rectangle<int>(882, 13, 80, 15));
    EXPECT_EQ(s.panel.modeBox.getBounds(), juce::Rectangle<int>(972, 5, 72, 20));
    EXPECT_EQ(s.panel.outputMeters[0]->getBounds(), juce::Rectangle<int>(1112, 4, 78, 15));
}

TEST(PresetNamePanel, AClickOnAMeterResetsTheTwoPeaksOfItsPairOnly)
{
    StripRig s;
    // All four peaks start at the same finite level, so a reset of the wrong pair would show.
    for (auto* pair : {&s.panel.inputMeters, &s.panel.outputMeters})
        for (auto& meter : *pair)
            meter->peakDecibels = -6.0f;
    auto& target = *s.panel.outputMeters[1]->meter;
    // The event names the inner meter as its component and its position is local to that meter. It
    // is handed straight to the panel, as a single click without a drag.
    const juce::MouseEvent click(juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {}, 1.0f, 0.0f,
                                 0.0f, 0.0f, 0.0f, &target, &target, juce::Time(), {2.0f, 2.0f}, juce::Time(), 1,
                                 false);
    s.panel.mouseUp(click);
    const float silent = -std::numeric_limits<float>::infinity();
    EXPECT_EQ(s.panel.outputMeters[0]->peakDecibels, silent);
    EXPECT_EQ(s.panel.outputMeters[1]->peakDecibels, silent);
    EXPECT_EQ(s.panel.inputMeters[0]->peakDecibels, -6.0f);
    EXPECT_EQ(s.panel.inputMeters[1]->peakDecibels, -6.0f);
}
} // namespace
} // namespace linqora::solvenar
