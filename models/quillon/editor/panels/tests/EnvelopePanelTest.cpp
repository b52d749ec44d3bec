/*
 * Tests the panel that edits a sound's filter and its envelope, by driving the panel's controls
 * and recording which parameter values it writes. A user's action must produce the expected writes
 * and move the matching knob, bar and graph; a value from the unit must move the same controls and
 * write nothing. The fixture binds the panel to the parameters, lets it settle and empties the
 * write log, so each test starts from silence. Taking the log also clears it, so the checks depend
 * on the order of turns, ticks and takes. The last tests cover menus, defaults, colours, layout
 * and rendered pictures.
 */
#include "models/quillon/editor/panels/EnvelopePanels.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/quillon/editor/panels/tests/EnvelopePanelTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace linqora::quillon
{
namespace
{
using testing::click;
using testing::Write;
using testing::writes;

// Differs from the 17 a new panel starts with, so a check for this hue shows that setHue reached
// the child.
constexpr int kFilterHue = 11;

// Holds one bound panel and a log of the writes to its parameters. Tests that need a panel without
// a binding or a hue build their own beside it.
struct EnvelopePanelTest : testing::PanelFixture
{
    EnvelopePanelTest()
    {
        // A write to a parameter missing from this list would go unseen, so an empty log proves
        // silence for these nine only.
        log.watch(sound, {Sound_FilterAttack, Sound_FilterDecay, Sound_FilterSustain, Sound_FilterRelease,
                          Sound_FilterEnvDelay, Sound_FilterFrequency, Sound_FilterResonance, Sound_FilterEnvDepth,
                          Sound_FilterType});
        // Makes the binding between controls and parameters. Without this call the controls still
        // move but write nothing, as the unbound panel's test shows.
        panel.listenToParameters();
        panel.setHue(kFilterHue);
        panel.setSize(272, 240);
        tick();
        // Drops whatever was written during set-up, so the first take in a test returns that
        // test's own writes.
        log.take();
    }

    // The stored filter type from the unit, heard.
    void typeFromUnit(int deviceValue) { fromUnit(sound, Sound_FilterType, deviceValue << 8); }

    // The selector's button of a graph type, as the user clicks it; the
    // selector's change message reaches the panel.
    void chooseType(int graphType)
    {
        // Calls the selector's handler directly with the button whose paired type matches. A graph
        // type without a button would click nothing.
        for (auto& [button, type] : panel.typeSelector.entries)
            if (type == graphType)
                panel.typeSelector.buttonClicked(button.get());
        // JUCE change broadcasters deliver their messages later, from the message loop. Calling
        // the listener by hand lets the test read the panel's writes at once.
        panel.changeListenerCallback(&panel.typeSelector);
    }

    // The states come in the selector's own order of entries: low pass, high pass, equaliser.
    std::vector<bool> litTypeButtons()
    {
        std::vector<bool> lit;
        for (auto& entry : panel.typeSelector.entries)
            lit.push_back(entry.first->getToggleState());
        return lit;
    }

    // Declared before the panel, so it is built first and destroyed last, and outlives the panel
    // whose writes it records.
    testing::WriteLog log;
    EnvelopePanel panel{*rig.processor, sound, kTrack};
};

TEST_F(EnvelopePanelTest, EachKnobSendsItsValueOnceAndShowsTheUnitsWithoutSendingIt)
{
    // One knob in both directions: the user's position with the stored value it must send, then a
    // stored value from the unit with the position and text it must give.
    struct Case
    {
        juce::Slider* knob;
        const juce::Identifier* id;
        double user;
        int sent;
        int unit;
        double shown;
        const char* text; // the knob's text of the unit's value
    };
    // Three scales are in play. The envelope knobs hold the stored value over 256, so 40 sends
    // 10240. Frequency and resonance hold the stored value itself and show it over 256, with
    // fractions cut: 300.57 sends 300, and 2600 reads 10.15 although 2600 / 256 is 10.156. The
    // depth is centred on 16384, so -2560 sends 13824 and a stored 20480 gives 4096, shown as
    // 16.00.
    const Case cases[] = {
        {&panel.attackKnob, &Sound_FilterAttack, 40, 10240, 5120, 20, "20"},
        {&panel.decayKnob, &Sound_FilterDecay, 40, 10240, 2560, 10, "10"},
        {&panel.sustainKnob, &Sound_FilterSustain, 127, 32512, 256, 1, "1"},
        {&panel.releaseKnob, &Sound_FilterRelease, 3, 768, 32256, 126, "126"},
        {&panel.delayKnob, &Sound_FilterEnvDelay, 64, 16384, 0, 0, "0"},
        {&panel.frequencyKnob, &Sound_FilterFrequency, 10000, 10000, 16384, 16384, "64.00"},
        {&panel.resonanceKnob, &Sound_FilterResonance, 300.57, 300, 2600, 2600, "10.15"},
        {&panel.depthKnob, &Sound_FilterEnvDepth, -2560, 13824, 20480, 4096, "16.00"},
        {&panel.depthKnob, &Sound_FilterEnvDepth, 16128, 32512, 0, -16384, "-64.00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        turn(*c.knob, c.user);
        // Exactly one write is expected; a knob that sent its value twice would fail here.
        EXPECT_EQ(log.take(), writes({{c.id, c.sent}}));
        // Gives the panel the chance to hear the change it has just made. An echo that moved the
        // knob and wrote again would show up in the next take.
        tick();
        EXPECT_TRUE(log.take().empty()) << "the panel hears its own value without sending it again";

        fromUnit(sound, *c.id, c.unit);
        EXPECT_DOUBLE_EQ(c.knob->getValue(), c.shown);
        EXPECT_EQ(c.knob->getTextFromValue(c.knob->getValue()), c.text);
        EXPECT_TRUE(log.take().empty()) << "a value from the unit goes nowhere";
    }
}

TEST_F(EnvelopePanelTest, KnobsMoveTheirBarsAndTheEnvelopeGraph)
{
    turn(panel.attackKnob, 30);
    turn(panel.decayKnob, 40);
    turn(panel.sustainKnob, 50);
    turn(panel.releaseKnob, 60);
    turn(panel.delayKnob, 70);
    // A reference into the graph, so the later checks on e see values that arrive after this line.
    const auto& e = panel.envelopeGraph.envelope;
    EXPECT_EQ(std::vector<int>({e.attack, e.decay, e.sustain, e.release, e.delay}),
              std::vector<int>({30, 40, 50, 60, 70}));
    EXPECT_EQ(std::vector<double>({panel.attackBar.value, panel.decayBar.value, panel.sustainBar.value,
                                   panel.releaseBar.value, panel.delayBar.value}),
              std::vector<double>({30, 40, 50, 60, 70}));

    turn(panel.frequencyKnob, 16384);
    EXPECT_FLOAT_EQ(panel.filterGraph.getFrequency(), 64.0f);
    // The bar works in displayed units, the knob in stored ones: 16384 / 256 = 64. For the depth,
    // -2560 / 256 = -10.
    EXPECT_DOUBLE_EQ(panel.frequencyBar.value, 64.0);
    turn(panel.depthKnob, -2560);
    EXPECT_DOUBLE_EQ(panel.depthBar.value, -10.0);

    // The unit's values reach the graphs and bars as well.
    fromUnit(sound, Sound_FilterSustain, 90 << 8);
    fromUnit(sound, Sound_FilterResonance, 20 << 8);
    // 70 x 256 = 17920, less the centre 16384 leaves 1536, and 1536 / 256 is the 6 expected on the
    // bar.
    fromUnit(sound, Sound_FilterEnvDepth, 70 << 8);
    EXPECT_EQ(e.sustain, 90);
    EXPECT_DOUBLE_EQ(panel.sustainBar.value, 90.0);
    EXPECT_FLOAT_EQ(panel.filterGraph.getResonance(), 20.0f);
    EXPECT_DOUBLE_EQ(panel.resonanceBar.value, 20.0);
    EXPECT_DOUBLE_EQ(panel.depthBar.value, 6.0);
}

TEST_F(EnvelopePanelTest, TheStoredFilterTypeSelectsTheModeAndTheEqualisersQ)
{
    using vostrel::MultimodeFilterGraph;
    // The stored type carries both mode and Q: 0 is off, 1 low pass, 2 high pass, and from 3 up
    // the equaliser with a Q of the stored number less 2, so 7 gives Q 5. The graph has its own
    // numbers for the modes: 7, 0, 4 and 8.
    struct Case
    {
        int stored; // / 256
        int graphType;
        bool off;
        std::vector<bool> lit; // low pass, high pass, equaliser
        bool qEnabled;
        double q;
        const char* caption;
    };
    // The cases build on each other, as the Q knob keeps its last value when a type has none: the
    // second "off" case expects the 4 left by the case before it. Stored 9 would give Q 7 and is
    // held at 5.
    const Case cases[] = {
        {0, 7, true, {false, false, false}, false, 1, "Resonance"},
        {1, 0, false, {true, false, false}, false, 1, "Resonance"},
        {2, 4, false, {false, true, false}, false, 1, "Resonance"},
        {3, 8, false, {false, false, true}, true, 1, "Gain"},
        {7, 8, false, {false, false, true}, true, 5, "Gain"},
        {6, 8, false, {false, false, true}, true, 4, "Gain"},
        {0, 7, true, {false, false, false}, false, 4, "Resonance"},
        // Outside the unit's types: the equaliser, its Q kept in 1..5.
        {9, 8, false, {false, false, true}, true, 5, "Gain"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        typeFromUnit(c.stored);
        EXPECT_EQ(panel.getFilterState().multimodeType, c.graphType);
        EXPECT_EQ(panel.getFilterState().isOff, c.off);
        EXPECT_EQ(panel.offButton.getToggleState(), c.off);
        EXPECT_EQ(litTypeButtons(), c.lit);
        EXPECT_EQ(panel.filterGraph.graph.type, c.graphType);
        EXPECT_TRUE(panel.filterGraph.graph.curve == MultimodeFilterGraph::getCurveFunction(c.graphType));
        EXPECT_EQ(panel.filterGraph.isEnabled(), ! c.off) << "off draws a flat, disabled curve";
        EXPECT_EQ(panel.qKnob.isEnabled(), c.qEnabled);
        EXPECT_DOUBLE_EQ(panel.qKnob.getValue(), c.q);
        // The other modes have no Q of their own, so the bar is checked just for the equaliser.
        if (c.qEnabled)
        {
            EXPECT_DOUBLE_EQ(panel.qBar.value, c.q);
        }
        EXPECT_EQ(panel.resonanceCaption.getText(), c.caption);
        EXPECT_TRUE(log.take().empty()) << "the unit's type goes nowhere";
    }
}

TEST_F(EnvelopePanelTest, TheEqualiserTakesTheQKnobAndItsGainKeepsTheStoredResonance)
{
    // Q 3 from an earlier equaliser, then low pass with a resonance of 64.
    typeFromUnit(5);
    typeFromUnit(1);
    fromUnit(sound, Sound_FilterResonance, 16384);
    // Preconditions for the rest of the test: the remembered Q decides which type is written, and
    // the stored resonance decides where the gain starts.
    ASSERT_DOUBLE_EQ(panel.qKnob.getValue(), 3);
    ASSERT_DOUBLE_EQ(panel.resonanceKnob.getValue(), 16384);

    chooseType(FilterTypeState::kEqualiser);
    // The button names a mode without a Q, so the panel adds the remembered one: (3 + 2) x 256 =
    // 1280. The resonance is absent from the log, so changing the mode does not rewrite it.
    EXPECT_EQ(log.take(), writes({{&Sound_FilterType, 1280}}));
    EXPECT_EQ(panel.resonanceCaption.getText(), "Gain");
    EXPECT_DOUBLE_EQ(panel.resonanceKnob.getValue(), 0.0) << "a stored resonance of 16384 is no gain";
    // The same knob now runs on both sides of zero: its position is the stored value less 16384,
    // which puts the lowest gain at -16384 on the knob and -64 on the bar.
    EXPECT_DOUBLE_EQ(panel.resonanceKnob.getMinimum(), -16384.0);
    EXPECT_DOUBLE_EQ(panel.resonanceBar.minimum, -64.0);
    EXPECT_TRUE(panel.qKnob.isEnabled());
    EXPECT_EQ(panel.filterGraph.graph.type, 8);

    turn(panel.resonanceKnob, -2560);
    // -2560 + 16384 = 13824, the same offset as for the depth.
    EXPECT_EQ(log.take(), writes({{&Sound_FilterResonance, 13824}}));
    EXPECT_FLOAT_EQ(panel.filterGraph.getGain(), -10.0f);
    EXPECT_DOUBLE_EQ(panel.resonanceBar.value, -10.0);
    EXPECT_EQ(panel.resonanceKnob.getTextFromValue(panel.resonanceKnob.getValue()), "-10.00");

    turn(panel.qKnob, 5);
    // Turning the Q rewrites the filter type, as the Q has no parameter of its own: (5 + 2) x 256
    // = 1792.
    EXPECT_EQ(log.take(), writes({{&Sound_FilterType, 1792}}));
    tick();
    EXPECT_DOUBLE_EQ(panel.qKnob.getValue(), 5);
    // With the equaliser the graph's resonance carries the Q, while the resonance knob feeds its
    // gain.
    EXPECT_FLOAT_EQ(panel.filterGraph.getResonance(), 5.0f);

    // Back to the high pass: the knob stays on the stored value.
    chooseType(FilterTypeState::kHighPass);
    EXPECT_EQ(log.take(), writes({{&Sound_FilterType, 512}}));
    EXPECT_EQ(panel.resonanceCaption.getText(), "Resonance");
    // The parameter still holds 13824 from the gain of -10. Without the offset the knob shows that
    // number directly, a resonance of 54, and turning it to 2560 then sends 2560 unchanged.
    EXPECT_DOUBLE_EQ(panel.resonanceKnob.getValue(), 13824.0);
    EXPECT_FALSE(panel.qKnob.isEnabled());
    turn(panel.resonanceKnob, 2560);
    EXPECT_EQ(log.take(), writes({{&Sound_FilterResonance, 2560}}));
}

TEST_F(EnvelopePanelTest, OffWritesZeroAndOnlyATypeButtonTurnsTheFilterOn)
{
    // Starts from a filter that is on, so the written 0 is a change and not the state it already
    // had.
    typeFromUnit(2);
    click(panel.offButton);
    EXPECT_EQ(log.take(), writes({{&Sound_FilterType, 0}}));
    EXPECT_FALSE(panel.filterGraph.isEnabled());
    EXPECT_EQ(panel.filterGraph.graph.type, 7);
    // Lets the written zero come back to the panel; the off button has to stay lit and the type
    // buttons dark afterwards.
    tick();
    EXPECT_TRUE(panel.offButton.getToggleState());
    EXPECT_EQ(litTypeButtons(), std::vector<bool>({false, false, false}));

    click(panel.offButton);
    // The button is no toggle: the second press writes 0 again instead of bringing back the
    // earlier type.
    EXPECT_EQ(log.take(), writes({{&Sound_FilterType, 0}})) << "a second press leaves it off";
    EXPECT_TRUE(panel.getFilterState().isOff);

    chooseType(FilterTypeState::kLowPass);
    // Low pass is stored as 1, so 256 is written and the filter is on again.
    EXPECT_EQ(log.take(), writes({{&Sound_FilterType, 256}}));
    EXPECT_TRUE(panel.filterGraph.isEnabled());
    EXPECT_FALSE(panel.offButton.getToggleState());
}

TEST_F(EnvelopePanelTest, InfSwitchesRememberTheFiniteTime)
{
    // What decay and release have in common, so the same steps run for both. The member function
    // pointer picks the stage's getter on the panel, and graphValue refers to the live number
    // inside the graph rather than a copy.
    struct Stage
    {
        juce::Slider* knob;
        juce::Button* button;
        const juce::Identifier* id;
        const InfiniteStageValue& (EnvelopePanel::*stage)() const;
        const int& graphValue;
    };
    const Stage stages[] = {
        {&panel.decayKnob, &panel.decayInfButton, &Sound_FilterDecay, &EnvelopePanel::getDecayStage,
         panel.envelopeGraph.envelope.decay},
        {&panel.releaseKnob, &panel.releaseInfButton, &Sound_FilterRelease, &EnvelopePanel::getReleaseStage,
         panel.envelopeGraph.envelope.release},
    };
    for (const auto& s : stages)
    {
        SCOPED_TRACE(s.id->toString());
        // The knob stops short of infinite.
        EXPECT_DOUBLE_EQ(s.knob->getMaximum(), 126.0);
        EXPECT_EQ(s.knob->getTextFromValue(126), "126");
        // The turn to 127 is held at the maximum, and 126 x 256 = 32256 is sent.
        turn(*s.knob, 127);
        EXPECT_EQ(log.take(), writes({{s.id, 32256}}));

        turn(*s.knob, 40);
        // Sets the finite time to be remembered; its write is dropped, as it is not what is being
        // checked.
        log.take();
        click(*s.button);
        // Switching on sends 127 x 256, disables the knob and lets it show "INF". Switching off
        // sends the remembered 40 x 256 = 10240 and enables it again.
        EXPECT_EQ(log.take(), writes({{s.id, 32512}}));
        EXPECT_FALSE(s.knob->isEnabled());
        EXPECT_EQ(dynamic_cast<widgets::TextBoxSlider*>(s.knob)->specialText, "INF");
        EXPECT_EQ(s.graphValue, 127);
        click(*s.button);
        EXPECT_EQ(log.take(), writes({{s.id, 10240}}));
        EXPECT_TRUE(s.knob->isEnabled());
        EXPECT_EQ(s.graphValue, 40);

        // Infinite from the unit: the remembered time stays.
        fromUnit(sound, *s.id, 32512);
        EXPECT_TRUE(s.button->getToggleState());
        EXPECT_FALSE(s.knob->isEnabled());
        // Storing the unit's 127 as the time to go back to would leave the switch with no finite
        // value to return to.
        EXPECT_EQ((panel.*s.stage)().restoreValue, 40);
        click(*s.button);
        EXPECT_EQ(log.take(), writes({{s.id, 10240}}));
        // The restored value is heard back here and must not cause a further write.
        tick();
        EXPECT_TRUE(log.take().empty());
    }
}

// With no finite time seen yet, the switch returns to the longest finite one, 126 x 256 = 32256,
// and not to the decay's declared default, which shows as 64.
TEST_F(EnvelopePanelTest, InfiniteFromTheUnitBeforeAnyFiniteTimeGoesBackTo126)
{
    const std::pair<juce::Button*, const juce::Identifier*> switches[] = {
        {&panel.decayInfButton, &Sound_FilterDecay}, {&panel.releaseInfButton, &Sound_FilterRelease}};
    for (const auto& [button, id] : switches)
    {
        fromUnit(sound, *id, 32512);
        click(*button);
        EXPECT_EQ(log.take(), writes({{id, 32256}})) << id->toString();
    }
}

TEST_F(EnvelopePanelTest, DraggingAnEnvelopePointMovesItsKnobAndBarAndWritesTheStage)
{
    auto& graph = panel.envelopeGraph;
    auto& e = graph.envelope;
    // The decay starts out infinite, so the last check in this test can tell that the drag
    // switched it off.
    fromUnit(sound, Sound_FilterDecay, 32512);
    struct Case
    {
        // Points into the graph's envelope. The test sets the number and then runs the stage's
        // callback, the two things the panel relies on to learn of a drag.
        int* value;
        std::function<void()>* callback;
        int dragged;
        juce::Slider* knob;
        widgets::ModulationSlider* bar;
        const juce::Identifier* id;
    };
    // Covers both ends of the range: the attack may reach 127, as it has no infinite switch, while
    // the decay is dragged to 126, its longest finite time.
    const Case cases[] = {
        {&e.delay, &graph.onDelayChanged, 12, &panel.delayKnob, &panel.delayBar, &Sound_FilterEnvDelay},
        {&e.attack, &graph.onAttackChanged, 127, &panel.attackKnob, &panel.attackBar, &Sound_FilterAttack},
        {&e.decay, &graph.onDecayChanged, 126, &panel.decayKnob, &panel.decayBar, &Sound_FilterDecay},
        {&e.sustain, &graph.onSustainChanged, 0, &panel.sustainKnob, &panel.sustainBar, &Sound_FilterSustain},
        {&e.release, &graph.onReleaseChanged, 33, &panel.releaseKnob, &panel.releaseBar, &Sound_FilterRelease},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        *c.value = c.dragged;
        (*c.callback)();
        // One drag gives one write, to its own stage: a delay of 12 sends 12 x 256 = 3072 and
        // leaves the other four alone.
        EXPECT_EQ(log.take(), writes({{c.id, c.dragged << 8}}));
        EXPECT_DOUBLE_EQ(c.knob->getValue(), c.dragged);
        EXPECT_DOUBLE_EQ(c.bar->value, c.dragged);
    }
    EXPECT_FALSE(panel.decayInfButton.getToggleState()) << "a drag makes the decay finite";
}

TEST_F(EnvelopePanelTest, DraggingTheResponsePointWritesFrequencyThenResonance)
{
    // The vertical position is in displayed units and means something different per type, so its
    // stored form differs too: 20.5 x 256 = 5248 for the low pass, and -10 x 256 + 16384 = 13824
    // for the equaliser.
    struct Case
    {
        int type;
        float vertical; // resonance, or the equaliser's gain
        int resonanceSent;
        double resonanceKnob;
    };
    // These are stored types: 1 is the low pass, and 4 is the equaliser with Q 2.
    for (const Case& c : {Case{1, 20.5f, 5248, 5248}, Case{4, -10.0f, 13824, -2560}})
    {
        SCOPED_TRACE(c.type);
        typeFromUnit(c.type);
        // Where the user left the point; the graph tells the panel.
        panel.filterGraph.setFrequency(40.25f * 256.0f);
        if (c.type == 4)
            panel.filterGraph.setGain(c.vertical);
        else
            panel.filterGraph.setResonance(c.vertical);
        panel.changeListenerCallback(&panel.filterGraph);
        // The log keeps the order of the writes, so the frequency has to come before the
        // resonance. A swap would fail even with the right values.
        EXPECT_EQ(log.take(), writes({{&Sound_FilterFrequency, 10304}, {&Sound_FilterResonance, c.resonanceSent}}));
        EXPECT_DOUBLE_EQ(panel.frequencyKnob.getValue(), 10304);
        EXPECT_DOUBLE_EQ(panel.frequencyBar.value, 40.25);
        EXPECT_DOUBLE_EQ(panel.resonanceKnob.getValue(), c.resonanceKnob);
        EXPECT_DOUBLE_EQ(panel.resonanceBar.value, c.vertical);
    }
}

TEST_F(EnvelopePanelTest, TheTimerShowsTheLiveRangesOfEightParameters)
{
    // Pairs each parameter with the bar that must show its range. The Q bar is left out, as the Q
    // has no parameter of its own to be modulated.
    const std::pair<const juce::Identifier*, widgets::ModulationSlider*> live[] = {
        {&Sound_FilterAttack, &panel.attackBar},       {&Sound_FilterDecay, &panel.decayBar},
        {&Sound_FilterSustain, &panel.sustainBar},     {&Sound_FilterRelease, &panel.releaseBar},
        {&Sound_FilterFrequency, &panel.frequencyBar}, {&Sound_FilterResonance, &panel.resonanceBar},
        {&Sound_FilterEnvDepth, &panel.depthBar},      {&Sound_FilterEnvDelay, &panel.delayBar}};
    float a = 0.1f;
    for (const auto& [id, bar] : live)
    {
        // Gives each parameter its own range, from 0.2 for the first to 0.9 for the last, so a bar
        // wired to the wrong parameter is noticed.
        a += 0.1f;
        modulate(kTrack, number(sound, *id), a, -a);
    }
    // Runs one timer step by hand, so the test does not have to wait for the real timer.
    panel.timerCallback();
    // Repeats the same additions from the same start, so the expected numbers carry the same float
    // rounding as the ones fed in.
    a = 0.1f;
    auto& states = rig.processor->getModulationStates(kTrack);
    for (const auto& [id, bar] : live)
    {
        SCOPED_TRACE(id->toString());
        a += 0.1f;
        // The range was handed in with a before -a, while the bar holds the lower end at index 0
        // and the upper end at index 1.
        EXPECT_FLOAT_EQ(bar->modulationValues[0], -a);
        EXPECT_FLOAT_EQ(bar->modulationValues[1], a);
        // The timer also has to mark the parameter as shown in the track's modulation states, not
        // just move the bar.
        EXPECT_TRUE(states.isShown(number(sound, *id)));
    }
    EXPECT_EQ(panel.qBar.modulationValues[0], 0.0f) << "the Q shows no range";
    EXPECT_EQ(panel.qBar.modulationValues[1], 0.0f);
}

TEST_F(EnvelopePanelTest, ARightClickOpensTheMenuOfTheFirstControlUnderIt)
{
    // The helper takes a control together with the parameter its menu must act on. The Q knob is
    // not in the list because it has no menu of its own.
    testing::expectEachMenuResetsToTheDefault(*this, panel, log,
                                              {
                                                  {&panel.attackKnob, &sound, &Sound_FilterAttack},
                                                  {&panel.decayKnob, &sound, &Sound_FilterDecay},
                                                  {&panel.sustainKnob, &sound, &Sound_FilterSustain},
                                                  {&panel.releaseKnob, &sound, &Sound_FilterRelease},
                                                  {&panel.resonanceKnob, &sound, &Sound_FilterResonance},
                                                  {&panel.frequencyKnob, &sound, &Sound_FilterFrequency},
                                                  {&panel.depthKnob, &sound, &Sound_FilterEnvDepth},
                                                  {&panel.typeSelector, &sound, &Sound_FilterType},
                                                  {&panel.delayKnob, &sound, &Sound_FilterEnvDelay},
                                              });

    // The Q knob and the Resonance knob overlap: the Resonance knob comes first.
    const auto overlap = panel.qKnob.getBounds().getIntersection(panel.resonanceKnob.getBounds());
    // Guards the next click: if a layout change parted the two knobs, the click would no longer
    // test which one comes first.
    ASSERT_FALSE(overlap.isEmpty());
    // The click is given relative to the Q knob, so its position is subtracted. At this size the
    // overlap is 2 pixels wide, at x 138..139, and the click lands on (1, 14) inside the Q knob.
    clickOn(panel, panel.qKnob, juce::ModifierKeys::rightButtonModifier,
            overlap.getCentre() - panel.qKnob.getPosition());
    EXPECT_EQ(panel.getPopupMenu().getParameterName(), Sound_FilterResonance);
    // In JUCE a menu result of 0 means it was closed without a choice.
    runner.answer(0);

    // Remembers the count of menus so far; the clicks that follow must leave it as it is.
    const int shown = runner.shown;
    juce::Component* none[] = {&panel.envelopeGraph, &panel.filterGraph, &panel.offButton, &panel.decayInfButton,
                               &panel.releaseInfButton, &panel.filterTitle};
    for (auto* control : none)
        clickOn(panel, *control, juce::ModifierKeys::rightButtonModifier);
    // This point is well to the right of the 2-pixel overlap, so the Q knob is the only knob under
    // it.
    clickOn(panel, panel.qKnob, juce::ModifierKeys::rightButtonModifier, {30, 4});
    EXPECT_EQ(runner.shown, shown) << "no menu on the Q knob, graphs, buttons or titles";
    clickOn(panel, panel.attackKnob, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ(runner.shown, shown) << "nor on a left click";
}

TEST_F(EnvelopePanelTest, DoubleClickValuesComeFromTheDeclaredDefaults)
{
    // A default is declared in stored form, while the double-click value must be a knob position,
    // so each knob needs its own conversion: over 256 for the envelope, unchanged for frequency
    // and resonance, less 16384 for the depth.
    const auto shown = [](int stored) { return static_cast<double>(stored >> 8); };
    const auto asStored = [](int stored) { return static_cast<double>(stored); };
    testing::expectDoubleClickDefaults({
        {&panel.attackKnob, &sound, &Sound_FilterAttack, shown},
        {&panel.decayKnob, &sound, &Sound_FilterDecay, shown},
        {&panel.sustainKnob, &sound, &Sound_FilterSustain, shown},
        {&panel.releaseKnob, &sound, &Sound_FilterRelease, shown},
        {&panel.delayKnob, &sound, &Sound_FilterEnvDelay, shown},
        {&panel.frequencyKnob, &sound, &Sound_FilterFrequency, asStored},
        {&panel.resonanceKnob, &sound, &Sound_FilterResonance, asStored},
        {&panel.depthKnob, &sound, &Sound_FilterEnvDepth, [](int stored) { return stored - 16384.0; }},
    });
    // These two spell out the expected numbers, so the test does not rest wholly on conversions it
    // defines itself.
    EXPECT_DOUBLE_EQ(panel.depthKnob.getDoubleClickReturnValue(), 0.0) << "the declared 16384 is no depth";
    EXPECT_DOUBLE_EQ(panel.decayKnob.getDoubleClickReturnValue(), 64.0);
}

TEST_F(EnvelopePanelTest, AnUnboundPanelMovesItsControlsAndWritesNothing)
{
    // A second panel on the same sound, on which listenToParameters is not called. The fixture's
    // log still watches the parameters, so a write from this panel would be caught.
    EnvelopePanel unbound(*rig.processor, sound, kTrack);
    unbound.setSize(272, 240);
    tick();
    turn(unbound.attackKnob, 50);
    turn(unbound.frequencyKnob, 9000);
    click(unbound.decayInfButton);
    click(unbound.offButton);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(unbound.envelopeGraph.envelope.attack, 50);
    // The switch's effect on its own knob works without a binding; only the write is missing.
    EXPECT_FALSE(unbound.decayKnob.isEnabled());
}

TEST_F(EnvelopePanelTest, TheHueReachesTheChildrenOnlyOnceTheOwnerGivesIt)
{
    // The fixture's panel already has its hue, so a new one is needed to see the state before
    // setHue.
    EnvelopePanel fresh(*rig.processor, sound, kTrack);
    EXPECT_EQ(fresh.hue, 17);
    EXPECT_EQ(fresh.offButton.hue, 17);
    EXPECT_EQ(fresh.filterGraph.hue, 17);
    fresh.setHue(kFilterHue);
    EXPECT_EQ(fresh.hue, kFilterHue);
    EXPECT_EQ(fresh.offButton.hue, kFilterHue);
    EXPECT_EQ(fresh.envelopeGraph.hue, kFilterHue);

    // The expected colours are looked up for the panel and hue rather than written out, so the
    // test checks which shade goes where: bright for the titles, dim for the lines.
    const auto& colours = widgets::hueColoursOf(fresh, kFilterHue);
    EXPECT_EQ(fresh.filterTitle.findColour(0x200110E), colours.bright);
    EXPECT_EQ(fresh.envelopeTitle.findColour(0x200110E), colours.bright);
    EXPECT_EQ(fresh.decayLine.findColour(widgets::RectangleWidget::kColourId), colours.dim);
    EXPECT_EQ(fresh.attackCaption.getJustificationType(), juce::Justification::centredTop);
    EXPECT_EQ(fresh.filterTitle.getJustificationType(), juce::Justification::centredBottom);
}

// The rows hang from the bottom of each half: the filter row starts 52 above the end of the upper
// half (120 - 52 = 68), the envelope row 50 above the panel's bottom (240 - 50 = 190). The graphs
// fill the space between buttons or title and row, so they alone grow with the height.
TEST_F(EnvelopePanelTest, LaysOutItsHalvesAndNeverGoesNegative)
{
    // 272 x 240: halves of 120, the filter row at 68, the envelope row at 190.
    testing::expectBounds({
        {&panel.filterTitle, {8, 8, 256, 20}},
        {&panel.offButton, {66, 28, 30, 24}},
        {&panel.typeSelector, {96, 30, 110, 22}},
        {&panel.filterGraph, {16, 52, 240, 16}},
        {&panel.frequencyCaption, {8, 68, 68, 12}},
        {&panel.frequencyKnob, {8, 80, 68, 28}},
        {&panel.frequencyBar, {17, 104, 50, 8}},
        {&panel.resonanceCaption, {88, 68, 52, 12}},
        {&panel.resonanceKnob, {88, 80, 52, 28}},
        {&panel.resonanceBar, {89, 104, 50, 8}},
        {&panel.qCaption, {138, 68, 68, 12}},
        {&panel.qKnob, {138, 80, 68, 28}},
        {&panel.qBar, {159, 104, 26, 8}},
        {&panel.depthCaption, {196, 68, 68, 12}},
        {&panel.depthKnob, {196, 80, 68, 28}},
        {&panel.depthBar, {205, 104, 50, 8}},
        {&panel.envelopeTitle, {8, 128, 256, 20}},
        {&panel.envelopeGraph, {16, 148, 240, 36}},
        {&panel.delayCaption, {8, 190, 40, 12}},
        {&panel.delayKnob, {8, 202, 40, 20}},
        {&panel.delayBar, {16, 222, 24, 8}},
        {&panel.attackCaption, {48, 190, 44, 12}},
        {&panel.attackKnob, {48, 202, 44, 20}},
        {&panel.attackBar, {58, 222, 24, 8}},
        {&panel.decayInfCaption, {128, 190, 28, 12}},
        {&panel.decayInfButton, {134, 208, 16, 8}},
        {&panel.decayCaption, {92, 190, 36, 12}},
        {&panel.decayKnob, {97, 202, 26, 20}},
        {&panel.decayBar, {98, 222, 24, 8}},
        {&panel.sustainCaption, {156, 190, 44, 12}},
        {&panel.sustainKnob, {156, 202, 44, 20}},
        {&panel.sustainBar, {166, 222, 24, 8}},
        {&panel.releaseInfCaption, {236, 190, 28, 12}},
        {&panel.releaseInfButton, {242, 208, 16, 8}},
        {&panel.releaseCaption, {196, 190, 44, 12}},
        {&panel.releaseKnob, {205, 202, 26, 20}},
        {&panel.releaseBar, {206, 222, 24, 8}},
        {&panel.decayLine, {122, 212, 16, 1}},
        {&panel.releaseLine, {230, 212, 16, 1}},
    });

    // Taller: the graphs take the room; an odd height gives the upper half
    // the rounded half (halves to even).
    panel.setSize(400, 501);
    // Half of 501 is 250.5, rounded to 250, so the envelope title sits at 250 + 8 = 258. The
    // filter row moves to 250 - 52 = 198, the bottom edge of the filter graph, and the envelope
    // row to 501 - 50 = 451 less the rounding, at 450.
    testing::expectBounds({
        {&panel.filterGraph, {16, 52, 368, 146}},
        {&panel.envelopeTitle, {8, 258, 384, 20}},
        {&panel.envelopeGraph, {16, 278, 368, 166}},
        {&panel.releaseCaption, {196, 450, 44, 12}},
        {&panel.depthKnob, {324, 210, 68, 28}},
    });
    // At these sizes the fixed margins and rows need more room than there is, so a plain
    // subtraction would give negative widths or heights.
    testing::expectNoNegativeSizes(panel, {{0, 0}, {1, 1}, {30, 15}, {100, 90}, {200, 150}});
    // Asks for more than a size that is not negative: the envelope graph has a floor of 4.
    EXPECT_GE(panel.envelopeGraph.getHeight(), 4);
}

TEST_F(EnvelopePanelTest, ItsPictureShowsEveryControl)
{
    // Stored type 5 is the equaliser with Q 3, so this picture has the Q knob enabled and the
    // resonance knob working as a gain.
    typeFromUnit(5);
    fromUnit(sound, Sound_FilterFrequency, 80 << 8);
    // Read as a gain: 20000 - 16384 = 3616, and 3616 / 256 is about 14.1.
    fromUnit(sound, Sound_FilterResonance, 20000);
    fromUnit(sound, Sound_FilterDecay, 50 << 8);
    fromUnit(sound, Sound_FilterSustain, 80 << 8);
    // Infinite, so the picture includes a lit switch and a disabled knob beside the finite decay.
    fromUnit(sound, Sound_FilterRelease, 32512);
    fromUnit(sound, Sound_FilterEnvDelay, 10 << 8);
    fromUnit(sound, Sound_FilterAttack, 20 << 8);
    // The thin decay and release lines are handed over with the colour they should have, the dim
    // shade of the panel's hue.
    const auto line = widgets::hueColoursOf(panel, kFilterHue).dim;
    testing::writeAndCheckPanelPicture(panel, {&panel.decayLine, &panel.releaseLine}, line,
                                       "envelope-panel-equaliser.png");

    // Only the type changes, so the second picture shows the same envelope under a filter that is
    // off.
    typeFromUnit(0);
    testing::writeAndCheckPanelPicture(panel, {&panel.decayLine, &panel.releaseLine}, line, "envelope-panel-off.png");

    // The track tab's page is taller: the graphs take the room.
    panel.setSize(320, 420);
    // The resonance is still 20000, which the high pass reads without the offset, as about 78
    // instead of a gain of 14.
    typeFromUnit(2);
    testing::writeAndCheckPanelPicture(panel, {&panel.decayLine, &panel.releaseLine}, line,
                                       "envelope-panel-high-pass-tall.png");
}
} // namespace
} // namespace linqora::quillon
