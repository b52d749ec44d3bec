/*
 * Exercises the delay effect's panel: knobs, a reverb slider, a ping-pong button, two filter
 * graphs and a ring picture, all tied to the FX object of the kit. Tests that exchange values call
 * listen() first, which hands over the parameter ids and ticks once. From then on stored values
 * flow to the controls on a tick, and control edits flow back at once. Several controls show a
 * shifted or scaled form of the stored number, and the same conversion has to hold for reading,
 * writing and the double-click default.
 */
#include "models/pembrak/editor/panels/DelayPanel.h"

#include "models/pembrak/editor/panels/tests/FxPanelTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
const juce::Identifier timeId("FX_DelayTime"), feedbackId("FX_DelayFeedback"), highPassId("FX_DelayHpFilter"),
    lowPassId("FX_DelayLpFilter"), widthId("FX_DelayWidth"), pingPongId("FX_DelayPingPong"),
    reverbSendId("FX_DelayReverbSend"), volumeId("FX_DelayVolume"), noneId("FX_None");

struct DelayPanelTest : testing::FxPanelFixture
{
    DelayPanelTest()
    {
        panel.setHue(11);
        panel.setBounds(0, 0, 506, 260);
    }
    // Kept out of the constructor because some tests need the panel without its parameter ids. A
    // test that expects values to move in either direction has to call this first.
    void listen()
    {
        panel.listenToParameters(timeId, feedbackId, highPassId, lowPassId, widthId, pingPongId, reverbSendId,
                                 volumeId, noneId);
        tick();
    }

    DelayPanel panel{*rig.processor, kit.getFx(), 12};
};

TEST_F(DelayPanelTest, NothingIsWrittenBeforeTheParametersAreGiven)
{
    // listen() is not called here, so the controls have no parameter to write to.
    checkNothingWritten(panel, fx, {timeId, feedbackId, highPassId, lowPassId, widthId, pingPongId, reverbSendId,
                                    volumeId});
}

TEST_F(DelayPanelTest, ValuesGoBothWays)
{
    listen();
    // The time knob sits one whole step above the stored value: 7936 + 256 = 8192, which reads
    // 8192 / 256 = 32.00. Writing takes the step off again, so 512 on the knob is stored as 256.
    fromUnit(fx, timeId, 7936);
    EXPECT_EQ(panel.timeKnob.highResValue, 8192.0);
    EXPECT_EQ(panel.timeKnob.getValue(), 8192.0);
    EXPECT_EQ(panel.timeKnob.highResLabel.getText(), "32.00");
    EXPECT_EQ(panel.delayGraph.delayTime, 32.0);
    panel.timeKnob.setValue(512.0, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, timeId), 256);

    struct Feedback
    {
        int position;
        const char* text;
    };
    // The stored high byte is the knob position, and the text uses a wider scale on which the
    // middle position 64 reads 100 and the top position 127 reads 198. The graph takes the scaled
    // number, not the position.
    for (const auto [position, text] : {Feedback{127, "198"}, Feedback{64, "100"}, Feedback{0, "0"}})
    {
        SCOPED_TRACE(position);
        fromUnit(fx, feedbackId, position << 8);
        EXPECT_EQ(panel.feedbackKnob.getValue(), position);
        EXPECT_EQ(panel.feedbackKnob.textFunction(panel.feedbackKnob.getValue()), text);
        EXPECT_EQ(panel.delayGraph.feedback, juce::String(text).getIntValue());
    }
    panel.feedbackKnob.setValue(64.0, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, feedbackId), 64 << 8);
    // No tick() comes between the edit and this check, so the knob's own callback has to update
    // the ring picture.
    EXPECT_EQ(panel.delayGraph.feedback, 100.0);

    // The switch is on from 256 upwards, that is, when the high byte is not zero. 255 and 1 have
    // only low bits set and count as off.
    for (const auto& [v, on] : {std::pair{256, true}, std::pair{255, false}, std::pair{1, false}, std::pair{512, true}})
    {
        SCOPED_TRACE(v);
        fromUnit(fx, pingPongId, v);
        EXPECT_EQ(panel.pingPongButton.getToggleState(), on);
        EXPECT_EQ(panel.delayGraph.pingPong, on);
    }
    for (const bool on : {true, false})
    {
        panel.pingPongButton.setToggleState(on, juce::dontSendNotification);
        // The state was set without a notification, so this direct call is the one that writes:
        // 256 for on and 0 for off.
        panel.buttonClicked(&panel.pingPongButton);
        EXPECT_EQ(value(fx, pingPongId), on ? 256 : 0);
        EXPECT_EQ(panel.delayGraph.pingPong, on);
    }

    // Width is stored around a centre of 16384. The knob shows the distance from it, here 2560,
    // and the graph gets that in whole steps, 2560 / 256 = 10. The far left, -16384, is stored as
    // 0.
    fromUnit(fx, widthId, 16384 + 2560);
    EXPECT_EQ(panel.widthKnob.getValue(), 2560.0);
    EXPECT_EQ(panel.delayGraph.width, 10.0);
    panel.widthKnob.setValue(-16384.0, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, widthId), 0);

    // The reverb send is neither shifted nor scaled; slider and store hold the same number.
    fromUnit(fx, reverbSendId, 12345);
    EXPECT_EQ(panel.reverbSlider.getValue(), 12345.0);
    panel.reverbSlider.setValue(300.0, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, reverbSendId), 300);
    fromUnit(fx, volumeId, 20000);
    // 20000 / 256 is 78.125, shown with two decimals.
    EXPECT_EQ(panel.volumeKnob.highResLabel.getText(), "78.12");
    // The store holds whole numbers, so the half is lost and 256 remains.
    panel.volumeKnob.setValue(256.5, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, volumeId), 256);

    fromUnit(fx, highPassId, 40 * 256);
    EXPECT_EQ(panel.highPassGraph.points[0].position, 40);
    EXPECT_EQ(panel.highPassKnob.highResValue, 40 * 256.0);
}

TEST_F(DelayPanelTest, DraggedGraphsMoveTheirKnobsAndWrite)
{
    listen();
    panel.lowPassGraph.setPointPosition(0u, 100);
    // Calling the listener by hand stands for the end of a drag. Point 100 is stored as 100 * 256
    // = 25600, and the knob and its label have to follow without a tick().
    panel.changeListenerCallback(&panel.lowPassGraph);
    EXPECT_EQ(value(fx, lowPassId), 25600);
    EXPECT_EQ(panel.lowPassKnob.getValue(), 25600.0);
    EXPECT_EQ(panel.lowPassKnob.highResLabel.getText(), "100.00");
    panel.highPassGraph.setPointPosition(0u, 20);
    panel.changeListenerCallback(&panel.highPassGraph);
    EXPECT_EQ(value(fx, highPassId), 5120);
    EXPECT_EQ(panel.highPassKnob.getValue(), 5120.0);
    // The ring picture never broadcasts; a message from it writes nothing.
    const int before = value(fx, lowPassId);
    panel.changeListenerCallback(&panel.delayGraph);
    EXPECT_EQ(value(fx, lowPassId), before);
}

TEST_F(DelayPanelTest, DefaultsAreTheDoubleClickValues)
{
    listen();
    // Each default goes through the same conversion as a live value: one step up for time, the
    // high byte for feedback, the distance from 16384 for width, and unchanged for volume and
    // reverb send. A change to a control's conversion has to be made here too, or a double click
    // would land on the wrong value.
    EXPECT_EQ(panel.timeKnob.getDoubleClickReturnValue(), defaultOf(fx, timeId) + 256);
    EXPECT_EQ(panel.feedbackKnob.getDoubleClickReturnValue(), defaultOf(fx, feedbackId) >> 8);
    EXPECT_EQ(panel.widthKnob.getDoubleClickReturnValue(), defaultOf(fx, widthId) - 16384);
    EXPECT_EQ(panel.volumeKnob.getDoubleClickReturnValue(), defaultOf(fx, volumeId));
    EXPECT_EQ(panel.reverbSlider.getDoubleClickReturnValue(), defaultOf(fx, reverbSendId));
}

TEST_F(DelayPanelTest, GlobalModeInvertsTheCaptionsOnBitSix)
{
    listen();
    // 0xBF has every bit of the byte except bit six, and 0xFF has them all. Together they show
    // that the other bits neither switch the mode on nor keep it off.
    for (const auto& [mask, on] :
         {std::pair{64, true}, std::pair{0xBF, false}, std::pair{0xFF, true}, std::pair{0, false}})
    {
        SCOPED_TRACE(mask);
        fromUnit(settings, maskId, mask);
        EXPECT_EQ(panel.isInGlobalMode(), on);
        for (auto* caption : panel.captions())
            EXPECT_EQ(inverted(*caption), on);
    }
}

TEST_F(DelayPanelTest, RightClicksOpenTheMenuOfTheControl)
{
    listen();
    checkRightClicks(panel,
                     {{&panel.timeKnob, timeId},
                      {&panel.feedbackKnob, feedbackId},
                      {&panel.highPassKnob, highPassId},
                      {&panel.lowPassKnob, lowPassId},
                      {&panel.widthKnob, widthId},
                      {&panel.reverbSlider, reverbSendId},
                      {&panel.volumeKnob, volumeId},
                      {&panel.pingPongButton, pingPongId}},
                     {2, 2});
    // "Reset to default value" writes the default.
    panel.volumeKnob.setValue(1000.0, juce::sendNotificationSync);
    // The knob was just moved to 1000, so for any other default the final check needs the reset to
    // have written.
    panel.mouseDown(testing::pressOn(panel.volumeKnob, juce::ModifierKeys::rightButtonModifier));
    runner.answer(ModulationPopupMenu::kResetItem);
    EXPECT_EQ(value(fx, volumeId), defaultOf(fx, volumeId));
}

TEST_F(DelayPanelTest, LiveModulationAndFading)
{
    listen();
    checkLivePair<widgets::BaseKnob>(panel, fx,
                                     {{timeId, &panel.timeKnob},
                                      {highPassId, &panel.highPassKnob},
                                      {lowPassId, &panel.lowPassKnob},
                                      {feedbackId, &panel.feedbackKnob},
                                      {widthId, &panel.widthKnob},
                                      {volumeId, &panel.volumeKnob}});
    // The reverb control is a DrawnSlider rather than a BaseKnob, and the helper takes one control
    // type per call.
    checkLivePair<widgets::DrawnSlider>(panel, fx, {{reverbSendId, &panel.reverbSlider}});
}

TEST_F(DelayPanelTest, LayoutFollowsTheColumns)
{
    panel.setBounds(0, 0, 506, 260);
    // W = 490, H = 236: graph column 150, four columns of 82 from x = 8.
    EXPECT_EQ(panel.delayGraph.getBounds(), juce::Rectangle<int>(341, 56, 147, 147));
    // The columns start at 8, 90, 172 and 254. Narrower parts are centred in their column: the
    // width label spans 181 to 245, whose middle 213 is also 172 + 41.
    EXPECT_EQ(panel.timeKnob.getBounds(), juce::Rectangle<int>(8, 32, 82, 57));
    EXPECT_EQ(panel.pingPongButton.getBounds(), juce::Rectangle<int>(90, 32, 82, 32));
    EXPECT_EQ(panel.feedbackKnob.getBounds(), juce::Rectangle<int>(254, 32, 82, 57));
    EXPECT_EQ(panel.widthLabel.getBounds(), juce::Rectangle<int>(181, 12, 64, 14));
    // The lower row lies 105 below the upper one: knobs go from y = 32 to 137 and labels from 12
    // to 117.
    EXPECT_EQ(panel.highPassKnob.getBounds(), juce::Rectangle<int>(8, 137, 82, 57));
    EXPECT_EQ(panel.reverbSlider.getBounds(), juce::Rectangle<int>(184, 139, 58, 57));
    EXPECT_EQ(panel.volumeLabel.getBounds(), juce::Rectangle<int>(265, 117, 60, 14));

    // The 16 pixels taken off the width leave 12 - 16 = -4 here, so the column width has to stop
    // at 0.
    panel.setBounds(0, 0, 12, 40);
    for (auto* control : std::initializer_list<juce::Component*>{&panel.timeKnob, &panel.pingPongButton,
                                                                  &panel.widthKnob, &panel.feedbackKnob,
                                                                  &panel.highPassKnob, &panel.volumeKnob})
        EXPECT_EQ(control->getWidth(), 0);
    panel.setBounds(0, 0, 0, 0);
    EXPECT_EQ(panel.timeKnob.getWidth(), 0);
}

TEST_F(DelayPanelTest, Picture)
{
    listen();
    fromUnit(fx, timeId, 7936);
    panel.setBounds(0, 0, 506, 260);
    const auto graph = panel.delayGraph.getBounds();
    // The two points are derived from the graph's bounds, so they move with the layout. At this
    // size the graph spans (341, 56) to (488, 203), which puts them just outside its corners at
    // (337, 52) and (491, 206).
    checkPicture(panel, "Delay panel.png",
                 {graph.getTopLeft().translated(-4, -4), graph.getBottomRight().translated(3, 3)});
}
} // namespace
} // namespace linqora::pembrak
