/*
 * Tests the amp envelope panel against a sound, a kit and settings whose writes are logged. Most
 * tests go both ways: a turned knob, clicked switch or dragged graph point must log the right
 * stored value, and a value from the unit must reach the controls without being logged. Stage
 * times, pan and track levels are stored in steps of 256, the other mixer values as they stand.
 * log.take() empties the log, so each check sees what was written since the last one, and tick()
 * lets pending changes reach the panel.
 */
#include "models/quillon/editor/panels/EnvelopePanels.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/quillon/editor/panels/tests/EnvelopePanelTesting.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

namespace linqora::quillon
{
namespace
{
using testing::click;
using testing::Write;
using testing::writes;

constexpr int kAmpHue = 13;
constexpr int kCaptionTextId = 0x200110E;
constexpr int kCaptionBackgroundId = 0x200111F;

// Starts each test with a connected panel and an empty log. The log is declared before the panel
// and so outlives it.
struct AmpEnvelopePanelTest : testing::PanelFixture
{
    AmpEnvelopePanelTest()
    {
        log.watch(sound, {Sound_AmpAttack, Sound_AmpHold, Sound_AmpDecay, Sound_AmpOverdrive, Sound_AmpDelaySend,
                          Sound_AmpReverbSend, Sound_AmpPan, Sound_AmpVolume});
        log.watch(kit, {Kit_TrackLevel3});
        log.watch(settings, {Settings_TrackLevel3});
        // The log and the tests name track level 3 outright, so kTrack has to be the track that
        // kitTrackLevelIdentifier maps to Kit_TrackLevel3.
        panel.listenToParameters(kitTrackLevelIdentifier(kTrack), Settings_TrackLevel3);
        panel.setHue(kAmpHue);
        panel.setSize(300, 500);
        tick();
        // Drops whatever was written during the setup, so that it does not count in a test's first
        // check.
        log.take();
    }

    testing::WriteLog log;
    AmpEnvelopePanel panel{*rig.processor, sound, kTrack};
};

// Takes each control through one round: the user's value goes out once, its echo sends nothing,
// and a different value from the unit is shown without being sent.
TEST_F(AmpEnvelopePanelTest, EachControlSendsItsValueOnceAndShowsTheUnitsWithoutSendingIt)
{
    struct Case
    {
        juce::Slider* control;
        editor_core::MachineDataObject* data;
        const juce::Identifier* id;
        // What the user sets on the control, in the control's own scale.
        double user;
        // The stored value that must be logged for it.
        int sent;
        // The stored value that then comes from the unit; shown is what the control must make of
        // it.
        int unit;
        double shown;
    };
    // Stage knobs and track levels send the value times 256, so 40 gives 10240. Pan is moved by 64
    // first: -64 gives 0 and 63 gives 127 * 256 = 32512. The high-resolution controls drop the
    // fraction, so 20000.99 gives 20000. The unit's value differs from the user's in each row, so
    // a control that ignored it would fail. The last values of each control are used again by the
    // text checks after the loop.
    const Case cases[] = {
        {&panel.attackKnob, &sound, &Sound_AmpAttack, 40, 10240, 5120, 20},
        {&panel.holdKnob, &sound, &Sound_AmpHold, 40, 10240, 2560, 10},
        {&panel.decayKnob, &sound, &Sound_AmpDecay, 126, 32256, 256, 1},
        {&panel.overdriveSlider, &sound, &Sound_AmpOverdrive, 1000.5, 1000, 2560, 2560},
        {&panel.delaySendSlider, &sound, &Sound_AmpDelaySend, 20000.99, 20000, 16385, 16385},
        {&panel.reverbSendSlider, &sound, &Sound_AmpReverbSend, 12.3, 12, 32512, 32512},
        {&panel.panKnob, &sound, &Sound_AmpPan, -64, 0, 32512, 63},
        {&panel.panKnob, &sound, &Sound_AmpPan, 0, 16384, 0, -64},
        {&panel.panKnob, &sound, &Sound_AmpPan, 63, 32512, 16384, 0},
        {&panel.volumeKnob, &sound, &Sound_AmpVolume, 20000.7, 20000, 28160, 28160},
        {&panel.trackLevelKnob, &kit, &Kit_TrackLevel3, 100, 25600, 12800, 50},
        {&panel.globalTrackLevelKnob, &settings, &Settings_TrackLevel3, 100, 25600, 6400, 25},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString() + " " + juce::String(c.user));
        turn(*c.control, c.user);
        EXPECT_EQ(log.take(), writes({{c.id, c.sent}}));
        // Lets the panel hear of the change it has just made; a panel that answered it with
        // another write would show up in the log.
        tick();
        EXPECT_TRUE(log.take().empty()) << "the panel hears its own value without sending it again";

        fromUnit(*c.data, *c.id, c.unit);
        EXPECT_DOUBLE_EQ(c.control->getValue(), c.shown);
        EXPECT_TRUE(log.take().empty()) << "a value from the unit goes nowhere";
    }

    // The high-resolution texts are 8.8 fixed point; the overdrive's too.
    EXPECT_EQ(panel.volumeKnob.highResLabel.getText(), "110.00");
    // 2560 / 256 is 10.
    EXPECT_EQ(panel.overdriveSlider.getTextFromValue(panel.overdriveSlider.getValue()), "10.00");
    // 16385 / 256 is about 64.004, which two decimals cut to 64.00.
    EXPECT_EQ(panel.delaySendSlider.getTextFromValue(panel.delaySendSlider.getValue()), "64.00");
    EXPECT_EQ(panel.reverbSendSlider.getTextFromValue(panel.reverbSendSlider.getValue()), "127.00");
    EXPECT_EQ(panel.panKnob.formatValue(panel.panKnob.getValue()), "0");
}

// The graph and the bars must follow a stage from either side, the user's knob or the unit.
TEST_F(AmpEnvelopePanelTest, StageKnobsAndTheUnitMoveTheGraphAndBars)
{
    turn(panel.attackKnob, 30);
    turn(panel.holdKnob, 40);
    turn(panel.decayKnob, 50);
    // No tick comes between the turns and these checks: a turned knob moves the graph and its bar
    // directly, unlike the note and inf switches.
    EXPECT_EQ(std::vector<float>({panel.graph.attack, panel.graph.hold, panel.graph.decay}),
              std::vector<float>({30, 40, 50}));
    EXPECT_EQ(std::vector<double>({panel.attackBar.value, panel.holdBar.value, panel.decayBar.value}),
              std::vector<double>({30, 40, 50}));
    // The stage keeps the value apart from the widgets; the switches work from it.
    EXPECT_EQ(panel.getHoldStage().value, 40);
    EXPECT_EQ(panel.getDecayStage().value, 50);

    // A time of 60 is stored as 60 * 256 = 15360.
    fromUnit(sound, Sound_AmpAttack, 60 << 8);
    fromUnit(sound, Sound_AmpHold, 70 << 8);
    fromUnit(sound, Sound_AmpDecay, 80 << 8);
    EXPECT_EQ(std::vector<float>({panel.graph.attack, panel.graph.hold, panel.graph.decay}),
              std::vector<float>({60, 70, 80}));
    EXPECT_EQ(std::vector<double>({panel.attackBar.value, panel.holdBar.value, panel.decayBar.value}),
              std::vector<double>({60, 70, 80}));
}

// Switching a stage to its special value and back must return to the last finite time, whether the
// user or the unit made it special.
TEST_F(AmpEnvelopePanelTest, NoteAndInfSwitchesRememberTheFiniteTime)
{
    struct Stage
    {
        widgets::TextBoxSlider* knob;
        widgets::ModulationSlider* bar;
        juce::Button* button;
        const juce::Identifier* id;
        // A pointer to the getter, so that one loop can ask either stage of the panel.
        const InfiniteStageValue& (AmpEnvelopePanel::*stage)() const;
        // A reference, not a copy: it follows the graph while the loop changes the stage.
        const float& graphValue;
        const char* specialText;
    };
    const Stage stages[] = {
        {&panel.holdKnob, &panel.holdBar, &panel.noteButton, &Sound_AmpHold, &AmpEnvelopePanel::getHoldStage,
         panel.graph.hold, "Not"},
        {&panel.decayKnob, &panel.decayBar, &panel.infButton, &Sound_AmpDecay, &AmpEnvelopePanel::getDecayStage,
         panel.graph.decay, "Inf"},
    };
    for (const auto& s : stages)
    {
        SCOPED_TRACE(s.id->toString());
        // Gives the stage a finite time of 40 to remember. Its own write is then taken out of the
        // log, so the click's write stands alone.
        turn(*s.knob, 40);
        tick();
        log.take();
        click(*s.button);
        // 32512 is 127 * 256, the stored form of the special value.
        EXPECT_EQ(log.take(), writes({{s.id, 32512}}));
        EXPECT_FALSE(s.knob->isEnabled());
        EXPECT_EQ(s.knob->specialText, s.specialText);
        // The bar jumps with the click, before the tick that moves the graph.
        EXPECT_DOUBLE_EQ(s.bar->value, 127);
        EXPECT_EQ(s.graphValue, 40.0f) << "the graph waits for the value to come back";
        tick();
        EXPECT_EQ(s.graphValue, 127.0f);
        EXPECT_TRUE(log.take().empty());
        click(*s.button);
        // The second click brings back the remembered time: 40 * 256 = 10240.
        EXPECT_EQ(log.take(), writes({{s.id, 10240}}));
        EXPECT_TRUE(s.knob->isEnabled());
        tick();

        // From the unit: the remembered time stays.
        fromUnit(sound, *s.id, 32512);
        EXPECT_TRUE(s.button->getToggleState());
        EXPECT_FALSE(s.knob->isEnabled());
        // Had the unit's 127 been remembered as a time, the next click would switch from 127 to
        // 127.
        EXPECT_EQ((panel.*s.stage)().restoreValue, 40);
        click(*s.button);
        EXPECT_EQ(log.take(), writes({{s.id, 10240}}));
    }
    // A hold of 127 is drawn as note mode.
    fromUnit(sound, Sound_AmpHold, 32512);
    EXPECT_EQ(panel.graph.modeText, "Note");
    // hold runs to 127 and holdOffValue is a fraction, hence the division.
    EXPECT_FLOAT_EQ(panel.graph.hold / 127.0f, panel.graph.holdOffValue);
    // Only the switch (or the unit) makes the decay infinite.
    EXPECT_DOUBLE_EQ(panel.decayKnob.getMaximum(), 126.0);
}

// Without a finite time to go back to, the switch must fall back on the longest one, 126.
TEST_F(AmpEnvelopePanelTest, ASpecialValueFromTheUnitBeforeAnyTimeGoesBackTo126)
{
    const std::pair<juce::Button*, const juce::Identifier*> switches[] = {{&panel.noteButton, &Sound_AmpHold},
                                                                          {&panel.infButton, &Sound_AmpDecay}};
    for (const auto& [button, id] : switches)
    {
        // The special value is the first thing either stage receives in this test, so no time has
        // been set by a knob or by the unit. The click then sends 126 * 256 = 32256.
        fromUnit(sound, *id, 32512);
        click(*button);
        EXPECT_EQ(log.take(), writes({{id, 32256}})) << id->toString();
    }
}

// Plays a drag by setting the graph's value and calling its callback, as no mouse is involved.
TEST_F(AmpEnvelopePanelTest, DraggingAGraphPointMovesItsKnobAndBarAndWritesTheStage)
{
    auto& graph = panel.graph;
    // The stored time and the knob take whole steps, the bar keeps the fraction: 12.7 sends 12 *
    // 256 = 3072, and the knob shows 12.
    graph.attack = 12.7f;
    graph.onAttackChanged();
    EXPECT_EQ(log.take(), writes({{&Sound_AmpAttack, 3072}}));
    EXPECT_DOUBLE_EQ(panel.attackKnob.getValue(), 12);
    EXPECT_FLOAT_EQ(static_cast<float>(panel.attackBar.value), 12.7f);

    // Two steps of one drag without a take() between them, so both writes must be in the log: 50 *
    // 256 = 12800 and 126 * 256 = 32256. 126 is still a finite time, so it is kept as the stage's
    // value.
    graph.hold = 50.4f;
    graph.onHoldChanged();
    graph.hold = 126.0f;
    graph.onHoldChanged();
    EXPECT_EQ(log.take(), writes({{&Sound_AmpHold, 12800}, {&Sound_AmpHold, 32256}})) << "every drag step";
    EXPECT_DOUBLE_EQ(panel.holdKnob.getValue(), 126);
    EXPECT_DOUBLE_EQ(panel.holdBar.value, 126);
    EXPECT_EQ(panel.getHoldStage().value, 126);

    graph.decay = 7.0f;
    graph.onDecayChanged();
    EXPECT_EQ(log.take(), writes({{&Sound_AmpDecay, 1792}}));
    EXPECT_DOUBLE_EQ(panel.decayKnob.getValue(), 7);
    EXPECT_EQ(panel.getDecayStage().value, 7);
}

// Bit 0 of the mask alone decides which of the two level knobs is shown. They share the same
// bounds, so exactly one may be visible.
TEST_F(AmpEnvelopePanelTest, AnOddGlobalModeMaskShowsTheGlobalTrackLevel)
{
    // From the fixture's 0 on. Each cleared bit has the settings ask the unit
    // for the kit again, so the masks only grow but for the last.
    for (const int mask : {0, 2, 6, 7, 15, 31, 30})
    {
        SCOPED_TRACE(mask);
        // 2 and 6 are not zero yet leave the kit's level shown; 30 clears bit 0 while the higher
        // bits stay set.
        const bool global = (mask & 1) != 0;
        fromUnit(settings, Settings_GlobalModeMask, mask);
        EXPECT_EQ(panel.isGlobalMode(), global);
        EXPECT_EQ(panel.globalTrackLevelKnob.isVisible(), global);
        EXPECT_EQ(panel.trackLevelKnob.isVisible(), ! global);
        // In global mode the caption is dark text on a light ground, otherwise light text on a
        // transparent one.
        EXPECT_EQ(panel.trackLevelCaption.findColour(kCaptionBackgroundId).getARGB(),
                  global ? 0xFFFAFAFAu : 0x00000000u);
        EXPECT_EQ(panel.trackLevelCaption.findColour(kCaptionTextId).getARGB(), global ? 0xFF1E1E1Eu : 0xFFFAFAFAu);
    }
    // Switching modes changes what is shown and writes no level.
    EXPECT_TRUE(log.take().empty());
}

// Checks the controls that have a reset menu first, then that the remaining parts and the left
// button open none.
TEST_F(AmpEnvelopePanelTest, ARightClickOpensTheMenuOfTheFirstControlUnderIt)
{
    testing::expectEachMenuResetsToTheDefault(*this, panel, log,
                                              {
                                                  {&panel.attackKnob, &sound, &Sound_AmpAttack},
                                                  {&panel.holdKnob, &sound, &Sound_AmpHold},
                                                  {&panel.decayKnob, &sound, &Sound_AmpDecay},
                                                  {&panel.delaySendSlider, &sound, &Sound_AmpDelaySend},
                                                  {&panel.reverbSendSlider, &sound, &Sound_AmpReverbSend},
                                                  {&panel.volumeKnob, &sound, &Sound_AmpVolume},
                                                  {&panel.overdriveSlider, &sound, &Sound_AmpOverdrive},
                                                  {&panel.panKnob, &sound, &Sound_AmpPan},
                                                  {&panel.trackLevelKnob, &kit, &Kit_TrackLevel3},
                                              });

    // The count of menus opened so far; it must stay the same through all the clicks below.
    const int shown = runner.shown;
    juce::Component* none[] = {&panel.noteButton, &panel.infButton, &panel.graph, &panel.title,
                               &panel.trackLevelCaption};
    for (auto* control : none)
        clickOn(panel, *control, juce::ModifierKeys::rightButtonModifier);
    // The kit's level knob has the same bounds and does have a menu. Global mode hides it, so the
    // click meets the global knob instead.
    fromUnit(settings, Settings_GlobalModeMask, 1);
    clickOn(panel, panel.globalTrackLevelKnob, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(runner.shown, shown) << "no menu on the switches, the graph, captions or the global level";
    // The attack knob has a menu on a right click, so here the button makes the difference.
    clickOn(panel, panel.attackKnob, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ(runner.shown, shown) << "nor on a left click";
}

// A double click must return a control to its parameter's default, converted to the control's own
// scale.
TEST_F(AmpEnvelopePanelTest, DoubleClickValuesComeFromTheDeclaredDefaults)
{
    // For controls in whole steps: the stored value without its low 8 bits.
    const auto shown = [](int stored) { return static_cast<double>(stored >> 8); };
    // For the high-resolution controls, whose value is the stored one.
    const auto asStored = [](int stored) { return static_cast<double>(stored); };
    testing::expectDoubleClickDefaults({
        {&panel.attackKnob, &sound, &Sound_AmpAttack, shown},
        {&panel.holdKnob, &sound, &Sound_AmpHold, shown},
        {&panel.decayKnob, &sound, &Sound_AmpDecay, shown},
        {&panel.volumeKnob, &sound, &Sound_AmpVolume, asStored},
        {&panel.delaySendSlider, &sound, &Sound_AmpDelaySend, asStored},
        {&panel.reverbSendSlider, &sound, &Sound_AmpReverbSend, asStored},
        {&panel.trackLevelKnob, &kit, &Kit_TrackLevel3, shown},
        {&panel.overdriveSlider, &sound, &Sound_AmpOverdrive, asStored},
        {&panel.panKnob, &sound, &Sound_AmpPan, [](int stored) { return (stored >> 8) - 64.0; }},
    });
    // 16384 >> 8 is 64, and 64 - 64 is 0.
    EXPECT_DOUBLE_EQ(panel.panKnob.getDoubleClickReturnValue(), 0.0) << "the declared 16384 is the centre";
    // A volume of 110.00, kept in the stored scale: 110 * 256.
    EXPECT_DOUBLE_EQ(panel.volumeKnob.getDoubleClickReturnValue(), 28160.0);
}

// Calls the timer callback directly, so the checks depend on the number of calls and not on time
// passing.
TEST_F(AmpEnvelopePanelTest, TheTimerShowsLiveRangesAndFadesTheMixerHighlights)
{
    const juce::Identifier* ids[] = {&Sound_AmpAttack,    &Sound_AmpHold,      &Sound_AmpDecay,
                                     &Sound_AmpOverdrive, &Sound_AmpDelaySend, &Sound_AmpReverbSend,
                                     &Sound_AmpPan,       &Sound_AmpVolume};
    float a = 0.1f;
    // Each parameter gets its own range, from 0.2 up to 0.9, so a control that showed another
    // one's range would fail.
    for (const auto* id : ids)
    {
        a += 0.1f;
        modulate(kTrack, number(sound, *id), a, -a);
    }
    panel.timerCallback();
    const auto range = [](const auto& control) {
        return std::pair(control.modulationValues[0], control.modulationValues[1]);
    };
    // Must list the controls in the order of ids, since the loop below pairs them by index.
    const std::pair<float, float> shown[] = {
        range(panel.attackBar),       range(panel.holdBar),          range(panel.decayBar),
        range(panel.overdriveSlider), range(panel.delaySendSlider), range(panel.reverbSendSlider),
        range(panel.panKnob),         range(panel.volumeKnob)};
    // Starts again at 0.1 and adds the same steps, which gives exactly the same floats, so the
    // pairs can be compared with ==.
    a = 0.1f;
    auto& states = rig.processor->getModulationStates(kTrack);
    for (size_t i = 0; i < std::size(ids); ++i)
    {
        SCOPED_TRACE(ids[i]->toString());
        a += 0.1f;
        // modulate() was given a before -a; the controls hold the lower end first.
        EXPECT_EQ(shown[i], std::pair(-a, a));
        EXPECT_TRUE(states.isShown(number(sound, *ids[i])));
    }

    // A value from the unit lights each mixer control; the light is gone
    // after 30 ticks.
    fromUnit(sound, Sound_AmpOverdrive, 100);
    fromUnit(sound, Sound_AmpDelaySend, 100);
    fromUnit(sound, Sound_AmpReverbSend, 100);
    fromUnit(sound, Sound_AmpPan, 100 << 8);
    fromUnit(sound, Sound_AmpVolume, 100);
    fromUnit(kit, Kit_TrackLevel3, 77 << 8);
    fromUnit(settings, Settings_TrackLevel3, 77 << 8);
    // Pointers, so that each loop below reads the highlight as it is then.
    const std::vector<const float*> lights{&panel.overdriveSlider.changeHighlight,
                                           &panel.delaySendSlider.changeHighlight,
                                           &panel.reverbSendSlider.changeHighlight,
                                           &panel.panKnob.changeHighlight,
                                           &panel.volumeKnob.changeHighlight,
                                           &panel.trackLevelKnob.changeHighlight,
                                           &panel.globalTrackLevelKnob.changeHighlight};
    for (const auto* light : lights)
        EXPECT_FLOAT_EQ(*light, 1.0f);
    // 29 calls must leave some light and 31 none. The 30th is not checked, as rounding could leave
    // the value on either side of 0 there.
    for (int i = 0; i < 29; ++i)
        panel.timerCallback();
    for (const auto* light : lights)
        EXPECT_GT(*light, 0.0f);
    panel.timerCallback();
    panel.timerCallback();
    for (const auto* light : lights)
        EXPECT_LT(*light, 0.0f);
}

// A panel that is not connected to a track level must leave the kit and the settings alone, and
// its knobs can still be turned.
TEST_F(AmpEnvelopePanelTest, WithoutTrackLevelIdentifiersTheLevelKnobsWriteNothing)
{
    AmpEnvelopePanel outside(*rig.processor, sound, kTrack);
    // Takes the place of the fixture's connection to level 3; the second identifier is empty.
    outside.listenToParameters(kitTrackLevelIdentifier(9), {});
    tick();
    turn(outside.trackLevelKnob, 90);
    turn(outside.globalTrackLevelKnob, 90);
    EXPECT_TRUE(log.take().empty());
    // A knob listening to this level would now show 20. It stays at the user's 90.
    fromUnit(kit, Kit_TrackLevel3, 20 << 8);
    EXPECT_DOUBLE_EQ(outside.trackLevelKnob.getValue(), 90.0);
}

TEST_F(AmpEnvelopePanelTest, ColoursCaptionsAndMouseWheel)
{
    // Looked up through the panel for the hue set in the fixture, so the test follows the look and
    // feel instead of fixed colours.
    const auto& colours = widgets::hueColoursOf(panel, kAmpHue);
    EXPECT_EQ(panel.title.findColour(kCaptionTextId), colours.bright);
    EXPECT_EQ(panel.title.getJustificationType(), juce::Justification::centredBottom);
    EXPECT_EQ(panel.holdLine.findColour(widgets::RectangleWidget::kColourId), colours.dim);
    for (auto* caption : {&panel.attackCaption, &panel.noteCaption, &panel.trackLevelCaption, &panel.reverbSendCaption})
        EXPECT_EQ(caption->getJustificationType(), juce::Justification::centredTop);
    EXPECT_EQ(panel.graph.modeText, "Note");
    EXPECT_EQ(panel.holdKnob.specialText, "Not");
    EXPECT_FALSE(panel.attackKnob.isScrollWheelEnabled()) << "the envelope knobs keep the wheel off";
}

// Bounds are x, y, width and height within the panel, first at the fixture's 300 by 500, then at a
// size too small for the contents.
TEST_F(AmpEnvelopePanelTest, LaysOutTheEnvelopeAboveTheMixerAndNeverGoesNegative)
{
    // The three mixer columns are 94 wide and start at 8, 102 and 196. The reverb slider keeps a
    // width of 56 and is centred in its column: 196 + (94 - 56) / 2 = 215. The hold line fills the
    // space from the bar's right edge at 96 to the button at 112.
    testing::expectBounds({
        {&panel.title, {8, 8, 284, 20}},
        {&panel.graph, {16, 36, 268, 154}},
        {&panel.attackCaption, {8, 198, 48, 12}},
        {&panel.attackKnob, {8, 210, 48, 20}},
        {&panel.attackBar, {20, 228, 24, 8}},
        {&panel.holdCaption, {64, 198, 40, 12}},
        {&panel.holdKnob, {71, 210, 26, 20}},
        {&panel.holdBar, {72, 228, 24, 8}},
        {&panel.noteCaption, {104, 198, 32, 12}},
        {&panel.noteButton, {112, 216, 16, 8}},
        {&panel.holdLine, {96, 220, 16, 1}},
        {&panel.decayCaption, {144, 198, 48, 12}},
        {&panel.decayKnob, {153, 210, 30, 20}},
        {&panel.decayBar, {156, 228, 24, 8}},
        {&panel.infCaption, {192, 198, 32, 12}},
        {&panel.infButton, {200, 216, 16, 8}},
        {&panel.decayLine, {182, 220, 18, 1}},
        {&panel.panCaption, {8, 416, 94, 18}},
        {&panel.panKnob, {8, 434, 94, 56}},
        {&panel.volumeCaption, {102, 416, 94, 18}},
        {&panel.volumeKnob, {102, 434, 94, 58}},
        {&panel.trackLevelCaption, {211, 415, 64, 14}},
        {&panel.trackLevelKnob, {196, 434, 94, 56}},
        {&panel.globalTrackLevelKnob, {196, 434, 94, 56}},
        {&panel.overdriveCaption, {8, 332, 94, 20}},
        {&panel.overdriveSlider, {8, 352, 94, 59}},
        {&panel.delaySendCaption, {102, 332, 94, 20}},
        {&panel.delaySendSlider, {102, 352, 94, 59}},
        {&panel.reverbSendCaption, {196, 332, 94, 16}},
        {&panel.reverbSendSlider, {215, 351, 56, 60}},
    });

    // Narrow and short: the row is cut from the left, the mixer rows shrink
    // from the top.
    panel.setSize(150, 150);
    // The columns are now 44 wide and the last starts at 96, so the reverb slider, still 56 wide,
    // begins at 96 + (44 - 56) / 2 = 90. The graph's height is down to 0, and the captions cut off
    // at x 140 have no width left.
    testing::expectBounds({
        {&panel.graph, {16, 31, 118, 0}},
        {&panel.attackKnob, {8, 35, 48, 20}},
        {&panel.holdKnob, {71, 35, 26, 20}},
        {&panel.noteButton, {112, 41, 16, 8}},
        {&panel.decayCaption, {140, 23, 0, 12}},
        {&panel.infCaption, {140, 23, 0, 12}},
        {&panel.panKnob, {8, 84, 44, 56}},
        {&panel.overdriveSlider, {8, 28, 44, 38}},
        {&panel.reverbSendSlider, {90, 18, 56, 60}},
    });
    // Goes down to an empty panel, where subtracting margins without a lower limit would give
    // negative sizes.
    testing::expectNoNegativeSizes(panel, {{0, 0}, {1, 1}, {20, 30}, {100, 60}, {236, 120}});
}

// Paints the panel in two states that together show both level knobs and both forms of the hold
// and decay stages.
TEST_F(AmpEnvelopePanelTest, ItsPicturesShowEveryControl)
{
    fromUnit(sound, Sound_AmpAttack, 20 << 8);
    fromUnit(sound, Sound_AmpHold, 30 << 8);
    fromUnit(sound, Sound_AmpDecay, 60 << 8);
    fromUnit(sound, Sound_AmpOverdrive, 12000);
    fromUnit(sound, Sound_AmpDelaySend, 16000);
    fromUnit(sound, Sound_AmpReverbSend, 24000);
    fromUnit(sound, Sound_AmpPan, 90 << 8);
    fromUnit(kit, Kit_TrackLevel3, 100 << 8);
    fromUnit(settings, Settings_GlobalModeMask, 0);
    // Taken once for both pictures, as the hue does not change between them.
    const auto line = widgets::hueColoursOf(panel, kAmpHue).dim;
    testing::writeAndCheckPanelPicture(panel, {&panel.holdLine, &panel.decayLine}, line, "amp-envelope-panel.png");

    // Second state: hold and decay at their special value, and the global level in place of the
    // kit's.
    fromUnit(sound, Sound_AmpHold, 32512);
    fromUnit(sound, Sound_AmpDecay, 32512);
    fromUnit(settings, Settings_GlobalModeMask, 1);
    fromUnit(settings, Settings_TrackLevel3, 50 << 8);
    testing::writeAndCheckPanelPicture(panel, {&panel.holdLine, &panel.decayLine}, line,
                                       "amp-envelope-panel-note-inf-global.png");
}
} // namespace
} // namespace linqora::quillon
