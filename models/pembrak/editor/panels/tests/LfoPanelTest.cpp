/*
 * Tests the LFO panel against a live processor rig. A value set as if from the unit is followed by
 * a tick and read from the controls; a control moved by the test is read back from the data object
 * as a raw number. Raw numbers keep whole steps in units of 256, and signed ones are centred on
 * 16384. Menus go to the recording runner instead of the screen, and live output, modulation and
 * fading highlights advance only when a test calls the panel's timer callback itself.
 */
#include "models/pembrak/editor/panels/LfoPanel.h"

#include "editor/widgets/StockValueTexts.h"
#include "models/pembrak/editor/binding/ControlBinders.h"
// The support header names the filter panels' value displays.
#include "editor/widgets/TextBoxSliders.h"
#include "models/pembrak/editor/panels/tests/FilterPanelTestSupport.h"
#include "linqora/testing/Pictures.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::pembrak
{
namespace
{
using Ids = std::array<juce::Identifier, LfoPanel::parameterCount>;

// The names stand in the order of the panel's parameter enumerators, because the tests index the
// result with them: lfoIds("Sound", 1)[LfoPanel::speed] is Sound_Lfo1Speed. The loop runs to the
// size of the array, so a new parameter needs a new name at the matching place.
Ids lfoIds(const juce::String& prefix, int lfo)
{
    const juce::String base = prefix + "_Lfo" + juce::String(lfo);
    Ids ids;
    const char* names[] = {"Speed", "Mult", "Fade", "Trig", "Start", "Waveform", "Dest", "Depth"};
    for (size_t n = 0; n < ids.size(); ++n)
        ids[n] = juce::Identifier(base + names[n]);
    return ids;
}

// Collects the texts of the entries that open a submenu. The false keeps the iterator on the top
// level, so a name nested deeper doesn't count.
juce::StringArray subMenuNames(const juce::PopupMenu& menu)
{
    juce::StringArray names;
    for (juce::PopupMenu::MenuItemIterator it(menu, false); it.next();)
        if (it.getItem().subMenu != nullptr)
            names.add(it.getItem().text);
    return names;
}

// The panel is the last member because its initializer takes the sound, which in turn comes from
// the kit of the base fixture. Being last, it is also destroyed first, while the sound and the rig
// still exist.
struct LfoPanelTest : testing::FilterPanelFixture
{
    static constexpr int kTrack = 3;
    // The page that the track tab's and the processing tab's modulation sets give.
    static constexpr int kPageWidth = 636, kPageHeight = 122;

    // The parameters are given before the first tick, so the tests start from a panel that is
    // already bound and sized. A test that needs an unbound panel builds its own.
    LfoPanelTest()
    {
        panel.listenToParameters(ids);
        panel.setHue(12);
        panel.setBounds(0, 0, kPageWidth, kPageHeight);
        tick();
    }
    // The tick runs the processor's data update timer by hand, since no message loop turns while a
    // test body runs. Checks on the controls can therefore follow directly.
    void fromUnit(editor_core::MachineDataObject& object, const juce::Identifier& id, int value)
    {
        object.setValueFromMachine(id, value, false);
        tick();
    }
    void fromUnit(const juce::Identifier& id, int value) { fromUnit(sound, id, value); }
    // The press goes straight to the panel's mouseDown with the control as the event's component,
    // which is what tells the panel which parameter was meant.
    void rightClickOn(LfoPanel& on, juce::Component& control)
    {
        on.mouseDown(testing::pressOn(control, juce::ModifierKeys::rightButtonModifier));
    }

    Wembel::Sound& sound = kit.getSound(kTrack);
    const Ids ids = lfoIds("Sound", 1);
    // The last two arguments choose the live output that the panel shows, here lfoOutputs[3][0];
    // the FX panel further down passes 12 and 0 and reads lfoOutputs[12][0].
    LfoPanel panel{*rig.processor, sound, 0, kTrack, 0};
};

// The controls don't share one unit. Speed is the raw value less 16384, the multiplier is the raw
// value divided by 256, fade is that quotient less 64, and depth is the raw value itself.
TEST_F(LfoPanelTest, SpeedMultiplierFadeAndDepthGoBothWays)
{
    fromUnit(ids[LfoPanel::speed], 16384);
    EXPECT_EQ(panel.speedKnob.getValue(), 0.0);
    EXPECT_EQ(panel.speedKnob.highResLabel.getText(), "0.00");
    // Half a raw unit is lost on the way back: 0.5 + 16384 is stored as the integer 16384.
    panel.speedKnob.setValue(0.5, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, ids[LfoPanel::speed]), 16384);
    // The label divides the knob's value by 256, so 640 above the centre reads 640 / 256 = 2.50.
    fromUnit(ids[LfoPanel::speed], 16384 + 640);
    EXPECT_EQ(panel.speedKnob.highResLabel.getText(), "2.50");
    EXPECT_EQ(panel.speedKnob.getMinimum(), -16384.0);
    // In the label's units the range is -64 to 63.995, as 63.995 x 256 = 16382.72.
    EXPECT_EQ(panel.speedKnob.getMaximum(), 16382.72);

    // 11: 2048 with the tempo-synced cross; 12: 1 with the free-running dot.
    const auto cross = widgets::valueGroupIcon(0.0).getBounds();
    const auto dot = widgets::valueGroupIcon(12.0).getBounds();
    // The icons are told apart by their bounds alone, so the checks below would prove nothing if
    // the two shapes had equal bounds.
    ASSERT_NE(cross, dot);
    for (const auto& [raw, text, icon] : {std::tuple{11 * 256, "2k", cross}, std::tuple{12 * 256, "1", dot}})
    {
        // The raw 2816 reaches the knob as 2816 >> 8 = 11; text and icon are then worked out from
        // that index.
        fromUnit(ids[LfoPanel::multiplier], raw);
        const double v = panel.multiplierKnob.getValue();
        EXPECT_EQ(v, raw >> 8);
        EXPECT_EQ(panel.multiplierKnob.textFunction(v), text);
        EXPECT_EQ(panel.multiplierKnob.iconFunction(v).getBounds(), icon);
    }
    panel.multiplierKnob.setValue(5.0, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, ids[LfoPanel::multiplier]), 5 * 256);

    // 2560 is step 10, and 10 - 64 gives -54. Writing goes the other way: 20 becomes (20 + 64) x
    // 256 = 21504, the same as 20 x 256 + 16384.
    fromUnit(ids[LfoPanel::fade], 10 * 256);
    EXPECT_EQ(panel.fadeSlider.getValue(), -54.0);
    panel.fadeSlider.setValue(20.0, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, ids[LfoPanel::fade]), 20 * 256 + 16384);

    // Unlike speed, the knob keeps the raw number and only its label is centred. An offset of 256
    // reads 2.00 here, while on the speed knob it would read 1.00.
    fromUnit(ids[LfoPanel::depth], 16384 + 256);
    EXPECT_EQ(panel.depthKnob.getValue(), 16640.0);
    EXPECT_EQ(panel.depthKnob.highResLabel.getText(), "2.00");
    panel.depthKnob.setValue(100.0, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, ids[LfoPanel::depth]), 100);

    // Double clicks go back to the defaults, in the controls' units.
    EXPECT_EQ(panel.speedKnob.getDoubleClickReturnValue(), defaultOf(sound, ids[LfoPanel::speed]) - 16384.0);
    EXPECT_EQ(panel.fadeSlider.getDoubleClickReturnValue(), (defaultOf(sound, ids[LfoPanel::fade]) >> 8) - 64);
    // The slew knob has no parameter of its own, so it goes back to the default of the start
    // phase.
    EXPECT_EQ(panel.slewKnob.getDoubleClickReturnValue(), defaultOf(sound, ids[LfoPanel::startPhase]) >> 8);
    EXPECT_EQ(panel.depthKnob.getDoubleClickReturnValue(), defaultOf(sound, ids[LfoPanel::depth]));
}

// Waveform 6 replaces the start phase knob with the slew knob in the same place. Both edit the
// start phase parameter, so the value 40 carries over from one to the other.
TEST_F(LfoPanelTest, WaveformAndTriggerModeDriveTheGraphAndRandomSwapsInSlew)
{
    fromUnit(ids[LfoPanel::startPhase], 40 * 256);
    EXPECT_EQ(panel.startPhaseKnob.getValue(), 40.0);
    EXPECT_EQ(panel.visualizer.graph.settings.startPhase, 40);
    fromUnit(ids[LfoPanel::triggerMode], 3 * 256);
    EXPECT_EQ(panel.triggerModeSelector.getSelectedIndex(), 3);

    fromUnit(ids[LfoPanel::waveform], 6 * 256);
    EXPECT_EQ(panel.waveformSelector.getSelectedWaveform(), 6);
    EXPECT_EQ(panel.visualizer.graph.settings.waveform, 6);
    EXPECT_TRUE(panel.slewKnob.isVisible());
    EXPECT_TRUE(panel.slewLabel.isVisible());
    EXPECT_FALSE(panel.startPhaseKnob.isVisible());
    EXPECT_FALSE(panel.startPhaseLabel.isVisible());
    // The two knobs and their labels overlap exactly, which is why one pair has to be hidden
    // whenever the other shows.
    EXPECT_EQ(panel.slewKnob.getBounds(), panel.startPhaseKnob.getBounds());
    EXPECT_EQ(panel.slewLabel.getBounds(), panel.startPhaseLabel.getBounds());
    EXPECT_EQ(panel.slewKnob.getValue(), 40.0);
    panel.slewKnob.setValue(12.0, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, ids[LfoPanel::startPhase]), 12 * 256);
    // The start phase knob is hidden at this point but still writes, and the graph follows without
    // a tick.
    panel.startPhaseKnob.setValue(30.0, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, ids[LfoPanel::startPhase]), 30 * 256);
    EXPECT_EQ(panel.visualizer.graph.settings.startPhase, 30);

    // The user's choices: written as index x 256, the graph follows.
    panel.waveformSelector.setSelectedWaveform(2, false);
    // Both selectors report through this one callback, and the panel tells them apart by the
    // pointer it is given. Calling it directly gives the result at once.
    panel.changeListenerCallback(&panel.waveformSelector);
    EXPECT_EQ(value(sound, ids[LfoPanel::waveform]), 2 * 256);
    EXPECT_EQ(panel.visualizer.graph.settings.waveform, 2);
    EXPECT_TRUE(panel.startPhaseKnob.isVisible());
    EXPECT_FALSE(panel.slewKnob.isVisible());
    panel.triggerModeSelector.setSelectedIndex(4, false);
    panel.changeListenerCallback(&panel.triggerModeSelector);
    EXPECT_EQ(value(sound, ids[LfoPanel::triggerMode]), 4 * 256);

    // A waveform beyond the selector's seven: the sound keeps its range's
    // last one (Random), and the selector shows what the sound holds.
    fromUnit(ids[LfoPanel::waveform], 9 * 256);
    EXPECT_EQ(value(sound, ids[LfoPanel::waveform]), 6 * 256);
    EXPECT_EQ(panel.waveformSelector.getSelectedWaveform(), 6);
}

// The runner keeps the menus in the order they were opened, so back() is the latest one, and the
// panel's modulation menu names the parameter of the latest click.
TEST_F(LfoPanelTest, MenusOfferOnlyTheLaterLfoAndNameTheClickedParameter)
{
    rightClickOn(panel, panel.speedKnob);
    ASSERT_EQ(runner.shown.size(), 1u);
    EXPECT_EQ(panel.getModulationMenu().getParameterName(), ids[LfoPanel::speed].toString());
    auto names = subMenuNames(runner.shown.back());
    EXPECT_TRUE(names.contains("LFO2"));
    EXPECT_FALSE(names.contains("LFO1"));

    // The graph has no parameter of its own; a right click on it stands for the waveform.
    rightClickOn(panel, panel.visualizer);
    EXPECT_EQ(panel.getModulationMenu().getParameterName(), ids[LfoPanel::waveform].toString());
    rightClickOn(panel, panel.destinationBox);
    EXPECT_EQ(panel.destinationBox.comboBox.getTooltip(), "Selects LFO destination.");
    EXPECT_EQ(panel.getModulationMenu().getParameterName(), ids[LfoPanel::destination].toString());
    rightClickOn(panel, panel.triggerModeSelector);
    EXPECT_EQ(panel.getModulationMenu().getParameterName(), ids[LfoPanel::triggerMode].toString());

    // Reset writes the registered default.
    fromUnit(ids[LfoPanel::depth], 1000);
    rightClickOn(panel, panel.depthKnob);
    // The runner holds only the latest callback, each new menu replacing the one before. The
    // answer thus goes to the depth knob's menu, though the earlier menus were left unanswered.
    runner.answer(ModulationPopupMenu::kResetItem);
    EXPECT_EQ(value(sound, ids[LfoPanel::depth]), defaultOf(sound, ids[LfoPanel::depth]));

    LfoPanel second(*rig.processor, sound, 1, kTrack, 1);
    second.listenToParameters(lfoIds("Sound", 2));
    second.setBounds(0, 0, kPageWidth, kPageHeight);
    rightClickOn(second, second.speedKnob);
    names = subMenuNames(runner.shown.back());
    EXPECT_FALSE(names.contains("LFO1"));
    EXPECT_FALSE(names.contains("LFO2"));
    // Without this check the two above would also pass on a menu that has no submenus at all.
    EXPECT_FALSE(names.isEmpty());
}

TEST_F(LfoPanelTest, LiveOutputAndModulationShowAtTheNextCallback)
{
    auto& outputs = rig.processor->getRealtimeStates().lfoOutputs[kTrack];
    outputs[0].store(64);
    // The neighbouring LFO gets a different output, so a panel reading the wrong one would show -1
    // instead of 64 / 127, about 0.504.
    outputs[1].store(-127);
    panel.timerCallback();
    EXPECT_FLOAT_EQ(panel.visualizer.currentValue, 64.0f / 127.0f);
    outputs[0].store(-127);
    panel.timerCallback();
    EXPECT_FLOAT_EQ(panel.visualizer.currentValue, -1.0f);

    auto& states = rig.processor->getModulationStates(kTrack);
    const std::pair<LfoPanel::Parameter, widgets::BaseKnob*> knobs[] = {
        {LfoPanel::startPhase, &panel.startPhaseKnob}, {LfoPanel::speed, &panel.speedKnob},
        {LfoPanel::multiplier, &panel.multiplierKnob}, {LfoPanel::fade, &panel.fadeSlider},
        {LfoPanel::depth, &panel.depthKnob}};
    // The levels rise by 0.125 so that two swapped controls can't pass, and multiples of 0.125 are
    // exact in binary, which suits the exact comparisons below.
    float level = 0.0f;
    int modulated = 0;
    for (const auto& [parameter, knob] : knobs)
        if (const int slot = slotOf(sound, ids[parameter]); slot >= 0)
        {
            states.setValue(slot, level += 0.125f);
            ++modulated;
        }
    // If no parameter had a slot, the loop below would compare nothing but zeros and pass.
    ASSERT_GT(modulated, 0);
    states.accumulate();
    panel.timerCallback();
    for (const auto& [parameter, knob] : knobs)
    {
        SCOPED_TRACE(ids[parameter].toString());
        const int slot = slotOf(sound, ids[parameter]);
        // A parameter without a slot must show an empty range. For the others the upper end is the
        // larger of the two, so it never lies under zero height when the pair is reversed.
        const auto [low, high] = slot >= 0 ? states.getRange(slot) : std::pair<float, float>{0.0f, 0.0f};
        EXPECT_EQ(knob->modulationValues[0], low);
        EXPECT_EQ(knob->modulationValues[1], std::max(low, high));
        if (slot >= 0)
        {
            EXPECT_TRUE(states.isShown(slot));
        }
    }
    // The slew knob gets the start phase's modulation even while it is hidden, so it is right when
    // the waveform swaps it in.
    EXPECT_EQ(panel.slewKnob.modulationValues[1], panel.startPhaseKnob.modulationValues[1]);

    // An edit's highlight fades out over 30 callbacks.
    panel.knobValueChanged(panel.speedKnob, 1.0);
    EXPECT_EQ(panel.speedKnob.changeHighlight, 1.0f);
    for (int n = 0; n < 29; ++n)
        panel.timerCallback();
    EXPECT_GT(panel.speedKnob.changeHighlight, 0.0f);
    // After 29 callbacks about 1/30 is left. Thirty subtractions of a rounded 1/30 may end
    // slightly above zero, so one more callback is allowed before the check.
    panel.timerCallback();
    panel.timerCallback();
    EXPECT_LE(panel.speedKnob.changeHighlight, 0.0f);
}

// The FX panel is told to watch the global mode and the sound's panel is not, so the same settings
// change must reach one and leave the other alone.
TEST_F(LfoPanelTest, OnlyTheFxPanelsFollowTheGlobalLfoMode)
{
    auto& settings = rig.processor->getWembelInterface().getSettings();
    LfoPanel fxPanel(*rig.processor, kit.getFx(), 6, 12, 0);
    fxPanel.listenToParameters(lfoIds("FX", 1));
    fxPanel.watchGlobalMode();
    tick();
    EXPECT_FALSE(fxPanel.isInGlobalMode());
    // The colour is taken before the mask changes, as the reference for the sound panel's
    // unchanged caption.
    const auto normal = panel.speedLabel.findColour(widgets::smallLabelTextColourId);

    // The neighbouring bit 4 must have no effect; this panel answers to bit 5, a mask of 32.
    fromUnit(settings, "Settings_GlobalModeMask", 1 << 4);
    EXPECT_FALSE(fxPanel.isInGlobalMode());
    fromUnit(settings, "Settings_GlobalModeMask", 1 << 5);
    EXPECT_TRUE(fxPanel.isInGlobalMode());
    EXPECT_FALSE(panel.isInGlobalMode());
    // The slew label is checked too, although it shares its place with the start phase label,
    // because either may be on view when the mode changes.
    for (auto* label : {&fxPanel.speedLabel, &fxPanel.multiplierLabel, &fxPanel.startPhaseLabel, &fxPanel.slewLabel,
                        &fxPanel.fadeLabel, &fxPanel.destinationLabel, &fxPanel.depthLabel})
        EXPECT_EQ(label->findColour(widgets::smallLabelTextColourId), juce::Colour(0xFF1E1E1E)) << label->getText();
    EXPECT_EQ(panel.speedLabel.findColour(widgets::smallLabelTextColourId), normal);
    fromUnit(settings, "Settings_GlobalModeMask", 0);
    EXPECT_FALSE(fxPanel.isInGlobalMode());

    // The FX panel edits the FX object, the FX box offers the FX sections.
    fxPanel.depthKnob.setValue(300.0, juce::sendNotificationSync);
    EXPECT_EQ(value(kit.getFx(), "FX_Lfo1Depth"), 300);
    EXPECT_EQ(fxPanel.destinationBox.getDestinationParameter().toString(), "FX_Lfo1Dest");
    rig.processor->getRealtimeStates().lfoOutputs[12][0].store(127);
    fxPanel.timerCallback();
    EXPECT_FLOAT_EQ(fxPanel.visualizer.currentValue, 1.0f);
}

// This panel never gets listenToParameters. The ids go to the helper only to read the sound's
// values before and after it has worked the controls.
TEST_F(LfoPanelTest, NothingIsWrittenBeforeTheParametersAreGiven)
{
    LfoPanel bare(*rig.processor, sound, 0, kTrack, 0);
    bare.setBounds(0, 0, kPageWidth, kPageHeight);
    checkNothingWritten(bare, sound, {ids.begin(), ids.end()});
}

TEST_F(LfoPanelTest, LayoutFollowsTheWidthAndNarrowPanelsHaveNoRightPart)
{
    // 620 x 106 inside the margin: the left column 162, the right part from 178.
    EXPECT_EQ(panel.waveformSelector.getBounds(), juce::Rectangle<int>(10, 8, 166, 20));
    EXPECT_EQ(panel.triggerModeSelector.getBounds(), juce::Rectangle<int>(8, 94, 166, 20));
    EXPECT_EQ(panel.visualizer.getBounds(), juce::Rectangle<int>(16, 36, 146, 50));
    EXPECT_EQ(panel.destinationLabel.getBounds(), juce::Rectangle<int>(186, 22, 118, 12));
    EXPECT_EQ(panel.depthLabel.getBounds(), juce::Rectangle<int>(304, 22, 66, 12));
    EXPECT_EQ(panel.destinationBox.getBounds(), juce::Rectangle<int>(182, 52, 122, 21));
    // The knob is centred under its caption: 304 + (66 - 40) / 2 = 317.
    EXPECT_EQ(panel.depthKnob.getBounds(), juce::Rectangle<int>(317, 42, 40, 61));
    // The four columns share 620 - 162 - 8 - 192 = 258.
    const juce::Component* columns[] = {&panel.startPhaseKnob, &panel.fadeSlider, &panel.speedKnob,
                                        &panel.multiplierKnob};
    const int heights[] = {59, 60, 61, 61};
    for (size_t n = 0; n < 4; ++n)
        EXPECT_EQ(columns[n]->getBounds(), juce::Rectangle<int>(370 + 64 * static_cast<int>(n), 42, 64, heights[n]));
    EXPECT_EQ(panel.multiplierLabel.getBounds(), juce::Rectangle<int>(562, 22, 64, 12));
    EXPECT_EQ(panel.slewKnob.getBounds(), panel.startPhaseKnob.getBounds());

    // Low panels shorten the columns' controls.
    panel.setBounds(0, 0, 636, 80);
    // The controls now stop at the lower margin: 80 - 8 = 72, and 72 - 42 leaves a height of 30.
    EXPECT_EQ(panel.speedKnob.getBounds(), juce::Rectangle<int>(498, 42, 64, 30));
    EXPECT_EQ(panel.visualizer.getBounds(), juce::Rectangle<int>(16, 36, 146, 8));

    // The right part would start at 178, but the inner edge is at 185 - 8 = 177, so no width is
    // left for it.
    panel.setBounds(0, 0, 185, 130);
    for (const juce::Component* part : std::initializer_list<const juce::Component*>{
             &panel.destinationLabel, &panel.depthLabel, &panel.startPhaseKnob, &panel.startPhaseLabel,
             &panel.fadeSlider, &panel.fadeLabel, &panel.speedKnob, &panel.speedLabel, &panel.multiplierKnob,
             &panel.multiplierLabel})
        EXPECT_EQ(part->getWidth(), 0);

    // An empty panel must still lay out its children without negative sizes; the graph shrinks to
    // nothing at its inset corner.
    panel.setBounds(0, 0, 0, 0);
    for (auto* child : panel.getChildren())
    {
        EXPECT_GE(child->getWidth(), 0);
        EXPECT_GE(child->getHeight(), 0);
    }
    EXPECT_EQ(panel.visualizer.getBounds(), juce::Rectangle<int>(16, 16, 0, 0));
}

TEST_F(LfoPanelTest, PictureShowsEveryControl)
{
    fromUnit(ids[LfoPanel::waveform], 1 * 256);
    fromUnit(ids[LfoPanel::multiplier], 11 * 256);
    const auto image = testsupport::writeAndCheckPicture(panel, juce::File(LINQORA_PANEL_PICTURES), "lfo-panel.png");
    const juce::Colour fill(0xff302d30);
    // At y 60 the samples miss both selectors (y 8 to 28 and 94 to 114) and the graph (x 16 to
    // 162), so they show the panel's own painting. The fill still covers x 175 and has ended by x
    // 177, before the right part starts.
    EXPECT_EQ(image.getPixelAt(9, 60).getARGB(), fill.getARGB());
    EXPECT_EQ(image.getPixelAt(175, 60).getARGB(), fill.getARGB());
    EXPECT_NE(image.getPixelAt(177, 60).getARGB(), fill.getARGB());
}
} // namespace
} // namespace linqora::pembrak
