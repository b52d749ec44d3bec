#pragma once

// The driver's I/O control contract as both sides see it: the codes, which
// handle kind each one needs, its buffer rules, how it is answered, and the
// byte layout of every record that crosses the boundary. User-mode clients
// (the driver host's client layer, the engine, the ASIO driver, the control
// panel) include this header as the driver does; it depends on nothing but
// the standard library and the shared audio buffer layout.
//
// Everything here is little-endian. A code is built as device type 0x22,
// any access, function 0x800 + n, and its method (buffered, or out-direct for
// the three codes whose output is a buffer the client lends to the driver).

#include "drivers/DriverAudioBuffer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace linqora::driver_interface
{
inline constexpr uint32_t kIoctlDeviceType = 0x22;
inline constexpr uint32_t kIoctlMethodBuffered = 0;
inline constexpr uint32_t kIoctlMethodOutDirect = 2;
inline constexpr uint32_t kIoctlMethodMask = 3;

constexpr uint32_t linqoraIoctlCode(uint32_t function, uint32_t method)
{
    return (kIoctlDeviceType << 16) | (function << 2) | method;
}

constexpr uint32_t ioctlFunction(uint32_t code) { return (code >> 2) & 0xFFF; }
constexpr uint32_t ioctlMethod(uint32_t code) { return code & kIoctlMethodMask; }

// clang-format off
inline constexpr uint32_t IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION              = linqoraIoctlCode(0x800, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME                 = linqoraIoctlCode(0x801, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_PROPERTIES_SET_DEVICE_NAME                 = linqoraIoctlCode(0x802, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_PROPERTIES_GET_DEVICE_OS_VERSION           = linqoraIoctlCode(0x803, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_PROPERTIES_GET_DEVICE_PROTOCOL_VERSIONS    = linqoraIoctlCode(0x804, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_PROPERTIES_GET_UID                         = linqoraIoctlCode(0x805, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_PROPERTIES_GET_DEVICE_STREAMING_ERROR_COUNTER = linqoraIoctlCode(0x806, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_PROPERTIES_GET_FIRMWARE_HAS_ALL_FEATURES   = linqoraIoctlCode(0x807, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID                  = linqoraIoctlCode(0x808, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_AUDIO_START                                = linqoraIoctlCode(0x809, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_AUDIO_STOP                                 = linqoraIoctlCode(0x80A, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_AUDIO_CREATE_BUFFER                        = linqoraIoctlCode(0x80B, kIoctlMethodOutDirect);
inline constexpr uint32_t IOCTL_LQ_AUDIO_ARM_CALLBACK                         = linqoraIoctlCode(0x80C, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_AUDIO_GET_STATISTICS                       = linqoraIoctlCode(0x80D, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK                  = linqoraIoctlCode(0x80E, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION            = linqoraIoctlCode(0x80F, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_BIT_DEPTH         = linqoraIoctlCode(0x810, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_BIT_DEPTH        = linqoraIoctlCode(0x811, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_CHANNEL_MAP       = linqoraIoctlCode(0x812, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_CHANNEL_MAP      = linqoraIoctlCode(0x813, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS         = linqoraIoctlCode(0x814, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS            = linqoraIoctlCode(0x815, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_LEVELS           = linqoraIoctlCode(0x816, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER                 = linqoraIoctlCode(0x817, kIoctlMethodOutDirect);
inline constexpr uint32_t IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER                = linqoraIoctlCode(0x818, kIoctlMethodOutDirect);
inline constexpr uint32_t IOCTL_LQ_ASYNC_READ                                 = linqoraIoctlCode(0x819, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_ASYNC_WRITE                                = linqoraIoctlCode(0x81A, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS               = linqoraIoctlCode(0x81B, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS              = linqoraIoctlCode(0x81C, kIoctlMethodBuffered);
inline constexpr uint32_t IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE              = linqoraIoctlCode(0x81D, kIoctlMethodBuffered);
// clang-format on

inline constexpr uint32_t kFirstLinqoraIoctl = IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION;
inline constexpr uint32_t kLastLinqoraIoctl = IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE;

static_assert(IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION == 0x222000);
static_assert(IOCTL_LQ_AUDIO_CREATE_BUFFER == 0x22202E);
static_assert(IOCTL_LQ_AUDIO_ARM_CALLBACK == 0x222030);
static_assert(IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER == 0x22205E);
static_assert(IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER == 0x222062);
static_assert(IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE == 0x222074);

// ---- records ----

// Output of GET_DRIVER_VERSION: the version text, zero-terminated.
inline constexpr size_t kDriverVersionBytes = 24;
// Input of SET_DEVICE_NAME and output of GET_DEVICE_NAME: the unit's name as
// the unit keeps it (zero-terminated and zero-filled by the clients).
inline constexpr size_t kDeviceNameBytes = 32;

// Output of GET_DEVICE_OS_VERSION.
struct DeviceOsVersionRecord
{
    uint32_t version;    // the decimal number of the unit's first four version characters
    char text[12];       // the unit's version characters 4..15, as received
    uint8_t terminator;  // 0
    uint8_t unused[3];   // not written
};

// Output of GET_DEVICE_PROTOCOL_VERSIONS (the unit sends both big-endian).
struct ProtocolVersionsRecord
{
    uint16_t familyProtocolVersion;
    uint16_t asyncHeaderVersion;
};

// Output of AUDIO_GET_FIRMWARE_USB_ERRORS: the unit's six counters.
struct FirmwareUsbErrorsRecord
{
    uint32_t counters[6];
};

// Input of AUDIO_START.
struct AudioStartRecord
{
    uint32_t bufferFrames;   // frames per DriverAudioBuffer: 32..512, a whole number of 32-frame chunks
    uint32_t audioThreadId;  // the client's audio thread (raised to priority 31), or 0
};

inline constexpr uint32_t kAudioStartMinFrames = 32;
inline constexpr uint32_t kAudioStartMaxFrames = 512;
// The driver mixes in chunks of this many frames; a period must be a whole
// number of them, or its buffers would never complete.
inline constexpr uint32_t kAudioStartFrameGranularity = 32;

constexpr bool isValidAudioBufferFrames(uint32_t frames)
{
    return frames - kAudioStartMinFrames <= kAudioStartMaxFrames - kAudioStartMinFrames
           && frames % kAudioStartFrameGranularity == 0;
}

// Output of AUDIO_GET_STATISTICS.
struct AudioStatisticsRecord
{
    uint32_t missedBuffers;   // this client's output buffers not ready in time
    uint32_t unused;          // not written
    uint64_t skippedBuffers;  // this client's ready buffers dropped to catch up
    uint64_t outputStarvedCount;
    uint64_t inputSlotMissCount;
    uint64_t outputMissCount;
    // Ring fills in entries, taken when the request is answered.
    uint64_t idleOutputFill;
    uint64_t readyOutputFill;
    uint64_t busyOutputFill;
    uint64_t freeInputFill;
    uint64_t busyInputFill;
};

// Input of AUDIO_SETTINGS_SET_STREAM_SETTINGS. A channel-map entry is one of
// the unit's channel identifiers, 255 an empty place, 254 a filler place.
// The bit depths follow the maps in stream order: the stream from the unit
// first, as the clients fill it.
struct StreamSettingsRecord
{
    uint8_t inputChannelMap[8];   // from the unit
    uint8_t outputChannelMap[8];  // to the unit
    uint32_t inputBitDepth;       // 16 or 24
    uint32_t outputBitDepth;      // 16 or 24
};

// Input of ASYNC_READ and ASYNC_WRITE.
struct AsyncRequestRecord
{
    int16_t transferIndex;  // the index the transfer was created under, 0..127
    uint8_t unused1[6];
    uint32_t byteCount;     // at most kAsyncTransferBytes
    uint32_t unused2;
};

inline constexpr size_t kAsyncTransferBytes = 8192;
inline constexpr int kAsyncMaxTransfersPerDirection = 128;

// Input of SETTINGS_SET_PERFORMANCE_MODE.
struct PerformanceModeRecord
{
    int32_t msPerTransfer;  // 1..5
    int32_t numTransfers;   // 2..4
};

// Outputs of AUDIO_SETTINGS_GET_INPUT_LEVELS / GET_OUTPUT_LEVELS: one peak per
// channel slot, sized for the largest unit (42 in, 12 out).
struct AudioInputLevelsRecord
{
    uint32_t levels[kDriverAudioMaxInputs];
};
struct AudioOutputLevelsRecord
{
    uint32_t levels[kDriverAudioMaxOutputs];
};

static_assert(std::is_standard_layout_v<DeviceOsVersionRecord> && sizeof(DeviceOsVersionRecord) == 20);
static_assert(offsetof(DeviceOsVersionRecord, text) == 4 && offsetof(DeviceOsVersionRecord, terminator) == 16);
static_assert(sizeof(ProtocolVersionsRecord) == 4);
static_assert(sizeof(FirmwareUsbErrorsRecord) == 24);
static_assert(sizeof(AudioStartRecord) == 8 && offsetof(AudioStartRecord, audioThreadId) == 4);
static_assert(sizeof(AudioStatisticsRecord) == 80);
static_assert(offsetof(AudioStatisticsRecord, skippedBuffers) == 8);
static_assert(offsetof(AudioStatisticsRecord, outputStarvedCount) == 16);
static_assert(offsetof(AudioStatisticsRecord, idleOutputFill) == 40);
static_assert(offsetof(AudioStatisticsRecord, busyInputFill) == 72);
static_assert(sizeof(StreamSettingsRecord) == 24);
static_assert(offsetof(StreamSettingsRecord, outputChannelMap) == 8);
static_assert(offsetof(StreamSettingsRecord, inputBitDepth) == 16);
static_assert(offsetof(StreamSettingsRecord, outputBitDepth) == 20);
static_assert(sizeof(AsyncRequestRecord) == 16 && offsetof(AsyncRequestRecord, byteCount) == 8);
static_assert(sizeof(PerformanceModeRecord) == 8);
static_assert(sizeof(AudioInputLevelsRecord) == 168 && sizeof(AudioOutputLevelsRecord) == 48);

// ---- the contract of each code ----

// Which handle a code needs. Any: the handler uses only the unit, whatever
// the kind of the handle it came on.
enum class IoctlHandle : uint8_t
{
    Any,
    Audio,
    Async,
    UsbMessages
};

// A buffer rule: none (not looked at), exactly n bytes, or at least n bytes
// of which the first n are used.
struct IoctlBufferRule
{
    enum Kind : uint8_t
    {
        None,
        Exactly,
        AtLeast
    };
    Kind kind = None;
    uint32_t bytes = 0;

    constexpr bool accepts(size_t length) const
    {
        return kind == None || (kind == Exactly ? length == bytes : length >= bytes);
    }
};

// How a request of the code ends.
enum class IoctlAnswer : uint8_t
{
    AtOnce,             // completed by the dispatch with its output bytes
    CompletionRecord,   // pending; completed later with success, 16 bytes and a CompletionRecord
    StaysPending,       // held for the life of the buffer it lends to the driver
    UsbMessage,         // pending until the next message: 4 bytes, the message code
    AlwaysFails
};

struct IoctlContract
{
    uint32_t code;
    std::string_view name;
    IoctlHandle handle;
    IoctlBufferRule input;
    IoctlBufferRule output;
    IoctlAnswer answer;
    uint32_t answerBytes;  // output bytes of a successful answer
};

namespace ioctl_rules
{
inline constexpr IoctlBufferRule none{};
constexpr IoctlBufferRule exactly(uint32_t n) { return {IoctlBufferRule::Exactly, n}; }
constexpr IoctlBufferRule atLeast(uint32_t n) { return {IoctlBufferRule::AtLeast, n}; }
} // namespace ioctl_rules

inline constexpr uint32_t kCompletionRecordBytes = sizeof(CompletionRecord);
inline constexpr uint32_t kUsbMessageBytes = 4;

// clang-format off
inline constexpr std::array<IoctlContract, 30> kIoctlContracts = [] {
    using namespace ioctl_rules;
    using H = IoctlHandle;
    using A = IoctlAnswer;
    constexpr uint32_t rec = kCompletionRecordBytes;
    return std::array<IoctlContract, 30>{{
        {IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION, "IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION", H::Any, none, atLeast(24), A::AtOnce, 24},
        {IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME, "IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME", H::Any, none, atLeast(32), A::AtOnce, 32},
        {IOCTL_LQ_PROPERTIES_SET_DEVICE_NAME, "IOCTL_LQ_PROPERTIES_SET_DEVICE_NAME", H::Any, atLeast(32), none, A::AtOnce, 0},
        {IOCTL_LQ_PROPERTIES_GET_DEVICE_OS_VERSION, "IOCTL_LQ_PROPERTIES_GET_DEVICE_OS_VERSION", H::Any, none, atLeast(20), A::AtOnce, 20},
        {IOCTL_LQ_PROPERTIES_GET_DEVICE_PROTOCOL_VERSIONS, "IOCTL_LQ_PROPERTIES_GET_DEVICE_PROTOCOL_VERSIONS", H::Any, none, atLeast(4), A::AtOnce, 4},
        {IOCTL_LQ_PROPERTIES_GET_UID, "IOCTL_LQ_PROPERTIES_GET_UID", H::Any, none, atLeast(8), A::AtOnce, 8},
        {IOCTL_LQ_PROPERTIES_GET_DEVICE_STREAMING_ERROR_COUNTER, "IOCTL_LQ_PROPERTIES_GET_DEVICE_STREAMING_ERROR_COUNTER", H::Any, none, atLeast(4), A::AtOnce, 4},
        {IOCTL_LQ_PROPERTIES_GET_FIRMWARE_HAS_ALL_FEATURES, "IOCTL_LQ_PROPERTIES_GET_FIRMWARE_HAS_ALL_FEATURES", H::Any, none, none, A::AlwaysFails, 0},
        {IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID, "IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID", H::Any, none, atLeast(4), A::AtOnce, 4},
        {IOCTL_LQ_AUDIO_START, "IOCTL_LQ_AUDIO_START", H::Audio, exactly(8), none, A::AtOnce, 0},
        {IOCTL_LQ_AUDIO_STOP, "IOCTL_LQ_AUDIO_STOP", H::Audio, none, exactly(rec), A::CompletionRecord, rec},
        {IOCTL_LQ_AUDIO_CREATE_BUFFER, "IOCTL_LQ_AUDIO_CREATE_BUFFER", H::Audio, none, exactly(static_cast<uint32_t>(kDriverAudioBufferSize)), A::StaysPending, 0},
        {IOCTL_LQ_AUDIO_ARM_CALLBACK, "IOCTL_LQ_AUDIO_ARM_CALLBACK", H::Audio, exactly(1), exactly(rec), A::CompletionRecord, rec},
        {IOCTL_LQ_AUDIO_GET_STATISTICS, "IOCTL_LQ_AUDIO_GET_STATISTICS", H::Audio, none, exactly(80), A::AtOnce, 80},
        {IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, "IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK", H::UsbMessages, none, exactly(kUsbMessageBytes), A::UsbMessage, kUsbMessageBytes},
        {IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION, "IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION", H::UsbMessages, none, none, A::AtOnce, 0},
        {IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_BIT_DEPTH, "IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_BIT_DEPTH", H::Any, none, exactly(4), A::AtOnce, 4},
        {IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_BIT_DEPTH, "IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_BIT_DEPTH", H::Any, none, exactly(4), A::AtOnce, 4},
        {IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_CHANNEL_MAP, "IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_CHANNEL_MAP", H::Any, none, exactly(8), A::AtOnce, 8},
        {IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_CHANNEL_MAP, "IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_CHANNEL_MAP", H::Any, none, exactly(8), A::AtOnce, 8},
        {IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, "IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS", H::Any, atLeast(24), exactly(rec), A::CompletionRecord, rec},
        {IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS, "IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS", H::Any, none, exactly(168), A::AtOnce, 168},
        {IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_LEVELS, "IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_LEVELS", H::Any, none, exactly(48), A::AtOnce, 48},
        {IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER, "IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER", H::Async, none, exactly(static_cast<uint32_t>(kAsyncTransferBytes)), A::StaysPending, 0},
        {IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER, "IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER", H::Async, none, exactly(static_cast<uint32_t>(kAsyncTransferBytes)), A::StaysPending, 0},
        {IOCTL_LQ_ASYNC_READ, "IOCTL_LQ_ASYNC_READ", H::Async, exactly(16), exactly(rec), A::CompletionRecord, rec},
        {IOCTL_LQ_ASYNC_WRITE, "IOCTL_LQ_ASYNC_WRITE", H::Async, exactly(16), exactly(rec), A::CompletionRecord, rec},
        {IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS, "IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS", H::Any, none, exactly(rec), A::CompletionRecord, rec},
        {IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS, "IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS", H::Any, none, exactly(24), A::AtOnce, 24},
        {IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE, "IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE", H::Any, atLeast(8), none, A::AtOnce, 0},
    }};
}();
// clang-format on

// The contract of a code; none for a code outside the interface or with other
// method bits than its function has.
constexpr const IoctlContract* findIoctlContract(uint32_t code)
{
    if (code < kFirstLinqoraIoctl || code > (kLastLinqoraIoctl | kIoctlMethodMask))
        return nullptr;
    const uint32_t index = ioctlFunction(code) - ioctlFunction(kFirstLinqoraIoctl);
    if (index >= kIoctlContracts.size())
        return nullptr;
    const IoctlContract& contract = kIoctlContracts[index];
    return contract.code == code ? &contract : nullptr;
}

// The code's name, for logs; "unknown" for a code outside the interface.
constexpr std::string_view ioctlName(uint32_t code)
{
    const IoctlContract* contract = findIoctlContract(code);
    return contract != nullptr ? contract->name : std::string_view("unknown");
}

static_assert([] {
    for (size_t i = 0; i < kIoctlContracts.size(); ++i)
        if (ioctlFunction(kIoctlContracts[i].code) != 0x800 + i)
            return false;
    return true;
}());
static_assert(findIoctlContract(0x22202C) == nullptr);  // CREATE_BUFFER with buffered method bits
static_assert(findIoctlContract(0x222078) == nullptr);
static_assert(findIoctlContract(IOCTL_LQ_ASYNC_WRITE)->handle == IoctlHandle::Async);

// The message codes of USB_MESSAGES_ARM_CALLBACK's 4-byte answer.
enum class UsbMessageCode : uint32_t
{
    OtherClientAttached = 0,
    OtherClientDetached = 1,
    WakeupFromSleepMode = 2,
    LatencyChanged = 3,
    SampleRateChanged = 4,
    ChannelMapChanged = 5,
    DeviceNameChanged = 6,
    DeviceStopped = 7
};
} // namespace linqora::driver_interface
