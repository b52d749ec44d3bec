#pragma once

// Conversions between the unit's big-endian records and host order. Byte
// swapping is its own inverse, so every overload serves both directions: on
// reception (unit to host) and before a record is sent (host to unit). Each
// overload reads the source and writes the destination field by field and
// answers the destination; the two may be the same object.
//
// The conversions of sound layouts 0 to 2 do not carry the bytes +128 to
// +151 (the unnamed bytes and the sample reference): the destination keeps
// what it held there, zero in a fresh record. Every other layout carries all
// its bytes.

#include "models/torvasse/model/data/StorageLayouts.h"

namespace linqora::torvasse::Torvasse
{
soundStorage_v0_t& swapByteOrder(const soundStorage_v0_t& source, soundStorage_v0_t& destination);
soundStorage_v1_t& swapByteOrder(const soundStorage_v1_t& source, soundStorage_v1_t& destination);
soundStorage_v2_t& swapByteOrder(const soundStorage_v2_t& source, soundStorage_v2_t& destination);
soundStorage_v3_t& swapByteOrder(const soundStorage_v3_t& source, soundStorage_v3_t& destination);
soundStorage_v4_t& swapByteOrder(const soundStorage_v4_t& source, soundStorage_v4_t& destination);

fxSetupStorage_v0_t& swapByteOrder(const fxSetupStorage_v0_t& source, fxSetupStorage_v0_t& destination);
// No multi-byte field: a copy.
perfParamStorage_v0_t& swapByteOrder(const perfParamStorage_v0_t& source, perfParamStorage_v0_t& destination);
sceneStorage_v0_t& swapByteOrder(const sceneStorage_v0_t& source, sceneStorage_v0_t& destination);
targetGroupStorage_t& swapByteOrder(const targetGroupStorage_t& source, targetGroupStorage_t& destination);

kitStorage_v0_t& swapByteOrder(const kitStorage_v0_t& source, kitStorage_v0_t& destination);
kitStorage_v1_t& swapByteOrder(const kitStorage_v1_t& source, kitStorage_v1_t& destination);
kitStorage_v2_t& swapByteOrder(const kitStorage_v2_t& source, kitStorage_v2_t& destination);
kitStorage_v3_t& swapByteOrder(const kitStorage_v3_t& source, kitStorage_v3_t& destination);
kitStorage_v4_t& swapByteOrder(const kitStorage_v4_t& source, kitStorage_v4_t& destination);
kitStorage_v5_t& swapByteOrder(const kitStorage_v5_t& source, kitStorage_v5_t& destination);
kitStorage_v6_t& swapByteOrder(const kitStorage_v6_t& source, kitStorage_v6_t& destination);

projectSettingsStorage_v3_t& swapByteOrder(const projectSettingsStorage_v3_t& source,
                                           projectSettingsStorage_v3_t& destination);
projectGlobalsStorage_v2_t& swapByteOrder(const projectGlobalsStorage_v2_t& source,
                                          projectGlobalsStorage_v2_t& destination);
LqAsyncSoundSetupData& swapByteOrder(const LqAsyncSoundSetupData& source, LqAsyncSoundSetupData& destination);
} // namespace linqora::torvasse::Torvasse
