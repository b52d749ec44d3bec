/*
 * Builds the shared settings panels over the +FX face and checks that they show this model's texts
 * and bind to the right settings. Edits go in through a control and are read back from the
 * settings, while changes from the unit go in through the rig and are read back from the controls.
 * In each test the look-and-feel is declared first, so it is destroyed after the rig and the
 * panels that use it.
 */
#include "models/solvenar/editor/shared/ConfigPanels.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/editor/window/tests/FxWindowTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;
using testing::FxWindowRig;
using ScopedLook = testing::ScopedLookAndFeel;

TEST(FxSettingsPanels, CaptionsAreTheFxTablesLongNames)
{
    ScopedLook look;
    FxWindowRig rig;
    SolvenarMidiChannelPanel channel(*rig.processor, rig.face);
    SolvenarMidiPortConfigPanel ports(*rig.processor, rig.face);
    SolvenarMidiSyncPanel sync(*rig.processor, rig.face);
    EXPECT_EQ(channel.caption.getText(), "MIDI CH MAIN");
    const std::vector<juce::String> captions{"MIDI OUT Port Func", "MIDI THRU Port Func", "MIDI Input From",
                                             "MIDI Output To",     "Parameter Output Mode", "Encoder Destination"};
    // The size check has to stop the test, as the loop below indexes the panel's captions by the
    // expected count.
    ASSERT_EQ(ports.captions.size(), captions.size());
    for (size_t i = 0; i < captions.size(); ++i)
        EXPECT_EQ(ports.captions[i]->getText(), captions[i]);
    EXPECT_EQ(ports.parameterInput.getButtonText(), "Parameter Input Enabled");
    const std::vector<juce::String> texts{"MIDI Clock Receive", "MIDI Clock Send", "Program Change Receive",
                                          "Program Change Send"};
    ASSERT_EQ(sync.switches.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(sync.switches[i]->getButtonText(), texts[i]);
}

TEST(FxSettingsPanels, TheChannelBoxEditsTheMainChannelOnly)
{
    ScopedLook look;
    FxWindowRig rig;
    SolvenarMidiChannelPanel channel(*rig.processor, rig.face);
    rig.tick();
    const auto fxChannel = rig.setting(Settings_MidiChannelFX);
    ASSERT_TRUE(fxChannel.has_value());
    // Item ids are the value plus kComboIdOffset, since JUCE keeps id 0 for "nothing selected".
    // The synchronous notification runs the panel's handler before the next line reads the
    // setting.
    channel.channel.setSelectedId(kComboIdOffset + 7, juce::sendNotificationSync);
    EXPECT_EQ(rig.setting(Settings_MidiChannelMain), 7);
    EXPECT_EQ(rig.setting(Settings_MidiChannelFX), fxChannel) << "\"MIDI CH FX\" has no control";
    EXPECT_TRUE(rig.sentSomething());
    // A change of the FX channel to 3 must not move the box, which still shows the main channel's
    // 7.
    rig.fromUnit(rig.settings(), Settings_MidiChannelFX, 3);
    EXPECT_EQ(channel.channel.getSelectedId(), kComboIdOffset + 7);
}

TEST(FxSettingsPanels, AValueWithoutTextHasNoItemAndLeavesNoSelection)
{
    ScopedLook look;
    FxWindowRig rig;
    // "USB" of the routes given no text.
    const auto tableText = rig.face.valueText;
    // The wrapper calls a copy of the original function, taken above; calling through rig.face
    // would recurse into itself. It is installed before the panel is built, so the panel's items
    // come from it.
    rig.face.valueText = [tableText](const SolvenarDataObject& data, const juce::Identifier& id, int value) {
        return id == Settings_MidiInputFilter && value == 2 ? juce::String() : tableText(data, id, value);
    };
    SolvenarMidiPortConfigPanel ports(*rig.processor, rig.face);
    auto& inputFrom = *ports.boxes[2];
    EXPECT_EQ(inputFrom.indexOfItemId(kComboIdOffset + 2), -1);
    EXPECT_EQ(inputFrom.getNumItems(), 3);
    // Value 2 has no item to select, so the box falls back to id 0, no selection. The following
    // value 1 shows that the box recovers.
    rig.fromUnit(rig.settings(), Settings_MidiInputFilter, 2);
    EXPECT_EQ(inputFrom.getSelectedId(), 0);
    rig.fromUnit(rig.settings(), Settings_MidiInputFilter, 1);
    EXPECT_EQ(inputFrom.getText(), "MIDI");
}

TEST(FxSettingsPanels, TheControlInputPanelForBBindsOnlyB)
{
    ScopedLook look;
    FxWindowRig rig;
    SolvenarControlInputConfigPanel b(*rig.processor, rig.face, 1);
    b.setSize(292, 647);
    rig.tick();
    // Input A's mode changes first and B's box must stay at "OFF"; B's own change then shows as
    // "EXPR".
    rig.fromUnit(rig.settings(), Settings_CtrlModeA, 1);
    EXPECT_EQ(b.mode.getText(), "OFF");
    rig.fromUnit(rig.settings(), Settings_CtrlModeB, 2);
    EXPECT_EQ(b.mode.getText(), "EXPR");
    b.destination.setSelectedId(kComboIdOffset + 2, juce::sendNotificationSync);
    EXPECT_EQ(rig.setting(Settings_FswDestB), 2);
    EXPECT_EQ(rig.setting(Settings_FswDestA), 0);
}

TEST(FxSettingsPanels, TheControlInputPanelsFollowTheUnitsLiveInputs)
{
    // CV A, CV B, expression A, expression B; footswitch A is status bit 3,
    // B bit 4.
    struct Case
    {
        int port;
        std::array<int, 4> levels;
        int status;
        double cv;
        double expression;
        int lit;
    };
    // Levels travel as signed 16-bit words, so 0x8001 is -32767, about -1.0 of full scale, and
    // 16384 is about 0.5. Port 1 takes the second and fourth levels. In the second case footswitch
    // A's bit is set while port B is shown, so its lamp must stay at 0.
    const std::vector<Case> cases{
        {0, {16384, 0, 0x8001, 0}, 1 << 3, 0.5, -1.0, 1},
        {1, {16384, 0x8001, 0, 16384}, 1 << 3, -1.0, 0.5, 0},
        {1, {0, 0, 0, 0}, 1 << 4, 0.0, 0.0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.port);
        ScopedLook look;
        FxWindowRig rig;
        SolvenarControlInputConfigPanel panel(*rig.processor, rig.face, c.port);
        panel.setSize(292, 647);
        rig.feedInputs(c.levels, c.status);
        // Called by hand so that the panel picks up the block just decoded without waiting for its
        // timer.
        panel.timerCallback();
        EXPECT_NEAR(panel.cvGraph.dotPosition, c.cv, 1e-4);
        EXPECT_NEAR(panel.expressionGraph.dotPosition, c.expression, 1e-4);
        EXPECT_EQ(panel.footswitch.state, c.lit);
    }
}
} // namespace
} // namespace linqora::solvenarfx
