/*
 * Holds one track's sound as named parameters and carries it both ways between the editor and the
 * unit. The constructor registers the parameters, updateFromDevice fills them from a stored sound,
 * and edits leave as single entries or as a whole setup record built from the current values. The
 * machine type and filter type decide which parameters the sound's value block stands for, so they
 * steer the reading of a sound, the modulation targets and the destination groups alike.
 * Modulation slots follow one fixed source order in both records. The sample slices live apart
 * from the parameters, in a cache with its own mutex.
 */
#include "models/quillon2/model/SoundDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/quillon2/model/common/SoundModulation.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterMaps.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace linqora::quillon2::Ferrowane
{
namespace
{
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// The unit numbers its destinations otherwise than the block: the LFO
// parameters interleave (LFO1 speed 1, LFO2 speed 2, LFO3 speed 3, LFO1
// multiplier 5, ...), the machine, filter and first envelope values follow
// eight places on, and the rest go in the unit's own order.
constexpr std::array<uint8_t, kDestinationCodeCount> kDestinationCodes = [] {
    // Starts as all zeros; the loops below begin at 1, so destination 0 keeps code 0.
    std::array<uint8_t, kDestinationCodeCount> codes{};
    // Three runs of eight, one for each LFO: the remainder picks the parameter, four codes apart,
    // and the quotient picks the LFO. So 1 gives 1, 2 gives 5, 9 gives 2, 17 gives 3 and 24 gives
    // 1 + 28 + 2 = 31.
    for (int i = 1; i <= 24; ++i)
        codes[static_cast<size_t>(i)] = static_cast<uint8_t>(1 + 4 * ((i - 1) % 8) + (i - 1) / 8);
    // 25 to 43 become 33 to 51, directly below the 52 to 76 that the list hands out.
    for (int i = 25; i <= 43; ++i)
        codes[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 8);
    constexpr uint8_t rest[] = {55, 53, 54, 75, 52, 56, 57, 58, 59, 60, 61, 63, 64,
                                62, 65, 66, 67, 68, 70, 69, 71, 72, 73, 74, 76};
    // The 25 entries fill places 44 to 68, so place 44 gets 55 and place 68 gets 76. The list
    // holds each number from 52 to 76 once, which keeps the codes distinct. The table is built at
    // compile time, so a list too long for the array does not compile.
    for (size_t n = 0; n < std::size(rest); ++n)
        codes[44 + n] = rest[n];
    return codes;
}();

// The position is the machine type's number, so the order is fixed; the seven names match the
// range 0 to 6 that the constructor registers.
constexpr const char* kMachineTypeNames[] = {"Oneshot", "Werp", "Stretch", "Repitch", "Grid", "MIDI", "Slice"};
constexpr const char* kFilterTypeNames[] = {"Multi-Mode", "Lowpass 4", "Equalizer", "Comb-", "Legacy LP/HP", "Comb+"};

template <size_t N>
juce::String nameOf(const char* const (&names)[N], int value)
{
    // A number outside the table gives a visible text instead of a read past its end: machine type
    // 7 or -1 gives "ERROR".
    if (value < 0 || static_cast<size_t>(value) >= N)
        return "ERROR";
    return names[value];
}

// The description-driven parameters in registration order: identifier,
// logical id, host group.
struct TableParameter
{
    // A reference, not a copy: the identifier has to outlive the table, which stays for the rest
    // of the program. The constructor also compares it with Sound_None.
    const juce::Identifier& id;
    int logicalId;
    int hostGroup;
};

const std::vector<TableParameter>& tableParameters()
{
    // Built once, on the first call, and shared by all sounds. The constructor walks it from top
    // to bottom, so moving an entry changes the registration order; the entries of host groups 2
    // and 3 come after all those of group 0.
    static const std::vector<TableParameter> parameters{
        {Sound_PortamentoTime, 34, 0},
        {Sound_PortamentoEnabled, 35, 0},
        {Sound_MultiModeFilterFrequency, 36, 0},
        {Sound_MultiModeFilterResonance, 37, 0},
        {Sound_MultiModeFilterMode, 38, 0},
        {Sound_Lp4FilterFrequency, 39, 0},
        {Sound_Lp4FilterResonance, 40, 0},
        {Sound_EqFilterFrequency, 41, 0},
        {Sound_EqFilterGain, 42, 0},
        {Sound_EqFilterMode, 43, 0},
        {Sound_FilterEnvDelay, 44, 0},
        {Sound_FilterAttack, 45, 0},
        {Sound_FilterDecay, 46, 0},
        {Sound_FilterSustain, 47, 0},
        {Sound_FilterRelease, 48, 0},
        {Sound_FilterEnvDepth, 49, 0},
        {Sound_FilterEnvReset, 50, 0},
        {Sound_FilterKeytrack, 51, 0},
        {Sound_FilterBase, 52, 0},
        {Sound_FilterWidth, 53, 0},
        {Sound_CombFilterFrequency, 54, 0},
        {Sound_CombFilterFeedback, 55, 0},
        {Sound_CombFilterLpf, 56, 0},
        {Sound_LegacyFilterFrequency, 57, 0},
        {Sound_LegacyFilterResonance, 58, 0},
        {Sound_LegacyFilterSwitch, 59, 0},
        {Sound_AmpDelayTime, 61, 0},
        {Sound_AmpAttack, 62, 0},
        {Sound_AmpHold, 63, 0},
        {Sound_AmpDecay, 64, 0},
        {Sound_AmpSustain, 65, 0},
        {Sound_AmpRelease, 66, 0},
        {Sound_AmpChorusSend, 67, 0},
        {Sound_AmpDelaySend, 68, 0},
        {Sound_AmpReverbSend, 69, 0},
        {Sound_AmpBalance, 70, 0},
        {Sound_AmpPan, 71, 0},
        {Sound_AmpVolume, 72, 0},
        {Sound_AmpMode, 73, 0},
        {Sound_AmpEnvReset, 74, 0},
        {Sound_Lfo1Speed, 75, 0},
        {Sound_Lfo1Mult, 76, 0},
        {Sound_Lfo1Fade, 77, 0},
        {Sound_Lfo1Destination, 78, 0},
        {Sound_Lfo1Waveform, 79, 0},
        {Sound_Lfo1Slew, 80, 0},
        {Sound_Lfo1Start, 81, 0},
        {Sound_Lfo1Trig, 82, 0},
        {Sound_Lfo1Depth, 83, 0},
        {Sound_Lfo2Speed, 85, 0},
        {Sound_Lfo2Mult, 86, 0},
        {Sound_Lfo2Fade, 87, 0},
        {Sound_Lfo2Destination, 88, 0},
        {Sound_Lfo2Waveform, 89, 0},
        {Sound_Lfo2Slew, 90, 0},
        {Sound_Lfo2Start, 91, 0},
        {Sound_Lfo2Trig, 92, 0},
        {Sound_Lfo2Depth, 93, 0},
        {Sound_Lfo3Speed, 95, 0},
        {Sound_Lfo3Mult, 96, 0},
        {Sound_Lfo3Fade, 97, 0},
        {Sound_Lfo3Destination, 98, 0},
        {Sound_Lfo3Waveform, 99, 0},
        {Sound_Lfo3Slew, 100, 0},
        {Sound_Lfo3Start, 101, 0},
        {Sound_Lfo3Trig, 102, 0},
        {Sound_Lfo3Depth, 103, 0},
        {Sound_SampleSubSlot, 200, 0},
        {Sound_SampleBank, 201, 0},
        {Sound_SamplePitch, 202, 0},
        {Sound_SamplePlayMode, 203, 0},
        {Sound_SampleSlot, 205, 0},
        {Sound_SampleStart, 206, 0},
        {Sound_SampleLength, 207, 0},
        {Sound_SampleLoopPos, 208, 0},
        {Sound_SampleLevel, 209, 0},
        {Sound_WarpSubSlot, 210, 0},
        {Sound_WarpBank, 211, 0},
        {Sound_WarpPitch, 212, 0},
        {Sound_WarpPlayMode, 213, 0},
        {Sound_WarpSlot, 214, 0},
        {Sound_WarpSegSize, 215, 0},
        {Sound_WarpSegMode, 216, 0},
        {Sound_WarpBars, 217, 0},
        {Sound_WarpLevel, 218, 0},
        {Sound_StretchSubSlot, 219, 0},
        {Sound_StretchBank, 220, 0},
        {Sound_StretchPitch, 221, 0},
        {Sound_StretchPlayMode, 222, 0},
        {Sound_StretchSlot, 223, 0},
        {Sound_StretchStart, 224, 0},
        {Sound_StretchLength, 225, 0},
        {Sound_StretchBars, 226, 0},
        {Sound_StretchLevel, 227, 0},
        {Sound_RepitchSubSlot, 228, 0},
        {Sound_RepitchBank, 229, 0},
        {Sound_RepitchPitch, 230, 0},
        {Sound_RepitchPlayMode, 231, 0},
        {Sound_RepitchSlot, 232, 0},
        {Sound_RepitchStart, 233, 0},
        {Sound_RepitchLength, 234, 0},
        {Sound_RepitchBars, 235, 0},
        {Sound_RepitchLevel, 236, 0},
        {Sound_SliceSubSlot, 237, 0},
        {Sound_SliceBank, 238, 0},
        {Sound_SlicePitch, 239, 0},
        {Sound_SlicePlayMode, 240, 0},
        {Sound_SliceSlot, 241, 0},
        {Sound_SliceSelect, 242, 0},
        {Sound_SliceLength, 243, 0},
        {Sound_SliceGrid, 244, 0},
        {Sound_SliceLevel, 245, 0},
        {Sound_DistBitReduction, 255, 0},
        {Sound_DistSampleRateReduction, 256, 0},
        {Sound_DistSampleRateReductionRouting, 257, 0},
        {Sound_DistDistortion, 258, 0},
        {Sound_None, 19, 0},
        {Sound_FilterBaseWidthRouting, 60, 2},
        {Sound_CombPlusFilterFrequency, 272, 2},
        {Sound_CombPlusFilterFeedback, 273, 2},
        {Sound_CombPlusFilterLpf, 274, 2},
        {Sound_DistDistortionRouting, 259, 2},
        {Sound_ManualSliceSubSlot, 246, 3},
        {Sound_ManualSliceBank, 247, 3},
        {Sound_ManualSlicePitch, 248, 3},
        {Sound_ManualSlicePlayMode, 249, 3},
        {Sound_ManualSliceSlot, 251, 3},
        {Sound_ManualSliceSelect, 252, 3},
        {Sound_ManualSliceLength, 253, 3},
        {Sound_ManualSliceLevel, 254, 3},
    };
    return parameters;
}

// The controller sources in the order the constructor registers them.
constexpr std::array<int, 6> kRegistrationOrder{kSourceVelocity,  kSourceAftertouch, kSourcePitchBend,
                                                kSourceModWheel,  kSourceBreath,     kSourceKeyTracking};
// ... and in the order both records keep their slots.
constexpr std::array<int, 6> kRecordOrder{kSourceVelocity, kSourcePitchBend,  kSourceModWheel,
                                          kSourceBreath,   kSourceAftertouch, kSourceKeyTracking};

const juce::Identifier& sourceParameterOf(int source)
{
    switch (source)
    {
        case kSourceVelocity:
            return Sound_Velocity;
        case kSourceAftertouch:
            return Sound_Aftertouch;
        case kSourcePitchBend:
            return Sound_PitchBend;
        case kSourceModWheel:
            return Sound_ModWheel;
        case kSourceBreath:
            return Sound_Breath;
        // Stands for key tracking, the one source in kRegistrationOrder without a case of its own.
        // A source added to that list needs its own case, or it is registered under
        // Sound_KeyTracking.
        default:
            return Sound_KeyTracking;
    }
}

std::string nameBytes(const char* name, size_t capacity)
{
    // A name that fills its field has no terminator; find then gives the end of the field and the
    // whole capacity is used.
    const size_t length = static_cast<size_t>(std::find(name, name + capacity, '\0') - name);
    return std::string(name, length);
}
} // namespace

std::span<const uint8_t> soundDestinationCodes()
{
    // The span views a constant table, so it stays valid for the whole run of the program.
    return kDestinationCodes;
}

juce::String machineTypeName(int machineType)
{
    return nameOf(kMachineTypeNames, machineType);
}

juce::String filterMachineTypeName(int filterType)
{
    return nameOf(kFilterTypeNames, filterType);
}

// ---------------------------------------------------------------------------

void SampleSlicesCache::setSlices(std::span<const slice_t> newSlices)
{
    const std::lock_guard<std::mutex> lock(mutex);
    slices.clear();
    slices.reserve(newSlices.size());
    for (const auto& slice : newSlices)
        slices.push_back(std::make_shared<const SampleSliceData>(slice.start, slice.end, slice.loop));
    sendChangeMessage({});
}

std::vector<std::shared_ptr<const SampleSliceData>> SampleSlicesCache::getSlices() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    // The copy is made before the lock is released. It copies pointers, not slices, and the caller
    // can walk it without the mutex.
    return slices;
}

// ---------------------------------------------------------------------------

Sound::Sound(editor_core::AsyncIoProcessor& ioProcessor, int trackIndex, Hooks hooks)
    : Quillon2DataObject(ioProcessor, std::move(hooks)), track(std::clamp(trackIndex, 0, kTrackCount - 1))
{
    // Parameters have to be registered here before updateFromDevice or makeSetupRecord deals with
    // them. The clamp above has already brought the track into 0 to kTrackCount - 1, so later
    // casts to unsigned types never meet a negative track.
    addStringParameter(Sound_Name, "NEW PRESET");

    // The tags are a 32-bit word held in an int. With the top bit set it reads as negative,
    // 0x80000000 as -2147483648, so the range has to cover the whole int.
    addParameter(Sound_Tags, 0, {kIntMin, kIntMax}, true);
    addParameter(Sound_MachineType, 0, {0, 6}, true, juce::String("Machine Type"),
                 ValueToText([](int value) { return machineTypeName(value).toStdString(); }));
    addParameter(Sound_FilterMachineType, 0, {0, 5}, true, juce::String("Filter Machine Type"),
                 ValueToText([](int value) { return filterMachineTypeName(value).toStdString(); }));
    addParameter(Sound_VelocityVolMode, 2, {0, 3}, true);
    addParameter(Sound_PitchBendDepth, 0, {0, 100}, true);
    addParameter(Sound_Transpose, 0, {-60, 60}, true);
    // Reads 0, below its range, until the unit's value arrives.
    addParameter(Sound_PlayMode, 0, {2, 3}, true);
    addParameter(Sound_MonoNotePriority, 0, {0, 2}, true);

    // Hash and size are raw 32-bit words as well; registered without a range, they are stored
    // through storeUnrangedValue when a sound arrives.
    addUnrangedParameter(Sound_SampleFileHash);
    addUnrangedParameter(Sound_SampleFileSize);

    addParameter(Sound_Portamento_Type, 0, {0, 2}, true);
    addParameter(Sound_Portamento_Slope, 0, {0, 1}, true);
    addParameter(Sound_Portamento_Amount, 0, {0, 100}, true);
    addParameter(Sound_Portamento_Style, 0, {0, 1}, true);
    addParameter(Sound_Portamento_Gating, 0, {0, 1}, true);

    // Sound_None is registered like the others but is the one entry not exposed to the host. No
    // track is passed, as the object itself stands for a single track.
    for (const auto& parameter : tableParameters())
        addTableParameter(parameter.id, parameter.logicalId, parameter.id != Sound_None, std::nullopt,
                          parameter.hostGroup);

    for (const int source : kRegistrationOrder)
        addModulationSourceParameters(*this, modulationSources(), source, sourceParameterOf(source));
}

Sound::~Sound() = default;

const editor_core::ModulationSourceMap& Sound::modulationSources()
{
    // One map serves registration, reading and writing, which keeps the slot identifiers of each
    // source the same in all three.
    return soundModulationSources();
}

juce::String Sound::getParameterName(const juce::Identifier& id) const
{
    // The identifier is first resolved against this sound, so the name of an LFO start parameter
    // can depend on the sound's present values.
    return Quillon2DataObject::getParameterName(resolveLfoStartIdentifier(*this, id));
}

juce::Identifier Sound::getModulationTarget(const juce::Identifier& destination) const
{
    // The same destination can mean different parameters under different machine or filter types,
    // so both type parameters go into the lookup.
    return modulationTargetOf(*this, destination, Sound_MachineType, Sound_FilterMachineType);
}

juce::String Sound::getDestinationName(const juce::Identifier& id) const
{
    // Gives the text of the resolved identifier, not the display name that getParameterName
    // returns.
    return getModulationTarget(id).toString();
}

bool Sound::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueEntry(kEntryKind, static_cast<uint32_t>(track), static_cast<uint16_t>(track), id, value);
}

const editor_core::MachineDataObject::ModulationSources& Sound::getModulationSources() const
{
    return soundModulationSourceList();
}

std::vector<juce::Identifier> Sound::getModulationSlotIds(int sourceKey) const
{
    return editor_core::modulationSlotIds(modulationSources(), sourceKey);
}

std::vector<Sound::ParameterGroup> Sound::getParameterGroups(const juce::Identifier&, int) const
{
    // Both arguments are ignored: every parameter and source is offered the same groups.
    return getModulationDestinationGroups();
}

std::vector<Sound::ParameterGroup> Sound::getModulationDestinationGroups() const
{
    int machineType = 0;
    int filterType = 0;
    getValue(Sound_MachineType, machineType);
    getValue(Sound_FilterMachineType, filterType);

    std::vector<ParameterGroup> groups;
    // The order of the pushes is the order of the result: the none page, the three LFOs, the
    // machine, the filter, then the filter envelope, amp and effects pages, nine groups in all.
    for (const int page : {kPageNone, kPageLfo1, kPageLfo2, kPageLfo3})
        groups.push_back(getParameterGroup(page));

    ParameterGroup machine;
    machine.title = machineTypeName(machineType);
    // Machine types serve directly as page numbers, whereas a filter type has to be offset by
    // kPageFirstFilter. Both groups take their title from the current type instead of from the
    // page.
    machine.ids = findParameterGroup(machineType);
    machine.prefixTitle = true;
    groups.push_back(std::move(machine));

    ParameterGroup filter;
    filter.title = filterMachineTypeName(filterType);
    const int filterPage = filterType + kPageFirstFilter;
    // Filter type 2 looks up page kPageFirstFilter + 2. A type past the last filter page still
    // gets its titled group, but with no identifiers in it.
    if (filterPage <= kPageLastFilter)
        filter.ids = findParameterGroup(filterPage);
    filter.prefixTitle = true;
    groups.push_back(std::move(filter));

    for (const int page : {kPageFilterEnvelope, kPageAmp, kPageSoundFx})
        groups.push_back(getParameterGroup(page));
    return groups;
}

std::optional<LqAsyncSoundSetupData> Sound::makeSetupRecord() const
{
    LqAsyncSoundSetupData record{};
    record.track = static_cast<uint16_t>(track);

    int tags = 0, machineType = 0, filterType = 0, velocityMode = 0, hash = 0, size = 0;
    juce::String name;
    // The record replaces these fields as a whole on the unit's side, so it is built only if each
    // of them can be read; a single one without a value gives nullopt and no record.
    if (! getValue(Sound_Tags, tags) || ! getStringValue(Sound_Name, name)
        || ! getValue(Sound_MachineType, machineType) || ! getValue(Sound_FilterMachineType, filterType)
        || ! getValue(Sound_VelocityVolMode, velocityMode) || ! getValue(Sound_SampleFileHash, hash)
        || ! getValue(Sound_SampleFileSize, size))
        return std::nullopt;

    record.tags = static_cast<uint32_t>(tags);
    const std::string bytes = editor_core::toDeviceCharacterSet(name);
    // The name is cut to the field after conversion, because the limit counts device bytes, not
    // characters. The record began zeroed, so a shorter name is followed by zeros; one that fills
    // the field has no terminator, which nameBytes allows for when reading.
    std::memcpy(record.name, bytes.data(), std::min(bytes.size(), sizeof record.name));
    record.machineType = static_cast<uint8_t>(machineType);
    record.filterMachineType = static_cast<uint8_t>(filterType);
    record.velocityVolMode = static_cast<uint8_t>(velocityMode);
    record.sampleFileHash = static_cast<uint32_t>(hash);
    record.sampleFileSize = static_cast<uint32_t>(size);

    // The index is the slot row in the record, not the source number: row 1 is pitch bend and row
    // 4 aftertouch. Using kRegistrationOrder here would give those rows to the wrong sources.
    for (size_t source = 0; source < kRecordOrder.size(); ++source)
    {
        std::array<editor_core::ModulationSlot, 4> slots{};
        // The code table is passed in this direction only; updateFromDevice hands over stored
        // destinations without it. A source whose slots cannot be read stops the whole record. The
        // at() call throws if the map lacks a source, so kRecordOrder may name only sources the
        // map holds.
        if (! editor_core::getModulationSlots(*this, modulationSources().at(kRecordOrder[source]),
                                              soundDestinationCodes(), slots))
            return std::nullopt;
        for (size_t n = 0; n < slots.size(); ++n)
        {
            record.modulation[source][n].depth = static_cast<int16_t>(slots[n].depth);
            record.modulation[source][n].destination = static_cast<uint8_t>(slots[n].destination);
        }
    }

    // The fields below are read through valueOr0 and, unlike those above, cannot stop the record.
    // Their registered ranges lie within 0 to 100, so the cast to a byte loses nothing.
    auto byte = [this](const juce::Identifier& id) { return static_cast<uint8_t>(valueOr0(id)); };
    record.pitchBendDepth = byte(Sound_PitchBendDepth);
    // Transpose runs from -60 to 60 and needs the signed cast: -12 stays -12.
    record.transpose = static_cast<int8_t>(valueOr0(Sound_Transpose));
    record.playMode = byte(Sound_PlayMode);
    record.monoNotePriority = byte(Sound_MonoNotePriority);
    record.portamentoAmount = byte(Sound_Portamento_Amount);
    record.portamentoType = byte(Sound_Portamento_Type);
    record.portamentoStyle = byte(Sound_Portamento_Style);
    record.portamentoSlope = byte(Sound_Portamento_Slope);
    record.portamentoGating = byte(Sound_Portamento_Gating);
    return record;
}

bool Sound::transmitToMachine(const juce::Identifier& id)
{
    // The lambda is the whole-record way out. It returns false when makeSetupRecord has nothing to
    // give, so an incomplete sound is never written.
    return transmitValueOrRecord(id, [this] {
        const auto record = makeSetupRecord();
        if (! record)
            return false;
        // The record is built in host order and swapped as a last step; filling fields after the
        // swap would mix the two orders. The bytes then go out under this sound's track.
        const LqAsyncSoundSetupData unitOrder = byteSwapSoundSetupData(*record);
        std::array<uint8_t, kSetupRecordBytes> bytes{};
        std::memcpy(bytes.data(), &unitOrder, bytes.size());
        return writeRecord(kSetupRecordType, static_cast<uint16_t>(track), bytes.data(), kSetupRecordBytes);
    });
}

bool Sound::updateFromDevice(const sound_t& sound)
{
    // The types are stored ahead of the block, so whoever looks up a target or the groups while
    // the values come in already finds the new types.
    setValueFromMachine(Sound_MachineType, sound.machineType, false);
    setValueFromMachine(Sound_FilterMachineType, sound.filterMachineType, false);

    for (int block = 0; block < kBlockValueCount; ++block)
    {
        // A block position has no fixed meaning: the record's own two types turn it into a logical
        // id, and that into an identifier. Positions without a parameter under these types give a
        // null identifier and are skipped, so parameters of other machines keep their earlier
        // values.
        const int logicalId = getLogicalParamIdFromBlockIndex(block, sound.machineType, sound.filterMachineType);
        const auto id = getIdentifierForParamId(logicalId, -1);
        if (! id.isNull())
            setValueFromMachine(id, sound.block[block], false);
    }

    setValueFromMachine(Sound_VelocityVolMode, sound.velocityVolMode, false);
    setValueFromMachine(Sound_PitchBendDepth, sound.pitchbend_depth, false);
    setValueFromMachine(Sound_Transpose, sound.transpose, false);
    setValueFromMachine(Sound_PlayMode, sound.playMode, false);
    setValueFromMachine(Sound_MonoNotePriority, sound.mono_note_priority, false);
    // Goes through nameBytes because the stored name may fill its array without a terminator.
    setStringValueFromMachine(Sound_Name, nameBytes(sound.name, sizeof sound.name));
    // The cast keeps the bit pattern, and makeSetupRecord casts back, so tags with the top bit set
    // return to the unit unchanged. The hash and size below make the same round trip.
    setValueFromMachine(Sound_Tags, static_cast<int>(sound.tags), false);
    storeUnrangedValue(Sound_SampleFileHash, static_cast<int>(sound.sampleReference[1]));
    storeUnrangedValue(Sound_SampleFileSize, static_cast<int>(sound.sampleReference[2]));
    // Read as a signed byte: 0 to 100 come through as they are, while 255 would arrive as -1.
    setValueFromMachine(Sound_Portamento_Amount, static_cast<int8_t>(sound.portamentoAmount), false);
    setValueFromMachine(Sound_Portamento_Type, sound.portamentoType, false);
    setValueFromMachine(Sound_Portamento_Style, sound.portamentoStyle, false);
    setValueFromMachine(Sound_Portamento_Slope, sound.portamentoSlope, false);
    setValueFromMachine(Sound_Portamento_Gating, sound.portamentoGating, false);

    // Walks the rows in the same order as makeSetupRecord, so the two have to change together.
    for (size_t source = 0; source < kRecordOrder.size(); ++source)
    {
        std::array<editor_core::ModulationSlot, kSlotsPerSource> slots{};
        for (size_t n = 0; n < slots.size(); ++n)
            slots[n] = {sound.modulation[source][n].depth, sound.modulation[source][n].destination};
        editor_core::setModulationSlots(*this, modulationSources().at(kRecordOrder[source]), slots);
    }

    // The slices are copied into the cache's own objects, so the sound record need not outlive
    // this call. They come last, when the parameters already hold the new sound.
    slicesCache.setSlices(std::span<const slice_t>(sound.slices, kSlices));
    return true;
}
} // namespace linqora::quillon2::Ferrowane
