#pragma once

// Value texts that several machine panels share.

#include "editor/widgets/KnobVariants.h"

#include <memory>
#include <string>
#include <vector>

namespace linqora::pembrak
{
// A 7-bit position as a length in steps: "Off", then ".125" up to "128",
// growing finer steps into coarser ones. Outside 0..127 the nearest end.
juce::String getValueText128(double value);

// A list knob of 0..N (N the number of texts) that names positions 0..N - 1
// by their text and leaves the top position N blank.
std::unique_ptr<widgets::ListKnob> createListKnobFromTextVector(const std::string& name,
                                                                const std::vector<std::string>& texts);
} // namespace linqora::pembrak
