// The FX track's distortion panel: amount and symmetry both ways with what
// the graph is given, the pre/post choices, defaults, the right-click menu
// and the layout.

#include "models/torvasse/editor/panels/DistortionPanel.h"

#include "models/torvasse/editor/panels/tests/FxPanelTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/MessagePump.h>

namespace linqora::torvasse
{
namespace
{
using Panel = DistortionPanel;

// Adds nothing to the shared fixture but a suite name for the distortion tests.
struct TorvasseDistortionPanelTest : testing::FxPanelFixture
{
};

TEST_F(TorvasseDistortionPanelTest, TheGraphShows32And32UntilTheFirstReport)
{
    // Built directly instead of through make(), so that no value has been reported yet and the
    // graph's initial figures can be seen.
    auto panel = std::make_unique<Panel>(*rig.processor, fx, testing::kFxTrack);
    EXPECT_FLOAT_EQ(panel->graph.amount, 32.0f);
    EXPECT_FLOAT_EQ(panel->graph.symmetry, 32.0f);
}

TEST_F(TorvasseDistortionPanelTest, KnobsBothWaysWithTheGraph)
{
    // A turn by the user with the word stored and the graph's value, then a report from the unit
    // with the value shown and the graph's value again.
    struct Case
    {
        const char* name;
        bool symmetry;
        double user;
        int sent;
        float graphAfterUser;
        int unit;
        double shown;
        float graphAfterUnit;
    };
    // Symmetry is stored with an offset of 64, so 0 on the knob is 64 * 256. The graph stops at
    // -63 although the knob reaches -64: the words 0 and 1 * 256 show as -64 and -63 on the knob
    // but both draw -63.
    const Case cases[] = {
        {"amount", false, 100, 100 << 8, 100, 20 << 8, 20, 20},
        {"amount off", false, 0, 0, 0, 127 << 8, 127, 127},
        {"symmetry lowest", true, 0, 64 << 8, 0, 0, -64, -63},
        {"symmetry from the knob's lowest", true, -64, 0, -63, 127 << 8, 63, 63},
        {"symmetry one above", true, -63, 1 << 8, -63, 1 << 8, -63, -63},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto panel = make<Panel>();
        // The cast brings both knobs to their common base, so one loop can serve the two
        // parameters.
        juce::Slider& knob = c.symmetry ? static_cast<juce::Slider&>(*panel->symmetryKnob) : *panel->amountKnob;
        const auto& id = c.symmetry ? FX_DistSymmetry : FX_DistAmount;
        const auto graph = [&] { return c.symmetry ? panel->graph.symmetry : panel->graph.amount; };
        turn(knob, c.user);
        EXPECT_EQ(stored(id), c.sent);
        EXPECT_FLOAT_EQ(graph(), c.graphAfterUser);
        tick();
        fromUnit(id, c.unit);
        EXPECT_DOUBLE_EQ(knob.getValue(), c.shown);
        EXPECT_FLOAT_EQ(graph(), c.graphAfterUnit);
        // Showing a report must not write it back. For the unit's 0 the graph holds -63, and a
        // write derived from that would turn the stored 0 into 256.
        EXPECT_EQ(stored(id), c.unit);
    }
}

TEST_F(TorvasseDistortionPanelTest, ThePrePostChoicesFollowTheirOwnParameters)
{
    // The selectors get their parameter only on binding, so until then the id is null.
    auto unbound = make<Panel>(false);
    EXPECT_TRUE(unbound->delaySelector->parameterId.isNull());
    auto panel = make<Panel>();
    EXPECT_EQ(panel->delaySelector->parameterId, FX_DelayDistComp);
    EXPECT_EQ(panel->reverbSelector->parameterId, FX_ReverbDistComp);
    // The two are given opposite values, 256 for post and 0 for pre. If the selectors were bound
    // to each other's parameter, both checks would fail.
    fromUnit(FX_DelayDistComp, 256);
    fromUnit(FX_ReverbDistComp, 0);
    tick();
    EXPECT_TRUE(panel->delaySelector->postButton.getToggleState());
    EXPECT_TRUE(panel->reverbSelector->preButton.getToggleState());
}

TEST_F(TorvasseDistortionPanelTest, DoubleClickGivesTheDefaults)
{
    auto panel = make<Panel>();
    EXPECT_DOUBLE_EQ(panel->amountKnob->getDoubleClickReturnValue(), defaultOf(FX_DistAmount) >> 8);
    // Double-click values are in knob units, so symmetry takes its default's high byte less 64,
    // while amount uses the byte as it is.
    EXPECT_DOUBLE_EQ(panel->symmetryKnob->getDoubleClickReturnValue(), (defaultOf(FX_DistSymmetry) >> 8) - 64);
    EXPECT_TRUE(panel->symmetryKnob->isDoubleClickReturnEnabled());
}

TEST_F(TorvasseDistortionPanelTest, RightClicksInPairOrderOfferTheFxLfo)
{
    auto& panel = framed<Panel>("DISTORTION");
    // The two selectors are clicked as whole components, after the knobs, in the order of the
    // panel's pairs. The graph and the captions must not react.
    expectMenus(panel,
                {{panel.amountKnob.get(), &FX_DistAmount},
                 {panel.symmetryKnob.get(), &FX_DistSymmetry},
                 {panel.delaySelector.get(), &FX_DelayDistComp},
                 {panel.reverbSelector.get(), &FX_ReverbDistComp}},
                true);
    expectNoMenu(panel, {&panel.graph, &panel.amountCaption});
}

TEST_F(TorvasseDistortionPanelTest, ResetOnSymmetryWritesItsDefaultAndTheKnobGlows)
{
    auto panel = make<Panel>();
    const int fallback = defaultOf(FX_DistSymmetry);
    // The value leaves its default before the reset, and the 31 callbacks after it burn off the
    // glow this causes. The glow checked later is then the reset's own.
    fromUnit(FX_DistSymmetry, fallback == 0 ? 9 << 8 : 0);
    for (int t = 0; t < 31; ++t)
        panel->timerCallback();
    rightClick(*panel, *panel->symmetryKnob);
    ASSERT_EQ(runner.shown, 1);
    runner.answer(ModulationPopupMenu::kResetItem);
    EXPECT_EQ(stored(FX_DistSymmetry), fallback);
    tick();
    EXPECT_DOUBLE_EQ(panel->symmetryKnob->getValue(), (fallback >> 8) - 64);
    EXPECT_FLOAT_EQ(panel->symmetryKnob->changeHighlight, 1.0f);
    // Thirty callbacks must use up the whole glow, with 1e-5 allowed for float rounding.
    for (int t = 0; t < 30; ++t)
        panel->timerCallback();
    EXPECT_LE(panel->symmetryKnob->changeHighlight, 1e-5f);
}

TEST_F(TorvasseDistortionPanelTest, LayoutInItsFrameAndWhenNarrow)
{
    auto& panel = framed<Panel>("DISTORTION");
    ASSERT_EQ(panel.getBounds(), juce::Rectangle<int>(0, 24, 800, 276));
    testing::expectBounds({
        {panel.delaySelector.get(), {35, 104, 140, 28}},
        {panel.reverbSelector.get(), {35, 144, 140, 28}},
        {&panel.graph, {254, 8, 174, 260}},
        {&panel.amountCaption, {516, 98, 64, 20}},
        {panel.amountKnob.get(), {516, 118, 64, 54}},
        {&panel.symmetryCaption, {602, 98, 64, 20}},
        {panel.symmetryKnob.get(), {602, 118, 64, 54}},
    });

    // 300 x 100: the graph gets what is left of its 174, and the knobs move
    // left by half of what they lack of their 150.
    using R = juce::Rectangle<int>;
    // The graph keeps its left edge at 254 and ends 8 before the right one: 300 - 8 - 254 = 38.
    // The knobs stay 86 apart, as 347 - 261 equals 602 - 516. They also move up by half of the
    // lost height, (276 - 100) / 2 = 88, which takes them from 118 to 30.
    panel.setSize(300, 100);
    EXPECT_EQ(panel.graph.getBounds(), R(254, 8, 38, 84));
    EXPECT_EQ(panel.amountKnob->getBounds(), R(261, 30, 64, 54));
    EXPECT_EQ(panel.symmetryKnob->getBounds(), R(347, 30, 64, 54));
    // 150 wide: the selectors move left by half of their shortfall of 61.
    panel.setSize(150, 100);
    // Half of 61 in whole pixels is 30, and 35 - 30 = 5.
    EXPECT_EQ(panel.delaySelector->getX(), 5);
}

} // namespace
} // namespace linqora::torvasse
