#pragma once

// The fixture of the end-to-end tests that run a headless editor program
// against the real engine: linqora-driverd serving simulated units,
// linqora-engine as the master (which starts one slave per unit) and one or
// more editor processes, each a process of its own.
//
// Semaphore names and ports are machine-wide. Where the test may (as root),
// each test process runs in network and mount namespaces of its own, with
// loopback up and private tmpfs on /dev/shm and /var/tmp, so that tests run
// side by side; the master also gets a port of its own through
// LINQORA_ENGINE_MASTER_PORT, which the slaves and the editors follow.

#include "foundation/GlobalPreferences.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace linqora::editor_core::testing
{
inline constexpr std::chrono::milliseconds kStartLimit{20000};

// Private namespaces, entered before main while the process has one thread.
inline const bool inPrivateNamespaces = linqora::testsupport::enterPrivateNamespaces();

// What an editor last printed: "counts: unit ..., opened 1 closed 0, audio cycles ...".
struct Counts
{
    int opened = 0;
    int closed = 0;
    unsigned long long audioCycles = 0;
    unsigned long long asyncFrames = 0;
    int bufferSize = 0;
    double audioPeriodMs = 0.0;
};

inline std::optional<Counts> lastCounts(const linqora::testsupport::ChildProcess& editor)
{
    const auto output = editor.output();
    const auto at = output.rfind("counts: ");
    if (at == std::string::npos)
        return std::nullopt;
    Counts counts;
    unsigned long long uid = 0, bytes = 0, requested = 0;
    int latency = 0;
    const int read = std::sscanf(output.c_str() + at,
                                 "counts: unit %llx, opened %d closed %d, audio cycles %llu, async frames %llu (%llu "
                                 "bytes), records requested %llu, buffer size %d, latency %d, audio period %lf ms",
                                 &uid, &counts.opened, &counts.closed, &counts.audioCycles, &counts.asyncFrames,
                                 &bytes, &requested, &counts.bufferSize, &latency, &counts.audioPeriodMs);
    if (read != 10)
        return std::nullopt;
    return counts;
}

// The unit's "record: type=31 index=0 size=3072 sum=18230" report lines, by type and index.
inline std::map<std::pair<int, int>, std::pair<unsigned long long, unsigned>> unitRecords(uint64_t uid)
{
    std::map<std::pair<int, int>, std::pair<unsigned long long, unsigned>> records;
    for (const auto& value : driverhost::testing::reportValues(uid, "record"))
    {
        int type = 0, index = 0;
        unsigned long long size = 0;
        unsigned sum = 0;
        if (std::sscanf(value.c_str(), "type=%d index=%d size=%llu sum=%u", &type, &index, &size, &sum) == 4)
            records[{type, index}] = {size, sum};
    }
    return records;
}

// The total recall project image of a state the editor saved (a model that
// keeps its image under another property names it).
inline std::optional<juce::MemoryBlock> imageOfSavedState(const std::filesystem::path& file,
                                                          const char* property = "TotalRecallDataCompressed")
{
    juce::MemoryBlock block;
    if (! juce::File(file.string()).loadFileAsData(block))
        return std::nullopt;
    const auto root = juce::ValueTree::readFromData(block.getData(), block.getSize());
    juce::MemoryBlock image;
    if (! image.fromBase64Encoding(
            root.getChildWithName("PluginSettings").getProperty(property).toString()))
        return std::nullopt;
    return image;
}

// The read requests (0x20) of the unit's report, by type and index.
inline std::multiset<std::pair<int, int>> unitReadRequests(uint64_t uid)
{
    std::multiset<std::pair<int, int>> seen;
    for (const auto& value : driverhost::testing::reportValues(uid, "transaction"))
    {
        int type = 0;
        int index = 0;
        const auto at = value.find("cmd=0x20 ");
        if (at != std::string::npos && std::sscanf(value.c_str() + at, "cmd=0x20 type=%d index=%d", &type, &index) == 2)
            seen.insert({type, index});
    }
    return seen;
}

// The transactions of the unit's report with this command, type and index.
inline std::vector<std::string> unitTransactions(uint64_t uid, int command, int type, int index)
{
    std::vector<std::string> found;
    const auto key = fmt::format("cmd=0x{:02X} type={} index={} ", command, type, index);
    for (const auto& value : driverhost::testing::reportValues(uid, "transaction"))
        if (value.find(key) != std::string::npos)
            found.push_back(value);
    return found;
}

// Whether the unit's report lists this parameter write ("type=5 index=2 keyA=2 keyB=60 value=12345").
inline bool unitReceivedParameter(uint64_t uid, const std::string& parameter)
{
    const auto parameters = driverhost::testing::reportValues(uid, "parameter");
    return std::find(parameters.begin(), parameters.end(), parameter) != parameters.end();
}

// Whether the unit's report lists a parameter write with all these fields
// ("type=8", "keyB=148", ...), whatever its others.
inline bool unitReceivedParameterWith(uint64_t uid, const std::vector<std::string>& fields)
{
    for (const auto& entry : driverhost::testing::reportValues(uid, "parameter"))
        if (std::all_of(fields.begin(), fields.end(), [&](const std::string& field) {
                return (" " + entry + " ").find(" " + field + " ") != std::string::npos;
            }))
            return true;
    return false;
}

// A stored layout as the `record` control takes it.
template <typename Layout>
std::string controlHex(const Layout& wire)
{
    std::string hex;
    for (size_t i = 0; i < sizeof(Layout); ++i)
        hex += fmt::format("{:02X}", reinterpret_cast<const uint8_t*>(&wire)[i]);
    return hex;
}

// A record's bytes as the `record` control takes them.
inline std::string controlHex(const std::vector<uint8_t>& bytes)
{
    std::string hex;
    for (const auto byte : bytes)
        hex += fmt::format("{:02X}", byte);
    return hex;
}

// What a model's dump shows of a simulated unit's starting storage: the kit
// "SIMULATED KIT", track n's sound "SIM SOUND n" for each of `tracks`, pool
// sounds 1..4 and library sounds 1..16 and no more.
inline void expectStartingStorageIn(const std::string& dump, int tracks)
{
    std::vector<std::string> expected{"dump: Kit_Name SIMULATED KIT", "dump: pool POOL SOUND 1", "dump: pool POOL SOUND 4",
                                      "dump: library 15 LIB SOUND 16"};
    for (int track = 0; track < tracks; ++track)
        expected.push_back(fmt::format("dump: Sound_Name@{} SIM SOUND {}", track, track + 1));
    for (const auto& line : expected)
        EXPECT_THAT(dump, ::testing::HasSubstr(line + "\n"));
    EXPECT_THAT(dump, ::testing::Not(::testing::HasSubstr("dump: pool POOL SOUND 5")));
    EXPECT_THAT(dump, ::testing::Not(::testing::HasSubstr("dump: library 16 ")));
}

// The 16-bit byte sum the unit's report gives of a record.
inline unsigned byteSum(const juce::MemoryBlock& block)
{
    unsigned sum = 0;
    for (size_t i = 0; i < block.getSize(); ++i)
        sum += static_cast<uint8_t>(block[i]);
    return sum & 0xFFFF;
}

// A record's size and byte sum as the unit's report gives them, from the
// record in wire order.
template <typename Layout>
std::pair<unsigned long long, unsigned> wireSummaryOf(const Layout& wire)
{
    return {sizeof wire, byteSum(juce::MemoryBlock(&wire, sizeof wire))};
}
// The same from the record in host order, which `toWire(hostOrder, wire)`
// turns into wire order.
template <typename Layout, typename ToWire>
std::pair<unsigned long long, unsigned> wireSummaryOf(const Layout& hostOrder, ToWire toWire)
{
    Layout wire{};
    toWire(hostOrder, wire);
    return wireSummaryOf(wire);
}

// What the host thread heard on "Main" in one second: "host: second N blocks B
// silent S main peak P fade F latency L ...".
struct HostSecond
{
    int second = 0;
    int blocks = 0;
    int silent = 0;
    double peak = 0.0;
    int latency = 0;
    int notReady = 0;
    int crossings = 0;
    long long clickDelay = -1;
    int unitNotReady = 0;
    int seams = 0;
    int silences = 0;
    int unexplained = 0;
};

inline std::vector<HostSecond> hostSeconds(const linqora::testsupport::ChildProcess& editor)
{
    std::vector<HostSecond> seconds;
    std::istringstream in(editor.output());
    for (std::string line; std::getline(in, line);)
    {
        HostSecond s;
        double fade = 0.0, late = 0.0, gap = 0.0;
        if (std::sscanf(line.c_str(),
                        "host: second %d blocks %d silent %d main peak %lf fade %lf latency %d not ready %d crossings "
                        "%d click delay %lld unit not ready %d late %lf ms cycle gap %lf ms seams %d silences %d "
                        "unexplained %d",
                        &s.second, &s.blocks, &s.silent, &s.peak, &fade, &s.latency, &s.notReady, &s.crossings,
                        &s.clickDelay, &s.unitNotReady, &late, &gap, &s.seams, &s.silences, &s.unexplained)
            == 15)
            seconds.push_back(s);
    }
    return seconds;
}

// The programs a test runs.
struct EnginePrograms
{
    std::string driverHost;
    std::string engine;
    std::string editor;
};

class HeadlessEngineTest : public ::testing::Test
{
protected:
    explicit HeadlessEngineTest(EnginePrograms programs) : programs(std::move(programs)) {}

    void SetUp() override
    {
        // The master sends usage reports only when this is on; it stays off the network.
        foundation::GlobalPreferences preferences(true);
        preferences.setCheckForUpdates(false);
        preferences.setLinqoraBufferSize(128);

        masterPort = linqora::testsupport::findFreeEngineMasterPort();
        ASSERT_GT(masterPort, 0);
        before = linqora::testsupport::ResourceSnapshot::take();
    }

    std::map<std::string, std::string> engineEnvironment() const
    {
        return {{"LINQORA_ENGINE_MASTER_PORT", std::to_string(masterPort)}};
    }

    std::shared_ptr<linqora::testsupport::ChildProcess> startDriverHost(const std::vector<std::string>& arguments)
    {
        auto host = harness.start(programs.driverHost, arguments);
        if (host != nullptr)
        {
            EXPECT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
        }
        return host;
    }

    std::shared_ptr<linqora::testsupport::ChildProcess> startMaster()
    {
        auto master = harness.start(programs.engine, {}, engineEnvironment());
        EXPECT_NE(master, nullptr);
        return master;
    }

    // The test's editor program, reporting its counts every tenth of a second.
    std::shared_ptr<linqora::testsupport::ChildProcess> startEditor(std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.begin(), {"--report-seconds", "0.1"});
        auto editor = harness.start(programs.editor, arguments, engineEnvironment());
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    // The lines that one editor process wrote to its program's shared log.
    static std::string editorLog(const linqora::testsupport::ChildProcess& editor)
    {
        std::string lines;
        const std::string mark = fmt::format(" P{} ", editor.pid());
        for (const auto& entry : std::filesystem::directory_iterator(linqora::testsupport::familyFolder()))
        {
            // linqora-headless-editor's and every model host's.
            if (entry.path().filename().string().rfind("linqora-headless-", 0) != 0)
                continue;
            std::istringstream in(linqora::testsupport::readFile(entry.path()));
            for (std::string line; std::getline(in, line);)
                if (line.find(mark) != std::string::npos)
                    lines += line + "\n";
        }
        return lines;
    }

    static bool editorLogged(const linqora::testsupport::ChildProcess& editor, const std::string& text,
                             std::chrono::milliseconds limit = kStartLimit)
    {
        return linqora::testsupport::waitFor([&] { return editorLog(editor).find(text) != std::string::npos; },
                                             limit);
    }

    // Waits until the editor has a unit open and its audio cycles count on.
    static bool streams(const linqora::testsupport::ChildProcess& editor, int opened = 1)
    {
        using linqora::testsupport::waitFor;
        unsigned long long start = 0;
        if (! waitFor(
                [&] {
                    const auto counts = lastCounts(editor);
                    if (! counts || counts->opened != opened || counts->closed != opened - 1)
                        return false;
                    start = counts->audioCycles;
                    return true;
                },
                kStartLimit))
            return false;
        // A tenth of a second of buffers at the unit's 48 kHz.
        return waitFor([&] { return lastCounts(editor)->audioCycles > start + 30; }, std::chrono::milliseconds(10000));
    }

    // The unit's read requests, once the editor's open has made `expected`
    // of them: exactly those, nothing more after a second, none of them
    // refused by the model's readers.
    static void expectTheOpenReadsOnly(const linqora::testsupport::ChildProcess& editor, uint64_t uid,
                                       const std::multiset<std::pair<int, int>>& expected)
    {
        using linqora::testsupport::waitFor;
        const auto reads = [uid] { return unitReadRequests(uid); };
        ASSERT_TRUE(waitFor([&] { return reads().size() >= expected.size(); }, kStartLimit)) << editorLog(editor);
        EXPECT_FALSE(waitFor([&] { return reads().size() > expected.size(); }, std::chrono::milliseconds(1000)))
            << "nothing more follows them";
        EXPECT_EQ(reads(), expected);
        EXPECT_THAT(editorLog(editor), ::testing::Not(::testing::HasSubstr("Serializer")));
    }

    // Waits until the editor's dumps after its first hold every one of `lines`.
    static bool laterDumpsShow(const linqora::testsupport::ChildProcess& editor, const std::vector<std::string>& lines)
    {
        const auto later = [&editor] {
            const auto output = editor.output();
            const auto first = output.find("dump: end");
            return first == std::string::npos ? std::string() : output.substr(first);
        };
        return linqora::testsupport::waitFor(
            [&] {
                const auto text = later();
                return std::all_of(lines.begin(), lines.end(),
                                   [&](const std::string& line) { return text.find(line) != std::string::npos; });
            },
            kStartLimit);
    }

    // A sound's name typed for `track`: one sound setup record (type 6, of
    // `bytes` where given) for that track, taken by the unit, and none for the
    // others of `tracks`; the record's rate limit would send a second one a
    // second later.
    static void expectOneNameRecord(uint64_t uid, int track, int tracks, std::optional<size_t> bytes = std::nullopt)
    {
        using linqora::testsupport::waitFor;
        const auto records = [uid](int t) { return unitTransactions(uid, 0x10, 6, t); };
        ASSERT_TRUE(waitFor([&] { return ! records(track).empty(); }, kStartLimit));
        EXPECT_FALSE(waitFor([&] { return records(track).size() > 1; }, std::chrono::milliseconds(1500)));
        if (bytes)
        {
            EXPECT_THAT(records(track).front(), ::testing::HasSubstr(fmt::format("payloadBytes={} ", *bytes)));
        }
        EXPECT_THAT(records(track).front(), ::testing::HasSubstr("outcome=ok"));
        for (int other = 0; other < tracks; ++other)
            if (other != track)
            {
                EXPECT_TRUE(records(other).empty()) << "track " << other;
            }
    }

    // The processes of one run: the driver host serving the test's unit, the
    // master and an editor.
    struct EngineRun
    {
        std::shared_ptr<linqora::testsupport::ChildProcess> host;
        std::shared_ptr<linqora::testsupport::ChildProcess> master;
        std::shared_ptr<linqora::testsupport::ChildProcess> editor;
    };
    // How far the editor gets before a test goes on: its unit streaming, or
    // its first dump printed (it was started with --dump).
    enum class EditorReady
    {
        streaming,
        dumped
    };

    // The driver host with `hostArguments`, then each of `controlLines` sent
    // to it (a change made on the unit before the editor comes), the master,
    // and an editor with `editorArguments` that got as far as `ready`; a
    // failure naming the step that did not.
    ::testing::AssertionResult startRun(EngineRun& run, const std::vector<std::string>& hostArguments,
                                        const std::vector<std::string>& editorArguments, EditorReady ready,
                                        const std::vector<std::string>& controlLines = {})
    {
        run.host = startDriverHost(hostArguments);
        if (run.host == nullptr)
            return ::testing::AssertionFailure() << "the driver host did not start";
        for (const auto& line : controlLines)
            if (const auto reply = driverhost::testing::control(line); ! reply.ok)
                return ::testing::AssertionFailure() << line << ": " << reply.error;
        run.master = startMaster();
        if (run.master == nullptr)
            return ::testing::AssertionFailure() << "the master did not start";
        run.editor = startEditor(editorArguments);
        if (run.editor == nullptr)
            return ::testing::AssertionFailure() << "the editor did not start";
        const bool got = ready == EditorReady::streaming ? streams(*run.editor)
                                                         : run.editor->waitForOutput("dump: end", kStartLimit);
        if (! got)
            return ::testing::AssertionFailure()
                   << (ready == EditorReady::streaming ? "never streamed: " : "never dumped: ") << run.editor->output()
                   << editorLog(*run.editor);
        return ::testing::AssertionSuccess();
    }

    void stopRun(const EngineRun& run) { stopAll({run.editor, run.master, run.host}, run.master); }

    // A simulated unit's total recall session as a model's editor runs it:
    // `reportPrefix` names the unit's report keys ("torvasse" gives
    // "torvasseSessionState"), `imageType` the record of its project image.
    struct TotalRecallUnit
    {
        uint64_t uid = 0;
        std::string reportPrefix;
        int imageType = 27;
    };
    using ImageSummary = std::pair<unsigned long long, unsigned>;

    static int sessionStateOf(const TotalRecallUnit& unit)
    {
        return static_cast<int>(driverhost::testing::reportedNumber(unit.uid, unit.reportPrefix + "SessionState"));
    }
    // The size and byte sum of the unit's image; (0, 0) without one.
    static ImageSummary unitImageOf(const TotalRecallUnit& unit)
    {
        const auto records = unitRecords(unit.uid);
        const auto found = records.find({unit.imageType, 0});
        return found == records.end() ? ImageSummary{0, 0} : found->second;
    }
    static ImageSummary summaryOf(const juce::MemoryBlock& image)
    {
        return {static_cast<unsigned long long>(image.getSize()), byteSum(image)};
    }

    // An editor told to enable total recall and to save its state in `saved`
    // on its way out: the session reaches state 2, the editor holds the
    // unit's image and its saved state keeps it. The kept image; none (and a
    // failure) when a step fails.
    std::optional<juce::MemoryBlock> enableTotalRecallAndSaveState(const TotalRecallUnit& unit,
                                                                   const std::filesystem::path& saved)
    {
        using linqora::testsupport::waitFor;
        std::filesystem::remove(saved);
        auto editor = startEditor({"--total-recall-enable", "--save-state", saved.string()});
        if (editor == nullptr)
            return std::nullopt;
        if (! editor->waitForOutput("total recall enable: id ", kStartLimit))
        {
            ADD_FAILURE() << "never enabled: " << editor->output();
            return std::nullopt;
        }
        if (! waitFor([&] { return sessionStateOf(unit) == 2; }, kStartLimit))
        {
            ADD_FAILURE() << "the session never filled: " << editorLog(*editor);
            return std::nullopt;
        }
        const auto starting = unitImageOf(unit);
        if (! editor->waitForOutput(fmt::format("total recall image: {} bytes", starting.first), kStartLimit))
        {
            ADD_FAILURE() << "the editor never held the unit's image: " << editor->output();
            return std::nullopt;
        }
        editor->signal(SIGTERM);
        EXPECT_EQ(editor->waitForExit(), 0) << editor->output();
        auto kept = imageOfSavedState(saved);
        if (! kept)
        {
            ADD_FAILURE() << "no image in the saved state";
            return std::nullopt;
        }
        EXPECT_EQ(summaryOf(*kept), starting);
        return kept;
    }

    // Another image on the unit, then a saved project reopened and answered
    // "plugin": the project's image (`kept`, as the unit should get it) goes
    // back over the unit's, byte for byte. The reopened editor, for the
    // caller to stop with the rest.
    std::shared_ptr<linqora::testsupport::ChildProcess> reopenAndPutTheImageBack(const TotalRecallUnit& unit,
                                                                                 const std::filesystem::path& saved,
                                                                                 const juce::MemoryBlock& kept)
    {
        using linqora::testsupport::waitFor;
        driverhost::testing::expectControl(fmt::format("record {:x} {} 0 fill 5000 99", unit.uid, unit.imageType));
        EXPECT_NE(unitImageOf(unit), summaryOf(kept));
        auto reopened = startEditor({"--state", saved.string(), "--total-recall-answer", "plugin"});
        if (reopened == nullptr)
            return nullptr;
        EXPECT_TRUE(reopened->waitForOutput("notification question shown", kStartLimit)) << reopened->output();
        EXPECT_TRUE(
            waitFor([&] { return sessionStateOf(unit) == 2 && unitImageOf(unit) == summaryOf(kept); }, kStartLimit))
            << editorLog(*reopened);
        return reopened;
    }

    // Ends the processes in order and checks that nothing of them is left.
    // The master ends on Ctrl-C (waiting for its slaves), the others on SIGTERM.
    void stopAll(const std::vector<std::shared_ptr<linqora::testsupport::ChildProcess>>& processes,
                 const std::shared_ptr<linqora::testsupport::ChildProcess>& master)
    {
        for (const auto& process : processes)
        {
            process->signal(process == master ? SIGINT : SIGTERM);
            EXPECT_EQ(process->waitForExit(), 0) << "pid " << process->pid() << ": " << process->output();
        }
        const auto everything = [](const std::string&) { return true; };
        EXPECT_THAT(linqora::testsupport::leftBehind(before, linqora::testsupport::ResourceSnapshot::take(),
                                                     inPrivateNamespaces
                                                         ? everything
                                                         : std::function<bool(const std::string&)>{}),
                    ::testing::IsEmpty());
    }

    const EnginePrograms programs;
    linqora::testsupport::ProcessHarness harness;
    int masterPort = 0;
    linqora::testsupport::ResourceSnapshot before;
};
} // namespace linqora::editor_core::testing
