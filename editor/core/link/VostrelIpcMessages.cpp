/*
 * Turns the engine protocol's messages into frame payloads and back. An encode() chains puts on a
 * MessageWriter, whose constructor writes the type first; a decode() that has fields wraps the
 * payload in an IpcMemoryBlock, skips the type unchecked and reads the fields in the order
 * encode() wrote them. No table holds the layout, so a field added, moved or widened on one side
 * must change on the other, and in the peers too. Decoding reports no failure: what a short
 * message lacks comes out as zeros or cut text.
 */
#include "editor/core/link/VostrelIpcMessages.h"

#include "foundation/ProductTypes.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace linqora::editor_link
{
namespace VostrelIpcMessages
{
namespace
{
// Appends fields to a growing byte vector; each put returns the writer so that calls chain. It
// aligns nothing by itself: the padding of fixed records must be put by hand with putZeros().
class MessageWriter
{
public:
    explicit MessageWriter(IpcMessageType type) { putU32(static_cast<uint32_t>(type)); }

    MessageWriter& putU16(uint16_t value) { return putLittleEndian(value, 2); }
    MessageWriter& putU32(uint32_t value) { return putLittleEndian(value, 4); }
    // Negative values travel as two's complement: -1 goes out as FF FF FF FF, and readI32() turns
    // it back into -1.
    MessageWriter& putI32(int32_t value) { return putLittleEndian(static_cast<uint32_t>(value), 4); }
    MessageWriter& putU64(uint64_t value) { return putLittleEndian(value, 8); }
    MessageWriter& putZeros(size_t count)
    {
        bytes.insert(bytes.end(), count, 0);
        return *this;
    }
    // The UTF-8 byte count, not the character count.
    MessageWriter& putString(const juce::String& text)
    {
        // The count leaves out the terminating null, which is not sent; an empty text is just four
        // zero bytes.
        const auto size = text.getNumBytesAsUTF8();
        putU32(static_cast<uint32_t>(size));
        const auto* utf8 = reinterpret_cast<const uint8_t*>(text.toRawUTF8());
        bytes.insert(bytes.end(), utf8, utf8 + size);
        return *this;
    }

    // The block gets its own copy of the bytes, so it outlives the temporary writer of a chained
    // encode().
    juce::MemoryBlock finish() const { return {bytes.data(), bytes.size()}; }

private:
    MessageWriter& putLittleEndian(uint64_t value, int size)
    {
        // Shifting gives the same bytes on any host: 0x1A2B with size 2 goes out as 2B 1A.
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }

    std::vector<uint8_t> bytes;
};
} // namespace

std::string DeviceDescription::toString() const
{
    // The product type is printed twice, as model name and as number; the uid is hexadecimal
    // without a 0x prefix.
    return fmt::format("{}, productType: {}, uid: {:x}, name: {}, numberOfAsyncClients: {}, "
                       "numberOfAudioClients: {}, linqoraProtocolVersion: {}",
                       foundation::getModelName(productType), productType, uid, name.toStdString(), numberOfAsyncClients,
                       numberOfAudioClients, linqoraProtocolVersion);
}

std::string DeviceConnectionData::toString() const
{
    return fmt::format("pluginAsyncPort: {}, rpcAsyncPort: {}, audioPort: {}, audioStreamId: {}", pluginAsyncPort,
                       rpcAsyncPort, audioPort, audioStreamId.toStdString());
}

IpcMemoryBlock::IpcMemoryBlock(const void* data, size_t size)
{
    // A null pointer or a zero size leaves the block empty, so that every number read from it is
    // 0. Otherwise the bytes are copied and the caller's buffer may go.
    if (data != nullptr && size > 0)
    {
        const auto* first = static_cast<const uint8_t*>(data);
        bytes.assign(first, first + size);
    }
}

IpcMemoryBlock::IpcMemoryBlock(const juce::MemoryBlock& message) : IpcMemoryBlock(message.getData(), message.getSize())
{
}

uint32_t IpcMemoryBlock::peekType() const
{
    // Reading from a copy leaves this block's position alone, at the cost of copying the whole
    // message. The copy starts at the current position, so the answer is the type only before
    // anything has been read.
    IpcMemoryBlock copy(*this);
    return copy.readU32();
}

uint64_t IpcMemoryBlock::readLittleEndian(size_t size)
{
    // With 2B 1A left and size 4, available is 2, the value is 0x1A2B and the block ends up empty.
    const size_t available = std::min(size, getRemaining());
    uint64_t value = 0;
    for (size_t i = 0; i < available; ++i)
        value |= static_cast<uint64_t>(bytes[position + i]) << (8 * i);
    // position must never pass bytes.size(): getRemaining() subtracts unsigned numbers and would
    // wrap to a huge count.
    position = available < size ? bytes.size() : position + size;
    return value;
}

uint16_t IpcMemoryBlock::readU16()
{
    return static_cast<uint16_t>(readLittleEndian(2));
}

uint32_t IpcMemoryBlock::readU32()
{
    return static_cast<uint32_t>(readLittleEndian(4));
}

int32_t IpcMemoryBlock::readI32()
{
    return static_cast<int32_t>(readU32());
}

uint64_t IpcMemoryBlock::readU64()
{
    return readLittleEndian(8);
}

juce::String IpcMemoryBlock::readString()
{
    // A count beyond the message is cut at the message's end: a peer cannot
    // make us read, or reserve, more than it actually sent.
    const size_t announced = readU32();
    // With 100 bytes announced and 5 left, the text gets those 5 and any number read after it is
    // 0.
    const size_t count = std::min(announced, getRemaining());
    const auto* text = reinterpret_cast<const char*>(bytes.data() + position);
    position += count;
    return juce::String::fromUTF8(text, static_cast<int>(count));
}

void IpcMemoryBlock::skip(size_t count)
{
    // Cut at the end for the same reason as in readLittleEndian(): position stays within the
    // message.
    position += std::min(count, getRemaining());
}

juce::MemoryBlock IpcProtocolVersionMessage::encode() const
{
    return MessageWriter(type).putU32(version).finish();
}

IpcProtocolVersionMessage IpcProtocolVersionMessage::decode(const juce::MemoryBlock& message)
{
    IpcMemoryBlock reader(message);
    reader.skip(4);
    return {reader.readU32()};
}

template <IpcMessageType Type>
juce::MemoryBlock UidMessage<Type>::encode() const
{
    // The zeros bring the uid to offset 8, its natural alignment; the record is 4 + 4 + 8 = 16
    // bytes.
    return MessageWriter(type).putZeros(4).putU64(uid).finish();
}

template <IpcMessageType Type>
UidMessage<Type> UidMessage<Type>::decode(const juce::MemoryBlock& message)
{
    IpcMemoryBlock reader(message);
    // Passes the type and the four padding bytes together.
    reader.skip(8);
    return {reader.readU64()};
}

// The member definitions are in this source file, so each message type that uses UidMessage needs
// its instantiation here; without it, callers elsewhere do not link.
template struct UidMessage<IpcMessageType::DeviceAttached>;
template struct UidMessage<IpcMessageType::DeviceDetached>;
template struct UidMessage<IpcMessageType::DeviceDescriptionUpdated>;
template struct UidMessage<IpcMessageType::DeviceConnectionRequest>;
template struct UidMessage<IpcMessageType::Heartbeat>;

juce::MemoryBlock DeviceListRequestMessage::encode() const
{
    return MessageWriter(type).finish();
}

DeviceListRequestMessage DeviceListRequestMessage::decode(const juce::MemoryBlock&)
{
    // The request is its type alone, so there is nothing to read.
    return {};
}

juce::MemoryBlock DeviceListMessage::encode() const
{
    MessageWriter writer(type);
    // Packed: the count follows the type at offset 4 without padding. An entry takes 22 bytes plus
    // its name, so 29 for "My unit".
    writer.putU64(devices.size());
    for (const auto& device : devices)
        writer.putU64(device.uid)
            .putI32(device.productType)
            .putString(device.name)
            .putU16(device.linqoraProtocolVersion)
            .putU16(device.numberOfAsyncClients)
            .putU16(device.numberOfAudioClients);
    return writer.finish();
}

DeviceListMessage DeviceListMessage::decode(const juce::MemoryBlock& message)
{
    IpcMemoryBlock reader(message);
    reader.skip(4);
    const uint64_t count = reader.readU64();

    // Every entry takes at least one byte, so a count larger than the entries
    // present ends with the message rather than with the count.
    DeviceListMessage list;
    // The count comes from the peer and can be any 64-bit number, so it only bounds the loop and
    // no space is reserved from it.
    for (uint64_t i = 0; i < count && reader.getRemaining() > 0; ++i)
    {
        DeviceDescription device;
        device.uid = reader.readU64();
        device.productType = reader.readI32();
        device.name = reader.readString();
        device.linqoraProtocolVersion = reader.readU16();
        device.numberOfAsyncClients = reader.readU16();
        device.numberOfAudioClients = reader.readU16();
        // An entry that the message's end cuts short is still added, with zeros for the numbers it
        // lacks.
        list.devices.push_back(std::move(device));
    }
    return list;
}

juce::MemoryBlock DeviceConnectionResponseMessage::encode() const
{
    // Packed: the ports are at offsets 4, 8 and 12, the text's byte count at 16.
    return MessageWriter(type)
        .putI32(data.pluginAsyncPort)
        .putI32(data.rpcAsyncPort)
        .putI32(data.audioPort)
        .putString(data.audioStreamId)
        .finish();
}

DeviceConnectionResponseMessage DeviceConnectionResponseMessage::decode(const juce::MemoryBlock& message)
{
    IpcMemoryBlock reader(message);
    reader.skip(4);
    DeviceConnectionResponseMessage response;
    // A port missing from a short message reads as 0, not as the struct's default of -1.
    response.data.pluginAsyncPort = reader.readI32();
    response.data.rpcAsyncPort = reader.readI32();
    response.data.audioPort = reader.readI32();
    response.data.audioStreamId = reader.readString();
    return response;
}

juce::MemoryBlock NumberOfClientsMessage::encode() const
{
    // The fields end at byte 20; the last four zeros pad the record to 24, a multiple of 8.
    return MessageWriter(type)
        .putZeros(4)
        .putU64(uid)
        .putU16(numberOfAsyncClients)
        .putU16(numberOfAudioClients)
        .putZeros(4)
        .finish();
}

NumberOfClientsMessage NumberOfClientsMessage::decode(const juce::MemoryBlock& message)
{
    IpcMemoryBlock reader(message);
    reader.skip(8);
    NumberOfClientsMessage decoded;
    decoded.uid = reader.readU64();
    decoded.numberOfAsyncClients = reader.readU16();
    decoded.numberOfAudioClients = reader.readU16();
    return decoded;
}

juce::MemoryBlock BufferSizeChangedMessage::encode() const
{
    // Type and size make 8 bytes, so this fixed record needs no padding.
    return MessageWriter(type).putI32(bufferSize).finish();
}

BufferSizeChangedMessage BufferSizeChangedMessage::decode(const juce::MemoryBlock& message)
{
    IpcMemoryBlock reader(message);
    reader.skip(4);
    return {reader.readI32()};
}

juce::MemoryBlock LinqoraProtocolVersionMessage::encode() const
{
    // The version ends at byte 18, hence six zeros to reach 24.
    return MessageWriter(type).putZeros(4).putU64(uid).putU16(version).putZeros(6).finish();
}

LinqoraProtocolVersionMessage LinqoraProtocolVersionMessage::decode(const juce::MemoryBlock& message)
{
    IpcMemoryBlock reader(message);
    reader.skip(8);
    LinqoraProtocolVersionMessage decoded;
    decoded.uid = reader.readU64();
    decoded.version = reader.readU16();
    return decoded;
}

juce::MemoryBlock DeviceOsVersionMessage::encode() const
{
    // A message with a text is packed, so the uid directly follows the type at offset 4, unlike in
    // the fixed records.
    return MessageWriter(type).putU64(uid).putU32(osVersionNumber).putString(osVersion).finish();
}

DeviceOsVersionMessage DeviceOsVersionMessage::decode(const juce::MemoryBlock& message)
{
    IpcMemoryBlock reader(message);
    // Only the type is skipped, as no padding precedes the uid here; skipping 8 would lose the
    // uid's low half.
    reader.skip(4);
    DeviceOsVersionMessage decoded;
    decoded.uid = reader.readU64();
    decoded.osVersionNumber = reader.readU32();
    decoded.osVersion = reader.readString();
    return decoded;
}

juce::MemoryBlock DeviceNameMessage::encode() const
{
    return MessageWriter(type).putU64(uid).putString(name).finish();
}

DeviceNameMessage DeviceNameMessage::decode(const juce::MemoryBlock& message)
{
    IpcMemoryBlock reader(message);
    reader.skip(4);
    DeviceNameMessage decoded;
    decoded.uid = reader.readU64();
    decoded.name = reader.readString();
    return decoded;
}

int engineMasterPortFromEnvironment()
{
    if (const char* text = std::getenv(kEngineMasterPortVariable); text != nullptr)
    {
        char* end = nullptr;
        const long port = std::strtol(text, &end, 10);
        // The whole text must be a number: "46100" is taken, while an empty text, "46100x", "0"
        // and "70000" fall back to the default. A number too large for long is clamped by strtol
        // and fails the range check.
        if (end != text && *end == '\0' && port >= 1 && port <= 65535)
            return static_cast<int>(port);
    }
    return kEngineMasterPort;
}

std::string_view getSlaveStatusName(uint32_t status)
{
    // Indexed by the value of SlaveStatus, so the order must match the enum, and a new status
    // needs its name here and a larger array.
    static constexpr std::array<std::string_view, 6> kNames{"Normal",
                                                            "MeasuringLatency",
                                                            "LatencyMeasurementTimeout",
                                                            "LatencyMeasurementInconsistentResults",
                                                            "LatencyMeasurementResultAboveLimit",
                                                            "IncompatibleFirmwareVersion"};
    // A negative status converted to uint32_t becomes a large number and so gives "unknown" too.
    return status < kNames.size() ? kNames[status] : std::string_view{"unknown"};
}

juce::MemoryBlock SlaveProcessStatusMessage::encode() const
{
    // The status ends at byte 20 and is padded to 24, as in NumberOfClientsMessage.
    return MessageWriter(type).putZeros(4).putU64(uid).putI32(status).putZeros(4).finish();
}

SlaveProcessStatusMessage SlaveProcessStatusMessage::decode(const juce::MemoryBlock& message)
{
    IpcMemoryBlock reader(message);
    reader.skip(8);
    SlaveProcessStatusMessage decoded;
    decoded.uid = reader.readU64();
    decoded.status = reader.readI32();
    return decoded;
}
} // namespace VostrelIpcMessages
} // namespace linqora::editor_link
