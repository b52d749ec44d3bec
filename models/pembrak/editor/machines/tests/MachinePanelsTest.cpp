#include "models/pembrak/editor/machines/BassDrumPanels.h"
#include "models/pembrak/editor/machines/MachinePanel.h"
#include "models/pembrak/editor/machines/RimshotPanels.h"
#include "models/pembrak/editor/machines/SnareDrumPanels.h"
#include "models/pembrak/editor/machines/tests/MachinePanelTesting.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include "models/pembrak/model/data/MachineTypes.h"
#include "models/pembrak/model/data/ParameterTable.h"

#include <cmath>
#include <utility>
#include <functional>

namespace linqora::pembrak
{
namespace
{
using testing::clickAt;
using testing::RecordingRunner;

constexpr int kPanelTypes[] = {9, 41, 14, 15, 16, 17, 42, 18, 19};

struct MachinePanelTest : testing::MachinePanelFixture
{
    std::unique_ptr<MachinePanel> make(int type, int track = 9)
    {
        return shown(makeAnalogMachinePanel(type, *rig.processor, track));
    }
};

using testing::ControlCase;

// Columns are 100 pixels wide at 800 x 200; captions at y 57, controls below.
TEST_F(MachinePanelTest, EachControlSendsItsEncodingAndShowsTheUnitsValue)
{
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
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.type) + " " + c.caption + " " + juce::String(c.userValue));
        auto panel = make(c.type);
        ASSERT_NE(panel, nullptr);
        tick();
        const int x = static_cast<int>(c.column) * 100;
        ASSERT_NE(panel->getCaption(c.column), nullptr);
        if (panel->getTable().columns[c.column].captionGrowth == 0)
        {
            EXPECT_EQ(panel->getCaption(c.column)->getBounds(), juce::Rectangle<int>(x, 57, 100, 20));
        }
        auto* control = dynamic_cast<juce::Slider*>(panel->getComponentAt(x + 50, 100));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control, panel->getControl(c.column));
        testing::expectRoundTrip(*this, *panel, c);
    }
}

TEST_F(MachinePanelTest, PackedWaveformOfBdAcoustic)
{
    auto panel = make(41);
    auto& acoustic = static_cast<BassDrumAcousticPanel&>(*panel);
    auto* data = panel->getDataObject();
    // Nothing is selected before the unit's waveform is shown: nothing is sent.
    data->setValueFromMachine(Sound_BdAcousticWaveform, 0x500, false);
    acoustic.buttonClicked(&acoustic.reset);
    EXPECT_EQ(value(*panel, Sound_BdAcousticWaveform), 0x500);

    struct Shown
    {
        int unit;
        int index;
        bool reset;
    };
    for (const auto& s : {Shown{0x200, 1, true}, Shown{0x300, 1, false}, Shown{0xB00, 5, false}, Shown{0, 0, true}})
    {
        data->setValueFromMachine(Sound_BdAcousticWaveform, s.unit, false);
        tick();
        EXPECT_EQ(acoustic.waveform.getSelectedIndex(), s.index) << s.unit;
        EXPECT_EQ(acoustic.reset.getToggleState(), s.reset) << s.unit;
    }
    acoustic.reset.setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_BdAcousticWaveform), 0x100);
    acoustic.reset.setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_BdAcousticWaveform), 0);
    acoustic.waveform.setSelectedIndex(4);
    acoustic.changeListenerCallback(&acoustic.waveform);
    EXPECT_EQ(value(*panel, Sound_BdAcousticWaveform), 8 * 256);
}

TEST_F(MachinePanelTest, PackedTransientAndWaveformOfBdClassic)
{
    auto panel = make(9);
    auto& classic = static_cast<BassDrumClassicPanel&>(*panel);
    auto* data = panel->getDataObject();
    auto& level = *classic.transientLevel.slider;

    // Moving the level while the stored type is Off sends 0.
    data->setValueFromMachine(Sound_BdClassicTransient, 0x900, false);
    level.setValue(3.0, juce::sendNotificationSync);
    EXPECT_EQ(value(*panel, Sound_BdClassicTransient), 0);

    struct Choice
    {
        int itemId;
        double level;
        int sent;
    };
    for (const auto& c : {Choice{1, 3.0, 0}, Choice{2, 2.0, 0x300}, Choice{12, 4.0, 0x3700}, Choice{3, 0.0, 0x600}})
    {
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
    EXPECT_EQ(value(*panel, Sound_BdClassicTransient), 52 * 256);

    data->setValueFromMachine(Sound_BdClassicWaveform, 0x200, false);
    tick();
    EXPECT_EQ(classic.waveform.getSelectedIndex(), 2);
    classic.waveform.setSelectedIndex(1);
    classic.changeListenerCallback(&classic.waveform);
    EXPECT_EQ(value(*panel, Sound_BdClassicWaveform), 0x100);
}

TEST_F(MachinePanelTest, TrackChoosesTheDataObject)
{
    for (int type : kPanelTypes)
        for (auto [track, expected] : {std::pair{12, 12}, std::pair{99, 11}, std::pair{-1, 0}, std::pair{9, 9}})
        {
            auto panel = make(type, track);
            EXPECT_EQ(panel->getDataObject(), &kit.getTrackDataObject(expected)) << type << " " << track;
            tick();
            panel->timerCallback();
            // The FX track holds none of the machine's values: its controls show (0, 0).
            if (track == 12)
            {
                EXPECT_EQ(panel->getControl(1)->getValue(), 0.0);
            }
        }
    EXPECT_EQ(makeAnalogMachinePanel(0, *rig.processor, 0), nullptr);
}

TEST_F(MachinePanelTest, RightClickOpensTheMenuOfTheControlUnderThePointer)
{
    RecordingRunner runner;
    ScopedMenuRunner scoped(runner);
    struct Click
    {
        int type;
        juce::Point<int> at;
        juce::ModifierKeys::Flags button;
        const juce::Identifier* opens; // nullptr: no menu
    };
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
    };
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(juce::String(c.type) + " at " + c.at.toString());
        auto panel = make(c.type);
        tick();
        runner.shown = 0;
        auto* target = panel->getComponentAt(c.at);
        ASSERT_NE(target, nullptr);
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
            auto* control = panel->getControl(i);
            if (control == nullptr)
                continue;
            int fallback = 0;
            ASSERT_TRUE(panel->getDataObject()->getDefaultValue(*columns[i].id, fallback));
            const double expected = isTune(columns[i].kind)                       ? fallback - 0x4000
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
    const int slot = getParameterTableEntry(info->logicalNumber).destinationCode;
    ASSERT_GE(slot, 0);
    auto& states = rig.processor->getModulationStates(9);
    states.setValue(slot, 0.5f);
    states.accumulate();
    const auto range = states.getRange(slot);
    ASSERT_TRUE(range.first != 0.0f || range.second != 0.0f);
    panel->timerCallback();
    EXPECT_FLOAT_EQ(knob->modulationValues[0], range.first);
    EXPECT_FLOAT_EQ(knob->modulationValues[1], std::max(range.first, range.second));
    EXPECT_TRUE(states.isShown(slot));

    // A new value from the unit lights the knob; it fades over 30 ticks.
    panel->getDataObject()->setValueFromMachine(Sound_BdClassicDecayTime, 0x2100, false);
    tick();
    EXPECT_FLOAT_EQ(knob->changeHighlight, 1.0f);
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
    for (const auto& s : {Size{800, 200, 57, 100}, Size{807, 200, 57, 100}, Size{0, 0, -43, 0}})
        for (int type : kPanelTypes)
        {
            auto panel = make(type);
            panel->setSize(s.w, s.h);
            SCOPED_TRACE(juce::String(type) + " " + juce::String(s.w));
            EXPECT_EQ(panel->getCaption(0)->getBounds(), juce::Rectangle<int>(0, s.y0, s.c, 20));
            EXPECT_EQ(panel->getControl(1)->getBounds(), juce::Rectangle<int>(s.c, s.y0 + 20, s.c, 54));
            const auto last = panel->getTable().columns.size() - 1;
            const int lastX = static_cast<int>(last) * s.c;
            EXPECT_EQ(panel->getControl(last)->getBounds(), juce::Rectangle<int>(lastX, s.y0 + 20, s.c, 57));
            if (s.w > 0 && last == 6)
            {
                EXPECT_EQ(panel->getComponentAt(750, 100), panel.get()) << "the eighth column stays empty";
            }
        }
    auto panel = make(9);
    auto& classic = static_cast<BassDrumClassicPanel&>(*panel);
    EXPECT_EQ(classic.waveform.getBounds(), juce::Rectangle<int>(400, 55, 100, 70));
    EXPECT_EQ(classic.transientKind.getBounds(), juce::Rectangle<int>(602, 86, 52, 24));
    EXPECT_EQ(classic.transientLevel.getBounds(), juce::Rectangle<int>(648, 60, 60, 76));
    struct Caption
    {
        int type, width;
        size_t column;
        juce::Rectangle<int> box;
    };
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
    for (const auto& t : {Turn{15, 1, true}, Turn{42, 3, false}, Turn{9, 1, true}, Turn{41, 1, false}})
    {
        auto panel = make(t.type);
        tick();
        auto* knob = dynamic_cast<widgets::BaseKnob*>(panel->getControl(t.column));
        ASSERT_NE(knob, nullptr);
        for (int i = 0; i < 40; ++i)
            panel->timerCallback();
        const float before = knob->changeHighlight;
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
        tick();
        testing::expectSnapshotShowsEveryColumn(*panel, juce::File(LINQORA_SNAPSHOT_FOLDER));
    }
}
} // namespace
} // namespace linqora::pembrak
