#pragma once

// The Pembrak's own records as typed reads of the editor core: each names its
// object type and is received by the record layer's reception, which refuses
// a payload too short for the layout its version word names (the read then
// stays pending and is asked again, instead of decoding zeros). And the
// Pembrak's numbers of the records the editor core reads for any model.

#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/LqAsyncRecords.h"
#include "models/pembrak/model/data/StorageLayouts.h"
#include "models/pembrak/model/data/StorageReception.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace linqora::pembrak
{
LINQORA_READ_RECORD(LqAsyncSoundSetupData, editor_core::AsyncObjectType::kSoundSetup, receiveSoundSetup)
} // namespace linqora::pembrak

namespace linqora::pembrak::Wembel
{
// The Pembrak's numbering of the records the editor core reads for any model:
// the project's 128 pool slots, one bank of 256 library positions, the
// pattern settings, the total recall session id and image.
using SoundPoolListing = editor_core::LqAsyncListing<128, 31>;
using SoundBankListing = editor_core::LqAsyncListing<256, 33>;
using PatternSettingsSetup = editor_core::LqAsyncPatternSettingsSetupData<38>;
using TotalRecallSessionIdRead = editor_core::LqAsyncSessionId<36>;
using TotalRecallImageRead = editor_core::LqAsyncProjectImage<27>;

LINQORA_READ_RECORD(kitStorageContainer_t, editor_core::AsyncObjectType::kKit, receiveKitStorage)
LINQORA_READ_RECORD(soundStorageContainer_t, editor_core::AsyncObjectType::kSound, receiveSoundStorage)
LINQORA_READ_RECORD(projectSettingsStorage_v3_t, editor_core::AsyncObjectType::kProjectSettings, receiveProjectSettings)
} // namespace linqora::pembrak::Wembel
