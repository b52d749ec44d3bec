/*
 * Checks MasterInputPanel against an FX object in both directions, then its modes, menus, fades,
 * layout and pictures. fromUnit plays the unit's side and ends in the control; turn, a click or a
 * toggle plays the user's and ends in the stored parameter, which value reads back. tick lets a
 * user's own change come round to the panel, so a check placed before it sees the state before
 * that echo. The left controls serve both modes: they write the stereo parameters but show the
 * stereo or the left one.
 */
#include "models/quillon/editor/panels/MasterInputPanel.h"

#include "models/quillon/editor/panels/tests/PanelTesting.h"
#include "models/quillon/model/QuillonAudioProcessor.h"

#include <initializer_list>
#include <vector>

namespace linqora::quillon
{
namespace
{
using editor_components::testing::flatten;
using editor_components::testing::MenuEntry;

// The size is part of the test data: the bounds in the layout test and the empty spot {200, 180}
// in the menu test are worked out for 220 by 200 pixels.
struct MasterInputFixture : testing::FxPanelFixture<MasterInputPanel, 220, 200>
{
    // Goes in as the unit's value, not as a click, so the switch's own write stays out of it. Dual
    // needs the full 256; the mode test below finds 255 still stereo.
    void setDualMono(bool dual) { fromUnit(fx, FX_MasterDualMono, dual ? 256 : 0); }
};

// Each control both ways, in either mode: the user's value goes to the
// parameter the control writes (the left set always the stereo one), the
// unit's value of each parameter the control shows moves it, and nothing is
// sent back.
TEST_F(MasterInputFixture, ControlsSendTheUsersValueAndShowTheUnitsWithoutSendingItBack)
{
    // One round trip: turning control to user must store sent under writes, then unit arriving
    // under shows must move control to shown. The two identifiers differ where a left control
    // shows the left channel's parameter.
    struct Case
    {
        juce::Slider* control;
        const juce::Identifier* writes;
        double user;
        int sent;
        const juce::Identifier* shows;
        int unit;
        double shown;
    };
    // Levels and sends carry the stored number itself, with fractions cut: 20000.6 stores 20000.
    // Pans count in steps of 256 about 64: the user's 10 stores (10 + 64) * 256 = 18944, and a
    // stored 20 * 256 shows 20 - 64 = -44. A remainder below one step is dropped when shown, so
    // 16384 + 9 still reads 0.
    const std::initializer_list<Case> cases{
        Case{&panel.leftLevel, &FX_MasterStereoInputLevel, 1000, 1000, &FX_MasterStereoInputLevel, 300, 300},
        Case{&panel.leftLevel, &FX_MasterStereoInputLevel, 32512, 32512, &FX_MasterInputLevel1, 5000 + 7, 5007},
        Case{&panel.rightLevel, &FX_MasterInputLevel2, 20000.6, 20000, &FX_MasterInputLevel2, 255, 255},
        Case{&panel.leftPan, &FX_MasterStereoInputPan, -64, 0, &FX_MasterStereoInputPan, 16384 + 9, 0},
        Case{&panel.leftPan, &FX_MasterStereoInputPan, 0, 16384, &FX_MasterInputPan1, 0, -64},
        Case{&panel.leftPan, &FX_MasterStereoInputPan, 63, 32512, &FX_MasterInputPan1, 32512, 63},
        Case{&panel.rightPan, &FX_MasterInputPan2, 10, 74 * 256, &FX_MasterInputPan2, 20 * 256, -44},
        Case{&panel.leftDelay, &FX_MasterStereoDelay, 123.75, 123, &FX_MasterStereoDelay, 32512, 32512},
        Case{&panel.leftDelay, &FX_MasterStereoDelay, 8000, 8000, &FX_MasterDelaySend1, 4097, 4097},
        Case{&panel.rightDelay, &FX_MasterDelaySend2, 1, 1, &FX_MasterDelaySend2, 600, 600},
        Case{&panel.leftReverb, &FX_MasterStereoReverb, 32512, 32512, &FX_MasterStereoReverb, 17, 17},
        Case{&panel.leftReverb, &FX_MasterStereoReverb, 256, 256, &FX_MasterReverbSend1, 9000, 9000},
        Case{&panel.rightReverb, &FX_MasterReverbSend2, 12345, 12345, &FX_MasterReverbSend2, 3, 3}};
    for (bool dual : {false, true})
    {
        setDualMono(dual);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(juce::String(dual ? "dual " : "stereo ") + c.writes->toString() + " / " +
                         c.shows->toString());
            // The unit's value to come must be a change.
            fromUnit(fx, *c.shows, c.unit == 0 ? 256 : 0);
            // -1 marks a case that writes and shows one parameter. It cannot be mistaken for a
            // stored value, as the step before has just stored 0 or 256.
            const int otherBefore = c.writes == c.shows ? -1 : value(fx, *c.shows);
            turn(*c.control, c.user);
            EXPECT_EQ(value(fx, *c.writes), c.sent);
            if (otherBefore >= 0)
            {
                EXPECT_EQ(value(fx, *c.shows), otherBefore) << "only the one parameter is written";
            }
            tick();
            EXPECT_EQ(value(fx, *c.writes), c.sent) << "its own value heard back sends nothing";
            fromUnit(fx, *c.shows, c.unit);
            EXPECT_DOUBLE_EQ(c.control->getValue(), c.shown);
            // In the pan case with 16384 + 9 the knob stands at 0, which would store 16384;
            // finding 16393 shows that moving the knob wrote nothing.
            EXPECT_EQ(value(fx, *c.shows), c.unit) << "the unit's value is not sent back";
        }
    }
    // A level shows its 8.8 value.
    fromUnit(fx, FX_MasterInputLevel1, 3 * 256 + 128);
    EXPECT_EQ(panel.leftLevel.highResLabel.getText(), "3.50");
}

TEST_F(MasterInputFixture, TheModeShowsOneSetOfControlsOrBoth)
{
    const std::vector<juce::Component*> stereoCaptions{&panel.inLR, &panel.panLR, &panel.delayLR, &panel.revLR};
    const std::vector<juce::Component*> dualOnly{&panel.inL,        &panel.panL,      &panel.delayL,
                                                 &panel.revL,       &panel.inR,       &panel.panR,
                                                 &panel.delayR,     &panel.revR,      &panel.rightLevel,
                                                 &panel.rightPan,   &panel.rightDelay, &panel.rightReverb};
    const std::vector<juce::Component*> always{&panel.leftLevel, &panel.leftPan, &panel.leftDelay, &panel.leftReverb,
                                               &panel.modeButton, &panel.dualMonoCaption};
    struct Case
    {
        int stored;
        bool dual;
    };
    // Of the values tried, only 256 means dual; 255 and 128 stay stereo. The modes alternate, so
    // each value has to undo what the one before it set, and a component updated in one direction
    // only would fail.
    for (const Case& c : {Case{0, false}, Case{256, true}, Case{255, false}, Case{256, true}, Case{128, false}})
    {
        SCOPED_TRACE(c.stored);
        fromUnit(fx, FX_MasterDualMono, c.stored);
        EXPECT_EQ(panel.isDualMono(), c.dual);
        for (auto* component : stereoCaptions)
            EXPECT_EQ(component->isVisible(), ! c.dual) << component->getName();
        for (auto* component : dualOnly)
            EXPECT_EQ(component->isVisible(), c.dual) << component->getName();
        for (auto* component : always)
            EXPECT_TRUE(component->isVisible()) << component->getName();
        const char* const stereoTexts[] = {"Level of the external input.", "Amount to pan the external input.",
                                           "Amount to send to the delay effect for external input.",
                                           "Amount to send to the reverb effect for external input."};
        const char* const leftTexts[] = {"Level of the left external input signal.",
                                         "Amount to pan the left external input signal.",
                                         "Amount to send to the delay effect for left external input signal.",
                                         "Amount to send to the reverb effect for left external input signal."};
        const auto& texts = c.dual ? leftTexts : stereoTexts;
        EXPECT_EQ(panel.leftLevel.getTooltip(), texts[0]);
        EXPECT_EQ(panel.leftPan.getTooltip(), texts[1]);
        EXPECT_EQ(panel.leftDelay.getTooltip(), texts[2]);
        EXPECT_EQ(panel.leftReverb.getTooltip(), texts[3]);
    }
    EXPECT_EQ(panel.rightLevel.getTooltip(), "Level of the right external input signal.");
    EXPECT_EQ(panel.rightPan.getTooltip(), "Amount to pan the right external input signal.");
    EXPECT_EQ(panel.rightDelay.getTooltip(), "Amount to send to the delay effect for right external input signal.");
    EXPECT_EQ(panel.rightReverb.getTooltip(),
              "Amount to send to the reverb effect for right external input signal.");
    EXPECT_EQ(panel.modeButton.getTooltip(), "Switch between Dual Mono or Single Stereo");
}

TEST_F(MasterInputFixture, EverythingShowsUntilTheModeArrives)
{
    auto freshPanel = makeUnbound();
    auto& fresh = *freshPanel;
    for (auto* caption : fresh.captions())
        EXPECT_TRUE(caption->isVisible());
    for (juce::Component* control : std::initializer_list<juce::Component*>{&fresh.leftLevel, &fresh.rightLevel,
                                     &fresh.leftPan, &fresh.rightPan, &fresh.leftDelay, &fresh.rightDelay,
                                     &fresh.leftReverb, &fresh.rightReverb})
        EXPECT_TRUE(control->isVisible());
    // The FX object's default is dual mono; the first pass shows it.
    fresh.listenToParameters();
    // Stereo is the opposite of the default, so the right controls can only be hidden because the
    // panel heard this value.
    fromUnit(fx, FX_MasterDualMono, 0);
    EXPECT_FALSE(fresh.rightLevel.isVisible());
    EXPECT_TRUE(fresh.inLR.isVisible());
}

// The switch asks for a mode and does not set it: its click writes the parameter at once, while
// the controls follow only when tick delivers that value back. Changing them straight from the
// click would fail the checks before the first tick.
TEST_F(MasterInputFixture, TheSwitchWritesTheModeAndTheSetChangesOnlyWhenItComesBack)
{
    // Starts from stereo so that toggling to true is a change; JUCE sends nothing for a state the
    // button already has.
    setDualMono(false);
    panel.modeButton.setToggleState(true, juce::sendNotificationSync); // a click, as the button takes it
    EXPECT_EQ(value(fx, FX_MasterDualMono), 256);
    EXPECT_FALSE(panel.rightLevel.isVisible()) << "not before the value comes back";
    EXPECT_TRUE(panel.inLR.isVisible());
    tick();
    EXPECT_TRUE(panel.rightLevel.isVisible());
    EXPECT_FALSE(panel.inLR.isVisible());

    panel.modeButton.setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, FX_MasterDualMono), 0);
    tick();
    EXPECT_FALSE(panel.rightLevel.isVisible());

    // A click on the caption lands on the switch, which shows the panel
    // through it.
    panel.setVisible(true);
    // The caption's bounds {8, 177, 60, 14} have their centre at (38, 184), inside the button's
    // {8, 168, 88, 32}. getComponentAt finds nothing in a component that is not visible, hence the
    // setVisible before it.
    EXPECT_EQ(panel.getComponentAt(panel.dualMonoCaption.getBounds().getCentre()), &panel.modeButton);
    EXPECT_FALSE(panel.modeButton.isOpaque());
    EXPECT_EQ(panel.modeButton.findColour(widgets::labeledOnOffButtonBackgroundColourId),
              juce::Colours::transparentBlack);

    // Unbound, nothing is written.
    auto panelUnbound = makeUnbound();
    auto& unbound = *panelUnbound;
    unbound.modeButton.setToggleState(true, juce::sendNotificationSync);
    turn(unbound.leftLevel, 4000);
    turn(unbound.rightPan, 5);
    turn(unbound.leftReverb, 700);
    // This 0 is what the second click above left, not the default, which is dual mono. The three
    // values after it are defaults, 16384 being the centred pan, as no bound control has been
    // turned in this test.
    EXPECT_EQ(value(fx, FX_MasterDualMono), 0);
    EXPECT_EQ(value(fx, FX_MasterStereoInputLevel), 0);
    EXPECT_EQ(value(fx, FX_MasterInputPan2), 16384);
    EXPECT_EQ(value(fx, FX_MasterStereoReverb), 0);
}

// Only the bit of value 2 counts: 3 and 31 contain it and invert the captions, while 1, 4 and 29
// (31 without 2) set other bits and must not.
TEST_F(MasterInputFixture, TheInputsGlobalModeBitInvertsEveryCaption)
{
    expectGlobalModeInvertsCaptions(
        panel, {{2, true}, {0, false}, {4, false}, {1, false}, {3, true}, {31, true}, {29, false}}, 13u);
}

// Each menu must name the parameter its control writes, so the left level answers with the stereo
// level in dual mode too. nameAndReset compares the whole list, so an extra entry fails as well.
TEST_F(MasterInputFixture, ARightClickOnAShownControlOpensItsParametersMenu)
{
    // On the FX track: the parameter's name and the reset.
    const auto nameAndReset = [this](const MenuCase& c) {
        const std::vector<MenuEntry> expected{{{}, ModulationPopupMenu::kHeaderItem, fx.getParameterName(*c.id), false},
                                              {{}, ModulationPopupMenu::kResetItem, "Reset to default value", true}};
        EXPECT_EQ(flatten(runner.last), expected);
    };
    setDualMono(false);
    expectEachOpensItsMenu(panel,
                           {{&panel.leftLevel, &FX_MasterStereoInputLevel},
                            {&panel.leftPan, &FX_MasterStereoInputPan},
                            {&panel.leftDelay, &FX_MasterStereoDelay},
                            {&panel.leftReverb, &FX_MasterStereoReverb}},
                           nameAndReset);
    setDualMono(true);
    expectEachOpensItsMenu(panel,
                           {{&panel.leftLevel, &FX_MasterStereoInputLevel},
                            {&panel.rightLevel, &FX_MasterInputLevel2},
                            {&panel.rightPan, &FX_MasterInputPan2},
                            {&panel.rightDelay, &FX_MasterDelaySend2},
                            {&panel.rightReverb, &FX_MasterReverbSend2}},
                           nameAndReset);

    // None on the switch, its caption, a caption, an empty spot, a hidden
    // control's place or a left click.
    setDualMono(false);
    const int shown = runner.shown;
    // The spot shares rightReverb's columns, 157 to 207, but lies on the first row below it: 124 +
    // 56 = 180. The count is compared with the one noted before, as earlier menus have already
    // raised it.
    clickOn(panel, panel, juce::ModifierKeys::rightButtonModifier, {200, 180});
    EXPECT_EQ(runner.shown, shown);
    expectNoMenuOn(panel,
                   {&panel.modeButton, &panel.dualMonoCaption, &panel.inLR, &panel.rightLevel, &panel.rightReverb},
                   panel.leftLevel);

    // Each starts away from its default, or a reset could not be told from doing nothing: 9999
    // goes to 0, and a pan of 0, shown as -64, goes back to 16384.
    expectResetWritesDefault(panel, panel.leftLevel, fx, FX_MasterStereoInputLevel, 9999, 0);
    expectResetWritesDefault(panel, panel.leftPan, fx, FX_MasterStereoInputPan, 0, 16384);
}

// The numbers are in the controls' own units, so the pans say 0 too: 16384 / 256 - 64 = 0. The
// stored default is checked separately at the end.
TEST_F(MasterInputFixture, DoubleClickReturnsEachControlToItsParametersDefault)
{
    testing::expectDoubleClickValues(fx, {{&panel.leftLevel, &FX_MasterStereoInputLevel, 0},
                                          {&panel.rightLevel, &FX_MasterInputLevel2, 0},
                                          {&panel.leftPan, &FX_MasterStereoInputPan, 0},
                                          {&panel.rightPan, &FX_MasterInputPan2, 0},
                                          {&panel.leftDelay, &FX_MasterStereoDelay, 0},
                                          {&panel.rightDelay, &FX_MasterDelaySend2, 0},
                                          {&panel.leftReverb, &FX_MasterStereoReverb, 0},
                                          {&panel.rightReverb, &FX_MasterReverbSend2, 0}});
    int pan = -1;
    ASSERT_TRUE(fx.getDefaultValue(FX_MasterStereoInputPan, pan));
    EXPECT_EQ(pan, 16384) << "the centre, which the pan knob shows as 0";
}

// In dual mode the eight left and right parameters move eight controls one to one, listed in the
// same order as the highlights. The stereo parameters are left out, as they move the same left
// controls.
TEST_F(MasterInputFixture, TheTimerFadesWhatTheUnitChangedOverThirtyTicks)
{
    setDualMono(true);
    expectFadeOverThirtyTicks(panel, fx,
                              {&FX_MasterInputLevel1, &FX_MasterInputLevel2, &FX_MasterInputPan1,
                               &FX_MasterInputPan2, &FX_MasterDelaySend1, &FX_MasterDelaySend2,
                               &FX_MasterReverbSend1, &FX_MasterReverbSend2},
                              {{&panel.leftLevel.changeHighlight, "left level"},
                               {&panel.rightLevel.changeHighlight, "right level"},
                               {&panel.leftPan.changeHighlight, "left pan"},
                               {&panel.rightPan.changeHighlight, "right pan"},
                               {&panel.leftDelay.changeHighlight, "left delay"},
                               {&panel.rightDelay.changeHighlight, "right delay"},
                               {&panel.leftReverb.changeHighlight, "left reverb"},
                               {&panel.rightReverb.changeHighlight, "right reverb"}});
}

// The four columns start at 4, 55, 106 and 157 and are 51 wide, so each begins where the one
// before ends; a caption sits 1 px in and is 49 wide. An LR caption and its L caption share
// bounds, as a known mode shows just one of them. The button hangs from the bottom edge: 200 - 32
// = 168.
TEST_F(MasterInputFixture, LayoutAt220x200AndNothingNegativeWhenSmall)
{
    testing::expectBounds({
             {&panel.inLR, {5, 15, 49, 14}},          {&panel.inL, {5, 15, 49, 14}},
             {&panel.inR, {56, 15, 49, 14}},          {&panel.panLR, {107, 15, 49, 14}},
             {&panel.panL, {107, 15, 49, 14}},        {&panel.panR, {158, 15, 49, 14}},
             {&panel.leftLevel, {4, 32, 51, 56}},     {&panel.rightLevel, {55, 32, 51, 56}},
             {&panel.leftPan, {106, 32, 51, 56}},     {&panel.rightPan, {157, 32, 51, 56}},
             {&panel.delayLR, {5, 107, 49, 14}},      {&panel.delayL, {5, 107, 49, 14}},
             {&panel.delayR, {56, 107, 49, 14}},      {&panel.revLR, {107, 107, 49, 14}},
             {&panel.revL, {107, 107, 49, 14}},       {&panel.revR, {158, 107, 49, 14}},
             {&panel.leftDelay, {4, 124, 51, 56}},    {&panel.rightDelay, {55, 124, 51, 56}},
             {&panel.leftReverb, {106, 124, 51, 56}}, {&panel.rightReverb, {157, 124, 51, 56}},
             {&panel.modeButton, {8, 168, 88, 32}},   {&panel.dualMonoCaption, {8, 177, 60, 14}}});

    // Narrow: the last columns give way first; low: the second row first.
    panel.setSize(120, 110);
    EXPECT_EQ(panel.rightLevel.getBounds(), juce::Rectangle<int>(55, 32, 51, 56));
    // The columns stop 4 px before the edge: 120 - 4 = 116 leaves leftPan 116 - 106 = 10 px, and
    // rightPan, due to start at 157, nothing.
    EXPECT_EQ(panel.leftPan.getBounds(), juce::Rectangle<int>(106, 32, 10, 56));
    EXPECT_EQ(panel.rightPan.getWidth(), 0);
    // The second row has collapsed to no height at y 94. Its captions keep their 14 px and centre
    // on that line, 94 - 7 = 87, while the button follows the bottom edge, 110 - 32 = 78.
    EXPECT_EQ(panel.leftDelay.getBounds(), juce::Rectangle<int>(4, 94, 51, 0));
    EXPECT_EQ(panel.delayR.getBounds(), juce::Rectangle<int>(56, 87, 49, 14));
    EXPECT_EQ(panel.modeButton.getBounds(), juce::Rectangle<int>(8, 78, 88, 32));

    widgets::testing::expectNoNegativeSizes(panel, {{0, 0}, {10, 10}, {60, 30}, {220, 50}, {30, 200}});
    panel.setSize(0, 0);
    EXPECT_EQ(panel.modeButton.getBounds(), juce::Rectangle<int>(8, 0, 0, 0));
    // The caption keeps 60 by 14 and centres on the empty button at (8, 0): 8 - 30 = -22 and 0 - 7
    // = -7. Positions may be negative here; sizes may not.
    EXPECT_EQ(panel.dualMonoCaption.getBounds(), juce::Rectangle<int>(-22, -7, 60, 14));
}

// The pans lie on different sides of the centre: 16384 - 20 * 256 shows as -20, and the right one,
// sent later, as 30. The mask 2 holds the bit that inverts the captions, so the second picture
// covers dual mode and inversion together.
TEST_F(MasterInputFixture, Pictures)
{
    panel.setHue(11);
    fromUnit(fx, FX_MasterStereoInputLevel, 20000);
    fromUnit(fx, FX_MasterStereoInputPan, 16384 - 20 * 256);
    fromUnit(fx, FX_MasterStereoDelay, 12000);
    fromUnit(fx, FX_MasterStereoReverb, 26000);
    setDualMono(false);
    testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), "external-input-stereo.png");

    fromUnit(fx, FX_MasterInputLevel2, 8000);
    fromUnit(fx, FX_MasterInputPan2, 16384 + 30 * 256);
    fromUnit(fx, FX_MasterDelaySend2, 30000);
    fromUnit(fx, FX_MasterReverbSend2, 4000);
    setDualMono(true);
    fromUnit(settings, Settings_GlobalModeMask, 2);
    testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), "external-input-dual-global.png");
}
} // namespace
} // namespace linqora::quillon
