/*
 * Checks the waveform panel without a live drawing context: its layout, the traces behind its
 * buttons, the samples they receive and the choices kept in the plugin state. A rig builds the
 * processor and its state, lets a test prepare both through a callback, and then opens the panel
 * on them. Clicks go from a button into the state and on to the traces; changes made in the state
 * go the other way and arrive once queued messages are delivered. Samples travel from the
 * publisher to the trace that listens to their group and channel.
 */
#include "models/solvenarfx/editor/WaveformPanel.h"
#include "models/solvenar/editor/shared/tests/WaveformPanelTesting.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/model/SolvenarAudioProcessor.h"
#include "models/solvenarfx/model/SolvenarPluginState.h"

#include "editor/core/SamplePublisher.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/SharedStateIdentifiers.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace linqora::solvenarfx
{
namespace
{
using solvenar::WaveformPathGeneratorBase;
using Button = WaveformPanel::TraceButton;

using solvenar::testing::buttonStates;
using solvenar::testing::deliverMessages;

// Wraps the shared rig with this model's processor, state and panel. The callback is given the
// processor and the state, so a test can set up what the panel has to find when it opens.
struct PanelRig : solvenar::testing::WaveformPanelRig<SolvenarAudioProcessor, SolvenarPluginState, WaveformPanel>
{
    // At the preset editor's size.
    explicit PanelRig(Before before = {}, Rig::Host host = {})
        : WaveformPanelRig(std::make_shared<SolvenarPluginState>(getCompatibleProductTypes()), {0, 0, 1000, 180},
                           std::move(before), host)
    {
    }
    SimpleOnOffButton& button(Button b) { return panel->getTraceButton(b); }
    bool registered(const WaveformPathGeneratorBase* generator)
    {
        // The list is kept in a local while it is searched. The comparison is by address, so it
        // asks for this very trace and not for one that looks alike.
        const auto shown = panel->getDisplay().getPathGenerators();
        return std::any_of(shown.begin(), shown.end(), [generator](const auto& s) { return s.get() == generator; });
    }
};

TEST(FxWaveformPanel, LaysOutHeadingsButtonsSelectorsAndDisplay)
{
    PanelRig rig;
    auto& panel = *rig.panel;
    // The headings join edge to edge: 2 + 197 = 199, 199 + 110 = 309. The trace buttons stand 24
    // apart. "Slow" is given relative to its selector, the other parts relative to the panel.
    solvenar::testing::expectPlacements({
        {"title", &panel.getHeading(WaveformPanel::titleHeading), {2, 2, 996, 32}},
        {"monitor", &panel.getHeading(WaveformPanel::monitorHeading), {2, 34, 197, 20}},
        {"Gate", &rig.button(WaveformPanel::gateButton), {12, 60, 98, 20}},
        {"Envelope", &rig.button(WaveformPanel::envelopeButton), {12, 84, 98, 20}},
        {"Follower", &rig.button(WaveformPanel::followerButton), {12, 108, 98, 20}},
        {"Trigger", &rig.button(WaveformPanel::triggerButton), {12, 132, 98, 20}},
        {"LFO1", &rig.button(WaveformPanel::lfo1Button), {114, 60, 75, 20}},
        {"LFO3", &rig.button(WaveformPanel::lfo3Button), {114, 108, 75, 20}},
        {"channels heading", &panel.getHeading(WaveformPanel::channelsHeading), {199, 34, 110, 20}},
        {"channels", &panel.getChannelSelector(), {207, 58, 64, 116}},
        {"speed heading", &panel.getHeading(WaveformPanel::speedHeading), {309, 34, 143, 20}},
        {"speed", &panel.getSpeedSelector(), {317, 58, 64, 116}},
        {"Slow", panel.getSpeedSelector().getButton(2), {0, 48, 64, 20}},
        {"freeze", &panel.getFreezeButton(), {385, 58, 55, 68}},
        {"display", &panel.getDisplay(), {458, 36, 536, 140}},
    });

    // L+R: channel 0 in the upper half, channel 1 in the lower; the signal
    // traces over the whole display.
    EXPECT_EQ(panel.getAudioTrace(1, 0)->getBounds(), juce::Rectangle<int>(458, 36, 536, 69));
    // The first argument of getAudioTrace is the group, 0 for the host input and 1 for the output,
    // and the second is the channel. The display's 140 rows are split into two lanes of 69 with 2
    // between them, so the lower one starts at 36 + 69 + 2 = 107.
    EXPECT_EQ(panel.getAudioTrace(1, 0)->getLane(), WaveformPathGeneratorBase::kUpperLane);
    EXPECT_EQ(panel.getFollowerTrace(1)->getBounds(), juce::Rectangle<int>(458, 107, 536, 69));
    EXPECT_EQ(panel.getAudioTrace(0, 1)->getLane(), WaveformPathGeneratorBase::kLowerLane);
    const auto& s = panel.getSignalTraces();
    for (const auto* line : std::initializer_list<const WaveformPathGeneratorBase*>{s.gate.get(), s.lfos[2].get()})
        EXPECT_EQ(line->getBounds(), juce::Rectangle<int>(458, 36, 536, 140));
}

TEST(FxWaveformPanel, AFreshStateShowsGateAndEnvelopeOnBothChannelsAtMedium)
{
    PanelRig rig;
    auto& panel = *rig.panel;
    const auto& s = panel.getSignalTraces();
    EXPECT_EQ(buttonStates(panel.getChannelSelector()), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(buttonStates(panel.getSpeedSelector()), (std::vector<bool>{false, true, false}));
    struct Case
    {
        Button button;
        bool on;
        int hue;
        int rate;
        juce::uint32 colour;
        std::vector<const WaveformPathGeneratorBase*> traces;
    };
    // A button shows its own hue while it is on and the panel's hue while it is off, so the hue in
    // this table is expected just for the gate and the envelope. The follower has one button for
    // two traces.
    const std::vector<Case> cases = {
        {WaveformPanel::gateButton, true, 0, 750, 0xffd56f71, {s.gate.get()}},
        {WaveformPanel::envelopeButton, true, 1, 1500, 0xffeb9f6a, {s.envelope.get()}},
        {WaveformPanel::followerButton, false, 7, 1500, 0xff2dbce6,
         {panel.getFollowerTrace(0).get(), panel.getFollowerTrace(1).get()}},
        {WaveformPanel::lfo1Button, false, 2, 750, 0xff9b85cb, {s.lfos[0].get()}},
        {WaveformPanel::lfo2Button, false, 2, 750, 0xff9b85cb, {s.lfos[1].get()}},
        {WaveformPanel::lfo3Button, false, 2, 750, 0xff9b85cb, {s.lfos[2].get()}},
        {WaveformPanel::triggerButton, false, 5, 1500, 0xff2dbc95, {s.trigger.get()}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(rig.button(c.button).getToggleState(), c.on) << c.button;
        EXPECT_EQ(rig.button(c.button).hue, c.on ? c.hue : panel.hue) << c.button;
        for (const auto* trace : c.traces)
        {
            EXPECT_EQ(trace->isVisible(), c.on) << c.button;
            EXPECT_EQ(trace->getRate(), c.rate) << c.button;
            EXPECT_EQ(trace->getDrawColour(), juce::Colour(c.colour)) << c.button;
            // A hidden trace stays registered with the display; its button changes the visibility
            // and not the list.
            EXPECT_TRUE(rig.registered(trace)) << c.button;
        }
    }
    // Audio traces have no button: the input uses a fixed colour, and the output takes the bright
    // colour of the panel's hue.
    EXPECT_EQ(panel.getAudioTrace(0, 1)->getDrawColour(), juce::Colour(solvenar::WaveformPanelBase::kInputColour));
    EXPECT_EQ(panel.getAudioTrace(1, 1)->getDrawColour(), rig.look.getHueColours(panel.hue).bright);
    EXPECT_FALSE(rig.panel->getFreezeButton().getToggleState());
    EXPECT_TRUE(panel.isStereo());
}

TEST(FxWaveformPanel, EachTraceTakesTheSamplesOfItsOwnChannel)
{
    PanelRig rig;
    auto& panel = *rig.panel;
    const auto& s = panel.getSignalTraces();
    // The reset the refresh asked for empties the rings: it goes first.
    rig.publish();
    const std::vector<float> block(64, 0.5f);
    struct Case
    {
        int group;
        int channel;
        int samples;
        const WaveformPathGeneratorBase* trace;
    };
    using Publisher = editor_core::SamplePublisher;
    // Each row publishes a different number of samples, so a trace listening to the wrong channel
    // would hold a count that belongs to another row. The counts have to stay within the block of
    // 64.
    const std::vector<Case> cases = {
        {Publisher::kHostInputGroup, 1, 40, panel.getAudioTrace(0, 1).get()},
        {Publisher::kOutputGroup, 0, 41, panel.getAudioTrace(1, 0).get()},
        {Publisher::kControlGroup, 0, 2, s.envelope.get()},
        {Publisher::kControlGroup, 2, 3, s.trigger.get()},
        {Publisher::kControlGroup, 3, 4, s.lfos[0].get()},
        {Publisher::kControlGroup, 4, 5, s.lfos[1].get()},
        {Publisher::kControlGroup, 5, 6, s.lfos[2].get()},
        {Publisher::kControlGroup, 6, 7, s.gate.get()},
    };
    for (const auto& c : cases)
        rig.publisher().publishSamples(c.group, 0, c.channel, block.data(), c.samples);
    // Control channel 1 feeds both follower traces, which the table with its one trace per row
    // cannot express.
    rig.publisher().publishSamples(Publisher::kControlGroup, 0, 1, block.data(), 9);
    // Hands the collected samples on; the traces' counts are read after this.
    rig.publish();
    for (const auto& c : cases)
        EXPECT_EQ(c.trace->waiting(), c.samples) << c.group << "/" << c.channel;
    EXPECT_EQ(panel.getFollowerTrace(0)->waiting(), 9);
    EXPECT_EQ(panel.getFollowerTrace(1)->waiting(), 9);
    // Nothing was published for input channel 0, so its count shows that channel 1 did not spill
    // over.
    EXPECT_EQ(panel.getAudioTrace(0, 0)->waiting(), 0);
}

TEST(FxWaveformPanel, TheSpeedSetsSamplesPerStepByEachTracesRate)
{
    // A step covers 64, 256 or 1024 samples at 48000 Hz, and slower traces take their share of it.
    // At medium the gate takes 750 × 256 / 48000 = 4 and the envelope 1500 × 256 / 48000 = 8. A
    // speed of 9 lies outside the choices and acts like the last one, Slow.
    struct Case
    {
        int speed;
        int audioBlock;
        int gateBlock;
        int envelopeBlock;
    };
    // Slow: 750 × 1024 / 48000 = 16 on the gate; Fast: 48000 Hz audio 64.
    for (const auto& c : {Case{0, 64, 1, 2}, Case{1, 256, 4, 8}, Case{2, 1024, 16, 32}, Case{9, 1024, 16, 32}})
    {
        // Rate and speed are set before the panel opens, so the block sizes come from its first
        // set-up and not from a later change.
        PanelRig rig([&c](SolvenarAudioProcessor& processor, SolvenarPluginState& state) {
            processor.setRateAndBufferSizeDetails(48000.0, 512);
            state.setIntProperty(solvenar::WaveformPanelSpeed, c.speed);
        });
        const auto& panel = *rig.panel;
        EXPECT_EQ(panel.getAudioTrace(1, 1)->getRate(), 48000);
        EXPECT_EQ(panel.getAudioTrace(1, 1)->getBlockSize(), c.audioBlock) << c.speed;
        EXPECT_EQ(panel.getSignalTraces().gate->getBlockSize(), c.gateBlock) << c.speed;
        // The follower stands in for the envelope column, as both run at 1500.
        EXPECT_EQ(panel.getFollowerTrace(1)->getBlockSize(), c.envelopeBlock) << c.speed;
    }
}

TEST(FxWaveformPanel, AMonoBusShowsOnlyTheChannelZeroTraces)
{
    PanelRig rig(PanelRig::monoInput(), PanelRig::standalone());
    auto& panel = *rig.panel;
    EXPECT_FALSE(panel.isStereo());
    // Group 0 is the input and group 1 the output: both lose their second channel, although just
    // the input was made mono.
    for (int group = 0; group < 2; ++group)
    {
        EXPECT_TRUE(rig.registered(panel.getAudioTrace(group, 0).get()));
        EXPECT_FALSE(rig.registered(panel.getAudioTrace(group, 1).get()));
    }
    EXPECT_FALSE(rig.registered(panel.getFollowerTrace(1).get()));
    // Whatever the selector says, channel 0 fills the display.
    for (const int selected : {0, 2, 1})
    {
        // On a stereo bus "R" would leave channel 0 without height. Here that would leave the
        // display empty, so the choice must have no effect on the lanes.
        rig.click(*panel.getChannelSelector().getButton(selected));
        EXPECT_EQ(panel.getAudioTrace(1, 0)->getBounds(), panel.getDisplay().getBounds()) << selected;
        EXPECT_EQ(panel.getAudioTrace(1, 0)->getLane(), WaveformPathGeneratorBase::kWholeLane) << selected;
    }
}

TEST(FxWaveformPanel, TheChoicesRoundTripThroughThePluginState)
{
    // Declared outside the block so that the saved bytes outlive the first rig, which is gone
    // before the second one opens.
    juce::MemoryBlock saved;
    {
        PanelRig rig;
        auto& panel = *rig.panel;
        rig.click(*panel.getChannelSelector().getButton(2));
        rig.click(*panel.getSpeedSelector().getButton(0));
        rig.click(rig.button(WaveformPanel::gateButton));
        rig.click(rig.button(WaveformPanel::lfo2Button));
        rig.click(panel.getFreezeButton());
        EXPECT_TRUE(panel.getDisplay().isFrozen());
        // The fallback values are the opposite of what is expected, or -1, so a property that was
        // not written fails the check instead of passing by default.
        EXPECT_EQ(rig.state().getIntProperty(solvenar::WaveformPanelVisibleChannels, -1), 2);
        EXPECT_EQ(rig.state().getIntProperty(solvenar::WaveformPanelSpeed, -1), 0);
        EXPECT_FALSE(rig.state().getBoolProperty(solvenar::WaveformPanelGateVisible, true));
        EXPECT_TRUE(rig.state().getBoolProperty(solvenar::WaveformPanelLfo2Visible, false));
        // "R": only channel 1, over the whole display.
        EXPECT_EQ(panel.getAudioTrace(0, 1)->getBounds(), panel.getDisplay().getBounds());
        // The channel that is not chosen is squeezed to no height rather than taken off the
        // display.
        EXPECT_EQ(panel.getAudioTrace(0, 0)->getBounds().getHeight(), 0);
        // Saved after the clicks and while the first processor still exists.
        rig.rig->processor->getStateInformation(saved);
    }
    // The state is restored before the panel opens, so what follows checks how a new panel reads
    // its choices.
    PanelRig restored([&saved](SolvenarAudioProcessor& processor, SolvenarPluginState&) {
        processor.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    });
    auto& panel = *restored.panel;
    EXPECT_EQ(buttonStates(panel.getChannelSelector()), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(buttonStates(panel.getSpeedSelector()), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(restored.button(WaveformPanel::gateButton).getToggleState());
    EXPECT_FALSE(panel.getSignalTraces().gate->isVisible());
    EXPECT_TRUE(restored.button(WaveformPanel::lfo2Button).getToggleState());
    EXPECT_TRUE(panel.getSignalTraces().lfos[1]->isVisible());
    EXPECT_EQ(restored.button(WaveformPanel::lfo2Button).hue, 2);
    // "Freeze" is not kept.
    EXPECT_FALSE(panel.getFreezeButton().getToggleState());
    EXPECT_FALSE(panel.getDisplay().isFrozen());

    // A change made elsewhere in the state (a second editor) reaches the panel.
    restored.state().setBoolProperty(solvenar::WaveformPanelTriggerVisible, true);
    // Three properties change before messages are delivered once, so the panel has to take in all
    // of them together.
    restored.state().setIntProperty(solvenar::WaveformPanelVisibleChannels, 1);
    restored.state().setIntProperty(solvenar::WaveformPanelSpeed, 2);
    deliverMessages();
    EXPECT_TRUE(restored.button(WaveformPanel::triggerButton).getToggleState());
    EXPECT_TRUE(panel.getSignalTraces().trigger->isVisible());
    EXPECT_EQ(buttonStates(panel.getChannelSelector()), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(panel.getAudioTrace(1, 0)->getBounds(), panel.getDisplay().getBounds());
    // 16 is the gate's figure for Slow, as in the speed test above, which shows that the new speed
    // reached the trace and not just the button.
    EXPECT_EQ(panel.getSignalTraces().gate->getBlockSize(), 16);
}

TEST(FxWaveformPanel, APanelOpenedOverTheWelcomeScreenShowsItsDisplayWhenItCloses)
{
    PanelRig rig([](SolvenarAudioProcessor& processor, SolvenarPluginState&) {
        processor.getPreferences()->setIsShowingWelcomeScreen(true);
    });
    auto& display = rig.panel->getDisplay();
    // No message has to be delivered first, because the flag was set before the panel was built.
    // The gate button stays visible: the welcome screen hides the display, not the whole panel.
    EXPECT_FALSE(display.isVisible());
    EXPECT_TRUE(rig.panel->getTraceButton(WaveformPanel::gateButton).isVisible());
    rig.rig->processor->getPreferences()->setIsShowingWelcomeScreen(false);
    // The later changes of the flag reach the panel through the message queue, so the check would
    // come too early without this.
    deliverMessages();
    EXPECT_TRUE(display.isVisible());
    rig.rig->processor->getPreferences()->setIsShowingWelcomeScreen(true);
    deliverMessages();
    EXPECT_FALSE(display.isVisible());
}

TEST(FxWaveformPanel, TheUiScaleKeepsEveryTraceAndScalesTheirColumns)
{
    PanelRig rig([](SolvenarAudioProcessor&, SolvenarPluginState& state) {
        state.setIntProperty(foundation::ids::UIScale, 125);
    });
    auto& panel = *rig.panel;
    EXPECT_FLOAT_EQ(panel.getDisplay().getScale(), 1.25f);
    // The history has one column for each physical pixel of the display's width: 536 × 1.25 = 670,
    // and 536 × 1.5 = 804 after the change.
    EXPECT_EQ(panel.getSignalTraces().gate->getHistory().size(), 670u);
    const auto before = panel.getDisplay().getPathGenerators();

    rig.state().setIntProperty(foundation::ids::UIScale, 150);
    deliverMessages();
    EXPECT_FLOAT_EQ(panel.getDisplay().getScale(), 1.5f);
    // Equal lists mean the same trace objects in the same order, so the change of scale resized
    // the traces and did not build new ones.
    EXPECT_EQ(panel.getDisplay().getPathGenerators(), before);
    EXPECT_EQ(panel.getSignalTraces().lfos[2]->getHistory().size(), 804u);
    EXPECT_EQ(panel.getAudioTrace(1, 1)->getHistory().size(), 804u);
    // The scale changes the number of columns, while the bounds stay in the panel's own units.
    EXPECT_EQ(panel.getDisplay().getBounds(), juce::Rectangle<int>(458, 36, 536, 140));
}

TEST(FxWaveformPanel, Picture)
{
    PanelRig rig([](SolvenarAudioProcessor&, SolvenarPluginState& state) {
        state.setBoolProperty(solvenar::WaveformPanelLfo2Visible, true);
    });
    // One choice is made through the state and one through a click, so the picture shows LFO2 on
    // beside the default gate and envelope, with "Slow" selected.
    rig.click(*rig.panel->getSpeedSelector().getButton(2));
    testsupport::writeAndCheckPicture(*rig.panel, juce::File(LINQORA_PANEL_PICTURES), "waveform-panel.png");
}
} // namespace
} // namespace linqora::solvenarfx
