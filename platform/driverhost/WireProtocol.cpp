/*
 * Turns the driver host's messages into byte packets and back. Each encoder builds a Writer, which
 * empties the output buffer and writes the 32-bit type, then appends the fields in wire order.
 * Each decoder runs a Reader over the packet in that same order, starting with the type and
 * finishing with a check that no byte is left over. The first failed step records its reason in
 * the caller's error text and stops the decode. Encoder and decoder share no field table, so a
 * change to one message's layout must be made in both.
 */
#include "platform/driverhost/WireProtocol.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace linqora::driverhost
{
namespace wire
{
namespace
{
// Appends fields to a buffer the caller owns, low byte first through shifts, so the packet does
// not depend on the machine's byte order. It holds only a reference, so the buffer must outlive
// it. Nothing here enforces the protocol's size limits; the decoders do that.
class Writer
{
public:
    // Clearing first lets a caller reuse one buffer for many messages. It also means that a
    // message's spans must not point into this buffer, since their bytes would be gone before they
    // are copied.
    Writer(std::vector<uint8_t>& out, MessageType type) : out_(out)
    {
        out_.clear();
        u32(static_cast<uint32_t>(type));
    }

    void u16(uint16_t value)
    {
        // 0x1234 goes out as 0x34, then 0x12; the wider integers follow the same pattern.
        for (int i = 0; i < 2; ++i)
            out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void u32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void u64(uint64_t value)
    {
        for (int i = 0; i < 8; ++i)
            out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void bytes(std::span<const uint8_t> data) { out_.insert(out_.end(), data.begin(), data.end()); }
    void text(std::string_view data)
    {
        out_.insert(out_.end(), reinterpret_cast<const uint8_t*>(data.data()),
                    reinterpret_cast<const uint8_t*>(data.data()) + data.size());
    }
    // A text of at most 65,535 bytes after its 16-bit length.
    void shortText(std::string_view data)
    {
        // The length is cut before it is narrowed, and the same cut length is used for the text,
        // so prefix and bytes agree. A text of 70,000 bytes goes out as 65,535.
        const size_t length = std::min<size_t>(data.size(), 0xFFFF);
        u16(static_cast<uint16_t>(length));
        text(data.substr(0, length));
    }
    // Exactly the fixed number of bytes (padded with zeros, cut when longer).
    void fixedText(std::string_view data, size_t size)
    {
        // No length is written, so the reader must know the size. Cutting here also keeps the
        // padding count, size - used, from wrapping below zero.
        const size_t used = std::min(data.size(), size);
        text(data.substr(0, used));
        out_.insert(out_.end(), size - used, 0);
    }

private:
    std::vector<uint8_t>& out_;
};

// A cursor over one packet. Reads check the remaining bytes before they touch the data, and
// advance the position only on success. It views the packet without copying, so the packet must
// outlive the reader and any span taken from it.
class Reader
{
public:
    Reader(std::span<const uint8_t> packet, std::string& error) : data_(packet), error_(error) {}

    // Must be the first read, because the type sits at offset 0 and the fields start at offset 4.
    bool expectType(MessageType type)
    {
        uint32_t value = 0;
        if (!u32(value, "type"))
            return false;
        // A mismatch reports the received value as a number, since it may have no name: type 2
        // given to the Open decoder yields "type 2 where Open belongs".
        if (value != static_cast<uint32_t>(type))
            return fail(fmt::format("type {} where {} belongs", value, messageTypeName(static_cast<uint32_t>(type))));
        return true;
    }

    bool u16(uint16_t& value, const char* field)
    {
        if (!need(2, field))
            return false;
        // Bytes 0x34, 0x12 become 0x34 | 0x1200 = 0x1234. The shift happens in int, hence the cast
        // back.
        value = static_cast<uint16_t>(data_[position_] | (data_[position_ + 1] << 8));
        position_ += 2;
        return true;
    }
    bool u32(uint32_t& value, const char* field)
    {
        if (!need(4, field))
            return false;
        value = 0;
        // Each byte is widened before the shift. Left as a promoted int, a top byte of 0x80 or
        // more would be shifted into the sign bit.
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(data_[position_ + static_cast<size_t>(i)]) << (8 * i);
        position_ += 4;
        return true;
    }
    bool i32(int32_t& value, const char* field)
    {
        uint32_t raw = 0;
        if (!u32(raw, field))
            return false;
        // Keeps the bit pattern, undoing the encoder's cast of a signed status: 0xC0000001 reads
        // back as -1073741823.
        value = static_cast<int32_t>(raw);
        return true;
    }
    bool u64(uint64_t& value, const char* field)
    {
        if (!need(8, field))
            return false;
        value = 0;
        // The widening to 64 bits is essential here, as shifts reach 56 and a 32-bit operand could
        // not take them.
        for (int i = 0; i < 8; ++i)
            value |= static_cast<uint64_t>(data_[position_ + static_cast<size_t>(i)]) << (8 * i);
        position_ += 8;
        return true;
    }
    bool bytes(size_t count, std::span<const uint8_t>& out, const char* field)
    {
        if (!need(count, field))
            return false;
        // Hands out a view into the packet, not a copy; the caller must keep the packet alive
        // while it uses the span.
        out = data_.subspan(position_, count);
        position_ += count;
        return true;
    }
    // A text without zero bytes.
    bool text(size_t count, std::string& out, const char* field)
    {
        std::span<const uint8_t> raw;
        if (!bytes(count, raw, field))
            return false;
        // An embedded zero would make the text look shorter to code that treats it as a C string,
        // so it is refused rather than cut. The output string is left untouched in that case.
        if (std::find(raw.begin(), raw.end(), uint8_t{0}) != raw.end())
            return fail(fmt::format("{} holds a zero byte", field));
        out.assign(reinterpret_cast<const char*>(raw.data()), raw.size());
        return true;
    }
    // The maximum is the caller's own limit for the field and is checked before the text is read.
    // Whether the packet really holds that many bytes is checked separately, by text().
    bool shortText(std::string& out, size_t maximum, const char* field)
    {
        uint16_t length = 0;
        if (!u16(length, field))
            return false;
        if (length > maximum)
            return fail(fmt::format("{} of {} bytes, at most {} allowed", field, length, maximum));
        return text(length, out, field);
    }
    // Call this last. Trailing bytes mean that the two sides disagree about the layout, so they
    // fail the decode instead of being ignored.
    bool end()
    {
        if (position_ != data_.size())
            return fail(fmt::format("{} bytes after the last field", data_.size() - position_));
        return true;
    }
    size_t remaining() const { return data_.size() - position_; }

    // Returns false so that a check can report and leave in one statement. The error text is
    // written only here, so a successful decode leaves the caller's string as it was.
    bool fail(std::string message)
    {
        error_ = std::move(message);
        return false;
    }

private:
    bool need(size_t count, const char* field)
    {
        // Written as a subtraction because position_ + count could overflow for a huge count. The
        // subtraction cannot wrap, since position_ never passes the packet's size. The size
        // reported is that of the whole packet, not of what remains.
        if (data_.size() - position_ < count)
            return fail(fmt::format("the packet ends inside {} ({} bytes)", field, data_.size()));
        return true;
    }

    std::span<const uint8_t> data_;
    // Offset of the next unread byte; it stays between 0 and the packet's size because it moves
    // only after need() has agreed.
    size_t position_ = 0;
    std::string& error_;
};

// Shared by the messages that name an interface class. It takes exactly 38 bytes without a zero
// among them; braces, digits and case are not examined. A shorter class, padded with zeros by
// fixedText, is therefore refused here: 36 bytes without braces arrive with two zeros at the end.
bool interfaceClass(Reader& reader, std::string& out)
{
    return reader.text(kInterfaceClassTextBytes, out, "interface class");
}
} // namespace

// Takes the raw number rather than the enum so that a type straight from a packet can be logged,
// known or not.
std::string_view messageTypeName(uint32_t type)
{
    // The enum has a fixed 32-bit underlying type, so casting an arbitrary value is well defined.
    // With no default label, a value without a case falls through to "unknown" below.
    switch (static_cast<MessageType>(type))
    {
    case MessageType::Open:
        return "Open";
    case MessageType::IoControl:
        return "IoControl";
    case MessageType::Cancel:
        return "Cancel";
    case MessageType::Close:
        return "Close";
    case MessageType::AttachAudioRing:
        return "AttachAudioRing";
    case MessageType::DiscoveryHello:
        return "DiscoveryHello";
    case MessageType::ListInterfaces:
        return "ListInterfaces";
    case MessageType::ListUsbDevices:
        return "ListUsbDevices";
    case MessageType::RegisterInterfaceNotification:
        return "RegisterInterfaceNotification";
    case MessageType::RegisterHandleNotification:
        return "RegisterHandleNotification";
    case MessageType::UnregisterNotification:
        return "UnregisterNotification";
    case MessageType::Opened:
        return "Opened";
    case MessageType::Pending:
        return "Pending";
    case MessageType::Completed:
        return "Completed";
    case MessageType::Closed:
        return "Closed";
    case MessageType::Reply:
        return "Reply";
    case MessageType::DeviceEvent:
        return "DeviceEvent";
    }
    return "unknown";
}

// Peeks at the type so that a caller can choose a decoder; the packet is not consumed, and the
// chosen decoder checks the type again.
std::optional<MessageType> messageTypeOf(std::span<const uint8_t> packet)
{
    if (packet.size() < 4)
        return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(packet[static_cast<size_t>(i)]) << (8 * i);
    // The value is not compared with the known types: a packet that starts with 7 returns a
    // MessageType no enumerator names, so callers need a branch for that.
    return static_cast<MessageType>(value);
}

// ---- encoders ----

void encode(const OpenMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::Open);
    // Both lengths precede both texts in this message, so shortText does not fit. Each length is
    // capped exactly as its text is below. A plain narrowing would wrap, turning a path of 65,546
    // bytes into length 10 and shifting everything after it.
    writer.u16(static_cast<uint16_t>(std::min<size_t>(message.interfacePath.size(), 0xFFFF)));
    writer.u16(static_cast<uint16_t>(std::min<size_t>(message.fileName.size(), 0xFFFF)));
    writer.text(std::string_view(message.interfacePath).substr(0, 0xFFFF));
    writer.text(std::string_view(message.fileName).substr(0, 0xFFFF));
}

void encode(const IoControlMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::IoControl);
    writer.u32(message.tag);
    writer.u32(message.ioControlCode);
    // The input length comes before the output length and the offset, while the input itself goes
    // last. The fixed part is thus 28 bytes, and the input fills the rest of the packet.
    writer.u32(static_cast<uint32_t>(message.input.size()));
    writer.u32(message.outputLength);
    writer.u64(message.sharedOffset);
    writer.bytes(message.input);
}

void encode(const CancelMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::Cancel);
    writer.u32(message.tag);
    // The flag travels as a whole 32-bit word with only bit 0 in use. The tag is written even when
    // all is set, so the layout does not vary.
    writer.u32(message.all ? 1u : 0u);
}

// A message without fields needs no struct, and having none it cannot be an overload of encode.
// The Writer's constructor does all the work, leaving a packet of four bytes.
void encodeClose(std::vector<uint8_t>& out) { Writer writer(out, MessageType::Close); }

void encode(const AttachAudioRingMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::AttachAudioRing);
    writer.u32(message.tag);
}

void encode(const OpenedMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::Opened);
    // The signed status is sent as its unsigned bit pattern and restored by Reader::i32.
    writer.u32(static_cast<uint32_t>(message.status));
    writer.u64(message.handleId);
}

void encode(const PendingMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::Pending);
    writer.u32(message.tag);
}

void encode(const CompletedMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::Completed);
    writer.u32(message.tag);
    writer.u32(static_cast<uint32_t>(message.status));
    writer.u32(message.atOnce ? 1u : 0u);
    writer.u64(message.information);
    // The count is taken from the span, not from information, so the two may differ, as for
    // out-direct requests, which report a byte count but carry no output here.
    writer.u32(static_cast<uint32_t>(message.output.size()));
    writer.bytes(message.output);
}

void encodeClosed(std::vector<uint8_t>& out) { Writer writer(out, MessageType::Closed); }

void encode(const DiscoveryHelloMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::DiscoveryHello);
    writer.u32(message.version);
}

void encode(const ListInterfacesMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::ListInterfaces);
    writer.u32(message.tag);
    // Has no length prefix: the decoder always consumes kInterfaceClassTextBytes at this place.
    writer.fixedText(message.interfaceClass, kInterfaceClassTextBytes);
}

void encode(const ListUsbDevicesMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::ListUsbDevices);
    writer.u32(message.tag);
}

void encode(const RegisterInterfaceNotificationMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::RegisterInterfaceNotification);
    writer.u32(message.tag);
    writer.u64(message.notificationId);
    writer.fixedText(message.interfaceClass, kInterfaceClassTextBytes);
}

void encode(const RegisterHandleNotificationMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::RegisterHandleNotification);
    writer.u32(message.tag);
    writer.u64(message.notificationId);
    writer.u64(message.handleId);
}

void encode(const UnregisterNotificationMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::UnregisterNotification);
    writer.u32(message.tag);
    writer.u64(message.notificationId);
}

void encode(const ReplyMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::Reply);
    writer.u32(message.tag);
    writer.u32(static_cast<uint32_t>(message.status));
    // The count must equal the number of texts that follow, because the decoder reads exactly that
    // many. An empty list is a valid reply and ends after this field.
    writer.u32(static_cast<uint32_t>(message.texts.size()));
    for (const auto& text : message.texts)
        writer.shortText(text);
}

void encode(const DeviceEventMessage& message, std::vector<uint8_t>& out)
{
    Writer writer(out, MessageType::DeviceEvent);
    // Type and source are sent as their enum numbers, so renumbering either enum changes the wire
    // format.
    writer.u32(static_cast<uint32_t>(message.type));
    writer.u32(static_cast<uint32_t>(message.source));
    writer.u64(message.notificationId);
    writer.u64(message.handleId);
    writer.shortText(message.interfacePath);
}

// ---- decoders ----

bool decode(std::span<const uint8_t> packet, OpenMessage& message, std::string& error)
{
    // The || chain below reads from left to right and stops at the first failure, so its order is
    // the wire order. As in the other decoders, a failure can leave the message partly filled; use
    // it only after true.
    Reader reader(packet, error);
    uint16_t pathLength = 0;
    uint16_t nameLength = 0;
    if (!reader.expectType(MessageType::Open) || !reader.u16(pathLength, "path length") ||
        !reader.u16(nameLength, "file name length"))
        return false;
    // The path is mandatory while the file name may be empty. Both lengths are judged before
    // either text is copied. A path of 100 bytes and a name of 6 need a packet of 4 + 2 + 2 + 100
    // + 6 = 114 bytes.
    if (pathLength == 0 || pathLength > kMaxInterfacePathBytes)
        return reader.fail(fmt::format("interface path of {} bytes, 1 to {} allowed", pathLength,
                                       kMaxInterfacePathBytes));
    if (nameLength > kMaxFileNameBytes)
        return reader.fail(fmt::format("file name of {} bytes, at most {} allowed", nameLength, kMaxFileNameBytes));
    return reader.text(pathLength, message.interfacePath, "interface path") &&
           reader.text(nameLength, message.fileName, "file name") && reader.end();
}

bool decode(std::span<const uint8_t> packet, IoControlMessage& message, std::string& error)
{
    Reader reader(packet, error);
    uint32_t inputLength = 0;
    if (!reader.expectType(MessageType::IoControl) || !reader.u32(message.tag, "tag") ||
        !reader.u32(message.ioControlCode, "code") || !reader.u32(inputLength, "input length") ||
        !reader.u32(message.outputLength, "output length") || !reader.u64(message.sharedOffset, "shared offset"))
        return false;
    if (inputLength > kMaxInputBytes)
        return reader.fail(fmt::format("input of {} bytes, at most {} allowed", inputLength, kMaxInputBytes));
    // The input is the last field, so its length must match the rest of the packet exactly.
    // Checking here names both numbers in the error, where the later reads could only report a
    // short packet or leftover bytes.
    if (inputLength != reader.remaining())
        return reader.fail(fmt::format("input length {} but {} bytes follow", inputLength, reader.remaining()));
    const bool direct = isOutDirect(message.ioControlCode);
    // The limit follows the transfer method in the code's low two bits: 16 MiB for out-direct,
    // whose output lives in shared memory, and 64 KiB for the others, whose output must fit in a
    // Completed packet.
    const size_t outputLimit = direct ? kMaxDirectOutputBytes : kMaxBufferedOutputBytes;
    if (message.outputLength > outputLimit)
        return reader.fail(fmt::format("output of {} bytes, at most {} allowed", message.outputLength, outputLimit));
    // An out-direct code with an output length of 0 also counts as having no shared memory, so its
    // offset must be 0 too. The offset's fit in the client's memory cannot be judged here, as only
    // the packet is known.
    if (!carriesDescriptor(message.ioControlCode, message.outputLength) && message.sharedOffset != 0)
        return reader.fail("a shared offset on a request without shared memory");
    // The input stays a view into the packet, so a request kept beyond the packet's life needs its
    // own copy.
    return reader.bytes(inputLength, message.input, "input") && reader.end();
}

bool decode(std::span<const uint8_t> packet, CancelMessage& message, std::string& error)
{
    Reader reader(packet, error);
    uint32_t flags = 0;
    if (!reader.expectType(MessageType::Cancel) || !reader.u32(message.tag, "tag") || !reader.u32(flags, "flags"))
        return false;
    // Refuses bits without a meaning, so a flags value of 2 or 3 fails instead of being taken for
    // a plain cancel.
    if ((flags & ~1u) != 0)
        return reader.fail(fmt::format("unknown cancel flags 0x{:X}", flags));
    message.all = (flags & 1u) != 0;
    return reader.end();
}

bool decodeClose(std::span<const uint8_t> packet, std::string& error)
{
    Reader reader(packet, error);
    return reader.expectType(MessageType::Close) && reader.end();
}

bool decode(std::span<const uint8_t> packet, AttachAudioRingMessage& message, std::string& error)
{
    Reader reader(packet, error);
    return reader.expectType(MessageType::AttachAudioRing) && reader.u32(message.tag, "tag") && reader.end();
}

bool decode(std::span<const uint8_t> packet, OpenedMessage& message, std::string& error)
{
    Reader reader(packet, error);
    return reader.expectType(MessageType::Opened) && reader.i32(message.status, "status") &&
           reader.u64(message.handleId, "handle id") && reader.end();
}

bool decode(std::span<const uint8_t> packet, PendingMessage& message, std::string& error)
{
    Reader reader(packet, error);
    return reader.expectType(MessageType::Pending) && reader.u32(message.tag, "tag") && reader.end();
}

bool decode(std::span<const uint8_t> packet, CompletedMessage& message, std::string& error)
{
    Reader reader(packet, error);
    uint32_t flags = 0;
    uint32_t outputLength = 0;
    if (!reader.expectType(MessageType::Completed) || !reader.u32(message.tag, "tag") ||
        !reader.i32(message.status, "status") || !reader.u32(flags, "flags") ||
        !reader.u64(message.information, "information") || !reader.u32(outputLength, "output length"))
        return false;
    // Together with the 28 bytes before it, the largest output makes a packet of 65,564 bytes,
    // which stays within kMaxMessageBytes.
    if (outputLength > kMaxBufferedOutputBytes)
        return reader.fail(fmt::format("output of {} bytes", outputLength));
    message.atOnce = (flags & 1u) != 0;
    // The output is a view into the packet; copy it out before the receive buffer is used again.
    return reader.bytes(outputLength, message.output, "output") && reader.end();
}

bool decodeClosed(std::span<const uint8_t> packet, std::string& error)
{
    Reader reader(packet, error);
    return reader.expectType(MessageType::Closed) && reader.end();
}

bool decode(std::span<const uint8_t> packet, DiscoveryHelloMessage& message, std::string& error)
{
    Reader reader(packet, error);
    // The version is only read, not compared with kProtocolVersion; accepting or refusing it is
    // left to the caller.
    return reader.expectType(MessageType::DiscoveryHello) && reader.u32(message.version, "version") && reader.end();
}

bool decode(std::span<const uint8_t> packet, ListInterfacesMessage& message, std::string& error)
{
    Reader reader(packet, error);
    return reader.expectType(MessageType::ListInterfaces) && reader.u32(message.tag, "tag") &&
           interfaceClass(reader, message.interfaceClass) && reader.end();
}

bool decode(std::span<const uint8_t> packet, ListUsbDevicesMessage& message, std::string& error)
{
    Reader reader(packet, error);
    return reader.expectType(MessageType::ListUsbDevices) && reader.u32(message.tag, "tag") && reader.end();
}

bool decode(std::span<const uint8_t> packet, RegisterInterfaceNotificationMessage& message, std::string& error)
{
    Reader reader(packet, error);
    return reader.expectType(MessageType::RegisterInterfaceNotification) && reader.u32(message.tag, "tag") &&
           reader.u64(message.notificationId, "notification id") && interfaceClass(reader, message.interfaceClass) &&
           reader.end();
}

bool decode(std::span<const uint8_t> packet, RegisterHandleNotificationMessage& message, std::string& error)
{
    Reader reader(packet, error);
    return reader.expectType(MessageType::RegisterHandleNotification) && reader.u32(message.tag, "tag") &&
           reader.u64(message.notificationId, "notification id") && reader.u64(message.handleId, "handle id") &&
           reader.end();
}

bool decode(std::span<const uint8_t> packet, UnregisterNotificationMessage& message, std::string& error)
{
    Reader reader(packet, error);
    return reader.expectType(MessageType::UnregisterNotification) && reader.u32(message.tag, "tag") &&
           reader.u64(message.notificationId, "notification id") && reader.end();
}

bool decode(std::span<const uint8_t> packet, ReplyMessage& message, std::string& error)
{
    Reader reader(packet, error);
    uint32_t count = 0;
    if (!reader.expectType(MessageType::Reply) || !reader.u32(message.tag, "tag") ||
        !reader.i32(message.status, "status") || !reader.u32(count, "count"))
        return false;
    // Bounds the loop before it starts. Even below the limit, each entry needs at least its two
    // length bytes, so a false count fails as soon as the packet runs out.
    if (count > kMaxListEntries)
        return reader.fail(fmt::format("{} entries, at most {} allowed", count, kMaxListEntries));
    // Without this, decoding into a reused message would append to the previous reply's entries.
    message.texts.clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string text;
        // A 16-bit length cannot exceed kMaxMessageBytes (69,632), so for entries the packet's end
        // is the effective bound.
        if (!reader.shortText(text, kMaxMessageBytes, "entry"))
            return false;
        message.texts.push_back(std::move(text));
    }
    return reader.end();
}

bool decode(std::span<const uint8_t> packet, DeviceEventMessage& message, std::string& error)
{
    Reader reader(packet, error);
    uint32_t type = 0;
    uint32_t source = 0;
    if (!reader.expectType(MessageType::DeviceEvent) || !reader.u32(type, "event type") ||
        !reader.u32(source, "event source") || !reader.u64(message.notificationId, "notification id") ||
        !reader.u64(message.handleId, "handle id") ||
        !reader.shortText(message.interfacePath, kMaxInterfacePathBytes, "interface path"))
        return false;
    // The raw numbers are checked before they are cast, so the message's enums only ever receive
    // named values. The range test relies on the event types being contiguous from 0x8000 to
    // 0x8004; 0x8005 is refused. A new type outside that run needs a change here.
    if (type < static_cast<uint32_t>(DeviceEventType::Arrival) ||
        type > static_cast<uint32_t>(DeviceEventType::RemoveComplete))
        return reader.fail(fmt::format("unknown event 0x{:X}", type));
    if (source != static_cast<uint32_t>(DeviceEventSource::Interface) &&
        source != static_cast<uint32_t>(DeviceEventSource::Handle))
        return reader.fail(fmt::format("unknown event source {}", source));
    message.type = static_cast<DeviceEventType>(type);
    message.source = static_cast<DeviceEventSource>(source);
    return reader.end();
}
} // namespace wire
} // namespace linqora::driverhost
