// The Marrowin II's host, linqora-headless-marrowin2, against the real
// engine: linqora-driverd serving a simulated Marrowin II, linqora-engine as
// the master and the host's processes (the fixture, with its private
// namespaces: editor/core/testsupport). The model read, edited and followed
// through the engine, an older kit upgraded on its way in, its total recall,
// and the unit's dense stream heard on "Main".

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "models/marrowin2/model/data/tests/StorageFixtures.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"
#include "platform/unit/marrowin2/Marrowin2Unit.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/TimedRun.h"
#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <csignal>
#include <set>
#include <string>
#include <vector>

namespace linqora::marrowin2
{
namespace
{
using namespace editor_core::testing;
using linqora::testsupport::waitFor;
using unit_marrowin2::Marrowin2Unit;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr uint64_t kUnit = 0x5EED42;
constexpr uint64_t kOtherUnit = 0x5EED39;
// The FM drum's tune: its protocol number (and host parameter), its stored
// word in a sound, its range.
constexpr int kDrumTuneLq = 316;
constexpr int kDrumTuneWord = 33;
constexpr int kDrumTuneMinimum = 0x400;
constexpr int kDrumTuneMaximum = 0x7C00;

// A stored layout in wire order, as the unit's report sums a record.
constexpr auto kToWire = [](const auto& hostOrder, auto& wire) {
    unit_marrowin2::Marrowin2Layouts::toWire(hostOrder, wire);
};

// Track 3's starting sound (the FM drum) with its tune at `value`.
Marrowin2Unit::Sound drumTuned(int value)
{
    Marrowin2Unit::Sound sound = Marrowin2Unit::startingSound(2);
    sound.params[kDrumTuneWord] = static_cast<uint16_t>(value);
    return sound;
}

class HeadlessMarrowin2Engine : public editor_core::testing::HeadlessEngineTest
{
protected:
    HeadlessMarrowin2Engine()
        : HeadlessEngineTest({LINQORA_DRIVER_HOST, LINQORA_ENGINE, LINQORA_HEADLESS_MARROWIN2})
    {
    }

    static std::vector<std::string> unitArguments() { return {"--unit", fmt::format("marrowin2:{:x}", kUnit)}; }
};
} // namespace

// The open reads the unit whole, once each: the settings, the kit with its
// voice configuration, effect setup and pattern mutes, the pool, the sound
// library's eight banks and the kit library's eight, the session id, on the
// processor's job threads in whatever order they run. A Quillon II beside it,
// of the same stream and family, is another build's and is never opened.
TEST_F(HeadlessMarrowin2Engine, TheMarrowin2ModelReadsTheWholeUnitOnOpen)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, {"--unit", fmt::format("quillon2:{:x}", kOtherUnit), "--unit",
                               fmt::format("marrowin2:{:x}", kUnit)},
                         {}, EditorReady::streaming));
    const auto& editor = run.editor;
    std::multiset<std::pair<int, int>> expected{{25, 0}, {13, 0}, {16, 0}, {9, 16}, {45, 0}, {37, 0}, {43, 0}};
    for (int bank = 0; bank < 8; ++bank)
    {
        expected.insert({39, bank});
        expected.insert({41, bank});
    }
    ASSERT_EQ(expected.size(), 23u);
    expectTheOpenReadsOnly(*editor, kUnit, expected);
    EXPECT_TRUE(unitReadRequests(kOtherUnit).empty());
    const auto counts = lastCounts(*editor);
    ASSERT_TRUE(counts.has_value());
    EXPECT_EQ(counts->opened, 1);
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Unhandled machine notification")));
    stopRun(run);
}

// After the full read the model holds what the unit's records hold: the
// starting store, a value changed on the unit before the editor came.
TEST_F(HeadlessMarrowin2Engine, TheMarrowin2ModelsDumpHoldsWhatTheUnitsRecordsHold)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--dump"}, EditorReady::dumped,
                         {fmt::format("set-param {:x} 5 2 {} 12800", kUnit, kDrumTuneLq)}));
    const auto& [host, master, editor] = run;
    const auto output = editor->output();
    for (const auto& line : {std::string("dump: pool POOL SOUND 1\n"), std::string("dump: pool POOL SOUND 4\n"),
                             std::string("dump: library 15 LIB SOUND 16\n"),
                             std::string("dump: kit library 0 SIMULATED KIT\n"),
                             std::string("dump: kit library 3 SIM KIT 4\n"), std::string("dump: Kit_Name SIMULATED KIT\n")})
        EXPECT_NE(output.find(line), std::string::npos) << line;
    for (int track = 0; track < 16; ++track)
    {
        EXPECT_NE(output.find(fmt::format("dump: Sound_Name@{} SIM SOUND {}\n", track, track + 1)), std::string::npos)
            << track;
        EXPECT_NE(output.find(fmt::format("dump: Sound_MachineType@{} {}\n", track, track % 5)), std::string::npos)
            << track;
    }
    EXPECT_EQ(output.find("dump: pool POOL SOUND 5"), std::string::npos);
    EXPECT_EQ(output.find("dump: library 16 "), std::string::npos);
    EXPECT_EQ(output.find("dump: kit library 4 "), std::string::npos);

    // The records the dump was read from: the starting kit with that value.
    auto kit = Marrowin2Unit::startingKit();
    kit.sounds[2] = drumTuned(12800);
    const auto records = unitRecords(kUnit);
    EXPECT_EQ(records.at({13, 0}), wireSummaryOf(kit, kToWire));
    EXPECT_EQ(records.at({4, 2}), wireSummaryOf(drumTuned(12800), kToWire));
    EXPECT_EQ(records.at({25, 0}), wireSummaryOf(Marrowin2Unit::startingSettings(), kToWire));
    const Marrowin2Unit::Sound eighth = kit.sounds[7];
    for (const auto& line :
         {std::string("dump: Sound_DrumTune@2 12800\n"),
          fmt::format("dump: Sound_DrumTune@7 {}\n", eighth.params[kDrumTuneWord]),
          std::string("dump: Kit_TrackLevel1 25600\n"), std::string("dump: Kit_VoiceAmount16 2\n"),
          std::string("dump: Kit_UnisonSpread1 32\n"), std::string("dump: Kit_PatternTrackMute16 0\n"),
          std::string("dump: FX_IdCompressorRoutingMask 65535\n")})
        EXPECT_NE(output.find(line), std::string::npos) << line;
    EXPECT_EQ(output.find("dump: Sound_Name@16 "), std::string::npos) << "sixteen sounds";
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("WARNING")));
    stopAll({editor, master, host}, master);
}

// An edit made through a host parameter lands in its stored word of that
// track's sound on the unit; a value turned on the unit comes back and moves
// the value and its host parameter.
TEST_F(HeadlessMarrowin2Engine, TheMarrowin2ModelsEditsReachTheUnitAndTheUnitsChangesComeBack)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--dump", "--set", "Sound_DrumTune@2=20480"}, EditorReady::dumped));
    const auto& editor = run.editor;
    ASSERT_TRUE(
        editor->waitForOutput(fmt::format("set: Sound_DrumTune@2 20480 through {}@2", kDrumTuneLq), kStartLimit))
        << editor->output();
    EXPECT_TRUE(waitFor(
        [&] {
            return unitReceivedParameter(kUnit,
                                         fmt::format("type=5 index=2 keyA=2 keyB={} value=20480", kDrumTuneLq));
        },
        kStartLimit))
        << fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "parameter"), "\n"));
    // In stored word 33 of track 3's sound, and nowhere else.
    EXPECT_TRUE(waitFor([&] { return unitRecords(kUnit).at({4, 2}) == wireSummaryOf(drumTuned(20480), kToWire); },
                        kStartLimit));
    EXPECT_EQ(driverhost::testing::reportedNumber(kUnit, "marrowin2ParametersApplied"), 1u);
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: Sound_DrumTune@2 20480\n"})) << editor->output();

    // Turned on the unit: stored there, notified, and the host sees it.
    driverhost::testing::expectControl(fmt::format("set-param {:x} 5 2 {} 24000", kUnit, kDrumTuneLq));
    EXPECT_TRUE(editor->waitForOutput("dump: Sound_DrumTune@2 24000\n", kStartLimit)) << editor->output();
    EXPECT_TRUE(editor->waitForOutput(
                    fmt::format("host parameter: {}@2 {:.4f}", kDrumTuneLq,
                                double(24000 - kDrumTuneMinimum) / (kDrumTuneMaximum - kDrumTuneMinimum)),
                    kStartLimit))
        << editor->output();
    stopRun(run);
}

// A kit of version 1 put on the unit and announced there comes into the
// model upgraded: its sounds, named, with arpeggiator speeds of the old
// scale that the upgrade remaps (the reader would refuse a version-1 kit,
// and warn of an old speed past its range), and no reader complains.
TEST_F(HeadlessMarrowin2Engine, AVersion1KitOnTheUnitComesUpgraded)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--dump"}, EditorReady::dumped));
    const auto& editor = run.editor;

    auto kit = testing::kit(1);
    const auto& offsets = testing::kitOffsets(1);
    for (int track = 0; track < 16; ++track)
    {
        const size_t sound = testing::kKitSounds + static_cast<size_t>(track) * offsets.soundBytes;
        kit.text(sound + testing::sound::kName, fmt::format("OLD SOUND {}", track + 1).c_str());
        kit.u8(sound + testing::sound::kArpSpeed, 17);
    }
    const auto wire = foundation::testing::expectedConversion(kit.bytes, testing::kitFieldMap(1));
    driverhost::testing::expectControl(fmt::format("record {:x} 13 0 {}", kUnit, controlHex(wire)));
    driverhost::testing::expectControl(fmt::format("notify {:x} 13 0 0 0 0", kUnit));
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: Sound_Name@0 OLD SOUND 1\n", "dump: Sound_Name@15 OLD SOUND 16\n"}))
        << editor->output() << editorLog(*editor);
    EXPECT_THAT(editor->output(), Not(HasSubstr("Not fully upgraded")));
    EXPECT_THAT(editor->output(), Not(HasSubstr("WARNING")));
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Serializer")));
    stopRun(run);
}

// Total recall against the simulated Marrowin II's session: enabling fills
// the new session from the unit and saves its image (state 2); a reopened
// project, answered "plugin", puts its own image back into the unit byte for
// byte.
TEST_F(HeadlessMarrowin2Engine, TheMarrowin2ModelsTotalRecallSavesTheUnitsImageAndPutsItBack)
{
    expectTotalRecallRoundTrip(unitArguments(), {kUnit, "marrowin2", 28}, "marrowin2-total-recall", 20000);
}

// The unit's tone on its first two inputs, in the dense frame of its 42
// channels, reaches a host at 48 kHz in blocks of 256 on "Main" at its
// level and frequency. The tone is at -12 dBFS: the engine's latency
// measurement takes a louder signal beside its pulse for another source and
// starts again.
TEST_F(HeadlessMarrowin2Engine, TheUnitsToneArrivesOnMainAtItsFrequency)
{
    constexpr double kTone = 997.0;
    constexpr double kLevel = 0.2512; // -12 dBFS
    constexpr int kBlock = 256;
    constexpr double kRate = 48000.0;
    linqora::testsupport::runTimed(3, [&] {
        EngineRun run;
        ASSERT_TRUE(startRun(run, {"--unit", fmt::format("marrowin2:{:x}", kUnit), "--tone", "997:-12"},
                             {"--host", "48000/256"}, EditorReady::streaming));
        const auto& editor = run.editor;
        const auto sounding = [](const HostSecond& s) { return s.silent == 0 && s.peak > 0.8 * kLevel; };
        ASSERT_TRUE(waitFor(
            [&] {
                const auto seconds = hostSeconds(*editor);
                return std::count_if(seconds.begin(), seconds.end(), sounding) >= 3;
            },
            kStartLimit))
            << editor->output();
        const auto seconds = hostSeconds(*editor);
        const auto first = std::find_if(seconds.begin(), seconds.end(), sounding);
        ASSERT_NE(first, seconds.end());
        // The seconds after the first that sounds: every block at the tone's
        // level, two zero crossings a period.
        for (auto s = std::next(first); s != seconds.end(); ++s)
        {
            EXPECT_EQ(s->silent, 0) << "second " << s->second << "\n" << editor->output();
            EXPECT_NEAR(s->peak, kLevel, 0.1 * kLevel) << "second " << s->second;
            if (s->seams == 0)
            {
                EXPECT_NEAR(s->crossings, 2.0 * kTone * s->blocks * kBlock / kRate, 4)
                    << "second " << s->second << "\n" << editor->output();
            }
        }
        stopRun(run);
    });
}
} // namespace linqora::marrowin2
