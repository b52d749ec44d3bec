/*
 * Plays the part of a Quillon 2 inside a simulated unit: it holds a kit and settings in their
 * stored layout, changes them on request and publishes them as the records an editor reads.
 * `KitFirmware` drives it and calls the overrides here for what is particular to this model. A
 * value write is resolved from its id to a table row and then stored by track, sound or FX. A
 * setup record is swapped to host order, checked against the reader's ranges and only then
 * applied. The starting kit is built from the serializer's defaults, so the parameter maps have to
 * be built first.
 */
#include "platform/unit/quillon2/Quillon2Unit.h"

#include "models/quillon2/model/data/ParameterMaps.h"
#include "models/quillon2/model/data/ParameterTable.h"
#include "models/quillon2/model/data/Serializer.h"
#include "models/quillon2/model/data/SettingsReader.h"
#include "models/quillon2/model/data/StorageByteOrder.h"
#include "platform/unit/RecordBytes.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/UnitRecords.h"

#include <algorithm>
#include <cstring>

namespace linqora::unit_quillon2
{
namespace
{
namespace data = quillon2::Ferrowane;
using quillon2::Serializer;
using unit::putBigEndian32;
using Sound = Quillon2Unit::Sound;
using SoundSetup = Quillon2Unit::SoundSetup;
using KitSetup = Quillon2Unit::KitSetup;
using Node = Quillon2Unit::Node;

constexpr int kProductType = 39;
constexpr size_t kNameBytes = Quillon2Unit::kNameBytes;

// The first and last blocks are both inclusive, hence the - 1, and `loadBlockDefaults` runs up to
// and including the last.
constexpr int kFirstMachineBlock = quillon2::kFirstMachineBlockIndex;
constexpr int kLastMachineBlock = kFirstMachineBlock + quillon2::kMachineBlockCount - 1;
constexpr int kFirstFilterBlock = quillon2::kFirstFilterBlockIndex;
constexpr int kLastFilterBlock = kFirstFilterBlock + quillon2::kFilterBlockCount - 1;
// Stored MIDI values 0..32 take the sound's places, 33..72 the block index
// + 8.
constexpr int kMidiLfoStoredValues = 33;
// The end of the range and not its last index: 72 is the last value filled from a block.
constexpr int kMidiStoredValuesRead = 73;

// Sizes are bytes of 16-bit sample data: a stereo file has half the frames.
constexpr auto kNodes = unit::SampleFileTree::unitNodes("LOOPS", {
    {0x5A2B0001, 96000, "KICK 808.WAV"},
    {0x5A2B0002, 384000, "DRUM LOOP.WAV", true},
    {0x5A2B0003, 48000, "SNARE.WAV"},
    {0x5A2B0004, 768000, "STRINGS C3.WAV", true},
});
// The project's sample slots 1..4 hold the four files.
constexpr std::array<uint32_t, 4> kSlotNodes{4, 5, 6, 7};

constexpr unit::SampleFileTree::Records kFileRecords{
    Quillon2Unit::kSampleInfo, Quillon2Unit::kSampleWaveform, Quillon2Unit::kFileName,
    Quillon2Unit::kDirListing, Quillon2Unit::kSampleFileSystem, true};
constexpr unit::SampleFileTree kFiles{kNodes, kFileRecords};

// The block maps take their rows from the parameter table; their build
// reports the table's rows no block holds.
void buildParameterMapsQuietly()
{
    unit::buildQuietly(&quillon2::parameterMapsBuilt, &quillon2::buildParameterMaps);
}

// Whether a row's value is one of the sound's: a machine's own only while
// the sound runs that machine, a filter's only while it runs that filter.
bool isSoundRow(int row, const Sound& sound)
{
    // A row's page decides who owns it. Machine pages have the same numbers as the machine types
    // and compare directly, while filter pages are counted from the first one. A filter type of -1
    // matches none of them, as the difference is never below 0.
    const int page = quillon2::getParameterDescription(row).group;
    if (page >= quillon2::kPageSampleMachine && page <= quillon2::kPageManualSliceMachine)
        return page == sound.setupParameters.machineType;
    if (page >= quillon2::kPageFirstFilter && page <= quillon2::kPageLastFilter)
        return page - quillon2::kPageFirstFilter == sound.setupParameters.filterMachineType;
    switch (page)
    {
    // These pages belong to a sound whatever it runs, but a row on them must also be a parameter
    // of audio tracks to be accepted.
    case quillon2::kPageAmp:
    case quillon2::kPageFilterEnvelope:
    case quillon2::kPagePortamento:
    case quillon2::kPageSoundFx:
    case quillon2::kPageLfo1:
    case quillon2::kPageLfo2:
    case quillon2::kPageLfo3:
    case quillon2::kPageNone:
        return quillon2::isAudioTrackParam(row);
    default:
        return false;
    }
}

// Rows of no page pass here and in `isSoundRow` alike, so the kind of write decides between them.
// Whether such a row has a place in the FX is settled by `fxStoredIndexOfBlock`, which gives -1 if
// not.
bool isFxRow(int row)
{
    const int page = quillon2::getParameterDescription(row).group;
    return (page >= quillon2::kPageChorus && page <= quillon2::kPageExternalInput) || page == quillon2::kPageNone;
}

// The blocks from `first` to `last` of a sound at the defaults of its
// machine and filter types.
void loadBlockDefaults(Sound& sound, int first, int last)
{
    // Reads the machine and filter types from the sound itself, so a caller that changes them must
    // store the new ones before calling.
    const auto& defaults = quillon2::tableBlockDefaults();
    for (int block = first; block <= last; ++block)
        sound.values[Quillon2Unit::storedIndexOfSlot(block)] = static_cast<uint16_t>(
            defaults.soundDefault(block, sound.setupParameters.machineType, sound.setupParameters.filterMachineType));
}

// The opposite of `applySetup`, in host byte order; the caller swaps the result before publishing
// it.
SoundSetup setupOf(const Sound& sound, int track)
{
    SoundSetup r{};
    r.track = static_cast<uint16_t>(track);
    r.tags = sound.tags;
    std::memcpy(r.name, sound.name, kNameBytes);
    const data::soundSetupParameters_t setup = sound.setupParameters;
    // A type of -1 becomes 255 in the record's unsigned byte. `applySetup` and `fitsTheReader`
    // cast it back to a signed byte to get -1 again.
    r.machineType = static_cast<uint8_t>(setup.machineType);
    r.filterMachineType = static_cast<uint8_t>(setup.filterMachineType);
    r.velocityVolMode = static_cast<uint8_t>(setup.velocityVolMode);
    r.pitchBendDepth = static_cast<uint8_t>(setup.pitchbend_depth);
    r.transpose = setup.transpose;
    const data::soundPlayParameters_t play = sound.playParameters;
    r.playMode = static_cast<uint8_t>(play.playMode);
    r.monoNotePriority = static_cast<uint8_t>(play.mono_note_priority);
    r.portamentoAmount = static_cast<uint8_t>(play.portamentoAmount);
    r.portamentoType = static_cast<uint8_t>(play.portamentoType);
    r.portamentoStyle = static_cast<uint8_t>(play.portamentoStyle);
    r.portamentoSlope = static_cast<uint8_t>(play.portamentoSlope);
    r.portamentoGating = static_cast<uint8_t>(play.portamentoGating);
    r.sampleFileHash = sound.sampleReference.words[1];
    r.sampleFileSize = sound.sampleReference.words[2];
    for (int source = 0; source < data::kControllerSources; ++source)
        for (int slot = 0; slot < data::kSlotsPerSource; ++slot)
        {
            const data::modSlotStorage_t stored = sound.modulation[source][slot];
            // The depth is signed in the setup and stored as an unsigned word with the same bits:
            // -256 is kept as 0xFF00.
            r.modulation[source][slot] = {static_cast<int16_t>(stored.depth), stored.destination};
        }
    return r;
}

// A setup the sound reader takes without a warning.
bool fitsTheReader(const SoundSetup& r)
{
    // Both ends are included. The two types are cast to signed first, since -1 arrives as 255 and
    // would otherwise be out of range. The unsigned fields are not cast, so a 255 in one of them
    // is refused.
    const auto within = [](int value, int minimum, int maximum) { return value >= minimum && value <= maximum; };
    return within(static_cast<int8_t>(r.machineType), -1, 6) && within(static_cast<int8_t>(r.filterMachineType), -1, 5) &&
           within(r.velocityVolMode, 0, 4) && within(r.pitchBendDepth, 0, 60) && within(r.transpose, -60, 60) &&
           within(r.playMode, 2, 3) && within(r.monoNotePriority, 0, 2) && within(r.portamentoAmount, 0, 100) &&
           within(r.portamentoType, 0, 2) && within(r.portamentoStyle, 0, 1) && within(r.portamentoSlope, 0, 1) &&
           within(r.portamentoGating, 0, 1);
}

// Expects a setup already in host order that `fitsTheReader` has accepted, as nothing is checked
// here.
void applySetup(Sound& sound, const SoundSetup& r)
{
    sound.tags = r.tags;
    std::memcpy(sound.name, r.name, kNameBytes);
    data::soundSetupParameters_t setup = sound.setupParameters;
    const auto machine = static_cast<int8_t>(r.machineType);
    const auto filter = static_cast<int8_t>(r.filterMachineType);
    // Compared before the new types are written over the old ones. A setup that only renames the
    // sound finds both unchanged and so keeps the machine and filter values already edited.
    const bool otherMachine = machine != setup.machineType;
    const bool otherFilter = filter != setup.filterMachineType;
    setup.machineType = machine;
    setup.filterMachineType = filter;
    setup.velocityVolMode = static_cast<int8_t>(r.velocityVolMode);
    setup.pitchbend_depth = static_cast<int8_t>(r.pitchBendDepth);
    setup.transpose = r.transpose;
    // Has to be stored before the defaults are loaded, because `loadBlockDefaults` looks up the
    // types in the sound.
    sound.setupParameters = setup;
    // Choosing another machine or filter gives its own values that one's
    // defaults.
    if (otherMachine)
        loadBlockDefaults(sound, kFirstMachineBlock, kLastMachineBlock);
    if (otherFilter)
        loadBlockDefaults(sound, kFirstFilterBlock, kLastFilterBlock);
    // Built from zero, so anything in the play parameters that the setup does not carry is reset,
    // whereas the setup parameters above start from the stored copy and keep it.
    data::soundPlayParameters_t play{};
    play.playMode = static_cast<int8_t>(r.playMode);
    play.mono_note_priority = static_cast<int8_t>(r.monoNotePriority);
    play.portamentoAmount = static_cast<int8_t>(r.portamentoAmount);
    play.portamentoType = static_cast<int8_t>(r.portamentoType);
    play.portamentoStyle = static_cast<int8_t>(r.portamentoStyle);
    play.portamentoSlope = static_cast<int8_t>(r.portamentoSlope);
    play.portamentoGating = static_cast<int8_t>(r.portamentoGating);
    sound.playParameters = play;
    // Only words 1 and 2 travel in a setup. Words 0 and 3 of the reference stay as they were.
    sound.sampleReference.words[1] = r.sampleFileHash;
    sound.sampleReference.words[2] = r.sampleFileSize;
    for (int source = 0; source < data::kControllerSources; ++source)
        for (int slot = 0; slot < data::kSlotsPerSource; ++slot)
        {
            const quillon2::SoundSetupModulationSlot given = r.modulation[source][slot];
            sound.modulation[source][slot] = {static_cast<uint16_t>(given.depth), given.destination};
        }
}

std::vector<uint8_t> slicesOf(const Sound& sound)
{
    // Each slice takes 12 bytes: start, end and loop as big-endian 32-bit numbers. Slice 2 fills
    // bytes 24 to 35. The buffer must hold 12 bytes for each slice of the sound, and any beyond
    // them stay 0.
    std::vector<uint8_t> bytes(Quillon2Unit::kSlicesBytes, 0);
    for (size_t i = 0; i < std::size(sound.slices); ++i)
    {
        const data::sliceStorage_t slice = sound.slices[i];
        putBigEndian32(&bytes[12 * i], slice.start);
        putBigEndian32(&bytes[12 * i + 4], slice.end);
        putBigEndian32(&bytes[12 * i + 8], slice.loop);
    }
    return bytes;
}
} // namespace

std::span<const Node> Quillon2Unit::nodes()
{
    return kFiles.nodes();
}

const unit::SampleFileTree::Records& Quillon2Unit::fileRecords()
{
    return kFiles.records();
}

// Blocks 25 to 59 go to 1 to 35 and blocks 60 to 67 to 37 to 44, with block 68 filling the gap at
// 36. Together with 0 and 45 this uses the indices 0 to 45 once each, so no two blocks share a
// word. Any other block gives -1.
int Quillon2Unit::fxStoredIndexOfBlock(int block)
{
    if (block == 0)
        return 0;
    if (block >= 25 && block <= 59)
        return block - 24;
    if (block >= 60 && block <= 67)
        return block - 23;
    if (block == 68)
        return 36;
    if (block == 69)
        return 45;
    return -1;
}

// Turns the serializer's host sound into the stored layout. The shared part is done by
// `storedSoundOf`; the sample reference and the slices are copied here.
Sound Quillon2Unit::storedSound(const data::sound_t& h)
{
    Sound s = storedSoundOf(h, h.block, {h.pitchbend_depth, h.mono_note_priority, h.arpPatternLength});
    for (int w = 0; w < 4; ++w)
        s.sampleReference.words[w] = h.sampleReference[w];
    for (int i = 0; i < data::kSlices; ++i)
        s.slices[i] = {h.slices[i].start, h.slices[i].end, h.slices[i].loop};
    return s;
}

Quillon2Unit::Fx Quillon2Unit::storedFx(const data::fxParams_t& h)
{
    return storedFxOf(h.block, data::kBlockValues, &fxStoredIndexOfBlock, h.word);
}

Quillon2Unit::MidiSetup Quillon2Unit::storedMidiSetup(const data::midiSetup_t& h)
{
    MidiSetup m = storedMidiSetupOf(h.tags, h.name, h.labels, h.word);
    storeSlots(h.block, m.values, kMidiLfoStoredValues);
    // The block is the stored index less 8, so value 33 comes from block 25 and value 72 from
    // block 64. Lower indices are filled by `storeSlots`.
    for (int index = kMidiLfoStoredValues; index < kMidiStoredValuesRead; ++index)
        m.values[index] = static_cast<uint16_t>(h.block[index - 8]);
    return m;
}

Sound Quillon2Unit::startingSound(int track)
{
    buildParameterMapsQuietly();
    // A track outside the range gets the nearest valid one's sound. Four slots serve all the
    // tracks, so track index 5 takes entry 1, which is node 5, and its block then says slot 2.
    const int t = std::clamp(track, 0, kTracks - 1);
    const size_t slot = static_cast<size_t>(t) % kSlotNodes.size();
    // The result is used without a null check, so the numbers in `kSlotNodes` must all name nodes
    // of `kFiles`.
    const Node* file = kFiles.nodeNumbered(kSlotNodes[slot]);
    data::sound_t sound{};
    Serializer::makeDefaultSound(&sound, 0, 0);
    unit::putName(sound.name, "SIM SOUND " + std::to_string(t + 1));
    sound.block[kSampleSlotBlock] = static_cast<int16_t>(slot + 1);
    sound.sampleReference[0] = 0;
    sound.sampleReference[1] = file->hash;
    sound.sampleReference[2] = file->size;
    return storedSound(sound);
}

Quillon2Unit::Kit Quillon2Unit::startingKit()
{
    buildParameterMapsQuietly();
    return defaultKit<Serializer>(&startingSound, &storedFx, &storedMidiSetup);
}

Quillon2Unit::Settings Quillon2Unit::startingSettings()
{
    // Every field at the value its reader would put in its place, from the
    // reader's own table; the fields it copies are 0.
    Settings settings{};
    // Runs before the sample slots are filled, so that a replacement cannot overwrite them.
    quillon2::putReplacements(reinterpret_cast<uint8_t*>(&settings), quillon2::quillon2SettingsFormat());
    for (size_t n = 0; n < kSlotNodes.size(); ++n)
    {
        const Node* file = kFiles.nodeNumbered(kSlotNodes[n]);
        // Slot 0 is left without a file: entry 0 goes to slot 1 and entry 3 to slot 4, matching
        // the slot numbers the starting sounds use.
        settings.sampleSlots[n + 1].words[1] = file->hash;
        settings.sampleSlots[n + 1].words[2] = file->size;
    }
    return settings;
}

// C++ does not fix the order in which these arguments are evaluated, so neither starting state may
// rely on the other having been made. `startingKit` and `startingSound` therefore each see to the
// parameter maps themselves.
Quillon2Unit::Quillon2Unit() : KitFirmware("quillon2", startingKit(), startingSettings(), &startingSound)
{
    setSampleFiles(kFiles, kSampleSlots);
}

bool Quillon2Unit::applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
{
    // Row 0 means that no row has this id, and the write is turned down before the table is
    // consulted.
    const int row = rowOfLqId(id);
    if (row == 0)
        return false;
    // The kit's levels and pattern mutes and the settings' values are the
    // track page's rows, in no block.
    if (quillon2::getParameterDescription(row).group == quillon2::kPageTrack)
        return applyTrackValue(kind, a, row, value);
    if (kind == kSoundValue)
        return applySoundValue(a, row, value);
    // An FX write is not tied to a track, so `a` is not looked at for this kind.
    return kind == kFxValue && applyFxValue(row, value);
}

bool Quillon2Unit::applySoundValue(uint16_t track, int row, uint16_t value)
{
    // The track is tested first, because `isSoundRow` is given that track's sound and the index
    // must be valid by then.
    if (track >= kTracks || !isSoundRow(row, kit_.sounds[track]))
        return false;
    return storeSoundValue(kit_.sounds[track], quillon2::getParameterDescription(row).blockIndex, value);
}

bool Quillon2Unit::applyFxValue(int row, uint16_t value)
{
    return isFxRow(row) && storeFxValue(fxStoredIndexOfBlock(quillon2::getParameterDescription(row).blockIndex), value);
}

unit::ModelFirmware::Outcome Quillon2Unit::applyKitRecord(unit::UnitBehaviourLink& unit, uint8_t type,
                                                         std::span<const uint8_t> payload)
{
    // Only the kit setup is handled here. `notMine` is different from a refusal: it says the type
    // is not one this method deals with.
    return type == kKitSetup ? applyKitSetup(unit, payload) : Outcome::notMine;
}

bool Quillon2Unit::takeSoundSetup(Sound& sound, uint16_t /*track*/, const SoundSetup& wire)
{
    // The ranges mean something only in host order, so the swap comes first. A setup that fails is
    // turned down before anything is written, which leaves the sound as it was.
    const SoundSetup setup = quillon2::byteSwapSoundSetupData(wire);
    if (!fitsTheReader(setup))
        return false;
    applySetup(sound, setup);
    return true;
}

unit::ModelFirmware::Outcome Quillon2Unit::applyKitSetup(unit::UnitBehaviourLink& unit,
                                                        std::span<const uint8_t> payload)
{
    // A longer payload is accepted, and only its first `kNameBytes` bytes are used.
    if (payload.size() < sizeof(KitSetup))
        return Outcome::refused;
    // The header is copied, given the new name and put back, so its other fields are kept.
    data::kitHeaderStorage_t header = kit_.header;
    std::memcpy(header.name, payload.data(), kNameBytes);
    kit_.header = header;
    publishKit(unit);
    return Outcome::applied;
}

unit::ModelFirmware::Outcome Quillon2Unit::applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type,
                                                       uint16_t index, std::span<const uint8_t> payload)
{
    // The payload is not read, so a command that stops a preview is counted like one that starts
    // it. Other commands go to the storage handling shared with the base.
    if (command == unit::SampleFileTree::kPreview)
    {
        ++previews_;
        return Outcome::applied;
    }
    return applyStorageCommand(unit, command, type, index, payload);
}

void Quillon2Unit::sampleSlotChanged(unit::UnitBehaviourLink& unit, uint16_t slot,
                                     const unit::SampleFileTree::SlotSample& sample)
{
    // Starts from an empty entry, so nothing of the slot's previous sample remains. The slot is
    // used as an index unchecked and must lie within the settings' table.
    data::sampleSlotEntry_t stored{};
    stored.words[1] = sample.hash;
    stored.words[2] = sample.size;
    settings_.sampleSlots[slot] = stored;
    publishSettings(unit);
    // Sent last: an editor that reads the settings on this notice must find them already
    // published.
    unit.notify(kSettings, 0, 0, 0);
}

void Quillon2Unit::publishKitParts(unit::UnitRecords& records)
{
    KitSetup setup{};
    std::memcpy(setup.name, kit_.header.name, kNameBytes);
    records.set(kKitSetup, 0, unit::bytesOf(quillon2::byteSwapKitSetupData(setup)));
}

// The setup and the slices repeat parts of the stored sound, so both are set from the same one to
// agree with it.
void Quillon2Unit::publishTrackParts(unit::UnitRecords& records, uint16_t track, const Sound& sound)
{
    records.set(kSoundSetup, track, unit::bytesOf(quillon2::byteSwapSoundSetupData(setupOf(sound, track))));
    records.set(kSampleSlices, track, slicesOf(sound));
}

void Quillon2Unit::describeModel(std::vector<std::pair<std::string, std::string>>& lines) const
{
    // The base's lines come first, then this model's own preview count.
    KitFirmware::describeModel(lines);
    lines.emplace_back("quillon2Previews", std::to_string(previews_));
}

void installAsDefault()
{
    // The factory makes a new object at each call, so units do not share a kit or settings.
    unit::setDefaultUnitBehaviour(kProductType, [] { return std::make_shared<Quillon2Unit>(); });
}
} // namespace linqora::unit_quillon2
