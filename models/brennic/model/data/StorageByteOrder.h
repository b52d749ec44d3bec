#pragma once

// Conversions between the unit's big-endian blocks and host order. Byte
// swapping is its own inverse, so every overload serves both directions: on
// reception (unit to host) and before a block is written (host to unit). Each
// swaps exactly the multi-byte fields of its layout and copies every other
// byte; source and destination may be the same object.

#include "models/brennic/model/data/KitLayouts.h"
#include "models/brennic/model/data/ProjectLayouts.h"
#include "models/brennic/model/data/StorageLayouts.h"

#include <cstddef>
#include <cstdint>

namespace linqora::brennic::Brennic
{
void swapByteOrder(const modDestinationStorage_t& source, modDestinationStorage_t& destination);
void swapByteOrder(const modulationStorage_t& source, modulationStorage_t& destination);

void swapByteOrder(const LqAsyncSoundSetupData& source, LqAsyncSoundSetupData& destination);
// Copied byte for byte: it has no multi-byte field.
void swapByteOrder(const LqAsyncKitSetupData& source, LqAsyncKitSetupData& destination);

void swapByteOrder(const soundStorage_v0_t& source, soundStorage_v0_t& destination); // versions 0..2
void swapByteOrder(const soundStorage_v3_t& source, soundStorage_v3_t& destination); // versions 3, 4
void swapByteOrder(const soundStorage_v5_t& source, soundStorage_v5_t& destination); // versions 5, 6

void swapByteOrder(const setupStorage_v0_t& source, setupStorage_v0_t& destination); // FX 0..2, CV 0..3
void swapByteOrder(const fxSetupStorage_v3_t& source, fxSetupStorage_v3_t& destination);
void swapByteOrder(const fxSetupStorage_v4_t& source, fxSetupStorage_v4_t& destination);
void swapByteOrder(const cvSetupStorage_v4_t& source, cvSetupStorage_v4_t& destination);
void swapByteOrder(const cvSetupStorage_v5_t& source, cvSetupStorage_v5_t& destination);

// A kit swaps its header's words, each inner block by that block's own
// layout, the depths of its performance slots and, from version 10 on, its
// quick performance selection.
void swapByteOrder(const perfParamStorage_v0_t& source, perfParamStorage_v0_t& destination);
void swapByteOrder(const kitStorage_v0_t& source, kitStorage_v0_t& destination); // versions 0..3
void swapByteOrder(const kitStorage_v4_t& source, kitStorage_v4_t& destination); // versions 4, 5
void swapByteOrder(const kitStorage_v6_t& source, kitStorage_v6_t& destination);
void swapByteOrder(const kitStorage_v7_t& source, kitStorage_v7_t& destination);
void swapByteOrder(const kitStorage_v8_t& source, kitStorage_v8_t& destination);
void swapByteOrder(const kitStorage_v9_t& source, kitStorage_v9_t& destination);
void swapByteOrder(const kitStorage_v10_t& source, kitStorage_v10_t& destination); // versions 10, 11

void swapByteOrder(const projectSettingsStorage_v5_t& source, projectSettingsStorage_v5_t& destination);
void swapByteOrder(const projectGlobalsStorage_v11_t& source, projectGlobalsStorage_v11_t& destination);

// The version of a sound block still in the unit's byte order: the word at
// offset 4 behind the magic, else the word at offset 224. The block holds at
// least the bytes up to that word.
uint32_t storedSoundVersion(const uint8_t* unitOrder);
} // namespace linqora::brennic::Brennic
