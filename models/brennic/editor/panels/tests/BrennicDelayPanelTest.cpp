/*
 * Checks the delay panel against the FX track in both directions: a control turned by the user
 * must write its word, and a word from the unit must move the control without being written back.
 * The two graphs stand between them, following the knobs and writing through change messages when
 * dragged. The stored words keep the value in the high byte, with an offset for the time and the
 * width. Buttons, graphs and preferences report through the message queue, so the tests deliver
 * queued messages before looking at the result. The other tests cover menus, highlights, defaults
 * and layout.
 */
#include "models/brennic/editor/panels/DelayPanel.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/FxDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;

// The FX tab's hue for the delay.
constexpr int kDelayHue = 11;

// Supplies panels built on the base fixture's rig, so the FX track and the menu runner the tests
// read are the ones the panel works with.
struct BrennicDelayPanel : testing::FxPanelFixture
{
    std::unique_ptr<DelayPanel> makeDelay(bool bind = true)
    {
        auto panel = std::make_unique<DelayPanel>(*rig.processor);
        // Left out, the panel is complete and visible but has no tie to its parameters, which the
        // unbound test relies on.
        if (bind)
            panel->bindParameters();
        panel->setHue(kDelayHue);
        shown(*panel, 816, 200);
        return panel;
    }


    static void click(juce::Button& button)
    {
        // triggerClick posts a message and returns; the click itself happens when the queue is
        // delivered. A caller can therefore check the result as soon as this helper is done.
        button.triggerClick();
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }
};

// Each control as the user turns it writes its word; the unit's value moves
// it (the low byte dropped, the time shown from 1) and is not written again.
TEST_F(BrennicDelayPanel, TheControlsWriteTheirWordsAndFollowTheUnit)
{
    auto panel = makeDelay();
    // A row runs in two halves. The control is turned to turned and the word must equal written;
    // then the unit sends fromUnit and the control must show shown.
    struct Case
    {
        juce::Slider* control;
        juce::Identifier id;
        double turned;
        int written;
        int fromUnit;
        double shown;
    };
    // Time is stored one lower than shown: 32 gives 31 << 8 = 0x1F00. Width is stored 64 higher:
    // -64 gives 0 and 63 gives 127 << 8. Coming back, 0x2080 loses its low byte, leaving 32, and
    // the knob shows 32 - 64 = -32.
    const Case cases[] = {
        {&panel->timeKnob, FX_DelayTime, 32, 0x1F00, 0x0040, 1},
        {&panel->timeKnob, FX_DelayTime, 128, 0x7F00, 0x1F00, 32},
        {&panel->timeKnob, FX_DelayTime, 1, 0, 0x7F00, 128},
        {&panel->feedbackKnob, FX_DelayFeedback, 64, 64 << 8, 0x7F00, 127},
        {&panel->widthKnob, FX_DelayWidth, -64, 0, 0x4080, 0},
        {&panel->widthKnob, FX_DelayWidth, 63, 0x7F00, 0x2080, -32},
        {&panel->hpKnob, FX_DelayHpFilter, 20, 20 << 8, 0x3000, 48},
        {&panel->lpKnob, FX_DelayLpFilter, 90, 90 << 8, 0x5000, 80},
        {&panel->overdriveKnob, FX_DelayOverdrive, 127, 127 << 8, 0x0A10, 10},
        {&panel->reverbSend, FX_DelayReverbSend, 51, 51 << 8, 0x0100, 1},
        {panel->volume.slider.get(), FX_DelaySendLevel, 52, 52 << 8, 0x6400, 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString() + " " + juce::String(c.turned));
        // The order of the time rows matters. A slider set to the value it already has sends no
        // notification, so the second and third rows turn the knob away from what the unit set in
        // the row before.
        c.control->setValue(c.turned, juce::sendNotificationSync);
        EXPECT_EQ(read(c.id), c.written);
        fromUnit(c.id, c.fromUnit);
        EXPECT_EQ(c.control->getValue(), c.shown);
        rig.tick();
        // Some of these words have a low byte the control cannot hold. Had the knob echoed 0x0040,
        // the word would now be 0, so finding it unchanged after the tick shows that nothing was
        // written back.
        EXPECT_EQ(read(c.id), c.fromUnit);
    }
    // The graphs follow both ways.
    EXPECT_EQ(panel->ringGraph.delayTime, 128.0);
    // These values come from the last row of each control: width 0x2080 shows -32, overdrive
    // 0x0A10 shows 10, and the filter words 0x3000 and 0x5000 show 48 and 80.
    EXPECT_EQ(panel->ringGraph.width, -32.0);
    EXPECT_EQ(panel->ringGraph.overdrive, 10.0);
    EXPECT_EQ(panel->filterGraph.points[0].position, 48);
    EXPECT_EQ(panel->filterGraph.bandWidth, 80);
    // The other way in: the graph must follow the user's turn as well as the unit's value.
    panel->overdriveKnob.setValue(70, juce::sendNotificationSync);
    panel->widthKnob.setValue(5, juce::sendNotificationSync);
    EXPECT_EQ(panel->ringGraph.overdrive, 70.0);
    EXPECT_EQ(panel->ringGraph.width, 5.0);

    // The knobs are compact and turn with the wheel; the sliders keep theirs.
    auto& wheel = rig.processor->getPreferences()->getSliderMouseWheelValue();
    wheel = true;
    // A juce::Value tells its listeners asynchronously, so the preference reaches the knobs when
    // the queue is delivered.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    widgets::BaseKnob* const knobs[] = {&panel->timeKnob, &panel->feedbackKnob, &panel->widthKnob,
                                        &panel->hpKnob,   &panel->lpKnob,       &panel->overdriveKnob};
    for (widgets::BaseKnob* knob : knobs)
    {
        EXPECT_TRUE(knob->compact) << knob->getName();
        EXPECT_TRUE(knob->isScrollWheelEnabled()) << knob->getName();
    }
    EXPECT_FALSE(panel->volume.slider->isScrollWheelEnabled());
    EXPECT_FALSE(panel->reverbSend.isScrollWheelEnabled());
}

TEST_F(BrennicDelayPanel, TheTimeShowsFromOneAndMovesTheRing)
{
    auto panel = makeDelay();
    // The high byte 0x1F is 31 and the display adds one. Stored steps 0 to 127 therefore appear as
    // 1 to 128, which are the knob's limits below.
    fromUnit(FX_DelayTime, 0x1F00);
    EXPECT_EQ(panel->timeKnob.getValue(), 32);
    EXPECT_EQ(panel->ringGraph.delayTime, 32.0);
    EXPECT_EQ(panel->timeKnob.getMinimum(), 1);
    EXPECT_EQ(panel->timeKnob.getMaximum(), 128);

    // The user's turn lights the knob up as the unit's value does.
    for (int i = 0; i < 31; ++i)
        panel->timerCallback();
    // The unit's value above lit the knob. It has to be dark again here, or the full light
    // expected after the turn would prove nothing.
    ASSERT_LT(panel->timeKnob.changeHighlight, 0.01f);
    panel->timeKnob.setValue(16, juce::sendNotificationSync);
    EXPECT_EQ(panel->timeKnob.changeHighlight, 1.0f);
    EXPECT_EQ(panel->ringGraph.delayTime, 16.0);
    EXPECT_EQ(read(FX_DelayTime), 15 << 8);
    panel->timeKnob.setValue(32, juce::sendNotificationSync);
    EXPECT_EQ(read(FX_DelayTime), 0x1F00);
}

// The read-out is the percentage of 64 steps, truncated; the ring takes the
// unit's exact percentage and keeps it within 198, the user's turn rounded.
TEST_F(BrennicDelayPanel, TheFeedbackReadsAsAPercentage)
{
    auto panel = makeDelay();
    auto& knob = panel->feedbackKnob;
    // One step is 100 / 64 = 1.5625 percent. Step 33 is 51.5625, read as 51 and drawn with its
    // fraction; step 127 is 198.4375, read as 198 and drawn at the ring's limit of 198.
    const struct
    {
        int stored;
        const char* text;
        double ring;
    } cases[] = {{127 << 8, "198", 198.0}, {64 << 8, "100", 100.0}, {1 << 8, "1", 1.5625}, {0, "0", 0.0},
                 {33 << 8, "51", 51.5625}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // Calls the listener directly, so the panel is tested on the word it is handed and not on
        // what the track holds.
        panel->valueChanged(&fx, FX_DelayFeedback, c.stored);
        EXPECT_EQ(knob.getValue(), c.stored >> 8);
        EXPECT_EQ(knob.textFunction(knob.getValue()), c.text);
        EXPECT_DOUBLE_EQ(panel->ringGraph.feedback, c.ring);
    }
    // Step 1 is 1.5625 percent, which a turn rounds to 2 where the unit's word kept the fraction.
    // Step 127 rounds from 198.4375 down to 198.
    knob.setValue(1, juce::sendNotificationSync);
    EXPECT_EQ(panel->ringGraph.feedback, 2.0);
    knob.setValue(127, juce::sendNotificationSync);
    EXPECT_EQ(panel->ringGraph.feedback, 198.0);
    EXPECT_EQ(read(FX_DelayFeedback), 127 << 8);
}

TEST_F(BrennicDelayPanel, ARingDragWritesTheTimeAndTheFeedback)
{
    auto panel = makeDelay();
    fromUnit(FX_DelayTime, 0x1F00);
    fromUnit(FX_DelayFeedback, 64 << 8);
    auto& graph = panel->ringGraph;
    // The drag has to start from a known feedback, since the first part expects it to survive a
    // horizontal move.
    ASSERT_EQ(graph.feedback, 100.0);
    // Moves sideways far beyond the graph, so the time must stop at its top of 128 while the
    // feedback keeps its height.
    widgets::testing::Drag drag(graph, graph, {42.0f, 80.0f});
    drag.press();
    drag.by(2000.0f, 0.0f);
    drag.release();
    // The graph reports its change through a queued message, so the knobs and words are checked
    // after delivery.
    ASSERT_TRUE(widgets::testing::ChangeMessageCounter::deliverPending());
    EXPECT_EQ(panel->timeKnob.getValue(), 128);
    EXPECT_EQ(read(FX_DelayTime), 0x7F00);
    // 100 % of 198 is 64.14 steps, written as 64.
    EXPECT_EQ(panel->feedbackKnob.getValue(), 64);
    EXPECT_EQ(read(FX_DelayFeedback), 64 << 8);

    // Raised to the top: 127 steps.
    widgets::testing::Drag up(graph, graph, {20.0f, 80.0f});
    // The pointer stays at x 20, yet the time falls from 128 to 10, stored as 9 << 8. The time
    // follows where the pointer is, not how far it has moved.
    up.press();
    up.by(0.0f, -500.0f);
    up.release();
    ASSERT_TRUE(widgets::testing::ChangeMessageCounter::deliverPending());
    EXPECT_EQ(read(FX_DelayTime), 9 << 8);
    EXPECT_EQ(read(FX_DelayFeedback), 127 << 8);
    EXPECT_EQ(panel->feedbackKnob.getValue(), 127);

    // A change message from another source is not the graph's.
    fx.setValueFromMachine(FX_DelayTime, 0x1000, false);
    // This graph does not belong to the panel. Were its time of 100 accepted, the word would
    // become 99 << 8 = 0x6300 in place of 0x1000.
    widgets::DelayRingGraph other;
    other.delayTime = 100.0;
    panel->changeListenerCallback(&other);
    EXPECT_EQ(read(FX_DelayTime), 0x1000);
}

TEST_F(BrennicDelayPanel, TheFilterGraphFollowsTheKnobsAndItsDragWritesBoth)
{
    auto panel = makeDelay();
    fromUnit(FX_DelayHpFilter, 30 << 8);
    fromUnit(FX_DelayLpFilter, 40 << 8);
    // The high-pass value places the graph's first point and the low-pass value sets the width of
    // the band. Neither one moves the other.
    EXPECT_EQ(panel->filterGraph.points[0].position, 30);
    EXPECT_EQ(panel->filterGraph.bandWidth, 40);
    panel->hpKnob.setValue(10, juce::sendNotificationSync);
    panel->lpKnob.setValue(50, juce::sendNotificationSync);
    EXPECT_EQ(panel->filterGraph.points[0].position, 10);
    EXPECT_EQ(panel->filterGraph.bandWidth, 50);

    // A band wider than the low-pass' range writes its top.
    panel->filterGraph.setPointPosition(0u, 12);
    // The graph is changed by hand and the listener called directly, in place of a mouse drag. The
    // low-pass ends at 127, so a width of 150 is written as 127 << 8 = 0x7F00 and the knob shows
    // 127.
    panel->filterGraph.bandWidth = 150;
    panel->changeListenerCallback(&panel->filterGraph);
    EXPECT_EQ(read(FX_DelayHpFilter), 12 << 8);
    EXPECT_EQ(panel->hpKnob.getValue(), 12);
    EXPECT_EQ(read(FX_DelayLpFilter), 0x7F00);
    EXPECT_EQ(panel->lpKnob.getValue(), 127);
}

// Only a stored mode of 1 is ping-pong; the unit's value writes nothing, the
// user's click writes the state at once and the graph shows it.
TEST_F(BrennicDelayPanel, PingPongFollowsTheModeAndAClickWritesIt)
{
    auto panel = makeDelay();
    EXPECT_FALSE(panel->pingPong);
    EXPECT_TRUE(panel->pingPongButton.vertical);
    // The high byte alone decides: 0x1FF has a high byte of 1 and is on, although its low byte is
    // full. The rows alternate between on and off, so the state has to change in each of them.
    const struct
    {
        int stored;
        bool on;
    } cases[] = {{1 << 8, true}, {2 << 8, false}, {1 << 8, true}, {0, false}, {0x1FF, true}, {3 << 8, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        panel->valueChanged(&fx, FX_DelayMode, c.stored);
        EXPECT_EQ(panel->pingPong, c.on);
        EXPECT_EQ(panel->ringGraph.pingPong, c.on);
        EXPECT_EQ(panel->pingPongButton.getToggleState(), c.on);
    }
    // Puts the stored mode at 0 as the starting point for the clicks, and checks that it is still
    // 0 after a tick.
    fromUnit(FX_DelayMode, 0);
    rig.tick();
    EXPECT_EQ(read(FX_DelayMode), 0);

    click(panel->pingPongButton);
    EXPECT_TRUE(panel->pingPongButton.getToggleState());
    EXPECT_TRUE(panel->ringGraph.pingPong);
    // The button writes 1 << 8 for on and 0 for off, so turning it off again restores the word the
    // clicks started from.
    EXPECT_EQ(read(FX_DelayMode), 0x100);
    click(panel->pingPongButton);
    EXPECT_FALSE(panel->ringGraph.pingPong);
    EXPECT_EQ(read(FX_DelayMode), 0);
}

TEST_F(BrennicDelayPanel, AnUnboundPanelWritesAndWatchesNothing)
{
    auto panel = makeDelay(false);
    // Gives both words known values to compare with. A write from the knob at 100 would leave 99
    // << 8, and one from the button 0x100.
    fx.setValueFromMachine(FX_DelayTime, 0x1000, false);
    fx.setValueFromMachine(FX_DelayMode, 0, false);
    panel->timeKnob.setValue(100, juce::sendNotificationSync);
    click(panel->pingPongButton);
    // Stands in for a drag on the ring, which must not reach the track either.
    panel->changeListenerCallback(&panel->ringGraph);
    EXPECT_EQ(read(FX_DelayTime), 0x1000);
    EXPECT_EQ(read(FX_DelayMode), 0);
    fromUnit(FX_DelayTime, 0x3000);
    // A bound knob would show 49 for 0x3000. This one keeps the 100 it was turned to, so the panel
    // does not listen to the track.
    EXPECT_EQ(panel->timeKnob.getValue(), 100);
    const int before = runner.shown;
    // With no parameter tied to the knob there is nothing to offer, so the count of menus must not
    // move.
    press(*panel, panel->timeKnob, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(runner.shown, before);
}

TEST_F(BrennicDelayPanel, TheDefaultsTooltipsAndCaptions)
{
    auto panel = makeDelay();
    const std::pair<juce::Slider*, juce::Identifier> controls[] = {
        {&panel->timeKnob, FX_DelayTime},          {&panel->feedbackKnob, FX_DelayFeedback},
        {&panel->widthKnob, FX_DelayWidth},        {&panel->hpKnob, FX_DelayHpFilter},
        {&panel->lpKnob, FX_DelayLpFilter},        {&panel->overdriveKnob, FX_DelayOverdrive},
        {&panel->reverbSend, FX_DelayReverbSend},  {panel->volume.slider.get(), FX_DelaySendLevel}};
    for (const auto& [control, id] : controls)
    {
        SCOPED_TRACE(id.toString());
        int stored = 0;
        // The model gives the default as a stored word. The assertion keeps a missing default from
        // being compared as the 0 set above.
        ASSERT_TRUE(fx.getDefaultValue(id, stored));
        double expected = stored >> 8;
        // A double click returns to a value on the control's own scale, so the offsets apply here
        // too: a stored 64 << 8 is a width of 0, and a stored time of 31 << 8 is 32.
        if (id == FX_DelayTime)
            expected += 1;
        else if (id == FX_DelayWidth)
            expected -= 64;
        EXPECT_TRUE(control->isDoubleClickReturnEnabled());
        EXPECT_EQ(control->getDoubleClickReturnValue(), expected);
    }
    EXPECT_EQ(panel->ringGraph.getTooltip(),
              "Spacing is determined by the Time parameter, gradual decrease or increase depends on the Feedback, "
              "and clarity or distortion is set using the Overdrive parameter.");
    EXPECT_EQ(panel->timeKnob.getTooltip(), "Sets the delay time relative to the current BPM. Measured in 128th "
                                            "notes. A setting of 32 equals a one beat delay (four 1/16th notes).");
    EXPECT_EQ(panel->volume.slider->getTooltip(), "Adjusts the volume of the Emberline Delay signal.");
    EXPECT_EQ(panel->pingPongButton.getTooltip(),
              "Off - manually position the delay signal in the stereo field using the Width parameter. On - make "
              "the delay signal alternate between left and right stereo positions.");
    EXPECT_EQ(panel->reverbSend.getTooltip(),
              "Sets the amount of Emberline Delay signal to send through to the Vastmere Reverb.");
    const juce::Label* captions[] = {&panel->timeCaption,     &panel->hpCaption,       &panel->lpCaption,
                                     &panel->overdriveCaption, &panel->feedbackCaption, &panel->widthCaption,
                                     &panel->reverbCaption};
    const char* texts[] = {"Time", "HP Filter", "LP Filter", "Overdrive", "Feedback", "Width", "Reverb"};
    // Captions and texts are matched by position, so a caption added to one array needs its text
    // at the same place in the other.
    for (size_t i = 0; i < std::size(captions); ++i)
    {
        EXPECT_EQ(captions[i]->getText(), texts[i]);
        EXPECT_EQ(captions[i]->getJustificationType(), juce::Justification(juce::Justification::centredTop));
    }
}

TEST_F(BrennicDelayPanel, RightClicksOpenTheMenusInTheHitOrder)
{
    auto panel = makeDelay();
    // The volume is listed as the whole component and not its inner slider, while the other
    // entries are the controls themselves. The mode has an entry as well, so its button opens a
    // menu although it is no slider.
    expectMenusAndResets(*panel, fx,
                         {{&panel->timeKnob, FX_DelayTime},
                          {&panel->overdriveKnob, FX_DelayOverdrive},
                          {&panel->feedbackKnob, FX_DelayFeedback},
                          {&panel->widthKnob, FX_DelayWidth},
                          {&panel->reverbSend, FX_DelayReverbSend},
                          {&panel->volume, FX_DelaySendLevel},
                          {&panel->hpKnob, FX_DelayHpFilter},
                          {&panel->lpKnob, FX_DelayLpFilter},
                          {&panel->pingPongButton, FX_DelayMode}});
    EXPECT_EQ(panel->getPopupMenu().getPage(), 5);
    // Nothing on the graphs, the captions or between the controls.
    expectNoMenuOn(*panel, {&panel->ringGraph, &panel->filterGraph, &panel->timeCaption, &panel->reverbCaption});
    const int before = runner.shown;
    // In the 816 by 200 layout these points fall in the left margin, to the right of the volume,
    // and in the space between the ping-pong button and the filter graph.
    for (const juce::Point<int> at : {juce::Point<int>(4, 100), juce::Point<int>(812, 4), juce::Point<int>(450, 90)})
        panel->mouseDown(editor_components::testing::clickAt(*panel, at, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(runner.shown, before);
}

TEST_F(BrennicDelayPanel, ChangesLightTheControlsUpAndTheLightFades)
{
    auto panel = makeDelay();
    EXPECT_TRUE(panel->isTimerRunning());
    // The light loses 1/30 with each call, so at 33 ms a call it takes about a second to go out.
    EXPECT_EQ(panel->getTimerInterval(), 33);
    // Puts out any light left from building and binding the panel, so that the words sent below
    // are what light the controls.
    for (int i = 0; i < 40; ++i)
        panel->timerCallback();
    const juce::Identifier ids[] = {FX_DelayTime,      FX_DelayFeedback,  FX_DelayWidth,
                                    FX_DelayHpFilter,  FX_DelayLpFilter,  FX_DelayOverdrive,
                                    FX_DelayReverbSend, FX_DelaySendLevel};
    for (const auto& id : ids)
        fromUnit(id, 9 << 8);
    const float* const lights[] = {&panel->timeKnob.changeHighlight,      &panel->feedbackKnob.changeHighlight,
                                   &panel->widthKnob.changeHighlight,     &panel->hpKnob.changeHighlight,
                                   &panel->lpKnob.changeHighlight,        &panel->overdriveKnob.changeHighlight,
                                   &panel->reverbSend.changeHighlight,    &panel->volume.slider->changeHighlight};
    for (const float* light : lights)
        EXPECT_EQ(*light, 1.0f);
    panel->timerCallback();
    for (const float* light : lights)
        EXPECT_FLOAT_EQ(*light, 1.0f - 1.0f / 30.0f);
    // Counts from 1 because one call was made above, which makes thirty in all. The limit of 0.01
    // leaves room for the rounding of repeated float subtraction, where an exact 0 might not be
    // reached.
    for (int i = 1; i < 30; ++i)
        panel->timerCallback();
    for (const float* light : lights)
        EXPECT_LT(*light, 0.01f);
}

TEST_F(BrennicDelayPanel, TheLayout)
{
    auto panel = makeDelay();
    // Columns are 100 wide, starting 8 in. The ring has the two columns from 108 to 308 less 8 at
    // each side, hence 116 to 300. The send is 56 wide and centred in the column at 608: 608 +
    // (100 - 56) / 2 = 630. Captions are 16 high with their control directly below, as in 8 + 16 =
    // 24.
    const std::pair<juce::Component*, juce::Rectangle<int>> bounds[] = {
        {&panel->ringGraph, {116, 16, 184, 168}},
        {&panel->pingPongButton, {408, 8, 100, 52}},
        {&panel->reverbSend, {630, 24, 56, 58}},
        {&panel->filterGraph, {416, 124, 184, 52}},
        {&panel->feedbackKnob, {8, 121, 100, 56}},
        {&panel->feedbackCaption, {8, 105, 100, 16}},
        {&panel->volume, {708, 8, 100, 188}},
        {&panel->timeCaption, {8, 8, 100, 16}},
        {&panel->timeKnob, {8, 24, 100, 54}},
        {&panel->widthKnob, {308, 24, 100, 54}},
        {&panel->overdriveKnob, {508, 24, 100, 54}},
        {&panel->reverbCaption, {608, 8, 100, 16}},
        {&panel->hpCaption, {308, 105, 100, 16}},
        {&panel->hpKnob, {308, 121, 100, 54}},
        {&panel->lpKnob, {608, 121, 100, 54}},
    };
    for (const auto& [child, rect] : bounds)
        EXPECT_EQ(child->getBounds(), rect) << child->getName();

    // The volume is 4 higher than the area inside the margins: 188 against 184 at full size, and 4
    // against 0 here. The send keeps its 56 by 58 and is centred on x 8, so its left edge is 8 -
    // 28 = -20.
    panel->setSize(0, 0);
    EXPECT_EQ(panel->volume.getBounds(), juce::Rectangle<int>(8, 8, 0, 4));
    EXPECT_EQ(panel->ringGraph.getBounds(), juce::Rectangle<int>(16, 16, 0, 0));
    EXPECT_EQ(panel->filterGraph.getBounds(), juce::Rectangle<int>(16, 32, 0, 0));
    EXPECT_EQ(panel->feedbackKnob.getBounds(), juce::Rectangle<int>(8, 13, 0, 0));
    EXPECT_EQ(panel->reverbSend.getBounds(), juce::Rectangle<int>(-20, -21, 56, 58));
    // Sizes must stay at 0 or above, even where a fixed-size child such as the send gets a
    // negative position.
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {16, 30}, {40, 20}, {816, 40}, {100, 200}});
}

TEST(BrennicPanelPictures, TheDelayPanel)
{
    // Outlives the rig and the panel in the inner scope, and is withdrawn as the default before it
    // is destroyed, as the desktop does not own it.
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        Brennic::Fx& fx = rig.kit().getFx();
        const std::pair<juce::Identifier, int> values[] = {
            {FX_DelayTime, 23 << 8},      {FX_DelayFeedback, 80 << 8},  {FX_DelayWidth, 90 << 8},
            {FX_DelayHpFilter, 20 << 8},  {FX_DelayLpFilter, 60 << 8},  {FX_DelayOverdrive, 30 << 8},
            {FX_DelayReverbSend, 40 << 8}, {FX_DelaySendLevel, 100 << 8}, {FX_DelayMode, 1 << 8}};
        for (const auto& [id, value] : values)
            fx.setValueFromMachine(id, value, false);
        DelayPanel delay(*rig.processor);
        // The words are already on the track at this point, so binding has the chosen values to
        // show.
        delay.bindParameters();
        delay.setHue(kDelayHue);
        delay.setSize(816, 200);
        rig.tick();
        // Thirty calls are one full fade, so lights switched on by loading the values are out and
        // the picture shows the controls at rest.
        for (int i = 0; i < 30; ++i)
            delay.timerCallback();
        widgets::testing::writePicture(delay, "fx-delay.png");
    }
    widgets::testing::ChangeMessageCounter::deliverPending();
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
