#include "platform/os/Sockets.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace linqora::os
{
namespace
{
sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nobody listens on now (taken from the kernel, then let go).
int unusedPort()
{
    const int handle = ::socket(AF_INET, SOCK_STREAM, 0);
    auto address = loopback(0);
    socklen_t size = sizeof address;
    ::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(handle);
    return ntohs(address.sin_port);
}
// A listener on a loopback port the kernel picks; `bound` is its address
// (-1 and nothing bound when that fails).
int listenOnLoopback(sockaddr_in& bound)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    bound = loopback(0);
    socklen_t size = sizeof bound;
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&bound), sizeof bound) != 0 || ::listen(listener, 1) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &size) != 0)
    {
        ::close(listener);
        return -1;
    }
    return listener;
}
} // namespace

// A client bound to the very port it connects to, while nobody listens there,
// is connected to itself (both ends open at once).
TEST(Sockets, AConnectionToItselfIsToldFromAnyOther)
{
    const int port = unusedPort();
    const int self = ::socket(AF_INET, SOCK_STREAM, 0);
    const auto address = loopback(port);
    ASSERT_EQ(::bind(self, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::connect(self, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_TRUE(isConnectedToItself(self));
    // Reset rather than closed in order, it leaves its port to a server.
    resetConnection(self);
    EXPECT_FALSE(isConnectedToItself(self));
    ::close(self);
    EXPECT_EQ(whyCannotListenOn("127.0.0.1", port), "");

    sockaddr_in bound{};
    const int listener = listenOnLoopback(bound);
    ASSERT_GE(listener, 0);
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&bound), sizeof bound), 0);
    const int server = ::accept(listener, nullptr, nullptr);
    EXPECT_FALSE(isConnectedToItself(client));
    EXPECT_FALSE(isConnectedToItself(server));
    EXPECT_FALSE(isConnectedToItself(listener)) << "not connected at all";
    EXPECT_FALSE(isConnectedToItself(-1));
    for (const int handle : {client, server, listener})
        ::close(handle);
}

TEST(Sockets, APortIsListenableUntilSomethingHoldsIt)
{
    sockaddr_in bound{};
    const int listener = listenOnLoopback(bound);
    ASSERT_GE(listener, 0);
    const int listening = ntohs(bound.sin_port);

    // A connection's local end holds its port as a listener does.
    const int port = unusedPort();
    EXPECT_EQ(whyCannotListenOn("127.0.0.1", port), "");
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    const auto local = loopback(port);
    ASSERT_EQ(::bind(client, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
    ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr*>(&bound), sizeof bound), 0);

    EXPECT_EQ(whyCannotListenOn("127.0.0.1", listening), "Address already in use");
    EXPECT_EQ(whyCannotListenOn("127.0.0.1", port), "Address already in use");
    EXPECT_EQ(whyCannotListenOn("localhost", port), "not an IPv4 address and port");
    EXPECT_EQ(whyCannotListenOn("127.0.0.1", 70000), "not an IPv4 address and port");
    ::close(client);
    ::close(listener);
}

TEST(Sockets, ASendToAVanishedPeerFailsWithoutASignal)
{
    // SIGPIPE's default action would end this test process.
    ASSERT_NE(::signal(SIGPIPE, SIG_DFL), SIG_ERR);
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const char bytes[] = "frame";
    EXPECT_EQ(sendWithoutSignal(pair[0], bytes, sizeof(bytes)), static_cast<std::ptrdiff_t>(sizeof(bytes)));
    ::close(pair[1]);
    EXPECT_EQ(sendWithoutSignal(pair[0], bytes, sizeof(bytes)), -1);
    EXPECT_EQ(sendWithoutSignal(-1, bytes, sizeof(bytes)), -1);
    ::close(pair[0]);
}

TEST(Sockets, AShutdownEndsAReceiveBlockedInAnotherThread)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    std::atomic<long> received{-2};
    std::thread reader([&] {
        char byte = 0;
        received = ::recv(pair[0], &byte, 1, 0);
    });
    shutdownSocket(pair[0]);
    reader.join();
    EXPECT_EQ(received, 0) << "the receive did not end as at the end of the stream";
    // The handle stays open (and is not reused) until it is closed.
    EXPECT_EQ(::fcntl(pair[0], F_GETFD), 0);
    ::close(pair[0]);
    ::close(pair[1]);
}
} // namespace linqora::os
