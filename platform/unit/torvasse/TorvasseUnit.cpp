/*
 * Simulates one model's unit by holding a working kit, settings and globals in host byte order and
 * answering edits to them. Edits arrive as single values, whole records or commands. A value edit
 * changes only the state and leaves publishing to publishValue, while an accepted record or kit
 * command ends in a publish of its own. Publishing converts copies of the state to wire order and
 * puts them in the link's record table, where overlapping views of the kit are rebuilt together.
 * Kit slots and sound storage are handled by two helpers that reach back into this state through
 * callbacks. Default sounds have to be built before default FX values, because building a sound
 * also prepares the shared parameter maps.
 */
#include "platform/unit/torvasse/TorvasseUnit.h"

#include "models/torvasse/model/data/DecodedRecords.h"
#include "models/torvasse/model/data/KitSetupRecord.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/OrderTables.h"
#include "models/torvasse/model/data/ParameterMaps.h"
#include "models/torvasse/model/data/ParameterTable.h"
#include "models/torvasse/model/data/ProjectImage.h"
#include "models/torvasse/model/data/Serializer.h"
#include "models/torvasse/model/data/StorageByteOrder.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/UnitRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace linqora::unit_torvasse
{
namespace
{
namespace data = torvasse::Torvasse;
using torvasse::LqAsyncSoundSetupData;
using unit::bigEndian32;
using unit::bytesOf;
using unit::nameOf;
using unit::putBigEndian32;
using unit::putName;
using Kit = TorvasseUnit::Kit;
using Sound = TorvasseUnit::Sound;
using Node = TorvasseUnit::Node;

constexpr std::array<int, 2> kProductTypes{8, 20};
constexpr size_t kNameBytes = 16;
// startingImage uses this both to look up the section layout and to stamp the image, so the
// stamped version matches the size.
constexpr uint32_t kImageVersion = 8;

// The parameters of the kit's and the settings' values (the unit's object
// ids of these are the same numbers).
constexpr int kSoloParameter = 8;
constexpr int kMuteParameter = 9;
constexpr int kLevelParameter = 10;
constexpr int kActiveTrackParameter = 15;

// A sound's and the FX track's LFO destination: a logical position whose
// value names another position, by stored index in its high byte.
constexpr int kLfoDestinationPosition = 4;
constexpr int kMachineSlotCount = torvasse::kMachineSlots;

// Hash and size together form the key by which fileWithKey finds a file; the sample slots in the
// settings and the preview command carry that same pair.
constexpr auto kNodes = unit::SampleFileTree::unitNodes("LOOPS", {
    {0x1F2E3D01, 96000, "KICK 1.WAV"},
    {0x1F2E3D02, 144000, "SNARE 1.WAV"},
    {0x1F2E3D03, 48000, "HIHAT 1.WAV"},
    {0x1F2E3D04, 192000, "TONE 440.WAV"},
});
// The project's sample slots 1..3 hold the first three files.
constexpr std::array<uint32_t, 3> kSlotNodes{4, 5, 6};

constexpr unit::SampleFileTree kFiles{kNodes};

// A machine's group number is also its machine type. applyValue relies on this when it compares a
// parameter's group with the type the sound runs.
bool isMachineGroup(int group)
{
    return group >= 0 && group < torvasse::kMachineCount;
}

// The LFO group and the group for no group count as sound groups here and as FX groups below, so
// the group alone does not tell where a value belongs; the value's kind does.
bool isSoundGroup(int group)
{
    return group == torvasse::kGroupAmp || group == torvasse::kGroupSample || group == torvasse::kGroupFilter ||
           group == torvasse::kGroupLfo || group == torvasse::kGroupNone;
}

// The range test needs the effect groups to stay numbered in one run from reverb to distortion.
bool isFxGroup(int group)
{
    return (group >= torvasse::kGroupReverb && group <= torvasse::kGroupDistortion) || group == torvasse::kGroupLfo ||
           group == torvasse::kGroupNone;
}

// An id beyond the map gives 0, the same as an id without a parameter, and applyValue refuses
// both.
int parameterOfObject(uint16_t objectId)
{
    const auto& map = torvasse::objectIdToParameterId();
    return objectId < map.size() ? map[objectId] : 0;
}

// A value as the unit stores it at a logical position: the LFO destination
// names its position by stored index, every other value is kept as it is.
uint16_t storedValue(int position, uint16_t value, int (*toStored)(int))
{
    if (position != kLfoDestinationPosition)
        return value;
    // Only the high byte is translated and the low byte is dropped: for 0x1203 the logical
    // position is 0x12 = 18, and if that is stored at index 5 the result is 0x0500.
    return static_cast<uint16_t>(toStored(value >> 8) << 8);
}

// Packs four two-bit fields, the first in the top bits: 1, 2, 0, 3 become 0x40 | 0x20 | 0x00 |
// 0x03 = 0x63. Higher bits of an argument are cut off, so a large value cannot spill into its
// neighbour. setupOf takes the byte apart with the same shifts.
uint8_t setupFlags(uint8_t velocityVolumeMode, uint8_t chromaticFlags, uint8_t legacyFxSend, uint8_t envelopeRestart)
{
    return static_cast<uint8_t>(((velocityVolumeMode & 3) << 6) | ((chromaticFlags & 3) << 4) |
                                ((legacyFxSend & 3) << 2) | (envelopeRestart & 3));
}

// The stored form keeps only the high byte of the depth, so 0x4000 becomes 64, and names the
// destination by stored index instead of logical position.
void putModulation(data::modulationStorage_t* stored, const data::ModulationSlot* slots)
{
    for (int i = 0; i < 4; ++i)
    {
        const data::ModulationSlot slot = slots[i];
        stored[i].depth = static_cast<int8_t>(slot.depth >> 8);
        stored[i].destination = static_cast<int8_t>(torvasse::mapSoundLogicalIndex(slot.destination));
    }
}

// A decoded sound in the stored layout (the Serializer's reading undone).
Sound storedSound(const data::SoundRecord& record)
{
    Sound sound{};
    sound.head = torvasse::kSoundHeadMark;
    sound.version = 4;
    sound.tail = torvasse::kSoundTailMark;
    sound.tags = record.tags;
    std::memcpy(sound.name, record.name, kNameBytes);
    // The loop runs over stored indexes and asks the table which logical position belongs in each,
    // so every stored value gets filled. The LFO destination's content needs the opposite map,
    // from logical to stored, which is why that function is passed along.
    for (int stored = 0; stored < torvasse::kSoundStoredPositions; ++stored)
    {
        const int position = torvasse::soundStorageToLogical[static_cast<size_t>(stored)];
        sound.values[stored] =
            storedValue(position, record.parameters[position], &torvasse::mapSoundLogicalIndex);
    }
    sound.setupParameters.machineType = record.machineType;
    sound.setupParameters.flags = setupFlags(record.velocityVolumeMode, record.chromaticFlags, record.legacyFxSend,
                                             record.envelopeRestart);
    const data::SampleReference reference = record.sampleReference;
    for (int w = 0; w < 4; ++w)
        sound.sampleReference[w] = reference.words[w];
    putModulation(sound.velocityModulation, record.velocityModulation);
    putModulation(sound.aftertouchModulation, record.aftertouchModulation);
    return sound;
}

// A machine's own slots at that machine's defaults.
void loadMachineDefaults(Sound& sound, int machine)
{
    // Only the machine slots are written; amp, filter and the sound's other values stay. The
    // default is looked up by slot number, while the place to write it comes from the logical
    // position mapped to its stored index.
    for (int slot = 0; slot < kMachineSlotCount; ++slot)
    {
        const int stored = torvasse::mapSoundLogicalIndex(torvasse::kFirstMachinePosition + slot);
        sound.values[stored] = static_cast<uint16_t>(torvasse::getMachineDefault(machine, slot));
    }
}

// Works like the value loop in storedSound but with the FX track's own tables, since its stored
// order is separate from a sound's.
data::fxSetupStorage_v0_t defaultFx()
{
    data::fxSetupStorage_v0_t fx{};
    fx.version = 0;
    for (int stored = 0; stored < torvasse::kFxStoredPositions; ++stored)
    {
        const int position = torvasse::fxStorageToLogical[static_cast<size_t>(stored)];
        fx.values[stored] = storedValue(position, static_cast<uint16_t>(torvasse::getFxDefault(position)),
                                        &torvasse::mapFxLogicalIndex);
    }
    return fx;
}

// The counterpart of applySetup: it takes from a stored sound just the part that a setup record
// carries, without the parameter values. The result is still in host order, and publishKit swaps
// it.
LqAsyncSoundSetupData setupOf(const Sound& sound, int track)
{
    LqAsyncSoundSetupData r{};
    r.soundNumber = static_cast<uint16_t>(track);
    r.tags = sound.tags;
    std::memcpy(r.name, sound.name, kNameBytes);
    r.machineType = sound.setupParameters.machineType;
    const uint8_t flags = sound.setupParameters.flags;
    r.velocityVolumeMode = static_cast<uint8_t>((flags >> 6) & 3);
    r.chromaticFlags = static_cast<uint8_t>((flags >> 4) & 3);
    r.legacyFxSend = static_cast<uint8_t>((flags >> 2) & 3);
    r.envelopeRestart = static_cast<uint8_t>(flags & 3);
    for (int w = 0; w < 4; ++w)
        r.sampleReference[w] = sound.sampleReference[w];
    // Depth and destination alternate in the flat wire array, so entry 2 goes to elements 4 and 5.
    // Destinations are stored indexes on both sides and need no mapping.
    for (int i = 0; i < 4; ++i)
    {
        r.velocityModulation[2 * i] = sound.velocityModulation[i].depth;
        r.velocityModulation[2 * i + 1] = sound.velocityModulation[i].destination;
        r.aftertouchModulation[2 * i] = sound.aftertouchModulation[i].depth;
        r.aftertouchModulation[2 * i + 1] = sound.aftertouchModulation[i].destination;
    }
    return r;
}

// The record's own soundNumber is not read; the caller has already chosen the sound by the
// record's index.
void applySetup(Sound& sound, const LqAsyncSoundSetupData& r)
{
    sound.tags = r.tags;
    std::memcpy(sound.name, r.name, kNameBytes);
    // Choosing another machine gives its own slots that machine's defaults.
    if (r.machineType != sound.setupParameters.machineType)
        loadMachineDefaults(sound, r.machineType);
    // Assigned only after the comparison above, which needs the old type. A setup that repeats the
    // current machine therefore leaves the edited machine slots alone.
    sound.setupParameters.machineType = r.machineType;
    sound.setupParameters.flags = setupFlags(r.velocityVolumeMode, r.chromaticFlags, r.legacyFxSend, r.envelopeRestart);
    for (int w = 0; w < 4; ++w)
        sound.sampleReference[w] = r.sampleReference[w];
    for (int i = 0; i < 4; ++i)
    {
        sound.velocityModulation[i] = {r.velocityModulation[2 * i], r.velocityModulation[2 * i + 1]};
        sound.aftertouchModulation[i] = {r.aftertouchModulation[2 * i], r.aftertouchModulation[2 * i + 1]};
    }
}

// Takes its argument by value, so the caller's sound keeps its name and only the returned copy has
// the new one.
Sound renamed(Sound sound, std::string_view name)
{
    putName(sound.name, name);
    return sound;
}

Kit renamed(Kit kit, std::string_view name)
{
    putName(kit.name, name);
    return kit;
}

TorvasseUnit::Settings startingSettings()
{
    // Every field at the value the settings reader would put in its place.
    TorvasseUnit::Settings s{};
    s.version = 3;
    s.tempo = 14400;
    s.fixedVelocity = 100;
    s.patternTempoEnabled = 1;
    s.samplerRecLenLog2 = 8;
    for (size_t n = 0; n < kSlotNodes.size(); ++n)
    {
        // The result is used without a null test, so kSlotNodes may name only nodes that exist in
        // kNodes.
        const Node* file = kFiles.nodeNumbered(kSlotNodes[n]);
        // The first file goes to slot 1, so slot 0 and the slots after the third stay zero. Words
        // 1 and 2 hold hash and size, the same layout that sampleSlotChanged writes.
        s.sampleSlots[n + 1][1] = file->hash;
        s.sampleSlots[n + 1][2] = file->size;
    }
    return s;
}

TorvasseUnit::Globals startingGlobals()
{
    // Every field at the value the globals reader would put in its place.
    TorvasseUnit::Globals g{};
    g.version = 2;
    g.clickNumerator = 3;
    g.clickDenominator = 2;
    g.clickVolume = 64;
    g.clickPitch = 64;
    g.midiAutoChannel = 8;
    // Each of the 13 entries starts with its own index as its channel.
    for (int8_t t = 0; t < 13; ++t)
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
    g.midiPadTrigOutputConf = 1;
    g.midiPadPressureOutputConf = 1;
    g.midiMuteOutputConf = 1;
    putName(g.name, "GLOBAL 1");
    g.auto_trk_switch = 1;
    return g;
}

// The default sounds and the FX defaults take their values through the
// parameter maps; their build reports what it finds odd in the table.
void buildParameterMapsQuietly()
{
    unit::buildQuietly(&torvasse::parameterMapsBuilt, &torvasse::buildParameterMaps);
}
} // namespace

std::span<const Node> TorvasseUnit::nodes()
{
    return kFiles.nodes();
}

const Node* TorvasseUnit::fileWithKey(uint32_t hash, uint32_t size)
{
    return kFiles.fileWithKey(hash, size);
}

// The range is tested before the map is consulted, and -1 tells applyValue to refuse the value.
// storedFxIndex keeps the same rule for the FX track.
int TorvasseUnit::storedSoundIndex(int position)
{
    return position >= 0 && position < torvasse::kSoundStoredPositions ? torvasse::mapSoundLogicalIndex(position)
                                                                        : -1;
}

int TorvasseUnit::storedFxIndex(int position)
{
    return position >= 0 && position < torvasse::kFxStoredPositions ? torvasse::mapFxLogicalIndex(position) : -1;
}

Sound TorvasseUnit::clearedSound(int track)
{
    // Has to come before makeDefaultSound, which takes its values through these maps.
    buildParameterMapsQuietly();
    // A track outside the range uses the nearest valid one, so -1 gives track 0's sound. The track
    // matters because it selects the default machine; the name is the same for all.
    const int t = std::clamp(track, 0, kTracks - 1);
    data::SoundRecord record{};
    torvasse::Serializer::makeDefaultSound(&record, t, torvasse::defaultMachineOfTrack(t));
    putName(record.name, "NEW SOUND");
    return storedSound(record);
}

Sound TorvasseUnit::startingSound(int track)
{
    // Track 3 is named SIM SOUND 4 and gets the tag bit 1 << 3 = 8, so each starting sound can be
    // told from the others by name and by tag.
    Sound sound = renamed(clearedSound(track), fmt::format("SIM SOUND {}", track + 1));
    sound.tags = 1u << std::clamp(track, 0, kTracks - 1);
    return sound;
}

Kit TorvasseUnit::clearedKit()
{
    Kit kit{};
    kit.version = 6;
    putName(kit.name, "NEW KIT");
    // Packed: by value, never through a reference to the unaligned field.
    for (int t = 0; t <= kFxTrack; ++t)
        kit.trackLevel[t] = 25600;
    // The levels above run up to and including the FX track, but sounds exist only for the
    // ordinary tracks; the FX track's values are in kit.fx.
    for (int t = 0; t < kTracks; ++t)
        kit.sounds[t] = clearedSound(t);
    // Comes after the sounds on purpose: clearedSound builds the parameter maps that the FX
    // defaults are read through, and defaultFx does not build them itself.
    kit.fx = defaultFx();
    // An empty assignment is all ones: no track, a negative number.
    std::memset(kit.performance.entries, 0xFF, sizeof kit.performance.entries);
    std::memset(kit.scenes.entries, 0xFF, sizeof kit.scenes.entries);
    kit.activeScene = -1;
    kit.quickPerfSelection = 1;
    return kit;
}

Kit TorvasseUnit::startingKit()
{
    Kit kit = renamed(clearedKit(), "SIMULATED KIT");
    for (int t = 0; t < kTracks; ++t)
        kit.sounds[t] = startingSound(t);
    return kit;
}

const std::vector<uint8_t>& TorvasseUnit::startingImage()
{
    // Built on the first call and shared by every unit of this model afterwards, so the reference
    // stays valid until the program ends.
    static const std::vector<uint8_t> image = [] {
        const auto sections = data::projectImageSections(kImageVersion);
        // Without a known layout for this version the image is empty, and the size test below then
        // skips the stamp instead of writing past the end. Otherwise the four bytes at the offset
        // become 00 00 00 08.
        auto bytes = unit::recordPattern(sections ? sections->imageSize : 0, kImage);
        if (bytes.size() >= data::kProjectImageVersionOffset + 4)
            putBigEndian32(&bytes[data::kProjectImageVersionOffset], kImageVersion);
        return bytes;
    }();
    return image;
}

// The publish callback given to slots_ captures this, so the unit has to stay at one address for
// as long as slots_ may call it.
TorvasseUnit::TorvasseUnit()
    : ModelFirmware("torvasse", {kSessionState, kSessionId, kImage}, startingImage()),
      slots_({kKit, kSound, kKitNames, kActiveKit}, kKits,
             {kTracks, &clearedKit, &clearedSound, [](Kit& kit, int track) -> Sound& { return kit.sounds[track]; },
              [this](unit::UnitBehaviourLink& unit) { publishKit(unit); }}),
      storage_({kPool, kPoolListing, kLibrary, kBankListing, kPoolSlots, kLibraryBanks, kLibraryBanks})
{
    kit_ = startingKit();
    // The project's first kits: the one the unit plays, and three more.
    slots_.setStartingSlots(4);
    settings_ = startingSettings();
    globals_ = startingGlobals();
    storage_.setStartingSounds(&startingSound, kTracks);
    // This is the same file tree from which startingSettings filled its slots and in which
    // previews are looked up, so all three agree on hashes and sizes.
    setSampleFiles(kFiles, kSampleSlots);
}

// Every refusal returns before anything is stored, so false means the state is unchanged. Nothing
// is published here. The argument a is a track for sound values, levels, mutes and solos, and is
// ignored for FX values and the active track.
bool TorvasseUnit::applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
{
    const int parameter = parameterOfObject(id);
    if (parameter == 0)
        return false;
    const auto& entry = torvasse::getParameterTableEntry(parameter);
    const int position = entry.index;
    switch (kind)
    {
    case kSoundValue:
    {
        if (a >= kTracks)
            return false;
        Sound& sound = kit_.sounds[a];
        // A machine's own parameter lives in the sound only while the sound
        // runs that machine.
        const bool machine = isMachineGroup(entry.group);
        // loadMachineDefaults uses the same slots for whichever machine it is given. If the sound
        // runs machine 2, a parameter of group 5 would land on a slot that now means something
        // else, so it is refused.
        if (machine && entry.group != sound.setupParameters.machineType)
            return false;
        // Stops parameters that belong only to the FX track, such as those of the reverb group,
        // from being written into a sound.
        if (!machine && !isSoundGroup(entry.group))
            return false;
        const int stored = storedSoundIndex(position);
        if (stored < 0)
            return false;
        sound.values[stored] = storedValue(position, value, &torvasse::mapSoundLogicalIndex);
        return true;
    }
    case kFxValue:
    {
        // No track is needed, as a kit has a single FX block. An LFO parameter is accepted here as
        // well as for a sound, and only the kind decides which of the two it changes.
        const int stored = storedFxIndex(position);
        if (!isFxGroup(entry.group) || stored < 0)
            return false;
        kit_.fx.values[stored] = storedValue(position, value, &torvasse::mapFxLogicalIndex);
        return true;
    }
    case kKitValue:
        // Level is the one parameter accepted for this kind, and the FX track counts as a valid
        // track here, unlike for sounds.
        if (parameter != kLevelParameter || a > kFxTrack)
            return false;
        kit_.trackLevel[a] = static_cast<int16_t>(value);
        return true;
    case kSettingsValue:
    {
        switch (parameter)
        {
        case kActiveTrackParameter:
            // The track number is in the high byte: 0x0300 selects track 3. A number that is too
            // high is not refused but lowered to the FX track.
            settings_.activeEditTrack = static_cast<int8_t>(std::min(value >> 8, kFxTrack));
            return true;
        case kMuteParameter:
            if (a >= kTracks)
                return false;
            // Any nonzero value sets the track's bit and zero clears it; the other tracks' bits
            // stay as they were. Solo below works the same way on its own mask.
            settings_.trackMuteMask = unit::withBit(settings_.trackMuteMask, a, value != 0);
            return true;
        case kSoloParameter:
            if (a >= kTracks)
                return false;
            settings_.trackSoloMask = unit::withBit(settings_.trackSoloMask, a, value != 0);
            return true;
        default:
            return false;
        }
    }
    default:
        return false;
    }
}

// Leaving the switch with break means the type is known but the record is unusable, which is
// reported as refused; a type not listed returns notMine instead. Each accepted record publishes
// the kit before it returns.
unit::ModelFirmware::Outcome TorvasseUnit::applyRecord(unit::UnitBehaviourLink& unit, uint8_t type, uint16_t index,
                                                      std::span<const uint8_t> payload)
{
    switch (type)
    {
    case kSoundSetup:
    {
        const auto wire = unit::recordOf<LqAsyncSoundSetupData>(payload);
        // A payload that does not yield a record, or an index beyond the last track, is refused
        // before the kit is touched.
        if (!wire || index >= kTracks)
            break;
        LqAsyncSoundSetupData setup{};
        data::swapByteOrder(*wire, setup);
        applySetup(kit_.sounds[index], setup);
        // The whole kit is published and not just this setup, because the kit record and the
        // track's sound record contain the same fields.
        publishKit(unit);
        return Outcome::applied;
    }
    case kKitSetup:
    {
        // Only a short payload is refused; bytes beyond the record's length are ignored.
        if (payload.size() < static_cast<size_t>(data::KitSetupRecord::kBytes))
            break;
        const auto setup = data::KitSetupRecord::fromBigEndian(payload.data());
        std::memcpy(kit_.name, setup.name.data(), kNameBytes);
        kit_.activeScene = setup.activeScene;
        // The masks are unsigned in the record and signed in the kit. The casts keep all 16 bits,
        // so a mask with its top bit set comes back unchanged when publishKit casts it the other
        // way.
        kit_.trackMuteFromMainMask = static_cast<int16_t>(setup.muteFromMainMask);
        kit_.trackMuteFromFxMask = static_cast<int16_t>(setup.muteFromFxMask);
        kit_.retrigAlwaysActiveMask = static_cast<int16_t>(setup.retrigAlwaysActiveMask);
        publishKit(unit);
        return Outcome::applied;
    }
    case kPerformanceSetup:
        if (payload.size() < sizeof kit_.performance)
            break;
        // No multi-byte field: the record as it came.
        std::memcpy(&kit_.performance, payload.data(), sizeof kit_.performance);
        publishKit(unit);
        return Outcome::applied;
    case kSceneSetup:
        if (payload.size() < sizeof kit_.scenes)
            break;
        std::memcpy(&kit_.scenes, payload.data(), sizeof kit_.scenes);
        publishKit(unit);
        return Outcome::applied;
    case kFxSetup:
        // The editor only ever sends it blank; the FX track keeps its values.
        break;
    default:
        return Outcome::notMine;
    }
    return Outcome::refused;
}

// The handlers are asked in a fixed order: preview, then kit slots, then sound storage. The first
// that takes the command decides the outcome, and notMine is returned only when none does.
unit::ModelFirmware::Outcome TorvasseUnit::applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type,
                                                       uint16_t index, std::span<const uint8_t> payload)
{
    if (command == kPreview)
        return outcomeOf(previewCommand(payload));
    if (slots_.takes(command, type))
        return outcomeOf(slots_.command(unit, command, type, index));
    if (!storage_.takes(command, type))
        return Outcome::notMine;
    // Publishes before it notifies, so a host that reads the sound on hearing the notice gets the
    // new one. It holds unit by reference and must not be kept beyond this call.
    const auto loaded = [this, &unit](uint32_t track) {
        publishKit(unit);
        unit.notify(kSound, static_cast<uint16_t>(track), 0, 0);
    };
    return outcomeOf(storage_.command(unit, command, type, index, payload,
                                      unit::SoundStorage<Sound>::kitTracks(kit_.sounds, kTracks, loaded)));
}

// Replaces the whole slot entry, so words 0 and 3 go back to zero whatever they held. The slot
// indexes the array directly and has to be in range already. As with a loaded sound, the record is
// updated before the notice goes out.
void TorvasseUnit::sampleSlotChanged(unit::UnitBehaviourLink& unit, uint16_t slot,
                                     const unit::SampleFileTree::SlotSample& sample)
{
    settings_.sampleSlots[slot][0] = 0;
    settings_.sampleSlots[slot][1] = sample.hash;
    settings_.sampleSlots[slot][2] = sample.size;
    settings_.sampleSlots[slot][3] = 0;
    publishSettings(unit);
    unit.notify(kSettings, 0, 0, 0);
}

bool TorvasseUnit::previewCommand(std::span<const uint8_t> payload)
{
    // {action, track, hash, size}: 1 starts the sample on the track, 0 stops.
    if (payload.size() < 10 || payload[0] > 1)
        return false;
    if (payload[0] == 0)
    {
        // Only the flag is cleared; track, hash and size keep the last preview's values, which
        // describeModel then does not show.
        preview_.playing = false;
        return true;
    }
    const uint32_t hash = bigEndian32(&payload[2]);
    const uint32_t size = bigEndian32(&payload[6]);
    // A start on a bad track or for an unknown file is refused with preview_ untouched, so a
    // preview already playing goes on. An accepted start simply replaces it.
    if (payload[1] >= kTracks || !fileWithKey(hash, size))
        return false;
    preview_ = Preview{true, payload[1], hash, size};
    return true;
}

// The last argument is unused, since a change to one track still republishes the whole kit. Every
// kind other than settings is stored in the kit, FX values and levels included.
void TorvasseUnit::publishValue(unit::UnitBehaviourLink& unit, uint8_t kind, uint16_t)
{
    if (kind == kSettingsValue)
        publishSettings(unit);
    else
        publishKit(unit);
}

void TorvasseUnit::publishAll(unit::UnitBehaviourLink& unit)
{
    publishKit(unit);
    publishSettings(unit);
    publishGlobals(unit);
    slots_.publish(unit);
    storage_.publish(unit);
}

// Writes each record that is derived from the kit: the full kit, each track's sound and setup, the
// FX block, the kit setup, performance and scenes. They repeat one another's data, so updating
// just one would leave the host reading two different answers.
void TorvasseUnit::publishKit(unit::UnitBehaviourLink& unit)
{
    auto& records = unit.records();
    Kit wire{};
    data::swapByteOrder(kit_, wire);
    auto kitBytes = bytesOf(wire);
    // Brings the record to its fixed length, filling with zeros after the struct's own bytes. The
    // sound records below are treated the same way.
    kitBytes.resize(kKitBytes, 0);
    records.set(kKit, 0, std::move(kitBytes));
    for (int t = 0; t < kTracks; ++t)
    {
        const auto track = static_cast<uint16_t>(t);
        Sound soundWire{};
        data::swapByteOrder(kit_.sounds[t], soundWire);
        auto soundBytes = bytesOf(soundWire);
        soundBytes.resize(kSoundBytes, 0);
        records.set(kSound, track, std::move(soundBytes));
        // Built from the host-order sound and not from soundWire, because setupOf reads fields
        // whose bytes must not have been swapped yet; the setup then gets its own swap.
        const LqAsyncSoundSetupData setup = setupOf(kit_.sounds[t], t);
        LqAsyncSoundSetupData setupWire{};
        data::swapByteOrder(setup, setupWire);
        records.set(kSoundSetup, track, bytesOf(setupWire));
    }
    data::fxSetupStorage_v0_t fxWire{};
    data::swapByteOrder(kit_.fx, fxWire);
    // Filed under the FX track's number, whereas the kit-wide records use index 0.
    records.set(kFxSetup, kFxTrack, bytesOf(fxWire));

    data::KitSetupRecord setup;
    std::memcpy(setup.name.data(), kit_.name, kNameBytes);
    // An activeScene of -1, as a cleared kit has it, survives the narrowing to one byte.
    setup.activeScene = static_cast<int8_t>(kit_.activeScene);
    setup.muteFromMainMask = static_cast<uint16_t>(kit_.trackMuteFromMainMask);
    setup.muteFromFxMask = static_cast<uint16_t>(kit_.trackMuteFromFxMask);
    setup.retrigAlwaysActiveMask = static_cast<uint16_t>(kit_.retrigAlwaysActiveMask);
    const auto setupBytes = setup.toBigEndian();
    records.set(kKitSetup, 0, std::vector<uint8_t>(setupBytes.begin(), setupBytes.end()));
    // No multi-byte field in either: the stored bytes are the wire's.
    records.set(kPerformanceSetup, 0, bytesOf(kit_.performance));
    records.set(kSceneSetup, 0, bytesOf(kit_.scenes));
}

void TorvasseUnit::publishSettings(unit::UnitBehaviourLink& unit)
{
    Settings wire{};
    // The swap goes into a separate copy, so settings_ stays in host order for the next edit.
    // publishGlobals does the same.
    data::swapByteOrder(settings_, wire);
    unit.records().set(kSettings, 0, bytesOf(wire));
}

void TorvasseUnit::publishGlobals(unit::UnitBehaviourLink& unit)
{
    Globals wire{};
    data::swapByteOrder(globals_, wire);
    unit.records().set(kGlobals, 0, bytesOf(wire));
}

void TorvasseUnit::describeModel(std::vector<std::pair<std::string, std::string>>& lines) const
{
    lines.emplace_back("torvasseKit", nameOf(kit_.name, kNameBytes));
    lines.emplace_back("torvasseActiveKit", std::to_string(slots_.active()));
    lines.emplace_back("torvasseMachineTypes", perTrack(kTracks, [this](int track) {
                           return static_cast<int>(kit_.sounds[track].setupParameters.machineType);
                       }));
    // A running preview reads like track=2 hash=0x1F2E3D01 size=96000, with the hash always padded
    // to eight digits.
    lines.emplace_back("torvassePreview", preview_.playing ? fmt::format("track={} hash=0x{:08X} size={}",
                                                                         preview_.track, preview_.hash, preview_.size)
                                                           : std::string("stopped"));
}

// Registers a factory and not a finished unit, so each call of it makes a new TorvasseUnit with
// its own kit, settings and preview.
void installAsDefault()
{
    for (const int productType : kProductTypes)
        unit::setDefaultUnitBehaviour(productType, [] { return std::make_shared<TorvasseUnit>(); });
}
} // namespace linqora::unit_torvasse
