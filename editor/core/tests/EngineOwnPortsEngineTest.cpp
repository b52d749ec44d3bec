// The engine's fixed ports (46000 and each slave's base P, P + 1, P + 2) lie
// inside the kernel's ephemeral range: any outgoing connection may be given
// one as its local end. These tests take such a port the way another program
// would, in the test's private network namespace with the real port numbers,
// and run the driver host, the engine and a headless editor against it.

#include "editor/core/link/InterprocessMessageConnection.h"
#include "editor/core/link/IpcSocket.h"
#include "editor/core/link/VostrelIpcMessages.h"
#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "platform/os/Sockets.h"

#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TestDirs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace linqora::editor_core
{
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using linqora::testsupport::readFile;
using linqora::testsupport::waitFor;
using ::testing::HasSubstr;

constexpr uint64_t kUnit = 0x5EED46;
constexpr int kMasterPort = editor_link::VostrelIpcMessages::kEngineMasterPort;
const fs::path kPortRange = "/proc/sys/net/ipv4/ip_local_port_range";

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A connection of another program whose local end is 127.0.0.1:localPort,
// to a listener of its own; both ends stay open while the object lives.
class HeldLocalEnd
{
public:
    explicit HeldLocalEnd(int localPort)
    {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        auto any = loopback(0);
        socklen_t size = sizeof any;
        if (::bind(listener, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0 || ::listen(listener, 1) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr*>(&any), &size) != 0)
            return;
        client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto local = loopback(localPort);
        if (::bind(client, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        {
            reason = std::strerror(errno);
            return;
        }
        if (::connect(client, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0)
            return;
        server = ::accept(listener, nullptr, nullptr);
    }
    ~HeldLocalEnd()
    {
        for (const int handle : {client, server, listener})
            if (handle >= 0)
            {
                os::resetConnection(handle);
                ::close(handle);
            }
    }
    HeldLocalEnd(const HeldLocalEnd&) = delete;
    HeldLocalEnd& operator=(const HeldLocalEnd&) = delete;

    bool held() const { return server >= 0; }
    std::string reason = "not connected";

private:
    int listener = -1;
    int client = -1;
    int server = -1;
};

// The private network's ephemeral range, set for one test and put back after
// it (the namespace is the test process's own).
class PortRange
{
public:
    explicit PortRange(const std::string& range) : before(readFile(kPortRange)) { write(range); }
    ~PortRange() { write(before); }
    PortRange(const PortRange&) = delete;
    PortRange& operator=(const PortRange&) = delete;

    static std::string now()
    {
        std::istringstream in(readFile(kPortRange));
        int low = 0, high = 0;
        in >> low >> high;
        return fmt::format("{} {}", low, high);
    }

private:
    static void write(const std::string& range) { std::ofstream(kPortRange) << range << "\n"; }
    const std::string before;
};

class EngineOwnPorts : public testing::HeadlessEngineTest
{
protected:
    EngineOwnPorts() : HeadlessEngineTest({LINQORA_DRIVER_HOST, LINQORA_ENGINE, LINQORA_HEADLESS_EDITOR}) {}

    void SetUp() override
    {
        if (! testing::inPrivateNamespaces)
            GTEST_SKIP() << "needs a private network namespace (run as root) to take the engine's own ports";
        HeadlessEngineTest::SetUp();
        // The engine's real numbers: the namespace is this test's alone.
        masterPort = kMasterPort;
    }

    static fs::path masterLogFile()
    {
        return linqora::testsupport::familyFolder() / "linqora_engine_master_process.log";
    }
    static fs::path slaveLogFile()
    {
        return linqora::testsupport::familyFolder() / fmt::format("slave_process_PB_uid_{:x}.log", kUnit);
    }

    static std::string portsOf(int basePort)
    {
        return fmt::format("pluginAsyncPort: {}, rpcAsyncPort: {}, audioPort: {}", basePort, basePort + 2,
                           basePort + 1);
    }

    // The unit listed, opened by an editor on the ports of `basePort`, and
    // its audio streaming; the editor is returned for the test's stop.
    std::shared_ptr<linqora::testsupport::ChildProcess> expectServedOn(int basePort)
    {
        auto editor = startEditor();
        EXPECT_NE(editor, nullptr);
        if (editor == nullptr)
            return editor;
        EXPECT_TRUE(streams(*editor)) << editor->output() << editorLog(*editor) << readFile(masterLogFile());
        EXPECT_THAT(editorLog(*editor), HasSubstr(fmt::format("Auto-selected device {:x}", kUnit)));
        EXPECT_THAT(editorLog(*editor), HasSubstr(portsOf(basePort)));
        return editor;
    }

    std::shared_ptr<linqora::testsupport::ChildProcess> startHost()
    {
        return startDriverHost({"--unit", fmt::format("pembrak:{:x}", kUnit)});
    }
};

// The test's private network narrows the range below the engine's ports; the
// mend must not rest on that, so the machine's default range is run too.
class EngineOwnPortsWithRange : public EngineOwnPorts, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(EngineOwnPortsWithRange, AConnectionHoldingTheFirstBasePortLeavesTheUnitServedOnTheNext)
{
    const PortRange range(GetParam());
    ASSERT_EQ(PortRange::now(), GetParam());
    std::optional<HeldLocalEnd> taken(std::in_place, kMasterPort + 10);
    ASSERT_TRUE(taken->held()) << taken->reason;

    auto host = startHost();
    auto master = startMaster();
    ASSERT_TRUE(host && master);
    ASSERT_TRUE(linqora::testsupport::waitForFileLine(masterLogFile(), "Slave process ready for device: 5eed46",
                                                      testing::kStartLimit))
        << readFile(masterLogFile());
    const auto log = readFile(masterLogFile());
    EXPECT_THAT(log, HasSubstr("Base port 46010 skipped: port 46010 cannot be listened on (Address already in use)"));
    EXPECT_THAT(log, HasSubstr("BaseServerPort=46020"));
    EXPECT_THAT(log, ::testing::Not(HasSubstr("BaseServerPort=46010")));
    auto editor = expectServedOn(kMasterPort + 20);
    taken.reset();
    stopAll({editor, master, host}, master);
}

INSTANTIATE_TEST_SUITE_P(EphemeralRanges, EngineOwnPortsWithRange,
                         ::testing::Values("32768 45999", "32768 60999"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "Narrowed" : "MachineDefault");
                         });

// The port is free when the master chooses the base and taken before the
// slave listens: the slave says so and ends, and the master starts the unit
// again on the next base that is free.
TEST_F(EngineOwnPorts, APortTakenBeforeTheSlaveListensMovesTheUnitToTheNextBase)
{
    auto host = startHost();
    auto master = startMaster();
    ASSERT_TRUE(host && master);

    // The slave is held still from its first moment until the port is taken.
    // Only this master's child: other tests' slaves, in network namespaces
    // of their own, show in /proc with the same command line.
    pid_t slave = -1;
    ASSERT_TRUE(waitFor(
        [&] {
            const auto slaves = linqora::testsupport::liveChildrenOf(master->pid(), "baseServerPort=46010");
            if (slaves.empty())
                return false;
            slave = slaves.front();
            return ::kill(slave, SIGSTOP) == 0;
        },
        testing::kStartLimit, 1ms));
    std::optional<HeldLocalEnd> taken(std::in_place, kMasterPort + 12);
    ::kill(slave, SIGCONT);
    ASSERT_TRUE(taken->held()) << "the slave listened before it was stopped: " << taken->reason;

    ASSERT_TRUE(linqora::testsupport::waitForFileLine(masterLogFile(), "Slave process ready for device: 5eed46",
                                                      testing::kStartLimit))
        << readFile(masterLogFile());
    const auto slaveLog = readFile(slaveLogFile());
    EXPECT_THAT(slaveLog, HasSubstr("Failed to start RPC async IPC server @ port 46012"));
    EXPECT_THAT(slaveLog, HasSubstr("Port 46012 cannot be listened on (Address already in use)"));
    const auto log = readFile(masterLogFile());
    EXPECT_THAT(log, HasSubstr("Slave process is no longer running for 5eed46"));
    EXPECT_THAT(log, HasSubstr("Base port 46010 skipped: port 46012 cannot be listened on (Address already in use)"));
    EXPECT_THAT(log, HasSubstr("BaseServerPort=46020"));
    auto editor = expectServedOn(kMasterPort + 20);
    taken.reset();
    stopAll({editor, master, host}, master);
}

class SilentConnection : public editor_link::InterprocessMessageConnection
{
public:
    SilentConnection() : InterprocessMessageConnection(false, editor_link::VostrelIpcMessages::kMessageMagic) {}
    ~SilentConnection() override { stopCallbacks(); }
    void connectionMade() override { ++made; }
    void connectionLost() override {}
    void messageReceived(const juce::MemoryBlock&) override {}
    std::atomic<int> made{0};
};

// With nothing listening on the port and the range holding only that port,
// the kernel gives a client the very port it connects to: the connection
// reaches itself. The engine's clients (the message connection to 46000 of
// editors and slaves, an editor's sockets to P and P + 1) close it and count
// it as a failed connect; the port stays free for its server.
TEST_F(EngineOwnPorts, AConnectionToItselfIsRefused)
{
    juce::ScopedJuceInitialiser_GUI juce;
    {
        const PortRange range("46020 46020");
        const int raw = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto address = loopback(46020);
        ASSERT_EQ(::connect(raw, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
            << "the kernel connects such a client to itself";
        EXPECT_TRUE(os::isConnectedToItself(raw));
        os::resetConnection(raw);
        ::close(raw);
    }
    {
        const PortRange range(fmt::format("{0} {0}", kMasterPort));
        SilentConnection connection;
        EXPECT_FALSE(connection.connectToSocket("127.0.0.1", kMasterPort, 1000));
        EXPECT_FALSE(connection.isConnected());
        EXPECT_EQ(connection.made.load(), 0);
    }
    for (const int port : {kMasterPort + 10, kMasterPort + 11})
    {
        const PortRange range(fmt::format("{0} {0}", port));
        editor_link::IpcSocket socket;
        EXPECT_FALSE(socket.connect("127.0.0.1", port)) << port;
        EXPECT_FALSE(socket.isConnected()) << port;
    }
    // Each refused port can be listened on: nothing of the client holds it.
    for (const int port : {kMasterPort, kMasterPort + 10, kMasterPort + 11})
        EXPECT_EQ(os::whyCannotListenOn("127.0.0.1", port), "") << port;
}
} // namespace
} // namespace linqora::editor_core
