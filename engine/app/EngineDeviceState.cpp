/*
 * Maps a numeric unit state to a fixed name by a range check and a table lookup.
 */
#include "engine/app/EngineDeviceState.h"

#include <array>
#include <cstddef>

namespace linqora::engine_app
{
const char* getEngineDeviceStateName(int32_t state)
{
    // The position is the EngineDeviceState value, so a new state needs its name at the matching
    // index and a larger array size.
    static constexpr std::array<const char*, 11> kNames = {"Initializing",
                                                           "MeasuringLatency",
                                                           "Idle",
                                                           "Streaming",
                                                           "CommunicationFault",
                                                           "LatencyMeasurementTimeout",
                                                           "LatencyMeasurementInconsistentResults",
                                                           "LatencyMeasurementResultAboveLimit",
                                                           "IncompatibleFirmwareVersion",
                                                           "NotInLinqoraMode",
                                                           "OldLinqoraPID"};
    // Checked while still signed, as -1 cast to size_t would be a huge index. 10 is the last value
    // with a name; 11 gives "unknown".
    if (state < 0 || state >= static_cast<int32_t>(kNames.size()))
        return "unknown";
    return kNames[static_cast<size_t>(state)];
}
} // namespace linqora::engine_app
