/*
 * Drives the Pembrak's machine panels without a device: a value is stored as the unit would report
 * it, tick() runs the update timer, and the test reads what the controls show; the other way
 * round, a control is moved and the data object is read back. Storing without a tick leaves the
 * controls as they were, which several tests use to tell a fresh send from an old value. Packed
 * values, selectors, layout at extreme sizes, right-click menus, highlights and pictures have
 * tests of their own. Clicks and change messages arrive asynchronously, so tests pump the message
 * queue, dispatch pending messages or call the listener directly.
 */
#include "models/pembrak/editor/machines/BassDrumPanels.h"
#include "models/pembrak/editor/machines/BassDrumPanels2.h"
#include "models/pembrak/editor/machines/CowbellPanels.h"
#include "models/pembrak/editor/machines/CymbalPanels.h"
#include "models/pembrak/editor/machines/HihatPanels.h"
#include "models/pembrak/editor/machines/DualVcoPanels.h"
#include "models/pembrak/editor/machines/MachinePanel.h"
#include "models/pembrak/editor/machines/RimshotPanels.h"
#include "models/pembrak/editor/machines/SnareDrumPanels.h"
#include "models/pembrak/editor/machines/SyChipPanel.h"
#include "models/pembrak/editor/machines/VoicePanels.h"
#include "models/pembrak/editor/machines/tests/MachinePanelTesting.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/ParameterLists.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include "models/pembrak/model/data/MachineTypes.h"
#include "models/pembrak/model/data/ParameterTable.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>
#include <utility>
#include <functional>

namespace linqora::pembrak
{
namespace
{
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;

// The types the sweeping tests run over. Those tests read the last column's control without a null
// check, so a type listed here must have columns and must end on one with a slider.
constexpr int kPanelTypes[] = {
    9, 41, 14, 15, 16, 17, 42, 18, 19,
    8, 10, 11, 12, 13, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
    21, 43, 32, 33, 20, 39, 40, // voices
};

struct MachinePanelTest : testing::MachinePanelFixture
{
    // Passes on a null panel when the analog factory does not build the type, as it does not for
    // type 0. Tests that use the result unchecked rely on their type being an analog one.
    std::unique_ptr<MachinePanel> make(int type, int track = 9)
    {
        return shown(makeAnalogMachinePanel(type, *rig.processor, track));
    }
};

using testing::ControlCase;

// Columns are 100 pixels wide at 800 x 200; captions at y 57, controls below.
TEST_F(MachinePanelTest, EachControlSendsItsEncodingAndShowsTheUnitsValue)
{
    // A row holds type, column, caption, parameter, the value the user sets, the number that must
    // be sent, then a number from the unit and the value it must show. Tunes like type 41's drop
    // the fraction first and then add 0x4000, so -12.75 sends 0x4000 - 12 and not - 13. Plain
    // knobs send whole steps of 256: 64.5 sends 0x4000, and 300 shows 1. Bipolar knobs add 64
    // steps: 63 sends 127 * 256 = 32512, and 255 shows -64. The frequencies of type 43 go out as
    // they are, 1001.7 as 1001.
    const ControlCase cases[] = {
        {41, 0, "Tune", &Sound_BdAcousticTune, -12.75, 0x4000 - 12, 0x2800, -6144.0},
        {41, 0, "Tune", &Sound_BdAcousticTune, 6143.99, 0x57FF, 0x4100, 256.0},
        {41, 0, "Tune", &Sound_BdAcousticTune, -0.5, 0x4000, 0x4000, 0.0},
        {41, 1, "Sweep Time", &Sound_BdAcousticSweepTime, 100.0, 100 * 256, 0x3200, 50.0},
        {41, 2, "Sweep Depth", &Sound_BdAcousticSweepDepth, 127.0, 0x7F00, 0x0100, 1.0},
        {41, 3, "Decay Time", &Sound_BdAcousticDecay, 64.0, 0x4000, 0x7F00, 127.0},
        {41, 4, "Hold Time", &Sound_BdAcousticHoldTime, 3.0, 0x300, 0x1000, 16.0},
        {41, 5, "Impact", &Sound_BdAcousticImpact, 12.0, 0xC00, 0x2000, 32.0},
        {41, 7, "Overdrive", &Sound_BdAcousticLevel, 64.5, 0x4000, 0x7F00, 127.0},
        {9, 0, "Tune", &Sound_BdClassicTune, 6143.99, 0x57FF, 0x3F00, -256.0},
        {9, 1, "Sweep Time", &Sound_BdClassicSweepTime, 100.0, 100 * 256, 0x0A00, 10.0},
        {9, 2, "Sweep Depth", &Sound_BdClassicSweepDepth, 1.0, 0x100, 0x7F00, 127.0},
        {9, 3, "Decay Time", &Sound_BdClassicDecayTime, 127.0, 0x7F00, 0, 0.0},
        {9, 5, "Hold Time", &Sound_BdClassicHoldTime, 20.0, 20 * 256, 0x4000, 64.0},
        {9, 7, "Overdrive", &Sound_BdClassicLevel, 10.99, 0xA00, 0x2300, 35.0},
        {42, 0, "Tune", &Sound_SdAcousticTune, -6144.0, 0x2800, 0x4000, 0.0},
        {42, 3, "Body Decay", &Sound_SdAcousticDecay, 11.0, 2816, 16639, 64.0},
        {42, 7, "Overdrive", &Sound_SdAcousticLevel, 126.99, 32256, 0x100, 1.0},
        {15, 0, "Tune", &Sound_SdClassicTune, 6144.0, 0x5800, 0x4000, 0.0},
        {15, 1, "Detune", &Sound_SdClassicDetune, 11.0, 2816, 0x7F00, 127.0},
        {15, 2, "Osc Balance", &Sound_SdClassicOscBalance, -64.0, 0, 32512, 63.0},
        {15, 2, "Osc Balance", &Sound_SdClassicOscBalance, 63.0, 32512, 16384, 0.0},
        {15, 2, "Osc Balance", &Sound_SdClassicOscBalance, 0.0, 16384, 0, -64.0},
        {16, 0, "Tune", &Sound_SdFmTune, 3.5, 16387, 16384, 0.0},
        {16, 1, "FM Tune", &Sound_SdFmFmTune, 63.0, 32512, 0, -64.0},
        {16, 2, "FM Decay Time", &Sound_SdFmFmDecayTime, 5.0, 0x500, 0x600, 6.0},
        {16, 4, "FM Amount", &Sound_SdFmFmAmount, 99.0, 99 * 256, 0x0, 0.0},
        {14, 1, "Sweep Time", &Sound_SdHardSweepTime, 1.0, 0x100, 0x200, 2.0},
        {14, 4, "Tick Level", &Sound_SdHardTickLevel, 127.0, 0x7F00, 0x3000, 48.0},
        {17, 2, "Noise Balance", &Sound_SdNaturalNoiseBalance, 1.0, 0x100, 16384, 64.0},
        {17, 5, "Noise LPF", &Sound_SdNaturalNoiseLPF, 2.0, 0x200, 32512, 127.0},
        {17, 6, "Noise Resonance", &Sound_SdNaturalNoiseResonance, 0.0, 0, 32512, 127.0},
        {17, 7, "Overdrive", &Sound_SdNaturalLevel, 126.99, 32256, 0, 0.0},
        {19, 0, "Tune Osc1", &Sound_RsClassicTune1, -6144.0, 10240, 22528, 6144.0},
        {19, 1, "Tune Osc2", &Sound_RsClassicTune2, -8192.0, 8192, 24576, 8192.0},
        {19, 1, "Tune Osc2", &Sound_RsClassicTune2, 8192.0, 24576, 8192, -8192.0},
        {19, 2, "Balance", &Sound_RsClassicOscBalance, 0.0, 16384, 255, -64.0},
        {19, 2, "Balance", &Sound_RsClassicOscBalance, 63.0, 32512, 0, -64.0},
        {19, 6, "Overdrive", &Sound_RsClassicLevel, 50.0, 50 * 256, 0x100, 1.0},
        {18, 0, "Tune", &Sound_RsHardTune, 6144.0, 22528, 0x4000, 0.0},
        {18, 1, "Sweep Time", &Sound_RsHardSweepTime, 7.0, 0x700, 0x800, 8.0},
        {18, 5, "Noise Level", &Sound_RsHardNoiseLevel, 127.0, 0x7F00, 0x100, 1.0},
        {10, 0, "Tune", &Sound_BdFmTune, 100.5, 0x4064, 0x4000, 0.0},
        {10, 4, "FM Tune", &Sound_BdFmFmTune, -64.0, 0, 0x2000, -32.0},
        {10, 4, "FM Tune", &Sound_BdFmFmTune, 63.0, 0x7F00, 0x4000, 0.0},
        {10, 4, "FM Tune", &Sound_BdFmFmTune, 0.0, 0x4000, 0x2000, -32.0},
        {10, 2, "FM Decay Time", &Sound_BdFmFmDecayTime, 5.0, 0x500, 0x600, 6.0},
        {10, 7, "Overdrive", &Sound_BdFmLevel, 12.7, 3072, 0x100, 1.0},
        {8, 0, "Tune", &Sound_BdHardTune, 6143.99, 0x57FF, 0x3F00, -256.0},
        {8, 2, "Snap Amount", &Sound_BdHardSnapAmount, 127.0, 0x7F00, 0x100, 1.0},
        {8, 6, "Tick Level", &Sound_BdHardTickLevel, 3.0, 0x300, 0x4000, 64.0},
        {11, 0, "Tune", &Sound_BdPlasticTune, -6144.0, 0x2800, 0x4000, 0.0},
        {11, 2, "Sweep Depth", &Sound_BdPlasticSweepDepth, 3.0, 0x300, 0x7F00, 127.0},
        {11, 3, "Decay Time", &Sound_BdPlasticDecayTime, 9.0, 0x900, 0x1000, 16.0},
        {11, 6, "Tick Level", &Sound_BdPlasticTickLevel, 127.0, 0x7F00, 0, 0.0},
        {11, 7, "Overdrive", &Sound_BdPlasticLevel, 64.5, 0x4000, 0x7F00, 127.0},
        {12, 4, "Dust Level", &Sound_BdSilkyDustLevel, 64.0, 0x4000, 0x100, 1.0},
        {12, 5, "Hold Time", &Sound_BdSilkyHoldTime, 2.0, 0x200, 0x300, 3.0},
        {12, 6, "VCO Click", &Sound_BdSilkyVCOClick, 1.0, 0x100, 0x7F00, 127.0},
        {13, 1, "Sweep Time", &Sound_BdSharpSweepTime, 7.0, 0x700, 0x800, 8.0},
        {13, 5, "Hold Time", &Sound_BdSharpHoldTime, 20.0, 20 * 256, 0x4000, 64.0},
        {13, 6, "Tick Level", &Sound_BdSharpTickLevel, 127.0, 0x7F00, 0x100, 1.0},
        {22, 0, "Tune", &Sound_ChClassicTune, -64.0, 0, 0x4000, 0.0},
        {22, 1, "Decay Time", &Sound_ChClassicDecayTime, 10.0, 0xA00, 0x7F00, 127.0},
        {22, 2, "Noise Color", &Sound_ChClassicNoiseColor, 63.0, 32512, 16383, -1.0},
        {22, 3, "Overdrive", &Sound_ChClassicLevel, 12.7, 3072, 0x100, 1.0},
        {26, 0, "Tune", &Sound_ChMetallicTune, 0.0, 16384, 0, -64.0},
        {26, 1, "Decay Time", &Sound_ChMetallicDecayTime, 1.0, 0x100, 0x200, 2.0},
        {26, 2, "Overdrive", &Sound_ChMetallicLevel, 100.0, 100 * 256, 0, 0.0},
        {23, 0, "Tune", &Sound_OhClassicTune, 63.0, 32512, 16383, -1.0},
        {23, 1, "Decay Time", &Sound_OhClassicDecayTime, 50.0, 50 * 256, 0x100, 1.0},
        {23, 2, "Noise Color", &Sound_OhClassicNoiseColor, -1.0, 63 * 256, 0, -64.0},
        {23, 3, "Overdrive", &Sound_OhClassicLevel, 12.7, 3072, 0x7F00, 127.0},
        {27, 0, "Tune", &Sound_OhMetallicTune, -64.0, 0, 16384, 0.0},
        {27, 2, "Overdrive", &Sound_OhMetallicLevel, 1.0, 0x100, 0x200, 2.0},
        {31, 0, "Tune", &Sound_HhBasicTune, 0.0, 16384, 0x7F00, 63.0},
        {31, 1, "Tone", &Sound_HhBasicTone, -64.0, 0, 0x4000, 0.0},
        {31, 2, "Transient Decay", &Sound_HhBasicTransientDecay, 4.0, 0x400, 0x500, 5.0},
        {31, 3, "Decay Time", &Sound_HhBasicDecayTime, 127.0, 0x7F00, 0x100, 1.0},
        {31, 5, "Overdrive", &Sound_HhBasicLevel, 12.7, 3072, 0x100, 1.0},
        {25, 0, "Tune", &Sound_CbClassicTune, 10.0, 74 * 256, 0x4080, 0.0},
        {25, 1, "Decay Time", &Sound_CbClassicDecayTime, 6.0, 0x600, 0x700, 7.0},
        {25, 2, "Detune", &Sound_CbClassicDetune, 0.0, 0, 0x7F00, 127.0},
        {25, 2, "Detune", &Sound_CbClassicDetune, 127.0, 32512, 0x4000, 64.0},
        {25, 3, "Overdrive", &Sound_CbClassicLevel, 8.0, 0x800, 0x900, 9.0},
        {29, 0, "Tune", &Sound_CbMetallicTune, -64.0, 0, 0x4080, 0.0},
        {29, 1, "Decay Time", &Sound_CbMetallicDecay, 12.0, 0xC00, 0x100, 1.0},
        {29, 2, "Detune", &Sound_CbMetallicDetune, 127.0, 32512, 0, 0.0},
        {24, 0, "Tune", &Sound_CyClassicTune, 1.0, 65 * 256, 0, -64.0},
        {24, 1, "Tone", &Sound_CyClassicTone, -64.0, 0, 0x4000, 0.0},
        {24, 2, "Decay Time", &Sound_CyClassicDecay, 3.0, 0x300, 0x400, 4.0},
        {24, 3, "Noise Color", &Sound_CyClassicNoiseColor, 63.0, 32512, 0x4100, 1.0},
        {24, 4, "Overdrive", &Sound_CyClassicLevel, 2.0, 0x200, 0x100, 1.0},
        {28, 0, "Tune", &Sound_CyMetallicTune, 0.0, 16384, 0x4100, 1.0},
        {28, 1, "Tone", &Sound_CyMetallicTone, 63.0, 32512, 0, -64.0},
        {28, 2, "Transient Decay", &Sound_CyMetallicTransientDecay, 5.0, 0x500, 0x600, 6.0},
        {28, 3, "Decay Time", &Sound_CyMetallicDecayTime, 7.0, 0x700, 0x800, 8.0},
        {30, 0, "Tune", &Sound_CyRideTune, -64.0, 0, 0x4000, 0.0},
        {30, 2, "Hit Decay", &Sound_CyRideHitDecay, 1.0, 0x100, 0x200, 2.0},
        {30, 3, "Tail Decay", &Sound_CyRideTailDecay, 3.0, 0x300, 0x400, 4.0},
        {30, 4, "Hit", &Sound_CyRideComponent1, 5.0, 0x500, 0x600, 6.0},
        {30, 5, "Timbre", &Sound_CyRideComponent2, 7.0, 0x700, 0x800, 8.0},
        {30, 6, "Wash", &Sound_CyRideComponent3, 9.0, 0x900, 0xA00, 10.0},
        {30, 7, "Overdrive", &Sound_CyRideLevel, 11.0, 0xB00, 0xC00, 12.0},
        // voices
        {21, 0, "Clap Rate", &Sound_ClapClassicRate, 127.0, 0x7F00, 300, 1.0},
        {21, 6, "Noise Level", &Sound_ClapClassicNoiseLevel, 1.0, 0x100, 32512, 127.0},
        {21, 7, "Overdrive", &Sound_ClapClassicLevel, 12.7, 3072, 0x100, 1.0},
        {43, 0, "Osc. 1 Freq.", &Sound_HhLabTune1, 32512.0, 32512, 881, 881.0},
        {43, 2, "Osc. 3 Freq.", &Sound_HhLabTune3, 1001.7, 1001, 0, 0.0},
        {43, 5, "Osc. 6 Freq.", &Sound_HhLabTune6, 1.0, 1, 32512, 32512.0},
        {43, 6, "Decay Time", &Sound_HhLabDecay, 127.0, 32512, 300, 1.0},
        {43, 7, "Overdrive", &Sound_HhLabLevel, 64.5, 0x4000, 0x7F00, 127.0},
        {32, 0, "Sweep Depth", &Sound_NoiseGenSweepDepth, -64.0, 0, 0x4000, 0.0},
        {32, 0, "Sweep Depth", &Sound_NoiseGenSweepDepth, 0.0, 0x4000, 32512, 63.0},
        {32, 0, "Sweep Depth", &Sound_NoiseGenSweepDepth, 63.0, 32512, 0, -64.0},
        {32, 1, "Sweep Time", &Sound_NoiseGenSweepTime, 127.0, 32512, 0x100, 1.0},
        {32, 5, "LP Frequency", &Sound_NoiseGenLPFreq, 127.0, 32512, 300, 1.0},
        {32, 7, "Level", &Sound_NoiseGenLevel, 2.0, 0x200, 0x7F00, 127.0},
        {33, 0, "Attack Time", &Sound_ImpulseAttackTime, 127.0, 0x7F00, 0x100, 1.0},
        {33, 1, "Decay Time", &Sound_ImpulseDecayTime, 1.0, 0x100, 300, 1.0},
        {33, 3, "Level", &Sound_ImpulseLevel, 64.0, 0x4000, 0x7F00, 127.0},
        {20, 0, "Osc 1 Tune", &Sound_DVCOOsc1Tune, -6144.0, 0x2800, 0x4100, 256.0},
        {20, 1, "Osc 2 Detune", &Sound_DVCOOsc2Detune, -4096.0, 0x3000, 0x5000, 4096.0},
        {20, 1, "Osc 2 Detune", &Sound_DVCOOsc2Detune, 4095.99, 0x4FFF, 0x3000, -4096.0},
        {20, 2, "Osc 1 Decay", &Sound_DVCOOsc1Decay, 127.0, 0x7F00, 0x100, 1.0},
        {20, 3, "Osc 2 Decay", &Sound_DVCOOsc2Decay, 3.0, 0x300, 0x7F00, 127.0},
        {20, 4, "Osc Config", &Sound_DVCOOscConfig, 79.0, 79 * 256, 40 * 256, 40.0},
        {20, 5, "Bend", &Sound_DVCOBend, -64.0, 0, 0x7F00, 63.0},
        {20, 5, "Bend", &Sound_DVCOBend, 63.0, 0x7F00, 0x4000, 0.0},
        {20, 6, "Balance", &Sound_DVCOBalance, 0.0, 0x4000, 0, -64.0},
        {20, 7, "Overdrive", &Sound_DVCOLevel, 12.7, 3072, 0x100, 1.0},
        {39, 0, "Osc1 Tune", &Sound_VCOTune, 6143.99, 0x57FF, 0x4000, 0.0},
        {39, 1, "Osc2 Detune", &Sound_VCOOsc2Detune, 88.0, 0x5800, 0x2800, 40.0},
        {39, 1, "Osc2 Detune", &Sound_VCOOsc2Detune, 41.0, 0x2900, 0x5800, 88.0},
        {39, 2, "Osc2 Level", &Sound_VCOOsc2Level, 127.0, 0x7F00, 0x100, 1.0},
        {39, 3, "Decay", &Sound_VCODecay, 1.0, 0x100, 0x4000, 64.0},
        {39, 6, "Noise Level", &Sound_VCONoiseLevel, 64.0, 0x4000, 0x7F00, 127.0},
        {39, 7, "Overdrive", &Sound_VCOOverdrive, 50.0, 50 * 256, 0x100, 1.0},
        {40, 0, "Tune", &Sound_SyChipTune, -0.5, 0x4000, 0x2800, -6144.0},
        {40, 1, "Waveform", &Sound_SyChipWaveform, 127.0, 127 * 256, 0x100, 1.0},
        {40, 1, "Waveform", &Sound_SyChipWaveform, 28.0, 28 * 256, 127 * 256, 127.0},
        {40, 2, "Speed", &Sound_SyChipSpeed, 65.0, 65 * 256, 66 * 256, 65.0},
        {40, 3, "Decay", &Sound_SyChipDecay, 127.0, 0x7F00, 0x100, 1.0},
        {40, 4, "Offset 2", &Sound_SyChipOffset2, -24.0, 0x2800, 0x4000, 0.0},
        {40, 5, "Offset 3", &Sound_SyChipOffset3, 0.0, 0x4000, 0x5800, 24.0},
        {40, 6, "Offset 4", &Sound_SyChipOffset4, 24.0, 0x5800, 0x2800, -24.0},
        {40, 6, "Offset 4", &Sound_SyChipOffset4, -30.0, 0x2800, 0x5800, 24.0},
        {40, 7, "Overdrive", &Sound_SyChipLevel, 126.99, 32256, 0x100, 1.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.type) + " " + c.caption + " " + juce::String(c.userValue));
        auto panel = make(c.type);
        ASSERT_NE(panel, nullptr);
        // Brings the controls in step with the data object before the layout and the round trip
        // are looked at.
        tick();
        const int x = static_cast<int>(c.column) * 100;
        ASSERT_NE(panel->getCaption(c.column), nullptr);
        // Captions with a growth are wider or narrower than their column and are checked by the
        // layout tests further down. With 0 the caption must fill its column exactly.
        if (panel->getTable().columns[c.column].captionGrowth == 0)
        {
            EXPECT_EQ(panel->getCaption(c.column)->getBounds(), juce::Rectangle<int>(x, 57, 100, 20));
        }
        // Looks the control up by position and then compares it with the one filed under the
        // column, so another component lying over the middle of the column would be noticed. The
        // point is 50 pixels into the column and 23 below the top of the control row at 77.
        auto* control = dynamic_cast<juce::Slider*>(panel->getComponentAt(x + 50, 100));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control, panel->getControl(c.column));
        testing::expectRoundTrip(*this, *panel, c);
    }
}

// A value as the unit reports it, also one past the parameter's range (which
// the data object would clamp on the way): the refresh entry itself. Returns
// whether the refresh left the stored value alone, that is sent nothing.
bool refreshSendsNothing(MachinePanel& panel, const juce::Identifier& id, int unit)
{
    int before = 0;
    panel.getDataObject()->getValue(id, before);
    // Hands the value straight to the panel, so the data object keeps what it had. A refresh that
    // answered with a send of its own would show as a difference between the two reads.
    panel.valueChanged(panel.getDataObject(), id, unit);
    int after = 0;
    panel.getDataObject()->getValue(id, after);
    return before == after;
}

// BD Acoustic and BD Sharp pack a waveform and the Reset switch into one value.
TEST_F(MachinePanelTest, PackedWaveformWithReset)
{
    // The steps of 256 are twice the waveform index, plus 1 when Reset is off. 0x300 is 3 steps,
    // so index 1 with Reset off, and 0x200 is 2 steps, so index 1 with Reset on.
    for (auto [type, id, column] :
         {std::tuple{41, &Sound_BdAcousticWaveform, 6}, std::tuple{13, &Sound_BdSharpWaveform, 4}})
    {
        SCOPED_TRACE(type);
        auto panel = make(type);
        // Both panels are read through their common base. The cast is unchecked, so a type added
        // to the list above must build a ResetWaveformPanel.
        auto& packed = static_cast<ResetWaveformPanel&>(*panel);
        auto* data = panel->getDataObject();
        // Nothing is selected before the unit's waveform is shown: nothing is sent.
        data->setValueFromMachine(*id, 0x500, false);
        // The two listener calls take the place of a click on Reset and a choice of waveform. No
        // tick has shown the 0x500 yet, so a send here would overwrite it with a value made from
        // the controls' initial state.
        packed.buttonClicked(&packed.reset);
        packed.changeListenerCallback(&packed.waveform);
        EXPECT_EQ(value(*panel, *id), 0x500);

        struct Shown
        {
            int unit;
            int index;
            bool reset;
        };
        // 3328 and 3072 are 13 and 12 steps, which would both be index 6. The index stops at 5,
        // the last one, while Reset is still read from the odd or even step: off for 13, on for
        // 12.
        for (const auto& s : {Shown{0x200, 1, true}, Shown{0x300, 1, false}, Shown{0xB00, 5, false}, Shown{0, 0, true},
                              Shown{256, 0, false}, Shown{3328, 5, false}, Shown{3072, 5, true}})
        {
            EXPECT_TRUE(refreshSendsNothing(*panel, *id, s.unit)) << s.unit;
            EXPECT_EQ(packed.waveform.getSelectedIndex(), s.index) << s.unit;
            EXPECT_EQ(packed.reset.getToggleState(), s.reset) << s.unit;
        }
        // Starts the sending part from a known state: 0 is index 0 with Reset on, so switching
        // Reset off must give 1 step, 0x100.
        data->setValueFromMachine(*id, 0, false);
        tick();
        packed.reset.setToggleState(false, juce::sendNotificationSync);
        EXPECT_EQ(value(*panel, *id), 0x100);
        packed.reset.setToggleState(true, juce::sendNotificationSync);
        EXPECT_EQ(value(*panel, *id), 0);
        // The listener is called by hand so that the send happens at once and needs no message.
        // Reset is on, so index 4 goes out as 2 * 4 = 8 steps.
        packed.waveform.setSelectedIndex(4);
        packed.changeListenerCallback(&packed.waveform);
        EXPECT_EQ(value(*panel, *id), 8 * 256);

        data->setValueFromMachine(*id, 0x500, false); // the third waveform, Reset off
        tick();
        // The switch must keep the waveform it finds. Index 2 gives 2 * 2 = 4 steps, 1024, with
        // Reset on and 5 steps, 1280, with it off again.
        packed.reset.setToggleState(true, juce::sendNotificationSync);
        EXPECT_EQ(value(*panel, *id), 1024);
        packed.reset.setToggleState(false, juce::sendNotificationSync);
        EXPECT_EQ(value(*panel, *id), 1280);

        // A click on the lit button sends the value again.
        data->setValueFromMachine(*id, 0x100, false);
        // The stored 0x100 has not been ticked into the panel, so button 2 is still the lit one
        // and the value can return to 1280 through this click alone.
        packed.waveform.waveformButtons[2]->triggerClick();
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, *id) == 1280; }));

        const int x = column * 100;
        EXPECT_EQ(panel->getCaption(static_cast<size_t>(column))->getBounds(), juce::Rectangle<int>(x, 57, 100, 20));
        EXPECT_EQ(packed.waveform.getBounds(), juce::Rectangle<int>(x, 77, 100, 40));
        EXPECT_EQ(packed.reset.getBounds(), juce::Rectangle<int>(x + 2, 117, 96, 14));
        // A column is now 27 / 8 = 3 pixels, less than the switch's two margins of 2, so its width
        // stops at 0 instead of turning negative.
        panel->setSize(27, 200); // columns of 3 pixels
        EXPECT_EQ(packed.reset.getBounds(), juce::Rectangle<int>(column * 3 + 2, 117, 0, 14));
    }
}

TEST_F(MachinePanelTest, PackedTransientAndWaveformOfBdClassic)
{
    auto panel = make(9);
    auto& classic = static_cast<BassDrumClassicPanel&>(*panel);
    auto* data = panel->getDataObject();
    auto& level = *classic.transientLevel.slider;

    // Moving the level while the stored type is Off sends 0.
    data->setValueFromMachine(Sound_BdClassicTransient, 0x900, false);
    // No tick has followed the 0x900, so the kind box does not show it yet; as 9 steps it would be
    // item 3 at level 3. The panel sends from what its own controls hold, not from the number in
    // the data object.
    level.setValue(3.0, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_BdClassicTransient), 0);

    struct Choice
    {
        int itemId;
        double level;
        int sent;
    };
    // Item 1 is Off and sends 0 at whatever level. The other items send (item - 2) * 5 + level + 1
    // steps of 256: item 2 at level 2 is 3 steps, 0x300, item 12 at level 4 is 50 + 4 + 1 = 55
    // steps, 0x3700, and item 3 at level 0 is 6 steps.
    for (const auto& c : {Choice{1, 3.0, 0}, Choice{2, 2.0, 0x300}, Choice{12, 4.0, 0x3700}, Choice{3, 0.0, 0x600}})
    {
        // Both controls are set silently, so that the listener call below makes a single send with
        // the pair already complete.
        level.setValue(c.level, juce::dontSendNotification);
        classic.transientKind.setSelectedId(c.itemId, juce::dontSendNotification);
        classic.comboBoxChanged(&classic.transientKind);
        EXPECT_EQ(value(*panel, Sound_BdClassicTransient), c.sent) << c.itemId;
    }

    struct Shown
    {
        int unit;
        int itemId;
        double level;
        bool enabled;
    };
    // The same sum undone: 0x1100 is 17 steps, less 1 is 16, and 16 / 5 is 3 with 1 left over, so
    // item 3 + 2 = 5 at level 1. With Off the level slider is disabled, as the level does not
    // count there.
    for (const auto& s : {Shown{0x1100, 5, 1.0, true}, Shown{0, 1, 0.0, false}, Shown{0x3700, 12, 4.0, true}})
    {
        data->setValueFromMachine(Sound_BdClassicTransient, s.unit, false);
        tick();
        EXPECT_EQ(classic.transientKind.getSelectedId(), s.itemId) << s.unit;
        EXPECT_DOUBLE_EQ(level.getValue(), s.level) << s.unit;
        EXPECT_EQ(classic.transientLevel.isEnabled(), s.enabled) << s.unit;
    }
    // E2 stays stored: a level move keeps the kind.
    level.setValue(1.0, juce::sendNotificationSync);
    // Item 12 at level 1 is 10 * 5 + 1 + 1 = 52 steps. Had the kind been lost, the level move
    // would have sent 0 or another group of five.
    EXPECT_EQ(value(*panel, Sound_BdClassicTransient), 52 * 256);

    // This waveform has a parameter to itself, so its index is simply the number of steps: 0x200
    // is index 2, and index 1 sends 0x100.
    data->setValueFromMachine(Sound_BdClassicWaveform, 0x200, false);
    tick();
    EXPECT_EQ(classic.waveform.getSelectedIndex(), 2);
    classic.waveform.setSelectedIndex(1);
    classic.changeListenerCallback(&classic.waveform);
    EXPECT_EQ(value(*panel, Sound_BdClassicWaveform), 0x100);
}

TEST_F(MachinePanelTest, EachDrumTypeBuildsItsClass)
{
    struct Built
    {
        int type;
        const std::type_info& panel;
    };
    const Built built[] = {
        {8, typeid(BassDrumHardPanel)},        {10, typeid(BassDrumFMPanel)},
        {11, typeid(BassDrumPlasticPanel)},    {12, typeid(BassDrumSilkyPanel)},
        {13, typeid(BassDrumSharpPanel)},      {22, typeid(ClosedHihatClassicPanel)},
        {23, typeid(OpenHihatClassicPanel)},   {24, typeid(CymbalClassicPanel)},
        {25, typeid(CowbellClassicPanel)},     {26, typeid(ClosedHihatMetallicPanel)},
        {27, typeid(OpenHihatMetallicPanel)},  {28, typeid(CymbalMetallicPanel)},
        {29, typeid(CowbellMetallicPanel)},    {30, typeid(CymbalRidePanel)},
        {31, typeid(HihatBasicPanel)},
    };
    for (const auto& b : built)
    {
        auto panel = make(b.type);
        ASSERT_NE(panel, nullptr) << b.type;
        // typeid on a reference to a polymorphic class gives the class of the object itself. A
        // panel derived from the expected class would fail the comparison, where a dynamic_cast
        // would let it through.
        const MachinePanel& made = *panel;
        EXPECT_EQ(typeid(made), b.panel) << b.type;
        EXPECT_EQ(panel->getTable().machineType, b.type);
    }
}

TEST_F(MachinePanelTest, WaveformOfBdHard)
{
    auto panel = make(8);
    auto& hard = static_cast<BassDrumHardPanel&>(*panel);
    panel->getDataObject()->setValueFromMachine(Sound_BdHardWaveform, 0x200, false);
    tick();
    EXPECT_EQ(hard.waveform.getSelectedIndex(), 2);
    EXPECT_EQ(value(*panel, Sound_BdHardWaveform), 0x200) << "a refresh sends nothing";
    // triggerClick posts the click and returns, so the value is awaited by pumping messages. A
    // read on the very next line would still find 0x200.
    hard.waveform.waveformButtons[0]->triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_BdHardWaveform) == 0; }));
    EXPECT_EQ(hard.waveform.getSelectedIndex(), 0);
    // This selector begins at y 55 and is 70 tall, so it takes up the caption row at 57 as well as
    // the row for controls.
    EXPECT_EQ(hard.waveform.getBounds(), juce::Rectangle<int>(400, 55, 100, 70));
}

TEST_F(MachinePanelTest, ModulationTypeOfBdPlastic)
{
    auto panel = make(11);
    auto& plastic = static_cast<BassDrumPlasticPanel&>(*panel);
    BassDrumPlasticPanel::ModulationTypeComponent& selector = plastic.modulationType;
    auto* data = panel->getDataObject();
    ASSERT_EQ(selector.getNumButtons(), 2u);
    EXPECT_EQ(selector.getButton(0).getButtonText(), "0");
    EXPECT_EQ(selector.getButton(1).getButtonText(), "1");
    EXPECT_NE(dynamic_cast<widgets::ColorfulActionButton*>(&selector.getButton(1)), nullptr);

    // Whole steps choose the button, held to 0 and 1: 255 is not yet a step and shows 0, 511 shows
    // 1, 512 would be 2 and shows 1, and -300 shows 0.
    for (auto [unit, shown] : {std::pair{256, 1}, std::pair{1, 0}, std::pair{255, 0}, std::pair{511, 1},
                               std::pair{0, 0}, std::pair{512, 1}, std::pair{-300, 0}})
    {
        EXPECT_TRUE(refreshSendsNothing(*panel, Sound_BdPlasticModulationType, unit)) << unit;
        EXPECT_EQ(selector.getSelectedIndex(), shown) << unit;
        EXPECT_EQ(selector.getButton(static_cast<size_t>(shown)).getToggleState(), true) << unit;
        EXPECT_EQ(selector.getButton(static_cast<size_t>(1 - shown)).getToggleState(), false) << unit;
    }
    selector.getButton(1).triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_BdPlasticModulationType) == 256; }));
    // Stored without a tick, so button 1 stays lit, and a resent 256 can be told from the 256 of
    // the click before.
    data->setValueFromMachine(Sound_BdPlasticModulationType, 0x7F00, false);
    selector.getButton(1).triggerClick(); // the lit one: sent again
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_BdPlasticModulationType) == 256; }));

    struct Box
    {
        juce::Component* component;
        juce::Rectangle<int> at800, at7;
    };
    // The second box is for a panel 7 pixels wide, where 7 / 8 makes the columns 0 wide and fixed
    // offsets are what remains: a caption reaching 4 pixels out on both sides becomes {-4, 8}, one
    // drawn in by 2 gets width 0. Caption 5 goes with its knob, 11 pixels beyond it on both sides:
    // 514 - 11 = 503 and 88 + 22 = 110 at 800, 14 - 11 = 3 and 0 + 22 = 22 at 7.
    const Box boxes[] = {
        {panel->getCaption(3), {302, 57, 96, 20}, {2, 57, 0, 20}},
        {panel->getCaption(4), {396, 57, 108, 20}, {-4, 57, 8, 20}},
        {&selector, {400, 85, 100, 64}, {0, 85, 0, 64}},
        {panel->getCaption(5), {503, 57, 110, 20}, {3, 57, 22, 20}},
        {panel->getControl(5), {514, 77, 88, 54}, {14, 77, 0, 54}},
        {panel->getCaption(6), {602, 57, 96, 20}, {2, 57, 0, 20}},
        {panel->getControl(7), {700, 77, 100, 57}, {0, 77, 0, 57}},
    };
    // Going back to 800 shows that the boxes follow from the current size alone and that a width
    // once held to 0 does not stick.
    for (int width : {800, 7, 800})
    {
        panel->setSize(width, 200);
        for (const auto& b : boxes)
            EXPECT_EQ(b.component->getBounds(), width == 800 ? b.at800 : b.at7) << width;
    }
    // An odd width cannot be split evenly. At 101 both buttons come out 48 wide, at 103 the first
    // gets 50 and the second 49.
    for (auto [width, first, second] : {std::tuple{101, 48, 48}, std::tuple{103, 50, 49}})
    {
        selector.setSize(width, 64);
        EXPECT_EQ(selector.getButton(0).getBounds(), juce::Rectangle<int>(1, 1, first, 28)) << width;
        EXPECT_EQ(selector.getButton(1).getWidth(), second) << width;
    }
}

TEST_F(MachinePanelTest, ColumnsOfBdFm)
{
    auto panel = make(10);
    struct Size
    {
        int width;
        std::vector<int> xs, widths;
    };
    // The sixth column is 4 pixels wider and the seventh 4 narrower. At 24 a column is 3 wide: the
    // sixth runs from 15 to 22, the seventh would be 3 - 4 and gets 0, and the last takes the 2
    // pixels left up to 24. At 0 nothing is left to share out, so the extra 4 vanish too.
    for (const auto& s : {Size{800, {0, 100, 200, 300, 400, 500, 604, 700}, {100, 100, 100, 100, 100, 104, 96, 100}},
                          Size{24, {0, 3, 6, 9, 12, 15, 22, 22}, {3, 3, 3, 3, 3, 7, 0, 2}},
                          Size{0, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}}})
    {
        panel->setSize(s.width, 200);
        for (size_t i = 0; i < 8; ++i)
        {
            EXPECT_EQ(panel->getControl(i)->getX(), s.xs[i]) << s.width << " column " << i;
            EXPECT_EQ(panel->getControl(i)->getWidth(), s.widths[i]) << s.width << " column " << i;
        }
    }
    panel->setSize(800, 200);
    // The caption reaches 8 pixels into both neighbouring columns: 200 - 8 = 192 and 100 + 16 =
    // 116.
    EXPECT_EQ(panel->getCaption(2)->getBounds(), juce::Rectangle<int>(192, 57, 116, 20));
}

TEST_F(MachinePanelTest, OscResetOfHhBasic)
{
    auto panel = make(31);
    auto& basic = static_cast<HihatBasicPanel&>(*panel);
    // The switch reads as on from one whole step: 128 is half a step and shows off, 0x7F00 shows
    // on. The last row leaves it off, so the click below has to turn it on. What the switch itself
    // sends is 256 or 0.
    for (auto [unit, on] : {std::pair{256, true}, std::pair{128, false}, std::pair{0x7F00, true}, std::pair{0, false}})
    {
        EXPECT_TRUE(refreshSendsNothing(*panel, Sound_HhBasicOscReset, unit)) << unit;
        EXPECT_EQ(basic.oscReset.getToggleState(), on) << unit;
    }
    basic.oscReset.triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_HhBasicOscReset) == 256; }));
    EXPECT_TRUE(basic.oscReset.getToggleState());
    basic.oscReset.setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_HhBasicOscReset), 0);

    EXPECT_TRUE(basic.oscReset.vertical);
    EXPECT_EQ(basic.oscReset.getButtonText(), "");
    EXPECT_EQ(panel->getCaption(4)->getText(), "Osc Reset");
    EXPECT_EQ(basic.oscReset.getBounds(), juce::Rectangle<int>(400, 77, 100, 32));
    EXPECT_EQ(panel->getCaption(2)->getBounds(), juce::Rectangle<int>(192, 57, 116, 20));
    // Rows are placed from the middle of the panel, captions at height / 2 - 43 and controls 20
    // below. Height 80 gives 40 - 43 = -3 and 17, as height 200 gives 57 and 77. The columns are 0
    // wide here, so the caption keeps nothing but its 8 extra pixels on either side.
    panel->setSize(7, 80);
    EXPECT_EQ(panel->getCaption(2)->getBounds(), juce::Rectangle<int>(-8, -3, 16, 20));
    EXPECT_EQ(basic.oscReset.getBounds(), juce::Rectangle<int>(0, 17, 0, 32));
}

TEST_F(MachinePanelTest, RideTypeOfCyRide)
{
    auto panel = make(30);
    auto& ride = static_cast<CymbalRidePanel&>(*panel);
    CymbalRidePanel::RideTypeComponent& selector = ride.rideType;
    auto* data = panel->getDataObject();
    EXPECT_EQ(selector.getBounds(), juce::Rectangle<int>(100, 79, 100, 64));
    ASSERT_EQ(selector.getNumButtons(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(selector.getButton(i).getButtonText(), juce::String::charToString(static_cast<char>('A' + i)));
        // The selector's 100 pixels make four cells of 25, with a margin of 1 around the button:
        // "D" starts at 1 + 75 = 76 and is 23 wide.
        EXPECT_EQ(selector.getButton(i).getBounds(), juce::Rectangle<int>(1 + 25 * static_cast<int>(i), 1, 23, 28));
    }
    EXPECT_EQ(selector.getSelectedIndex(), 0) << "A until the first refresh";
    // One step of 256 for each letter, so 256 must light "B". The value is read back to see that
    // the tick did not send the initial "A" over it.
    data->setValueFromMachine(Sound_CyRideType, 256, false);
    tick();
    EXPECT_EQ(selector.getSelectedIndex(), 1);
    EXPECT_EQ(value(*panel, Sound_CyRideType), 256);

    // 1024 is 4 steps, one past "D", and shows "D", as 0x7F00 does; -256 shows "A". The list ends
    // on 512 so that the click below finds "C" lit and has to switch it off.
    for (auto [unit, shown] : {std::pair{512, 2}, std::pair{1024, 3}, std::pair{0x7F00, 3}, std::pair{-256, 0},
                               std::pair{256, 1}, std::pair{512, 2}})
    {
        EXPECT_TRUE(refreshSendsNothing(*panel, Sound_CyRideType, unit)) << unit;
        EXPECT_EQ(selector.getSelectedIndex(), shown) << unit;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(selector.getButton(i).getToggleState(), static_cast<int>(i) == shown) << unit << " " << i;
    }
    // The click lights "D" at once; the value leaves when the message arrives.
    selector.buttonClicked(&selector.getButton(3));
    EXPECT_TRUE(selector.getButton(3).getToggleState());
    EXPECT_FALSE(selector.getButton(2).getToggleState());
    // Still the 256 stored before the loop: the refreshes went straight to the panel and left the
    // data object alone, and the click's message has not been delivered yet.
    EXPECT_EQ(value(*panel, Sound_CyRideType), 256);
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_CyRideType) == 768; }));
    EXPECT_EQ(selector.getTooltip(), selector.getButton(0).getTooltip());
    EXPECT_TRUE(selector.getTooltip().startsWith("Selects different sets"));
}

TEST_F(MachinePanelTest, CaptionOfCyMetallicAndColumnsOfShortPanels)
{
    auto metallic = make(28);
    EXPECT_EQ(metallic->getCaption(2)->getBounds(), juce::Rectangle<int>(196, 57, 108, 20));
    // Fewer than eight columns fill only the left of the panel.
    for (auto [type, right] : {std::pair{23, 400}, std::pair{27, 300}, std::pair{25, 400}, std::pair{24, 500}})
    {
        auto panel = make(type);
        const auto last = panel->getTable().columns.size() - 1;
        EXPECT_EQ(panel->getControl(last)->getRight(), right) << type;
        // Right of the last control the search must find the panel itself, which means that no
        // child lies there. The right edges are the number of columns times 100: type 27 has
        // three, hence 300.
        EXPECT_EQ(panel->getComponentAt(right + 50, 100), panel.get()) << type;
    }
    auto cowbell = make(25);
    // Columns are 400 / 8 = 50 wide and the middle is at 70, so captions go to 70 - 43 = 27 and
    // controls to 47. The heights of 20 and 54 do not scale with the panel.
    cowbell->setSize(400, 140);
    EXPECT_EQ(cowbell->getCaption(3)->getBounds(), juce::Rectangle<int>(150, 27, 50, 20));
    EXPECT_EQ(cowbell->getControl(2)->getBounds(), juce::Rectangle<int>(100, 47, 50, 54));
}

TEST_F(MachinePanelTest, TrackChoosesTheDataObject)
{
    for (int type : kPanelTypes)
        for (auto [track, expected] : {std::pair{12, 12}, std::pair{99, 11}, std::pair{-1, 0}, std::pair{9, 9}})
        {
            // Track 12, the FX track, is taken as given, but 99 falls back to 11, the last sound
            // track, and not to 12; -1 falls back to 0.
            auto panel = make(type, track);
            EXPECT_EQ(panel->getDataObject(), &kit.getTrackDataObject(expected)) << type << " " << track;
            tick();
            panel->timerCallback();
            // The FX track holds none of the machine's values: its controls show (0, 0).
            if (track == 12 && panel->getControl(1) != nullptr)
            {
                auto* control = panel->getControl(1);
                // Zero is shown where the range allows it, so a bipolar knob rests at 0 and not at
                // its minimum. A knob whose range starts above 0 rests on that minimum instead.
                EXPECT_EQ(control->getValue(), std::max(0.0, control->getMinimum()));
            }
        }
    // Type 0 belongs to the digital factory, so the analog one must answer null, not a panel for
    // some other machine.
    EXPECT_EQ(makeAnalogMachinePanel(0, *rig.processor, 0), nullptr);
}

TEST_F(MachinePanelTest, RightClickOpensTheMenuOfTheControlUnderThePointer)
{
    RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped(runner);
    struct Click
    {
        int type;
        juce::Point<int> at;
        juce::ModifierKeys::Flags button;
        const juce::Identifier* opens; // nullptr: no menu
    };
    // Points are in panel coordinates, and several sit where boxes overlap or leave a gap. For
    // type 16, x 199 is in the second column but on the third one's caption, which starts at 198.
    // For type 11 the knob starts at 514, so 505 finds the bare panel. For type 40 the waveform
    // knob spans 96 to 204, yet 98 must still open the tune's menu, while 202 opens the waveform's
    // and 206 the speed's.
    const Click clicks[] = {
        {41, {150, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_BdAcousticSweepTime},
        {41, {650, 123}, juce::ModifierKeys::rightButtonModifier, &Sound_BdAcousticWaveform}, // Reset button
        {41, {650, 90}, juce::ModifierKeys::rightButtonModifier, &Sound_BdAcousticWaveform},  // selector
        {41, {750, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_BdAcousticLevel},
        {41, {150, 60}, juce::ModifierKeys::rightButtonModifier, nullptr}, // caption
        {41, {150, 190}, juce::ModifierKeys::rightButtonModifier, nullptr}, // below the controls
        {41, {150, 100}, juce::ModifierKeys::leftButtonModifier, nullptr},
        {9, {650, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_BdClassicTransient}, // level slider
        {9, {612, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_BdClassicTransient}, // combo box
        {9, {450, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_BdClassicWaveform},
        {15, {250, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_SdClassicOscBalance},
        {16, {199, 60}, juce::ModifierKeys::rightButtonModifier, nullptr}, // a caption past its column
        {17, {595, 60}, juce::ModifierKeys::rightButtonModifier, nullptr},
        {42, {50, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_SdAcousticTune},
        {13, {450, 123}, juce::ModifierKeys::rightButtonModifier, &Sound_BdSharpWaveform}, // Reset button
        {13, {450, 90}, juce::ModifierKeys::rightButtonModifier, &Sound_BdSharpWaveform},  // selector
        {8, {450, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_BdHardWaveform},
        {11, {425, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_BdPlasticModulationType}, // "0"
        {11, {475, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_BdPlasticModulationType}, // "1"
        {11, {560, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_BdPlasticModulationLevel},
        {11, {505, 100}, juce::ModifierKeys::rightButtonModifier, nullptr}, // left of the moved knob
        {30, {188, 90}, juce::ModifierKeys::rightButtonModifier, &Sound_CyRideType}, // "D"
        {30, {150, 60}, juce::ModifierKeys::rightButtonModifier, nullptr},           // its caption
        {31, {450, 90}, juce::ModifierKeys::rightButtonModifier, &Sound_HhBasicOscReset},
        {31, {450, 120}, juce::ModifierKeys::rightButtonModifier, nullptr}, // below the switch
        {10, {650, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_BdFmFmAmount},
        {39, {450, 144}, juce::ModifierKeys::rightButtonModifier, nullptr}, // Reset switch
        {39, {430, 90}, juce::ModifierKeys::rightButtonModifier, &Sound_VCOWaveform1},
        {39, {560, 145}, juce::ModifierKeys::rightButtonModifier, &Sound_VCOWaveform2},
        {40, {98, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_SyChipTune}, // under the waveform knob's edge
        {40, {102, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_SyChipWaveform},
        {40, {202, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_SyChipWaveform},
        {40, {206, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_SyChipSpeed},
        {20, {450, 100}, juce::ModifierKeys::rightButtonModifier, &Sound_DVCOOscConfig},
    };
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(juce::String(c.type) + " at " + c.at.toString());
        auto panel = make(c.type);
        tick();
        // One runner serves the whole loop, so its count starts over for each click.
        runner.shown = 0;
        auto* target = panel->getComponentAt(c.at);
        ASSERT_NE(target, nullptr);
        // The event is built on the component under the point, in that component's own
        // coordinates, and handed to the panel, which has to work out from it which parameter was
        // meant.
        panel->mouseDown(clickAt(*target, target->getLocalPoint(panel.get(), c.at), c.button));
        if (c.opens == nullptr)
        {
            EXPECT_EQ(runner.shown, 0);
            continue;
        }
        ASSERT_EQ(runner.shown, 1);
        EXPECT_EQ(panel->getPopupMenu().getParameterName(), c.opens->toString());
        int fallback = -1;
        ASSERT_TRUE(panel->getDataObject()->getDefaultValue(*c.opens, fallback));
        // Stores something other than the default first, 0x100 where the default is 0 and 0
        // elsewhere, so that finding the default afterwards proves that the reset sent it.
        panel->getDataObject()->setValueFromMachine(*c.opens, fallback == 0 ? 0x100 : 0, false);
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(value(*panel, *c.opens), fallback) << "reset sends the default unchanged";
    }
}

TEST_F(MachinePanelTest, DoubleClickReturnsToTheDefaultInControlUnits)
{
    for (int type : kPanelTypes)
    {
        auto panel = make(type);
        const auto& columns = panel->getTable().columns;
        for (size_t i = 0; i < columns.size(); ++i)
        {
            // Null where the column has no slider, as with a selector; there is no double-click
            // value to check then.
            auto* control = panel->getControl(i);
            if (control == nullptr)
                continue;
            int fallback = 0;
            ASSERT_TRUE(panel->getDataObject()->getDefaultValue(*columns[i].id, fallback));
            // The default is kept in the unit's numbers, but the knob returns to a value on its
            // own scale. A default of 0x4000 would be 0 on a tune, 16384 on a high-resolution
            // knob, 64 - 64 = 0 on a bipolar knob and 64 on a plain one. The divisions drop the
            // remainder, just as a refresh does.
            const double expected = isTune(columns[i].kind)                       ? fallback - 0x4000
                                    : columns[i].kind == ControlKind::highRes     ? fallback
                                    : columns[i].kind == ControlKind::bipolarKnob ? fallback / 256 - 64
                                                                                  : fallback / 256;
            EXPECT_TRUE(control->isDoubleClickReturnEnabled()) << columns[i].id->toString();
            EXPECT_DOUBLE_EQ(control->getDoubleClickReturnValue(), expected) << columns[i].id->toString();
        }
    }
}

TEST_F(MachinePanelTest, ModulationPairAndHighlightFade)
{
    auto panel = make(9);
    tick();
    auto* knob = dynamic_cast<widgets::BaseKnob*>(panel->getControl(3));
    ASSERT_NE(knob, nullptr);
    const auto info = panel->getDataObject()->getParameterInfo(Sound_BdClassicDecayTime);
    ASSERT_TRUE(info);
    // Modulation states are filed by destination code and not by parameter, so the code is fetched
    // from the parameter table first. It must not be negative, since it is used as the slot below.
    const int slot = getParameterTableEntry(info->logicalNumber).destinationCode;
    ASSERT_GE(slot, 0);
    auto& states = rig.processor->getModulationStates(9);
    states.setValue(slot, 0.5f);
    states.accumulate();
    const auto range = states.getRange(slot);
    // Makes sure that there is something to show. With both ends at 0 the comparisons below could
    // pass without the panel having read the modulation.
    ASSERT_TRUE(range.first != 0.0f || range.second != 0.0f);
    panel->timerCallback();
    EXPECT_FLOAT_EQ(knob->modulationValues[0], range.first);
    // The second figure is the larger of the two ends, so the knob's pair stays in order even if
    // the range comes with its second end below the first.
    EXPECT_FLOAT_EQ(knob->modulationValues[1], std::max(range.first, range.second));
    EXPECT_TRUE(states.isShown(slot));

    // A new value from the unit lights the knob; it fades over 30 ticks.
    panel->getDataObject()->setValueFromMachine(Sound_BdClassicDecayTime, 0x2100, false);
    tick();
    EXPECT_FLOAT_EQ(knob->changeHighlight, 1.0f);
    // Fifteen of the thirty ticks leave half the light, so the fade is even, about 1 / 30 a tick.
    // The tolerances here and below leave room for float rounding.
    for (int i = 0; i < 15; ++i)
        panel->timerCallback();
    EXPECT_NEAR(knob->changeHighlight, 0.5f, 1e-4f);
    for (int i = 0; i < 15; ++i)
        panel->timerCallback();
    EXPECT_LE(knob->changeHighlight, 1e-4f);
}

TEST_F(MachinePanelTest, GridFollowsTheSize)
{
    struct Size
    {
        int w, h;
        int y0, c;
    };
    // 807 / 8 is still 100, so the 7 pixels over stay unused at the right. At 0 x 0 the columns
    // are 0 wide and the caption row lands at 0 - 43, above the panel.
    for (const auto& s : {Size{800, 200, 57, 100}, Size{807, 200, 57, 100}, Size{0, 0, -43, 0}})
        for (int type : kPanelTypes)
        {
            auto panel = make(type);
            panel->setSize(s.w, s.h);
            SCOPED_TRACE(juce::String(type) + " " + juce::String(s.w));
            EXPECT_EQ(panel->getCaption(0)->getBounds(), juce::Rectangle<int>(0, s.y0, s.c, 20));
            // A selector in the second column has its own box; SY CHIP's waveform knob reaches into its neighbours.
            if (panel->getControl(1) != nullptr && type != kChipType)
            {
                EXPECT_EQ(panel->getControl(1)->getBounds(), juce::Rectangle<int>(s.c, s.y0 + 20, s.c, 54));
            }
            const auto last = panel->getTable().columns.size() - 1;
            const int lastX = static_cast<int>(last) * s.c;
            // An overdrive control is 57 pixels tall, 3 more than the usual 54.
            const int lastHeight = panel->getTable().columns[last].kind == ControlKind::overdrive ? 57 : 54;
            EXPECT_EQ(panel->getControl(last)->getBounds(), juce::Rectangle<int>(lastX, s.y0 + 20, s.c, lastHeight));
            // A last index of 6 means seven columns, and x 750 then falls in the place of the
            // eighth at both 800 and 807. At width 0 there is no such place to look at.
            if (s.w > 0 && last == 6)
            {
                EXPECT_EQ(panel->getComponentAt(750, 100), panel.get()) << "the eighth column stays empty";
            }
        }
    auto panel = make(9);
    auto& classic = static_cast<BassDrumClassicPanel&>(*panel);
    EXPECT_EQ(classic.waveform.getBounds(), juce::Rectangle<int>(400, 55, 100, 70));
    EXPECT_EQ(classic.transientKind.getBounds(), juce::Rectangle<int>(602, 86, 52, 24));
    // The level slider overlaps the kind box by 6 pixels: the box ends at 602 + 52 = 654 and the
    // slider begins at 648.
    EXPECT_EQ(classic.transientLevel.getBounds(), juce::Rectangle<int>(648, 60, 60, 76));
    struct Caption
    {
        int type, width;
        size_t column;
        juce::Rectangle<int> box;
    };
    // Captions grow or shrink by a fixed number of pixels, which is what remains at width 7, where
    // columns are 0 wide. At 71 a column is 8 wide: the sixth starts at 40, the caption 4 further
    // in at 44, and 8 - 8 leaves it no width.
    for (const auto& c : {Caption{16, 800, 2, {198, 57, 104, 20}}, Caption{17, 800, 5, {504, 57, 92, 20}},
                          Caption{17, 800, 6, {594, 57, 112, 20}}, Caption{16, 7, 2, {-2, 57, 4, 20}},
                          Caption{17, 7, 6, {-6, 57, 12, 20}}, Caption{17, 71, 5, {44, 57, 0, 20}}})
    {
        auto captioned = make(c.type);
        captioned->setSize(c.width, 200);
        EXPECT_EQ(captioned->getCaption(c.column)->getBounds(), c.box) << c.type << " " << c.width;
    }
    auto other = make(41);
    auto& acoustic = static_cast<BassDrumAcousticPanel&>(*other);
    EXPECT_EQ(acoustic.waveform.getBounds(), juce::Rectangle<int>(600, 77, 100, 40));
    EXPECT_EQ(acoustic.reset.getBounds(), juce::Rectangle<int>(602, 117, 96, 14));
}

TEST_F(MachinePanelTest, RimshotSymmetryIsWatchedButNotShown)
{
    for (auto [type, symmetry] : {std::pair{19, &Sound_RsClassicSymmetry}, std::pair{18, &Sound_RsHardSymmetry}})
    {
        auto panel = make(type);
        tick();
        std::vector<double> before;
        for (size_t i = 0; i < panel->getTable().columns.size(); ++i)
            before.push_back(panel->getControl(i)->getValue());
        // The symmetry has no column, so its change must pass through the update without moving a
        // control. Reading the 0x7F00 back at the end shows that the panel sent nothing over it
        // either.
        panel->getDataObject()->setValueFromMachine(*symmetry, 0x7F00, false);
        tick();
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(panel->getControl(i)->getValue(), before[i]) << type << " column " << i;
        EXPECT_EQ(value(*panel, *symmetry), 0x7F00);
    }
}

// Knobs heard by the panel light up when the user turns them; knobs that
// send through their own function light up only for the unit's values.
TEST_F(MachinePanelTest, UserTurnsLightOnlyListenerBoundKnobs)
{
    struct Turn
    {
        int type;
        size_t column;
        bool lights;
    };
    for (const auto& t : {Turn{15, 1, true}, Turn{42, 3, false}, Turn{9, 1, true}, Turn{41, 1, false},
                          Turn{21, 1, true}, Turn{43, 6, false}, Turn{40, 3, false}, Turn{20, 2, true}, Turn{39, 3, false}})
    {
        auto panel = make(t.type);
        tick();
        auto* knob = dynamic_cast<widgets::BaseKnob*>(panel->getControl(t.column));
        ASSERT_NE(knob, nullptr);
        // The first tick may have lit the knob. Forty timer calls are more than the thirty a fade
        // takes, so the highlight has settled before the turn is judged.
        for (int i = 0; i < 40; ++i)
            panel->timerCallback();
        const float before = knob->changeHighlight;
        // Set silently to 10 first so that 11 is a real change, since a slider set to the value it
        // already holds notifies nobody. The turn must store 11 * 256 = 2816 whether the knob
        // lights or not.
        knob->setValue(10.0, juce::dontSendNotification);
        knob->setValue(11.0, juce::sendNotificationSync);
        EXPECT_EQ(value(*panel, *panel->getTable().columns[t.column].id), 2816) << t.type;
        if (t.lights)
            EXPECT_FLOAT_EQ(knob->changeHighlight, 1.0f) << t.type;
        else
            EXPECT_FLOAT_EQ(knob->changeHighlight, before) << t.type;
    }
}

TEST_F(MachinePanelTest, SnapshotsShowEveryControl)
{
    testing::ScopedLook scopedLook;
    for (int type : kPanelTypes)
    {
        auto panel = make(type);
        // Comes before the picture, so that the controls are drawn with the stored values and not
        // in their initial state.
        tick();
        testing::expectSnapshotShowsEveryColumn(*panel, juce::File(LINQORA_SNAPSHOT_FOLDER));
    }
}
TEST_F(MachinePanelTest, HihatLabFrequenciesShowHalfTheDeviceValueAndTakeTypedFigures)
{
    HihatLabCommonPanel::FrequencyKnob knob("Osc1 Freq");
    // The text is half the device value with the fraction dropped: 881 reads 440, 1001.7 reads 500
    // and 1 reads 0. The top, 32512, reads 16256.
    for (auto [at, text] : {std::pair{32512.0, "16256"}, std::pair{1001.7, "500"}, std::pair{1.0, "0"},
                            std::pair{0.0, "0"}, std::pair{881.0, "440"}})
        EXPECT_EQ(knob.getTextFromValue(at), text) << at;

    auto panel = make(kHihatLabType);
    tick();
    // The cast to a reference throws when the control is of another class, so no null check is
    // needed after it.
    auto& oscillator = dynamic_cast<HihatLabCommonPanel::FrequencyKnob&>(*panel->getControl(1));
    struct Typed
    {
        const char* text;
        int sent;
    };
    // A typed figure is doubled and then held to 0 to 32512: 440 sends 880, 20000 would be 40000
    // and sends 32512, and -5 sends 0. The slider must land on the number sent, not on the one
    // typed.
    for (const auto& t : {Typed{"440", 880}, Typed{"20000", 32512}, Typed{"-5", 0}, Typed{"16256", 32512}})
    {
        oscillator.highResLabel.setText(t.text, juce::sendNotificationSync);
        EXPECT_EQ(value(*panel, Sound_HhLabTune2), t.sent) << t.text;
        EXPECT_DOUBLE_EQ(oscillator.getValue(), t.sent) << t.text;
    }
    // Odd device values stay odd; the read-out drops the half.
    panel->getDataObject()->setValueFromMachine(Sound_HhLabTune2, 881, false);
    tick();
    EXPECT_DOUBLE_EQ(oscillator.getValue(), 881.0);
    EXPECT_EQ(oscillator.highResLabel.getText(), "440");
    // Showing 440 must not lead to 2 * 440 = 880 being written back over the odd 881.
    EXPECT_EQ(value(*panel, Sound_HhLabTune2), 881);

    // A double-click default is the device value itself.
    int fallback = -1;
    ASSERT_TRUE(panel->getDataObject()->getDefaultValue(Sound_HhLabTune2, fallback));
    EXPECT_DOUBLE_EQ(oscillator.getDoubleClickReturnValue(), fallback);
}

// The common panel names no parameter: it edits whatever it is given.
TEST_F(MachinePanelTest, HihatLabCommonPanelUsesTheIdentifiersItIsGiven)
{
    // The tunes are passed from 6 down to 1, so that a panel with fixed identifiers of its own
    // would be found out. The first column then edits Sound_HhLabTune6 and the sixth
    // Sound_HhLabTune1, while the captions go on counting from 1.
    HihatLabCommonPanel panel(*rig.processor, 9, machineParameterIds[kHihatLabType], Sound_HhLabLevel,
                              Sound_HhLabDecay, Sound_HhLabTune6, Sound_HhLabTune5, Sound_HhLabTune4,
                              Sound_HhLabTune3, Sound_HhLabTune2, Sound_HhLabTune1);
    panel.setSize(800, 200);
    tick();
    panel.getControl(0)->setValue(1234.0, juce::sendNotificationSync);
    EXPECT_EQ(value(panel, Sound_HhLabTune6), 1234);
    panel.getDataObject()->setValueFromMachine(Sound_HhLabTune1, 700, false);
    tick();
    EXPECT_DOUBLE_EQ(panel.getControl(5)->getValue(), 700.0);
    EXPECT_EQ(panel.getCaption(5)->getText(), "Osc. 6 Freq.");
}

TEST_F(MachinePanelTest, DisablePanelIsBackgroundOnlyAndIgnoresClicks)
{
    RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped(runner);
    auto panel = make(kNoMachineType);
    ASSERT_NE(dynamic_cast<NoMachinePanel*>(panel.get()), nullptr);
    EXPECT_EQ(panel->getNumChildComponents(), 0);
    // The picture is compared pixel by pixel, at a small odd size as well, so that a stray border
    // or line would be found wherever it falls.
    for (auto [w, h] : {std::pair{800, 200}, std::pair{13, 7}})
    {
        panel->setSize(w, h);
        const auto image = panel->createComponentSnapshot(panel->getLocalBounds(), true, 1.0f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(image.getPixelAt(x, y).getARGB(), MachinePanel::kBackground) << x << " " << y;
    }
    juce::Component parent;
    parent.setSize(800, 200);
    parent.setVisible(true);
    parent.addAndMakeVisible(*panel);
    panel->setBounds(parent.getLocalBounds());
    EXPECT_EQ(parent.getComponentAt(400, 100), &parent) << "clicks pass through";
    // The search above no longer finds the panel, so the handler is called directly: it must open
    // no menu even if an event does reach it.
    panel->mouseDown(clickAt(*panel, {400, 100}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(runner.shown, 0);
    // A panel without controls has no highlight or modulation to keep up, so its timer must not be
    // left running.
    EXPECT_FALSE(panel->isTimerRunning());
}
TEST_F(MachinePanelTest, SyRawWaveformsCarryTheResetSwitch)
{
    auto panel = make(kVcoType);
    auto& vco = static_cast<VCOPanel&>(*panel);
    auto* data = panel->getDataObject();
    EXPECT_EQ(vco.hue, 6);
    struct Shown
    {
        const juce::Identifier* id;
        int unit;
        int lit; // the button on
        bool reset;
    };
    // Oscillator 1 counts 0 to 5 with Reset off and 6 to 11 with it on: 8 is button 2 with Reset,
    // 6 is button 0 with Reset, 5 is button 5 without. Oscillator 2 has no such offset, so 6 is
    // its seventh button. Its two rows expect Reset off because the third row left it so, which
    // shows that oscillator 2 does not touch the switch.
    const Shown shown[] = {
        {&Sound_VCOWaveform1, 8 * 256, 2, true},  {&Sound_VCOWaveform1, 6 * 256, 0, true},
        {&Sound_VCOWaveform1, 5 * 256, 5, false}, {&Sound_VCOWaveform2, 6 * 256, 6, false},
        {&Sound_VCOWaveform2, 3 * 256, 3, false},
    };
    for (const auto& s : shown)
    {
        data->setValueFromMachine(*s.id, s.unit, false);
        tick();
        auto& selector = s.id == &Sound_VCOWaveform1 ? vco.oscillator1 : vco.oscillator2;
        EXPECT_EQ(selector.selectedIndex, s.lit) << s.unit;
        for (int i = 0; i < selector.buttons.size(); ++i)
            EXPECT_EQ(selector.buttons[i]->getToggleState(), i == s.lit) << s.unit << " button " << i;
        EXPECT_EQ(vco.reset.getToggleState(), s.reset) << s.unit;
        EXPECT_EQ(value(*panel, *s.id), s.unit) << "a refresh sends nothing";
    }

    // Reset on with the square: 11 x 256, at once.
    vco.reset.setToggleState(true, juce::sendNotificationSync);
    // Button 5 of oscillator 1 is still lit from the third row, so 5 + 6 = 11 steps go out.
    EXPECT_EQ(value(*panel, Sound_VCOWaveform1), 11 * 256);

    // A click goes out when its message arrives; the lit button sends again.
    for (int i : {1, 1})
    {
        vco.oscillator1.buttonClicked(vco.oscillator1.buttons[i]);
        // Cleared between the click and its message, so the value read afterwards must have come
        // with that message. Reset is on, so button 1 sends 6 + 1 = 7 steps, and it must do so
        // again in the second round, when it is already lit.
        data->setValueFromMachine(Sound_VCOWaveform1, 0, false);
        vco.oscillator1.dispatchPendingMessages();
        EXPECT_EQ(value(*panel, Sound_VCOWaveform1), (6 + i) * 256);
    }
    // Reset is still on but belongs to oscillator 1 and adds nothing here: button 6 sends 6 steps.
    vco.oscillator2.buttonClicked(vco.oscillator2.buttons[6]);
    vco.oscillator2.dispatchPendingMessages();
    EXPECT_EQ(value(*panel, Sound_VCOWaveform2), 6 * 256);

    // A value naming no button (the model keeps the unit's range, so it comes
    // straight) leaves the lit one, and Reset then sends nothing.
    data->setValueFromMachine(Sound_VCOWaveform1, 4 * 256, false);
    tick();
    // 12 less the 6 for Reset is index 6, one past oscillator 1's last button. Reset lights up and
    // the buttons stay on 4, but the selected index becomes 6, so switching Reset off has no valid
    // waveform to send and the stored 4 * 256 stays.
    panel->valueChanged(data, Sound_VCOWaveform1, 12 * 256);
    EXPECT_TRUE(vco.oscillator1.buttons[4]->getToggleState());
    EXPECT_TRUE(vco.reset.getToggleState());
    vco.reset.setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_VCOWaveform1), 4 * 256);
    vco.oscillator1.setSelectedIndex(-1);
    EXPECT_EQ(vco.oscillator1.selectedIndex, 6) << "a negative index is ignored";
}

TEST_F(MachinePanelTest, WaveformSelectorRowsAndSyRawBounds)
{
    struct Grid
    {
        int buttons, w, h;
        int index;
        juce::Rectangle<int> box;
    };
    // Two buttons share a row, in cells half the selector's width and 19 high, with a margin of 1.
    // Button 5 is on the right of the third row, at 46 + 1 and 38 + 1, and a seventh button opens
    // a fourth row at 57 + 1. At width 3 the cells are 1 pixel wide, so the second starts at 2 and
    // the buttons have width 0.
    const Grid grids[] = {
        {6, 92, 58, 0, {1, 1, 44, 17}},  {6, 92, 58, 1, {47, 1, 44, 17}}, {6, 92, 58, 5, {47, 39, 44, 17}},
        {7, 92, 78, 6, {1, 58, 44, 17}}, {6, 3, 58, 0, {1, 1, 0, 17}},    {6, 3, 58, 1, {2, 1, 0, 17}},
    };
    for (const auto& g : grids)
    {
        WaveformSelector selector;
        for (int i = 0; i < g.buttons; ++i)
            selector.addButton("X", {});
        selector.setSize(g.w, g.h);
        EXPECT_EQ(selector.buttons[g.index]->getBounds(), g.box) << g.buttons << " " << g.w << " " << g.index;
    }

    auto panel = make(kVcoType);
    auto& vco = static_cast<VCOPanel&>(*panel);
    // The selectors sit 4 pixels inside their columns and the switch 6, hence the widths 100 - 8
    // and 100 - 12. The switch starts 2 pixels below oscillator 1, at 77 + 58 + 2 = 137.
    // Oscillator 2 has a row more and reaches down to 155.
    EXPECT_EQ(vco.oscillator1.getBounds(), juce::Rectangle<int>(404, 77, 92, 58));
    EXPECT_EQ(vco.reset.getBounds(), juce::Rectangle<int>(406, 137, 88, 14));
    EXPECT_EQ(vco.oscillator2.getBounds(), juce::Rectangle<int>(504, 77, 92, 78));
    // With no width the margins still move x to 4 and 6, while widths stop at 0 and heights stay.
    // The vertical positions drop by 100, half the lost height: 77 becomes -23 and 137 becomes 37.
    panel->setSize(0, 0);
    EXPECT_EQ(vco.oscillator1.getBounds(), juce::Rectangle<int>(4, -23, 0, 58));
    EXPECT_EQ(vco.oscillator2.getBounds(), juce::Rectangle<int>(4, -23, 0, 78));
    EXPECT_EQ(vco.reset.getBounds(), juce::Rectangle<int>(6, 37, 0, 14));
    EXPECT_EQ(vco.oscillator2.buttons[6]->getBounds(), juce::Rectangle<int>(1, 58, 0, 17));
}

TEST_F(MachinePanelTest, DualVcoDecaysReadInfAtTheTop)
{
    auto panel = make(kDualVcoType);
    for (size_t column : {2u, 3u})
    {
        auto& decay = dynamic_cast<widgets::ListKnob&>(*panel->getControl(column));
        EXPECT_EQ(decay.textFunction(126.0), "126");
        // "Inf" is just the text of the top position; the knob still sends and takes it as an
        // ordinary 127, as the table of cases above has it.
        EXPECT_EQ(decay.textFunction(127.0), "Inf");
        EXPECT_EQ(decay.getMaximum(), 127.0);
    }
    EXPECT_EQ(panel->getControl(4)->getMaximum(), 79.0);
    // Past the ranges (the model keeps the unit's, so these come straight): the controls clamp.
    panel->valueChanged(panel->getDataObject(), Sound_DVCOOscConfig, 80 * 256);
    EXPECT_DOUBLE_EQ(panel->getControl(4)->getValue(), 79.0);
    auto chip = make(kChipType);
    chip->valueChanged(chip->getDataObject(), Sound_SyChipWaveform, 128 * 256);
    chip->valueChanged(chip->getDataObject(), Sound_SyChipSpeed, 66 * 256);
    // 0 would be -64 on this knob's scale and stops at its lowest value, -24. In the same way 128
    // steps stop at 127 and 66 at 65.
    chip->valueChanged(chip->getDataObject(), Sound_SyChipOffset2, 0);
    EXPECT_DOUBLE_EQ(chip->getControl(1)->getValue(), 127.0);
    EXPECT_DOUBLE_EQ(chip->getControl(2)->getValue(), 65.0);
    EXPECT_DOUBLE_EQ(chip->getControl(4)->getValue(), -24.0);
}

TEST_F(MachinePanelTest, SyChipTexts)
{
    struct Text
    {
        double value;
        const char* waveform;
        const char* speed;
    };
    // Fractions are dropped, so 5.9 reads as position 5. From 29 upwards a waveform is a pulse of
    // position - 28 percent: 56 is 28% and 127 is 99%. Positions outside the list, 128 and -1
    // here, read as the last entry, and the speeds stay on their last text from 65 on.
    const Text texts[] = {
        {0.0, "Sine", "1 / 128T"},        {5.9, "Square", "1 / 32T"},         {12.0, "Auto PWM 50%", "1 / 16."},
        {23.0, "Noise+Square", "1 / 1."}, {24.0, "Square+Noise", "1 Hz"},     {28.0, "Table 3", "3.13 Hz"},
        {29.0, "Pulse 1%", "3.75 Hz"},    {56.0, "Pulse 28%", "480 Hz"},      {57.0, "Pulse 29%", "240 Hz (S)"},
        {65.0, "Pulse 37%", "25 Hz (S)"}, {66.0, "Pulse 38%", "25 Hz (S)"},   {78.0, "Pulse 50%", "25 Hz (S)"},
        {127.0, "Pulse 99%", "25 Hz (S)"}, {128.0, "Pulse 99%", "25 Hz (S)"}, {-1.0, "Pulse 99%", "25 Hz (S)"},
    };
    for (const auto& t : texts)
    {
        EXPECT_EQ(getChipWaveformText(t.value), t.waveform) << t.value;
        EXPECT_EQ(getChipSpeedText(t.value), t.speed) << t.value;
    }
    // The same position - 28, held to 1 to 99: 28 would give 0 and gives 1, and 500 gives 99.
    for (auto [value, width] : {std::pair{29, 1}, std::pair{28, 1}, std::pair{78, 50}, std::pair{127, 99},
                                std::pair{500, 99}})
        EXPECT_EQ(getChipPulseWidth(value), width) << value;
    const auto table = makeChipWaveformTable();
    // Positions 0 to 28 have an entry each in this table. The pulses from 29 on are not in it and
    // get their text from the width.
    ASSERT_EQ(table.size(), 29u);
    EXPECT_EQ(table[8].glyph, "\"");
    EXPECT_EQ(table[12].marks, (std::set<int>{0, 1}));
    EXPECT_EQ(table[28].marks, (std::set<int>{2, 7}));
    EXPECT_EQ(makeChipSpeedNames().back(), juce::String("1."));
    EXPECT_EQ(makeChipSpeedValueTexts().back(), juce::String("480"));

    // The knobs end at the unit's own tops, which read as the positions past them would.
    auto panel = make(kChipType);
    EXPECT_EQ(panel->getControl(1)->getMaximum(), 127.0);
    EXPECT_EQ(panel->getControl(2)->getMaximum(), 65.0);
    EXPECT_EQ(dynamic_cast<widgets::ListKnob&>(*panel->getControl(3)).textFunction(127.0), "Inf");
    EXPECT_EQ(panel->getControl(4)->getMinimum(), -24.0);
    EXPECT_EQ(panel->getControl(6)->getMaximum(), 24.0);
}

TEST_F(MachinePanelTest, SyChipKnobBoundsOverlapTheirNeighbours)
{
    auto panel = make(kChipType);
    // The waveform knob reaches 4 pixels past its column on both sides, from 100 - 4 to 200 + 4,
    // and the speed knob is drawn in by 4 on both of its own, so the two meet at 204 without
    // overlapping.
    EXPECT_EQ(panel->getControl(1)->getBounds(), juce::Rectangle<int>(96, 77, 108, 54));
    EXPECT_EQ(panel->getControl(2)->getBounds(), juce::Rectangle<int>(204, 77, 92, 54));
    // With columns 0 wide the fixed 4 pixels are what remains: the waveform knob is 8 wide around
    // 0, the speed knob is moved to 4 with no width, and the decay knob, which has no such offset,
    // stays at 0.
    panel->setSize(0, 0);
    EXPECT_EQ(panel->getControl(1)->getBounds(), juce::Rectangle<int>(-4, -23, 8, 54));
    EXPECT_EQ(panel->getControl(2)->getBounds(), juce::Rectangle<int>(4, -23, 0, 54));
    EXPECT_EQ(panel->getControl(3)->getBounds(), juce::Rectangle<int>(0, -23, 0, 54));
}

TEST_F(MachinePanelTest, SyChipKnobsPaintTheirIcons)
{
    widgets::LookAndFeelVostrel look;
    // The look is set for the drawing alone and cleared again, so the knob is not left tied to it.
    // The fixed size gives pictures that can be compared pixel by pixel, and it matches the icon
    // box used further down.
    const auto render = [&look](juce::Component& knob) {
        knob.setLookAndFeel(&look);
        knob.setSize(100, 54);
        auto image = knob.createComponentSnapshot(knob.getLocalBounds(), true, 1.0f);
        knob.setLookAndFeel(nullptr);
        return image;
    };
    // Compares one area and stops at the first pixel that differs, so a caller can leave out parts
    // of the knob that are meant to differ.
    const auto same = [](const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area) {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    };
    ChipPanel::WaveformSelectorKnob waveform("Waveform");
    std::map<int, juce::Image> images;
    for (int v : {12, 13, 26, 5, 28, 27, 29, 78})
    {
        waveform.setValue(v, juce::dontSendNotification);
        const auto first = render(waveform);
        // Painted twice from the same value. If the dots moved from paint to paint, the
        // comparisons of different values below would succeed without the icons being different.
        const auto second = render(waveform);
        EXPECT_TRUE(same(first, second, first.getBounds())) << v << ": the noise dots are the same every paint";
        EXPECT_TRUE(testsupport::writePicture(first, juce::File(LINQORA_SNAPSHOT_FOLDER),
                                              "SCHP-waveform-" + juce::String(v) + ".png"));
        images[v] = first;
    }
    // The glyph box: (33, 2, 34, 34) at 100 x 54.
    const juce::Rectangle<int> icon(33, 2, 34, 34);
    EXPECT_FALSE(same(images[12], images[13], icon)) << "the mirrored glyph";
    EXPECT_FALSE(same(images[26], images[5], icon)) << "the noise strips";
    EXPECT_FALSE(same(images[28], images[27], icon)) << "the turned glyph, one strip";
    EXPECT_FALSE(same(images[29], images[78], icon)) << "the pulse width";
    // The pulse's rising edge at x = L = 38 runs over the dark disc.
    EXPECT_NE(images[29].getPixelAt(38, 16).getARGB(), 0xFF1F1F1Fu);

    ChipPanel::SpeedSelectorKnob speed("Speed");
    // Called on the spot, once: the label's bounds are asked for after the knob has been given its
    // size. They are widened for text that runs past the label, then cut to the knob so that the
    // comparison stays inside the picture.
    const auto label = [&speed] {
        speed.setSize(100, 54);
        return speed.getValueLabelBounds().expanded(12, 2).getIntersection(speed.getLocalBounds());
    }();
    const auto speedAt = [&](double v) {
        speed.setValue(v, juce::dontSendNotification);
        return render(speed);
    };
    EXPECT_FALSE(same(speedAt(3.0), speedAt(40.0), label)) << "an enabled knob shows its speed";
    EXPECT_TRUE(testsupport::writePicture(speedAt(3.0), juce::File(LINQORA_SNAPSHOT_FOLDER), "SCHP-speed-3.png"));
    // Positions 3 and 40 have different speed texts, which the enabled knob has just shown. Once
    // the knob is disabled the same area must look alike for both, so the text is gone and not
    // merely dimmed.
    speed.setEnabled(false);
    EXPECT_TRUE(same(speedAt(3.0), speedAt(40.0), label)) << "a disabled knob shows no text";
    EXPECT_FALSE(speed.valueLabel->isVisible());
}
// Every machine type but MIDI shows a page of its own, from one factory or
// the other: one class per type, whose controls edit that machine's
// parameters. MIDI has nothing to edit there.
TEST_F(MachinePanelTest, EveryMachineTypeButMidiBuildsAPanelOfItsOwn)
{
    // Compared by exact class below, so that one voice's panel cannot pass for another's.
    const std::pair<int, const std::type_info*> voices[] = {
        {20, &typeid(DualVCOPanel)},   {21, &typeid(HandClapClassicPanel)}, {32, &typeid(NoiseGenPanel)},
        {33, &typeid(ImpulsePanel)},   {34, &typeid(NoMachinePanel)},       {39, &typeid(VCOPanel)},
        {40, &typeid(ChipPanel)},      {43, &typeid(HihatLabPanel)},
    };
    for (const auto& [type, expected] : voices)
    {
        auto panel = make(type);
        ASSERT_NE(panel, nullptr) << type;
        const MachinePanel& built = *panel;
        EXPECT_EQ(typeid(built), *expected) << type;
    }

    std::set<std::string> classes;
    for (int type = 0; type < kMachineTypeCount; ++type)
    {
        auto analog = makeAnalogMachinePanel(type, *rig.processor, 9);
        auto digital = makeDigitalMachinePanel(type, *rig.processor, 9);
        // Neither factory may build MIDI. It is skipped before the check below, which demands a
        // panel.
        if (type == 35)
        {
            EXPECT_EQ(analog, nullptr);
            EXPECT_EQ(digital, nullptr);
            continue;
        }
        // Compares the two null checks with each other, so it fails when neither factory builds
        // the type and also when both do.
        ASSERT_NE(analog == nullptr, digital == nullptr) << type << " needs exactly one panel";
        const MachinePanel& built = analog != nullptr ? *analog : *digital;
        EXPECT_EQ(built.getTable().machineType, type);
        // insert returns false in second when the name is already in the set, which is how two
        // types built from one class are caught.
        EXPECT_TRUE(classes.insert(typeid(built).name()).second) << type << " shares its class";
        const auto ids = getMachineParameterIds(type);
        // A column must edit a parameter of its own machine; an identifier taken over from a
        // related machine's table would not be found here.
        for (const auto& row : built.getTable().columns)
            EXPECT_NE(std::find(ids.begin(), ids.end(), *row.id), ids.end()) << type << " " << row.id->toString();
    }
    // 45 types less MIDI. A new type with a panel has to raise this figure.
    EXPECT_EQ(classes.size(), 44u);
}

TEST_F(MachinePanelTest, ImpulsePolarity)
{
    auto panel = make(kImpulseType);
    auto& impulse = static_cast<ImpulsePanel&>(*panel);
    ImpulsePanel::PolarityComponent& polarity = impulse.polarity;
    auto* data = panel->getDataObject();
    ASSERT_EQ(polarity.getNumButtons(), 2u);
    EXPECT_EQ(polarity.getButton(0).getButtonText(), "4");
    EXPECT_EQ(polarity.getButton(1).getButtonText(), "5");
    EXPECT_EQ(polarity.getSelectedIndex(), 0) << "positive until the first refresh";
    // The selector is 70 pixels wide and centred in its column: 200 + (100 - 70) / 2 = 215.
    EXPECT_EQ(polarity.getBounds(), juce::Rectangle<int>(215, 83, 70, 26));
    EXPECT_EQ(panel->getCaption(2)->getTooltip(), "Sets the polarity, positive or negative.");
    EXPECT_EQ(polarity.getButton(1).getTooltip(), "Sets the polarity, positive or negative.");

    // Whole steps held to 0 and 1 once more: 255 shows 0, 300 and 512 show 1, -256 shows 0. The
    // last row leaves button 1 lit for the click that follows.
    for (auto [unit, shown] : {std::pair{255, 0}, std::pair{256, 1}, std::pair{0, 0}, std::pair{512, 1},
                               std::pair{-256, 0}, std::pair{300, 1}})
    {
        EXPECT_TRUE(refreshSendsNothing(*panel, Sound_ImpulsePolarity, unit)) << unit;
        EXPECT_EQ(polarity.getSelectedIndex(), shown) << unit;
        EXPECT_EQ(polarity.getButton(0).getToggleState(), shown == 0) << unit;
        EXPECT_EQ(polarity.getButton(1).getToggleState(), shown == 1) << unit;
    }
    // The lit button, clicked again, sends its value again.
    data->setValueFromMachine(Sound_ImpulsePolarity, 0, false);
    // The stored 0 has not been ticked into the panel, so button 1 is still lit, and 256 can come
    // back through this click alone.
    polarity.getButton(1).triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return value(*panel, Sound_ImpulsePolarity) == 256; }));
    EXPECT_TRUE(polarity.getButton(1).getToggleState());

    // Columns of 50 are narrower than the selector, which keeps its 70 pixels and stands out by 10
    // on either side: 100 + (50 - 70) / 2 = 90.
    panel->setSize(400, 200);
    EXPECT_EQ(polarity.getBounds(), juce::Rectangle<int>(90, 83, 70, 26));

    // A right click on the caption beside the selector opens nothing.
    RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped(runner);
    panel->setSize(800, 200);
    // The events are given on the panel itself here, so the control has to be found from the
    // position. (205, 60) is in the caption row, and (250, 95) lies in the selector, which spans
    // 215 to 285 across and 83 to 109 down.
    panel->mouseDown(clickAt(*panel, {205, 60}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(runner.shown, 0);
    panel->mouseDown(clickAt(*panel, {250, 95}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(runner.shown, 1);
    EXPECT_EQ(panel->getPopupMenu().getParameterName(), "Sound_ImpulsePolarity");
}
} // namespace
} // namespace linqora::pembrak
