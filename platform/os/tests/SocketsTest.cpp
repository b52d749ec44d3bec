#include "platform/os/Sockets.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace linqora::os
{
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
