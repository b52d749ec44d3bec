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

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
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

// The rows the Quillon II's record and the related models' records share,
// offsets 4..235: tempo, pages, mutes, click, MIDI, output, routing, trig
// modes and levels; the bytes and words from offset 128 on the unit keeps
// and the reader carries as the 16-bit words they are swapped as. A model's
// table is these rows followed by its own (withSharedSettingsRows).
#pragma push_macro("HOST")
#undef HOST
#define HOST LINQORA_QUILLON2_SETTINGS_FIELD
inline constexpr SettingsField kSharedSettingsRows[] = {
    checked<uint16_t>(4, "src->globalTempo", 3600, 36000, 14400, HOST(globalTempo)),
    checked<int8_t>(6, "src->patternTempoEnabled", 0, 1, 1, HOST(patternTempoEnabled)),
    checked<int8_t>(7, "src->activeEditTrack", 0, 15, 0, HOST(activeEditTrack)),
    checked<int8_t>(8, "src->activeParamPage", 0, 8, 0, HOST(activeParamPage)),
    checked<int8_t>(9, "src->activeScalePage", 0, 3, 0, HOST(activeScalePage)),
    checked<int8_t>(10, "src->activeBank", 0, 7, 0, HOST(activeBank)),
    checked<int8_t>(11, "src->activePattern", 0, 127, 0, HOST(activePattern)),
    copied<int16_t>(12, HOST(trackMuteMask)),
    checked<int8_t>(16, "src->midiTurboSpeed", 0, 11, 0, HOST(midiTurboSpeed)),
    checked<int8_t>(17, "src->keyboardActive", 0, 1, 0, HOST(keyboardActive)),
    checked<int8_t>(18, "src->activeSong", 0, 15, 0, HOST(activeSong)),
    checked<int8_t>(19, "src->songMode", 0, 2, 0, HOST(songMode)),
    checked<int8_t>(20, "src->clickEnabled", 0, 1, 0, HOST(clickEnabled)),
    checked<int8_t>(21, "src->clickNumerator", 0, 15, 3, HOST(clickNumerator)),
    checked<int8_t>(22, "src->clickDenominator", 0, 4, 2, HOST(clickDenominator)),
    checked<int8_t>(23, "src->clickPreroll", 0, 16, 0, HOST(clickPreroll)),
    checked<int8_t>(24, "src->clickVolume", 0, 127, 64, HOST(clickVolume)),
    checked<int8_t>(25, "src->clickTonalEnabled", 0, 1, 0, HOST(clickTonalEnabled)),
    checked<int8_t>(26, "src->clickPitch", 0, 127, 64, HOST(clickPitch)),
    checked<int8_t>(27, "src->midiAutoChannel", -1, 15, 9, HOST(midiAutoChannel)),
    checked<int8_t>(28, "src->midiChannel[i]", -1, 15, 0, HOST(midiChannel[0])).times(8).replacedByItsIndex(),
    checked<int8_t>(36, "src->midiChannel[i]", -1, 15, -1, HOST(midiChannel[8])).times(8),
    checked<int8_t>(44, "src->midiChannel[FX_TRACK]", -1, 15, 8, HOST(midiChannel[16])),
    checked<int8_t>(45, "src->midiProgramChangeRxChannel", -1, 15, -1, HOST(midiProgramChangeRxChannel)),
    checked<int8_t>(46, "src->midiProgramChangeTxChannel", -1, 15, -1, HOST(midiProgramChangeTxChannel)),
    checked<int8_t>(47, "src->midiOutPortCfg", 0, 2, 0, HOST(midiOutPortCfg)),
    checked<int8_t>(48, "src->midiThruPortCfg", 0, 2, 0, HOST(midiThruPortCfg)),
    checked<int8_t>(49, "src->midiInputFilter", 0, 3, 3, HOST(midiInputFilter)),
    checked<int8_t>(50, "src->midiOutputFilter", 0, 3, 1, HOST(midiOutputFilter)),
    checked<int8_t>(51, "src->midiEncoderOutputType", 0, 1, 0, HOST(midiEncoderOutputType)),
    checked<int8_t>(52, "src->midiSyncIn", 0, 1, 1, HOST(midiSyncIn)),
    checked<int8_t>(53, "src->midiSyncOut", 0, 1, 0, HOST(midiSyncOut)),
    checked<int8_t>(54, "src->midiTransportIn", 0, 1, 1, HOST(midiTransportIn)),
    checked<int8_t>(55, "src->midiTransportOut", 0, 1, 0, HOST(midiTransportOut)),
    checked<int8_t>(56, "src->midiProgramChangeIn", 0, 1, 0, HOST(midiProgramChangeIn)),
    checked<int8_t>(57, "src->midiProgramChangeOut", 0, 1, 0, HOST(midiProgramChangeOut)),
    checked<int8_t>(58, "src->midiNoteInputEnabled", 0, 1, 1, HOST(midiNoteInputEnabled)),
    checked<int8_t>(59, "src->midiParamInputEnabled", 0, 1, 1, HOST(midiParamInputEnabled)),
    checked<int8_t>(62, "src->midiNoteOutputConf", 0, 2, 1, HOST(midiNoteOutputConf)),
    checked<int8_t>(64, "src->midiEncoderOutputConf", 0, 2, 1, HOST(midiEncoderOutputConf)),
    checked<int8_t>(65, "src->midiMuteOutputConf", 0, 2, 1, HOST(midiMuteOutputConf)),
    checked<int8_t>(66, "src->midiOutputToTrkChannel", 0, 1, 0, HOST(midiOutputToTrkChannel)),
    checked<int8_t>(68, "src->quantizedLiveRecord", 0, 1, 0, HOST(quantizedLiveRecord)),
    checked<int8_t>(69, "src->pre_post_and_internal_output_mode >> 4", 0, 1, 0, HOST(outputModeHigh),
                    SettingsField::Rule::HighNibble),
    checked<int8_t>(69, "src->pre_post_and_internal_output_mode & 15", 0, 2, 1, HOST(outputModeLow),
                    SettingsField::Rule::LowNibble),
    copied<uint32_t>(70, HOST(settingsWords[0])).times(2),
    checked<int8_t>(78, "src->usb_to_main_volume", 0, 3, 0, HOST(usb_to_main_volume)),
    masked(79, 0xE3FFFF, HOST(routingMask1)),
    masked(83, 0xA3FFFF, HOST(routingMask2)),
    checked<int8_t>(87, "src->stepRecordMode", 0, 1, 0, HOST(stepRecordMode)),
    checked<int8_t>(88, "src->activePlayTrack", 0, 15, 0, HOST(activePlayTrack)),
    checked<int8_t>(89, "src->dual_mono", 0, 1, 1, HOST(dual_mono)),
    checked<int8_t>(91, "src->performanceMode", 0, 1, 0, HOST(performanceMode)),
    checked<uint8_t>(92, "src->trigMode", 0, 3, 0, HOST(trigMode)),
    checked<uint8_t>(93, "src->trigModePage", 0, 7, 0, HOST(trigModePage)),
    checked<int16_t>(94, "src->globalLevels", 0, 255, 0, HOST(levels[0])),
    checked<int16_t>(96, "src->trackLevel[i]", 0, 0x7F00, 0x6400, HOST(levels[1])).times(16),
    copied<int16_t>(128, HOST(levels[17])).times(54),
};
#pragma pop_macro("HOST")
} // namespace settings_rows

template <std::size_t N>
constexpr std::array<SettingsField, std::size(settings_rows::kSharedSettingsRows) + N> withSharedSettingsRows(
    const SettingsField (&own)[N])
{
    std::array<SettingsField, std::size(settings_rows::kSharedSettingsRows) + N> rows{};
    std::size_t i = 0;
    for (const SettingsField& row : settings_rows::kSharedSettingsRows)
        rows[i++] = row;
    for (const SettingsField& row : own)
        rows[i++] = row;
    return rows;
}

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
