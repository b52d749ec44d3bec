/*
 * Checks the amp envelope panel of the FX object, which shows one set of controls for two AHD
 * modes and another for ADSR. Values travel from the unit into boxes, graphs and knobs, and edits
 * travel back. A dragged graph point does not write by itself: it moves its box, and the box's
 * later notification stores the whole step. For that reason several tests pump messages before
 * they read the parameter. The parameters must be bound before an edit reaches the FX object, so
 * the fixture binds them first.
 */
#include "models/pembrak/editor/panels/ProcessingAmpEnvelopePanel.h"

#include "linqora/testing/MessagePump.h"
#include "models/pembrak/editor/panels/tests/FilterPanelTestSupport.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
// All of these belong to the FX object except the mask, which is read from the settings.
const juce::Identifier attackId("FX_AmpAttack"), holdId("FX_AmpHold"), decayId("FX_AmpDecay"),
    sustainId("FX_AmpSustain"), releaseId("FX_AmpRelease"), modeId("FX_AmpMode"), restartId("FX_AmpEnvReset"),
    volumeId("FX_AmpVolume"), delaySendId("FX_AmpDelay2Send"), reverbSendId("FX_AmpReverbSend"),
    balanceId("FX_AmpBalance"), depthId("FX_AmpEnvelopeDepth"), maskId("Settings_GlobalModeMask");

struct ProcessingAmpEnvelopePanelTest : testing::FilterPanelFixture
{
    ProcessingAmpEnvelopePanelTest()
    {
        // Without this call edits would not be stored; the test with the unbound panel relies on
        // that.
        panel.bindParameters();
        panel.setHue(13);
        // The content of the processing tab's AMP section (280 x 492) below its heading.
        panel.setBounds(0, 0, 280, 468);
        tick();
    }
    // Takes the object as an argument because the mode mask lives in the settings and the other
    // parameters in the FX object. The tick lets the panel catch up before the checks.
    void fromUnit(editor_core::MachineDataObject& object, const juce::Identifier& id, int value)
    {
        object.setValueFromMachine(id, value, false);
        tick();
    }

    // Members are initialised in the order they are declared: fx has to come before the panel that
    // is built from it, and amp after the panel it refers into.
    Wembel::Fx& fx = kit.getFx();
    Wembel::Settings& settings = rig.processor->getWembelInterface().getSettings();
    ProcessingAmpEnvelopePanel panel{*rig.processor, fx, 12};
    AmpEnvelopeControls& amp = panel.amp;
};

TEST_F(ProcessingAmpEnvelopePanelTest, ThreeModesTurnTheGraphAndSwitchTheSet)
{
    // At its default the hold lasts as long as the note.
    EXPECT_TRUE(amp.noteButton.getToggleState());
    // While the note button is on the hold has no length to edit, so its box is disabled and
    // carries a special text.
    EXPECT_FALSE(amp.holdBox.isEnabled());
    EXPECT_EQ(amp.holdBox.specialText, "Not");

    struct Case
    {
        int value;
        bool ahd, upsideDown;
    };
    // The high byte is the index of the mode: 0 is the inverted AHD, 1 the AHD and 2 the ADSR. The
    // last case returns from ADSR to the first mode, which shows that hidden controls come back
    // and the graph is flipped again.
    for (const auto [received, ahd, upsideDown] : {Case{0, true, true}, Case{256, true, false}, Case{512, false, false},
                                                   Case{0, true, true}})
    {
        SCOPED_TRACE(received);
        fromUnit(fx, modeId, received);
        EXPECT_EQ(amp.modeSelector->getSelectedIndex(), received >> 8);
        EXPECT_EQ(amp.ahdGraph.isVisible(), ahd);
        EXPECT_EQ(amp.holdBox.isVisible(), ahd);
        EXPECT_EQ(amp.noteButton.isVisible(), ahd);
        EXPECT_EQ(amp.adsrGraph.isVisible(), ! ahd);
        EXPECT_EQ(amp.sustainBox.isVisible(), ! ahd);
        EXPECT_EQ(amp.releaseDisplay.isVisible(), ! ahd);
        EXPECT_EQ(amp.ahdGraph.flipped, upsideDown);
        // Both sets share the one decay box, so it has to move and change its width with the mode.
        EXPECT_EQ(amp.decayBox.getBounds(), ahd ? juce::Rectangle<int>(189, 194, 32, 20)
                                                : juce::Rectangle<int>(97, 194, 26, 20));
    }

    const char* tooltips[] = {"Click to select inverted AHD envelope.", "Click to select AHD envelope.",
                              "Click to select ADSR envelope."};
    ASSERT_EQ(amp.modeSelector->buttons.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(amp.modeSelector->buttons[i]->getTooltip(), tooltips[i]);

    // Starting from ADSR makes the click on the first button a real change.
    fromUnit(fx, modeId, 512);
    // triggerClick only posts a message, so the new mode arrives while the messages are pumped
    // below.
    amp.modeSelector->buttons[0]->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return value(fx, modeId) == 0; }));
    EXPECT_TRUE(amp.ahdGraph.isVisible());
    EXPECT_TRUE(amp.ahdGraph.flipped);
}

TEST_F(ProcessingAmpEnvelopePanelTest, TheGlobalModeMaskInvertsItsCaptions)
{
    // A caption counts as inverted only when both of its colours have changed.
    const auto inverted = [](juce::Component* caption) {
        return caption->findColour(0x200111F) == juce::Colour(0xFFFAFAFA) &&
               caption->findColour(0x200110E) == juce::Colour(0xFF1E1E1E);
    };
    const auto captions = panel.envelopeCaptions();
    ASSERT_EQ(captions.size(), 12u);
    struct Case
    {
        int mask;
        bool volume, envelope;
    };
    // Bit zero (1) stands for the volume and bit four (16) for the envelope, each on its own. 0x2E
    // sets bits one, two, three and five, and none of them may touch this panel.
    for (const auto [mask, volume, envelope] :
         {Case{16, false, true}, Case{1, true, false}, Case{17, true, true}, Case{0x2E, false, false},
          Case{0, false, false}})
    {
        SCOPED_TRACE(mask);
        fromUnit(settings, maskId, mask);
        EXPECT_EQ(panel.isVolumeGlobal(), volume);
        EXPECT_EQ(panel.isEnvelopeGlobal(), envelope);
        EXPECT_EQ(inverted(&amp.volumeLabel), volume);
        for (auto* caption : captions)
            EXPECT_EQ(inverted(caption), envelope) << dynamic_cast<juce::Label*>(caption)->getText();
        // The title keeps its own colour.
        EXPECT_EQ(amp.titleLabel.findColour(0x200110E), juce::Colour(0xFFC87474));
    }
}

TEST_F(ProcessingAmpEnvelopePanelTest, DepthAndBalanceGoBothWays)
{
    // Depth and balance read the same raw number differently: 16384 >> 8 is 64, which the depth
    // knob shows as it is and the pan knob shows as 64 - 64 = 0.
    fromUnit(fx, depthId, 16384);
    EXPECT_EQ(panel.envelopeDepthKnob.getValue(), 64.0);
    EXPECT_EQ(panel.envelopeDepthKnob.getDoubleClickReturnValue(), 64.0);
    panel.envelopeDepthKnob.setValue(100, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, depthId), 25600);

    fromUnit(fx, balanceId, 16384);
    EXPECT_EQ(panel.panKnob.getValue(), 0.0);
    EXPECT_EQ(panel.panKnob.getDoubleClickReturnValue(), 0.0);
    panel.panKnob.setValue(63, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, balanceId), 32512);

    // The sends and the volume are stored unscaled, unlike the depth and the balance.
    amp.delaySendSlider.setValue(777, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, delaySendId), 777);
    amp.reverbSendSlider.setValue(888, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, reverbSendId), 888);
    amp.volumeKnob.setValue(30000, juce::sendNotificationSync);
    EXPECT_EQ(value(fx, volumeId), 30000);
    // The boxes count in whole steps, so their defaults are the high byte of the parameter's
    // default.
    EXPECT_EQ(amp.holdBox.getDoubleClickReturnValue(), defaultOf(fx, holdId) >> 8);
    EXPECT_EQ(amp.releaseBox.getDoubleClickReturnValue(), defaultOf(fx, releaseId) >> 8);
}

TEST_F(ProcessingAmpEnvelopePanelTest, ADraggedAhdPointIsWrittenOnceThroughItsBox)
{
    fromUnit(fx, modeId, 256);
    fromUnit(fx, attackId, 20 * 256);
    // Setting the graph's field and calling its callback stands in for a drag with the mouse.
    amp.ahdGraph.attack = 33.6f;
    amp.ahdGraph.onAttackChanged();
    // Not by the graph: the box's own notification is still on its way.
    EXPECT_EQ(value(fx, attackId), 20 * 256);
    // The display keeps the fraction of the dragged point, while the box takes the whole step 33
    // and 33 * 256 = 8448 is written.
    EXPECT_FLOAT_EQ(static_cast<float>(amp.attackDisplay.value), 33.6f);
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return value(fx, attackId) == 33 * 256; }));
    EXPECT_EQ(amp.attackBox.getValue(), 33.0);
    // The graph of the other mode is kept up to date as well, so a change of mode shows the same
    // attack.
    EXPECT_EQ(amp.adsrGraph.envelope.attack, 33);

    // A drag within the same whole step changes no box, so nothing is written:
    // a value the unit sends meanwhile stays.
    fx.setValueFromMachine(attackId, 33 * 256 + 7, false);
    amp.ahdGraph.attack = 33.9f;
    amp.ahdGraph.onAttackChanged();
    bool written = false;
    // Waits for a write that must not come, and stops early if one does.
    testsupport::pumpMessagesUntil(
        [&] {
            written = value(fx, attackId) != 33 * 256 + 7;
            return written;
        },
        std::chrono::milliseconds(200));
    EXPECT_FALSE(written);

    // The hold goes the same way, and its switch follows the unit's answer.
    amp.ahdGraph.hold = 127.0f;
    amp.ahdGraph.onHoldChanged();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return value(fx, holdId) == 32512; }));
    tick();
    EXPECT_TRUE(amp.noteButton.getToggleState());
}

TEST_F(ProcessingAmpEnvelopePanelTest, TheTimerShowsLiveModulationAndFadesTheHighlight)
{
    checkLiveDisplays(panel, 12, fx,
                      {{attackId, &amp.attackDisplay},
                       {holdId, &amp.holdDisplay},
                       {decayId, &amp.decayDisplay},
                       {sustainId, &amp.sustainDisplay},
                       {releaseId, &amp.releaseDisplay}});
    // The panel was built with the same 12, so these are the states its timer shows.
    auto& states = rig.processor->getModulationStates(12);
    const std::pair<juce::Identifier, const float*> controls[] = {
        {volumeId, amp.volumeKnob.modulationValues},
        {balanceId, panel.panKnob.modulationValues},
        {depthId, panel.envelopeDepthKnob.modulationValues},
        {delaySendId, amp.delaySendSlider.modulationValues},
        {reverbSendId, amp.reverbSendSlider.modulationValues}};
    // The level rises before each use, so the controls get 0.375, 0.5 and so on. A control reading
    // another one's slot would show the wrong number.
    float level = 0.25f;
    for (const auto& [id, shown] : controls)
        if (const int slot = slotOf(fx, id); slot >= 0)
            states.setValue(slot, level += 0.125f);
    states.accumulate();
    panel.timerCallback();
    for (const auto& [id, shown] : controls)
    {
        SCOPED_TRACE(id.toString());
        const int slot = slotOf(fx, id);
        // A parameter without a modulation slot must show an empty range of 0 to 0.
        const auto [low, high] = slot >= 0 ? states.getRange(slot) : std::pair<float, float>{0.0f, 0.0f};
        EXPECT_EQ(shown[0], low);
        // The upper end shown is never below the lower one.
        EXPECT_EQ(shown[1], std::max(low, high));
    }

    // A value received from the unit starts the highlight too, not just an edit on the knob.
    fromUnit(fx, depthId, 100 * 256);
    ASSERT_EQ(panel.envelopeDepthKnob.changeHighlight, 1.0f);
    for (int i = 0; i < 29; ++i)
        panel.timerCallback();
    EXPECT_GT(panel.envelopeDepthKnob.changeHighlight, 0.0f);
    // The 30th and 31st callbacks carry the highlight past zero; it ends negative instead of
    // stopping at 0.
    panel.timerCallback();
    panel.timerCallback();
    EXPECT_LT(panel.envelopeDepthKnob.changeHighlight, 0.0f);
}

TEST_F(ProcessingAmpEnvelopePanelTest, RightClicksOpenTheMenuOfVisibleControlsOnly)
{
    // The AHD mode is needed here because it makes the hold box visible.
    fromUnit(fx, modeId, 256);
    const std::pair<juce::Component*, juce::Identifier> openers[] = {
        {&amp.attackBox, attackId},          {&amp.holdBox, holdId},
        {&amp.decayBox, decayId},            {&amp.delaySendSlider, delaySendId},
        {&amp.reverbSendSlider, reverbSendId}, {&amp.volumeKnob, volumeId},
        {&panel.panKnob, balanceId},         {&panel.envelopeDepthKnob, depthId}};
    for (const auto& [control, id] : openers)
    {
        SCOPED_TRACE(id.toString());
        panel.mouseDown(testing::pressOn(*control, juce::ModifierKeys::rightButtonModifier));
        ASSERT_EQ(runner.shown.size(), 1u);
        EXPECT_EQ(panel.getModulationMenu().getParameterName(), id.toString());
        // Result 0 is how JUCE reports a menu closed without a choice. Clearing the list
        // afterwards lets the next round expect exactly one menu again.
        runner.answer(0);
        runner.shown.clear();
    }
    // In ADSR mode the hold box is hidden and the sustain box shown, so the menu must follow. The
    // reset button opens none in any case tried here.
    fromUnit(fx, modeId, 512);
    panel.mouseDown(testing::pressOn(amp.holdBox, juce::ModifierKeys::rightButtonModifier));
    panel.mouseDown(testing::pressOn(amp.resetButton, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE(runner.shown.empty());
    panel.mouseDown(testing::pressOn(amp.sustainBox, juce::ModifierKeys::rightButtonModifier));
    ASSERT_EQ(runner.shown.size(), 1u);
    EXPECT_EQ(panel.getModulationMenu().getParameterName(), sustainId.toString());
    runner.answer(0);
}

TEST_F(ProcessingAmpEnvelopePanelTest, NothingIsWrittenBeforeTheParametersAreBound)
{
    ProcessingAmpEnvelopePanel unbound(*rig.processor, fx, 12);
    unbound.setBounds(0, 0, 280, 468);
    // The graphs' callbacks can be called on an unbound panel and still move its boxes, but
    // nothing may reach the FX object.
    unbound.amp.ahdGraph.onDecayChanged();
    unbound.amp.adsrGraph.onAttackChanged();
    checkNothingWritten(unbound, fx,
                        {attackId, holdId, decayId, sustainId, releaseId, modeId, restartId, volumeId, delaySendId,
                         reverbSendId, balanceId, depthId});
    // The graph's notification through the boxes writes nothing either.
    testsupport::pumpMessagesUntil([] { return false; }, std::chrono::milliseconds(100));
    // Read again after the pumping, because the boxes' notifications had not yet been delivered
    // when the first check ran.
    EXPECT_EQ(value(fx, decayId), defaultOf(fx, decayId));
}

TEST_F(ProcessingAmpEnvelopePanelTest, TheLayoutFollowsTheCellOfTheProcessingTab)
{
    // The expected places follow from the 280 px width: the graph leaves 16 px on each side, and
    // the mode selector and the volume knob are centred on x = 140. Each send slider is centred
    // under its label, the delay at 52 + 44 = 60 + 36 = 96.
    const std::pair<juce::Component*, juce::Rectangle<int>> expected[] = {
        {amp.modeSelector.get(), {100, 32, 80, 20}},  {&amp.ahdGraph, {16, 64, 248, 110}},
        {&amp.holdBox, {105, 194, 36, 20}},           {&amp.noteButton, {154, 200, 16, 8}},
        {&panel.panLabel, {16, 364, 72, 12}},         {&panel.panKnob, {8, 384, 88, 56}},
        {&amp.volumeLabel, {106, 364, 68, 12}},       {&amp.volumeKnob, {96, 384, 88, 58}},
        {&panel.envelopeDepthLabel, {189, 364, 78, 12}}, {&panel.envelopeDepthKnob, {184, 384, 88, 56}},
        {&amp.delaySendLabel, {60, 268, 72, 12}},     {&amp.reverbSendLabel, {148, 268, 72, 12}},
        {&amp.delaySendSlider, {52, 288, 88, 59}},    {&amp.reverbSendSlider, {156, 287, 56, 60}}};
    for (const auto& [control, bounds] : expected)
        EXPECT_EQ(control->getBounds(), bounds) << control->getBounds().toString();
    // With no space left the fixed margins exceed the panel, and no child may end up with a
    // negative size.
    panel.setSize(0, 0);
    for (auto* child : panel.getChildren())
    {
        EXPECT_GE(child->getWidth(), 0);
        EXPECT_GE(child->getHeight(), 0);
    }
}

TEST_F(ProcessingAmpEnvelopePanelTest, APictureAtHueThirteenShowsEverySection)
{
    // Times and depth are given in whole steps times 256, the sends as raw numbers.
    fromUnit(fx, attackId, 20 * 256);
    fromUnit(fx, holdId, 30 * 256);
    fromUnit(fx, decayId, 50 * 256);
    fromUnit(fx, depthId, 90 * 256);
    fromUnit(fx, delaySendId, 9000);
    fromUnit(fx, reverbSendId, 16000);
    // Mask 16 turns on the envelope's global mode, so the picture shows the inverted captions
    // beside a normal volume label.
    fromUnit(settings, maskId, 16);
    // The points lie at x = 10 and x = 270, in the side margins that the graph, from 16 to 264,
    // leaves free.
    checkPicture(panel, "Processing amp envelope panel.png", {{10, 40}, {270, 150}, {10, 180}},
                 juce::Colour(0xFF2C2222));
}
} // namespace
} // namespace linqora::pembrak
