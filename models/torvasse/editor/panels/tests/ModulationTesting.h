/*
 * Gives the panel tests a processor they can step by hand and helpers that check right-click
 * menus. A test puts a value into the sound, calls tick to run the update timer once, and reads
 * controls or stored values back; no message loop has to run. For menus, a click is handed to the
 * panel, a recording runner catches what would have opened, and readMenu flattens it into plain
 * lists that can be compared. The runner must be in force before the first click, and each test
 * gets its own fixture, so values do not carry over between tests.
 */
#pragma once

// What the Torvasse modulation tests share: a Torvasse processor whose update
// timer the test ticks, with the editor's look in force, and a destination
// menu read back as its sections and items.

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/components/testsupport/MenuTesting.h"
#include "models/torvasse/editor/common/ModulationPopupMenu.h"
#include "models/torvasse/editor/common/testsupport/TorvasseProcessorRig.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/SoundDataObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace linqora::torvasse::testing
{
#ifndef LINQORA_PANEL_PICTURES
// Applies only if the build has not already defined a folder for the pictures.
#define LINQORA_PANEL_PICTURES "gallery/torvasse-panels"
#endif

inline juce::File pictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }

// One submenu. itemIds and texts run in step, one entry per item, while tickedIds holds just the
// ids of the ticked ones. The order of the first members matters, as readMenu fills them by
// position.
struct MenuSection
{
    juce::String title;
    bool enabled = true;
    bool ticked = false;
    std::vector<int> itemIds;
    std::vector<juce::String> texts;
    std::vector<int> tickedIds;
};

// The root items that are no submenus, and the submenus in order.
struct MenuContents
{
    std::vector<int> itemIds;
    std::vector<int> tickedIds;
    std::vector<MenuSection> sections;

    std::vector<juce::String> titles() const
    {
        std::vector<juce::String> out;
        for (const auto& s : sections)
            out.push_back(s.title);
        return out;
    }
};

inline MenuContents readMenu(const juce::PopupMenu& menu)
{
    MenuContents contents;
    // Reads the root and one level below it. An item that opens a submenu becomes a section, and a
    // deeper submenu would be listed only as an ordinary item of its section.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu == nullptr)
        {
            // Root separators carry no choice, so they are left out of the ids.
            if (item.isSeparator)
                continue;
            contents.itemIds.push_back(item.itemID);
            if (item.isTicked)
                contents.tickedIds.push_back(item.itemID);
            continue;
        }
        MenuSection section{item.text, item.isEnabled, item.isTicked, {}, {}, {}};
        for (juce::PopupMenu::MenuItemIterator sub(*item.subMenu); sub.next();)
        {
            section.itemIds.push_back(sub.getItem().itemID);
            section.texts.push_back(sub.getItem().text);
            if (sub.getItem().isTicked)
                section.tickedIds.push_back(sub.getItem().itemID);
        }
        contents.sections.push_back(section);
    }
    return contents;
}

struct ModulationFixture : ::testing::Test
{
    // Runs one round of the update timer directly, so a test decides exactly when changes reach
    // the panels.
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    int number(editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        const auto info = data.getParameterInfo(id);
        EXPECT_TRUE(info.has_value()) << id.toString();
        // An unknown id is recorded as a failure and gives -1. EXPECT is used because ASSERT
        // returns without a value and so cannot stand in a function that returns one.
        return info ? info->destinationNumber : -1;
    }

    int value(editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        // Stays -1 if the lookup fails, which keeps a missing parameter from passing as a stored
        // 0.
        int out = -1;
        EXPECT_TRUE(data.getValue(id, out)) << id.toString();
        return out;
    }

    // The order matters: the look is in force before the processor is built and goes after it, and
    // the references below are taken from the rig, so it must come first.
    editor_components::testing::ScopedLook look;
    TorvasseRig rig;
    Torvasse::Kit& kit = rig.processor->getKit();
    Torvasse::Sound& sound = kit.getSound(1);
    Torvasse::Fx& fx = kit.getFx();
};
// A right click at the control's centre, as the panel hears it.
inline void rightClickOn(juce::Component& panel, juce::Component& control)
{
    panel.mouseDown(editor_components::testing::clickAt(control, control.getLocalBounds().getCentre(),
                                                        juce::ModifierKeys::rightButtonModifier));
}

using editor_components::testing::DefaultCase;
using editor_components::testing::expectBounds;
using editor_components::testing::expectDoubleClickDefaults;
using editor_components::testing::ExpectedBounds;
using editor_components::testing::expectNoNegativeSizes;

struct MenuCase
{
    juce::Component* control;
    const juce::Identifier* id;
};

// Each control's right click opens the menu of its parameter, with the LFO
// section when the panel offers it and the velocity section always, and the
// menu's reset writes the parameter's stored default.
template <typename Panel>
void expectMenusAndResets(Panel& panel, editor_core::MachineDataObject& data,
                          editor_components::testing::RecordingRunner& runner, const std::vector<MenuCase>& cases,
                          bool offersLfo)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        // Menus are counted from here, so the runner may have recorded others before this case.
        const int shown = runner.shown;
        rightClickOn(panel, *c.control);
        // Ends only this helper when it fails, and the calling test carries on after it.
        ASSERT_EQ(runner.shown, shown + 1);
        EXPECT_EQ(panel.getPopupMenu().getParameterName(), *c.id);
        const auto titles = readMenu(runner.last).titles();
        // Counts the titles instead of searching for one, so a section listed twice fails as well.
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "LFO"), offersLfo ? 1 : 0);
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "Velocity"), 1);

        int stored = 0;
        ASSERT_TRUE(data.getDefaultValue(*c.id, stored));
        // Moves the value off its default so that the reset has to write: a default of 0 is
        // replaced by 3 << 8, or 768, and any other default by 0.
        data.setValueFromMachine(*c.id, stored == 0 ? 3 << 8 : 0, false);
        runner.answer(ModulationPopupMenu::kResetItem);
        int now = -1;
        EXPECT_TRUE(data.getValue(*c.id, now));
        EXPECT_EQ(now, stored);
    }
}
} // namespace linqora::torvasse::testing
