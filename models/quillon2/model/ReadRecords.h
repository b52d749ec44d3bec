#pragma once

// The Quillon II's records as typed reads of the editor core: each record
// names the request type the unit knows it by and is received by a reception
// that refuses a payload shorter than the record, so that the read stays
// pending and is asked again instead of applying a record padded with zeros.
// A longer payload is cut to the record. The kit, sound and settings
// containers are the record layer's (data/StorageReception.h); the pool and
// library listings, the pattern mutes, the session id and the project image
// are the editor core's records under the Quillon II's numbers; a sample
// directory listing is the shared sample library's record, asked for under
// the Quillon II's number.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/LqAsyncRecords.h"
#include "models/quillon2/model/common/KitLibrary.h"
#include "models/quillon2/model/common/SetupHandlers.h"
#include "models/quillon2/model/data/SetupRecords.h"
#include "models/quillon2/model/data/StorageLayouts.h"
#include "models/quillon2/model/data/StorageReception.h"
#include "models/torvasse/model/shared/SampleRecords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace linqora::quillon2
{
// The unit's numbers of the records the editor reads (header byte 15 of the
// read request and of its answer). A change notification of a record mostly
// carries the record's number too.
namespace ReadType
{
inline constexpr uint8_t kSound = 4;
inline constexpr uint8_t kSoundSetup = 6;
inline constexpr uint8_t kSampleSlices = 7;
inline constexpr uint8_t kFxSetup = 10;
inline constexpr uint8_t kKit = 14;
inline constexpr uint8_t kKitSetup = 16;
inline constexpr uint8_t kSettings = 26;
inline constexpr uint8_t kProjectImage = 29;
inline constexpr uint8_t kSampleInfo = 32;
inline constexpr uint8_t kSampleWaveform = 33;
inline constexpr uint8_t kFileName = 34;
inline constexpr uint8_t kDirListing = 35;
inline constexpr uint8_t kSoundPoolListing = 38;
inline constexpr uint8_t kSoundBankListing = 40;
inline constexpr uint8_t kKitBankListing = 42;
inline constexpr uint8_t kTotalRecallSessionId = 44;
inline constexpr uint8_t kPatternSettings = 46;
} // namespace ReadType

using SoundPoolListing = editor_core::LqAsyncListing<128, ReadType::kSoundPoolListing>;
using SoundBankListing = editor_core::LqAsyncListing<256, ReadType::kSoundBankListing>;
// Bit t of the 16-bit word: track t's pattern mute.
using PatternSettingsSetup = editor_core::LqAsyncPatternSettingsSetupData<ReadType::kPatternSettings>;
using TotalRecallSessionIdRead = editor_core::LqAsyncSessionId<ReadType::kTotalRecallSessionId>;
using TotalRecallImageRead = editor_core::LqAsyncProjectImage<ReadType::kProjectImage>;
// Read under ReadType::kDirListing (the shared record names another number).
using SampleDirListing = torvasse::LqAsyncSampleFsDirListing;

// One bank of 128 kits of the unit's kit library (2560 bytes), and the FX
// track's setup (its compressor routing mask, 4 bytes): the second
// generation's shared records under the Quillon II's numbers.
using KitBankListing = LqAsyncKitBankListing<ReadType::kKitBankListing>;
using FxSetupRecord = LqAsyncFxSetupData<ReadType::kFxSetup>;

// A track's 64 sample slices {start, end, loop}, in the unit's sample frames.
struct LqAsyncSampleSlicesData
{
    static constexpr uint8_t kReadType = ReadType::kSampleSlices;
    static constexpr size_t kSlices = 64;
    static constexpr size_t kStoredBytes = kSlices * 12; // 768

    std::array<Ferrowane::slice_t, kSlices> slices{};

    static LqAsyncSampleSlicesData fromStored(const uint8_t* stored) noexcept;
};

// A sample's waveform overview, one or two channels of 360 columns: the
// first channel's two outlines, then the second channel's, and a flag that
// says whether the second channel is there.
struct LqAsyncSampleWaveformInfo
{
    static constexpr uint8_t kReadType = ReadType::kSampleWaveform;
    static constexpr size_t kPoints = 360;
    static constexpr size_t kStoredBytes = 16 + 4 * kPoints + 1; // 1457

    std::array<uint32_t, 4> head{}; // word 1 is the sample key
    // In stored order: channel 1 first and second outline, channel 2 first
    // and second outline.
    std::array<std::array<int8_t, kPoints>, 4> outlines{};
    uint8_t secondChannel = 0;

    uint32_t sampleKey() const noexcept { return head[1]; }

    static LqAsyncSampleWaveformInfo fromStored(const uint8_t* stored) noexcept;
};

// A sample file's information: asked for by sample key it names the sample,
// by node number (ReadType::kFileName) the node.
struct LqAsyncSampleFsFileInfo
{
    static constexpr uint8_t kReadType = ReadType::kSampleInfo;
    static constexpr size_t kNameBytes = 256;
    static constexpr size_t kStoredBytes = 16 + 1 + 4 + 1 + kNameBytes; // 278

    std::array<uint32_t, 4> words{}; // word 0 the node, word 1 the sample key
    uint8_t stereo = 0;
    uint32_t size = 0; // bytes of 16-bit sample data
    uint8_t nameLength = 0;
    std::array<uint8_t, kNameBytes> name{}; // only the first nameLength bytes count

    uint32_t node() const noexcept { return words[0]; }
    uint32_t sampleKey() const noexcept { return words[1]; }
    // nameLength bytes, or fewer when a zero comes first.
    std::string nameBytes() const;
    // Sample frames: two bytes a frame, four when stereo.
    uint32_t frames() const noexcept { return stereo != 0 ? size >> 2 : size >> 1; }

    static LqAsyncSampleFsFileInfo fromStored(const uint8_t* stored) noexcept;
};

// What a record of these reads names: its request type, its size on the
// unit and its conversion from the unit's bytes.
template <typename T>
concept Quillon2StoredRecord = requires(const uint8_t* stored) {
    { T::kReadType } -> std::convertible_to<uint8_t>;
    { T::kStoredBytes } -> std::convertible_to<size_t>;
    { T::fromStored(stored) } -> std::same_as<T>;
};

// The converted record, or nothing for a payload shorter than the record.
template <Quillon2StoredRecord T>
std::shared_ptr<T> receiveStoredRecord(const uint8_t* payload, size_t length)
{
    if (payload == nullptr || length < T::kStoredBytes)
        return nullptr;
    return std::make_shared<T>(T::fromStored(payload));
}

// The setup records, host order: refused when shorter than 80 and 125 bytes.
std::shared_ptr<LqAsyncKitSetupData> receiveKitSetup(const uint8_t* payload, size_t length);
std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length);

template <Quillon2StoredRecord T>
constexpr uint8_t readRecordObjectType(std::type_identity<T>)
{
    return T::kReadType;
}
template <Quillon2StoredRecord T>
std::shared_ptr<T> receiveReadRecord(std::type_identity<T>, const uint8_t* payload, size_t length)
{
    return receiveStoredRecord<T>(payload, length);
}

LINQORA_READ_RECORD(LqAsyncKitSetupData, ReadType::kKitSetup, receiveKitSetup)
LINQORA_READ_RECORD(LqAsyncSoundSetupData, ReadType::kSoundSetup, receiveSoundSetup)
} // namespace linqora::quillon2

// The containers live with their layouts, where the typed reads look.
namespace linqora::quillon2::Ferrowane
{
LINQORA_READ_RECORD(kitStorageContainer_t, ReadType::kKit, receiveKitStorage)
LINQORA_READ_RECORD(soundStorageContainer_t, ReadType::kSound, receiveSoundStorage)
LINQORA_READ_RECORD(projectSettingsStorage_v1_t, ReadType::kSettings, receiveProjectSettings)
} // namespace linqora::quillon2::Ferrowane
