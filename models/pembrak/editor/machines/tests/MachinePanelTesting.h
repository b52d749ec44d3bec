#pragma once

// What the Pembrak's machine panel tests share: the fixture, and the shared
// round trip and snapshot check on it (the menu runner and the mouse press
// are the shared components' too).

#include "models/pembrak/editor/machines/MachinePanel.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/components/testsupport/MenuTesting.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/MachineTypes.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace linqora::pembrak::testing
{
// A Pembrak processor whose update timer the test ticks, and the panels it
// builds shown at 800 x 200.
struct MachinePanelFixture : ::testing::Test
{
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    std::unique_ptr<MachinePanel> shown(std::unique_ptr<MachinePanel> panel)
    {
        if (panel != nullptr)
        {
            panel->setSize(800, 200);
            panel->setVisible(true);
        }
        return panel;
    }
    int value(const MachinePanel& panel, const juce::Identifier& id)
    {
        int out = -1;
        EXPECT_TRUE(panel.getDataObject()->getValue(id, out)) << id.toString();
        return out;
    }

    PembrakRig rig;
    Wembel::Kit& kit = rig.processor->getWembelInterface().getKit();
};

using editor_components::testing::ControlCase;
using editor_components::testing::ScopedLook;

// The case's column both ways (the shared round trip, on this fixture).
inline void expectRoundTrip(MachinePanelFixture& fixture, MachinePanel& panel, const ControlCase& c)
{
    editor_components::testing::expectRoundTrip(panel, c, [&fixture] { fixture.tick(); });
}

// Leaves the panel's picture, named by its machine code, in the folder and
// checks that every column's components draw something over the background.
inline void expectSnapshotShowsEveryColumn(MachinePanel& panel, const juce::File& folder)
{
    const auto& names = machineTypeNames[static_cast<size_t>(panel.getTable().machineType)];
    editor_components::testing::expectSnapshotShowsEveryColumn(
        panel, folder, juce::String(names.code.data(), names.code.size()) + ".png");
}
} // namespace linqora::pembrak::testing
