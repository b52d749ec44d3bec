#pragma once

// The Quillon's stored records as the unit lays them out (packed, every size
// and key offset asserted), their containers for any version, and the plain
// host records the readers produce.
//
// A sound, FX or MIDI setup record holds its parameter values as 48 words in
// the unit's stored order; the destination tables (Serializer.h) give each
// stored position its device number. Every layout of a kind has the same size
// in every version, so a container is the current layout over raw bytes.

#include "foundation/ModulationSlots.h"
#include "foundation/SettingsRecordFields.h"

#include <cstddef>
#include <cstdint>

namespace linqora::quillon::Quillon
{
constexpr int kDeviceParameters = 53;
constexpr int kStoredWords = 48;
constexpr int kTracks = 8;
constexpr int kSettingsSampleSlots = 128;

constexpr uint32_t kCurrentKitVersion = 10;
constexpr uint32_t kCurrentSoundVersion = 3;
constexpr uint32_t kCurrentFxVersion = 3;
constexpr uint32_t kCurrentMidiSetupVersion = 1;
constexpr uint32_t kCurrentSettingsVersion = 7;

using modulationStorage_t = foundation::modulationStorage_t;
using ModulationSlot = foundation::ModulationSlot;

#pragma pack(push, 1)

struct soundStorage_v3_t
{
    uint32_t head;            // not read
    uint32_t version;         // 0x04
    uint32_t tags;            // 0x08
    char name[16];            // 0x0C
    uint16_t words[kStoredWords]; // 0x1C..0x7B: 46 stored values, then 2 not read
    int8_t machineType;       // 0x7C
    int8_t velocityVolMode;   // 0x7D
    int8_t envResetMask;      // 0x7E
    uint8_t notRead[5];       // 0x7F
    uint32_t sampleReference[4]; // 0x84
    modulationStorage_t modulation[4]; // 0x94
    uint32_t tail;            // 0x9C
};

union soundStorageContainer_t
{
    soundStorage_v3_t v3;
    uint8_t bytes[160];
};

struct fxSetupStorage_v3_t
{
    uint32_t version;
    uint16_t words[kStoredWords]; // 0x04..0x63
    uint8_t tail[8];              // 0x64
};

union fxSetupStorageContainer_t
{
    fxSetupStorage_v3_t v3;
    uint8_t bytes[108];
};

struct midiSetupStorage_v1_t
{
    uint32_t version;
    uint16_t words[kStoredWords]; // 0x04..0x63
    int16_t value;                // 0x64
    uint8_t tail[6];              // 0x66
};

union midiSetupStorageContainer_t
{
    midiSetupStorage_v1_t v1;
    uint8_t bytes[108];
};

struct kitStorage_v10_t
{
    uint32_t version;
    char name[16];                          // 0x004
    int16_t trackLevel[kTracks];            // 0x014
    soundStorageContainer_t sounds[kTracks]; // 0x024
    fxSetupStorageContainer_t fx;           // 0x524
    midiSetupStorageContainer_t midi[kTracks]; // 0x590
    int16_t track_mute_from_main_mask;      // 0x8F0
    int16_t track_mute_from_fx_mask;        // 0x8F2
    uint8_t tail[268];                      // 0x8F4
};

union kitStorageContainer_t
{
    kitStorage_v10_t v10;
    uint8_t bytes[2560];
};

struct settingsSampleSlot_t
{
    uint32_t words[4]; // first word, sample file hash, sample file size, fourth word
};

struct projectSettingsStorage_v7_t
{
    uint32_t version;              // 0x000
    uint16_t globalTempo;          // 0x004
    int8_t patternTempoEnabled;    // 0x006
    int8_t activeTrack;
    int8_t activeParamPage;
    int8_t activeScalePage;
    int8_t activeBank;             // 0x00A
    int8_t activePattern;
    int16_t trackMuteMask;         // 0x00C
    uint16_t notRead0E;
    int8_t midiTurboSpeed;         // 0x010
    uint8_t notRead11;
    LINQORA_CLICK_FIELDS(int8_t);  // 0x012..0x018
    int8_t midiAutoChannel;        // 0x019
    int8_t midiChannel[16];        // 0x01A
    int8_t midiChannelFxTrack;     // 0x02A
    int8_t midiProgramChangeRxChannel;
    int8_t midiProgramChangeTxChannel;
    LINQORA_MIDI_PORT_FIELDS(int8_t); // 0x02D..0x039
    uint8_t notRead3A[2];
    int8_t midiNoteOutputConf;     // 0x03C
    uint8_t notRead3D;
    int8_t midiEncoderOutputConf;  // 0x03E
    int8_t midiMuteOutputConf;
    int8_t midiOutputToTrkChannel; // 0x040
    uint8_t notRead41;
    int8_t quantizedLiveRecord;    // 0x042
    int8_t samplerSource;
    int8_t samplerThreshold;
    int8_t samplerMonitor;         // 0x045
    settingsSampleSlot_t sampleSlots[kSettingsSampleSlots]; // 0x046
    uint8_t pre_post_and_internal_output_mode; // 0x846
    int8_t usb_to_main_volume;
    int16_t track_mute_from_main_mask; // 0x848
    int16_t track_mute_from_fx_mask;   // 0x84A
    int8_t stepRecordMode;         // 0x84C
    int8_t globalLevels;
    int16_t trackLevel[kTracks];   // 0x84E
    uint16_t inputFx[10];          // 0x85E, devices 43..52
    uint16_t compressorFx[10];     // 0x872, devices 33..42
    uint16_t delayFx[8];           // 0x886, devices 17..24
    uint16_t reverbFx[8];          // 0x896, devices 25..32
    int8_t activeSong;             // 0x8A6
    int8_t songMode;
    int8_t keyboardActive;
    int8_t samplerRecLenLog2;      // 0x8A9
    uint8_t notRead8AA[342];
};

// What the Sound object sends when a sound's name or setup values change.
struct LqAsyncSoundSetupData
{
    uint16_t track;            // 0
    uint32_t tags;             // 2
    char name[16];             // 6
    uint8_t machineType;       // 22
    uint8_t velocityVolMode;   // 23
    uint8_t envResetMask;      // 24: bit 0 amp, bit 1 filter envelope restart
    uint32_t sampleReference[4]; // 25: 0, sample file hash, sample file size, 0
    uint8_t zero[8];           // 41
};

#pragma pack(pop)

static_assert(sizeof(modulationStorage_t) == 2);
static_assert(sizeof(soundStorage_v3_t) == 160 && sizeof(soundStorageContainer_t) == 160);
static_assert(offsetof(soundStorage_v3_t, words) == 0x1C && offsetof(soundStorage_v3_t, machineType) == 0x7C);
static_assert(offsetof(soundStorage_v3_t, sampleReference) == 0x84 && offsetof(soundStorage_v3_t, tail) == 0x9C);
static_assert(sizeof(fxSetupStorage_v3_t) == 108 && sizeof(fxSetupStorageContainer_t) == 108);
static_assert(sizeof(midiSetupStorage_v1_t) == 108 && offsetof(midiSetupStorage_v1_t, value) == 0x64);
static_assert(sizeof(kitStorage_v10_t) == 2560 && sizeof(kitStorageContainer_t) == 2560);
static_assert(offsetof(kitStorage_v10_t, fx) == 0x524 && offsetof(kitStorage_v10_t, midi) == 0x590);
static_assert(offsetof(kitStorage_v10_t, track_mute_from_main_mask) == 0x8F0);
static_assert(sizeof(projectSettingsStorage_v7_t) == 2560);
static_assert(offsetof(projectSettingsStorage_v7_t, midiChannel) == 0x1A);
static_assert(offsetof(projectSettingsStorage_v7_t, midiParamInputEnabled) == 0x39);
static_assert(offsetof(projectSettingsStorage_v7_t, samplerMonitor) == 0x45);
static_assert(offsetof(projectSettingsStorage_v7_t, pre_post_and_internal_output_mode) == 0x846);
static_assert(offsetof(projectSettingsStorage_v7_t, trackLevel) == 0x84E);
static_assert(offsetof(projectSettingsStorage_v7_t, activeSong) == 0x8A6);
static_assert(sizeof(LqAsyncSoundSetupData) == 49 && offsetof(LqAsyncSoundSetupData, sampleReference) == 25);

// Host records.

struct SettingsRecord
{
    int32_t globalTempo, patternTempoEnabled, activeTrack, activeParamPage, activeScalePage, activeBank,
        activePattern, trackMuteMask, trackSoloMask, activeSong, songMode, keyboardActive, midiTurboSpeed;
    LINQORA_CLICK_FIELDS(int32_t);
    int32_t midiAutoChannel;
    int32_t midiChannel[16];
    int32_t midiChannelFxTrack, midiProgramChangeRxChannel, midiProgramChangeTxChannel;
    LINQORA_MIDI_PORT_FIELDS(int32_t);
    int32_t midiNoteOutputConf, midiEncoderOutputConf, midiMuteOutputConf, midiOutputToTrkChannel,
        quantizedLiveRecord, stepRecordMode;
    settingsSampleSlot_t sampleSlots[kSettingsSampleSlots];
    int32_t samplerSource, samplerThreshold, samplerMonitor, samplerRecLenLog2, prePostMode, internalOutputMode,
        usbToMainVolume, trackMuteFromMainMask, trackMuteFromFxMask, globalModeMask;
    uint16_t trackLevels[kTracks];
    uint16_t inputFx[10];
    uint16_t compressorFx[10];
    uint16_t delayFx[8];
    uint16_t reverbFx[8];
};

struct SoundRecord
{
    uint32_t tags;
    char name[16];
    uint16_t values[kDeviceParameters]; // by device number
    int8_t machineType;
    int8_t velocityVolMode;
    uint8_t envResetMask;
    ModulationSlot modulation[4];
    int32_t sampleReference[4];
};

struct FxRecord
{
    uint16_t values[kDeviceParameters];
};

struct MidiSetupRecord
{
    uint16_t values[kDeviceParameters];
    int32_t value;
};

struct KitRecord
{
    char name[16];
    uint16_t trackLevels[kTracks];
    SoundRecord sounds[kTracks];
    FxRecord fx;
    MidiSetupRecord midi[kTracks];
    int16_t trackMuteFromMainMask;
    int16_t trackMuteFromFxMask;
};
} // namespace linqora::quillon::Quillon
