#pragma once

// The +FX's records as typed reads of the editor core, each under the read
// command the unit knows it by (preset 3, settings 6, list 8, routing 9).
// A preset or settings answer is cut or zero-padded to its record and turned
// into host order; its check runs in the update job and refuses a record
// that padding spoilt. A routing answer has no check, so one shorter than its
// 12 bytes is refused (the read stays pending) rather than padded: missing
// positions would read as the delay and the active bits as off. Any thread.

#include "editor/core/LqAsyncDataWorker.h"
#include "models/solvenarfx/model/data/StorageLayouts.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace linqora::solvenarfx
{
constexpr uint8_t kReadPreset = 3;
constexpr uint8_t kReadSettings = 6;
constexpr uint8_t kReadPresetList = 8;
constexpr uint8_t kReadFxRouting = 9;

std::shared_ptr<Preset_storage_container> receivePresetRecord(const uint8_t* payload, size_t length);
std::shared_ptr<Settings_storage_container> receiveSettingsRecord(const uint8_t* payload, size_t length);
std::shared_ptr<LqAsyncPresetList> receivePresetListRecord(const uint8_t* payload, size_t length);
// Nothing for fewer than 12 bytes.
std::shared_ptr<LqAsyncFxRouting> receiveFxRoutingRecord(const uint8_t* payload, size_t length);

LINQORA_READ_RECORD(Preset_storage_container, kReadPreset, receivePresetRecord)
LINQORA_READ_RECORD(Settings_storage_container, kReadSettings, receiveSettingsRecord)
LINQORA_READ_RECORD(LqAsyncPresetList, kReadPresetList, receivePresetListRecord)
LINQORA_READ_RECORD(LqAsyncFxRouting, kReadFxRouting, receiveFxRoutingRecord)
} // namespace linqora::solvenarfx
