#pragma once

// Conversions between the Marrowin's big-endian records and host order.
// Byte swapping is its own inverse, so every overload serves both
// directions. Each overload turns every multi-byte field of the source
// around into the destination and copies every other byte (names, byte
// fields, reserved bytes) as it is; source and destination may be the same
// object. The voice configuration has no multi-byte field and no overload.
// Any thread.

#include "models/marrowin/model/data/StorageLayouts.h"

namespace linqora::marrowin::Marrowin
{
// Sound layouts 0..6 (0 and 1, 2 and 3, 4..6 share their layouts).
void swapByteOrder(const soundStorage_v1_t& source, soundStorage_v1_t& destination);
void swapByteOrder(const soundStorage_v2_t& source, soundStorage_v2_t& destination);
void swapByteOrder(const soundStorage_v6_t& source, soundStorage_v6_t& destination);

void swapByteOrder(const fxSetupStorage_v1_t& source, fxSetupStorage_v1_t& destination);
void swapByteOrder(const fxSetupStorage_v2_t& source, fxSetupStorage_v2_t& destination);
void swapByteOrder(const midiTrackStorage_t& source, midiTrackStorage_t& destination);

// Kit layouts 0..11 (3..5, 6..8 and 9..11 share their layouts).
void swapByteOrder(const kitStorage_v0_t& source, kitStorage_v0_t& destination);
void swapByteOrder(const kitStorage_v1_t& source, kitStorage_v1_t& destination);
void swapByteOrder(const kitStorage_v2_t& source, kitStorage_v2_t& destination);
void swapByteOrder(const kitStorage_v3_t& source, kitStorage_v3_t& destination);
void swapByteOrder(const kitStorage_v6_t& source, kitStorage_v6_t& destination);
void swapByteOrder(const kitStorage_v11_t& source, kitStorage_v11_t& destination);

// Independent of the version word.
void swapByteOrder(const projectSettingsStorage_v7_t& source, projectSettingsStorage_v7_t& destination);
void swapByteOrder(const LqAsyncSoundSetupData& source, LqAsyncSoundSetupData& destination);
} // namespace linqora::marrowin::Marrowin
