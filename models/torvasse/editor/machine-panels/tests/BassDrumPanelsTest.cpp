// The bass drum panels' own columns, both ways, and their layouts.

#include "models/torvasse/editor/machine-panels/BassDrumPanels.h"
#include "models/torvasse/editor/machine-panels/tests/MachinePanelTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include "editor/widgets/ActionButton.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <optional>

namespace linqora::torvasse::testing
{
namespace
{
using TorvasseBassDrumPanelTest = MachinePanelFixture;

// Each knob column: the user's value, what is stored, a value from the unit
// and what the knob then shows.
TEST_F(TorvasseBassDrumPanelTest, EachKnobSendsItsMappingAndShowsTheUnitsValue)
{
    // A plain knob is stored in the high byte: 100 becomes 100 * 256 = 0x6400, and on the way back
    // the low byte is dropped, so 0x3FFF shows 63 and 0x40FF shows 64. A fine tune knob is stored
    // in single steps around 16384: 8192 becomes 24576, and 16384 - 1000 shows -1000. Its fraction
    // goes first, so -1.5 becomes -1 and is stored as 16383, while 0.75 stays at 16384.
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
        // BD Classic
        {1, 0, "Tune", &Sound_BdClassicTune, 8192.0, 24576, 16384 - 1000, -1000.0},
        {1, 1, "Sweep Time", &Sound_BdClassicSweepTime, 10.0, 0x0A00, 0x0B00, 11.0},
        {1, 2, "Sweep Depth", &Sound_BdClassicSweepDepth, 127.0, 0x7F00, 0, 0.0},
        {1, 3, "Decay Time", &Sound_BdClassicDecayTime, 64.0, 0x4000, 0x40FF, 64.0},
        {1, 5, "Hold Time", &Sound_BdClassicHoldTime, 1.0, 0x0100, 0x7F00, 127.0},
        {1, 7, "Level", &Sound_BdClassicLevel, 100.0, 0x6400, 0x2000, 32.0},
        // BD FM: both tunes are fine knobs.
        {13, 0, "Tune", &Sound_BdFmTune, -8192.0, 8192, 16384, 0.0},
        {13, 1, "Sweep Time", &Sound_BdFmSweepTime, 5.0, 0x0500, 0x0600, 6.0},
        {13, 2, "FM Decay Time", &Sound_BdFmFmDecayTime, 20.0, 0x1400, 0x7F00, 127.0},
        {13, 3, "Decay Time", &Sound_BdFmDecayTime, 127.0, 0x7F00, 0x0100, 1.0},
        {13, 4, "FM Tune", &Sound_BdFmFmTune, 8191.99, 24575, 16384 - 100, -100.0},
        {13, 5, "FM Sweep Time", &Sound_BdFmFmSweepTime, 33.0, 0x2100, 0x0000, 0.0},
        {13, 6, "FM Amount", &Sound_BdFmFmAmount, 90.0, 0x5A00, 0x4080, 64.0},
        {13, 7, "Level", &Sound_BdFmLevel, 0.0, 0, 0x6400, 100.0},
        // BD Plastic
        {21, 0, "Tune", &Sound_BdPlasticTune, 0.75, 16384, 24576, 8192.0},
        {21, 1, "Sweep Time", &Sound_BdPlasticSweepTime, 2.0, 0x0200, 0x0300, 3.0},
        {21, 2, "Sweep Depth", &Sound_BdPlasticSweepDepth, 50.0, 0x3200, 0x7F00, 127.0},
        {21, 3, "Decay Time", &Sound_BdPlasticDecayTime, 127.0, 0x7F00, 0x1000, 16.0},
        {21, 5, "Modulation Level", &Sound_BdPlasticModulationLevel, 64.0, 0x4000, 0x0A00, 10.0},
        {21, 6, "Tick", &Sound_BdPlasticTickLevel, 7.0, 0x0700, 0, 0.0},
        {21, 7, "Level", &Sound_BdPlasticLevel, 99.0, 0x6300, 0x7F00, 127.0},
        // BD Silky
        {22, 0, "Tune", &Sound_BdSilkyTune, -100.5, 16284, 16384 + 4096, 4096.0},
        {22, 1, "Sweep Time", &Sound_BdSilkySweepTime, 1.0, 0x0100, 0x0200, 2.0},
        {22, 2, "Sweep Depth", &Sound_BdSilkySweepDepth, 127.0, 0x7F00, 0x7E00, 126.0},
        {22, 3, "Decay Time", &Sound_BdSilkyDecayTime, 12.0, 0x0C00, 0x0D00, 13.0},
        {22, 4, "Hold Time", &Sound_BdSilkyHoldTime, 0.0, 0, 0x5000, 80.0},
        {22, 5, "Dust Level", &Sound_BdSilkyDustLevel, 45.0, 0x2D00, 0x2E10, 46.0},
        {22, 6, "VCO Click", &Sound_BdSilkyVCOClick, 127.0, 0x7F00, 0, 0.0},
        {22, 7, "Level", &Sound_BdSilkyLevel, 110.0, 0x6E00, 0x6F00, 111.0},
        // BD Sharp
        {26, 0, "Tune", &Sound_BdSharpTune, 4000.0, 20384, 16384 - 8192, -8192.0},
        {26, 1, "Sweep Time", &Sound_BdSharpSweepTime, 3.0, 0x0300, 0x0400, 4.0},
        {26, 2, "Sweep Depth", &Sound_BdSharpSweepDepth, 126.0, 0x7E00, 0x7F00, 127.0},
        {26, 3, "Decay Time", &Sound_BdSharpDecayTime, 60.0, 0x3C00, 0, 0.0},
        {26, 4, "Hold Time", &Sound_BdSharpHoldTime, 8.0, 0x0800, 0x0900, 9.0},
        {26, 5, "Tick", &Sound_BdSharpTickLevel, 127.0, 0x7F00, 0x2000, 32.0},
        {26, 7, "Level", &Sound_BdSharpLevel, 100.0, 0x6400, 0x6500, 101.0},
        // BD Acoustic: Tune reaches only 6144 either way.
        {30, 0, "Tune", &Sound_BdAcousticTune, 7000.0, 16384 + 6144, 10240, -6144.0},
        {30, 1, "Sweep Time", &Sound_BdAcousticSweepTime, 15.0, 0x0F00, 0x1000, 16.0},
        {30, 2, "Sweep Depth", &Sound_BdAcousticSweepDepth, 127.0, 0x7F00, 0x0100, 1.0},
        {30, 3, "Decay Time", &Sound_BdAcousticDecay, 70.0, 0x4600, 0x4700, 71.0},
        {30, 4, "Hold Time", &Sound_BdAcousticHoldTime, 0.0, 0, 0x7F00, 127.0},
        {30, 5, "Impact", &Sound_BdAcousticImpact, 30.0, 0x1E00, 0x1F00, 31.0},
        {30, 7, "Level", &Sound_BdAcousticLevel, 127.0, 0x7F00, 0x6400, 100.0},
    };
    expectRoundTrips(cases);

    // The data object's range stops at 0x7F00; a stored value with its low
    // byte set beyond it still shows 127.
    auto panel = make(BassDrumHardPanel::kMachine);
    // Calling the listener directly gets past the data object's range. 0x7FFF is 127 * 256 + 255,
    // so the knob shows a whole 127 and neither 128 nor a fraction.
    panel->valueChanged(panel->getDataObject(), Sound_BdHardSweepTime, 0x7FFF);
    EXPECT_DOUBLE_EQ(panel->getControl(1)->getValue(), 127.0);
}

// Covers the selector that fills column 5 of BD Hard, the typed entry of its fine Tune knob, and
// the eight-column grid at an even width, an uneven one and one too small to share out.
TEST_F(TorvasseBassDrumPanelTest, BdHardWaveformSelectorAndGrid)
{
    auto panel = make(BassDrumHardPanel::kMachine);
    auto& hard = static_cast<BassDrumHardPanel&>(*panel);
    tick();
    // The selector's index is the high byte, so 0x0200 picks the third button. The 9 in 0x0900
    // further down has no button of its own and ends on the last one.
    kit.getSound(0).setValueFromMachine(Sound_BdHardWaveform, 0x0200, false);
    tick();
    EXPECT_EQ(hard.waveform.getSelectedIndex(), 2);
    kit.getSound(0).setValueFromMachine(Sound_BdHardWaveform, 0x0900, false);
    tick();
    EXPECT_EQ(hard.waveform.getSelectedIndex(), 2) << "clamped to the three buttons";

    // A figure typed into Tune's read-out is in 256ths, clamped to the
    // knob's reach: 40 stops at 32, stored as 16384 + 32 * 256.
    auto& tune = dynamic_cast<widgets::UniHighResKnob&>(*panel->getControl(0));
    // The synchronous notification runs the label's listeners inside this call, so the stored
    // value can be read on the next line without a tick.
    tune.highResLabel.setText("40", juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_BdHardTune), 24576);
    // Typed fractions count here, unlike the knob's own: -1.5 * 256 is exactly -384, so the result
    // is 16000.
    tune.highResLabel.setText("-1.5", juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_BdHardTune), 16384 - 384);

    // At 800 wide: captions at x 0, 100, 200, 300, 500, 600, 700; the
    // selector at (400, -2, 100, 70); the Tune knob 57 high, the others 54.
    const int captionXs[] = {0, 100, 200, 300, -1, 500, 600, 700};
    // The -1 marks the column taken by the waveform selector, which has no caption. Column 1 is
    // the tall one because Tune is high resolution.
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
    // The null check skips a column without a knob, such as the one that holds the waveform
    // selector.
    for (size_t i = 0; i < 8; ++i)
        if (auto* control = panel->getControl(i))
        {
            EXPECT_EQ(control->getWidth(), 0) << i;
        }
}

// Every caption and knob cell of the panels whose grid departs from the plain
// one, at 800 wide: BD FM's widened column 3 caption and its columns 6 and 7
// of 104 and 96; BD Plastic's narrowed, widened and inset cells.
TEST_F(TorvasseBassDrumPanelTest, ShiftedCellsAt800)
{
    using R = juce::Rectangle<int>;
    // The column counts from 0, as getCaption and getControl do. The trace below adds 1, so a
    // failure names the column the way the comments do.
    struct Cells
    {
        int machine;
        size_t column;
        R caption;
        R control;
    };
    // The widened FM Decay Time caption reaches 8 pixels past its column on both sides, 192 to
    // 308, while its knob stays on the grid. The 104 and 96 add up to two plain columns, 500 to
    // 604 to 700, so column 8 is not moved. BD Plastic's column 6 caption runs from 503 to 613 and
    // so overlaps the next one, which starts at 602. The two BD Silky rows are on the plain grid,
    // for comparison.
    const Cells cells[] = {
        {13, 1, {100, 0, 100, 20}, {100, 20, 100, 54}},
        {13, 2, {192, 0, 116, 20}, {200, 20, 100, 54}},
        {13, 4, {400, 0, 100, 20}, {400, 20, 100, 57}}, // FM Tune is high resolution
        {13, 5, {500, 0, 104, 20}, {500, 20, 104, 54}},
        {13, 6, {604, 0, 96, 20}, {604, 20, 96, 54}},
        {13, 7, {700, 0, 100, 20}, {700, 20, 100, 54}},
        {21, 0, {0, 0, 100, 20}, {0, 20, 100, 57}},
        {21, 3, {302, 0, 96, 20}, {300, 20, 100, 54}},
        {21, 5, {503, 0, 110, 20}, {514, 20, 88, 54}},
        {21, 6, {602, 0, 96, 20}, {600, 20, 100, 54}},
        {21, 7, {700, 0, 100, 20}, {700, 20, 100, 54}},
        {22, 4, {400, 0, 100, 20}, {400, 20, 100, 54}},
        {22, 7, {700, 0, 100, 20}, {700, 20, 100, 54}},
    };
    for (const auto& c : cells)
    {
        SCOPED_TRACE(juce::String(c.machine) + " column " + juce::String(c.column + 1));
        auto panel = make(c.machine);
        EXPECT_EQ(panel->getCaption(c.column)->getBounds(), c.caption);
        EXPECT_EQ(panel->getControl(c.column)->getBounds(), c.control);
    }

    auto panel = make(BassDrumPlasticPanel::kMachine);
    auto& plastic = static_cast<BassDrumPlasticPanel&>(*panel);
    // The caption over the type buttons reaches 4 pixels past its column on both sides, 396 to
    // 504.
    EXPECT_EQ(panel->getCaption(4)->getBounds(), R(396, 0, 108, 20));
    EXPECT_EQ(plastic.modulationType.getBounds(), R(400, 28, 100, 58));
    // The inset knob never goes below nothing.
    panel->setSize(80, 90);
    // At 80 wide a column has 10 pixels and column 6 starts at 50. The knob keeps its inset of 14,
    // which gives 64, but its width of 10 - 12 would be negative and is held at 0.
    EXPECT_EQ(panel->getControl(5)->getBounds(), R(64, 20, 0, 54));
    EXPECT_EQ(panel->getCaption(5)->getBounds(), R(53, 0, 22, 20));
}

// One stored value holds both the transient's kind and its level. The high byte is 0 for Off,
// otherwise 1 + 5 * (item id - 2) + level, with levels 0 to 4. So B1, item 4, at level 2 is 1 + 10
// + 2 = 13, stored as 0x0D00, and E2, item 12, at level 4 is 1 + 50 + 4 = 55, stored as 0x3700.
TEST_F(TorvasseBassDrumPanelTest, BdClassicTransientKindAndLevel)
{
    auto panel = make(BassDrumClassicPanel::kMachine);
    auto& classic = static_cast<BassDrumClassicPanel&>(*panel);
    auto& kind = classic.transientKind;
    auto& level = *classic.transientLevel.slider;
    auto& sound = kit.getSound(0);
    tick();

    struct Shown
    {
        int stored;
        const char* kind;
        double level;
        bool enabled;
    };
    // Reading back splits the same sum: 0x0D is 13, and 12 / 5 gives 2 with 2 left over, so the
    // kind is two after Tic and the level is 2. Off has no levels, so it shows 0 and the level
    // slider is disabled.
    for (const auto& s : {Shown{0x0100, "Tic", 0.0, true}, Shown{0, "Off", 0.0, false}, Shown{0x0B00, "B1", 0.0, true},
                          Shown{0x0D00, "B1", 2.0, true}, Shown{0x3700, "E2", 4.0, true}})
    {
        SCOPED_TRACE(s.stored);
        sound.setValueFromMachine(Sound_BdClassicTransient, s.stored, false);
        tick();
        EXPECT_EQ(kind.getText(), s.kind);
        EXPECT_DOUBLE_EQ(level.getValue(), s.level);
        EXPECT_EQ(classic.transientLevel.isEnabled(), s.enabled);
        EXPECT_EQ(value(*panel, Sound_BdClassicTransient), s.stored) << "showing sends nothing";
    }

    // A level move keeps the kind shown: E2 at 2.
    level.setValue(2.0, juce::sendNotificationSync);
    // The loop ended on E2 at 4, which is 55. Two levels down is 53, or 0x35, with the kind
    // unchanged.
    EXPECT_EQ(value(*panel, Sound_BdClassicTransient), 0x3500);

    struct Choice
    {
        int itemId;
        double level;
        int sent;
    };
    // Tic at 3 is 1 + 3 = 4. Off ignores the slider's 3 and sends 0, so a level left over from
    // another kind cannot turn the transient on.
    for (const auto& c : {Choice{2, 3.0, 0x0400}, Choice{1, 3.0, 0}, Choice{4, 2.0, 0x0D00}, Choice{12, 4.0, 0x3700}})
    {
        SCOPED_TRACE(c.itemId);
        // The level is set without a notification, so the value checked below comes from the
        // choice of kind alone, which has to pick up the level already on the slider.
        level.setValue(c.level, juce::dontSendNotification);
        kind.setSelectedId(c.itemId, juce::sendNotificationSync);
        EXPECT_EQ(value(*panel, Sound_BdClassicTransient), c.sent);
    }
    // Off remembered: the level alone sends Off.
    kind.setSelectedId(1, juce::sendNotificationSync);
    // There is no tick after this store, so the panel still goes by Off while the sound holds 9.
    // The 0 expected below can therefore come only from the level move, and it shows that the
    // panel's own kind is used and not the stored one.
    sound.setValueFromMachine(Sound_BdClassicTransient, 0x0900, false);
    level.setValue(1.0, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_BdClassicTransient), 0);
}

// The caption takes up to 20 pixels of the height. The slider starts 15 above the caption's bottom
// edge and ends one pixel below the panel: for a height of 60 it runs from 5 to 61, for 12 from -3
// to 13. The kind box keeps its 24 pixels even where nothing is left for it.
TEST_F(TorvasseBassDrumPanelTest, BdClassicTransientColumnFollowsThePanelsHeight)
{
    using R = juce::Rectangle<int>;
    struct Cells
    {
        int height;
        R caption;
        R kind;
        R level;
    };
    // The slider reaches 8 pixels into column 8 and a pixel below the panel.
    for (const auto& c : {Cells{150, {600, 0, 100, 20}, {602, 29, 52, 24}, {648, 5, 60, 146}},
                          Cells{60, {600, 0, 100, 20}, {602, 18, 52, 24}, {648, 5, 60, 56}},
                          Cells{12, {600, 0, 100, 12}, {602, -10, 52, 24}, {648, -3, 60, 16}}})
    {
        SCOPED_TRACE(c.height);
        auto panel = make(BassDrumClassicPanel::kMachine);
        auto& classic = static_cast<BassDrumClassicPanel&>(*panel);
        panel->setSize(800, c.height);
        EXPECT_EQ(panel->getCaption(6)->getBounds(), c.caption);
        EXPECT_EQ(classic.transientKind.getBounds(), c.kind);
        EXPECT_EQ(classic.transientLevel.getBounds(), c.level);
        // The waveform selector's cell does not depend on the panel's height, so one rectangle
        // serves all three cases.
        EXPECT_EQ(classic.waveform.getBounds(), R(400, -2, 100, 70));
        EXPECT_EQ(panel->getCaption(4), nullptr);
    }
}

TEST_F(TorvasseBassDrumPanelTest, BdPlasticModulationType)
{
    auto panel = make(BassDrumPlasticPanel::kMachine);
    auto& type = static_cast<BassDrumPlasticPanel&>(*panel).modulationType;
    ASSERT_EQ(type.getNumButtons(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(type.getButton(i).getButtonText(), i == 0 ? "A" : "B");
        EXPECT_NE(dynamic_cast<widgets::ColorfulActionButton*>(&type.getButton(i)), nullptr);
        // The comparison is exact up to this point, and the hyphen and space inside "Modula- tion"
        // are part of the tooltip's text. Tidying them up in one place alone fails the test.
        EXPECT_TRUE(type.getButton(i).getTooltip().startsWith("The first (A) is linear Frequency Modula- tion"));
    }
    tick();

    // Checks the index and both buttons, so a selector that reports the right type but leaves two
    // buttons lit, or none, still fails.
    auto expectType = [&](int index) {
        EXPECT_EQ(type.getSelectedIndex(), index);
        EXPECT_EQ(type.getButton(0).getToggleState(), index == 0);
        EXPECT_EQ(type.getButton(1).getToggleState(), index == 1);
    };
    // B comes first, so the second step has to put B out again as well as light A. The type is the
    // high byte, 0x0100 being 1.
    for (auto [stored, index] : {std::pair{0x0100, 1}, std::pair{0, 0}})
    {
        SCOPED_TRACE(stored);
        kit.getSound(0).setValueFromMachine(Sound_BdPlasticModulationType, stored, false);
        tick();
        expectType(index);
        EXPECT_EQ(value(*panel, Sound_BdPlasticModulationType), stored);
    }
    // The sound keeps its values in range; 3, beyond the two types, can only
    // arrive straight from the listener, and selects B without sending.
    panel->valueChanged(panel->getDataObject(), Sound_BdPlasticModulationType, 0x0300);
    expectType(1);
    // The loop above left 0 in the sound, and it is still there: showing the 3 as B has not
    // written a 1 back.
    EXPECT_EQ(value(*panel, Sound_BdPlasticModulationType), 0);
    // Puts B into the sound before the click on A. The sound already held 0, so without this line
    // the wait below would succeed even if the click sent nothing.
    kit.getSound(0).setValueFromMachine(Sound_BdPlasticModulationType, 0x0100, false);
    type.getButton(0).triggerClick();
    // JUCE's triggerClick only posts a message, so the value changes once the message loop has
    // run, and the test has to wait for it.
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_BdPlasticModulationType) == 0; }));
    EXPECT_TRUE(type.getButton(0).getToggleState());
    EXPECT_FALSE(type.getButton(1).getToggleState());
}

// BD Sharp and BD Acoustic keep a waveform and the Reset switch in one value.
TEST_F(TorvasseBassDrumPanelTest, WaveformGroupOfBdSharpAndBdAcoustic)
{
    constexpr const char* kTip =
        "Sets the waveform. There are six waveforms to choose from (Sine, Asymmetric Sine, Triangle, Sinetooth, "
        "Sawtooth and Square), and there is a choice between letting the oscillator run freely, or have it reset "
        "each time the sound is trigged.";
    for (auto [machine, id] : {std::pair{BassDrumSharpPanel::kMachine, &Sound_BdSharpWaveform},
                               std::pair{BassDrumAcousticPanel::kMachine, &Sound_BdAcousticWaveform}})
    {
        SCOPED_TRACE(machine);
        auto panel = make(machine);
        // Both machines' panels derive from WaveformGroupPanel, so one body tests the two, and the
        // machine in the trace tells which one failed.
        auto& group = static_cast<WaveformGroupPanel&>(*panel);
        auto& sound = kit.getSound(0);
        EXPECT_EQ(group.getCaption(6)->getText(), "Waveform");
        EXPECT_EQ(*group.getTable().columns[6].id, *id);
        EXPECT_EQ(group.waveform.getTooltip(), kTip);
        EXPECT_EQ(group.reset.getTooltip(), kTip);
        EXPECT_EQ(group.reset.getButtonText(), "Reset");
        // JUCE draws children in order, so the one with the last index lies on top and is the
        // first to get the mouse.
        EXPECT_EQ(panel->getIndexOfChildComponent(&group.reset), panel->getNumChildComponents() - 1)
            << "Reset is in front";

        // No waveform is on before the first value: a Reset click sends nothing.
        sound.setValueFromMachine(*id, 0x0700, false);
        group.reset.triggerClick();
        // Nothing is meant to change, so there is no condition to wait for. The queued click has
        // to be delivered in full before the value is compared, or the check would pass too early.
        EXPECT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(value(*panel, *id), 0x0700);

        // 0x0A00: waveform 5, Reset on; 0x0700: waveform 3, Reset off.
        for (auto [stored, index, reset] : {std::tuple{0x0A00, 5, true}, std::tuple{0x0700, 3, false},
                                            std::tuple{0x0100, 0, false}, std::tuple{0x0400, 2, true}})
        {
            SCOPED_TRACE(stored);
            sound.setValueFromMachine(*id, stored, false);
            tick();
            EXPECT_EQ(group.waveform.getSelectedIndex(), index);
            EXPECT_EQ(group.reset.getToggleState(), reset);
            EXPECT_EQ(value(*panel, *id), stored);
        }
        // Beyond the six (only straight from the listener: the sound keeps
        // its range): the last waveform, Reset by bit 0, nothing sent.
        panel->valueChanged(panel->getDataObject(), *id, 0x0F00);
        EXPECT_EQ(group.waveform.getSelectedIndex(), 5);
        EXPECT_FALSE(group.reset.getToggleState());
        panel->valueChanged(panel->getDataObject(), *id, 0x0400);
        // The loop's last entry left 0x0400 in the sound, so this shows that neither of the two
        // direct calls wrote anything back. It is also the starting point for the clicks below.
        EXPECT_EQ(value(*panel, *id), 0x0400);
        // Waveform 2 with Reset on: each click flips Reset and sends both.
        group.reset.triggerClick();
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, *id) == 0x0500; }));
        group.reset.triggerClick();
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, *id) == 0x0400; }));
        // A waveform click keeps the switch as it is: waveform 4 with Reset on is 2 * 4 = 8.
        group.waveform.waveformButtons[4]->triggerClick();
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, *id) == 0x0800; }));

        // Cells from the top of column 7: caption, the selector 8 pixels into
        // it, the switch; each takes what the height leaves.
        using R = juce::Rectangle<int>;
        struct Cells
        {
            int height;
            R caption;
            R selector;
            R button;
        };
        // The column is used from the top: 20 for the caption, 40 for the selector, 24 for the
        // switch, so 84 is the least height that fits them in full. At 70 the switch gets the last
        // 10. At 30 the selector gets 10 and the switch none. The selector is moved up by 8 after
        // its share is taken, so the switch still starts at 60 and not at 52.
        for (const auto& c : {Cells{200, {600, 0, 100, 20}, {600, 12, 100, 40}, {602, 60, 96, 24}},
                              Cells{84, {600, 0, 100, 20}, {600, 12, 100, 40}, {602, 60, 96, 24}},
                              Cells{70, {600, 0, 100, 20}, {600, 12, 100, 40}, {602, 60, 96, 10}},
                              Cells{30, {600, 0, 100, 20}, {600, 12, 100, 10}, {602, 30, 96, 0}},
                              Cells{10, {600, 0, 100, 10}, {600, 2, 100, 0}, {602, 10, 96, 0}}})
        {
            SCOPED_TRACE(c.height);
            panel->setSize(800, c.height);
            EXPECT_EQ(group.getCaption(6)->getBounds(), c.caption);
            EXPECT_EQ(group.waveform.getBounds(), c.selector);
            EXPECT_EQ(group.reset.getBounds(), c.button);
        }
    }
}

// The shorter reach applies to what is sent as well as to the knob's ends: -7000 stops at -6144,
// and 16384 - 6144 is 10240.
TEST_F(TorvasseBassDrumPanelTest, BdAcousticTuneReachesSixThousandOneHundredFortyFour)
{
    auto panel = make(BassDrumAcousticPanel::kMachine);
    auto* tune = panel->getControl(0);
    EXPECT_DOUBLE_EQ(tune->getMinimum(), -6144.0);
    EXPECT_DOUBLE_EQ(tune->getMaximum(), 6144.0);
    tune->setValue(-7000.0, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_BdAcousticTune), 10240);
    // BD Sharp's Tune, the same column otherwise, reaches 8192.
    EXPECT_DOUBLE_EQ(make(BassDrumSharpPanel::kMachine)->getControl(0)->getMaximum(), 8192.0);
}
} // namespace
} // namespace linqora::torvasse::testing
