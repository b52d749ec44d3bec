// The FX track's reverb panel: knobs, fader and graphs both ways, the
// endless decay switch, defaults, the right-click menu and the layout.

#include "models/torvasse/editor/panels/ReverbPanel.h"

#include "models/torvasse/editor/panels/tests/FxPanelTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/MessagePump.h>

namespace linqora::torvasse
{
namespace
{
using Panel = ReverbPanel;

// Drives the reverb panel from both ends around one FX object: what the user does to a knob, a
// graph or the Inf switch must arrive as a stored parameter, and what the unit sends must show on
// the knobs and graphs. Stored values carry the displayed number in their high byte, so 40 on a
// knob is 40 << 8. The decay is the special case: 127 stands for endless, while its knob stops at
// 126. Graph drags are simulated by changing the graph's fields and then calling the panel's
// change callback by hand.
struct TorvasseReverbPanelTest : testing::FxPanelFixture
{
    // The Inf switch as the user flips it.
    void flipInf(Panel& panel, int expected, const juce::Identifier& id = FX_ReverbDecayTime)
    {
        // triggerClick posts the click as a message, so nothing has changed when it returns. The
        // wait pumps messages until the stored value arrives, and the tick then lets the panel
        // update before callers look at its state.
        panel.infButton.triggerClick();
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return stored(id) == expected; }))
            << stored(id) << " for " << expected;
        tick();
    }
};

// Plain functions, so that the case tables can name a control before any panel exists; the table's
// user calls them on the panel it has made.
juce::Slider& preDelayOf(Panel& p) { return p.preDelayKnob; }
juce::Slider& decayOf(Panel& p) { return p.decayKnob; }
juce::Slider& frequencyOf(Panel& p) { return p.frequencyKnob; }
juce::Slider& gainOf(Panel& p) { return p.gainKnob; }
juce::Slider& lpOf(Panel& p) { return p.lpKnob; }
juce::Slider& hpOf(Panel& p) { return p.hpKnob; }
juce::Slider& volumeOf(Panel& p) { return *p.volumeSlider.slider; }

TEST_F(TorvasseReverbPanelTest, ControlsBothWays)
{
    // A row holds the value the user sets, what must then be stored, a value sent by the unit and
    // how the knob shows it. The gain row's 0x40FF must show as 64: the low byte is dropped, where
    // rounding would give 65.
    expectBothWays<Panel>({
        {"pre-delay", preDelayOf, &FX_ReverbPreDelay, 100, 100 << 8, 5 << 8, 5},
        {"decay", decayOf, &FX_ReverbDecayTime, 126, 126 << 8, 40 << 8, 40},
        {"decay shortest", decayOf, &FX_ReverbDecayTime, 0, 0, 90 << 8, 90},
        {"frequency", frequencyOf, &FX_ReverbShelvingFrequency, 60, 60 << 8, 127 << 8, 127},
        {"gain", gainOf, &FX_ReverbShelvingGain, 30, 30 << 8, 0x40FF, 64},
        {"lp", lpOf, &FX_ReverbLpFilter, 90, 90 << 8, 20 << 8, 20},
        {"hp", hpOf, &FX_ReverbHpFilter, 10, 10 << 8, 33 << 8, 33},
        {"volume", volumeOf, &FX_ReverbVolume, 77, 77 << 8, 1 << 8, 1},
    });
}

TEST_F(TorvasseReverbPanelTest, TheGraphsFollowTheKnobsBothWays)
{
    auto panel = make<Panel>();
    turn(panel->preDelayKnob, 20);
    turn(panel->decayKnob, 70);
    EXPECT_EQ(panel->reverbGraph.preDelay, 20);
    EXPECT_EQ(panel->reverbGraph.decay, 70);
    fromUnit(FX_ReverbPreDelay, 9 << 8);
    // The graph takes the endless value 127 as it is, although the decay knob cannot go past 126.
    fromUnit(FX_ReverbDecayTime, 127 << 8);
    EXPECT_EQ(panel->reverbGraph.preDelay, 9);
    EXPECT_EQ(panel->reverbGraph.decay, 127);

    turn(panel->frequencyKnob, 80);
    turn(panel->gainKnob, 25);
    // The shelving graph spreads its pair over two points: the frequency is the first point's
    // position, the gain the second point's level.
    EXPECT_EQ(panel->shelvingGraph.points[0].position, 80);
    EXPECT_EQ(panel->shelvingGraph.points[1].level, 25);
    fromUnit(FX_ReverbShelvingFrequency, 15 << 8);
    fromUnit(FX_ReverbShelvingGain, 99 << 8);
    EXPECT_EQ(panel->shelvingGraph.points[0].position, 15);
    EXPECT_EQ(panel->shelvingGraph.points[1].level, 99);

    turn(panel->hpKnob, 44);
    turn(panel->lpKnob, 66);
    EXPECT_EQ(panel->bandGraph.points[0].position, 44);
    // In the band graph the high-pass is a point's position, but the low-pass is held as the band
    // width.
    EXPECT_EQ(panel->bandGraph.bandWidth, 66);
    fromUnit(FX_ReverbHpFilter, 3 << 8);
    fromUnit(FX_ReverbLpFilter, 100 << 8);
    EXPECT_EQ(panel->bandGraph.points[0].position, 3);
    EXPECT_EQ(panel->bandGraph.bandWidth, 100);
}

TEST_F(TorvasseReverbPanelTest, TheDecayTextsAndTheEndlessDecay)
{
    auto panel = make<Panel>();
    // The knob's range ends one short of 127 because that value means endless. Texts run one ahead
    // of the value: 0 reads "1" and 126 reads "127", which leaves 127 itself to read "Inf".
    EXPECT_EQ(panel->decayKnob.getMaximum(), 126.0);
    fromUnit(FX_ReverbDecayTime, 0);
    EXPECT_EQ(panel->decayKnob.textFunction(panel->decayKnob.getValue()), "1");
    EXPECT_TRUE(panel->decayKnob.isEnabled());
    EXPECT_FALSE(panel->infButton.getToggleState());

    fromUnit(FX_ReverbDecayTime, 127 << 8);
    EXPECT_TRUE(panel->infButton.getToggleState());
    EXPECT_FALSE(panel->decayKnob.isEnabled());
    EXPECT_DOUBLE_EQ(panel->decayKnob.getValue(), 126.0);
    EXPECT_EQ(panel->decayKnob.textFunction(panel->decayKnob.getValue()), "127");
    EXPECT_EQ(panel->decayKnob.textFunction(127), "Inf");
    // The knob is clamped to 126 while the decay is endless. Were that shown value written back,
    // the endless setting would be lost, so the stored 127 must survive.
    EXPECT_EQ(stored(FX_ReverbDecayTime), 127 << 8);
}

TEST_F(TorvasseReverbPanelTest, InfRemembersTheDecayItReplaced)
{
    auto panel = make<Panel>();
    fromUnit(FX_ReverbDecayTime, 40 << 8);
    // Switching on stores 127 over the 40, so the panel has to keep the 40 itself for the second
    // flip to bring it back.
    flipInf(*panel, 127 << 8);
    EXPECT_TRUE(panel->infButton.getToggleState());
    EXPECT_FALSE(panel->decayKnob.isEnabled());
    flipInf(*panel, 40 << 8);
    EXPECT_FALSE(panel->infButton.getToggleState());
    EXPECT_TRUE(panel->decayKnob.isEnabled());
    EXPECT_DOUBLE_EQ(panel->decayKnob.getValue(), 40.0);
}

TEST_F(TorvasseReverbPanelTest, AnEndlessDecayFromTheUnitSwitchedOffBecomes126)
{
    auto panel = make<Panel>();
    fromUnit(FX_ReverbDecayTime, 127 << 8);
    // Here 127 came from the unit and not from a flip of the switch, so no replaced decay was
    // noted; switching off falls back to the longest finite one.
    flipInf(*panel, 126 << 8);
    EXPECT_FALSE(panel->infButton.getToggleState());
    EXPECT_DOUBLE_EQ(panel->decayKnob.getValue(), 126.0);
}

TEST_F(TorvasseReverbPanelTest, GraphDragsWriteBothOfTheirParameters)
{
    auto panel = make<Panel>();
    fromUnit(FX_ReverbPreDelay, 10 << 8);
    fromUnit(FX_ReverbDecayTime, 70 << 8);
    // Only the pre-delay moves; the decay is written as the graph has it,
    // over what the FX object holds meanwhile.
    fx.setValueFromMachine(FX_ReverbDecayTime, 5 << 8, false);
    // The callback's argument tells the panel which graph changed and so which pair to write. The
    // decay returns to the graph's 70 although the FX object was just set to 5.
    panel->reverbGraph.preDelay = 33;
    panel->changeListenerCallback(&panel->reverbGraph);
    EXPECT_EQ(stored(FX_ReverbPreDelay), 33 << 8);
    EXPECT_EQ(stored(FX_ReverbDecayTime), 70 << 8);
    EXPECT_DOUBLE_EQ(panel->preDelayKnob.getValue(), 33.0);
    EXPECT_DOUBLE_EQ(panel->decayKnob.getValue(), 70.0);

    panel->shelvingGraph.points[0].position = 81;
    panel->shelvingGraph.points[1].level = 22;
    panel->changeListenerCallback(&panel->shelvingGraph);
    EXPECT_EQ(stored(FX_ReverbShelvingFrequency), 81 << 8);
    EXPECT_EQ(stored(FX_ReverbShelvingGain), 22 << 8);
    EXPECT_DOUBLE_EQ(panel->frequencyKnob.getValue(), 81.0);
    EXPECT_DOUBLE_EQ(panel->gainKnob.getValue(), 22.0);

    panel->bandGraph.points[0].position = 14;
    // The width is deliberately past the parameter's range: 200 must be limited to 127 before it
    // is shifted into the high byte, and the knob shows the limited value.
    panel->bandGraph.bandWidth = 200;
    panel->changeListenerCallback(&panel->bandGraph);
    EXPECT_EQ(stored(FX_ReverbHpFilter), 14 << 8);
    EXPECT_EQ(stored(FX_ReverbLpFilter), 127 << 8);
    EXPECT_DOUBLE_EQ(panel->lpKnob.getValue(), 127.0);
}

TEST_F(TorvasseReverbPanelTest, DoubleClickGivesTheDefaults)
{
    auto panel = make<Panel>();
    const std::pair<juce::Slider& (*)(Panel&), const juce::Identifier*> cases[] = {
        {preDelayOf, &FX_ReverbPreDelay}, {decayOf, &FX_ReverbDecayTime}, {frequencyOf, &FX_ReverbShelvingFrequency},
        {gainOf, &FX_ReverbShelvingGain}, {lpOf, &FX_ReverbLpFilter},     {hpOf, &FX_ReverbHpFilter},
        {volumeOf, &FX_ReverbVolume}};
    for (const auto& [control, id] : cases)
    {
        SCOPED_TRACE(id->toString());
        EXPECT_TRUE(control(*panel).isDoubleClickReturnEnabled());
        // Defaults are kept in stored form, while the slider returns to a value on its own scale,
        // hence the shift by 8.
        EXPECT_DOUBLE_EQ(control(*panel).getDoubleClickReturnValue(), defaultOf(*id) >> 8);
    }
}

TEST_F(TorvasseReverbPanelTest, RightClicksInPairOrderAndNoneOnTheGraphsOrInf)
{
    auto& panel = framed<Panel>("REVERB");
    expectMenus(panel,
                {{&panel.preDelayKnob, &FX_ReverbPreDelay},
                 {&panel.decayKnob, &FX_ReverbDecayTime},
                 {&panel.frequencyKnob, &FX_ReverbShelvingFrequency},
                 {&panel.gainKnob, &FX_ReverbShelvingGain},
                 {&panel.lpKnob, &FX_ReverbLpFilter},
                 {&panel.hpKnob, &FX_ReverbHpFilter},
                 {&panel.volumeSlider, &FX_ReverbVolume}},
                true);
    // Each graph stands for two parameters and the Inf switch shares the decay with its knob; a
    // right click on them must open nothing.
    expectNoMenu(panel, {&panel.reverbGraph, &panel.shelvingGraph, &panel.bandGraph, &panel.infButton});
}

TEST_F(TorvasseReverbPanelTest, LayoutInItsFrame)
{
    auto& panel = framed<Panel>("REVERB");
    // The frame's heading takes the top 24 pixels. The bounds below are relative to the panel, so
    // they start again from its own corner.
    ASSERT_EQ(panel.getBounds(), juce::Rectangle<int>(0, 24, 800, 172));
    testing::expectBounds({
        {&panel.volumeSlider, {730, 4, 62, 164}},
        {&panel.preDelayCaption, {8, 4, 64, 20}},
        {&panel.preDelayKnob, {8, 24, 64, 54}},
        {&panel.decayCaption, {103, 4, 64, 20}},
        {&panel.decayKnob, {103, 24, 64, 54}},
        {&panel.hpCaption, {103, 92, 64, 20}},
        {&panel.hpKnob, {103, 112, 64, 54}},
        {&panel.infButton, {167, 4, 20, 50}},
        {&panel.reverbGraph, {203, 12, 127, 60}},
        {&panel.shelvingGraph, {353, 12, 127, 60}},
        {&panel.bandGraph, {203, 95, 277, 61}},
        {&panel.frequencyCaption, {498, 4, 100, 20}},
        {&panel.frequencyKnob, {516, 24, 64, 54}},
        {&panel.lpCaption, {516, 92, 64, 20}},
        {&panel.lpKnob, {516, 112, 64, 54}},
        {&panel.gainCaption, {593, 4, 84, 20}},
        {&panel.gainKnob, {603, 24, 64, 54}},
    });
}

} // namespace
} // namespace linqora::torvasse
