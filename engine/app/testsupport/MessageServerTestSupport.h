/*
 * Lets a test stand in for either end of the message link. FakeMaster turns callbacks from the
 * server and its connections into short text events, which a test looks up as exact strings, and
 * it sends canned replies to device list and device connection requests. One mutex guards the
 * events and the connection lists, so they can be read from another thread than the one running
 * the callbacks. RawPeer sits at the far end of a socket and builds and checks each frame without
 * the production connection class.
 */
#pragma once

// A fake master process for the tests of the message server and its
// connections, and a raw peer that speaks the framing byte by byte.

#include "editor/core/link/testsupport/LinkTestSupport.h"
#include "engine/app/MasterSlaveConnectionServer.h"
#include "editor/core/link/VostrelIpcMessages.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace linqora::engine_app
{
namespace testing
{
using namespace linqora::editor_link::testing;
using Bytes = std::vector<uint8_t>;

// The two pointers do not convert to uint8_t, so the braces pick the vector's iterator-pair
// constructor; an empty block gives an empty vector.
inline Bytes bytesOf(const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const uint8_t*>(block.getData());
    return {data, data + block.getSize()};
}

// Owns every connection the server creates, records what they report (on the
// message thread) and answers requests the way a master would.
class FakeMaster : public MasterSlaveConnectionServer::Listener, public MasterCommunicationIfc::Owner
{
public:
    void connectionCreated(std::unique_ptr<MasterCommunicationIfc> connection) override
    {
        connection->setOwner(this);
        const std::lock_guard<std::mutex> lock(mutex);
        connections.push_back(std::move(connection));
    }

    void connectionAccepted(MasterCommunicationIfc* connection) override
    {
        // The pointer and its event go in under one lock, so a test that has seen "accepted" also
        // finds the connection in acceptedConnections() until it disconnects.
        const std::lock_guard<std::mutex> lock(mutex);
        accepted.push_back(connection);
        events.push_back("accepted");
    }

    void disconnected(MasterCommunicationIfc* connection) override
    {
        // Declared outside the locked scope so that the connection's destructor runs with the
        // mutex free; the mutex is not recursive, and a callback out of the destructor would need
        // it. Moving the owner out leaves a null entry, which the second erase removes. An unknown
        // connection leaves this empty, but the event is still recorded.
        std::unique_ptr<MasterCommunicationIfc> dying;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            events.push_back("disconnected");
            accepted.erase(std::remove(accepted.begin(), accepted.end(), connection), accepted.end());
            for (auto& owned : connections)
                if (owned.get() == connection)
                    dying = std::move(owned);
            connections.erase(std::remove(connections.begin(), connections.end(), nullptr), connections.end());
        }
        // Destroyed here, inside its own callback, as the master does.
        dying.reset();
    }

    void slaveProcessReady(uint64_t uid) override { record(fmt::format("ready {:x}", uid)); }

    void deviceListRequest(MasterCommunicationIfc* connection) override
    {
        record("list");
        connection->sendDeviceList(devices);
    }

    // Derives the reply from the uid alone, so a test can predict it. For uid 0x1234C350 the low
    // 16 bits give base 50000, and the reply carries 50000, 50002, 50001 and "LQ0x1234c350". The
    // low 16 bits must not exceed 0xFFFD if all three are to be valid ports.
    void deviceConnectionRequest(uint64_t uid, MasterCommunicationIfc* connection) override
    {
        record(fmt::format("request {:x}", uid));
        const auto base = static_cast<int32_t>(uid & 0xFFFF);
        connection->sendDeviceConnectionResponse({base, base + 2, base + 1, juce::String("LQ0x") + juce::String::toHexString(static_cast<juce::int64>(uid))});
    }

    // The uid is written in hex without prefix or padding, the counts in decimal: uid 0xAB with 1
    // and 2 gives "clients ab 1 2".
    void numberOfClients(uint64_t uid, uint16_t async, uint16_t audio) override
    {
        record(fmt::format("clients {:x} {} {}", uid, async, audio));
    }

    void linqoraProtocolVersion(uint64_t uid, uint16_t version) override
    {
        record(fmt::format("protocol {:x} {}", uid, version));
    }

    void osVersion(uint64_t uid, const juce::String& text) override
    {
        record(fmt::format("os {:x} {}", uid, text.toStdString()));
    }

    void deviceName(uint64_t uid, const juce::String& name) override
    {
        record(fmt::format("name {:x} {}", uid, name.toStdString()));
    }

    void heartbeat(uint64_t uid) override { record(fmt::format("heartbeat {:x}", uid)); }

    void slaveProcessStatus(uint64_t uid, int32_t status) override
    {
        record(fmt::format("status {:x} {}", uid, status));
    }

    std::vector<std::string> getEvents()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return events;
    }

    bool hasEvent(const std::string& event)
    {
        const auto all = getEvents();
        return std::find(all.begin(), all.end(), event) != all.end();
    }

    int countEvents(const std::string& event)
    {
        const auto all = getEvents();
        return static_cast<int>(std::count(all.begin(), all.end(), event));
    }

    size_t connectionCount()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return connections.size();
    }

    size_t acceptedCount()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return accepted.size();
    }

    // The pointers stay owned by this object and dangle once disconnected() has destroyed their
    // connection.
    std::vector<MasterCommunicationIfc*> allConnections()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        std::vector<MasterCommunicationIfc*> all;
        for (auto& connection : connections)
            all.push_back(connection.get());
        return all;
    }

    std::vector<MasterCommunicationIfc*> acceptedConnections()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return accepted;
    }

    // Read without the mutex, so it must be filled before a peer can ask for the list.
    std::vector<editor_link::VostrelIpcMessages::DeviceDescription> devices;

private:
    // Takes the mutex itself, so it must not be called with the mutex held.
    void record(std::string event)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::move(event));
    }

    std::mutex mutex;
    std::vector<std::unique_ptr<MasterCommunicationIfc>> connections;
    std::vector<MasterCommunicationIfc*> accepted;
    std::vector<std::string> events;
};

// A peer that writes and reads the message connection's frames itself.
class RawPeer
{
public:
    bool connect(int port) { return socket.connect("127.0.0.1", port, 1000); }

    bool send(const juce::MemoryBlock& payload) { return sendBytes(bytesOf(payload)); }

    bool sendBytes(const Bytes& payload)
    {
        return editor_link::testing::writeRaw(socket, editor_link::testing::frame(editor_link::VostrelIpcMessages::kMessageMagic, static_cast<int32_t>(payload.size()), payload));
    }

    // The next message, running the message loop while waiting for it (the
    // master sends from message-thread callbacks).
    std::optional<Bytes> receive(std::chrono::milliseconds limit = editor_link::testing::kWaitLimit)
    {
        // Anything but 0 ends the wait, including the -1 of a socket error; the short header read
        // below then turns that into nullopt.
        if (! editor_link::testing::pumpMessagesUntil([this] { return socket.waitUntilReady(true, 0) != 0; }, limit))
            return std::nullopt;
        // The header is the magic and then the payload length, both 32-bit little endian, so a
        // 5-byte payload has 05 00 00 00 in bytes 4 to 7. The limit applies to each of the three
        // waits separately, so a call can take up to three times as long.
        const auto header = editor_link::testing::readRaw(socket, 8, limit);
        if (header.size() != 8)
            return std::nullopt;
        if (linqora::editor_link::getLittleEndian32(header.data()) != editor_link::VostrelIpcMessages::kMessageMagic)
            return std::nullopt;
        const auto length = linqora::editor_link::getLittleEndian32(header.data() + 4);
        auto payload = editor_link::testing::readRaw(socket, length, limit);
        if (payload.size() != length)
            return std::nullopt;
        return payload;
    }

    void close() { socket.close(); }

    juce::StreamingSocket socket;
};
} // namespace testing
} // namespace linqora::engine_app
