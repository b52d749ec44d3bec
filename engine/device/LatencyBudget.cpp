/*
 * Estimates the round trip in whole frames from the product type, the transfer timing and the
 * buffer size, with no audio running.
 */
#include "engine/device/LatencyBudget.h"

#include "foundation/ProductTypes.h"

namespace linqora::engine_device
{
uint32_t framesPerTransfer(int productType, uint32_t msPerTransfer)
{
    const int generation = foundation::streamGeneration(productType);
    if (generation == 3)
        return 48 * msPerTransfer;
    return foundation::framesPerPacketOfGeneration(generation)
         * foundation::packetsPerTransferOfGeneration(generation, msPerTransfer);
}

uint32_t roundTripBudget(int productType, const registry::TransferTiming& timing, uint32_t bufferSize)
{
    const uint32_t transfer = framesPerTransfer(productType, timing.msPerTransfer);
    // The whole buffers that fit in one transfer: 96 frames give 64 at a buffer size of 64 and 0
    // at 128. A buffer size of 0 must not reach the division.
    const uint32_t readyBeyond = bufferSize == 0 ? 0 : transfer / bufferSize * bufferSize;
    return (timing.numTransfers + timing.initialPrepareCount) * transfer + 2 * bufferSize + readyBeyond;
}

uint32_t roundTripBudgetFromRegistry(int productType, uint32_t bufferSize)
{
    const auto values = registry::readPerformanceModeValues(registry::RegistryStore());
    return roundTripBudget(productType, registry::transferTimingOf(values), bufferSize);
}
} // namespace linqora::engine_device
