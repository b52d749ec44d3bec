// The Torvasse's LFO panel: its controls both ways, the multiplier's texts,
// defaults, glow, the right-click menu and the layout.

#include "models/torvasse/editor/panels/LfoPanel.h"

#include "editor/widgets/StockValueTexts.h"
#include "models/torvasse/editor/panels/tests/ModulationTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

namespace linqora::torvasse
{
namespace
{
using editor_components::ScopedMenuRunner;
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;
using testing::readMenu;

// The same index the shared fixture passes to getSound. Change both together, or the panel is
// built for one track and given the sound of another.
constexpr int kTrack = 1;

// Adds a way to build the panel and a runner that records menus instead of showing them, so a test
// can count them and answer them.
struct TorvasseLfoPanelTest : testing::ModulationFixture
{
    // With bind set to false the panel is sized, shown and ticked in the same way but has no link
    // to the sound, which lets a test prove that binding is what makes it write.
    std::unique_ptr<LfoPanel> make(bool bind = true)
    {
        auto panel = std::make_unique<LfoPanel>(*rig.processor, sound, kTrack, 0, kTrack);
        if (bind)
            panel->bindParameters();
        panel->setSize(800, 150);
        panel->setVisible(true);
        // One tick brings the sound's present values to the controls. Values a test sets before
        // calling make are therefore on show when it returns.
        tick();
        return panel;
    }

    // Must stay above the scoped member that refers to it: members are built in this order and
    // destroyed in reverse, so the runner outlives its user.
    RecordingRunner runner;
    ScopedMenuRunner scoped{runner};
};

// The knob the panel binds to a parameter.
widgets::BaseKnob& knobOf(LfoPanel& panel, const juce::Identifier& id)
{
    if (id == Sound_LfoSpeed)
        return panel.speedKnob;
    if (id == Sound_LfoMult)
        return panel.multiplierKnob;
    if (id == Sound_LfoFade)
        return panel.fadeSlider;
    if (id == Sound_LfoStart)
        return panel.startKnob;
    // Whatever id is not matched above ends here, so a new knob needs its own branch before it
    // joins the table; without one its rows would turn the depth knob.
    return panel.depthKnob;
}

// One row covers two trips: user is set on the knob and sent is what the sound must then hold;
// unit is put into the sound and shown is what the knob must then read.
struct KnobCase
{
    const juce::Identifier* id;
    double user;
    int sent;
    int unit;
    double shown;
};

TEST_F(TorvasseLfoPanelTest, KnobsBothWays)
{
    // The unit values with a filled low byte matter: 0x0280 must show 2 on the multiplier and
    // 0x40FF must show 0 on the fade, as only the high byte counts. The depth has no such split
    // and merely loses its fraction, 1234.56 becoming 1234.
    const KnobCase cases[] = {
        {&Sound_LfoSpeed, -64.0, 0, 0x4000, 0.0},
        {&Sound_LfoSpeed, 63.0, 127 << 8, 0, -64.0},
        {&Sound_LfoMult, 11.0, 11 << 8, 0x0280, 2.0},
        {&Sound_LfoMult, 23.0, 23 << 8, 12 << 8, 12.0},
        {&Sound_LfoFade, -10.0, 54 << 8, 0, -64.0},
        {&Sound_LfoFade, 63.0, 127 << 8, 0x40FF, 0.0},
        {&Sound_LfoStart, 100.0, 100 << 8, 5 << 8, 5.0},
        {&Sound_LfoDepth, 1234.56, 1234, 20000, 20000.0},
        {&Sound_LfoDepth, 32767.0, 32767, 0, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString() + " " + juce::String(c.user));
        // Each row gets a fresh panel, but the sound is the fixture's and keeps what earlier rows
        // stored.
        auto panel = make();
        auto& knob = knobOf(*panel, *c.id);
        // A slider reports only a real change. Moving it elsewhere in silence first makes sure
        // that setting the user value sends something, even if the knob already stood there.
        knob.setValue(c.user == 0.0 ? 1.0 : 0.0, juce::dontSendNotification);
        knob.setValue(c.user, juce::sendNotificationSync);
        EXPECT_EQ(value(sound, *c.id), c.sent);
        tick();
        // Read again after a tick, since the update that follows a turn must not replace the value
        // just sent.
        EXPECT_EQ(value(sound, *c.id), c.sent);
        sound.setValueFromMachine(*c.id, c.unit, false);
        tick();
        EXPECT_DOUBLE_EQ(knob.getValue(), c.shown);
        // This catches an echo: if the knob sent its shown 2 back, a stored 0x0280 would turn into
        // 0x0200.
        EXPECT_EQ(value(sound, *c.id), c.unit) << "a shown value is not sent back";
    }
}

TEST_F(TorvasseLfoPanelTest, NothingIsWrittenBeforeBinding)
{
    auto panel = make(false);
    const int before = value(sound, Sound_LfoSpeed);
    // Picks a position whose stored form differs from the present value: a stored 0 gets 10, which
    // would write 74 << 8, and anything else gets -64, which would write 0. A write through an
    // unbound knob would thus be seen.
    panel->speedKnob.setValue(before == 0 ? 10.0 : -64.0, juce::sendNotificationSync);
    panel->waveformSelector.setSelectedWaveform(3, false);
    panel->changeListenerCallback(&panel->waveformSelector);
    EXPECT_EQ(value(sound, Sound_LfoSpeed), before);
    EXPECT_EQ(runner.shown, 0);
    // The menu depends on binding too, so a right click must do nothing here.
    testing::rightClickOn(*panel, panel->speedKnob);
    EXPECT_EQ(runner.shown, 0);
}

TEST_F(TorvasseLfoPanelTest, SelectorsBothWaysAndTheGraphFollows)
{
    auto panel = make();
    panel->triggerSelector.setSelectedIndex(3, false);
    panel->changeListenerCallback(&panel->triggerSelector);
    EXPECT_EQ(value(sound, Sound_LfoTrig), 3 << 8);
    panel->waveformSelector.setSelectedWaveform(5, false);
    panel->changeListenerCallback(&panel->waveformSelector);
    EXPECT_EQ(value(sound, Sound_LfoWaveform), 5 << 8);
    EXPECT_EQ(panel->graph.graph.settings.waveform, 5);

    // The low byte is filled on purpose. The selector shows 1, and the later check that 0x0180 is
    // still stored proves that the selector did not write its rounded choice back.
    sound.setValueFromMachine(Sound_LfoTrig, 0x0180, false);
    sound.setValueFromMachine(Sound_LfoWaveform, 2 << 8, false);
    sound.setValueFromMachine(Sound_LfoStart, 77 << 8, false);
    tick();
    EXPECT_EQ(panel->triggerSelector.getSelectedIndex(), 1);
    EXPECT_EQ(panel->waveformSelector.getSelectedWaveform(), 2);
    EXPECT_EQ(panel->graph.graph.settings.waveform, 2);
    EXPECT_EQ(panel->graph.graph.settings.startPhase, 77);
    EXPECT_EQ(value(sound, Sound_LfoTrig), 0x0180) << "nothing sent back";

    // No tick follows, so the graph has to take the new phase from the turn itself.
    panel->startKnob.setValue(20.0, juce::sendNotificationSync);
    EXPECT_EQ(panel->graph.graph.settings.startPhase, 20);
}

TEST_F(TorvasseLfoPanelTest, TheMultiplierReadsAPowerOfTwoWithItsSyncIcon)
{
    auto panel = make();
    const auto& knob = panel->multiplierKnob;
    // With 23 as the top there are 24 positions, two runs of twelve: 0 to 11 and 12 to 23.
    EXPECT_EQ(knob.getMaximum(), 23.0);
    struct Case
    {
        int value;
        const char* text;
        int icon; // 0 the tempo-synced cross, 12 the free-running dot
    };
    // Within a run the text doubles at each step. 17 is step 5 of the second run, so it reads 2^5
    // = 32, and 23 is step 11, so it reads 2k just as 11 does.
    for (const Case& c : {Case{0, "1", 0}, Case{1, "2", 0}, Case{9, "512", 0}, Case{10, "1k", 0}, Case{11, "2k", 0},
                          Case{12, "1", 12}, Case{17, "32", 12}, Case{23, "2k", 12}})
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(knob.textFunction(c.value), c.text);
        EXPECT_EQ(knob.iconFunction(c.value).toString(), widgets::valueGroupIcon(c.icon).toString());
    }
    // If both icons were the same drawing, the comparisons above would pass for the wrong run as
    // well; this check gives them their meaning.
    EXPECT_NE(widgets::valueGroupIcon(0).toString(), widgets::valueGroupIcon(12).toString());
}

TEST_F(TorvasseLfoPanelTest, DoubleClickGivesTheDefaultsInKnobUnits)
{
    auto panel = make();
    // Each function maps the stored default to the knob's units, so the expected numbers follow
    // the sound's defaults and are not repeated here.
    testing::expectDoubleClickDefaults(sound, {
        {&panel->speedKnob, &Sound_LfoSpeed, [](int d) { return (d >> 8) - 64.0; }},
        {&panel->fadeSlider, &Sound_LfoFade, [](int d) { return (d >> 8) - 64.0; }},
        {&panel->multiplierKnob, &Sound_LfoMult, [](int d) { return d >> 8; }},
        {&panel->startKnob, &Sound_LfoStart, [](int d) { return d >> 8; }},
        {&panel->depthKnob, &Sound_LfoDepth, [](int d) { return d; }},
    });
}

TEST_F(TorvasseLfoPanelTest, AChangeFromTheUnitGlowsForThirtyTicks)
{
    auto panel = make();
    // A negative level marks a knob as untouched, whatever the first tick lit up. The casts give
    // both controls one pointer type, as the braced list needs elements of a single type.
    for (widgets::BaseKnob* knob :
         {static_cast<widgets::BaseKnob*>(&panel->speedKnob), static_cast<widgets::BaseKnob*>(&panel->fadeSlider)})
        knob->changeHighlight = -1.0f;
    sound.setValueFromMachine(Sound_LfoSpeed, 100 << 8, false);
    tick();
    EXPECT_FLOAT_EQ(panel->speedKnob.changeHighlight, 1.0f);
    // The marker must survive on the fade, which shows that a tick lights only the knob whose
    // value changed.
    EXPECT_LT(panel->fadeSlider.changeHighlight, 0.0f);
    // The panel's own timer fades the glow, so it is called directly instead of waiting. After 29
    // calls some glow must remain and the thirtieth must end it.
    for (int t = 0; t < 29; ++t)
        panel->timerCallback();
    EXPECT_GT(panel->speedKnob.changeHighlight, 0.0f);
    panel->timerCallback();
    // Thirty steps in float need not land exactly on zero, so a tiny remainder is allowed.
    EXPECT_LE(panel->speedKnob.changeHighlight, 1e-5f);
}

TEST_F(TorvasseLfoPanelTest, ARightClickOpensTheMenuOfTheControlAndResetWritesTheStoredDefault)
{
    auto panel = make();
    // The graph opens the waveform's menu on this panel, whereas on the FX panel it opens the
    // depth's. The final false demands that no menu has an LFO section.
    testing::expectMenusAndResets(*panel, sound, runner,
                                  {{&panel->speedKnob, &Sound_LfoSpeed},
                                   {&panel->multiplierKnob, &Sound_LfoMult},
                                   {&panel->startKnob, &Sound_LfoStart},
                                   {&panel->fadeSlider, &Sound_LfoFade},
                                   {&panel->depthKnob, &Sound_LfoDepth},
                                   {&panel->graph, &Sound_LfoWaveform},
                                   {&panel->triggerSelector, &Sound_LfoTrig}},
                                  false);
}

TEST_F(TorvasseLfoPanelTest, NoMenuOnTheDestinationBoxCaptionsOrWithTheLeftButton)
{
    auto panel = make();
    testing::rightClickOn(*panel, panel->destinationBox);
    testing::rightClickOn(*panel, panel->speedCaption);
    // This goes through the same handler on a control that does have a menu, so the button is the
    // only reason for nothing to open.
    panel->mouseDown(clickAt(panel->speedKnob, {10, 10}, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(runner.shown, 0);
}

TEST_F(TorvasseLfoPanelTest, TheDestinationBoxIsTheSoundLfosWithItsSections)
{
    // The machine type gives the first section its title, so it is fixed before the panel builds
    // its box.
    sound.setValueFromMachine(Sound_MachineType, 0, false);
    auto panel = make();
    EXPECT_EQ(panel->destinationBox.getDestinationParameter(), Sound_LfoDest);
    EXPECT_EQ(panel->destinationBox.sectionSet, 0);
    EXPECT_EQ(panel->destinationBox.getTooltip(), "Selects LFO destination.");
    EXPECT_EQ(panel->destinationBox.comboBox.getTooltip(), "Selects LFO destination.");
    // The whole list is compared, so an extra section, such as one for the LFO itself, would fail
    // as well.
    EXPECT_EQ(readMenu(*panel->destinationBox.comboBox.getRootMenu()).titles(),
              (std::vector<juce::String>{"BD Hard", "Sample", "Filter", "Amp"}));
}

TEST_F(TorvasseLfoPanelTest, LayoutAt800By150)
{
    auto panel = make();
    // A caption and its knob share a centre even where their widths differ: the start caption runs
    // from 400 to 504 and the knob from 404 to 500, both centred on 452.
    testing::expectBounds({
        {&panel->waveformSelector, {8, 8, 168, 20}},   {&panel->graph, {16, 36, 152, 74}},
        {&panel->triggerSelector, {8, 118, 168, 24}},  {&panel->destinationCaption, {184, 20, 124, 20}},
        {&panel->destinationBox, {186, 63, 120, 28}},  {&panel->depthCaption, {308, 20, 96, 20}},
        {&panel->depthKnob, {308, 40, 96, 56}},        {&panel->startCaption, {400, 20, 104, 20}},
        {&panel->startKnob, {404, 40, 96, 56}},        {&panel->fadeCaption, {500, 20, 96, 20}},
        {&panel->fadeSlider, {500, 40, 96, 56}},       {&panel->multiplierCaption, {596, 20, 96, 20}},
        {&panel->multiplierKnob, {596, 40, 96, 56}},   {&panel->speedCaption, {692, 20, 96, 20}},
        {&panel->speedKnob, {692, 40, 96, 54}},
    });
}

TEST_F(TorvasseLfoPanelTest, NoNegativeSizesWhenSmall)
{
    auto panel = make();
    // These sizes go below what the margins and captions take up, where a plain subtraction would
    // give widths or heights under zero.
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {170, 30}, {300, 60}});
}

TEST_F(TorvasseLfoPanelTest, Picture)
{
    sound.setValueFromMachine(Sound_LfoWaveform, 1 << 8, false);
    sound.setValueFromMachine(Sound_LfoMult, 11 << 8, false);
    // A destination is stored as the target parameter's number in the high byte. Looking the
    // number up keeps the picture right if the numbering changes.
    sound.setValueFromMachine(Sound_LfoDest, number(sound, Sound_FilterFrequency) << 8, false);
    auto panel = make();
    panel->setHue(12);
    linqora::testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "lfo.png");
}
} // namespace
} // namespace linqora::torvasse
