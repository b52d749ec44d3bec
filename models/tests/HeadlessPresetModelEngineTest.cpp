// The checks the preset units' hosts (the Solvenar and the Solvenar +FX)
// make against the real engine, run over their rows (ModelRows.cpp): edits
// reach the preset and the unit's changes come back without an echo, the
// name and the slot commands change the unit's store, and a saved state,
// saved at the end or at once, puts its preset back byte for byte. Below
// them, what only one of the two has: the Solvenar's status frames, the
// +FX's routing, chain recall and realtime blocks.

#include "models/tests/HeadlessModelEngineSuite.h"

#include "platform/driverhost/testsupport/ControlTestSupport.h"
#include "platform/unit/RecordBytes.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace linqora::model_tests
{
namespace
{
using namespace editor_core::testing;
using linqora::testsupport::waitFor;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kPresetRecord = 3;
constexpr int kPresetName = 5;
constexpr int kWrite = 0x10;

// The host parameter a "set: ID V through HOSTID" line names.
std::string hostIdOf(const std::string& output, const std::string& identifier)
{
    const std::regex line("set: " + identifier + " -?[0-9]+ through ([^\\s]+)");
    std::smatch match;
    return std::regex_search(output, match, line) ? match[1].str() : std::string();
}

// A report's preset word (words 1..n, four hexadecimal digits each).
int16_t reportedWord(const ModelRow& row, int word)
{
    const auto words = driverhost::testing::reportedText(row.uid, row.reportPrefix + "PresetWords");
    return static_cast<int16_t>(std::stoi(words.substr(static_cast<size_t>(word - 1) * 5, 4), nullptr, 16));
}

std::string presetRecordOf(const ModelRow& row)
{
    return driverhost::testing::reportedText(row.uid, row.reportPrefix + "PresetRecord");
}
} // namespace

// A host's edit lands once in its word of the unit's preset; a value turned
// on the unit moves the value and its host parameter and goes nowhere back;
// a settings value the same way.
TEST_P(HeadlessPresetModelEngine, EditsReachThePresetAndTheUnitsChangesComeBackWithoutAnEcho)
{
    const auto& preset = *row.preset;
    EngineRun run;
    ASSERT_TRUE(startRun(run, row.unitArguments(), {"--dump", "--set", preset.identifier + "=16384"},
                         EditorReady::dumped));
    const auto& editor = run.editor;
    ASSERT_TRUE(editor->waitForOutput("set: " + preset.identifier + " 16384 through ", kStartLimit))
        << editor->output();
    const auto hostId = hostIdOf(editor->output(), preset.identifier);
    ASSERT_FALSE(hostId.empty()) << editor->output();
    EXPECT_TRUE(waitFor([&] { return ! parametersFor(4, preset.number).empty(); }, kStartLimit)) << editorLog(*editor);
    EXPECT_FALSE(waitFor([&] { return parametersFor(4, preset.number).size() > 1; }, std::chrono::milliseconds(1500)));
    EXPECT_THAT(parametersFor(4, preset.number).at(0), HasSubstr("value=16384"));
    EXPECT_EQ(reportedWord(row, preset.word), 16384);
    if (preset.openSends)
    {
        // Beside it only what the open's state sends.
        const auto [kind, number] = *preset.openSends;
        for (const auto& entry : driverhost::testing::reportValues(row.uid, "parameter"))
            EXPECT_TRUE(entry.find(fmt::format(" keyB={} ", preset.number)) != std::string::npos
                        || (entry.find(fmt::format("type={} ", kind)) == 0
                            && entry.find(fmt::format(" keyB={} ", number)) != std::string::npos))
                << entry;
    }

    // Turned on the unit.
    driverhost::testing::expectControl(fmt::format("set-param {:x} 4 0 {} 9000", row.uid, preset.number));
    EXPECT_TRUE(laterDumpsShow(*editor, {fmt::format("dump: {} 9000\n", preset.identifier)})) << editor->output();
    EXPECT_TRUE(editor->waitForOutput(fmt::format("host parameter: {} {:.4f}", hostId,
                                                  (9000.0 - preset.minimum) / (preset.maximum - preset.minimum)),
                                      kStartLimit))
        << editor->output();
    const auto& setting = preset.setting;
    driverhost::testing::expectControl(fmt::format("set-param {:x} 7 0 {} {}", row.uid, setting.number, setting.value));
    EXPECT_TRUE(laterDumpsShow(*editor, {fmt::format("dump: {} {}\n", setting.identifier, setting.value)}))
        << editor->output();
    EXPECT_FALSE(waitFor(
        [&] { return parametersFor(4, preset.number).size() > 1 || ! parametersFor(7, setting.number).empty(); },
        std::chrono::milliseconds(1500)))
        << "nothing goes back to the unit";
    stopRun(run);
}

// The name goes as one 32-byte write of item 5; the slot commands change the
// unit's store, and its notifications bring the new list and preset in.
TEST_P(HeadlessPresetModelEngine, TheNameAndTheSlotCommandsChangeTheUnitsStore)
{
    const auto& preset = *row.preset;
    const auto& prefix = row.reportPrefix;
    struct Case
    {
        std::vector<std::string> arguments;
        std::vector<std::string> unitLines; // key and value of the unit's report
        std::vector<std::string> dumped;
    };
    std::vector<std::string> loaded{fmt::format("dump: Preset_Name {} 5\n", preset.slotName), "dump: Settings_Preset 5\n"};
    loaded.insert(loaded.end(), preset.loadedAlsoShows.begin(), preset.loadedAlsoShows.end());
    const std::vector<Case> cases{
        {{"--set-name", "LEAD", "--store-slot", std::to_string(preset.storeSlot)},
         {prefix + "Preset: LEAD",
          fmt::format("{}StoredSlots: 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 {}", prefix, preset.storeSlot)},
         {"dump: Preset_Name LEAD\n", fmt::format("dump: slot {} LEAD\n", preset.storeSlot)}},
        {{"--load-slot", "5"}, {fmt::format("{}Preset: {} 5", prefix, preset.slotName), prefix + "PresetSlot: 5"}, loaded},
        {{"--clear"}, {prefix + "Preset: NEW PRESET"}, {"dump: Preset_Name NEW PRESET\n"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments.front());
        std::vector<std::string> arguments{"--dump"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        EngineRun run;
        ASSERT_TRUE(startRun(run, row.unitArguments(), arguments, EditorReady::dumped));
        const auto& editor = run.editor;
        ASSERT_TRUE(editor->waitForOutput("slot: ", kStartLimit) || editor->waitForOutput("set-name: ", kStartLimit))
            << editor->output();
        EXPECT_TRUE(reportShows(c.unitLines)) << report();
        EXPECT_TRUE(laterDumpsShow(*editor, c.dumped)) << editor->output() << editorLog(*editor);
        if (c.arguments.front() == "--set-name")
        {
            const auto names = unitTransactions(row.uid, kWrite, kPresetName, 0);
            ASSERT_EQ(names.size(), 1u);
            EXPECT_THAT(names.front(), HasSubstr("payloadBytes=32 "));
        }
        stopRun(run);
    }
}

// Total recall: the state saved at the end keeps the preset, which is the
// unit's record; the preset changed on the unit, the saved state reopened
// puts the saved preset back byte for byte, and no preset read follows.
TEST_P(HeadlessPresetModelEngine, TheSavedStatePutsThePresetBackByteForByte)
{
    const auto& preset = *row.preset;
    const auto folder = linqora::testsupport::familyFolder() / (row.reportPrefix + "-total-recall");
    std::filesystem::create_directories(folder);
    const auto saved = folder / "preset.state";
    auto host = startDriverHost(row.unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    {
        auto editor =
            startEditor({"--dump", "--set", preset.identifier + "=12288", "--save-state", saved.string()});
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->waitForOutput("set: " + preset.identifier + " 12288", kStartLimit)) << editor->output();
        ASSERT_TRUE(laterDumpsShow(*editor, {fmt::format("dump: {} 12288\n", preset.identifier)}));
        ASSERT_TRUE(waitFor([&] { return ! parametersFor(4, preset.number).empty(); }, kStartLimit));
        editor->signal(SIGTERM);
        ASSERT_EQ(editor->waitForExit(), 0) << editor->output();
    }
    const auto savedImage = imageOfSavedState(saved, "PresetData");
    ASSERT_TRUE(savedImage);
    const juce::MemoryBlock& image = *savedImage;
    ASSERT_EQ(image.getSize(), preset.presetBytes);
    const auto kept = preset.unitRecordOf(image);
    EXPECT_EQ(presetRecordOf(row), kept);
    // The edit in its word, on the unit and in the image where it keeps the unit's order.
    EXPECT_EQ(reportedWord(row, preset.word), 12288);
    if (preset.imageWords)
    {
        const auto* bytes = static_cast<const uint8_t*>(image.getData());
        EXPECT_EQ(unit::bigEndian16(bytes + *preset.imageWords + 2 * preset.word), 12288);
    }

    // Changed on the unit.
    driverhost::testing::expectControl(fmt::format("set-param {:x} 4 0 {} 777", row.uid, preset.number));
    driverhost::testing::expectControl(fmt::format("clear-report {:x}", row.uid));
    ASSERT_NE(presetRecordOf(row), kept);

    auto reopened = startEditor({"--state", saved.string()});
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(waitFor([&] { return ! unitTransactions(row.uid, kWrite, kPresetRecord, 0).empty(); }, kStartLimit))
        << editorLog(*reopened);
    EXPECT_TRUE(waitFor([&] { return presetRecordOf(row) == kept; }, kStartLimit));
    EXPECT_THAT(unitTransactions(row.uid, kWrite, kPresetRecord, 0).front(),
                HasSubstr(fmt::format("payloadBytes={} ", preset.presetBytes)));
    // The other records are read. The preset is read only when the unit's
    // notification of the change above, older than the restore, reached the
    // editor after the restore and was held back: then once, and the unit
    // keeps the restored preset.
    auto others = row.reads.all();
    others.erase({3, 0});
    ASSERT_TRUE(waitFor([&] { return unitReadRequests(row.uid).size() >= others.size(); }, kStartLimit))
        << editorLog(*reopened);
    EXPECT_FALSE(waitFor([&] { return unitReadRequests(row.uid).count({3, 0}) > 1; }, std::chrono::milliseconds(1500)));
    auto reads = unitReadRequests(row.uid);
    reads.erase({3, 0});
    EXPECT_EQ(reads, others);
    EXPECT_EQ(presetRecordOf(row), kept);
    stopAll({reopened, master, host}, master);
}

// An early save: a state restored and saved at once, before the unit opened
// or just after its opening sent the preset (and before any preset read),
// keeps the restored preset, and reopened puts it back; the restore does
// not hold the host's thread.
TEST_P(HeadlessPresetModelEngine, AStateRestoredAndSavedAtOnceKeepsItsPreset)
{
    const auto& preset = *row.preset;
    const auto folder = linqora::testsupport::familyFolder() / (row.reportPrefix + "-early-save");
    std::filesystem::create_directories(folder);
    const auto first = folder / "first.state";
    const auto early = folder / "early.state";
    std::filesystem::remove(first);
    std::filesystem::remove(early);
    auto host = startDriverHost(row.unitArguments());
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    {
        auto editor =
            startEditor({"--dump", "--set", preset.identifier + "=12288", "--save-state", first.string()});
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(laterDumpsShow(*editor, {fmt::format("dump: {} 12288\n", preset.identifier)})) << editor->output();
        ASSERT_TRUE(waitFor([&] { return ! parametersFor(4, preset.number).empty(); }, kStartLimit));
        editor->signal(SIGTERM);
        ASSERT_EQ(editor->waitForExit(), 0) << editor->output();
    }
    const auto firstImage = imageOfSavedState(first, "PresetData");
    ASSERT_TRUE(firstImage);
    ASSERT_EQ(firstImage->getSize(), preset.presetBytes);
    const auto keptText = unit::hexText(firstImage->getData(), firstImage->getSize());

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
             return waitFor([&] { return ! unitTransactions(row.uid, kWrite, kPresetRecord, 0).empty(); }, kStartLimit);
         }},
    };
    for (const auto& instant : instants)
    {
        SCOPED_TRACE(instant.what);
        std::filesystem::remove(early);
        driverhost::testing::expectControl(fmt::format("set-param {:x} 4 0 {} 777", row.uid, preset.number));
        driverhost::testing::expectControl(fmt::format("clear-report {:x}", row.uid));
        const auto begun = std::chrono::steady_clock::now();
        auto editor = startEditor({"--state", first.string(), "--save-state", early.string()});
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(instant.reached(*editor)) << editor->output() << editorLog(*editor);
        editor->signal(SIGTERM);
        ASSERT_EQ(editor->waitForExit(), 0) << editor->output();
        EXPECT_LT(std::chrono::steady_clock::now() - begun, kStartLimit);
        const auto earlyImage = imageOfSavedState(early, "PresetData");
        ASSERT_TRUE(earlyImage) << "the early save holds a preset";
        EXPECT_EQ(unit::hexText(earlyImage->getData(), earlyImage->getSize()), keptText)
            << editor->output() << editorLog(*editor);
    }

    driverhost::testing::expectControl(fmt::format("set-param {:x} 4 0 {} 777", row.uid, preset.number));
    driverhost::testing::expectControl(fmt::format("clear-report {:x}", row.uid));
    const auto kept = preset.unitRecordOf(*firstImage);
    ASSERT_NE(presetRecordOf(row), kept);
    auto reopened = startEditor({"--state", early.string()});
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(waitFor([&] { return presetRecordOf(row) == kept; }, kStartLimit)) << editorLog(*reopened);
    stopAll({reopened, master, host}, master);
}

INSTANTIATE_TEST_SUITE_P(Models, HeadlessPresetModelEngine, ::testing::ValuesIn(presetModelRows()), rowName);

namespace
{
class HeadlessSolvenarEngine : public HeadlessModelEngineTest
{
protected:
    HeadlessSolvenarEngine() : HeadlessModelEngineTest(modelRow("Solvenar")) {}
};

class HeadlessSolvenarFxEngine : public HeadlessModelEngineTest
{
protected:
    HeadlessSolvenarFxEngine() : HeadlessModelEngineTest(modelRow("SolvenarFx")) {}
};
} // namespace

// The routing changes the unit's store: the preset's words 116..126 hold
// it, notification 9 reads it back and the dump shows the new chain.
TEST_F(HeadlessSolvenarFxEngine, TheRoutingChangesTheUnitsStore)
{
    std::vector<std::string> routed{"dump: Preset_EffectMuteMask 119\n"};
    const int chain[] = {4, 0, 1, 2, 3, 5, 6, 7, 7, 7};
    for (int position = 1; position <= 10; ++position)
        routed.push_back(fmt::format("dump: Preset_EffectSlot{} {}\n", position, chain[position - 1]));
    EngineRun run;
    ASSERT_TRUE(startRun(run, row.unitArguments(), {"--dump", "--send-routing", "040001020305060708090077"},
                         EditorReady::dumped));
    const auto& editor = run.editor;
    EXPECT_TRUE(reportShows({"solvenarfxRouting: 4 0 1 2 3 5 6 7 8 9 mask 0x0077"})) << report();
    EXPECT_TRUE(laterDumpsShow(*editor, routed)) << editor->output() << editorLog(*editor);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(reportedWord(row, 116 + i), (std::vector<int>{4, 0, 1, 2, 3, 5, 6, 7, 8, 9})[static_cast<size_t>(i)]);
    EXPECT_EQ(reportedWord(row, 126), 0x0077);
    EXPECT_TRUE(waitFor([&] { return unitReadRequests(row.uid).count({9, 0}) == 2; }, kStartLimit));
    stopRun(run);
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
            auto host = startDriverHost(row.unitArguments());
            auto master = startMaster();
            ASSERT_TRUE(host && master);
            std::vector<std::string> arguments{"--dump", "--save-state", saved.string()};
            arguments.insert(arguments.end(), c.edits.begin(), c.edits.end());
            auto editor = startEditor(arguments);
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(editor->waitForOutput("dump: end", kStartLimit)) << editor->output();
            // A routing sent is read back after the unit's notification.
            if (! c.edits.empty())
                ASSERT_TRUE(waitFor([&] { return unitReadRequests(row.uid).count({9, 0}) == 2; }, kStartLimit));
            if (c.edits.empty())
                ASSERT_THAT(editor->output(), HasSubstr(c.maskLine));
            else
                ASSERT_TRUE(laterDumpsShow(*editor, {c.maskLine})) << editor->output();
            routing = driverhost::testing::reportedText(row.uid, "solvenarfxRouting");
            record = driverhost::testing::reportedText(row.uid, "solvenarfxPresetRecord");
            editor->signal(SIGTERM);
            ASSERT_EQ(editor->waitForExit(), 0) << editor->output();
            stopAll({master, host}, master);
        }
        const auto image = imageOfSavedState(saved, "PresetData");
        ASSERT_TRUE(image);
        EXPECT_EQ(unit::hexText(image->getData(), image->getSize()), record) << "the saved image is the unit's record";

        auto host = startDriverHost(row.unitArguments());
        auto master = startMaster();
        ASSERT_TRUE(host && master);
        auto reopened = startEditor({"--state", saved.string()});
        ASSERT_NE(reopened, nullptr);
        EXPECT_TRUE(waitFor([&] { return ! unitTransactions(row.uid, kWrite, kPresetRecord, 0).empty(); }, kStartLimit))
            << editorLog(*reopened);
        EXPECT_TRUE(waitFor(
            [&] {
                return driverhost::testing::reportedText(row.uid, "solvenarfxRouting") == routing
                       && driverhost::testing::reportedText(row.uid, "solvenarfxPresetRecord") == record;
            },
            kStartLimit))
            << routing << " / " << driverhost::testing::reportedText(row.uid, "solvenarfxRouting");
        stopAll({reopened, master, host}, master);
    }
}

// The unit's realtime blocks reach the processor: the LFOs' live values,
// the gain reduction and the bass samples move, the trigger bit comes and
// goes, Drive's modulation range opens both ways; a footswitch pressed on
// the unit sets bit 3.
TEST_F(HeadlessSolvenarFxEngine, TheRealtimeBlocksMoveTheValuesAndTheFootswitchSetsBitThree)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, row.unitArguments(), {"--realtime"}, EditorReady::streaming));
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
    driverhost::testing::expectControl(fmt::format("footswitch {:x} a on", row.uid));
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
    EXPECT_GT(std::stoull(driverhost::testing::reportedText(row.uid, "solvenarfxRealtimeBlocks")), 1500u);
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
// The unit's status frames reach the processor: the follower, envelope and
// LFO values move, the trigger bit comes and goes, Drive's modulation range
// opens; a footswitch pressed on the unit sets bit 3.
TEST_F(HeadlessSolvenarEngine, TheStatusFramesMoveTheRealtimeValuesAndTheFootswitchSetsBitThree)
{
    EngineRun run;
    ASSERT_TRUE(startRun(run, row.unitArguments(), {"--realtime"}, EditorReady::streaming));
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
    driverhost::testing::expectControl(fmt::format("footswitch {:x} a on", row.uid));
    EXPECT_TRUE(waitFor(
        [&] {
            const auto seen = lines();
            return std::any_of(seen.begin(), seen.end(), [](const Line& l) { return (l.status & 0x08) != 0; });
        },
        kStartLimit))
        << editor->output();
    stopRun(run);
}
} // namespace linqora::model_tests
