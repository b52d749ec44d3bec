#pragma once

// Conversions between the unit's big-endian records and host order. Byte
// swapping is its own inverse, so every overload serves both directions.
// Each overload turns every multi-byte field of the source around into the
// destination and copies every other byte (names, flags, reserved bytes) as
// it is; source and destination may be the same object.

#include "models/quillon2/model/data/StorageLayouts.h"

namespace linqora::quillon2::Ferrowane
{
// Sound layouts 0..3 (1 and 2 are one layout).
void swapByteOrder(const soundStorage_v0_t& source, soundStorage_v0_t& destination);
void swapByteOrder(const soundStorage_v1_t& source, soundStorage_v1_t& destination);
void swapByteOrder(const soundStorage_v3_t& source, soundStorage_v3_t& destination);

void swapByteOrder(const fxParamsStorage_t& source, fxParamsStorage_t& destination);
void swapByteOrder(const midiSetupStorage_t& source, midiSetupStorage_t& destination);

void swapByteOrder(const kitStorage_v0_t& source, kitStorage_v0_t& destination);
void swapByteOrder(const kitStorage_v1_t& source, kitStorage_v1_t& destination);
void swapByteOrder(const kitStorage_v2_t& source, kitStorage_v2_t& destination);
void swapByteOrder(const kitStorage_v3_t& source, kitStorage_v3_t& destination);
void swapByteOrder(const kitStorage_v4_t& source, kitStorage_v4_t& destination);

void swapByteOrder(const levelBlockStorage_t& source, levelBlockStorage_t& destination);
// Independent of the version word.
void swapByteOrder(const projectSettingsStorage_v1_t& source, projectSettingsStorage_v1_t& destination);
} // namespace linqora::quillon2::Ferrowane
