/*
 * Drives an amp envelope panel from both ends and checks that panel and sound agree. Values set as
 * if from the machine must show on the controls after a tick; edits made on the controls must
 * appear in the sound in its own units, mostly coarse steps times 256. The fixture binds one panel
 * to one track's sound, and that pair lasts for a whole test, so the rows of a table build on what
 * earlier rows left behind. Further tests cover modulation, menus, layout and the unbound state.
 */
#include "models/pembrak/editor/panels/AmpEnvelopePanel.h"

#include "linqora/testing/MessagePump.h"
#include "models/pembrak/editor/panels/tests/FilterPanelTestSupport.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <gtest/gtest.h>

#include <functional>

namespace linqora::pembrak
{
namespace
{
const juce::Identifier attackId("Sound_AmpAttack"), holdId("Sound_AmpHold"), decayId("Sound_AmpDecay"),
    sustainId("Sound_AmpSustain"), releaseId("Sound_AmpRelease"), modeId("Sound_AmpMode"), restartId("Sound_EnvReset"),
    volumeId("Sound_AmpVolume"), delaySendId("Sound_AmpDelaySend"), reverbSendId("Sound_AmpReverbSend"),
    panId("Sound_AmpPan"), prePostId("Sound_AmpPrePost");

struct AmpEnvelopePanelTest : testing::FilterPanelFixture
{
    static constexpr int kTrack = 4;

    // The panel is bound and given its size before the test bodies run, since they count on writes
    // going through and on exact positions. The closing tick lets pending updates through first.
    AmpEnvelopePanelTest()
    {
        panel.bindParameters();
        panel.setHue(13);
        // The content of the track tab's AMP cell (280 x 492) below its heading.
        panel.setBounds(0, 0, 280, 468);
        tick();
    }
    // Plays the part of the unit: the value enters on the machine side, and the tick gives the
    // panel its chance to show it. Checks that follow can therefore read the controls at once.
    void fromUnit(const juce::Identifier& id, int value)
    {
        sound.setValueFromMachine(id, value, false);
        tick();
    }

    // The order of these members matters. The panel takes the sound in its initialiser and amp
    // refers into the panel, so each has to be declared after the one it needs.
    Wembel::Sound& sound = kit.getSound(kTrack);
    AmpEnvelopePanel panel{*rig.processor, sound, kTrack};
    AmpEnvelopeControls& amp = panel.amp;
};

// Goes from the sound to the controls. The rows share one panel and run in order, so the hold of
// 30 also proves that the Note state left by the hold of 127 is undone.
TEST_F(AmpEnvelopePanelTest, ValuesOfTheSoundShowOnBoxesDisplaysGraphsKnobsAndSwitches)
{
    struct Case
    {
        juce::Identifier id;
        int value;
        std::function<void(AmpEnvelopePanel&)> check;
    };
    // Boxes, displays and graphs show the high byte: 20 * 256 + 100 appears as 20. The volume knob
    // keeps the full value and divides for its label, so 20000 / 256 = 78.125 reads "78.12". Pan
    // is the high byte less 64, which puts 16384 at the centre and 0 at -64. The routing runs the
    // other way round from what one may expect: 0 switches the toggle on and 256 switches it off.
    const Case cases[] = {
        {attackId, 20 * 256 + 100,
         [](AmpEnvelopePanel& p) {
             EXPECT_EQ(p.amp.attackBox.getValue(), 20.0);
             EXPECT_EQ(p.amp.attackDisplay.value, 20.0);
             EXPECT_EQ(p.amp.ahdGraph.attack, 20.0f);
             EXPECT_EQ(p.amp.adsrGraph.envelope.attack, 20);
         }},
        {holdId, 32512,
         [](AmpEnvelopePanel& p) {
             EXPECT_TRUE(p.amp.noteButton.getToggleState());
             EXPECT_FALSE(p.amp.holdBox.isEnabled());
             EXPECT_EQ(p.amp.holdBox.specialText, "Not");
             EXPECT_EQ(p.amp.holdAuto.value, 127);
             // The graph shows its mode text in place of the hold.
             EXPECT_EQ(p.amp.ahdGraph.hold / 127.0f, p.amp.ahdGraph.holdOffValue);
             EXPECT_EQ(p.amp.ahdGraph.modeText, "Note");
         }},
        {holdId, 30 * 256,
         [](AmpEnvelopePanel& p) {
             EXPECT_FALSE(p.amp.noteButton.getToggleState());
             EXPECT_TRUE(p.amp.holdBox.isEnabled());
             EXPECT_EQ(p.amp.holdBox.getValue(), 30.0);
             EXPECT_EQ(p.amp.holdDisplay.value, 30.0);
         }},
        {decayId, 32512,
         [](AmpEnvelopePanel& p) {
             EXPECT_TRUE(p.amp.infButton.getToggleState());
             EXPECT_FALSE(p.amp.decayBox.isEnabled());
             EXPECT_EQ(p.amp.decayBox.specialText, "Inf");
             EXPECT_EQ(p.amp.ahdGraph.decay, 127.0f);
             EXPECT_TRUE(p.amp.adsrGraph.envelope.decayInfinite());
         }},
        {sustainId, 90 * 256,
         [](AmpEnvelopePanel& p) {
             EXPECT_EQ(p.amp.sustainBox.getValue(), 90.0);
             EXPECT_EQ(p.amp.sustainDisplay.value, 90.0);
             EXPECT_EQ(p.amp.adsrGraph.envelope.sustain, 90);
         }},
        {releaseId, 33 * 256,
         [](AmpEnvelopePanel& p) {
             EXPECT_EQ(p.amp.releaseBox.getValue(), 33.0);
             EXPECT_EQ(p.amp.adsrGraph.envelope.release, 33);
         }},
        {restartId, 0,
         [](AmpEnvelopePanel& p) {
             EXPECT_FALSE(p.amp.resetButton.getToggleState());
             EXPECT_FALSE(p.amp.ahdGraph.markerVisible);
             EXPECT_FALSE(p.amp.adsrGraph.markerVisible);
         }},
        {volumeId, 20000,
         [](AmpEnvelopePanel& p) {
             EXPECT_EQ(p.amp.volumeKnob.highResValue, 20000.0);
             EXPECT_EQ(p.amp.volumeKnob.getValue(), 20000.0);
             EXPECT_EQ(p.amp.volumeKnob.highResLabel.getText(), "78.12");
         }},
        {delaySendId, 5000, [](AmpEnvelopePanel& p) { EXPECT_EQ(p.amp.delaySendSlider.getValue(), 5000.0); }},
        {reverbSendId, 7000, [](AmpEnvelopePanel& p) { EXPECT_EQ(p.amp.reverbSendSlider.getValue(), 7000.0); }},
        {panId, 16384, [](AmpEnvelopePanel& p) { EXPECT_EQ(p.panKnob.getValue(), 0.0); }},
        {panId, 0, [](AmpEnvelopePanel& p) { EXPECT_EQ(p.panKnob.getValue(), -64.0); }},
        {prePostId, 0, [](AmpEnvelopePanel& p) { EXPECT_TRUE(p.fxToggle.getToggleState()); }},
        {prePostId, 256, [](AmpEnvelopePanel& p) { EXPECT_FALSE(p.fxToggle.getToggleState()); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString() + " = " + juce::String(c.value));
        fromUnit(c.id, c.value);
        c.check(panel);
    }
}

// Goes from the controls to the sound. The written value is read right after each edit, without a
// tick, so a handler that put off its write would fail here.
TEST_F(AmpEnvelopePanelTest, EditsWriteTheSoundsUnits)
{
    struct Case
    {
        const char* what;
        std::function<void(AmpEnvelopePanel&)> edit;
        juce::Identifier id;
        int written;
    };
    // The synchronous notification runs the panel's handlers inside setValue. A juce slider stays
    // silent when it is set to the value it already holds, so a new row has to pick a value that
    // differs from the current one.
    const auto drag = [](juce::Slider& slider, double value) { slider.setValue(value, juce::sendNotificationSync); };
    // Away from the default's infinite decay, which the box shows as its top.
    fromUnit(decayId, 50 * 256);
    // Fractions are cut off, not rounded: 1234.56 is written as 1234, 12345.7 as 12345 and a graph
    // decay of 40.9 as 40 * 256. Pan adds its 64 back, so 63 becomes 127 * 256 = 32512. Hold may
    // reach 127, whereas the decay box ends at 126 and leaves 127 to the Inf switch.
    const Case cases[] = {
        {"attack box", [&](AmpEnvelopePanel& p) { drag(p.amp.attackBox, 12); }, attackId, 12 * 256},
        {"hold box to the top", [&](AmpEnvelopePanel& p) { drag(p.amp.holdBox, 127); }, holdId, 32512},
        {"decay box stops short of infinite", [&](AmpEnvelopePanel& p) { drag(p.amp.decayBox, 127); }, decayId,
         126 * 256},
        {"sustain box", [&](AmpEnvelopePanel& p) { drag(p.amp.sustainBox, 70); }, sustainId, 70 * 256},
        {"release box", [&](AmpEnvelopePanel& p) { drag(p.amp.releaseBox, 3); }, releaseId, 3 * 256},
        {"delay send", [&](AmpEnvelopePanel& p) { drag(p.amp.delaySendSlider, 1234.56); }, delaySendId, 1234},
        {"reverb send", [&](AmpEnvelopePanel& p) { drag(p.amp.reverbSendSlider, 32512); }, reverbSendId, 32512},
        {"volume", [&](AmpEnvelopePanel& p) { drag(p.amp.volumeKnob, 12345.7); }, volumeId, 12345},
        {"pan left", [&](AmpEnvelopePanel& p) { drag(p.panKnob, -64); }, panId, 0},
        {"pan right", [&](AmpEnvelopePanel& p) { drag(p.panKnob, 63); }, panId, 32512},
        {"reset off", [](AmpEnvelopePanel& p) { testing::clickSwitch(p.amp.resetButton); }, restartId, 0},
        {"ahd graph decay", [](AmpEnvelopePanel& p) {
             p.amp.ahdGraph.decay = 40.9f;
             p.amp.ahdGraph.onDecayChanged();
         }, decayId, 40 * 256},
        {"adsr graph sustain", [](AmpEnvelopePanel& p) {
             p.amp.adsrGraph.envelope.sustain = 17;
             p.amp.adsrGraph.onSustainChanged();
         }, sustainId, 17 * 256},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.edit(panel);
        EXPECT_EQ(value(sound, c.id), c.written);
    }
    // An edit on a graph also has to move the box of the same parameter. The sustain box follows
    // although the panel is in AHD mode and the box is hidden.
    EXPECT_EQ(amp.sustainBox.getValue(), 17.0);
    EXPECT_EQ(amp.decayBox.getValue(), 40.0);
    // The Note switch follows a hold of 127 only once the unit's value comes back.
    EXPECT_FALSE(amp.noteButton.getToggleState());
    tick();
    EXPECT_TRUE(amp.noteButton.getToggleState());
}

// Covers both ways into the Note state. When the unit itself sent 127, no earlier hold has been
// saved and switching off falls back to 126; when the user switched it on from 40, switching off
// must bring 40 back.
TEST_F(AmpEnvelopePanelTest, TheNoteSwitchGoesBackToTheHoldSavedWhenItWasSwitchedOn)
{
    // Note and Inf clicks take two steps here, the click on the switch and then a direct call of
    // the panel's buttonClicked. The reset row of the edit test manages with the first alone.
    const auto clickNote = [this] {
        testing::clickSwitch(amp.noteButton);
        panel.buttonClicked(&amp.noteButton);
    };
    fromUnit(holdId, 32512);
    clickNote();
    // These checks come before any tick, so the switch, the box and the display have to follow the
    // click itself and can't wait for the value to return.
    EXPECT_FALSE(amp.noteButton.getToggleState());
    EXPECT_EQ(value(sound, holdId), 126 * 256);
    EXPECT_TRUE(amp.holdBox.isEnabled());
    EXPECT_EQ(amp.holdDisplay.value, 126.0);

    fromUnit(holdId, 40 * 256);
    clickNote();
    EXPECT_EQ(value(sound, holdId), 32512);
    EXPECT_FALSE(amp.holdBox.isEnabled());
    // The tick lets the written 127 come back before the second click. The saved 40 must survive
    // that, or the next click would restore the wrong hold.
    tick();
    clickNote();
    EXPECT_EQ(value(sound, holdId), 40 * 256);

    // The Inf switch keeps its own memory.
    fromUnit(decayId, 32512);
    // After the hold's memory was set to 40, the decay still falls back to its own 126, which
    // shows that the two switches don't share a saved value.
    testing::clickSwitch(amp.infButton);
    panel.buttonClicked(&amp.infButton);
    EXPECT_EQ(value(sound, decayId), 126 * 256);
}

// The mode is changed from both sides, first by the unit and then by a click, and each time
// visibility and layout must change together.
TEST_F(AmpEnvelopePanelTest, TheModeSwitchesTheVisibleSetAndTheAhdButtonWritesAtOnce)
{
    // The two lists hold what appears in just one mode. Attack, decay and the Inf switch belong to
    // both, so expectAhd requires them to be visible whichever mode it is given.
    juce::Component* ahdOnly[] = {&amp.ahdGraph, &amp.holdLabel, &amp.holdBox, &amp.holdDisplay,
                                  &amp.connectorLines[1], &amp.noteLabel, &amp.noteButton};
    juce::Component* adsrOnly[] = {&amp.adsrGraph, &amp.sustainLabel, &amp.sustainBox, &amp.sustainDisplay,
                                   &amp.releaseLabel, &amp.releaseBox, &amp.releaseDisplay};
    const auto expectAhd = [&](bool ahd) {
        for (auto* c : ahdOnly)
            EXPECT_EQ(c->isVisible(), ahd);
        for (auto* c : adsrOnly)
            EXPECT_EQ(c->isVisible(), ! ahd);
        EXPECT_TRUE(amp.attackBox.isVisible() && amp.decayBox.isVisible() && amp.infButton.isVisible());
    };
    // A new sound starts in AHD, so this holds before any mode has been sent. The value 256 is
    // step 1, the second button.
    expectAhd(true);
    fromUnit(modeId, 256);
    EXPECT_EQ(amp.modeSelector->getSelectedIndex(), 1);
    expectAhd(false);
    // Laid out as the ADSR row.
    EXPECT_EQ(amp.decayBox.getBounds(), juce::Rectangle<int>(97, 194, 26, 20));

    auto& ahdButton = *amp.modeSelector->buttons[0];
    // triggerClick posts its click as a message, so the loop has to be pumped until the write
    // arrives. The assertion ends the test on a timeout, as the checks after it would mean
    // nothing.
    ahdButton.triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return value(sound, modeId) == 0; }));
    // Before the unit's answer comes back.
    expectAhd(true);
    EXPECT_EQ(amp.decayBox.getBounds(), juce::Rectangle<int>(189, 194, 32, 20));
    EXPECT_EQ(ahdButton.getTooltip(), "Click to select AHD envelope.");
    EXPECT_EQ(amp.modeSelector->buttons[1]->getTooltip(), "Click to select ADSR envelope.");
}

// Calling onClick directly doesn't toggle the button as a mouse click might. The handler must
// therefore flip the state itself, and the toggle is expected to read off right after 256 was
// written.
TEST_F(AmpEnvelopePanelTest, TheFxToggleShowsAndWritesTheRouting)
{
    fromUnit(prePostId, 0);
    ASSERT_TRUE(panel.fxToggle.getToggleState());
    panel.fxToggle.onClick();
    EXPECT_EQ(value(sound, prePostId), 256);
    EXPECT_FALSE(panel.fxToggle.getToggleState());
    panel.fxToggle.onClick();
    EXPECT_EQ(value(sound, prePostId), 0);

    // The route drawn through the block or around it, at points on both paths.
    FxToggleButton toggle;
    toggle.setSize(80, 40);
    for (const bool on : {true, false})
    {
        SCOPED_TRACE(on);
        toggle.setToggleState(on, juce::dontSendNotification);
        // At scale 1 a pixel of the snapshot matches a coordinate of the component, which is what
        // makes the sample points below valid.
        const auto image = toggle.createComponentSnapshot(toggle.getLocalBounds(), true, 1.0f);
        const auto through = on ? FxToggleButton::kActiveColour : FxToggleButton::kOtherColour;
        const auto bypass = on ? FxToggleButton::kOtherColour : FxToggleButton::kActiveColour;
        // x0 = 20, y0 = 5: the detours run along y 5 and y 35 from x 28 to 52.
        EXPECT_EQ(image.getPixelAt(30, 5).getARGB(), through);
        EXPECT_EQ(image.getPixelAt(28, 12).getARGB(), through);
        EXPECT_EQ(image.getPixelAt(40, 35).getARGB(), bypass);
        EXPECT_EQ(image.getPixelAt(28, 28).getARGB(), bypass);
        EXPECT_EQ(image.getPixelAt(40, 20).getARGB(), 0xFF1E1E1Eu);
    }
}

// The reset values are in the unit of each control: the boxes expect the high byte of the default,
// the volume knob the full value and the pan knob a position around 0.
TEST_F(AmpEnvelopePanelTest, DoubleClicksReturnTheRegisteredDefaults)
{
    EXPECT_EQ(panel.panKnob.getDoubleClickReturnValue(), 0.0);
    EXPECT_EQ(amp.holdBox.getDoubleClickReturnValue(), 64.0);
    EXPECT_EQ(amp.decayBox.getDoubleClickReturnValue(), 127.0);
    EXPECT_EQ(amp.attackBox.getDoubleClickReturnValue(), defaultOf(sound, attackId) >> 8);
    EXPECT_EQ(amp.volumeKnob.getDoubleClickReturnValue(), defaultOf(sound, volumeId));
    EXPECT_EQ(amp.sustainBox.getDoubleClickReturnValue(), defaultOf(sound, sustainId) >> 8);
    // The decay box's range makes its 127 a 126.
    fromUnit(decayId, 10 * 256);
    // Moving the decay to 10 first makes the reset a real change, so that a notification is sent
    // and the write can be observed.
    amp.decayBox.setValue(amp.decayBox.getDoubleClickReturnValue(), juce::sendNotificationSync);
    EXPECT_EQ(value(sound, decayId), 126 * 256);
}

// The five small displays are checked by the shared helper. The knobs and send sliders are checked
// here, against the range that the modulation states report for their slots.
TEST_F(AmpEnvelopePanelTest, TheTimerShowsLiveModulationAndFadesTheHighlight)
{
    checkLiveDisplays(panel, kTrack, sound,
                      {{attackId, &amp.attackDisplay},
                       {holdId, &amp.holdDisplay},
                       {decayId, &amp.decayDisplay},
                       {sustainId, &amp.sustainDisplay},
                       {releaseId, &amp.releaseDisplay}});

    auto& states = rig.processor->getModulationStates(kTrack);
    // The pairs point at the controls' own arrays, so reading them after the timer has run gives
    // the fresh values.
    const std::pair<juce::Identifier, const float*> controls[] = {
        {volumeId, amp.volumeKnob.modulationValues},
        {panId, panel.panKnob.modulationValues},
        {delaySendId, amp.delaySendSlider.modulationValues},
        {reverbSendId, amp.reverbSendSlider.modulationValues}};
    float level = 0.25f;
    // With four slots present, the levels are 0.375, 0.5, 0.625 and 0.75. They differ so that a
    // mix-up between controls shows, and floats hold them exactly, which allows the comparison
    // with EXPECT_EQ. A parameter without a slot is skipped here and must show 0 for both ends.
    for (const auto& [id, shown] : controls)
        if (const int slot = slotOf(sound, id); slot >= 0)
            states.setValue(slot, level += 0.125f);
    // The levels have to be accumulated before the timer callback runs, as the callback is what
    // brings the ranges to the controls.
    states.accumulate();
    panel.timerCallback();
    for (const auto& [id, shown] : controls)
    {
        SCOPED_TRACE(id.toString());
        const int slot = slotOf(sound, id);
        const auto [low, high] = slot >= 0 ? states.getRange(slot) : std::pair<float, float>{0.0f, 0.0f};
        EXPECT_EQ(shown[0], low);
        // The upper end is never expected below the lower one, even if the states report it so.
        EXPECT_EQ(shown[1], std::max(low, high));
    }

    // The highlight must start at 1 for both causes of a change, a value from the unit and an edit
    // by the user.
    fromUnit(volumeId, 1000);
    amp.delaySendSlider.setValue(300, juce::sendNotificationSync);
    ASSERT_EQ(amp.volumeKnob.changeHighlight, 1.0f);
    ASSERT_EQ(amp.delaySendSlider.changeHighlight, 1.0f);
    // The highlight must still be above zero after 29 calls and below it after 31, which for an
    // even fade puts the step near a thirtieth. The thirtieth call isn't checked, because rounding
    // could leave the value on either side of zero there.
    for (int i = 0; i < 29; ++i)
        panel.timerCallback();
    EXPECT_GT(amp.volumeKnob.changeHighlight, 0.0f);
    EXPECT_GT(amp.delaySendSlider.changeHighlight, 0.0f);
    panel.timerCallback();
    panel.timerCallback();
    EXPECT_LT(amp.volumeKnob.changeHighlight, 0.0f);
    EXPECT_LT(amp.delaySendSlider.changeHighlight, 0.0f);
}

TEST_F(AmpEnvelopePanelTest, RightClicksOpenTheMenuOfVisibleControlsOnly)
{
    juce::Component* holdPlace = &amp.holdBox;
    const std::pair<juce::Component*, juce::Identifier> openers[] = {
        {&amp.attackBox, attackId},           {&amp.holdBox, holdId},          {&amp.decayBox, decayId},
        {&amp.delaySendSlider, delaySendId},  {&amp.reverbSendSlider, reverbSendId},
        {&amp.volumeKnob, volumeId},          {&panel.panKnob, panId}};
    // For each control a left press must open nothing and a right press exactly one menu.
    // Answering 0 closes that menu without a choice, and clearing the record lets the next round
    // count from zero again.
    for (const auto& [control, id] : openers)
    {
        SCOPED_TRACE(id.toString());
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::leftButtonModifier));
        EXPECT_TRUE(runner.shown.empty());
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::rightButtonModifier));
        ASSERT_EQ(runner.shown.size(), 1u);
        EXPECT_EQ(panel.getModulationMenu().getParameterName(), id.toString());
        runner.answer(0);
        runner.shown.clear();
    }
    // Switches, graphs, the routing toggle and labels have no entry in the menu lookup, so a right
    // press on them has to pass without a trace.
    juce::Component* silent[] = {&amp.resetButton, &amp.noteButton, &amp.ahdGraph, &panel.fxToggle, &amp.titleLabel};
    for (auto* control : silent)
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE(runner.shown.empty());

    // In ADSR the hidden hold box's old place opens nothing; the new boxes do.
    fromUnit(releaseId, 50 * 256);
    fromUnit(modeId, 256);
    panel.mouseDown(testing::pressOn(*holdPlace, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE(runner.shown.empty());
    for (const auto& [control, id] : {std::pair{&amp.sustainBox, sustainId}, std::pair{&amp.releaseBox, releaseId}})
    {
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::rightButtonModifier));
        ASSERT_EQ(runner.shown.size(), 1u);
        EXPECT_EQ(panel.getModulationMenu().getParameterName(), id.toString());
        runner.answer(ModulationPopupMenu::kResetItem);
        runner.shown.clear();
    }
    EXPECT_EQ(value(sound, releaseId), defaultOf(sound, releaseId));
}

// Builds a second panel on the same sound and leaves out bindParameters. The handlers are called
// directly, so they have to be in place after construction alone and yet leave the twelve listed
// parameters as they were.
TEST_F(AmpEnvelopePanelTest, NothingIsWrittenBeforeTheParametersAreBound)
{
    AmpEnvelopePanel unbound(*rig.processor, sound, kTrack);
    unbound.setBounds(0, 0, 280, 468);
    unbound.amp.ahdGraph.onAttackChanged();
    unbound.amp.adsrGraph.onReleaseChanged();
    unbound.fxToggle.onClick();
    checkNothingWritten(unbound, sound,
                        {attackId, holdId, decayId, sustainId, releaseId, modeId, restartId, volumeId, delaySendId,
                         reverbSendId, panId, prePostId});
}

// Pins exact positions for the fixture's size of 280 x 468. A change to a margin or a row height
// will move many of these rectangles at once, so they need to be updated together.
TEST_F(AmpEnvelopePanelTest, TheLayoutFollowsTheCellOfTheTrackTab)
{
    // Both graphs share one rectangle, as only one of them is visible at a time. The connector
    // lines sit at y 204, the middle of the boxes (194 + 20 / 2) and of the switches (200 + 8 /
    // 2), and each ends where its switch begins: 56 + 20 = 76 for the reset.
    const std::pair<juce::Component*, juce::Rectangle<int>> ahd[] = {
        {&amp.titleLabel, {8, 8, 264, 20}},        {amp.modeSelector.get(), {114, 32, 52, 20}},
        {&amp.ahdGraph, {16, 64, 248, 110}},       {&amp.adsrGraph, {16, 64, 248, 110}},
        {&amp.attackLabel, {16, 182, 54, 12}},     {&amp.attackBox, {16, 194, 54, 20}},
        {&amp.attackDisplay, {31, 212, 24, 8}},    {&amp.resetLabel, {70, 182, 28, 12}},
        {&amp.resetButton, {76, 200, 16, 8}},      {&amp.connectorLines[2], {56, 204, 20, 1}},
        {&amp.holdLabel, {98, 182, 50, 12}},       {&amp.holdBox, {105, 194, 36, 20}},
        {&amp.holdDisplay, {111, 212, 24, 8}},     {&amp.noteLabel, {148, 182, 32, 12}},
        {&amp.noteButton, {154, 200, 16, 8}},      {&amp.connectorLines[1], {136, 204, 18, 1}},
        {&amp.decayBox, {189, 194, 32, 20}},       {&amp.decayDisplay, {193, 212, 24, 8}},
        {&amp.infLabel, {230, 182, 28, 12}},       {&amp.infButton, {236, 200, 16, 8}},
        {&amp.connectorLines[0], {218, 204, 18, 1}},
        {&panel.panLabel, {8, 364, 88, 20}},       {&panel.panKnob, {8, 384, 88, 56}},
        {&amp.volumeLabel, {96, 364, 88, 20}},     {&amp.volumeKnob, {96, 384, 88, 58}},
        {&panel.routingLabel, {184, 364, 88, 12}}, {&panel.fxBlockLabel, {184, 426, 88, 12}},
        {&panel.fxToggle, {184, 383, 88, 45}},     {&amp.delaySendLabel, {52, 268, 88, 20}},
        {&amp.delaySendSlider, {52, 288, 88, 59}}, {&amp.reverbSendLabel, {140, 268, 88, 16}},
        {&amp.reverbSendSlider, {156, 287, 56, 60}}};
    for (const auto& [control, bounds] : ahd)
        EXPECT_EQ(control->getBounds(), bounds) << control->getName() << " " << control->getBounds().toString();

    fromUnit(modeId, 256);
    // The ADSR row has one more box to fit in, so its boxes are narrower: the attack shrinks from
    // 54 to 44 and the decay from 32 to 26. The connector lines must still meet the moved
    // switches, as in 50 + 16 = 66.
    const std::pair<juce::Component*, juce::Rectangle<int>> adsr[] = {
        {&amp.attackBox, {16, 194, 44, 20}},      {&amp.resetButton, {66, 200, 16, 8}},
        {&amp.connectorLines[2], {50, 204, 16, 1}}, {&amp.decayBox, {97, 194, 26, 20}},
        {&amp.infLabel, {132, 182, 28, 12}},      {&amp.infButton, {138, 200, 16, 8}},
        {&amp.connectorLines[0], {122, 204, 16, 1}}, {&amp.sustainBox, {169, 194, 26, 20}},
        {&amp.sustainDisplay, {170, 212, 24, 8}}, {&amp.releaseLabel, {204, 182, 44, 12}},
        {&amp.releaseBox, {213, 194, 26, 20}}};
    for (const auto& [control, bounds] : adsr)
        EXPECT_EQ(control->getBounds(), bounds) << control->getBounds().toString();

    // An empty panel must not hand negative sizes to its children, which a layout that subtracts
    // margins without a lower bound would do. This runs in ADSR mode, set above.
    panel.setSize(0, 0);
    for (auto* child : panel.getChildren())
    {
        EXPECT_GE(child->getWidth(), 0);
        EXPECT_GE(child->getHeight(), 0);
    }
}

// Values are spread over the envelope, the knobs and the sends so that each part has something to
// draw. The three points given with the colour lie beside the controls, by the rectangles of the
// layout test, on bare stretches of the panel. The hue of 13 comes from the fixture, so changing
// it there would also change the colour expected here.
TEST_F(AmpEnvelopePanelTest, APictureAtHueThirteenShowsEverySection)
{
    fromUnit(attackId, 30 * 256);
    fromUnit(holdId, 40 * 256);
    fromUnit(decayId, 60 * 256);
    fromUnit(volumeId, 24000);
    fromUnit(delaySendId, 12000);
    fromUnit(reverbSendId, 20000);
    fromUnit(panId, 20000);
    fromUnit(prePostId, 0);
    checkPicture(panel, "Amp envelope panel.png", {{10, 40}, {270, 150}, {10, 180}}, juce::Colour(0xFF2C2222));
}
} // namespace
} // namespace linqora::pembrak
