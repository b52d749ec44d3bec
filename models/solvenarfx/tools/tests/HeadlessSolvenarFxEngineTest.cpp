// The +FX's host, linqora-headless-solvenarfx, against the real engine:
// linqora-driverd serving a simulated Solvenar +FX, linqora-engine as the
// master and the host's processes (the fixture, with its private
// namespaces: editor/core/testsupport). The model read, edited and followed
// through the engine, its preset slots, its effect routing, its total
// recall and the unit's realtime blocks.

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "models/solvenarfx/model/data/ParameterTable.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/solvenarfx/SolvenarFxUnit.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace linqora::solvenarfx
{
namespace
{
using namespace editor_core::testing;
using linqora::testsupport::waitFor;
using unit_solvenarfx::SolvenarFxUnit;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr uint64_t kUnit = 0x5EED36;
constexpr uint64_t kSolvenarBeside = 0x5EED11;
constexpr int kChorusSpeedNumber = 331;
constexpr int kChorusSpeedEntry = 89;
constexpr int kMidiChannelMainNumber = 108;
constexpr int kPresetRecord = 3;
constexpr int kPresetName = 5;
constexpr int kWrite = 0x10;
const std::multiset<std::pair<int, int>> kOpenReads{{3, 0}, {6, 0}, {9, 0}, {8, 0}};

// A report's preset word (words 1..127, four hexadecimal digits each).
int16_t reportedWord(int word)
{
    const auto words = driverhost::testing::reportedText(kUnit, "solvenarfxPresetWords");
    return static_cast<int16_t>(std::stoi(words.substr(static_cast<size_t>(word - 1) * 5, 4), nullptr, 16));
}

// The host parameter a "set: ID V through HOSTID" line names.
std::string hostIdOf(const std::string& output, const std::string& identifier)
{
    const std::regex line("set: " + identifier + " -?[0-9]+ through ([^\\s]+)");
    std::smatch match;
    return std::regex_search(output, match, line) ? match[1].str() : std::string();
}

std::string reportOf(uint64_t uid)
{
    std::string text;
    for (const auto& line : driverhost::testing::expectControl(fmt::format("report {:x}", uid)).lines)
        text += line + "\n";
    return text;
}

class HeadlessSolvenarFxEngine : public editor_core::testing::HeadlessEngineTest
{
protected:
    HeadlessSolvenarFxEngine() : HeadlessEngineTest({LINQORA_DRIVER_HOST, LINQORA_ENGINE, LINQORA_HEADLESS_SOLVENARFX})
    {
    }

    static std::vector<std::string> unitArguments() { return {"--unit", fmt::format("solvenarfx:{:x}", kUnit)}; }

    // The parameter writes of the unit's report for this kind and number.
    static std::vector<std::string> parametersFor(int kind, int number)
    {
        std::vector<std::string> found;
        for (const auto& entry : driverhost::testing::reportValues(kUnit, "parameter"))
            if (entry.find(fmt::format("type={} ", kind)) == 0 &&
                entry.find(fmt::format(" keyB={} ", number)) != std::string::npos)
                found.push_back(entry);
        return found;
    }

    // Until the unit's report holds every line (key and value), or the limit.
    static bool reportShows(const std::vector<std::string>& lines)
    {
        return waitFor(
            [&] {
                const auto text = reportOf(kUnit);
                return std::all_of(lines.begin(), lines.end(),
                                   [&](const std::string& line) { return text.find(line + "\n") != std::string::npos; });
            },
            kStartLimit);
    }
};
} // namespace

// The open reads the preset, the settings, the routing and the list, once
// each; a Solvenar beside it on the bus is another build's. The dump holds
// what the four records hold.
TEST_F(HeadlessSolvenarFxEngine, TheOpenReadsTheFourRecordsAndTheDumpHoldsThem)
{
    auto host = startDriverHost({"--unit", fmt::format("solvenar:{:x}", kSolvenarBeside), "--unit",
                                 fmt::format("solvenarfx:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor({"--dump"});
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->waitForOutput("dump: end", kStartLimit)) << editor->output() << editorLog(*editor);
    expectTheOpenReadsOnly(*editor, kUnit, kOpenReads);
    EXPECT_TRUE(unitReadRequests(kSolvenarBeside).empty());
    EXPECT_EQ(lastCounts(*editor)->opened, 1);

    const SolvenarFxUnit unit;
    const auto& preset = unit.presetRecord();
    EXPECT_EQ(unitRecords(kUnit).at({3, 0}), (std::pair<unsigned long long, unsigned>{
                                                 sizeof preset, byteSum(juce::MemoryBlock(&preset, sizeof preset))}));
    const auto output = editor->output();
    std::vector<std::string> expected{
        "dump: Preset_Name SIMULATED FX\n", fmt::format("dump: Settings_Preset {}\n", SolvenarFxUnit::kStartingPresetSlot),
        "dump: Preset_EffectMuteMask 247\n", "dump: slot 0 SIM FX 0\n", "dump: slot 15 SIM FX 15\n"};
    // The chain as the unit keeps it; slots 9 and 10 at their parameters' bound.
    const int chain[] = {4, 0, 1, 2, 3, 5, 6, 7, 7, 7};
    for (int position = 1; position <= 10; ++position)
        expected.push_back(fmt::format("dump: Preset_EffectSlot{} {}\n", position, chain[position - 1]));
    // Values the dump shows are the unit's words.
    expected.push_back(fmt::format("dump: Preset_ChorusSpeed {}\n", reportedWord(73)));
    expected.push_back(fmt::format("dump: Preset_DistDrive {}\n", reportedWord(3)));
    for (const auto& line : expected)
        EXPECT_NE(output.find(line), std::string::npos) << line;
    EXPECT_EQ(output.find("dump: slot 16 "), std::string::npos);
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Unhandled machine notification")));
    stopAll({editor, master, host}, master);
}

// A host's edit lands once in the preset's word 73; a value turned on the
// unit moves the value and its host parameter and goes nowhere back; a
// settings value the same way.
TEST_F(HeadlessSolvenarFxEngine, EditsReachThePresetAndTheUnitsChangesComeBackWithoutAnEcho)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--dump", "--set", "Preset_ChorusSpeed=16384"}, EditorReady::dumped));
    const auto& editor = run.editor;
    ASSERT_TRUE(editor->waitForOutput("set: Preset_ChorusSpeed 16384 through ", kStartLimit)) << editor->output();
    const auto hostId = hostIdOf(editor->output(), "Preset_ChorusSpeed");
    ASSERT_FALSE(hostId.empty()) << editor->output();
    EXPECT_TRUE(waitFor([&] { return ! parametersFor(4, kChorusSpeedNumber).empty(); }, kStartLimit))
        << editorLog(*editor);
    EXPECT_FALSE(waitFor([&] { return parametersFor(4, kChorusSpeedNumber).size() > 1; },
                         std::chrono::milliseconds(1500)));
    EXPECT_THAT(parametersFor(4, kChorusSpeedNumber).at(0), HasSubstr("value=16384"));
    EXPECT_EQ(reportedWord(73), 16384);

    const auto range = Solvenar::getParameter(kChorusSpeedEntry).getRange();
    driverhost::testing::expectControl(fmt::format("set-param {:x} 4 0 {} 9000", kUnit, kChorusSpeedNumber));
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: Preset_ChorusSpeed 9000\n"})) << editor->output();
    EXPECT_TRUE(editor->waitForOutput(fmt::format("host parameter: {} {:.4f}", hostId,
                                                  (9000.0 - range.minimum) / (range.maximum - range.minimum)),
                                      kStartLimit))
        << editor->output();
    driverhost::testing::expectControl(fmt::format("set-param {:x} 7 0 {} 5", kUnit, kMidiChannelMainNumber));
    EXPECT_TRUE(laterDumpsShow(*editor, {"dump: Settings_MidiChannelMain 5\n"})) << editor->output();
    EXPECT_FALSE(waitFor(
        [&] {
            return parametersFor(4, kChorusSpeedNumber).size() > 1 || ! parametersFor(7, kMidiChannelMainNumber).empty();
        },
        std::chrono::milliseconds(1500)))
        << "nothing goes back to the unit";
    stopRun(run);
}

// The name goes as one 32-byte write of item 5; the slot commands and the
// routing change the unit's store, and its notifications bring the new list,
// preset and chain in.
TEST_F(HeadlessSolvenarFxEngine, TheNameTheSlotCommandsAndTheRoutingChangeTheUnitsStore)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::vector<std::string> unitLines; // key and value of the unit's report
        std::vector<std::string> dumped;
    };
    std::vector<std::string> routed{"dump: Preset_EffectMuteMask 119\n"};
    const int chain[] = {4, 0, 1, 2, 3, 5, 6, 7, 7, 7};
    for (int position = 1; position <= 10; ++position)
        routed.push_back(fmt::format("dump: Preset_EffectSlot{} {}\n", position, chain[position - 1]));
    const std::vector<Case> cases{
        {{"--set-name", "LEAD", "--store-slot", "300"},
         {"solvenarfxPreset: LEAD", "solvenarfxStoredSlots: 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 300"},
         {"dump: Preset_Name LEAD\n", "dump: slot 300 LEAD\n"}},
        {{"--load-slot", "5"},
         {"solvenarfxPreset: SIM FX 5", "solvenarfxPresetSlot: 5"},
         {"dump: Preset_Name SIM FX 5\n", "dump: Settings_Preset 5\n"}},
        {{"--clear"}, {"solvenarfxPreset: NEW PRESET"}, {"dump: Preset_Name NEW PRESET\n"}},
        {{"--send-routing", "040001020305060708090077"}, {"solvenarfxRouting: 4 0 1 2 3 5 6 7 8 9 mask 0x0077"}, routed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments.front());
        std::vector<std::string> arguments{"--dump"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        EngineRun run;
        ASSERT_TRUE(startRun(run, unitArguments(), arguments, EditorReady::dumped));
        const auto& editor = run.editor;
        EXPECT_TRUE(reportShows(c.unitLines)) << reportOf(kUnit);
        EXPECT_TRUE(laterDumpsShow(*editor, c.dumped)) << editor->output() << editorLog(*editor);
        if (c.arguments.front() == "--set-name")
        {
            const auto names = unitTransactions(kUnit, kWrite, kPresetName, 0);
            ASSERT_EQ(names.size(), 1u);
            EXPECT_THAT(names.front(), HasSubstr("payloadBytes=32 "));
        }
        if (c.arguments.front() == "--send-routing")
        {
            // The preset's words 116..126 hold it, and notification 9 read it back.
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ(reportedWord(116 + i), (std::vector<int>{4, 0, 1, 2, 3, 5, 6, 7, 8, 9})[static_cast<size_t>(i)]);
            EXPECT_EQ(reportedWord(126), 0x0077);
            EXPECT_TRUE(waitFor([&] { return unitReadRequests(kUnit).count({9, 0}) == 2; }, kStartLimit));
        }
        stopRun(run);
    }
}

// Total recall: the state saved at the end keeps the preset; the preset
// changed on the unit, the saved state reopened puts the saved 304 bytes
// back byte for byte, and no preset read follows.
TEST_F(HeadlessSolvenarFxEngine, TheSavedStatePutsThePresetBackByteForByte)
{
    const auto folder = linqora::testsupport::familyFolder() / "solvenarfx-total-recall";
    std::filesystem::create_directories(folder);
    const auto saved = folder / "preset.state";
    auto host = startDriverHost(unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    {
        auto editor = startEditor({"--dump", "--set", "Preset_ChorusSpeed=12288", "--save-state", saved.string()});
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->waitForOutput("set: Preset_ChorusSpeed 12288", kStartLimit)) << editor->output();
        ASSERT_TRUE(laterDumpsShow(*editor, {"dump: Preset_ChorusSpeed 12288\n"}));
        ASSERT_TRUE(waitFor([&] { return ! parametersFor(4, kChorusSpeedNumber).empty(); }, kStartLimit));
        editor->signal(SIGTERM);
        ASSERT_EQ(editor->waitForExit(), 0) << editor->output();
    }
    const auto savedImage = imageOfSavedState(saved, "PresetData");
    ASSERT_TRUE(savedImage);
    const juce::MemoryBlock& image = *savedImage;
    ASSERT_EQ(image.getSize(), sizeof(Preset_storage_container));
    const auto kept = unit::hexText(image.getData(), image.getSize());
    // The image is the editor's preset: the edit in word 73 (big-endian after
    // the header and the name), the chain as its parameters hold it.
    const auto* bytes = static_cast<const uint8_t*>(image.getData());
    EXPECT_EQ(unit::bigEndian16(bytes + 16 + 32 + 2 * 73), 12288);

    // Changed on the unit.
    driverhost::testing::expectControl(fmt::format("set-param {:x} 4 0 {} 777", kUnit, kChorusSpeedNumber));
    driverhost::testing::expectControl(fmt::format("clear-report {:x}", kUnit));
    ASSERT_NE(driverhost::testing::reportedText(kUnit, "solvenarfxPresetRecord"), kept);

    auto reopened = startEditor({"--state", saved.string()});
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(waitFor([&] { return ! unitTransactions(kUnit, kWrite, kPresetRecord, 0).empty(); }, kStartLimit))
        << editorLog(*reopened);
    EXPECT_TRUE(waitFor([&] { return driverhost::testing::reportedText(kUnit, "solvenarfxPresetRecord") == kept; },
                        kStartLimit));
    EXPECT_THAT(unitTransactions(kUnit, kWrite, kPresetRecord, 0).front(), HasSubstr("payloadBytes=304 "));
    // The settings, the routing and the list are read. The preset is read only when the
    // unit's notification of the change above, older than the restore,
    // reached the editor after the restore and was held back: then once, and
    // the unit keeps the restored preset.
    ASSERT_TRUE(waitFor([&] { return unitReadRequests(kUnit).size() >= 3; }, kStartLimit)) << editorLog(*reopened);
    EXPECT_FALSE(waitFor([&] { return unitReadRequests(kUnit).count({3, 0}) > 1; }, std::chrono::milliseconds(1500)));
    auto reads = unitReadRequests(kUnit);
    reads.erase({3, 0});
    EXPECT_EQ(reads, (std::multiset<std::pair<int, int>>{{6, 0}, {9, 0}, {8, 0}}));
    EXPECT_EQ(driverhost::testing::reportedText(kUnit, "solvenarfxPresetRecord"), kept);
    stopAll({reopened, master, host}, master);
}

// Total recall of the chain: a chain the unit holds, its starting one (8 and
// 9 at positions 9 and 10) or a reordered one, saved with the state is the
// unit's record byte for byte, and a fresh unit given the state holds that
// chain and that record again.
TEST_F(HeadlessSolvenarFxEngine, ASavedChainComesBackOnAFreshUnitByteForByte)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> edits;
        std::string maskLine;
    };
    const std::vector<Case> cases{
        {"the starting chain", {}, "dump: Preset_EffectMuteMask 247\n"},
        {"reordered as the chain tab sends it", {"--send-routing", "0706050403020100000000f5"},
         "dump: Preset_EffectMuteMask 245\n"},
        {"reordered, positions 9 and 10 kept", {"--send-routing", "010203040506070008090033"},
         "dump: Preset_EffectMuteMask 51\n"},
    };
    const auto folder = linqora::testsupport::familyFolder() / "solvenarfx-chain-recall";
    std::filesystem::create_directories(folder);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto saved = folder / "chain.state";
        std::filesystem::remove(saved);
        std::string routing;
        std::string record;
        {
            auto host = startDriverHost(unitArguments());
            auto master = startMaster();
            ASSERT_TRUE(host && master);
            std::vector<std::string> arguments{"--dump", "--save-state", saved.string()};
            arguments.insert(arguments.end(), c.edits.begin(), c.edits.end());
            auto editor = startEditor(arguments);
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(editor->waitForOutput("dump: end", kStartLimit)) << editor->output();
            // A routing sent is read back after the unit's notification.
            if (! c.edits.empty())
                ASSERT_TRUE(waitFor([&] { return unitReadRequests(kUnit).count({9, 0}) == 2; }, kStartLimit));
            if (c.edits.empty())
                ASSERT_THAT(editor->output(), HasSubstr(c.maskLine));
            else
                ASSERT_TRUE(laterDumpsShow(*editor, {c.maskLine})) << editor->output();
            routing = driverhost::testing::reportedText(kUnit, "solvenarfxRouting");
            record = driverhost::testing::reportedText(kUnit, "solvenarfxPresetRecord");
            editor->signal(SIGTERM);
            ASSERT_EQ(editor->waitForExit(), 0) << editor->output();
            stopAll({master, host}, master);
        }
        const auto image = imageOfSavedState(saved, "PresetData");
        ASSERT_TRUE(image);
        EXPECT_EQ(unit::hexText(image->getData(), image->getSize()), record) << "the saved image is the unit's record";

        auto host = startDriverHost(unitArguments());
        auto master = startMaster();
        ASSERT_TRUE(host && master);
        auto reopened = startEditor({"--state", saved.string()});
        ASSERT_NE(reopened, nullptr);
        EXPECT_TRUE(waitFor([&] { return ! unitTransactions(kUnit, kWrite, kPresetRecord, 0).empty(); }, kStartLimit))
            << editorLog(*reopened);
        EXPECT_TRUE(waitFor(
            [&] {
                return driverhost::testing::reportedText(kUnit, "solvenarfxRouting") == routing
                       && driverhost::testing::reportedText(kUnit, "solvenarfxPresetRecord") == record;
            },
            kStartLimit))
            << routing << " / " << driverhost::testing::reportedText(kUnit, "solvenarfxRouting");
        stopAll({reopened, master, host}, master);
    }
}

// An early save: a state restored and saved at once, before the unit's
// preset was read, keeps the restored preset, and reopened puts it back;
// the restore does not hold the host's thread.
TEST_F(HeadlessSolvenarFxEngine, AStateRestoredAndSavedAtOnceKeepsItsPreset)
{
    const auto folder = linqora::testsupport::familyFolder() / "solvenarfx-early-save";
    std::filesystem::create_directories(folder);
    const auto first = folder / "first.state";
    const auto early = folder / "early.state";
    std::filesystem::remove(first);
    std::filesystem::remove(early);
    auto host = startDriverHost(unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    {
        auto editor = startEditor({"--dump", "--set", "Preset_ChorusSpeed=12288", "--save-state", first.string()});
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(laterDumpsShow(*editor, {"dump: Preset_ChorusSpeed 12288\n"})) << editor->output();
        ASSERT_TRUE(waitFor([&] { return ! parametersFor(4, kChorusSpeedNumber).empty(); }, kStartLimit));
        editor->signal(SIGTERM);
        ASSERT_EQ(editor->waitForExit(), 0) << editor->output();
    }
    const auto firstImage = imageOfSavedState(first, "PresetData");
    ASSERT_TRUE(firstImage);
    const auto kept = unit::hexText(firstImage->getData(), firstImage->getSize());

    // The state is restored and saved at once: before the unit opened, and
    // just after its opening sent the preset.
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
        driverhost::testing::expectControl(fmt::format("set-param {:x} 4 0 {} 777", kUnit, kChorusSpeedNumber));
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
        EXPECT_EQ(unit::hexText(earlyImage->getData(), earlyImage->getSize()), kept) << editor->output() << editorLog(*editor);
    }

    driverhost::testing::expectControl(fmt::format("set-param {:x} 4 0 {} 777", kUnit, kChorusSpeedNumber));
    driverhost::testing::expectControl(fmt::format("clear-report {:x}", kUnit));
    ASSERT_NE(driverhost::testing::reportedText(kUnit, "solvenarfxPresetRecord"), kept);
    auto reopened = startEditor({"--state", early.string()});
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(waitFor([&] { return driverhost::testing::reportedText(kUnit, "solvenarfxPresetRecord") == kept; },
                        kStartLimit))
        << editorLog(*reopened);
    stopAll({reopened, master, host}, master);
}

// The unit's realtime blocks reach the processor: the LFOs' live values,
// the gain reduction and the bass samples move, the trigger bit comes and
// goes, Drive's modulation range opens both ways; a footswitch pressed on
// the unit sets bit 3.
TEST_F(HeadlessSolvenarFxEngine, TheRealtimeBlocksMoveTheValuesAndTheFootswitchSetsBitThree)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, unitArguments(), {"--realtime"}, EditorReady::streaming));
    const auto& editor = run.editor;
    struct Line
    {
        long lfo[3];
        unsigned status;
        long gain, bassA, bassB;
        float low, high;
    };
    const auto lines = [&] {
        std::vector<Line> parsed;
        const auto output = editor->output();
        const std::regex pattern("realtime: lfo (-?[0-9]+) (-?[0-9]+) (-?[0-9]+) status 0x([0-9a-f]+) gain (-?[0-9]+) "
                                 "bass (-?[0-9]+) (-?[0-9]+) drive (-?[0-9.]+) (-?[0-9.]+)");
        for (auto it = std::sregex_iterator(output.begin(), output.end(), pattern); it != std::sregex_iterator(); ++it)
            parsed.push_back({{std::stol((*it)[1]), std::stol((*it)[2]), std::stol((*it)[3])},
                              static_cast<unsigned>(std::stoul((*it)[4], nullptr, 16)),
                              std::stol((*it)[5]),
                              std::stol((*it)[6]),
                              std::stol((*it)[7]),
                              std::stof((*it)[8]),
                              std::stof((*it)[9])});
        return parsed;
    };
    const auto spread = [](const std::vector<Line>& seen, auto field) {
        long low = 0;
        long high = 0;
        for (size_t i = 0; i < seen.size(); ++i)
        {
            low = i == 0 ? field(seen[i]) : std::min(low, field(seen[i]));
            high = i == 0 ? field(seen[i]) : std::max(high, field(seen[i]));
        }
        return high - low;
    };
    EXPECT_TRUE(waitFor(
        [&] {
            const auto seen = lines();
            return seen.size() > 20 && spread(seen, [](const Line& l) { return l.lfo[0]; }) > 20000 &&
                   spread(seen, [](const Line& l) { return l.lfo[1]; }) > 20000 &&
                   spread(seen, [](const Line& l) { return l.lfo[2]; }) > 20000 &&
                   spread(seen, [](const Line& l) { return l.gain; }) > 10000 &&
                   spread(seen, [](const Line& l) { return l.bassA; }) > (1L << 29) &&
                   spread(seen, [](const Line& l) { return l.bassB; }) > (1L << 29) &&
                   std::any_of(seen.begin(), seen.end(), [](const Line& l) { return (l.status & 1) != 0; }) &&
                   std::any_of(seen.begin(), seen.end(), [](const Line& l) { return (l.status & 1) == 0; }) &&
                   std::any_of(seen.begin(), seen.end(), [](const Line& l) { return l.high > 0.05f; }) &&
                   std::any_of(seen.begin(), seen.end(), [](const Line& l) { return l.low < -0.05f; });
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
    // The unit streamed its blocks at their rate, and the gate trace takes
    // one sample of each kind-1 block: about 750 a second, the trigger bit
    // never among them.
    EXPECT_GT(std::stoull(driverhost::testing::reportedText(kUnit, "solvenarfxRealtimeBlocks")), 1500u);
    const auto gateRates = [&] {
        std::vector<long> rates;
        const auto output = editor->output();
        const std::regex pattern("realtime: gate ([0-9]+) per second");
        for (auto it = std::sregex_iterator(output.begin(), output.end(), pattern); it != std::sregex_iterator(); ++it)
            rates.push_back(std::stol((*it)[1]));
        return rates;
    };
    EXPECT_TRUE(waitFor(
        [&] {
            const auto rates = gateRates();
            return std::any_of(rates.begin(), rates.end(), [](long rate) { return rate > 675 && rate < 825; });
        },
        kStartLimit))
        << editor->output();
    for (const auto rate : gateRates())
        EXPECT_LT(rate, 900) << "trigger samples would double the rate";
    stopRun(run);
}
} // namespace linqora::solvenarfx
