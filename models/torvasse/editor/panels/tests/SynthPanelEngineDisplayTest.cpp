// A Torvasse track's synth panel and LFO panel of a processor against the
// real programs: linqora-driverd serving a simulated Torvasse and
// linqora-engine as the master, which starts the unit's slave. A machine
// chosen in the selector reaches the unit as the sound's setup record, a knob
// of the chosen machine's panel turned with the pointer's events as the
// sound's parameter entry, and a destination chosen in the LFO's box as the
// LFO's destination entry.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/torvasse/editor/panels/LfoPanel.h"
#include "models/torvasse/editor/panels/SynthPanel.h"
#include "models/torvasse/editor/panels/SynthVoicePanels.h"

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/torvasse/editor/common/testsupport/TorvasseOnTheUnit.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>

namespace linqora::torvasse
{
namespace
{
using namespace std::chrono_literals;

constexpr uint64_t kUnit = 0x5EED24;
constexpr int kTrack = 1;
constexpr int kSoundKind = 5;
// The sound setup record: command 16, type 6.
constexpr int kSetupCommand = 0x10;
constexpr int kSetupType = 6;
constexpr size_t kSetupBytes = 59;
// SY Chip's Tune and the LFO's destination on the unit.
constexpr int kChipTuneId = 408;
constexpr int kLfoDestinationId = 83;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class SynthPanelOnTheUnit : public ::testing::Test, protected testing::TorvasseOnTheUnit
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start(kUnit, LINQORA_DRIVER_HOST, LINQORA_ENGINE));
        auto& sound = processor->getKit().getSound(kTrack);
        synth = std::make_unique<SynthPanel>(*processor, &sound, kTrack);
        synth->bindParameters();
        lfo = std::make_unique<LfoPanel>(*processor, sound, kTrack, 0, kTrack);
        lfo->bindParameters();
        window.setBounds(10, 10, 900, 300);
        window.addAndMakeVisible(*synth);
        window.addAndMakeVisible(*lfo);
        synth->setBounds(0, 0, 900, 110);
        lfo->setBounds(0, 110, 600, 190);
        window.addToDesktop(0);
        window.setVisible(true);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return window.getPeer() != nullptr; }));
    }

    void TearDown() override
    {
        window.removeFromDesktop();
        window.removeAllChildren();
        lfo.reset();
        synth.reset();
        stop();
    }

    std::unique_ptr<SynthPanel> synth;
    std::unique_ptr<LfoPanel> lfo;
};

TEST_F(SynthPanelOnTheUnit, AChosenMachineItsKnobAndAnLfoDestinationReachTheUnit)
{
    auto& sound = processor->getKit().getSound(kTrack);
    // The open's reads bring the unit's sound of track 2, an SD Hard.
    ASSERT_TRUE(until([&] {
        int machine = -1;
        return sound.getValue(Sound_MachineType, machine) && machine == 2;
    }));
    tick();
    ASSERT_EQ(synth->getShownMachine(), 2);

    // SY Chip chosen in the selector: one 59-byte setup record with machine 29.
    auto& selector = synth->getSelector();
    int chipItem = -1;
    for (int i = 0; i < selector.getNumItems(); ++i)
        if (selector.getItemText(i) == "SY Chip")
            chipItem = i;
    ASSERT_GE(chipItem, 0);
    selector.setSelectedItemIndex(chipItem, juce::sendNotificationSync);
    ASSERT_TRUE(until([&] { return ! editor_core::testing::unitTransactions(kUnit, kSetupCommand, kSetupType, kTrack).empty(); }))
        << transactions();
    const auto setup = editor_core::testing::unitTransactions(kUnit, kSetupCommand, kSetupType, kTrack).front();
    EXPECT_NE(setup.find(fmt::format(" payloadBytes={} ", kSetupBytes)), std::string::npos) << setup;
    EXPECT_NE(setup.find(" outcome=ok"), std::string::npos) << setup;
    // The record the sound makes now names machine 29; its bytes, in any
    // byte order, sum to what the unit received.
    const auto record = sound.makeSetupRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->machineType, ChipPanel::kMachine);
    unsigned sum = 0;
    for (size_t i = 0; i < sizeof(*record); ++i)
        sum += reinterpret_cast<const uint8_t*>(&*record)[i];
    EXPECT_NE(setup.find(fmt::format(" sum={} ", sum)), std::string::npos) << setup;

    // The Chip's Tune knob, dragged through the window's peer.
    auto* chip = dynamic_cast<ChipPanel*>(synth->getMachinePanels().at(ChipPanel::kMachine).get());
    ASSERT_NE(chip, nullptr);
    ASSERT_TRUE(chip->isShowing());
    auto& tune = *chip->getControl(0);
    const auto centre = tune.getLocalBounds().getCentre();
    ASSERT_TRUE(testsupport::dragThroughPeer(window, tune, centre, tune, centre.translated(0, -40)));
    const int sent = static_cast<int>(tune.getValue()) + 16384;
    ASSERT_NE(sent, 16384) << "the drag did not turn the knob";
    EXPECT_TRUE(until([&] {
        return editor_core::testing::unitReceivedParameter(
            kUnit, fmt::format("type={} index={} keyA={} keyB={} value={}", kSoundKind, kTrack, kTrack, kChipTuneId,
                               sent));
    })) << sent << "\n" << parameters();

    // A destination chosen in the LFO's box: its number x 256.
    auto& box = lfo->destinationBox.comboBox;
    int itemId = 0;
    for (juce::PopupMenu::MenuItemIterator it(*box.getRootMenu(), true); it.next();)
        if (const int id = it.getItem().itemID; id > 1 && id != DestinationBox::kNoneItem && itemId == 0)
            itemId = id;
    ASSERT_GT(itemId, 0);
    box.setSelectedId(itemId, juce::sendNotificationSync);
    const int destination = (itemId - 1) * 256;
    int stored = -1;
    ASSERT_TRUE(sound.getValue(Sound_LfoDest, stored));
    EXPECT_EQ(stored, destination);
    EXPECT_TRUE(until([&] {
        return editor_core::testing::unitReceivedParameter(
            kUnit, fmt::format("type={} index={} keyA={} keyB={} value={}", kSoundKind, kTrack, kTrack,
                               kLfoDestinationId, destination));
    })) << destination << "\n" << parameters();
}
} // namespace
} // namespace linqora::torvasse
