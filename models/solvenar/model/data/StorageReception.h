#pragma once

// The unit's answers to the Solvenar's record reads, turned into host-order
// records: one plain function per record, given the payload as it arrived.
// An answer longer than its record is cut to the record's size; a shorter
// one is zero-filled to it. Zero-filling is safe here, unlike for the
// records of the models without a check word: a cut settings or preset
// record then fails its length or CRC check (Serializer) unless the missing
// bytes were zeros anyway, and the list of names only labels the slots
// (the next list read names them again). No check happens here; the update
// jobs run Serializer::readSettings or Serializer::readPreset on the result.
// Any thread.

#include "models/solvenar/model/data/StorageLayouts.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace linqora::solvenar::Solvenar
{
// 118 bytes: the header words to host order and the body of the layout the
// version word names (any other version's body unconverted).
std::shared_ptr<Settings_storage_container> receiveSettings(const uint8_t* payload, size_t length);
// 142 bytes, the version read in the unit's order.
std::shared_ptr<Preset_storage_container> receivePreset(const uint8_t* payload, size_t length);
// 4096 bytes, through convertPresetList.
std::shared_ptr<LqAsyncPresetList> receivePresetList(const uint8_t* payload, size_t length);

// The 4096 bytes of a whole list copied as they are; nothing for a null
// pointer.
std::shared_ptr<LqAsyncPresetList> convertPresetList(const uint8_t* bytes);
} // namespace linqora::solvenar::Solvenar
