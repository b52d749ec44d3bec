#pragma once

// The unit's answers to the Brennic's record reads, turned into host-order
// records: one plain function per record, given the payload as it arrived,
// answering the converted record or nothing. They follow the foundation's
// reception rule (foundation/RecordReception.h): a payload shorter than the
// layout it names is refused, so that the read is asked again instead of
// applying zeros (a blank kit, cleared destinations, tempo 0), and a longer
// one is cut to the layout.
//
// The four containers pick their layout by their version word: a kit, FX or
// CV block by its first word; a sound by the word behind the magic, or
// without the magic by the word at 224. A version word without a layout here
// (kit 12, say) passes with only that word converted, and a sound with its
// magic, the rest zero: the upgrade refuses it by its number.

#include "models/brennic/model/data/KitLayouts.h"
#include "models/brennic/model/data/ProjectLayouts.h"
#include "models/brennic/model/data/StorageLayouts.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace linqora::brennic::Brennic
{
// Kit layouts take 2300 (versions 0..3), 2355 (4, 5), 2327 (6), 2331 (7),
// 2407 (8), 2409 (9) or 2410 (10, 11) bytes.
std::shared_ptr<kitStorageContainer_t> convertKitStorageContainer(const uint8_t* payload, size_t length);
// Without the magic 354 bytes (versions 0..3); behind it 366 (3, 4) or 350
// (5, 6). Version 3 exists in both families, each in its own layout.
std::shared_ptr<soundStorageContainer_t> convertSoundStorageContainer(const uint8_t* payload, size_t length);
// 236 (versions 0..2), 258 (3) or 260 (4) bytes.
std::shared_ptr<fxSetupStorageContainer_t> convertFxSetupStorageContainer(const uint8_t* payload, size_t length);
// 236 (versions 0..3), 250 (4) or 252 (5) bytes.
std::shared_ptr<cvSetupStorageContainer_t> convertCvSetupStorageContainer(const uint8_t* payload, size_t length);

// One layout each, whatever their version word says (the readers check it):
// 62, 2277, 38, 23 and 129 bytes.
std::shared_ptr<projectSettingsStorage_v5_t> receiveProjectSettings(const uint8_t* payload, size_t length);
std::shared_ptr<projectGlobalsStorage_v11_t> receiveProjectGlobals(const uint8_t* payload, size_t length);
std::shared_ptr<perfParamStorage_v0_t> receivePerformanceSlot(const uint8_t* payload, size_t length);
std::shared_ptr<LqAsyncKitSetupData> receiveKitSetup(const uint8_t* payload, size_t length);
std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length);

// The unit's total recall session id: one big-endian 32-bit number.
std::shared_ptr<uint32_t> receiveTotalRecallSessionId(const uint8_t* payload, size_t length);
} // namespace linqora::brennic::Brennic
