// The mixer's channel strips, the twenty-strip mixer and the mixer page on
// the Quillon II's own processor: the strips' layouts, their meters'
// subscriptions and levels from the sample publisher, their parameters both
// ways, their output choice in the plug-in state, the page that builds and
// binds its four sections with one shared dual-mono handle, and pictures of
// a strip, the mixer and the page.

#include "models/quillon2/editor/panels/MixerPanel.h"
#include "models/quillon2/editor/panels/MixerStrips.h"
#include "models/quillon2/editor/panels/MixerTab.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/SharedStateIdentifiers.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using gui_widgets::ChannelStrip;
using gui_widgets::ExternalInputChannelComponent;
using gui_widgets::PatternChannelComponent;
using gui_widgets::QLChannelComponent;
using gui_widgets::QLFXChannelComponent;
using testing::Quillon2Rig;
using Rect = juce::Rectangle<int>;

// Raw units in one whole step of a parameter. fromUnit multiplies by it and stored divides by it,
// so the tests can speak in steps: 70 goes in as 17920.
constexpr int kStep = 256;
// The group in which the strips' meters subscribe. Blocks have to be published to the same group
// to be heard.
constexpr int kGroup = editor_core::SamplePublisher::kOutputGroup;

juce::File pictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }

// The position in the list of bus names doubles as the bus number written to the routing. The box
// adds its entry for no output itself, so that one is not part of this list.
gui_widgets::OutputList outputList()
{
    gui_widgets::OutputList outputs;
    const auto names = getQuillon2BusNames();
    for (int bus = 0; bus < names.size(); ++bus)
        outputs.push_back({names[bus].toStdString(), bus});
    return outputs;
}

// A user's drag: away from the value silently, then to it with a message.
void userTurns(juce::Slider& slider, double to)
{
    // JUCE sends no notification when a slider is set to the value it already has. Going silently
    // to the other end first makes the second call a real change, even when the slider already
    // stands at the target.
    slider.setValue(to == slider.getMinimum() ? slider.getMaximum() : slider.getMinimum(), juce::dontSendNotification);
    slider.setValue(to, juce::sendNotificationSync);
}

// Flips the button and notifies inside the call, so its write can be checked on the next line
// without pumping messages. triggerClick would go through the message queue.
void userClicks(juce::Button& button) { button.setToggleState(!button.getToggleState(), juce::sendNotificationSync); }

// Builds strips and mixers on the rig's processor. sources gathers what a mixer needs, fromUnit
// and stored cover the two directions of a parameter, and publishUntilHeard sends audio to a
// meter. The components are handed references into the rig and have to be destroyed before it, as
// the locals of a test body are.
struct MixerTest : ::testing::Test
{
    MixerTest() { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    // The desktop does not own the look, which is a member here, so it has to be given back before
    // the member is destroyed.
    ~MixerTest() override { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }

    editor_core::SamplePublisher& publisher() { return rig.processor->getSamplePublisher(); }
    editor_core::PluginState& pluginState() { return *rig.processor->getPluginState(); }

    // Fewer sounds than tracks can be asked for, to see which sound the remaining tracks fall back
    // on. The sounds are plain pointers into the rig, and the factory captures this fixture.
    MixerPanel::Sources sources(int soundCount = MixerPanel::kTracks)
    {
        std::vector<editor_core::MachineDataObject*> sounds;
        for (int track = 0; track < soundCount; ++track)
            sounds.push_back(&rig.sound(track));
        return {[this](editor_core::MachineDataObject& data, const juce::Identifier& id) {
                    // The explicit conversion makes the lambda return the shared pointer to the
                    // interface and not the rig's own handle type.
                    return std::shared_ptr<GuiParameterIfc>(rig.make(data, id));
                },
                publisher(),
                pluginState(),
                outputList(),
                rig.kit(),
                rig.processor->getSettings(),
                rig.kit().getFx(),
                std::move(sounds)};
    }

    // A value as the unit reports it, shown after the next update tick.
    void fromUnit(editor_core::MachineDataObject& data, const juce::Identifier& id, int steps)
    {
        data.setValueFromMachine(id, steps * kStep, false);
        rig.tick();
    }
    // Gives whole steps: the division drops what lies below one, so a raw 10300 reads as 40. A
    // failed lookup is reported by the expectation and not by the result, since -1 / 256 is 0.
    static int stored(editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        int value = -1;
        EXPECT_TRUE(data.getValue(id, value)) << id.toString();
        return value / kStep;
    }

    // Both ways on one slider: a value from the unit moves it, and the
    // user's drag back to the first value's position stores that value.
    void expectSliderBothWays(juce::Slider& slider, editor_core::MachineDataObject& data, const juce::Identifier& id,
                              int first, int second)
    {
        SCOPED_TRACE(id.toString());
        fromUnit(data, id, first);
        // The position for the first value is taken from the slider itself, so the check needs to
        // know nothing about its range or scale.
        const double shown = slider.getValue();
        fromUnit(data, id, second);
        // The two values must differ and must not be clipped to the same end of the slider, or
        // this fails.
        EXPECT_NE(slider.getValue(), shown);
        userTurns(slider, shown);
        EXPECT_EQ(stored(data, id), first);
    }

    // An absent element gives no value at all, which keeps a channel that has no routing apart
    // from one routed to no output, stored as -2.
    std::optional<int> routingOf(int channel)
    {
        if (const auto element = pluginState().getArrayPropertyElement(foundation::ids::OutputBusRouting, channel))
            return static_cast<int>(*element);
        return std::nullopt;
    }

    // The test drives the publisher itself, its thread stopped: the
    // subscriptions made on the message thread are only queued, so the block
    // is handed over again, one pass after each, until the meter took a
    // peak, as the audio callback hands over every block. Nothing is left in
    // flight for the next strip's check.
    static bool publishUntilHeard(editor_core::SamplePublisher& samplePublisher, int source, int side,
                                  widgets::PlainLevelMeter& meter, float peak)
    {
        // The block is filled with half the peak, and the one sample that reaches it is negative.
        // A meter that took the first sample, an average or the signed maximum would miss the
        // expected value.
        std::vector<float> block(512, peak / 2);
        block[100] = -peak;
        for (int pass = 0; pass < 8; ++pass)
        {
            samplePublisher.publishSamples(kGroup, source, side, block.data(), static_cast<int>(block.size()));
            samplePublisher.runOnePass();
            // Comparing floats exactly works here because the peak is the magnitude of a sample
            // and not the result of a sum: -0.5f gives exactly 0.5f.
            if (meter.pendingPeak.load() == peak)
                return true;
        }
        // The number of passes is bounded, so a meter that hears nothing makes the caller's check
        // fail and does not hang the test.
        return false;
    }

    // Declared before the rig and therefore destroyed after it.
    widgets::LookAndFeelVostrel lookAndFeel;
    Quillon2Rig rig;
};

// Gives the strips from left to right: indexes 0 to 15 are the tracks, 16 to 18 the effects and 19
// the pattern. The channel tables and the layout test rely on this order.
std::vector<ChannelStrip*> allStrips(MixerPanel& mixer)
{
    std::vector<ChannelStrip*> strips;
    for (auto& s : mixer.trackStrips)
        strips.push_back(s.get());
    for (auto& s : mixer.effectStrips)
        strips.push_back(s.get());
    strips.push_back(mixer.patternStrip.get());
    return strips;
}

TEST_F(MixerTest, TrackStripRowsFromTheTitleDownAndTheMetersLeftOfTheFader)
{
    QLChannelComponent strip(publisher(), pluginState(), 3, "3", outputList());
    struct Case
    {
        const char* what;
        Rect size;
        std::vector<std::pair<juce::Component*, Rect>> expected;
    };
    // Below the title of 12 the rows are 16 high with gaps of 2, so they start at 14, 32, 50, 68
    // and 86. The two mute buttons share one row: 22 + 2 + 22 = 46. The fader runs from 106 to
    // 296, 4 short of the bottom. The meters' bounds overlap, but they start 4 px apart, more than
    // the thickness of 3 checked at the end.
    const Case cases[] = {
        {"50 x 300",
         {0, 0, 50, 300},
         {{&strip.nameLabel, {0, 0, 50, 12}},
          {&strip.audioToLabel, {2, 14, 46, 16}},
          {&strip.outputBox, {2, 32, 46, 16}},
          {&strip.solo, {2, 50, 46, 16}},
          {&strip.mute, {2, 68, 22, 16}},
          {&strip.patternMute, {26, 68, 22, 16}},
          {&strip.pan, {2, 86, 46, 16}},
          {&strip.volume, {19, 106, 12, 190}},
          {strip.meters[0].get(), {6, 106, 12, 190}},
          {strip.meters[1].get(), {10, 106, 12, 190}}}},
        {"under 12 high: the title takes it all",
         {0, 0, 50, 8},
         {{&strip.nameLabel, {0, 0, 50, 8}},
          {&strip.audioToLabel, {2, 10, 46, 0}},
          {&strip.solo, {2, 10, 46, 0}},
          {&strip.pan, {2, 10, 46, 0}}}},
        {"0 x 0", {0, 0, 0, 0}, {{&strip.nameLabel, {0, 0, 0, 0}}, {&strip.outputBox, {2, 2, 0, 0}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        strip.setBounds(c.size);
        for (const auto& [component, bounds] : c.expected)
            EXPECT_EQ(component->getBounds(), bounds) << component->getName();
        // Takes in the children that the table does not name, at each of its sizes.
        for (auto* child : strip.getChildren())
            EXPECT_TRUE(child->getWidth() >= 0 && child->getHeight() >= 0);
    }
    for (auto& meter : strip.meters)
        EXPECT_EQ(meter->meterThickness, 3);
}

TEST_F(MixerTest, TrackStripControlsAndColours)
{
    QLChannelComponent strip(publisher(), pluginState(), 3, "3", outputList());
    EXPECT_EQ(strip.nameLabel.getText(), "3");
    EXPECT_EQ(strip.audioToLabel.getText(), "Audio to:");
    EXPECT_FLOAT_EQ(strip.audioToLabel.getFont().getHeight(), 9.0f);
    EXPECT_EQ(strip.nameLabel.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ(strip.nameLabel.findColour(0x200111F), juce::Colours::transparentBlack);
    EXPECT_EQ(strip.nameLabel.findColour(0x200110E), juce::Colour(0xFFFAFAFA));
    // The two mute buttons carry the same text and differ by their colour, so a swap of the two
    // would show in the colour alone.
    const std::pair<widgets::ChannelButton*, std::pair<const char*, juce::uint32>> buttons[] = {
        {&strip.solo, {"Solo", 0xFFDF575E}}, {&strip.mute, {"M", 0xFFDF575E}}, {&strip.patternMute, {"M", 0xFFC4B4C4}}};
    for (const auto& [button, expected] : buttons)
    {
        EXPECT_EQ(button->getButtonText(), expected.first);
        EXPECT_EQ(button->onColour, juce::Colour(expected.second));
        EXPECT_TRUE(button->getClickingTogglesState());
        EXPECT_TRUE(button->isOpaque());
    }
    EXPECT_EQ(strip.pan.backgroundColour, paletteColour(strip, 9, 3));
    EXPECT_TRUE(strip.isOpaque());
    // The box lists every output of the host and "None".
    EXPECT_EQ(strip.outputBox.getEntries().size(), outputList().size() + 1);
}

TEST_F(MixerTest, PatternAndEffectStripRows)
{
    PatternChannelComponent pattern(publisher(), pluginState(), 0, "Pattern", outputList());
    QLFXChannelComponent effect(publisher(), pluginState(), 17, "Delay", outputList());
    pattern.setBounds(0, 0, 50, 300);
    effect.setBounds(0, 0, 50, 300);
    EXPECT_EQ(pattern.overdriveLabel.getText(), "OVDR");
    EXPECT_EQ(pattern.overdriveLabel.getBounds(), Rect(2, 50, 46, 16));
    EXPECT_EQ(pattern.overdrive.getBounds(), Rect(2, 68, 46, 24));
    // The casts bring both pointers to their common base, which the braced list needs to have a
    // single element type.
    for (ChannelStrip* strip : {static_cast<ChannelStrip*>(&pattern), static_cast<ChannelStrip*>(&effect)})
    {
        EXPECT_EQ(strip->outputBox.getBounds(), Rect(2, 32, 46, 16));
        EXPECT_EQ(strip->volume.getBounds(), Rect(19, 106, 12, 190));
        EXPECT_EQ(strip->meters[1]->getBounds(), Rect(10, 106, 12, 190));
    }
    // The effect strip has only the common children: rows 3 to 5 stay empty.
    EXPECT_EQ(effect.getNumChildComponents(), 6);
}

TEST_F(MixerTest, ThePatternStripsOverdriveKeepsItsHue)
{
    PatternChannelComponent pattern(publisher(), pluginState(), 0, "Pattern", outputList());
    EXPECT_EQ(pattern.overdrive.hue, 13);
    // None of these hues is 13, so an overdrive knob that took over the strip's hue would be
    // caught each time, while the meter is expected to follow.
    for (int hue : {4, 9, 15})
    {
        pattern.setHue(hue);
        EXPECT_EQ(pattern.hue, hue);
        EXPECT_EQ(pattern.meters[0]->hue, hue);
        EXPECT_EQ(pattern.overdrive.hue, 13);
    }
}

TEST_F(MixerTest, ExternalInputMetersOnePerInputChannel)
{
    // With the thread stopped, the passes run by the test are what handles the queued
    // subscriptions, and the channel count cannot change between two checks.
    publisher().stop();
    struct Case
    {
        std::vector<int> inputs;
        std::vector<int> subscribed;
    };
    // A meter listens to the side given by its input's number and not by its place in the list:
    // input 1 alone subscribes to side 1 and gets a single meter.
    for (const auto& c : {Case{{0, 1}, {0, 1}}, Case{{1}, {1}}})
    {
        auto strip = std::make_unique<ExternalInputChannelComponent>(publisher(), pluginState(), c.inputs, "IN",
                                                                     outputList());
        // Subscriptions are only queued when a strip is made, so the channels cannot be counted
        // before a pass has run.
        publisher().runOnePass();
        ASSERT_EQ(strip->meters.size(), c.subscribed.size());
        EXPECT_EQ(publisher().getNumChannels(kGroup), static_cast<int>(c.subscribed.size()));
        // The external input is source 20, following the sources 0 to 19 of the mixer's own
        // strips.
        for (int side : c.subscribed)
            EXPECT_TRUE(publisher().hasChannel(kGroup, 20, side)) << side;
        // Destroying the strip queues the end of its subscriptions in the same way, so a further
        // pass is needed before the count is back at 0.
        strip.reset();
        publisher().runOnePass();
        EXPECT_EQ(publisher().getNumChannels(kGroup), 0);
    }
}

TEST_F(MixerTest, ExternalInputLayoutKeepsThreeBackgroundAreas)
{
    ExternalInputChannelComponent strip(publisher(), pluginState(), {0, 1}, "IN", outputList());
    strip.setBounds(0, 0, 102, 300);
    // Title 14 high; halves of 50 from y 16, 284 high.
    EXPECT_EQ(strip.backgroundAreas, (std::vector<Rect>{{0, 0, 102, 14}, {0, 16, 50, 284}, {52, 16, 50, 284}}));
    EXPECT_EQ(strip.nameLabel.getBounds(), Rect(0, 0, 102, 14));
    // The left half repeats the rows of a track strip, each 4 px further down: the output box is
    // at 36 instead of 32, the pan at 90 instead of 86, the fader at 110 instead of 106.
    EXPECT_EQ(strip.audioToLabel.getBounds(), Rect(2, 18, 46, 16));
    EXPECT_EQ(strip.outputBox.getBounds(), Rect(2, 36, 46, 16));
    EXPECT_EQ(strip.pan.getBounds(), Rect(2, 90, 46, 16));
    EXPECT_EQ(strip.volume.getBounds(), Rect(19, 110, 12, 186));
    EXPECT_EQ(strip.meters[0]->getBounds(), Rect(6, 110, 12, 186));
    EXPECT_EQ(strip.meters[1]->getBounds(), Rect(10, 110, 12, 186));
    // The sends stand in the right half at intervals of 40, starting at 20: a label of 12 with its
    // control of 24 directly below.
    const std::pair<juce::Component*, Rect> sends[] = {
        {&strip.chorusLabel, {52, 20, 50, 12}}, {&strip.chorusSend, {52, 32, 50, 24}},
        {&strip.delayLabel, {52, 60, 50, 12}},  {&strip.delaySend, {52, 72, 50, 24}},
        {&strip.reverbLabel, {52, 100, 50, 12}}, {&strip.reverbSend, {52, 112, 50, 24}}};
    for (const auto& [component, bounds] : sends)
        EXPECT_EQ(component->getBounds(), bounds);

    // The full size comes back after 0 x 0. The areas have to be replaced at each layout and not
    // added to, so their number stays at three.
    for (const Rect size : {Rect(0, 0, 60, 40), Rect(0, 0, 0, 0), Rect(0, 0, 102, 300)})
    {
        strip.setBounds(size);
        EXPECT_EQ(strip.backgroundAreas.size(), 3u);
        for (auto* child : strip.getChildren())
            EXPECT_TRUE(child->getWidth() >= 0 && child->getHeight() >= 0);
    }
}

TEST_F(MixerTest, ExternalInputControlsBothWays)
{
    ExternalInputChannelComponent strip(publisher(), pluginState(), {0, 1}, "IN", outputList());
    auto& fx = rig.kit().getFx();
    // The handles are passed by position, so two swapped ones would still compile. Driving each
    // control by its own identifier below brings such a swap to light.
    strip.bindParameters(rig.make(fx, FX_ExtInInputLevel1), rig.make(fx, FX_ExtInInputPan1),
                         rig.make(fx, FX_ExtInChorusSend1), rig.make(fx, FX_ExtInDelaySend1),
                         rig.make(fx, FX_ExtInReverbSend1));
    const std::pair<juce::Slider*, juce::Identifier> controls[] = {{&strip.volume, FX_ExtInInputLevel1},
                                                                   {&strip.pan, FX_ExtInInputPan1},
                                                                   {&strip.chorusSend, FX_ExtInChorusSend1},
                                                                   {&strip.delaySend, FX_ExtInDelaySend1},
                                                                   {&strip.reverbSend, FX_ExtInReverbSend1}};
    for (const auto& [slider, id] : controls)
        expectSliderBothWays(*slider, fx, id, 70, 90);
}

TEST_F(MixerTest, TrackStripControlsBothWays)
{
    constexpr int track = 4;
    // Parameters count tracks from 0, while the publisher's channels and the titles count from 1:
    // track 4 is channel 5.
    QLChannelComponent strip(publisher(), pluginState(), track + 1, "5", outputList());
    auto& kit = rig.kit();
    auto& settings = rig.processor->getSettings();
    auto& sound = rig.sound(track);
    const auto level = getTrackLevelIdentifier(track);
    const auto mute = editor_core::getTrackMuteIdentifier(track, kTrackCount);
    const auto patternMute = getTrackPatternMuteIdentifier(track);
    const auto solo = editor_core::getTrackSoloIdentifier(track, kTrackCount);
    // The handles come from three data objects: level and pattern mute from the kit, mute and solo
    // from the settings, and the pan from the track's sound.
    strip.bindParameters(rig.make(kit, level), rig.make(settings, mute), rig.make(sound, Sound_AmpPan),
                         rig.make(kit, patternMute), rig.make(settings, solo));

    const std::pair<juce::Slider*, std::pair<editor_core::MachineDataObject*, juce::Identifier>> sliders[] = {
        {&strip.volume, {&kit, level}}, {&strip.pan, {&sound, Sound_AmpPan}}};
    for (const auto& [slider, where] : sliders)
        expectSliderBothWays(*slider, *where.first, where.second, 40, 100);

    const std::pair<juce::Button*, std::pair<editor_core::MachineDataObject*, juce::Identifier>> buttons[] = {
        {&strip.mute, {&settings, mute}}, {&strip.patternMute, {&kit, patternMute}}, {&strip.solo, {&settings, solo}}};
    for (const auto& [button, where] : buttons)
    {
        SCOPED_TRACE(where.second.toString());
        fromUnit(*where.first, where.second, 1);
        EXPECT_TRUE(button->getToggleState());
        // Ends at 0, so the 1 found after the click can only come from the click.
        fromUnit(*where.first, where.second, 0);
        EXPECT_FALSE(button->getToggleState());
        userClicks(*button);
        EXPECT_EQ(stored(*where.first, where.second), 1);
    }
}

TEST_F(MixerTest, TwentyStripsWithTheirTitlesNamesAndChannels)
{
    // Stopped so that the subscriptions take effect in the passes run below and can be counted.
    publisher().stop();
    auto mixer = std::make_unique<MixerPanel>(sources());
    ASSERT_EQ(mixer->trackStrips.size(), 16u);
    ASSERT_EQ(mixer->effectStrips.size(), 3u);
    ASSERT_NE(mixer->patternStrip, nullptr);
    for (int i = 0; i < 16; ++i)
    {
        auto& strip = *mixer->trackStrips[static_cast<std::size_t>(i)];
        EXPECT_EQ(strip.nameLabel.getText(), juce::String(i + 1));
        // The component's name is the track counted from 0, the title beside it the same track
        // counted from 1.
        EXPECT_EQ(strip.getName(), juce::String(i));
        EXPECT_EQ(strip.getComponentID(), "MixerChannel");
        EXPECT_EQ(strip.getParentComponent(), mixer.get());
    }
    const char* effects[] = {"Delay", "Reverb", "Chorus"};
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(mixer->effectStrips[k]->nameLabel.getText(), effects[k]);
    EXPECT_EQ(mixer->patternStrip->nameLabel.getText(), "Pattern");

    // Each strip's two meters hear their source's two sides: tracks 1 to 16,
    // the returns 17 to 19 and the pattern 0.
    publisher().runOnePass();
    // Twenty strips with two sides each.
    EXPECT_EQ(publisher().getNumChannels(kGroup), 40);
    for (int source = 0; source < 20; ++source)
        for (int side : {0, 1})
            EXPECT_TRUE(publisher().hasChannel(kGroup, source, side)) << source << " " << side;
    mixer.reset();
    publisher().runOnePass();
    EXPECT_EQ(publisher().getNumChannels(kGroup), 0);
}

// Uses three sounds for sixteen tracks, so the strips from the fourth on have no sound of their
// own.
TEST_F(MixerTest, EveryStripFollowsItsParametersAndMissingTracksPanWithTheLastSound)
{
    constexpr int sounds = 3;
    MixerPanel mixer(sources(sounds));
    auto& kit = rig.kit();
    auto& fx = kit.getFx();
    for (int track = 0; track < 16; ++track)
    {
        SCOPED_TRACE(track);
        auto& strip = *mixer.trackStrips[static_cast<std::size_t>(track)];
        // Each track gets a value of its own, so a strip bound to its neighbour's level would show
        // the wrong step.
        fromUnit(kit, getTrackLevelIdentifier(track), 10 + track);
        // Dividing by the slider's interval turns its value back into whole steps.
        EXPECT_EQ(strip.volume.getValue() / strip.volume.getInterval(), 10 + track);
        fromUnit(rig.processor->getSettings(), editor_core::getTrackSoloIdentifier(track, kTrackCount), 1);
        EXPECT_TRUE(strip.solo.getToggleState());
    }
    // One pan for the first three tracks each; the others all follow the
    // third track's sound.
    for (int track = 0; track < sounds; ++track)
        fromUnit(rig.sound(track), Sound_AmpPan, 20 + track);
    // This sound was not handed to the mixer. Strip 5 has to stay with the third sound's value,
    // 22, and not move to 90.
    fromUnit(rig.sound(5), Sound_AmpPan, 90);
    const double lastSoundsPan = mixer.trackStrips[2]->pan.getValue();
    // Makes sure that the neighbouring sounds' pans really differ; otherwise the comparison below
    // could pass with the wrong sound.
    EXPECT_NE(mixer.trackStrips[1]->pan.getValue(), lastSoundsPan);
    for (int track = sounds; track < 16; ++track)
        EXPECT_EQ(mixer.trackStrips[static_cast<std::size_t>(track)]->pan.getValue(), lastSoundsPan) << track;
    // Strip 12 follows the third sound, so the drag has to be stored there. The position borrowed
    // from strip 0 stands for step 20.
    userTurns(mixer.trackStrips[12]->pan, mixer.trackStrips[0]->pan.getValue());
    EXPECT_EQ(stored(rig.sound(2), Sound_AmpPan), 20);

    const std::pair<juce::Slider*, juce::Identifier> fxControls[] = {
        {&mixer.effectStrips[0]->volume, FX_DelayMixLevel},
        {&mixer.effectStrips[1]->volume, FX_ReverbMixVolume},
        {&mixer.effectStrips[2]->volume, FX_ChorusMixVolume},
        {&mixer.patternStrip->volume, FX_MasterLevel},
        {&mixer.patternStrip->overdrive, FX_MasterOverdrive}};
    for (const auto& [slider, id] : fxControls)
        expectSliderBothWays(*slider, fx, id, 30, 60);
}

TEST_F(MixerTest, EachStripsRoutingBoxWritesItsChannelsRouting)
{
    MixerPanel mixer(sources());
    const std::vector<ChannelStrip*> strips = allStrips(mixer);
    // The publisher's channel of each strip in the order of allStrips: the tracks are 1 to 16, the
    // effects 17 to 19, and the pattern, last in the row, is channel 0.
    const int channels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0};
    for (std::size_t k = 0; k < strips.size(); ++k)
    {
        const int channel = channels[k];
        SCOPED_TRACE(channel);
        // Bus (channel + 3) mod 21, then "None".
        const int bus = (channel + 3) % 21;
        // Each channel gets a different bus, and both ends are reached: channel 17 goes to bus 20
        // and channel 18 wraps round to bus 0. Item ids are one above the bus, as id 0 means no
        // selection in a combo box.
        strips[k]->outputBox.comboBox.setSelectedId(bus + 1, juce::sendNotificationSync);
        EXPECT_EQ(routingOf(channel), bus);
        strips[k]->outputBox.comboBox.setSelectedId(PluginRoutingHelper::kNoneItemId, juce::sendNotificationSync);
        // Choosing no output stores -2 for the channel; the element stays in the state.
        EXPECT_EQ(routingOf(channel), -2);
    }
}

TEST_F(MixerTest, BlocksHandedToThePublisherMoveTheirStripsMeter)
{
    publisher().stop();
    MixerPanel mixer(sources());
    const std::vector<ChannelStrip*> strips = allStrips(mixer);
    const int channels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0};
    // Takes the first track, one from the middle, the last track, the first effect and the
    // pattern, so both sides of each border between the groups of strips are covered.
    for (const std::size_t k : {std::size_t{0}, std::size_t{9}, std::size_t{15}, std::size_t{16}, std::size_t{19}})
    {
        for (const int side : {0, 1})
        {
            SCOPED_TRACE(::testing::Message() << "strip " << k << " side " << side);
            // Peaks from the round before are cleared first, as one left waiting in another meter
            // would look like a block that reached the wrong strip.
            for (auto* strip : strips)
                for (auto& meter : strip->meters)
                    meter->pendingPeak = 0.0f;
            auto& meter = *strips[k]->meters[static_cast<std::size_t>(side)];
            ASSERT_TRUE(publishUntilHeard(publisher(), channels[k], side, meter, 0.5f));
            // Looks at all the other meters, including the other side of the same strip, so a
            // block sent to several of them is caught.
            for (std::size_t other = 0; other < strips.size(); ++other)
                for (int s : {0, 1})
                {
                    if (other != k || s != side)
                    {
                        EXPECT_EQ(strips[other]->meters[static_cast<std::size_t>(s)]->pendingPeak.load(), 0.0f)
                            << other << " " << s;
                    }
                }
            // The display takes the peak at its next update.
            meter.timerCallback();
            EXPECT_GT(meter.meter->level, 0.0f);
        }
    }
}

TEST_F(MixerTest, MixerLayoutByCells)
{
    MixerPanel mixer(sources());
    const auto strips = allStrips(mixer);
    struct Case
    {
        int width, height;
        int cell;
    };
    // A cell is (width - 16) / 20 in whole pixels: 1000 / 20 = 50, and 956 / 20 = 47 with the rest
    // left over at the right. A strip is 4 narrower than its cell, so a cell of 4 leaves no width,
    // and sizes stop at 0 and do not go negative.
    for (const auto& c : {Case{1016, 300, 50}, Case{972, 246, 47}, Case{100, 50, 4}, Case{0, 0, 0}})
    {
        SCOPED_TRACE(c.width);
        mixer.setSize(c.width, c.height);
        for (std::size_t k = 0; k < strips.size(); ++k)
            EXPECT_EQ(strips[k]->getBounds(), Rect(8 + c.cell * static_cast<int>(k) + 2, 10, std::max(c.cell - 4, 0),
                                                   std::max(c.height - 20, 0)))
                << k;
    }
    mixer.setSize(1016, 300);
    // The last strip written out in plain numbers, 8 + 19 * 50 + 2 = 960, as a check on the
    // formula used in the loop.
    EXPECT_EQ(strips[19]->getX(), 960);
    EXPECT_EQ(strips[19]->getWidth(), 46);
}

// Adds the page's sources to the mixer's and counts the parameter handles that the page asks for,
// so a test can tell a shared handle from several made for the same parameter.
struct MixerTabTest : MixerTest
{
    // The mixer's sources, with a factory that counts the handles it makes.
    MixerTab::Sources tabSources(int soundCount = MixerPanel::kTracks)
    {
        MixerTab::Sources tab{sources(soundCount), *rig.processor,
                              gui_widgets::makeReductionProvider(rig.processor->getRealtimeStates())};
        // The capture copies the original factory before the assignment replaces it; calling
        // tab.makeParameter from inside the lambda would call the lambda itself. The lambda also
        // keeps a pointer to this fixture, which therefore has to outlive the page.
        tab.makeParameter = [this, make = tab.makeParameter](editor_core::MachineDataObject& data,
                                                              const juce::Identifier& id) {
            // A key that is not there yet starts at 0, so the first handle counts as 1.
            ++made[{&data, id.toString().toStdString()}];
            return make(data, id);
        };
        return tab;
    }

    // Searches without adding an entry, so asking about a parameter leaves the counts as they
    // were.
    int handlesMade(editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        const auto found = made.find({&data, id.toString().toStdString()});
        return found == made.end() ? 0 : found->second;
    }

    // An unknown id throws from at, which ends the test there and hands out no empty entry. The
    // ids 0 to 15 are the tracks; the inputs have ids named by the routing panel.
    gui_widgets::RoutingButtons::RoutingButton& routingButton(MixerTab& tab, std::uint64_t id)
    {
        return *tab.compressorRouting.matrix.buttonsById.at(id).button;
    }

    // Handles the tab's factory made, per data object and identifier.
    std::map<std::pair<editor_core::MachineDataObject*, std::string>, int> made;
};

TEST_F(MixerTabTest, SectionsInOrderWithTheirTitlesHuesAndBuiltContents)
{
    MixerTab tab(tabSources());
    const std::pair<vostrel::StaticPanel*, std::pair<const char*, vostrel::Panel*>> sections[] = {
        {&tab.mixerSection, {"MIXER", &tab.mixer}},
        {&tab.compressorRoutingSection, {"COMPRESSOR ROUTING", &tab.compressorRouting}},
        {&tab.compressorSection, {"COMPRESSOR", &tab.compressor}},
        {&tab.externalInputSection, {"EXT-IN", &tab.externalInput}}};
    const int hues[] = {9, 12, 12, 16};
    for (std::size_t k = 0; k < 4; ++k)
    {
        const auto& [section, expected] = sections[k];
        SCOPED_TRACE(expected.first);
        EXPECT_EQ(section->heading.getText(), expected.first);
        EXPECT_EQ(section->getContent(), expected.second);
        EXPECT_EQ(expected.second->hue, hues[k]);
        EXPECT_EQ(tab.getIndexOfChildComponent(section), static_cast<int>(k));
    }
    // The switch lies inside the external input section's bounds. JUCE paints later children over
    // earlier ones, so it has to follow the sections to stay visible and to receive clicks.
    EXPECT_EQ(tab.getIndexOfChildComponent(&tab.dualMonoButton), 4);
    EXPECT_EQ(tab.dualMonoButton.getButtonText(), "Dual Mono");
    EXPECT_EQ(tab.dualMonoButton.hue, 15);
    EXPECT_FALSE(tab.dualMonoButton.isOpaque());
    EXPECT_EQ(tab.dualMonoButton.findColour(0x2306506), juce::Colours::transparentBlack);
    EXPECT_EQ(tab.mixer.trackStrips.size(), 16u);
    EXPECT_EQ(tab.compressorRouting.matrix.buttonsById.size(), 19u);
}

TEST_F(MixerTabTest, LayoutOfTheSectionsAndTheSwitch)
{
    MixerTab tab(tabSources());
    struct Case
    {
        int width, height;
        Rect routing, compressor, externalInput, mixer, button;
    };
    // The margins and the gaps are 4: the compressor starts at 4 + 524 + 4 = 532 and ends at 1196,
    // and the lower row starts at 4 + 246 + 4 = 254. The switch sits 3 below the top of its
    // section, at 257, and ends 16 before the section's right edge. At 0 x 0 the positions remain
    // and the sizes are 0.
    const Case cases[] = {
        {1200, 700, {4, 4, 524, 246}, {532, 4, 664, 246}, {4, 254, 216, 442}, {224, 254, 972, 442},
         {122, 257, 82, 19}},
        {0, 0, {4, 4, 0, 0}, {4, 4, 0, 0}, {4, 4, 0, 0}, {4, 4, 0, 0}, {4, 7, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        tab.setSize(c.width, c.height);
        EXPECT_EQ(tab.compressorRoutingSection.getBounds(), c.routing);
        EXPECT_EQ(tab.compressorSection.getBounds(), c.compressor);
        EXPECT_EQ(tab.externalInputSection.getBounds(), c.externalInput);
        EXPECT_EQ(tab.mixerSection.getBounds(), c.mixer);
        EXPECT_EQ(tab.dualMonoButton.getBounds(), c.button);
    }
}

// The unit's value, then the user's click on the switch: each time the
// switch, the routing's input pair, the compressor's source list and the
// inputs' strips all show the same mode.
TEST_F(MixerTabTest, DualMonoBothWaysReachesTheRoutingTheCompressorAndTheInputs)
{
    MixerTab tab(tabSources());
    auto& fx = rig.kit().getFx();
    // The switch, the routing, the compressor and the inputs work on one handle. A part that asked
    // for its own would raise this count.
    EXPECT_EQ(handlesMade(fx, FX_ExtInDualMono), 1);

    const auto expectMode = [&](bool dualMono) {
        SCOPED_TRACE(dualMono);
        EXPECT_EQ(tab.dualMonoButton.getToggleState(), dualMono);
        // Linked as one stereo pair, the inputs' buttons show the paired state.
        EXPECT_EQ(routingButton(tab, gui_widgets::CompressorRoutingPanel::kLeftInputId).state, dualMono ? 0 : 1);
        EXPECT_EQ(routingButton(tab, gui_widgets::CompressorRoutingPanel::kRightInputId).state, dualMono ? 0 : 1);
        auto& box = tab.compressor.sidechainSourceBox;
        // In dual mono the pair's single entry becomes two, so the list grows from 19 to 20, and
        // index 18 changes from the pair to the left input. A failing ASSERT leaves this lambda
        // only; the test goes on with its next step.
        ASSERT_EQ(box.getNumItems(), dualMono ? 20 : 19);
        EXPECT_EQ(box.getItemText(18), dualMono ? "IN L" : "IN L/R");
        EXPECT_EQ(tab.externalInput.getStereoStrip().isVisible(), !dualMono);
        EXPECT_EQ(tab.externalInput.getLeftStrip().isVisible(), dualMono);
        EXPECT_EQ(tab.externalInput.getRightStrip().isVisible(), dualMono);
    };

    // Ends with the mode on, so the first click below has to store 0.
    for (const int value : {1, 0, 1})
    {
        fromUnit(fx, FX_ExtInDualMono, value);
        expectMode(value == 1);
    }
    for (const int expected : {0, 1})
    {
        userClicks(tab.dualMonoButton);
        EXPECT_EQ(stored(fx, FX_ExtInDualMono), expected);
        // The click has written the value; the tick then brings it to the other parts of the page,
        // which is why the mode is checked after it.
        rig.tick();
        expectMode(expected == 1);
    }
}

TEST_F(MixerTabTest, TheRoutingHearsEachTracksSoundAndTheLastOnePastTheKitsSounds)
{
    constexpr int sounds = 3;
    MixerTab tab(tabSources(sounds));
    // One handle per sound and not per track: the third sound serves the tracks 2 to 15 and is
    // still asked for once.
    for (int sound = 0; sound < sounds; ++sound)
        EXPECT_EQ(handlesMade(rig.sound(sound), Sound_MachineType), 1) << sound;
    EXPECT_EQ(handlesMade(rig.sound(sounds), Sound_MachineType), 0);

    constexpr int midi = MixerTab::kMidiMachineType;
    // Sound 1 belongs to track 1 alone, while sound 2 stands for the tracks 2 to 15. With both on
    // the MIDI machine, track 0 is the one left in state 0, and the others show state 2.
    rig.sound(1).setValueFromMachine(Sound_MachineType, midi, false);
    rig.sound(2).setValueFromMachine(Sound_MachineType, midi, false);
    rig.tick();
    for (std::uint64_t track = 0; track < 16; ++track)
        EXPECT_EQ(routingButton(tab, track).state, track == 0 ? 0 : 2) << track;
    // Takes the third sound off the MIDI machine, which frees the tracks 2 to 15 together and
    // leaves track 1 as the only one in state 2.
    rig.sound(2).setValueFromMachine(Sound_MachineType, 0, false);
    rig.tick();
    for (std::uint64_t track = 0; track < 16; ++track)
        EXPECT_EQ(routingButton(tab, track).state, track == 1 ? 2 : 0) << track;
}

// The unit's signed compressor value over 29000 is full reduction; the
// meter takes it at its next tick.
TEST_F(MixerTabTest, TheCompressorMeterShowsTheUnitsReduction)
{
    MixerTab tab(tabSources());
    // The meter needs a real height, as the last check compares its bar with it.
    tab.setSize(1200, 700);
    struct Case
    {
        std::uint16_t reported;
        float level;
    };
    // 14500 / 29000 gives 0.5. The values 30000 and 32767 would come out above 1 and are held at
    // 1. The 0 at the end shows that the meter also comes down again.
    for (const auto& c : {Case{14500, 0.5f}, Case{29000, 1.0f}, Case{30000, 1.0f}, Case{32767, 1.0f}, Case{0, 0.0f}})
    {
        SCOPED_TRACE(c.reported);
        rig.processor->getRealtimeStates().packetValue = c.reported;
        tab.compressor.timerCallback();
        EXPECT_FLOAT_EQ(tab.compressor.meter.getLevel(), c.level);
    }
    rig.processor->getRealtimeStates().packetValue = 30000;
    tab.compressor.timerCallback();
    // At full reduction the bar covers the whole height of the meter.
    EXPECT_EQ(tab.compressor.meter.barHeight(), tab.compressor.meter.getHeight());
}

TEST_F(MixerTabTest, TheCompressorAndInputsControlsReachTheFxObject)
{
    MixerTab tab(tabSources());
    auto& fx = rig.kit().getFx();
    // The stereo strip works on the parameters of the first input and the right strip on those of
    // the second. Both are driven without choosing a mode first, so the bindings must not depend
    // on which strip is showing.
    const std::pair<juce::Slider*, juce::Identifier> controls[] = {
        {&tab.compressor.thresholdKnob, FX_CompressorThreshold},
        {&tab.compressor.releaseKnob, FX_CompressorRelease},
        {&tab.compressor.dryWetKnob, FX_CompressorDryWetMix},
        {&tab.externalInput.getStereoStrip().volume, FX_ExtInInputLevel1},
        {&tab.externalInput.getRightStrip().reverbSend, FX_ExtInReverbSend2}};
    for (const auto& [slider, id] : controls)
        expectSliderBothWays(*slider, fx, id, 30, 90);
}

// Values that tell the strips apart, told after the strips are bound.
void showPictureValues(MixerTest& test)
{
    auto& rig = test.rig;
    auto& settings = rig.processor->getSettings();
    for (int track = 0; track < 16; ++track)
    {
        // Levels climb from 60 to 120 over the sixteen tracks.
        test.fromUnit(rig.kit(), getTrackLevelIdentifier(track), 60 + 4 * track);
        // The pan repeats every five tracks: 16, 40, 64, 88 and 112, evenly spread around 64.
        test.fromUnit(rig.sound(track), Sound_AmpPan, 64 + (track % 5 - 2) * 24);
    }
    test.fromUnit(settings, editor_core::getTrackMuteIdentifier(2, kTrackCount), 1);
    test.fromUnit(settings, editor_core::getTrackSoloIdentifier(5, kTrackCount), 1);
    test.fromUnit(rig.kit(), getTrackPatternMuteIdentifier(7), 1);
    test.fromUnit(rig.kit().getFx(), FX_MasterOverdrive, 40);
    for (const auto& id : {FX_DelayMixLevel, FX_ReverbMixVolume, FX_ChorusMixVolume, FX_MasterLevel})
        test.fromUnit(rig.kit().getFx(), id, 90);
}

// Each meter as a block of its level had reached it.
void lightMeters(const std::vector<ChannelStrip*>& strips)
{
    for (std::size_t k = 0; k < strips.size(); ++k)
        for (std::size_t side = 0; side < strips[k]->meters.size(); ++side)
        {
            auto& meter = *strips[k]->meters[side];
            // The peaks rise along the row and stay below full scale: the last strip's second side
            // gets 0.3 + 0.38 + 0.05 = 0.73. The two sides differ by 0.05, so a swapped pair can
            // be seen.
            meter.pendingPeak = 0.3f + 0.02f * static_cast<float>(k) + 0.05f * static_cast<float>(side);
            // The peak only waits in the meter until its next update, so the update is run here to
            // have the level drawn.
            meter.timerCallback();
        }
}

TEST_F(MixerTabTest, Pictures)
{
    {
        QLChannelComponent strip(publisher(), pluginState(), 3, "3", outputList());
        auto& settings = rig.processor->getSettings();
        // Track index 2 belongs to channel 3. showPictureValues mutes this very track, so the
        // picture shows the mute button lit, with the level at 60 + 8 = 68 and the pan at 64.
        strip.bindParameters(rig.make(rig.kit(), getTrackLevelIdentifier(2)),
                             rig.make(settings, editor_core::getTrackMuteIdentifier(2, kTrackCount)),
                             rig.make(rig.sound(2), Sound_AmpPan),
                             rig.make(rig.kit(), getTrackPatternMuteIdentifier(2)),
                             rig.make(settings, editor_core::getTrackSoloIdentifier(2, kTrackCount)));
        strip.setBounds(0, 0, 50, 300);
        // Has to come after the handles are bound, as the values are told to controls that already
        // listen.
        showPictureValues(*this);
        lightMeters({&strip});
        testsupport::writeAndCheckPicture(strip, pictureFolder(), "mixer-strip.png");
    }
    {
        ExternalInputChannelComponent strip(publisher(), pluginState(), {0, 1}, "EXT IN", outputList());
        auto& fx = rig.kit().getFx();
        strip.bindParameters(rig.make(fx, FX_ExtInInputLevel1), rig.make(fx, FX_ExtInInputPan1),
                             rig.make(fx, FX_ExtInChorusSend1), rig.make(fx, FX_ExtInDelaySend1),
                             rig.make(fx, FX_ExtInReverbSend1));
        strip.setHue(16);
        strip.setBounds(0, 0, 102, 300);
        fromUnit(fx, FX_ExtInInputLevel1, 100);
        fromUnit(fx, FX_ExtInChorusSend1, 30);
        fromUnit(fx, FX_ExtInReverbSend1, 70);
        // The external input's meters get the same peak on both sides, followed by the update that
        // takes it over.
        for (auto& meter : strip.meters)
        {
            meter->pendingPeak = 0.5f;
            meter->timerCallback();
        }
        testsupport::writeAndCheckPicture(strip, pictureFolder(), "mixer-external-input-strip.png");
    }
    {
        MixerPanel mixer(sources());
        mixer.setBounds(0, 0, 1016, 300);
        showPictureValues(*this);
        lightMeters(allStrips(mixer));
        FilledPanel back;
        back.setBounds(mixer.getBounds());
        // The picture is taken of this parent, so it shows behind whatever the mixer leaves
        // unpainted. Adding the mixer passes no ownership; the parent is declared later, so it is
        // destroyed first and lets go of the mixer while that still exists.
        back.addAndMakeVisible(mixer);
        testsupport::writeAndCheckPicture(back, pictureFolder(), "mixer-panel.png");
    }
    {
        MixerTab tab(tabSources());
        tab.setSize(1200, 600);
        showPictureValues(*this);
        auto& fx = rig.kit().getFx();
        fromUnit(fx, FX_ExtInDualMono, 1);
        // A bit mask and not a count of steps, so it goes in raw; fromUnit would multiply it by
        // 256 and shift its bits. 0x50005 has the bits 0, 2, 16 and 18 set. The tick of the
        // fromUnit calls below delivers it together with the machine type.
        fx.setValueFromMachine(FX_IdCompressorRoutingMask, 0x50005, false);
        rig.sound(7).setValueFromMachine(Sound_MachineType, MixerTab::kMidiMachineType, false);
        for (const auto& id : {FX_CompressorThreshold, FX_CompressorRatio, FX_CompressorMakeupGain,
                               FX_ExtInInputLevel1, FX_ExtInInputLevel2, FX_ExtInChorusSend2})
            fromUnit(fx, id, 80);
        lightMeters(allStrips(tab.mixer));
        // Half of 29000, so the compressor's meter is drawn at half reduction once its timer has
        // run.
        rig.processor->getRealtimeStates().packetValue = 14500;
        tab.compressor.timerCallback();
        testsupport::writeAndCheckPicture(tab, pictureFolder(), "mixer-tab.png");
    }
}
} // namespace
} // namespace linqora::quillon2
