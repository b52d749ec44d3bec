#pragma once

// Conversions of the Solvenar +FX's records between the unit's big-endian
// order and host order. Byte swapping is its own inverse, so each routine
// serves both directions: it turns the header's four words and the payload's
// 16-bit values of the layout its version names around into the destination
// and copies every other byte (names, byte fields, the settings text) as it
// is. The version is read from the source as it stands when
// `sourceInHostOrder`, else from the swapped header; the payload of a version
// the routine does not know is copied unconverted (the check refuses it).
// Source and destination may be the same object. Any thread.

#include "models/solvenarfx/model/data/StorageLayouts.h"

namespace linqora::solvenarfx::Solvenar
{
void byteSwapPresetRecord(const Preset_storage_container& source, Preset_storage_container& destination,
                          bool sourceInHostOrder);
void byteSwapSettingsRecord(const Settings_storage_container& source, Settings_storage_container& destination,
                            bool sourceInHostOrder);
} // namespace linqora::solvenarfx::Solvenar
