/*
 * Raises kits and sounds through their versions, one step per version, until the container holds
 * kit version 6 or sound version 4. A step checks the version of its input, carries the fields
 * over and writes the next version number, which is what lets the following step in the chain run.
 * The kit steps to versions 1, 2, 3 and 6 convert their track sounds with the sound steps, and the
 * one to version 6 also needs those finished sounds to adjust the scene and performance
 * assignments. A refused step leaves the container as it was, so the chain stops there and reports
 * it.
 */
#include "models/torvasse/model/data/StorageUpgrade.h"

#include "foundation/ReportPrint.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/OrderTables.h"
#include "models/torvasse/model/data/ParameterMaps.h"
#include "models/torvasse/model/data/Serializer.h"

#include <algorithm>
#include <cstring>

namespace linqora::torvasse::Torvasse
{
// Rows are matched by machine and stored index, and the loops over them do not stop at the first
// match. A machine may have two rows, as 28 has for parameters 1 and 3, but a pair of machine and
// parameter must not appear twice or its value would be divided twice.
const std::array<RescaleRow, 18> machineParameterRescaleTable{{
    {"XD_SAW/1", 28, 1, 2, true},
    {"XD_SAW/2", 28, 3, 4, true},
    {"BD_SH", 26, 1, 2, true},
    {"BD_SI", 22, 1, 2, true},
    {"BD_CL", 1, 1, 2, true},
    {"BD_HD", 0, 1, 2, true},
    {"BD_PL", 21, 1, 2, true},
    {"BD_FM/1", 13, 1, 2, true},
    {"BD_FM/2", 13, 7, 2, true},
    {"SD_NA", 23, 1, 2, true},
    {"SD_CL/1", 3, 1, 2, true},
    {"SD_CL/2", 3, 3, 4, false},
    {"SD_HD", 2, 1, 2, true},
    {"SD_FM/1", 14, 1, 2, true},
    {"SD_FM/2", 14, 3, 2, true},
    {"RS_CL/1", 5, 1, 2, true},
    {"RS_CL/2", 5, 4, 2, true},
    {"RS_HD", 4, 1, 2, true},
}};

namespace
{
constexpr int kFilterFrequency = 20; // stored indices
constexpr int kFilterEnvelopeDepth = 23;
constexpr int kLfoDestination = 36;
constexpr int kLfoWaveform = 37;
constexpr int kLfoStartPhase = 38;
constexpr int kLfoDepth = 40;
// 127 * 256, the highest whole step; the centre below is 64 * 256.
constexpr int kFullScale = 32512;
constexpr int kCentre = 16384;

int limited(int value)
{
    // The curves can leave the range at both ends, and the callers cast the result to 16 bits,
    // where an unlimited value such as -1357 would wrap.
    return std::clamp(value, 0, kFullScale);
}

int wholeStep(int value)
{
    // Rounds to the nearest multiple of 256: 100 becomes 0 and 200 becomes 256. The input has to
    // be limited first, since from 32640 on the sum reaches 0x8000 and the mask would turn it into
    // 0.
    return (value + 128) & 0x7F00;
}

// The filter frequency's curve of the second sound layout, before rounding
// to a whole step: the stored value's signed 16 bits, scaled by 17741/16384
// as an unsigned 32-bit product and shifted down by 1411.
int newFilterFrequency(uint16_t stored)
{
    // 8192 gives 8870 after the shift and 7459 after the subtraction; 0 ends below zero and is
    // limited to 0. A negative stored value becomes a huge unsigned product and so ends at full
    // scale.
    const auto product = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(stored)) * 17741);
    return limited(static_cast<int>(product >> 14) - 1411);
}

// The same stretch around the centre that the envelope depth and an LFO aimed
// at the frequency got.
int stretchedAroundCentre(int value)
{
    // Multiplying before dividing keeps the fraction: 20480 lies 4096 above the centre, which
    // grows to 4435 and gives 20819. The centre itself stays where it is.
    return limited((value - kCentre) * 17741 / kCentre + kCentre);
}

bool marked(uint32_t head, uint32_t tail)
{
    return head == kSoundHeadMark && tail == kSoundTailMark;
}

// The name as a string of at most 16 characters: zero behind its end.
void copyName(char* destination, const char* source)
{
    // Cleared first so that bytes behind the end of the old name are not carried along. A name
    // that fills the 16 characters has no terminating zero, so readers must stop by length.
    std::memset(destination, 0, 16);
    for (int i = 0; i < 16 && source[i] != '\0'; ++i)
        destination[i] = source[i];
}

int rescaled(int value, const RescaleRow& row)
{
    // With divisor 2, a bipolar 20480 becomes 18432, half as far from the centre; with divisor 4,
    // a unipolar 20480 becomes 5120. The division drops fractions towards zero, so bipolar values
    // on either side move evenly towards the centre.
    return row.bipolar ? (value - kCentre) / row.divisor + kCentre : value / row.divisor;
}

void reportTrackSoundFailure()
{
    foundation::printReport("Track sound upgrade failed\n");
}

template <typename Record>
std::shared_ptr<Record> freshRecord()
{
    auto record = std::make_shared<Record>();
    // Fields that a step does not set, and any padding, are therefore zero. Clearing by bytes
    // requires the records to stay plain data.
    std::memset(record.get(), 0, sizeof(Record));
    return record;
}

// The kit values and the unnamed block, at the offsets of each layout.
template <typename To, typename From>
void copyKitValues(To& to, const From& from)
{
    to.activeScene = from.activeScene;
    to.trackMuteFromMainMask = from.trackMuteFromMainMask;
    to.trackMuteFromFxMask = from.trackMuteFromFxMask;
    to.retrigAlwaysActiveMask = from.retrigAlwaysActiveMask;
    // The size is the destination's, so the source's block must not be smaller.
    std::memcpy(to.reserved, from.reserved, sizeof to.reserved);
}

template <typename To, typename From>
void copyKitHead(To& to, const From& from)
{
    std::memcpy(to.name, from.name, sizeof to.name);
    // Thirteen levels, one more than the twelve track sounds.
    for (int t = 0; t < 13; ++t)
        to.trackLevel[t] = from.trackLevel[t];
}

// One step of the twelve track sounds of a kit. A sound that fails keeps the
// destination's bytes (zero in a fresh record) and is reported; the others
// still go on. False when any failed.
template <typename To, typename From, size_t Tracks>
bool upgradeTrackSounds(To (&to)[Tracks], const From (&from)[Tracks], bool (*step)(To&, const From&))
{
    // The type of the step parameter picks the overload that fills a given record, as the
    // shared_ptr one of the same name does not match it.
    bool upgraded = true;
    for (size_t t = 0; t < Tracks; ++t)
    {
        // The step works on a copy, so a sound that fails cannot leave a half-written one in the
        // kit.
        To sound = to[t];
        if (step(sound, from[t]))
            to[t] = sound;
        else
        {
            reportTrackSoundFailure();
            upgraded = false;
        }
    }
    return upgraded;
}
} // namespace

bool upgradeSoundStorageToV1(soundStorage_v1_t& d, const soundStorage_v0_t& s)
{
    // Checked before anything is written, so a refused source leaves the destination untouched.
    if (!marked(s.head, s.tail) || s.version != 0)
        return false;
    // Copies the common part in one go, including the old version number, so the changed values
    // and the version must be set afterwards.
    static_cast<soundStorage_v0_t&>(d) = s;
    // 8192 becomes 7459 on the new curve and 7424 as a whole step.
    d.values[kFilterFrequency] = static_cast<uint16_t>(wholeStep(newFilterFrequency(s.values[kFilterFrequency])));
    d.values[kFilterEnvelopeDepth] =
        static_cast<uint16_t>(wholeStep(stretchedAroundCentre(static_cast<int16_t>(s.values[kFilterEnvelopeDepth]))));
    // A destination is stored as the parameter's index in the high byte, here 20 * 256 = 5120. The
    // depth is stretched but not rounded: 20480 becomes 20819, where a whole step would be 20736.
    if (s.values[kLfoDestination] == (kFilterFrequency << 8))
        d.values[kLfoDepth] = static_cast<uint16_t>(stretchedAroundCentre(static_cast<int16_t>(s.values[kLfoDepth])));
    d.version = 1;
    return true;
}

bool upgradeSoundStorageToV2(soundStorage_v2_t& d, const soundStorage_v1_t& s)
{
    if (!marked(s.head, s.tail) || s.version != 1)
        return false;
    static_cast<soundStorage_v0_t&>(d) = s;
    // Set after the copy, so that the copy cannot overwrite it.
    d.legacyFxSend = 1;
    d.version = 2;
    return true;
}

bool upgradeSoundStorageToV3(soundStorage_v3_t& d, const soundStorage_v2_t& s)
{
    if (!marked(s.head, s.tail) || s.version != 2)
        return false;
    // The third layout places its fields differently, so they are carried over by name instead of
    // as one block, and what is not named below stays zero.
    std::memset(&d, 0, sizeof d);
    d.head = kSoundHeadMark;
    d.version = 3;
    d.tags = s.tags;
    copyName(d.name, s.name);
    std::memcpy(d.values, s.values, sizeof d.values);
    d.machineType = s.machineType;
    d.velocityVolumeMode = s.velocityVolumeMode;
    d.chromaticFlags = s.chromaticFlags;
    d.legacyFxSend = s.legacyFxSend;
    d.envelopeRestart = 2; // the filter envelope restarts, as it always did
    std::memcpy(d.sampleReference, s.sampleReference, sizeof d.sampleReference);
    std::memcpy(d.velocityModulation, s.velocityModulation, sizeof d.velocityModulation);
    std::memcpy(d.aftertouchModulation, s.aftertouchModulation, sizeof d.aftertouchModulation);
    d.tail = kSoundTailMark;
    return true;
}

bool upgradeSoundStorageToV4(soundStorage_v4_t& d, const soundStorage_v3_t& s)
{
    if (!marked(s.head, s.tail) || s.version != 3)
        return false;
    std::memset(&d, 0, sizeof d);
    d.tags = s.tags;
    copyName(d.name, s.name);
    std::memcpy(d.values, s.values, sizeof d.values);
    d.setupParameters.machineType = s.machineType;

    if (d.values[kLfoWaveform] == 6)
        d.values[kLfoStartPhase] = 0;

    // Four two-bit fields share one byte, from the velocity mode in the top bits to the envelope
    // restart in the lowest. Values 1, 2, 1 and 2 give 64 + 32 + 4 + 2 = 102. The masks keep a
    // larger value from spilling into its neighbour.
    d.setupParameters.flags = static_cast<uint8_t>((s.velocityVolumeMode & 3) * 64 + (s.chromaticFlags & 3) * 16 +
                                                   (s.legacyFxSend & 3) * 4 + (s.envelopeRestart & 3));

    const int machine = s.machineType;
    for (const auto& row : machineParameterRescaleTable)
    {
        if (row.machine != machine)
            continue;
        // Works on the values already copied, so a machine with two rows gets both changes. The
        // rows of one machine name different parameters, so the LFO depth, which follows the
        // parameter it is aimed at, is divided at most once.
        d.values[row.parameter] = static_cast<uint16_t>(rescaled(static_cast<int16_t>(d.values[row.parameter]), row));
        if (d.values[kLfoDestination] == (row.parameter << 8))
            d.values[kLfoDepth] = static_cast<uint16_t>(rescaled(static_cast<int16_t>(d.values[kLfoDepth]), row));
    }

    // The pulse widths of the cowbells start again from their defaults.
    if (machine == 12 || machine == 20)
        for (int stored : {4, 5})
            d.values[stored] = static_cast<uint16_t>(
                getMachineDefault(machine, soundStorageToLogical[static_cast<size_t>(stored)] - kFirstMachinePosition));

    std::memcpy(d.sampleReference, s.sampleReference, sizeof d.sampleReference);
    std::memcpy(d.velocityModulation, s.velocityModulation, sizeof d.velocityModulation);
    std::memcpy(d.aftertouchModulation, s.aftertouchModulation, sizeof d.aftertouchModulation);

    // A second pass over the table, because the modulation slots are filled only by the copies
    // just above; adjusting them in the first pass would be overwritten.
    for (const auto& row : machineParameterRescaleTable)
    {
        if (row.machine != machine)
            continue;
        // The depth is a small signed number, yet the same formula serves: 10 with divisor 2 gives
        // 8197, whose low byte is 5, and -10 gives 8187, whose low byte reads as -5. This holds
        // because the shift of the centre is a multiple of 256 for divisors 2 and 4; another
        // divisor would need checking.
        for (auto* slots : {d.velocityModulation, d.aftertouchModulation})
            for (int k = 0; k < 4; ++k)
                if (slots[k].destination == row.parameter)
                    slots[k].depth = static_cast<int8_t>(rescaled(slots[k].depth, row) & 0xFF);
    }

    d.head = kSoundHeadMark;
    d.tail = kSoundTailMark;
    d.version = 4;
    return true;
}

std::shared_ptr<soundStorage_v1_t> upgradeSoundStorageToV1(const soundStorage_v0_t& source)
{
    auto record = freshRecord<soundStorage_v1_t>();
    // A refused source gives null and the fresh record is dropped; the three wrappers after this
    // one work the same way.
    return upgradeSoundStorageToV1(*record, source) ? record : nullptr;
}

std::shared_ptr<soundStorage_v2_t> upgradeSoundStorageToV2(const soundStorage_v1_t& source)
{
    auto record = freshRecord<soundStorage_v2_t>();
    return upgradeSoundStorageToV2(*record, source) ? record : nullptr;
}

std::shared_ptr<soundStorage_v3_t> upgradeSoundStorageToV3(const soundStorage_v2_t& source)
{
    auto record = freshRecord<soundStorage_v3_t>();
    return upgradeSoundStorageToV3(*record, source) ? record : nullptr;
}

std::shared_ptr<soundStorage_v4_t> upgradeSoundStorageToV4(const soundStorage_v3_t& source)
{
    auto record = freshRecord<soundStorage_v4_t>();
    return upgradeSoundStorageToV4(*record, source) ? record : nullptr;
}

bool upgradeSceneValues(sceneStorage_v0_t* destination, const sceneStorage_v0_t* source)
{
    if (destination == nullptr || source == nullptr || destination == source)
        return false;
    *destination = *source;
    for (auto& entry : destination->entries)
    {
        // The FX track is left out because its parameter numbers do not belong to a sound, and a
        // negative scene value is kept as it is.
        if (entry.track == kFxTrack || entry.parameter != kFilterFrequency || entry.value < 0)
            continue;
        // Scene values are whole steps, so they are raised to the stored scale for the curve and
        // rounded back: 32 becomes 8192, then 7459, then 29, while 127 stays 127.
        const int frequency = newFilterFrequency(static_cast<uint16_t>(entry.value * 256));
        entry.value = static_cast<int8_t>(((frequency + 128) >> 8) & 0x7F);
    }
    return true;
}

bool upgradePerformanceDepths(perfParamStorage_v0_t* destination, const perfParamStorage_v0_t* source)
{
    if (destination == nullptr || source == nullptr || destination == source)
        return false;
    *destination = *source;
    for (auto& entry : destination->entries)
    {
        if (entry.track == kFxTrack || entry.parameter != kFilterFrequency)
            continue;
        // A depth is signed, so -128 to 127 is first spread over the stored scale with 0 on the
        // centre.
        const int asValue = (entry.value + 128) * 128;
        const int rounded = wholeStep(stretchedAroundCentre(asValue));
        // 16257 is the centre less 127, which makes the shift land on the right number for a whole
        // step: depth 32 goes through 20480, 20819 and 20736 to 34, and 0 stays 0. The results are
        // even numbers from -128 to 126.
        entry.value = static_cast<int8_t>((rounded - 16257) >> 7);
    }
    return true;
}

std::shared_ptr<kitStorage_v1_t> upgradeKitStorageToV1(const kitStorage_v0_t& s)
{
    if (s.version != 0)
        return nullptr;
    auto d = freshRecord<kitStorage_v1_t>();
    // A failure is noted and the work goes on, so that one run reports the other failing parts
    // too; the kit is given up only at the end.
    bool failed = false;
    copyKitHead(*d, s);
    if (!upgradeTrackSounds(d->sounds, s.sounds, upgradeSoundStorageToV1))
        failed = true;
    d->fx = s.fx;
    if (!upgradePerformanceDepths(&d->performance, &s.performance))
    {
        foundation::printReport("Perf upgrade failed\n");
        failed = true;
    }
    if (!upgradeSceneValues(&d->scenes, &s.scenes))
    {
        foundation::printReport("Scene upgrade failed\n");
        failed = true;
    }
    copyKitValues(*d, s);
    d->version = 1;
    return failed ? nullptr : d;
}

std::shared_ptr<kitStorage_v2_t> upgradeKitStorageToV2(const kitStorage_v1_t& s)
{
    if (s.version != 1)
        return nullptr;
    auto d = freshRecord<kitStorage_v2_t>();
    bool failed = false;
    copyKitHead(*d, s);
    // The sounds are the part that changes here; the FX, performance and scene blocks are taken
    // over whole.
    if (!upgradeTrackSounds(d->sounds, s.sounds, upgradeSoundStorageToV2))
        failed = true;
    d->fx = s.fx;
    d->performance = s.performance;
    d->scenes = s.scenes;
    copyKitValues(*d, s);
    d->version = 2;
    return failed ? nullptr : d;
}

std::shared_ptr<kitStorage_v3_t> upgradeKitStorageToV3(const kitStorage_v2_t& s)
{
    if (s.version != 2)
        return nullptr;
    auto d = freshRecord<kitStorage_v3_t>();
    bool failed = false;
    copyKitHead(*d, s);
    if (!upgradeTrackSounds(d->sounds, s.sounds, upgradeSoundStorageToV3))
        failed = true;
    d->fx = s.fx;
    d->performance = s.performance;
    d->scenes = s.scenes;
    copyKitValues(*d, s);
    d->version = 3;
    return failed ? nullptr : d;
}

std::shared_ptr<kitStorage_v4_t> upgradeKitStorageToV4(const kitStorage_v3_t& s)
{
    if (s.version != 3)
        return nullptr;
    auto d = freshRecord<kitStorage_v4_t>();
    // The byte copy below is right only while version 4 is version 3 with fields added behind it;
    // this stops the build if the layouts drift apart. The added fields start at zero.
    static_assert(offsetof(kitStorage_v4_t, quickPerfIndex) == sizeof(kitStorage_v3_t));
    std::memcpy(d.get(), &s, sizeof s);
    d->version = 4;
    return d;
}

std::shared_ptr<kitStorage_v5_t> upgradeKitStorageToV5(const kitStorage_v4_t& s)
{
    if (s.version != 4)
        return nullptr;
    auto d = freshRecord<kitStorage_v5_t>();
    // The part in front of the quick performance field is taken over as bytes, so both versions
    // must lay it out alike. The sounds are not checked in this step; a bad one shows up in the
    // step to version 6.
    std::memcpy(d.get(), &s, offsetof(kitStorage_v4_t, quickPerfIndex));
    // The single index becomes a mask with one bit: index 3 gives 8. The & 31 keeps the shift
    // defined, and an index from 16 to 31 loses its bit in the 16-bit cast and selects nothing.
    d->quickPerfSelection = static_cast<int16_t>(static_cast<uint16_t>(1u << (s.quickPerfIndex & 31)));
    d->extra = s.extra;
    d->targetGroups[0] = s.targetGroups[0];
    d->targetGroups[1] = s.targetGroups[1];
    d->version = 5;
    return d;
}

std::shared_ptr<kitStorage_v6_t> upgradeKitStorageToV6(const kitStorage_v5_t& s)
{
    if (s.version != 5)
        return nullptr;
    auto d = freshRecord<kitStorage_v6_t>();
    bool failed = false;
    copyKitHead(*d, s);
    // Has to run before the assignments below, which read the machine type from the converted
    // sounds. A failed sound would read as machine 0 there, but then the whole kit is dropped.
    if (!upgradeTrackSounds(d->sounds, s.sounds, upgradeSoundStorageToV4))
        failed = true;
    d->fx = s.fx;
    d->performance = s.performance;
    d->scenes = s.scenes;

    // Assignments to a rescaled parameter follow their parameter.
    for (auto* entries : {d->performance.entries, d->scenes.entries})
    {
        // Both lists have the same entry type, but a scene holds an absolute value with its centre
        // at 64 and a performance holds a signed depth around 0, so they are divided differently.
        const bool scenes = entries == d->scenes.entries;
        for (int i = 0; i < kAssignmentEntries; ++i)
        {
            assignmentStorage_t entry = entries[i];
            // Such an entry has no sound to look up, and this also guards the index below.
            if (entry.track >= kTrackCount)
                continue;
            const int machine = d->sounds[entry.track].setupParameters.machineType;
            // With a bipolar row and divisor 2, a scene value of 100 becomes 36 / 2 + 64 = 82 and
            // a performance depth of 100 becomes 50.
            for (const auto& row : machineParameterRescaleTable)
                if (row.machine == machine && row.parameter == entry.parameter)
                    entry.value = static_cast<int8_t>(scenes && row.bipolar ? (entry.value - 64) / row.divisor + 64
                                                                            : entry.value / row.divisor);
            entries[i] = entry;
        }
    }

    copyKitValues(*d, s);
    d->quickPerfSelection = s.quickPerfSelection;
    d->extra = s.extra;
    d->targetGroups[0] = s.targetGroups[0];
    d->targetGroups[1] = s.targetGroups[1];
    d->version = 6;
    return failed ? nullptr : d;
}
} // namespace linqora::torvasse::Torvasse

namespace linqora::torvasse
{
namespace
{
// One step on a container: the input layout is read out of the container,
// and a result replaces the container's first bytes; the bytes behind the
// new size keep what they held.
template <typename From, typename Container, typename Step>
void runStep(Container& container, uint32_t version, Step step)
{
    // Another version is no error here: it lets a chain start at whatever version the container
    // holds.
    if (Torvasse::versionOf(container) != version)
        return;
    // The input is a separate copy because the result is written over the same bytes. Without a
    // result the container keeps its old version, so the later steps pass it by.
    From input;
    std::memcpy(&input, container.bytes, sizeof input);
    if (const auto output = step(input))
        std::memcpy(container.bytes, output.get(), sizeof *output);
}

bool reportUnfinished()
{
    foundation::printReport("Not fully upgraded! (missing code?)\n");
    return false;
}
} // namespace

bool Serializer::upgradeKit(Torvasse::kitStorageContainer_t* container)
{
    using namespace Torvasse;
    if (container == nullptr)
        return false;
    // The order matters, as a step relies on the version written by the one before. A version 3
    // kit skips three calls and runs the last three; a version 6 kit passes unchanged. If a step
    // fails, the container keeps the last version reached, even though the answer is false.
    runStep<kitStorage_v0_t>(*container, 0, [](const auto& k) { return upgradeKitStorageToV1(k); });
    runStep<kitStorage_v1_t>(*container, 1, [](const auto& k) { return upgradeKitStorageToV2(k); });
    runStep<kitStorage_v2_t>(*container, 2, [](const auto& k) { return upgradeKitStorageToV3(k); });
    runStep<kitStorage_v3_t>(*container, 3, [](const auto& k) { return upgradeKitStorageToV4(k); });
    runStep<kitStorage_v4_t>(*container, 4, [](const auto& k) { return upgradeKitStorageToV5(k); });
    runStep<kitStorage_v5_t>(*container, 5, [](const auto& k) { return upgradeKitStorageToV6(k); });
    return versionOf(*container) == 6 || reportUnfinished();
}

bool Serializer::upgradeSound(Torvasse::soundStorageContainer_t* container)
{
    using namespace Torvasse;
    if (container == nullptr)
        return false;
    // The lambda picks the overload that takes only the source and returns a new record, which is
    // what runStep expects.
    runStep<soundStorage_v0_t>(*container, 0, [](const auto& s) { return upgradeSoundStorageToV1(s); });
    runStep<soundStorage_v1_t>(*container, 1, [](const auto& s) { return upgradeSoundStorageToV2(s); });
    runStep<soundStorage_v2_t>(*container, 2, [](const auto& s) { return upgradeSoundStorageToV3(s); });
    runStep<soundStorage_v3_t>(*container, 3, [](const auto& s) { return upgradeSoundStorageToV4(s); });
    return versionOf(*container) == 4 || reportUnfinished();
}
} // namespace linqora::torvasse
