/*
 * Gives each field of the stored records a fixed byte position, so that a received block can be
 * read by name. Small records nest in larger ones: assignments fill the performance and scene
 * records, and a kit holds those together with twelve sounds and the FX setup. A size change in a
 * nested record therefore moves what follows it in the kits that contain it. Received bytes land
 * in a container union, the version word tells which member applies, and that member is converted
 * to host order before its multi-byte fields mean anything. The packing must stay in force from
 * the first struct to the last union.
 */
#pragma once

// The Torvasse's stored records, byte for byte as the unit lays them out:
// every kit layout 0..6, every sound layout 0..4, the FX setup, the
// performance and scene assignments, the project settings, one global slot
// and the sound setup exchanged on its own. The unit sends every multi-byte
// field big-endian; after swapByteOrder (StorageByteOrder.h) the same structs
// hold host order, and the upgrade steps and the Serializer work on that.
//
// The structs are packed, so most 16- and 32-bit fields are unaligned: read
// and write them by value (`record.values[j] = v`), never through a pointer
// or a reference to the field. The sizes and offsets are asserted because a
// layout that slips by one byte still compiles and still "decodes".

#include "foundation/ModulationSlots.h"
#include "foundation/SettingsRecordFields.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace linqora::torvasse
{
// On a big-endian host the fields would already be in order and the conversions would reverse them
// wrongly, so such a build stops here.
static_assert(std::endian::native == std::endian::little,
              "the record conversions turn the unit's big-endian fields into little-endian host order");

// Both marks are written as host-order numbers. In the unit's big-endian order the first is the
// bytes BE EF BA CE and the second BA CE F0 0C.
constexpr std::uint32_t kSoundHeadMark = 0xBEEFBACE;
constexpr std::uint32_t kSoundTailMark = 0xBACEF00C;
// Forty-eight 16-bit values take 96 bytes, which is the distance from +28 to +124 in every sound
// layout.
constexpr int kStoredValues = 48;
// At four bytes each, the entries take 192 bytes in both the performance and the scene record.
constexpr int kAssignmentEntries = 48;

#pragma pack(push, 1)

// The sound setup record sent to and read from the unit on its own.
struct LqAsyncSoundSetupData
{
    // This record starts directly with the sound number: it has no version word, no head or tail
    // word and no parameter values. Its setup fields are whole bytes, so they cannot be copied as
    // a block from a layout 4 sound, which packs them into bits.
    uint16_t soundNumber;
    uint32_t tags;
    char name[16];
    int8_t machineType;
    uint8_t velocityVolumeMode;
    uint8_t chromaticFlags; // bit 0 synth, bit 1 sample
    uint8_t legacyFxSend;
    uint8_t envelopeRestart; // bit 0 amplifier, bit 1 filter
    uint32_t sampleReference[4];
    int8_t velocityModulation[8];   // depth, destination S, four times
    int8_t aftertouchModulation[8]; // depth, destination S, four times
};

namespace Torvasse
{
// A modulation routing: a coarse depth and the stored index it modulates.
using modulationStorage_t = foundation::modulationStorage_t;

// One scene or performance assignment.
struct assignmentStorage_t
{
    // A signed byte, unlike the unsigned track number after it, whose empty mark 255 would read as
    // -1 if the type were changed.
    int8_t value;      // the scene's value or the performance's depth, coarse
    uint8_t track;     // 0..11, 12 the FX track, 255 an empty entry
    int8_t parameter;  // stored index of the track's kind
    int8_t number;     // the scene or performance, negative in an empty entry
};

// Three bytes with no padding, so the values in an array of targets sit at +0, +3, +6 and +9, half
// of them at odd offsets.
struct targetStorage_t
{
    uint16_t value;
    int8_t parameter; // sound stored index
};

// Four targets of three bytes and four track bytes make 16 bytes, the track list starting at +12.
struct targetGroupStorage_t
{
    targetStorage_t targets[4];
    int8_t tracks[4];
};

// Sound layouts 0 to 2 (one layout; 2 added the legacy FX send meaning).
struct soundStorage_v0_t
{
    // The head word comes first, which is why the version of a sound is found at a different place
    // from that of a kit or an FX setup.
    uint32_t head;
    uint32_t version; // at +4, not +0
    uint32_t tags;
    char name[16];
    uint16_t values[kStoredValues];
    int8_t machineType;
    uint8_t velocityVolumeMode;
    uint8_t chromaticFlags;
    uint8_t legacyFxSend;
    // Eight bytes here put the sample reference at +136. Layout 3 keeps only four bytes in this
    // place, so the later fields of the two layouts do not line up.
    uint8_t reserved[8];
    uint32_t sampleReference[4];
    // Four routings of two bytes each. The routing type is declared elsewhere, and the offset
    // checks below fail if its size ever changes.
    modulationStorage_t velocityModulation[4];
    modulationStorage_t aftertouchModulation[4];
    uint32_t tail;
};
// An empty derived type adds no bytes but is a distinct type, so overloads and kit templates can
// tell the versions apart while the fields are written once.
struct soundStorage_v1_t : soundStorage_v0_t
{
};
struct soundStorage_v2_t : soundStorage_v0_t
{
};

// Matches the older layouts up to +127. The envelope restart byte and three reserved bytes then
// replace eight reserved bytes, so the sample reference and all after it sit four bytes earlier
// and the record shrinks from 172 to 168.
struct soundStorage_v3_t
{
    uint32_t head;
    uint32_t version;
    uint32_t tags;
    char name[16];
    uint16_t values[kStoredValues];
    int8_t machineType;
    uint8_t velocityVolumeMode;
    uint8_t chromaticFlags;
    uint8_t legacyFxSend;
    uint8_t envelopeRestart;
    uint8_t reserved[3];
    uint32_t sampleReference[4];
    modulationStorage_t velocityModulation[4];
    modulationStorage_t aftertouchModulation[4];
    uint32_t tail;
};

// Packs four settings of two bits each into one byte. Velocity volume mode 1, the synth flag
// alone, FX send 2 and amplifier restart give 0x40 + 0x10 + 0x08 + 0x01 = 0x59. A setting above 3
// would spill into its neighbour, so each has to be limited to two bits before it is shifted in.
struct soundSetupParameters_t
{
    int8_t machineType;
    // Bits 7-6 velocity volume mode, 5-4 chromatic flags (4 synth, 5
    // sample), 3-2 legacy FX send, 1-0 envelope restart (0 amp, 1 filter).
    uint8_t flags;
};

// The two packed setup bytes replace the eight bytes that layout 3 has from +124 to +131, so the
// record is six bytes shorter, 162. The fields before +124 keep their places.
struct soundStorage_v4_t
{
    uint32_t head;
    uint32_t version;
    uint32_t tags;
    char name[16];
    uint16_t values[kStoredValues];
    soundSetupParameters_t setupParameters;
    uint32_t sampleReference[4];
    modulationStorage_t velocityModulation[4];
    modulationStorage_t aftertouchModulation[4];
    uint32_t tail;
};

struct fxSetupStorage_v0_t
{
    // The version is the first word here; an FX setup has no head or tail word around it.
    uint32_t version;
    uint16_t values[kStoredValues];
    uint8_t reserved[8];
};

// The entries are framed by 16 bytes before and 21 after, 16 + 192 + 21 = 229. The record carries
// no version of its own and contains single bytes only.
struct perfParamStorage_v0_t
{
    uint8_t head[16];
    assignmentStorage_t entries[kAssignmentEntries];
    uint8_t tail[21];
};

struct sceneStorage_v0_t
{
    // The same entry type as in the performance record but without a frame, so the first entry is
    // at +0 here and at +16 there.
    assignmentStorage_t entries[kAssignmentEntries];
};

// Kit layouts 0 to 2: twelve sounds of the kit's own version.
template <typename Sound>
struct kitStorageLegacy_t
{
    uint32_t version;
    char name[16];
    // Signed 16-bit levels, so a stored level can be negative and needs a range check before it is
    // used as an unsigned one.
    int16_t trackLevel[13];
    // Each sound carries its own version word as well as the kit's, and both have to be kept in
    // step when a kit changes layout.
    Sound sounds[12];
    fxSetupStorage_v0_t fx;
    perfParamStorage_v0_t performance;
    sceneStorage_v0_t scenes;
    int16_t activeScene;
    int16_t trackMuteFromMainMask;
    int16_t trackMuteFromFxMask;
    int16_t retrigAlwaysActiveMask;
    uint8_t reserved[48];
};
using kitStorage_v0_t = kitStorageLegacy_t<soundStorage_v0_t>;
using kitStorage_v1_t = kitStorageLegacy_t<soundStorage_v1_t>;
using kitStorage_v2_t = kitStorageLegacy_t<soundStorage_v2_t>;

// Has the same fields as the older kits with layout 3 sounds inside. Twelve sounds at four bytes
// less bring the FX setup from +2110 to +2062 and the size from 2695 to 2647.
struct kitStorage_v3_t
{
    uint32_t version;
    char name[16];
    int16_t trackLevel[13];
    soundStorage_v3_t sounds[12];
    fxSetupStorage_v0_t fx;
    perfParamStorage_v0_t performance;
    sceneStorage_v0_t scenes;
    int16_t activeScene;
    int16_t trackMuteFromMainMask;
    int16_t trackMuteFromFxMask;
    int16_t retrigAlwaysActiveMask;
    uint8_t reserved[48];
};

// Keeps layout 3 unchanged as its first 2647 bytes and appends 34: the index, the extra byte and
// two target groups of 16 bytes.
struct kitStorage_v4_t
{
    uint32_t version;
    char name[16];
    int16_t trackLevel[13];
    soundStorage_v3_t sounds[12];
    fxSetupStorage_v0_t fx;
    perfParamStorage_v0_t performance;
    sceneStorage_v0_t scenes;
    int16_t activeScene;
    int16_t trackMuteFromMainMask;
    int16_t trackMuteFromFxMask;
    int16_t retrigAlwaysActiveMask;
    uint8_t reserved[48];
    uint8_t quickPerfIndex;
    int8_t extra;
    targetGroupStorage_t targetGroups[2];
};

struct kitStorage_v5_t
{
    uint32_t version;
    char name[16];
    int16_t trackLevel[13];
    soundStorage_v3_t sounds[12];
    fxSetupStorage_v0_t fx;
    perfParamStorage_v0_t performance;
    sceneStorage_v0_t scenes;
    int16_t activeScene;
    int16_t trackMuteFromMainMask;
    int16_t trackMuteFromFxMask;
    int16_t retrigAlwaysActiveMask;
    uint8_t reserved[48];
    // Replaces the one-byte index of layout 4 by a bit mask, so the old number cannot be carried
    // over as it stands. The extra byte and the target groups move up by one, and the kit grows to
    // 2682 bytes.
    int16_t quickPerfSelection; // one bit per performance
    int8_t extra;
    targetGroupStorage_t targetGroups[2];
};

// Differs from layout 5 only in its sounds. Twelve layout 4 sounds save 12 x 6 = 72 bytes, so the
// kit is 2610 bytes long and everything from the FX setup on sits 72 bytes earlier.
struct kitStorage_v6_t
{
    uint32_t version;
    char name[16];
    int16_t trackLevel[13];
    soundStorage_v4_t sounds[12];
    fxSetupStorage_v0_t fx;
    perfParamStorage_v0_t performance;
    sceneStorage_v0_t scenes;
    int16_t activeScene;
    int16_t trackMuteFromMainMask;
    int16_t trackMuteFromFxMask;
    int16_t retrigAlwaysActiveMask;
    uint8_t reserved[48];
    int16_t quickPerfSelection;
    int8_t extra;
    targetGroupStorage_t targetGroups[2];
};

struct projectSettingsStorage_v3_t
{
    uint32_t version;
    // Must stay unsigned: the permitted maximum of 36000 is above 32767 and would read as negative
    // in a signed field.
    uint16_t tempo;
    int8_t activeEditTrack;
    int8_t activePlayTrack;
    int8_t activeSynthParamPage;
    int8_t activeFxParamPage;
    int8_t activeScalePage;
    int8_t activeBankGroup;
    int16_t trackMuteMask;
    int16_t trackSoloMask;
    int16_t activeSong;
    // Four bytes wide at +18, after three 16-bit fields, so it is not aligned.
    int32_t songMode;
    int8_t patternChangeMode;
    int8_t midiTurboSpeed;
    int8_t globalSlot;
    int8_t gridMode;
    int8_t fixedVelocityEnabled;
    int8_t fixedVelocity;
    int8_t samplerSource;
    int8_t samplerThreshold;
    int8_t samplerMonitor;
    // Four words per slot, the same shape as a sound's sample reference. The table fills 2048
    // bytes, from +31 to +2078.
    uint32_t sampleSlots[128][4];
    int8_t patternTempoEnabled;
    int8_t samplerRecLenLog2;
    uint8_t reserved[6];
};

struct projectGlobalsStorage_v2_t
{
    uint32_t version;
    // The macro has to expand to exactly seven one-byte fields, since the next field is checked to
    // be at +11.
    LINQORA_CLICK_FIELDS(int8_t);
    int8_t midiAutoChannel;
    int8_t midiChannel[13];
    int8_t midiProgramChangeRxChannel;
    int8_t midiProgramChangeTxChannel;
    int8_t midiPerfChannel;
    // Thirteen one-byte fields must come from this macro, +28 to +40, for the step record mode to
    // land on its checked offset of +49.
    LINQORA_MIDI_PORT_FIELDS(int8_t);
    int8_t midiArpeggiatorOutputConf;
    int8_t midiPadTrigOutputConf;
    int8_t midiPadPressureOutputConf;
    int8_t midiEncoderOutputConf;
    int8_t midiMuteOutputConf;
    int8_t midiOutputToTrkChannel;
    int8_t kitReloadOnKitChange;
    int8_t quantizedLiveRecord;
    int8_t stepRecordMode;
    // The masks are the only fields after the version that are wider than a byte; the conversion
    // treats the bytes on both sides of them as plain copies.
    int16_t trackMuteFromMainMask;
    int16_t trackMuteFromFxMask;
    char name[16];
    int8_t auto_trk_switch;
    uint8_t usb_cc_mode_in;
    uint8_t usb_cc_mode_out;
    int8_t usb_to_main_volume;
    int8_t int_to_usb_volume;
    uint8_t reserved[5];
};

// A read receives whatever version the unit holds, so it lands in a union
// of all versions of its record, as large as the largest.
union kitStorageContainer_t
{
    // The oldest layouts set the size: 2695 bytes against 2610 for layout 6. An upgrade can
    // therefore stay in the same storage, but a length taken from the union is 85 bytes too long
    // for a current kit.
    kitStorage_v0_t v0;
    kitStorage_v1_t v1;
    kitStorage_v2_t v2;
    kitStorage_v3_t v3;
    kitStorage_v4_t v4;
    kitStorage_v5_t v5;
    kitStorage_v6_t v6;
    uint8_t bytes[2695];
};

// As with kits, the oldest layout is the largest, 172 bytes against 162 for layout 4, so the size
// of the union is not the size of the sound it holds.
union soundStorageContainer_t
{
    soundStorage_v0_t v0;
    soundStorage_v1_t v1;
    soundStorage_v2_t v2;
    soundStorage_v3_t v3;
    soundStorage_v4_t v4;
    uint8_t bytes[172];
};

// There is one FX layout, so the union adds only the byte view and the same form of access as the
// other containers.
union fxSetupStorageContainer_t
{
    fxSetupStorage_v0_t v0;
    uint8_t bytes[108];
};
} // namespace Torvasse

#pragma pack(pop)

// The checks cover total sizes as well as offsets: an offset shows where a shift begins, while the
// size also catches a change in the last field.
static_assert(sizeof(LqAsyncSoundSetupData) == 59);
static_assert(offsetof(LqAsyncSoundSetupData, name) == 6);
static_assert(offsetof(LqAsyncSoundSetupData, machineType) == 22);
static_assert(offsetof(LqAsyncSoundSetupData, envelopeRestart) == 26);
static_assert(offsetof(LqAsyncSoundSetupData, sampleReference) == 27);
static_assert(offsetof(LqAsyncSoundSetupData, velocityModulation) == 43);
static_assert(offsetof(LqAsyncSoundSetupData, aftertouchModulation) == 51);

namespace Torvasse
{
static_assert(sizeof(assignmentStorage_t) == 4);
static_assert(sizeof(targetGroupStorage_t) == 16);
static_assert(offsetof(targetGroupStorage_t, tracks) == 12);

// Layouts 0 and 2 are both measured, which proves that the derived types really add nothing.
static_assert(sizeof(soundStorage_v0_t) == 172);
static_assert(sizeof(soundStorage_v2_t) == 172);
static_assert(offsetof(soundStorage_v0_t, version) == 4);
static_assert(offsetof(soundStorage_v0_t, name) == 12);
static_assert(offsetof(soundStorage_v0_t, values) == 28);
static_assert(offsetof(soundStorage_v0_t, machineType) == 124);
static_assert(offsetof(soundStorage_v0_t, legacyFxSend) == 127);
static_assert(offsetof(soundStorage_v0_t, sampleReference) == 136);
static_assert(offsetof(soundStorage_v0_t, velocityModulation) == 152);
static_assert(offsetof(soundStorage_v0_t, aftertouchModulation) == 160);
static_assert(offsetof(soundStorage_v0_t, tail) == 168);

static_assert(sizeof(soundStorage_v3_t) == 168);
static_assert(offsetof(soundStorage_v3_t, envelopeRestart) == 128);
static_assert(offsetof(soundStorage_v3_t, sampleReference) == 132);
static_assert(offsetof(soundStorage_v3_t, velocityModulation) == 148);
static_assert(offsetof(soundStorage_v3_t, aftertouchModulation) == 156);
static_assert(offsetof(soundStorage_v3_t, tail) == 164);

static_assert(sizeof(soundStorage_v4_t) == 162);
static_assert(offsetof(soundStorage_v4_t, setupParameters) == 124);
static_assert(offsetof(soundStorage_v4_t, sampleReference) == 126);
static_assert(offsetof(soundStorage_v4_t, velocityModulation) == 142);
static_assert(offsetof(soundStorage_v4_t, aftertouchModulation) == 150);
static_assert(offsetof(soundStorage_v4_t, tail) == 158);

static_assert(sizeof(fxSetupStorage_v0_t) == 108);
static_assert(offsetof(fxSetupStorage_v0_t, reserved) == 100);
static_assert(sizeof(perfParamStorage_v0_t) == 229);
static_assert(offsetof(perfParamStorage_v0_t, entries) == 16);
static_assert(offsetof(perfParamStorage_v0_t, tail) == 208);
static_assert(sizeof(sceneStorage_v0_t) == 192);

// The FX offset confirms the sound array: 46 + 12 x 172 = 2110. The same sum with 168 and 162
// bytes gives 2062 and 1990 for the later layouts.
static_assert(sizeof(kitStorage_v0_t) == 2695);
static_assert(sizeof(kitStorage_v2_t) == 2695);
static_assert(offsetof(kitStorage_v0_t, name) == 4);
static_assert(offsetof(kitStorage_v0_t, trackLevel) == 20);
static_assert(offsetof(kitStorage_v0_t, sounds) == 46);
static_assert(offsetof(kitStorage_v0_t, fx) == 2110);
static_assert(offsetof(kitStorage_v0_t, performance) == 2218);
static_assert(offsetof(kitStorage_v0_t, scenes) == 2447);
static_assert(offsetof(kitStorage_v0_t, activeScene) == 2639);
static_assert(offsetof(kitStorage_v0_t, reserved) == 2647);

static_assert(sizeof(kitStorage_v3_t) == 2647);
static_assert(offsetof(kitStorage_v3_t, fx) == 2062);
static_assert(offsetof(kitStorage_v3_t, performance) == 2170);
static_assert(offsetof(kitStorage_v3_t, scenes) == 2399);
static_assert(offsetof(kitStorage_v3_t, activeScene) == 2591);
static_assert(offsetof(kitStorage_v3_t, reserved) == 2599);

static_assert(sizeof(kitStorage_v4_t) == 2681);
static_assert(offsetof(kitStorage_v4_t, quickPerfIndex) == 2647);
static_assert(offsetof(kitStorage_v4_t, extra) == 2648);
static_assert(offsetof(kitStorage_v4_t, targetGroups) == 2649);

static_assert(sizeof(kitStorage_v5_t) == 2682);
static_assert(offsetof(kitStorage_v5_t, quickPerfSelection) == 2647);
static_assert(offsetof(kitStorage_v5_t, extra) == 2649);
static_assert(offsetof(kitStorage_v5_t, targetGroups) == 2650);

static_assert(sizeof(kitStorage_v6_t) == 2610);
static_assert(offsetof(kitStorage_v6_t, sounds) == 46);
static_assert(offsetof(kitStorage_v6_t, fx) == 1990);
static_assert(offsetof(kitStorage_v6_t, performance) == 2098);
static_assert(offsetof(kitStorage_v6_t, scenes) == 2327);
static_assert(offsetof(kitStorage_v6_t, activeScene) == 2519);
static_assert(offsetof(kitStorage_v6_t, trackMuteFromMainMask) == 2521);
static_assert(offsetof(kitStorage_v6_t, trackMuteFromFxMask) == 2523);
static_assert(offsetof(kitStorage_v6_t, retrigAlwaysActiveMask) == 2525);
static_assert(offsetof(kitStorage_v6_t, reserved) == 2527);
static_assert(offsetof(kitStorage_v6_t, quickPerfSelection) == 2575);
static_assert(offsetof(kitStorage_v6_t, extra) == 2577);
static_assert(offsetof(kitStorage_v6_t, targetGroups) == 2578);

static_assert(sizeof(projectSettingsStorage_v3_t) == 2087);
static_assert(offsetof(projectSettingsStorage_v3_t, tempo) == 4);
static_assert(offsetof(projectSettingsStorage_v3_t, trackMuteMask) == 12);
static_assert(offsetof(projectSettingsStorage_v3_t, activeSong) == 16);
static_assert(offsetof(projectSettingsStorage_v3_t, songMode) == 18);
static_assert(offsetof(projectSettingsStorage_v3_t, patternChangeMode) == 22);
static_assert(offsetof(projectSettingsStorage_v3_t, samplerMonitor) == 30);
static_assert(offsetof(projectSettingsStorage_v3_t, sampleSlots) == 31);
static_assert(offsetof(projectSettingsStorage_v3_t, patternTempoEnabled) == 2079);
static_assert(offsetof(projectSettingsStorage_v3_t, samplerRecLenLog2) == 2080);

// Positions on both sides of each macro are checked, so a field added to a shared field list stops
// the build here instead of shifting the rest.
static_assert(sizeof(projectGlobalsStorage_v2_t) == 80);
static_assert(offsetof(projectGlobalsStorage_v2_t, midiAutoChannel) == 11);
static_assert(offsetof(projectGlobalsStorage_v2_t, midiChannel) == 12);
static_assert(offsetof(projectGlobalsStorage_v2_t, midiProgramChangeRxChannel) == 25);
static_assert(offsetof(projectGlobalsStorage_v2_t, stepRecordMode) == 49);
static_assert(offsetof(projectGlobalsStorage_v2_t, trackMuteFromMainMask) == 50);
static_assert(offsetof(projectGlobalsStorage_v2_t, name) == 54);
static_assert(offsetof(projectGlobalsStorage_v2_t, auto_trk_switch) == 70);
static_assert(offsetof(projectGlobalsStorage_v2_t, int_to_usb_volume) == 74);

static_assert(sizeof(kitStorageContainer_t) == 2695);
static_assert(sizeof(soundStorageContainer_t) == 172);
static_assert(sizeof(fxSetupStorageContainer_t) == 108);

// The version word of a container, wherever its layout keeps it.
inline uint32_t versionOf(const kitStorageContainer_t& container)
{
    // Copies the word out of the byte view, so no union member has to be chosen before the version
    // is known. The word is not swapped: on a container still in the unit's order, version 6 reads
    // as 0x06000000.
    uint32_t version;
    std::memcpy(&version, container.bytes, sizeof version);
    return version;
}
inline uint32_t versionOf(const soundStorageContainer_t& container)
{
    uint32_t version;
    // Skips the four-byte head word. The offset holds for all five sound layouts, so the version
    // can be read before the layout is known.
    std::memcpy(&version, container.bytes + 4, sizeof version);
    return version;
}
inline uint32_t versionOf(const fxSetupStorageContainer_t& container)
{
    uint32_t version;
    // An FX setup keeps its version at +0, as a kit does.
    std::memcpy(&version, container.bytes, sizeof version);
    return version;
}
} // namespace Torvasse
} // namespace linqora::torvasse
