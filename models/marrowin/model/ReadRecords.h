#pragma once

// The Marrowin's records as typed reads of the editor core: each record
// names the request type the unit knows it by and is received by its
// reception function, which refuses a payload shorter than the record's
// layout so that the read stays pending instead of applying a record padded
// with zeros. The stored kit, sound, effect block, settings, sound setup and
// voice configuration are the record layer's (data/StorageReception.h); the
// pool and library listings, the pattern mutes, the session id and the
// project image are the editor core's records under the Marrowin's numbers.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/LqAsyncRecords.h"
#include "models/marrowin/model/data/StorageLayouts.h"
#include "models/marrowin/model/data/StorageReception.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace linqora::marrowin::Marrowin
{
// The unit's numbers of the records the editor reads (header byte 15 of the
// read request and of its answer).
namespace ReadType
{
inline constexpr uint8_t kSound = 4;
inline constexpr uint8_t kSoundSetup = 6;
inline constexpr uint8_t kFxSetup = 9;
inline constexpr uint8_t kKit = 13;
inline constexpr uint8_t kKitVoiceConfig = 16;
inline constexpr uint8_t kSettings = 25;
inline constexpr uint8_t kProjectImage = 28;
inline constexpr uint8_t kSoundPoolListing = 37;
inline constexpr uint8_t kSoundBankListing = 39;
inline constexpr uint8_t kTotalRecallSessionId = 41;
inline constexpr uint8_t kPatternSettings = 43;
} // namespace ReadType

using SoundPoolListing = editor_core::LqAsyncListing<128, ReadType::kSoundPoolListing>;
using SoundBankListing = editor_core::LqAsyncListing<256, ReadType::kSoundBankListing>;
using PatternSettingsSetup = editor_core::LqAsyncPatternSettingsSetupData<ReadType::kPatternSettings>;
using TotalRecallSessionIdRead = editor_core::LqAsyncSessionId<ReadType::kTotalRecallSessionId>;
using TotalRecallImageRead = editor_core::LqAsyncProjectImage<ReadType::kProjectImage>;

// The record layer's records, found by the typed reads beside their layouts.
LINQORA_READ_RECORD(kitStorageContainer_t, ReadType::kKit, convertKitStorageContainer)
LINQORA_READ_RECORD(soundStorageContainer_t, ReadType::kSound, convertSoundStorageContainer)
LINQORA_READ_RECORD(fxSetupStorageContainer_t, ReadType::kFxSetup, convertFxSetupStorageContainer)
LINQORA_READ_RECORD(projectSettingsStorage_v7_t, ReadType::kSettings, receiveProjectSettings)
LINQORA_READ_RECORD(LqAsyncSoundSetupData, ReadType::kSoundSetup, receiveSoundSetup)
LINQORA_READ_RECORD(LqAsyncKitVoiceConfigData, ReadType::kKitVoiceConfig, convertKitVoiceConfigData)
} // namespace linqora::marrowin::Marrowin
