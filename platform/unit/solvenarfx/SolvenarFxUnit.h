#pragma once

// The simulated Solvenar +FX's firmware (unit::EffectsUnitFirmware): an effects
// unit with one active preset, its global settings, 512 preset slots and the
// effect chain. Its store: the preset as the unit's record (layout 6 as it
// starts, a written record of any layout as it came), the settings as their
// values (answered as a layout-5 record) and the slots' presets. Its
// records, each answered in the unit's byte order, presets and settings
// with their CRC:
//
//   3 the preset   6 the settings   8 the 512 slots' names   9 the effect routing
//
// Its single values (kinds 4 and 7) go unit parameter number -> table entry
// -> preset word or settings field; its records 5 (the preset's name), 3 (a
// whole preset, kept when its check passes) and 9 (the effect routing, kept
// in the preset's words 116..126 and announced) replace what they carry; its
// slot commands on the preset item store (68) and load (67) a slot, load
// 0xFFFF starts a new preset, and 66 is only counted. The unit keeps no
// total recall session: the editor restores it by writing the preset.
//
// Beside the records it streams an 80-byte realtime block every 32 frames
// of its clock in the private bytes of its input packets, little-endian,
// the two kinds in turn: kind 0 the three LFOs (0.5, 1 and 2 Hz sines) with
// their live values and one modulation pair of Drive (a 0.25 Hz sine of
// amplitude 8192), kind 1 the compressor's gain reduction (a 0..29000 ramp
// each second), the gate level (a 1 Hz square) and two bass samples (a sine
// and its cosine); both the envelope and its follower (a 0.5 Hz triangle),
// the control inputs at mid scale and the status bits: the trigger (on for
// 100 ms of each second) and the footswitches.
//
// Called under the unit's lock like every behaviour; the realtime blocks on
// the bus clock's thread, without allocating.

#include "models/solvenarfx/model/data/StorageLayouts.h"
#include "platform/unit/EffectsUnitFirmware.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace linqora::unit_solvenarfx
{
class SolvenarFxUnit : public unit::EffectsUnitFirmware
{
public:
    // The unit's records and values by item.
    static constexpr uint8_t kItemPreset = 3;
    static constexpr uint8_t kItemPresetValue = 4;
    static constexpr uint8_t kItemPresetName = 5;
    static constexpr uint8_t kItemSettings = 6;
    static constexpr uint8_t kItemSettingsValue = 7;
    static constexpr uint8_t kItemPresetList = 8;
    static constexpr uint8_t kItemFxRouting = 9;

    static constexpr int kSlots = solvenarfx::kPresetListSlots;
    static constexpr int kNamedSlots = 16; // "SIM FX 0" .. "SIM FX 15"
    static constexpr int kStartingPresetSlot = 3;
    // The effects in chain order and the active mask a fresh preset has:
    // the drive block first, Chorus bypassed.
    static constexpr std::array<uint8_t, solvenarfx::kChainLength> kStartingChain{4, 0, 1, 2, 3, 5, 6, 7, 8, 9};
    static constexpr uint16_t kStartingMuteMask = 0x00F7;
    // The settings entry of the active preset slot.
    static constexpr int kPresetSlotEntry = 135;

    // The realtime block.
    static constexpr size_t kBlockBytes = unit::StatusFrameStream::kFrameBytes;
    static constexpr uint64_t kBlockPeriod = 32; // unit frames: 1,500 blocks a second
    static constexpr uint8_t kBlockStart = 0xE0;
    static constexpr uint8_t kBlockEnd = 0xEF;
    static constexpr size_t kCounterAt = 1;
    static constexpr size_t kFollowerAt = 5;
    static constexpr size_t kEnvelopeAt = 7;
    static constexpr size_t kControlInputsAt = 13; // four unsigned words
    static constexpr int kControlInputs = 4;
    static constexpr uint16_t kControlInputMidScale = 0x8000;
    static constexpr size_t kStatusAt = 21;
    static constexpr size_t kKindAt = 22;
    // Kind 0.
    static constexpr size_t kFirstModulationAt = 23; // six pairs: slot byte, amount word
    static constexpr int kModulationPairs = 6;
    static constexpr std::array<size_t, 3> kLfoAt{47, 57, 67}; // each output, then its live value
    // Kind 1.
    static constexpr size_t kBassAAt = 23;
    static constexpr size_t kBassBAt = 27;
    static constexpr size_t kGainReductionAt = 31;
    static constexpr size_t kGateAt = 37;

    static constexpr uint8_t kTriggerBit = 1 << 0;
    static constexpr uint8_t kFootswitchABit = 1 << 3;
    static constexpr uint8_t kFootswitchBBit = 1 << 4;
    static constexpr int16_t kDriveModulationAmplitude = 8192;
    static constexpr int16_t kMaximumGainReduction = 29000;
    static constexpr int32_t kBassAmplitude = 1 << 30;
    // Drive's preset word, its modulation slot (table entry 67), named
    // without the table on the bus clock's thread.
    static constexpr int8_t kDriveWord = 3;

    SolvenarFxUnit();

    // The store (for tests): the preset record in the unit's order, the
    // settings values, a slot's preset.
    const solvenarfx::Preset_storage_container& presetRecord() const { return preset_; }
    const solvenarfx::SettingsValues& settings() const { return settings_; }
    const std::optional<solvenarfx::preset_t>& slot(int n) const { return slots_[static_cast<size_t>(n)]; }

    // A preset with every word at its table default, the starting chain and
    // mask and the name given: a fresh unit's ("SIMULATED FX"), the named
    // slots' and a new preset's.
    static solvenarfx::preset_t defaultPreset(std::string_view name);
    // Every settings field at its table default, the active preset slot
    // kStartingPresetSlot.
    static solvenarfx::SettingsValues startingSettings();
    // The block the unit streams at this frame of its clock, the kind by the
    // counter's parity, the footswitches as given.
    static std::array<uint8_t, kBlockBytes> realtimeBlock(uint64_t unitFrame, uint32_t counter, bool footswitchA,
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

    // The current preset as the editor reads it; none when the record kept
    // fails its check (it cannot: only checked records are kept).
    std::optional<solvenarfx::preset_t> currentPreset() const;
    // The preset edited, written back as a current record; false (nothing
    // changed) when the kept record does not convert.
    template <typename Edit>
    bool editPreset(Edit&& edit);
    void publishPreset(unit::UnitBehaviourLink& unit);
    void publishSettings(unit::UnitBehaviourLink& unit);
    void publishList(unit::UnitBehaviourLink& unit);
    void publishRouting(unit::UnitBehaviourLink& unit);

    solvenarfx::Preset_storage_container preset_{};
    solvenarfx::SettingsValues settings_{};
    std::vector<std::optional<solvenarfx::preset_t>> slots_;
};

// A fresh SolvenarFxUnit for every Solvenar +FX unit made from now on
// (unit::setDefaultUnitBehaviour for product type 36).
void installAsDefault();
} // namespace linqora::unit_solvenarfx
