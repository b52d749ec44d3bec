#pragma once

// The memory an audio client shares with the driver: one DriverAudioBuffer per
// buffer index, allocated and locked by the client and handed over with
// IOCTL_LQ_AUDIO_CREATE_BUFFER. Both sides read and write it concurrently, so its
// layout is fixed byte for byte; everything in it is little-endian.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace linqora::driver_interface
{
inline constexpr uint32_t kDriverAudioMaxFrames = 512;
inline constexpr uint32_t kDriverAudioMaxInputs = 42;   // the largest input count of any unit
inline constexpr uint32_t kDriverAudioMaxOutputs = 12;  // the largest output count of any unit
inline constexpr uint32_t kDriverAudioPrivateBytes = 2048;
inline constexpr int32_t kDriverAudioUnityGain = 0x7FFFFFFF;  // 2^31 - 1, not 2^31

struct DriverAudioBuffer
{
    // Header, written by the driver when the buffer's period of input is complete.
    uint64_t timeStamp;   // capture time (ns) of the first frame of the last 32-frame block
    uint16_t numFrames;   // the client's period, 32..512
    uint16_t numInputs;   // channels from the unit: the stride of `input`
    uint16_t numOutputs;  // channels to the unit: the stride of `output`
    uint16_t unused;

    int32_t input[kDriverAudioMaxFrames * kDriverAudioMaxInputs];    // driver writes
    int32_t output[kDriverAudioMaxFrames * kDriverAudioMaxOutputs];  // client writes

    uint32_t fromDeviceSize;                        // bytes in fromDevice
    uint8_t fromDevice[kDriverAudioPrivateBytes];   // private data from the unit

    // On delivery: the bytes the unit can take with this buffer; the client lowers
    // it to what it placed in toDevice.
    uint32_t toDeviceSize;
    uint8_t toDevice[kDriverAudioPrivateBytes];     // private data to the unit

    int32_t outputGains[kDriverAudioMaxOutputs];    // per output channel, kDriverAudioUnityGain is 1.0

    // The hand-over point: the client sets 1 after writing the output part; the
    // driver clears it when it takes the buffer.
    uint8_t ready;
    uint8_t padding[7];
};

static_assert(std::is_standard_layout_v<DriverAudioBuffer>);
static_assert(std::is_trivially_copyable_v<DriverAudioBuffer>);
static_assert(sizeof(DriverAudioBuffer) == 114768);
static_assert(offsetof(DriverAudioBuffer, timeStamp) == 0);
static_assert(offsetof(DriverAudioBuffer, numFrames) == 8);
static_assert(offsetof(DriverAudioBuffer, numInputs) == 10);
static_assert(offsetof(DriverAudioBuffer, numOutputs) == 12);
static_assert(offsetof(DriverAudioBuffer, input) == 16);
static_assert(sizeof(DriverAudioBuffer::input) == 86016);
static_assert(offsetof(DriverAudioBuffer, output) == 86032);
static_assert(sizeof(DriverAudioBuffer::output) == 24576);
static_assert(offsetof(DriverAudioBuffer, fromDeviceSize) == 110608);
static_assert(offsetof(DriverAudioBuffer, fromDevice) == 110612);
static_assert(offsetof(DriverAudioBuffer, toDeviceSize) == 112660);
static_assert(offsetof(DriverAudioBuffer, toDevice) == 112664);
static_assert(offsetof(DriverAudioBuffer, outputGains) == 114712);
static_assert(offsetof(DriverAudioBuffer, ready) == 114760);

inline constexpr size_t kDriverAudioBufferSize = sizeof(DriverAudioBuffer);

// The 16-byte answer of every driver request that ends later (apart from the USB
// message arm). The request itself always succeeds with 16 bytes; the outcome is here.
struct CompletionRecord
{
    enum Status : uint32_t
    {
        Success = 0,
        Failed = 1,         // failed, or abandoned when the handle closed
        TransferError = 2,  // asynchronous transfers only: error or cancelled
    };

    uint32_t status;
    uint32_t unused;  // never written by the driver
    uint64_t value;   // bytes moved for asynchronous transfers, otherwise 0
};

static_assert(std::is_standard_layout_v<CompletionRecord>);
static_assert(sizeof(CompletionRecord) == 16);
static_assert(offsetof(CompletionRecord, status) == 0);
static_assert(offsetof(CompletionRecord, value) == 8);
} // namespace linqora::driver_interface
