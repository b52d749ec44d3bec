#pragma once

// Conversions between the Solvenar's big-endian records and host order.
// Byte swapping is its own inverse, so every routine serves both directions.
// Each turns the multi-byte fields of its source around into the destination
// and copies every other byte (names, byte fields, the settings text) as it
// is; source and destination may be the same object. Any thread.

#include "models/solvenar/model/data/StorageLayouts.h"

namespace linqora::solvenar::Solvenar
{
// A settings body of layout 0, 1 or 2: the tempo and the twenty 16-bit
// control-input fields are swapped.
void byteSwapSettingsRecord(const settingsBody_v0_t& source, settingsBody_v0_t& destination);
void byteSwapSettingsRecord(const settingsBody_v1_t& source, settingsBody_v1_t& destination);
void byteSwapSettingsRecord(const settingsBody_v2_t& source, settingsBody_v2_t& destination);

// A whole settings record: the header words, then the body of the layout its
// version word names (read in host order when `sourceInHostOrder`, else in
// the unit's). The body of any other version is copied unconverted; the
// record check refuses it by its version.
void byteSwapSettingsContainer(const Settings_storage_container& source, Settings_storage_container& destination,
                               bool sourceInHostOrder);

// A whole preset record: the header words; the body of layout 0 copied as it
// is, the words of layouts 1 and 2 (46) and 3 (47) swapped after the name;
// the body of any other version copied unconverted.
void byteSwapPresetRecord(const Preset_storage_container& source, Preset_storage_container& destination,
                          bool sourceInHostOrder);
} // namespace linqora::solvenar::Solvenar
