// The Brennic's sound panels of a processor against the real programs:
// linqora-driverd serving a simulated Brennic and linqora-engine as the
// master, which starts the unit's slave. A destination chosen in a filter
// envelope's box reaches the unit as the sound's parameter entry, and the
// unit keeps it in the sound: a fresh read of the sound brings it back. A
// modulation slot's depth, which is no parameter entry of the unit, goes out
// as the sound's whole setup record. An oscillator's tune knobs reach the unit
// as one tuning entry, and a tuning changed on the unit moves both knobs. The
// kit panels, in a window of their own: "Save to empty" stores the kit in the
// first empty slot, whose new name the load menu then offers; a poly voice
// goes out as the kit setup record and a macro's knob as its value entry. The
// FX and CV panels: the chorus width and a CV source as their entries, and a
// CV type stored on the unit redraws the output.
//
// As root the test runs in network and mount namespaces of its own; the
// master gets a port of its own either way.

#include "models/brennic/editor/panels/ChorusPanel.h"
#include "models/brennic/editor/panels/CvPanels.h"
#include "models/brennic/editor/panels/EnvelopePanels.h"
#include "models/brennic/editor/panels/KitNamePanel.h"
#include "models/brennic/editor/panels/ModulationTabContent.h"
#include "models/brennic/editor/panels/OscillatorPanels.h"
#include "models/brennic/editor/panels/PerformancePanels.h"
#include "models/brennic/editor/panels/PolyConfigPanel.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/BrennicInterface.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/CvDataObject.h"
#include "models/brennic/model/FxDataObject.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ProjectLayouts.h"
#include "models/brennic/model/data/StorageByteOrder.h"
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
// The kit setup record (type 15) and the kit commands' type.
constexpr int kKitSetupType = 15;
constexpr size_t kKitSetupBytes = 23;
constexpr int kKitType = 13;
constexpr int kKitKind = 14;
constexpr int kFxKind = 8;
constexpr int kCvKind = 11;
// The globals record and its notification.
constexpr int kGlobalsType = 21;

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

    Brennic::BrennicInterface& device() { return processor->getBrennicInterface(); }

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
TEST_F(BrennicPanelsOnTheUnit, TheKitPanelsSaveToAnEmptySlotAndSendThePolyAndTheMacros)
{
    ASSERT_TRUE(until([&] { return holdsTheUnitsSound(0); }));
    auto& device = processor->getBrennicInterface();
    // The unit's slots 1..3 hold kits, the others none.
    ASSERT_TRUE(until([&] { return device.getKitNames().size() == 128 && device.getKitNames()[2] == "SIM KIT 3"; }));
    juce::Component kitPage;
    KitName kitName(*processor);
    PolyConfig poly(*processor, processor->getKit());
    PerformancePanel performance(*processor);
    for (auto* panel : std::initializer_list<juce::Component*>{&kitName, &poly, &performance})
        kitPage.addAndMakeVisible(panel);
    kitName.setBounds(0, 0, 700, 40);
    poly.setBounds(0, 40, 320, 400);
    performance.setBounds(0, 440, 700, 300);
    ASSERT_TRUE(showInWindow(kitPage, 700, 740));
    tick();

    // Save to empty: command 68 with the first empty slot, 3; the unit names
    // the slot after the kit and announces a new listing.
    ASSERT_EQ(KitName::firstEmptySlot(device.getKitNames()), 3);
    kitName.saveToEmptyButton.triggerClick();
    ASSERT_TRUE(until([&] {
        return ! editor_core::testing::unitTransactions(kUnit, KitName::saveToCommand, kKitType, 3).empty();
    })) << transactions();
    ASSERT_TRUE(until([&] { return device.getKitNames()[3] == "SIMULATED KIT"; })) << device.getKitNames()[3];
    juce::String offered;
    const juce::PopupMenu loadMenu = kitName.makeLoadKitMenu();
    for (juce::PopupMenu::MenuItemIterator it(loadMenu, true); it.next();)
        if (it.getItem().itemID == 3 + 1)
            offered = it.getItem().text;
    EXPECT_TRUE(offered.contains("SIMULATED KIT")) << offered;

    // A poly voice: the kit setup record.
    const auto setups = [&] {
        return editor_core::testing::unitTransactions(kUnit, editor_core::AsyncCommand::kWrite, kKitSetupType, 0);
    };
    const size_t before = setups().size();
    poly.voiceButton(2).triggerClick();
    ASSERT_TRUE(until([&] { return setups().size() > before; })) << transactions();
    EXPECT_NE(setups().back().find(fmt::format(" payloadBytes={} ", kKitSetupBytes)), std::string::npos)
        << setups().back();

    // Macro 3's knob: kind 14 {0, 9 + 3, value}.
    performance.knobs[2]->setValue(100, juce::sendNotificationSync);
    const auto entry = fmt::format("type={} index=0 keyA=0 keyB={} value={}", kKitKind, 9 + 3, 100 << 8);
    EXPECT_TRUE(until([&] { return editor_core::testing::unitReceivedParameter(kUnit, entry); }))
        << entry << "\n" << parameters();
    closeWindow();
}

TEST_F(BrennicPanelsOnTheUnit, TheFxAndCvPanelsReachTheUnitAndFollowItsCvTypes)
{
    ASSERT_TRUE(until([&] { return holdsTheUnitsSound(0); }));
    ChorusPanel chorus(*processor);
    chorus.bindParameters();
    chorus.setSize(816, 200);
    CVPanel outputA(*processor, 0), outputB(*processor, 1);
    outputA.setSize(365, 300);
    outputB.setSize(365, 300);
    tick();

    // The chorus width: kind 8 {4, wire, value}.
    const auto width = processor->getKit().getFx().getParameterInfo(FX_ChorusWidth);
    ASSERT_TRUE(width);
    chorus.widthKnob.setValue(90, juce::sendNotificationSync);
    const auto widthEntry =
        fmt::format("type={} index=4 keyA=4 keyB={} value={}", kFxKind, width->deviceParameterId, 90 << 8);
    EXPECT_TRUE(until([&] { return editor_core::testing::unitReceivedParameter(kUnit, widthEntry); }))
        << widthEntry << "\n" << parameters();

    // A CV source: kind 11 {5, wire, value}; "FX" is the fifth button.
    const auto source = processor->getKit().getCv().getParameterInfo(outputA.getIds().source);
    ASSERT_TRUE(source);
    outputA.sourceSelector.buttons[4]->triggerClick();
    const auto sourceEntry =
        fmt::format("type={} index=5 keyA=5 keyB={} value={}", kCvKind, source->deviceParameterId, 4 << 8);
    EXPECT_TRUE(until([&] { return editor_core::testing::unitReceivedParameter(kUnit, sourceEntry); }))
        << sourceEntry << "\n" << parameters();

    // A globals record with output B's type 6 (clock), stored on the unit and
    // announced.
    ASSERT_NE(outputB.getDisplayedType(), CVPanel::clock);
    auto globals = std::make_unique<Brennic::projectGlobalsStorage_v11_t>();
    std::memset(globals.get(), 0, sizeof(*globals));
    globals->version = Brennic::kCurrentGlobalsVersion;
    globals->cvSettings[1].type = 6;
    auto wire = std::make_unique<Brennic::projectGlobalsStorage_v11_t>();
    Brennic::swapByteOrder(*globals, *wire);
    driverhost::testing::expectControl(
        fmt::format("record {:x} {} 0 {}", kUnit, kGlobalsType, editor_core::testing::controlHex(*wire)));
    driverhost::testing::expectControl(fmt::format("notify {:x} {} 0 0 0 0", kUnit, kGlobalsType));
    ASSERT_TRUE(until([&] {
        int type = -1;
        return device().getGlobals().getValue(Cv2Type, type) && type == 6;
    }));
    tick();
    EXPECT_EQ(outputB.getDisplayedType(), CVPanel::clock);
    EXPECT_TRUE(outputB.clockGraph.isVisible());
    EXPECT_TRUE(outputB.clockKnob.isVisible());
    EXPECT_FALSE(outputB.coarseKnob.isVisible());
}
} // namespace
} // namespace linqora::brennic
