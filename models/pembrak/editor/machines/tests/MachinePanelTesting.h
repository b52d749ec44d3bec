#pragma once

// What the machine panel tests share: the fixture, the round trip of a
// column and the check that a panel's snapshot draws every column's controls
// (the menu runner and the mouse press are the shared components').

#include "models/pembrak/editor/machines/MachinePanel.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/widgets/LookAndFeelVostrel.h"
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

struct ControlCase
{
    int type;
    size_t column;
    const char* caption;
    const juce::Identifier* id;
    double userValue; // set on the control
    int sent;         // what reaches the data object
    int unitValue;    // then set as the unit does
    double shown;     // and read back from the control
};

// The case's column both ways: its caption and parameter, the user's value
// sent once, then the unit's value shown and not sent back.
inline void expectRoundTrip(MachinePanelFixture& fixture, MachinePanel& panel, const ControlCase& c)
{
    ASSERT_NE(panel.getCaption(c.column), nullptr);
    EXPECT_EQ(panel.getCaption(c.column)->getText(), c.caption);
    EXPECT_EQ(*panel.getTable().columns[c.column].id, *c.id);
    auto* control = panel.getControl(c.column);
    ASSERT_NE(control, nullptr);

    // A start away from the value, so that setting it is a change.
    control->setValue(c.userValue == 0.0 ? 1.0 : 0.0, juce::dontSendNotification);
    control->setValue(c.userValue, juce::sendNotificationSync);
    EXPECT_EQ(fixture.value(panel, *c.id), c.sent);
    fixture.tick(); // the panel hears its own value back, and sends nothing
    EXPECT_EQ(fixture.value(panel, *c.id), c.sent);

    panel.getDataObject()->setValueFromMachine(*c.id, c.unitValue, false);
    fixture.tick();
    EXPECT_DOUBLE_EQ(control->getValue(), c.shown);
    EXPECT_EQ(fixture.value(panel, *c.id), c.unitValue) << "a refresh sends nothing back";
}

// The editor's look, as the editor window puts it in force.
struct ScopedLook
{
    ScopedLook() { juce::LookAndFeel::setDefaultLookAndFeel(&look); }
    ~ScopedLook() { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }
    widgets::LookAndFeelVostrel look;
};

// Leaves the panel's picture, named by its machine code, in the folder and
// checks that every column's components draw something over the background.
inline void expectSnapshotShowsEveryColumn(MachinePanel& panel, const juce::File& folder)
{
    const int type = panel.getTable().machineType;
    const auto image = panel.createComponentSnapshot(panel.getLocalBounds(), true, 1.0f);
    const juce::String name = juce::String(machineTypeNames[static_cast<size_t>(type)].code.data(), machineTypeNames[static_cast<size_t>(type)].code.size()) + ".png";
    EXPECT_TRUE(linqora::testsupport::writePicture(image, folder, name));
    for (size_t i = 0; i < panel.getTable().columns.size(); ++i)
        for (auto* component : panel.getColumnComponents(i))
        {
            const auto box = component->getBounds().getIntersection(image.getBounds());
            bool drawn = false;
            for (int y = box.getY(); y < box.getBottom() && ! drawn; ++y)
                for (int x = box.getX(); x < box.getRight() && ! drawn; ++x)
                    drawn = image.getPixelAt(x, y).getARGB() != MachinePanel::kBackground;
            EXPECT_TRUE(drawn) << name << " column " << i;
        }
}
} // namespace linqora::pembrak::testing
