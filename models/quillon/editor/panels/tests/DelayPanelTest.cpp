/*
 * Checks a delay panel in both directions between its controls and the FX object, and checks the
 * graphs that mirror them. The knobs use different scales: time is the stored value plus 256,
 * width the stored value less 16384, feedback the stored value over 256, and the filters, volume
 * and reverb send the stored value itself. Tests send unit values with fromUnit and user values
 * with turn, then read the object, the labels and the graphs' fields. A click on the ping-pong
 * switch is queued, so it takes effect after the messages are delivered. Binding, menus, defaults,
 * layout and a picture follow.
 */
#include "models/quillon/editor/panels/DelayPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/quillon/editor/panels/tests/PanelTesting.h"

#include <linqora/testing/MessagePump.h>

#include <vector>

namespace linqora::quillon
{
namespace
{
// The size given here, 518 x 218, is the one the layout test's bounds belong to.
struct DelayFixture : testing::FxPanelFixture<DelayPanel, 518, 218>
{
    // A click on the ping-pong switch, as the button delivers it.
    void clickPingPong()
    {
        // triggerClick posts the click as a message instead of running it, so the queue has to be
        // delivered before the state or the parameter can be checked.
        panel.pingPongButton.triggerClick();
        // A failed assertion here leaves this helper alone; the calling test carries on with its
        // next line.
        ASSERT_TRUE(linqora::testsupport::deliverQueuedMessages());
    }
};

// Each control both ways: the user's value goes to the FX object in the
// parameter's units, the unit's value shows and is not sent back.
TEST_F(DelayFixture, ControlsSendTheUsersValueAndShowTheUnitsWithoutSendingItBack)
{
    // Rows hold the knob, parameter, user's value, stored value, unit's value and value shown.
    // Time 6144.75 stores 5888.75 cut to 5888, and the unit's 5891 shows as 6147, low bits kept.
    // Feedback works in whole steps, so (126 << 8) + 5 shows 126. For width, -0.5 becomes 16383.5
    // and stores 16383; cutting the fraction before the shift would have stored 16384.
    expectRoundTrips(fx, {{&panel.timeKnob, &FX_DelayTime, 32768, 32512, 0, 256},
                          {&panel.timeKnob, &FX_DelayTime, 256, 0, 32512, 32768},
                          {&panel.timeKnob, &FX_DelayTime, 6144.75, 5888, 5888 + 3, 6147},
                          {&panel.feedbackKnob, &FX_DelayFeedback, 64, 16384, (126 << 8) + 5, 126},
                          {&panel.feedbackKnob, &FX_DelayFeedback, 0, 0, 255, 0},
                          {&panel.hpKnob, &FX_DelayHpFilter, 1234.5, 1234, 8192 + 7, 8199},
                          {&panel.lpKnob, &FX_DelayLpFilter, 32512, 32512, 0, 0},
                          {&panel.widthKnob, &FX_DelayWidth, -16384, 0, 16384, 0},
                          {&panel.widthKnob, &FX_DelayWidth, 16128, 32512, 0, -16384},
                          // Truncated after the shift to the stored value.
                          {&panel.widthKnob, &FX_DelayWidth, -0.5, 16383, 100, 100 - 16384},
                          {&panel.reverbSlider, &FX_DelayReverbSend, 300.75, 300, 32512, 32512},
                          {&panel.volumeKnob, &FX_DelayVolume, 28160, 28160, 100, 100}});
}

TEST_F(DelayFixture, TimeAndWidthReadInFixedPointAndSetTheRingGraph)
{
    struct Case
    {
        widgets::UniHighResKnob* knob;
        const juce::Identifier* id;
        int unit;
        const char* text;
        double ring;
    };
    // The label and the ring graph both show the knob's value / 256: a stored time of 5888 is 6144
    // on the knob and reads 24.00, and a stored width of 32512 is 16128 and reads 63.00. Time
    // therefore starts at 1.00, while width is centred on 0.00.
    for (const Case& c : {Case{&panel.timeKnob, &FX_DelayTime, 0, "1.00", 1},
                          Case{&panel.timeKnob, &FX_DelayTime, 32512, "128.00", 128},
                          Case{&panel.timeKnob, &FX_DelayTime, 5888, "24.00", 24},
                          Case{&panel.widthKnob, &FX_DelayWidth, 0, "-64.00", -64},
                          Case{&panel.widthKnob, &FX_DelayWidth, 16384, "0.00", 0},
                          Case{&panel.widthKnob, &FX_DelayWidth, 32512, "63.00", 63}})
    {
        SCOPED_TRACE(c.id->toString() + " " + juce::String(c.unit));
        fromUnit(fx, *c.id, c.unit);
        EXPECT_EQ(c.knob->highResLabel.getText(), c.text);
        // One loop serves both knobs, so the ring graph's field is picked by comparing the knob's
        // address.
        EXPECT_DOUBLE_EQ(c.knob == &panel.timeKnob ? panel.ringGraph.delayTime : panel.ringGraph.width, c.ring);
    }

    // A turn of either knob shows at once.
    turn(panel.timeKnob, 8192);
    // 8192 / 256 = 32, with no tick between the turn and the check.
    EXPECT_DOUBLE_EQ(panel.ringGraph.delayTime, 32.0);
    turn(panel.widthKnob, -16384);
    EXPECT_DOUBLE_EQ(panel.ringGraph.width, -64.0);
    turn(panel.widthKnob, 2560);
    EXPECT_DOUBLE_EQ(panel.ringGraph.width, 10.0);
}

TEST_F(DelayFixture, FeedbackReadsAsAPercentageOf64AndSetsTheRingGraph)
{
    struct Case
    {
        int position;
        const char* text;
        double ring;
    };
    // The percentage is position x 100 / 64 with the fraction dropped: 127 gives 198.4 and reads
    // 198, 33 gives 51.6 and reads 51. The ring graph gets the same whole number, and values above
    // 100 are not clamped.
    for (const Case& c : {Case{64, "100", 100}, Case{127, "198", 198}, Case{0, "0", 0}, Case{33, "51", 51}})
    {
        SCOPED_TRACE(c.position);
        fromUnit(fx, FX_DelayFeedback, c.position << 8);
        EXPECT_EQ(panel.feedbackKnob.textFunction(panel.feedbackKnob.getValue()), c.text);
        EXPECT_DOUBLE_EQ(panel.ringGraph.feedback, c.ring);
    }
    turn(panel.feedbackKnob, 96);
    // 96 x 100 / 64 = 150.
    EXPECT_DOUBLE_EQ(panel.ringGraph.feedback, 150.0);
}

TEST_F(DelayFixture, PingPongFollowsTheUnitAndAClickWritesIt)
{
    struct Case
    {
        int unit;
        bool on;
    };
    // The switch is on from 256, so 255 and 1 count as off. The second 256 comes before the 1 so
    // that the 1 has to turn the switch off, not just find it off.
    for (const Case& c : {Case{256, true}, Case{0, false}, Case{255, false}, Case{256, true}, Case{1, false}})
    {
        SCOPED_TRACE(c.unit);
        fromUnit(fx, FX_DelayPingPong, c.unit);
        EXPECT_EQ(panel.pingPongButton.getToggleState(), c.on);
        EXPECT_EQ(panel.ringGraph.pingPong, c.on);
        // The raw value must survive: writing the switch's state back would turn 255 into 0.
        EXPECT_EQ(value(fx, FX_DelayPingPong), c.unit) << "not sent back";
    }

    // Starts from a known off state, so the first click has to switch on and store 256.
    fromUnit(fx, FX_DelayPingPong, 0);
    clickPingPong();
    EXPECT_EQ(value(fx, FX_DelayPingPong), 256);
    EXPECT_TRUE(panel.ringGraph.pingPong);
    // The tick gives the panel a chance to apply the stored value again; the switch must stay on
    // and not flip back.
    tick();
    EXPECT_TRUE(panel.pingPongButton.getToggleState());
    clickPingPong();
    EXPECT_EQ(value(fx, FX_DelayPingPong), 0);
    EXPECT_FALSE(panel.ringGraph.pingPong);

    // Bound on a unit whose ping-pong is on: the switch shows it at once.
    fx.setValueFromMachine(FX_DelayPingPong, 256, false);
    // A second panel on the same FX object, which already holds 256. Construction alone leaves its
    // switch off; listenToParameters reads the current value, without waiting for a change or a
    // tick.
    DelayPanel second(*rig.processor, fx, kFxTrack);
    EXPECT_FALSE(second.pingPongButton.getToggleState());
    second.listenToParameters();
    EXPECT_TRUE(second.pingPongButton.getToggleState());
}

TEST_F(DelayFixture, TheFilterGraphsFollowTheFiltersWithoutRoom)
{
    // The casts give the list one element type. Both graphs are children of the panel with empty
    // bounds and not visible, yet their points still have to track the filters, as the rest of
    // this test checks.
    for (auto* graph : {static_cast<juce::Component*>(&panel.hpGraph), static_cast<juce::Component*>(&panel.lpGraph)})
    {
        EXPECT_TRUE(graph->getBounds().isEmpty());
        EXPECT_FALSE(graph->isVisible());
        EXPECT_EQ(graph->getParentComponent(), &panel);
    }
    EXPECT_EQ(panel.lpGraph.points[0].level, 64);
    EXPECT_EQ(panel.lpGraph.points[1].level, -60);

    fromUnit(fx, FX_DelayHpFilter, (40 << 8) + 9);
    fromUnit(fx, FX_DelayLpFilter, 100 << 8);
    // A point's position is the filter value / 256 without its remainder: (40 << 8) + 9 gives 40,
    // and the turn to 20 x 256 + 255 below gives 20, not 21.
    EXPECT_EQ(panel.hpGraph.points[0].position, 40);
    EXPECT_EQ(panel.lpGraph.points[0].position, 100);
    turn(panel.hpKnob, 20 * 256 + 255);
    turn(panel.lpKnob, 90 * 256);
    EXPECT_EQ(panel.hpGraph.points[0].position, 20);
    EXPECT_EQ(panel.lpGraph.points[0].position, 90);

    // A reported move of a graph's point sets its knob and parameter.
    panel.hpGraph.points[0].position = 12;
    // Called directly in place of the graph's broadcast. The way back has no low bits to restore,
    // so position 12 becomes exactly 3072 in both the knob and the parameter.
    panel.changeListenerCallback(&panel.hpGraph);
    EXPECT_DOUBLE_EQ(panel.hpKnob.getValue(), 12 * 256);
    EXPECT_EQ(value(fx, FX_DelayHpFilter), 12 * 256);
    panel.lpGraph.points[0].position = 127;
    panel.changeListenerCallback(&panel.lpGraph);
    // 127 x 256 = 32512, the top of the range.
    EXPECT_EQ(value(fx, FX_DelayLpFilter), 32512);
}

TEST_F(DelayFixture, TheRingGraphIsAPictureOnly)
{
    fromUnit(fx, FX_DelayTime, 5888);
    const auto centre = panel.ringGraph.getLocalBounds().getCentre();
    // The point is well off the centre but inside the 147 pixel graph, at about (113, 43).
    const auto press = editor_components::testing::clickAt(panel.ringGraph, centre.translated(40, -30),
                                                           juce::ModifierKeys::leftButtonModifier);
    panel.ringGraph.mouseDown(press);
    panel.ringGraph.mouseDrag(press);
    // The graph's own field is checked as well as the parameter, since a graph could change its
    // picture without reporting it. 24 is (5888 + 256) / 256.
    EXPECT_DOUBLE_EQ(panel.ringGraph.delayTime, 24.0);
    EXPECT_EQ(value(fx, FX_DelayTime), 5888);
}

TEST_F(DelayFixture, NothingIsWrittenBeforeTheParametersAreBound)
{
    auto panelUnbound = makeUnbound();
    auto& unbound = *panelUnbound;
    turn(unbound.timeKnob, 1000);
    turn(unbound.widthKnob, 100);
    turn(unbound.feedbackKnob, 3);
    turn(unbound.reverbSlider, 77);
    unbound.hpGraph.points[0].position = 50;
    unbound.changeListenerCallback(&unbound.hpGraph);
    unbound.pingPongButton.triggerClick();
    // Without this delivery the queued click would still be waiting, and the ping-pong check below
    // would prove nothing.
    ASSERT_TRUE(linqora::testsupport::deliverQueuedMessages());
    // The numbers are what the object holds before any control is touched. Each control above was
    // set to something that would store a different value, such as time 1000, which would give
    // 744.
    expectNothingWrittenUnbound(unbound, unbound.timeKnob, fx,
                                {{&FX_DelayTime, 5888}, {&FX_DelayWidth, 16384}, {&FX_DelayFeedback, 8192},
                                 {&FX_DelayReverbSend, 0}, {&FX_DelayHpFilter, 8192}, {&FX_DelayPingPong, 0}});
}

TEST_F(DelayFixture, TheTimerFadesWhatTheUnitChangedOverThirtyTicks)
{
    // Seven parameters and their seven highlights; the ping-pong switch is not among them.
    expectFadeOverThirtyTicks(panel, fx,
                              {&FX_DelayTime, &FX_DelayHpFilter, &FX_DelayLpFilter, &FX_DelayFeedback, &FX_DelayWidth,
                               &FX_DelayVolume, &FX_DelayReverbSend},
                              {{&panel.timeKnob.changeHighlight, "time"},
                               {&panel.hpKnob.changeHighlight, "high-pass"},
                               {&panel.lpKnob.changeHighlight, "low-pass"},
                               {&panel.feedbackKnob.changeHighlight, "feedback"},
                               {&panel.widthKnob.changeHighlight, "width"},
                               {&panel.volumeKnob.changeHighlight, "volume"},
                               {&panel.reverbSlider.changeHighlight, "reverb send"}});
}

TEST_F(DelayFixture, TheDelaysGlobalModeBitInvertsEveryCaption)
{
    // Here the deciding mask bit is 8: 7 holds the three bits below it and leaves the captions
    // alone, while 31 includes it. The final 8 is the number of captions, not the bit.
    expectGlobalModeInvertsCaptions(panel, {{8, true}, {16, false}, {4, false}, {7, false}, {31, true}, {0, false}},
                                    8u);
}

TEST_F(DelayFixture, ARightClickOpensTheMenuOfTheControlUnderIt)
{
    expectEachOpensItsMenu(panel, {{&panel.timeKnob, &FX_DelayTime},
                                   {&panel.feedbackKnob, &FX_DelayFeedback},
                                   {&panel.hpKnob, &FX_DelayHpFilter},
                                   {&panel.lpKnob, &FX_DelayLpFilter},
                                   {&panel.widthKnob, &FX_DelayWidth},
                                   {&panel.reverbSlider, &FX_DelayReverbSend},
                                   {&panel.volumeKnob, &FX_DelayVolume},
                                   {&panel.pingPongButton, &FX_DelayPingPong}});
    EXPECT_FALSE(panel.pingPongButton.getToggleState()) << "a right click does not switch it";

    // None on the ring graph, the captions or with a left click.
    expectNoMenuOn(panel, {&panel.ringGraph, &panel.timeCaption, &panel.pingPongCaption}, panel.timeKnob);

    // The reset starts at 25600 so that a write is needed to arrive at 5888.
    expectResetWritesDefault(panel, panel.timeKnob, fx, FX_DelayTime, 100 << 8, 5888);
}

TEST_F(DelayFixture, DoubleClickReturnsEachControlToItsParametersDefault)
{
    // Each function turns a parameter's stored default into its knob's scale: time adds 256,
    // feedback divides by 256, width subtracts 16384, and the others pass it through.
    editor_components::testing::expectDoubleClickDefaults(
        fx, {{&panel.timeKnob, &FX_DelayTime, [](int d) { return d + 256.0; }},
             {&panel.feedbackKnob, &FX_DelayFeedback, [](int d) { return d / 256.0; }},
             {&panel.hpKnob, &FX_DelayHpFilter, [](int d) { return d; }},
             {&panel.lpKnob, &FX_DelayLpFilter, [](int d) { return d; }},
             {&panel.widthKnob, &FX_DelayWidth, [](int d) { return d - 16384.0; }},
             {&panel.reverbSlider, &FX_DelayReverbSend, [](int d) { return d; }},
             {&panel.volumeKnob, &FX_DelayVolume, [](int d) { return d; }}});

    // The time knob's: the default 5888 plus one, written back as the default.
    EXPECT_DOUBLE_EQ(panel.timeKnob.getDoubleClickReturnValue(), 6144.0);
    // Moves the knob off its default first, because a slider sends no notification when it is set
    // to the value it already has.
    fromUnit(fx, FX_DelayTime, 100 << 8);
    panel.timeKnob.setValue(panel.timeKnob.getDoubleClickReturnValue(), juce::sendNotificationSync);
    // The return value 6144 loses its 256 offset again on the way to the object; storing it
    // unshifted would make every double click raise the time by one.
    EXPECT_EQ(value(fx, FX_DelayTime), 5888);
    tick();
    EXPECT_EQ(panel.timeKnob.highResLabel.getText(), "24.00");
    EXPECT_DOUBLE_EQ(panel.ringGraph.delayTime, 24.0);
}

TEST_F(DelayFixture, LayoutAt518x218AndNothingNegativeWhenSmall)
{
    // The controls sit in columns 82 pixels apart, at x = 8, 90, 172 and 254, in rows at y = 32
    // and 137. Captions are centred in their column, so a 60 pixel one starts 11 pixels in, at 19,
    // and the 64 pixel width caption 9 pixels in, at 181.
    editor_components::testing::expectBounds({{&panel.timeCaption, {19, 12, 60, 14}},
                                              {&panel.timeKnob, {8, 32, 82, 57}},
                                              {&panel.pingPongCaption, {101, 12, 60, 14}},
                                              {&panel.pingPongButton, {90, 32, 82, 32}},
                                              {&panel.widthCaption, {181, 12, 64, 14}},
                                              {&panel.widthKnob, {172, 32, 82, 57}},
                                              {&panel.feedbackCaption, {265, 12, 60, 14}},
                                              {&panel.feedbackKnob, {254, 32, 82, 57}},
                                              {&panel.hpCaption, {19, 117, 60, 14}},
                                              {&panel.hpKnob, {8, 137, 82, 57}},
                                              {&panel.lpCaption, {101, 117, 60, 14}},
                                              {&panel.lpKnob, {90, 137, 82, 57}},
                                              {&panel.reverbCaption, {183, 117, 60, 14}},
                                              {&panel.reverbSlider, {188, 142, 50, 53}},
                                              {&panel.volumeCaption, {265, 117, 60, 14}},
                                              {&panel.volumeKnob, {254, 137, 82, 57}},
                                              {&panel.ringGraph, {353, 35, 147, 147}}});

    // The ring graph's column keeps to the right edge.
    panel.setSize(600, 260);
    // The 18 pixel right margin holds at both widths: 518 - 353 - 147 and 600 - 435 - 147.
    // Vertically the graph is centred with the half pixel dropped: (260 - 147) / 2 gives 56. Its
    // size does not grow with the panel.
    EXPECT_EQ(panel.ringGraph.getBounds(), juce::Rectangle<int>(435, 56, 147, 147));

    // Covers an empty panel, sizes too small both ways, and full width with too little height.
    testing::expectNothingNegativeWhenSmall(panel, {{0, 0}, {100, 40}, {300, 100}, {518, 60}});
}

TEST_F(DelayFixture, Picture)
{
    // The values set here make the time read 17.00, the feedback 125 and the width 20.00, with
    // ping-pong on. The hue is set first and is the one the pixel check looks up.
    panel.setHue(11);
    fromUnit(fx, FX_DelayTime, 16 << 8);
    fromUnit(fx, FX_DelayFeedback, 80 << 8);
    fromUnit(fx, FX_DelayWidth, (64 + 20) << 8);
    fromUnit(fx, FX_DelayPingPong, 256);
    fromUnit(fx, FX_DelayReverbSend, 64 << 8);
    // The returned image is sampled 4 pixels left of the ring graph, in the middle of the 8 pixel
    // surround, and near half its height.
    const auto image = testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), "delay.png");
    // The ring graph's backdrop in the hue's darkest colour, 8 pixels round it.
    EXPECT_EQ(image.getPixelAt(panel.ringGraph.getX() - 4, panel.ringGraph.getY() + 70),
              widgets::hueColoursOf(panel, 11).dark);
}
} // namespace
} // namespace linqora::quillon
