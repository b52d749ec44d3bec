// A stand-in for the engine slave in the supervision tests. It is started with
// a slave's command line and does what "$TMPDIR/fake-slave-<uid>.conf" says
// (key=value lines):
//   mode=exit       end at once with exitCode
//   mode=sleep      stay until killed (at most 60 s)
//   mode=serve      connect to 127.0.0.1:masterPort, send the hello and the
//                   unit's DeviceAttachedMessage, then a heartbeat every
//                   heartbeatMs; end when the master closes the connection
//   createBlock=1   first create the shared block file and both semaphores
// Every start appends its arguments (one line, blank-separated) and its pid to
// "$TMPDIR/fake-slave-<uid>.starts".

#include "editor/core/link/SharedMemoryCommon.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace linqora::engine_app
{
namespace
{
constexpr auto kLifetimeLimit = std::chrono::seconds(60);

std::string tempFolder()
{
    const char* temp = std::getenv("TMPDIR");
    return temp != nullptr && temp[0] == '/' ? temp : "/tmp";
}

std::map<std::string, std::string> readPairs(const std::string& path)
{
    std::map<std::string, std::string> pairs;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
        if (const auto equals = line.find('='); equals != std::string::npos)
            pairs[line.substr(0, equals)] = line.substr(equals + 1);
    return pairs;
}

void putLittleEndian(std::vector<uint8_t>& bytes, uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

bool sendFrame(int socket, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> frame;
    putLittleEndian(frame, 0x3ADE68B1u, 4);
    putLittleEndian(frame, payload.size(), 4);
    frame.insert(frame.end(), payload.begin(), payload.end());
    return ::send(socket, frame.data(), frame.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(frame.size());
}

std::vector<uint8_t> uidMessage(uint32_t type, uint64_t uid)
{
    std::vector<uint8_t> payload;
    putLittleEndian(payload, type, 4);
    putLittleEndian(payload, 0, 4);
    putLittleEndian(payload, uid, 8);
    return payload;
}

int serve(uint64_t uid, int port, int heartbeatMs)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return 2;

    std::vector<uint8_t> hello;
    putLittleEndian(hello, 1, 4);
    putLittleEndian(hello, 5, 4);
    if (! sendFrame(socket, hello) || ! sendFrame(socket, uidMessage(2, uid)))
        return 3;

    const auto end = std::chrono::steady_clock::now() + kLifetimeLimit;
    auto nextHeartbeat = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end)
    {
        const auto now = std::chrono::steady_clock::now();
        if (now >= nextHeartbeat)
        {
            if (! sendFrame(socket, uidMessage(14, uid)))
                return 0;
            nextHeartbeat = now + std::chrono::milliseconds(heartbeatMs);
        }
        pollfd poller{socket, POLLIN, 0};
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextHeartbeat - now).count();
        if (::poll(&poller, 1, static_cast<int>(std::max<long long>(wait, 1))) > 0)
        {
            uint8_t buffer[4096];
            if (::recv(socket, buffer, sizeof(buffer), 0) <= 0)
                return 0; // the master is gone
        }
    }
    return 4;
}
} // namespace

} // namespace linqora::engine_app

int main(int argc, char** argv)
{
    using namespace linqora::engine_app;
    std::map<std::string, std::string> arguments;
    std::string line;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        line += (i > 1 ? " " : "") + argument;
        if (const auto equals = argument.find('='); equals != std::string::npos)
            arguments[argument.substr(0, equals)] = argument.substr(equals + 1);
    }
    const std::string uidText = arguments["uid"].substr(arguments["uid"].rfind('x') + 1);
    const std::string base = tempFolder() + "/fake-slave-" + uidText;
    {
        std::ofstream starts(base + ".starts", std::ios::app);
        starts << ::getpid() << " " << line << "\n";
    }

    auto config = readPairs(base + ".conf");
    if (config["createBlock"] == "1")
    {
        const std::string id = arguments["sharedMemoryId"];
        linqora::editor_link::ensureInterprocessFolder();
        std::ofstream(linqora::editor_link::blockFilePath(id)) << "block";
        linqora::editor_link::SemaphoreWrapper input(id + linqora::editor_link::kInputSemaphoreSuffix);
        linqora::editor_link::SemaphoreWrapper output(id + linqora::editor_link::kOutputSemaphoreSuffix);
    }

    const std::string mode = config["mode"];
    if (mode == "serve")
        return serve(std::stoull(uidText, nullptr, 16), std::stoi(config["masterPort"]),
                     config.count("heartbeatMs") != 0 ? std::stoi(config["heartbeatMs"]) : 100);
    if (mode == "sleep")
    {
        const auto end = std::chrono::steady_clock::now() + kLifetimeLimit;
        while (std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return 0;
    }
    return config.count("exitCode") != 0 ? std::stoi(config["exitCode"]) : 0;
}
