/*
 * Reads a project settings record by walking a constant table of rows, and can fill a record with
 * values the same walk accepts. For each field of each row, storedValue widens the stored bytes to
 * int64_t, readField applies the row's rule, and writeHost narrows the result into settings_t at
 * the row's offset. The helpers trust the widths and offsets they are given, so fitsRecord has to
 * hold before the walk starts. Adding a setting normally means adding a row, not code.
 */
#include "models/quillon2/model/data/SettingsReader.h"

#include "foundation/RecordReception.h"
#include "foundation/StorageChecks.h"

#include <cstring>

namespace linqora::quillon2
{
namespace
{
using namespace settings_rows;
using Rule = SettingsField::Rule;
// Gives a row the offset and size of a settings_t member, so the table follows that struct when it
// changes.
#define HOST LINQORA_QUILLON2_SETTINGS_FIELD

// As the upper bound of an int32_t field this is the type's own limit, so such a row can only turn
// away negative values.
constexpr int64_t kInt32Max = 2147483647;

// The Quillon II's project settings after the shared rows, in record order:
// the sampler, the sample slots and the master tune.
constexpr SettingsField kQuillon2Rows[] = {
    checked<int8_t>(236, "src->samplerSource", 0, 18, 18, HOST(samplerSource)),
    checked<int8_t>(237, "src->samplerThreshold", 0, 127, 0, HOST(samplerThreshold)),
    checked<int8_t>(238, "src->samplerMonitor", 0, 1, 0, HOST(samplerMonitor)),
    checked<int8_t>(239, "src->samplerRecLenLog2", 0, 8, 8, HOST(samplerRecLenLog2)),
    checked<int8_t>(240, "src->samplerChannelMode", 0, 3, 0, HOST(samplerChannelMode)),
    checked<int8_t>(241, "src->samplerStartMode", 0, 1, 0, HOST(samplerStartMode)),
    checked<int32_t>(242, "src->samplerPreviewStartSample", 0, kInt32Max, 0, HOST(samplerPreviewStartSample)),
    checked<int32_t>(246, "src->samplerPreviewEndSample", 0, kInt32Max, kInt32Max, HOST(samplerPreviewEndSample)),
    checked<int8_t>(250, "src->samplerPreviewLoop", 0, 1, 0, HOST(samplerPreviewLoop)),
    copied<uint32_t>(251, HOST(sampleSlots[0].words[0])).times(4 * Ferrowane::kSampleSlotEntries),
    checked<int16_t>(16635, "src->masterTune", 4000, 4999, 4400, HOST(masterTune)),
};
#undef HOST
// Shared rows come first, then the model's own; rows are handled in this order, which also sets
// the order of the warnings.
constexpr auto kQuillon2Fields = withSharedSettingsRows(kQuillon2Rows);

static_assert(fitsRecord(kQuillon2Fields, sizeof(Ferrowane::projectSettingsStorage_v1_t)));
// Row offsets are plain numbers, so a change in the struct's size stops the build here until they
// have been looked at again.
static_assert(sizeof(Ferrowane::projectSettingsStorage_v1_t) == 16896);

// The version word sits at offset 0 and takes four bytes; the first row starts at 4. The format
// holds only a span, which stays valid because kQuillon2Fields has static storage.
constexpr SettingsFormat kQuillon2Format{sizeof(Ferrowane::projectSettingsStorage_v1_t), 0,
                                         Ferrowane::kCurrentSettingsVersion, kQuillon2Fields};

// The sign decides which bound a bad value breaks: byte 0xFF is -1 in a signed row and 255 in an
// unsigned one. Wider values are copied with memcpy because fields lie at odd offsets, such as 79
// or 251.
int64_t storedValue(const uint8_t* at, const SettingsField& f)
{
    switch (f.width)
    {
        case 1:
            return f.isSigned ? int64_t{static_cast<int8_t>(at[0])} : int64_t{at[0]};
        case 2:
        {
            uint16_t v;
            std::memcpy(&v, at, sizeof v);
            return f.isSigned ? int64_t{static_cast<int16_t>(v)} : int64_t{v};
        }
        default:
        {
            uint32_t v;
            std::memcpy(&v, at, sizeof v);
            return f.isSigned ? int64_t{static_cast<int32_t>(v)} : int64_t{v};
        }
    }
}

// Keeps the low 16 or 32 bits, so a stored byte of -1 becomes 0xFFFF in a two-byte host field and
// reads as -1 again if that is signed. Any width but 2 is written as four bytes.
void writeHost(uint8_t* at, uint8_t width, int64_t value)
{
    if (width == 2)
    {
        const auto v = static_cast<uint16_t>(value);
        std::memcpy(at, &v, sizeof v);
    }
    else
    {
        const auto v = static_cast<uint32_t>(value);
        std::memcpy(at, &v, sizeof v);
    }
}

int64_t readField(int64_t stored, const SettingsField& f, int index)
{
    // In a run replaced by index each field has its own fallback: the first eight MIDI channels
    // fall back to 0..7, so field 3 gets 3.
    const int64_t replacement = f.replacedByIndex ? f.replacement + index : f.replacement;
    switch (f.rule)
    {
        case Rule::Copied:
            return stored;
        case Rule::Masked:
            return stored & int64_t{f.mask};
        case Rule::HighNibble:
            // Arithmetic shift: a negative byte stays below the range.
            return foundation::checkedRange(stored >> 4, f.name, f.minimum, f.maximum, replacement);
        case Rule::LowNibble:
            return foundation::checkedRange(stored & 15, f.name, f.minimum, f.maximum, replacement);
        case Rule::Checked:
        default:
            return foundation::checkedRange(stored, f.name, f.minimum, f.maximum, replacement);
    }
}
} // namespace

const SettingsFormat& quillon2SettingsFormat()
{
    return kQuillon2Format;
}

bool readSettingsRecord(Ferrowane::settings_t* settings, const uint8_t* record, size_t length,
                        const SettingsFormat& format)
{
    if (settings == nullptr || record == nullptr)
        return false;
    // Comes before the version is read, so that those four bytes lie inside the record. A longer
    // record passes, and what follows recordBytes is ignored.
    if (length < format.recordBytes || format.recordBytes < size_t{format.versionOffset} + 4)
    {
        foundation::logRefusedRecord("project settings", length, format.recordBytes);
        return false;
    }
    uint32_t version;
    std::memcpy(&version, record + format.versionOffset, sizeof version);
    if (version != format.version)
    {
        foundation::reportWrongVersion("readSettings", version);
        return false;
    }
    // A table checked at compile time never fails this; a table built at run
    // time is held to the same bounds.
    if (! fitsRecord(format.fields, format.recordBytes))
        return false;

    auto* host = reinterpret_cast<uint8_t*>(settings);
    // Set before the rows run, so a row for this field would overwrite it. Other fields without a
    // row keep what settings held.
    settings->trackSoloMask = 0;
    for (const SettingsField& f : format.fields)
        for (int i = 0; i < f.count; ++i)
        {
            // Field 15 of the track levels, for instance, is read at 96 + 2 x 15 = 126.
            const int64_t stored = storedValue(record + f.offset + size_t{f.width} * static_cast<size_t>(i), f);
            writeHost(host + f.hostOffset + size_t{f.hostWidth} * static_cast<size_t>(i), f.hostWidth,
                      readField(stored, f, i));
        }
    return true;
}

// The record must be zeroed and recordBytes long beforehand: nibbles are merged into what is
// there, and no length is checked here.
void putReplacements(uint8_t* record, const SettingsFormat& format)
{
    // Writes the low byte first, so 4400 (0x1130) is stored as 0x30, 0x11, and -1 in one byte as
    // 0xFF.
    const auto put = [](uint8_t* at, uint8_t width, int64_t value) {
        const auto bits = static_cast<uint64_t>(value);
        for (uint8_t i = 0; i < width; ++i)
            at[i] = static_cast<uint8_t>(bits >> (8 * i));
    };
    put(record + format.versionOffset, 4, format.version);
    for (const SettingsField& f : format.fields)
        for (int i = 0; i < f.count; ++i)
        {
            uint8_t* at = record + f.offset + size_t{f.width} * static_cast<size_t>(i);
            // Has to match the replacement readField works out, or the record would not read back
            // as its own fallbacks.
            const int64_t replacement = f.replacedByIndex ? f.replacement + i : f.replacement;
            switch (f.rule)
            {
                case Rule::Checked:
                    put(at, f.width, replacement);
                    break;
                // Two rows share the byte at offset 69, so each ORs in its own half: high 0 and
                // low 1 give 0x01. A plain store would wipe the other row's nibble.
                case Rule::HighNibble:
                    *at = static_cast<uint8_t>(*at | (replacement << 4));
                    break;
                case Rule::LowNibble:
                    *at = static_cast<uint8_t>(*at | (replacement & 15));
                    break;
                default:
                    break;
            }
        }
}
} // namespace linqora::quillon2
