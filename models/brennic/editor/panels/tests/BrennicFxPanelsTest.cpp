/*
 * Tests the external input panel and the chorus panel, together with the binding scheme they
 * share, against a rig that plays the part of the unit. Each panel is built by the fixture, bound
 * to its identifiers or deliberately left unbound, and then driven from both ends: control changes
 * must arrive as words in the FX object, and words from the unit must move the controls without
 * being echoed. A small panel defined among the tests exercises parts of the scheme the two panels
 * do not use, such as whole-word values and sliders without a light. The rest covers held
 * controls, menus, graphs, lights, layout and pictures.
 */
#include "models/brennic/editor/panels/ChorusPanel.h"
#include "models/brennic/editor/panels/ExternalInputPanel.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/TextBoxSliders.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/RepaintCounter.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/FxDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace linqora::brennic
{
namespace
{
using linqora::widgets::testing::RepaintCounter;
using testing::BrennicPanelsRig;

// The two panels are given different hues; the same values serve the tests and the pictures.
constexpr int kInputHue = 10;
constexpr int kChorusHue = 12;

struct BrennicFxPanels : testing::FxPanelFixture
{
    // The caller owns the panel, so it is gone before the fixture's rig is torn down. Passing
    // false skips only the binding, which lets a test bind other identifiers or none.
    std::unique_ptr<ChannelInPanel> makeInput(bool bind = true)
    {
        auto panel = std::make_unique<ChannelInPanel>(*rig.processor);
        // Five identifiers of one type, matched by position: chorus, delay and reverb send, then
        // level, then pan. The first external input is the default subject of the tests.
        if (bind)
            panel->setParameterIds(FX_ExtIn1ChorusSend, FX_ExtIn1DelaySend, FX_ExtIn1ReverbSend, FX_ExtIn1Lev,
                                   FX_ExtIn1Pan);
        panel->setHue(kInputHue);
        shown(*panel, 416, 200);
        return panel;
    }
    // The chorus panel takes no identifiers from outside, as bindParameters has no arguments;
    // otherwise it is built like the input panel.
    std::unique_ptr<ChorusPanel> makeChorus(bool bind = true)
    {
        auto panel = std::make_unique<ChorusPanel>(*rig.processor);
        if (bind)
            panel->bindParameters();
        panel->setHue(kChorusHue);
        shown(*panel, 816, 200);
        return panel;
    }


    // A left press on the control itself, as a user starts a drag.
    static void grab(juce::Component& control)
    {
        // Calling the control's own mouseDown puts a slider into its dragging state without a real
        // mouse. It must be paired with release, or the control stays held for the rest of the
        // test.
        control.mouseDown(editor_components::testing::clickAt(control, control.getLocalBounds().getCentre(),
                                                               juce::ModifierKeys::leftButtonModifier));
    }
    // Ends the press started by grab, at the same spot, so that the release adds no movement of
    // its own.
    static void release(juce::Component& control)
    {
        control.mouseUp(editor_components::testing::clickAt(control, control.getLocalBounds().getCentre(),
                                                             juce::ModifierKeys::leftButtonModifier));
    }
};

// Each control as the user moves it writes its word; a value from the unit
// moves it back (the low byte dropped) and is not written again.
TEST_F(BrennicFxPanels, TheInputControlsWriteTheirWordsAndFollowTheUnit)
{
    auto panel = makeInput();
    struct Case
    {
        // One round trip: turned is what the user sets, written the word that must be stored,
        // fromUnit the word sent back, and shown what the control must then display.
        juce::Slider* control;
        juce::Identifier id;
        double turned;
        int written;
        int fromUnit;
        double shown;
    };
    // The sends and the level keep their value in the high byte, and the pan adds 64 first: -64
    // stores 0, 0 stores 0x4000 and 63 stores 0x7F00. The word 0x7E80 separates dropping from
    // rounding: dropped it shows 126, rounded it would show 127.
    const Case cases[] = {
        {&panel->chorusSend, FX_ExtIn1ChorusSend, 100, 100 << 8, 0x7E80, 126},
        {&panel->delaySend, FX_ExtIn1DelaySend, 127, 127 << 8, 0x0140, 1},
        {&panel->reverbSend, FX_ExtIn1ReverbSend, 1, 1 << 8, 0x7E10, 126},
        {panel->volume.slider.get(), FX_ExtIn1Lev, 90, 90 << 8, 0x4001, 64},
        {&panel->panKnob, FX_ExtIn1Pan, -64, 0, 0x4000, 0},
        {&panel->panKnob, FX_ExtIn1Pan, 63, 0x7F00, 0x0080, -64},
        {&panel->panKnob, FX_ExtIn1Pan, 0, 0x4000, 0x7F00, 63},
        {&panel->panKnob, FX_ExtIn1Pan, -1, 63 << 8, 0x4000, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString() + " " + juce::String(c.turned));
        c.control->setValue(c.turned, juce::sendNotificationSync);
        EXPECT_EQ(read(c.id), c.written);
        fromUnit(c.id, c.fromUnit);
        EXPECT_EQ(c.control->getValue(), c.shown);
        rig.tick();
        // If the panel wrote back what it shows, 0x7E80 would have become 0x7E00. Reading after
        // the tick also catches a write that comes late.
        EXPECT_EQ(read(c.id), c.fromUnit);
    }
    fromUnit(FX_ExtIn1Lev, 0x3000);
    // The label shows the high byte as a decimal number: 0x30 is 48.
    EXPECT_EQ(panel->volume.valueLabel.getText(), "48");
    // The low byte is dropped also at the top (the object itself keeps 0x7F00 at most).
    panel->valueChanged(&fx, FX_ExtIn1ChorusSend, 0x7F80);
    // The listener method is called directly because the data object would not hold 0x7F80.
    // Rounding that word would give 128, above the control's top value.
    EXPECT_EQ(panel->chorusSend.getValue(), 127);
    panel->valueChanged(&fx, FX_ExtIn1DelaySend, 0x7F80);
    EXPECT_EQ(panel->delaySend.getValue(), 127);
    // The other input stays as it was.
    EXPECT_EQ(read(FX_ExtIn2ChorusSend), 0);
    // The second input's pan rests at the far right, 0x7F00, so an unchanged word here is not zero
    // as it is for the chorus send.
    EXPECT_EQ(read(FX_ExtIn2Pan), 0x7F00);
    EXPECT_TRUE(panel->panKnob.compact);
}

TEST_F(BrennicFxPanels, TheSecondInputHasItsOwnParameters)
{
    auto panel = makeInput(false);
    // The same panel class serves the second input; only the identifiers differ.
    panel->setParameterIds(FX_ExtIn2ChorusSend, FX_ExtIn2DelaySend, FX_ExtIn2ReverbSend, FX_ExtIn2Lev,
                           FX_ExtIn2Pan);
    // The controls take over the stored words with a tick, so the default pan can be read only
    // after this.
    rig.tick();
    EXPECT_EQ(panel->panKnob.getValue(), 63) << "the right input's default pan";
    panel->delaySend.setValue(20, juce::sendNotificationSync);
    EXPECT_EQ(read(FX_ExtIn2DelaySend), 20 << 8);
    EXPECT_EQ(read(FX_ExtIn1DelaySend), 0);
    fromUnit(FX_ExtIn1ReverbSend, 50 << 8);
    // The word belongs to the first input. A panel bound to the second must ignore it, so its
    // reverb send stays at 0 and does not go to 50.
    EXPECT_EQ(panel->reverbSend.getValue(), 0);
}

TEST_F(BrennicFxPanels, TooltipsTheWheelAndTheCaptions)
{
    auto panel = makeInput();
    // Knobs, sends and the fader have different classes, so the table refers to them through the
    // tooltip interface they share.
    const std::pair<juce::SettableTooltipClient*, const char*> tooltips[] = {
        {&panel->chorusSend,
         "Sets the level of the external input signal to send through to the Spanwell Chorus effect."},
        {&panel->delaySend,
         "Sets the level of the external input signal to send through to the Emberline Delay effect."},
        {&panel->reverbSend,
         "Sets the level of the external input signal to send through to the Vastmere Reverb effect."},
        {panel->volume.slider.get(), "Adjusts the volume of the external input signal."},
        {&panel->panKnob, "Positions the external input signal in the stereo field."}};
    for (const auto& [control, text] : tooltips)
        EXPECT_EQ(control->getTooltip(), text);
    EXPECT_EQ(panel->volume.nameLabel.getText(), "Volume");
    EXPECT_EQ(panel->chorusSend.getMaximum(), 127.0);
    EXPECT_EQ(panel->chorusSend.getInterval(), 1.0);

    // The fader and the pan knob turn with the wheel as the user says; the
    // sends keep their own setting.
    auto& wheel = rig.processor->getPreferences()->getSliderMouseWheelValue();
    // On, off and on again, so that both directions of the change are seen and the result does not
    // depend on the setting at the start.
    for (const bool on : {true, false, true})
    {
        wheel = on;
        // The preference is passed on by queued messages; without the delivery the controls would
        // still have the previous setting.
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(panel->volume.slider->isScrollWheelEnabled(), on);
        EXPECT_EQ(panel->panKnob.isScrollWheelEnabled(), on);
        EXPECT_FALSE(panel->chorusSend.isScrollWheelEnabled());
        EXPECT_FALSE(panel->delaySend.isScrollWheelEnabled());
        EXPECT_FALSE(panel->reverbSend.isScrollWheelEnabled());
    }
    // The captions sit above their controls, so their text is centred and starts at the top.
    for (auto* caption : {&panel->chorusCaption, &panel->delayCaption, &panel->reverbCaption, &panel->panCaption})
        EXPECT_EQ(caption->getJustificationType(), juce::Justification::centredTop);
}

TEST_F(BrennicFxPanels, AValueWhileTheUserHoldsAKnobOrFaderLeavesItASendJumps)
{
    auto panel = makeInput();
    // These values differ from the ones the unit sends later, so a control that gives way to the
    // unit can be told from one that does not.
    panel->panKnob.setValue(10, juce::sendNotificationSync);
    panel->volume.slider->setValue(70, juce::sendNotificationSync);
    panel->chorusSend.setValue(30, juce::sendNotificationSync);
    rig.tick();

    juce::Component* const held[] = {&panel->panKnob, panel->volume.slider.get(), &panel->chorusSend};
    // All three are pressed at once, which a real mouse could not do. Calling the controls
    // directly makes it possible to compare them under the same words.
    for (auto* control : held)
        grab(*control);
    // The index of the dragged thumb is negative when no drag is running. Without a real drag the
    // following checks would say nothing about held controls, so the test stops here if it is
    // missing.
    ASSERT_GE(panel->panKnob.getThumbBeingDragged(), 0);
    ASSERT_GE(panel->volume.slider->getThumbBeingDragged(), 0);
    // Where the press put them (a fader jumps to the press).
    const double pan = panel->panKnob.getValue();
    const double volume = panel->volume.slider->getValue();
    // The word 0x1000 has the high byte 16, which would show as 16 on the fader and the send and
    // as 16 - 64 = -48 on the pan knob.
    fromUnit(FX_ExtIn1Pan, 0x1000);
    fromUnit(FX_ExtIn1Lev, 0x1000);
    fromUnit(FX_ExtIn1ChorusSend, 0x1000);
    // These two make sure that the held values are not by chance the ones the unit sends;
    // otherwise an unchanged control would prove nothing.
    EXPECT_NE(pan, -48);
    EXPECT_NE(volume, 16);
    EXPECT_EQ(panel->panKnob.getValue(), pan);
    EXPECT_EQ(panel->volume.slider->getValue(), volume);
    // The send has no protection while it is held and takes the new value at once.
    EXPECT_EQ(panel->chorusSend.getValue(), 16);
    for (auto* control : held)
        release(*control);
    // Nothing the user held was written back.
    EXPECT_EQ(read(FX_ExtIn1Pan), 0x1000);
    // The controls still showed their old values on release, so a write at the end of the drag
    // would have replaced 0x1000 with the value the user was holding.
    EXPECT_EQ(read(FX_ExtIn1Lev), 0x1000);
}

TEST_F(BrennicFxPanels, AnUnboundPanelWritesAndWatchesNothing)
{
    auto panel = makeInput(false);
    // A snapshot of the words that a bound panel would write, taken before the controls are
    // touched.
    const int before[] = {read(FX_ExtIn1ChorusSend), read(FX_ExtIn1DelaySend), read(FX_ExtIn1ReverbSend),
                          read(FX_ExtIn1Lev), read(FX_ExtIn1Pan)};
    // Five different values, so each control really moves and has a change to report.
    panel->chorusSend.setValue(90, juce::sendNotificationSync);
    panel->delaySend.setValue(91, juce::sendNotificationSync);
    panel->reverbSend.setValue(92, juce::sendNotificationSync);
    panel->volume.slider->setValue(93, juce::sendNotificationSync);
    panel->panKnob.setValue(-20, juce::sendNotificationSync);
    EXPECT_EQ(panel->chorusSend.getValue(), 90) << "the controls move freely";
    EXPECT_EQ(panel->panKnob.getValue(), -20);
    const int after[] = {read(FX_ExtIn1ChorusSend), read(FX_ExtIn1DelaySend), read(FX_ExtIn1ReverbSend),
                         read(FX_ExtIn1Lev), read(FX_ExtIn1Pan)};
    // All five words are compared with the snapshot, which does not depend on what their defaults
    // are.
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
    // The word would show 32 if the panel listened; the slider must stay at the 93 set by hand.
    fromUnit(FX_ExtIn1Lev, 0x2000);
    EXPECT_EQ(panel->volume.slider->getValue(), 93);
    expectNoMenuOn(*panel, {&panel->chorusSend, &panel->panKnob, &panel->volume});
}

TEST_F(BrennicFxPanels, BindingSetsTheDoubleClickValuesFromTheDefaults)
{
    auto panel = makeInput(false);
    // Foreign identifiers are bound on purpose, because their defaults differ from one another and
    // are mostly not zero. That shows each return value was taken from the bound parameter: a
    // default of 0x2000 gives 32 on the delay send, and 0x7F00 gives 63 on the bipolar pan knob.
    panel->setParameterIds(FX_ExtIn1ChorusSend, FX_DelayFeedback, FX_ExtIn1ReverbSend, FX_ChorusSpeed, FX_ExtIn2Pan);
    EXPECT_TRUE(panel->delaySend.isDoubleClickReturnEnabled());
    EXPECT_EQ(panel->delaySend.getDoubleClickReturnValue(), 32);
    EXPECT_EQ(panel->volume.slider->getDoubleClickReturnValue(), 51);
    EXPECT_EQ(panel->panKnob.getDoubleClickReturnValue(), 63);
    EXPECT_EQ(panel->chorusSend.getDoubleClickReturnValue(), 0);
    // A default of 0 is still a valid target: the double click has to be enabled and not treated
    // as having no default.
    EXPECT_TRUE(panel->chorusSend.isDoubleClickReturnEnabled());
}

TEST_F(BrennicFxPanels, RightClicksOpenTheInputMenusInTheirOrder)
{
    auto panel = makeInput();
    // The fader is represented by the whole volume component and not by its inner slider.
    expectMenusAndResets(*panel, fx,
                         {{&panel->chorusSend, FX_ExtIn1ChorusSend},
                          {&panel->delaySend, FX_ExtIn1DelaySend},
                          {&panel->reverbSend, FX_ExtIn1ReverbSend},
                          {&panel->volume, FX_ExtIn1Lev},
                          {&panel->panKnob, FX_ExtIn1Pan}});
    EXPECT_EQ(panel->getPopupMenu().getPage(), 5);
    // Between the controls, and on a caption, no menu opens.
    const int before = runner.shown;
    // The points lie in the gaps of the 416 by 200 layout: left of the margin, below the chorus
    // send, in the narrow strip between the delay and reverb sends, and under the delay send.
    for (const juce::Point<int> at : {juce::Point<int>(4, 100), juce::Point<int>(60, 90), juce::Point<int>(212, 50),
                                      juce::Point<int>(150, 150)})
        panel->mouseDown(editor_components::testing::clickAt(*panel, at, juce::ModifierKeys::rightButtonModifier));
    expectNoMenuOn(*panel, {&panel->chorusCaption, &panel->panCaption});
    // One count covers both the bare spots and the captions, since it was taken before either was
    // pressed.
    EXPECT_EQ(runner.shown, before);
}

// "Reset to default" writes the stored default as it is, and the control
// shows it when it comes back.
TEST_F(BrennicFxPanels, ResetToDefaultWritesTheDefaultWord)
{
    auto panel = makeInput(false);
    // The chorus send is bound to the delay feedback because that default is 0x2000 and not 0, so
    // a reset is easy to tell from a control that merely went to its minimum.
    panel->setParameterIds(FX_DelayFeedback, FX_ExtIn1DelaySend, FX_ExtIn1ReverbSend, FX_ExtIn1Lev, FX_ExtIn1Pan);
    int stored = 0;
    ASSERT_TRUE(fx.getDefaultValue(FX_DelayFeedback, stored));
    // Fixes the assumption that the later checks for 0x2000 and 32 depend on, and ends the test if
    // the default is another one.
    ASSERT_EQ(stored, 0x2000);
    // Moves the word away from its default first; 0x50 is 80.
    fromUnit(FX_DelayFeedback, 0x5000);
    EXPECT_EQ(panel->chorusSend.getValue(), 80);
    press(*panel, panel->chorusSend, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(runner.shown, 1);
    runner.answer(ModulationPopupMenu::kResetItem);
    // The object has the default as soon as the menu is answered. The control is checked only
    // after the tick that follows.
    EXPECT_EQ(read(FX_DelayFeedback), 0x2000);
    rig.tick();
    EXPECT_EQ(panel->chorusSend.getValue(), 32);

    // Any other answer writes nothing here.
    fromUnit(FX_DelayFeedback, 0x5000);
    press(*panel, panel->chorusSend, juce::ModifierKeys::rightButtonModifier);
    // A popup menu reports 0 when it is dismissed without a choice, so this stands for a user who
    // clicks elsewhere.
    runner.answer(0);
    EXPECT_EQ(read(FX_DelayFeedback), 0x5000);
}

TEST_F(BrennicFxPanels, ChangesLightTheInputControlsUpAndTheLightFades)
{
    auto panel = makeInput();
    for (int i = 0; i < 40; ++i)
        panel->timerCallback();
    // At 33 milliseconds a tick, the thirty steps of a full light take about one second.
    EXPECT_TRUE(panel->isTimerRunning());
    EXPECT_EQ(panel->getTimerInterval(), 33);

    // The earlier ticks have used up lights from the construction. Each control now gets a word
    // that changes its value; for the pan, 9 << 8 shows as -55.
    fromUnit(FX_ExtIn1ChorusSend, 9 << 8);
    fromUnit(FX_ExtIn1DelaySend, 9 << 8);
    fromUnit(FX_ExtIn1ReverbSend, 9 << 8);
    fromUnit(FX_ExtIn1Lev, 9 << 8);
    fromUnit(FX_ExtIn1Pan, 9 << 8);
    // The light has a different name on the chorus send, highlight instead of changeHighlight, so
    // the table points at the fields themselves.
    const float* const lights[] = {&panel->chorusSend.highlight, &panel->delaySend.changeHighlight,
                                   &panel->reverbSend.changeHighlight, &panel->volume.slider->changeHighlight,
                                   &panel->panKnob.changeHighlight};
    for (const float* light : lights)
        EXPECT_EQ(*light, 1.0f);
    panel->timerCallback();
    for (const float* light : lights)
        EXPECT_FLOAT_EQ(*light, 1.0f - 1.0f / 30.0f);
    // Counting from 1 adds 29 ticks to the one above, thirty in all. Repeated subtraction of 1/30
    // in float does not end exactly at zero, hence the small tolerance afterwards.
    for (int i = 1; i < 30; ++i)
        panel->timerCallback();
    for (const float* light : lights)
        EXPECT_LT(*light, 0.01f);

    // The same value again lights nothing.
    for (int i = 0; i < 5; ++i)
        panel->timerCallback();
    // The further ticks have taken the lights below zero. A repeated word that counted as a change
    // would set them back to 1, so a value still negative shows that nothing was lit.
    panel->valueChanged(&fx, FX_ExtIn1Lev, 9 << 8);
    panel->valueChanged(&fx, FX_ExtIn1Pan, 9 << 8);
    EXPECT_LT(panel->volume.slider->changeHighlight, 0.0f);
    EXPECT_LT(panel->panKnob.changeHighlight, 0.0f);
}

TEST_F(BrennicFxPanels, TheInputLayout)
{
    auto panel = makeInput();
    // The panel has four columns of 100 starting at 8, with the volume in the last: 416 - 8 - 100
    // = 308. Its height of 188 leaves 8 above and 4 below.
    EXPECT_EQ(panel->volume.getBounds(), juce::Rectangle<int>(308, 8, 100, 188));
    EXPECT_EQ(panel->chorusCaption.getBounds(), juce::Rectangle<int>(8, 8, 100, 16));
    EXPECT_EQ(panel->chorusSend.getBounds(), juce::Rectangle<int>(8, 24, 100, 57));
    EXPECT_EQ(panel->delayCaption.getBounds(), juce::Rectangle<int>(108, 8, 100, 16));
    EXPECT_EQ(panel->delaySend.getBounds(), juce::Rectangle<int>(108, 24, 100, 57));
    EXPECT_EQ(panel->reverbCaption.getBounds(), juce::Rectangle<int>(208, 8, 100, 16));
    // This send is narrower than its column and is centred in it: 217 + 41 and 208 + 50 both give
    // 258.
    EXPECT_EQ(panel->reverbSend.getBounds(), juce::Rectangle<int>(217, 24, 82, 57));
    EXPECT_EQ(panel->panCaption.getBounds(), juce::Rectangle<int>(208, 104, 100, 16));
    EXPECT_EQ(panel->panKnob.getBounds(), juce::Rectangle<int>(208, 120, 100, 54));

    // At size zero the margins still set the positions, while widths and heights must stop at zero
    // or just above.
    panel->setSize(0, 0);
    EXPECT_EQ(panel->volume.getBounds(), juce::Rectangle<int>(8, 8, 0, 4));
    EXPECT_EQ(panel->panKnob.getBounds(), juce::Rectangle<int>(8, 12, 0, 0));
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {16, 30}, {40, 20}, {416, 40}, {100, 200}});
}

// The scheme as an FX LFO uses it: a depth knob that carries the whole word
// and a text-box slider that takes the unit's value even while held and has
// no light; the menu offers the sources it is given.
struct DepthPanel : FxPanel
{
    // The members are constructed before this body runs, so their addresses can be passed to the
    // base class here.
    DepthPanel(BrennicAudioProcessor& processor, editor_core::MachineDataObject& fx)
        : FxPanel(processor, fx, 0x600)
    {
        // The fine step lets the knob hold values between two words; such a fraction is dropped
        // when the word is written.
        depth.setRange(0.0, 32766.72, 0.01);
        addAndMakeVisible(depth);
        addAndMakeVisible(speed);
        speed.setRange(-64.0, 63.0, 1.0);
        // The scheme gets pointers to the identifiers, which are still empty at this point, so
        // bind can fill them in later without registering the controls again. The final false on
        // the speed row takes away its light.
        bindControls({{&depth, &depthId, wholeWord}, {&speed, &speedId, bipolarWord, {}, {}, false}});
        // The menu order is given separately from the bindings, so the two lists may differ in a
        // larger panel.
        setMenuOrder({{&depth, &depthId}, {&speed, &speedId}});
    }
    void bind()
    {
        // The identifiers have to be in place before listenToParameters, which takes no arguments
        // and depends on what the members hold.
        depthId = FX_Lfo1Depth1;
        speedId = FX_Lfo1Speed;
        listenToParameters();
    }
    // The two controls do not overlap, so the presses in the menu test each meet only one of them.
    void resized() override
    {
        depth.setBounds(0, 0, 80, 40);
        speed.setBounds(0, 50, 60, 20);
    }
    widgets::HighResKnob depth{"Depth 1"};
    widgets::TextBoxSlider speed;
    juce::Identifier depthId, speedId;
};

TEST_F(BrennicFxPanels, TheSchemeCarriesWholeWordsAndUnlitSliders)
{
    DepthPanel panel(*rig.processor, fx);
    panel.bind();
    shown(panel, 100, 80);
    // A whole-word default is used as it is, so 16384 is not divided by 256.
    EXPECT_EQ(panel.depth.getDoubleClickReturnValue(), 16384);
    EXPECT_EQ(panel.speed.getDoubleClickReturnValue(), 32) << "0x6000 bipolar";
    EXPECT_EQ(panel.getPopupMenu().getPage(), 5);

    fromUnit(FX_Lfo1Depth1, 0x7F00);
    // 0x7F00 read as a whole word is 32512; a control that used only the high byte would show 127.
    EXPECT_EQ(panel.depth.getValue(), 32512);
    EXPECT_EQ(panel.depth.highResValue, 32512);
    panel.depth.setValue(100.7, juce::sendNotificationSync);
    // The fraction of 100.7 is cut off, not rounded up to 101.
    EXPECT_EQ(read(FX_Lfo1Depth1), 100);

    panel.speed.setValue(-10, juce::sendNotificationSync);
    EXPECT_EQ(read(FX_Lfo1Speed), 54 << 8);
    // A pan knob or a fader held like this would refuse the unit's word. The text-box slider has
    // to accept it, and 70 - 64 gives 6.
    grab(panel.speed);
    fromUnit(FX_Lfo1Speed, 70 << 8);
    EXPECT_EQ(panel.speed.getValue(), 6);
    release(panel.speed);

    // Only the knob glows.
    for (int i = 0; i < 40; ++i)
        panel.timerCallback();
    // The light left from the earlier steps has run out after forty ticks, so the full highlight
    // must come from this word.
    fromUnit(FX_Lfo1Depth1, 0x1000);
    EXPECT_EQ(panel.depth.changeHighlight, 1.0f);
    panel.timerCallback();
    EXPECT_FLOAT_EQ(panel.depth.changeHighlight, 1.0f - 1.0f / 30.0f);
    expectMenusAndResets(panel, fx, {{&panel.depth, FX_Lfo1Depth1}, {&panel.speed, FX_Lfo1Speed}});
    juce::StringArray texts;
    // The menu examined is the last one that the menu checks just above opened.
    for (const auto& item : editor_components::testing::menuItemsOf(runner.last, false))
        texts.add(item.text);
    EXPECT_TRUE(texts.contains("LFO 2")) << texts.joinIntoString("|");
    EXPECT_TRUE(texts.contains("Performance"));
    EXPECT_FALSE(texts.contains("LFO 1"));
}

// ---------------------------------------------------------------------------

TEST_F(BrennicFxPanels, TheChorusControlsWriteTheirWordsAndFollowTheUnit)
{
    auto panel = makeChorus();
    struct Case
    {
        // The fields are used as in the table for the input panel: set, compare the stored word,
        // send a word back, compare the control.
        juce::Slider* control;
        juce::Identifier id;
        double turned;
        int written;
        int fromUnit;
        double shown;
    };
    // The feedback is the only bipolar control in this table, so -64 stores 0 and the word 0x4000
    // shows 0. The others use the high byte directly; the low bytes in 0x2080, 0x0140 and 0x7E10
    // must vanish from the display but stay in the object.
    const Case cases[] = {
        {&panel->predelayKnob, FX_ChorusPreDelay, 100, 100 << 8, 0x2080, 32},
        {&panel->speedKnob, FX_ChorusSpeed, 3, 3 << 8, 0x0140, 1},
        {&panel->depthKnob, FX_ChorusDepth, 127, 127 << 8, 0x7E10, 126},
        {&panel->widthKnob, FX_ChorusWidth, 64, 64 << 8, 0x1000, 16},
        {&panel->hpKnob, FX_ChorusHpFilter, 20, 20 << 8, 0x3000, 48},
        {&panel->lpKnob, FX_ChorusLpFilter, 90, 90 << 8, 0x5000, 80},
        {&panel->feedbackKnob, FX_ChorusFeedback, -64, 0, 0, -64},
        {&panel->feedbackKnob, FX_ChorusFeedback, 63, 0x7F00, 0x4000, 0},
        {&panel->delaySend, FX_ChorusDelaySend, 50, 50 << 8, 0x7F00, 127},
        {&panel->reverbSend, FX_ChorusReverbSend, 51, 51 << 8, 0x0100, 1},
        {panel->volume.slider.get(), FX_ChorusSendLevel, 52, 52 << 8, 0x6400, 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString() + " " + juce::String(c.turned));
        c.control->setValue(c.turned, juce::sendNotificationSync);
        EXPECT_EQ(read(c.id), c.written);
        fromUnit(c.id, c.fromUnit);
        EXPECT_EQ(c.control->getValue(), c.shown);
        rig.tick();
        EXPECT_EQ(read(c.id), c.fromUnit);
    }
    // The knobs are compact and turn with the wheel; the sliders keep theirs.
    auto& wheel = rig.processor->getPreferences()->getSliderMouseWheelValue();
    wheel = true;
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    // The shared base class gives access to the compact flag and lets one loop cover all seven
    // knobs.
    widgets::BaseKnob* const knobs[] = {&panel->predelayKnob, &panel->speedKnob, &panel->depthKnob,
                                        &panel->widthKnob,    &panel->hpKnob,    &panel->lpKnob,
                                        &panel->feedbackKnob};
    for (widgets::BaseKnob* knob : knobs)
    {
        EXPECT_TRUE(knob->compact) << knob->getName();
        EXPECT_TRUE(knob->isScrollWheelEnabled()) << knob->getName();
    }
    // Unlike the fader of the external input panel, this one does not follow the wheel preference.
    EXPECT_FALSE(panel->volume.slider->isScrollWheelEnabled());
    EXPECT_FALSE(panel->delaySend.isScrollWheelEnabled());
}

TEST_F(BrennicFxPanels, TheChorusWidthMovesItsGraphOnce)
{
    auto panel = makeChorus();
    EXPECT_EQ(panel->chorusGraph.value, 127.0) << "the default width with the first tick";
    // A raw new is right here: the graph takes ownership of its cached image, so the counter must
    // not be deleted by the test.
    auto* repaints = new RepaintCounter;
    panel->chorusGraph.setCachedComponentImage(repaints);
    // Installing the counter may itself have caused a repaint, so the count starts from here.
    repaints->count = 0;
    fromUnit(FX_ChorusWidth, 64 << 8);
    EXPECT_EQ(panel->widthKnob.getValue(), 64);
    EXPECT_EQ(panel->chorusGraph.value, 64.0);
    // The word moves the knob, and the knob in turn could move the graph a second time. One
    // repaint shows that the second, equal value is recognised.
    EXPECT_EQ(repaints->count, 1);
    // The same width again, even when the listener reports it: no redraw.
    panel->valueChanged(&fx, FX_ChorusWidth, 64 << 8);
    // 0x4080 has the same high byte as 64 << 8, so after the low byte is dropped the width is
    // still 64 and nothing needs drawing.
    panel->valueChanged(&fx, FX_ChorusWidth, 0x4080);
    EXPECT_EQ(repaints->count, 1);
    // The two direct calls went past the data object, and the panel must not have written anything
    // in answer to them.
    EXPECT_EQ(read(FX_ChorusWidth), 64 << 8);

    // The user's width moves the graph before it is written; a part of a step
    // is not a new width.
    panel->widthKnob.setValue(20, juce::sendNotificationSync);
    EXPECT_EQ(panel->chorusGraph.value, 20.0);
    EXPECT_EQ(repaints->count, 2);
    EXPECT_EQ(read(FX_ChorusWidth), 20 << 8);
    // Runs the knob's handler again by hand with its value still at 20, so only the comparison
    // with the graph's current width can prevent another repaint.
    panel->widthKnob.onValueChange();
    EXPECT_EQ(repaints->count, 2);
    // Clearing the cached image deletes the counter; the pointer must not be used after this line.
    panel->chorusGraph.setCachedComponentImage(nullptr);
}

// Width over 127 by a drag: the knob stops at 127 and writes 0x7F00.
TEST_F(BrennicFxPanels, AChorusWidthDraggedOverTheTopWrites0x7F00)
{
    auto panel = makeChorus();
    // Starts below the top so that the drag has a change to make.
    fromUnit(FX_ChorusWidth, 100 << 8);
    auto& knob = panel->widthKnob;
    const auto centre = knob.getLocalBounds().getCentre();
    knob.mouseDown(editor_components::testing::clickAt(knob, centre, juce::ModifierKeys::leftButtonModifier));
    const auto now = juce::Time::getCurrentTime();
    // Two thousand pixels above the press, far more than the knob needs for its whole range.
    const juce::Point<float> up(static_cast<float>(centre.x), static_cast<float>(centre.y - 2000));
    // The event is built by hand because the current position and the press position must differ;
    // the knob works from the distance between them.
    knob.mouseDrag(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), up,
                                    juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f,
                                    0.0f, 0.0f, &knob, &knob, now, centre.toFloat(), now, 1, false));
    knob.mouseUp(editor_components::testing::clickAt(knob, centre, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(knob.getValue(), 127);
    // The knob's range ends the drag at 127, so the word is 127 << 8 and cannot run on to 0x8000.
    EXPECT_EQ(read(FX_ChorusWidth), 0x7F00);
    EXPECT_EQ(panel->chorusGraph.value, 127.0);
}

TEST_F(BrennicFxPanels, TheFilterGraphFollowsTheKnobsAndItsDragWritesBoth)
{
    auto panel = makeChorus();
    fromUnit(FX_ChorusHpFilter, 30 << 8);
    fromUnit(FX_ChorusLpFilter, 40 << 8);
    // The highpass value sets the position of the graph's first point, and the lowpass value is
    // held as the width of the band.
    EXPECT_EQ(panel->filterGraph.points[0].position, 30);
    EXPECT_EQ(panel->filterGraph.bandWidth, 40);
    // The user's turn has to reach the graph as well, not only words from the unit.
    panel->hpKnob.setValue(10, juce::sendNotificationSync);
    panel->lpKnob.setValue(50, juce::sendNotificationSync);
    EXPECT_EQ(panel->filterGraph.points[0].position, 10);
    EXPECT_EQ(panel->filterGraph.bandWidth, 50);

    // The upper handle dragged far to the right: a width over 127 stops at it.
    panel->hpKnob.setValue(0, juce::sendNotificationSync);
    rig.tick();
    auto& graph = panel->filterGraph;
    // The handles' coordinates are read right after the path is rebuilt, so they match the values
    // just set.
    graph.createPath();
    const auto& upper = graph.handles[1];
    // The rounded position is copied before the drag, because the reference to the handle follows
    // the graph and would change while it is being moved.
    const juce::Point<int> at(juce::roundToInt(upper.x), juce::roundToInt(upper.y));
    // Registered before the gesture so that the graph's change messages are counted from the
    // start.
    widgets::testing::ChangeMessageCounter messages(graph);
    graph.mouseMove(editor_components::testing::clickAt(graph, at, juce::ModifierKeys::noModifiers));
    graph.mouseDown(editor_components::testing::clickAt(graph, at, juce::ModifierKeys::leftButtonModifier));
    // Fifty pixels past the right edge, to push the width beyond what a word can carry.
    graph.mouseDrag(editor_components::testing::clickAt(graph, {graph.getWidth() + 50, at.y},
                                                        juce::ModifierKeys::leftButtonModifier));
    graph.mouseUp(editor_components::testing::clickAt(graph, {graph.getWidth() + 50, at.y},
                                                      juce::ModifierKeys::leftButtonModifier));
    // The graph itself may go over 127. If it did not, the clamping checked below would not be put
    // to the test.
    ASSERT_GT(graph.bandWidth, 127);
    // The change messages have to arrive before the words are read, since the panel writes in its
    // callback for them.
    ASSERT_GE(messages.take(), 1);
    EXPECT_EQ(read(FX_ChorusLpFilter), 0x7F00);
    EXPECT_EQ(panel->lpKnob.getValue(), 127);
    // Only the upper handle was moved, so the highpass keeps the 0 set before the drag, although
    // the callback deals with both values.
    EXPECT_EQ(read(FX_ChorusHpFilter), 0);

    // A change message from another source is not the graph's.
    fx.setValueFromMachine(FX_ChorusLpFilter, 0x1000, false);
    widgets::BPFilter other;
    // The graph still differs from the word just stored. A callback that ignored its sender would
    // copy the graph's width over 0x1000.
    panel->changeListenerCallback(&other);
    EXPECT_EQ(read(FX_ChorusLpFilter), 0x1000);
}

TEST_F(BrennicFxPanels, TheChorusDefaultsTooltipsAndCaptions)
{
    auto panel = makeChorus();
    // Feedback's default 0x6000 shows 32 on the bipolar knob.
    EXPECT_EQ(panel->feedbackKnob.getDoubleClickReturnValue(), 32);
    // The remaining defaults are not bipolar and equal the high byte of the stored word.
    EXPECT_EQ(panel->predelayKnob.getDoubleClickReturnValue(), 117);
    EXPECT_EQ(panel->volume.slider->getDoubleClickReturnValue(), 127);
    EXPECT_EQ(panel->delaySend.getDoubleClickReturnValue(), 0);
    EXPECT_TRUE(panel->delaySend.isDoubleClickReturnEnabled());
    // The lowest word must appear as the lower end of the bipolar range and not as 0.
    fromUnit(FX_ChorusFeedback, 0);
    EXPECT_EQ(panel->feedbackKnob.getValue(), -64);

    const std::pair<juce::SettableTooltipClient*, const char*> tooltips[] = {
        {&panel->predelayKnob, "Sets the pre-delay time of the Spanwell Chorus."},
        {&panel->speedKnob, "Sets the low frequency modulation speed of the chorus taps."},
        {&panel->depthKnob, "Sets the depth of modulation of the chorus taps."},
        {&panel->widthKnob, "Sets the stereo width of the Spanwell Chorus."},
        {&panel->hpKnob, "Sets the highpass filtering of the input signal."},
        {&panel->lpKnob, "Sets the lowpass filtering of the delay taps."},
        {&panel->feedbackKnob, "Sets the feedback of the chorus taps."},
        {&panel->delaySend,
         "Sets how much of the wet Spanwell Chorus signal to send through to the Emberline Delay."},
        {&panel->reverbSend, "Sets how much of the Spanwell Chorus signal to send through to the Vastmere Reverb."},
        {panel->volume.slider.get(), "Adjusts the volume of the Spanwell Chorus signal."}};
    for (const auto& [control, text] : tooltips)
        EXPECT_EQ(control->getTooltip(), text);
    for (auto* caption : {&panel->predelayCaption, &panel->speedCaption, &panel->depthCaption, &panel->widthCaption,
                          &panel->hpCaption, &panel->lpCaption, &panel->feedbackCaption, &panel->delayCaption,
                          &panel->reverbCaption})
        EXPECT_EQ(caption->getJustificationType(), juce::Justification::centredTop) << caption->getText();
}

TEST_F(BrennicFxPanels, RightClicksOpenTheChorusMenusInTheirOrder)
{
    auto panel = makeChorus();
    // The order is that of the panel's menu list, not of the layout: feedback comes third here but
    // stands to the right of the pre-delay on screen.
    expectMenusAndResets(*panel, fx,
                         {{&panel->predelayKnob, FX_ChorusPreDelay},
                          {&panel->speedKnob, FX_ChorusSpeed},
                          {&panel->feedbackKnob, FX_ChorusFeedback},
                          {&panel->widthKnob, FX_ChorusWidth},
                          {&panel->depthKnob, FX_ChorusDepth},
                          {&panel->hpKnob, FX_ChorusHpFilter},
                          {&panel->lpKnob, FX_ChorusLpFilter},
                          {&panel->delaySend, FX_ChorusDelaySend},
                          {&panel->reverbSend, FX_ChorusReverbSend},
                          {&panel->volume, FX_ChorusSendLevel}});
    EXPECT_EQ(panel->getPopupMenu().getPage(), 5);
    // The graphs have no menu even though they display parameters; those are reached through the
    // knobs.
    expectNoMenuOn(*panel, {&panel->chorusGraph, &panel->filterGraph, &panel->widthCaption});
    // No menu may be left waiting for an answer once the checks have finished.
    EXPECT_EQ(runner.pending, nullptr);
}

TEST_F(BrennicFxPanels, ChorusChangesLightUpAndFade)
{
    auto panel = makeChorus();
    // Each parameter is paired with the one light it must switch on, so a light attached to the
    // wrong control is found.
    expectLightsUpAndFades(*panel, fx, {
        {FX_ChorusPreDelay, &panel->predelayKnob.changeHighlight},
        {FX_ChorusSpeed, &panel->speedKnob.changeHighlight},
        {FX_ChorusDepth, &panel->depthKnob.changeHighlight},
        {FX_ChorusWidth, &panel->widthKnob.changeHighlight},
        {FX_ChorusHpFilter, &panel->hpKnob.changeHighlight},
        {FX_ChorusLpFilter, &panel->lpKnob.changeHighlight},
        {FX_ChorusFeedback, &panel->feedbackKnob.changeHighlight},
        {FX_ChorusDelaySend, &panel->delaySend.changeHighlight},
        {FX_ChorusReverbSend, &panel->reverbSend.changeHighlight},
        {FX_ChorusSendLevel, &panel->volume.slider->changeHighlight}});
}

TEST_F(BrennicFxPanels, TheChorusLayout)
{
    auto panel = makeChorus();
    // The volume takes the last column of 100 before the right margin: 816 - 8 - 100 = 708.
    EXPECT_EQ(panel->volume.getBounds(), juce::Rectangle<int>(708, 8, 100, 188));
    // The graph spans two columns, from 308 to 508, inset by 8 on each side, which leaves a width
    // of 184.
    EXPECT_EQ(panel->chorusGraph.getBounds(), juce::Rectangle<int>(316, 32, 184, 38));
    // One pixel wider than its column on either side, so it starts at 7 and not at 8.
    EXPECT_EQ(panel->delaySend.getBounds(), juce::Rectangle<int>(7, 108, 102, 61));
    EXPECT_EQ(panel->reverbSend.getBounds(), juce::Rectangle<int>(130, 110, 56, 58));
    EXPECT_EQ(panel->filterGraph.getBounds(), juce::Rectangle<int>(316, 106, 184, 70));
    EXPECT_EQ(panel->lpKnob.getBounds(), juce::Rectangle<int>(508, 106, 100, 54));
    EXPECT_EQ(panel->depthCaption.getBounds(), juce::Rectangle<int>(8, 8, 100, 16));
    EXPECT_EQ(panel->depthKnob.getBounds(), juce::Rectangle<int>(8, 24, 100, 56));
    EXPECT_EQ(panel->speedKnob.getBounds(), juce::Rectangle<int>(108, 24, 100, 56));
    EXPECT_EQ(panel->widthKnob.getBounds(), juce::Rectangle<int>(208, 24, 100, 56));
    EXPECT_EQ(panel->predelayKnob.getBounds(), juce::Rectangle<int>(508, 24, 100, 56));
    EXPECT_EQ(panel->feedbackKnob.getBounds(), juce::Rectangle<int>(608, 24, 100, 56));
    // The three captions in this row start at the same height but are 18, 20 and 16 high, and that
    // is why their controls begin at 108, 110 and 106.
    EXPECT_EQ(panel->delayCaption.getBounds(), juce::Rectangle<int>(8, 90, 100, 18));
    EXPECT_EQ(panel->reverbCaption.getBounds(), juce::Rectangle<int>(108, 90, 100, 20));
    EXPECT_EQ(panel->hpCaption.getBounds(), juce::Rectangle<int>(208, 90, 100, 16));
    EXPECT_EQ(panel->hpKnob.getBounds(), juce::Rectangle<int>(208, 106, 100, 54));

    panel->setSize(0, 0);
    EXPECT_EQ(panel->volume.getBounds(), juce::Rectangle<int>(8, 8, 0, 4));
    EXPECT_EQ(panel->filterGraph.getBounds(), juce::Rectangle<int>(16, 28, 0, 0));
    // The extra pixel on either side remains when the column has no width, so the send keeps a
    // width of 2.
    EXPECT_EQ(panel->delaySend.getBounds(), juce::Rectangle<int>(7, 12, 2, 5));
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {16, 30}, {60, 90}, {816, 40}, {200, 200}});
}

TEST(BrennicPanelPictures, TheExternalInputAndChorusPanels)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    // The default look must outlive the components that use it, so they live in the block below
    // and are destroyed first.
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        Brennic::Fx& fx = rig.kit().getFx();
        // Parameters not listed, such as the chorus pre-delay, speed and depth, are left as the
        // rig made them. A pan word of 40 << 8 shows -24 and a feedback word of 80 << 8 shows 16.
        const std::pair<juce::Identifier, int> values[] = {
            {FX_ExtIn1ChorusSend, 80 << 8}, {FX_ExtIn1DelaySend, 50 << 8},   {FX_ExtIn1ReverbSend, 100 << 8},
            {FX_ExtIn1Lev, 110 << 8},       {FX_ExtIn1Pan, 40 << 8},         {FX_ChorusWidth, 90 << 8},
            {FX_ChorusHpFilter, 20 << 8},   {FX_ChorusLpFilter, 60 << 8},    {FX_ChorusDelaySend, 70 << 8},
            {FX_ChorusReverbSend, 40 << 8}, {FX_ChorusSendLevel, 100 << 8}, {FX_ChorusFeedback, 80 << 8}};
        for (const auto& [id, value] : values)
            fx.setValueFromMachine(id, value, false);
        ChannelInPanel input(*rig.processor);
        input.setParameterIds(FX_ExtIn1ChorusSend, FX_ExtIn1DelaySend, FX_ExtIn1ReverbSend, FX_ExtIn1Lev,
                              FX_ExtIn1Pan);
        input.setHue(kInputHue);
        input.setSize(416, 200);
        ChorusPanel chorus(*rig.processor);
        chorus.bindParameters();
        chorus.setHue(kChorusHue);
        chorus.setSize(816, 200);
        // Both panels are bound by now, so one tick brings the stored words to the controls of
        // each.
        rig.tick();
        // A full light needs thirty steps to fade, so the pictures show the controls at rest.
        for (int i = 0; i < 30; ++i)
        {
            input.timerCallback();
            chorus.timerCallback();
        }
        widgets::testing::writePicture(input, "fx-external-input.png");
        widgets::testing::writePicture(chorus, "fx-chorus.png");
    }
    // The queue is emptied while the look still exists, and the default is then withdrawn before
    // the local object goes out of scope.
    widgets::testing::ChangeMessageCounter::deliverPending();
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
