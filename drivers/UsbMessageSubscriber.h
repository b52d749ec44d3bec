#pragma once

// The receiver of a unit's short notifications: one per "usbmessages" client.
// The stream engine keeps the subscribers and calls them when the unit wakes
// from sleep, its latency changes, its channel map changes or a client sets
// its name.

#include <cstdint>

enum class UsbMessageCode : uint32_t
{
    OtherClientAttached = 0,
    OtherClientDetached = 1,
    WakeupFromSleepMode = 2,
    LatencyChanged = 3,
    SampleRateChanged = 4,
    ChannelMapChanged = 5,
    DeviceNameChanged = 6,
    DeviceStopped = 7
};

class UsbMessageSubscriber
{
public:
    virtual ~UsbMessageSubscriber() = default;
    virtual void onChannelMapChanged() = 0;
    virtual void onDeviceNameChanged() = 0;
    virtual void onWakeupFromSleepMode() = 0;
    virtual void onLatencyChanged() = 0;
};
