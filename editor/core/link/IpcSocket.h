#pragma once

#include "editor/core/link/FrameReader.h"
#include "editor/core/link/IpcSocketIfc.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace linqora::editor_link
{
// The TCP client (or accepted server-side socket) with the system's frame:
// u32 magic 0x3671A379, i32 payload length, payload, both integers
// little-endian. Any number of threads may send; exactly one thread receives.
class IpcSocket : public IpcSocketIfc
{
public:
    static constexpr uint32_t kMagic = 0x3671A379;
    static constexpr int kHeaderBytes = 8;
    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr FrameRules kFrameRules{kMagic, kMaxFramePayloadBytes, true};

    // An unconnected client socket.
    IpcSocket();
    // Wraps a socket that a server accepted (null gives an object without a
    // socket, on which every operation fails quietly).
    explicit IpcSocket(std::unique_ptr<juce::StreamingSocket> acceptedSocket);
    ~IpcSocket() override;

    bool connect(const juce::String& host, int port) override;
    bool disconnect() override;
    bool isConnected() const override;
    bool isMarkedConnected() const override;
    bool send(const void* data, int length) override;
    bool send(const std::vector<uint8_t>& payload) override;
    int receive(std::vector<uint8_t>& payload) override;

private:
    bool readFully(void* buffer, int count);

    std::unique_ptr<juce::StreamingSocket> socket;
    std::atomic<bool> connectedFlag{false};
    std::mutex writeMutex;
    // JUCE's close() may not run on two threads at once (a reader closing on
    // an oversized frame while the owner stops the connection). Lock order:
    // closeMutex, then writeMutex.
    std::mutex closeMutex;

    JUCE_DECLARE_NON_COPYABLE(IpcSocket)
};
} // namespace linqora::editor_link
