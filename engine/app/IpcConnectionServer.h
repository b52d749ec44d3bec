#pragma once

#include "engine/device/IpcConnectionServerIfc.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

namespace linqora::engine_app
{
// The listening thread of one slave port ("Async IPC Server" on P, "Audio IPC
// Server" on P+1, "RPC IPC Server" on P+2). Each accepted socket is wrapped in
// an IpcSocket and handed to the owner on this thread.
class IpcConnectionServer : public engine_device::IpcConnectionServerIfc, private juce::Thread
{
public:
    // Longest time the thread goes without looking at its exit request.
    // Closing the listener ends the wait at once: the bound only covers a
    // close that comes between that look and the wait. Every period is a
    // wake-up of a thread with nothing to do while the unit streams.
    static constexpr int kAcceptPollMs = 500;
    static constexpr int kDestructionWaitMs = 1000;

    explicit IpcConnectionServer(const juce::String& threadName);
    // Asks the thread to exit, closes the listener and waits for the thread
    // (its accept poll ends within 500 ms); never kills it.
    ~IpcConnectionServer() override;

    void setOwner(Owner* newOwner) override;
    bool start(int port, const juce::String& address) override;
    void stop() override;

    // The port being listened on (useful after start(0, ...)); -1 when the
    // server is not listening.
    int getBoundPort() const;
    bool isAccepting() const;
    using juce::Thread::getThreadName;

private:
    void run() override;

    std::atomic<Owner*> owner{nullptr};
    // Replaced only while the thread is not running; closed (not destroyed) by
    // stop() so that the thread never sees it vanish.
    std::unique_ptr<juce::StreamingSocket> listener;
    std::atomic<int> boundPort{-1};

    JUCE_DECLARE_NON_COPYABLE(IpcConnectionServer)
};
} // namespace linqora::engine_app
