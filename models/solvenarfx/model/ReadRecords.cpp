/*
 * Turns raw answer bytes from the unit into shared, typed records for the read jobs. Preset and
 * settings go through padded() and are then byte-swapped in place; the list and the routing are
 * left to their converters, the routing only once its length has been tested.
 */
#include "models/solvenarfx/model/ReadRecords.h"

#include "models/solvenarfx/model/data/Serializer.h"
#include "models/solvenarfx/model/data/StorageByteOrder.h"

#include <algorithm>
#include <cstring>

namespace linqora::solvenarfx
{
namespace
{
template <typename Record>
Record padded(const uint8_t* payload, size_t length)
{
    Record record{};
    // The smaller size wins, so a long payload is cut and a short one leaves the zeros of Record{}
    // in the tail.
    std::memcpy(&record, payload, std::min(length, sizeof record));
    return record;
}
} // namespace

std::shared_ptr<Preset_storage_container> receivePresetRecord(const uint8_t* payload, size_t length)
{
    auto record = std::make_shared<Preset_storage_container>(padded<Preset_storage_container>(payload, length));
    Solvenar::byteSwapPresetRecord(*record, *record, false);
    return record;
}

std::shared_ptr<Settings_storage_container> receiveSettingsRecord(const uint8_t* payload, size_t length)
{
    auto record = std::make_shared<Settings_storage_container>(padded<Settings_storage_container>(payload, length));
    Solvenar::byteSwapSettingsRecord(*record, *record, false);
    return record;
}

std::shared_ptr<LqAsyncPresetList> receivePresetListRecord(const uint8_t* payload, size_t length)
{
    return std::make_shared<LqAsyncPresetList>(Solvenar::convertPresetList(payload, length));
}

std::shared_ptr<LqAsyncFxRouting> receiveFxRoutingRecord(const uint8_t* payload, size_t length)
{
    // Tested first, so the converter gets at least one whole record.
    if (length < sizeof(LqAsyncFxRouting))
        return nullptr;
    return std::make_shared<LqAsyncFxRouting>(Solvenar::convertFxRouting(payload, length));
}
} // namespace linqora::solvenarfx
