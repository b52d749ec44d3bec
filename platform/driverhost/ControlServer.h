#pragma once

// ControlServer: the driver host's control socket "control.sock" in the
// per-user folder, for tests and people (attach and detach units, eject one,
// list units, interfaces and handles, and the units' own controls).
//
// A plain text protocol on a stream socket, so that a person can type it
// (socat - UNIX-CONNECT:$XDG_RUNTIME_DIR/linqora/control.sock): one command
// per line; the answer is any number of lines and then "ok" or
// "error: <reason>" on a line of its own. A line holds at most what the
// largest command needs: send-bulk's and record's 65536 bytes in hexadecimal.

#include "platform/driverhost/SeqPacketSocket.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace linqora::driverhost
{
struct ControlReply
{
    bool ok = true;
    std::vector<std::string> lines;
    std::string error; // when not ok

    static ControlReply failure(std::string reason) { return ControlReply{false, {}, std::move(reason)}; }
};

// The command split at white space, and the whole line.
using ControlHandler = std::function<ControlReply(const std::vector<std::string>& words, std::string_view line)>;

std::vector<std::string> splitWords(std::string_view line);

class ControlServer
{
public:
    static constexpr size_t kMaxLineBytes = 2 * 65536 + 4096;
    static constexpr size_t kMaxClients = 16;

    explicit ControlServer(ControlHandler handler);
    ~ControlServer();
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    bool start(const std::filesystem::path& socketPath, std::string& error);
    void stop();

private:
    struct Client
    {
        UniqueFd fd;
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    void acceptLoop();
    void serve(Client& client);
    void reap(bool all);

    ControlHandler handler_;
    std::filesystem::path path_;
    UniqueFd listener_;
    UniqueFd wake_;
    std::thread acceptThread_;
    std::mutex clientsMutex_;
    std::vector<std::unique_ptr<Client>> clients_;
};

// A client's side: sends one command and reads its answer. A connection
// that fails or an answer that does not come in time is a failure reply.
ControlReply runControlCommand(const std::filesystem::path& socketPath, std::string_view line,
                               std::chrono::milliseconds timeout = std::chrono::seconds(30));
} // namespace linqora::driverhost
