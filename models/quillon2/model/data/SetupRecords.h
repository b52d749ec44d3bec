#pragma once

// The two setup records that the editor and the Quillon II exchange whole:
// the kit setup (its name and two arrays of 16 values) and a sound's setup
// (what of a sound is not a block parameter). The unit keeps their
// multi-byte fields big-endian, the editor works on them in host order; the
// swaps turn a record from one order into the other. Swapping is its own
// inverse, so each serves both directions. Single bytes are copied as they
// are.

#include <cstddef>
#include <cstdint>

namespace linqora::quillon2
{
#pragma pack(push, 1)

struct LqAsyncKitSetupData
{
    std::uint8_t name[16]; // the unit's character set, NUL-padded
    std::uint16_t firstValues[16];
    std::uint16_t secondValues[16];
};

// One modulation slot of a controller source.
struct SoundSetupModulationSlot
{
    std::int16_t depth;       // the depth parameter's value
    std::uint8_t destination; // the unit's destination code
};

struct LqAsyncSoundSetupData
{
    std::uint16_t track;
    std::uint32_t tags;
    std::uint8_t name[16]; // the unit's character set, zero-padded
    std::uint8_t machineType;
    std::uint8_t filterMachineType;
    std::uint8_t velocityVolMode;
    std::uint8_t reserved25[3];
    std::uint8_t pitchBendDepth;
    std::int8_t transpose;
    std::uint8_t playMode;
    std::uint8_t monoNotePriority;
    std::uint8_t portamentoAmount;
    std::uint8_t portamentoType;
    std::uint8_t portamentoStyle;
    std::uint8_t portamentoSlope;
    std::uint8_t portamentoGating;
    std::uint32_t reserved37;
    std::uint32_t sampleFileHash;
    std::uint32_t sampleFileSize;
    std::uint32_t reserved49;
    // Sources in the order Velocity, Pitch Bend, Mod Wheel, Breath,
    // Aftertouch, Key Tracking; slots A..D each.
    SoundSetupModulationSlot modulation[6][4];
};

#pragma pack(pop)

static_assert(sizeof(LqAsyncKitSetupData) == 80);
static_assert(offsetof(LqAsyncKitSetupData, firstValues) == 16);
static_assert(offsetof(LqAsyncKitSetupData, secondValues) == 48);

static_assert(sizeof(SoundSetupModulationSlot) == 3);
static_assert(sizeof(LqAsyncSoundSetupData) == 125);
static_assert(offsetof(LqAsyncSoundSetupData, tags) == 2);
static_assert(offsetof(LqAsyncSoundSetupData, name) == 6);
static_assert(offsetof(LqAsyncSoundSetupData, machineType) == 22);
static_assert(offsetof(LqAsyncSoundSetupData, pitchBendDepth) == 28);
static_assert(offsetof(LqAsyncSoundSetupData, portamentoGating) == 36);
static_assert(offsetof(LqAsyncSoundSetupData, reserved37) == 37);
static_assert(offsetof(LqAsyncSoundSetupData, sampleFileHash) == 41);
static_assert(offsetof(LqAsyncSoundSetupData, sampleFileSize) == 45);
static_assert(offsetof(LqAsyncSoundSetupData, reserved49) == 49);
static_assert(offsetof(LqAsyncSoundSetupData, modulation) == 53);

// A copy of the record with its multi-byte fields byte-swapped: the kit's 32
// values; the sound's track, tags, the four 32-bit words at 37..52 and each
// slot's depth.
LqAsyncKitSetupData byteSwapKitSetupData(const LqAsyncKitSetupData& record);
LqAsyncSoundSetupData byteSwapSoundSetupData(const LqAsyncSoundSetupData& record);
} // namespace linqora::quillon2
