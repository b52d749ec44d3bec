#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linqora::engine_app
{
namespace testing
{
// A small HTTP/1.1 server on 127.0.0.1 at a port the system picks, one thread
// per connection, answering GET requests from a handler and recording every
// request target in arrival order. Each answer closes its connection.
class FakeHttpServer
{
public:
    struct Response
    {
        int status = 200;
        std::string body;
        std::string location; // a Location header when not empty
    };
    using Handler = std::function<Response(const std::string& target)>;

    explicit FakeHttpServer(Handler handler);
    ~FakeHttpServer();

    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    uint16_t port() const { return boundPort; }
    std::string url(const std::string& path) const;

    std::vector<std::string> targets() const;
    // Waits until at least count requests have arrived; false at the deadline.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;

    void stop();

private:
    void acceptLoop();
    void serve(int socket);

    Handler handler;
    int listenSocket = -1;
    uint16_t boundPort = 0;
    bool stopping = false;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<std::string> received;
    std::vector<std::thread> connections;
    std::thread acceptor;
};

// A gate a handler can wait at until the test opens it; every wait is bounded.
class Gate
{
public:
    void open();
    // True when opened before the deadline.
    bool waitOpen(std::chrono::milliseconds timeout);

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool isOpen = false;
};

// A port on 127.0.0.1 that nothing listens on (bound, then closed).
uint16_t unusedLoopbackPort();
} // namespace testing
} // namespace linqora::engine_app
