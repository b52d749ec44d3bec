#pragma once

// The unit's answers to the Marrowin II's record reads, turned into
// host-order records: one function per record, given the payload as it
// arrived, answering the converted record or nothing. They follow the
// foundation's reception rule (foundation/RecordReception.h): a payload
// shorter than the layout its version word names is refused, not
// zero-padded, so that a cut answer cannot read as a record of zeros that
// passes every range check; the read stays pending. A longer payload is cut;
// a version word that names no layout is passed on with only that word
// converted, so that the upgrade refuses it by its number. Any thread.

#include "models/marrowin2/model/data/StorageLayouts.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace linqora::marrowin2::Ferrowane
{
// Kit layouts need 9728 (version 0) or 10752 (1..3) bytes.
std::shared_ptr<kitStorageContainer_t> convertKitStorageContainer(const uint8_t* payload, size_t length);
// Sound layouts need 319 (version 0) or 359 (1, 2) bytes.
std::shared_ptr<soundStorageContainer_t> convertSoundStorageContainer(const uint8_t* payload, size_t length);

// One layout each, whatever their version word says (the settings reader
// checks the settings' version): 512, 80, 65 and 125 bytes.
std::shared_ptr<projectSettingsStorage_v1_t> receiveProjectSettings(const uint8_t* payload, size_t length);
std::shared_ptr<LqAsyncKitSetupData> receiveKitSetup(const uint8_t* payload, size_t length);
std::shared_ptr<LqAsyncKitVoiceConfigData> receiveKitVoiceConfig(const uint8_t* payload, size_t length);
std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length);
} // namespace linqora::marrowin2::Ferrowane
