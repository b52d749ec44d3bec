/*
 * Keeps the state of a simulated unit in host byte order and answers from records built out of it
 * in wire order. An incoming value, record or command is checked first, then changes the kit, the
 * settings, the pattern mutes or the sound storage, and the matching publish method rebuilds the
 * records that show the change. The starting state comes from the parameter table: its defaults
 * are looked up by device number and placed in stored words by the same tables that later place
 * single values. The constructor fills the state, and in doing so builds the parameter maps that
 * the later row lookups rely on.
 */
#include "platform/unit/quillon/QuillonUnit.h"

#include "models/quillon/model/data/MachineTypes.h"
#include "models/quillon/model/data/ParameterMaps.h"
#include "models/quillon/model/data/ParameterTable.h"
#include "models/quillon/model/data/Serializer.h"
#include "models/quillon/model/data/StorageByteOrder.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/UnitRecords.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace linqora::unit_quillon
{
namespace
{
namespace data = quillon::Quillon;
using unit::bigEndian32;
using unit::bytesOf;
using unit::nameOf;
using unit::putBigEndian32;
using unit::putName;
using Kit = QuillonUnit::Kit;
using Sound = QuillonUnit::Sound;
using Fx = QuillonUnit::Fx;
using MidiSetup = QuillonUnit::MidiSetup;
using Settings = QuillonUnit::Settings;
using SoundSetup = QuillonUnit::SoundSetup;
using Node = QuillonUnit::Node;
using Values = std::array<uint16_t, data::kDeviceParameters>;

constexpr int kProductType = 14;
constexpr size_t kNameBytes = 16;

// The readers' defaults and limits the unit keeps its values within, so
// that the editor reads every record without a warning.
constexpr int16_t kDefaultLevel = 0x6400;
// Levels arrive unsigned and are stored as int16_t. This limit, 32512, is below 32768, so a level
// that passes the test cannot turn negative in the cast.
constexpr uint16_t kMaximumLevel = 0x7F00;
constexpr int kMaximumActiveTrack = 15;
constexpr int kMaximumGlobalModeMask = 31;
constexpr int kMaximumVelocityVolMode = 1;
constexpr int kMaximumEnvResetMask = 3;

// The sound's device numbers whose value names another device (the LFO
// destinations): stored, the high byte holds that device's stored word.
constexpr int kLfo1DestinationDevice = 4;
constexpr int kLfo2DestinationDevice = 12;
constexpr int kSampleSlotDevice = 20;
// Held to the length of soundDestinationTable by the static_assert in startingSound.
constexpr int kSoundStoredWords = 46;

// The files' place in this list decides their node numbers, and kSlotNodes picks them by number,
// so moving or adding a row changes which file a slot and a starting sound get.
constexpr auto kNodes = unit::SampleFileTree::unitNodes("CHOPS", {
    {0x51C0A001, 88200, "BREAK 1.WAV"},
    {0x51C0A002, 176400, "BASS C2.WAV"},
    {0x51C0A003, 44100, "VOX CHOP.WAV"},
    {0x51C0A004, 264600, "PAD AMIN.WAV"},
});
// The project's sample slots 1..4 hold the four files.
constexpr std::array<uint32_t, 4> kSlotNodes{4, 5, 6, 7};

constexpr unit::SampleFileTree kFiles{kNodes};

// The record maps take their rows from the parameter table; their build
// reports what it finds odd in the table.
void buildParameterMapsQuietly()
{
    unit::buildQuietly(&quillon::parameterMapsBuilt, &quillon::buildParameterMaps);
}

// Row 0 means that the record's map has no row for the device. Such a device gets 0 instead of
// whatever the table keeps at row 0.
uint16_t defaultOfRow(int row)
{
    return row == 0 ? uint16_t{0} : static_cast<uint16_t>(quillon::getParamMapEntry(row).defaultValue);
}

// The position of a device number in the stored-order table is its stored word, so a table
// starting {7, 3} puts device 3 in word 1. A number the table lacks gives -1, which callers must
// test before using it as an index.
template <size_t N>
int wordOf(const std::array<uint8_t, N>& table, int device)
{
    const auto at = std::find(table.begin(), table.end(), device);
    return at == table.end() ? -1 : static_cast<int>(at - table.begin());
}

// An LFO destination as the unit stores it: the destination's stored word
// in the high byte (0 for a destination the record does not store).
uint16_t storedDestination(uint16_t value, int (*wordOfDevice)(int))
{
    // The low byte of the value is dropped. If device 26 sat in word 9, 0x1A00 would become
    // 0x0900. The -1 of a device without a word is raised to 0 before the shift, as it would
    // otherwise end up as 0xFF00.
    return static_cast<uint16_t>(std::max(wordOfDevice(value >> 8), 0) << 8);
}

// The words of a record by the stored-order table, each from its device's
// value (the LFO destinations turned into stored words).
template <size_t N>
void putWords(uint16_t* words, const std::array<uint8_t, N>& table, const Values& values, int (*wordOfDevice)(int))
{
    // Goes by stored word and not by device, so each of the N words is written once and devices
    // missing from the table are passed over. The table's numbers index values directly and must
    // stay below kDeviceParameters.
    for (size_t w = 0; w < N; ++w)
    {
        const int device = table[w];
        const uint16_t value = values[static_cast<size_t>(device)];
        words[w] = device == kLfo1DestinationDevice || device == kLfo2DestinationDevice
                       ? storedDestination(value, wordOfDevice)
                       : value;
    }
}

bool isMachineKind(int kind)
{
    return quillon::isMachineType(kind);
}

// Machine kinds are left out on purpose: applySoundValue has to compare those with the machine the
// sound runs, which a plain yes or no here could not do.
bool isSoundKind(int kind)
{
    return kind == quillon::kKindAmp || kind == quillon::kKindFilter || kind == quillon::kKindLfo1 ||
           kind == quillon::kKindLfo2 || kind == quillon::kKindNone;
}

// kKindNone counts both here and in isSoundKind. For such a row, the kind of the incoming value
// decides which record it goes to, and the device number decides whether that record has a word
// for it.
bool isFxKind(int kind)
{
    return kind == quillon::kKindReverb || kind == quillon::kKindDelay || kind == quillon::kKindCompressor ||
           kind == quillon::kKindInputs || kind == quillon::kKindNone;
}

// The row of an object id, 0 for an id no row carries (ids past the table
// included, without the table's report).
int rowOfObject(uint16_t objectId)
{
    if (objectId >= quillon::kObjectIdCount)
        return 0;
    return quillon::getLogicalParamIdFromObId(objectId);
}

Fx defaultFx()
{
    Fx fx{};
    fx.version = data::kCurrentFxVersion;
    putWords(fx.words, quillon::fxWordTable, QuillonUnit::fxDefaults(), &QuillonUnit::fxWordOf);
    return fx;
}

MidiSetup defaultMidiSetup()
{
    MidiSetup midi{};
    midi.version = data::kCurrentMidiSetupVersion;
    putWords(midi.words, quillon::midiDestinationTable, QuillonUnit::midiDefaults(), &QuillonUnit::midiWordOf);
    return midi;
}

// A machine's own words at that machine's defaults.
void loadMachineDefaults(Sound& sound, int machine)
{
    // Only the devices from kFirstMachineDevice on, kMachineDeviceCount of them, are rewritten, so
    // the other words of the sound outlive a change of machine. Each device in that range must
    // have a place in soundDestinationTable, because its word is used as an index straight away.
    const Values defaults = QuillonUnit::soundDefaults(machine);
    for (int device = quillon::kFirstMachineDevice;
         device < quillon::kFirstMachineDevice + quillon::kMachineDeviceCount; ++device)
        sound.words[QuillonUnit::soundWordOf(device)] = defaults[static_cast<size_t>(device)];
}

SoundSetup setupOf(const Sound& sound, int track)
{
    SoundSetup r{};
    // The track is written for whoever reads the record. On the way back applySetup ignores it,
    // and the record's index picks the sound.
    r.track = static_cast<uint16_t>(track);
    r.tags = sound.tags;
    std::memcpy(r.name, sound.name, kNameBytes);
    r.machineType = static_cast<uint8_t>(sound.machineType);
    r.velocityVolMode = static_cast<uint8_t>(sound.velocityVolMode);
    r.envResetMask = static_cast<uint8_t>(sound.envResetMask);
    for (int w = 0; w < 4; ++w)
        r.sampleReference[w] = sound.sampleReference[w];
    return r;
}

// A setup the sound reader takes without a warning.
bool fitsTheReader(const SoundSetup& r)
{
    // Must hold before applySetup runs, since a changed machine type goes on to
    // loadMachineDefaults as the machine to look defaults up for.
    return quillon::isMachineType(r.machineType) && r.velocityVolMode <= kMaximumVelocityVolMode &&
           r.envResetMask <= kMaximumEnvResetMask;
}

void applySetup(Sound& sound, const SoundSetup& r)
{
    sound.tags = r.tags;
    std::memcpy(sound.name, r.name, kNameBytes);
    // Choosing another machine gives its own words that machine's defaults.
    if (r.machineType != static_cast<uint8_t>(sound.machineType))
        loadMachineDefaults(sound, r.machineType);
    // Stored after the comparison above. If it were set earlier, the two types would already match
    // and the new machine would keep the words of the old one.
    sound.machineType = static_cast<int8_t>(r.machineType);
    sound.velocityVolMode = static_cast<int8_t>(r.velocityVolMode);
    sound.envResetMask = static_cast<int8_t>(r.envResetMask);
    for (int w = 0; w < 4; ++w)
        sound.sampleReference[w] = r.sampleReference[w];
}
} // namespace

std::span<const Node> QuillonUnit::nodes()
{
    return kFiles.nodes();
}

const Node* QuillonUnit::fileWithKey(uint32_t hash, uint32_t size)
{
    return kFiles.fileWithKey(hash, size);
}

Values QuillonUnit::soundDefaults(int machine)
{
    // Comes before the loop because the lookups by device number read the maps this builds. The FX
    // and MIDI defaults below keep the same order.
    buildParameterMapsQuietly();
    Values values{};
    // The row depends on the machine as well as the device, so one device number can have a
    // different default under each machine.
    for (int device = 0; device < data::kDeviceParameters; ++device)
        values[static_cast<size_t>(device)] = defaultOfRow(quillon::soundParamForMachine(device, machine));
    return values;
}

Values QuillonUnit::fxDefaults()
{
    buildParameterMapsQuietly();
    Values values{};
    for (int device = 0; device < data::kDeviceParameters; ++device)
        values[static_cast<size_t>(device)] = defaultOfRow(quillon::fxParamByDevice(device));
    return values;
}

Values QuillonUnit::midiDefaults()
{
    buildParameterMapsQuietly();
    Values values{};
    for (int device = 0; device < data::kDeviceParameters; ++device)
        values[static_cast<size_t>(device)] = defaultOfRow(quillon::midiParamByDevice(device));
    return values;
}

int QuillonUnit::soundWordOf(int device)
{
    return wordOf(quillon::soundDestinationTable, device);
}

int QuillonUnit::fxWordOf(int device)
{
    return wordOf(quillon::fxWordTable, device);
}

int QuillonUnit::midiWordOf(int device)
{
    return wordOf(quillon::midiDestinationTable, device);
}

Sound QuillonUnit::startingSound(int track)
{
    // A track outside the range gets the nearest sound instead of failing: -3 gives track 0. The
    // four files repeat over the tracks. Track 5 takes kSlotNodes[1], which is node 5, while its
    // name ends in 6 and its slot value is 0x0600.
    const int t = std::clamp(track, 0, kTracks - 1);
    const Node* file = kFiles.nodeNumbered(kSlotNodes[static_cast<size_t>(t % kSlotNodes.size())]);
    Sound sound{};
    sound.version = data::kCurrentSoundVersion;
    putName(sound.name, "SIM SOUND " + std::to_string(t + 1));
    Values values = soundDefaults(quillon::kMachineSamplePlayer);
    // The slot number counts from 1 and sits in the high byte, so track 0 stores 0x0100. It has to
    // replace the default before putWords copies the values into the sound.
    values[kSampleSlotDevice] = static_cast<uint16_t>((t + 1) << 8);
    // Stops the build when the table and kSoundStoredWords no longer agree in length.
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(quillon::soundDestinationTable)>> == kSoundStoredWords);
    putWords(sound.words, quillon::soundDestinationTable, values, &soundWordOf);
    sound.machineType = quillon::kMachineSamplePlayer;
    sound.velocityVolMode = 1;
    sound.envResetMask = 0;
    // Words 1 and 2 carry the hash and the size, the same places as in the settings' sample slots.
    // The other words stay 0 from the initialisation.
    sound.sampleReference[1] = file->hash;
    sound.sampleReference[2] = file->size;
    // The modulation slots the default sound has: no depth, the second and
    // the third on the filter's frequency and resonance.
    const std::array<int, 4> destinations{0, 26, 27, 0};
    // These are device numbers, turned into stored words here. Unlike an LFO destination, a device
    // without a word would be stored as -1 and not as 0.
    for (size_t i = 0; i < destinations.size(); ++i)
        sound.modulation[i] = {0, static_cast<int8_t>(soundWordOf(destinations[i]))};
    return sound;
}

Kit QuillonUnit::startingKit()
{
    Kit kit{};
    kit.version = data::kCurrentKitVersion;
    putName(kit.name, "SIMULATED KIT");
    for (int t = 0; t < kTracks; ++t)
    {
        kit.trackLevel[t] = kDefaultLevel;
        kit.sounds[t].v3 = startingSound(t);
        kit.midi[t].v1 = defaultMidiSetup();
    }
    kit.fx.v3 = defaultFx();
    // -1 sets all the bits of a mask.
    kit.track_mute_from_main_mask = -1;
    kit.track_mute_from_fx_mask = -1;
    return kit;
}

Settings QuillonUnit::startingSettings()
{
    // Every field at the value the settings reader would put in its place.
    Settings s{};
    s.version = data::kCurrentSettingsVersion;
    s.globalTempo = 14400;
    s.patternTempoEnabled = 1;
    s.clickNumerator = 3;
    s.clickDenominator = 2;
    s.clickVolume = 64;
    s.clickPitch = 64;
    s.midiAutoChannel = 9;
    // The tracks get channels 0 to 7 in order and the entries after them get -1. The FX track
    // below takes 8, the next channel after the tracks.
    for (int i = 0; i < 16; ++i)
        s.midiChannel[i] = static_cast<int8_t>(i < kTracks ? i : -1);
    s.midiChannelFxTrack = 8;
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
    s.samplerSource = 2;
    s.samplerRecLenLog2 = 8;
    s.pre_post_and_internal_output_mode = 1; // pre/post 0, internal output 1
    for (int t = 0; t < kTracks; ++t)
        s.trackLevel[t] = kDefaultLevel;
    // Slots count from 1, so n = 0 fills slot 1 with node 4 and slot 0 stays zero.
    for (size_t n = 0; n < kSlotNodes.size(); ++n)
    {
        const Node* file = kFiles.nodeNumbered(kSlotNodes[n]);
        s.sampleSlots[n + 1].words[1] = file->hash;
        s.sampleSlots[n + 1].words[2] = file->size;
    }
    return s;
}

const std::vector<uint8_t>& QuillonUnit::startingImage()
{
    // Built on the first call and kept for the life of the program, so each later call returns the
    // same vector. Being static, it can be handed to the base class before this object's own
    // members exist.
    static const std::vector<uint8_t> image = unit::recordPattern(kImageBytes, kImage);
    return image;
}

QuillonUnit::QuillonUnit()
    : ModelFirmware("quillon", {kSessionState, kSessionId, kImage}, startingImage()),
      storage_({kPool, kPoolListing, kLibrary, kBankListing, kPoolSlots, kLibraryBanks, kLibraryBanks})
{
    // Building the kit reads the table's defaults and so builds the parameter maps, before
    // applyValue can be asked to find a row. Nothing is published here, as publishing needs a
    // link.
    kit_ = startingKit();
    settings_ = startingSettings();
    storage_.setStartingSounds(&startingSound, kTracks);
    setSampleFiles(kFiles, kSampleSlots);
}

// Turns the object id into a table row, then lets the kind choose the part of the store. False
// means that nothing was changed. Publishing is left to publishValue.
bool QuillonUnit::applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
{
    const int row = rowOfObject(id);
    if (row == 0)
        return false;
    switch (kind)
    {
    case kSoundValue:
        return applySoundValue(a, row, value);
    case kFxValue:
        return applyFxValue(row, value);
    // The same level row also arrives as a settings value. There it sets the project's own track
    // level, and the kit's level stays as it was.
    case kKitValue:
        if (row != kLevelRow || a >= kTracks || value > kMaximumLevel)
            return false;
        kit_.trackLevel[a] = static_cast<int16_t>(value);
        return true;
    case kPatternMuteValue:
        if (row != kPatternMuteRow || a >= kTracks)
            return false;
        // Any value other than 0 mutes, so 256 and 1 have the same effect.
        patternMutes_ = unit::withBit(patternMutes_, a, value != 0);
        return true;
    case kSettingsValue:
        return applySettingsValue(a, row, value);
    default:
        return false;
    }
}

bool QuillonUnit::applySoundValue(uint16_t track, int row, uint16_t value)
{
    if (track >= kTracks)
        return false;
    Sound& sound = kit_.sounds[track].v3;
    const auto& entry = quillon::getParamMapEntry(row);
    // A machine's own value lives in the sound only while the sound runs
    // that machine.
    if (isMachineKind(entry.kind) ? entry.kind != sound.machineType : !isSoundKind(entry.kind))
        return false;
    // The kind has been accepted by now, but the sound may still have no word for the device, and
    // the -1 must not reach the index below.
    const int device = entry.deviceNumber;
    const int word = soundWordOf(device);
    if (word < 0)
        return false;
    // The same conversion as in putWords, so a destination set by a single value has the same form
    // as one from the defaults. Other values are stored as they come, with no range test.
    sound.words[word] = device == kLfo1DestinationDevice || device == kLfo2DestinationDevice
                            ? storedDestination(value, &soundWordOf)
                            : value;
    return true;
}

// Takes no track, as the kit has a single FX setup.
bool QuillonUnit::applyFxValue(int row, uint16_t value)
{
    const auto& entry = quillon::getParamMapEntry(row);
    const int word = fxWordOf(entry.deviceNumber);
    // The word alone would not be enough: sound and FX records have separate device tables, so a
    // sound row's number could also be found in the FX table.
    if (!isFxKind(entry.kind) || word < 0)
        return false;
    kit_.fx.v3.words[word] = value;
    return true;
}

// The track matters only to the mute, solo and level rows. The active track and the global mode
// belong to the whole project and leave it unread.
bool QuillonUnit::applySettingsValue(uint16_t track, int row, uint16_t value)
{
    switch (row)
    {
    case kActiveTrackRow:
        if (value > kMaximumActiveTrack)
            return false;
        settings_.activeTrack = static_cast<int8_t>(value);
        return true;
    case kGlobalModeRow:
        if (value > kMaximumGlobalModeMask)
            return false;
        // The mode mask is kept in globalLevels. The limit of 31 lets its five low bits through.
        settings_.globalLevels = static_cast<int8_t>(value);
        return true;
    case kMuteRow:
    {
        // Mutes reach over 16 tracks, while solo and level below stop at kTracks.
        if (track >= kMutedTracks)
            return false;
        settings_.trackMuteMask = unit::withBit(settings_.trackMuteMask, track, value != 0);
        return true;
    }
    case kSoloRow:
    {
        if (track >= kTracks)
            return false;
        settings_.notRead0E = unit::withBit(settings_.notRead0E, track, value != 0);
        return true;
    }
    case kLevelRow:
        if (track >= kTracks || value > kMaximumLevel)
            return false;
        settings_.trackLevel[track] = static_cast<int16_t>(value);
        return true;
    default:
        return false;
    }
}

unit::ModelFirmware::Outcome QuillonUnit::applyRecord(unit::UnitBehaviourLink& unit, uint8_t type, uint16_t index,
                                                     std::span<const uint8_t> payload)
{
    // A break leads to refused at the end, while a type without a case is notMine. Each case
    // finishes its tests before it writes, so a refused record leaves the kit as it was.
    switch (type)
    {
    case kSoundSetup:
    {
        const auto wire = unit::recordOf<SoundSetup>(payload);
        if (!wire || index >= kTracks)
            break;
        // The limits are tested on the host-order copy, which is also the one stored.
        SoundSetup setup{};
        quillon::swapSoundSetupData(*wire, setup);
        if (!fitsTheReader(setup))
            break;
        applySetup(kit_.sounds[index].v3, setup);
        publishKit(unit);
        return Outcome::applied;
    }
    case kKitName:
        // Bytes after the first 16 are ignored and a shorter payload is refused. The name is plain
        // bytes, so it needs no swap.
        if (payload.size() < kNameBytes)
            break;
        std::memcpy(kit_.name, payload.data(), kNameBytes);
        publishKit(unit);
        return Outcome::applied;
    case kFxSetup:
    {
        // A whole FX record of the current version replaces the kit's; the
        // editor's blank record carries no values, and the FX keeps its own.
        if (payload.size() < sizeof(Fx) || index != kFxTrack || bigEndian32(payload.data()) != data::kCurrentFxVersion)
            break;
        // The payload is a plain run of bytes, so it is copied into a container of its own before
        // its fields are read. The swapped copy then replaces the kit's FX as a whole.
        data::fxSetupStorageContainer_t wire{};
        std::memcpy(wire.bytes, payload.data(), sizeof wire.bytes);
        data::fxSetupStorageContainer_t fx{};
        quillon::swapFxSetupStorage(wire, fx);
        kit_.fx = fx;
        publishKit(unit);
        return Outcome::applied;
    }
    default:
        return Outcome::notMine;
    }
    return Outcome::refused;
}

unit::ModelFirmware::Outcome QuillonUnit::applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type,
                                                      uint16_t index, std::span<const uint8_t> payload)
{
    if (command == kPreview)
    {
        // A preview changes nothing else in the unit. The count shows up in previews() and in
        // describeModel.
        ++previews_;
        return Outcome::applied;
    }
    if (!storage_.takes(command, type))
        return Outcome::notMine;
    // The storage reaches the kit's sounds through these two functions, one to read a track and
    // one to write it. The second holds a reference to unit, so neither may be kept beyond this
    // call.
    const unit::SoundStorage<Sound>::Tracks tracks{
        [this](uint32_t track) -> std::optional<Sound> {
            if (track >= static_cast<uint32_t>(kTracks))
                return std::nullopt;
            return kit_.sounds[track].v3;
        },
        [this, &unit](uint32_t track, const Sound& sound) {
            if (track >= static_cast<uint32_t>(kTracks))
                return false;
            kit_.sounds[track].v3 = sound;
            // Published before the notification, so an editor that reads the sound on hearing of
            // it gets the new one.
            publishKit(unit);
            unit.notify(kSound, static_cast<uint16_t>(track), 0, 0);
            return true;
        }};
    return outcomeOf(storage_.command(unit, command, type, index, payload, tracks));
}

void QuillonUnit::sampleSlotChanged(unit::UnitBehaviourLink& unit, uint16_t slot,
                                    const unit::SampleFileTree::SlotSample& sample)
{
    // A fresh zeroed slot replaces the old one, so nothing of the previous sample stays behind in
    // the other words. The slot number is used as an index as it comes and must lie within
    // sampleSlots.
    data::settingsSampleSlot_t stored{};
    stored.words[1] = sample.hash;
    stored.words[2] = sample.size;
    settings_.sampleSlots[slot] = stored;
    publishSettings(unit);
    unit.notify(kSettings, 0, 0, 0);
}

void QuillonUnit::publishValue(unit::UnitBehaviourLink& unit, uint8_t kind, uint16_t)
{
    if (kind == kSettingsValue)
        publishSettings(unit);
    else if (kind == kPatternMuteValue)
        publishPatternSettings(unit);
    else
        publishKit(unit);
}

void QuillonUnit::publishAll(unit::UnitBehaviourLink& unit)
{
    publishKit(unit);
    publishSettings(unit);
    publishPatternSettings(unit);
    storage_.publish(unit);
}

// One sound shows up in the kit record, in its own record and in its setup, so any change to the
// kit rebuilds them all. Publishing just one would leave the others with old values.
void QuillonUnit::publishKit(unit::UnitBehaviourLink& unit)
{
    auto& records = unit.records();
    data::kitStorageContainer_t host{};
    host.v10 = kit_;
    data::kitStorageContainer_t wire{};
    // Swapped into a second container, so kit_ itself stays in host order for the next change.
    quillon::swapKitStorage(host, wire, data::kCurrentKitVersion);
    records.set(kKit, 0, bytesOf(wire));
    for (int t = 0; t < kTracks; ++t)
    {
        const auto track = static_cast<uint16_t>(t);
        data::soundStorageContainer_t soundWire{};
        quillon::swapSoundStorage(kit_.sounds[t], soundWire, data::kCurrentSoundVersion);
        records.set(kSound, track, bytesOf(soundWire));
        SoundSetup setupWire{};
        quillon::swapSoundSetupData(setupOf(kit_.sounds[t].v3, t), setupWire);
        records.set(kSoundSetup, track, bytesOf(setupWire));
    }
    data::fxSetupStorageContainer_t fxWire{};
    quillon::swapFxSetupStorage(kit_.fx, fxWire);
    // Set under the same index that applyRecord asks of an incoming FX setup.
    records.set(kFxSetup, kFxTrack, bytesOf(fxWire));
    // All 16 bytes go out, including those after a shorter name.
    records.set(kKitName, 0, std::vector<uint8_t>(kit_.name, kit_.name + kNameBytes));
}

void QuillonUnit::publishSettings(unit::UnitBehaviourLink& unit)
{
    Settings wire{};
    quillon::swapSettingsStorage(settings_, wire);
    unit.records().set(kSettings, 0, bytesOf(wire));
}

void QuillonUnit::publishPatternSettings(unit::UnitBehaviourLink& unit)
{
    // A single byte, so there is no byte order to turn.
    unit.records().set(kPatternSettings, 0, {patternMutes_});
}

void QuillonUnit::describeModel(std::vector<std::pair<std::string, std::string>>& lines) const
{
    lines.emplace_back("quillonKit", nameOf(kit_.name, kNameBytes));
    lines.emplace_back("quillonMachineTypes", perTrack(kTracks, [this](int track) {
                           // Cast to int because an int8_t could be printed as a character instead
                           // of a number.
                           return static_cast<int>(kit_.sounds[track].v3.machineType);
                       }));
    lines.emplace_back("quillonPatternMutes", std::to_string(patternMutes_));
    lines.emplace_back("quillonPreviews", std::to_string(previews_));
}

void installAsDefault()
{
    unit::setDefaultUnitBehaviour(kProductType, [] { return std::make_shared<QuillonUnit>(); });
}
} // namespace linqora::unit_quillon
