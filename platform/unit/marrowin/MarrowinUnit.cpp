#include "platform/unit/marrowin/MarrowinUnit.h"

#include "models/marrowin/model/data/ParameterMaps.h"
#include "models/marrowin/model/data/ParameterTable.h"
#include "models/marrowin/model/data/Serializer.h"
#include "models/marrowin/model/data/StorageByteOrder.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/UnitRecords.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace linqora::unit_marrowin
{
namespace
{
namespace data = marrowin::Marrowin;
using marrowin::Serializer;
using unit::bytesOf;
using unit::nameOf;
using unit::putName;
using Kit = MarrowinUnit::Kit;
using Sound = MarrowinUnit::Sound;
using Fx = MarrowinUnit::Fx;
using Settings = MarrowinUnit::Settings;
using SoundSetup = MarrowinUnit::SoundSetup;
using VoiceConfig = MarrowinUnit::VoiceConfig;

constexpr std::array<int, 2> kProductTypes{24, 30};
constexpr size_t kNameBytes = data::kNameLength;

// The readers' defaults and limits the unit keeps its values within, so
// that the editor reads every record without a warning.
constexpr uint16_t kDefaultLevel = 0x6400;
constexpr uint16_t kMaximumLevel = 0x7F00;
constexpr int kMaximumActiveTrack = 7;
constexpr int kMaximumGlobalModeMask = 63;
constexpr int kSettingsTracks = 8; // the settings' mutes and solos

// The slots whose value names another value (the LFO destinations): stored,
// the high byte holds that value's stored position.
constexpr std::array<int, 2> kLfoDestinationSlots{4, 12};
constexpr int kDestinationStep = 256;

// The effect groups the settings may hold for the whole project: the slots,
// the global mode bit that makes them global, and where the settings' global
// levels keep them (after the four track levels: master, overdrive, chorus,
// delay, reverb).
struct GlobalGroup
{
    int firstSlot;
    int lastSlot;
    int modeBit;
    int firstLevel;
};
constexpr std::array<GlobalGroup, 5> kGlobalGroups{{
    {39, 49, 0x02, 0},
    {50, 50, 0x20, 11},
    {17, 23, 0x04, 12},
    {24, 31, 0x08, 19},
    {32, 38, 0x10, 27},
}};

void buildParameterMapsQuietly()
{
    unit::buildQuietly(&marrowin::parameterMapsBuilt, &marrowin::buildParameterMaps);
}

bool isLfoDestination(int slot)
{
    return std::find(kLfoDestinationSlots.begin(), kLfoDestinationSlots.end(), slot) != kLfoDestinationSlots.end();
}

// A destination value (slot x 256) as a stored one (position x 256) by the
// position table's inverse.
template <typename PositionOfSlot>
uint16_t storedDestination(int value, PositionOfSlot positionOf)
{
    return static_cast<uint16_t>(positionOf(static_cast<uint16_t>(value) / kDestinationStep) * kDestinationStep);
}

// Stored values in position order from values by slot.
template <size_t N, typename PositionOfSlot>
void storeSlots(const std::array<uint8_t, N>& positionSlots, const int16_t* slots, uint16_t* values,
                PositionOfSlot positionOf)
{
    for (size_t position = 0; position < N; ++position)
    {
        const int slot = positionSlots[position];
        values[position] = isLfoDestination(slot) ? storedDestination(slots[slot], positionOf)
                                                  : static_cast<uint16_t>(slots[slot]);
    }
}

int midiPositionOfSlot(int slot)
{
    for (size_t position = 0; position < marrowin::midiPositionSlots.size(); ++position)
        if (marrowin::midiPositionSlots[position] == slot)
            return static_cast<int>(position);
    return 0;
}

// The row of a protocol number, 0 for a number no row carries (numbers past
// the table included, without the table's report).
int rowOfLqId(uint16_t lqId)
{
    if (lqId >= marrowin::kLqIdCount)
        return 0;
    return marrowin::getLogicalParamIdFromLqId(lqId);
}

bool isSoundPage(int page)
{
    return (page >= marrowin::kPageFm && page <= marrowin::kPageSoundSettings) || page == marrowin::kPageLfo1 ||
           page == marrowin::kPageLfo2 || page == marrowin::kPageNone;
}

bool isFxPage(int page)
{
    return (page >= marrowin::kPageReverb && page <= marrowin::kPageMaster) || page == marrowin::kPageNone;
}

const GlobalGroup* globalGroupOf(int slot)
{
    for (const auto& group : kGlobalGroups)
        if (slot >= group.firstSlot && slot <= group.lastSlot)
            return &group;
    return nullptr;
}

bool within(int value, int minimum, int maximum)
{
    return value >= minimum && value <= maximum;
}

// Whether the sound reader takes a setup's fields as they are; a setup it
// would replace fields of is refused.
bool fitsTheReader(const SoundSetup& s)
{
    return within(s.velocityVolMode, 0, 3) && within(s.arpDefaultMode, 0, 4) && within(s.arpDefaultSpeed, 0, 17) &&
           within(s.arpDefaultRange, 0, 7) && s.defaultArpNoteLength >= 0 && within(s.arpPatternLength, 0, 15) &&
           s.keyScalingA >= 0 && s.keyScalingB1 >= 0 && s.keyScalingB2 >= 0 &&
           within(s.filterKeyTracking, 0, 100) && within(s.pitchBendDepth, 0, 60) && within(s.playMode, 0, 3) &&
           within(s.monoNotePriority, 0, 2) && within(s.portamentoAmount, 0, 100) &&
           within(s.portamentoType, 0, 2) && within(s.portamentoStyle, 0, 1) && within(s.portamentoSlope, 0, 1) &&
           within(s.portamentoGating, 0, 1);
}

// The same for the kit reader's voice configuration.
bool fitsTheReader(const VoiceConfig& v)
{
    if (!within(v.voiceSteal, 0, 3))
        return false;
    for (const auto& track : v.voicePerTrack)
        if (!within(track.lockedVoices, 0, 8) || !within(track.unison, 0, 7) || track.unisonSpread < 0 ||
            !within(track.layer, 0, 15) || !within(track.voice_reuse, 0, 1))
            return false;
    return true;
}

SoundSetup setupOf(const Sound& sound, int track)
{
    SoundSetup r{};
    r.track = static_cast<uint16_t>(track);
    r.tags = static_cast<int32_t>(sound.tags);
    std::memcpy(r.name, sound.name, kNameBytes);
    r.keyScalingA = sound.keyScalingA;
    r.keyScalingB1 = sound.keyScalingB1;
    r.keyScalingB2 = sound.keyScalingB2;
    r.velocityVolMode = sound.velocityVolMode;
    r.filterKeyTracking = sound.filterKeytracking1;
    r.pitchBendDepth = sound.pitchbend_depth;
    r.transpose = sound.transpose;
    r.arpDefaultMode = sound.defaultArpMode;
    r.arpDefaultSpeed = sound.defaultArpSpeed;
    r.arpDefaultRange = sound.defaultArpRange;
    r.defaultArpNoteLength = sound.defaultArpNoteLen;
    r.arpPatternLength = sound.arpPatternLength;
    r.arpPatternMask = sound.arpPatternMask;
    std::memcpy(r.arpPatternNotes, sound.arpPatternNotes, sizeof r.arpPatternNotes);
    r.playMode = sound.playMode;
    r.monoNotePriority = sound.mono_note_priority;
    r.portamentoAmount = sound.portamentoAmount;
    r.portamentoType = sound.portamentoType;
    r.portamentoStyle = sound.portamentoStyle;
    r.portamentoSlope = sound.portamentoSlope;
    r.portamentoGating = sound.portamentoGating;
    std::memcpy(r.modulation, sound.modulation, sizeof r.modulation);
    return r;
}

void applySetup(Sound& sound, const SoundSetup& r)
{
    sound.tags = static_cast<uint32_t>(r.tags);
    std::memcpy(sound.name, r.name, kNameBytes);
    sound.keyScalingA = r.keyScalingA;
    sound.keyScalingB1 = r.keyScalingB1;
    sound.keyScalingB2 = r.keyScalingB2;
    sound.velocityVolMode = r.velocityVolMode;
    sound.filterKeytracking1 = r.filterKeyTracking;
    sound.pitchbend_depth = r.pitchBendDepth;
    sound.transpose = r.transpose;
    sound.defaultArpMode = r.arpDefaultMode;
    sound.defaultArpSpeed = r.arpDefaultSpeed;
    sound.defaultArpRange = r.arpDefaultRange;
    sound.defaultArpNoteLen = r.defaultArpNoteLength;
    sound.arpPatternLength = r.arpPatternLength;
    sound.arpPatternMask = r.arpPatternMask;
    std::memcpy(sound.arpPatternNotes, r.arpPatternNotes, sizeof sound.arpPatternNotes);
    sound.playMode = r.playMode;
    sound.mono_note_priority = r.monoNotePriority;
    sound.portamentoAmount = r.portamentoAmount;
    sound.portamentoType = r.portamentoType;
    sound.portamentoStyle = r.portamentoStyle;
    sound.portamentoSlope = r.portamentoSlope;
    sound.portamentoGating = r.portamentoGating;
    std::memcpy(sound.modulation, r.modulation, sizeof sound.modulation);
}
} // namespace

int MarrowinUnit::fxPositionOfSlot(int slot)
{
    // Slot 0 has two positions (0 and 8) and no effect value: the first.
    for (size_t position = 0; position < marrowin::fxPositionSlots.size(); ++position)
        if (marrowin::fxPositionSlots[position] == slot)
            return static_cast<int>(position);
    return -1;
}

Sound MarrowinUnit::storedSound(const data::sound_t& h)
{
    Sound s{};
    s.head = data::kSoundMagicHead;
    s.version = data::kCurrentSoundVersion;
    s.tags = h.tags;
    std::memcpy(s.name, h.name, kNameBytes);
    storeSlots(marrowin::soundPositionSlots, h.values, s.values, &marrowin::soundPositionOfSlot);
    s.velocityVolMode = h.velocityVolMode;
    s.envResetMask = h.envResetMask;
    for (int g = 0; g < data::kModulationGroups; ++g)
        for (int k = 0; k < data::kAssignmentsPerGroup; ++k)
        {
            s.modulation[g][k].amount = static_cast<uint16_t>(h.modulation[g][k].amount);
            s.modulation[g][k].destination =
                static_cast<uint8_t>(marrowin::soundPositionOfSlot(h.modulation[g][k].destination));
        }
    s.defaultArpMode = h.defaultArpMode;
    s.defaultArpSpeed = h.defaultArpSpeed;
    s.defaultArpRange = h.defaultArpRange;
    s.defaultArpNoteLen = h.defaultArpNoteLen;
    s.arpPatternLength = h.arpPatternLength;
    s.arpPatternMask = h.arpPatternMask;
    std::memcpy(s.arpPatternNotes, h.arpPatternNotes, sizeof s.arpPatternNotes);
    s.keyScalingA = h.keyScalingA;
    s.keyScalingB1 = h.keyScalingB1;
    s.keyScalingB2 = h.keyScalingB2;
    s.filterKeytracking1 = h.filterKeytracking1;
    s.filterKeytracking2 = h.filterKeytracking2;
    s.pitchbend_depth = h.pitchbend_depth;
    s.transpose = h.transpose;
    s.playMode = static_cast<int8_t>(h.playMode);
    s.mono_note_priority = static_cast<int8_t>(h.mono_note_priority);
    s.portamentoAmount = h.portamentoAmount;
    s.portamentoType = static_cast<int8_t>(h.portamentoType);
    s.portamentoStyle = static_cast<int8_t>(h.portamentoStyle);
    s.portamentoSlope = static_cast<int8_t>(h.portamentoSlope);
    s.portamentoGating = static_cast<int8_t>(h.portamentoGating);
    s.tail = data::kSoundMagicTail;
    return s;
}

Fx MarrowinUnit::storedFx(const data::fx_t& h)
{
    Fx fx{};
    fx.version = data::kCurrentFxVersion;
    for (size_t position = 0; position < marrowin::fxPositionSlots.size(); ++position)
        fx.values[position] = static_cast<uint16_t>(h.values[marrowin::fxPositionSlots[position]]);
    return fx;
}

data::midiTrackStorage_t MarrowinUnit::storedMidiTrack(const data::midiTrack_t& h)
{
    data::midiTrackStorage_t m{};
    m.version = data::kMidiTrackBlockVersion;
    storeSlots(marrowin::midiPositionSlots, h.values, m.values, &midiPositionOfSlot);
    m.extra = static_cast<int16_t>(h.extra);
    return m;
}

Sound MarrowinUnit::startingSound(int track)
{
    buildParameterMapsQuietly();
    data::sound_t sound{};
    Serializer::makeDefaultSound(&sound);
    putName(sound.name, "SIM SOUND " + std::to_string(std::clamp(track, 0, kTracks - 1) + 1));
    return storedSound(sound);
}

Kit MarrowinUnit::startingKit()
{
    buildParameterMapsQuietly();
    Kit kit{};
    data::kitHeaderStorage_t header{};
    header.version = data::kCurrentKitVersion;
    putName(header.name, "SIMULATED KIT");
    for (int t = 0; t < kTracks; ++t)
        header.trackLevel[t] = kDefaultLevel;
    kit.header = header;
    for (int t = 0; t < kTracks; ++t)
        kit.sounds[t] = startingSound(t);
    data::fx_t fx{};
    Serializer::makeDefaultFx(&fx);
    kit.fx = storedFx(fx);
    data::midiTrack_t midi{};
    Serializer::makeDefaultMidiTrack(&midi);
    for (int t = 0; t < kTracks; ++t)
        kit.midiTracks[t] = storedMidiTrack(midi);
    kit.track_mute_from_main_mask = -1;
    kit.track_mute_from_fx_mask = -1;
    return kit;
}

Settings MarrowinUnit::startingSettings()
{
    // Every field at the value the settings reader would put in its place;
    // the fields whose replacement is 0 stay 0.
    Settings s{};
    s.version = data::kSettingsVersion;
    s.globalTempo = 14400;
    s.patternTempoEnabled = 1;
    s.clickNumerator = 3;
    s.clickDenominator = 2;
    s.clickVolume = 64;
    s.clickPitch = 64;
    s.midiFxChannel = 8;
    s.midiAutoChannel = 9;
    for (int i = 0; i < data::kMidiChannels; ++i)
        s.midiChannel[i] = static_cast<int8_t>(i);
    s.midiProgramChangeRxChannel = -1;
    s.midiProgramChangeTxChannel = -1;
    s.midiChannel_MultiMap = -1;
    s.midiInputFilter = 3;
    s.midiOutputFilter = 1;
    s.midiSyncIn = 1;
    s.midiTransportIn = 1;
    s.midiNoteInputEnabled = 1;
    s.midiParamInputEnabled = 1;
    s.midiNoteOutputConf = 1;
    s.midiExtKbOutputConf = 1;
    s.midiEncoderOutputConf = 1;
    s.midiMuteOutputConf = 1;
    s.midiAnalogOutputConf = 1;
    s.lastSelectedTrack = 4; // with MIDI mode 0
    s.internal_output_mode = 1;
    for (int i = 0; i < data::kMidiExtSettings; ++i)
    {
        data::midiExtSettingsStorage_t ext{};
        ext.channel = 15;
        ext.octave = 4;
        std::memset(ext.ccParams, 0xFF, sizeof ext.ccParams);
        ext.keyboardOutputConf = 2;
        ext.userKnobsOutputConf = 2;
        ext.mwpbOutputConf = 2;
        s.midiExtSettings[i] = ext;
    }
    s.masterTune = 4400;
    // Packed: by value, never through a reference to the unaligned field.
    for (int t = 0; t < kTracks; ++t)
        s.levels.trackLevel[t] = kDefaultLevel;
    return s;
}

MarrowinUnit::MarrowinUnit()
    : ModelFirmware("marrowin", {kSessionState, kSessionId, kImage}, unit::recordPattern(kImageBytes, kImage)),
      storage_({kPool, kPoolListing, kLibrary, kBankListing, kPoolSlots, kLibraryBanks, kStoredBanks})
{
    kit_ = startingKit();
    settings_ = startingSettings();
    storage_.setStartingSounds(&startingSound, kTracks);
}

bool MarrowinUnit::applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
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
    case kKitValue:
        if (row != marrowin::kTrackLevelRow || a >= kTracks || value > kMaximumLevel)
            return false;
        kit_.header.trackLevel[a] = value;
        return true;
    case kPatternMuteValue:
        if (row != marrowin::kPatternMuteRow || a >= kTracks)
            return false;
        patternMutes_ = unit::withBit(patternMutes_, a, value != 0);
        return true;
    case kSettingsValue:
        return applySettingsValue(a, row, value);
    default:
        return false;
    }
}

bool MarrowinUnit::applySoundValue(uint16_t track, int row, uint16_t value)
{
    const auto& descriptor = marrowin::getParameterDescriptor(row);
    if (track >= kTracks || !isSoundPage(descriptor.page) || !within(descriptor.slot, 0, data::kSlots - 1))
        return false;
    const int slot = descriptor.slot;
    kit_.sounds[track].values[marrowin::soundPositionOfSlot(slot)] =
        isLfoDestination(slot) ? storedDestination(value, &marrowin::soundPositionOfSlot) : value;
    return true;
}

bool MarrowinUnit::applyFxValue(int row, uint16_t value)
{
    const auto& descriptor = marrowin::getParameterDescriptor(row);
    const int position = fxPositionOfSlot(descriptor.slot);
    if (!isFxPage(descriptor.page) || position < 0)
        return false;
    kit_.fx.values[position] = value;
    // A group the project holds globally plays from the settings: the value
    // goes there too, so that the next settings read keeps it.
    if (const GlobalGroup* group = globalGroupOf(descriptor.slot);
        group != nullptr && (settings_.levels.globalLevels & group->modeBit) != 0)
        settings_.levels.effectLevels[group->firstLevel + descriptor.slot - group->firstSlot] = value;
    return true;
}

bool MarrowinUnit::applySettingsValue(uint16_t a, int row, uint16_t value)
{
    switch (row)
    {
    case marrowin::kActiveTrackRow:
        // The editor's track buttons write the track's index as it is, and a
        // settings read gives the stored index back unshifted.
        if (value > kMaximumActiveTrack)
            return false;
        settings_.activeTrack = static_cast<int8_t>(value);
        return true;
    case marrowin::kMuteRow:
        if (a >= kSettingsTracks)
            return false;
        settings_.trackMuteMask = unit::withBit(static_cast<int16_t>(settings_.trackMuteMask), a, value != 0);
        return true;
    case marrowin::kSoloRow:
        // Kept in the word after the mutes, which the reader does not take.
        if (a >= kSettingsTracks)
            return false;
        settings_.notRead14 = unit::withBit(static_cast<uint16_t>(settings_.notRead14), a, value != 0);
        return true;
    case marrowin::kGlobalModeRow:
        // A mask, written unshifted.
        if (value > kMaximumGlobalModeMask)
            return false;
        settings_.levels.globalLevels = static_cast<uint8_t>(value);
        return true;
    case marrowin::kTrackLevelRow:
        if (a >= kTracks || value > kMaximumLevel)
            return false;
        settings_.levels.trackLevel[a] = value;
        return true;
    default:
        return false;
    }
}

unit::ModelFirmware::Outcome MarrowinUnit::applyRecord(unit::UnitBehaviourLink& unit, uint8_t type, uint16_t index,
                                                      std::span<const uint8_t> payload)
{
    switch (type)
    {
    case kSoundSetup:
        return applySoundSetup(unit, index, payload);
    case kVoiceConfig:
        return applyVoiceConfig(unit, payload);
    default:
        return Outcome::notMine;
    }
}

unit::ModelFirmware::Outcome MarrowinUnit::applySoundSetup(unit::UnitBehaviourLink& unit, uint16_t track,
                                                          std::span<const uint8_t> payload)
{
    const auto wire = unit::recordOf<SoundSetup>(payload);
    if (!wire || track >= kTracks)
        return Outcome::refused;
    SoundSetup setup{};
    data::swapByteOrder(*wire, setup);
    if (setup.track != track || !fitsTheReader(setup))
        return Outcome::refused;
    Sound sound = kit_.sounds[track];
    applySetup(sound, setup);
    kit_.sounds[track] = sound;
    publishTrack(unit, track);
    publishKitRecord(unit);
    return Outcome::applied;
}

unit::ModelFirmware::Outcome MarrowinUnit::applyVoiceConfig(unit::UnitBehaviourLink& unit,
                                                           std::span<const uint8_t> payload)
{
    const auto config = unit::recordOf<VoiceConfig>(payload);
    if (!config || !fitsTheReader(*config))
        return Outcome::refused;
    kit_.voiceConfig = *config;
    publishKit(unit);
    return Outcome::applied;
}

unit::ModelFirmware::Outcome MarrowinUnit::applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type,
                                                       uint16_t index, std::span<const uint8_t> payload)
{
    const auto announce = [this, &unit](uint32_t track) {
        publishTrack(unit, static_cast<int>(track));
        publishKitRecord(unit);
        unit.notify(kSound, static_cast<uint16_t>(track), 0, 0);
    };
    if (command == unit::storage_commands::kDelete && type == kSound)
    {
        // The track's sound back to the one it started with.
        if (index >= kTracks)
            return Outcome::refused;
        kit_.sounds[index] = startingSound(index);
        announce(index);
        return Outcome::applied;
    }
    if (!storage_.takes(command, type))
        return Outcome::notMine;
    return outcomeOf(
        storage_.command(unit, command, type, index, payload,
                         unit::SoundStorage<Sound>::kitTracks(kit_.sounds, kTracks, announce)));
}

void MarrowinUnit::publishValue(unit::UnitBehaviourLink& unit, uint8_t kind, uint16_t a)
{
    switch (kind)
    {
    case kSoundValue:
        publishTrack(unit, a);
        publishKitRecord(unit);
        break;
    case kFxValue:
        publishKit(unit);
        publishSettings(unit);
        break;
    case kSettingsValue:
        publishSettings(unit);
        break;
    case kPatternMuteValue:
        publishPatternSettings(unit);
        break;
    default:
        publishKitRecord(unit);
        break;
    }
}

void MarrowinUnit::publishAll(unit::UnitBehaviourLink& unit)
{
    publishKit(unit);
    for (int t = 0; t < kTracks; ++t)
        publishTrack(unit, t);
    publishSettings(unit);
    publishPatternSettings(unit);
    storage_.publish(unit);
}

void MarrowinUnit::publishKit(unit::UnitBehaviourLink& unit)
{
    publishKitRecord(unit);
    Fx fx{};
    data::swapByteOrder(kit_.fx, fx);
    auto& records = unit.records();
    records.set(kFxSetup, kFxIndex, bytesOf(fx));
    // All bytes: no order to turn.
    records.set(kVoiceConfig, 0, bytesOf(kit_.voiceConfig));
}

void MarrowinUnit::publishKitRecord(unit::UnitBehaviourLink& unit)
{
    Kit wire{};
    data::swapByteOrder(kit_, wire);
    unit.records().set(kKit, 0, bytesOf(wire));
}

void MarrowinUnit::publishTrack(unit::UnitBehaviourLink& unit, int track)
{
    if (track < 0 || track >= kTracks)
        return;
    const auto t = static_cast<uint16_t>(track);
    const Sound sound = kit_.sounds[track];
    Sound wire{};
    data::swapByteOrder(sound, wire);
    SoundSetup setup{};
    data::swapByteOrder(setupOf(sound, track), setup);
    auto& records = unit.records();
    records.set(kSound, t, bytesOf(wire));
    records.set(kSoundSetup, t, bytesOf(setup));
}

void MarrowinUnit::publishSettings(unit::UnitBehaviourLink& unit)
{
    Settings wire{};
    data::swapByteOrder(settings_, wire);
    unit.records().set(kSettings, 0, bytesOf(wire));
}

void MarrowinUnit::publishPatternSettings(unit::UnitBehaviourLink& unit)
{
    // The first byte is the track mask; the second is not read.
    unit.records().set(kPatternSettings, 0, {patternMutes_, 0});
}

void MarrowinUnit::describeModel(std::vector<std::pair<std::string, std::string>>& lines) const
{
    const data::kitHeaderStorage_t header = kit_.header;
    lines.emplace_back("marrowinKit", nameOf(header.name, kNameBytes));
    lines.emplace_back("marrowinPatternMutes", std::to_string(patternMutes_));
}

void installAsDefault()
{
    for (const int productType : kProductTypes)
        unit::setDefaultUnitBehaviour(productType, [] { return std::make_shared<MarrowinUnit>(); });
}
} // namespace linqora::unit_marrowin
