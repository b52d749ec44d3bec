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
constexpr uint8_t readRecordObjectType(std::type_identity<LqAsyncSoundSetupData>)
{
    return editor_core::AsyncObjectType::kSoundSetup;
}
inline std::shared_ptr<LqAsyncSoundSetupData> receiveReadRecord(std::type_identity<LqAsyncSoundSetupData>,
                                                                const uint8_t* payload, size_t length)
{
    return receiveSoundSetup(payload, length);
}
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

constexpr uint8_t readRecordObjectType(std::type_identity<kitStorageContainer_t>)
{
    return editor_core::AsyncObjectType::kKit;
}
inline std::shared_ptr<kitStorageContainer_t> receiveReadRecord(std::type_identity<kitStorageContainer_t>,
                                                                const uint8_t* payload, size_t length)
{
    return receiveKitStorage(payload, length);
}

constexpr uint8_t readRecordObjectType(std::type_identity<soundStorageContainer_t>)
{
    return editor_core::AsyncObjectType::kSound;
}
inline std::shared_ptr<soundStorageContainer_t> receiveReadRecord(std::type_identity<soundStorageContainer_t>,
                                                                  const uint8_t* payload, size_t length)
{
    return receiveSoundStorage(payload, length);
}

constexpr uint8_t readRecordObjectType(std::type_identity<projectSettingsStorage_v3_t>)
{
    return editor_core::AsyncObjectType::kProjectSettings;
}
inline std::shared_ptr<projectSettingsStorage_v3_t> receiveReadRecord(std::type_identity<projectSettingsStorage_v3_t>,
                                                                      const uint8_t* payload, size_t length)
{
    return receiveProjectSettings(payload, length);
}
} // namespace linqora::pembrak::Wembel
