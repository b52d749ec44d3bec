#pragma once

// The one reader of the project settings records of the Quillon II and the
// models that share its settings (a smaller record of the same kind): the
// record as bytes with their length, and a constant table of its fields. A
// row names where a field lies in the record (offset, width, sign), the range
// it must lie in with its warning name and replacement, and the settings_t
// field it goes to; a row may stand for a run of like fields. Every table is
// checked at compile time against its record's size (fitsRecord), and a
// record shorter than its table's size is refused, so the reader cannot read
// past a record or write past settings_t.
//
// A value outside its range prints "WARNING: '<name>' > max value <bound>" (or
// "< min value") and the field gets the replacement; it never fails the read.
// The track solo mask is 0 unless a table names a field for it.

#include "models/quillon2/model/data/StorageLayouts.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

namespace linqora::quillon2
{
struct SettingsField
{
    enum class Rule : uint8_t
    {
        Checked,    // range-checked
        Copied,     // copied as it is (sign-extended when signed)
        Masked,     // copied with the bits outside mask cleared
        HighNibble, // the value >> 4, range-checked
        LowNibble,  // the value & 15, range-checked
    };

    uint32_t offset = 0; // in the stored record
    uint8_t width = 1;   // bytes: 1, 2 or 4
    bool isSigned = true;
    Rule rule = Rule::Checked;
    const char* name = "";
    int64_t minimum = std::numeric_limits<int64_t>::min();
    int64_t maximum = std::numeric_limits<int64_t>::max();
    int64_t replacement = 0;
    uint32_t mask = 0xFFFFFFFF;
    uint32_t hostOffset = 0; // in settings_t
    uint8_t hostWidth = 4;   // 2 or 4
    uint16_t count = 1;      // a run: field i at offset + i x width, host field i at hostOffset + i x hostWidth
    bool replacedByIndex = false; // field i of the run is replaced by replacement + i

    constexpr SettingsField times(uint16_t n) const
    {
        SettingsField run = *this;
        run.count = n;
        return run;
    }
    constexpr SettingsField replacedByItsIndex() const
    {
        SettingsField run = *this;
        run.replacedByIndex = true;
        return run;
    }
};

// Where a host field lies in settings_t, for the rows.
struct SettingsHostField
{
    uint32_t offset;
    uint8_t width;
};
#define LINQORA_QUILLON2_SETTINGS_FIELD(member)                                                                   \
    ::linqora::quillon2::SettingsHostField                                                                       \
    {                                                                                                             \
        static_cast<uint32_t>(offsetof(::linqora::quillon2::Ferrowane::settings_t, member)),                     \
            static_cast<uint8_t>(sizeof(::linqora::quillon2::Ferrowane::settings_t{}.member))                    \
    }

namespace settings_rows
{
template <typename Stored>
constexpr SettingsField stored(uint32_t offset, SettingsField::Rule rule, SettingsHostField host)
{
    static_assert(sizeof(Stored) == 1 || sizeof(Stored) == 2 || sizeof(Stored) == 4);
    SettingsField field;
    field.offset = offset;
    field.width = sizeof(Stored);
    field.isSigned = std::numeric_limits<Stored>::is_signed;
    field.rule = rule;
    field.hostOffset = host.offset;
    field.hostWidth = host.width;
    return field;
}

template <typename Stored>
constexpr SettingsField checked(uint32_t offset, const char* name, int64_t minimum, int64_t maximum,
                                int64_t replacement, SettingsHostField host,
                                SettingsField::Rule rule = SettingsField::Rule::Checked)
{
    SettingsField field = stored<Stored>(offset, rule, host);
    field.name = name;
    field.minimum = minimum;
    field.maximum = maximum;
    field.replacement = replacement;
    return field;
}

template <typename Stored>
constexpr SettingsField copied(uint32_t offset, SettingsHostField host)
{
    return stored<Stored>(offset, SettingsField::Rule::Copied, host);
}

constexpr SettingsField masked(uint32_t offset, uint32_t mask, SettingsHostField host)
{
    SettingsField field = stored<uint32_t>(offset, SettingsField::Rule::Masked, host);
    field.mask = mask;
    return field;
}
} // namespace settings_rows

struct SettingsFormat
{
    size_t recordBytes;
    uint32_t versionOffset;
    uint32_t version;
    std::span<const SettingsField> fields;
};

// Every row of the table, each field of its runs, inside the record and
// inside settings_t; for static_assert.
constexpr bool fitsRecord(std::span<const SettingsField> fields, size_t recordBytes)
{
    for (const SettingsField& f : fields)
    {
        if (f.width != 1 && f.width != 2 && f.width != 4)
            return false;
        if (f.hostWidth != 2 && f.hostWidth != 4)
            return false;
        if (f.count == 0 || size_t{f.offset} + size_t{f.width} * f.count > recordBytes)
            return false;
        if (size_t{f.hostOffset} + size_t{f.hostWidth} * f.count > sizeof(Ferrowane::settings_t))
            return false;
    }
    return true;
}

// The Quillon II's projectSettingsStorage_v1_t, 16896 bytes, version 1.
const SettingsFormat& quillon2SettingsFormat();

// False without a message for a missing argument; false, refused in the log,
// for a record shorter than the format's; false with "ERROR!
// Serializer::readSettings() Wrong version: <v>" for another version word.
// Otherwise reads every row into settings and answers true.
bool readSettingsRecord(Ferrowane::settings_t* settings, const uint8_t* record, size_t length,
                        const SettingsFormat& format);

// Makes a zeroed stored record (host order, format.recordBytes long) one
// that the reader takes without a warning and reads as its replacements: the
// format's version word and every checked field at the value the reader
// would put in its place; the copied and masked fields stay 0. What a
// simulated unit starts its settings with.
void putReplacements(uint8_t* record, const SettingsFormat& format);
} // namespace linqora::quillon2
