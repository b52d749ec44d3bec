#pragma once

// The unit's answers to the Quillon II's record reads, turned into host-order
// records: one function per record, the payload as it arrived, and either the
// converted record or nothing. They follow the foundation's reception rule
// (foundation/RecordReception.h): a payload shorter than the layout its
// version word names is refused, not zero-padded, and the read stays pending;
// a longer one is cut; a version word that names no layout is passed on with
// only that word converted, so that the upgrade refuses it by name.

#include "models/quillon2/model/data/StorageLayouts.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace linqora::quillon2
{
// Kit layouts need 9728, 10272, 10240, 10240 or 22528 bytes (versions 0..4).
std::shared_ptr<Ferrowane::kitStorageContainer_t> receiveKitStorage(const uint8_t* payload, size_t length);
// Sound layouts need 299, 341, 341 or 1109 bytes; the version word is at offset 4.
std::shared_ptr<Ferrowane::soundStorageContainer_t> receiveSoundStorage(const uint8_t* payload, size_t length);
// 16896 bytes, whatever the version word (the reader checks it).
std::shared_ptr<Ferrowane::projectSettingsStorage_v1_t> receiveProjectSettings(const uint8_t* payload,
                                                                               size_t length);
} // namespace linqora::quillon2
