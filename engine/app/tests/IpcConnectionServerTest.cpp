// The slave's listening threads, driven with a fake owner and real clients on
// 127.0.0.1.

#include "engine/app/IpcConnectionServer.h"

#include "editor/core/link/IpcSocket.h"
#include "editor/core/link/testsupport/LinkTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace linqora::engine_app
{
namespace
{
using namespace linqora::editor_link::testing;

constexpr const char* kLoopback = "127.0.0.1";

// Records every socket it is handed, with the server and the thread that
// handed it; optionally keeps nothing, which refuses the peer.
class FakeOwner : public engine_device::IpcConnectionServerIfc::Owner
{
public:
    struct Attempt
    {
        engine_device::IpcConnectionServerIfc* server;
        std::shared_ptr<editor_link::IpcSocketIfc> socket;
        juce::String threadName;
    };

    explicit FakeOwner(bool keepSockets = true) : keep(keepSockets) {}

    void ipcServerConnectionAttempt(engine_device::IpcConnectionServerIfc* server, std::shared_ptr<editor_link::IpcSocketIfc> socket) override
    {
        auto* thread = juce::Thread::getCurrentThread();
        const std::lock_guard<std::mutex> lock(mutex);
        ++count;
        if (keep)
            attempts.push_back({server, std::move(socket), thread != nullptr ? thread->getThreadName() : juce::String()});
    }

    size_t attemptCount() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return count;
    }

    std::vector<Attempt> snapshot() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return attempts;
    }

private:
    const bool keep;
    mutable std::mutex mutex;
    size_t count = 0;
    std::vector<Attempt> attempts;
};

// A port that was free a moment ago.
int freePort()
{
    juce::StreamingSocket probe;
    if (! probe.createListener(0, kLoopback))
        return -1;
    return probe.getBoundPort();
}

bool connectionRefused(int port)
{
    juce::StreamingSocket client;
    return ! client.connect(kLoopback, port, 1000);
}

// True when the peer has closed the connection (end of stream) within the limit.
bool peerClosed(juce::StreamingSocket& client)
{
    if (client.waitUntilReady(true, static_cast<int>(kWaitLimit.count() * 1000)) != 1)
        return false;
    char byte = 0;
    return client.read(&byte, 1, false) <= 0;
}

// The slave's three servers on P, P+1, P+2, started the way the device client does.
class SlaveServers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (auto* server : servers())
            server->setOwner(&owner);

        // Three neighbouring free ports: another process may take one between
        // the probe and the bind, so try a few bases.
        for (int attempt = 0; attempt < 20 && basePort < 0; ++attempt)
        {
            const int candidate = freePort();
            if (candidate <= 0 || candidate > 65533)
                continue;
            if (asyncServer.start(candidate, kLoopback) && audioServer.start(candidate + 1, kLoopback)
                && rpcServer.start(candidate + 2, kLoopback))
                basePort = candidate;
            else
                for (auto* server : servers())
                    server->stop();
        }
        ASSERT_GT(basePort, 0) << "no three neighbouring free ports";
    }

    std::array<IpcConnectionServer*, 3> servers() { return {&asyncServer, &audioServer, &rpcServer}; }

    FakeOwner owner;
    IpcConnectionServer asyncServer{"Async IPC Server"};
    IpcConnectionServer audioServer{"Audio IPC Server"};
    IpcConnectionServer rpcServer{"RPC IPC Server"};
    int basePort = -1;
};

TEST_F(SlaveServers, HandEachAcceptedSocketOnPortsPtoP2ToTheOwnerOnTheirOwnThread)
{
    EXPECT_EQ(asyncServer.getBoundPort(), basePort);
    EXPECT_EQ(audioServer.getBoundPort(), basePort + 1);
    EXPECT_EQ(rpcServer.getBoundPort(), basePort + 2);

    std::vector<std::unique_ptr<editor_link::IpcSocket>> editors;
    for (int offset = 0; offset < 3; ++offset)
    {
        editors.push_back(std::make_unique<editor_link::IpcSocket>());
        ASSERT_TRUE(editors.back()->connect(kLoopback, basePort + offset)) << "port P+" << offset;
        // One at a time, so that the order of the attempts is the order of the ports.
        ASSERT_TRUE(waitUntil([&] { return owner.attemptCount() == static_cast<size_t>(offset + 1); }));
    }

    const auto attempts = owner.snapshot();
    ASSERT_EQ(attempts.size(), 3u);
    for (size_t i = 0; i < attempts.size(); ++i)
    {
        const auto* expected = servers()[i];
        EXPECT_EQ(attempts[i].server, static_cast<const engine_device::IpcConnectionServerIfc*>(expected));
        EXPECT_EQ(attempts[i].threadName, expected->getThreadName());
        ASSERT_NE(attempts[i].socket, nullptr);
        EXPECT_TRUE(attempts[i].socket->isConnected());

        // The handed socket is the editor's peer, framing included, both ways.
        const std::string text = "frame on P+" + std::to_string(i);
        ASSERT_TRUE(editors[i]->send(text.data(), static_cast<int>(text.size())));
        std::vector<uint8_t> payload;
        ASSERT_EQ(attempts[i].socket->receive(payload), editor_link::IpcSocketIfc::receivedFrame);
        EXPECT_EQ(std::string(payload.begin(), payload.end()), text);

        ASSERT_TRUE(attempts[i].socket->send("ok", 2));
        ASSERT_EQ(editors[i]->receive(payload), editor_link::IpcSocketIfc::receivedFrame);
        EXPECT_EQ(std::string(payload.begin(), payload.end()), "ok");
    }
}

TEST_F(SlaveServers, AcceptEveryClientAndLeaveLimitsToTheOwner)
{
    // Seven RPC clients and two editors on P: the server hands over all of
    // them; refusing the seventh or the second is the owner's decision.
    std::vector<std::unique_ptr<editor_link::IpcSocket>> clients;
    for (int i = 0; i < 7; ++i)
    {
        clients.push_back(std::make_unique<editor_link::IpcSocket>());
        ASSERT_TRUE(clients.back()->connect(kLoopback, basePort + 2));
    }
    for (int i = 0; i < 2; ++i)
    {
        clients.push_back(std::make_unique<editor_link::IpcSocket>());
        ASSERT_TRUE(clients.back()->connect(kLoopback, basePort));
    }
    ASSERT_TRUE(waitUntil([&] { return owner.attemptCount() == 9; }));

    size_t fromRpc = 0;
    size_t fromAsync = 0;
    for (const auto& attempt : owner.snapshot())
    {
        fromRpc += attempt.server == &rpcServer ? 1 : 0;
        fromAsync += attempt.server == &asyncServer ? 1 : 0;
    }
    EXPECT_EQ(fromRpc, 7u);
    EXPECT_EQ(fromAsync, 2u);
}

TEST_F(SlaveServers, StopReleasesThePortAndEndsTheThreadWithoutAnyClient)
{
    for (auto* server : servers())
        server->stop();

    for (auto* server : servers())
    {
        EXPECT_TRUE(waitUntil([&] { return ! server->isAccepting(); })) << server->getThreadName();
        EXPECT_EQ(server->getBoundPort(), -1);
    }
    for (int offset = 0; offset < 3; ++offset)
    {
        EXPECT_TRUE(connectionRefused(basePort + offset)) << "port P+" << offset;
        juce::StreamingSocket rebind;
        EXPECT_TRUE(rebind.createListener(basePort + offset, kLoopback)) << "port P+" << offset;
    }
    EXPECT_EQ(owner.attemptCount(), 0u);

    // A stopped server can listen again.
    ASSERT_TRUE(audioServer.start(basePort + 1, kLoopback));
    editor_link::IpcSocket editor;
    ASSERT_TRUE(editor.connect(kLoopback, basePort + 1));
    EXPECT_TRUE(waitUntil([&] { return owner.attemptCount() == 1; }));
}

TEST_F(SlaveServers, DestructionEndsTheThreadAndFreesThePortWhileClientsStayConnected)
{
    editor_link::IpcSocket editor;
    ASSERT_TRUE(editor.connect(kLoopback, basePort + 2));
    ASSERT_TRUE(waitUntil([&] { return owner.attemptCount() == 1; }));

    {
        IpcConnectionServer server("RPC IPC Server");
        server.setOwner(&owner);
        rpcServer.stop();
        ASSERT_TRUE(waitUntil([&] { return ! rpcServer.isAccepting(); }));
        ASSERT_TRUE(server.start(basePort + 2, kLoopback));
        ASSERT_TRUE(server.isAccepting());
    }
    EXPECT_TRUE(connectionRefused(basePort + 2));

    // An accepted connection belongs to the owner and outlives the server.
    EXPECT_TRUE(editor.isConnected());
    EXPECT_TRUE(editor.send("still here", 10));
    std::vector<uint8_t> payload;
    ASSERT_EQ(owner.snapshot()[0].socket->receive(payload), editor_link::IpcSocketIfc::receivedFrame);
}

TEST(IpcConnectionServer, FailsToStartOnAPortThatIsTaken)
{
    juce::StreamingSocket occupant;
    ASSERT_TRUE(occupant.createListener(0, kLoopback));
    const int taken = occupant.getBoundPort();

    FakeOwner owner;
    IpcConnectionServer server("Async IPC Server");
    server.setOwner(&owner);
    EXPECT_FALSE(server.start(taken, kLoopback));
    EXPECT_FALSE(server.isAccepting());
    EXPECT_EQ(server.getBoundPort(), -1);

    // The occupant keeps its port and still gets its peers.
    juce::StreamingSocket client;
    ASSERT_TRUE(client.connect(kLoopback, taken, 1000));
    ASSERT_EQ(occupant.waitUntilReady(true, 5000), 1);
    std::unique_ptr<juce::StreamingSocket> accepted(occupant.waitForNextConnection());
    EXPECT_NE(accepted, nullptr);
    EXPECT_EQ(owner.attemptCount(), 0u);
}

TEST(IpcConnectionServer, ClosesSocketsThatNobodyKeeps)
{
    struct Case
    {
        const char* what;
        bool withOwner;
    };
    for (const Case& c : {Case{"no owner set", false}, Case{"owner releases the socket", true}})
    {
        SCOPED_TRACE(c.what);
        FakeOwner refusingOwner(false);
        IpcConnectionServer server("Async IPC Server");
        if (c.withOwner)
            server.setOwner(&refusingOwner);
        ASSERT_TRUE(server.start(0, kLoopback));
        ASSERT_GT(server.getBoundPort(), 0);

        juce::StreamingSocket editor;
        ASSERT_TRUE(editor.connect(kLoopback, server.getBoundPort(), 1000));
        EXPECT_TRUE(peerClosed(editor));
        EXPECT_EQ(refusingOwner.attemptCount(), c.withOwner ? 1u : 0u);
    }
}

TEST(IpcConnectionServer, ListensOnTheGivenAddressOnly)
{
    IpcConnectionServer server("RPC IPC Server");
    ASSERT_TRUE(server.start(0, kLoopback));
    const int port = server.getBoundPort();

    // Another loopback address reaches a wildcard listener, not this one.
    juce::StreamingSocket other;
    EXPECT_FALSE(other.connect("127.0.0.2", port, 1000));
}
} // namespace
} // namespace linqora::engine_app
