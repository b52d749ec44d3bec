#include "models/pembrak/editor/machines/MachinePanel.h"

#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
// A panel that comes into view shows the object's values at once, without
// waiting for the update timer (which the rig never ticks here).
TEST(MachinePanelDisplay, ShowingRefreshesEveryControl)
{
    testing::PembrakRig rig;
    juce::Component window;
    window.setBounds(40, 160, 800, 200);
    window.setVisible(true);
    window.addToDesktop(0);
    ASSERT_TRUE(window.isShowing());

    for (int type : {9, 15, 19, 21, 43, 32, 33, 20, 39, 40})
    {
        auto panel = makeAnalogMachinePanel(type, *rig.processor, 10);
        ASSERT_NE(panel, nullptr);
        panel->setBounds(window.getLocalBounds());
        window.addChildComponent(*panel);
        const auto& columns = panel->getTable().columns;
        auto* data = panel->getDataObject();
        for (const auto& row : columns)
            if (row.kind != ControlKind::custom)
                data->setValueFromMachine(*row.id, isTune(row.kind) ? 0x4100 : 0x2A00, false);

        panel->setVisible(true);
        for (size_t i = 0; i < columns.size(); ++i)
        {
            const auto kind = columns[i].kind;
            if (kind == ControlKind::custom)
                continue;
            const double expected = isTune(kind)                       ? 256.0
                                    : kind == ControlKind::highRes     ? 0x2A00
                                    : kind == ControlKind::bipolarKnob ? 42.0 - 64.0
                                                                       : 42.0;
            EXPECT_DOUBLE_EQ(panel->getControl(i)->getValue(), expected) << type << " column " << i;
        }
        // Hidden, it leaves its controls alone.
        data->setValueFromMachine(*columns[1].id, 0x100, false);
        auto* second = panel->getControl(1);
        const double kept = second->getMinimum() + 5.0; // within every range
        second->setValue(kept, juce::dontSendNotification);
        panel->setVisible(false);
        window.removeChildComponent(panel.get());
        EXPECT_DOUBLE_EQ(second->getValue(), kept) << type;
    }
}
} // namespace
} // namespace linqora::pembrak
