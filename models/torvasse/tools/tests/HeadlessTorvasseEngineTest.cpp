// The Torvasse's host, linqora-headless-torvasse, against the real engine:
// linqora-driverd serving a simulated Torvasse, linqora-engine as the master
// and the host's processes (the fixture, with its private namespaces:
// editor/core/testsupport). The model read, edited and followed through the
// engine, and its total recall.

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "models/torvasse/model/data/ProjectImage.h"
#include "models/torvasse/model/data/StorageByteOrder.h"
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
#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace linqora::torvasse
{
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace editor_core::testing;
using linqora::testsupport::waitFor;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr uint64_t kUnit = 0x5EED08;

class HeadlessTorvasseEngine : public editor_core::testing::HeadlessEngineTest
{
protected:
    HeadlessTorvasseEngine() : HeadlessEngineTest({LINQORA_DRIVER_HOST, LINQORA_ENGINE, LINQORA_HEADLESS_TORVASSE}) {}
};
} // namespace

// The open reads the unit whole, once each: the 23 reads of an open and the
// follow-ups their records ask for (the sample slots' names and waveforms,
// the names of the sample directory's entries), on the processor's job
// threads in whatever order they run. Both product types of the model are
// found, opened and read the same way.
TEST_F(HeadlessTorvasseEngine, TheTorvasseModelReadsTheWholeUnitOnOpen)
{
    for (const char* key : {"torvasse", "torvasse-varn"})
    {
        SCOPED_TRACE(key);
        EngineRun run;
        ASSERT_TRUE(startRun(run, {"--unit", fmt::format("{}:{:x}", key, kUnit)}, {}, EditorReady::streaming));
        const auto& [host, master, editor] = run;

        std::multiset<std::pair<int, int>> expected{{13, 0}, {41, 0}, {42, 0}, {24, 0}, {21, 0}, {36, 0}, {33, 0}};
        for (int bank = 0; bank < 16; ++bank)
            expected.insert({38, bank});
        ASSERT_EQ(expected.size(), 23u);
        // The three sample slots' names and waveforms; the names of the six
        // entries of the top sample directory.
        for (int n = 0; n < 3; ++n)
        {
            expected.insert({30, 0});
            expected.insert({31, 0});
        }
        for (int n = 0; n < 6; ++n)
            expected.insert({32, 0});
        expectTheOpenReadsOnly(*editor, kUnit, expected);
        EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Unhandled machine notification")));
        stopAll({editor, master, host}, master);
    }
}

// After the full read the model holds what the unit keeps: the starting
// store, and a value changed on the unit before the editor came.
TEST_F(HeadlessTorvasseEngine, TheTorvasseModelsDumpHoldsWhatTheUnitKeeps)
{
    EngineRun run;
    // Track 4's amp decay (object id 73).
    ASSERT_TRUE(startRun(run, {"--unit", fmt::format("torvasse:{:x}", kUnit)}, {"--dump"}, EditorReady::dumped,
                         {fmt::format("set-param {:x} 5 3 73 12800", kUnit)}));
    const auto& [host, master, editor] = run;
    const auto output = editor->output();
    // The tracks' default machines.
    expectStartingStoreIn(output, {0, 2, 4, 6, 7, 8, 8, 8, 9, 10, 11, 12});
    for (const char* line : {"dump: Sound_AmpDecay@3 12800\n", "dump: kit name 0 SIMULATED KIT\n",
                             "dump: kit name 3 SIM KIT 4\n", "dump: active kit 0\n"})
        EXPECT_THAT(output, HasSubstr(line));
    EXPECT_THAT(output, Not(HasSubstr("dump: kit name 4 ")));
}

// An edit made through a host parameter lands in that sound's slot on the
// unit; a value turned on the unit comes back and moves that parameter; a
// name typed for a sound goes as one sound setup record.
TEST_F(HeadlessTorvasseEngine, TheTorvasseModelsEditsReachTheUnitAndTheUnitsChangesComeBack)
{
    auto host = startDriverHost({"--unit", fmt::format("torvasse:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    const auto soundRecord = [] { return unitRecords(kUnit).at({4, 3}); };
    const auto before = soundRecord();
    auto editor = startEditor({"--dump", "--set", "Sound_AmpDecay@3=16384", "--set-name", "2=RENAMED"});
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);
    ASSERT_TRUE(editor->waitForOutput("set: Sound_AmpDecay@3 16384 through 73@3", kStartLimit)) << editor->output();
    EXPECT_TRUE(waitFor([&] { return unitReceivedParameter(kUnit, "type=5 index=3 keyA=3 keyB=73 value=16384"); },
                        kStartLimit)) << fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "parameter"), "\n"))
                     << editorLog(*editor);
    EXPECT_TRUE(waitFor([&] { return driverhost::testing::reportedNumber(kUnit, "torvasseParametersApplied") == 1; },
                        kStartLimit));
    EXPECT_NE(soundRecord(), before) << "the stored sound of track 4 holds the value";

    // The name: one 59-byte record 6 of track 3, nothing for the others.
    ASSERT_TRUE(editor->waitForOutput("set-name: 2 \"RENAMED\"", kStartLimit)) << editor->output();
    ASSERT_NO_FATAL_FAILURE(expectOneNameRecord(kUnit, 2, 12, 59)) << editorLog(*editor);
    EXPECT_EQ(driverhost::testing::reportedNumber(kUnit, "torvasseRecordsApplied"), 1u);

    // Turned on the unit: stored there, notified, and the host sees it (20000 / 32512).
    driverhost::testing::expectControl(fmt::format("set-param {:x} 5 3 73 20000", kUnit));
    EXPECT_TRUE(editor->waitForOutput("host parameter: 73@3 0.6152", kStartLimit)) << editor->output();
    EXPECT_TRUE(editor->waitForOutput("dump: Sound_AmpDecay@3 20000\n", kStartLimit)) << editor->output();
    stopAll({editor, master, host}, master);
}

// A sound of an older layout put on the unit and announced there comes into
// the model upgraded: a version-3 sound's separate flags are folded into the
// newest layout's one byte, and read back into the sound's switches.
TEST_F(HeadlessTorvasseEngine, TheTorvasseModelUpgradesAnOlderSoundTheUnitAnnounces)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, {"--unit", fmt::format("torvasse:{:x}", kUnit)}, {"--dump"}, EditorReady::dumped));
    const auto& [host, master, editor] = run;
    ASSERT_THAT(editor->output(), HasSubstr("dump: Sound_FilterEnvRestart@2 0\n"));

    Torvasse::soundStorage_v3_t sound{};
    sound.head = kSoundHeadMark;
    sound.tail = kSoundTailMark;
    sound.version = 3;
    sound.tags = 4;
    const std::string name = "OLD SOUND";
    std::copy(name.begin(), name.end(), sound.name);
    sound.machineType = 0;
    sound.chromaticFlags = 1;
    sound.envelopeRestart = 2;
    Torvasse::soundStorage_v3_t wire{};
    Torvasse::swapByteOrder(sound, wire);
    driverhost::testing::expectControl(fmt::format("record {:x} 4 2 {}", kUnit, controlHex(wire)));
    driverhost::testing::expectControl(fmt::format("notify {:x} 4 2 2 0 0", kUnit));

    const std::vector<std::string> upgraded{"dump: Sound_Name@2 OLD SOUND\n", "dump: Sound_MachineType@2 0\n",
                                            "dump: Sound_Tags@2 4\n", "dump: Sound_ChromaticEnabledSynth@2 1\n",
                                            "dump: Sound_FilterEnvRestart@2 1\n", "dump: Sound_AmpEnvRestart@2 0\n"};
    EXPECT_TRUE(laterDumpsShow(*editor, upgraded)) << editor->output() << editorLog(*editor);
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Serializer")));
    stopAll({editor, master, host}, master);
}

namespace
{
// A saved state whose total recall image is the legacy property: the old
// plug-in's bytes as the computer held them, in base 64.
bool writeLegacyState(const fs::path& from, const fs::path& to, const std::vector<uint8_t>& legacy)
{
    juce::MemoryBlock block;
    if (! juce::File(from.string()).loadFileAsData(block))
        return false;
    auto root = juce::ValueTree::readFromData(block.getData(), block.getSize());
    auto settings = root.getChildWithName("PluginSettings");
    if (! settings.isValid())
        return false;
    settings.removeProperty("TotalRecallDataCompressed", nullptr);
    settings.setProperty("TotalRecallData", juce::MemoryBlock(legacy.data(), legacy.size()).toBase64Encoding(),
                         nullptr);
    juce::MemoryOutputStream out;
    root.writeToStream(out);
    return juce::File(to.string()).replaceWithData(out.getData(), out.getDataSize());
}
} // namespace

// Total recall against the simulated Torvasse's own session: enabling fills
// the new session from the unit and saves its image; a reopened project,
// answered "plugin", puts its own image back into the unit byte for byte,
// and so does one that holds an older plug-in's image, converted.
TEST_F(HeadlessTorvasseEngine, TheTorvasseModelsTotalRecallSavesTheUnitsImageAndPutsItBack)
{
    const auto stateDirectory = linqora::testsupport::familyFolder() / "torvasse-total-recall";
    fs::create_directories(stateDirectory);
    const auto saved = stateDirectory / "enabled.state";
    const auto legacyState = stateDirectory / "legacy.state";
    fs::remove(legacyState);
    auto host = startDriverHost({"--unit", fmt::format("torvasse:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    const TotalRecallUnit session{kUnit, "torvasse", 27};
    // Stored in the plug-in's state only once compressed, which takes a
    // while for an image of two megabytes.
    const auto kept = enableTotalRecallAndSaveState(session, saved);
    ASSERT_TRUE(kept.has_value());
    const auto sections = Torvasse::projectImageSections(8);
    ASSERT_TRUE(sections.has_value());
    EXPECT_EQ(kept->getSize(), sections->imageSize);

    auto reopened = reopenAndPutTheImageBack(session, saved, *kept);
    ASSERT_NE(reopened, nullptr);
    reopened->signal(SIGTERM);
    ASSERT_EQ(reopened->waitForExit(), 0) << reopened->output();

    // The same project as an older plug-in kept it: the image in the
    // computer's byte order, its version word included.
    std::vector<uint8_t> legacy = unit::recordPattern(sections->imageSize, 7);
    const uint32_t version = 8;
    std::memcpy(legacy.data() + Torvasse::kProjectImageVersionOffset, &version, sizeof version);
    const auto converted = Torvasse::convertProjectImage(legacy, version);
    ASSERT_TRUE(converted.converted());
    const juce::MemoryBlock expected(converted.image.data(), converted.image.size());
    ASSERT_TRUE(writeLegacyState(saved, legacyState, legacy));
    auto fromLegacy = reopenAndPutTheImageBack(session, legacyState, expected);
    ASSERT_NE(fromLegacy, nullptr);
    EXPECT_THAT(editorLog(*fromLegacy), Not(HasSubstr("legacy) data")));
    stopAll({fromLegacy, master, host}, master);
}
} // namespace linqora::torvasse
