/*
 * Turns stored records, already in host byte order, into the host records the rest of the model
 * works with. Each reader rejects null arguments and a wrong version before its first write, so a
 * failed call leaves the destination untouched. Parameter words then move from stored order to
 * device-number order through the tables below, and LFO destinations are translated afterwards
 * through the same tables. The kit reader runs the sound, FX and MIDI readers for its parts and
 * calls the matching default maker for a part that fails. All functions are static and keep no
 * state between calls.
 */
#include "models/quillon/model/data/Serializer.h"

#include "models/quillon/model/data/StorageChecks.h"
#include "foundation/ModulationSlots.h"

#include <cstdio>
#include <cstring>

namespace linqora::quillon
{
using namespace Quillon;

// A permutation of 0..45, so each of these devices gets exactly one stored word. Positions 1 to 15
// alternate between devices 1..8 and 9..15: position 7 gives device 4 and position 8 gives device
// 12. From position 37 on the devices run one ahead (37 gives 38), and device 37 comes last, at
// position 45.
const std::array<uint8_t, 46> soundDestinationTable = {
    0,  1,  9,  2,  10, 3,  11, 4,  12, 5,  13, 6,  14, 7,  15, 8,  16, 17, 18, 19, 20, 21, 22,
    23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 38, 39, 40, 41, 42, 43, 44, 45, 37};

// Interleaved like the sound table up to position 15; from 16 on, position and device number are
// equal.
const std::array<uint8_t, 41> midiDestinationTable = {0,  1,  9,  2,  10, 3,  11, 4,  12, 5,  13, 6,  14, 7,
                                                      15, 8,  16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                                      28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};

// Positions 28 and 29 are crossed: they give devices 45 and 44. Devices 1..16 and 52 have no
// position here.
const std::array<uint8_t, 36> fxWordTable = {0,  17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                             28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
                                             40, 41, 42, 43, 45, 44, 46, 47, 48, 49, 50, 51};

// Codes 9 to 24 map to code + 8 and codes 25 to 32 to code + 12, so 33..36 are never produced:
// code 24 gives 32, code 25 gives 37.
const std::array<uint8_t, 33> soundVersion0DestinationTable = {0,  1,  3,  5,  7,  9,  11, 13, 15, 17, 18,
                                                               19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                                               30, 31, 32, 37, 38, 39, 40, 41, 42, 43, 44};

// Differs from the sound table only from code 25 on: here code + 8 holds from 9 to the end, so
// code 25 gives 33.
const std::array<uint8_t, 33> midiVersion0DestinationTable = {0,  1,  3,  5,  7,  9,  11, 13, 15, 17, 18,
                                                              19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                                              30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};

namespace
{
// These two devices hold destinations, not plain values, so their words need convertLfoDestination
// after being placed.
constexpr int kLfo1DestinationDevice = 4;
constexpr int kLfo2DestinationDevice = 12;
constexpr int kSampleSlotDevice = 20;
constexpr int kSoundStoredValues = 46;
// On the x 256 scale: the maximum is 127 x 256 and the default 100 x 256.
constexpr int kMaximumLevel = 0x7F00;
constexpr int kDefaultLevel = 0x6400;

// Returns true when the reader must stop. The test is for equality, so an older version is refused
// just like a newer one and has to be upgraded before it is read.
bool wrongVersion(const char* reader, uint32_t version, uint32_t expected)
{
    if (version == expected)
        return false;
    reportWrongVersion(reader, version);
    return true;
}

int checked(int value, const char* name, int minimum, int maximum, int replacement)
{
    return checkedRange(value, name, minimum, maximum, replacement);
}

// Names with an index, as "src->trackLevel[3]".
int checkedAt(int value, const char* field, int index, int minimum, int maximum, int replacement)
{
    // The text only has to live until checkedRange returns. snprintf cuts a longer name off
    // instead of overrunning the buffer.
    char name[64];
    std::snprintf(name, sizeof name, "src->%s[%d]", field, index);
    return checkedRange(value, name, minimum, maximum, replacement);
}
} // namespace

int lookUpDestination(std::span<const uint8_t> table, int position)
{
    // The sign is tested first because a negative position cast to size_t would become a huge
    // index.
    if (position < 0 || static_cast<size_t>(position) >= table.size())
        return 0;
    return table[static_cast<size_t>(position)];
}

// Position in, device out, so it must run exactly once per word; a second pass would take the
// device number for a position. With the sound table 0x0700 is position 7, device 4, and becomes
// 0x0400. The low byte is dropped.
uint16_t convertLfoDestination(uint16_t stored, std::span<const uint8_t> table)
{
    // The signed cast makes high bytes 0x80..0xFF negative, which the lookup turns into device 0.
    const int position = static_cast<int8_t>(stored >> 8);
    return static_cast<uint16_t>(lookUpDestination(table, position) * 256);
}

bool Serializer::readSettings(SettingsRecord* d, const projectSettingsStorage_v7_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (wrongVersion("readSettings", s->version, kCurrentSettingsVersion))
        return false;

    // A bad value takes its default, not the nearest limit: a tempo of 40000 becomes 14400, not
    // 36000.
    d->globalTempo = checked(s->globalTempo, "src->globalTempo", 3600, 36000, 14400);
    d->patternTempoEnabled = checked(s->patternTempoEnabled, "src->patternTempoEnabled", 0, 1, 1);
    d->activeTrack = checked(s->activeTrack, "src->activeTrack", 0, 15, 0);
    d->activeParamPage = checked(s->activeParamPage, "src->activeParamPage", 0, 7, 0);
    d->activeScalePage = checked(s->activeScalePage, "src->activeScalePage", 0, 3, 0);
    d->activeBank = checked(s->activeBank, "src->activeBank", 0, 7, 0);
    // With no upper limit only a negative value is replaced; the stored int8_t cannot exceed 127
    // anyway.
    d->activePattern = checked(s->activePattern, "src->activePattern", 0, kNoMaximum, 0);
    // Taken unchecked, since any bit pattern is accepted. The stored field is signed, so a set top
    // bit extends into the upper half of the host's 32-bit mask.
    d->trackMuteMask = s->trackMuteMask;
    // The stored record has no solo field, so reading settings clears any solo mask the
    // destination held.
    d->trackSoloMask = 0;
    d->activeSong = checked(s->activeSong, "src->activeSong", 0, 15, 0);
    d->songMode = checked(s->songMode, "src->songMode", 0, 2, 0);
    d->keyboardActive = checked(s->keyboardActive, "src->keyboardActive", 0, 1, 0);
    d->midiTurboSpeed = checked(s->midiTurboSpeed, "src->midiTurboSpeed", 0, 11, 0);
    d->clickEnabled = checked(s->clickEnabled, "src->clickEnabled", 0, 1, 0);
    d->clickNumerator = checked(s->clickNumerator, "src->clickNumerator", 0, 15, 3);
    d->clickDenominator = checked(s->clickDenominator, "src->clickDenominator", 0, 4, 2);
    d->clickPreroll = checked(s->clickPreroll, "src->clickPreroll", 0, 16, 0);
    d->clickVolume = checked(s->clickVolume, "src->clickVolume", 0, kNoMaximum, 64);
    d->clickTonalEnabled = checked(s->clickTonalEnabled, "src->clickTonalEnabled", 0, 1, 0);
    d->clickPitch = checked(s->clickPitch, "src->clickPitch", 0, kNoMaximum, 64);
    d->midiAutoChannel = checked(s->midiAutoChannel, "src->midiAutoChannel", -1, 15, 9);
    // The replacement depends on the index: entries 0..7 fall back to their own number, entries
    // 8..15 to -1.
    for (int i = 0; i < 16; ++i)
        d->midiChannel[i] = checkedAt(s->midiChannel[i], "midiChannel", i, -1, 15, i < 8 ? i : -1);
    d->midiChannelFxTrack = checked(s->midiChannelFxTrack, "src->midiChannel[FX_TRACK]", -1, 15, 8);
    d->midiProgramChangeRxChannel =
        checked(s->midiProgramChangeRxChannel, "src->midiProgramChangeRxChannel", -1, 15, -1);
    d->midiProgramChangeTxChannel =
        checked(s->midiProgramChangeTxChannel, "src->midiProgramChangeTxChannel", -1, 15, -1);
    d->midiOutPortCfg = checked(s->midiOutPortCfg, "src->midiOutPortCfg", 0, 2, 0);
    d->midiThruPortCfg = checked(s->midiThruPortCfg, "src->midiThruPortCfg", 0, 2, 0);
    d->midiInputFilter = checked(s->midiInputFilter, "src->midiInputFilter", 0, 3, 3);
    d->midiOutputFilter = checked(s->midiOutputFilter, "src->midiOutputFilter", 0, 3, 1);
    d->midiEncoderOutputType = checked(s->midiEncoderOutputType, "src->midiEncoderOutputType", 0, 1, 0);
    d->midiSyncIn = checked(s->midiSyncIn, "src->midiSyncIn", 0, 1, 1);
    d->midiSyncOut = checked(s->midiSyncOut, "src->midiSyncOut", 0, 1, 0);
    d->midiTransportIn = checked(s->midiTransportIn, "src->midiTransportIn", 0, 1, 1);
    d->midiTransportOut = checked(s->midiTransportOut, "src->midiTransportOut", 0, 1, 0);
    d->midiProgramChangeIn = checked(s->midiProgramChangeIn, "src->midiProgramChangeIn", 0, 1, 0);
    d->midiProgramChangeOut = checked(s->midiProgramChangeOut, "src->midiProgramChangeOut", 0, 1, 0);
    d->midiNoteInputEnabled = checked(s->midiNoteInputEnabled, "src->midiNoteInputEnabled", 0, 1, 1);
    d->midiParamInputEnabled = checked(s->midiParamInputEnabled, "src->midiParamInputEnabled", 0, 1, 1);
    d->midiNoteOutputConf = checked(s->midiNoteOutputConf, "src->midiNoteOutputConf", 0, 2, 1);
    d->midiEncoderOutputConf = checked(s->midiEncoderOutputConf, "src->midiEncoderOutputConf", 0, 2, 1);
    d->midiMuteOutputConf = checked(s->midiMuteOutputConf, "src->midiMuteOutputConf", 0, 2, 1);
    d->midiOutputToTrkChannel = checked(s->midiOutputToTrkChannel, "src->midiOutputToTrkChannel", 0, 1, 0);
    d->quantizedLiveRecord = checked(s->quantizedLiveRecord, "src->quantizedLiveRecord", 0, 1, 0);
    d->stepRecordMode = checked(s->stepRecordMode, "src->stepRecordMode", 0, 1, 0);
    // Copied whole without range checks; both sides are arrays of the same packed type, so the
    // sizes agree.
    std::memcpy(d->sampleSlots, s->sampleSlots, sizeof d->sampleSlots);
    d->samplerSource = checked(s->samplerSource, "src->samplerSource", 0, 16, 2);
    d->samplerThreshold = checked(s->samplerThreshold, "src->samplerThreshold", 0, kNoMaximum, 0);
    d->samplerMonitor = checked(s->samplerMonitor, "src->samplerMonitor", 0, 1, 0);
    d->samplerRecLenLog2 = checked(s->samplerRecLenLog2, "src->samplerRecLenLog2", 0, 8, 8);
    // One byte holds two settings: 0x12 gives prePostMode 1 and internalOutputMode 2. Read as
    // signed, a byte from 0x80 up gives a negative upper half, which the minimum of 0 rejects.
    const int8_t prePost = static_cast<int8_t>(s->pre_post_and_internal_output_mode);
    d->prePostMode = checked(prePost >> 4, "src->pre_post_and_internal_output_mode >> 4", 0, 1, 0);
    // The masked value is 0..15 and cannot be negative, so only the upper limit is tested; 3..15
    // become 1.
    d->internalOutputMode =
        checked(prePost & 15, "src->pre_post_and_internal_output_mode & 15", kNoMinimum, 2, 1);
    d->usbToMainVolume = checked(s->usb_to_main_volume, "src->usb_to_main_volume", 0, 3, 0);
    // The limits are bit widths: 1023 allows ten mask bits and 511 below allows nine.
    d->trackMuteFromMainMask = checked(s->track_mute_from_main_mask, "src->track_mute_from_main_mask", 0, 1023, 0);
    d->trackMuteFromFxMask = checked(s->track_mute_from_fx_mask, "src->track_mute_from_fx_mask", 0, 511, 0);
    d->globalModeMask = checked(s->globalLevels, "src->globalLevels", 0, 31, 0);
    // The stored level is signed, so a word of 0x8000 or more reads as negative and gets the
    // default. After the check the value fits uint16_t without loss.
    for (int i = 0; i < kTracks; ++i)
        d->trackLevels[i] =
            static_cast<uint16_t>(checkedAt(s->trackLevel[i], "trackLevel", i, 0, kMaximumLevel, kDefaultLevel));
    std::memcpy(d->inputFx, s->inputFx, sizeof d->inputFx);
    std::memcpy(d->compressorFx, s->compressorFx, sizeof d->compressorFx);
    std::memcpy(d->delayFx, s->delayFx, sizeof d->delayFx);
    std::memcpy(d->reverbFx, s->reverbFx, sizeof d->reverbFx);
    return true;
}

bool Serializer::readSound(SoundRecord* d, const soundStorageContainer_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    // The container is viewed as the current layout whatever it holds; the version test in the
    // other overload decides whether that view is valid.
    return readSound(d, &s->v3);
}

bool Serializer::readSound(SoundRecord* d, const soundStorage_v3_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (wrongVersion("readSound", s->version, kCurrentSoundVersion))
        return false;

    d->tags = s->tags;
    readStoredName(d->name, s->name, "SOUND");
    // The table covers devices 0..45 only; clearing first gives 46..52 a defined 0 instead of
    // leftovers from an earlier read.
    for (int device = 0; device < kDeviceParameters; ++device)
        d->values[device] = 0;
    // Stored words 46 and 47 are not read. The values themselves are taken without a range check.
    for (int word = 0; word < kSoundStoredValues; ++word)
        d->values[soundDestinationTable[static_cast<size_t>(word)]] = s->words[word];
    // Has to follow the loop above, because both words are picked by device number and are in
    // place only once all words have been spread.
    d->values[kLfo1DestinationDevice] = convertLfoDestination(d->values[kLfo1DestinationDevice], soundDestinationTable);
    d->values[kLfo2DestinationDevice] = convertLfoDestination(d->values[kLfo2DestinationDevice], soundDestinationTable);

    d->machineType = static_cast<int8_t>(checked(s->machineType, "src->setupParameters.machineType", -1, 3, 0));
    d->velocityVolMode =
        static_cast<int8_t>(checked(s->velocityVolMode, "src->setupParameters.velocityVolMode", 0, 1, 1));
    d->envResetMask = static_cast<uint8_t>(checked(s->envResetMask, "src->setupParameters.envResetMask", 0, 3, 0));

    // The slots go through local arrays, so the conversion gets properly aligned storage and not a
    // pointer into the packed record.
    modulationStorage_t modulation[4];
    std::memcpy(modulation, s->modulation, sizeof modulation);
    ModulationSlot slots[4];
    foundation::convertModulationSlots(slots, modulation, soundDestinationTable);
    std::memcpy(d->modulation, slots, sizeof slots);

    // The stored reference counts only when the word of device 20 is not 0. Otherwise it is
    // replaced by -1, 0, 0, 0, the same pattern makeDefaultSound leaves, so stale stored words do
    // not get through.
    if (d->values[kSampleSlotDevice] != 0)
        for (int w = 0; w < 4; ++w)
            d->sampleReference[w] = static_cast<int32_t>(s->sampleReference[w]);
    else
    {
        d->sampleReference[0] = -1;
        d->sampleReference[1] = d->sampleReference[2] = d->sampleReference[3] = 0;
    }
    return true;
}

bool Serializer::readFxParams(FxRecord* d, const fxSetupStorageContainer_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    return readFxParams(d, &s->v3);
}

bool Serializer::readFxParams(FxRecord* d, const fxSetupStorage_v3_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (wrongVersion("readFxParams", s->version, kCurrentFxVersion))
        return false;
    // Devices without an FX word, 1..16 and 52, keep this 0.
    for (int device = 0; device < kDeviceParameters; ++device)
        d->values[device] = 0;
    for (size_t word = 0; word < fxWordTable.size(); ++word)
        d->values[fxWordTable[word]] = s->words[word];
    return true;
}

bool Serializer::readMidiSetup(MidiSetupRecord* d, const midiSetupStorage_v1_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (wrongVersion("readMidiSetup", s->version, kCurrentMidiSetupVersion))
        return false;
    for (int device = 0; device < kDeviceParameters; ++device)
        d->values[device] = 0;
    for (size_t word = 0; word < midiDestinationTable.size(); ++word)
        d->values[midiDestinationTable[word]] = s->words[word];
    // Only device 4 is translated here. The word of device 12 stays as stored, unlike in
    // readSound.
    d->values[kLfo1DestinationDevice] = convertLfoDestination(d->values[kLfo1DestinationDevice], midiDestinationTable);
    // Widened from 16 bits with its sign and not range-checked.
    d->value = s->value;
    return true;
}

bool Serializer::readKit(KitRecord* d, const kitStorageContainer_t* s, const StorageDefaults& defaults)
{
    if (d == nullptr || s == nullptr)
        return false;
    return readKit(d, &s->v10, defaults);
}

// Once the kit's own version is accepted the result is always true, since each part that fails is
// filled with defaults. Parts are judged separately: one bad sound leaves the other seven as
// stored.
bool Serializer::readKit(KitRecord* d, const kitStorage_v10_t* s, const StorageDefaults& defaults)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (wrongVersion("readKit", s->version, kCurrentKitVersion))
        return false;

    readStoredName(d->name, s->name, "KIT");
    for (int i = 0; i < kTracks; ++i)
        d->trackLevels[i] =
            static_cast<uint16_t>(checkedAt(s->trackLevel[i], "trackLevel", i, 0, kMaximumLevel, kDefaultLevel));
    for (int t = 0; t < kTracks; ++t)
        if (! readSound(&d->sounds[t], &s->sounds[t].v3))
            makeDefaultSound(&d->sounds[t], 0, defaults);
    if (! readFxParams(&d->fx, &s->fx.v3))
        makeDefaultFx(&d->fx, defaults);
    for (int t = 0; t < kTracks; ++t)
        if (! readMidiSetup(&d->midi[t], &s->midi[t].v1))
            makeDefaultMidiSetup(&d->midi[t], defaults);
    // Unlike in the settings, -1 is a legal value here and also the replacement, so it must not be
    // treated as out of range.
    d->trackMuteFromMainMask = static_cast<int16_t>(
        checked(s->track_mute_from_main_mask, "src->track_mute_from_main_mask", -1, 1023, -1));
    d->trackMuteFromFxMask =
        static_cast<int16_t>(checked(s->track_mute_from_fx_mask, "src->track_mute_from_fx_mask", -1, 511, -1));
    return true;
}

// Accepts a null sound by doing nothing. The clearing must come first: it supplies the empty name,
// the zero tags and envelope mask, and the last three sample reference words.
void Serializer::makeDefaultSound(SoundRecord* sound, int machineType, const StorageDefaults& defaults)
{
    if (sound == nullptr)
        return;
    std::memset(sound, 0, sizeof *sound);
    sound->machineType = static_cast<int8_t>(machineType);
    sound->velocityVolMode = 1;
    // Guards the array index: types 0..3 have their own defaults, and another value, such as -1,
    // takes the set without a machine.
    const auto& values = machineType >= 0 && machineType < 4 ? defaults.sound[static_cast<size_t>(machineType)]
                                                              : defaults.soundWithoutMachine;
    // The defaults are already ordered by device number, so no destination table is applied.
    for (int device = 0; device < kDeviceParameters; ++device)
        sound->values[device] = values[static_cast<size_t>(device)];
    sound->sampleReference[0] = -1;
    // Slots 1 and 2 start with destinations 26 and 27; the other fields of all four slots are
    // zero.
    const uint8_t destinations[4] = {0, 26, 27, 0};
    for (int i = 0; i < 4; ++i)
    {
        ModulationSlot slot{};
        slot.destination = destinations[i];
        std::memcpy(&sound->modulation[i], &slot, sizeof slot);
    }
}

// Writes all 53 values, so the record needs no clearing beforehand.
void Serializer::makeDefaultFx(FxRecord* fx, const StorageDefaults& defaults)
{
    if (fx == nullptr)
        return;
    for (int device = 0; device < kDeviceParameters; ++device)
        fx->values[device] = defaults.fx[static_cast<size_t>(device)];
}

void Serializer::makeDefaultMidiSetup(MidiSetupRecord* setup, const StorageDefaults& defaults)
{
    if (setup == nullptr)
        return;
    for (int device = 0; device < kDeviceParameters; ++device)
        setup->values[device] = defaults.midi[static_cast<size_t>(device)];
    setup->value = 0;
}
} // namespace linqora::quillon
