// The snare drum panels' columns, both ways, their help texts, double-click
// values and layouts.

#include "models/torvasse/editor/machine-panels/SnareDrumPanels.h"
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
using SnareDrumPanelTest = MachinePanelFixture;

// Checks five snare drum panels with tables that name the machine in each row and a fresh panel
// built for it. The mapping table goes both ways, from knob to stored number and from the unit's
// number to knob; the others cover help texts, ranges, double-click values, the text read out by
// high-resolution knobs and the grid. Values from the unit are set on the data object and become
// visible after tick(). Detune, Acoustic's shorter Tune and three resized captions are the
// exceptions that the tables single out.
constexpr int kHard = SnareDrumHardPanel::kMachine;
constexpr int kClassic = SnareDrumClassicPanel::kMachine;
constexpr int kFM = SnareDrumFMPanel::kMachine;
constexpr int kNatural = SnareDrumNaturalPanel::kMachine;
constexpr int kAcoustic = SnareDrumAcousticPanel::kMachine;

// Each knob column: the user's value, what is stored, a value from the unit
// and what the knob then shows.
TEST_F(SnareDrumPanelTest, EachKnobSendsItsMappingAndShowsTheUnitsValue)
{
    // High-resolution knobs drop the fraction towards zero before adding 16384: -1.5 becomes -1
    // and stores 16383, and -0.5 becomes 0 and stores 16384. Detune has no centre, so 8191.99
    // stores 8191 and 300 shows as 300. Balance adds 64 and multiplies by 256, so -64 stores 0.
    // The remaining knobs store value * 256 and show the high byte, so 0x01FF shows 1.
    const ControlCase cases[] = {
        // SD Hard
        {kHard, 0, "Tune", &Sound_SdHardTune, -1.5, 16383, 24576, 8192.0},
        {kHard, 0, "Tune", &Sound_SdHardTune, 9000.0, 24576, 16384, 0.0}, // stops at 8192
        {kHard, 1, "Sweep Time", &Sound_SdHardSweepTime, 64.0, 0x4000, 0x7F00, 127.0},
        {kHard, 2, "Sweep Depth", &Sound_SdHardSweepDepth, 127.0, 0x7F00, 0, 0.0},
        {kHard, 3, "Decay Time", &Sound_SdHardDecayTime, 1.0, 0x0100, 0x0180, 1.0},
        {kHard, 4, "Tick", &Sound_SdHardTickLevel, 100.0, 25600, 0x2A00, 42.0},
        {kHard, 5, "Noise Decay", &Sound_SdHardNoiseDecay, 3.0, 0x0300, 0x3FFF, 63.0},
        {kHard, 6, "Noise", &Sound_SdHardNoiseLevel, 42.0, 0x2A00, 0x1000, 16.0},
        {kHard, 7, "Level", &Sound_SdHardLevel, 0.0, 0, 0x6400, 100.0},
        // SD Classic: Detune is high-res, sent and shown as is.
        {kClassic, 0, "Tune", &Sound_SdClassicTune, 100.5, 16484, 14848, -1536.0},
        {kClassic, 1, "Detune", &Sound_SdClassicDetune, 8191.99, 8191, 300, 300.0},
        {kClassic, 1, "Detune", &Sound_SdClassicDetune, 100.99, 100, 8192, 8192.0},
        {kClassic, 2, "Balance", &Sound_SdClassicOscBalance, -64.0, 0, 16384, 0.0},
        {kClassic, 2, "Balance", &Sound_SdClassicOscBalance, 63.0, 32512, 0, -64.0},
        {kClassic, 3, "Decay Time", &Sound_SdClassicDecayTime, 64.0, 0x4000, 0x7F00, 127.0},
        {kClassic, 4, "Snap Amount", &Sound_SdClassicSnapAmount, 1.0, 0x0100, 0x01FF, 1.0},
        {kClassic, 5, "Noise Decay", &Sound_SdClassicNoiseDecay, 127.0, 0x7F00, 0, 0.0},
        {kClassic, 6, "Noise", &Sound_SdClassicNoiseLevel, 20.0, 0x1400, 0x3000, 48.0},
        {kClassic, 7, "Level", &Sound_SdClassicLevel, 100.0, 0x6400, 0x4000, 64.0},
        // SD FM: two fine knobs over the full reach.
        {kFM, 0, "Tune", &Sound_SdFmTune, 8192.0, 24576, 16384, 0.0},
        {kFM, 0, "Tune", &Sound_SdFmTune, -0.5, 16384, 16384 + 300, 300.0},
        {kFM, 1, "FM Tune", &Sound_SdFmFmTune, -8192.0, 8192, 16384, 0.0},
        {kFM, 1, "FM Tune", &Sound_SdFmFmTune, -9000.0, 8192, 24576, 8192.0},
        {kFM, 2, "FM Decay Time", &Sound_SdFmFmDecayTime, 64.0, 0x4000, 0x0180, 1.0},
        {kFM, 3, "Decay Time", &Sound_SdFmDecayTime, 127.0, 0x7F00, 0x2A00, 42.0},
        {kFM, 4, "FM Amount", &Sound_SdFmFmAmount, 1.0, 0x0100, 0x7F00, 127.0},
        {kFM, 5, "Noise Decay", &Sound_SdFmNoiseDecay, 42.0, 0x2A00, 0, 0.0},
        {kFM, 6, "Noise", &Sound_SdFmNoiseLevel, 0.0, 0, 0x6400, 100.0},
        {kFM, 7, "Level", &Sound_SdFmLevel, 100.0, 0x6400, 0x3FFF, 63.0},
        // SD Natural
        {kNatural, 0, "Tune", &Sound_SdNaturalTune, 8191.5, 24575, 8192, -8192.0},
        {kNatural, 1, "Noise Decay", &Sound_SdNaturalNoiseDecay, 64.0, 0x4000, 0x7F00, 127.0},
        {kNatural, 2, "Noise Balance", &Sound_SdNaturalNoiseBalance, 127.0, 0x7F00, 0x4000, 64.0},
        {kNatural, 3, "Body Envelope", &Sound_SdNaturalBodyDecay, 1.0, 0x0100, 0, 0.0},
        {kNatural, 4, "Noise HPF", &Sound_SdNaturalNoiseHPF, 3.0, 0x0300, 0x2A00, 42.0},
        {kNatural, 5, "Noise LPF", &Sound_SdNaturalNoiseLPF, 42.0, 0x2A00, 0x0180, 1.0},
        {kNatural, 6, "Noise Resonance", &Sound_SdNaturalNoiseResonance, 100.0, 25600, 0x1000, 16.0},
        {kNatural, 7, "Level", &Sound_SdNaturalLevel, 0.0, 0, 0x7F00, 127.0},
        // SD Acoustic: Tune reaches only -6144..6144.
        {kAcoustic, 0, "Tune", &Sound_SdAcousticTune, -6143.99, 10241, 16384, 0.0},
        {kAcoustic, 0, "Tune", &Sound_SdAcousticTune, 7000.0, 22528, 10240, -6144.0},
        {kAcoustic, 0, "Tune", &Sound_SdAcousticTune, -7000.0, 10240, 22528, 6144.0},
        {kAcoustic, 1, "Noise Decay", &Sound_SdAcousticNoiseDecay, 64.0, 0x4000, 0x0180, 1.0},
        {kAcoustic, 2, "Noise Level", &Sound_SdAcousticNoiseLevel, 127.0, 0x7F00, 0, 0.0},
        {kAcoustic, 3, "Body Decay", &Sound_SdAcousticDecay, 1.0, 0x0100, 0x7F00, 127.0},
        {kAcoustic, 4, "Hold Time", &Sound_SdAcousticHoldTime, 42.0, 0x2A00, 0x3FFF, 63.0},
        {kAcoustic, 5, "Impact", &Sound_SdAcousticImpact, 100.0, 0x6400, 0x1000, 16.0},
        {kAcoustic, 6, "Sweep Depth", &Sound_SdAcousticSweepDepth, 0.0, 0, 0x6400, 100.0},
        {kAcoustic, 7, "Level", &Sound_SdAcousticLevel, 3.0, 0x0300, 0x4000, 64.0},
    };
    expectRoundTrips(cases);
}

TEST_F(SnareDrumPanelTest, HelpTextsAndRanges)
{
    struct Case
    {
        int machine;
        std::array<const char*, 8> tooltips;
        // The range is the same both ways from 0. Acoustic's 6144 is 24 * 256, so its stored
        // numbers run from 16384 - 6144 = 10240 to 22528, while the others' 8192 gives 8192 to
        // 24576.
        double tuneReach; // of the Tune knob in column 1
    };
    const Case cases[] = {
        {kHard,
         {"Sets the pitch of the oscillators. The interval between them is fixed.", "Sets the pitch sweep time.",
          "Sets the depth of the pitch sweep.", "Sets the length of the decay phase.",
          "Sets the level of the transient tick.", "Sets the length of the noise decay phase.",
          "Sets the noise level.", "Sets the synth volume."},
         8192.0},
        {kClassic,
         {"Sets the common pitch of the oscillators.", "Sets the pitch of the second oscillator in relation to the first.",
          "Sets the balance between the levels of oscillator 1 and oscillator 2.",
          "Sets the length of the decay phase.", "Sets the amount of snap.",
          "Sets the length of the noise decay phase.", "Sets the noise level.", "Sets the synth volume."},
         8192.0},
        {kFM,
         {"Sets the pitch of the first (modulated) oscillator.",
          "Sets the pitch of the second (modulating) oscillator.",
          "Sets the decay time of the second (modulating) oscillator.",
          "Sets the decay time of the first (modulated) oscillator.",
          "Sets the amount of frequency modulation from the second oscillator to the first.",
          "Sets the length of the noise decay phase.", "Sets the noise level.", "Sets the synth volume."},
         8192.0},
        {kNatural,
         {"Sets the pitch of the first oscillator.", "Sets the length of the noise decay phase.",
          "Sets the balance between the noise and the oscillator.",
          "Sets the length of the decay phase of the oscillator.", "Sets the highpass filtering cutoff frequency.",
          "Sets the lowpass filtering cutoff frequency.",
          "Adds a resonant peak to the Noise LPF. Zero value quenches noise resonance altogether.",
          "Sets the volume of the sound."},
         8192.0},
        {kAcoustic,
         {"Sets the pitch of the oscillators.", "Sets the length of the noise decay phase.", "Sets the noise level.",
          "Sets the length of the body decay phase.", "Sets the hold time, the time before the decay phase starts.",
          "Sets the level of the transient tick.", "Sets the depth of the pitch sweep.", "Sets the synth volume."},
         6144.0},
    };
    for (const auto& c : cases)
    {
        // Without the machine in the trace a failed help text would name its column alone, and
        // every panel has a column of that number.
        SCOPED_TRACE(c.machine);
        auto panel = make(c.machine);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(panel->getControl(i)->getTooltip(), c.tooltips[i]) << i;
        // Both ends are checked, since a range with the right maximum but starting at 0 would lose
        // all pitches below the centre.
        EXPECT_DOUBLE_EQ(panel->getControl(0)->getMinimum(), -c.tuneReach);
        EXPECT_DOUBLE_EQ(panel->getControl(0)->getMaximum(), c.tuneReach);
    }
    auto fm = make(kFM);
    // The loop covers column 0 alone. FM has a second tuning knob in column 1, and it too reaches
    // the full 8192 both ways.
    EXPECT_DOUBLE_EQ(fm->getControl(1)->getMinimum(), -8192.0);
    EXPECT_DOUBLE_EQ(fm->getControl(1)->getMaximum(), 8192.0);
    auto classic = make(kClassic);
    // Detune starts at 0 because its stored number is used unshifted; a negative value would have
    // no place in 0..8192.
    EXPECT_DOUBLE_EQ(classic->getControl(1)->getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ(classic->getControl(1)->getMaximum(), 8192.0);
}

TEST_F(SnareDrumPanelTest, SdClassicDoubleClickGivesTheSoundsDefaultsByEachMapping)
{
    // One panel is enough here, as SD Classic has all three mappings that need telling apart:
    // unshifted, centred on 16384 and centred on 64.
    auto panel = make(kClassic);
    // Detune's default 3072 unshifted, Tune's 14848 about the centre,
    // Balance's 8192 about 64.
    EXPECT_DOUBLE_EQ(panel->getControl(1)->getDoubleClickReturnValue(), 3072.0);
    // The stored default minus the centre is 14848 - 16384 = -1536.
    EXPECT_DOUBLE_EQ(panel->getControl(0)->getDoubleClickReturnValue(), -1536.0);
    // The high byte of 8192 is 32, and 32 - 64 = -32.
    EXPECT_DOUBLE_EQ(panel->getControl(2)->getDoubleClickReturnValue(), -32.0);
}

// A high-resolution knob reads out the unit's value in 256ths, whichever
// mapping it has.
TEST_F(SnareDrumPanelTest, TheReadOutFollowsTheUnitsValue)
{
    struct Case
    {
        int machine;
        size_t column;
        // The rows point at the global identifiers instead of copying them, so the same object
        // names the value in the trace and in the call.
        const juce::Identifier* id;
        int stored;
        const char* text;
    };
    // The text is the knob's value divided by 256, with two decimals. For SD Classic's Tune, 14848
    // - 16384 = -1536 gives -6.00; Detune has no centre to subtract, so 3072 gives 12.00; 300 /
    // 256 = 1.171875 is shown as 1.17; and 10240 - 16384 = -6144 gives -24.00.
    const Case cases[] = {
        {kClassic, 0, &Sound_SdClassicTune, 14848, "-6.00"},
        {kClassic, 1, &Sound_SdClassicDetune, 3072, "12.00"},
        {kFM, 1, &Sound_SdFmFmTune, 16384 + 300, "1.17"},
        {kAcoustic, 0, &Sound_SdAcousticTune, 10240, "-24.00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        auto panel = make(c.machine);
        tick();
        // The number goes to the data object, not straight to the knob, so this also covers the
        // way from there to the label. The text is read after the tick that follows.
        panel->getDataObject()->setValueFromMachine(*c.id, c.stored, false);
        tick();
        // The reference form of the cast throws std::bad_cast if the column holds another kind of
        // knob, and gtest reports that as a failure of the test.
        EXPECT_EQ(dynamic_cast<widgets::UniHighResKnob&>(*panel->getControl(c.column)).highResLabel.getText(), c.text);
    }
}

TEST_F(SnareDrumPanelTest, AnotherMachinesValueChangesNothing)
{
    auto panel = make(kNatural);
    tick();
    // SD Natural has a Tune of its own in column 0 with the same mapping. If it took SD Hard's
    // number, 8192 would turn it to its lowest value, -8192.
    expectIgnored(*panel, Sound_SdHardTune, 8192);
}

// At 800 wide every column is 100 wide; a high-resolution knob is 57 high,
// any other 54; three captions reach past their column or fall short of it:
// FM Decay Time spans x 198..302, Noise LPF 504..596 and Noise Resonance
// 594..706, over both its neighbours' captions.
TEST_F(SnareDrumPanelTest, GridAndShiftedCaptions)
{
    struct Case
    {
        int machine;
        std::vector<int> knobHeights;
        // Pixels added at each side of a caption, by column; a negative number narrows it. A list
        // may end early, and the columns after its end keep the plain width.
        std::vector<int> captionGrowth;
    };
    // For FM, the 2 in column 2 widens 200..300 to 198..302. For Natural, the -4 in column 5
    // narrows 500..600 to 504..596, and the 6 in column 6 widens 600..700 to 594..706.
    const Case cases[] = {
        {kHard, {57, 54, 54, 54, 54, 54, 54, 54}, {}},
        {kClassic, {57, 57, 54, 54, 54, 54, 54, 54}, {}},
        {kFM, {57, 57, 54, 54, 54, 54, 54, 54}, {0, 0, 2}},
        {kNatural, {57, 54, 54, 54, 54, 54, 54, 54}, {0, 0, 0, 0, 0, -4, 6}},
        {kAcoustic, {57, 54, 54, 54, 54, 54, 54, 54}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.machine);
        auto panel = make(c.machine);
        expectGridAt800(*panel, c.knobHeights, c.captionGrowth);
    }

    auto natural = make(kNatural);
    // The narrowed caption has no width left in a column of 8 pixels or
    // less, and one pixel in a column of 9.
    for (auto [width, captionWidth] : {std::pair{64, 0}, std::pair{40, 0}, std::pair{72, 1}})
    {
        // The same panel is resized again and again, so a caption that was given no width must get
        // it back at the next larger size: 40 is followed by 72.
        natural->setSize(width, 90);
        // The width is the column less 4 at each side: 64 / 8 - 8 = 0 and 72 / 8 - 8 = 1. At 40
        // the sum is 5 - 8 = -3, which must come out as 0 and not as a negative width.
        EXPECT_EQ(natural->getCaption(5)->getWidth(), captionWidth) << width;
        // The wide caption keeps its 6 extra pixels at each side however narrow the column is, so
        // a column of 5 still gives 17.
        EXPECT_EQ(natural->getCaption(6)->getWidth(), width / 8 + 12) << width;
    }
}
} // namespace
} // namespace linqora::torvasse::testing
