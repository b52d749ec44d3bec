/*
 * Keeps a simulated effects unit's preset, settings and preset slots in host byte order and shows
 * the editor byte-swapped copies of them. An incoming value or record changes the host-order store
 * first; a publish method then swaps the store into the unit's order and replaces the matching
 * record on the link. Presets are edited by decoding and rewriting them through Serializer,
 * settings by writing into the body and resealing the CRC. Slot commands also notify the editor,
 * after publishing. The status frame stands apart: it is computed from the clock, a counter and
 * the footswitches, without reading the store.
 */
#include "platform/unit/solvenar/SolvenarUnit.h"

#include "models/solvenar/model/data/ParameterTable.h"
#include "models/solvenar/model/data/Serializer.h"
#include "models/solvenar/model/data/StorageByteOrder.h"
#include "models/solvenar/model/shared/RecordCrc.h"
#include "platform/unit/RecordBytes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace linqora::unit_solvenar
{
namespace
{
using solvenar::preset_t;
using solvenar::settingsBody_v0_t;
using solvenar::Serializer;
namespace table = solvenar::Solvenar;

constexpr int kProductType = 11;
constexpr int kVarnProductType = 27;
// A table row, not a protocol id; loadFromSlot converts it through the table before announcing the
// slot.
constexpr int kPresetSlotRow = 62;
// The header's length leaves out eight bytes of the record, whereas the CRC covers the body alone,
// so the two sizes differ.
constexpr uint32_t kSettingsLength = sizeof(solvenar::settingsStorage_v2_t) - 8;
constexpr uint32_t kSettingsBodyBytes = sizeof(solvenar::settingsBody_v2_t);
// The waveforms of the status frame, in hertz, and the trigger's share of each second.
constexpr double kEnvelopeRate = 0.5;
constexpr double kLfoRate = 1.0;
// A full swing takes four seconds, so one second into it the Drive report stands at its positive
// peak of 8192.
constexpr double kDriveModulationRate = 0.25;
constexpr double kTriggerShare = 0.1;

// Where a settings entry lies in the body, and how wide it is; the control
// inputs' eight fields each (rows 81..88 and 89..96) follow in steps of two.
struct SettingsField
{
    int row;
    // Counted from the start of the body, not of the record with its header.
    size_t offset;
    // In bytes, 1 or 2; putField writes 16 bits for anything other than 1.
    size_t width;
};
constexpr int kFirstControlInputARow = 81;
// Directly follows the A group (81 + 8 = 89); startingSettings relies on this to fill both groups
// in one loop.
constexpr int kFirstControlInputBRow = 89;
constexpr int kControlInputFields = 8;
// These 29 rows and the 16 control input rows together cover table rows 58 to 102 without a gap.
// The last two entries are placed from the size of the version 0 body, because the later layouts
// append their bytes behind it.
constexpr std::array<SettingsField, 29> kSettingsFields{{
    {58, offsetof(settingsBody_v0_t, active), 1},
    {59, offsetof(settingsBody_v0_t, fxOnChannels), 1},
    {kPresetSlotRow, offsetof(settingsBody_v0_t, presetSlot), 1},
    {61, offsetof(settingsBody_v0_t, tempo), 2},
    {67, offsetof(settingsBody_v0_t, turboSpeed), 1},
    {68, offsetof(settingsBody_v0_t, midiChannel), 1},
    {69, offsetof(settingsBody_v0_t, midiOutPortFunction), 1},
    {70, offsetof(settingsBody_v0_t, midiThruPortFunction), 1},
    {71, offsetof(settingsBody_v0_t, midiInputFrom), 1},
    {72, offsetof(settingsBody_v0_t, midiOutputTo), 1},
    {73, offsetof(settingsBody_v0_t, parameterOutputMode), 1},
    {74, offsetof(settingsBody_v0_t, midiClockReceive), 1},
    {75, offsetof(settingsBody_v0_t, midiClockSend), 1},
    {76, offsetof(settingsBody_v0_t, programChangeReceive), 1},
    {77, offsetof(settingsBody_v0_t, programChangeSend), 1},
    {78, offsetof(settingsBody_v0_t, parameterInputEnabled), 1},
    {79, offsetof(settingsBody_v0_t, noteInputEnabled), 1},
    {80, offsetof(settingsBody_v0_t, encoderDestination), 1},
    {63, offsetof(settingsBody_v0_t, inputSensitivity), 1},
    {64, offsetof(settingsBody_v0_t, noiseGateMode), 1},
    {60, offsetof(settingsBody_v0_t, activeAtStart), 1},
    {65, offsetof(settingsBody_v0_t, analogIoMode), 1},
    {66, offsetof(settingsBody_v0_t, knobMode), 1},
    {97, offsetof(settingsBody_v0_t, usbMode), 1},
    {101, offsetof(settingsBody_v0_t, inputChannels), 1},
    {102, offsetof(settingsBody_v0_t, outputChannels), 1},
    {98, offsetof(settingsBody_v0_t, usbToMain), 1},
    {99, sizeof(settingsBody_v0_t), 1},     // USB CC Mode, from layout 1
    {100, sizeof(settingsBody_v0_t) + 1, 1}, // FX to USB, layout 2
}};

// Control input rows are worked out, the others searched for. Row 91 is the third field of input
// B: 91 - 89 = 2, so it lies 4 bytes into controlInputB and is 2 wide. A row that is neither gives
// nullopt, so a caller may dereference the result untested only for a row known to be covered.
std::optional<SettingsField> settingsFieldOf(int row)
{
    for (const int first : {kFirstControlInputARow, kFirstControlInputBRow})
        if (row >= first && row < first + kControlInputFields)
        {
            const size_t base = first == kFirstControlInputARow ? offsetof(settingsBody_v0_t, controlInputA)
                                                                : offsetof(settingsBody_v0_t, controlInputB);
            return SettingsField{row, base + 2 * static_cast<size_t>(row - first), 2};
        }
    for (const auto& field : kSettingsFields)
        if (field.row == row)
            return field;
    return std::nullopt;
}

// A host-order settings field, the value cut to the field's width.
void putField(uint8_t* body, const SettingsField& field, int value)
{
    // Keeps the low byte: 300 (0x12C) is stored as 44, and -1 as 0xFF, which reads back as -1
    // through int8_t.
    if (field.width == 1)
        body[field.offset] = static_cast<uint8_t>(static_cast<int8_t>(value));
    else
    {
        const auto word = static_cast<int16_t>(value);
        // Copying bytes works whatever the alignment of the field in the body, and leaves the word
        // in host order, as the later swap expects.
        std::memcpy(body + field.offset, &word, sizeof word);
    }
}

int tableDefault(int row)
{
    return table::getParameter(row).getRange().defaultValue;
}

// The CRC word of a host-order settings record, over its body in the
// unit's order.
void sealSettings(SolvenarUnit::Settings& settings)
{
    // The CRC is taken over a swapped copy because the editor checks the bytes as they travel. It
    // must be the last step after writing the body; a later putField would leave the CRC out of
    // date.
    SolvenarUnit::Settings wire{};
    table::byteSwapSettingsContainer(settings, wire, true);
    settings.header.crc = solvenar::recordCrc32(wire.body, kSettingsBodyBytes);
}

// The preset's words and name through the editor's own reader and writer;
// false (nothing changed) for a stored record the reader refuses.
template <typename Edit>
bool editPreset(SolvenarUnit::Preset& preset, Edit&& edit)
{
    // Works on a decoded copy and assigns the result only at the end, so a refused record stays
    // untouched. The record is built anew from the decoded words, so one that was kept as it came,
    // in an older layout, need not keep its original bytes after an edit.
    preset_t decoded{};
    if (Serializer::readPreset(decoded, preset) != solvenar::kRecordValid)
        return false;
    edit(decoded);
    preset = Serializer::writePreset(decoded);
    return true;
}

} // namespace

// Slots from kNamedSlots up stay empty optionals, which is what makes loading them fail and their
// names blank in the list.
SolvenarUnit::SolvenarUnit() : EffectsUnitFirmware("solvenar", kFramePeriod, solvenar::kItemPreset, kSlots)
{
    preset_ = defaultPreset("SIMULATED PRESET");
    // Applied to the active preset alone; the named slots keep Drive at its table default.
    editPreset(preset_, [](preset_t& p) { p.values[kDriveDevice] = static_cast<int16_t>(kStartingDrive); });
    settings_ = startingSettings();
    for (int n = 0; n < kNamedSlots; ++n)
        slots_[static_cast<size_t>(n)] = defaultPreset(fmt::format("SIM PRESET {}", n));
}

SolvenarUnit::Preset SolvenarUnit::defaultPreset(std::string_view name)
{
    preset_t p{};
    // Cuts a longer name to the stored length.
    unit::putName(p.name, name.substr(0, solvenar::kStoredNameLength));
    // Words are numbered by device from 1, so word 0 keeps the zero it was initialised with.
    for (int device = 1; device < table::kPresetWordCount; ++device)
        p.values[device] = static_cast<int16_t>(tableDefault(table::presetTableIndex(device)));
    return Serializer::writePreset(p);
}

SolvenarUnit::Settings SolvenarUnit::startingSettings()
{
    Settings s{};
    // The CRC is left at zero here, since the body is still to be written; sealSettings fills it
    // in below.
    s.header = {solvenar::kSettingsMagic, kSettingsLength, solvenar::kNewestSettingsVersion, 0};
    for (const auto& field : kSettingsFields)
        putField(s.body, field, tableDefault(field.row));
    for (int i = 0; i < 2 * kControlInputFields; ++i)
    {
        const int row = kFirstControlInputARow + i;
        // Rows 81 to 96 all fall in the two computed groups, so the optional is never empty here.
        putField(s.body, *settingsFieldOf(row), tableDefault(row));
    }
    // Has to follow the loop over kSettingsFields, which also writes this row and would put the
    // table default back, and has to precede the seal.
    putField(s.body, *settingsFieldOf(kPresetSlotRow), kStartingPresetSlot);
    sealSettings(s);
    return s;
}

// A pure function of its arguments, so a test can ask for any moment. At unit frame 24000 of a 48
// kHz clock, half a second in, the triangle is halfway up (about 16384), the LFO crosses zero, the
// trigger is off and Drive reports 8192 * sin(pi / 4), about 5793.
std::array<uint8_t, SolvenarUnit::kFrameBytes> SolvenarUnit::statusFrame(uint64_t unitFrame, uint32_t counter,
                                                                         bool footswitchA, bool footswitchB)
{
    namespace wave = unit::waveform;
    const double seconds = wave::secondsAt(unitFrame);
    const int16_t envelope = wave::level(wave::triangle(seconds, kEnvelopeRate));
    const int16_t lfo = wave::level(wave::sine(seconds, kLfoRate));
    const auto drive =
        static_cast<int16_t>(std::lround(kDriveModulationAmplitude * wave::sine(seconds, kDriveModulationRate)));
    uint8_t status = 0;
    if (wave::pulse(seconds, 1.0, kTriggerShare))
        status |= kTriggerBit;
    if (footswitchA)
        status |= kFootswitchABit;
    if (footswitchB)
        status |= kFootswitchBBit;

    // Zeroed first, so bytes not written below are 0; the seven reports after Drive's thereby
    // carry device number 0.
    std::array<uint8_t, kFrameBytes> frame{};
    frame[0] = kFrameStart;
    // Fills bytes 1 to 4, which is why the follower starts at 5.
    unit::putBigEndian32(&frame[1], counter);
    unit::putBigEndian16(&frame[kFollowerAt], static_cast<uint16_t>(envelope));
    unit::putBigEndian16(&frame[kEnvelopeAt], static_cast<uint16_t>(envelope));
    unit::putBigEndian16(&frame[kLfoAt], static_cast<uint16_t>(lfo));
    unit::putBigEndian16(&frame[kLfoLiveAt], static_cast<uint16_t>(lfo));
    frame[kStatusAt] = status;
    // A report takes three bytes, the device number and then a signed big-endian amount, here at
    // bytes 26 and 27 to 28.
    frame[kFirstReportAt] = kDriveDevice;
    unit::putBigEndian16(&frame[kFirstReportAt + 1], static_cast<uint16_t>(drive));
    frame[kFrameBytes - 1] = kFrameEnd;
    return frame;
}

// The footswitches are the only state taken from the object, so edits to the preset or settings do
// not alter the stream.
unit::StatusFrameStream::Frame SolvenarUnit::frameAt(uint64_t unitFrame, uint32_t counter) const
{
    return statusFrame(unitFrame, counter, footswitches().a(), footswitches().b());
}

// Goes from protocol id to table row to storage place: id 21 gives row 13, whose device number 2
// selects preset word 2. Returning false means that nothing was changed.
bool SolvenarUnit::applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
{
    // Ids beyond the table's name no entry (and would be reported as invalid).
    if (a != 0 || id >= table::kProtocolIdCount)
        return false;
    const int row = table::getLogicalParamIdFromLqId(id);
    // Row 0 stands for an id without a table entry.
    if (row == 0)
        return false;
    const auto& entry = table::getParameter(row);
    switch (kind)
    {
    case solvenar::kItemPresetValue:
    {
        const int device = entry.getDeviceNumber();
        // The kind must match as well as the id, and the device number must lie inside the
        // preset's words, with word 0 excluded, before it is used as an index.
        if (entry.getKind() != table::ParameterKind::Preset || device < 1 || device >= table::kPresetWordCount)
            return false;
        return editPreset(preset_, [&](preset_t& p) { p.values[device] = static_cast<int16_t>(value); });
    }
    case solvenar::kItemSettingsValue:
        // The kind is tested first, so a preset id sent as a settings value never reaches the
        // store.
        return entry.getKind() == table::ParameterKind::Settings && setSettingsValue(row, value);
    default:
        return false;
    }
}

bool SolvenarUnit::setSettingsValue(int tableIndex, uint16_t value)
{
    const auto field = settingsFieldOf(tableIndex);
    if (!field)
        return false;
    // The cast to signed makes 0xFFFF into -1, so a one-byte field such as the preset slot holds
    // 0xFF for it.
    putField(settings_.body, *field, static_cast<int16_t>(value));
    sealSettings(settings_);
    return true;
}

// A single value is published by replacing the whole record that contains it, as the editor reads
// whole records.
void SolvenarUnit::publishValue(unit::UnitBehaviourLink& unit, uint8_t kind, uint16_t)
{
    if (kind == solvenar::kItemPresetValue)
        publishPreset(unit);
    else if (kind == solvenar::kItemSettingsValue)
        publishSettings(unit);
}

unit::ModelFirmware::Outcome SolvenarUnit::applyRecord(unit::UnitBehaviourLink& unit, uint8_t type, uint16_t,
                                                      std::span<const uint8_t> payload)
{
    switch (type)
    {
    case solvenar::kItemPresetName:
    {
        // Shorter names must arrive padded to the full length; 31 bytes are refused.
        if (payload.size() != solvenar::kStoredNameLength)
            return Outcome::refused;
        const bool stored = editPreset(preset_, [&](preset_t& p) {
            // Clears any part of the array that the payload does not reach, so nothing of the
            // former name is left behind.
            std::memset(p.name, 0, sizeof p.name);
            std::memcpy(p.name, payload.data(), payload.size());
        });
        if (stored)
            publishPreset(unit);
        return outcomeOf(stored);
    }
    case solvenar::kItemPreset:
    {
        // A whole record in the unit's order, cut or zero-filled to the
        // largest layout as the editor reads one; kept as it came.
        if (payload.empty())
            return Outcome::refused;
        Preset wire{};
        // A short record leaves the rest of the zeroed struct as it is, and a longer one is cut,
        // so the copy stays within bounds for any size.
        std::memcpy(&wire, payload.data(), std::min(payload.size(), sizeof wire));
        Preset host{};
        table::byteSwapPresetRecord(wire, host, false);
        // The check runs on the host-order copy before preset_ is assigned, so a refused record
        // leaves the store and the published record alone.
        if (Serializer::test(host) != solvenar::kRecordValid)
            return Outcome::refused;
        preset_ = host;
        publishPreset(unit);
        return Outcome::applied;
    }
    case solvenar::kItemPresetValue:
    case solvenar::kItemSettings:
    case solvenar::kItemSettingsValue:
    case solvenar::kItemPresetList:
        // The unit's own records: never replaced whole by the editor.
        return Outcome::refused;
    default:
        return Outcome::notMine;
    }
}

// Leaves the active slot in the settings as it was.
void SolvenarUnit::startNewPreset(unit::UnitBehaviourLink& unit)
{
    preset_ = defaultPreset("NEW PRESET");
    publishPreset(unit);
    // Sent after publishing, so an editor that reads the preset on hearing this gets the new one.
    unit.notify(solvenar::kItemPreset, 0, 0, 0);
}

bool SolvenarUnit::storeInSlot(unit::UnitBehaviourLink& unit, uint16_t slot)
{
    // The slot must already be below kSlots, as it indexes the array directly. An occupied slot is
    // overwritten.
    slots_[slot] = preset_;
    publishList(unit);
    unit.notify(solvenar::kItemPresetList, 0, 0, 0);
    return true;
}

bool SolvenarUnit::loadFromSlot(unit::UnitBehaviourLink& unit, uint16_t slot)
{
    const auto& stored = slots_[slot];
    // Left before anything is changed or announced, so an empty slot keeps the active preset.
    if (!stored)
        return false;
    preset_ = *stored;
    publishPreset(unit);
    unit.notify(solvenar::kItemPreset, 0, 0, 0);
    // The result can be ignored, because the preset slot's row is in kSettingsFields.
    setSettingsValue(kPresetSlotRow, slot);
    publishSettings(unit);
    // Follows the preset's own notice and carries the slot number as its value.
    unit.notify(solvenar::kItemSettingsValue, 0, static_cast<uint16_t>(table::getParameter(kPresetSlotRow).getProtocolId()),
                slot);
    return true;
}

void SolvenarUnit::publishAll(unit::UnitBehaviourLink& unit)
{
    publishPreset(unit);
    publishSettings(unit);
    publishList(unit);
}

void SolvenarUnit::publishPreset(unit::UnitBehaviourLink& unit)
{
    Preset wire{};
    // The flag gives the direction of the swap: true from host to unit order, false back again as
    // in applyRecord.
    table::byteSwapPresetRecord(preset_, wire, true);
    unit.records().set(solvenar::kItemPreset, 0, unit::bytesOf(wire));
}

void SolvenarUnit::publishSettings(unit::UnitBehaviourLink& unit)
{
    Settings wire{};
    table::byteSwapSettingsContainer(settings_, wire, true);
    unit.records().set(solvenar::kItemSettings, 0, unit::bytesOf(wire));
}

void SolvenarUnit::publishList(unit::UnitBehaviourLink& unit)
{
    solvenar::LqAsyncPresetList list{};
    for (int n = 0; n < kSlots; ++n)
        if (const auto& stored = slots_[static_cast<size_t>(n)])
            std::memcpy(list.names[n], stored->body, solvenar::kStoredNameLength);
    unit.records().set(solvenar::kItemPresetList, 0, unit::bytesOf(list));
}

void SolvenarUnit::describeModel(std::vector<std::pair<std::string, std::string>>& lines) const
{
    Preset wire{};
    table::byteSwapPresetRecord(preset_, wire, true);
    lines.emplace_back("solvenarPreset", unit::nameOf(preset_.body, solvenar::kStoredNameLength));
    // The record as a read answers it, in the unit's byte order.
    lines.emplace_back("solvenarPresetRecord", unit::hexText(&wire, sizeof wire));
    preset_t decoded{};
    std::string words;
    // If the reader refuses the record, the words line is still added, with empty text.
    if (Serializer::readPreset(decoded, preset_) == solvenar::kRecordValid)
        for (int device = 1; device < table::kPresetWordCount; ++device)
            words += fmt::format("{}{:04X}", device == 1 ? "" : " ", static_cast<uint16_t>(decoded.values[device]));
    lines.emplace_back("solvenarPresetWords", words);
    // Read as signed, so a slot of 0xFF is shown as -1 and not as 255.
    lines.emplace_back("solvenarPresetSlot",
                       std::to_string(static_cast<int8_t>(settings_.body[settingsFieldOf(kPresetSlotRow)->offset])));
    lines.emplace_back("solvenarSettingsBody", unit::hexText(settings_.body, sizeof settings_.body));
    std::string stored;
    for (int n = 0; n < kSlots; ++n)
        if (slots_[static_cast<size_t>(n)])
            stored += fmt::format("{}{}", stored.empty() ? "" : " ", n);
    lines.emplace_back("solvenarStoredSlots", stored);
    lines.emplace_back("solvenarFootswitches", fmt::format("{} {}", footswitches().text(0), footswitches().text(1)));
    lines.emplace_back("solvenarStatusFrames", std::to_string(statusFrames()));
}

void installAsDefault()
{
    // The factory makes a new object at each call, so units do not share a store.
    for (const int type : {kProductType, kVarnProductType})
        unit::setDefaultUnitBehaviour(type, [] { return std::make_shared<SolvenarUnit>(); });
}
} // namespace linqora::unit_solvenar
