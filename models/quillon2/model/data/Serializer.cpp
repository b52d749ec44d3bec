/*
 * Turns stored sound, FX, MIDI setup, settings and kit records into host records, and builds
 * default ones. A reader tests its pointers and the record's version before its first write, so a
 * refused record leaves the destination as it was. Sounds and MIDI setups place their parameter
 * values through storageToBlockIndex, and destinations stored inside records are translated with
 * the same table; FX blocks use fixed offsets instead. A kit hands its tracks to
 * foundation::readKitTracks, which is given this class, the MIDI setup reader and the defaults to
 * work with.
 */
#include "models/quillon2/model/data/Serializer.h"

#include "foundation/KitRecordReading.h"
#include "foundation/StorageChecks.h"
#include "models/quillon2/model/data/SettingsReader.h"

#include <cstring>

namespace linqora::quillon2
{
using namespace Ferrowane;

// Stored indexes 0..31 are the eight LFO parameters in groups of four: the
// first of a group has no place, the others are that parameter of LFO1,
// LFO2 and LFO3.
const std::array<uint8_t, 77> storageToBlockIndex = {
    0,  1,  9,  17, // 0..3: speed
    0,  2,  10, 18, // 4..7: multiplier
    0,  3,  11, 19, // 8..11: fade
    0,  4,  12, 20, // 12..15: destination
    0,  5,  13, 21, // 16..19: waveform
    0,  6,  14, 22, // 20..23: start phase
    0,  7,  15, 23, // 24..27: trig mode
    0,  8,  16, 24, // 28..31: depth
    0,              // 32
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, // 33..51
    48, 45, 46, 44,         // 52..55
    49, 50, 51, 52, 53, 54, // 56..61
    57, 55, 56,             // 62..64
    58, 59, 60, 61,         // 65..68
    63, 62,                 // 69, 70
    64, 65, 66, 67,         // 71..74
    47,                     // 75
    68,                     // 76
};

namespace
{
// Equal to the size of storageToBlockIndex, so readSound can index the table without a range
// check; the two have to change together.
constexpr int kReadSoundValues = 77;
// Stored values 0..32 of a MIDI setup go through the table; 33..72 are moved down by a fixed 8.
constexpr int kMidiLfoStoredValues = 33;
constexpr int kMidiReadValues = 73;
// The LFO1..LFO3 destination blocks, whose values hold a stored index in
// their high byte.
constexpr int kLfoDestinationBlocks[3] = {4, 12, 20};
// Where stored index 36 lands; readSound looks here to decide whether the stored sample reference
// counts.
constexpr int kSampleSlotBlock = 28;
// A loop point must lie this many frames before the slice's end.
constexpr int64_t kLoopEndMargin = 144;

using foundation::checkedAs;

// Where this model's sounds' ranges and names differ from the related
// models'.
constexpr foundation::SoundLimits kSoundLimits{
    .highestMachineType = 6, .lowestPlayMode = 2, .defaultPlayMode = 2, .highestArpNoteLength = 127};
constexpr foundation::SoundRecordNames<sound_t> kSoundNames{&sound_t::pitchbend_depth, &sound_t::mono_note_priority,
                                                            &sound_t::arpPatternLength};

// A stored destination value: the block of the stored index in its high
// byte, x 256.
int16_t translatedLfoDestination(int16_t value)
{
    // The cast to unsigned makes the shift give 0..255, so a negative value ends up outside the
    // table and becomes block 0. The low byte is dropped: 0x2200 is stored index 34, which is
    // block 26, giving 26 x 256 = 6656.
    const int storedIndex = static_cast<uint16_t>(value) >> 8;
    return static_cast<int16_t>(blockIndexOfStoredIndex(storedIndex) * 256);
}

// Works in place on block indexes, so it must run after the values have been placed, and only
// once: a second pass would take block 26 for stored index 26 and turn it into 15.
void translateLfoDestinations(int16_t* block)
{
    for (int b : kLfoDestinationBlocks)
        block[b] = translatedLfoDestination(block[b]);
}

void readSlices(sound_t* d, const soundStorage_v3_t* s)
{
    // Counts the slices in use, which need not be the first ones: with only slices 0 and 5 filled
    // it ends at 2.
    d->usedSlices = 0;
    for (int i = 0; i < kSlices; ++i)
    {
        const sliceStorage_t stored = s->slices[i];
        slice_t slice{stored.start, stored.end, stored.loop};
        // A slice counts as unused only when both ends are 0; one that starts at 0 and has an end
        // is in use.
        if (slice.start != 0 || slice.end != 0)
        {
            ++d->usedSlices;
            // Signed: an end below the margin leaves no room for any loop point.
            const int64_t maximum = int64_t{slice.end} - kLoopEndMargin;
            // With start 1000 and end 5000 the loop point may be 1000..4856. With end 1100 the
            // maximum is 956, below the start, so whatever was stored is replaced by 1000.
            slice.loop = static_cast<uint32_t>(
                foundation::checkedRange(slice.loop, "src->slices[i].loop", slice.start, maximum, slice.start));
        }
        else
        {
            // An unused slice: its loop point is its start, without a word.
            slice.loop = slice.start;
        }
        d->slices[i] = slice;
    }
}
} // namespace

int blockIndexOfStoredIndex(int storedIndex)
{
    // The sign is tested before the cast, as a negative index would turn into a huge size_t. The 0
    // answered here is the same as for a table entry without a place, so callers cannot tell the
    // two apart.
    if (storedIndex < 0 || static_cast<size_t>(storedIndex) >= storageToBlockIndex.size())
        return 0;
    return storageToBlockIndex[static_cast<size_t>(storedIndex)];
}

bool Serializer::convertModulationSlots(modulationSlot_t* d, const modSlotStorage_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    for (int k = 0; k < kSlotsPerSource; ++k)
    {
        const modSlotStorage_t stored = s[k];
        d[k].depth = static_cast<int16_t>(stored.depth);
        // Read as a signed byte: 128 and above turn negative and so give block 0.
        d[k].destination = static_cast<int16_t>(blockIndexOfStoredIndex(static_cast<int8_t>(stored.destination)));
    }
    return true;
}

bool Serializer::readSound(sound_t* d, const soundStorage_v3_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (! foundation::atReadersVersion("readSound", s->version, kCurrentSoundVersion))
        return false;

    d->tags = s->tags;
    foundation::readStoredName(d->name, s->name);
    // The table reaches blocks 0..68 only, so any block above that stays at this zero.
    std::memset(d->block, 0, sizeof d->block);
    // Nine stored indexes (0, 4, 8 and so on up to 32) share block 0. The loop runs upwards, so
    // the value at index 32 is the one that remains there.
    for (int index = 0; index < kReadSoundValues; ++index)
        d->block[storageToBlockIndex[static_cast<size_t>(index)]] = static_cast<int16_t>(s->values[index]);
    translateLfoDestinations(d->block);

    foundation::readSoundSetup(*d, s->setupParameters, kSoundLimits, kSoundNames);
    foundation::readModulationSlots(d->modulation, s->modulation, blockIndexOfStoredIndex);
    foundation::readPlaySettings(*d, s->playParameters, kSoundLimits, kSoundNames);

    // Needs the blocks filled above. A sound whose sample slot is 0 gets a fixed reference, and
    // the words stored in the record are not looked at.
    if (d->block[kSampleSlotBlock] != 0)
        for (int w = 0; w < 4; ++w)
            d->sampleReference[w] = s->sampleReference.words[w];
    else
    {
        d->sampleReference[0] = 0xFFFFFFFF;
        d->sampleReference[1] = d->sampleReference[2] = d->sampleReference[3] = 0;
    }

    readSlices(d, s);

    foundation::readArpeggiator(*d, s->arp, kSoundLimits, kSoundNames);
    return true;
}

bool Serializer::readFxParams(fxParams_t* d, const fxParamsStorage_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (! foundation::atReadersVersion("readFxParams", s->version, kCurrentFxVersion))
        return false;
    // Blocks 1..24 (the LFOs) and 70 are none of the FX block's: they keep
    // what the record held.
    d->block[0] = static_cast<int16_t>(s->values[0]);
    // Stored values 1..35 go to blocks 25..59. Value 36 goes to block 68, out of sequence, so
    // values 37..44 move by 23 instead of 24 and fill blocks 60..67.
    for (int v = 1; v <= 35; ++v)
        d->block[v + 24] = static_cast<int16_t>(s->values[v]);
    d->block[68] = static_cast<int16_t>(s->values[36]);
    for (int v = 37; v <= 44; ++v)
        d->block[v + 23] = static_cast<int16_t>(s->values[v]);
    d->block[69] = static_cast<int16_t>(s->values[45]);
    d->word = s->word;
    return true;
}

bool Serializer::readMidiSetup(midiSetup_t* d, const midiSetupStorage_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (! foundation::midiSetupIsCurrent(*s, kCurrentMidiSetupVersion, kStorageMagicHead, kStorageMagicTail))
        return false;

    d->tags = s->tags;
    foundation::readStoredName(d->name, s->name);
    // The LFO groups as in a sound; the rest in plain order. Blocks 65..70
    // are not a MIDI setup's.
    for (int index = 0; index < kMidiLfoStoredValues; ++index)
        d->block[storageToBlockIndex[static_cast<size_t>(index)]] = static_cast<int16_t>(s->values[index]);
    // Only the LFO part holds destinations in this form, and its blocks are complete at this
    // point.
    translateLfoDestinations(d->block);
    // Index 33 goes to block 25 and index 72 to block 64, following on from the 24 LFO blocks.
    for (int index = kMidiLfoStoredValues; index < kMidiReadValues; ++index)
        d->block[index - 8] = static_cast<int16_t>(s->values[index]);

    // Both halves are widened before the shift, so the high one is not lost: low 0x1234 and high
    // 0x0001 give 0x00011234.
    d->word = uint32_t{s->wordLow} | (uint32_t{s->wordHigh} << 16);
    // The defaults go in first, and a stored label replaces its own only if its first byte is not
    // 0. An empty stored label therefore shows the default.
    foundation::writeDefaultMidiLabels(d->labels);
    for (int n = 0; n < kMidiLabels; ++n)
        if (s->labels[n][0] != 0)
            std::memcpy(d->labels[n], s->labels[n], kMidiLabelLength);
    return true;
}

bool Serializer::readSettings(settings_t* d, const projectSettingsStorage_v1_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    // The length passed is the size of the type that the format was built from, so through this
    // path only the version can refuse a record.
    return readSettingsRecord(d, reinterpret_cast<const uint8_t*>(s), sizeof *s, quillon2SettingsFormat());
}

bool Serializer::readKit(kit_t* d, const kitStorage_v4_t* s, const BlockDefaults& defaults)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (! foundation::kitIsCurrent(*s, kCurrentKitVersion, kStorageMagicTail))
        return false;
    const kitHeaderStorage_t header = s->header;

    foundation::readStoredName(d->name, header.name);
    d->zero[0] = d->zero[1] = 0;
    foundation::readTrackLevels(d->trackLevel, header);
    // Once the kit itself has passed its check the answer is true, whatever became of the single
    // tracks.
    foundation::readKitTracks<Serializer>(*d, *s, defaults, readMidiSetup, d->track_mute_from_main_mask,
                                          d->track_mute_from_fx_mask);
    for (int k = 0; k < kKitValues; ++k)
        d->kitValues[k] = s->kitValues[k];
    return true;
}

void Serializer::makeDefaultSound(sound_t* sound, int machineType, int filterType, const BlockDefaults& defaults)
{
    if (sound == nullptr)
        return;
    foundation::startDefaultSound(*sound, machineType, filterType, kSoundLimits, kSoundNames);
    // Runs after startDefaultSound, so these values stand over anything that call put in the
    // blocks.
    for (int b = 0; b < kBlockValues; ++b)
        sound->block[b] = defaults.soundDefault(b, machineType, filterType);
    sound->usedSlices = 0;
    // All zero is what readSlices yields for unused slices, in keeping with the count of 0.
    std::memset(sound->slices, 0, sizeof sound->slices);
}

void Serializer::makeDefaultFxParams(fxParams_t* fx, const BlockDefaults& defaults)
{
    if (fx == nullptr)
        return;
    // Fills every block, including 1..24 and 70, which readFxParams leaves alone.
    for (int b = 0; b < kBlockValues; ++b)
        fx->block[b] = defaults.fxDefault(b);
    fx->word = 0xFFFF;
}

void Serializer::makeDefaultMidiSetup(midiSetup_t* setup, const BlockDefaults& defaults)
{
    if (setup == nullptr)
        return;
    setup->tags = 0;
    std::memset(setup->name, 0, sizeof setup->name);
    // Covers all blocks too, while readMidiSetup writes only 0..64.
    for (int b = 0; b < kBlockValues; ++b)
        setup->block[b] = defaults.midiDefault(b);
    setup->word = 0;
    foundation::writeDefaultMidiLabels(setup->labels);
}
} // namespace linqora::quillon2
