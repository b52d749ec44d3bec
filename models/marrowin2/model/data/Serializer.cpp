/*
 * Fills host records from stored records already in host order, and builds default records where
 * nothing is stored. Parameter words are scattered to slots through storedWordSlotMap or, for the
 * effect block, through runs of consecutive words; stored LFO destinations are then translated
 * from word indices to slots. readKit drives the other readers for the parts of a kit and keeps
 * going when a part falls back to defaults. Range checks and the code common to related models
 * come from foundation, steered by kSoundLimits and kSoundNames.
 */
#include "models/marrowin2/model/data/Serializer.h"

#include "foundation/KitRecordReading.h"
#include "foundation/StorageChecks.h"

#include <cstring>

namespace linqora::marrowin2
{
using namespace Ferrowane;

// Stored words 0..31 are the eight LFO parameters in groups of four: the
// first of a group has no place, the others are that parameter of LFO 1, 2
// and 3.
const std::array<uint8_t, kMappedStoredWords> storedWordSlotMap = {
    0,  1,  9,  17, // 0..3: speed
    0,  2,  10, 18, // 4..7: multiplier
    0,  3,  11, 19, // 8..11: fade
    0,  4,  12, 20, // 12..15: destination
    0,  5,  13, 21, // 16..19: waveform
    0,  6,  14, 22, // 20..23: start phase
    0,  7,  15, 23, // 24..27: trig mode
    0,  8,  16, 24, // 28..31: depth
    0,              // 32
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, // 33..52: the machine
    45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, // 53..72
    66, 67, 68, 69, 70, 71, 72, 73, 74, 79, // 73..82: filter, filter envelope, base, width, key tracking
    76, 77, 75, 80, 81, 82, 83, 84, 85, 88, // 83..92: reset and routing, amp envelope
    86, 87, 89, 90, 91, 92, 94, 93, 95, 96, // 93..102: sends, pan, volume, amp mode, portamento
    97, 98, 78, 99,                         // 103..106: reductions, routing, overdrive
};

// Two upper bounds apply: count narrows the range for a shorter record, and the map's own size
// still holds if a caller passes a larger count. Word 83 gives slot 76 with the default count but
// 0 with the MIDI count of 73.
int slotOfStoredWord(int storedWord, int count)
{
    if (storedWord < 0 || storedWord >= count || storedWord >= kMappedStoredWords)
        return 0;
    return storedWordSlotMap[static_cast<size_t>(storedWord)];
}

namespace
{
// The LFO 1..3 destination slots, whose values hold a stored word index in
// their high byte.
constexpr int kLfoDestinationSlots[3] = {4, 12, 20};
// Stored in a 32-bit word as 0x0000FFFF: the constant is a positive int, so the upper half stays
// clear.
constexpr int kFxRoutingDefault = 0xFFFF;
constexpr uint8_t kDefaultUnison = 0x81; // one voice, the flag set
constexpr uint8_t kDefaultUnisonSpread = 0x20;
constexpr uint8_t kUnisonCountBits = 0x7F;
constexpr uint8_t kUnisonFlag = 0x80;
// The largest signed 32-bit value. No int8_t or uint8_t field can exceed it, so a check given this
// maximum tests only the minimum.
constexpr int64_t kNoMaximum = 0x7FFFFFFF;

// The effect block's stored words and the slots they go to.
struct FxWordRun
{
    int firstWord;
    int firstSlot;
    int count;
};
// Words 0..45 are covered without a gap, but their slots are not in order: word 5 goes to slot 25
// + 4 = 29, word 36 to slot 68, and word 37 back to slot 60.
constexpr FxWordRun kFxWordRuns[] = {
    {0, 0, 1},   // the block's first value
    {1, 25, 35}, // chorus, delay, reverb, external input
    {36, 68, 1}, // master overdrive
    {37, 60, 8}, // compressor
    {45, 69, 1}, // pattern volume
};

using foundation::checkedAs;

// Where this model's sounds' ranges and names differ from the related
// models'.
constexpr foundation::SoundLimits kSoundLimits{
    .highestMachineType = 4, .lowestPlayMode = 0, .defaultPlayMode = 0, .highestArpNoteLength = kNoMaximum};
// Pointers to members let the shared sound readers reach these fields under this model's names.
constexpr foundation::SoundRecordNames<SoundRecord> kSoundNames{
    &SoundRecord::pitchbendDepth, &SoundRecord::monoNotePriority, &SoundRecord::arpLength};

// An empty stored name is replaced by the fallback. strncpy fills the rest of the kNameLength
// bytes with zeros, so a fallback shorter than 16 characters ends up terminated.
void readName(char* destination, const char* stored, const char* fallback)
{
    foundation::readStoredName(destination, stored);
    if (destination[0] == '\0')
        std::strncpy(destination, fallback, kNameLength);
}

// A stored destination value: the slot of the stored word index in its high
// byte, x 256.
void translateLfoDestinations(int16_t* values, int count)
{
    // Run this once, after the words have reached their slots: a second run would take the
    // resulting slot for a word index. 0x2100 holds word 33, which names slot 25, so the value
    // becomes 25 * 256 = 0x1900. The low byte is dropped, and a negative value gives 0.
    for (int slot : kLfoDestinationSlots)
        values[slot] = static_cast<int16_t>(slotOfStoredWord(values[slot] >> 8, count) * 256);
}
} // namespace

namespace Ferrowane
{
bool Serializer::readSound(SoundRecord* d, const soundStorage_v2_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    // Checked before the first write, so a sound of the wrong version leaves the destination as it
    // was.
    if (! foundation::atReadersVersion("readSound", s->version, kCurrentSoundVersion))
        return false;
    d->tags = s->tags;
    readName(d->name, s->name, "SOUND");

    // Slots 65 and 100 have no stored word, so this is what sets them to 0.
    std::memset(d->values, 0, sizeof d->values);
    // In word order: the unused words all land on slot 0, word 32 last.
    for (int j = 0; j < kMappedStoredWords; ++j)
        d->values[storedWordSlotMap[static_cast<size_t>(j)]] = static_cast<int16_t>(s->params[j]);
    translateLfoDestinations(d->values, kMappedStoredWords);

    foundation::readSoundSetup(*d, s->setupParameters, kSoundLimits, kSoundNames);
    // The lambda supplies the default count of 107; a plain function pointer would lose the
    // default argument.
    foundation::readModulationSlots(d->modulation, s->modulation, [](int code) { return slotOfStoredWord(code); });
    foundation::readPlaySettings(*d, s->playParameters, kSoundLimits, kSoundNames);
    foundation::readArpeggiator(*d, s->arp, kSoundLimits, kSoundNames);
    return true;
}

// Only slots 0..64 are written, from words 0..72. Slots 65..100 keep what the destination held, so
// a caller that needs known values there must fill it first, for instance with
// makeDefaultMidiSetup.
bool Serializer::read(MidiSetupRecord* d, const midiSetupStorage_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    const midiSetupStorage_t setup = *s;
    if (! foundation::midiSetupIsCurrent(setup, kCurrentMidiSetupVersion, kStorageMagicHead, kStorageMagicTail))
        return false;
    d->setupWord = setup.tags;
    readName(d->name, setup.name, "MIDI");
    // The values no stored word names are kept.
    for (int j = 0; j < kMidiMappedStoredWords; ++j)
        d->values[storedWordSlotMap[static_cast<size_t>(j)]] = static_cast<int16_t>(setup.values[j]);
    translateLfoDestinations(d->values, kMidiMappedStoredWords);
    // Joins the two halves: low 0x1234 and high 0x0001 give 0x00011234. Widening before the shift
    // keeps the arithmetic unsigned.
    d->controllerWord = uint32_t{setup.wordLow} | (uint32_t{setup.wordHigh} << 16);
    // The defaults go in first, so a stored label that starts with a zero byte leaves its default
    // standing. A stored label is copied as all 5 bytes, with no terminator added.
    foundation::writeDefaultMidiLabels(d->labels);
    for (int i = 0; i < kMidiLabels; ++i)
        if (setup.labels[i][0] != '\0')
            std::memcpy(d->labels[i], setup.labels[i], kMidiLabelLength);
    return true;
}

bool Serializer::readFxParams(FxParamsRecord* d, const fxParamsStorage_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    const fxParamsStorage_t fx = *s;
    if (! foundation::atReadersVersion("readFxParams", fx.version, kCurrentFxVersion))
        return false;
    // Slots 1..24 and 70..100 are in no run and keep what the destination held.
    for (const FxWordRun& run : kFxWordRuns)
        for (int k = 0; k < run.count; ++k)
            d->values[run.firstSlot + k] = static_cast<int16_t>(fx.values[run.firstWord + k]);
    d->routingWord = fx.word;
    return true;
}

// There is no version to check, so only a null argument fails. Each track is copied before its
// fields are written, so source and destination may be the same block. The spare byte of each
// track is not written.
bool Serializer::readVoiceConfig(voiceConfigStorage_t* d, const voiceConfigStorage_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    d->voiceSteal = checkedAs<int8_t>(s->voiceSteal, "src->voiceSteal", 0, 3, 0);
    for (int t = 0; t < kTracks; ++t)
    {
        const voicePerTrackStorage_t stored = s->voicePerTrack[t];
        voicePerTrackStorage_t& voices = d->voicePerTrack[t];
        voices.lockedVoices = checkedAs<int8_t>(stored.lockedVoices, "src->voicePerTrack[i].lockedVoices", 0, 16, 0);
        // The count is checked without its flag, which is put back afterwards: 0x83 stays 0x83
        // (three voices), while 0x80 has a count of 0, which is replaced by 1 and gives 0x81.
        const auto count = checkedAs<uint8_t>(stored.unison & kUnisonCountBits, "src->voicePerTrack[i].unison & 0x7f",
                                              1, 15, 1);
        voices.unison = static_cast<uint8_t>(count | (stored.unison & kUnisonFlag));
        voices.unisonSpread =
            checkedAs<int8_t>(stored.unisonSpread, "src->voicePerTrack[i].unisonSpread", 0, kNoMaximum, 0);
        voices.voice_reuse = checkedAs<int8_t>(stored.voice_reuse, "src->voicePerTrack[i].voice_reuse", 0, 1, 0);
    }
    return true;
}

bool Serializer::readKit(KitRecord* d, const kitStorage_v3_t* s, const SlotDefaults& defaults)
{
    if (d == nullptr || s == nullptr)
        return false;
    // Nothing is written before this check, so a kit that fails it leaves the destination
    // untouched.
    if (! foundation::kitIsCurrent(*s, kCurrentKitVersion, kStorageMagicTail))
        return false;
    const kitHeaderStorage_t header = s->header;
    readName(d->name, header.name, "KIT");
    foundation::readTrackLevels(d->trackLevel, header);
    foundation::readKitTracks<Serializer>(
        *d, *s, defaults, [](MidiSetupRecord* setup, const midiSetupStorage_t* stored) { return read(setup, stored); },
        d->trackMuteFromMainMask, d->trackMuteFromFxMask);
    d->kitWordA = s->kitWordA;
    d->kitWordB = s->kitWordB;
    // Copied value by value, because the array starts at the odd offset 10345 of a packed record
    // and its elements are unaligned.
    for (int k = 0; k < kKitWords; ++k)
        d->kitWords[k] = s->kitWords[k];
    if (! readVoiceConfig(&d->voiceConfig, &s->voiceConfig))
        makeDefaultVoiceConfig(&d->voiceConfig);
    return true;
}

bool Serializer::readSettings(quillon2::Ferrowane::settings_t* d, const projectSettingsStorage_v1_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    // The record goes over as raw bytes with its size, and the format's table says where each
    // field lies. A new setting is therefore added as a row there, not here.
    return quillon2::readSettingsRecord(d, reinterpret_cast<const uint8_t*>(s), sizeof *s,
                                        marrowin2SettingsFormat());
}

void Serializer::makeDefaultSound(SoundRecord* sound, int machineType, int filterType, const SlotDefaults& defaults)
{
    if (sound == nullptr)
        return;
    // The same machine and filter types go to the shared start and to the slot defaults below.
    // They must agree, since slots 25..64 and 66..68 take their meaning from those types.
    foundation::startDefaultSound(*sound, machineType, filterType, kSoundLimits, kSoundNames);
    for (int slot = 0; slot < kSlots; ++slot)
        sound->values[slot] = defaults.soundDefault(slot, machineType, filterType);
}

void Serializer::makeDefaultFxParams(FxParamsRecord* fx, const SlotDefaults& defaults)
{
    if (fx == nullptr)
        return;
    for (int slot = 0; slot < kSlots; ++slot)
        fx->values[slot] = defaults.fxDefault(slot);
    fx->routingWord = kFxRoutingDefault;
}

void Serializer::makeDefaultMidiSetup(MidiSetupRecord* setup, const SlotDefaults& defaults)
{
    if (setup == nullptr)
        return;
    setup->setupWord = 0;
    // The name stays empty here; the "MIDI" fallback is applied only when a stored setup is read.
    std::memset(setup->name, 0, sizeof setup->name);
    for (int slot = 0; slot < kSlots; ++slot)
        setup->values[slot] = defaults.midiDefault(slot);
    setup->controllerWord = 0;
    foundation::writeDefaultMidiLabels(setup->labels);
}

// The spread starts at 32 here, whereas readVoiceConfig replaces an out-of-range spread with 0.
void Serializer::makeDefaultVoiceConfig(voiceConfigStorage_t* config)
{
    if (config == nullptr)
        return;
    config->voiceSteal = 0;
    // Each track's fifth byte is left as it was.
    for (auto& voices : config->voicePerTrack)
    {
        voices.lockedVoices = 0;
        voices.unison = kDefaultUnison;
        voices.unisonSpread = kDefaultUnisonSpread;
        voices.voice_reuse = 0;
    }
}
} // namespace Ferrowane
} // namespace linqora::marrowin2
