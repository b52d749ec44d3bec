/*
 * Keeps a pool of requests waiting at the driver so that it can report unit messages at any time.
 * The constructor ties the handle to a completion port, arms each context and then starts the
 * subscription. The worker drains the port, and onMessage logs the kind, calls the listener and
 * arms the same context again, so a context circles between driver and worker. Messages are
 * handled only after startWorker, and stop must run before the contexts are freed.
 */
#include "engine/device/WindowsUsbMessageClient.h"

#include "drivers/IoctlCodes.h"
#include "foundation/VostrelLogger.h"
#include "platform/win32io/Win32Io.h"

namespace linqora::engine_device
{
std::string_view WindowsUsbMessageClient::getMessageName(uint32_t kind)
{
    switch (kind)
    {
    case 0: return "OtherClientAttached";
    case 1: return "OtherClientDetached";
    case 2: return "WakeupFromSleepMode";
    case 3: return "LatencyChanged";
    case 4: return "SampleRateChanged";
    case 5: return "ChannelMapChanged";
    case 6: return "DeviceNameChanged";
    case 7: return "DeviceStopped";
    default: return "unknown";
    }
}

WindowsUsbMessageClient::WindowsUsbMessageClient(win32io::Handle usbMessagesHandle) : handle(usbMessagesHandle)
{
    port = win32io::createIoCompletionPort(handle, nullptr, 0, 0);
    if (port == nullptr)
    {
        port = win32io::kInvalidHandleValue;
        foundation::getGlobalLogger()->error("CreateIoCompletionPort failed with error {}",
                                 getWindowsErrorMessage(win32io::getLastError()));
    }

    // Every request waits at the driver before the subscription starts, so no
    // message of the first moments is dropped for want of a request.
    for (auto& slot : contexts)
    {
        // The driver writes into the context and the callback gets its address, so it lives on the
        // heap and stays put when its unique_ptr moves into the slot.
        auto context = std::make_unique<MessageContext>();
        context->callback = &WindowsUsbMessageClient::onMessage;
        context->argument = context.get();
        context->owner = this;
        armUsbMessageCallback(*context);
        slot = std::move(context);
    }

    if (!callDeviceIoControl(handle, driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION, nullptr, 0, nullptr, 0))
        foundation::getGlobalLogger()->error("DeviceIoControl failed when starting USB messages subscription. {}",
                                 getWindowsErrorMessage(win32io::getLastError()));
}

// contexts is declared last and so would be destroyed first, while the worker may still use it. A
// std::thread destroyed while joinable would also end the program.
WindowsUsbMessageClient::~WindowsUsbMessageClient()
{
    stop();
}

bool WindowsUsbMessageClient::armUsbMessageCallback(MessageContext& context)
{
    // The structure still holds the outcome of the last round and must be reset before it goes to
    // the driver again.
    context.resetOverlapped();
    const bool result = win32io::deviceIoControl(handle, driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, nullptr, 0,
                                                 &context.record.status, driver_interface::kUsbMessageBytes, nullptr,
                                                 &context.overlapped);
    // A request left waiting at the driver shows up as a false return with kErrorIoPending, so
    // this pair counts as armed.
    if (!result && win32io::getLastError() == win32io::kErrorIoPending)
        return true;
    foundation::getGlobalLogger()->error("Failed to arm usb message callback. {}", getWindowsErrorMessage(win32io::getLastError()));
    return false;
}

// Runs on the worker thread, so the listener is called there too and should be set before
// startWorker. A kind without a case below, such as 4 (SampleRateChanged), is only logged.
bool WindowsUsbMessageClient::onMessage(void* argument, driver_interface::CompletionRecord record)
{
    auto* context = static_cast<MessageContext*>(argument);
    WindowsUsbMessageClient& self = *context->owner;
    const uint32_t kind = record.status;

    foundation::getGlobalLogger()->debug("Got callback: {}", getMessageName(kind));
    if (self.listener != nullptr)
    {
        switch (static_cast<driver_interface::UsbMessageCode>(kind))
        {
        case driver_interface::UsbMessageCode::WakeupFromSleepMode: self.listener->onWakeupFromSleepMode(); break;
        case driver_interface::UsbMessageCode::LatencyChanged: self.listener->onLatencyChanged(); break;
        case driver_interface::UsbMessageCode::ChannelMapChanged: self.listener->onChannelMapChanged(); break;
        case driver_interface::UsbMessageCode::DeviceNameChanged: self.listener->onDeviceNameChanged(); break;
        default: break;
        }
    }

    // Armed only after the listener returns, so a slow listener holds back this request and the
    // completions queued behind it.
    self.armUsbMessageCallback(*context);
    return true;
}

void WindowsUsbMessageClient::startWorker()
{
    // A thread that has ended but was not joined is still joinable, so it is not replaced before
    // stop.
    if (worker.joinable())
        return;
    worker = std::thread([this] {
        foundation::getGlobalLogger()->debug("USB messages thread started");
        runCompletionPort(port);
        foundation::getGlobalLogger()->debug("USB message thread stopped");
    });
}

void WindowsUsbMessageClient::stop()
{
    cancelThreadIo(worker, "usb message thread");
    stopCompletionPortThread(handle, port, worker);
    // Closed last, because the two steps above still need the handle and the port.
    closeHandle(handle);
    closeHandle(port);
}
} // namespace linqora::engine_device
