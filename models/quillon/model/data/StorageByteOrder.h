#pragma once

// The byte order of the Quillon's records: the unit sends every multi-byte
// field big-endian; each converter turns a record into a copy in the other
// order (the same conversion serves both directions). Source and destination
// may be the same object. Bytes and names are copied as they are.
//
// A versioned record is converted by the converter its version word (read
// big-endian by the caller) selects; for a version without one only the
// version word is converted, so that the upgrade refuses the record by name.

#include "models/quillon/model/data/StorageLayouts.h"

#include <cstdint>

namespace linqora::quillon
{
// Versions 0..3. Versions 0 and 1 hold neither the setup bytes (0x7C..0x7E)
// nor the modulation bytes (0x94..0x9B); their converters leave those zero.
Quillon::soundStorageContainer_t& swapSoundStorage(const Quillon::soundStorageContainer_t& source,
                                                   Quillon::soundStorageContainer_t& destination, uint32_t version);
// Every FX version has the same layout.
Quillon::fxSetupStorageContainer_t& swapFxSetupStorage(const Quillon::fxSetupStorageContainer_t& source,
                                                       Quillon::fxSetupStorageContainer_t& destination);
// Versions 0 and 1 (the same layout).
Quillon::midiSetupStorageContainer_t& swapMidiSetupStorage(const Quillon::midiSetupStorageContainer_t& source,
                                                           Quillon::midiSetupStorageContainer_t& destination);
// Versions 0..10: the sounds by the sound converter of their kit version's
// sound layout, the FX and MIDI setups by theirs; the masks are bytes before
// kit version 3.
Quillon::kitStorageContainer_t& swapKitStorage(const Quillon::kitStorageContainer_t& source,
                                               Quillon::kitStorageContainer_t& destination, uint32_t version);
Quillon::projectSettingsStorage_v7_t& swapSettingsStorage(const Quillon::projectSettingsStorage_v7_t& source,
                                                          Quillon::projectSettingsStorage_v7_t& destination);
Quillon::LqAsyncSoundSetupData& swapSoundSetupData(const Quillon::LqAsyncSoundSetupData& source,
                                                   Quillon::LqAsyncSoundSetupData& destination);

// The sound layout version a kit of the given version holds its sounds in.
uint32_t kitSoundLayoutVersion(uint32_t kitVersion);
} // namespace linqora::quillon
