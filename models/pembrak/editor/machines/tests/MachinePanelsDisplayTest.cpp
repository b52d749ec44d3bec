#include "models/pembrak/editor/machines/MachinePanel.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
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
        SCOPED_TRACE(type);
        auto panel = makeAnalogMachinePanel(type, *rig.processor, 10);
        ASSERT_NE(panel, nullptr);
        editor_components::testing::expectShowingRefreshesEveryControl(window, *panel, 0x2A00, 0x4100);
    }
}
} // namespace
} // namespace linqora::pembrak
