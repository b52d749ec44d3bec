// The Brennic's host, linqora-headless-brennic, against the real engine:
// linqora-driverd serving a simulated Brennic, linqora-engine as the master
// and the host's processes (the fixture, with its private namespaces:
// editor/core/testsupport). The model read, edited and followed through the
// engine, and its total recall.

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "models/brennic/model/data/StorageByteOrder.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"
#include "platform/unit/brennic/BrennicUnit.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace editor_core::testing;
using linqora::testsupport::waitFor;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr uint64_t kUnit = 0x5EED02;
constexpr uint64_t kOtherUnit = 0x5EED05;
// Track 2's oscillator 1 coarse tune: its wire number and range.
constexpr int kTuneWire = 57;
constexpr int kTuneMinimum = 128;
constexpr int kTuneMaximum = 32638;

class HeadlessBrennicEngine : public editor_core::testing::HeadlessEngineTest
{
protected:
    HeadlessBrennicEngine() : HeadlessEngineTest({LINQORA_DRIVER_HOST, LINQORA_ENGINE, LINQORA_HEADLESS_BRENNIC}) {}
};
} // namespace

// The open reads the unit whole, once each: the 22 reads of an open, on the
// processor's job threads in whatever order they run. Both product types of
// the model are found, opened and read the same way; a Halvern beside it is
// another build's and is never opened.
TEST_F(HeadlessBrennicEngine, TheBrennicModelReadsTheWholeUnitOnOpen)
{
    for (const char* key : {"brennic", "brennic-varn"})
    {
        SCOPED_TRACE(key);
        EngineRun run;
        ASSERT_TRUE(startRun(run,
                             {"--unit", fmt::format("halvern:{:x}", kOtherUnit), "--unit",
                              fmt::format("{}:{:x}", key, kUnit)},
                             {}, EditorReady::streaming));
        const auto& [host, master, editor] = run;

        std::multiset<std::pair<int, int>> expected{{13, 0}, {41, 0}, {42, 0}, {24, 0}, {21, 0}, {36, 0}};
        for (int bank = 0; bank < 16; ++bank)
            expected.insert({38, bank});
        ASSERT_EQ(expected.size(), 22u);
        expectTheOpenReadsOnly(*editor, kUnit, expected);
        EXPECT_TRUE(unitReadRequests(kOtherUnit).empty());
        const auto counts = lastCounts(*editor);
        ASSERT_TRUE(counts.has_value());
        EXPECT_EQ(counts->opened, 1);
        EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Unhandled machine notification")));
        stopAll({editor, master, host}, master);
    }
}

// After the full read the model holds what the unit keeps: the starting
// store, and a value changed on the unit before the editor came.
TEST_F(HeadlessBrennicEngine, TheBrennicModelsDumpHoldsWhatTheUnitKeeps)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, {"--unit", fmt::format("brennic:{:x}", kUnit)}, {"--dump"}, EditorReady::dumped,
                         {fmt::format("set-param {:x} 5 1 {} 12800", kUnit, kTuneWire)}));
    const auto& [host, master, editor] = run;
    const auto output = editor->output();
    expectStartingStorageIn(output, 4);
    for (const char* line : {"dump: Sound_Osc1Tune@1 12800\n", "dump: Sound_Osc1Tune@0 16384\n",
                             "dump: kit name 0 SIMULATED KIT\n", "dump: kit name 2 SIM KIT 3\n",
                             "dump: active kit 0\n"})
        EXPECT_THAT(output, HasSubstr(line));
    EXPECT_THAT(output, Not(HasSubstr("dump: kit name 3 ")));
    EXPECT_THAT(output, Not(HasSubstr("dump: Sound_Name@4 "))) << "four sounds";
}

// An edit made through a host parameter lands in that track's sound on the
// unit; a value turned on the unit comes back and moves that parameter; a
// name typed for a sound goes as one sound setup record.
TEST_F(HeadlessBrennicEngine, TheBrennicModelsEditsReachTheUnitAndTheUnitsChangesComeBack)
{
    auto host = startDriverHost({"--unit", fmt::format("brennic:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    const auto soundRecord = [] { return unitRecords(kUnit).at({4, 1}); };
    const auto before = soundRecord();
    auto editor = startEditor({"--dump", "--set", "Sound_Osc1Tune@1=20000", "--set-name", "1=KICK"});
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);
    ASSERT_TRUE(editor->waitForOutput(fmt::format("set: Sound_Osc1Tune@1 20000 through {}@1", kTuneWire),
                                      kStartLimit))
        << editor->output();
    EXPECT_TRUE(waitFor([&] {
        return unitReceivedParameter(kUnit, fmt::format("type=5 index=1 keyA=1 keyB={} value=20000", kTuneWire));
    }, kStartLimit)) << fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "parameter"), "\n"))
                     << editorLog(*editor);
    EXPECT_TRUE(waitFor([&] { return driverhost::testing::reportedNumber(kUnit, "brennicParametersApplied") == 1; },
                        kStartLimit));
    EXPECT_NE(soundRecord(), before) << "the stored sound of track 2 holds the value";

    // The name: one 129-byte sound setup record of track 2, nothing for the others.
    ASSERT_TRUE(editor->waitForOutput("set-name: 1 \"KICK\"", kStartLimit)) << editor->output();
    ASSERT_NO_FATAL_FAILURE(expectOneNameRecord(kUnit, 1, 4, 129)) << editorLog(*editor);
    EXPECT_EQ(driverhost::testing::reportedNumber(kUnit, "brennicRecordsApplied"), 1u);

    // Turned on the unit: stored there, notified, and the host sees it.
    driverhost::testing::expectControl(fmt::format("set-param {:x} 5 1 {} 30000", kUnit, kTuneWire));
    const double normalised = (30000.0 - kTuneMinimum) / (kTuneMaximum - kTuneMinimum);
    EXPECT_TRUE(editor->waitForOutput(fmt::format("host parameter: {}@1 {:.4f}", kTuneWire, normalised), kStartLimit))
        << editor->output();
    EXPECT_TRUE(editor->waitForOutput("dump: Sound_Osc1Tune@1 30000\n", kStartLimit)) << editor->output();
    stopAll({editor, master, host}, master);
}

// A sound of an older layout put on the unit and announced there comes into
// the model upgraded: a version-3 sound's four setup bytes become the newest
// layout's named fields and are read back into the sound's switches.
TEST_F(HeadlessBrennicEngine, TheBrennicModelUpgradesAnOlderSoundTheUnitAnnounces)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, {"--unit", fmt::format("brennic:{:x}", kUnit)}, {"--dump"}, EditorReady::dumped));
    const auto& [host, master, editor] = run;
    ASSERT_THAT(editor->output(), HasSubstr("dump: Sound_Name@2 SIM SOUND 3\n"));

    // Track 3's starting sound in the older layout.
    const auto current = unit_brennic::BrennicUnit::startingSound(2);
    Brennic::soundStorage_v3_t sound{};
    sound.magic = Brennic::kSoundMagic;
    sound.version = 3;
    sound.tags = 4;
    const std::string name = "OLD SOUND";
    std::copy(name.begin(), name.end(), sound.name);
    std::copy(std::begin(current.values), std::end(current.values), sound.values);
    sound.setupParameters[0] = current.oscillatorDrift;
    sound.setupParameters[1] = 1; // portamento
    sound.setupParameters[2] = 1; // legato
    sound.setupParameters[3] = current.velocityVolMode;
    sound.modulation = current.modulation;
    sound.endMarker = Brennic::kSoundEndMarker;
    Brennic::soundStorage_v3_t wire{};
    Brennic::swapByteOrder(sound, wire);
    driverhost::testing::expectControl(fmt::format("record {:x} 4 2 {}", kUnit, controlHex(wire)));
    driverhost::testing::expectControl(fmt::format("notify {:x} 4 2 2 0 0", kUnit));

    const std::vector<std::string> upgraded{"dump: Sound_Name@2 OLD SOUND\n", "dump: Sound_Tags@2 4\n",
                                            "dump: Sound_PortamentoMode@2 1\n", "dump: Sound_LegatoMode@2 1\n"};
    EXPECT_TRUE(laterDumpsShow(*editor, upgraded)) << editor->output() << editorLog(*editor);
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Not fully upgraded")));
    stopAll({editor, master, host}, master);
}

// Total recall against the simulated Brennic's own session: enabling starts
// a session on the unit, fills it from the unit and saves the unit's image.
TEST_F(HeadlessBrennicEngine, TheBrennicModelsTotalRecallSavesTheUnitsImage)
{
    const auto stateDirectory = linqora::testsupport::familyFolder() / "brennic-total-recall";
    fs::create_directories(stateDirectory);
    const auto saved = stateDirectory / "enabled.state";
    auto host = startDriverHost({"--unit", fmt::format("brennic:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    const auto kept = enableTotalRecallAndSaveState({kUnit, "brennic", 27}, saved);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->getSize(), 20000u);
    stopAll({master, host}, master);
}
} // namespace linqora::brennic
