#pragma once

// The unit's audio round trip as the stages of the audio path hold it by
// design, in frames: the output transfers in flight and those packed ahead,
// the engine's period twice (the unit's answer and the driver's start of a
// client's output come to one period), and the driver's ready buffers that
// cover one transfer. docs/performance.md adds the stages up.

#include "platform/registry/PerformanceMode.h"

#include <cstdint>

namespace linqora::engine_device
{
// The frames of one transfer for the unit's product type at the driver's
// transfer length. For generation 3, whose packets follow its endpoints, one
// millisecond's 48 frames per millisecond.
uint32_t framesPerTransfer(int productType, uint32_t msPerTransfer);

// (N + C) · T + 2P + ⌊T / P⌋ · P, with N the transfers in flight, C the output
// transfers packed ahead, T the frames of one transfer and P the buffer size.
uint32_t roundTripBudget(int productType, const registry::TransferTiming& timing, uint32_t bufferSize);

// The budget with the timing the driver's service key gives now.
uint32_t roundTripBudgetFromRegistry(int productType, uint32_t bufferSize);
} // namespace linqora::engine_device
