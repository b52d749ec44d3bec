// The parameter menu against the real programs: linqora-driverd serving a
// simulated Torvasse and linqora-engine as the master, which starts the
// unit's slave. The Torvasse processor in this process is linked through the
// engine; once it holds the unit's kit, "Add to Scene 3" on a sound
// parameter reaches the unit as the whole scene setup.
//
// As root the test runs in network and mount namespaces of its own (the
// fixture's helpers enter them); the master gets a port of its own either way.

#include "models/torvasse/editor/common/ModulationPopupMenu.h"

#include "editor/components/testsupport/MenuTesting.h"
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

constexpr uint64_t kUnit = 0x5EED08;
constexpr auto kUnitLimit = 30000ms;
constexpr int kRecordCommand = 0x10;
constexpr int kSoundKind = 5;
constexpr int kTrack = 1; // SD 2
// The filter frequency's object id, and the value the unit holds for track
// 2 before anyone reads it: no default of the unit or the model.
constexpr int kFilterFrequencyObject = 60;
constexpr int kUnitsFilterFrequency = 50 * 256;
constexpr int kScene = 2; // "Add to Scene 3"

class MenuOnTheUnit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::GlobalPreferences settings(true);
        settings.setCheckForUpdates(false);
        settings.setLinqoraBufferSize(128);
        ASSERT_TRUE(
            programs.start(LINQORA_DRIVER_HOST, {"--unit", fmt::format("torvasse:{:x}", kUnit)}, LINQORA_ENGINE, [&] {
                driverhost::testing::expectControl(fmt::format("set-param {:x} {} {} {} {}", kUnit, kSoundKind, kTrack,
                                                               kFilterFrequencyObject, kUnitsFilterFrequency));
            }));

        processor = editor_core::testing::makeProcessorOnTheEngine<TorvasseAudioProcessor>(getCompatibleProductTypes(), programs.masterPort);
    }

    void TearDown() override
    {
        processor.reset();
        programs.stop();
    }

    static bool until(const std::function<bool()>& done) { return testsupport::pumpMessagesUntil(done, kUnitLimit); }

    // The unit's kit, once the open's reads are in.
    bool holdsTheUnitsSound()
    {
        auto& sound = processor->getKit().getSound(kTrack);
        juce::String name;
        int frequency = -1;
        return sound.getStringValue(Sound_Name, name) && name == "SIM SOUND 2"
               && sound.getValue(Sound_FilterFrequency, frequency) && frequency == kUnitsFilterFrequency;
    }

    std::string transactions()
    {
        return fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "transaction"), "\n"));
    }

    testsupport::UnitAndEngine programs;
    std::unique_ptr<TorvasseAudioProcessor> processor;
};

TEST_F(MenuOnTheUnit, AddToSceneThreeReachesTheUnitAsTheWholeSceneSetup)
{
    ASSERT_TRUE(until([&] { return holdsTheUnitsSound(); }));
    auto& kit = processor->getKit();
    ASSERT_TRUE(kit.getSceneSetup().getAssignments().empty()) << "the unit starts with no scene assignment";

    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped(runner);
    ModulationPopupMenu menu(kit, kTrack, true);
    menu.setParameterName(Sound_FilterFrequency);
    menu.showAndHandle();
    ASSERT_EQ(runner.shown, 1);
    runner.answer(ModulationPopupMenu::kFirstSceneItem + kScene);

    // The kit setup goes after it on the same channel: once the unit has it,
    // every scene setup sent before it is there too.
    ASSERT_TRUE(kit.transmitKitSetup());
    ASSERT_TRUE(until([&] {
        return ! unitTransactions(kUnit, kRecordCommand, Torvasse::KitSetupRecord::kRecordType, 0).empty();
    })) << transactions();

    const auto scenes = unitTransactions(kUnit, kRecordCommand, Torvasse::Kit::kSceneRecordType, 0);
    ASSERT_EQ(scenes.size(), 1u) << transactions();
    EXPECT_NE(scenes[0].find(" payloadBytes=192 "), std::string::npos) << scenes[0];
    EXPECT_NE(scenes[0].find(" outcome=ok"), std::string::npos) << scenes[0];

    // As the unit stores it: the one assignment (coarse value, track, stored
    // parameter, scene), then 47 empty entries.
    const int parameter =
        mapSoundLogicalIndex(kit.getSound(kTrack).getParameterInfo(Sound_FilterFrequency)->destinationNumber);
    std::vector<uint8_t> bytes{static_cast<uint8_t>(kUnitsFilterFrequency >> 8), static_cast<uint8_t>(kTrack),
                               static_cast<uint8_t>(parameter), static_cast<uint8_t>(kScene)};
    for (int entry = 1; entry < 48; ++entry)
        bytes.insert(bytes.end(), {0, 255, 0, 255});
    const juce::MemoryBlock expected(bytes.data(), bytes.size());
    ASSERT_EQ(expected.getSize(), 192u);
    const auto stored = unitRecords(kUnit).at({Torvasse::Kit::kSceneRecordType, 0});
    EXPECT_EQ(stored.first, 192u);
    EXPECT_EQ(stored.second, editor_core::testing::byteSum(expected));
    EXPECT_NE(scenes[0].find(fmt::format(" sum={} ", editor_core::testing::byteSum(expected))), std::string::npos)
        << scenes[0];
}
} // namespace
} // namespace linqora::torvasse
