// The Brennic's sound panels of a processor against the real programs:
// linqora-driverd serving a simulated Brennic and linqora-engine as the
// master, which starts the unit's slave. A destination chosen in a filter
// envelope's box reaches the unit as the sound's parameter entry, and the
// unit keeps it in the sound: a fresh read of the sound brings it back. A
// modulation slot's depth, which is no parameter entry of the unit, goes out
// as the sound's whole setup record. An oscillator's tune knobs reach the unit
// as one tuning entry, and a tuning changed on the unit moves both knobs.
//
// As root the test runs in network and mount namespaces of its own; the
// master gets a port of its own either way.

#include "models/brennic/editor/panels/EnvelopePanels.h"
#include "models/brennic/editor/panels/ModulationTabContent.h"
#include "models/brennic/editor/panels/OscillatorPanels.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/BrennicInterface.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace linqora::brennic
{
namespace
{
constexpr uint64_t kUnit = 0x5EED96;
constexpr int kTrack = 0;
constexpr int kSoundKind = 5;
// The sound setup record: command 16, type 6, the track as its index.
constexpr int kRecordCommand = 0x10;
constexpr int kSoundSetupType = 6;
constexpr size_t kSoundSetupBytes = 129;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class BrennicPanelsOnTheUnit
    : public ::testing::Test,
      protected editor_core::testing::ModelOnTheUnit<BrennicAudioProcessor, BrennicProcessorOptions>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startModel("brennic", kUnit, getCompatibleProductTypes(), LINQORA_DRIVER_HOST, LINQORA_ENGINE));
    }
    void TearDown() override
    {
        panel.reset();
        modulation.reset();
        oscillator.reset();
        stop();
    }

    // The open's reads have brought the unit's sound of the track.
    bool holdsTheUnitsSound(int track)
    {
        juce::String name;
        return processor->getKit().getSound(track).getStringValue(Sound_Name, name)
               && name == juce::String(fmt::format("SIM SOUND {}", track + 1));
    }

    std::unique_ptr<FilterEnvelopePanel> panel;
    std::unique_ptr<SoundModulationTabContent> modulation;
    std::unique_ptr<OscillatorTunePanel> oscillator;
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
};

TEST_F(BrennicPanelsOnTheUnit, AFilterEnvelopeDestinationIsStoredInTheUnitsSound)
{
    Brennic::Sound& sound = processor->getKit().getSound(kTrack);
    ASSERT_TRUE(until([&] { return holdsTheUnitsSound(kTrack); }));

    panel = std::make_unique<FilterEnvelopePanel>(*processor, sound, kTrack + 1, 0x1E00, "T");
    panel->destinationA.setPage(kTrack);
    panel->destinationA.setSourceType(2);
    panel->setParameterIds(Sound_EnvFilterDepth1, Sound_EnvFilterDepth2, Sound_EnvFilterDest1, Sound_EnvFilterDest2,
                           Sound_EnvFilterShape, Sound_EnvFilterAttack, Sound_EnvFilterDecay,
                           Sound_EnvFilterSustain, Sound_EnvFilterRelease, Sound_EnvFilterGateLength);
    panel->setSize(200, 300);
    tick();

    // The destination is the sound's word 68, the frequency's group index 34.
    const auto destination = sound.getParameterInfo(Sound_EnvFilterDest1);
    const auto frequency = sound.getParameterInfo(Sound_Filter1Frequency);
    ASSERT_TRUE(destination && frequency);
    ASSERT_EQ(destination->destinationNumber, 68);
    ASSERT_EQ(frequency->destinationNumber, 34);

    auto& box = panel->destinationA;
    box.mouseDown(editor_components::testing::clickAt(box, {5, 5}, juce::ModifierKeys::leftButtonModifier));
    ASSERT_TRUE(until([&] { return runner.shown == 1; }));
    // A target's item is its group index + 1.
    runner.answer(frequency->destinationNumber + 1);
    int value = -1;
    ASSERT_TRUE(sound.getValue(Sound_EnvFilterDest1, value));
    EXPECT_EQ(value, 34 << 8);
    const auto entry = fmt::format("type={} index={} keyA={} keyB={} value={}", kSoundKind, kTrack, kTrack,
                                   destination->deviceParameterId, 34 << 8);
    EXPECT_TRUE(until([&] { return editor_core::testing::unitReceivedParameter(kUnit, entry); }))
        << entry << "\n" << parameters();

    // Forgotten here, the value comes back with the unit's sound.
    sound.setValueFromMachine(Sound_EnvFilterDest1, 0, false);
    processor->getBrennicInterface().updateSoundAsync(kTrack);
    EXPECT_TRUE(until([&] { return sound.getValue(Sound_EnvFilterDest1, value) && value == 34 << 8; })) << value;
    tick();
    EXPECT_EQ(box.button.getButtonText(), sound.getParameterName(Sound_Filter1Frequency));
}
TEST_F(BrennicPanelsOnTheUnit, AModulationDepthSendsTheSoundsSetupRecord)
{
    constexpr int track = 2;
    Brennic::Sound& sound = processor->getKit().getSound(track);
    ASSERT_TRUE(until([&] { return holdsTheUnitsSound(track); }));
    modulation = std::make_unique<SoundModulationTabContent>(*processor, 5, sound);
    modulation->bindSource(soundModulationKeys(), ModulationSource::modWheel);
    modulation->setSize(276, 320);
    tick();
    ASSERT_TRUE(editor_core::testing::unitTransactions(kUnit, kRecordCommand, kSoundSetupType, track).empty());

    modulation->depthOf(1).setValue(40, juce::sendNotificationSync);
    int depth = -1;
    ASSERT_TRUE(sound.getValue(*soundModulationKeys().of(ModulationSource::modWheel).depth[1], depth));
    EXPECT_EQ(depth, (40 + 128) << 8);
    ASSERT_TRUE(until([&] {
        return ! editor_core::testing::unitTransactions(kUnit, kRecordCommand, kSoundSetupType, track).empty();
    })) << transactions();
    const auto records = editor_core::testing::unitTransactions(kUnit, kRecordCommand, kSoundSetupType, track);
    ASSERT_EQ(records.size(), 1u) << transactions();
    EXPECT_NE(records.front().find(fmt::format(" payloadBytes={} ", kSoundSetupBytes)), std::string::npos)
        << records.front();
    EXPECT_NE(records.front().find(" outcome=ok"), std::string::npos) << records.front();
}
TEST_F(BrennicPanelsOnTheUnit, TheTuneKnobsReachTheUnitAndFollowItsTuning)
{
    constexpr int track = 2;
    Brennic::Sound& sound = processor->getKit().getSound(track);
    ASSERT_TRUE(until([&] { return holdsTheUnitsSound(track); }));
    oscillator = std::make_unique<OscillatorTunePanel>(*processor, sound, true);
    oscillator->setParameterIds(Sound_Osc1Level, Sound_Osc1Tune, Sound_Osc1Waveform, Sound_Osc1PulseWidth,
                                Sound_Osc1SubOscillator, Sound_Osc1Detune, Sound_Osc1PitchMod, Sound_Osc1Am,
                                Sound_Osc1Keytrack, Sound_Osc1PwmSpeed, Sound_Osc1PwmDepth);
    oscillator->setSize(896, 108);
    tick();
    const auto tune = sound.getParameterInfo(Sound_Osc1Tune);
    ASSERT_TRUE(tune);
    ASSERT_EQ(tune->deviceParameterId, 57);

    // Coarse +12, then fine -32: one tuning word 0x4BC0.
    oscillator->coarseKnob.setValue(12, juce::sendNotificationSync);
    oscillator->fineKnob.setValue(-32, juce::sendNotificationSync);
    const auto entry = fmt::format("type={} index={} keyA={} keyB={} value={}", kSoundKind, track, track, 57, 0x4BC0);
    EXPECT_TRUE(until([&] { return editor_core::testing::unitReceivedParameter(kUnit, entry); }))
        << entry << "\n" << parameters();

    // Coarse -5 and fine 10 set on the unit.
    driverhost::testing::expectControl(fmt::format("set-param {:x} {} {} {} {}", kUnit, kSoundKind, track, 57, 0x3B14));
    int value = -1;
    ASSERT_TRUE(until([&] { return sound.getValue(Sound_Osc1Tune, value) && value == 0x3B14; })) << value;
    tick();
    EXPECT_EQ(oscillator->coarseKnob.getValue(), -5);
    EXPECT_EQ(oscillator->fineKnob.getValue(), 10);
}
} // namespace
} // namespace linqora::brennic
