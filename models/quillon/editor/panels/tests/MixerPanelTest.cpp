/*
 * Checks MixerPanel, its eight strips and their level meters. A strip's parameters are spread over
 * three objects: the kit holds the pattern level and pattern mute, the settings hold the global
 * level, track mute and mode mask, and the track's sound holds the pan, so fromUnit and value must
 * be given the object that owns the id. Meter data takes another path, through the sample
 * publisher, which the fixture stops so that the tests decide when a pass runs.
 */
#include "models/quillon/editor/panels/MixerPanel.h"

#include "editor/core/SamplePublisher.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/tests/LayoutChecks.h"
#include "models/quillon/editor/panels/tests/PanelTesting.h"
#include "models/quillon/model/QuillonAudioProcessor.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

namespace linqora::quillon
{
namespace
{
using Strip = MixerPanel::MixerChannelComponent;

// Member order matters: publisher is bound before the constructor body stops it. mixer, a member
// of this derived struct, is destroyed before the base's processor that it was built on, and it is
// a pointer so that a test can end it early.
struct MixerFixture : testing::PanelFixture
{
    // The closing tick delivers the first values, so tests start with strips that know their mode;
    // a panel built inside a test needs its own tick.
    MixerFixture()
    {
        // The test drives the publisher itself, one pass at a time.
        publisher.stop();
        mixer = std::make_unique<MixerPanel>(*rig.processor);
        mixer->setBounds(0, 0, 400, 320);
        tick();
    }

    // Counts from 0, while parameter names and publisher channels count from 1. The index is not
    // checked, and the mixer must still exist.
    Strip& strip(int index) { return *mixer->strips[static_cast<size_t>(index)]; }

    static bool inverted(const juce::Label& label)
    {
        return label.findColour(0x200111F) == juce::Colour(0xFFFAFAFA) &&
               label.findColour(0x200110E) == juce::Colour(0xFF1E1E1E);
    }
    static bool plain(const juce::Label& label)
    {
        return label.findColour(0x200111F) == juce::Colours::transparentBlack &&
               label.findColour(0x200110E) == juce::Colour(0xFFFAFAFA);
    }

    // JUCE sends nothing when a slider is set to the value it already has, so the slider first
    // moves silently to an end that is not the target. For a pan to -64, the minimum, it goes to
    // the maximum and then back, which gives one notification. The synchronous send lets the
    // caller read the parameter at once.
    static void userTurns(juce::Slider& slider, double to)
    {
        slider.setValue(to == slider.getMinimum() ? slider.getMaximum() : slider.getMinimum(),
                        juce::dontSendNotification);
        slider.setValue(to, juce::sendNotificationSync);
    }
    // A click, as a toggling button takes it: the new state, then the click.
    static void userClicks(juce::Button& button)
    {
        button.setToggleState(! button.getToggleState(), juce::sendNotificationSync);
    }

    editor_core::SamplePublisher& publisher = rig.processor->getSamplePublisher();
    std::unique_ptr<MixerPanel> mixer;
};

TEST_F(MixerFixture, EightStripsNamedByTrackAndBoundToTheirTracksParameters)
{
    ASSERT_EQ(mixer->strips.size(), 8u);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        auto& s = strip(i);
        const juce::String n(i + 1);
        EXPECT_EQ(s.getComponentID(), "MixerChannel");
        EXPECT_EQ(s.getName(), juce::String(i));
        EXPECT_EQ(s.nameLabel.getText(), n);
        EXPECT_EQ(s.getParentComponent(), mixer.get());
        EXPECT_EQ(s.patternLevelId.toString(), "Kit_TrackLevel" + n);
        EXPECT_EQ(s.globalLevelId.toString(), "Settings_TrackLevel" + n);
        EXPECT_EQ(s.muteId.toString(), "Settings_TrackMute" + n);
        EXPECT_EQ(s.patternMuteId.toString(), "Kit_PatternTrackMute" + n);
        // Pan has the same id on all strips and is told apart by the track's own sound object; one
        // mask serves the whole mixer.
        EXPECT_EQ(s.panId, Sound_AmpPan);
        EXPECT_EQ(s.maskId, Settings_GlobalModeMask);
        EXPECT_EQ(s.muteButton.getButtonText(), "Mute");
        EXPECT_EQ(s.patternMuteButton.getButtonText(), "Mute");
        EXPECT_EQ(s.muteButton.onColour, juce::Colour(0xffdf575e));
        EXPECT_EQ(s.patternMuteButton.onColour, juce::Colour(0xffc4b4c4));
        EXPECT_EQ(s.panSlider.backgroundColour, juce::Colour(0xff1e1e1e));
        EXPECT_TRUE(s.isOpaque());
    }
    EXPECT_EQ(strip(0).muteButton.getTooltip(), "Toggle to mute the track pattern.");
    EXPECT_EQ(strip(0).patternMuteButton.getTooltip(), "Toggle to mute the track pattern. Stored in Pattern.");
    EXPECT_EQ(strip(0).panSlider.getTooltip(), "Change the panning of the track");
    EXPECT_EQ(strip(0).patternFader.getTooltip(), "Change the volume of the track.");
    EXPECT_EQ(strip(0).globalFader.getTooltip(), "Change the global volume of the track.");
}

// Every control both ways on three strips: the user's value goes to its
// track's parameter in the object that holds it, the unit's value shows
// and is not sent back, and the other strips stay as they were.
TEST_F(MixerFixture, ControlsSendTheUsersValueAndShowTheUnitsWithoutSendingItBack)
{
    for (int i : {0, 4, 7})
    {
        SCOPED_TRACE(i);
        auto& s = strip(i);
        auto& trackSound = kit.getSound(i);

        // Mutes: above half a step is on.
        for (const auto& [v, on] : {std::pair{129, true}, std::pair{128, false}, std::pair{256, true},
                                    std::pair{0, false}, std::pair{1, false}})
        {
            SCOPED_TRACE(v);
            fromUnit(settings, s.muteId, v);
            EXPECT_EQ(s.muteButton.getToggleState(), on);
            fromUnit(kit, s.patternMuteId, v);
            EXPECT_EQ(s.patternMuteButton.getToggleState(), on);
            // A toggle that echoed its state would turn the stored 129 into 256, so the values
            // between the two ends are the ones that reveal it.
            EXPECT_EQ(value(settings, s.muteId), v) << "not sent back";
            EXPECT_EQ(value(kit, s.patternMuteId), v) << "not sent back";
        }
        // The last pair above left both mutes off, so the first click stores 256 and the second 0.
        userClicks(s.muteButton);
        EXPECT_EQ(value(settings, s.muteId), 256);
        userClicks(s.muteButton);
        EXPECT_EQ(value(settings, s.muteId), 0);
        userClicks(s.patternMuteButton);
        EXPECT_EQ(value(kit, s.patternMuteId), 256);
        EXPECT_EQ(value(settings, s.muteId), 0) << "the other mute is left alone";

        // Pan about the centre.
        for (const auto& [user, sent] : {std::pair{-64.0, 0}, std::pair{0.0, 16384}, std::pair{63.0, 32512}})
        {
            userTurns(s.panSlider, user);
            EXPECT_EQ(value(trackSound, Sound_AmpPan), sent) << user;
        }
        // 16384 - 2560 + 77 is 13901. Its high byte, 54, less 64 gives -10. The 77 is too fine for
        // the slider but must survive in the parameter, where an echo would have written 13824.
        fromUnit(trackSound, Sound_AmpPan, 16384 - 10 * 256 + 77);
        EXPECT_EQ(s.panSlider.getValue(), -10.0);
        EXPECT_EQ(value(trackSound, Sound_AmpPan), 16384 - 10 * 256 + 77);

        // Levels: the pattern one in the kit, the global one in the settings.
        userTurns(s.patternFader, 70.0);
        EXPECT_EQ(value(kit, s.patternLevelId), 70 << 8);
        userTurns(s.globalFader, 33.0);
        EXPECT_EQ(value(settings, s.globalLevelId), 33 << 8);
        EXPECT_EQ(value(kit, s.patternLevelId), 70 << 8);
        fromUnit(settings, s.globalLevelId, 40 * 256 + 200);
        EXPECT_EQ(s.globalFader.getValue(), 40.0);
        EXPECT_EQ(value(settings, s.globalLevelId), 40 * 256 + 200);
    }
    // Strip 1's track mute on sends 256 on track 1's mute only.
    EXPECT_EQ(value(settings, Settings_TrackMute2), 0);
    EXPECT_FALSE(strip(1).patternMuteButton.getToggleState());
    EXPECT_EQ(value(kit.getSound(1), Sound_AmpPan), 16384);
}

// The global fader has two sources: in pattern mode it mirrors the pattern level, in global mode
// it shows and writes the settings' level. The test moves each source in turn and checks that
// changing the mode changes only what is shown, with neither stored level rewritten.
TEST_F(MixerFixture, TheMixersGlobalModeBitChoosesTheFaderAndInvertsTheName)
{
    auto& s = strip(2);
    fromUnit(settings, s.globalLevelId, 40 << 8);
    fromUnit(kit, s.patternLevelId, 50 << 8);
    // Pattern mode: a pattern level moves both faders.
    EXPECT_EQ(s.patternFader.getValue(), 50.0);
    EXPECT_EQ(s.globalFader.getValue(), 50.0);
    fromUnit(kit, s.patternLevelId, 25600);
    EXPECT_EQ(s.patternFader.getValue(), 100.0);
    EXPECT_EQ(s.globalFader.getValue(), 100.0);

    struct Case
    {
        int mask;
        bool global;
    };
    // Only the lowest bit decides: 3 and 31 have it, 2 and 30 do not. The steps from 0 to 2 and
    // from 3 to 31 change other bits and must keep the mode.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{3, true}, Case{31, true},
                          Case{30, false}})
    {
        SCOPED_TRACE(c.mask);
        fromUnit(settings, Settings_GlobalModeMask, c.mask);
        for (auto& each : mixer->strips)
        {
            EXPECT_EQ(each->isInGlobalMode(), c.global);
            EXPECT_EQ(each->globalFader.isVisible(), c.global);
            EXPECT_EQ(each->patternFader.isVisible(), ! c.global);
            EXPECT_TRUE(c.global ? inverted(each->nameLabel) : plain(each->nameLabel));
        }
        // Global: the settings' level, unchanged since the fader followed
        // the pattern's; otherwise the pattern's.
        EXPECT_EQ(s.globalFader.getValue(), c.global ? 40.0 : 100.0);
    }
    EXPECT_EQ(value(settings, s.globalLevelId), 40 << 8) << "switching modes sends no level";
    EXPECT_EQ(value(kit, s.patternLevelId), 25600);

    // Global mode: a pattern level moves only the hidden pattern fader; the
    // global fader writes the settings.
    fromUnit(settings, Settings_GlobalModeMask, 1);
    fromUnit(kit, s.patternLevelId, 60 << 8);
    EXPECT_EQ(s.patternFader.getValue(), 60.0);
    EXPECT_EQ(s.globalFader.getValue(), 40.0);
    userTurns(s.globalFader, 30.0);
    EXPECT_EQ(value(settings, s.globalLevelId), 30 << 8);
    EXPECT_EQ(value(kit, s.patternLevelId), 60 << 8);

    // Back to pattern mode: the global fader takes the pattern value, and
    // sends nothing.
    fromUnit(settings, Settings_GlobalModeMask, 0);
    // The pattern's 60 replaces the user's 30 on the fader only; the settings keep 30 << 8.
    EXPECT_EQ(s.globalFader.getValue(), 60.0);
    EXPECT_EQ(value(settings, s.globalLevelId), 30 << 8);
    fromUnit(kit, s.patternLevelId, 20 << 8);
    EXPECT_EQ(s.globalFader.getValue(), 20.0);
}

TEST_F(MixerFixture, BothFadersShowUntilTheMaskArrives)
{
    // Built without a tick of its own, so no mask has reached its strips and neither fader has
    // been hidden.
    MixerPanel fresh(*rig.processor);
    for (auto& s : fresh.strips)
    {
        EXPECT_TRUE(s->patternFader.isVisible());
        EXPECT_TRUE(s->globalFader.isVisible());
    }
    tick();
    for (auto& s : fresh.strips)
        EXPECT_NE(s->patternFader.isVisible(), s->globalFader.isVisible());
}

TEST_F(MixerFixture, AStripWritesNothingUntilItHasItsIdentifiers)
{
    // Track 4, index 3, without its ids. The helpers do notify, so it is the strip that has to
    // hold back the writes. Three stored values are noted first, so those checks rely on no
    // default.
    Strip unbound(*rig.processor, 3, 4, "4");
    tick();
    const int mute = value(settings, Settings_TrackMute4);
    const int level = value(kit, Kit_TrackLevel4);
    const int pan = value(kit.getSound(3), Sound_AmpPan);
    userClicks(unbound.muteButton);
    userClicks(unbound.patternMuteButton);
    userTurns(unbound.patternFader, 5.0);
    userTurns(unbound.globalFader, 6.0);
    userTurns(unbound.panSlider, 7.0);
    EXPECT_EQ(value(settings, Settings_TrackMute4), mute);
    EXPECT_EQ(value(kit, Kit_TrackLevel4), level);
    EXPECT_EQ(value(kit.getSound(3), Sound_AmpPan), pan);
    EXPECT_EQ(value(kit, Kit_PatternTrackMute4), 0);
    // A track past the kit's sounds hears the last sound.
    Strip past(*rig.processor, 12, 13, "13");
    // Empty ids are enough for the pan to be heard. Index 12 falls back to the last of the eight
    // sounds, 7, whose stored 0 shows as 0 - 64 = -64.
    past.setParameterIds({}, {}, {}, {});
    fromUnit(kit.getSound(7), Sound_AmpPan, 0);
    EXPECT_EQ(past.panSlider.getValue(), -64.0);
}

// The default is looked up in the kit, not written here. The fader counts whole steps of 256,
// hence stored >> 8; the initial -1 cannot pass for a default.
TEST_F(MixerFixture, DoubleClickReturnsThePatternFaderToItsParametersDefault)
{
    for (int i = 0; i < 8; ++i)
    {
        int stored = -1;
        ASSERT_TRUE(kit.getDefaultValue(strip(i).patternLevelId, stored));
        EXPECT_TRUE(strip(i).patternFader.isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ(strip(i).patternFader.getDoubleClickReturnValue(), stored >> 8) << i;
    }
    EXPECT_DOUBLE_EQ(strip(0).panSlider.getDoubleClickReturnValue(), 0.0);
}

TEST_F(MixerFixture, MetersListenToTheirTracksUntilTheMixerGoes)
{
    publisher.runOnePass();
    constexpr int group = editor_core::SamplePublisher::kOutputGroup;
    for (int n = 1; n <= 8; ++n)
    {
        EXPECT_TRUE(publisher.hasChannel(group, n, 0)) << n;
        EXPECT_FALSE(publisher.hasChannel(group, n, 1)) << n;
    }
    EXPECT_FALSE(publisher.hasChannel(group, 0, 0));
    EXPECT_EQ(publisher.getNumChannels(group), 8);

    for (int track : {0, 2, 7})
    {
        SCOPED_TRACE(track);
        // Clears every peak, so that a 0.5 left by the track before cannot be taken for this
        // block's.
        for (auto& s : mixer->strips)
            s->levelMeter->pendingPeak = 0.0f;
        std::vector<float> block(256, 0.25f);
        // One negative sample among the 0.25s: the meter must get the largest magnitude, 0.5, not
        // the largest signed value. Both numbers are exact in binary, so plain equality works.
        block[17] = -0.5f;
        publisher.publishSamples(group, track + 1, 0, block.data(), static_cast<int>(block.size()));
        publisher.runOnePass();
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(strip(i).levelMeter->pendingPeak.load(), i == track ? 0.5f : 0.0f) << i;
    }

    // The publisher holds the meters only weakly: with the mixer gone, none
    // is left.
    std::weak_ptr<widgets::PlainVerticalLevelMeter> meter = strip(3).levelMeter;
    // The weak pointer, taken before this, proves that the meter ends with the mixer; a strong
    // hold in the publisher would keep it alive. A pass then runs before the channels are counted.
    mixer.reset();
    EXPECT_TRUE(meter.expired());
    publisher.runOnePass();
    EXPECT_EQ(publisher.getNumChannels(group), 0);
}

TEST_F(MixerFixture, NoRightClickMenuOnTheStrips)
{
    auto& s = strip(0);
    // The strip and the mixer are clicked as well as the controls, since a menu could be opened by
    // a parent. No menu was opened earlier in this test, so the count can be compared with 0.
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &s, &s.muteButton, &s.patternMuteButton, &s.panSlider, &s.patternFader, s.levelMeter.get(),
             &s.nameLabel, mixer.get()})
        clickOn(*control, *control, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(runner.shown, 0);
}

TEST_F(MixerFixture, LayoutByColumnsAndNothingNegativeWhenSmall)
{
    // Room for all: strip k at 10 + 48 k, 44 wide, H - 20 high.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(strip(i).getBounds(), juce::Rectangle<int>(10 + 48 * i, 10, 44, 300)) << i;

    // 250 px: 234 to share; four whole columns, one of 42, none after.
    mixer->setBounds(0, 0, 250, 100);
    // Columns are 48 wide from x 8, and a strip takes 2 px off each side. The 234 px end at 242,
    // so column 4, from 200, has 42 left: x 202, width 38. Column 5 starts at that end, so x is
    // 244 and the width 0.
    EXPECT_EQ(strip(3).getBounds(), juce::Rectangle<int>(154, 10, 44, 80));
    EXPECT_EQ(strip(4).getBounds(), juce::Rectangle<int>(202, 10, 38, 80));
    EXPECT_EQ(strip(5).getBounds(), juce::Rectangle<int>(244, 10, 0, 80));
    EXPECT_EQ(strip(7).getWidth(), 0);

    auto& s = strip(0);
    s.setBounds(0, 0, 44, 300);
    EXPECT_EQ(s.nameLabel.getBounds(), juce::Rectangle<int>(4, 4, 36, 16));
    EXPECT_EQ(s.muteButton.getBounds(), juce::Rectangle<int>(4, 29, 36, 22));
    EXPECT_EQ(s.patternMuteButton.getBounds(), juce::Rectangle<int>(4, 61, 36, 22));
    EXPECT_EQ(s.panSlider.getBounds(), juce::Rectangle<int>(2, 90, 40, 16));
    EXPECT_EQ(s.patternFader.getBounds(), juce::Rectangle<int>(16, 114, 12, 178));
    EXPECT_EQ(s.globalFader.getBounds(), s.patternFader.getBounds());
    EXPECT_EQ(s.levelMeter->getBounds(), juce::Rectangle<int>(6, 114, 12, 178));

    // Short: the rows give way from the bottom.
    s.setBounds(0, 0, 44, 70);
    // The button keeps its 36 by 22 while its row is cut, so its centre moves from y 72 to 64; the
    // pan and fader below are left with no height.
    EXPECT_EQ(s.patternMuteButton.getBounds(), juce::Rectangle<int>(4, 53, 36, 22));
    EXPECT_EQ(s.panSlider.getHeight(), 0);
    EXPECT_EQ(s.patternFader.getHeight(), 0);

    widgets::testing::expectNoNegativeSizes(*mixer, {{0, 0}, {10, 10}, {30, 200}, {400, 15}});
    widgets::testing::expectNoNegativeSizes(s, {{0, 0}, {3, 3}, {8, 30}, {44, 20}});
}

TEST_F(MixerFixture, TheStripIsDrawnInItsHuesDarkColourShaded)
{
    auto& s = strip(0);
    s.setBounds(0, 0, 44, 300);
    const auto image = s.createComponentSnapshot(s.getLocalBounds(), true, 1.0f);
    // Blending rounds, so each colour channel may be off by 1; alpha must match exactly.
    const auto near = [](juce::Colour a, juce::Colour b) {
        return std::abs(a.getRed() - b.getRed()) <= 1 && std::abs(a.getGreen() - b.getGreen()) <= 1 &&
               std::abs(a.getBlue() - b.getBlue()) <= 1 && a.getAlpha() == b.getAlpha();
    };
    // The shade is laid over the dark colour once for the body and a second time for the
    // separator. At scale 1 the image's pixels are the strip's own coordinates: (1, 1) lies
    // outside the children, and y 22 lies between the name, which ends at 20, and the mute, which
    // starts at 29.
    const auto fill = widgets::hueColoursOf(s, 9).dark.overlaidWith(juce::Colour(0x54333333));
    const auto separator = fill.overlaidWith(juce::Colour(0x54333333));
    EXPECT_TRUE(near(image.getPixelAt(1, 1), fill)) << image.getPixelAt(1, 1).toString();
    EXPECT_TRUE(near(image.getPixelAt(20, 22), separator)) << image.getPixelAt(20, 22).toString();
    EXPECT_TRUE(near(image.getPixelAt(2, 22), fill)) << "the separator leaves 4 px at each side";
    EXPECT_TRUE(near(image.getPixelAt(41, 22), fill));
    // Guards the checks above: if the two colours lay within the tolerance, a missing separator
    // would pass.
    EXPECT_FALSE(near(fill, separator));

    // Another hue's dark colour under the same shade.
    s.setHue(12);
    const auto tinted = s.createComponentSnapshot(s.getLocalBounds(), true, 1.0f);
    const auto tintedFill = widgets::hueColoursOf(s, 12).dark.overlaidWith(juce::Colour(0x54333333));
    EXPECT_TRUE(near(tinted.getPixelAt(1, 1), tintedFill));
}

// Levels climb from 40 to 110 and pans from 32 - 64 = -32 to 95 - 64 = 31, so the strips all look
// different. Tracks 2 and 4 each have one kind of mute on. For the second picture, track 3's
// global level of 120 is stored before the mask switches the faders to the settings.
TEST_F(MixerFixture, Picture)
{
    mixer->setBounds(0, 0, 400, 320);
    mixer->setHue(9);
    for (int i = 0; i < 8; ++i)
    {
        fromUnit(kit, strip(i).patternLevelId, (40 + 10 * i) << 8);
        fromUnit(kit.getSound(i), Sound_AmpPan, (64 - 32 + 9 * i) << 8);
    }
    fromUnit(settings, Settings_TrackMute2, 256);
    fromUnit(kit, Kit_PatternTrackMute4, 256);
    testsupport::writeAndCheckPicture(*mixer, testing::pictureFolder(), "mixer-pattern.png");
    fromUnit(settings, Settings_TrackLevel3, 120 << 8);
    fromUnit(settings, Settings_GlobalModeMask, 1);
    testsupport::writeAndCheckPicture(*mixer, testing::pictureFolder(), "mixer-global.png");
}
} // namespace
} // namespace linqora::quillon
