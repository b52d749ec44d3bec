/*
 * Keeps a simulated unit's kit, project settings, pattern mutes and sample list in memory, applies
 * edits to them and publishes the results as records. Sounds, FX and settings are held in their
 * storage layout, with parameter values placed by stored index rather than by slot; swapByteOrder
 * converts a copy just before it is published. A single value takes two steps: applyValue changes
 * memory and publishValue writes the record. Setup records and sound commands change memory and
 * publish in one go. Each sound also sits inside the kit, so publishing a sound republishes the
 * kit.
 */
#include "platform/unit/pembrak/PembrakUnit.h"

#include "models/pembrak/model/data/DecodedRecords.h"
#include "models/pembrak/model/data/MachineTypes.h"
#include "models/pembrak/model/data/ParameterMaps.h"
#include "models/pembrak/model/data/ParameterTable.h"
#include "models/pembrak/model/data/Serializer.h"
#include "models/pembrak/model/data/StorageByteOrder.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/UnitRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace linqora::unit_pembrak
{
namespace
{
using pembrak::Wembel::kitStorage_v11_t;
using pembrak::Wembel::projectSettingsStorage_v3_t;
using pembrak::Wembel::soundStorage_v7_t;
using unit::bigEndian16;
using unit::bytesOf;
using unit::nameOf;
using unit::putBigEndian16;
using unit::putName;

constexpr int kProductType = 33;
// One presence byte followed by the 16 name bytes.
constexpr size_t kSampleEntryBytes = 17;
constexpr size_t kNameBytes = 16;
// Highest index accepted for a track level; the mutes, the solos and the sounds stop below
// kTracks.
constexpr int kFxTrack = 12;
// Track values, the settings' and the kit's device parameter ids.
constexpr uint16_t kIdSolo = 8;
constexpr uint16_t kIdMute = 9;
constexpr uint16_t kIdTrackLevel = 10;
constexpr uint16_t kIdActiveTrack = 15;
constexpr uint16_t kIdGlobalLevels = 17;
// The settings record keeps the solo mask in the 16 bits after the mutes.
constexpr size_t kSoloMaskOffset = 14;
// publishSettings writes the solo mask by this offset while applyValue changes it through the
// field, so a layout change that separated the two would overwrite other settings.
static_assert(offsetof(projectSettingsStorage_v3_t, unread14) == kSoloMaskOffset);

// Reverses an order table by linear search: order[j] is the slot kept at stored position j. With
// an order starting 3, 0, 7, slot 0 gives 1. A slot that is not stored gives -1, which callers
// must test before indexing.
template <size_t N>
int storedIndexIn(const std::array<int8_t, N>& order, int slot)
{
    for (size_t j = 0; j < N; ++j)
        if (order[j] == slot)
            return static_cast<int>(j);
    return -1;
}

// A value as the unit stores it at a slot: the LFO destination slots (4 and
// 12) name their destination by stored index in the high byte, the others
// are kept as they are.
template <size_t N>
uint16_t storedValue(const std::array<int8_t, N>& order, int slot, uint16_t value)
{
    if (slot != 4 && slot != 12)
        return value;
    // The high byte holds a slot number and is replaced by that slot's stored index; the low byte
    // is dropped. If slot 5 is stored at index 9, 0x0500 becomes 0x0900. A destination without a
    // stored index becomes 0.
    const int index = storedIndexIn(order, value >> 8);
    return static_cast<uint16_t>(index < 0 ? 0 : index << 8);
}

// Walks the stored positions and fetches the slot each one names, so values needs room for N
// entries and each entry of order must be a valid index into slots. Neither is checked here.
template <size_t N>
void storeSlots(const std::array<int8_t, N>& order, const int16_t* slots, uint16_t* values)
{
    for (size_t j = 0; j < N; ++j)
    {
        const int slot = order[j];
        // The cast to unsigned keeps the bits of a negative value, so the shift in storedValue
        // sees a high byte from 0 to 255.
        values[j] = storedValue(order, slot, static_cast<uint16_t>(slots[slot]));
    }
}

// Row 0 stands for no parameter: an id beyond the end of the map gives 0 as well, and applyValue
// refuses that row for sounds and FX.
int rowOfDeviceId(uint16_t id)
{
    const auto& map = pembrak::deviceIdToLogicalId();
    return id < map.size() ? map[id] : 0;
}

// A section in this range is also a machine type number, which is why applySoundValue can compare
// it directly with the sound's machineType.
bool isMachineSection(int section)
{
    return section >= 0 && section < pembrak::kMachineTypeCount;
}

// The result is still in memory byte order; publishSound converts it before it is published.
pembrak::LqAsyncSoundSetupData setupOf(const soundStorage_v7_t& sound, int track)
{
    pembrak::LqAsyncSoundSetupData r{};
    r.track = static_cast<uint16_t>(track);
    r.tags = sound.tags;
    std::memcpy(r.name, sound.name, kNameBytes);
    r.machineType = sound.setupParameters.machineType;
    r.velocityVolMode = sound.setupParameters.velocityVolMode;
    // The mask is signed in the sound and unsigned in the record; the casts here and in applySetup
    // carry the same eight bits both ways.
    r.flags = static_cast<uint8_t>(sound.setupParameters.envResetMask);
    r.filterKeyTracking = sound.setupParameters.filterKeyTracking;
    r.pitchbendDepth = sound.setupParameters.pitchbend_depth;
    r.transpose = sound.setupParameters.transpose;
    r.playMode = sound.playParameters.playMode;
    r.monoNotePriority = sound.playParameters.mono_note_priority;
    r.portamentoAmount = sound.playParameters.portamentoAmount;
    r.portamentoType = sound.playParameters.portamentoType;
    r.portamentoStyle = sound.playParameters.portamentoStyle;
    r.portamentoSlope = sound.playParameters.portamentoSlope;
    r.portamentoGating = sound.playParameters.portamentoGating;
    std::memcpy(r.modulation.slots, sound.modulation, sizeof r.modulation.slots);
    return r;
}

// Reverses setupOf, except that the record's track is ignored because the caller has already
// picked the sound. The sound's version, transposable flag and parameter values are left as they
// were, even when the machine type changes.
void applySetup(soundStorage_v7_t& sound, const pembrak::LqAsyncSoundSetupData& r)
{
    sound.tags = r.tags;
    std::memcpy(sound.name, r.name, kNameBytes);
    sound.setupParameters.machineType = r.machineType;
    sound.setupParameters.velocityVolMode = r.velocityVolMode;
    sound.setupParameters.envResetMask = static_cast<int8_t>(r.flags);
    sound.setupParameters.filterKeyTracking = r.filterKeyTracking;
    sound.setupParameters.pitchbend_depth = r.pitchbendDepth;
    sound.setupParameters.transpose = r.transpose;
    sound.playParameters.playMode = r.playMode;
    sound.playParameters.mono_note_priority = r.monoNotePriority;
    sound.playParameters.portamentoAmount = r.portamentoAmount;
    sound.playParameters.portamentoType = r.portamentoType;
    sound.playParameters.portamentoStyle = r.portamentoStyle;
    sound.playParameters.portamentoSlope = r.portamentoSlope;
    sound.playParameters.portamentoGating = r.portamentoGating;
    std::memcpy(sound.modulation, r.modulation.slots, sizeof r.modulation.slots);
}

// Works on its own copy, so the sound passed in keeps its name.
soundStorage_v7_t renamed(soundStorage_v7_t sound, std::string_view name)
{
    putName(sound.name, name);
    return sound;
}

projectSettingsStorage_v3_t startingSettings()
{
    // Every field at the value the settings reader would put in its place.
    projectSettingsStorage_v3_t s{};
    s.version = 3;
    s.globalTempo = 14400;
    s.patternTempoEnabled = 1;
    s.clickNumerator = 3;
    s.clickDenominator = 2;
    s.clickVolume = 64;
    s.clickPitch = 64;
    s.midiAutoChannel = 9;
    // Tracks 0 to 11 get the channel value equal to their index; entry 12 is set apart below.
    for (int t = 0; t < 12; ++t)
        s.midiChannel[t] = static_cast<int8_t>(t);
    s.midiChannel[12] = 8;
    s.midiProgramChangeRxChannel = -1;
    s.midiProgramChangeTxChannel = -1;
    s.midiInputFilter = 3;
    s.midiOutputFilter = 1;
    s.midiSyncIn = 1;
    s.midiTransportIn = 1;
    s.midiNoteInputEnabled = 1;
    s.midiParamInputEnabled = 1;
    s.midiNoteOutputConf = 1;
    s.midiEncoderOutputConf = 1;
    s.midiMuteOutputConf = 1;
    s.pre_post_and_internal_output_mode = 1;
    s.dual_mono = 1;
    // Packed: by value, never through a reference to the unaligned field.
    for (size_t t = 0; t < sizeof s.levels.trackLevel / sizeof s.levels.trackLevel[0]; ++t)
        s.levels.trackLevel[t] = 25600;
    return s;
}
} // namespace

// Fills the members only. The kit, sound and settings records are written later by the publish
// methods.
PembrakUnit::PembrakUnit()
    : ModelFirmware("pembrak", {kSessionState, kSessionId, kImage}, unit::recordPattern(kStartingImageBytes, kImage)),
      storage_({kPool, kPoolListing, kLibrary, kBankListing, kPoolSlots, kLibraryBanks, kStoredBanks})
{
    // The default sounds take their values through the slot maps; their
    // build lists the table's rows that no record holds.
    unit::buildQuietly(&pembrak::parameterMapsBuilt, &pembrak::buildParameterMaps);

    kit_.version = 11;
    putName(kit_.name, "SIMULATED KIT");
    for (size_t t = 0; t < sizeof kit_.trackLevel / sizeof kit_.trackLevel[0]; ++t)
        kit_.trackLevel[t] = 25600;
    for (int t = 0; t < kTracks; ++t)
        kit_.sounds[t] = startingSound(t);
    pembrak::fxParams_t fx{};
    pembrak::fillDefaultFxParams(&fx);
    kit_.fx.version = 2;
    // The FX block has its own order table, so the same slot can have a different stored index
    // here than in a sound.
    storeSlots(pembrak::fxStorageOrder, fx.slots, kit_.fx.values);
    for (auto& setup : kit_.midiSetups)
    {
        pembrak::trackMidiSetup_t midi{};
        pembrak::fillDefaultTrackMidi(&midi);
        setup.version = 0;
        storeSlots(pembrak::midiStorageOrder, midi.slots, setup.values);
    }
    static constexpr std::array<uint16_t, 4> kModifierValues{16, 32, 64, 127};
    for (auto& modifier : kit_.tail.trigModifiers)
    {
        modifier.trig = 1;
        for (size_t i = 0; i < kModifierValues.size(); ++i)
            modifier.values[i] = kModifierValues[i];
    }

    settings_ = startingSettings();
    // Slots count from 0 but names from 1: slot 0 holds track 0's default sound as POOL SOUND 1.
    for (int slot = 0; slot < 4; ++slot)
        storage_.setPool(slot, renamed(startingSound(slot), fmt::format("POOL SOUND {}", slot + 1)));
    // The remainder reuses the track defaults once positions run past the last track; with twelve
    // tracks, position 13 takes the sound of track 1 and is named LIB SOUND 14.
    for (int position = 0; position < 16; ++position)
        storage_.setLibrary(position,
                            renamed(startingSound(position % kTracks), fmt::format("LIB SOUND {}", position + 1)));
    for (int n = 0; n < 8; ++n)
        samples_[static_cast<size_t>(n)] = Sample{true, fmt::format("SAMPLE {}", n + 1)};
}

// Builds a track's default in two stages: fillDefaultSound gives values by slot for the track's
// machine, then storeSlots rearranges them into stored order. Callers here pass tracks from 0 to
// kTracks - 1. The constructor and the delete command both use it, so a deleted track sound
// returns to its starting state.
soundStorage_v7_t PembrakUnit::startingSound(int track)
{
    const int machine = pembrak::defaultTrackMachine[static_cast<size_t>(std::clamp(track, 0, kTracks - 1))];
    pembrak::sound_t decoded{};
    pembrak::fillDefaultSound(&decoded, machine);
    soundStorage_v7_t sound{};
    sound.version = 7;
    // One tag bit per track: track 3 gets 0x8.
    sound.tags = 1u << track;
    putName(sound.name, fmt::format("SIM SOUND {}", track + 1));
    storeSlots(pembrak::soundStorageOrder, decoded.slots, sound.values);
    sound.setupParameters.machineType = static_cast<int8_t>(machine);
    sound.setupParameters.velocityVolMode = decoded.velocityVolMode;
    sound.setupParameters.filterKeyTracking = decoded.filterKeyTracking;
    sound.setupParameters.transposable = decoded.transposable;
    sound.setupParameters.pitchbend_depth = decoded.pitchbend_depth;
    sound.setupParameters.transpose = decoded.transpose;
    sound.playParameters.playMode = static_cast<int8_t>(decoded.playMode);
    sound.playParameters.mono_note_priority = static_cast<int8_t>(decoded.mono_note_priority);
    sound.playParameters.portamentoAmount = static_cast<int8_t>(decoded.portamentoAmount);
    return sound;
}

int PembrakUnit::storedSoundIndex(int slot)
{
    return storedIndexIn(pembrak::soundStorageOrder, slot);
}

int PembrakUnit::storedFxIndex(int slot)
{
    return storedIndexIn(pembrak::fxStorageOrder, slot);
}

// Changes one value in memory and publishes nothing; publishValue, which takes the same kind and
// a, writes the record. False means the value was refused and the state is unchanged. Id 0 is
// refused for every kind, including pattern mutes, which do not otherwise look at the id.
bool PembrakUnit::applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
{
    if (id == 0)
        return false;
    switch (kind)
    {
    case kSoundValue:
    {
        const int row = rowOfDeviceId(id);
        // The order of the tests matters: a is checked before it indexes the kit's sounds, and row
        // 0 never reaches applySoundValue.
        return a < kTracks && row != 0 && applySoundValue(kit_.sounds[a], a, row, value);
    }
    case kFxValue:
    {
        const int row = rowOfDeviceId(id);
        const auto& entry = pembrak::getParameterTableEntry(row);
        const int index = storedFxIndex(entry.destinationCode);
        // Row 0 is tested only after its table entry has been read, so the table must have an
        // entry for it. Machine parameters belong to sounds and are refused here.
        if (row == 0 || isMachineSection(entry.section) || entry.destinationCode < 0 || index < 0)
            return false;
        kit_.fx.values[index] = storedValue(pembrak::fxStorageOrder, entry.destinationCode, value);
        return true;
    }
    case kKitValue:
        if (id != kIdTrackLevel || a > kFxTrack)
            return false;
        kit_.trackLevel[a] = static_cast<int16_t>(value);
        return true;
    case kPatternMuteValue:
        if (a >= kTracks)
            return false;
        // Any nonzero value mutes the track; 0 clears its bit and leaves the other tracks alone.
        patternMutes_ = unit::withBit(patternMutes_, a, value != 0);
        return true;
    case kSettingsValue:
        switch (id)
        {
        case kIdActiveTrack:
            // The track number is in the high byte: 0x0300 selects 3. Larger numbers are capped at
            // kTracks, one past the last sound track, so 0xFF00 selects kTracks.
            settings_.activeEditTrack = static_cast<int8_t>(std::min(value >> 8, kTracks));
            return true;
        case kIdMute:
            if (a >= kTracks)
                return false;
            settings_.trackMuteMask = unit::withBit(settings_.trackMuteMask, a, value != 0);
            return true;
        case kIdSolo:
            if (a >= kTracks)
                return false;
            // This field holds the solo mask, one bit per track.
            settings_.unread14 = unit::withBit(settings_.unread14, a, value != 0);
            return true;
        case kIdTrackLevel:
            if (a > kFxTrack)
                return false;
            settings_.levels.trackLevel[a] = static_cast<int16_t>(value);
            return true;
        case kIdGlobalLevels:
            // One value for the whole project, so a is ignored.
            settings_.levels.globalLevels = static_cast<int16_t>(value);
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

// Finds the parameter's table entry, turns its slot into a stored index and writes the value
// there. Both refusals come before the write. A parameter of machine section 5 is refused while
// the sound runs machine 2; parameters outside the machine sections are accepted for any machine.
bool PembrakUnit::applySoundValue(soundStorage_v7_t& sound, int track, int row, uint16_t value)
{
    (void)track;
    const auto& entry = pembrak::getParameterTableEntry(row);
    // A machine's own parameter lives in the sound only while the sound runs
    // that machine.
    if (isMachineSection(entry.section) && entry.section != sound.setupParameters.machineType)
        return false;
    const int index = storedSoundIndex(entry.destinationCode);
    if (entry.destinationCode < 0 || index < 0)
        return false;
    sound.values[index] = storedValue(pembrak::soundStorageOrder, entry.destinationCode, value);
    return true;
}

// Unlike applyValue, this publishes as soon as the change is made. Leaving the switch by break
// means the type is known but refused; notMine means the type is not handled here.
unit::ModelFirmware::Outcome PembrakUnit::applyRecord(unit::UnitBehaviourLink& unit, uint8_t type, uint16_t index,
                                                     std::span<const uint8_t> payload)
{
    switch (type)
    {
    case kKitSetup:
    {
        // A longer payload is accepted and its extra bytes ignored; a shorter one must stop here,
        // because the copy below reads the full record size.
        if (payload.size() < sizeof(pembrak::KitSetupRecord))
            break;
        pembrak::KitSetupRecord wire{};
        // Copied into a local record because the payload is a plain byte span with no promised
        // alignment.
        std::memcpy(&wire, payload.data(), sizeof wire);
        pembrak::KitSetupRecord setup{};
        pembrak::Wembel::swapByteOrder(wire, setup);
        // Only the name and the two mask arrays are taken from the record; sounds, levels and FX
        // stay as they are.
        std::memcpy(kit_.name, setup.name, kNameBytes);
        std::memcpy(kit_.tail.layerMask, setup.layerMask, sizeof setup.layerMask);
        std::memcpy(kit_.tail.chokeMask, setup.chokeMask, sizeof setup.chokeMask);
        publishKit(unit);
        return Outcome::applied;
    }
    case kSoundSetup:
    {
        const auto wire = unit::recordOf<pembrak::LqAsyncSoundSetupData>(payload);
        if (!wire || index >= kTracks)
            break;
        pembrak::LqAsyncSoundSetupData setup{};
        pembrak::Wembel::swapByteOrder(*wire, setup);
        // The sound is chosen by the message's index, not by the track number inside the record.
        applySetup(kit_.sounds[index], setup);
        publishSound(unit, index);
        return Outcome::applied;
    }
    case kFxRecord:
        // The editor only ever sends it blank; the unit keeps its FX values.
        break;
    default:
        return Outcome::notMine;
    }
    return Outcome::refused;
}

unit::ModelFirmware::Outcome PembrakUnit::applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type,
                                                      uint16_t index, std::span<const uint8_t> payload)
{
    // Publishes before notifying, so the record is already current when the notice goes out. It
    // holds unit by reference and must not be kept beyond this call.
    const auto announce = [this, &unit](uint32_t track) {
        publishSound(unit, static_cast<int>(track));
        unit.notify(kSound, static_cast<uint16_t>(track), 0, 0);
    };
    // Must come before the storage call, which receives the other deletes; a kit track cannot be
    // left empty, so deleting its sound restores the default.
    if (command == kDelete && type == kSound)
    {
        // The track's sound back to its default.
        if (index >= kTracks)
            return Outcome::refused;
        kit_.sounds[index] = startingSound(index);
        announce(index);
        return Outcome::applied;
    }
    // Relies on the command numbers from kDelete to kCopy being consecutive and all meant for the
    // storage.
    if (command < kDelete || command > kCopy)
        return Outcome::notMine;
    return outcomeOf(storage_.command(unit, command, type, index, payload,
                                      unit::SoundStorage<soundStorage_v7_t>::kitTracks(kit_.sounds, kTracks, announce)));
}

// Rewrites the whole record that contains the value. FX values and track levels have no record of
// their own here, so both republish the kit.
void PembrakUnit::publishValue(unit::UnitBehaviourLink& unit, uint8_t kind, uint16_t a)
{
    switch (kind)
    {
    case kSoundValue:
        publishSound(unit, a);
        break;
    case kFxValue:
    case kKitValue:
        publishKit(unit);
        break;
    case kSettingsValue:
        publishSettings(unit);
        break;
    case kPatternMuteValue:
        publishPattern(unit);
        break;
    default:
        break;
    }
}

// The kit has no call of its own because publishSound writes it each time; without the loop the
// kit record would be missing.
void PembrakUnit::publishAll(unit::UnitBehaviourLink& unit)
{
    for (int t = 0; t < kTracks; ++t)
        publishSound(unit, t);
    publishSettings(unit);
    storage_.publish(unit);
    publishSamples(unit);
    publishPattern(unit);
}

void PembrakUnit::publishKit(unit::UnitBehaviourLink& unit)
{
    kitStorage_v11_t wire{};
    pembrak::Wembel::swapByteOrder(kit_, wire);
    unit.records().set(kKit, 0, bytesOf(wire));
}

// A sound appears in three records: its own, its setup and the kit. Writing them together keeps
// them in agreement, so a change to a kit sound should be published through here. A track out of
// range is ignored.
void PembrakUnit::publishSound(unit::UnitBehaviourLink& unit, int track)
{
    if (track < 0 || track >= kTracks)
        return;
    const soundStorage_v7_t& sound = kit_.sounds[track];
    soundStorage_v7_t wire{};
    pembrak::Wembel::swapByteOrder(sound, wire);
    unit.records().set(kSound, static_cast<uint16_t>(track), bytesOf(wire));
    // Built from the sound in memory, not from wire, whose bytes are already swapped; converting
    // that again would undo the order.
    const pembrak::LqAsyncSoundSetupData setup = setupOf(sound, track);
    pembrak::LqAsyncSoundSetupData setupWire{};
    pembrak::Wembel::swapByteOrder(setup, setupWire);
    unit.records().set(kSoundSetup, static_cast<uint16_t>(track), bytesOf(setupWire));
    publishKit(unit);
}

void PembrakUnit::publishSettings(unit::UnitBehaviourLink& unit)
{
    projectSettingsStorage_v3_t wire{};
    pembrak::Wembel::swapByteOrder(settings_, wire);
    // The conversion leaves the bytes it does not know; the solo mask is one.
    putBigEndian16(reinterpret_cast<uint8_t*>(&wire) + kSoloMaskOffset, settings_.unread14);
    unit.records().set(kSettings, 0, bytesOf(wire));
}

void PembrakUnit::publishSamples(unit::UnitBehaviourLink& unit)
{
    // The listing has a fixed size with an entry for each sample, present or not, so sample 2
    // starts at byte 34.
    std::vector<uint8_t> bytes(kSamples * kSampleEntryBytes, 0);
    for (int n = 0; n < kSamples; ++n)
    {
        const Sample& sample = samples_[static_cast<size_t>(n)];
        uint8_t* entry = &bytes[static_cast<size_t>(n) * kSampleEntryBytes];
        entry[0] = sample.present ? 1 : 0;
        // Names are cut at 16 bytes. Shorter ones keep the zero fill after them, while a full
        // 16-byte name has no terminator, so a reader must go by the field length.
        std::memcpy(entry + 1, sample.name.data(), std::min(kNameBytes, sample.name.size()));
    }
    unit.records().set(kSampleListing, 0, std::move(bytes));
}

void PembrakUnit::publishPattern(unit::UnitBehaviourLink& unit)
{
    unit.records().set(kPatternSettings, 0, unit::bigEndianRecord16(patternMutes_));
}

// Reads the state in memory rather than the published records, so a value that was applied but not
// yet published already shows here.
void PembrakUnit::describeModel(std::vector<std::pair<std::string, std::string>>& lines) const
{
    lines.emplace_back("pembrakKit", nameOf(kit_.name, kNameBytes));
    // The kit's layer and choke masks, one word per track.
    std::string layers, chokes;
    // Covers indexes 0 to 12, one more than the twelve tracks given a channel in sequence. Masks
    // 0x1 and 0x20 print as "0001 0020".
    for (int track = 0; track < 13; ++track)
    {
        layers += fmt::format("{}{:04X}", track == 0 ? "" : " ", kit_.tail.layerMask[track]);
        chokes += fmt::format("{}{:04X}", track == 0 ? "" : " ", kit_.tail.chokeMask[track]);
    }
    lines.emplace_back("pembrakLayerMasks", layers);
    // Each track's machine type, in track order.
    std::string machines;
    for (int track = 0; track < kTracks; ++track)
        machines += fmt::format("{}{}", track == 0 ? "" : " ",
                                static_cast<int>(kit_.sounds[static_cast<size_t>(track)].setupParameters.machineType));
    lines.emplace_back("pembrakMachineTypes", machines);
    lines.emplace_back("pembrakChokeMasks", chokes);
}

void installAsDefault()
{
    // Registers a factory rather than an instance: each call builds a new unit with its own
    // starting state.
    unit::setDefaultUnitBehaviour(kProductType, [] { return std::make_shared<PembrakUnit>(); });
}
} // namespace linqora::unit_pembrak
