/*
 * Checks stored presets and settings of several layouts, converts them to the editor's host-order
 * forms and writes those forms back in the newest layout. Both readers run Serializer::test first
 * and touch the destination only on kRecordValid, because the table lookups and offsets that
 * follow rely on the checked version and length. A preset starts from table defaults, which a
 * converter for its layout then overwrites; settings go through one field table that reader and
 * writer share. Checksums cover the payload in the unit's order, so checks and writers turn a
 * record around before computing one.
 */
#include "models/solvenarfx/model/data/Serializer.h"

#include "models/solvenar/model/shared/RecordCrc.h"
#include "models/solvenarfx/model/data/ParameterTable.h"
#include "models/solvenarfx/model/data/StorageByteOrder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <map>

namespace linqora::solvenarfx
{
namespace
{
constexpr size_t kMaximumPresetRecord = 512;
constexpr size_t kMaximumSettingsPayload = 240;
constexpr int kWordStep = 256;

// Length and checksum of a host-order record whose tag and version passed:
// its size must be the layout's, its payload's checksum in the unit's order
// the header's.
template <typename Container, typename Swap>
int testSizeAndChecksum(const Container& record, size_t expectedSize, bool sizeInBounds, Swap swap)
{
    // The stored length leaves out the tag and the length word itself, 8 bytes: a version 6 preset
    // stores 296 for its 304 bytes. The sum is made in 64 bits so that a length near the 32-bit
    // limit cannot wrap round to a valid size.
    const uint64_t size = static_cast<uint64_t>(record.header.length) + 8;
    if (size != expectedSize || ! sizeInBounds)
        return kRecordWrongLength;
    Container unit;
    swap(record, unit, true);
    // Just the payload bytes the layout uses are summed, 74 for a layout 0 preset; what lies
    // behind them in the container has no effect.
    const uint32_t checksum = solvenar::recordCrc32(unit.payload, expectedSize - kHeaderSize);
    return checksum == record.header.crc ? kRecordValid : kRecordWrongChecksum;
}

int16_t wordAt(const uint8_t* payload, size_t offset)
{
    // Copying the bytes permits odd offsets, which the settings have: layout 0 keeps its tempo
    // word at offset 3.
    int16_t word;
    std::memcpy(&word, payload + offset, sizeof word);
    return word;
}

// The high byte of a word, as a signed value.
int highByte(int16_t word)
{
    // The unsigned shift brings in zeros and int8_t then restores the sign: 0x2300 gives 35,
    // 0xFF00 gives -1.
    return static_cast<int8_t>(static_cast<uint16_t>(word) >> 8);
}

int16_t inHighByte(int value)
{
    // The low byte becomes 0 and the bit pattern is kept: 200 becomes 0xC800, which reads as a
    // negative word but still carries the byte 200.
    return static_cast<int16_t>(static_cast<uint16_t>(value << 8));
}

// The Solvenar's device numbers to the +FX's preset words, for the
// destination words of its layouts 0..3; a number not listed selects nothing.
int solvenarDestination(int16_t word)
{
    static const std::map<int, int> kWords{
        {1, 2},   {2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 7},   {7, 8},   {8, 9},   {9, 10},  {10, 11},
        {11, 12}, {12, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 18}, {18, 19}, {19, 20}, {20, 21},
        {21, 22}, {22, 23}, {23, 24}, {24, 25}, {25, 26}, {35, 66}, {36, 67}, {29, 27}, {27, 28}, {28, 29},
        {30, 30}, {32, 31}, {37, 32}, {26, 33}, {34, 34}, {31, 35}, {33, 36}, {38, 37}, {39, 58}, {40, 59},
        {41, 60}, {42, 61}, {43, 62}, {44, 63}, {45, 64}, {46, 65}};
    // The low byte plays no part in the lookup: 0x2300 is number 35 and gives 66.
    const auto found = kWords.find(highByte(word));
    return found == kWords.end() ? 0 : found->second;
}

// Layout 4's destination words moved to the current words; a number not
// listed keeps its value.
int layout4Destination(int16_t word)
{
    const int number = highByte(word);
    // Numbers 27 and 28 go to 66 and 67, and 29..67 close the gap by moving down two, to 27..65.
    // No two numbers end up the same: 26 stays 26, 29 becomes 27.
    if (number == 27 || number == 28)
        return number + 39;
    if (number >= 29 && number <= 67)
        return number - 2;
    return number;
}

// Words holding a destination number in their high byte. A destination word missing here would
// keep its layout 4 number and select something else.
constexpr int kLayout4DestinationWords[] = {24, 31, 32, 41, 42, 51, 52, 58, 60, 62, 64, 66};

// Where a word of the Solvenar's layouts comes from: a payload byte of
// layout 0, a word of layouts 1, 2 and 3 (after the name); -1 when the
// layout lacks it. `destination` words hold a Solvenar device number.
struct OldPlace
{
    int word;
    int byteOfLayout0;
    int wordOfLayout1;
    int wordOfLayout2;
    int wordOfLayout3;
    bool destination;
};

std::vector<OldPlace> oldPlaces()
{
    // Words without a row, such as 1 and 38..57, are not written from the record; they keep their
    // defaults or get a fixed value in convertSolvenarLayout.
    std::vector<OldPlace> places;
    for (int w = 2; w <= 14; ++w)
        places.push_back({w, 31 + w, w - 1, w - 1, w - 1, false});
    // Layout 3 alone has this word, which pushes its later words one place on: word 16 is word 14
    // in layouts 1 and 2 but word 15 in layout 3.
    places.push_back({15, -1, -1, -1, 14, false});
    for (int w = 16; w <= 23; ++w)
        places.push_back({w, 30 + w, w - 2, w - 2, w - 1, false});
    const OldPlace rest[] = {
        {24, 54, 22, 22, 23, true}, {25, 55, 23, 23, 24, false}, {26, 56, 24, 24, 25, false},
        {27, 60, 28, 28, 29, false}, {28, 58, 26, 26, 27, false}, {29, 59, 27, 27, 28, false},
        {30, 61, 29, 29, 30, false}, {31, 63, 31, 31, 32, true}, {32, -1, -1, 44, 45, true},
        {33, 57, 25, 25, 26, false}, {34, 65, 33, 33, 34, false}, {35, 62, 30, 30, 31, false},
        {36, 64, 32, 32, 33, false}, {37, -1, -1, 45, 46, false},
    };
    places.insert(places.end(), std::begin(rest), std::end(rest));
    // These words exist from layout 2 on, the even ones being destinations: word 58 is word 34 in
    // layout 2 and word 35 in layout 3.
    for (int w = 58; w <= 67; ++w)
        places.push_back({w, -1, -1, w - 24, w - 23, w % 2 == 0});
    return places;
}

// Analog mode on, and the chain the Solvenar's presets imply.
constexpr int16_t kOldAnalogMode = 1;
constexpr int kAnalogModeWord = 113;
constexpr int16_t kOldChain[kChainLength] = {3, 4, 6, 5, 7, 2, 0, 1, 8, 9};
// 10 sets bits 1 and 3, so positions 2 and 4 are active; in kOldChain they hold effects 4 and 5.
constexpr int16_t kOldMuteMask = 10;

// LFO n's mode (35, 45, 55) and start (34, 44, 54) words.
constexpr int kLfoModeWords[] = {35, 45, 55};
constexpr int kOneShotWithoutStart = 6;

void copyName(char* destination, size_t room, const void* source)
{
    const auto* name = static_cast<const char*>(source);
    std::memset(destination, 0, room);
    // The bound is needed because a name using all 32 bytes has no terminating zero. Bytes behind
    // the first zero are dropped, and the result ends in a zero only if it is shorter than the
    // room.
    std::memcpy(destination, name, strnlen(name, kStoredNameLength));
}

// Must run before the layout's own words are copied, or it would overwrite them. Word 0 is left
// out, and words without a table entry stay as the caller passed them.
void takeDefaults(preset_t& preset)
{
    for (const auto& entry : Solvenar::parameterTable())
        if (entry.getStorage() == Solvenar::ParameterStorage::Preset && entry.getRecordWord() > 0)
            preset.words[entry.getRecordWord()] = static_cast<int16_t>(entry.getRange().defaultValue);
}

void convertSolvenarLayout(preset_t& preset, const uint8_t* payload, uint32_t version)
{
    static const std::vector<OldPlace> places = oldPlaces();
    for (const auto& place : places)
    {
        const int from = version == 0   ? place.byteOfLayout0
                         : version == 1 ? place.wordOfLayout1
                         : version == 2 ? place.wordOfLayout2
                                        : place.wordOfLayout3;
        if (from < 0)
            continue;
        const auto at = static_cast<size_t>(from);
        // Layout 0 keeps one byte per value, which becomes the high byte of the word. Its offset
        // counts from the start of the payload, while the other layouts' numbers count words after
        // the name.
        const int16_t value = version == 0 ? inHighByte(payload[at]) : wordAt(payload, kStoredNameLength + 2 * at);
        // With layout 0, a byte 35 at offset 54 becomes 0x2300, maps to 66 and lands in word 24 as
        // 0x4200.
        preset.words[place.word] = place.destination ? inHighByte(solvenarDestination(value)) : value;
    }
    // None of the words set from here on has a row in the place table, so these values replace the
    // table defaults and nothing from the record is lost.
    preset.words[1] = 0;
    preset.words[kAnalogModeWord] = kOldAnalogMode;
    std::copy(std::begin(kOldChain), std::end(kOldChain), preset.words + kFirstChainWord);
    preset.words[kMuteMaskWord] = kOldMuteMask;
}

void convertLayout4(preset_t& preset, const uint8_t* payload)
{
    for (int w = 1; w < kFirstChainWord; ++w)
        preset.words[w] = wordAt(payload, kStoredNameLength + 2 * static_cast<size_t>(w));
    // Each listed word may be mapped once only, since the mapping is not stable under repetition:
    // 29 becomes 27, and a second pass would turn that into 66.
    for (int w : kLayout4DestinationWords)
        preset.words[w] = inHighByte(layout4Destination(preset.words[w]));
    // The byte order turns the slot bytes around in pairs with the words;
    // each is read where the unit put it.
    const size_t chain = offsetof(presetPayload_v4_t, chain);
    // i ^ 1 exchanges neighbours: position 0 reads byte 1, position 1 reads byte 0, up to position
    // 9 reading byte 8. It stays inside the chain because the chain length is even.
    for (size_t i = 0; i < kChainLength; ++i)
        preset.words[kFirstChainWord + static_cast<int>(i)] = static_cast<int8_t>(payload[chain + (i ^ 1)]);
    preset.words[kMuteMaskWord] = wordAt(payload, offsetof(presetPayload_v4_t, muteMask));
}

void copyWords(preset_t& preset, const uint8_t* payload, int last)
{
    for (int w = 1; w <= last; ++w)
        preset.words[w] = wordAt(payload, kStoredNameLength + 2 * static_cast<size_t>(w));
}

// Where a settings field comes from in a layout.
enum class From : uint8_t
{
    Byte,
    UnsignedByte,
    Word,
    UnsignedWord, // the tempo: up to 36000, beyond a signed word
    Default, // the table default of the field's entry
    Absent,  // left 0
};
struct Place
{
    From from;
    // In bytes from the start of the payload, the name for an offset that Default and Absent
    // ignore.
    int offset;
};
constexpr Place B(int offset) { return {From::Byte, offset}; }
constexpr Place U(int offset) { return {From::UnsignedByte, offset}; }
constexpr Place W(int offset) { return {From::Word, offset}; }
constexpr Place UW(int offset) { return {From::UnsignedWord, offset}; }
constexpr Place D{From::Default, 0};
constexpr Place X{From::Absent, 0};

// A field's place by layout group: 0, then 1 and 2, then 3, 4 and 5.
struct FieldPlaces
{
    int field;
    Place byLayout[5];
};
// Gives the index into byLayout and kTextOffsets: versions 0, 1, 2, 3, 4, 5 become 0, 1, 1, 2, 3,
// 4. A version above 5 would index past both, so it must have been checked before.
constexpr size_t layoutGroup(uint32_t version)
{
    return version == 0 ? 0 : version <= 2 ? 1 : version - 1;
}

constexpr int kTempoField = 2;
constexpr int kGlobalTempoField = 3;
constexpr int kPresetSlotField = 4;
constexpr int kMinimumTempo = 3600;
constexpr int kNoPresetSlot = -1;
constexpr int kLastPresetSlot = 512;
// The text's 32 bytes run right up to field 50: 65 + 32 = 97 in the first two groups, 68 + 32 =
// 100 in the last two.
constexpr int kTextOffsets[5] = {65, 65, 67, 68, 68};

std::vector<FieldPlaces> settingsPlaces()
{
    // Word places must agree with the runs that byteSwapSettingsRecord turns around; a word
    // outside them would be read with its bytes reversed. Fields 41..48 have no row because the
    // text is copied separately.
    std::vector<FieldPlaces> places{
        {0, {B(0), B(0), B(0), B(0), B(0)}},
        {1, {B(61), B(61), B(63), B(64), B(64)}},
        {kTempoField, {UW(3), UW(3), UW(4), UW(4), UW(4)}},
        {kGlobalTempoField, {D, D, B(6), B(6), B(6)}},
        {kPresetSlotField, {B(2), B(2), W(2), W(2), W(2)}},
        {5, {B(19), B(19), B(21), B(22), B(22)}},
        {6, {B(20), B(20), B(22), B(23), B(23)}},
        {7, {B(62), B(62), B(64), B(65), B(65)}},
        {8, {B(63), B(63), B(65), B(66), B(66)}},
        {9, {B(5), B(5), B(7), B(7), B(7)}},
        {10, {B(6), B(6), B(8), B(8), B(8)}},
        {11, {D, D, D, B(9), B(9)}},
        {40, {B(64), B(64), B(66), B(67), B(67)}},
        {49, {B(1), B(1), B(1), B(1), B(1)}},
        {50, {B(97), B(97), B(99), B(100), B(100)}},
        {51, {B(98), B(98), B(100), B(101), B(101)}},
        {52, {B(99), B(99), B(101), B(102), B(102)}},
        {53, {D, B(100), B(102), B(103), B(103)}},
        {54, {D, D, D, D, B(104)}},
        {55, {D, D, U(104), U(105), U(105)}},
        {56, {D, D, D, U(106), U(106)}},
        {65, {X, X, X, X, B(123)}},
        {66, {X, X, X, X, X}},
    };
    // The MIDI fields 12..23 follow one another byte by byte.
    for (int f = 12; f <= 23; ++f)
        places.push_back({f, {B(f - 5), B(f - 5), B(f - 3), B(f - 2), B(f - 2)}});
    // Control inputs A (24..31) and B (32..39): a word each, B twenty bytes on.
    for (int f = 24; f <= 39; ++f)
    {
        // Field 31 has w = 14 and field 32 has w = 20, so in layout 0 A starts at offset 21 and B
        // at 41. The two words between them, at 37 and 39, belong to no field.
        const int w = 2 * (f - 24) + (f >= 32 ? 4 : 0);
        places.push_back({f, {W(21 + w), W(21 + w), W(23 + w), W(24 + w), W(24 + w)}});
    }
    // Circuit balances 1..8, from layout 3 on.
    for (int f = 57; f <= 64; ++f)
    {
        // Field 57 gives 0 and field 64 gives 14, so layout 3 reads offsets 105 to 119.
        const int w = 2 * (f - 57);
        places.push_back({f, {D, D, W(105 + w), W(107 + w), W(107 + w)}});
    }
    return places;
}

int defaultOfField(int field)
{
    // Settings entries are found by byte offset, four bytes to a field: field 11 is the entry at
    // offset 44. Without such an entry the default is 0.
    for (const auto& entry : Solvenar::parameterTable())
        if (entry.getStorage() == Solvenar::ParameterStorage::Settings && entry.getRecordOffset() == 4 * field)
            return entry.getRange().defaultValue;
    return 0;
}

int32_t readPlace(const Place& place, const uint8_t* payload, int field)
{
    switch (place.from)
    {
    case From::Byte:
        return static_cast<int8_t>(payload[place.offset]);
    case From::UnsignedByte:
        return payload[place.offset];
    case From::Word:
        return wordAt(payload, static_cast<size_t>(place.offset));
    case From::UnsignedWord:
        // Going through uint16_t undoes the sign of wordAt: 36000 comes back from it as -29536 and
        // is turned into 36000 again.
        return static_cast<uint16_t>(wordAt(payload, static_cast<size_t>(place.offset)));
    case From::Default:
        return defaultOfField(field);
    case From::Absent:
        return 0;
    }
    return 0;
}
// The reverse of readPlace: the field's low byte or word in its place.
void writePlace(const Place& place, uint8_t* payload, int32_t value)
{
    switch (place.from)
    {
    case From::Byte:
    case From::UnsignedByte:
        // The cut keeps the low eight bits, so -1 is stored as 0xFF and a Byte place reads it back
        // as -1.
        payload[place.offset] = static_cast<uint8_t>(value);
        break;
    case From::Word:
    case From::UnsignedWord:
    {
        const auto word = static_cast<uint16_t>(value);
        std::memcpy(payload + place.offset, &word, sizeof word);
        break;
    }
    // The layout has no room for the field, so its value is not stored.
    case From::Default:
    case From::Absent:
        break;
    }
}
} // namespace

int Serializer::test(const Preset_storage_container& record)
{
    if (record.header.magic != kPresetTag)
        return kRecordWrongTag;
    const uint32_t version = record.header.version;
    // Has to come before the size lookup, as the version is the index into a table that ends at
    // the newest one.
    if (version > kNewestPresetVersion)
        return kRecordUnknownVersion;
    const size_t size = kPresetRecordSizes[version];
    return testSizeAndChecksum(record, size, size >= kHeaderSize && size <= kMaximumPresetRecord,
                               Solvenar::byteSwapPresetRecord);
}

int Serializer::test(const Settings_storage_container& record)
{
    if (record.header.magic != kSettingsTag)
        return kRecordWrongTag;
    const uint32_t version = record.header.version;
    if (version > kNewestSettingsVersion)
        return kRecordUnknownVersion;
    const size_t size = kSettingsRecordSizes[version];
    // The subtraction is unsigned, so a size below the header's would wrap to a huge value and
    // fail the comparison too.
    return testSizeAndChecksum(record, size, size - kHeaderSize <= kMaximumSettingsPayload,
                               Solvenar::byteSwapSettingsRecord);
}

namespace Solvenar
{
int convertPresetLayout(preset_t& destination, const Preset_storage_container& record)
{
    const int check = Serializer::test(record);
    if (check != kRecordValid)
        return check;
    const uint32_t version = record.header.version;
    const uint8_t* payload = record.payload;
    copyName(destination.name, sizeof destination.name, payload);
    takeDefaults(destination);
    destination.words[0] = 0;
    // Version 5 ends at word 126, so word 127 keeps its default; version 6 is copied through word
    // 127.
    if (version <= 3)
        convertSolvenarLayout(destination, payload, version);
    else if (version == 4)
        convertLayout4(destination, payload);
    else
        copyWords(destination, payload, version == 5 ? kMuteMaskWord : kPresetWords - 1);
    // Looks at the converted mode words, so it has to follow the layout conversion. The start word
    // is the one before the mode: with 6 in word 35, word 34 becomes 0. Version 6 records keep
    // both as stored.
    if (version < kNewestPresetVersion)
        for (int mode : kLfoModeWords)
            if (destination.words[mode] == kOneShotWithoutStart)
                destination.words[mode - 1] = 0;
    return kRecordValid;
}

int convertSettingsLayout(SettingsValues& destination, const Settings_storage_container& record)
{
    const int check = Serializer::test(record);
    if (check != kRecordValid)
        return check;
    // Built on the first call and shared by later ones; C++ makes this initialization safe across
    // threads.
    static const std::vector<FieldPlaces> places = settingsPlaces();
    const size_t group = layoutGroup(record.header.version);
    const uint8_t* payload = record.payload;
    for (const auto& place : places)
        destination.fields[place.field] = readPlace(place.byLayout[group], payload, place.field);
    auto& f = destination.fields;
    // Only the lower end is limited here; a tempo above 36000 passes as stored.
    f[kTempoField] = std::max(f[kTempoField], kMinimumTempo);
    f[kGlobalTempoField] = std::clamp(f[kGlobalTempoField], 0, 1);
    f[kPresetSlotField] = std::max(f[kPresetSlotField], kNoPresetSlot);
    // Older layouts hold the slot in a signed byte, at most 127, and cannot reach the upper limit.
    if (record.header.version >= 3)
        f[kPresetSlotField] = std::min(f[kPresetSlotField], kLastPresetSlot);
    char text[kSettingsTextLength];
    copyName(text, sizeof text, payload + kTextOffsets[group]);
    // The 32 bytes fill the eight fields 41..48 as characters, not as numbers.
    std::memcpy(&f[kSettingsTextField], text, sizeof text);
    return kRecordValid;
}

void convertPresetToRecord(presetPayload_v6_t& destination, const preset_t& source)
{
    char name[kStoredNameLength];
    std::memset(name, 0, sizeof name);
    // A name longer than 32 bytes is cut, and a shorter one is padded with zeros, so that equal
    // presets give equal payloads and checksums.
    std::memcpy(name, source.name, strnlen(source.name, kStoredNameLength));
    std::memcpy(destination.name, name, sizeof name);
    int16_t words[kPresetWords];
    std::memcpy(words, source.words, sizeof words);
    words[0] = 0;
    std::memcpy(destination.words, words, sizeof words);
}

Preset_storage_container writePresetRecord(const preset_t& source)
{
    Preset_storage_container host{};
    host.header = RecordHeader{kPresetTag, static_cast<uint32_t>(sizeof host - 8), kNewestPresetVersion, 0};
    presetPayload_v6_t payload;
    convertPresetToRecord(payload, source);
    std::memcpy(host.payload, &payload, sizeof payload);
    Preset_storage_container unit;
    // This first pass only provides the payload in the unit's order for the checksum.
    byteSwapPresetRecord(host, unit, true);
    host.header.crc = solvenar::recordCrc32(unit.payload, sizeof unit.payload);
    // The second pass is needed because the checksum was stored in the host header after the
    // first; it carries it over in the unit's order.
    byteSwapPresetRecord(host, unit, true);
    return unit;
}

Settings_storage_container writeSettingsRecord(const SettingsValues& source)
{
    static const std::vector<FieldPlaces> places = settingsPlaces();
    constexpr size_t group = layoutGroup(kNewestSettingsVersion);
    constexpr size_t size = kSettingsRecordSizes[kNewestSettingsVersion];
    Settings_storage_container host{};
    host.header = RecordHeader{kSettingsTag, static_cast<uint32_t>(size - 8), kNewestSettingsVersion, 0};
    // Host starts zeroed, so bytes no field claims are written as 0. Field 66 has no place in the
    // newest layout and is not stored.
    for (const auto& place : places)
        writePlace(place.byLayout[group], host.payload, source.fields[place.field]);
    std::memcpy(host.payload + kTextOffsets[group], &source.fields[kSettingsTextField], kSettingsTextLength);
    Settings_storage_container unit;
    byteSwapSettingsRecord(host, unit, true);
    // The checksum covers 140 - 16 = 124 bytes and, as for presets, goes into the host header
    // before the final pass.
    host.header.crc = solvenar::recordCrc32(unit.payload, size - kHeaderSize);
    byteSwapSettingsRecord(host, unit, true);
    return unit;
}

LqAsyncPresetList convertPresetList(const uint8_t* reply, size_t size)
{
    LqAsyncPresetList list{};
    // With nothing to copy, reply is not touched and may be null.
    if (size > 0)
        std::memcpy(&list, reply, std::min(size, sizeof list));
    return list;
}

LqAsyncFxRouting convertFxRouting(const uint8_t* reply, size_t size)
{
    // Zeroed first, so a short reply gives 0 for the positions and mask bytes it lacks.
    std::array<uint8_t, sizeof(LqAsyncFxRouting)> bytes{};
    if (size > 0)
        std::memcpy(bytes.data(), reply, std::min(size, bytes.size()));
    LqAsyncFxRouting routing{};
    std::memcpy(routing.slots, bytes.data(), kChainLength);
    // The high byte comes first on the link: bytes 0x02, 0x0A give 0x020A.
    routing.muteMask = static_cast<uint16_t>(bytes[kChainLength] << 8 | bytes[kChainLength + 1]);
    return routing;
}
} // namespace Solvenar
} // namespace linqora::solvenarfx
