#pragma once

// The Marrowin II's records as typed reads of the editor core: each record
// names the request type the unit knows it by and is received by its
// reception function, which refuses a payload shorter than the record's
// layout so that the read stays pending instead of applying a record padded
// with zeros. The stored kit, sound, settings, kit setup, voice
// configuration and sound setup are the record layer's
// (data/StorageReception.h); the effect setup and the kit bank listing are
// the second generation's shared records, the pool and library listings,
// the pattern mutes, the session id and the project image the editor
// core's, all under the Marrowin II's numbers.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/LqAsyncRecords.h"
#include "models/marrowin2/model/data/StorageLayouts.h"
#include "models/marrowin2/model/data/StorageReception.h"
#include "models/quillon2/model/common/KitLibrary.h"
#include "models/quillon2/model/common/SetupHandlers.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace linqora::marrowin2::Ferrowane
{
// The unit's numbers of the records the editor reads (header byte 15 of the
// read request and of its answer).
namespace ReadType
{
inline constexpr uint8_t kSound = 4;
inline constexpr uint8_t kSoundSetup = 6;
inline constexpr uint8_t kFxSetup = 9;
inline constexpr uint8_t kKit = 13;
inline constexpr uint8_t kKitSetup = 15;
inline constexpr uint8_t kKitVoiceConfig = 16;
inline constexpr uint8_t kSettings = 25;
inline constexpr uint8_t kProjectImage = 28;
inline constexpr uint8_t kSoundPoolListing = 37;
inline constexpr uint8_t kSoundBankListing = 39;
inline constexpr uint8_t kKitBankListing = 41;
inline constexpr uint8_t kTotalRecallSessionId = 43;
inline constexpr uint8_t kPatternSettings = 45;
} // namespace ReadType

using SoundPoolListing = editor_core::LqAsyncListing<128, ReadType::kSoundPoolListing>;
using SoundBankListing = editor_core::LqAsyncListing<256, ReadType::kSoundBankListing>;
// Bit t of the 16-bit word: track t's pattern mute.
using PatternSettingsSetup = editor_core::LqAsyncPatternSettingsSetupData<ReadType::kPatternSettings>;
using TotalRecallSessionIdRead = editor_core::LqAsyncSessionId<ReadType::kTotalRecallSessionId>;
using TotalRecallImageRead = editor_core::LqAsyncProjectImage<ReadType::kProjectImage>;
using KitBankListing = quillon2::LqAsyncKitBankListing<ReadType::kKitBankListing>;
using FxSetupRecord = quillon2::LqAsyncFxSetupData<ReadType::kFxSetup>;

LINQORA_READ_RECORD(kitStorageContainer_t, ReadType::kKit, convertKitStorageContainer)
LINQORA_READ_RECORD(soundStorageContainer_t, ReadType::kSound, convertSoundStorageContainer)
LINQORA_READ_RECORD(projectSettingsStorage_v1_t, ReadType::kSettings, receiveProjectSettings)
LINQORA_READ_RECORD(LqAsyncKitSetupData, ReadType::kKitSetup, receiveKitSetup)
LINQORA_READ_RECORD(LqAsyncKitVoiceConfigData, ReadType::kKitVoiceConfig, receiveKitVoiceConfig)
LINQORA_READ_RECORD(LqAsyncSoundSetupData, ReadType::kSoundSetup, receiveSoundSetup)
} // namespace linqora::marrowin2::Ferrowane
