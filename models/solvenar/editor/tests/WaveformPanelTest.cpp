/*
 * Checks the waveform panel against a real processor and plugin state: its layout, and how stored
 * settings, clicks, sample rate and published samples reach its generators. Settings travel both
 * ways. A click writes the state, and a change of the state comes back to the buttons and
 * generators as a queued message, so tests deliver messages before they check. Audio settings and
 * samples take another path, through the sample publisher, and need a publish to arrive. Values
 * that must hold from the panel's start are set in the function given to the rig.
 */
#include "models/solvenar/editor/WaveformPanel.h"
#include "models/solvenar/editor/shared/tests/WaveformPanelTesting.h"

#include "editor/core/SamplePublisher.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/SharedStateIdentifiers.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"
#include "models/solvenar/model/SolvenarPluginState.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "linqora/testing/Pictures.h"

#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::solvenar
{
namespace
{
using Toggle = WaveformPanel::Toggle;

using testing::buttonStates;
using testing::deliverMessages;

// Fixes the model's types, its state and a panel of 600 by 300 for the shared rig. `before`
// receives the processor and the state, so that a test can prepare both ahead of the panel.
struct PanelRig : testing::WaveformPanelRig<SolvenarAudioProcessor, SolvenarPluginState, WaveformPanel>
{
    explicit PanelRig(Before before = {}, Rig::Host host = {})
        : WaveformPanelRig(std::make_shared<SolvenarPluginState>(std::set<int>{11, 27}), {0, 0, 600, 300},
                           std::move(before), host)
    {
    }
    // Looks the button up through the current panel at each call, so it stays right after a
    // rebuild has replaced the panel.
    WaveformPanel::SimpleButton& toggle(Toggle t) { return panel->getToggle(t); }
};

TEST(WaveformPanel, LaysOutItsControlsAndDisplayAt600By300)
{
    PanelRig rig;
    auto& panel = *rig.panel;
    // The display is what the two rows of controls leave over: it starts at 26, 4 pixels below the
    // upper row (4 + 18 = 22), and ends at 274, 4 pixels above the lower one. The toggles also
    // stand 4 pixels apart, and the last is 77 wide instead of 79 so that it ends at 594, 6 pixels
    // from the edge. Buttons inside a selector are placed relative to that selector.
    testing::expectPlacements({
        {"channels", &panel.getChannelSelector(), {6, 4, 96, 18}},
        {"Envelope", &rig.toggle(WaveformPanel::envelopeToggle), {268, 4, 79, 18}},
        {"Follower", &rig.toggle(WaveformPanel::followerToggle), {351, 4, 79, 18}},
        {"Trigger", &rig.toggle(WaveformPanel::triggerToggle), {434, 4, 79, 18}},
        {"LFO", &rig.toggle(WaveformPanel::lfoToggle), {517, 4, 77, 18}},
        {"speed", &panel.getSpeedSelector(), {6, 278, 243, 18}},
        {"Freeze", &rig.toggle(WaveformPanel::freezeToggle), {517, 278, 77, 18}},
        {"display", &panel.getDisplay(), {6, 26, 588, 248}},
        {"L+R button", panel.getChannelSelector().getButton(0), {0, 0, 28, 18}},
        {"R button", panel.getChannelSelector().getButton(2), {64, 0, 28, 18}},
        {"Slow button", panel.getSpeedSelector().getButton(2), {160, 0, 76, 18}},
    });

    // L+R: channel 0 in the upper half, channel 1 in the lower; the lines over the whole display.
    const auto& g = panel.getGenerators();
    // The two lanes share the display's 248 pixels as 123 + 2 + 123: the upper one ends at 149,
    // the lower one starts at 151 and ends at 274.
    EXPECT_EQ(g.output0->getBounds(), juce::Rectangle<int>(6, 26, 588, 123));
    EXPECT_EQ(g.output0->getLane(), WaveformPathGeneratorBase::kUpperLane);
    EXPECT_EQ(g.follower1->getBounds(), juce::Rectangle<int>(6, 151, 588, 123));
    EXPECT_EQ(g.input1->getLane(), WaveformPathGeneratorBase::kLowerLane);
    for (const auto* line :
         std::initializer_list<const WaveformPathGeneratorBase*>{g.envelope.get(), g.lfo.get(), g.trigger.get()})
    {
        EXPECT_EQ(line->getBounds(), juce::Rectangle<int>(6, 26, 588, 248));
        EXPECT_TRUE(line->isLineMode());
        EXPECT_EQ(line->getHistory().size(), 588u);
    }
    // Followers half transparent, lines opaque.
    EXPECT_EQ(g.follower0->getDrawColour(), juce::Colour(WaveformPanel::kFollowerColour).withAlpha(0.5f));
    EXPECT_EQ(g.envelope->getDrawColour(), juce::Colour(WaveformPanel::kEnvelopeColour));
    EXPECT_EQ(g.input0->getDrawColour(), juce::Colour(WaveformPanel::kInputColour));
    // The output trace takes its colour from the panel's hue, unlike the others here, whose
    // colours are constants of the panel.
    EXPECT_EQ(g.output0->getDrawColour(), rig.look.getHueColours(panel.hue).bright);
}

TEST(WaveformPanel, AFreshStateShowsLAndRMediumAndTheEnvelope)
{
    PanelRig rig;
    auto& panel = *rig.panel;
    EXPECT_EQ(buttonStates(panel.getChannelSelector()), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(buttonStates(panel.getSpeedSelector()), (std::vector<bool>{false, true, false}));
    const auto& g = panel.getGenerators();
    struct Case
    {
        Toggle toggle;
        bool on;
        std::vector<WaveformPathGeneratorBase*> generators;
    };
    // Freeze has no generators of its own, so its case checks the button alone.
    for (const auto& c : {Case{WaveformPanel::envelopeToggle, true, {g.envelope.get()}},
                          Case{WaveformPanel::followerToggle, false, {g.follower0.get(), g.follower1.get()}},
                          Case{WaveformPanel::lfoToggle, false, {g.lfo.get()}},
                          Case{WaveformPanel::triggerToggle, false, {g.trigger.get()}},
                          Case{WaveformPanel::freezeToggle, false, {}}})
    {
        EXPECT_EQ(rig.toggle(c.toggle).getToggleState(), c.on) << c.toggle;
        for (const auto* generator : c.generators)
        {
            EXPECT_EQ(generator->isVisible(), c.on) << c.toggle;
            EXPECT_EQ(generator->getRate(), WaveformPanel::kControlRate);
        }
    }
    // A toggle that is on shows a hue of its own; one that is off takes the panel's hue.
    EXPECT_EQ(rig.toggle(WaveformPanel::envelopeToggle).hue, 1);
    EXPECT_FALSE(panel.getDisplay().isFrozen());
    EXPECT_TRUE(panel.isStereo());
    // Two inputs, two outputs, two followers and three lines make nine. Hidden traces are in the
    // list too: a toggle changes visibility, not membership.
    EXPECT_EQ(panel.getDisplay().getPathGenerators().size(), 9u);
}

TEST(WaveformPanel, TheStoredTogglesAndIndicesAreShownFromTheStart)
{
    // These values differ from what a fresh state shows, so a panel that ignored the state would
    // fail.
    PanelRig rig([](SolvenarAudioProcessor&, SolvenarPluginState& state) {
        state.setBoolProperty(WaveformPanelEnvelopeVisible, false);
        state.setBoolProperty(WaveformPanelLfoVisible, true);
        state.setIntProperty(WaveformPanelVisibleChannels, 2);
        state.setIntProperty(WaveformPanelSpeed, 7);
    });
    auto& panel = *rig.panel;
    const auto& g = panel.getGenerators();
    EXPECT_FALSE(g.envelope->isVisible());
    EXPECT_TRUE(g.lfo->isVisible());
    EXPECT_EQ(rig.toggle(WaveformPanel::lfoToggle).hue, 2);
    EXPECT_EQ(rig.toggle(WaveformPanel::envelopeToggle).hue, panel.hue);
    EXPECT_EQ(buttonStates(panel.getChannelSelector()), (std::vector<bool>{false, false, true}));
    // An index outside the buttons leaves all of them off.
    EXPECT_EQ(buttonStates(panel.getSpeedSelector()), (std::vector<bool>{false, false, false}));
    // "R": only channel 1 over the whole display.
    EXPECT_EQ(g.output1->getBounds(), juce::Rectangle<int>(6, 26, 588, 248));
    // The channel that is not chosen gets a height of 0; its visibility is not what hides it.
    EXPECT_EQ(g.output0->getBounds().getHeight(), 0);
}

TEST(WaveformPanel, TheSelectorsRoundTripThroughThePluginState)
{
    // The rate has to be there before the panel, because the audio block sizes checked below are
    // worked out from it.
    PanelRig rig([](SolvenarAudioProcessor& processor, SolvenarPluginState&) {
        processor.setRateAndBufferSizeDetails(48000.0, 512);
    });
    auto& panel = *rig.panel;
    const auto& g = panel.getGenerators();

    rig.click(*panel.getChannelSelector().getButton(1));
    // The default of -1 is not a valid choice, so a property that was never written cannot pass
    // for the expected index.
    EXPECT_EQ(rig.state().getIntProperty(WaveformPanelVisibleChannels, -1), 1);
    EXPECT_EQ(g.output0->getBounds(), juce::Rectangle<int>(6, 26, 588, 248));
    EXPECT_EQ(g.output0->getLane(), WaveformPathGeneratorBase::kWholeLane);
    EXPECT_EQ(g.input1->getBounds().getHeight(), 0);
    EXPECT_EQ(g.follower1->getLane(), 0);

    // Now the other direction: the state changes first, and the buttons and bounds follow once the
    // message is delivered.
    rig.state().setIntProperty(WaveformPanelVisibleChannels, 0);
    deliverMessages();
    EXPECT_EQ(buttonStates(panel.getChannelSelector()), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(g.output0->getBounds().getHeight(), 123);

    rig.state().setIntProperty(WaveformPanelVisibleChannels, 5);
    deliverMessages();
    EXPECT_EQ(buttonStates(panel.getChannelSelector()), (std::vector<bool>{false, false, false}));

    rig.click(*panel.getSpeedSelector().getButton(0));
    EXPECT_EQ(rig.state().getIntProperty(WaveformPanelSpeed, -1), 0);
    // At 48000 Hz an audio block is 32 times the control block, 64 to 2 here and 1024 to 32 at the
    // slow speed, so that audio and control columns advance together.
    EXPECT_EQ(g.output0->getBlockSize(), 64);
    EXPECT_EQ(g.lfo->getBlockSize(), 2);

    rig.state().setIntProperty(WaveformPanelSpeed, 2);
    deliverMessages();
    EXPECT_EQ(buttonStates(panel.getSpeedSelector()), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(g.output0->getBlockSize(), 1024);
    EXPECT_EQ(g.trigger->getBlockSize(), 32);
}

TEST(WaveformPanel, TheTogglesRoundTripThroughThePluginState)
{
    PanelRig rig;
    auto& panel = *rig.panel;
    const auto& g = panel.getGenerators();

    rig.click(rig.toggle(WaveformPanel::followerToggle));
    // The default is the opposite of the expected value, here and after the second click, so the
    // check passes only if the click was stored.
    EXPECT_TRUE(rig.state().getBoolProperty(WaveformPanelFollowerVisible, false));
    EXPECT_TRUE(g.follower0->isVisible());
    EXPECT_TRUE(g.follower1->isVisible());
    EXPECT_EQ(rig.toggle(WaveformPanel::followerToggle).hue, 7);
    rig.click(rig.toggle(WaveformPanel::followerToggle));
    EXPECT_FALSE(rig.state().getBoolProperty(WaveformPanelFollowerVisible, true));
    EXPECT_FALSE(g.follower1->isVisible());
    EXPECT_EQ(rig.toggle(WaveformPanel::followerToggle).hue, panel.hue);

    struct Case
    {
        const juce::Identifier& key;
        Toggle toggle;
        WaveformPathGeneratorBase* generator;
        int hue;
    };
    for (const auto& c : {Case{WaveformPanelTriggerVisible, WaveformPanel::triggerToggle, g.trigger.get(), 5},
                          Case{WaveformPanelLfoVisible, WaveformPanel::lfoToggle, g.lfo.get(), 2},
                          Case{WaveformPanelEnvelopeVisible, WaveformPanel::envelopeToggle, g.envelope.get(), 1}})
    {
        // The envelope is on in a fresh state, so for that case it is the step to false that
        // changes something. Ending on false also shows that each toggle returns to the panel's
        // hue.
        for (const bool on : {true, false})
        {
            rig.state().setBoolProperty(c.key, on);
            deliverMessages();
            EXPECT_EQ(rig.toggle(c.toggle).getToggleState(), on) << c.key.toString();
            EXPECT_EQ(c.generator->isVisible(), on) << c.key.toString();
            EXPECT_EQ(rig.toggle(c.toggle).hue, on ? c.hue : panel.hue) << c.key.toString();
        }
    }

    rig.click(rig.toggle(WaveformPanel::freezeToggle));
    EXPECT_TRUE(panel.getDisplay().isFrozen());
    // Freeze is not kept in the plugin state, so the rebuilt panel starts running again. `panel`
    // and `g` refer to the panel from before the rebuild, hence the checks below go through the
    // rig.
    rig.rebuild();
    EXPECT_FALSE(rig.toggle(WaveformPanel::freezeToggle).getToggleState());
    EXPECT_FALSE(rig.panel->getDisplay().isFrozen());
}

TEST(WaveformPanel, TheUiScaleSetsTheDisplaysScaleAndTheColumnsPerPixel)
{
    PanelRig rig([](SolvenarAudioProcessor&, SolvenarPluginState& state) {
        state.setIntProperty(foundation::ids::UIScale, 125);
    });
    auto& panel = *rig.panel;
    const auto& g = panel.getGenerators();
    EXPECT_FLOAT_EQ(panel.getDisplay().getScale(), 1.25f);
    // The state holds the scale in percent. 588 pixels at 1.25 give 735 columns, and at 1.5 they
    // give 882, while the display's bounds stay in unscaled units.
    EXPECT_EQ(g.envelope->getHistory().size(), 735u);

    rig.state().setIntProperty(foundation::ids::UIScale, 150);
    deliverMessages();
    EXPECT_FLOAT_EQ(panel.getDisplay().getScale(), 1.5f);
    EXPECT_EQ(g.lfo->getHistory().size(), 882u);
    EXPECT_EQ(g.output1->getHistory().size(), 882u);
    EXPECT_EQ(panel.getDisplay().getBounds(), juce::Rectangle<int>(6, 26, 588, 248));
}

TEST(WaveformPanel, TheDisplayHidesWhileTheWelcomeScreenShows)
{
    PanelRig rig;
    auto& preferences = *rig.rig->processor->getPreferences();
    EXPECT_TRUE(rig.panel->getDisplay().isVisible());
    preferences.setIsShowingWelcomeScreen(true);
    deliverMessages();
    EXPECT_FALSE(rig.panel->getDisplay().isVisible());
    // A panel built while the welcome screen shows must start with its display hidden, as no
    // change message will tell it so. The preferences belong to the processor, so the reference is
    // still used after the rebuild.
    rig.rebuild();
    EXPECT_FALSE(rig.panel->getDisplay().isVisible());
    preferences.setIsShowingWelcomeScreen(false);
    deliverMessages();
    EXPECT_TRUE(rig.panel->getDisplay().isVisible());
}

TEST(WaveformPanel, BlockSizesFollowTheSampleRateAndSpeed)
{
    struct Case
    {
        double rate;
        int speed;
        // The rate the panel works with: the host's rate, but not below 22050, as the 16000 Hz
        // case shows.
        int audioRate;
        int audioBlock;
        int controlBlock;
    };
    // The audio block is the speed's size at 48000 Hz (64, 256 or 1024) scaled to the actual rate
    // and cut to a whole number: 1024 * 44100 / 48000 = 940.8 gives 940, and 256 * 22050 / 48000 =
    // 117.6 gives 117. The control block depends on the speed alone.
    for (const auto& c : {Case{44100.0, 2, 44100, 940, 32}, Case{16000.0, 1, 22050, 117, 8},
                          Case{48000.0, 0, 48000, 64, 2}, Case{96000.0, 1, 96000, 512, 8}})
    {
        PanelRig rig([&c](SolvenarAudioProcessor& processor, SolvenarPluginState& state) {
            processor.setRateAndBufferSizeDetails(c.rate, 512);
            state.setIntProperty(WaveformPanelSpeed, c.speed);
        });
        const auto& g = rig.panel->getGenerators();
        for (const auto* audio : {g.input0.get(), g.output0.get(), g.input1.get(), g.output1.get()})
        {
            EXPECT_EQ(audio->getRate(), c.audioRate) << c.rate;
            EXPECT_EQ(audio->getBlockSize(), c.audioBlock) << c.rate;
        }
        EXPECT_EQ(g.follower0->getBlockSize(), c.controlBlock) << c.rate;
    }
}

TEST(WaveformPanel, AGroupDelayChangeRefreshesTheStreams)
{
    PanelRig rig;
    const auto& g = rig.panel->getGenerators();
    // Without a rate from the host the panel takes the lowest it shows.
    EXPECT_EQ(g.output0->getRate(), WaveformPanel::kLowestAudioRate);
    rig.rig->processor->setRateAndBufferSizeDetails(88200.0, 512);
    deliverMessages();
    // A new rate from the host is not picked up by itself, even after messages are delivered.
    EXPECT_EQ(g.output0->getRate(), WaveformPanel::kLowestAudioRate);

    // The delay change is what makes the panel read the rate again, once a publish has carried it.
    // At medium speed the block becomes 256 * 88200 / 48000 = 470.4, cut to 470.
    ASSERT_TRUE(rig.publisher().setGroupDelay(editor_core::SamplePublisher::kHostInputGroup, 64));
    rig.publish();
    EXPECT_EQ(g.output0->getRate(), 88200);
    EXPECT_EQ(g.output0->getBlockSize(), 470);
}

TEST(WaveformPanel, WithAMonoBusTheChannelOneTracesNeverAppear)
{
    PanelRig rig(PanelRig::monoInput(), PanelRig::standalone());
    auto& panel = *rig.panel;
    const auto& g = panel.getGenerators();
    EXPECT_FALSE(panel.isStereo());
    const auto shown = panel.getDisplay().getPathGenerators();
    // Input, output and follower of channel 0 plus the three lines make six.
    EXPECT_EQ(shown.size(), 6u);
    for (const auto* absent : std::initializer_list<WaveformPathGeneratorBase*>{g.input1.get(), g.output1.get(),
                                                                               g.follower1.get()})
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [absent](const auto& s) { return s.get() == absent; }), 0);
    // Choosing "R" must not bring the channel 1 traces in, although the button exists on a mono
    // bus too.
    rig.click(*panel.getChannelSelector().getButton(2));
    EXPECT_EQ(panel.getDisplay().getPathGenerators().size(), 6u);
}

TEST(WaveformPanel, ChannelZeroOfEachStreamReachesItsGenerator)
{
    PanelRig rig;
    const auto& g = rig.panel->getGenerators();
    auto& publisher = rig.publisher();
    // The reset the refresh asked for empties the rings: it goes first.
    rig.publish();
    const std::vector<float> block(256, 0.5f);
    // The three streams get different lengths, 256, 100 and 8, so a mix-up between generators
    // would show in the counts. Control channel 3 is the LFO; nothing goes to input channel 0 or
    // to the envelope, whose rings must stay empty.
    publisher.publishSamples(editor_core::SamplePublisher::kOutputGroup, 0, 0, block.data(), 256);
    publisher.publishSamples(editor_core::SamplePublisher::kHostInputGroup, 0, 1, block.data(), 100);
    publisher.publishSamples(editor_core::SamplePublisher::kControlGroup, SolvenarAudioProcessor::kTraceBus, 3,
                             block.data(), 8);
    rig.publish();
    // Publishing only fills the generators' rings. No blocks have been processed yet, so the full
    // lengths are still waiting.
    EXPECT_EQ(g.output0->waiting(), 256);
    EXPECT_EQ(g.input1->waiting(), 100);
    EXPECT_EQ(g.input0->waiting(), 0);
    EXPECT_EQ(g.lfo->waiting(), 8);
    EXPECT_EQ(g.envelope->waiting(), 0);
}

TEST(WaveformPanel, Picture)
{
    // Adds the LFO to the envelope a fresh state shows, so the picture has two toggles lit in
    // their own hues.
    PanelRig rig([](SolvenarAudioProcessor&, SolvenarPluginState& state) {
        state.setBoolProperty(WaveformPanelLfoVisible, true);
    });
    testsupport::writeAndCheckPicture(*rig.panel, juce::File(LINQORA_WIDGET_PICTURES), "waveform-panel.png");
}
} // namespace
} // namespace linqora::solvenar
