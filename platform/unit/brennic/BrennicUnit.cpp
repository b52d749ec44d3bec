#include "platform/unit/brennic/BrennicUnit.h"

#include "models/brennic/model/data/ParameterTable.h"
#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/StorageByteOrder.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/UnitRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace linqora::unit_brennic
{
namespace
{
namespace data = brennic::Brennic;
using data::LqAsyncKitSetupData;
using data::LqAsyncSoundSetupData;
using unit::bytesOf;
using unit::nameOf;
using unit::putName;
using Kit = BrennicUnit::Kit;
using Sound = BrennicUnit::Sound;
using Fx = BrennicUnit::Fx;
using Cv = BrennicUnit::Cv;

constexpr std::array<int, 3> kProductTypes{2, 5, 17};
constexpr size_t kNameBytes = 16;
constexpr size_t kImageBytes = 20000;
constexpr uint32_t kImageSeed = 27;

// The kit's and the settings' rows (their wire numbers name them).
constexpr int kFirstPerformanceRow = 1; // rows 1..10: performance macros A..J
constexpr int kLastPerformanceRow = 10;
constexpr int kTrackLevelRow = 30;
constexpr int kTrackMuteRow = 31;
constexpr int kActiveTrackRow = 36;
constexpr int kLevelledTracks = 5; // the synth tracks and the FX track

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

Fx defaultFx()
{
    brennic::fxParams_t record{};
    brennic::Serializer::makeDefaultFxParams(&record);
    return storedSetup<Fx>(record);
}

Cv defaultCv()
{
    brennic::cvParams_t record{};
    brennic::Serializer::makeDefaultCvParams(&record);
    return storedSetup<Cv>(record);
}

BrennicUnit::Performance unroutedPerformance(int slot)
{
    BrennicUnit::Performance performance{};
    putName(performance.name, std::string(1, static_cast<char>('A' + slot)));
    for (auto& destination : performance.destinations)
        destination = {0, 0, kUnroutedParameter};
    return performance;
}

LqAsyncSoundSetupData setupOf(const Sound& sound, int track)
{
    LqAsyncSoundSetupData setup{};
    setup.track = static_cast<int16_t>(track);
    setup.tags = sound.tags;
    std::memcpy(setup.name, sound.name, kNameBytes);
    setup.oscillatorDrift = sound.oscillatorDrift;
    setup.portamentoMode = sound.portamentoMode;
    setup.legatoMode = sound.legatoMode;
    setup.velocityVolMode = sound.velocityVolMode;
    setup.resonanceBoost = sound.resonanceBoost;
    setup.modulation = sound.modulation;
    return setup;
}

void applySetup(Sound& sound, const LqAsyncSoundSetupData& setup)
{
    sound.tags = setup.tags;
    std::memcpy(sound.name, setup.name, kNameBytes);
    sound.oscillatorDrift = setup.oscillatorDrift;
    sound.portamentoMode = setup.portamentoMode;
    sound.legatoMode = setup.legatoMode;
    sound.velocityVolMode = setup.velocityVolMode;
    sound.resonanceBoost = setup.resonanceBoost;
    sound.modulation = setup.modulation;
}

// The kit setup's seven bytes are the kit's poly bytes, in their order.
static_assert(sizeof(LqAsyncKitSetupData::values) == sizeof(data::kitPolyStorage_t));

LqAsyncKitSetupData kitSetupOf(const Kit& kit)
{
    LqAsyncKitSetupData setup{};
    std::memcpy(setup.name, kit.name, kNameBytes);
    std::memcpy(setup.values, &kit.poly, sizeof setup.values);
    return setup;
}

template <typename Record>
Record renamed(Record record, std::string_view name)
{
    putName(record.name, name);
    return record;
}

BrennicUnit::Settings startingSettings()
{
    // Every field at the value the settings reader would put in its place.
    BrennicUnit::Settings s{};
    s.version = data::kCurrentSettingsVersion;
    s.tempo = 14400;
    s.patternTempoEnabled = 1;
    s.extMidiControlSettings.channel = 15;
    s.extMidiControlSettings.channelVolume = 100;
    std::memset(s.extMidiControlSettings.ccParams, 0xFF, sizeof s.extMidiControlSettings.ccParams);
    return s;
}

BrennicUnit::Globals startingGlobals()
{
    // Every field at the value the globals reader would put in its place.
    BrennicUnit::Globals g{};
    g.version = data::kCurrentGlobalsVersion;
    putName(g.name, "GLOBAL SLOT");
    g.clickNumerator = 3;
    g.clickDenominator = 2;
    g.clickVolume = 64;
    g.clickPitch = 64;
    g.midiAutoChannel = 8;
    for (int8_t t = 0; t < data::kTracks; ++t)
        g.midiChannel[t] = t;
    g.midiProgramChangeRxChannel = -1;
    g.midiProgramChangeTxChannel = -1;
    g.midiPerfChannel = 7;
    g.midiInputFilter = 3;
    g.midiOutputFilter = 1;
    g.midiEncoderOutputType = 1;
    g.midiSyncIn = 1;
    g.midiTransportIn = 1;
    g.midiNoteInputEnabled = 1;
    g.midiParamInputEnabled = 1;
    g.midiJoystickOutputConf = 1;
    g.midiKeyboardOutputConf = 1;
    g.midiMuteOutputConf = 1;
    g.midiTrkChannelLiveRecording = 1;
    constexpr int32_t kTypes[data::kCvOutputs] = {5, 0, 1, 0};
    for (int c = 0; c < data::kCvOutputs; ++c)
        g.cvSettings[c] = {kTypes[c], 60, 0, 72, 1000, 0, 5000, 32, 0, 5000};
    return g;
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
    return renamed(clearedSound(track), fmt::format("SIM SOUND {}", std::clamp(track, 0, kTracks - 1) + 1));
}

Kit BrennicUnit::clearedKit()
{
    Kit kit{};
    kit.version = data::kCurrentKitVersion;
    putName(kit.name, "NEW KIT");
    for (int t = 0; t < kAllTracks; ++t)
        kit.trackLevel[t] = 25600;
    for (int t = 0; t < kTracks; ++t)
        kit.sound[t] = clearedSound(t);
    kit.fx = defaultFx();
    kit.cv = defaultCv();
    for (int p = 0; p < kPerformanceSlots; ++p)
        kit.perf[p] = unroutedPerformance(p);
    kit.poly = {0, 1, 0, 32, 32, -1, -1};
    kit.quickPerfSelection = 1;
    kit.perfMuteMode = 0;
    return kit;
}

Kit BrennicUnit::startingKit()
{
    Kit kit = renamed(clearedKit(), "SIMULATED KIT");
    for (int t = 0; t < kTracks; ++t)
        kit.sound[t] = startingSound(t);
    return kit;
}

const std::vector<uint8_t>& BrennicUnit::startingImage()
{
    static const std::vector<uint8_t> image = unit::recordPattern(kImageBytes, kImageSeed);
    return image;
}

BrennicUnit::BrennicUnit()
    : ModelFirmware("brennic", {kSessionState, kSessionId, kImage}, startingImage()),
      slots_({kKit, kSound, kKitNames, kActiveKit}, kKits,
             {kTracks, &clearedKit, &clearedSound, [](Kit& kit, int track) -> Sound& { return kit.sound[track]; },
              [this](unit::UnitBehaviourLink& unit) { publishKit(unit); }}),
      storage_({kPool, kPoolListing, kLibrary, kBankListing, kPoolSlots, kLibraryBanks, kStoredBanks})
{
    kit_ = startingKit();
    // The project's first kits: the one the unit plays, and two more.
    slots_.setSaved(0, kit_);
    for (int slot = 1; slot < 3; ++slot)
        slots_.setSaved(slot, renamed(kit_, fmt::format("SIM KIT {}", slot + 1)));
    settings_ = startingSettings();
    globals_ = startingGlobals();
    for (int slot = 0; slot < 4; ++slot)
        storage_.setPool(slot, renamed(startingSound(slot), fmt::format("POOL SOUND {}", slot + 1)));
    for (int position = 0; position < 16; ++position)
        storage_.setLibrary(position,
                            renamed(startingSound(position % kTracks), fmt::format("LIB SOUND {}", position + 1)));
}

bool BrennicUnit::applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
{
    int rowNumber = 0;
    const auto* row = rowOf(id, rowNumber);
    if (!row)
        return false;
    // Packed words: stored by value, never through a pointer to the field.
    switch (kind)
    {
    case kSoundValue:
    {
        const int word = wordOf(*row, brennic::kGroupSound, data::kSoundValues);
        if (a >= kTracks || word < 0)
            return false;
        kit_.sound[a].values[word] = value;
        return true;
    }
    case kFxValue:
    {
        const int word = wordOf(*row, brennic::kGroupFx, data::kFxValues);
        if (word < 0)
            return false;
        kit_.fx.values[word] = value;
        return true;
    }
    case kCvValue:
    {
        const int word = wordOf(*row, brennic::kGroupCv, data::kCvValues);
        if (word < 0)
            return false;
        kit_.cv.values[word] = value;
        return true;
    }
    case kKitValue:
        return applyKitValue(rowNumber, a, value);
    case kSettingsValue:
        return applySettingsValue(rowNumber, a, value);
    default:
        return false;
    }
}

bool BrennicUnit::applyKitValue(int row, uint16_t a, uint16_t value)
{
    if (row == kTrackLevelRow && a < kLevelledTracks)
    {
        kit_.trackLevel[a] = static_cast<int16_t>(value);
        return true;
    }
    if (row >= kFirstPerformanceRow && row <= kLastPerformanceRow)
    {
        // The macro's value: one byte on the unit, the top of the 16-bit scale.
        kit_.perf[row - kFirstPerformanceRow].value = static_cast<uint8_t>(value >> 8);
        return true;
    }
    return false;
}

bool BrennicUnit::applySettingsValue(int row, uint16_t a, uint16_t value)
{
    switch (row)
    {
    case kTrackMuteRow:
    {
        if (a >= kAllTracks)
            return false;
        const auto bit = static_cast<uint8_t>(1u << a);
        settings_.trackMuteMask = static_cast<uint8_t>(value != 0 ? (settings_.trackMuteMask | bit)
                                                                  : (settings_.trackMuteMask & ~bit));
        return true;
    }
    case kActiveTrackRow:
        // The track's number itself, the CV track's 5 the last.
        if (value >= kAllTracks)
            return false;
        settings_.activeEditTrack = static_cast<int8_t>(value);
        return true;
    default:
        return false;
    }
}

unit::ModelFirmware::Outcome BrennicUnit::applyRecord(unit::UnitBehaviourLink& unit, uint8_t type, uint16_t index,
                                                     std::span<const uint8_t> payload)
{
    // Every record the editor writes as its stored layout, in the unit's
    // byte order; the first bytes of a longer one.
    const auto take = [&payload](auto& record) {
        using Record = std::remove_reference_t<decltype(record)>;
        if (payload.size() < sizeof(Record))
            return false;
        Record wire{};
        std::memcpy(&wire, payload.data(), sizeof wire);
        data::swapByteOrder(wire, record);
        return true;
    };
    switch (type)
    {
    case kSoundSetup:
    {
        LqAsyncSoundSetupData setup{};
        if (index >= kTracks || !take(setup))
            break;
        applySetup(kit_.sound[index], setup);
        publishKit(unit);
        return Outcome::applied;
    }
    case kFxSetup:
    case kCvSetup:
    {
        // The editor writes the track's modulation block alone.
        data::modulationStorage_t modulation{};
        if (!take(modulation))
            break;
        if (type == kFxSetup)
            kit_.fx.modulation = modulation;
        else
            kit_.cv.modulation = modulation;
        publishKit(unit);
        return Outcome::applied;
    }
    case kKitSetup:
    {
        LqAsyncKitSetupData setup{};
        if (!take(setup))
            break;
        std::memcpy(kit_.name, setup.name, kNameBytes);
        std::memcpy(&kit_.poly, setup.values, sizeof setup.values);
        publishKit(unit);
        return Outcome::applied;
    }
    case kPerformance:
    {
        Performance performance{};
        if (index >= kPerformanceSlots || !take(performance))
            break;
        kit_.perf[index] = performance;
        publishKit(unit);
        return Outcome::applied;
    }
    default:
        return Outcome::notMine;
    }
    return Outcome::refused;
}

unit::ModelFirmware::Outcome BrennicUnit::applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type,
                                                      uint16_t index, std::span<const uint8_t> payload)
{
    const auto outcome = [](bool applied) { return applied ? Outcome::applied : Outcome::refused; };
    if (command == kRealtimeController && type == kRealtimeControllers)
    {
        ++controllers_;
        return Outcome::applied;
    }
    if (command == kNoteEvent)
    {
        ++noteEvents_;
        return Outcome::applied;
    }
    if (slots_.takes(command, type))
        return outcome(slots_.command(unit, command, type, index));
    if (!storage_.takes(command, type))
        return Outcome::notMine;
    const auto loaded = [this, &unit](uint32_t track) {
        publishKit(unit);
        unit.notify(kSound, static_cast<uint16_t>(track), 0, 0);
    };
    return outcome(storage_.command(unit, command, type, index, payload,
                                    unit::SoundStorage<Sound>::kitTracks(kit_.sound, kTracks, loaded)));
}

void BrennicUnit::publishValue(unit::UnitBehaviourLink& unit, uint8_t kind, uint16_t)
{
    if (kind == kSettingsValue)
        publishSettings(unit);
    else
        publishKit(unit);
}

void BrennicUnit::publishAll(unit::UnitBehaviourLink& unit)
{
    publishKit(unit);
    publishSettings(unit);
    publishGlobals(unit);
    slots_.publish(unit);
    storage_.publish(unit);
}

void BrennicUnit::publishKit(unit::UnitBehaviourLink& unit)
{
    auto& records = unit.records();
    Kit wire{};
    data::swapByteOrder(kit_, wire);
    records.set(kKit, 0, bytesOf(wire));
    for (int t = 0; t < kTracks; ++t)
    {
        const auto track = static_cast<uint16_t>(t);
        auto soundBytes = bytesOf(wire.sound[t]);
        soundBytes.resize(kSoundBytes, 0);
        records.set(kSound, track, std::move(soundBytes));
        LqAsyncSoundSetupData setupWire{};
        data::swapByteOrder(setupOf(kit_.sound[t], t), setupWire);
        records.set(kSoundSetup, track, bytesOf(setupWire));
    }
    // The kit's wire form already holds its inner blocks in the unit's order.
    records.set(kFxSetup, kFxTrack, bytesOf(wire.fx));
    records.set(kCvSetup, kCvTrack, bytesOf(wire.cv));
    for (int p = 0; p < kPerformanceSlots; ++p)
        records.set(kPerformance, static_cast<uint16_t>(p), bytesOf(wire.perf[p]));
    // No multi-byte field: the stored bytes are the wire's.
    records.set(kKitSetup, 0, bytesOf(kitSetupOf(kit_)));
}

void BrennicUnit::publishSettings(unit::UnitBehaviourLink& unit)
{
    Settings wire{};
    data::swapByteOrder(settings_, wire);
    unit.records().set(kSettings, 0, bytesOf(wire));
}

void BrennicUnit::publishGlobals(unit::UnitBehaviourLink& unit)
{
    Globals wire{};
    data::swapByteOrder(globals_, wire);
    unit.records().set(kGlobals, 0, bytesOf(wire));
}

void BrennicUnit::describeModel(std::vector<std::pair<std::string, std::string>>& lines) const
{
    lines.emplace_back("brennicKit", nameOf(kit_.name, kNameBytes));
    lines.emplace_back("brennicActiveKit", std::to_string(slots_.active()));
    lines.emplace_back("brennicControllers", std::to_string(controllers_));
    lines.emplace_back("brennicNoteEvents", std::to_string(noteEvents_));
}

void installAsDefault()
{
    for (const int productType : kProductTypes)
        unit::setDefaultUnitBehaviour(productType, [] { return std::make_shared<BrennicUnit>(); });
}
} // namespace linqora::unit_brennic
