#pragma once

// The driver host's wire protocol, shared by the host (linqora-driverd) and
// its clients (platform/win32io). docs/driverhost.md describes it in full.
//
// Every connection is a SOCK_SEQPACKET stream of messages on the host's
// socket "driver.sock" in the per-user folder (RuntimeFolder.h). A message is
// one packet: a 32-bit message type followed by the type's fields, all
// little-endian. The first message decides what the connection is:
//
//  - Open: the connection is one open handle of a device interface. It ends
//    with Close (the host answers Closed after the driver's cleanup and close)
//    or with the connection itself (the client closed it or died).
//  - DiscoveryHello: the connection lists interfaces and USB devices and
//    carries device events to the client's notification registrations.
//
// A message that does not decode, or that breaks the rules of its connection
// (an unknown type, a length that disagrees with the packet, a tag already
// in use, a descriptor where none belongs or none where one does), ends that
// one connection.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace linqora::driverhost
{
namespace wire
{
inline constexpr uint32_t kProtocolVersion = 1;

inline constexpr const char* kDriverSocketName = "driver.sock";
inline constexpr const char* kControlSocketName = "control.sock";
inline constexpr const char* kLockFileName = "driverd.lock";

// Limits that both sides keep; the host closes a connection that passes them.
inline constexpr size_t kMaxInterfacePathBytes = 512;
inline constexpr size_t kMaxFileNameBytes = 256;
inline constexpr size_t kInterfaceClassTextBytes = 38; // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
inline constexpr size_t kMaxInputBytes = 64 * 1024;
inline constexpr size_t kMaxBufferedOutputBytes = 64 * 1024;
inline constexpr size_t kMaxDirectOutputBytes = 16 * 1024 * 1024;
inline constexpr size_t kMaxOutstandingRequests = 4096;
inline constexpr size_t kMaxListEntries = 4096;
// Large enough for any valid message of either direction.
inline constexpr size_t kMaxMessageBytes = 68 * 1024;

enum class MessageType : uint32_t
{
    // client to host, on a handle connection
    Open = 1,
    IoControl = 2,
    Cancel = 3,
    Close = 4,
    AttachAudioRing = 5,
    // client to host, on a discovery connection
    DiscoveryHello = 20,
    ListInterfaces = 21,
    ListUsbDevices = 22,
    RegisterInterfaceNotification = 23,
    RegisterHandleNotification = 24,
    UnregisterNotification = 25,
    // host to client
    Opened = 101,
    Pending = 102,
    Completed = 103,
    Closed = 104,
    Reply = 120,
    DeviceEvent = 121,
};

// The transfer method in the low two bits of an I/O control code. Out-direct
// requests carry their output buffer as a shared-memory descriptor.
inline constexpr uint32_t kMethodOutDirect = 2;
constexpr bool isOutDirect(uint32_t ioControlCode) { return (ioControlCode & 3u) == kMethodOutDirect; }
// An out-direct request with an output carries exactly one descriptor; every
// other message carries none.
constexpr bool carriesDescriptor(uint32_t ioControlCode, uint32_t outputLength)
{
    return isOutDirect(ioControlCode) && outputLength > 0;
}

// Device events, numbered as the system's device-change events.
enum class DeviceEventType : uint32_t
{
    Arrival = 0x8000,
    QueryRemove = 0x8001,
    QueryRemoveFailed = 0x8002,
    RemovePending = 0x8003,
    RemoveComplete = 0x8004,
};

enum class DeviceEventSource : uint32_t
{
    Interface = 5,
    Handle = 6,
};

// ---- messages ----

struct OpenMessage
{
    std::string interfacePath; // "\\?\usb#vid_xxxx&pid_yyyy#<uid>#{guid}"
    std::string fileName;      // what follows the path: "\audio", or empty
};

struct IoControlMessage
{
    uint32_t tag = 0;
    uint32_t ioControlCode = 0;
    uint32_t outputLength = 0;
    // Out-direct: where the output buffer starts in the descriptor's memory.
    uint64_t sharedOffset = 0;
    std::span<const uint8_t> input; // points into the received packet
};

struct CancelMessage
{
    uint32_t tag = 0;
    bool all = false; // every request of the handle
};

// Sets up the handle's audio ring (AudioRing.h): one descriptor, a memfd of
// kAudioRingBytes. Answered with Completed of the same tag, at once.
struct AttachAudioRingMessage
{
    uint32_t tag = 0;
};

struct OpenedMessage
{
    int32_t status = 0; // the driver's create status
    uint64_t handleId = 0;
};

struct PendingMessage
{
    uint32_t tag = 0;
};

struct CompletedMessage
{
    uint32_t tag = 0;
    int32_t status = 0;
    bool atOnce = false; // completed before the driver's dispatch returned
    uint64_t information = 0;
    // Buffered requests: the first information bytes of the output. Out-direct
    // requests carry none (the client sees the shared memory).
    std::span<const uint8_t> output;
};

struct DiscoveryHelloMessage
{
    uint32_t version = kProtocolVersion;
};

struct ListInterfacesMessage
{
    uint32_t tag = 0;
    std::string interfaceClass; // braced text, any case
};

struct ListUsbDevicesMessage
{
    uint32_t tag = 0;
};

struct RegisterInterfaceNotificationMessage
{
    uint32_t tag = 0;
    uint64_t notificationId = 0;
    std::string interfaceClass;
};

struct RegisterHandleNotificationMessage
{
    uint32_t tag = 0;
    uint64_t notificationId = 0;
    uint64_t handleId = 0;
};

struct UnregisterNotificationMessage
{
    uint32_t tag = 0;
    uint64_t notificationId = 0;
};

// The answer to every discovery request: a status and a list of texts (the
// interface paths; for USB devices two texts per device, hardware id then
// location path).
struct ReplyMessage
{
    uint32_t tag = 0;
    int32_t status = 0;
    std::vector<std::string> texts;
};

struct DeviceEventMessage
{
    DeviceEventType type = DeviceEventType::Arrival;
    DeviceEventSource source = DeviceEventSource::Interface;
    uint64_t notificationId = 0;
    uint64_t handleId = 0;     // handle events
    std::string interfacePath; // the interface's path (handle events: the path the handle was opened on)
};

// ---- encoding ----
// Each encoder replaces the contents of `out` with the message.

void encode(const OpenMessage& message, std::vector<uint8_t>& out);
void encode(const IoControlMessage& message, std::vector<uint8_t>& out);
void encode(const CancelMessage& message, std::vector<uint8_t>& out);
void encodeClose(std::vector<uint8_t>& out);
void encode(const AttachAudioRingMessage& message, std::vector<uint8_t>& out);
void encode(const OpenedMessage& message, std::vector<uint8_t>& out);
void encode(const PendingMessage& message, std::vector<uint8_t>& out);
void encode(const CompletedMessage& message, std::vector<uint8_t>& out);
void encodeClosed(std::vector<uint8_t>& out);
void encode(const DiscoveryHelloMessage& message, std::vector<uint8_t>& out);
void encode(const ListInterfacesMessage& message, std::vector<uint8_t>& out);
void encode(const ListUsbDevicesMessage& message, std::vector<uint8_t>& out);
void encode(const RegisterInterfaceNotificationMessage& message, std::vector<uint8_t>& out);
void encode(const RegisterHandleNotificationMessage& message, std::vector<uint8_t>& out);
void encode(const UnregisterNotificationMessage& message, std::vector<uint8_t>& out);
void encode(const ReplyMessage& message, std::vector<uint8_t>& out);
void encode(const DeviceEventMessage& message, std::vector<uint8_t>& out);

// ---- decoding ----
// The type of a packet; none when it is shorter than a type.
std::optional<MessageType> messageTypeOf(std::span<const uint8_t> packet);

// Each decoder checks the packet's type, every length against the packet and
// the limits above, and that nothing follows the last field. On failure it
// says why in `error` and returns false; spans point into the packet.
bool decode(std::span<const uint8_t> packet, OpenMessage& message, std::string& error);
bool decode(std::span<const uint8_t> packet, IoControlMessage& message, std::string& error);
bool decode(std::span<const uint8_t> packet, CancelMessage& message, std::string& error);
bool decodeClose(std::span<const uint8_t> packet, std::string& error);
bool decode(std::span<const uint8_t> packet, AttachAudioRingMessage& message, std::string& error);
bool decode(std::span<const uint8_t> packet, OpenedMessage& message, std::string& error);
bool decode(std::span<const uint8_t> packet, PendingMessage& message, std::string& error);
bool decode(std::span<const uint8_t> packet, CompletedMessage& message, std::string& error);
bool decodeClosed(std::span<const uint8_t> packet, std::string& error);
bool decode(std::span<const uint8_t> packet, DiscoveryHelloMessage& message, std::string& error);
bool decode(std::span<const uint8_t> packet, ListInterfacesMessage& message, std::string& error);
bool decode(std::span<const uint8_t> packet, ListUsbDevicesMessage& message, std::string& error);
bool decode(std::span<const uint8_t> packet, RegisterInterfaceNotificationMessage& message, std::string& error);
bool decode(std::span<const uint8_t> packet, RegisterHandleNotificationMessage& message, std::string& error);
bool decode(std::span<const uint8_t> packet, UnregisterNotificationMessage& message, std::string& error);
bool decode(std::span<const uint8_t> packet, ReplyMessage& message, std::string& error);
bool decode(std::span<const uint8_t> packet, DeviceEventMessage& message, std::string& error);

// The name of a message type for log lines ("IoControl"; "unknown" otherwise).
std::string_view messageTypeName(uint32_t type);
} // namespace wire
} // namespace linqora::driverhost
