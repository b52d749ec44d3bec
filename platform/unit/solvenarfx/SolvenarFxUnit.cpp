/*
 * Simulates the firmware of an effects unit: one active preset, global settings, a bank of preset
 * slots and a stream of realtime blocks. The active preset is kept as a byte record in the unit's
 * order, and edits decode it, change the words and write a whole new record, while settings and
 * slots stay as host values. Handlers change this state first and then publish the affected
 * records through the behaviour link, with a notification last where one is sent. The realtime
 * blocks are computed from the clock frame, the counter and the footswitches, so they need none of
 * the preset state.
 */
#include "platform/unit/solvenarfx/SolvenarFxUnit.h"

#include "models/solvenarfx/model/data/ParameterTable.h"
#include "models/solvenarfx/model/data/Serializer.h"
#include "models/solvenarfx/model/data/StorageByteOrder.h"
#include "platform/unit/RecordBytes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace linqora::unit_solvenarfx
{
namespace
{
using solvenarfx::preset_t;
using solvenarfx::Preset_storage_container;
using solvenarfx::SettingsValues;
namespace table = solvenarfx::Solvenar;

constexpr int kProductType = 36;
constexpr int kPresetSlotField = 4; // the settings values' field of the active slot
// The waveforms of the realtime block, in hertz, and the trigger's share of
// each second.
constexpr double kEnvelopeRate = 0.5;
// Paired by index with kLfoAt, whose size bounds the loop in realtimeBlock, so the two arrays must
// keep the same length.
constexpr std::array<double, 3> kLfoRates{0.5, 1.0, 2.0};
constexpr double kDriveModulationRate = 0.25;
constexpr double kDynamicsRate = 1.0; // the gain reduction's ramp, the gate's square, the bass pair
constexpr double kTriggerShare = 0.1;

// Shifts rather than a memory copy, so the bytes come out the same on any host: 0x8000 is written
// as 00 80.
void putLittle16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void putLittle32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The host-order record the checks and readers take.
Preset_storage_container hostOrder(const Preset_storage_container& wire)
{
    Preset_storage_container host{};
    table::byteSwapPresetRecord(wire, host, false);
    return host;
}

// The mask goes through uint16_t so that a word with its top bit set prints as four hex digits and
// not as a negative number. A fresh preset gives "4 0 1 2 3 5 6 7 8 9 mask 0x00F7".
std::string chainText(const preset_t& p)
{
    std::string text;
    for (int i = 0; i < solvenarfx::kChainLength; ++i)
        text += fmt::format("{}{}", i == 0 ? "" : " ", p.words[solvenarfx::kFirstChainWord + i]);
    return text + fmt::format(" mask 0x{:04X}", static_cast<uint16_t>(p.words[solvenarfx::kMuteMaskWord]));
}
} // namespace

// Fills the state without publishing anything; publishAll does that once a link exists. Slots from
// kNamedSlots upwards stay empty optionals, which loadFromSlot refuses and publishList shows as
// blank names.
SolvenarFxUnit::SolvenarFxUnit()
    : EffectsUnitFirmware("solvenarfx", kBlockPeriod, kItemPreset, kSlots), slots_(kSlots)
{
    preset_ = table::writePresetRecord(defaultPreset("SIMULATED FX"));
    settings_ = startingSettings();
    for (int n = 0; n < kNamedSlots; ++n)
        slots_[static_cast<size_t>(n)] = defaultPreset(fmt::format("SIM FX {}", n));
}

preset_t SolvenarFxUnit::defaultPreset(std::string_view name)
{
    preset_t p{};
    unit::putName(p.name, name.substr(0, solvenarfx::kStoredNameLength));
    // Word 0 and words past the array are skipped, the same bounds applyValue keeps for a single
    // value.
    for (const auto& entry : table::parameterTable())
        if (entry.getStorage() == table::ParameterStorage::Preset && entry.getRecordWord() > 0 &&
            entry.getRecordWord() < solvenarfx::kPresetWords)
            p.words[entry.getRecordWord()] = static_cast<int16_t>(entry.getRange().defaultValue);
    // Chain and mask are written after the table pass, so they win over any default the table
    // holds for the same words.
    for (int i = 0; i < solvenarfx::kChainLength; ++i)
        p.words[solvenarfx::kFirstChainWord + i] = kStartingChain[static_cast<size_t>(i)];
    p.words[solvenarfx::kMuteMaskWord] = static_cast<int16_t>(kStartingMuteMask);
    return p;
}

SettingsValues SolvenarFxUnit::startingSettings()
{
    SettingsValues s{};
    // The record offset counts bytes and the fields are four bytes wide, so offset 16 lands in
    // field 4.
    for (const auto& entry : table::parameterTable())
        if (entry.getStorage() == table::ParameterStorage::Settings)
            s.fields[entry.getRecordOffset() / 4] = entry.getRange().defaultValue;
    // The text and the active slot come after the loop for the same reason as the chain in
    // defaultPreset: they replace whatever the defaults left there.
    std::memset(&s.fields[solvenarfx::kSettingsTextField], 0, solvenarfx::kSettingsTextLength);
    s.fields[kPresetSlotField] = kStartingPresetSlot;
    return s;
}

// Depends on its arguments alone and returns a fixed array by value, so it touches no shared state
// and allocates nothing. Time comes from unitFrame while the counter only numbers the block and
// picks its kind. Bytes that no branch writes stay zero.
std::array<uint8_t, SolvenarFxUnit::kBlockBytes> SolvenarFxUnit::realtimeBlock(uint64_t unitFrame, uint32_t counter,
                                                                               bool footswitchA, bool footswitchB)
{
    namespace wave = unit::waveform;
    const double seconds = wave::secondsAt(unitFrame);
    std::array<uint8_t, kBlockBytes> block{};
    block[0] = kBlockStart;
    putLittle32(&block[kCounterAt], counter);
    const auto envelope = static_cast<uint16_t>(wave::level(wave::triangle(seconds, kEnvelopeRate)));
    putLittle16(&block[kFollowerAt], envelope);
    putLittle16(&block[kEnvelopeAt], envelope);
    // Four words two bytes apart, at offsets 13, 15, 17 and 19, which end just before the status
    // byte at 21.
    for (int input = 0; input < kControlInputs; ++input)
        putLittle16(&block[kControlInputsAt + 2 * static_cast<size_t>(input)], kControlInputMidScale);
    uint8_t status = 0;
    if (wave::pulse(seconds, 1.0, kTriggerShare))
        status |= kTriggerBit;
    if (footswitchA)
        status |= kFootswitchABit;
    if (footswitchB)
        status |= kFootswitchBBit;
    block[kStatusAt] = status;

    // The kinds keep alternating when the counter wraps, since 0xFFFFFFFF is odd and the following
    // 0 is even.
    const auto kind = static_cast<uint8_t>(counter % 2);
    block[kKindAt] = kind;
    if (kind == 0)
    {
        // Only the first of the six pairs is filled; the other five keep slot 0 and amount 0. The
        // amount passes through int16_t to keep its two's complement bits, so -8192 becomes 0xE000
        // and is sent as 00 E0.
        block[kFirstModulationAt] = static_cast<uint8_t>(kDriveWord);
        putLittle16(&block[kFirstModulationAt + 1],
                    static_cast<uint16_t>(static_cast<int16_t>(
                        std::lround(kDriveModulationAmplitude * wave::sine(seconds, kDriveModulationRate)))));
        for (size_t lfo = 0; lfo < kLfoAt.size(); ++lfo)
        {
            // Output and live value are the same number here, as no modulation is applied to the
            // LFOs. The first LFO fills offsets 47 and 49.
            const auto value = static_cast<uint16_t>(wave::level(wave::sine(seconds, kLfoRates[lfo])));
            putLittle16(&block[kLfoAt[lfo]], value);
            putLittle16(&block[kLfoAt[lfo] + 2], value);
        }
    }
    else
    {
        // All the dynamics values share this phase, which runs from 0 up to but not including 1.
        // At 2.25 seconds it is 0.25: bass A is at its full 2^30, bass B at 0, the gain reduction
        // at 7250 and the gate at its maximum.
        const double phase = std::fmod(seconds * kDynamicsRate, 1.0);
        const double angle = 2.0 * wave::kPi * phase;
        putLittle32(&block[kBassAAt], static_cast<uint32_t>(static_cast<int32_t>(
                                          std::lround(kBassAmplitude * std::sin(angle)))));
        putLittle32(&block[kBassBAt], static_cast<uint32_t>(static_cast<int32_t>(
                                          std::lround(kBassAmplitude * std::cos(angle)))));
        putLittle16(&block[kGainReductionAt],
                    static_cast<uint16_t>(static_cast<int16_t>(std::lround(kMaximumGainReduction * phase))));
        putLittle32(&block[kGateAt],
                    static_cast<uint32_t>(phase < 0.5 ? std::numeric_limits<int32_t>::max() : int32_t{0}));
    }
    block[kBlockBytes - 1] = kBlockEnd;
    return block;
}

// The footswitches are the only live state that reaches a block.
unit::StatusFrameStream::Frame SolvenarFxUnit::frameAt(uint64_t unitFrame, uint32_t counter) const
{
    return realtimeBlock(unitFrame, counter, footswitches().a(), footswitches().b());
}

// Swaps a copy to host order before converting, because the conversion expects host-order fields.
// A record in another layout is converted anew on each call, and preset_ itself is left as it
// came.
std::optional<preset_t> SolvenarFxUnit::currentPreset() const
{
    preset_t p{};
    if (table::convertPresetLayout(p, hostOrder(preset_)) != solvenarfx::kRecordValid)
        return std::nullopt;
    return p;
}

// Rebuilds the whole record instead of patching bytes in place, so an edit works on host values
// whatever layout was kept. Publishing is left to the caller.
template <typename Edit>
bool SolvenarFxUnit::editPreset(Edit&& edit)
{
    auto p = currentPreset();
    if (!p)
        return false;
    edit(*p);
    preset_ = table::writePresetRecord(*p);
    return true;
}

// Changes state only; publishValue sends the result. The id is the editor's parameter number,
// which is mapped to a table row, where row 0 means that no entry has this number.
bool SolvenarFxUnit::applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
{
    // Numbers beyond the table's name no entry (and would be reported as invalid).
    if (a != 0 || id >= table::kLqIdCount)
        return false;
    const int row = table::getLogicalParamIdFromLqId(id);
    if (row == 0)
        return false;
    const auto& entry = table::getParameter(row);
    switch (kind)
    {
    case kItemPresetValue:
    {
        // An entry may belong to the settings or have no usable preset word. Both are refused
        // before the word is used as an index.
        const int word = entry.getRecordWord();
        if (entry.getStorage() != table::ParameterStorage::Preset || word < 1 || word >= solvenarfx::kPresetWords)
            return false;
        return editPreset([&](preset_t& p) { p.words[word] = static_cast<int16_t>(value); });
    }
    case kItemSettingsValue:
    {
        // The entry's minimum decides how the 16 bits are widened: 0xFFFE becomes -2 when the
        // minimum is negative and 65534 otherwise.
        if (entry.getStorage() != table::ParameterStorage::Settings)
            return false;
        // A field that holds no negative value takes the whole 16 bits (the tempo).
        settings_.fields[entry.getRecordOffset() / 4] =
            entry.getRange().minimum < 0 ? int32_t{static_cast<int16_t>(value)} : int32_t{value};
        return true;
    }
    default:
        return false;
    }
}

// Even a single changed value republishes its whole record, since preset and settings are each
// held as one record. Other kinds publish nothing.
void SolvenarFxUnit::publishValue(unit::UnitBehaviourLink& unit, uint8_t kind, uint16_t)
{
    if (kind == kItemPresetValue)
        publishPreset(unit);
    else if (kind == kItemSettingsValue)
        publishSettings(unit);
}

// Separates refused, for an item this unit knows but will not take in this form, from notMine, for
// types it does not handle at all. A refused record leaves the state unchanged and publishes
// nothing.
unit::ModelFirmware::Outcome SolvenarFxUnit::applyRecord(unit::UnitBehaviourLink& unit, uint8_t type, uint16_t,
                                                        std::span<const uint8_t> payload)
{
    switch (type)
    {
    case kItemPresetName:
    {
        if (payload.size() != solvenarfx::kStoredNameLength)
            return Outcome::refused;
        // The name is cleared first so that no old characters remain if the array is longer than
        // the stored name. The size check above bounds the copy.
        const bool stored = editPreset([&](preset_t& p) {
            std::memset(p.name, 0, sizeof p.name);
            std::memcpy(p.name, payload.data(), payload.size());
        });
        if (stored)
            publishPreset(unit);
        return outcomeOf(stored);
    }
    case kItemPreset:
    {
        // A whole record in the unit's order, cut or zero-filled to the
        // largest layout as the editor reads one; kept as it came.
        if (payload.empty())
            return Outcome::refused;
        // Starts zeroed, so a short payload leaves a zero tail, and the copy is limited to the
        // size of the record.
        Preset_storage_container wire{};
        std::memcpy(&wire, payload.data(), std::min(payload.size(), sizeof wire));
        // The check reads a host-order copy, while the bytes kept are the wire ones. Assigning
        // preset_ only after it passes is what lets currentPreset decode the record later.
        if (solvenarfx::Serializer::test(hostOrder(wire)) != solvenarfx::kRecordValid)
            return Outcome::refused;
        preset_ = wire;
        publishPreset(unit);
        return Outcome::applied;
    }
    case kItemFxRouting:
    {
        // The effect at each chain position (a signed byte), then the active mask.
        if (payload.size() != sizeof(solvenarfx::LqAsyncFxRouting))
            return Outcome::refused;
        const bool stored = editPreset([&](preset_t& p) {
            // The signed cast turns 0xFF into -1, and publishRouting's cast back to a byte
            // restores 0xFF.
            for (int i = 0; i < solvenarfx::kChainLength; ++i)
                p.words[solvenarfx::kFirstChainWord + i] = static_cast<int8_t>(payload[static_cast<size_t>(i)]);
            p.words[solvenarfx::kMuteMaskWord] =
                static_cast<int16_t>(unit::bigEndian16(&payload[solvenarfx::kChainLength]));
        });
        if (!stored)
            return Outcome::refused;
        // The records are updated before the announcement, so a read prompted by it finds the new
        // routing.
        publishPreset(unit);
        unit.notify(kItemFxRouting, 0, 0, 0);
        return Outcome::applied;
    }
    case kItemPresetValue:
    case kItemSettings:
    case kItemSettingsValue:
    case kItemPresetList:
        // The unit's own records: never replaced whole by the editor.
        return Outcome::refused;
    default:
        return Outcome::notMine;
    }
}

// Replaces only the active preset. The slots and the active slot number in the settings stay as
// they are.
void SolvenarFxUnit::startNewPreset(unit::UnitBehaviourLink& unit)
{
    preset_ = table::writePresetRecord(defaultPreset("NEW PRESET"));
    publishPreset(unit);
    unit.notify(kItemPreset, 0, 0, 0);
}

// Stores the decoded preset, not the record bytes, so loading it later writes a fresh record. The
// slot indexes slots_ directly and must be below kSlots. The names list is republished because the
// slot's name may have changed; the active slot number does not move.
bool SolvenarFxUnit::storeInSlot(unit::UnitBehaviourLink& unit, uint16_t slot)
{
    auto current = currentPreset();
    if (!current)
        return false;
    slots_[slot] = *current;
    publishList(unit);
    unit.notify(kItemPresetList, 0, 0, 0);
    return true;
}

// An empty slot returns false before anything changes. Otherwise the preset is replaced and
// announced first, then the active slot number. As in storeInSlot, the slot must be below kSlots.
bool SolvenarFxUnit::loadFromSlot(unit::UnitBehaviourLink& unit, uint16_t slot)
{
    const auto& stored = slots_[slot];
    if (!stored)
        return false;
    preset_ = table::writePresetRecord(*stored);
    publishPreset(unit);
    unit.notify(kItemPreset, 0, 0, 0);
    settings_.fields[kPresetSlotField] = slot;
    publishSettings(unit);
    // The notification carries the editor's parameter number, so the table row is mapped back
    // through getLqId, the reverse of the lookup in applyValue.
    unit.notify(kItemSettingsValue, 0, static_cast<uint16_t>(table::getParameter(kPresetSlotEntry).getLqId()), slot);
    return true;
}

// Three calls set four records, because publishPreset also publishes the routing.
void SolvenarFxUnit::publishAll(unit::UnitBehaviourLink& unit)
{
    publishPreset(unit);
    publishSettings(unit);
    publishList(unit);
}

void SolvenarFxUnit::publishPreset(unit::UnitBehaviourLink& unit)
{
    // preset_ is already in the unit's byte order, so its bytes go out without conversion.
    unit.records().set(kItemPreset, 0, unit::bytesOf(preset_));
    // The routing is the preset's chain and mask: it follows every preset change.
    publishRouting(unit);
}

void SolvenarFxUnit::publishSettings(unit::UnitBehaviourLink& unit)
{
    // Settings are kept as host values and serialised on each publish, unlike the preset.
    unit.records().set(kItemSettings, 0, unit::bytesOf(table::writeSettingsRecord(settings_)));
}

void SolvenarFxUnit::publishList(unit::UnitBehaviourLink& unit)
{
    // Zeroed first, so an empty slot shows as a name of zero bytes and every name keeps the
    // position of its slot number.
    solvenarfx::LqAsyncPresetList list{};
    for (int n = 0; n < kSlots; ++n)
        if (const auto& stored = slots_[static_cast<size_t>(n)])
            std::memcpy(list.names[n], stored->name, solvenarfx::kStoredNameLength);
    unit.records().set(kItemPresetList, 0, unit::bytesOf(list));
}

// Leaves the previously published routing in place when the preset does not decode. A fresh preset
// gives the bytes 04 00 01 02 03 05 06 07 08 09, then the mask 00 F7.
void SolvenarFxUnit::publishRouting(unit::UnitBehaviourLink& unit)
{
    const auto p = currentPreset();
    if (!p)
        return;
    std::vector<uint8_t> routing(sizeof(solvenarfx::LqAsyncFxRouting));
    for (int i = 0; i < solvenarfx::kChainLength; ++i)
        routing[static_cast<size_t>(i)] = static_cast<uint8_t>(p->words[solvenarfx::kFirstChainWord + i]);
    unit::putBigEndian16(&routing[solvenarfx::kChainLength],
                         static_cast<uint16_t>(p->words[solvenarfx::kMuteMaskWord]));
    unit.records().set(kItemFxRouting, 0, routing);
}

// Emits the same lines in the same order whether or not the preset decodes; the decoded ones then
// have empty text, so a reader can rely on the keys.
void SolvenarFxUnit::describeModel(std::vector<std::pair<std::string, std::string>>& lines) const
{
    const auto p = currentPreset();
    lines.emplace_back("solvenarfxPreset", p ? unit::nameOf(p->name, solvenarfx::kStoredNameLength) : "");
    // The record as a read answers it, in the unit's byte order.
    lines.emplace_back("solvenarfxPresetRecord", unit::hexText(&preset_, sizeof preset_));
    // Starts at word 1, the first word that defaultPreset and applyValue use, so the first number
    // printed is word 1 and not word 0.
    std::string words;
    if (p)
        for (int word = 1; word < solvenarfx::kPresetWords; ++word)
            words += fmt::format("{}{:04X}", word == 1 ? "" : " ", static_cast<uint16_t>(p->words[word]));
    lines.emplace_back("solvenarfxPresetWords", words);
    lines.emplace_back("solvenarfxRouting", p ? chainText(*p) : "");
    lines.emplace_back("solvenarfxPresetSlot", std::to_string(settings_.fields[kPresetSlotField]));
    const auto settings = table::writeSettingsRecord(settings_);
    lines.emplace_back("solvenarfxSettingsRecord", unit::hexText(&settings, sizeof settings));
    // Lists the numbers of the filled slots; a new unit gives 0 to 15, separated by spaces.
    std::string stored;
    for (int n = 0; n < kSlots; ++n)
        if (slots_[static_cast<size_t>(n)])
            stored += fmt::format("{}{}", stored.empty() ? "" : " ", n);
    lines.emplace_back("solvenarfxStoredSlots", stored);
    lines.emplace_back("solvenarfxFootswitches", fmt::format("{} {}", footswitches().text(0), footswitches().text(1)));
    lines.emplace_back("solvenarfxRealtimeBlocks", std::to_string(statusFrames()));
}

void installAsDefault()
{
    // The factory builds a new object on each call, so units do not share presets, settings or
    // slots.
    unit::setDefaultUnitBehaviour(kProductType, [] { return std::make_shared<SolvenarFxUnit>(); });
}
} // namespace linqora::unit_solvenarfx
