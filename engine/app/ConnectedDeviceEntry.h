#pragma once

#include "engine/app/EngineDeviceState.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>

namespace linqora::engine_app
{
// One line of the master's overview of units (tray, engine window).
struct ConnectedDeviceEntry
{
    juce::String name;
    int32_t productType = 0;
    juce::String osVersion;
    int32_t state = static_cast<int32_t>(EngineDeviceState::Initializing);

    // name/model name/OS version/state name
    std::string toString() const;

    bool operator==(const ConnectedDeviceEntry&) const = default;
};
} // namespace linqora::engine_app
