/*
 * Builds the whole kit tab on a rig's processor and checks its panels through the widgets inside:
 * mixer strips and their meters, chorus, delay, reverb, master, input sends and voice allocation.
 * Most tests put a value in through the rig and read the widget, then move the widget and read the
 * stored parameter, which pins each conversion between the two. One settings mask runs through
 * many of them: bits 0 to 5 put mixer tracks, inputs, chorus, delay, reverb and master into global
 * mode. Clicks need the message queue drained, and some changes reach the panels only at the rig's
 * next tick.
 */
#include "models/marrowin/editor/panels/KitTab.h"
#include "models/marrowin/editor/panels/TrackOverviewPanel.h"

#include "models/marrowin/editor/panels/tests/PanelTesting.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/core/SamplePublisher.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::marrowin
{
namespace
{
using editor_components::testing::clickAt;
using editor_components::testing::menuItemsOf;
using editor_components::testing::RecordingRunner;
using testing::MarrowinRig;

// The size fixes every rectangle in the layout test near the end, so a change here means new
// numbers there.
constexpr int kTabWidth = 1195;
constexpr int kTabHeight = 723;
constexpr int kLabelBackground = MixerStrip::kLabelBackgroundColourId;
constexpr int kLabelText = MixerStrip::kLabelTextColourId;

struct KitTabTest : ::testing::Test
{
    KitTabTest()
    {
        tab->setBounds(0, 0, kTabWidth, kTabHeight);
        rig.tick();
    }

    Marrowin::Fx& fx() { return rig.kit().getFx(); }
    Marrowin::Settings& settings() { return rig.processor->getSettings(); }
    // The tab wraps each panel, and content gives the one inside under its own type. The
    // references from these helpers belong to the tab and must not be used once a test has reset
    // it.
    MixerPanel& mixer() { return tab->content<MixerPanel>(tab->mixerPanel); }
    ChorusPanel& chorus() { return tab->content<ChorusPanel>(tab->chorusPanel); }
    DelayPanel& delay() { return tab->content<DelayPanel>(tab->delayPanel); }
    ReverbPanel& reverb() { return tab->content<ReverbPanel>(tab->reverbPanel); }
    MasterFxPanel& master() { return tab->content<MasterFxPanel>(tab->masterPanel); }
    InputSendsPanel& inputs() { return tab->content<InputSendsPanel>(tab->inputSendsPanel); }
    VoiceAllocationPanel& voices() { return tab->content<VoiceAllocationPanel>(tab->voiceAllocationPanel); }

    // A kit value the unit keeps without a range (the voice configuration).
    void kitFromUnit(const juce::Identifier& id, int value)
    {
        rig.kit().setValueClamped(id, value, false);
        // The panels hear of the value in this tick, so a caller may read the widgets right after
        // the call.
        rig.tick();
    }

    static juce::Colour captionBackground(const juce::Component& label) { return label.findColour(kLabelBackground); }
    // Both colours must match. A caption with only its background or only its text changed counts
    // as not inverted.
    static bool inverted(const juce::Component& label)
    {
        return label.findColour(kLabelBackground) == juce::Colour(MixerStrip::kGlobalBackground)
               && label.findColour(kLabelText) == juce::Colour(MixerStrip::kGlobalText);
    }

    testing::ScopedLookAndFeel lookAndFeel;
    MarrowinRig rig;
    RecordingRunner runner;
    editor_components::ScopedMenuRunner scopedRunner{runner};
    // Declared last so that it is destroyed first, while the processor and the menu runner still
    // exist. It is held by pointer so that a test can destroy the tab early and watch what its
    // meters leave behind.
    std::unique_ptr<KitTab> tab = std::make_unique<KitTab>(*rig.processor);
};

// ---------------------------------------------------------------------------
// Mixer strips

TEST_F(KitTabTest, AGlobalLevelWritesTheSettingsAndTheKitsLevel)
{
    // Strips count from 0 and identifiers from 1, so index 2 belongs to the level parameters of
    // track 3.
    auto& strip = *mixer().trackStrips[2];
    rig.fromUnit(settings(), Settings_GlobalModeMask, 1);
    // One move writes 77 << 8 = 19712 to two places, the settings and the kit. The kit's own
    // slider below writes only the kit, which leaves the settings at 19712.
    strip.globalLevelSlider.setValue(77, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(settings(), Settings_TrackLevel3), 77 << 8);
    EXPECT_EQ(MarrowinRig::stored(rig.kit(), Kit_TrackLevel3), 77 << 8);
    strip.trackLevelSlider.setValue(20, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(rig.kit(), Kit_TrackLevel3), 20 << 8);
    EXPECT_EQ(MarrowinRig::stored(settings(), Settings_TrackLevel3), 77 << 8);
}

TEST_F(KitTabTest, MaskBitZeroSwapsTheLevelSlidersAndInvertsTheTrackCaptions)
{
    auto& strip = *mixer().trackStrips[0];
    // Kit and settings get different levels, 90 and 40, so the number on the global slider tells
    // which of the two it took.
    rig.fromUnit(rig.kit(), Kit_TrackLevel1, 90 << 8);
    rig.fromUnit(settings(), Settings_TrackLevel1, 40 << 8);
    struct Case
    {
        int mask;
        bool global;
        double globalLevel;
    };
    // The order of the cases matters. Mask 1 shows the settings' 40; 0x1C has bit 0 clear, and
    // leaving global mode puts the kit's 90 into the global slider. That 90 is still there when
    // 0x3F sets the bit again, although the settings keep 40.
    for (const auto& c : std::vector<Case>{{1, true, 40.0}, {0x1C, false, 90.0}, {0x3F, true, 90.0}, {0, false, 90.0}})
    {
        SCOPED_TRACE(c.mask);
        rig.fromUnit(settings(), Settings_GlobalModeMask, c.mask);
        EXPECT_EQ(strip.isGlobalMode(), c.global);
        EXPECT_EQ(strip.trackLevelSlider.isVisible(), ! c.global);
        EXPECT_EQ(strip.globalLevelSlider.isVisible(), c.global);
        // The two sliders lie on top of each other, so changing the mode swaps them without moving
        // anything in the strip.
        EXPECT_EQ(strip.globalLevelSlider.getBounds(), strip.trackLevelSlider.getBounds());
        EXPECT_EQ(strip.globalLevelSlider.getValue(), c.globalLevel);
        EXPECT_EQ(inverted(strip.nameLabel), c.global);
        // Outside global mode the caption has a fully transparent background, so the strip shows
        // through.
        if (! c.global)
            EXPECT_EQ(captionBackground(strip.nameLabel), juce::Colour(0x00000000));
    }
}

TEST_F(KitTabTest, EachGlobalBitRecolorsOnlyItsOwnStripsCaptions)
{
    struct Case
    {
        int mask;
        std::vector<bool> inverted; // chorus, delay, reverb, both inputs
    };
    // Mask 1 closes the list with nothing inverted, because it governs the track strips, which
    // this test does not collect.
    const std::vector<Case> cases{{0x04, {true, false, false, false}},
                                  {0x08, {false, true, false, false}},
                                  {0x10, {false, false, true, false}},
                                  {0x02, {false, false, false, true}},
                                  {0x01, {false, false, false, false}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mask);
        rig.fromUnit(settings(), Settings_GlobalModeMask, c.mask);
        std::vector<bool> shown;
        for (auto& strip : mixer().fxStrips)
            shown.push_back(inverted(strip->nameLabel));
        // One bit governs both inputs, so they share the fourth entry, which is true only if both
        // captions are inverted.
        shown.push_back(inverted(mixer().inputStrips[0]->nameLabel) && inverted(mixer().inputStrips[1]->nameLabel));
        EXPECT_EQ(shown, c.inverted);
        // No bit of the mask belongs to the pattern strip, so its caption must keep its colours in
        // each case.
        EXPECT_FALSE(inverted(mixer().patternStrip->nameLabel));
    }
}

TEST_F(KitTabTest, MutesAreOnAbove128AndWriteTheirToggle)
{
    auto& strip = *mixer().trackStrips[1];
    // 128 and 129 sit on either side of the threshold. The list ends with 0, which leaves both
    // buttons off, so the clicks below turn them on and write 256.
    for (auto [stored, on] : {std::pair{128, false}, std::pair{129, true}, std::pair{256, true}, std::pair{0, false}})
    {
        SCOPED_TRACE(stored);
        rig.fromUnit(rig.kit(), Kit_PatternTrackMute2, stored);
        rig.fromUnit(settings(), Settings_TrackMute2, stored);
        EXPECT_EQ(strip.patternMuteButton.getToggleState(), on);
        EXPECT_EQ(strip.globalMuteButton.getToggleState(), on);
    }
    // The two mutes are separate parameters: the pattern mute lives in the kit and the global mute
    // in the settings, each with its own button.
    strip.patternMuteButton.triggerClick();
    testsupport::deliverQueuedMessages();
    EXPECT_EQ(MarrowinRig::stored(rig.kit(), Kit_PatternTrackMute2), 256);
    strip.globalMuteButton.triggerClick();
    testsupport::deliverQueuedMessages();
    EXPECT_EQ(MarrowinRig::stored(settings(), Settings_TrackMute2), 256);
}

TEST_F(KitTabTest, TrackPanIsCentredAt0x4000)
{
    auto& strip = *mixer().trackStrips[0];
    // The slider shows the high byte less 64: 0x4000 has 64 there and gives 0, 0x7F00 has 127 and
    // gives 63. In the other direction -64 becomes 0.
    rig.fromUnit(rig.sound(0), Sound_AmpPan, 0x4000);
    EXPECT_EQ(strip.panSlider.getValue(), 0.0);
    rig.fromUnit(rig.sound(0), Sound_AmpPan, 0x7F00);
    EXPECT_EQ(strip.panSlider.getValue(), 63.0);
    strip.panSlider.setValue(-64, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(rig.sound(0), Sound_AmpPan), 0);
}

TEST_F(KitTabTest, TheInputStripIsUnshiftedOnBothLevelIdentifiers)
{
    auto& strip = *mixer().inputStrips[0];
    // Unlike the track levels, this slider holds the stored number itself, without a shift. The
    // mono and the stereo identifier both drive it, and the one that arrived last is shown.
    rig.fromUnit(fx(), FX_MasterInputLevel1, 20000);
    EXPECT_EQ(strip.levelSlider.getValue(), 20000.0);
    rig.fromUnit(fx(), FX_MasterStereoInputLevel, 12345);
    EXPECT_EQ(strip.levelSlider.getValue(), 12345.0);
    rig.fromUnit(fx(), FX_MasterStereoInputPan, 0x4000);
    EXPECT_EQ(strip.panSlider.getValue(), 0.0);
    // The fraction is dropped, so 30000.5 is stored as 30000. The write goes to the mono
    // identifier, even though the stereo one set the slider last.
    strip.levelSlider.setValue(30000.5, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_MasterInputLevel1), 30000);
    // Only the text is scaled: it divides by 256 and shows two decimals.
    EXPECT_EQ(strip.levelSlider.getTextFromValue(256.0), "1.00");
}

TEST_F(KitTabTest, TypedLevelsAreShiftedOnlyForHighResolution)
{
    // The same typed text means different values. The track level takes 100 as it is, while the
    // high-resolution input level multiplies it by 256 to 25600, matching the scaled text it
    // displays.
    EXPECT_EQ(mixer().trackStrips[0]->trackLevelSlider.getValueFromText("100"), 100.0);
    EXPECT_EQ(mixer().inputStrips[0]->levelSlider.getValueFromText("100"), 25600.0);
}

TEST_F(KitTabTest, EffectReturnsAndThePatternLevelAreOrdinaryLevels)
{
    rig.fromUnit(fx(), FX_DelayVolume, 50 << 8);
    // The effect strips stand in the order chorus, delay, reverb, so index 1 is the delay and
    // index 2 the reverb. Both use the shifted form, as does the pattern level: 50 arrives as
    // 12800 and 101 leaves as 25856.
    EXPECT_EQ(mixer().fxStrips[1]->levelSlider.getValue(), 50.0);
    mixer().fxStrips[2]->levelSlider.setValue(33, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_ReverbVolume), 33 << 8);
    mixer().patternStrip->levelSlider.setValue(101, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_MasterLevel), 101 << 8);
}

// ---------------------------------------------------------------------------
// Mixer panel

TEST_F(KitTabTest, DualMonoShowsTwoInputStrips)
{
    auto& panel = mixer();
    // The same size the tab gives its mixer panel, so these positions are those in the real
    // layout.
    panel.setBounds(0, 0, 575, 312);
    rig.fromUnit(fx(), FX_DualMono, 0);
    auto& first = *panel.inputStrips[0];
    auto& second = *panel.inputStrips[1];
    EXPECT_EQ(first.nameLabel.getText(), "Input LR");
    EXPECT_FALSE(second.isVisible());
    // In the 96-px area between the effect strips and the pattern strip.
    const int area = 8 + 7 * 48 + 26 + 26;
    // The area starts at 8 + 336 + 52 = 396. A single 48-pixel strip is centred in its 96 pixels,
    // 24 in, and drawn 2 pixels inside its slot on each side, which gives x = 422 and a width of
    // 44.
    EXPECT_EQ(first.getX(), area + 24 + 2);
    EXPECT_EQ(first.getWidth(), 44);
    EXPECT_EQ(panel.patternStrip->getX(), area + 96 + 28 + 2);

    rig.fromUnit(fx(), FX_DualMono, 256);
    EXPECT_TRUE(panel.isDualMono());
    EXPECT_EQ(first.nameLabel.getText(), "Input L");
    EXPECT_EQ(second.nameLabel.getText(), "Input R");
    EXPECT_TRUE(second.isVisible());
    EXPECT_FALSE(first.secondMeter->isVisible());
    // With two strips the area is filled from its left edge: the first starts at 398 and the
    // second 48 pixels later, at 446.
    EXPECT_EQ(first.getX(), area + 2);
    EXPECT_EQ(second.getX(), area + 48 + 2);

    rig.fromUnit(fx(), FX_DualMono, 0);
    EXPECT_EQ(first.nameLabel.getText(), "Input LR");
    EXPECT_TRUE(first.secondMeter->isVisible());
}

TEST_F(KitTabTest, ANarrowMixerGivesItsLastStripsNoWidth)
{
    auto& panel = mixer();
    // The seven track and effect strips alone would need 8 + 7 * 48 = 344 pixels, so even the
    // widest case, 250, has nothing left for the pattern strip at the end.
    for (int width : {0, 10, 100, 250})
    {
        SCOPED_TRACE(width);
        panel.setBounds(0, 0, width, 15);
        std::vector<juce::Component*> strips;
        for (auto& s : panel.trackStrips)
            strips.push_back(s.get());
        for (auto& s : panel.fxStrips)
            strips.push_back(s.get());
        strips.push_back(panel.inputStrips[0].get());
        strips.push_back(panel.patternStrip.get());
        for (auto* strip : strips)
        {
            EXPECT_GE(strip->getWidth(), 0) << strip->getComponentID();
            EXPECT_GE(strip->getHeight(), 0) << strip->getComponentID();
            // The children are checked too, since a strip squeezed to nothing could still hand its
            // sliders and labels a negative size.
            for (auto* child : strip->getChildren())
            {
                EXPECT_GE(child->getWidth(), 0) << strip->getComponentID();
                EXPECT_GE(child->getHeight(), 0) << strip->getComponentID();
            }
        }
        EXPECT_EQ(panel.patternStrip->getWidth(), 0);
    }
}

// ---------------------------------------------------------------------------
// Meters

TEST_F(KitTabTest, ABlockForATracksBusMovesThatStripsMeterAlone)
{
    auto& publisher = rig.processor->getSamplePublisher();
    // Stops the publisher's own running so that passes happen only where the test calls for one.
    // Registrations and blocks are looked at after such a pass.
    publisher.stop();
    publisher.runOnePass();
    const int group = editor_core::SamplePublisher::kOutputGroup;
    for (int track = 1; track <= 4; ++track)
        for (int channel : {0, 1})
            EXPECT_TRUE(publisher.hasChannel(group, track, channel)) << track << " " << channel;
    // The stereo input's two meters; the second mono strip is hidden.
    EXPECT_TRUE(publisher.hasChannel(group, 5, 0));
    EXPECT_TRUE(publisher.hasChannel(group, 5, 1));
    // Four tracks with two channels each make 8, and the stereo input on bus 5 adds 2.
    EXPECT_EQ(publisher.getNumChannels(group), 10);

    std::vector<std::shared_ptr<widgets::PlainVerticalLevelMeter>> meters;
    for (auto& strip : mixer().trackStrips)
        meters.insert(meters.end(), {strip->leftMeter, strip->rightMeter});
    // Clears the waiting peaks so that what is read after the pass can only come from the block
    // below.
    for (auto& meter : meters)
        meter->pendingPeak.store(0.0f);
    const std::vector<float> block(256, 0.5f);
    publisher.publishSamples(group, 3, 1, block.data(), static_cast<int>(block.size()));
    publisher.runOnePass();
    // The meters are listed left then right for each track, so track 3 with channel 1 is (3 - 1) *
    // 2 + 1 = index 5. Every other meter must stay at 0.
    for (size_t i = 0; i < meters.size(); ++i)
        EXPECT_EQ(meters[i]->pendingPeak.load(), i == 5 ? 0.5f : 0.0f) << i;

    // The vector above still shares ownership of the track meters, so their channels must
    // disappear because the tab goes, not because the last reference does.
    tab.reset();
    publisher.runOnePass();
    EXPECT_EQ(publisher.getNumChannels(group), 0);
}

TEST_F(KitTabTest, TheInputMetersListenOnlyWhileShown)
{
    auto& publisher = rig.processor->getSamplePublisher();
    publisher.stop();
    const int group = editor_core::SamplePublisher::kOutputGroup;
    rig.fromUnit(fx(), FX_DualMono, 0);
    auto& stereo = *mixer().inputStrips[0];
    auto& right = *mixer().inputStrips[1];
    publisher.runOnePass();
    EXPECT_TRUE(publisher.hasChannel(group, 5, 0));
    EXPECT_TRUE(publisher.hasChannel(group, 5, 1));

    // Hiding the strip alone must release both of its channels by the next pass, with the meters
    // themselves still alive.
    stereo.setVisible(false);
    publisher.runOnePass();
    EXPECT_FALSE(publisher.hasChannel(group, 5, 0));
    EXPECT_FALSE(publisher.hasChannel(group, 5, 1));
    stereo.setVisible(true);

    // Dual mono: the left strip's second meter is hidden and the right
    // input's strip takes the second channel.
    mixer().setDualMono(true);
    // The pass lets the publisher take in the changed visibility before any block is sent, since
    // channel 1 has just moved from the left strip's second meter to the right strip's first.
    publisher.runOnePass();
    for (auto* meter : {stereo.firstMeter.get(), stereo.secondMeter.get(), right.firstMeter.get()})
        meter->pendingPeak.store(0.0f);
    const std::vector<float> block(64, 0.25f);
    publisher.publishSamples(group, 5, 1, block.data(), static_cast<int>(block.size()));
    publisher.publishSamples(group, 5, 0, block.data(), static_cast<int>(block.size()));
    publisher.runOnePass();
    EXPECT_EQ(stereo.firstMeter->pendingPeak.load(), 0.25f);
    // Channel 1 was published, but its former meter is hidden and must not receive the peak that
    // the right strip now takes.
    EXPECT_EQ(stereo.secondMeter->pendingPeak.load(), 0.0f);
    EXPECT_EQ(right.firstMeter->pendingPeak.load(), 0.25f);
}

// ---------------------------------------------------------------------------
// Chorus, delay and reverb

TEST_F(KitTabTest, DelayTimeIsOffsetBy256)
{
    auto& panel = delay();
    // The knob runs 256 above the stored value, so a stored 0 reads 256, which the label and the
    // graph show as 256 / 256 = 1. In the other direction 8192 is stored as 7936, and the graph
    // gets 8192 / 256 = 32.
    rig.fromUnit(fx(), FX_DelayTime, 0);
    EXPECT_EQ(panel.timeKnob.getValue(), 256.0);
    EXPECT_EQ(panel.timeKnob.highResLabel.getText(), "1.00");
    EXPECT_EQ(panel.ringGraph.delayTime, 1.0);
    panel.knobValueChanged(panel.timeKnob, 8192.0);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_DelayTime), 7936);
    EXPECT_EQ(panel.ringGraph.delayTime, 32.0);
}

TEST_F(KitTabTest, FeedbackShowsPercentAndFeedsTheRing)
{
    auto& panel = delay();
    struct Case
    {
        int shown;
        const char* text;
    };
    // The percentage is the shown value over 64: 32 gives 50 and 64 gives 100. 127 gives 198.4,
    // and both the text and the ring graph carry 198, without the fraction.
    for (const auto& c : std::vector<Case>{{32, "50"}, {64, "100"}, {127, "198"}})
    {
        SCOPED_TRACE(c.shown);
        rig.fromUnit(fx(), FX_DelayFeedback, c.shown << 8);
        EXPECT_EQ(panel.feedbackKnob.getValue(), c.shown);
        EXPECT_EQ(panel.feedbackKnob.textFunction(panel.feedbackKnob.getValue()), c.text);
        EXPECT_EQ(panel.ringGraph.feedback, juce::String(c.text).getDoubleValue());
    }
}

TEST_F(KitTabTest, StereoWidthIsBipolarAndPingPongGoesBothWays)
{
    auto& panel = delay();
    // Zero lies at 16384, so the knob shows the stored value less 16384 in full resolution,
    // without a shift, and its low end of -16384 is stored as 0.
    rig.fromUnit(fx(), FX_DelayWidth, 0x4000);
    EXPECT_EQ(panel.widthKnob.getValue(), 0.0);
    EXPECT_EQ(panel.ringGraph.width, 0.0);
    panel.knobValueChanged(panel.widthKnob, -16384.0);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_DelayWidth), 0);

    rig.fromUnit(fx(), FX_DelayPingPong, 256);
    EXPECT_TRUE(panel.pingPongButton.getToggleState());
    EXPECT_TRUE(panel.ringGraph.pingPong);
    // The click starts from the on state set just above, so it writes 0, and the ring graph must
    // follow without another tick.
    panel.pingPongButton.triggerClick();
    testsupport::deliverQueuedMessages();
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_DelayPingPong), 0);
    EXPECT_FALSE(panel.ringGraph.pingPong);
}

TEST_F(KitTabTest, DraggingTheDelaysFiltersWritesTheClampedLowPassAndTheHighPass)
{
    auto& panel = delay();
    // Stands in for a drag: the graph's fields are set and its change callback is called directly.
    // The low-pass comes from the band width, where 140 is clamped to 127, and the high-pass from
    // the position of the first point.
    panel.filterGraph.bandWidth = 140;
    panel.filterGraph.points[0].position = 30;
    panel.changeListenerCallback(&panel.filterGraph);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_DelayLpFilter), 127 << 8);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_DelayHpFilter), 30 << 8);
    EXPECT_EQ(panel.lowPassKnob.getValue(), 127.0);
}

TEST_F(KitTabTest, ReverbDecayIsOneBasedWith128Infinite)
{
    auto& panel = reverb();
    // The knob counts from 1, one more than the high byte: 0x7F00 holds 127 and shows 128, which
    // reads "Infinite".
    rig.fromUnit(fx(), FX_ReverbDecayTime, 0x7F00);
    EXPECT_EQ(panel.decayKnob.getValue(), 128.0);
    EXPECT_EQ(panel.decayKnob.textFunction(panel.decayKnob.getValue()), "Infinite");
    EXPECT_EQ(panel.decayGraph.value, 128.0);
    EXPECT_EQ(panel.decayGraph.highlight, 1.0f);
    struct Case
    {
        double chosen;
        int written;
    };
    // Writing takes the 1 off again before the shift: 128 gives 0x7F00, 1 gives 0, and 64 gives 63
    // << 8 = 16128.
    for (const auto& c : std::vector<Case>{{128.0, 0x7F00}, {1.0, 0}, {64.0, 63 << 8}})
    {
        SCOPED_TRACE(c.chosen);
        panel.knobValueChanged(panel.decayKnob, c.chosen);
        EXPECT_EQ(MarrowinRig::stored(fx(), FX_ReverbDecayTime), c.written);
    }
    EXPECT_EQ(ReverbPanel::decayTimeText(5.0), "5");
}

TEST_F(KitTabTest, ChorusKnobsAndSendsWriteTheirConversions)
{
    auto& panel = chorus();
    rig.fromUnit(fx(), FX_ChorusWidth, 100 << 8);
    EXPECT_EQ(panel.widthKnob.getValue(), 100.0);
    EXPECT_EQ(panel.chorusGraph.value, 100.0);
    // Width and high-pass are shifted by 8 bits, but the speed and the delay send are kept as they
    // are. The send loses its fraction, so 1234.5 is stored as 1234.
    rig.fromUnit(fx(), FX_ChorusSpeed, 5000);
    EXPECT_EQ(panel.speedKnob.getValue(), 5000.0);
    panel.delaySendSlider.setValue(1234.5, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_ChorusDelaySend), 1234);
    panel.highPassGraph.points[0].position = 44;
    panel.changeListenerCallback(&panel.highPassGraph);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_ChorusHighPass), 44 << 8);
}

TEST_F(KitTabTest, GlobalBitsInvertOnlyTheirEffectsCaptions)
{
    // An empty list counts as all inverted, so a panel with no captions would pass for a
    // recoloured one. The asserted caption counts below rule that out for the delay and the input
    // sends.
    const auto allInverted = [](const std::vector<juce::Component*>& captions) {
        for (auto* caption : captions)
            if (! inverted(*caption))
                return false;
        return true;
    };
    const auto anyInverted = [](const std::vector<juce::Component*>& captions) {
        for (auto* caption : captions)
            if (inverted(*caption))
                return true;
        return false;
    };
    struct Case
    {
        int mask;
        std::vector<bool> inverted; // chorus, delay, reverb, master, input sends
    };
    const std::vector<Case> cases{{0x08, {false, true, false, false, false}},
                                  {0x04, {true, false, false, false, false}},
                                  {0x10, {false, false, true, false, false}},
                                  {0x20, {false, false, false, true, false}},
                                  {0x02, {false, false, false, false, true}},
                                  {0x01, {false, false, false, false, false}}};
    ASSERT_EQ(delay().captions.size(), 7u);
    ASSERT_EQ(inputs().captions.size(), 6u);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mask);
        rig.fromUnit(settings(), Settings_GlobalModeMask, c.mask);
        std::vector<bool> shown;
        for (EffectPanelBase* panel : std::initializer_list<EffectPanelBase*>{&chorus(), &delay(), &reverb(),
                                                                              &master(), &inputs()})
        {
            shown.push_back(allInverted(panel->captions));
            // A panel that is not fully inverted must have no inverted caption at all; without
            // this a half recoloured panel would pass as unaffected.
            if (! shown.back())
                EXPECT_FALSE(anyInverted(panel->captions));
        }
        EXPECT_EQ(shown, c.inverted);
    }
}

TEST_F(KitTabTest, ARightClickOnAnEffectControlOpensItsMenuAndResetWritesTheDefault)
{
    auto& panel = delay();
    rig.fromUnit(fx(), FX_DelayFeedback, 100 << 8);
    const auto& knob = panel.feedbackKnob;
    // The press goes to the panel itself at the knob's centre, so the panel has to work out from
    // the position which control, and so which parameter, was meant.
    panel.mouseDown(clickAt(panel, knob.getBounds().getCentre(), juce::ModifierKeys::rightButtonModifier));
    ASSERT_EQ(runner.shown, 1);
    EXPECT_EQ(panel.getModulationMenu().getParameterName(), FX_DelayFeedback.toString());
    runner.answer(ModulationPopupMenu::kResetItem);
    int fallback = 0;
    ASSERT_TRUE(fx().getDefaultValue(FX_DelayFeedback, fallback));
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_DelayFeedback), fallback);

    // There is no control at this point near the corner, so the count must stay at 1 and no menu
    // opens for the parameter used last.
    panel.mouseDown(clickAt(panel, {1, 1}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(runner.shown, 1);
}

// ---------------------------------------------------------------------------
// Master and input sends

TEST_F(KitTabTest, DualMonoShowsTheRightInputsRow)
{
    auto& panel = inputs();
    // Read again at each call, because the first row's texts change between LR for the stereo pair
    // and L for the left input alone.
    const auto firstTexts = [&] {
        return std::vector<juce::String>{panel.rows[0].chorusLabel.getText(), panel.rows[0].delayLabel.getText(),
                                         panel.rows[0].reverbLabel.getText()};
    };
    rig.fromUnit(fx(), FX_DualMono, 0);
    EXPECT_EQ(firstTexts(), (std::vector<juce::String>{"Chorus LR", "Delay LR", "Reverb LR"}));
    EXPECT_FALSE(panel.rows[1].chorusSlider.isVisible());
    EXPECT_FALSE(panel.rows[1].reverbLabel.isVisible());
    rig.fromUnit(fx(), FX_DualMono, 0x100);
    EXPECT_EQ(firstTexts(), (std::vector<juce::String>{"Chorus L", "Delay L", "Reverb L"}));
    EXPECT_TRUE(panel.rows[1].chorusSlider.isVisible());
    EXPECT_TRUE(panel.dualMonoButton.getToggleState());

    // The button is on at this point, so the click switches dual mono off, and the right input's
    // row must be hidden again.
    panel.dualMonoButton.triggerClick();
    testsupport::deliverQueuedMessages();
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_DualMono), 0);
    EXPECT_FALSE(panel.rows[1].delaySlider.isVisible());
}

TEST_F(KitTabTest, TheFirstRowsSendsWriteTheMonoIdentifierAndFollowBoth)
{
    auto& panel = inputs();
    // Both identifiers start from 0, so the write below shows which of them the slider uses:
    // 9000.25 is stored as 9000 in the mono one, and the stereo one stays at 0.
    rig.fromUnit(fx(), FX_MasterStereoChorusSend, 0);
    rig.fromUnit(fx(), FX_MasterChorusSend, 0);
    panel.rows[0].chorusSlider.setValue(9000.25, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_MasterChorusSend), 9000);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_MasterStereoChorusSend), 0);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_MasterChorusSend2), std::optional<int>(0)) << "the right row untouched";

    // Reading is wider than writing: the slider also follows the stereo identifier, which it never
    // wrote above.
    rig.fromUnit(fx(), FX_MasterStereoChorusSend, 3000);
    EXPECT_EQ(panel.rows[0].chorusSlider.getValue(), 3000.0);
    rig.fromUnit(fx(), FX_MasterReverbSend2, 700);
    EXPECT_EQ(panel.rows[1].reverbSlider.getValue(), 700.0);
    panel.rows[1].delaySlider.setValue(800, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_MasterDelaySend2), 800);
}

TEST_F(KitTabTest, MasterOverdriveIsUnshifted)
{
    auto& panel = master();
    rig.fromUnit(fx(), FX_MasterOverdrive, 16000);
    // The stored number is shown as it is, so 16000 is not divided by 256. In the other direction
    // only the fraction is lost, and 100.75 becomes 100.
    EXPECT_EQ(panel.overdriveSlider.getValue(), 16000.0);
    EXPECT_EQ(panel.overdriveSlider.changeHighlight, 1.0f);
    panel.overdriveSlider.setValue(100.75, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_MasterOverdrive), 100);
}

// ---------------------------------------------------------------------------
// Voice allocation

TEST_F(KitTabTest, LockedVoicesOfferOnlyWhatTheOtherTracksLeave)
{
    auto& panel = voices();
    const auto offered = [&] {
        std::vector<juce::String> texts;
        for (int i = 0; i < panel.lockedVoicesBox.getNumItems(); ++i)
            texts.push_back(panel.lockedVoicesBox.getItemText(i));
        return texts;
    };
    rig.fromUnit(settings(), Settings_ActiveEditTrack, 0);
    struct Case
    {
        std::vector<int> locked; // tracks 1 to 4
        std::vector<juce::String> offered;
        const char* thirdButton;
    };
    // Eight voices are shared, and track 1 is offered what the others leave. Locks of 3, 2 and 3
    // leave none, so only "Dynamic" remains, while 1, 0 and 3 leave 4. Track 1's own 2 is not
    // subtracted. The third button shows its track's lock, or D for 0.
    const std::vector<Case> cases{
        {{0, 3, 2, 3}, {"Dynamic"}, "Track 3 (2)"},
        {{0, 0, 0, 0}, {"Dynamic", "1", "2", "3", "4", "5", "6", "7", "8"}, "Track 3 (D)"},
        {{2, 1, 0, 3}, {"Dynamic", "1", "2", "3", "4"}, "Track 3 (D)"}};
    for (const auto& c : cases)
    {
        for (int t = 0; t < 4; ++t)
            kitFromUnit(getLockedVoicesIdentifier(t), c.locked[static_cast<size_t>(t)]);
        panel.setActiveTrack(0);
        EXPECT_EQ(offered(), c.offered);
        // Ids are one above the number of voices, because a combo box reserves id 0 for no
        // selection; dynamic, stored as 0, has id 1.
        EXPECT_EQ(panel.lockedVoicesBox.getSelectedId(), c.locked[0] + 1);
        EXPECT_EQ(panel.trackButtons[2]->getButtonText(), c.thirdButton);
    }
}

TEST_F(KitTabTest, TrackTwosLayerMenuOffersTheOtherTracksCombinations)
{
    auto& panel = voices();
    rig.fromUnit(settings(), Settings_ActiveEditTrack, 1);
    ASSERT_EQ(panel.getActiveTrack(), 1);
    panel.layerCombo.clicked();
    ASSERT_EQ(runner.shown, 1);
    std::vector<int> masks;
    // Item ids are the mask plus 1, since an answer of 0 means the menu was dismissed and mask 0
    // must still be selectable.
    for (const auto& item : menuItemsOf(runner.last))
        masks.push_back(item.id - 1);
    // These are the sums that can be made from 1, 4 and 8, the bits of tracks 1, 3 and 4. Bit 2
    // belongs to track 2 itself and never appears.
    EXPECT_EQ(masks, (std::vector<int>{0, 1, 4, 5, 8, 9, 12, 13}));
    EXPECT_TRUE(panel.layerCombo.popupOpen);
    // The item showing tracks 1 and 4.
    runner.answer(9 + 1);
    EXPECT_EQ(MarrowinRig::stored(rig.kit(), Kit_Layer2), 9);
    EXPECT_EQ(panel.layerCombo.face.mask, 9);
    EXPECT_FALSE(panel.layerCombo.popupOpen);
    // The argument is a track index from 0. For the first track bit 1 is left out, so the even
    // masks remain.
    EXPECT_EQ(panel.layerCombo.combinationsOf(0), (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14}));

    panel.layerCombo.clicked();
    runner.answer(0);
    EXPECT_EQ(MarrowinRig::stored(rig.kit(), Kit_Layer2), 9) << "a dismissed menu changes nothing";
}

TEST_F(KitTabTest, ATrackClickSwitchesOnlyWhenTheSettingComesBack)
{
    auto& panel = voices();
    rig.fromUnit(settings(), Settings_ActiveEditTrack, 0);
    kitFromUnit(Kit_Unison3, 4);
    panel.trackButtons[2]->triggerClick();
    testsupport::deliverQueuedMessages();
    // The click only writes the setting. The panel stays on track 0 until the tick brings the
    // value back, so the setting alone decides which track is shown.
    EXPECT_EQ(MarrowinRig::stored(settings(), Settings_ActiveEditTrack), 2);
    EXPECT_EQ(panel.getActiveTrack(), 0);
    rig.tick();
    EXPECT_EQ(panel.getActiveTrack(), 2);
    // Track 3's unison was set to 4 before the switch, and the box shows it under id 5, one above
    // the value.
    EXPECT_EQ(panel.unisonBox.getSelectedId(), 5);
    EXPECT_EQ(panel.layerCombo.identifier, Kit_Layer3);
    EXPECT_TRUE(panel.trackButtons[2]->getToggleState());

    // The active track's values write its own identifiers.
    panel.unisonBox.setSelectedId(3, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(rig.kit(), Kit_Unison3), 2);
    panel.stealButtons[3]->triggerClick();
    testsupport::deliverQueuedMessages();
    EXPECT_EQ(MarrowinRig::stored(rig.kit(), Kit_VoiceAllocationVoiceSteal), 3);
    // The spread is stored without a shift: 32 on the knob is 32 in the kit, and it goes to track
    // 3's identifier because that track is now active.
    panel.knobValueChanged(panel.unisonSpreadKnob, 32.0);
    EXPECT_EQ(MarrowinRig::stored(rig.kit(), Kit_UnisonSpread3), 32);
    EXPECT_EQ(panel.unisonSpreadKnob.getDoubleClickReturnValue(), 32.0);
}

TEST_F(KitTabTest, AStealModeBeyondTheButtonsSelectsNone)
{
    auto& panel = voices();
    kitFromUnit(Kit_VoiceAllocationVoiceSteal, 2);
    EXPECT_TRUE(panel.stealButtons[2]->getToggleState());
    // The listener is called directly with numbers outside the row of buttons, above it and below
    // zero. Neither may be used as an index, and the button chosen before stays on.
    panel.valueChanged(&rig.kit(), Kit_VoiceAllocationVoiceSteal, 7);
    panel.valueChanged(&rig.kit(), Kit_VoiceAllocationVoiceSteal, -1);
    EXPECT_TRUE(panel.stealButtons[2]->getToggleState());
    // An edit track beyond the four is ignored.
    panel.setActiveTrack(4);
    EXPECT_EQ(panel.getActiveTrack(), 0);
}

TEST_F(KitTabTest, UnboundEffectPanelsWriteNothing)
{
    // Constructed but never bound. The fixture's tab is bound to the same parameters, so a stored
    // value that stays at 1000 shows that moving these loose controls reaches nothing.
    DelayPanel unbound(*rig.processor, fx(), 8);
    rig.fromUnit(fx(), FX_DelayTime, 1000);
    unbound.knobValueChanged(unbound.timeKnob, 8192.0);
    unbound.reverbSendSlider.setValue(500, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_DelayTime), 1000);
    InputSendsPanel inputsUnbound(*rig.processor);
    rig.fromUnit(fx(), FX_MasterChorusSend, 0);
    inputsUnbound.rows[0].chorusSlider.setValue(4000, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(fx(), FX_MasterChorusSend), 0);
}

TEST_F(KitTabTest, TheViewerShowsTheVoicesOfAllTracks)
{
    auto& panel = voices();
    auto& viewer = panel.voiceViewer;
    ASSERT_EQ(viewer.getWidth(), 128);
    auto& masks = rig.processor->getRealtimeStates().voiceMask;
    // Each track has its own mask, and the viewer joins them: 0x01 from the first and 0x04 from
    // the fourth give 0x05, so voices 0 and 2 are lit whichever track plays them.
    masks[0].store(0x01);
    masks[3].store(0x04);
    // Called by hand in place of the timer, so the masks are taken over at a known moment.
    panel.timerCallback();
    EXPECT_EQ(viewer.voices, 0x05);
    const auto image = viewer.createComponentSnapshot(viewer.getLocalBounds(), true, 1.0f);
    const auto white = juce::Colours::white;
    const auto dark = juce::Colour(0xff1e1e1e);
    for (int v = 0; v < 8; ++v)
    {
        SCOPED_TRACE(v);
        const int x = v * 16;
        const bool on = v == 0 || v == 2;
        // A sounding voice fills 14 x 14 from (x + 1, 1); a silent one draws
        // a 12 x 12 outline from (x + 2, 2).
        EXPECT_EQ(image.getPixelAt(x + 8, 8), on ? white : dark);
        // This corner and the one at 14 lie inside the filled square but outside the smaller
        // outline, so they tell a sounding voice from a silent one. The pixels at 2 and 13 are
        // white in both cases.
        EXPECT_EQ(image.getPixelAt(x + 1, 1), on ? white : dark);
        EXPECT_EQ(image.getPixelAt(x + 2, 2), white);
        EXPECT_EQ(image.getPixelAt(x + 13, 13), white);
        EXPECT_EQ(image.getPixelAt(x + 14, 14), on ? white : dark);
        EXPECT_EQ(image.getPixelAt(x, 0), dark);
    }
}

// ---------------------------------------------------------------------------
// The tab

TEST_F(KitTabTest, AMaskFromTheUnitSetsTheSwitchesAndWritesNothing)
{
    rig.fromUnit(settings(), Settings_GlobalModeMask, 0x25);
    std::vector<bool> on;
    for (auto* button : tab->switches())
        on.push_back(button->getToggleState());
    // The switches are listed in bit order, and 0x25 has bits 0, 2 and 5 set: mixer, chorus and
    // master.
    EXPECT_EQ(on, (std::vector<bool>{true, false, true, false, false, true}));
    EXPECT_EQ(tab->getGlobalModeMask(), 0x25);
    EXPECT_EQ(MarrowinRig::stored(settings(), Settings_GlobalModeMask), 0x25);
}

TEST_F(KitTabTest, ASwitchWritesTheWholeMask)
{
    rig.fromUnit(settings(), Settings_GlobalModeMask, 0x01);
    tab->reverbGlobalButton.triggerClick();
    testsupport::deliverQueuedMessages();
    // Only the clicked switch's bit changes: 0x01 gains 0x10 and becomes 0x11, then the mixer's
    // click takes bit 0 away and leaves 0x10. A switch writing its own bit alone would lose the
    // others.
    EXPECT_EQ(MarrowinRig::stored(settings(), Settings_GlobalModeMask), 0x11);
    tab->mixGlobalButton.triggerClick();
    testsupport::deliverQueuedMessages();
    EXPECT_EQ(MarrowinRig::stored(settings(), Settings_GlobalModeMask), 0x10);
}

TEST_F(KitTabTest, TheTabsPanelsAndSwitchesSitInTheirCorners)
{
    // The panels keep 2 pixels from the tab's edge and 4 from each other: the chorus ends at 354
    // and the delay starts at 358, while the master and the mixer both end at 1193 of 1195. The
    // mixer spans two rows and ends at 514, level with the voice allocation panel.
    EXPECT_EQ(tab->chorusPanel.getBounds(), juce::Rectangle<int>(2, 2, 352, 196));
    EXPECT_EQ(tab->delayPanel.getBounds(), juce::Rectangle<int>(358, 2, 562, 196));
    EXPECT_EQ(tab->inputSendsPanel.getBounds(), juce::Rectangle<int>(924, 2, 198, 196));
    EXPECT_EQ(tab->masterPanel.getBounds(), juce::Rectangle<int>(1126, 2, 67, 196));
    EXPECT_EQ(tab->reverbPanel.getBounds(), juce::Rectangle<int>(2, 202, 612, 196));
    EXPECT_EQ(tab->voiceAllocationPanel.getBounds(), juce::Rectangle<int>(2, 402, 612, 112));
    EXPECT_EQ(tab->mixerPanel.getBounds(), juce::Rectangle<int>(618, 202, 575, 312));
    EXPECT_EQ(tab->chorusGlobalButton.getBounds(), juce::Rectangle<int>(250, 2, 96, 24));
    EXPECT_EQ(tab->masterGlobalButton.getBounds(), juce::Rectangle<int>(1126, 174, 59, 24));
    // The label reaches 6 pixels into the top of the button, so the two overlap on purpose in the
    // narrow master panel.
    EXPECT_EQ(tab->masterGlobalLabel.getBottom(), tab->masterGlobalButton.getY() + 6);
}

TEST(MarrowinTrackOverviewPanel, FourRowsSideBySide)
{
    testing::ScopedLookAndFeel lookAndFeel;
    MarrowinRig rig;
    TrackOverviewPanel panel(*rig.processor);
    // Four rows of 96 with three gaps of 4 fill 396 pixels, which is 412 less a margin of 8 on
    // each side. The height is 60 - 16 = 44.
    panel.setBounds(0, 0, 412, 60);
    std::vector<juce::Rectangle<int>> bounds;
    for (auto& row : panel.rows)
        bounds.push_back(row->getBounds());
    EXPECT_EQ(bounds, (std::vector<juce::Rectangle<int>>{
                          {8, 8, 96, 44}, {108, 8, 96, 44}, {208, 8, 96, 44}, {308, 8, 96, 44}}));
    // Smaller than the two margins together, so the rows must shrink to nothing without going
    // negative.
    panel.setBounds(0, 0, 10, 10);
    for (auto& row : panel.rows)
    {
        EXPECT_GE(row->getWidth(), 0);
        EXPECT_EQ(row->getHeight(), 0);
    }
}

TEST_F(KitTabTest, Pictures)
{
    rig.fromUnit(fx(), FX_DelayTime, 31 << 8);
    rig.fromUnit(fx(), FX_DelayFeedback, 70 << 8);
    rig.fromUnit(fx(), FX_ReverbDecayTime, 60 << 8);
    rig.fromUnit(fx(), FX_ChorusWidth, 90 << 8);
    rig.fromUnit(rig.kit(), Kit_TrackLevel2, 100 << 8);
    // Bits 0 and 3 put the mixer tracks and the delay into global mode, so the picture shows
    // inverted and plain captions side by side.
    rig.fromUnit(settings(), Settings_GlobalModeMask, 0x09);
    rig.processor->getRealtimeStates().voiceMask[1].store(0x06);
    // The viewer takes the masks over only in this callback; without it the picture could show no
    // sounding voices.
    voices().timerCallback();
    const auto folder = testing::pictureFolder();
    testsupport::writeAndCheckPicture(*tab, folder, "kit-tab.png");
    const std::vector<std::pair<vostrel::StaticPanel*, const char*>> panels{
        {&tab->chorusPanel, "chorus-panel.png"},   {&tab->delayPanel, "delay-panel.png"},
        {&tab->reverbPanel, "reverb-panel.png"},   {&tab->masterPanel, "master-panel.png"},
        {&tab->inputSendsPanel, "input-sends-panel.png"}, {&tab->voiceAllocationPanel, "voice-allocation-panel.png"},
        {&tab->mixerPanel, "mixer-panel.png"}};
    for (auto [panel, name] : panels)
        testsupport::writeAndCheckPicture(*panel, folder, name);
}
} // namespace
} // namespace linqora::marrowin
