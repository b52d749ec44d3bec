// The Torvasse's amp envelope panel: its stages both ways with Auto Gate and
// Infinite, the knobs and sliders with their glow, defaults, the right-click
// menu, the layout at the track tab's size and its picture.

#include "models/torvasse/editor/panels/AmpEnvelopePanel.h"

#include "models/torvasse/editor/panels/tests/SoundPanelTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

namespace linqora::torvasse
{
namespace
{
using editor_components::testing::clickAt;

constexpr int kTrack = 1;
// The "AMP ENVELOPE" frame's content in a track tab of 1208 x 712.
constexpr int kWidth = 280;
constexpr int kHeight = 468;

// Puts the amp envelope panel on the shared fixture, which supplies the sound, the processor rig
// and the ticks. The sound belongs to the fixture, so a test that makes several panels carries its
// stored values from one to the next.
struct TorvasseAmpEnvelopePanelTest : testing::SoundPanelFixture
{
    // Passing false leaves the panel unbound, for checking that its controls have no effect before
    // binding.
    std::unique_ptr<AmpEnvelopePanel> make(bool bind = true)
    {
        return shown(std::make_unique<AmpEnvelopePanel>(*rig.processor, sound, kTrack), bind, kWidth, kHeight);
    }

    // Plays the unit's side of a change: the stored value is put into the sound, then a tick lets
    // the panel pick it up. Checks on what a control shows after a change from the unit rely on
    // that tick.
    void report(const juce::Identifier& id, int stored)
    {
        sound.setValueFromMachine(id, stored, false);
        tick();
    }
};

// The reverb slider is the fallback, so an identifier without a branch of its own returns it too.
// A new parameter needs its own branch, or its case would quietly test the wrong control.
juce::Slider& controlOf(AmpEnvelopePanel& panel, const juce::Identifier& id)
{
    if (id == Sound_AmpAttack)
        return panel.attackSlider;
    if (id == Sound_AmpHold)
        return panel.holdSlider;
    if (id == Sound_AmpDecay)
        return panel.decaySlider;
    if (id == Sound_AmpOverdrive)
        return panel.overdriveSlider;
    if (id == Sound_AmpPan)
        return panel.panKnob;
    if (id == Sound_AccentLevel)
        return panel.accentKnob;
    if (id == Sound_AmpVolume)
        return panel.levelKnob;
    if (id == Sound_AmpDelaySend)
        return panel.delaySlider;
    return panel.reverbSlider;
}

// One trip in each direction: the control is set to user and sent must be stored, then unit is
// reported and shown must appear. The doubles are in control units, the ints are stored values
// with the number in the upper byte, so 100 is 0x6400.
struct ControlCase
{
    const juce::Identifier* id;
    double user;
    int sent;
    int unit;
    double shown;
};

TEST_F(TorvasseAmpEnvelopePanelTest, ControlsBothWays)
{
    // The pan is stored with 64 added: -64 becomes 0, 0 becomes 0x4000, and a reported 0x4A00 is
    // 74 - 64 = 10. The decay's 0x0A80 shows 10 because the lower byte is dropped. The decay is
    // set to 126, as 127 means infinite, and the hold's cases stay away from 0, which means auto
    // gate.
    const ControlCase cases[] = {
        {&Sound_AmpAttack, 100.0, 0x6400, 0x2A00, 42.0},
        {&Sound_AmpHold, 40.0, 0x2800, 0x7F00, 127.0},
        {&Sound_AmpDecay, 126.0, 0x7E00, 0x0A80, 10.0},
        {&Sound_AmpOverdrive, 30.0, 0x1E00, 0x0500, 5.0},
        {&Sound_AmpPan, -64.0, 0, 0x4000, 0.0},
        {&Sound_AmpPan, 0.0, 0x4000, 0, -64.0},
        {&Sound_AmpPan, 63.0, 0x7F00, 0x4A00, 10.0},
        {&Sound_AccentLevel, 127.0, 0x7F00, 0x2000, 32.0},
        {&Sound_AmpVolume, 1.0, 0x0100, 0x6E00, 110.0},
        {&Sound_AmpDelaySend, 64.0, 0x4000, 0x7F00, 127.0},
        {&Sound_AmpReverbSend, 12.0, 0x0C00, 0x0100, 1.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString() + " " + juce::String(c.user));
        auto panel = make();
        auto& control = controlOf(*panel, *c.id);
        // A slider sends nothing when it is set to the value it already has, so it is first moved
        // elsewhere in silence. The case whose user value is 1 starts from 2 for the same reason.
        control.setValue(c.user == 1.0 ? 2.0 : 1.0, juce::dontSendNotification);
        control.setValue(c.user, juce::sendNotificationSync);
        EXPECT_EQ(value(sound, *c.id), c.sent);
        // Lets the panel see the value it has just written, which must not shift the control.
        tick();
        EXPECT_DOUBLE_EQ(control.getValue(), c.user) << "the panel's own value comes back unchanged";
        report(*c.id, c.unit);
        EXPECT_DOUBLE_EQ(control.getValue(), c.shown);
        EXPECT_EQ(value(sound, *c.id), c.unit) << "a shown value is not sent back";
    }
}

// A stage is shown in three places, its slider, its bar and its graph point, and they must agree
// whether the change comes from the user or from the unit.
TEST_F(TorvasseAmpEnvelopePanelTest, StagesMoveTheGraphAndTheirBarsBothWays)
{
    auto panel = make();
    // Holds pointers so that one loop can read the live members of the panel; the panel has to
    // outlive the cases.
    struct Case
    {
        juce::Slider* control;
        widgets::ModulationSlider* bar;
        float* point;
        const juce::Identifier* id;
    };
    auto& graph = panel->graph;
    const Case cases[] = {{&panel->attackSlider, &panel->attackBar, &graph.attack, &Sound_AmpAttack},
                          {&panel->holdSlider, &panel->holdBar, &graph.hold, &Sound_AmpHold},
                          {&panel->decaySlider, &panel->decayBar, &graph.decay, &Sound_AmpDecay}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        c.control->setValue(33.0, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ(*c.point, 33.0f);
        EXPECT_DOUBLE_EQ(c.bar->value, 33.0);
        // The unit's 90 differs from the user's 33, so a bar or point that failed to follow would
        // still show the old number.
        report(*c.id, 90 << 8);
        EXPECT_FLOAT_EQ(*c.point, 90.0f);
        EXPECT_DOUBLE_EQ(c.bar->value, 90.0);
    }
    // The hold and decay states must follow reports as well, since the Auto Gate and Infinite
    // switches take the value they save from there.
    EXPECT_EQ(panel->getHoldState().current, 90);
    EXPECT_EQ(panel->getDecayState().current, 90);
}

// No mouse is involved: the test writes the point as a drag would leave it and calls the graph's
// callback itself. 55.8 must give 55, where rounding would give 56, and is stored as 55 << 8 =
// 0x3700.
TEST_F(TorvasseAmpEnvelopePanelTest, AGraphPointDraggedGivesItsTruncatedValue)
{
    auto panel = make();
    auto& graph = panel->graph;
    struct Case
    {
        float* point;
        std::function<void()>* callback;
        const juce::Identifier* id;
    };
    const Case cases[] = {{&graph.attack, &graph.onAttackChanged, &Sound_AmpAttack},
                          {&graph.hold, &graph.onHoldChanged, &Sound_AmpHold},
                          {&graph.decay, &graph.onDecayChanged, &Sound_AmpDecay}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        *c.point = 55.8f;
        // Stops the test if the panel left the callback unset, since calling an empty
        // std::function throws.
        ASSERT_TRUE(*c.callback);
        (*c.callback)();
        EXPECT_DOUBLE_EQ(controlOf(*panel, *c.id).getValue(), 55.0);
        EXPECT_EQ(value(sound, *c.id), 55 << 8);
    }
    EXPECT_EQ(panel->getHoldState().current, 55);
    EXPECT_EQ(panel->getDecayState().current, 55);
}

TEST_F(TorvasseAmpEnvelopePanelTest, AutoGateRemembersTheHoldItReplaces)
{
    auto panel = make();
    // Gives the switch a hold of 40 to remember; a stored hold of 0 is what stands for auto gate.
    report(Sound_AmpHold, 40 << 8);
    EXPECT_FALSE(panel->autoGateButton.getToggleState());
    EXPECT_TRUE(panel->holdSlider.isEnabled());

    panel->autoGateButton.setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_AmpHold), 0);
    EXPECT_EQ(panel->getHoldState().saved, 40);
    // The switch has only written the value so far; the tick brings it back to the panel before
    // the enabled state is checked.
    tick();
    EXPECT_TRUE(panel->autoGateButton.getToggleState());
    EXPECT_FALSE(panel->holdSlider.isEnabled());
    EXPECT_DOUBLE_EQ(panel->holdSlider.getValue(), 1.0) << "clamped to the control's range";

    // Switching off writes the saved 40 back, stored as 0x2800, and after the next tick the slider
    // is usable again.
    panel->autoGateButton.setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_AmpHold), 40 << 8);
    tick();
    EXPECT_TRUE(panel->holdSlider.isEnabled());
    EXPECT_DOUBLE_EQ(panel->holdSlider.getValue(), 40.0);
}

// Here the gate is on because the unit reported 0, so no user's hold was ever saved. Switching off
// then writes the initial saved value of 1, the lowest hold that is not auto gate itself.
TEST_F(TorvasseAmpEnvelopePanelTest, AutoGateOffWithoutEverBeingOnGivesTheFirstSavedHold)
{
    auto panel = make();
    report(Sound_AmpHold, 0);
    ASSERT_TRUE(panel->autoGateButton.getToggleState());
    panel->autoGateButton.setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_AmpHold), 1 << 8);
}

TEST_F(TorvasseAmpEnvelopePanelTest, InfiniteDecayDisablesTheControlAndRemembersTheDecay)
{
    auto panel = make();
    report(Sound_AmpDecay, 100 << 8);
    EXPECT_FALSE(panel->infiniteButton.getToggleState());
    EXPECT_TRUE(panel->decaySlider.isEnabled());

    // An upper byte of 127 means infinite. The slider's range ends at 126, so it shows that and is
    // disabled while the switch is on.
    report(Sound_AmpDecay, 0x7F00);
    EXPECT_TRUE(panel->infiniteButton.getToggleState());
    EXPECT_FALSE(panel->decaySlider.isEnabled());
    EXPECT_DOUBLE_EQ(panel->decaySlider.getValue(), 126.0) << "clamped to the control's range";

    // A finite decay from the unit must release the switch and the slider without a click, and it
    // leaves 100 as the value for the switch to save next.
    report(Sound_AmpDecay, 100 << 8);
    EXPECT_FALSE(panel->infiniteButton.getToggleState());
    EXPECT_TRUE(panel->decaySlider.isEnabled());

    // The same state reached from the user's side: the switch writes 127 and keeps 100, which
    // switching off writes back.
    panel->infiniteButton.setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_AmpDecay), 127 << 8);
    EXPECT_EQ(panel->getDecayState().saved, 100);
    tick();
    panel->infiniteButton.setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_AmpDecay), 100 << 8);
}

// The highlight jumps to 1 on a changed value and falls with the timer's ticks. It ends below
// zero, so a negative number means that nothing is lit.
TEST_F(TorvasseAmpEnvelopePanelTest, AChangeFromTheUnitGlowsForThirtyTicks)
{
    struct Case
    {
        const juce::Identifier* id;
        std::function<float(AmpEnvelopePanel&)> highlight;
    };
    const Case cases[] = {
        {&Sound_AmpOverdrive, [](AmpEnvelopePanel& p) { return p.overdriveSlider.changeHighlight; }},
        {&Sound_AmpDelaySend, [](AmpEnvelopePanel& p) { return p.delaySlider.changeHighlight; }},
        {&Sound_AmpReverbSend, [](AmpEnvelopePanel& p) { return p.reverbSlider.changeHighlight; }},
        {&Sound_AmpPan, [](AmpEnvelopePanel& p) { return p.panKnob.changeHighlight; }},
        {&Sound_AccentLevel, [](AmpEnvelopePanel& p) { return p.accentKnob.changeHighlight; }},
        {&Sound_AmpVolume, [](AmpEnvelopePanel& p) { return p.levelKnob.changeHighlight; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        auto panel = make();
        // Whatever the first report lit has faded.
        for (int t = 0; t < 31; ++t)
            panel->timerCallback();
        // Read from the sound rather than assumed, so that the first report repeats exactly what
        // is stored and must leave the highlight alone.
        const int now = value(sound, *c.id);
        report(*c.id, now);
        EXPECT_LT(c.highlight(*panel), 0.0f) << "an unchanged value does not glow";
        // Takes 21 when 20 is stored already, so the report is a real change whatever the sound
        // started with.
        report(*c.id, now == (20 << 8) ? 21 << 8 : 20 << 8);
        EXPECT_FLOAT_EQ(c.highlight(*panel), 1.0f);
        // After 29 ticks some glow must be left, and the thirtieth takes it away. The small
        // tolerance below allows for float rounding on the way down.
        for (int t = 0; t < 29; ++t)
            panel->timerCallback();
        EXPECT_GT(c.highlight(*panel), 0.0f);
        panel->timerCallback();
        EXPECT_LE(c.highlight(*panel), 1e-5f);
    }
}

TEST_F(TorvasseAmpEnvelopePanelTest, NothingIsWrittenOrOfferedBeforeBinding)
{
    auto panel = make(false);
    const int holdBefore = value(sound, Sound_AmpHold);
    const int levelBefore = value(sound, Sound_AmpVolume);
    // Flips the switch from whatever state it is in, so that the click is a real change and would
    // write a hold if the panel were bound.
    panel->autoGateButton.setToggleState(! panel->autoGateButton.getToggleState(), juce::sendNotificationSync);
    // Picks 10 or 11, whichever differs from the stored level, because writing the same number
    // would go unnoticed in the comparison below.
    panel->levelKnob.setValue((levelBefore >> 8) == 10 ? 11.0 : 10.0, juce::sendNotificationSync);
    panel->holdSlider.setValue(77.0, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_AmpHold), holdBefore);
    EXPECT_EQ(value(sound, Sound_AmpVolume), levelBefore);
    // Before binding a right click opens no menu and a double click has no default to return to.
    rightClick(*panel, panel->levelKnob);
    EXPECT_EQ(runner.shown, 0);
    EXPECT_FALSE(panel->attackSlider.isDoubleClickReturnEnabled());
}

// Reads the return value the slider holds instead of double-clicking. That is why the hold may
// give 0 and the decay 127, although their sliders only run from 1 to 126.
TEST_F(TorvasseAmpEnvelopePanelTest, DoubleClickGivesTheDefaultsInControlUnits)
{
    auto panel = make();
    struct Case
    {
        const juce::Identifier* id;
        double expected;
    };
    // The stored defaults' upper byte, the pan's less 64; the hold's 0 (auto
    // gate) and the decay's 127 (infinite) are clamped only when used.
    const Case cases[] = {{&Sound_AmpAttack, 0.0},    {&Sound_AmpHold, 0.0},       {&Sound_AmpDecay, 127.0},
                          {&Sound_AmpOverdrive, 0.0}, {&Sound_AmpPan, 0.0},        {&Sound_AccentLevel, 32.0},
                          {&Sound_AmpVolume, 110.0},  {&Sound_AmpDelaySend, 0.0},  {&Sound_AmpReverbSend, 0.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString());
        auto& control = controlOf(*panel, *c.id);
        EXPECT_TRUE(control.isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ(control.getDoubleClickReturnValue(), c.expected);
    }
}

TEST_F(TorvasseAmpEnvelopePanelTest, ARightClickOpensTheMenuOfTheControlAndResetWritesTheStoredDefault)
{
    auto panel = make();
    struct Case
    {
        juce::Component* control;
        const juce::Identifier* id;
    };
    // Pairs the nine controls with the parameters their menus must act on. The two switches are
    // left out, as they have no menu.
    const Case cases[] = {{&panel->attackSlider, &Sound_AmpAttack},     {&panel->holdSlider, &Sound_AmpHold},
                          {&panel->decaySlider, &Sound_AmpDecay},       {&panel->overdriveSlider, &Sound_AmpOverdrive},
                          {&panel->panKnob, &Sound_AmpPan},             {&panel->accentKnob, &Sound_AccentLevel},
                          {&panel->levelKnob, &Sound_AmpVolume},        {&panel->delaySlider, &Sound_AmpDelaySend},
                          {&panel->reverbSlider, &Sound_AmpReverbSend}};
    for (const auto& c : cases)
        expectMenuAndReset(*panel, *c.control, *c.id, true);
}

TEST_F(TorvasseAmpEnvelopePanelTest, NoMenuOnTheSwitchesTheGraphOrWithTheLeftButton)
{
    auto panel = make();
    // The casts give the braced list one element type; with the differing pointer types it could
    // not be deduced.
    for (juce::Component* silent : {static_cast<juce::Component*>(&panel->autoGateButton),
                                    static_cast<juce::Component*>(&panel->infiniteButton),
                                    static_cast<juce::Component*>(&panel->graph),
                                    static_cast<juce::Component*>(&panel->levelCaption)})
        rightClick(*panel, *silent);
    // The level knob does open a menu with the right button, so here the button alone must make
    // the difference.
    panel->mouseDown(clickAt(panel->levelKnob, {5, 5}, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(runner.shown, 0);
}

TEST_F(TorvasseAmpEnvelopePanelTest, LayoutInTheTrackTabsFrame)
{
    auto panel = make();
    using R = juce::Rectangle<int>;
    // The width of 280 less a margin of 8 on both sides leaves 264. The lower rows split it into
    // three columns of 88, starting at 8, 96 and 184. The envelope row splits it into five of 52,
    // as 264 / 5 is rounded down, starting at 8, 60, 112, 164 and 216. The bars are 24 wide and
    // centred in their column: 8 + 14 = 22.
    const std::pair<juce::Component*, R> expected[] = {
        {&panel->title, {8, 8, 264, 20}},              {&panel->graph, {16, 36, 244, 138}},
        {&panel->attackCaption, {8, 182, 52, 12}},     {&panel->attackSlider, {8, 194, 52, 20}},
        {&panel->attackBar, {22, 214, 24, 8}},         {&panel->holdCaption, {60, 182, 52, 12}},
        {&panel->holdSlider, {60, 194, 52, 20}},       {&panel->holdBar, {74, 214, 24, 8}},
        {&panel->autoGateCaption, {112, 182, 52, 12}}, {&panel->autoGateButton, {130, 200, 16, 8}},
        {&panel->decayCaption, {164, 182, 52, 12}},    {&panel->decaySlider, {164, 194, 52, 20}},
        {&panel->decayBar, {178, 214, 24, 8}},         {&panel->infiniteCaption, {216, 182, 52, 12}},
        {&panel->infiniteButton, {234, 202, 16, 8}},   {&panel->panCaption, {8, 272, 88, 20}},
        {&panel->panKnob, {8, 292, 88, 54}},           {&panel->accentCaption, {96, 272, 88, 20}},
        {&panel->accentKnob, {96, 292, 88, 54}},       {&panel->levelCaption, {184, 272, 88, 20}},
        {&panel->levelKnob, {184, 292, 88, 54}},       {&panel->overdriveCaption, {8, 355, 88, 20}},
        {&panel->overdriveSlider, {8, 375, 88, 56}},   {&panel->delayCaption, {96, 355, 88, 20}},
        {&panel->delaySlider, {100, 373, 80, 58}},     {&panel->reverbCaption, {184, 355, 88, 20}},
        {&panel->reverbSlider, {196, 373, 66, 58}},
    };
    for (const auto& [component, bounds] : expected)
        EXPECT_EQ(component->getBounds(), bounds) << component->getName();
}

TEST_F(TorvasseAmpEnvelopePanelTest, NoNegativeSizesWhenSmall)
{
    auto panel = make();
    // These sizes are smaller than the fixed margins and rows need, so a subtraction without a
    // lower limit would show up as a negative width or height.
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {30, 61}, {100, 150}});
}

TEST_F(TorvasseAmpEnvelopePanelTest, Picture)
{
    // The values are stored before the panel is made, so it takes them over when it is bound. The
    // accent and the level keep their defaults, and the pan's 0x5000 is 80 - 64 = 16, off centre
    // so that the picture shows its direction.
    sound.setValueFromMachine(Sound_AmpAttack, 10 << 8, false);
    sound.setValueFromMachine(Sound_AmpHold, 40 << 8, false);
    sound.setValueFromMachine(Sound_AmpDecay, 80 << 8, false);
    sound.setValueFromMachine(Sound_AmpOverdrive, 50 << 8, false);
    sound.setValueFromMachine(Sound_AmpPan, 0x5000, false);
    sound.setValueFromMachine(Sound_AmpDelaySend, 60 << 8, false);
    sound.setValueFromMachine(Sound_AmpReverbSend, 90 << 8, false);
    auto panel = make();
    panel->setHue(13);
    linqora::testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "amp-envelope.png");
}
} // namespace
} // namespace linqora::torvasse
