/*
 * Holds the values of one track's sound and moves them between the editor and the unit. The
 * constructor registers the parameters, and later methods find many of them again by table row.
 * Outgoing changes leave as a queued entry or, through makeSetupRecord, as a whole byte-swapped
 * record. Incoming data enters through applySetup for a setup record and through updateFromDevice
 * for a stored sound. Machine and filter type decide which row a destination slot means and which
 * parameters the modulation groups show.
 */
#include "models/marrowin2/model/SoundDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "editor/core/ModulationSlots.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"
#include "models/marrowin2/model/data/ParameterMaps.h"
#include "models/marrowin2/model/data/Serializer.h"
#include "models/marrowin2/model/data/StorageByteOrder.h"
#include "models/quillon2/model/common/SoundModulation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>

namespace linqora::marrowin2::Ferrowane
{
namespace
{
// The tags fill 32 bits of the record, so their parameter needs the full int range; with the top
// bit set the value is negative.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kDestinationStep = 256; // a destination value is its slot x 256
// Transposition is stored in semitones and shown in octaves. Integer division drops the rest
// toward zero: 12 shows 1, -60 shows -5, and both 7 and -7 show 0.
constexpr int kOctave = 12;

// The id is kept as a pointer to the global constant, so building the table copies no identifiers.
// The row is what later lookups go by.
struct TableParameter
{
    const juce::Identifier* id;
    int row;
};

// Every table parameter of a sound, in registration order.
const std::array<TableParameter, 177>& tableParameters()
{
    // The declared size has to equal the number of entries: one too many does not compile, while
    // one too few leaves a null id at the end, which the constructor would dereference. Rows need
    // not be consecutive or ascending, as the jump from 53 to 60 and back to 54 shows, because the
    // row is written out beside its id.
    static const std::array<TableParameter, 177> parameters{{
        // Portamento
        {&Sound_PortamentoTime, 34}, {&Sound_PortamentoEnabled, 35},
        // Filter types
        {&Sound_MultiModeFilterFrequency, 36}, {&Sound_MultiModeFilterResonance, 37},
        {&Sound_MultiModeFilterMode, 38}, {&Sound_Lp4FilterFrequency, 39}, {&Sound_Lp4FilterResonance, 40},
        {&Sound_EqFilterFrequency, 41}, {&Sound_EqFilterGain, 42}, {&Sound_EqFilterMode, 43},
        // Filter envelope
        {&Sound_FilterEnvDelay, 44}, {&Sound_FilterAttack, 45}, {&Sound_FilterDecay, 46},
        {&Sound_FilterSustain, 47}, {&Sound_FilterRelease, 48}, {&Sound_FilterEnvDepth, 49},
        {&Sound_FilterEnvReset, 50}, {&Sound_FilterKeytrack, 51}, {&Sound_FilterBase, 52},
        {&Sound_FilterWidth, 53}, {&Sound_FilterBaseWidthRouting, 60},
        // Comb and legacy filters
        {&Sound_CombFilterFrequency, 54}, {&Sound_CombFilterFeedback, 55}, {&Sound_CombFilterLpf, 56},
        {&Sound_CombPlusFilterFrequency, 318}, {&Sound_CombPlusFilterFeedback, 319},
        {&Sound_CombPlusFilterLpf, 320}, {&Sound_LegacyFilterFrequency, 57}, {&Sound_LegacyFilterResonance, 58},
        {&Sound_LegacyFilterSwitch, 59},
        // Amp
        {&Sound_AmpDelayTime, 61}, {&Sound_AmpAttack, 62}, {&Sound_AmpHold, 63}, {&Sound_AmpDecay, 64},
        {&Sound_AmpSustain, 65}, {&Sound_AmpRelease, 66}, {&Sound_AmpChorusSend, 67}, {&Sound_AmpDelaySend, 68},
        {&Sound_AmpReverbSend, 69}, {&Sound_AmpBalance, 70}, {&Sound_AmpPan, 71}, {&Sound_AmpVolume, 72},
        {&Sound_AmpMode, 73}, {&Sound_AmpEnvReset, 74},
        // LFOs
        {&Sound_Lfo1Speed, 75}, {&Sound_Lfo1Mult, 76}, {&Sound_Lfo1Fade, 77}, {&Sound_Lfo1Destination, 78},
        {&Sound_Lfo1Waveform, 79}, {&Sound_Lfo1Slew, 80}, {&Sound_Lfo1Start, 81}, {&Sound_Lfo1Trig, 82},
        {&Sound_Lfo1Depth, 83}, {&Sound_Lfo2Speed, 85}, {&Sound_Lfo2Mult, 86}, {&Sound_Lfo2Fade, 87},
        {&Sound_Lfo2Destination, 88}, {&Sound_Lfo2Waveform, 89}, {&Sound_Lfo2Slew, 90}, {&Sound_Lfo2Start, 91},
        {&Sound_Lfo2Trig, 92}, {&Sound_Lfo2Depth, 93}, {&Sound_Lfo3Speed, 95}, {&Sound_Lfo3Mult, 96},
        {&Sound_Lfo3Fade, 97}, {&Sound_Lfo3Destination, 98}, {&Sound_Lfo3Waveform, 99}, {&Sound_Lfo3Slew, 100},
        {&Sound_Lfo3Start, 101}, {&Sound_Lfo3Trig, 102}, {&Sound_Lfo3Depth, 103},
        // Distortion
        {&Sound_DistBitReduction, 301}, {&Sound_DistSampleRateReduction, 302},
        {&Sound_DistSampleRateReductionRouting, 303}, {&Sound_DistDistortion, 304},
        {&Sound_DistDistortionRouting, 305},
        // FM tone
        {&Sound_FmAlgorithm, 200}, {&Sound_FmCRatio, 201}, {&Sound_FmARatio, 202}, {&Sound_FmBRatio, 203},
        {&Sound_FmHarmonics, 204}, {&Sound_FmDetune, 205}, {&Sound_FmFeedback, 206}, {&Sound_FmMix, 207},
        {&Sound_FmCRatioOffset, 208}, {&Sound_FmARatioOffset, 209}, {&Sound_FmB1RatioOffset, 210},
        {&Sound_FmB2RatioOffset, 211}, {&Sound_FmAAttack, 212}, {&Sound_FmADecay, 213}, {&Sound_FmAEnd, 214},
        {&Sound_FmALevel, 215}, {&Sound_FmBAttack, 216}, {&Sound_FmBDecay, 217}, {&Sound_FmBEnd, 218},
        {&Sound_FmBLevel, 219}, {&Sound_FmADelay, 220}, {&Sound_FmATrig, 221}, {&Sound_FmAEnvReset, 222},
        {&Sound_FmBDelay, 223}, {&Sound_FmBTrig, 224}, {&Sound_FmBEnvReset, 225}, {&Sound_FmPhaseReset, 226},
        {&Sound_FmPitchAll, 227}, {&Sound_FmPitch24, 228}, {&Sound_FmRatioAll, 229}, {&Sound_FmAbLevel, 230},
        {&Sound_FmAbAttack, 231}, {&Sound_FmAbDecay, 232}, {&Sound_FmAbEnd, 233}, {&Sound_FmAbDelay, 234},
        {&Sound_FmAKeyScale, 235}, {&Sound_FmB1KeyScale, 236}, {&Sound_FmB2KeyScale, 237},
        // Wavetone
        {&Sound_VaOsc1Tune, 238}, {&Sound_VaOsc1Waveform, 239}, {&Sound_VaOsc1PhaseDist, 240},
        {&Sound_VaOsc1Level, 241}, {&Sound_VaOsc2Tune, 242}, {&Sound_VaOsc2Waveform, 243},
        {&Sound_VaOsc2PhaseDist, 244}, {&Sound_VaOsc2Level, 245}, {&Sound_VaOsc1LinearOffset, 246},
        {&Sound_VaOsc1WaveTable, 247}, {&Sound_VaOscMod, 248}, {&Sound_VaOscPhaseReset, 249},
        {&Sound_VaOsc2LinearOffset, 250}, {&Sound_VaOsc2WaveTable, 251}, {&Sound_VaOscDrift, 252},
        {&Sound_VaNoiseAttack, 253}, {&Sound_VaNoiseHold, 254}, {&Sound_VaNoiseDecay, 255},
        {&Sound_VaNoiseLevel, 256}, {&Sound_VaNoiseBase, 257}, {&Sound_VaNoiseWidth, 258},
        {&Sound_VaNoiseType, 259}, {&Sound_VaNoiseCharacter, 260}, {&Sound_VaMasterTune, 261},
        {&Sound_VaMasterTuneFine, 262},
        // FM drum
        {&Sound_DrumTune, 263}, {&Sound_DrumSweep, 264}, {&Sound_DrumSweepDepth, 265}, {&Sound_DrumAlgo, 266},
        {&Sound_DrumWave1, 267}, {&Sound_DrumWave2, 268}, {&Sound_DrumFeedback, 269}, {&Sound_DrumFold, 270},
        {&Sound_DrumDecay1, 271}, {&Sound_DrumEnd1, 272}, {&Sound_DrumRatio1, 273}, {&Sound_DrumMod1, 274},
        {&Sound_DrumDecay2, 275}, {&Sound_DrumEnd2, 276}, {&Sound_DrumRatio2, 277}, {&Sound_DrumMod2, 278},
        {&Sound_DrumBodyHold, 279}, {&Sound_DrumBodyDecay, 280}, {&Sound_DrumPhaseWave1, 281},
        {&Sound_DrumBodyLevel, 282}, {&Sound_DrumNoiseReset, 283}, {&Sound_DrumNoiseRingMod, 284},
        {&Sound_DrumNoiseHold, 285}, {&Sound_DrumNoiseDecay, 286}, {&Sound_DrumTransient, 287},
        {&Sound_DrumTransientLevel, 288}, {&Sound_DrumNoiseBase, 289}, {&Sound_DrumNoiseWidth, 290},
        {&Sound_DrumNoiseGrain, 291}, {&Sound_DrumNoiseLevel, 292},
        // Swarmer
        {&Sound_SwarmerTune, 293}, {&Sound_SwarmerDetune, 294}, {&Sound_SwarmerMix, 295},
        {&Sound_SwarmerWaveMain, 296}, {&Sound_SwarmerSubOctave, 297}, {&Sound_SwarmerAnimation, 298},
        {&Sound_SwarmerNoiseMod, 299}, {&Sound_SwarmerWaveSwarm, 300},
    }};
    return parameters;
}

// The controller sources in registration order, with their own value.
struct SourceRegistration
{
    int number;
    const juce::Identifier* sourceId;
};
// This is not the order of the records: aftertouch is second here but fifth in kRecordOrder. Loops
// over record data must therefore go through kRecordOrder; using this list there would give one
// source's slots to another.
const std::array<SourceRegistration, kControllerSources>& sourceRegistrations()
{
    static const std::array<SourceRegistration, kControllerSources> sources{{
        {quillon2::kSourceVelocity, &Sound_Velocity},
        {quillon2::kSourceAftertouch, &Sound_Aftertouch},
        {quillon2::kSourcePitchBend, &Sound_PitchBend},
        {quillon2::kSourceModWheel, &Sound_ModWheel},
        {quillon2::kSourceBreath, &Sound_Breath},
        {quillon2::kSourceKeyTracking, &Sound_KeyTracking},
    }};
    return sources;
}

// The records keep the controller sources in source-number order.
constexpr std::array<int, kControllerSources> kRecordOrder{
    quillon2::kSourceVelocity, quillon2::kSourcePitchBend,  quillon2::kSourceModWheel,
    quillon2::kSourceBreath,   quillon2::kSourceAftertouch, quillon2::kSourceKeyTracking};

// A name's position is the machine type value, 0 to 4, matching the range of Sound_MachineType.
// Reordering the names would mislabel both the parameter and the machine's modulation group.
const std::vector<std::string>& machineNames()
{
    static const std::vector<std::string> names{"FM Tone", "WaveTone", "FM Drum", "Swarmer", "MIDI"};
    return names;
}

// Six names for the filter type values 0 to 5. The same value also picks the filter's group page,
// counted from kPageFirstFilter, so names and pages have to stay in step.
const std::vector<std::string>& filterNames()
{
    static const std::vector<std::string> names{"Multi-Mode", "Lowpass 4", "Equalizer",
                                                "Comb-",      "Legacy LP/HP", "Comb+"};
    return names;
}

// A machine or filter type's name, "ERROR" outside the list.
editor_core::MachineDataObject::ValueToText nameOrError(const std::vector<std::string>& names)
{
    // The list is captured by reference and must outlive the returned function; the lists passed
    // in this code are function-local statics, so they do. The unsigned cast lets one comparison
    // catch both ends: -1 becomes 4294967295, which is past the list and gives "ERROR", as does 5
    // for the five machines.
    return [&names](int value) {
        return static_cast<unsigned>(value) < names.size() ? names[static_cast<size_t>(value)] : std::string("ERROR");
    };
}

// Inverts storedWordSlotMap, which may map several stored words to one slot. Walking from the
// highest word down lets the lowest one be written last and win: if words 12 and 7 both mapped to
// slot 5, 12 would be stored first and then replaced by 7. The slots in the map must stay below
// kSlots, as the index is not checked.
std::array<uint8_t, kSlots> makeDestinationCodes()
{
    std::array<uint8_t, kSlots> codes{};
    for (int word = kMappedStoredWords - 1; word > 0; --word)
    {
        const int slot = storedWordSlotMap[static_cast<size_t>(word)];
        // Slot 0 is skipped, so its code keeps the 0 it was initialised with and no stored word
        // can claim it.
        if (slot > 0)
            codes[static_cast<size_t>(slot)] = static_cast<uint8_t>(word);
    }
    return codes;
}
} // namespace

std::span<const uint8_t> soundDestinationCodes()
{
    // Built once, on the first call. Being static, the array outlives the span returned here, so
    // callers may keep the span.
    static const std::array<uint8_t, kSlots> codes = makeDestinationCodes();
    return codes;
}

// The clamped track is fixed for the object's life and goes into the entries and records it sends.
// A trackIndex of 20 becomes 15 and -3 becomes 0, so a wrong index addresses an existing track.
Sound::Sound(editor_core::AsyncIoProcessor& ioProcessor, int trackIndex, Hooks hooks)
    : Marrowin2DataObject(ioProcessor, std::move(hooks)), track(std::clamp(trackIndex, 0, kTrackCount - 1))
{
    addStringParameter(Sound_Name, "NEW PRESET");
    addParameter(Sound_Tags, 0, {kIntMin, kIntMax}, true);
    addParameter(Sound_MachineType, 0, {0, 4}, true, juce::String("Machine Type"), nameOrError(machineNames()));
    addParameter(Sound_FilterMachineType, 0, {0, 5}, true, juce::String("Filter Machine Type"),
                 nameOrError(filterNames()));
    // The default 2 is "Linear", counting the names from 0. The other name lists here are counted
    // the same way, so widening a range also needs more names.
    addParameter(Sound_VelocityVolMode, 2, {0, 4}, true, juce::String("Velocity to Volume"),
                 createIntToStringFunction({"Off", "Logarithm", "Linear", "Exponential", "Exponential 2"}));
    addParameter(Sound_PitchBendDepth, 0, {0, 60}, true, juce::String("Pitch Bend Depth"),
                 createIntToStringFunction());
    addParameter(Sound_Transpose, 0, {-60, 60}, true, juce::String("Octave"),
                 ValueToText([](int value) { return std::to_string(value / kOctave); }));
    addParameter(Sound_PlayMode, 0, {0, 3}, true, juce::String("Play Mode"),
                 createIntToStringFunction({"Poly", "Poly M. LFO", "Mono", "Mono .Leg"}));
    addParameter(Sound_MonoNotePriority, 0, {0, 2}, true, juce::String("Mono Note Priority"),
                 createIntToStringFunction({"Last", "Low", "High"}));
    addParameter(Sound_Portamento_Type, 0, {0, 2}, true, juce::String("Portamento type"),
                 createIntToStringFunction({"Track", "Voice", "Legato Only"}));
    addParameter(Sound_Portamento_Slope, 0, {0, 1}, true, juce::String("Portamento Slope"),
                 createIntToStringFunction({"Constant rate", "Constant time"}));
    addParameter(Sound_Portamento_Amount, 0, {0, 100}, true, juce::String("Portamento Amount"),
                 createIntToStringFunction());
    addParameter(Sound_Portamento_Style, 0, {0, 1}, true, juce::String("Portamento Style"),
                 createIntToStringFunction({"Glide", "Glissando"}));
    addParameter(Sound_Portamento_Gating, 0, {0, 1}, true, juce::String("Portamento Gating"),
                 createIntToStringFunction({"On", "Off"}));

    // These parameters are exposed to the host. Sound_None, registered after them, is not, yet it
    // gets a row of its own by which it can be looked up.
    for (const auto& [id, row] : tableParameters())
        registerSoundParameter(*id, row, true);
    registerSoundParameter(Sound_None, kNoneRow, false);

    for (const auto& [number, sourceId] : sourceRegistrations())
        quillon2::addModulationSourceParameters(*this, quillon2::soundModulationSources(), number, *sourceId);
}

Sound::~Sound() = default;

void Sound::registerSoundParameter(const juce::Identifier& id, int row, bool exposedToHost, std::optional<int> index)
{
    registerTableParameter(id, row < 0 || row > kLastRow ? 0 : row, exposedToHost, index);
}

juce::String Sound::getParameterName(const juce::Identifier& id) const
{
    // Only the name is taken from the resolved identifier; the caller's id, and with it the value,
    // stays that of the parameter asked about.
    return Marrowin2DataObject::getParameterName(quillon2::resolveLfoStartIdentifier(*this, id));
}

// Turns a destination value into a parameter in two steps, from value to slot and from slot to
// table row. The second step depends on the current types, so the same stored value can be named
// differently after a machine or filter change.
juce::String Sound::getDestinationName(const juce::Identifier& id) const
{
    int destination = 0;
    if (! getValue(id, destination))
        return {};
    // The results of the two type reads are not checked, so both variables start at 0 rather than
    // uninitialised.
    int machineType = 0;
    int filterType = 0;
    getValue(Sound_MachineType, machineType);
    getValue(Sound_FilterMachineType, filterType);
    // With 256 values per slot, 1280 is slot 5; a remainder is dropped, so 1300 is slot 5 as well.
    const int row = getMachineParameterTableEntry(destination / kDestinationStep, machineType, filterType);
    const auto ids = getIdsForNumber(row);
    // A row without a registered parameter gives an empty name. If a row has several ids, the
    // first one stands for it, the same choice updateFromDevice makes.
    return ids.empty() ? juce::String() : ids.front().toString();
}

bool Sound::transmitValueToMachine(const juce::Identifier& id, int value)
{
    // The constructor clamped the track to 0..15, so neither cast can change it.
    return queueEntry(kEntryKind, static_cast<uint32_t>(track), static_cast<uint16_t>(track), id, value);
}

const editor_core::MachineDataObject::ModulationSources& Sound::getModulationSources() const
{
    return quillon2::soundModulationSourceList();
}

std::vector<juce::Identifier> Sound::getModulationSlotIds(int sourceKey) const
{
    return editor_core::modulationSlotIds(quillon2::soundModulationSources(), sourceKey);
}

std::vector<Sound::ParameterGroup> Sound::getParameterGroups(const juce::Identifier&, int) const
{
    return getModulationGroups();
}

// Builds the groups in a fixed order: the untitled-page constant and three LFO pages, then the
// current machine, the current filter, and three closing pages, which makes 4 + 1 + 1 + 3 = 9.
// Only the two middle groups depend on the sound's values, so the list has to be fetched again
// after a type change.
std::vector<Sound::ParameterGroup> Sound::getModulationGroups() const
{
    int machineType = 0;
    int filterType = 0;
    getValue(Sound_MachineType, machineType);
    getValue(Sound_FilterMachineType, filterType);

    std::vector<ParameterGroup> groups;
    for (const int page : {kPageNone, kPageLfo1, kPageLfo2, kPageLfo3})
        groups.push_back(getTitledGroup(page));

    ParameterGroup machine;
    machine.title = nameOrError(machineNames())(machineType);
    // The machine type is used directly as the page number, whereas a filter type is first offset
    // by kPageFirstFilter. The machine pages therefore have to be numbered like the machine types.
    machine.ids = getGroupIds(machineType);
    groups.push_back(std::move(machine));

    ParameterGroup filter;
    filter.title = nameOrError(filterNames())(filterType);
    // A filter type whose page would lie beyond kPageLastFilter keeps its title but gets no ids;
    // without the test it would list the parameters of some other page. The group is added either
    // way, so the count of nine holds.
    if (filterType + kPageFirstFilter <= kPageLastFilter)
        filter.ids = getGroupIds(filterType + kPageFirstFilter);
    groups.push_back(std::move(filter));

    for (const int page : {kPageFilterEnvelope, kPageAmp, kPageSoundFx})
        groups.push_back(getTitledGroup(page));
    return groups;
}
} // namespace linqora::marrowin2::Ferrowane

// The setup record and the stored sound: the values that travel with the
// whole record rather than as entries.
namespace linqora::marrowin2::Ferrowane
{
namespace
{
// The record's optional byte fields and the parameters they hold.
struct ByteField
{
    const juce::Identifier* id;
    int8_t soundPlayParameters_t::*field;
};
// One list serves both directions: makeSetupRecord writes through these member pointers and
// applySetup reads through them. A field added here, with the array size raised, is sent and
// received together, so the two cannot drift apart.
const std::array<ByteField, 7>& playFields()
{
    using P = soundPlayParameters_t;
    static const std::array<ByteField, 7> fields{{
        {&Sound_PlayMode, &P::playMode},
        {&Sound_MonoNotePriority, &P::mono_note_priority},
        {&Sound_Portamento_Amount, &P::portamentoAmount},
        {&Sound_Portamento_Type, &P::portamentoType},
        {&Sound_Portamento_Style, &P::portamentoStyle},
        {&Sound_Portamento_Slope, &P::portamentoSlope},
        {&Sound_Portamento_Gating, &P::portamentoGating},
    }};
    return fields;
}
} // namespace

void Sound::setNameFromDevice(const char* bytes, size_t capacity)
{
    // The field is zero-padded, and full without a terminator.
    setStringValueFromMachine(Sound_Name, std::string(bytes, strnlen(bytes, capacity)));
}

std::optional<LqAsyncSoundSetupData> Sound::makeSetupRecord() const
{
    // Zeroing the record first matters for the name, which is copied without padding, and for any
    // field not assigned below.
    LqAsyncSoundSetupData record{};
    record.track = static_cast<uint16_t>(track);

    int tags = 0;
    int machineType = 0;
    int filterType = 0;
    int velocityMode = 0;
    juce::String name;
    // These values have no substitute: sending a made-up name or machine type would overwrite the
    // real one on the unit, as the record is written whole. One missing value therefore gives up
    // the entire record.
    if (! getValue(Sound_Tags, tags) || ! getStringValue(Sound_Name, name) || ! getValue(Sound_MachineType, machineType)
        || ! getValue(Sound_FilterMachineType, filterType) || ! getValue(Sound_VelocityVolMode, velocityMode))
        return std::nullopt;
    // The conversion keeps the bit pattern: -1 leaves as 0xFFFFFFFF, and applySetup's cast to
    // int32_t turns it back into -1.
    record.tags = static_cast<uint32_t>(tags);
    const std::string bytes = editor_core::toDeviceCharacterSet(name);
    // The length is that of the converted bytes, not of the original text. A longer name is cut to
    // the field; one that just fills it leaves no terminator, which setNameFromDevice allows for
    // on the way back.
    std::memcpy(record.name, bytes.data(), std::min(bytes.size(), sizeof record.name));
    record.machineType = static_cast<int8_t>(machineType);
    record.filterMachineType = static_cast<int8_t>(filterType);
    record.velocityVolMode = static_cast<int8_t>(velocityMode);
    // From here to the play parameters a missing value is sent as 0 instead of stopping the
    // record.
    record.pitchbendDepth = static_cast<int8_t>(valueOr0(Sound_PitchBendDepth));
    record.transpose = static_cast<int8_t>(valueOr0(Sound_Transpose));
    for (const auto& [id, field] : playFields())
        record.playParameters.*field = static_cast<int8_t>(valueOr0(*id));

    // The outer index is the position in the record, and kRecordOrder turns it into the source
    // number that the lookup expects. Position 1, for instance, is the pitch bend.
    for (size_t source = 0; source < kRecordOrder.size(); ++source)
    {
        std::array<editor_core::ModulationSlot, kSlotsPerSource> slots{};
        // The code table turns destination slots into the stored positions the record carries;
        // applySetup undoes this with slotOfStoredWord. A failure here also drops the whole record
        // rather than sending some sources with empty slots.
        if (! editor_core::getModulationSlots(*this, quillon2::soundModulationSources().at(kRecordOrder[source]),
                                              soundDestinationCodes(), slots))
            return std::nullopt;
        // Depth is signed but its field is unsigned, so a negative depth is stored in two's
        // complement: -256 becomes 65280.
        for (size_t n = 0; n < slots.size(); ++n)
            record.modulation[source][n] = {static_cast<uint16_t>(slots[n].depth),
                                            static_cast<uint8_t>(slots[n].destination)};
    }
    return record;
}

bool Sound::transmitToMachine(const juce::Identifier& id)
{
    // The lambda is the record path; a parameter that can go as a single entry does not need it.
    // It builds the record from the current values when it runs, so other changed values travel
    // along.
    return transmitValueOrRecord(id, [this] {
        const auto record = makeSetupRecord();
        // Nothing is written in this case, and the false tells the caller that the change did not
        // go out.
        if (! record)
            return false;
        // The swap fills a second structure, leaving the first in host order. Sending the first
        // directly would put multi-byte fields such as tags and depths in the wrong order on a
        // little-endian host.
        LqAsyncSoundSetupData unitOrder{};
        byteSwapSoundSetup(*record, unitOrder);
        // The structure's memory is sent as it stands, so its member order and its size of 125
        // bytes are the wire format. Padding or a reordered member would shift the fields behind
        // it.
        return writeRecord(kSetupRecordType, static_cast<uint16_t>(track), reinterpret_cast<const uint8_t*>(&unitOrder),
                           static_cast<int>(sizeof unitOrder));
    });
}

// The counterpart of makeSetupRecord, and it has to undo the same conversions. The caller swaps
// the bytes beforehand; a record still in the unit's order would give wrong tags and depths.
void Sound::applySetup(const LqAsyncSoundSetupData& record)
{
    setNameFromDevice(record.name, sizeof record.name);
    setValueFromMachine(Sound_Tags, static_cast<int32_t>(record.tags), false);
    setValueFromMachine(Sound_MachineType, record.machineType, false);
    setValueFromMachine(Sound_FilterMachineType, record.filterMachineType, false);
    setValueFromMachine(Sound_VelocityVolMode, record.velocityVolMode, false);
    setValueFromMachine(Sound_PitchBendDepth, record.pitchbendDepth, false);
    setValueFromMachine(Sound_Transpose, record.transpose, false);
    const soundPlayParameters_t play = record.playParameters;
    for (const auto& [id, field] : playFields())
        setValueFromMachine(*id, play.*field, false);
    // Uses the same record order as the sending side. A stored depth of 65280 reads back as -256
    // through the int16_t cast; without it, negative depths would arrive as large positive ones.
    for (size_t source = 0; source < kRecordOrder.size(); ++source)
    {
        std::array<editor_core::ModulationSlot, kSlotsPerSource> slots{};
        for (size_t n = 0; n < slots.size(); ++n)
        {
            const modSlotStorage_t stored = record.modulation[source][n];
            // The depth is signed on the wire, the destination a stored position.
            slots[n] = {static_cast<int16_t>(stored.depth), slotOfStoredWord(stored.destination)};
        }
        editor_core::setModulationSlots(*this, quillon2::soundModulationSources().at(kRecordOrder[source]), slots);
    }
}

// Reads a stored sound, whose parameter values are kept by slot rather than by parameter. Only the
// parameters that the sound's own machine and filter type place on a slot are set; those of other
// machines and filters keep their earlier values.
bool Sound::updateFromDevice(const SoundRecord& sound)
{
    setValueFromMachine(Sound_MachineType, sound.machineType, false);
    setValueFromMachine(Sound_FilterMachineType, sound.filterMachineType, false);
    for (int slot = 0; slot < kSlots; ++slot)
    {
        // The types come from the record and not from this object's parameters, so the slots are
        // read by the layout the sound was saved with.
        const int row = getMachineParameterTableEntry(slot, sound.machineType, sound.filterMachineType);
        const auto ids = getIdsForNumber(row);
        // Row 0 (the MIDI machine's slots) is registered by no sound.
        if (! ids.empty())
            setValueFromMachine(ids.front(), sound.values[slot], false);
    }
    // These fields are named one by one because playFields() points into soundPlayParameters_t,
    // which is not the type read here. A new play parameter has to be added in this place as well.
    setValueFromMachine(Sound_VelocityVolMode, sound.velocityVolMode, false);
    setValueFromMachine(Sound_PitchBendDepth, sound.pitchbendDepth, false);
    setValueFromMachine(Sound_Transpose, sound.transpose, false);
    setValueFromMachine(Sound_PlayMode, sound.playMode, false);
    setValueFromMachine(Sound_MonoNotePriority, sound.monoNotePriority, false);
    setNameFromDevice(sound.name, sizeof sound.name);
    setValueFromMachine(Sound_Tags, static_cast<int32_t>(sound.tags), false);
    setValueFromMachine(Sound_Portamento_Type, sound.portamentoType, false);
    setValueFromMachine(Sound_Portamento_Slope, sound.portamentoSlope, false);
    setValueFromMachine(Sound_Portamento_Amount, sound.portamentoAmount, false);
    setValueFromMachine(Sound_Portamento_Style, sound.portamentoStyle, false);
    setValueFromMachine(Sound_Portamento_Gating, sound.portamentoGating, false);
    // Unlike in applySetup, depth and destination are taken over as they are: this record's
    // destination is already a slot, so passing it through slotOfStoredWord would convert it
    // twice. The order of the sources is the same.
    for (size_t source = 0; source < kRecordOrder.size(); ++source)
    {
        std::array<editor_core::ModulationSlot, kSlotsPerSource> slots{};
        for (size_t n = 0; n < slots.size(); ++n)
            slots[n] = {sound.modulation[source][n].depth, sound.modulation[source][n].destination};
        editor_core::setModulationSlots(*this, quillon2::soundModulationSources().at(kRecordOrder[source]), slots);
    }
    return true;
}
} // namespace linqora::marrowin2::Ferrowane
