/*
 * Checks that the shared field lists for click and MIDI port settings lay out their members in a
 * fixed order, both as stored bytes and as decoded 32-bit words. Each list is expanded into two
 * packed records, and a table pairs the two members of one name with their expected offsets.
 * checkFields walks such a table, comparing offsets and moving values between raw bytes and named
 * members in both directions. A field that is added, moved or renamed in a list has to be matched
 * in its table here.
 */
#include "foundation/SettingsRecordFields.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace linqora::foundation
{
namespace
{
// Each list alone, once with the byte a unit stores and once with the word a
// reader decodes into; a model's record puts the same members at its own
// offset, so the lists' own offsets are what every record inherits.
#pragma pack(push, 1)
struct StoredClick
{
    LINQORA_CLICK_FIELDS(int8_t);
};
struct DecodedClick
{
    LINQORA_CLICK_FIELDS(int32_t);
};
struct StoredPorts
{
    LINQORA_MIDI_PORT_FIELDS(int8_t);
};
struct DecodedPorts
{
    LINQORA_MIDI_PORT_FIELDS(int32_t);
};
#pragma pack(pop)

// Ties one field name to its member in both records, so a single row checks the stored and the
// decoded form together.
template <typename Stored, typename Decoded>
struct FieldRow
{
    const char* name;
    int8_t Stored::*stored;
    int32_t Decoded::*decoded;
    // The offsets are written out by hand instead of being computed from the records, otherwise a
    // reordered list would agree with itself. In the tables the decoded offset is four times the
    // stored one.
    size_t storedOffset;
    size_t decodedOffset;
};

// offsetof needs a member's name, but a row carries a pointer to member. The offset is therefore
// measured as the distance in bytes between the member and the start of a real record.
template <typename Record, typename Value>
size_t offsetOfMember(Value Record::*member)
{
    static const Record record{};
    return static_cast<size_t>(reinterpret_cast<const char*>(&(record.*member))
                               - reinterpret_cast<const char*>(&record));
}

// Every field's offset in both forms, and a round trip through the record's
// bytes: a distinct value at each field's offset reads back through that
// field's name, and a value written through the name lands at its offset.
template <typename Stored, typename Decoded, size_t N>
void checkFields(const FieldRow<Stored, Decoded> (&rows)[N])
{
    // Stored fields are one byte each and packed, so the record's size equals its number of
    // fields. A field added to the list without a row in the table fails here.
    EXPECT_EQ(sizeof(Stored), N);
    EXPECT_EQ(sizeof(Decoded), N * sizeof(int32_t));

    std::vector<uint8_t> storedImage(sizeof(Stored));
    for (size_t i = 0; i < storedImage.size(); ++i)
        storedImage[i] = static_cast<uint8_t>(0x80 + i); // negative as int8_t: no sign slips through
    Stored stored{};
    std::memcpy(&stored, storedImage.data(), sizeof(Stored));

    Decoded decoded{};
    // The low byte differs from row to row, so two swapped fields cannot pass for each other, and
    // the negative values show that the sign survives.
    for (size_t i = 0; i < N; ++i)
        decoded.*rows[i].decoded = -static_cast<int32_t>(0x01020300 + i);
    std::vector<uint8_t> decodedImage(sizeof(Decoded));
    std::memcpy(decodedImage.data(), &decoded, sizeof(Decoded));

    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(offsetOfMember(row.stored), row.storedOffset);
        EXPECT_EQ(offsetOfMember(row.decoded), row.decodedOffset);

        // The cast back to unsigned matters: the byte 0x83 at offset 3 reads as -125 through the
        // int8_t member and would not compare equal to 131.
        EXPECT_EQ(static_cast<uint8_t>(stored.*row.stored), storedImage[row.storedOffset]);

        int32_t word = 0;
        // Copied out because the image is a plain byte buffer; reading it through an int32_t
        // pointer would break the aliasing rules.
        std::memcpy(&word, decodedImage.data() + row.decodedOffset, sizeof(word));
        EXPECT_EQ(word, decoded.*row.decoded);
    }

    // Rebuilds the record by name alone. A byte that no row reaches would stay zero, while the
    // image holds 0x80 or more throughout, so the comparison also proves that the rows cover the
    // whole record.
    Stored again{};
    for (const auto& row : rows)
        again.*row.stored = stored.*row.stored;
    EXPECT_EQ(std::memcmp(&again, storedImage.data(), sizeof(Stored)), 0);
}

TEST(SettingsRecordFields, TheClickFieldsKeepTheirOrderAndOffsetsInBothForms)
{
    using Row = FieldRow<StoredClick, DecodedClick>;
    const Row rows[] = {
        {"clickEnabled", &StoredClick::clickEnabled, &DecodedClick::clickEnabled, 0, 0},
        {"clickNumerator", &StoredClick::clickNumerator, &DecodedClick::clickNumerator, 1, 4},
        {"clickDenominator", &StoredClick::clickDenominator, &DecodedClick::clickDenominator, 2, 8},
        {"clickPreroll", &StoredClick::clickPreroll, &DecodedClick::clickPreroll, 3, 12},
        {"clickVolume", &StoredClick::clickVolume, &DecodedClick::clickVolume, 4, 16},
        {"clickTonalEnabled", &StoredClick::clickTonalEnabled, &DecodedClick::clickTonalEnabled, 5, 20},
        {"clickPitch", &StoredClick::clickPitch, &DecodedClick::clickPitch, 6, 24},
    };
    checkFields(rows);
}

TEST(SettingsRecordFields, TheMidiPortFieldsKeepTheirOrderAndOffsetsInBothForms)
{
    using Row = FieldRow<StoredPorts, DecodedPorts>;
    // Thirteen rows, so the stored record must be 13 bytes and the decoded one 52; the last field
    // starts at 12 and 48.
    const Row rows[] = {
        {"midiOutPortCfg", &StoredPorts::midiOutPortCfg, &DecodedPorts::midiOutPortCfg, 0, 0},
        {"midiThruPortCfg", &StoredPorts::midiThruPortCfg, &DecodedPorts::midiThruPortCfg, 1, 4},
        {"midiInputFilter", &StoredPorts::midiInputFilter, &DecodedPorts::midiInputFilter, 2, 8},
        {"midiOutputFilter", &StoredPorts::midiOutputFilter, &DecodedPorts::midiOutputFilter, 3, 12},
        {"midiEncoderOutputType", &StoredPorts::midiEncoderOutputType, &DecodedPorts::midiEncoderOutputType, 4, 16},
        {"midiSyncIn", &StoredPorts::midiSyncIn, &DecodedPorts::midiSyncIn, 5, 20},
        {"midiSyncOut", &StoredPorts::midiSyncOut, &DecodedPorts::midiSyncOut, 6, 24},
        {"midiTransportIn", &StoredPorts::midiTransportIn, &DecodedPorts::midiTransportIn, 7, 28},
        {"midiTransportOut", &StoredPorts::midiTransportOut, &DecodedPorts::midiTransportOut, 8, 32},
        {"midiProgramChangeIn", &StoredPorts::midiProgramChangeIn, &DecodedPorts::midiProgramChangeIn, 9, 36},
        {"midiProgramChangeOut", &StoredPorts::midiProgramChangeOut, &DecodedPorts::midiProgramChangeOut, 10, 40},
        {"midiNoteInputEnabled", &StoredPorts::midiNoteInputEnabled, &DecodedPorts::midiNoteInputEnabled, 11, 44},
        {"midiParamInputEnabled", &StoredPorts::midiParamInputEnabled, &DecodedPorts::midiParamInputEnabled, 12,
         48},
    };
    checkFields(rows);
}
} // namespace
} // namespace linqora::foundation
