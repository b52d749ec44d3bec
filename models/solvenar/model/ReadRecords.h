#pragma once

// The Solvenar's records as typed reads of the editor core: each names the
// data item the unit knows it by and is received by the record layer's
// reception (data/StorageReception.h). The checks run in the update jobs.

#include "editor/core/LqAsyncDataWorker.h"
#include "models/solvenar/model/data/StorageLayouts.h"
#include "models/solvenar/model/data/StorageReception.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace linqora::solvenar
{
constexpr uint8_t readRecordObjectType(std::type_identity<Preset_storage_container>) { return kItemPreset; }
inline std::shared_ptr<Preset_storage_container> receiveReadRecord(std::type_identity<Preset_storage_container>,
                                                                   const uint8_t* payload, size_t length)
{
    return Solvenar::receivePreset(payload, length);
}

constexpr uint8_t readRecordObjectType(std::type_identity<Settings_storage_container>) { return kItemSettings; }
inline std::shared_ptr<Settings_storage_container> receiveReadRecord(std::type_identity<Settings_storage_container>,
                                                                     const uint8_t* payload, size_t length)
{
    return Solvenar::receiveSettings(payload, length);
}

constexpr uint8_t readRecordObjectType(std::type_identity<LqAsyncPresetList>) { return kItemPresetList; }
inline std::shared_ptr<LqAsyncPresetList> receiveReadRecord(std::type_identity<LqAsyncPresetList>,
                                                            const uint8_t* payload, size_t length)
{
    return Solvenar::receivePresetList(payload, length);
}
} // namespace linqora::solvenar
