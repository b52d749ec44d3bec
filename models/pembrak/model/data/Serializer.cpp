/*
 * Turns the unit's stored kits, sounds, FX records, trig modifiers and project settings into the
 * editor's working records. A reader returns false without touching its destination when a pointer
 * is null or a version it checks does not match; past that point a bad field is reported and
 * replaced by its own default. readKit drives the nested readers and puts a default in place of a
 * sound, FX record or MIDI setup whose version is wrong, so one bad part does not lose the kit.
 * Parameter values go through storage-order tables that turn a stored index into a slot, and the
 * same tables translate LFO and modulation destinations. Sounds must be decoded before the trig
 * modifiers, whose destination slots depend on each track's machine.
 */
#include "models/pembrak/model/data/Serializer.h"

#include "foundation/DeviceNameFilter.h"
#include "foundation/VostrelLogger.h"
#include "foundation/ReportPrint.h"
#include "models/pembrak/model/data/SerializerParameterLookups.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <limits>
#include <optional>

namespace linqora::pembrak
{
namespace
{
// Stored index to slot. The first 17 entries de-interleave the two LFOs,
// which the unit stores alternately; a few slots further on are stored out
// of their order.
constexpr std::array<int8_t, 54> kSoundStorageOrder = {
    0, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 8, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
    29, 30, 31, 32, 33, 34, 35, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 53, 52, 36};
// Slot 26 does not occur here: stored index 26 goes to slot 27. The last three stored values,
// indices 66 to 68, go back to slots 53 to 55, which is why index 52 jumps to slot 56.
constexpr std::array<int8_t, 69> kFxStorageOrder = {
    0, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 8, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 29,
    30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 56, 57, 58, 59,
    60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 53, 54, 55};
// Past the interleaved LFO part, index and slot are the same number.
constexpr std::array<int8_t, 41> kMidiStorageOrder = {
    0, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 8, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
    29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};

// A logical parameter id like the others in the modifier table, so "None" still resolves to a
// table row; it is not the 0 that modifierDestination returns for bad arguments.
constexpr int kNone = 19; // the "None" parameter
// The FX track has no machine type, so it takes the row after the last machine, 44.
constexpr int kFxRow = 45;

using ModifierRow = std::array<int16_t, kModifierDestinationColumns>;

// Builds the table from machine type and modifier parameter index to logical parameter id. Each
// machine row is filled with its own three parameters and the shared columns first, then the
// exceptions overwrite some cells, so the exceptions have to come last.
std::array<ModifierRow, kModifierDestinationRows> makeModifierDestinations()
{
    // Columns 1..3, indexed by machine type. For machine 0, modifier parameter 2 is the second
    // entry of the first triple, 165.
    static constexpr int16_t machineOwn[45][3] = {
        {158, 165, 164}, {166, 173, 172}, {174, 181, 180}, {182, 189, 188}, {190, 197, 196}, {198, 205, 204},
        {206, 213, 212}, {214, 221, 220}, {270, 273, 271}, {278, 281, 279}, {286, 289, 287}, {294, 297, 295},
        {302, 305, 303}, {310, 313, 311}, {324, 319, 320}, {326, 329, 333}, {334, 337, 341}, {342, 344, 343},
        {356, 351, 352}, {360, 359, 362}, {368, 373, 366}, {378, 375, 374}, {384, 383, 382}, {388, 387, 386},
        {391, 392, 390}, {397, 396, 395}, {401, 400, 399}, {405, 404, 403}, {409, 408, 407}, {415, 414, 413},
        {418, 420, 417}, {427, 426, 425}, {19, 439, 440},  {19, 444, 448},  {19, 19, 19},    {19, 19, 19},
        {222, 229, 228}, {230, 237, 236}, {238, 245, 244}, {452, 450, 449}, {465, 468, 472}, {473, 476, 474},
        {481, 483, 482}, {490, 491, 489}, {497, 504, 503}};
    // Columns 4..32: the filter, amp and LFO parameters every machine shares.
    static constexpr int16_t shared[29] = {64, 65, 66, 67, 58, 60, 62, 68, 63,  73,  75,  81,  80,  78, 79,
                                           86, 87, 88, 90, 92, 93, 94, 96, 97, 98, 100, 102, 103, 104};
    // Columns 0..18 of the FX row. Column 4 gives 138 here, where machine 0 has 64.
    static constexpr int16_t fxFirst[19] = {19,  19,  19,  19,  138, 139, 140, 141, 133, 134,
                                            135, 136, 137, 145, 147, 154, 153, 151, 152};

    std::array<ModifierRow, kModifierDestinationRows> table{};
    for (int m = 0; m < 45; ++m)
    {
        // Column 0 is "None" in all rows, the FX row included, which makes parameter index 0 a
        // harmless fall-back for readTrigModifier.
        auto& row = table[static_cast<size_t>(m)];
        row[0] = kNone;
        for (int c = 1; c <= 3; ++c)
            row[static_cast<size_t>(c)] = machineOwn[m][c - 1];
        // The offset of 4 skips "None" and the machine's own three columns: column 10 reads
        // shared[6], which is 62 until the exception below replaces it.
        for (int c = 4; c < kModifierDestinationColumns; ++c)
            row[static_cast<size_t>(c)] = shared[c - 4];
        // The analog machines' filter has its own cutoff parameter.
        if ((m >= 8 && m <= 33) || (m >= 39 && m <= 44))
            row[10] = 61;
        // Machine 35 loses columns 4..18 but keeps 19..32. Machine 34 loses those too, and as its
        // own triple is all 19, its whole row is "None".
        if (m == 34 || m == 35)
            for (int c = 4; c <= 18; ++c)
                row[static_cast<size_t>(c)] = kNone;
        if (m == 34)
            for (int c = 19; c < kModifierDestinationColumns; ++c)
                row[static_cast<size_t>(c)] = kNone;
    }
    auto& fx = table[kFxRow];
    for (int c = 0; c < 19; ++c)
        fx[static_cast<size_t>(c)] = fxFirst[c];
    // From column 19 on the FX track uses the same parameters as the machines, so column 19 reads
    // shared[15], which is 86.
    for (int c = 19; c < kModifierDestinationColumns; ++c)
        fx[static_cast<size_t>(c)] = shared[c - 4];
    return table;
}

const std::array<ModifierRow, kModifierDestinationRows>& modifierDestinations()
{
    // Built on the first call and kept for the life of the program; the language makes that
    // initialisation happen once even if several threads arrive together.
    static const auto table = makeModifierDestinations();
    return table;
}

// The format must take a string and then an int, in that order, since it is passed on as it stands
// to both the report and snprintf.
void warn(const char* format, const char* expression, int bound)
{
    foundation::printReport(format, expression, bound);
    char line[160];
    // snprintf cuts a message that does not fit and still ends it with a null. A cut message has
    // lost its newline, so the last character is tested before it is dropped.
    std::snprintf(line, sizeof line, format, expression, bound);
    std::string text(line);
    if (! text.empty() && text.back() == '\n')
        text.pop_back();
    foundation::getGlobalLogger()->warn("{}", text);
}

// The version prints as the signed number the unit's own tools show.
void wrongVersion(const char* reader, uint32_t storedVersion)
{
    // A stored 0xFFFFFFFF is reported as -1.
    const int version = static_cast<int>(storedVersion);
    foundation::printReport("ERROR! Serializer::%s() Wrong version: %d\n", reader, version);
    foundation::getGlobalLogger()->error("ERROR! Serializer::{}() Wrong version: {}", reader, version);
}

// Inclusive bounds for one stored field. A bound left empty is not tested, and defaultValue
// replaces a value outside the range.
struct Range
{
    std::optional<int> min;
    std::optional<int> max;
    int defaultValue;
};

// The range rule of every checked field: compared as the signed number of
// its stored width (unless the field is unsigned), "> max" first.
int checked(int value, const char* expression, const Range& range)
{
    // A value out of range becomes the default, not the nearest bound: with between(0, 3, 2) a
    // stored 4 gives 2, not 3. The sign is settled before the call, by the type of the argument
    // the caller passes.
    if (range.max && value > *range.max)
    {
        warn("WARNING: '%s' > max value %d\n", expression, *range.max);
        return range.defaultValue;
    }
    if (range.min && value < *range.min)
    {
        warn("WARNING: '%s' < min value %d\n", expression, *range.min);
        return range.defaultValue;
    }
    return value;
}

Range between(int min, int max, int defaultValue) { return {min, max, defaultValue}; }
Range atLeast(int min, int defaultValue) { return {min, std::nullopt, defaultValue}; }
Range atMost(int max, int defaultValue) { return {std::nullopt, max, defaultValue}; }

// Both arrays are taken by reference so that their length of 16 is part of the type. The
// destination is cleared first, so bytes the name filter does not write are zero.
void decodeName(char (&destination)[16], const uint8_t (&stored)[16])
{
    std::memset(destination, 0, sizeof destination);
    char copy[16];
    std::memcpy(copy, stored, sizeof copy);
    foundation::sanitiseDeviceName(destination, copy);
}

// Keeps the 16 bits and reads them as signed. The normal range up to 32512 is unchanged; 0x8000
// and above become negative, and no range check follows.
int16_t asSlotValue(uint16_t stored) { return static_cast<int16_t>(stored); }

// A stored LFO destination holds a stored index in its high byte; the
// decoded one holds the slot of that index.
template <size_t N>
int16_t lfoDestinationSlot(int16_t stored, const std::array<int8_t, N>& order)
{
    // Only the high byte counts and the low byte is dropped. With the sound order, a stored 0x0200
    // is index 2, which is slot 9, so the result is 0x0900. An index past the end of the order
    // table gives 0.
    const int index = (static_cast<uint16_t>(stored) >> 8) & 0xFF;
    return index < static_cast<int>(N) ? static_cast<int16_t>(order[static_cast<size_t>(index)] * 256) : 0;
}

// Unlike an LFO destination, the result is the bare slot number, not shifted into the high byte:
// code 2 gives 9 and code 53 gives 36. Codes from 0x80 up count as negative and, like 54 to 127,
// give slot 0.
int16_t modulationDestination(uint8_t code)
{
    const int index = static_cast<int8_t>(code);
    return index >= 0 && index < 54 ? kSoundStorageOrder[static_cast<size_t>(index)] : 0;
}

// Does not look at the stored version; readKit tests it before calling.
void readTrackMidiSetup(trackMidiSetup_t& out, const trackMidiSetupStorage_t& in)
{
    for (size_t j = 0; j < kMidiStorageOrder.size(); ++j)
        out.slots[kMidiStorageOrder[j]] = asSlotValue(in.values[j]);
    // Slots 4 and 12 hold the two LFO destinations, filled by the loop from stored indices 7 and
    // 8. They are translated after it and once only, since a second pass would take the slot
    // number for a stored index.
    out.slots[4] = lfoDestinationSlot(out.slots[4], kMidiStorageOrder);
    out.slots[12] = lfoDestinationSlot(out.slots[12], kMidiStorageOrder);
    out.extra = in.extra;
}
} // namespace

// Copies of the tables above for use outside the anonymous namespace; the readers here use the
// originals.
const std::array<int8_t, 54> soundStorageOrder = kSoundStorageOrder;
const std::array<int8_t, 69> fxStorageOrder = kFxStorageOrder;
const std::array<int8_t, 41> midiStorageOrder = kMidiStorageOrder;
// Machine type for each of the 12 tracks, by track index, used by readKit when a track's sound
// cannot be read. Track index 6, for example, gets machine 37.
const std::array<int8_t, 12> defaultTrackMachine = {0, 6, 7, 2, 4, 5, 37, 36, 8, 15, 20, 30};

// Gives the logical id a modifier parameter stands for on a given machine row, 45 being the FX
// track. Parameter 10 is 62 on machine 0 but 61 on machine 8. Arguments out of range give 0, the
// parameter table's fall-back row, which has no destination code.
int modifierDestination(int row, int paramIndex) noexcept
{
    if (row < 0 || row >= kModifierDestinationRows || paramIndex < 0 || paramIndex >= kModifierDestinationColumns)
        return 0;
    return modifierDestinations()[static_cast<size_t>(row)][static_cast<size_t>(paramIndex)];
}

// Converts one group: both pointers must reach four entries, as no count is passed. A code with no
// slot does not fail the call but becomes slot 0.
bool convertStoredModulationSlots(modSlot_t* destination, const modSlotStorage_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    for (size_t k = 0; k < 4; ++k)
    {
        const modSlotStorage_t slot = source[k];
        destination[k].depth = static_cast<int16_t>(slot.depth);
        destination[k].destination = modulationDestination(slot.code);
    }
    return true;
}

// True means the version matched, not that all fields were good: those that failed their check
// were replaced and reported. After false the destination is as it was, so the caller has to fill
// it, as readKit does with fillDefaultSound.
bool Serializer::readSound(sound_t* destination, const Wembel::soundStorage_v7_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    const auto& in = *source;
    if (in.version != 7)
    {
        wrongVersion("readSound", in.version);
        return false;
    }
    auto& out = *destination;
    out.tags = in.tags;
    decodeName(out.name, in.name);

    // The order table reaches slots 0..53 only; the record's higher slots would otherwise keep
    // what the destination held before.
    for (auto& slot : out.slots)
        slot = 0;
    for (size_t j = 0; j < kSoundStorageOrder.size(); ++j)
        out.slots[kSoundStorageOrder[j]] = asSlotValue(in.values[j]);
    // Has to follow the loop, which puts the raw values in place. A stored 0x0700 in slot 4 is
    // index 7, slot 4 itself, and becomes 0x0400.
    out.slots[4] = lfoDestinationSlot(out.slots[4], kSoundStorageOrder);
    out.slots[12] = lfoDestinationSlot(out.slots[12], kSoundStorageOrder);

    const soundSetupParameters_t setup = in.setupParameters;
    // -1 is accepted as well as the 45 machine types, so later code must be ready for a sound
    // without a machine; readKit tests for it before using the type as a table row. A stored 45
    // becomes machine 0, not 44.
    out.machineType = static_cast<int8_t>(checked(setup.machineType, "src->setupParameters.machineType", between(-1, 44, 0)));
    out.velocityVolMode =
        static_cast<int8_t>(checked(setup.velocityVolMode, "src->setupParameters.velocityVolMode", between(0, 3, 2)));
    out.envResetMask =
        static_cast<int8_t>(checked(setup.envResetMask, "src->setupParameters.envResetMask", between(0, 3, 0)));
    out.filterKeyTracking = static_cast<int8_t>(
        checked(setup.filterKeyTracking, "src->setupParameters.filterKeyTracking", between(0, 100, 0)));
    out.transposable =
        static_cast<int8_t>(checked(setup.transposable, "src->setupParameters.transposable", between(0, 1, 1)));
    out.pitchbend_depth =
        static_cast<int8_t>(checked(setup.pitchbend_depth, "src->setupParameters.pitchbend_depth", between(0, 60, 2)));
    out.transpose =
        static_cast<int8_t>(checked(setup.transpose, "src->setupParameters.transpose", between(-60, 60, 0)));

    // The first group is copied to an array of its own and goes through the public converter; the
    // loop below does the same conversion for the other five.
    modSlotStorage_t firstGroup[4];
    for (size_t k = 0; k < 4; ++k)
        firstGroup[k] = in.modulation[k];
    convertStoredModulationSlots(out.modulation[0], firstGroup);
    for (size_t group = 1; group < 6; ++group)
        for (size_t k = 0; k < 4; ++k)
        {
            // The stored slots are one flat run, four to a group: group 5, entry 3 is number 23,
            // the last.
            const modSlotStorage_t slot = in.modulation[group * 4 + k];
            out.modulation[group][k].depth = static_cast<int16_t>(slot.depth);
            out.modulation[group][k].destination = modulationDestination(slot.code);
        }

    const soundPlayParameters_t play = in.playParameters;
    // The lowest valid play mode is 2, so a stored 0 or 1 is reported and becomes 2.
    out.playMode = checked(play.playMode, "src->playMode", between(2, 3, 2));
    out.mono_note_priority = checked(play.mono_note_priority, "src->mono_note_priority", between(0, 2, 0));
    out.portamentoAmount =
        static_cast<uint8_t>(checked(play.portamentoAmount, "src->portamentoAmount", between(0, 100, 100)));
    out.portamentoType = checked(play.portamentoType, "src->portamentoType", between(0, 2, 0));
    out.portamentoStyle = checked(play.portamentoStyle, "src->portamentoStyle", between(0, 1, 0));
    out.portamentoSlope = checked(play.portamentoSlope, "src->portamentoSlope", between(0, 1, 1));
    out.portamentoGating = checked(play.portamentoGating, "src->portamentoGating", between(0, 1, 0));
    return true;
}

// Both LFO destinations go through the FX order, not the sound one, as the two differ from index
// 26 on: 26 is slot 26 in a sound but slot 27 here.
bool Serializer::readFxParams(fxParams_t* destination, const fxParamsStorage_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    if (source->version != 2)
    {
        wrongVersion("readFxParams", source->version);
        return false;
    }
    auto& out = *destination;
    for (size_t j = 0; j < kFxStorageOrder.size(); ++j)
        out.slots[kFxStorageOrder[j]] = asSlotValue(source->values[j]);
    out.slots[4] = lfoDestinationSlot(out.slots[4], kFxStorageOrder);
    out.slots[12] = lfoDestinationSlot(out.slots[12], kFxStorageOrder);
    return true;
}

// Has no version to check, so it fails only on a null pointer. It leaves destinationSlot alone:
// that needs the kit's machines, and readKit works it out afterwards.
bool Serializer::readTrigModifier(trigModifier_t* destination, const trigModifierStorage_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    const trigModifierStorage_t in = *source;
    auto& out = *destination;
    out.trig = static_cast<uint8_t>(checked(in.trig, "src->trig", between(0, 1, 1)));
    // 0..32 matches the columns of the modifier destination table, so the index can be used there
    // as it is. Widening one means widening the other.
    out.param_idx = static_cast<uint8_t>(checked(in.param_idx, "src->param_idx", between(0, 32, 0)));
    // One fall-back for each of the four values, so a damaged value still lands on its own step of
    // the rising series.
    static constexpr int defaults[4] = {16, 32, 64, 127};
    for (size_t i = 0; i < 4; ++i)
    {
        // The high byte is ignored and the low byte read as signed, so valid values are 0..127. A
        // low byte of 0x80 is -128 and takes the default, which is why no upper bound is needed.
        const int lowByte = static_cast<int8_t>(in.values[i] & 0xFF);
        out.values[i] = static_cast<int16_t>(checked(lowByte, "src->values[i]", atLeast(0, defaults[i])));
    }
    return true;
}

// Only a null pointer or a wrong kit version makes this fail. Wrong versions inside the kit are
// handled part by part with defaults, and the result is still true.
bool Serializer::readKit(kit_t* destination, const Wembel::kitStorage_v11_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    const auto& in = *source;
    if (in.version != 11)
    {
        wrongVersion("readKit", in.version);
        return false;
    }
    auto& out = *destination;
    decodeName(out.name, in.name);
    // Index 12 is the FX track, after the 12 sound tracks. Levels are in 1/256 steps, so the limit
    // 32512 is 127 and the default 25600 is 100.
    for (size_t t = 0; t < 13; ++t)
        out.trackLevel[t] = static_cast<int16_t>(checked(in.trackLevel[t], "src->trackLevel[i]", between(0, 32512, 25600)));

    for (size_t k = 0; k < 12; ++k)
    {
        const Wembel::soundStorage_v7_t sound = in.sounds[k];
        if (! readSound(&out.sounds[k], &sound))
            fillDefaultSound(&out.sounds[k], defaultTrackMachine[k]);
    }
    // An FX record with a wrong version leaves out.fx unwritten, so the defaults have to fill it.
    const fxParamsStorage_t fx = in.fx;
    if (! readFxParams(&out.fx, &fx))
        fillDefaultFxParams(&out.fx);
    for (size_t k = 0; k < 12; ++k)
    {
        const trackMidiSetupStorage_t setup = in.midiSetups[k];
        if (setup.version != 0)
        {
            // The unit's reader names the FX reader here; the text stays as users know it.
            wrongVersion("readFxParams", setup.version);
            fillDefaultTrackMidi(&out.midiSetups[k]);
        }
        else
            readTrackMidiSetup(out.midiSetups[k], setup);
    }

    const auto& tail = in.tail;
    // -1, all bits set, is both the lowest accepted value and the fall-back for the two masks. The
    // FX mask also has an upper limit of 16383, its low 14 bits.
    out.track_mute_from_main_mask =
        static_cast<int16_t>(checked(tail.track_mute_from_main_mask, "src->track_mute_from_main_mask", atLeast(-1, -1)));
    out.track_mute_from_fx_mask = static_cast<int16_t>(
        checked(tail.track_mute_from_fx_mask, "src->track_mute_from_fx_mask", between(-1, 16383, -1)));
    out.thirdTrackMask = tail.thirdTrackMask;

    for (size_t i = 0; i < 4; ++i)
    {
        const trigModifierStorage_t stored = tail.trigModifiers[i];
        auto& modifier = out.trigModifiers[i];
        // The result can be ignored: both pointers are valid here, and null is the only reason for
        // that reader to fail.
        readTrigModifier(&modifier, &stored);
        if (i < 2)
            continue;
        // Modifiers 3 and 4 act on the same parameter on every track; which
        // slot that is depends on each track's machine.
        for (int t = 0; t < 13; ++t)
        {
            // The machine types come from the sounds decoded above, or from their defaults, so
            // this loop cannot move ahead of them.
            const int machine = t < 12 ? out.sounds[t].machineType : kFxRow;
            // A track without a machine, type -1, has no row in the table and is marked with -1
            // for "no slot".
            if (t < 12 && (machine < 0 || machine > 44))
            {
                modifier.destinationSlot[t] = -1;
                continue;
            }
            // With param_idx 10, a track on machine 0 gets logical id 62 and one on machine 8 gets
            // 61, so the same modifier can end in different slots across the kit.
            int logicalId = modifierDestination(machine, modifier.param_idx);
            if (logicalId < 0 || logicalId > 504)
                logicalId = 0;
            modifier.destinationSlot[t] = static_cast<int16_t>(serializer::slotOf(logicalId));
        }
    }

    // The mask words from here on are taken as stored, without a range check.
    out.kitMaskWord = tail.kitMaskWord;
    for (size_t t = 0; t < 13; ++t)
    {
        out.layerMask[t] = tail.layerMask[t];
        out.chokeMask[t] = tail.chokeMask[t];
    }
    return true;
}

// Fields are checked one by one after the version, so a bad one falls back alone and the rest of
// the project's settings survive.
bool Serializer::readSettings(projectSettings_t* destination, const Wembel::projectSettingsStorage_v3_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    const auto& in = *source;
    if (in.version != 3)
    {
        wrongVersion("readSettings", in.version);
        return false;
    }
    auto& out = *destination;
    out.globalTempo = checked(in.globalTempo, "src->globalTempo", between(3600, 36000, 14400));
    out.patternTempoEnabled = checked(in.patternTempoEnabled, "src->patternTempoEnabled", between(0, 1, 1));
    out.activeEditTrack = checked(in.activeEditTrack, "src->activeEditTrack", between(0, 12, 0));
    out.activePlayTrack = checked(in.activePlayTrack, "src->activePlayTrack", between(0, 12, 0));
    out.activeParamPage = checked(in.activeParamPage, "src->activeParamPage", between(0, 8, 0));
    out.activeScalePage = checked(in.activeScalePage, "src->activeScalePage", between(0, 3, 0));
    out.activeBank = checked(in.activeBank, "src->activeBank", between(0, 7, 0));
    // Without an upper bound, any number from 0 up passes; code that uses it as an index must
    // check its own limit.
    out.activePattern = checked(in.activePattern, "src->activePattern", atLeast(0, 0));
    out.trackMuteMask = in.trackMuteMask;
    out.trackSoloMask = 0; // the unit keeps solos elsewhere
    out.midiTurboSpeed = checked(in.midiTurboSpeed, "src->midiTurboSpeed", between(0, 11, 0));
    out.keyboardActive = checked(in.keyboardActive, "src->keyboardActive", between(0, 1, 0));
    out.activeSong = checked(in.activeSong, "src->activeSong", between(0, 15, 0));
    out.songMode = checked(in.songMode, "src->songMode", between(0, 2, 0));
    out.clickEnabled = checked(in.clickEnabled, "src->clickEnabled", between(0, 1, 0));
    out.clickNumerator = checked(in.clickNumerator, "src->clickNumerator", between(0, 15, 3));
    out.clickDenominator = checked(in.clickDenominator, "src->clickDenominator", between(0, 4, 2));
    out.clickPreroll = checked(in.clickPreroll, "src->clickPreroll", between(0, 16, 0));
    out.clickVolume = checked(in.clickVolume, "src->clickVolume", atLeast(0, 64));
    out.clickTonalEnabled = checked(in.clickTonalEnabled, "src->clickTonalEnabled", between(0, 1, 0));
    out.clickPitch = checked(in.clickPitch, "src->clickPitch", atLeast(0, 64));
    // Channels count from 0, and -1 is accepted beside the sixteen of them in all the channel
    // fields.
    out.midiAutoChannel = checked(in.midiAutoChannel, "src->midiAutoChannel", between(-1, 15, 9));
    // The fall-back is the track's own index, so damaged entries spread over channels 0..11
    // instead of sharing one.
    for (int t = 0; t < 12; ++t)
        out.midiChannel[t] = checked(in.midiChannel[t], "src->midiChannel[i]", between(-1, 15, t));
    // The thirteenth entry of the stored array belongs to the FX track and is kept in a field of
    // its own.
    out.fxTrackMidiChannel = checked(in.midiChannel[12], "src->midiChannel[FX_TRACK]", between(-1, 15, 8));
    out.midiProgramChangeRxChannel =
        checked(in.midiProgramChangeRxChannel, "src->midiProgramChangeRxChannel", between(-1, 15, -1));
    out.midiProgramChangeTxChannel =
        checked(in.midiProgramChangeTxChannel, "src->midiProgramChangeTxChannel", between(-1, 15, -1));
    out.midiOutPortCfg = checked(in.midiOutPortCfg, "src->midiOutPortCfg", between(0, 2, 0));
    out.midiThruPortCfg = checked(in.midiThruPortCfg, "src->midiThruPortCfg", between(0, 2, 0));
    out.midiInputFilter = checked(in.midiInputFilter, "src->midiInputFilter", between(0, 3, 3));
    out.midiOutputFilter = checked(in.midiOutputFilter, "src->midiOutputFilter", between(0, 3, 1));
    out.midiEncoderOutputType = checked(in.midiEncoderOutputType, "src->midiEncoderOutputType", between(0, 1, 0));
    out.midiSyncIn = checked(in.midiSyncIn, "src->midiSyncIn", between(0, 1, 1));
    out.midiSyncOut = checked(in.midiSyncOut, "src->midiSyncOut", between(0, 1, 0));
    out.midiTransportIn = checked(in.midiTransportIn, "src->midiTransportIn", between(0, 1, 1));
    out.midiTransportOut = checked(in.midiTransportOut, "src->midiTransportOut", between(0, 1, 0));
    out.midiProgramChangeIn = checked(in.midiProgramChangeIn, "src->midiProgramChangeIn", between(0, 1, 0));
    out.midiProgramChangeOut = checked(in.midiProgramChangeOut, "src->midiProgramChangeOut", between(0, 1, 0));
    out.midiNoteInputEnabled = checked(in.midiNoteInputEnabled, "src->midiNoteInputEnabled", between(0, 1, 1));
    out.midiParamInputEnabled = checked(in.midiParamInputEnabled, "src->midiParamInputEnabled", between(0, 1, 1));
    out.midiNoteOutputConf = checked(in.midiNoteOutputConf, "src->midiNoteOutputConf", between(0, 2, 1));
    out.midiEncoderOutputConf = checked(in.midiEncoderOutputConf, "src->midiEncoderOutputConf", between(0, 2, 1));
    out.midiMuteOutputConf = checked(in.midiMuteOutputConf, "src->midiMuteOutputConf", between(0, 2, 1));
    out.midiOutputToTrkChannel = checked(in.midiOutputToTrkChannel, "src->midiOutputToTrkChannel", between(0, 1, 0));
    out.quantizedLiveRecord = checked(in.quantizedLiveRecord, "src->quantizedLiveRecord", between(0, 1, 0));
    out.stepRecordMode = checked(in.stepRecordMode, "src->stepRecordMode", between(0, 1, 0));
    // Two settings share this byte, one in each half. 0x12 gives 1 for the high half and 2 for the
    // low half. The byte is signed, so with the top bit set the shift gives a negative number:
    // 0x83 gives -8, which falls back to 0.
    const int8_t outputMode = in.pre_post_and_internal_output_mode;
    out.outputModeHigh = checked(static_cast<int8_t>(outputMode >> 4),
                                 "src->pre_post_and_internal_output_mode >> 4", between(0, 1, 0));
    // Masking leaves 0..15, which cannot be negative, so only the upper bound is tested.
    out.outputModeLow = checked(outputMode & 15, "src->pre_post_and_internal_output_mode & 15", atMost(2, 1));
    out.usb_cc_mode_in = in.usb_cc_mode_in;
    out.usb_cc_mode_out = in.usb_cc_mode_out;
    out.usb_to_main_volume = checked(in.usb_to_main_volume, "src->usb_to_main_volume", between(0, 3, 0));
    // The project's own mute masks fall back to 0, no bits set, where those of a kit fall back to
    // -1.
    out.track_mute_from_main_mask =
        checked(in.track_mute_from_main_mask, "src->track_mute_from_main_mask", atLeast(0, 0));
    out.track_mute_from_fx_mask =
        checked(in.track_mute_from_fx_mask, "src->track_mute_from_fx_mask", between(0, 16383, 0));
    out.dual_mono = checked(in.dual_mono, "src->dual_mono", between(0, 1, 1));

    // The whole record is copied first and the checked fields are then written over it. The order
    // matters: copying last would bring the unchecked values back.
    const levelsStorage_t levels = in.levels;
    out.levels = levels;
    out.levels.globalLevels = static_cast<int16_t>(checked(levels.globalLevels, "src->globalLevels", between(0, 255, 0)));
    for (size_t t = 0; t < 13; ++t)
        out.levels.trackLevel[t] =
            static_cast<int16_t>(checked(levels.trackLevel[t], "src->trackLevel[i]", between(0, 32512, 25600)));
    return true;
}

// The machine type is stored as given, without a range check, and also decides which parameter
// each slot stands for, so the same slot can get a different default on another machine.
void fillDefaultSound(sound_t* sound, int machineType)
{
    if (sound == nullptr)
        return;
    auto& out = *sound;
    out.tags = 0;
    std::memset(out.name, 0, sizeof out.name);
    out.machineType = static_cast<int8_t>(machineType);
    out.velocityVolMode = 2;
    out.filterKeyTracking = 0;
    out.transposable = 1;
    out.pitchbend_depth = 2;
    out.transpose = 0;
    for (int s = 0; s < kRecordSlots; ++s)
    {
        int logicalId = serializer::logicalIdOfSoundSlot(s, machineType);
        // These machines take their amp parameter from the neighbouring row.
        if (logicalId == 84 && (machineType == 4 || machineType == 5 || machineType == 20 || machineType == 37))
            logicalId = 83;
        // A slot without a parameter has logical id 0 and is set to 0 directly, without asking for
        // the default of the fall-back row.
        out.slots[s] = logicalId == 0 ? 0 : static_cast<int16_t>(serializer::defaultValueOf(logicalId));
    }
    for (auto& group : out.modulation)
        for (auto& slot : group)
            slot = {};
    out.playMode = 2;
    out.mono_note_priority = 0;
    out.portamentoAmount = 100;
    out.portamentoType = 0;
    out.portamentoStyle = 0;
    out.portamentoSlope = 0;
    out.portamentoGating = 0;
}

// Needs no machine type, as the FX track's slots have one fixed meaning each.
void fillDefaultFxParams(fxParams_t* fx)
{
    if (fx == nullptr)
        return;
    for (int s = 0; s < kRecordSlots; ++s)
    {
        const int logicalId = serializer::logicalIdOfFxSlot(s);
        fx->slots[s] = logicalId == 0 ? 0 : static_cast<int16_t>(serializer::defaultValueOf(logicalId));
    }
}

void fillDefaultTrackMidi(trackMidiSetup_t* setup)
{
    if (setup == nullptr)
        return;
    *setup = {};
    // The record was cleared as a whole just before, so members outside the slots, such as extra,
    // do not keep values from an earlier kit.
    for (int s = 0; s < kRecordSlots; ++s)
    {
        const int logicalId = serializer::logicalIdOfMidiSetupSlot(s);
        setup->slots[s] = logicalId == 0 ? 0 : static_cast<int16_t>(serializer::defaultValueOf(logicalId));
    }
}
} // namespace linqora::pembrak
