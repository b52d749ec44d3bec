// The bass block: its layout at the block's width and below the meter's
// strip, the mono switch and its caption, the crossover texts in the boxes,
// graph drags that write once a step, box edits that reach the graph on the
// value's return, and the correlation meter on the unit's kind-1 blocks.

#include "models/solvenarfx/editor/BassPanel.h"
#include "models/solvenarfx/editor/tests/DynamicsTesting.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;
using editor_components::testing::clickAt;
using testing::dragEvent;

// Runs the bass block in a rig that stands in for the unit and looks at both directions of the
// data. Values set as from the unit must appear in the switch, boxes, bars and graph, while user
// actions are read back as stored words of 256 a step. A graph drag moves the box and bar at once;
// a box edit stores its word at once but reaches the graph only when a rig tick brings the value
// back. Meter blocks are fed to the rig and taken up by calling the panel's timer by hand.
struct BassPanelTest : testing::PanelTest<BassPanel>
{
    BassPanelTest()
        : PanelTest(10, 379, 186,
                    {Preset_CrossoverMono, Preset_CrossoverFrequency, Preset_CrossoverHiGain, Preset_CrossoverLoGain})
    {
    }
};

TEST_F(BassPanelTest, ChildrenSitWhereTheLayoutPutsThemAtTheBlocksWidthAndBelowTheStrip)
{
    auto& p = *panel;
    // Each bar begins where its box ends, at y 160, and is 48 wide under a box of 50, hence the
    // one pixel shift in x.
    testing::expectBounds({
        {&p.correlationCaption, {305, 16, 66, 24}}, {&p.correlationMeter, {313, 40, 50, 138}},
        {&p.filterCaption, {8, 16, 281, 20}},       {&p.graph, {16, 36, 273, 88}},
        {&p.monoCaption, {21, 128, 56, 16}},        {&p.monoSwitch, {37, 150, 24, 8}},
        {&p.frequencyCaption, {90, 128, 54, 16}},   {&p.frequencyBox, {92, 144, 50, 16}},
        {&p.frequencyBar, {93, 160, 48, 8}},        {&p.lowCaption, {157, 128, 54, 16}},
        {&p.lowBox, {159, 144, 50, 16}},            {&p.lowBar, {160, 160, 48, 8}},
        {&p.highCaption, {222, 128, 58, 16}},       {&p.highBox, {226, 144, 50, 16}},
        {&p.highBar, {227, 160, 48, 8}},
    });

    // Below the strip's width the strip takes it all and the left area is empty.
    panel->setSize(70, 186);
    // The figures fit margins of 8: a width of 70 leaves a strip from 8 to 62, and 8 more on
    // either side leaves the meter 16 to 54. At full width the same insets give 313 to 363.
    EXPECT_EQ(panel->correlationMeter.getBounds(), juce::Rectangle<int>(16, 40, 38, 138));
    EXPECT_EQ(panel->graph.getWidth(), 0);
    EXPECT_EQ(panel->filterCaption.getWidth(), 0);
    testing::expectNoNegativeSizes(*panel);

    // The block's own size has to be restored before the picture, as the pixel positions below
    // belong to it.
    panel->setSize(379, 186);
    rig.tick();
    testing::feedDynamics(rig, 900, 400, 0);
    for (int k = 0; k < 20; ++k)
        panel->timerCallback();
    const auto picture = testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "bass-panel.png");
    // Column 297 lies beyond the graph's right edge at 289, so the sample reads the plate's own
    // fill. Together with column 300 it brackets the plate's edge.
    EXPECT_EQ(picture.getPixelAt(297, 100), widgets::hueColourOf(*panel, 10, 3)) << "the plate runs to 299";
    EXPECT_NE(picture.getPixelAt(300, 100), widgets::hueColourOf(*panel, 10, 3));
}

TEST_F(BassPanelTest, UnitValuesReachTheSwitchBoxesBarsAndGraphAndNeverComeBack)
{
    const std::vector<UnitCase> cases{
        {Preset_CrossoverMono, 1, [](BassPanel& p) {
             // The word 1 is less than one step of 256, so dividing first would give 0; the switch
             // has to test the whole word.
             EXPECT_TRUE(p.monoSwitch.getToggleState()) << "any word but 0 is mono";
             EXPECT_EQ(p.monoCaption.getText(), "Mono");
         }},
        {Preset_CrossoverMono, 0, [](BassPanel& p) {
             EXPECT_FALSE(p.monoSwitch.getToggleState());
             EXPECT_EQ(p.monoCaption.getText(), "Stereo");
         }},
        {Preset_CrossoverFrequency, 75 * 256, [](BassPanel& p) {
             // The word 75 * 256 is step 75, and the text, bar and graph must all agree on that
             // step.
             EXPECT_EQ(testing::shownText(p.frequencyBox), "1007Hz");
             EXPECT_EQ(p.frequencyBar.value, 75.0);
             EXPECT_EQ(p.graph.crossover, 75.0f);
         }},
        {Preset_CrossoverLoGain, 64 * 256, [](BassPanel& p) {
             EXPECT_EQ(testing::shownText(p.lowBox), "-12.0dB");
             EXPECT_EQ(p.lowBar.value, 64.0);
             EXPECT_EQ(p.graph.loGain, 64.0f);
         }},
        {Preset_CrossoverHiGain, 0, [](BassPanel& p) {
             // Step 0 reads as minus infinity, not as a very low figure.
             EXPECT_EQ(testing::shownText(p.highBox), "-INF");
             EXPECT_EQ(p.graph.hiGain, 0.0f);
         }},
    };
    expectShownAndNeverWrittenBack(cases);
}

TEST_F(BassPanelTest, AGraphDragWritesOnceAStepAndABoxEditReachesTheGraphOnTheReturn)
{
    // Starting at 100 leaves room for three steps up before the scale ends at 127.
    rig.fromUnit(sound(), Preset_CrossoverLoGain, 100 * 256);
    testing::CountingListener counter(*rig.processor, watched);
    // The tick lets the setup's own change pass, and the clear drops it, so the counts below begin
    // at 0.
    rig.tick();
    counter.changes.clear();

    auto& graph = panel->graph;
    // The picture is thrown away; the snapshot is taken to lay out the handles for the level of
    // 100 before the mouse aims at one.
    graph.createComponentSnapshot(graph.getLocalBounds());
    graph.mouseMove(clickAt(graph, juce::Point<float>(graph.loGainPoint.x, graph.loGainPoint.y).roundToInt(),
                            juce::ModifierKeys::noModifiers));
    // Without an active handle the drags would do nothing, so the case stops here instead of
    // failing at each later line.
    ASSERT_TRUE(graph.loGainPoint.hovered);
    const juce::Point<float> down{graph.loGainPoint.x, graph.loGainPoint.y};
    graph.mouseDown(clickAt(graph, down.roundToInt(), juce::ModifierKeys::leftButtonModifier));
    for (const int step : {1, 2, 3})
    {
        // Each event is measured from the same press point, so the offsets are totals and not
        // additions: the third gives 100 + 3 = 103, not 106.
        graph.mouseDrag(dragEvent(graph, down, down - juce::Point<float>(0.0f, static_cast<float>(step))));
        EXPECT_EQ(panel->lowBox.getValue(), 100.0 + step);
        EXPECT_EQ(panel->lowBar.value, 100.0 + step);
        // Box, bar and stored word are read before the tick, so they must change within the drag
        // event itself. The tick then returns the value, and the count shows that this return
        // writes nothing more.
        EXPECT_EQ(stored(Preset_CrossoverLoGain), (100 + step) * 256);
        rig.tick();
        EXPECT_EQ(counter.changes[Preset_CrossoverLoGain], step) << "one write a step";
    }
    graph.mouseUp(clickAt(graph, down.roundToInt(), juce::ModifierKeys::leftButtonModifier));

    panel->frequencyBox.setValue(90, juce::sendNotificationSync);
    EXPECT_EQ(panel->frequencyBar.value, 90.0);
    EXPECT_EQ(stored(Preset_CrossoverFrequency), 90 * 256);
    EXPECT_NE(graph.crossover, 90.0f) << "the graph waits for the value's return";
    rig.tick();
    EXPECT_EQ(graph.crossover, 90.0f);

    panel->monoSwitch.setToggleState(true, juce::sendNotificationSync);
    // The switch stores one whole step, 256, although a word of 1 also reads as on.
    EXPECT_EQ(stored(Preset_CrossoverMono), 256);
}

TEST_F(BassPanelTest, TheMeterFollowsTheEstimatorAndShowsOneWhileMono)
{
    // Stereo comes first, since the estimator does not run while the block is mono.
    rig.fromUnit(sound(), Preset_CrossoverMono, 0);
    // A second estimator gets the same pairs and serves as the reference. Both keep state from
    // pair to pair, so the panel must make exactly one update for each block and timer call.
    PhaseCorrelationEstimator expected;
    const std::pair<int32_t, int32_t> blocks[] = {{1000, 1000}, {500, -500}, {-300, -200}, {0, 0}, {7, 9}};
    for (const auto& [left, right] : blocks)
    {
        testing::feedDynamics(rig, left, right, 0);
        panel->timerCallback();
        EXPECT_FLOAT_EQ(panel->correlationMeter.correlation, expected.update(left, right)) << left << " " << right;
    }

    rig.fromUnit(sound(), Preset_CrossoverMono, 256);
    // Read after the change to mono. The opposite pair that follows would pull the value down in
    // stereo, so an equal value afterwards shows that no update ran.
    const float smoothed = panel->getEstimator().smoothed;
    testing::feedDynamics(rig, 1000, -1000, 0);
    panel->timerCallback();
    EXPECT_EQ(panel->correlationMeter.correlation, 1.0f);
    EXPECT_EQ(panel->getEstimator().smoothed, smoothed) << "the estimator rests while mono";

    testing::RecordedMenus menus;
    expectRightPresses(menus, {{&panel->monoSwitch, true},
                               {&panel->lowBox, true},
                               {&panel->graph, false},
                               {&panel->correlationMeter, false}});
    const int before = menus.runner.shown;
    // The point 85, 150 lies between the mono switch, which ends at 61, and the frequency box,
    // which starts at 92.
    panel->getBinding().mouseDown(clickAt(*panel, {85, 150}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(menus.runner.shown, before) << "between the controls";
}
} // namespace
} // namespace linqora::solvenarfx
