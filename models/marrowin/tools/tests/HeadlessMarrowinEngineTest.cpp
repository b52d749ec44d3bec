// The Marrowin's host, linqora-headless-marrowin, against the real engine:
// linqora-driverd serving a simulated Marrowin (or Marrowin Keys),
// linqora-engine as the master and the host's processes (the fixture, with
// its private namespaces: editor/core/testsupport). The model read, edited
// and followed through the engine, an older kit upgraded on its way in, and
// its total recall.

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "models/marrowin/model/data/StorageByteOrder.h"
#include "models/marrowin/model/data/tests/StorageFixtures.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"
#include "platform/unit/marrowin/MarrowinUnit.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

namespace linqora::marrowin
{
namespace
{
using namespace editor_core::testing;
using linqora::testsupport::waitFor;
using unit_marrowin::MarrowinUnit;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr uint64_t kUnit = 0x5EED18;
constexpr uint64_t kOtherUnit = 0x5EED21;
// The filter frequency: its protocol number (and host parameter), its
// stored position in a sound, its range's top.
constexpr int kFilterFrequencyLq = 60;
constexpr int kFilterFrequencyPosition = 51;
constexpr int kFilterFrequencyMaximum = 0x7F00;

// A stored layout in wire order, as the unit's report sums a record.
constexpr auto kToWire = [](const auto& hostOrder, auto& wire) { Marrowin::swapByteOrder(hostOrder, wire); };

class HeadlessMarrowinEngine : public editor_core::testing::HeadlessEngineTest
{
protected:
    HeadlessMarrowinEngine() : HeadlessEngineTest({LINQORA_DRIVER_HOST, LINQORA_ENGINE, LINQORA_HEADLESS_MARROWIN}) {}

    static std::vector<std::string> unitArguments() { return {"--unit", fmt::format("marrowin:{:x}", kUnit)}; }
};
} // namespace

// The open reads the unit whole, once each: the settings, the kit, the four
// sound setups, the pattern settings, the pool, the sound library's eight
// banks and the session id, on the processor's job threads in whatever order
// they run. Both product types are found, opened and read the same way; a
// Pembrak beside it is another build's and is never opened.
TEST_F(HeadlessMarrowinEngine, TheMarrowinModelReadsTheWholeUnitOnOpen)
{
    for (const char* key : {"marrowin", "marrowin-keys"})
    {
        SCOPED_TRACE(key);
        EngineRun run;
        ASSERT_TRUE(startRun(run,
                             {"--unit", fmt::format("pembrak:{:x}", kOtherUnit), "--unit",
                              fmt::format("{}:{:x}", key, kUnit)},
                             {}, EditorReady::streaming));
        const auto& [host, master, editor] = run;

        std::multiset<std::pair<int, int>> expected{{25, 0}, {13, 0}, {43, 0}, {37, 0}, {41, 0}};
        for (int track = 0; track < 4; ++track)
            expected.insert({6, track});
        for (int bank = 0; bank < 8; ++bank)
            expected.insert({39, bank});
        ASSERT_EQ(expected.size(), 17u);
        expectTheOpenReadsOnly(*editor, kUnit, expected);
        EXPECT_TRUE(unitReadRequests(kOtherUnit).empty());
        const auto counts = lastCounts(*editor);
        ASSERT_TRUE(counts.has_value());
        EXPECT_EQ(counts->opened, 1);
        EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Unhandled machine notification")));
        stopAll({editor, master, host}, master);
    }
}

// After the full read the model holds what the unit's records hold: the
// starting store, a value changed on the unit before the editor came.
TEST_F(HeadlessMarrowinEngine, TheMarrowinModelsDumpHoldsWhatTheUnitsRecordsHold)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--dump"}, EditorReady::dumped,
                         {fmt::format("set-param {:x} 5 1 {} 12800", kUnit, kFilterFrequencyLq)}));
    const auto& [host, master, editor] = run;
    const auto output = editor->output();
    // The model takes no kit name from the kit record: the starting store
    // shows in the sounds and the listings.
    for (const auto& line : {std::string("dump: pool POOL SOUND 1\n"), std::string("dump: pool POOL SOUND 4\n"),
                             std::string("dump: library 15 LIB SOUND 16\n")})
        EXPECT_NE(output.find(line), std::string::npos) << line;
    for (int track = 0; track < 4; ++track)
        EXPECT_NE(output.find(fmt::format("dump: Sound_Name@{} SIM SOUND {}\n", track, track + 1)), std::string::npos)
            << track;
    EXPECT_EQ(output.find("dump: pool POOL SOUND 5"), std::string::npos);
    EXPECT_EQ(output.find("dump: library 16 "), std::string::npos);

    // The records the dump was read from: the starting kit with that value.
    auto kit = MarrowinUnit::startingKit();
    Marrowin::soundStorage_v6_t changed = kit.sounds[1];
    changed.values[kFilterFrequencyPosition] = 12800;
    kit.sounds[1] = changed;
    const auto records = unitRecords(kUnit);
    EXPECT_EQ(records.at({13, 0}), wireSummaryOf(kit, kToWire));
    EXPECT_EQ(records.at({4, 1}), wireSummaryOf(changed, kToWire));
    EXPECT_EQ(records.at({25, 0}), wireSummaryOf(MarrowinUnit::startingSettings(), kToWire));
    const Marrowin::soundStorage_v6_t first = kit.sounds[0];
    for (const auto& line :
         {fmt::format("dump: Sound_FilterFrequency@1 12800\n"),
          fmt::format("dump: Sound_FilterFrequency@0 {}\n", first.values[kFilterFrequencyPosition]),
          std::string("dump: Kit_TrackLevel1 25600\n"), std::string("dump: Kit_VoiceReuse1 0\n"),
          std::string("dump: Kit_PatternTrackMute1 0\n")})
        EXPECT_NE(output.find(line), std::string::npos) << line;
    EXPECT_EQ(output.find("dump: Sound_Name@4 "), std::string::npos) << "four sounds";
    stopAll({editor, master, host}, master);
}

// An edit made through a host parameter lands at its record position in that
// track's sound on the unit; a name typed for a sound goes as one sound
// setup record; a value turned on the unit comes back and moves the value
// and its host parameter.
TEST_F(HeadlessMarrowinEngine, TheMarrowinModelsEditsReachTheUnitAndTheUnitsChangesComeBack)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--dump", "--set", "Sound_FilterFrequency@2=16384", "--set-name",
                                                "1=BELL"},
                         EditorReady::dumped));
    const auto& editor = run.editor;
    ASSERT_TRUE(editor->waitForOutput(fmt::format("set: Sound_FilterFrequency@2 16384 through {}@2",
                                                  kFilterFrequencyLq),
                                      kStartLimit))
        << editor->output();
    EXPECT_TRUE(waitFor(
        [&] {
            return unitReceivedParameter(kUnit, fmt::format("type=5 index=2 keyA=2 keyB={} value=16384",
                                                            kFilterFrequencyLq));
        },
        kStartLimit))
        << fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "parameter"), "\n"));
    // At slot 55's position in track 3's stored sound, and nowhere else.
    Marrowin::soundStorage_v6_t expected = MarrowinUnit::startingSound(2);
    expected.values[kFilterFrequencyPosition] = 16384;
    EXPECT_TRUE(
        waitFor([&] { return unitRecords(kUnit).at({4, 2}) == wireSummaryOf(expected, kToWire); }, kStartLimit));
    EXPECT_EQ(driverhost::testing::reportedNumber(kUnit, "marrowinParametersApplied"), 1u);
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: Sound_FilterFrequency@2 16384\n"})) << editor->output();

    // The name: one 119-byte sound setup record of track 2, nothing for the others.
    ASSERT_TRUE(editor->waitForOutput("set-name: 1 \"BELL\"", kStartLimit)) << editor->output();
    ASSERT_NO_FATAL_FAILURE(expectOneNameRecord(kUnit, 1, 4, 119)) << editorLog(*editor);
    EXPECT_EQ(driverhost::testing::reportedNumber(kUnit, "marrowinRecordsApplied"), 1u);

    // Turned on the unit: stored there, notified, and the host sees it.
    driverhost::testing::expectControl(fmt::format("set-param {:x} 5 2 {} 20000", kUnit, kFilterFrequencyLq));
    EXPECT_TRUE(editor->waitForOutput("dump: Sound_FilterFrequency@2 20000\n", kStartLimit)) << editor->output();
    EXPECT_TRUE(editor->waitForOutput(fmt::format("host parameter: {}@2 {:.4f}", kFilterFrequencyLq,
                                                  20000.0 / kFilterFrequencyMaximum),
                                      kStartLimit))
        << editor->output();
    stopRun(run);
}

// A kit of an older layout put on the unit and announced there comes into
// the model upgraded: the ratio offsets at their centre and the voice reuse
// on, which a version-2 kit does not have, and no reader complains.
TEST_F(HeadlessMarrowinEngine, AnOlderKitOnTheUnitComesUpgraded)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--dump"}, EditorReady::dumped));
    const auto& editor = run.editor;

    auto kit = testing::validKit(2, testing::Order::Unit);
    kit.text(testing::soundAt(testing::kitOffsets(2), 0) + testing::kSoundName, "OLD KIT SOUND");
    driverhost::testing::expectControl(fmt::format("record {:x} 13 0 {}", kUnit, controlHex(kit.bytes)));
    driverhost::testing::expectControl(fmt::format("notify {:x} 13 0 0 0 0", kUnit));
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: Sound_RatioOffsetA@0 16384\n", "dump: Sound_RatioOffsetC@3 16384\n",
                                         "dump: Kit_VoiceReuse1 1\n", "dump: Kit_VoiceReuse4 1\n"}))
        << editor->output() << editorLog(*editor);
    EXPECT_THAT(editor->output(), Not(HasSubstr("Not fully upgraded")));
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Serializer")));
    stopRun(run);
}

// Total recall against the simulated Marrowin's session: enabling fills the
// new session from the unit and saves its image (state 2); a reopened
// project, answered "plugin", puts its own image back into the unit byte for
// byte.
TEST_F(HeadlessMarrowinEngine, TheMarrowinModelsTotalRecallSavesTheUnitsImageAndPutsItBack)
{
    expectTotalRecallRoundTrip(unitArguments(), {kUnit, "marrowin", 28}, "marrowin-total-recall", 20000);
}
} // namespace linqora::marrowin
