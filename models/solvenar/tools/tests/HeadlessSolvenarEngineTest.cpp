// The Solvenar's host, linqora-headless-solvenar, against the real engine:
// linqora-driverd serving a simulated Solvenar (or Solvenar Varn),
// linqora-engine as the master and the host's processes (the fixture, with
// its private namespaces: editor/core/testsupport). The model read, edited
// and followed through the engine, its preset slots, its total recall and
// the unit's status frames.

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "models/solvenar/model/data/ParameterTable.h"
#include "models/solvenar/model/data/StorageByteOrder.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"
#include "platform/unit/solvenar/SolvenarUnit.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace linqora::solvenar
{
namespace
{
using namespace editor_core::testing;
using linqora::testsupport::waitFor;
using unit_solvenar::SolvenarUnit;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr uint64_t kUnit = 0x5EED0B;
constexpr uint64_t kOtherUnit = 0x5EED21;
constexpr int kDriveId = 21;
constexpr int kDriveEntry = 13;
constexpr int kActiveId = 200;
constexpr int kPresetRecord = 3;
constexpr int kPresetName = 5;
constexpr int kWrite = 0x10;

std::string hexOf(const void* bytes, size_t size)
{
    std::string hex;
    for (size_t i = 0; i < size; ++i)
        hex += fmt::format("{:02X}", static_cast<const uint8_t*>(bytes)[i]);
    return hex;
}

// A host-order preset record as a read answers it: in the unit's order.
SolvenarUnit::Preset wireOf(const SolvenarUnit::Preset& host)
{
    SolvenarUnit::Preset wire{};
    Solvenar::byteSwapPresetRecord(host, wire, true);
    return wire;
}

std::pair<unsigned long long, unsigned> recordSummaryOf(const void* bytes, size_t size)
{
    return {size, byteSum(juce::MemoryBlock(bytes, size))};
}

// The host parameter a "set: ID V through HOSTID" line names.
std::string hostIdOf(const std::string& output, const std::string& identifier)
{
    const std::regex line("set: " + identifier + " -?[0-9]+ through ([^\\s]+)");
    std::smatch match;
    return std::regex_search(output, match, line) ? match[1].str() : std::string();
}

class HeadlessSolvenarEngine : public editor_core::testing::HeadlessEngineTest
{
protected:
    HeadlessSolvenarEngine() : HeadlessEngineTest({LINQORA_DRIVER_HOST, LINQORA_ENGINE, LINQORA_HEADLESS_SOLVENAR}) {}

    static std::vector<std::string> unitArguments() { return {"--unit", fmt::format("solvenar:{:x}", kUnit)}; }

    // The parameter writes of the unit's report for this kind and protocol id.
    static std::vector<std::string> parametersFor(int kind, int id)
    {
        std::vector<std::string> found;
        for (const auto& entry : driverhost::testing::reportValues(kUnit, "parameter"))
            if (entry.find(fmt::format("type={} ", kind)) == 0 && entry.find(fmt::format(" keyB={} ", id)) != std::string::npos)
                found.push_back(entry);
        return found;
    }
};
} // namespace

// The open reads the preset, the settings and the list, once each; both
// product types are found and opened the same way, and a Pembrak beside
// them is another build's. The dump holds what the three records hold.
TEST_F(HeadlessSolvenarEngine, TheOpenReadsThePresetTheSettingsAndTheListAndTheDumpHoldsThem)
{
    for (const char* key : {"solvenar", "solvenar-varn"})
    {
        SCOPED_TRACE(key);
        auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kOtherUnit), "--unit",
                                     fmt::format("{}:{:x}", key, kUnit)});
        auto master = startMaster();
        ASSERT_TRUE(host && master);
        auto editor = startEditor({"--dump"});
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->waitForOutput("dump: end", kStartLimit)) << editor->output() << editorLog(*editor);
        expectTheOpenReadsOnly(*editor, kUnit, {{3, 0}, {6, 0}, {8, 0}});
        EXPECT_TRUE(unitReadRequests(kOtherUnit).empty());
        EXPECT_EQ(lastCounts(*editor)->opened, 1);

        // The records the dump came from: the starting store.
        const SolvenarUnit unit;
        const auto records = unitRecords(kUnit);
        const auto preset = wireOf(unit.preset());
        EXPECT_EQ(records.at({3, 0}), recordSummaryOf(&preset, sizeof preset));
        const auto output = editor->output();
        for (const auto& line : {std::string("dump: Preset_Name SIMULATED PRESET\n"),
                                 fmt::format("dump: Preset_DistDrive {}\n", SolvenarUnit::kStartingDrive),
                                 fmt::format("dump: Settings_Preset {}\n", SolvenarUnit::kStartingPresetSlot),
                                 std::string("dump: Settings_Active 0\n"), std::string("dump: slot 0 SIM PRESET 0\n"),
                                 std::string("dump: slot 15 SIM PRESET 15\n")})
            EXPECT_NE(output.find(line), std::string::npos) << line;
        EXPECT_EQ(output.find("dump: slot 16 "), std::string::npos);
        // Preset words the dump shows are the unit's, each at its device number.
        const auto words = driverhost::testing::reportedText(kUnit, "solvenarPresetWords");
        for (const auto& [identifier, entry] : std::vector<std::pair<std::string, int>>{
                 {"Preset_DistCircuitSelect", 12}, {"Preset_DistDrive", 13}, {"Preset_EqualizerLow", 17},
                 {"Preset_FilterFrequency", 20}, {"Preset_FilterFrequencyPan", 45}, {"Preset_LfoDepth2", 44},
                 {"Preset_ExpressionAmountB", 53}})
        {
            const int device = Solvenar::getParameter(entry).getDeviceNumber();
            const auto word =
                static_cast<int16_t>(std::stoi(words.substr(static_cast<size_t>(device - 1) * 5, 4), nullptr, 16));
            EXPECT_THAT(output, HasSubstr(fmt::format("dump: {} {}\n", identifier, word))) << words;
        }
        EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Unhandled machine notification")));
        stopAll({editor, master, host}, master);
    }
}

// A host's edit lands once in the preset's word 2; a value turned on the
// unit moves the value and its host parameter and goes nowhere back; a
// settings value the same way.
TEST_F(HeadlessSolvenarEngine, EditsReachThePresetAndTheUnitsChangesComeBackWithoutAnEcho)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--dump", "--set", "Preset_DistDrive=16384"}, EditorReady::dumped));
    const auto& editor = run.editor;
    ASSERT_TRUE(editor->waitForOutput("set: Preset_DistDrive 16384 through ", kStartLimit)) << editor->output();
    const auto hostId = hostIdOf(editor->output(), "Preset_DistDrive");
    ASSERT_FALSE(hostId.empty()) << editor->output();
    EXPECT_TRUE(waitFor([&] { return ! parametersFor(4, kDriveId).empty(); }, kStartLimit)) << editorLog(*editor);
    EXPECT_FALSE(waitFor([&] { return parametersFor(4, kDriveId).size() > 1; }, std::chrono::milliseconds(1500)));
    EXPECT_THAT(parametersFor(4, kDriveId).at(0), HasSubstr("value=16384"));
    EXPECT_THAT(driverhost::testing::reportedText(kUnit, "solvenarPresetWords"), HasSubstr(" 4000 "));
    // Beside it only what the open's state sends: the effect's channels (7/201).
    for (const auto& entry : driverhost::testing::reportValues(kUnit, "parameter"))
        EXPECT_TRUE(entry.find(fmt::format(" keyB={} ", kDriveId)) != std::string::npos
                    || (entry.find("type=7 ") == 0 && entry.find(" keyB=201 ") != std::string::npos))
            << entry;

    // Turned on the unit.
    const auto range = Solvenar::getParameter(kDriveEntry).getRange();
    driverhost::testing::expectControl(fmt::format("set-param {:x} 4 0 {} 9000", kUnit, kDriveId));
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: Preset_DistDrive 9000\n"})) << editor->output();
    EXPECT_TRUE(editor->waitForOutput(fmt::format("host parameter: {} {:.4f}", hostId,
                                                  (9000.0 - range.minimum) / (range.maximum - range.minimum)),
                                      kStartLimit))
        << editor->output();
    driverhost::testing::expectControl(fmt::format("set-param {:x} 7 0 {} 1", kUnit, kActiveId));
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: Settings_Active 1\n"})) << editor->output();
    EXPECT_FALSE(waitFor([&] { return parametersFor(4, kDriveId).size() > 1 || ! parametersFor(7, kActiveId).empty(); },
                         std::chrono::milliseconds(1500)))
        << "nothing goes back to the unit";
    stopRun(run);
}

// The name goes as one 32-byte write of item 5; the slot commands change the
// unit's store, and its notifications bring the new list and preset in.
TEST_F(HeadlessSolvenarEngine, TheNameAndTheSlotCommandsChangeTheUnitsStore)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::vector<std::string> unitLines; // key and value of the unit's report
        std::vector<std::string> dumped;
    };
    const std::vector<Case> cases{
        {{"--set-name", "LEAD", "--store-slot", "20"},
         {"solvenarPreset: LEAD", "solvenarStoredSlots: 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 20"},
         {"dump: Preset_Name LEAD\n", "dump: slot 20 LEAD\n"}},
        {{"--load-slot", "5"},
         {"solvenarPreset: SIM PRESET 5", "solvenarPresetSlot: 5"},
         {"dump: Preset_Name SIM PRESET 5\n", "dump: Settings_Preset 5\n",
          fmt::format("dump: Preset_DistDrive {}\n", Solvenar::getParameter(kDriveEntry).getRange().defaultValue)}},
        {{"--clear"}, {"solvenarPreset: NEW PRESET"}, {"dump: Preset_Name NEW PRESET\n"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments.front());
        std::vector<std::string> arguments{"--dump"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        EngineRun run;
        ASSERT_TRUE(startRun(run, unitArguments(), arguments, EditorReady::dumped));
        const auto& editor = run.editor;
        ASSERT_TRUE(editor->waitForOutput("slot: ", kStartLimit) || editor->waitForOutput("set-name: ", kStartLimit))
            << editor->output();
        const auto report = [] {
            std::string text;
            for (const auto& line : driverhost::testing::expectControl(fmt::format("report {:x}", kUnit)).lines)
                text += line + "\n";
            return text;
        };
        EXPECT_TRUE(waitFor(
            [&] {
                const auto text = report();
                return std::all_of(c.unitLines.begin(), c.unitLines.end(),
                                   [&](const std::string& line) { return text.find(line + "\n") != std::string::npos; });
            },
            kStartLimit))
            << report();
        EXPECT_TRUE(laterDumpsShow(*editor, c.dumped)) << editor->output() << editorLog(*editor);
        if (c.arguments.front() == "--set-name")
        {
            const auto names = unitTransactions(kUnit, kWrite, kPresetName, 0);
            ASSERT_EQ(names.size(), 1u);
            EXPECT_THAT(names.front(), HasSubstr("payloadBytes=32 "));
        }
        stopRun(run);
    }
}

// Total recall: the state saved at the end keeps the preset; the preset
// changed on the unit, the saved state reopened puts the saved 142 bytes
// back byte for byte, and no preset read follows.
TEST_F(HeadlessSolvenarEngine, TheSavedStatePutsThePresetBackByteForByte)
{
    const auto folder = linqora::testsupport::familyFolder() / "solvenar-total-recall";
    std::filesystem::create_directories(folder);
    const auto saved = folder / "preset.state";
    auto host = startDriverHost(unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    {
        auto editor = startEditor({"--dump", "--set", "Preset_DistDrive=12288", "--save-state", saved.string()});
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->waitForOutput("set: Preset_DistDrive 12288", kStartLimit)) << editor->output();
        ASSERT_TRUE(laterDumpsShow(*editor, {"dump: Preset_DistDrive 12288\n"}));
        ASSERT_TRUE(waitFor([&] { return ! parametersFor(4, kDriveId).empty(); }, kStartLimit));
        editor->signal(SIGTERM);
        ASSERT_EQ(editor->waitForExit(), 0) << editor->output();
    }
    const auto savedImage = imageOfSavedState(saved, "PresetData");
    ASSERT_TRUE(savedImage);
    const juce::MemoryBlock& image = *savedImage;
    ASSERT_EQ(image.getSize(), sizeof(SolvenarUnit::Preset));
    SolvenarUnit::Preset kept{};
    std::memcpy(&kept, image.getData(), sizeof kept);
    const auto keptWire = wireOf(kept);
    EXPECT_EQ(driverhost::testing::reportedText(kUnit, "solvenarPresetRecord"), hexOf(&keptWire, sizeof keptWire));

    // Changed on the unit: another Drive and another preset.
    driverhost::testing::expectControl(fmt::format("set-param {:x} 4 0 {} 777", kUnit, kDriveId));
    driverhost::testing::expectControl(fmt::format("clear-report {:x}", kUnit));
    ASSERT_NE(driverhost::testing::reportedText(kUnit, "solvenarPresetRecord"), hexOf(&keptWire, sizeof keptWire));

    auto reopened = startEditor({"--state", saved.string()});
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(waitFor([&] { return ! unitTransactions(kUnit, kWrite, kPresetRecord, 0).empty(); }, kStartLimit))
        << editorLog(*reopened);
    EXPECT_TRUE(waitFor(
        [&] { return driverhost::testing::reportedText(kUnit, "solvenarPresetRecord") == hexOf(&keptWire, sizeof keptWire); },
        kStartLimit));
    EXPECT_THAT(unitTransactions(kUnit, kWrite, kPresetRecord, 0).front(), HasSubstr("payloadBytes=142 "));
    // The settings and the list are read. The preset is read only when the
    // unit's notification of the change above, older than the restore,
    // reached the editor after the restore and was held back: then once, and
    // the unit keeps the restored preset.
    ASSERT_TRUE(waitFor([&] { return unitReadRequests(kUnit).size() >= 2; }, kStartLimit)) << editorLog(*reopened);
    EXPECT_FALSE(waitFor([&] { return unitReadRequests(kUnit).count({3, 0}) > 1; }, std::chrono::milliseconds(1500)));
    auto reads = unitReadRequests(kUnit);
    reads.erase({3, 0});
    EXPECT_EQ(reads, (std::multiset<std::pair<int, int>>{{6, 0}, {8, 0}}));
    EXPECT_EQ(driverhost::testing::reportedText(kUnit, "solvenarPresetRecord"), hexOf(&keptWire, sizeof keptWire));
    stopAll({reopened, master, host}, master);
}

// An early save: a state restored and saved at once, before the unit opened
// or just after its opening sent the preset (and before any preset read),
// keeps the restored preset, and reopened puts it back; the restore does
// not hold the host's thread.
TEST_F(HeadlessSolvenarEngine, AStateRestoredAndSavedAtOnceKeepsItsPreset)
{
    const auto folder = linqora::testsupport::familyFolder() / "solvenar-early-save";
    std::filesystem::create_directories(folder);
    const auto first = folder / "first.state";
    const auto early = folder / "early.state";
    std::filesystem::remove(first);
    auto host = startDriverHost(unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    {
        auto editor = startEditor({"--dump", "--set", "Preset_DistDrive=12288", "--save-state", first.string()});
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(laterDumpsShow(*editor, {"dump: Preset_DistDrive 12288\n"})) << editor->output();
        ASSERT_TRUE(waitFor([&] { return ! parametersFor(4, kDriveId).empty(); }, kStartLimit));
        editor->signal(SIGTERM);
        ASSERT_EQ(editor->waitForExit(), 0) << editor->output();
    }
    const auto firstImage = imageOfSavedState(first, "PresetData");
    ASSERT_TRUE(firstImage);
    ASSERT_EQ(firstImage->getSize(), sizeof(SolvenarUnit::Preset));
    SolvenarUnit::Preset kept{};
    std::memcpy(&kept, firstImage->getData(), sizeof kept);
    const auto keptText = hexOf(&kept, sizeof kept);

    // Before each opening the value is changed on the unit, with no editor
    // open: its notification waits for the next editor and may reach it
    // after the restore. It is older than the restored preset, which the
    // unit takes, and the early save keeps the saved word.
    struct Instant
    {
        const char* what;
        std::function<bool(linqora::testsupport::ChildProcess&)> reached;
    };
    const Instant instants[] = {
        {"restored, the unit not open yet",
         [](linqora::testsupport::ChildProcess& e) { return e.waitForOutput("state restored from ", kStartLimit); }},
        {"the unit just opened",
         [&](linqora::testsupport::ChildProcess&) {
             return waitFor([&] { return ! unitTransactions(kUnit, kWrite, kPresetRecord, 0).empty(); }, kStartLimit);
         }},
    };
    for (const auto& instant : instants)
    {
        SCOPED_TRACE(instant.what);
        std::filesystem::remove(early);
        driverhost::testing::expectControl(fmt::format("set-param {:x} 4 0 {} 777", kUnit, kDriveId));
        driverhost::testing::expectControl(fmt::format("clear-report {:x}", kUnit));
        const auto begun = std::chrono::steady_clock::now();
        auto editor = startEditor({"--state", first.string(), "--save-state", early.string()});
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(instant.reached(*editor)) << editor->output() << editorLog(*editor);
        editor->signal(SIGTERM);
        ASSERT_EQ(editor->waitForExit(), 0) << editor->output();
        EXPECT_LT(std::chrono::steady_clock::now() - begun, kStartLimit);
        const auto earlyImage = imageOfSavedState(early, "PresetData");
        ASSERT_TRUE(earlyImage) << "the early save holds a preset";
        EXPECT_EQ(hexOf(earlyImage->getData(), earlyImage->getSize()), keptText) << editor->output() << editorLog(*editor);
    }

    driverhost::testing::expectControl(fmt::format("set-param {:x} 4 0 {} 777", kUnit, kDriveId));
    driverhost::testing::expectControl(fmt::format("clear-report {:x}", kUnit));
    const auto wire = wireOf(kept);
    auto reopened = startEditor({"--state", early.string()});
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(waitFor(
        [&] { return driverhost::testing::reportedText(kUnit, "solvenarPresetRecord") == hexOf(&wire, sizeof wire); },
        kStartLimit))
        << editorLog(*reopened);
    stopAll({reopened, master, host}, master);
}

// The unit's status frames reach the processor: the follower, envelope and
// LFO values move, the trigger bit comes and goes, Drive's modulation range
// opens; a footswitch pressed on the unit sets bit 3.
TEST_F(HeadlessSolvenarEngine, TheStatusFramesMoveTheRealtimeValuesAndTheFootswitchSetsBitThree)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--realtime"}, EditorReady::streaming));
    const auto& editor = run.editor;
    struct Line
    {
        int follower, envelope, lfo;
        unsigned status;
        float low, high;
    };
    const auto lines = [&] {
        std::vector<Line> parsed;
        const auto output = editor->output();
        const std::regex pattern(
            "realtime: frame [0-9]+ follower (-?[0-9]+) envelope (-?[0-9]+) lfo (-?[0-9]+) status 0x([0-9a-f]+) "
            "drive (-?[0-9.]+) (-?[0-9.]+)");
        for (auto it = std::sregex_iterator(output.begin(), output.end(), pattern); it != std::sregex_iterator(); ++it)
            parsed.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]),
                              static_cast<unsigned>(std::stoul((*it)[4], nullptr, 16)), std::stof((*it)[5]),
                              std::stof((*it)[6])});
        return parsed;
    };
    // Two seconds of frames: every value moves, the trigger shows, Drive's range opens.
    EXPECT_TRUE(waitFor(
        [&] {
            const auto seen = lines();
            const auto spread = [&](auto field) {
                const auto [low, high] = std::minmax_element(seen.begin(), seen.end(),
                                                             [&](const Line& a, const Line& b) { return field(a) < field(b); });
                return seen.empty() ? 0 : field(*high) - field(*low);
            };
            return seen.size() > 20 && spread([](const Line& l) { return l.follower; }) > 10000
                   && spread([](const Line& l) { return l.envelope; }) > 10000
                   && spread([](const Line& l) { return l.lfo; }) > 20000
                   && std::any_of(seen.begin(), seen.end(), [](const Line& l) { return (l.status & 1) != 0; })
                   && std::any_of(seen.begin(), seen.end(), [](const Line& l) { return (l.status & 1) == 0; })
                   && std::any_of(seen.begin(), seen.end(), [](const Line& l) { return l.high > 0.05f; })
                   && std::any_of(seen.begin(), seen.end(), [](const Line& l) { return l.low < -0.05f; });
        },
        kStartLimit))
        << editor->output();
    const auto before = lines();
    EXPECT_TRUE(std::none_of(before.begin(), before.end(), [](const Line& l) { return (l.status & 0x08) != 0; }));
    driverhost::testing::expectControl(fmt::format("footswitch {:x} a on", kUnit));
    EXPECT_TRUE(waitFor(
        [&] {
            const auto seen = lines();
            return std::any_of(seen.begin(), seen.end(), [](const Line& l) { return (l.status & 0x08) != 0; });
        },
        kStartLimit))
        << editor->output();
    stopRun(run);
}
} // namespace linqora::solvenar
