#include "platform/win32io/DeviceDiscovery.h"

#include "foundation/VostrelLogger.h"
#include "platform/driverhost/WireProtocol.h"
#include "platform/win32io/DeviceFile.h"
#include "platform/win32io/HandleTable.h"
#include "platform/win32io/HostConnection.h"
#include "platform/win32io/StatusCodes.h"
#include "platform/win32io/Win32Io.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace linqora::win32io
{
namespace wire = driverhost::wire;

namespace
{
constexpr auto kReplyTimeout = std::chrono::seconds(10);

driverhost::UniqueFd openDiscoveryConnection(uint32_t& error)
{
    auto fd = connectToDriverHost(error);
    if (!fd.valid())
        return fd;
    std::vector<uint8_t> hello;
    wire::encode(wire::DiscoveryHelloMessage{}, hello);
    if (!driverhost::sendMessage(fd.get(), hello))
    {
        error = kErrorFileNotFound;
        return {};
    }
    return fd;
}

// One request on a connection of its own, answered by one reply.
std::optional<wire::ReplyMessage> askOnce(const std::vector<uint8_t>& request)
{
    uint32_t error = kErrorSuccess;
    auto fd = openDiscoveryConnection(error);
    if (!fd.valid())
    {
        setLastError(error);
        return std::nullopt;
    }
    std::vector<uint8_t> buffer;
    wire::ReplyMessage reply;
    std::string reason;
    const bool sent = driverhost::sendMessage(fd.get(), request);
    const auto length = sent ? receiveReply(fd.get(), buffer, kReplyTimeout) : std::nullopt;
    if (!length || !wire::decode(std::span<const uint8_t>(buffer.data(), *length), reply, reason))
    {
        setLastError(kErrorGenFailure);
        return std::nullopt;
    }
    if (!status::succeeded(reply.status))
    {
        setLastError(errorFromStatus(reply.status));
        return std::nullopt;
    }
    return reply;
}

bool isClassText(std::string_view text) { return text.size() == wire::kInterfaceClassTextBytes && text.front() == '{'; }

class NotificationWindow;

class NotificationRegistration : public KernelObject
{
public:
    NotificationRegistration(std::weak_ptr<NotificationWindow> window, uint64_t id) : window_(std::move(window)), id_(id)
    {
    }
    void close() override;

private:
    std::weak_ptr<NotificationWindow> window_;
    uint64_t id_;
};

class NotificationWindow : public KernelObject, public std::enable_shared_from_this<NotificationWindow>
{
public:
    NotificationWindow(driverhost::UniqueFd fd, DeviceChangeProcedure procedure, EventDelivery delivery)
        : fd_(std::move(fd)), procedure_(std::move(procedure)), delivery_(delivery)
    {
    }

    ~NotificationWindow() override { close(); }

    void startReceiver()
    {
        receiver_ = std::thread([this] { receiverLoop(); });
    }

    Handle registerInterface(std::string_view interfaceClass)
    {
        const uint64_t id = nextId_.fetch_add(1);
        {
            std::lock_guard lock(mutex_);
            registrations_[id] = Registration{false, std::string(interfaceClass), nullptr, nullptr};
        }
        wire::RegisterInterfaceNotificationMessage message;
        message.tag = nextTag_.fetch_add(1);
        message.notificationId = id;
        message.interfaceClass = std::string(interfaceClass);
        std::vector<uint8_t> bytes;
        wire::encode(message, bytes);
        return finishRegistration(id, message.tag, bytes);
    }

    Handle registerHandle(Handle file, uint64_t handleId)
    {
        const uint64_t id = nextId_.fetch_add(1);
        {
            std::lock_guard lock(mutex_);
            registrations_[id] = Registration{true, {}, file, nullptr};
        }
        wire::RegisterHandleNotificationMessage message{nextTag_.fetch_add(1), id, handleId};
        std::vector<uint8_t> bytes;
        wire::encode(message, bytes);
        return finishRegistration(id, message.tag, bytes);
    }

    void unregister(uint64_t id)
    {
        {
            std::lock_guard lock(mutex_);
            if (registrations_.erase(id) == 0)
                return;
        }
        wire::UnregisterNotificationMessage message{nextTag_.fetch_add(1), id};
        std::vector<uint8_t> bytes;
        wire::encode(message, bytes);
        request(message.tag, bytes);
    }

    size_t pump(uint32_t milliseconds)
    {
        {
            std::unique_lock lock(mutex_);
            auto ready = [this] { return !events_.empty() || lost_; };
            if (milliseconds == kInfinite)
                changed_.wait(lock, ready);
            else
                changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
        }
        return deliverQueued();
    }

    void close() override
    {
        {
            std::lock_guard lock(mutex_);
            if (closed_)
                return;
            closed_ = true;
            events_.clear();
        }
        ::shutdown(fd_.get(), SHUT_RDWR);
        if (receiver_.joinable() && receiver_.get_id() != std::this_thread::get_id())
            receiver_.join();
    }

private:
    struct Registration
    {
        bool forHandle = false;
        std::string interfaceClass;
        Handle file = nullptr;
        Handle notification = nullptr;
    };

    Handle finishRegistration(uint64_t id, uint32_t tag, const std::vector<uint8_t>& bytes)
    {
        const auto status = request(tag, bytes);
        if (!status || !status::succeeded(*status))
        {
            std::lock_guard lock(mutex_);
            registrations_.erase(id);
            setLastError(status ? errorFromStatus(*status) : kErrorGenFailure);
            return nullptr;
        }
        Handle notification =
            HandleTable::instance().insert(std::make_shared<NotificationRegistration>(weak_from_this(), id));
        std::lock_guard lock(mutex_);
        if (auto it = registrations_.find(id); it != registrations_.end())
            it->second.notification = notification;
        return notification;
    }

    // Sends and waits for the reply's status.
    std::optional<int32_t> request(uint32_t tag, const std::vector<uint8_t>& bytes)
    {
        std::unique_lock lock(mutex_);
        if (lost_ || closed_)
            return std::nullopt;
        replies_[tag] = std::nullopt;
        lock.unlock();
        const bool sent = driverhost::sendMessage(fd_.get(), bytes);
        lock.lock();
        if (sent)
            changed_.wait_for(lock, kReplyTimeout, [&] { return replies_[tag].has_value() || lost_; });
        auto reply = replies_[tag];
        replies_.erase(tag);
        return reply;
    }

    void receiverLoop()
    {
        pthread_setname_np(pthread_self(), "win32io-notify");
        std::vector<uint8_t> buffer(wire::kMaxMessageBytes);
        while (true)
        {
            auto received = driverhost::receiveMessage(fd_.get(), buffer);
            if (received.outcome != driverhost::ReceivedMessage::Outcome::Message || received.truncated ||
                received.descriptorCount != 0)
                break;
            const std::span<const uint8_t> packet(buffer.data(), received.length);
            const auto type = wire::messageTypeOf(packet);
            std::string error;
            if (type == wire::MessageType::Reply)
            {
                wire::ReplyMessage reply;
                if (!wire::decode(packet, reply, error))
                    break;
                std::lock_guard lock(mutex_);
                if (auto it = replies_.find(reply.tag); it != replies_.end())
                    it->second = reply.status;
            }
            else if (type == wire::MessageType::DeviceEvent)
            {
                wire::DeviceEventMessage message;
                if (!wire::decode(packet, message, error))
                    break;
                bool queued = false;
                {
                    std::lock_guard lock(mutex_);
                    auto it = registrations_.find(message.notificationId);
                    if (it != registrations_.end() && !closed_)
                    {
                        DeviceChangeEvent event;
                        event.type = static_cast<DeviceEventType>(message.type);
                        event.source = static_cast<DeviceEventSource>(message.source);
                        event.interfaceClass = it->second.interfaceClass;
                        event.path = message.interfacePath;
                        event.file = it->second.file;
                        event.notification = it->second.notification;
                        events_.push_back(Pending{message.notificationId, std::move(event)});
                        queued = true;
                    }
                }
                if (queued && delivery_ == EventDelivery::MessageThread)
                {
                    std::weak_ptr<NotificationWindow> weak = weak_from_this();
                    juce::MessageManager::callAsync([weak] {
                        if (auto window = weak.lock())
                            window->deliverQueued();
                    });
                }
            }
            else
            {
                foundation::getGlobalLogger()->error("win32io: an unexpected message from the driver host on a notification "
                                         "connection");
                break;
            }
            changed_.notify_all();
        }
        {
            std::lock_guard lock(mutex_);
            lost_ = true;
        }
        changed_.notify_all();
    }

    size_t deliverQueued()
    {
        size_t delivered = 0;
        while (true)
        {
            DeviceChangeEvent event;
            {
                std::lock_guard lock(mutex_);
                if (events_.empty() || closed_)
                    return delivered;
                Pending pending = std::move(events_.front());
                events_.pop_front();
                // A registration ended while its event waited: it is not told.
                auto it = registrations_.find(pending.notificationId);
                if (it == registrations_.end())
                    continue;
                event = std::move(pending.event);
                event.notification = it->second.notification;
            }
            procedure_(event);
            ++delivered;
        }
    }

    struct Pending
    {
        uint64_t notificationId = 0;
        DeviceChangeEvent event;
    };

    driverhost::UniqueFd fd_;
    DeviceChangeProcedure procedure_;
    const EventDelivery delivery_;
    std::thread receiver_;
    std::atomic<uint64_t> nextId_{1};
    std::atomic<uint32_t> nextTag_{1};

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<uint64_t, Registration> registrations_;
    std::map<uint32_t, std::optional<int32_t>> replies_;
    std::deque<Pending> events_;
    bool lost_ = false;
    bool closed_ = false;
};

void NotificationRegistration::close()
{
    if (auto window = window_.lock())
        window->unregister(id_);
}
} // namespace

std::optional<std::vector<std::string>> getPresentDeviceInterfaces(std::string_view interfaceClass)
{
    if (!isClassText(interfaceClass))
    {
        setLastError(kErrorInvalidParameter);
        return std::nullopt;
    }
    wire::ListInterfacesMessage message{1, std::string(interfaceClass)};
    std::vector<uint8_t> bytes;
    wire::encode(message, bytes);
    auto reply = askOnce(bytes);
    if (!reply)
        return std::nullopt;
    return std::move(reply->texts);
}

std::optional<std::vector<UsbDeviceNode>> getPresentUsbDevices()
{
    std::vector<uint8_t> bytes;
    wire::encode(wire::ListUsbDevicesMessage{1}, bytes);
    auto reply = askOnce(bytes);
    if (!reply)
        return std::nullopt;
    std::vector<UsbDeviceNode> nodes;
    for (size_t i = 0; i + 1 < reply->texts.size(); i += 2)
        nodes.push_back(UsbDeviceNode{reply->texts[i], reply->texts[i + 1]});
    return nodes;
}

Handle createDeviceNotificationWindow(DeviceChangeProcedure procedure, EventDelivery delivery)
{
    if (!procedure ||
        (delivery == EventDelivery::MessageThread && juce::MessageManager::getInstanceWithoutCreating() == nullptr))
    {
        setLastError(kErrorInvalidParameter);
        return nullptr;
    }
    uint32_t error = kErrorSuccess;
    auto fd = openDiscoveryConnection(error);
    if (!fd.valid())
    {
        setLastError(error);
        return nullptr;
    }
    auto window = std::make_shared<NotificationWindow>(std::move(fd), std::move(procedure), delivery);
    try
    {
        window->startReceiver();
    }
    catch (const std::exception&)
    {
        setLastError(kErrorNoSystemResources);
        return nullptr;
    }
    return HandleTable::instance().insert(std::move(window));
}

size_t pumpDeviceNotifications(Handle window, uint32_t milliseconds)
{
    auto object = HandleTable::instance().get<NotificationWindow>(window);
    if (!object)
    {
        setLastError(kErrorInvalidHandle);
        return 0;
    }
    return object->pump(milliseconds);
}

Handle registerDeviceInterfaceNotification(Handle window, std::string_view interfaceClass)
{
    auto object = HandleTable::instance().get<NotificationWindow>(window);
    if (!object)
    {
        setLastError(kErrorInvalidHandle);
        return nullptr;
    }
    if (!isClassText(interfaceClass))
    {
        setLastError(kErrorInvalidParameter);
        return nullptr;
    }
    return object->registerInterface(interfaceClass);
}

Handle registerDeviceHandleNotification(Handle window, Handle file)
{
    auto object = HandleTable::instance().get<NotificationWindow>(window);
    auto deviceFile = file != kInvalidHandleValue ? HandleTable::instance().get<DeviceFile>(file) : nullptr;
    if (!object || !deviceFile)
    {
        setLastError(kErrorInvalidHandle);
        return nullptr;
    }
    return object->registerHandle(file, deviceFile->handleId());
}

bool unregisterDeviceNotification(Handle notification)
{
    auto object = HandleTable::instance().get<NotificationRegistration>(notification);
    if (!object)
        return fail(kErrorInvalidHandle);
    return closeHandle(notification);
}
} // namespace linqora::win32io
