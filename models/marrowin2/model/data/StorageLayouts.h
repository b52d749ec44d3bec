#pragma once

// The Marrowin II's stored records, byte for byte as the unit lays them out:
// kit layouts 0..3, sound layouts 0..2, the voice configuration block, the
// project settings and the kit setup, kit voice configuration and sound
// setup messages. The MIDI setup and the effect block are the Quillon II's
// records of the same bytes (models/quillon2/model/data/StorageLayouts.h),
// and so are the kit header, a sound's setup and play bytes, its modulation
// slots and its arpeggiator block. The unit sends every multi-byte field
// big-endian; after the conversions of StorageByteOrder.h the same structs
// hold host order, and the upgrades and the Serializer work on that. Below
// them, the host records the Serializer fills for the data objects.
//
// The structs are packed, so most multi-byte fields are unaligned: read and
// write them by value, never through a pointer or a reference to the field.
// The offsets are asserted because a layout that slips by one byte still
// compiles and still "decodes".
//
// Plain data; any thread.

#include "models/quillon2/model/data/StorageLayouts.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace linqora::marrowin2::Ferrowane
{
using quillon2::Ferrowane::arpStorage_t;
using quillon2::Ferrowane::fxParamsStorage_t;
using quillon2::Ferrowane::kitHeaderStorage_t;
using quillon2::Ferrowane::midiSetupStorage_t;
using quillon2::Ferrowane::modSlotStorage_t;
using quillon2::Ferrowane::soundPlayParameters_t;
using quillon2::Ferrowane::soundSetupParameters_t;

using quillon2::Ferrowane::kStorageMagicHead;
using quillon2::Ferrowane::kStorageMagicTail;

constexpr uint32_t kCurrentKitVersion = 3;
constexpr uint32_t kCurrentSoundVersion = 2;
constexpr uint32_t kCurrentMidiSetupVersion = 2;
constexpr uint32_t kCurrentFxVersion = 0;
constexpr uint32_t kCurrentSettingsVersion = 1;

constexpr int kTracks = 16;
constexpr int kSlots = 101;                  // values of a sound, the effect block or a MIDI setup, by slot
constexpr int kSoundStoredWords = 108;       // sound versions 1 and 2; word 107 is not used
constexpr int kSoundVersion0StoredWords = 106;
constexpr int kMappedStoredWords = 107;      // stored words that name a slot (storedWordSlotMap)
constexpr int kMidiMappedStoredWords = 73;   // a MIDI setup's words that name a slot
constexpr int kControllerSources = 6;        // velocity, pitch bend, mod wheel, breath, aftertouch, key tracking
constexpr int kVersion0ControllerSources = 5;
constexpr int kSlotsPerSource = 4;
constexpr int kKitWords = 33;
constexpr int kArpSteps = 16;
constexpr int kNameLength = 16;
constexpr int kMidiLabels = 16;
constexpr int kMidiLabelLength = 5;

#pragma pack(push, 1)

// Sound layout 0 (319 bytes).
struct soundStorage_v0_t
{
    uint32_t head;                                                                // 0
    uint32_t version;                                                             // 4
    uint32_t tags;                                                                // 8
    char name[kNameLength];                                                       // 12
    uint16_t params[kSoundVersion0StoredWords];                                   // 28
    soundSetupParameters_t setupParameters;                                       // 240
    modSlotStorage_t modulation[kVersion0ControllerSources][kSlotsPerSource];     // 248
    soundPlayParameters_t playParameters;                                         // 308
    uint32_t tail;                                                                // 315
};

// Sound layouts 1 and 2 (359 bytes); version 2 holds the arpeggiator speed
// in a wider scale.
struct soundStorage_v1_t
{
    uint32_t head;                                                                // 0
    uint32_t version;                                                             // 4
    uint32_t tags;                                                                // 8
    char name[kNameLength];                                                       // 12
    uint16_t params[kSoundStoredWords];                                           // 28
    soundSetupParameters_t setupParameters;                                       // 244
    modSlotStorage_t modulation[kControllerSources][kSlotsPerSource];             // 252
    soundPlayParameters_t playParameters;                                         // 324
    arpStorage_t arp;                                                             // 331
    uint32_t tail;                                                                // 355
};
using soundStorage_v2_t = soundStorage_v1_t;

// One track's voices: the locked voices, the unison count (bits 0..6) with
// a flag in bit 7, the unison spread, voice reuse and a byte no reader uses.
struct voicePerTrackStorage_t
{
    int8_t lockedVoices;
    uint8_t unison;
    int8_t unisonSpread;
    int8_t voice_reuse;
    uint8_t spare;
};

// The voice configuration block of a kit (81 bytes, no multi-byte field).
struct voiceConfigStorage_t
{
    int8_t voiceSteal;
    voicePerTrackStorage_t voicePerTrack[kTracks];
};

// Kit layout 0 (9728 bytes).
struct kitStorage_v0_t
{
    kitHeaderStorage_t header;                                                    // 0
    soundStorage_v0_t sounds[kTracks];                                            // 60
    fxParamsStorage_t fx;                                                         // 5164
    midiSetupStorage_t midiSetups[kTracks];                                       // 5324
    int16_t track_mute_from_main_mask;                                            // 9612
    int16_t track_mute_from_fx_mask;
    int16_t kitWordA;                                                             // 9616
    int16_t kitWordB;
    voiceConfigStorage_t voiceConfig;                                             // 9620
    uint32_t tail;                                                                // 9701
    uint8_t reserved[23];                                                         // 9705
};

// Kit layout 1 (10752 bytes).
struct kitStorage_v1_t
{
    kitHeaderStorage_t header;                                                    // 0
    soundStorage_v1_t sounds[kTracks];                                            // 60
    fxParamsStorage_t fx;                                                         // 5804
    midiSetupStorage_t midiSetups[kTracks];                                       // 5964
    int16_t track_mute_from_main_mask;                                            // 10252
    int16_t track_mute_from_fx_mask;
    int16_t kitWordA;                                                             // 10256
    int16_t kitWordB;
    voiceConfigStorage_t voiceConfig;                                             // 10260
    uint32_t tail;                                                                // 10341
    uint8_t reserved[407];                                                        // 10345
};

// Kit layout 2: the 33 kit words are new.
struct kitStorage_v2_t
{
    kitHeaderStorage_t header;                                                    // 0
    soundStorage_v1_t sounds[kTracks];                                            // 60
    fxParamsStorage_t fx;                                                         // 5804
    midiSetupStorage_t midiSetups[kTracks];                                       // 5964
    int16_t track_mute_from_main_mask;                                            // 10252
    int16_t track_mute_from_fx_mask;
    int16_t kitWordA;                                                             // 10256
    int16_t kitWordB;
    voiceConfigStorage_t voiceConfig;                                             // 10260
    int16_t kitWords[kKitWords];                                                  // 10341
    uint32_t tail;                                                                // 10407
    uint8_t reserved[341];                                                        // 10411
};

// Kit layout 3, the one the reader takes: 32-bit masks, sounds of version 2.
struct kitStorage_v3_t
{
    kitHeaderStorage_t header;                                                    // 0
    soundStorage_v2_t sounds[kTracks];                                            // 60
    fxParamsStorage_t fx;                                                         // 5804
    midiSetupStorage_t midiSetups[kTracks];                                       // 5964
    int32_t track_mute_from_main_mask;                                            // 10252
    int32_t track_mute_from_fx_mask;                                              // 10256
    int16_t kitWordA;                                                             // 10260
    int16_t kitWordB;
    voiceConfigStorage_t voiceConfig;                                             // 10264
    int16_t kitWords[kKitWords];                                                  // 10345
    uint32_t tail;                                                                // 10411
    uint8_t reserved[337];                                                        // 10415
};

// A kit answer of any version, the version word at offset 4 in every one.
union kitStorageContainer_t
{
    static constexpr size_t kVersionOffset = 4;
    kitHeaderStorage_t header;
    kitStorage_v0_t v0;
    kitStorage_v1_t v1;
    kitStorage_v2_t v2;
    kitStorage_v3_t v3;
    uint8_t bytes[sizeof(kitStorage_v3_t)];
};

union soundStorageContainer_t
{
    static constexpr size_t kVersionOffset = 4;
    soundStorage_v0_t v0;
    soundStorage_v1_t v1;
    uint8_t bytes[sizeof(soundStorage_v1_t)];
};

// The project settings (512 bytes, version 1). Offsets 94..235 are a block
// of 71 16-bit words (the global levels, the 16 track levels and words the
// reader copies; the two 32-bit words in it are stored as two halves each).
struct projectSettingsStorage_v1_t
{
    uint32_t version;               // 0
    uint16_t globalTempo;           // 4
    int8_t bytes6[6];               // 6: pattern tempo .. active pattern
    int16_t patternWord;            // 12
    int16_t notRead14;              // 14
    int8_t bytes16[54];             // 16: turbo speed .. output mode
    uint32_t settingsWords[2];      // 70
    int8_t usb_to_main_volume;      // 78
    uint32_t routingMask1;          // 79
    uint32_t routingMask2;          // 83
    int8_t bytes87[7];              // 87: step record mode .. trig mode page
    int16_t levelWords[71];         // 94
    int16_t masterTune;             // 236
    uint8_t reserved[274];          // 238
};

// The kit setup message: the name, 16 layer masks and 16 further words.
struct LqAsyncKitSetupData
{
    char name[kNameLength];         // 0
    uint16_t layerMasks[kTracks];   // 16
    uint16_t words[kTracks];        // 48
};

// The kit voice configuration message (65 bytes, byte fields only): the
// steal mode, then per track the locked voices, the voice amount minus one
// (bit 7 set when unison is off), the unison spread and voice reuse.
struct LqAsyncKitVoiceConfigData
{
    uint8_t voiceSteal;
    uint8_t tracks[kTracks][4];
};

// A sound's setup as the unit sends it on its own (125 bytes).
struct LqAsyncSoundSetupData
{
    uint16_t track;                                                  // 0
    uint32_t tags;                                                   // 2
    char name[kNameLength];                                          // 6
    int8_t machineType;                                              // 22
    int8_t filterMachineType;
    int8_t velocityVolMode;
    uint8_t zero25[3];                                               // 25
    int8_t pitchbendDepth;                                           // 28
    int8_t transpose;
    soundPlayParameters_t playParameters;                            // 30
    uint32_t zero37[4];                                              // 37
    modSlotStorage_t modulation[kControllerSources][kSlotsPerSource]; // 53
};

#pragma pack(pop)

static_assert(sizeof(soundStorage_v0_t) == 319);
static_assert(offsetof(soundStorage_v0_t, params) == 28 && offsetof(soundStorage_v0_t, setupParameters) == 240);
static_assert(offsetof(soundStorage_v0_t, modulation) == 248 && offsetof(soundStorage_v0_t, playParameters) == 308);
static_assert(offsetof(soundStorage_v0_t, tail) == 315);

static_assert(sizeof(soundStorage_v1_t) == 359);
static_assert(offsetof(soundStorage_v1_t, setupParameters) == 244 && offsetof(soundStorage_v1_t, modulation) == 252);
static_assert(offsetof(soundStorage_v1_t, playParameters) == 324 && offsetof(soundStorage_v1_t, arp) == 331);
static_assert(offsetof(soundStorage_v1_t, arp.defaultArpSpeed) == 332);
static_assert(offsetof(soundStorage_v1_t, arp.stepMask) == 336 && offsetof(soundStorage_v1_t, arp.steps) == 338);
static_assert(offsetof(soundStorage_v1_t, arp.flag) == 354 && offsetof(soundStorage_v1_t, tail) == 355);

static_assert(sizeof(voiceConfigStorage_t) == 81);

static_assert(sizeof(kitStorage_v0_t) == 9728 && offsetof(kitStorage_v0_t, fx) == 5164);
static_assert(offsetof(kitStorage_v0_t, midiSetups) == 5324);
static_assert(offsetof(kitStorage_v0_t, track_mute_from_main_mask) == 9612);
static_assert(offsetof(kitStorage_v0_t, voiceConfig) == 9620 && offsetof(kitStorage_v0_t, tail) == 9701);

static_assert(sizeof(kitStorage_v1_t) == 10752 && offsetof(kitStorage_v1_t, fx) == 5804);
static_assert(offsetof(kitStorage_v1_t, midiSetups) == 5964);
static_assert(offsetof(kitStorage_v1_t, track_mute_from_main_mask) == 10252);
static_assert(offsetof(kitStorage_v1_t, voiceConfig) == 10260 && offsetof(kitStorage_v1_t, tail) == 10341);

static_assert(sizeof(kitStorage_v2_t) == 10752 && offsetof(kitStorage_v2_t, kitWords) == 10341);
static_assert(offsetof(kitStorage_v2_t, tail) == 10407 && offsetof(kitStorage_v2_t, reserved) == 10411);

static_assert(sizeof(kitStorage_v3_t) == 10752 && offsetof(kitStorage_v3_t, track_mute_from_fx_mask) == 10256);
static_assert(offsetof(kitStorage_v3_t, kitWordA) == 10260 && offsetof(kitStorage_v3_t, voiceConfig) == 10264);
static_assert(offsetof(kitStorage_v3_t, kitWords) == 10345 && offsetof(kitStorage_v3_t, tail) == 10411);
static_assert(offsetof(kitStorage_v3_t, reserved) == 10415);
static_assert(sizeof(kitStorageContainer_t) == 10752 && sizeof(soundStorageContainer_t) == 359);

static_assert(sizeof(projectSettingsStorage_v1_t) == 512);
static_assert(offsetof(projectSettingsStorage_v1_t, settingsWords) == 70);
static_assert(offsetof(projectSettingsStorage_v1_t, routingMask2) == 83);
static_assert(offsetof(projectSettingsStorage_v1_t, levelWords) == 94);
static_assert(offsetof(projectSettingsStorage_v1_t, masterTune) == 236);

static_assert(sizeof(LqAsyncKitSetupData) == 80 && sizeof(LqAsyncKitVoiceConfigData) == 65);
static_assert(sizeof(LqAsyncSoundSetupData) == 125 && offsetof(LqAsyncSoundSetupData, modulation) == 53);

// Host records, in host order, as the data objects take them.

struct ModulationSlot
{
    int16_t depth;
    int16_t destination; // a slot
};

struct SoundRecord
{
    uint32_t tags;
    char name[kNameLength];
    int16_t values[kSlots];
    int8_t machineType;
    int8_t filterMachineType;
    int8_t velocityVolMode;
    uint8_t envResetMask;
    uint8_t filterKeyTracking;
    uint8_t transposable;
    uint8_t pitchbendDepth;
    int8_t transpose;
    ModulationSlot modulation[kControllerSources][kSlotsPerSource];
    int32_t playMode;
    int32_t monoNotePriority;
    uint8_t portamentoAmount;
    int32_t portamentoType;
    int32_t portamentoStyle;
    int32_t portamentoSlope;
    int32_t portamentoGating;
    uint8_t defaultArpMode;
    uint8_t defaultArpSpeed;
    uint8_t defaultArpRange;
    uint8_t defaultArpNoteLen;
    uint8_t arpLength;
    uint16_t arpStepMask;
    uint8_t arpSteps[kArpSteps];
    uint8_t arpFlag;
    uint8_t spare[16];
};

struct MidiSetupRecord
{
    uint32_t setupWord;
    char name[kNameLength];
    int16_t values[kSlots];
    uint32_t controllerWord;
    char labels[kMidiLabels][kMidiLabelLength];
};

struct FxParamsRecord
{
    int16_t values[kSlots];
    uint32_t routingWord;
};

struct KitRecord
{
    char name[kNameLength];
    uint8_t spare[4];
    int16_t trackLevel[kTracks];
    SoundRecord sounds[kTracks];
    FxParamsRecord fx;
    MidiSetupRecord midiSetups[kTracks];
    int32_t trackMuteFromMainMask;
    int32_t trackMuteFromFxMask;
    int16_t kitWordA;
    int16_t kitWordB;
    int16_t kitWords[kKitWords]; // word 0, the layer masks of tracks 1..16, 16 further words
    voiceConfigStorage_t voiceConfig;
};
} // namespace linqora::marrowin2::Ferrowane
