#include "platform/unit/brennic/BrennicUnit.h"

#include "models/brennic/model/data/ParameterTable.h"
#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/StorageByteOrder.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/UnitRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace linqora::unit_brennic
{
namespace
{
namespace data = brennic::Brennic;
using Kit = BrennicUnit::Kit;
using Sound = BrennicUnit::Sound;
using SoundSetup = data::LqAsyncSoundSetupData;
using KitSetup = data::LqAsyncKitSetupData;

constexpr std::array<int, 3> kProductTypes{2, 17, 5};
constexpr size_t kNameBytes = 16;
// The session's starting image: this many bytes of the record pattern of
// this seed.
constexpr size_t kImageBytes = 20000;
constexpr uint32_t kImageSeed = 27;

// The kit's and the settings' rows (their wire numbers name them).
constexpr int kFirstPerformanceRow = 1; // rows 1..10: performance macros A..J
constexpr int kLastPerformanceRow = 10;
constexpr int kTrackLevelRow = 30;
constexpr int kTrackMuteRow = 31;
constexpr int kActiveTrackRow = 36;
constexpr int kLevelledTracks = 5; // the synth tracks and the FX track
constexpr int kAllTracks = data::kTracks;

// A performance slot's routings go to the sound's "None" word until the
// editor routes them.
constexpr int8_t kUnroutedParameter = 96;

data::modDestinationStorage_t storedDestination(const brennic::modDestination_t& entry)
{
    return {entry.depth, static_cast<int8_t>(entry.track), static_cast<int8_t>(entry.paramId)};
}

template <size_t N>
void putDestinations(data::modDestinationStorage_t (&stored)[N], const brennic::modDestination_t (&entries)[N])
{
    for (size_t i = 0; i < N; ++i)
        stored[i] = storedDestination(entries[i]);
}

// A decoded modulation block in the stored layout (the readers' reading undone).
data::modulationStorage_t storedModulation(const brennic::modSources_t& in)
{
    data::modulationStorage_t out{};
    putDestinations(out.velocity.entries, in.velocity.entries);
    out.velocity.value = in.velocity.value;
    out.velocity.bipolar = static_cast<int8_t>(in.velocity.bipolar);
    putDestinations(out.pitchBend, in.pitchBend);
    putDestinations(out.modWheel, in.modWheel);
    putDestinations(out.breath, in.breath);
    putDestinations(out.aftertouch, in.aftertouch);
    return out;
}

Sound storedSound(const brennic::sound_t& record)
{
    Sound sound{};
    sound.magic = data::kSoundMagic;
    sound.version = data::kCurrentSoundVersion;
    sound.tags = record.tags;
    std::memcpy(sound.name, record.name, kNameBytes);
    for (int i = 0; i < data::kSoundValues; ++i)
        sound.values[i] = record.values[i];
    sound.oscillatorDrift = static_cast<int8_t>(record.oscillatorDrift);
    sound.portamentoMode = static_cast<int8_t>(record.portamentoMode);
    sound.legatoMode = static_cast<int8_t>(record.legatoMode);
    sound.velocityVolMode = static_cast<int8_t>(record.velocityVolMode);
    sound.resonanceBoost = static_cast<int8_t>(record.resonanceBoost);
    sound.modulation = storedModulation(record.modulation);
    sound.endMarker = data::kSoundEndMarker;
    return sound;
}

// An FX or CV setup at the readers' defaults, in its stored layout.
template <typename Stored, typename Record>
Stored storedSetup(const Record& record)
{
    Stored stored{};
    stored.version = record.version;
    constexpr int count = sizeof stored.values / sizeof stored.values[0];
    for (int i = 0; i < count; ++i)
        stored.values[i] = record.values[i];
    stored.modulation = storedModulation(record.modulation);
    stored.setup[0] = record.setup[0];
    stored.setup[1] = record.setup[1];
    return stored;
}

BrennicUnit::Fx defaultFx()
{
    brennic::fxParams_t record{};
    brennic::Serializer::makeDefaultFxParams(&record);
    return storedSetup<BrennicUnit::Fx>(record);
}

BrennicUnit::Cv defaultCv()
{
    brennic::cvParams_t record{};
    brennic::Serializer::makeDefaultCvParams(&record);
    return storedSetup<BrennicUnit::Cv>(record);
}

BrennicUnit::Performance unroutedPerformance(int slot)
{
    BrennicUnit::Performance performance{};
    unit::putName(performance.name, std::string(1, static_cast<char>('A' + slot)));
    for (auto& destination : performance.destinations)
        destination = {0, 0, kUnroutedParameter};
    return performance;
}

// A sound setup record is three runs of the sound as the unit keeps it: the
// tags with the name, the five setup bytes, the modulation block.
struct SetupRun
{
    size_t inSound;
    size_t inSetup;
    size_t bytes;
};
constexpr std::array<SetupRun, 3> kSetupRuns{{
    {offsetof(Sound, tags), offsetof(SoundSetup, tags), sizeof(uint32_t) + kNameBytes},
    {offsetof(Sound, oscillatorDrift), offsetof(SoundSetup, oscillatorDrift), 5},
    {offsetof(Sound, modulation), offsetof(SoundSetup, modulation), sizeof(data::modulationStorage_t)},
}};
static_assert(offsetof(Sound, name) == offsetof(Sound, tags) + sizeof(uint32_t) &&
              offsetof(SoundSetup, name) == offsetof(SoundSetup, tags) + sizeof(uint32_t));
static_assert(offsetof(Sound, resonanceBoost) == offsetof(Sound, oscillatorDrift) + 4 &&
              offsetof(SoundSetup, resonanceBoost) == offsetof(SoundSetup, oscillatorDrift) + 4);

SoundSetup soundSetupOf(const Sound& sound, int track)
{
    SoundSetup setup{};
    setup.track = static_cast<int16_t>(track);
    for (const auto& run : kSetupRuns)
        std::memcpy(reinterpret_cast<uint8_t*>(&setup) + run.inSetup,
                    reinterpret_cast<const uint8_t*>(&sound) + run.inSound, run.bytes);
    return setup;
}

void takeSoundSetup(Sound& sound, const SoundSetup& setup)
{
    for (const auto& run : kSetupRuns)
        std::memcpy(reinterpret_cast<uint8_t*>(&sound) + run.inSound,
                    reinterpret_cast<const uint8_t*>(&setup) + run.inSetup, run.bytes);
}

// The kit setup's seven bytes are the kit's poly bytes, in their order.
static_assert(sizeof(KitSetup::values) == sizeof(data::kitPolyStorage_t));

// A host-order record as the unit sends it.
template <typename Record>
std::vector<uint8_t> wireBytes(const Record& host)
{
    Record wire{};
    data::swapByteOrder(host, wire);
    return unit::bytesOf(wire);
}

template <typename Record>
Record withName(Record record, std::string_view name)
{
    unit::putName(record.name, name);
    return record;
}

BrennicUnit::Settings startingSettings()
{
    // The settings reader's replacements, field by field, are the defaults.
    data::extMidiControlStorage_t external{};
    external.channel = 15;
    external.channelVolume = 100;
    std::memset(external.ccParams, 0xFF, sizeof external.ccParams);
    return {.version = data::kCurrentSettingsVersion,
            .tempo = 14400,
            .extMidiControlSettings = external,
            .patternTempoEnabled = 1};
}

BrennicUnit::Globals startingGlobals()
{
    // As for the settings: what the globals reader puts in a field's place.
    constexpr data::cvSettingStorage_t cv{0, 60, 0, 72, 1000, 0, 5000, 32, 0, 5000};
    BrennicUnit::Globals globals{.version = data::kCurrentGlobalsVersion,
                                 .clickNumerator = 3,
                                 .clickDenominator = 2,
                                 .clickVolume = 64,
                                 .clickPitch = 64,
                                 .midiAutoChannel = 8,
                                 .midiChannel = {0, 1, 2, 3, 4, 5},
                                 .midiProgramChangeRxChannel = -1,
                                 .midiProgramChangeTxChannel = -1,
                                 .midiPerfChannel = 7,
                                 .midiInputFilter = 3,
                                 .midiOutputFilter = 1,
                                 .midiEncoderOutputType = 1,
                                 .midiSyncIn = 1,
                                 .midiTransportIn = 1,
                                 .midiNoteInputEnabled = 1,
                                 .midiParamInputEnabled = 1,
                                 .midiJoystickOutputConf = 1,
                                 .midiKeyboardOutputConf = 1,
                                 .midiMuteOutputConf = 1,
                                 .cvSettings = {cv, cv, cv, cv},
                                 .midiTrkChannelLiveRecording = 1};
    // Each output's type has a replacement of its own.
    constexpr int32_t kTypes[data::kCvOutputs] = {5, 0, 1, 0};
    for (int c = 0; c < data::kCvOutputs; ++c)
        globals.cvSettings[c].type = kTypes[c];
    unit::putName(globals.name, "GLOBAL SLOT");
    return globals;
}

// The description row of a value's wire number; none (row 0) for a number
// the table does not carry. Numbers beyond the table are turned away before
// the look-up, which would report them.
const brennic::ParameterDescription* rowOf(uint16_t wireNumber, int& rowNumber)
{
    if (wireNumber == 0 || wireNumber >= brennic::kWireNumberCount)
        return nullptr;
    rowNumber = brennic::getLogicalParamIdFromLqId(wireNumber);
    return rowNumber == 0 ? nullptr : &brennic::getParameterDescription(rowNumber);
}

// The stored word of a track's value: its row's group index, when the row
// is of the group and the index one of the record's words; -1 otherwise.
int wordOf(const brennic::ParameterDescription& row, int group, int count)
{
    return row.group == group && row.groupIndex >= 0 && row.groupIndex < count ? row.groupIndex : -1;
}
} // namespace

Sound BrennicUnit::clearedSound(int)
{
    brennic::sound_t record{};
    brennic::Serializer::makeDefaultSound(&record);
    std::memcpy(record.name, "NEW SOUND", 9);
    return storedSound(record);
}

Sound BrennicUnit::startingSound(int track)
{
    return withName(clearedSound(track), fmt::format("SIM SOUND {}", std::clamp<int>(track, 0, kTracks - 1) + 1));
}

Kit BrennicUnit::clearedKit()
{
    Kit kit{};
    kit.version = data::kCurrentKitVersion;
    kit.quickPerfSelection = 1;
    // The kit reader's replacements, in the kit setup record's order.
    kit.poly = {0, 1, 0, 32, 32, -1, -1};
    unit::putName(kit.name, "NEW KIT");
    for (int t = 0; t < kAllTracks; ++t)
        kit.trackLevel[t] = 25600;
    for (int t = 0; t < kTracks; ++t)
        kit.sound[t] = clearedSound(t);
    kit.fx = defaultFx();
    kit.cv = defaultCv();
    for (int p = 0; p < data::kPerformanceSlots; ++p)
        kit.perf[p] = unroutedPerformance(p);
    return kit;
}

Kit BrennicUnit::startingKit()
{
    // The cleared kit under other names.
    Kit kit = withName(clearedKit(), "SIMULATED KIT");
    for (int t = 0; t < kTracks; ++t)
        unit::putName(kit.sound[t].name, fmt::format("SIM SOUND {}", t + 1));
    return kit;
}

BrennicUnit::BrennicUnit()
    : ModelFirmware("brennic", {kSessionState, kSessionId, kImage}, unit::recordPattern(kImageBytes, kImageSeed)),
      slots_({kKit, kSound, kKitNames, kActiveKit}, kKits,
             {kTracks, &clearedKit, &clearedSound, [](Kit& kit, int track) -> Sound& { return kit.sound[track]; },
              [this](unit::UnitBehaviourLink& unit) { publishKit(unit); }}),
      settings_(startingSettings()), globals_(startingGlobals()),
      storage_({kPool, kPoolListing, kLibrary, kBankListing, kPoolSlots, kLibraryBanks, kStoredBanks})
{
    // Three kit slots hold kits: the one the unit plays and two more.
    kit_ = startingKit();
    slots_.setStartingSlots(3);
    storage_.setStartingSounds(&startingSound, kTracks);
}

bool BrennicUnit::applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
{
    int rowNumber = 0;
    const auto* row = rowOf(id, rowNumber);
    if (!row)
        return false;
    if (kind == kKitValue)
        return kitValue(rowNumber, a, value);
    if (kind == kSettingsValue)
        return settingsValue(rowNumber, a, value);
    // Packed words: stored by value, never through a pointer to the field.
    int word = -1;
    switch (kind)
    {
    case kSoundValue:
        word = a < kTracks ? wordOf(*row, brennic::kGroupSound, data::kSoundValues) : -1;
        if (word >= 0)
            kit_.sound[a].values[word] = value;
        break;
    case kFxValue:
        word = wordOf(*row, brennic::kGroupFx, data::kFxValues);
        if (word >= 0)
            kit_.fx.values[word] = value;
        break;
    case kCvValue:
        word = wordOf(*row, brennic::kGroupCv, data::kCvValues);
        if (word >= 0)
            kit_.cv.values[word] = value;
        break;
    default:
        break;
    }
    return word >= 0;
}

bool BrennicUnit::kitValue(int row, uint16_t a, uint16_t value)
{
    if (row >= kFirstPerformanceRow && row <= kLastPerformanceRow)
    {
        // A macro's value is one byte on the unit: the top of the 16-bit scale.
        kit_.perf[row - kFirstPerformanceRow].value = static_cast<uint8_t>(value >> 8);
        return true;
    }
    if (row != kTrackLevelRow || a >= kLevelledTracks)
        return false;
    kit_.trackLevel[a] = static_cast<int16_t>(value);
    return true;
}

bool BrennicUnit::settingsValue(int row, uint16_t a, uint16_t value)
{
    if (row == kActiveTrackRow)
    {
        // The track's own number, up to the CV track's.
        if (value >= kAllTracks)
            return false;
        settings_.activeEditTrack = static_cast<int8_t>(value);
        return true;
    }
    if (row != kTrackMuteRow || a >= kAllTracks)
        return false;
    const unsigned bit = 1u << a;
    const unsigned mask = settings_.trackMuteMask;
    settings_.trackMuteMask = static_cast<uint8_t>(value != 0 ? mask | bit : mask & ~bit);
    return true;
}

unit::ModelFirmware::Outcome BrennicUnit::applyRecord(unit::UnitBehaviourLink& unit, uint8_t type, uint16_t index,
                                                     std::span<const uint8_t> payload)
{
    // The record in host order when the payload holds its layout (the first
    // bytes of a longer one); a shorter one changes nothing.
    const auto hostOrder = [&payload]<typename Record>(Record& record) {
        if (payload.size() < sizeof(Record))
            return false;
        Record wire{};
        std::memcpy(&wire, payload.data(), sizeof wire);
        data::swapByteOrder(wire, record);
        return true;
    };
    bool taken = false;
    if (type == kSoundSetup)
    {
        SoundSetup setup{};
        taken = index < kTracks && hostOrder(setup);
        if (taken)
            takeSoundSetup(kit_.sound[index], setup);
    }
    else if (type == kFxSetup || type == kCvSetup)
    {
        // What the editor writes of these setups: their modulation block.
        data::modulationStorage_t modulation{};
        taken = hostOrder(modulation);
        if (taken && type == kFxSetup)
            kit_.fx.modulation = modulation;
        else if (taken)
            kit_.cv.modulation = modulation;
    }
    else if (type == kKitSetup)
    {
        KitSetup setup{};
        taken = hostOrder(setup);
        if (taken)
        {
            std::memcpy(kit_.name, setup.name, kNameBytes);
            std::memcpy(&kit_.poly, setup.values, sizeof setup.values);
        }
    }
    else if (type == kPerformance)
    {
        Performance performance{};
        taken = index < data::kPerformanceSlots && hostOrder(performance);
        if (taken)
            kit_.perf[index] = performance;
    }
    else
        return Outcome::notMine;
    if (!taken)
        return Outcome::refused;
    publishKit(unit);
    return Outcome::applied;
}

unit::ModelFirmware::Outcome BrennicUnit::applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type,
                                                      uint16_t index, std::span<const uint8_t> payload)
{
    // The processor's stream: counted, nothing kept.
    if (command == kNoteEvent || (command == kRealtimeController && type == kRealtimeControllers))
    {
        ++(command == kNoteEvent ? noteEvents_ : controllers_);
        return Outcome::applied;
    }
    bool changed = false;
    if (slots_.takes(command, type))
        changed = slots_.command(unit, command, type, index);
    else if (storage_.takes(command, type))
        changed = storage_.command(unit, command, type, index, payload,
                                   unit::SoundStorage<Sound>::kitTracks(kit_.sound, kTracks, [this, &unit](uint32_t t) {
                                       publishKit(unit);
                                       unit.notify(kSound, static_cast<uint16_t>(t), 0, 0);
                                   }));
    else
        return Outcome::notMine;
    return changed ? Outcome::applied : Outcome::refused;
}

void BrennicUnit::publishValue(unit::UnitBehaviourLink& unit, uint8_t kind, uint16_t)
{
    if (kind != kSettingsValue)
        publishKit(unit);
    else
        unit.records().set(kSettings, 0, wireBytes(settings_));
}

void BrennicUnit::publishKit(unit::UnitBehaviourLink& unit)
{
    // The kit's own wire form holds every inner block in the unit's order.
    Kit wire{};
    data::swapByteOrder(kit_, wire);
    const auto put = [&unit](uint8_t type, int index, std::vector<uint8_t> bytes) {
        unit.records().set(type, static_cast<uint16_t>(index), std::move(bytes));
    };
    put(kKit, 0, unit::bytesOf(wire));
    for (int t = 0; t < kTracks; ++t)
    {
        auto sound = unit::bytesOf(wire.sound[t]);
        sound.resize(sizeof(data::soundStorageContainer_t), 0); // the reception's container, zeros behind
        put(kSound, t, std::move(sound));
        put(kSoundSetup, t, wireBytes(soundSetupOf(kit_.sound[t], t)));
    }
    put(kFxSetup, kFxTrack, unit::bytesOf(wire.fx));
    put(kCvSetup, kCvTrack, unit::bytesOf(wire.cv));
    for (int p = 0; p < data::kPerformanceSlots; ++p)
        put(kPerformance, p, unit::bytesOf(wire.perf[p]));
    KitSetup setup{};
    std::memcpy(setup.name, kit_.name, kNameBytes);
    std::memcpy(setup.values, &kit_.poly, sizeof setup.values);
    put(kKitSetup, 0, wireBytes(setup));
}

void BrennicUnit::publishAll(unit::UnitBehaviourLink& unit)
{
    publishKit(unit);
    unit.records().set(kSettings, 0, wireBytes(settings_));
    unit.records().set(kGlobals, 0, wireBytes(globals_));
    slots_.publish(unit);
    storage_.publish(unit);
}

void BrennicUnit::describeModel(std::vector<std::pair<std::string, std::string>>& lines) const
{
    for (auto [key, value] : {std::pair<const char*, std::string>{"Kit", unit::nameOf(kit_.name, kNameBytes)},
                              {"ActiveKit", std::to_string(slots_.active())},
                              {"Controllers", std::to_string(controllers_)},
                              {"NoteEvents", std::to_string(noteEvents_)}})
        lines.emplace_back(std::string("brennic") + key, std::move(value));
}

void installAsDefault()
{
    const unit::UnitBehaviourFactory firmware = [] { return std::make_shared<BrennicUnit>(); };
    for (const int productType : kProductTypes)
        unit::setDefaultUnitBehaviour(productType, firmware);
}
} // namespace linqora::unit_brennic
