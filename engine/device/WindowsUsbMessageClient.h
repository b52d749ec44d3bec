#pragma once

// WindowsUsbMessageClient: the unit's USB messages through a "usbmessages"
// handle. A fixed number of requests wait at the driver; the driver completes
// each with one message kind. The "usb message thread" takes the completions
// from the handle's completion port, logs each message, hands four kinds to
// its listener and sends the request again.

#include "engine/device/DriverIo.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <thread>

namespace linqora::engine_device
{
class WindowsUsbMessageClient
{
public:
    class MessageListener
    {
    public:
        virtual ~MessageListener() = default;
        virtual void onChannelMapChanged() = 0;
        virtual void onDeviceNameChanged() = 0;
        virtual void onWakeupFromSleepMode() = 0;
        virtual void onLatencyChanged() = 0;
    };

    static constexpr size_t kNumContexts = 100;

    // Takes the handle (opened with overlapped I/O), makes its port, arms the
    // requests and starts the subscription. Failures are logged; the object
    // is made in any case.
    explicit WindowsUsbMessageClient(win32io::Handle handle);
    ~WindowsUsbMessageClient();
    WindowsUsbMessageClient(const WindowsUsbMessageClient&) = delete;
    WindowsUsbMessageClient& operator=(const WindowsUsbMessageClient&) = delete;

    void setListener(MessageListener* newListener) { listener = newListener; }

    // Starts the usb message thread when it is not running.
    void startWorker();
    bool isWorkerRunning() const { return worker.joinable(); }
    // Ends the thread and closes the handle and the port.
    void stop();

    win32io::Handle getHandle() const { return handle; }
    win32io::Handle getPort() const { return port; }

    // The log name of a driver message kind ("unknown" outside the table).
    static std::string_view getMessageName(uint32_t kind);

private:
    // The driver writes the 4-byte message kind into the first word of the
    // record (the request's output).
    struct MessageContext : RequestContext
    {
        WindowsUsbMessageClient* owner = nullptr;
    };

    bool armUsbMessageCallback(MessageContext& context);
    static bool onMessage(void* argument, driver_interface::CompletionRecord record);

    win32io::Handle handle = win32io::kInvalidHandleValue;
    win32io::Handle port = win32io::kInvalidHandleValue;
    MessageListener* listener = nullptr;
    std::thread worker;
    std::array<std::unique_ptr<MessageContext>, kNumContexts> contexts;
};
} // namespace linqora::engine_device
