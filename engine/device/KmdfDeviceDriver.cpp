/*
 * Joins three driver clients (USB messages, audio, async transfers) and a properties handle into
 * one device driver object. Calls go down: streaming and transfer requests pass to the matching
 * client, while most property getters make one synchronous read on the properties handle. Events
 * come up: the constructor registers this object with each client, and the callbacks forward to
 * the object's own client with the device id or a translated result. A missing driver client is a
 * normal state, as after close(), and is answered with false, nullopt or InvalidDeviceState.
 */
#include "engine/device/KmdfDeviceDriver.h"

#include "drivers/IoctlCodes.h"
#include "engine/device/AudioSampleConversion.h"
#include "foundation/VostrelLogger.h"
#include "platform/win32io/Win32Io.h"

#include <algorithm>
#include <cstring>

namespace linqora::engine_device
{
namespace
{
// One synchronous read on the properties handle: it counts only when the
// call succeeds with exactly the record's size.
// With a repeated-call log, a read that keeps failing is logged once.
bool readProperty(win32io::Handle handle, uint32_t code, void* output, uint32_t size, const char* failureMessage,
                  RepeatedCallLog* repeated = nullptr)
{
    // Returns before any system call, with no log line and no change to the repeated-call log, so
    // getters used after the handle is closed fail quietly.
    if (handle == win32io::kInvalidHandleValue)
        return false;
    uint32_t bytesReturned = 0;
    // A short answer is a failure too: 12 bytes for a 20-byte record must not pass as a filled
    // record.
    if (win32io::deviceIoControl(handle, code, nullptr, 0, output, size, &bytesReturned, nullptr)
        && bytesReturned == size)
    {
        if (repeated != nullptr)
            repeated->succeeded();
        return true;
    }
    // The format is a run-time string, so the compiler can't check it: its first {} takes the
    // system's error text, its second the byte count. failed() is asked only when there is a log,
    // and it also marks the run as started.
    if (repeated == nullptr || repeated->failed())
        foundation::getGlobalLogger()->error(fmt::runtime(failureMessage),
                                             getWindowsErrorMessage(win32io::getLastError()), bytesReturned);
    return false;
}

std::string textUpToZero(const char* bytes, size_t maximum)
{
    // The bound matters when a field is filled to its last byte and has no terminating zero: the
    // whole field is returned and nothing past it is read.
    return std::string(bytes, strnlen(bytes, maximum));
}

std::string trimmed(const std::string& text)
{
    constexpr const char* kWhiteSpace = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kWhiteSpace);
    // Empty or all-white-space text ends here; substr would throw with npos as its start.
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(kWhiteSpace);
    // For " 1.2 \n" first is 1 and last is 3, so the length is 3 and the result "1.2".
    return text.substr(first, last - first + 1);
}
} // namespace

KmdfDeviceDriver::KmdfDeviceDriver(win32io::Handle properties, std::unique_ptr<WindowsUsbMessageClient> usbMessages,
                                   std::unique_ptr<WindowsAudioClient> audio, std::unique_ptr<WindowsAsyncClient> async,
                                   DeviceId id)
    : usbMessageClient(std::move(usbMessages)),
      propertiesHandle(properties),
      audioClient(std::move(audio)),
      asyncClient(std::move(async)),
      deviceId(id)
{
    // The pointer tables are filled once and reused for every audio buffer, so the channel buffers
    // must not move or be reallocated afterwards. They are filled before the object registers for
    // callbacks, which use them.
    for (size_t c = 0; c < kMaxInputs; ++c)
        inputChannels[c] = inputBuffers[c].data();
    for (size_t c = 0; c < kMaxOutputs; ++c)
        outputChannels[c] = outputBuffers[c].data();

    // Each client is given this object's address, so none of them may outlive it.
    if (audioClient != nullptr)
        audioClient->setClient(this);
    if (asyncClient != nullptr)
        asyncClient->setClient(this);
    if (usbMessageClient != nullptr)
        usbMessageClient->setListener(this);
}

KmdfDeviceDriver::~KmdfDeviceDriver()
{
    // The clients go first, in the destructor's body, while the members their callbacks use still
    // exist. After close() the pointers are already null and these resets do nothing; a properties
    // handle that failed to close is tried once more.
    asyncClient.reset();
    audioClient.reset();
    closeHandle(propertiesHandle);
    usbMessageClient.reset();
}

bool KmdfDeviceDriver::init()
{
    // The client must be set before init(), and after close() the message client is gone, so
    // init() then returns false.
    if (client == nullptr || usbMessageClient == nullptr)
        return false;
    // A repeated init() leaves a running worker as it is.
    if (!usbMessageClient->isWorkerRunning())
        usbMessageClient->startWorker();
    return true;
}

void KmdfDeviceDriver::close()
{
    // The member is null before the destruction starts, so a call that comes back into this object
    // meanwhile finds no message client. The same holds for the other two below.
    auto usbMessages = std::move(usbMessageClient);
    usbMessages.reset();
    auto audio = std::move(audioClient);
    audio.reset();
    closeHandle(propertiesHandle);
    auto async = std::move(asyncClient);
    async.reset();
}

// Unlike close(), this keeps the client objects: the null checks elsewhere still pass, and calls
// still reach the stopped clients. Once the properties handle is closed, isOpen() is false.
void KmdfDeviceDriver::closeHandles()
{
    if (usbMessageClient != nullptr)
        usbMessageClient->stop();
    closeHandle(propertiesHandle);
    if (audioClient != nullptr)
        audioClient->stop();
    if (asyncClient != nullptr)
        asyncClient->stop();
}

// Used for the answer to a submission and for the result of a completion, so callers see one set
// of values for both. A code without its own case arrives as UsbError, so a new client result
// needs a case here to be told apart.
DeviceDriverIfc::IoResult KmdfDeviceDriver::toIoResult(uint32_t asyncClientResult)
{
    switch (asyncClientResult)
    {
    case WindowsAsyncClient::ResultSuccess: return Success;
    case WindowsAsyncClient::ResultNotOpen: return InvalidDeviceState;
    case WindowsAsyncClient::ResultPending: return Pending;
    case WindowsAsyncClient::ResultNoTransfer: return Busy;
    case WindowsAsyncClient::ResultAborted: return Aborted;
    default: return UsbError;
    }
}

DeviceDriverIfc::IoResult KmdfDeviceDriver::asyncOpen()
{
    if (asyncClient == nullptr)
        return InvalidDeviceState;
    return toIoResult(asyncClient->asyncOpen());
}

void KmdfDeviceDriver::asyncClose()
{
    if (asyncClient != nullptr)
        asyncClient->asyncClose();
}

DeviceDriverIfc::IoResult KmdfDeviceDriver::asyncWrite(const void* data, uint32_t length, void* context)
{
    if (asyncClient == nullptr)
        return InvalidDeviceState;
    // The context is opaque: this class reads it neither here nor in onWriteCompleted.
    return toIoResult(asyncClient->submitWriteTransfer(data, length, context));
}

DeviceDriverIfc::IoResult KmdfDeviceDriver::asyncRead(void* destination, uint32_t length, void* context)
{
    if (asyncClient == nullptr)
        return InvalidDeviceState;
    return toIoResult(asyncClient->submitReadTransfer(destination, length, context));
}

bool KmdfDeviceDriver::abortAsync()
{
    // False also when there is no async client, so false alone doesn't tell why nothing was
    // aborted.
    return asyncClient != nullptr && asyncClient->abort();
}

bool KmdfDeviceDriver::isOpenForStreaming()
{
    // Asks the audio client alone; isOpen() below is the check across handles and ports.
    return audioClient != nullptr && audioClient->isOpen();
}

bool KmdfDeviceDriver::openForStreaming()
{
    return audioClient != nullptr && audioClient->openForStreaming();
}

bool KmdfDeviceDriver::startStreaming(uint32_t bufferSizeInFrames)
{
    return audioClient != nullptr && audioClient->startStreaming(bufferSizeInFrames);
}

void KmdfDeviceDriver::stopStreaming()
{
    if (audioClient != nullptr)
        audioClient->stopStreaming();
}

bool KmdfDeviceDriver::isOpen()
{
    // The null checks must come first because the handles are read through these pointers. The
    // async client isn't consulted, so the device can count as open without one.
    if (audioClient == nullptr || usbMessageClient == nullptr || propertiesHandle == win32io::kInvalidHandleValue)
        return false;
    return audioClient->getHandle() != win32io::kInvalidHandleValue
           && audioClient->getPort() != win32io::kInvalidHandleValue
           && usbMessageClient->getHandle() != win32io::kInvalidHandleValue
           && usbMessageClient->getPort() != win32io::kInvalidHandleValue;
}

std::optional<std::string> KmdfDeviceDriver::getDeviceName()
{
    char name[driver_interface::kDeviceNameBytes] = {};
    if (!readProperty(propertiesHandle, driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME, name, sizeof(name),
                      "DeviceIoControl failed when getting device name. {}, numBytesReturned: {}"))
        return std::nullopt;
    return textUpToZero(name, sizeof(name));
}

std::optional<uint32_t> KmdfDeviceDriver::getStreamingErrorCounter()
{
    // This getter passes a repeated-call log, which lives in the object so that a run of failures
    // is remembered from one call to the next.
    uint32_t counter = 0;
    if (!readProperty(propertiesHandle, driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_STREAMING_ERROR_COUNTER, &counter,
                      sizeof(counter),
                      "DeviceIoControl failed when getting streaming error counter. {}, numBytesReturned: {}",
                      &streamingErrorCounterLog))
        return std::nullopt;
    return counter;
}

bool KmdfDeviceDriver::getDeviceOsVersion(uint32_t& number, std::string& text)
{
    // number and text are written only after a full read, so the caller's values survive a
    // failure.
    uint8_t record[sizeof(driver_interface::DeviceOsVersionRecord)] = {};
    if (!readProperty(propertiesHandle, driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_OS_VERSION, record, sizeof(record),
                      "DeviceIoControl failed when getting device OS version. {}, numBytesReturned: {}"))
        return false;
    // Least significant byte first: 01 02 00 00 gives 0x201, or 513. Each byte is widened before
    // its shift, since a byte of 0x80 or more shifted by 24 would not fit a signed int.
    number = uint32_t{record[0]} | (uint32_t{record[1]} << 8) | (uint32_t{record[2]} << 16)
             | (uint32_t{record[3]} << 24);
    // The text takes bytes 4 to 19. It is cut at the first zero before trimming, so bytes after
    // the zero never reach the result.
    text = trimmed(textUpToZero(reinterpret_cast<const char*>(record + 4), 16));
    return true;
}

std::optional<ProtocolVersions> KmdfDeviceDriver::getProtocolVersions()
{
    uint8_t record[sizeof(driver_interface::ProtocolVersionsRecord)] = {};
    if (!readProperty(propertiesHandle, driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_PROTOCOL_VERSIONS, record, sizeof(record),
                      "DeviceIoControl failed when getting protocol versions. {}, numBytesReturned: {}"))
        return std::nullopt;
    ProtocolVersions versions;
    // Two 16-bit values, low byte first: 02 01 gives 0x0102, or 258.
    versions.familyProtocolVersion = static_cast<uint16_t>(record[0] | (record[1] << 8));
    versions.asyncHeaderVersion = static_cast<uint16_t>(record[2] | (record[3] << 8));
    return versions;
}

// Reads from the handle passed in, not from propertiesHandle, and leaves closing it to the caller.
std::optional<std::string> KmdfDeviceDriver::getDriverVersion(win32io::Handle handle)
{
    char version[driver_interface::kDriverVersionBytes] = {};
    if (!readProperty(handle, driver_interface::IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION, version, sizeof(version),
                      "DeviceIoControl failed when getting driver version. {}, numBytesReturned: {}"))
        return std::nullopt;
    return textUpToZero(version, sizeof(version));
}

std::optional<FirmwareUsbErrors> KmdfDeviceDriver::getFirmwareUsbErrors()
{
    if (audioClient == nullptr)
        return std::nullopt;
    // This record and the audio statistics come through the audio client, so they need that client
    // rather than the properties handle.
    const auto record = audioClient->getFirmwareUsbErrors();
    if (!record)
        return std::nullopt;
    FirmwareUsbErrors errors;
    // Copies as many counters as the driver's record has; the destination array must be at least
    // that long.
    std::copy(std::begin(record->counters), std::end(record->counters), errors.counters.begin());
    return errors;
}

std::optional<AudioStatistics> KmdfDeviceDriver::getAudioStatistics()
{
    if (audioClient == nullptr)
        return std::nullopt;
    const auto record = audioClient->getAudioStatistics();
    if (!record)
        return std::nullopt;
    // The first 40 bytes of the record, as the driver wrote them.
    AudioStatistics statistics;
    statistics.missedBuffers = record->missedBuffers;
    statistics.unused = record->unused;
    statistics.skippedBuffers = record->skippedBuffers;
    statistics.outputStarvedCount = record->outputStarvedCount;
    statistics.inputSlotMissCount = record->inputSlotMissCount;
    statistics.outputMissCount = record->outputMissCount;
    return statistics;
}

// The device id lets one client serve several devices. The call runs on the thread that delivered
// the message, and without a client the message is dropped.
void KmdfDeviceDriver::forwardUsbMessage(DeviceDriverIfc::Client::UsbMessage message)
{
    if (client != nullptr)
        client->onUsbMessage(deviceId, message);
}

void KmdfDeviceDriver::onChannelMapChanged()
{
    forwardUsbMessage(DeviceDriverIfc::Client::USBMSG_VostrelChannelMapChanged);
}

void KmdfDeviceDriver::onDeviceNameChanged()
{
    forwardUsbMessage(DeviceDriverIfc::Client::USBMSG_VostrelDeviceNameChanged);
}

void KmdfDeviceDriver::onWakeupFromSleepMode()
{
    forwardUsbMessage(DeviceDriverIfc::Client::USBMSG_WakeupFromSleepMode);
}

void KmdfDeviceDriver::onLatencyChanged()
{
    forwardUsbMessage(DeviceDriverIfc::Client::USBMSG_LatencyChanged);
}

void KmdfDeviceDriver::onAudioBuffer(uint32_t numFrames, uint32_t numInputs, const int32_t* inputs,
                                     uint32_t numOutputs, int32_t* outputs, uint64_t timeStamp,
                                     const WindowsAudioClient::PrivateArea& fromDevice,
                                     const WindowsAudioClient::PrivateArea& toDevice, uint32_t& gain)
{
    // The channel buffers hold the driver's largest buffer; the header comes
    // from the driver's process and is kept inside them.
    numFrames = std::min(numFrames, kMaxFrames);
    numInputs = std::min(numInputs, kMaxInputs);
    numOutputs = std::min(numOutputs, kMaxOutputs);

    // The driver's samples are interleaved and the client works on one array per channel, so the
    // data is split before the client call and joined again after it.
    deinterleaveDriverInput(inputs, numFrames, numInputs, inputChannels.data());

    // Each size is read through a pointer and limited in the copy, so the client is never told of
    // more bytes than the area has.
    const PrivateDataInfo fromDeviceInfo{fromDevice.data, std::min(*fromDevice.size, driver_interface::kDriverAudioPrivateBytes)};
    // Not const, unlike the input side: its size is read again after the client call and stored
    // for the driver.
    PrivateDataInfo toDeviceInfo{toDevice.data, std::min(*toDevice.size, driver_interface::kDriverAudioPrivateBytes)};
    if (client != nullptr)
        client->onIoBufferSwitch(numFrames, numInputs, inputChannels.data(), numOutputs, outputChannels.data(),
                                 timeStamp, fromDeviceInfo, toDeviceInfo);

    // Has to follow the client call, which fills the output channels.
    interleaveDriverOutput(outputChannels.data(), numFrames, numOutputs, outputs);
    // The client wrote its bytes in place; the driver reads no more than the area.
    *toDevice.size = std::min(toDeviceInfo.size, driver_interface::kDriverAudioPrivateBytes);
    // Set for every buffer, so the gain never depends on what the field held before.
    gain = static_cast<uint32_t>(driver_interface::kDriverAudioUnityGain);
}

// Being noexcept, this ends the process if the client's handler throws.
void KmdfDeviceDriver::onRearmFailed(uint32_t bufferIndex, uint32_t error) noexcept
{
    if (client != nullptr)
        client->onAudioRearmFailed(bufferIndex, error);
}

void KmdfDeviceDriver::onReadCompleted(void* context, uint32_t result, uint64_t bytesTransferred)
{
    // The result is translated as for asyncRead, so the client compares both against the same
    // values.
    if (client != nullptr)
        client->onAsyncReadCompleted(context, toIoResult(result), bytesTransferred);
}

void KmdfDeviceDriver::onWriteCompleted(void* context, uint32_t result, uint64_t bytesTransferred)
{
    if (client != nullptr)
        client->onAsyncWriteCompleted(context, toIoResult(result), bytesTransferred);
}
} // namespace linqora::engine_device
