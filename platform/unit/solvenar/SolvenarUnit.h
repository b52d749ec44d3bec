#pragma once

// The simulated Solvenar's firmware (unit::EffectsUnitFirmware), for the Solvenar
// and the Solvenar Varn alike: an effects unit with one active preset, its
// settings and 128 preset slots. Its store, host order: the preset (layout 3
// as it starts, a written record of any layout as it came), the settings
// (layout 2) and the slots. Its records, each answered in the unit's byte
// order with its CRC:
//
//   3 the preset      6 the settings      8 the list of the slots' names
//
// Its single values (kinds 4 and 7) go protocol id -> table entry -> preset
// word or settings field; its records 5 (the preset's name) and 3 (a whole
// preset, kept when its check passes) replace what they carry; its slot
// commands on the preset item store (68) and load (67) a slot, load 0xFFFF
// starts a new preset, and 66 is only counted. The unit keeps no total
// recall session: the editor restores it by writing the preset.
//
// Beside the records it streams an 80-byte status frame every 32 frames of
// its clock in the private bytes of its input packets: the envelope
// follower and the envelope (a 0.5 Hz triangle), the LFO (a 1 Hz sine), the
// trigger bit (on for 100 ms of each second), the footswitch bits and one
// modulation report of Drive (a 0.25 Hz sine of amplitude 8192).
//
// Called under the unit's lock like every behaviour; the status frames on
// the bus clock's thread, without allocating.

#include "models/solvenar/model/data/StorageLayouts.h"
#include "platform/unit/EffectsUnitFirmware.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linqora::unit_solvenar
{
class SolvenarUnit : public unit::EffectsUnitFirmware
{
public:
    using Preset = solvenar::Preset_storage_container;
    using Settings = solvenar::Settings_storage_container;

    static constexpr int kSlots = solvenar::kPresetSlotCount;
    static constexpr int kNamedSlots = 16; // "SIM PRESET 0" .. "SIM PRESET 15"
    static constexpr int kStartingPresetSlot = 3;
    static constexpr uint16_t kStartingDrive = 0x5000;
    static constexpr uint16_t kNewPreset = unit::kNewPresetSlot; // the load command's slot for a fresh preset

    // Slot commands on the preset item.
    static constexpr uint8_t kSlotCommand66 = unit::kCountedSlotCommand;
    static constexpr uint8_t kLoadSlot = unit::kLoadPresetSlot;
    static constexpr uint8_t kStoreSlot = unit::kStorePresetSlot;

    // The status frame.
    static constexpr size_t kFrameBytes = unit::StatusFrameStream::kFrameBytes;
    static constexpr uint64_t kFramePeriod = 32; // unit frames: 1,500 frames a second
    static constexpr uint8_t kFrameStart = 0xE0;
    static constexpr uint8_t kFrameEnd = 0xEF;
    static constexpr size_t kFollowerAt = 5;
    static constexpr size_t kEnvelopeAt = 7;
    static constexpr size_t kLfoAt = 9;
    static constexpr size_t kLfoLiveAt = 11;
    static constexpr size_t kStatusAt = 25;
    static constexpr size_t kFirstReportAt = 26;
    static constexpr uint8_t kTriggerBit = 1 << 0;
    static constexpr uint8_t kFootswitchABit = 1 << 3;
    static constexpr uint8_t kFootswitchBBit = 1 << 4;
    static constexpr int16_t kDriveModulationAmplitude = 8192;
    // Drive's device number (table entry 13): its preset word and its
    // modulation slot, named without the table on the bus clock's thread.
    static constexpr uint8_t kDriveDevice = 2;

    SolvenarUnit();

    // The store (for tests): the preset and settings in host order, a slot.
    const Preset& preset() const { return preset_; }
    const Settings& settings() const { return settings_; }
    const std::optional<Preset>& slot(int n) const { return slots_[static_cast<size_t>(n)]; }

    // A preset with every word at its table default and the name given: the
    // named slots' and a new preset's. A fresh unit's own is
    // "SIMULATED PRESET" with Drive at kStartingDrive.
    static Preset defaultPreset(std::string_view name);
    // The settings a fresh unit has: every field at its table default, the
    // active preset slot kStartingPresetSlot.
    static Settings startingSettings();
    // The status frame the unit streams at this frame of its clock, the
    // footswitches as given and the frame counter `counter`.
    static std::array<uint8_t, kFrameBytes> statusFrame(uint64_t unitFrame, uint32_t counter, bool footswitchA,
                                                        bool footswitchB);

private:
    // unit::EffectsUnitFirmware
    unit::StatusFrameStream::Frame frameAt(uint64_t unitFrame, uint32_t counter) const override;
    void startNewPreset(unit::UnitBehaviourLink& unit) override;
    bool storeInSlot(unit::UnitBehaviourLink& unit, uint16_t slot) override;
    bool loadFromSlot(unit::UnitBehaviourLink& unit, uint16_t slot) override;
    // unit::ModelFirmware
    bool applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value) override;
    void publishValue(unit::UnitBehaviourLink& unit, uint8_t kind, uint16_t a) override;
    Outcome applyRecord(unit::UnitBehaviourLink& unit, uint8_t type, uint16_t index,
                        std::span<const uint8_t> payload) override;
    void publishAll(unit::UnitBehaviourLink& unit) override;
    void describeModel(std::vector<std::pair<std::string, std::string>>& lines) const override;

    bool setSettingsValue(int tableIndex, uint16_t value);
    void publishPreset(unit::UnitBehaviourLink& unit);
    void publishSettings(unit::UnitBehaviourLink& unit);
    void publishList(unit::UnitBehaviourLink& unit);

    Preset preset_{};
    Settings settings_{};
    std::array<std::optional<Preset>, kSlots> slots_;
};

// A fresh SolvenarUnit for every Solvenar and Solvenar Varn unit made from
// now on (unit::setDefaultUnitBehaviour for product types 11 and 27).
void installAsDefault();
} // namespace linqora::unit_solvenar
