#pragma once

// The unit's answers to record reads, turned into host-order records. One
// plain function per record: the payload as it arrived, and either the
// converted record or nothing. They follow the foundation's reception rule
// (foundation/RecordReception.h): a payload shorter than the layout its
// version word names is refused and the read is asked again, a longer one is
// cut, and a kit or sound version word the unit never sends is passed on with
// only that word converted, so that the upgrade refuses it by name.

#include "models/pembrak/model/data/StorageLayouts.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace linqora::pembrak
{
// Kit layouts need 4608 (versions 0..2), 5120 (3..6) or 5632 (7..11) bytes.
std::shared_ptr<Wembel::kitStorageContainer_t> receiveKitStorage(const uint8_t* payload, size_t length);
// Sound layouts need 192, 224, 244, 251 or 263 bytes; the version word is at offset 4.
std::shared_ptr<Wembel::soundStorageContainer_t> receiveSoundStorage(const uint8_t* payload, size_t length);
// 512 bytes, whatever the version word (the reader checks it).
std::shared_ptr<Wembel::projectSettingsStorage_v3_t> receiveProjectSettings(const uint8_t* payload, size_t length);
// 108 bytes.
std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length);
} // namespace linqora::pembrak
