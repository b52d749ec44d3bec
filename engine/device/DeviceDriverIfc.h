#pragma once

// DeviceDriverIfc: the engine's access to one opened unit. It streams the
// unit's audio, moves asynchronous data, reports the unit's USB messages and
// reads its properties. Its receiver, DeviceDriverIfc::Client, is called on
// three threads of the driver layer: the audio thread (buffer switches), the
// USB message thread and the async thread (completions). No call reaches the
// client while a lock of the driver layer is held.

#include "engine/device/DeviceId.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linqora::engine_device
{
// Private data that travels with an audio buffer, from or to the unit.
struct PrivateDataInfo
{
    uint8_t* data = nullptr;
    uint32_t size = 0;
};

struct ProtocolVersions
{
    uint16_t familyProtocolVersion = 0;
    uint16_t asyncHeaderVersion = 0;

    friend bool operator==(const ProtocolVersions&, const ProtocolVersions&) = default;
};

// The unit's six firmware USB error counters.
struct FirmwareUsbErrors
{
    std::array<uint32_t, 6> counters{};

    friend bool operator==(const FirmwareUsbErrors&, const FirmwareUsbErrors&) = default;
};

// The first 40 bytes of the driver's 80-byte audio statistics record, as the
// driver wrote them (little-endian).
struct AudioStatistics
{
    uint32_t missedBuffers = 0;
    uint32_t unused = 0;
    uint64_t skippedBuffers = 0;
    uint64_t outputStarvedCount = 0;
    uint64_t inputSlotMissCount = 0;
    uint64_t outputMissCount = 0;
};
static_assert(sizeof(AudioStatistics) == 40);

class DeviceDriverIfc
{
public:
    enum IoResult : uint32_t
    {
        Success = 0,
        Pending = 1,
        InvalidDeviceState = 2,
        InvalidParameter = 3,
        Busy = 4,
        Aborted = 5,
        TransactionTimeout = 6,
        UsbError = 7
    };

    static std::string_view getIoResultName(uint32_t result);

    class Client
    {
    public:
        enum UsbMessage : uint32_t
        {
            USBMSG_OtherClientAttached = 0,
            USBMSG_OtherClientDetached = 1,
            USBMSG_WakeupFromSleepMode = 2,
            USBMSG_LatencyChanged = 3,
            USBMSG_BufferSizeChange = 4,
            USBMSG_SampleRateChanged = 5,
            USBMSG_VostrelChannelMapChanged = 6,
            USBMSG_VostrelDeviceNameChanged = 7
        };

        virtual ~Client() = default;

        // Audio thread. Reads numInputs channels of numFrames frames, fills
        // numOutputs channels; may write up to 2048 bytes at toDevice.data and
        // sets toDevice.size.
        virtual void onIoBufferSwitch(uint32_t numFrames, uint32_t numInputs, const float* const* inputs,
                                      uint32_t numOutputs, float* const* outputs, uint64_t timeStamp,
                                      const PrivateDataInfo& fromDevice, PrivateDataInfo& toDevice) = 0;
        // Audio thread: a buffer could not be handed back to the driver after
        // its switch (error: the system's error number). Must neither block
        // nor log synchronously.
        virtual void onAudioRearmFailed(uint32_t bufferIndex, uint32_t error) noexcept
        {
            (void)bufferIndex;
            (void)error;
        }
        // USB message thread.
        virtual void onUsbMessage(DeviceId deviceId, UsbMessage message) = 0;
        // Async thread; the context names the request.
        virtual void onAsyncReadCompleted(void* context, IoResult result, uint64_t bytesTransferred) = 0;
        virtual void onAsyncWriteCompleted(void* context, IoResult result, uint64_t bytesTransferred) = 0;
    };

    virtual ~DeviceDriverIfc() = default;

    virtual void setClient(Client* client) = 0;
    virtual bool init() = 0;
    virtual void close() = 0;
    virtual void closeHandles() = 0;

    // Asynchronous data; a length is at most 8192 bytes (one transfer buffer).
    virtual IoResult asyncOpen() = 0;
    virtual void asyncClose() = 0;
    virtual IoResult asyncWrite(const void* data, uint32_t length, void* context) = 0;
    virtual IoResult asyncRead(void* destination, uint32_t length, void* context) = 0;
    virtual bool abortAsync() = 0;

    virtual bool isOpenForStreaming() = 0;
    virtual bool openForStreaming() = 0;
    virtual bool startStreaming(uint32_t bufferSizeInFrames) = 0;
    virtual void stopStreaming() = 0;

    virtual bool isOpen() = 0;
    virtual std::optional<std::string> getDeviceName() = 0;
    virtual std::optional<uint32_t> getStreamingErrorCounter() = 0;
    virtual bool getDeviceOsVersion(uint32_t& number, std::string& text) = 0;
    virtual std::optional<ProtocolVersions> getProtocolVersions() = 0;
    virtual std::optional<FirmwareUsbErrors> getFirmwareUsbErrors() = 0;
    virtual std::optional<AudioStatistics> getAudioStatistics() = 0;
};
} // namespace linqora::engine_device
