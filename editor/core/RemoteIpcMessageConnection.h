#pragma once

#include "editor/core/IpcSocketConnectionIfc.h"
#include "editor/core/RemoteIpcMessageConnectionIfc.h"
#include "editor/core/link/VostrelIpcMessages.h"
#include "foundation/HookableTimer.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace linqora::editor_core
{
// The editor's message connection to the engine master. It keeps trying to
// connect (every second, on the message thread's timer), answers the
// master's hello with the editor's protocol version, passes the master's
// notifications on to its listeners and runs one request/response exchange at
// a time.
//
// Threads: the timer on the message thread; every received message, listener
// call and response hand-over on the transport's own thread; requests on the
// owner's worker threads. Lock order: requestMutex, then responseMutex (the
// transport's thread takes only responseMutex).
class RemoteIpcMessageConnection : public RemoteIpcMessageConnectionIfc,
                                   private IpcSocketConnectionIfc::Client
{
public:
    static constexpr int kConnectTimeoutMs = 100;
    static constexpr int kReconnectPeriodMs = 1000;
    static constexpr std::chrono::milliseconds kResponseLimit{5000};
    static constexpr const char* kDefaultHost = "127.0.0.1";

    // What a test replaces to run the connection on its own time.
    struct Hooks
    {
        // The reconnect timer; a juce::Timer on the message thread when empty.
        linqora::foundation::TimerHooks reconnectTimer;
        // Steady milliseconds for the response limit; the steady clock when
        // empty. A request waiting on a test's clock looks at it every
        // millisecond, since moving it wakes nobody.
        std::function<int64_t()> nowMs;
    };

    // Takes the transport and becomes its client. The port and the response
    // limit are the master's 46000 and 5 s; tests pass their own.
    explicit RemoteIpcMessageConnection(std::unique_ptr<IpcSocketConnectionIfc> transport,
                                        int port = editor_link::VostrelIpcMessages::kEngineMasterPort,
                                        std::chrono::milliseconds responseLimit = kResponseLimit,
                                        Hooks hooks = {});
    // Stops the timer and destroys the transport (which disconnects it).
    ~RemoteIpcMessageConnection() override;

    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;
    void setHost(const std::string& host) override;
    // Starts the 1000 ms reconnect timer and makes the first attempt at once.
    void start() override;
    // Stops the reconnect timer and disconnects the transport; listeners
    // hear connectionLost, and no attempt follows until the next start(). A
    // request still waiting for its answer ends at once with false.
    void stop() override;
    int getProtocolVersion() override;
    bool getDeviceList(std::vector<editor_link::VostrelIpcMessages::DeviceDescription>& devices) override;
    bool deviceConnectionRequest(uint64_t uid, editor_link::VostrelIpcMessages::DeviceConnectionData& data) override;

private:
    using ResponseHandler = std::function<bool(const juce::MemoryBlock&)>;

    void timerCallback();
    void startTimer(int periodMs) { reconnectTimer.start(periodMs); }
    void stopTimer() { reconnectTimer.stop(); }
    int64_t nowMs() const;
    void connectionMade() override;
    void connectionLost() override;
    void messageReceived(const juce::MemoryBlock& message) override;

    void handleHello(const juce::MemoryBlock& message);
    void handleResponse(const juce::MemoryBlock& message);
    bool runRequest(const juce::MemoryBlock& request, ResponseHandler handler);

    const std::function<int64_t()> clock;
    std::unique_ptr<IpcSocketConnectionIfc> connection;
    const int port;
    const std::chrono::milliseconds responseLimit;

    std::mutex hostMutex;
    std::string host{kDefaultHost};

    juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>> listeners;
    std::atomic<int> peerProtocolVersion{0};
    std::atomic<bool> transportConnected{false};

    // Held by every connection attempt, so that the destructor can wait for
    // one that is under way.
    std::mutex timerMutex;
    std::atomic<bool> shuttingDown{false};
    // Between stop() and the next start(): a lost connection is not retried.
    std::atomic<bool> stopped{false};

    std::mutex requestMutex;
    std::mutex responseMutex;
    std::condition_variable responseCondition;
    ResponseHandler responseHandler;
    bool responseReceived = false;

    // Last, so that it is gone before anything its tick uses.
    linqora::foundation::HookableTimer reconnectTimer;

    JUCE_DECLARE_NON_COPYABLE(RemoteIpcMessageConnection)
};
} // namespace linqora::editor_core
