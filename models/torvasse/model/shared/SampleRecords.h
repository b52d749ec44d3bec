#pragma once

// The unit's listing and sample records as typed reads: a directory listing
// of the sample file system, a file's information (by node number or by
// sample key) and a sample's waveform overview; the kit names and the active
// kit are the editor core's records under the unit's numbers.
// Each is a host-order structure converted from the unit's big-endian bytes
// that names its request type and its size on the unit, and so joins the
// editor core's typed reads through readRecordObjectType and
// receiveReadRecord.
//
// A payload shorter than the record is refused, not padded: a zero-padded
// short answer would apply a blank listing or kit number 0 as if the unit had
// said so. The read stays pending and is asked again. A longer payload is cut
// to the record. No editor code: the conversions build alone for the fuzz
// target.

#include "editor/core/LqAsyncRecords.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace linqora::torvasse
{
// The unit's numbers of the kinds of record these reads ask for.
namespace ReadType
{
inline constexpr uint8_t kSampleInfo = 30;     // file information by sample key (hash, size)
inline constexpr uint8_t kSampleWaveform = 31; // waveform overview by sample key
inline constexpr uint8_t kFileName = 32;       // file information by node number
inline constexpr uint8_t kDirListing = 33;     // one directory of the sample file system
inline constexpr uint8_t kKitNames = 41;
inline constexpr uint8_t kActiveKit = 42;
} // namespace ReadType

// The project's kit names (the editor core's record under the unit's number).
using LqAsyncKitNameListing = editor_core::LqAsyncKitNameListing<ReadType::kKitNames>;

struct LqAsyncSampleFsDirEntry
{
    static constexpr size_t kStoredBytes = 18;
    enum Kind : uint8_t
    {
        kFile = 0,
        kDirectory = 1,
        kParentLink = 2,
    };

    uint32_t nodeNumber = 0;
    uint32_t hash = 0;
    uint32_t size = 0;
    uint32_t extra = 0; // kept, not interpreted
    uint8_t kind = kFile;
    uint8_t spare = 0;

    static LqAsyncSampleFsDirEntry fromStored(const uint8_t* stored) noexcept;
    bool operator==(const LqAsyncSampleFsDirEntry&) const = default;
};

// One directory as the unit listed it. Only the first entryCount entries
// are valid; all 512 are converted whatever it says.
struct LqAsyncSampleFsDirListing
{
    static constexpr uint8_t kReadType = ReadType::kDirListing;
    static constexpr size_t kEntries = 512;
    static constexpr size_t kStoredBytes = 8 + kEntries * LqAsyncSampleFsDirEntry::kStoredBytes;

    uint32_t directoryNumber = 0;
    uint32_t entryCount = 0;
    std::array<LqAsyncSampleFsDirEntry, kEntries> entries{};

    static LqAsyncSampleFsDirListing fromStored(const uint8_t* stored) noexcept;
};

// A sample file's information: the answer to a read by node number carries
// the node, one by sample key the hash. Its own request type is the read by
// sample key; the read by node number names ReadType::kFileName.
struct LqAsyncSampleFsFileInfo
{
    static constexpr uint8_t kReadType = ReadType::kSampleInfo;
    static constexpr size_t kNameBytes = 256;
    static constexpr size_t kStoredBytes = 17 + kNameBytes;

    uint32_t nodeNumber = 0;
    uint32_t hash = 0;
    std::array<uint32_t, 2> words{}; // converted, not read
    uint8_t nameLength = 0;
    std::array<uint8_t, kNameBytes> name{}; // only the first nameLength bytes count

    // The name's bytes: nameLength of them, or fewer when a zero comes first.
    std::string nameBytes() const;

    static LqAsyncSampleFsFileInfo fromStored(const uint8_t* stored) noexcept;
};

// A sample's waveform overview: 360 columns, each an upper and a lower
// outline value in 1/128 of full scale.
struct LqAsyncSampleWaveformInfo
{
    static constexpr uint8_t kReadType = ReadType::kSampleWaveform;
    static constexpr size_t kPoints = 360;
    static constexpr size_t kStoredBytes = 16 + 2 * kPoints;

    std::array<uint32_t, 4> head{}; // word 1 is the sample's hash
    std::array<int8_t, kPoints> upper{};
    std::array<int8_t, kPoints> lower{};

    uint32_t hash() const noexcept { return head[1]; }

    static LqAsyncSampleWaveformInfo fromStored(const uint8_t* stored) noexcept;
};

// What a record of these reads names: its request type, its size on the
// unit and its conversion from the unit's bytes.
template <typename T>
concept SampleReadRecord = requires(const uint8_t* stored)
{
    {
        T::kReadType
        } -> std::convertible_to<uint8_t>;
    {
        T::kStoredBytes
        } -> std::convertible_to<size_t>;
    {
        T::fromStored(stored)
        } -> std::same_as<T>;
};

// What any record converted from the unit's bytes names, the editor core's
// kit names and active kit included.
template <typename T>
concept StoredRecord = requires(const uint8_t* stored)
{
    {
        T::kStoredBytes
        } -> std::convertible_to<size_t>;
    {
        T::fromStored(stored)
        } -> std::same_as<T>;
};

// The reception of a record: the converted record, or nothing for a payload
// shorter than the record (or none at all).
template <StoredRecord T>
std::shared_ptr<T> receiveRecord(const uint8_t* payload, size_t length)
{
    if (payload == nullptr || length < T::kStoredBytes)
        return nullptr;
    return std::make_shared<T>(T::fromStored(payload));
}

template <SampleReadRecord T>
constexpr uint8_t readRecordObjectType(std::type_identity<T>)
{
    return T::kReadType;
}
template <SampleReadRecord T>
std::shared_ptr<T> receiveReadRecord(std::type_identity<T>, const uint8_t* payload, size_t length)
{
    return receiveRecord<T>(payload, length);
}
} // namespace linqora::torvasse

namespace linqora::torvasse::Torvasse
{
using ActiveKitIndex = editor_core::LqAsyncActiveKitIndex<ReadType::kActiveKit>;
} // namespace linqora::torvasse::Torvasse
