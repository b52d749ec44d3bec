/*
 * Checks the mixer's twelve track strips and its FX strip against the three places their values
 * live: pattern mute and pattern level in the kit, mute, global level and mode mask in the
 * settings, and pan in each track's sound. The fixture stops the sample publisher before it builds
 * the mixer, so meter data moves only when a test runs a pass by hand. The remaining tests cover
 * the column layout, the meters' subscriptions and the picture.
 */
#include "models/pembrak/editor/panels/MixerPanel.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/pembrak/editor/panels/tests/FxPanelTestSupport.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::pembrak
{
namespace
{
struct MixerPanelTest : testing::FxPanelFixture
{
    MixerPanelTest()
    {
        // The test drives the publisher itself, one pass at a time.
        publisher.stop();
        // The mixer is on the heap so that a test can destroy it early and look at what it leaves
        // in the publisher. Otherwise it goes before the base fixture, whose processor it uses.
        mixer = std::make_unique<MixerPanel>(*rig.processor);
        mixer->setBounds(0, 0, 700, 320);
        tick();
    }
    // Tracks count from 0 here, while the captions and the publisher's buses count from 1.
    MixerPanel::MixerChannelComponent& strip(int track) { return *mixer->strips[static_cast<size_t>(track)]; }

    editor_core::SamplePublisher& publisher = rig.processor->getSamplePublisher();
    std::unique_ptr<MixerPanel> mixer;
};

TEST_F(MixerPanelTest, TrackStripsGoBothWays)
{
    for (int track : {0, 5, 11})
    {
        SCOPED_TRACE(track);
        auto& s = strip(track);
        const auto n = static_cast<unsigned>(track);
        const auto& patternMute = editor_core::getTrackPatternMuteIdentifier(n);
        const auto& mute = editor_core::getTrackMuteIdentifier(n);
        EXPECT_EQ(s.trackLabel.getText(), "TRK " + juce::String(track + 1));
        // The buttons switch above 128: 128 still reads as off and 129 as on. What they write is
        // always 256 or 0.
        for (const auto& [v, on] : {std::pair{128, false}, std::pair{129, true}, std::pair{0, false}})
        {
            fromUnit(kit, patternMute, v);
            EXPECT_EQ(s.patternMuteButton->getToggleState(), on) << v;
            fromUnit(settings, mute, v);
            EXPECT_EQ(s.muteButton->getToggleState(), on) << v;
        }
        // The loop ended on 0, so the button is off and this is a real change. JUCE sends no
        // notification when the state stays the same.
        s.patternMuteButton->setToggleState(true, juce::sendNotificationSync);
        EXPECT_EQ(value(kit, patternMute), 256);
        s.muteButton->setToggleState(true, juce::sendNotificationSync);
        EXPECT_EQ(value(settings, mute), 256);
        s.muteButton->setToggleState(false, juce::sendNotificationSync);
        EXPECT_EQ(value(settings, mute), 0);

        auto& sound = kit.getSound(track);
        // Pan is the high byte less 64, so 0 shows as -64, and 63 is written as (63 + 64) << 8 =
        // 32512.
        fromUnit(sound, s.panId, 0);
        EXPECT_EQ(s.panSlider.getValue(), -64.0);
        s.panSlider.setValue(63.0, juce::sendNotificationSync);
        EXPECT_EQ(value(sound, s.panId), 32512);

        // Outside global mode the pattern level drives both sliders, the hidden global one
        // included.
        fromUnit(kit, getTrackLevelIdentifier(n), 90 << 8);
        EXPECT_EQ(s.volumeSlider.getValue(), 90.0);
        EXPECT_EQ(s.globalVolumeSlider.getValue(), 90.0);
        s.volumeSlider.setValue(70.0, juce::sendNotificationSync);
        EXPECT_EQ(value(kit, getTrackLevelIdentifier(n)), 70 << 8);
        EXPECT_EQ(s.volumeSlider.getDoubleClickReturnValue(), defaultOf(kit, getTrackLevelIdentifier(n)) >> 8);
    }
    // Another track's strip is left alone.
    EXPECT_FALSE(strip(1).patternMuteButton->getToggleState());
}

TEST_F(MixerPanelTest, GlobalModeShowsAndWritesTheGlobalLevel)
{
    auto& s = strip(2);
    const auto& globalLevel = editor_core::getSettingsTrackLevelIdentifier(2);
    const auto& patternLevel = getTrackLevelIdentifier(2);
    // The order matters: the pattern level also moves the global slider while global mode is off,
    // so sent second it would replace the 40 with 100.
    fromUnit(kit, patternLevel, 100 << 8);
    fromUnit(settings, globalLevel, 40 << 8);
    EXPECT_EQ(s.globalVolumeSlider.getValue(), 40.0);
    // 0xC1 and 0xC0 differ in bit zero alone, so that bit and not the two high ones must switch
    // the strips.
    fromUnit(settings, maskId, 0xC1);
    EXPECT_TRUE(s.isInGlobalMode());
    EXPECT_TRUE(s.globalVolumeSlider.isVisible());
    EXPECT_FALSE(s.volumeSlider.isVisible());
    EXPECT_TRUE(inverted(s.trackLabel));
    // In global mode the pattern level moves only the pattern slider.
    fromUnit(kit, patternLevel, 110 << 8);
    EXPECT_EQ(s.globalVolumeSlider.getValue(), 40.0);
    // The global slider writes to the settings and must leave the kit's pattern level at 110.
    s.globalVolumeSlider.setValue(30.0, juce::sendNotificationSync);
    EXPECT_EQ(value(settings, globalLevel), 30 << 8);
    EXPECT_EQ(value(kit, patternLevel), 110 << 8);

    fromUnit(settings, maskId, 0xC0);
    EXPECT_FALSE(s.isInGlobalMode());
    EXPECT_TRUE(s.volumeSlider.isVisible());
    EXPECT_FALSE(s.globalVolumeSlider.isVisible());
    EXPECT_FALSE(inverted(s.trackLabel));
    // Leaving global mode brings the global slider back to the pattern level, 110, and not to the
    // 30 it last wrote.
    EXPECT_EQ(s.globalVolumeSlider.getValue(), 110.0);
    // Every strip follows the one bit.
    for (auto& other : mixer->strips)
        EXPECT_FALSE(other->isInGlobalMode());
}

TEST_F(MixerPanelTest, TheFxStripWritesTheFxLevel)
{
    auto& fxStrip = *mixer->fxStrip;
    EXPECT_EQ(fxStrip.trackLabel.getText(), "FX");
    // The FX level has its own fixed identifier in the kit but the same high byte scale as the
    // tracks: 77 << 8 shows as 77.
    fromUnit(kit, "Kit_TrackLevelFx", 77 << 8);
    EXPECT_EQ(fxStrip.volumeSlider.getValue(), 77.0);
    fxStrip.volumeSlider.setValue(12.0, juce::sendNotificationSync);
    EXPECT_EQ(value(kit, "Kit_TrackLevelFx"), 12 << 8);
}

TEST_F(MixerPanelTest, StripsAndColumnsAreLaidOut)
{
    mixer->setBounds(0, 0, 700, 330);
    auto& fxStrip = *mixer->fxStrip;
    // A column is 50 px wide and its strip is inset by 2 px on each side. After the 8 px margin
    // strip 3 starts at 10 + 150 = 160.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(strip(i).getBounds(), juce::Rectangle<int>(10 + 50 * i, 10, 46, 310)) << i;
    // With room to spare the FX strip keeps the 46 px of a track strip and sits at the right edge:
    // 700 - 10 - 46 = 644.
    EXPECT_EQ(fxStrip.getBounds(), juce::Rectangle<int>(644, 10, 46, 310));

    // 650 px: W' = 634; twelve columns take 600, the FX column 34.
    mixer->setBounds(0, 0, 650, 320);
    EXPECT_EQ(fxStrip.getBounds(), juce::Rectangle<int>(610, 10, 30, 300));
    // 500 px: W' = 484; nine columns take 450 and the tenth the last 34, which leaves a strip of
    // 30. The columns after it are empty and stay at the right end, 8 + 484 + 2 = 494.
    mixer->setBounds(0, 0, 500, 320);
    EXPECT_EQ(strip(9).getWidth(), 30);
    EXPECT_EQ(strip(10).getWidth(), 0);
    EXPECT_EQ(strip(11).getWidth(), 0);
    EXPECT_EQ(fxStrip.getWidth(), 0);
    EXPECT_EQ(fxStrip.getX(), 494);

    auto& s = strip(0);
    // Sizing the strip directly checks its inner layout apart from the mixer's columns.
    s.setBounds(0, 0, 46, 300);
    EXPECT_EQ(s.trackLabel.getBounds(), juce::Rectangle<int>(0, 0, 46, 24));
    EXPECT_EQ(s.muteButton->getBounds(), juce::Rectangle<int>(12, 29, 22, 22));
    EXPECT_EQ(s.patternMuteButton->getBounds(), juce::Rectangle<int>(12, 57, 22, 22));
    EXPECT_EQ(s.panSlider.getBounds(), juce::Rectangle<int>(2, 84, 42, 16));
    EXPECT_EQ(s.volumeSlider.getBounds(), juce::Rectangle<int>(17, 108, 12, 184));
    // The two level sliders share one place, since only one of them is visible at a time.
    EXPECT_EQ(s.globalVolumeSlider.getBounds(), s.volumeSlider.getBounds());
    EXPECT_EQ(s.levelMeter->getBounds(), juce::Rectangle<int>(7, 108, 12, 184));

    fxStrip.setBounds(0, 0, 46, 300);
    EXPECT_EQ(fxStrip.volumeSlider.getBounds(), juce::Rectangle<int>(17, 108, 12, 184));
    // The FX meters lie 10 px to either side of the slider, while a track strip has just the left
    // one.
    EXPECT_EQ(fxStrip.leftMeter->getBounds(), juce::Rectangle<int>(7, 108, 12, 184));
    EXPECT_EQ(fxStrip.rightMeter->getBounds(), juce::Rectangle<int>(27, 108, 12, 184));

    mixer->setBounds(0, 0, 0, 0);
    EXPECT_EQ(strip(0).getWidth(), 0);
}

TEST_F(MixerPanelTest, MetersListenToTheirBusesUntilTheMixerGoes)
{
    publisher.runOnePass();
    constexpr int group = editor_core::SamplePublisher::kOutputGroup;
    // Buses 1 to 12 are the tracks, each with channel 0 only. Bus 13 feeds the FX strip on two
    // channels, which makes 12 + 2 = 14.
    for (int bus = 1; bus <= 12; ++bus)
    {
        EXPECT_TRUE(publisher.hasChannel(group, bus, 0)) << bus;
        EXPECT_FALSE(publisher.hasChannel(group, bus, 1)) << bus;
    }
    EXPECT_TRUE(publisher.hasChannel(group, 13, 0));
    EXPECT_TRUE(publisher.hasChannel(group, 13, 1));
    EXPECT_EQ(publisher.getNumChannels(group), 14);

    // Cleared first, so that the peaks read below come from the blocks published next.
    for (auto& s : mixer->strips)
        s->levelMeter->pendingPeak = 0.0f;
    mixer->fxStrip->rightMeter->pendingPeak = 0.0f;
    // A constant 0.5 has a peak of exactly 0.5, so the floats can be compared for equality.
    std::vector<float> block(256, 0.5f);
    // Bus 4 belongs to strip 3, because buses count from 1 and strips from 0.
    publisher.publishSamples(group, 4, 0, block.data(), static_cast<int>(block.size()));
    publisher.publishSamples(group, 13, 1, block.data(), static_cast<int>(block.size()));
    publisher.runOnePass();
    for (int track = 0; track < 12; ++track)
        EXPECT_EQ(strip(track).levelMeter->pendingPeak.load(), track == 3 ? 0.5f : 0.0f) << track;
    EXPECT_EQ(mixer->fxStrip->rightMeter->pendingPeak.load(), 0.5f);

    // The meters have to leave the publisher when the mixer is destroyed, or it would go on
    // serving components that no longer exist.
    mixer.reset();
    publisher.runOnePass();
    EXPECT_EQ(publisher.getNumChannels(group), 0);
}

TEST_F(MixerPanelTest, Picture)
{
    fromUnit(settings, maskId, 1);
    const auto image = testsupport::writeAndCheckPicture(*mixer, juce::File(LINQORA_PANEL_PICTURES), "Mixer panel.png");
    // The point lies below the label, which ends at y = 24, and left of the mute button, which
    // starts at x = 12, so it hits the strip's bare background.
    const auto inStrip = mixer->strips[0]->getBounds().getTopLeft().translated(2, 40);
    EXPECT_EQ(image.getPixelAt(inStrip.x, inStrip.y).getARGB(), 0xff1e1e1eu);
}
} // namespace
} // namespace linqora::pembrak
