#pragma once

// What the Torvasse machine panel tests share: a Torvasse processor whose
// update timer the test ticks, the panels built from their machine numbers
// at 800 x 200 with a modulation menu per track, and the shared round trip
// of a column on it.

#include "models/torvasse/editor/machine-panels/MachinePanels.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/components/testsupport/MenuTesting.h"
#include "models/torvasse/editor/common/testsupport/TorvasseProcessorRig.h"
#include "models/torvasse/model/KitDataObject.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <span>
#include <vector>

namespace linqora::torvasse::testing
{
using editor_components::testing::ControlCase;
using editor_components::testing::ScopedLook;

struct MachinePanelFixture : ::testing::Test
{
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    ModulationPopupMenu& menuOf(int track)
    {
        auto& menu = menus[track];
        if (menu == nullptr)
            menu = std::make_unique<ModulationPopupMenu>(kit, track, true);
        return *menu;
    }

    // The machine's panel for the track, sized and visible (not on screen).
    std::shared_ptr<TorvasseMachinePanel> make(int machine, int track = 0)
    {
        auto panel = makeMachinePanel(machine, *rig.processor, track, menuOf(track));
        if (panel != nullptr)
        {
            panel->setSize(800, 200);
            panel->setVisible(true);
        }
        return panel;
    }

    int value(const TorvasseMachinePanel& panel, const juce::Identifier& id)
    {
        return editor_components::testing::storedValue(panel, id);
    }

    void expectRoundTrip(TorvasseMachinePanel& panel, const ControlCase& c)
    {
        editor_components::testing::expectRoundTrip(panel, c, [this] { tick(); });
    }

    // Each case on a panel of its own machine, built and ticked first.
    void expectRoundTrips(std::span<const ControlCase> cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(juce::String(c.type) + " " + c.id->toString() + " " + juce::String(c.userValue));
            auto panel = make(c.type);
            tick();
            expectRoundTrip(*panel, c);
        }
    }

    // A value for a parameter no column of the panel has: no control moves
    // or lights up.
    void expectIgnored(TorvasseMachinePanel& panel, const juce::Identifier& id, int stored)
    {
        SCOPED_TRACE(id.toString());
        const auto& columns = panel.getTable().columns;
        std::vector<double> before;
        for (size_t i = 0; i < columns.size(); ++i)
        {
            auto* control = panel.getControl(i);
            before.push_back(control != nullptr ? control->getValue() : 0.0);
            if (auto* knob = dynamic_cast<widgets::BaseKnob*>(control))
                knob->changeHighlight = 0.0f;
        }
        panel.valueChanged(panel.getDataObject(), id, stored);
        for (size_t i = 0; i < columns.size(); ++i)
            if (auto* control = panel.getControl(i))
            {
                EXPECT_DOUBLE_EQ(control->getValue(), before[i]) << i;
                if (auto* knob = dynamic_cast<widgets::BaseKnob*>(control))
                {
                    EXPECT_LE(knob->changeHighlight, 0.0f) << i;
                }
            }
    }

    // At 800 wide: each column's knob at (100 (k - 1), 20, 100, its height),
    // its caption at (100 (k - 1), 0, 100, 20) widened by its growth each
    // side (none where the list is short).
    static void expectGridAt800(TorvasseMachinePanel& panel, const std::vector<int>& knobHeights,
                                const std::vector<int>& captionGrowth = {})
    {
        ASSERT_EQ(panel.getWidth(), 800);
        for (size_t i = 0; i < knobHeights.size(); ++i)
        {
            const int x = static_cast<int>(i) * 100;
            const int d = i < captionGrowth.size() ? captionGrowth[i] : 0;
            ASSERT_NE(panel.getCaption(i), nullptr) << i;
            EXPECT_EQ(panel.getCaption(i)->getBounds(), juce::Rectangle<int>(x - d, 0, 100 + 2 * d, 20)) << i;
            ASSERT_NE(panel.getControl(i), nullptr) << i;
            EXPECT_EQ(panel.getControl(i)->getBounds(), juce::Rectangle<int>(x, 20, 100, knobHeights[i])) << i;
        }
    }

    // Every machine number whose panel the factory builds, in order.
    std::vector<int> machinesWithPanels()
    {
        std::vector<int> machines;
        for (int machine = 0; machine <= kLastMachine; ++machine)
            if (makeMachinePanel(machine, *rig.processor, 0, menuOf(0)) != nullptr)
                machines.push_back(machine);
        return machines;
    }

    TorvasseRig rig;
    Torvasse::Kit& kit = rig.processor->getKit();
    std::map<int, std::unique_ptr<ModulationPopupMenu>> menus;
};
} // namespace linqora::torvasse::testing
