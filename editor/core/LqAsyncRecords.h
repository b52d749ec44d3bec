#pragma once

// Host-order forms of the records that the framework reads from every unit.
// Each record type names its object type, its stored size on the unit and
// its conversion from the unit's big-endian stored form, which is all that a
// typed read request needs of it (models add their own records alike). Where
// models number a record of one shape differently, the shape is a template
// of the object type, which the model gives.

#include "editor/core/LqAsyncDataHeader.h"
#include "foundation/BigEndian.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace linqora::editor_core
{
// One entry of a sound pool or sound library listing.
struct LqAsyncListingEntry
{
    static constexpr size_t kStoredBytes = 24;
    static constexpr size_t kNameBytes = 16;

    uint8_t status = 0;   // 255: empty position
    uint8_t flag = 0;
    uint16_t position = 0; // library position (bank listings)
    uint32_t value = 0;
    std::array<uint8_t, kNameBytes> name{}; // the unit's character set, zero-ended when shorter

    static LqAsyncListingEntry fromStored(const uint8_t* stored) noexcept;
    bool operator==(const LqAsyncListingEntry&) const = default;
};

template <size_t Entries, uint8_t ObjectType>
struct LqAsyncListing
{
    static constexpr uint8_t kObjectType = ObjectType;
    static constexpr size_t kEntries = Entries;
    static constexpr size_t kStoredBytes = Entries * LqAsyncListingEntry::kStoredBytes;

    std::array<LqAsyncListingEntry, Entries> entries{};

    static LqAsyncListing fromStored(const uint8_t* stored) noexcept
    {
        LqAsyncListing listing;
        for (size_t i = 0; i < Entries; ++i)
            listing.entries[i] = LqAsyncListingEntry::fromStored(stored + i * LqAsyncListingEntry::kStoredBytes);
        return listing;
    }
};

// A sound pool listing is a model's LqAsyncListing of its 128 pool slots,
// entry i for slot i; a bank listing one of 256 library positions, each entry
// carrying its own position.

// 64 sample slots of 17 bytes, kept as the unit stores them: byte 0 present,
// bytes 1..16 the name in the unit's character set.
struct LqAsyncGlobalSampleBankListing
{
    static constexpr uint8_t kObjectType = AsyncObjectType::kGlobalSampleBankListing;
    static constexpr size_t kEntries = 64;
    static constexpr size_t kEntryBytes = 17;
    static constexpr size_t kStoredBytes = kEntries * kEntryBytes;

    std::array<std::array<uint8_t, kEntryBytes>, kEntries> entries{};

    static LqAsyncGlobalSampleBankListing fromStored(const uint8_t* stored) noexcept;
};

// The pattern mutes of the tracks: bit i for track i + 1.
template <uint8_t ObjectType>
struct LqAsyncPatternSettingsSetupData
{
    static constexpr uint8_t kObjectType = ObjectType;
    static constexpr size_t kStoredBytes = 2;

    uint16_t patternMuteMask = 0;

    static LqAsyncPatternSettingsSetupData fromStored(const uint8_t* stored) noexcept
    {
        return {foundation::readBigEndian16(stored)};
    }
};
// The project's 128 kit names, 16 characters each in the unit's character
// set; a name that uses all 16 has no terminating zero.
template <uint8_t ObjectType>
struct LqAsyncKitNameListing
{
    static constexpr uint8_t kObjectType = ObjectType;
    static constexpr size_t kKits = 128;
    static constexpr size_t kNameBytes = 16;
    static constexpr size_t kStoredBytes = kKits * kNameBytes;

    std::array<std::array<uint8_t, kNameBytes>, kKits> names{};

    // The kit's name bytes up to its first zero; empty outside 0..127.
    std::string nameBytes(int kit) const
    {
        if (kit < 0 || static_cast<size_t>(kit) >= kKits)
            return {};
        const auto& name = names[static_cast<size_t>(kit)];
        return std::string(name.begin(), std::find(name.begin(), name.end(), uint8_t{0}));
    }

    static LqAsyncKitNameListing fromStored(const uint8_t* stored) noexcept
    {
        LqAsyncKitNameListing listing;
        for (size_t kit = 0; kit < kKits; ++kit)
            std::copy_n(stored + kit * kNameBytes, kNameBytes, listing.names[kit].begin());
        return listing;
    }
};

// The kit the unit plays, as one signed byte.
template <uint8_t ObjectType>
struct LqAsyncActiveKitIndex
{
    static constexpr uint8_t kObjectType = ObjectType;
    static constexpr size_t kStoredBytes = 1;

    int8_t value = 0;

    static LqAsyncActiveKitIndex fromStored(const uint8_t* stored) noexcept
    {
        return {static_cast<int8_t>(stored[0])};
    }
};
} // namespace linqora::editor_core
