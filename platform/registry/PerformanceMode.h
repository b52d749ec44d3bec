#pragma once

// The driver's transfer timing as its service key holds it: the values the
// control panel sets through the driver and the driver takes when it prepares
// a unit. The control panel and the engine read them here; the driver reads
// them through its own registry key and applies the same limits.

#include "platform/registry/RegistryStore.h"

#include <cstdint>
#include <optional>

namespace linqora::registry
{
inline constexpr const char* kPerformanceModeMsPerTransferValue = "PerformanceMode_NumMilliSecondsPerTransfer";
inline constexpr const char* kPerformanceModeNumTransfersValue = "PerformanceMode_NumTransfers";
inline constexpr const char* kPerformanceModeInitialPrepareCountValue = "PerformanceMode_InitialPrepareCount";

inline constexpr uint32_t kMinMsPerTransfer = 1;
inline constexpr uint32_t kMaxMsPerTransfer = 5;
inline constexpr uint32_t kMinNumTransfers = 2;
inline constexpr uint32_t kMaxNumTransfers = 4;
// The output ring holds 32 transfers: 4 × (transfers + prepared) must fit.
inline constexpr uint32_t kMaxInitialPrepareCount = 4;

// The values as stored: one that is missing or not a 4-byte DWORD is none.
struct PerformanceModeValues
{
    std::optional<uint32_t> msPerTransfer;
    std::optional<uint32_t> numTransfers;
    std::optional<uint32_t> initialPrepareCount;
};

PerformanceModeValues readPerformanceModeValues(const RegistryStore& store);

// The driver takes the milliseconds and the number of transfers only as a
// pair within their limits.
constexpr bool isUsableTransferTiming(uint32_t msPerTransfer, uint32_t numTransfers)
{
    return msPerTransfer >= kMinMsPerTransfer && msPerTransfer <= kMaxMsPerTransfer
        && numTransfers >= kMinNumTransfers && numTransfers <= kMaxNumTransfers;
}

// The timing a unit streams with, as the driver makes it of the values.
struct TransferTiming
{
    uint32_t msPerTransfer = 3;
    uint32_t numTransfers = 3;
    uint32_t initialPrepareCount = 4;

    friend bool operator==(const TransferTiming&, const TransferTiming&) = default;
};

TransferTiming transferTimingOf(const PerformanceModeValues& values);
} // namespace linqora::registry
