#pragma once

// The records the Brennic reads from the unit, as data. One row per record:
// the request type its read goes out with (and its answer comes back with),
// where the request's argument comes from, whether the first request word
// repeats it, the bytes the answer must fill, the update job that asks for it
// and, for the Brennic's own records, the reception that makes the host-order
// record of the answer (StorageReception.h). The framework's records (kit
// names, sound pool and bank listings, session id, active kit, the whole
// project) are rows too, without a reception here: theirs are the editor
// core's.
//
// Each Brennic record also joins the editor core's typed reads through
// readRecordObjectType and receiveReadRecord, found by argument-dependent
// lookup in the record's namespace. They are plain functions: the simulated
// unit links this library too, and never the editor.

#include "models/brennic/model/data/StorageReception.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

namespace linqora::brennic::Brennic
{
// The unit's numbers of the records the Brennic reads.
namespace ReadType
{
inline constexpr uint8_t kSound = 4;
inline constexpr uint8_t kSoundSetup = 6;
inline constexpr uint8_t kFxSetup = 9;
inline constexpr uint8_t kCvSetup = 12;
inline constexpr uint8_t kKit = 13;
inline constexpr uint8_t kKitSetup = 15;
inline constexpr uint8_t kPerformanceSlot = 16;
inline constexpr uint8_t kProjectGlobals = 21;
inline constexpr uint8_t kProjectSettings = 24;
inline constexpr uint8_t kProject = 27;
inline constexpr uint8_t kSoundPoolListing = 36;
inline constexpr uint8_t kSoundBankListing = 38;
inline constexpr uint8_t kTotalRecallSessionId = 40;
inline constexpr uint8_t kKitNameListing = 41;
inline constexpr uint8_t kActiveKitIndex = 42;
} // namespace ReadType

// In the order of the table.
enum class ReadRecord : uint8_t
{
    kit,
    sound,
    fxSetup,
    cvSetup,
    settings,
    globals,
    performanceSlot,
    kitSetup,
    kitNameListing,
    soundSetup,
    soundPoolListing,
    soundBankListing,
    totalRecallSessionId,
    activeKitIndex,
    project,
};

// Where a request's argument comes from.
enum class ReadArgument : uint8_t
{
    none,        // always 0
    synthTrack,  // the track 0..3
    fxTrack,     // always 4, the FX track
    cvTrack,     // always 5, the CV track
    performance, // the performance slot 0..11
    jobIndex,    // the index the update job was posted with (16-bit)
    bank,        // the library bank (16-bit)
};

// A reception with its record's type erased: the host-order record the
// answer makes (row size bytes), or nothing when it is refused and the read
// stays pending.
using Reception = std::shared_ptr<const void> (*)(const uint8_t* payload, size_t length);

// The size of a record that is as long as its answer (the whole project).
inline constexpr size_t kAnswerLength = 0;

struct ReadRequestRow
{
    ReadRecord record;
    std::string_view recordName;
    uint8_t type;
    ReadArgument argument;
    bool firstWordIsArgument;
    size_t size;
    std::string_view job;
    Reception receive; // null for the framework's records
};

// What goes on the wire: the request type, the argument (its low 16 bits
// are the header's argument field), the two request words (each sent as a
// big-endian 32-bit number) and the size the answer must fill.
struct ReadRequestWords
{
    uint8_t type = 0;
    int32_t argument = 0;
    std::array<uint32_t, 2> words{};
    size_t size = 0;

    bool operator==(const ReadRequestWords&) const = default;
};

// The record type of each Brennic reception; the primary template is none.
template <typename Record>
struct ReadRecordOf
{
};
template <>
struct ReadRecordOf<kitStorageContainer_t>
{
    static constexpr ReadRecord kRecord = ReadRecord::kit;
    static constexpr auto receive = &convertKitStorageContainer;
};
template <>
struct ReadRecordOf<soundStorageContainer_t>
{
    static constexpr ReadRecord kRecord = ReadRecord::sound;
    static constexpr auto receive = &convertSoundStorageContainer;
};
template <>
struct ReadRecordOf<fxSetupStorageContainer_t>
{
    static constexpr ReadRecord kRecord = ReadRecord::fxSetup;
    static constexpr auto receive = &convertFxSetupStorageContainer;
};
template <>
struct ReadRecordOf<cvSetupStorageContainer_t>
{
    static constexpr ReadRecord kRecord = ReadRecord::cvSetup;
    static constexpr auto receive = &convertCvSetupStorageContainer;
};
template <>
struct ReadRecordOf<projectSettingsStorage_v5_t>
{
    static constexpr ReadRecord kRecord = ReadRecord::settings;
    static constexpr auto receive = &receiveProjectSettings;
};
template <>
struct ReadRecordOf<projectGlobalsStorage_v11_t>
{
    static constexpr ReadRecord kRecord = ReadRecord::globals;
    static constexpr auto receive = &receiveProjectGlobals;
};
template <>
struct ReadRecordOf<perfParamStorage_v0_t>
{
    static constexpr ReadRecord kRecord = ReadRecord::performanceSlot;
    static constexpr auto receive = &receivePerformanceSlot;
};
template <>
struct ReadRecordOf<LqAsyncKitSetupData>
{
    static constexpr ReadRecord kRecord = ReadRecord::kitSetup;
    static constexpr auto receive = &receiveKitSetup;
};
template <>
struct ReadRecordOf<LqAsyncSoundSetupData>
{
    static constexpr ReadRecord kRecord = ReadRecord::soundSetup;
    static constexpr auto receive = &receiveSoundSetup;
};

template <typename Record>
concept BrennicReadRecord = requires {
    { ReadRecordOf<Record>::kRecord } -> std::convertible_to<ReadRecord>;
};

template <BrennicReadRecord Record>
std::shared_ptr<const void> receiveErased(const uint8_t* payload, size_t length)
{
    return ReadRecordOf<Record>::receive(payload, length);
}

// clang-format off
inline constexpr std::array<ReadRequestRow, 15> kReadRequestRows{{
    {ReadRecord::kit, "Brennic::kitStorageContainer_t", ReadType::kKit, ReadArgument::none, false, 2410, "UpdateKitAsync", &receiveErased<kitStorageContainer_t>},
    {ReadRecord::sound, "Brennic::soundStorageContainer_t", ReadType::kSound, ReadArgument::synthTrack, true, 366, "UpdateSoundAsync", &receiveErased<soundStorageContainer_t>},
    {ReadRecord::fxSetup, "Brennic::fxSetupStorageContainer_t", ReadType::kFxSetup, ReadArgument::fxTrack, true, 260, "UpdateFxSetupAsync", &receiveErased<fxSetupStorageContainer_t>},
    {ReadRecord::cvSetup, "Brennic::cvSetupStorageContainer_t", ReadType::kCvSetup, ReadArgument::cvTrack, true, 252, "UpdateCvSetupAsync", &receiveErased<cvSetupStorageContainer_t>},
    {ReadRecord::settings, "Brennic::projectSettingsStorage_v5_t", ReadType::kProjectSettings, ReadArgument::none, false, 62, "UpdateSettingsAsync", &receiveErased<projectSettingsStorage_v5_t>},
    {ReadRecord::globals, "Brennic::projectGlobalsStorage_v11_t", ReadType::kProjectGlobals, ReadArgument::none, false, 2277, "UpdateGlobalsAsync", &receiveErased<projectGlobalsStorage_v11_t>},
    {ReadRecord::performanceSlot, "Brennic::perfParamStorage_v0_t", ReadType::kPerformanceSlot, ReadArgument::performance, false, 38, "UpdatePerfSetupAsync", &receiveErased<perfParamStorage_v0_t>},
    {ReadRecord::kitSetup, "LqAsyncKitSetupData", ReadType::kKitSetup, ReadArgument::none, false, 23, "UpdateKitSetupAsync", &receiveErased<LqAsyncKitSetupData>},
    {ReadRecord::kitNameListing, "LqAsyncKitNameListing", ReadType::kKitNameListing, ReadArgument::none, false, 2048, "UpdateKitNameListingAsync", nullptr},
    {ReadRecord::soundSetup, "LqAsyncSoundSetupData", ReadType::kSoundSetup, ReadArgument::jobIndex, true, 129, "UpdateSoundSetupAsync", &receiveErased<LqAsyncSoundSetupData>},
    {ReadRecord::soundPoolListing, "LqAsyncSoundPoolListing", ReadType::kSoundPoolListing, ReadArgument::none, false, 3072, "UpdateSoundPoolListingAsync", nullptr},
    {ReadRecord::soundBankListing, "LqAsyncSoundBankListing", ReadType::kSoundBankListing, ReadArgument::bank, false, 6144, "UpdateSoundLibraryBankListingAsync", nullptr},
    {ReadRecord::totalRecallSessionId, "unsigned 32-bit", ReadType::kTotalRecallSessionId, ReadArgument::none, false, 4, "UpdateTotalRecallSessionIdAsync", nullptr},
    {ReadRecord::activeKitIndex, "signed 8-bit", ReadType::kActiveKitIndex, ReadArgument::none, false, 1, "UpdateActiveKitIndexAsync", nullptr},
    {ReadRecord::project, "byte vector", ReadType::kProject, ReadArgument::none, false, kAnswerLength, "UpdateProjectFromMachineAsync", nullptr},
}};
// clang-format on

constexpr bool rowsFollowTheirRecords() noexcept
{
    for (size_t i = 0; i < kReadRequestRows.size(); ++i)
        if (static_cast<size_t>(kReadRequestRows[i].record) != i)
            return false;
    return true;
}
static_assert(rowsFollowTheirRecords(), "row i is the row of ReadRecord i");

constexpr const ReadRequestRow& readRequestRow(ReadRecord record) noexcept
{
    return kReadRequestRows[static_cast<size_t>(record)];
}

// The request of a row for an argument; nothing when the argument is outside
// the row's rule. A row with a fixed argument takes no argument of its own:
// the one given is ignored.
std::optional<ReadRequestWords> readRequestFor(const ReadRequestRow& row, int argument = 0);
inline std::optional<ReadRequestWords> readRequestFor(ReadRecord record, int argument = 0)
{
    return readRequestFor(readRequestRow(record), argument);
}

// The editor core's typed reads find these in the record's namespace.
template <BrennicReadRecord Record>
constexpr uint8_t readRecordObjectType(std::type_identity<Record>)
{
    return readRequestRow(ReadRecordOf<Record>::kRecord).type;
}
template <BrennicReadRecord Record>
std::shared_ptr<Record> receiveReadRecord(std::type_identity<Record>, const uint8_t* payload, size_t length)
{
    return ReadRecordOf<Record>::receive(payload, length);
}

// A record's row receives it, and the record is exactly the bytes the row
// says the answer fills.
template <BrennicReadRecord Record>
constexpr bool rowIsRecords() noexcept
{
    const ReadRequestRow& row = readRequestRow(ReadRecordOf<Record>::kRecord);
    return row.receive == &receiveErased<Record> && row.size == sizeof(Record);
}
static_assert(rowIsRecords<kitStorageContainer_t>() && rowIsRecords<soundStorageContainer_t>()
              && rowIsRecords<fxSetupStorageContainer_t>() && rowIsRecords<cvSetupStorageContainer_t>()
              && rowIsRecords<projectSettingsStorage_v5_t>() && rowIsRecords<projectGlobalsStorage_v11_t>()
              && rowIsRecords<perfParamStorage_v0_t>() && rowIsRecords<LqAsyncKitSetupData>()
              && rowIsRecords<LqAsyncSoundSetupData>());
} // namespace linqora::brennic::Brennic
