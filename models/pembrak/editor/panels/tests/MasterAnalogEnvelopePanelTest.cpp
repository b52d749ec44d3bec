/*
 * Tests the panel for the FX filter and its envelope, with the FX data object on track 12. Values
 * come in from the unit or through the panel's own callbacks and are checked on selectors, graphs,
 * sliders and displays; choices made on the controls are read back as raw numbers. The envelope
 * controls sit in the panel's envelope member, while the filter controls belong to the panel
 * itself. Each test starts from a panel that has its parameters, hue and size.
 */
#include "models/pembrak/editor/panels/MasterAnalogEnvelopePanel.h"

#include "models/pembrak/editor/panels/tests/FilterPanelTestSupport.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
// These stand in the order that setParameterIds takes them. They all have one type, so two swapped
// arguments would still compile and bind the wrong controls.
const juce::Identifier attackId("FX_FilterAttack"), decayId("FX_FilterDecay"), sustainId("FX_FilterSustain"),
    releaseId("FX_FilterRelease"), restartId("FX_FilterEnvRestart"), resonanceId("FX_FilterResonance"),
    frequencyId("FX_FilterFrequency"), envDepthId("FX_FilterEnvDepth"), typeId("FX_FilterType"),
    delayId("FX_FilterEnvDelay"), panId("FX_FilterFrequencyPan"), maskId("Settings_GlobalModeMask");

struct MasterAnalogEnvelopePanelTest : testing::FilterPanelFixture
{
    MasterAnalogEnvelopePanelTest()
    {
        panel.setParameterIds(attackId, decayId, sustainId, releaseId, restartId, resonanceId, frequencyId,
                              envDepthId, typeId, delayId, panId);
        panel.setHue(11);
        panel.setBounds(0, 0, 276, 468);
        tick();
    }
    void fromUnit(editor_core::MachineDataObject& object, const juce::Identifier& id, int value)
    {
        object.setValueFromMachine(id, value, false);
        tick();
    }

    Wembel::Fx& fx = kit.getFx();
    Wembel::Settings& settings = rig.processor->getWembelInterface().getSettings();
    // The panel comes after fx because its initializer uses that reference, and it is destroyed
    // before the base fixture's rig.
    MasterAnalogEnvelopePanel panel{*rig.processor, fx, 12};
};

// Filter types and stored values are numbered differently, so each direction has its own cases.
// They aren't plain inverses: 2048 shows type 7, yet choosing type 7 writes 1792.
TEST_F(MasterAnalogEnvelopePanelTest, TypesAndFrequencyPanGoBothWays)
{
    struct Received
    {
        int value, type;
    };
    for (const auto [received, type] : {Received{1536, 17}, Received{2048, 7}, Received{0, 16}, Received{768, 14}})
    {
        SCOPED_TRACE(received);
        // The panel's callback is called directly, so the value reaches it without passing through
        // the data object or its range.
        panel.valueChanged(&fx, typeId, received);
        EXPECT_EQ(panel.filterTypeSelector.getSelectedFilterType(), type);
        EXPECT_EQ(panel.filterGraph.getFilterType(), type);
    }
    struct Chosen
    {
        int type, written;
    };
    for (const auto [type, written] : {Chosen{17, 1536}, Chosen{7, 1792}, Chosen{15, 512}})
    {
        SCOPED_TRACE(type);
        panel.filterTypeSelector.setSelectedFilterType(type);
        panel.changeListenerCallback(&panel.filterTypeSelector);
        EXPECT_EQ(value(fx, typeId), written);
    }
    // Type 3 gives the same stored value as type 7, so the type can't always be told back from the
    // value.
    EXPECT_EQ(MasterAnalogEnvelopePanel::valueOfFilterType(3), 1792);

    // 0x4000 is 16384, the centre. The slider works in steps of 256 from there, so -64 gives (-64
    // + 64) x 256 = 0, the lowest raw value.
    fromUnit(fx, panId, 0x4000);
    EXPECT_EQ(panel.freqPanSlider.getValue(), 0.0);
    EXPECT_EQ(panel.freqPanDisplay.value, 0.0);
    panel.freqPanSlider.setValue(-64.0, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, panId), 0);
    fromUnit(fx, envDepthId, 16384);
    EXPECT_EQ(panel.envDepthSlider.getValue(), 0.0);
    EXPECT_EQ(panel.envDepthDisplay.value, 0.0);
}

// Decay has one special value, 127 x 256 = 32512, which means infinite: it turns the switch on and
// disables the slider.
TEST_F(MasterAnalogEnvelopePanelTest, TheDecaySwitchFollowsTheGraphAndTheUnit)
{
    auto& e = panel.envelope;
    fromUnit(fx, decayId, 32512);
    EXPECT_TRUE(e.decayInfButton.getToggleState());
    EXPECT_FALSE(e.decaySlider.isEnabled());
    testing::clickSwitch(e.decayInfButton);
    // Switching off can't leave 127 in place, or the decay would still be infinite, so the highest
    // finite step is written: 126 x 256 = 32256.
    EXPECT_EQ(value(fx, decayId), 126 * 256);
    tick();
    // The graph stops its point at 126, but a 127 it reports still means infinite.
    e.envelopeGraph.envelope.decay = 127;
    e.envelopeGraph.onDecayChanged();
    EXPECT_EQ(value(fx, decayId), 32512);
    EXPECT_TRUE(e.decayInfButton.getToggleState());
}

// Bit 3 of the mask decides: 8 and 0xFF contain it, 0x10 and 0 don't. The cases run in turn on one
// panel, so they also check that the captions turn back.
TEST_F(MasterAnalogEnvelopePanelTest, CaptionsInvertWhileTheFilterIsInGlobalMode)
{
    const auto background = [this] { return panel.frequencyLabel.findColour(0x200111F); };
    for (const auto& [mask, inverted] : {std::pair{8, true}, std::pair{0x10, false}, std::pair{0xFF, true}, std::pair{0, false}})
    {
        SCOPED_TRACE(mask);
        fromUnit(settings, maskId, mask);
        EXPECT_EQ(panel.isInGlobalMode(), inverted);
        EXPECT_EQ(background() == juce::Colour(0xFFFAFAFA), inverted);
        EXPECT_EQ(panel.envelope.restartLabel.findColour(0x200110E) == juce::Colour(0xFF1E1E1E), inverted);
    }
}

// The left click comes first for each control, while the list of menus is empty, so a menu opened
// by the wrong button can't hide behind the right one's.
TEST_F(MasterAnalogEnvelopePanelTest, RightClicksOpenTheMenuOfTheControlsParameterOnly)
{
    auto& e = panel.envelope;
    const std::pair<juce::Component*, juce::Identifier> openers[] = {
        {&e.attackSlider, attackId},          {&e.decaySlider, decayId},
        {&e.sustainSlider, sustainId},        {&e.releaseSlider, releaseId},
        {&panel.resonanceSlider, resonanceId}, {&panel.frequencySlider, frequencyId},
        {&panel.envDepthSlider, envDepthId},  {&panel.freqPanSlider, panId},
        {&e.delaySlider, delayId},            {&e.restartButton, restartId}};
    for (const auto& [control, id] : openers)
    {
        SCOPED_TRACE(id.toString());
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::leftButtonModifier));
        EXPECT_TRUE(runner.shown.empty());
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::rightButtonModifier));
        ASSERT_EQ(runner.shown.size(), 1u);
        EXPECT_EQ(panel.getModulationMenu().getParameterName(), id.toString());
        // Answering 0 closes the menu with nothing chosen. Clearing the list afterwards lets the
        // next control start again from an empty one.
        runner.answer(0);
        runner.shown.clear();
    }
    // These controls must open no menu, even the infinite switch, whose decay parameter is reached
    // through the slider instead.
    juce::Component* silent[] = {&e.decayInfButton, &e.envelopeGraph, &panel.filterGraph, &panel.filterTypeSelector,
                                 &panel.filterCaption};
    for (auto* control : silent)
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE(runner.shown.empty());
}

// The range is expected on the value displays, not on the sliders. The restart and type parameters
// aren't in the list.
TEST_F(MasterAnalogEnvelopePanelTest, TheTimerShowsEachParametersLiveModulation)
{
    auto& e = panel.envelope;
    checkLiveDisplays(panel, 12, fx,
                      {{attackId, &e.attackDisplay},
                       {decayId, &e.decayDisplay},
                       {sustainId, &e.sustainDisplay},
                       {releaseId, &e.releaseDisplay},
                       {delayId, &e.delayDisplay},
                       {resonanceId, &panel.resonanceDisplay},
                       {frequencyId, &panel.frequencyDisplay},
                       {envDepthId, &panel.envDepthDisplay},
                       {panId, &panel.freqPanDisplay}});
}

// A second panel on the same FX object is left without setParameterIds; the ids are passed on only
// to compare the object's values before and after.
TEST_F(MasterAnalogEnvelopePanelTest, NothingIsWrittenBeforeTheParametersAreGiven)
{
    MasterAnalogEnvelopePanel unbound(*rig.processor, fx, 12);
    unbound.setBounds(0, 0, 276, 468);
    unbound.envelope.envelopeGraph.onDelayChanged();
    checkNothingWritten(unbound, fx,
                        {attackId, decayId, sustainId, releaseId, restartId, resonanceId, frequencyId, envDepthId,
                         typeId, delayId, panId});
}

// Inside margins of 8 the width is 276 - 16 = 260, which makes four columns of 65 at x 8, 73, 138
// and 203. The resonance display is centred in the second: 73 + (65 - 50) / 2 gives 80 in whole
// pixels.
TEST_F(MasterAnalogEnvelopePanelTest, TheLayoutCutsColumnsFromThePanel)
{
    auto& e = panel.envelope;
    EXPECT_EQ(panel.filterGraph.getBounds(), juce::Rectangle<int>(16, 52, 244, 122));
    EXPECT_EQ(panel.frequencySlider.getBounds(), juce::Rectangle<int>(8, 194, 65, 28));
    EXPECT_EQ(panel.freqPanSlider.getBounds(), juce::Rectangle<int>(203, 194, 65, 28));
    EXPECT_EQ(panel.resonanceDisplay.getBounds(), juce::Rectangle<int>(80, 218, 50, 8));
    EXPECT_EQ(e.envelopeGraph.getBounds(), juce::Rectangle<int>(16, 266, 244, 142));
    EXPECT_EQ(e.decayInfButton.getBounds(), juce::Rectangle<int>(146, 434, 16, 8));
    EXPECT_EQ(e.connectorLines[0].getX(), 84 - 9);
    EXPECT_EQ(e.connectorLines[1].getX(), 146 - 8);
    EXPECT_EQ(e.connectorLines[2].getX(), 240 - 8);
    // With no room at all the children may shrink to nothing but must not get negative sizes.
    panel.setSize(0, 0);
    for (auto* child : panel.getChildren())
    {
        EXPECT_GE(child->getWidth(), 0);
        EXPECT_GE(child->getHeight(), 0);
    }
}

TEST_F(MasterAnalogEnvelopePanelTest, APictureAtHueElevenShowsEverySection)
{
    // Decay is set to a finite step, well under 127, and the other values lie inside their ranges,
    // so both graphs have a curve to draw.
    fromUnit(fx, frequencyId, 80 * 256);
    fromUnit(fx, resonanceId, 60 * 256);
    fromUnit(fx, typeId, 256);
    fromUnit(fx, decayId, 50 * 256);
    fromUnit(fx, sustainId, 80 * 256);
    // The points lie beside the two graphs, which span x 16 to 260, so they show bare background.
    // No fill is passed, so the helper's default must match the hue 11 set in the constructor.
    checkPicture(panel, "Master analog envelope panel.png", {{10, 100}, {10, 300}, {265, 60}, {265, 300}});
}
} // namespace
} // namespace linqora::pembrak
