#pragma once

// The Quillon's records as typed reads of the editor core: each record names
// the request type the unit knows it by and is received by the record
// layer's reception (data/StorageReception.h), which refuses a payload too
// short for its record, so that the read stays pending and is asked again.
// The kit name is the one answer taken at any length. The pool and library
// listings, the session id and the project image are the editor core's
// records under the Quillon's numbers; the sample file system's records are
// the shared library's (torvasse/model/shared/SampleRecords.h), whose numbers
// the Quillon shares.

#include "editor/core/LqAsyncRecords.h"
#include "models/quillon/model/data/StorageReception.h"
#include "models/torvasse/model/shared/SampleRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace linqora::quillon
{
namespace ReadType
{
inline constexpr uint8_t kSound = 4;
inline constexpr uint8_t kSoundSetup = 6;
inline constexpr uint8_t kFxSetup = 9;
inline constexpr uint8_t kKit = 13;
inline constexpr uint8_t kKitSetup = 15;
inline constexpr uint8_t kSettings = 24;
inline constexpr uint8_t kProjectImage = 27;
inline constexpr uint8_t kSoundPoolListing = 36;
inline constexpr uint8_t kSoundBankListing = 38;
inline constexpr uint8_t kTotalRecallSessionId = 40;
inline constexpr uint8_t kPatternSettings = 42;
} // namespace ReadType

namespace Quillon
{
using SoundPoolListing = editor_core::LqAsyncListing<128, ReadType::kSoundPoolListing>;
using SoundBankListing = editor_core::LqAsyncListing<256, ReadType::kSoundBankListing>;
using TotalRecallSessionIdRead = editor_core::LqAsyncSessionId<ReadType::kTotalRecallSessionId>;
using TotalRecallImageRead = editor_core::LqAsyncProjectImage<ReadType::kProjectImage>;

// The kit's pattern mutes, one byte: bit t for audio track t.
struct PatternSettingsSetup
{
    static constexpr uint8_t kObjectType = ReadType::kPatternSettings;
    static constexpr size_t kStoredBytes = 1;

    uint8_t muteBits = 0;

    static PatternSettingsSetup fromStored(const uint8_t* stored) noexcept { return {stored[0]}; }
};

// The kit name read on its own (a shorter answer is a whole name).
struct KitNameRead
{
    KitSetupData data;
};
} // namespace Quillon

// One row per record: its request type and its reception.
template <uint8_t Type, auto Receive>
struct ReadRecordRow
{
    static constexpr uint8_t kType = Type;
    static constexpr auto receive = Receive;
};
template <typename Record>
struct ReadRecord
{
};

inline std::shared_ptr<Quillon::KitNameRead> receiveKitName(const uint8_t* payload, size_t length)
{
    // No bytes at all is no answer; any other length is a name.
    if (payload == nullptr || length == 0)
        return nullptr;
    return std::make_shared<Quillon::KitNameRead>(Quillon::KitNameRead{receiveKitSetup(payload, length)});
}

// clang-format off
template <> struct ReadRecord<Quillon::soundStorageContainer_t> : ReadRecordRow<ReadType::kSound, &receiveSoundStorage> {};
template <> struct ReadRecord<Quillon::LqAsyncSoundSetupData> : ReadRecordRow<ReadType::kSoundSetup, &receiveSoundSetup> {};
template <> struct ReadRecord<Quillon::fxSetupStorageContainer_t> : ReadRecordRow<ReadType::kFxSetup, &receiveFxSetupStorage> {};
template <> struct ReadRecord<Quillon::kitStorageContainer_t> : ReadRecordRow<ReadType::kKit, &receiveKitStorage> {};
template <> struct ReadRecord<Quillon::KitNameRead> : ReadRecordRow<ReadType::kKitSetup, &receiveKitName> {};
template <> struct ReadRecord<Quillon::projectSettingsStorage_v7_t> : ReadRecordRow<ReadType::kSettings, &receiveSettingsStorage> {};
// clang-format on

template <typename Record>
concept QuillonReadRecord = requires { ReadRecord<Record>::kType; };

// What the editor core's typed reads look up (by argument-dependent lookup,
// in the record's namespace) to make a record type one of theirs.
template <QuillonReadRecord Record>
constexpr uint8_t readRecordObjectType(std::type_identity<Record>)
{
    return ReadRecord<Record>::kType;
}
template <QuillonReadRecord Record>
std::shared_ptr<Record> receiveReadRecord(std::type_identity<Record>, const uint8_t* payload, size_t length)
{
    return ReadRecord<Record>::receive(payload, length);
}

namespace Quillon
{
using quillon::readRecordObjectType;
using quillon::receiveReadRecord;
} // namespace Quillon
} // namespace linqora::quillon
