// The Quillon's host, linqora-headless-quillon, against the real engine:
// linqora-driverd serving a simulated Quillon, linqora-engine as the master
// and the host's processes (the fixture, with its private namespaces:
// editor/core/testsupport). The model read, edited and followed through the
// engine, the unit's private frames, and its total recall.

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "models/quillon/model/data/Serializer.h"
#include "models/quillon/model/data/tests/StorageFixtures.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"
#include "platform/unit/UnitRecords.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <juce_core/juce_core.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace linqora::quillon
{
namespace
{
using namespace editor_core::testing;
using linqora::testsupport::waitFor;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr uint64_t kUnit = 0x5EED0E;
// The object ids of the sound's amp volume (row 51) and the settings' global
// mode mask (row 16).
constexpr int kAmpVolumeId = 78;

// The stored position of an FX device's word in a kit image.
size_t fxWordOffset(int device)
{
    const auto at = std::find(fxWordTable.begin(), fxWordTable.end(), device);
    return 0x524 + 4 + 2 * static_cast<size_t>(at - fxWordTable.begin());
}

class HeadlessQuillonEngine : public editor_core::testing::HeadlessEngineTest
{
protected:
    HeadlessQuillonEngine() : HeadlessEngineTest({LINQORA_DRIVER_HOST, LINQORA_ENGINE, LINQORA_HEADLESS_QUILLON}) {}

    static std::vector<std::string> unitArguments() { return {"--unit", fmt::format("quillon:{:x}", kUnit)}; }
};
} // namespace

// The open reads the unit whole, once each: the settings, the kit, the
// pattern mutes, the pool, the library's eight banks, the session id and the
// top sample directory, and the follow-ups their records ask for (the four
// sample slots' information and waveforms, the names of the directory's
// entries).
TEST_F(HeadlessQuillonEngine, TheQuillonModelReadsTheWholeUnitOnOpen)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {}, EditorReady::streaming));
    const auto& editor = run.editor;
    std::multiset<std::pair<int, int>> expected{{24, 0}, {13, 0}, {42, 0}, {36, 0}, {40, 0}, {33, 0}};
    for (int bank = 0; bank < 8; ++bank)
        expected.insert({38, bank});
    for (int slot = 0; slot < 4; ++slot)
    {
        expected.insert({30, 0});
        expected.insert({31, 0});
    }
    for (int node = 0; node < 6; ++node)
        expected.insert({32, 0});
    expectTheOpenReadsOnly(*editor, kUnit, expected);
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Unhandled machine notification")));
    stopRun(run);
}

// After the full read the model holds what the unit keeps; an edit through a
// host parameter lands on the unit, a value turned on the unit comes back and
// moves that parameter, a name typed for a sound goes as one setup record.
TEST_F(HeadlessQuillonEngine, TheQuillonModelsEditsReachTheUnitAndTheUnitsChangesComeBack)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--dump", "--set", "Sound_AmpVolume@2=16384", "--set-name", "2=KICK"}, EditorReady::dumped));
    const auto& editor = run.editor;
    expectStartingStorageIn(editor->output(), 8);

    ASSERT_TRUE(editor->waitForOutput(fmt::format("set: Sound_AmpVolume@2 16384 through {}@2", kAmpVolumeId),
                                      kStartLimit))
        << editor->output();
    EXPECT_TRUE(waitFor(
        [&] {
            return unitReceivedParameter(kUnit, fmt::format("type=5 index=2 keyA=2 keyB={} value=16384", kAmpVolumeId));
        },
        kStartLimit))
        << fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "parameter"), "\n"));
    EXPECT_TRUE(waitFor([&] { return driverhost::testing::reportedNumber(kUnit, "quillonParametersApplied") >= 1; },
                        kStartLimit));

    ASSERT_TRUE(editor->waitForOutput("set-name: 2 \"KICK\"", kStartLimit)) << editor->output();
    ASSERT_NO_FATAL_FAILURE(expectOneNameRecord(kUnit, 2, 8, 49)) << editorLog(*editor);

    // Turned on the unit: stored there, notified, and the host sees it (20000 / 32512).
    driverhost::testing::expectControl(fmt::format("set-param {:x} 5 2 {} 20000", kUnit, kAmpVolumeId));
    EXPECT_TRUE(editor->waitForOutput(fmt::format("host parameter: {}@2 0.6152", kAmpVolumeId), kStartLimit))
        << editor->output();
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: Sound_AmpVolume@2 20000\n"})) << editor->output();
    stopRun(run);
}

// A sound of an older layout put on the unit and announced there comes into
// the model upgraded; a kit read while the settings make the reverb global
// keeps the settings' reverb.
TEST_F(HeadlessQuillonEngine, TheUnitsRecordsComeUpgradedAndUnderTheGlobalMask)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--dump"}, EditorReady::dumped));
    const auto& editor = run.editor;

    testing::WireImage sound(160);
    testing::putValidSound(sound, 0);
    sound.u32(0x04, 2);
    const std::string name = "OLD SOUND";
    for (size_t i = 0; i < name.size(); ++i)
        sound.u8(0x0C + i, name[i]);
    driverhost::testing::expectControl(fmt::format("record {:x} 4 1 {}", kUnit, controlHex(sound.bytes)));
    driverhost::testing::expectControl(fmt::format("notify {:x} 4 1 1 0 0", kUnit));
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: Sound_Name@1 OLD SOUND\n"})) << editor->output() << editorLog(*editor);

    // The settings make the reverb global (mask 16) and hold its values.
    auto settings = testing::validSettings();
    settings.u8(0x84D, 16);
    settings.u16(0x896, 0x0A00); // the reverb's pre-delay
    driverhost::testing::expectControl(fmt::format("record {:x} 24 0 {}", kUnit, controlHex(settings.bytes)));
    driverhost::testing::expectControl(fmt::format("notify {:x} 24 0 0 0 0", kUnit));
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: FX_ReverbPreDelay 2560\n", "dump: Settings_GlobalModeMask 16\n"}))
        << editor->output();

    // A kit with its own reverb and another name: the name comes, the reverb stays.
    auto kit = testing::validKit();
    const std::string kitName = "OTHER KIT";
    for (size_t i = 0; i < kitName.size(); ++i)
        kit.u8(0x004 + i, kitName[i]);
    kit.u16(fxWordOffset(25), 0x0100);
    kit.u16(fxWordOffset(17), 0x1100); // the delay, not global
    driverhost::testing::expectControl(fmt::format("record {:x} 13 0 {}", kUnit, controlHex(kit.bytes)));
    driverhost::testing::expectControl(fmt::format("notify {:x} 13 0 0 0 0", kUnit));
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: Kit_Name OTHER KIT\n", "dump: FX_DelayTime 4352\n"}))
        << editor->output();
    const auto output = editor->output();
    const auto last = output.rfind("dump: Kit_Name OTHER KIT");
    ASSERT_NE(last, std::string::npos);
    EXPECT_THAT(output.substr(last), HasSubstr("dump: FX_ReverbPreDelay 2560\n"));
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Serializer")));
    stopRun(run);
}

// A frame the unit sends beside its audio reaches the processor once: track
// 3 triggered, its sample's position.
TEST_F(HeadlessQuillonEngine, TheUnitsPrivateFramesAreDecodedOnce)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--realtime"}, EditorReady::streaming));
    const auto& editor = run.editor;
    std::vector<uint8_t> frame(80, 0);
    frame[0] = 0xE0;
    frame[4] = 1;    // the sequence number
    frame[9] = 0x04; // track 3's position, big-endian
    frame[10] = 0xD2;
    frame[72] = 0x04; // track 3 triggered
    frame[79] = 0xEF;
    driverhost::testing::expectControl(fmt::format("realtime {:x} {}", kUnit, controlHex(frame)));
    EXPECT_TRUE(editor->waitForOutput("realtime: frames=1 trigs=0x04 positions=0,0,1234,0,0,0,0,0", kStartLimit))
        << editor->output() << editorLog(*editor);
    EXPECT_FALSE(waitFor([&] { return editor->output().find("realtime: frames=", editor->output().find("realtime: frames=1") + 1) != std::string::npos; },
                         std::chrono::milliseconds(1000)))
        << "one frame, told once: " << editor->output();
    stopRun(run);
}

// Total recall against the simulated Quillon's session: enabling fills the
// new session from the unit and saves its image; a reopened project,
// answered "plugin", puts its own image back into the unit byte for byte.
TEST_F(HeadlessQuillonEngine, TheQuillonModelsTotalRecallSavesTheUnitsImageAndPutsItBack)
{
    expectTotalRecallRoundTrip(unitArguments(), {kUnit, "quillon", 27}, "quillon-total-recall", 20000);
}
} // namespace linqora::quillon
