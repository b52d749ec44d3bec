// The kit tab's level mixer: each strip's parameters both ways, the meters'
// buses, the layout at the kit tab's size, narrowed and at nothing.

#include "models/torvasse/editor/kit/MixerPanel.h"

#include "editor/core/SamplePublisher.h"
#include "models/torvasse/editor/kit/tests/KitTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <utility>

namespace linqora::torvasse
{
namespace
{
using Rect = juce::Rectangle<int>;

struct TorvasseMixerPanelTest : testing::KitFixture
{
    TorvasseMixerPanelTest()
    {
        // The test drives the publisher itself, one pass at a time.
        publisher.stop();
        mixer = std::make_unique<MixerPanel>(*rig.processor);
        // The content of the "LEVEL MIXER" frame of a 1208 x 712 kit tab.
        mixer->setBounds(0, 0, 796, 252);
        tick();
    }
    MixerPanel::MixerChannelComponent& strip(int track) { return *mixer->strips[static_cast<size_t>(track)]; }

    editor_core::SamplePublisher& publisher = rig.processor->getSamplePublisher();
    std::unique_ptr<MixerPanel> mixer;
};

struct StripRow
{
    int track;
    const char* label;
    const juce::Identifier* level;
    const juce::Identifier* mute;
    const juce::Identifier* solo;
    int bus;
};

// clang-format off
const StripRow kStrips[] = {
    {0, "BD 1", &Kit_TrackLevel1, &Settings_TrackMute1, &Settings_TrackSolo1, 1},
    {1, "SD 2", &Kit_TrackLevel2, &Settings_TrackMute2, &Settings_TrackSolo2, 2},
    {2, "RS 3", &Kit_TrackLevel3, &Settings_TrackMute3, &Settings_TrackSolo3, 3},
    {3, "CP 4", &Kit_TrackLevel4, &Settings_TrackMute4, &Settings_TrackSolo4, 3},
    {4, "BT 5", &Kit_TrackLevel5, &Settings_TrackMute5, &Settings_TrackSolo5, 4},
    {5, "LT 6", &Kit_TrackLevel6, &Settings_TrackMute6, &Settings_TrackSolo6, 5},
    {6, "MT 7", &Kit_TrackLevel7, &Settings_TrackMute7, &Settings_TrackSolo7, 6},
    {7, "HT 8", &Kit_TrackLevel8, &Settings_TrackMute8, &Settings_TrackSolo8, 6},
    {8, "CH 9", &Kit_TrackLevel9, &Settings_TrackMute9, &Settings_TrackSolo9, 7},
    {9, "OH 10", &Kit_TrackLevel10, &Settings_TrackMute10, &Settings_TrackSolo10, 7},
    {10, "CY 11", &Kit_TrackLevel11, &Settings_TrackMute11, &Settings_TrackSolo11, 8},
    {11, "CB 12", &Kit_TrackLevel12, &Settings_TrackMute12, &Settings_TrackSolo12, 8},
};
// clang-format on

TEST_F(TorvasseMixerPanelTest, EveryStripShowsAndWritesItsOwnParameters)
{
    for (const auto& row : kStrips)
    {
        SCOPED_TRACE(row.label);
        auto& s = strip(row.track);
        auto& sound = kit.getSound(row.track);
        EXPECT_EQ(s.nameLabel.getText(), row.label);
        EXPECT_EQ(s.meterBus, row.bus);

        fromUnit(kit, *row.level, 100 << 8);
        EXPECT_EQ(s.volumeSlider.getValue(), 100.0);
        s.volumeSlider.setValue(37.0, juce::sendNotificationSync);
        EXPECT_EQ(value(kit, *row.level), 37 << 8);

        // Half a step is still off.
        for (const auto& [stored, on] : {std::pair{129, true}, std::pair{128, false}, std::pair{256, true}})
        {
            fromUnit(settings, *row.mute, stored);
            EXPECT_EQ(s.muteButton.getToggleState(), on) << stored;
            fromUnit(settings, *row.solo, stored);
            EXPECT_EQ(s.soloButton.getToggleState(), on) << stored;
        }
        s.muteButton.setToggleState(false, juce::sendNotificationSync);
        EXPECT_EQ(value(settings, *row.mute), 0);
        s.soloButton.setToggleState(false, juce::sendNotificationSync);
        EXPECT_EQ(value(settings, *row.solo), 0);
        s.muteButton.setToggleState(true, juce::sendNotificationSync);
        EXPECT_EQ(value(settings, *row.mute), 256);

        for (const auto& [stored, shown] : {std::pair{0, -64.0}, std::pair{64 << 8, 0.0}, std::pair{127 << 8, 63.0}})
        {
            fromUnit(sound, Sound_AmpPan, stored);
            EXPECT_EQ(s.panSlider.getValue(), shown) << stored;
        }
        s.panSlider.setValue(-64.0, juce::sendNotificationSync);
        EXPECT_EQ(value(sound, Sound_AmpPan), 0);
        s.panSlider.setValue(10.0, juce::sendNotificationSync);
        EXPECT_EQ(value(sound, Sound_AmpPan), 74 << 8);
    }
}

TEST_F(TorvasseMixerPanelTest, TheFxStripShowsAndWritesTheFxLevel)
{
    EXPECT_EQ(mixer->fxStrip->nameLabel.getText(), "FX");
    fromUnit(kit, Kit_TrackLevelFx, 90 << 8);
    EXPECT_EQ(mixer->fxStrip->volumeSlider.getValue(), 90.0);
    mixer->fxStrip->volumeSlider.setValue(127.0, juce::sendNotificationSync);
    EXPECT_EQ(value(kit, Kit_TrackLevelFx), 127 << 8);
    // No other strip follows the FX level.
    for (const auto& row : kStrips)
        EXPECT_NE(value(kit, *row.level), 127 << 8) << row.label;
}

TEST_F(TorvasseMixerPanelTest, ASoloLeavesTheOtherStripsAsTheyAre)
{
    for (int track = 0; track < 12; ++track)
    {
        strip(track).soloButton.setToggleState(true, juce::sendNotificationSync);
        tick();
        for (int other = 0; other < 12; ++other)
        {
            EXPECT_EQ(strip(other).soloButton.getToggleState(), other == track) << track << " " << other;
            EXPECT_FALSE(strip(other).muteButton.getToggleState()) << track << " " << other;
        }
        strip(track).soloButton.setToggleState(false, juce::sendNotificationSync);
    }
}

TEST_F(TorvasseMixerPanelTest, AnUnboundStripWritesNothing)
{
    MixerPanel::MixerChannelComponent loose(*rig.processor, 4, 4);
    const int level = value(kit, Kit_TrackLevel5);
    const int mute = value(settings, Settings_TrackMute5);
    const int pan = value(kit.getSound(4), Sound_AmpPan);
    loose.volumeSlider.setValue(level == (5 << 8) ? 6.0 : 5.0, juce::sendNotificationSync);
    loose.muteButton.setToggleState(mute == 0, juce::sendNotificationSync);
    loose.panSlider.setValue(pan == 0 ? 20.0 : -64.0, juce::sendNotificationSync);
    EXPECT_EQ(value(kit, Kit_TrackLevel5), level);
    EXPECT_EQ(value(settings, Settings_TrackMute5), mute);
    EXPECT_EQ(value(kit.getSound(4), Sound_AmpPan), pan);
}

TEST_F(TorvasseMixerPanelTest, MetersListenToTheirBusesUntilTheMixerGoes)
{
    publisher.runOnePass();
    constexpr int group = editor_core::SamplePublisher::kOutputGroup;
    for (int bus = 1; bus <= 8; ++bus)
    {
        EXPECT_TRUE(publisher.hasChannel(group, bus, 0)) << bus;
        EXPECT_FALSE(publisher.hasChannel(group, bus, 1)) << bus;
    }
    EXPECT_EQ(publisher.getNumChannels(group), 8);

    // Strips 3 and 4 share bus 3: both meters see its audio, no other does.
    for (auto& s : mixer->strips)
        s->levelMeter->pendingPeak = 0.0f;
    std::vector<float> block(256, 0.5f);
    publisher.publishSamples(group, 3, 0, block.data(), static_cast<int>(block.size()));
    publisher.runOnePass();
    for (int track = 0; track < 12; ++track)
        EXPECT_EQ(strip(track).levelMeter->pendingPeak.load(), track == 2 || track == 3 ? 0.5f : 0.0f) << track;

    mixer.reset();
    publisher.runOnePass();
    EXPECT_EQ(publisher.getNumChannels(group), 0);
}

TEST_F(TorvasseMixerPanelTest, StripsLineUpAtTheKitTabsSize)
{
    for (int track = 0; track < 12; ++track)
        EXPECT_EQ(strip(track).getBounds(), Rect(10 + 50 * track, 10, 46, 232)) << track;
    EXPECT_EQ(mixer->fxStrip->getBounds(), Rect(740, 10, 46, 232));

    auto& s = strip(0);
    EXPECT_EQ(s.nameLabel.getBounds(), Rect(0, 0, 46, 24));
    EXPECT_EQ(s.muteButton.getBounds(), Rect(12, 29, 22, 22));
    EXPECT_EQ(s.soloButton.getBounds(), Rect(12, 57, 22, 22));
    EXPECT_EQ(s.panSlider.getBounds(), Rect(2, 84, 42, 16));
    EXPECT_EQ(s.volumeSlider.getBounds(), Rect(17, 108, 12, 116));
    EXPECT_EQ(s.levelMeter->getBounds(), Rect(7, 108, 12, 116));
    // The FX slider stands level with the channel sliders.
    EXPECT_EQ(mixer->fxStrip->nameLabel.getBounds(), Rect(0, 0, 46, 24));
    EXPECT_EQ(mixer->fxStrip->volumeSlider.getBounds(), Rect(17, 108, 12, 116));
}

struct NarrowCase
{
    int width;
    int lastStripWidth; // strip 12's
    Rect fx;
};

TEST_F(TorvasseMixerPanelTest, TheFxStripNarrowsFirstThenTheStripsFromTheRight)
{
    const NarrowCase cases[] = {
        {666, 46, {610, 10, 46, 100}}, // inner 650: all at full width
        {636, 46, {610, 10, 16, 100}}, // inner 620: the FX cell 20
        {616, 46, {0, 10, 0, 100}},    // inner 600: nothing left for the FX strip
        {596, 26, {0, 10, 0, 100}},    // inner 580: strip 12's cell 30
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        mixer->setBounds(0, 0, c.width, 120);
        EXPECT_EQ(strip(11).getWidth(), c.lastStripWidth);
        EXPECT_EQ(strip(10).getWidth(), 46);
        EXPECT_EQ(mixer->fxStrip->getWidth(), c.fx.getWidth());
        if (c.fx.getWidth() > 0)
        {
            EXPECT_EQ(mixer->fxStrip->getBounds(), c.fx);
        }
    }
}

TEST_F(TorvasseMixerPanelTest, NothingGoesNegativeAtNoSize)
{
    mixer->setBounds(0, 0, 0, 0);
    testing::expectNothingNegative(*mixer);
    EXPECT_EQ(mixer->fxStrip->getWidth(), 0);
    for (auto& s : mixer->strips)
        EXPECT_EQ(s->getWidth(), 0);
    strip(0).setBounds(0, 0, 0, 0);
    EXPECT_EQ(strip(0).volumeSlider.getHeight(), 0);
}

TEST_F(TorvasseMixerPanelTest, Picture)
{
    fromUnit(kit, Kit_TrackLevel1, 100 << 8);
    fromUnit(settings, Settings_TrackMute2, 256);
    fromUnit(settings, Settings_TrackSolo3, 256);
    mixer->setHue(4);
    linqora::testsupport::writeAndCheckPicture(*mixer, testing::pictureFolder(), "mixer.png");
}
} // namespace
} // namespace linqora::torvasse
