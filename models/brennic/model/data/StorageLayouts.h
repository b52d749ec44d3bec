#pragma once

// The Brennic's stored sound, FX and CV setup blocks, byte for byte as the
// unit lays them out, and the records the readers decode them into. The unit
// sends every multi-byte field big-endian; after swapByteOrder
// (StorageByteOrder.h) the same structs hold host order, and the upgrades and
// readers work on that.
//
// The structs are packed, so most 16-bit fields are unaligned: read and write
// them by value (`block.values[i] = v`), never through a pointer or a
// reference to the field. Offsets are asserted because a layout that slips by
// one byte still compiles and still "decodes".

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace linqora::brennic::Brennic
{
static_assert(std::endian::native == std::endian::little,
              "the block conversions turn the unit's big-endian fields into little-endian host order");

// The first word of every sound block from version 3 on; a block without it
// is of the oldest family and keeps its version at offset 224.
inline constexpr uint32_t kSoundMagic = 0xBEEFBABA;
inline constexpr uint32_t kSoundEndMarker = 0xBABEFACE;

inline constexpr uint32_t kCurrentSoundVersion = 6;
inline constexpr uint32_t kCurrentFxVersion = 4;
inline constexpr uint32_t kCurrentCvVersion = 5;

inline constexpr int kSoundValues = 104;
inline constexpr int kFxValues = 76;
inline constexpr int kCvValues = 72;
inline constexpr int kDestinationsPerSource = 5; // entries A..E
inline constexpr int kTracks = 6;                 // four synth tracks, the FX track, the CV track

#pragma pack(push, 1)

// One modulation routing: a signed depth and the parameter it moves.
struct modDestinationStorage_t
{
    int16_t depth;
    int8_t track;
    int8_t paramId;
};

// The velocity source carries a value byte and a bipolar flag besides its
// five routings.
struct modVelocitySourceStorage_t
{
    modDestinationStorage_t entries[kDestinationsPerSource];
    uint8_t value;
    int8_t bipolar;
};

// The modulation block that sounds, FX and CV setups share.
struct modulationStorage_t
{
    modVelocitySourceStorage_t velocity;
    modDestinationStorage_t pitchBend[kDestinationsPerSource];
    modDestinationStorage_t modWheel[kDestinationsPerSource];
    modDestinationStorage_t breath[kDestinationsPerSource];
    modDestinationStorage_t aftertouch[kDestinationsPerSource];
};

// Sound versions 0, 1 and 2: no magic, version word after the values.
struct soundStorage_v0_t
{
    uint16_t values[112];
    uint32_t versionId;
    int8_t setupParameters[4]; // oscillatorDrift, portamentoMode, legatoMode, velocityVolMode
    uint8_t reserved[4];
    modulationStorage_t modulation;
    uint8_t name[16];
};

// Sound versions 3 and 4.
struct soundStorage_v3_t
{
    uint32_t magic;
    uint32_t version;
    uint32_t tags;
    uint8_t name[16];
    uint16_t values[112];
    int8_t setupParameters[4];
    int8_t resonanceBoost;
    uint8_t reserved[3];
    modulationStorage_t modulation;
    uint32_t endMarker;
};

// Sound versions 5 and 6 (6 is what the unit writes today).
struct soundStorage_v5_t
{
    uint32_t magic;
    uint32_t version;
    uint32_t tags;
    uint8_t name[16];
    uint16_t values[kSoundValues];
    int8_t oscillatorDrift;
    int8_t portamentoMode;
    int8_t legatoMode;
    int8_t velocityVolMode;
    int8_t resonanceBoost;
    uint8_t reserved[3];
    modulationStorage_t modulation;
    uint32_t endMarker;
};

// FX versions 0..2 and CV versions 0..3: a version word and 112 values.
struct setupStorage_v0_t
{
    uint32_t version;
    uint16_t values[112];
    uint8_t reserved[8];
};

// FX version 3.
struct fxSetupStorage_v3_t
{
    uint32_t version;
    uint16_t values[kFxValues];
    modulationStorage_t modulation;
};

// FX version 4 (current).
struct fxSetupStorage_v4_t
{
    uint32_t version;
    uint16_t values[kFxValues];
    modulationStorage_t modulation;
    uint8_t setup[2];
};

// CV version 4.
struct cvSetupStorage_v4_t
{
    uint32_t version;
    uint16_t values[kCvValues];
    modulationStorage_t modulation;
};

// CV version 5 (current).
struct cvSetupStorage_v5_t
{
    uint32_t version;
    uint16_t values[kCvValues];
    modulationStorage_t modulation;
    uint8_t setup[2];
};

// The setup and modulation of one sound as a record of its own (a sound
// setup change in either direction).
struct LqAsyncSoundSetupData
{
    int16_t track;
    uint32_t tags;
    uint8_t name[16];
    int8_t oscillatorDrift;
    int8_t portamentoMode;
    int8_t legatoMode;
    int8_t velocityVolMode;
    int8_t resonanceBoost;
    modulationStorage_t modulation;
};

// The kit's name and seven kit values: single bytes only.
struct LqAsyncKitSetupData
{
    uint8_t name[16];
    int8_t values[7];
};

#pragma pack(pop)

// Versions that share their bytes share their struct.
using soundStorage_v1_t = soundStorage_v0_t;
using soundStorage_v2_t = soundStorage_v0_t;
using soundStorage_v4_t = soundStorage_v3_t;
using soundStorage_v6_t = soundStorage_v5_t;
using fxSetupStorage_v1_t = setupStorage_v0_t;
using fxSetupStorage_v2_t = setupStorage_v0_t;
using cvSetupStorage_v1_t = setupStorage_v0_t;
using cvSetupStorage_v2_t = setupStorage_v0_t;
using cvSetupStorage_v3_t = setupStorage_v0_t;

static_assert(sizeof(modDestinationStorage_t) == 4);
static_assert(sizeof(modVelocitySourceStorage_t) == 22);
static_assert(offsetof(modulationStorage_t, pitchBend) == 22);
static_assert(offsetof(modulationStorage_t, modWheel) == 42);
static_assert(offsetof(modulationStorage_t, breath) == 62);
static_assert(offsetof(modulationStorage_t, aftertouch) == 82);
static_assert(sizeof(modulationStorage_t) == 102);

static_assert(offsetof(soundStorage_v0_t, versionId) == 224);
static_assert(offsetof(soundStorage_v0_t, setupParameters) == 228);
static_assert(offsetof(soundStorage_v0_t, modulation) == 236);
static_assert(offsetof(soundStorage_v0_t, name) == 338);
static_assert(sizeof(soundStorage_v0_t) == 354);

static_assert(offsetof(soundStorage_v3_t, name) == 12);
static_assert(offsetof(soundStorage_v3_t, values) == 28);
static_assert(offsetof(soundStorage_v3_t, setupParameters) == 252);
static_assert(offsetof(soundStorage_v3_t, resonanceBoost) == 256);
static_assert(offsetof(soundStorage_v3_t, modulation) == 260);
static_assert(offsetof(soundStorage_v3_t, endMarker) == 362);
static_assert(sizeof(soundStorage_v3_t) == 366);

static_assert(offsetof(soundStorage_v5_t, values) == 28);
static_assert(offsetof(soundStorage_v5_t, oscillatorDrift) == 236);
static_assert(offsetof(soundStorage_v5_t, resonanceBoost) == 240);
static_assert(offsetof(soundStorage_v5_t, modulation) == 244);
static_assert(offsetof(soundStorage_v5_t, endMarker) == 346);
static_assert(sizeof(soundStorage_v5_t) == 350);

static_assert(offsetof(setupStorage_v0_t, reserved) == 228);
static_assert(sizeof(setupStorage_v0_t) == 236);
static_assert(offsetof(fxSetupStorage_v3_t, modulation) == 156);
static_assert(sizeof(fxSetupStorage_v3_t) == 258);
static_assert(offsetof(fxSetupStorage_v4_t, setup) == 258);
static_assert(sizeof(fxSetupStorage_v4_t) == 260);
static_assert(offsetof(cvSetupStorage_v4_t, modulation) == 148);
static_assert(sizeof(cvSetupStorage_v4_t) == 250);
static_assert(offsetof(cvSetupStorage_v5_t, setup) == 250);
static_assert(sizeof(cvSetupStorage_v5_t) == 252);
static_assert(offsetof(LqAsyncSoundSetupData, modulation) == 27);
static_assert(sizeof(LqAsyncSoundSetupData) == 129);
static_assert(sizeof(LqAsyncKitSetupData) == 23);

// Room for a block of any version of its kind, zero-filled at first so that
// the bytes a shorter layout leaves over read zero. Layouts go in and out by
// copy.
template <size_t Bytes>
struct storageContainer_t
{
    static constexpr size_t kBytes = Bytes;
    uint8_t bytes[kBytes] = {};

    uint32_t wordAt(size_t offset) const noexcept
    {
        uint32_t v;
        std::memcpy(&v, bytes + offset, sizeof v);
        return v;
    }
    template <typename Layout>
    void load(Layout& layout) const noexcept
    {
        static_assert(sizeof(Layout) <= kBytes);
        std::memcpy(&layout, bytes, sizeof(Layout));
    }
    template <typename Layout>
    Layout as() const noexcept
    {
        Layout layout;
        load(layout);
        return layout;
    }
    template <typename Layout>
    void store(const Layout& layout) noexcept
    {
        static_assert(sizeof(Layout) <= kBytes);
        std::memset(bytes, 0, kBytes);
        std::memcpy(bytes, &layout, sizeof(Layout));
    }
};

struct soundStorageContainer_t : storageContainer_t<366>
{
    bool hasMagic() const noexcept { return wordAt(0) == kSoundMagic; }
    // The version word after the magic, else the oldest family's versionId.
    uint32_t version() const noexcept { return hasMagic() ? wordAt(4) : wordAt(224); }
};

struct fxSetupStorageContainer_t : storageContainer_t<260>
{
    uint32_t version() const noexcept { return wordAt(0); }
};

struct cvSetupStorageContainer_t : storageContainer_t<252>
{
    uint32_t version() const noexcept { return wordAt(0); }
};

} // namespace linqora::brennic::Brennic

namespace linqora::brennic
{
// Decoded records (host types, zero-filled by the caller), in the order the
// data objects take their fields.

struct modDestination_t
{
    int16_t depth;
    uint8_t track;
    uint8_t paramId;
};

struct modVelocitySource_t
{
    modDestination_t entries[Brennic::kDestinationsPerSource];
    uint8_t value;
    uint8_t bipolar;
};

struct modSources_t
{
    modVelocitySource_t velocity;
    modDestination_t pitchBend[Brennic::kDestinationsPerSource];
    modDestination_t modWheel[Brennic::kDestinationsPerSource];
    modDestination_t breath[Brennic::kDestinationsPerSource];
    modDestination_t aftertouch[Brennic::kDestinationsPerSource];
};

struct sound_t
{
    uint32_t tags;
    char name[16];
    uint16_t values[Brennic::kSoundValues];
    uint8_t oscillatorDrift;
    uint8_t portamentoMode;
    uint8_t legatoMode;
    uint8_t velocityVolMode;
    uint8_t resonanceBoost;
    modSources_t modulation;
};

struct fxParams_t
{
    uint32_t version;
    uint16_t values[Brennic::kFxValues];
    modSources_t modulation;
    uint8_t setup[2];
};

struct cvParams_t
{
    uint32_t version;
    uint16_t values[Brennic::kCvValues];
    modSources_t modulation;
    uint8_t setup[2];
};
} // namespace linqora::brennic
