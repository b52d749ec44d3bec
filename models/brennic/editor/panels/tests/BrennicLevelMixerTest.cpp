/*
 * Checks the mixer panel in both directions: what its sliders and buttons write into the kit,
 * sound and settings objects, and what the controls show when the unit sends a word. The fixture
 * stops the sample publisher and hands each test a panel that is already shown, so a test moves a
 * control, or sends a value through the rig, and reads the other end. Levels and pans sit in the
 * high byte of a word, which is why raw words are compared as well as slider positions. Meters,
 * layout and drawing have tests of their own, and the last test renders a picture.
 */
#include "models/brennic/editor/panels/LevelMixer.h"

#include "editor/core/SamplePublisher.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/SettingsDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;

constexpr int kMixerHue = 10;
// The index after the four tracks stands for the FX strip, so one loop from 0 to kFx covers all
// five strips.
constexpr int kFx = 4;
constexpr int kGroup = editor_core::SamplePublisher::kOutputGroup;

// The base supplies the rig and the kit, so both exist before the references below are bound to
// the rig's processor.
struct BrennicLevelMixer : testing::SoundPanelFixture
{
    Brennic::Settings& settings = rig.processor->getSettings();
    editor_core::SamplePublisher& publisher = rig.processor->getSamplePublisher();

    // The test drives the publisher itself, one pass at a time.
    BrennicLevelMixer() { publisher.stop(); }

    // The panel has its hue and is shown before it is returned, so a test can act on it at once.
    // The default size is also the one the layout test starts from.
    std::unique_ptr<MixerPanel> make(int width = 400, int height = 300)
    {
        auto panel = std::make_unique<MixerPanel>(*rig.processor);
        panel->setHue(kMixerHue);
        shown(*panel, width, height);
        return panel;
    }
    // Maps 0 to 3 to the track strips and kFx to the FX strip. The index is used as it comes, so
    // callers must stay within 0 to 4.
    static FourChannelComponent& strip(MixerPanel& panel, int track)
    {
        return track == kFx ? *panel.fxStrip : *panel.strips[static_cast<size_t>(track)];
    }
    // Reads the raw pan words of the four sounds in track order, so that a test can compare them
    // together and notice a write that landed on a neighbour.
    std::array<int, 4> pans()
    {
        std::array<int, 4> out{};
        for (int track = 0; track < 4; ++track)
            out[static_cast<size_t>(track)] = BrennicPanelsRig::read(kit.getSound(track), Sound_AmpPan);
        return out;
    }
    // triggerClick only posts the click as a message, so the queue has to be delivered before the
    // button's new state or the written word can be read. A failed ASSERT leaves this helper, not
    // the calling test.
    static void click(juce::Button& button)
    {
        button.triggerClick();
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }
};

TEST_F(BrennicLevelMixer, TheStripsTheirNamesAndControls)
{
    auto panel = make();
    // A wrong count has to end the test here, because the loop below indexes strips 0 to 3.
    ASSERT_EQ(panel->strips.size(), 4u);
    const char* const names[] = {"Track0", "Track1", "Track2", "Track3", "Fx"};
    const char* const labels[] = {"Track 1", "Track 2", "Track 3", "Track 4", "FX"};
    for (int track = 0; track <= kFx; ++track)
    {
        SCOPED_TRACE(track);
        auto& s = strip(*panel, track);
        EXPECT_EQ(s.getName(), names[track]);
        EXPECT_EQ(s.getComponentID(), "MixerChannel");
        EXPECT_EQ(s.getParentComponent(), panel.get());
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.nameLabel.getText(), labels[track]);
        EXPECT_EQ(s.nameLabel.getJustificationType(), juce::Justification::centred);
        EXPECT_EQ(s.volumeSlider.getTooltip(), "Change the volume of the track.");
        EXPECT_EQ(s.volumeSlider.getMinimum(), 0.0);
        EXPECT_EQ(s.volumeSlider.getMaximum(), 127.0);
        // The pan slider counts from the centre: its 128 steps are the values 0 to 127 of the
        // word's high byte, less 64.
        EXPECT_EQ(s.panSlider.getMinimum(), -64.0);
        EXPECT_EQ(s.panSlider.getMaximum(), 63.0);
        EXPECT_EQ(s.muteButton.getButtonText(), "M");
        EXPECT_EQ(s.muteButton.getTooltip(), "Toggle to mute this track.");
        EXPECT_EQ(s.muteButton.onColour, juce::Colour(0xffdf575e));
        EXPECT_TRUE(s.muteButton.isOpaque());
        // The mute cases further down rely on this: each click flips the state, so a second click
        // on the same strip unmutes it.
        EXPECT_TRUE(s.muteButton.getClickingTogglesState());
        EXPECT_EQ(s.meter != nullptr, track != kFx);
        for (juce::Component* child : {static_cast<juce::Component*>(&s.nameLabel),
                                       static_cast<juce::Component*>(&s.volumeSlider),
                                       static_cast<juce::Component*>(&s.muteButton),
                                       static_cast<juce::Component*>(&s.panSlider)})
            EXPECT_TRUE(child->isVisible() && child->getParentComponent() == &s);
        if (s.meter)
        {
            EXPECT_TRUE(s.meter->isVisible() && s.meter->getParentComponent() == &s);
        }
    }
    // Strips are indexed from 0 and the identifiers are numbered from 1, so strips[2] belongs to
    // track 3.
    EXPECT_EQ(panel->strips[2]->muteId, Settings_TrackMute3);
    EXPECT_EQ(panel->fxStrip->muteId, Settings_TrackMuteFx);
    EXPECT_EQ(panel->fxStrip->levelId, Kit_TrackLevelFx);
    EXPECT_TRUE(panel->fxStrip->panId.isNull());
}

// The user's moves are written to the object of each control as the unit's
// word; the other tracks' values stay as they were.
TEST_F(BrennicLevelMixer, TheUsersMovesWriteTheUnitsWords)
{
    auto panel = make();
    struct Case
    {
        int track;
        double level;
        juce::Identifier id;
        int written;
    };
    // The level goes into the high byte and leaves the low byte zero: 100 becomes 100 * 256 =
    // 25600, and 127 becomes 0x7F00.
    const Case levels[] = {{1, 100, Kit_TrackLevel2, 25600},
                           {0, 0, Kit_TrackLevel1, 0},
                           {3, 127, Kit_TrackLevel4, 0x7F00},
                           {2, 13, Kit_TrackLevel3, 13 << 8},
                           {kFx, 64, Kit_TrackLevelFx, 0x4000}};
    for (const auto& c : levels)
    {
        SCOPED_TRACE(c.id.toString());
        // The synchronous notification runs the slider's listeners inside setValue, so the word
        // can be read on the next line without delivering messages.
        strip(*panel, c.track).volumeSlider.setValue(c.level, juce::sendNotificationSync);
        EXPECT_EQ(BrennicPanelsRig::read(kit, c.id), c.written);
    }

    struct PanCase
    {
        int track;
        double pan;
        int written;
    };
    // A pan is stored as (pan + 64) << 8: -64 gives 0, the centre gives 64 * 256 = 16384, and 63
    // gives 127 * 256 = 32512.
    const PanCase panCases[] = {{0, -64, 0}, {0, 0, 16384}, {0, 63, 32512}, {3, 10, 74 << 8}, {1, -1, 63 << 8}};
    for (const auto& c : panCases)
    {
        SCOPED_TRACE(juce::String(c.track) + " " + juce::String(c.pan));
        // Read afresh for each case, since the earlier moves have already changed some of the
        // sounds. Only the moved strip's entry is then replaced.
        auto expected = pans();
        expected[static_cast<size_t>(c.track)] = c.written;
        strip(*panel, c.track).panSlider.setValue(c.pan, juce::sendNotificationSync);
        EXPECT_EQ(pans(), expected) << "only the strip's own sound";
    }

    struct MuteCase
    {
        int track;
        juce::Identifier id;
        int written;
    };
    // The order matters because a click toggles: the first case mutes track 3 with 256, and the
    // second, on the same button, takes it back to 0.
    const MuteCase mutes[] = {{2, Settings_TrackMute3, 256},
                              {2, Settings_TrackMute3, 0},
                              {0, Settings_TrackMute1, 256},
                              {kFx, Settings_TrackMuteFx, 256}};
    for (const auto& c : mutes)
    {
        SCOPED_TRACE(c.id.toString());
        click(strip(*panel, c.track).muteButton);
        EXPECT_EQ(BrennicPanelsRig::read(settings, c.id), c.written);
    }
    EXPECT_EQ(BrennicPanelsRig::read(settings, Settings_TrackMute2), 0);
    EXPECT_EQ(BrennicPanelsRig::read(settings, Settings_TrackMute4), 0);
    EXPECT_EQ(BrennicPanelsRig::read(settings, Settings_TrackMuteCv), 0);
}

// The unit's values move the controls without being written back: the
// words below carry a low byte that a write would lose.
TEST_F(BrennicLevelMixer, TheUnitsValuesMoveTheControlsAndAreNotWrittenBack)
{
    auto panel = make();
    struct Case
    {
        editor_core::MachineDataObject* object;
        juce::Identifier id;
        int fromUnit;
        int track;
        enum
        {
            volume,
            mute,
            pan
        } control;
        // For a mute, 0 means off and anything else means on; for the sliders it is the position
        // itself.
        double shown;
    };
    auto* sound0 = &kit.getSound(0);
    auto* sound2 = &kit.getSound(2);
    // Only the high byte is shown: 0x1234 puts the volume at 0x12 = 18, and 0x40C0 is still pan
    // 0x40 - 64 = 0, without rounding up. A mute word is not on merely for being nonzero: 128
    // still shows as off, 129 as on.
    const Case cases[] = {
        {&kit, Kit_TrackLevel2, 0x7F00, 1, Case::volume, 127},
        {&kit, Kit_TrackLevel2, 0x1234, 1, Case::volume, 0x12},
        {&kit, Kit_TrackLevelFx, 0x2080, kFx, Case::volume, 0x20},
        {&settings, Settings_TrackMute3, 128, 2, Case::mute, 0},
        {&settings, Settings_TrackMute3, 129, 2, Case::mute, 1},
        {&settings, Settings_TrackMute3, 0, 2, Case::mute, 0},
        {&settings, Settings_TrackMuteFx, 200, kFx, Case::mute, 1},
        {sound0, Sound_AmpPan, 0x4000, 0, Case::pan, 0},
        {sound0, Sound_AmpPan, 0x40C0, 0, Case::pan, 0},
        {sound0, Sound_AmpPan, 0x0010, 0, Case::pan, -64},
        {sound0, Sound_AmpPan, 0x7F00, 0, Case::pan, 63},
        {sound2, Sound_AmpPan, 0x2001, 2, Case::pan, -32},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString() + " " + juce::String(c.fromUnit));
        rig.fromUnit(*c.object, c.id, c.fromUnit);
        auto& s = strip(*panel, c.track);
        if (c.control == Case::volume)
            EXPECT_EQ(s.volumeSlider.getValue(), c.shown);
        else if (c.control == Case::mute)
            EXPECT_EQ(s.muteButton.getToggleState(), c.shown != 0);
        else
            EXPECT_EQ(s.panSlider.getValue(), c.shown);
        rig.tick();
        // A control that wrote its position back would turn 0x1234 into 0x1200, so the low byte
        // gives such a write away.
        EXPECT_EQ(BrennicPanelsRig::read(*c.object, c.id), c.fromUnit);
    }
    // Each strip on its own values: track 3's pan and level moved none of the others.
    EXPECT_EQ(panel->strips[1]->panSlider.getValue(), 0.0);
    EXPECT_EQ(panel->strips[3]->panSlider.getValue(), 0.0);
    // No case sent track 1 a level, so its slider still shows the 100 it started with.
    EXPECT_EQ(panel->strips[0]->volumeSlider.getValue(), 100.0);
    EXPECT_EQ(panel->fxStrip->panSlider.getValue(), 0.0);
    EXPECT_FALSE(panel->strips[1]->muteButton.getToggleState());
}

TEST_F(BrennicLevelMixer, TheFxStripHasNoMeterAndItsPanIsBoundToNothing)
{
    auto panel = make();
    auto& fx = *panel->fxStrip;
    EXPECT_EQ(fx.meter, nullptr);
    // Compared again after the slider has been moved three times: without a pan identifier the
    // moves must reach none of the four sounds.
    const auto before = pans();
    for (const double pan : {-64.0, 20.0, 63.0})
        fx.panSlider.setValue(pan, juce::sendNotificationSync);
    EXPECT_EQ(pans(), before);
    // It sits on the last sound but hears nothing there.
    rig.fromUnit(kit.getSound(3), Sound_AmpPan, 0x7F00);
    EXPECT_EQ(fx.panSlider.getValue(), 63.0) << "as the user left it";
    EXPECT_EQ(panel->strips[3]->panSlider.getValue(), 63.0);
}

TEST_F(BrennicLevelMixer, AStripWithoutIdentifiersWritesNothing)
{
    // The strip is given a track but no identifiers, so the words of track 2 are the ones to watch
    // below.
    FourChannelComponent unbound(*rig.processor, 1, std::nullopt);
    unbound.setSize(58, 280);
    rig.tick();
    unbound.volumeSlider.setValue(3, juce::sendNotificationSync);
    unbound.panSlider.setValue(-40, juce::sendNotificationSync);
    click(unbound.muteButton);
    EXPECT_TRUE(unbound.muteButton.getToggleState());
    // The kit starts with level 100 << 8 = 25600; a stray write of the slider's 3 would have left
    // 768 here.
    EXPECT_EQ(BrennicPanelsRig::read(kit, Kit_TrackLevel2), 25600);
    EXPECT_EQ(BrennicPanelsRig::read(settings, Settings_TrackMute2), 0);
    EXPECT_EQ(pans(), (std::array<int, 4>{0x4000, 0x4000, 0x4000, 0x4000}));
    // The other direction is cut as well: 0x4000 would put a bound slider at 64, while this one
    // stays at 3.
    rig.fromUnit(kit, Kit_TrackLevel2, 0x4000);
    EXPECT_EQ(unbound.volumeSlider.getValue(), 3.0);
}

TEST_F(BrennicLevelMixer, EachMeterShowsItsTracksChannelUntilTheMixerGoes)
{
    auto panel = make();
    publisher.runOnePass();
    for (int channel = 1; channel <= 4; ++channel)
    {
        // Channels are numbered from 1, and a track's meter uses only the one whose last index is
        // 0, so the four strips make four channels in all.
        EXPECT_TRUE(publisher.hasChannel(kGroup, channel, 0)) << channel;
        EXPECT_FALSE(publisher.hasChannel(kGroup, channel, 1)) << channel;
    }
    EXPECT_EQ(publisher.getNumChannels(kGroup), 4);

    const std::vector<float> block(256, 0.5f);
    for (int channel = 1; channel <= 4; ++channel)
    {
        SCOPED_TRACE(channel);
        // Clears what the previous round left; otherwise the meter of the channel before would
        // still hold 0.5.
        for (auto& s : panel->strips)
            s->meter->pendingPeak = 0.0f;
        // Channel n must reach strips[n - 1] alone. The block is a constant 0.5, so that meter's
        // peak is exactly 0.5 and the others stay at 0.
        publisher.publishSamples(kGroup, channel, 0, block.data(), static_cast<int>(block.size()));
        publisher.runOnePass();
        for (int track = 0; track < 4; ++track)
            EXPECT_EQ(panel->strips[static_cast<size_t>(track)]->meter->pendingPeak.load(),
                      track == channel - 1 ? 0.5f : 0.0f)
                << track;
    }

    // The meters live on in the test's hands, but no longer hear the channels.
    std::vector<std::shared_ptr<widgets::PlainVerticalLevelMeter>> meters;
    // Sharing ownership keeps the meters alive past the panel's end, so that their peaks can still
    // be read.
    for (auto& s : panel->strips)
        meters.push_back(s->meter);
    panel.reset();
    publisher.runOnePass();
    EXPECT_EQ(publisher.getNumChannels(kGroup), 0);
    // Starts from zero, so that a peak seen after the next pass could only have come from the
    // block published now.
    for (auto& meter : meters)
        meter->pendingPeak = 0.0f;
    publisher.publishSamples(kGroup, 2, 0, block.data(), static_cast<int>(block.size()));
    publisher.runOnePass();
    for (auto& meter : meters)
        EXPECT_EQ(meter->pendingPeak.load(), 0.0f);
}

TEST_F(BrennicLevelMixer, TheLayoutPlacesTheStripsAndTheirControls)
{
    auto panel = make(400, 300);
    // Inside a margin of 10 the track strips are 58 wide with gaps of 4, so they start 62 apart.
    // The FX strip is set against the right margin: 400 - 10 - 58 = 332.
    const int xs[] = {10, 72, 134, 196, 332};
    for (int track = 0; track <= kFx; ++track)
        EXPECT_EQ(strip(*panel, track).getBounds(), juce::Rectangle<int>(xs[track], 10, 58, 280)) << track;

    auto& s = *panel->strips[1];
    // Downwards in a strip of 280: the name takes 24, the button starts 5 below it, the pan slider
    // 5 below that (29 + 22 + 5 = 56), and the volume slider 8 further on, ending 8 above the
    // bottom. The button and the volume slider are centred across: (58 - 22) / 2 = 18 and (58 -
    // 12) / 2 = 23.
    EXPECT_EQ(s.nameLabel.getBounds(), juce::Rectangle<int>(0, 0, 58, 24));
    EXPECT_EQ(s.muteButton.getBounds(), juce::Rectangle<int>(18, 29, 22, 22));
    EXPECT_EQ(s.panSlider.getBounds(), juce::Rectangle<int>(2, 56, 54, 16));
    EXPECT_EQ(s.volumeSlider.getBounds(), juce::Rectangle<int>(23, 80, 12, 192));
    EXPECT_EQ(s.volumeSlider.getBottom(), s.getHeight() - 8);
    EXPECT_EQ(s.meter->getBounds(), juce::Rectangle<int>(13, 80, 12, 192));
    EXPECT_EQ(panel->fxStrip->volumeSlider.getBounds(), s.volumeSlider.getBounds());

    // The kit tab's size: the FX strip keeps to the right.
    panel->setSize(340, 296);
    EXPECT_EQ(panel->strips[3]->getBounds(), juce::Rectangle<int>(196, 10, 58, 276));
    EXPECT_EQ(panel->fxStrip->getBounds(), juce::Rectangle<int>(272, 10, 58, 276));
    // Narrower than the track strips: the FX strip and then the last track strips close up.
    panel->setSize(200, 100);
    // Inside the margins 180 pixels remain. Two strips with their gaps use 124, which leaves 56
    // for the third strip and nothing for the fourth or for the FX strip.
    EXPECT_EQ(panel->strips[2]->getBounds(), juce::Rectangle<int>(134, 10, 56, 80));
    EXPECT_EQ(panel->strips[3]->getBounds(), juce::Rectangle<int>(194, 10, 0, 80));
    EXPECT_EQ(panel->fxStrip->getWidth(), 0);

    // Short strips: each step takes what is left.
    s.setSize(40, 30);
    // The name takes 24 of the 30 pixels, and the 6 left are used up before the pan slider's turn
    // comes.
    EXPECT_EQ(s.nameLabel.getBounds(), juce::Rectangle<int>(0, 0, 40, 24));
    EXPECT_EQ(s.panSlider.getHeight(), 0);
    EXPECT_EQ(s.volumeSlider.getHeight(), 0);

    testing::expectNoNegativeSizes(*panel, {{0, 0}, {16, 16}, {30, 40}, {100, 60}});
    // The margin still moves the strips' origin to (10, 10), but their sizes stop at zero and do
    // not turn negative.
    panel->setSize(0, 0);
    for (int track = 0; track <= kFx; ++track)
    {
        EXPECT_EQ(strip(*panel, track).getBounds(), juce::Rectangle<int>(10, 10, 0, 0)) << track;
        testing::expectNoNegativeSizes(strip(*panel, track), {{0, 0}, {10, 20}, {58, 50}});
    }
}

TEST_F(BrennicLevelMixer, AStripDrawsItsFrameAndTheRuleUnderItsName)
{
    auto panel = make();
    auto& s = *panel->strips[0];
    widgets::LookAndFeelVostrel lookAndFeel;
    s.setLookAndFeel(&lookAndFeel);
    const auto image = widgets::testing::paintOnly(s);
    // The look and feel is a local declared after the panel, so it is destroyed first and must be
    // taken off the strip before that.
    s.setLookAndFeel(nullptr);
    const juce::Colour line(0xff787878);
    // Four points on the frame's edges of the 58 by 280 strip, then both ends of the rule, which
    // runs from x = 4 to x = 53 at y = 22.
    for (const auto& p : {juce::Point<int>(0, 100), juce::Point<int>(57, 100), juce::Point<int>(30, 0),
                          juce::Point<int>(30, 279), juce::Point<int>(4, 22), juce::Point<int>(53, 22)})
        EXPECT_EQ(image.getPixelAt(p.x, p.y), line) << p.toString();
    EXPECT_EQ(image.getPixelAt(3, 22).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(30, 23).getAlpha(), 0) << "no fill";

    // Too narrow for the rule.
    s.setSize(8, 40);
    const auto narrow = widgets::testing::paintOnly(s);
    EXPECT_EQ(narrow.getPixelAt(4, 22).getAlpha(), 0);
}

// Uses its own rig in an inner scope, so that the panel and the processor are gone before the
// default look and feel is taken away.
TEST(BrennicPanelPictures, TheLevelMixer)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        rig.processor->getSamplePublisher().stop();
        auto& kit = rig.kit();
        const int levels[] = {100, 80, 127, 40, 90};
        const juce::Identifier levelIds[] = {Kit_TrackLevel1, Kit_TrackLevel2, Kit_TrackLevel3, Kit_TrackLevel4,
                                             Kit_TrackLevelFx};
        // The values are stored before the panel is made, so it has them to show from the start.
        for (int track = 0; track < 5; ++track)
            kit.setValueFromMachine(levelIds[track], levels[track] << 8, false);
        const int pans[] = {64, 20, 100, 64};
        for (int track = 0; track < 4; ++track)
            kit.getSound(track).setValueFromMachine(Sound_AmpPan, pans[track] << 8, false);
        rig.processor->getSettings().setValueFromMachine(Settings_TrackMute2, 256, false);

        MixerPanel panel(*rig.processor);
        panel.setHue(kMixerHue);
        panel.setSize(340, 296);
        rig.tick();
        const float peaks[] = {0.8f, 0.0f, 1.0f, 0.3f};
        for (size_t track = 0; track < 4; ++track)
        {
            // The peak is set by hand and the timer's callback called directly, so the picture
            // does not depend on a timer having run.
            panel.strips[track]->meter->pendingPeak = peaks[track];
            panel.strips[track]->meter->timerCallback();
        }
        widgets::testing::writePicture(panel, "level-mixer.png");
    }
    widgets::testing::ChangeMessageCounter::deliverPending();
    // The desktop must not keep a pointer to the local look and feel once this test returns.
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
