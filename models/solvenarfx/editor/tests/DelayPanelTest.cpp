// The delay block: its layout at the block's width, the time box one step
// above the stored word, the feedback percent, the ping-pong switch, the mix
// mode, the feedback filter drag that writes both edges once, the right
// press's menu, and unit values that never come back.

#include "models/solvenarfx/editor/DelayPanel.h"
#include "models/solvenarfx/editor/tests/DynamicsTesting.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

// Checks the delay block in a rig that stands in for the unit, first with values coming in and
// then with edits going out. An edit stores its word and moves the ring or filter graph at once,
// and later ticks bring the value back, which must not cause a second write. The scales differ
// between controls: the time and filter boxes hold the whole stored word, the width is shown from
// -64 to 63, and feedback and amount count steps of 256. A drag on the filter graph takes a third
// path, in which one change callback writes both edges and the bars wait for the return.
struct DelayPanelTest : testing::PanelTest<DelayPanel>
{
    DelayPanelTest()
        : PanelTest(5, 551, 186,
                    {Preset_DelayTime, Preset_DelayFeedback, Preset_DelayHPFilter, Preset_DelayLPFilter,
                     Preset_DelayWidth, Preset_DelayMode, Preset_DelayAmount, Preset_DelayMixMode})
    {
    }
};

TEST_F(DelayPanelTest, ChildrenSitWhereTheLayoutPutsThemAtTheBlocksWidth)
{
    auto& p = *panel;
    // Each bar is 48 by 8 and centred under its box to the whole pixel: the width box of 60 at 158
    // puts its bar at 164, the feedback box of 56 at 230 puts its bar at 234.
    testing::expectBounds({
        {&p.modeCaption, {476, 16, 75, 16}},       {&p.modeSelector, {484, 36, 67, 42}},
        {&p.amountCaption, {476, 104, 75, 16}},    {&p.amountKnob, {480, 120, 67, 56}},
        {&p.timeCaption, {30, 128, 49, 16}},       {&p.timeBox, {30, 144, 49, 16}},
        {&p.timeBar, {30, 160, 48, 8}},            {&p.pingPongCaption, {95, 128, 50, 16}},
        {&p.pingPongSwitch, {108, 148, 24, 8}},    {&p.widthCaption, {156, 128, 64, 16}},
        {&p.widthBox, {158, 144, 60, 16}},         {&p.widthBar, {164, 160, 48, 8}},
        {&p.feedbackCaption, {230, 128, 56, 16}},  {&p.feedbackBox, {230, 144, 56, 16}},
        {&p.feedbackBar, {234, 160, 48, 8}},       {&p.ringGraph, {27, 22, 260, 92}},
        {&p.highPassCaption, {337, 128, 49, 16}},  {&p.highPassBox, {337, 144, 49, 16}},
        {&p.highPassBar, {337, 160, 48, 8}},       {&p.lowPassCaption, {404, 128, 49, 16}},
        {&p.lowPassBox, {404, 144, 49, 16}},       {&p.lowPassBar, {404, 160, 48, 8}},
        {&p.filterCaption, {315, 16, 160, 12}},    {&p.filterGraph, {332, 28, 125, 64}},
    });
    // A height of 30 is above where most rows start, so the layout has nothing left for them and
    // must give 0 and not a negative size.
    panel->setSize(90, 30);
    testing::expectNoNegativeSizes(*panel);
    // The size is restored first so that the picture shows the block as it normally stands.
    panel->setSize(551, 186);
    rig.tick();
    testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "delay-panel.png");
}

TEST_F(DelayPanelTest, UnitValuesReachTheControlsAndGraphsAndNeverComeBack)
{
    const std::vector<UnitCase> cases{
        {Preset_DelayTime, 7936, [](DelayPanel& p) {
             // The time is the word over 256 plus one: 7936 / 256 = 31 shows 32.00, and a word of
             // 0 shows 1.00. The bar keeps the raw word.
             EXPECT_EQ(testing::shownText(p.timeBox), "32.00");
             EXPECT_EQ(p.ringGraph.delayTime, 32.0);
             EXPECT_EQ(p.timeBar.value, 7936.0);
         }},
        {Preset_DelayTime, 0, [](DelayPanel& p) {
             EXPECT_EQ(testing::shownText(p.timeBox), "1.00");
             EXPECT_EQ(p.ringGraph.delayTime, 1.0);
         }},
        {Preset_DelayFeedback, 127 * 256, [](DelayPanel& p) {
             // The text is a percentage with step 64 as 100: 127 * 100 / 64 = 198.4, shown as 198.
             // The ring gets the percentage, the bar the step.
             EXPECT_EQ(testing::shownText(p.feedbackBox), "198");
             EXPECT_EQ(p.ringGraph.feedback, 198.0);
             EXPECT_EQ(p.feedbackBar.value, 127.0);
         }},
        {Preset_DelayFeedback, 64 * 256, [](DelayPanel& p) {
             EXPECT_EQ(testing::shownText(p.feedbackBox), "100");
         }},
        {Preset_DelayHPFilter, 40 * 256, [](DelayPanel& p) {
             // The graph works in steps while the box and bar hold the whole word, so the same
             // value is 40 in one and 10240 in the others.
             EXPECT_EQ(p.filterGraph.points[0].position, 40);
             EXPECT_EQ(p.highPassBox.getValue(), 10240.0);
             EXPECT_EQ(p.highPassBar.value, 10240.0);
         }},
        {Preset_DelayLPFilter, 50 * 256, [](DelayPanel& p) {
             // The low-pass edge is the graph's band width itself, not its distance from the
             // high-pass edge.
             EXPECT_EQ(p.filterGraph.bandWidth, 50);
             EXPECT_EQ(p.lowPassBox.getValue(), 12800.0);
         }},
        {Preset_DelayWidth, 0, [](DelayPanel& p) {
             // The stored 0 is the left end of a centred scale, so 64 is taken off for the ring,
             // the box and the bar alike.
             EXPECT_EQ(p.ringGraph.width, -64.0);
             EXPECT_EQ(p.widthBox.getValue(), -64.0);
             EXPECT_EQ(p.widthBar.value, -64.0);
         }},
        {Preset_DelayMode, 1, [](DelayPanel& p) {
             // The word 1 is below one step of 256, so the switch must look at the whole word and
             // not at the step.
             EXPECT_TRUE(p.pingPongSwitch.getToggleState()) << "any word but 0 is on";
             EXPECT_TRUE(p.ringGraph.pingPong);
         }},
        {Preset_DelayMode, 0, [](DelayPanel& p) { EXPECT_FALSE(p.ringGraph.pingPong); }},
        {Preset_DelayAmount, 90 * 256, [](DelayPanel& p) { EXPECT_EQ(p.amountKnob.getValue(), 90.0); }},
        {Preset_DelayMixMode, 2 * 256, [](DelayPanel& p) {
             EXPECT_EQ(p.modeSelector.getSelectedIndex(), 2);
             EXPECT_EQ(p.modeSelector.getOption(2)->getButtonText(), "Mix");
             EXPECT_TRUE(p.modeSelector.getOption(2)->getToggleState());
         }},
    };
    expectShownAndNeverWrittenBack(cases);
}

TEST_F(DelayPanelTest, UserChangesWriteTheirWordOnceAndMoveTheGraphsAtOnce)
{
    // Ping-pong and mix mode start at 0 so that the cases which turn on the switch and pick option
    // 1 are real changes and do cause a write.
    sound().setValueFromMachine(Preset_DelayMode, 0, false);
    sound().setValueFromMachine(Preset_DelayMixMode, 0, false);
    rig.tick();
    testing::CountingListener counter(*rig.processor, watched);
    rig.tick();
    // Drops what the listener heard from the setup, so that each count below belongs to one edit.
    counter.changes.clear();
    struct Case
    {
        // Acts as the user; the check further down holds what must be true before any tick has
        // run.
        std::function<void(DelayPanel&)> change;
        juce::Identifier id;
        int written;
        std::function<void(DelayPanel&)> check;
    };
    // The time box stops 8192 at its highest word, 7936. The width adds 64 before scaling, so 63
    // becomes 127 * 256 = 32512. The filter boxes store a word between steps unchanged while the
    // graph drops the fraction: 5000 / 256 = 19.5 gives 19, and 30000 / 256 = 117.2 gives 117.
    const Case cases[] = {
        {[](DelayPanel& p) { p.timeBox.setValue(8192, juce::sendNotificationSync); }, Preset_DelayTime, 7936,
         [](DelayPanel& p) {
             EXPECT_EQ(p.ringGraph.delayTime, 32.0);
             EXPECT_EQ(p.timeBar.value, 7936.0);
         }},
        {[](DelayPanel& p) { p.widthBox.setValue(-64, juce::sendNotificationSync); }, Preset_DelayWidth, 0,
         [](DelayPanel& p) { EXPECT_EQ(p.ringGraph.width, -64.0); }},
        {[](DelayPanel& p) { p.widthBox.setValue(63, juce::sendNotificationSync); }, Preset_DelayWidth, 32512,
         [](DelayPanel& p) { EXPECT_EQ(p.widthBar.value, 63.0); }},
        {[](DelayPanel& p) { p.feedbackBox.setValue(127, juce::sendNotificationSync); }, Preset_DelayFeedback,
         127 * 256, [](DelayPanel& p) { EXPECT_EQ(p.ringGraph.feedback, 198.0); }},
        {[](DelayPanel& p) { p.highPassBox.setValue(5000, juce::sendNotificationSync); }, Preset_DelayHPFilter, 5000,
         [](DelayPanel& p) { EXPECT_EQ(p.filterGraph.points[0].position, 19); }},
        {[](DelayPanel& p) { p.lowPassBox.setValue(30000, juce::sendNotificationSync); }, Preset_DelayLPFilter, 30000,
         [](DelayPanel& p) { EXPECT_EQ(p.filterGraph.bandWidth, 117); }},
        {[](DelayPanel& p) { p.pingPongSwitch.setToggleState(true, juce::sendNotificationSync); }, Preset_DelayMode, 256,
         [](DelayPanel& p) { EXPECT_TRUE(p.ringGraph.pingPong); }},
        {[](DelayPanel& p) { p.amountKnob.setValue(37, juce::sendNotificationSync); }, Preset_DelayAmount, 9472,
         [](DelayPanel& p) { EXPECT_EQ(p.amountKnob.changeHighlight, 1.0f); }},
        {[](DelayPanel& p) { 
             p.modeSelector.getOption(1)->setToggleState(true, juce::sendNotificationSync);
             // The selector's change message would otherwise wait for the message loop, and the
             // stored word is read right after this call.
             p.modeSelector.dispatchPendingMessages();
         }, Preset_DelayMixMode, 256,
         [](DelayPanel&) {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString() + " " + juce::String(c.written));
        c.change(*panel);
        EXPECT_EQ(stored(c.id), c.written);
        // This has to run before the ticks, or a graph that only followed the value's return would
        // pass as well.
        c.check(*panel);
        // The ticks let the value come back and give a repeated write the chance to show in the
        // count.
        rig.tick();
        rig.tick();
        EXPECT_EQ(counter.changes[c.id], 1) << "one write, none on the way back";
        counter.changes.clear();
    }
}

TEST_F(DelayPanelTest, DraggingTheFeedbackFilterWritesBothEdgesOnceAndTheBarsFollowTheirReturn)
{
    rig.tick();
    testing::CountingListener counter(*rig.processor, watched);
    rig.tick();
    counter.changes.clear();
    // The starting value is whatever the rig's preset holds, so it is remembered here and not
    // assumed.
    const double lowBar = panel->lowPassBar.value;
    panel->filterGraph.setPointPosition(0u, 30);
    // 200 is set straight into the field to go past the scale's end of 127; the callback is then
    // called by hand as if the graph had reported a drag.
    panel->filterGraph.bandWidth = 200;
    panel->changeListenerCallback(&panel->filterGraph);
    EXPECT_EQ(stored(Preset_DelayLPFilter), 127 * 256) << "the width clamps to the scale";
    EXPECT_EQ(stored(Preset_DelayHPFilter), 30 * 256);
    // The boxes take the new edges at once, in whole words, unlike the bars checked below.
    EXPECT_EQ(panel->lowPassBox.getValue(), 127 * 256.0);
    EXPECT_EQ(panel->highPassBox.getValue(), 30 * 256.0);
    EXPECT_EQ(panel->lowPassBar.value, lowBar) << "not before the value comes back";
    rig.tick();
    rig.tick();
    // One callback writes two values, and setting the boxes must not write them again, so each
    // edge counts once even after its return.
    EXPECT_EQ(counter.changes[Preset_DelayLPFilter], 1);
    EXPECT_EQ(counter.changes[Preset_DelayHPFilter], 1);
    EXPECT_EQ(panel->lowPassBar.value, 127 * 256.0);
    EXPECT_EQ(panel->highPassBar.value, 30 * 256.0);
}

TEST_F(DelayPanelTest, ARightClickOpensTheMenuOfAControlAndNothingOnAGraphOrCaption)
{
    testing::RecordedMenus menus;
    // Only the controls that hold a value open a menu. The time bar does not, although it shows
    // the same value as the box above it.
    expectRightPresses(menus, {{&panel->timeBox, true},
                               {&panel->pingPongSwitch, true},
                               {&panel->modeSelector, true},
                               {&panel->ringGraph, false},
                               {&panel->filterGraph, false},
                               {&panel->timeBar, false},
                               {&panel->feedbackCaption, false}});
}
} // namespace
} // namespace linqora::solvenarfx
