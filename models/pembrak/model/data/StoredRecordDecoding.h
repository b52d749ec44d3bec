#pragma once

// The editor's whole way from a record the unit sent to its decoded form:
// the received layout upgraded to the newest one, then read with its range
// checks. The model's update jobs call these on the payload of a read; kept
// apart from them so that they can be driven without the jobs and threads.

#include "models/pembrak/model/data/DecodedRecords.h"
#include "models/pembrak/model/data/StorageLayouts.h"

namespace linqora::pembrak
{
// The destination is cleared and filled; false when the upgrade refuses the
// stored version or the reader fails, and the destination is then not to be
// used.
bool decodeStoredKit(Wembel::kitStorageContainer_t& stored, kit_t& decoded);
bool decodeStoredSound(Wembel::soundStorageContainer_t& stored, sound_t& decoded);
bool decodeStoredSettings(const Wembel::projectSettingsStorage_v3_t& stored, projectSettings_t& decoded);
} // namespace linqora::pembrak
