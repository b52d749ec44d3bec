// The property reads, the name change, the stream-settings reads, the level
// reads and the performance mode: answered at once on the control queue.
// Every property that talks to the unit sends one vendor request and counts
// only when it moves exactly the bytes asked for; the client's output is
// written only then.
#include "drivers/DriverEntry.h"
#include "drivers/DriverIdentifiers.h"
#include "drivers/IoctlCodes.h"
#include "drivers/IoctlHandlers.h"
#include "drivers/StreamSettings.h"
#include "drivers/UnitStreamEngine.h"
#include "foundation/VostrelLogger.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <new>

namespace linqora::driver
{
namespace
{
constexpr uint32_t kUnitRequestTimeoutMs = 5000;
constexpr uint8_t kDeviceIn = 0xC0;
constexpr uint8_t kDeviceOut = 0x40;

// The unit's vendor requests (device recipient, wValue and wIndex 0).
constexpr uint8_t kRequestUid = 0;
constexpr uint8_t kRequestName = 1;
constexpr uint8_t kRequestOsVersion = 2;
constexpr uint8_t kRequestProtocolVersions = 4;
constexpr uint8_t kRequestStreamingErrorCounter = 5;
constexpr uint8_t kRequestFirmwareUsbErrors = 6;

bool unitRequest(DeviceContext& context, uint8_t kind, uint8_t bRequest, std::span<uint8_t> data)
{
    if (!context.prepared || !context.transport)
        return false;
    const auto result = context.transport->vendorControlTransfer(kind, bRequest, 0, 0, data, kUnitRequestTimeoutMs);
    return result.ok && result.bytesTransferred == data.size();
}

IoctlResult answer(const RequestPtr& request, const void* bytes, size_t size)
{
    std::memcpy(request->outputBuffer().data(), bytes, size);
    return IoctlResult::success(size);
}

// A read of the unit's bytes handed on as received.
template <size_t N>
IoctlResult readUnitBytes(DeviceContext& context, const RequestPtr& request, uint8_t bRequest)
{
    std::array<uint8_t, N> received{};
    if (!unitRequest(context, kDeviceIn, bRequest, received))
        return IoctlResult::failure();
    return answer(request, received.data(), received.size());
}

struct ReconfigureWork
{
    UnitStreamEngine* engine;
    uint32_t msPerTransfer;
    uint32_t numTransfers;
};

void runReconfigure(void* argument)
{
    std::unique_ptr<ReconfigureWork> work(static_cast<ReconfigureWork*>(argument));
    if (!reconfigureTransfers(*work->engine, work->msPerTransfer, work->numTransfers))
        foundation::getGlobalLogger()->error("driver: the stream could not be reconfigured for {} ms per transfer, {} transfers",
                                 work->msPerTransfer, work->numTransfers);
}
} // namespace

IoctlResult getDriverVersion(const RequestPtr& request)
{
    char text[driver_interface::kDriverVersionBytes];
    const int length = std::snprintf(text, sizeof(text), "%s", reportedDriverVersion().c_str());
    if (length < 0 || static_cast<size_t>(length) >= sizeof(text))
        return IoctlResult::failure();
    std::memset(text + length, 0, sizeof(text) - static_cast<size_t>(length));
    return answer(request, text, sizeof(text));
}

IoctlResult getDeviceName(DeviceContext& context, const RequestPtr& request)
{
    return readUnitBytes<driver_interface::kDeviceNameBytes>(context, request, kRequestName);
}

IoctlResult setDeviceName(DeviceContext& context, const RequestPtr& request)
{
    std::array<uint8_t, driver_interface::kDeviceNameBytes> name{};
    std::memcpy(name.data(), request->inputBuffer().data(), name.size());
    if (!unitRequest(context, kDeviceOut, kRequestName, name))
        return IoctlResult::failure();
    if (context.engine)
        context.engine->notifyAll(driver_interface::UsbMessageCode::DeviceNameChanged);
    return IoctlResult::success();
}

IoctlResult getDeviceOsVersion(DeviceContext& context, const RequestPtr& request)
{
    std::array<uint8_t, 16> received{};
    if (!unitRequest(context, kDeviceIn, kRequestOsVersion, received))
        return IoctlResult::failure();
    // The number is the text of the first four characters alone.
    std::array<uint8_t, 5> number{received[0], received[1], received[2], received[3], 0};
    const auto version = parseOsVersionNumber(number);
    if (!version)
        return IoctlResult::failure();
    driver_interface::DeviceOsVersionRecord record{};
    record.version = *version;
    std::memcpy(record.text, received.data() + 4, sizeof(record.text));
    record.terminator = 0;
    return answer(request, &record, sizeof(record));
}

IoctlResult getDeviceProtocolVersions(DeviceContext& context, const RequestPtr& request)
{
    std::array<uint8_t, 4> received{};
    if (!unitRequest(context, kDeviceIn, kRequestProtocolVersions, received))
        return IoctlResult::failure();
    driver_interface::ProtocolVersionsRecord record{};
    record.familyProtocolVersion = static_cast<uint16_t>((received[0] << 8) | received[1]);
    record.asyncHeaderVersion = static_cast<uint16_t>((received[2] << 8) | received[3]);
    return answer(request, &record, sizeof(record));
}

IoctlResult getUid(DeviceContext& context, const RequestPtr& request)
{
    return readUnitBytes<8>(context, request, kRequestUid);
}

IoctlResult getDeviceStreamingErrorCounter(DeviceContext& context, const RequestPtr& request)
{
    return readUnitBytes<4>(context, request, kRequestStreamingErrorCounter);
}

IoctlResult getFirmwareUsbErrors(DeviceContext& context, const RequestPtr& request)
{
    return readUnitBytes<sizeof(driver_interface::FirmwareUsbErrorsRecord)>(context, request, kRequestFirmwareUsbErrors);
}

IoctlResult getProductId(DeviceContext& context, const RequestPtr& request)
{
    if (!context.prepared)
        return IoctlResult::failure();
    const uint32_t productId = context.usbProductId;
    return answer(request, &productId, sizeof(productId));
}

IoctlResult getBitDepth(DeviceContext& context, const RequestPtr& request, bool input)
{
    if (!context.engine)
        return IoctlResult::failure();
    const uint32_t depth = input ? context.engine->inBitDepth : context.engine->outBitDepth;
    return answer(request, &depth, sizeof(depth));
}

IoctlResult getChannelMap(DeviceContext& context, const RequestPtr& request, bool input)
{
    if (!context.engine)
        return IoctlResult::failure();
    const ChannelMap& map = input ? context.engine->inChannelMap : context.engine->outChannelMap;
    return answer(request, map.data(), map.size());
}

IoctlResult getLevels(DeviceContext& context, const RequestPtr& request, bool input)
{
    if (!context.engine)
        return IoctlResult::failure();
    // The format object is replaced only by a stream-settings change, which
    // holds this queue until it is done.
    AudioFormat* format = context.engine->format.get();
    if (input)
    {
        driver_interface::AudioInputLevelsRecord record{};
        if (format != nullptr)
        {
            const auto levels = format->inputLevels();
            std::memcpy(record.levels, levels.data(), sizeof(record.levels));
        }
        return answer(request, &record, sizeof(record));
    }
    driver_interface::AudioOutputLevelsRecord record{};
    if (format != nullptr)
    {
        const auto levels = format->outputLevels();
        std::memcpy(record.levels, levels.data(), sizeof(record.levels));
    }
    return answer(request, &record, sizeof(record));
}

IoctlResult setPerformanceMode(DeviceContext& context, const RequestPtr& request)
{
    driver_interface::PerformanceModeRecord record{};
    std::memcpy(&record, request->inputBuffer().data(), sizeof(record));
    if (record.msPerTransfer < static_cast<int32_t>(kMinMsPerTransfer)
        || record.msPerTransfer > static_cast<int32_t>(kMaxMsPerTransfer)
        || record.numTransfers < static_cast<int32_t>(kMinNumTransfers)
        || record.numTransfers > static_cast<int32_t>(kMaxNumTransfers))
        return IoctlResult::failure();
    if (!context.engine || !context.audioWorker)
        return IoctlResult::failure();
    const auto ms = static_cast<uint32_t>(record.msPerTransfer);
    const auto transfers = static_cast<uint32_t>(record.numTransfers);
    // A change that cannot reach the stream is not reported as made, and
    // then not stored either.
    std::unique_ptr<ReconfigureWork> work(new (std::nothrow) ReconfigureWork{context.engine.get(), ms, transfers});
    if (!work)
        return IoctlResult::failure();
    if (!context.audioWorker->post(&runReconfigure, work.get()))
    {
        foundation::getGlobalLogger()->error("driver: the performance mode change could not be queued");
        return IoctlResult::failure();
    }
    work.release();
    writePerformanceModeSettings(ms, transfers);
    return IoctlResult::success();
}
} // namespace linqora::driver
