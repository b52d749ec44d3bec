/*
 * Holds one track's sound as parameters and moves them between the editor and the unit. The
 * constructor registers the parameters, either from a table row or with a range of their own, and
 * that split later decides the way out: a table parameter leaves as a single entry, while a change
 * to another one makes makeSetupRecord gather the whole setup record, which is byte-swapped and
 * sent at a limited rate. In the other direction applySetup unpacks such a record and
 * updateFromDevice unpacks a stored sound. Sending and receiving share kRecordOrder and
 * soundModulationSources, so a change to either alters both.
 */
#include "models/marrowin/model/SoundDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"
#include "models/marrowin/model/data/ParameterMaps.h"
#include "models/marrowin/model/data/Serializer.h"
#include "models/marrowin/model/data/StorageByteOrder.h"
#include "models/quillon2/model/common/SoundModulation.h"

#include <algorithm>
#include <array>
#include <string>
#include <cstring>
#include <limits>

namespace linqora::marrowin::Marrowin
{
namespace
{
// The bounds of the tags parameter, whose value is a 32-bit word in which any bit may be set, so a
// narrower range would not do.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// An identifier and its row in the parameter table. The id is kept as a pointer, so the lists hold
// no copies of the identifiers.
struct TableParameter
{
    const juce::Identifier* id;
    int row;
};

// The FM engine, filter, amp and LFO rows, registered first in this order.
const std::vector<TableParameter>& engineParameters()
{
    // The list is in registration order, not row order: the reverb send, row 45, follows the delay
    // send, row 46. Sorting it by row would change the order in which the constructor registers
    // the parameters.
    static const std::vector<TableParameter> parameters{
        {&Sound_FilterFrequency, 27},  {&Sound_FilterResonance, 28}, {&Sound_FilterType, 29},
        {&Sound_FilterAttack, 30},     {&Sound_FilterDecay, 31},     {&Sound_FilterSustain, 32},
        {&Sound_FilterRelease, 33},    {&Sound_FilterEnvDepth, 34},  {&Sound_Filter2Base, 36},
        {&Sound_Filter2Width, 37},     {&Sound_AmpAttack, 38},       {&Sound_AmpDecay, 39},
        {&Sound_AmpSustain, 40},       {&Sound_AmpRelease, 41},      {&Sound_AmpOverdrive, 42},
        {&Sound_AmpPan, 43},           {&Sound_AmpVolume, 44},       {&Sound_AmpDelaySend, 46},
        {&Sound_AmpReverbSend, 45},    {&Sound_AmpChorusSend, 47},   {&Sound_AmpEnvelopeReset, 48},
        {&Sound_Lfo1Speed, 49},        {&Sound_Lfo1Mult, 50},        {&Sound_Lfo1Fade, 51},
        {&Sound_Lfo1Dest, 52},         {&Sound_Lfo1Waveform, 53},    {&Sound_Lfo1Start, 54},
        {&Sound_Lfo1Trig, 55},         {&Sound_Lfo1Depth, 56},       {&Sound_Lfo2Speed, 58},
        {&Sound_Lfo2Mult, 59},         {&Sound_Lfo2Fade, 60},        {&Sound_Lfo2Dest, 61},
        {&Sound_Lfo2Waveform, 62},     {&Sound_Lfo2Start, 63},       {&Sound_Lfo2Trig, 64},
        {&Sound_Lfo2Depth, 65},        {&Sound_FmAlgorithm, 107},    {&Sound_FmCRatio, 108},
        {&Sound_FmARatio, 109},        {&Sound_FmBRatio, 110},       {&Sound_FmWaveform, 111},
        {&Sound_FmDetune, 112},        {&Sound_FmFeedback, 113},     {&Sound_FmMix, 114},
        {&Sound_FmAAttack, 119},       {&Sound_FmADecay, 120},       {&Sound_FmAEnd, 121},
        {&Sound_FmALevel, 122},        {&Sound_FmBAttack, 123},      {&Sound_FmBDecay, 124},
        {&Sound_FmBEnd, 125},          {&Sound_FmBLevel, 126},       {&Sound_FmADelay, 127},
        {&Sound_FmATrig, 128},         {&Sound_FmAEnvReset, 129},    {&Sound_FmBDelay, 130},
        {&Sound_FmBTrig, 131},         {&Sound_FmBEnvReset, 132},    {&Sound_FmPhaseReset, 133},
        {&Sound_FmPitchAll, 134},      {&Sound_FmPitch2_4, 135},     {&Sound_FmRatioAll, 136},
        {&Sound_FmABLevel, 137},       {&Sound_FmABAttack, 138},     {&Sound_FmABDecay, 139},
        {&Sound_FmABEnd, 140},         {&Sound_FmABDelay, 141},
    };
    return parameters;
}

// The controller sources in registration order, with their own value.
struct SourceRegistration
{
    int key;
    const juce::Identifier* sourceId;
};

// Aftertouch comes second here but last in kRecordOrder. This list sets the order of registration
// and the other one follows the layout of the records, so neither can stand in for the other.
const std::array<SourceRegistration, 5>& sourceRegistrations()
{
    static const std::array<SourceRegistration, 5> sources{{
        {kSourceVelocity, &Sound_Velocity},
        {kSourceAftertouch, &Sound_Aftertouch},
        {kSourcePitchBend, &Sound_PitchBend},
        {kSourceModWheel, &Sound_ModWheel},
        {kSourceBreath, &Sound_Breath},
    }};
    return sources;
}

// The pages a destination list offers, in the order it shows them.
constexpr std::array<int, 6> kDestinationPages{kPageNone, kPageLfo1, kPageLfo2, kPageFm, kPageFilter, kPageAmp};

// Host registration stages: the offsets and the filter envelope delay came
// after the older parameters and keep those parameters' host numbers.
constexpr int kRatioOffsetStage = 1;
constexpr int kFilterEnvelopeDelayStage = 2;
} // namespace

const editor_core::ModulationSourceMap& soundModulationSources()
{
    // The controllers reach the same slots as the Quillon II's; the LFOs have
    // one destination each under the Marrowin's keys.
    static const editor_core::ModulationSourceMap sources = [] {
        editor_core::ModulationSourceMap map{
            {kSourceLfo1, {"LFO1", {Sound_Lfo1Dest}, {Sound_Lfo1Depth}}},
            {kSourceLfo2, {"LFO2", {Sound_Lfo2Dest}, {Sound_Lfo2Depth}}},
        };
        // Relies on the controller keys being consecutive, from 3 for velocity to 7 for
        // aftertouch. A key added outside that run would not be copied here, and one inside it
        // must exist in the Quillon II's map.
        for (int key = kSourceVelocity; key <= kSourceAftertouch; ++key)
            map.emplace(key, quillon2::soundModulationSources().at(key));
        return map;
    }();
    return sources;
}

// A track out of range is pulled to the nearest one, so 9 becomes 3 and -1 becomes 0. The calls
// below run in registration order, so a new parameter placed among them shifts the ones after it.
Sound::Sound(editor_core::AsyncIoProcessor& ioProcessor, int trackIndex, Hooks hooks)
    : MarrowinDataObject(ioProcessor, std::move(hooks)), track(std::clamp(trackIndex, 0, kTrackCount - 1))
{
    addStringParameter(Sound_Name, "NEW SOUND");
    addParameter(Sound_Tags, 0, {kIntMin, kIntMax}, true);
    addParameter(Sound_VelocityVolMode, 2, {0, 3}, true);
    addParameter(Sound_AmpEnvRestart, 0, {0, 1}, true);
    addParameter(Sound_FilterEnvRestart, 0, {0, 1}, true);

    for (const auto& [id, row] : engineParameters())
        addTableParameter(*id, row, true);

    addParameter(Sound_VelocityBipolar, 0, {0, 1}, true);
    for (const auto& [key, sourceId] : sourceRegistrations())
        quillon2::addModulationSourceParameters(*this, soundModulationSources(), key, *sourceId);

    addTableParameter(Sound_TrigPortamentoEnabled, 25, true);
    addTableParameter(Sound_TrigPortamentoTime, 24, true);
    addParameter(Sound_TrigPortamentoType, 0, {0, 2}, true);
    addParameter(Sound_TrigPortamentoSlope, 0, {0, 1}, true);
    addParameter(Sound_TrigPortamentoAmount, 0, {0, 100}, true);
    addParameter(Sound_TrigPortamentoStyle, 0, {0, 1}, true);
    addParameter(Sound_TrigPortamentoGating, 0, {0, 1}, true);
    addParameter(Sound_ArpPatternLength, 0, {0, 16}, true);
    addParameter(Sound_ArpPatternMask, 0, {0, 65535}, true);
    for (const auto* note : {&Sound_ArpPatternNote1, &Sound_ArpPatternNote2, &Sound_ArpPatternNote3,
                             &Sound_ArpPatternNote4, &Sound_ArpPatternNote5, &Sound_ArpPatternNote6,
                             &Sound_ArpPatternNote7, &Sound_ArpPatternNote8, &Sound_ArpPatternNote9,
                             &Sound_ArpPatternNote10, &Sound_ArpPatternNote11, &Sound_ArpPatternNote12,
                             &Sound_ArpPatternNote13, &Sound_ArpPatternNote14, &Sound_ArpPatternNote15,
                             &Sound_ArpPatternNote16})
        addParameter(*note, 0, {0, 127}, true);
    addParameter(Sound_ArpDefaultMode, 0, {0, 5}, true);
    for (const auto* id : {&Sound_DefaultArpNoteLength, &Sound_ArpDefaultRange, &Sound_ArpDefaultSpeed,
                           &Sound_KeyScalingA, &Sound_KeyScalingB1, &Sound_KeyScalingB2, &Sound_FilterKeyTracking})
        addParameter(*id, 0, {0, 127}, true);
    addParameter(Sound_PitchBendDepth, 0, {0, 100}, true);
    addParameter(Sound_Transpose, 0, {-60, 60}, true);
    // The range holds the single value 0, so the text function can ignore its argument and give a
    // fixed word. The filter machine type below works the same way.
    addParameter(Sound_MachineType, 0, {0, 0}, true, juce::String("Machine Type"),
                 ValueToText([](int) { return std::string("FM"); }));
    addParameter(Sound_FilterMachineType, 0, {0, 0}, true, juce::String("Filter Machine Type"),
                 ValueToText([](int) { return std::string("Filter"); }));
    addTableParameter(Sound_None, kNoneRow, false);
    // Rows 115 to 118 lie between Sound_FmMix, 114, and Sound_FmAAttack, 119, but are registered
    // here with a later stage instead of in the engine list. The filter envelope delay, row 35, is
    // kept out of that list in the same way.
    for (const auto& [id, row] : {std::pair{&Sound_RatioOffsetC, 115}, std::pair{&Sound_RatioOffsetA, 116},
                                  std::pair{&Sound_RatioOffsetB1, 117}, std::pair{&Sound_RatioOffsetB2, 118}})
        addTableParameter(*id, row, true, std::nullopt, kRatioOffsetStage);
    addParameter(Sound_MonoNotePriority, 0, {0, 2}, true);
    addParameter(Sound_PlayMode, 0, {0, 3}, true);
    addTableParameter(Sound_FilterEnvelopeDelay, 35, true, std::nullopt, kFilterEnvelopeDelayStage);
}

Sound::~Sound() = default;

bool Sound::transmitValueToMachine(const juce::Identifier& id, int value)
{
    // Sends the value it is given, not the stored one.
    return queueEntry(kEntryKind, static_cast<uint32_t>(track), static_cast<uint16_t>(track), id, value);
}

const editor_core::MachineDataObject::ModulationSources& Sound::getModulationSources() const
{
    // The source map is constant and the same for each track, so one list, built on the first
    // call, serves all the sounds.
    static const ModulationSources list = editor_core::listModulationSources(soundModulationSources());
    return list;
}

std::vector<juce::Identifier> Sound::getModulationSlotIds(int sourceKey) const
{
    return editor_core::modulationSlotIds(soundModulationSources(), sourceKey);
}

void Sound::setNameFromDevice(const std::string& deviceBytes)
{
    // The field is zero-padded, and full without a terminator.
    const auto end = std::find(deviceBytes.begin(), deviceBytes.end(), '\0');
    // The cut at the first zero comes before the length limit, so bytes left behind a terminator
    // do not end up in the name. Without a zero, end is the end of the input and the bytes are
    // kept up to maxStringLength.
    std::string name(deviceBytes.begin(), end);
    name.resize(std::min<std::size_t>(name.size(), maxStringLength));
    setStringValueFromMachine(Sound_Name, name);
}

std::vector<Sound::ParameterGroup> Sound::getParameterGroups(const juce::Identifier&, int) const
{
    // Neither argument changes the result: there is one group for each page in kDestinationPages,
    // in that order.
    std::vector<ParameterGroup> groups;
    groups.reserve(kDestinationPages.size());
    for (const int page : kDestinationPages)
        groups.push_back(getTitledGroup(page));
    return groups;
}
} // namespace linqora::marrowin::Marrowin

// The setup record and the stored sound: the values that travel with the
// whole record rather than as entries.
namespace linqora::marrowin::Marrowin
{
namespace
{
// The controller sources in the order the records keep their groups.
constexpr std::array<int, kModulationGroups> kRecordOrder{kSourceVelocity, kSourcePitchBend, kSourceModWheel,
                                                         kSourceBreath, kSourceAftertouch};
constexpr int kDestinationStep = 256; // a destination value is its slot x 256

// The record's byte fields and the parameters they hold, in record order.
struct ByteField
{
    const juce::Identifier* id;
    int8_t LqAsyncSoundSetupData::*field;
};

// One table serves both makeSetupRecord and applySetup, so a field added here is sent as well as
// received. The member pointer admits int8_t fields only; the 16-bit pattern mask is therefore
// handled apart in both methods.
const std::array<ByteField, 19>& setupByteFields()
{
    using R = LqAsyncSoundSetupData;
    static const std::array<ByteField, 19> fields{{
        {&Sound_KeyScalingA, &R::keyScalingA},
        {&Sound_KeyScalingB1, &R::keyScalingB1},
        {&Sound_KeyScalingB2, &R::keyScalingB2},
        {&Sound_VelocityVolMode, &R::velocityVolMode},
        {&Sound_FilterKeyTracking, &R::filterKeyTracking},
        {&Sound_PitchBendDepth, &R::pitchBendDepth},
        {&Sound_Transpose, &R::transpose},
        {&Sound_ArpDefaultMode, &R::arpDefaultMode},
        {&Sound_ArpDefaultSpeed, &R::arpDefaultSpeed},
        {&Sound_ArpDefaultRange, &R::arpDefaultRange},
        {&Sound_DefaultArpNoteLength, &R::defaultArpNoteLength},
        {&Sound_ArpPatternLength, &R::arpPatternLength},
        {&Sound_PlayMode, &R::playMode},
        {&Sound_MonoNotePriority, &R::monoNotePriority},
        {&Sound_TrigPortamentoAmount, &R::portamentoAmount},
        {&Sound_TrigPortamentoType, &R::portamentoType},
        {&Sound_TrigPortamentoStyle, &R::portamentoStyle},
        {&Sound_TrigPortamentoSlope, &R::portamentoSlope},
        {&Sound_TrigPortamentoGating, &R::portamentoGating},
    }};
    return fields;
}

// Index n holds the note parameter of step n + 1 and lines up with arpPatternNotes[n] in the
// record, so the order here decides which step a note is sent to and read from.
const std::array<const juce::Identifier*, kArpSteps>& arpNotes()
{
    static const std::array<const juce::Identifier*, kArpSteps> notes{
        &Sound_ArpPatternNote1,  &Sound_ArpPatternNote2,  &Sound_ArpPatternNote3,  &Sound_ArpPatternNote4,
        &Sound_ArpPatternNote5,  &Sound_ArpPatternNote6,  &Sound_ArpPatternNote7,  &Sound_ArpPatternNote8,
        &Sound_ArpPatternNote9,  &Sound_ArpPatternNote10, &Sound_ArpPatternNote11, &Sound_ArpPatternNote12,
        &Sound_ArpPatternNote13, &Sound_ArpPatternNote14, &Sound_ArpPatternNote15, &Sound_ArpPatternNote16,
    };
    return notes;
}

// The length is bounded by the capacity because a name that fills its field has no zero after it;
// building the string from the pointer alone would read on past the field.
std::string nameBytes(const char* name, std::size_t capacity)
{
    return std::string(name, strnlen(name, capacity));
}
} // namespace

std::optional<LqAsyncSoundSetupData> Sound::makeSetupRecord() const
{
    // Zeroed first, so that a name shorter than its field is followed by zeros.
    LqAsyncSoundSetupData record{};
    record.track = static_cast<uint16_t>(track);

    int tags = 0;
    int priority = 0;
    int playMode = 0;
    juce::String name;
    // A value missing here stops the whole record, whereas the ones read with valueOr0 further
    // down go out as 0 when they are unset.
    if (! getValue(Sound_Tags, tags) || ! getStringValue(Sound_Name, name)
        || ! getValue(Sound_MonoNotePriority, priority) || ! getValue(Sound_PlayMode, playMode))
        return std::nullopt;
    record.tags = tags;
    // Converted before it is cut, because the field counts the unit's bytes, not the editor's
    // characters. A longer result loses its tail, and one that fills the field leaves no room for
    // a zero, which nameBytes allows for on the way back.
    const std::string bytes = editor_core::toDeviceCharacterSet(name);
    std::memcpy(record.name, bytes.data(), std::min(bytes.size(), sizeof record.name));

    for (std::size_t group = 0; group < kRecordOrder.size(); ++group)
    {
        // The group's place in the record is turned into a source key: group 1 is pitch bend, key
        // 4, and group 4 is aftertouch, key 7.
        const auto& source = soundModulationSources().at(kRecordOrder[group]);
        for (std::size_t n = 0; n < kAssignmentsPerGroup; ++n)
        {
            int depth = 0;
            int destination = 0;
            if (! getValue(source.depths[n], depth) || ! getValue(source.destinations[n], destination))
                return std::nullopt;
            record.modulation[group][n].amount = static_cast<int16_t>(depth);
            // The parameter holds a slot times 256, while the record wants a position: a value of
            // 1280 is slot 5, which soundPositionOfSlot turns into its position. applySetup goes
            // the opposite way with slotOfSoundPosition.
            record.modulation[group][n].destination =
                static_cast<uint8_t>(soundPositionOfSlot(destination / kDestinationStep));
        }
    }

    // The narrowing loses nothing for values within the registered ranges, which reach from -60,
    // for the transpose, up to 127.
    for (const auto& [id, field] : setupByteFields())
        record.*field = static_cast<int8_t>(valueOr0(*id));
    record.arpPatternMask = static_cast<uint16_t>(valueOr0(Sound_ArpPatternMask));
    for (std::size_t step = 0; step < arpNotes().size(); ++step)
        record.arpPatternNotes[step] = static_cast<int8_t>(valueOr0(*arpNotes()[step]));
    return record;
}

bool Sound::transmitToMachine(const juce::Identifier& id)
{
    if (isTableParameter(id))
        return transmitCurrentValue(id);
    // The record is built at once and copied into the closure, so a delayed send carries the
    // values as they were at this call and does not read the parameters again. Which id was passed
    // makes no difference to its content.
    const auto record = makeSetupRecord();
    if (! record)
        return false;
    // At most one record a second leaves for this sound; a later change
    // replaces the one waiting, so the last always goes out.
    callRateLimited(
        "soundBlob",
        [this, unitOrder = *record]() mutable {
            // The captured record is still in host order; swapByteOrder fills a separate copy for
            // the wire just before it is written. The closure also uses this, so it must not run
            // once the sound is gone.
            LqAsyncSoundSetupData wire{};
            swapByteOrder(unitOrder, wire);
            writeRecord(kSetupRecordType, static_cast<uint16_t>(track), reinterpret_cast<const uint8_t*>(&wire),
                        static_cast<int>(sizeof wire));
        },
        kSetupIntervalMs);
    // True means that the record was handed to the rate limiter, not that it has left: it may
    // still be waiting, or be replaced by a newer one.
    return true;
}

// The inverse of makeSetupRecord, walking the same tables. The record's track number is not looked
// at, so the caller must choose the sound that the record belongs to.
void Sound::applySetup(const LqAsyncSoundSetupData& record)
{
    setNameFromDevice(nameBytes(record.name, sizeof record.name));
    setValueFromMachine(Sound_Tags, record.tags, false);
    for (std::size_t group = 0; group < kRecordOrder.size(); ++group)
    {
        // The group's slots are collected first, so that setModulationSlots receives all its
        // depths and destinations in one call.
        std::array<editor_core::ModulationSlot, kAssignmentsPerGroup> slots{};
        for (std::size_t n = 0; n < slots.size(); ++n)
        {
            const auto& stored = record.modulation[group][n];
            // The depth is signed on the wire.
            slots[n] = {static_cast<int16_t>(stored.amount), slotOfSoundPosition(stored.destination)};
        }
        editor_core::setModulationSlots(*this, soundModulationSources().at(kRecordOrder[group]), slots);
    }
    for (const auto& [id, field] : setupByteFields())
        setValueFromMachine(*id, record.*field, false);
    setValueFromMachine(Sound_ArpPatternMask, record.arpPatternMask, false);
    for (std::size_t step = 0; step < arpNotes().size(); ++step)
        setValueFromMachine(*arpNotes()[step], record.arpPatternNotes[step], false);
}

bool Sound::updateFromDevice(const sound_t& sound)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        const int row = soundSlotMap(slot);
        // A slot without a row in the parameter table gives 0 or less and is skipped. A row that
        // this sound has not registered gives an empty id list below and is passed over too.
        if (row <= 0)
            continue;
        const auto ids = getIdsForNumber(row);
        // When several ids share a row, the first one takes the value, which goes in exactly as
        // the record stores it.
        if (! ids.empty())
            setValueFromMachine(ids.front(), sound.values[slot], false);
    }
    setNameFromDevice(nameBytes(sound.name, sizeof sound.name));
    // A tag word with its top bit set becomes a negative number here, which the parameter's range
    // admits because it starts at kIntMin.
    setValueFromMachine(Sound_Tags, static_cast<int32_t>(sound.tags), false);
    for (std::size_t group = 0; group < kRecordOrder.size(); ++group)
    {
        std::array<editor_core::ModulationSlot, kAssignmentsPerGroup> slots{};
        // The stored sound's destinations are passed on as they are, while the setup record's go
        // through slotOfSoundPosition first. Using that conversion here would treat slots as
        // positions and pick other destinations.
        for (std::size_t n = 0; n < slots.size(); ++n)
            slots[n] = {sound.modulation[group][n].amount, sound.modulation[group][n].destination};
        editor_core::setModulationSlots(*this, soundModulationSources().at(kRecordOrder[group]), slots);
    }
    // These pairs are written out because the member pointers in setupByteFields belong to the
    // setup record's type and cannot read a sound_t. A setting carried by both records needs a
    // line in each table to be taken over from either read.
    const std::pair<const juce::Identifier*, int> values[] = {
        {&Sound_TrigPortamentoAmount, sound.portamentoAmount},
        {&Sound_TrigPortamentoGating, sound.portamentoGating},
        {&Sound_TrigPortamentoSlope, sound.portamentoSlope},
        {&Sound_TrigPortamentoStyle, sound.portamentoStyle},
        {&Sound_TrigPortamentoType, sound.portamentoType},
        {&Sound_ArpDefaultMode, sound.defaultArpMode},
        {&Sound_DefaultArpNoteLength, sound.defaultArpNoteLen},
        {&Sound_ArpDefaultRange, sound.defaultArpRange},
        {&Sound_ArpDefaultSpeed, sound.defaultArpSpeed},
        {&Sound_KeyScalingA, sound.keyScalingA},
        {&Sound_KeyScalingB1, sound.keyScalingB1},
        {&Sound_KeyScalingB2, sound.keyScalingB2},
        {&Sound_FilterKeyTracking, sound.filterKeytracking1},
        {&Sound_PitchBendDepth, sound.pitchbend_depth},
        {&Sound_Transpose, sound.transpose},
        {&Sound_MonoNotePriority, sound.mono_note_priority},
        {&Sound_PlayMode, sound.playMode},
    };
    for (const auto& [id, value] : values)
        setValueFromMachine(*id, value, false);
    return true;
}
} // namespace linqora::marrowin::Marrowin
