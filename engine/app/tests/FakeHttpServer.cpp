#include "FakeHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace linqora::engine_app
{
namespace testing
{
namespace
{
constexpr size_t kMaxRequestHeaderBytes = 64 * 1024;

int bindLoopback(uint16_t& port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        ::close(s);
        throw std::runtime_error("bind failed");
    }
    port = ntohs(address.sin_port);
    return s;
}

const char* reasonOf(int status)
{
    switch (status)
    {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

void sendAll(int socket, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}
} // namespace

FakeHttpServer::FakeHttpServer(Handler requestHandler) : handler(std::move(requestHandler))
{
    // A proxy from the environment must never see the test's requests: they
    // go straight to this server on the loopback address.
    ::setenv("no_proxy", "*", 1);
    ::setenv("NO_PROXY", "*", 1);
    listenSocket = bindLoopback(boundPort);
    if (::listen(listenSocket, 16) != 0)
    {
        ::close(listenSocket);
        throw std::runtime_error("listen failed");
    }
    acceptor = std::thread([this] { acceptLoop(); });
}

FakeHttpServer::~FakeHttpServer()
{
    stop();
}

std::string FakeHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(boundPort) + path;
}

std::vector<std::string> FakeHttpServer::targets() const
{
    std::lock_guard<std::mutex> guard(mutex);
    return received;
}

bool FakeHttpServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, timeout, [&] { return received.size() >= count; });
}

void FakeHttpServer::stop()
{
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (stopping)
            return;
        stopping = true;
    }
    if (acceptor.joinable())
        acceptor.join();
    for (auto& connection : connections)
        connection.join();
    ::close(listenSocket);
}

void FakeHttpServer::acceptLoop()
{
    for (;;)
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            if (stopping)
                return;
        }
        pollfd pfd{listenSocket, POLLIN, 0};
        if (::poll(&pfd, 1, 20) <= 0)
            continue;
        const int client = ::accept4(listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        std::lock_guard<std::mutex> guard(mutex);
        connections.emplace_back([this, client] { serve(client); });
    }
}

void FakeHttpServer::serve(int socket)
{
    timeval timeout{5, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));

    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestHeaderBytes)
    {
        const ssize_t n = ::recv(socket, buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        request.append(buffer, static_cast<size_t>(n));
    }

    // "GET <target> HTTP/1.1"
    const size_t firstSpace = request.find(' ');
    const size_t secondSpace = firstSpace == std::string::npos ? std::string::npos : request.find(' ', firstSpace + 1);
    if (secondSpace != std::string::npos)
    {
        const std::string target = request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        {
            std::lock_guard<std::mutex> guard(mutex);
            received.push_back(target);
        }
        changed.notify_all();

        const Response response = handler(target);
        sendAll(socket, "HTTP/1.1 " + std::to_string(response.status) + " " + reasonOf(response.status)
                            + (response.location.empty() ? "" : "\r\nLocation: " + response.location)
                            + "\r\nContent-Type: application/json\r\nContent-Length: "
                            + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n" + response.body);
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

void Gate::open()
{
    {
        std::lock_guard<std::mutex> guard(mutex);
        isOpen = true;
    }
    changed.notify_all();
}

bool Gate::waitOpen(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, timeout, [this] { return isOpen; });
}

uint16_t unusedLoopbackPort()
{
    uint16_t port = 0;
    const int s = bindLoopback(port);
    ::close(s);
    return port;
}
} // namespace testing
} // namespace linqora::engine_app
