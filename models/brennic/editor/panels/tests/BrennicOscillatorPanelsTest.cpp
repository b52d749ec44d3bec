/*
 * Checks the two oscillator panels of a Brennic sound against the sound's stored words, in both
 * directions: a moved control must write the right word, and a word from the unit must move the
 * control without being rewritten. The tests build a panel on the fixture's sound, work its
 * controls, read the raw word back, then send in another word and look at the control again. Knobs
 * other than the tuning pair keep their value in the word's high byte, with 64 added where the
 * knob runs below zero. Further tests cover menus, defaults, layout, the wheel and the fading
 * highlight, and the last one writes pictures of both panels.
 */
#include "models/brennic/editor/panels/OscillatorPanels.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;

// Counted from zero, so the popup menus are expected on page kTrack + 1, which is 3.
constexpr int kTrack = 2;
// As the track's tab colours its oscillator pages.
constexpr int kOscillatorHue = 14;

// A click on the button as the user's, its change message delivered.
void clickAndDeliver(juce::Button& button)
{
    // The selector rows pass a click on through a queued change message, so the sound's word is
    // only right once the queue has run. The plain switches write at once, and their tests use the
    // bare click instead.
    widgets::testing::click(button);
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // line.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
}

// Each TEST_F gets a fresh fixture, so words written by one test never reach another. The rig, the
// kit and the menu runner come from the base.
struct BrennicOscillatorPanels : testing::SoundPanelFixture
{
    // A reference into the base's kit, which is already built when this member is initialised.
    // Edits made through a panel are therefore visible here directly.
    Brennic::Sound& sound = kit.getSound(kTrack);

    // Oscillator 1 as the track's tab binds it, at its full size.
    std::unique_ptr<OscillatorTunePanel> makeTune(bool bind = true)
    {
        // The last argument selects oscillator 1's variant, whose seventh source is the filter
        // feedback; false gives the one that offers the neighbouring oscillator.
        auto panel = std::make_unique<OscillatorTunePanel>(*rig.processor, sound, true);
        // Without the ids the panel is complete but tied to no parameter. The right-click test
        // uses that state to show that its controls then open no menu and write nothing.
        if (bind)
            panel->setParameterIds(Sound_Osc1Level, Sound_Osc1Tune, Sound_Osc1Waveform, Sound_Osc1PulseWidth,
                                   Sound_Osc1SubOscillator, Sound_Osc1Detune, Sound_Osc1PitchMod, Sound_Osc1Am,
                                   Sound_Osc1Keytrack, Sound_Osc1PwmSpeed, Sound_Osc1PwmDepth);
        panel->setHue(kOscillatorHue);
        shown(*panel, 896, 108);
        return panel;
    }

    // This panel needs no ids from outside: it works on its parameters as soon as it is
    // constructed.
    std::unique_ptr<OscillatorCommon> makeCommon()
    {
        auto panel = std::make_unique<OscillatorCommon>(*rig.processor, sound);
        panel->setHue(kOscillatorHue);
        shown(*panel, 898, 110);
        return panel;
    }

    // Gives the raw stored word, not the value a knob shows. That lets a test see that a word the
    // knob can only show rounded is still kept exactly.
    int read(const juce::Identifier& id) { return BrennicPanelsRig::read(sound, id); }
    void fromUnit(const juce::Identifier& id, int value) { rig.fromUnit(sound, id, value); }

    // A right press at a point of the control, as the panel hears it.
    template <typename Panel>
    static void rightPressAt(Panel& panel, juce::Component& control, juce::Point<int> at)
    {
        panel.mouseDown(editor_components::testing::clickAt(control, at, juce::ModifierKeys::rightButtonModifier));
    }
};

// Coarse and fine share the tuning word; the word from the unit comes back
// to both knobs and is not written again.
TEST_F(BrennicOscillatorPanels, CoarseAndFineWriteOneTuningWord)
{
    auto panel = makeTune();
    struct Case
    {
        int coarse, fine, tune;
    };
    // The word is (coarse + 64) * 256 + 2 * fine. For 12 and -32 that is 76 * 256 - 64 = 0x4BC0,
    // so a negative fine borrows from the high byte. The extreme pairs give 256 - 128 = 128 and
    // 127 * 256 + 126 = 32638, both inside the word's range.
    const Case cases[] = {
        {12, -32, 0x4BC0}, {-5, 10, 0x3B14}, {0, 0, 0x4000}, {-63, -64, 128}, {63, 63, 32638}, {1, -1, 0x40FE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tune);
        // Each knob writes the whole word together with the other knob's present value. After this
        // line the word still holds the previous case's fine part, so it is compared only once
        // both knobs are set.
        panel->coarseKnob.setValue(c.coarse, juce::sendNotificationSync);
        panel->fineKnob.setValue(c.fine, juce::sendNotificationSync);
        EXPECT_EQ(read(Sound_Osc1Tune), c.tune);

        // Another word first, so that the case's word arrives as news.
        fromUnit(Sound_Osc1Tune, 0x2000);
        // The knobs are read straight after the word, with no tick between. The word sent before
        // it, 0x2000, had moved them to -32 and 0, so matching values here must come from this
        // word.
        fromUnit(Sound_Osc1Tune, c.tune);
        EXPECT_EQ(panel->coarseKnob.getValue(), c.coarse);
        EXPECT_EQ(panel->fineKnob.getValue(), c.fine);
    }

    // Moving either knob lights it up.
    panel->fineKnob.changeHighlight = 0.0f;
    // The last case left the fine knob at -1, so 5 is a real change. A JUCE slider set to the
    // value it already has notifies nobody, and the highlight cleared above would then stay dark.
    panel->fineKnob.setValue(5, juce::sendNotificationSync);
    EXPECT_EQ(panel->fineKnob.changeHighlight, 1.0f);
}

// Splitting a word rounds to the nearest semitone: coarse is ((word + 128) >> 8) - 64, and fine is
// half of what remains, rounded down. The remainder runs from -128 to 127, so fine stays within
// -64..63.
TEST_F(BrennicOscillatorPanels, ATuningWordShowsItsNearestSemitoneAndTheRest)
{
    auto panel = makeTune();
    const struct
    {
        // The switch to the next semitone lies between 0x407F and 0x4080. The first leaves a
        // remainder of 127 and shows 0 and 63; the second is nearer to 0x4100, leaves -128 and
        // shows 1 and -64. The odd word 0x40FF leaves -1, which rounds down to fine -1 and not to
        // 0.
        int tune, coarse, fine;
    } cases[] = {
        {0x40FF, 1, -1}, {0x3F80, 0, -64}, {0x4000, 0, 0}, {0x4100, 1, 0}, {0x407F, 0, 63}, {0x4080, 1, -64},
        {128, -63, -64}, {32638, 63, 63},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tune);
        fromUnit(Sound_Osc1Tune, c.tune);
        EXPECT_EQ(panel->coarseKnob.getValue(), c.coarse);
        EXPECT_EQ(panel->fineKnob.getValue(), c.fine);
        // Shown, not written: a word between two fine steps stays as it is.
        EXPECT_EQ(read(Sound_Osc1Tune), c.tune);
        // The static split must agree with what the knobs show, so the same words are put through
        // it directly.
        EXPECT_EQ(OscillatorTunePanel::coarseAndFineOf(c.tune), std::make_pair(c.coarse, c.fine));
    }
    // The word's range holds every pair of the knobs' ranges.
    EXPECT_EQ(panel->coarseKnob.getMinimum(), -63.0);
    EXPECT_EQ(panel->coarseKnob.getMaximum(), 63.0);
    EXPECT_EQ(panel->coarseKnob.getName(), "CoarseTune");
}

// Runs each single-word knob both ways: a turn must store the expected word, and a different word
// from the unit must then show on the knob and remain stored as it came.
TEST_F(BrennicOscillatorPanels, TheOtherKnobsWriteAndFollowTheirWords)
{
    auto panel = makeTune();
    struct Case
    {
        widgets::BaseKnob* knob;
        juce::Identifier id;
        double turned;
        int written;
        int fromUnit;
        double shown;
    };
    // Detune and pulse width are centred on 64: -10 is stored as 54 << 8, and 0x2000 shows 32 - 64
    // = -32. The speed, depth and level knobs start at zero and store their value unshifted by any
    // centre, so 90 becomes 90 << 8.
    const Case cases[] = {
        {&panel->detuneKnob, Sound_Osc1Detune, -10, 54 << 8, 0x5000, 16},
        {&panel->pulseWidthKnob, Sound_Osc1PulseWidth, 30, 94 << 8, 0x2000, -32},
        {&panel->pwmSpeedKnob, Sound_Osc1PwmSpeed, 90, 90 << 8, 0x1000, 16},
        {&panel->pwmDepthKnob, Sound_Osc1PwmDepth, 127, 127 << 8, 0x0000, 0},
        {&panel->levelKnob, Sound_Osc1Level, 90, 90 << 8, 0x7F00, 127},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString());
        c.knob->setValue(c.turned, juce::sendNotificationSync);
        EXPECT_EQ(read(c.id), c.written);
        // The listener hears the edit before the unit's word arrives.
        rig.tick();
        EXPECT_EQ(c.knob->getValue(), c.turned);
        fromUnit(c.id, c.fromUnit);
        EXPECT_EQ(c.knob->getValue(), c.shown);
        EXPECT_EQ(read(c.id), c.fromUnit);
        EXPECT_TRUE(c.knob->isVisible());
    }
    // The pulse width moves the drawing both ways.
    EXPECT_EQ(panel->drawing.getShapeValue(), -32);
    // The -32 checked above was left by the table's pulse width row, whose last word was 0x2000.
    // This turn covers the other source of change, the knob itself.
    panel->pulseWidthKnob.setValue(12, juce::sendNotificationSync);
    EXPECT_EQ(panel->drawing.getShapeValue(), 12);
}

TEST_F(BrennicOscillatorPanels, DraggingTheDrawingWritesThePulseWidthOnce)
{
    auto panel = makeTune();
    int knobWrites = 0;
    // The panel's own handler is kept and called from the wrapper, so counting the calls does not
    // change what a call does.
    auto written = panel->pulseWidthKnob.onValueChange;
    panel->pulseWidthKnob.onValueChange = [&] {
        ++knobWrites;
        written();
    };

    // The drag surface over the drawing, moved to -20.
    panel->drawing.slider.setValue(-20, juce::sendNotificationSync);
    // The drag itself writes the word: -20 + 64 = 44 in the high byte. The count checked below
    // shows that the write did not come through the knob's handler.
    EXPECT_EQ(read(Sound_Osc1PulseWidth), 44 << 8);
    EXPECT_EQ(panel->pulseWidthKnob.getValue(), -20.0);
    // A silent update must still refresh the knob's label, or the number would lag behind the
    // drawing.
    EXPECT_EQ(panel->pulseWidthKnob.valueLabel->getText(), "-20");
    EXPECT_EQ(knobWrites, 0) << "the knob follows silently";
}

// The source index is the waveform word's high byte, and the row and the drawing follow it
// separately. They can therefore disagree for an index the row has no button for.
TEST_F(BrennicOscillatorPanels, TheWaveformRowAndTheDrawingShowTheSource)
{
    auto panel = makeTune();
    fromUnit(Sound_Osc1Waveform, 3 << 8);
    EXPECT_EQ(panel->waveformRow.getSelectedIndex(), 3);
    EXPECT_TRUE(panel->waveformRow.buttons[3]->getToggleState());
    EXPECT_EQ(panel->drawing.waveform, 3);

    // The sound keeps its sources to 0..7; a word beyond them still reaches
    // the drawing but no button.
    panel->valueChanged(&sound, Sound_Osc1Waveform, 9 << 8);
    // The callback was called directly, past the sound's own limit, so the stored word stays 3 <<
    // 8. The drawing takes index 9, says OFF and draws no curve, while the row keeps button 3 lit.
    EXPECT_EQ(panel->drawing.waveform, 9);
    EXPECT_EQ(panel->drawing.sourceText(), "OFF");
    EXPECT_TRUE(panel->drawing.path.isEmpty());
    EXPECT_EQ(panel->waveformRow.getSelectedIndex(), 3);
    EXPECT_TRUE(panel->waveformRow.buttons[3]->getToggleState());
    EXPECT_EQ(read(Sound_Osc1Waveform), 3 << 8);

    // A click on a valid button brings the row, the drawing and the stored word together again.
    clickAndDeliver(*panel->waveformRow.buttons[1]);
    EXPECT_EQ(read(Sound_Osc1Waveform), 1 << 8);
    EXPECT_EQ(panel->drawing.waveform, 1);
    EXPECT_FALSE(panel->drawing.path.isEmpty());
    EXPECT_FALSE(panel->waveformRow.buttons[3]->getToggleState());

    // Oscillator 2's seventh source is its neighbour.
    EXPECT_EQ(panel->waveformRow.buttons[6]->getTooltip(), "Select FEEDBACK FROM FILTER 1.");
    // No ids are set here, since the tooltips and the drawing's variant already follow from the
    // constructor's last argument.
    OscillatorTunePanel second(*rig.processor, sound, false);
    EXPECT_EQ(second.waveformRow.buttons[6]->getTooltip(), "Select NEIGHBOUR oscillator as source.");
    EXPECT_FALSE(second.drawing.feedbackVariant);
}

// Covers two encodings that share the high byte: the sub oscillator stores an index there, the two
// switches a 0 or 1.
TEST_F(BrennicOscillatorPanels, TheSubOscillatorAndTheSwitchesKeepTheHighByte)
{
    auto panel = makeTune();
    clickAndDeliver(*panel->subOscillatorRow.buttons[2]);
    EXPECT_EQ(read(Sound_Osc1SubOscillator), 2 << 8);
    fromUnit(Sound_Osc1SubOscillator, 4 << 8);
    EXPECT_EQ(panel->subOscillatorRow.getSelectedIndex(), 4);
    EXPECT_TRUE(panel->subOscillatorRow.buttons[4]->getToggleState());
    // Runs the queue before the word is read again. Had the unit's value queued a change message,
    // its delivery could write to the sound only now.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(read(Sound_Osc1SubOscillator), 4 << 8) << "no change message from the unit's value";
    EXPECT_EQ(panel->subOscillatorRow.buttonBounds, juce::Rectangle<int>(0, 0, 38, 20));

    struct Case
    {
        juce::Button* button;
        juce::Identifier id;
    };
    for (const auto& c : {Case{&panel->amButton, Sound_Osc1Am}, Case{&panel->keytrackButton, Sound_Osc1Keytrack}})
    {
        SCOPED_TRACE(c.id.toString());
        // Only the high byte decides: 255 >> 8 is 0 and shows off, 256 >> 8 is 1 and shows on. The
        // odd word 255 must also stay stored as it is, since showing it is not an edit.
        for (const auto& [value, on] : {std::pair{255, false}, std::pair{256, true}, std::pair{0, false}})
        {
            fromUnit(c.id, value);
            EXPECT_EQ(c.button->getToggleState(), on) << value;
            EXPECT_EQ(read(c.id), value);
        }
        // The list above ends with 0, so this click turns the switch on and the next one turns it
        // off.
        widgets::testing::click(*c.button);
        EXPECT_EQ(read(c.id), 256);
        widgets::testing::click(*c.button);
        EXPECT_EQ(read(c.id), 0);
    }
}

TEST_F(BrennicOscillatorPanels, TheTunePanelsRightClicksFollowItsOrder)
{
    auto panel = makeTune();
    // Each entry pairs a control with the parameter its right click must concern. The pulse width
    // stands here twice, once for its knob and once for the drawing. The two tuning knobs are left
    // to their own test, because their menu and their reset belong to different parameters.
    expectMenusAndResets(*panel, sound,
                         {{&panel->detuneKnob, Sound_Osc1Detune},
                          {&panel->subOscillatorRow, Sound_Osc1SubOscillator},
                          {&panel->levelKnob, Sound_Osc1Level},
                          {&panel->pulseWidthKnob, Sound_Osc1PulseWidth},
                          {&panel->pwmSpeedKnob, Sound_Osc1PwmSpeed},
                          {&panel->pwmDepthKnob, Sound_Osc1PwmDepth},
                          {&panel->keytrackButton, Sound_Osc1Keytrack},
                          {&panel->amButton, Sound_Osc1Am},
                          // Below the drawing's top strip: its shape.
                          {&panel->drawing, Sound_Osc1PulseWidth}});
    EXPECT_EQ(panel->getPopupMenu().getPage(), kTrack + 1);

    // The drawing's top strip is its source's.
    rightPressAt(*panel, panel->drawing, {10, OscillatorTunePanel::kWaveformStrip - 1});
    // The press was on the strip's last row, y = kWaveformStrip - 1. One pixel lower the same
    // drawing answers for the pulse width, so the pair of presses pins the border exactly.
    EXPECT_EQ(panel->getPopupMenu().getParameterName(), Sound_Osc1Waveform);
    // Zero is JUCE's result for a menu closed without a choice; the open menu is ended before the
    // next press.
    runner.answer(0);
    rightPressAt(*panel, panel->drawing, {10, OscillatorTunePanel::kWaveformStrip});
    EXPECT_EQ(panel->getPopupMenu().getParameterName(), Sound_Osc1PulseWidth);
    runner.answer(0);

    // The waveform row and the captions open nothing.
    expectNoMenuOn(*panel, {panel->waveformRow.buttons[0].get(), &panel->waveformRow, &panel->coarseCaption});

    auto unbound = makeTune(false);
    expectNoMenuOn(*unbound, {&unbound->coarseKnob, &unbound->levelKnob, &unbound->drawing});
    // Taken before the knob moves, so the comparison holds whatever level the sound starts with.
    const int level = read(Sound_Osc1Level);
    unbound->levelKnob.setValue(3, juce::sendNotificationSync);
    EXPECT_EQ(read(Sound_Osc1Level), level);
}

// The tuning knobs offer the pitch modulation's slots; their reset is the
// tuning's.
TEST_F(BrennicOscillatorPanels, TheTuningKnobsMenuIsThePitchModulationsAndResetsTheTuning)
{
    auto panel = makeTune();
    // A modulation destination is stored as the group index in the high byte, the same form in
    // which the menu reports it.
    const int pitchModulation = BrennicPanelsRig::groupIndexOf(sound, Sound_Osc1PitchMod) << 8;
    int tuneDefault = 0;
    // The default is asked from the sound, so the test does not depend on its number.
    ASSERT_TRUE(sound.getDefaultValue(Sound_Osc1Tune, tuneDefault));
    for (auto* knob : {&panel->coarseKnob, &panel->fineKnob})
    {
        SCOPED_TRACE(knob->getName());
        // Set anew for each knob: after the first pass the tuning is already at its default, and a
        // reset would have nothing to undo.
        fromUnit(Sound_Osc1Tune, 0x4BC0);
        press(*panel, *knob, juce::ModifierKeys::rightButtonModifier);
        EXPECT_EQ(panel->getPopupMenu().getParameterName(), Sound_Osc1PitchMod);
        EXPECT_EQ(panel->getPopupMenu().getDestination(), pitchModulation);
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(read(Sound_Osc1Tune), tuneDefault);
        // The reset is carried to the knobs by the tick, so they are read after it and not before.
        rig.tick();
        EXPECT_EQ(panel->coarseKnob.getValue(), 0.0);
        EXPECT_EQ(panel->fineKnob.getValue(), 0.0);
    }

    // A slot chosen from the coarse knob's menu points at the pitch modulation.
    press(*panel, panel->coarseKnob, juce::ModifierKeys::rightButtonModifier);
    runner.answer(2);
    // Choosing a slot writes only that slot's destination. The tuning keeps the default that the
    // last reset gave it.
    EXPECT_EQ(read(Sound_Lfo1Dest1), pitchModulation);
    EXPECT_EQ(read(Sound_Osc1Tune), tuneDefault);
}

// A knob's double-click value is its parameter's default in the knob's own scale: the high byte,
// less 64 for the centred ones. Fine returns to 0, and so does the PWM speed, whose default of
// 2560 would otherwise give 2560 >> 8 = 10.
TEST_F(BrennicOscillatorPanels, DoubleClicksReturnToTheDefaults)
{
    auto panel = makeTune();
    // EXPECT is used because ASSERT returns without a value, which a lambda returning int cannot
    // do.
    const auto defaultOf = [this](const juce::Identifier& id) {
        int stored = 0;
        EXPECT_TRUE(sound.getDefaultValue(id, stored)) << id.toString();
        return stored;
    };
    EXPECT_EQ(panel->levelKnob.getDoubleClickReturnValue(), defaultOf(Sound_Osc1Level) >> 8);
    EXPECT_EQ(panel->coarseKnob.getDoubleClickReturnValue(), (defaultOf(Sound_Osc1Tune) >> 8) - 64);
    EXPECT_EQ(panel->fineKnob.getDoubleClickReturnValue(), 0.0);
    EXPECT_EQ(panel->detuneKnob.getDoubleClickReturnValue(), (defaultOf(Sound_Osc1Detune) >> 8) - 64);
    // Not from the parameter's default (which is 2560).
    EXPECT_EQ(panel->pwmSpeedKnob.getDoubleClickReturnValue(), 0.0);
}

TEST_F(BrennicOscillatorPanels, TheTunePanelLaysOutItsSourceAndItsColumns)
{
    auto panel = makeTune();
    // 880 x 92 inside the margin.
    EXPECT_EQ(panel->waveformRow.getBounds(), juce::Rectangle<int>(8, 8, 188, 20));
    EXPECT_EQ(panel->drawing.getBounds(), juce::Rectangle<int>(16, 28, 172, 52));
    EXPECT_EQ(panel->subOscillatorRow.getBounds(), juce::Rectangle<int>(12, 80, 184, 20));
    EXPECT_EQ(panel->coarseCaption.getBounds(), juce::Rectangle<int>(208, 14, 78, 20));
    EXPECT_EQ(panel->coarseKnob.getBounds(), juce::Rectangle<int>(208, 34, 78, 54));
    // The columns are 78 wide and start at x 208, so the fourth begins at 208 + 3 * 78 = 442.
    // Knobs sit 20 lower than the captions, while the switches further right start at the
    // captions' height.
    EXPECT_EQ(panel->pulseWidthKnob.getBounds(), juce::Rectangle<int>(442, 34, 78, 54));
    EXPECT_EQ(panel->pwmDepthKnob.getBounds(), juce::Rectangle<int>(598, 34, 78, 54));
    EXPECT_EQ(panel->keytrackButton.getBounds(), juce::Rectangle<int>(676, 14, 78, 54));
    EXPECT_EQ(panel->amButton.getBounds(), juce::Rectangle<int>(754, 14, 78, 54));
    EXPECT_EQ(panel->levelCaption.getBounds(), juce::Rectangle<int>(832, 14, 56, 20));
    EXPECT_EQ(panel->levelKnob.getBounds(), juce::Rectangle<int>(832, 34, 56, 54));
    EXPECT_TRUE(panel->amButton.vertical);

    // Narrower: the level stays at the right end, the last columns give way.
    panel->setSize(600, 108);
    // The right margin ends at 600 - 8 = 592, and the level takes its 56 from there, which puts it
    // at 536.
    EXPECT_EQ(panel->levelKnob.getBounds(), juce::Rectangle<int>(536, 34, 56, 54));
    EXPECT_EQ(panel->pulseWidthKnob.getBounds(), juce::Rectangle<int>(442, 34, 78, 54));
    // The speed column still starts at 520 but meets the level at 536, so 16 pixels are left for
    // it. The columns after it get nothing.
    EXPECT_EQ(panel->pwmSpeedKnob.getBounds(), juce::Rectangle<int>(520, 34, 16, 54));
    EXPECT_EQ(panel->amButton.getWidth(), 0);

    // The smallest sizes are less than the two margins of 8 together, where plain subtraction
    // would go below zero.
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {30, 40}, {200, 60}, {260, 100}});
}

// The same two-way check as for the tune panel's knobs, on the parameters of the common page.
TEST_F(BrennicOscillatorPanels, TheCommonKnobsWriteAndFollowTheirWords)
{
    auto panel = makeCommon();
    struct Case
    {
        widgets::BaseKnob* knob;
        juce::Identifier id;
        double turned;
        int written;
        int fromUnit;
        double shown;
    };
    // Fade, bend, noise colour and noise fade are centred on 64; the others start at zero. The
    // bend depth comes twice to reach both ends of a centred knob: -64 is stored as 0 and 63 as
    // 127 << 8. Its word 0x3F00 shows 63 - 64 = -1.
    const Case cases[] = {
        {&panel->vibratoSpeedKnob, Sound_OscVibratoSpeed, 100, 100 << 8, 0x1000, 16},
        {&panel->vibratoDepthKnob, Sound_OscVibratoDepth, 7, 7 << 8, 0x7F00, 127},
        {&panel->vibratoFadeKnob, Sound_OscVibratoFade, -64, 0, 0x6000, 32},
        {&panel->bendDepthKnob, Sound_OscBendDepth, -64, 0, 0x4000, 0},
        {&panel->bendDepthKnob, Sound_OscBendDepth, 63, 127 << 8, 0x3F00, -1},
        {&panel->slideTimeKnob, Sound_OscSlideTime, 64, 64 << 8, 0x2000, 32},
        {&panel->syncAmountKnob, Sound_OscSyncAmount, 0, 0, 0x7F00, 127},
        {&panel->sampleHoldKnob, Sound_NoiseSampleAndHold, 50, 50 << 8, 0x0100, 1},
        {&panel->noiseColorKnob, Sound_NoiseColor, 20, 84 << 8, 0x0000, -64},
        {&panel->noiseFadeKnob, Sound_NoiseFade, 10, 74 << 8, 0x3000, -16},
        {&panel->noiseLevelKnob, Sound_NoiseLevel, 127, 127 << 8, 0x4000, 64},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString());
        c.knob->setValue(c.turned, juce::sendNotificationSync);
        EXPECT_EQ(read(c.id), c.written);
        // The listener hears the edit before the unit's word arrives.
        rig.tick();
        EXPECT_EQ(c.knob->getValue(), c.turned);
        fromUnit(c.id, c.fromUnit);
        EXPECT_EQ(c.knob->getValue(), c.shown);
        EXPECT_EQ(read(c.id), c.fromUnit);
    }
    EXPECT_EQ(panel->noiseLevelKnob.getName(), "Level");
    EXPECT_EQ(panel->bendDepthKnob.getName(), "");
}

// The switches and mode boxes keep the unit's own encodings.
TEST_F(BrennicOscillatorPanels, TheCommonSwitchesAndModesKeepTheirEncodings)
{
    auto panel = makeCommon();
    // Item positions count from 0 but ids from 1, because JUCE keeps id 0 for no selection. The
    // third item, LEGATO, thus has id 3 and is stored as 2.
    EXPECT_EQ(panel->portamentoBox.getItemText(2), "LEGATO");
    panel->portamentoBox.setSelectedId(1, juce::sendNotificationSync);
    EXPECT_EQ(read(Sound_PortamentoMode), 0);
    panel->portamentoBox.setSelectedId(3, juce::sendNotificationSync);
    EXPECT_EQ(read(Sound_PortamentoMode), 2);
    fromUnit(Sound_PortamentoMode, 1);
    EXPECT_EQ(panel->portamentoBox.getText(), "ON");
    EXPECT_EQ(read(Sound_PortamentoMode), 1);

    panel->syncModeBox.setSelectedId(4, juce::sendNotificationSync);
    EXPECT_EQ(panel->syncModeBox.getText(), "METAL");
    // The sync mode also stores id - 1, but in the high byte, unlike the portamento mode, which
    // uses the plain number.
    EXPECT_EQ(read(Sound_OscSyncMode), 3 << 8);
    // A word between two modes shows the nearer, the upper one half way.
    for (const auto& [word, text] : {std::pair{0x0180, "2->1"}, std::pair{0x0100, "1->2"}, std::pair{0x017F, "1->2"},
                                     std::pair{0x0300, "METAL"}, std::pair{0x0000, "OFF"}})
    {
        // The mode shown is (word + 128) >> 8: 0x0180 gives 2, while 0x017F gives 1. As with the
        // tuning, the word itself must stay as the unit sent it.
        fromUnit(Sound_OscSyncMode, word);
        EXPECT_EQ(panel->syncModeBox.getText(), text) << word;
        EXPECT_EQ(read(Sound_OscSyncMode), word);
    }

    struct Case
    {
        juce::Button* button;
        juce::Identifier id;
        int on;
        // Any other non-zero word from the unit shows it on too.
        int otherOn;
    };
    // Restart writes 256 and the other two write 1, yet any of them lights up for a non-zero word.
    // Restart therefore shows on for 1, where the tune panel's switches, which look at the high
    // byte, would show off.
    const Case cases[] = {{&panel->restartButton, Sound_OscNoteSync, 256, 1},
                          {&panel->driftButton, Sound_OscillatorDrift, 1, 1},
                          {&panel->legatoButton, Sound_LegatoMode, 1, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString());
        // Starts from a known off state, so the first click is sure to be the one that turns the
        // switch on.
        fromUnit(c.id, 0);
        EXPECT_FALSE(c.button->getToggleState());
        widgets::testing::click(*c.button);
        EXPECT_EQ(read(c.id), c.on);
        widgets::testing::click(*c.button);
        EXPECT_EQ(read(c.id), 0);
        fromUnit(c.id, c.otherOn);
        EXPECT_TRUE(c.button->getToggleState());
        // Lighting the button must not replace the unit's word with the button's own on value:
        // legato keeps 2, not 1.
        EXPECT_EQ(read(c.id), c.otherOn);
    }
}

TEST_F(BrennicOscillatorPanels, TheCommonPanelsRightClicksFollowItsOrder)
{
    auto panel = makeCommon();
    // The sync mode box is the one mode box with a menu; the portamento box is checked below among
    // the controls that open none.
    expectMenusAndResets(*panel, sound,
                         {{&panel->vibratoFadeKnob, Sound_OscVibratoFade},
                          {&panel->bendDepthKnob, Sound_OscBendDepth},
                          {&panel->vibratoSpeedKnob, Sound_OscVibratoSpeed},
                          {&panel->vibratoDepthKnob, Sound_OscVibratoDepth},
                          {&panel->slideTimeKnob, Sound_OscSlideTime},
                          {&panel->restartButton, Sound_OscNoteSync},
                          {&panel->syncAmountKnob, Sound_OscSyncAmount},
                          {&panel->sampleHoldKnob, Sound_NoiseSampleAndHold},
                          {&panel->noiseColorKnob, Sound_NoiseColor},
                          {&panel->noiseLevelKnob, Sound_NoiseLevel},
                          {&panel->noiseFadeKnob, Sound_NoiseFade},
                          {&panel->syncModeBox, Sound_OscSyncMode}});
    EXPECT_EQ(panel->getPopupMenu().getPage(), kTrack + 1);
    expectNoMenuOn(*panel, {&panel->legatoButton, &panel->driftButton, &panel->portamentoBox,
                            &panel->syncAmountCaption, &panel->noiseTitle});
}

TEST_F(BrennicOscillatorPanels, TheCommonPanelLaysOutItsFourGroups)
{
    auto panel = makeCommon();
    // 882 x 94 inside the margin: titles at y 8, captions at 28, knobs at 48.
    EXPECT_EQ(panel->vibratoTitle.getBounds(), juce::Rectangle<int>(8, 8, 158, 20));
    // The three vibrato columns are 52 wide, which puts the fade knob at 8 + 2 * 52 = 112.
    EXPECT_EQ(panel->vibratoSpeedCaption.getBounds(), juce::Rectangle<int>(8, 28, 52, 20));
    EXPECT_EQ(panel->vibratoFadeKnob.getBounds(), juce::Rectangle<int>(112, 48, 52, 54));
    EXPECT_EQ(panel->slideTitle.getBounds(), juce::Rectangle<int>(168, 8, 252, 20));
    EXPECT_EQ(panel->bendDepthKnob.getBounds(), juce::Rectangle<int>(168, 48, 62, 54));
    EXPECT_EQ(panel->slideTimeKnob.getBounds(), juce::Rectangle<int>(230, 48, 54, 54));
    EXPECT_EQ(panel->legatoButton.getBounds(), juce::Rectangle<int>(284, 28, 54, 54));
    EXPECT_EQ(panel->portamentoCaption.getBounds(), juce::Rectangle<int>(338, 28, 72, 20));
    EXPECT_EQ(panel->portamentoBox.getBounds(), juce::Rectangle<int>(339, 59, 70, 21));
    EXPECT_EQ(panel->syncTitle.getBounds(), juce::Rectangle<int>(420, 8, 252, 20));
    // The caption is wider than its knob and shares its centre: 418 to 490 against 420 to 488.
    EXPECT_EQ(panel->syncAmountCaption.getBounds(), juce::Rectangle<int>(418, 28, 72, 20));
    EXPECT_EQ(panel->syncAmountKnob.getBounds(), juce::Rectangle<int>(420, 48, 68, 54));
    EXPECT_EQ(panel->restartButton.getBounds(), juce::Rectangle<int>(488, 28, 58, 54));
    EXPECT_EQ(panel->driftButton.getBounds(), juce::Rectangle<int>(546, 28, 54, 54));
    EXPECT_EQ(panel->syncModeCaption.getBounds(), juce::Rectangle<int>(600, 28, 54, 20));
    // Centred on its caption too: both have their middle at x 627, with the box 8 wider on either
    // side.
    EXPECT_EQ(panel->syncModeBox.getBounds(), juce::Rectangle<int>(592, 59, 70, 21));
    EXPECT_EQ(panel->noiseTitle.getBounds(), juce::Rectangle<int>(672, 8, 218, 20));
    // Reaches 10 beyond its knob on both sides, and so starts left of the noise title.
    EXPECT_EQ(panel->sampleHoldCaption.getBounds(), juce::Rectangle<int>(664, 28, 74, 20));
    EXPECT_EQ(panel->sampleHoldKnob.getBounds(), juce::Rectangle<int>(674, 48, 54, 54));
    EXPECT_EQ(panel->noiseLevelKnob.getBounds(), juce::Rectangle<int>(836, 48, 54, 54));
    EXPECT_TRUE(panel->restartButton.vertical);

    // As for the tune panel, down to sizes where the margins alone use up the space.
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {16, 30}, {200, 40}, {500, 70}});
}

// The tune panel's knobs turn with the wheel as the user's preference says;
// the common page's never do. Every knob's light fades on the panels' timer.
TEST_F(BrennicOscillatorPanels, TheWheelPreferenceAndTheFadingLight)
{
    // Switched on before either panel is built, so the common page's refusal of the wheel cannot
    // be put down to the preference being off.
    rig.processor->getPreferences()->getSliderMouseWheelValue() = true;
    auto tune = makeTune();
    auto common = makeCommon();
    const std::vector<widgets::BaseKnob*> tuneKnobs = {&tune->coarseKnob,     &tune->fineKnob,     &tune->detuneKnob,
                                                       &tune->pulseWidthKnob, &tune->pwmSpeedKnob, &tune->pwmDepthKnob,
                                                       &tune->levelKnob};
    const std::vector<widgets::BaseKnob*> commonKnobs = {
        &common->vibratoSpeedKnob, &common->vibratoDepthKnob, &common->vibratoFadeKnob, &common->bendDepthKnob,
        &common->slideTimeKnob,    &common->syncAmountKnob,   &common->sampleHoldKnob,  &common->noiseColorKnob,
        &common->noiseFadeKnob,    &common->noiseLevelKnob};
    for (auto* knob : tuneKnobs)
        EXPECT_TRUE(knob->isScrollWheelEnabled()) << knob->getTooltip();
    for (auto* knob : commonKnobs)
        EXPECT_FALSE(knob->isScrollWheelEnabled()) << knob->getTooltip();

    const auto expectFading = [](SoundPanel& panel, const std::vector<widgets::BaseKnob*>& knobs) {
        for (auto* knob : knobs)
            knob->changeHighlight = 1.0f;
        // Called by hand, so exactly one step is taken whatever the real time. A full highlight
        // loses 1/30 in that step and stands at about 0.967.
        panel.timerCallback();
        for (auto* knob : knobs)
            EXPECT_FLOAT_EQ(knob->changeHighlight, 1.0f - 1.0f / 30.0f) << knob->getTooltip();
    };
    expectFading(*tune, tuneKnobs);
    expectFading(*common, commonKnobs);
    // The fading above did not need a running timer, so that the panels have started theirs is
    // checked separately.
    EXPECT_TRUE(tune->isTimerRunning());
    EXPECT_TRUE(common->isTimerRunning());
}

// Writes pictures of both panels with a varied set of values. It makes no checks of its own on how
// they look.
TEST(BrennicPanelPictures, TheOscillatorPanels)
{
    // Declared outside the inner block so that it outlives the panels drawn with it.
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        Brennic::Sound& sound = rig.kit().getSound(0);
        const std::pair<juce::Identifier, int> values[] = {
            {Sound_Osc1Tune, 0x4BC0},         {Sound_Osc1Waveform, 2 << 8},    {Sound_Osc1PulseWidth, 40 << 8},
            {Sound_Osc1SubOscillator, 1 << 8}, {Sound_Osc1Detune, 70 << 8},    {Sound_Osc1PwmSpeed, 30 << 8},
            {Sound_Osc1PwmDepth, 60 << 8},    {Sound_Osc1Level, 100 << 8},     {Sound_Osc1Keytrack, 256},
            {Sound_OscVibratoSpeed, 40 << 8}, {Sound_OscVibratoDepth, 20 << 8}, {Sound_OscVibratoFade, 90 << 8},
            {Sound_OscBendDepth, 50 << 8},    {Sound_OscSlideTime, 30 << 8},   {Sound_LegatoMode, 1},
            {Sound_PortamentoMode, 2},        {Sound_OscSyncMode, 1 << 8},     {Sound_OscSyncAmount, 100 << 8},
            {Sound_OscNoteSync, 256},         {Sound_NoiseSampleAndHold, 10 << 8}, {Sound_NoiseColor, 80 << 8},
            {Sound_NoiseFade, 30 << 8},       {Sound_NoiseLevel, 60 << 8}};
        // The words are in the sound before any panel exists, so the pictures also depend on the
        // panels picking up values that were already there.
        for (const auto& [id, value] : values)
            sound.setValueFromMachine(id, value, false);

        // The panels refer to the rig's processor and sound. Declared after the rig, they are
        // destroyed before it.
        OscillatorTunePanel tune(*rig.processor, sound, true);
        tune.setParameterIds(Sound_Osc1Level, Sound_Osc1Tune, Sound_Osc1Waveform, Sound_Osc1PulseWidth,
                             Sound_Osc1SubOscillator, Sound_Osc1Detune, Sound_Osc1PitchMod, Sound_Osc1Am,
                             Sound_Osc1Keytrack, Sound_Osc1PwmSpeed, Sound_Osc1PwmDepth);
        tune.setHue(kOscillatorHue);
        tune.setSize(896, 108);
        OscillatorCommon common(*rig.processor, sound);
        common.setHue(kOscillatorHue);
        common.setSize(898, 110);
        // Lets the panels take up pending values before they are drawn.
        rig.tick();
        widgets::testing::writePicture(tune, "oscillator-tune.png");
        widgets::testing::writePicture(common, "oscillator-common.png");
    }
    // Runs after the rig and the panels are gone, so leftover messages do not reach the next test.
    // The default look is then given back before the local one is destroyed.
    widgets::testing::ChangeMessageCounter::deliverPending();
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
