#pragma once

// Conversions between the Marrowin II's big-endian records and host order.
// Byte swapping is its own inverse, so every converter serves both
// directions. Each turns every multi-byte field of the source around into
// the destination and copies every other byte (names, byte fields, reserved
// bytes) as it is; source and destination may be the same object. The MIDI
// setup and the effect block are the Quillon II's records and convert with
// its swapByteOrder overloads. Any thread.

#include "models/marrowin2/model/data/StorageLayouts.h"

namespace linqora::marrowin2::Ferrowane
{
void byteSwapSoundStorageV0(const soundStorage_v0_t& source, soundStorage_v0_t& destination);
void byteSwapSoundStorageV1(const soundStorage_v1_t& source, soundStorage_v1_t& destination);
void byteSwapSoundStorageV2(const soundStorage_v2_t& source, soundStorage_v2_t& destination);

void byteSwapKitStorageV0(const kitStorage_v0_t& source, kitStorage_v0_t& destination);
void byteSwapKitStorageV1(const kitStorage_v1_t& source, kitStorage_v1_t& destination);
void byteSwapKitStorageV2(const kitStorage_v2_t& source, kitStorage_v2_t& destination);
void byteSwapKitStorageV3(const kitStorage_v3_t& source, kitStorage_v3_t& destination);

void byteSwapMidiSetup(const midiSetupStorage_t& source, midiSetupStorage_t& destination);
void byteSwapFxParamsRecord(const fxParamsStorage_t& source, fxParamsStorage_t& destination);
void copyVoiceConfigBlock(const voiceConfigStorage_t& source, voiceConfigStorage_t& destination);

void byteSwapProjectSettings(const projectSettingsStorage_v1_t& source, projectSettingsStorage_v1_t& destination);
void byteSwapKitSetup(const LqAsyncKitSetupData& source, LqAsyncKitSetupData& destination);
void copyKitVoiceConfigMessage(const LqAsyncKitVoiceConfigData& source, LqAsyncKitVoiceConfigData& destination);
void byteSwapSoundSetup(const LqAsyncSoundSetupData& source, LqAsyncSoundSetupData& destination);
} // namespace linqora::marrowin2::Ferrowane
