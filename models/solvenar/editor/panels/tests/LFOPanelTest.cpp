// The LFO panel: the multiplier's entries both ways, the other controls'
// writes and echoes, the live marker and rings, its right clicks, its layout
// and its picture.

#include "models/solvenar/editor/panels/LFOPanel.h"
#include "models/solvenar/editor/panels/tests/PanelTesting.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <optional>

namespace linqora::solvenar
{
namespace
{
using editor_components::testing::clickAt;

// Tests an LFO panel through its widgets, the sound's stored words and the timer callback that
// moves the live display. Control changes are stored at once or after a queued click, and several
// of them must also reach the graph inside the visualizer. Words from the unit take the opposite
// way and must stay in the sound exactly as they came, including low bytes that the knobs do not
// show. Modulation is different: it comes in a fed frame and appears when the timer callback runs.
struct LFOPanelTest : ::testing::Test
{
    testing::ScopedLookAndFeel lookAndFeel;
    testing::SolvenarRig rig;
    // The last argument is the multiplier's top entry, which a test finds again as the knob's
    // maximum.
    LFOPanel panel{*rig.processor, rig.sound(), 23};

    LFOPanelTest()
    {
        panel.bindParameters();
        panel.setHue(12);
        panel.setBounds(0, 0, 644, 184);
        rig.tick();
    }
    Solvenar::Sound& sound() { return rig.sound(); }
    std::optional<int> stored(const juce::Identifier& id) { return testing::SolvenarRig::stored(sound(), id); }
};

TEST_F(LFOPanelTest, AMultiplierEntryReadsFromItsWholeWordAndIsWrittenPlusOne)
{
    struct Case
    {
        int raw;
        int entry;
    };
    // Dividing by 256 drops the rest: 3 * 256 + 255 = 1023 is still entry 3. The 1023 must stay
    // stored, since writing entry 3 back would replace it with 769.
    for (const auto& c : {Case{0, 0}, Case{3 * 256, 3}, Case{3 * 256 + 255, 3}, Case{23 * 256, 23}})
    {
        rig.fromUnit(sound(), Preset_LfoMultiplier, c.raw);
        EXPECT_EQ(panel.multiplierKnob.getValue(), c.entry) << c.raw;
        EXPECT_EQ(stored(Preset_LfoMultiplier), c.raw) << "nothing written back";
    }
    for (const int entry : {0, 5, 22})
    {
        panel.multiplierKnob.setValue(entry, juce::sendNotificationSync);
        // The added 1 puts the word just above the start of its entry: entry 5 is stored as 1281,
        // which reads back as 5.
        EXPECT_EQ(stored(Preset_LfoMultiplier), entry * 256 + 1) << entry;
    }
    panel.multiplierKnob.setValue(23, juce::sendNotificationSync);
    // 23 * 256 + 1 = 5889 would pass the parameter's top of 5888, so the stored word has no +1 and
    // still reads as entry 23.
    EXPECT_EQ(stored(Preset_LfoMultiplier), 0x1700) << "the top entry's +1 is clamped away";
    EXPECT_EQ(panel.multiplierKnob.getMaximum(), 23.0);
}

TEST_F(LFOPanelTest, TheMultiplierTextsRepeatEveryTwelveWithAnotherIcon)
{
    const auto& text = panel.multiplierKnob.textFunction;
    // The texts double with each entry and switch to k at 1024. Entry 12 starts again at 1, so
    // just the icon tells it from entry 0.
    EXPECT_EQ(text(0), "1");
    EXPECT_EQ(text(9), "512");
    EXPECT_EQ(text(10), "1k");
    EXPECT_EQ(text(11), "2k");
    EXPECT_EQ(text(12), "1");
    const auto& icon = panel.multiplierKnob.iconFunction;
    EXPECT_FALSE(icon(0).isEmpty());
    // Icons are compared by their path text, and the first twelve entries share one icon.
    EXPECT_EQ(icon(0).toString(), icon(11).toString());
    EXPECT_NE(icon(0).toString(), icon(12).toString());
}

TEST_F(LFOPanelTest, TheOtherControlsWriteScaledAndFollowTheUnit)
{
    panel.speedKnob.setValue(-20, juce::sendNotificationSync);
    EXPECT_EQ(stored(Preset_LfoSpeed), sound().scaleDoubleValue(Preset_LfoSpeed, -20));
    panel.startPhaseKnob.setValue(64, juce::sendNotificationSync);
    EXPECT_EQ(stored(Preset_LfoStartPhase), sound().scaleDoubleValue(Preset_LfoStartPhase, 64));
    // The graph draws from its own settings, so the panel must pass each new phase on in addition
    // to storing it.
    EXPECT_EQ(panel.visualizer.graph.settings.startPhase, 64);

    panel.waveformSelector.waveformButtons[3]->triggerClick();
    testsupport::deliverQueuedMessages();
    EXPECT_EQ(sound().unscaleValue(Preset_LfoWaveform, *stored(Preset_LfoWaveform)), 3);
    EXPECT_EQ(panel.visualizer.graph.settings.waveform, 3);

    rig.fromUnit(sound(), Preset_LfoWaveform, sound().scaleValue(Preset_LfoWaveform, 5));
    EXPECT_EQ(panel.waveformSelector.getSelectedWaveform(), 5);
    rig.fromUnit(sound(), Preset_LfoMode, sound().scaleValue(Preset_LfoMode, 2));
    EXPECT_EQ(panel.modeSelector.getSelectedIndex(), 2);
    rig.fromUnit(sound(), Preset_LfoStartPhase, 0x2000 + 255);
    // The knob shows the high byte: 0x20FF gives 0x20, and the low 255 stays in the sound.
    EXPECT_EQ(panel.startPhaseKnob.getValue(), 0x20);
    EXPECT_EQ(stored(Preset_LfoStartPhase), 0x2000 + 255) << "nothing written back";
    rig.fromUnit(sound(), Preset_LfoDepth1, 0x5000);
    EXPECT_EQ(panel.depthKnob.highResValue, sound().unscaleValue(Preset_LfoDepth1, 0x5000));
}

TEST_F(LFOPanelTest, TheTimerMovesTheLiveMarkerAndTheRingsAndFadesHighlights)
{
    // The frame carries one parameter's modulation, and the extra argument is the LFO's live level
    // that the marker shows.
    rig.feedFrame({{rig.deviceNumberOf(Preset_LfoSpeed), -8192}}, 16384);
    panel.speedKnob.updateChangeHighlight(-1.0f);
    panel.timerCallback();
    EXPECT_FLOAT_EQ(panel.visualizer.currentValue, 16384.0f / 32767.0f);
    // Modulation is signed, so the ring gets about -0.25. The start phase has no entry in the
    // frame and stays at 0.
    EXPECT_FLOAT_EQ(panel.speedKnob.modulationValues[0], -8192.0f / 32767.0f);
    EXPECT_EQ(panel.startPhaseKnob.modulationValues[0], 0.0f);
    EXPECT_NEAR(panel.speedKnob.changeHighlight, 1.0f - 1.0f / 30.0f, 1e-6f);
}

TEST_F(LFOPanelTest, ARightClickOpensTheControlsMenuAndNoneInAnEmptyPlace)
{
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped(runner);
    // A point in the 8 px margin, left of the controls, where there is no parameter to open a menu
    // for.
    panel.mouseDown(clickAt(panel, {2, 170}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(runner.shown, 0);
    panel.mouseDown(clickAt(panel.speedKnob, {10, 10}, juce::ModifierKeys::rightButtonModifier));
    ASSERT_EQ(runner.shown, 1);
    EXPECT_EQ(editor_components::testing::flatten(runner.last).front().text,
              sound().getParameterName(Preset_LfoSpeed));
}

TEST_F(LFOPanelTest, LayoutAtTheTabsSizeAndAt200Pixels)
{
    // A = 628, B = 168: the right column from 378, 250 wide inside.
    EXPECT_EQ(panel.waveformSelector.getBounds(), juce::Rectangle<int>(403, 16, 200, 20));
    EXPECT_EQ(panel.modeSelector.getBounds(), juce::Rectangle<int>(403, 148, 200, 20));
    // Eight pixels off each side of the column give 378 + 8 = 386 and 250 - 16 = 234.
    EXPECT_EQ(panel.visualizer.getBounds(), juce::Rectangle<int>(386, 44, 234, 96));
    EXPECT_EQ(panel.destinationRow.getBounds(), juce::Rectangle<int>(28, 18, 250, 54));
    EXPECT_EQ(panel.depthKnob.getBounds(), juce::Rectangle<int>(278, 24, 90, 54));
    EXPECT_EQ(panel.speedKnob.getBounds(), juce::Rectangle<int>(8, 104, 90, 53));
    EXPECT_EQ(panel.multiplierLabel.getBounds(), juce::Rectangle<int>(83, 87, 120, 16));
    EXPECT_EQ(panel.fadeControl.getBounds(), juce::Rectangle<int>(278, 104, 90, 54));

    // The right column takes its fixed width first and leaves nothing for the controls on the
    // left. They drop to width 0, while the labels keep their fixed 120 px.
    panel.setBounds(0, 0, 200, 184);
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &panel.destinationRow, &panel.depthKnob, &panel.speedKnob, &panel.multiplierKnob, &panel.startPhaseKnob,
             &panel.fadeControl})
        EXPECT_EQ(c->getWidth(), 0) << c->getName();
    EXPECT_EQ(panel.multiplierLabel.getWidth(), 120);
    EXPECT_EQ(panel.fadeLabel.getWidth(), 120);
}

TEST_F(LFOPanelTest, ThePlateFramesTheWaveformBlockInTheHuesDarkColour)
{
    const auto picture = testsupport::writeAndCheckPicture(panel, testing::pictureFolder(), "lfo-panel.png");
    const auto v = panel.visualizer.getBounds();
    const auto dark = lookAndFeel.lookAndFeel.getHueColours(12).dark;
    // At x = 374 this is 4 px left of the column at 378, so the plate has to reach past the block
    // it frames. The second point checks the same at the opposite corner.
    EXPECT_EQ(testing::pixelAt(picture, v.getX() - 12, v.getY() - 2), dark);
    EXPECT_EQ(testing::pixelAt(picture, v.getRight() + 12, v.getBottom() + 2), dark);
}
} // namespace
} // namespace linqora::solvenar
