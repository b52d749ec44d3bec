// The FX track's LFO panel: its controls both ways, the multiplier's texts,
// the depth's range, defaults, the right-click menu (the graph offers the
// depth's, no LFO item), the destination box and the layout.

#include "models/torvasse/editor/panels/LfoFxPanel.h"

#include "editor/widgets/StockValueTexts.h"
#include "models/torvasse/editor/panels/tests/FxPanelTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

namespace linqora::torvasse
{
namespace
{
using Panel = LfoFxPanel;

// Adds nothing to the shared fixture. TEST_F takes the suite's name from the fixture class, so
// this empty type is what groups the tests under a name of their own.
struct TorvasseLfoFxPanelTest : testing::FxPanelFixture
{
};

// These accessors hand a control back as a plain slider. Being ordinary functions, they can sit in
// a table as pointers and name a control before the panel that owns it exists.
juce::Slider& speedOf(Panel& p) { return p.speedKnob; }
juce::Slider& multiplierOf(Panel& p) { return p.multiplierKnob; }
juce::Slider& fadeOf(Panel& p) { return p.fadeSlider; }
juce::Slider& startOf(Panel& p) { return p.startKnob; }
juce::Slider& depthOf(Panel& p) { return p.depthKnob; }

TEST_F(TorvasseLfoFxPanelTest, KnobsBothWays)
{
    // Each row goes in both directions: a user value with the number it must store, then a stored
    // number with the value the knob must show. Speed and fade keep value + 64 in the high byte,
    // so 63 stores 127 << 8, and 0x40FF shows 0 because the low byte is dropped. The depth uses
    // the whole number and cuts the fraction off: 32762.88 stores 32762, not 32763.
    expectBothWays<Panel>({
        {"speed", speedOf, &FX_LfoSpeed, -64, 0, 0x4000, 0},
        {"speed top", speedOf, &FX_LfoSpeed, 63, 127 << 8, 0, -64},
        {"multiplier", multiplierOf, &FX_LfoMult, 11, 11 << 8, 12 << 8, 12},
        {"fade", fadeOf, &FX_LfoFade, -10, 54 << 8, 0x40FF, 0},
        {"start", startOf, &FX_LfoStart, 10, 10 << 8, 5 << 8, 5},
        {"depth", depthOf, &FX_LfoDepth, 16384.37, 16384, 20000, 20000},
        {"depth top", depthOf, &FX_LfoDepth, 32762.88, 32762, 0, 0},
    });
}

TEST_F(TorvasseLfoFxPanelTest, TheDepthRunsTo32762Point88InHundredths)
{
    auto panel = make<Panel>();
    // The top of the range is no whole number although the stored depth is one, so the highest
    // position and the highest value a turn stores differ by 0.88.
    EXPECT_DOUBLE_EQ(panel->depthKnob.getMaximum(), 32762.88);
    EXPECT_DOUBLE_EQ(panel->depthKnob.getInterval(), 0.01);
    EXPECT_DOUBLE_EQ(panel->depthKnob.getMinimum(), 0.0);
}

// The path the graph draws for a phase and waveform at the panel's size.
juce::String pathFor(const widgets::LFOVisualizer& shown, int phase, int waveform)
{
    // A second graph serves as the yardstick, so no path text has to be written into the tests. It
    // gets just a phase and a waveform; a panel that changed another setting with an effect on the
    // path would no longer match it.
    widgets::LFOVisualizer reference;
    reference.setBounds(shown.getBounds());
    // The inner graph takes its bounds from the shown one directly. The path is drawn to the
    // graph's size, so both must be equal before the texts can be compared.
    reference.graph.setBounds(shown.graph.getBounds());
    reference.graph.settings.startPhase = phase;
    reference.graph.settings.waveform = waveform;
    // Settings written straight into the graph need this call before the path is read.
    reference.graph.updatePath();
    return reference.graph.waveformPath.toString();
}

TEST_F(TorvasseLfoFxPanelTest, TheStartPhaseRedrawsTheGraph)
{
    auto panel = make<Panel>();
    // The waveform stays fixed at 1, so a difference between the compared paths can come only from
    // the phase.
    const int waveform = 1;
    fromUnit(FX_LfoWaveform, waveform << 8);
    fromUnit(FX_LfoStart, 0);
    EXPECT_EQ(panel->graph.graph.waveformPath.toString(), pathFor(panel->graph, 0, waveform));

    // A turn must reach both the stored value (10 << 8, which is 2560) and the graph, with no tick
    // in between.
    turn(panel->startKnob, 10);
    EXPECT_EQ(stored(FX_LfoStart), 10 << 8);
    EXPECT_EQ(panel->graph.graph.settings.startPhase, 10);
    EXPECT_EQ(panel->graph.graph.settings.waveform, waveform);
    EXPECT_EQ(panel->graph.graph.waveformPath.toString(), pathFor(panel->graph, 10, waveform));
    tick();
    fromUnit(FX_LfoStart, 64 << 8);
    EXPECT_EQ(panel->graph.graph.settings.startPhase, 64);
    EXPECT_EQ(panel->graph.graph.waveformPath.toString(), pathFor(panel->graph, 64, waveform));
}

TEST_F(TorvasseLfoFxPanelTest, SelectorsBothWays)
{
    auto panel = make<Panel>();
    panel->triggerSelector.setSelectedIndex(4, false);
    // A juce::ChangeBroadcaster delivers its messages later, through the message loop. Calling the
    // listener by hand makes the write happen before the next line reads it.
    panel->changeListenerCallback(&panel->triggerSelector);
    EXPECT_EQ(stored(FX_LfoTrig), 4 << 8);
    panel->waveformSelector.setSelectedWaveform(6, false);
    panel->changeListenerCallback(&panel->waveformSelector);
    EXPECT_EQ(stored(FX_LfoWaveform), 6 << 8);
    EXPECT_EQ(panel->graph.graph.settings.waveform, 6);
    tick();
    // Both numbers differ from the choices made above, so the selectors can show 2 and 3 only if
    // the unit's values got through.
    fromUnit(FX_LfoTrig, 2 << 8);
    fromUnit(FX_LfoWaveform, 3 << 8);
    EXPECT_EQ(panel->triggerSelector.getSelectedIndex(), 2);
    EXPECT_EQ(panel->waveformSelector.getSelectedWaveform(), 3);
    EXPECT_EQ(panel->graph.graph.settings.waveform, 3);
}

TEST_F(TorvasseLfoFxPanelTest, TheMultiplierReadsAPowerOfTwoWithItsSyncIcon)
{
    auto panel = make<Panel>();
    struct Case
    {
        int unit;
        const char* text;
        int icon; // 0 the tempo-synced cross, 12 the free-running dot
    };
    // Up to 11 the text is two to the power of the value, and from 12 on the count starts again at
    // value - 12: 21 gives 2^9, or 512, and 22 gives 2^10, shown as 1k. Values 0 and 12 both read
    // "1", so only the icon tells them apart.
    for (const Case& c :
         {Case{12, "1", 12}, Case{11, "2k", 0}, Case{0, "1", 0}, Case{21, "512", 12}, Case{22, "1k", 12}})
    {
        SCOPED_TRACE(c.unit);
        fromUnit(FX_LfoMult, c.unit << 8);
        const double shown = panel->multiplierKnob.getValue();
        EXPECT_EQ(shown, c.unit);
        EXPECT_EQ(panel->multiplierKnob.textFunction(shown), c.text);
        EXPECT_EQ(panel->multiplierKnob.iconFunction(shown).toString(), widgets::valueGroupIcon(c.icon).toString());
    }
}

TEST_F(TorvasseLfoFxPanelTest, DoubleClickGivesTheDefaultsInKnobUnits)
{
    auto panel = make<Panel>();
    struct Case
    {
        juce::Slider& (*control)(Panel&);
        const juce::Identifier* id;
        // Turns the stored default into the knob's own units, because a double click sets the
        // slider's value and not the stored number. A stored 0x4000 is 0.0 on the speed knob,
        // while the depth is taken unshifted.
        double (*convert)(int);
    };
    const Case cases[] = {
        {speedOf, &FX_LfoSpeed, [](int d) { return (d >> 8) - 64.0; }},
        {fadeOf, &FX_LfoFade, [](int d) { return (d >> 8) - 64.0; }},
        {multiplierOf, &FX_LfoMult, [](int d) { return static_cast<double>(d >> 8); }},
        {startOf, &FX_LfoStart, [](int d) { return static_cast<double>(d >> 8); }},
        {depthOf, &FX_LfoDepth, [](int d) { return static_cast<double>(d); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        // The return value can be read even while the double click is switched off, so the switch
        // needs a check of its own.
        EXPECT_TRUE(c.control(*panel).isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ(c.control(*panel).getDoubleClickReturnValue(), c.convert(defaultOf(*c.id)));
    }
}

TEST_F(TorvasseLfoFxPanelTest, RightClicksInPairOrderOfferNoLfoItem)
{
    auto& panel = framed<Panel>("LFO");
    // The graph stands for the depth here, so its menu carries the same parameter as the depth
    // knob's. The last argument says that no LFO item is expected.
    expectMenus(panel,
                {{&panel.speedKnob, &FX_LfoSpeed},
                 {&panel.multiplierKnob, &FX_LfoMult},
                 {&panel.startKnob, &FX_LfoStart},
                 {&panel.fadeSlider, &FX_LfoFade},
                 {&panel.depthKnob, &FX_LfoDepth},
                 {&panel.waveformSelector, &FX_LfoWaveform},
                 {&panel.graph, &FX_LfoDepth},
                 {&panel.triggerSelector, &FX_LfoTrig}},
                false);
    expectNoMenu(panel, {&panel.destinationBox, &panel.speedCaption});
}

TEST_F(TorvasseLfoFxPanelTest, ResetOnTheDepthWritesItsDefaultUnshifted)
{
    auto panel = make<Panel>();
    const int fallback = defaultOf(FX_LfoDepth);
    // Moves the depth off its default first; otherwise the final check would pass even if the
    // reset wrote nothing.
    fromUnit(FX_LfoDepth, fallback == 0 ? 1000 : 0);
    rightClick(*panel, panel->depthKnob);
    // Without an open menu there is nothing to answer, so the test stops here instead of going on.
    ASSERT_EQ(runner.shown, 1);
    runner.answer(ModulationPopupMenu::kResetItem);
    // The depth fills the whole number, so the default must arrive as it is, with no shift by
    // eight bits.
    EXPECT_EQ(stored(FX_LfoDepth), fallback);
}

TEST_F(TorvasseLfoFxPanelTest, TheDestinationBoxIsTheFxLfosWithTheFxSections)
{
    auto panel = make<Panel>();
    EXPECT_EQ(panel->destinationBox.getDestinationParameter(), FX_LfoDest);
    // The sound's LFO panel uses set 0 for its box; this number is what sets the two boxes' menus
    // apart.
    EXPECT_EQ(panel->destinationBox.sectionSet, 2);
    EXPECT_EQ(panel->destinationBox.getTooltip(), "Selects LFO destination.");
    EXPECT_GT(panel->destinationBox.comboBox.getRootMenu()->getNumItems(), 0);
}

TEST_F(TorvasseLfoFxPanelTest, LayoutInItsFrame)
{
    auto& panel = framed<Panel>("LFO");
    // The rectangles below hold only for this panel size, so a wrong frame ends the test at once.
    // They are relative to the panel, and the 24 above it does not enter them.
    ASSERT_EQ(panel.getBounds(), juce::Rectangle<int>(0, 24, 396, 252));
    // A knob starts where its caption ends: the speed caption covers 88 to 108 and the knob begins
    // at 108. The destination box ends at 8 + 296 = 304, which is the depth column's left edge.
    testing::expectBounds({
        {&panel.waveformSelector, {16, 4, 172, 20}},
        {&panel.graph, {16, 32, 172, 92}},
        {&panel.triggerSelector, {8, 132, 178, 20}},
        {&panel.startCaption, {217, 4, 86, 20}},
        {&panel.startKnob, {217, 24, 86, 54}},
        {&panel.fadeCaption, {298, 4, 90, 20}},
        {&panel.fadeSlider, {298, 24, 90, 55}},
        {&panel.speedCaption, {217, 88, 86, 20}},
        {&panel.speedKnob, {217, 108, 86, 54}},
        {&panel.multiplierCaption, {298, 88, 90, 20}},
        {&panel.multiplierKnob, {298, 108, 90, 56}},
        {&panel.destinationCaption, {8, 172, 296, 20}},
        {&panel.destinationBox, {8, 200, 296, 28}},
        {&panel.depthCaption, {304, 172, 54, 20}},
        {&panel.depthKnob, {304, 192, 54, 52}},
    });
}

} // namespace
} // namespace linqora::torvasse
