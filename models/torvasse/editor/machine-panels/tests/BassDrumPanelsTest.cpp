// The bass drum panels' own columns, both ways, and their layouts.

#include "models/torvasse/editor/machine-panels/BassDrumPanels.h"
#include "models/torvasse/editor/machine-panels/tests/MachinePanelTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::torvasse::testing
{
namespace
{
using TorvasseBassDrumPanelTest = MachinePanelFixture;

// Each knob column: the user's value, what is stored, a value from the unit
// and what the knob then shows.
TEST_F(TorvasseBassDrumPanelTest, EachKnobSendsItsMappingAndShowsTheUnitsValue)
{
    const ControlCase cases[] = {
        // BD Hard: a fine tune knob truncates toward zero before the offset.
        {0, 0, "Tune", &Sound_BdHardTune, -0.5, 16384, 16384 + 300, 300.0},
        {0, 0, "Tune", &Sound_BdHardTune, -1.5, 16383, 8192, -8192.0},
        {0, 1, "Sweep Time", &Sound_BdHardSweepTime, 64.0, 0x4000, 0x7F00, 127.0},
        {0, 2, "Snap Amount", &Sound_BdHardSnapAmount, 3.0, 0x0300, 0x7F00, 127.0},
        {0, 3, "Decay Time", &Sound_BdHardDecayTime, 100.0, 25600, 0x0180, 1.0},
        {0, 5, "Hold Time", &Sound_BdHardHoldTime, 127.0, 0x7F00, 0, 0.0},
        {0, 6, "Tick", &Sound_BdHardTickLevel, 1.0, 0x100, 0x2A00, 42.0},
        {0, 7, "Level", &Sound_BdHardLevel, 100.0, 0x6400, 0x3FFF, 63.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.type) + " " + c.id->toString() + " " + juce::String(c.userValue));
        auto panel = make(c.type);
        tick();
        expectRoundTrip(*panel, c);
    }

    // The data object's range stops at 0x7F00; a stored value with its low
    // byte set beyond it still shows 127.
    auto panel = make(BassDrumHardPanel::kMachine);
    panel->valueChanged(panel->getDataObject(), Sound_BdHardSweepTime, 0x7FFF);
    EXPECT_DOUBLE_EQ(panel->getControl(1)->getValue(), 127.0);
}

TEST_F(TorvasseBassDrumPanelTest, BdHardWaveformSelectorAndGrid)
{
    auto panel = make(BassDrumHardPanel::kMachine);
    auto& hard = static_cast<BassDrumHardPanel&>(*panel);
    tick();
    kit.getSound(0).setValueFromMachine(Sound_BdHardWaveform, 0x0200, false);
    tick();
    EXPECT_EQ(hard.waveform.getSelectedIndex(), 2);
    kit.getSound(0).setValueFromMachine(Sound_BdHardWaveform, 0x0900, false);
    tick();
    EXPECT_EQ(hard.waveform.getSelectedIndex(), 2) << "clamped to the three buttons";

    // At 800 wide: captions at x 0, 100, 200, 300, 500, 600, 700; the
    // selector at (400, -2, 100, 70); the Tune knob 57 high, the others 54.
    const int captionXs[] = {0, 100, 200, 300, -1, 500, 600, 700};
    for (size_t i = 0; i < 8; ++i)
    {
        if (captionXs[i] < 0)
        {
            EXPECT_EQ(panel->getCaption(i), nullptr);
            continue;
        }
        EXPECT_EQ(panel->getCaption(i)->getBounds(), juce::Rectangle<int>(captionXs[i], 0, 100, 20)) << i;
        EXPECT_EQ(panel->getControl(i)->getBounds(), juce::Rectangle<int>(captionXs[i], 20, 100, i == 0 ? 57 : 54))
            << i;
    }
    EXPECT_EQ(hard.waveform.getBounds(), juce::Rectangle<int>(400, -2, 100, 70));

    // 803 leaves 3 pixels at the right; below 8 every column is 0 wide.
    panel->setSize(803, 90);
    EXPECT_EQ(panel->getControl(7)->getBounds(), juce::Rectangle<int>(700, 20, 100, 54));
    panel->setSize(7, 90);
    for (size_t i = 0; i < 8; ++i)
        if (auto* control = panel->getControl(i))
            EXPECT_EQ(control->getWidth(), 0) << i;
}
} // namespace
} // namespace linqora::torvasse::testing
