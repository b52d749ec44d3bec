// The graph and multi-parameter adapters on the real graphs, over the Quillon
// II's own data objects where a row of the unit's table fits the case and
// over a handle of no data object where the case needs a range of its own:
// what each graph shows of its parameters, what a drag writes back and what
// it leaves alone.

#include "models/quillon2/editor/adapters/GraphAdapters.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/ParameterTesting.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using editor_components::connectParameterToAdapter;
using editor_components::testing::FakeParameter;
using testing::Heard;
using testing::Quillon2Rig;

// Builds a parameter with a range of the test's choice. The resolution flag decides how much one
// step is worth: in these tests a value counts in ones when it is set and in steps of 256 when it
// is not, so 40 x 256 is shown as 40.
std::shared_ptr<FakeParameter> ranged(int min, int max, bool highResolution = true)
{
    auto parameter = std::make_shared<FakeParameter>();
    parameter->range = juce::Range<int>(min, max);
    parameter->highResolution = highResolution;
    return parameter;
}

// The graph's change messages reach their listeners through the message loop.
void deliver() { ASSERT_TRUE(testsupport::deliverQueuedMessages()); }

// As the graphs draw with the default look and feel, it is put in place for the length of one test
// and taken back before the member that holds it is destroyed. The rig is there for the cases that
// need a real parameter.
struct GraphAdaptersTest : ::testing::Test
{
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    void TearDown() override { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }

    // Registers one adapter with several parameters, from left to right. The cast is needed
    // because the handles have different concrete types, while the connecting function is given
    // the interface.
    template <typename Adapter, typename... Parameters>
    static void connect(const std::shared_ptr<Adapter>& adapter, const std::shared_ptr<Parameters>&... parameters)
    {
        (connectParameterToAdapter(std::static_pointer_cast<GuiParameterIfc>(parameters), adapter), ...);
    }

    widgets::LookAndFeelVostrel lookAndFeel;
    Quillon2Rig rig;
};

// The graph's scale has 128 steps and the frequency twice as many, so a value must be halved on
// the way in and doubled on the way out, and the width has to respect the space that is left above
// the lower edge.
TEST_F(GraphAdaptersTest, TheBandMapsFrequencyAndWidthOntoItsScaleAndBack)
{
    widgets::BPFilter graph;
    const auto frequency = ranged(0, 254);
    const auto width = ranged(0, 127);
    const auto adapter = std::make_shared<BPFilterAdapter>(graph, *frequency, *width);
    connect(adapter, frequency, width);

    frequency->setValue(80, nullptr);
    // 80 of 254 on a scale of 127 is 80 x 127 / 254 = 40.
    EXPECT_EQ(graph.points[0].position, 40);
    struct Case
    {
        int width;
        int upper;
    };
    // The upper edge: min(128, 115 / 127 x width + lower edge + 12).
    for (const auto& c : {Case{127, 128}, Case{20, 70}, Case{0, 52}})
    {
        SCOPED_TRACE(c.width);
        width->setValue(c.width, nullptr);
        EXPECT_EQ(graph.bandWidth, c.width);
        // The lower edge stays at 40, which makes 52 with the 12 added. A width of 127 gives 115 +
        // 52 = 167, limited to 128; 20 gives 18.1 + 52, cut to 70; 0 leaves 52.
        EXPECT_EQ(graph.points[1].position, c.upper);
    }

    // A drag: the lower edge maps back, the width is limited to the graph's scale.
    graph.points[0].position = 30;
    graph.bandWidth = 200;
    graph.sendChangeMessage({});
    // The graph's message is queued and not sent at once, so the parameters still have their old
    // values until this runs.
    deliver();
    // The way back doubles: 30 x 254 / 127 = 60.
    EXPECT_EQ(frequency->getValue(), 60);
    EXPECT_EQ(width->getValue(), 127);
}

TEST_F(GraphAdaptersTest, TheLowCutAndTheShelfShowTheirPointsInStepsAndWriteThemBack)
{
    widgets::HPFilter cut;
    const auto cutoff = rig.make(rig.sound(0), Sound_EqFilterFrequency);
    // The step is asked of the parameter, so the test doesn't depend on the resolution of this row
    // of the unit's table.
    const int cutStep = editor_components::getValueStep(*cutoff);
    const auto cutAdapter = std::make_shared<FilterAdapter<widgets::HPFilter>>(cut, *cutoff);
    connect(cutAdapter, cutoff);
    cutoff->setValue(33 * cutStep, nullptr);
    EXPECT_EQ(cut.points[0].position, 33);
    cut.points[0].position = 50;
    cut.sendChangeMessage({});
    deliver();
    EXPECT_EQ(cutoff->getValue(), 50 * cutStep);

    widgets::ShelvingFilter shelf;
    // 32512 is 127 x 256, so at this resolution the graph's scale runs from 0 to 127.
    const auto position = ranged(0, 32512, false);
    const auto level = ranged(0, 32512, false);
    const auto shelfAdapter = std::make_shared<ShelvingFilterAdapter>(shelf, *position, *level);
    connect(shelfAdapter, position, level);
    position->setValue(40 * 256, nullptr);
    level->setValue(30 * 256, nullptr);
    EXPECT_EQ(shelf.points[0].position, 40);
    EXPECT_EQ(shelf.points[1].level, 30);
    shelf.points[0].position = 12;
    shelf.points[1].level = 100;
    shelf.sendChangeMessage({});
    deliver();
    // Each value comes from another point: the position from the first, the level from the second.
    // 12 x 256 = 3072 and 100 x 256 = 25600.
    EXPECT_EQ(position->getValue(), 12 * 256);
    EXPECT_EQ(level->getValue(), 100 * 256);
}

// The ratio shapes the curve but can't be dragged, so data flows both ways for the threshold and
// one way for the ratio.
TEST_F(GraphAdaptersTest, TheKneeDrawsTheRatiosSlopeAndWritesOnlyTheThreshold)
{
    torvasse::KneeGraph graph;
    auto& fx = rig.kit().getFx();
    const auto threshold = rig.make(fx, FX_CompressorThreshold);
    const auto ratio = rig.make(fx, FX_CompressorRatio);
    const int thresholdStep = editor_components::getValueStep(*threshold);
    const int ratioStep = editor_components::getValueStep(*ratio);
    const auto adapter = std::make_shared<KneeGraphAdapter>(graph, *threshold, *ratio);
    connect(adapter, threshold, ratio);
    EXPECT_TRUE(graph.useRatioSlope);

    struct Case
    {
        int index;
        float slope;
    };
    // The slope is one divided by the ratio: 1.5 to 1 gives 0.667, 4 to 1 gives 0.25 and 20 to 1
    // gives 0.05. Index 8 gives 1, a line that isn't bent at all.
    for (const auto& c : {Case{0, 1.0f / 1.5f}, Case{3, 0.25f}, Case{7, 0.05f}, Case{8, 1.0f}})
    {
        SCOPED_TRACE(c.index);
        EXPECT_FLOAT_EQ(KneeGraphAdapter::slopeOfRatioIndex(c.index), c.slope);
    }
    ratio->setValue(3 * ratioStep, nullptr);
    EXPECT_FLOAT_EQ(graph.slope(), 0.25f);
    EXPECT_FLOAT_EQ(graph.ratioSlope, 0.25f);

    threshold->setValue(42 * thresholdStep, nullptr);
    EXPECT_FLOAT_EQ(graph.threshold, 42.0f);

    // Remembered so that the check after the drag can show that the ratio wasn't written, not even
    // with the value it shows.
    const auto ratioBefore = ratio->getValue();
    graph.threshold = 20.7f;
    graph.sendChangeMessage({});
    deliver();
    // The graph works with fractions and the parameter with whole steps: 20.7 is cut to 20, not
    // rounded to 21.
    EXPECT_EQ(threshold->getValue(), 20 * thresholdStep);
    EXPECT_EQ(ratio->getValue(), ratioBefore);
}

TEST_F(GraphAdaptersTest, TheChorusTakesItsMaximumAndDefaultAndFollowsTheValue)
{
    brennic::ChorusGraph graph;
    const auto depth = ranged(0, 100);
    // Half of the maximum, so the two numbers read back below can't be confused. No value is set
    // before they are read, so the 50 is this default.
    depth->defaultValue = 50;
    const auto adapter = std::make_shared<ChorusGraphAdapter>(graph, *depth);
    connect(adapter, depth);
    EXPECT_DOUBLE_EQ(graph.maximum, 100.0);
    EXPECT_DOUBLE_EQ(graph.value, 50.0);
    depth->setValue(70, nullptr);
    EXPECT_DOUBLE_EQ(graph.value, 70.0);
}

TEST_F(GraphAdaptersTest, TheDelayRingsMapEveryValueOntoTheirRangesAndADragWritesTimeAndFeedback)
{
    widgets::DelayRingGraph graph;
    const auto time = ranged(0, 127);
    const auto feedback = ranged(0, 127);
    const auto width = ranged(0, 127);
    // At this resolution the range of 256 is a single step, which makes the mode a switch between
    // 0 and 1.
    const auto mode = ranged(0, 256, false);
    const auto fifth = ranged(0, 254);
    // The fifth parameter is optional and is passed as a reference wrapper, since an optional
    // can't hold a plain reference. The unit's graph further down is built without it.
    const auto adapter =
        std::make_shared<DelayRingGraphAdapter>(graph, *time, *feedback, *width, *mode, std::ref<GuiParameterIfc>(*fifth));
    connect(adapter, time, feedback, width, mode, fifth);

    struct Case
    {
        const char* what;
        FakeParameter& parameter;
        int value;
        // A reference to the graph's own field, so it is read after the parameter has been set and
        // not when the table is built.
        const double& shown;
        double expected;
    };
    const Case cases[] = {
        {"time at the top", *time, 127, graph.delayTime, 128.0},
        {"time at the bottom", *time, 0, graph.delayTime, 1.0},
        {"time beyond the range, limited", *time, 300, graph.delayTime, 128.0},
        {"feedback keeps the fraction", *feedback, 64, graph.feedback, 64.0 / 127.0 * 198.0},
        {"width at the bottom", *width, 0, graph.width, -64.0},
        {"width at the top", *width, 127, graph.width, 63.0},
        {"the fifth value", *fifth, 127, graph.overdrive, 63.5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.parameter.setValue(c.value, nullptr);
        // Each value is mapped in a straight line onto its own range: time onto 1 to 128, feedback
        // onto 0 to 198, width onto -64 to 63. A time of 300 is limited to the top of its range
        // first. The feedback of 64 gives about 99.8 and the fifth value 63.5, both with their
        // fraction.
        EXPECT_DOUBLE_EQ(c.shown, c.expected);
    }
    mode->setValue(256, nullptr);
    EXPECT_TRUE(graph.pingPong);
    mode->setValue(0, nullptr);
    EXPECT_FALSE(graph.pingPong);

    graph.delayTime = 64.0;
    graph.feedback = 99.0;
    graph.sendChangeMessage({});
    deliver();
    // The time scale starts at 1, so 64 maps back to 63. The feedback of 99 is half of 198 and
    // gives 63.5, which is cut to 63.
    EXPECT_EQ(time->getValue(), 63);
    EXPECT_EQ(feedback->getValue(), 63);
    EXPECT_EQ(width->getValue(), 127) << "never written from the graph";
    EXPECT_EQ(mode->getValue(), 0);
    EXPECT_EQ(fifth->getValue(), 127);

    // The unit's own delay time over its range: the range's ends are the
    // graph's ends.
    widgets::DelayRingGraph unitGraph;
    auto& fx = rig.kit().getFx();
    const auto unitTime = rig.make(fx, FX_DelayTime);
    const auto unitFeedback = rig.make(fx, FX_DelayFeedback);
    const auto unitWidth = rig.make(fx, FX_DelayStereoWidth);
    const auto unitMode = rig.make(fx, FX_DelayMode);
    const auto unitAdapter =
        std::make_shared<DelayRingGraphAdapter>(unitGraph, *unitTime, *unitFeedback, *unitWidth, *unitMode);
    connect(unitAdapter, unitTime, unitFeedback, unitWidth, unitMode);
    const auto range = unitTime->getRange();
    // The range is read through the optional in the next lines, so the test has to end here if
    // there is none.
    ASSERT_TRUE(range.has_value());
    unitTime->setValue(range->getEnd(), nullptr);
    EXPECT_DOUBLE_EQ(unitGraph.delayTime, 128.0);
    unitTime->setValue(range->getStart(), nullptr);
    EXPECT_DOUBLE_EQ(unitGraph.delayTime, 1.0);
}

TEST_F(GraphAdaptersTest, TheLfoPictureFollowsWaveformAndTriggerInTheirSteps)
{
    widgets::LFOVisualizer graph;
    graph.setSize(120, 60);
    const auto wave = rig.make(rig.sound(0), Sound_Lfo1Waveform);
    const auto trig = rig.make(rig.sound(0), Sound_Lfo1Trig);
    const auto adapter = std::make_shared<LFOVisualizerAdapter>(graph, *wave, *trig);
    connect(adapter, wave, trig);
    // Waveform and trigger are lists of choices. The graph wants the index, so the parameter is
    // set to that many steps and the adapter has to divide the step out again.
    wave->setValue(2 * editor_components::getValueStep(*wave), nullptr);
    trig->setValue(1 * editor_components::getValueStep(*trig), nullptr);
    EXPECT_EQ(graph.graph.settings.waveform, 2);
    EXPECT_EQ(graph.graph.settings.startPhase, 1);
}

TEST_F(GraphAdaptersTest, TheSidechainBandPlacesItsEdgesFromTheValuesShare)
{
    gui_widgets::SidechainFilter filter;
    const auto value = ranged(0, 127);
    const auto adapter = std::make_shared<SidechainFilterAdapter>(filter, *value);
    connect(adapter, value);
    struct Case
    {
        int value;
        int lower;
        int upper;
    };
    // These cases fit lower = max(0, 2 x value - 128) and upper = min(127, 2 x value - 1). So 63
    // gives 0 and 125, 64 gives the full width, and 127 gives 126 and 127. At 0 the upper edge is
    // -1, below the lower one, which leaves an empty band.
    for (const auto& c : {Case{63, 0, 125}, Case{64, 0, 127}, Case{127, 126, 127}, Case{0, 0, -1}})
    {
        SCOPED_TRACE(c.value);
        value->setValue(c.value, nullptr);
        EXPECT_EQ(filter.value, c.value);
        EXPECT_EQ(filter.graph.points[0].position, c.lower);
        EXPECT_EQ(filter.graph.points[1].position, c.upper);
    }

    // The unit's row: its range becomes the widget's, and a drag writes the value.
    gui_widgets::SidechainFilter unitFilter;
    const auto unitValue = rig.make(rig.kit().getFx(), FX_CompressorSidechainFilter);
    const auto range = unitValue->getRange();
    ASSERT_TRUE(range.has_value());
    const auto unitAdapter = std::make_shared<SidechainFilterAdapter>(unitFilter, *unitValue);
    connect(unitAdapter, unitValue);
    EXPECT_EQ(unitFilter.minimum, range->getStart());
    EXPECT_EQ(unitFilter.maximum, range->getEnd());
    // Added after the adapter is connected, so it records what the drag writes and not the setup.
    const auto heard = std::make_shared<Heard>();
    unitValue->addListener(heard);
    unitFilter.value = range->getStart() + 1;
    unitFilter.sendChangeMessage({});
    deliver();
    EXPECT_EQ(unitValue->getValue(), range->getStart() + 1);
    // Exactly one entry is expected: the drag may not be reported twice, nor come back from the
    // graph as another write.
    EXPECT_EQ(heard->take(), std::vector<int>{range->getStart() + 1});
}

// The compressor's matrix as the panel lays it out: the ids are the mask's bit
// numbers, the two inputs paired, the sixteen tracks and the FX track.
std::vector<std::vector<gui_widgets::RoutingButtons::RowItemInfo>> compressorRows()
{
    using Info = gui_widgets::RoutingButtons::RouteGroupInfo;
    Info tracks{juce::String("TRACKS"), {}, 0};
    // The ids 0 and 1 belong to the inputs, so track number t + 1 gets id t + 2. The last track
    // ends at 17, and the FX button follows with 18.
    for (std::uint64_t t = 0; t < 16; ++t)
        tracks.buttons.emplace_back(juce::String(static_cast<int>(t) + 1), t + 2);
    return {
        {Info{juce::String("IN"), {{"1", 0}, {"2", 1}}, 1}, gui_widgets::RoutingButtons::divider,
         Info{{}, {{"FX", 18}}, 0}},
        {tracks},
    };
}

TEST_F(GraphAdaptersTest, TheRoutingMatrixShowsTheMaskThePairAndTheMachinesAndAClickWritesTheWholeMask)
{
    gui_widgets::RoutingButtons matrix{"COMP", compressorRows()};
    auto& fx = rig.kit().getFx();
    // The unit's mask row spans every int, which its data object cannot take
    // from an editor through the host parameter; a handle of no data object
    // stands in for it.
    const auto mask = ranged(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    const auto dualMono = rig.make(fx, FX_ExtInDualMono);
    constexpr int kMachine = 3;
    // One place per button, indexed by id. The inputs 0 and 1 and the FX button 18 stay null, as
    // they have no machine.
    std::vector<std::shared_ptr<GuiParameterIfc>> perButton(19);
    std::vector<std::shared_ptr<FakeParameter>> machines;
    for (int t = 0; t < 16; ++t)
    {
        machines.push_back(ranged(0, 20));
        perButton[static_cast<size_t>(t) + 2] = machines.back();
    }
    // Just the mask and the pair are connected by the next line. The machines reach the adapter
    // too, as the checks on buttons 6 and 7 show, so create has to connect those itself.
    const auto adapter = RoutingButtonsAdapter::create(matrix, *mask, *dualMono, perButton, kMachine);
    connect(adapter, mask, dualMono);
    auto button = [&](std::uint64_t id) -> gui_widgets::RoutingButtons::RoutingButton& {
        return *matrix.buttonsById.at(id).button;
    };

    // 0x40001 is bit 18 and bit 0, so the FX button and the first input are on and the other
    // seventeen are off.
    mask->setValue(0x40001, nullptr);
    for (std::uint64_t id = 0; id < 19; ++id)
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(button(id).getToggleState(), id == 0 || id == 18);
    }
    EXPECT_EQ(button(0).text, "1");
    EXPECT_EQ(button(18).text, "FX");

    // With dual mono off the two inputs act as a pair: both take state 1 and the line that joins
    // them shows. With it on they are two separate buttons in state 0.
    dualMono->setValue(0, nullptr);
    EXPECT_EQ(button(0).state, 1);
    EXPECT_EQ(button(1).state, 1);
    EXPECT_TRUE(matrix.buttonsById.at(0).line->isVisible());
    dualMono->setValue(1, nullptr);
    EXPECT_EQ(button(0).state, 0);
    EXPECT_EQ(button(1).state, 0);

    // Index 4 is the fifth track, whose button has id 4 + 2 = 6. The neighbour gets a value one
    // above the machine looked for, so an adapter that tested for "at least" would fail here.
    machines[4]->setValue(kMachine, nullptr);
    machines[5]->setValue(kMachine + 1, nullptr);
    EXPECT_EQ(button(6).state, 2);
    EXPECT_EQ(button(7).state, 0);
    machines[4]->setValue(0, nullptr);
    EXPECT_EQ(button(6).state, 0);

    // A click on track 4's button (id 5) writes every button's bit.
    button(5).onClick();
    deliver();
    // Bit 5 is 0x20, and 0x40001 with it added is 0x40021. The bits of the other two buttons
    // survive, which shows that the click writes the whole mask.
    EXPECT_EQ(mask->getValue(), 0x40021);
    EXPECT_TRUE(button(5).getToggleState());
}

TEST_F(GraphAdaptersTest, ALinearMapOverAnEmptyRangeGivesZero)
{
    // A range from 3 to 3 has no width to divide by. The result is then a plain 0, which here lies
    // outside the target range of 1 to 128, so a caller can't count on getting a value within it.
    EXPECT_DOUBLE_EQ(mapLinear(5, 3, 3, 1, 128), 0.0);
    EXPECT_DOUBLE_EQ(mapLinear(127, 0, 127, 1, 128), 128.0);
    EXPECT_DOUBLE_EQ(mapLinear(0, 0, 127, -64, 63), -64.0);
}
// Here the graph reports a drag through one callback per value and not through a change message.
// No message loop is needed, and a drag can write its own value alone.
TEST_F(GraphAdaptersTest, TheAmpEnvelopeKeepsTheMapsFractionAndADragWritesTheDraggedValue)
{
    widgets::AmpEnvelopeGraph graph;
    const auto attack = ranged(0, 254);
    const auto hold = ranged(0, 127);
    const auto decay = ranged(0, 127);
    const auto reset = ranged(0, 1);
    const auto adapter = std::make_shared<AmpEnvelopeGraphAdapter>(graph, std::ref<GuiParameterIfc>(*attack), *hold,
                                                                   *decay, std::ref<GuiParameterIfc>(*reset));
    connect(adapter, attack, hold, decay, reset);
    attack->setValue(101, nullptr);
    hold->setValue(20, nullptr);
    decay->setValue(127, nullptr);
    reset->setValue(1, nullptr);
    // 101 x 127 / 254 = 50.5: the half is kept for drawing, although the parameter holds whole
    // numbers.
    EXPECT_FLOAT_EQ(graph.attack, 50.5f);
    EXPECT_FLOAT_EQ(graph.hold, 20.0f);
    EXPECT_FLOAT_EQ(graph.decay, 127.0f);
    EXPECT_TRUE(graph.markerVisible);

    graph.attack = 60.9f;
    graph.onAttackChanged();
    // The fraction is cut before the value is mapped back: 60.9 becomes 60 and then 60 x 2 = 120.
    // Mapping first would give 121.
    EXPECT_EQ(attack->getValue(), 120);
    graph.decay = 30.0f;
    graph.onDecayChanged();
    EXPECT_EQ(decay->getValue(), 30);
    // The hold still has the value set at the start, so neither drag wrote more than the value it
    // belongs to.
    EXPECT_EQ(hold->getValue(), 20);

    // Without a first parameter the attack drag has no callback.
    widgets::AmpEnvelopeGraph second;
    // The first and the last parameter are optional; here the first is empty and the last is left
    // out.
    const auto without = std::make_shared<AmpEnvelopeGraphAdapter>(second, std::nullopt, *hold, *decay);
    EXPECT_FALSE(static_cast<bool>(second.onAttackChanged));
    EXPECT_TRUE(static_cast<bool>(second.onHoldChanged));
}

TEST_F(GraphAdaptersTest, TheEnvelopePanelGraphShowsItsValuesOnItsScaleAndADragWritesThemBack)
{
    using Graph = widgets::EnvelopePanelGraph<widgets::EnvDataInfDecayInfRelease>;
    Graph graph;
    graph.setSize(200, 100);
    const auto attack = ranged(0, 254);
    const auto decay = ranged(0, 127);
    const auto sustain = ranged(0, 127);
    // This one is left without a range on purpose, to show that the adapter then treats the delay
    // as if none had been given.
    const auto delay = std::make_shared<FakeParameter>();
    const auto adapter = std::make_shared<EnvelopePanelGraphAdapter<Graph&>>(
        graph, std::ref<GuiParameterIfc>(*attack), *decay, *sustain, std::nullopt, std::ref<GuiParameterIfc>(*delay));
    connect(adapter, attack, decay, sustain, delay);
    attack->setValue(100, nullptr);
    decay->setValue(40, nullptr);
    sustain->setValue(90, nullptr);
    // The attack has twice the graph's range, so 100 is drawn as 50; decay and sustain have the
    // graph's own range and pass unchanged.
    EXPECT_EQ(graph.envelope.attack, 50);
    EXPECT_EQ(graph.envelope.decay, 40);
    EXPECT_EQ(graph.envelope.sustain, 90);
    // The place of the release was given an empty optional, so there is nothing that a drag could
    // write to and its callback stays empty.
    EXPECT_FALSE(static_cast<bool>(graph.onReleaseChanged));
    EXPECT_FALSE(static_cast<bool>(graph.onDelayChanged)) << "a fifth value without a range is not shown";

    graph.envelope.attack = 20;
    graph.onAttackChanged();
    // On the way back the attack is doubled again, 20 x 254 / 127 = 40, while the sustain below
    // goes through as it is.
    EXPECT_EQ(attack->getValue(), 40);
    graph.envelope.sustain = 64;
    graph.onSustainChanged();
    EXPECT_EQ(sustain->getValue(), 64);
}
} // namespace
} // namespace linqora::quillon2
