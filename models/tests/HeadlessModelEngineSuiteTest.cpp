// The checks every model's host makes against the real engine, run over the
// models' rows (ModelRows.cpp): the open reads the unit whole; for the kit
// units the dump holds what the unit keeps, edits reach the unit and the
// unit's changes come back, an older record the unit announces comes
// upgraded, and total recall keeps the unit's image and puts it back. Below
// them, the few checks only one kit model has.

#include "models/tests/HeadlessModelEngineSuite.h"

#include "models/quillon/model/data/Serializer.h"
#include "models/quillon/model/data/tests/StorageFixtures.h"
#include "models/torvasse/model/data/ProjectImage.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"
#include "platform/unit/UnitRecords.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/TimedRun.h"
#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace linqora::model_tests
{
namespace
{
namespace fs = std::filesystem;
using namespace editor_core::testing;
using linqora::testsupport::waitFor;
using ::testing::HasSubstr;
using ::testing::Not;

std::string parameterWrites(uint64_t uid)
{
    return fmt::format("{}", fmt::join(driverhost::testing::reportValues(uid, "parameter"), "\n"));
}

// The value's host parameter as a host sees it, 0..1 over the value's range.
std::string hostParameterLine(const KitUnit& kit, const TrackValue& value)
{
    const double normalised = double(value.value - kit.minimum) / (kit.maximum - kit.minimum);
    return fmt::format("host parameter: {}@{} {:.4f}", kit.number, value.track, normalised);
}

std::string dumpLine(const KitUnit& kit, const TrackValue& value)
{
    return fmt::format("dump: {}@{} {}\n", kit.identifier, value.track, value.value);
}

// What a model's dump shows of a simulated unit's starting storage: the kit
// "SIMULATED KIT", track n's sound "SIM SOUND n" for each track and no more,
// with its default machine and its tags 1 << (n - 1) where the unit gives
// them, pool sounds 1..4 and library sounds 1..16 and no more, the kit slots'
// names and the kit library's kits.
void expectTheStartingStore(const std::string& dump, const KitUnit& kit)
{
    expectStartingStorageIn(dump, kit.tracks);
    if (! kit.machines.empty())
    {
        ASSERT_EQ(kit.machines.size(), static_cast<size_t>(kit.tracks));
        for (int track = 0; track < kit.tracks; ++track)
        {
            EXPECT_THAT(dump, HasSubstr(fmt::format("dump: Sound_MachineType@{} {}\n", track,
                                                    kit.machines[static_cast<size_t>(track)])));
            if (kit.tagsShown)
            {
                EXPECT_THAT(dump, HasSubstr(fmt::format("dump: Sound_Tags@{} {}\n", track, 1 << track)));
            }
        }
    }
    EXPECT_EQ(dump.find(fmt::format("dump: Sound_Name@{} ", kit.tracks)), std::string::npos)
        << kit.tracks << " sounds";
    if (kit.kitSlots > 0)
    {
        EXPECT_THAT(dump, HasSubstr("dump: kit name 0 SIMULATED KIT\n"));
        for (int slot = 1; slot < kit.kitSlots; ++slot)
            EXPECT_THAT(dump, HasSubstr(fmt::format("dump: kit name {} SIM KIT {}\n", slot, slot + 1)));
        EXPECT_THAT(dump, Not(HasSubstr(fmt::format("dump: kit name {} ", kit.kitSlots))));
        EXPECT_THAT(dump, HasSubstr("dump: active kit 0\n"));
    }
    if (kit.kitLibrary > 0)
    {
        EXPECT_THAT(dump, HasSubstr("dump: kit library 0 SIMULATED KIT\n"));
        for (int position = 1; position < kit.kitLibrary; ++position)
            EXPECT_THAT(dump, HasSubstr(fmt::format("dump: kit library {} SIM KIT {}\n", position, position + 1)));
        EXPECT_THAT(dump, Not(HasSubstr(fmt::format("dump: kit library {} ", kit.kitLibrary))));
    }
}
} // namespace

// The open reads the unit whole, once each: the open's own reads and the
// follow-ups their records ask for, on the processor's job threads in
// whatever order they run, and nothing more. Every product type of the
// model is found, opened and read the same way; another build's unit beside
// it is never opened.
TEST_P(HeadlessModelEngine, ReadsTheWholeUnitOnOpen)
{
    ASSERT_EQ(row.reads.ofTheOpen().size(), row.reads.openCount);
    for (const auto& key : row.keys)
    {
        SCOPED_TRACE(key);
        EngineRun run;
        ASSERT_TRUE(startRun(run, row.unitArguments(key), row.openDumps ? std::vector<std::string>{"--dump"}
                                                                         : std::vector<std::string>{},
                             row.openDumps ? EditorReady::dumped : EditorReady::streaming));
        const auto& editor = run.editor;
        expectTheOpenReadsOnly(*editor, row.uid, row.reads.all());
        if (row.beside)
        {
            EXPECT_TRUE(unitReadRequests(row.beside->second).empty());
        }
        const auto counts = lastCounts(*editor);
        ASSERT_TRUE(counts.has_value());
        EXPECT_EQ(counts->opened, 1);
        if (row.openDumpHolds != nullptr)
            row.openDumpHolds(editor->output(), editorLog(*editor), row.uid);
        EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Unhandled machine notification")));
        stopRun(run);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, HeadlessModelEngine, ::testing::ValuesIn(modelRows()), rowName);

// After the full read the model holds what the unit keeps: the starting
// store, and a value changed on the unit before the editor came.
TEST_P(HeadlessKitModelEngine, TheDumpHoldsWhatTheUnitKeeps)
{
    const auto& kit = *row.kit;
    EngineRun run;
    ASSERT_TRUE(startRun(run, row.unitArguments(), {"--dump"}, EditorReady::dumped,
                         {fmt::format("set-param {:x} 5 {} {} {}", row.uid, kit.changedBefore.track, kit.number,
                                      kit.changedBefore.value)}));
    const auto output = run.editor->output();
    expectTheStartingStore(output, kit);
    EXPECT_THAT(output, HasSubstr(dumpLine(kit, kit.changedBefore)));
    if (kit.dumpHolds != nullptr)
        kit.dumpHolds(output, editorLog(*run.editor), row.uid);
    stopRun(run);
}

// An edit made through a host parameter lands in that track's sound on the
// unit, and the unit applies it; a name typed for a sound goes as one sound
// setup record; a value turned on the unit comes back and moves the value
// and its host parameter.
TEST_P(HeadlessKitModelEngine, EditsReachTheUnitAndTheUnitsChangesComeBack)
{
    const auto& kit = *row.kit;
    const auto uid = row.uid;
    auto host = startDriverHost(row.unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    const auto soundRecord = [&] { return unitRecords(uid).at({4, kit.edited.track}); };
    const auto before = kit.storedSoundChanges ? soundRecord() : RecordSummary{};
    std::vector<std::string> arguments{"--dump", "--set",
                                       fmt::format("{}@{}={}", kit.identifier, kit.edited.track, kit.edited.value)};
    if (kit.name)
        arguments.insert(arguments.end(), {"--set-name", fmt::format("{}={}", kit.name->track, kit.name->text)});
    auto editor = startEditor(arguments);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);
    ASSERT_TRUE(editor->waitForOutput("full read: done", kStartLimit)) << editor->output();
    ASSERT_TRUE(editor->waitForOutput(fmt::format("set: {}@{} {} through {}@{}", kit.identifier, kit.edited.track,
                                                  kit.edited.value, kit.number, kit.edited.track),
                                      kStartLimit))
        << editor->output();
    EXPECT_TRUE(waitFor(
        [&] {
            return unitReceivedParameter(uid, fmt::format("type=5 index={0} keyA={0} keyB={1} value={2}",
                                                          kit.edited.track, kit.number, kit.edited.value));
        },
        kStartLimit))
        << parameterWrites(uid) << editorLog(*editor);
    const auto applied = [&] { return driverhost::testing::reportedNumber(uid, row.reportPrefix + "ParametersApplied"); };
    EXPECT_TRUE(waitFor([&] { return kit.onlyTheEditApplied ? applied() == 1 : applied() >= 1; }, kStartLimit))
        << applied();
    if (kit.editedSound != nullptr)
    {
        const auto expected = kit.editedSound(kit.edited.value);
        ASSERT_TRUE(expected.has_value()) << "the row's edited sound";
        EXPECT_TRUE(waitFor([&] { return soundRecord() == *expected; }, kStartLimit));
        EXPECT_EQ(applied(), 1u);
    }
    if (kit.storedSoundChanges)
    {
        EXPECT_NE(soundRecord(), before) << "the stored sound of the track holds the value";
    }
    std::vector<std::string> edited{dumpLine(kit, kit.edited)};
    edited.insert(edited.end(), kit.editAlsoShows.begin(), kit.editAlsoShows.end());
    EXPECT_TRUE(laterDumpsShow(*editor, edited)) << editor->output();

    // The name: one sound setup record of the track, nothing for the others.
    if (kit.name)
    {
        ASSERT_TRUE(editor->waitForOutput(fmt::format("set-name: {} \"{}\"", kit.name->track, kit.name->text),
                                          kStartLimit))
            << editor->output();
        ASSERT_NO_FATAL_FAILURE(expectOneNameRecord(uid, kit.name->track, kit.tracks, kit.name->recordBytes))
            << editorLog(*editor);
        EXPECT_EQ(driverhost::testing::reportedNumber(uid, row.reportPrefix + "RecordsApplied"), 1u);
    }

    // Turned on the unit: stored there, notified, and the host sees it.
    driverhost::testing::expectControl(
        fmt::format("set-param {:x} 5 {} {} {}", uid, kit.turned.track, kit.number, kit.turned.value));
    EXPECT_TRUE(laterDumpsShow(*editor, {dumpLine(kit, kit.turned)})) << editor->output();
    EXPECT_TRUE(editor->waitForOutput(hostParameterLine(kit, kit.turned), kStartLimit)) << editor->output();
    stopAll({editor, master, host}, master);
}

// A record of an older layout put on the unit and announced there comes into
// the model upgraded, and no reader complains.
TEST_P(HeadlessKitModelEngine, AnOlderRecordTheUnitAnnouncesComesUpgraded)
{
    const auto& kit = *row.kit;
    ASSERT_NE(kit.olderRecord, nullptr);
    EngineRun run;
    ASSERT_TRUE(startRun(run, row.unitArguments(), {"--dump"}, EditorReady::dumped));
    const auto& editor = run.editor;
    if (! kit.beforeUpgrade.empty())
    {
        ASSERT_THAT(editor->output(), HasSubstr(kit.beforeUpgrade));
    }
    const auto older = kit.olderRecord();
    driverhost::testing::expectControl(fmt::format("record {:x} {} {} {}", row.uid, older.type, older.index, older.hex));
    driverhost::testing::expectControl(
        fmt::format("notify {:x} {} {} {} 0 0", row.uid, older.type, older.index, older.index));
    EXPECT_TRUE(laterDumpsShow(*editor, older.upgraded)) << editor->output() << editorLog(*editor);
    std::vector<std::string> quiet{"Serializer", "Not fully upgraded"};
    quiet.insert(quiet.end(), kit.quietWords.begin(), kit.quietWords.end());
    for (const auto& word : quiet)
    {
        EXPECT_THAT(editor->output(), Not(HasSubstr(word)));
        EXPECT_THAT(editorLog(*editor), Not(HasSubstr(word)));
    }
    stopRun(run);
}

// Total recall against the simulated unit's own session: enabling fills the
// new session from the unit and saves its image; after the unit's image has
// changed, a reopened project, answered "plugin", puts its own image back
// into the unit byte for byte.
TEST_P(HeadlessKitModelEngine, TotalRecallSavesTheUnitsImageAndPutsItBack)
{
    const auto& kit = *row.kit;
    const auto stateDirectory = linqora::testsupport::familyFolder() / kit.recallFolder;
    fs::create_directories(stateDirectory);
    const auto saved = stateDirectory / "enabled.state";
    auto host = startDriverHost(row.unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    const TotalRecallUnit session{row.uid, row.reportPrefix, kit.imageType};
    const auto kept = enableTotalRecallAndSaveState(session, saved);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->getSize(), kit.imageBytes);
    if (kit.imagePattern)
    {
        // The unit's starting image, byte for byte.
        const auto starting = unit::recordPattern(kit.imageBytes, *kit.imagePattern);
        EXPECT_EQ(*kept, juce::MemoryBlock(starting.data(), starting.size()));
    }
    auto reopened = reopenAndPutTheImageBack(session, saved, *kept);
    ASSERT_NE(reopened, nullptr);
    stopAll({reopened, master, host}, master);
}

// The kit models' rows; the Torvasse's image is its project image's size.
std::vector<ModelRow> kitRowsWithImages()
{
    auto rows = kitModelRows();
    for (auto& row : rows)
        if (row.name == "Torvasse")
        {
            const auto sections = torvasse::Torvasse::projectImageSections(8);
            row.kit->imageBytes = sections ? sections->imageSize : 0;
        }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Models, HeadlessKitModelEngine, ::testing::ValuesIn(kitRowsWithImages()), rowName);

namespace
{
class HeadlessQuillonEngine : public HeadlessModelEngineTest
{
protected:
    HeadlessQuillonEngine() : HeadlessModelEngineTest(modelRow("Quillon")) {}
};

class HeadlessQuillon2Engine : public HeadlessModelEngineTest
{
protected:
    HeadlessQuillon2Engine() : HeadlessModelEngineTest(modelRow("Quillon2")) {}
};

class HeadlessTorvasseEngine : public HeadlessModelEngineTest
{
protected:
    HeadlessTorvasseEngine() : HeadlessModelEngineTest(modelRow("Torvasse")) {}
};

class HeadlessMarrowin2Engine : public HeadlessModelEngineTest
{
protected:
    HeadlessMarrowin2Engine() : HeadlessModelEngineTest(modelRow("Marrowin2")) {}
};

// The stored position of an FX device's word in a Quillon's kit image.
size_t quillonFxWordOffset(int device)
{
    const auto at = std::find(quillon::fxWordTable.begin(), quillon::fxWordTable.end(), device);
    return 0x524 + 4 + 2 * static_cast<size_t>(at - quillon::fxWordTable.begin());
}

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

// A kit read while the settings make the reverb global keeps the settings'
// reverb: the kit's name comes, its reverb stays.
TEST_F(HeadlessQuillonEngine, AKitReadUnderTheGlobalMaskKeepsTheSettingsReverb)
{
    const auto uid = row.uid;
    EngineRun run;
    ASSERT_TRUE(startRun(run, row.unitArguments(), {"--dump"}, EditorReady::dumped));
    const auto& editor = run.editor;

    // The settings make the reverb global (mask 16) and hold its values.
    auto settings = quillon::testing::validSettings();
    settings.u8(0x84D, 16);
    settings.u16(0x896, 0x0A00); // the reverb's pre-delay
    driverhost::testing::expectControl(fmt::format("record {:x} 24 0 {}", uid, controlHex(settings.bytes)));
    driverhost::testing::expectControl(fmt::format("notify {:x} 24 0 0 0 0", uid));
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: FX_ReverbPreDelay 2560\n", "dump: Settings_GlobalModeMask 16\n"}))
        << editor->output();

    // A kit with its own reverb and another name: the name comes, the reverb stays.
    auto kit = quillon::testing::validKit();
    const std::string kitName = "OTHER KIT";
    for (size_t i = 0; i < kitName.size(); ++i)
        kit.u8(0x004 + i, kitName[i]);
    kit.u16(quillonFxWordOffset(25), 0x0100);
    kit.u16(quillonFxWordOffset(17), 0x1100); // the delay, not global
    driverhost::testing::expectControl(fmt::format("record {:x} 13 0 {}", uid, controlHex(kit.bytes)));
    driverhost::testing::expectControl(fmt::format("notify {:x} 13 0 0 0 0", uid));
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
    ASSERT_TRUE(startRun(run, row.unitArguments(), {"--realtime"}, EditorReady::streaming));
    const auto& editor = run.editor;
    std::vector<uint8_t> frame(80, 0);
    frame[0] = 0xE0;
    frame[4] = 1;    // the sequence number
    frame[9] = 0x04; // track 3's position, big-endian
    frame[10] = 0xD2;
    frame[72] = 0x04; // track 3 triggered
    frame[79] = 0xEF;
    driverhost::testing::expectControl(fmt::format("realtime {:x} {}", row.uid, controlHex(frame)));
    EXPECT_TRUE(editor->waitForOutput("realtime: frames=1 trigs=0x04 positions=0,0,1234,0,0,0,0,0", kStartLimit))
        << editor->output() << editorLog(*editor);
    EXPECT_FALSE(waitFor(
        [&] {
            return editor->output().find("realtime: frames=", editor->output().find("realtime: frames=1") + 1)
                   != std::string::npos;
        },
        std::chrono::milliseconds(1000)))
        << "one frame, told once: " << editor->output();
    stopRun(run);
}

// A packet the unit sends beside its audio reaches the processor: its
// trigger bit 0 lights track 1.
TEST_F(HeadlessQuillon2Engine, TheUnitsPrivatePacketsLightTheirTracks)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, row.unitArguments(), {"--realtime"}, EditorReady::streaming));
    const auto& editor = run.editor;
    std::vector<uint8_t> packet(80, 0);
    packet[0] = 0xE0;
    packet[4] = 1;     // the packet counter
    packet[74] = 0x01; // the trigger mask, big-endian: track 1
    packet[79] = 0xEF;
    driverhost::testing::expectControl(fmt::format("realtime {:x} {}", row.uid, controlHex(packet)));
    EXPECT_TRUE(editor->waitForOutput("trigs=0x0001 lit=1 ", kStartLimit)) << editor->output() << editorLog(*editor);
    stopRun(run);
}

// A project that holds an older plug-in's image (the image in the
// computer's byte order, its version word included), reopened and answered
// "plugin", puts it back into the unit converted.
TEST_F(HeadlessTorvasseEngine, TheTorvasseModelsTotalRecallPutsAnOlderPluginsImageBack)
{
    const auto stateDirectory = linqora::testsupport::familyFolder() / "torvasse-total-recall";
    fs::create_directories(stateDirectory);
    const auto saved = stateDirectory / "enabled.state";
    const auto legacyState = stateDirectory / "legacy.state";
    fs::remove(legacyState);
    auto host = startDriverHost(row.unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    const TotalRecallUnit session{row.uid, row.reportPrefix, row.kit->imageType};
    // Stored in the plug-in's state only once compressed, which takes a
    // while for an image of two megabytes.
    const auto kept = enableTotalRecallAndSaveState(session, saved);
    ASSERT_TRUE(kept.has_value());
    const auto sections = torvasse::Torvasse::projectImageSections(8);
    ASSERT_TRUE(sections.has_value());
    EXPECT_EQ(kept->getSize(), sections->imageSize);

    std::vector<uint8_t> legacy = unit::recordPattern(sections->imageSize, 7);
    const uint32_t version = 8;
    std::memcpy(legacy.data() + torvasse::Torvasse::kProjectImageVersionOffset, &version, sizeof version);
    const auto converted = torvasse::Torvasse::convertProjectImage(legacy, version);
    ASSERT_TRUE(converted.converted());
    const juce::MemoryBlock expected(converted.image.data(), converted.image.size());
    ASSERT_TRUE(writeLegacyState(saved, legacyState, legacy));
    auto fromLegacy = reopenAndPutTheImageBack(session, legacyState, expected);
    ASSERT_NE(fromLegacy, nullptr);
    EXPECT_THAT(editorLog(*fromLegacy), Not(HasSubstr("legacy) data")));
    stopAll({fromLegacy, master, host}, master);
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
        // The tone's unit alone on the bus.
        const std::vector<std::string> arguments{"--unit", fmt::format("{}:{:x}", row.keys.front(), row.uid), "--tone",
                                                 "997:-12"};
        ASSERT_TRUE(startRun(run, arguments, {"--host", "48000/256"}, EditorReady::streaming));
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
} // namespace linqora::model_tests
