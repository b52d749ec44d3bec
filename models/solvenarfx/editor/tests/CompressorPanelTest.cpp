// The compressor block: its layout, the sidechain band for the stored value,
// the ratio's slope and texts, the knee and sidechain drags, the parameter
// defaults a double-click returns to, and the gain-reduction meter fed by
// the unit's kind-1 blocks.

#include "models/solvenarfx/editor/CompressorPanel.h"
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

// Checks the compressor block against a rig that stands in for the unit. Values from the unit set
// the knobs and graphs, and knob moves and graph drags are read back as stored words of 256 a
// step. The sidechain value is stored as 0 to 127 but shown on a knob from -64 to 63, so 64 is
// added or taken off on the way. The knee graph reports through a change callback and moves its
// knob at once, while sidechain drags reach the panel as mouse events and the knob waits for the
// next tick. Gain reduction is fed to the rig and read on a timer call made by hand.
struct CompressorPanelTest : testing::PanelTest<CompressorPanel>
{
    CompressorPanelTest()
        : PanelTest(3, 565, 186,
                    {Preset_CompressorThreshold, Preset_CompressorMakeupGain, Preset_CompressorDryWet,
                     Preset_CompressorRatio, Preset_CompressorSidechainFilter, Preset_CompressorAttackTime,
                     Preset_CompressorReleaseTime})
    {
    }

    // A left drag across the sidechain graph, from its centre, as its parent
    // panel hears it.
    void dragSidechain(float by)
    {
        auto& graph = panel->sidechainGraph;
        const auto down = graph.getLocalBounds().getCentre().toFloat();
        panel->mouseDown(clickAt(graph, down.roundToInt(), juce::ModifierKeys::leftButtonModifier));
        // The 3 pixels downwards are there to show that only sideways movement counts.
        panel->mouseDrag(dragEvent(graph, down, down + juce::Point<float>(by, 3.0f)));
        // The release is reported at the press point, so the result must stay as the last drag
        // event left it and not be worked out again from the release.
        panel->mouseUp(clickAt(graph, down.roundToInt(), juce::ModifierKeys::leftButtonModifier));
    }
};

TEST_F(CompressorPanelTest, ChildrenSitWhereTheLayoutPutsThemAtTheBlocksWidth)
{
    auto& p = *panel;
    // Each knob, and the sidechain graph, starts at the bottom edge of its caption with the same x
    // and width.
    testing::expectBounds({
        {&p.thresholdCaption, {8, 8, 68, 16}},    {&p.thresholdKnob, {8, 24, 68, 56}},
        {&p.ratioCaption, {8, 96, 68, 16}},       {&p.ratioKnob, {8, 112, 68, 56}},
        {&p.kneeGraph, {88, 16, 154, 154}},       {&p.reductionMeter, {262, 8, 8, 170}},
        {&p.attackCaption, {271, 8, 68, 16}},     {&p.attackKnob, {271, 24, 68, 56}},
        {&p.releaseCaption, {339, 8, 68, 16}},    {&p.releaseKnob, {339, 24, 68, 56}},
        {&p.gainCaption, {407, 8, 68, 16}},       {&p.makeupGainKnob, {407, 24, 68, 56}},
        {&p.frequencyCaption, {270, 96, 68, 16}}, {&p.sidechainKnob, {270, 112, 68, 56}},
        {&p.mixCaption, {489, 96, 68, 16}},       {&p.mixKnob, {489, 112, 68, 56}},
        {&p.sidechainCaption, {353, 101, 120, 16}}, {&p.sidechainGraph, {353, 117, 120, 56}},
    });
    // This is smaller than the knee graph alone, which is 154 square, so the layout runs out of
    // room and has to stop sizes at 0.
    panel->setSize(100, 40);
    testing::expectNoNegativeSizes(*panel);
    panel->setSize(565, 186);
    rig.tick();
    // A report of 14500 puts the meter at half, so the picture shows it partly filled.
    testing::feedDynamics(rig, 0, 0, 14500);
    panel->timerCallback();
    const auto picture = testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "compressor-panel.png");
    // The plates behind the knee graph and the sidechain band, and the
    // threshold's connector.
    const auto plate = widgets::hueColourOf(*panel, 3, 3);
    // The first two points are 7 pixels outside opposite corners of the knee graph, the next two 7
    // pixels outside the sidechain caption and graph taken together. The last lies just right of
    // the threshold knob, which ends at 76.
    for (const auto& at : {juce::Point<int>{81, 9}, {249, 177}, {346, 94}, {480, 180}, {78, 46}})
        EXPECT_EQ(picture.getPixelAt(at.x, at.y), plate) << at.toString();
}

TEST_F(CompressorPanelTest, UnitValuesReachTheKnobsAndGraphsAndNeverComeBack)
{
    // Builds the check for one stored sidechain step s. The expected figures fit a width of 2s -
    // 1, at most 127, and a lower edge of 2(s - 64), at least 0.
    const auto band = [](int lower, int width, double knob) {
        return [=](CompressorPanel& p) {
            EXPECT_EQ(p.sidechainGraph.points[0].position, lower);
            EXPECT_EQ(p.sidechainGraph.bandWidth, width);
            EXPECT_EQ(p.sidechainKnob.getValue(), knob);
        };
    };
    // Step 30 gives width 59 from edge 0, and step 127 gives edge 126 with the width held at 127.
    // Step 0 gives a width of -1, which must reach the graph as it is and not be raised to 0.
    const std::vector<UnitCase> cases{
        {Preset_CompressorSidechainFilter, 64 * 256, band(0, 127, 0.0)},
        {Preset_CompressorSidechainFilter, 0, band(0, -1, -64.0)},
        {Preset_CompressorSidechainFilter, 127 * 256, band(126, 127, 63.0)},
        {Preset_CompressorSidechainFilter, 30 * 256, band(0, 59, -34.0)},
        {Preset_CompressorRatio, 3 * 256, [](CompressorPanel& p) {
             // The slope is one over the ratio: list step 3 is the ratio 4, hence 0.25.
             EXPECT_EQ(p.kneeGraph.ratioSlope, 0.25f);
             EXPECT_EQ(p.ratioKnob.textFunction(p.ratioKnob.getValue()), "4");
         }},
        {Preset_CompressorRatio, 0, [](CompressorPanel& p) {
             EXPECT_EQ(p.kneeGraph.ratioSlope, 1.0f / 1.5f);
             EXPECT_EQ(p.ratioKnob.textFunction(p.ratioKnob.getValue()), "1.5");
         }},
        {Preset_CompressorMakeupGain, 16 * 256, [](CompressorPanel& p) {
             EXPECT_EQ(p.makeupGainKnob.textFunction(p.makeupGainKnob.getValue()), "3 dB");
         }},
        {Preset_CompressorThreshold, 50 * 256, [](CompressorPanel& p) {
             EXPECT_EQ(p.thresholdKnob.getValue(), 50.0);
             EXPECT_EQ(p.kneeGraph.threshold, 50.0f);
         }},
        {Preset_CompressorDryWet, 100 * 256, [](CompressorPanel& p) { EXPECT_EQ(p.mixKnob.getValue(), 100.0); }},
        {Preset_CompressorAttackTime, 7 * 256, [](CompressorPanel& p) { EXPECT_EQ(p.attackKnob.getValue(), 7.0); }},
        {Preset_CompressorReleaseTime, 9 * 256, [](CompressorPanel& p) { EXPECT_EQ(p.releaseKnob.getValue(), 9.0); }},
    };
    expectShownAndNeverWrittenBack(cases);

    // A ratio beyond the list keeps the slope.
    panel->getBinding().valueChanged(&sound(), Preset_CompressorRatio, 9 * 256);
    // The last ratio case above was step 0, so its 1 / 1.5 must still stand. The list ends at step
    // 7, and a step beyond it has an empty text.
    EXPECT_EQ(panel->kneeGraph.ratioSlope, 1.0f / 1.5f);
    EXPECT_EQ(compressorRatioText(9), "");
    const char* const ratios[] = {"1.5", "2", "3", "4", "6", "8", "16", "20"};
    // The 0.7 shows that fractions are dropped and not rounded: 7.7 still reads the last entry,
    // "20".
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(compressorRatioText(i + 0.7), ratios[i]);
}

TEST_F(CompressorPanelTest, DragsWriteTheThresholdAndTheSidechainOneStepAPixel)
{
    rig.tick();
    // Sets the graph's field and calls the panel's callback directly, in place of a real drag. The
    // fraction is dropped, so 37.8 becomes 37 and is stored as 37 * 256 = 9472.
    panel->kneeGraph.threshold = 37.8f;
    panel->changeListenerCallback(&panel->kneeGraph);
    EXPECT_EQ(panel->thresholdKnob.getValue(), 37.0);
    EXPECT_EQ(stored(Preset_CompressorThreshold), 9472);

    struct Case
    {
        int knobAt;
        float by;
        int written;
    };
    // The knob position is 64 below the stored step. From 10, which is step 74, a drag of 5.4
    // reaches 79.4 and stores 79, and one of -5.6 reaches 68.4 and stores 68. The drags of 200
    // stop at 127 and 0.
    const Case cases[] = {{0, 200.0f, 127 * 256}, {0, -200.0f, 0}, {10, 5.4f, 79 * 256}, {10, -5.6f, 68 * 256}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.by);
        // Each case sets its own start, because the drag before it has left the value elsewhere.
        rig.fromUnit(sound(), Preset_CompressorSidechainFilter, (c.knobAt + 64) * 256);
        dragSidechain(c.by);
        EXPECT_EQ(stored(Preset_CompressorSidechainFilter), c.written);
        EXPECT_EQ(panel->sidechainKnob.getValue(), c.knobAt) << "the knob follows the value's return";
        EXPECT_FALSE(panel->isDraggingSidechain());
        rig.tick();
        // After the tick the knob shows the stored step less 64, so 79 gives 15.
        EXPECT_EQ(panel->sidechainKnob.getValue(), c.written / 256 - 64);
    }

    // A press outside the graph, or with the right button, starts nothing.
    testing::RecordedMenus menus;
    rig.fromUnit(sound(), Preset_CompressorSidechainFilter, 64 * 256);
    // The event goes to the panel's own handler but names the knee graph as its component, so the
    // panel must check where a press came from.
    panel->mouseDown(clickAt(panel->kneeGraph, {5, 5}, juce::ModifierKeys::leftButtonModifier));
    EXPECT_FALSE(panel->isDraggingSidechain());
    const auto centre = panel->sidechainGraph.getLocalBounds().getCentre();
    const auto right = clickAt(panel->sidechainGraph, centre, juce::ModifierKeys::rightButtonModifier);
    // The same right press goes to the panel, which could start a drag, and to the binding, which
    // could open a menu. Neither may act on it.
    panel->mouseDown(right);
    panel->getBinding().mouseDown(right);
    EXPECT_FALSE(panel->isDraggingSidechain());
    EXPECT_EQ(menus.runner.shown, 0) << "no menu on the sidechain graph";
    // The press on a knob is the counter-check: it shows that the recorder does count menus, so
    // the 0 above means something.
    panel->getBinding().mouseDown(clickAt(panel->ratioKnob, {30, 30}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(menus.runner.shown, 1);
}

TEST_F(CompressorPanelTest, KnobsWriteTheirStepsAndADoubleClickReturnsToTheDefault)
{
    rig.tick();
    struct Case
    {
        widgets::BaseKnob* knob;
        double value;
        juce::Identifier id;
        int written;
    };
    // The sidechain row shows the offset: -13 + 64 = 51, and 51 * 256 = 13056.
    const Case cases[] = {{&panel->mixKnob, 37, Preset_CompressorDryWet, 9472},
                          {&panel->sidechainKnob, -13, Preset_CompressorSidechainFilter, 13056},
                          {&panel->ratioKnob, 7, Preset_CompressorRatio, 7 * 256},
                          {&panel->thresholdKnob, 20, Preset_CompressorThreshold, 20 * 256}};
    for (const auto& c : cases)
    {
        // The synchronous notification runs the panel's handler inside this call, so the stored
        // word can be read on the next line.
        c.knob->setValue(c.value, juce::sendNotificationSync);
        EXPECT_EQ(stored(c.id), c.written) << c.id.toString();
    }
    EXPECT_EQ(panel->kneeGraph.threshold, 20.0f) << "the graph follows the knob at once";
    // Step 51 gives a band of 2 * 51 - 1 = 101, drawn without waiting for a tick.
    EXPECT_EQ(panel->sidechainGraph.bandWidth, 101);

    EXPECT_EQ(panel->ratioKnob.getDoubleClickReturnValue(), 3.0);
    // The default is a step in the ratio list and not a ratio, so 3 reads as "4".
    EXPECT_EQ(panel->ratioKnob.textFunction(panel->ratioKnob.getDoubleClickReturnValue()), "4");
    EXPECT_EQ(panel->sidechainKnob.getDoubleClickReturnValue(), 40.0);
}

TEST_F(CompressorPanelTest, TheMeterShowsTheUnitsGainReductionCappedAtOne)
{
    // The level is the report divided by 29000: 14500 gives 0.5, and 32767 would give about 1.13
    // and is held at 1. There is no limit below, so -2900 gives -0.1.
    const std::pair<int16_t, float> cases[] = {{14500, 0.5f}, {29000, 1.0f}, {32767, 1.0f}, {0, 0.0f}, {-2900, -0.1f}};
    for (const auto& [reported, level] : cases)
    {
        testing::feedDynamics(rig, 0, 0, reported);
        panel->timerCallback();
        EXPECT_FLOAT_EQ(panel->reductionMeter.getLevel(), level) << reported;
    }
    testing::feedDynamics(rig, 0, 0, 14500);
    panel->setVisible(false);
    panel->timerCallback();
    // The level is still that of the last case in the list, -2900; had the hidden panel taken the
    // new block it would be 0.5. Reordering the cases changes this figure.
    EXPECT_FLOAT_EQ(panel->reductionMeter.getLevel(), -0.1f) << "not while hidden";
}
} // namespace
} // namespace linqora::solvenarfx
