// An LFO page: its layout at the tab's size, the live value of its own LFO
// (shown while hidden too), the multiplier's offset write, the start phase's
// fixed range, the destination row's menu and the depth bar that moves at
// once.

#include "models/solvenarfx/editor/LFOPanel.h"
#include "models/solvenarfx/editor/tests/FxEditorTesting.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;
using editor_components::testing::clickAt;

// Exercises the page as LFO 2, so that a mix-up with the first LFO shows in the results. Changes
// made on the controls are checked in the sound's stored words, and words or live values fed
// through the rig are checked on the controls and the graph. Each test makes its own panel as a
// local, which is destroyed before the fixture's rig and look-and-feel that it relies on. The menu
// recorder stays in place for the whole test, so a right press leaves a record to inspect.
struct LFOPanelTest : ::testing::Test
{
    testing::ScopedLookAndFeel lookAndFeel;
    testing::FxRig rig;
    testing::RecordedMenus menus;

    Solvenar::Sound& sound() { return rig.sound(); }
    int stored(const juce::Identifier& id) { return testing::FxRig::stored(sound(), id).value_or(-1); }

    std::unique_ptr<LFOPanel> makeLfo2()
    {
        // The 1 counts from zero and selects the second live value of a modulation block; 23 is
        // the multiplier's highest entry.
        auto panel = std::make_unique<LFOPanel>(*rig.processor, sound(), 1, 23);
        // All ten arguments are identifiers, so the compiler cannot catch two that are swapped.
        // Note that each depth comes before its destination, and that the second pair stands at
        // the end, after the mode.
        panel->setParameterIds(Preset_Lfo2Waveform, Preset_Lfo2Depth1, Preset_Lfo2Dest1, Preset_Lfo2Speed,
                               Preset_Lfo2Multiplier, Preset_Lfo2StartPhase, Preset_Lfo2Fade, Preset_Lfo2Mode,
                               Preset_Lfo2Depth2, Preset_Lfo2Dest2);
        panel->modulationIndices = {42, 38, 39, 40, 44, 46};
        panel->setHue(12);
        panel->setBounds(0, 0, 560, 280);
        panel->setVisible(true);
        return panel;
    }
};

// Captions end where their knobs begin: 76 + 16 = 92. The multiplier's caption is 49 wide over a
// knob of 41, so it starts 4 pixels further left to share the knob's centre.
TEST_F(LFOPanelTest, ChildrenSitWhereTheLayoutPutsThemAtTheTabsSize)
{
    auto panel = makeLfo2();
    // U = 210, y0 = 65, bx = 23, by = 223.
    const std::pair<juce::Component*, juce::Rectangle<int>> cases[] = {
        {&panel->waveformSelector, {34, 23, 210, 20}},
        {&panel->graph, {39, 68, 200, 75}},
        {&panel->modeSelector, {34, 168, 210, 20}},
        {&panel->speedCaption, {299, 76, 41, 16}},
        {&panel->speedKnob, {299, 92, 41, 53}},
        {&panel->multiplierCaption, {360, 76, 49, 16}},
        {&panel->multiplierKnob, {364, 92, 41, 55}},
        {&panel->phaseCaption, {429, 76, 41, 16}},
        {&panel->startPhaseKnob, {429, 92, 41, 53}},
        {&panel->fadeCaption, {494, 76, 41, 16}},
        {&panel->fadeKnob, {494, 92, 41, 54}},
        {&panel->destination1Caption, {30, 223, 162, 16}},
        {panel->destinationRows[0].get(), {23, 239, 169, 27}},
        {&panel->depth1Caption, {210, 225, 49, 16}},
        {&panel->depthSliders[0], {210, 241, 49, 16}},
        {&panel->depthDisplays[0], {210, 257, 48, 8}},
        {&panel->destination2Caption, {310, 223, 162, 16}},
        {panel->destinationRows[1].get(), {303, 239, 169, 27}},
        {&panel->depth2Caption, {490, 225, 49, 16}},
        {&panel->depthSliders[1], {490, 241, 49, 16}},
        {&panel->depthDisplays[1], {490, 257, 48, 8}},
    };
    for (const auto& [child, bounds] : cases)
        EXPECT_EQ(child->getBounds(), bounds) << child->getName() << " " << child->getBounds().toString();
    // The widest brackets, for depths such as "+100.00".
    for (const auto& depth : panel->depthSliders)
        EXPECT_EQ(depth.boxSize, 2);
}

TEST_F(LFOPanelTest, TheGraphFollowsItsOwnLfoEvenWhileHidden)
{
    auto panel = makeLfo2();
    panel->setVisible(false);
    // The three values differ, so reading a neighbour's slot fails the check. The negative one
    // also shows that the sign survives the split into two bytes: -16384 of 32767 is about -0.5.
    rig.feedModulation({}, {1000, -16384, 3000});
    panel->timerCallback();
    EXPECT_FLOAT_EQ(panel->graph.currentValue, -16384.0f / 32767.0f) << "LFO 2's value, not LFO 1's";
}

TEST_F(LFOPanelTest, TheMultiplierWritesOneAboveItsStepAndReadsBackTheSameEntry)
{
    auto panel = makeLfo2();
    rig.tick();
    EXPECT_EQ(panel->multiplierKnob.getMaximum(), 23.0);
    // Each entry differs from the one before it, because a slider set to the value it already
    // holds notifies nobody. The stored words are 1281, 1, 5888 and 3073; for entry 23 the sum
    // would be 5889.
    for (const int entry : {5, 0, 23, 12})
    {
        panel->multiplierKnob.setValue(entry, juce::sendNotificationSync);
        // The last entry's word plus one lies above the range: the data
        // object keeps it at the top.
        EXPECT_EQ(stored(Preset_Lfo2Multiplier), std::min(entry * 256 + 1, 5888)) << entry;
        // Moves the knob off the entry without a notification, so the stored word stays as it is
        // and only the value from the unit can bring the knob back. Entry 0 needs 1 here, since 0
        // would leave it in place.
        panel->multiplierKnob.setValue(entry == 0 ? 1 : 0, juce::dontSendNotification);
        rig.tick();
        rig.fromUnit(sound(), Preset_Lfo2Multiplier, entry * 256 + 1);
        EXPECT_EQ(panel->multiplierKnob.getValue(), entry) << entry;
    }
}

TEST_F(LFOPanelTest, TheStartPhaseKeepsItsRangeAndMovesTheGraph)
{
    auto panel = makeLfo2();
    // Read before any tick or value from the unit, so the range is there from the panel's setup.
    EXPECT_EQ(panel->startPhaseKnob.getMinimum(), 0.0);
    EXPECT_EQ(panel->startPhaseKnob.getMaximum(), 127.0);
    panel->startPhaseKnob.setValue(90, juce::sendNotificationSync);
    EXPECT_EQ(panel->graph.graph.settings.startPhase, 90);
    EXPECT_EQ(stored(Preset_Lfo2StartPhase), 90 * 256);
    // The unit's side carries the scaled word, 5120, while the knob and the graph show 20. It
    // differs from the 90 set above, so both have to move.
    rig.fromUnit(sound(), Preset_Lfo2StartPhase, 20 * 256);
    EXPECT_EQ(panel->startPhaseKnob.getValue(), 20.0);
    EXPECT_EQ(panel->graph.graph.settings.startPhase, 20);
}

TEST_F(LFOPanelTest, AModeFromTheUnitReachesTheSelectorAndTheGraph)
{
    auto panel = makeLfo2();
    rig.tick();
    // Mode 0 stands between two others, so it has to arrive as a change and cannot pass as the
    // state the panel started in. The selector's index counts from zero and equals the mode.
    for (const int mode : {3, 0, 4})
    {
        rig.fromUnit(sound(), Preset_Lfo2Mode, mode * 256);
        EXPECT_EQ(panel->modeSelector.getSelectedIndex(), mode);
        EXPECT_EQ(panel->graph.graph.settings.mode, mode);
    }
}

TEST_F(LFOPanelTest, ADepthChangeMovesItsBarBeforeTheValueComesBack)
{
    auto panel = makeLfo2();
    rig.tick();
    auto& slider = panel->depthSliders[1];
    const double target = slider.getMaximum() / 2.0;
    // If the slider already stood at the target, setting it would send nothing and the checks
    // below would prove nothing.
    ASSERT_NE(slider.getValue(), target);
    slider.setValue(target, juce::sendNotificationSync);
    // The bar holds the slider's own units, while the stored word goes through scaleDoubleValue.
    EXPECT_EQ(panel->depthDisplays[1].value, target) << "no tick yet";
    EXPECT_EQ(stored(Preset_Lfo2Depth2), sound().scaleDoubleValue(Preset_Lfo2Depth2, target));
}

TEST_F(LFOPanelTest, ARightPressOnARowOpensItsDestinationsMenu)
{
    auto panel = makeLfo2();
    rig.tick();
    struct Case
    {
        juce::Component* on;
        juce::Identifier parameter;
    };
    const Case cases[] = {
        {panel->destinationRows[0].get(), Preset_Lfo2Dest1},
        {panel->destinationRows[1].get(), Preset_Lfo2Dest2},
        {&panel->speedKnob, Preset_Lfo2Speed},
        {&panel->depthSliders[0], Preset_Lfo2Depth1},
        {&panel->phaseCaption, {}},
    };
    for (const auto& c : cases)
    {
        // The runner lives as long as the fixture, so the count from the previous case has to be
        // cleared.
        menus.runner.shown = 0;
        panel->getBinding().mouseDown(clickAt(*c.on, {4, 4}, juce::ModifierKeys::rightButtonModifier));
        if (c.parameter.isNull())
        {
            EXPECT_EQ(menus.runner.shown, 0);
            continue;
        }
        // Stops the test when no menu opened; otherwise the next line would look at the menu left
        // by an earlier case, or take the front of an empty list.
        ASSERT_GE(menus.runner.shown, 1) << c.parameter.toString();
        // The menu's first line is the parameter's name, which tells whose menu was opened.
        EXPECT_EQ(editor_components::testing::flatten(menus.runner.last).front().text, sound().getParameterName(c.parameter));
    }
}

TEST_F(LFOPanelTest, APicture)
{
    auto panel = makeLfo2();
    rig.tick();
    // Only the second value is non-zero, about 0.37 of full scale, so the picture shows LFO 2 away
    // from its centre.
    rig.feedModulation({}, {0, 12000, 0});
    panel->timerCallback();
    testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "lfo2.png");
}
} // namespace
} // namespace linqora::solvenarfx
