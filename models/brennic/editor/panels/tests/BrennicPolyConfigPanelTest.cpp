/*
 * Tests the panel that edits a kit's polyphony, driving it from both ends. A user's click or knob
 * turn has to land in the kit and be queued for the unit, while a value arriving from the unit has
 * to move the controls and queue nothing. The fixture holds one rig and kit per test, builds the
 * panel on them, and reads back either the kit's stored value or the state of the buttons. The
 * remaining tests pin down the explanatory text, the child components, the pixel layout, the
 * painting of a button and a picture written to disk.
 */
#include "models/brennic/editor/panels/PolyConfigPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;

// As the kit tab sets it.
constexpr int kHue = 10;

struct BrennicPolyConfigPanel : testing::SoundPanelFixture
{
    // Builds the panel on the fixture's kit and shows it at 400 by 400, the size the first half of
    // the layout test counts on. The caller owns the panel, which refers to the processor and the
    // kit, so it must not outlive the fixture.
    std::unique_ptr<PolyConfig> make()
    {
        auto panel = std::make_unique<PolyConfig>(*rig.processor, kit);
        panel->setHue(kHue);
        shown(*panel, 400, 400);
        return panel;
    }

    int read(const juce::Identifier& id) { return BrennicPanelsRig::read(kit, id); }
    void fromUnit(const juce::Identifier& id, int value) { rig.fromUnit(kit, id, value); }

    // Returns void because ASSERT_TRUE may only be used in a function that returns nothing. The
    // queued messages are delivered here, so a caller can check the outcome of the click straight
    // away.
    static void clickOn(juce::Button& button)
    {
        widgets::testing::click(button);
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }

    // What the kit sends the unit from what it has queued: nothing while only
    // the unit's own values came in.
    size_t framesSent()
    {
        // The first take empties the link of earlier frames, so the size returned counts just
        // those that processPendingUpdates produces. Calling this also drains what the kit had
        // queued, so a second call in a row does not see the same change again.
        rig.link->take();
        kit.processPendingUpdates();
        return rig.link->take().size();
    }

    // Index i stands for bit i of Kit_PolyGroup, so 0b0111 reads back as true, true, true, false:
    // the lowest bit comes first, the reverse of how the binary literal is written.
    static std::vector<bool> voicesOf(PolyConfig& panel)
    {
        std::vector<bool> on;
        for (int i = 0; i < PolyConfig::kVoices; ++i)
            on.push_back(panel.voiceButton(i).getToggleState());
        return on;
    }
    // Returns the state of each method button rather than one index, so that two lit buttons, or
    // none, show up as a failed comparison.
    static std::vector<bool> methodsOf(PolyConfig& panel)
    {
        std::vector<bool> on;
        for (int i = 0; i < PolyConfig::kMethods; ++i)
            on.push_back(panel.methodButton(i).getToggleState());
        return on;
    }
};

TEST_F(BrennicPolyConfigPanel, TheInfoTextSaysWhatTheVoiceSelectionMeans)
{
    struct Case
    {
        int group;
        int useTrackSounds;
        const char* text;
    };
    // Bit 0 is track 1, so 0b1010 makes tracks 2 and 4 polyphonic and leaves 1 and 3 monophonic.
    // The chord size is the number of set bits: two there, three for 0b0111. A group with fewer
    // than two bits gives no chords, which is why 0b0100 has the same text as 0b0000. The wording
    // also changes between "Track 4 plays" and "Tracks 3, 4 play".
    const Case cases[] = {
        {0b0000, 0, "All tracks play monophonic notes only."},
        {0b0000, 1, "All tracks play monophonic notes only."},
        {0b0100, 1, "All tracks play monophonic notes only."},
        {0b1111, 0,
         "All tracks play up to 4-note poly chords. \n\nPoly notes will play with the sound from the triggered "
         "source track."},
        {0b1111, 1,
         "All tracks play up to 4-note poly chords. \n\nPoly notes will play with the sound from the (borrowed) "
         "track voices."},
        {0b1010, 0,
         "Tracks 1, 3 play monophonic notes only.\n\nTracks 2, 4 can play up to 2-note poly chords. Poly notes will "
         "play with the sound from the triggered source track."},
        {0b0011, 0,
         "Tracks 3, 4 play monophonic notes only.\n\nTracks 1, 2 can play up to 2-note poly chords. Poly notes will "
         "play with the sound from the triggered source track."},
        {0b0111, 1,
         "Track 4 plays monophonic notes only.\n\nTracks 1, 2, 3 can play up to 3-note poly chords. Poly notes will "
         "play with the sound from the (borrowed) track voices."},
        {0b1110, 0,
         "Track 1 plays monophonic notes only.\n\nTracks 2, 3, 4 can play up to 3-note poly chords. Poly notes will "
         "play with the sound from the triggered source track."},
    };
    auto panel = make();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.group);
        // Both values are sent for each case, because the text depends on the pair. Between the
        // two 0b1111 cases the group stays the same and the flag goes from 0 to 1, so the text has
        // to follow the flag as well as the group.
        fromUnit(Kit_PolyUseTrackSounds, c.useTrackSounds);
        fromUnit(Kit_PolyGroup, c.group);
        // The same text is checked twice: once as the panel displays it after the unit's values
        // came in, and once straight from the static function, so a failure tells wrong wording
        // from a panel that was not refreshed.
        EXPECT_EQ(panel->infoText.getText(), juce::String(c.text));
        EXPECT_EQ(PolyConfig::composeInfoText(c.group, c.useTrackSounds), juce::String(c.text));
    }
    // Only a flag of exactly 1 means the track voices.
    EXPECT_EQ(PolyConfig::composeInfoText(0b1111, 2), PolyConfig::composeInfoText(0b1111, 0));
}

TEST_F(BrennicPolyConfigPanel, ANewPanelShowsTheKitAsItStands)
{
    // The values are in the kit before the panel exists, so no later change can bring them to the
    // controls: the constructor has to read them itself. This test builds the panel directly,
    // without make(), so neither a hue nor a size is needed for that.
    kit.setValueFromMachine(Kit_PolyGroup, 0b0111, false);
    kit.setValueFromMachine(Kit_PolyUseTrackSounds, 1, false);
    kit.setValueFromMachine(Kit_PolyMode, 2, false);
    kit.setValueFromMachine(Kit_PolyUnisonDetune, 90, false);
    kit.setValueFromMachine(Kit_PolyUnisonPanSpread, 17, false);
    PolyConfig panel(*rig.processor, kit);
    EXPECT_EQ(voicesOf(panel), (std::vector<bool>{true, true, true, false}));
    // Mode 2 is an index, not a mask, so it lights the third button alone.
    EXPECT_EQ(methodsOf(panel), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(panel.useTrackSounds.getToggleState());
    EXPECT_EQ(panel.detuneKnob.getValue(), 90);
    EXPECT_EQ(panel.spreadKnob.getValue(), 17);
    EXPECT_TRUE(panel.infoText.getText().startsWith("Track 4 plays monophonic"));
    EXPECT_EQ(framesSent(), 0u) << "showing the kit writes nothing";
}

// A click flips one bit and has to leave the others alone. The cases cover setting and clearing,
// the lowest and the highest voice, and an empty and a full mask.
TEST_F(BrennicPolyConfigPanel, AVoiceClickSetsOrClearsItsBitOverTheKitsMask)
{
    struct Case
    {
        int group;
        int voice;
        int written;
    };
    // For example, group 0b0001 with voice index 2 gives 0b0001 with bit 2 (0b0100) set, which is
    // 0b0101; clicking the same voice again takes it back to 0b0001.
    const Case cases[] = {
        {0b0001, 2, 0b0101}, {0b0101, 2, 0b0001}, {0b0000, 0, 0b0001}, {0b1111, 3, 0b0111},
        {0b0110, 3, 0b1110}, {0b1000, 1, 0b1010},
    };
    auto panel = make();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.group << " voice " << c.voice + 1);
        fromUnit(Kit_PolyGroup, c.group);
        clickOn(panel->voiceButton(c.voice));
        EXPECT_EQ(read(Kit_PolyGroup), c.written);
        // A user's change, unlike one from the unit, has to leave the kit as at least one frame.
        // The exact number is left open.
        EXPECT_GT(framesSent(), 0u);
        rig.tick();
        // The expected state is the clicked voice's own bit in the written mask: for 0b0101 and
        // index 2, 0b0101 & 0b0100 is not zero, so the button must be lit.
        EXPECT_EQ(voicesOf(*panel)[static_cast<size_t>(c.voice)], (c.written & (1 << c.voice)) != 0);
        EXPECT_EQ(panel->infoText.getText(), PolyConfig::composeInfoText(c.written, 0));
    }

    // The mask the kit holds, even when the panel has not been told yet.
    fromUnit(Kit_PolyGroup, 0);
    // Passing false leaves the buttons showing the old mask of 0. A mask put together from the
    // buttons would now come out as 0b0001 and lose voice 4; taking the kit's 0b1000 and setting
    // bit 0 gives 0b1001.
    kit.setValueFromMachine(Kit_PolyGroup, 0b1000, false);
    clickOn(panel->voiceButton(0));
    EXPECT_EQ(read(Kit_PolyGroup), 0b1001);
}

TEST_F(BrennicPolyConfigPanel, TheMethodsTheToggleAndTheKnobsWriteTheirValues)
{
    auto panel = make();
    // The order jumps about so that each click after the first lands on a method that is not the
    // lit one, and the previously lit button has to go out.
    for (int method : {3, 0, 2, 1})
    {
        SCOPED_TRACE(method);
        clickOn(panel->methodButton(method));
        EXPECT_EQ(read(Kit_PolyMode), method);
        std::vector<bool> expected(PolyConfig::kMethods, false);
        expected[static_cast<size_t>(method)] = true;
        EXPECT_EQ(methodsOf(*panel), expected) << "one of the radio group at once";
        rig.tick();
    }

    fromUnit(Kit_PolyUseTrackSounds, 0);
    // Starts from a known 0, since a click toggles: the first must write 1 and the second 0.
    clickOn(panel->useTrackSounds);
    EXPECT_EQ(read(Kit_PolyUseTrackSounds), 1);
    rig.tick();
    clickOn(panel->useTrackSounds);
    EXPECT_EQ(read(Kit_PolyUseTrackSounds), 0);

    // Unscaled: a shifted 100 would be clamped to 127.
    const std::pair<double, int> turns[] = {{127.0, 127}, {100.0, 100}, {0.0, 0}, {1.0, 1}};
    for (auto* knob : {&panel->detuneKnob, &panel->spreadKnob})
    {
        // The knobs are told apart by address, which pairs each with the one identifier it may
        // write.
        const juce::Identifier& id = knob == &panel->detuneKnob ? Kit_PolyUnisonDetune : Kit_PolyUnisonPanSpread;
        for (const auto& [turned, written] : turns)
        {
            SCOPED_TRACE(id.toString() + " " + juce::String(turned));
            // Cleared first, so that the 1.0 expected below can only come from this turn and not
            // from the one before it.
            knob->changeHighlight = 0.0f;
            // With a synchronous notification the listeners run before setValue returns, so the
            // kit can be read on the next line without delivering messages.
            knob->setValue(turned, juce::sendNotificationSync);
            EXPECT_EQ(read(id), written);
            EXPECT_EQ(knob->changeHighlight, 1.0f);
            rig.tick();
        }
    }
}

TEST_F(BrennicPolyConfigPanel, TheUnitsValuesMoveTheControlsAndWriteNothing)
{
    auto panel = make();
    for (int mode = 0; mode < PolyConfig::kMethods; ++mode)
    {
        SCOPED_TRACE(mode);
        fromUnit(Kit_PolyMode, mode);
        std::vector<bool> expected(PolyConfig::kMethods, false);
        expected[static_cast<size_t>(mode)] = true;
        EXPECT_EQ(methodsOf(*panel), expected);
    }
    // The kit keeps 0..3; the panel itself lights nothing for anything else.
    panel->valueChanged(&kit, Kit_PolyMode, 4);
    // An index outside 0 to 3 must clear the button lit by the loop above, not leave the last mode
    // showing. The values 4 and -1 sit just outside either end of the range.
    EXPECT_EQ(methodsOf(*panel), std::vector<bool>(PolyConfig::kMethods, false));
    panel->valueChanged(&kit, Kit_PolyMode, -1);
    EXPECT_EQ(methodsOf(*panel), std::vector<bool>(PolyConfig::kMethods, false));

    // The masks are written with the highest voice first and the vectors with voice 1 first, so
    // 0b1010 reads as false, true, false, true. The last entry checks that an empty mask turns off
    // buttons that the full one had lit.
    const std::pair<int, std::vector<bool>> groups[] = {{0b0101, {true, false, true, false}},
                                                        {0b1010, {false, true, false, true}},
                                                        {0b1111, {true, true, true, true}},
                                                        {0, {false, false, false, false}}};
    for (const auto& [group, on] : groups)
    {
        fromUnit(Kit_PolyGroup, group);
        EXPECT_EQ(voicesOf(*panel), on) << group;
    }

    fromUnit(Kit_PolyUseTrackSounds, 1);
    EXPECT_TRUE(panel->useTrackSounds.getToggleState());
    fromUnit(Kit_PolyUseTrackSounds, 0);
    EXPECT_FALSE(panel->useTrackSounds.getToggleState());

    fromUnit(Kit_PolyUnisonDetune, 100);
    fromUnit(Kit_PolyUnisonPanSpread, 7);
    EXPECT_EQ(panel->detuneKnob.getValue(), 100);
    EXPECT_EQ(panel->spreadKnob.getValue(), 7);
    EXPECT_EQ(read(Kit_PolyUnisonDetune), 100);
    EXPECT_EQ(panel->detuneKnob.changeHighlight, 1.0f);
    // Checked after the modes, groups, flag and knob values above have come in: had setting a
    // control from the unit notified its listener as a user's change does, the kit would have
    // something queued here.
    EXPECT_EQ(framesSent(), 0u);

    // The unit's change lights a knob and the panel's timer fades it.
    panel->timerCallback();
    EXPECT_FLOAT_EQ(panel->detuneKnob.changeHighlight, 1.0f - 1.0f / 30.0f);
    // At a thirtieth a tick, the light needs 30 ticks to get from 1 to 0. Forty more leave room
    // for rounding, and a value below zero is the sign that the fade is over.
    for (int i = 0; i < 40; ++i)
        panel->timerCallback();
    EXPECT_LT(panel->detuneKnob.changeHighlight, 0.0f);
    EXPECT_LT(panel->spreadKnob.changeHighlight, 0.0f);
    EXPECT_TRUE(panel->isTimerRunning());
    // A tick every 33 milliseconds is about 30 a second, so a highlight lasts roughly one second.
    EXPECT_EQ(panel->getTimerInterval(), 33);
}

TEST_F(BrennicPolyConfigPanel, TheChildrenCarryTheirTextsAndTooltips)
{
    auto panel = make();
    for (int i = 0; i < PolyConfig::kVoices; ++i)
    {
        const juce::String number(i + 1);
        auto& button = panel->voiceButton(i);
        EXPECT_EQ(button.getButtonText(), "Voice " + number);
        EXPECT_EQ(button.getTooltip(), "Enable polyphony on Track " + number + ".");
        EXPECT_EQ(button.getParentComponent(), panel.get());
        EXPECT_EQ(button.hue, kHue) << "the tab's hue reaches the buttons";
    }
    const char* const methods[] = {"Reset", "Rotate", "Reassign", "Unison"};
    // The four methods are joined into one strip: the outer two are connected on their inner side
    // alone and the middle two on both sides.
    const int edges[] = {juce::Button::ConnectedOnRight, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                         juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                         juce::Button::ConnectedOnLeft};
    for (int i = 0; i < PolyConfig::kMethods; ++i)
    {
        auto& button = panel->methodButton(i);
        EXPECT_EQ(button.getButtonText(), methods[i]);
        // JUCE lets one button at a time be on among siblings sharing a radio group other than 0,
        // which is what keeps a single method lit.
        EXPECT_EQ(button.getRadioGroupId(), 1);
        EXPECT_EQ(button.getConnectedEdgeFlags(), edges[i]) << methods[i];
    }
    EXPECT_TRUE(panel->methodButton(3).getTooltip().startsWith("Uses all voices to play the same note."));
    EXPECT_EQ(panel->useTrackSounds.getButtonText(), "Always Use Track Sounds");
    EXPECT_EQ(panel->useTrackSounds.getComponentID(), "LabeledOnOffButton");
    EXPECT_EQ(panel->useTrackSounds.getName(), "UseTrackSounds");
    EXPECT_EQ(panel->detuneKnob.getName(), "Unison Detune");
    EXPECT_EQ(panel->spreadKnob.getName(), "Unison Pan Spread");
    EXPECT_EQ(panel->voicesHeading.getText(), "POLYPHONY-ENABLED VOICES");
    EXPECT_EQ(panel->methodHeading.getText(), "VOICE ALLOCATION METHOD");
    EXPECT_EQ(panel->infoHeading.getText(), "INFO");
    EXPECT_EQ(panel->detuneCaption.getText(), "Unison detune");
    EXPECT_EQ(panel->spreadCaption.getText(), "Unison spread");
    // An opaque component promises to fill its whole area, since JUCE then skips painting what
    // lies behind it.
    EXPECT_TRUE(panel->infoText.isOpaque());
    EXPECT_EQ(panel->methodHeading.getFont().getTypefaceName(), "Grotesk Text 65");
}

TEST_F(BrennicPolyConfigPanel, ThePolyButtonFactoryMakesAnOpaqueToggle)
{
    auto button = makePolyButton("Voice 9");
    EXPECT_EQ(button->getButtonText(), "Voice 9");
    EXPECT_EQ(button->hue, 9);
    EXPECT_TRUE(button->isOpaque());
    EXPECT_TRUE(button->getClickingTogglesState());
    // The button stands alone here, without a panel to lay it out, so the test gives it a size and
    // makes it visible before clicking.
    button->setSize(80, 24);
    button->setVisible(true);
    clickOn(*button);
    EXPECT_TRUE(button->getToggleState());
    clickOn(*button);
    EXPECT_FALSE(button->getToggleState());
}

TEST_F(BrennicPolyConfigPanel, RightClicksOpenNoMenu)
{
    auto panel = make();
    expectNoMenuOn(*panel, {&panel->detuneKnob, &panel->spreadKnob, &panel->voiceButton(1), &panel->methodButton(0),
                            &panel->useTrackSounds, panel.get()});
    // The mask has voice 3 off, so a right press taken for an ordinary click would show up as
    // 0b0101.
    fromUnit(Kit_PolyGroup, 0b0001);
    press(*panel, panel->voiceButton(2), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(read(Kit_PolyGroup), 0b0001);
}

TEST_F(BrennicPolyConfigPanel, TheLayoutSplitsVoicesAboveAndAllocationBelow)
{
    auto panel = make();
    // At 400 wide, four buttons of 92 with gaps of 4 give a step of 96: 10, 106, 202, 298. The
    // last ends at 390, leaving 10 on the right as on the left. The voices and the methods share
    // these columns, so one loop checks both rows.
    const int xs[] = {10, 106, 202, 298};
    for (int i = 0; i < PolyConfig::kVoices; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(panel->voiceButton(i).getBounds(), juce::Rectangle<int>(xs[i], 66, 92, 28));
        EXPECT_EQ(panel->methodButton(i).getBounds(), juce::Rectangle<int>(xs[i], 258, 92, 28));
    }
    EXPECT_EQ(panel->useTrackSounds.getBounds(), juce::Rectangle<int>(8, 8, 384, 16));
    EXPECT_EQ(panel->voicesHeading.getBounds(), juce::Rectangle<int>(8, 32, 384, 32));
    EXPECT_EQ(panel->infoHeading.getBounds(), juce::Rectangle<int>(8, 120, 384, 32));
    EXPECT_EQ(panel->infoText.getBounds(), juce::Rectangle<int>(8, 152, 384, 50));
    EXPECT_EQ(panel->methodHeading.getBounds(), juce::Rectangle<int>(8, 228, 384, 24));
    // The two knob columns split the width between margins of 24: 400 - 48 = 352, so each is 176
    // wide and the second starts at 24 + 176 = 200. The captions end at 356, 4 above the knobs.
    EXPECT_EQ(panel->detuneCaption.getBounds(), juce::Rectangle<int>(24, 340, 176, 16));
    EXPECT_EQ(panel->spreadCaption.getBounds(), juce::Rectangle<int>(200, 340, 176, 16));
    // The lower half's room ends 32 below the knobs' top.
    EXPECT_EQ(panel->detuneKnob.getBounds(), juce::Rectangle<int>(24, 360, 176, 32));
    EXPECT_EQ(panel->spreadKnob.getBounds(), juce::Rectangle<int>(200, 360, 176, 32));

    // The kit tab's column, under its section heading: the knobs at full height.
    shown(*panel, 320, 592);
    // The lower half starts at 592 / 2 + 8 = 304; the same sum for a height of 400 gives 208. From
    // there come 20 of space, the heading's 24, a gap of 4 and 2 more, so the buttons sit at 354
    // here and at 258 in the smaller panel.
    EXPECT_EQ(panel->methodButton(0).getBounds(), juce::Rectangle<int>(10, 304 + 20 + 24 + 4 + 2, 72, 28));
    EXPECT_EQ(panel->detuneKnob.getBounds(), juce::Rectangle<int>(24, 456, 136, 52));
    EXPECT_EQ(panel->spreadKnob.getBounds(), juce::Rectangle<int>(160, 456, 136, 52));

    shown(*panel, 0, 0);
    // With no room at all, margins and gaps taken off the size must stop at zero instead of going
    // negative; the sizes below repeat that for panels too small for their fixed parts.
    for (auto* child : panel->getChildren())
        EXPECT_TRUE(child->getBounds().isEmpty()) << child->getName();
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {30, 60}, {100, 200}, {400, 100}});
}

TEST_F(BrennicPolyConfigPanel, APolyButtonFillsWithItsHueWhenOn)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    auto button = makePolyButton("Voice 1");
    button->setLookAndFeel(&lookAndFeel);
    button->setHue(kHue);
    // The sampled points depend on this size: y = 12 is half the height, and x = 5 lies inside the
    // frame but left of the centred text.
    button->setSize(60, 24);
    const auto& colours = widgets::hueColoursOf(*button, kHue);
    // Away from the text and the frame.
    const auto fillAt = [&button] { return widgets::testing::paintOnly(*button).getPixelAt(5, 12); };
    EXPECT_EQ(fillAt(), juce::Colour(0xff1e1e1e));
    EXPECT_EQ(widgets::testing::paintOnly(*button).getPixelAt(1, 12), juce::Colour(0xff404040));
    // Set without a notification, because only the painting is under test.
    button->setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(fillAt(), colours.bright);
    EXPECT_EQ(widgets::testing::paintOnly(*button).getPixelAt(0, 12), colours.dim);
    // A component refers to its look and feel without owning it, so the button lets go of it
    // before the local object is destroyed.
    button->setLookAndFeel(nullptr);
}

TEST(BrennicPanelPictures, ThePolyConfiguration)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    // Made the default so that the panel and its children draw with it without being told one by
    // one. It is a local object, so the default has to be reset before the function ends.
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        // The inner scope destroys the panel and the rig first, while the look and feel they draw
        // with is still alive and still the default.
        BrennicPanelsRig rig;
        Brennic::Kit& kit = rig.kit();
        kit.setValueFromMachine(Kit_PolyGroup, 0b0011, false);
        kit.setValueFromMachine(Kit_PolyMode, 1, false);
        kit.setValueFromMachine(Kit_PolyUnisonDetune, 40, false);
        kit.setValueFromMachine(Kit_PolyUnisonPanSpread, 100, false);
        PolyConfig panel(*rig.processor, kit);
        panel.setHue(kHue);
        panel.setSize(320, 592);
        rig.tick();
        widgets::testing::writePicture(panel, "poly-config.png");
    }
    // Messages still queued are delivered after the panel is gone and before the look and feel
    // goes.
    widgets::testing::ChangeMessageCounter::deliverPending();
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
