// linqora-engine as a process: a slave started with the master's command line
// against linqora-driverd serving a simulated Pembrak, with this test process
// in the master's place and in the editors' place; and the role a command
// line without a unit gives.

#include "editor/core/RemoteDeviceClient.h"
#include "editor/core/SharedMemoryAudioConnection.h"
#include "editor/core/SharedMemoryUser.h"
#include "editor/core/link/IpcAudioConnectionSignalling.h"
#include "editor/core/link/IpcConnectionAsyncData.h"
#include "editor/core/link/IpcSocket.h"
#include "editor/core/link/SharedMemoryAudioData.h"
#include "editor/core/link/SocketIo.h"
#include "editor/core/link/VostrelIpcMessages.h"
#include "engine/app/MasterSlaveConnectionServer.h"
#include "engine/app/testsupport/MessageServerTestSupport.h"
#include "engine/program/EngineSlaveApplication.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/ProductTypes.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/TimedRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace linqora::engine_program
{
namespace
{
namespace fs = std::filesystem;
using linqora::engine_app::testing::FakeMaster;
using linqora::editor_link::testing::pumpMessagesUntil;
using linqora::testsupport::ProcessHarness;
using linqora::testsupport::canListenOnLoopback;
using linqora::testsupport::readFile;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr uint64_t kUid = 0x5EED14;
constexpr int kPembrak = 33;

// Three consecutive free ports and a fourth that no slave uses, in blocks of
// four, so that slaves of tests running beside this one (and other slaves on
// the machine) are not in the way.
int findFreeBasePort()
{
    for (int base = 47000 + static_cast<int>(::getpid() % 500) * 4; base < 64000; base += 4)
        if (canListenOnLoopback(base) && canListenOnLoopback(base + 1) && canListenOnLoopback(base + 2) && canListenOnLoopback(base + 3))
            return base;
    return -1;
}

bool canConnect(int port)
{
    juce::StreamingSocket socket;
    return socket.connect("127.0.0.1", port, 200);
}

std::vector<std::string> slaveArguments(int basePort, const std::string& sharedMemoryId)
{
    return {fmt::format("uid=0x{:x}", kUid), fmt::format("productType={}", kPembrak), "bufferSize=256",
            "heartbeatTransmitInterval=5000", fmt::format("baseServerPort={}", basePort),
            "sharedMemoryId=" + sharedMemoryId};
}

// The driver host serving the simulated Pembrak (with `hostOptions` after its
// unit), and a slave for it whose master is expected on `masterPort`.
struct SlaveOfHost
{
    std::shared_ptr<linqora::testsupport::ChildProcess> host;
    std::shared_ptr<linqora::testsupport::ChildProcess> slave;
    int basePort = -1;
};

void startSlaveOfHost(ProcessHarness& harness, const std::vector<std::string>& hostOptions, int masterPort,
                      const std::string& sharedMemoryId, SlaveOfHost& run)
{
    std::vector<std::string> hostArguments{"--unit", fmt::format("pembrak:{:x}", kUid)};
    hostArguments.insert(hostArguments.end(), hostOptions.begin(), hostOptions.end());
    run.host = harness.start(LINQORA_DRIVER_HOST, hostArguments);
    ASSERT_NE(run.host, nullptr);
    ASSERT_TRUE(run.host->waitForOutput("linqora-driverd: serving")) << run.host->output();
    run.basePort = findFreeBasePort();
    ASSERT_GT(run.basePort, 0);
    run.slave = harness.start(LINQORA_ENGINE, slaveArguments(run.basePort, sharedMemoryId),
                              {{editor_link::VostrelIpcMessages::kEngineMasterPortVariable, std::to_string(masterPort)}});
    ASSERT_NE(run.slave, nullptr);
}

TEST(EngineSlaveProgram, ServesItsUnitOnThreePortsAndLeavesNothingBehind)
{
    const std::string sharedMemoryId = fmt::format("LQ0xe{:x}", ::getpid());
    const auto ours = [&](const std::string& name) { return name.find(sharedMemoryId) != std::string::npos; };
    const auto before = linqora::testsupport::ResourceSnapshot::take();
    const fs::path logFile = linqora::testsupport::familyFolder() / fmt::format("slave_process_PB_uid_{:x}.log", kUid);
    const fs::path block = fs::path(std::getenv("TMPDIR")) / "Linqora_Engine" / sharedMemoryId;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        FakeMaster master;
        engine_app::MasterSlaveConnectionServer server{&master, 0};
        server.start();
        ASSERT_GT(server.getBoundPort(), 0);

        ProcessHarness harness;
        SlaveOfHost run;
        ASSERT_NO_FATAL_FAILURE(startSlaveOfHost(harness, {}, server.getBoundPort(), sharedMemoryId, run));
        const auto& host = run.host;
        const auto& slave = run.slave;
        const int basePort = run.basePort;

        // The slave says hello first and reports its unit.
        ASSERT_TRUE(pumpMessagesUntil([&] { return master.acceptedCount() == 1; }, std::chrono::seconds(15)))
            << slave->output();
        ASSERT_TRUE(pumpMessagesUntil([&] { return master.hasEvent(fmt::format("status {:x} 1", kUid)); },
                                      std::chrono::seconds(15)))
            << readFile(logFile);
        EXPECT_TRUE(master.hasEvent(fmt::format("name {:x} Pembrak", kUid)));

        for (const int port : {basePort, basePort + 1, basePort + 2})
            EXPECT_TRUE(linqora::testsupport::waitFor([&] { return canConnect(port); })) << "port " << port;
        EXPECT_FALSE(canConnect(basePort + 3));
        EXPECT_EQ(fs::file_size(block), sizeof(editor_link::SharedMemoryAudioData));

        const auto log = readFile(logFile);
        EXPECT_THAT(log, HasSubstr("SLAVE PROCESS START. Linqora version: 2.25.3"));
        EXPECT_THAT(log, HasSubstr(fmt::format("Opening Pembrak device UID={:x} with bufferSize=256 Using base "
                                               "server port {}",
                                               kUid, basePort)));
        EXPECT_THAT(log, HasSubstr(fmt::format("Opening device UID={:x} with bufferSize=256. Using base server "
                                               "port {}",
                                               kUid, basePort)));
        EXPECT_THAT(log, HasSubstr("Connected to master process, sending protocol version"));
        EXPECT_THAT(log, HasSubstr("Started audio streaming"));
        EXPECT_THAT(log, Not(HasSubstr("Failed to start")));

        // A slave whose master goes away ends by itself, and cleanly.
        server.stop();
        for (auto* connection : master.allConnections())
            connection->disconnect();
        ASSERT_TRUE(pumpMessagesUntil([&] { return slave->hasExited(); }, std::chrono::seconds(15)))
            << readFile(logFile);
        EXPECT_EQ(slave->waitForExit(), 0) << slave->output();
        const auto finalLog = readFile(logFile);
        EXPECT_THAT(finalLog, HasSubstr("The connection to the master process was lost! Closing"));
        EXPECT_THAT(finalLog, HasSubstr("About to shutdown. Goodbye!"));
        for (const int port : {basePort, basePort + 1, basePort + 2})
            EXPECT_FALSE(canConnect(port)) << "port " << port;

        host->signal(SIGTERM);
        EXPECT_EQ(host->waitForExit(), 0) << host->output();
    }
    EXPECT_FALSE(fs::exists(block));
    EXPECT_THAT(linqora::testsupport::leftBehind(before, linqora::testsupport::ResourceSnapshot::take(), ours), IsEmpty());
    // The master owns the "Linqora_Engine" folder itself; nothing else may be
    // left in the temporary folder, and nothing inside it.
    for (const auto& entry : fs::directory_iterator(std::getenv("TMPDIR")))
    {
        EXPECT_EQ(entry.path().filename(), "Linqora_Engine") << entry.path();
        if (entry.is_directory())
        {
            EXPECT_TRUE(fs::is_empty(entry.path())) << entry.path();
        }
    }
}

// Whether the driver host's report of the unit has a line that starts so.
bool reportHasLine(const std::string& prefix)
{
    for (const auto& line : linqora::driverhost::testing::expectControl(fmt::format("report {:x}", kUid)).lines)
        if (line.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// A header-only packet of the unit's link: channel, version 2, a sequence
// number and a command.
std::vector<uint8_t> linkPacket(uint8_t channel, uint32_t sequence, uint8_t command)
{
    std::vector<uint8_t> packet(28, 0);
    packet[0] = channel;
    packet[1] = 2;
    for (int i = 0; i < 4; ++i)
        packet[static_cast<size_t>(2 + i)] = static_cast<uint8_t>(sequence >> (24 - 8 * i));
    packet[14] = command;
    return packet;
}

// An asynchronous-data client of the slave as an editor makes one: its own
// socket, connected by the connection, which records every frame it gets.
class AsyncPeer : private editor_link::IpcConnectionAsyncData::Client, private editor_link::IpcConnection::ConnectionListener
{
public:
    AsyncPeer() : connection(std::make_shared<editor_link::IpcSocket>())
    {
        connection.setClient(this);
        connection.addConnectionListener(this);
    }
    ~AsyncPeer() override { close(); }

    bool connect(int port) { return connection.connect("127.0.0.1", port); }
    void close()
    {
        connection.stop();
        connection.removeConnectionListener(this);
    }
    bool send(const std::vector<uint8_t>& packet) { return connection.getSocket()->send(packet); }
    bool lost() const { return disconnected; }

    // A frame whose first byte and command are these.
    bool received(uint8_t channel, uint8_t command)
    {
        const std::lock_guard lock(mutex);
        for (const auto& frame : frames)
            if (frame.size() >= 28 && frame[0] == channel && frame[14] == command)
                return true;
        return false;
    }

private:
    void asyncDataReceived(editor_link::IpcConnection*, const std::vector<uint8_t>& bytes) override
    {
        const std::lock_guard lock(mutex);
        frames.push_back(bytes);
    }
    void ipcConnected(editor_link::IpcConnection*) override {}
    void ipcDisconnected(editor_link::IpcConnection*) override { disconnected = true; }

    std::mutex mutex;
    std::vector<std::vector<uint8_t>> frames;
    std::atomic<bool> disconnected{false};
    editor_link::IpcConnectionAsyncData connection;
};

// The editor's audio thread on the shared block: silence until armed, then a
// 1 kHz cosine on output 0 from the start of a buffer; it notes the unit's
// frame at which the cosine started and the first frame at which input 0
// carries it again. Frames count from the slave's first buffer.
class LoopbackProbe : public editor_core::IpcConnectionAudioDataCommon::Client
{
public:
    void characteristicsChanged(editor_core::IpcConnectionAudioDataCommon*, int, int) override {}
    void audioBlockReceived(editor_core::IpcConnectionAudioDataCommon*, editor_link::SharedMemoryAudioData* block) override
    {
        const uint32_t frames = block->numFrames;
        const int64_t first = static_cast<int64_t>(block->callbackCounter - 1) * frames;
        latencySamples = block->latencySamples;
        buffers.fetch_add(1);

        if (sentFrom.load() >= 0 && returnedAt.load() < 0 && block->numChannelsFromDevice > 0)
            for (uint32_t i = 0; i < frames; ++i)
                if (std::fabs(block->inputChannels[0][i]) > 0.1f)
                {
                    returnedAt = first + i;
                    break;
                }

        for (uint32_t channel = 0; channel < block->numChannelsToDevice; ++channel)
            std::fill(block->outputChannels[channel], block->outputChannels[channel] + frames, 0.0f);
        if (armed.load() && sentFrom.load() < 0)
            sentFrom = first;
        if (sentFrom.load() >= 0 && block->numChannelsToDevice > 0)
            for (uint32_t i = 0; i < frames; ++i)
                block->outputChannels[0][i] = static_cast<float>(
                    0.5 * std::cos(2.0 * 3.141592653589793 * 1000.0 * static_cast<double>(first + i - sentFrom) / 48000.0));
    }

    std::atomic<bool> armed{false};
    std::atomic<int64_t> sentFrom{-1};
    std::atomic<int64_t> returnedAt{-1};
    std::atomic<int> buffers{0};
    std::atomic<int> latencySamples{0};
};

TEST(EngineSlaveProgram, ServesAnEditorAndItsRpcClients)
{
    // A timing test: judged strictly, made again only when the machine stole
    // CPU time (testsupport's runTimed).
    linqora::testsupport::runTimed(3, [&] {
        const std::string sharedMemoryId = fmt::format("LQ0xd{:x}", ::getpid());
        const auto ours = [&](const std::string& name) { return name.find(sharedMemoryId) != std::string::npos; };
        const auto before = linqora::testsupport::ResourceSnapshot::take();
        const fs::path logFile = linqora::testsupport::familyFolder() / fmt::format("slave_process_PB_uid_{:x}.log", kUid);
        fs::remove(logFile);
        const auto clients = [](int async, int audio) { return fmt::format("clients {:x} {} {}", kUid, async, audio); };
        {
            juce::ScopedJuceInitialiser_GUI juce;
            FakeMaster master;
            engine_app::MasterSlaveConnectionServer server{&master, 0};
            server.start();
            ASSERT_GT(server.getBoundPort(), 0);

            ProcessHarness harness;
            // The unit answers the latency pulse at once and plays its outputs
            // back on its inputs: the measured latency is the loop's own.
            SlaveOfHost run;
            ASSERT_NO_FATAL_FAILURE(
                startSlaveOfHost(harness, {"--latency", "0", "--loopback"}, server.getBoundPort(), sharedMemoryId, run));
            const auto& host = run.host;
            const auto& slave = run.slave;
            const int basePort = run.basePort;
            // Measured, attached, and no editor yet: streaming has stopped. The
            // unit answers every pulse at once, so anything but a settled
            // measurement is a fault.
            const auto measured = [&](const std::string& code) {
                return master.hasEvent(fmt::format("status {:x} {}", kUid, code));
            };
            ASSERT_TRUE(pumpMessagesUntil([&] { return measured("0") || measured("2") || measured("3"); },
                                          std::chrono::seconds(40)))
                << readFile(logFile);
            ASSERT_TRUE(measured("0")) << readFile(logFile);

            // The editor: its async data on P, its signalling on P+1 with its
            // client name, then the block.
            AsyncPeer editorAsync;
            ASSERT_TRUE(editorAsync.connect(basePort));
            ASSERT_TRUE(pumpMessagesUntil([&] { return master.hasEvent(clients(1, 0)); })) << readFile(logFile);

            editor_link::IpcAudioConnectionSignalling signalling(std::make_shared<editor_link::IpcSocket>());
            ASSERT_TRUE(signalling.connect("127.0.0.1", basePort + 1));
            const std::string clientName = editor_core::RemoteDeviceClient::makeClientName();
            ASSERT_TRUE(signalling.getSocket()->send(clientName.data(), static_cast<int>(clientName.size())));
            ASSERT_TRUE(pumpMessagesUntil([&] { return master.hasEvent(clients(1, 1)); })) << readFile(logFile);

            LoopbackProbe probe;
            editor_core::SharedMemoryAudioConnection audio(std::make_unique<editor_core::SharedMemoryUser<editor_link::SharedMemoryAudioData>>());
            audio.setClient(&probe);
            ASSERT_TRUE(audio.open(sharedMemoryId));
            audio.start(256.0 / 48000.0);
            ASSERT_TRUE(linqora::testsupport::waitFor([&] { return probe.buffers.load() > 20; })) << readFile(logFile);
            EXPECT_THAT(readFile(logFile), HasSubstr("Starting audio"));

            // A cosine written to output 0 comes back on input 0 the measured
            // latency later.
            const int latency = probe.latencySamples.load();
            EXPECT_GT(latency, 0);
            probe.armed = true;
            ASSERT_TRUE(linqora::testsupport::waitFor([&] { return probe.returnedAt.load() >= 0; })) << readFile(logFile);
            const int64_t trip = probe.returnedAt.load() - probe.sentFrom.load();
            EXPECT_LE(std::abs(trip - latency), 8) << "measured latency " << latency << ", round trip " << trip;

            // The editor's packet reaches the unit with its own channel byte; the
            // unit's answer comes back to the editor.
            ASSERT_TRUE(editorAsync.send(linkPacket(0xE1, 0x0777, 0x00)));
            EXPECT_TRUE(linqora::testsupport::waitFor([&] { return editorAsync.received(0xE1, 0x00); }));
            EXPECT_TRUE(reportHasLine("bulkTransfer: 28 bytes E1020000077700"));

            // Six RPC clients get channels 0xE2 to 0xE7; a seventh is refused.
            std::vector<std::unique_ptr<AsyncPeer>> rpcs;
            for (int i = 1; i <= 6; ++i)
            {
                rpcs.push_back(std::make_unique<AsyncPeer>());
                ASSERT_TRUE(rpcs.back()->connect(basePort + 2));
                ASSERT_TRUE(pumpMessagesUntil([&] { return master.hasEvent(clients(1 + i, 1)); })) << readFile(logFile);
            }
            AsyncPeer seventh;
            ASSERT_TRUE(seventh.connect(basePort + 2));
            EXPECT_TRUE(linqora::testsupport::waitForFileLine(logFile, "Failed to allocate a channel for the new connection!"));
            EXPECT_TRUE(linqora::testsupport::waitFor([&] { return seventh.lost(); })) << "the slave closed it";
            EXPECT_EQ(master.countEvents(clients(8, 1)), 0);

            // A read request from the last RPC client goes out stamped with its
            // channel, and the unit's refusal comes back to that client alone.
            ASSERT_TRUE(rpcs.back()->send(linkPacket(0xE0, 0x0555, 0x20)));
            EXPECT_TRUE(linqora::testsupport::waitFor([&] { return rpcs.back()->received(0xE7, 0x23); }));
            EXPECT_TRUE(reportHasLine("bulkTransfer: 28 bytes E7020000055500"));
            EXPECT_FALSE(rpcs.front()->received(0xE7, 0x23));
            EXPECT_FALSE(editorAsync.received(0xE7, 0x23));

            // The editor and its clients go: the master sees the counts fall to
            // nothing, and the block has no client.
            audio.stop();
            signalling.stop();
            editorAsync.close();
            for (auto& rpc : rpcs)
                rpc->close();
            const auto lastCounts = [&] {
                std::string last;
                for (const auto& event : master.getEvents())
                    if (event.rfind("clients ", 0) == 0)
                        last = event;
                return last;
            };
            ASSERT_TRUE(pumpMessagesUntil([&] { return lastCounts() == clients(0, 0); })) << readFile(logFile);
            const auto log = readFile(logFile);
            for (const char* line : {"Plugin async IPC connected!", "Audio IPC connected!", "RPC async IPC connected!",
                                     "Audio IPC disconnected!", "Plugin async IPC disconnected!",
                                     "RPC async IPC disconnected!"})
                EXPECT_THAT(log, HasSubstr(line));

            server.stop();
            for (auto* connection : master.allConnections())
                connection->disconnect();
            ASSERT_TRUE(pumpMessagesUntil([&] { return slave->hasExited(); }, std::chrono::seconds(15)))
                << readFile(logFile);
            EXPECT_EQ(slave->waitForExit(), 0) << slave->output();
            host->signal(SIGTERM);
            EXPECT_EQ(host->waitForExit(), 0) << host->output();
        }
        EXPECT_FALSE(fs::exists(fs::path(std::getenv("TMPDIR")) / "Linqora_Engine" / sharedMemoryId));
        EXPECT_THAT(linqora::testsupport::leftBehind(before, linqora::testsupport::ResourceSnapshot::take(), ours), IsEmpty());
        for (const auto& entry : fs::directory_iterator(std::getenv("TMPDIR")))
        {
            EXPECT_EQ(entry.path().filename(), "Linqora_Engine") << entry.path();
            if (entry.is_directory())
            {
                EXPECT_TRUE(fs::is_empty(entry.path())) << entry.path();
            }
        }
    });
}

TEST(EngineSlaveProgram, WithoutItsMasterTheSlaveLogsAndEndsBeforeItServes)
{
    ProcessHarness harness;
    // A port nobody listens on: the listener is closed before the slave starts.
    int masterPort = 0;
    {
        juce::StreamingSocket probe;
        ASSERT_TRUE(probe.createListener(0, "127.0.0.1"));
        masterPort = probe.getBoundPort();
    }
    const std::string sharedMemoryId = fmt::format("LQ0xf{:x}", ::getpid());
    SlaveOfHost run;
    ASSERT_NO_FATAL_FAILURE(startSlaveOfHost(harness, {}, masterPort, sharedMemoryId, run));
    const auto& host = run.host;
    const auto& slave = run.slave;
    const int basePort = run.basePort;
    EXPECT_EQ(slave->waitForExit(), 0) << slave->output();

    const auto log = readFile(linqora::testsupport::familyFolder() / fmt::format("slave_process_PB_uid_{:x}.log", kUid));
    EXPECT_THAT(log, HasSubstr("Could not connect to master!"));
    EXPECT_THAT(log, HasSubstr("No device opened. Quitting!: Could not connect to master!"));
    EXPECT_THAT(log, HasSubstr("About to shutdown. Goodbye!"));
    EXPECT_FALSE(fs::exists(fs::path(std::getenv("TMPDIR")) / "Linqora_Engine" / sharedMemoryId));
    EXPECT_FALSE(canConnect(basePort));

    host->signal(SIGTERM);
    EXPECT_EQ(host->waitForExit(), 0) << host->output();
}

// A slave's command line that the slave refuses ends it at once, without a
// word and before any log file exists. (Command lines without a unit start
// the master: the master's own tests.)
TEST(EngineProgramRoles, ASlaveCommandLineTheSlaveRefusesEndsItWithoutAWord)
{
    const std::vector<std::vector<std::string>> cases = {
        // a model's type, but not one a slave serves
        {"uid=0x1a2b", "productType=7", "bufferSize=256", "heartbeatTransmitInterval=5000", "baseServerPort=47000",
         "sharedMemoryId=LQ0x1"},
        // no heartbeat interval
        {"uid=0x1a2b", "productType=8", "bufferSize=256", "baseServerPort=47000", "sharedMemoryId=LQ0x1"},
        // no base port
        {"uid=0x1a2b", "productType=8", "heartbeatTransmitInterval=5000", "bufferSize=256", "sharedMemoryId=LQ0x1"},
    };

    ProcessHarness harness;
    for (const auto& arguments : cases)
    {
        const auto description = ::testing::PrintToString(arguments);
        auto engine = harness.start(LINQORA_ENGINE, arguments);
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->waitForExit(), 0) << description << engine->output();
        EXPECT_EQ(engine->output(), "") << description;
    }
    EXPECT_EQ(linqora::testsupport::familyLogText(), "");
}

TEST(EngineProgramRoles, AnAutomaticStartSwitchedOffEndsAtOnce)
{
    {
        foundation::GlobalPreferences preferences(true);
        preferences.setAutoStartEngine(false);
    }
    ProcessHarness harness;
    auto engine = harness.start(LINQORA_ENGINE, {"isAutoStarted=1"});
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->waitForExit(), 0) << engine->output();
    EXPECT_EQ(engine->output(), "");
    EXPECT_EQ(linqora::testsupport::familyLogText(), "");
}

TEST(EngineSlaveSetUp, LogFileNamesAndAcceptedCommandLines)
{
    EXPECT_EQ(getSlaveLogFileName(8, 0x1a2b), "slave_process_TQ_uid_1a2b.log");
    EXPECT_EQ(getSlaveLogFileName(33, 0xff), "slave_process_PB_uid_ff.log");
    EXPECT_EQ(getSlaveLogFileName(22, 0xABC), "slave_process_Undefined_uid_abc.log");
    const std::vector<std::pair<int, std::string_view>> codes = {
        {1, "BN"},   {6, "HVrn"},     {7, "TQ"},    {12, "SV"},   {14, "QL"},    {16, "BNvarn"}, {21, "TQvarn"},
        {22, "Undefined"}, {23, "MR"}, {28, "SVvarn"}, {29, "MRKeys"}, {34, "PB"}, {35, "SVFX"}, {39, "QLII"},
        {43, "MRII"}, {44, "KS"},    {45, "KS"},   {46, "PV"},   {47, "CD"},    {48, "Undefined"}, {0, "Undefined"}};
    for (const auto& [type, code] : codes)
        EXPECT_EQ(foundation::getModelCode(type), code) << type;

    engine_app::EngineCommandLine valid;
    valid.uid = 0x1a2b;
    valid.productType = 8;
    valid.baseServerPort = 46010;
    valid.heartbeatTransmitInterval = 5000;
    EXPECT_TRUE(isValidSlaveCommandLine(valid));
    for (const int type : {2, 5, 11, 14, 17, 20, 24, 27, 30, 33, 36, 39, 42})
    {
        auto other = valid;
        other.productType = type;
        EXPECT_TRUE(isValidSlaveCommandLine(other)) << type;
    }
    for (const int type : {0, 7, 9, 22, 44, 45, 46, 47})
    {
        auto other = valid;
        other.productType = type;
        EXPECT_FALSE(isValidSlaveCommandLine(other)) << type;
    }
    auto noInterval = valid;
    noInterval.heartbeatTransmitInterval.reset();
    auto noPort = valid;
    noPort.baseServerPort = 0;
    auto noBuffer = valid;
    noBuffer.bufferSize = 0;
    for (const auto& invalid : {noInterval, noPort, noBuffer})
        EXPECT_FALSE(isValidSlaveCommandLine(invalid));
}

TEST(EngineSlaveSetUp, TheMasterPortComesFromTheEnvironmentWhenItIsAPort)
{
    const std::vector<std::pair<const char*, int>> cases = {
        {nullptr, 46000}, {"47123", 47123}, {"1", 1}, {"65535", 65535}, {"0", 46000},
        {"65536", 46000}, {"-5", 46000}, {"47123x", 46000}, {"", 46000}};
    for (const auto& [value, expected] : cases)
    {
        if (value == nullptr)
            ::unsetenv(editor_link::VostrelIpcMessages::kEngineMasterPortVariable);
        else
            ::setenv(editor_link::VostrelIpcMessages::kEngineMasterPortVariable, value, 1);
        EXPECT_EQ(getMasterPortForSlave(), expected) << (value ? value : "(unset)");
    }
    ::unsetenv(editor_link::VostrelIpcMessages::kEngineMasterPortVariable);
}
} // namespace
} // namespace linqora::engine_program
