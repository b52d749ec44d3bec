/*
 * Turns stored sounds, effect setups, kits and project settings into the structures the model
 * works with, and fills sounds, effects and MIDI tracks with defaults. Stored value arrays are
 * ordered by position and live ones by slot, so constant tables carry each value, and the LFO
 * destinations held among the values, from one order to the other. Most other numbers go through
 * checkedAs with a range and a replacement. readKit checks the kit's version, then hands each part
 * to its own reader, and puts a default in place of a sound, effect block or MIDI track whose
 * version is turned down.
 */
#include "models/marrowin/model/data/Serializer.h"

#include "foundation/StorageChecks.h"

#include <cstring>
#include <limits>

namespace linqora::marrowin
{
using namespace Marrowin;
using foundation::checkedAs;
using foundation::readStoredName;
using foundation::atReadersVersion;
using foundation::reportWrongVersion;

// Positions 1..16 alternate between LFO 1 (slots 1..8) and LFO 2 (9..16).
const std::array<uint8_t, kSoundPositions> soundPositionSlots = {
    0,  1,  9,  2,  10, 3,  11, 4,  12, 5,  13, 6,  14, 7,  15, 8,  16,             // 0..16
    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, // 17..36
    37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,                             // 37..49
    54, 55, 56, 57, 58, 59, 60, 61, 62, 63,                                         // 50..59
    66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76,                                     // 60..70
    78, 77, 50, 51, 52, 53, 64, 65,                                                 // 71..78
};

// The 37 entries cover slot 0 and slots 17..51. Positions 0 and 8 both name slot 0, so this table
// has no one-to-one inverse. The tail is not in running order: position 24 goes to slot 51, 26 to
// slot 41, 27 to slot 40, 35 to slot 50 and 36 to slot 49.
const std::array<uint8_t, kFxPositions> fxPositionSlots = {
    0,  17, 18, 19, 20, 21, 22, 23,                                 // 0..7
    0,  24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, // 8..23
    51, 39, 41, 40, 42, 43, 44, 45, 46, 47, 48, 50, 49,             // 24..36
};

// Positions 1..16 interleave the two LFOs exactly as in soundPositionSlots; from 17 up, position
// and slot are the same number. Each of the slots 0..40 appears once.
const std::array<uint8_t, kMidiPositions> midiPositionSlots = {
    0,  1,  9,  2,  10, 3,  11, 4,  12, 5,  13, 6,  14, 7,  15, 8,  16, // 0..16
    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,     // 17..32
    33, 34, 35, 36, 37, 38, 39, 40,                                     // 33..40
};

namespace
{
// Stands for an open upper end in a range check: no int64_t is larger, so only the minimum can
// turn a value down. Where the checked value is an int8_t, its type already stops it at 127.
constexpr int64_t kNoMaximum = std::numeric_limits<int64_t>::max();
constexpr int kMaximumLevel = 0x7F00;
// 100 in 8.8 fixed point, where the maximum above is 127.
constexpr int kDefaultLevel = 0x6400;
// The LFO 1 and LFO 2 destination slots, whose values hold a stored
// position in their high byte.
constexpr int kLfoDestinationSlots[2] = {4, 12};
// Filled from stored position 50, which soundPositionSlots sends to slot 54.
constexpr int kFilterTypeSlot = 54;
// The first value past the filter types, whose high bytes run 0..3. 0x03FF is therefore still
// accepted, and kLastFilterType is what replaces anything from 0x0400 up.
constexpr int kFilterTypeLimit = 0x400;
constexpr int kLastFilterType = 0x300;

// Look-up shared by the sound and MIDI tables. A position outside the table gives 0, the same
// answer as position 0, so a caller cannot tell the two apart. The bound comes from the table
// passed in: position 50 is slot 54 for a sound but 0 for a MIDI track, whose table ends at 40.
template <size_t N>
int slotOf(const std::array<uint8_t, N>& table, int position)
{
    if (position < 0 || static_cast<size_t>(position) >= N)
        return 0;
    return table[static_cast<size_t>(position)];
}

// A stored LFO destination: the position in its high byte, as slot x 256.
template <size_t N>
void translateLfoDestinations(int16_t* values, const std::array<uint8_t, N>& table)
{
    // The values must already be in slot order, and this may run only once on them. Stored 0x0200
    // is position 2, which is slot 9 in the sound and MIDI tables, so it becomes 0x0900; a second
    // pass would read that as position 9 and give slot 5. The low byte is dropped, and a negative
    // value shifts to a negative position and ends as 0.
    for (int slot : kLfoDestinationSlots)
        values[slot] = static_cast<int16_t>(slotOf(table, values[slot] >> 8) * 256);
}

// An assignment's amount copied and its stored destination as a slot; the
// destination byte is signed, so 0x80..0xFF name no position either.
template <typename Stored, typename Host>
void readAssignment(Host& destination, const Stored& stored)
{
    destination.amount = static_cast<int16_t>(stored.amount);
    // The sound table serves every caller: a sound's modulation, the macro targets and the track
    // modulation pairs. A stored 8, for instance, becomes slot 12.
    destination.destination =
        static_cast<decltype(destination.destination)>(slotOfSoundPosition(static_cast<int8_t>(stored.destination)));
}

// Unlike the sound and effect readers this one returns nothing: it handles a wrong version itself
// by writing a default track, so readKit needs no fall-back around the call.
void readMidiTrack(midiTrack_t* d, const midiTrackStorage_t& s, const SlotDefaults& defaults)
{
    if (s.version != kMidiTrackBlockVersion)
    {
        // The unit's own text for this case names the effect reader.
        reportWrongVersion("readFxParams", s.version);
        Serializer::makeDefaultMidiTrack(d, defaults);
        return;
    }
    // The table reaches only slots 0..40, so the clearing is what gives the higher slots a defined
    // value.
    std::memset(d->values, 0, sizeof d->values);
    for (int position = 0; position < kMidiPositions; ++position)
        d->values[midiPositionSlots[static_cast<size_t>(position)]] = static_cast<int16_t>(s.values[position]);
    // Has to follow the loop, since it finds the destinations by slot (4 and 12). It uses the MIDI
    // table because a track's destinations are positions in the track's own order.
    translateLfoDestinations(d->values, midiPositionSlots);
    d->extra = s.extra;
}

// Fields are checked one at a time with 0 as the replacement throughout, so one value out of range
// does not cost the track its other settings.
void readVoiceConfig(voiceConfig_t& d, const LqAsyncKitVoiceConfigData& s)
{
    d.voiceSteal = checkedAs<int8_t>(s.voiceSteal, "src->voiceSteal", 0, 3, 0);
    for (int t = 0; t < kTracks; ++t)
    {
        const voicePerTrackStorage_t track = s.voicePerTrack[t];
        voicePerTrack_t& out = d.voicePerTrack[t];
        out.lockedVoices = checkedAs<int8_t>(track.lockedVoices, "src->voicePerTrack[i].lockedVoices", 0, 8, 0);
        out.unison = checkedAs<int8_t>(track.unison, "src->voicePerTrack[i].unison", 0, 7, 0);
        out.unisonSpread =
            checkedAs<int8_t>(track.unisonSpread, "src->voicePerTrack[i].unisonSpread", 0, kNoMaximum, 0);
        out.layer = checkedAs<int8_t>(track.layer, "src->voicePerTrack[i].layer", 0, 15, 0);
        out.voice_reuse = checkedAs<int8_t>(track.voice_reuse, "src->voicePerTrack[i].voice_reuse", 0, 1, 0);
    }
}

// Settings and names are copied byte for byte with the destination's size as the length, so the
// stored fields must be at least as long as the live ones. Nothing here checks their content or
// adds a terminator to a name; only the target destinations are translated.
void readMacros(macros_t& d, const macroBlockStorage_t& s)
{
    std::memcpy(d.settings, s.settings, sizeof d.settings);
    for (int m = 0; m < kMacros; ++m)
    {
        const macroStorage_t macro = s.macros[m];
        std::memcpy(d.macros[m].name, macro.name, sizeof d.macros[m].name);
        d.macros[m].setting = macro.setting;
        for (int k = 0; k < kMacroTargets; ++k)
            readAssignment(d.macros[m].targets[k], macro.targets[k]);
    }
}

// Source and destination have the same type, so this is a checked copy rather than a conversion.
// What the eight parameter bytes mean depends on the function, which is why that field is settled
// first.
void readMultiMapEntry(multiMapEntryStorage_t& d, const multiMapEntryStorage_t& s)
{
    d.carried = s.carried;
    d.rangeLen = checkedAs<int8_t>(s.rangeLen, "src->multiMapEntries[id][i].rangeLen", 0, kNoMaximum, 0);
    d.function = checkedAs<int8_t>(s.function, "src->multiMapEntries[id][i].function", 0, 3, 0);
    // A signed view of the bytes, so that 0xFF reads as -1 and passes the checks whose minimum is
    // -1.
    int8_t p[8];
    std::memcpy(p, s.params, sizeof p);
    // Switches on the checked function, not the stored one: a function replaced by 0 takes the
    // default branch and loses its parameters. Bytes a branch does not check, such as p[2] to p[7]
    // in case 1, are carried over as stored.
    switch (d.function)
    {
        case 1:
            // The replacement 255 has the bit pattern of -1 in an int8_t, the lowest value allowed
            // here. The other checks with a minimum of -1 and a replacement of 255 work the same
            // way.
            p[0] = checkedAs<int8_t>(p[0], "src->multiMapEntries[id][i].patternStartParams.pattern", -1, kNoMaximum,
                                     255);
            p[1] = checkedAs<int8_t>(p[1], "src->multiMapEntries[id][i].patternStartParams.patternIncrement", -16,
                                     16, 0);
            break;
        case 2:
            p[0] = checkedAs<int8_t>(p[0], "src->multiMapEntries[id][i].noteTrigIntParams.track", -1, 7, 255);
            p[1] = checkedAs<int8_t>(p[1], "src->multiMapEntries[id][i].noteTrigIntParams.note", 0, kNoMaximum, 64);
            p[2] = checkedAs<int8_t>(p[2], "src->multiMapEntries[id][i].noteTrigIntParams.noteIncrement", -12, 12, 1);
            p[3] = checkedAs<int8_t>(p[3], "src->multiMapEntries[id][i].noteTrigIntParams.soundSlot", -1, kNoMaximum,
                                     255);
            p[4] = checkedAs<int8_t>(p[4], "src->multiMapEntries[id][i].noteTrigIntParams.soundSlotIncrementNote",
                                     -32, 32, 0);
            // Byte 6 is checked ahead of byte 5. Each check touches only its own byte, so the
            // stored result does not depend on this order, but the index must stay with its field
            // name.
            p[6] = checkedAs<int8_t>(p[6], "src->multiMapEntries[id][i].noteTrigIntParams.soundSlotIncrementVel",
                                     -32, 32, 0);
            p[5] = checkedAs<int8_t>(p[5], "src->multiMapEntries[id][i].noteTrigIntParams.fixedVelocity", 0,
                                     kNoMaximum, 0);
            break;
        case 3:
            p[0] = checkedAs<int8_t>(p[0], "src->multiMapEntries[id][i].noteTrigExtParams.channel", -1, 15, 255);
            p[1] = checkedAs<int8_t>(p[1], "src->multiMapEntries[id][i].noteTrigExtParams.note", 0, kNoMaximum, 64);
            p[2] = checkedAs<int8_t>(p[2], "src->multiMapEntries[id][i].noteTrigExtParams.noteIncrement", -12, 12, 1);
            p[3] = checkedAs<int8_t>(p[3], "src->multiMapEntries[id][i].noteTrigExtParams.fixedVelocity", 0,
                                     kNoMaximum, 0);
            break;
        // Only function 0 arrives here, as the check above keeps it within 0..3. Its parameters
        // are zeroed, so leftovers in storage do not reach the live entry.
        default:
            std::memset(p, 0, sizeof p);
            break;
    }
    std::memcpy(d.params, p, sizeof p);
}

// Like the multi map entries, a checked copy between two objects of one type. The controller
// numbers allow -1, while the controller values start at 0.
void readMidiExtSettings(midiExtSettingsStorage_t& d, const midiExtSettingsStorage_t& s)
{
    d.channel = checkedAs<int8_t>(s.channel, "src->midiExtSettings[i].channel", -1, 15, 15);
    d.octave = checkedAs<int8_t>(s.octave, "src->midiExtSettings[i].octave", 0, 8, 4);
    for (int j = 0; j < kMidiExtControls; ++j)
        d.ccParams[j] = checkedAs<int8_t>(s.ccParams[j], "src->midiExtSettings[i].ccParams[j]", -1, kNoMaximum, 255);
    for (int j = 0; j < kMidiExtControls; ++j)
        d.ccValues[j] = checkedAs<int8_t>(s.ccValues[j], "src->midiExtSettings[i].ccValues[j]", 0, kNoMaximum, 0);
    d.keyboardOutputConf =
        checkedAs<int8_t>(s.keyboardOutputConf, "src->midiExtSettings[i].keyboardOutputConf", 0, 2, 2);
    d.userKnobsOutputConf =
        checkedAs<int8_t>(s.userKnobsOutputConf, "src->midiExtSettings[i].userKnobsOutputConf", 0, 2, 2);
    d.dataKnobsOutputConf =
        checkedAs<int8_t>(s.dataKnobsOutputConf, "src->midiExtSettings[i].dataKnobsOutputConf", 0, 2, 0);
    d.mwpbOutputConf = checkedAs<int8_t>(s.mwpbOutputConf, "src->midiExtSettings[i].mwpbOutputConf", 0, 2, 2);
    d.transportOutputConf =
        checkedAs<int8_t>(s.transportOutputConf, "src->midiExtSettings[i].transportOutputConf", 0, 2, 0);
}

// The pairs go through readAssignment, so an unknown destination becomes slot 0 without a range
// check here; the track numbers are limited to 0..7.
void readTrackModulation(trackModulation_t& d, const trackModulationStorage_t& s)
{
    for (int k = 0; k < kTrackModulationPairs; ++k)
        readAssignment(d.pairs[k], s.pairs[k]);
    for (int k = 0; k < kTrackModulationPairs; ++k)
        d.tracks[k] = checkedAs<int8_t>(s.tracks[k], "src->tracks[i]", 0, 7, 0);
}

void readGlobalLevels(globalLevels_t& d, const globalLevelsStorage_t& s)
{
    // The cast keeps only the low byte, read as signed, before the range is applied: 0x80 becomes
    // -128 and falls below the minimum, and 0x40 is 64, one past the maximum.
    d.globalLevels = checkedAs<int32_t>(static_cast<int8_t>(s.globalLevels), "src->globalLevels", 0, 63, 0);
    for (int t = 0; t < kTracks; ++t)
        d.trackLevel[t] = checkedAs<int16_t>(s.trackLevel[t], "src->trackLevel[i]", 0, kMaximumLevel, kDefaultLevel);
    // Taken over without a range check, unlike the track levels above.
    for (int v = 0; v < kGlobalEffectLevels; ++v)
        d.effectLevels[v] = static_cast<int16_t>(s.effectLevels[v]);
}
} // namespace

// Public form of the sound look-up, with the same rule that a position outside the table gives 0.
int slotOfSoundPosition(int position)
{
    return slotOf(soundPositionSlots, position);
}

// The inverse of slotOfSoundPosition: slot 9 gives position 2. It works because soundPositionSlots
// names each slot 0..78 exactly once; if an edit repeated a slot, the later position would win and
// the slot left out would answer 0.
int soundPositionOfSlot(int slot)
{
    // Built on the first call and constant afterwards. The language makes the initialisation of a
    // local static safe when several threads arrive together.
    static const auto positions = [] {
        std::array<uint8_t, kSlots> table{};
        for (size_t position = 0; position < soundPositionSlots.size(); ++position)
            table[soundPositionSlots[position]] = static_cast<uint8_t>(position);
        return table;
    }();
    // The cast to unsigned turns a negative slot into a large number, so one comparison covers
    // both ends and gives 0.
    return static_cast<unsigned>(slot) < positions.size() ? positions[static_cast<size_t>(slot)] : 0;
}

int slotOfMidiPosition(int position)
{
    return slotOf(midiPositionSlots, position);
}

// Returns false for a null pointer or a version that is turned down, in both cases before anything
// is written to the destination. Once past the version check it succeeds: single values out of
// range are replaced and do not fail the sound.
bool Serializer::readSound(sound_t* d, const soundStorage_v6_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (! atReadersVersion("readSound", s->version, kCurrentSoundVersion))
        return false;

    d->tags = s->tags;
    readStoredName(d->name, s->name);
    std::memset(d->values, 0, sizeof d->values);
    for (int position = 0; position < kSoundPositions; ++position)
        d->values[soundPositionSlots[static_cast<size_t>(position)]] = static_cast<int16_t>(s->values[position]);
    // Must come after the loop has put the destinations into slots 4 and 12, and uses the sound
    // table because they name sound positions.
    translateLfoDestinations(d->values, soundPositionSlots);
    // The unsigned comparison catches negative values too: -1 is 0xFFFF and becomes 0x0300, as
    // does 0x0500, while 0x0380 is kept with its low byte.
    if (static_cast<uint16_t>(d->values[kFilterTypeSlot]) >= kFilterTypeLimit)
        d->values[kFilterTypeSlot] = kLastFilterType;

    d->velocityVolMode = checkedAs<int8_t>(s->velocityVolMode, "src->velocityVolMode", 0, 3, 2);
    d->envResetMask = checkedAs<int8_t>(s->envResetMask, "src->envResetMask", 0, 3, 0);

    for (int g = 0; g < kModulationGroups; ++g)
        for (int k = 0; k < kAssignmentsPerGroup; ++k)
            readAssignment(d->modulation[g][k], s->modulation[g][k]);
    // Not taken from storage; a freshly read sound starts with 0 here.
    d->modulationWord = 0;

    d->defaultArpMode = checkedAs<int8_t>(s->defaultArpMode, "src->defaultArpMode", 0, 4, 0);
    d->defaultArpSpeed = checkedAs<int8_t>(s->defaultArpSpeed, "src->defaultArpSpeed", 0, 17, 9);
    d->defaultArpRange = checkedAs<int8_t>(s->defaultArpRange, "src->defaultArpRange", 0, 7, 0);
    d->defaultArpNoteLen = checkedAs<int8_t>(s->defaultArpNoteLen, "src->defaultArpNoteLen", 0, kNoMaximum, 14);
    d->arpPatternLength = checkedAs<int8_t>(s->arpPatternLength, "src->arpPattern.length", 0, 15, 15);
    d->arpPatternMask = s->arpPatternMask;
    std::memcpy(d->arpPatternNotes, s->arpPatternNotes, sizeof d->arpPatternNotes);

    d->keyScalingA = checkedAs<int8_t>(s->keyScalingA, "src->keyScalingA", 0, kNoMaximum, 0);
    d->keyScalingB1 = checkedAs<int8_t>(s->keyScalingB1, "src->keyScalingB1", 0, kNoMaximum, 0);
    d->keyScalingB2 = checkedAs<int8_t>(s->keyScalingB2, "src->keyScalingB2", 0, kNoMaximum, 0);
    d->filterKeytracking1 = checkedAs<int8_t>(s->filterKeytracking1, "src->filterKeytracking1", 0, 100, 0);
    d->filterKeytracking2 = checkedAs<int8_t>(s->filterKeytracking2, "src->filterKeytracking2", 0, 100, 0);
    d->pitchbend_depth = checkedAs<int8_t>(s->pitchbend_depth, "src->pitchbend_depth", 0, 60, 2);
    d->transpose = s->transpose;

    d->playMode = checkedAs<int32_t>(s->playMode, "src->playMode", 0, 3, 0);
    d->mono_note_priority = checkedAs<int32_t>(s->mono_note_priority, "src->mono_note_priority", 0, 2, 0);
    d->portamentoAmount = checkedAs<int8_t>(s->portamentoAmount, "src->portamentoAmount", 0, 100, 100);
    d->portamentoType = checkedAs<int32_t>(s->portamentoType, "src->portamentoType", 0, 2, 0);
    d->portamentoStyle = checkedAs<int32_t>(s->portamentoStyle, "src->portamentoStyle", 0, 1, 0);
    d->portamentoSlope = checkedAs<int32_t>(s->portamentoSlope, "src->portamentoSlope", 0, 1, 1);
    d->portamentoGating = checkedAs<int32_t>(s->portamentoGating, "src->portamentoGating", 0, 1, 0);
    return true;
}

// Writes only the slots that fxPositionSlots names, 0 and 17..51, and leaves the others as the
// caller had them. As in readSound, a false result means the destination was not touched.
bool Serializer::readFxParams(fx_t* d, const fxSetupStorage_v2_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (! atReadersVersion("readFxParams", s->version, kCurrentFxVersion))
        return false;
    // In position order: position 8 lands on slot 0 after position 0.
    for (int position = 0; position < kFxPositions; ++position)
        d->values[fxPositionSlots[static_cast<size_t>(position)]] = static_cast<int16_t>(s->values[position]);
    return true;
}

// False means a null pointer or a kit version turned down, with the destination untouched. After
// that point the kit is always completed: a sound or effect block that cannot be read is replaced
// by a default, and the remaining parts are still read.
bool Serializer::readKit(kit_t* d, const kitStorage_v11_t* s, const SlotDefaults& defaults)
{
    if (d == nullptr || s == nullptr)
        return false;
    const kitHeaderStorage_t header = s->header;
    if (! atReadersVersion("readKit", header.version, kCurrentKitVersion))
        return false;

    readStoredName(d->name, header.name);
    for (int t = 0; t < kTracks; ++t)
        d->trackLevel[t] =
            checkedAs<int16_t>(header.trackLevel[t], "src->trackLevel[i]", 0, kMaximumLevel, kDefaultLevel);
    for (int t = 0; t < kTracks; ++t)
    {
        // Copied out: the kit's sounds sit at offsets of no alignment.
        const soundStorage_v6_t sound = s->sounds[t];
        // Both pointers are valid here, so readSound can only fail on the version. As it has then
        // written nothing, the default fills the whole sound.
        if (! readSound(&d->sounds[t], &sound))
            makeDefaultSound(&d->sounds[t], defaults);
    }
    // Copied to a local for the same reason as the sounds above.
    const fxSetupStorage_v2_t fx = s->fx;
    if (! readFxParams(&d->fx, &fx))
        makeDefaultFx(&d->fx, defaults);
    for (int t = 0; t < kTracks; ++t)
        readMidiTrack(&d->midiTracks[t], s->midiTracks[t], defaults);
    readVoiceConfig(d->voiceConfig, s->voiceConfig);
    // Both masks allow -1 in a kit and fall back to it, whereas readSettings limits the fields of
    // the same names to 0 and up and falls back to 0.
    d->track_mute_from_main_mask =
        checkedAs<int16_t>(s->track_mute_from_main_mask, "src->track_mute_from_main_mask", -1, 127, -1);
    d->track_mute_from_fx_mask =
        checkedAs<int16_t>(s->track_mute_from_fx_mask, "src->track_mute_from_fx_mask", -1, 63, -1);
    readMacros(d->macros, s->macros);
    return true;
}

// Reads the project settings field by field, each with its own range and replacement, so one bad
// field does not reject the project. Only a null pointer or a version turned down gives false,
// before the first write.
bool Serializer::readSettings(settings_t* d, const projectSettingsStorage_v7_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (! atReadersVersion("readSettings", s->version, kSettingsVersion))
        return false;
    // Fixes the target type to int32_t and widens each stored value to int64_t, so the ranges are
    // compared without narrowing the value first.
    const auto field = [](int64_t value, const char* name, int64_t minimum, int64_t maximum, int64_t replacement) {
        return checkedAs<int32_t>(value, name, minimum, maximum, replacement);
    };
    d->globalTempo = field(s->globalTempo, "src->globalTempo", 3600, 36000, 14400);
    d->patternTempoEnabled = field(s->patternTempoEnabled, "src->patternTempoEnabled", 0, 1, 1);
    d->activeTrack = field(s->activeTrack, "src->activeTrack", 0, 7, 0);
    d->activeParamPage = field(s->activeParamPage, "src->activeParamPage", 0, 10, 0);
    d->activeScalePage = field(s->activeScalePage, "src->activeScalePage", 0, 3, 0);
    d->activeBank = field(s->activeBank, "src->activeBank", 0, 7, 0);
    d->activePattern = field(s->activePattern, "src->activePattern", 0, kNoMaximum, 0);
    // The mute mask is taken as stored, without a range check, while the solo mask is not read at
    // all: loaded settings start with no solo bit set.
    d->trackMuteMask = s->trackMuteMask;
    d->trackSoloMask = 0;
    d->activeSong = field(s->activeSong, "src->activeSong", 0, 15, 0);
    d->songMode = field(s->songMode, "src->songMode", 0, 2, 0);
    d->midiTurboSpeed = field(s->midiTurboSpeed, "src->midiTurboSpeed", 0, 11, 0);
    d->clickEnabled = field(s->clickEnabled, "src->clickEnabled", 0, 1, 0);
    d->clickNumerator = field(s->clickNumerator, "src->clickNumerator", 0, 15, 3);
    d->clickDenominator = field(s->clickDenominator, "src->clickDenominator", 0, 4, 2);
    d->clickPreroll = field(s->clickPreroll, "src->clickPreroll", 0, 16, 0);
    d->clickVolume = field(s->clickVolume, "src->clickVolume", 0, kNoMaximum, 64);
    d->clickTonalEnabled = field(s->clickTonalEnabled, "src->clickTonalEnabled", 0, 1, 0);
    d->clickPitch = field(s->clickPitch, "src->clickPitch", 0, kNoMaximum, 64);
    d->midiFxChannel = field(s->midiFxChannel, "src->midiFxChannel", -1, 15, 8);
    d->midiAutoChannel = field(s->midiAutoChannel, "src->midiAutoChannel", -1, 15, 9);
    // The replacement is the entry's own index, so entry 5 falls back to channel value 5 and the
    // fall-backs stay distinct.
    for (int i = 0; i < kMidiChannels; ++i)
        d->midiChannel[i] = field(s->midiChannel[i], "src->midiChannel[i]", -1, 15, i);
    d->midiProgramChangeRxChannel =
        field(s->midiProgramChangeRxChannel, "src->midiProgramChangeRxChannel", -1, 15, -1);
    d->midiProgramChangeTxChannel =
        field(s->midiProgramChangeTxChannel, "src->midiProgramChangeTxChannel", -1, 15, -1);
    d->midiChannel_MultiMap = field(s->midiChannel_MultiMap, "src->midiChannel_MultiMap", -1, 15, -1);
    d->midiOutPortCfg = field(s->midiOutPortCfg, "src->midiOutPortCfg", 0, 2, 0);
    d->midiThruPortCfg = field(s->midiThruPortCfg, "src->midiThruPortCfg", 0, 2, 0);
    d->midiInputFilter = field(s->midiInputFilter, "src->midiInputFilter", 0, 3, 3);
    d->midiOutputFilter = field(s->midiOutputFilter, "src->midiOutputFilter", 0, 3, 1);
    d->midiEncoderOutputType = field(s->midiEncoderOutputType, "src->midiEncoderOutputType", 0, 1, 0);
    d->midiSyncIn = field(s->midiSyncIn, "src->midiSyncIn", 0, 1, 1);
    d->midiSyncOut = field(s->midiSyncOut, "src->midiSyncOut", 0, 1, 0);
    d->midiTransportIn = field(s->midiTransportIn, "src->midiTransportIn", 0, 1, 1);
    d->midiTransportOut = field(s->midiTransportOut, "src->midiTransportOut", 0, 1, 0);
    d->midiProgramChangeIn = field(s->midiProgramChangeIn, "src->midiProgramChangeIn", 0, 1, 0);
    d->midiProgramChangeOut = field(s->midiProgramChangeOut, "src->midiProgramChangeOut", 0, 1, 0);
    d->midiNoteInputEnabled = field(s->midiNoteInputEnabled, "src->midiNoteInputEnabled", 0, 1, 1);
    d->midiParamInputEnabled = field(s->midiParamInputEnabled, "src->midiParamInputEnabled", 0, 1, 1);
    d->midiNoteOutputConf = field(s->midiNoteOutputConf, "src->midiNoteOutputConf", 0, 2, 1);
    d->midiExtKbOutputConf = field(s->midiExtKbOutputConf, "src->midiExtKbOutputConf", 0, 2, 1);
    d->midiEncoderOutputConf = field(s->midiEncoderOutputConf, "src->midiEncoderOutputConf", 0, 2, 1);
    d->midiMuteOutputConf = field(s->midiMuteOutputConf, "src->midiMuteOutputConf", 0, 2, 1);
    d->midiAnalogOutputConf = field(s->midiAnalogOutputConf, "src->midiAnalogOutputConf", 0, 2, 1);
    d->midiOutputToTrkChannel = field(s->midiOutputToTrkChannel, "src->midiOutputToTrkChannel", 0, 1, 0);
    d->midiMode = field(s->midiMode, "src->midiMode", 0, 1, 0);
    // The replacement depends on the mode, 4 for midiMode 0 and 0 for midiMode 1. It reads the
    // checked value in the destination, so this line must stay below the one that sets midiMode.
    d->lastSelectedTrack = field(s->lastSelectedTrack, "src->lastSelectedTrack", 0, 7, d->midiMode == 0 ? 4 : 0);
    d->quantizedLiveRecord = field(s->quantizedLiveRecord, "src->quantizedLiveRecord", 0, 1, 0);
    d->stepRecordMode = field(s->stepRecordMode, "src->stepRecordMode", 0, 1, 0);
    d->internal_output_mode = field(s->internal_output_mode, "src->internal_output_mode", 0, 2, 1);
    d->track_mute_from_main_mask = field(s->track_mute_from_main_mask, "src->track_mute_from_main_mask", 0, 127, 0);
    d->track_mute_from_fx_mask = field(s->track_mute_from_fx_mask, "src->track_mute_from_fx_mask", 0, 63, 0);
    d->usb_to_main_volume = field(s->usb_to_main_volume, "src->usb_to_main_volume", 0, 3, 0);
    d->midiExtEnabled = field(s->midiExtEnabled, "src->midiExtEnabled", 0, 1, 0);
    d->midiExtSlot = field(s->midiExtSlot, "src->midiExtSlot", 0, 7, 0);

    for (int i = 0; i < kMidiExtSettings; ++i)
        readMidiExtSettings(d->midiExtSettings[i], s->midiExtSettings[i]);
    for (int id = 0; id < kMultiMaps; ++id)
        for (int i = 0; i < kMultiMapEntries; ++i)
            readMultiMapEntry(d->multiMapEntries[id][i], s->multiMapEntries[id][i]);

    d->multiMapSlot = field(s->multiMapSlot, "src->multiMapSlot", 0, 7, 0);
    d->multiMapOctave = field(s->multiMapOctave, "src->multiMapOctave", -4, 4, 0);
    d->multiMapEnabled = field(s->multiMapEnabled, "src->multiMapEnabled", 0, 1, 0);
    d->pitchModTarget = field(s->pitchModTarget, "src->pitchModTarget", 0, 1, 0);
    for (int i = 0; i < kTrackModulations; ++i)
        readTrackModulation(d->tracks[i], s->tracks[i]);
    d->masterTune = field(s->masterTune, "src->masterTune", 4000, 4999, 4400);
    readGlobalLevels(d->levels, s->levels);
    return true;
}

// Clears the whole structure first, so fields not set below, among them the name and the
// modulation assignments, end as 0. The memset needs sound_t to stay a plain, trivially copyable
// type.
void Serializer::makeDefaultSound(sound_t* sound, const SlotDefaults& defaults)
{
    if (sound == nullptr)
        return;
    std::memset(sound, 0, sizeof *sound);
    for (int slot = 0; slot < kSlots; ++slot)
        sound->values[slot] = defaults.soundDefault(slot);
    // These numbers, apart from the mask and the reserved field, match the replacements readSound
    // uses for the same fields; change them in both places.
    sound->velocityVolMode = 2;
    sound->pitchbend_depth = 2;
    sound->defaultArpSpeed = 9;
    sound->defaultArpNoteLen = 14;
    sound->arpPatternLength = 15;
    sound->arpPatternMask = 0xFFFF;
    sound->reserved = 1;
    sound->portamentoAmount = 100;
}

// Sets every slot, including those readFxParams never writes, so no clearing is needed beforehand.
void Serializer::makeDefaultFx(fx_t* fx, const SlotDefaults& defaults)
{
    if (fx == nullptr)
        return;
    for (int slot = 0; slot < kSlots; ++slot)
        fx->values[slot] = defaults.fxDefault(slot);
}

// Also the fall-back of readMidiTrack for a wrong version. The memset zeroes what lies outside the
// values, such as the extra field, and the loop then sets all slots, not only the 41 that storage
// holds.
void Serializer::makeDefaultMidiTrack(midiTrack_t* track, const SlotDefaults& defaults)
{
    if (track == nullptr)
        return;
    std::memset(track, 0, sizeof *track);
    for (int slot = 0; slot < kSlots; ++slot)
        track->values[slot] = defaults.midiDefault(slot);
}
} // namespace linqora::marrowin
