// The headless editor against the real engine: linqora-driverd serving
// simulated Pembraks, linqora-engine as the master (which starts one slave
// per unit) and one or more linqora-headless-editor processes (the fixture,
// with its private namespaces: editor/core/testsupport).

#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "foundation/GlobalPreferences.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/TimedRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <juce_core/juce_core.h>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace linqora::editor_core
{
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using linqora::testsupport::ChildProcess;
using linqora::testsupport::countOf;
using linqora::testsupport::readFile;
using linqora::testsupport::waitFor;
using testing::byteSum;
using testing::imageOfSavedState;
using testing::HostSecond;
using testing::hostSeconds;
using testing::kStartLimit;
using testing::lastCounts;
using testing::unitRecords;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr uint64_t kUnit = 0x5EED18;
constexpr uint64_t kOldUnit = 0x01D18;

// Running, as opposed to gone or a zombie that nobody has reaped yet.
bool isRunning(pid_t pid)
{
    const auto stat = readFile(fs::path("/proc") / std::to_string(pid) / "stat");
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

class HeadlessEditorEngine : public testing::HeadlessEngineTest
{
protected:
    HeadlessEditorEngine() : HeadlessEngineTest({LINQORA_DRIVER_HOST, LINQORA_ENGINE, LINQORA_HEADLESS_EDITOR}) {}

    static fs::path slaveLogFile(uint64_t uid)
    {
        return linqora::testsupport::familyFolder() / fmt::format("slave_process_PB_uid_{:x}.log", uid);
    }

    std::string connectionData(const std::string& streamId) const
    {
        return fmt::format("Device connection request successful. DeviceConnectionData: pluginAsyncPort: {}, "
                           "rpcAsyncPort: {}, audioPort: {}, audioStreamId: {}",
                           masterPort + 10, masterPort + 12, masterPort + 11, streamId);
    }
};
} // namespace

TEST_F(HeadlessEditorEngine, OpensTheFreeUnitAndHandsItOnToTheNextEditorWhenItCloses)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto first = startEditor();
    ASSERT_NE(first, nullptr);

    ASSERT_TRUE(streams(*first)) << first->output() << editorLog(*first);
    ASSERT_TRUE(waitFor([&] { return lastCounts(*first)->asyncFrames > 0; })) << first->output();
    const auto firstLog = editorLog(*first);
    EXPECT_THAT(firstLog, HasSubstr("Connection connected, protocol version is ok"));
    EXPECT_THAT(firstLog, HasSubstr(connectionData("LQ0x1")));
    EXPECT_THAT(firstLog, HasSubstr(fmt::format("Auto-selected device {:x}", kUnit)));
    EXPECT_THAT(firstLog, HasSubstr(fmt::format("Opened device with UID={:x}", kUnit)));
    EXPECT_NEAR(lastCounts(*first)->audioPeriodMs, 128 / 48.0, 0.001);
    const auto slaveLog = readFile(slaveLogFile(kUnit));
    EXPECT_THAT(slaveLog, HasSubstr("Plugin async IPC connected!"));
    EXPECT_THAT(slaveLog, HasSubstr("Audio IPC connected!"));
    EXPECT_THAT(slaveLog, HasSubstr("Starting audio"));

    // While the unit streams to the first editor, a second one does not get it,
    // neither by its UID nor by auto-selection.
    auto byUid = startEditor({fmt::format("{:x}", kUnit)});
    auto automatic = startEditor();
    ASSERT_TRUE(byUid && automatic);
    EXPECT_TRUE(editorLogged(*byUid, "Device is already streaming audio to another client!")) << editorLog(*byUid);
    EXPECT_TRUE(editorLogged(*automatic, "No device available for auto-selection.")) << editorLog(*automatic);
    EXPECT_THAT(editorLog(*byUid), Not(HasSubstr("Device connection request")));
    automatic->signal(SIGTERM);
    EXPECT_EQ(automatic->waitForExit(), 0);

    // The first editor closes: everything it had goes, and the waiting editor
    // is given the ports and the block, and streams.
    first->signal(SIGTERM);
    EXPECT_EQ(first->waitForExit(), 0) << first->output();
    EXPECT_THAT(editorLog(*first), HasSubstr("Closing device"));
    EXPECT_TRUE(linqora::testsupport::waitForFileLine(slaveLogFile(kUnit), "Audio IPC disconnected!"));
    EXPECT_TRUE(linqora::testsupport::waitForFileLine(slaveLogFile(kUnit), "Plugin async IPC disconnected!"));

    ASSERT_TRUE(streams(*byUid)) << byUid->output() << editorLog(*byUid);
    EXPECT_THAT(editorLog(*byUid), HasSubstr(connectionData("LQ0x1")));
    EXPECT_THAT(editorLog(*byUid), HasSubstr(fmt::format("Opened device with UID={:x}", kUnit)));
    ASSERT_TRUE(waitFor([&] { return lastCounts(*byUid)->asyncFrames > 0; })) << byUid->output();

    stopAll({byUid, master, host}, master);
    EXPECT_EQ(lastCounts(*byUid)->closed, 1);
}

// A unit that plays loud while the engine starts hides the answers to the
// latency pulses in its own audio. The slave gives up measuring after a bound,
// reports it, and announces the unit all the same: the editor opens it and
// hears what it plays.
TEST_F(HeadlessEditorEngine, AUnitPlayingLoudWhileTheEngineStartsIsAttachedAndStreams)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit), "--tone", "1000:-6"});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor({"--host", "48000/128"});
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);
    EXPECT_TRUE(linqora::testsupport::waitForFileLine(slaveLogFile(kUnit),
                                                      "Sending slave process status LatencyMeasurementTimeout"));
    EXPECT_TRUE(linqora::testsupport::waitForFileLine(slaveLogFile(kUnit),
                                                      "Unable to measure latency, no more attempts will be done."));
    const auto slaveLog = readFile(slaveLogFile(kUnit));
    EXPECT_EQ(countOf(slaveLog, "Unexpected input signal while measuring latency!"), 11) << slaveLog;
    // -6 dBFS is half of full scale.
    EXPECT_TRUE(waitFor([&] {
        const auto seconds = hostSeconds(*editor);
        return std::any_of(seconds.begin(), seconds.end(),
                           [](const HostSecond& s) { return s.silent == 0 && s.peak > 0.45 && s.peak < 0.55; });
    }, 20000ms)) << editor->output();
    stopAll({editor, master, host}, master);
}

namespace
{
// The unit's buffer size and the latency an editor has from the block, by
// its last characteristics line; -1 for none yet.
std::pair<int, int> editorCharacteristics(const ChildProcess& editor)
{
    const auto output = editor.output();
    const auto at = output.rfind("characteristics: buffer size ");
    int frames = 0, latency = -1;
    if (at == std::string::npos
        || std::sscanf(output.c_str() + at, "characteristics: buffer size %d, latency %d", &frames, &latency) != 2)
        return {-1, -1};
    return {frames, latency};
}
} // namespace

// A unit that plays loud while the engine starts: the slave attaches it
// unmeasured and tells the host the round trip of the path's budget
// (docs/performance.md) instead. For as long as a host streams it, no try at
// measuring it cuts the stream: 25 s of the host's blocks all sound after
// the start's fade-in, and every note the host plays reaches the unit. Once
// no editor streams it and it falls quiet, the slave measures it, and the
// next editor reads that latency from the block.
TEST_F(HeadlessEditorEngine, ALoudUnitStreamsWholeAndIsMeasuredOnceFreeAndQuiet)
{
    constexpr int kNoteEvents = 500; // one every 50 ms: 25 s
    auto host = startDriverHost(
        {"--unit", fmt::format("pembrak:{:x}", kUnit), "--tone", "1000:-6", "--latency", "32"});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor({"--host", "48000/64", "--host-note-stream", fmt::format("{}:50", kNoteEvents)});
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);
    ASSERT_TRUE(linqora::testsupport::waitForFileLine(slaveLogFile(kUnit),
                                                      "Sending slave process status LatencyMeasurementTimeout"));
    const auto [frames, budget] = editorCharacteristics(*editor);
    const std::map<int, int> budgets{{64, 1285}, {128, 1413}, {256, 1541}};
    ASSERT_TRUE(budgets.count(frames)) << frames;
    EXPECT_EQ(budget, budgets.at(frames)) << "not measured: the budget";

    ASSERT_TRUE(editor->waitForOutput(fmt::format("host: note stream played {}", kNoteEvents), 60000ms))
        << editor->output();
    const auto seconds = hostSeconds(*editor);
    const auto sounding =
        std::find_if(seconds.begin(), seconds.end(), [](const HostSecond& s) { return s.silent == 0 && s.peak > 0.0; });
    ASSERT_NE(sounding, seconds.end()) << editor->output();
    EXPECT_GE(seconds.end() - sounding, 25) << editor->output();
    for (auto s = sounding; s != seconds.end(); ++s)
    {
        EXPECT_EQ(s->silent, 0) << "second " << s->second << "\n" << editor->output();
        EXPECT_GT(s->latency, 0) << "second " << s->second;
    }
    EXPECT_TRUE(waitFor([&] { return driverhost::testing::reportedNumber(kUnit, "notesReceived") >= kNoteEvents; },
                        5000ms));
    EXPECT_EQ(driverhost::testing::reportedNumber(kUnit, "notesReceived"), static_cast<uint64_t>(kNoteEvents));
    EXPECT_THAT(readFile(slaveLogFile(kUnit)), Not(HasSubstr("Sending slave process status Normal")));

    // No editor streams it, and it falls quiet: the next try measures it.
    editor->signal(SIGTERM);
    EXPECT_EQ(editor->waitForExit(), 0) << editor->output();
    driverhost::testing::expectControl(fmt::format("tone {:x} off", kUnit));
    EXPECT_TRUE(
        linqora::testsupport::waitForFileLine(slaveLogFile(kUnit), "Sending slave process status Normal", 20000ms))
        << readFile(slaveLogFile(kUnit));
    // The series' fifth result, as the realtime logger drains it.
    std::string measured;
    ASSERT_TRUE(waitFor([&] {
        const auto slaveLog = readFile(slaveLogFile(kUnit));
        const auto at = slaveLog.find("Latency measuement #4: ");
        if (at == std::string::npos)
            return false;
        measured = slaveLog.substr(at);
        return true;
    }, 10000ms));
    int latency = 0;
    ASSERT_EQ(std::sscanf(measured.c_str(), "Latency measuement #4: %d samples", &latency), 1) << measured;
    EXPECT_GT(latency, 0);
    auto next = startEditor({"--host", "48000/64"});
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(streams(*next)) << next->output() << editorLog(*next);
    EXPECT_TRUE(waitFor([&] { return editorCharacteristics(*next).second == latency; }, 10000ms))
        << "the editor has latency " << editorCharacteristics(*next).second << ", the slave measured " << latency;
    const auto slaveLog = readFile(slaveLogFile(kUnit));
    EXPECT_EQ(countOf(slaveLog, "Unable to measure latency, no more attempts will be done."), 1) << slaveLog;
    EXPECT_EQ(countOf(slaveLog, "Sending slave process status LatencyMeasurementTimeout"), 1);
    stopAll({next, master, host}, master);
}

TEST_F(HeadlessEditorEngine, AUnitWithAnotherProtocolVersionIsListedButNeverOpened)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kOldUnit), "--protocol-versions", "00800002",
                                 "--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);

    auto old = startEditor({fmt::format("0x{:x}", kOldUnit)});
    auto automatic = startEditor();
    ASSERT_TRUE(old && automatic);

    // Auto-selection takes the unit it can open, whatever the list's order.
    ASSERT_TRUE(streams(*automatic)) << automatic->output() << editorLog(*automatic);
    EXPECT_THAT(editorLog(*automatic), HasSubstr(fmt::format("Auto-selected device {:x}", kUnit)));

    EXPECT_TRUE(editorLogged(*old, "Device is not running compatible OS Version for this version of Linqora."))
        << editorLog(*old);
    EXPECT_TRUE(linqora::testsupport::waitForFileLine(slaveLogFile(kOldUnit), "Linqora Protocol Version: 128"));
    const auto oldLog = editorLog(*old);
    EXPECT_THAT(oldLog, HasSubstr(fmt::format("Failed to open device {:x}", kOldUnit)));
    EXPECT_THAT(oldLog, Not(HasSubstr("Device connection request")));
    EXPECT_EQ(lastCounts(*old)->opened, 0);

    stopAll({old, automatic, master, host}, master);
}

namespace
{
enum class Killed
{
    slave,
    master
};

void PrintTo(Killed killed, std::ostream* out)
{
    *out << (killed == Killed::slave ? "the slave" : "the master");
}

class HeadlessEditorEngineRecovery : public HeadlessEditorEngine, public ::testing::WithParamInterface<Killed>
{
};
} // namespace

TEST_P(HeadlessEditorEngineRecovery, TheEditorComesBackWhenTheEngineIsBack)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);

    std::vector<pid_t> slaves;
    ASSERT_TRUE(waitFor([&] { return (slaves = linqora::testsupport::liveChildrenOf(master->pid(), "uid=0x")).size() == 1; }));
    const pid_t slave = slaves.front();

    std::string nextStreamId;
    if (GetParam() == Killed::slave)
    {
        ::kill(slave, SIGKILL);
        // The master starts a new slave with a new shared-memory id.
        nextStreamId = "LQ0x2";
    }
    else
    {
        master->signal(SIGKILL);
        ASSERT_TRUE(master->waitForExit().has_value());
        // Its slave, orphaned, ends by itself once it misses its master, and
        // gives its ports back; a new master starts from LQ0x1 again.
        ASSERT_TRUE(waitFor([&] { return ! isRunning(slave); })) << readFile(slaveLogFile(kUnit));
        // This process took the orphan over: its zombie is ours to reap.
        ::waitpid(slave, nullptr, WNOHANG);
        master = startMaster();
        ASSERT_NE(master, nullptr);
        nextStreamId = "LQ0x1";
    }

    ASSERT_TRUE(editorLogged(*editor, "Device disconnected")) << editorLog(*editor);
    ASSERT_TRUE(streams(*editor, 2)) << editor->output() << editorLog(*editor);
    const auto log = editorLog(*editor);
    EXPECT_EQ(countOf(log, fmt::format("Opened device with UID={:x}", kUnit)), 2) << log;
    EXPECT_THAT(log.substr(log.find("Device disconnected")), HasSubstr(connectionData(nextStreamId)));
    ASSERT_TRUE(waitFor([&] {
        const auto counts = lastCounts(*editor);
        return counts && counts->asyncFrames > 0;
    }));

    stopAll({editor, master, host}, master);
}

INSTANTIATE_TEST_SUITE_P(Killed, HeadlessEditorEngineRecovery, ::testing::Values(Killed::slave, Killed::master),
                         [](const auto& info) { return info.param == Killed::slave ? "Slave" : "Master"; });

namespace
{
enum class Paused
{
    engine,
    driverHost
};

// What a host may wait for a plug-in it closes, with the process's own start
// of its exit (the logger's flush) on top.
constexpr auto kPausedCloseLimit = 8s;

class HeadlessEditorEnginePaused : public HeadlessEditorEngine, public ::testing::WithParamInterface<Paused>
{
};
} // namespace

// The engine (its master and the unit's slave) or the driver host stops
// (SIGSTOP) while the editor streams: the editor's close does not wait for
// what no longer answers. It ends within its bound, with no thread killed by
// force. The paused programs go on (SIGCONT) before they are stopped.
TEST_P(HeadlessEditorEnginePaused, TheEditorClosesWithinItsBound)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    // A host plays into it, and the probe edits go to the unit.
    auto editor = startEditor({"--probe", "--host", "48000/128"});
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);
    ASSERT_TRUE(waitFor([&] { return lastCounts(*editor)->asyncFrames > 0; })) << editor->output();

    std::vector<pid_t> paused;
    if (GetParam() == Paused::engine)
    {
        std::vector<pid_t> slaves;
        ASSERT_TRUE(waitFor([&] { return (slaves = linqora::testsupport::liveChildrenOf(master->pid(), "uid=0x")).size() == 1; }));
        paused = {master->pid(), slaves.front()};
    }
    else
    {
        paused = {host->pid()};
    }
    for (const pid_t pid : paused)
        ::kill(pid, SIGSTOP);
    // The editor goes on sending into the paused programs for a while.
    std::this_thread::sleep_for(500ms);

    const auto start = std::chrono::steady_clock::now();
    editor->signal(SIGTERM);
    const auto exitCode = editor->waitForExit(kPausedCloseLimit + 20s);
    const auto took = std::chrono::steady_clock::now() - start;
    for (const pid_t pid : paused)
        ::kill(pid, SIGCONT);

    EXPECT_EQ(exitCode, 0) << editor->output();
    EXPECT_LT(took, kPausedCloseLimit) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                                       << " ms\n"
                                       << editorLog(*editor);
    EXPECT_THAT(editor->output(), Not(HasSubstr("killing thread by force")));
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("killing thread by force")));
    if (! exitCode)
        editor->kill();

    stopAll({master, host}, master);
}

INSTANTIATE_TEST_SUITE_P(Paused, HeadlessEditorEnginePaused, ::testing::Values(Paused::engine, Paused::driverHost),
                         [](const auto& info) { return info.param == Paused::engine ? "Engine" : "DriverHost"; });

TEST_F(HeadlessEditorEngine, ABufferSizeChangeRestartsTheAudioThreadWithTheNewPeriod)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);
    EXPECT_EQ(lastCounts(*editor)->bufferSize, 128);

    // The shared preference, as the control panel writes it: the master tells
    // the slave, the slave's buffers change, and the editor follows.
    {
        foundation::GlobalPreferences preferences(true);
        preferences.setLinqoraBufferSize(256);
    }
    ASSERT_TRUE(editor->waitForOutput("characteristics: buffer size 256", kStartLimit)) << editor->output();
    ASSERT_TRUE(waitFor([&] {
        const auto counts = lastCounts(*editor);
        return counts && counts->bufferSize == 256 && std::abs(counts->audioPeriodMs - 256 / 48.0) < 0.001;
    })) << editor->output();
    // The restarted thread goes on serving the unit, with no close in between.
    const auto cycles = lastCounts(*editor)->audioCycles;
    EXPECT_TRUE(waitFor([&] { return lastCounts(*editor)->audioCycles > cycles + 30; })) << editor->output();
    EXPECT_EQ(lastCounts(*editor)->opened, 1);
    EXPECT_EQ(lastCounts(*editor)->closed, 0);

    stopAll({editor, master, host}, master);
}
namespace
{
struct RecordLine
{
    std::string job;
    int type = 0;
    int index = 0;
    unsigned long long size = 0;
    unsigned sum = 0;
};

// "record: UpdateSoundPool type 31 index 0 size 3072 sum 18230" lines of an editor.
std::vector<RecordLine> recordLines(const ChildProcess& editor)
{
    std::vector<RecordLine> lines;
    std::istringstream in(editor.output());
    for (std::string line; std::getline(in, line);)
    {
        RecordLine record;
        char job[64] = {};
        if (std::sscanf(line.c_str(), "record: %63s type %d index %d size %llu sum %u", job, &record.type,
                        &record.index, &record.size, &record.sum)
            == 5)
        {
            record.job = job;
            lines.push_back(record);
        }
    }
    return lines;
}

} // namespace

TEST_F(HeadlessEditorEngine, TheEditorReadsTheUnitsRecordsAndBothSidesHearEachOther)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    ASSERT_NE(host, nullptr);
    // A project image far above one packet: compressed, cut into chunks and
    // put together again on the way.
    driverhost::testing::expectControl(fmt::format("record {:x} 27 0 fill 200000 11", kUnit));
    auto master = startMaster();
    ASSERT_NE(master, nullptr);
    auto editor = startEditor({"--send-parameter", "5:2:2:21:16384"});
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);

    // The pool, eight library banks, the pattern settings, the sample bank,
    // the session id and the image: thirteen reads, each answered once the
    // unit's answer to the engine's heartbeat has enabled requests.
    ASSERT_TRUE(waitFor([&] { return recordLines(*editor).size() == 13; }, 30000ms)) << editor->output();
    const auto unit = unitRecords(kUnit);
    std::set<std::pair<int, int>> seen;
    for (const auto& record : recordLines(*editor))
    {
        SCOPED_TRACE(record.job);
        const auto found = unit.find({record.type, record.index});
        ASSERT_NE(found, unit.end()) << "type " << record.type << " index " << record.index;
        EXPECT_EQ(record.size, found->second.first);
        EXPECT_EQ(record.sum, found->second.second);
        seen.insert({record.type, record.index});
    }
    EXPECT_EQ(seen.size(), 13u);
    EXPECT_TRUE(seen.count({27, 0}));
    EXPECT_EQ(unit.at({27, 0}).first, 200000u);
    EXPECT_THAT(editor->output(), Not(HasSubstr("record failed")));

    // A notification of the unit reaches the worker's listener whole.
    driverhost::testing::expectControl(fmt::format("notify {:x} 5 3 2 21 16384", kUnit));
    EXPECT_TRUE(editor->waitForOutput("notification: type 5 index 3 data index 2 paramId 21 value 16384", kStartLimit))
        << editor->output();

    // The parameter queued in the editor reaches the unit as one 34-byte
    // write; its transaction number is the editor's to choose.
    EXPECT_TRUE(editor->waitForOutput("parameter queued: type 5 index 2 keyA 2 keyB 21 value 16384")) << editor->output();
    std::vector<std::string> writes;
    EXPECT_TRUE(waitFor([&] {
        writes.clear();
        for (const auto& value : driverhost::testing::reportValues(kUnit, "transaction"))
            if (value.find("cmd=0x10 type=5 index=2") != std::string::npos)
                writes.push_back(value);
        return ! writes.empty();
    }));
    ASSERT_EQ(writes.size(), 1u);
    const auto wire = writes[0].substr(writes[0].find("wire=") + 5);
    ASSERT_EQ(wire.size(), 34u * 3 - 1) << wire;
    EXPECT_EQ(wire.substr(0, 6), "E0 02 ");
    EXPECT_EQ(wire.substr(18), "FF FF FF FF 00 00 00 00 10 05 00 02 00 00 00 06 00 06 00 00 00 57 00 02 00 15 40 00");
    EXPECT_THAT(writes[0], HasSubstr("outcome=ok"));
    EXPECT_THAT(driverhost::testing::reportValues(kUnit, "parameter"),
                ::testing::Contains("type=5 index=2 keyA=2 keyB=21 value=16384"));

    stopAll({editor, master, host}, master);
}
// The probe settings object as a model's settings object talks to the unit:
// each widget edit reaches the unit as one 34-byte write, with the host
// parameter (the level) or without (the mode); the unit's own change of the
// level changes the object, reaches the host as one gesture and the panel's
// listener once, and nothing of it goes back.
TEST_F(HeadlessEditorEngine, AProbeEditReachesTheUnitOnceAndTheUnitsChangeDoesNotGoBack)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor({"--probe-edit", "mode:2", "--probe-edit", "level:64"});
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);

    const auto probeWrites = [] {
        std::vector<std::string> writes;
        for (const auto& value : driverhost::testing::reportValues(kUnit, "transaction"))
            if (value.find("cmd=0x10 type=25 ") != std::string::npos)
                writes.push_back(value);
        return writes;
    };
    ASSERT_TRUE(editor->waitForOutput("probe edit: Probe_Level 64 accepted", kStartLimit)) << editor->output();
    EXPECT_THAT(editor->output(), HasSubstr("probe edit: Probe_Mode 2 accepted"));
    ASSERT_TRUE(waitFor([&] { return probeWrites().size() >= 2; }, kStartLimit)) << editor->output();
    const auto writes = probeWrites();
    ASSERT_EQ(writes.size(), 2u) << fmt::format("{}", fmt::join(writes, "\n"));
    for (const auto& write : writes)
    {
        const auto wire = write.substr(write.find("wire=") + 5);
        EXPECT_EQ(wire.size(), 34u * 3 - 1) << wire;
        EXPECT_THAT(write, HasSubstr("outcome=ok"));
    }
    const auto parameters = driverhost::testing::reportValues(kUnit, "parameter");
    EXPECT_THAT(parameters, ::testing::Contains("type=25 index=0 keyA=0 keyB=2 value=2"));
    EXPECT_THAT(parameters, ::testing::Contains("type=25 index=0 keyA=0 keyB=1 value=64"));
    // The level's edit went through the host inside a gesture of its own.
    ASSERT_TRUE(editor->waitForOutput("host gesture: end 1@0", kStartLimit)) << editor->output();
    EXPECT_TRUE(editor->waitForOutput("probe listener: Probe_Level 64", kStartLimit)) << editor->output();

    // The unit changes the level (unit id 1) to 77.
    driverhost::testing::expectControl(fmt::format("notify {:x} 25 0 0 1 77", kUnit));
    ASSERT_TRUE(editor->waitForOutput("probe listener: Probe_Level 77", kStartLimit)) << editor->output();
    ASSERT_TRUE(waitFor([&] { return countOf(editor->output(), "host gesture: end 1@0") == 2; }, kStartLimit))
        << editor->output();
    // The host's answer comes inside the gesture; were it sent, it would
    // reach the unit well within this.
    EXPECT_FALSE(waitFor([&] { return probeWrites().size() > 2; }, 1500ms))
        << fmt::format("{}", fmt::join(probeWrites(), "\n"));
    const auto output = editor->output();
    ASSERT_NE(output.find("notification: type 25 index 0 data index 0 paramId 1 value 77"), std::string::npos)
        << output;
    // The unit's change comes after the edit's own gesture has ended. Its
    // gesture is told on the message thread, which may come to it before
    // the worker has printed the notification that caused it.
    const std::string editEnd = "host gesture: end 1@0";
    const auto afterIt = output.substr(output.find(editEnd) + editEnd.size());
    EXPECT_EQ(countOf(afterIt, "host gesture: begin "), 1) << afterIt;
    EXPECT_EQ(countOf(afterIt, "host value: "), 1) << afterIt;
    EXPECT_THAT(afterIt, HasSubstr("host value: 1@0 0.6063"));
    for (const char* reported : {"probe listener: Probe_Level 77", "probe listener: Probe_Level 64",
                                 "probe listener: Probe_Mode 2"})
        EXPECT_EQ(countOf(output, reported), 1) << reported << "\n" << output;

    stopAll({editor, master, host}, master);
}

// The processor as a host drives it, at the host's rates: the sidechain's sine
// goes to the unit, the unit plays it back on its inputs, and "Main" is
// silent while the streams settle after the open, then at full level.
//
// Neither stream may put a seam into the sine while it answers ready. The
// one seam the chain may make is the driver's: an engine buffer that is not
// ready in time gives the unit a period of silence, and a buffer is dropped
// later to win the time back (the headless editor tells those apart and
// counts every other seam as unexplained).
TEST_F(HeadlessEditorEngine, AHostAtItsOwnRateHearsTheUnitPlayItsSidechainBack)
{
    struct Case
    {
        const char* settings;
        double rate;
        int block;
    };
    for (const Case c : {Case{"44100/512", 44100.0, 512}, Case{"48000/128", 48000.0, 128}, Case{"96000/256", 96000.0, 256}})
    {
        const char* settings = c.settings;
        SCOPED_TRACE(settings);
        linqora::testsupport::runTimed(3, [&] {
            auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit), "--loopback", "--latency", "0"});
            auto master = startMaster();
            ASSERT_TRUE(host && master);
            auto editor = startEditor({"--host", settings, "--host-signal", "sine"});
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(streams(*editor)) << editor->output();
            ASSERT_TRUE(waitFor([&] {
                const auto seconds = hostSeconds(*editor);
                return std::any_of(seconds.begin(), seconds.end(), [](const HostSecond& s) {
                    return s.silent == 0 && s.peak > 0.45;
                }) && seconds.size() >= 6;
            }, 20000ms)) << editor->output();
            const auto seconds = hostSeconds(*editor);
            // Silence first (at least the second after the engine's first
            // cycle), then once it sounds, every block sounds at the sine's level.
            ASSERT_FALSE(seconds.empty());
            EXPECT_EQ(seconds.front().peak, 0.0) << editor->output();
            const auto firstFull = std::find_if(seconds.begin(), seconds.end(),
                                                [](const HostSecond& s) { return s.silent == 0 && s.peak > 0.45; });
            ASSERT_NE(firstFull, seconds.end());
            // From the second after that on, the unit's stream only ever answers
            // ready, and every seam is the driver's. A "second" is a whole
            // number of host blocks: 1 kHz gives two zero crossings a period
            // of its length. A driver's seam adds the kernel's ringing around
            // its silence to the count and its overshoot to the peak; the
            // other seconds are clean.
            for (auto s = firstFull; s != seconds.end(); ++s)
            {
                EXPECT_EQ(s->silent, 0) << "second " << s->second << "\n" << editor->output();
                EXPECT_GT(s->peak, 0.45) << "second " << s->second;
                EXPECT_LT(s->peak, 0.6) << "second " << s->second;
                if (s == firstFull)
                    continue;
                EXPECT_EQ(s->notReady, 0) << "second " << s->second << "\n" << editor->output();
                EXPECT_EQ(s->unexplained, 0) << "second " << s->second << "\n" << editor->output();
                if (s->seams == 0)
                {
                    const double expected = 2000.0 * s->blocks * c.block / c.rate;
                    EXPECT_NEAR(s->crossings, expected, 4) << "second " << s->second << "\n" << editor->output();
                    EXPECT_LT(s->peak, 0.51) << "second " << s->second << "\n" << editor->output();
                }
            }
            stopAll({editor, master, host}, master);
        });
    }
}
// A click on the sidechain comes back on "Main" after the latency the
// processor reports to the host, within one host block.
TEST_F(HeadlessEditorEngine, AClickReturnsAtTheReportedLatencyWithinOneHostBlock)
{
    struct Case
    {
        const char* settings;
        int block;
    };
    for (const auto& c : {Case{"44100/512", 512}, Case{"48000/128", 128}, Case{"96000/256", 256}})
    {
        SCOPED_TRACE(c.settings);
        linqora::testsupport::runTimed(3, [&] {
            auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit), "--loopback", "--latency", "0"});
            auto master = startMaster();
            ASSERT_TRUE(host && master);
            auto editor = startEditor({"--host", c.settings, "--host-signal", "click"});
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(streams(*editor)) << editor->output();
            ASSERT_TRUE(waitFor([&] {
                const auto seconds = hostSeconds(*editor);
                return std::count_if(seconds.begin(), seconds.end(),
                                     [](const HostSecond& s) { return s.clickDelay >= 0; }) >= 3;
            }, 20000ms)) << editor->output();
            for (const auto& s : hostSeconds(*editor))
                if (s.clickDelay >= 0)
                {
                    EXPECT_GT(s.latency, 0);
                    EXPECT_LE(std::abs(s.clickDelay - s.latency), c.block)
                        << "second " << s.second << ": click after " << s.clickDelay << ", latency " << s.latency;
                }
            stopAll({editor, master, host}, master);
        });
    }
}

// The host's transport and notes reach the unit: 120 BPM playing in sync
// mode 2 (the unit's state 3), the notes of MIDI channels 1..12 and not 13.
TEST_F(HeadlessEditorEngine, TheHostsTransportAndNotesOfTheTrackChannelsReachTheUnit)
{
    linqora::testsupport::runTimed(3, [&] {
        auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit), "--loopback", "--latency", "0"});
        auto master = startMaster();
        ASSERT_TRUE(host && master);
        auto editor = startEditor({"--host", "48000/128", "--host-notes", "--host-signal", "note-click"});
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(streams(*editor)) << editor->output();
        ASSERT_TRUE(editor->waitForOutput("host: notes sent", kStartLimit)) << editor->output();
        ASSERT_TRUE(waitFor([&] {
            return driverhost::testing::reportedNumber(kUnit, "notes") >= 12;
        }, 5000ms)) << fmt::format("{}", fmt::join(driverhost::testing::expectControl(fmt::format("report {:x}", kUnit)).lines, "\n"));
        EXPECT_THAT(driverhost::testing::reportedText(kUnit, "lastTransport"),
                    ::testing::AllOf(HasSubstr("tempo=120 "), HasSubstr("state=3 ")));
        // Nothing more arrives: channel 13 stays in the host.
        EXPECT_FALSE(waitFor([&] { return driverhost::testing::reportedNumber(kUnit, "notes") > 12; }, 500ms));
        // The click played at the notes' host sample reaches the unit within
        // one unit buffer (128 frames) of them.
        std::set<int> channels;
        long long noteFrame = -1;
        for (const auto& note : driverhost::testing::reportValues(kUnit, "note"))
        {
            int number = 0, velocity = 0, channel = 0;
            long long frame = 0;
            ASSERT_EQ(std::sscanf(note.c_str(), "note=%d velocity=%d channel=%d frame=%lld", &number, &velocity,
                                  &channel, &frame),
                      4)
                << note;
            EXPECT_EQ(number, 60 + channel + 1);
            EXPECT_EQ(velocity, 100);
            channels.insert(channel);
            if (noteFrame < 0)
                noteFrame = frame;
            EXPECT_EQ(frame, noteFrame) << "all at one host sample";
        }
        EXPECT_EQ(channels.size(), 12u);
        EXPECT_EQ(*channels.rbegin(), 11);
        long long clickFrame = -1;
        std::istringstream above(driverhost::testing::reportedText(kUnit, "firstFrameAboveHalf"));
        above >> clickFrame;
        ASSERT_GE(clickFrame, 0);
        EXPECT_LE(std::abs(clickFrame - noteFrame), 128) << "click at " << clickFrame << ", notes at " << noteFrame;
        stopAll({editor, master, host}, master);
    });
}

namespace
{
// A saved state holding a total recall session and its project image.
juce::MemoryBlock savedStateWithSession(int sessionId, const juce::MemoryBlock& image)
{
    juce::ValueTree settings("PluginSettings");
    settings.setProperty("TotalRecallSessionId", sessionId, nullptr);
    settings.setProperty("TotalRecallDataCompressed", image.toBase64Encoding(), nullptr);
    juce::ValueTree root("PluginSettings");
    root.appendChild(settings, nullptr);
    juce::MemoryBlock block;
    juce::MemoryOutputStream stream(block, false);
    root.writeToStream(stream);
    return block;
}

// The payloads (spaced hex) of the session commands the unit received, in order.
std::vector<std::string> sessionCommands(uint64_t uid)
{
    std::vector<std::string> commands;
    for (const auto& value : driverhost::testing::reportValues(uid, "transaction"))
        if (value.find("cmd=0x50") != std::string::npos && value.find("wire=") != std::string::npos)
            commands.push_back(value.substr(value.size() - 14));
    return commands;
}
} // namespace

// The unit is played by the test: it reports its session id and asks which
// state to keep; the editor, reopened on a saved state, answers; the unit
// accepts and the project moves in the chosen direction.
TEST_F(HeadlessEditorEngine, TotalRecallMovesTheProjectTheWayTheEditorAnswered)
{
    juce::MemoryBlock image;
    for (int i = 0; i < 1000; ++i)
        image.append(std::string(1, static_cast<char>((i * 7 + 3) & 0xFF)).data(), 1);
    const auto stateDirectory = linqora::testsupport::familyFolder() / "total-recall-states";
    fs::create_directories(stateDirectory);
    for (const std::string answer : {"plugin", "device"})
    {
        SCOPED_TRACE(answer);
        const auto stateIn = stateDirectory / (answer + "-in.state");
        const auto stateOut = stateDirectory / (answer + "-out.state");
        fs::remove(stateOut);
        const auto saved = savedStateWithSession(4242, image);
        ASSERT_TRUE(juce::File(stateIn.string()).replaceWithData(saved.getData(), saved.getSize()));

        // The test plays the unit's session by hand: the unit only stores.
        auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit), "--records", "plain"});
        ASSERT_NE(host, nullptr);
        driverhost::testing::expectControl(fmt::format("record {:x} 27 0 fill 3000 17", kUnit));
        auto master = startMaster();
        ASSERT_NE(master, nullptr);
        auto editor = startEditor({"--state", stateIn.string(), "--save-state", stateOut.string(),
                                   "--total-recall-answer", answer});
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);

        // The open asks the unit to recall the stored session.
        ASSERT_TRUE(editor->waitForOutput("total recall command: state 7 id 4242", kStartLimit)) << editor->output();

        // The unit's session id, then its question.
        driverhost::testing::expectControl(fmt::format("record {:x} 36 0 00 00 12 34", kUnit));
        driverhost::testing::expectControl(fmt::format("notify {:x} 36 0 0 0 0", kUnit));
        ASSERT_TRUE(editorLogged(*editor, "New total recall session ID received from machine: id=4660"))
            << editorLog(*editor);
        driverhost::testing::expectControl(fmt::format("notify {:x} 35 0 0 0 8", kUnit));
        ASSERT_TRUE(editor->waitForOutput("notification question shown", kStartLimit)) << editor->output();
        // The unit's id has replaced the stored one.
        ASSERT_TRUE(editor->waitForOutput("total recall command: state 4 id 4660", kStartLimit)) << editor->output();

        // The unit accepts.
        driverhost::testing::expectControl(fmt::format("notify {:x} 35 0 0 0 6", kUnit));
        if (answer == "plugin")
        {
            ASSERT_TRUE(editor->waitForOutput(fmt::format("total recall project: size 1000 sum {}", byteSum(image)),
                                              kStartLimit))
                << editor->output();
            EXPECT_TRUE(waitFor([&] {
                const auto records = unitRecords(kUnit);
                const auto found = records.find({27, 0});
                return found != records.end() && found->second == std::make_pair(1000ull, byteSum(image));
            })) << "the unit stores the image";
            EXPECT_EQ(sessionCommands(kUnit),
                      (std::vector<std::string>{"07 00 00 10 92", "04 00 00 12 34", "0B 00 00 12 34"}));
        }
        else
        {
            ASSERT_TRUE(editor->waitForOutput("total recall image: size 3000", kStartLimit)) << editor->output();
            EXPECT_TRUE(editorLogged(*editor, "Updating total recall data in PluginSettings")) << editorLog(*editor);
            EXPECT_EQ(sessionCommands(kUnit),
                      (std::vector<std::string>{"07 00 00 10 92", "04 00 00 12 34", "0C 00 00 12 34"}));
        }
        EXPECT_TRUE(editor->waitForOutput("notification question hidden", kStartLimit)) << editor->output();

        const auto unitImage = unitRecords(kUnit).at({27, 0});
        stopAll({editor, master, host}, master);
        const auto kept = imageOfSavedState(stateOut);
        ASSERT_TRUE(kept.has_value()) << "the state saved at exit";
        EXPECT_EQ(std::make_pair(static_cast<unsigned long long>(kept->getSize()), byteSum(*kept)), unitImage)
            << "the saved state holds what the unit holds";
        if (answer == "plugin")
        {
            EXPECT_EQ(*kept, image);
        }
    }
}

} // namespace linqora::editor_core
