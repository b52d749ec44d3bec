#pragma once

// The Torvasse's records as typed reads of the editor core: each record names
// the request type the unit knows it by and is received by the record layer's
// reception (data/StorageReception.h), which refuses a payload too short for
// the layout it names; the read then stays pending and is asked again. The
// sound pool and library listings are the editor core's listing records under
// the Torvasse's own request types, and so is the project image (the bytes as
// they come, type 27).

#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/LqAsyncRecords.h"
#include "models/torvasse/model/data/KitSetupRecord.h"
#include "models/torvasse/model/data/StorageReception.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace linqora::torvasse {
// The request type of each record (the type byte of its read request).
namespace ReadType {
inline constexpr uint8_t kSound = editor_core::AsyncObjectType::kSound;
inline constexpr uint8_t kSoundSetup =
    editor_core::AsyncObjectType::kSoundSetup;
inline constexpr uint8_t kFxSetup = 9;
inline constexpr uint8_t kKit = editor_core::AsyncObjectType::kKit;
inline constexpr uint8_t kKitSetup = Torvasse::KitSetupRecord::kRecordType;
inline constexpr uint8_t kPerformanceSetup = 16;
inline constexpr uint8_t kSceneSetup = 17;
inline constexpr uint8_t kGlobalSlot = 21;
inline constexpr uint8_t kProjectSettings =
    editor_core::AsyncObjectType::kProjectSettings;
inline constexpr uint8_t kProjectImage = 27;
inline constexpr uint8_t kSoundPoolListing = 36;
inline constexpr uint8_t kSoundBankListing = 38;
inline constexpr uint8_t kTotalRecallSessionId = 40;
} // namespace ReadType

namespace Torvasse {
// The editor core's own aliases keep the first model's request types.
using LqAsyncSoundPoolListing =
    editor_core::LqAsyncListing<128, ReadType::kSoundPoolListing>;
using LqAsyncSoundBankListing =
    editor_core::LqAsyncListing<256, ReadType::kSoundBankListing>;
using LqAsyncProjectImage =
    editor_core::LqAsyncProjectImage<ReadType::kProjectImage>;
} // namespace Torvasse

// One row per record: its request type and its reception.
template <uint8_t Type, auto Receive> struct ReadRecordRow {
  static constexpr uint8_t kType = Type;
  static constexpr auto receive = Receive;
};
template <typename Record> struct ReadRecord {};
// clang-format off
template <> struct ReadRecord<Torvasse::soundStorageContainer_t> : ReadRecordRow<ReadType::kSound, &receiveSoundStorage> {};
template <> struct ReadRecord<LqAsyncSoundSetupData> : ReadRecordRow<ReadType::kSoundSetup, &receiveSoundSetup> {};
template <> struct ReadRecord<Torvasse::fxSetupStorageContainer_t> : ReadRecordRow<ReadType::kFxSetup, &receiveFxSetupStorage> {};
template <> struct ReadRecord<Torvasse::kitStorageContainer_t> : ReadRecordRow<ReadType::kKit, &receiveKitStorage> {};
template <> struct ReadRecord<Torvasse::KitSetupRecord> : ReadRecordRow<ReadType::kKitSetup, &receiveKitSetup> {};
template <> struct ReadRecord<Torvasse::perfParamStorage_v0_t> : ReadRecordRow<ReadType::kPerformanceSetup, &receivePerformanceSetup> {};
template <> struct ReadRecord<Torvasse::sceneStorage_v0_t> : ReadRecordRow<ReadType::kSceneSetup, &receiveSceneSetup> {};
template <> struct ReadRecord<Torvasse::projectGlobalsStorage_v2_t> : ReadRecordRow<ReadType::kGlobalSlot, &receiveGlobalSlot> {};
template <> struct ReadRecord<Torvasse::projectSettingsStorage_v3_t> : ReadRecordRow<ReadType::kProjectSettings, &receiveProjectSettings> {};
template <> struct ReadRecord<Torvasse::TotalRecallSessionId> : ReadRecordRow<ReadType::kTotalRecallSessionId, &receiveTotalRecallSessionId> {};
// clang-format on

template <typename Record>
concept TorvasseReadRecord = requires {
  ReadRecord<Record>::kType;
};

// What the editor core's typed reads look up (by argument-dependent lookup,
// in the record's namespace) to make a record type one of theirs.
template <TorvasseReadRecord Record>
constexpr uint8_t readRecordObjectType(std::type_identity<Record>) {
  return ReadRecord<Record>::kType;
}
template <TorvasseReadRecord Record>
std::shared_ptr<Record> receiveReadRecord(std::type_identity<Record>,
                                          const uint8_t *payload,
                                          size_t length) {
  return ReadRecord<Record>::receive(payload, length);
}

namespace Torvasse {
using torvasse::readRecordObjectType;
using torvasse::receiveReadRecord;
} // namespace Torvasse
} // namespace linqora::torvasse
