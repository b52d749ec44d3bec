/*
 * Keeps a kit in its storage layout and changes it by parameter values, record writes and
 * commands. A value goes from protocol number to table row to slot to stored word. A record write
 * is first checked as a whole against the limits of the editor's readers, then merged into the
 * kit, which is published again. Incoming multi-byte fields are swapped to host order before they
 * are checked, and outgoing ones are swapped back while publishing. Starting sounds and kits come
 * from the serializer's defaults and need the parameter maps built first.
 */
#include "platform/unit/marrowin2/Marrowin2Unit.h"

#include "models/marrowin2/model/data/ParameterMaps.h"
#include "models/marrowin2/model/data/ParameterTable.h"
#include "models/marrowin2/model/data/Serializer.h"
#include "models/marrowin2/model/data/StorageByteOrder.h"
#include "models/quillon2/model/data/SettingsReader.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/UnitRecords.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace linqora::unit_marrowin2
{
namespace
{
namespace data = marrowin2::Ferrowane;
using data::Serializer;
using Sound = Marrowin2Unit::Sound;
using SoundSetup = Marrowin2Unit::SoundSetup;
using KitSetup = Marrowin2Unit::KitSetup;
using VoiceConfig = Marrowin2Unit::VoiceConfig;

constexpr int kProductType = 42;
// Names are copied over this full length between sounds, kit headers and setups, so the bytes
// behind a short name travel too.
constexpr size_t kNameBytes = data::kNameLength;

// The kit reader's limits the unit keeps the voice configuration within, so
// that the editor reads it without a warning.
constexpr int kMaximumLockedVoices = 16;
constexpr int kMaximumVoiceSteal = 3;
// Only the low seven bits are the count. The top bit is left out of the range check but stored and
// sent back with the byte.
constexpr uint8_t kUnisonCountBits = 0x7F;
constexpr int kMaximumUnisonCount = 15;

// A MIDI setup's words that name a slot; the others stay 0.
constexpr int kMidiMappedWords = data::kMidiMappedStoredWords;

// The layer masks and the further per-track words among the kit's 33 words.
constexpr int kFirstLayerMaskWord = 1;
// Word 0 comes first, then one layer mask a track, then one further word a track: 1 + 2 * kTracks
// words in all.
constexpr int kFirstFurtherKitWord = 1 + data::kTracks;

// The maps take their rows from the parameter table; their build reports
// the table's rows no map holds.
void buildParameterMapsQuietly()
{
    // Both startingSound and startingKit call this on their way, as either may be the first to
    // need the maps. The check for built maps goes along with the build.
    unit::buildQuietly(&marrowin2::parameterMapsBuilt, &marrowin2::buildParameterMaps);
}

// Both ends belong to the range.
bool within(int value, int minimum, int maximum)
{
    return value >= minimum && value <= maximum;
}

// Whether a row's value is one of the sound's: a machine's own only while
// the sound plays that machine, a filter type's only while it runs that
// filter type.
bool isSoundRow(int row, const Sound& sound)
{
    const int page = marrowin2::getParameterDescriptor(row).page;
    const data::soundSetupParameters_t setup = sound.setupParameters;
    // The machine pages are numbered like the machine types, so page and type compare directly.
    // This depends on the order of the page constants.
    if (within(page, marrowin2::kPageFmTone, marrowin2::kPageMidiMachine))
        return page == setup.machineType;
    // Filter pages count from the first one: filter type 2 owns kPageFirstFilter + 2. A type of -1
    // matches no page, so no filter value is taken then.
    if (within(page, marrowin2::kPageFirstFilter, marrowin2::kPageLastFilter))
        return page - marrowin2::kPageFirstFilter == setup.filterMachineType;
    // These pages belong to a sound whatever it plays, but single rows on them may still not be
    // sound parameters. Effect and track pages end in the default.
    switch (page)
    {
    case marrowin2::kPageAmp:
    case marrowin2::kPageFilterEnvelope:
    case marrowin2::kPagePortamento:
    case marrowin2::kPageSoundFx:
    case marrowin2::kPageLfo1:
    case marrowin2::kPageLfo2:
    case marrowin2::kPageLfo3:
        return marrowin2::isSoundParameterRow(row);
    default:
        return false;
    }
}

bool isFxRow(int row)
{
    // Depends on the effect pages lying next to each other from the chorus to the external input.
    return within(marrowin2::getParameterDescriptor(row).page, marrowin2::kPageChorus, marrowin2::kPageExternalInput);
}

// The slots of a machine or a filter type at their defaults for the sound's
// machine and filter type.
void loadSlotDefaults(Sound& sound, int first, int count)
{
    const auto& defaults = marrowin2::tableSlotDefaults();
    // The defaults are chosen by the types stored in the sound now, so a caller has to store new
    // types before calling.
    const data::soundSetupParameters_t setup = sound.setupParameters;
    // A slot without a stored word gives a negative index and is skipped.
    for (int slot = first; slot < first + count; ++slot)
        if (const int word = Marrowin2Unit::storedIndexOfSlot(slot); word >= 0)
            sound.params[word] =
                static_cast<uint16_t>(defaults.soundDefault(slot, setup.machineType, setup.filterMachineType));
}

// Builds the setup in host order; the caller swaps it before it is published. Fields not filled in
// here stay 0.
SoundSetup setupOf(const Sound& sound, int track)
{
    SoundSetup r{};
    r.track = static_cast<uint16_t>(track);
    r.tags = sound.tags;
    std::memcpy(r.name, sound.name, kNameBytes);
    const data::soundSetupParameters_t setup = sound.setupParameters;
    r.machineType = setup.machineType;
    r.filterMachineType = setup.filterMachineType;
    r.velocityVolMode = setup.velocityVolMode;
    r.pitchbendDepth = setup.pitchbend_depth;
    r.transpose = setup.transpose;
    r.playParameters = sound.playParameters;
    // The modulation block is copied whole, so its layout has to be the same in the sound and in
    // the setup.
    std::memcpy(r.modulation, sound.modulation, sizeof r.modulation);
    return r;
}

// A setup the sound reader takes without a warning.
bool fitsTheReader(const SoundSetup& r)
{
    const data::soundPlayParameters_t play = r.playParameters;
    // The fields must already be in host order. One value out of range refuses the whole setup,
    // such as a transpose of 61. For the machine and filter type, -1 is accepted as well.
    return within(r.machineType, -1, 4) && within(r.filterMachineType, -1, 5) && within(r.velocityVolMode, 0, 4) &&
           within(r.pitchbendDepth, 0, 60) && within(r.transpose, -60, 60) && within(play.playMode, 0, 3) &&
           within(play.mono_note_priority, 0, 2) && within(play.portamentoAmount, 0, 100) &&
           within(play.portamentoType, 0, 2) && within(play.portamentoStyle, 0, 1) &&
           within(play.portamentoSlope, 0, 1) && within(play.portamentoGating, 0, 1);
}

// The same for the voice configuration the kit reader takes.
bool fitsTheReader(const VoiceConfig& v)
{
    if (!within(v.voiceSteal, 0, kMaximumVoiceSteal))
        return false;
    // The bytes are judged as the signed values they are stored as, so 0xFF counts as -1 and is
    // refused. For the unison byte, 0x83 passes with a count of 3, while 0x80 has a count of 0 and
    // is refused.
    for (const auto& track : v.tracks)
        if (!within(static_cast<int8_t>(track[0]), 0, kMaximumLockedVoices) ||
            !within(track[1] & kUnisonCountBits, 1, kMaximumUnisonCount) || static_cast<int8_t>(track[2]) < 0 ||
            !within(static_cast<int8_t>(track[3]), 0, 1))
            return false;
    return true;
}

// Expects a setup that has passed fitsTheReader. The sound's parameter values stay unless the
// machine or the filter type changes.
void applySetup(Sound& sound, const SoundSetup& r)
{
    sound.tags = r.tags;
    std::memcpy(sound.name, r.name, kNameBytes);
    data::soundSetupParameters_t setup = sound.setupParameters;
    // Both comparisons have to be made before the types are overwritten just below. A setup that
    // names the same machine again must not reset the values set for it.
    const bool otherMachine = r.machineType != setup.machineType;
    const bool otherFilter = r.filterMachineType != setup.filterMachineType;
    setup.machineType = r.machineType;
    setup.filterMachineType = r.filterMachineType;
    setup.velocityVolMode = r.velocityVolMode;
    setup.pitchbend_depth = r.pitchbendDepth;
    setup.transpose = r.transpose;
    // Stored before the defaults are loaded, because loadSlotDefaults reads the types from the
    // sound. Later, it would load the old machine's defaults.
    sound.setupParameters = setup;
    // Choosing another machine or filter type gives its slots that one's
    // defaults.
    if (otherMachine)
        loadSlotDefaults(sound, marrowin2::kFirstMachineSlot, marrowin2::kMachineSlotCount);
    if (otherFilter)
        loadSlotDefaults(sound, marrowin2::kFirstFilterSlot, marrowin2::kFilterSlotCount);
    sound.playParameters = r.playParameters;
    std::memcpy(sound.modulation, r.modulation, sizeof sound.modulation);
}
} // namespace

int Marrowin2Unit::fxWordOfSlot(int slot)
{
    // One stretch of neighbouring slots held in neighbouring words.
    struct Run
    {
        int firstSlot;
        int firstWord;
        int count;
    };
    // The effect block's slots and the words that hold them.
    constexpr std::array<Run, 5> kRuns{{{0, 0, 1}, {25, 1, 35}, {68, 36, 1}, {60, 37, 8}, {69, 45, 1}}};
    // Slot 30 lies in the run {25, 1, 35} and gives word 1 + 30 - 25 = 6. Slot 60 is past that
    // run's last slot 59 and gives word 37. Together the runs fill words 0 to 45 once each.
    for (const Run& run : kRuns)
        if (within(slot, run.firstSlot, run.firstSlot + run.count - 1))
            return run.firstWord + slot - run.firstSlot;
    // Reached for slots 1 to 24 and for those above 69.
    return -1;
}

Sound Marrowin2Unit::storedSound(const data::SoundRecord& h)
{
    // The last three arguments are matched by position, so their order must stay as the helper
    // takes them.
    Sound s = storedSoundOf(h, h.values, {h.pitchbendDepth, h.monoNotePriority, h.arpLength});
    // The storage marks are put on here, so a sound made through this method carries both.
    s.head = data::kStorageMagicHead;
    s.tail = data::kStorageMagicTail;
    return s;
}

Marrowin2Unit::Fx Marrowin2Unit::storedFx(const data::FxParamsRecord& h)
{
    // Uses the same slot map as applyFxValue, so starting values and later changes land in the
    // same words.
    return storedFxOf(h.values, data::kSlots, &fxWordOfSlot, h.routingWord);
}

Marrowin2Unit::MidiSetup Marrowin2Unit::storedMidiSetup(const data::MidiSetupRecord& h)
{
    MidiSetup m = storedMidiSetupOf(h.setupWord, h.name, h.labels, h.controllerWord);
    // Only the first words, those that name a slot, are filled from the values.
    storeSlots(h.values, m.values, kMidiMappedWords);
    return m;
}

Sound Marrowin2Unit::startingSound(int track)
{
    buildParameterMapsQuietly();
    // A track out of range is moved to the nearest one, and the name and machine follow the moved
    // number.
    const int t = std::clamp(track, 0, kTracks - 1);
    data::SoundRecord sound{};
    // The machines are dealt out in turn: track 0 and track kMachines start with the same one.
    Serializer::makeDefaultSound(&sound, t % kMachines, 0);
    unit::putName(sound.name, "SIM SOUND " + std::to_string(t + 1));
    return storedSound(sound);
}

Marrowin2Unit::Kit Marrowin2Unit::startingKit()
{
    buildParameterMapsQuietly();
    // The kit is put together from this unit's own converters, so each part has the same stored
    // form as when the converter is called alone.
    Kit kit = defaultKit<Serializer>(&startingSound, &storedFx, &storedMidiSetup);
    // Written straight into the stored block, with no host record in between.
    Serializer::makeDefaultVoiceConfig(&kit.voiceConfig);
    return kit;
}

Marrowin2Unit::Settings Marrowin2Unit::startingSettings()
{
    Settings settings{};
    // The settings are filled as raw bytes at the places the format describes, over a zeroed
    // record. The values are those the reader would put in place of bad ones.
    quillon2::putReplacements(reinterpret_cast<uint8_t*>(&settings), marrowin2::marrowin2SettingsFormat());
    return settings;
}

// The starting functions run before the base exists, so they must not use any member of the unit.
Marrowin2Unit::Marrowin2Unit() : KitFirmware("marrowin2", startingKit(), startingSettings(), &startingSound) {}

bool Marrowin2Unit::applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
{
    const int row = rowOfLqId(id);
    // Row 0 stands for a number the table does not know, so it is refused before any kind is
    // looked at.
    if (row == 0)
        return false;
    switch (kind)
    {
    case kSoundValue:
        return applySoundValue(a, row, value);
    case kFxValue:
        return applyFxValue(row, value);
    // The other kinds are left to the shared track values, which also decide about kinds the unit
    // does not have.
    default:
        return applyTrackValue(kind, a, row, value);
    }
}

bool Marrowin2Unit::applySoundValue(uint16_t track, int row, uint16_t value)
{
    // The track is tested first because the second test already reads that track's sound. The row
    // test uses the machine the sound plays now, so the same value may be refused before a change
    // of machine and taken after it.
    if (track >= kTracks || !isSoundRow(row, kit_.sounds[track]))
        return false;
    const int slot = marrowin2::getParameterDescriptor(row).slot;
    // A row without a slot above 0 has no place in a sound.
    return slot > 0 && storeSoundValue(kit_.sounds[track], slot, value);
}

bool Marrowin2Unit::applyFxValue(int row, uint16_t value)
{
    // The row is tested first, so a sound's row is turned away before its slot is looked up among
    // the effect words.
    return isFxRow(row) && storeFxValue(fxWordOfSlot(marrowin2::getParameterDescriptor(row).slot), value);
}

unit::ModelFirmware::Outcome Marrowin2Unit::applyKitRecord(unit::UnitBehaviourLink& unit, uint8_t type,
                                                          std::span<const uint8_t> payload)
{
    if (type == kKitSetup)
        return applyKitSetup(unit, payload);
    // Any type but these two is handed back as notMine, which is not the same as a refusal.
    return type == kVoiceConfig ? applyVoiceConfig(unit, payload) : Outcome::notMine;
}

bool Marrowin2Unit::takeSoundSetup(Sound& sound, uint16_t track, const SoundSetup& wire)
{
    SoundSetup setup{};
    // Swapped before the checks, which compare host numbers.
    data::byteSwapSoundSetup(wire, setup);
    // The track named in the setup has to agree with the record's index. The sound is not touched
    // until both checks have passed, so a refused setup leaves no partial change.
    if (setup.track != track || !fitsTheReader(setup))
        return false;
    applySetup(sound, setup);
    return true;
}

unit::ModelFirmware::Outcome Marrowin2Unit::applyKitSetup(unit::UnitBehaviourLink& unit,
                                                         std::span<const uint8_t> payload)
{
    // The name and the layer masks; the further words are sent as 0 and not
    // kept.
    const auto wire = unit::recordOf<KitSetup>(payload);
    if (!wire)
        return Outcome::refused;
    KitSetup setup{};
    data::byteSwapKitSetup(*wire, setup);
    // The header is copied, given the new name and put back, so its other fields stay as they
    // were.
    data::kitHeaderStorage_t header = kit_.header;
    std::memcpy(header.name, setup.name, kNameBytes);
    kit_.header = header;
    for (int t = 0; t < kTracks; ++t)
        kit_.kitWords[kFirstLayerMaskWord + t] = static_cast<int16_t>(setup.layerMasks[t]);
    // Comes after the name and all masks are stored, so the published records show the finished
    // change.
    publishKit(unit);
    return Outcome::applied;
}

unit::ModelFirmware::Outcome Marrowin2Unit::applyVoiceConfig(unit::UnitBehaviourLink& unit,
                                                            std::span<const uint8_t> payload)
{
    // The message's four bytes a track are the stored block's first four;
    // each track's fifth byte stays.
    const auto config = unit::recordOf<VoiceConfig>(payload);
    if (!config || !fitsTheReader(*config))
        return Outcome::refused;
    // Working on a copy of the stored block keeps the bytes that the message does not carry.
    data::voiceConfigStorage_t stored = kit_.voiceConfig;
    stored.voiceSteal = static_cast<int8_t>(config->voiceSteal);
    for (int t = 0; t < kTracks; ++t)
    {
        data::voicePerTrackStorage_t voices = stored.voicePerTrack[t];
        voices.lockedVoices = static_cast<int8_t>(config->tracks[t][0]);
        // Stored as received, with the top bit that the range check left out.
        voices.unison = config->tracks[t][1];
        voices.unisonSpread = static_cast<int8_t>(config->tracks[t][2]);
        voices.voice_reuse = static_cast<int8_t>(config->tracks[t][3]);
        stored.voicePerTrack[t] = voices;
    }
    kit_.voiceConfig = stored;
    publishKit(unit);
    return Outcome::applied;
}

unit::ModelFirmware::Outcome Marrowin2Unit::applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type,
                                                        uint16_t index, std::span<const uint8_t> payload)
{
    if (command == unit::storage_commands::kDelete && type == kSound)
    {
        // The track's sound back to the one it started with.
        if (index >= kTracks)
            return Outcome::refused;
        // The starting sound brings its machine and filter type along, so the reset undoes a
        // change of those as well.
        kit_.sounds[index] = startingSound(index);
        announceTrack(unit, index);
        return Outcome::applied;
    }
    // Everything else, including a delete of another record type, goes to the shared pool and
    // library commands.
    return applyStorageCommand(unit, command, type, index, payload);
}

void Marrowin2Unit::publishKitParts(unit::UnitRecords& records)
{
    KitSetup setup{};
    std::memcpy(setup.name, kit_.header.name, kNameBytes);
    // The reverse of the loop in applyKitSetup, with the same first word, so a mask that was
    // written reads back the same.
    for (int t = 0; t < kTracks; ++t)
        setup.layerMasks[t] = static_cast<uint16_t>(kit_.kitWords[kFirstLayerMaskWord + t]);
    // Read from the store, not from the last message: what an editor sends in these words does not
    // come back.
    for (int t = 0; t < kTracks; ++t)
        setup.words[t] = static_cast<uint16_t>(kit_.kitWords[kFirstFurtherKitWord + t]);
    KitSetup setupWire{};
    data::byteSwapKitSetup(setup, setupWire);
    records.set(kKitSetup, 0, unit::bytesOf(setupWire));

    // Bytes only: no order to turn.
    const data::voiceConfigStorage_t stored = kit_.voiceConfig;
    VoiceConfig voices{};
    voices.voiceSteal = static_cast<uint8_t>(stored.voiceSteal);
    // Four bytes a track go out in the order applyVoiceConfig takes them. The stored fifth byte
    // has no place in the message.
    for (int t = 0; t < kTracks; ++t)
    {
        const data::voicePerTrackStorage_t track = stored.voicePerTrack[t];
        voices.tracks[t][0] = static_cast<uint8_t>(track.lockedVoices);
        voices.tracks[t][1] = track.unison;
        voices.tracks[t][2] = static_cast<uint8_t>(track.unisonSpread);
        voices.tracks[t][3] = static_cast<uint8_t>(track.voice_reuse);
    }
    records.set(kVoiceConfig, 0, unit::bytesOf(voices));
}

void Marrowin2Unit::publishTrackParts(unit::UnitRecords& records, uint16_t track, const Sound& sound)
{
    SoundSetup setupWire{};
    // The same swap serves both directions: here from host to wire, in takeSoundSetup from wire to
    // host.
    data::byteSwapSoundSetup(setupOf(sound, track), setupWire);
    records.set(kSoundSetup, track, unit::bytesOf(setupWire));
}

void installAsDefault()
{
    // The function makes a new firmware at each call, so two simulated units do not share a kit.
    unit::setDefaultUnitBehaviour(kProductType, [] { return std::make_shared<Marrowin2Unit>(); });
}
} // namespace linqora::unit_marrowin2
