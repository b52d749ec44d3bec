#pragma once

// The preset slot commands of the family's effects units, sent on the
// preset item with the slot as their index: store the current preset in a
// slot, load a slot's preset (the slot 0xFFFF: start a new preset from the
// defaults), and 66, which these units take and only count. What a command
// asks of a unit with `slots` slots; the unit does it on its own store.

#include <cstdint>

namespace linqora::unit
{
inline constexpr uint8_t kCountedSlotCommand = 66;
inline constexpr uint8_t kLoadPresetSlot = 67;
inline constexpr uint8_t kStorePresetSlot = 68;
inline constexpr uint16_t kNewPresetSlot = 0xFFFF;

enum class PresetSlotAction
{
    notMine,  // not a slot command
    refused,  // counted, nothing changes: command 66, a slot beyond the last
    store,
    load,     // refused by the unit when the slot is empty
    startNew,
};

constexpr PresetSlotAction presetSlotAction(uint8_t command, uint16_t slot, int slots)
{
    if (command < kCountedSlotCommand || command > kStorePresetSlot)
        return PresetSlotAction::notMine;
    if (command == kLoadPresetSlot && slot == kNewPresetSlot)
        return PresetSlotAction::startNew;
    if (command == kCountedSlotCommand || slot >= slots)
        return PresetSlotAction::refused;
    return command == kStorePresetSlot ? PresetSlotAction::store : PresetSlotAction::load;
}
} // namespace linqora::unit
