/*
 * Builds host-order records from the bytes of an answer. The payload is first fitted to the
 * record's exact size, then copied into a record still in the unit's order, and then converted
 * into a newly allocated one. The name list skips the conversion, since it has no multi-byte
 * fields.
 */
#include "models/solvenar/model/data/StorageReception.h"

#include "models/solvenar/model/data/StorageByteOrder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace linqora::solvenar::Solvenar
{
namespace
{
// The record's bytes: the payload cut or zero-filled to the record's size.
template <typename Record>
std::array<uint8_t, sizeof(Record)> fullSize(const uint8_t* payload, size_t length)
{
    // The braces zero the array, so bytes the payload does not reach stay 0: 100 bytes for a
    // 118-byte record leave 18 zeros. A null payload gives zeros throughout, whatever the length.
    std::array<uint8_t, sizeof(Record)> bytes{};
    if (payload != nullptr)
        std::memcpy(bytes.data(), payload, std::min(length, bytes.size()));
    return bytes;
}

template <typename Record>
Record recordOf(const std::array<uint8_t, sizeof(Record)>& bytes)
{
    Record record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}
} // namespace

std::shared_ptr<Settings_storage_container> receiveSettings(const uint8_t* payload, size_t length)
{
    const auto unit = recordOf<Settings_storage_container>(fullSize<Settings_storage_container>(payload, length));
    auto host = std::make_shared<Settings_storage_container>();
    byteSwapSettingsContainer(unit, *host, false);
    return host;
}

std::shared_ptr<Preset_storage_container> receivePreset(const uint8_t* payload, size_t length)
{
    const auto unit = recordOf<Preset_storage_container>(fullSize<Preset_storage_container>(payload, length));
    auto host = std::make_shared<Preset_storage_container>();
    byteSwapPresetRecord(unit, *host, false);
    return host;
}

std::shared_ptr<LqAsyncPresetList> receivePresetList(const uint8_t* payload, size_t length)
{
    // The temporary array lives until the end of this statement, long enough for the copy.
    return convertPresetList(fullSize<LqAsyncPresetList>(payload, length).data());
}

std::shared_ptr<LqAsyncPresetList> convertPresetList(const uint8_t* bytes)
{
    if (bytes == nullptr)
        return nullptr;
    auto list = std::make_shared<LqAsyncPresetList>();
    std::memcpy(list.get(), bytes, sizeof *list);
    return list;
}
} // namespace linqora::solvenar::Solvenar
