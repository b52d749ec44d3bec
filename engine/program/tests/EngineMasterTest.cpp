// linqora-engine in the master role, end to end: the real driver host with a
// simulated Pembrak, the real master and the real slaves it starts, and test
// peers on the master's message port.
//
// The master's port 46000, the slaves' ports from 46010 and the named
// semaphores in /dev/shm are machine-wide. As root, each test process runs in
// network and mount namespaces of its own (loopback only, private /dev/shm
// and /var/tmp), so these tests use the real numbers and run in parallel.
// Without them the master is moved to a free port through
// LINQORA_ENGINE_MASTER_PORT.

#include "editor/core/link/SharedMemoryCommon.h"
#include "editor/core/link/SocketIo.h"
#include "editor/core/link/VostrelIpcMessages.h"
#include "engine/app/HttpClientIfc.h"
#include "engine/app/testsupport/MessageServerTestSupport.h"
#include "engine/program/EngineMasterApplication.h"
#include "engine/program/EngineSlaveApplication.h"
#include "engine/window/DeviceStateTexts.h"
#include "engine/window/testsupport/RecordingTraySurface.h"
#include "foundation/GlobalPreferences.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TestDirs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace linqora::engine_program
{
namespace
{
namespace fs = std::filesystem;
namespace msg = editor_link::VostrelIpcMessages;
using linqora::engine_app::testing::RawPeer;
using linqora::testsupport::ProcessHarness;
using linqora::testsupport::canListenOnLoopback;
using linqora::testsupport::countOf;
using linqora::testsupport::readFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const bool kIsolated = linqora::testsupport::enterPrivateNamespaces();

constexpr uint64_t kUid = 0x5eed;
const std::string kUidText = "5eed";

fs::path masterLogFile()
{
    return linqora::testsupport::familyFolder() / EngineMasterApplication::kLogFileName;
}

fs::path slaveLogFile()
{
    return linqora::testsupport::familyFolder() / getSlaveLogFileName(33, kUid);
}

// Outside a namespace of its own the master and its first slave's ports
// must be free on the machine.
int chooseMasterPort()
{
    if (kIsolated)
        return editor_link::VostrelIpcMessages::kEngineMasterPort;
    for (int port = 47000 + static_cast<int>(::getpid() % 700) * 20; port < 64000; port += 20)
        if (canListenOnLoopback(port) && canListenOnLoopback(port + 10) && canListenOnLoopback(port + 11)
            && canListenOnLoopback(port + 12))
            return port;
    return -1;
}

// The port of a master that runs inside the test process. Outside a namespace
// of its own the environment names the free one found (the master reads it as
// the slaves do) until the test ends, however it ends.
struct InProcessMasterPort
{
    InProcessMasterPort()
    {
        if (! kIsolated && port > 0)
            ::setenv(editor_link::VostrelIpcMessages::kEngineMasterPortVariable, std::to_string(port).c_str(), 1);
    }
    ~InProcessMasterPort()
    {
        if (! kIsolated)
            ::unsetenv(editor_link::VostrelIpcMessages::kEngineMasterPortVariable);
    }
    InProcessMasterPort(const InProcessMasterPort&) = delete;
    InProcessMasterPort& operator=(const InProcessMasterPort&) = delete;

    const int port = chooseMasterPort();
};

std::vector<std::string> commandLineOf(int pid)
{
    std::vector<std::string> arguments;
    const std::string text = readFile(fmt::format("/proc/{}/cmdline", pid));
    std::string current;
    for (const char c : text)
    {
        if (c == '\0')
        {
            arguments.push_back(current);
            current.clear();
        }
        else
            current += c;
    }
    return arguments;
}

// The slave's line when it lets go of an editor that answers no buffers.
const std::string kStoppedAnswering = "The editor on the audio port stopped answering: closing its connections";

bool semaphoreLeft(const std::string& name)
{
    return fs::exists(fs::path("/dev/shm") / ("sem." + name));
}

// A peer of the master that has exchanged hellos and reads typed messages.
class Peer
{
public:
    explicit Peer(int port)
    {
        connected = raw.connect(port);
        if (! connected)
            return;
        const auto hello = raw.receive(std::chrono::seconds(10));
        helloReceived = hello.has_value() && hello->size() == 8 && (*hello)[0] == 1 && (*hello)[4] == 5;
        raw.send(msg::IpcProtocolVersionMessage{}.encode());
    }

    bool ready() const { return connected && helloReceived; }

    // The next message of this type; messages of other types are skipped.
    std::optional<juce::MemoryBlock> next(msg::IpcMessageType type,
                                          std::chrono::milliseconds limit = std::chrono::seconds(15))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            const auto bytes = raw.receive(std::max(left, std::chrono::milliseconds(1)));
            if (! bytes.has_value())
                return std::nullopt;
            if (bytes->size() >= 4 && (*bytes)[0] == static_cast<uint8_t>(type))
                return juce::MemoryBlock(bytes->data(), bytes->size());
        }
        return std::nullopt;
    }

    std::optional<msg::DeviceConnectionData> requestConnection(uint64_t uid)
    {
        raw.send(msg::DeviceConnectionRequestMessage{uid}.encode());
        const auto answer = next(msg::IpcMessageType::DeviceConnectionResponse);
        if (! answer.has_value())
            return std::nullopt;
        return msg::DeviceConnectionResponseMessage::decode(*answer).data;
    }

    std::optional<std::vector<msg::DeviceDescription>> requestList()
    {
        raw.send(msg::DeviceListRequestMessage{}.encode());
        const auto answer = next(msg::IpcMessageType::DeviceList);
        if (! answer.has_value())
            return std::nullopt;
        return msg::DeviceListMessage::decode(*answer).devices;
    }

    bool hears(msg::IpcMessageType type, uint64_t uid, std::chrono::milliseconds limit = std::chrono::seconds(15))
    {
        const auto message = next(type, limit);
        return message.has_value() && msg::DeviceAttachedMessage::decode(*message).uid == uid;
    }

    // Whether the master closes the connection (messages before the end are dropped).
    bool closedByMaster(std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        return linqora::editor_link::testing::peerClosed(raw.socket, limit);
    }

    void close() { raw.close(); }

private:
    RawPeer raw;
    bool connected = false;
    bool helloReceived = false;
};

class EngineMaster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        masterPort = chooseMasterPort();
        ASSERT_GT(masterPort, 0);
        basePort = masterPort + 10;
        before = linqora::testsupport::ResourceSnapshot::take();
        {
            // No usage report may try to leave the machine.
            foundation::GlobalPreferences preferences(true, false);
            preferences.setCheckForUpdates(false);
            preferences.setLinqoraBufferSize(256);
        }

        host = harness.start(LINQORA_DRIVER_HOST, {"--unit", "pembrak:" + kUidText});
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();

        master = startMaster();
        ASSERT_NE(master, nullptr);
        ASSERT_TRUE(waitForMasterLine("Slave process ready for device: " + kUidText)) << masterLog();
    }

    std::shared_ptr<linqora::testsupport::ChildProcess> startMaster()
    {
        std::map<std::string, std::string> environment;
        if (! kIsolated)
            environment[editor_link::VostrelIpcMessages::kEngineMasterPortVariable] = std::to_string(masterPort);
        return harness.start(LINQORA_ENGINE, {}, environment);
    }

    static std::string masterLog() { return readFile(masterLogFile()); }

    static bool waitForMasterLine(const std::string& line,
                                  std::chrono::milliseconds limit = linqora::testsupport::kProcessDeadline)
    {
        return linqora::testsupport::waitForFileLine(masterLogFile(), line, limit);
    }

    static bool waitForCount(const std::string& line, int count,
                             std::chrono::milliseconds limit = linqora::testsupport::kProcessDeadline)
    {
        return linqora::testsupport::waitFor([&] { return countOf(masterLog(), line) >= count; }, limit);
    }

    static std::string slaveLog() { return readFile(slaveLogFile()); }

    static bool slaveSays(const std::string& line, int count)
    {
        return linqora::testsupport::waitFor([&] { return countOf(slaveLog(), line) >= count; },
                                             std::chrono::seconds(30));
    }

    // A headless editor on the unit, once the slave has its two connections
    // (the `count`th of each).
    std::shared_ptr<linqora::testsupport::ChildProcess> startEditor(int count)
    {
        std::map<std::string, std::string> environment;
        if (! kIsolated)
            environment[editor_link::VostrelIpcMessages::kEngineMasterPortVariable] = std::to_string(masterPort);
        auto editor = harness.start(LINQORA_HEADLESS_EDITOR, {"--report-seconds", "0.5"}, environment);
        EXPECT_NE(editor, nullptr);
        if (editor == nullptr)
            return nullptr;
        EXPECT_TRUE(slaveSays("Plugin async IPC connected!", count)) << editor->output() << slaveLog();
        EXPECT_TRUE(slaveSays("Audio IPC connected!", count)) << editor->output() << slaveLog();
        return editor;
    }

    // After the slave let go of a paused editor: both its connections are
    // gone, the next editor has the unit, and the slave kept answering its
    // master all along.
    void expectTheNextEditorServed(linqora::testsupport::ChildProcess& paused)
    {
        EXPECT_TRUE(slaveSays("Plugin async IPC disconnected!", 1)) << slaveLog();
        EXPECT_TRUE(slaveSays("Audio IPC disconnected!", 1)) << slaveLog();
        auto next = startEditor(2);
        EXPECT_EQ(countOf(masterLog(), "heartbeat has failed to arrive from slave process 5eed"), 0) << masterLog();
        EXPECT_EQ(countOf(masterLog(), "heartbeats in a row have failed to arrive"), 0) << masterLog();

        paused.signal(SIGCONT);
        paused.signal(SIGINT);
        EXPECT_TRUE(paused.waitForExit().has_value());
        if (next != nullptr)
        {
            next->signal(SIGINT);
            EXPECT_TRUE(next->waitForExit().has_value());
        }
        stopEverything();
    }

    // The slave the master runs now (-1 when there is not exactly one).
    int slavePid() const
    {
        const auto slaves = linqora::testsupport::liveChildrenOf(master->pid());
        return slaves.size() == 1 ? slaves.front() : -1;
    }

    std::vector<std::string> expectedSlaveArguments(const std::string& sharedMemoryId) const
    {
        return {fs::canonical(LINQORA_ENGINE).string(),
                fmt::format("uid=0x{:x}", kUid),
                "productType=33",
                "bufferSize=256",
                "heartbeatTransmitInterval=5000",
                fmt::format("baseServerPort={}", basePort),
                "sharedMemoryId=" + sharedMemoryId};
    }

    // The unit is served by a slave with this id on the first base port: a
    // new peer gets the whole claim.
    void expectServedBy(const std::string& sharedMemoryId)
    {
        EXPECT_EQ(commandLineOf(slavePid()), expectedSlaveArguments(sharedMemoryId));
        Peer editor(masterPort);
        ASSERT_TRUE(editor.ready());
        const msg::DeviceConnectionData claim{basePort, basePort + 2, basePort + 1, juce::String(sharedMemoryId)};
        EXPECT_EQ(editor.requestConnection(kUid), claim);
        editor.close();
    }

    // Ctrl-C or SIGTERM ends the master, whose slaves end with it; the driver
    // host goes last. Nothing may be left: no process, no block, no semaphore.
    void stopEverything(int stopSignal = SIGINT)
    {
        const auto slaves = linqora::testsupport::liveChildrenOf(master->pid());
        master->signal(stopSignal);
        EXPECT_EQ(master->waitForExit(std::chrono::seconds(20)), 0) << masterLog();
        for (const int slave : slaves)
            EXPECT_NE(::kill(slave, 0), 0) << "slave " << slave << " still runs";
        EXPECT_THAT(masterLog(), HasSubstr("About to shutdown. Goodbye!"));
        host->signal(SIGTERM);
        EXPECT_TRUE(host->waitForExit().has_value());
        const auto after = linqora::testsupport::ResourceSnapshot::take();
        if (kIsolated)
            EXPECT_THAT(linqora::testsupport::leftBehind(before, after, [](const std::string&) { return true; }),
                        IsEmpty());
        else
            EXPECT_THAT(linqora::testsupport::leftBehind(before, after), IsEmpty());
    }

    juce::ScopedJuceInitialiser_GUI juce;
    ProcessHarness harness;
    linqora::testsupport::ResourceSnapshot before;
    std::shared_ptr<linqora::testsupport::ChildProcess> host;
    std::shared_ptr<linqora::testsupport::ChildProcess> master;
    int masterPort = -1;
    int basePort = -1;
};

TEST_F(EngineMaster, StartsItsSlaveWithItsCommandLineAndAnswersPeersRequests)
{
    const auto log = masterLog();
    EXPECT_THAT(log, HasSubstr("MASTER PROCESS START. Linqora version: 2.25.3"));
    EXPECT_THAT(log, HasSubstr(", cpus: "));
    EXPECT_THAT(log, HasSubstr("Found device 5eed Pembrak (0xB4A)"));
    EXPECT_THAT(log, HasSubstr(fmt::format("Spawning child process. UID=5eed, BufferSize=256, BaseServerPort={}, "
                                           "sharedMemoryId=LQ0x1",
                                           basePort)));
    const auto arguments = expectedSlaveArguments("LQ0x1");
    std::string commandLine = "\"" + arguments.front() + "\"";
    for (size_t i = 1; i < arguments.size(); ++i)
        commandLine += " " + arguments[i];
    EXPECT_THAT(log, HasSubstr("Launching new slave process. Command line: '" + commandLine + "'"));
    const int slave = slavePid();
    ASSERT_GT(slave, 0);
    EXPECT_EQ(commandLineOf(slave), arguments);

    Peer editor(masterPort);
    ASSERT_TRUE(editor.ready());
    EXPECT_TRUE(editor.hears(msg::IpcMessageType::DeviceAttached, kUid));
    const auto list = editor.requestList();
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].uid, kUid);
    EXPECT_EQ((*list)[0].productType, 33);
    EXPECT_EQ((*list)[0].name, "Pembrak");
    EXPECT_EQ((*list)[0].numberOfAudioClients, 0);

    Peer second(masterPort);
    ASSERT_TRUE(second.ready());
    const msg::DeviceConnectionData claim{basePort, basePort + 2, basePort + 1, "LQ0x1"};
    const msg::DeviceConnectionData rpcOnly{-1, basePort + 2, -1, ""};
    const msg::DeviceConnectionData unknown{-1, -1, -1, ""};
    EXPECT_EQ(editor.requestConnection(kUid), claim);
    EXPECT_EQ(second.requestConnection(kUid), rpcOnly);
    EXPECT_EQ(editor.requestConnection(kUid), rpcOnly);
    EXPECT_EQ(second.requestConnection(0x1234), unknown);
    EXPECT_THAT(masterLog(), HasSubstr(fmt::format("The requested device {} is not attached", 0x1234)));

    // The claimer went away before its audio client reached the slave: the
    // unit may be claimed again.
    editor.close();
    ASSERT_TRUE(waitForMasterLine("Released the audio claim on 5eed"));
    EXPECT_EQ(second.requestConnection(kUid), claim);

    for (const int port : {basePort, basePort + 1, basePort + 2})
    {
        juce::StreamingSocket socket;
        EXPECT_TRUE(socket.connect("127.0.0.1", port, 1000)) << "port " << port;
    }
    second.close();
    stopEverything();
}

TEST_F(EngineMaster, ASecondMasterEndsWithTheMessageAndLeavesTheFirstServing)
{
    auto second = startMaster();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->waitForExit(), 1);
    EXPECT_EQ(second->output(), "Linqora Engine is already running.\n");

    // The second wrote nothing into the first one's log.
    const auto log = masterLog();
    EXPECT_EQ(countOf(log, "MASTER PROCESS START"), 1);
    EXPECT_EQ(countOf(log, fmt::format(" P{} ", second->pid())), 0);
    EXPECT_FALSE(master->hasExited());
    EXPECT_EQ(linqora::testsupport::liveChildrenOf(master->pid()).size(), 1u);
    Peer editor(masterPort);
    ASSERT_TRUE(editor.ready());
    const auto list = editor.requestList();
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->size(), 1u);
    editor.close();
    stopEverything();
}

TEST_F(EngineMaster, AKilledSlaveIsReplacedAndLeavesNoBlockOrSemaphoreBehind)
{
    const int first = slavePid();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(fs::exists(linqora::editor_link::blockFilePath("LQ0x1")));
    if (kIsolated)
    {
        ASSERT_TRUE(semaphoreLeft("LQ0x1_IA"));
    }

    ::kill(first, SIGKILL);
    ASSERT_TRUE(waitForCount("Slave process ready for device: 5eed", 2, std::chrono::seconds(30))) << masterLog();
    const auto log = masterLog();
    EXPECT_EQ(countOf(log, "Slave process is no longer running for 5eed"), 1);
    EXPECT_EQ(countOf(log, "Removing slave process connector for 5eed"), 1);
    EXPECT_FALSE(fs::exists(linqora::editor_link::blockFilePath("LQ0x1")));
    EXPECT_FALSE(semaphoreLeft("LQ0x1_IA"));
    EXPECT_FALSE(semaphoreLeft("LQ0x1_OA"));

    // The new slave has the freed base port and a new id.
    EXPECT_NE(slavePid(), first);
    expectServedBy("LQ0x2");
    stopEverything();
}

TEST_F(EngineMaster, AStoppedSlaveIsWarnedAboutAfterOneMissedHeartbeatAndTerminatedAfterTwo)
{
    // The watch begins with the slave's first heartbeat (5 s after it started).
    ASSERT_TRUE(waitForMasterLine("First heartbeat from slave process 5eed", std::chrono::seconds(15)));
    const int stopped = slavePid();
    ASSERT_GT(stopped, 0);
    ::kill(stopped, SIGSTOP);

    const std::string warning = "One heartbeat has failed to arrive from slave process 5eed";
    const std::string termination = "Terminating slave process 5eed. 2 heartbeats in a row have failed to arrive.";
    ASSERT_TRUE(waitForMasterLine(warning, std::chrono::seconds(20))) << masterLog();
    EXPECT_EQ(countOf(masterLog(), termination), 0);
    ASSERT_TRUE(waitForMasterLine(termination, std::chrono::seconds(20))) << masterLog();
    ASSERT_TRUE(waitForCount("Slave process ready for device: 5eed", 2, std::chrono::seconds(30))) << masterLog();

    const auto log = masterLog();
    EXPECT_EQ(countOf(log, warning), 1);
    EXPECT_LT(log.find(warning), log.find(termination));
    // Killed, then reaped by the master on its next look at the child: on a
    // loaded machine that may come after the new slave is ready.
    EXPECT_TRUE(linqora::testsupport::waitFor([&] { return ::kill(stopped, 0) != 0; })) << "the stopped slave is left";
    EXPECT_FALSE(fs::exists(linqora::editor_link::blockFilePath("LQ0x1")));
    EXPECT_FALSE(semaphoreLeft("LQ0x1_IA"));
    EXPECT_FALSE(semaphoreLeft("LQ0x1_OA"));
    expectServedBy("LQ0x2");
    stopEverything();
}

TEST_F(EngineMaster, APausedEditorNeitherHangsItsSlaveNorKeepsTheNextEditorOut)
{
    using linqora::driverhost::testing::control;
    auto first = startEditor(1);
    ASSERT_NE(first, nullptr);

    // The editor stops (as a debugger or the system would stop it) while the
    // unit sends it some five megabytes: far more than the sockets hold.
    first->signal(SIGSTOP);
    std::vector<uint8_t> packet(65536, 0x3C);
    packet[0] = 0xE0;
    packet[1] = 2;
    packet[14] = 1;
    packet[22] = static_cast<uint8_t>((65536 - 28) >> 8);
    packet[23] = static_cast<uint8_t>((65536 - 28) & 0xFF);
    std::string hexPacket;
    for (const auto byte : packet)
        hexPacket += fmt::format("{:02X}", byte);
    for (int i = 0; i < 80 && countOf(slaveLog(), "closing its connection") == 0; ++i)
        ASSERT_TRUE(control("send-bulk " + kUidText + " " + hexPacket).ok);

    // The slave closes that editor's connections within its send bound (or,
    // on a slow machine, once the editor has left its buffers unanswered for
    // long enough, whichever comes first).
    const std::string sendBound = "could not be sent to an editor within 5000 ms; closing its connection";
    ASSERT_TRUE(linqora::testsupport::waitFor(
        [&] {
            const auto log = slaveLog();
            return countOf(log, sendBound) + countOf(log, kStoppedAnswering) > 0;
        },
        std::chrono::seconds(30)))
        << slaveLog();
    // Its audio connection goes with it, or the master would grant the unit
    // to no other editor.
    if (countOf(slaveLog(), sendBound) > 0)
    {
        EXPECT_TRUE(slaveSays("stopped reading: closing its audio connection", 1)) << slaveLog();
    }
    expectTheNextEditorServed(*first);
}

// Paused while nothing is sent to it, the editor still leaves its buffers
// unanswered: the slave lets it go, and the next editor has the unit.
TEST_F(EngineMaster, AnEditorPausedWhileNothingIsSentToItIsLetGo)
{
    auto first = startEditor(1);
    ASSERT_NE(first, nullptr);
    first->signal(SIGSTOP);
    ASSERT_TRUE(slaveSays(kStoppedAnswering, 1)) << slaveLog();
    expectTheNextEditorServed(*first);
}

TEST_F(EngineMaster, APausedDriverHostDoesNotHangTheSlaveForEver)
{
    ASSERT_TRUE(waitForMasterLine("First heartbeat from slave process 5eed", std::chrono::seconds(15)));
    const int slave = slavePid();
    ASSERT_GT(slave, 0);
    // An editor streams, so that the slave's timers read the driver's
    // statistics and error counter while the host is paused.
    auto first = startEditor(1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(slaveSays("Streaming started!", 2)) << slaveLog();

    // The host stops answering for 20 s: the slave's and the master's driver
    // calls wait in their bounds, but none on a message thread, so the
    // slave's heartbeats go on and its master keeps it.
    const std::string terminated = "Terminating slave process 5eed";
    host->signal(SIGSTOP);
    const bool slaveLost = linqora::testsupport::waitFor(
        [&] { return slavePid() != slave || countOf(masterLog(), terminated) > 0; }, std::chrono::seconds(20));
    host->signal(SIGCONT);
    EXPECT_FALSE(slaveLost) << masterLog() << readFile(slaveLogFile());
    EXPECT_EQ(slavePid(), slave) << "the slave was replaced";
    EXPECT_EQ(countOf(masterLog(), "heartbeat has failed to arrive from slave process 5eed"), 0)
        << "the slave's heartbeats stopped: " << masterLog();
    EXPECT_FALSE(linqora::testsupport::waitFor([&] { return countOf(masterLog(), terminated) > 0; },
                                               std::chrono::seconds(15)))
        << masterLog();

    // Once the host goes on, the same slave serves the unit: the next editor
    // gets both its connections and the unit's audio.
    first->signal(SIGINT);
    EXPECT_TRUE(first->waitForExit().has_value());
    EXPECT_TRUE(slaveSays("Audio IPC disconnected!", 1)) << slaveLog();
    const int startsBefore = countOf(slaveLog(), "Streaming started!");
    auto editor = startEditor(2);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(slaveSays("Streaming started!", startsBefore + 1)) << slaveLog();
    EXPECT_EQ(slavePid(), slave);
    EXPECT_EQ(countOf(masterLog(), "Slave process ready for device: 5eed"), 1) << masterLog();
    editor->signal(SIGINT);
    EXPECT_TRUE(editor->waitForExit().has_value());
    stopEverything();
}

TEST_F(EngineMaster, AttachAndDetachReachEveryConnectedPeer)
{
    Peer first(masterPort);
    Peer second(masterPort);
    ASSERT_TRUE(first.ready());
    ASSERT_TRUE(second.ready());
    for (Peer* peer : {&first, &second})
        ASSERT_TRUE(peer->hears(msg::IpcMessageType::DeviceAttached, kUid));

    using linqora::driverhost::testing::control;
    const int detachedSlave = slavePid();
    ASSERT_TRUE(control("detach " + kUidText).ok);
    for (Peer* peer : {&first, &second})
        EXPECT_TRUE(peer->hears(msg::IpcMessageType::DeviceDetached, kUid));
    EXPECT_TRUE(linqora::testsupport::waitFor([&] { return ::kill(detachedSlave, 0) != 0; }));
    const auto listWhileDetached = first.requestList();
    ASSERT_TRUE(listWhileDetached.has_value());
    EXPECT_THAT(*listWhileDetached, IsEmpty());

    ASSERT_TRUE(control("attach " + kUidText).ok);
    for (Peer* peer : {&first, &second})
        EXPECT_TRUE(peer->hears(msg::IpcMessageType::DeviceAttached, kUid, std::chrono::seconds(30)));
    first.close();
    second.close();
    expectServedBy("LQ0x2");
    stopEverything(SIGTERM);
}

TEST_F(EngineMaster, ABufferSizeChangedByAnotherProgramReachesTheSlave)
{
    Peer editor(masterPort);
    ASSERT_TRUE(editor.ready());
    {
        foundation::GlobalPreferences otherProgram(true, false);
        otherProgram.setLinqoraBufferSize(512);
    }
    const auto message = editor.next(msg::IpcMessageType::BufferSizeChanged, std::chrono::seconds(20));
    ASSERT_TRUE(message.has_value()) << masterLog();
    EXPECT_EQ(msg::BufferSizeChangedMessage::decode(*message).bufferSize, 512);
    EXPECT_EQ(countOf(masterLog(), "New buffer size notification: 512"), 1);
    EXPECT_TRUE(linqora::testsupport::waitForFileLine(slaveLogFile(), "New buffer size: 512")) << readFile(slaveLogFile());
    editor.close();
    stopEverything();
}
} // namespace

TEST_F(EngineMaster, AfterAResumeEverySlaveRestartsAndPeersAreDisconnected)
{
    Peer editor(masterPort);
    ASSERT_TRUE(editor.ready());
    ASSERT_TRUE(editor.hears(msg::IpcMessageType::DeviceAttached, kUid));
    const int before = slavePid();
    ASSERT_GT(before, 0);

    master->signal(EngineMasterApplication::kResumeSignal);
    ASSERT_TRUE(waitForMasterLine("Resumed from sleep or hibernation"));
    EXPECT_TRUE(waitForMasterLine("Restarting streaming library"));
    EXPECT_TRUE(editor.closedByMaster());
    ASSERT_TRUE(waitForCount("Slave process ready for device: 5eed", 2, std::chrono::seconds(30))) << masterLog();
    EXPECT_TRUE(linqora::testsupport::waitFor([&] { return ::kill(before, 0) != 0; })) << "the old slave is left";
    editor.close();
    expectServedBy("LQ0x2");
    stopEverything();
}

// Without a unit on the command line the program is the master; in test mode
// a master whose first scan finds no unit has nothing to test and ends.
TEST(EngineMasterRole, CommandLinesWithoutAUnitStartTheMaster)
{
    struct Case
    {
        std::vector<std::string> arguments;
        bool endsByItself;
    };
    const std::vector<Case> cases = {
        {{}, false},
        {{"uid=0x00", "productType=33", "bufferSize=256", "heartbeatTransmitInterval=5000", "baseServerPort=47000"},
         false},
        {{"uid=zz", "baseServerPort=47000"}, false},
        {{"isAutoStarted=2"}, false},
        {{"testMode=1"}, true},
    };

    const int port = chooseMasterPort();
    ASSERT_GT(port, 0);
    std::map<std::string, std::string> environment;
    if (! kIsolated)
        environment[editor_link::VostrelIpcMessages::kEngineMasterPortVariable] = std::to_string(port);

    ProcessHarness harness;
    int starts = 0;
    for (const auto& c : cases)
    {
        const auto description = ::testing::PrintToString(c.arguments);
        auto engine = harness.start(LINQORA_ENGINE, c.arguments, environment);
        ASSERT_NE(engine, nullptr);
        ++starts;
        ASSERT_TRUE(linqora::testsupport::waitFor(
            [&] { return countOf(readFile(masterLogFile()), "MASTER PROCESS START") == starts; }))
            << description << engine->output();
        if (c.endsByItself)
        {
            EXPECT_EQ(engine->waitForExit(), 0) << description;
        }
        else
        {
            EXPECT_FALSE(engine->waitForExit(std::chrono::milliseconds(500)).has_value()) << description;
            engine->signal(SIGINT);
            EXPECT_EQ(engine->waitForExit(), 0) << description;
        }
        EXPECT_EQ(countOf(readFile(masterLogFile()), "About to shutdown. Goodbye!"), starts) << description;
    }
}

// The message port held by a program that is not an engine: no master
// answers there, so the engine says what holds the port, in its log and on
// its standard error, and ends with a failing status.
TEST(EngineMasterPort, APortHeldByAnotherProgramIsNamedAndTheEngineEnds)
{
    const int port = chooseMasterPort();
    ASSERT_GT(port, 0);
    std::map<std::string, std::string> environment;
    if (! kIsolated)
        environment[editor_link::VostrelIpcMessages::kEngineMasterPortVariable] = std::to_string(port);

    juce::StreamingSocket plainListener;
    ASSERT_TRUE(plainListener.createListener(port, "127.0.0.1"));

    ProcessHarness harness;
    const int startsBefore = countOf(readFile(masterLogFile()), "MASTER PROCESS START");
    auto engine = harness.start(LINQORA_ENGINE, {}, environment);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->waitForExit(), 1);
    const std::string message = fmt::format("Port {} is in use by another program.", port);
    EXPECT_EQ(engine->output(), message + "\n");
    const auto log = readFile(masterLogFile());
    EXPECT_THAT(log, HasSubstr(" error " + message));
    EXPECT_EQ(countOf(log, "MASTER PROCESS START"), startsBefore) << "it never started as a master";
    EXPECT_THAT(engine->output(), ::testing::Not(HasSubstr("already running")));
}

// The set-up's reservation of the engine's ports, run on this test's private
// network (whose setting is its own) and with its boot file in a scratch
// folder: the ports reserved before stay, a second run changes nothing, and
// a system without the setting is told about and not failed.
TEST(EngineMasterPort, TheSetUpReservesTheEnginesPortsOnceAndKeepsTheOthers)
{
    if (! kIsolated)
        GTEST_SKIP() << "needs a private network namespace (run as root): the setting is the machine's otherwise";
    const fs::path live = "/proc/sys/net/ipv4/ip_local_reserved_ports";
    const fs::path folder = linqora::testsupport::familyFolder() / "sysctl.d";
    fs::create_directories(folder);
    const fs::path conf = folder / "99-linqora-engine-ports.conf";
    std::ofstream(live) << "8080,46500\n";

    ProcessHarness harness;
    const auto run = [&](std::map<std::string, std::string> environment) {
        environment["LINQORA_SYSCTL_FILE"] = conf.string();
        auto script = harness.start(LINQORA_RESERVE_PORTS_SCRIPT, {}, environment);
        EXPECT_NE(script, nullptr);
        if (script == nullptr)
            return std::string();
        EXPECT_EQ(script->waitForExit(), 0) << script->output();
        return script->output();
    };
    const std::string kept = "# Written by Linqora's scripts/setup.sh: the engine's ports stay out of the ephemeral "
                             "range.\nnet.ipv4.ip_local_reserved_ports = 8080,46000-46999\n";

    EXPECT_EQ(run({}), "setup: ports 46000-46999 reserved from the ephemeral range (net.ipv4.ip_local_reserved_ports, "
                       "kept in " + conf.string() + ")\n");
    EXPECT_EQ(readFile(live), "8080,46000-46999\n");
    EXPECT_EQ(readFile(conf), kept);

    EXPECT_EQ(run({}), "setup: ports 46000-46999 already reserved from the ephemeral range "
                       "(net.ipv4.ip_local_reserved_ports, kept in " + conf.string() + ")\n");
    EXPECT_EQ(readFile(live), "8080,46000-46999\n");
    EXPECT_EQ(readFile(conf), kept);

    // A reserved port is still a server's to bind: the engine listens there.
    juce::StreamingSocket server;
    EXPECT_TRUE(server.createListener(46000, "127.0.0.1"));
    server.close();

    EXPECT_THAT(run({{"LINQORA_RESERVED_PORTS_FILE", "/proc/sys/net/ipv4/no_such_setting"}}),
                HasSubstr("setup: ports 46000-46999 not reserved: this system has no "));
    std::ofstream(live) << "\n";
}

// In test mode the master tests the units its first scan finds and ends when
// their slaves have ended.
TEST(EngineMasterTestMode, TestsTheUnitOfTheFirstScanAndEndsWithItsSlave)
{
    const int port = chooseMasterPort();
    ASSERT_GT(port, 0);
    std::map<std::string, std::string> environment;
    if (! kIsolated)
        environment[editor_link::VostrelIpcMessages::kEngineMasterPortVariable] = std::to_string(port);
    const auto before = linqora::testsupport::ResourceSnapshot::take();
    {
        foundation::GlobalPreferences preferences(true, false);
        preferences.setCheckForUpdates(false);
    }

    ProcessHarness harness;
    auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", "pembrak:" + kUidText});
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
    auto master = harness.start(LINQORA_ENGINE, {"testMode=1", "testDuration=3"}, environment);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->waitForExit(std::chrono::seconds(60)), 0) << readFile(masterLogFile());

    const auto log = readFile(masterLogFile());
    EXPECT_THAT(log, HasSubstr(fmt::format("baseServerPort={} sharedMemoryId=LQ0x1 testMode=1 testDuration=3'",
                                           port + 10)));
    EXPECT_EQ(countOf(log, "Launching new slave process"), 1);
    EXPECT_THAT(log, HasSubstr("Slave process is no longer running for 5eed"));
    EXPECT_THAT(log, HasSubstr("About to shutdown. Goodbye!"));
    host->signal(SIGTERM);
    EXPECT_TRUE(host->waitForExit().has_value());
    if (kIsolated)
    {
        EXPECT_THAT(linqora::testsupport::leftBehind(before, linqora::testsupport::ResourceSnapshot::take(),
                                                 [](const std::string&) { return true; }),
                    IsEmpty());
    }
}

// The usage reports a master sends on preference notifications: only for a
// switch of "CheckForUpdates" that really happened, not for the first
// notification after start.
class RecordingHttpClient : public engine_app::HttpClientIfc
{
public:
    explicit RecordingHttpClient(std::shared_ptr<std::vector<std::string>> requests, std::shared_ptr<std::mutex> lock)
        : urls(std::move(requests)), mutex(std::move(lock))
    {
    }
    std::string get(const std::string& url) override
    {
        const std::lock_guard<std::mutex> guard(*mutex);
        urls->push_back(url);
        return {};
    }

private:
    std::shared_ptr<std::vector<std::string>> urls;
    std::shared_ptr<std::mutex> mutex;
};

class QuietApplication : public juce::JUCEApplicationBase
{
public:
    const juce::String getApplicationName() override { return "Engine"; }
    const juce::String getApplicationVersion() override { return "2.25.3"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise(const juce::String&) override {}
    void shutdown() override {}
    void anotherInstanceStarted(const juce::String&) override {}
    void systemRequestedQuit() override { ++quitRequests; }
    void suspended() override {}
    void resumed() override {}
    void unhandledException(const std::exception*, const juce::String&, int) override {}

    int quitRequests = 0;
};

TEST(EngineMasterPreferences, OnlyARealSwitchOfTheUpdateCheckIsReported)
{
    const InProcessMasterPort masterPort;
    ASSERT_GT(masterPort.port, 0);

    juce::ScopedJuceInitialiser_GUI juce;
    auto urls = std::make_shared<std::vector<std::string>>();
    auto mutex = std::make_shared<std::mutex>();
    const auto requests = [&] {
        const std::lock_guard<std::mutex> guard(*mutex);
        return *urls;
    };

    auto preferences = std::make_unique<foundation::GlobalPreferences>(true);
    preferences->setCheckForUpdates(true);
    foundation::GlobalPreferences* const shared = preferences.get();
    QuietApplication application;
    {
        EngineMasterApplication master(application, foundation::LogSettings{}, engine_app::EngineCommandLine{}, std::move(preferences),
                                       std::make_unique<RecordingHttpClient>(urls, mutex));
        // The first notification, as the preferences' first look at the file gives it.
        master.globalPreferencesChanged();
        shared->setCheckForUpdates(false);
        shared->setCheckForUpdates(false);
        shared->setCheckForUpdates(true);
        ASSERT_TRUE(linqora::testsupport::waitFor([&] { return requests().size() >= 2; }));
        master.shutdown();
    }
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_THAT(requests()[0], HasSubstr("t=0"));
    EXPECT_THAT(requests()[1], HasSubstr("t=1"));
    EXPECT_EQ(application.quitRequests, 0);
}

TEST(EngineMasterLookAndFeel, IsTheDefaultWhileTheMasterLives)
{
    const InProcessMasterPort masterPort;
    ASSERT_GT(masterPort.port, 0);

    juce::ScopedJuceInitialiser_GUI juce;
    auto urls = std::make_shared<std::vector<std::string>>();
    auto mutex = std::make_shared<std::mutex>();
    QuietApplication application;
    auto& desktop = juce::Desktop::getInstance();
    {
        EngineMasterApplication master(application, foundation::LogSettings{}, engine_app::EngineCommandLine{},
                                       std::make_unique<foundation::GlobalPreferences>(true),
                                       std::make_unique<RecordingHttpClient>(urls, mutex));
        auto* installed = dynamic_cast<widgets::LookAndFeelVostrel*>(&desktop.getDefaultLookAndFeel());
        ASSERT_NE(installed, nullptr);
        EXPECT_FLOAT_EQ(installed->fontPointHeight, 12.0f);
        EXPECT_EQ(installed->findColour(juce::ResizableWindow::backgroundColourId).getARGB(), 0xff1e1e1eu);

        // A second master fails before it installs its own.
        EXPECT_THROW(EngineMasterApplication(application, foundation::LogSettings{}, engine_app::EngineCommandLine{},
                                             std::make_unique<foundation::GlobalPreferences>(true),
                                             std::make_unique<RecordingHttpClient>(urls, mutex)),
                     EngineMasterApplication::AlreadyRunningException);
        EXPECT_EQ(&desktop.getDefaultLookAndFeel(), installed);
        master.shutdown();
    }
    EXPECT_EQ(dynamic_cast<widgets::LookAndFeelVostrel*>(&desktop.getDefaultLookAndFeel()), nullptr);
}

// The master in this process, as a user's desktop sees it: the real driver
// host with three units (two of which never answer the latency pulse), the
// real slaves, an editor that streams, and a tray that records what it shows.
TEST(EngineMasterTray, FollowsTheUnitsFromIdleThroughStreamingToFaultsAndBack)
{
    using engine_window::IconColor;
    using linqora::driverhost::testing::control;
    using linqora::testsupport::pumpMessagesUntil;
    constexpr auto kLimit = std::chrono::seconds(40);

    const InProcessMasterPort masterPort;
    ASSERT_GT(masterPort.port, 0);
    juce::ScopedJuceInitialiser_GUI juce;
    {
        foundation::GlobalPreferences preferences(true, false);
        preferences.setCheckForUpdates(false);
        preferences.setLinqoraBufferSize(256);
    }
    ProcessHarness harness;
    auto host = harness.start(LINQORA_DRIVER_HOST,
                              {"--unit", "pembrak:5eed", "--name", "Studio", "--unit", "pembrak:5eee", "--name",
                               "Stage", "--latency-answer", "never", "--unit", "pembrak:5eef", "--name", "Rack",
                               "--latency-answer", "never"});
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
    // The faulty units come later, one at a time.
    ASSERT_TRUE(control("detach 5eee").ok);
    ASSERT_TRUE(control("detach 5eef").ok);

    auto record = std::make_shared<engine_window::testing::TrayRecord>();
    bool dark = false;
    EngineMasterApplication::Hooks hooks;
    hooks.isDarkMode = [&] { return dark; };
    hooks.tray.makeSurface = engine_window::testing::RecordingTraySurface::factoryFor(record);
    hooks.slaveExecutable = LINQORA_ENGINE;
    auto urls = std::make_shared<std::vector<std::string>>();
    auto mutex = std::make_shared<std::mutex>();
    QuietApplication application;
    {
        EngineMasterApplication master(application, foundation::LogSettings{}, engine_app::EngineCommandLine{},
                                       std::make_unique<foundation::GlobalPreferences>(true),
                                       std::make_unique<RecordingHttpClient>(urls, mutex), std::move(hooks));
        ASSERT_NE(master.getTrayIcon(), nullptr);
        auto& tray = *master.getTrayIcon();
        auto& content = tray.getContent();
        const auto stateOf = [&](const juce::String& name) {
            for (const auto& entry : tray.getDevices())
                if (entry.name == name)
                    return entry.state;
            return -1;
        };
        // The table shows the last overview and the help list one row per faulted unit.
        const auto expectViewsFollow = [&] {
            EXPECT_EQ(content.devicesTab.getModel().entries, tray.getDevices());
            EXPECT_EQ(content.devicesTab.getTable().getNumRows(), static_cast<int>(tray.getDevices().size()));
            EXPECT_EQ(content.helpMessages.getNumRows(),
                      static_cast<int>(engine_window::faultedEntries(tray.getDevices()).size()));
        };

        EXPECT_TRUE(content.initializingLabel.isVisible());
        EXPECT_EQ(tray.getIconColor(), IconColor::Dark);
        ASSERT_TRUE(pumpMessagesUntil([&] { return ! content.initializingLabel.isVisible(); }));

        ASSERT_TRUE(pumpMessagesUntil([&] { return stateOf("Studio") == 2; }, kLimit)) << readFile(masterLogFile());
        EXPECT_EQ(tray.getIconColor(), IconColor::Dark);
        EXPECT_EQ(record->tooltip, "Engine: Idle");
        expectViewsFollow();
        dark = true;
        master.darkModeSettingChanged();
        EXPECT_EQ(tray.getIconColor(), IconColor::Light);
        dark = false;
        master.darkModeSettingChanged();
        EXPECT_EQ(tray.getIconColor(), IconColor::Dark);

        // An editor streams from the unit.
        std::map<std::string, std::string> environment;
        if (! kIsolated)
            environment[editor_link::VostrelIpcMessages::kEngineMasterPortVariable] = std::to_string(masterPort.port);
        auto editor = harness.start(LINQORA_HEADLESS_EDITOR, {"--report-seconds", "0.1"}, environment);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(pumpMessagesUntil([&] { return record->tooltip == "Engine: Active"; }, kLimit))
            << editor->output() << readFile(masterLogFile());
        EXPECT_EQ(stateOf("Studio"), 3);
        EXPECT_EQ(tray.getIconColor(), IconColor::Dark);
        expectViewsFollow();
        editor->signal(SIGINT);
        EXPECT_TRUE(editor->waitForExit().has_value());
        ASSERT_TRUE(pumpMessagesUntil([&] { return record->tooltip == "Engine: Idle"; }, kLimit)) << readFile(masterLogFile());
        EXPECT_TRUE(record->balloons.empty());

        // A unit whose latency answer never comes.
        ASSERT_TRUE(control("attach 5eee").ok);
        ASSERT_TRUE(pumpMessagesUntil([&] { return stateOf("Stage") == 5; }, kLimit)) << readFile(masterLogFile());
        EXPECT_EQ(tray.getIconColor(), IconColor::Red);
        EXPECT_EQ(record->tooltip, "Engine: Fault");
        ASSERT_EQ(record->balloons.size(), 1u);
        EXPECT_EQ(record->balloons[0].title, "Linqora Engine notification");
        EXPECT_EQ(record->balloons[0].message, "Latency measurement failed for \"Stage\". \n"
                                               "Please reconnect the USB cable or restart the device.");
        EXPECT_TRUE(record->balloonShowing);
        expectViewsFollow();

        // A second one: both lines, and the advice in the plural.
        ASSERT_TRUE(control("attach 5eef").ok);
        ASSERT_TRUE(pumpMessagesUntil([&] { return stateOf("Rack") == 5; }, kLimit)) << readFile(masterLogFile());
        ASSERT_EQ(record->balloons.size(), 2u);
        const auto& both = record->balloons[1].message;
        EXPECT_TRUE(both.contains("Latency measurement failed for \"Stage\". \n")) << both;
        EXPECT_TRUE(both.contains("Latency measurement failed for \"Rack\". \n")) << both;
        EXPECT_TRUE(both.endsWith("\nPlease reconnect the USB cables or restart the devices.")) << both;
        EXPECT_TRUE(record->balloonShowing);
        expectViewsFollow();

        // The same faulted names in a new overview: no new balloon.
        ASSERT_TRUE(control("detach 5eed").ok);
        ASSERT_TRUE(pumpMessagesUntil([&] { return stateOf("Studio") == -1; }, kLimit)) << readFile(masterLogFile());
        EXPECT_EQ(record->balloons.size(), 2u);
        EXPECT_TRUE(record->balloonShowing);
        EXPECT_EQ(tray.getIconColor(), IconColor::Red);
        expectViewsFollow();

        // One faulted unit fewer is another set of names: a new balloon for the one left.
        ASSERT_TRUE(control("detach 5eee").ok);
        ASSERT_TRUE(pumpMessagesUntil([&] { return stateOf("Stage") == -1; }, kLimit)) << readFile(masterLogFile());
        ASSERT_EQ(record->balloons.size(), 3u);
        EXPECT_EQ(record->balloons[2].message, "Latency measurement failed for \"Rack\". \n"
                                               "Please reconnect the USB cable or restart the device.");
        expectViewsFollow();

        // Detaching the last faulted unit dismisses the balloon, and none comes.
        ASSERT_TRUE(control("detach 5eef").ok);
        ASSERT_TRUE(pumpMessagesUntil([&] { return tray.getDevices().empty(); }, kLimit)) << readFile(masterLogFile());
        EXPECT_FALSE(record->balloonShowing);
        EXPECT_EQ(record->balloons.size(), 3u);
        EXPECT_EQ(tray.getIconColor(), IconColor::Dark);
        EXPECT_EQ(record->tooltip, "Engine: Idle");
        expectViewsFollow();
        master.shutdown();
    }
    EXPECT_EQ(application.quitRequests, 0);
    host->signal(SIGTERM);
    EXPECT_TRUE(host->waitForExit().has_value());
}

// The preference's switches reach the tray's update check.
TEST(EngineMasterTray, TheUpdatePreferenceArmsAndStopsTheTraysCheck)
{
    const InProcessMasterPort masterPort;
    ASSERT_GT(masterPort.port, 0);
    juce::ScopedJuceInitialiser_GUI juce;
    auto urls = std::make_shared<std::vector<std::string>>();
    auto mutex = std::make_shared<std::mutex>();
    auto preferences = std::make_unique<foundation::GlobalPreferences>(true);
    preferences->setCheckForUpdates(false);
    foundation::GlobalPreferences* const shared = preferences.get();
    QuietApplication application;
    EngineMasterApplication::Hooks hooks;
    hooks.isDarkMode = [] { return true; };
    hooks.tray.makeSurface =
        engine_window::testing::RecordingTraySurface::factoryFor(std::make_shared<engine_window::testing::TrayRecord>());
    EngineMasterApplication master(application, foundation::LogSettings{}, engine_app::EngineCommandLine{},
                                   std::move(preferences), std::make_unique<RecordingHttpClient>(urls, mutex),
                                   std::move(hooks));
    auto& tray = *master.getTrayIcon();
    EXPECT_EQ(tray.getIconColor(), engine_window::IconColor::Light);
    EXPECT_FALSE(tray.isTimerRunning(engine_window::TrayIcon::updateCheckTimer));
    shared->setCheckForUpdates(true);
    EXPECT_TRUE(tray.areUpdateChecksEnabled());
    EXPECT_EQ(tray.getTimerInterval(engine_window::TrayIcon::updateCheckTimer), 60000);
    shared->setCheckForUpdates(false);
    EXPECT_FALSE(tray.areUpdateChecksEnabled());
    EXPECT_FALSE(tray.isTimerRunning(engine_window::TrayIcon::updateCheckTimer));
    master.shutdown();
}
} // namespace linqora::engine_program
