#pragma once

// Small helpers for tests of the IPC layer: a listening socket on 127.0.0.1
// with bounded accepts, a message-loop pump with a deadline, log capture and
// deadline waits.

#include "foundation/VostrelLogger.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linqora::editor_link
{
namespace testing
{
using namespace std::chrono_literals;

inline constexpr auto kWaitLimit = 5s;

// Polls done() until it holds or the limit passes.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kWaitLimit)
{
    return linqora::testsupport::waitFor(done, limit, 1ms);
}

// Runs the message loop of the calling (message) thread until done() holds.
inline bool pumpMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kWaitLimit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (! done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(2);
    }
    return true;
}

// Runs the message loop for a while (to show that something does NOT happen).
inline void pumpMessagesFor(std::chrono::milliseconds duration)
{
    pumpMessagesUntil([] { return false; }, duration);
}

// A listener on 127.0.0.1 at a port the system picks.
class LoopbackListener
{
public:
    LoopbackListener() { listener.createListener(0, "127.0.0.1"); }

    int port() const { return listener.getBoundPort(); }

    // The next connection, or null when none arrives within the limit.
    std::unique_ptr<juce::StreamingSocket> accept(std::chrono::milliseconds limit = kWaitLimit)
    {
        if (listener.waitUntilReady(true, static_cast<int>(limit.count())) != 1)
            return nullptr;
        return std::unique_ptr<juce::StreamingSocket>(listener.waitForNextConnection());
    }

    void close() { listener.close(); }

private:
    juce::StreamingSocket listener;
};

inline std::vector<uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

inline void appendLittleEndian32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline std::vector<uint8_t> frame(uint32_t magic, int32_t length, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> bytes;
    appendLittleEndian32(bytes, magic);
    appendLittleEndian32(bytes, static_cast<uint32_t>(length));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

inline bool writeRaw(juce::StreamingSocket& socket, const std::vector<uint8_t>& bytes)
{
    return bytes.empty() || socket.write(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
}

// Reads exactly count bytes within the limit; fewer when the peer closes or
// the limit passes.
inline std::vector<uint8_t> readRaw(juce::StreamingSocket& socket, size_t count,
                                    std::chrono::milliseconds limit = kWaitLimit)
{
    std::vector<uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (bytes.size() < count && std::chrono::steady_clock::now() < deadline)
    {
        if (socket.waitUntilReady(true, 10) != 1)
            continue;
        uint8_t buffer[4096];
        const int wanted = static_cast<int>(std::min(count - bytes.size(), sizeof(buffer)));
        const int got = socket.read(buffer, wanted, false);
        if (got <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

// True when the peer has closed: a read within the limit reports the end.
inline bool peerClosed(juce::StreamingSocket& socket, std::chrono::milliseconds limit = kWaitLimit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline)
    {
        const int ready = socket.waitUntilReady(true, 10);
        if (ready < 0)
            return true;
        if (ready == 1)
        {
            uint8_t byte = 0;
            if (socket.read(&byte, 1, false) <= 0)
                return true;
        }
    }
    return false;
}

// Captures the process logger's lines (256 at most) for the life of the object.
struct LogCapture : linqora::foundation::testing::LogCapture
{
    LogCapture() : linqora::foundation::testing::LogCapture(256) {}
};
// Captures what JUCE itself logs (juce::Logger, where a thread killed by
// force is reported) for the life of the object.
class JuceLogCapture : public juce::Logger
{
public:
    JuceLogCapture() : previous(juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger(this); }
    ~JuceLogCapture() override { juce::Logger::setCurrentLogger(previous); }
    JuceLogCapture(const JuceLogCapture&) = delete;
    JuceLogCapture& operator=(const JuceLogCapture&) = delete;

    bool has(const std::string& text) const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return written.find(text) != std::string::npos;
    }
    bool threadKilled() const { return has("killing thread by force"); }

private:
    void logMessage(const juce::String& message) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        written += message.toStdString() + "\n";
    }

    juce::Logger* previous;
    mutable std::mutex mutex;
    std::string written;
};
} // namespace testing
} // namespace linqora::editor_link
