#pragma once

// Conversions between the unit's big-endian records and host order. Byte
// swapping is its own inverse, so every overload serves both directions:
// on reception (unit to host) and before a record is written (host to unit).
// Each overload reads the source and fills the destination field by field;
// they may be the same object.
//
// The sound conversions do not carry the reserved bytes after the setup
// bytes: the destination keeps what it held there (zero in a fresh record).

#include "models/pembrak/model/data/StorageLayouts.h"

namespace linqora::pembrak::Wembel
{
void swapByteOrder(const soundStorage_v0_t& source, soundStorage_v0_t& destination);
void swapByteOrder(const soundStorage_v1_t& source, soundStorage_v1_t& destination);
void swapByteOrder(const soundStorage_v2_t& source, soundStorage_v2_t& destination);
void swapByteOrder(const soundStorage_v3_t& source, soundStorage_v3_t& destination);
void swapByteOrder(const soundStorage_v4_t& source, soundStorage_v4_t& destination);
void swapByteOrder(const soundStorage_v5_t& source, soundStorage_v5_t& destination);
void swapByteOrder(const soundStorage_v6_t& source, soundStorage_v6_t& destination);
void swapByteOrder(const soundStorage_v7_t& source, soundStorage_v7_t& destination);

void swapByteOrder(const fxParamsStorage_t& source, fxParamsStorage_t& destination);
void swapByteOrder(const trackMidiSetupStorage_t& source, trackMidiSetupStorage_t& destination);
void swapByteOrder(const trigModifierStorage_t& source, trigModifierStorage_t& destination);

// Kit layouts 0, 1 and 2 are one layout; so are 4..6 and 7..9.
void swapByteOrder(const kitStorage_v0_t& source, kitStorage_v0_t& destination);
void swapByteOrder(const kitStorage_v1_t& source, kitStorage_v1_t& destination);
void swapByteOrder(const kitStorage_v2_t& source, kitStorage_v2_t& destination);
void swapByteOrder(const kitStorage_v3_t& source, kitStorage_v3_t& destination);
void swapByteOrder(const kitStorage_v4_t& source, kitStorage_v4_t& destination);
void swapByteOrder(const kitStorage_v5_t& source, kitStorage_v5_t& destination);
void swapByteOrder(const kitStorage_v6_t& source, kitStorage_v6_t& destination);
void swapByteOrder(const kitStorage_v7_t& source, kitStorage_v7_t& destination);
void swapByteOrder(const kitStorage_v8_t& source, kitStorage_v8_t& destination);
void swapByteOrder(const kitStorage_v9_t& source, kitStorage_v9_t& destination);
void swapByteOrder(const kitStorage_v10_t& source, kitStorage_v10_t& destination);
void swapByteOrder(const kitStorage_v11_t& source, kitStorage_v11_t& destination);

void swapByteOrder(const levelsStorage_t& source, levelsStorage_t& destination);
// Independent of the version word.
void swapByteOrder(const projectSettingsStorage_v3_t& source, projectSettingsStorage_v3_t& destination);

// The whole-transaction records; each fills the destination and answers it.
KitSetupRecord& swapByteOrder(const KitSetupRecord& source, KitSetupRecord& destination);
ModulationSlotBlock& swapByteOrder(const ModulationSlotBlock& source, ModulationSlotBlock& destination);
LqAsyncSoundSetupData& swapByteOrder(const LqAsyncSoundSetupData& source, LqAsyncSoundSetupData& destination);
} // namespace linqora::pembrak::Wembel
