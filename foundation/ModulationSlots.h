#pragma once

// The modulation slots that the units' sound records keep alike: four stored
// {depth, destination code} pairs, and their decoded form {depth x 256,
// destination}. Each model turns a destination code into its own
// destination through its own table, which the conversion is given.

#include <cstddef>
#include <cstdint>
#include <span>

namespace linqora::foundation
{
#pragma pack(push, 1)
struct modulationStorage_t
{
    int8_t depth;
    int8_t destination;
};

struct ModulationSlot
{
    int16_t depth;       // the stored byte x 256
    uint8_t destination; // the model's destination for the stored code
};
#pragma pack(pop)

static_assert(sizeof(modulationStorage_t) == 2);
static_assert(sizeof(ModulationSlot) == 3);

// Four stored pairs into four slots: a code outside the table (a negative
// one included) gives destination 0. False only for a missing argument.
inline bool convertModulationSlots(ModulationSlot* destination, const modulationStorage_t* source,
                                   std::span<const uint8_t> destinationTable)
{
    if (destination == nullptr || source == nullptr)
        return false;
    for (int i = 0; i < 4; ++i)
    {
        ModulationSlot slot{};
        slot.depth = static_cast<int16_t>(source[i].depth * 256);
        const int code = source[i].destination;
        slot.destination = code >= 0 && static_cast<size_t>(code) < destinationTable.size()
                               ? destinationTable[static_cast<size_t>(code)]
                               : uint8_t{0};
        destination[i] = slot;
    }
    return true;
}
} // namespace linqora::foundation
