// A synth voice panel that comes into view shows the data object's values at
// once, without waiting for the update timer (which the rig never ticks
// here), once its owner has bound it; before then showing it reads nothing.

#include "models/torvasse/editor/panels/SynthVoicePanels.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "models/torvasse/editor/common/testsupport/TorvasseProcessorRig.h"
#include "models/torvasse/model/KitDataObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::torvasse::testing
{
namespace
{
struct SynthVoicePanelDisplay : ::testing::Test
{
    SynthVoicePanelDisplay()
    {
        window.setBounds(40, 160, 800, 200);
        window.setVisible(true);
        window.addToDesktop(0);
    }

    template <class Panel>
    std::unique_ptr<TorvasseMachinePanel> make()
    {
        return std::make_unique<Panel>(*rig.processor, 4, menu);
    }

    std::vector<std::unique_ptr<TorvasseMachinePanel>> makeAll()
    {
        std::vector<std::unique_ptr<TorvasseMachinePanel>> panels;
        panels.push_back(make<DualVCOPanel>());
        panels.push_back(make<ChipPanel>());
        panels.push_back(make<RawPanel>());
        return panels;
    }

    TorvasseRig rig;
    ModulationPopupMenu menu{rig.processor->getKit(), 4, true};
    juce::Component window;
};

TEST_F(SynthVoicePanelDisplay, ShowingABoundPanelRefreshesEveryControl)
{
    ASSERT_TRUE(window.isShowing());
    for (auto& panel : makeAll())
    {
        SCOPED_TRACE(panel->getTable().machineType);
        panel->bindParameters();
        // Within every knob's reach: 65 on a coarse knob, 1 on a bipolar one.
        editor_components::testing::expectShowingRefreshesEveryControl(window, *panel, 0x4100, 0x4100);
    }
}

TEST_F(SynthVoicePanelDisplay, ShowingAPanelNotYetBoundReadsNothing)
{
    ASSERT_TRUE(window.isShowing());
    for (auto& panel : makeAll())
    {
        SCOPED_TRACE(panel->getTable().machineType);
        panel->setVisible(false);
        panel->setBounds(window.getLocalBounds());
        window.addChildComponent(*panel);
        for (const auto& id : Torvasse::getMachineParameterIds(panel->getTable().machineType))
            panel->getDataObject()->setValueFromMachine(id, 0x4100, false);
        std::vector<double> before;
        for (size_t i = 0; i < 8; ++i)
            before.push_back(panel->getControl(i) != nullptr ? panel->getControl(i)->getValue() : 0.0);
        panel->setVisible(true);
        ASSERT_TRUE(panel->isShowing());
        for (size_t i = 0; i < 8; ++i)
            if (auto* control = panel->getControl(i))
            {
                EXPECT_DOUBLE_EQ(control->getValue(), before[i]) << i;
            }
        window.removeChildComponent(panel.get());
    }
}
} // namespace
} // namespace linqora::torvasse::testing
