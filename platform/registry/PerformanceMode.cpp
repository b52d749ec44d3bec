/*
 * Turns the stored timing values into the timing a unit streams with; values that are missing or
 * unusable leave the defaults in place.
 */
#include "platform/registry/PerformanceMode.h"

#include <algorithm>

namespace linqora::registry
{
PerformanceModeValues readPerformanceModeValues(const RegistryStore& store)
{
    const auto dword = [&](const char* name) -> std::optional<uint32_t> {
        const auto value = store.getValue(kDriverServiceKey, name);
        return value ? value->asDword() : std::nullopt;
    };
    return {dword(kPerformanceModeMsPerTransferValue), dword(kPerformanceModeNumTransfersValue),
            dword(kPerformanceModeInitialPrepareCountValue)};
}

TransferTiming transferTimingOf(const PerformanceModeValues& values)
{
    TransferTiming timing;
    // The count is bounded on its own: a stored 9 becomes 4, a stored 0 stays 0.
    if (values.initialPrepareCount)
        timing.initialPrepareCount = std::min(*values.initialPrepareCount, kMaxInitialPrepareCount);
    // One bad half drops both: 6 ms with 2 transfers gives 3 and 3.
    if (values.msPerTransfer && values.numTransfers && isUsableTransferTiming(*values.msPerTransfer, *values.numTransfers))
    {
        timing.msPerTransfer = *values.msPerTransfer;
        timing.numTransfers = *values.numTransfers;
    }
    return timing;
}
} // namespace linqora::registry
