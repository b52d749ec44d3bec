// The "Other" page: the control inputs' four rows in their order, each
// bound to its depth and destination, fed the live modulation of its own
// depth while shown, laid out as rows of equal height.

#include "models/solvenarfx/editor/ModulationPanel.h"
#include "models/solvenarfx/editor/tests/FxEditorTesting.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

struct ModulationPanelTest : ::testing::Test
{
    testing::ScopedLookAndFeel lookAndFeel;
    testing::FxRig rig;
    ModulationPanel panel{*rig.processor, rig.sound()};
};

TEST_F(ModulationPanelTest, TheRowsAreCvThenExpressionOnPortsAAndB)
{
    struct Case
    {
        juce::Identifier depth;
        juce::Identifier destination;
        juce::String tooltip;
    };
    const Case cases[] = {
        {Preset_ControlVoltageAmountA, Preset_ControlVoltageDestA, "Control in port A's assignable CV destination."},
        {Preset_ControlVoltageAmountB, Preset_ControlVoltageDestB, "Control in port B's assignable CV destination."},
        {Preset_ExpressionAmountA, Preset_ExpressionDestA, "Control in port A's assignable expression destination."},
        {Preset_ExpressionAmountB, Preset_ExpressionDestB, "Control in port B's assignable expression destination."},
    };
    for (int k = 0; k < ModulationPanel::kRows; ++k)
    {
        const auto& c = cases[k];
        auto& row = panel.getRow(k);
        EXPECT_EQ(row.getDepthId(), c.depth) << k;
        EXPECT_EQ(row.getDestinationId(), c.destination) << k;
        EXPECT_EQ(row.label.getText(), rig.sound().getParameterName(c.destination)) << k;
        EXPECT_EQ(row.label.getTooltip(), c.tooltip) << k;
        EXPECT_EQ(row.getParentComponent(), &panel);
    }
}

// The depths' words (59, 61, 63, 65) lie beyond the unit's 48 modulation
// ranges: a report on them shows nothing, and the rings are cleared while
// the page is shown, left alone while it is hidden.
TEST_F(ModulationPanelTest, TheRowsRingsFollowTheirDepthsOnlyWhileShown)
{
    rig.feedModulation({{59, 3277}, {63, 6553}, {61, 9830}, {65, 13107}});
    for (int k = 0; k < ModulationPanel::kRows; ++k)
        panel.getRow(k).getActiveKnob().setModulationValues(-0.5f, 0.5f);
    panel.setVisible(false);
    panel.timerCallback();
    for (int k = 0; k < ModulationPanel::kRows; ++k)
        EXPECT_EQ(panel.getRow(k).getActiveKnob().modulationValues[1], 0.5f) << "hidden: row " << k;

    panel.setVisible(true);
    panel.getRow(2).getActiveKnob().updateChangeHighlight(-1.0f);
    panel.timerCallback();
    for (int k = 0; k < ModulationPanel::kRows; ++k)
    {
        const auto& knob = panel.getRow(k).getActiveKnob();
        EXPECT_EQ(knob.modulationValues[0], 0.0f) << k;
        EXPECT_EQ(knob.modulationValues[1], 0.0f) << k;
    }
    EXPECT_LT(panel.getRow(2).getActiveKnob().changeHighlight, 1.0f) << "the highlight fades";
}

TEST_F(ModulationPanelTest, RowsShareTheHeightAndTheTracksSitInTheirMiddles)
{
    struct Case
    {
        int width;
        int height;
        int firstY;
        int pitch;
        int trackHeight;
    };
    // A = H - 26; rows (A + 4) / 4 high, tracks (A + 4) / 6.
    const Case cases[] = {{560, 280, 18 + 10, 64, 43}, {400, 130, 18 + 4, 27, 18}};
    for (const auto& c : cases)
    {
        panel.setSize(c.width, c.height);
        for (int k = 0; k < ModulationPanel::kRows; ++k)
            EXPECT_EQ(panel.getRow(k).getBounds(),
                      juce::Rectangle<int>(8, c.firstY + k * c.pitch, c.width - 16, c.trackHeight))
                << c.height << " row " << k;
    }
    panel.setSize(100, 10);
    for (int k = 0; k < ModulationPanel::kRows; ++k)
        EXPECT_EQ(panel.getRow(k).getHeight(), 0) << "a panel with no room";
}

TEST_F(ModulationPanelTest, APicture)
{
    rig.tick();
    panel.setHue(12);
    panel.setBounds(0, 0, 560, 280);
    testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), "modulation-other.png");
}
} // namespace
} // namespace linqora::solvenarfx
