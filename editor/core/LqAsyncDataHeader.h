#pragma once

#include <cstddef>
#include <cstdint>

namespace linqora::editor_core
{
// The 28-byte header in front of every asynchronous transaction and of every
// chunk of one. Big-endian on the wire; this copy is in host order.
struct LqAsyncDataHeader
{
    static constexpr size_t kWireBytes = 28;
    static constexpr uint8_t kVersion = 2;
    static constexpr uint8_t kConnectionBase = 0xE0;
    static constexpr uint32_t kNoReply = 0xFFFFFFFFu;
    static constexpr uint32_t kCompressedFlag = 0x80000000u;
    static constexpr uint32_t kLengthMask = 0x7FFFFFFFu;

    uint8_t connection = 0;
    uint8_t version = 0;
    uint32_t seqNr = 0;
    uint32_t replySeqNr = 0;
    uint32_t chunkOffset = 0;
    uint8_t cmd = 0;
    uint8_t type = 0;
    uint16_t index = 0;
    uint32_t totalLength = 0; // bit 31: the payload is an lz4 frame
    uint16_t chunkLength = 0;
    uint16_t crc = 0;
    uint16_t reserved = 0;

    // The channel id a connection byte stands for (connection + 32, modulo 256).
    static constexpr uint8_t channelOf(uint8_t connection) noexcept { return static_cast<uint8_t>(connection + 32); }
    uint8_t channel() const noexcept { return channelOf(connection); }
    uint32_t payloadLength() const noexcept { return totalLength & kLengthMask; }
    bool isCompressed() const noexcept { return (totalLength & kCompressedFlag) != 0; }

    // Writes the 28 wire bytes.
    void writeTo(uint8_t* out) const noexcept;
    // Reads 28 wire bytes.
    static LqAsyncDataHeader readFrom(const uint8_t* in) noexcept;

    bool operator==(const LqAsyncDataHeader&) const = default;
};

// The 16-bit byte sum (modulo 65,536) that travels in `crc`.
uint16_t asyncByteSum(const uint8_t* data, size_t length) noexcept;

// Command codes of the transactions.
namespace AsyncCommand
{
inline constexpr uint8_t kRequestsEnabled = 0x00;
inline constexpr uint8_t kWrite = 0x10;
inline constexpr uint8_t kReadRequest = 0x20;
inline constexpr uint8_t kReadResponse = 0x21;
inline constexpr uint8_t kReadFinished = 0x22;
inline constexpr uint8_t kReadRefused = 0x23;
inline constexpr uint8_t kNotification = 0x30;
inline constexpr uint8_t kRealtimeController = 0x32;
inline constexpr uint8_t kNoteEvent = 0x33;
inline constexpr uint8_t kClear = 0x42;
inline constexpr uint8_t kLoad = 0x43;
inline constexpr uint8_t kSave = 0x44;
inline constexpr uint8_t kCopy = 0x45;
inline constexpr uint8_t kTotalRecall = 0x50;
} // namespace AsyncCommand

// The kit commands: header-only transactions on the kit type, their argument
// the slot for a load and a save into a slot, 0 for the others.
enum KitCommand : uint8_t
{
    reloadCommand = 0x40,
    saveCommand = 0x41,
    clearCommand = AsyncCommand::kClear,
    loadCommand = AsyncCommand::kLoad,
    saveToCommand = AsyncCommand::kSave,
};

// Object types that the framework itself sends or asks for; each model
// numbers the rest of its own, among them its total recall image and session
// id, its sound pool and library and their listings, and its pattern
// settings.
namespace AsyncObjectType
{
inline constexpr uint8_t kRealtimeController = 2;
inline constexpr uint8_t kNoteEvent = 3;
inline constexpr uint8_t kSound = 4;
inline constexpr uint8_t kSoundParameter = 5;
inline constexpr uint8_t kSoundSetup = 6;
inline constexpr uint8_t kFxParameter = 8;
inline constexpr uint8_t kKit = 13;
inline constexpr uint8_t kKitParameter = 14;
inline constexpr uint8_t kProjectSettings = 24;
inline constexpr uint8_t kSettingsParameter = 25;
inline constexpr uint8_t kGlobalSampleBankListing = 34;
inline constexpr uint8_t kTotalRecallState = 35;
inline constexpr uint8_t kPatternMute = 37;
} // namespace AsyncObjectType
} // namespace linqora::editor_core
