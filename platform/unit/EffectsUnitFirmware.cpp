/*
 * Connects a model's store to the unit's traffic. Private data requests pull bytes from stream_,
 * which gets each frame from the model's frameAt; footswitch changes collect in footswitches_,
 * which the model can read; preset commands are sorted by presetSlotAction and carried out by the
 * model's overrides.
 */
#include "platform/unit/EffectsUnitFirmware.h"

#include <utility>

namespace linqora::unit
{
EffectsUnitFirmware::EffectsUnitFirmware(std::string reportPrefix, uint64_t framePeriod, uint8_t presetItem,
                                         int slots)
    : ModelFirmware(std::move(reportPrefix)), presetItem_(presetItem), slots_(slots), stream_(framePeriod)
{
}

size_t EffectsUnitFirmware::inputPrivateData(uint64_t inputFrame, std::span<uint8_t> room)
{
    return stream_.write(inputFrame, room,
                         [this](uint64_t unitFrame, uint32_t counter) { return frameAt(unitFrame, counter); });
}

bool EffectsUnitFirmware::footswitch(int input, bool down)
{
    return footswitches_.set(input, down);
}

ModelFirmware::Outcome EffectsUnitFirmware::applyCommand(UnitBehaviourLink& unit, uint8_t command, uint8_t type,
                                                         uint16_t index, std::span<const uint8_t>)
{
    // Checked first, so a command on another item never reaches the slot logic, whatever its
    // index.
    if (type != presetItem_)
        return Outcome::notMine;
    switch (presetSlotAction(command, index, slots_))
    {
    case PresetSlotAction::notMine:
        return Outcome::notMine;
    case PresetSlotAction::refused:
        return Outcome::refused;
    case PresetSlotAction::startNew:
        startNewPreset(unit);
        return Outcome::applied;
    case PresetSlotAction::store:
        return outcomeOf(storeInSlot(unit, index));
    case PresetSlotAction::load:
        return outcomeOf(loadFromSlot(unit, index));
    }
    // Reached only if the action is none of the listed values, as each case returns.
    return Outcome::notMine;
}
} // namespace linqora::unit
