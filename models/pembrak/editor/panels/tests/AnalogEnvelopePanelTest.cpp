/*
 * Checks that an analog filter and envelope panel and the sound it edits stay in step. A value
 * placed in the sound reaches the boxes, displays and graphs at the next tick, while an edit in
 * the panel is written to the sound at once and comes back to the other controls on a later tick.
 * The tests share one fixture that binds a panel to one track's sound. The rest cover the infinite
 * and restart switches, the right-click menu, a panel with no parameter names, live modulation,
 * layout and a rendered picture.
 */
#include "models/pembrak/editor/panels/AnalogEnvelopePanel.h"

#include "models/pembrak/editor/panels/tests/FilterPanelTestSupport.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace linqora::pembrak
{
namespace
{
// These names are the keys for both sides of each check: they bind the panel's controls and they
// read or set the value in the sound.
const juce::Identifier attackId("Sound_FilterAttack"), decayId("Sound_FilterDecay"),
    sustainId("Sound_FilterSustain"), releaseId("Sound_FilterRelease"), resonanceId("Sound_FilterResonance"),
    frequencyId("Sound_FilterFrequency"), envDepthId("Sound_FilterEnvDepth"), typeId("Sound_AnalogFilterType"),
    delayId("Sound_FilterEnvDelay"), restartId("Sound_FilterEnvRestart");

// GoogleTest builds a new fixture for each test, so values do not carry over between tests. Within
// one test the cases share the panel and sound, and their effects pile up.
struct AnalogEnvelopePanelTest : testing::FilterPanelFixture
{
    // The sound and the panel must be given the same track number, since the live display check is
    // passed this number along with both.
    static constexpr int kTrack = 9;

    AnalogEnvelopePanelTest()
    {
        // All ten arguments have the same type, so two swapped names would still compile and bind
        // controls to the wrong parameters. Keep this order in step with the setter.
        panel.setParameterIds(attackId, decayId, sustainId, releaseId, resonanceId, frequencyId, envDepthId, typeId,
                              delayId, restartId);
        panel.setHue(11);
        panel.setBounds(0, 0, 276, 468);
        // Lets the panel take up the sound's current values before a test touches it.
        tick();
    }
    // Plays a change arriving from the hardware: the value goes straight into the sound, and the
    // tick makes the panel pick it up. Values are raw, with 256 to one displayed step.
    void fromUnit(const juce::Identifier& id, int value)
    {
        sound.setValueFromMachine(id, value, false);
        tick();
    }

    // Declared before the panel because members are built in declaration order and the panel's
    // initialiser uses this reference.
    Wembel::Sound& sound = kit.getSound(kTrack);
    AnalogEnvelopePanel panel{*rig.processor, sound, kTrack};
};

TEST_F(AnalogEnvelopePanelTest, ValuesOfTheSoundShowOnBoxesDisplaysGraphsAndSelector)
{
    // One raw value put into the sound, and the checks for every control that should follow it.
    struct Case
    {
        juce::Identifier id;
        int value;
        std::function<void(AnalogEnvelopePanel&)> check;
    };
    const Case cases[] = {
        {typeId, 4 * 256,
         [](AnalogEnvelopePanel& p) {
             // The selector's numbering differs from the stored one: stored step 4 is selector
             // entry 9. Selector and graph must agree on the translated number.
             EXPECT_EQ(p.filterTypeSelector.getSelectedFilterType(), 9);
             EXPECT_EQ(p.filterGraph.graph.type, 9);
         }},
        {typeId, 9 * 256,
         [](AnalogEnvelopePanel& p) {
             // Stored step 9 must not be read as selector entry 9; it shows as entry 7, the same
             // entry that "off chosen" below writes back as 7 * 256.
             EXPECT_EQ(p.filterTypeSelector.getSelectedFilterType(), 7);
             EXPECT_EQ(p.filterGraph.graph.type, 7);
         }},
        {envDepthId, 0,
         [](AnalogEnvelopePanel& p) {
             // The depth box is centred on zero while the sound stores from zero up, so the box
             // holds the stored value less 16384. Stored 0 gives -16384, and divided by 256 that
             // reads -64.00.
             EXPECT_EQ(p.envDepthSlider.getValue(), -16384.0);
             EXPECT_EQ(p.envDepthSlider.getTextFromValue(p.envDepthSlider.getValue()), "-64.00");
             EXPECT_EQ(p.envDepthDisplay.value, -64.0);
         }},
        {frequencyId, 16512,
         [](AnalogEnvelopePanel& p) {
             // 16512 is 64.5 * 256. The box keeps the raw value and the graph the fraction, but
             // the display shows the whole step only, 64.
             EXPECT_EQ(p.frequencySlider.getValue(), 16512.0);
             EXPECT_EQ(p.frequencyDisplay.value, 64.0);
             EXPECT_FLOAT_EQ(p.filterGraph.getFrequency(), 64.5f);
         }},
        {resonanceId, 31 * 256,
         [](AnalogEnvelopePanel& p) {
             EXPECT_EQ(p.resonanceSlider.getValue(), 31.0 * 256);
             EXPECT_EQ(p.resonanceDisplay.value, 31.0);
             EXPECT_FLOAT_EQ(p.filterGraph.getResonance(), 31.0f);
         }},
        {attackId, 20 * 256,
         [](AnalogEnvelopePanel& p) {
             // Envelope boxes count in whole steps, unlike the frequency and resonance boxes,
             // which hold raw values. Raw 5120 therefore shows as 20.
             EXPECT_EQ(p.envelope.attackSlider.getValue(), 20.0);
             EXPECT_EQ(p.envelope.attackDisplay.value, 20.0);
             EXPECT_EQ(p.envelope.envelopeGraph.envelope.attack, 20);
         }},
        {decayId, 127 * 256,
         [](AnalogEnvelopePanel& p) {
             // Step 127 stands for an infinite decay: the switch goes on, the box is locked and
             // the graph treats the stage as endless.
             EXPECT_TRUE(p.envelope.decayInfButton.getToggleState());
             EXPECT_FALSE(p.envelope.decaySlider.isEnabled());
             EXPECT_EQ(p.envelope.decayInf.value, 127);
             EXPECT_TRUE(p.envelope.envelopeGraph.envelope.decayInfinite());
         }},
        {releaseId, 40 * 256,
         [](AnalogEnvelopePanel& p) {
             // An ordinary time leaves the switch off and the box usable, the opposite of the
             // decay case above.
             EXPECT_FALSE(p.envelope.releaseInfButton.getToggleState());
             EXPECT_TRUE(p.envelope.releaseSlider.isEnabled());
             EXPECT_EQ(p.envelope.releaseSlider.getValue(), 40.0);
             EXPECT_EQ(p.envelope.envelopeGraph.envelope.release, 40);
         }},
        {sustainId, 100 * 256,
         [](AnalogEnvelopePanel& p) {
             EXPECT_EQ(p.envelope.sustainSlider.getValue(), 100.0);
             EXPECT_EQ(p.envelope.envelopeGraph.envelope.sustain, 100);
             EXPECT_EQ(p.envelope.sustainDisplay.value, 100.0);
         }},
        {delayId, 5 * 256,
         [](AnalogEnvelopePanel& p) {
             EXPECT_EQ(p.envelope.delaySlider.getValue(), 5.0);
             EXPECT_EQ(p.envelope.envelopeGraph.envelope.delay, 5);
         }},
        {restartId, 256,
         [](AnalogEnvelopePanel& p) {
             // The on case must come before the off case, so that the second one proves the marker
             // is taken away again.
             EXPECT_TRUE(p.envelope.restartButton.getToggleState());
             EXPECT_TRUE(p.envelope.envelopeGraph.markerVisible);
         }},
        {restartId, 0,
         [](AnalogEnvelopePanel& p) {
             EXPECT_FALSE(p.envelope.restartButton.getToggleState());
             EXPECT_FALSE(p.envelope.envelopeGraph.markerVisible);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString() + " = " + juce::String(c.value));
        fromUnit(c.id, c.value);
        c.check(panel);
    }
    EXPECT_TRUE(panel.defaultsApplied);
}

TEST_F(AnalogEnvelopePanelTest, UserEditsAreWrittenToTheSound)
{
    // One edit made through the panel, with the parameter it touches and the raw value that must
    // end up in the sound.
    struct Case
    {
        const char* what;
        std::function<void(AnalogEnvelopePanel&)> edit;
        juce::Identifier id;
        int written;
    };
    const Case cases[] = {
        {"low pass shelf chosen",
         [](AnalogEnvelopePanel& p) {
             p.filterTypeSelector.setSelectedFilterType(9);
             // Called directly because JUCE delivers change messages later, through the message
             // loop; this way the write has happened before the check.
             p.changeListenerCallback(&p.filterTypeSelector);
         },
         typeId, 4 * 256},
        {"off chosen",
         [](AnalogEnvelopePanel& p) {
             p.filterTypeSelector.setSelectedFilterType(7);
             p.changeListenerCallback(&p.filterTypeSelector);
         },
         typeId, 7 * 256},
        {"Env. Depth at its bottom", [](AnalogEnvelopePanel& p) { p.envDepthSlider.setValue(-16384.0, juce::sendNotificationSync); },
         envDepthId, 0},
        {"Env. Depth centred", [](AnalogEnvelopePanel& p) { p.envDepthSlider.setValue(0.0, juce::sendNotificationSync); },
         envDepthId, 16384},
        {"frequency box", [](AnalogEnvelopePanel& p) { p.frequencySlider.setValue(20000.0, juce::sendNotificationSync); },
         frequencyId, 20000},
        {"resonance box", [](AnalogEnvelopePanel& p) { p.resonanceSlider.setValue(8000.0, juce::sendNotificationSync); },
         resonanceId, 8000},
        {"attack box", [](AnalogEnvelopePanel& p) { p.envelope.attackSlider.setValue(33.0, juce::sendNotificationSync); },
         attackId, 33 * 256},
        {"sustain box", [](AnalogEnvelopePanel& p) { p.envelope.sustainSlider.setValue(90.0, juce::sendNotificationSync); },
         sustainId, 90 * 256},
        {"delay box", [](AnalogEnvelopePanel& p) { p.envelope.delaySlider.setValue(7.0, juce::sendNotificationSync); },
         delayId, 7 * 256},
        {"sustain point dragged",
         [](AnalogEnvelopePanel& p) {
             // Mimics a drag: the graph's own envelope is changed first, then its callback tells
             // the panel to write that value. Step 12 becomes raw 3072.
             p.envelope.envelopeGraph.envelope.sustain = 12;
             p.envelope.envelopeGraph.onSustainChanged();
         },
         sustainId, 12 * 256},
        {"filter point dragged",
         [](AnalogEnvelopePanel& p) {
             // The graph takes frequency as a raw value but resonance in whole steps, so 64.5 *
             // 256 arrives as 16512 and 10 must become 2560. One callback writes both.
             p.filterGraph.setFrequency(64.5f * 256.0f);
             p.filterGraph.setResonance(10.0f);
             p.changeListenerCallback(&p.filterGraph);
         },
         frequencyId, 16512},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.edit(panel);
        // Read before the tick, so it proves the write is immediate and does not wait for the
        // timer.
        EXPECT_EQ(value(sound, c.id), c.written);
        tick();
    }
    // After the last tick the boxes must show what the graph drags wrote, not the 20000 and 90
    // typed in earlier. Resonance is checked here because the drag case names only frequency.
    EXPECT_EQ(panel.frequencySlider.getValue(), 16512.0);
    EXPECT_EQ(panel.frequencySlider.getTextFromValue(panel.frequencySlider.getValue()), "64.50");
    EXPECT_EQ(value(sound, resonanceId), 10 * 256);
    EXPECT_EQ(panel.envelope.sustainSlider.getValue(), 12.0);
}

TEST_F(AnalogEnvelopePanelTest, InfAndResetSwitchesWriteTheirValues)
{
    auto& e = panel.envelope;
    // Gives the switch a finite time to remember: turning infinity on writes 127 * 256, and
    // turning it off must bring back 40 * 256.
    e.decaySlider.setValue(40.0, juce::sendNotificationSync);
    tick();
    testing::clickSwitch(e.decayInfButton);
    EXPECT_EQ(value(sound, decayId), 127 * 256);
    EXPECT_FALSE(e.decaySlider.isEnabled());
    EXPECT_TRUE(e.envelopeGraph.envelope.decayInfinite());
    tick();
    testing::clickSwitch(e.decayInfButton);
    EXPECT_EQ(value(sound, decayId), 40 * 256);
    EXPECT_TRUE(e.decaySlider.isEnabled());

    // Infinity that came from the unit goes back to the longest finite time.
    fromUnit(releaseId, 127 * 256);
    EXPECT_TRUE(e.releaseInfButton.getToggleState());
    testing::clickSwitch(e.releaseInfButton);
    EXPECT_EQ(value(sound, releaseId), 126 * 256);
    EXPECT_TRUE(e.releaseSlider.isEnabled());

    // The graph ends the two points at 126, so a drag leaves the switch off.
    EXPECT_EQ(e.envelopeGraph.envelope.decayRange.max, 126);
    // 126 is the highest step a drag can reach, one below infinity, so the write must be finite
    // and leave the switch alone.
    e.envelopeGraph.envelope.decay = 126;
    e.envelopeGraph.onDecayChanged();
    EXPECT_EQ(value(sound, decayId), 126 * 256);
    EXPECT_FALSE(e.decayInfButton.getToggleState());
    // The decay box at its top means infinite, once the sound echoes it.
    e.decaySlider.setValue(127.0, juce::sendNotificationSync);
    // The sound and the graph turn infinite at once, but the switch and the locked box are checked
    // only after the tick that brings the value back.
    EXPECT_EQ(value(sound, decayId), 127 * 256);
    EXPECT_TRUE(e.envelopeGraph.envelope.decayInfinite());
    tick();
    EXPECT_TRUE(e.decayInfButton.getToggleState());
    EXPECT_FALSE(e.decaySlider.isEnabled());

    // The switch starts off, so the first click writes 256 and shows the marker, and the second
    // writes 0 and hides it.
    for (const int expected : {256, 0})
    {
        testing::clickSwitch(e.restartButton);
        EXPECT_EQ(value(sound, restartId), expected);
        EXPECT_EQ(e.envelopeGraph.markerVisible, expected != 0);
    }
}

TEST_F(AnalogEnvelopePanelTest, RightClicksOpenTheMenuOfTheControlsParameterOnly)
{
    auto& e = panel.envelope;
    const std::pair<juce::Component*, juce::Identifier> openers[] = {
        {&e.attackSlider, attackId},       {&e.decaySlider, decayId},         {&e.sustainSlider, sustainId},
        {&e.releaseSlider, releaseId},     {&panel.resonanceSlider, resonanceId}, {&panel.frequencySlider, frequencyId},
        {&panel.envDepthSlider, envDepthId}, {&e.delaySlider, delayId},       {&e.restartButton, restartId}};
    for (const auto& [control, id] : openers)
    {
        SCOPED_TRACE(id.toString());
        // Sets a known value first, so the reset chosen from the menu has something to undo.
        sound.setValueFromMachine(id, 256, false);
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::leftButtonModifier));
        EXPECT_TRUE(runner.shown.empty());
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::rightButtonModifier));
        // Stops the test here on failure, because the answer below needs a menu that is really
        // open.
        ASSERT_EQ(runner.shown.size(), 1u);
        EXPECT_EQ(panel.getModulationMenu().getParameterName(), id.toString());
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(value(sound, id), defaultOf(sound, id));
        // The count of one above holds for the next control only if the list is emptied here.
        runner.shown.clear();
    }
    // Controls that must stay without a menu, among them the two infinity switches, which change a
    // parameter that the neighbouring box already offers.
    juce::Component* silent[] = {&e.decayInfButton, &e.releaseInfButton, &e.envelopeGraph, &panel.filterGraph,
                                 &panel.filterTypeSelector, &e.decayInfLabel, &panel.frequencyLabel, &e.envelopeCaption};
    for (auto* control : silent)
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE(runner.shown.empty());
}

TEST_F(AnalogEnvelopePanelTest, NothingIsWrittenBeforeTheParametersAreGiven)
{
    // A second panel on the same sound that never receives parameter names. The fixture's own
    // panel is bound, so the edits below go only to this one.
    AnalogEnvelopePanel unbound(*rig.processor, sound, kTrack);
    unbound.setBounds(0, 0, 276, 468);
    const juce::Identifier all[] = {attackId, decayId,  sustainId, releaseId, resonanceId,
                                    frequencyId, envDepthId, typeId, delayId, restartId};
    // Snapshot of all ten parameters just before the edits, compared one by one at the end.
    std::vector<int> before;
    for (const auto& id : all)
        before.push_back(value(sound, id));
    auto& e = unbound.envelope;
    for (auto* box : {&e.attackSlider, &e.decaySlider, &e.sustainSlider, &e.releaseSlider, &e.delaySlider})
        box->setValue(77.0, juce::sendNotificationSync);
    // The element type is spelled out so that the list can hold boxes of different slider classes;
    // a plain braced list needs one common type.
    for (auto* box : std::initializer_list<juce::Slider*>{&unbound.frequencySlider, &unbound.resonanceSlider,
                                                          &unbound.envDepthSlider})
        box->setValue(1000.0, juce::sendNotificationSync);
    for (auto* button : {&e.decayInfButton, &e.releaseInfButton, &e.restartButton})
        testing::clickSwitch(*button);
    unbound.filterTypeSelector.setSelectedFilterType(9);
    unbound.changeListenerCallback(&unbound.filterTypeSelector);
    unbound.changeListenerCallback(&unbound.filterGraph);
    e.envelopeGraph.onAttackChanged();
    unbound.mouseDown(testing::pressOn(e.attackSlider, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE(runner.shown.empty());
    for (size_t i = 0; i < std::size(all); ++i)
        EXPECT_EQ(value(sound, all[i]), before[i]) << all[i].toString();
}

TEST_F(AnalogEnvelopePanelTest, TheTimerShowsEachParametersLiveModulation)
{
    auto& e = panel.envelope;
    // Pairs each parameter with the display that should follow its modulation. Filter type and
    // restart have no such display and are left out.
    checkLiveDisplays(panel, kTrack, sound,
                      {{attackId, &e.attackDisplay},
                       {decayId, &e.decayDisplay},
                       {sustainId, &e.sustainDisplay},
                       {releaseId, &e.releaseDisplay},
                       {delayId, &e.delayDisplay},
                       {resonanceId, &panel.resonanceDisplay},
                       {frequencyId, &panel.frequencyDisplay},
                       {envDepthId, &panel.envDepthDisplay}});
}

TEST_F(AnalogEnvelopePanelTest, TheLayoutFollowsThePanelsSize)
{
    auto& e = panel.envelope;
    // At 468 high the panel splits into halves of 234. The graph's width is 276 less a 16 margin
    // on each side, and its height is 234 less 112, giving 122.
    EXPECT_EQ(panel.filterGraph.getBounds(), juce::Rectangle<int>(16, 52, 244, 122));
    EXPECT_EQ(panel.frequencySlider.getBounds(), juce::Rectangle<int>(36, 194, 68, 28));
    // The label ends at 182 + 12 = 194, right where the row of boxes begins, and its left edge 104
    // is where the frequency box ends (36 + 68).
    EXPECT_EQ(panel.resonanceLabel.getBounds(), juce::Rectangle<int>(104, 182, 68, 12));
    EXPECT_EQ(panel.envDepthDisplay.getBounds(), juce::Rectangle<int>(181, 218, 50, 8));
    EXPECT_EQ(e.envelopeCaption.getBounds(), juce::Rectangle<int>(8, 238, 260, 20));
    EXPECT_EQ(e.envelopeGraph.getBounds(), juce::Rectangle<int>(16, 266, 244, 142));
    EXPECT_EQ(e.releaseSlider.getBounds(), juce::Rectangle<int>(205, 428, 28, 20));
    EXPECT_EQ(e.decayInfButton.getBounds(), juce::Rectangle<int>(146, 434, 16, 8));
    EXPECT_EQ(e.connectorLines[1].getBounds(), juce::Rectangle<int>(137, 438, 16, 1));
    EXPECT_EQ(e.connectorLines[0].getBounds(), juce::Rectangle<int>(75, 438, 16, 1));

    struct Odd
    {
        int height, half;
    };
    // Both odd heights give a half of 234: 234.5 goes down and 233.5 goes up, to the even
    // neighbour. The lower section is placed from the bottom, so its caption sits at 469 - 234 + 4
    // = 239 or 467 - 234 + 4 = 237.
    for (const auto [height, half] : {Odd{469, 234}, Odd{467, 234}})
    {
        panel.setSize(276, height);
        EXPECT_EQ(panel.filterGraph.getHeight(), half - 112) << height;
        EXPECT_EQ(e.envelopeCaption.getY(), height - half + 4) << height;
    }
    // With no height the graph's formula would give 0 - 112, so a collapsed panel must still leave
    // its children with sizes of zero or more.
    panel.setSize(0, 0);
    for (auto* child : panel.getChildren())
    {
        EXPECT_GE(child->getWidth(), 0);
        EXPECT_GE(child->getHeight(), 0);
    }
}

TEST_F(AnalogEnvelopePanelTest, APictureAtHueElevenShowsEverySection)
{
    fromUnit(frequencyId, 80 * 256);
    fromUnit(resonanceId, 40 * 256);
    fromUnit(attackId, 20 * 256);
    fromUnit(decayId, 50 * 256);
    fromUnit(sustainId, 80 * 256);
    fromUnit(releaseId, 60 * 256);
    // Above the centre of 16384, so the depth is positive: 23040 - 16384 = 6656, or 26 steps.
    fromUnit(envDepthId, 90 * 256);
    // The four points lie in the side margins, clear of the graphs, which run from x 16 to 260.
    // Each side has one point in the upper half and one in the lower.
    checkPicture(panel, "Analog envelope panel.png", {{10, 100}, {10, 300}, {265, 60}, {265, 300}});
}
} // namespace
} // namespace linqora::pembrak
