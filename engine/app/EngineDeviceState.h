#pragma once

#include <cstdint>

namespace linqora::engine_app
{
// The state of one unit in the master's overview (tray, engine window). The
// last two are units that the polling device finder sees but the driver does
// not serve.
enum class EngineDeviceState : int32_t
{
    Initializing = 0,
    MeasuringLatency = 1,
    Idle = 2,
    Streaming = 3,
    CommunicationFault = 4,
    LatencyMeasurementTimeout = 5,
    LatencyMeasurementInconsistentResults = 6,
    LatencyMeasurementResultAboveLimit = 7,
    IncompatibleFirmwareVersion = 8,
    NotInLinqoraMode = 9,
    OldLinqoraPID = 10,
};

// "Initializing" ... "OldLinqoraPID"; "unknown" for any other value.
const char* getEngineDeviceStateName(int32_t state);
} // namespace linqora::engine_app
