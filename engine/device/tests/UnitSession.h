#pragma once

// A whole session of the engine's device access on a real driver with a
// simulated Pembrak (UID given, outputs looped back to its inputs): find it
// by UID, open it through the device manager (and be refused with another
// driver version), read every property, stream audio through the client
// callback, exchange asynchronous packets, hear LatencyChanged after a
// performance-mode change, see the unit detached and attached again.
//
// The driver may run in this process or in linqora-driverd; the caller says
// how the unit is pulled out and plugged in again.

#include <cstdint>
#include <functional>

namespace linqora::engine_device
{
namespace testing
{
struct UnitControls
{
    std::function<bool()> detach;
    std::function<bool()> attach;
};

void runUnitSession(uint64_t uid, const UnitControls& controls);
} // namespace testing
} // namespace linqora::engine_device
