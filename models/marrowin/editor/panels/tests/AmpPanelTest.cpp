/*
 * Plays both sides of an AmpPanel: values arrive through fromUnit or gestures are made on the
 * widgets, and the test then reads what the sound, the kit or the settings stored. The fixture
 * binds, sizes and ticks the panel before a test body runs, so the body starts with a panel that
 * follows its data. Envelope values are stored as the shown step shifted left by eight bits: 40 on
 * a slider is 10240 in the sound. Menus go to a recording runner, which the test answers with an
 * item id.
 */
#include "models/marrowin/editor/panels/AmpPanel.h"

#include "models/marrowin/editor/panels/tests/PanelTesting.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::marrowin
{
namespace
{
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;
using testing::MarrowinRig;

// Counted from 0, which is why the fixture binds Settings_TrackLevel2 for it.
constexpr int kTrack = 1;

struct AmpPanelTest : ::testing::Test
{
    AmpPanelTest()
    {
        panel.bindParameters(getKitTrackLevelIdentifier(kTrack), Settings_TrackLevel2);
        panel.setBounds(0, 0, 560, 180);
        rig.tick();
    }

    Marrowin::Sound& sound() { return rig.sound(kTrack); }
    std::optional<int> stored(const juce::Identifier& id) { return MarrowinRig::stored(sound(), id); }
    void fromUnit(const juce::Identifier& id, int value) { rig.fromUnit(sound(), id, value); }

    static void click(juce::Button& button)
    {
        // triggerClick() posts the click as a message, so without delivering the queue the checks
        // would run before the button has reacted.
        button.triggerClick();
        testsupport::deliverQueuedMessages();
    }

    // The order of these members matters: the panel takes references to the rig's processor and
    // sound, and the scoped runner one to the runner, so each is built after what it uses and
    // destroyed before it.
    testing::ScopedLookAndFeel lookAndFeel;
    MarrowinRig rig;
    RecordingRunner runner;
    editor_components::ScopedMenuRunner scopedRunner{runner};
    AmpPanel panel{*rig.processor, rig.sound(kTrack), kTrack};
};

// Step 127 stands for an infinite decay. Switching it on stores 127 and disables the slider, while
// the panel remembers 40 and writes it back when switched off.
TEST_F(AmpPanelTest, InfiniteDecayKeepsTheFiniteDecay)
{
    fromUnit(Sound_AmpDecay, 40 << 8);
    click(panel.infiniteDecayButton);
    EXPECT_EQ(stored(Sound_AmpDecay), 127 << 8);
    EXPECT_FALSE(panel.decaySlider.isEnabled());
    click(panel.infiniteDecayButton);
    EXPECT_EQ(stored(Sound_AmpDecay), 40 << 8);
    EXPECT_TRUE(panel.decaySlider.isEnabled());
}

TEST_F(AmpPanelTest, AnInfiniteDecayFromTheUnitGivesBackTheSavedValue)
{
    // No finite decay has been sent yet, so switching off falls back to 126, the step just below
    // infinite.
    fromUnit(Sound_AmpDecay, 127 << 8);
    EXPECT_TRUE(panel.infiniteDecayButton.getToggleState());
    EXPECT_FALSE(panel.decaySlider.isEnabled());
    click(panel.infiniteDecayButton);
    EXPECT_EQ(stored(Sound_AmpDecay), 126 << 8);

    // The click remembers 30. The unit then sends 127 while the panel is already infinite, and
    // that must not replace the remembered value.
    fromUnit(Sound_AmpDecay, 30 << 8);
    click(panel.infiniteDecayButton);
    fromUnit(Sound_AmpDecay, 127 << 8);
    click(panel.infiniteDecayButton);
    EXPECT_EQ(stored(Sound_AmpDecay), 30 << 8);
}

// The callbacks carry no value: the panel reads the graph's envelope, so the field has to be set
// before the call.
TEST_F(AmpPanelTest, GraphCallbacksWriteAndLightTheSwitches)
{
    panel.envelopeGraph.envelope.release = 127;
    panel.envelopeGraph.onReleaseChanged();
    EXPECT_TRUE(panel.infiniteReleaseButton.getToggleState());
    EXPECT_EQ(stored(Sound_AmpRelease), 127 << 8);

    panel.envelopeGraph.envelope.attack = 17;
    panel.envelopeGraph.onAttackChanged();
    EXPECT_EQ(panel.attackSlider.getValue(), 17.0);
    EXPECT_EQ(stored(Sound_AmpAttack), 17 << 8);
    panel.envelopeGraph.envelope.sustain = 90;
    panel.envelopeGraph.onSustainChanged();
    EXPECT_EQ(stored(Sound_AmpSustain), 90 << 8);
    panel.envelopeGraph.envelope.decay = 5;
    panel.envelopeGraph.onDecayChanged();
    EXPECT_FALSE(panel.infiniteDecayButton.getToggleState());
    EXPECT_EQ(stored(Sound_AmpDecay), 5 << 8);
}

TEST_F(AmpPanelTest, PanAndVolumeBothWays)
{
    // The pan is stored with an offset of 64 steps: 0x4000 is 64 << 8 and shows as 0, and -64 on
    // the knob is stored as 0.
    fromUnit(Sound_AmpPan, 0x4000);
    EXPECT_EQ(panel.panKnob.getValue(), 0.0);
    panel.panKnob.setValue(-64, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_AmpPan), 0);
    // The volume keeps its low byte: 20000 is 78 * 256 + 32 and must come back whole, not rounded
    // to a step.
    fromUnit(Sound_AmpVolume, 0x6E00);
    EXPECT_EQ(panel.volumeKnob.highResValue, 28160.0);
    panel.knobValueChanged(panel.volumeKnob, 20000.0);
    EXPECT_EQ(stored(Sound_AmpVolume), 20000);
    // The switch stores 256 for on. The expectation follows the toggle state, so the test does not
    // depend on the state it starts from.
    click(panel.resetButton);
    EXPECT_EQ(stored(Sound_AmpEnvelopeReset), panel.resetButton.getToggleState() ? 256 : 0);
}

TEST_F(AmpPanelTest, GlobalLevelModeSwapsTheFadersAndWritesBothLevels)
{
    auto& kit = rig.kit();
    auto& settings = rig.processor->getSettings();
    const auto kitLevel = getKitTrackLevelIdentifier(kTrack);
    EXPECT_TRUE(panel.trackLevelSlider.isVisible());
    EXPECT_FALSE(panel.globalTrackLevelSlider.isVisible());
    EXPECT_EQ(panel.trackLevelLabel.findColour(0x200111F), juce::Colour(0x00000000));

    // Mask 1 makes this panel global and mask 2, further down, ends it, although kTrack is 1: the
    // mask is not read as 1 << kTrack.
    rig.fromUnit(settings, Settings_GlobalModeMask, 1);
    EXPECT_TRUE(panel.isGlobalMode());
    EXPECT_FALSE(panel.trackLevelSlider.isVisible());
    EXPECT_TRUE(panel.globalTrackLevelSlider.isVisible());
    EXPECT_EQ(panel.globalTrackLevelSlider.getBounds(), panel.trackLevelSlider.getBounds());
    EXPECT_EQ(panel.trackLevelLabel.findColour(0x200111F), juce::Colour(AmpPanel::kGlobalLabelBackground));
    EXPECT_EQ(panel.trackLevelLabel.findColour(0x200110E), juce::Colour(AmpPanel::kGlobalLabelText));

    // In global mode a single move of the fader stores 12800 in both the kit and the settings.
    panel.globalTrackLevelSlider.setValue(50, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(kit, kitLevel), 50 << 8);
    EXPECT_EQ(MarrowinRig::stored(settings, Settings_TrackLevel2), 50 << 8);

    // A kit level that arrives in global mode moves the hidden track fader and leaves the global
    // one at 50.
    rig.fromUnit(kit, kitLevel, 70 << 8);
    EXPECT_EQ(panel.trackLevelSlider.getValue(), 70.0);
    EXPECT_EQ(panel.globalTrackLevelSlider.getValue(), 50.0);

    // Leaving global mode brings the global fader to the kit's level, 70, and moves of the track
    // fader go to the kit again.
    rig.fromUnit(settings, Settings_GlobalModeMask, 2);
    EXPECT_TRUE(panel.trackLevelSlider.isVisible());
    EXPECT_EQ(panel.globalTrackLevelSlider.getValue(), 70.0);
    panel.trackLevelSlider.setValue(20, juce::sendNotificationSync);
    EXPECT_EQ(MarrowinRig::stored(kit, kitLevel), 20 << 8);
}

TEST_F(AmpPanelTest, ModulationRangesAreReadOnTicksAndTheirSlotsMarked)
{
    // Slot 67 is the decay's. A negative amount lands in the low end of the range, element 0, and
    // the high end stays at 0; calling timerCallback() directly spares waiting for the timer.
    auto& states = rig.processor->getModulationStates(kTrack);
    states.setValue(67, -0.25f);
    states.accumulate();
    panel.timerCallback();
    EXPECT_EQ(panel.decaySlider.modulationSlider.modulationValues[0], -0.25f);
    EXPECT_EQ(panel.decaySlider.modulationSlider.modulationValues[1], 0.0f);
    EXPECT_TRUE(states.isShown(67));
    // Nothing on the pan: shown as (0, 0), its slot left alone.
    EXPECT_EQ(panel.panKnob.modulationValues[1], 0.0f);
    EXPECT_FALSE(states.isShown(71));
    // The next frame starts afresh from the mark.
    states.setValue(67, 0.5f);
    // Had the old range been kept, the low end would still be -0.25.
    states.accumulate();
    panel.timerCallback();
    EXPECT_EQ(panel.decaySlider.modulationSlider.modulationValues[0], 0.0f);
    EXPECT_EQ(panel.decaySlider.modulationSlider.modulationValues[1], 0.5f);
}

TEST_F(AmpPanelTest, RightClicksOpenTheSoundsOrTheKitsMenu)
{
    const auto rightClick = [this](juce::Component& on) {
        // The event is made relative to the panel, whose handler is called, but JUCE keeps the
        // widget as its original component.
        panel.mouseDown(clickAt(on, on.getLocalBounds().getCentre(), juce::ModifierKeys::rightButtonModifier)
                            .getEventRelativeTo(&panel));
    };
    rightClick(panel.attackSlider);
    ASSERT_EQ(runner.shown, 1);
    EXPECT_EQ(panel.getModulationMenu().destinationCode, 66 << 8);
    runner.answer(150);
    EXPECT_EQ(stored(Sound_BreathADestination), 66 << 8);

    // The level belongs to the kit, so the reset has to find its default there and not in the
    // sound.
    panel.trackLevelSlider.setValue(10, juce::sendNotificationSync);
    rightClick(panel.trackLevelSlider);
    ASSERT_EQ(runner.shown, 2);
    runner.answer(ModulationPopupMenu::kResetItem);
    int kitDefault = 0;
    ASSERT_TRUE(rig.kit().getDefaultValue(getKitTrackLevelIdentifier(kTrack), kitDefault));
    EXPECT_EQ(MarrowinRig::stored(rig.kit(), getKitTrackLevelIdentifier(kTrack)), kitDefault);

    panel.mouseDown(clickAt(panel, {1, 1}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(runner.shown, 2);
}

TEST_F(AmpPanelTest, Picture)
{
    fromUnit(Sound_AmpAttack, 10 << 8);
    fromUnit(Sound_AmpDecay, 60 << 8);
    fromUnit(Sound_AmpSustain, 90 << 8);
    fromUnit(Sound_AmpRelease, 40 << 8);
    // The section is destroyed before the fixture's panel. A JUCE component detaches its children
    // without deleting them, so the panel still belongs to the fixture.
    juce::Component section;
    section.setSize(panel.getWidth(), panel.getHeight());
    section.addAndMakeVisible(panel);
    testsupport::writeAndCheckPicture(section, testing::pictureFolder(), "amp-panel.png");
}
} // namespace
} // namespace linqora::marrowin
