// A Torvasse machine panel that comes into view shows the data object's
// values at once, without waiting for the update timer (which the rig never
// ticks here); hidden, it leaves its controls alone.

#include "models/torvasse/editor/machine-panels/tests/MachinePanelTesting.h"

#include <gtest/gtest.h>

namespace linqora::torvasse::testing
{
namespace
{
using TorvasseMachinePanelDisplay = MachinePanelFixture;

TEST_F(TorvasseMachinePanelDisplay, ShowingRefreshesEveryControl)
{
    juce::Component window;
    window.setBounds(40, 160, 800, 200);
    window.setVisible(true);
    window.addToDesktop(0);
    ASSERT_TRUE(window.isShowing());

    for (int machine : machinesWithPanels())
    {
        SCOPED_TRACE(machine);
        auto panel = makeMachinePanel(machine, *rig.processor, 10, menuOf(10));
        ASSERT_NE(panel, nullptr);
        panel->setBounds(window.getLocalBounds());
        window.addChildComponent(*panel);
        const auto& columns = panel->getTable().columns;
        auto* data = panel->getDataObject();
        for (const auto& row : columns)
            if (row.kind != ControlKind::custom)
                data->setValueFromMachine(*row.id, editor_components::isTune(row.kind) ? 0x4100 : 0x0200, false);

        panel->setVisible(true);
        for (size_t i = 0; i < columns.size(); ++i)
        {
            const auto kind = columns[i].kind;
            if (kind == ControlKind::custom)
                continue;
            const double expected = editor_components::isTune(kind)   ? 256.0
                                    : kind == ControlKind::highRes     ? 0x0200
                                    : kind == ControlKind::bipolarKnob ? 2.0 - 64.0
                                                                       : 2.0;
            EXPECT_DOUBLE_EQ(panel->getControl(i)->getValue(), expected) << "column " << i;
        }
        // Hidden, it leaves its controls alone.
        size_t knob = 0;
        while (knob < columns.size() && panel->getControl(knob) == nullptr)
            ++knob;
        ASSERT_LT(knob, columns.size());
        data->setValueFromMachine(*columns[knob].id, 0x100, false);
        auto* control = panel->getControl(knob);
        const double kept = control->getMinimum() + 1.0; // within every range
        control->setValue(kept, juce::dontSendNotification);
        panel->setVisible(false);
        window.removeChildComponent(panel.get());
        EXPECT_DOUBLE_EQ(control->getValue(), kept);
    }
}
} // namespace
} // namespace linqora::torvasse::testing
