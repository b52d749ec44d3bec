#pragma once

// KmdfDeviceDriver: DeviceDriverIfc on the unit driver. It owns four handles
// to the unit's device interface, one per client kind it uses: a properties
// handle for synchronous reads and the USB message, audio and async clients.
// It forwards the operations to them and turns their callbacks into the
// calls of DeviceDriverIfc::Client: audio between the driver's interleaved
// 32-bit samples and float channel buffers, four USB message kinds, and the
// async client's result codes.
//
// It holds no lock of its own; the float channel buffers are part of the
// object and touched only on the audio thread, so the audio path never
// allocates.

#include "drivers/DriverAudioBuffer.h"
#include "engine/device/DeviceDriverIfc.h"
#include "engine/device/WindowsAsyncClient.h"
#include "engine/device/WindowsAudioClient.h"
#include "engine/device/WindowsUsbMessageClient.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace linqora::engine_device
{
class KmdfDeviceDriver : public DeviceDriverIfc,
                         public WindowsUsbMessageClient::MessageListener,
                         public WindowsAudioClient::Client,
                         public WindowsAsyncClient::Client
{
public:
    static constexpr uint32_t kMaxFrames = driver_interface::kDriverAudioMaxFrames;
    static constexpr uint32_t kMaxInputs = driver_interface::kDriverAudioMaxInputs;
    static constexpr uint32_t kMaxOutputs = driver_interface::kDriverAudioMaxOutputs;

    // Only the device manager builds one, with every handle open.
    KmdfDeviceDriver(win32io::Handle propertiesHandle, std::unique_ptr<WindowsUsbMessageClient> usbMessageClient,
                     std::unique_ptr<WindowsAudioClient> audioClient, std::unique_ptr<WindowsAsyncClient> asyncClient,
                     DeviceId deviceId);
    ~KmdfDeviceDriver() override;
    KmdfDeviceDriver(const KmdfDeviceDriver&) = delete;
    KmdfDeviceDriver& operator=(const KmdfDeviceDriver&) = delete;

    // ---- DeviceDriverIfc ----
    void setClient(DeviceDriverIfc::Client* newClient) override { client = newClient; }
    bool init() override;
    void close() override;
    void closeHandles() override;
    IoResult asyncOpen() override;
    void asyncClose() override;
    IoResult asyncWrite(const void* data, uint32_t length, void* context) override;
    IoResult asyncRead(void* destination, uint32_t length, void* context) override;
    bool abortAsync() override;
    bool isOpenForStreaming() override;
    bool openForStreaming() override;
    bool startStreaming(uint32_t bufferSizeInFrames) override;
    void stopStreaming() override;
    bool isOpen() override;
    std::optional<std::string> getDeviceName() override;
    std::optional<uint32_t> getStreamingErrorCounter() override;
    bool getDeviceOsVersion(uint32_t& number, std::string& text) override;
    std::optional<ProtocolVersions> getProtocolVersions() override;
    std::optional<FirmwareUsbErrors> getFirmwareUsbErrors() override;
    std::optional<AudioStatistics> getAudioStatistics() override;

    // The driver's version text, read on a properties handle (the device
    // manager checks it before it builds a driver object).
    static std::optional<std::string> getDriverVersion(win32io::Handle propertiesHandle);

    DeviceId getDeviceId() const { return deviceId; }

    static IoResult toIoResult(uint32_t asyncClientResult);

private:
    // ---- WindowsUsbMessageClient::MessageListener ----
    void onChannelMapChanged() override;
    void onDeviceNameChanged() override;
    void onWakeupFromSleepMode() override;
    void onLatencyChanged() override;

    // ---- WindowsAudioClient::Client ----
    void onAudioBuffer(uint32_t numFrames, uint32_t numInputs, const int32_t* inputs, uint32_t numOutputs,
                       int32_t* outputs, uint64_t timeStamp, const WindowsAudioClient::PrivateArea& fromDevice,
                       const WindowsAudioClient::PrivateArea& toDevice, uint32_t& gain) override;
    void onRearmFailed(uint32_t bufferIndex, uint32_t error) noexcept override;

    // ---- WindowsAsyncClient::Client ----
    void onReadCompleted(void* context, uint32_t result, uint64_t bytesTransferred) override;
    void onWriteCompleted(void* context, uint32_t result, uint64_t bytesTransferred) override;

    void forwardUsbMessage(DeviceDriverIfc::Client::UsbMessage message);

    DeviceDriverIfc::Client* client = nullptr;
    std::unique_ptr<WindowsUsbMessageClient> usbMessageClient;
    win32io::Handle propertiesHandle = win32io::kInvalidHandleValue;
    std::unique_ptr<WindowsAudioClient> audioClient;
    std::unique_ptr<WindowsAsyncClient> asyncClient;
    DeviceId deviceId = nullptr;
    // Read every 5 s while editors are connected.
    RepeatedCallLog streamingErrorCounterLog{"IOCTL_LQ_PROPERTIES_GET_DEVICE_STREAMING_ERROR_COUNTER"};
    std::array<float*, kMaxInputs> inputChannels{};
    std::array<float*, kMaxOutputs> outputChannels{};
    std::array<std::array<float, kMaxFrames>, kMaxInputs> inputBuffers{};
    std::array<std::array<float, kMaxFrames>, kMaxOutputs> outputBuffers{};
};
} // namespace linqora::engine_device
