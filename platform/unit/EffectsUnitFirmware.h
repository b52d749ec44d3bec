#pragma once

// What the firmwares of the family's effects units (the Solvenars and the
// +FX) do the same way around their own store: the status frames they
// stream beside their audio (one every `framePeriod` frames of the unit's
// clock, StatusFrameStream), the footswitches of their two control inputs,
// and the preset slot commands on their preset item (PresetSlotCommands.h),
// each of which the model carries out on its store.
//
// Called under the unit's lock like every behaviour; the frames on the bus
// clock's thread, without allocating.

#include "platform/unit/ModelFirmware.h"
#include "platform/unit/PresetSlotCommands.h"
#include "platform/unit/StatusFrameStream.h"

#include <cstdint>
#include <span>
#include <string>

namespace linqora::unit
{
class EffectsUnitFirmware : public ModelFirmware
{
public:
    EffectsUnitFirmware(std::string reportPrefix, uint64_t framePeriod, uint8_t presetItem, int slots);

    // UnitBehaviour
    size_t inputPrivateData(uint64_t inputFrame, std::span<uint8_t> room) final;
    bool footswitch(int input, bool down) final;

    uint64_t statusFrames() const { return stream_.framesStarted(); }

protected:
    // The frame due at this frame of the unit's clock, with this counter
    // (bus clock's thread: nothing allocates).
    virtual StatusFrameStream::Frame frameAt(uint64_t unitFrame, uint32_t counter) const = 0;
    const Footswitches& footswitches() const { return footswitches_; }

    // A slot command on the preset item, carried out by the model: the slot
    // is in range. Each publishes and announces what it changed.
    virtual void startNewPreset(UnitBehaviourLink& unit) = 0;
    virtual bool storeInSlot(UnitBehaviourLink& unit, uint16_t slot) = 0;
    // False for an empty slot.
    virtual bool loadFromSlot(UnitBehaviourLink& unit, uint16_t slot) = 0;

private:
    // ModelFirmware
    Outcome applyCommand(UnitBehaviourLink& unit, uint8_t command, uint8_t type, uint16_t index,
                         std::span<const uint8_t> payload) final;

    const uint8_t presetItem_;
    const int slots_;
    StatusFrameStream stream_;
    Footswitches footswitches_;
};
} // namespace linqora::unit
