#pragma once

#include <juce_core/juce_core.h>

namespace linqora::engine_program
{
// The line both roles log after their start line:
// "<OS name>, <CPU model> (<MHz> MHz), cpus: <logical> (phys: <physical>)".
juce::String getSystemDescription();
} // namespace linqora::engine_program
