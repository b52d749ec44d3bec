// The headless editor against the real engine: linqora-driverd serving
// simulated Pembraks, linqora-engine as the master (which starts one slave
// per unit) and one or more linqora-headless-editor processes.
//
// Semaphore names and ports are machine-wide. Where the test may (as root),
// each test process runs in network and mount namespaces of its own, with
// loopback up and private tmpfs on /dev/shm and /var/tmp, so that tests run
// side by side; the master also gets a port of its own through
// LINQORA_ENGINE_MASTER_PORT, which the slaves and the editors follow.

#include "foundation/GlobalPreferences.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"
#include "models/pembrak/model/data/StorageByteOrder.h"
#include "platform/unit/UnitRecords.h"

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

namespace linqora::editor_core
{
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using linqora::testsupport::ChildProcess;
using linqora::testsupport::ProcessHarness;
using linqora::testsupport::countOf;
using linqora::testsupport::readFile;
using linqora::testsupport::waitFor;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr uint64_t kUnit = 0x5EED18;
constexpr uint64_t kOldUnit = 0x01D18;
constexpr auto kStartLimit = 20000ms;

// ---------------------------------------------------------------------------
// Private namespaces, entered before main while the process has one thread.

const bool inPrivateNamespaces = linqora::testsupport::enterPrivateNamespaces();

// ---------------------------------------------------------------------------

// The child processes of `parent` whose command line holds `text`.
std::vector<pid_t> childrenOf(pid_t parent, const std::string& text)
{
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc"))
    {
        const auto name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // "pid (comm) state ppid ...": the name may hold blanks, the last ')' ends it.
        const auto stat = readFile(entry.path() / "stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid != parent || state == 'Z')
            continue;
        auto commandLine = readFile(entry.path() / "cmdline");
        std::replace(commandLine.begin(), commandLine.end(), '\0', ' ');
        if (commandLine.find(text) != std::string::npos)
            found.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return found;
}

// Running, as opposed to gone or a zombie that nobody has reaped yet.
bool isRunning(pid_t pid)
{
    const auto stat = readFile(fs::path("/proc") / std::to_string(pid) / "stat");
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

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

std::optional<Counts> lastCounts(const ChildProcess& editor)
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

class HeadlessEditorEngine : public ::testing::Test
{
protected:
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

    std::shared_ptr<ChildProcess> startDriverHost(const std::vector<std::string>& arguments)
    {
        auto host = harness.start(LINQORA_DRIVER_HOST, arguments);
        if (host != nullptr)
        {
            EXPECT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
        }
        return host;
    }

    std::shared_ptr<ChildProcess> startMaster()
    {
        auto master = harness.start(LINQORA_ENGINE, {}, engineEnvironment());
        EXPECT_NE(master, nullptr);
        return master;
    }

    // program: the headless editor, or linqora-headless-pembrak (the same host
    // with the Pembrak's own processor).
    std::shared_ptr<ChildProcess> startEditor(std::vector<std::string> arguments = {},
                                              const char* program = LINQORA_HEADLESS_EDITOR)
    {
        arguments.insert(arguments.begin(), {"--report-seconds", "0.1"});
        auto editor = harness.start(program, arguments, engineEnvironment());
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    // The lines that one editor process wrote to its program's shared log.
    static std::string editorLog(const ChildProcess& editor)
    {
        std::string lines;
        const std::string mark = fmt::format(" P{} ", editor.pid());
        for (const auto& entry : fs::directory_iterator(linqora::testsupport::familyFolder()))
        {
            // linqora-headless-editor's and linqora-headless-pembrak's.
            if (entry.path().filename().string().rfind("linqora-headless-", 0) != 0)
                continue;
            std::istringstream in(readFile(entry.path()));
            for (std::string line; std::getline(in, line);)
                if (line.find(mark) != std::string::npos)
                    lines += line + "\n";
        }
        return lines;
    }

    static bool editorLogged(const ChildProcess& editor, const std::string& text,
                             std::chrono::milliseconds limit = kStartLimit)
    {
        return waitFor([&] { return editorLog(editor).find(text) != std::string::npos; }, limit);
    }

    static fs::path slaveLogFile(uint64_t uid)
    {
        return linqora::testsupport::familyFolder() / fmt::format("slave_process_PB_uid_{:x}.log", uid);
    }

    // Waits until the editor has a unit open and its audio cycles count on.
    static bool streams(const ChildProcess& editor, int opened = 1)
    {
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
        return waitFor([&] { return lastCounts(editor)->audioCycles > start + 30; }, 10000ms);
    }

    std::string connectionData(const std::string& streamId) const
    {
        return fmt::format("Device connection request successful. DeviceConnectionData: pluginAsyncPort: {}, "
                           "rpcAsyncPort: {}, audioPort: {}, audioStreamId: {}",
                           masterPort + 10, masterPort + 12, masterPort + 11, streamId);
    }

    // Ends the processes in order and checks that nothing of them is left.
    // The master ends on Ctrl-C (waiting for its slaves), the others on SIGTERM.
    void stopAll(const std::vector<std::shared_ptr<ChildProcess>>& processes,
                 const std::shared_ptr<ChildProcess>& master)
    {
        for (const auto& process : processes)
        {
            process->signal(process == master ? SIGINT : SIGTERM);
            EXPECT_EQ(process->waitForExit(), 0) << "pid " << process->pid() << ": " << process->output();
        }
        const auto everything = [](const std::string&) { return true; };
        EXPECT_THAT(linqora::testsupport::leftBehind(before, linqora::testsupport::ResourceSnapshot::take(),
                                                 inPrivateNamespaces ? everything
                                                                     : std::function<bool(const std::string&)>{}),
                    IsEmpty());
    }

    ProcessHarness harness;
    int masterPort = 0;
    linqora::testsupport::ResourceSnapshot before;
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
    ASSERT_TRUE(waitFor([&] { return (slaves = childrenOf(master->pid(), "uid=0x")).size() == 1; }));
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

// The unit's "record: type=31 index=0 size=3072 sum=18230" report lines, by type and index.
std::map<std::pair<int, int>, std::pair<unsigned long long, unsigned>> unitRecords(uint64_t uid)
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
    const auto notified = output.find("notification: type 25 index 0 data index 0 paramId 1 value 77");
    ASSERT_NE(notified, std::string::npos) << output;
    const auto afterIt = output.substr(notified);
    EXPECT_EQ(countOf(afterIt, "host gesture: begin "), 1) << afterIt;
    EXPECT_EQ(countOf(afterIt, "host value: "), 1) << afterIt;
    EXPECT_THAT(afterIt, HasSubstr("host value: 1@0 0.6063"));
    for (const char* reported : {"probe listener: Probe_Level 77", "probe listener: Probe_Level 64",
                                 "probe listener: Probe_Mode 2"})
        EXPECT_EQ(countOf(output, reported), 1) << reported << "\n" << output;

    stopAll({editor, master, host}, master);
}
namespace
{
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

std::vector<HostSecond> hostSeconds(const ChildProcess& editor)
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
} // namespace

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

std::optional<juce::MemoryBlock> imageOfSavedState(const fs::path& file)
{
    juce::MemoryBlock block;
    if (! juce::File(file.string()).loadFileAsData(block))
        return std::nullopt;
    const auto root = juce::ValueTree::readFromData(block.getData(), block.getSize());
    juce::MemoryBlock image;
    if (! image.fromBase64Encoding(
            root.getChildWithName("PluginSettings").getProperty("TotalRecallDataCompressed").toString()))
        return std::nullopt;
    return image;
}

unsigned byteSum(const juce::MemoryBlock& block)
{
    unsigned sum = 0;
    for (size_t i = 0; i < block.getSize(); ++i)
        sum += static_cast<uint8_t>(block[i]);
    return sum & 0xFFFF;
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

// The Pembrak's own model through driver host and engine: the open reads
// the unit whole, each of its update jobs once, on the processor's job
// threads in whatever order they run.
TEST_F(HeadlessEditorEngine, ThePembrakModelReadsTheWholeUnitOnOpen)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor({}, LINQORA_HEADLESS_PEMBRAK);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);

    const auto reads = [] {
        std::multiset<std::pair<int, int>> seen;
        for (const auto& value : driverhost::testing::reportValues(kUnit, "transaction"))
        {
            int type = 0;
            int index = 0;
            const auto at = value.find("cmd=0x20 ");
            if (at != std::string::npos && std::sscanf(value.c_str() + at, "cmd=0x20 type=%d index=%d", &type, &index) == 2)
                seen.insert({type, index});
        }
        return seen;
    };
    std::multiset<std::pair<int, int>> expected{{13, 0}, {24, 0}, {31, 0}, {38, 0}, {34, 0}};
    for (int track = 0; track < 12; ++track)
    {
        expected.insert({4, track});
        expected.insert({6, track});
    }
    for (int bank = 0; bank < 8; ++bank)
        expected.insert({33, bank});
    ASSERT_EQ(expected.size(), 37u);
    ASSERT_TRUE(waitFor([&] { return reads().size() >= expected.size(); }, kStartLimit)) << editorLog(*editor);
    // Nothing more follows them.
    EXPECT_FALSE(waitFor([&] { return reads().size() > expected.size(); }, 1000ms));
    EXPECT_EQ(reads(), expected);
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Serializer")));
}

// After the full read the model holds what the unit keeps: the starting
// store, and a value changed on the unit before the editor came.
TEST_F(HeadlessEditorEngine, ThePembrakModelsDumpHoldsWhatTheUnitKeeps)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    ASSERT_NE(host, nullptr);
    driverhost::testing::expectControl(fmt::format("set-param {:x} 5 2 60 12345", kUnit));
    auto master = startMaster();
    ASSERT_NE(master, nullptr);
    auto editor = startEditor({"--dump"}, LINQORA_HEADLESS_PEMBRAK);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->waitForOutput("dump: end", kStartLimit)) << editor->output() << editorLog(*editor);
    const auto output = editor->output();
    std::vector<std::string> expected{"dump: Kit_Name SIMULATED KIT", "dump: Sound_FilterFrequency@2 12345",
                                      "dump: pool POOL SOUND 1", "dump: pool POOL SOUND 4",
                                      "dump: library 15 LIB SOUND 16"};
    // The tracks' default machines.
    const int machines[12] = {0, 6, 7, 2, 4, 5, 37, 36, 8, 15, 20, 30};
    for (int track = 0; track < 12; ++track)
    {
        expected.push_back(fmt::format("dump: Sound_Name@{} SIM SOUND {}", track, track + 1));
        expected.push_back(fmt::format("dump: Sound_Tags@{} {}", track, 1 << track));
        expected.push_back(fmt::format("dump: Sound_MachineType@{} {}", track, machines[track]));
    }
    for (const auto& line : expected)
        EXPECT_THAT(output, HasSubstr(line + "\n"));
    EXPECT_THAT(output, Not(HasSubstr("dump: pool POOL SOUND 5")));
    EXPECT_THAT(output, Not(HasSubstr("dump: library 16 ")));
}

// An edit made through a host parameter reaches the unit as the sound's
// value; a value turned on the unit comes back and moves that parameter.
TEST_F(HeadlessEditorEngine, ThePembrakModelsEditsReachTheUnitAndTheUnitsChangesComeBack)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor({"--set", "Sound_FilterFrequency@2=12345"}, LINQORA_HEADLESS_PEMBRAK);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);
    ASSERT_TRUE(editor->waitForOutput("full read: done", kStartLimit)) << editor->output();
    ASSERT_TRUE(editor->waitForOutput("set: Sound_FilterFrequency@2 12345 through 60@2", kStartLimit))
        << editor->output();
    // Track 3's filter frequency: device id 60, written as kind 5 for track index 2.
    EXPECT_TRUE(waitFor([&] {
        const auto parameters = driverhost::testing::reportValues(kUnit, "parameter");
        return std::find(parameters.begin(), parameters.end(), "type=5 index=2 keyA=2 keyB=60 value=12345") !=
               parameters.end();
    }, kStartLimit)) << fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "parameter"), "\n"))
                     << editorLog(*editor);

    // Turned on the unit: stored there, notified, and the host sees it (20000 / 32512).
    driverhost::testing::expectControl(fmt::format("set-param {:x} 5 2 60 20000", kUnit));
    EXPECT_TRUE(editor->waitForOutput("host parameter: 60@2 0.6152", kStartLimit)) << editor->output();
}

namespace
{
// The transactions of the unit's report with this command, type and index.
std::vector<std::string> transactionsOf(uint64_t uid, int command, int type, int index)
{
    std::vector<std::string> found;
    const auto key = fmt::format("cmd=0x{:02X} type={} index={} ", command, type, index);
    for (const auto& value : driverhost::testing::reportValues(uid, "transaction"))
        if (value.find(key) != std::string::npos)
            found.push_back(value);
    return found;
}
} // namespace

// A sound's name typed in the editor reaches the unit as one setup record of
// that track, and a host's note on MIDI channel 16 as one note event.
TEST_F(HeadlessEditorEngine, ThePembrakModelsNameChangeSendsOneSetupRecordAndAChannel16NoteOneNoteEvent)
{
    linqora::testsupport::runTimed(3, [&] {
        auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit), "--loopback", "--latency", "0"});
        auto master = startMaster();
        ASSERT_TRUE(host && master);
        auto editor = startEditor({"--set-name", "2=RENAMED", "--host", "48000/128", "--host-channel16-note", "64"},
                                  LINQORA_HEADLESS_PEMBRAK);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor);
        ASSERT_TRUE(editor->waitForOutput("set-name: 2 \"RENAMED\"", kStartLimit)) << editor->output();
        ASSERT_TRUE(waitFor([&] { return ! transactionsOf(kUnit, 0x10, 6, 2).empty(); }, kStartLimit))
            << editorLog(*editor);
        // The record's rate limit would send a second one a second later.
        EXPECT_FALSE(waitFor([&] { return transactionsOf(kUnit, 0x10, 6, 2).size() > 1; }, 1500ms));
        EXPECT_THAT(transactionsOf(kUnit, 0x10, 6, 2).front(), HasSubstr("outcome=ok"));
        EXPECT_EQ(driverhost::testing::reportedNumber(kUnit, "pembrakRecordsApplied"), 1u);
        for (int track = 0; track < 12; ++track)
        {
            if (track != 2)
            {
                EXPECT_THAT(transactionsOf(kUnit, 0x10, 6, track), IsEmpty()) << "track " << track;
            }
        }

        ASSERT_TRUE(editor->waitForOutput("host: notes sent", kStartLimit)) << editor->output();
        ASSERT_TRUE(waitFor([&] { return ! transactionsOf(kUnit, 0x33, 3, 0).empty(); }, 5000ms))
            << editorLog(*editor);
        EXPECT_FALSE(waitFor([&] { return transactionsOf(kUnit, 0x33, 3, 0).size() > 1; }, 500ms));
        const auto note = transactionsOf(kUnit, 0x33, 3, 0).front();
        EXPECT_THAT(note, HasSubstr("payloadBytes=1 "));
        // The note number is the payload's one byte, the last on the wire.
        EXPECT_EQ(note.substr(note.size() - 3), " 40") << note;
        stopAll({editor, master, host}, master);
    });
}

// A sound of an older layout put on the unit and announced there comes into
// the model upgraded: a version-3 sound of machine 0 with its pitch at 0x7000
// folds down two octaves into the transpose.
TEST_F(HeadlessEditorEngine, ThePembrakModelUpgradesAnOlderSoundTheUnitAnnounces)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor({"--dump"}, LINQORA_HEADLESS_PEMBRAK);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->waitForOutput("dump: end", kStartLimit)) << editor->output() << editorLog(*editor);
    ASSERT_THAT(editor->output(), HasSubstr("dump: Sound_MachineType@2 7\n"));

    pembrak::Wembel::soundStorage_v3_t sound{};
    sound.version = 3;
    sound.tags = 4;
    const std::string name = "OLD SOUND";
    std::copy(name.begin(), name.end(), sound.name);
    std::fill(sound.name + name.size(), std::end(sound.name), ' ');
    sound.setupParameters.machineType = 0;
    sound.values[18] = 0x7000;
    pembrak::Wembel::soundStorage_v3_t wire{};
    pembrak::Wembel::swapByteOrder(sound, wire);
    std::string hex;
    for (size_t i = 0; i < sizeof(wire); ++i)
        hex += fmt::format("{:02X}", reinterpret_cast<const uint8_t*>(&wire)[i]);
    driverhost::testing::expectControl(fmt::format("record {:x} 4 2 {}", kUnit, hex));
    driverhost::testing::expectControl(fmt::format("notify {:x} 4 2 2 0 0", kUnit));

    const std::vector<std::string> upgraded{"dump: Sound_Name@2 OLD SOUND", "dump: Sound_MachineType@2 0\n",
                                            "dump: Sound_Tags@2 4\n", "dump: Sound_Transpose@2 24\n"};
    const auto afterFirstDump = [&] {
        const auto output = editor->output();
        return output.substr(output.find("dump: end"));
    };
    EXPECT_TRUE(waitFor([&] {
        const auto later = afterFirstDump();
        return std::all_of(upgraded.begin(), upgraded.end(),
                           [&](const std::string& line) { return later.find(line) != std::string::npos; });
    }, kStartLimit)) << afterFirstDump() << editorLog(*editor);
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Serializer")));
    stopAll({editor, master, host}, master);
}

// Track 3's layers page in the Pembrak's host: its clicks reach the unit as
// the kit setup record, and a choke mask the unit changes disables the
// choked track's button.
TEST_F(HeadlessEditorEngine, ThePembrakLayersPageWritesTheKitSetupAndFollowsTheUnitsChokes)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor({"--layers-click", "2=0,12"}, LINQORA_HEADLESS_PEMBRAK);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->waitForOutput("layers: track 2 clicked 12 mask 0x1001", kStartLimit))
        << editor->output() << editorLog(*editor);
    EXPECT_THAT(editor->output(), HasSubstr("layers: track 2 clicked 0 mask 0x0001"));
    EXPECT_TRUE(editor->waitForOutput("layers: track 2 disabled 2\n", kStartLimit)) << editor->output();

    // Each click sent the kit setup record (command 16, type 15); the unit
    // holds track 3's layer mask from the last.
    const auto layerMasks = [] {
        const auto masks = driverhost::testing::reportValues(kUnit, "pembrakLayerMasks");
        return masks.empty() ? std::string() : masks.front();
    };
    const auto thirdMask = [&] {
        std::istringstream in(layerMasks());
        std::string word;
        for (int i = 0; i < 3 && in >> word; ++i)
        {
        }
        return word;
    };
    ASSERT_TRUE(waitFor([&] { return thirdMask() == "1001"; }, kStartLimit)) << layerMasks() << editorLog(*editor);
    const auto setups = transactionsOf(kUnit, 0x10, 15, 0);
    ASSERT_EQ(setups.size(), 2u);
    for (const auto& setup : setups)
        EXPECT_THAT(setup, HasSubstr("payloadBytes=68 ")) << setup;
    EXPECT_THAT(setups.back(), HasSubstr("outcome=ok"));

    // The unit's kit now chokes track 5 from track 3.
    pembrak::Wembel::kitStorage_v11_t kit{};
    kit.version = 11;
    for (auto& sound : kit.sounds)
    {
        sound.version = 7;
        std::fill(std::begin(sound.name), std::end(sound.name), ' ');
    }
    kit.fx.version = 2;
    kit.tail.chokeMask[2] = 1 << 4;
    pembrak::Wembel::kitStorage_v11_t wire{};
    pembrak::Wembel::swapByteOrder(kit, wire);
    std::string hex;
    for (size_t i = 0; i < sizeof(wire); ++i)
        hex += fmt::format("{:02X}", reinterpret_cast<const uint8_t*>(&wire)[i]);
    driverhost::testing::expectControl(fmt::format("record {:x} 13 0 {}", kUnit, hex));
    driverhost::testing::expectControl(fmt::format("notify {:x} 13 0 0 0 0", kUnit));
    EXPECT_TRUE(editor->waitForOutput("layers: track 2 disabled 2,4\n", kStartLimit))
        << editor->output() << editorLog(*editor);
    EXPECT_THAT(editorLog(*editor), Not(HasSubstr("Serializer")));
    stopAll({editor, master, host}, master);
}

// The FX pages against the simulated unit: the delay's Global Mode toggle
// reaches the unit as the settings' global-mode mask (kind 25, id 17), and a
// mask set on the unit moves the effects tab's four toggles and the analog FX
// block tab's four.
TEST_F(HeadlessEditorEngine, ThePembrakFxPagesWriteTheGlobalModeMaskAndFollowTheUnits)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor({"--fx-pages"}, LINQORA_HEADLESS_PEMBRAK);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->waitForOutput("fx pages: delay clicked mask ", kStartLimit))
        << editor->output() << editorLog(*editor);
    const auto output = editor->output();
    const auto at = output.find("fx pages: delay clicked mask ");
    const int mask = std::stoi(output.substr(at + std::string("fx pages: delay clicked mask ").size()));
    EXPECT_EQ(mask & 64, 64) << output;
    EXPECT_TRUE(waitFor([&] {
        for (const auto& parameter : driverhost::testing::reportValues(kUnit, "parameter"))
            if (parameter.find("type=25 ") != std::string::npos && parameter.find("keyB=17 ") != std::string::npos
                && parameter.find(fmt::format("value={}", mask)) != std::string::npos)
                return true;
        return false;
    }, kStartLimit)) << fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "parameter"), "\n"))
                     << editorLog(*editor);

    driverhost::testing::expectControl(fmt::format("set-param {:x} 25 0 17 {}", kUnit, 0x3C));
    EXPECT_TRUE(editor->waitForOutput("fx pages: effects 0000 processing 1111\n", kStartLimit))
        << editor->output() << editorLog(*editor);
    driverhost::testing::expectControl(fmt::format("set-param {:x} 25 0 17 {}", kUnit, 0xC3));
    EXPECT_TRUE(editor->waitForOutput("fx pages: effects 1111 processing 0000\n", kStartLimit))
        << editor->output() << editorLog(*editor);
    stopAll({editor, master, host}, master);
}

// The Pembrak's track tab against the simulated unit: a library sound loaded
// from the menu replaces track 1's sound; Clear on track 1 resets it, and the
// reset sound the unit announces comes back to the page; on track 10 the
// loaded sound and the machine chosen in the selector reach the unit.
TEST_F(HeadlessEditorEngine, ThePembrakTrackTabLoadsClearsAndChoosesTheMachineOnTheUnit)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    const auto run = [&](const std::string& actions, const std::string& lastLine) {
        auto editor = startEditor({"--track-tab", actions}, LINQORA_HEADLESS_PEMBRAK);
        EXPECT_NE(editor, nullptr);
        if (editor == nullptr)
            return std::string();
        EXPECT_TRUE(editor->waitForOutput(lastLine, kStartLimit)) << editor->output() << editorLog(*editor);
        editor->signal(SIGTERM);
        EXPECT_EQ(editor->waitForExit(), 0) << editor->output();
        return editor->output();
    };
    const auto loads = [] { return transactionsOf(kUnit, 67, 32, 0); };

    // The simulated library holds sounds at positions 0..15 only.
    run("0=load:5", "track tab: track 0 name LIB SOUND 6\n");
    ASSERT_EQ(loads().size(), 1u);
    EXPECT_THAT(loads().front(), HasSubstr("payloadBytes=8 "));

    const auto cleared = run("0=clear", "track tab: track 0 name SIM SOUND 1\n");
    const auto before = cleared.find("track tab: track 0 name LIB SOUND 6\n");
    EXPECT_NE(before, std::string::npos) << "the page started from the loaded sound";
    EXPECT_LT(before, cleared.find("track tab: track 0 name SIM SOUND 1\n"));
    const auto clears = transactionsOf(kUnit, 0x42, 4, 0);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_THAT(clears.front(), HasSubstr("payloadBytes=0 "));

    const auto tenthMachine = [] {
        const auto types = driverhost::testing::reportValues(kUnit, "pembrakMachineTypes");
        std::istringstream in(types.empty() ? std::string() : types.front());
        std::string word;
        for (int i = 0; i < 10 && in >> word; ++i)
        {
        }
        return word;
    };
    auto editor = startEditor({"--track-tab", "9=load:300,machine:39"}, LINQORA_HEADLESS_PEMBRAK);
    ASSERT_NE(editor, nullptr);
    // Position 300 holds no sound there: the unit refuses the load, which is
    // on the wire all the same.
    ASSERT_TRUE(editor->waitForOutput("track tab: track 9 machine:39\n", kStartLimit))
        << editor->output() << editorLog(*editor);
    ASSERT_TRUE(waitFor([&] { return loads().size() == 2; }, kStartLimit));
    EXPECT_THAT(loads().back(), HasSubstr("payloadBytes=8 "));
    EXPECT_THAT(loads().back(), HasSubstr("00 00 01 2C 00 00 00 09")) << "position 300, track 10";
    EXPECT_TRUE(waitFor([&] { return tenthMachine() == "39"; }, kStartLimit)) << tenthMachine() << editorLog(*editor);
    EXPECT_TRUE(editor->waitForOutput("track tab: track 9 machine SY Raw panel 39\n", kStartLimit))
        << editor->output();
    stopAll({editor, master, host}, master);
}

// A machine chosen on track 10's tab shows its own panel, and that panel's
// Decay Time turned to 100 reaches the unit as the sound's entry, 100 × 256.
TEST_F(HeadlessEditorEngine, AMachineChosenOnTheTrackTabShowsItsPanelWhoseKnobReachesTheUnit)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    auto editor = startEditor({"--track-tab", "9=machine:15,turn:Decay Time=100"}, LINQORA_HEADLESS_PEMBRAK);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->waitForOutput("track tab: track 9 turn:Decay Time=100\n", kStartLimit))
        << editor->output() << editorLog(*editor);
    EXPECT_THAT(editor->output(), HasSubstr(" panel 15\n")) << "Snare Drum Classic's own panel";
    EXPECT_TRUE(waitFor([&] {
        for (const auto& parameter : driverhost::testing::reportValues(kUnit, "parameter"))
            if (parameter.find("type=5 index=9 ") == 0 && parameter.find(" value=25600") != std::string::npos)
                return true;
        return false;
    }, kStartLimit)) << fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "parameter"), "\n"))
                     << editorLog(*editor);
    stopAll({editor, master, host}, master);
}

// Total recall against the simulated Pembrak's own session: enabling fills
// the new session from the unit; after the unit's image has changed, a
// reopened project keeps its own and puts it back into the unit.
TEST_F(HeadlessEditorEngine, ThePembrakModelsTotalRecallSavesTheUnitsImageAndPutsItBack)
{
    const auto stateDirectory = linqora::testsupport::familyFolder() / "pembrak-total-recall";
    fs::create_directories(stateDirectory);
    const auto saved = stateDirectory / "enabled.state";
    fs::remove(saved);
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    const auto sessionState = [] { return driverhost::testing::reportedNumber(kUnit, "pembrakSessionState"); };

    auto editor = startEditor({"--total-recall-enable", "--save-state", saved.string()}, LINQORA_HEADLESS_PEMBRAK);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->waitForOutput("total recall enable: id ", kStartLimit)) << editor->output();
    ASSERT_TRUE(waitFor([&] { return sessionState() == 2; }, kStartLimit)) << editorLog(*editor);
    ASSERT_TRUE(editorLogged(*editor, "Updating total recall data in PluginSettings")) << editorLog(*editor);
    const auto unitImage = unitRecords(kUnit).at({27, 0});
    EXPECT_EQ(unitImage.first, 20000u);
    editor->signal(SIGTERM);
    ASSERT_EQ(editor->waitForExit(), 0) << editor->output();
    const auto kept = imageOfSavedState(saved);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(std::make_pair(static_cast<unsigned long long>(kept->getSize()), byteSum(*kept)), unitImage);
    // The unit's starting image, byte for byte.
    const auto starting = unit::recordPattern(20000, 27);
    EXPECT_EQ(*kept, juce::MemoryBlock(starting.data(), starting.size()));

    // Another image on the unit; the project's comes back over it.
    driverhost::testing::expectControl(fmt::format("record {:x} 27 0 fill 5000 99", kUnit));
    ASSERT_NE(unitRecords(kUnit).at({27, 0}).first, kept->getSize());
    auto reopened = startEditor({"--state", saved.string(), "--total-recall-answer", "plugin"}, LINQORA_HEADLESS_PEMBRAK);
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(reopened->waitForOutput("notification question shown", kStartLimit)) << reopened->output();
    EXPECT_TRUE(waitFor([&] {
        const auto records = unitRecords(kUnit);
        const auto found = records.find({27, 0});
        return sessionState() == 2 && found != records.end()
               && found->second == std::make_pair(static_cast<unsigned long long>(kept->getSize()), byteSum(*kept));
    }, kStartLimit)) << editorLog(*reopened);
    stopAll({reopened, master, host}, master);
}

// The total recall pop-up's own path, from ENABLE NOW to DISABLE: each
// button's session command reaches the unit and the view follows the state.
TEST_F(HeadlessEditorEngine, TheTotalRecallPopupsButtonsRunTheSessionOnTheUnit)
{
    auto host = startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    const auto unitSession = [](const char* key) { return driverhost::testing::reportedNumber(kUnit, key); };

    auto editor = startEditor({"--total-recall-clock", "1700000000000", "--total-recall-sync", "--total-recall-disable"},
                              LINQORA_HEADLESS_PEMBRAK);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->waitForOutput("total recall view: ENABLE NOW enabled, lamp 4", kStartLimit)) << editor->output();
    // 0xE4FB801D: the unit holds the id the command carried; the plug-in
    // state keeps it as an int.
    ASSERT_TRUE(editor->waitForOutput("total recall enable: id 3841687581 (property -453279715)", kStartLimit))
        << editor->output();
    ASSERT_TRUE(waitFor([&] { return unitSession("pembrakSessionId") == 3841687581u; }, kStartLimit)) << editorLog(*editor);
    // Follow-up 10: the new session is filled from the unit.
    ASSERT_TRUE(editorLogged(*editor, "Total Recall accepted, but machine is master")) << editorLog(*editor);
    ASSERT_TRUE(editor->waitForOutput("total recall image: 20000 bytes", kStartLimit)) << editor->output();
    ASSERT_TRUE(editor->waitForOutput("total recall view: SYNC NOW enabled, lamp 1, \"Total Recall session is active "
                                      "in the device!\", \"Total Recall is enabled. The device state was last synced at ",
                                      kStartLimit))
        << editor->output();

    // SYNC NOW: state 12 with the id, and the image comes again.
    ASSERT_TRUE(editor->waitForOutput("total recall: SYNC NOW", kStartLimit)) << editor->output();
    const auto output = [&] { return editor->output(); };
    ASSERT_TRUE(waitFor([&] {
        const auto text = output();
        const auto sync = text.find("total recall: SYNC NOW");
        return sync != std::string::npos && text.find("total recall image: 20000 bytes", sync) != std::string::npos;
    }, kStartLimit)) << output();

    // DISABLE: state 3 with 0; the unit ends its session, the state forgets it.
    ASSERT_TRUE(editor->waitForOutput("total recall: DISABLE", kStartLimit)) << editor->output();
    ASSERT_TRUE(waitFor([&] { return unitSession("pembrakSessionId") == 0 && unitSession("pembrakSessionState") == 1; },
                        kStartLimit)) << editorLog(*editor);
    ASSERT_TRUE(editor->waitForOutput("total recall image: 0 bytes, timestamp 0", kStartLimit)) << editor->output();
    ASSERT_TRUE(waitFor([&] {
        const auto text = output();
        const auto disable = text.find("total recall: DISABLE");
        return disable != std::string::npos
               && text.find("total recall view: ENABLE NOW enabled, lamp 4", disable) != std::string::npos;
    }, kStartLimit)) << output();
    stopAll({editor, master, host}, master);
}

} // namespace linqora::editor_core
