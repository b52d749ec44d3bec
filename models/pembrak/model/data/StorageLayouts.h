#pragma once

// The Pembrak's stored records, byte for byte as the unit lays them out:
// every kit layout 0..11, every sound layout 0..7, the project settings, and
// the blocks they are made of. The unit sends every multi-byte field
// big-endian; after swapByteOrder (StorageByteOrder.h) the same structs hold
// host order, and the upgrade steps and the Serializer work on that.
//
// The structs are packed, so most 16-bit fields are unaligned: read and write
// them by value (`record.values[j] = v`), never through a pointer or a
// reference to the field. The offsets below are asserted because a layout
// that slips by one byte still compiles and still "decodes".

#include "foundation/SettingsRecordFields.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace linqora::pembrak
{
static_assert(std::endian::native == std::endian::little,
              "the record conversions turn the unit's big-endian fields into little-endian host order");

#pragma pack(push, 1)

// One modulation routing from sound layout 2 on: a 16-bit depth and the
// stored index of the modulated parameter.
struct modSlotStorage_t
{
    uint16_t depth;
    uint8_t code;
};

// One modulation routing of sound layouts 0 and 1: a coarse value byte that
// layout 2 widens to a 16-bit depth.
struct legacyModSlotStorage_t
{
    uint8_t value;
    uint8_t code;
};

// The FX track of a kit. Stored index j sits at offset 4 + 2j.
struct fxParamsStorage_t
{
    uint32_t version;
    uint16_t values[72];
    uint8_t reserved[8];
};

// The MIDI setup of one track of a kit.
struct trackMidiSetupStorage_t
{
    uint32_t version;
    uint16_t values[72];
    int16_t extra;
    uint8_t reserved[6];
};

// One trig modifier of a kit (kit layout 3 on); only the low byte of each
// value means anything.
struct trigModifierStorage_t
{
    int8_t param_idx;
    int8_t trig;
    uint16_t values[4];
};

// The seven setup bytes of sound layouts 3..7 (layouts 0..2 hold the first
// five or six of them).
struct soundSetupParameters_t
{
    int8_t machineType;
    int8_t velocityVolMode;
    int8_t envResetMask;
    int8_t filterKeyTracking;
    int8_t transposable;
    int8_t pitchbend_depth;
    int8_t transpose;
};

// The play and portamento bytes of sound layouts 5..7.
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

// The 84 level values of the project settings.
struct levelsStorage_t
{
    int16_t globalLevels;
    int16_t trackLevel[13];
    uint16_t further[70];
};

namespace Wembel
{
// Sound layouts. Up to offset 171 they agree: header word, version word (at
// offset 4, not 0), tags, name and the 72 values in stored order.
struct soundStorage_v0_t
{
    uint32_t header;
    uint32_t version;
    uint32_t tags;
    uint8_t name[16];
    uint16_t values[72];
    int8_t setupParameters[5];
    uint8_t reserved[3];
    legacyModSlotStorage_t modulation[4];
    uint32_t trailer;
};

struct soundStorage_v1_t
{
    uint32_t header;
    uint32_t version;
    uint32_t tags;
    uint8_t name[16];
    uint16_t values[72];
    int8_t setupParameters[6];
    uint8_t reserved[2];
    legacyModSlotStorage_t modulation[20];
    uint32_t trailer;
};

struct soundStorage_v2_t
{
    uint32_t header;
    uint32_t version;
    uint32_t tags;
    uint8_t name[16];
    uint16_t values[72];
    int8_t setupParameters[6];
    uint8_t reserved[2];
    modSlotStorage_t modulation[20];
    uint32_t trailer;
};

// Layouts 3 and 4 are the same bytes; the version tells how j18, j20..j22
// are scaled.
template <uint32_t Version>
struct soundStorageLayout34
{
    uint32_t header;
    uint32_t version;
    uint32_t tags;
    uint8_t name[16];
    uint16_t values[72];
    soundSetupParameters_t setupParameters;
    uint8_t reserved;
    modSlotStorage_t modulation[20];
    uint32_t trailer;
};
using soundStorage_v3_t = soundStorageLayout34<3>;
using soundStorage_v4_t = soundStorageLayout34<4>;

template <uint32_t Version>
struct soundStorageLayout56
{
    uint32_t header;
    uint32_t version;
    uint32_t tags;
    uint8_t name[16];
    uint16_t values[72];
    soundSetupParameters_t setupParameters;
    uint8_t reserved;
    modSlotStorage_t modulation[20];
    soundPlayParameters_t playParameters;
    uint32_t trailer;
};
using soundStorage_v5_t = soundStorageLayout56<5>;
using soundStorage_v6_t = soundStorageLayout56<6>;

struct soundStorage_v7_t
{
    uint32_t header;
    uint32_t version;
    uint32_t tags;
    uint8_t name[16];
    uint16_t values[72];
    soundSetupParameters_t setupParameters;
    uint8_t reserved;
    // Six groups of four: Velocity, PitchBend, ModWheel, Breath, Aftertouch, KeyTracking.
    modSlotStorage_t modulation[24];
    soundPlayParameters_t playParameters;
    uint32_t trailer;
};

// The tails of the kit layouts, after the twelve MIDI setups.
template <size_t Reserved>
struct kitTailMasks
{
    int16_t track_mute_from_main_mask;
    int16_t track_mute_from_fx_mask;
    uint16_t thirdTrackMask;
    uint8_t reserved[Reserved];
};

template <size_t Reserved>
struct kitTailTrigModifiers
{
    int16_t track_mute_from_main_mask;
    int16_t track_mute_from_fx_mask;
    uint16_t thirdTrackMask;
    trigModifierStorage_t trigModifiers[4];
    uint8_t reserved[Reserved];
};

template <size_t Reserved>
struct kitTailTrackMasks
{
    int16_t track_mute_from_main_mask;
    int16_t track_mute_from_fx_mask;
    uint16_t thirdTrackMask;
    trigModifierStorage_t trigModifiers[4];
    uint16_t kitMaskWord;
    uint16_t layerMask[13];
    uint16_t chokeMask[13];
    uint8_t reserved[Reserved];
};

// Every kit layout: version word, name, 13 track levels (tracks 1..12, then
// the FX track), twelve sounds, the FX block, twelve MIDI setups and a tail.
// The version parameter keeps the layouts that share their bytes (0..2,
// 4..6, 7..9) distinct types.
template <uint32_t Version, typename Sound, typename Tail>
struct kitStorageLayout
{
    static constexpr uint32_t kVersion = Version;
    using SoundType = Sound;

    uint32_t version;
    uint8_t name[16];
    int16_t trackLevel[13];
    Sound sounds[12];
    fxParamsStorage_t fx;
    trackMidiSetupStorage_t midiSetups[12];
    Tail tail;
};

using kitStorage_v0_t = kitStorageLayout<0, soundStorage_v0_t, kitTailMasks<224>>;
using kitStorage_v1_t = kitStorageLayout<1, soundStorage_v0_t, kitTailMasks<224>>;
using kitStorage_v2_t = kitStorageLayout<2, soundStorage_v0_t, kitTailMasks<224>>;
using kitStorage_v3_t = kitStorageLayout<3, soundStorage_v1_t, kitTailTrigModifiers<312>>;
using kitStorage_v4_t = kitStorageLayout<4, soundStorage_v2_t, kitTailTrigModifiers<72>>;
using kitStorage_v5_t = kitStorageLayout<5, soundStorage_v3_t, kitTailTrigModifiers<72>>;
using kitStorage_v6_t = kitStorageLayout<6, soundStorage_v4_t, kitTailTrigModifiers<72>>;
using kitStorage_v7_t = kitStorageLayout<7, soundStorage_v5_t, kitTailTrigModifiers<500>>;
using kitStorage_v8_t = kitStorageLayout<8, soundStorage_v6_t, kitTailTrigModifiers<500>>;
using kitStorage_v9_t = kitStorageLayout<9, soundStorage_v6_t, kitTailTrigModifiers<500>>;
using kitStorage_v10_t = kitStorageLayout<10, soundStorage_v6_t, kitTailTrackMasks<446>>;
using kitStorage_v11_t = kitStorageLayout<11, soundStorage_v7_t, kitTailTrackMasks<302>>;

struct projectSettingsStorage_v3_t
{
    uint32_t version;
    uint16_t globalTempo;
    int8_t patternTempoEnabled;
    int8_t activeEditTrack;
    int8_t activeParamPage;
    int8_t activeScalePage;
    int8_t activeBank;
    int8_t activePattern;
    int16_t trackMuteMask; // bit n for track n + 1
    uint16_t unread14;
    int8_t midiTurboSpeed;
    int8_t keyboardActive;
    int8_t activeSong;
    int8_t songMode;
    LINQORA_CLICK_FIELDS(int8_t);
    int8_t midiAutoChannel;
    int8_t midiChannel[13]; // tracks 1..12, then the FX track
    int8_t midiProgramChangeRxChannel;
    int8_t midiProgramChangeTxChannel;
    LINQORA_MIDI_PORT_FIELDS(int8_t);
    uint8_t unread56[2];
    int8_t midiNoteOutputConf;
    uint8_t unread59;
    int8_t midiEncoderOutputConf;
    int8_t midiMuteOutputConf;
    int8_t midiOutputToTrkChannel;
    uint8_t unread63;
    int8_t quantizedLiveRecord;
    int8_t pre_post_and_internal_output_mode; // two values, one per nibble
    uint16_t usb_cc_mode_in;
    uint16_t usb_cc_mode_out;
    int8_t usb_to_main_volume;
    int16_t track_mute_from_main_mask;
    int16_t track_mute_from_fx_mask;
    int8_t stepRecordMode;
    int8_t activePlayTrack;
    int8_t dual_mono;
    uint8_t unread78;
    levelsStorage_t levels;
    uint8_t unread247[265];
};
} // namespace Wembel

// The records that travel as whole transactions between editor and unit.
struct KitSetupRecord
{
    uint8_t name[16]; // zero-ended when shorter
    uint16_t layerMask[13];
    uint16_t chokeMask[13];
};

// 24 slots of {16-bit value, 8-bit value}: the modulation slots of a sound
// setup record, and the FX record by itself.
struct ModulationSlotBlock
{
    modSlotStorage_t slots[24];
};

struct LqAsyncSoundSetupData
{
    uint16_t track;
    uint32_t tags;
    uint8_t name[16];
    int8_t machineType;
    int8_t velocityVolMode;
    uint8_t flags; // bit 1: filter envelope restart (the unit's records)
    int8_t filterKeyTracking;
    uint8_t reserved;
    int8_t pitchbendDepth;
    int8_t transpose;
    int8_t playMode;
    int8_t monoNotePriority;
    int8_t portamentoAmount;
    int8_t portamentoType;
    int8_t portamentoStyle;
    int8_t portamentoSlope;
    int8_t portamentoGating;
    // Six groups of four: Velocity, Pitch Bend, Mod Wheel, Breath, Aftertouch, Key Tracking.
    ModulationSlotBlock modulation;
};

#pragma pack(pop)

namespace Wembel
{
// Room for every kit layout; the first four bytes are the version word in
// all of them. Starts zero-filled, so bytes a shorter layout leaves over read
// zero.
struct kitStorageContainer_t
{
    static constexpr size_t kBytes = 5632;
    alignas(8) uint8_t bytes[kBytes] = {};

    uint32_t version() const noexcept
    {
        uint32_t v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
    // Copies of the container's bytes as a layout and back (layouts are at
    // most kBytes long).
    template <typename Layout>
    void load(Layout& layout) const noexcept
    {
        static_assert(sizeof(Layout) <= kBytes);
        std::memcpy(&layout, bytes, sizeof(Layout));
    }
    template <typename Layout>
    void store(const Layout& layout) noexcept
    {
        static_assert(sizeof(Layout) <= kBytes);
        std::memcpy(bytes, &layout, sizeof(Layout));
    }
};

// Room for every sound layout; the version word is at offset 4.
struct soundStorageContainer_t
{
    static constexpr size_t kBytes = 263;
    static constexpr size_t kVersionOffset = 4;
    uint8_t bytes[kBytes] = {};

    uint32_t version() const noexcept
    {
        uint32_t v;
        std::memcpy(&v, bytes + kVersionOffset, sizeof v);
        return v;
    }
    template <typename Layout>
    void load(Layout& layout) const noexcept
    {
        static_assert(sizeof(Layout) <= kBytes);
        std::memcpy(&layout, bytes, sizeof(Layout));
    }
    template <typename Layout>
    void store(const Layout& layout) noexcept
    {
        static_assert(sizeof(Layout) <= kBytes);
        std::memcpy(bytes, &layout, sizeof(Layout));
    }
};
} // namespace Wembel

// Offsets and sizes as the unit lays the records out.
static_assert(sizeof(modSlotStorage_t) == 3);
static_assert(sizeof(legacyModSlotStorage_t) == 2);
static_assert(sizeof(fxParamsStorage_t) == 156 && offsetof(fxParamsStorage_t, values) == 4
              && offsetof(fxParamsStorage_t, reserved) == 148);
static_assert(sizeof(trackMidiSetupStorage_t) == 156 && offsetof(trackMidiSetupStorage_t, values) == 4
              && offsetof(trackMidiSetupStorage_t, extra) == 148 && offsetof(trackMidiSetupStorage_t, reserved) == 150);
static_assert(sizeof(trigModifierStorage_t) == 10 && offsetof(trigModifierStorage_t, values) == 2);
static_assert(sizeof(levelsStorage_t) == 168);

static_assert(sizeof(Wembel::soundStorage_v0_t) == 192 && offsetof(Wembel::soundStorage_v0_t, version) == 4
              && offsetof(Wembel::soundStorage_v0_t, name) == 12 && offsetof(Wembel::soundStorage_v0_t, values) == 28
              && offsetof(Wembel::soundStorage_v0_t, setupParameters) == 172
              && offsetof(Wembel::soundStorage_v0_t, modulation) == 180
              && offsetof(Wembel::soundStorage_v0_t, trailer) == 188);
static_assert(sizeof(Wembel::soundStorage_v1_t) == 224 && offsetof(Wembel::soundStorage_v1_t, reserved) == 178
              && offsetof(Wembel::soundStorage_v1_t, modulation) == 180
              && offsetof(Wembel::soundStorage_v1_t, trailer) == 220);
static_assert(sizeof(Wembel::soundStorage_v2_t) == 244 && offsetof(Wembel::soundStorage_v2_t, modulation) == 180
              && offsetof(Wembel::soundStorage_v2_t, trailer) == 240);
static_assert(sizeof(Wembel::soundStorage_v3_t) == 244 && offsetof(Wembel::soundStorage_v3_t, reserved) == 179
              && offsetof(Wembel::soundStorage_v3_t, trailer) == 240);
static_assert(sizeof(Wembel::soundStorage_v4_t) == 244);
static_assert(sizeof(Wembel::soundStorage_v5_t) == 251 && offsetof(Wembel::soundStorage_v5_t, playParameters) == 240
              && offsetof(Wembel::soundStorage_v5_t, trailer) == 247);
static_assert(sizeof(Wembel::soundStorage_v6_t) == 251);
static_assert(sizeof(Wembel::soundStorage_v7_t) == 263 && offsetof(Wembel::soundStorage_v7_t, tags) == 8
              && offsetof(Wembel::soundStorage_v7_t, setupParameters) == 172
              && offsetof(Wembel::soundStorage_v7_t, reserved) == 179
              && offsetof(Wembel::soundStorage_v7_t, modulation) == 180
              && offsetof(Wembel::soundStorage_v7_t, playParameters) == 252
              && offsetof(Wembel::soundStorage_v7_t, trailer) == 259);

template <typename Kit>
constexpr bool kitLayoutIs(size_t size, size_t fx, size_t midi, size_t tail)
{
    return sizeof(Kit) == size && offsetof(Kit, name) == 4 && offsetof(Kit, trackLevel) == 20
           && offsetof(Kit, sounds) == 46 && offsetof(Kit, fx) == fx && offsetof(Kit, midiSetups) == midi
           && offsetof(Kit, tail) == tail;
}
static_assert(kitLayoutIs<Wembel::kitStorage_v0_t>(4608, 2350, 2506, 4378));
static_assert(kitLayoutIs<Wembel::kitStorage_v2_t>(4608, 2350, 2506, 4378));
static_assert(kitLayoutIs<Wembel::kitStorage_v3_t>(5120, 2734, 2890, 4762));
static_assert(kitLayoutIs<Wembel::kitStorage_v4_t>(5120, 2974, 3130, 5002));
static_assert(kitLayoutIs<Wembel::kitStorage_v6_t>(5120, 2974, 3130, 5002));
static_assert(kitLayoutIs<Wembel::kitStorage_v7_t>(5632, 3058, 3214, 5086));
static_assert(kitLayoutIs<Wembel::kitStorage_v9_t>(5632, 3058, 3214, 5086));
static_assert(kitLayoutIs<Wembel::kitStorage_v10_t>(5632, 3058, 3214, 5086));
static_assert(kitLayoutIs<Wembel::kitStorage_v11_t>(5632, 3202, 3358, 5230));
static_assert(offsetof(Wembel::kitStorage_v11_t, tail) + offsetof(Wembel::kitTailTrackMasks<302>, trigModifiers) == 5236
              && offsetof(Wembel::kitStorage_v11_t, tail) + offsetof(Wembel::kitTailTrackMasks<302>, kitMaskWord) == 5276
              && offsetof(Wembel::kitStorage_v11_t, tail) + offsetof(Wembel::kitTailTrackMasks<302>, layerMask) == 5278
              && offsetof(Wembel::kitStorage_v11_t, tail) + offsetof(Wembel::kitTailTrackMasks<302>, chokeMask) == 5304
              && offsetof(Wembel::kitStorage_v11_t, tail) + offsetof(Wembel::kitTailTrackMasks<302>, reserved) == 5330);

static_assert(sizeof(Wembel::projectSettingsStorage_v3_t) == 512);
static_assert(offsetof(Wembel::projectSettingsStorage_v3_t, trackMuteMask) == 12
              && offsetof(Wembel::projectSettingsStorage_v3_t, midiTurboSpeed) == 16
              && offsetof(Wembel::projectSettingsStorage_v3_t, midiChannel) == 28
              && offsetof(Wembel::projectSettingsStorage_v3_t, midiProgramChangeRxChannel) == 41
              && offsetof(Wembel::projectSettingsStorage_v3_t, midiParamInputEnabled) == 55
              && offsetof(Wembel::projectSettingsStorage_v3_t, midiNoteOutputConf) == 58
              && offsetof(Wembel::projectSettingsStorage_v3_t, midiEncoderOutputConf) == 60
              && offsetof(Wembel::projectSettingsStorage_v3_t, quantizedLiveRecord) == 64
              && offsetof(Wembel::projectSettingsStorage_v3_t, usb_cc_mode_in) == 66
              && offsetof(Wembel::projectSettingsStorage_v3_t, usb_to_main_volume) == 70
              && offsetof(Wembel::projectSettingsStorage_v3_t, track_mute_from_main_mask) == 71
              && offsetof(Wembel::projectSettingsStorage_v3_t, track_mute_from_fx_mask) == 73
              && offsetof(Wembel::projectSettingsStorage_v3_t, stepRecordMode) == 75
              && offsetof(Wembel::projectSettingsStorage_v3_t, dual_mono) == 77
              && offsetof(Wembel::projectSettingsStorage_v3_t, levels) == 79
              && offsetof(Wembel::projectSettingsStorage_v3_t, unread247) == 247);

static_assert(sizeof(KitSetupRecord) == 68 && offsetof(KitSetupRecord, layerMask) == 16
              && offsetof(KitSetupRecord, chokeMask) == 42);
static_assert(sizeof(ModulationSlotBlock) == 72);
static_assert(sizeof(LqAsyncSoundSetupData) == 108 && offsetof(LqAsyncSoundSetupData, tags) == 2
              && offsetof(LqAsyncSoundSetupData, name) == 6 && offsetof(LqAsyncSoundSetupData, machineType) == 22
              && offsetof(LqAsyncSoundSetupData, pitchbendDepth) == 27
              && offsetof(LqAsyncSoundSetupData, portamentoGating) == 35
              && offsetof(LqAsyncSoundSetupData, modulation) == 36);
} // namespace linqora::pembrak
