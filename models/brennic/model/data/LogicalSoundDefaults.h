#pragma once

// The default value of the sound parameter that a logical sound index
// (0..103) stands for in the model's parameter table, 0 for an index without
// a parameter. The default sound is built from it; the parameter table
// answers it.

#include <cstdint>

namespace linqora::brennic
{
uint16_t logicalSoundParameterDefault(int logicalIndex);
} // namespace linqora::brennic
