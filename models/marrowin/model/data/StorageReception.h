#pragma once

// The unit's answers to the Marrowin's record reads, turned into host-order
// records: one function per record, given the payload as it arrived,
// answering the converted record or nothing. They follow the foundation's
// reception rule (foundation/RecordReception.h): a payload shorter than the
// layout its version word names is refused, not zero-filled, so that a cut
// answer cannot read as a record of zeros that passes every range check; the
// read stays pending. A longer payload is cut; a version word that names no
// layout is passed on with only that word converted, so that the upgrade
// refuses it by its number. Any thread.

#include "models/marrowin/model/data/StorageLayouts.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace linqora::marrowin::Marrowin
{
// Kit layouts need 2048 (versions 0..2) or 2560 (3..11) bytes.
std::shared_ptr<kitStorageContainer_t> convertKitStorageContainer(const uint8_t* payload, size_t length);
// Sound layouts need 283 (versions 0, 1), 282 (2, 3) or 302 (4..6) bytes; the
// version word follows the magic head.
std::shared_ptr<soundStorageContainer_t> convertSoundStorageContainer(const uint8_t* payload, size_t length);
// 108 (versions 0, 1) or 116 (2) bytes.
std::shared_ptr<fxSetupStorageContainer_t> convertFxSetupStorageContainer(const uint8_t* payload, size_t length);
// 21 bytes, all of them byte fields.
std::shared_ptr<LqAsyncKitVoiceConfigData> convertKitVoiceConfigData(const uint8_t* payload, size_t length);

// One layout each, whatever their version word says (the reader checks the
// settings' version): 11776 and 119 bytes.
std::shared_ptr<projectSettingsStorage_v7_t> receiveProjectSettings(const uint8_t* payload, size_t length);
std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length);
} // namespace linqora::marrowin::Marrowin
