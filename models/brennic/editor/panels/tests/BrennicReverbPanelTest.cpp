/*
 * Tests the reverb's effect panel, in which knobs, a volume slider and three graphs edit the same
 * stored words. A stored word carries the control's value in its high byte, so a control writes
 * value << 8 and shows word >> 8. Turning a knob or dragging a graph writes to the effect data,
 * and the other view of that value follows; a value from the unit moves both and is not written
 * again. This holds only after bindParameters, without which the panel neither writes nor follows.
 * Further tests cover the decay graph's flash, menus, defaults, layout and a picture.
 */
#include "models/brennic/editor/panels/ReverbPanel.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/RepaintCounter.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/FxDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::brennic
{
namespace
{
using linqora::widgets::testing::RepaintCounter;
using testing::BrennicPanelsRig;

// Differs from the panel's own starting hue, so a test can tell whether setHue reached the graphs.
constexpr int kReverbHue = 14;

// The host parameters the processor is told of, in the order they change.
struct ParameterOrder : juce::AudioProcessorListener
{
    // Registers itself for as long as it lives and keeps only a reference, so it has to be
    // destroyed before the processor.
    explicit ParameterOrder(juce::AudioProcessor& processor) : processor(processor) { processor.addListener(this); }
    ~ParameterOrder() override { processor.removeListener(this); }
    // Keeps just the index, in order of arrival; the tests compare the order of writes and read
    // the values from the effect data.
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override { changed.push_back(index); }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    juce::AudioProcessor& processor;
    std::vector<int> changed;
};

struct BrennicReverbPanel : testing::FxPanelFixture
{
    // Binding comes before the hue and the size. Passing false gives a panel that is shown but not
    // connected, for the test of that state.
    std::unique_ptr<ReverbPanel> make(bool bind = true)
    {
        auto panel = std::make_unique<ReverbPanel>(*rig.processor);
        if (bind)
            panel->bindParameters();
        panel->setHue(kReverbHue);
        shown(*panel, 816, 200);
        return panel;
    }


    // The user drags a graph's first handle by (dx, dy) pixels.
    static void drag(widgets::FilterGraph& graph, int dx, int dy)
    {
        // The path is created first so that the handle's position matches the graph's present
        // points and size; a stale position would make the press miss the handle.
        graph.createPath();
        const auto& handle = graph.handles[0];
        const juce::Point<int> at(juce::roundToInt(handle.x), juce::roundToInt(handle.y));
        const juce::Point<int> to(at.x + dx, at.y + dy);
        // The gesture runs as a real mouse would: a move without buttons onto the handle, then
        // press, drag and release. The press and the move share one point, and the release repeats
        // the drag's end, so the whole distance is covered in one step.
        graph.mouseMove(editor_components::testing::clickAt(graph, at, juce::ModifierKeys::noModifiers));
        graph.mouseDown(editor_components::testing::clickAt(graph, at, juce::ModifierKeys::leftButtonModifier));
        graph.mouseDrag(editor_components::testing::clickAt(graph, to, juce::ModifierKeys::leftButtonModifier));
        graph.mouseUp(editor_components::testing::clickAt(graph, to, juce::ModifierKeys::leftButtonModifier));
    }
};

// Each control as the user moves it writes its word; a value from the unit
// moves it back (the low byte dropped) and is not written again.
TEST_F(BrennicReverbPanel, TheControlsWriteTheirWordsAndFollowTheUnit)
{
    auto panel = make();
    struct Case
    {
        juce::Slider* control;
        juce::Identifier id;
        double turned;
        int written;
        int fromUnit;
        double shown;
    };
    // The unit's words mostly carry a low byte that is not zero, to show that it is dropped and
    // not rounded: 0x2A80 shows 0x2A, which is 42, and 0x7E10 shows 126. The decay appears twice
    // to cover both ends of what is written, 0 and 127 << 8.
    const Case cases[] = {
        {&panel->predelayKnob, FX_ReverbPreDelay, 100, 100 << 8, 0x2A80, 42},
        {&panel->decayKnob, FX_ReverbDecayTime, 127, 127 << 8, 0x0140, 1},
        {&panel->decayKnob, FX_ReverbDecayTime, 0, 0, 0x4001, 64},
        {&panel->frequencyKnob, FX_ReverbShelvingFrequency, 127, 127 << 8, 0x1010, 16},
        {&panel->gainKnob, FX_ReverbShelvingGain, 1, 1 << 8, 0x7E10, 126},
        {&panel->hpKnob, FX_ReverbHpFilter, 33, 33 << 8, 0x0500, 5},
        {&panel->lpKnob, FX_ReverbLpFilter, 90, 90 << 8, 0x6000, 96},
        {panel->volume.slider.get(), FX_ReverbSendlevel, 77, 77 << 8, 0x3000, 48},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString() + " " + juce::String(c.turned));
        c.control->setValue(c.turned, juce::sendNotificationSync);
        EXPECT_EQ(read(c.id), c.written);
        fromUnit(c.id, c.fromUnit);
        EXPECT_EQ(c.control->getValue(), c.shown);
        rig.tick();
        // This is where an echo would show. Had the knob, now at 42, written itself back, the word
        // would be 0x2A00 and not the 0x2A80 that came in. The tick before it gives a delayed
        // write the chance to happen.
        EXPECT_EQ(read(c.id), c.fromUnit);
    }
    // The volume is the last case, and its word from the unit, 0x3000, shows as 48 in the label
    // too.
    EXPECT_EQ(panel->volume.valueLabel.getText(), "48");
    // Other effects stay as they were.
    EXPECT_EQ(read(FX_ChorusPreDelay), defaultOf(FX_ChorusPreDelay));
}

TEST_F(BrennicReverbPanel, TheLongestDecayIsInfiniteAndFillsTheGraph)
{
    auto panel = make();
    fromUnit(FX_ReverbDecayTime, 100 << 8);
    // The data object keeps the decay within its range, so the longest decay
    // is handed to the panel as the listener would.
    panel->valueChanged(&fx, FX_ReverbDecayTime, 128 << 8);
    EXPECT_EQ(panel->decayKnob.getValue(), 128);
    EXPECT_EQ(panel->decayKnob.textFunction(panel->decayKnob.getValue()), "Infinite");
    EXPECT_EQ(panel->decayGraph.value, 128.0);
    EXPECT_EQ(panel->decayGraph.highlight, 1.0f);
    EXPECT_EQ(read(FX_ReverbDecayTime), 100 << 8) << "a value from the unit is not written back";

    // The text is cut to a whole number, so 127.9 is still "127"; from 128 upwards it is
    // "Infinite", with 128.5 showing that the test is a threshold and not an exact match.
    const std::pair<double, const char*> texts[] = {
        {0.0, "0"}, {1.0, "1"}, {127.0, "127"}, {127.9, "127"}, {128.0, "Infinite"}, {128.5, "Infinite"}};
    for (const auto& [value, text] : texts)
        EXPECT_EQ(ReverbPanel::decayText(value), text) << value;
}

// A decay that differs flashes the graph, which fades on the timer; the same
// decay again does not light it again.
TEST_F(BrennicReverbPanel, TheSameDecayTwiceFlashesOnce)
{
    auto panel = make();
    // Forty ticks are more than the 30 a flash lasts, so whatever lit the graph while the panel
    // was set up has run out before the first check.
    for (int i = 0; i < 40; ++i)
        panel->timerCallback();
    auto& graph = panel->decayGraph;
    ASSERT_LT(graph.highlight, 0.0f);

    fromUnit(FX_ReverbDecayTime, 50 << 8);
    EXPECT_EQ(graph.highlight, 1.0f);
    EXPECT_EQ(graph.value, 50.0);
    panel->timerCallback();
    EXPECT_FLOAT_EQ(graph.highlight, 1.0f - 1.0f / 30.0f);
    panel->valueChanged(&fx, FX_ReverbDecayTime, 50 << 8);
    // 0x3280 is a different word but the same decay: its high byte 0x32 is 50. The comparison has
    // to be made after the low byte is dropped, or this would flash again.
    panel->valueChanged(&fx, FX_ReverbDecayTime, 0x3280);
    EXPECT_FLOAT_EQ(graph.highlight, 1.0f - 1.0f / 30.0f) << "the same decay does not flash again";

    // The flash runs out after 30 ticks and the graph stops redrawing.
    for (int i = 1; i < 30; ++i)
        panel->timerCallback();
    EXPECT_LT(graph.highlight, 0.05f);
    panel->timerCallback();
    ASSERT_LT(graph.highlight, 0.0f);
    auto* repaints = new RepaintCounter;
    // The graph takes ownership of the counter, so it must not be deleted here.
    graph.setCachedComponentImage(repaints);
    // Installing the counter may itself cause a repaint, so counting starts afresh from this
    // point.
    repaints->count = 0;
    for (int i = 0; i < 5; ++i)
        panel->timerCallback();
    EXPECT_EQ(repaints->count, 0);

    // The user's decay flashes it as well, before it is written.
    panel->decayKnob.setValue(51, juce::sendNotificationSync);
    EXPECT_EQ(graph.highlight, 1.0f);
    EXPECT_EQ(graph.value, 51.0);
    EXPECT_EQ(read(FX_ReverbDecayTime), 51 << 8);
    EXPECT_GE(repaints->count, 1);
    // This deletes the counter, so repaints must not be used after it.
    graph.setCachedComponentImage(nullptr);
}

TEST_F(BrennicReverbPanel, TheGraphsFollowTheKnobsAndTheUnit)
{
    auto panel = make();
    fromUnit(FX_ReverbShelvingFrequency, 30 << 8);
    fromUnit(FX_ReverbShelvingGain, 70 << 8);
    fromUnit(FX_ReverbHpFilter, 20 << 8);
    fromUnit(FX_ReverbLpFilter, 40 << 8);
    // The shelving graph keeps the frequency as the position of its first point and the gain as
    // the level of its second. In the filter graph the highpass is the first point's position, and
    // the lowpass is the band width.
    EXPECT_EQ(panel->shelvingGraph.points[0].position, 30);
    EXPECT_EQ(panel->shelvingGraph.points[1].level, 70);
    EXPECT_EQ(panel->filterGraph.points[0].position, 20);
    EXPECT_EQ(panel->filterGraph.bandWidth, 40);

    // The knobs now move away from the unit's values, each to a different number, so a graph that
    // mixed up two of them or kept the old ones would fail.
    panel->frequencyKnob.setValue(90, juce::sendNotificationSync);
    panel->gainKnob.setValue(10, juce::sendNotificationSync);
    panel->hpKnob.setValue(5, juce::sendNotificationSync);
    panel->lpKnob.setValue(100, juce::sendNotificationSync);
    EXPECT_EQ(panel->shelvingGraph.points[0].position, 90);
    EXPECT_EQ(panel->shelvingGraph.points[1].level, 10);
    EXPECT_EQ(panel->filterGraph.points[0].position, 5);
    EXPECT_EQ(panel->filterGraph.bandWidth, 100);
}

// The shelf's dot carries both handles: a drag writes the frequency, then the
// gain, and the knobs follow without writing again.
TEST_F(BrennicReverbPanel, AShelvingDragSendsTheFrequencyThenTheGain)
{
    auto panel = make();
    // Both start in the middle of the range, which leaves the dot room to move in either
    // direction.
    fromUnit(FX_ReverbShelvingFrequency, 64 << 8);
    fromUnit(FX_ReverbShelvingGain, 64 << 8);

    // Which host parameter stands for which identifier, by editing each alone.
    ParameterOrder order(*rig.processor);
    // 60 differs from the stored 64, so the turn is a real change and exactly one parameter is
    // reported. The same holds for the gain below.
    panel->frequencyKnob.setValue(60, juce::sendNotificationSync);
    ASSERT_EQ(order.changed.size(), 1u);
    const int frequency = order.changed[0];
    panel->gainKnob.setValue(60, juce::sendNotificationSync);
    ASSERT_EQ(order.changed.size(), 2u);
    const int gain = order.changed[1];
    ASSERT_NE(frequency, gain);
    rig.tick();

    auto& graph = panel->shelvingGraph;
    widgets::testing::ChangeMessageCounter messages(graph);
    // The indices are known by now, so the list is emptied and holds nothing but the drag's own
    // writes.
    order.changed.clear();
    // 40 pixels to the right raises the frequency, and 15 down lowers the gain, since y grows
    // downwards. That is why the position must end above 60 and the level below it.
    drag(graph, 40, 15);
    // The panel hears of a drag through the graph's change message, so without at least one the
    // checks that follow would have nothing to test.
    ASSERT_GE(messages.take(), 1);
    const int movedTo = graph.points[0].position;
    const int levelTo = graph.points[1].level;
    ASSERT_GT(movedTo, 60);
    ASSERT_LT(levelTo, 60);
    EXPECT_EQ(read(FX_ReverbShelvingFrequency), movedTo << 8);
    EXPECT_EQ(read(FX_ReverbShelvingGain), levelTo << 8);
    EXPECT_EQ(panel->frequencyKnob.getValue(), movedTo);
    EXPECT_EQ(panel->gainKnob.getValue(), levelTo);
    ASSERT_GE(order.changed.size(), 2u);
    // The writes are checked two at a time, frequency at the even places and gain at the odd ones,
    // because a drag may report more than one step. The condition i + 1 < size keeps the second
    // index in range, and the assertion above makes sure of at least one pair.
    for (size_t i = 0; i + 1 < order.changed.size(); i += 2)
    {
        EXPECT_EQ(order.changed[i], frequency) << i;
        EXPECT_EQ(order.changed[i + 1], gain) << i;
    }

    // A message from another broadcaster is not the panel's graph.
    fx.setValueFromMachine(FX_ReverbShelvingGain, 0x1000, false);
    widgets::ShelvingFilter other;
    panel->changeListenerCallback(&other);
    EXPECT_EQ(read(FX_ReverbShelvingGain), 0x1000);
}

TEST_F(BrennicReverbPanel, AnInputFilterDragWritesBothWithTheLowPassAtMost127)
{
    auto panel = make();
    // With the highpass at 0 and the band width at 40, the upper handle stands apart from the
    // lower one and has a long way to go to the right.
    fromUnit(FX_ReverbHpFilter, 0);
    fromUnit(FX_ReverbLpFilter, 40 << 8);
    auto& graph = panel->filterGraph;
    graph.createPath();
    const auto& upper = graph.handles[1];
    const juce::Point<int> at(juce::roundToInt(upper.x), juce::roundToInt(upper.y));
    widgets::testing::ChangeMessageCounter messages(graph);
    graph.mouseMove(editor_components::testing::clickAt(graph, at, juce::ModifierKeys::noModifiers));
    graph.mouseDown(editor_components::testing::clickAt(graph, at, juce::ModifierKeys::leftButtonModifier));
    // The drag ends 50 pixels beyond the right edge, which pushes the band width over 127, as
    // asserted below.
    graph.mouseDrag(editor_components::testing::clickAt(graph, {graph.getWidth() + 50, at.y},
                                                        juce::ModifierKeys::leftButtonModifier));
    graph.mouseUp(editor_components::testing::clickAt(graph, {graph.getWidth() + 50, at.y},
                                                      juce::ModifierKeys::leftButtonModifier));
    ASSERT_GE(messages.take(), 1);
    ASSERT_GT(graph.bandWidth, 127);
    // The graph may go past 127 but the written word may not: 0x7F00 is 127 << 8. The knob has to
    // show the limited value too, and the highpass must stay at 0 although both are written
    // together.
    EXPECT_EQ(read(FX_ReverbLpFilter), 0x7F00);
    EXPECT_EQ(panel->lpKnob.getValue(), 127);
    EXPECT_EQ(read(FX_ReverbHpFilter), 0);
    EXPECT_EQ(panel->hpKnob.getValue(), 0);
}

TEST_F(BrennicReverbPanel, AnUnboundPanelWritesAndWatchesNothing)
{
    auto panel = make(false);
    const int before = read(FX_ReverbPreDelay);
    // Picks a value the parameter does not already have: 3, or 4 if the stored word is 3 << 8.
    // Otherwise an unwanted write would leave the word as it was and go unnoticed.
    panel->predelayKnob.setValue(before == (3 << 8) ? 4 : 3, juce::sendNotificationSync);
    EXPECT_EQ(read(FX_ReverbPreDelay), before);
    panel->shelvingGraph.setPointPosition(0u, 20);
    // The callback is called directly, so this tests that an unbound panel does not write even
    // when a graph's message reaches it.
    panel->changeListenerCallback(&panel->shelvingGraph);
    EXPECT_EQ(read(FX_ReverbShelvingFrequency), defaultOf(FX_ReverbShelvingFrequency));
    fromUnit(FX_ReverbDecayTime, 100 << 8);
    EXPECT_NE(panel->decayKnob.getValue(), 100);
    // The graph's value is still 0, so neither the unit's decay of 100 nor any other has reached
    // it.
    EXPECT_EQ(panel->decayGraph.value, 0.0);
}

TEST_F(BrennicReverbPanel, DefaultsTooltipsCaptionsAndKnobs)
{
    auto panel = make();
    const std::pair<juce::Slider*, juce::Identifier> defaults[] = {
        {&panel->predelayKnob, FX_ReverbPreDelay},     {&panel->decayKnob, FX_ReverbDecayTime},
        {&panel->frequencyKnob, FX_ReverbShelvingFrequency}, {&panel->gainKnob, FX_ReverbShelvingGain},
        {&panel->hpKnob, FX_ReverbHpFilter},           {&panel->lpKnob, FX_ReverbLpFilter},
        {panel->volume.slider.get(), FX_ReverbSendlevel}};
    for (const auto& [control, id] : defaults)
    {
        int stored = 0;
        // Asserted because on failure stored could keep its 0, and the comparison below would then
        // say nothing about the default.
        ASSERT_TRUE(fx.getDefaultValue(id, stored)) << id.toString();
        EXPECT_TRUE(control->isDoubleClickReturnEnabled()) << id.toString();
        // The stored default is a word, and the slider works with its high byte, hence the shift
        // by 8.
        EXPECT_EQ(control->getDoubleClickReturnValue(), stored >> 8) << id.toString();
    }

    const std::pair<juce::SettableTooltipClient*, const char*> tooltips[] = {
        {&panel->predelayKnob, "Sets the pre-delay time of the Vastmere Reverb."},
        {&panel->decayKnob, "Sets the decay time of the reverb."},
        {&panel->frequencyKnob, "Sets the filter shelving frequency. Use together with the Gain parameter to control "
                                "the damping of the reverberating signal at the set frequency."},
        {&panel->gainKnob, "Affects the damping of the reverberating signal at the shelving frequency. At its highest "
                           "value, the treble is included in the reverberations. Lowering the value gradually "
                           "dampens it."},
        {&panel->hpKnob, "Sets the highpass filtering of the input to the reverb."},
        {&panel->lpKnob, "Sets the lowpass filtering of the input to the reverb."},
        {panel->volume.slider.get(), "Adjusts the volume of the Vastmere Reverb."},
        {&panel->shelvingGraph, "Click and drag vertically to change the gain of the shelving filter. Horizontally "
                                "will change the cutoff frequency."}};
    for (const auto& [control, text] : tooltips)
        EXPECT_EQ(control->getTooltip(), text);
    for (auto* caption : {&panel->predelayCaption, &panel->frequencyCaption, &panel->gainCaption, &panel->hpCaption,
                          &panel->lpCaption, &panel->decayCaption})
    {
        EXPECT_EQ(caption->getJustificationType(), juce::Justification::centredTop) << caption->getText();
        EXPECT_TRUE(caption->isVisible());
    }
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&panel->predelayKnob, &panel->frequencyKnob,
                                                               &panel->gainKnob, &panel->hpKnob, &panel->lpKnob,
                                                               &panel->decayKnob})
    {
        EXPECT_EQ(knob->getComponentID(), "ParameterKnob") << knob->getName();
        EXPECT_TRUE(knob->compact) << knob->getName();
        // The decay has one step more than the others, 128, which is the one shown as "Infinite".
        EXPECT_EQ(knob->getMaximum(), knob == &panel->decayKnob ? 128.0 : 127.0) << knob->getName();
    }
    EXPECT_EQ(panel->decayKnob.getName(), "DecayTime");
    EXPECT_TRUE(panel->decayGraph.isOpaque());
    EXPECT_EQ(panel->decayGraph.offset, 1.0);
    EXPECT_EQ(panel->decayGraph.span, 128.0);

    // Until the tab gives it its own, the panel and its graphs have hue 7.
    ReverbPanel fresh(*rig.processor);
    EXPECT_EQ(fresh.hue, ReverbPanel::kOwnHue);
    EXPECT_EQ(fresh.decayGraph.hue, ReverbPanel::kOwnHue);
    EXPECT_EQ(panel->decayGraph.hue, kReverbHue);
}

TEST_F(BrennicReverbPanel, RightClicksOpenTheMenusInTheirOrder)
{
    auto panel = make();
    // The controls are listed in the order the helper is to go through them, which is not their
    // order on the screen. The volume is given as the whole component, not as its inner slider.
    expectMenusAndResets(*panel, fx,
                         {{&panel->predelayKnob, FX_ReverbPreDelay},
                          {&panel->frequencyKnob, FX_ReverbShelvingFrequency},
                          {&panel->gainKnob, FX_ReverbShelvingGain},
                          {&panel->hpKnob, FX_ReverbHpFilter},
                          {&panel->lpKnob, FX_ReverbLpFilter},
                          {&panel->decayKnob, FX_ReverbDecayTime},
                          {&panel->volume, FX_ReverbSendlevel}});
    EXPECT_EQ(panel->getPopupMenu().getPage(), 5);
    // The graphs and a caption carry no menu of their own, and pending must still be null after
    // they have been tried.
    expectNoMenuOn(*panel, {&panel->decayGraph, &panel->shelvingGraph, &panel->filterGraph, &panel->gainCaption});
    EXPECT_EQ(runner.pending, nullptr);
}

TEST_F(BrennicReverbPanel, ChangesLightUpAndFade)
{
    auto panel = make();
    // Each identifier is paired with the address of the highlight it should light. The pointers
    // lead into the panel, which has to live until the helper returns.
    expectLightsUpAndFades(*panel, fx, {
        {FX_ReverbPreDelay, &panel->predelayKnob.changeHighlight},
        {FX_ReverbDecayTime, &panel->decayKnob.changeHighlight},
        {FX_ReverbShelvingFrequency, &panel->frequencyKnob.changeHighlight},
        {FX_ReverbShelvingGain, &panel->gainKnob.changeHighlight},
        {FX_ReverbHpFilter, &panel->hpKnob.changeHighlight},
        {FX_ReverbLpFilter, &panel->lpKnob.changeHighlight},
        {FX_ReverbSendlevel, &panel->volume.slider->changeHighlight}});
}

TEST_F(BrennicReverbPanel, TheLayout)
{
    auto panel = make();
    // Six columns fill the 816 pixels: 8 + 100 + 8 + 184 + 8 + 100 + 8 + 184 + 8 + 100 + 100 + 8.
    // The widths of 184 are the graphs, and the volume follows the last knob column without a gap,
    // at 708.
    const std::pair<juce::Component*, juce::Rectangle<int>> bounds[] = {
        {&panel->decayKnob, {8, 24, 100, 76}},
        {&panel->decayCaption, {8, 8, 100, 16}},
        {&panel->decayGraph, {116, 16, 184, 168}},
        {&panel->shelvingGraph, {416, 32, 184, 52}},
        {&panel->filterGraph, {416, 124, 184, 52}},
        {&panel->lpKnob, {608, 120, 100, 54}},
        {&panel->lpCaption, {608, 104, 100, 16}},
        {&panel->volume, {708, 8, 100, 188}},
        {&panel->predelayCaption, {8, 104, 100, 16}},
        {&panel->predelayKnob, {8, 120, 100, 54}},
        {&panel->frequencyKnob, {308, 24, 100, 54}},
        {&panel->gainKnob, {608, 24, 100, 54}},
        {&panel->hpKnob, {308, 120, 100, 54}}};
    for (const auto& [child, rectangle] : bounds)
        EXPECT_EQ(child->getBounds(), rectangle) << child->getName();

    // With no room, the widths come down to 0 while the positions keep their margins. The volume
    // still has a height of 4, but with a width of 0 nothing of it is visible.
    panel->setSize(0, 0);
    EXPECT_EQ(panel->volume.getBounds(), juce::Rectangle<int>(8, 8, 0, 4));
    EXPECT_EQ(panel->decayGraph.getBounds(), juce::Rectangle<int>(16, 16, 0, 0));
    EXPECT_EQ(panel->filterGraph.getBounds(), juce::Rectangle<int>(16, 32, 0, 0));
    EXPECT_EQ(panel->predelayKnob.getBounds(), juce::Rectangle<int>(8, 12, 0, 0));
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {16, 30}, {60, 90}, {816, 40}, {200, 200}});
}

TEST(BrennicPanelPictures, TheReverbPanel)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        Brennic::Fx& fx = rig.kit().getFx();
        const std::pair<juce::Identifier, int> values[] = {
            {FX_ReverbPreDelay, 30 << 8},         {FX_ReverbDecayTime, 90 << 8}, {FX_ReverbShelvingFrequency, 70 << 8},
            {FX_ReverbShelvingGain, 50 << 8},     {FX_ReverbHpFilter, 20 << 8},  {FX_ReverbLpFilter, 60 << 8},
            {FX_ReverbSendlevel, 100 << 8}};
        // The values are stored before the panel is built and without a notification, so the
        // picture shows them only if the panel reads them when it is built and bound.
        for (const auto& [id, value] : values)
            fx.setValueFromMachine(id, value, false);
        ReverbPanel reverb(*rig.processor);
        reverb.bindParameters();
        reverb.setHue(kReverbHue);
        reverb.setSize(816, 200);
        rig.tick();
        // Thirty ticks bring a full highlight down to about zero and one more takes it below, so
        // the picture does not depend on a flash left over from setting up.
        for (int i = 0; i < 31; ++i)
            reverb.timerCallback();
        widgets::testing::writePicture(reverb, "fx-reverb.png");
    }
    // Runs once the panel and the rig are gone, so that nothing queued is carried into the next
    // test or past the life of the look and feel.
    widgets::testing::ChangeMessageCounter::deliverPending();
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
