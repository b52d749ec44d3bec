/*
 * Tests the settings page and its panels against a rig that stands for the processor and the unit.
 * The tests write settings as the unit would or operate the controls as a user would, then check
 * the other side: the text shown, the value stored, and whether anything was sent. Values from the
 * unit reach the controls on a tick or through the rig's fromUnit call, and must not be sent back.
 * Layout is checked as exact rectangles, where empty bounds mean that a control is hidden.
 */
#include "models/solvenar/editor/shared/ConfigPanels.h"
#include "models/solvenar/editor/shared/SettingsComponent.h"
#include "models/solvenar/editor/window/tests/WindowTesting.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace linqora::solvenar
{
namespace
{
using testing::ScopedLook;
using testing::WindowRig;

struct Frame
{
    SettingsComponent::Frame frame;
    const char* title;
    juce::Rectangle<int> bounds;
};

TEST(SettingsPage, SevenFramesInFourColumnsAtTheWindowsSize)
{
    ScopedLook look;
    WindowRig rig;
    SettingsComponent page(*rig.processor, rig.face);
    // Four columns of 292 with gaps of 8 and a margin of 5 at both sides make 5 + 4 * 292 + 3 * 8
    // + 5 = 1202. The lowest frame of every column ends at 671, the first one as 368 + 303.
    page.setSize(1202, 671);
    const Frame frames[] = {
        {SettingsComponent::kInfo, "INFO", {5, 8, 292, 112}},
        {SettingsComponent::kOptions, "OPTIONS", {5, 128, 292, 232}},
        {SettingsComponent::kMidiSync, "MIDI SYNC", {5, 368, 292, 303}},
        {SettingsComponent::kMidiChannels, "MIDI CHANNELS", {305, 8, 292, 112}},
        {SettingsComponent::kMidiPorts, "MIDI PORT CONFIG", {305, 128, 292, 543}},
        {SettingsComponent::kPortA, "CONTROL IN - PORT A", {605, 8, 292, 663}},
        {SettingsComponent::kPortB, "CONTROL IN - PORT B", {905, 8, 292, 663}},
    };
    for (const auto& f : frames)
    {
        SCOPED_TRACE(f.title);
        EXPECT_EQ(page.frames[f.frame].heading.getText(), f.title);
        EXPECT_EQ(page.frames[f.frame].getBounds(), f.bounds);
        // Fatal on null, because the next line dereferences the content.
        ASSERT_NE(page.frames[f.frame].getContent(), nullptr);
        EXPECT_EQ(page.frames[f.frame].getContent()->hue, SettingsComponent::kPanelHue);
    }
    const auto picture = testsupport::writeAndCheckPicture(page, juce::File(LINQORA_PAGE_PICTURES), "settings.png");
    // A page that failed to draw would have only a colour or two, so the count catches an empty
    // picture without fixing the exact look.
    EXPECT_GT(testsupport::distinctColours(picture), 8u);
}

// The widths run from almost nothing to about one column. Starting b after a compares each pair of
// frames once and never a frame with itself.
TEST(SettingsPage, TooNarrowForFourColumnsTheLastOnesGetNoWidthAndNothingOverlaps)
{
    ScopedLook look;
    WindowRig rig;
    SettingsComponent page(*rig.processor, rig.face);
    for (const int width : {6, 40, 300})
    {
        SCOPED_TRACE(width);
        page.setSize(width, 100);
        for (size_t a = 0; a < page.frames.size(); ++a)
        {
            EXPECT_GE(page.frames[a].getWidth(), 0);
            EXPECT_GE(page.frames[a].getHeight(), 0);
            for (size_t b = a + 1; b < page.frames.size(); ++b)
                EXPECT_FALSE(page.frames[a].getBounds().intersects(page.frames[b].getBounds())) << a << " " << b;
        }
    }
    // The loop ends at width 300, so the page goes back to the narrowest size before the last two
    // columns are checked.
    page.setSize(6, 100);
    EXPECT_EQ(page.frames[SettingsComponent::kPortA].getWidth(), 0);
    EXPECT_EQ(page.frames[SettingsComponent::kPortB].getWidth(), 0);
}

// The reference to the rig is declared first because members are initialised in declaration order
// and the panels' initialisers read it.
struct Panels
{
    explicit Panels(WindowRig& r) : rig(r) {}
    WindowRig& rig;
    SolvenarMidiChannelPanel channel{*rig.processor, rig.face};
    SolvenarMidiPortConfigPanel ports{*rig.processor, rig.face};
    SolvenarMidiSyncPanel sync{*rig.processor, rig.face};
    SolvenarOptionsPanel options{*rig.processor, rig.face};
};

TEST(MidiPanels, ShowTheTablesDefaultsUntilTheFirstTickThenTheUnitsValues)
{
    ScopedLook look;
    WindowRig rig;
    // These values are in the settings before the panels exist, which shows that the panels start
    // from the table's defaults and not from what is stored. Channels count from 0, so 4 reads as
    // CH5.
    rig.settings().setValueFromMachine(Settings_MidiChannelMain, 4, false);
    rig.settings().setValueFromMachine(Settings_MidiInputFilter, 1, false);
    rig.settings().setValueFromMachine(Settings_MidiSyncOut, 1, false);
    Panels p(rig);
    const struct
    {
        juce::ComboBox* box;
        const char* before;
        const char* after;
    } boxes[] = {
        {&p.channel.channel, "CH1", "CH5"},
        {p.ports.boxes[2].get(), "MIDI+USB", "MIDI"},
        {p.ports.boxes[3].get(), "MIDI+USB", "MIDI+USB"},
        {p.ports.boxes[4].get(), "CC", "CC"},
    };
    for (const auto& b : boxes)
        EXPECT_EQ(b.box->getText(), b.before);
    for (const auto& s : p.sync.switches)
        EXPECT_FALSE(s->getToggleState()) << s->getName();
    rig.tick();
    for (const auto& b : boxes)
        EXPECT_EQ(b.box->getText(), b.after);
    EXPECT_TRUE(p.sync.switches[1]->getToggleState());
    // Showing the unit's values must not count as a user's change, or they would be echoed back to
    // the unit.
    EXPECT_FALSE(rig.sentSomething());
}

TEST(MidiPanels, ItemsAreTheTablesTextsWithIdsValuePlus1000AndCaptionsItsLongNames)
{
    ScopedLook look;
    WindowRig rig;
    Panels p(rig);
    auto& box = p.channel.channel;
    // OFF is the value -1 and the 16 channels are 0 to 15, so the ids run from 999 to 1015. The
    // offset keeps them away from 0, which a JUCE combo box reserves for no selection.
    ASSERT_EQ(box.getNumItems(), 17);
    EXPECT_EQ(box.getItemText(0), "OFF");
    EXPECT_EQ(box.getItemId(0), 999);
    EXPECT_EQ(box.getItemText(16), "CH16");
    EXPECT_EQ(box.getItemId(16), 1015);
    EXPECT_EQ(p.channel.caption.getText(), "MIDI Channel");
    const char* captions[] = {"MIDI OUT Port Func", "MIDI THRU Port Func", "MIDI Input From",
                              "MIDI Output To",     "Parameter Output Mode", "Encoder Destination"};
    for (size_t i = 0; i < p.ports.captions.size(); ++i)
        EXPECT_EQ(p.ports.captions[i]->getText(), captions[i]);
    EXPECT_EQ(p.ports.parameterInput.getButtonText(), "Parameter Input Enabled");
    const char* names[] = {"Clock Receive", "Clock Send", "Program Change Receive", "Program Change Send"};
    const char* texts[] = {"MIDI Clock Receive", "MIDI Clock Send", "Program Change Receive", "Program Change Send"};
    for (size_t i = 0; i < p.sync.switches.size(); ++i)
    {
        EXPECT_EQ(p.sync.switches[i]->getName(), names[i]);
        EXPECT_EQ(p.sync.switches[i]->getButtonText(), texts[i]);
    }
}

TEST(MidiPanels, AUsersChoiceGoesToTheSettingsAndTheUnitsValueComesBackUnsent)
{
    ScopedLook look;
    WindowRig rig;
    Panels p(rig);
    rig.tick();
    // The result is dropped on purpose: asking also clears the record, so the next check sees only
    // what was sent after this point.
    rig.sentSomething();

    p.channel.channel.setSelectedId(999, juce::sendNotificationSync);
    EXPECT_EQ(rig.setting(Settings_MidiChannelMain), -1);
    EXPECT_TRUE(rig.sentSomething());

    auto& clockSend = *p.sync.switches[1];
    // Each click flips the switch, so the setting goes to 1 and then back to 0. triggerClick only
    // posts a message, and nothing changes until the queue is delivered.
    for (const int expected : {1, 0})
    {
        clockSend.triggerClick();
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(rig.setting(Settings_MidiSyncOut), expected);
    }
    p.options.knobMode.setSelectedId(1001, juce::sendNotificationSync);
    EXPECT_EQ(rig.setting(Settings_KnobMode), 1);
    // Clears the record of the user's changes above, so that the final check covers the unit's two
    // values alone.
    rig.sentSomething();

    rig.fromUnit(rig.settings(), Settings_MidiEncoderOutputType, 0);
    EXPECT_EQ(p.ports.boxes[4]->getText(), "NRPN");
    rig.fromUnit(rig.settings(), Settings_MidiProgramChangeIn, 1);
    EXPECT_TRUE(p.sync.switches[2]->getToggleState());
    EXPECT_FALSE(rig.sentSomething());
}

// The control's slot is 140 wide and ends 8 from the right edge, so it starts at 292 - 8 - 140 =
// 144. An inset of 2 on each side turns that into x 146 and width 136.
TEST(MidiPanels, RowsAreCaptionsLeftAndControls140WideRight)
{
    ScopedLook look;
    WindowRig rig;
    Panels p(rig);
    p.channel.setSize(292, 88);
    EXPECT_EQ(p.channel.caption.getBounds(), juce::Rectangle<int>(8, 8, 136, 28));
    EXPECT_EQ(p.channel.channel.getBounds(), juce::Rectangle<int>(146, 10, 136, 24));
    p.ports.setSize(292, 519);
    // Rows are 38 apart, so the sixth box sits at 8 + 190 + 2 = 200 and the switch below it at 8 +
    // 228 = 236.
    EXPECT_EQ(p.ports.boxes[5]->getBounds(), juce::Rectangle<int>(146, 8 + 5 * 38 + 2, 136, 24));
    EXPECT_EQ(p.ports.parameterInput.getBounds(), juce::Rectangle<int>(8, 8 + 6 * 38, 276, 24));
    p.sync.setSize(292, 279);
    // The switches come in pairs 24 apart, clock first and program change second, with 16 more
    // between the pairs: 32 + 24 + 16 = 72.
    const int ys[] = {8, 32, 72, 96};
    for (size_t i = 0; i < p.sync.switches.size(); ++i)
        EXPECT_EQ(p.sync.switches[i]->getBounds(), juce::Rectangle<int>(8, ys[i], 276, 24)) << i;
}

// Standalone has no host to supply a tempo, so it shows the tempo control. As a plugin, the note
// takes its place. Both end at 284, which is 8 from the right edge.
TEST(OptionsPanel, TheTempoRowByKindOfProgram)
{
    ScopedLook look;
    for (const bool standalone : {false, true})
    {
        SCOPED_TRACE(standalone);
        WindowRig rig(standalone ? juce::AudioProcessor::wrapperType_Standalone
                                 : juce::AudioProcessor::wrapperType_VST3);
        SolvenarOptionsPanel options(*rig.processor, rig.face);
        options.setSize(292, 216);
        EXPECT_EQ(options.tempoCaption.getText(), "Internal Tempo");
        EXPECT_EQ(options.hostTempoNote.getText(), "Using BPM from Host");
        EXPECT_EQ(options.activeAtStart.getName(), "FX Active At Start");
        EXPECT_EQ(options.activeAtStart.getButtonText(), "Active At Start");
        EXPECT_TRUE(options.activeAtStart.getToggleState());
        if (standalone)
        {
            EXPECT_EQ(options.tempo.getBounds(), juce::Rectangle<int>(204, 8, 80, 32));
            EXPECT_TRUE(options.hostTempoNote.getBounds().isEmpty());
        }
        else
        {
            EXPECT_TRUE(options.tempo.getBounds().isEmpty());
            EXPECT_EQ(options.tempoCaption.getBounds(), juce::Rectangle<int>(8, 8, 80, 32));
            EXPECT_EQ(options.hostTempoNote.getBounds(), juce::Rectangle<int>(88, 8, 196, 32));
        }
    }
}

// The setting counts 120 units to one BPM, so 120.5 BPM is stored as 120.5 * 120 = 14460. On the
// way back 14401 / 120 falls between two hundredths and is shown as the nearer one.
TEST(OptionsPanel, TheTempoInBpmAgainstTheUnitsHundredTwentiethsOfABeat)
{
    ScopedLook look;
    WindowRig rig(juce::AudioProcessor::wrapperType_Standalone);
    SolvenarOptionsPanel options(*rig.processor, rig.face);
    EXPECT_DOUBLE_EQ(options.tempo.getValue(), 120.0);
    EXPECT_DOUBLE_EQ(options.tempo.getMinimum(), 30.0);
    EXPECT_DOUBLE_EQ(options.tempo.getMaximum(), 300.0);
    options.tempo.setValue(120.5, juce::sendNotificationSync);
    EXPECT_EQ(rig.setting(Settings_Tempo), 14460);
    EXPECT_TRUE(rig.sentSomething());
    rig.fromUnit(rig.settings(), Settings_Tempo, 14401);
    // 120.008... on the label's grid of hundredths.
    EXPECT_NEAR(options.tempo.getValue(), 120.01, 1e-9);
    EXPECT_EQ(options.tempo.getTextLabel().getText(), "120.01 BPM");
    EXPECT_FALSE(rig.sentSomething());
}

// Member order matters here. The panel comes last because its initialiser calls withWords, which
// needs the finished rig and hands the face a callback reading words. That callback holds this, so
// the object must stay where it was built.
struct ControlInputRig
{
    explicit ControlInputRig(int port) : panel(*rig.processor, withWords(rig.face), port) { panel.setSize(292, 647); }
    SolvenarEditorFace& withWords(SolvenarEditorFace& face)
    {
        face.realtimeWord = [this](int index) { return words[static_cast<size_t>(index)]; };
        return face;
    }
    // Picks a mode as a user would. The synchronous notification means that the setting and the
    // layout have changed by the time this returns.
    void mode(int value) { panel.mode.setSelectedId(value + kComboIdOffset, juce::sendNotificationSync); }
    ScopedLook look;
    WindowRig rig;
    std::array<int16_t, SolvenarAudioProcessor::kRealtimeValues> words{};
    SolvenarControlInputConfigPanel panel;
};

TEST(ControlInputPanel, PortBReadsAndWritesOnlyItsOwnSettings)
{
    ControlInputRig b(1);
    EXPECT_EQ(b.panel.modeCaption.getText(), "Control Mode");
    EXPECT_EQ(b.panel.destinationCaption.getText(), "Footswitch Dest");
    b.rig.tick();
    // Port A's mode changes first, and port B's panel must go on showing OFF.
    b.rig.fromUnit(b.rig.settings(), Settings_CtrlModeA, 1);
    EXPECT_EQ(b.panel.mode.getText(), "OFF");
    b.rig.fromUnit(b.rig.settings(), Settings_CtrlModeB, 2);
    EXPECT_EQ(b.panel.mode.getText(), "EXPR");
    b.mode(3);
    b.panel.destination.setSelectedId(1002, juce::sendNotificationSync);
    // The control works in volts and the setting in millivolts, so 1.0 is stored as 1000.
    b.panel.zero.setValue(1.0, juce::sendNotificationSync);
    EXPECT_EQ(b.rig.setting(Settings_CtrlModeB), 3);
    EXPECT_EQ(b.rig.setting(Settings_FswDestB), 2);
    EXPECT_EQ(b.rig.setting(Settings_CvZeroB), 1000);
    EXPECT_EQ(b.rig.setting(Settings_CtrlModeA), 1);
    EXPECT_EQ(b.rig.setting(Settings_FswDestA), 0);
    EXPECT_EQ(b.rig.setting(Settings_CvZeroA), 0);
}

// The maximum is the upper end, and the lower end lies as far below the zero level: 2 * zero -
// maximum. A zero of 3 V with a maximum of 5 V gives 1 V. A zero of -3 V would give -11 V, which
// is held at -5.5 V.
TEST(ControlInputPanel, TheCvLineKeepsTheZeroLevelInItsMiddleClampedAtTheFullScale)
{
    const struct
    {
        int zero;
        int maximum;
        double lower;
        double upper;
    } cases[] = {{0, 5000, -5.0, 5.0}, {3000, 5000, 1.0, 5.0}, {-3000, 5000, -5.5, 5.0}};
    ControlInputRig a(0);
    a.rig.tick();
    EXPECT_DOUBLE_EQ(a.panel.zero.getValue(), 0.0);
    EXPECT_DOUBLE_EQ(a.panel.maximum.getValue(), 5.0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.zero);
        a.rig.settings().setValueFromMachine(Settings_CvZeroA, c.zero, false);
        a.rig.settings().setValueFromMachine(Settings_CvMaxA, c.maximum, false);
        a.rig.tick();
        EXPECT_DOUBLE_EQ(a.panel.cvGraph.firstVoltage, c.lower);
        EXPECT_DOUBLE_EQ(a.panel.cvGraph.secondVoltage, c.upper);
    }
}

TEST(ControlInputPanel, ADraggedLevelGoesOutInMillivoltsTruncated)
{
    ControlInputRig a(0);
    // 0.01 V lands a hair below on the label's 0.01 V grid from -5.5 V, so
    // it goes out one millivolt lower.
    const struct
    {
        double volts;
        int millivolts;
    } cases[] = {{1.25, 1250}, {-2.5, -2500}, {0.01, 9}};
    // No case equals the level shown just before it, starting from the default of 5 V. A JUCE
    // slider set to the value it already has sends no notification, and the setting would stay as
    // it was.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.volts);
        a.panel.maximum.setValue(c.volts, juce::sendNotificationSync);
        EXPECT_EQ(a.rig.setting(Settings_CvMaxA), c.millivolts);
    }
}

// No tick runs between the choice and the checks, so the rows must follow the combo box itself.
// The zero and maximum levels go with the CV mode alone, and the mode row stays visible throughout
// so the user can always switch back.
TEST(ControlInputPanel, TheModeShowsItsRowsAtOnceBeforeTheUnitConfirms)
{
    ControlInputRig a(0);
    const struct
    {
        int mode;
        bool levels;
        bool cvGraph;
        bool expressionGraph;
        bool footswitch;
    } cases[] = {{0, false, false, false, false},
                 {1, true, true, false, false},
                 {2, false, false, true, false},
                 {3, false, false, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        a.mode(c.mode);
        EXPECT_EQ(! a.panel.zero.getBounds().isEmpty(), c.levels);
        EXPECT_EQ(! a.panel.maximum.getBounds().isEmpty(), c.levels);
        EXPECT_EQ(! a.panel.cvGraph.getBounds().isEmpty(), c.cvGraph);
        EXPECT_EQ(! a.panel.expressionGraph.getBounds().isEmpty(), c.expressionGraph);
        EXPECT_EQ(! a.panel.footswitch.getBounds().isEmpty(), c.footswitch);
        EXPECT_EQ(! a.panel.destination.getBounds().isEmpty(), c.footswitch);
        EXPECT_FALSE(a.panel.mode.getBounds().isEmpty());
    }
    a.mode(1);
    // The graph starts below the top margin of 8 and rows of 38, 28, 38 and 38, which puts it at y
    // 150.
    EXPECT_EQ(a.panel.cvGraph.getBounds(), juce::Rectangle<int>(8, 8 + 38 + 28 + 38 + 38, 276, 200));
    a.mode(3);
    EXPECT_EQ(a.panel.footswitch.getBounds(), juce::Rectangle<int>(264, 78, 20, 20));
}

TEST(ControlInputPanel, ThePortsLiveInputEveryTick)
{
    for (const int port : {0, 1})
    {
        SCOPED_TRACE(port);
        ControlInputRig rig(port);
        const auto& ids = rig.rig.face.controlInputs[static_cast<size_t>(port)];
        // Live words are scaled by 32767, so 16384 lands just above 0.5, within the tolerance, and
        // -32767 is exactly -1.
        rig.words[static_cast<size_t>(ids.cvWord)] = 16384;
        rig.words[static_cast<size_t>(ids.expressionWord)] = -32767;
        rig.words[SolvenarAudioProcessor::kStatusValue] = static_cast<int16_t>(1 << ids.footswitchBit);
        // Called directly, so the test doesn't depend on a running timer.
        rig.panel.timerCallback();
        EXPECT_NEAR(rig.panel.cvGraph.dotPosition, 0.5, 1e-4);
        EXPECT_DOUBLE_EQ(rig.panel.expressionGraph.dotPosition, -1.0);
        EXPECT_EQ(rig.panel.footswitch.state, 1);
        // The other port's bit and the follower's trigger (bit 0) leave it off.
        rig.words[SolvenarAudioProcessor::kStatusValue] = static_cast<int16_t>(1 | (1 << (port == 0 ? 4 : 3)));
        rig.panel.timerCallback();
        EXPECT_EQ(rig.panel.footswitch.state, 0);
    }
}

TEST(ControlInputPanel, PicturesOfEachMode)
{
    ControlInputRig a(0);
    // Mode 0 is left out because it shows none of the graphs, levels or footswitch rows.
    for (const int mode : {1, 2, 3})
    {
        a.mode(mode);
        // The rows the mode hides have no bounds, so the panel is taken whole.
        const auto picture = a.panel.createComponentSnapshot(a.panel.getLocalBounds(), true, 1.0f);
        EXPECT_GT(testsupport::distinctColours(picture), 4u);
        EXPECT_TRUE(testsupport::writePicture(picture, juce::File(LINQORA_PAGE_PICTURES),
                                              "control-input-mode-" + juce::String(mode) + ".png"));
    }
}
} // namespace
} // namespace linqora::solvenar
