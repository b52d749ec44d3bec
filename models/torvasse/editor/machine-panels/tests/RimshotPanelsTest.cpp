// The rimshot and hand clap panels' columns, both ways, their help texts,
// double-click values and layouts.

#include "models/torvasse/editor/machine-panels/RimshotPanels.h"
#include "models/torvasse/editor/machine-panels/tests/MachinePanelTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace linqora::torvasse::testing
{
namespace
{
using RimshotPanelTest = MachinePanelFixture;

// Checks the two rimshot panels and the hand clap panel against tables with one row per control or
// machine. The first table covers the mapping between knob and stored number in both directions,
// the second the help texts and double-click values, the last the knob heights. One more test
// sends each rimshot panel the other's Symmetry, since both have a knob of that name in the same
// column but map it differently. The shared helpers of the fixture do the round trips, the ignored
// values and the grid.
constexpr int kHard = RimshotHardPanel::kMachine;
constexpr int kClassic = RimshotClassicPanel::kMachine;
constexpr int kClap = HandClapClassicPanel::kMachine;

// Each knob column: the user's value, what is stored, a value from the unit
// and what the knob then shows.
TEST_F(RimshotPanelTest, EachKnobSendsItsMappingAndShowsTheUnitsValue)
{
    // Three mappings occur here. Coarse knobs store value * 256 and drop the low byte on the way
    // back, so 0x0180 shows 1 and 0x3FFF shows 63. Centred ones add 64 first, so 63 stores 127 *
    // 256 = 32512. Tune knobs cut the fraction towards zero, then add 16384: 100.5 stores 16484
    // and -100.5 stores 16284. Beyond 8192 either way they stop, so 9000 stores 24576.
    const ControlCase cases[] = {
        // RS Hard: Symmetry is a plain 0..127 knob.
        {kHard, 0, "Tune", &Sound_RsHardTune, 100.5, 16484, 16384, 0.0},
        {kHard, 0, "Tune", &Sound_RsHardTune, -100.5, 16284, 24576, 8192.0},
        {kHard, 0, "Tune", &Sound_RsHardTune, -9000.0, 8192, 8192 + 1, -8191.0}, // stops at -8192
        {kHard, 1, "Sweep Time", &Sound_RsHardSweepTime, 64.0, 0x4000, 0x7F00, 127.0},
        {kHard, 2, "Sweep Depth", &Sound_RsHardSweepDepth, 1.0, 0x0100, 0x0180, 1.0},
        {kHard, 3, "Decay Time", &Sound_RsHardDecayTime, 127.0, 0x7F00, 0, 0.0},
        {kHard, 4, "Symmetry", &Sound_RsHardSymmetry, 127.0, 32512, 0x4000, 64.0},
        {kHard, 5, "Tick", &Sound_RsHardTickLevel, 42.0, 0x2A00, 0x3FFF, 63.0},
        {kHard, 6, "Noise", &Sound_RsHardNoiseLevel, 0.0, 0, 0x6400, 100.0},
        {kHard, 7, "Level", &Sound_RsHardLevel, 100.0, 0x6400, 0x1000, 16.0},
        // RS Classic: Balance and Symmetry are centred; Decay Time stands
        // before Symmetry.
        {kClassic, 0, "Tune Osc1", &Sound_RsClassicTune1, 100.5, 16484, 16384, 0.0},
        {kClassic, 0, "Tune Osc1", &Sound_RsClassicTune1, 9000.0, 24576, 8192, -8192.0},
        {kClassic, 1, "Tune Osc2", &Sound_RsClassicTune2, -100.5, 16284, 16384, 0.0},
        {kClassic, 1, "Tune Osc2", &Sound_RsClassicTune2, -9000.0, 8192, 24576, 8192.0},
        {kClassic, 2, "Balance", &Sound_RsClassicOscBalance, -64.0, 0, 0x4000, 0.0},
        {kClassic, 2, "Balance", &Sound_RsClassicOscBalance, 63.0, 32512, 0, -64.0},
        {kClassic, 3, "Decay Time", &Sound_RsClassicDecayTime, 64.0, 0x4000, 0x7F00, 127.0},
        {kClassic, 4, "Symmetry", &Sound_RsClassicSymmetry, 63.0, 32512, 0x4000, 0.0},
        {kClassic, 4, "Symmetry", &Sound_RsClassicSymmetry, -64.0, 0, 0x7F00, 63.0},
        {kClassic, 5, "Tick", &Sound_RsClassicTickLevel, 1.0, 0x0100, 0x0180, 1.0},
        {kClassic, 6, "Noise", &Sound_RsClassicNoiseLevel, 127.0, 0x7F00, 0x2A00, 42.0},
        {kClassic, 7, "Level", &Sound_RsClassicLevel, 0.0, 0, 0x6400, 100.0},
        // CP Classic: all coarse.
        {kClap, 0, "Clap Rate", &Sound_ClapClassicRate, 64.0, 0x4000, 0x7F00, 127.0},
        {kClap, 1, "Clap Number", &Sound_ClapClassicNumber, 1.0, 0x0100, 0x0200, 2.0},
        {kClap, 2, "Random Claps", &Sound_ClapClassicRandom, 127.0, 0x7F00, 0, 0.0},
        {kClap, 3, "Clap Decay", &Sound_ClapClassicDecay, 42.0, 0x2A00, 0x0180, 1.0},
        {kClap, 4, "Noise Tone", &Sound_ClapClassicNoiseTone, 100.0, 0x6400, 0x4000, 64.0},
        {kClap, 5, "Noise Decay", &Sound_ClapClassicNoiseDecay, 3.0, 0x0300, 0x3FFF, 63.0},
        {kClap, 6, "Noise", &Sound_ClapClassicNoiseLevel, 0.0, 0, 0x5A00, 90.0},
        {kClap, 7, "Level", &Sound_ClapClassicLevel, 115.0, 0x7300, 0x1000, 16.0},
    };
    expectRoundTrips(cases);
}

// Per panel, column by column: the help text and the double-click value the
// sound's defaults give.
TEST_F(RimshotPanelTest, HelpTextsAndDoubleClickValues)
{
    struct Case
    {
        // The arrays are indexed by column, so their order must follow the panel's columns.
        int machine;
        std::array<const char*, 8> tooltips;
        std::array<double, 8> doubleClick;
    };
    // The double-click values are in the knob's own scale. A Symmetry of 64 on RS Hard and of 0 on
    // RS Classic are both the middle, as both correspond to a stored 0x4000; the tune knobs' 0
    // corresponds to 16384.
    const Case cases[] = {
        {kHard,
         {"Sets the pitch of the oscillator.", "Sets the pitch sweep time.", "Sets the depth of the pitch sweep.",
          "Sets the length of the decay phase.",
          "Sets rimshot circuit non-linearity for any value except center position.",
          "Sets the level of the transient tick.", "Sets the noise level.", "Sets the synth volume."},
         {0, 34, 127, 52, 64, 48, 8, 100}},
        {kClassic,
         {"Sets the pitch of the first oscillator.", "Sets the pitch of the second oscillator.",
          "Sets the balance between oscillator 1 and oscillator 2.", "Sets the length of the decay phase.",
          "Sets rim shot circuit non-linearity for any value except center position.",
          "Sets the level of the transient tick.", "Sets the noise level.", "Sets the synth volume."},
         {0, 0, 0, 64, 0, 64, 16, 100}},
        {kClap,
         {"Sets the rate of the hand claps.", "Sets the number of hand claps.",
          "Randomizes the timing of the hand claps.", "Sets the length of the decay phase.",
          "Sets the pitch of the noise.", "Sets the length of the decay phase of the noise.", "Sets the noise level.",
          "Sets the synth volume."},
         {85, 2, 32, 90, 64, 55, 90, 115}},
    };
    for (const auto& c : cases)
    {
        // The trace adds the machine to a failure message, as the checks below print just the
        // column.
        SCOPED_TRACE(c.machine);
        auto panel = make(c.machine);
        for (size_t i = 0; i < 8; ++i)
        {
            EXPECT_EQ(panel->getControl(i)->getTooltip(), c.tooltips[i]) << i;
            // The value is a double, so it is compared with gtest's small tolerance for rounding.
            EXPECT_DOUBLE_EQ(panel->getControl(i)->getDoubleClickReturnValue(), c.doubleClick[i]) << i;
        }
    }
}

TEST_F(RimshotPanelTest, EachSymmetryFollowsOnlyItsOwnMachine)
{
    // Both panels exist at the same time, so the two Symmetry identifiers have to be told apart by
    // each of them.
    auto hard = make(kHard);
    auto classic = make(kClassic);
    tick();
    // The values sent lie at an end of the range. Taken by mistake, 0x7F00 would turn RS Hard's
    // knob to 127 and 0 would turn RS Classic's to -64, both far from their double-click values of
    // 64 and 0.
    expectIgnored(*hard, Sound_RsClassicSymmetry, 0x7F00);
    expectIgnored(*classic, Sound_RsHardSymmetry, 0);
}

// At 800 wide every column is 100 wide, tune knobs 57 high and the others
// 54, no caption shifted; RS Classic's Decay Time at x 300..400 and its
// Symmetry at 400..500.
TEST_F(RimshotPanelTest, Grid)
{
    // The number of 57s equals the number of tune knobs: one on RS Hard, two on RS Classic and
    // none on the hand clap, whose knobs are all coarse.
    const std::pair<int, std::vector<int>> cases[] = {
        {kHard, {57, 54, 54, 54, 54, 54, 54, 54}},
        {kClassic, {57, 57, 54, 54, 54, 54, 54, 54}},
        {kClap, {54, 54, 54, 54, 54, 54, 54, 54}},
    };
    for (const auto& [machine, knobHeights] : cases)
    {
        SCOPED_TRACE(machine);
        auto panel = make(machine);
        // No caption growth is passed here, unlike for the snare drums, because no caption on
        // these panels is wider or narrower than its column.
        expectGridAt800(*panel, knobHeights);
    }
}
} // namespace
} // namespace linqora::torvasse::testing
