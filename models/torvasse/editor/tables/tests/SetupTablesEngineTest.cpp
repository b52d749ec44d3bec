// The scene table against the real programs: linqora-driverd serving a
// simulated Torvasse and linqora-engine as the master, which starts the
// unit's slave. The Torvasse processor in this process is linked through the
// engine; once it holds the unit's kit, a scene row's knob turned to its top
// reaches the unit as the whole scene setup, and the unit gives that value
// back when the setup is read again.
//
// As root the test runs in network and mount namespaces of its own (the
// fixture's helpers enter them); the master gets a port of its own either way.

#include "models/torvasse/editor/tables/SetupTables.h"

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "editor/core/testsupport/ProcessorOnTheEngine.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/ReportPrint.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/UnitAndEngine.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/KitSetupRecord.h"
#include "models/torvasse/model/data/OrderTables.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <memory>
#include <vector>

namespace linqora::torvasse
{
namespace
{
using namespace std::chrono_literals;
using editor_core::testing::unitRecords;
using editor_core::testing::unitTransactions;

constexpr uint64_t kUnit = 0x5EED0A;
constexpr auto kUnitLimit = 30000ms;
constexpr int kRecordCommand = 0x10;
constexpr int kTrack = 1; // SD 2
constexpr int kScene = 4;
constexpr int kTop = 63;
constexpr int kTopStored = 32512;

class TableOnTheUnit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::GlobalPreferences settings(true);
        settings.setCheckForUpdates(false);
        settings.setLinqoraBufferSize(128);
        ASSERT_TRUE(programs.start(LINQORA_DRIVER_HOST, {"--unit", fmt::format("torvasse:{:x}", kUnit)},
                                   LINQORA_ENGINE));

        processor = editor_core::testing::makeProcessorOnTheEngine<TorvasseAudioProcessor>(getCompatibleProductTypes(), programs.masterPort);
    }

    void TearDown() override
    {
        table.reset();
        processor.reset();
        programs.stop();
    }

    static bool until(const std::function<bool()>& done) { return testsupport::pumpMessagesUntil(done, kUnitLimit); }

    bool holdsTheUnitsSound()
    {
        juce::String name;
        return processor->getKit().getSound(kTrack).getStringValue(Sound_Name, name) && name == "SIM SOUND 2";
    }

    // The kit setup goes after the scene setups on the same channel: once the
    // unit has the n-th one, every scene setup sent before it is there too.
    bool unitHasEverySceneSetupSent(size_t kitSetupsBefore)
    {
        if (! processor->getKit().transmitKitSetup())
            return false;
        return until([&] {
            return unitTransactions(kUnit, kRecordCommand, Torvasse::KitSetupRecord::kRecordType, 0).size()
                   > kitSetupsBefore;
        });
    }

    size_t kitSetups() const
    {
        return unitTransactions(kUnit, kRecordCommand, Torvasse::KitSetupRecord::kRecordType, 0).size();
    }

    std::string transactions()
    {
        return fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "transaction"), "\n"));
    }

    testsupport::UnitAndEngine programs;
    std::unique_ptr<TorvasseAudioProcessor> processor;
    std::unique_ptr<SceneTable> table;
};

TEST_F(TableOnTheUnit, ASceneRowsKnobAtItsTopReachesTheUnitAsOneSceneSetup)
{
    auto& kit = processor->getKit();
    auto& scenes = kit.getSceneSetup();
    // The open's read of the scene setup replaces the kit's: it must be in
    // before the test adds its assignment.
    struct Counter : foundation::SafeChangeListener
    {
        void changeListenerCallback(foundation::SafeChangeBroadcaster*) override { ++messages; }
        int messages = 0;
    } read;
    scenes.addChangeListener(&read);
    ASSERT_TRUE(until([&] { return holdsTheUnitsSound() && read.messages > 0; }));
    scenes.removeChangeListener(&read);
    ASSERT_TRUE(scenes.getAssignments().empty()) << "the unit starts with no scene assignment";
    const int parameter = kit.getSound(kTrack).getParameterInfo(Sound_FilterFrequency)->destinationNumber;
    scenes.addAssignment({kScene, kTrack, parameter, 0x4000});

    table = std::make_unique<SceneTable>(*processor);
    table->setBounds(0, 0, 288, 200);
    table->setVisible(true);
    table->updateContent();
    ASSERT_EQ(table->getNumRows(), 1);
    // The table's opening sends go first.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    ASSERT_TRUE(unitHasEverySceneSetupSent(kitSetups())) << transactions();
    const size_t before = unitTransactions(kUnit, kRecordCommand, Torvasse::Kit::kSceneRecordType, 0).size();

    auto* knob = dynamic_cast<widgets::BaseKnob*>(table->getCellComponent(AssignmentTable::valueColumn, 0));
    ASSERT_NE(knob, nullptr);
    knob->setValue(kTop, juce::sendNotificationSync);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    ASSERT_TRUE(unitHasEverySceneSetupSent(kitSetups())) << transactions();

    const auto sent = unitTransactions(kUnit, kRecordCommand, Torvasse::Kit::kSceneRecordType, 0);
    ASSERT_EQ(sent.size(), before + 1) << transactions();
    EXPECT_NE(sent.back().find(" payloadBytes=192 "), std::string::npos) << sent.back();
    EXPECT_NE(sent.back().find(" outcome=ok"), std::string::npos) << sent.back();

    // As the unit stores it: the one assignment (coarse value, track, stored
    // parameter, scene), then 47 empty entries.
    std::vector<uint8_t> bytes{static_cast<uint8_t>(kTopStored >> 8), static_cast<uint8_t>(kTrack),
                               static_cast<uint8_t>(mapSoundLogicalIndex(parameter)), static_cast<uint8_t>(kScene)};
    for (int entry = 1; entry < 48; ++entry)
        bytes.insert(bytes.end(), {0, 255, 0, 255});
    const juce::MemoryBlock expected(bytes.data(), bytes.size());
    const auto stored = unitRecords(kUnit).at({Torvasse::Kit::kSceneRecordType, 0});
    EXPECT_EQ(stored.first, 192u);
    EXPECT_EQ(stored.second, editor_core::testing::byteSum(expected));

    // Read back from the unit over a value changed here only.
    {
        const juce::ScopedLock lock(scenes.getLock());
        scenes.findAssignment(kScene, kTrack, parameter)->value = 0;
    }
    processor->getTorvasseInterface().updateSceneSetupAsync();
    const Torvasse::Assignment top{kScene, kTrack, parameter, kTopStored};
    EXPECT_TRUE(until([&] { return scenes.getAssignments() == std::vector<Torvasse::Assignment>{top}; }))
        << fmt::format("{} assignments", scenes.getAssignments().size());
    EXPECT_TRUE(until([&] { return table->getRows() == std::vector<Torvasse::Assignment>{top}; }));
    EXPECT_EQ(knob->getValue(), kTop);
}
} // namespace
} // namespace linqora::torvasse
