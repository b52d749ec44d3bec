/*
 * Turns the packed storage records of sounds, FX, kits, settings and global slots into the records
 * the program works with. Each reader refuses a null pointer or a record of another version before
 * it writes anything, then copies field by field and replaces an out-of-range value with a fixed
 * default and a printed warning. Parameters change from stored order to logical order on the way,
 * through the tables of ParameterMaps.h. A kit is read by the sound, FX and slot conversions
 * together, with defaults standing in for a refused sound or FX part. Only the performance and
 * scene slots have a way back to storage here.
 */
#include "models/torvasse/model/data/Serializer.h"

#include "foundation/DeviceNameFilter.h"
#include "foundation/ReportPrint.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/OrderTables.h"
#include "models/torvasse/model/data/ParameterMaps.h"

#include <algorithm>
#include <cstring>

namespace linqora::torvasse
{
using namespace Torvasse;

namespace
{
constexpr int kSoundLfoDestination = 36; // stored index of the sound's LFO destination
constexpr int kFxLfoDestination = 32;    // and of the FX track's
// This and the positions below are logical ones, valid after the reordering, unlike the two stored
// indexes above. Sounds and FX share position 4.
constexpr int kLfoDestinationPosition = 4;
constexpr int kSampleSlotPosition = 19;
constexpr int kFilterFrequencyPosition = 30;
constexpr int kFilterResonancePosition = 31;

// The value if it lies within its limits, else its replacement with one
// warning naming the field as the unit's firmware names it.
int checked(int value, int minimum, int maximum, int replacement, const char* name)
{
    // Both limits are valid values. The replacement is the caller's default and not the nearest
    // limit: a tempo of 40000 with the limits 3600 to 36000 becomes 14400.
    if (value > maximum)
    {
        foundation::printReport("WARNING: '%s' > max value %d\n", name, maximum);
        return replacement;
    }
    if (value < minimum)
    {
        foundation::printReport("WARNING: '%s' < min value %d\n", name, minimum);
        return replacement;
    }
    return value;
}

// For fields whose only limit is their minimum.
int checkedMinimum(int value, int minimum, int replacement, const char* name)
{
    if (value < minimum)
    {
        foundation::printReport("WARNING: '%s' < min value %d\n", name, minimum);
        return replacement;
    }
    return value;
}

// True means refuse, so callers must ask before they touch their destination. Only the exact
// version passes; neither older nor newer ones are adapted. A record still in the other byte order
// fails here too, as a 32-bit version 4 then reads as 0x04000000, or 67108864.
bool wrongVersion(const char* reader, uint32_t version, uint32_t expected)
{
    if (version == expected)
        return false;
    foundation::printReport("ERROR! Serializer::%s() Wrong version: %d\n", reader, static_cast<int>(version));
    return true;
}

// The destination holds 16 bytes and the fallback may not be longer than that. The fallback is
// used only when no usable character is left; a name stored as empty counts as converted and stays
// empty.
void convertName(char* destination, const char* stored, const char* fallback)
{
    // The fill has to come first, because the copies below write characters without a terminator.
    // A name of all 16 characters therefore ends without a zero byte.
    std::memset(destination, 0, 16);
    if (!convertDeviceName(destination, stored))
        std::memcpy(destination, fallback, std::strlen(fallback));
}

// A stored LFO destination holds a stored index in its high byte.
uint16_t lfoDestination(uint16_t stored, int (*map)(int))
{
    // The low byte is dropped. With a map that takes 5 to 9, a stored 0x0507 becomes 0x0900.
    return static_cast<uint16_t>(map(stored >> 8) << 8);
}

// A template because performance and scene records have entry arrays of their own types. The
// destination needs room for kAssignmentEntries slots.
template <typename Entries>
void convertEntries(SetupSlot* destination, const Entries& entries)
{
    for (int i = 0; i < kAssignmentEntries; ++i)
    {
        const assignmentStorage_t entry = entries[i];
        SetupSlot slot{};
        // The stored value moves to the high byte: 3 becomes 768 (0x0300) and -2 becomes -512
        // (0xFE00). writeEntries undoes this.
        slot.value = static_cast<int16_t>(entry.value * 256);
        slot.track = entry.track;
        slot.number = entry.number;
        // The track decides which table the parameter index belongs to, since sounds and the FX
        // track are ordered differently. A track beyond the FX track has no table, so its
        // parameter becomes 0.
        if (entry.track > kFxTrack)
            slot.parameter = 0;
        else if (entry.track == kFxTrack)
            slot.parameter = static_cast<uint8_t>(mapFxStorageIndex(entry.parameter));
        else
            slot.parameter = static_cast<uint8_t>(mapSoundStorageIndex(entry.parameter));
        destination[i] = slot;
    }
}

// The reverse of convertEntries, with the logical-to-stored maps. Both must choose the table by
// track in the same way, or a slot would come back with another parameter.
template <typename Entries>
void writeEntries(Entries& entries, const SetupSlot* source)
{
    for (int i = 0; i < kAssignmentEntries; ++i)
    {
        const SetupSlot slot = source[i];
        assignmentStorage_t entry{};
        // Shifting the unsigned bit pattern keeps the sign: -512 is 0xFE00, whose high byte 0xFE
        // reads as -2. The low byte is lost, so 0x0340 is stored as 3 and comes back as 0x0300.
        entry.value = static_cast<int8_t>(static_cast<uint16_t>(slot.value) >> 8);
        entry.track = slot.track;
        entry.number = slot.number;
        if (slot.track > kFxTrack)
            entry.parameter = 0;
        else if (slot.track == kFxTrack)
            entry.parameter = static_cast<int8_t>(mapFxLogicalIndex(slot.parameter));
        else
            entry.parameter = static_cast<int8_t>(mapSoundLogicalIndex(slot.parameter));
        entries[i] = entry;
    }
}

// Fills with 0xFF bytes because a zeroed slot would read as parameter 0 of track 0. It covers
// kSetupSlots slots, so the pointer must lead to a whole array and not to a single slot.
void clearSlots(SetupSlot* slots)
{
    if (slots != nullptr)
        std::memset(slots, 0xFF, sizeof(SetupSlot) * kSetupSlots);
}
} // namespace

// Built once on the first call and kept until the program ends, so the reference stays valid. The
// space at the end belongs to the set.
const std::string& getDeviceNameCharacterSet()
{
    static const std::string set{"ABCDEFGHIJKLMNOPQRSTUVWXYZ+-=&/#@?%$0123456789~ "};
    return set;
}

// Writes at most 16 characters and no terminator, so the caller must clear the destination first:
// "KICK" sets four bytes and leaves the fifth as it was. False means that nothing was written.
bool convertDeviceName(char* destination, const char* stored)
{
    if (destination == nullptr || stored == nullptr)
        return false;
    // An empty name is a valid result, kept apart from the false below for a name with no
    // character left after normalising.
    if (stored[0] == '\0')
    {
        destination[0] = '\0';
        return true;
    }
    const std::string name = foundation::normaliseDeviceName(stored, getDeviceNameCharacterSet());
    if (name.empty())
        return false;
    std::memcpy(destination, name.data(), std::min<size_t>(name.size(), 16));
    return true;
}

// Takes the content as layout v4 without asking; the overload it calls then checks the version
// word.
bool Serializer::readSound(SoundRecord* d, const soundStorageContainer_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    return readSound(d, &s->v4);
}

// A refusal leaves the destination as it was, which lets readKit put a default sound there
// instead.
bool Serializer::readSound(SoundRecord* d, const soundStorage_v4_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (wrongVersion("readSound", s->version, 4))
        return false;

    d->tags = s->tags;
    convertName(d->name, s->name, "SOUND");

    // Cleared first so that a logical position that no stored one maps to holds 0 and not a
    // leftover of the previous sound.
    for (int j = 0; j < kSoundParameters; ++j)
        d->parameters[j] = 0;
    for (int stored = 0; stored < kSoundStoredPositions; ++stored)
        d->parameters[soundStorageToLogical[static_cast<size_t>(stored)]] = s->values[stored];
    // Must follow the loop, which copies values unchanged. This value itself names a parameter by
    // its stored index, so it needs the translation as well as the new position.
    d->parameters[kLfoDestinationPosition] = lfoDestination(s->values[kSoundLfoDestination], mapSoundStorageIndex);

    // -1 is let through as a valid value; readKit later switches off a machine that its track
    // cannot play.
    d->machineType = static_cast<int8_t>(
        checked(s->setupParameters.machineType, -1, kLastMachine, 0, "src->setupParameters.machineType"));
    // Four two-bit fields share this byte, highest first: 0x9C is 10 01 11 00 and gives 2, 1, 3
    // and 0.
    const uint8_t flags = s->setupParameters.flags;
    d->velocityVolumeMode = static_cast<uint8_t>((flags >> 6) & 3);
    d->chromaticFlags = static_cast<uint8_t>((flags >> 4) & 3);
    d->legacyFxSend = static_cast<uint8_t>((flags >> 2) & 3);
    d->envelopeRestart = static_cast<uint8_t>(flags & 3);

    foundation::convertModulationSlots(d->velocityModulation, s->velocityModulation, soundStorageToLogical);
    // Relies on the parameters being in logical order by now. With sample slot 0 the stored
    // reference is ignored and the first word becomes 0xFFFFFFFF with three zero words, the same
    // mark that makeDefaultSound sets.
    SampleReference reference{};
    if (d->parameters[kSampleSlotPosition] != 0)
        for (size_t w = 0; w < 4; ++w)
            reference.words[w] = s->sampleReference[w];
    else
        reference.words[0] = 0xFFFFFFFFu;
    d->sampleReference = reference;
    foundation::convertModulationSlots(d->aftertouchModulation, s->aftertouchModulation, soundStorageToLogical);
    return true;
}

bool Serializer::readFxParams(FxRecord* d, const fxSetupStorageContainer_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    return readFxParams(d, &s->v0);
}

// Works like readSound with the FX tables: clear, reorder, then translate the LFO destination. A
// refusal leaves the destination untouched, and readKit then fills in the FX defaults.
bool Serializer::readFxParams(FxRecord* d, const fxSetupStorage_v0_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (wrongVersion("readFxParams", s->version, 0))
        return false;
    for (int j = 0; j < kFxParameters; ++j)
        d->values[j] = 0;
    for (int stored = 0; stored < kFxStoredPositions; ++stored)
        d->values[fxStorageToLogical[static_cast<size_t>(stored)]] = s->values[stored];
    d->values[kLfoDestinationPosition] = lfoDestination(s->values[kFxLfoDestination], mapFxStorageIndex);
    return true;
}

// There is no version check here, so the result is false only for a null pointer.
bool Serializer::convertPerformanceSlots(SetupSlot* destination, const perfParamStorage_v0_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    convertEntries(destination, source->entries);
    return true;
}

// Reads scene entries despite its name; readKit uses it for the kit's scene slots, and
// writeSceneSlots is its counterpart.
bool Serializer::convertKitSlots(SetupSlot* destination, const sceneStorage_v0_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    convertEntries(destination, source->entries);
    return true;
}

// Only the entries are written. Whatever else the destination record holds must be set by the
// caller.
bool Serializer::writePerformanceSlots(perfParamStorage_v0_t* destination, const SetupSlot* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    writeEntries(destination->entries, source);
    return true;
}

bool Serializer::writeSceneSlots(sceneStorage_v0_t* destination, const SetupSlot* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    writeEntries(destination->entries, source);
    return true;
}

void Serializer::clearPerformanceSlots(SetupSlot* slots)
{
    clearSlots(slots);
}

void Serializer::clearSceneSlots(SetupSlot* slots)
{
    clearSlots(slots);
}

// Values are copied without a check, parameters go from stored to logical index, and a track
// outside 0 to kFxTrack becomes 0.
bool Serializer::convertTrackEntries(TargetGroup* destination, const targetGroupStorage_t* source)
{
    if (destination == nullptr || source == nullptr)
        return false;
    // Built in a local first, so the destination is replaced in one assignment.
    TargetGroup group{};
    for (int i = 0; i < 4; ++i)
    {
        group.targets[i].value = source->targets[i].value;
        group.targets[i].parameter = static_cast<uint8_t>(mapSoundStorageIndex(source->targets[i].parameter));
    }
    for (int i = 0; i < 4; ++i)
        group.tracks[i] = static_cast<int8_t>(checked(source->tracks[i], 0, kFxTrack, 0, "src->tracks[i]"));
    *destination = group;
    return true;
}

// The track matters only for machine 8; for other machines the result depends on the machine
// alone.
void Serializer::makeDefaultSound(SoundRecord* sound, int track, int machine)
{
    if (sound == nullptr)
        return;
    sound->tags = 0;
    std::memset(sound->name, 0, sizeof sound->name);
    sound->machineType = static_cast<int8_t>(machine);
    sound->velocityVolumeMode = 1;
    sound->chromaticFlags = 3;
    sound->legacyFxSend = 0;

    // An unknown machine, -1 included, is not looked up in the machine table. Its machine
    // positions become 0, while the other positions still get their usual defaults.
    const bool known = machine >= 0 && machine <= kLastMachine;
    for (int l = 0; l < kSoundParameters; ++l)
    {
        const bool machineSlot = l >= kFirstMachinePosition && l < kFirstMachinePosition + kMachineSlots;
        int value = 0;
        if (!machineSlot)
            value = getSoundDefault(l);
        else if (known)
            value = getMachineDefault(machine, l - kFirstMachinePosition);
        sound->parameters[l] = static_cast<uint16_t>(value);
    }

    // The tom machine plays low, mid and high toms from one set of defaults.
    if (machine == 8)
    {
        // The sum is cut to 16 bits, so a shift below zero would wrap: 0x0100 less 0x0200 gives
        // 0xFF00. The offsets move only the high byte, 0x0600 by 6 steps.
        auto shift = [sound](int position, int by) {
            sound->parameters[position] = static_cast<uint16_t>(sound->parameters[position] + by);
        };
        // Track 7 is shifted one way and track 5 mostly the other; a tom on another track keeps
        // the common defaults. Position 15 changes for track 5 alone.
        if (track == 7)
        {
            shift(10, 0x0600);
            shift(11, 0x1300);
            shift(12, 0x0800);
            shift(13, -0x0200);
        }
        else if (track == 5)
        {
            shift(10, -0x0A00);
            shift(11, -0x1200);
            shift(12, -0x0600);
            shift(13, 0x0500);
            shift(15, -0x0F00);
        }
    }

    SampleReference none{};
    none.words[0] = 0xFFFFFFFFu;
    sound->sampleReference = none;
    // The destinations of the two middle slots are preset although their amount is 0.
    const uint8_t velocityDestinations[4] = {0, kFilterFrequencyPosition, kFilterResonancePosition, 0};
    for (int i = 0; i < 4; ++i)
    {
        sound->velocityModulation[i] = ModulationSlot{0, velocityDestinations[i]};
        sound->aftertouchModulation[i] = ModulationSlot{0, 0};
    }
    // Has to follow the loop, which sets this slot to zero. 0x1000 is 16 in the high byte.
    sound->aftertouchModulation[0] = ModulationSlot{0x1000, kFilterFrequencyPosition};
}

// 32512 is 127 * 256 and the replacement 25600 is 100 * 256. The level is signed, so stored bits
// from 0x8000 up read as negative and become 25600 as well.
uint16_t Serializer::checkTrackLevel(int16_t level)
{
    return static_cast<uint16_t>(checked(level, 0, 32512, 25600, "src->trackLevel[i]"));
}

bool Serializer::readKit(KitRecord* d, const kitStorageContainer_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    return readKit(d, &s->v6);
}

// Only a null pointer or a wrong version refuses the whole kit. Past that point damage stays
// local: a bad field, sound or FX part gets its default and the kit still counts as read.
bool Serializer::readKit(KitRecord* d, const kitStorage_v6_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (wrongVersion("readKit", s->version, 6))
        return false;

    convertName(d->name, s->name, "NEW KIT");
    for (int t = 0; t < 13; ++t)
        d->trackLevels[t] = checkTrackLevel(s->trackLevel[t]);

    for (int t = 0; t < kTrackCount; ++t)
    {
        // Both a read and a default sound go through the machine check below. A machine type of -1
        // reaches that check as 255 through the unsigned cast.
        SoundRecord& sound = d->sounds[t];
        if (!readSound(&sound, &s->sounds[t]))
            makeDefaultSound(&sound, t, defaultMachineOfTrack(t));
        // A machine this track cannot play (or none at all) is switched off.
        if (!machineFitsTrack(static_cast<uint8_t>(sound.machineType), t))
            sound.machineType = kDisabledMachine;
    }

    // The defaults are indexed by logical position already, so they need no reordering.
    if (!readFxParams(&d->fx, &s->fx))
        for (int l = 0; l < kFxParameters; ++l)
            d->fx.values[l] = static_cast<uint16_t>(getFxDefault(l));

    if (!convertPerformanceSlots(d->performanceSlots, &s->performance))
        clearPerformanceSlots(d->performanceSlots);
    if (!convertKitSlots(d->sceneSlots, &s->scenes))
        clearSceneSlots(d->sceneSlots);

    // Only the low byte counts, read as signed: 0x00FF gives -1, 0x0105 gives 5, and 12 is out of
    // range and becomes -1.
    d->activeScene =
        static_cast<int8_t>(checked(static_cast<int8_t>(s->activeScene & 0xFF), -1, 11, -1, "src->activeScene"));
    // 4095 is twelve set bits. -1 is a valid value of its own for these two masks, beside the bit
    // patterns, and also their replacement.
    d->trackMuteFromMainMask = checked(s->trackMuteFromMainMask, -1, 4095, -1, "src->trackMuteFromMainMask");
    d->trackMuteFromFxMask = checked(s->trackMuteFromFxMask, -1, 4095, -1, "src->trackMuteFromFxMask");
    d->retrigAlwaysActiveMask = checked(s->retrigAlwaysActiveMask, 0, 8191, 0, "src->retrigAlwaysActiveMask");
    // Carried over unread. The size comes from the destination, so the stored field must be at
    // least as large.
    std::memcpy(d->reserved, s->reserved, sizeof d->reserved);
    d->quickPerfSelection = checked(s->quickPerfSelection, 0, 4095, 1, "src->quickPerfSelection");
    d->extra = s->extra;

    for (int g = 0; g < 2; ++g)
        if (!convertTrackEntries(&d->targetGroups[g], &s->targetGroups[g]))
            d->targetGroups[g] = TargetGroup{};
    return true;
}

// Each field is judged alone, so one bad value does not reset its neighbours. A wrong version
// leaves the destination as it was.
bool Serializer::readSettings(SettingsRecord* d, const projectSettingsStorage_v3_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (wrongVersion("readSettings", s->version, 3))
        return false;

    d->tempo = checked(s->tempo, 3600, 36000, 14400, "src->tempo");
    d->patternTempoEnabled = checked(s->patternTempoEnabled, 0, 1, 1, "src->patternTempoEnabled");
    d->activeEditTrack = checked(s->activeEditTrack, 0, 12, 0, "src->activeEditTrack");
    d->activePlayTrack = checked(s->activePlayTrack, 0, 12, 0, "src->activePlayTrack");
    d->activeSynthParamPage = checked(s->activeSynthParamPage, 0, 5, 0, "src->activeSynthParamPage");
    d->activeFxParamPage = checked(s->activeFxParamPage, 0, 5, 0, "src->activeFxParamPage");
    d->activeScalePage = checked(s->activeScalePage, 0, 3, 0, "src->activeScalePage");
    d->activeBankGroup = checked(s->activeBankGroup, 0, 1, 0, "src->activeBankGroup");
    // 8191 is thirteen set bits, matching the track numbers 0 to 12 accepted above.
    d->trackMuteMask = checked(s->trackMuteMask, 0, 8191, 0, "src->trackMuteMask");
    d->trackSoloMask = checked(s->trackSoloMask, 0, 8191, 0, "src->trackSoloMask");
    d->activeSong = checked(s->activeSong, 0, 15, 0, "src->activeSong");
    d->songMode = checked(s->songMode, 0, 2, 0, "src->songMode");
    d->patternChangeMode = checked(s->patternChangeMode, 0, 2, 0, "src->patternChangeMode");
    d->midiTurboSpeed = checked(s->midiTurboSpeed, 0, 11, 0, "src->midiTurboSpeed");
    d->globalSlot = checked(s->globalSlot, 0, 3, 0, "src->globalSlot");
    d->gridMode = checked(s->gridMode, 0, 1, 0, "src->gridMode");
    d->fixedVelocityEnabled = checked(s->fixedVelocityEnabled, 0, 1, 0, "src->fixedVelocityEnabled");
    // Only a negative value is replaced, by 100; no upper limit is applied here.
    d->fixedVelocity = checkedMinimum(s->fixedVelocity, 0, 100, "src->fixedVelocity");
    d->samplerSource = checked(s->samplerSource, 0, 14, 0, "src->samplerSource");
    d->samplerThreshold = checkedMinimum(s->samplerThreshold, 0, 0, "src->samplerThreshold");
    d->samplerMonitor = checked(s->samplerMonitor, 0, 1, 0, "src->samplerMonitor");
    d->samplerRecLenLog2 = checked(s->samplerRecLenLog2, 0, 8, 8, "src->samplerRecLenLog2");
    // 128 slots of four words are copied one word at a time and without a check.
    for (size_t slot = 0; slot < 128; ++slot)
        for (size_t w = 0; w < 4; ++w)
            d->sampleSlots[slot][w] = s->sampleSlots[slot][w];
    return true;
}

bool Serializer::readGlobals(GlobalsRecord* d, const projectGlobalsStorage_v2_t* s)
{
    if (d == nullptr || s == nullptr)
        return false;
    if (wrongVersion("readGlobals", s->version, 2))
        return false;

    d->clickEnabled = checked(s->clickEnabled, 0, 1, 0, "src->clickEnabled");
    d->clickNumerator = checked(s->clickNumerator, 0, 15, 3, "src->clickNumerator");
    d->clickDenominator = checked(s->clickDenominator, 0, 4, 2, "src->clickDenominator");
    d->clickPreroll = checked(s->clickPreroll, 0, 16, 0, "src->clickPreroll");
    d->clickVolume = checkedMinimum(s->clickVolume, 0, 64, "src->clickVolume");
    d->clickTonalEnabled = checked(s->clickTonalEnabled, 0, 1, 0, "src->clickTonalEnabled");
    d->clickPitch = checkedMinimum(s->clickPitch, 0, 64, "src->clickPitch");
    d->midiAutoChannel = checked(s->midiAutoChannel, -1, 15, 8, "src->midiAutoChannel");
    // The replacement is the track's own number, so a bad channel for track 5 becomes 5 and tracks
    // do not fall together on one channel. -1 is accepted and kept.
    for (int i = 0; i < 13; ++i)
        d->midiChannel[i] = checked(s->midiChannel[i], -1, 15, i, "src->midiChannel[i]");
    d->midiProgramChangeRxChannel =
        checked(s->midiProgramChangeRxChannel, -1, 15, -1, "src->midiProgramChangeRxChannel");
    d->midiProgramChangeTxChannel =
        checked(s->midiProgramChangeTxChannel, -1, 15, -1, "src->midiProgramChangeTxChannel");
    d->midiPerfChannel = checked(s->midiPerfChannel, -1, 15, 7, "src->midiPerfChannel");
    d->midiOutPortCfg = checked(s->midiOutPortCfg, 0, 2, 0, "src->midiOutPortCfg");
    d->midiThruPortCfg = checked(s->midiThruPortCfg, 0, 2, 0, "src->midiThruPortCfg");
    d->midiInputFilter = checked(s->midiInputFilter, 0, 3, 3, "src->midiInputFilter");
    d->midiOutputFilter = checked(s->midiOutputFilter, 0, 3, 1, "src->midiOutputFilter");
    d->midiEncoderOutputType = checked(s->midiEncoderOutputType, 0, 1, 1, "src->midiEncoderOutputType");
    d->midiSyncIn = checked(s->midiSyncIn, 0, 1, 1, "src->midiSyncIn");
    d->midiSyncOut = checked(s->midiSyncOut, 0, 1, 0, "src->midiSyncOut");
    d->midiTransportIn = checked(s->midiTransportIn, 0, 1, 1, "src->midiTransportIn");
    d->midiTransportOut = checked(s->midiTransportOut, 0, 1, 0, "src->midiTransportOut");
    d->midiProgramChangeIn = checked(s->midiProgramChangeIn, 0, 1, 0, "src->midiProgramChangeIn");
    d->midiProgramChangeOut = checked(s->midiProgramChangeOut, 0, 1, 0, "src->midiProgramChangeOut");
    d->midiNoteInputEnabled = checked(s->midiNoteInputEnabled, 0, 1, 1, "src->midiNoteInputEnabled");
    d->midiParamInputEnabled = checked(s->midiParamInputEnabled, 0, 1, 1, "src->midiParamInputEnabled");
    d->midiArpeggiatorOutputConf = checked(s->midiArpeggiatorOutputConf, 0, 2, 0, "src->midiArpeggiatorOutputConf");
    d->midiPadTrigOutputConf = checked(s->midiPadTrigOutputConf, 0, 2, 1, "src->midiPadTrigOutputConf");
    d->midiPadPressureOutputConf = checked(s->midiPadPressureOutputConf, 0, 2, 1, "src->midiPadPressureOutputConf");
    d->midiEncoderOutputConf = checked(s->midiEncoderOutputConf, 0, 2, 0, "src->midiEncoderOutputConf");
    d->midiMuteOutputConf = checked(s->midiMuteOutputConf, 0, 2, 1, "src->midiMuteOutputConf");
    d->midiOutputToTrkChannel = checked(s->midiOutputToTrkChannel, 0, 1, 0, "src->midiOutputToTrkChannel");
    d->kitReloadOnKitChange = checked(s->kitReloadOnKitChange, 0, 1, 0, "src->kitReloadOnKitChange");
    d->quantizedLiveRecord = checked(s->quantizedLiveRecord, 0, 1, 0, "src->quantizedLiveRecord");
    d->stepRecordMode = checked(s->stepRecordMode, 0, 1, 0, "src->stepRecordMode");
    // Unlike the kit's masks of the same name, these do not accept -1: it is below the minimum and
    // becomes 0.
    d->trackMuteFromMainMask = checked(s->trackMuteFromMainMask, 0, 4095, 0, "src->trackMuteFromMainMask");
    d->trackMuteFromFxMask = checked(s->trackMuteFromFxMask, 0, 4095, 0, "src->trackMuteFromFxMask");
    convertName(d->name, s->name, "GLOBAL SLOT");
    d->auto_trk_switch = checked(s->auto_trk_switch, 0, 1, 1, "src->auto_trk_switch");
    // These two modes are taken as stored, with no limits and no warning.
    d->usb_cc_mode_in = s->usb_cc_mode_in;
    d->usb_cc_mode_out = s->usb_cc_mode_out;
    d->usb_to_main_volume = checked(s->usb_to_main_volume, 0, 3, 0, "src->usb_to_main_volume");
    d->int_to_usb_volume = checked(s->int_to_usb_volume, 0, 5, 0, "src->int_to_usb_volume");
    return true;
}
} // namespace linqora::torvasse
