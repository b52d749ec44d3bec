#pragma once

// The Marrowin's stored records, byte for byte as the unit lays them out:
// every kit layout 0..11, every sound layout 0..6, the effect block layouts
// 0..2, the MIDI track block, the voice configuration, the macro block, the
// project settings and the sound setup record. The unit sends every
// multi-byte field big-endian; after swapByteOrder (StorageByteOrder.h) the
// same structs hold host order, and the upgrade steps and the Serializer work
// on that. Below them, the host records the Serializer fills for the data
// objects.
//
// The structs are packed, so most multi-byte fields are unaligned (the kit's
// masks sit at odd offsets): read and write them by value
// (`record.values[j] = v`), never through a pointer or a reference to the
// field. The offsets are asserted because a layout that slips by one byte
// still compiles and still "decodes".
//
// Plain data; any thread.

#include "foundation/SettingsRecordFields.h"
#include "foundation/StoredRecordWords.h"

#include <cstddef>
#include <cstdint>

namespace linqora::marrowin::Marrowin
{
constexpr uint32_t kSoundMagicHead = foundation::kStoredMagicHead;
constexpr uint32_t kSoundMagicTail = foundation::kStoredMagicTail;

constexpr uint32_t kCurrentKitVersion = 11;
constexpr uint32_t kCurrentSoundVersion = 6;
constexpr uint32_t kCurrentFxVersion = 2;
constexpr uint32_t kSettingsVersion = 7;
constexpr uint32_t kMidiTrackBlockVersion = 0;

constexpr int kTracks = 4;
constexpr int kSlots = 79;                // values of a sound, effect block or MIDI track, by slot
constexpr int kStoredValues = 80;         // a sound's or MIDI block's stored values (the last one reserved)
constexpr int kSoundPositions = 79;       // stored sound positions that name a slot
constexpr int kFxPositions = 37;          // stored effect positions that name a slot
constexpr int kMidiPositions = 41;        // stored MIDI track positions that name a slot
constexpr int kFxStoredValues = 52;       // effect version 2
constexpr int kOldFxStoredValues = 48;    // effect versions 0 and 1
constexpr int kModulationGroups = 5;      // sources 3, 4, 5, 6, 7 as the sound keys them
constexpr int kAssignmentsPerGroup = 4;
constexpr int kArpSteps = 16;
constexpr int kMacros = 8;
constexpr int kMacroTargets = 4;
constexpr int kMacroSettings = 9;
constexpr int kNameLength = 16;
constexpr int kMidiChannels = 8;
constexpr int kMultiMaps = 8;
constexpr int kMultiMapEntries = 128;
constexpr int kMultiMapEntryBytes = 11;
constexpr int kMidiExtSettings = 8;
constexpr int kMidiExtSettingsBytes = 39;
constexpr int kMidiExtControls = 16;
constexpr int kTrackModulations = 2;
constexpr int kTrackModulationPairs = 4;
constexpr int kGlobalEffectLevels = 34;   // master 39..49, overdrive 50, chorus 17..23, delay 24..31, reverb 32..38

#pragma pack(push, 1)

// One modulation or macro assignment from sound layout 4 on: a 16-bit amount
// and the stored sound position of the modulated value.
struct modAssignmentStorage_t
{
    uint16_t amount;
    uint8_t destination;
};

// The same in sound layouts 0..3 and in the macro entries of kit layouts 3..5:
// a one-byte amount.
struct byteModAssignmentStorage_t
{
    uint8_t amount;
    uint8_t destination;
};

// Sound layouts 0 and 1 (283 bytes). Layout 0 leaves bytes 188..191 and
// 260..278 unused; layout 1 adds the key tracking, pitch-bend depth and
// transpose bytes at 260..263.
struct soundStorage_v1_t
{
    uint32_t head;                                                             // 0
    uint32_t version;                                                          // 4
    uint32_t tags;                                                             // 8
    char name[kNameLength];                                                    // 12
    uint16_t values[kStoredValues];                                            // 28
    uint8_t notCarried188[2];                                                  // 188; dropped by version 2
    int8_t velocityVolMode;                                                    // 190
    int8_t envResetMask;                                                       // 191
    byteModAssignmentStorage_t modulation[kModulationGroups][kAssignmentsPerGroup]; // 192
    uint8_t notCarried232;                                                     // 232; dropped by version 2
    int8_t defaultArpMode;                                                     // 233
    int8_t defaultArpSpeed;
    int8_t defaultArpRange;
    int8_t defaultArpNoteLen;
    int8_t arpPatternLength;                                                   // 237
    uint16_t arpPatternMask;                                                   // 238
    int8_t arpPatternNotes[kArpSteps];                                         // 240
    uint8_t reserved256;                                                       // 256
    int8_t keyScalingA;                                                        // 257
    int8_t keyScalingB1;
    int8_t keyScalingB2;
    int8_t filterKeytracking1;                                                 // 260
    int8_t filterKeytracking2;
    int8_t pitchbend_depth;
    int8_t transpose;                                                          // 263
    uint8_t reserved264[15];                                                   // 264
    uint32_t tail;                                                             // 279
};
using soundStorage_v0_t = soundStorage_v1_t;

// Sound layouts 2 and 3 (282 bytes): the portamento bytes are new; the two
// bytes before them stay zero until layout 4 gives them their meaning.
struct soundStorage_v2_t
{
    uint32_t head;
    uint32_t version;
    uint32_t tags;
    char name[kNameLength];
    uint16_t values[kStoredValues];
    int8_t velocityVolMode;                                                    // 188
    int8_t envResetMask;                                                       // 189
    byteModAssignmentStorage_t modulation[kModulationGroups][kAssignmentsPerGroup]; // 190
    int8_t defaultArpMode;                                                     // 230
    int8_t defaultArpSpeed;
    int8_t defaultArpRange;
    int8_t defaultArpNoteLen;
    int8_t arpPatternLength;                                                   // 234
    uint16_t arpPatternMask;                                                   // 235
    int8_t arpPatternNotes[kArpSteps];                                         // 237
    uint8_t reserved253;                                                       // 253
    int8_t keyScalingA;                                                        // 254
    int8_t keyScalingB1;
    int8_t keyScalingB2;
    int8_t filterKeytracking1;
    int8_t filterKeytracking2;
    int8_t pitchbend_depth;
    int8_t transpose;                                                          // 260
    uint8_t notCarried261[2];                                                  // 261
    int8_t portamentoAmount;                                                   // 263
    int8_t portamentoType;
    int8_t portamentoStyle;
    int8_t portamentoSlope;
    int8_t portamentoGating;                                                   // 267
    uint8_t reserved268[10];                                                   // 268
    uint32_t tail;                                                             // 278
};
using soundStorage_v3_t = soundStorage_v2_t;

// Sound layouts 4..6 (302 bytes), the current one.
struct soundStorage_v6_t
{
    uint32_t head;
    uint32_t version;
    uint32_t tags;
    char name[kNameLength];
    uint16_t values[kStoredValues];                                            // 28; position 79 reserved
    int8_t velocityVolMode;                                                    // 188
    int8_t envResetMask;                                                       // 189
    modAssignmentStorage_t modulation[kModulationGroups][kAssignmentsPerGroup]; // 190
    int8_t defaultArpMode;                                                     // 250
    int8_t defaultArpSpeed;
    int8_t defaultArpRange;
    int8_t defaultArpNoteLen;
    int8_t arpPatternLength;                                                   // 254
    uint16_t arpPatternMask;                                                   // 255
    int8_t arpPatternNotes[kArpSteps];                                         // 257
    uint8_t reserved273;                                                       // 273
    int8_t keyScalingA;                                                        // 274
    int8_t keyScalingB1;
    int8_t keyScalingB2;
    int8_t filterKeytracking1;
    int8_t filterKeytracking2;
    int8_t pitchbend_depth;
    int8_t transpose;                                                          // 280
    int8_t playMode;                                                           // 281
    int8_t mono_note_priority;
    int8_t portamentoAmount;                                                   // 283
    int8_t portamentoType;
    int8_t portamentoStyle;
    int8_t portamentoSlope;
    int8_t portamentoGating;                                                   // 287
    uint8_t reserved288[10];                                                   // 288
    uint32_t tail;                                                             // 298
};
using soundStorage_v4_t = soundStorage_v6_t;
using soundStorage_v5_t = soundStorage_v6_t;

// Effect block layouts 0 and 1 (108 bytes).
struct fxSetupStorage_v1_t
{
    uint32_t version;
    uint16_t values[kOldFxStoredValues];
    uint8_t reserved[8];
};
using fxSetupStorage_v0_t = fxSetupStorage_v1_t;

// Effect block layout 2 (116 bytes): positions 0..36 used, 37..51 reserved.
struct fxSetupStorage_v2_t
{
    uint32_t version;
    uint16_t values[kFxStoredValues];
    uint8_t reserved[8];
};

// One MIDI track of a kit (172 bytes); positions 0..40 used.
struct midiTrackStorage_t
{
    uint32_t version;
    uint16_t values[kStoredValues];
    int16_t extra;
    uint8_t reserved[6];
};

struct voicePerTrackStorage_t
{
    int8_t lockedVoices;
    int8_t unison;
    int8_t unisonSpread;
    int8_t layer;
    int8_t voice_reuse;
};

// The voice configuration from kit layout 6 on (21 bytes), and alone when
// the unit reports a change of it.
struct LqAsyncKitVoiceConfigData
{
    int8_t voiceSteal;
    voicePerTrackStorage_t voicePerTrack[kTracks];
};

// Kit layouts 1..5 (17 bytes): the track entries without voice_reuse.
struct oldVoicePerTrackStorage_t
{
    int8_t lockedVoices;
    int8_t unison;
    int8_t unisonSpread;
    int8_t layer;
};

struct oldKitVoiceConfigStorage_t
{
    int8_t voiceSteal;
    oldVoicePerTrackStorage_t voicePerTrack[kTracks];
};

// A macro's setting byte and its one byte are the unit's; the editor carries
// them unchanged.
struct macroStorage_t
{
    char name[kNameLength];
    uint8_t setting;
    modAssignmentStorage_t targets[kMacroTargets];
};

struct macroBlockStorage_t
{
    uint8_t settings[kMacroSettings];
    macroStorage_t macros[kMacros];
};

// Kit layouts 3..5: one-byte target amounts.
struct oldMacroStorage_t
{
    char name[kNameLength];
    uint8_t setting;
    byteModAssignmentStorage_t targets[kMacroTargets];
};

struct oldMacroBlockStorage_t
{
    uint8_t settings[kMacroSettings];
    oldMacroStorage_t macros[kMacros];
};

// The start every kit layout shares.
struct kitHeaderStorage_t
{
    uint32_t version;
    char name[kNameLength];
    uint16_t trackLevel[kTracks];
};

// Kit layout 0 (2048 bytes): the MIDI track area is carried as bytes.
struct kitStorage_v0_t
{
    kitHeaderStorage_t header;                      // 0
    soundStorage_v0_t sounds[kTracks];              // 28
    fxSetupStorage_v0_t fx;                         // 1160
    uint8_t midiTrackArea[kTracks * 172];           // 1268
    uint8_t reserved[92];                           // 1956
};

// Kit layout 1 (2048 bytes).
struct kitStorage_v1_t
{
    kitHeaderStorage_t header;
    soundStorage_v1_t sounds[kTracks];
    fxSetupStorage_v1_t fx;                         // 1160
    midiTrackStorage_t midiTracks[kTracks];         // 1268
    uint8_t reserved1956[5];                        // 1956
    oldKitVoiceConfigStorage_t voiceConfig;         // 1961
    uint8_t reserved[70];                           // 1978
};

// Kit layout 2 (2048 bytes): the mute-from masks are new.
struct kitStorage_v2_t
{
    kitHeaderStorage_t header;
    soundStorage_v1_t sounds[kTracks];
    fxSetupStorage_v1_t fx;
    midiTrackStorage_t midiTracks[kTracks];
    uint8_t reserved1956[5];
    oldKitVoiceConfigStorage_t voiceConfig;         // 1961
    int16_t track_mute_from_main_mask;              // 1978
    int16_t track_mute_from_fx_mask;                // 1980
    uint8_t reserved[66];                           // 1982
};

// Kit layouts 3..5 (2560 bytes): the macros are new.
struct kitStorage_v3_t
{
    kitHeaderStorage_t header;
    soundStorage_v2_t sounds[kTracks];              // 28
    fxSetupStorage_v1_t fx;                         // 1156
    midiTrackStorage_t midiTracks[kTracks];         // 1264
    uint8_t reserved1952[5];                        // 1952
    oldKitVoiceConfigStorage_t voiceConfig;         // 1957
    int16_t track_mute_from_main_mask;              // 1974
    int16_t track_mute_from_fx_mask;                // 1976
    oldMacroBlockStorage_t macros;                  // 1978
    uint8_t reserved[373];                          // 2187
};
using kitStorage_v4_t = kitStorage_v3_t;
using kitStorage_v5_t = kitStorage_v3_t;

// Kit layouts 6..8 (2560 bytes): 302-byte sounds, the wide voice
// configuration and macro amounts.
struct kitStorage_v6_t
{
    kitHeaderStorage_t header;
    soundStorage_v4_t sounds[kTracks];              // 28
    fxSetupStorage_v1_t fx;                         // 1236
    midiTrackStorage_t midiTracks[kTracks];         // 1344
    LqAsyncKitVoiceConfigData voiceConfig;          // 2032
    int16_t track_mute_from_main_mask;              // 2053
    int16_t track_mute_from_fx_mask;                // 2055
    macroBlockStorage_t macros;                     // 2057
    uint8_t reserved[262];                          // 2298
};
using kitStorage_v7_t = kitStorage_v6_t;
using kitStorage_v8_t = kitStorage_v6_t;

// Kit layouts 9..11 (2560 bytes), the current one: the 116-byte effect block.
struct kitStorage_v11_t
{
    kitHeaderStorage_t header;
    soundStorage_v6_t sounds[kTracks];              // 28
    fxSetupStorage_v2_t fx;                         // 1236
    midiTrackStorage_t midiTracks[kTracks];         // 1352
    LqAsyncKitVoiceConfigData voiceConfig;          // 2040
    int16_t track_mute_from_main_mask;              // 2061
    int16_t track_mute_from_fx_mask;                // 2063
    macroBlockStorage_t macros;                     // 2065
    uint8_t reserved[254];                          // 2306
};
using kitStorage_v9_t = kitStorage_v11_t;
using kitStorage_v10_t = kitStorage_v11_t;

// An answer of any version: as large as the largest layout, the version word
// at its offset in every one. A member stands for every version of its
// layout (v3 for 3..5, v6 for 6..8, v11 for 9..11; the sounds' v1 for 0 and
// 1, v2 for 2 and 3, v6 for 4..6; the effect block's v1 for 0 and 1).
union kitStorageContainer_t
{
    static constexpr size_t kVersionOffset = 0;
    kitHeaderStorage_t header;
    kitStorage_v0_t v0;
    kitStorage_v1_t v1;
    kitStorage_v2_t v2;
    kitStorage_v3_t v3;
    kitStorage_v6_t v6;
    kitStorage_v11_t v11;
    uint8_t bytes[sizeof(kitStorage_v11_t)];
};

union soundStorageContainer_t
{
    static constexpr size_t kVersionOffset = 4;
    soundStorage_v1_t v1;
    soundStorage_v2_t v2;
    soundStorage_v6_t v6;
    uint8_t bytes[sizeof(soundStorage_v6_t)];
};

union fxSetupStorageContainer_t
{
    static constexpr size_t kVersionOffset = 0;
    fxSetupStorage_v1_t v1;
    fxSetupStorage_v2_t v2;
    uint8_t bytes[sizeof(fxSetupStorage_v2_t)];
};

// One entry of a multi-map: byte 0 the unit's, then the range length and the
// function; bytes 3..10 hold the function's parameters.
struct multiMapEntryStorage_t
{
    int8_t carried;
    int8_t rangeLen;
    int8_t function;
    int8_t params[8];
};

struct midiExtSettingsStorage_t
{
    int8_t channel;
    int8_t octave;
    int8_t ccParams[kMidiExtControls];
    int8_t ccValues[kMidiExtControls];
    int8_t keyboardOutputConf;
    int8_t userKnobsOutputConf;
    int8_t dataKnobsOutputConf;
    int8_t mwpbOutputConf;
    int8_t transportOutputConf;
};

struct trackModulationStorage_t
{
    modAssignmentStorage_t pairs[kTrackModulationPairs];
    int8_t tracks[kTrackModulationPairs];
};

// The project-wide levels: the global mode mask, the track levels and the
// effect values the unit takes from the project when the mask says so.
struct globalLevelsStorage_t
{
    uint8_t globalLevels;
    uint16_t trackLevel[kTracks];
    uint16_t effectLevels[kGlobalEffectLevels];
};

struct projectSettingsStorage_v7_t
{
    uint32_t version;                                // 0
    uint16_t globalTempo;                            // 4
    int8_t patternTempoEnabled;                      // 6
    int8_t activeTrack;
    int8_t activeParamPage;                          // 8
    int8_t activeScalePage;
    int8_t activeBank;                               // 10
    int8_t activePattern;
    int16_t trackMuteMask;                           // 12
    uint16_t notRead14;                              // 14
    int8_t midiTurboSpeed;                           // 16
    uint8_t reserved17;
    LINQORA_CLICK_FIELDS(int8_t);                    // 18..24
    int8_t midiFxChannel;
    int8_t midiAutoChannel;                          // 26
    int8_t midiChannel[kMidiChannels];               // 27
    int8_t midiProgramChangeRxChannel;               // 35
    int8_t midiProgramChangeTxChannel;
    int8_t midiChannel_MultiMap;                     // 37
    LINQORA_MIDI_PORT_FIELDS(int8_t);                // 38..50
    uint8_t reserved51[2];                           // 51
    int8_t midiNoteOutputConf;                       // 53
    uint8_t reserved54;
    int8_t midiEncoderOutputConf;                    // 55
    int8_t midiMuteOutputConf;
    int8_t midiAnalogOutputConf;                     // 57
    int8_t midiOutputToTrkChannel;
    int8_t midiMode;                                 // 59
    int8_t lastSelectedTrack;
    uint8_t reserved61;                              // 61
    int8_t quantizedLiveRecord;
    int8_t internal_output_mode;                     // 63
    int16_t track_mute_from_main_mask;               // 64
    int16_t track_mute_from_fx_mask;                 // 66
    int8_t usb_to_main_volume;                       // 68
    multiMapEntryStorage_t multiMapEntries[kMultiMaps][kMultiMapEntries]; // 69
    int8_t multiMapSlot;                             // 11333
    int8_t multiMapOctave;
    int8_t multiMapEnabled;                          // 11335
    int8_t midiExtEnabled;
    int8_t midiExtSlot;                              // 11337
    midiExtSettingsStorage_t midiExtSettings[kMidiExtSettings]; // 11338
    int8_t pitchModTarget;                           // 11650
    trackModulationStorage_t tracks[kTrackModulations]; // 11651
    int8_t midiExtKbOutputConf;                      // 11683
    uint16_t masterTune;                             // 11684
    int8_t stepRecordMode;                           // 11686
    globalLevelsStorage_t levels;                    // 11687
    int8_t activeSong;                               // 11764
    int8_t songMode;
    uint8_t reserved[10];                            // 11766
};

// A sound's setup values as they travel on their own, in both directions.
struct LqAsyncSoundSetupData
{
    uint16_t track;                                  // 0
    int32_t tags;                                    // 2
    char name[kNameLength];                          // 6
    int8_t keyScalingA;                              // 22
    int8_t keyScalingB1;
    int8_t keyScalingB2;
    int8_t velocityVolMode;
    int8_t filterKeyTracking;
    int8_t pitchBendDepth;
    int8_t transpose;
    int8_t arpDefaultMode;
    int8_t arpDefaultSpeed;
    int8_t arpDefaultRange;
    int8_t defaultArpNoteLength;
    int8_t arpPatternLength;                         // 33
    uint16_t arpPatternMask;                         // 34
    int8_t arpPatternNotes[kArpSteps];               // 36
    int8_t playMode;                                 // 52
    int8_t monoNotePriority;
    int8_t portamentoAmount;
    int8_t portamentoType;
    int8_t portamentoStyle;
    int8_t portamentoSlope;
    int8_t portamentoGating;                         // 58
    // Signed depths; destinations are stored sound positions.
    modAssignmentStorage_t modulation[kModulationGroups][kAssignmentsPerGroup]; // 59
};

#pragma pack(pop)

static_assert(sizeof(modAssignmentStorage_t) == 3 && sizeof(byteModAssignmentStorage_t) == 2);

static_assert(sizeof(soundStorage_v1_t) == 283 && offsetof(soundStorage_v1_t, values) == 28);
static_assert(offsetof(soundStorage_v1_t, velocityVolMode) == 190 && offsetof(soundStorage_v1_t, modulation) == 192);
static_assert(offsetof(soundStorage_v1_t, defaultArpMode) == 233);
static_assert(offsetof(soundStorage_v1_t, arpPatternMask) == 238 && offsetof(soundStorage_v1_t, keyScalingA) == 257);
static_assert(offsetof(soundStorage_v1_t, transpose) == 263 && offsetof(soundStorage_v1_t, tail) == 279);

static_assert(sizeof(soundStorage_v2_t) == 282 && offsetof(soundStorage_v2_t, modulation) == 190);
static_assert(offsetof(soundStorage_v2_t, defaultArpMode) == 230 && offsetof(soundStorage_v2_t, arpPatternMask) == 235);
static_assert(offsetof(soundStorage_v2_t, keyScalingA) == 254 && offsetof(soundStorage_v2_t, transpose) == 260);
static_assert(offsetof(soundStorage_v2_t, portamentoAmount) == 263 && offsetof(soundStorage_v2_t, tail) == 278);

static_assert(sizeof(soundStorage_v6_t) == 302 && offsetof(soundStorage_v6_t, modulation) == 190);
static_assert(offsetof(soundStorage_v6_t, defaultArpMode) == 250 && offsetof(soundStorage_v6_t, arpPatternMask) == 255);
static_assert(offsetof(soundStorage_v6_t, arpPatternNotes) == 257 && offsetof(soundStorage_v6_t, keyScalingA) == 274);
static_assert(offsetof(soundStorage_v6_t, transpose) == 280 && offsetof(soundStorage_v6_t, playMode) == 281);
static_assert(offsetof(soundStorage_v6_t, portamentoAmount) == 283 && offsetof(soundStorage_v6_t, tail) == 298);

static_assert(sizeof(fxSetupStorage_v1_t) == 108 && sizeof(fxSetupStorage_v2_t) == 116);
static_assert(sizeof(midiTrackStorage_t) == 172 && offsetof(midiTrackStorage_t, extra) == 164);
static_assert(sizeof(LqAsyncKitVoiceConfigData) == 21 && sizeof(oldKitVoiceConfigStorage_t) == 17);
static_assert(sizeof(macroStorage_t) == 29 && sizeof(macroBlockStorage_t) == 241);
static_assert(sizeof(oldMacroStorage_t) == 25 && sizeof(oldMacroBlockStorage_t) == 209);
static_assert(sizeof(kitHeaderStorage_t) == 28 && offsetof(kitHeaderStorage_t, trackLevel) == 20);

static_assert(sizeof(kitStorage_v0_t) == 2048 && offsetof(kitStorage_v0_t, fx) == 1160);
static_assert(offsetof(kitStorage_v0_t, midiTrackArea) == 1268);
static_assert(sizeof(kitStorage_v1_t) == 2048 && offsetof(kitStorage_v1_t, midiTracks) == 1268);
static_assert(offsetof(kitStorage_v1_t, voiceConfig) == 1961);
static_assert(sizeof(kitStorage_v2_t) == 2048 && offsetof(kitStorage_v2_t, track_mute_from_main_mask) == 1978);
static_assert(offsetof(kitStorage_v2_t, track_mute_from_fx_mask) == 1980);
static_assert(sizeof(kitStorage_v3_t) == 2560 && offsetof(kitStorage_v3_t, fx) == 1156);
static_assert(offsetof(kitStorage_v3_t, midiTracks) == 1264 && offsetof(kitStorage_v3_t, voiceConfig) == 1957);
static_assert(offsetof(kitStorage_v3_t, track_mute_from_main_mask) == 1974);
static_assert(offsetof(kitStorage_v3_t, macros) == 1978);
static_assert(sizeof(kitStorage_v6_t) == 2560 && offsetof(kitStorage_v6_t, fx) == 1236);
static_assert(offsetof(kitStorage_v6_t, midiTracks) == 1344 && offsetof(kitStorage_v6_t, voiceConfig) == 2032);
static_assert(offsetof(kitStorage_v6_t, track_mute_from_main_mask) == 2053);
static_assert(offsetof(kitStorage_v6_t, macros) == 2057);
static_assert(sizeof(kitStorage_v11_t) == 2560 && offsetof(kitStorage_v11_t, fx) == 1236);
static_assert(offsetof(kitStorage_v11_t, midiTracks) == 1352 && offsetof(kitStorage_v11_t, voiceConfig) == 2040);
static_assert(offsetof(kitStorage_v11_t, track_mute_from_main_mask) == 2061);
static_assert(offsetof(kitStorage_v11_t, track_mute_from_fx_mask) == 2063);
static_assert(offsetof(kitStorage_v11_t, macros) == 2065 && offsetof(kitStorage_v11_t, reserved) == 2306);
static_assert(sizeof(kitStorageContainer_t) == 2560 && sizeof(soundStorageContainer_t) == 302);
static_assert(sizeof(fxSetupStorageContainer_t) == 116);

static_assert(sizeof(multiMapEntryStorage_t) == 11 && sizeof(midiExtSettingsStorage_t) == 39);
static_assert(sizeof(trackModulationStorage_t) == 16 && sizeof(globalLevelsStorage_t) == 77);
static_assert(sizeof(projectSettingsStorage_v7_t) == 11776);
static_assert(offsetof(projectSettingsStorage_v7_t, midiChannel) == 27);
static_assert(offsetof(projectSettingsStorage_v7_t, midiNoteOutputConf) == 53);
static_assert(offsetof(projectSettingsStorage_v7_t, midiMode) == 59);
static_assert(offsetof(projectSettingsStorage_v7_t, track_mute_from_main_mask) == 64);
static_assert(offsetof(projectSettingsStorage_v7_t, multiMapEntries) == 69);
static_assert(offsetof(projectSettingsStorage_v7_t, multiMapSlot) == 11333);
static_assert(offsetof(projectSettingsStorage_v7_t, midiExtSettings) == 11338);
static_assert(offsetof(projectSettingsStorage_v7_t, tracks) == 11651);
static_assert(offsetof(projectSettingsStorage_v7_t, masterTune) == 11684);
static_assert(offsetof(projectSettingsStorage_v7_t, levels) == 11687);
static_assert(offsetof(projectSettingsStorage_v7_t, activeSong) == 11764);

static_assert(sizeof(LqAsyncSoundSetupData) == 119 && offsetof(LqAsyncSoundSetupData, name) == 6);
static_assert(offsetof(LqAsyncSoundSetupData, arpPatternMask) == 34);
static_assert(offsetof(LqAsyncSoundSetupData, playMode) == 52 && offsetof(LqAsyncSoundSetupData, modulation) == 59);

// Host records, in host order, as the data objects take them. Values are
// indexed by slot; a destination is a slot.

struct modulationAssignment_t
{
    int16_t amount;
    int16_t destination;
};

struct sound_t
{
    uint32_t tags;
    char name[kNameLength];
    int16_t values[kSlots];
    int8_t keyScalingA;
    int8_t keyScalingB1;
    int8_t keyScalingB2;
    int8_t velocityVolMode;
    int8_t envResetMask;
    int8_t filterKeytracking1;
    int8_t filterKeytracking2;
    int8_t pitchbend_depth;
    int8_t transpose;
    modulationAssignment_t modulation[kModulationGroups][kAssignmentsPerGroup];
    int32_t modulationWord; // after the first group in the unit's own record; always 0
    int8_t defaultArpMode;
    int8_t defaultArpSpeed;
    int8_t defaultArpRange;
    int8_t defaultArpNoteLen;
    int8_t arpPatternLength;
    uint16_t arpPatternMask;
    int8_t arpPatternNotes[kArpSteps];
    uint8_t reserved; // 1 in a default sound
    int32_t playMode;
    int32_t mono_note_priority;
    int8_t portamentoAmount;
    int32_t portamentoType;
    int32_t portamentoStyle;
    int32_t portamentoSlope;
    int32_t portamentoGating;
};

struct fx_t
{
    int16_t values[kSlots];
};

struct midiTrack_t
{
    int16_t values[kSlots];
    int32_t extra;
};

struct macro_t
{
    char name[kNameLength];
    uint8_t setting;
    modulationAssignment_t targets[kMacroTargets];
};

struct macros_t
{
    uint8_t settings[kMacroSettings];
    macro_t macros[kMacros];
};

struct voicePerTrack_t
{
    int8_t lockedVoices;
    int8_t unison;
    int8_t unisonSpread;
    int8_t layer;
    int8_t voice_reuse;
};

struct voiceConfig_t
{
    int8_t voiceSteal;
    voicePerTrack_t voicePerTrack[kTracks];
};

struct kit_t
{
    char name[kNameLength];
    int16_t trackLevel[kTracks];
    sound_t sounds[kTracks];
    fx_t fx;
    midiTrack_t midiTracks[kTracks];
    voiceConfig_t voiceConfig;
    int16_t track_mute_from_main_mask;
    int16_t track_mute_from_fx_mask;
    macros_t macros;
};

struct trackModulationAssignment_t
{
    int16_t amount;
    int8_t destination; // a slot
};

struct trackModulation_t
{
    trackModulationAssignment_t pairs[kTrackModulationPairs];
    int8_t tracks[kTrackModulationPairs];
};

struct globalLevels_t
{
    int32_t globalLevels;
    int16_t trackLevel[kTracks];
    int16_t effectLevels[kGlobalEffectLevels];
};

struct settings_t
{
    int32_t globalTempo;
    int32_t patternTempoEnabled;
    int32_t activeTrack;
    int32_t activeParamPage;
    int32_t activeScalePage;
    int32_t activeBank;
    int32_t activePattern;
    int32_t trackMuteMask;
    int32_t trackSoloMask;
    int32_t activeSong;
    int32_t songMode;
    int32_t midiTurboSpeed;
    int32_t untouched; // no stored field; the reader leaves it as it was
    LINQORA_CLICK_FIELDS(int32_t);
    int32_t midiFxChannel;
    int32_t midiAutoChannel;
    int32_t midiChannel[kMidiChannels];
    int32_t midiProgramChangeRxChannel;
    int32_t midiProgramChangeTxChannel;
    int32_t midiChannel_MultiMap;
    LINQORA_MIDI_PORT_FIELDS(int32_t);
    int32_t midiNoteOutputConf;
    int32_t midiExtKbOutputConf;
    int32_t midiEncoderOutputConf;
    int32_t midiMuteOutputConf;
    int32_t midiAnalogOutputConf;
    int32_t midiOutputToTrkChannel;
    int32_t midiMode;
    int32_t lastSelectedTrack;
    int32_t quantizedLiveRecord;
    int32_t stepRecordMode;
    int32_t internal_output_mode;
    int32_t usb_to_main_volume;
    int32_t track_mute_from_main_mask;
    int32_t track_mute_from_fx_mask;
    multiMapEntryStorage_t multiMapEntries[kMultiMaps][kMultiMapEntries];
    int32_t multiMapSlot;
    int32_t multiMapOctave;
    int32_t multiMapEnabled;
    int32_t midiExtEnabled;
    int32_t midiExtSlot;
    midiExtSettingsStorage_t midiExtSettings[kMidiExtSettings];
    int32_t pitchModTarget;
    trackModulation_t tracks[kTrackModulations];
    int32_t masterTune;
    globalLevels_t levels;
};
} // namespace linqora::marrowin::Marrowin
