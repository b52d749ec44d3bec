// The follower page: its layout at the tab's size, the mode word that keeps
// mode and gain apart, the unscaled trigger level, the filter curve's drag
// that writes base and width, and the trigger lamp on the components' clock.

#include "models/solvenarfx/editor/EnvelopeFollowerPanel.h"
#include "models/solvenarfx/editor/tests/FxEditorTesting.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/components/ComponentClock.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

// Puts one panel through both directions of its traffic. A control is changed with synchronous
// notification and the word stored in the sound is read back, or a word, sample block or
// modulation block is fed in and the controls are read. Googletest builds a new fixture for each
// test, so no test inherits another's panel or sound. Time is a plain number the tests move
// themselves, and where the page's periodic work matters they call timerCallback directly.
struct EnvelopeFollowerPanelTest : ::testing::Test
{
    testing::ScopedLookAndFeel lookAndFeel;
    int64_t nowMs = 5000;
    editor_components::ScopedComponentClock clock{{}, [this] { return nowMs; }};
    testing::FxRig rig;
    // Has to stay the last member: make() runs as its initialiser and uses rig, and the reverse
    // order of destruction takes the panel down before the rig, the clock and the look-and-feel.
    std::unique_ptr<EnvelopeFollowerPanel> panel = make();

    std::unique_ptr<EnvelopeFollowerPanel> make()
    {
        auto made = std::make_unique<EnvelopeFollowerPanel>(*rig.processor, rig.sound());
        made->setParameterIds();
        made->setHue(12);
        made->setBounds(0, 0, 560, 280);
        made->setVisible(true);
        return made;
    }
    Solvenar::Sound& sound() { return rig.sound(); }
    // A parameter with nothing stored reads as -1, which none of the expected words equals, so a
    // missing write fails the comparison.
    int stored(const juce::Identifier& id) { return testing::FxRig::stored(sound(), id).value_or(-1); }
};

// The second destination group repeats the first 280 pixels to the right, half the panel's width:
// rows at 20 and 300, depth sliders at 207 and 487.
TEST_F(EnvelopeFollowerPanelTest, ChildrenSitWhereTheLayoutPutsThemAtTheTabsSize)
{
    // U = 210, bx = 20, by = 223.
    const std::pair<juce::Component*, juce::Rectangle<int>> cases[] = {
        {&panel->triggerLevel, {7, 24, 78, 179}},
        {&panel->triggerLed, {66, 184, 16, 16}},
        {&panel->filterHeading, {92, 16, 183, 20}},
        {&panel->graph, {100, 44, 167, 106}},
        {&panel->baseCaption, {125, 158, 49, 12}},
        {&panel->baseSlider, {125, 170, 49, 20}},
        {&panel->baseDisplay, {137, 190, 24, 8}},
        {&panel->widthCaption, {194, 158, 49, 12}},
        {&panel->widthSlider, {194, 170, 49, 20}},
        {&panel->widthDisplay, {206, 190, 24, 8}},
        {&panel->gainCaption, {311, 49, 56, 16}},
        {&panel->gainKnob, {315, 65, 48, 54}},
        {&panel->attackCaption, {399, 49, 41, 16}},
        {&panel->attackKnob, {399, 65, 41, 54}},
        {&panel->releaseCaption, {478, 49, 41, 16}},
        {&panel->releaseKnob, {478, 65, 41, 54}},
        {&panel->modeCaption, {315, 131, 70, 79}},
        {&panel->modeBox, {398, 158, 139, 24}},
        {&panel->destination1Caption, {27, 223, 162, 16}},
        {panel->destinationRows[0].get(), {20, 239, 169, 27}},
        {&panel->depthSliders[0], {207, 241, 49, 16}},
        {&panel->depthDisplays[0], {207, 257, 48, 8}},
        {panel->destinationRows[1].get(), {300, 239, 169, 27}},
        {&panel->depthSliders[1], {487, 241, 49, 16}},
    };
    for (const auto& [child, bounds] : cases)
        EXPECT_EQ(child->getBounds(), bounds) << child->getName() << " " << child->getBounds().toString();
    for (const auto& depth : panel->depthSliders)
        EXPECT_EQ(depth.boxSize, 2);
}

TEST_F(EnvelopeFollowerPanelTest, ModeAndGainShareOneWordAndKeepEachOther)
{
    rig.tick();
    struct Step
    {
        int mode;  // -1: leave
        int gain;  // -1: leave
        int word;  // the control value written
    };
    // The word is mode * 42 + gain, and each step starts from what the one before left. Choosing
    // mode 2 while the gain is 10 gives 2 * 42 + 10 = 94, and gain 41 then gives 125. The last two
    // steps meet at the border: 41 is mode 0 at gain 41, 42 is mode 1 at gain 0.
    const Step steps[] = {{0, 0, 0}, {-1, 10, 10}, {2, -1, 94}, {-1, 41, 125}, {0, -1, 41}, {1, 0, 42}};
    for (const auto& s : steps)
    {
        // The box's ids run one above the mode. In the last step the mode goes first, so the word
        // passes through 42 + 41 = 83 before the gain brings it to 42.
        if (s.mode >= 0)
            panel->modeBox.setSelectedId(s.mode + 1, juce::sendNotificationSync);
        if (s.gain >= 0)
            panel->gainKnob.setValue(s.gain, juce::sendNotificationSync);
        EXPECT_EQ(stored(Preset_EnvMode), sound().scaleValue(Preset_EnvMode, s.word)) << s.word;
    }
    // The loop takes its expected values from scaleValue, so this line pins the scale itself: 94
    // is held as 24064.
    EXPECT_EQ(sound().scaleValue(Preset_EnvMode, 94), 94 * 256);

    // From the unit: the word splits back.
    struct Back
    {
        int word;
        int selectedId;
        int gain;
    };
    // Splitting is division by 42 with the remainder as gain: 94 gives mode 2 (id 3) and gain 10.
    // 41 is the last word of mode 0 and 84 the first of mode 2, where a divisor off by one would
    // show.
    for (const auto& b : {Back{94, 3, 10}, Back{41, 1, 41}, Back{84, 3, 0}})
    {
        rig.fromUnit(sound(), Preset_EnvMode, b.word * 256);
        EXPECT_EQ(panel->modeBox.getSelectedId(), b.selectedId) << b.word;
        EXPECT_EQ(panel->gainKnob.getValue(), b.gain) << b.word;
    }
}

TEST_F(EnvelopeFollowerPanelTest, TheTriggerLevelIsWrittenAndShownUnscaled)
{
    rig.tick();
    auto& fader = *panel->triggerLevel.slider;
    // With the mode word's factor of 256 this would be stored as 1280000 instead of 5000.
    fader.setValue(5000, juce::sendNotificationSync);
    EXPECT_EQ(stored(Preset_EnvThreshold), 5000);
    // A value other than the 5000 just set, so the fader cannot pass by staying where it was.
    rig.fromUnit(sound(), Preset_EnvThreshold, 7000);
    EXPECT_EQ(fader.getValue(), 7000.0);
}

TEST_F(EnvelopeFollowerPanelTest, DraggingTheCurveMovesBothBoxesAndWritesBaseAndWidth)
{
    rig.tick();
    // The state a drag leaves is set on the graph by hand and the panel's listener called
    // directly, so the test needs neither mouse events nor a running message loop.
    panel->graph.setPointPosition(0u, 40);
    panel->graph.bandWidth = 30;
    panel->graph.updateUpperPoint();
    panel->changeListenerCallback(&panel->graph);
    EXPECT_EQ(panel->baseSlider.getValue(), 40.0);
    EXPECT_EQ(panel->widthSlider.getValue(), 30.0);
    EXPECT_EQ(panel->baseDisplay.value, 40.0);
    EXPECT_EQ(panel->widthDisplay.value, 30.0);
    EXPECT_EQ(stored(Preset_EnvBase), sound().scaleDoubleValue(Preset_EnvBase, 40));
    EXPECT_EQ(stored(Preset_EnvWidth), sound().scaleDoubleValue(Preset_EnvWidth, 30));

    // A box moves the curve the other way.
    panel->baseSlider.setValue(60, juce::sendNotificationSync);
    // The curve's first point stood at 40, so 60 can only have come from the box.
    EXPECT_EQ(panel->graph.points[0].position, 60);
}

TEST_F(EnvelopeFollowerPanelTest, TheLampStaysLitAHundredMillisecondsAfterTheLastTrigger)
{
    auto& subscriber = panel->getTriggerSubscriber();
    const float silent[] = {0.0f, 0.0f};
    subscriber.receiveSamples(silent, 2);
    panel->timerCallback();
    EXPECT_EQ(panel->triggerLed.state, 0) << "silence lights nothing";

    // The block opens with a zero, so the lamp must respond to a later sample too, not just the
    // first.
    const float hit[] = {0.0f, 0.7f};
    subscriber.receiveSamples(hit, 2);
    panel->timerCallback();
    EXPECT_EQ(panel->triggerLed.state, 4);
    struct Case
    {
        int64_t after;
        int state;
    };
    // No samples arrive during the loop; only the time moves. The limit is exclusive: at 5099 the
    // lamp is lit, at 5100 it is dark. A hit counted again by a later callback would keep it lit
    // past that point.
    const int64_t lit = nowMs;
    for (const auto& c : {Case{33, 4}, Case{99, 4}, Case{100, 0}, Case{133, 0}})
    {
        nowMs = lit + c.after;
        panel->timerCallback();
        EXPECT_EQ(panel->triggerLed.state, c.state) << c.after << " ms after";
    }
    // The lamp is dark by now, so state 4 has to come from this block. A NaN fails every ordered
    // comparison, so a check such as "greater than 0" would leave the lamp off.
    const float notANumber[] = {std::numeric_limits<float>::quiet_NaN()};
    subscriber.receiveSamples(notANumber, 1);
    panel->timerCallback();
    EXPECT_EQ(panel->triggerLed.state, 4) << "a NaN is not 0";
}

// Depth 1's word carries the unit's modulation; depth 2's word lies beyond
// the unit's 48 ranges, so its row and box stay empty though they ask.
TEST_F(EnvelopeFollowerPanelTest, TheDepthsRowsAndBoxesShowTheirModulation)
{
    // Amounts are fractions of 32767: 9830 is about 0.3 and 19660 about 0.6. A depth 2 that
    // wrongly took its amount would therefore show 0.6 instead of 0.
    rig.feedModulation({{24, 9830}, {26, 19660}});
    panel->timerCallback();
    EXPECT_NEAR(panel->destinationRows[0]->getActiveKnob().modulationValues[1], 0.3f, 1e-3f);
    EXPECT_NEAR(panel->depthDisplays[0].modulationValues[1], 0.3f, 1e-3f);
    EXPECT_EQ(panel->destinationRows[1]->getActiveKnob().modulationValues[1], 0.0f);
    EXPECT_EQ(panel->depthDisplays[1].modulationValues[1], 0.0f);
    EXPECT_EQ(panel->attackKnob.modulationValues[1], 0.0f) << "nothing reported for the attack";

    // Hidden, the page shows nothing new.
    rig.feedModulation({{18, 9830}});
    panel->setVisible(false);
    panel->timerCallback();
    EXPECT_EQ(panel->attackKnob.modulationValues[1], 0.0f);
    // No new block is fed here. The one that came before hiding is still waiting, and the first
    // callback after showing picks it up.
    panel->setVisible(true);
    panel->timerCallback();
    EXPECT_NEAR(panel->attackKnob.modulationValues[1], 0.3f, 1e-3f);
}

TEST_F(EnvelopeFollowerPanelTest, APicture)
{
    rig.tick();
    // Lights the lamp for the picture. The fixture's clock stands still, so the lamp cannot go out
    // before the page is drawn.
    const float hit[] = {1.0f};
    panel->getTriggerSubscriber().receiveSamples(hit, 1);
    panel->timerCallback();
    testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "envelope-follower.png");
}
} // namespace
} // namespace linqora::solvenarfx
