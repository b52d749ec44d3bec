/*
 * Fixes the byte positions of the stored records with packed structs and static_asserts, and
 * declares the wider host structs beside them. A kit is built from the smaller records: a header,
 * 16 sounds, one FX block and 16 MIDI setups. Kit v0 holds sound v0, kits v1 to v3 hold the layout
 * shared by sound v1 and v2, and kit v4 holds sound v3. An answer of unknown version fits a
 * container union, whose version word tells which member applies. The host structs are not packed,
 * so data has to move between the two sets field by field.
 */
#pragma once

// The Quillon II's stored records, byte for byte as the unit lays them out:
// every kit layout 0..4, every sound layout 0..3, the FX block, the MIDI
// setup and the project settings. The unit sends every multi-byte field
// big-endian; after swapByteOrder (StorageByteOrder.h) the same structs hold
// host order, and the upgrade steps and the Serializer work on that. Below
// them, the host records the Serializer fills for the data objects.
//
// The structs are packed, so most multi-byte fields are unaligned: read and
// write them by value (`record.values[j] = v`), never through a pointer or a
// reference to the field. The offsets are asserted because a layout that
// slips by one byte still compiles and still "decodes".

#include "foundation/SettingsRecordFields.h"
#include "foundation/StoredRecordWords.h"

#include <cstddef>
#include <cstdint>

namespace linqora::quillon2::Ferrowane
{
constexpr uint32_t kStorageMagicHead = foundation::kStoredMagicHead;
constexpr uint32_t kStorageMagicTail = foundation::kStoredMagicTail;

// The kit and sound numbers match the newest layouts below, kitStorage_v4_t and soundStorage_v3_t.
// A kit carries separate version words for itself, its sounds, its FX block and its MIDI setups,
// and these count independently: 4, 3, 0 and 3.
constexpr uint32_t kCurrentKitVersion = 4;
constexpr uint32_t kCurrentSoundVersion = 3;
constexpr uint32_t kCurrentFxVersion = 0;
constexpr uint32_t kCurrentMidiSetupVersion = 3;
constexpr uint32_t kCurrentSettingsVersion = 1;

constexpr int kTracks = 16;
// Length of a host block and of the level block. The stored sound, FX and MIDI arrays are longer
// (88 or 90, 74 and 74), so a loop over a host block must stop at 71, not at the stored count.
constexpr int kBlockValues = 71;
constexpr int kSoundStoredValues = 90;
constexpr int kSoundVersion0StoredValues = 88;
constexpr int kFxStoredValues = 74;
constexpr int kMidiStoredValues = 74;
constexpr int kControllerSources = 6;
constexpr int kSlotsPerSource = 4;
constexpr int kSlices = 64;
constexpr int kKitValues = 35;
constexpr int kSampleSlotEntries = 1024;
constexpr int kMidiLabels = 16;
// The 16 labels take 16 * 5 = 80 bytes. A label that uses all five has no terminating NUL, so it
// must be read with a length limit.
constexpr int kMidiLabelLength = 5;

#pragma pack(push, 1)

// One modulation routing: a 16-bit depth and the stored index of the
// modulated value.
struct modSlotStorage_t
{
    // Unsigned here but signed in modulationSlot_t: a stored 0xFFFF converts to -1 there, while
    // widening it to int first gives 65535.
    uint16_t depth;
    uint8_t destination;
};

// Eight single bytes, so byte order does not matter here, but signedness does: filterKeyTracking,
// transposable and pitchbend_depth are uint8_t in sound_t, so a byte 0xFF reads as -1 here and
// becomes 255 there.
struct soundSetupParameters_t
{
    int8_t machineType;
    int8_t filterMachineType;
    int8_t velocityVolMode;
    int8_t envResetMask;
    int8_t filterKeyTracking;
    int8_t transposable;
    int8_t pitchbend_depth;
    int8_t transpose;
};

struct soundPlayParameters_t
{
    int8_t playMode;
    int8_t mono_note_priority;
    int8_t portamentoAmount;
    int8_t portamentoType;
    int8_t portamentoStyle;
    int8_t portamentoSlope;
    int8_t portamentoGating;
};

// First word, sample file hash, sample file size, fourth word.
struct sampleReferenceStorage_t
{
    uint32_t words[4];
};

struct sliceStorage_t
{
    uint32_t start;
    uint32_t end;
    uint32_t loop;
};

// The arpeggiator's defaults and pattern (sound layouts 1..3).
struct arpStorage_t
{
    int8_t defaultArpMode;
    int8_t defaultArpSpeed;
    int8_t defaultArpRange;
    int8_t defaultArpNoteLen;
    int8_t patternLength;
    // Five single bytes precede it, so it sits at offset 5 of the struct. Without packing it would
    // move to 6 and the struct would grow from 24 to 26 bytes, shifting what follows.
    uint16_t stepMask;
    uint8_t steps[16];
    uint8_t flag;
};

// Sound layouts. The first word, version word (at offset 4), tags and name
// agree in every layout.
struct soundStorage_v0_t
{
    uint32_t head;
    uint32_t version;
    uint32_t tags;
    // A name that uses all 16 bytes leaves no room for a NUL, so it cannot be treated as a C
    // string.
    char name[16];
    // Two values fewer than in the later layouts and no spare bytes behind them: setupParameters
    // starts at 28 + 176 = 204 here, but at 28 + 180 + 2 = 210 in v1 and v3.
    uint16_t values[kSoundVersion0StoredValues];
    soundSetupParameters_t setupParameters;
    // Five sources, one fewer than kControllerSources. The sixth, Key Tracking, has no stored
    // slots here, so its row has to be filled from elsewhere when a v0 sound is brought to a later
    // layout.
    modSlotStorage_t modulation[5][kSlotsPerSource]; // Velocity .. Aftertouch
    soundPlayParameters_t playParameters;
    sampleReferenceStorage_t sampleReference;
    uint32_t last;
};

// Versions 1 and 2 share their layout; 2 holds the arpeggiator speed in a
// wider scale.
struct soundStorage_v1_t
{
    uint32_t head;
    uint32_t version;
    uint32_t tags;
    char name[16];
    uint16_t values[kSoundStoredValues];
    uint8_t spare[2];
    soundSetupParameters_t setupParameters;
    modSlotStorage_t modulation[kControllerSources][kSlotsPerSource];
    soundPlayParameters_t playParameters;
    sampleReferenceStorage_t sampleReference;
    arpStorage_t arp;
    uint32_t last;
};
using soundStorage_v2_t = soundStorage_v1_t;

// The same as v1 up to offset 313. There the 64 slices of 12 bytes are inserted, which pushes arp
// and last back by 768 bytes, from 313 and 337 to 1081 and 1105.
struct soundStorage_v3_t
{
    uint32_t head;
    uint32_t version;
    uint32_t tags;
    char name[16];
    uint16_t values[kSoundStoredValues];
    uint8_t spare[2];
    soundSetupParameters_t setupParameters;
    modSlotStorage_t modulation[kControllerSources][kSlotsPerSource];
    soundPlayParameters_t playParameters;
    sampleReferenceStorage_t sampleReference;
    sliceStorage_t slices[kSlices];
    arpStorage_t arp;
    uint32_t last;
};

// The FX block of a kit, the same in every kit layout.
struct fxParamsStorage_t
{
    // Unlike the sound, MIDI and kit records, this one begins with its version, so the word is at
    // offset 0, not 4.
    uint32_t version;
    uint16_t values[kFxStoredValues];
    uint32_t word;
    uint8_t notRead[4];
};

// The MIDI setup of one track of a kit; only its version word differs
// between the kit layouts.
struct midiSetupStorage_t
{
    uint32_t head;
    uint32_t version;
    uint32_t tags;
    char name[16];
    uint16_t values[kMidiStoredValues];
    char labels[kMidiLabels][kMidiLabelLength];
    uint16_t wordLow;
    uint8_t wordHigh;
    uint8_t notRead[5];
    uint32_t tail;
};

// The kit header common to every layout.
struct kitHeaderStorage_t
{
    uint32_t head;
    uint32_t version;
    char name[16];
    uint32_t word;
    int16_t trackLevel[kTracks];
};

// The tail word is not at the end of the record: it sits at 9300, and the reserved bytes behind it
// fill the record up to 9728.
struct kitStorage_v0_t
{
    kitHeaderStorage_t header;
    soundStorage_v0_t sounds[kTracks];
    fxParamsStorage_t fx;
    midiSetupStorage_t midiSetups[kTracks];
    int16_t track_mute_from_main_mask;
    int16_t track_mute_from_fx_mask;
    int16_t kitValues[2];
    uint32_t tail;
    uint8_t reserved[424];
};

// Each sound is 341 - 299 = 42 bytes longer than in v0, which moves fx from 4844 to 4844 + 16 * 42
// = 5516.
struct kitStorage_v1_t
{
    kitHeaderStorage_t header;
    soundStorage_v1_t sounds[kTracks];
    fxParamsStorage_t fx;
    midiSetupStorage_t midiSetups[kTracks];
    int16_t track_mute_from_main_mask;
    int16_t track_mute_from_fx_mask;
    int16_t kitValues[2];
    uint32_t tail;
    uint8_t reserved[296];
};

// kitValues grows from 2 to 35 entries, so tail moves from 9972 to 10038. The reserved area
// shrinks by more than that, which leaves this record 32 bytes shorter than v1: a higher version
// does not imply a larger record.
struct kitStorage_v2_t
{
    kitHeaderStorage_t header;
    soundStorage_v1_t sounds[kTracks];
    fxParamsStorage_t fx;
    midiSetupStorage_t midiSetups[kTracks];
    int16_t track_mute_from_main_mask;
    int16_t track_mute_from_fx_mask;
    int16_t kitValues[kKitValues];
    uint32_t tail;
    uint8_t reserved[198];
};

// The wider mute masks move kitValues back by 4 bytes while reserved gives up 4, so the size stays
// at 10240 as in v2. Length therefore cannot tell the two apart; the version word has to.
struct kitStorage_v3_t
{
    kitHeaderStorage_t header;
    soundStorage_v2_t sounds[kTracks];
    fxParamsStorage_t fx;
    midiSetupStorage_t midiSetups[kTracks];
    // Converting the int16_t masks of v0 to v2 to this type extends the sign: 0x8000 becomes
    // 0xFFFF8000 unless it goes through uint16_t.
    int32_t track_mute_from_main_mask;
    int32_t track_mute_from_fx_mask;
    int16_t kitValues[kKitValues];
    uint32_t tail;
    uint8_t reserved[194];
};

// Compared with v3 the sounds grow by 768 bytes each, so the size is 10240 + 16 * 768 = 22528 and
// the fields behind the sounds move back by 12288.
struct kitStorage_v4_t
{
    kitHeaderStorage_t header;
    soundStorage_v3_t sounds[kTracks];
    fxParamsStorage_t fx;
    midiSetupStorage_t midiSetups[kTracks];
    int32_t track_mute_from_main_mask;
    int32_t track_mute_from_fx_mask;
    int16_t kitValues[kKitValues];
    uint32_t tail;
    uint8_t reserved[194];
};

// A kit answer of any version: as large as the largest layout, the version
// word at offset 4 in every one.
union kitStorageContainer_t
{
    // Lets the version be read from bytes before a layout is chosen. In an answer not yet swapped
    // the word is big-endian: the bytes 00 00 00 04 mean version 4, but a little-endian host
    // loading them directly gets 0x04000000.
    static constexpr size_t kVersionOffset = 4;
    kitHeaderStorage_t header;
    kitStorage_v0_t v0;
    kitStorage_v1_t v1;
    kitStorage_v2_t v2;
    kitStorage_v3_t v3;
    kitStorage_v4_t v4;
    uint8_t bytes[sizeof(kitStorage_v4_t)];
};

// There is no v2 member because v1 covers that layout. The version word still has to be consulted,
// since the two versions scale the arpeggiator speed differently.
union soundStorageContainer_t
{
    static constexpr size_t kVersionOffset = 4;
    soundStorage_v0_t v0;
    soundStorage_v1_t v1;
    soundStorage_v3_t v3;
    uint8_t bytes[sizeof(soundStorage_v3_t)];
};

struct sampleSlotEntry_t
{
    uint32_t words[4];
};

// The level block of the project settings: value 0 the global levels, 1..16
// the track levels, 17..70 further values.
struct levelBlockStorage_t
{
    // In the settings record value n lies at 94 + 2 * n: the level of track 1 at 96, the last
    // value at 234.
    int16_t values[kBlockValues];
};

struct projectSettingsStorage_v1_t
{
    uint32_t version;               // 0
    uint16_t globalTempo;           // 4
    int8_t patternTempoEnabled;     // 6
    int8_t activeEditTrack;
    int8_t activeParamPage;         // 8
    int8_t activeScalePage;
    int8_t activeBank;              // 10
    int8_t activePattern;
    int16_t trackMuteMask;          // 12
    int16_t notRead14;
    int8_t midiTurboSpeed;          // 16
    int8_t keyboardActive;
    int8_t activeSong;              // 18
    int8_t songMode;
    // This expansion has to fill exactly seven bytes. The same macro also supplies fields of
    // settings_t as int32_t, so a change to it alters both structs; the offset assertion on
    // midiChannel catches a changed size here.
    LINQORA_CLICK_FIELDS(int8_t);   // 20..26
    int8_t midiAutoChannel;
    int8_t midiChannel[kTracks];    // 28
    int8_t midiChannelFxTrack;      // 44
    int8_t midiProgramChangeRxChannel;
    int8_t midiProgramChangeTxChannel; // 46
    LINQORA_MIDI_PORT_FIELDS(int8_t); // 47..59
    uint8_t notRead60[2];           // 60
    int8_t midiNoteOutputConf;      // 62
    uint8_t notRead63;
    int8_t midiEncoderOutputConf;   // 64
    int8_t midiMuteOutputConf;
    int8_t midiOutputToTrkChannel;  // 66
    uint8_t notRead67;
    int8_t quantizedLiveRecord;     // 68
    int8_t pre_post_and_internal_output_mode;
    uint32_t settingsWords[2];      // 70
    int8_t usb_to_main_volume;      // 78
    uint32_t routingMask1;          // 79
    uint32_t routingMask2;          // 83
    int8_t stepRecordMode;          // 87
    int8_t activePlayTrack;         // 88
    int8_t dual_mono;
    uint8_t notRead90;              // 90
    int8_t performanceMode;
    // Unsigned, unlike the int8_t fields around it: a byte 0xFF widens to 255 here, but to -1 in
    // those.
    uint8_t trigMode;               // 92
    uint8_t trigModePage;
    levelBlockStorage_t levels;     // 94
    int8_t samplerSource;           // 236
    int8_t samplerThreshold;
    int8_t samplerMonitor;          // 238
    int8_t samplerRecLenLog2;
    int8_t samplerChannelMode;      // 240
    int8_t samplerStartMode;
    int32_t samplerPreviewStartSample; // 242
    int32_t samplerPreviewEndSample;   // 246
    int8_t samplerPreviewLoop;      // 250
    // Entry k starts at 251 + 16 * k, so the last one, 1023, starts at 16619 and ends at 16635,
    // where masterTune begins.
    sampleSlotEntry_t sampleSlots[kSampleSlotEntries]; // 251
    int16_t masterTune;             // 16635
    uint8_t reserved[259];          // 16637
};

#pragma pack(pop)

static_assert(sizeof(modSlotStorage_t) == 3 && sizeof(soundSetupParameters_t) == 8);
static_assert(sizeof(soundPlayParameters_t) == 7 && sizeof(arpStorage_t) == 24);

// The size alone would not notice two fields changing places, so the offsets around the arrays are
// pinned as well.
static_assert(sizeof(soundStorage_v0_t) == 299);
static_assert(offsetof(soundStorage_v0_t, values) == 28 && offsetof(soundStorage_v0_t, setupParameters) == 204);
static_assert(offsetof(soundStorage_v0_t, modulation) == 212 && offsetof(soundStorage_v0_t, playParameters) == 272);
static_assert(offsetof(soundStorage_v0_t, sampleReference) == 279 && offsetof(soundStorage_v0_t, last) == 295);

static_assert(sizeof(soundStorage_v1_t) == 341);
static_assert(offsetof(soundStorage_v1_t, spare) == 208 && offsetof(soundStorage_v1_t, setupParameters) == 210);
static_assert(offsetof(soundStorage_v1_t, modulation) == 218 && offsetof(soundStorage_v1_t, playParameters) == 290);
static_assert(offsetof(soundStorage_v1_t, sampleReference) == 297 && offsetof(soundStorage_v1_t, arp) == 313);
static_assert(offsetof(soundStorage_v1_t, arp.stepMask) == 318 && offsetof(soundStorage_v1_t, arp.steps) == 320);
static_assert(offsetof(soundStorage_v1_t, arp.flag) == 336 && offsetof(soundStorage_v1_t, last) == 337);

static_assert(sizeof(soundStorage_v3_t) == 1109);
static_assert(offsetof(soundStorage_v3_t, modulation) == 218 && offsetof(soundStorage_v3_t, playParameters) == 290);
static_assert(offsetof(soundStorage_v3_t, sampleReference) == 297 && offsetof(soundStorage_v3_t, slices) == 313);
static_assert(offsetof(soundStorage_v3_t, arp) == 1081 && offsetof(soundStorage_v3_t, arp.stepMask) == 1086);
static_assert(offsetof(soundStorage_v3_t, arp.steps) == 1088 && offsetof(soundStorage_v3_t, arp.flag) == 1104);
static_assert(offsetof(soundStorage_v3_t, last) == 1105);

static_assert(sizeof(fxParamsStorage_t) == 160 && offsetof(fxParamsStorage_t, word) == 152);
static_assert(sizeof(midiSetupStorage_t) == 268 && offsetof(midiSetupStorage_t, values) == 28);
static_assert(offsetof(midiSetupStorage_t, labels) == 176 && offsetof(midiSetupStorage_t, wordLow) == 256);
static_assert(offsetof(midiSetupStorage_t, wordHigh) == 258 && offsetof(midiSetupStorage_t, tail) == 264);

static_assert(sizeof(kitHeaderStorage_t) == 60 && offsetof(kitHeaderStorage_t, trackLevel) == 28);
static_assert(sizeof(kitStorage_v0_t) == 9728 && offsetof(kitStorage_v0_t, fx) == 4844);
static_assert(offsetof(kitStorage_v0_t, midiSetups) == 5004);
static_assert(offsetof(kitStorage_v0_t, track_mute_from_main_mask) == 9292);
static_assert(offsetof(kitStorage_v0_t, kitValues) == 9296 && offsetof(kitStorage_v0_t, tail) == 9300);
static_assert(sizeof(kitStorage_v1_t) == 10272 && offsetof(kitStorage_v1_t, fx) == 5516);
static_assert(offsetof(kitStorage_v1_t, midiSetups) == 5676);
static_assert(offsetof(kitStorage_v1_t, track_mute_from_main_mask) == 9964);
static_assert(offsetof(kitStorage_v1_t, kitValues) == 9968 && offsetof(kitStorage_v1_t, tail) == 9972);
static_assert(sizeof(kitStorage_v2_t) == 10240 && offsetof(kitStorage_v2_t, kitValues) == 9968);
static_assert(offsetof(kitStorage_v2_t, tail) == 10038 && offsetof(kitStorage_v2_t, reserved) == 10042);
static_assert(sizeof(kitStorage_v3_t) == 10240 && offsetof(kitStorage_v3_t, track_mute_from_fx_mask) == 9968);
static_assert(offsetof(kitStorage_v3_t, kitValues) == 9972 && offsetof(kitStorage_v3_t, tail) == 10042);
static_assert(sizeof(kitStorage_v4_t) == 22528 && offsetof(kitStorage_v4_t, fx) == 17804);
static_assert(offsetof(kitStorage_v4_t, midiSetups) == 17964);
static_assert(offsetof(kitStorage_v4_t, track_mute_from_main_mask) == 22252);
static_assert(offsetof(kitStorage_v4_t, kitValues) == 22260 && offsetof(kitStorage_v4_t, tail) == 22330);
static_assert(sizeof(kitStorageContainer_t) == 22528 && sizeof(soundStorageContainer_t) == 1109);

static_assert(sizeof(projectSettingsStorage_v1_t) == 16896);
static_assert(offsetof(projectSettingsStorage_v1_t, midiChannel) == 28);
// Guards the MIDI port macro: its fields must fill 13 bytes, as 47 + 13 + 2 unread bytes = 62.
static_assert(offsetof(projectSettingsStorage_v1_t, midiNoteOutputConf) == 62);
static_assert(offsetof(projectSettingsStorage_v1_t, pre_post_and_internal_output_mode) == 69);
static_assert(offsetof(projectSettingsStorage_v1_t, usb_to_main_volume) == 78);
static_assert(offsetof(projectSettingsStorage_v1_t, routingMask2) == 83);
static_assert(offsetof(projectSettingsStorage_v1_t, trigModePage) == 93);
static_assert(sizeof(levelBlockStorage_t) == 142 && offsetof(projectSettingsStorage_v1_t, levels) == 94);
static_assert(offsetof(projectSettingsStorage_v1_t, samplerSource) == 236);
static_assert(offsetof(projectSettingsStorage_v1_t, samplerPreviewEndSample) == 246);
static_assert(offsetof(projectSettingsStorage_v1_t, sampleSlots) == 251);
static_assert(offsetof(projectSettingsStorage_v1_t, masterTune) == 16635);

// Host records, in host order, as the data objects take them.

// A modulation slot: the depth, and the block index of the modulated
// parameter (the sound object stores it shifted left by 8).
struct modulationSlot_t
{
    int16_t depth;
    // A block index, whereas modSlotStorage_t holds a stored index, so the value has to be mapped
    // between the two and not just copied.
    int16_t destination;
};

struct slice_t
{
    uint32_t start;
    uint32_t end;
    uint32_t loop;
};

// Has no head, version or last word, so code that writes a stored sound has to supply them. In the
// other direction, sound v0 offers neither arpeggiator data nor slices, and v1 and v2 offer no
// slices.
struct sound_t
{
    uint32_t tags;
    char name[16];
    int16_t block[kBlockValues];
    int8_t machineType;
    int8_t filterMachineType;
    int8_t velocityVolMode;
    int8_t envResetMask;
    uint8_t filterKeyTracking;
    uint8_t transposable;
    uint8_t pitchbend_depth;
    int8_t transpose;
    modulationSlot_t modulation[kControllerSources][kSlotsPerSource];
    int32_t playMode;
    int32_t mono_note_priority;
    uint8_t portamentoAmount;
    int32_t portamentoType;
    int32_t portamentoStyle;
    int32_t portamentoSlope;
    int32_t portamentoGating;
    uint8_t defaultArpMode;
    uint8_t defaultArpSpeed;
    uint8_t defaultArpRange;
    uint8_t defaultArpNoteLen;
    uint8_t arpPatternLength;
    uint16_t arpStepMask;
    uint8_t arpSteps[16];
    uint8_t arpFlag;
    // None of the stored layouts has this field, so it cannot be copied from a record. The array
    // behind it has room for 64 slices.
    int32_t usedSlices;
    slice_t slices[kSlices];
    uint32_t sampleReference[4]; // first word, sample file hash, sample file size, fourth word
};

struct fxParams_t
{
    int16_t block[kBlockValues];
    uint32_t word;
};

struct midiSetup_t
{
    uint32_t tags;
    char name[16];
    int16_t block[kBlockValues];
    uint32_t word;
    char labels[kMidiLabels][kMidiLabelLength];
};

struct kit_t
{
    char name[16];
    uint16_t zero[2];
    int16_t trackLevel[kTracks];
    sound_t sounds[kTracks];
    fxParams_t fx;
    midiSetup_t midiSetups[kTracks];
    int32_t track_mute_from_main_mask;
    int32_t track_mute_from_fx_mask;
    int16_t kitValues[kKitValues];
};

struct settings_t
{
    int32_t globalTempo;
    int32_t patternTempoEnabled;
    int32_t activeEditTrack;
    int32_t activePlayTrack;
    int32_t activeParamPage;
    int32_t activeScalePage;
    int32_t activeBank;
    int32_t activePattern;
    int32_t trackMuteMask;
    // Has no counterpart in projectSettingsStorage_v1_t, so reading a settings record does not
    // yield a value for it.
    int32_t trackSoloMask;
    int32_t activeSong;
    int32_t songMode;
    int32_t midiTurboSpeed;
    int32_t keyboardActive;
    LINQORA_CLICK_FIELDS(int32_t);
    int32_t midiAutoChannel;
    // The record keeps these apart: the 16 track channels at 28..43 and midiChannelFxTrack at 44,
    // which belongs at index 16 here. A loop bounded by kTracks leaves that last entry out.
    int32_t midiChannel[kTracks + 1]; // tracks 1..16, then the FX track
    int32_t midiProgramChangeRxChannel;
    int32_t midiProgramChangeTxChannel;
    LINQORA_MIDI_PORT_FIELDS(int32_t);
    int32_t midiNoteOutputConf;
    int32_t midiEncoderOutputConf;
    int32_t midiMuteOutputConf;
    int32_t midiOutputToTrkChannel;
    int32_t quantizedLiveRecord;
    int32_t stepRecordMode;
    int32_t outputModeHigh;
    int32_t outputModeLow;
    uint32_t settingsWords[2];
    int32_t usb_to_main_volume;
    uint32_t routingMask1;
    uint32_t routingMask2;
    int32_t dual_mono;
    int32_t performanceMode;
    int32_t trigMode;
    int32_t trigModePage;
    int16_t levels[kBlockValues]; // global levels, 16 track levels, further values
    int32_t samplerSource;
    int32_t samplerThreshold;
    int32_t samplerMonitor;
    int32_t samplerRecLenLog2;
    int32_t samplerChannelMode;
    int32_t samplerStartMode;
    int32_t samplerPreviewStartSample;
    int32_t samplerPreviewEndSample;
    int32_t samplerPreviewLoop;
    sampleSlotEntry_t sampleSlots[kSampleSlotEntries];
    int32_t masterTune;
};
} // namespace linqora::quillon2::Ferrowane
