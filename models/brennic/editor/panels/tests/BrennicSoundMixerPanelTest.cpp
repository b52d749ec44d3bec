/*
 * Drives a SoundMixerPanel and its VelButtonCombo against the kit and sound of a test rig, and
 * checks the words that reach the data objects, the values the controls show, the layout and the
 * drawn pixels. An edit goes from a control through its notification to the bound object; a value
 * from the unit comes the other way. The curve menu crosses the message queue twice: a press posts
 * the menu, and its answer returns to the panel as a change message, so messages have to be
 * delivered between these steps. Menus go to a recording runner, which lets a test hold one open
 * and answer it later. The last test compares nothing and writes pictures.
 */
#include "models/brennic/editor/panels/SoundMixerPanel.h"

#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;

// Counted from zero, so this is the track whose level is Kit_TrackLevel3 and whose popup page is
// 3. Change the three together.
constexpr int kTrack = 2;
constexpr int kMixerHue = 13;

// Records where a menu asks to be placed.
struct PlacingRunner : editor_components::testing::RecordingRunner
{
    // Keeps the options, then goes on through show(), so that the count of shown menus and the
    // pending answer work as they do for a menu without options.
    void showPlaced(juce::PopupMenu menu, const juce::PopupMenu::Options& asked,
                    std::function<void(int)> done) override
    {
        options = asked;
        show(std::move(menu), std::move(done));
    }
    // Empty until a first menu is placed; a later menu overwrites it.
    std::optional<juce::PopupMenu::Options> options;
};

struct BrennicSoundMixerPanel : testing::SoundPanelFixture
{
    // Refers into the kit of the base fixture, which is constructed before this member.
    Brennic::Sound& sound = kit.getSound(kTrack);

    // With bind false the panel knows its sound from the constructor but has no parameters bound;
    // an empty level identifier binds the sound and leaves the track level out. The size is the
    // one the layout numbers below are worked out from.
    std::unique_ptr<SoundMixerPanel> make(bool bind = true, const juce::Identifier& level = Kit_TrackLevel3)
    {
        auto panel = std::make_unique<SoundMixerPanel>(*rig.processor, sound);
        if (bind)
            panel->bindParameters(sound, level);
        panel->setHue(kMixerHue);
        shown(*panel, 560, 124);
        return panel;
    }

    int read(const juce::Identifier& id) { return BrennicPanelsRig::read(sound, id); }
    void fromUnit(const juce::Identifier& id, int value) { rig.fromUnit(sound, id, value); }

    // A left press on the button and the menu it posts.
    void openCurveMenu(VelButtonCombo& button)
    {
        // The count is taken first so that a test can open several menus in turn. The press marks
        // the button as open at once, but the menu reaches the runner only when the queued message
        // is delivered. A failed ASSERT here leaves this helper, not the calling test.
        const int before = runner.shown;
        button.mouseDown(editor_components::testing::clickAt(button, {10, 10}, juce::ModifierKeys::leftButtonModifier));
        ASSERT_TRUE(button.isMenuOpen());
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        ASSERT_EQ(runner.shown, before + 1);
    }
    // The menu's answer, and the panel's write after the button's message.
    void answerCurveMenu(int item)
    {
        // Item ids are the curve plus one, and 0 stands for a dismissed menu. The delivery is
        // expected to succeed after a dismissal too, so its result does not show that the button
        // sent a message; a test that needs to know that counts the messages itself.
        runner.answer(item);
        ASSERT_TRUE(widgets::testing::ChangeMessageCounter::deliverPending());
    }
};

// Each control as the user moves it writes its word to its object; a value
// from the unit moves it back and is not written again (the unit's low byte
// would be lost on a write).
TEST_F(BrennicSoundMixerPanel, TheControlsWriteTheirWordsAndFollowTheUnit)
{
    auto panel = make();
    struct Case
    {
        juce::Slider* control;
        editor_core::MachineDataObject* object;
        juce::Identifier id;
        double turned;
        int written;
        int fromUnit;
        double shown;
    };
    // The value sits in the high byte: 100 is written as 100 << 8, and 0x2080 shows as 0x20 = 32
    // with the low byte ignored. Pan is shown around a centre of 64: 10 is written as (10 + 64) <<
    // 8, and 0x7F00 shows as 127 - 64 = 63. The pan rows build on each other, as a row starts from
    // the value the row before it left.
    const Case cases[] = {
        {&panel->chorusSend, &sound, Sound_FxChorusSend, 100, 100 << 8, 0x2080, 32},
        {&panel->delaySend, &sound, Sound_FxDelaySend, 127, 127 << 8, 0x0140, 1},
        {&panel->reverbSend, &sound, Sound_FxReverbSend, 1, 1 << 8, 0x7E10, 126},
        {&panel->ampVolumeKnob, &sound, Sound_AmpVolume, 90, 90 << 8, 0x4001, 64},
        {&panel->accentKnob, &sound, Sound_AccentLevel, 3, 3 << 8, 0x6002, 96},
        {&panel->panKnob, &sound, Sound_AmpPan, 10, 74 << 8, 0, -64},
        {&panel->panKnob, &sound, Sound_AmpPan, -64, 0, 0x0080, -64},
        {&panel->panKnob, &sound, Sound_AmpPan, 0, 0x4000, 0x7F00, 63},
        {&panel->panKnob, &sound, Sound_AmpPan, -1, 63 << 8, 0x4080, 0},
        {&panel->trackLevelKnob, &kit, Kit_TrackLevel3, 50, 50 << 8, 0x1234, 0x12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString() + " " + juce::String(c.turned));
        // The synchronous notification runs the listeners before setValue returns, so the word can
        // be read on the next line without delivering messages.
        c.control->setValue(c.turned, juce::sendNotificationSync);
        EXPECT_EQ(BrennicPanelsRig::read(*c.object, c.id), c.written);
        rig.fromUnit(*c.object, c.id, c.fromUnit);
        // The control follows the unit straight away; no tick is needed for a value that arrives
        // this way.
        EXPECT_EQ(c.control->getValue(), c.shown);
        // The tick gives the panel its chance to write back. If it did, 0x2080 would come back as
        // 32 << 8 = 0x2000 and the comparison below would fail.
        rig.tick();
        EXPECT_EQ(BrennicPanelsRig::read(*c.object, c.id), c.fromUnit);
        EXPECT_TRUE(c.control->isVisible());
    }
    // The other tracks' levels stay as they were.
    EXPECT_EQ(BrennicPanelsRig::read(kit, Kit_TrackLevel2), 25600);
    // 25600 is 100 << 8, the level these tracks hold without a write from this test.
    EXPECT_EQ(BrennicPanelsRig::read(kit, Kit_TrackLevel4), 25600);
    EXPECT_TRUE(panel->panKnob.compact);
    EXPECT_TRUE(panel->accentKnob.compact);
}

TEST_F(BrennicSoundMixerPanel, TooltipsAndTheWheelSetting)
{
    auto panel = make();
    const std::pair<juce::SettableTooltipClient*, const char*> tooltips[] = {
        {&panel->chorusSend, "Sets the synth track signal level that will be sent to the Corvane Chorus effect."},
        {&panel->delaySend, "Sets the synth track signal level that will be sent to the Brastel Delay effect."},
        {&panel->reverbSend, "Sets the synth track signal level that will be sent to the Nimbrel Reverb effect."},
        {&panel->ampVolumeKnob,
         "Sets the volume of the sound. This parameter is separate from the Track gain level."},
        {&panel->trackLevelKnob,
         "Sets the Track volume. This control can also be found on the Level Mixer (Kit general settings page)."},
        {&panel->panKnob, "Positions the Sound of the synth track in the stereo field."},
        {&panel->accentKnob, "Accent impacts the volume and filter envelope behavior when a note is trigged. Set "
                             "which notes to accent on the step sequencer (Accent page)."},
        {&panel->velocityButton, "Selects how the keyboard velocity (Halvern) or velocity over MIDI affects the "
                                 "volume of the Sound."}};
    for (const auto& [control, text] : tooltips)
        EXPECT_EQ(control->getTooltip(), text);

    // The user's wheel setting moves every control but the chorus send.
    auto& wheel = rig.processor->getPreferences()->getSliderMouseWheelValue();
    // Going on, off and on again covers both directions of the change, whatever the setting was
    // before.
    for (const bool on : {true, false, true})
    {
        wheel = on;
        // Queued messages are run first, so that a listener told of the change asynchronously has
        // acted before the sliders are looked at.
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(panel->delaySend.isScrollWheelEnabled(), on);
        EXPECT_EQ(panel->reverbSend.isScrollWheelEnabled(), on);
        EXPECT_EQ(panel->panKnob.isScrollWheelEnabled(), on);
        EXPECT_EQ(panel->trackLevelKnob.isScrollWheelEnabled(), on);
        EXPECT_FALSE(panel->chorusSend.isScrollWheelEnabled());
    }
}

TEST_F(BrennicSoundMixerPanel, BindingShowsTheStoredSendsVolumeAndLevelAtOnce)
{
    const std::pair<juce::Identifier, int> stored[] = {{Sound_FxChorusSend, 10 << 8},
                                                       {Sound_FxDelaySend, 20 << 8},
                                                       {Sound_FxReverbSend, 30 << 8},
                                                       {Sound_AmpVolume, 40 << 8},
                                                       {Sound_AmpPan, 70 << 8}};
    for (const auto& [id, value] : stored)
        sound.setValueFromMachine(id, value, false);
    kit.setValueFromMachine(Kit_TrackLevel3, 50 << 8, false);

    // Built here and not with make(), so that only the constructor and bindParameters lie between
    // the stored values and the checks. The values have to be stored before the binding, because
    // the binding is what is meant to read them.
    SoundMixerPanel panel(*rig.processor, sound);
    panel.bindParameters(sound, Kit_TrackLevel3);
    EXPECT_EQ(panel.chorusSend.getValue(), 10);
    EXPECT_EQ(panel.delaySend.getValue(), 20);
    EXPECT_EQ(panel.reverbSend.getValue(), 30);
    EXPECT_EQ(panel.ampVolumeKnob.getValue(), 40);
    EXPECT_EQ(panel.trackLevelKnob.getValue(), 50);
    EXPECT_EQ(panel.panKnob.getValue(), 0) << "the pan comes with the first tick";
    rig.tick();
    // 70 in the high byte, less the centre of 64, gives 6.
    EXPECT_EQ(panel.panKnob.getValue(), 6);
    // Showing a value must not write it: the words are the same after the binding and the tick as
    // before.
    for (const auto& [id, value] : stored)
        EXPECT_EQ(read(id), value) << id.toString();
}

TEST_F(BrennicSoundMixerPanel, AnUnboundPanelOrLevelWritesNothing)
{
    // The track tab gives no level identifier for a track it has none for.
    auto panel = make(true, juce::Identifier());
    // The third level does change in the kit, but the knob stays at 0 because no identifier ties
    // it to that level.
    rig.fromUnit(kit, Kit_TrackLevel3, 100 << 8);
    EXPECT_EQ(panel->trackLevelKnob.getValue(), 0);
    panel->trackLevelKnob.setValue(7, juce::sendNotificationSync);
    // Kit_TrackLevel3 is left out of this list because the unit has just moved it; the check after
    // the loop expects the unit's 100 there and not the 7 turned on the knob.
    for (const auto& id : {Kit_TrackLevel1, Kit_TrackLevel2, Kit_TrackLevel4, Kit_TrackLevelFx})
        EXPECT_EQ(BrennicPanelsRig::read(kit, id), 25600) << id.toString();
    EXPECT_EQ(BrennicPanelsRig::read(kit, Kit_TrackLevel3), 100 << 8);
    // The sound's half works as ever.
    panel->panKnob.setValue(0, juce::sendNotificationSync);
    EXPECT_EQ(read(Sound_AmpPan), 0x4000);

    auto unbound = make(false);
    // Both panels share one sound, and the first has already written to it, so the words to
    // compare with are read here and not assumed.
    const int curve = read(Sound_VelocityVolMode);
    const int pan = read(Sound_AmpPan);
    const int chorus = read(Sound_FxChorusSend);
    unbound->panKnob.setValue(-30, juce::sendNotificationSync);
    unbound->chorusSend.setValue(99, juce::sendNotificationSync);
    unbound->velocityButton.setValue(3);
    // Calls the panel as the button's change message would, so the write path is tried without a
    // menu. Without a binding it has to leave the stored curve alone.
    unbound->changeListenerCallback(&unbound->velocityButton);
    EXPECT_EQ(read(Sound_AmpPan), pan);
    EXPECT_EQ(read(Sound_FxChorusSend), chorus);
    EXPECT_EQ(read(Sound_VelocityVolMode), curve);
    expectNoMenuOn(*unbound, {&unbound->chorusSend, &unbound->panKnob});
}

TEST_F(BrennicSoundMixerPanel, TheCurveMenuWritesTheChosenCurveUnshifted)
{
    auto panel = make();
    auto& button = panel->velocityButton;
    // A curve other than off is set first, so that the menu opens with one glyph option marked as
    // current and \"OFF\" without a tick.
    fromUnit(Sound_VelocityVolMode, 1);
    EXPECT_EQ(button.getValue(), 1);

    openCurveMenu(button);
    const auto items = editor_components::testing::menuItemsOf(runner.last);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], (editor_components::testing::MenuItem{1, "OFF", true}));
    // Both arrays start at curve 1, while the menu starts with \"OFF\"; hence the item - 1 below.
    // Curve 2 is \"Linear\" with the glyph \"n\" and the item id 3.
    const char* const titles[] = {"Logarithmic", "Linear", "Exponential"};
    const char* const glyphs[] = {"m", "n", "o"};
    int item = 0;
    for (juce::PopupMenu::MenuItemIterator it(runner.last); it.next(); ++item)
    {
        const auto& entry = it.getItem();
        if (item == 0)
        {
            // \"OFF\" is a plain text item that shows its state with a tick. The curves are custom
            // components and carry their state in the current flag instead.
            EXPECT_FALSE(entry.isTicked);
            EXPECT_EQ(entry.customComponent, nullptr);
            continue;
        }
        SCOPED_TRACE(item);
        // The ids are shifted by one because a PopupMenu reports 0 when it is dismissed, so curve
        // 0 could not be told from no choice.
        EXPECT_EQ(entry.itemID, item + 1);
        EXPECT_EQ(entry.text, titles[item - 1]);
        auto* option = dynamic_cast<VelButtonCombo::FontPopupOption*>(entry.customComponent.get());
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->glyph, glyphs[item - 1]);
        EXPECT_EQ(option->current, item == 1);
        // With automatic triggering a click on the custom component chooses its item, so the
        // component needs no mouse handling of its own for that.
        EXPECT_TRUE(option->isTriggeredAutomatically());
        int w = 0, h = 0;
        option->getIdealSize(w, h);
        EXPECT_EQ(juce::Point<int>(w, h), juce::Point<int>(30, 28));
    }

    // "Linear" is 2, not 2 << 8.
    answerCurveMenu(3);
    // Item 3 stands for curve 3 - 1 = 2. Unlike the sends and knobs, the curve is stored in the
    // low byte, without a shift.
    EXPECT_FALSE(button.isMenuOpen());
    EXPECT_EQ(button.getValue(), VelButtonCombo::linear);
    EXPECT_EQ(read(Sound_VelocityVolMode), 2);

    // "OFF" is ticked while the curve is off.
    fromUnit(Sound_VelocityVolMode, 0);
    openCurveMenu(button);
    {
        juce::PopupMenu::MenuItemIterator it(runner.last);
        ASSERT_TRUE(it.next());
        EXPECT_TRUE(it.getItem().isTicked);
    }
    answerCurveMenu(4);
    EXPECT_EQ(read(Sound_VelocityVolMode), 3);
}

TEST_F(BrennicSoundMixerPanel, ADismissedMenuChangesNothingTheSameChoiceWritesAgain)
{
    auto panel = make();
    auto& button = panel->velocityButton;
    widgets::testing::ChangeMessageCounter messages(button);
    fromUnit(Sound_VelocityVolMode, 2);

    openCurveMenu(button);
    // The stored value moves behind the panel's back: a write would show.
    sound.setValueFromMachine(Sound_VelocityVolMode, 1, false);
    // The button still shows 2 and the sound holds 1. If the dismissal wrote the shown curve, the
    // sound would read 2 afterwards.
    answerCurveMenu(0);
    EXPECT_FALSE(button.isMenuOpen());
    EXPECT_EQ(button.getValue(), 2);
    EXPECT_EQ(read(Sound_VelocityVolMode), 1);
    EXPECT_EQ(messages.take(), 0);
    // The tick is what brings the silently stored value to the button, which the next part needs:
    // it opens the menu with curve 1 shown.
    rig.tick();
    EXPECT_EQ(button.getValue(), 1);

    openCurveMenu(button);
    sound.setValueFromMachine(Sound_VelocityVolMode, 3, false);
    // Item 2 is curve 1, the one the button already shows, while the sound holds 3. The choice
    // still sends one message and puts 1 over the 3, so a repeated choice must not be dropped as
    // unchanged.
    answerCurveMenu(2);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(read(Sound_VelocityVolMode), 1) << "the curve already shown is written again";
}

TEST_F(BrennicSoundMixerPanel, TheCurveMenuOpensOnceOnALeftPressOfTheEnabledButton)
{
    PlacingRunner placing;
    // Takes the place of the fixture's runner for this test, so the menus are counted in placing.
    // It is declared after the runner it refers to and is therefore destroyed before it.
    editor_components::ScopedMenuRunner scopedPlacing(placing);
    auto panel = make();
    auto& button = panel->velocityButton;
    const auto press = [&](juce::ModifierKeys::Flags flags) {
        button.mouseDown(editor_components::testing::clickAt(button, {5, 5}, flags));
        EXPECT_TRUE(testsupport::deliverQueuedMessages());
    };

    press(juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(placing.shown, 0);
    EXPECT_FALSE(button.isMenuOpen());

    // The panel is disabled, not the button: a JUCE component counts as disabled when a parent is.
    panel->setEnabled(false);
    press(juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ(placing.shown, 0) << "a disabled parent";
    panel->setEnabled(true);

    // The first menu is left unanswered, so the second press finds the button still open and must
    // not post another.
    press(juce::ModifierKeys::leftButtonModifier);
    press(juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ(placing.shown, 1) << "one menu at a time";
    ASSERT_TRUE(placing.options.has_value());
    EXPECT_EQ(placing.options->getTargetComponent(), &button);
    EXPECT_EQ(placing.options->getMinimumWidth(), button.getWidth());
    EXPECT_EQ(placing.options->getStandardItemHeight(), button.getHeight());
    // The id to keep in view follows the same rule as the items: 2 is curve 1.
    EXPECT_EQ(placing.options->getItemThatMustBeVisible(), 2);
    EXPECT_EQ(placing.options->getMaximumNumColumns(), 1);
    placing.answer(0);
    EXPECT_FALSE(button.isMenuOpen());

    // A button gone before its menu is posted opens none.
    press(juce::ModifierKeys::leftButtonModifier);
    placing.answer(0);
    // Pressed without the press helper, which would deliver the message at once. Here the menu has
    // to be still queued when the panel goes.
    button.mouseDown(editor_components::testing::clickAt(button, {5, 5}, juce::ModifierKeys::leftButtonModifier));
    // Destroys the button too, so the reference to it must not be used from here on. The queued
    // message has to notice that its button is gone.
    panel.reset();
    EXPECT_TRUE(testsupport::deliverQueuedMessages());
    // Two menus in all: the one held open above and the one dismissed just before this last press.
    EXPECT_EQ(placing.shown, 2);
}

TEST_F(BrennicSoundMixerPanel, RightClicksOpenTheMenusOfTheControlsInTheirOrder)
{
    auto panel = make();
    expectMenusAndResets(*panel, sound,
                         {{&panel->chorusSend, Sound_FxChorusSend},
                          {&panel->delaySend, Sound_FxDelaySend},
                          {&panel->reverbSend, Sound_FxReverbSend},
                          {&panel->ampVolumeKnob, Sound_AmpVolume},
                          {&panel->panKnob, Sound_AmpPan}});
    // Pages count from one and tracks from zero, so track 2 gives page 3.
    EXPECT_EQ(panel->getPopupMenu().getPage(), kTrack + 1);
    // A right click on these opens nothing, even though the accent, the track level and the curve
    // are bound parameters.
    expectNoMenuOn(*panel, {&panel->accentKnob, &panel->trackLevelKnob, &panel->velocityButton,
                            &panel->chorusCaption});
    // No menu is left waiting for an answer.
    EXPECT_EQ(runner.pending, nullptr);
}

TEST_F(BrennicSoundMixerPanel, ChangesLightTheControlsUpAndTheLightFades)
{
    auto panel = make();
    // A light loses 1/30 with each callback, so 40 calls put out one that starts at 1.0, with some
    // to spare.
    for (int i = 0; i < 40; ++i)
        panel->timerCallback();
    EXPECT_LE(panel->chorusSend.highlight, 0.0f);
    EXPECT_LE(panel->panKnob.changeHighlight, 0.0f);

    // Two controls are changed by the user and two by the unit; both ways have to light the
    // control fully. The chorus send keeps its light in highlight, the other three in
    // changeHighlight.
    panel->chorusSend.setValue(5, juce::sendNotificationSync);
    panel->trackLevelKnob.setValue(5, juce::sendNotificationSync);
    fromUnit(Sound_FxDelaySend, 9 << 8);
    fromUnit(Sound_AccentLevel, 9 << 8);
    EXPECT_EQ(panel->chorusSend.highlight, 1.0f);
    EXPECT_EQ(panel->trackLevelKnob.changeHighlight, 1.0f);
    EXPECT_EQ(panel->delaySend.changeHighlight, 1.0f);
    EXPECT_EQ(panel->accentKnob.changeHighlight, 1.0f);
    EXPECT_TRUE(panel->isTimerRunning());
    EXPECT_EQ(panel->getTimerInterval(), 33);
    // Called by hand, so the step does not depend on real time. One step leaves about 0.967; at 33
    // ms a step, 30 steps make a fade of about one second.
    panel->timerCallback();
    EXPECT_FLOAT_EQ(panel->chorusSend.highlight, 1.0f - 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(panel->delaySend.changeHighlight, 1.0f - 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(panel->accentKnob.changeHighlight, 1.0f - 1.0f / 30.0f);
}

TEST_F(BrennicSoundMixerPanel, TheLayoutPlacesTheColumns)
{
    auto panel = make();
    // 544 x 94 inside: pan and accent 68 each, the button's column 98, then 62 each.
    EXPECT_EQ(panel->panCaption.getBounds(), juce::Rectangle<int>(8, 22, 68, 20));
    // Pan and accent are an eighth of the inner width each: 544 / 8 = 68.
    EXPECT_EQ(panel->panKnob.getBounds(), juce::Rectangle<int>(8, 42, 68, 54));
    EXPECT_EQ(panel->accentKnob.getBounds(), juce::Rectangle<int>(76, 42, 68, 54));
    EXPECT_EQ(panel->velocityCaption.getBounds(), juce::Rectangle<int>(144, 22, 98, 20));
    // Centred in its column: (98 - 52) / 2 = 23, and 144 + 23 = 167.
    EXPECT_EQ(panel->velocityButton.getBounds(), juce::Rectangle<int>(167, 64, 52, 21));
    EXPECT_EQ(panel->chorusSend.getBounds(), juce::Rectangle<int>(242, 42, 62, 57));
    EXPECT_EQ(panel->delaySend.getBounds(), juce::Rectangle<int>(304, 42, 62, 57));
    // Its column runs from 366 to 428; the slider is set in by 2 on both sides, which leaves 58.
    EXPECT_EQ(panel->reverbSend.getBounds(), juce::Rectangle<int>(368, 42, 58, 57));
    EXPECT_EQ(panel->ampVolumeKnob.getBounds(), juce::Rectangle<int>(428, 42, 62, 54));
    EXPECT_EQ(panel->trackLevelCaption.getBounds(), juce::Rectangle<int>(490, 22, 62, 20));
    EXPECT_EQ(panel->trackLevelKnob.getBounds(), juce::Rectangle<int>(490, 42, 62, 54));
    EXPECT_EQ(panel->chorusCaption.getJustificationType(), juce::Justification::centredTop);

    // The tallest the track tab gives it: the controls keep their heights.
    panel->setSize(560, 151);
    EXPECT_EQ(panel->panKnob.getBounds(), juce::Rectangle<int>(8, 42, 68, 54));
    // The panel is 27 taller and the button moves down by 13, about half of that, while the knobs
    // stay at the top.
    EXPECT_EQ(panel->velocityButton.getBounds(), juce::Rectangle<int>(167, 77, 52, 21));
    // Narrow: the last columns get what is left.
    panel->setSize(400, 124);
    // Inside there are 384 now, and an eighth is 48. The button's column starts at 8 + 48 + 48 =
    // 104, and 104 + 23 = 127.
    EXPECT_EQ(panel->velocityButton.getBounds(), juce::Rectangle<int>(127, 64, 52, 21));
    // The button's column and the three sends keep their widths: 104 + 98 + 3 * 62 = 388. The
    // inner edge is at 392, so the volume gets 4 and the track level nothing.
    EXPECT_EQ(panel->ampVolumeKnob.getBounds(), juce::Rectangle<int>(388, 42, 4, 54));
    EXPECT_EQ(panel->trackLevelKnob.getWidth(), 0);

    // 16 x 30 is exactly the margins (8 on each side, 22 above, 8 below), and 0 x 0 is less than
    // them, so a plain subtraction would give negative sizes here.
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {16, 30}, {20, 40}, {200, 60}});
}

// The button and its menu's options as drawn.
struct BrennicVelocityCurveDrawing : ::testing::Test
{
    widgets::LookAndFeelVostrel lookAndFeel;

    // The look and feel is lent to the component just for this one painting, so the component
    // holds no pointer to it afterwards.
    juce::Image paint(juce::Component& component)
    {
        component.setLookAndFeel(&lookAndFeel);
        auto image = widgets::testing::paintOnly(component);
        component.setLookAndFeel(nullptr);
        return image;
    }
    // Counts the light ink of text and glyphs. The grey frame, with 0x64 in its channels, stays
    // well under the 0xd0 limit and is not counted.
    static int brightPixels(const juce::Image& image, juce::Rectangle<int> area)
    {
        return widgets::testing::countPixels(image, area, [](juce::Colour c) {
            return c.getAlpha() > 128 && c.getRed() > 0xd0 && c.getGreen() > 0xd0;
        });
    }
};

TEST_F(BrennicVelocityCurveDrawing, OffInTheTextFontACurveAsAGlyph)
{
    VelButtonCombo button;
    button.setSize(52, 21);
    EXPECT_EQ(button.fontFor(VelButtonCombo::off).getTypefaceName(), "Grotesk Text 55");
    EXPECT_EQ(button.fontFor(VelButtonCombo::off).getHeight(), 12.0f);
    const auto icon = widgets::getVostrelIconFont(20.0f);
    // Relies on the curves being consecutive values from logarithmic to exponential.
    for (int curve = VelButtonCombo::logarithmic; curve <= VelButtonCombo::exponential; ++curve)
        EXPECT_EQ(button.fontFor(curve).getTypefaceName(), icon.getTypefaceName()) << curve;
    EXPECT_EQ(button.textOf(0), "OFF");
    EXPECT_EQ(button.textOf(2), "n");

    // The button is 52 wide with a frame of one pixel. The text takes x 1 to 25 and the arrow 26
    // to 50.
    const juce::Rectangle<int> text(1, 1, 25, 19);
    // Painted before a value is set: a new button shows off.
    const auto off = paint(button);
    button.setValue(VelButtonCombo::linear);
    const auto linear = paint(button);
    EXPECT_GT(brightPixels(off, text), 10);
    EXPECT_GT(brightPixels(linear, text), 10);
    // Both pictures could pass the counts above with the same drawing, so the text halves are also
    // compared pixel by pixel.
    int differing = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 26; ++x)
            differing += off.getPixelAt(x, y) != linear.getPixelAt(x, y);
    EXPECT_GT(differing, 10);
    // The frame on every side.
    for (const auto& p : {juce::Point<int>(0, 10), juce::Point<int>(51, 10), juce::Point<int>(20, 0),
                          juce::Point<int>(20, 20)})
        EXPECT_EQ(linear.getPixelAt(p.x, p.y), juce::Colour(0xff646464)) << p.toString();
}

TEST_F(BrennicVelocityCurveDrawing, ADisabledButtonDimsOnlyItsArrow)
{
    juce::Component parent;
    VelButtonCombo button;
    parent.addAndMakeVisible(button);
    button.setSize(52, 21);
    button.setValue(VelButtonCombo::exponential);
    const juce::Rectangle<int> arrow(26, 1, 25, 19), text(1, 1, 25, 19);
    const auto arrowAlpha = [&](const juce::Image& image) {
        return widgets::testing::maxAlpha(image.getClippedImage(arrow));
    };
    const auto enabled = paint(button);
    parent.setEnabled(false);
    const auto disabled = paint(button);
    // The strongest alpha is compared and not a count of pixels, since dimming changes how opaque
    // the arrow is and not its shape.
    const int full = arrowAlpha(enabled);
    // The ratio below means little for a faint arrow, so the test stops here if the enabled one is
    // not nearly opaque.
    ASSERT_GT(full, 200);
    // A fully opaque arrow, 255, should come out near 76, give or take 8.
    EXPECT_NEAR(arrowAlpha(disabled), full * 0.3, 8);
    EXPECT_EQ(brightPixels(disabled, text), brightPixels(enabled, text));
    EXPECT_EQ(disabled.getPixelAt(0, 10), juce::Colour(0xff646464));

    // The arrow points up while the menu is open; a narrow button gives it
    // all its width.
    parent.setEnabled(true);
    VelButtonCombo narrow;
    narrow.setSize(20, 21);
    // Red sets the arrow apart from the frame and the text. In a grey or white pixel red equals
    // green, so it cannot exceed three times green plus 40.
    narrow.setColour(juce::ComboBox::arrowColourId, juce::Colours::red);
    const auto red = [](juce::Colour c) { return c.getAlpha() > 60 && c.getRed() > 3 * c.getGreen() + 40; };
    const auto drawn = widgets::testing::extentOf(paint(narrow), red);
    ASSERT_FALSE(drawn.isEmpty());
    // Half of the button's 20 pixels: the arrow is centred in the whole width and not in a right
    // half.
    EXPECT_NEAR(drawn.getCentreX(), 10, 2);
}

TEST_F(BrennicVelocityCurveDrawing, TheCurrentOptionIsBrighterAndLarger)
{
    VelButtonCombo::FontPopupOption current("n", true), other("n", false);
    current.setSize(30, 28);
    other.setSize(30, 28);
    // Every inked pixel in the glyph's colour (the edges only less opaque).
    const auto inkedIn = [](const juce::Image& image, juce::Colour wanted) {
        const juce::Rectangle<int> all(0, 0, 30, 28);
        const int inked = widgets::testing::countPixels(image, all, [](juce::Colour c) { return c.getAlpha() > 60; });
        // Compares the colour apart from the opacity, so that softened edges count as the glyph's
        // colour too.
        const int matching = widgets::testing::countPixels(image, all, [wanted](juce::Colour c) {
            return c.getAlpha() > 60 && widgets::testing::colourDistance(c, wanted) < 6;
        });
        // The lower limit keeps an empty picture from passing, as 0 inked pixels would equal 0
        // matching ones.
        return inked > 3 && inked == matching;
    };
    const auto currentImage = paint(current);
    const auto otherImage = paint(other);
    EXPECT_TRUE(inkedIn(currentImage, juce::Colour(0xfff0f0f0)));
    EXPECT_TRUE(inkedIn(otherImage, juce::Colour(0xffa0a0a0)));
    const auto ink = [](juce::Colour c) { return c.getAlpha() > 60; };
    EXPECT_GT(widgets::testing::extentOf(currentImage, ink).getWidth(),
              widgets::testing::extentOf(otherImage, ink).getWidth());
    EXPECT_EQ(currentImage.getPixelAt(1, 1).getAlpha(), 0) << "no fill unless the mouse is over it";
}

TEST(BrennicPanelPictures, TheSoundMixerPanel)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    // Set as the default and not on one component, so that the panel's children and the components
    // on the board are drawn with it as well.
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        // The inner block ends the lives of the rig, the panel and the board before the default
        // look and feel is taken back below.
        BrennicPanelsRig rig;
        Brennic::Sound& sound = rig.kit().getSound(0);
        const std::pair<juce::Identifier, int> values[] = {
            {Sound_FxChorusSend, 80 << 8}, {Sound_FxDelaySend, 50 << 8}, {Sound_FxReverbSend, 100 << 8},
            {Sound_AmpVolume, 110 << 8},   {Sound_AmpPan, 40 << 8},      {Sound_AccentLevel, 64 << 8},
            {Sound_VelocityVolMode, 2}};
        for (const auto& [id, value] : values)
            sound.setValueFromMachine(id, value, false);
        rig.kit().setValueFromMachine(Kit_TrackLevel1, 90 << 8, false);
        SoundMixerPanel panel(*rig.processor, sound);
        panel.bindParameters(sound, Kit_TrackLevel1);
        panel.setHue(kMixerHue);
        panel.setSize(560, 124);
        rig.tick();
        // 30 steps of 1/30 let the lights fade, so the picture shows the controls at rest.
        for (int i = 0; i < 30; ++i)
            panel.timerCallback();
        widgets::testing::writePicture(panel, "sound-mixer.png");

        // The button in each state, and the menu's options under it.
        widgets::testing::Board board(4 * 64 + 8, 72);
        for (int curve = 0; curve < 4; ++curve)
            board.add<VelButtonCombo>({8 + curve * 64, 8, 52, 21}).setValue(curve);
        board.add<VelButtonCombo>({8, 36, 52, 21}).setEnabled(false);
        for (int curve = 1; curve < 4; ++curve)
        {
            // 'l' + 1 is 'm', so curves 1 to 3 get the glyphs \"m\", \"n\" and \"o\"; curve 2 is
            // drawn as the current one.
            const juce::String glyph = juce::String::charToString(static_cast<juce::juce_wchar>('l' + curve));
            board.add<VelButtonCombo::FontPopupOption>({72 + (curve - 1) * 34, 36, 30, 28}, glyph, curve == 2);
        }
        widgets::testing::writePicture(board, "velocity-curve-button.png");
    }
    // Runs the messages this test has left in the queue, so they do not turn up in a later test.
    widgets::testing::ChangeMessageCounter::deliverPending();
    // Has to come before lookAndFeel goes out of scope, or the desktop would be left with a
    // default that no longer exists.
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
