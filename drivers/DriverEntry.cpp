/*
 * Starts the driver and keeps the two texts other code asks for, the service registry path and the
 * reported version, each under its own lock. DriverEntry must store the path first, because the
 * registry helpers open the service key through that copy. On top of them,
 * applyPerformanceModeSettings tunes a new engine from stored values, and
 * writePerformanceModeSettings stores the values it will read.
 */
#include "drivers/DriverEntry.h"

#include "drivers/DeviceAdd.h"
#include "drivers/DriverIdentifiers.h"
#include "drivers/IoctlCodes.h"
#include "drivers/UnitStreamEngine.h"
#include "foundation/VostrelLogger.h"
#include "platform/kmdf/RegistryKey.h"

#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace linqora::driver
{
using namespace linqora::kmdf;

namespace
{
// Each mutex guards just the string declared after it. They are not recursive, so code holding one
// must not call a function that locks it again, such as driverRegistryPath.
std::mutex registryPathMutex;
std::string registryPathCopy;
std::mutex versionMutex;
std::string versionOverride;

void startTracing() { foundation::getGlobalLogger()->info("driver: Linqora USB driver {} starting", driver_interface::kLinqoraDriverVersion); }
void stopTracing() { foundation::getGlobalLogger()->info("driver: Linqora USB driver {} stopped", driver_interface::kLinqoraDriverVersion); }

void driverCleanup(Driver&)
{
    stopTracing();
    std::lock_guard lock(registryPathMutex);
    registryPathCopy.clear();
}
} // namespace

NtStatus DriverEntry(DriverObject& driverObject, const std::string& registryPath)
{
    try
    {
        // The lock ends with the try block, before Driver::create runs, so code reached from there
        // can take registryPathMutex itself.
        std::lock_guard lock(registryPathMutex);
        registryPathCopy = registryPath;
    }
    catch (const std::bad_alloc&)
    {
        return STATUS_INSUFFICIENT_RESOURCES;
    }
    startTracing();
    DriverConfig config;
    config.deviceAdd = &linqoraDeviceAdd;
    const NtStatus status = Driver::create(driverObject, registryPath, std::move(config), &driverCleanup);
    if (!ntSuccess(status))
    {
        foundation::getGlobalLogger()->error("driver: the framework driver object failed: 0x{:08X}", static_cast<uint32_t>(status));
        // Undoes by hand what driverCleanup does for a driver object that was created.
        stopTracing();
        std::lock_guard lock(registryPathMutex);
        registryPathCopy.clear();
        return status;
    }
    return STATUS_SUCCESS;
}

void setReportedDriverVersion(std::string_view version)
{
    std::lock_guard lock(versionMutex);
    // A text that is too long is not cut: it clears the override, just as an empty one does.
    if (version.empty() || version.size() >= driver_interface::kDriverVersionBytes)
        versionOverride.clear();
    else
        versionOverride.assign(version);
}

std::string reportedDriverVersion()
{
    std::lock_guard lock(versionMutex);
    return versionOverride.empty() ? std::string(driver_interface::kLinqoraDriverVersion) : versionOverride;
}

std::string driverRegistryPath()
{
    std::lock_guard lock(registryPathMutex);
    return registryPathCopy;
}

// Asks for the size first, then reads into a buffer of that size. The caller's value is written
// only on success, so a default placed there survives a failure.
NtStatus readRegistryDword(std::string_view name, uint32_t& value)
{
    std::unique_ptr<RegistryKey> key;
    NtStatus status = RegistryKey::open(driverRegistryPath(), RegistryKey::Access::Read, key);
    if (!ntSuccess(status))
        return status;
    uint32_t needed = 0;
    status = key->queryValuePartial(name, {}, needed);
    // With an empty buffer these two statuses are the expected answers, and they come with the
    // needed size. A plain success is turned into an error, so that callers do not take value as
    // filled.
    if (status != STATUS_BUFFER_TOO_SMALL && status != STATUS_BUFFER_OVERFLOW)
        return ntSuccess(status) ? STATUS_INVALID_PARAMETER : status;
    std::vector<uint8_t> buffer;
    try
    {
        buffer.assign(needed, 0);
    }
    catch (const std::bad_alloc&)
    {
        return STATUS_INSUFFICIENT_RESOURCES;
    }
    status = key->queryValuePartial(name, buffer, needed);
    if (!ntSuccess(status))
        return status;
    uint32_t type = 0;
    uint32_t length = 0;
    // The buffer begins with the Windows partial value header: type at offset 4, data length at
    // offset 8, the data after the header. memcpy reads the fields without relying on the byte
    // buffer's alignment.
    std::memcpy(&type, buffer.data() + 4, 4);
    std::memcpy(&length, buffer.data() + 8, 4);
    if (type != static_cast<uint32_t>(linqora::registry::ValueType::Dword) || length != 4)
        return STATUS_INVALID_PARAMETER;
    std::memcpy(&value, buffer.data() + kKeyValuePartialHeaderSize, 4);
    return STATUS_SUCCESS;
}

// Writes the 4 bytes in memory order with the type and size that readRegistryDword insists on.
NtStatus writeRegistryDword(std::string_view name, uint32_t value)
{
    std::unique_ptr<RegistryKey> key;
    NtStatus status = RegistryKey::open(driverRegistryPath(), RegistryKey::Access::Write, key);
    if (!ntSuccess(status))
        return status;
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);
    return key->setValue(name, linqora::registry::ValueType::Dword, bytes);
}

void applyPerformanceModeSettings(UnitStreamEngine& engine)
{
    auto logger = foundation::getGlobalLogger();
    uint32_t prepareCount = 0;
    // Independent of the timing pair below. A stored 9 is lowered to 4 with a warning; a value
    // that cannot be read leaves the engine's own count.
    if (ntSuccess(readRegistryDword(kPerformanceModeInitialPrepareCountValue, prepareCount)))
    {
        // More prepared transfers than the output ring can hold would overrun it.
        if (prepareCount > kMaxInitialPrepareCount)
        {
            logger->warn("driver: {} {} is above {}; {} used", kPerformanceModeInitialPrepareCountValue, prepareCount,
                         kMaxInitialPrepareCount, kMaxInitialPrepareCount);
            prepareCount = kMaxInitialPrepareCount;
        }
        engine.initialPrepareCount = prepareCount;
    }
    uint32_t ms = 0;
    uint32_t transfers = 0;
    // Both values are read before either is judged, because they apply as a pair or not at all. If
    // just one reads, or the pair is out of range, the engine keeps its timing and the log says
    // so; if neither reads, nothing is logged.
    const bool msRead = ntSuccess(readRegistryDword(kPerformanceModeMsPerTransferValue, ms));
    const bool transfersRead = ntSuccess(readRegistryDword(kPerformanceModeNumTransfersValue, transfers));
    if (msRead && transfersRead && registry::isUsableTransferTiming(ms, transfers))
    {
        reconfigureTransfers(engine, ms, transfers);
        logger->info("driver: performance mode {} ms per transfer, {} transfers", ms, transfers);
    }
    else if (msRead || transfersRead)
    {
        logger->info("driver: performance mode values not usable; {} ms per transfer, {} transfers stay",
                     engine.msPerTransfer, engine.numTransfers);
    }
}

// Stores the numbers as given; the range check happens when applyPerformanceModeSettings reads
// them back.
void writePerformanceModeSettings(uint32_t msPerTransfer, uint32_t numTransfers)
{
    writeRegistryDword(kPerformanceModeNumTransfersValue, numTransfers);
    writeRegistryDword(kPerformanceModeMsPerTransferValue, msPerTransfer);
}
} // namespace linqora::driver
