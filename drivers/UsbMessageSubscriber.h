#pragma once

// The receiver of a unit's short notifications: one per "usbmessages" client.
// The stream engine keeps the subscribers and calls them when the unit wakes
// from sleep, its latency changes, its channel map changes or a client sets
// its name. The message codes are part of the client contract (IoctlCodes.h).

#include "drivers/IoctlCodes.h"

#include <cstdint>

namespace linqora::driver
{
class UsbMessageSubscriber
{
public:
    virtual ~UsbMessageSubscriber() = default;
    virtual void onChannelMapChanged() = 0;
    virtual void onDeviceNameChanged() = 0;
    virtual void onWakeupFromSleepMode() = 0;
    virtual void onLatencyChanged() = 0;
};
} // namespace linqora::driver
