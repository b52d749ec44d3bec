// The filter panel: the mode word's type and bypass both ways, the hue it
// shows while bypassed, the graph's handle, its layout and its picture.

#include "models/solvenar/editor/panels/FilterPanel.h"
#include "models/solvenar/editor/panels/tests/PanelTesting.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <optional>

namespace linqora::solvenar
{
namespace
{
// Tests a filter panel whose type and bypass share one mode word, from the word to the controls
// and back. The fixture's helpers speak in unscaled mode numbers, in which the type is doubled and
// 1 is added while the filter runs. The same word also decides the panel's hue and what the graph
// draws, so several tests change the mode first and then look at the colours. Frequency and
// resonance take another path, through knobs and the graph's handle, and end up as numbers times
// 256.
struct FilterPanelTest : ::testing::Test
{
    testing::ScopedLookAndFeel lookAndFeel;
    testing::SolvenarRig rig;
    FilterPanel panel{*rig.processor, rig.sound()};

    FilterPanelTest()
    {
        panel.bindParameters();
        panel.setHue(11);
        panel.setBounds(0, 0, 498, 196);
        rig.tick();
    }
    Solvenar::Sound& sound() { return rig.sound(); }
    std::optional<int> stored(const juce::Identifier& id) { return testing::SolvenarRig::stored(sound(), id); }
    // Sends the word in as the unit would, so the panel has to follow it as a change from outside.
    void mode(int shown) { rig.fromUnit(sound(), Preset_FilterMode, sound().scaleValue(Preset_FilterMode, shown)); }
    int storedMode() { return sound().unscaleValue(Preset_FilterMode, stored(Preset_FilterMode).value_or(-1)); }
};

TEST_F(FilterPanelTest, TheModeWordShowsTypeAndBypass)
{
    struct Case
    {
        int value;
        int type;
        bool bypassed;
    };
    // 9 = 4 * 2 + 1 is type 4 running and 8 is the same type bypassed. 0 is a valid word too: type
    // 0, bypassed.
    for (const auto& c : {Case{1, 0, false}, Case{0, 0, true}, Case{9, 4, false}, Case{8, 4, true}, Case{13, 6, false}})
    {
        SCOPED_TRACE(c.value);
        mode(c.value);
        EXPECT_EQ(panel.getFilterMode().type, c.type);
        EXPECT_EQ(panel.getFilterMode().bypassed, c.bypassed);
        EXPECT_EQ(panel.typeSelector.getSelectedFilterType(), c.type);
        EXPECT_EQ(panel.bypassButton.getToggleState(), c.bypassed);
        EXPECT_EQ(panel.graph.isEnabled(), ! c.bypassed);
        // The type selector keeps the real type during bypass while the graph gets a type of its
        // own, so the choice is not lost.
        EXPECT_EQ(panel.graph.graph.type, c.bypassed ? FilterPanel::kBypassedType : c.type);
        EXPECT_EQ(panel.hue, c.bypassed ? 9 : 11);
        EXPECT_EQ(storedMode(), c.value) << "nothing written back";
    }
}

TEST_F(FilterPanelTest, BypassAndTypeWriteOneWordTogether)
{
    mode(9);
    panel.bypassButton.triggerClick();
    testsupport::deliverQueuedMessages();
    // Bypassing clears just the lowest bit: 9 becomes 8 and the type is still 4.
    EXPECT_EQ(storedMode(), 8);

    // A type chosen while bypassed keeps the bypass.
    panel.typeSelector.entries[2].first->triggerClick();
    testsupport::deliverQueuedMessages();
    // Type 2 doubled is 4, with no 1 added because the bypass is still on.
    EXPECT_EQ(storedMode(), 4);
    EXPECT_EQ(panel.getFilterMode().type, 2);
    EXPECT_TRUE(panel.getFilterMode().bypassed);
}

TEST_F(FilterPanelTest, AHueSetWhileBypassedShowsOnceTheFilterRuns)
{
    mode(0);
    // The panel has to remember this hue without showing it. If it were dropped, the panel could
    // not turn to 11 when mode 1 arrives below.
    panel.setHue(11);
    EXPECT_EQ(panel.hue, 9);
    EXPECT_EQ(panel.bypassButton.hue, 0);
    mode(1);
    EXPECT_EQ(panel.hue, 11);
    EXPECT_EQ(panel.bypassButton.hue, 11);
}

TEST_F(FilterPanelTest, KnobsWriteScaledAndTheGraphsHandleWritesBothTimes256)
{
    rig.fromUnit(sound(), Preset_FilterFrequency, 0x4080);
    // 0x4080 is 16512, and 16512 / 256 = 64.5. Knob text and graph both keep the half step.
    EXPECT_EQ(panel.frequencyKnob.highResLabel.getText(), "64.50");
    EXPECT_FLOAT_EQ(panel.graph.getFrequency(), 64.5f);
    EXPECT_EQ(stored(Preset_FilterFrequency), 0x4080) << "nothing written back";

    panel.frequencyKnob.setValue(0x4000, juce::sendNotificationSync);
    EXPECT_EQ(stored(Preset_FilterFrequency), sound().scaleDoubleValue(Preset_FilterFrequency, 0x4000));
    EXPECT_FLOAT_EQ(panel.graph.getFrequency(), 64.0f);

    // The handle dragged to frequency 40 and resonance 12.
    auto& handle = panel.graph.getControlPoint();
    // Puts the handle in the state it has in the middle of a drag, since no real mouse events are
    // sent. The flags are cleared once both callbacks have run.
    handle.hovered = handle.armed = handle.dragging = true;
    handle.x = 40.0f;
    handle.y = 12.0f;
    // The order follows the change outwards: the graph takes the position from its handle first,
    // and then the panel takes it from the graph.
    panel.graph.changeListenerCallback(&handle);
    panel.changeListenerCallback(&panel.graph);
    handle.hovered = handle.armed = handle.dragging = false;
    EXPECT_EQ(sound().unscaleValue(Preset_FilterFrequency, *stored(Preset_FilterFrequency)), 40 * 256);
    EXPECT_EQ(sound().unscaleValue(Preset_FilterResonance, *stored(Preset_FilterResonance)), 12 * 256);
    // The knob has to follow the drag too, or it would go on showing the earlier 0x4000.
    EXPECT_EQ(panel.frequencyKnob.highResValue, 40 * 256);
}

TEST_F(FilterPanelTest, AFullSizePanelLaysOutByItsColumns)
{
    // A = 482: a 128 px left block, the right column at 426, the middle
    // 250 px wide from 156.
    EXPECT_EQ(panel.frequencyKnob.getBounds(), juce::Rectangle<int>(8, 24, 64, 54));
    EXPECT_EQ(panel.resonanceKnob.getBounds(), juce::Rectangle<int>(72, 24, 64, 54));
    EXPECT_EQ(panel.dirtKnob.getBounds(), juce::Rectangle<int>(8, 104, 64, 52));
    EXPECT_EQ(panel.freqPanKnob.getBounds(), juce::Rectangle<int>(72, 104, 64, 54));
    EXPECT_EQ(panel.envDepthKnob.getBounds(), juce::Rectangle<int>(426, 24, 64, 54));
    EXPECT_EQ(panel.lfoDepthKnob.getBounds(), juce::Rectangle<int>(426, 104, 64, 54));
    // The middle block keeps 20 px from both neighbours: 136 + 20 = 156, and 156 + 250 + 20 = 426.
    EXPECT_EQ(panel.headingLabel.getBounds(), juce::Rectangle<int>(156, 16, 250, 12));
    EXPECT_EQ(panel.typeSelector.getBounds(), juce::Rectangle<int>(164, 32, 204, 20));
    EXPECT_EQ(panel.bypassButton.getBounds(), juce::Rectangle<int>(368, 32, 30, 20));
    // Remaining height 160 - 12 - 4 - 20 = 124, less 16.
    EXPECT_EQ(panel.graph.getBounds(), juce::Rectangle<int>(164, 60, 234, 108));

    panel.setBounds(0, 0, 20, 10);
    // Four pixels remain inside the margins, too few for the columns, and the sizes must stop at 0
    // instead of turning negative.
    EXPECT_EQ(panel.envDepthKnob.getWidth(), 0);
    EXPECT_TRUE(panel.graph.getBounds().isEmpty());
}

TEST_F(FilterPanelTest, ThePlateFramesHeadingTypeRowAndGraphInTheHuesDarkColour)
{
    // Word 5 is type 2 running, and word 4 further down is the same type bypassed, so the two
    // pictures differ by the bypass alone.
    mode(5);
    const auto picture = testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), "filter-panel.png");
    const auto dark = lookAndFeel.lookAndFeel.getHueColours(11).dark;
    const auto g = panel.graph.getBounds();
    // Lands at (154, 10), just outside the middle block and above the heading, so it meets the
    // plate and no child component.
    EXPECT_EQ(testing::pixelAt(picture, g.getX() - 10, g.getY() - 50), dark);
    EXPECT_EQ(testing::pixelAt(picture, g.getRight() + 10, g.getBottom() + 10), dark);
    mode(4);
    const auto bypassed = testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), "filter-panel-off.png");
    EXPECT_EQ(testing::pixelAt(bypassed, g.getX() - 10, g.getY() - 50), lookAndFeel.lookAndFeel.getHueColours(9).dark);
}
} // namespace
} // namespace linqora::solvenar
