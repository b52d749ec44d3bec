// The FX track's delay panel: knobs, faders, ping pong and the band graph
// both ways, what the ring graph is given, defaults, the right-click menu and
// the layout.

#include "models/torvasse/editor/panels/DelayPanel.h"

#include "editor/widgets/StockValueTexts.h"
#include "models/torvasse/editor/panels/tests/FxPanelTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/MessagePump.h>

namespace linqora::torvasse
{
namespace
{
using Panel = DelayPanel;

// Adds no members to the shared fixture; the separate type keeps these tests in a suite of their
// own.
struct TorvasseDelayPanelTest : testing::FxPanelFixture
{
};

// These accessors are plain functions so that the table of values and the table of defaults can
// both name them. Each returns the common juce::Slider base, whatever type the panel's member has.
juce::Slider& timeOf(Panel& p) { return p.timeKnob; }
juce::Slider& feedbackOf(Panel& p) { return p.feedbackKnob; }
juce::Slider& hpOf(Panel& p) { return p.hpKnob; }
juce::Slider& lpOf(Panel& p) { return p.lpKnob; }
juce::Slider& widthOf(Panel& p) { return p.widthKnob; }
juce::Slider& overdriveOf(Panel& p) { return p.overdriveKnob; }
// The two faders are composites: the value lives in the slider inside, which these accessors
// return. The right-click test names the composite itself instead.
juce::Slider& reverbOf(Panel& p) { return *p.reverbSlider.slider; }
juce::Slider& volumeOf(Panel& p) { return *p.volumeSlider.slider; }

TEST_F(TorvasseDelayPanelTest, ControlsBothWays)
{
    // Two knobs are offset from the unit's number. Time shows one more, so a turn to 128 stores
    // 127 * 256 and a report of 31 shows 32. Width shows 64 less, so its centre 0 is stored as 64
    // * 256 and a report of 100 shows 36. The volume row's 0x05FF checks that the low byte is
    // dropped.
    expectBothWays<Panel>({
        {"time one beat", timeOf, &FX_DelayTime, 128, 127 << 8, 31 << 8, 32},
        {"time shortest", timeOf, &FX_DelayTime, 1, 0, 127 << 8, 128},
        {"feedback", feedbackOf, &FX_DelayFeedback, 64, 64 << 8, 127 << 8, 127},
        {"hp", hpOf, &FX_DelayHpFilter, 30, 30 << 8, 50 << 8, 50},
        {"lp", lpOf, &FX_DelayLpFilter, 90, 90 << 8, 20 << 8, 20},
        {"width", widthOf, &FX_DelayWidth, 0, 64 << 8, 0, -64},
        {"width right", widthOf, &FX_DelayWidth, 63, 127 << 8, 100 << 8, 36},
        {"overdrive", overdriveOf, &FX_DelayOverdrive, 100, 100 << 8, 7 << 8, 7},
        {"reverb send", reverbOf, &FX_DelayReverbSend, 70, 70 << 8, 12 << 8, 12},
        {"volume", volumeOf, &FX_DelayVolume, 127, 127 << 8, 0x05FF, 5},
    });
}

TEST_F(TorvasseDelayPanelTest, TheRingGraphIsGivenWhatTheKnobsShow)
{
    auto panel = make<Panel>();
    auto& ring = panel->ringGraph;
    // The graph gets the knob's number, not the unit's: 31 is reported and 32 arrives.
    fromUnit(FX_DelayTime, 31 << 8);
    EXPECT_DOUBLE_EQ(ring.delayTime, 32.0);
    // A feedback value from the unit, the text on the knob and the number for the graph. The
    // expected numbers fit the value times 200 / 128 with the fraction cut off: 127 gives 198.4
    // and so 198, 64 gives 100, and 1 gives 1.56 and so 1.
    struct Feedback
    {
        int unit;
        const char* text;
        double graph;
    };
    for (const Feedback& f :
         {Feedback{127, "198", 198}, Feedback{64, "100", 100}, Feedback{1, "1", 1}, Feedback{0, "0", 0}})
    {
        fromUnit(FX_DelayFeedback, f.unit << 8);
        EXPECT_EQ(panel->feedbackKnob.textFunction(panel->feedbackKnob.getValue()), f.text) << f.unit;
        EXPECT_DOUBLE_EQ(ring.feedback, f.graph) << f.unit;
    }
    // The same conversion must apply when the user turns the knob: step 32 reaches the graph as
    // 50, not as 32.
    turn(panel->feedbackKnob, 32);
    EXPECT_DOUBLE_EQ(ring.feedback, 50.0);
    fromUnit(FX_DelayWidth, 0);
    EXPECT_DOUBLE_EQ(ring.width, -64.0);
    turn(panel->widthKnob, 20);
    EXPECT_DOUBLE_EQ(ring.width, 20.0);
    turn(panel->timeKnob, 96);
    EXPECT_DOUBLE_EQ(ring.delayTime, 96.0);
    // The graph's send field follows the overdrive knob, both from the user and from the unit, and
    // takes its value without conversion.
    turn(panel->overdriveKnob, 40);
    EXPECT_DOUBLE_EQ(ring.send, 40.0);
    fromUnit(FX_DelayOverdrive, 90 << 8);
    EXPECT_DOUBLE_EQ(ring.send, 90.0);
}

TEST_F(TorvasseDelayPanelTest, PingPongBothWays)
{
    // The value is set before the panel is made, so that the button starts from a known off state
    // and the click below turns it on.
    fx.setValueFromMachine(FX_DelayPingPong, 0, false);
    auto panel = make<Panel>();
    EXPECT_FALSE(panel->pingPongButton.getToggleState());
    // The click is delivered through the message loop, so the stored value has to be awaited. On
    // is stored as 1 << 8 = 256, not as 1.
    panel->pingPongButton.triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return stored(FX_DelayPingPong) == 1 << 8; }));
    EXPECT_TRUE(panel->ringGraph.pingPong);
    tick();
    fromUnit(FX_DelayPingPong, 0);
    EXPECT_FALSE(panel->pingPongButton.getToggleState());
    EXPECT_FALSE(panel->ringGraph.pingPong);
    EXPECT_EQ(stored(FX_DelayPingPong), 0);

    // Bound on a unit whose ping pong is on: the button shows it at once.
    fx.setValueFromMachine(FX_DelayPingPong, 1 << 8, false);
    // Binding is done by hand and followed at once by the check, with no tick between, so the
    // toggle state can only come from the value already stored.
    auto second = make<Panel>(false);
    second->bindParameters();
    EXPECT_TRUE(second->pingPongButton.getToggleState());
}

TEST_F(TorvasseDelayPanelTest, TheBandGraphFollowsTheFiltersAndItsDragWritesBoth)
{
    auto panel = make<Panel>();
    // The graph's bandWidth holds the low-pass value itself, not the distance between the filters:
    // with 30 and 50 it must be 50, not 20.
    fromUnit(FX_DelayHpFilter, 30 << 8);
    fromUnit(FX_DelayLpFilter, 50 << 8);
    EXPECT_EQ(panel->filterGraph.points[0].position, 30);
    EXPECT_EQ(panel->filterGraph.bandWidth, 50);
    turn(panel->hpKnob, 44);
    EXPECT_EQ(panel->filterGraph.points[0].position, 44);
    turn(panel->lpKnob, 70);
    EXPECT_EQ(panel->filterGraph.bandWidth, 70);

    // The upper handle: the width past the top is clamped; the HP stays.
    panel->filterGraph.bandWidth = 140;
    panel->changeListenerCallback(&panel->filterGraph);
    EXPECT_DOUBLE_EQ(panel->lpKnob.getValue(), 127.0);
    EXPECT_EQ(stored(FX_DelayLpFilter), 127 << 8);
    EXPECT_EQ(stored(FX_DelayHpFilter), 44 << 8);
    // The lower handle.
    panel->filterGraph.points[0].position = 12;
    // The lower end is clamped in the same way: a width of -3 is stored as 0, while the new
    // position 12 is written by the same callback.
    panel->filterGraph.bandWidth = -3;
    panel->changeListenerCallback(&panel->filterGraph);
    EXPECT_DOUBLE_EQ(panel->hpKnob.getValue(), 12.0);
    EXPECT_EQ(stored(FX_DelayHpFilter), 12 << 8);
    EXPECT_EQ(stored(FX_DelayLpFilter), 0);
}

TEST_F(TorvasseDelayPanelTest, AFaderTheUnitMovesGlowsAndFades)
{
    auto panel = make<Panel>();
    auto& fader = *panel->volumeSlider.slider;
    // The first report only gives the fader a value to leave and a glow to burn off. 31 callbacks
    // take the glow below zero, so the 1.0 after the jump to 99 must be a new one.
    fromUnit(FX_DelayVolume, 10 << 8);
    for (int t = 0; t < 31; ++t)
        panel->timerCallback();
    ASSERT_LT(fader.changeHighlight, 0.0f);
    fromUnit(FX_DelayVolume, 99 << 8);
    EXPECT_FLOAT_EQ(fader.changeHighlight, 1.0f);
    EXPECT_EQ(panel->volumeSlider.valueLabel.getText(), "99");
    for (int t = 0; t < 29; ++t)
        panel->timerCallback();
    EXPECT_GT(fader.changeHighlight, 0.0f);
    panel->timerCallback();
    EXPECT_LE(fader.changeHighlight, 1e-5f);
    // The user's fader: relit, its read-out following.
    auto& send = *panel->reverbSlider.slider;
    // A turn by the user has to do all three: store 33 * 256, update the read-out and light the
    // fader.
    turn(send, 33);
    EXPECT_EQ(stored(FX_DelayReverbSend), 33 << 8);
    EXPECT_EQ(panel->reverbSlider.valueLabel.getText(), "33");
    EXPECT_FLOAT_EQ(send.changeHighlight, 1.0f);
}

TEST_F(TorvasseDelayPanelTest, DoubleClickGivesTheDefaultsInControlUnits)
{
    auto panel = make<Panel>();
    // A control, its parameter and the offset between the unit's steps and the control's. For time
    // the expected value is the default's high byte plus 1, for width the high byte minus 64.
    // Leaving the offset out would make a double click land one step, or 64 steps, off the
    // default.
    struct Default
    {
        juce::Slider& (*control)(Panel&);
        const juce::Identifier* id;
        int offset;
    };
    const Default cases[] = {{timeOf, &FX_DelayTime, 1},     {feedbackOf, &FX_DelayFeedback, 0},
                             {hpOf, &FX_DelayHpFilter, 0},   {lpOf, &FX_DelayLpFilter, 0},
                             {widthOf, &FX_DelayWidth, -64}, {reverbOf, &FX_DelayReverbSend, 0},
                             {volumeOf, &FX_DelayVolume, 0}, {overdriveOf, &FX_DelayOverdrive, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        auto& control = c.control(*panel);
        EXPECT_TRUE(control.isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ(control.getDoubleClickReturnValue(), (defaultOf(*c.id) >> 8) + c.offset);
    }
}

TEST_F(TorvasseDelayPanelTest, RightClicksInPairOrderAndNoneOnTheGraphs)
{
    // The framed panel is laid out, which gives every control an area to click in. The list is in
    // the order of the panel's parameter pairs, and the faders are given as whole composites.
    auto& panel = framed<Panel>("DELAY");
    expectMenus(panel,
                {{&panel.timeKnob, &FX_DelayTime},
                 {&panel.feedbackKnob, &FX_DelayFeedback},
                 {&panel.hpKnob, &FX_DelayHpFilter},
                 {&panel.lpKnob, &FX_DelayLpFilter},
                 {&panel.widthKnob, &FX_DelayWidth},
                 {&panel.reverbSlider, &FX_DelayReverbSend},
                 {&panel.pingPongButton, &FX_DelayPingPong},
                 {&panel.overdriveKnob, &FX_DelayOverdrive},
                 {&panel.volumeSlider, &FX_DelayVolume}},
                true);
    expectNoMenu(panel, {&panel.ringGraph, &panel.filterGraph});
    // The count is taken after the menus above and compared with itself, so the check does not
    // depend on how many were opened.
    const int shown = runner.shown;
    // The time knob ends at x 72 and the feedback knob starts at 103, so x 82 falls in the gap
    // between them.
    rightClick(panel, panel, {panel.timeKnob.getRight() + 10, 40});
    EXPECT_EQ(runner.shown, shown) << "between the knobs";
}

TEST_F(TorvasseDelayPanelTest, ResetOnTheTimeKnobWritesItsDefault)
{
    auto panel = make<Panel>();
    const int fallback = defaultOf(FX_DelayTime);
    // Moves the value away from the default first, so the reset has something to change.
    fromUnit(FX_DelayTime, fallback == 0 ? 9 << 8 : 0);
    rightClick(*panel, panel->timeKnob);
    ASSERT_EQ(runner.shown, 1);
    runner.answer(ModulationPopupMenu::kResetItem);
    EXPECT_EQ(stored(FX_DelayTime), fallback);
    tick();
    // The store holds the plain default, but the knob shows it plus 1, like any other time value.
    EXPECT_DOUBLE_EQ(panel->timeKnob.getValue(), (fallback >> 8) + 1);
    EXPECT_FLOAT_EQ(panel->timeKnob.changeHighlight, 1.0f);
}

TEST_F(TorvasseDelayPanelTest, LayoutInItsFrame)
{
    auto& panel = framed<Panel>("DELAY");
    ASSERT_EQ(panel.getBounds(), juce::Rectangle<int>(0, 24, 800, 172));
    // From the right the columns touch: volume ends at 792, reverb ends at 730 where volume
    // starts, and the overdrive knob ends at 668 where reverb starts. The width caption is 72 wide
    // over a knob of 64, so it reaches 4 past it on either side. The ping pong tip is given no
    // area.
    testing::expectBounds({
        {&panel.volumeSlider, {730, 4, 62, 164}},
        {&panel.reverbSlider, {668, 4, 62, 164}},
        {&panel.timeCaption, {8, 4, 64, 20}},
        {&panel.timeKnob, {8, 24, 64, 54}},
        {&panel.feedbackCaption, {103, 4, 64, 20}},
        {&panel.feedbackKnob, {103, 24, 64, 54}},
        {&panel.hpCaption, {103, 92, 64, 20}},
        {&panel.hpKnob, {103, 112, 64, 54}},
        {&panel.ringGraph, {203, 16, 277, 60}},
        {&panel.filterGraph, {203, 99, 277, 57}},
        {&panel.widthCaption, {512, 4, 72, 20}},
        {&panel.widthKnob, {516, 24, 64, 54}},
        {&panel.lpCaption, {516, 92, 64, 20}},
        {&panel.lpKnob, {516, 112, 64, 54}},
        {&panel.overdriveCaption, {604, 4, 64, 20}},
        {&panel.overdriveKnob, {604, 24, 64, 54}},
        {&panel.pingPongButton, {604, 92, 64, 52}},
        {&panel.pingPongTip, {0, 0, 0, 0}},
    });
}

} // namespace
} // namespace linqora::torvasse
