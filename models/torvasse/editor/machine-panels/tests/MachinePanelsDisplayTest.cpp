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
        editor_components::testing::expectShowingRefreshesEveryControl(window, *panel, 0x0200, 0x4100);
    }
}
} // namespace
} // namespace linqora::torvasse::testing
