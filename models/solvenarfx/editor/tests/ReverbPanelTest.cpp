// The reverb block: its layout, the decay's two controls (the box naming an
// endless decay, the knob one above it), the filter graphs' drags, the mix
// mode, the right press's menus and unit values that never come back.

#include "models/solvenarfx/editor/ReverbPanel.h"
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

// Hands the shared panel fixture the hue 7, which the plate check below asks for again, the size
// 579 by 186, which the layout test returns to, and the identifiers of the block's eight values.
struct ReverbPanelTest : testing::PanelTest<ReverbPanel>
{
    ReverbPanelTest()
        : PanelTest(7, 579, 186,
                    {Preset_ReverbPreDelay, Preset_ReverbDecayTime, Preset_ReverbShelvingFreq,
                     Preset_ReverbShelvingGain, Preset_ReverbLPFilter, Preset_ReverbHPFilter, Preset_ReverbAmount,
                     Preset_ReverbMixMode})
    {
    }
    // Reads the text on show rather than the number, since an endless decay appears as a word.
    juce::String decayText() { return testing::shownText(panel->decayBox); }
};

TEST_F(ReverbPanelTest, ChildrenSitWhereTheLayoutPutsThemAtTheBlocksWidth)
{
    auto& p = *panel;
    testing::BoundsTable table{
        {&p.decayKnob, {45, 33, 85, 87}},
        {&p.shelvingCaption, {176, 16, 160, 20}}, {&p.shelvingGraph, {176, 36, 160, 92}},
        {&p.inputCaption, {344, 16, 160, 20}},    {&p.inputGraph, {344, 36, 160, 92}},
        {&p.modeCaption, {508, 16, 63, 16}},      {&p.modeSelector, {516, 36, 55, 44}},
        {&p.amountCaption, {508, 104, 63, 16}},   {&p.amountKnob, {508, 120, 63, 56}},
    };
    // The columns come in pairs, one pair to a block. Columns are 80 wide, so the first pair
    // starts at 8 and 88 and ends at 168; a gap of 8 puts the next pair at 176.
    const std::pair<int, std::array<juce::Component*, 3>> columns[] = {
        {8, {&p.preDelayCaption, &p.preDelayBox, &p.preDelayBar}},
        {88, {&p.decayCaption, &p.decayBox, &p.decayBar}},
        {176, {&p.frequencyCaption, &p.frequencyBox, &p.frequencyBar}},
        {256, {&p.gainCaption, &p.gainBox, &p.gainBar}},
        {344, {&p.highPassCaption, &p.highPassBox, &p.highPassBar}},
        {424, {&p.lowPassCaption, &p.lowPassBox, &p.lowPassBar}},
    };
    for (const auto& [x, column] : columns)
    {
        // Caption, box and bar are stacked without gaps: 128 + 12 = 140 and 140 + 18 = 158. Box
        // and bar are inset by 16 on both sides, which leaves 80 - 32 = 48.
        table.push_back({column[0], {x, 128, 80, 12}});
        table.push_back({column[1], {x + 16, 140, 48, 18}});
        table.push_back({column[2], {x + 16, 158, 48, 8}});
    }
    testing::expectBounds(table);
    // Far too small for the fixed offsets, so a size worked out by subtraction would fall below
    // zero here unless it is limited.
    panel->setSize(120, 40);
    testing::expectNoNegativeSizes(*panel);
    // The full size must come back before the picture, because the pixel checks below rely on it.
    panel->setSize(579, 186);
    rig.tick();
    const auto picture = testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "reverb-panel.png");
    const auto plate = widgets::hueColourOf(*panel, 7, 3);
    // These are the first and last pixel columns of the three plates, two columns of controls wide
    // each: 8 to 167, 176 to 335 and 344 to 503. Column 171 lies in the gap from 168 to 175.
    for (const int x : {8, 167, 176, 335, 344, 503})
        EXPECT_EQ(picture.getPixelAt(x, 9), plate) << x;
    EXPECT_NE(picture.getPixelAt(171, 9), plate) << "the gap between two blocks";
}

TEST_F(ReverbPanelTest, UnitValuesReachBothDecayControlsTheGraphsAndNeverComeBack)
{
    // Words from the unit count in steps of 256, and the controls differ in what they hold. The
    // graphs, the amount knob and the decay controls use the step, while the frequency box and the
    // filter bars use the whole word, so 40 * 256 shows as position 40 in the graph and as 10240
    // in the box. The decay knob stands one above the step: 127 gives 128, and 0 gives 1.
    const std::vector<UnitCase> cases{
        {Preset_ReverbDecayTime, 127 * 256, [](ReverbPanel& p) {
             EXPECT_EQ(testing::shownText(p.decayBox), "Infinite");
             EXPECT_EQ(p.decayKnob.getValue(), 128.0);
             EXPECT_EQ(p.decayBar.value, 127.0);
         }},
        {Preset_ReverbDecayTime, 0, [](ReverbPanel& p) {
             EXPECT_EQ(testing::shownText(p.decayBox), "0");
             EXPECT_EQ(p.decayKnob.getValue(), 1.0);
         }},
        {Preset_ReverbShelvingFreq, 40 * 256, [](ReverbPanel& p) {
             EXPECT_EQ(p.shelvingGraph.points[0].position, 40);
             EXPECT_EQ(p.frequencyBox.getValue(), 10240.0);
             EXPECT_EQ(p.frequencyBar.value, 10240.0);
         }},
        {Preset_ReverbShelvingGain, 90 * 256, [](ReverbPanel& p) {
             EXPECT_EQ(p.shelvingGraph.points[1].level, 90);
         }},
        {Preset_ReverbLPFilter, 70 * 256, [](ReverbPanel& p) { EXPECT_EQ(p.inputGraph.bandWidth, 70); }},
        {Preset_ReverbHPFilter, 20 * 256, [](ReverbPanel& p) {
             EXPECT_EQ(p.inputGraph.points[0].position, 20);
             EXPECT_EQ(p.highPassBar.value, 5120.0);
         }},
        {Preset_ReverbAmount, 99 * 256, [](ReverbPanel& p) { EXPECT_EQ(p.amountKnob.getValue(), 99.0); }},
        {Preset_ReverbMixMode, 2 * 256, [](ReverbPanel& p) {
             EXPECT_EQ(p.modeSelector.getSelectedIndex(), 2);
             EXPECT_TRUE(p.modeSelector.getOption(2)->getToggleState());
             EXPECT_EQ(p.modeSelector.getOption(2)->getButtonText(), "Mix");
         }},
    };
    expectShownAndNeverWrittenBack(cases);
    // The fraction is dropped, not rounded: 126.9 must not reach 127, the step that reads
    // "Infinite".
    EXPECT_EQ(reverbDecayText(126.9), "126");
}

TEST_F(ReverbPanelTest, TheDecayBoxMovesTheKnobAtOnceAndTheKnobWaitsForTheValueToReturn)
{
    rig.fromUnit(sound(), Preset_ReverbDecayTime, 64 * 256);
    // Cleared so that the 1.0 checked below can come from the box's change alone, not from the
    // unit value just before.
    panel->decayKnob.changeHighlight = 0.0f;
    // Step 20 puts the knob at 21 and stores 20 * 256 = 5120, all without a tick.
    panel->decayBox.setValue(20, juce::sendNotificationSync);
    EXPECT_EQ(panel->decayKnob.getValue(), 21.0);
    EXPECT_EQ(panel->decayKnob.changeHighlight, 1.0f);
    EXPECT_EQ(panel->decayBar.value, 20.0);
    EXPECT_EQ(stored(Preset_ReverbDecayTime), 5120);

    // The way back takes the one off again: knob 1 is step 0. The bar moves at once, but the box
    // keeps its old text until the tick.
    panel->decayKnob.setValue(1, juce::sendNotificationSync);
    EXPECT_EQ(stored(Preset_ReverbDecayTime), 0);
    EXPECT_EQ(panel->decayBar.value, 0.0);
    EXPECT_EQ(decayText(), "20") << "the box follows the value's return";
    rig.tick();
    EXPECT_EQ(decayText(), "0");

    // Unlike the decay box, this one holds the whole word, so the same 12288 is expected in the
    // bar and in the store.
    panel->preDelayBox.setValue(12288, juce::sendNotificationSync);
    EXPECT_EQ(panel->preDelayBar.value, 12288.0);
    EXPECT_EQ(stored(Preset_ReverbPreDelay), 12288);
}

TEST_F(ReverbPanelTest, DraggingAGraphSetsBothItsBoxesAndWritesBoth)
{
    rig.tick();
    panel->shelvingGraph.setPointPosition(0u, 40);
    panel->shelvingGraph.setPointLevel(1u, 100);
    // A drag is imitated by moving the points and then calling the listener directly, so no queued
    // change message has to be waited for. One call writes both values: 40 * 256 = 10240 and 100 *
    // 256 = 25600.
    panel->changeListenerCallback(&panel->shelvingGraph);
    EXPECT_EQ(panel->frequencyBox.getValue(), 10240.0);
    EXPECT_EQ(panel->gainBox.getValue(), 25600.0);
    EXPECT_EQ(stored(Preset_ReverbShelvingFreq), 10240);
    EXPECT_EQ(stored(Preset_ReverbShelvingGain), 25600);

    const double barBefore = panel->highPassBar.value;
    panel->inputGraph.setPointPosition(0u, 12);
    // Set on the field itself to give the panel a width below the scale; -5 has to be stored as 0.
    panel->inputGraph.bandWidth = -5;
    panel->changeListenerCallback(&panel->inputGraph);
    EXPECT_EQ(stored(Preset_ReverbLPFilter), 0) << "the width clamps to the scale";
    EXPECT_EQ(stored(Preset_ReverbHPFilter), 12 * 256);
    EXPECT_EQ(panel->highPassBar.value, barBefore) << "the bars follow the value's return";
    rig.tick();
    EXPECT_EQ(panel->highPassBar.value, 12 * 256.0);

    panel->modeSelector.getOption(1)->setToggleState(true, juce::sendNotificationSync);
    // Delivers the selector's pending change now; the stored word is option 1 times 256.
    panel->modeSelector.dispatchPendingMessages();
    EXPECT_EQ(stored(Preset_ReverbMixMode), 256);
}

TEST_F(ReverbPanelTest, TheDecayKnobAndBoxOpenTheDecaysMenuAndAGraphOpensNone)
{
    testing::RecordedMenus menus;
    // The flag says whether a right press on that part is expected to open a menu. Captions, bars
    // and graphs are in the table to show that a press there opens none.
    expectRightPresses(menus, {{&panel->decayKnob, true},
                               {&panel->decayBox, true},
                               {&panel->modeSelector, true},
                               {&panel->shelvingGraph, false},
                               {&panel->decayBar, false},
                               {&panel->shelvingCaption, false}});
}
} // namespace
} // namespace linqora::solvenarfx
