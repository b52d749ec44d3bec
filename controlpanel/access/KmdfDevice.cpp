/*
 * Turns the control panel's questions about one attached unit into driver requests over two
 * handles. Identity, naming and version requests go through propertiesRequest on the plain handle,
 * while bit depths, channel maps and writes of stream settings are passed to the
 * StreamSettingsClient. Levels and transfer timing borrow that client's handle but are sent from
 * here. Read failures come back as an empty optional, a product type of 0 or zeroed levels, so
 * callers must handle a unit that stops answering. The object owns both the plain handle and the
 * client, and releases them in its destructor.
 */
#include "controlpanel/access/KmdfDevice.h"

#include "drivers/IoctlCodes.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"
#include "platform/win32io/Win32Io.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace linqora::controlpanel_access
{
namespace
{
namespace di = linqora::driver_interface;
using engine_device::getWindowsErrorMessage;

// One request on the plain properties handle that must return exactly
// replySize bytes; failures are logged as "DeviceIoControl failed when <what>".
bool propertiesRequest(win32io::Handle handle, uint32_t code, const void* input, uint32_t inputSize, void* reply,
                       uint32_t replySize, const char* what)
{
    // Starts at 0 so that the log line below has a defined count even when the call fails before
    // writing it.
    uint32_t bytesReturned = 0;
    // Without an OVERLAPPED the call blocks until the driver has finished, so the stack buffers of
    // the callers stay valid for the whole request.
    const bool ok = win32io::deviceIoControl(handle, code, input, inputSize, reply, replySize, &bytesReturned, nullptr);
    // A call that succeeds with a different length counts as a failure, so no caller works on a
    // partly filled reply. A set request passes a replySize of 0 and therefore expects 0 bytes
    // back.
    if (ok && bytesReturned == replySize)
        return true;
    // When only the length was wrong, the last error does not belong to this call, so 0 is
    // reported in its place.
    foundation::getGlobalLogger()->error("DeviceIoControl failed when {}. {}, numBytesReturned: {}", what,
                                         getWindowsErrorMessage(ok ? 0 : win32io::getLastError()), bytesReturned);
    return false;
}

// Reads a fixed-size text field that need not be terminated: without a zero byte the search ends
// at the field's end and all size bytes are taken.
std::string textUpToZero(const char* bytes, size_t size)
{
    return std::string(bytes, std::find(bytes, bytes + size, '\0'));
}

std::string trimmed(const std::string& text)
{
    // For "\t ab " first is 2 and last is 3, which gives the length 3 - 2 + 1 = 2 and the text
    // "ab". Text of blanks alone has no first position and returns early, before the subtraction.
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

std::array<uint8_t, 8> toPlaces(const std::vector<uint8_t>& map)
{
    std::array<uint8_t, 8> places;
    // Places beyond the end of the map keep the empty code: a map {3, 1} becomes 3, 1 and six
    // empty places. The copy is bounded to 8 entries, and setStreamSettings refuses longer maps
    // beforehand, so none is cut silently.
    places.fill(controlpanel_model::kEmptyCode);
    std::copy_n(map.begin(), std::min(map.size(), places.size()), places.begin());
    return places;
}
} // namespace

KmdfDevice::KmdfDevice(win32io::Handle propertiesHandle, std::unique_ptr<StreamSettingsClient> settingsClient)
    : properties(propertiesHandle), settings(std::move(settingsClient))
{
}

KmdfDevice::~KmdfDevice()
{
    engine_device::closeHandle(properties);
    // Destroying the client ends its worker thread and closes the settings handle, so getHandle()
    // must not be used past this point.
    settings.reset();
}

int KmdfDevice::getProductType()
{
    uint32_t productId = 0;
    if (! propertiesRequest(properties, di::IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID, nullptr, 0, &productId,
                            sizeof(productId), "getting product ID"))
        return 0;
    // Only the low 16 bits hold the USB product id that the lookup takes; 0x00021234 would be
    // looked up as 0x1234.
    return foundation::productTypeFromUsbProductId(static_cast<uint16_t>(productId & 0xFFFFu));
}

std::optional<std::string> KmdfDevice::getName()
{
    char name[32] = {};
    if (! propertiesRequest(properties, di::IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME, nullptr, 0, name, sizeof(name),
                            "getting device name"))
        return std::nullopt;
    return textUpToZero(name, sizeof(name));
}

bool KmdfDevice::setName(const std::string& name)
{
    char buffer[32] = {};
    // At most 31 bytes are copied into a zeroed buffer of 32, so the name sent is always
    // terminated. A name of 40 bytes is shortened to its first 31, and the call still reports
    // success.
    std::memcpy(buffer, name.data(), std::min(name.size(), kMaxNameLength));
    return propertiesRequest(properties, di::IOCTL_LQ_PROPERTIES_SET_DEVICE_NAME, buffer, sizeof(buffer), nullptr, 0,
                             "setting device name");
}

std::optional<uint64_t> KmdfDevice::getUid()
{
    uint64_t uid = 0;
    if (! propertiesRequest(properties, di::IOCTL_LQ_PROPERTIES_GET_UID, nullptr, 0, &uid, sizeof(uid),
                            "getting UID"))
        return std::nullopt;
    return uid;
}

std::optional<controlpanel_model::OsVersion> KmdfDevice::getOsVersion()
{
    uint8_t reply[20] = {};
    if (! propertiesRequest(properties, di::IOCTL_LQ_PROPERTIES_GET_DEVICE_OS_VERSION, nullptr, 0, reply,
                            sizeof(reply), "getting device OS version"))
        return std::nullopt;
    controlpanel_model::OsVersion version;
    std::memcpy(&version.number, reply, sizeof(version.number));
    // The text field starts at byte 4 and is 16 bytes long, which together makes the 20 bytes
    // requested. It is cut at its zero byte first and trimmed afterwards, so bytes behind the
    // terminator never reach the name.
    version.name = trimmed(textUpToZero(reinterpret_cast<const char*>(reply + 4), 16));
    return version;
}

// Static because KmdfDeviceCreator needs the version to decide whether a KmdfDevice may be made at
// all.
std::optional<std::string> KmdfDevice::readDriverVersion(win32io::Handle propertiesHandle)
{
    char version[24] = {};
    if (! propertiesRequest(propertiesHandle, di::IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION, nullptr, 0, version,
                            sizeof(version), "getting driver version"))
        return std::nullopt;
    return textUpToZero(version, sizeof(version));
}

std::optional<std::string> KmdfDevice::getDriverVersion()
{
    return readDriverVersion(properties);
}

std::optional<uint32_t> KmdfDevice::getInputBitDepth()
{
    return settings->getInputBitDepth();
}

std::optional<uint32_t> KmdfDevice::getOutputBitDepth()
{
    return settings->getOutputBitDepth();
}

std::optional<controlpanel_model::ChannelMaps> KmdfDevice::getChannelMaps()
{
    try
    {
        // This also reads both bit depths, so a failure there leaves the caller without maps even
        // if the maps themselves were read.
        const auto read = settings->getStreamSettings();
        if (! read)
            return std::nullopt;
        return controlpanel_model::ChannelMaps{{read->inputMap.begin(), read->inputMap.end()},
                                               {read->outputMap.begin(), read->outputMap.end()}};
    }
    catch (const std::exception& error)
    {
        foundation::getGlobalLogger()->error("Could not read channel maps: {}", error.what());
        return std::nullopt;
    }
}

bool KmdfDevice::setStreamSettings(const controlpanel_model::StreamSettings& newSettings)
{
    auto logger = foundation::getGlobalLogger();
    StreamSettingsIndices record;
    // The depths are converted first, so an unknown one throws before anything is sent to the
    // driver.
    record.inputBitDepthIndex = bitDepthToIndex(newSettings.inputBitDepth);
    record.outputBitDepthIndex = bitDepthToIndex(newSettings.outputBitDepth);
    // Checked here because toPlaces would otherwise drop the surplus entries without a word.
    if (newSettings.fromDevice.size() > kMaxMapEntries)
    {
        logger->error("{} is too many input channels. Max is {}", newSettings.fromDevice.size(), kMaxMapEntries);
        return false;
    }
    if (newSettings.toDevice.size() > kMaxMapEntries)
    {
        logger->error("{} is too many output channels. Max is {}", newSettings.toDevice.size(), kMaxMapEntries);
        return false;
    }
    record.inputMap = toPlaces(newSettings.fromDevice);
    record.outputMap = toPlaces(newSettings.toDevice);
    if (! settings->setStreamSettings(record))
    {
        logger->error("Could not write new config.");
        return false;
    }
    return true;
}

controlpanel_model::DeviceLevels KmdfDevice::getLevels()
{
    // The meters read the levels every 10 ms: a read that keeps failing is
    // logged when it starts failing and when it works again.
    controlpanel_model::DeviceLevels levels;
    if (! engine_device::callDeviceIoControl(settings->getHandle(), di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_LEVELS,
                                             nullptr, 0, levels.inputs.data(), sizeof(levels.inputs),
                                             engine_device::kPendingCallTimeout, &inputLevelsLog))
    {
        if (inputLevelsLog.failed())
            foundation::getGlobalLogger()->error("DeviceIoControl failed when getting input levels. {}",
                                                 getWindowsErrorMessage(win32io::getLastError()));
        // Zeroes the levels so that a failed read shows silence and not a partial reply. Inputs
        // and outputs are handled separately, so one failing leaves the other's values intact.
        levels.inputs.fill(0);
    }
    else
    {
        inputLevelsLog.succeeded();
    }
    if (! engine_device::callDeviceIoControl(settings->getHandle(), di::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_LEVELS,
                                             nullptr, 0, levels.outputs.data(), sizeof(levels.outputs),
                                             engine_device::kPendingCallTimeout, &outputLevelsLog))
    {
        if (outputLevelsLog.failed())
            foundation::getGlobalLogger()->error("DeviceIoControl failed when getting output levels. {}",
                                                 getWindowsErrorMessage(win32io::getLastError()));
        levels.outputs.fill(0);
    }
    else
    {
        outputLevelsLog.succeeded();
    }
    return levels;
}

bool KmdfDevice::setTransferTiming(uint64_t timing)
{
    // The low half goes first: 0x0000000400000005 is sent as {5, 4}, that is 5 ms per transfer and
    // 4 transfers, matching how KmdfDeviceCreator::setPerformanceMode packs it.
    const uint32_t input[2] = {static_cast<uint32_t>(timing & 0xFFFFFFFFu), static_cast<uint32_t>(timing >> 32)};
    // Waited for here: the settings handle is overlapped, and this answer
    // must not reach the settings thread.
    uint32_t none = 0;
    if (engine_device::callDeviceIoControl(settings->getHandle(), di::IOCTL_LQ_SETTINGS_SET_PERFORMANCE_MODE, input,
                                           sizeof(input), &none, 0))
        return true;
    foundation::getGlobalLogger()->error("DeviceIoControl failed when setting performance mode. {}, numBytesReturned: {}",
                                         getWindowsErrorMessage(win32io::getLastError()), 0);
    return false;
}
} // namespace linqora::controlpanel_access
