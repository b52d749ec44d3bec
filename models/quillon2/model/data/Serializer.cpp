#include "models/quillon2/model/data/Serializer.h"

#include "foundation/ReportPrint.h"
#include "models/quillon2/model/data/SettingsReader.h"
#include "foundation/StorageChecks.h"

#include <cstdio>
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
constexpr int kReadSoundValues = 77;
constexpr int kMidiLfoStoredValues = 33;
constexpr int kMidiReadValues = 73;
// The LFO1..LFO3 destination blocks, whose values hold a stored index in
// their high byte.
constexpr int kLfoDestinationBlocks[3] = {4, 12, 20};
constexpr int kSampleSlotBlock = 28;
constexpr int kMaximumLevel = 0x7F00;
constexpr int kDefaultLevel = 0x6400;
// A loop point must lie this many frames before the slice's end.
constexpr int64_t kLoopEndMargin = 144;

template <typename Value>
Value checked(int64_t value, const char* name, int64_t minimum, int64_t maximum, int64_t replacement)
{
    return static_cast<Value>(foundation::checkedRange(value, name, minimum, maximum, replacement));
}

// A stored destination value: the block of the stored index in its high
// byte, x 256.
int16_t translatedLfoDestination(int16_t value)
{
    const int storedIndex = static_cast<uint16_t>(value) >> 8;
    return static_cast<int16_t>(blockIndexOfStoredIndex(storedIndex) * 256);
}

void translateLfoDestinations(int16_t* block)
{
    for (int b : kLfoDestinationBlocks)
        block[b] = translatedLfoDestination(block[b]);
}

void readSlices(sound_t* d, const soundStorage_v3_t* s)
{
    d->usedSlices = 0;
    for (int i = 0; i < kSlices; ++i)
    {
        const sliceStorage_t stored = s->slices[i];
        slice_t slice{stored.start, stored.end, stored.loop};
        if (slice.start != 0 || slice.end != 0)
        {
            ++d->usedSlices;
            // Signed: an end below the margin leaves no room for any loop point.
            const int64_t maximum = int64_t{slice.end} - kLoopEndMargin;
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

void reportMidiSetupError(const char* what)
{
    foundation::printReportAndWarn("ERROR! Serializer::read(midiSetup_t) %s\n", what);
}

void defaultLabels(midiSetup_t* setup)
{
    for (int n = 1; n <= kMidiLabels; ++n)
    {
        char label[kMidiLabelLength + 1] = {};
        std::snprintf(label, sizeof label, "VAL%d", n);
        std::memcpy(setup->labels[n - 1], label, kMidiLabelLength);
    }
}
} // namespace

int blockIndexOfStoredIndex(int storedIndex)
{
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
        d[k].destination = static_cast<int16_t>(blockIndexOfStoredIndex(static_cast<int8_t>(stored.destination)));
    }
    return true;
}

bool Serializer::readSound(sound_t* d, const soundStorage_v3_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (s->version != kCurrentSoundVersion)
    {
        foundation::reportWrongVersion("readSound", s->version);
        return false;
    }

    d->tags = s->tags;
    foundation::readStoredName(d->name, s->name);
    std::memset(d->block, 0, sizeof d->block);
    for (int index = 0; index < kReadSoundValues; ++index)
        d->block[storageToBlockIndex[static_cast<size_t>(index)]] = static_cast<int16_t>(s->values[index]);
    translateLfoDestinations(d->block);

    const soundSetupParameters_t setup = s->setupParameters;
    d->machineType = checked<int8_t>(setup.machineType, "src->setupParameters.machineType", -1, 6, 0);
    d->filterMachineType =
        checked<int8_t>(setup.filterMachineType, "src->setupParameters.filterMachineType", -1, 5, 0);
    d->velocityVolMode = checked<int8_t>(setup.velocityVolMode, "src->setupParameters.velocityVolMode", 0, 4, 4);
    d->envResetMask = checked<int8_t>(setup.envResetMask, "src->setupParameters.envResetMask", 0, 3, 0);
    d->filterKeyTracking =
        checked<uint8_t>(setup.filterKeyTracking, "src->setupParameters.filterKeyTracking", 0, 100, 0);
    d->transposable = checked<uint8_t>(setup.transposable, "src->setupParameters.transposable", 0, 1, 1);
    d->pitchbend_depth = checked<uint8_t>(setup.pitchbend_depth, "src->setupParameters.pitchbend_depth", 0, 60, 2);
    d->transpose = checked<int8_t>(setup.transpose, "src->setupParameters.transpose", -60, 60, 0);

    for (int source = 0; source < kControllerSources; ++source)
    {
        modSlotStorage_t slots[kSlotsPerSource];
        std::memcpy(slots, s->modulation[source], sizeof slots);
        convertModulationSlots(d->modulation[source], slots);
    }

    const soundPlayParameters_t play = s->playParameters;
    d->playMode = checked<int32_t>(play.playMode, "src->playMode", 2, 3, 2);
    d->mono_note_priority = checked<int32_t>(play.mono_note_priority, "src->mono_note_priority", 0, 2, 0);
    d->portamentoAmount = checked<uint8_t>(play.portamentoAmount, "src->portamentoAmount", 0, 100, 100);
    d->portamentoType = checked<int32_t>(play.portamentoType, "src->portamentoType", 0, 2, 0);
    d->portamentoStyle = checked<int32_t>(play.portamentoStyle, "src->portamentoStyle", 0, 1, 0);
    d->portamentoSlope = checked<int32_t>(play.portamentoSlope, "src->portamentoSlope", 0, 1, 1);
    d->portamentoGating = checked<int32_t>(play.portamentoGating, "src->portamentoGating", 0, 1, 0);

    if (d->block[kSampleSlotBlock] != 0)
        for (int w = 0; w < 4; ++w)
            d->sampleReference[w] = s->sampleReference.words[w];
    else
    {
        d->sampleReference[0] = 0xFFFFFFFF;
        d->sampleReference[1] = d->sampleReference[2] = d->sampleReference[3] = 0;
    }

    readSlices(d, s);

    const arpStorage_t arp = s->arp;
    d->defaultArpMode = checked<uint8_t>(arp.defaultArpMode, "src->defaultArpMode", 0, 4, 0);
    d->defaultArpSpeed = checked<uint8_t>(arp.defaultArpSpeed, "src->defaultArpSpeed", 0, 22, 13);
    d->defaultArpRange = checked<uint8_t>(arp.defaultArpRange, "src->defaultArpRange", 0, 7, 0);
    d->defaultArpNoteLen = checked<uint8_t>(arp.defaultArpNoteLen, "src->defaultArpNoteLen", 0, 127, 14);
    d->arpPatternLength = checked<uint8_t>(arp.patternLength, "src->arpPattern.length", 0, 15, 15);
    d->arpStepMask = arp.stepMask;
    std::memcpy(d->arpSteps, arp.steps, sizeof d->arpSteps);
    return true;
}

bool Serializer::readFxParams(fxParams_t* d, const fxParamsStorage_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (s->version != kCurrentFxVersion)
    {
        foundation::reportWrongVersion("readFxParams", s->version);
        return false;
    }
    // Blocks 1..24 (the LFOs) and 70 are none of the FX block's: they keep
    // what the record held.
    d->block[0] = static_cast<int16_t>(s->values[0]);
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
    if (s->version != kCurrentMidiSetupVersion)
    {
        foundation::printReportAndWarn("ERROR! Serializer::read(midiSetup_t) Wrong version: %d\n",
                                       static_cast<int>(s->version));
        return false;
    }
    if (s->head != kStorageMagicHead)
    {
        reportMidiSetupError("Wrong magic head.");
        return false;
    }
    if (s->tail != kStorageMagicTail)
    {
        reportMidiSetupError("Wrong magic tail.");
        return false;
    }

    d->tags = s->tags;
    foundation::readStoredName(d->name, s->name);
    // The LFO groups as in a sound; the rest in plain order. Blocks 65..70
    // are not a MIDI setup's.
    for (int index = 0; index < kMidiLfoStoredValues; ++index)
        d->block[storageToBlockIndex[static_cast<size_t>(index)]] = static_cast<int16_t>(s->values[index]);
    translateLfoDestinations(d->block);
    for (int index = kMidiLfoStoredValues; index < kMidiReadValues; ++index)
        d->block[index - 8] = static_cast<int16_t>(s->values[index]);

    d->word = uint32_t{s->wordLow} | (uint32_t{s->wordHigh} << 16);
    defaultLabels(d);
    for (int n = 0; n < kMidiLabels; ++n)
        if (s->labels[n][0] != 0)
            std::memcpy(d->labels[n], s->labels[n], kMidiLabelLength);
    return true;
}

bool Serializer::readSettings(settings_t* d, const projectSettingsStorage_v1_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    return readSettingsRecord(d, reinterpret_cast<const uint8_t*>(s), sizeof *s, quillon2SettingsFormat());
}

bool Serializer::readKit(kit_t* d, const kitStorage_v4_t* s, const BlockDefaults& defaults)
{
    if (d == nullptr || s == nullptr)
        return false;
    const kitHeaderStorage_t header = s->header;
    if (header.version != kCurrentKitVersion)
    {
        foundation::reportWrongVersion("readKit", header.version);
        return false;
    }
    if (s->tail != kStorageMagicTail)
    {
        foundation::printReportAndWarn("ERROR! Serializer::readKit() Wrong magic tail\n");
        return false;
    }

    foundation::readStoredName(d->name, header.name);
    d->zero[0] = d->zero[1] = 0;
    for (int t = 0; t < kTracks; ++t)
        d->trackLevel[t] =
            checked<int16_t>(header.trackLevel[t], "src->trackLevel[i]", 0, kMaximumLevel, kDefaultLevel);
    for (int t = 0; t < kTracks; ++t)
        if (! readSound(&d->sounds[t], &s->sounds[t]))
            makeDefaultSound(&d->sounds[t], 0, 0, defaults);
    if (! readFxParams(&d->fx, &s->fx))
        makeDefaultFxParams(&d->fx, defaults);
    for (int t = 0; t < kTracks; ++t)
        if (! readMidiSetup(&d->midiSetups[t], &s->midiSetups[t]))
            makeDefaultMidiSetup(&d->midiSetups[t], defaults);
    d->track_mute_from_main_mask =
        checked<int32_t>(s->track_mute_from_main_mask, "src->track_mute_from_main_mask", -1, 0x7FFF, -1);
    d->track_mute_from_fx_mask =
        checked<int32_t>(s->track_mute_from_fx_mask, "src->track_mute_from_fx_mask", -1, 0x3FFF, -1);
    for (int k = 0; k < kKitValues; ++k)
        d->kitValues[k] = s->kitValues[k];
    return true;
}

void Serializer::makeDefaultSound(sound_t* sound, int machineType, int filterType, const BlockDefaults& defaults)
{
    if (sound == nullptr)
        return;
    sound->tags = 0;
    std::memset(sound->name, 0, sizeof sound->name);
    for (int b = 0; b < kBlockValues; ++b)
        sound->block[b] = defaults.soundDefault(b, machineType, filterType);
    sound->machineType = static_cast<int8_t>(machineType);
    sound->filterMachineType = static_cast<int8_t>(filterType);
    sound->velocityVolMode = 4;
    sound->filterKeyTracking = 0;
    sound->transposable = 1;
    sound->pitchbend_depth = 2;
    sound->transpose = 0;
    std::memset(sound->modulation, 0, sizeof sound->modulation);
    sound->playMode = 2;
    sound->mono_note_priority = 0;
    sound->portamentoAmount = 100;
    sound->portamentoType = sound->portamentoStyle = sound->portamentoSlope = sound->portamentoGating = 0;
    sound->defaultArpMode = 0;
    sound->defaultArpSpeed = 13;
    sound->defaultArpRange = 0;
    sound->defaultArpNoteLen = 14;
    sound->arpPatternLength = 15;
    sound->arpStepMask = 0xFFFF;
    std::memset(sound->arpSteps, 0, sizeof sound->arpSteps);
    sound->arpFlag = 1;
    sound->usedSlices = 0;
    std::memset(sound->slices, 0, sizeof sound->slices);
}

void Serializer::makeDefaultFxParams(fxParams_t* fx, const BlockDefaults& defaults)
{
    if (fx == nullptr)
        return;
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
    for (int b = 0; b < kBlockValues; ++b)
        setup->block[b] = defaults.midiDefault(b);
    setup->word = 0;
    defaultLabels(setup);
}
} // namespace linqora::quillon2
