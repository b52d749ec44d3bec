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
using unit::bytesOf;
using unit::nameOf;
using unit::putName;
using Kit = Marrowin2Unit::Kit;
using Sound = Marrowin2Unit::Sound;
using Fx = Marrowin2Unit::Fx;
using MidiSetup = Marrowin2Unit::MidiSetup;
using Settings = Marrowin2Unit::Settings;
using SoundSetup = Marrowin2Unit::SoundSetup;
using KitSetup = Marrowin2Unit::KitSetup;
using VoiceConfig = Marrowin2Unit::VoiceConfig;

constexpr int kProductType = 42;
constexpr size_t kNameBytes = data::kNameLength;

// The kit reader's limits the unit keeps the voice configuration within, so
// that the editor reads it without a warning.
constexpr int kMaximumLockedVoices = 16;
constexpr int kMaximumVoiceSteal = 3;
constexpr uint8_t kUnisonCountBits = 0x7F;
constexpr int kMaximumUnisonCount = 15;

// The sound's slots whose value names another slot (the LFO destinations):
// stored, the high byte holds that slot's stored word.
constexpr std::array<int, 3> kLfoDestinationSlots{4, 12, 20};
constexpr int kDestinationStep = 256;
// A MIDI setup's words that name a slot; the others stay 0.
constexpr int kMidiMappedWords = data::kMidiMappedStoredWords;

// The layer masks and the further per-track words among the kit's 33 words.
constexpr int kFirstLayerMaskWord = 1;
constexpr int kFirstFurtherKitWord = 1 + data::kTracks;

// The maps take their rows from the parameter table; their build reports
// the table's rows no map holds.
void buildParameterMapsQuietly()
{
    unit::buildQuietly(&marrowin2::parameterMapsBuilt, &marrowin2::buildParameterMaps);
}

bool isLfoDestination(int slot)
{
    return std::find(kLfoDestinationSlots.begin(), kLfoDestinationSlots.end(), slot) != kLfoDestinationSlots.end();
}

// A slot as a stored destination (an LFO's, a modulation slot's): the
// stored word the reader turns back into the slot, 0 for none.
uint8_t storedDestinationOf(int slot)
{
    return static_cast<uint8_t>(slot <= 0 ? 0 : std::max(Marrowin2Unit::storedWordOfSlot(slot), 0));
}

// An LFO destination value (the slot x 256) as the unit stores it.
uint16_t storedLfoDestination(int value)
{
    return static_cast<uint16_t>(storedDestinationOf(static_cast<uint16_t>(value) / kDestinationStep) *
                                 kDestinationStep);
}

// Stored words from values by slot: each word that the reader keeps for its
// slot, destinations as stored words.
void storeSlots(const int16_t* slots, uint16_t* words, int count)
{
    for (int word = 0; word < count; ++word)
    {
        const int slot = marrowin2::storedWordSlotMap[static_cast<size_t>(word)];
        if (Marrowin2Unit::storedWordOfSlot(slot) != word)
            continue; // the reader keeps another word of that slot
        words[word] = isLfoDestination(slot) ? storedLfoDestination(slots[slot]) : static_cast<uint16_t>(slots[slot]);
    }
}

// The row of a protocol number, 0 for a number no row carries (numbers past
// the table included, without the table's report).
int rowOfLqId(uint16_t lqId)
{
    if (lqId >= marrowin2::kLqIdCount)
        return 0;
    return marrowin2::getLogicalParamIdFromLqId(lqId);
}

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
    if (within(page, marrowin2::kPageFmTone, marrowin2::kPageMidiMachine))
        return page == setup.machineType;
    if (within(page, marrowin2::kPageFirstFilter, marrowin2::kPageLastFilter))
        return page - marrowin2::kPageFirstFilter == setup.filterMachineType;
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
    return within(marrowin2::getParameterDescriptor(row).page, marrowin2::kPageChorus, marrowin2::kPageExternalInput);
}

// The slots of a machine or a filter type at their defaults for the sound's
// machine and filter type.
void loadSlotDefaults(Sound& sound, int first, int count)
{
    const auto& defaults = marrowin2::tableSlotDefaults();
    const data::soundSetupParameters_t setup = sound.setupParameters;
    for (int slot = first; slot < first + count; ++slot)
        if (const int word = Marrowin2Unit::storedWordOfSlot(slot); word >= 0)
            sound.params[word] =
                static_cast<uint16_t>(defaults.soundDefault(slot, setup.machineType, setup.filterMachineType));
}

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
    std::memcpy(r.modulation, sound.modulation, sizeof r.modulation);
    return r;
}

// A setup the sound reader takes without a warning.
bool fitsTheReader(const SoundSetup& r)
{
    const data::soundPlayParameters_t play = r.playParameters;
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
    for (const auto& track : v.tracks)
        if (!within(static_cast<int8_t>(track[0]), 0, kMaximumLockedVoices) ||
            !within(track[1] & kUnisonCountBits, 1, kMaximumUnisonCount) || static_cast<int8_t>(track[2]) < 0 ||
            !within(static_cast<int8_t>(track[3]), 0, 1))
            return false;
    return true;
}

void applySetup(Sound& sound, const SoundSetup& r)
{
    sound.tags = r.tags;
    std::memcpy(sound.name, r.name, kNameBytes);
    data::soundSetupParameters_t setup = sound.setupParameters;
    const bool otherMachine = r.machineType != setup.machineType;
    const bool otherFilter = r.filterMachineType != setup.filterMachineType;
    setup.machineType = r.machineType;
    setup.filterMachineType = r.filterMachineType;
    setup.velocityVolMode = r.velocityVolMode;
    setup.pitchbend_depth = r.pitchbendDepth;
    setup.transpose = r.transpose;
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

int Marrowin2Unit::storedWordOfSlot(int slot)
{
    return unit::lastIndexOf(marrowin2::storedWordSlotMap, slot);
}

int Marrowin2Unit::fxWordOfSlot(int slot)
{
    struct Run
    {
        int firstSlot;
        int firstWord;
        int count;
    };
    // The effect block's slots and the words that hold them.
    constexpr std::array<Run, 5> kRuns{{{0, 0, 1}, {25, 1, 35}, {68, 36, 1}, {60, 37, 8}, {69, 45, 1}}};
    for (const Run& run : kRuns)
        if (within(slot, run.firstSlot, run.firstSlot + run.count - 1))
            return run.firstWord + slot - run.firstSlot;
    return -1;
}

Sound Marrowin2Unit::storedSound(const data::SoundRecord& h)
{
    Sound s{};
    s.head = data::kStorageMagicHead;
    s.version = data::kCurrentSoundVersion;
    s.tags = h.tags;
    std::memcpy(s.name, h.name, kNameBytes);
    storeSlots(h.values, s.params, data::kMappedStoredWords);
    data::soundSetupParameters_t setup{};
    setup.machineType = h.machineType;
    setup.filterMachineType = h.filterMachineType;
    setup.velocityVolMode = h.velocityVolMode;
    setup.envResetMask = static_cast<int8_t>(h.envResetMask);
    setup.filterKeyTracking = static_cast<int8_t>(h.filterKeyTracking);
    setup.transposable = static_cast<int8_t>(h.transposable);
    setup.pitchbend_depth = static_cast<int8_t>(h.pitchbendDepth);
    setup.transpose = h.transpose;
    s.setupParameters = setup;
    for (int source = 0; source < data::kControllerSources; ++source)
        for (int k = 0; k < data::kSlotsPerSource; ++k)
        {
            const data::ModulationSlot m = h.modulation[source][k];
            s.modulation[source][k] = {static_cast<uint16_t>(m.depth), storedDestinationOf(m.destination)};
        }
    data::soundPlayParameters_t play{};
    play.playMode = static_cast<int8_t>(h.playMode);
    play.mono_note_priority = static_cast<int8_t>(h.monoNotePriority);
    play.portamentoAmount = static_cast<int8_t>(h.portamentoAmount);
    play.portamentoType = static_cast<int8_t>(h.portamentoType);
    play.portamentoStyle = static_cast<int8_t>(h.portamentoStyle);
    play.portamentoSlope = static_cast<int8_t>(h.portamentoSlope);
    play.portamentoGating = static_cast<int8_t>(h.portamentoGating);
    s.playParameters = play;
    data::arpStorage_t arp{};
    arp.defaultArpMode = static_cast<int8_t>(h.defaultArpMode);
    arp.defaultArpSpeed = static_cast<int8_t>(h.defaultArpSpeed);
    arp.defaultArpRange = static_cast<int8_t>(h.defaultArpRange);
    arp.defaultArpNoteLen = static_cast<int8_t>(h.defaultArpNoteLen);
    arp.patternLength = static_cast<int8_t>(h.arpLength);
    arp.stepMask = h.arpStepMask;
    std::memcpy(arp.steps, h.arpSteps, sizeof arp.steps);
    arp.flag = h.arpFlag;
    s.arp = arp;
    s.tail = data::kStorageMagicTail;
    return s;
}

Fx Marrowin2Unit::storedFx(const data::FxParamsRecord& h)
{
    Fx fx{};
    fx.version = data::kCurrentFxVersion;
    for (int slot = 0; slot < data::kSlots; ++slot)
        if (const int word = fxWordOfSlot(slot); word >= 0)
            fx.values[word] = static_cast<uint16_t>(h.values[slot]);
    fx.word = h.routingWord;
    return fx;
}

MidiSetup Marrowin2Unit::storedMidiSetup(const data::MidiSetupRecord& h)
{
    MidiSetup m{};
    m.head = data::kStorageMagicHead;
    m.version = data::kCurrentMidiSetupVersion;
    m.tags = h.setupWord;
    std::memcpy(m.name, h.name, kNameBytes);
    storeSlots(h.values, m.values, kMidiMappedWords);
    std::memcpy(m.labels, h.labels, sizeof m.labels);
    m.wordLow = static_cast<uint16_t>(h.controllerWord);
    m.wordHigh = static_cast<uint8_t>(h.controllerWord >> 16);
    m.tail = data::kStorageMagicTail;
    return m;
}

Sound Marrowin2Unit::startingSound(int track)
{
    buildParameterMapsQuietly();
    const int t = std::clamp(track, 0, kTracks - 1);
    data::SoundRecord sound{};
    Serializer::makeDefaultSound(&sound, t % kMachines, 0);
    putName(sound.name, "SIM SOUND " + std::to_string(t + 1));
    return storedSound(sound);
}

Kit Marrowin2Unit::startingKit()
{
    buildParameterMapsQuietly();
    data::FxParamsRecord fx{};
    Serializer::makeDefaultFxParams(&fx);
    data::MidiSetupRecord midi{};
    Serializer::makeDefaultMidiSetup(&midi);
    Kit kit = simulatedKit(&startingSound, storedFx(fx), storedMidiSetup(midi));
    Serializer::makeDefaultVoiceConfig(&kit.voiceConfig);
    return kit;
}

Settings Marrowin2Unit::startingSettings()
{
    Settings settings{};
    quillon2::putReplacements(reinterpret_cast<uint8_t*>(&settings), marrowin2::marrowin2SettingsFormat());
    return settings;
}

Marrowin2Unit::Marrowin2Unit() : KitFirmware("marrowin2", startingKit(), startingSettings(), &startingSound) {}

bool Marrowin2Unit::applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
{
    const int row = rowOfLqId(id);
    if (row == 0)
        return false;
    switch (kind)
    {
    case kSoundValue:
        return applySoundValue(a, row, value);
    case kFxValue:
        return applyFxValue(row, value);
    default:
        return applyTrackValue(kind, a, row, value);
    }
}

bool Marrowin2Unit::applySoundValue(uint16_t track, int row, uint16_t value)
{
    if (track >= kTracks)
        return false;
    Sound& sound = kit_.sounds[track];
    if (!isSoundRow(row, sound))
        return false;
    const int slot = marrowin2::getParameterDescriptor(row).slot;
    const int word = storedWordOfSlot(slot);
    if (slot <= 0 || word < 0)
        return false;
    sound.params[word] = isLfoDestination(slot) ? storedLfoDestination(value) : value;
    return true;
}

bool Marrowin2Unit::applyFxValue(int row, uint16_t value)
{
    if (!isFxRow(row))
        return false;
    const int word = fxWordOfSlot(marrowin2::getParameterDescriptor(row).slot);
    if (word < 0)
        return false;
    kit_.fx.values[word] = value;
    return true;
}

unit::ModelFirmware::Outcome Marrowin2Unit::applyKitRecord(unit::UnitBehaviourLink& unit, uint8_t type,
                                                          std::span<const uint8_t> payload)
{
    if (type == kKitSetup)
        return applyKitSetup(unit, payload);
    return type == kVoiceConfig ? applyVoiceConfig(unit, payload) : Outcome::notMine;
}

bool Marrowin2Unit::takeSoundSetup(Sound& sound, uint16_t track, const SoundSetup& wire)
{
    SoundSetup setup{};
    data::byteSwapSoundSetup(wire, setup);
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
    data::kitHeaderStorage_t header = kit_.header;
    std::memcpy(header.name, setup.name, kNameBytes);
    kit_.header = header;
    for (int t = 0; t < kTracks; ++t)
        kit_.kitWords[kFirstLayerMaskWord + t] = static_cast<int16_t>(setup.layerMasks[t]);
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
    data::voiceConfigStorage_t stored = kit_.voiceConfig;
    stored.voiceSteal = static_cast<int8_t>(config->voiceSteal);
    for (int t = 0; t < kTracks; ++t)
    {
        data::voicePerTrackStorage_t voices = stored.voicePerTrack[t];
        voices.lockedVoices = static_cast<int8_t>(config->tracks[t][0]);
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
        kit_.sounds[index] = startingSound(index);
        announceTrack(unit, index);
        return Outcome::applied;
    }
    return applyStorageCommand(unit, command, type, index, payload);
}

void Marrowin2Unit::publishKitParts(unit::UnitRecords& records)
{
    KitSetup setup{};
    std::memcpy(setup.name, kit_.header.name, kNameBytes);
    for (int t = 0; t < kTracks; ++t)
        setup.layerMasks[t] = static_cast<uint16_t>(kit_.kitWords[kFirstLayerMaskWord + t]);
    for (int t = 0; t < kTracks; ++t)
        setup.words[t] = static_cast<uint16_t>(kit_.kitWords[kFirstFurtherKitWord + t]);
    KitSetup setupWire{};
    data::byteSwapKitSetup(setup, setupWire);
    records.set(kKitSetup, 0, bytesOf(setupWire));

    // Bytes only: no order to turn.
    const data::voiceConfigStorage_t stored = kit_.voiceConfig;
    VoiceConfig voices{};
    voices.voiceSteal = static_cast<uint8_t>(stored.voiceSteal);
    for (int t = 0; t < kTracks; ++t)
    {
        const data::voicePerTrackStorage_t track = stored.voicePerTrack[t];
        voices.tracks[t][0] = static_cast<uint8_t>(track.lockedVoices);
        voices.tracks[t][1] = track.unison;
        voices.tracks[t][2] = static_cast<uint8_t>(track.unisonSpread);
        voices.tracks[t][3] = static_cast<uint8_t>(track.voice_reuse);
    }
    records.set(kVoiceConfig, 0, bytesOf(voices));
}

void Marrowin2Unit::publishTrackParts(unit::UnitRecords& records, uint16_t track, const Sound& sound)
{
    SoundSetup setupWire{};
    data::byteSwapSoundSetup(setupOf(sound, track), setupWire);
    records.set(kSoundSetup, track, bytesOf(setupWire));
}

void installAsDefault()
{
    unit::setDefaultUnitBehaviour(kProductType, [] { return std::make_shared<Marrowin2Unit>(); });
}
} // namespace linqora::unit_marrowin2
