// The Quillon II's host, linqora-headless-quillon2, against the real engine:
// linqora-driverd serving a simulated Quillon II, linqora-engine as the
// master and the host's processes (the fixture, with its private namespaces:
// editor/core/testsupport). The model read, edited and followed through the
// engine, an older sound upgraded on its way in, the unit's private packets
// and its total recall.

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "models/quillon2/model/data/Serializer.h"
#include "models/quillon2/model/data/tests/StorageFixtures.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <juce_core/juce_core.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using namespace editor_core::testing;
using linqora::testsupport::waitFor;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr uint64_t kUnit = 0x5EED27;
constexpr uint64_t kOtherUnit = 0x5EED42;
// The unit's number of the sound's amp volume, and its block in a sound's values.
// The host parameter of a sound's value goes by its Lq id, too.
constexpr int kAmpVolumeLqId = 71;
constexpr int kAmpVolumeBlock = 59;

// Where a stored sound keeps the value of a block.
size_t storedIndexOfBlock(int block)
{
    for (int index = 0; index < static_cast<int>(storageToBlockIndex.size()); ++index)
        if (blockIndexOfStoredIndex(index) == block)
            return static_cast<size_t>(index);
    ADD_FAILURE() << "no stored value holds block " << block;
    return 0;
}

class HeadlessQuillon2Engine : public editor_core::testing::HeadlessEngineTest
{
protected:
    HeadlessQuillon2Engine()
        : HeadlessEngineTest({LINQORA_DRIVER_HOST, LINQORA_ENGINE, LINQORA_HEADLESS_QUILLON2})
    {
    }

    static std::vector<std::string> unitArguments() { return {"--unit", fmt::format("quillon2:{:x}", kUnit)}; }
};
} // namespace

// The open reads the unit whole, once each: the settings, the kit with its
// FX setup and pattern mutes, the pool, the sound library's eight banks and
// the kit library's eight, the session id, and the four sample slots'
// information and waveforms the settings ask for; and nothing more. A
// Marrowin II beside it, of the same stream and family, is another build's
// and is never opened.
TEST_F(HeadlessQuillon2Engine, TheQuillon2ModelReadsTheWholeUnitOnOpen)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, {"--unit", fmt::format("marrowin2:{:x}", kOtherUnit), "--unit",
                               fmt::format("quillon2:{:x}", kUnit)},
                         {}, EditorReady::streaming));
    const auto& editor = run.editor;
    std::multiset<std::pair<int, int>> expected{{26, 0}, {14, 0}, {10, 16}, {46, 0}, {38, 0}, {44, 0}};
    for (int bank = 0; bank < 8; ++bank)
    {
        expected.insert({40, bank});
        expected.insert({42, bank});
    }
    for (int slot = 0; slot < 4; ++slot)
    {
        expected.insert({32, 0});
        expected.insert({33, 0});
    }
    expectTheOpenReadsOnly(*editor, kUnit, expected);
    EXPECT_TRUE(unitReadRequests(kOtherUnit).empty());
    EXPECT_EQ(lastCounts(*editor)->opened, 1);
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Unhandled machine notification")));
    stopRun(run);
}

// After the full read the model holds what the unit keeps; an edit through a
// host parameter lands in that track's sound on the unit, a value turned on
// the unit comes back and moves the value and its host parameter.
TEST_F(HeadlessQuillon2Engine, TheQuillon2ModelsEditsReachTheUnitAndTheUnitsChangesComeBack)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--dump", "--set", "Sound_AmpVolume@3=16384"}, EditorReady::dumped));
    const auto& editor = run.editor;
    const auto output = editor->output();
    expectStartingStorageIn(output, 16);
    EXPECT_THAT(output, HasSubstr("dump: Kit_Name SIMULATED KIT\n"));
    for (int kit = 1; kit < 4; ++kit)
        EXPECT_THAT(output, HasSubstr(fmt::format("dump: kit library {} SIM KIT {}\n", kit, kit + 1)));

    ASSERT_TRUE(editor->waitForOutput(fmt::format("set: Sound_AmpVolume@3 16384 through {}@3", kAmpVolumeLqId),
                                      kStartLimit)) << editor->output();
    EXPECT_TRUE(waitFor(
        [&] {
            return unitReceivedParameter(kUnit,
                                         fmt::format("type=5 index=3 keyA=3 keyB={} value=16384", kAmpVolumeLqId));
        },
        kStartLimit))
        << fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "parameter"), "\n"));
    EXPECT_TRUE(waitFor([&] { return driverhost::testing::reportedNumber(kUnit, "quillon2ParametersApplied") >= 1; },
                        kStartLimit));
    // Stored in track 3's sound, and not sent back to the editor.
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: Sound_AmpVolume@3 16384\n", "dump: Sound_AmpVolume@2 28160\n"}))
        << editor->output();

    // Turned on the unit: stored there, notified, and the host sees it (20000 / 32512).
    driverhost::testing::expectControl(fmt::format("set-param {:x} 5 2 {} 20000", kUnit, kAmpVolumeLqId));
    EXPECT_TRUE(editor->waitForOutput("dump: Sound_AmpVolume@2 20000\n", kStartLimit)) << editor->output();
    EXPECT_TRUE(editor->waitForOutput(fmt::format("host parameter: {}@2 0.6152", kAmpVolumeLqId), kStartLimit))
        << editor->output();
    stopRun(run);
}

// A sound of the older layout put on the unit and announced there comes into
// the model upgraded: its name and values arrive, and no reader complains.
TEST_F(HeadlessQuillon2Engine, AnOlderSoundOnTheUnitComesUpgraded)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--dump"}, EditorReady::dumped));
    const auto& editor = run.editor;

    auto sound = testing::validSound(2, testing::Order::Unit);
    sound.text(testing::kSoundName, "OLD SOUND");
    sound.u16(testing::kSoundValues + 2 * storedIndexOfBlock(kAmpVolumeBlock), 0x3000);
    driverhost::testing::expectControl(fmt::format("record {:x} 4 1 {}", kUnit, controlHex(sound.bytes)));
    driverhost::testing::expectControl(fmt::format("notify {:x} 4 1 1 0 0", kUnit));
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: Sound_Name@1 OLD SOUND\n", "dump: Sound_AmpVolume@1 12288\n"}))
        << editor->output() << editorLog(*editor);
    EXPECT_THAT(editor->output(), Not(HasSubstr("Serializer")));
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Serializer")));
    stopRun(run);
}

// A packet the unit sends beside its audio reaches the processor: its
// trigger bit 0 lights track 1.
TEST_F(HeadlessQuillon2Engine, TheUnitsPrivatePacketsLightTheirTracks)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--realtime"}, EditorReady::streaming));
    const auto& editor = run.editor;
    std::vector<uint8_t> packet(80, 0);
    packet[0] = 0xE0;
    packet[4] = 1;    // the packet counter
    packet[74] = 0x01; // the trigger mask, big-endian: track 1
    packet[79] = 0xEF;
    driverhost::testing::expectControl(fmt::format("realtime {:x} {}", kUnit, controlHex(packet)));
    EXPECT_TRUE(editor->waitForOutput("trigs=0x0001 lit=1 ", kStartLimit)) << editor->output() << editorLog(*editor);
    stopRun(run);
}

// Total recall against the simulated Quillon II's session: enabling fills the
// new session from the unit and saves its image; a reopened project,
// answered "plugin", puts its own image back into the unit byte for byte.
TEST_F(HeadlessQuillon2Engine, TheQuillon2ModelsTotalRecallSavesTheUnitsImageAndPutsItBack)
{
    expectTotalRecallRoundTrip(unitArguments(), {kUnit, "quillon2", 29}, "quillon2-total-recall", 20000);
}
} // namespace linqora::quillon2
