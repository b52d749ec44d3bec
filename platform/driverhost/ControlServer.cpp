#include "platform/driverhost/ControlServer.h"

#include "foundation/VostrelLogger.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace linqora::driverhost
{
namespace
{
bool addressOf(const std::filesystem::path& path, sockaddr_un& address, std::string& error)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (path.string().size() >= sizeof(address.sun_path))
    {
        error = "the socket path " + path.string() + " is too long for a Unix socket";
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.string().size() + 1);
    return true;
}

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty())
    {
        const ssize_t sent = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

// Reads one line (without its end) within the deadline; false at the end of
// the stream, on failure, on time-out or when the line is too long.
bool readLine(int fd, std::string& pending, std::string& line, std::chrono::steady_clock::time_point deadline)
{
    while (true)
    {
        if (const size_t end = pending.find('\n'); end != std::string::npos)
        {
            line = pending.substr(0, end);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            pending.erase(0, end + 1);
            return true;
        }
        if (pending.size() > ControlServer::kMaxLineBytes)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char chunk[512];
        const ssize_t received = ::recv(fd, chunk, sizeof(chunk), 0);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return false;
        pending.append(chunk, static_cast<size_t>(received));
    }
}
} // namespace

std::vector<std::string> splitWords(std::string_view line)
{
    std::vector<std::string> words;
    size_t position = 0;
    while (position < line.size())
    {
        while (position < line.size() && (line[position] == ' ' || line[position] == '\t'))
            ++position;
        const size_t start = position;
        while (position < line.size() && line[position] != ' ' && line[position] != '\t')
            ++position;
        if (position > start)
            words.emplace_back(line.substr(start, position - start));
    }
    return words;
}

ControlServer::ControlServer(ControlHandler handler) : handler_(std::move(handler)) {}

ControlServer::~ControlServer() { stop(); }

bool ControlServer::start(const std::filesystem::path& socketPath, std::string& error)
{
    sockaddr_un address{};
    if (!addressOf(socketPath, address, error))
        return false;
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid())
    {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    ::unlink(socketPath.c_str());
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd.get(), 8) != 0)
    {
        error = "control socket " + socketPath.string() + ": " + std::strerror(errno);
        ::unlink(socketPath.c_str());
        return false;
    }
    wake_.reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake_.valid())
    {
        error = std::string("eventfd: ") + std::strerror(errno);
        ::unlink(socketPath.c_str());
        return false;
    }
    path_ = socketPath;
    listener_ = std::move(fd);
    acceptThread_ = std::thread([this] { acceptLoop(); });
    return true;
}

void ControlServer::stop()
{
    if (!listener_.valid())
        return;
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wake_.get(), &one, sizeof(one));
    if (acceptThread_.joinable())
        acceptThread_.join();
    {
        std::lock_guard lock(clientsMutex_);
        for (auto& client : clients_)
            ::shutdown(client->fd.get(), SHUT_RDWR);
    }
    reap(true);
    listener_.reset();
    wake_.reset();
    ::unlink(path_.c_str());
}

void ControlServer::reap(bool all)
{
    std::vector<std::unique_ptr<Client>> done;
    {
        std::lock_guard lock(clientsMutex_);
        for (auto it = clients_.begin(); it != clients_.end();)
        {
            if (all || (*it)->finished.load())
            {
                done.push_back(std::move(*it));
                it = clients_.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
    for (auto& client : done)
        if (client->thread.joinable())
            client->thread.join();
}

void ControlServer::acceptLoop()
{
    pthread_setname_np(pthread_self(), "driverd-control");
    auto logger = foundation::getGlobalLogger();
    while (true)
    {
        pollfd entries[2] = {{listener_.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}};
        if (::poll(entries, 2, 500) < 0 && errno != EINTR)
            return;
        if (entries[1].revents != 0)
            return;
        reap(false);
        if ((entries[0].revents & POLLIN) == 0)
            continue;
        UniqueFd fd(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!fd.valid())
            continue;
        const auto peer = peerCredentials(fd.get());
        if (!peer || (peer->uid != ::geteuid() && peer->uid != 0))
        {
            logger->warn("driverhost: refused a control connection of user {}",
                         peer ? static_cast<int64_t>(peer->uid) : -1);
            continue;
        }
        std::lock_guard lock(clientsMutex_);
        if (clients_.size() >= kMaxClients)
        {
            writeAll(fd.get(), "error: too many control connections\n");
            continue;
        }
        auto client = std::make_unique<Client>();
        client->fd = std::move(fd);
        Client* raw = client.get();
        clients_.push_back(std::move(client));
        raw->thread = std::thread([this, raw] {
            serve(*raw);
            raw->finished.store(true);
        });
    }
}

void ControlServer::serve(Client& client)
{
    auto logger = foundation::getGlobalLogger();
    std::string pending;
    std::string line;
    // A person may keep the connection open; an idle hour ends it.
    while (readLine(client.fd.get(), pending, line, std::chrono::steady_clock::now() + std::chrono::hours(1)))
    {
        const auto words = splitWords(line);
        if (words.empty())
            continue;
        logger->info("driverhost: control: {}", line);
        ControlReply reply;
        try
        {
            reply = handler_(words, line);
        }
        catch (const std::exception& e)
        {
            reply = ControlReply::failure(e.what());
        }
        std::string answer;
        for (const auto& text : reply.lines)
            answer += text + "\n";
        answer += reply.ok ? "ok\n" : "error: " + reply.error + "\n";
        if (!writeAll(client.fd.get(), answer))
            break;
    }
}

ControlReply runControlCommand(const std::filesystem::path& socketPath, std::string_view line,
                               std::chrono::milliseconds timeout)
{
    std::string error;
    sockaddr_un address{};
    if (!addressOf(socketPath, address, error))
        return ControlReply::failure(error);
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid() || ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return ControlReply::failure(fmt::format("cannot reach {}: {}", socketPath.string(), std::strerror(errno)));
    if (!writeAll(fd.get(), std::string(line) + "\n"))
        return ControlReply::failure("the control command could not be sent");
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    ControlReply reply;
    std::string pending;
    std::string answer;
    while (readLine(fd.get(), pending, answer, deadline))
    {
        if (answer == "ok")
            return reply;
        if (answer.rfind("error: ", 0) == 0)
        {
            reply.ok = false;
            reply.error = answer.substr(7);
            return reply;
        }
        reply.lines.push_back(answer);
    }
    return ControlReply::failure("no complete answer to the control command");
}
} // namespace linqora::driverhost
