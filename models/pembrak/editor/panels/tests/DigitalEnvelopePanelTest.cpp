/*
 * Covers the panel that joins a multimode filter section with an envelope section for a digital
 * track. The stored filter type does several jobs: in its high byte 0 is low pass, 1 is high pass,
 * 2 to 6 are the equaliser with Q 1 to 5, and 7 is off. In equaliser mode the resonance parameter
 * is shown as a gain around 16384, so the type has to be known before the resonance box can be
 * read or written. Tests feed values in through fromUnit() or act on the controls, with a tick()
 * wherever the display has to catch up.
 */
#include "models/pembrak/editor/panels/DigitalEnvelopePanel.h"

#include "models/pembrak/editor/panels/tests/FilterPanelTestSupport.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
const juce::Identifier attackId("Sound_FilterAttack"), decayId("Sound_FilterDecay"),
    sustainId("Sound_FilterSustain"), releaseId("Sound_FilterRelease"), resonanceId("Sound_FilterResonance"),
    frequencyId("Sound_FilterFrequency"), envDepthId("Sound_FilterEnvDepth"), typeId("Sound_DigitalFilterType"),
    delayId("Sound_FilterEnvDelay"), restartId("Sound_FilterEnvRestart");

struct DigitalEnvelopePanelTest : testing::FilterPanelFixture
{
    static constexpr int kTrack = 2;

    DigitalEnvelopePanelTest()
    {
        panel.setParameterIds(attackId, decayId, sustainId, releaseId, restartId, resonanceId, frequencyId,
                              envDepthId, typeId, delayId);
        panel.setHue(11);
        panel.setBounds(0, 0, 276, 312);
        tick();
    }
    void fromUnit(const juce::Identifier& id, int value)
    {
        sound.setValueFromMachine(id, value, false);
        tick();
    }
    // Sets the selector and then calls the panel's listener by hand, as a user's choice would, and
    // ticks so that the widgets show the stored result.
    void choose(vostrel::MultiModeFilterType type)
    {
        panel.filterTypeSelector.setSelectedFilterType(type);
        panel.changeListenerCallback(&panel.filterTypeSelector);
        tick();
    }
    juce::String shownText(juce::Slider& box)
    {
        (void) box.createComponentSnapshot(box.getLocalBounds());
        // The value text is taken after the snapshot because painting the box is what brings it up
        // to date; the image itself is dropped. The cast to a reference throws if the slider is
        // not a TextBoxSlider.
        return dynamic_cast<widgets::TextBoxSlider&>(box).style.valueText;
    }

    Wembel::Sound& sound = kit.getSound(kTrack);
    DigitalEnvelopePanel panel{*rig.processor, sound, kTrack};
};

TEST_F(DigitalEnvelopePanelTest, TheEqualiserTurnsResonanceIntoGainAndCarriesItsQOnTheType)
{
    fromUnit(resonanceId, 40 * 256);
    // Type 4 lies in the equaliser range, so Q is 4 - 1 = 3 and the selector shows its own number
    // for the equaliser, 8. The resonance 40 * 256 = 10240 turns into a gain of 10240 - 16384 =
    // -6144, or -24 in whole steps.
    fromUnit(typeId, 4 * 256);
    EXPECT_EQ(panel.filterTypeSelector.getSelectedFilterType(), 8);
    EXPECT_EQ(panel.resonanceLabel.getText(), "Gain");
    EXPECT_EQ(panel.resonanceSlider.getValue(), 40.0 * 256 - 16384);
    EXPECT_EQ(panel.resonanceDisplay.minimum, -64.0);
    EXPECT_TRUE(panel.qSlider.isEnabled());
    EXPECT_EQ(panel.qSlider.getValue(), 3.0);
    EXPECT_EQ(panel.qDisplay.value, 3.0);

    fromUnit(resonanceId, 16384);
    EXPECT_EQ(shownText(panel.resonanceSlider), "+0.00");

    struct Step
    {
        const char* what;
        std::function<void()> act;
        int type;
    };
    // The rows build on each other. The third one expects 2 * 256 because the second left Q at 1,
    // and choosing the equaliser again must not reset it.
    const Step steps[] = {
        {"Q turned to 5", [&] { panel.qSlider.setValue(5.0, juce::sendNotificationSync); }, 6 * 256},
        {"Q turned to 1", [&] { panel.qSlider.setValue(1.0, juce::sendNotificationSync); }, 2 * 256},
        {"equaliser chosen again keeps Q", [&] { choose(8); }, 2 * 256},
        {"low pass chosen", [&] { choose(0); }, 0},
        {"high pass chosen", [&] { choose(4); }, 256},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        // Read before the tick(), because the write has to happen within the action itself. The
        // enabled state and the label are checked after it.
        EXPECT_EQ(value(sound, typeId), step.type);
        tick();
        EXPECT_EQ(panel.qSlider.isEnabled(), step.type >= 2 * 256);
        EXPECT_EQ(panel.resonanceLabel.getText(), step.type >= 2 * 256 ? "Gain" : "Resonance");
    }
    // Back in resonance mode the box shows the resonance again.
    EXPECT_EQ(panel.resonanceSlider.getMinimum(), 0.0);
    // The type changes never touched the stored resonance, still 16384 from above. It read as gain
    // 0 before and reads as the plain value now.
    EXPECT_EQ(panel.resonanceSlider.getValue(), 16384.0);

    // Gain edits are written centred.
    fromUnit(typeId, 3 * 256);
    EXPECT_TRUE(panel.isEqualiser());
    EXPECT_EQ(panel.qSlider.getValue(), 2.0);
    panel.resonanceSlider.setValue(-256.0, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, resonanceId), 16384 - 256);
}

TEST_F(DigitalEnvelopePanelTest, OffFlattensAndDisablesTheGraphUntilATypeIsChosen)
{
    panel.buttonClicked(&panel.offButton);
    EXPECT_EQ(value(sound, typeId), 7 * 256);
    // The button follows the stored type, not the click, so it stays off until the tick() has
    // brought the new value back.
    EXPECT_FALSE(panel.offButton.getToggleState());
    tick();
    EXPECT_TRUE(panel.offButton.getToggleState());
    EXPECT_EQ(panel.filterGraph.graph.type, 7);
    EXPECT_FALSE(panel.filterGraph.isEnabled());
    // Compares the curve functions themselves, so the graph must have switched to the one for type
    // 7, not just recorded the number.
    EXPECT_TRUE(panel.filterGraph.graph.curve == vostrel::MultimodeFilterGraph::getCurveFunction(7));

    choose(0);
    EXPECT_EQ(value(sound, typeId), 0);
    EXPECT_FALSE(panel.offButton.getToggleState());
    EXPECT_TRUE(panel.filterGraph.isEnabled());
}

TEST_F(DigitalEnvelopePanelTest, TheEnvelopeBoxesStopAtTheLongestFiniteTime)
{
    auto& e = panel.envelope;
    // Position 127 means infinite for decay and release and is reached through the INF switches,
    // so their boxes end at 126. Attack has no such switch and keeps the full range.
    EXPECT_EQ(e.decaySlider.getMaximum(), 126.0);
    EXPECT_EQ(e.releaseSlider.getMaximum(), 126.0);
    EXPECT_EQ(e.decaySlider.specialText, "INF");
    EXPECT_EQ(e.attackSlider.getMaximum(), 127.0);
    fromUnit(releaseId, 127 * 256);
    EXPECT_FALSE(e.releaseSlider.isEnabled());
    EXPECT_TRUE(e.releaseInfButton.getToggleState());
    // Leaving infinity after it came from the unit gives the longest finite time, 126.
    testing::clickSwitch(e.releaseInfButton);
    EXPECT_EQ(value(sound, releaseId), 126 * 256);
    e.decaySlider.setValue(40.0, juce::sendNotificationSync);
    testing::clickSwitch(e.decayInfButton);
    EXPECT_EQ(value(sound, decayId), 127 * 256);
    // Here a finite decay of 40 was set before the switch went on, and switching it off has to
    // bring that value back instead of 126.
    testing::clickSwitch(e.decayInfButton);
    EXPECT_EQ(value(sound, decayId), 40 * 256);
}

TEST_F(DigitalEnvelopePanelTest, RightClicksOpenTheMenuOfTheControlsParameterOnly)
{
    auto& e = panel.envelope;
    const std::pair<juce::Component*, juce::Identifier> openers[] = {
        {&e.attackSlider, attackId},         {&e.decaySlider, decayId},
        {&e.sustainSlider, sustainId},       {&e.releaseSlider, releaseId},
        {&panel.resonanceSlider, resonanceId}, {&panel.frequencySlider, frequencyId},
        {&panel.envDepthSlider, envDepthId},
        {&e.delaySlider, delayId},           {&e.restartButton, restartId}};
    // The left press comes first, so the empty list proves that the menu belongs to the right
    // button. Clearing the list at the end keeps the counts valid for the next control.
    for (const auto& [control, id] : openers)
    {
        SCOPED_TRACE(id.toString());
        sound.setValueFromMachine(id, 256, false);
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::leftButtonModifier));
        EXPECT_TRUE(runner.shown.empty());
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::rightButtonModifier));
        ASSERT_EQ(runner.shown.size(), 1u);
        EXPECT_EQ(panel.getModulationMenu().getParameterName(), id.toString());
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(value(sound, id), defaultOf(sound, id));
        runner.shown.clear();
    }
    // The Q box is in this list because Q is part of the filter type and has no parameter of its
    // own to modulate or reset.
    juce::Component* silent[] = {&e.decayInfButton, &e.releaseInfButton, &e.envelopeGraph, &panel.filterGraph,
                                 &panel.filterTypeSelector, &panel.offButton, &panel.filterCaption,
                                 &panel.qSlider, &panel.resonanceLabel};
    for (auto* control : silent)
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE(runner.shown.empty());
}

TEST_F(DigitalEnvelopePanelTest, TheTimerShowsLiveModulationButNoneForQ)
{
    auto& e = panel.envelope;
    checkLiveDisplays(panel, kTrack, sound,
                      {{attackId, &e.attackDisplay},
                       {decayId, &e.decayDisplay},
                       {sustainId, &e.sustainDisplay},
                       {releaseId, &e.releaseDisplay},
                       {delayId, &e.delayDisplay},
                       {resonanceId, &panel.resonanceDisplay},
                       {frequencyId, &panel.frequencyDisplay},
                       {envDepthId, &panel.envDepthDisplay}});
    EXPECT_EQ(panel.qDisplay.modulationValues[0], 0.0f);
    EXPECT_EQ(panel.qDisplay.modulationValues[1], 0.0f);
}

TEST_F(DigitalEnvelopePanelTest, NothingIsWrittenBeforeTheParametersAreGiven)
{
    DigitalEnvelopePanel unbound(*rig.processor, sound, kTrack);
    unbound.setBounds(0, 0, 276, 312);
    // The graph's callback runs while no release parameter is known, so it has to cope with that.
    unbound.envelope.envelopeGraph.onReleaseChanged();
    checkNothingWritten(unbound, sound,
                        {attackId, decayId, sustainId, releaseId, restartId, resonanceId, frequencyId, envDepthId,
                         typeId, delayId});
}

TEST_F(DigitalEnvelopePanelTest, TheLayoutFollowsThePanelsSize)
{
    auto& e = panel.envelope;
    EXPECT_EQ(panel.filterTypeSelector.getBounds(), juce::Rectangle<int>(68, 30, 110, 22));
    EXPECT_EQ(panel.offButton.getBounds(), juce::Rectangle<int>(178, 28, 30, 24));
    // The 312 pixels split into halves of 156. The filter graph gets 156 - 104 = 52 and the
    // envelope graph below 156 - 88 = 68.
    EXPECT_EQ(panel.filterGraph.getBounds(), juce::Rectangle<int>(16, 52, 244, 52));
    EXPECT_EQ(panel.frequencySlider.getBounds(), juce::Rectangle<int>(8, 116, 68, 28));
    EXPECT_EQ(panel.resonanceSlider.getBounds(), juce::Rectangle<int>(88, 116, 56, 28));
    EXPECT_EQ(panel.qSlider.getBounds(), juce::Rectangle<int>(142, 116, 68, 28));
    EXPECT_EQ(panel.envDepthSlider.getBounds(), juce::Rectangle<int>(200, 116, 68, 28));
    // Neighbouring boxes overlap on purpose of the layout: Q reaches 10 pixels into the envelope
    // depth box, and the resonance box 2 pixels into Q.
    EXPECT_EQ(panel.qSlider.getRight() - panel.envDepthSlider.getX(), 10);
    EXPECT_EQ(panel.resonanceSlider.getRight() - panel.qSlider.getX(), 2);
    EXPECT_EQ(e.envelopeCaption.getY(), 164);
    EXPECT_EQ(e.envelopeGraph.getBounds(), juce::Rectangle<int>(16, 184, 244, 68));
    EXPECT_EQ(e.attackSlider.getY(), 272);

    struct Odd
    {
        int height, upper, lower;
    };
    // Odd heights pin the rounding. The upper half of 469 is 234.5 and of 467 is 233.5, and both
    // become 234, while the lower half is cut down to 234 and 233. The lower section is placed
    // from the bottom edge, so at 469 one row of pixels stays free between the two.
    for (const auto [height, upper, lower] : {Odd{469, 234, 234}, Odd{467, 234, 233}})
    {
        panel.setSize(276, height);
        EXPECT_EQ(panel.filterGraph.getHeight(), upper - 104) << height;
        EXPECT_EQ(e.envelopeCaption.getY(), height - lower + 8) << height;
        EXPECT_EQ(e.envelopeGraph.getHeight(), lower - 88) << height;
    }
    panel.setSize(0, 0);
    // The envelope graph keeps a minimum height of 4 even when the panel has no size.
    EXPECT_EQ(e.envelopeGraph.getHeight(), 4);
    for (auto* child : panel.getChildren())
    {
        EXPECT_GE(child->getWidth(), 0);
        EXPECT_GE(child->getHeight(), 0);
    }
}

TEST_F(DigitalEnvelopePanelTest, APictureAtHueElevenShowsEverySection)
{
    fromUnit(frequencyId, 80 * 256);
    fromUnit(resonanceId, 40 * 256);
    fromUnit(decayId, 50 * 256);
    fromUnit(sustainId, 80 * 256);
    // Type 4 puts the panel in equaliser mode, so the picture shows an active Q box and the
    // resonance of 40 as a gain of -24.
    fromUnit(typeId, 4 * 256);
    checkPicture(panel, "Digital envelope panel.png", {{10, 60}, {10, 200}, {265, 60}, {265, 200}});
}
} // namespace
} // namespace linqora::pembrak
