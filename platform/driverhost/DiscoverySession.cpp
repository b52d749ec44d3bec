/*
 * Serves one client's discovery requests and passes device events on to it. run() reads one packet
 * at a time into buffer_, and handleMessage() decodes it, asks the DriverHost or changes
 * registrations_, and answers through reply(). The two deliver methods are called from another
 * thread and look for matching registrations. Answers and events go into the same outbox_, so they
 * leave in the order they were queued. mutex_ guards registrations_ only; calls into the host are
 * made without it.
 */
#include "platform/driverhost/DiscoverySession.h"

#include "foundation/VostrelLogger.h"
#include "platform/driverhost/DriverHost.h"
#include "platform/kmdf/Status.h"

#include <fmt/format.h>

#include <sys/socket.h>

namespace linqora::driverhost
{
DiscoverySession::DiscoverySession(DriverHost& host, int fd, PeerCredentials peer)
    : host_(host),
      fd_(fd),
      peer_(peer),
      label_(fmt::format("discovery connection of process {}", peer.pid)),
      outbox_(std::make_shared<ConnectionOutbox>())
{
    // Sized once for the largest message allowed; a longer one arrives marked as truncated and
    // handleMessage() refuses it.
    buffer_.resize(wire::kMaxMessageBytes);
}

DiscoverySession::~DiscoverySession()
{
    // The same three calls as at the end of run(), so that a session destroyed without having run
    // is ended too. After run() they are made a second time, so the outbox has to accept the
    // repeat.
    outbox_->abandon();
    outbox_->join();
    outbox_->close();
}

bool DiscoverySession::startWriter() { return outbox_->start(fd_, label_); }

void DiscoverySession::run()
{
    auto logger = foundation::getGlobalLogger();
    while (true)
    {
        ReceivedMessage received = receiveMessage(fd_, buffer_);
        if (received.outcome != ReceivedMessage::Outcome::Message)
            break;
        std::string error;
        if (!handleMessage(received, std::span<const uint8_t>(buffer_.data(), received.length), error))
        {
            logger->warn("driverhost: {}: {}; closing the connection", label_, error);
            break;
        }
        // Looked at after each handled message, so a failed send ends the loop no earlier than the
        // client's next message.
        if (outbox_->sendFailed())
            break;
    }
    outbox_->abandon();
    outbox_->join();
    outbox_->close();
    ::shutdown(fd_, SHUT_RDWR);
}

void DiscoverySession::reply(uint32_t tag, int32_t status, std::vector<std::string> texts)
{
    wire::ReplyMessage message{tag, status, std::move(texts)};
    std::vector<uint8_t> bytes;
    wire::encode(message, bytes);
    // The size is known only after encoding. A list that is too long is replaced by an empty reply
    // with the same tag and an overflow status, so the request is still answered.
    if (bytes.size() > wire::kMaxMessageBytes)
    {
        // The count comes from message because texts has been moved into it.
        foundation::getGlobalLogger()->error("driverhost: {}: a reply of {} entries does not fit one message", label_,
                                 message.texts.size());
        wire::encode(wire::ReplyMessage{tag, kmdf::STATUS_BUFFER_OVERFLOW, {}}, bytes);
    }
    outbox_->pushBytes(std::move(bytes));
}

// The result says whether the connection may go on, not whether the request succeeded. A class
// that does not parse gets a failure status and true; a packet that does not decode gives false
// with an error, which run() logs before it closes.
bool DiscoverySession::handleMessage(const ReceivedMessage& received, std::span<const uint8_t> packet,
                                     std::string& error)
{
    // Checked before the type is read, since the packet holds only the first part of such a
    // message.
    if (received.truncated)
    {
        error = fmt::format("a message longer than {} bytes", wire::kMaxMessageBytes);
        return false;
    }
    if (received.unexpectedControl || received.controlTruncated || received.descriptorCount != 0)
    {
        error = "a descriptor or other ancillary data on a discovery connection";
        return false;
    }
    const auto type = wire::messageTypeOf(packet);
    if (!type)
    {
        error = fmt::format("a message of {} bytes", packet.size());
        return false;
    }
    // On failure this has already sent the reply, so a caller must not answer the same tag again.
    auto parseClass = [&](const std::string& text, uint32_t tag) -> std::optional<kmdf::Guid> {
        auto guid = kmdf::Guid::parse(text);
        if (!guid)
            reply(tag, kmdf::STATUS_INVALID_PARAMETER);
        return guid;
    };

    switch (*type)
    {
    case wire::MessageType::ListInterfaces:
    {
        wire::ListInterfacesMessage message;
        if (!wire::decode(packet, message, error))
            return false;
        if (auto guid = parseClass(message.interfaceClass, message.tag))
            reply(message.tag, kmdf::STATUS_SUCCESS, host_.interfacePaths(*guid));
        return true;
    }
    case wire::MessageType::ListUsbDevices:
    {
        wire::ListUsbDevicesMessage message;
        if (!wire::decode(packet, message, error))
            return false;
        std::vector<std::string> texts;
        // Each node adds two texts, hardware id first: three nodes give six texts, with the ids at
        // 0, 2 and 4 and the location paths at 1, 3 and 5.
        for (const auto& node : host_.usbDeviceNodes())
        {
            texts.push_back(node.hardwareId);
            texts.push_back(node.locationPath);
        }
        reply(message.tag, kmdf::STATUS_SUCCESS, std::move(texts));
        return true;
    }
    case wire::MessageType::RegisterInterfaceNotification:
    {
        wire::RegisterInterfaceNotificationMessage message;
        if (!wire::decode(packet, message, error))
            return false;
        auto guid = parseClass(message.interfaceClass, message.tag);
        if (!guid)
            return true;
        int32_t status = kmdf::STATUS_SUCCESS;
        {
            std::lock_guard lock(mutex_);
            // Ids are shared by interface and handle registrations. The duplicate test comes
            // first: with 1024 registrations held, a known id gets the invalid parameter status
            // and a new one insufficient resources.
            if (registrations_.count(message.notificationId) != 0)
                status = kmdf::STATUS_INVALID_PARAMETER;
            else if (registrations_.size() >= kMaxRegistrations)
                status = kmdf::STATUS_INSUFFICIENT_RESOURCES;
            else
                registrations_.emplace(message.notificationId, Registration{false, *guid, 0, 0, {}});
        }
        // Sent after the lock is released, so an event for the new registration can be queued
        // ahead of this reply.
        reply(message.tag, status);
        return true;
    }
    case wire::MessageType::RegisterHandleNotification:
    {
        wire::RegisterHandleNotificationMessage message;
        if (!wire::decode(packet, message, error))
            return false;
        // A copy, taken before mutex_ is locked so that the host's lock and this one are never
        // nested here. The instance and path kept from it do not depend on the handle staying
        // registered.
        const auto info = host_.handleInfo(message.handleId);
        int32_t status = kmdf::STATUS_SUCCESS;
        if (!info)
        {
            status = kmdf::STATUS_INVALID_HANDLE;
        }
        else if (info->pid != peer_.pid)
        {
            foundation::getGlobalLogger()->warn("driverhost: {} asked for the events of handle {} of process {}; refused",
                                    label_, message.handleId, info->pid);
            status = kmdf::STATUS_ACCESS_DENIED;
        }
        else
        {
            std::lock_guard lock(mutex_);
            if (registrations_.count(message.notificationId) != 0)
                status = kmdf::STATUS_INVALID_PARAMETER;
            else if (registrations_.size() >= kMaxRegistrations)
                status = kmdf::STATUS_INSUFFICIENT_RESOURCES;
            else
                registrations_.emplace(message.notificationId,
                                       Registration{true, {}, message.handleId, info->instance, info->interfacePath});
        }
        reply(message.tag, status);
        return true;
    }
    case wire::MessageType::UnregisterNotification:
    {
        wire::UnregisterNotificationMessage message;
        if (!wire::decode(packet, message, error))
            return false;
        size_t erased = 0;
        {
            std::lock_guard lock(mutex_);
            // Events are queued with mutex_ held, so once this erase is done no further event for
            // the id can follow the reply below.
            erased = registrations_.erase(message.notificationId);
        }
        reply(message.tag, erased != 0 ? kmdf::STATUS_SUCCESS : kmdf::STATUS_INVALID_PARAMETER);
        return true;
    }
    // Also reached by message types that are known but belong to other connections.
    default:
        error = fmt::format("message type {} ({}) on a discovery connection", static_cast<uint32_t>(*type),
                            wire::messageTypeName(static_cast<uint32_t>(*type)));
        return false;
    }
}

void DiscoverySession::deliverInterfaceEvent(wire::DeviceEventType type, const kmdf::Guid& interfaceClass,
                                             const std::string& path)
{
    // Held while the events are pushed, not just for the search; UnregisterNotification relies on
    // that order.
    std::lock_guard lock(mutex_);
    for (const auto& [id, registration] : registrations_)
    {
        // The kind is tested first because a handle registration carries a default class that must
        // not be compared.
        if (registration.forHandle || !(registration.interfaceClass == interfaceClass))
            continue;
        wire::DeviceEventMessage message{type, wire::DeviceEventSource::Interface, id, 0, path};
        std::vector<uint8_t> bytes;
        wire::encode(message, bytes);
        outbox_->pushBytes(std::move(bytes));
    }
}

void DiscoverySession::deliverHandleEvent(wire::DeviceEventType type, uint64_t instance)
{
    std::lock_guard lock(mutex_);
    for (const auto& [id, registration] : registrations_)
    {
        // Matching is by attachment, not by handle: a client watching handles 5 and 6, both opened
        // on instance 2, gets two events, each with its own handle id.
        if (!registration.forHandle || registration.instance != instance)
            continue;
        wire::DeviceEventMessage message{type, wire::DeviceEventSource::Handle, id, registration.handleId,
                                         registration.path};
        std::vector<uint8_t> bytes;
        wire::encode(message, bytes);
        outbox_->pushBytes(std::move(bytes));
    }
}
} // namespace linqora::driverhost
