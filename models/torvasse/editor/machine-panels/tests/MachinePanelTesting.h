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
