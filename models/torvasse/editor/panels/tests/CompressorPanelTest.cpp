// The FX track's compressor panel: knobs, selectors and the knee graph both
// ways, texts, defaults, glow, the right-click menu and the layout.

#include "models/torvasse/editor/panels/CompressorPanel.h"

#include "models/torvasse/editor/panels/tests/FxPanelTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/MessagePump.h>

namespace linqora::torvasse
{
namespace
{
using Panel = CompressorPanel;

// GoogleTest builds a new fixture object for each test, which is why the tests can compare
// runner.shown with absolute counts such as 0, 1 or 8. The derived struct adds nothing but a suite
// name of its own.
struct TorvasseCompressorPanelTest : testing::FxPanelFixture
{
};

TEST_F(TorvasseCompressorPanelTest, KnobsBothWays)
{
    // A row gives the value the user turns to and the word that must then be stored, followed by a
    // word from the unit and the value the knob must show. The knob value sits in the high byte:
    // turning to 100 stores 100 * 256 = 25600. The volume row sends 0x10FF to prove that the low
    // byte is dropped, as 0x10FF >> 8 is 16, not 17. Threshold, attack and release also touch the
    // ends of their ranges.
    expectBothWays<Panel>({
        {"threshold", [](Panel& p) -> juce::Slider& { return p.thresholdKnob; }, &FX_CompressorThreshold, 100, 100 << 8,
         45 << 8, 45},
        {"threshold low", [](Panel& p) -> juce::Slider& { return p.thresholdKnob; }, &FX_CompressorThreshold, 0, 0,
         127 << 8, 127},
        {"attack", [](Panel& p) -> juce::Slider& { return p.attackKnob; }, &FX_CompressorAttack, 6, 6 << 8, 0, 0},
        {"release", [](Panel& p) -> juce::Slider& { return p.releaseKnob; }, &FX_CompressorRelease, 7, 7 << 8, 6 << 8,
         6},
        {"makeup", [](Panel& p) -> juce::Slider& { return p.makeupKnob; }, &FX_CompressorMakeupGain, 1, 1 << 8, 64 << 8,
         64},
        {"mix", [](Panel& p) -> juce::Slider& { return p.mixKnob; }, &FX_CompressorMix, 127, 127 << 8, 3 << 8, 3},
        {"volume", [](Panel& p) -> juce::Slider& { return p.volumeKnob; }, &FX_CompressorVolume, 90, 90 << 8, 0x10FF,
         16},
    });
}

TEST_F(TorvasseCompressorPanelTest, AttackAndReleaseReadTheirSteps)
{
    // The text lists also fix the range: seven attack texts demand a maximum of 6, eight release
    // texts a maximum of 7. Adding a step to a knob therefore needs a new entry here as well.
    auto panel = make<Panel>();
    const std::vector<juce::String> attack{"0.03", "0.1", "0.3", "1", "3", "10", "30"};
    const std::vector<juce::String> release{"0.1", "0.2", "0.4", "0.6", "1", "2", "A1", "A2"};
    const std::pair<widgets::ListKnob*, const std::vector<juce::String>*> knobs[] = {{&panel->attackKnob, &attack},
                                                                                     {&panel->releaseKnob, &release}};
    for (const auto& [knob, texts] : knobs)
    {
        SCOPED_TRACE(knob->getName());
        EXPECT_EQ(knob->getMaximum(), static_cast<double>(texts->size() - 1));
        for (size_t i = 0; i < texts->size(); ++i)
            EXPECT_EQ(knob->textFunction(static_cast<double>(i)), (*texts)[i]) << i;
    }
    // The last step is checked on the whole path too: turning to 7 stores 7 * 256 = 1792, and the
    // value read back from the knob gives the last text of the list.
    turn(panel->releaseKnob, 7);
    EXPECT_EQ(stored(FX_CompressorRelease), 7 << 8);
    EXPECT_EQ(panel->releaseKnob.textFunction(panel->releaseKnob.getValue()), "A2");
}

TEST_F(TorvasseCompressorPanelTest, TheThresholdMovesTheKneeGraphBothWays)
{
    // Both sources of a new threshold, the user's turn and the unit's report, must reach the
    // graph; a panel that updated it on one path only would fail one of the two checks.
    auto panel = make<Panel>();
    turn(panel->thresholdKnob, 70);
    EXPECT_FLOAT_EQ(panel->kneeGraph.threshold, 70.0f);
    fromUnit(FX_CompressorThreshold, 20 << 8);
    EXPECT_FLOAT_EQ(panel->kneeGraph.threshold, 20.0f);

    // A drag of the knee point: the threshold truncated, on the knob and sent.
    panel->kneeGraph.threshold = 45.7f;
    // Assigning the graph's field notifies nobody, so the test makes the callback itself. 45.7
    // must become 45 on the knob and 45 * 256 in the store; rounding would give 46.
    panel->changeListenerCallback(&panel->kneeGraph);
    EXPECT_DOUBLE_EQ(panel->thresholdKnob.getValue(), 45.0);
    EXPECT_EQ(stored(FX_CompressorThreshold), 45 << 8);
}

TEST_F(TorvasseCompressorPanelTest, TheRatioFromTheUnitLightsItsButtonAndTheGraphTakesItUnclamped)
{
    // One ratio index as the unit sends it, with the button that must be lit and the index the
    // graph must hold. The last two differ only past the end: index 5 lights button 3, the last of
    // four, while the graph is handed 5 as it is.
    struct Case
    {
        int unit;
        int selected;
        int graph;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{2, 2, 2}, Case{3, 3, 3}, Case{5, 3, 5}})
    {
        SCOPED_TRACE(c.unit);
        // A new panel for each case keeps the selection of the previous one from satisfying the
        // checks.
        auto panel = make<Panel>();
        // The FX object keeps the ratio in range itself: an index past it is
        // what the listener could still hand on.
        if (c.unit <= 3)
            fromUnit(FX_CompressorRatio, c.unit << 8);
        else
            panel->valueChanged(&fx, FX_CompressorRatio, c.unit << 8);
        EXPECT_EQ(panel->ratioSelector.selectedIndex, c.selected);
        EXPECT_EQ(panel->kneeGraph.ratioIndex, c.graph);
        // Walking over all the buttons proves that exactly one is lit; checking the chosen one
        // alone would miss a button left on.
        for (size_t i = 0; i < panel->ratioSelector.buttons.size(); ++i)
            EXPECT_EQ(panel->ratioSelector.buttons[i]->getToggleState(), static_cast<int>(i) == c.selected) << i;
        EXPECT_EQ(panel->ratioSelector.buttons[static_cast<size_t>(c.selected)]->getButtonText(),
                  (juce::StringArray{"1:2", "1:4", "1:8", "MAX"})[c.selected]);
    }
}

TEST_F(TorvasseCompressorPanelTest, SelectorClicksAreWrittenAndTheUnitsChoiceShown)
{
    auto panel = make<Panel>();
    // Both parameters start at 0, so the clicks on buttons 2 and 3 are real changes and cannot
    // pass on a value already stored.
    fromUnit(FX_CompressorRatio, 0);
    fromUnit(FX_CompressorSidechainEq, 0);
    // JUCE's triggerClick only posts a message, so nothing is written when it returns. The test
    // has to pump the message loop until the stored value appears.
    panel->ratioSelector.buttons[2]->triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return stored(FX_CompressorRatio) == 2 << 8; }));
    panel->sidechainSelector.buttons[3]->triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return stored(FX_CompressorSidechainEq) == 3 << 8; }));

    // The pairs run on one panel: 1, then back to 0, then 9, which is past the last button and
    // must be shown as 3. The toggle states are compared in each round, so the button lit before
    // has to go out.
    for (const auto& [unit, shown] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{9, 3}})
    {
        fromUnit(FX_CompressorSidechainEq, unit << 8);
        EXPECT_EQ(panel->sidechainSelector.selectedIndex, shown) << unit;
        for (size_t i = 0; i < panel->sidechainSelector.buttons.size(); ++i)
            EXPECT_EQ(panel->sidechainSelector.buttons[i]->getToggleState(), static_cast<int>(i) == shown);
    }
}

TEST_F(TorvasseCompressorPanelTest, NothingIsWrittenBeforeBinding)
{
    // With false the panel stays unbound, and its controls must neither write nor open a menu.
    auto panel = make<Panel>(false);
    const int threshold = stored(FX_CompressorThreshold);
    const int ratio = stored(FX_CompressorRatio);
    // The new value is picked to differ from the stored one, here and for the ratio below. Had it
    // been equal, an unwanted write would leave no trace and the test would prove nothing.
    turn(panel->thresholdKnob, threshold == 0 ? 10 : 0);
    panel->ratioSelector.selectedIndex = ratio == 0 ? 1 : 0;
    panel->changeListenerCallback(&panel->ratioSelector);
    panel->kneeGraph.threshold = 99.0f;
    panel->changeListenerCallback(&panel->kneeGraph);
    EXPECT_EQ(stored(FX_CompressorThreshold), threshold);
    EXPECT_EQ(stored(FX_CompressorRatio), ratio);
    rightClick(*panel, panel->thresholdKnob);
    EXPECT_EQ(runner.shown, 0);
}

TEST_F(TorvasseCompressorPanelTest, DoubleClickGivesTheDefaults)
{
    auto panel = make<Panel>();
    // Defaults are stored as words of 256 per step, while the double-click value is in knob steps,
    // hence the shift by 8 in the comparison. None of these six knobs has an offset.
    const std::pair<juce::Slider*, const juce::Identifier*> knobs[] = {{&panel->thresholdKnob, &FX_CompressorThreshold},
                                                                       {&panel->makeupKnob, &FX_CompressorMakeupGain},
                                                                       {&panel->mixKnob, &FX_CompressorMix},
                                                                       {&panel->attackKnob, &FX_CompressorAttack},
                                                                       {&panel->releaseKnob, &FX_CompressorRelease},
                                                                       {&panel->volumeKnob, &FX_CompressorVolume}};
    for (const auto& [knob, id] : knobs)
    {
        SCOPED_TRACE(id->toString());
        EXPECT_TRUE(knob->isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ(knob->getDoubleClickReturnValue(), defaultOf(*id) >> 8);
    }
}

TEST_F(TorvasseCompressorPanelTest, RightClicksOpenTheControlsMenuInPairOrder)
{
    auto panel = make<Panel>();
    // The panel is made without a frame here, so it needs a size before its controls have bounds
    // to click in. 396 x 396 is the size the frame gives it in the layout test.
    panel->setSize(396, 396);
    expectMenus(*panel,
                {{&panel->thresholdKnob, &FX_CompressorThreshold},
                 {&panel->makeupKnob, &FX_CompressorMakeupGain},
                 {&panel->mixKnob, &FX_CompressorMix},
                 {&panel->ratioSelector, &FX_CompressorRatio},
                 {&panel->sidechainSelector, &FX_CompressorSidechainEq},
                 {&panel->attackKnob, &FX_CompressorAttack},
                 {&panel->releaseKnob, &FX_CompressorRelease},
                 {&panel->volumeKnob, &FX_CompressorVolume}},
                true);
    // Between the knob columns, on the knee graph or on a caption: nothing.
    expectNoMenu(*panel, {&panel->kneeGraph, &panel->thresholdCaption});
    // At this size the knob starts at x 184, so 8 to its left is x 176, clear of the selectors
    // that end at 160. The second point lies 8 below the knob's bottom edge at 82, thus above the
    // attack caption that starts at 100.
    rightClick(*panel, *panel, {panel->thresholdKnob.getX() - 8, panel->thresholdKnob.getY() + 10});
    rightClick(*panel, *panel, {panel->thresholdKnob.getX() + 10, panel->thresholdKnob.getBottom() + 8});
    // A left click on a knob that does have a menu must not open it. The total of 8 then stands
    // for the eight controls listed above and for nothing else.
    panel->mouseDown(
        editor_components::testing::clickAt(panel->mixKnob, {10, 10}, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(runner.shown, 8);
}

TEST_F(TorvasseCompressorPanelTest, ResetWritesTheDefaultAndTheKnobGlowsForThirtyTicks)
{
    auto panel = make<Panel>();
    const int fallback = defaultOf(FX_CompressorAttack);
    // The unit first moves the value off its default, whichever that is; otherwise the reset would
    // change nothing and the knob would have no cause to glow.
    fromUnit(FX_CompressorAttack, fallback == 0 ? 5 << 8 : 0);
    // That move lights the knob as well. 31 callbacks burn the glow down to below zero, so the 1.0
    // seen later can only come from the reset.
    for (int t = 0; t < 31; ++t)
        panel->timerCallback();
    ASSERT_LT(panel->attackKnob.changeHighlight, 0.0f);

    rightClick(*panel, panel->attackKnob);
    ASSERT_EQ(runner.shown, 1);
    runner.answer(ModulationPopupMenu::kResetItem);
    EXPECT_EQ(stored(FX_CompressorAttack), fallback);
    tick();
    EXPECT_DOUBLE_EQ(panel->attackKnob.getValue(), fallback >> 8);
    EXPECT_FLOAT_EQ(panel->attackKnob.changeHighlight, 1.0f);
    // The glow has to last through 29 callbacks and be used up by the 30th. The bound is 1e-5
    // instead of 0 because repeated float steps may leave a tiny remainder.
    for (int t = 0; t < 29; ++t)
        panel->timerCallback();
    EXPECT_GT(panel->attackKnob.changeHighlight, 0.0f);
    panel->timerCallback();
    EXPECT_LE(panel->attackKnob.changeHighlight, 1e-5f);
}

TEST_F(TorvasseCompressorPanelTest, LayoutInItsFrame)
{
    auto& panel = framed<Panel>("COMPRESSOR");
    // The panel sits 24 below the top of its frame. The bounds that follow are relative to the
    // panel, so a wrong size here would make them all meaningless, hence the ASSERT.
    ASSERT_EQ(panel.getBounds(), juce::Rectangle<int>(0, 24, 396, 396));
    // The left column fills the height: the ratio selector ends at 36, the graph runs from 44 to
    // 352 and the side-chain selector starts at 360, with gaps of 8. Captions are 20 high and end
    // where their knob begins, as 8 + 20 = 28 for the threshold.
    testing::expectBounds({
        {&panel.ratioSelector, {16, 16, 144, 20}},
        {&panel.sidechainSelector, {16, 360, 144, 20}},
        {&panel.kneeGraph, {24, 44, 128, 308}},
        {&panel.thresholdCaption, {184, 8, 90, 20}},
        {&panel.thresholdKnob, {184, 28, 90, 54}},
        {&panel.attackCaption, {184, 100, 90, 20}},
        {&panel.attackKnob, {184, 120, 90, 56}},
        {&panel.mixCaption, {184, 192, 90, 20}},
        {&panel.mixKnob, {184, 212, 90, 54}},
        {&panel.makeupCaption, {274, 8, 90, 20}},
        {&panel.makeupKnob, {274, 28, 90, 54}},
        {&panel.releaseKnob, {274, 120, 90, 56}},
        {&panel.volumeKnob, {274, 212, 90, 54}},
    });
}

} // namespace
} // namespace linqora::torvasse
