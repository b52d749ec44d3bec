#pragma once

#include "editor/core/link/SocketIo.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>

namespace linqora::editor_link
{
// A message connection over TCP with JUCE's interprocess framing: u32 magic,
// u32 payload length (both little-endian), payload. It behaves like
// juce::InterprocessConnection (connection made, connection lost, one call per
// received message, on the message thread or on the reader's own thread) but
// reads frames with a size limit: JUCE's connection allocates whatever length
// a peer announces, which would let any local peer make the process reserve up
// to 2 GiB. A frame over the limit, or with another magic number, ends the
// connection with connectionLost; frames of length 0 are skipped.
class InterprocessMessageConnection
{
public:
    enum class Notify
    {
        no,
        yes
    };

    InterprocessMessageConnection(bool callbacksOnMessageThread, uint32_t magicMessageHeader,
                                  int maxMessageBytes = kMaxFramePayloadBytes);
    virtual ~InterprocessMessageConnection();

    // Disconnects first, then connects; true once connected and reading.
    bool connectToSocket(const juce::String& hostName, int port, int timeoutMs);
    // Takes over a connected socket (one that a server accepted), announces
    // connectionMade and starts the reader.
    void initialiseWithSocket(std::unique_ptr<juce::StreamingSocket> socket);
    // Closes the socket and waits for the reader (timeoutMs -1: no limit). With
    // Notify::yes, connectionLost follows when connectionMade was announced.
    // Called from a callback on the reader thread it only closes the socket and
    // returns; the reader then ends and announces connectionLost itself.
    void disconnect(int timeoutMs = -1, Notify notify = Notify::yes);
    bool isConnected() const;
    // Sends one frame; false when not connected or when the write fails.
    bool sendMessage(const juce::MemoryBlock& message);

    // Called by initialiseWithSocket on its own thread, before connectionMade
    // is announced and before the reader starts: what must reach the peer at
    // once, however busy the message thread is, can be sent here.
    virtual void socketAttached() {}
    virtual void connectionMade() = 0;
    virtual void connectionLost() = 0;
    virtual void messageReceived(const juce::MemoryBlock& message) = 0;

protected:
    // The most-derived destructor calls this before anything else, so that no
    // queued or running callback reaches a half-destroyed object.
    void stopCallbacks();

private:
    class ReaderThread;
    struct CallbackGate;

    void runReader();
    bool readNextMessage(juce::MemoryBlock& message);
    void announceMade();
    void announceLost();
    void deliver(const juce::MemoryBlock& message);
    void closeSocket();

    const bool useMessageThread;
    const uint32_t magic;
    const int maxMessageBytes;

    std::shared_ptr<CallbackGate> gate;
    std::unique_ptr<ReaderThread> thread;

    // Shared while the socket is used (reads, writes, close), exclusive only to
    // replace it when no reader runs.
    mutable std::shared_mutex socketLock;
    std::unique_ptr<juce::StreamingSocket> socket;
    std::mutex writeMutex;
    // JUCE's close() may not run on two threads at once (the reader on a loss,
    // disconnect() elsewhere). Lock order: socketLock, closeMutex, writeMutex.
    std::mutex closeMutex;

    std::atomic<bool> announcedConnected{false};
    std::atomic<bool> readerRunning{false};

    JUCE_DECLARE_NON_COPYABLE(InterprocessMessageConnection)
};
} // namespace linqora::editor_link
