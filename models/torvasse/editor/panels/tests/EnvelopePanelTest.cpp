// The Torvasse's filter envelope panel: its controls and graphs both ways, the
// restart switch's unshifted value, defaults, the right-click menu, the
// layout at the track tab's size and its picture.

#include "models/torvasse/editor/panels/EnvelopePanel.h"

#include "models/torvasse/editor/panels/tests/SoundPanelTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

namespace linqora::torvasse
{
namespace
{
using editor_components::testing::clickAt;

// Drives one panel by hand in both directions and compares it with the sound behind it. On the
// user's side a control is set with a synchronous notification and the sound's stored value is
// read at once; on the unit's side setValueFromMachine changes the sound, and the controls, bars
// and graphs are read after tick(). Sliders use whole steps while the sound stores them shifted
// left by 8 bits, so 100 is 0x6400; the depth adds 64 first, and the restart switch is stored as a
// bare 0 or 1. JUCE's asynchronous change messages are replaced by direct calls to the callbacks.
constexpr int kTrack = 1;
// The "FILTER ENVELOPE" frame's content in a track tab of 1208 x 712.
constexpr int kWidth = 236;
constexpr int kHeight = 468;

struct TorvasseEnvelopePanelTest : testing::SoundPanelFixture
{
    // The panel works on the fixture's own sound, so what it writes can be read back with
    // value(sound, id). Passing false gives a panel that is laid out but not bound to its
    // parameters.
    std::unique_ptr<EnvelopePanel> make(bool bind = true)
    {
        return shown(std::make_unique<EnvelopePanel>(*rig.processor, sound, kTrack), bind, kWidth, kHeight);
    }
};

// An identifier without a branch of its own falls through to the depth slider instead of failing,
// so a new control needs its branch above the last return or its cases will test the depth.
juce::Slider& sliderOf(EnvelopePanel& panel, const juce::Identifier& id)
{
    if (id == Sound_FilterAttack)
        return panel.attackSlider;
    if (id == Sound_FilterDecay)
        return panel.decaySlider;
    if (id == Sound_FilterSustain)
        return panel.sustainSlider;
    if (id == Sound_FilterRelease)
        return panel.releaseSlider;
    if (id == Sound_FilterFrequency)
        return panel.frequencySlider;
    if (id == Sound_FilterResonance)
        return panel.resonanceSlider;
    return panel.depthSlider;
}

// Keeps the same branches and the same depth fallback as sliderOf, so that one identifier picks a
// slider and the bar that belongs to it.
widgets::ModulationSlider& barOf(EnvelopePanel& panel, const juce::Identifier& id)
{
    if (id == Sound_FilterAttack)
        return panel.attackBar;
    if (id == Sound_FilterDecay)
        return panel.decayBar;
    if (id == Sound_FilterSustain)
        return panel.sustainBar;
    if (id == Sound_FilterRelease)
        return panel.releaseBar;
    if (id == Sound_FilterFrequency)
        return panel.frequencyBar;
    if (id == Sound_FilterResonance)
        return panel.resonanceBar;
    return panel.depthBar;
}

// One row is read from left to right: the user sets user, the sound must then hold sent; the sound
// receives unit, the control must then show shown.
struct SliderCase
{
    const juce::Identifier* id;
    double user;
    // The user's value shifted left by 8, after adding 64 for the depth: -64 gives 0, 0 gives 64
    // << 8 = 0x4000 and 63 gives 127 << 8 = 0x7F00.
    int sent;
    int unit;
    // The unit's high byte alone, less 64 for the depth: 0x3F80 shows as 63, and a depth of 0x4A00
    // is 74 - 64 = 10.
    double shown;
};

TEST_F(TorvasseEnvelopePanelTest, SlidersBothWaysWithTheirBars)
{
    // Two rows, 0x0180 and 0x3F80, have a low byte that the slider cannot show. They are the ones
    // that would reveal a shown value being written back, since the sound would then hold 0x0100
    // or 0x3F00.
    const SliderCase cases[] = {
        {&Sound_FilterAttack, 100.0, 0x6400, 0x2A00, 42.0},
        {&Sound_FilterDecay, 127.0, 0x7F00, 0x0180, 1.0},
        {&Sound_FilterSustain, 1.0, 0x0100, 0x7F00, 127.0},
        {&Sound_FilterRelease, 64.0, 0x4000, 0, 0.0},
        {&Sound_FilterFrequency, 80.0, 0x5000, 0x3F80, 63.0},
        {&Sound_FilterResonance, 12.0, 0x0C00, 0x6E00, 110.0},
        {&Sound_FilterEnvDepth, -64.0, 0, 0x4000, 0.0},
        {&Sound_FilterEnvDepth, 0.0, 0x4000, 0, -64.0},
        {&Sound_FilterEnvDepth, 63.0, 0x7F00, 0x4A00, 10.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString() + " " + juce::String(c.user));
        // Each row gets a fresh panel, but the sound is shared and still holds what the row before
        // left in it.
        auto panel = make();
        auto& slider = sliderOf(*panel, *c.id);
        // A JUCE slider does not notify when it is set to the value it already has. It is
        // therefore moved away silently first, to 1, or to 2 when 1 is the value under test, so
        // that the next line is a real change.
        slider.setValue(c.user == 1.0 ? 2.0 : 1.0, juce::dontSendNotification);
        slider.setValue(c.user, juce::sendNotificationSync);
        EXPECT_EQ(value(sound, *c.id), c.sent);
        tick();
        EXPECT_DOUBLE_EQ(slider.getValue(), c.user) << "the panel's own value comes back unchanged";
        sound.setValueFromMachine(*c.id, c.unit, false);
        tick();
        EXPECT_DOUBLE_EQ(slider.getValue(), c.shown);
        EXPECT_DOUBLE_EQ(barOf(*panel, *c.id).value, c.shown);
        EXPECT_EQ(value(sound, *c.id), c.unit) << "a shown value is not sent back";
    }
}

// There is no tick in this test: graph and bars must follow the user's turn at once, without
// waiting for a report from the unit.
TEST_F(TorvasseEnvelopePanelTest, EnvelopeControlsMoveTheGraphAndTheirBars)
{
    auto panel = make();
    struct Case
    {
        juce::Slider* slider;
        widgets::ModulationSlider* bar;
        int* point;
    };
    // This has to be a reference, because the cases keep pointers into it and read the graph's
    // live points after each turn.
    auto& envelope = panel->envelopeGraph.envelope;
    const Case cases[] = {{&panel->attackSlider, &panel->attackBar, &envelope.attack},
                          {&panel->decaySlider, &panel->decayBar, &envelope.decay},
                          {&panel->sustainSlider, &panel->sustainBar, &envelope.sustain},
                          {&panel->releaseSlider, &panel->releaseBar, &envelope.release}};
    // The steps give 20, 37, 54 and 71, all different, so a slider wired to another control's
    // point or bar cannot pass by chance.
    int next = 20;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(next);
        c.slider->setValue(next, juce::sendNotificationSync);
        EXPECT_EQ(*c.point, next);
        EXPECT_DOUBLE_EQ(c.bar->value, next);
        next += 17;
    }
    EXPECT_DOUBLE_EQ(panel->frequencyBar.value, 127.0) << "the frequency bar shows the unit's value";
    // The frequency slider differs from the four envelope sliders: its turn moves the graph but
    // not its own bar. Dragging the point in the filter graph does move that bar, as a later test
    // checks.
    panel->frequencySlider.setValue(30.0, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ(panel->frequencyBar.value, 127.0) << "a user's filter change leaves its bar";
    EXPECT_FLOAT_EQ(panel->filterGraph.getFrequency(), 30.0f);
    panel->resonanceSlider.setValue(90.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(panel->filterGraph.getResonance(), 90.0f);
}

// Stands in for a mouse drag by changing the graph's point and then calling the graph's callback.
// The callback carries no value, so the point must be set first for the panel to read 77 from the
// graph.
TEST_F(TorvasseEnvelopePanelTest, AnEnvelopePointDraggedShowsInItsControlAndIsWritten)
{
    auto panel = make();
    auto& graph = panel->envelopeGraph;
    struct Case
    {
        int* point;
        std::function<void()>* callback;
        const juce::Identifier* id;
    };
    const Case cases[] = {{&graph.envelope.attack, &graph.onAttackChanged, &Sound_FilterAttack},
                          {&graph.envelope.decay, &graph.onDecayChanged, &Sound_FilterDecay},
                          {&graph.envelope.sustain, &graph.onSustainChanged, &Sound_FilterSustain},
                          {&graph.envelope.release, &graph.onReleaseChanged, &Sound_FilterRelease}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        *c.point = 77;
        // Calling an empty std::function throws, so a callback the panel has not set ends the test
        // here with a plain failure.
        ASSERT_TRUE(*c.callback);
        (*c.callback)();
        EXPECT_DOUBLE_EQ(sliderOf(*panel, *c.id).getValue(), 77.0);
        EXPECT_DOUBLE_EQ(barOf(*panel, *c.id).value, 77.0);
        EXPECT_EQ(value(sound, *c.id), 77 << 8);
    }
}

// All four values arrive before a single tick, which must deliver every one of them. They differ
// from each other, so swapped points would show.
TEST_F(TorvasseEnvelopePanelTest, TheUnitsEnvelopeValuesReachTheGraph)
{
    auto panel = make();
    sound.setValueFromMachine(Sound_FilterAttack, 10 << 8, false);
    sound.setValueFromMachine(Sound_FilterDecay, 20 << 8, false);
    sound.setValueFromMachine(Sound_FilterSustain, 30 << 8, false);
    sound.setValueFromMachine(Sound_FilterRelease, 40 << 8, false);
    tick();
    const auto& envelope = panel->envelopeGraph.envelope;
    EXPECT_EQ(envelope.attack, 10);
    EXPECT_EQ(envelope.decay, 20);
    EXPECT_EQ(envelope.sustain, 30);
    EXPECT_EQ(envelope.release, 40);
}

// The first loop calls the listener method directly, which lets it pass values the sound itself
// would not keep. Each value that must read as off follows a 1, so the button has to go out rather
// than merely stay out. 256 is 1 << 8, which would read as on if the switch were shifted like the
// other parameters.
TEST_F(TorvasseEnvelopePanelTest, RestartIsOnOnlyForOneAndWritesUnshifted)
{
    auto panel = make();
    struct Case
    {
        int reported;
        bool on;
    };
    // The sound keeps the switch at 0 or 1; a listener may still hand on any
    // value, and only 1 means on.
    for (const Case& c : {Case{1, true}, Case{256, false}, Case{1, true}, Case{0, false}, Case{1, true},
                          Case{2, false}})
    {
        SCOPED_TRACE(c.reported);
        panel->valueChanged(&sound, Sound_FilterEnvRestart, c.reported);
        EXPECT_EQ(panel->restartButton.getToggleState(), c.on);
        EXPECT_EQ(panel->envelopeGraph.markerVisible, c.on);
    }
    // The loop above ends with the switch off, so each of these three states is a change; a JUCE
    // button does not notify when set to the state it already has.
    for (const bool on : {true, false, true})
    {
        SCOPED_TRACE(on);
        panel->restartButton.setToggleState(on, juce::sendNotificationSync);
        EXPECT_EQ(value(sound, Sound_FilterEnvRestart), on ? 1 : 0);
        EXPECT_EQ(panel->envelopeGraph.markerVisible, on);
        tick();
    }
    // The last round left the button on, so the unit's 0 has something to turn off.
    sound.setValueFromMachine(Sound_FilterEnvRestart, 0, false);
    tick();
    EXPECT_FALSE(panel->restartButton.getToggleState()) << "the unit's switch reaches the button";
    EXPECT_FALSE(panel->envelopeGraph.markerVisible);
}

TEST_F(TorvasseEnvelopePanelTest, AChosenTypeSwitchesTheCurveBeforeTheUnitAnswers)
{
    auto panel = make();
    // Stops the test before entries[4] is reached if the selector has fewer types.
    ASSERT_EQ(panel->typeSelector.entries.size(), 7u);
    const auto before = panel->filterGraph.getCurvePath().toString();
    // The click is followed by the change callback called by hand, because JUCE delivers change
    // messages later through the message loop. Type 4 is then stored as 4 << 8 = 0x400, and the
    // graph has switched although no tick has run.
    panel->typeSelector.buttonClicked(panel->typeSelector.entries[4].first.get());
    panel->changeListenerCallback(&panel->typeSelector);
    EXPECT_EQ(value(sound, Sound_FilterType), 0x400);
    EXPECT_EQ(panel->filterGraph.graph.type, 4);
    EXPECT_NE(panel->filterGraph.getCurvePath().toString(), before);

    // The unit's type replaces the one just chosen, in the selector as well as in the graph.
    sound.setValueFromMachine(Sound_FilterType, 2 << 8, false);
    tick();
    EXPECT_EQ(panel->typeSelector.getSelectedFilterType(), 2);
    EXPECT_EQ(panel->filterGraph.graph.type, 2);
    EXPECT_EQ(value(sound, Sound_FilterType), 2 << 8);
}

// The graph keeps the fraction that the slider drops: 0x5080 / 256 is 80.5 in the graph, while the
// slider shows 80.
TEST_F(TorvasseEnvelopePanelTest, TheUnitsFrequencyReachesTheGraphInFull)
{
    auto panel = make();
    sound.setValueFromMachine(Sound_FilterFrequency, 0x5080, false);
    sound.setValueFromMachine(Sound_FilterResonance, 0x1F00, false);
    tick();
    EXPECT_FLOAT_EQ(panel->filterGraph.getFrequency(), 0x5080 / 256.0f);
    EXPECT_FLOAT_EQ(panel->filterGraph.getResonance(), 31.0f);
    EXPECT_DOUBLE_EQ(panel->frequencySlider.getValue(), 80.0);
}

TEST_F(TorvasseEnvelopePanelTest, TheFilterPointDraggedGivesTruncatedValuesFrequencyFirst)
{
    auto panel = make();
    auto& point = panel->filterGraph.getControlPoint();
    // Sets the state of a drag in progress by hand, since no mouse event is sent.
    point.hovered = point.armed = point.dragging = true;
    point.x = 80.6f;
    point.y = 12.2f;
    // The change travels in two steps, from point to graph and from graph to panel, and each is
    // delivered by hand in that order; the panel reads the graph, which must have taken the
    // point's position first.
    panel->filterGraph.changeListenerCallback(&point);
    panel->changeListenerCallback(&panel->filterGraph);
    // The fractions are cut off, not rounded: 80.6 gives 80, where rounding would give 81.
    EXPECT_DOUBLE_EQ(panel->frequencySlider.getValue(), 80.0);
    EXPECT_DOUBLE_EQ(panel->resonanceSlider.getValue(), 12.0);
    EXPECT_DOUBLE_EQ(panel->frequencyBar.value, 80.0);
    EXPECT_DOUBLE_EQ(panel->resonanceBar.value, 12.0);
    EXPECT_EQ(value(sound, Sound_FilterFrequency), 80 << 8);
    EXPECT_EQ(value(sound, Sound_FilterResonance), 12 << 8);
}

TEST_F(TorvasseEnvelopePanelTest, NothingIsWrittenOrOfferedBeforeBinding)
{
    auto panel = make(false);
    const int attackBefore = value(sound, Sound_FilterAttack);
    const int restartBefore = value(sound, Sound_FilterEnvRestart);
    const int typeBefore = value(sound, Sound_FilterType);
    // Each new setting is chosen to differ from what the sound holds, so that a write would be
    // visible. An attack stored as 0 is set to 50, and any other to 0.
    panel->attackSlider.setValue(attackBefore == 0 ? 50.0 : 0.0, juce::sendNotificationSync);
    panel->restartButton.setToggleState(restartBefore == 0, juce::sendNotificationSync);
    panel->typeSelector.buttonClicked(panel->typeSelector.entries[typeBefore == 0 ? 3 : 0].first.get());
    panel->changeListenerCallback(&panel->typeSelector);
    EXPECT_EQ(value(sound, Sound_FilterAttack), attackBefore);
    EXPECT_EQ(value(sound, Sound_FilterEnvRestart), restartBefore);
    EXPECT_EQ(value(sound, Sound_FilterType), typeBefore);
    rightClick(*panel, panel->attackSlider);
    EXPECT_EQ(runner.shown, 0);
    EXPECT_FALSE(panel->attackSlider.isDoubleClickReturnEnabled());
}

// The expected values come from the sound's own defaults and not from constants here, so the test
// follows the model when a default changes. A stored default is shifted down by 8 bits and, for
// the depth, reduced by 64.
TEST_F(TorvasseEnvelopePanelTest, DoubleClickGivesTheDefaultsInControlUnits)
{
    auto panel = make();
    struct Case
    {
        const juce::Identifier* id;
        int offset;
    };
    const Case cases[] = {{&Sound_FilterAttack, 0},    {&Sound_FilterDecay, 0},     {&Sound_FilterSustain, 0},
                          {&Sound_FilterRelease, 0},   {&Sound_FilterFrequency, 0}, {&Sound_FilterResonance, 0},
                          {&Sound_FilterEnvDepth, 64}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        int stored = 0;
        ASSERT_TRUE(sound.getDefaultValue(*c.id, stored));
        auto& slider = sliderOf(*panel, *c.id);
        EXPECT_TRUE(slider.isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ(slider.getDoubleClickReturnValue(), (stored >> 8) - c.offset);
    }
    EXPECT_DOUBLE_EQ(panel->depthSlider.getDoubleClickReturnValue(), 0.0) << "the depth's default 0x4000 is 0";
}

TEST_F(TorvasseEnvelopePanelTest, ARightClickOpensTheMenuOfTheControlAndResetWritesTheStoredDefault)
{
    auto panel = make();
    struct Case
    {
        juce::Component* control;
        const juce::Identifier* id;
    };
    // Cases hold plain components because the type selector, which is no slider, has a menu too.
    // The restart switch is missing on purpose: the next test expects no menu on it.
    const Case cases[] = {{&panel->attackSlider, &Sound_FilterAttack},
                          {&panel->decaySlider, &Sound_FilterDecay},
                          {&panel->sustainSlider, &Sound_FilterSustain},
                          {&panel->releaseSlider, &Sound_FilterRelease},
                          {&panel->resonanceSlider, &Sound_FilterResonance},
                          {&panel->frequencySlider, &Sound_FilterFrequency},
                          {&panel->depthSlider, &Sound_FilterEnvDepth},
                          {&panel->typeSelector, &Sound_FilterType}};
    for (const auto& c : cases)
        expectMenuAndReset(*panel, *c.control, *c.id, true);
}

TEST_F(TorvasseEnvelopePanelTest, NoMenuOnTheRestartSwitchTheGraphsOrWithTheLeftButton)
{
    auto panel = make();
    for (juce::Component* silent : {static_cast<juce::Component*>(&panel->restartButton),
                                    static_cast<juce::Component*>(&panel->envelopeGraph),
                                    static_cast<juce::Component*>(&panel->filterGraph),
                                    static_cast<juce::Component*>(&panel->attackCaption)})
        rightClick(*panel, *silent);
    // The attack slider does open a menu on a right click, so here the mouse button alone makes
    // the difference.
    panel->mouseDown(clickAt(panel->attackSlider, {5, 5}, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(runner.shown, 0);
}

TEST_F(TorvasseEnvelopePanelTest, LayoutInTheTrackTabsFrame)
{
    auto panel = make();
    using R = juce::Rectangle<int>;
    // Margins of 8 leave 220 of the 236 pixels. The upper row divides them into five columns of
    // 44; the lower row has three of 220 / 3 = 73, starting at 8, 81 and 154 and ending one pixel
    // short. Bars are 24 wide and centred under their sliders: 8 + (44 - 24) / 2 = 18 above, and 8
    // + (73 - 24) / 2 = 32 below, rounded down.
    const std::pair<juce::Component*, R> expected[] = {
        {&panel->envelopeTitle, {8, 8, 220, 20}},      {&panel->envelopeGraph, {16, 36, 204, 138}},
        {&panel->attackCaption, {8, 182, 44, 12}},     {&panel->attackSlider, {8, 194, 44, 20}},
        {&panel->attackBar, {18, 214, 24, 8}},         {&panel->decayCaption, {52, 182, 44, 12}},
        {&panel->decaySlider, {52, 194, 44, 20}},      {&panel->decayBar, {62, 214, 24, 8}},
        {&panel->sustainCaption, {96, 182, 44, 12}},   {&panel->sustainSlider, {96, 194, 44, 20}},
        {&panel->sustainBar, {106, 214, 24, 8}},       {&panel->releaseCaption, {136, 182, 52, 12}},
        {&panel->releaseSlider, {140, 194, 44, 20}},   {&panel->releaseBar, {150, 214, 24, 8}},
        {&panel->restartCaption, {184, 182, 44, 12}},  {&panel->restartButton, {198, 202, 16, 8}},
        {&panel->filterTitle, {8, 242, 220, 20}},      {&panel->typeSelector, {8, 270, 220, 12}},
        {&panel->filterGraph, {16, 290, 204, 118}},    {&panel->frequencyCaption, {8, 416, 73, 12}},
        {&panel->frequencySlider, {8, 428, 73, 20}},   {&panel->frequencyBar, {32, 448, 24, 8}},
        {&panel->resonanceCaption, {81, 416, 73, 12}}, {&panel->resonanceSlider, {81, 428, 73, 20}},
        {&panel->resonanceBar, {105, 448, 24, 8}},     {&panel->depthCaption, {154, 416, 73, 12}},
        {&panel->depthSlider, {154, 428, 73, 20}},     {&panel->depthBar, {178, 448, 24, 8}},
    };
    for (const auto& [component, bounds] : expected)
        EXPECT_EQ(component->getBounds(), bounds) << component->getName();
}

TEST_F(TorvasseEnvelopePanelTest, NoNegativeSizesWhenSmall)
{
    auto panel = make();
    // One panel goes through all sizes in turn. At a width of 10 the two margins of 8 already take
    // more than there is.
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {30, 61}, {100, 120}});
}

TEST_F(TorvasseEnvelopePanelTest, Picture)
{
    // The picture's values are set before the panel exists, so it has to take them from the sound
    // when it is made. The restart switch is the one value without a shift; the depth of 90 << 8
    // shows as 90 - 64 = 26.
    sound.setValueFromMachine(Sound_FilterAttack, 20 << 8, false);
    sound.setValueFromMachine(Sound_FilterDecay, 60 << 8, false);
    sound.setValueFromMachine(Sound_FilterSustain, 80 << 8, false);
    sound.setValueFromMachine(Sound_FilterRelease, 50 << 8, false);
    sound.setValueFromMachine(Sound_FilterEnvRestart, 1, false);
    sound.setValueFromMachine(Sound_FilterType, 1 << 8, false);
    sound.setValueFromMachine(Sound_FilterFrequency, 70 << 8, false);
    sound.setValueFromMachine(Sound_FilterResonance, 60 << 8, false);
    sound.setValueFromMachine(Sound_FilterEnvDepth, 90 << 8, false);
    auto panel = make();
    panel->setHue(11);
    linqora::testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "filter-envelope.png");
}
} // namespace
} // namespace linqora::torvasse
