#pragma once

// The engine message protocol between the master and its peers (editors and
// the engine's own slave processes): the payloads carried in the frames of
// the message connection. Every number is little-endian. Fixed messages are
// the memory image of a record with natural alignment (4 padding bytes before
// a u64, the record padded to a multiple of 8, padding written as zero);
// variable messages are packed. A text is a u32 byte count followed by that
// many bytes of UTF-8.

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace linqora::editor_link
{
namespace VostrelIpcMessages
{
inline constexpr uint32_t kMessageMagic = 0x3ADE68B1;
inline constexpr uint32_t kProtocolVersion = 5;
// The master's message port on 127.0.0.1; the environment variable
// LINQORA_ENGINE_MASTER_PORT may name another one for a whole process tree
// (the master, its slaves and the editors it starts).
inline constexpr int kEngineMasterPort = 46000;
inline constexpr const char* kEngineMasterPortVariable = "LINQORA_ENGINE_MASTER_PORT";

// kEngineMasterPort, or the port that the environment variable names
// (1 to 65535; anything else is ignored).
int engineMasterPortFromEnvironment();

enum class IpcMessageType : uint32_t
{
    IpcProtocolVersion = 1,
    DeviceAttached = 2,
    DeviceDetached = 3,
    DeviceListRequest = 4,
    DeviceList = 5,
    DeviceDescriptionUpdated = 6,
    DeviceConnectionRequest = 7,
    DeviceConnectionResponse = 8,
    NumberOfClients = 9,
    BufferSizeChanged = 10,
    LinqoraProtocolVersion = 11,
    DeviceOsVersion = 12,
    DeviceName = 13,
    Heartbeat = 14,
    SlaveProcessStatus = 15
};

// One unit of the master's device list.
struct DeviceDescription
{
    uint64_t uid = 0;
    int32_t productType = 0;
    juce::String name;
    uint16_t linqoraProtocolVersion = 0;
    uint16_t numberOfAsyncClients = 0;
    uint16_t numberOfAudioClients = 0;

    // "Pembrak, productType: 33, uid: 1a2b, name: My unit, numberOfAsyncClients: 1,
    // numberOfAudioClients: 0, linqoraProtocolVersion: 129"
    std::string toString() const;

    bool operator==(const DeviceDescription&) const = default;
};

// The answer to a connection request. An audioPort below 0 means that the
// unit is not available to this requester.
struct DeviceConnectionData
{
    int32_t pluginAsyncPort = -1;
    int32_t rpcAsyncPort = -1;
    int32_t audioPort = -1;
    juce::String audioStreamId;

    // "pluginAsyncPort: 46010, rpcAsyncPort: 46012, audioPort: 46011, audioStreamId: LQ0x1"
    std::string toString() const;

    bool operator==(const DeviceConnectionData&) const = default;
};

// A received message, read from the front. Each read takes the next bytes;
// when fewer remain than a number needs, the missing high bytes read as zero
// and the block is then empty. A text takes at most the bytes that are left,
// so no read ever goes outside the message.
class IpcMemoryBlock
{
public:
    IpcMemoryBlock() = default;
    IpcMemoryBlock(const void* data, size_t size);
    explicit IpcMemoryBlock(const juce::MemoryBlock& message);

    // The message type, without consuming it.
    uint32_t peekType() const;

    uint16_t readU16();
    uint32_t readU32();
    int32_t readI32();
    uint64_t readU64();
    juce::String readString();
    void skip(size_t count);

    size_t getRemaining() const { return bytes.size() - position; }

private:
    uint64_t readLittleEndian(size_t size);

    std::vector<uint8_t> bytes;
    size_t position = 0;
};

// The messages, one struct each: encode() gives the payload, decode() reads a
// received payload (whose type the caller has checked) by the rules above.

struct IpcProtocolVersionMessage
{
    static constexpr IpcMessageType type = IpcMessageType::IpcProtocolVersion;
    uint32_t version = kProtocolVersion;

    juce::MemoryBlock encode() const;
    static IpcProtocolVersionMessage decode(const juce::MemoryBlock& message);
    bool operator==(const IpcProtocolVersionMessage&) const = default;
};

// The one shape of types 2, 3, 6, 7 and 14: type, four zero bytes, uid.
template <IpcMessageType Type>
struct UidMessage
{
    static constexpr IpcMessageType type = Type;
    uint64_t uid = 0;

    juce::MemoryBlock encode() const;
    static UidMessage decode(const juce::MemoryBlock& message);
    bool operator==(const UidMessage&) const = default;
};

using DeviceAttachedMessage = UidMessage<IpcMessageType::DeviceAttached>;
using DeviceDetachedMessage = UidMessage<IpcMessageType::DeviceDetached>;
using DeviceDescriptionUpdatedMessage = UidMessage<IpcMessageType::DeviceDescriptionUpdated>;
using DeviceConnectionRequestMessage = UidMessage<IpcMessageType::DeviceConnectionRequest>;
using HeartbeatMessage = UidMessage<IpcMessageType::Heartbeat>;

struct DeviceListRequestMessage
{
    static constexpr IpcMessageType type = IpcMessageType::DeviceListRequest;

    juce::MemoryBlock encode() const;
    static DeviceListRequestMessage decode(const juce::MemoryBlock& message);
    bool operator==(const DeviceListRequestMessage&) const = default;
};

struct DeviceListMessage
{
    static constexpr IpcMessageType type = IpcMessageType::DeviceList;
    std::vector<DeviceDescription> devices;

    juce::MemoryBlock encode() const;
    // Reads at most as many entries as the count says and the bytes allow.
    static DeviceListMessage decode(const juce::MemoryBlock& message);
    bool operator==(const DeviceListMessage&) const = default;
};

struct DeviceConnectionResponseMessage
{
    static constexpr IpcMessageType type = IpcMessageType::DeviceConnectionResponse;
    DeviceConnectionData data;

    juce::MemoryBlock encode() const;
    static DeviceConnectionResponseMessage decode(const juce::MemoryBlock& message);
    bool operator==(const DeviceConnectionResponseMessage&) const = default;
};

struct NumberOfClientsMessage
{
    static constexpr IpcMessageType type = IpcMessageType::NumberOfClients;
    uint64_t uid = 0;
    uint16_t numberOfAsyncClients = 0;
    uint16_t numberOfAudioClients = 0;

    juce::MemoryBlock encode() const;
    static NumberOfClientsMessage decode(const juce::MemoryBlock& message);
    bool operator==(const NumberOfClientsMessage&) const = default;
};

struct BufferSizeChangedMessage
{
    static constexpr IpcMessageType type = IpcMessageType::BufferSizeChanged;
    int32_t bufferSize = 0;

    juce::MemoryBlock encode() const;
    static BufferSizeChangedMessage decode(const juce::MemoryBlock& message);
    bool operator==(const BufferSizeChangedMessage&) const = default;
};

struct LinqoraProtocolVersionMessage
{
    static constexpr IpcMessageType type = IpcMessageType::LinqoraProtocolVersion;
    uint64_t uid = 0;
    uint16_t version = 0;

    juce::MemoryBlock encode() const;
    static LinqoraProtocolVersionMessage decode(const juce::MemoryBlock& message);
    bool operator==(const LinqoraProtocolVersionMessage&) const = default;
};

struct DeviceOsVersionMessage
{
    static constexpr IpcMessageType type = IpcMessageType::DeviceOsVersion;
    uint64_t uid = 0;
    uint32_t osVersionNumber = 0;
    juce::String osVersion;

    juce::MemoryBlock encode() const;
    static DeviceOsVersionMessage decode(const juce::MemoryBlock& message);
    bool operator==(const DeviceOsVersionMessage&) const = default;
};

struct DeviceNameMessage
{
    static constexpr IpcMessageType type = IpcMessageType::DeviceName;
    uint64_t uid = 0;
    juce::String name;

    juce::MemoryBlock encode() const;
    static DeviceNameMessage decode(const juce::MemoryBlock& message);
    bool operator==(const DeviceNameMessage&) const = default;
};

// The status a slave reports in SlaveProcessStatusMessage: how its last
// latency measurement went, or why it cannot serve its unit.
enum class SlaveStatus : uint32_t
{
    Normal = 0,
    MeasuringLatency = 1,
    LatencyMeasurementTimeout = 2,
    LatencyMeasurementInconsistentResults = 3,
    LatencyMeasurementResultAboveLimit = 4,
    IncompatibleFirmwareVersion = 5
};

// The status as log lines print it: "Normal" ... "IncompatibleFirmwareVersion",
// "unknown" for any other value.
std::string_view getSlaveStatusName(uint32_t status);

struct SlaveProcessStatusMessage
{
    static constexpr IpcMessageType type = IpcMessageType::SlaveProcessStatus;
    uint64_t uid = 0;
    int32_t status = 0;

    juce::MemoryBlock encode() const;
    static SlaveProcessStatusMessage decode(const juce::MemoryBlock& message);
    bool operator==(const SlaveProcessStatusMessage&) const = default;
};
} // namespace VostrelIpcMessages
} // namespace linqora::editor_link
