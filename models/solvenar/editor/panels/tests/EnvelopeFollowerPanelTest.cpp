// The envelope follower panel: the packed mode word both ways, the filter
// graph's drag, the trigger lamp on the components' clock, its layout and
// its picture.

#include "models/solvenar/editor/panels/EnvelopeFollowerPanel.h"
#include "models/solvenar/editor/panels/tests/PanelTesting.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/components/ComponentClock.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <optional>

namespace linqora::solvenar
{
namespace
{
// Tests an envelope follower panel with a clock that the tests set by hand, so that the lamp's
// timing does not depend on real time. Control changes are checked in the sound's stored words,
// and words sent through the rig are checked on the controls. Mode and gain share one word, so a
// change to either has to be combined with the other's current value. Samples reach the lamp
// through a subscriber and show on it at the next timer callback.
struct EnvelopeFollower : ::testing::Test
{
    testing::ScopedLookAndFeel lookAndFeel;
    testing::SolvenarRig rig;
    int64_t nowMs = 5000;
    // Reads nowMs at each call, so a test moves time by assigning to that member. It is built
    // before the panel, which therefore starts out under the test's clock.
    editor_components::ScopedComponentClock clock{{}, [this] { return nowMs; }};
    EnvelopeFollowerPanel panel{*rig.processor, rig.sound()};

    EnvelopeFollower()
    {
        panel.bindParameters();
        panel.setHue(12);
        panel.setBounds(0, 0, 644, 184);
        rig.tick();
    }
    Solvenar::Sound& sound() { return rig.sound(); }
    std::optional<int> stored(const juce::Identifier& id) { return testing::SolvenarRig::stored(sound(), id); }
    // Turns the stored raw word back into the number that the panel works with.
    int shown(const juce::Identifier& id) { return sound().unscaleValue(id, stored(id).value_or(-1)); }
};

TEST_F(EnvelopeFollower, TheModeWordShowsModeAndGain)
{
    struct Case
    {
        int value;
        int item;
        int gain;
        juce::String gainText;
    };
    // The word is mode * 42 + gain, and the box's items count from 1. 125 = 2 * 42 + 41 gives item
    // 3 with gain 41, and the text shows 1.5 per step, so 61.5. 84 is the first word of the third
    // mode, with gain 0.
    for (const auto& c : {Case{0, 1, 0, "0.0"}, Case{52, 2, 10, "15.0"}, Case{84, 3, 0, "0.0"},
                          Case{125, 3, 41, "61.5"}})
    {
        SCOPED_TRACE(c.value);
        rig.fromUnit(sound(), Preset_EnvMode, sound().scaleValue(Preset_EnvMode, c.value));
        EXPECT_EQ(panel.modeBox.getSelectedId(), c.item);
        EXPECT_EQ(panel.gainKnob.getValue(), c.gain);
        EXPECT_EQ(panel.gainKnob.textFunction(c.gain), c.gainText);
        EXPECT_EQ(shown(Preset_EnvMode), c.value) << "nothing written back";
    }
}

// The Solvenar's one high-resolution fader, the trigger level: a typed
// number is an 8.8 number of its raw word, held within 0..0x7F00.
TEST_F(EnvelopeFollower, TypedTriggerLevelsLandWhereTyped)
{
    struct Case
    {
        const char* typed;
        int stored;
    };
    // The typed number is multiplied by 256 and loses its fraction: 12.345 * 256 = 3160.32 is
    // stored as 3160. 500 would exceed the range and stops at 0x7F00, which is 127 * 256.
    for (const auto& c : {Case{"12.345", 3160}, Case{"60", 60 * 256}, Case{"500", 0x7F00}, Case{"-3", 0}})
    {
        SCOPED_TRACE(c.typed);
        // Each case starts from a level that none of them expects, so a typed number that was
        // ignored would show.
        rig.fromUnit(sound(), Preset_EnvThreshold, 0x2000);
        panel.triggerLevel.valueLabel.setText(c.typed, juce::sendNotificationSync);
        testsupport::deliverQueuedMessages();
        EXPECT_EQ(stored(Preset_EnvThreshold), c.stored);
    }
}

TEST_F(EnvelopeFollower, GainAndModeEachKeepTheOther)
{
    rig.fromUnit(sound(), Preset_EnvMode, sound().scaleValue(Preset_EnvMode, 42));
    panel.gainKnob.setValue(10, juce::sendNotificationSync);
    // Word 42 is the second mode with gain 0. Gain 10 makes it 42 + 10 = 52, and item 3 then makes
    // it 2 * 42 + 10 = 94.
    EXPECT_EQ(shown(Preset_EnvMode), 52);
    panel.modeBox.setSelectedId(3, juce::sendNotificationSync);
    EXPECT_EQ(shown(Preset_EnvMode), 94);
    EXPECT_EQ(panel.gainKnob.getValue(), 10);
}

TEST_F(EnvelopeFollower, DraggingTheGraphPastTheTopWidthWrites127)
{
    panel.filterGraph.setPointPosition(0u, 20);
    // The width is set directly to a value above the parameter's top, so the limit has to be
    // applied when the panel writes it. The base of 20 is in range and passes unchanged.
    panel.filterGraph.bandWidth = 150;
    panel.changeListenerCallback(&panel.filterGraph);
    EXPECT_EQ(shown(Preset_EnvBase), 20);
    EXPECT_EQ(shown(Preset_EnvWidth), 127);
}

TEST_F(EnvelopeFollower, OneTriggerSampleLightsTheLampFor100Milliseconds)
{
    const float zeros[64] = {};
    panel.getTriggerSubscriber().receiveSamples(zeros, 64);
    panel.timerCallback();
    EXPECT_EQ(panel.triggerLed.state, 0) << "zeros keep it off";

    // The processor's trigger trace reaches the lamp through the publisher;
    // the follower's level trace reaches the meter, not the lamp.
    auto& publisher = rig.processor->getSamplePublisher();
    // With the publisher stopped, the test delivers the samples itself by calling runOnePass.
    publisher.stop();
    publisher.runOnePass();
    float one[64] = {};
    // One non-zero sample in the middle of the block, so looking at the first or last sample alone
    // would miss it.
    one[40] = 0.25f;
    publisher.publishSamples(SolvenarAudioProcessor::kTraceGroup, SolvenarAudioProcessor::kTraceBus,
                             EnvelopeFollowerPanel::kFollowerTrace, one, 64);
    publisher.runOnePass();
    panel.timerCallback();
    EXPECT_EQ(panel.triggerLed.state, 0) << "the follower's level is no trigger";
    publisher.publishSamples(SolvenarAudioProcessor::kTraceGroup, SolvenarAudioProcessor::kTraceBus,
                             EnvelopeFollowerPanel::kTriggerTrace, one, 64);
    publisher.runOnePass();
    struct Step
    {
        int64_t after;
        int state;
    };
    const int64_t start = nowMs;
    // The steps are about one timer period apart, and the clock moves before each callback. The
    // lamp is still lit at 99 ms and off at exactly 100, and the trigger that was already seen
    // does not light it again.
    for (const auto& s : {Step{0, 4}, Step{33, 4}, Step{66, 4}, Step{99, 4}, Step{100, 0}, Step{133, 0}})
    {
        nowMs = start + s.after;
        panel.timerCallback();
        EXPECT_EQ(panel.triggerLed.state, s.state) << s.after;
    }
}

TEST_F(EnvelopeFollower, LayoutAtTheSectionsSize)
{
    EXPECT_EQ(panel.triggerLevel.getBounds(), juce::Rectangle<int>(564, 8, 72, 168));
    // The lamp lies over the fader's lower right corner, 3 px in from both edges: 636 - 19 = 617
    // and 176 - 19 = 157.
    EXPECT_EQ(panel.triggerLed.getBounds(), juce::Rectangle<int>(617, 157, 16, 16));
    EXPECT_EQ(panel.filterTitle.getBounds(), juce::Rectangle<int>(360, 8, 196, 20));
    EXPECT_EQ(panel.filterGraph.getBounds(), juce::Rectangle<int>(368, 36, 180, 88));
    EXPECT_EQ(panel.baseSlider.getBounds(), juce::Rectangle<int>(360, 144, 98, 20));
    EXPECT_EQ(panel.widthSlider.getBounds(), juce::Rectangle<int>(458, 144, 98, 20));
    // Centred under the base slider: 360 + 49 and 397 + 12 are both 409.
    EXPECT_EQ(panel.baseStrip.getBounds(), juce::Rectangle<int>(397, 164, 24, 8));
    EXPECT_EQ(panel.destinationRow.getBounds(), juce::Rectangle<int>(28, 20, 250, 50));
    EXPECT_EQ(panel.depthKnob.getBounds(), juce::Rectangle<int>(287, 24, 48, 56));
    EXPECT_EQ(panel.attackKnob.getBounds(), juce::Rectangle<int>(8, 108, 72, 54));
    EXPECT_EQ(panel.gainKnob.getBounds(), juce::Rectangle<int>(152, 108, 72, 57));
    EXPECT_EQ(panel.modeBox.getBounds(), juce::Rectangle<int>(228, 118, 112, 24));

    const auto picture = testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), "envelope-follower.png");
    const auto g = panel.filterGraph.getBounds();
    EXPECT_EQ(testing::pixelAt(picture, g.getX() - 4, g.getY() - 4), lookAndFeel.lookAndFeel.getHueColours(12).dark);
}
} // namespace
} // namespace linqora::solvenar
