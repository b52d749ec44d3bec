#pragma once

// The driver's entry point, its copy of the service registry path, and the
// service key's values that tune the audio pipeline.

#include "platform/kmdf/Driver.h"
#include "platform/kmdf/Status.h"
#include "platform/registry/PerformanceMode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace linqora::driver
{
class UnitStreamEngine;

using registry::kPerformanceModeInitialPrepareCountValue;
using registry::kPerformanceModeMsPerTransferValue;
using registry::kPerformanceModeNumTransfersValue;

// Keeps a copy of the registry path, starts the trace output and creates the
// framework driver object with the device-add callback.
linqora::kmdf::NtStatus DriverEntry(linqora::kmdf::DriverObject& driverObject, const std::string& registryPath);

// The version text IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION reports:
// kLinqoraDriverVersion unless a host set another (at most 23 characters;
// a longer or empty text restores the driver's own). Set it before clients
// open handles; it is read under a lock, never on the streaming path.
void setReportedDriverVersion(std::string_view version);
std::string reportedDriverVersion();

// The copy kept by DriverEntry (empty before it and after unload).
std::string driverRegistryPath();

// A REG_DWORD of exactly 4 bytes directly under the service key;
// STATUS_INVALID_PARAMETER for a value of another type or size, the query's
// failure for a missing value or key.
linqora::kmdf::NtStatus readRegistryDword(std::string_view name, uint32_t& value);
linqora::kmdf::NtStatus writeRegistryDword(std::string_view name, uint32_t value);

// At preparation, once the engine exists: the initial prepare count (when it
// reads; bounded to 0..4), and the milliseconds per transfer and number of
// transfers (only when both read and both are in range).
void applyPerformanceModeSettings(UnitStreamEngine& engine);

// What the performance-mode request stores for the next start: the number of
// transfers first, then the milliseconds; failed writes are not reported.
void writePerformanceModeSettings(uint32_t msPerTransfer, uint32_t numTransfers);
} // namespace linqora::driver
