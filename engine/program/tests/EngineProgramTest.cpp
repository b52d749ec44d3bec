// linqora-engine as a process: a slave started with the master's command line
// against linqora-driverd serving a simulated Pembrak, with this test process
// in the master's place; and the role a command line without a unit gives.

#include "editor/core/link/SharedMemoryAudioData.h"
#include "editor/core/link/SocketIo.h"
#include "engine/app/MasterSlaveConnectionServer.h"
#include "engine/app/tests/MessageServerTestSupport.h"
#include "engine/program/EngineSlaveApplication.h"
#include "foundation/GlobalPreferences.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;
using linqora::engine::testing::FakeMaster;
using linqora::link::testing::pumpMessagesUntil;
using linqora::testing::ProcessHarness;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr uint64_t kUid = 0x5EED14;
constexpr int kPembrak = 33;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool canBind(int port)
{
    juce::StreamingSocket socket;
    return socket.createListener(port, "127.0.0.1");
}

// Three consecutive free ports, so that tests running beside this one (and
// other slaves on the machine) are not in the way.
int findFreeBasePort()
{
    for (int base = 47000 + static_cast<int>(::getpid() % 500) * 3; base < 64000; base += 3)
        if (canBind(base) && canBind(base + 1) && canBind(base + 2))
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

TEST(EngineSlaveProgram, ServesItsUnitOnThreePortsAndLeavesNothingBehind)
{
    const std::string sharedMemoryId = fmt::format("LQ0xe{:x}", ::getpid());
    const auto ours = [&](const std::string& name) { return name.find(sharedMemoryId) != std::string::npos; };
    const auto before = linqora::testing::ResourceSnapshot::take();
    const fs::path logFile = linqora::testing::familyFolder() / fmt::format("slave_process_PB_uid_{:x}.log", kUid);
    const fs::path block = fs::path(std::getenv("TMPDIR")) / "Linqora_Engine" / sharedMemoryId;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        FakeMaster master;
        MasterSlaveConnectionServer server{&master, 0};
        server.start();
        ASSERT_GT(server.getBoundPort(), 0);

        ProcessHarness harness;
        auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", fmt::format("pembrak:{:x}", kUid)});
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();

        const int basePort = findFreeBasePort();
        ASSERT_GT(basePort, 0);
        auto slave = harness.start(LINQORA_ENGINE, slaveArguments(basePort, sharedMemoryId),
                                   {{kMasterPortVariable, std::to_string(server.getBoundPort())}});
        ASSERT_NE(slave, nullptr);

        // The slave says hello first and reports its unit.
        ASSERT_TRUE(pumpMessagesUntil([&] { return master.acceptedCount() == 1; }, std::chrono::seconds(15)))
            << slave->output();
        ASSERT_TRUE(pumpMessagesUntil([&] { return master.hasEvent(fmt::format("status {:x} 1", kUid)); },
                                      std::chrono::seconds(15)))
            << readFile(logFile);
        EXPECT_TRUE(master.hasEvent(fmt::format("name {:x} Pembrak", kUid)));

        for (const int port : {basePort, basePort + 1, basePort + 2})
            EXPECT_TRUE(linqora::testing::waitFor([&] { return canConnect(port); })) << "port " << port;
        EXPECT_FALSE(canConnect(basePort + 3));
        EXPECT_EQ(fs::file_size(block), sizeof(SharedMemoryAudioData));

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
    EXPECT_THAT(linqora::testing::leftBehind(before, linqora::testing::ResourceSnapshot::take(), ours), IsEmpty());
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

TEST(EngineSlaveProgram, WithoutItsMasterTheSlaveLogsAndEndsBeforeItServes)
{
    ProcessHarness harness;
    auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", fmt::format("pembrak:{:x}", kUid)});
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();

    // A port nobody listens on: the listener is closed before the slave starts.
    int masterPort = 0;
    {
        juce::StreamingSocket probe;
        ASSERT_TRUE(probe.createListener(0, "127.0.0.1"));
        masterPort = probe.getBoundPort();
    }
    const int basePort = findFreeBasePort();
    const std::string sharedMemoryId = fmt::format("LQ0xf{:x}", ::getpid());
    auto slave = harness.start(LINQORA_ENGINE, slaveArguments(basePort, sharedMemoryId),
                               {{kMasterPortVariable, std::to_string(masterPort)}});
    ASSERT_NE(slave, nullptr);
    EXPECT_EQ(slave->waitForExit(), 0) << slave->output();

    const auto log = readFile(linqora::testing::familyFolder() / fmt::format("slave_process_PB_uid_{:x}.log", kUid));
    EXPECT_THAT(log, HasSubstr("Could not connect to master!"));
    EXPECT_THAT(log, HasSubstr("No device opened. Quitting!: Could not connect to master!"));
    EXPECT_THAT(log, HasSubstr("About to shutdown. Goodbye!"));
    EXPECT_FALSE(fs::exists(fs::path(std::getenv("TMPDIR")) / "Linqora_Engine" / sharedMemoryId));
    EXPECT_FALSE(canConnect(basePort));

    host->signal(SIGTERM);
    EXPECT_EQ(host->waitForExit(), 0) << host->output();
}

// What a command line without a servable unit does: no slave log is ever
// written; the master role says it is not there yet.
TEST(EngineProgramRoles, ACommandLineWithoutAUnitTakesTheMasterRole)
{
    struct Case
    {
        std::vector<std::string> arguments;
        int exitCode;
        bool masterMessage;
    };
    const std::vector<Case> cases = {
        {{}, 1, true},
        {{"uid=0x00", "productType=33", "bufferSize=256", "heartbeatTransmitInterval=5000", "baseServerPort=47000"},
         1, true},
        {{"uid=zz", "baseServerPort=47000"}, 1, true},
        {{"isAutoStarted=2"}, 1, true},
        // Slave command lines the slave refuses end it without a word.
        {{"uid=0x1a2b", "productType=7", "bufferSize=256", "heartbeatTransmitInterval=5000", "baseServerPort=47000",
          "sharedMemoryId=LQ0x1"},
         0, false},
        {{"uid=0x1a2b", "productType=8", "bufferSize=256", "baseServerPort=47000", "sharedMemoryId=LQ0x1"}, 0, false},
        {{"uid=0x1a2b", "productType=8", "heartbeatTransmitInterval=5000", "bufferSize=256", "sharedMemoryId=LQ0x1"},
         0, false},
    };

    ProcessHarness harness;
    for (const auto& c : cases)
    {
        const auto description = ::testing::PrintToString(c.arguments);
        auto engine = harness.start(LINQORA_ENGINE, c.arguments);
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->waitForExit(), c.exitCode) << description << engine->output();
        EXPECT_EQ(engine->output().find("the master role is not available yet") != std::string::npos,
                  c.masterMessage)
            << description << engine->output();
    }
    EXPECT_EQ(linqora::testing::familyLogText(), "");
}

TEST(EngineProgramRoles, AnAutomaticStartSwitchedOffEndsAtOnce)
{
    {
        GlobalPreferences preferences(true);
        preferences.setAutoStartEngine(false);
    }
    ProcessHarness harness;
    auto engine = harness.start(LINQORA_ENGINE, {"isAutoStarted=1"});
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->waitForExit(), 0) << engine->output();
    EXPECT_EQ(engine->output(), "");
    EXPECT_EQ(linqora::testing::familyLogText(), "");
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
        EXPECT_EQ(getModelCode(type), code) << type;

    EngineCommandLine valid;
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
            ::unsetenv(kMasterPortVariable);
        else
            ::setenv(kMasterPortVariable, value, 1);
        EXPECT_EQ(getMasterPortForSlave(), expected) << (value ? value : "(unset)");
    }
    ::unsetenv(kMasterPortVariable);
}
} // namespace
